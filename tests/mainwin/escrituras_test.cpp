// A settings change the main window cannot store is told over the window, once per command.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <sys/stat.h>

#include <cerrno>
#include <thread>

#include "core/ayudas.h"
#include "core/textos.h"
#include "tests/common/fallo_disco.h"
#include "tests/mainwin/ventana_prueba.h"

namespace {

class EscrituraVentana : public VentanaPrueba {
protected:
    void TearDown() override {
        ::chmod(ruta_prefer().c_str(), 0644);
        VentanaPrueba::TearDown();
    }
    static std::string esperado(const char* causa) {
        return texto_idioma_con("Mensajes", "no_escrito", ruta_prefer()) + " " + texto_idioma("Mensajes", causa);
    }
};

TEST_F(EscrituraVentana, UnAjusteNoGuardadoSeDiceUnaVezPorOrden) {
    tv& t = crea();
    QCoreApplication::processEvents();
    mensajes.clear();
    ASSERT_EQ(::chmod(ruta_prefer().c_str(), 0444), 0);   // marked read-only
    const std::string antes = lee_archivo(ruta_prefer());
    // one system (one key), then the sun-centred kind (seven keys): one message each
    for (QAction* item : {t.item_sistema(3), t.mn_helio}) {
        mensajes.clear();
        item->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(mensajes.size(), 1u) << item->objectName().toStdString();
        EXPECT_EQ(mensajes[0].texto, esperado("causa_solo_lectura"));
    }
    EXPECT_EQ(lee_archivo(ruta_prefer()), antes);
    // a full disk says so
    ::chmod(ruta_prefer().c_str(), 0644);
    mensajes.clear();
    {
        const FalloDisco lleno("prefer.ini", PasoArchivo::escribe, ENOSPC);
        t.item_sistema(8)->trigger();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, esperado("causa_lleno"));
    // and a write that works says nothing
    mensajes.clear();
    t.item_sistema(9)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(EscrituraVentana, UnAjusteNoGuardadoEnOtroHiloSeDiceEnLaVentana) {
    crea();
    QCoreApplication::processEvents();
    mensajes.clear();
    ASSERT_EQ(::chmod(ruta_prefer().c_str(), 0444), 0);
    std::thread hilo([] { escribe_prefer("Predic", "nrandom", "12"); });
    hilo.join();
    QCoreApplication::processEvents();   // the queued message, then its timer
    QCoreApplication::processEvents();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, esperado("causa_solo_lectura"));
}

}  // namespace
