#include "core/personas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"

// ---------------------------------------------------------------- reading and writing

std::vector<RegistroNatal> lee_personas(const std::string& ruta) {
    std::vector<RegistroNatal> v;
    auto b = lee_bytes(ruta);
    if (!b) return v;
    const size_t n = b->size() / kTamRegistro;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i)
        v.push_back(registro_de_bytes(std::string_view(*b).substr(i * kTamRegistro, kTamRegistro)));
    return v;
}

bool guarda_persona(const std::string& ruta, int n, const RegistroNatal& r) {
    std::optional<std::string> leido = lee_bytes(ruta);
    // A file that is there but cannot be read would be replaced by this one record.
    if (!leido && existe_normal(ruta)) {
        anota_fallo_escritura(CausaFallo::ilegible);
        return false;
    }
    std::string bytes = std::move(leido).value_or(std::string());
    const size_t cuenta = bytes.size() / kTamRegistro;
    if (n < 1 || static_cast<size_t>(n) > cuenta + 1) return false;
    // The record goes where it belongs; whatever follows it (a part record at the end
    // of the file) stays, as writing in place would leave it.
    const size_t pos = static_cast<size_t>(n - 1) * kTamRegistro;
    if (bytes.size() < pos + kTamRegistro) bytes.resize(pos + kTamRegistro);
    // The new record is the one text checked for a number that is not finite: the
    // others are stored as they stand, whatever bytes an older file holds.
    const std::string nuevo = bytes_registro(r);
    if (nuevo.find(kTextoNoFinito) != std::string::npos) {
        anota_fallo_escritura(CausaFallo::no_finito);
        return false;
    }
    bytes.replace(pos, kTamRegistro, nuevo);
    return escribe_bytes_seguro(ruta, bytes, Codificacion::binario);
}

