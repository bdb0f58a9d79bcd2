// The batches held byte for byte against the sums recorded (tests/research/huellas/
// lotes.txt): the research report of two lists, the random-chart report with the aspect
// file it writes into, the batch of the accuracy folders, the world mean and the values of
// the compatibility run, each with the scratch files tmp.tgx and horas.txt the run leaves.
// A faster batch must leave every byte where it was.
//
// The persons are made up, born at places of every kind of zone history (long ones,
// short ones, half hours, the southern hemisphere), some with an unknown or approximate
// birth time and one with a damaged record. After a change meant to move these files,
// record them again with
//
//   VK_REGENERA_HUELLAS=1 ctest --test-dir build -R HuellasLotes
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "aspectarian/barras.h"
#include "aspectarian/puntuacion.h"
#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "platform/rutas.h"
#include "research/aleatorio.h"
#include "research/investigacion.h"
#include "research/lista_investigacion.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/persona_prueba.h"

namespace fs = std::filesystem;

namespace {

std::string sha256(const std::string& t) {
    return QCryptographicHash::hash(QByteArray(t.data(), static_cast<qsizetype>(t.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool regenera() { return std::getenv("VK_REGENERA_HUELLAS") != nullptr; }

std::map<std::string, std::string> lee_sumas() {
    std::map<std::string, std::string> r;
    std::ifstream in(std::string(VK_DIR_HUELLAS) + "/lotes.txt");
    for (std::string l; std::getline(in, l);) {
        std::istringstream s(l);
        std::string nombre, suma;
        if (s >> nombre >> suma) r[nombre] = suma;
    }
    return r;
}

// A birth place with its coordinates and zone as the natal data window stores them.
struct Nacimiento {
    const char *lugar, *lon_gra, *lon_min, *ew, *lat_gra, *lat_min, *ns, *huso_hor, *huso_min;
};
constexpr Nacimiento kLugares[] = {
    {"Madrid,Spain", "003", "41", "W", "40", "24", "N", "-01", "00"},
    {"Tokyo,Japan", "139", "45", "E", "35", "41", "N", "-09", "00"},
    {"London,United Kingdom", "000", "07", "W", "51", "30", "N", "+00", "00"},
    {"New York,United States", "074", "00", "W", "40", "43", "N", "+05", "00"},
    {"Sydney,Australia", "151", "12", "E", "33", "52", "S", "-10", "00"},
    {"Buenos Aires,Argentina", "058", "27", "W", "34", "36", "S", "+03", "00"},
    {"Kolkata,India", "088", "22", "E", "22", "34", "N", "-05", "30"},
    {"Reykjavik,Iceland", "021", "56", "W", "64", "09", "N", "+00", "00"},
};

std::string dos(int x) { return formato_ceros(x, 2); }

// Person i of the made-up persons file: its place, date and birth-time kind vary with i.
RegistroNatal persona(int i) {
    const Nacimiento& l = kLugares[i % 8];
    RegistroNatal r;
    asigna(r.Nombre, "Nombre" + std::to_string(i + 1));
    asigna(r.Apellido, "Apellido" + std::to_string(i + 1));
    asigna(r.Sexo, i % 2 ? "M" : "F");
    asigna(r.Anio, std::to_string(1930 + 3 * i));
    asigna(r.Mes, dos(1 + (i * 5) % 12));
    asigna(r.Dia, dos(1 + (i * 7) % 28));
    asigna(r.Hora, dos((i * 5) % 24));
    asigna(r.Minutos, dos((i * 13) % 60));
    asigna(r.Segundos, "00");
    asigna(r.TipoHora, i % 6 == 5 ? "00" : i % 6 == 4 ? "01" : "03");
    asigna(r.HusoHor, l.huso_hor);
    asigna(r.HusoMin, l.huso_min);
    asigna(r.LonGra, l.lon_gra);
    asigna(r.LonMin, l.lon_min);
    asigna(r.LonSeg, "00");
    asigna(r.LonEW, l.ew);
    asigna(r.LatGra, l.lat_gra);
    asigna(r.LatMin, l.lat_min);
    asigna(r.LatSeg, "00");
    asigna(r.LatNS, l.ns);
    asigna(r.Lugar, l.lugar);
    // one record with a month out of its range
    if (i == 21) asigna(r.Mes, "13");
    return r;
}

std::string personas(int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += bytes_registro(persona(i));
    return t;
}

const char* kLugaresEvento[] = {"Madrid,Spain",     "Tokyo,Japan",      "London,United Kingdom", "New York,United States",
                                "S\xE3o Paulo,Brazil", "Kolkata,India", "Nowhere,Atlantis",      "Sydney,Australia"};

// A list of persons 1 to `personas`, three events each, over both aspect files.
std::string lista(int modo, int n_personas) {
    std::string t = "[trans]\r\nnat_tra=" + std::to_string(modo) + "\r\n";
    int k = 0;
    for (int p = 1; p <= n_personas; ++p) {
        t += "#,lote.nat,Apellido" + std::to_string(p) + ",\r\n";
        for (int e = 0; e < 3; ++e, ++k)
            t += std::to_string(1990 + k) + "," + std::to_string(1 + k % 12) + "," + std::to_string(1 + (k * 3) % 28) +
                 "," + std::to_string((k * 7) % 24) + "," + std::to_string((k * 11) % 60) + "," +
                 kLugaresEvento[k % 8] + "," + (k % 3 ? "dia.aps" : "mes.aps") + ",event " + std::to_string(k) + "\r\n";
        t += "#F\r\n";
    }
    return t;
}

class HuellasLotes : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        carga_tablas_nombres();
        carpeta->escribe("lote.nat", personas(24));
        carpeta->escribe("tres.nat", personas(3));
        carpeta->escribe("invest/dia.aps", carpeta->lee("Aspect_Files/TR-NA_Exact_birth_time/1_Day-100.aps"));
        carpeta->escribe("invest/mes.aps", carpeta->lee("Aspect_Files/TR-NA_Exact_birth_time/1_Month-100.aps"));
        opciones.sistema_casas = codigo_sistema_prefer();
    }

    // The text with the test's folder named FOLDER, as any folder would give it.
    std::string sin_carpeta(std::string t) const {
        for (size_t en; (en = t.find(carpeta->ruta())) != std::string::npos;) t.replace(en, carpeta->ruta().size(), "FOLDER");
        return t;
    }
    // Holds the files against their recorded sums (or records them).
    void compara(const std::string& caso, const std::map<std::string, std::string>& textos) {
        std::map<std::string, std::string> sumas = lee_sumas();
        for (const auto& [nombre, texto] : textos) {
            const std::string clave = caso + "/" + nombre, suma = sha256(sin_carpeta(texto));
            if (regenera()) {
                sumas[clave] = suma;
                continue;
            }
            const auto en = sumas.find(clave);
            if (en == sumas.end()) {
                ADD_FAILURE() << "no sum recorded for " << clave;
                continue;
            }
            if (en->second == suma) continue;
            const std::string dejado = (fs::temp_directory_path() / ("huella_" + caso + "_" + nombre)).string();
            std::ofstream(dejado, std::ios::binary) << sin_carpeta(texto);
            ADD_FAILURE() << clave << " differs from the record; the file found is in " << dejado;
        }
        if (!regenera()) return;
        std::ofstream out(std::string(VK_DIR_HUELLAS) + "/lotes.txt", std::ios::binary);
        for (const auto& [nombre, suma] : sumas) out << nombre << " " << suma << "\n";
    }
    std::map<std::string, std::string> borradores() const {
        return {{"tmp.tgx", carpeta->lee("tmp.tgx")}, {"horas.txt", carpeta->lee("horas.txt")}};
    }
    OpcionesCarta opciones;
};

TEST_F(HuellasLotes, Investigacion) {
    for (int modo : {1, 2}) {
        const std::string nombre = "lista" + std::to_string(modo);
        carpeta->escribe(nombre + ".dat", lista(modo, modo == 1 ? 8 : 3));
        const ListaInvestigacion l = lee_lista_investigacion(carpeta->archivo(nombre + ".dat"));
        const std::string informe = carpeta->archivo("invest/" + nombre + ".inv");
        const ResultadoInvestigacion r = corre_investigacion(l, informe, opciones, {});
        ASSERT_TRUE(r.escrito);
        EXPECT_GT(r.puntuados, 0);
        EXPECT_GT(r.fallidos, 0);   // the place not in the atlas
        std::map<std::string, std::string> t = borradores();
        t["informe"] = carpeta->lee("invest/" + nombre + ".inv");
        compara(nombre, t);
    }
}

TEST_F(HuellasLotes, CartasAlAzar) {
    carpeta->escribe("invest/anio.aps", carpeta->lee("Aspect_Files/TR-NA_Exact_birth_time/1_Year-100.aps"));
    PedidoAleatorio p;
    p.aspectos = carpeta->archivo("invest/anio.aps");
    p.personas = carpeta->archivo("lote.nat");
    p.cuenta = 40;
    p.periodo_dias = 365.25 * 30 + 1;
    p.lugar_transito = triple_lugar(221.0f, 2424.0f, -1.0f);
    p.opciones = opciones;
    std::mt19937_64 azar(7);
    const ResultadoAleatorio r = prediccion_lote(p, azar, {});
    ASSERT_TRUE(r.escrito);
    EXPECT_EQ(r.fallidos, 1);   // the damaged record
    std::map<std::string, std::string> t = borradores();
    t["tmp.rnd"] = carpeta->lee("tmp.rnd");
    t["aspectos"] = carpeta->lee("invest/anio.aps");
    compara("azar", t);
}

TEST_F(HuellasLotes, LoteDeLasTresCarpetas) {
    // two aspect files a folder
    for (const CarpetaLote& c : kCarpetasLote) {
        const std::vector<std::string> aps = archivos_aps(carpeta->archivo(std::string("Aspect_Files/") + c.carpeta));
        ASSERT_GT(aps.size(), 2u);
        for (size_t k = 2; k < aps.size(); ++k) fs::remove(aps[k]);
    }
    PedidoAleatorio p;
    p.personas = carpeta->archivo("tres.nat");
    p.cuenta = 3;
    p.periodo_dias = 365.25 * 5;
    p.lugar_transito = triple_lugar(-8385.0f, 2141.0f, -9.0f);
    p.opciones = opciones;
    std::mt19937_64 azar(11);
    const ResultadoLote r = lote_aleatorio(p, azar, {});
    ASSERT_EQ(r.escritos.size(), 3u);
    std::map<std::string, std::string> t = borradores();
    t["tmp.rnd"] = carpeta->lee("tmp.rnd");
    for (const CarpetaLote& c : kCarpetasLote) t[c.informe] = carpeta->lee(c.informe);
    compara("lote", t);
}

TEST_F(HuellasLotes, MediaMundial) {
    PedidoMundial p;
    p.aspectos = "Aspect_Files\\Mundane\\1_Day-100-Mundane.aps";
    p.cuenta = 60;
    p.inicio_juliano = 2461041.5;
    p.periodo_dias = 365.25 * 2;
    p.lugar_transito = triple_lugar(221.0f, 2424.0f, -1.0f);
    p.persona = persona(0);
    p.opciones = opciones;
    std::mt19937_64 azar(5);
    const ResultadoMundial r = media_mundial(p, azar, {});
    ASSERT_TRUE(r.escrito);
    EXPECT_GT(r.lineas, 0);
    std::map<std::string, std::string> t = borradores();
    t["tmp.rnd"] = carpeta->lee("tmp.rnd");
    compara("mundial", t);
}

TEST_F(HuellasLotes, Compatibilidad) {
    for (bool porcentaje : {true, false}) {
        std::string valores;
        const CorridaCompatibilidad c = corre_compatibilidad(
            kBarrasSinastria, carpeta->archivo("lote.nat"), 3, opciones, porcentaje, nullptr,
            [&valores](const ResultadoPareja& r) {
                TextosBarras t;
                if (r.valores) t = textos_barras(*r.valores, FormaBarras::compatibilidad);
                valores += std::to_string(r.registro) + "\t" + r.titulo + "\t" + t.positivo + "\t" + t.negativo + "\n";
            });
        ASSERT_TRUE(c.hecha);
        EXPECT_EQ(c.puntuadas, 22);
        for (const std::string& d : c.danados) valores += "skipped " + d + "\n";
        std::map<std::string, std::string> t = borradores();
        t["valores"] = valores;
        t["prefer.ini"] = carpeta->lee("prefer.ini");
        compara(porcentaje ? "compatibilidad_por" : "compatibilidad", t);
    }
}

}  // namespace
