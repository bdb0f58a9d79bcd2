#pragma once
// The parans command of the main window (Mn_Parans).
#include "core/registro.h"

// Lists the parans of the person (techniques/parans.h) into parans.txt and opens it with the
// desktop's text viewer; where the desktop cannot open it, a message says where it is. A
// residence the atlas does not know stops the list with the atlas's message; a file that
// cannot be written is named in a message.
void Mn_Parans_Click(const RegistroNatal& persona);
