/*
 * Collects the options of the final accounts, runs the engine with them and hands the result to a
 * viewer, a print or the closing form. Each form passes its boxes to options_form::set_up in its
 * constructor, which must happen before a run because shown and run_once read the pointers kept
 * there. Screen, Print and Book Closed go through run_once, which checks the switches, builds the
 * request, fills the session's cursors and reports problems. An empty file name in its result
 * tells the caller to stop.
 */
#include "ledger/finals/forms/bsheet.h"

#include "base/text.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/forms/gpdepint.h"
#include "ledger/finals/forms/notes.h"
#include "ledger/finals/stock_source.h"
#include "output/forms/leaser.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_bsheet.h"
#include "ui_trading.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::finals {

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
std::string text_of(const QLineEdit* e) { return e->text().toStdString(); }
decimal number_in(const QLineEdit* e) {
  const auto n = platform::field_entry::number_of(e->text().trimmed());
  return n ? *n : decimal();
}
// Text that is no date gives an empty date, not an error.
base::date date_in(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
// Zero leaves the box blank, and number_in reads a blank box back as zero, so the two agree.
QString amount(const decimal& x) { return x.is_zero() ? QString() : q(x.str(2)); }

}  // namespace

options_form::options_form(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv) {}

// The text is trimmed and capitalised before the test, so "y" passes as "Y". Escape passes
// whatever the box holds; run_once calls this again with Tab and so catches a bad switch that
// Escape let through.
bool options_form::yn_left(QLineEdit* box, Qt::Key left_by) {
  if (left_by == Qt::Key_Escape) return true;
  const QString t = box->text().trimmed().toUpper();
  if (t.isEmpty() || t == "Y" || t == "N") return true;
  msg().box("Y or N", "", runtime::buttons::ok);
  return false;
}

// Each switch pairs a box with a member of options, and the same list fills the boxes here and is
// read back in shown. Only pointers to the boxes are kept; the widgets belong to the derived form.
// Boxes in more_yn follow the Y/N rule but have no stored option behind them, as with tdonly.
void options_form::set_up(QLineEdit* dt, QLineEdit* td, QLineEdit* bstk, QLineEdit* bgp,
                          QLineEdit* share_nar, QLineEdit* share_cap, std::vector<box> switches,
                          std::vector<QLineEdit*> more_yn) {
  dt_ = dt;
  td_ = td;
  bstk_ = bstk;
  bgp_ = bgp;
  share_nar_ = share_nar;
  share_cap_ = share_cap;
  switches_ = std::move(switches);
  table::session& s = sv_.session;
  dt->setValidator(new platform::field_entry(platform::field_kind::date, dt));
  for (QLineEdit* e : {bstk, bgp, share_cap})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  const options o = read_options(s);
  dt->setText(q(ctx().year.org_tdt.dmy()));
  td->setText(q(trading_heading(s)));
  bstk->setText(amount(o.bstk));
  bgp->setText(amount(o.bgp));
  share_cap->setText(amount(o.share_cap));
  share_nar->setText(q(o.share_nar));
  std::vector<QLineEdit*> yn = more_yn;
  for (const box& b : switches_) {
    // For the pair {u.pdep, &options::pdep} the expression o.*(b.field) is o.pdep.
    b.edit->setText(q(o.*(b.field)));
    yn.push_back(b.edit);
  }
  for (QLineEdit* e : yn) {
    e->setMaxLength(1);
    platform::upper_as_typed(e);
    // The box is captured by value because the handler runs long after this loop has ended.
    field(e,
          {.valid = [this, e](Qt::Key k) { return yn_left(e, k); }, .skip_valid_on_escape = true});
  }
  dt->setFocus();
}

void options_form::show_stock_source(QLabel* l) {
  l->setText(q(stock_source_text(read_stock_sources(sv_.session))));
}

// Starts from the stored options so that a field without a box on this form keeps its value:
// trading has no box for drlst, so the stored drlst goes into the run unchanged.
options options_form::shown() const {
  options o = read_options(sv_.session);
  o.bstk = number_in(bstk_);
  o.bgp = number_in(bgp_);
  o.share_cap = number_in(share_cap_);
  o.share_nar = text_of(share_nar_);
  for (const box& b : switches_) o.*(b.field) = base::upper(base::trim(text_of(b.edit)));
  return o;
}

