// The billing program: the company and year are chosen as in the accounting
// program, then the billing front end starts on that year.
#include "app/start.h"

int main(int argc, char** argv) { return vemo::app::run(argc, argv, vemo::app::program_kind::billing); }
