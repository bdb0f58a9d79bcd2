// Saving the chart shown as a person, the box helpers the combined charts use, and the
// person and file commands: "<<", the natal aspect file, the accent-free atlas.
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/modo_llamada.h"
#include "core/numeros.h"
#include "core/personas.h"
#include "core/registro.h"
#include "core/textos.h"
#include "core/ui/Entradat.h"
#include "mainwin/cajas_natales.h"
#include "mainwin/datos_carta.h"
#include "mainwin/tv.h"
#include "platform/archivos.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/texto_qt.h"
#include "platform/reloj.h"
#include "render/aspectos_natales.h"
#include "platform/rutas.h"

namespace {

// Surname, a comma and a blank, first name: the name box of a record.
std::string nombre_propuesto(const RegistroNatal& r) {
    return nombre_limpio(campo(r.Apellido)) + ", " + nombre_limpio(campo(r.Nombre));
}

// The boxes of the chart of the moment, as carta_ahora left it in reg_ahora.
void cajas_de_ahora(Entradat& e, const RegistroNatal& a) {
    e.ComboNombre->setEditText(a_qstring(nombre_limpio(campo(a.Nombre))));
    // The moment's time is exact, whatever the person shown before had.
    cajas_fecha(e, a, kHoraExacta);
    const std::string reside = lee_prefer("Predic", "reside");
    const size_t coma = reside.find(',');
    e.Lugar->setText(a_qstring(reside.substr(0, coma)));
    if (coma != std::string::npos) e.ComboPais->setEditText(a_qstring(reside.substr(coma + 1)));
    auto pon = [](QLineEdit* caja, std::string_view valor) { caja->setText(a_qstring(texto_de_campo(valor))); };
    pon(e.LonGra, campo(a.LonGra));
    pon(e.LonMin, campo(a.LonMin));
    pon(e.LonEW, campo(a.LonEW));
    pon(e.LatGra, campo(a.LatGra));
    pon(e.LatMin, campo(a.LatMin));
    pon(e.LatNS, campo(a.LatNS));
    pon(e.HusoHor, campo(a.HusoHor));
    pon(e.HusoMin, campo(a.HusoMin));
    // The chart of the moment was computed with the seconds of arc it keeps (00), not
    // with those the boxes show of the person before.
    pon(e.LonSeg, campo(a.LonSeg));
    pon(e.LatSeg, campo(a.LatSeg));
}

}  // namespace

// ---------------------------------------------------------------- saving the chart as a person

void tv::mn_Guardar_carta_Click() {
    EstadoNucleo& n = nucleo();
    const std::string guardado = n.archivo_natal;
    int ultimo = ultimo_nombre();
    // Who the current person is, to find them again wherever the new record lands.
    RegistroNatal actual;
    const bool hay_actual = lee_registro(ruta_archivo_natal(guardado), ultimo, actual);

    Entradat& e = entradat();
    std::string propuesto;
    if (es_ahora) {
        propuesto = nombre_propuesto(n.reg_ahora);
        cajas_de_ahora(e, n.reg_ahora);
    } else {
        // The window's load has read the last person into reg_natal.
        const RegistroNatal r = n.reg_natal;
        propuesto = nombre_propuesto(r);
        e.ComboNombre->setEditText(a_qstring(propuesto));
        cajas_de_registro(e, r);
    }

    n.modo_llamada = std::string(modo::savechart);   // the name list keeps the boxes
    e.fileNatal();
    e.ComboNombre->setEditText(a_qstring(propuesto));
    muestra_entradat();
    ejecuta("rellena_natal");

    // The persons file and the person of before, whichever file received the chart and
    // wherever sorting moved that person.
    if (hay_actual) {
        const int donde = busca_persona(ruta_archivo_natal(guardado), actual);
        if (donde != 0) ultimo = donde;
    }
    n.archivo_natal = guardado;
    escribe_prefer("Aspectos", "file_nat", guardado);
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(ultimo)));
    n.modo_llamada = " ";
}

void tv::latiencaja(double latitud) {
    Entradat& e = entradat();
    const AnguloCaja a = angulo_en_caja(latitud, 'N', 'S');
    e.LatGra->setText(a_qstring(a.grados));
    e.LatNS->setText(a_qstring(a.letra));
    e.LatMin->setText(a_qstring(a.minutos));
}

