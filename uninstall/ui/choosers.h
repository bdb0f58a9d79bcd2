#pragma once
// The file and folder choosers of the library, over the platform's standard dialogs (the
// uninstaller itself calls none of them).
#include <string>
#include <vector>

class QWidget;

// The open dialog: an existing file, or with several one or more files of one folder. The
// full paths go to chosen; returns the offset of the file name within them, 0 when nothing
// was chosen (a full path's name never starts at 0).
size_t choose_open_file(std::vector<std::string>& chosen, QWidget* owner, const std::string& title,
                        const std::string& filter, bool several);
// The save dialog: a name in an existing folder (the file itself may be new).
size_t choose_save_file(std::string& chosen, QWidget* owner, const std::string& title, const std::string& filter);
// The folder browser, starting at the current folder: true when an existing folder was
// chosen, its path in path; path stays as it was otherwise.
bool browse_for_folder(std::string& path, QWidget* owner, const std::string& title);
