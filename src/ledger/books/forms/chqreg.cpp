/*
 * Builds a cheque register for one bank and one period. The kind must be chosen first, which also
 * leads to the bank; the run then checks the dates, writes the report file and either prints it or
 * loads it into the cursor cb for the viewer. The choice, bank and dates gather in one options
 * member that lives as long as the form, so later runs reuse the bank.
 */
#include "ledger/books/forms/chqreg.h"

#include "data/open.h"
#include "ledger/books/cashrpt.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_chqreg.h"

namespace vemo::ledger::books {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

// Beside the text line, a row has columns for a voucher's number, type and date. The constructor
// and the screen run share this layout, so a cursor made late has the same columns.
table::area& make_cb(table::session& s) {
  table::structure l;
  l.add("narr", 'C', 96);
  l.add("vno", 'N', 6);
  l.add("vtyp", 'C', 2);
  l.add("vdt", 'D', 8);
  return s.create_cursor("cb", l);
}

}  // namespace

chqreg::chqreg(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::chqreg>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  table::session& s = sv_.session;
  s.close_all();
  data::set_order(data::open(s, "actmst"), "act_code");
  data::set_order(data::open(s, "vou_trn"), "acdtn");
  make_cb(s);
  // 0 stands for no kind chosen yet and makes run() return at once.
  o_.choice = 0;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  u.to->setText(QString::fromStdString(ctx().year.org_end.dmy()));
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.issue, [this] { choose(1); });
  on_click(u.collect, [this] { choose(2); });
  on_click(u.screen, [this] { run('S'); });
  on_click(u.print, [this] { run('P'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

// The unique_ptr member can delete Ui::chqreg only where the type is complete, as it is here.
chqreg::~chqreg() = default;

bool chqreg::from_left() {
  const auto refusal = from_refused(typed(ui_->from), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

bool chqreg::to_left() {
  const auto refusal = to_refused(typed(ui_->to), typed(ui_->from), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

// Disables the button of the other kind, which fixes the kind; the pressed one stays enabled, so
// the bank can be picked again. The account is whatever row actmst stands on after the pick list
// returns. If that list is not registered, this is the first bank account by name.
void chqreg::choose(int choice) {
  auto& u = *ui_;
  o_.choice = choice;
  (choice == 1 ? u.collect : u.issue)->setEnabled(false);
  table::area& act = data::open(sv_.session, "actmst");
  act.set_filter([](const table::area& a) { return bank_nature(a.text("am_type")); });
  data::set_order(act, "act_name");
  act.go_top();
  if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, std::string());
  // With no account passing the filter actmst is at its end, and the bank taken earlier, if there
  // was one, stays.
  if (!act.eof()) {
    o_.wcode = act.text("am_code");
    o_.wname = act.text("am_name", table::trimmed::right);
    u.bank->setText(platform::shown(o_.wname, act));
  }
  // Filter and order are undone together, or the report would meet actmst limited to banks and
  // sorted by name.
  act.clear_filter();
  data::set_order(act, "act_code");
  u.screen->setFocus();
}

void chqreg::run(char psf) {
  // Silent return, placed before the date checks so that no date message appears while the kind or
  // bank is still lacking.
  if (o_.choice == 0 || o_.wcode.empty()) return;
  if (!from_left() || !to_left()) return;
  auto& c = ctx();
  // Each chained assignment fills the shared context and the options with one value, so the report
  // sees the same period in both.
  o_.fdt = c.doc.fdt = typed(ui_->from);
  o_.tdt = c.doc.tdt = typed(ui_->to);
  o_.psf = c.output.psf = std::string(1, psf);
  table::session& s = sv_.session;
  const auto file = chqrpt(s, c, o_);
  // Printing returns before cb is refilled, so the cursor keeps the lines of the last screen run.
  if (psf == 'P') {
    send(prog(), sv_, file, 'P', this);
    return;
  }
  table::area* cb = s.find("cb");
  refill(cb ? *cb : make_cb(s), file);
  if (prog().forms().has(names::showdet)) {
    s.select("cb");
    prog().forms().open(names::showdet, this, 13);
  }
}

}  // namespace vemo::ledger::books
