#include "research/aleatorio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "wave/borradores.h"
#include "wave/periodo.h"
#include "wave/ui/ajustes_onda.h"

namespace {

constexpr size_t kSeparador = 49;   // underscores before the closing lines

void escribe_linea(ArchivoSeguro& f, std::string_view l) {
    f.escribe(l);
    f.escribe("\r\n");
}

float valor_absoluto(const std::vector<std::string>& f, size_t k) {
    return k < f.size() ? static_cast<float>(std::fabs(Val(f[k]))) : 0.0f;
}

// The highest and lowest values met, from 0 and 999999 as the report has always begun.
struct Extremos {
    float max_pos = 0, min_pos = 999999, max_neg = 0, min_neg = 999999;
    void toma(float p, float q) {
        max_pos = std::max(max_pos, p);
        min_pos = std::min(min_pos, p);
        max_neg = std::max(max_neg, q);
        min_neg = std::min(min_neg, q);
    }
    void toma(const Extremos& e) {
        max_pos = std::max(max_pos, e.max_pos);
        min_pos = std::min(min_pos, e.min_pos);
        max_neg = std::max(max_neg, e.max_neg);
        min_neg = std::min(min_neg, e.min_neg);
    }
};

// The total lines of a run's listing that a mean counts, taken as the engine hands the
// listing over: not the header, not the aspect detail lines (more than 16 fields), and only
// those linea_contada takes; copied with their line ends, with the sums of the absolute
// values of their fields 1 and 2 and the extremes met.
struct Contadas {
    bool cabecera = true;
    std::string lineas;
    float positiva = 0, negativa = 0;
    int cuenta = 0;
    Extremos extremos;
    void toma(std::string_view l) {
        if (cabecera) {
            cabecera = false;
            return;
        }
        if (tiene_campos(l, 17) || !linea_contada(l)) return;
        const std::vector<std::string> f = parte(l);
        const float pp = valor_absoluto(f, 1), qq = valor_absoluto(f, 2);
        positiva += pp;
        negativa += qq;
        ++cuenta;
        extremos.toma(pp, qq);
        lineas.append(l);
        lineas.append("\r\n");
    }
};

// The four extremes into the aspect file's [Predic], and the closing lines at its end in
// place of an earlier run's; each write replaces the file whole.
bool escribe_en_aspectos(const std::string& ruta, const Extremos& e, const std::string& cierre) {
    bool ok = escribe_ini("Predic", "valor_max_pos", Str(e.max_pos), ruta);
    ok = escribe_ini("Predic", "valor_min_pos", Str(e.min_pos), ruta) && ok;
    ok = escribe_ini("Predic", "valor_max_neg", Str(e.max_neg), ruta) && ok;
    ok = escribe_ini("Predic", "valor_min_neg", Str(e.min_neg), ruta) && ok;
    std::optional<std::string> texto = lee_bytes(ruta);
    if (!texto) return false;
    quita_cierre_anterior(*texto);
    if (!texto->empty() && texto->back() != '\n') *texto += "\r\n";
    *texto += cierre;
    return escribe_bytes_seguro(ruta, *texto) && ok;
}

std::string nombre_persona(const RegistroNatal& r) {
    return nombre_limpio(campo(r.Nombre)) + " " + nombre_limpio(campo(r.Apellido));
}

}  // namespace

void quita_cierre_anterior(std::string& texto) {
    // Closing lines can only follow the last key ("=") and the last section ("\n["): the
    // first separator line after both starts them. One pass over the text.
    constexpr auto no = std::string::npos;
    size_t i = 0;
    for (const size_t p : {texto.rfind('='), texto.rfind("\n[")})
        if (p != no) i = std::max(i, p + 1);
    // from the first line that starts there or later
    if (i > 0 && texto[i - 1] != '\n') {
        const size_t fin = texto.find('\n', i);
        i = fin == no ? no : fin + 1;
    }
    const std::string raya(kSeparador, '_');
    while (i < texto.size()) {
        const size_t tras = i + kSeparador;   // where a separator line would end
        if (tras <= texto.size() && texto.compare(i, kSeparador, raya) == 0 &&
            (tras == texto.size() || texto[tras] == '\r' || texto[tras] == '\n')) {
            texto.erase(i);
            return;
        }
        const size_t fin = texto.find('\n', i);
        i = fin == no ? no : fin + 1;
    }
}

