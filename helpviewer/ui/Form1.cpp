#include "helpviewer/ui/Form1.h"

#include <QDesktopServices>
#include <QFile>
#include <QResizeEvent>
#include <QStyle>

#include <unistd.h>

#include "platform/qt/ajuste.h"
#include "platform/qt/controles.h"
#include "platform/rutas.h"

namespace {

// Design places, twips.
constexpr int kIzquierdaWeb = 60;
constexpr int kArribaWeb = 285;
constexpr int kArribaBotones = 15;
constexpr int kAltoBotones = 270;
constexpr int kIzquierdaVentana = 250;
constexpr int kArribaVentana = 5100;

// How long a new viewer waits for an earlier one to let its name go, ms.
constexpr int kEsperaCierre = 3000;

const QByteArray kPeticionCierre = "cierra\n";

bool es_local(const QUrl& u) { return u.isLocalFile() || u.scheme().isEmpty(); }

// The program folder's English folder, where every help page lies.
std::string carpeta_ayuda() { return resuelve_ruta(carpeta_programa() + "/English"); }

// The page field of a command line.
std::string campo_pagina(const std::string& linea) { return linea.substr(0, linea.find(',')); }

}  // namespace

NavegadorAyuda::NavegadorAyuda(QWidget* owner) : QTextBrowser(owner) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant NavegadorAyuda::loadResource(int tipo, const QUrl& nombre) {
    QUrl url = nombre.isRelative() && source().isValid() ? source().resolved(nombre) : nombre;
    if (!es_local(url)) return {};   // nothing is fetched from the web
    QString local = url.isLocalFile() ? url.toLocalFile() : url.path();
    const std::string ruta = resuelve_ruta(local.toStdString());
    // pages and their pictures come from the help folder only
    QFile f(QString::fromStdString(ruta));
    if (dentro_de_carpeta(ruta, carpeta_ayuda()) && f.open(QIODevice::ReadOnly)) return f.readAll();
    if (tipo != QTextDocument::HtmlResource) return {};
    return QString("<html><body><p>The help page <b>%1</b> cannot be found.</p></body></html>")
        .arg(local.toHtmlEscaped());
}

QUrl url_pagina(const std::string& pagina) {
    const std::string inicio = resuelve_ruta(campo_pagina(linea_defecto(carpeta_programa())));
    QUrl u(QString::fromStdString(pagina));
    // Another program may hand any text: only a page of the help folder is shown; a web
    // address or a path that leads elsewhere gives the start page.
    if (u.scheme().size() > 1 && !u.isLocalFile()) return QUrl::fromLocalFile(QString::fromStdString(inicio));
    std::string ruta = u.isLocalFile() ? u.toLocalFile().toStdString() : pagina;
    if (ruta.empty() || ruta[0] != '/') ruta = carpeta_programa() + "/" + ruta;
    ruta = resuelve_ruta(ruta);
    if (!dentro_de_carpeta(ruta, carpeta_ayuda())) ruta = inicio;
    return QUrl::fromLocalFile(QString::fromStdString(ruta));
}

QString nombre_instancia_defecto() {
    return QString("VKHelp-%1").arg(::getuid());
}

Form1::Form1(std::string linea, QString instancia, QWidget* owner)
    : QWidget(owner), linea_(std::move(linea)), instancia_(std::move(instancia)) {
    setObjectName("Form1");
    setWindowIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    resize(pixeles(4680), pixeles(3195));

    Com_atras = control<QPushButton>(this, "Com_atras");
    Com_atras->setText("<<");
    Com_atras->setGeometry(en_pixeles(30, kArribaBotones, 2070, kAltoBotones));
    Com_adelante = control<QPushButton>(this, "Com_adelante");
    Com_adelante->setText(">>");
    Com_adelante->setGeometry(en_pixeles(2460, kArribaBotones, 2160, kAltoBotones));
    Web = control<NavegadorAyuda>(this, "Web");
    Web->setGeometry(en_pixeles(kIzquierdaWeb, kArribaWeb, 4575, 2865));

    connect(Com_atras, &QPushButton::clicked, this, &Form1::Com_atras_Click);
    connect(Com_adelante, &QPushButton::clicked, this, &Form1::Com_adelante_Click);
    connect(Web, &QTextBrowser::anchorClicked, this, &Form1::sigue_enlace);

    abre_externo = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, &Form1::toma_nombre);
}

