#pragma once
// SHA-256 of bytes and of files: how the install step and the uninstaller tell a file as
// it was installed from one a user changed since.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    void add(const void* data, size_t size);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    // The digest as 64 small hexadecimal digits; the object is spent afterwards.
    std::string hex();

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buffer_{};
    size_t used_ = 0;
    uint64_t length_ = 0;
};

std::string sha256_hex(std::string_view bytes);

// The size and digest of a regular file, read in blocks; nothing when it cannot be read.
struct FileSum {
    int64_t size = 0;
    std::string sha256;
};
std::optional<FileSum> sum_of_file(const std::string& path);
