/*
 * Shows one account's ledger for a period and passes the same rows on to print, PDF, workbook and
 * related screens. take_account fixes the account from the record actmst stands on, and view
 * rebuilds the cursor `ledger` from the two dates, the opening balance letter and the item switch;
 * the grid, the panel of other legs and the layouts then read that cursor. An empty code_ means
 * that no account is chosen, and view, print, pdf and the row actions return at once on it.
 * Screens opened by name learn the account from ctx().doc, from arguments or from the current
 * record of actmst.
 */
#include "ledger/books/forms/act_stat.h"

#include <QBrush>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/books/act_new.h"
#include "ledger/books/actxls.h"
#include "ledger/books/actdet.h"
#include "ledger/books/forms/mulyear.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_act_stat.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::rtrim;

namespace {

// The statement's rows: amounts blank at zero, no balance on a row without an
// amount, whose description shows red.
class ledger_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;

  // A balance of zero is still printed when the row has a debit or credit, since it is then a real
  // result: a credit of 500 that settles a debit of 500 leaves its own debit blank but shows the
  // zero balance.
  QString text(int row, const QString& field) const override {
    if (field == "dr" || field == "cr" || field == "netbal") {
      const table::value v = safe(row, field);
      if (v.type() != table::value::kind::number) return {};
      if (field != "netbal" && v.number().is_zero()) return {};
      if (field == "netbal" && !amount(row)) return {};
      return QString::fromStdString(v.number().str(2));
    }
    return area_rows::text(row, field);
  }
  // The colour role is answered here in full, and an empty QVariant leaves the view its default
  // colour. The other roles go to the base class.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::ForegroundRole && index.isValid()) {
      if (column(index.column()).field == "desc" && !amount(index.row())) return QBrush(Qt::red);
      return {};
    }
    return area_rows::data(index, role);
  }

 private:
  // A failed read yields an empty value instead of an exception, which would otherwise pass
  // through Qt while it paints. Callers test the kind before they take a number.
  table::value safe(int row, const QString& field) const {
    try {
      return value_at(row, field);
    } catch (const std::exception&) {
      return {};
    }
  }
  bool amount(int row) const {
    const table::value dr = safe(row, "dr"), cr = safe(row, "cr");
    return (dr.type() == table::value::kind::number && !dr.number().is_zero()) ||
           (cr.type() == table::value::kind::number && !cr.number().is_zero());
  }
};

// Enter opens the row's voucher or document.
class statement_grid : public platform::grid {
 public:
  statement_grid(act_stat& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      f_.run([this] { f_.open_line(); });
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  act_stat& f_;
};

// A field that holds no date gives the empty date, so callers need not handle an optional.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

QString text_of(std::string_view t) { return platform::shown(t, platform::program_codepage()); }

}  // namespace

