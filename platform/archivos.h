#pragma once
// Whole-file reading and safe whole-file writing of byte texts.
#include <optional>
#include <string>
#include <string_view>

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> lee_bytes(const std::string& ruta);

// Writes the bytes to a temporary file beside ruta and renames it over ruta, so the
// old file stays whole if anything fails. Creates the file when missing.
bool escribe_bytes_seguro(const std::string& ruta, std::string_view bytes);

bool existe_normal(const std::string& ruta);    // a regular file
bool existe_carpeta(const std::string& ruta);

// What stat tells of a regular file: a change of any part means it was written since.
// A missing file, or one that is no regular file, has existe false and the rest -1.
struct FirmaArchivo {
    bool existe = false;
    long long tam = -1, mtime_ns = -1, inodo = -1;
    bool operator==(const FirmaArchivo&) const = default;
};
FirmaArchivo firma_archivo(const std::string& ruta);

// A file written in pieces that replaces its target only when closed whole: the bytes go
// to a temporary file beside it, renamed over the target by cierra(). Destroying an
// open one (or descarta()) leaves the target as it was.
class ArchivoSeguro {
public:
    ArchivoSeguro() = default;
    ArchivoSeguro(const ArchivoSeguro&) = delete;
    ArchivoSeguro& operator=(const ArchivoSeguro&) = delete;
    ~ArchivoSeguro();
    // With sincroniza the bytes reach the disk before the rename (files a user typed);
    // files the program can compute again skip that wait.
    bool abre(const std::string& ruta, bool sincroniza = true);
    void escribe(std::string_view bytes);   // buffered; errors show at cierra()
    bool cierra();                          // false when anything failed: the target is unchanged
    void descarta();
    bool abierto() const { return fd_ >= 0; }

private:
    void vacia();
    std::string ruta_, tmp_, buffer_;
    int fd_ = -1;
    bool error_ = false;
    bool sincroniza_ = true;
};
