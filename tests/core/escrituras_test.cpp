// Settings and atlas writes under faults: a file that exists but cannot be read is never
// replaced by one holding the single entry written, and a failed write tells the user
// which file and why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/ayudas.h"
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

}  // namespace
