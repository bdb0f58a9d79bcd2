// waverun: computes a transit-wave graph the way the program does, without windows.
//
//   waverun --folder DIR --persons FILE --record N --aps REL_PATH --start DD-MM-YYYY
//           --hour HH:MM --days D --step-hours H [--mode 1|2] [--birth-place]
//           [--random COUNT] [--easy] [--threads N] --out NAME.tgr
//
// DIR is the program folder (prefer.ini, the language file, the atlas and the aspect
// files). The start is local time at the transit place: the residence of prefer.ini
// [Predic] reside, or with --birth-place the person's birth place. The graph file, its
// full copy NAME.tgx and horas.txt are written in DIR, as the program writes them in
// advanced mode; with --easy, as in easy mode, without the copy. A long run is cut into
// pieces computed on N threads (default: the environment's VK_HILOS_ONDA, else as many
// as pay); the files are the same whatever N. With --random the run is over COUNT + 1 random dates of the period and
// the mean totals are printed. Prints the number of steps and the seconds taken.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "calc/carta.h"
#include "calc/estado.h"
#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/error_archivo.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/nacimiento.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"
#include "wave/ondula.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace {

int uso(const char* motivo) {
    std::fprintf(stderr, "waverun: %s\n", motivo);
    std::fprintf(stderr,
                 "usage: waverun --folder DIR --persons FILE --record N --aps REL_PATH --start DD-MM-YYYY "
                 "--hour HH:MM --days D --step-hours H [--mode 1|2] [--birth-place] [--random COUNT] "
                 "[--easy] [--threads N] --out NAME.tgr\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> a;
    bool lugar_natal = false, facil = false;
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        if (k == "--birth-place") {
            lugar_natal = true;
            continue;
        }
        if (k == "--easy") {
            facil = true;
            continue;
        }
        if (k.rfind("--", 0) != 0 || i + 1 >= argc) return uso(("bad argument " + k).c_str());
        a[k.substr(2)] = argv[++i];
    }
    for (const char* k : {"folder", "persons", "record", "aps", "start", "hour", "days", "step-hours", "out"})
        if (!a.count(k)) return uso((std::string("missing --") + k).c_str());

    fija_carpeta_programa(a["folder"]);
    EstadoNucleo& n = nucleo();
    EstadoOnda& o = onda();
    carga_tablas_nombres();
    n.lugar_residencia = lee_prefer("Predic", "reside");

    std::string personas = ruta_archivo_natal(a["persons"]);
    const double numero = Val(a["record"]);
    if (!(numero >= 1 && numero <= 1e9)) return uso("the record cannot be read from the persons file");
    const int registro = static_cast<int>(numero);
    if (!lee_registro(personas, registro, n.reg_natal)) return uso("the record cannot be read from the persons file");
    // Nothing is cast from a record whose birth data are out of their ranges.
    if (const std::string malo = campo_danado(n.reg_natal); !malo.empty()) {
        std::fprintf(stderr, "waverun: %s\n", aviso_registro_danado(personas, registro, n.reg_natal, malo).c_str());
        return 1;
    }

    if (!escribe_prefer("Aspectos", "file", a["aps"])) return uso("prefer.ini cannot be written");
    if (!existe_archivo(ruta_programa(a["aps"]))) return uso("the aspect file does not exist");
    const int cuenta_azar = a.count("random") ? static_cast<int>(Val(a["random"])) : 0;
    escribe_prefer("Predic", "random", cuenta_azar > 0 ? "1" : "0");
    escribe_prefer("Predic", "nrandom", cuenta_azar > 0 ? Str_sin_blanco(static_cast<double>(cuenta_azar)) : "1");

    // the chart options of a program folder without windows: the ecliptic kind and the
    // house system of its settings
    OpcionesCarta opciones;
    opciones.sistema_casas = codigo_sistema_prefer();
    EstadoCalculo natal;
    int16_t modo = a.count("mode") ? static_cast<int16_t>(Val(a["mode"])) : 1;
    o.opcion_tra_nat = modo != 2;
    o.usa_lugar_natal = lugar_natal;

    // the start: local time at the transit place
    std::string fecha = a["start"];
    if (fecha.size() != 10) return uso("--start must be DD-MM-YYYY");
    double dia = Val(fecha.substr(0, 2)), mes = Val(fecha.substr(3, 2)), anio = Val(fecha.substr(6));
    auto hm = parte(a["hour"], ':');
    int hora = static_cast<int>(Val(hm[0]));
    int minutos = hm.size() > 1 ? static_cast<int>(Val(hm[1])) : 0;
    float lon = 0, lat = 0, zona = 0;
    if (lugar_natal) {
        n.modo_llamada = calcula_carta(natal, n.reg_natal, opciones, false);
        TripleLugar t = lee_triple(n.modo_llamada);   // degrees and zone of the record
        lon = static_cast<float>(t.lon * 60);
        lat = static_cast<float>(t.lat * 60);
        zona = static_cast<float>(t.zona);
    } else {
        std::string nombre_zona;
        if (!busca_lugar(static_cast<int>(anio), static_cast<int>(mes), static_cast<int>(dia), hora, minutos,
                         n.lugar_residencia, nombre_zona, lon, lat, zona))
            return uso("the residence of prefer.ini is not in the atlas");
    }
    o.lugar_transito = triple_lugar(lon, lat, zona);
    double salto = Val(a["step-hours"]) / 24.0;
    fija_periodo(o, anio, mes, dia, hora, CInt(minutos / 0.6), zona, Val(a["days"]), salto, false);

    std::string salida = a["out"];
    n.ruta_grafico = salida.find('/') == std::string::npos ? ruta_programa(salida) : salida;

    auto t0 = std::chrono::steady_clock::now();
    int16_t cual = 0;
    try {
        carga_aspectos(o, ruta_nombrada(a["aps"]), cual);
    } catch (const ErrorArchivo& e) {
        std::fprintf(stderr, "waverun: %s\n", e.what());
        return 1;
    }
    n.modo_llamada = calcula_carta(natal, n.reg_natal, opciones, true);
    AjustesOnda ajustes = lee_ajustes_onda(o, opciones, modo);
    // the graph file finished as the program leaves it, in the same pass
    ajustes.depura = true;
    ajustes.copia_tgx = !facil;
    if (a.count("threads")) {
        const double h = Val(a["threads"]);
        if (!(h >= 1 && h <= 1024)) return uso("--threads must be a number from 1 to 1024");
        ajustes.hilos = static_cast<int>(h);
    }
    EstadoCalculo transito = natal;
    // what stops a run (a file that cannot be written, a scoring that cannot be computed)
    // is named as the program names it
    std::string fallo;
    o.mensaje_error = [&fallo](const std::string& texto, const std::string&) { fallo = texto; };
    if (!ondula_transitos(o, ajustes, transito, modo, 0)) {
        std::fprintf(stderr, "waverun: %s\n", fallo.empty() ? "the run was abandoned" : fallo.c_str());
        return 1;
    }
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::printf("steps %ld\nseconds %.3f\n", o.pasos, segundos);
    if (cuenta_azar > 0) {
        auto m = media_grafico(n.ruta_grafico);
        if (m) std::printf("mean %d %.4f %.4f\n", m->cuenta, m->positiva, m->negativa);
    }
    return 0;
}