void tv::longiencaja(double longitud) {
    Entradat& e = entradat();
    const AnguloCaja a = angulo_en_caja(longitud, 'W', 'E');
    e.LonGra->setText(a_qstring(a.grados));
    e.LonEW->setText(a_qstring(a.letra));
    e.LonMin->setText(a_qstring(a.minutos));
}

void tv::todoencaja(double zona) {
    Entradat& e = entradat();
    const MomentoLocal m = ahora_local();
    e.Anio->setText(a_qstring(std::to_string(m.anio)));
    e.Mes->setText(a_qstring(std::to_string(m.mes)));
    e.Dia->setText(a_qstring(std::to_string(m.dia)));
    int h = m.hora;
    e.ComboAMPM->setCurrentIndex(h < 12 ? 0 : 1);
    if (h > 12) h -= 12;
    e.Hora->setText(a_qstring(Str(static_cast<double>(h))));
    e.Minutos->setText(a_qstring(Str(static_cast<double>(m.minuto))));
    e.Segundos->setText(a_qstring(Str(Val(campo(nucleo().reg_natal.Segundos)))));
    const double a = std::fabs(zona);
    const std::string horas = Str(Int(a));
    e.HusoHor->setText(a_qstring(zona < 0 ? "-" + recorta(horas) : horas));
    e.HusoMin->setText(a_qstring(Str(Int((a - Int(a)) * 60))));
}

// ---------------------------------------------------------------- person and file commands

void tv::mn_penultimo_Click() {
    const int u = registro_prefer("ultimo");
    const int p = registro_prefer("penultimo");
    const std::string f = lee_prefer("Aspectos", "file_nat");
    const std::string pf = lee_prefer("Aspectos", "pre_file_nat");
    escribe_prefer("Aspectos", "pre_file_nat", f);
    escribe_prefer("Aspectos", "file_nat", pf);
    escribe_prefer("Nombres", "penultimo", Str(static_cast<double>(u)));
    escribe_prefer("Nombres", "ultimo", Str(static_cast<double>(p)));
    // The window's load opens file_nat and shows record ultimo; leaving makes it current.
    entradat();
    if (Entradat* e = entradat_cargada()) e->MeVoy();
}

void tv::Mn_Archivo_Aspectos_Click() {
    DialogoComun& d = CommonDialog;
    const TituloDialogo titulo(d, texto_idioma("Pantalla", "titulo_nas"));
    d.Flags = 4;
    const std::string carpeta = ruta_programa("Aspects_Files");
    d.InitDir = existe_carpeta(carpeta) ? carpeta : "";
    d.Filter = "*.nas";
    d.FileName = "*.nas";
    try {
        d.ShowOpen();
    } catch (const std::exception&) {
        return;
    }
    const std::string elegido = d.FileName;
    if (elegido.empty() || elegido == "*.nas") return;
    if (!lee_bytes(elegido)) return;
    // a damaged file is refused, naming its line; the one in use stays
    if (const std::string error = lee_orbes_natales(elegido).error; !error.empty()) {
        mensaje(error, "", caja::exclamacion);
        return;
    }
    nucleo().archivo_asp_natal = elegido;
    escribe_prefer("Aspectos", "fileasp", elegido);
    dibuja_carta(true);
    pon_caption_tv();
}

void tv::Mn_conv_atlas_Click() {
    const std::string origen = ruta_programa("atlas.ini");
    const std::optional<std::string> atlas = lee_bytes(origen);
    if (!atlas || !existe_normal(origen)) {
        mensaje(texto_idioma("Mensajes", "No_Hay_Archivo") + " " + ruta_en_texto(origen), "", caja::critico);
        return;
    }
    std::string copia;
    copia.reserve(atlas->size());
    size_t inicio = 0;
    while (inicio < atlas->size()) {
        size_t fin = atlas->find('\n', inicio);
        if (fin == std::string::npos) fin = atlas->size();
        std::string linea = atlas->substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        copia += quita_acentos(linea) + "\r\n";
        inicio = fin + 1;
    }
    const std::string destino = ruta_programa("atlas_jap.ini");
    if (!escribe_bytes_seguro(destino, copia))
        mensaje(mensaje_no_escrito(destino), "", caja::critico);
}