bool abre_archivo_personas(const std::string& ruta) {
    if (existe_normal(ruta)) return lee_bytes(ruta).has_value();
    if (std::FILE* f = std::fopen(ruta.c_str(), "ab")) {
        std::fclose(f);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- names

std::string nombre_limpio(std::string_view campo) { return recorta(quita_nulos(campo)); }

std::string texto_persona(const RegistroNatal& r) {
    return nombre_limpio(campo(r.Apellido)) + ", " + nombre_limpio(campo(r.Nombre));
}

std::string normaliza_nombre(std::string_view caja) {
    std::string t(caja);
    if (t.find(',') != std::string::npos) return t;
    size_t b = t.find(' ');
    if (b != std::string::npos) t[b] = ',';
    else t += ", ";
    return t;
}

void separa_nombre(std::string_view caja, std::string& apellido, std::string& nombre) {
    std::vector<std::string> p = parte(caja, ',');
    // A stored record holds at most its field's width: a longer name is compared as
    // it will be stored, or it would never find its own record again.
    apellido = recorta(p.empty() ? std::string() : p[0].substr(0, sizeof RegistroNatal{}.Apellido));
    nombre = recorta(p.size() < 2 ? std::string() : p[1].substr(0, sizeof RegistroNatal{}.Nombre));
}

bool mismo_nombre(const RegistroNatal& r, std::string_view apellido, std::string_view nombre) {
    return nombre_limpio(campo(r.Apellido)) == apellido && nombre_limpio(campo(r.Nombre)) == nombre;
}

// ---------------------------------------------------------------- storing a person

FalloCampos revisa_campos(const CamposNatales& c) {
    if (c.nombre.empty()) return FalloCampos::nombre;
    if (Val(c.mes) < 1) return FalloCampos::mes;
    if (Val(c.dia) < 1) return FalloCampos::dia;
    return FalloCampos::ninguno;
}

FalloCampos revisa_guardado(const CamposNatales& c) {
    const std::vector<std::string> p = parte(c.nombre, ',');
    if ((!p.empty() && recorta(p[0]).size() > sizeof RegistroNatal{}.Apellido) ||
        (p.size() > 1 && recorta(p[1]).size() > sizeof RegistroNatal{}.Nombre))
        return FalloCampos::nombre_largo;
    // A whole number from a to b, as typed: "" or "7.5" is no hour.
    auto entero_en = [](std::string_view t, double a, double b) {
        const double v = Val(t);
        return !recorta(t).empty() && v >= a && v <= b && v == std::floor(v);
    };
    if (c.tipo_hora != 0) {
        if (!entero_en(c.hora, 0, 12)) return FalloCampos::hora;
        if (!entero_en(c.minutos, 0, 59)) return FalloCampos::minutos;
    }
    if (c.lugar.size() + 1 + c.pais.size() > sizeof RegistroNatal{}.Lugar) return FalloCampos::lugar_largo;
    return FalloCampos::ninguno;
}

namespace {
std::string cifras(double v, int ancho) {
    std::string t = formato_fijo(v, 0);
    bool negativo = !t.empty() && t[0] == '-';
    if (negativo) t.erase(0, 1);
    if (static_cast<int>(t.size()) < ancho) t.insert(0, static_cast<size_t>(ancho) - t.size(), '0');
    return (negativo ? "-" : "") + t;
}
}  // namespace

std::string texto_cifras(std::string_view caja, int ancho) { return cifras(Val(caja), ancho); }

std::string texto_anio(std::string_view caja) {
    std::string t = texto_cifras(caja, 4);
    if (t[0] != '-') return t;
    std::string cifras = t.substr(1);
    if (cifras.size() < 4) cifras.insert(0, 4 - cifras.size(), '0');
    cifras[0] = '-';
    return cifras;
}

std::string texto_huso(std::string_view caja) {
    // A negative offset of less than an hour has nothing but its sign in the hours box;
    // read back from a record the box holds "-0 ", which must keep the sign too.
    std::string t = recorta(caja);
    if (!t.empty() && t[0] == '-' && std::fabs(Val(t)) < 1) return "-0";
    return texto_cifras(caja, 2);
}

std::string hora_24(std::string_view hora, std::string_view ampm, bool desconocida, bool* hora_a_cero) {
    if (hora_a_cero) *hora_a_cero = false;
    if (desconocida) return "24";
    double h = Val(hora);
    if (ampm == "PM") return h == 12 ? "12" : cifras(h + 12, 2);
    if (h == 12) {
        if (hora_a_cero) *hora_a_cero = true;
        return "00";
    }
    return texto_cifras(hora, 2);
}

void llena_registro(const CamposNatales& c, std::string_view foto, RegistroNatal& r) {
    std::string apellido, nombre;
    separa_nombre(c.nombre, apellido, nombre);
    asigna(r.Nombre, nombre);
    asigna(r.Apellido, apellido);
    asigna(r.Sexo, c.masculino ? "M" : "F");
    asigna(r.Anio, texto_anio(c.anio));
    asigna(r.Mes, texto_cifras(c.mes, 2));
    asigna(r.Dia, texto_cifras(c.dia, 2));
    asigna(r.Hora, hora_24(c.hora, c.ampm, c.tipo_hora == 0));
    asigna(r.Minutos, texto_cifras(c.minutos, 2));
    asigna(r.Segundos, texto_cifras(c.segundos, 2));
    // With no kind chosen the record says "exact", which is how a reader takes any
    // code other than 00 to 02.
    asigna(r.TipoHora, formato_ceros(c.tipo_hora < 0 ? 3 : c.tipo_hora, 2));
    asigna(r.Zona, c.zona);
    asigna(r.HusoHor, texto_huso(c.huso_hor));
    asigna(r.HusoMin, texto_cifras(c.huso_min, 2));
    asigna(r.LonGra, texto_cifras(c.lon_gra, 3));
    asigna(r.LonEW, c.lon_ew);
    asigna(r.LonMin, texto_cifras(c.lon_min, 2));
    asigna(r.LonSeg, texto_cifras(c.lon_seg, 2));
    asigna(r.LatGra, texto_cifras(c.lat_gra, 2));
    asigna(r.LatNS, c.lat_ns);
    asigna(r.LatMin, texto_cifras(c.lat_min, 2));
    asigna(r.LatSeg, texto_cifras(c.lat_seg, 2));
    asigna(r.Lugar, c.lugar + "," + c.pais);
    std::string f = recorta(foto);
    if (f.empty()) f = nombre_limpio(campo(r.Foto));
    asigna(r.Foto, f.empty() ? "Vk.jpg" : f);
}

// ---------------------------------------------------------------- sorting and deleting

namespace {

// The character codes the comparison uses: Windows-1252 bytes as the letters they stand
// for, so the signs and letters of 0x80-0x9F (S caron, OE ...) sort by their own codes.
unsigned codigo_caracter(unsigned char c) { return static_cast<unsigned>(unicode_1252(c)); }

bool antes_que(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return codigo_caracter(static_cast<unsigned char>(x)) < codigo_caracter(static_cast<unsigned char>(y));
    });
}

std::string bytes_personas(const std::vector<RegistroNatal>& v) {
    std::string b;
    b.reserve(v.size() * kTamRegistro);
    for (const RegistroNatal& r : v) b += bytes_registro(r);
    return b;
}

std::vector<RegistroNatal> en_orden(const std::vector<RegistroNatal>& v, const std::vector<size_t>& orden) {
    std::vector<RegistroNatal> r;
    r.reserve(orden.size());
    for (const size_t i : orden) r.push_back(v[i]);
    return r;
}

}  // namespace