// Neither a failure to tally nor the presence of notes stops the caller: both are shown, and the
// result is returned as it came from the engine.
run_result options_form::run_once(bool balance_sheet, bool printer, bool tdonly,
                                  bool screen_heading, notes_in shown_in) {
  // The first bad switch gets the focus, and the empty result returned has no file, so the callers
  // show nothing.
  for (const box& b : switches_)
    if (!yn_left(b.edit, Qt::Key_Tab)) {
      b.edit->setFocus();
      return {};
    }
  table::session& s = sv_.session;
  run_request rq;
  rq.opt = shown();
  rq.dt = date_in(dt_);
  rq.td = text_of(td_);
  rq.tdonly = tdonly;
  rq.balance_sheet = balance_sheet;
  rq.printer = printer;
  // The balance sheet's Screen needs the typed heading stored, because bshview reads it back from
  // the session for its trading title. The other runs carry it in rq.td alone.
  if (screen_heading) store_heading(s, rq.td);
  run_result out = run_accounts(s, ctx(), rq, fill_information(prog(), s, this));
  fill_cursors(s, out.r);
  if (const auto m = not_tally_message(out.r)) msg().alert(m->first, m->second);
  if (shown_in != notes_in::none && !out.r.alert.empty()) {
    msg().alert("Following Error Occured in Balance Sheet ", "");
    table::area& alert = s.select("alert");
    alert.go_top();
    // The plain list is built directly over the alert cursor. The err form is opened by name, and
    // where it is not registered the user sees just the message above.
    if (shown_in == notes_in::list)
      notes(prog(), alert, this).launch();
    else if (prog().forms().has(names::err))
      prog().forms().open(names::err, this);
  }
  return out;
}

// ---- bsheet

bsheet::bsheet(platform::program& prog, platform::services& sv, QWidget* parent)
    : options_form(prog, sv, parent), ui_(std::make_unique<Ui::bsheet>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_up(u.dt, u.td, u.bstk, u.bgp, u.share_nar, u.share_cap,
         {{u.pdep, &options::pdep},
          {u.pinttc, &options::pinttc},
          {u.pinttd, &options::pinttd},
          {u.divpf, &options::divpf},
          {u.clubsale, &options::clubsale},
          {u.clubpur, &options::clubpur},
          {u.drlst, &options::drlst},
          {u.crlst, &options::crlst},
          {u.lastfig, &options::lastfig},
          {u.pvt_yn, &options::pvt_yn},
          {u.pf_res, &options::pf_res},
          {u.depshin, &options::depshin},
          {u.capshin, &options::capshin},
          {u.unsec, &options::unsec},
          {u.inc_exp, &options::inc_exp}},
         {});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.book_closed, [this] { book_closed(); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
  // The viewer of the two sides is opened by name.
  show_stock_source(u.stock_source);
  // A button whose target form is not registered is disabled; the handlers test again before they
  // open it.
  u.screen->setEnabled(prog.forms().has(names::bshview));
  u.book_closed->setEnabled(prog.forms().has(names::bclosed));
}

// Defined here because unique_ptr must see the complete Ui::bsheet to delete it, and the header
// only declares that class.
bsheet::~bsheet() = default;

// The viewer receives the date and the run's closing stock, since it recomputes the sheet from
// both after a detail form has been used.
void bsheet::screen() {
  const run_result r = run_once(true, false, false, true, notes_in::err);
  if (r.file.empty()) return;
  if (prog().forms().has(names::bshview)) {
    sv_.session.select("bshdet").go_top();
    prog().forms().open(names::bshview, this, {date_in(dt_), r.r.clstk});
  }
}

void bsheet::print() {
  const run_result r = run_once(true, true, false, false, notes_in::list);
  if (!r.file.empty()) output::print_report_file(prog(), r.file, this);
}

// The accounts are run afresh first, and a run without a file keeps the closing form from opening.
// Notes are not shown here, but a failure to tally still raises its alert.
void bsheet::book_closed() {
  const run_result r = run_once(true, false, false, false, notes_in::none);
  if (!r.file.empty() && prog().forms().has(names::bclosed))
    prog().forms().open(names::bclosed, this);
}

// ---- trading

trading::trading(platform::program& prog, platform::services& sv, QWidget* parent)
    : options_form(prog, sv, parent), ui_(std::make_unique<Ui::trading>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_up(u.dt, u.td, u.bstk, u.bgp, u.share_nar, u.share_cap,
         {{u.pdep, &options::pdep},
          {u.pinttc, &options::pinttc},
          {u.pinttd, &options::pinttd},
          {u.divpf, &options::divpf},
          {u.clubsale, &options::clubsale},
          {u.clubpur, &options::clubpur},
          {u.lastfig, &options::lastfig},
          {u.pvt_yn, &options::pvt_yn},
          {u.pf_res, &options::pf_res}},
         {u.tdonly});
  // No stored option stands behind this box, so it starts at N whenever the form is built.
  u.tdonly->setText("N");
  show_stock_source(u.stock_source);
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
}

trading::~trading() = default;

// Loads the report file into cb, a cursor with one text column, which the showdet viewer then
// displays. Only "Y" limits the run through tdonly; a blank counts as no.
void trading::screen() {
  const bool only = ui_->tdonly->text().trimmed().toUpper() == "Y";
  const run_result r = run_once(false, false, only, false, notes_in::list);
  if (r.file.empty()) return;
  table::structure l;
  l.add("narr", 'C', 160);
  books::refill(sv_.session.create_cursor("cb", l), r.file);
  if (prog().forms().has(names::showdet)) prog().forms().open(names::showdet, this, 9);
}

void trading::print() {
  const bool only = ui_->tdonly->text().trimmed().toUpper() == "Y";
  const run_result r = run_once(false, true, only, false, notes_in::list);
  if (!r.file.empty()) output::print_report_file(prog(), r.file, this);
}

}  // namespace vemo::ledger::finals
