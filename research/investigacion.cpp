#include "research/investigacion.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "core/ayudas.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/reloj.h"
#include "platform/rutas.h"
#include "wave/borradores.h"
#include "wave/progreso.h"
#include "wave/ui/ajustes_onda.h"

namespace {

// The moment's step: with a period of 0 the engine scores one moment.
constexpr double kSaltoMomento = 0.000001;

// "000.000": at least three whole digits and three decimals, halves away from zero.
std::string tres_y_tres(double v) {
    std::string t = formato_fijo(v, 3);
    const size_t signo = !t.empty() && t.front() == '-' ? 1 : 0;
    const size_t punto = t.find('.');
    if (punto != std::string::npos && punto - signo < 3) t.insert(signo, 3 - (punto - signo), '0');
    return t;
}

// A fraction of a mean level as the report gives it: value / level x 100 in single
// precision, a level of 0 counting as 1.
float porcentaje(float valor, float nivel) { return valor / (nivel == 0 ? 1.0f : nivel) * 100.0f; }

// A field of a total line as the sums read it: one trailing "%" removed.
float campo_suma(const std::vector<std::string>& f, size_t k) {
    if (k >= f.size()) return 0;
    std::string t = f[k];
    if (!t.empty() && t.back() == '%') t.pop_back();
    return static_cast<float>(Val(t));
}

std::string campo_o_nada(const std::vector<std::string>& f, size_t k) { return k < f.size() ? f[k] : std::string(); }

// Where a faulty line of the list is: its file name, the word "line" and its number.
std::string donde(const ListaInvestigacion& l, size_t linea, std::string_view detalle) {
    std::string palabra = texto_idioma("Mensajes", "linea");
    if (palabra.empty()) palabra = "line";
    std::string t = nombre_archivo(l.ruta) + " " + palabra + " " + std::to_string(linea);
    if (!detalle.empty()) t += ": " + std::string(detalle);
    return t;
}

// The first record whose surname holds the surname part and whose first name holds the
// first-name part, both without regard to case.
const RegistroNatal* busca_persona(const std::vector<RegistroNatal>& registros, const PersonaInvestigacion& p) {
    const std::string apellido = mayusculas(p.apellido), nombre = mayusculas(p.nombre);
    for (const RegistroNatal& r : registros)
        if (mayusculas(campo(r.Apellido)).find(apellido) != std::string::npos &&
            mayusculas(campo(r.Nombre)).find(nombre) != std::string::npos)
            return &r;
    return nullptr;
}

// The report as it is written, with the sums of its total lines and the summary lines.
class Informe {
public:
    // a new file: a report of the same minute is kept
    bool abre(const std::string& ruta) { return salida_.abre_nuevo(ruta); }
    const std::string& ruta() const { return salida_.ruta(); }
    void linea(std::string_view l) {
        salida_.escribe(l);
        salida_.escribe("\r\n");
    }
    void fallo(std::string_view motivo, std::string_view detalle) {
        linea(linea_fallo(motivo, detalle));
        ++fallidos;
    }

    // The engine's listing of one event, each line rewritten.
    void copia_listado(std::string_view listado, const EventoInvestigacion& e, const AjustesOnda& a,
                       const std::function<void()>& progreso) {
        bool cabecera = true;
        for (std::string_view l : lineas_texto(listado)) {
            progreso();
            if (cabecera) {
                // the event's summary line stands for the header
                cabecera = false;
                const std::vector<std::string> f = parte(l);
                const size_t barra = l.rfind('\\');
                const std::string_view tras_barra = barra == std::string_view::npos ? l : l.substr(barra + 1);
                resumen_.push_back(Str(static_cast<double>(resumen_.size() + 1)) + "," + campo_o_nada(f, 3) + "," +
                                   campo_o_nada(f, 4) + "," + std::string(tras_barra) + "," + e.etiqueta);
                linea(resumen_.back());
                continue;
            }
            if (l.empty() || tiene_campos(l, 17)) {
                linea(formatea_inv(l));
                continue;
            }
            total(l, a);
        }
    }

