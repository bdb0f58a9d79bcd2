#pragma once
// A data file that a command cannot use: damaged, empty or unreadable. The readers throw
// it before anything is written; the command shows its text and stops.
#include <cstddef>
#include <stdexcept>
#include <string>

struct ErrorArchivo : std::runtime_error {
    // motivo: the key of the reason in the language file's [Mensajes]; linea 0 when the
    // fault is the whole file; detalle: what was found, added after the line (may be "").
    // The message ends saying that nothing was written, unless nada_escrito is false (a
    // command that had written a first file when a second could not be written).
    ErrorArchivo(std::string archivo, size_t linea, std::string motivo, std::string detalle = {},
                 bool nada_escrito = true);
    // A file that could not be written: the message names it and the cause the failed
    // write left (full disk, read-only, unreadable).
    static ErrorArchivo no_escrito(std::string archivo);
    std::string archivo;
    size_t linea;
    std::string motivo;
    std::string detalle;

private:
    struct Texto {};
    ErrorArchivo(Texto, std::string archivo, std::string motivo, const std::string& texto);
};
