/*
 * Hands the command line to the program's run and returns its exit status.
 */
#include "app/application.h"

int main(int argc, char** argv) { return hm::app::run(argc, argv); }
