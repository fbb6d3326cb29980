/*
 * Drives the return form around one record, record_, which get_data computes anew and which the
 * grids, totals, filters and prints read. For pages 2 to 5, shown_ holds the positions of the
 * visible lines in the record's lists, so it is emptied before the record is replaced and rebuilt
 * whenever a list or its filter changes. Choosing a quarter sets the period, finds or makes the
 * quarter's row and then computes; the pages stay disabled until that is done. The period and
 * quarter also go into the context's VAT variables, and settings are written back to their tables
 * as they change.
 */
#include "vat/quarterly/forms/vat15.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/forms/vat15_part.h"
#include "vat/returns/quarter.h"
#include "setup/names.h"
#include "startup/names.h"
#include "ui_vat15.h"
#include "ui_vatnote.h"
#include "ui_commerr.h"
#include "ui_fltsum.h"
#include "ui_vatprn.h"
#include "ui_vatpty.h"

namespace vemo::vat::quarterly {

using namespace detail;

// Boxes and switches receive their stored values before their handlers are connected, so opening
// the form neither writes the switches back nor starts a computation.
vat15::vat15(platform::program& prog, table::session& s, const platform::credentials& cred,
             QWidget* parent)
    : form(prog, parent), s_(s), cred_(cred), ui_(std::make_unique<Ui::vat15>()) {
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.setupUi(this);
  for (QLineEdit* e : {u.from_date, u.to_date})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  for (QLineEdit* e : {u.goods1, u.goods2}) platform::upper_as_typed(e);
  build_pages();

  // Opening: the duplicate accounts, the switches, the quarter.
  data::open_all(s_, {"setup", "vatsetup", "actmst", "vat15"});
  for (const std::string& m : duplicate_accounts(s_)) msg().alert(m);
  drop_blank_quarters(s_);
  const request stored = stored_switches(s_);
  u.fil_trad->setChecked(stored.fill_trade);
  u.fil_comm->setChecked(stored.fill_comm);
  u.mul_tax->setChecked(stored.mul_tax);
  u.mul_taxp->setChecked(stored.mul_taxp);
  // Reads a switch from the table's first row. A missing table, a missing column or an empty table
  // counts as off, and "y" counts as on.
  auto flag = [&](const char* name, const char* col) {
    table::area* a = data::open_if_exists(s_, name);
    if (!a || a->column(col) < 0) return false;
    a->go_top();
    return !a->eof() && base::upper(a->text(col)) == "Y";
  };
  u.retailcomm->setChecked(flag("stamp", "retailcomm"));
  u.petropump->setChecked(flag("setup", "petropump"));
  u.vatro->setChecked(flag("setup", "vatro"));
  u.lub_revse->setChecked(flag("setup", "lub_revse"));
  u.goods1->setText(q(stored.goods1));
  u.goods2->setText(q(stored.goods2));
  const std::string tin = base::alltrim(ctx().company.org_tin);
  // The fifth character decides, so a number beginning 12349 changes the label; the length test
  // guards the index.
  if (tin.size() >= 5 && tin[4] == '9') u.l_quarter->setText("TOT RETURN");

  quarter_ = proposed_quarter(s_);
  QRadioButton* qs[] = {u.q1, u.q2, u.q3, u.q4};
  // quarter_ is used as an index here, so proposed_quarter has to give 1 to 4.
  qs[quarter_ - 1]->setChecked(true);
  for (int i = 0; i < 4; ++i)
    on(qs[i], &QRadioButton::toggled, [this, i](bool on) {
      // toggled also fires for the button being switched off, which `on` filters out; choosing_
      // stops the call that choose_quarter itself would cause.
      if (on && !choosing_) choose_quarter(i + 1);
    });
  set_period_boxes();
  find_or_append_quarter(s_, quarter_);
  ctx().vat.cqtr = quarter_;
  ctx().vat.btnval = 0;
  ctx().vat.lck = "N";
  ctx().vat.retn = "Y";

  // Escape leaves this box without the date check; to_date has no such exception.
  field(u.from_date, {.valid = [this](Qt::Key k) { return from_left(k); },
                      .skip_valid_on_escape = true});
  field(u.to_date, {.valid = [this](Qt::Key k) { return to_left(k); }});
  on_click(u.getdata, [this] { get_data(); });
  on_click(u.info, [this] { payment_information(); });
  on_click(u.close_button, [this] { close(); });
  on_click(u.note, [this] { return_note(); });
  set_cancel(u.close_button);
  link(u.quick_menu, startup::names::menu);
  on(u.retailcomm, &QCheckBox::toggled, [this](bool on) { store_switch("stamp", "retailcomm", on); });
  on(u.petropump, &QCheckBox::toggled, [this](bool on) { store_switch("setup", "petropump", on); });
  on(u.vatro, &QCheckBox::toggled, [this](bool on) { store_switch("setup", "vatro", on); });
  on(u.lub_revse, &QCheckBox::toggled, [this](bool on) { store_switch("setup", "lub_revse", on); });
  wire_actions();
  set_computed(false);
  // set_computed(false) has just disabled this button too. It is enabled again so that payments
  // can be entered before the first Get Data.
  u.info->setEnabled(true);
  u.heading->setText("VAT RETURN QUARTER  QTR-" + QString::number(quarter_));
}

// The grids are child widgets, which Qt destroys only after this class's members are gone. They
// drop their models first, so that no grid reaches lines of a destroyed record.
vat15::~vat15() {
  for (auto& page : grids_)
    for (platform::grid* g : page) g->setModel(nullptr);
}

void vat15::party_wise(int p) {
  if (p != 2 && p != 3) return;
  std::string ptycode;
  // The inner blocks close each dialog before the next one opens; only the copied answers live on.
  int ptrchoice = 0;
  {
    vatpty selection(prog(), s_, this);
    selection.exec();
    ptycode = selection.ptycode();
    ptrchoice = selection.ptrchoice();
  }
  const int btnval = p == 2 ? 23 : 24;
  ctx().vat.btnval = btnval;
  print_answer a;
  {
    vatprn dialog(prog(), btnval, this);
    dialog.exec();
    a = dialog.answer();
  }
  // The party dialog can only add the request for the printer dialog: any other value leaves the
  // print dialog's own choice. A cancelled answer is dealt with in print_parties.
  if (ptrchoice == 1) a.prnchoice = 1;
  print_parties(s_, ctx(), record_, p == 2, ptycode, a, out_);
}

void vat15::print(int p) {
  if (p < 0 || p > 6) return;
  const int btnval = print_of_page(p).btnval;
  ctx().vat.btnval = btnval;
  print_answer a;
  {
    vatprn dialog(prog(), btnval, this);
    dialog.exec();
    a = dialog.answer();
  }
  if (a.perview == "X") return;
  static const std::vector<size_t> none;
  // Pages 0, 1 and 6 have no filter, so they pass an empty list, which print_cursor ignores for
  // them.
  const std::vector<size_t>& shown = p >= 2 && p <= 5 ? shown_[size_t(p - 2)] : none;
  print_page(s_, ctx(), record_, p, shown, a, out_);
  // An empty annexure keeps the blank line it printed.
  if (p >= 2 && p <= 5) shown_[size_t(p - 2)] = shown_lines(record_, p - 2);
  // print_cursor may have added a line to the record, which the grids must pick up.
  for (platform::grid* g : grids_[size_t(p)]) g->rows()->refresh();
}

// Fills the boxes and the context's dates together. get_data reads the boxes, while fill_dealer
// takes its period text from the context.
void vat15::set_period_boxes() {
  const period p = quarter_period(ctx().year.org_fy, quarter_);
  ui_->from_date->setText(QString::fromStdString(p.from.dmy()));
  ui_->to_date->setText(QString::fromStdString(p.to.dmy()));
  runtime::vat_return_vars& v = ctx().vat;
  v.fdt = p.from;
  v.tdt = p.to;
}

bool vat15::from_left(Qt::Key) {
  const auto d = platform::typed_date(ui_->from_date);
  // An unreadable or empty box is passed on as an empty date, leaving the verdict to from_refusal;
  // an empty refusal text means the date is accepted.
  const std::string refusal = from_refusal(ctx(), d ? *d : date());
  if (refusal.empty()) return true;
  msg().alert(refusal);
  return false;
}

bool vat15::to_left(Qt::Key) {
  const auto f = platform::typed_date(ui_->from_date);
  const auto t = platform::typed_date(ui_->to_date);
  const std::string refusal = to_refusal(ctx(), f ? *f : date(), t ? *t : date());
  if (refusal.empty()) return true;
  msg().alert(refusal);
  return false;
}

void vat15::set_computed(bool on) {
  auto& u = *ui_;
  pages_->setEnabled(on);
  u.info->setEnabled(on);
  for (QPushButton* b : {u.challan, u.lock_return, u.post_voucher, u.set_print, u.worksheet7})
    b->setEnabled(on);
}

void vat15::choose_quarter(int qn) {
  if (qn < 1 || qn > 4) return;
  quarter_ = qn;
  {
    // setChecked emits toggled, whose handler would call this method again and compute twice; the
    // flag is up just for that call.
    choosing_ = true;
    QRadioButton* qs[] = {ui_->q1, ui_->q2, ui_->q3, ui_->q4};
    qs[qn - 1]->setChecked(true);
    choosing_ = false;
  }
  set_computed(false);
  ui_->heading->setText("VAT RETURN QUARTER  QTR-" + QString::number(qn));
  // Has to come before get_data, which takes its dates from the boxes: otherwise a change from
  // quarter 2 to 3 would be computed with the dates of quarter 2.
  set_period_boxes();
  find_or_append_quarter(s_, qn);
  get_data();
}

void vat15::get_data() {
  auto& u = *ui_;
  request rq;
  rq.quarter = quarter_;
  const auto f = platform::typed_date(u.from_date);
  const auto t = platform::typed_date(u.to_date);
  const period p = quarter_period(ctx().year.org_fy, quarter_);
  // A date that cannot be read falls back to the quarter's own limit, each end on its own.
  rq.from = f ? *f : p.from;
  rq.to = t ? *t : p.to;
  rq.fill_trade = u.fil_trad->isChecked();
  rq.fill_comm = u.fil_comm->isChecked();
  rq.mul_tax = u.mul_tax->isChecked();
  rq.mul_taxp = u.mul_taxp->isChecked();
  rq.goods1 = u.goods1->text().toStdString();
  rq.goods2 = u.goods2->text().toStdString();
  // The grids let go of the lines while the record is made anew.
  for (auto& shown : shown_) shown.clear();
  for (auto& page : grids_)
    for (platform::grid* g : page) g->rows()->refresh();
  // The hooks are called from within the computation, while the grids are empty and record_ still
  // holds the earlier result. Their dialogs hold the computation up until closed, and they should
  // not rely on record_.
  hooks h;
  h.split_errors = [this](const std::vector<split_error>& e) {
    commerr list(prog(), e, this);
    list.exec();
  };
  h.unassociated = [this] {
    msg().alert(unassociated_text, " ");
    if (prog().forms().has(setup::names::commlink)) prog().forms().open(setup::names::commlink, this);
  };
  h.message = [this](const std::string& m) { msg().alert(m); };
  // The qualified name is needed, as the plain one would find this member function. Pages are
  // enabled only after show_record has rebuilt the positions for the new lists.
  record_ = quarterly::get_data(s_, ctx(), rq, h);
  show_record();
  set_computed(true);
  pages_->setCurrentIndex(0);
  open_page(0);
  if (!base::alltrim(record_.vat_note).empty()) return_note();
}

void vat15::show_record() {
  const return_record& r = record_;
  auto set = [](QLineEdit* e, const decimal& x) { e->setText(amount(x)); };
  // Page 1: the worksheets' totals.
  for (int w = 0; w < 2; ++w) {
    decimal taxable, vat, schg;
    for (const rate_line& l : w == 0 ? r.vat23ws : r.vat24ws) {
      taxable += l.taxable;
      vat += l.vat;
      schg += l.schg;
    }
    // One row of eight boxes serves both worksheets: VAT-23 fills 0 to 3 and VAT-24 fills 4 to 7.
    // With VAT 100 and surcharge column 10, the last box of a group shows 110.
    const auto& t = totals_[0];
    set(t[size_t(w * 4)], taxable);
    set(t[size_t(w * 4 + 1)], vat);
    set(t[size_t(w * 4 + 2)], schg);
    set(t[size_t(w * 4 + 3)], vat + schg);
  }
  decimal cst_sale, cst;
  for (const rate_line& l : r.cstws) cst_sale += l.taxable, cst += l.vat;
  set(totals_[1][0], cst_sale);
  set(totals_[1][1], cst);
  // List n belongs to page n + 2. The positions must be ready before show_totals, which sums pages
  // 2 and 3 through them.
  for (int list = 0; list < 4; ++list) shown_[size_t(list)] = shown_lines(r, list);
  for (int p = 2; p <= 6; ++p) show_totals(p);
  for (int p : {2, 3}) {
    const auto& texts = p == 2 ? r.vat23ad : r.vat24ad;
    for (size_t i = 0; i < 13; ++i) summaries_[size_t(p)][i]->setText(q(texts[i]));
  }
  for (int p : {4, 5}) {
    const auto& texts = p == 4 ? r.sum18 : r.sum19;
    for (size_t i = 0; i < 6; ++i) summaries_[size_t(p)][i]->setText(q(texts[i]));
  }
  for (auto& page : grids_)
    for (platform::grid* g : page) g->rows()->refresh();
}

// Totals follow the filter: pages 2 and 3 add the lines in shown_, pages 4 and 5 test each line
// with passes, and page 6, which has no filter, adds every line.
void vat15::show_totals(int p) {
  const return_record& r = record_;
  auto set = [](QLineEdit* e, const decimal& x) { e->setText(amount(x)); };
  const auto& t = totals_[size_t(p)];
  if (p == 2 || p == 3) {
    decimal taxable, vat, schg;
    const std::vector<party_line>& lines = p == 2 ? r.vat23 : r.vat24;
    for (size_t i : shown_[size_t(p - 2)])
      taxable += lines[i].taxable, vat += lines[i].vatamt, schg += lines[i].sch_amt;
    set(t[0], taxable);
    set(t[1], vat);
    set(t[2], schg);
    set(t[3], vat + schg);
  } else if (p >= 4 && p <= 6) {
    decimal vog, ent;
    const std::vector<state_line>& lines = p == 4 ? r.vat18 : p == 5 ? r.vat19 : r.vat19gds;
    for (size_t i = 0; i < lines.size(); ++i) {
      // passes wants the list's number, not the page's: page 5 asks for list 3.
      if (p != 6 && !passes(r, p - 2, i)) continue;
      vog += lines[i].vog, ent += lines[i].enttax;
    }
    set(t[0], vog);
    if (p != 4) set(t[1], ent);
  }
}

void vat15::filter(int p) {
  if (p < 2 || p > 5) return;
  static const char* codes[] = {"S23", "S24", "S18", "S19"};
  {
    // shown_lines is given nothing but the record and the list, so the dialog has to leave its
    // selection in record_ for the next step to find.
    fltsum dialog(prog(), record_, codes[p - 2], this);
    dialog.exec();
  }
  shown_[size_t(p - 2)] = shown_lines(record_, p - 2);
  show_totals(p);
  // The summary texts come with the computed record and are not worked out for a selection, so
  // they are blanked until show_record fills them again.
  for (QLabel* l : summaries_[size_t(p)]) l->clear();
  for (platform::grid* g : grids_[size_t(p)]) g->rows()->refresh();
}

void vat15::open_page(int p) {
  if (p < 0 || p >= 8) return;
  // The dealer page has no grid, so it must return before grids_ is used.
  if (p == 7) {
    fill_dealer();
    return;
  }
  platform::grid* g = grids_[size_t(p)].front();
  // The cast relies on every grid in grids_ having a list_rows model. It is refreshed first so
  // that row_total below is current.
  auto* m = static_cast<list_rows*>(g->rows());
  m->refresh();
  for (int c = 0; c < m->columnCount(); ++c)
    if (m->column(c).field == m->focus) {
      if (m->row_total() > 0) g->setCurrentIndex(m->index(0, c));
      break;
    }
  g->setFocus();
}

void vat15::fill_dealer() {
  const runtime::company_vars& co = ctx().company;
  dealer_.name->setText(q(co.org_name));
  dealer_.add1->setText(q(co.org_add1));
  dealer_.add2->setText(q(co.org_add2) + " " + q(co.org_add3));
  dealer_.add3->setText(q(co.org_state));
  dealer_.tin->setText(q(co.org_tin));
  dealer_.pin->setText(q(co.org_pin));
  dealer_.email->setText(q(co.org_ph3));
  dealer_.pan->setText(q(co.org_pan));
  dealer_.adhar->setText(q(co.org_adhar));
  // At most 15 characters, and no more than company's column holds.
  if (table::area* c = data::open_if_exists(s_, "company"); c && c->column("org_adhar") >= 0)
    dealer_.adhar->setMaxLength(std::min(15, c->layout().fields()[size_t(c->column("org_adhar"))].len));
  // Both stay empty when the setup table, its row or the column is missing, so the boxes are
  // cleared and not left with earlier text.
  std::string mobile, password;
  if (table::area* su = data::open_if_exists(s_, "setup")) {
    su->go_top();
    if (!su->eof()) {
      if (su->column("emobile") >= 0) mobile = su->text("emobile");
      if (su->column("vat20pswd") >= 0) password = cred_.reveal(su->text("vat20pswd"));
    }
  }
  dealer_.mobile->setText(q(mobile));
  dealer_.password->setText(QString::fromStdString(password));
  dealer_.period->setText(QString::fromStdString("VAT RETURN FROM : " + ctx().vat.fdt.dmy() +
                                                 " To " + ctx().vat.tdt.dmy()));
}

std::optional<std::string> vat15::protected_password() {
  const std::string stored = cred_.protect(dealer_.password->text().toStdString());
  table::area* su = data::open_if_exists(s_, "setup");
  const int col = su ? su->column("vat20pswd") : -1;
  // The protected form can be longer than the password typed, and cut to the column's width it
  // would no longer be the text reveal needs. So 40 characters for a column of 30 are refused,
  // while exactly 30 pass. Without the column there is no width to test and the text is returned.
  if (col >= 0 && stored.size() > size_t(su->layout().fields()[size_t(col)].len)) {
    msg().alert("The e-filing password is not saved: column vat20pswd of setup is too narrow",
                "for its protected form.");
    return std::nullopt;
  }
  return stored;
}

void vat15::store_password() {
  if (const auto p = protected_password()) store_settings(s_, "setup", {{"vat20pswd", table::value(*p)}});
}

void vat15::save_detail() {
  table::changes setup = {{"emobile", table::value(dealer_.mobile->text().toStdString())}};
  // A password that does not fit is left out, but the mobile number and the company's details are
  // still stored.
  if (const auto p = protected_password()) setup.emplace_back("vat20pswd", table::value(*p));
  store_settings(s_, "setup", setup);
  runtime::company_vars& co = ctx().company;
  const std::string pan = dealer_.pan->text().toStdString(),
                    adhar = dealer_.adhar->text().toStdString(),
                    pin = dealer_.pin->text().toStdString(),
                    email = dealer_.email->text().toStdString();
  // The context is updated only once the company row is stored, so that it does not run ahead of
  // the table. The e-mail address is kept in org_ph3.
  if (store_company(s_, co.org_code,
                    {{"org_pan", table::value(pan)},
                     {"org_adhar", table::value(adhar)},
                     {"org_pin", table::value(pin)},
                     {"org_ph3", table::value(email)}})) {
    co.org_pan = pan;
    co.org_adhar = adhar;
    co.org_pin = pin;
    co.org_ph3 = email;
  }
}

void vat15::payment_information() {
  ctx().vat.cqtr = quarter_;
  find_or_append_quarter(s_, quarter_);
  if (prog().forms().has(startup::names::vatinfo)) prog().forms().open(startup::names::vatinfo, this);
  // The payments may have changed in the form just closed, so the return is computed again.
  get_data();
}

void vat15::return_note() {
  // The note dialog is given the session but no quarter, so the quarter's row is found or made
  // just before it opens.
  find_or_append_quarter(s_, quarter_);
  vatnote note(prog(), s_, this);
  note.exec();
}

// Writes "Y" or "N", the form the constructor's flag reads back at the next opening.
void vat15::store_switch(const char* name, const char* column, bool on) {
  store_settings(s_, name, {{column, table::value(on ? "Y" : "N")}});
}

}  // namespace vemo::vat::quarterly
