#pragma once
// An .ini file read through the platform's profile strings.
#include <string>

class IniFile {
public:
    // The path is folder and name joined as they stand (a folder ends in its separator).
    // Throws FileException reason 1 (FileException::missing) with the path when the file
    // cannot be opened for reading.
    IniFile(const std::string& folder, const std::string& name);

    // The key's value in the section (the empty text when either is missing), at most 2047
    // characters as a buffer of 2048 holds them; returns its length.
    size_t get(std::string& out, const std::string& section, const std::string& key) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
