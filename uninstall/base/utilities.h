#pragma once
// Paths and small services of the uninstaller. Paths use "/"; a folder given to or taken
// from these routines keeps its trailing separator where the routine says so.
#include <string>
#include <string_view>

namespace base {

bool sleep(int milliseconds);

// The full path of the running program.
std::string module_file();
// The folder of the running program, with its trailing "/".
std::string module_folder();

// The folder that holds setup.log: the text given, cut right after its last "/" (a text
// without "/" stays whole).
void set_log_folder(std::string_view text);
const std::string& log_folder();

// The text before the last "/" and the text after it (no "/": the folder is empty).
void split_path(std::string_view path, std::string& folder, std::string& name);
// The folder, a "/" unless it ends in one, and the name.
std::string join_path(std::string_view folder, std::string_view name);

// The entry of folder whose name equals name without regard to case (the name itself
// when it exists as written, or when no entry matches).
std::string entry_nocase(const std::string& folder, const std::string& name);

// Why the last write of this thread failed, in the words of the program's own messages
// ("The disk is full."); and the whole message of a file that was not written.
std::string write_cause();
std::string not_written(const std::string& path);

}  // namespace base
