// Help pages: starting the help viewer, the help commands, the help-at-start option and
// the About window.
#include <QAction>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "mainwin/frmSplash.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "mainwin/tv.h"
#include "platform/qt/dialogos.h"
#include "platform/rutas.h"

namespace {

// A page the viewer reads whole: it takes its page as the text before the first comma of
// its command line, so a path with a comma (a program folder named so) goes as a file
// address with the comma written %2C, which the viewer turns back into the path.
std::string pagina_para_visor(const std::string& ruta) {
    if (ruta.find(',') == std::string::npos) return ruta;
    QString url = QUrl::fromLocalFile(QString::fromLocal8Bit(ruta)).toString(QUrl::FullyEncoded);
    url.replace(",", "%2C");
    return url.toStdString();
}

bool lanza(const std::string& programa, const std::vector<std::string>& argumentos) {
    if (opciones_tv().lanza) return opciones_tv().lanza(programa, argumentos);
    QStringList lista;
    for (const std::string& a : argumentos) lista << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromLocal8Bit(programa), lista);
}

}  // namespace

void tv::presenta_ayuda(const std::string& pagina, int ancho, int alto) {
    // The viewer is given 2.5 times the height asked for, rounded halves to even; the
    // caller's own values stay as they were.
    const double por = alto * 2.5;
    const double alto_visor = cabe_en_entero(por) ? CInt(por) : kEnteroMax;
    const std::string linea = pagina_para_visor(ruta_programa(pagina)) + "," + Str(static_cast<double>(ancho)) + "," +
                              Str(alto_visor);
    const std::string visor = ruta_programa("VKHelp");
    const QFileInfo f(QString::fromLocal8Bit(visor));
    // Started with an argument list, never through a shell; nothing comes back.
    if (!(f.isFile() && f.isExecutable() && lanza(visor, {linea})))
        mensaje(texto_idioma("Mensajes", "no_visor") + " " + visor, "", caja::exclamacion);
}

void tv::ayuda_si_marcada(const std::string& pagina, int ancho, int alto) {
    if (Mn_Ayuda_SN->isChecked()) presenta_ayuda(pagina, ancho, alto);
}

void tv::Command5_Click() { presenta_ayuda("\\English\\help.htm", 11135, 5500); }
void tv::mn_glosario_Click() { presenta_ayuda("\\English\\Contents.htm", 11135, 3510); }
void tv::Mn_manual_Click() { presenta_ayuda("\\English\\Manual-Vers_2.htm", 11135, 3510); }
void tv::mn_lee_esto_Click() { presenta_ayuda("\\english\\Read_this.html", 21135, 9510); }

void tv::Mn_Ayuda_SN_Click() {
    const bool marcada = Mn_Ayuda_SN->isChecked();
    escribe_prefer("Uso", "ayuda_sn", marcada ? "0" : "1");
    Mn_Ayuda_SN->setChecked(!marcada);
}

void tv::mn_acerca_Click() {
    // Without owner and not modal; it closes itself on a click or a key.
    auto* s = new frmSplash();
    s->show();
}
