// The graph window's commands on its set: list files, mixing and undo, comments, the
// printed page, the legend, and the colour and mix window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ayudas.h"
#include "core/estado.h"
#include "core/nombres.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "graph/curva.h"
#include "graph/leyenda.h"
#include "graph/ui/Comun.h"
#include "graph/ui/Graf.h"
#include "graph/ui/MezclaGraf.h"
#include "graph/ui/ordenes_graf.h"
#include "platform/lienzo_registro.h"
#include "platform/qt/dialogo_comun.h"
#include "platform/qt/dialogos.h"
#include "platform/qt/escritorio.h"
#include "platform/qt/servicios.h"
#include "platform/qt/ventana_lienzo.h"
#include "tests/common/aplicacion_qt.h"
#include "tests/common/carpeta_prueba.h"
#include "tests/common/fallo_disco.h"
#include "tests/common/margenes_pdf.h"
#include "tests/common/numeros_leidos.h"
#include "tests/graph/grafico_prueba.h"

namespace {

class Periferia : public ConCarpeta {
protected:
    void SetUp() override {
        aplicacion_qt();
        ConCarpeta::SetUp();
        graficos() = EstadoGraficos{};
        Graf::ordenes().clear();
        registra_ordenes_graf();
        habilita_cargar_multiple_tv() = nullptr;
        carga_tablas_nombres();
        escribe_prefer("Predic", "porcentaje", "0");
        carpeta->escribe("Aspect_Files/x.aps",
                         "[Predic]\r\ngraduar=5000\r\nmediap=2000\r\nmedian=1000\r\ncolorp1=255\r\ncolorn1=16711680\r\n");
        const Color pos[4] = {0, 255, 32768, 8388736}, neg[4] = {0, 16711680, 33023, 8421376};
        for (int i = 1; i <= 3; ++i) {
            escribe_prefer("Ondas", "colorp" + std::to_string(i), std::to_string(pos[i]));
            escribe_prefer("Ondas", "colorn" + std::to_string(i), std::to_string(neg[i]));
        }
        dialogo_comun() = DialogoComun{};
        dialogo_comun().respuesta = [this](const DialogoComun& d) {
            pedidos_dialogo.push_back((d.forma == DialogoComun::Forma::guardar ? "save: " : "open: ") + d.DialogTitle);
            if (respuestas_dialogo.empty()) return std::string();
            const std::string r = respuestas_dialogo.front();
            respuestas_dialogo.erase(respuestas_dialogo.begin());
            return r;
        };
        ganchos_dialogos() = GanchosDialogos{};
        ganchos_dialogos().mensaje = [this](const std::string& t, const std::string&, int b) {
            mensajes.push_back(t);
            botones.push_back(b);
            return caja::r_ok;
        };
        ganchos_dialogos().entrada_cancelable = [this](const std::string&, const std::string&,
                                                       const std::string&) -> std::optional<std::string> {
            if (entradas.empty()) return std::nullopt;
            const std::optional<std::string> r = entradas.front();
            entradas.erase(entradas.begin());
            return r;
        };
        fija_abridor([this](const std::string& d) {
            abiertos.push_back(d);
            return true;
        });
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* g = qobject_cast<Graf*>(w)) g->close();
            if (auto* c = qobject_cast<Comun*>(w)) c->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        Graf::ordenes().clear();
        servicios_graf() = ServiciosGraf{};
        servicios_comun() = ServiciosComun{};
        dialogo_comun() = DialogoComun{};
        ganchos_dialogos() = GanchosDialogos{};
        fija_abridor({});
        ConCarpeta::TearDown();
    }
    // A graph of n hourly steps whose totals rise and fall, scaled by its number.
    std::string grafico(const std::string& nombre, int n, int k = 1) {
        carpeta->escribe(nombre, cabecera_prueba(1.0 / 24, n / 24.0, "5000") + "\r\n" +
                                     pasos_prueba(2026, 3, 1, 10, 1.0 / 24, n, [k](int i) {
                                         return std::pair<float, float>{400.0f * k * (i % 10 + 1), 300.0f * (i % 7)};
                                     }));
        return carpeta->archivo(nombre);
    }
    Graf* abre(const std::string& ruta) {
        Graf* g = abre_graf(ruta);
        g->resize(900, 600);
        QApplication::processEvents();
        return g;
    }
    std::vector<std::string> respuestas_dialogo;
    std::vector<std::string> pedidos_dialogo;   // the file dialog's form and title, each time
    std::vector<std::optional<std::string>> entradas;
    std::vector<std::string> mensajes;
    std::vector<int> botones;
    std::vector<std::string> abiertos;
};

