#pragma once
// A file handle that closes itself. Failures are reported by results, never thrown;
// every operation on a closed file fails.
#include <cstdint>
#include <string>
#include <string_view>

class File {
public:
    // Open modes: 0 read, 1 read and write, 2 write (each needs the file to exist),
    // 3 write, creating the file or emptying it.
    enum Mode { open_read = 0, open_read_write = 1, open_write = 2, open_create = 3 };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File();

    bool open(const std::string& path, int mode);
    // folder and name joined with one separator unless the folder ends in one
    bool open(const std::string* folder, const std::string& name, int mode);
    bool create(const std::string& path);   // read and write, always a new empty file
    void close();
    bool is_open() const { return fd_ >= 0; }

    bool size(int64_t& out) const;
    bool read(void* buffer, size_t count, size_t& done);
    bool write(const void* buffer, size_t count, size_t& done);
    bool tell(int64_t& out) const;
    bool seek(int64_t distance, int origin);   // 0 start, 1 current, 2 end
    bool writeLine(std::string_view text);      // the text and CR LF

private:
    int fd_ = -1;
};

// File and folder routines (the uninstaller itself uses none of them); true on success.
bool delete_file(const std::string& path);
// Never over something that exists; a file moves to another file system as a copy.
bool move_file(const std::string& from, const std::string& to);
bool remove_directory(const std::string& path);   // an empty folder
// Copies the source in blocks of 4096 bytes up to the size it had at the start. The target
// is replaced whole or not at all (a temporary file, then a rename); a new target takes
// the source's permissions. A file is never copied onto itself.
bool copy_file(const std::string& source, const std::string& target);
// Creates the folder and every folder above it that is missing; true when the folder
// exists at the end.
bool create_directory_path(const std::string& path);