std::vector<size_t> orden_personas(const std::vector<RegistroNatal>& personas) {
    struct Clave {
        std::string apellido;
        size_t pos;
    };
    std::vector<Clave> claves;
    claves.reserve(personas.size());
    for (size_t i = 0; i < personas.size(); ++i) claves.push_back({quita_acentos(campo(personas[i].Apellido)), i});
    // A stable sort by the folded surname gives the very order that exchanging
    // neighbours, only when the first is greater, would reach.
    std::stable_sort(claves.begin(), claves.end(),
                     [](const Clave& a, const Clave& b) { return antes_que(a.apellido, b.apellido); });
    std::vector<size_t> orden;
    orden.reserve(claves.size());
    for (const Clave& k : claves) orden.push_back(k.pos);
    return orden;
}

void ordena_personas(std::vector<RegistroNatal>& personas) { personas = en_orden(personas, orden_personas(personas)); }

int ordena_cartas(const std::string& ruta, bool* escrito, std::vector<int>* numeros) {
    RegistroNatal& actual = nucleo().reg_natal;
    const std::string nombre = campo(actual.Nombre), apellido = campo(actual.Apellido);

    std::vector<RegistroNatal> personas = lee_personas(ruta);
    const std::vector<size_t> orden = orden_personas(personas);
    const std::vector<RegistroNatal> ordenadas = en_orden(personas, orden);
    // The file keeps its length: a part record at its end stays where it was.
    std::string bytes = lee_bytes(ruta).value_or(std::string());
    const std::string cuerpo = bytes_personas(ordenadas);
    bool ok = bytes.compare(0, cuerpo.size(), cuerpo) == 0;   // already in order
    if (!ok) {
        bytes.replace(0, cuerpo.size(), cuerpo);
        ok = escribe_bytes_seguro(ruta, bytes, Codificacion::binario);   // the records as read, reordered
    }
    if (escrito) *escrito = ok;
    const std::vector<RegistroNatal>& en_archivo = ok ? ordenadas : personas;
    if (numeros) {
        numeros->assign(personas.size(), 0);
        for (size_t k = 0; k < orden.size(); ++k) (*numeros)[ok ? orden[k] : k] = static_cast<int>(k) + 1;
    }

    for (size_t i = 0; i < en_archivo.size(); ++i) {
        actual = en_archivo[i];
        if (campo(actual.Nombre) == nombre && campo(actual.Apellido) == apellido) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> borra_personas(const std::string& ruta, std::string_view apellido, std::string_view nombre,
                                bool* escrito) {
    std::vector<RegistroNatal> personas = lee_personas(ruta);
    std::vector<RegistroNatal> quedan;
    std::vector<int> quitados;
    for (size_t i = 0; i < personas.size(); ++i) {
        if (mismo_nombre(personas[i], apellido, nombre)) quitados.push_back(static_cast<int>(i) + 1);
        else quedan.push_back(personas[i]);
    }
    if (!personas.empty()) nucleo().reg_natal = personas.back();
    bool ok = true;
    if (!quitados.empty()) ok = escribe_bytes_seguro(ruta, bytes_personas(quedan), Codificacion::binario);
    if (escrito) *escrito = ok;
    return quitados;
}

int ultimo_tras_borrar(int ultimo, const std::vector<int>& quitados) {
    if (quitados.empty()) return ultimo;
    int antes = 0;
    bool quitado = false;
    for (int d : quitados) {
        if (d < ultimo) ++antes;
        if (d == ultimo) quitado = true;
    }
    // The current person stays current; when it is gone the one before it takes its place.
    int n = ultimo - antes - (quitado ? 1 : 0);
    return n < 1 ? 1 : n;
}

void renumera_ultimos(const std::string& ruta, const std::function<int(int)>& nuevo) {
    auto de_este_archivo = [&ruta](const char* clave) {
        const std::string f = lee_prefer("Aspectos", clave);
        return ruta_archivo_natal(f.empty() ? "natal.nat" : f) == ruta;
    };
    auto renumera = [&nuevo](const char* clave) {
        const int n = registro_prefer(clave);
        if (n < 1) return;   // no person named
        const int m = nuevo(n);
        if (m != n) escribe_prefer("Nombres", clave, Str(static_cast<double>(m)));
    };
    if (de_este_archivo("file_nat")) renumera("ultimo");
    if (de_este_archivo("pre_file_nat")) renumera("penultimo");
}

int registro_prefer(std::string_view clave) {
    const double v = Val(lee_prefer("Nombres", clave));
    return cabe_en_largo(v) ? CLng(v) : 0;
}

int ultimo_nombre() {
    const int n = registro_prefer("ultimo");
    return n == 0 ? 1 : n;
}

// ---------------------------------------------------------------- entry rules of the boxes

namespace {

// The nearest whole number, a half to the even one; values beyond any record number
// give the largest double so that range checks refuse them.
double entero_par(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::max();
    return std::nearbyint(x);
}

bool entre(double v, double a, double b) { return v >= a && v <= b; }

}  // namespace

int dias_del_mes(std::string_view mes, std::string_view anio) {
    double m = Val(mes);
    if (m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) return 31;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    if (m == 2) return std::fmod(entero_par(Val(anio)), 4.0) == 0 ? 29 : 28;
    return 0;
}

bool valor_aceptado(CajaNatal caja, std::string_view texto, std::string_view mes, std::string_view anio) {
    const double v = Val(texto);
    switch (caja) {
        case CajaNatal::anio: return entre(v, -999, 9999);
        case CajaNatal::mes: return entre(v, 1, 12);
        case CajaNatal::dia: {
            const double d = entero_par(v);
            return d >= 1 && d <= dias_del_mes(mes, anio);
        }
        case CajaNatal::hora: return entre(v, 0, 12);
        case CajaNatal::minutos:
        case CajaNatal::segundos:
        case CajaNatal::huso_min:
        case CajaNatal::lon_min:
        case CajaNatal::lon_seg:
        case CajaNatal::lat_min:
        case CajaNatal::lat_seg: return entre(v, 0, 59);
        // Universal time minus local time: from UTC-12 (Baker Island, +12 here) to
        // UTC+14 (the Line Islands, -14 here); New Zealand's summer time is -13.
        case CajaNatal::huso_hor: return entre(v, -14, 12);
        case CajaNatal::lon_gra: return entre(v, 0, 179);
        case CajaNatal::lat_gra: return entre(v, 0, 89);
        case CajaNatal::lat_ns: return texto == "N" || texto == "S";
        case CajaNatal::lon_ew: return texto == "E" || texto == "W";
    }
    return true;
}

bool marca_cambio(CajaNatal caja) { return caja != CajaNatal::hora; }

// ---------------------------------------------------------------- the place look-up

GradosMinutos grados_minutos(float minutos_arco) {
    // Whole seconds first, so that a value a hair below a whole minute (single
    // precision) is not cut to the minute before.
    const double s = std::nearbyint(std::fabs(static_cast<double>(minutos_arco)) * 60);
    GradosMinutos g;
    g.grados = static_cast<long>(s / 3600);
    const double resto = s - static_cast<double>(g.grados) * 3600;
    g.minutos = static_cast<int>(resto / 60);
    g.segundos = static_cast<int>(resto - g.minutos * 60.0);
    return g;
}

InstanteLocal instante_busqueda(const CamposNatales& c) {
    auto entero = [](std::string_view t) {
        double v = entero_par(Val(t));
        return cabe_en_entero(v) ? static_cast<int>(v) : 0;
    };
    InstanteLocal i;
    i.anio = entero(c.anio);
    i.mes = entero(c.mes);
    i.dia = entero(c.dia);
    const double h = Val(hora_24(c.hora, c.ampm, c.tipo_hora == 0));
    const double h_reloj = h >= 24 ? 12 : h;   // an unknown time is cast for noon
    double segundos = std::floor(h_reloj * 3600 + Val(c.minutos) * 60 + Val(c.segundos));
    segundos = std::isfinite(segundos) ? std::clamp(segundos, 0.0, 86399.0) : 0.0;
    i.hora = static_cast<int>(segundos / 3600);
    i.minuto = static_cast<int>((segundos - i.hora * 3600.0) / 60);
    return i;
}

void texto_zona(float zona, std::string& horas, std::string& minutos) {
    double entera = Fix(static_cast<double>(zona));
    const double resto = std::fabs(static_cast<double>(zona) - entera) * 60;
    double min = cabe_en_entero(resto) ? CInt(resto) : 0;
    // A rest that rounds to a whole hour belongs to the hours: a minutes box of 60 would
    // be emptied by its entry rule and the offset lose that hour.
    if (min >= 60) {
        min = 0;
        entera += zona < 0 ? -1 : 1;
    }
    horas = Str(entera);
    if (entera == 0 && zona < 0) horas = "-0";
    minutos = Str(min);
}

// ---------------------------------------------------------------- the drop-down list

int lineas_lista(int entradas, double limite, double arriba, double alto, int alto_linea_px) {
    if (entradas <= 8) return 8;
    const long q = std::lround(alto_linea_px * 15.0);
    if (q <= 0) return entradas;
    const long sitio = std::lround(limite - arriba - alto) / q;
    return static_cast<int>(std::min<long>(entradas, std::max<long>(sitio, 1)));
}