int pixeles(const QImage& im, Color c) {
    const QColor q(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, y) == q) ++n;
    return n;
}

TEST_F(Periferia, UnaListaDeTresGuardadaCargadaYDibujadaConSusColores) {
    const std::string a = grafico("a.tgr", 48, 1), b = grafico("b.tgr", 48, 2), c = grafico("c.tgr", 48, 3);
    Graf* g = abre(a);
    respuestas_dialogo = {b, c};
    g->Mn_Mezclar_grafico->trigger();
    g->Mn_Mezclar_grafico->trigger();
    EXPECT_FALSE(g->Mn_Mezclar_grafico->isEnabled());   // three graphs: mixing stops there
    respuestas_dialogo = {carpeta->archivo("tres")};
    g->Mn_Guardar_multiple->trigger();
    EXPECT_EQ(carpeta->lee("tres.TGM"), "1]\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n\r\n");
    g->close();

    // after a restart of the window: the list loads into the shared window
    nucleo().ruta_grafico.clear();
    respuestas_dialogo = {carpeta->archivo("tres.TGM")};
    abre_lista_graficos();
    Graf* otra = graf_compartido_si_existe();
    ASSERT_NE(otra, nullptr);
    otra->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(otra->datos.lista_rutas, (std::vector<std::string>{"", a, b, c, ""}));
    EXPECT_EQ(nucleo().ruta_grafico, "[1]," + carpeta->archivo("tres.TGM"));
    EXPECT_FALSE(otra->Mn_Cargar_multiple->isEnabled());
    // each chooser said what it asked for; the list was saved through the save form
    EXPECT_EQ(pedidos_dialogo, (std::vector<std::string>{"open: Add a graph to compare", "open: Add a graph to compare",
                                                         "save: Save this set of graphs as", "open: Open a set of graphs"}));
    otra->dibuja_graficos(false, *otra->lienzo_graf);
    const QImage im = otra->lienzo_graf->imagen();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GT(pixeles(im, otra->datos.colores_pos[static_cast<size_t>(i)]), 20) << i;
        EXPECT_EQ(otra->datos.colores_pos[static_cast<size_t>(i)], color_numero(lee_prefer("Ondas", "colorp" + std::to_string(i))));
    }
    EXPECT_TRUE(mensajes.empty());
}

// A list or comment the disk refuses is named with its file and why; the old one stays.
TEST_F(Periferia, ListaYComentarioNoEscritosNombranArchivoYCausa) {
    const std::string a = grafico("ana.tgr", 24), b = grafico("b.tgr", 24);
    Graf* g = abre(a);
    respuestas_dialogo = {b};
    g->Mn_Mezclar_grafico->trigger();
    carpeta->escribe("set.TGM", "old");
    carpeta->escribe("ana.tcm", "old\r\n");
    const std::string lleno = " could not be written; it stays as it was. " + texto_idioma("Mensajes", "causa_lleno");
    {
        const FalloDisco disco("set.TGM", PasoArchivo::escribe, ENOSPC);
        respuestas_dialogo = {carpeta->archivo("set")};
        g->Mn_Guardar_multiple->trigger();
    }
    {
        const FalloDisco disco("ana.tcm", PasoArchivo::escribe, ENOSPC);
        entradas = {std::string("a quiet week")};
        g->Mn_Pon_comentario->trigger();
    }
    EXPECT_EQ(mensajes, (std::vector<std::string>{carpeta->archivo("set.TGM") + lleno, carpeta->archivo("ana.tcm") + lleno}));
    EXPECT_EQ(botones, (std::vector<int>{caja::ok | caja::critico, caja::ok | caja::critico}));
    EXPECT_EQ(carpeta->lee("set.TGM"), "old");
    EXPECT_EQ(carpeta->lee("ana.tcm"), "old\r\n");
}

TEST_F(Periferia, UnaListaConUnGraficoQueFaltaCargaLosDemasYLoNombra) {
    const std::string a = grafico("a.tgr", 24);
    carpeta->escribe("l.tgm", "[1]\r\n" + a + "\r\n" + carpeta->archivo("gone.tgr") + "\r\n\r\n");
    nucleo().ruta_grafico.clear();
    respuestas_dialogo = {carpeta->archivo("l.tgm")};
    abre_lista_graficos();
    Graf* g = graf_compartido_si_existe();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->datos.lista_rutas, (std::vector<std::string>{"", a, ""}));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("gone.tgr"), std::string::npos);
}