act_stat::act_stat(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::act_stat>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  const auto [from, to] = opening_period(ctx().year, base::date::today());
  u.from->setValidator(new platform::field_entry(platform::field_kind::date, u.from));
  u.to->setValidator(new platform::field_entry(platform::field_kind::date, u.to));
  u.priorop->setValidator(new platform::field_entry(platform::field_kind::upper, u.priorop));
  u.from->setText(QString::fromStdString(from.dmy()));
  u.to->setText(QString::fromStdString(to.dmy()));
  u.priorop->setText("Y");
  ctx().doc.act_cash = 1;
  // The address is kept so that the destructor can tell this form's cursor from another one opened
  // later under the same alias.
  ledger_ = &create_ledger(s_);
  rows_ = new ledger_rows(*ledger_, this);
  grid_ = new statement_grid(*this, u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Date", "date1", false, 10, {}},
                      {"Type", "type", false, 4, {}},
                      {"Description                                        Qty.           Rate"
                       "        Amount",
                       "desc",
                       false,
                       64,
                       {}},
                      {"Debit (Rs)", "dr", false, 13, {}},
                      {"Credit (Rs)", "cr", false, 13, {}},
                      {"Balance", "netbal", false, 13, {}},
                      {"DC", "dc", false, 3, {}}});
  grid_->verticalHeader()->hide();
  grid_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // This has to follow bind: a Qt view gets a new selection model when its model is set, and a
  // connection made earlier would stay with the old one.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_panel(); });
  // Esc leaves the field without the date check, so a half-typed period does not keep the user
  // from closing the form.
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.priorop,
        {.valid = [this](Qt::Key) { return priorop_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnlist, [this] { choose_account(); });
  on_click(u.btnview, [this] { view(); });
  on_click(u.itemdet, [this] { switch_items(); });
  on_click(u.btnprint, [this] { print(); });
  on_click(u.btnpdf, [this] { pdf(); });
  on_click(u.btnnext, [this] { other_year('A'); });
  on_click(u.btnprior, [this] { other_year('P'); });
  on_click(u.btnnotepad, [this] { notepad(); });
  on_click(u.btnpassbook, [this] { pass_book(); });
  on_click(u.btnreceivable, [this] { pending('R'); });
  on_click(u.btnpayable, [this] { pending('P'); });
  on_click(u.btndirect, [this] {
    open_named(names::legentry.text.data());
  });
  on_click(u.btnsearch, [this] { open_named(names::find.text.data()); });
  on_click(u.btnprintset, [this] {
    if (this->prog().forms().has(names::statset)) this->prog().forms().open(names::statset, this);
  });
  on_click(u.btnxls, [this] { export_xls("L"); });
  on_click(u.btnmail, [this] { export_xls("LX"); });
  on_click(u.btnexit, [this] { reject(); });
  set_cancel(u.btnexit);
  for (QLabel* l : {u.det1, u.det2, u.det3, u.det4, u.det5}) l->clear();
  u.btnpassbook->hide();
  // With no account yet this disables the account's buttons; take_account calls it again once
  // there is one.
  enable();
  u.btnlist->setFocus();
}

// The statement's cursor goes with the form, so that no later form finds it
// under its alias.
act_stat::~act_stat() {
  // The view goes before its model, and both go before the cursor they read is closed. Left to Qt,
  // these children would be deleted only after this body, with the area already gone. Deleting a
  // child takes it off its parent's list, so it is not deleted twice.
  delete grid_;
  delete rows_;
  try {
    // The cursor is closed only while the alias still names this form's own area. Failures are
    // swallowed because an exception leaving a destructor ends the program.
    if (s_.find("ledger") == ledger_) s_.close("ledger");
  } catch (...) {
  }
}

// A button is enabled only when its screen is registered, and, apart from the print settings, the
// pass book and the account list, only with an account chosen. The pass book button is instead
// hidden unless the nature is "0401" or "1003". The two pending lists need nature "0602" or "1004"
// and their own setup setting at "Y".
void act_stat::enable() {
  auto& u = *ui_;
  const bool chosen = !code_.empty();
  auto has = [this](std::string_view n) { return prog().forms().has(n); };
  u.btnview->setEnabled(chosen);
  u.btnprint->setEnabled(chosen);
  u.btnpdf->setEnabled(chosen);
  u.btnnext->setEnabled(chosen && has(names::mulyear.text));
  u.btnprior->setEnabled(chosen && has(names::mulyear.text));
  u.btnnotepad->setEnabled(chosen && has(names::notepad1.text));
  u.btnsearch->setEnabled(chosen && has(names::find.text));
  u.btnprintset->setEnabled(has(names::statset.text));
  u.btnxls->setEnabled(chosen && has(names::actxls.text));
  u.btnmail->setEnabled(chosen && has(names::actxls.text));
  u.btndirect->setEnabled(chosen && direct_entry_allowed(ctx().user) && has(names::legentry.text));
  u.btnpassbook->setVisible(chosen && (nature_ == "0401" || nature_ == "1003"));
  u.btnpassbook->setEnabled(has(names::passbook.text));
  const bool party = chosen && (nature_ == "0602" || nature_ == "1004");
  u.btnreceivable->setEnabled(party && data::setting(s_, "setup", "btb") == "Y" &&
                              has(names::pendpay.text));
  u.btnpayable->setEnabled(party && data::setting(s_, "setup", "b_pur") == "Y" &&
                           has(names::pendpay.text));
}

void act_stat::open_named(const char* name) {
  if (code_.empty() || !prog().forms().has(name)) return;
  // The form is opened without an argument, so the account has to be in ctx().doc before the call.
  ctx().doc.actcd = code_;
  prog().forms().open(std::string_view(name), this);
}

