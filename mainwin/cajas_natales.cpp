#include "mainwin/cajas_natales.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/numeros.h"
#include "core/ui/Entradat.h"
#include "mainwin/datos_carta.h"
#include "platform/qt/texto_qt.h"

namespace {

template <std::size_t N>
void pon(QLineEdit* caja, const char (&f)[N]) {
    caja->setText(a_qstring(texto_de_campo(campo(f))));
}

int exactitud_de(const RegistroNatal& r) {
    const std::string tipo = campo(r.TipoHora);
    if (tipo == "00") return 0;
    if (tipo == "01") return 1;
    if (tipo == "02") return 2;
    return kHoraExacta;
}

}  // namespace

void cajas_fecha(Entradat& e, const RegistroNatal& r, int exactitud) {
    pon(e.Anio, r.Anio);
    pon(e.Mes, r.Mes);
    pon(e.Dia, r.Dia);
    const std::string hora = texto_de_campo(campo(r.Hora));
    if (exactitud < 0) exactitud = exactitud_de(r);
    // Hour 24 is the record's mark of an unknown birth time: handed over as 12 PM it
    // would be stored as noon, a known time.
    if (Val(hora) == 24) exactitud = kHoraDesconocida;
    e.ComboHora->setCurrentIndex(exactitud);
    e.ComboHora_Click();
    if (exactitud == kHoraDesconocida) return;   // the window fills the time boxes itself
    const HoraCaja h = hora_en_caja(hora);
    e.Hora->setText(a_qstring(h.hora));
    e.ComboAMPM->setCurrentIndex(h.ampm == "PM" ? 1 : 0);
    pon(e.Minutos, r.Minutos);
    pon(e.Segundos, r.Segundos);
}

void cajas_latitud(Entradat& e, const RegistroNatal& r) {
    pon(e.LatGra, r.LatGra);
    pon(e.LatNS, r.LatNS);
    pon(e.LatMin, r.LatMin);
    pon(e.LatSeg, r.LatSeg);
}

void cajas_de_registro(Entradat& e, const RegistroNatal& r) {
    (campo(r.Sexo) == "M" ? e.OpMasculino : e.OpFemenino)->setChecked(true);
    cajas_fecha(e, r);
    pon(e.AmPm, r.TipoHora);
    pon(e.Zona, r.Zona);
    pon(e.HusoHor, r.HusoHor);
    pon(e.HusoMin, r.HusoMin);
    pon(e.LonGra, r.LonGra);
    pon(e.LonEW, r.LonEW);
    pon(e.LonMin, r.LonMin);
    pon(e.LonSeg, r.LonSeg);
    cajas_latitud(e, r);
    // Place and country; a place without a comma goes whole into the place box.
    const std::string lugar = texto_de_campo(campo(r.Lugar));
    const size_t coma = lugar.find(',');
    e.Lugar->setText(a_qstring(lugar.substr(0, coma)));
    if (coma != std::string::npos) e.ComboPais->setEditText(a_qstring(lugar.substr(coma + 1)));
}
