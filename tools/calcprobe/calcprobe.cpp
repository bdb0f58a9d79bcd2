// calcprobe: prints what the calculation core computes, six decimals a number.
//   calcprobe jd Y M D H MI S       dia_juliano dias_1900 siglos_1900
//   calcprobe bodies JD             index longitude latitude [heliocentric], bodies 1 to 11
//   calcprobe angles JD LON LAT     ramc obliquity MC ASC EP VX (degrees; LON positive west)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/angulos.h"
#include "calc/ecuatorial.h"
#include "calc/estado.h"
#include "calc/luna.h"
#include "calc/planetas.h"
#include "calc/pluton.h"
#include "calc/sol.h"
#include "core/numeros.h"

namespace {

std::string f6(double x) { return formato_fijo(x, 6); }

void linea(const std::vector<double>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? " " : "") + f6(v[i]);
    std::puts(s.c_str());
}

int uso() {
    std::fputs("usage: calcprobe jd Y M D H MI S\n"
               "       calcprobe bodies JD\n"
               "       calcprobe angles JD LON LAT\n",
               stderr);
    return 2;
}

int jd(const std::vector<double>& a) {
    fecha_a_juliano(a[0], a[1], a[2], a[3], a[4], a[5]);
    const EstadoCalculo& c = calculo();
    linea({c.dia_juliano, c.dias_1900, c.siglos_1900});
    return 0;
}

int cuerpos(double dia) {
    fija_juliano(dia);
    EstadoCalculo& c = calculo();
    std::string s;
    auto fila = [&](int n, double lon, double lat) {
        std::printf("%d %s %s\n", n, f6(mod360(lon)).c_str(), f6(lat).c_str());
    };
    fila(1, sol_aparente(), 0);
    double nodo = nodo_verdadero();
    double luna_lon = luna();
    fila(2, nodo, 0);
    fila(3, luna_lon, c.latitud_astro);
    elementos_planetas();
    for (int i = 1; i <= 7; ++i) {
        double lon = posicion_planeta(i) + c.nutacion_longitud;
        std::printf("%d %s %s %s\n", i + 3, f6(mod360(lon)).c_str(), f6(c.latitud_astro).c_str(),
                    f6(c.longitud_heliocentrica).c_str());
    }
    double p = pluton();
    fila(11, p, c.latitud_astro);
    return 0;
}

int angulos(double dia, double lon, double lat) {
    fija_juliano(dia);
    double hora = (dia - 0.5 - std::floor(dia - 0.5)) * 24;   // universal time of that day
    double ramc = 0, eps = 0;
    angulos_carta(hora, lon, lat, ramc, eps);
    calcula_vertex(lat, ramc, eps);
    const auto& p = calculo().posiciones_carta[calculo().carta_actual];
    linea({ramc * kRadGrad, eps, p[21], p[12], p[24], p[25]});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return uso();
    std::string orden = argv[1];
    std::vector<double> a;
    for (int i = 2; i < argc; ++i) a.push_back(Val(argv[i]));
    if (orden == "jd" && a.size() == 6) return jd(a);
    if (orden == "bodies" && a.size() == 1) return cuerpos(a[0]);
    if (orden == "angles" && a.size() == 3) return angulos(a[0], a[1], a[2]);
    return uso();
}
