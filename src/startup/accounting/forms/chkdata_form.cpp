/*
 * Runs the bill check from a button and then opens the error list, if that form is registered,
 * over the messages gathered in the cursor `alert`.
 */
#include "startup/accounting/forms/chkdata_form.h"

#include "base/text.h"
#include "data/upkeep/billchk.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/names.h"
#include "ui_chkdata.h"

namespace vemo::startup {

chkdata_form::chkdata_form(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::chkdata>()) {
  ui_->setupUi(this);
  setModal(true);
  // Closing everything has to come first, since it would also close `alert`, which must stay open
  // for each later run.
  sv_.session.close_all();
  table::structure l;
  l.add("NOTE", 'C', 100);
  sv_.session.create_cursor("alert", l);
  on_click(ui_->run, [this] { run_checking(); });
  on_click(ui_->closed, [this] { close(); });
  set_cancel(ui_->closed);
}

chkdata_form::~chkdata_form() = default;

void chkdata_form::run_checking() {
  data::billchk(sv_.session, base::alltrim(ctx().company.org_stk) == "Y",
                platform::message_line(prog()));
  msg().wait_done();
  if (prog().forms().has(names::err)) prog().forms().open(names::err, this);
}

}  // namespace vemo::startup
