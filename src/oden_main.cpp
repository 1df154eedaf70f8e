/*
 * Passes the command line to OdenMain, whose result becomes the exit code.
 */
#include "cli/cli_main.hpp"

int main(int argc, char** argv) { return Yorrel::Cli::OdenMain(argc, argv); }
