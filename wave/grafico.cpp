#include "wave/grafico.h"

#include <cmath>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/archivos.h"
#include "platform/rutas.h"
#include "wave/aspectos_onda.h"
#include "wave/estado.h"

namespace {

std::string dos_cifras(long n) { return formato_ceros(n, 2); }

// Switches and mean levels read once per file written: they cannot change meanwhile.
struct Ajustes {
    float mediap = 0, median = 0;
    bool factor = false, factipo = false;
};

// Sums of one step's detail lines.
struct Linea {
    std::vector<std::string> f;
    double num(size_t i) const { return i < f.size() ? Val(f[i]) : 0.0; }
    std::string letra() const { return f.size() > 16 ? recorta(f[16]) : ""; }
};

std::string hasta_corchete(const std::string& l) {
    size_t p = l.find(']');
    return p == std::string::npos ? l : l.substr(0, p + 1);
}

// Weighted sums without phases.
void suma_fases(const std::vector<Linea>& lineas, float P, float N, float& TP, float& TN) {
    float SP = 0, WP = 0, SN = 0, WN = 0;
    int kP = 0, kN = 0;
    for (const Linea& l : lineas) {
        std::string t = l.letra();
        if (t != "a" && t != "b" && t != "c") continue;
        double pos = l.num(20), neg = std::fabs(l.num(21)), c = l.num(22), w = l.num(13);
        if (!(pos > 0) && !(neg > 0)) continue;
        if (pos > 0) {
            SP += static_cast<float>(pos);
            WP += static_cast<float>(l.num(6) * c * w);
            ++kP;
        }
        if (neg > 0) {
            SN += static_cast<float>(neg);
            WN += static_cast<float>(l.num(8) * c * w);
            ++kN;
        }
    }
    TP = P + (kP > 1 ? SP * WP : 0.0f);
    TN = N + (kN > 1 ? WN * SN : 0.0f);
}

// Phase sums by natal point (field 4), then by transiting point (field 3).
void sumas_por_tipo(const std::vector<Linea>& lineas, float P, float N, float& TP, float& TN) {
    TP = 0;
    TN = 0;
    for (size_t campo : {size_t{4}, size_t{3}}) {
        for (int p = 1; p <= 26; ++p) {
            for (const char* fase : {"a", "b"}) {
                float Sa = 0, Sb = 0, Wa = 0, Ma = 0, Wb = 0, Mb = 0;
                int ka = 0, kb = 0, hay = 0;
                for (const Linea& l : lineas) {
                    if (l.num(campo) != p) continue;
                    std::string t = l.letra();
                    if (t != fase && t != "c") continue;
                    ++hay;
                    double pos = l.num(20), neg = std::fabs(l.num(21));
                    if (fase[0] == 'a') Sa += static_cast<float>(pos);
                    else Sb += static_cast<float>(neg);
                    if (pos >= 0) {
                        float wa = static_cast<float>(l.num(6) * l.num(22) * l.num(13));
                        Wa += wa;
                        if (wa > Ma) Ma = wa;
                        ++ka;
                    }
                    float wb = static_cast<float>(l.num(8) * l.num(22) * l.num(13));
                    Wb += wb;
                    if (wb > Mb) Mb = wb;
                    ++kb;
                }
                if (fase[0] == 'a' && hay > 0 && ka >= 2) TP += Sa * (Wa - Ma);
                if (fase[0] == 'b' && hay > 0 && kb >= 2) TN += (Wb - Mb) * Sb;
            }
        }
    }
    TP += P;
    TN += N;
}

// One step: its lines, then its total line and an empty line.
void agrupa_aspecto(const std::vector<std::string>& lista, int ultimo, int cuenta, const Ajustes& a,
                    std::string& salida) {
    float P = 0, N = 0;
    std::vector<Linea> paso;
    for (int i = ultimo - cuenta + 1; i <= ultimo; ++i) {
        std::string l = lista[static_cast<size_t>(i)];
        if (l.size() >= 13 && l.compare(11, 2, "24") == 0) l.replace(11, 2, "00");
        salida += l + "\r\n";
        Linea d{parte(l)};
        if (d.f.size() < 17) return;   // a step without matches is its own total line
        P += static_cast<float>(d.num(20));
        N += static_cast<float>(std::fabs(d.num(21)));
        paso.push_back(std::move(d));
    }
    const std::string& ultima = lista[static_cast<size_t>(ultimo)];
    std::string total;
    if (!a.factor) {
        float mp = a.mediap == 0 ? 1e-10f : a.mediap;
        float mn = a.median == 0 ? 0.000001f : a.median;
        if (N == 0) N = 0.000001f;
        double pp = std::fabs(static_cast<double>(P) * 100) / mp;
        double pn = std::fabs(static_cast<double>(N) * 100) / mn;
        total = ultima.substr(0, 16) + ", +" + Str(P) + ", -" + Str(N) + ", +" + numero_texto(pp, 2) + "%, -" +
                numero_texto(pn, 2) + "%";
    } else {
        float TP = 0, TN = 0;
        if (!a.factipo) suma_fases(paso, P, N, TP, TN);
        else sumas_por_tipo(paso, P, N, TP, TN);
        total = hasta_corchete(ultima) + ", +" + Str(TP) + ", -" + Str(TN);
    }
    salida += total + "\r\n\r\n";
}

}  // namespace