    // The closing block and the end of the file; false when the file could not be written.
    bool cierra(const std::string& lista) {
        std::string bloque;
        if (n_ > 0) {
            bloque = std::string(67, '_') + "\r\n" + lista + "\r\n";
            for (const std::string& r : resumen_) bloque += r + "\r\n";
            bloque += texto_idioma("Nombres", "punmed") + " +" + Str(s1_ / n_) + " -" + Str(s2_ / n_) + "\r\n";
            bloque += texto_idioma("Nombres", "puntot") + " +" + Str(s1_) + " -" + Str(s2_) + "\r\n";
            bloque += texto_idioma("Nombres", "pormed") + " +" + Str(s3_ / n_) + "%  -" + Str(s4_ / n_) + "%";
        }
        linea(bloque);
        return salida_.cierra();
    }

    int fallidos = 0;

private:
    // A total line: its percentages appended; its fields added to the sums and to the
    // event's summary line.
    void total(std::string_view l, const AjustesOnda& a) {
        const std::vector<std::string> f = parte(l);
        const float positivo = static_cast<float>(Val(campo_o_nada(f, 1)));
        const float negativo = static_cast<float>(std::fabs(Val(campo_o_nada(f, 2))));
        std::string t(l);
        t += ", +" + (positivo > 0 ? Str(porcentaje(positivo, a.mediap)) : std::string("0"));
        t += ", -" + (negativo != 0 ? Str(porcentaje(negativo, a.median)) : std::string("0")) + ",%";
        linea(t);

        const std::vector<std::string> g = parte(t);
        s1_ += campo_suma(g, 1);
        s2_ += std::fabs(campo_suma(g, 2));
        s3_ += campo_suma(g, 3);
        s4_ += std::fabs(campo_suma(g, 4));
        n_ += 1;
        if (!resumen_.empty())
            resumen_.back() += "," + campo_o_nada(g, 1) + "," + campo_o_nada(g, 2) + "," + campo_o_nada(g, 3) + "%," +
                               campo_o_nada(g, 4) + "%";
    }

    ArchivoSeguro salida_;
    std::vector<std::string> resumen_;
    float s1_ = 0, s2_ = 0, s3_ = 0, s4_ = 0, n_ = 0;
};

}  // namespace

std::string carpeta_invest() {
    const std::string c = ruta_programa("invest");
    std::error_code ec;
    std::filesystem::create_directories(c, ec);
    if (existe_carpeta(c)) return c;
    // the message tells why the folder is missing, not what an earlier write left
    anota_fallo_escritura(ec ? ec.value() : 0);
    return std::string();
}

std::string nombre_informe(int mes, int dia, int hora, int minuto) {
    return formato_ceros(mes, 2) + formato_ceros(dia, 2) + formato_ceros(hora, 2) + formato_ceros(minuto, 2) + ".inv";
}

std::string formatea_inv(std::string_view linea) {
    if (!tiene_campos(linea, 17)) return std::string(linea);
    // every field and a comma after it, the two positions as "000.000"
    std::string r;
    r.reserve(linea.size() + 8);
    size_t inicio = 0;
    for (int campo = 0;; ++campo) {
        const size_t coma = std::min(linea.find(',', inicio), linea.size());
        const std::string_view c = linea.substr(inicio, coma - inicio);
        if (campo == 18 || campo == 19)
            r += tres_y_tres(Val(c));
        else
            r += c;
        r += ',';
        if (coma == linea.size()) return r;
        inicio = coma + 1;
    }
}

