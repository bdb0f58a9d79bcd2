/*
 * Fills in a PeticionRutas for each kind of chooser, passes it to elige_rutas and turns the
 * returned list into the caller's result; an empty list means that nothing was chosen.
 */
#include "uninstall/ui/choosers.h"

#include "platform/qt/dialogo_comun.h"

namespace {

// "/tmp/a.txt" gives 5. Without a "/", rfind returns npos and adding 1 wraps round to 0, so the
// whole text is the name.
size_t name_offset(const std::string& path) { return path.rfind('/') + 1; }

}  // namespace

size_t choose_open_file(std::vector<std::string>& chosen, QWidget* owner, const std::string& title,
                        const std::string& filter, bool several) {
    PeticionRutas p;
    p.forma = PeticionRutas::Forma::abrir;
    p.varios = several;
    p.titulo = title;
    p.filtro = filter;
    p.dueno = owner;
    chosen = elige_rutas(p);
    return chosen.empty() ? 0 : name_offset(chosen.front());
}

size_t choose_save_file(std::string& chosen, QWidget* owner, const std::string& title, const std::string& filter) {
    PeticionRutas p;
    p.forma = PeticionRutas::Forma::guardar;
    p.titulo = title;
    p.filtro = filter;
    p.dueno = owner;
    const std::vector<std::string> r = elige_rutas(p);
    // Cleared when nothing was chosen, unlike the path in browse_for_folder.
    chosen = r.empty() ? std::string() : r.front();
    return r.empty() ? 0 : name_offset(chosen);
}

bool browse_for_folder(std::string& path, QWidget* owner, const std::string& title) {
    PeticionRutas p;
    p.forma = PeticionRutas::Forma::carpeta;
    p.titulo = title;
    p.dueno = owner;
    const std::vector<std::string> r = elige_rutas(p);
    if (r.empty()) return false;
    path = r.front();
    return true;
}
