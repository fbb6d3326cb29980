// The accounting program.
#include "app/start.h"

int main(int argc, char** argv) { return vemo::app::run(argc, argv, vemo::app::program_kind::accounting); }
