#pragma once
// The program's start-up, by the number of arguments after its name:
//   1          one-folder mode: unregister the libraries of that folder's setup.log
//   3 or more  copy mode: wait for the starting process to end, then run the removal
//   0 or 2     first start: copy the program to a temporary file and start the copy
// Exit codes: 0 on success (also when the user declines the removal), 1 when something
// was not removed or unregistered, 255 when the program could not do its work.
int uninstall_main(int argc, char** argv);

int first_start();
int copy_mode(char** argv);
int one_folder_mode(const char* folder);