void act_stat::pass_book() {
  if (code_.empty() || !prog().forms().has(names::passbook)) return;
  prog().forms().open(names::passbook, this, {code_, typed(ui_->from), typed(ui_->to)});
}

void act_stat::pending(char side) {
  if (code_.empty() || !prog().forms().has(names::pendpay)) return;
  ctx().doc.actcd = code_;
  ctx().doc.fdt = typed(ui_->from);
  ctx().doc.tdt = typed(ui_->to);
  prog().forms().open(names::pendpay, this,
                      {side, code_, typed(ui_->to), rtrim(name_), rtrim(town_)});
}

void act_stat::show_current() {
  table::area& led = s_.select("ledger");
  // The record number is noted before the reload, with 0 for a cursor past its end. The grid row
  // is then looked up by record, and the selection is left alone when the record has no row.
  const uint32_t at = led.eof() ? 0 : led.recno();
  rows_->reload();
  const int row = at ? rows_->row_of(at) : -1;
  if (row >= 0) grid_->setCurrentIndex(rows_->index(row, 5));
}

void act_stat::run_to(base::date to) {
  // An empty date changes nothing, neither the field nor the statement.
  if (to.empty()) return;
  ui_->to->setText(QString::fromStdString(to.dmy()));
  view();
}

void act_stat::export_xls(const char* how) {
  if (code_.empty() || !prog().forms().has(names::actxls)) return;
  ctx().doc.actcd = code_;
  prog().forms().open(names::actxls, this, std::string(how));
  // "LX" goes on to the mail form with the workbook attached by name; "L" stops after the export
  // and rewinds the ledger below.
  if (std::string_view(how) == "LX") {
    if (!prog().forms().has(names::sendmail)) return;
    table::area& act = data::open(s_, "actmst");
    // The recipient comes from the record actmst stands on, and is blank when the area is past its
    // end.
    const std::string to = act.eof() ? "" : alltrim(act.get("am_email").text());
    prog().forms().open(names::sendmail, this,
                        {to, statement_workbook,
                         "Statement of " + alltrim(name_) + " From " + typed(ui_->from).dmy() +
                             "  To " + typed(ui_->to).dmy(),
                         "Open This file in MS Excel"});
    return;
  }
  s_.select("ledger").go_top();
  rows_->reload();
}

void act_stat::choose_account() {
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  // The list starts from the first account by name. When no list is registered, this is also the
  // account that take_account picks up.
  act.go_top();
  if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, std::string());
  take_account();
}

void act_stat::take_account() {
  table::area& act = data::open(s_, "actmst");
  if (act.eof()) return;
  const std::string block = act.column("am_block") >= 0 ? act.get("am_block").text() : "";
  // The refusal is decided before any member changes, so a blocked account leaves the previous
  // account and its statement in place.
  if (auto refusal = account_refusal(ctx().user.user_name, block)) {
    msg().alert(*refusal, "");
    return;
  }
  code_ = act.get("am_code").text();
  name_ = act.get("am_name").text();
  town_ = act.get("am_town").text();
  nature_ = alltrim(act.get("am_type").text());
  // The tax columns may be absent from the table; column gives a negative index then, and the
  // caption gets an empty text.
  const std::string tin = act.column("am_tin") >= 0 ? act.get("am_tin").text() : "";
  const std::string gstin = act.column("am_gstin") >= 0 ? act.get("am_gstin").text() : "";
  ui_->actname->setText(platform::shown(account_caption(name_, town_, tin, gstin), act));
  ctx().doc.actcd = code_;
  // The year stepping belongs to one account, so a new object replaces the one made for the
  // account before.
  years_ = std::make_unique<multi_year>(s_, ctx(), msg(),
                                        year_account{code_, rtrim(name_), rtrim(town_)});
  s_.select("ledger").zap();
  enable();
  view();
}

