#pragma once
// Fixture of the listing commands' tests: the main window's test folder and state, a
// fixed clock, the set-up window answered by the test, the desktop's opener recorded,
// and the first person of the shipped persons file as the current person.
#include <QDialog>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/escritorio.h"
#include "platform/reloj.h"
#include "render/carta_persona.h"
#include "techniques/ui/EntraPrognosis.h"
#include "techniques/ui/ordenes_tecnicas.h"
#include "tests/mainwin/ventana_prueba.h"

class PruebaTecnicas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        fija_reloj([] {
            std::tm t{};   // 5 March 2024, 21:05 on the desktop's clock
            t.tm_year = 2024 - 1900;
            t.tm_mon = 2;
            t.tm_mday = 5;
            t.tm_hour = 21;
            t.tm_min = 5;
            t.tm_isdst = -1;
            return std::mktime(&t);
        });
        fija_abridor([this](const std::string& ruta) {
            abiertos.push_back(ruta);
            return abre_visor;
        });
        opciones_tecnicas_ui().muestra_modal = [this](QDialog& d) {
            modales.push_back(d.objectName().toStdString());
            if (en_prognosis) en_prognosis(static_cast<EntraPrognosis&>(d));
            return 0;
        };
        ASSERT_TRUE(lee_registro(carpeta->archivo("natal.nat"), 1, nucleo().reg_natal));
        nucleo().lugar_residencia = "Madrid,Spain";
    }
    void TearDown() override {
        fija_reloj(nullptr);
        fija_abridor(nullptr);
        opciones_tecnicas_ui() = OpcionesTecnicasUi{};
        VentanaPrueba::TearDown();
    }
    // The main window showing the current person's chart.
    tv& muestra_persona() {
        tv& t = crea();
        calcula_carta_persona(t.carta, t.opciones, true);
        return t;
    }

    std::function<void(EntraPrognosis&)> en_prognosis;
    std::vector<std::string> abiertos;
    bool abre_visor = true;
};
