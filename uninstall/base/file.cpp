/*
 * Wraps a file descriptor in a class that opens, reads, writes and positions it, and adds
 * functions that move, copy and delete files and make folders. The methods of File tell failure by
 * returning false. move_file tries a rename first and falls back on copy_file and delete_file
 * between file systems; copy_file reads through File and writes through ArchivoSeguro.
 */
#include "uninstall/base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/archivos.h"

#include "uninstall/base/utilities.h"

File::~File() { close(); }

bool File::open(const std::string& path, int mode) {
    // The file held before is closed first, even when the mode is then refused or the opening
    // fails.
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

// Unlike open with open_create, this lets the new file be read back through the same object.
bool File::create(const std::string& path) {
    close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 marks the object as closed, so a second close, or the destructor after one, does
    // nothing.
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
    // One read may give fewer bytes than asked, so it repeats until the count is reached. Asking
    // for 10 bytes with 4 left returns false with done at 4.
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
    // Indexed by origin: 0 counts from the start, 1 from the current position, 2 from the end.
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

bool delete_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool remove_directory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool move_file(const std::string& from, const std::string& to) {
    // The test for an existing target and the rename are one step in the kernel, so a file that
    // appears there meanwhile is not replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    struct stat st {};
    if (errno == EINVAL || errno == ENOSYS) {
        // a file system without the no-replace rename
        if (::lstat(to.c_str(), &st) == 0) return false;
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    // Only a regular file is moved between file systems, and only to a free name. errno is tested
    // first because the lstat calls may change it.
    if (errno != EXDEV || ::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::lstat(to.c_str(), &st) == 0)
        return false;
    if (!copy_file(from, to)) return false;
    if (delete_file(from)) return true;
    // one file, not two
    delete_file(to);
    return false;
}

bool copy_file(const std::string& source, const std::string& target) {
    File in;
    int64_t size = 0;
    struct stat from {}, to {};
    if (!in.open(source, File::open_read) || !in.size(size) || ::stat(source.c_str(), &from) != 0) return false;
    const bool existed = ::stat(target.c_str(), &to) == 0;
    // Two paths with the same device and inode are one file, which is not copied onto itself.
    if (existed && from.st_dev == to.st_dev && from.st_ino == to.st_ino) return false;
    ArchivoSeguro out;
    if (!out.abre(target, true, Codificacion::binario)) return false;   // any file: its bytes as they are
    char block[4096];
    for (int64_t left = size; left > 0;) {
        // The last block is cut to what is left: 10000 bytes go as 4096, 4096 and 1808.
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof block));
        size_t got = 0;
        if (!in.read(block, n, got)) return false;   // the source shrank or failed
        out.escribe(std::string_view(block, n));
        left -= static_cast<int64_t>(n);
    }
    // The loop does not check its writes; the copy counts as made only if this close succeeds.
    if (!out.cierra()) return false;
    // a program copied to a new place stays a program
    if (!existed) ::chmod(target.c_str(), from.st_mode & 07777);
    return true;
}

bool create_directory_path(const std::string& path) {
    std::string p = path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    const auto is_folder = [](const std::string& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    if (p.empty()) return false;
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    // The name may be taken by something other than a folder, which is a failure.
    if (errno == EEXIST) return is_folder(p);
    // from the top down, below the root; a step that fails shows in the last one
    for (size_t slash = p.find('/', 1); slash != std::string::npos; slash = p.find('/', slash + 1))
        if (p[slash - 1] != '/') ::mkdir(p.substr(0, slash).c_str(), 0777);
    // For /x/y/z the loop has tried /x and /x/y, ignoring those that exist, and this makes the
    // last. It may have been made by another process meanwhile, which counts as success.
    return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && is_folder(p));
}