// Rebuilds the statement from the fields as they stand now and refreshes totals, grid and panel in
// that order. The period also goes into ctx().doc. Any letter but "N" counts as yes for the
// opening balance.
void act_stat::view() {
  if (code_.empty()) return;
  const base::date from = typed(ui_->from), to = typed(ui_->to);
  ctx().doc.fdt = from;
  ctx().doc.tdt = to;
  totals_ = build_statement(
      s_, {code_, from, to, ui_->priorop->text().trimmed().toUpper() != "N", items_});
  auto& u = *ui_;
  u.totdr->setText(QString::fromStdString(totals_.tot_dr.str(2)));
  u.totcr->setText(QString::fromStdString(totals_.tot_cr.str(2)));
  u.totbal->setText(QString::fromStdString(totals_.balance));
  u.totside->setText(QString::fromStdString(totals_.side));
  rows_->reload();
  // Returns to the row last opened with Enter, held within the new list: a remembered row 7 in a
  // list of 5 rows becomes row 4. An empty list gives -1 and selects nothing.
  const int row = std::min(rcc_, rows_->row_total() - 1);
  if (row >= 0) grid_->setCurrentIndex(rows_->index(row, 5));
  show_panel();
  table::area& act = data::open(s_, "actmst");
  // The notepad opens by itself at most once in the life of the form, for the first account viewed
  // whose autoshow is "Y". The flag is cleared before the call, so a view run meanwhile does not
  // open it again.
  if (showmes_ && !act.eof() && act.column("autoshow") >= 0 &&
      rtrim(act.get("autoshow").text()) == "Y" && prog().forms().has(names::notepad1)) {
    showmes_ = false;
    notepad();
  }
  grid_->setFocus();
}

void act_stat::switch_items() {
  if (code_.empty()) return;
  items_ = !items_;
  ui_->itemdet->setText(items_ ? "Off item Detail" : "Click For Show item Detail");
  // The fixed font keeps quantity, rate and amount of the item lines under their places in the
  // long description heading. The constructor sets the same font because items_ starts true.
  grid_->setFont(items_ ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                        : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  view();
}

// Fills the labels with the other legs of the current row's voucher. They are cleared first, so a
// row without a voucher number, or no row at all, leaves the panel blank instead of showing the
// previous voucher.
void act_stat::show_panel() {
  QLabel* lines[] = {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5};
  for (QLabel* l : lines) l->clear();
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || code_.empty()) return;
  const table::value no = rows_->value_at(at.row(), "num");
  if (no.type() != table::value::kind::number || no.number().is_zero()) return;
  const voucher_key k{rows_->value_at(at.row(), "date").day(),
                      rtrim(rows_->value_at(at.row(), "type").text()),
                      std::stoll(no.number().str(0))};
  const auto legs = other_legs(s_, k, code_, ctx().company.org_cc);
  for (std::size_t i = 0; i < legs.size(); ++i) lines[i]->setText(text_of(legs[i]));
}

void act_stat::open_line() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || code_.empty()) return;
  const table::value no = rows_->value_at(at.row(), "num");
  if (no.type() != table::value::kind::number || no.number().is_zero()) return;
  const std::string type = rtrim(rows_->value_at(at.row(), "type").text());
  const names::voucher_key k{std::stol(no.number().str(0)),
                             rows_->value_at(at.row(), "date").day(), type};
  // Remembered before the other form opens, because the view at the end reads rcc_ to come back to
  // this row. The rebuild picks up whatever was changed in the voucher.
  rcc_ = at.row();
  if (type == "SL" || type == "SR") {
    if (!prog().forms().has(names::invview)) return;
    prog().forms().open(names::invview, this, k);
  } else {
    if (!prog().forms().has(names::voucher)) return;
    prog().forms().open(names::voucher, this, k);
  }
  view();
}

void act_stat::print() {
  if (code_.empty()) return;
  // Any printer kind but "L" takes the text statement. The form is hidden for that time and shown
  // again on both ways out; without the catch, a failure would leave it hidden.
  if (ctx().year.org_ptr != "L") {
    hide();
    try {
      act_new(s_, ctx(), msg(),
              {code_, typed(ui_->from), typed(ui_->to),
               ui_->priorop->text().trimmed().toUpper() != "N"});
    } catch (...) {
      show();
      throw;
    }
    show();
    return;
  }
  auto file = platform::find_layout(platform::layout_folder(), "actstat");
  if (!file) throw base::failure("The report layout actstat is not in the layouts folder");
  table::area& led = s_.select("ledger");
  platform::report_input in;
  in.cursor = &led;
  in.variables["ptyname"] = table::value(alltrim(name_));
  in.variables["ptytown"] = table::value(alltrim(town_));
  in.variables["ptyadd"] = table::value("");
  // The totals are summed from the cursor's own rows, so they agree with the lines the layout
  // prints. The loop ends past the last row, hence the go_top before the report runs.
  base::decimal ttdr, ttcr;
  for (led.go_top(); !led.eof(); led.skip()) {
    ttdr += led.get("dr").number();
    ttcr += led.get("cr").number();
  }
  in.variables["ttdr"] = ttdr;
  in.variables["ttcr"] = ttcr;
  in.variables["fdt"] = typed(ui_->from);
  in.variables["tdt"] = typed(ui_->to);
  in.variables["org_name"] = table::value(rtrim(ctx().company.org_name));
  led.go_top();
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  led.go_top();
  if (ui_->printerchoice->isChecked())
    platform::print_report(doc, true, this);
  else
    platform::preview_report(doc, "Statement of Account", this);
}