ResultadoInvestigacion corre_investigacion(const ListaInvestigacion& lista, const std::string& informe,
                                           const OpcionesCarta& opciones, const GanchosCorrida& g) {
    ResultadoInvestigacion r;
    Informe inf;
    if (!inf.abre(informe)) return r;
    const std::string tgx = ruta_programa("tmp.tgx");
    const std::string invest = ruta_programa("invest");
    // an event's listing is read from memory; the last one is left in tmp.tgx at the end
    BorradoresLote borradores(tgx, ruta_programa("horas.txt"), BorradoresLote::Modo::memoria);
    // the settings of each aspect file, read once
    std::map<std::string, AjustesOnda> ajustes;
    CorridaOnda corrida(g, nullptr);
    EstadoOnda& o = corrida.o;
    o.salto_dias = kSaltoMomento;
    o.periodo_dias = 0;
    o.opcion_tra_nat = lista.modo != 2;
    const float inicio = static_cast<float>(segundos_del_dia());
    std::map<std::string, std::vector<RegistroNatal>> archivos;   // each persons file read once

    for (const PersonaInvestigacion& p : lista.personas) {
        if (r.detenido || (r.detenido = corrida.detenida())) break;
        if (p.fallo) {
            inf.fallo(p.fallo.motivo, donde(lista, p.linea, p.fallo.detalle));
            continue;
        }
        const std::optional<std::string> ruta = ruta_dentro(carpeta_programa(), p.archivo);
        if (!ruta) {
            inf.fallo("inv_ruta", donde(lista, p.linea, p.archivo));
            continue;
        }
        if (!existe_archivo(*ruta)) {
            inf.fallo("No_Hay_Archivo", donde(lista, p.linea, *ruta));
            continue;
        }
        auto [en, nuevo] = archivos.try_emplace(*ruta);
        if (nuevo) en->second = lee_personas(*ruta);
        const RegistroNatal* hallada = busca_persona(en->second, p);
        if (!hallada) {
            inf.fallo("inv_sin_persona", donde(lista, p.linea, p.archivo + " " + p.apellido + " " + p.nombre));
            continue;
        }
        const RegistroNatal persona = *hallada;
        const std::string quien = nombre_limpio(campo(persona.Nombre)) + " " + nombre_limpio(campo(persona.Apellido));
        EstadoCalculo natal;
        if (const auto motivo = carta_de_registro(natal, persona, opciones)) {
            inf.fallo("inv_registro", donde(lista, p.linea, quien + ": " + *motivo));
            continue;
        }

        for (const EventoInvestigacion& e : p.eventos) {
            if ((r.detenido = corrida.detenida())) break;
            if (e.fallo) {
                inf.fallo(e.fallo.motivo, donde(lista, e.linea, e.fallo.detalle));
                continue;
            }
            const std::optional<std::string> aps = ruta_dentro(invest, e.aspectos);
            if (!aps) {
                inf.fallo("inv_ruta", donde(lista, e.linea, e.aspectos));
                continue;
            }
            if (!existe_archivo(*aps) || !corrida.carga(*aps)) {
                // a damaged file's own message names its line
                inf.fallo("inv_sin_aspectos", donde(lista, e.linea, corrida.error().empty() ? *aps : corrida.error()));
                continue;
            }
            const std::optional<LugarEvento> lugar = lugar_evento(e.anio, e.mes, e.dia, e.hora, e.minuto, e.lugar);
            if (!lugar) {
                inf.fallo("inv_sin_lugar", donde(lista, e.linea, e.lugar));
                continue;
            }
            o.lugar_transito = triple_lugar(lugar->longitud, lugar->latitud, lugar->zona);
            o.inicio_juliano =
                inicio_universal(e.anio, e.mes, e.dia, e.hora + e.minuto / 60.0 + static_cast<double>(lugar->zona));
            o.fecha_inicio = fecha_inicio_texto(e.dia, e.mes, e.texto_anio);

            // the aspect file as [Aspectos] file names it, and the event's place as the residence
            std::string archivo = "invest\\" + e.aspectos;
            for (char& ch : archivo)
                if (ch == '/') ch = '\\';
            auto [comunes, nuevos] = ajustes.try_emplace(archivo);
            if (nuevos) comunes->second = ajustes_lote(opciones, archivo);
            AjustesOnda a = comunes->second;
            pon_persona(a, o, persona);
            a.reside = e.lugar;
            a.aleatorio = false;
            a.abre_ventana = false;
            a.ruta_grafico = tgx;
            borradores.prepara(a);
            if (!corrida.corre(a, natal, lista.modo, 0)) {
                if ((r.detenido = corrida.detenida())) break;
                inf.fallo("inv_motor", donde(lista, e.linea, corrida.error()));
                continue;
            }
            borradores.acepta();
            inf.copia_listado(borradores.grafico(), e, a, [&] {
                titulo_progreso(o, a, static_cast<float>(e.leidos), static_cast<float>(lista.longitud), inicio, 0);
            });
            ++r.puntuados;
        }
        if (p.linea_sin_fin > 0 && !r.detenido) inf.fallo("inv_sin_fin", donde(lista, p.linea_sin_fin, ""));
    }
    if (!borradores.cierra()) inf.linea(linea_aviso(mensaje_no_escrito(tgx)));
    if (r.detenido) inf.fallo("detenido", "");
    r.fallidos = inf.fallidos - (r.detenido ? 1 : 0);
    r.escrito = inf.cierra(lista.ruta);
    if (r.escrito) r.informe = inf.ruta();
    if (g.pon_caption) g.pon_caption();
    return r;
}