TEST_F(Periferia, UnaListaDanadaNoDibujaNiCambiaNada) {
    grafico("a.tgr", 24);
    carpeta->escribe("l.tgm", std::string("\x89PNG\r\n\x1a\n\0\0", 11));
    nucleo().ruta_grafico.clear();
    respuestas_dialogo = {carpeta->archivo("l.tgm")};
    abre_lista_graficos();
    EXPECT_EQ(graf_compartido_si_existe(), nullptr);   // nothing to show: the window went
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("l.tgm"), std::string::npos);
    EXPECT_EQ(carpeta->lee("l.tgm"), std::string("\x89PNG\r\n\x1a\n\0\0", 11));
}

TEST_F(Periferia, MezclarYDeshacerDevuelveElPrimerGrafico) {
    const std::string a = grafico("a.tgr", 60, 1), b = grafico("b.tgr", 30, 2);
    Graf* g = abre(a);
    const auto registros = g->datos.registros_fecha;
    const auto pos = g->datos.totales_pos, neg = g->datos.totales_neg;
    respuestas_dialogo = {b};
    g->Mn_Mezclar_grafico->trigger();
    EXPECT_EQ(g->datos.lista_rutas.size(), 3u);
    EXPECT_NE(g->datos.totales_pos, pos);
    g->Mn_deshacer->trigger();
    EXPECT_EQ(g->datos.lista_rutas.size(), 2u);
    EXPECT_EQ(g->datos.registros_fecha, registros);
    EXPECT_EQ(g->datos.totales_pos, pos);
    EXPECT_EQ(g->datos.totales_neg, neg);
    EXPECT_TRUE(g->Mn_Mezclar_grafico->isEnabled());
    g->Mn_deshacer->trigger();   // a set of one graph stays
    EXPECT_EQ(g->datos.lista_rutas.size(), 2u);
}

// The dropped graph's curves leave the window at once, also when another window (the
// file dialog, the legend) was the active one last.
TEST_F(Periferia, DeshacerBorraEnSeguidaLasCurvasQuitadas) {
    const std::string a = grafico("a.tgr", 48, 1), b = grafico("b.tgr", 48, 2);
    Graf* g = abre(a);
    respuestas_dialogo = {b};
    g->Mn_Mezclar_grafico->trigger();
    const Color naranja = g->datos.colores_neg[2];
    ASSERT_GT(pixeles(g->lienzo_graf->imagen(), naranja), 50);   // graph 2's negative curve
    g->Form_Deactivate();
    g->Mn_deshacer->trigger();
    const QImage im = g->lienzo_graf->imagen();
    EXPECT_EQ(pixeles(im, naranja), 0);
    EXPECT_GT(pixeles(im, 255), 50);   // graph 1 alone, in its aspect file's red
}

TEST_F(Periferia, ComentarioEscritoCanceladoYQuitado) {
    const std::string a = grafico("ana.tgr", 24);
    Graf* g = abre(a);
    ASSERT_EQ(graficos().grafico_actual.substr(0, a.size()), a);
    entradas = {std::string("a quiet week")};
    g->Mn_Pon_comentario->trigger();
    EXPECT_EQ(carpeta->lee("ana.tcm"), "a quiet week\r\n");
    entradas = {std::nullopt};   // cancelled: the comment stays
    g->Mn_Pon_comentario->trigger();
    EXPECT_EQ(carpeta->lee("ana.tcm"), "a quiet week\r\n");
    g->Mn_Ver_comentario->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "a quiet week");
    entradas = {std::string("")};   // empty: removed
    g->Mn_Pon_comentario->trigger();
    EXPECT_FALSE(std::filesystem::exists(carpeta->archivo("ana.tcm")));
    g->Mn_Ver_comentario->trigger();
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[1], texto_idioma("Mensajes", "Nofile"));
    EXPECT_EQ(botones[1], caja::ok | caja::exclamacion);
}

