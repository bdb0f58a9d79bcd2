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