// The sockets are destroyed with the window's children, after this class: they must not
// call back into it then.
Form1::~Form1() {
    espera_.stop();
    for (QObject* hijo : findChildren<QObject*>()) hijo->disconnect(this);
    if (servidor_) servidor_->close();
}

void Form1::Form_Activate() {
    setWindowTitle(QString());
    cierra_instancia_previa();
    LineaAyuda l = lee_linea_ayuda(linea_, carpeta_programa());
    setWindowTitle(QString::fromStdString(l.titulo));
    pagina = QString::fromStdString(l.pagina);
    presenta_ayuda(l.ancho, l.alto);
}

void Form1::presenta_ayuda(int16_t& ancho, int16_t& alto) {
    resize(pixeles(ancho), pixeles(alto));
    move(pixeles(kIzquierdaVentana), pixeles(kArribaVentana));
    show();
    // The size asked is the outer one: take the frame off once the window has one.
    QSize marco = frameGeometry().size() - geometry().size();
    if (marco.width() > 0 || marco.height() > 0) resize(pixeles(ancho) - marco.width(), pixeles(alto) - marco.height());
    // The size and place asked for are the caller's design: on a smaller screen the window
    // is made to fit it and moved inside it.
    encaja_en_pantalla(*this);
    Web->setVisible(true);
    QUrl url = url_pagina(pagina.toStdString());
    if (es_local(url)) Web->setSource(url);
    else abre_externo(url);
}

// The view fills the window under the buttons; the buttons share its width. The page
// shown stays as it is.
void Form1::Form_Resize() {
    int izquierda = pixeles(kIzquierdaWeb);
    int arriba = pixeles(kArribaWeb);
    Web->setGeometry(izquierda, arriba, qMax(0, width() - izquierda), qMax(0, height() - arriba));
    int mitad = Web->width() / 2;
    Com_atras->setGeometry(izquierda, pixeles(kArribaBotones), mitad, pixeles(kAltoBotones));
    int derecha = izquierda + mitad;
    Com_adelante->setGeometry(derecha, pixeles(kArribaBotones), qMax(0, width() - derecha),
                              pixeles(kAltoBotones));
    Web->setVisible(true);
}

void Form1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Form1::Com_atras_Click() { Web->backward(); }

void Form1::Com_adelante_Click() { Web->forward(); }

void Form1::sigue_enlace(const QUrl& enlace) {
    QUrl url = Web->source().resolved(enlace);
    if (es_local(url)) Web->setSource(url);
    else abre_externo(url);
}

// Asks the viewer that answers to our name, if any, to close. This viewer takes the name
// only after that, so the request never reaches itself.
void Form1::cierra_instancia_previa() {
    auto* s = new QLocalSocket(this);
    peticion_ = s;
    s->connectToServer(instancia_);
    if (!s->waitForConnected(1000)) {
        toma_nombre();
        return;
    }
    connect(s, &QLocalSocket::disconnected, this, &Form1::toma_nombre);
    s->write(kPeticionCierre);
    s->flush();
    espera_.start(kEsperaCierre);
}

void Form1::toma_nombre() {
    if (servidor_) return;
    espera_.stop();
    if (peticion_) {
        peticion_->disconnect(this);
        peticion_->abort();
        peticion_->deleteLater();
    }
    // A name left behind by a viewer that ended without closing is removed first.
    QLocalServer::removeServer(instancia_);
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = servidor_->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] { atiende_peticion(s); });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    servidor_->listen(instancia_);
}

// A later viewer asks this one to close: the name is let go first, then the window closes.
void Form1::atiende_peticion(QLocalSocket* s) {
    if (!s->canReadLine()) return;
    if (s->readLine() != kPeticionCierre) {
        s->abort();
        return;
    }
    servidor_->close();
    s->disconnectFromServer();
    close();
}
