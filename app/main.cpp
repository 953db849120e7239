/*
 * Hands the command line to the launcher and returns its result.
 */
#include "app/Launcher.h"

int main(int argc, char** argv) { return brindlewick::RunLauncher(argc, argv); }
