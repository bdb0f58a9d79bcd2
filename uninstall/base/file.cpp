#include "uninstall/base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "uninstall/base/utilities.h"

File::~File() { close(); }

bool File::open(const std::string& path, int mode) {
    close();
    int flags = 0;
    switch (mode) {
        case open_read: flags = O_RDONLY; break;
        case open_read_write: flags = O_RDWR; break;
        case open_write: flags = O_WRONLY; break;
        case open_create: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        default: return false;
    }
    // never handed on to the programs the uninstaller starts
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool File::open(const std::string* folder, const std::string& name, int mode) {
    return open(folder ? base::join_path(*folder, name) : name, mode);
}

bool File::create(const std::string& path) {
    close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool File::size(int64_t& out) const {
    out = 0;
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
    out = st.st_size;
    return true;
}

bool File::read(void* buffer, size_t count, size_t& done) {
    done = 0;
    if (fd_ < 0) return false;
    char* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(fd_, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done == count;
}

bool File::write(const void* buffer, size_t count, size_t& done) {
    done = 0;
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(fd_, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done == count;
}

bool File::tell(int64_t& out) const {
    out = 0;
    if (fd_ < 0) return false;
    off_t p = ::lseek(fd_, 0, SEEK_CUR);
    if (p < 0) return false;
    out = p;
    return true;
}

bool File::seek(int64_t distance, int origin) {
    static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd_ < 0 || origin < 0 || origin > 2) return false;
    return ::lseek(fd_, static_cast<off_t>(distance), whence[origin]) >= 0;
}

bool File::writeLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    size_t done = 0;
    return write(line.data(), line.size(), done);
}
