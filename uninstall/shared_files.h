#pragma once
// Use counts of shared files, kept in the key store, and the deletion of files that may
// be in use. Here a file in use can be deleted at once, so what would wait for the next
// restart is done now.
#include <string>

#include "uninstall/key_store.h"

// What decrement_count returns besides a count.
inline constexpr int kNoCount = -1;            // no count is kept for the file
inline constexpr int kCountsUnreadable = -2;   // the store cannot be read or written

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