TEST_F(Periferia, LaPaginaImpresaQuedaDentroDeSuMarco) {
    const std::string a = grafico("anio.tgr", 365 * 24 / 24);   // a year of daily steps
    Graf* g = abre(a);
    g->Mn_zoom->trigger();   // the window in its zoom view
    const bool zoom = g->datos.zoom_activo;
    const std::string titulo = g->titulo();
    // A4 landscape less a small unprintable border, twips
    LienzoRegistro p(16300, 11400, 16838, 11906, true);
    dibuja_pagina_grafico(*g, p);
    EXPECT_EQ(p.Orientation(), 2);
    const double minimo = 100, max_x = 16300 - 100, max_y = 11400 - 100;
    for (const Circulo& c : circulos(p)) {
        EXPECT_GE(c.x - c.r, minimo);
        EXPECT_LE(c.x + c.r, max_x);
        EXPECT_GE(c.y - c.r, minimo);
        EXPECT_LE(c.y + c.r, max_y);
    }
    EXPECT_GT(circulos(p).size(), 300u);   // every record of the year, both curves
    for (const Trazo& t : trazos(p)) {
        EXPECT_GE(std::min(t.x1, t.x2), minimo);
        EXPECT_LE(std::max(t.x1, t.x2), max_x);
    }
    EXPECT_EQ(g->datos.zoom_activo, zoom);   // the window stays as it was
    EXPECT_EQ(g->titulo(), titulo);

    // on this machine no printer is set up: one landscape PDF page, opened on the desktop
    servicios_graf().hay_impresora = [] { return false; };
    g->mn_Imprimir->trigger();
    const std::string pdf = ruta_pdf_grafico(*g);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(abiertos, std::vector<std::string>{pdf});
    const std::string bytes = carpeta->lee(std::filesystem::path(pdf).filename().string());
    size_t paginas = 0;
    for (size_t i = bytes.find("/Type /Page"); i != std::string::npos; i = bytes.find("/Type /Page", i + 1))
        if (bytes.compare(i, 12, "/Type /Pages") != 0) ++paginas;
    EXPECT_EQ(paginas, 1u);
    const size_t caja = bytes.find("/MediaBox [");
    ASSERT_NE(caja, std::string::npos);
    const auto v = numeros_entre(std::string_view(bytes).substr(caja), {"/MediaBox [", " ", " ", " "});
    ASSERT_TRUE(v);
    EXPECT_GT((*v)[2] - (*v)[0], (*v)[3] - (*v)[1]);   // wider than high
    expect_margenes_de_10_mm(pdf);
    std::filesystem::create_directories(VK_RENDERS_DIR);
    std::filesystem::copy_file(pdf, std::string(VK_RENDERS_DIR) + "/grafico_impreso.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}

// A set of two graphs of different periods and aspect files, in the window and on paper
// (the pictures are kept under renders/ for a look).
TEST_F(Periferia, UnConjuntoDeDosEnLaVentanaYEnPapel) {
    const auto [a, b] = conjunto_de_dos_prueba(*carpeta);
    Graf* g = abre(a);
    respuestas_dialogo = {b};
    g->Mn_Mezclar_grafico->trigger();
    ASSERT_EQ(g->datos.lista_rutas.size(), 3u);
    servicios_graf().hay_impresora = [] { return false; };
    g->mn_Imprimir->trigger();
    const std::string pdf = ruta_pdf_grafico(*g);
    ASSERT_EQ(abiertos, std::vector<std::string>{pdf});
    expect_margenes_de_10_mm(pdf);
    std::filesystem::create_directories(VK_RENDERS_DIR);
    std::filesystem::copy_file(pdf, std::string(VK_RENDERS_DIR) + "/conjunto_impreso.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    g->lienzo_graf->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/conjunto_ventana.png"));
}

// A graph file gone since its window opened: the printed page comes out without it, and
// the user is told which file is missing rather than handed a page short of its graph.
TEST_F(Periferia, ImprimirUnGraficoQueYaNoEstaLoDice) {
    const std::string a = grafico("ido.tgr", 48);
    Graf* g = abre(a);
    mensajes.clear();
    std::filesystem::remove(a);
    servicios_graf().hay_impresora = [] { return false; };
    g->mn_Imprimir->trigger();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], texto_idioma("Mensajes", "No_Hay_Archivo") + "\n" + ruta_en_texto(a));
    EXPECT_EQ(botones[0], caja::ok | caja::critico);
}