ResultadoAleatorio prediccion_lote(const PedidoAleatorio& p, std::mt19937_64& azar, const GanchosCorrida& g) {
    ResultadoAleatorio r;
    const std::string archivo = ruta_relativa(p.aspectos);
    for (const char* clave : {"factorb", "factor", "factipo"})
        escribe_prefer("Puntos", clave, Val(lee_prefer("Puntos", clave)) == 1 ? "1" : "0");
    CorridaOnda corrida(g, &azar);
    if (!existe_archivo(p.aspectos) || !corrida.carga(p.aspectos)) return r;
    r.cargado = true;

    ArchivoSeguro rnd;
    if (!rnd.abre(ruta_programa("tmp.rnd"), false, Codificacion::utf8)) return r;   // a report for people
    const std::string tgx = ruta_programa("tmp.tgx");
    const std::vector<RegistroNatal> registros = lee_personas(p.personas);
    const int total = static_cast<int>(registros.size());
    escribe_prefer("Predic", "ncartas", Str(static_cast<double>(total + 1)));

    EstadoOnda& o = corrida.o;
    o.periodo_dias = p.periodo_dias;
    o.salto_dias = 1;
    o.lugar_transito = p.lugar_transito;
    o.opcion_tra_nat = true;
    // each person's listing is counted as the engine hands it over; the last one is left
    // in tmp.tgx at the end
    BorradoresLote borradores(tgx, ruta_programa("horas.txt"), BorradoresLote::Modo::disco);
    const AjustesOnda comunes = ajustes_lote(p.opciones, archivo);
    Extremos ext;
    float suma_pos = 0, suma_neg = 0;
    // every person of every aspect file of the batch is one part of it
    const float inicio = static_cast<float>(p.inicio < 0 ? segundos_del_dia() : p.inicio);
    for (int i = 0; i < total; ++i) {
        if ((r.detenido = corrida.detenida())) break;
        const RegistroNatal& persona = registros[static_cast<size_t>(i)];
        const std::string quien = std::to_string(i + 1) + " " + nombre_persona(persona);
        EstadoCalculo natal;
        if (const auto motivo = carta_de_registro(natal, persona, p.opciones)) {
            escribe_linea(rnd, linea_fallo("inv_registro", quien + ": " + *motivo));
            ++r.fallidos;
            continue;
        }
        // the random moments fall into the period that begins at the birth
        const double hora_ut = Val(campo(persona.Hora)) + Val(campo(persona.Minutos)) / 60 + huso_registro(persona);
        o.inicio_juliano = inicio_universal(Val(campo(persona.Anio)), Val(campo(persona.Mes)), Val(campo(persona.Dia)), hora_ut);
        o.fecha_inicio = fecha_inicio_texto(static_cast<int>(Val(campo(persona.Dia))),
                                            static_cast<int>(Val(campo(persona.Mes))), campo(persona.Anio));
        AjustesOnda a = comunes;
        pon_persona(a, o, persona);
        a.aleatorio = true;
        a.abre_ventana = false;
        a.cuenta_aleatoria = static_cast<double>(p.cuenta - 1);   // the loop scores one date more than that
        a.ruta_grafico = tgx;
        const int16_t contador = p.lote ? p.restantes : static_cast<int16_t>(std::min(total - i, 32767));
        o.tramo = {static_cast<double>(p.archivos_hechos) * total + i,
                   static_cast<double>(std::max(p.archivos_total, 1)) * total, inicio};
        Contadas c;
        borradores.prepara(a, [&c](std::string_view l) { c.toma(l); });
        if (!corrida.corre(a, natal, 1, contador)) {
            if ((r.detenido = corrida.detenida())) break;
            escribe_linea(rnd, linea_fallo("inv_motor", quien + ": " + corrida.error()));
            ++r.fallidos;
            continue;
        }
        borradores.acepta();
        rnd.escribe(c.lineas);
        ext.toma(c.extremos);
        const float pos = c.positiva, neg = c.negativa;
        const int cuenta = c.cuenta;
        if (cuenta == 0) continue;
        const float mp = pos / static_cast<float>(cuenta), mn = neg / static_cast<float>(cuenta);
        escribe_linea(rnd, "->," + nombre_limpio(campo(persona.Nombre)) + "," + nombre_limpio(campo(persona.Apellido)) +
                               ",+" + Str(mp) + ",-" + Str(mn));
        ext.toma(mp, mn);
        suma_pos += mp;
        suma_neg += mn;
        ++r.personas;
    }

    if (!borradores.cierra()) escribe_linea(rnd, linea_aviso(mensaje_no_escrito(tgx)));
    if (r.detenido) escribe_linea(rnd, linea_fallo("detenido", ""));
    escribe_linea(rnd, std::string(kSeparador, '_'));
    escribe_linea(rnd, archivo);
    if (r.personas > 0) {
        std::string cierre = std::string(kSeparador, '_') + "\r\n";
        cierre += "Highest/lowest positive values: " + Str(ext.max_pos) + ", " + Str(ext.min_pos) + "\r\n";
        cierre += "Highest/lowest negative values: " + Str(ext.max_neg) + ", " + Str(ext.min_neg) + "\r\n";
        const float n = static_cast<float>(r.personas);
        cierre += Str_sin_blanco(suma_pos / n) + ",-" + Str(suma_neg / n) + "   " + texto_idioma("Mensajes", "cartas") +
                  Str(static_cast<double>(r.personas)) + " x " + Str_sin_blanco(static_cast<double>(p.cuenta)) + "\r\n";
        cierre += Str_sin_blanco(std::nearbyint(p.periodo_dias / 365.25)) + " " + texto_idioma("Datos Natales", "tiempo4") +
                  "\r\n";
        rnd.escribe(std::string_view(cierre).substr(kSeparador + 2));
        // a stopped run has not measured the file: its keys stay as they were
        if (!r.detenido) escribe_en_aspectos(p.aspectos, ext, cierre);
        r.max_pos = ext.max_pos;
        r.min_pos = ext.min_pos;
        r.max_neg = ext.max_neg;
        r.min_neg = ext.min_neg;
    } else {
        escribe_linea(rnd, linea_fallo("sin_lineas", archivo));
    }
    r.escrito = rnd.cierra();
    if (g.pon_caption) g.pon_caption();
    return r;
}

