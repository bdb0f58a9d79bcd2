// Settings and atlas writes under faults: a file that exists but cannot be read is never
// replaced by one holding the single entry written, and a failed write tells the user
// which file and why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/ayudas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "platform/perfil.h"
#include "platform/rutas.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"

namespace {

const std::string kAtlas = "[ES]\r\nMadrid=a,3.7,40.4,1,r\r\nSevilla=b,-5.9,37.4,1,r\r\n[FR]\r\nParis=c,2.3,48.9,1,r\r\n";

class EscrituraAjustes : public ConCarpeta {
protected:
    std::vector<std::string> avisos;
    void SetUp() override {
        ConCarpeta::SetUp();
        carpeta->escribe("atlas.ini", kAtlas);
        aviso_escritura() = [this](const std::string& t) { avisos.push_back(t); };
        perfil_olvida();
    }
    void TearDown() override {
        aviso_escritura() = nullptr;
        fallo_archivos() = nullptr;
        ConCarpeta::TearDown();
    }
    static std::string esperado(const std::string& ruta, const char* causa) {
        return texto_idioma_con("Mensajes", "no_escrito", ruta) + " " + texto_idioma("Mensajes", causa);
    }
};

TEST_F(EscrituraAjustes, UnAtlasIlegibleNoSeReemplazaPorUnLugar) {
    const std::string ruta = carpeta->archivo("atlas.ini");
    {
        const FalloDisco ilegible("atlas.ini", PasoArchivo::lee, EIO);
        EXPECT_FALSE(guarda_atlas("[ES]", "Toledo", "d,-4.0,39.9,1,r", ruta));
        EXPECT_EQ(ultima_causa_fallo(), CausaFallo::ilegible);
    }
    EXPECT_EQ(carpeta->lee("atlas.ini"), kAtlas);
    EXPECT_EQ(mensaje_no_escrito(ruta), esperado(ruta, "causa_ilegible"));
    // readable again: the place is added to the others
    ASSERT_TRUE(guarda_atlas("[ES]", "Toledo", "d,-4.0,39.9,1,r", ruta));
    const std::string despues = carpeta->lee("atlas.ini");
    for (const char* lugar : {"Madrid=", "Sevilla=", "Paris=", "Toledo="})
        EXPECT_NE(despues.find(lugar), std::string::npos) << lugar;
    // a missing atlas is made with the place
    ASSERT_TRUE(guarda_atlas("[ES]", "Toledo", "d,-4.0,39.9,1,r", carpeta->archivo("otro.ini")));
    EXPECT_NE(carpeta->lee("otro.ini").find("Toledo="), std::string::npos);
}

TEST_F(EscrituraAjustes, UnAtlasSinPermisoDeLecturaNoSeReemplaza) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of any mode; the read fault above stands for it";
    const std::string ruta = carpeta->archivo("atlas.ini");
    ASSERT_EQ(::chmod(ruta.c_str(), 0200), 0);
    EXPECT_FALSE(guarda_atlas("[ES]", "Toledo", "d,-4.0,39.9,1,r", ruta));
    ASSERT_EQ(::chmod(ruta.c_str(), 0644), 0);
    EXPECT_EQ(carpeta->lee("atlas.ini"), kAtlas);
}

// Each failed settings write reaches the user with the file and its cause; the file stays.
TEST_F(EscrituraAjustes, UnAjusteNoEscritoSeDiceConArchivoYCausa) {
    struct Caso { PasoArchivo paso; int error; const char* causa; };
    const Caso casos[] = {
        {PasoArchivo::lee, EIO, "causa_ilegible"},
        {PasoArchivo::escribe, ENOSPC, "causa_lleno"},
        {PasoArchivo::abre, EROFS, "causa_solo_lectura"},
        {PasoArchivo::renombra, EIO, "causa_otra"},
    };
    const std::string prefer = ruta_prefer();
    const std::string aps = carpeta->archivo("prueba.aps");
    carpeta->escribe("prueba.aps", "[Predic]\r\ngraduar=0\r\n[Aspectos]\r\nAspecto1=x\r\n");
    const std::string antes_prefer = lee_archivo(prefer), antes_aps = carpeta->lee("prueba.aps");
    for (const Caso& c : casos) {
        for (const std::string& ruta : {prefer, aps}) {
            avisos.clear();
            perfil_olvida();   // as after a change on disk: the file is read again
            {
                const FalloDisco fallo(ruta, c.paso, c.error);
                const bool escrito = ruta == prefer ? escribe_prefer("Predic", "porcentaje", "7")
                                                    : escribe_ini("Predic", "graduar", "1", ruta);
                EXPECT_FALSE(escrito) << c.causa << " " << ruta;
            }
            ASSERT_EQ(avisos.size(), 1u) << c.causa << " " << ruta;
            EXPECT_EQ(avisos[0], esperado(ruta, c.causa));
        }
        EXPECT_EQ(lee_archivo(prefer), antes_prefer) << c.causa;
        EXPECT_EQ(carpeta->lee("prueba.aps"), antes_aps) << c.causa;
    }
    avisos.clear();
    EXPECT_TRUE(escribe_prefer("Predic", "porcentaje", "7"));
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(lee_prefer("Predic", "porcentaje"), "7");
}

// A setting or a place whose number is not finite (the number text of an infinity or NaN)
// is not written: the file stays as it was and the user is told which file and why.
TEST_F(EscrituraAjustes, UnNumeroNoFinitoNoSeEscribe) {
    const std::string prefer = ruta_prefer(), atlas = carpeta->archivo("atlas.ini");
    const std::string antes_prefer = lee_archivo(prefer);
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Caso {
        std::string ruta;
        std::function<bool()> escribe;
    };
    const Caso casos[] = {
        {prefer, [&] { return escribe_prefer("Predic", "porcentaje", Str(inf)); }},
        {prefer, [&] { return escribe_prefer("Predic", "porcentaje", Str(static_cast<float>(nan))); }},
        {prefer, [&] { return escribe_prefer("Predic", "porcentaje", formato_fijo(-inf, 2)); }},
        {atlas, [&] { return guarda_atlas("[ES]", "Toledo", "d," + Str_sin_blanco(nan) + ",39.9,1,r", atlas); }},
    };
    for (const Caso& c : casos) {
        avisos.clear();
        EXPECT_FALSE(c.escribe()) << c.ruta;
        EXPECT_EQ(mensaje_no_escrito(c.ruta), esperado(c.ruta, "causa_no_finito"));
        // a setting tells the user at once; the atlas window gives the same message itself
        if (c.ruta == prefer) {
            EXPECT_EQ(avisos, std::vector<std::string>{esperado(c.ruta, "causa_no_finito")});
        }
    }
    EXPECT_EQ(lee_archivo(prefer), antes_prefer);
    EXPECT_EQ(carpeta->lee("atlas.ini"), kAtlas);
    EXPECT_FALSE(texto_idioma("Mensajes", "causa_no_finito").empty());
    // the same values when finite are written as ever
    EXPECT_TRUE(escribe_prefer("Predic", "porcentaje", Str(1e300)));
    EXPECT_EQ(lee_prefer("Predic", "porcentaje"), "1E+300");
}

}  // namespace