TEST_F(Periferia, LaLeyendaNombraCadaGraficoConSusColores) {
    const std::string a = grafico("a.tgr", 24, 1), b = grafico("b.tgr", 24, 2);
    std::vector<std::string> lista = {"[1]", a, b};
    LienzoRegistro l(5000, 3000);
    const PaginaLeyenda t = compone_leyenda(lista, l);
    EXPECT_EQ(t.alto, 2 * 1300 + 700);
    EXPECT_EQ(t.ancho, 3500);
    dibuja_leyenda(t, l);
    const std::string texto = l.texto();
    EXPECT_NE(texto.find("Aspect_Files/x.aps"), std::string::npos);   // shown with "/"
    EXPECT_NE(texto.find(texto_idioma("Pantalla", "Velka_para") + ":Ana Ruiz"), std::string::npos);
    EXPECT_NE(texto.find(" 1 " + texto_idioma("Datos Natales", "Horas")), std::string::npos) << texto;
    // each graph's mean levels in its own colours
    for (int i = 1; i <= 2; ++i) {
        const std::string cp = std::to_string(color_numero(lee_prefer("Ondas", "colorp" + std::to_string(i))));
        const size_t color = texto.find("ForeColor = " + cp);
        ASSERT_NE(color, std::string::npos) << i;
    }
    EXPECT_NE(texto.find("+2000"), std::string::npos);
    EXPECT_NE(texto.find("  -1000"), std::string::npos);
    // a step of half a day shows 12 hours; of two days, the field as stored
    EXPECT_EQ(texto_paso_leyenda(".5"), " 12 " + texto_idioma("Datos Natales", "Horas"));
    EXPECT_EQ(texto_paso_leyenda("2"), "2 " + texto_idioma("Datos Natales", "salto2"));
    EXPECT_EQ(texto_paso_leyenda("0.079167"), " 2 " + texto_idioma("Datos Natales", "Horas"));

    // the window's command shows it in the shared result window
    Graf* g = abre(a);
    g->Mn_Info->trigger();
    Comun* c = comun_compartido_si_existe();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), idioma("Pantalla", "info"));
    std::filesystem::create_directories(VK_RENDERS_DIR);
    c->lienzo_comun->imagen().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/leyenda.png"));
}

