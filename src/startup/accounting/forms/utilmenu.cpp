/*
 * Builds the utilities menu from a table of entries and carries out the two actions that need more
 * than opening a form by name. Re-numbering runs directly on the session under a wait message. The
 * company profile first makes the current company's row the chosen one, then opens the company
 * form. The window title helper at the top serves other accounting forms as well.
 */
#include "startup/accounting/forms/utilmenu.h"

#include "base/paths.h"
#include "base/text.h"
#include "data/upkeep/renumber.h"
#include "platform/forms/menu_builder.h"
#include "runtime/wait.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "ui_util.h"

namespace vemo::startup {

// The names are bytes in the program code page, so the whole title is converted to Unicode in one
// go.
QString accounting_title(const runtime::context& ctx) {
  return platform::shown("VEMO+ SOFTWARE" + std::string(61, ' ') + "[" +
                             base::alltrim(ctx.company.org_name) + "] [" +
                             base::alltrim(ctx.year.org_fy) + "]",
                         platform::program_codepage());
}

util::util(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::util>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowTitle(accounting_title(ctx()));
  // Without the picture the menu simply keeps its plain background.
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
  using U = Ui::util;
  // An entry ties a button to the name it opens, to a step of its own, or to both. The balance
  // transfer carries a step that closes the open tables, so that the transfer does not meet tables
  // left open by other forms.
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::reindexing, {}, names::indexing},
          {&U::balance, {}, names::balupdt},
          {&U::transfer, {}, names::year_end, [this] { sv_.session.close_all(); }},
          {&U::renumber, {}, {}, {}, [this] { renumbering(); }},
          {&U::backup, {}, names::backup},
          {&U::admin, {}, names::admin},
          {&U::profile, {}, std::string(names::company.text), {}, [this] { company_profile(); }},
          {&U::exit, {}, {}, {}, [this] { close(); }}});
  set_cancel(ui_->exit);
}

util::~util() = default;

void util::renumbering() {
  // The message line goes when the work ends, before any form that follows.
  runtime::wait_scope wait(prog().msg(), "Please Wait for Re-Numbering of Vouchers.....");
  data::renumber(sv_.session, platform::message_line(prog()));
}

void util::company_profile() {
  sv_.session.close_all();
  table::area& c = sv_.session.use("company");
  // Trailing blanks are cut on both sides of the comparison, so a code matches whatever padding
  // the context or the column has.
  const std::string code = base::rtrim(ctx().company.org_code);
  // Not found: at the end, where every column reads blank.
  c.locate([&](const table::area& r) { return base::rtrim(r.get("org_code").text()) == code; });
  // The context has to hold the company before the form opens, since the form is given no row,
  // only the name and the mode.
  choose_company(ctx(), c);
  prog().forms().open(names::company, this, "M");
}

}  // namespace vemo::startup