void act_stat::pdf() {
  if (code_.empty()) return;
  auto file = platform::find_layout(platform::layout_folder(), "actstat");
  if (!file) throw base::failure("The report layout actstat is not in the layouts folder");
  table::area& act = data::open(s_, "actmst");
  table::area& led = s_.select("ledger");
  platform::report_input in;
  in.cursor = &led;
  // Pin and state are added only when filled: town "Pune", pin "411001" and state "MH" give "Pune
  // PIN : 411001 [ MH ]". With actmst past its end the town stands alone.
  std::string town = alltrim(town_);
  if (!act.eof()) {
    if (const std::string pin = alltrim(act.get("am_pin").text()); !pin.empty())
      town += "  PIN : " + pin;
    if (const std::string st = alltrim(act.get("am_state").text()); !st.empty())
      town += " [ " + st + " ]";
    in.variables["ptyadd"] =
        table::value(alltrim(alltrim(act.get("am_add1").text()) + " " +
                             alltrim(act.get("am_add2").text()) + " " +
                             alltrim(act.get("am_add3").text())));
  }
  in.variables["ptyname"] = table::value(alltrim(name_));
  in.variables["ptytown"] = table::value(town);
  // Here the printer choice is handed to the layout as a number; unlike in print, it does not
  // decide between printing and preview.
  in.variables["cstamp"] = ui_->printerchoice->isChecked() ? 1 : 0;
  base::decimal ttdr, ttcr;
  for (led.go_top(); !led.eof(); led.skip()) {
    ttdr += led.get("dr").number();
    ttcr += led.get("cr").number();
  }
  in.variables["ttdr"] = ttdr;
  in.variables["ttcr"] = ttcr;
  in.variables["fdt"] = typed(ui_->from);
  in.variables["tdt"] = typed(ui_->to);
  in.variables["org_name"] = table::value(rtrim(ctx().company.org_name));
  led.go_top();
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  led.go_top();
  // The path is the same for each account and period, so a later PDF takes the place of the
  // earlier one.
  const auto path = base::to_host("\\xlsfile\\actstate.pdf");
  std::filesystem::create_directories(path.parent_path());
  platform::write_report_pdf(doc, path.string());
  platform::preview_report(doc, "Statement of Account", this);
}

void act_stat::other_year(char direction) {
  if (code_.empty() || !years_) return;
  // step answers whether there is a year to show; on false nothing opens and the statement stays
  // as it is.
  if (years_->step(direction)) open_years(prog(), s_, *years_, this);
}

void act_stat::notepad() {
  if (code_.empty() || !prog().forms().has(names::notepad1)) return;
  table::area& act = data::open(s_, "actmst");
  // The notepad gets no argument, so actmst is first put back on this account by its code. The
  // area stays in code order afterwards; choose_account sets the name order again itself.
  data::set_order(act, "act_code");
  act.seek(table::value(code_));
  prog().forms().open(names::notepad1, this);
}

bool act_stat::to_left() {
  // Only a To date before the From date is refused, so a period of a single day passes. Returning
  // false marks the field as not valid.
  if (!(typed(ui_->to) < typed(ui_->from))) return true;
  msg().box(invalid_date, "", runtime::buttons::ok_cancel);
  return false;
}

bool act_stat::priorop_left() {
  const QString t = ui_->priorop->text().trimmed().toUpper();
  // Small letters and blanks around the letter are accepted, as view trims and raises the text in
  // the same way.
  if (t == "Y" || t == "N") return true;
  msg().box(prior_op_letter, "", runtime::buttons::ok);
  return false;
}

}  // namespace vemo::ledger::books
