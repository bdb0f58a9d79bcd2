#pragma once
// The graph window's commands on its set of graphs: the list files (load and save), adding
// a graph and dropping the last, the comments (load, write, show), printing the set and the
// legend page. They join the window's command table (Graf::ordenes()) by the names of its
// menu items; the data listing and the aspect file's description come from the wave side.
#include <functional>
#include <string>

class Graf;
class QDialog;
class lienzo;

// What the commands use of other parts of the program; the main window sets them at start
// and tests answer here. Unset: the command says the feature is not there.
struct ServiciosGraf {
    // Whether a system printer is set up; unset: asks the system.
    std::function<bool()> hay_impresora;
    // How a modal window is shown (the colour and mix window); exec() when unset.
    std::function<int(QDialog&)> muestra_modal;
};
ServiciosGraf& servicios_graf();

// Puts the commands into Graf::ordenes(); a name that already has a handler keeps it.
void registra_ordenes_graf();

// The commands, each on a window.
void Cargar_Gmultiple(Graf& g);
void Mn_Guardar_multiple_Click(Graf& g);
void Mn_Mezclar_grafico_Click(Graf& g);
void Mn_deshacer_Click(Graf& g);
void carga_comentario(Graf& g);
void Mn_Pon_comentario_Click(Graf& g);
void Mn_Ver_comentario_Click(Graf& g);
void mn_Imprimir_Click(Graf& g);
void Mn_Info_Click(Graf& g);

// The printed page of a window's set on a printer lienzo: landscape, a frame inside the
// printable area, every graph in the full view whatever the window shows, in dark blue;
// the window is left as it was. The caller ends the document. Returns why a graph of the
// set could not be drawn (a file gone or refused), "" when all were.
std::string dibuja_pagina_grafico(const Graf& g, lienzo& impresora);

// The PDF the print command writes when no printer is set up: the first graph's file name
// with ".pdf", in the program folder (a path in the system's encoding).
std::string ruta_pdf_grafico(const Graf& g);
