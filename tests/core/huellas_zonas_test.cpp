// Every zone history of the shipped HORA.ini and a sample of the shipped atlas's places,
// looked up and held against the sums recorded (tests/core/huellas/zonas.txt): a faster
// look-up must give every offset, zone name and coordinate it gave before.
//
// For every rule: its entries as historia_zona reads them; the offset at every entry's
// minute and the minute before it, on the local clock and in universal time; and the full
// look-up (zona_horaria, with the place's longitude and with reg_natal's) at dates before,
// inside and after its history. For every seventh place of atlas.ini: busca_lugar at two
// dates. After a change meant to move these numbers, record them again with
//
//   VK_REGENERA_HUELLAS=1 ctest --test-dir build -R HuellasZonas
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/calendario.h"
#include "core/estado.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/textos.h"
#include "tests/common/carpeta_prueba.h"

namespace {

std::string sha256(const std::string& t) {
    return QCryptographicHash::hash(QByteArray(t.data(), static_cast<qsizetype>(t.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool regenera() { return std::getenv("VK_REGENERA_HUELLAS") != nullptr; }

std::map<std::string, std::string> lee_sumas(const std::string& archivo) {
    std::map<std::string, std::string> r;
    std::ifstream in(std::string(VK_DIR_HUELLAS) + "/" + archivo);
    for (std::string l; std::getline(in, l);) {
        std::istringstream s(l);
        std::string nombre, suma;
        if (s >> nombre >> suma) r[nombre] = suma;
    }
    return r;
}

void escribe_sumas(const std::string& archivo, const std::map<std::string, std::string>& sumas) {
    std::ofstream out(std::string(VK_DIR_HUELLAS) + "/" + archivo, std::ios::binary);
    for (const auto& [nombre, suma] : sumas) out << nombre << " " << suma << "\n";
}

// The section names of an .ini text, in file order.
std::vector<std::string> secciones(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > 2 && l.front() == '[' && l.back() == ']') r.push_back(l.substr(1, l.size() - 2));
    }
    return r;
}

double jd(int y, int m, int d, int h, int mi) { return dias_desde_1900(y, m, d, h, mi, 0) + 2415020.0; }

constexpr double kMinuto = 1.0 / 1440;

class HuellasZonas : public ConCarpeta {
protected:
    void SetUp() override {
        ConCarpeta::SetUp();
        servicios_atlas() = ServiciosAtlas{};
        servicios_atlas().mensaje = [this](const std::string& t, int) { mensajes += "message " + t + "\n"; };
        RegistroNatal& r = nucleo().reg_natal;
        asigna(r.LonGra, "003");
        asigna(r.LonMin, "42");
        asigna(r.LonEW, "W");
    }
    void TearDown() override {
        servicios_atlas() = ServiciosAtlas{};
        ConCarpeta::TearDown();
    }
    // Holds a text against its recorded sum (or records it).
    void compara(const std::string& nombre, const std::string& texto) {
        const std::string suma = sha256(texto);
        if (regenera()) {
            std::map<std::string, std::string> sumas = lee_sumas("zonas.txt");
            sumas[nombre] = suma;
            escribe_sumas("zonas.txt", sumas);
            return;
        }
        const std::map<std::string, std::string> sumas = lee_sumas("zonas.txt");
        const auto en = sumas.find(nombre);
        ASSERT_NE(en, sumas.end()) << "no sum recorded for " << nombre;
        if (en->second == suma) return;
        // what was found, to compare with the text of the code before the change
        const std::string dejado = (std::filesystem::temp_directory_path() / ("huella_" + nombre + ".txt")).string();
        std::ofstream(dejado, std::ios::binary) << texto;
        ADD_FAILURE() << nombre << " differs from the record; the text found is in " << dejado;
    }
    std::string mensajes;
};

TEST_F(HuellasZonas, EveryRuleOfTheShippedHistory) {
    const std::vector<std::string> reglas = secciones(carpeta->lee("HORA.ini"));
    ASSERT_GT(reglas.size(), 400u);
    const double fijas[] = {jd(1, 1, 1, 0, 0),    jd(1850, 6, 1, 12, 0), jd(1900, 1, 1, 0, 0), jd(1946, 7, 15, 3, 30),
                            jd(1980, 5, 17, 14, 30), jd(2026, 3, 29, 2, 30), jd(2100, 12, 31, 23, 59)};
    std::string t;
    size_t entradas = 0;
    for (const std::string& regla : reglas) {
        // in other letters than the file's, as an atlas line may write it
        const std::string pedida = entradas % 2 ? minusculas(regla) : regla;
        const HistoriaZona h = historia_zona(pedida, 221.5f);
        t += regla + " " + std::to_string(h.cambios.size()) + (h.fallo.empty() ? "" : " " + h.fallo) + "\n";
        for (const CambioHora& c : h.cambios) {
            ++entradas;
            t += " " + Str(c.dia_juliano) + "," + std::to_string(c.segundos);
            for (double d : {c.dia_juliano - kMinuto, c.dia_juliano})
                t += " " + Str(zona_en_local(h, d)) + " " + Str(zona_en_universal(h, d));
            t += "\n";
        }
        for (double d : fijas) {
            std::string r = pedida;
            const float con_lugar = zona_horaria(d, r, -8390.0f);
            std::string r2 = pedida;
            asigna(nucleo().reg_natal.Zona, "");
            const float de_registro = zona_horaria(d, r2);
            t += " " + Str(con_lugar) + " " + r + " " + Str(de_registro) + " " + r2 + " " +
                 quita_nulos(campo(nucleo().reg_natal.Zona)) + "\n";
        }
    }
    EXPECT_GT(entradas, 10000u);
    EXPECT_EQ(mensajes, "");
    compara("reglas", t);
}

TEST_F(HuellasZonas, PlacesOfTheShippedAtlas) {
    std::istringstream in(carpeta->lee("atlas.ini"));
    std::string t, pais;
    int n = 0, buscados = 0;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > 2 && l.front() == '[') {
            pais = l.substr(1, l.find(']') - 1);
            continue;
        }
        const size_t igual = l.find('=');
        if (igual == std::string::npos || l.front() == ';' || n++ % 7) continue;
        const std::string lugar = l.substr(0, igual) + "," + pais;
        for (int anio : {1955, 2024}) {
            std::string zona_nombre = "x";
            float lon = -1, lat = -1, zona = -1;
            const bool hallado = busca_lugar(anio, 7, 1, 12, 0, lugar, zona_nombre, lon, lat, zona);
            t += lugar + " " + std::to_string(hallado) + " " + zona_nombre + " " + Str(lon) + " " + Str(lat) + " " +
                 Str(zona) + "\n";
        }
        ++buscados;
    }
    EXPECT_GT(buscados, 500);
    t += mensajes;
    compara("lugares", t);
}

// Places by their country's name, with and without accents (Windows-1252), and by
// "code/name".
TEST_F(HuellasZonas, PlacesByCountryName) {
    const char* lugares[] = {"Madrid,Spain",          "Tokyo,Japan",           "London,United Kingdom",
                             "Z\xFCrich,Switzerland",    "Zurich,CH/Switzerland", "New York,United States",
                             "Sao Paulo,Brazil",      "S\xE3o Paulo,Brazil",      "Reykjavik,Iceland",
                             "Buenos Aires,Argentina", "Kolkata,India",        "Kathmandu,Nepal"};
    std::string t;
    for (const char* lugar : lugares) {
        std::string zona_nombre = "x";
        float lon = -1, lat = -1, zona = -1;
        const bool hallado = busca_lugar(1980, 5, 17, 14, 30, lugar, zona_nombre, lon, lat, zona);
        t += std::string(lugar) + " " + std::to_string(hallado) + " " + zona_nombre + " " + Str(lon) + " " + Str(lat) +
             " " + Str(zona) + "\n";
    }
    t += mensajes;
    compara("paises", t);
}

}  // namespace
