/*
 * Passes one program and one services object to each subsystem's register_names in turn; app::run
 * does this once, before startup::enter.
 */
#include "app/names.h"

#include "common/forms/register.h"
#include "edocs/forms/register.h"
#include "entry/forms/register.h"
#include "gst/forms/register.h"
#include "ledger/forms/register.h"
#include "masters/forms/register.h"
#include "orders/forms/register.h"
#include "output/forms/register.h"
#include "salesreports/sale/forms/register.h"
#include "setup/forms/register.h"
#include "startup/forms/register.h"
#include "stock/forms/register.h"
#include "trades/forms/register.h"
#include "vat/forms/register.h"

namespace vemo::app {

void register_all(platform::program& prog, platform::services& sv) {
  // A new subsystem needs its register.h included above and its call placed here after the
  // subsystems below it. No result is checked, so an exception from one call leaves the later ones
  // unregistered.
  startup::register_names(prog, sv);
  output::register_names(prog, sv);
  common::register_names(prog, sv);
  masters::register_names(prog, sv);
  ledger::register_names(prog, sv);
  stock::register_names(prog, sv);
  setup::register_names(prog, sv);
  entry::register_names(prog, sv);
  gst::register_names(prog, sv);
  edocs::register_names(prog, sv);
  orders::register_names(prog, sv);
  salesreports::register_names(prog, sv);
  vat::register_names(prog, sv);
  trades::register_names(prog, sv);
}

}  // namespace vemo::app
