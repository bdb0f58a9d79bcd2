#pragma once
// Use counts of shared files, kept in the key store, and the deletion of files that may
// be in use. Here a file in use can be deleted at once, so what would wait for the next
// restart is done now.
#include <string>

#include "uninstall/key_store.h"

// What decrement_count returns besides a count.
inline constexpr int kNoCount = -1;            // no count is kept for the file
inline constexpr int kCountsUnreadable = -2;   // the store cannot be read or written

// Raises the file's count by one (a file without a count gets 1) and returns the new
// count; -1 when the store cannot be read or written, or the count is at its largest.
int increment_count(const std::string& file, const std::string& store = KeyStore::default_path());
// Lowers the file's count by one and returns the new count; a count of 0 stays 0.
int decrement_count(const std::string& file, const std::string& store = KeyStore::default_path());
// Forgets the file's count; failures are ignored.
void delete_count(const std::string& file, const std::string& store = KeyStore::default_path());

// Deletes the file (or the empty folder) now; true when it is gone.
bool delete_file_now_or_at_reboot(const std::string& path);
// True when something (a file or a folder) exists at the path.
bool file_exists(const std::string& path);
// The uninstaller's own temporary copy at its end: deleted at once.
bool schedule_delete_at_reboot(const std::string& path);

// Installing shared files (the uninstaller calls neither). A file in use can be replaced
// at once here, so nothing waits for a restart.
// Copies the source over the target and deletes the source; false when the copy failed
// (the target is as it was) or the source could not be deleted.
bool replace_file(const std::string& source, const std::string& target);
// Raises the target's count; puts the source in its place when the target is missing, or
// when it is older (by its last change) and nobody else counted it (its count has just
// become 1). False when a replacement was needed and failed.
bool install_file(const std::string& source, const std::string& target,
                  const std::string& store = KeyStore::default_path());