std::string hora_texto(double& hora, std::string_view sep) {
    if (hora >= 24) hora -= 24;
    double entera = std::floor(hora);
    if (hora - entera > 0.99999) hora = entera + 1.0000001;
    entera = std::floor(hora);
    if (hora - entera < 0.00001) hora = entera + 0.0000001;
    entera = std::floor(hora);
    long centesimas = CInt((hora - entera) * 100);
    long horas = static_cast<long>(entera);
    if (centesimas == 100) {
        // the next hour, still with two digits so the columns of the file hold
        centesimas = 0;
        ++horas;
    }
    return " " + dos_cifras(horas) + std::string(sep) + dos_cifras(centesimas);
}

std::string texto_zona(float zona) {
    float w = std::floor(zona);
    long h = CInt((zona - w) * 100.0f);
    return "[" + Str(w) + "." + std::to_string(h) + "]";
}

std::vector<std::string> lee_temporal() {
    const std::string& t = onda().temporal;
    std::vector<std::string> lista{""};
    size_t i = 0;
    while (i < t.size()) {
        size_t fin = t.find('\n', i);
        if (fin == std::string::npos) fin = t.size();
        size_t corte = fin > i && t[fin - 1] == '\r' ? fin - 1 : fin;
        lista.push_back(t.substr(i, corte - i));
        i = fin + 1;
    }
    return lista;
}

int agrupa_lineas(const std::vector<std::string>& lista, int inicio) {
    const std::string& l = lista[static_cast<size_t>(inicio)];
    size_t coma = l.find(',');
    std::string clave = coma == std::string::npos ? l : l.substr(0, coma + 1);
    int fin = inicio;
    while (fin + 1 < static_cast<int>(lista.size()) && lista[static_cast<size_t>(fin) + 1].compare(0, clave.size(), clave) == 0)
        ++fin;
    return fin;
}

std::string cabecera_grafico(float paso) {
    const EstadoOnda& o = onda();
    const EstadoNucleo& n = nucleo();
    std::string archivo = lee_prefer("Aspectos", "file");
    std::string graduar = lee_ini("Predic", "graduar", ruta_programa(archivo));
    std::string reside = lee_prefer("Predic", "reside");
    std::string sistema = nombre_casas(static_cast<int>(Val(lee_prefer("Casas", "sistema"))));
    std::string c = Str(paso) + "," + Str(o.periodo_dias) + "," + graduar + ",";
    if (o.opcion_tra_nat) {
        std::string tema;
        size_t tm = archivo.find("tm_");
        if (tm != std::string::npos) tema = texto_idioma("Temas", "tm" + archivo.substr(tm + 3, 2));
        c += recorta(quita_nulos(campo(n.reg_natal.Nombre))) + "," + recorta(quita_nulos(campo(n.reg_natal.Apellido))) +
             "," + archivo + ", " + reside + ", " + sistema + "," + tema;
    } else {
        std::string lugar = quita_nulos(campo(n.reg_natal.Reside));
        if (recorta(lugar).empty()) lugar = quita_nulos(campo(n.reg_natal.Lugar));
        size_t coma = lugar.find(',');
        if (coma != std::string::npos) lugar[coma] = '/';
        c += texto_idioma("Pantalla", "posmundial") + "," + lugar + "," + archivo + ", " + reside + ", " + sistema;
    }
    return c;
}

bool escribe_grafico(double paso) {
    const EstadoOnda& o = onda();
    std::string archivo = lee_prefer("Aspectos", "file");
    std::string ruta_aps = ruta_programa(archivo);
    Ajustes a;
    a.mediap = static_cast<float>(Val(lee_ini("Predic", "mediap", ruta_aps)));
    a.median = static_cast<float>(Val(lee_ini("Predic", "median", ruta_aps)));
    a.factor = dame_factor(ruta_prefer()) != 0;
    a.factipo = dame_factipo(ruta_prefer()) != 0;

    std::string salida = cabecera_grafico(static_cast<float>(paso)) + "\r\n";
    std::vector<std::string> lista = lee_temporal();
    int i = 1;
    int lineas = 0;
    while (i < static_cast<int>(lista.size())) {
        if (lista[static_cast<size_t>(i)].empty()) {
            ++i;
            continue;
        }
        int fin = agrupa_lineas(lista, i);
        agrupa_aspecto(lista, fin, fin - i + 1, a, salida);
        lineas += fin - i + 1;
        i = fin + 1;
    }
    std::string ruta = resuelve_ruta(nucleo().ruta_grafico);
    if (!escribe_bytes_seguro(ruta, salida)) return false;

    if (lee_prefer("Predic", "random") == "0" && lineas > 1 && o.periodo_dias > 0 && o.abre_grafico) {
        long cp = static_cast<long>(Val(lee_ini("Ondas", "colorp1", ruta_aps)));
        long cn = static_cast<long>(Val(lee_ini("Ondas", "colorn1", ruta_aps)));
        o.abre_grafico(ruta, cp, cn);
    }
    return true;
}
