/*
 * Collects an account, a party choice and a period in one request, q_, and runs the sale or the
 * purchase register from it. Leaving the account field fills the account, while the two choice
 * buttons set ch_sa; each of these steps calls enable(), which opens the output buttons once both
 * parts are there. The search lists hand back their result through the cursor: the form reads
 * whichever row the table stands on afterwards. The dates are read from the fields at the moment
 * of the run.
 */
#include "vat/registers/forms/vatbwise.h"

#include <map>

#include "base/text.h"
#include "common/names.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_vatbwise.h"
#include "vat/registers/forms/report_show.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat::registers {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

vatbwise::vatbwise(platform::program& prog, table::session& s, register_kind kind, QWidget* parent)
    : form(prog, parent), s_(s), kind_(kind), ui_(std::make_unique<Ui::vatbwise>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  const bool sale = kind_ == register_kind::sale;
  setWindowTitle(sale ? "Sale A/c Wise" : "purchase A/c Wise");
  u.title->setText(sale ? "Sale A/c Wise" : "A/c Wise Purchase");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const period p = parts::menu_period(s_, ctx());
  output::show_date(u.from, p.from);
  output::show_date(u.to, p.to);
  // Zero stands for no choice yet; selective() sets 1 and all() sets 2.
  q_.ch_sa = 0;
  platform::upper_as_typed(u.acname);
  field(u.acname,
        {.valid = [this](Qt::Key) { return account_left(); }, .skip_valid_on_escape = true});
  on_click(u.all, [this] { all(); });
  on_click(u.selective, [this] { selective(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  enable();
  u.from->setFocus();
}

vatbwise::~vatbwise() = default;

void vatbwise::enable() {
  const bool ready = !q_.actcd.empty() && q_.ch_sa != 0;
  ui_->screen->setEnabled(ready);
  ui_->print->setEnabled(ready);
}

// Returns true on every path, so this check never refuses the field. Without a setup table or a
// matching account, the request keeps the account it had.
bool vatbwise::account_left() {
  table::area* setup = s_.find("vatsetup");
  if (!setup) return true;
  const char* type = kind_ == register_kind::sale ? "Sale" : "Purc";
  // The name comes first in the key, so walking the map fills the cursor in name order without an
  // index.
  std::map<std::pair<std::string, std::string>, bool> accounts;  // by name, then code
  for (const parts::setup_row& r : parts::read_setup(*setup))
    if (r.type == type && !r.ac_code.empty()) accounts[{r.ac_name, r.ac_code}] = true;
  // The cursor may be left from an earlier visit to the field, so it is closed before being
  // created again.
  if (s_.used("tmpact")) s_.close("tmpact");
  table::structure l;
  l.add("ac_code", 'C', 4);
  l.add("ac_name", 'C', 60);
  table::area& t = s_.create_cursor("tmpact", l);
  // A code is offered once even if the setup spells its name in several ways. With code 0012 under
  // both "SALES A" and "SALES B", the row for "SALES A" is kept, being first in name order.
  std::map<std::string, bool> codes;
  for (const auto& [key, _] : accounts)
    if (codes.emplace(key.second, true).second)
      t.append({{"ac_code", table::value(key.second)}, {"ac_name", table::value(key.first)}});
  t.go_top();
  if (t.eof()) return true;
  s_.select("tmpact");
  if (prog().forms().has(common::names::search1))
    prog().forms().open(common::names::search1, this,
                        common::search_args{"ac_code + ' ! ' + ac_name",
                                            base::alltrim(ui_->acname->text().toStdString())});
  table::area& back = s_.select("tmpact");
  // The row under the cursor is the choice. At end of table the first account is taken instead, so
  // a non-empty list still gives an account.
  if (back.eof()) back.go_top();
  if (back.eof()) return true;
  q_.actcd = back.text("ac_code");
  q_.actname = back.text("ac_name");
  ui_->acname->setText(platform::shown(q_.actname, back));
  enable();
  return true;
}

void vatbwise::all() {
  q_.ch_sa = 2;
  enable();
  ui_->screen->setFocus();
}

void vatbwise::selective() {
  table::area* act = s_.find("actmst");
  if (act) {
    if (act->find_order("act_name")) act->set_order("act_name");
    s_.select("actmst");
    if (prog().forms().has(common::names::search1))
      prog().forms().open(common::names::search1, this,
                          common::search_args{"am_name + ' ! ' + am_town + '! ' + am_code", ""});
    act = &s_.select("actmst");
    // The row is read after any filter is cleared; the party is replaced only if the table stands
    // on a record.
    act->clear_filter();
    if (!act->eof()) {
      q_.pcode = act->text("am_code");
      q_.pname = act->text("am_name");
    }
  }
  q_.ch_sa = 1;
  enable();
  ui_->screen->setFocus();
}

std::string vatbwise::run(int psf) {
  // The same condition as in enable(), repeated because run() is public and can be called without
  // the buttons.
  if (q_.actcd.empty() || q_.ch_sa == 0) return {};
  q_.fdt = typed(ui_->from);
  q_.tdt = typed(ui_->to);
  q_.psf = psf;
  auto& c = ctx();
  c.doc.fdt = q_.fdt;
  c.doc.tdt = q_.tdt;
  c.output.psf = std::to_string(psf);
  const std::string file =
      kind_ == register_kind::sale ? vat::vatbwise(s_, c, q_) : vat::vatpwise(s_, c, q_);
  show_report(prog(), s_, file, psf, {register_width, true, 1}, this);
  return file;
}

}  // namespace vemo::vat::registers
