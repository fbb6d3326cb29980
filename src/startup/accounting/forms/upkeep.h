#pragma once
// The upkeep routines and forms of a year folder, registered by name:
//   "indexing", "balupdt", "trl_diff", "delcdx", "d_repair", "backall" routines;
//   "repair" the repair chain of the start form's "Repair F.Year" (delcdx, d_repair,
//   the header repair, re-indexing of the highlighted year, then the program ends);
//   "util" the utilities menu, "backup" the one-year backup form, "year_end" the
//   balance transfer and "chkdata" the bills against vouchers check.
// Routines work on the services' session and the program's context; their progress
// goes to the transient message line (platform/forms/message_line.h), failures to
// the messages.
// The backups go to "\backup\" at the root of the current drive (base::to_host, as
// it is when the names are registered); the backups and the repair chain end the
// program through the host hooks' quit.
#include "platform/forms/message_line.h"
#include "startup/forms/services.h"