std::vector<std::string> archivos_aps(const std::string& carpeta) {
    std::vector<std::string> r;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() > 4 && minusculas(nombre.substr(nombre.size() - 4)) == ".aps" && it->is_regular_file(ec))
            r.push_back(it->path().string());
    }
    std::sort(r.begin(), r.end());
    return r;
}

ResultadoLote lote_aleatorio(PedidoAleatorio p, std::mt19937_64& azar, const GanchosCorrida& g) {
    ResultadoLote r;
    std::vector<std::vector<std::string>> carpetas;
    size_t total = 0;
    for (const CarpetaLote& c : kCarpetasLote) {
        carpetas.push_back(archivos_aps(ruta_programa(std::string("Aspect_Files/") + c.carpeta)));
        total += carpetas.back().size();
    }
    const std::string rnd = ruta_programa("tmp.rnd");
    size_t hechos = 0;
    if (p.inicio < 0) p.inicio = segundos_del_dia();
    p.archivos_total = static_cast<int>(total);
    for (size_t k = 0; k < carpetas.size() && !r.detenido; ++k) {
        ArchivoSeguro informe;
        const std::string destino = ruta_programa(kCarpetasLote[k].informe);
        if (!informe.abre(destino, false, Codificacion::utf8)) {
            r.no_escrito = mensaje_no_escrito(destino);
            continue;
        }
        bool algo = false;
        for (const std::string& aps : carpetas[k]) {
            if ((r.detenido = g.detenida && g.detenida())) break;
            p.aspectos = aps;
            p.lote = true;
            p.restantes = static_cast<int16_t>(std::min<size_t>(total - hechos - 1, 32767));
            p.archivos_hechos = static_cast<int>(hechos);
            const ResultadoAleatorio a = prediccion_lote(p, azar, g);
            ++hechos;
            ++r.archivos;
            r.fallidos += a.fallidos;
            if (!a.cargado) {
                escribe_linea(informe, linea_fallo("inv_sin_aspectos", aps));
                ++r.fallidos;
                algo = true;
            } else if (a.escrito) {
                const std::optional<std::string> bytes = lee_bytes(rnd);
                if (bytes && bytes->size() > 9) {
                    informe.escribe_tal_cual(*bytes);   // tmp.rnd is already UTF-8
                    algo = true;
                }
            } else {
                r.no_escrito = mensaje_no_escrito(rnd);
            }
            if ((r.detenido = a.detenido)) break;
        }
        if (r.detenido) escribe_linea(informe, linea_fallo("detenido", ""));
        if (!algo) continue;
        // A folder the stop cut short was measured in part: its report of an earlier batch
        // stays, and what this batch did goes to tmp2.rnd, where an unfinished batch leaves it.
        const std::string puesto = r.detenido ? ruta_programa("tmp2.rnd") : destino;
        if (informe.cierra_como(puesto))
            r.escritos.push_back(puesto);
        else
            r.no_escrito = mensaje_no_escrito(puesto);
    }
    return r;
}