// Long mean levels, a graph of transits among themselves (place and house system) and a
// long aspect-file name: on the page no text lies on another or on the help button, every
// text lies inside the page, and the button opens the legend's page even after the graph
// window's deactivation emptied the mode word.
TEST_F(Periferia, LaLeyendaNoSolapaNadaYSuAyudaAbreSuPagina) {
    carpeta->escribe("Aspect_Files/Transits_with_a_long_name_for_one_week.aps",
                     "[Predic]\r\nmediap=452.3947\r\nmedian=1003.3315\r\ncolorp1=255\r\ncolorn1=16711680\r\n");
    const std::string cuerpo = pasos_prueba(2026, 3, 1, 10, 1.0 / 24, 24, [](int i) {
        return std::pair<float, float>{400.0f * (i % 10 + 1), 300.0f * (i % 7)};
    });
    carpeta->escribe("larga.tgr", cabecera_prueba(1.0 / 24, 1, "5000", "Ana", "Ruiz",
                                                  "Aspect_Files\\Transits_with_a_long_name_for_one_week.aps") +
                                      "\r\n" + cuerpo);
    // nine fields: transits among themselves, with the place and the house system
    carpeta->escribe("mundo.tgr", Str(static_cast<float>(1.0 / 24)) +
                                      ",1,5000,Mundane,Sky,Aspect_Files\\x.aps,Madrid,Spain,Placidus\r\n" + cuerpo);
    const std::vector<std::string> lista = {"[1]", carpeta->archivo("larga.tgr"), carpeta->archivo("mundo.tgr")};

    // the drawing itself, as a recording sees it
    LienzoRegistro r(9000, 6000);
    const PaginaLeyenda pr = compone_leyenda(lista, r, 1200, 400);
    dibuja_leyenda(pr, r);
    const std::vector<CajaTexto> impresas = cajas_impresas(r);
    ASSERT_EQ(impresas.size(), pr.textos.size());
    const CajaTexto boton_r{pr.boton_x, pr.boton_y, 1200, 400, "Help"};
    for (size_t i = 0; i < impresas.size(); ++i) {
        const CajaTexto& a = impresas[i];
        EXPECT_FALSE(a.toca(boton_r)) << a.texto;
        EXPECT_LE(a.x + a.ancho, pr.ancho) << a.texto;
        EXPECT_LE(a.y + a.alto, pr.alto) << a.texto;
        for (size_t j = i + 1; j < impresas.size(); ++j)
            EXPECT_FALSE(a.toca(impresas[j])) << a.texto << " / " << impresas[j].texto;
    }
    const std::string texto = r.texto();
    EXPECT_NE(texto.find("+452.3947"), std::string::npos);
    EXPECT_NE(texto.find("  -1003.3315"), std::string::npos);
    EXPECT_NE(texto.find(texto_idioma("Pantalla", "Sis_Casas") + ": Placidus"), std::string::npos);

    // the window: the texts measured on its drawing surface, and its help button
    std::vector<std::string> paginas;
    servicios_comun().presenta_ayuda = [&paginas](const std::string& p, int&, int&) { paginas.push_back(p); };
    Graf* g = abre(lista[1]);
    g->datos.lista_rutas = lista;
    g->Mn_Info->trigger();
    Comun* c = comun_compartido_si_existe();
    ASSERT_NE(c, nullptr);
    QApplication::processEvents();
    const QRect b = c->ComAyuda->geometry();
    const QRectF boton(b.x() * 15.0, b.y() * 15.0, b.width() * 15.0, b.height() * 15.0);
    const PaginaLeyenda p = compone_leyenda(lista, c->superficie(), boton.width(), boton.height());
    EXPECT_EQ(c->width() * 15.0, std::floor(p.ancho / 15) * 15);
    for (size_t i = 0; i < p.textos.size(); ++i) {
        const TextoLeyenda& a = p.textos[i];
        const QRectF ra(a.x, a.y, a.ancho, a.alto);
        EXPECT_FALSE(ra.intersects(boton)) << a.texto;
        EXPECT_LE(ra.right(), c->width() * 15.0) << a.texto;
        EXPECT_LE(ra.bottom(), c->height() * 15.0) << a.texto;
        for (size_t j = i + 1; j < p.textos.size(); ++j) {
            const TextoLeyenda& o = p.textos[j];
            EXPECT_FALSE(ra.intersects(QRectF(o.x, o.y, o.ancho, o.alto))) << a.texto << " / " << o.texto;
        }
    }
    std::filesystem::create_directories(VK_RENDERS_DIR);
    c->grab().save(QString::fromStdString(std::string(VK_RENDERS_DIR) + "/leyenda_ventana.png"));
    g->Form_Deactivate();   // the graph window empties modo_llamada
    c->Form_Activate();
    EXPECT_TRUE(c->ComAyuda->isVisible());
    c->ComAyuda->click();
    EXPECT_EQ(paginas, std::vector<std::string>{"\\English\\Help-Graph_legend.htm"});
    EXPECT_FALSE(c->ComAyuda->isEnabled());   // one page per showing
    g->Mn_Info->trigger();                    // shown again: the button serves again
    EXPECT_TRUE(c->ComAyuda->isEnabled());
}

// A click on a widget, as the user makes it.
void clic(QWidget* w) {
    QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &pulsa);
    QApplication::sendEvent(w, &suelta);
}

TEST_F(Periferia, VentanaDeColoresGuardaCadaEleccion) {
    MezclaGraf m;
    EXPECT_EQ(m.Labp[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    respuestas_dialogo = {"255"};   // pure red for graph 2's negative curve
    clic(m.Labn[2]);
    EXPECT_NE(carpeta->lee("prefer.ini").find("colorn2= 255\r\n"), std::string::npos);   // the number text
    EXPECT_EQ(m.Labn[2]->palette().color(QPalette::Window), QColor(255, 0, 0));
    respuestas_dialogo = {};        // cancelled: nothing changes
    clic(m.Labp[3]);
    EXPECT_EQ(lee_prefer("Ondas", "colorp3"), "8388736");
    // a graph file for the first box; a cancel says no file was chosen
    const std::string a = grafico("a.tgr", 24);
    respuestas_dialogo = {a};
    clic(m.Text[1]);
    EXPECT_EQ(lee_prefer("Ondas", "file1"), a);
    EXPECT_EQ(m.Text[1]->text().toStdString(), a);
    clic(m.Text[2]);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(botones[0], caja::ok | caja::critico);
    m.ComCancelar->click();   // closing keeps what was chosen
    EXPECT_EQ(lee_prefer("Ondas", "colorn2"), "255");
    MezclaGraf otra;   // opened again: the text boxes are empty, the swatches as stored
    EXPECT_TRUE(otra.Text[1]->text().isEmpty());
    EXPECT_EQ(otra.Labn[2]->palette().color(QPalette::Window), QColor(255, 0, 0));
}

}  // namespace
