/*
 * Hands the arguments and the exit code straight through to uninstall_main.
 */
#include "uninstall/ui/modes.h"

int main(int argc, char** argv) { return uninstall_main(argc, argv); }
