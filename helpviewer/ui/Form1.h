#pragma once
// The help viewer's window: one HTML page with a back and a forward button.
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

#include "helpviewer/linea_ayuda.h"

// The page view. Local files are found whatever the case of their names and with "\"
// read as "/"; a page that cannot be read shows a short notice instead.
class NavegadorAyuda : public QTextBrowser {
    Q_OBJECT
public:
    explicit NavegadorAyuda(QWidget* owner);
    QVariant loadResource(int tipo, const QUrl& nombre) override;
};

// A page given as a path or address: a URL for the view. A relative path is taken under
// the program folder. Anything but a page inside the program folder's English folder
// (a web address, a path leading elsewhere) gives the start page.
QUrl url_pagina(const std::string& pagina);

// The name under which the running viewer of this user can be reached.
QString nombre_instancia_defecto();

class Form1 : public QWidget {
    Q_OBJECT
public:
    // linea: the command line as one text (UTF-8); instancia: the name by which an earlier
    // viewer is found and by which this one is found later.
    explicit Form1(std::string linea, QString instancia = nombre_instancia_defecto(),
                   QWidget* owner = nullptr);
    ~Form1() override;

    QPushButton* Com_atras;      // "<<"
    QPushButton* Com_adelante;   // ">>"
    NavegadorAyuda* Web;

    // The page the viewer starts on (the first field of the command line).
    QString pagina;

    // Runs once at start-up: asks an earlier viewer to close, reads the command line,
    // sizes, places and shows the window with its page, then answers to later viewers.
    void Form_Activate();
    // Outer size in twips; place fixed at 250,5100 twips.
    void presenta_ayuda(int16_t& ancho, int16_t& alto);

    // Web addresses go to the desktop's browser through this; tests replace it.
    std::function<void(const QUrl&)> abre_externo;

    // True once this viewer answers to later copies.
    bool atiende() const { return servidor_ && servidor_->isListening(); }

public slots:
    void Com_atras_Click();
    void Com_adelante_Click();
    void sigue_enlace(const QUrl& enlace);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Resize();
    void cierra_instancia_previa();
    void toma_nombre();
    void atiende_peticion(QLocalSocket* s);

    std::string linea_;
    QString instancia_;
    QPointer<QLocalServer> servidor_;
    QPointer<QLocalSocket> peticion_;
    QTimer espera_;
};
