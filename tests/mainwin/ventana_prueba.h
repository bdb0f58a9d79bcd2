#pragma once
// A temporary program folder with fresh program state for main-window tests: message
// boxes, modal windows, started programs and the end of the program are recorded, never
// shown or done. Commands a test registers in the command table are removed afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/estado.h"
#include "core/estado.h"
#include "core/ui/Entradat.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "render/estado.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"

struct Mensaje {
    std::string texto, titulo;
    int botones;
};

struct Lanzado {
    std::string programa;
    std::vector<std::string> argumentos;
};

class VentanaPrueba : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCarpeta::SetUp();
        dibujo() = EstadoDibujo{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string& titulo, int b) {
            mensajes.push_back({t, titulo, b});
            return respuesta;
        };
        opciones_tv().termina = [this] { ++terminado; };
        opciones_tv().lanza = [this](const std::string& p, const std::vector<std::string>& a) {
            lanzados.push_back({p, a});
            return true;
        };
        opciones_tv().muestra_modal = [this](QDialog& d) {
            modales.push_back(d.objectName().toStdString());
            return 0;
        };
        opciones_entradat().muestra_modal = [this](QDialog& d) {
            modales.push_back(d.objectName().toStdString());
            if (en_natal) en_natal(static_cast<Entradat&>(d));
            return 0;
        };
        antes_ = tv::ordenes();
    }

    void TearDown() override {
        ventana.reset();
        delete ventana_tv_si_existe();   // one a command created without the test's knowing
        if (Entradat* e = entradat_cargada()) e->descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tv::ordenes() = antes_;
        ganchos_dialogos() = GanchosDialogos{};
        opciones_tv() = OpcionesTv{};
        opciones_entradat() = OpcionesEntradat{};
        ConCarpeta::TearDown();
    }

    // Creates and loads the main window (hidden).
    tv& crea() {
        ventana = std::make_unique<tv>();
        return *ventana;
    }

    // Registers a command that records its name when it runs.
    void registra(const std::string& nombre) {
        tv::ordenes()[nombre] = [this, nombre](tv&) { ejecutadas.push_back(nombre); };
    }

    std::unique_ptr<tv> ventana;
    std::vector<Mensaje> mensajes;
    int respuesta = caja::r_ok;
    std::vector<Lanzado> lanzados;
    std::vector<std::string> modales;
    std::vector<std::string> ejecutadas;
    std::function<void(Entradat&)> en_natal;
    int terminado = 0;

private:
    std::map<std::string, tv::Orden> antes_;
};
