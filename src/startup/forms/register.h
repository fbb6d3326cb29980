#pragma once
// Registers start-up's forms and routines (startup/names.h) over the services:
// the start form with the company, year and user forms, the upkeep of a year
// folder and the billing front end; then for the accounting program the main
// form with its sub-menus, and for the billing program "main" as the billing
// start. The start-up services and the billing state are kept in `sv`; the
// password scramble offset ([login] scramble_offset), the shell programs
// ([shell]) and the billing settings ([update], [links]) come from its settings;
// the backups and the repair chain end the program through its host hooks.
// The only way start-up's names are registered; a test that wants one left out
// removes it from the registry afterwards.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::startup {

void register_names(platform::program& prog, platform::services& sv);

}  // namespace vemo::startup
