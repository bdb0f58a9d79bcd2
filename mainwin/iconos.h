#pragma once
// The pictures of the main window's buttons, drawn at run time.
#include <QIcon>
#include <QSize>

// The picture of the button of that objectName ("Command9", "Command_barra_2" ...) for
// a button of that size; an empty icon for other names.
QIcon icono_boton(const char* nombre, QSize tamano);