ResultadoMundial media_mundial(const PedidoMundial& p, std::mt19937_64& azar, const GanchosCorrida& g) {
    ResultadoMundial r;
    CorridaOnda corrida(g, &azar);
    const std::string ruta = ruta_nombrada(p.aspectos);
    if (!existe_archivo(ruta) || !corrida.carga(ruta)) return r;
    r.cargado = true;
    escribe_prefer("Predic", "ncartas", Str(static_cast<double>(p.cuenta)));

    EstadoOnda& o = corrida.o;
    o.periodo_dias = p.periodo_dias;
    o.inicio_juliano = p.inicio_juliano;
    o.salto_dias = 1;
    o.lugar_transito = p.lugar_transito;
    o.opcion_tra_nat = false;
    // transits among themselves replace the chart at every step: the person's only starts it
    EstadoCalculo carta;
    if (carta_de_registro(carta, p.persona, p.opciones)) carta = EstadoCalculo{};
    AjustesOnda a = ajustes_persona(o, p.opciones, p.persona, p.aspectos);
    a.aleatorio = true;
    a.abre_ventana = false;
    a.cuenta_aleatoria = static_cast<double>(p.cuenta - 1);
    a.ruta_grafico = ruta_programa("tmp.tgx");
    ArchivoSeguro rnd;
    if (!rnd.abre(ruta_programa("tmp.rnd"), false, Codificacion::utf8)) return r;   // a report for people
    // the listing counted as the engine hands it over, and left in tmp.tgx
    BorradoresLote borradores(a.ruta_grafico, ruta_programa("horas.txt"), BorradoresLote::Modo::disco);
    Contadas c;
    borradores.prepara(a, [&c](std::string_view l) { c.toma(l); });
    const bool hecho = corrida.corre(a, carta, 2, 0);
    r.detenido = corrida.detenida();
    if (!hecho && !r.detenido) r.error = corrida.error();

    if (hecho) {
        borradores.acepta();
        rnd.escribe(c.lineas);
        r.lineas = c.cuenta;
    }
    if (r.lineas > 0) {
        r.positiva = c.positiva / static_cast<float>(r.lineas);
        r.negativa = c.negativa / static_cast<float>(r.lineas);
        escribe_linea(rnd, "->,+" + Str(r.positiva) + ",-" + Str(r.negativa));
    }
    if (!borradores.cierra()) escribe_linea(rnd, linea_aviso(mensaje_no_escrito(a.ruta_grafico)));
    if (r.detenido) escribe_linea(rnd, linea_fallo("detenido", ""));
    escribe_linea(rnd, std::string(kSeparador, '_'));
    escribe_linea(rnd, p.aspectos);
    escribe_linea(rnd, "");
    if (r.lineas > 0)
        escribe_linea(rnd, Str(r.positiva) + ",-" + Str(r.negativa) + "   " + texto_idioma("Mensajes", "cartas") +
                               Str(static_cast<double>(p.cuenta)));
    else
        escribe_linea(rnd, linea_fallo("sin_lineas", p.aspectos));
    r.escrito = rnd.cierra();
    if (g.pon_caption) g.pon_caption();
    return r;
}
