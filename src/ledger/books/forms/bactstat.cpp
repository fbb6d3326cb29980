/*
 * Runs the account statement screen: an account is chosen, its ledger is built for a period, and
 * the result is shown, printed, mailed or handed to other forms. take_account stores the account
 * in act_ and code_ and calls view, which builds the cursor ledger and totals_; the grid, the
 * panel and the reports work from those. Forms that need the account's row in actmst are opened
 * through on_account_row, with actmst_place putting the table back afterwards. An empty code_
 * means that no account is chosen.
 */
#include "ledger/books/forms/bactstat.h"

#include <QFontDatabase>
#include <QHeaderView>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/act_new.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_bactstat.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

// The statement's rows: amounts blank at zero, and no balance on a line
// without an amount (a voucher-detail line, the blank row).
class statement_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;

  QString text(int row, const QString& field) const override {
    if (field == "dr" || field == "cr" || field == "netbal") {
      const value v = value_at(row, field);
      if (v.type() != value::kind::number) return {};
      // The balance depends on the row's amounts, not on its own value. With debit 500 and a
      // balance of 0 it shows "0.00"; with no debit and no credit it stays blank even if netbal
      // holds 500.
      if (field == "netbal" ? !amount(row) : v.number().is_zero()) return {};
      return QString::fromStdString(v.number().str(2));
    }
    return area_rows::text(row, field);
  }

 private:
  bool amount(int row) const {
    return !value_at(row, "dr").number().is_zero() || !value_at(row, "cr").number().is_zero();
  }
};

// A box without a readable date gives an empty date instead of an error, so callers must be ready
// for one.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

QString text_of(std::string_view t) { return platform::shown(t, platform::program_codepage()); }

// actmst's order and row, put back when the scope ends.
class actmst_place {
 public:
  // Must be made before the code that moves actmst or selects another area, since it records the
  // state it finds: the selected alias, the order's name and the row.
  explicit actmst_place(table::session& s)
      : s_(s), selected_(s.current_or_none() ? s.current_or_none()->alias() : "") {
    if (table::area* a = s.find("actmst")) {
      order_ = a->current_order() ? a->current_order()->name() : "";
      // 0 stands for a table that was past its last row, which has no row number to return to.
      recno_ = a->eof() ? 0 : a->recno();
    }
  }
  // Nothing may be thrown out of here: an exception leaving a destructor ends the program. Putting
  // the place back is therefore tried, and a failure is dropped.
  ~actmst_place() {
    try {
      if (table::area* a = s_.find("actmst")) {
        // The order goes back first, because go_bottom and skip below move by the order in force.
        a->set_order(order_);
        // The table may have shrunk meanwhile: with row 40 remembered and 38 rows left, go is not
        // called. Then, as for 0, stepping on from the bottom row leaves the table past its end.
        if (recno_ != 0 && recno_ <= a->reccount())
          a->go(recno_);
        else
          a->go_bottom(), a->skip();
      }
      // The area selected before may have been closed in the meantime, so it is looked up by alias
      // first.
      if (!selected_.empty() && s_.find(selected_)) s_.select(selected_);
    } catch (...) {
    }
  }
  // A copy would put the same place back a second time, at the end of its own scope.
  actmst_place(const actmst_place&) = delete;
  actmst_place& operator=(const actmst_place&) = delete;

 private:
  table::session& s_;
  std::string selected_, order_;
  uint32_t recno_ = 0;
};

}  // namespace

bactstat::bactstat(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::bactstat>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  // The boxes start with a period derived from the year and today's date; the user can change both
  // before the statement is viewed.
  const auto [from, to] = opening_period(ctx().year, base::date::today());
  u.from->setValidator(new platform::field_entry(platform::field_kind::date, u.from));
  u.to->setValidator(new platform::field_entry(platform::field_kind::date, u.to));
  u.priorop->setValidator(new platform::field_entry(platform::field_kind::upper, u.priorop));
  u.from->setText(QString::fromStdString(from.dmy()));
  u.to->setText(QString::fromStdString(to.dmy()));
  u.priorop->setText("Y");
  // The cursor ledger must exist before the rows are made on it. It stays the same cursor from
  // then on: take_account empties it and view fills it.
  create_ledger(s_);
  rows_ = new statement_rows(s_.select("ledger"), this);
  grid_ = new platform::grid(u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Date", "date", false, 10, {}},
                      {"Type", "type", false, 4, {}},
                      {"Description", "desc", false, 60, {}},
                      {"Debit", "dr", false, 13, {}},
                      {"Credit", "cr", false, 13, {}},
                      {"Balance", "netbal", false, 13, {}},
                      {"Dr/Cr", "dc", false, 4, {}}});
  grid_->verticalHeader()->hide();
  // The arrows move in the grid; Tab leaves it for the fields.
  grid_->setTabKeyNavigation(false);
  // Connected after bind, which gives the grid its model and with it the selection model used
  // here.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_panel(); });
  // The order of the two dates is checked on leaving the second box, when both have been typed.
  // Escape skips the check, so a wrong date does not hold the user in the screen.
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.priorop,
        {.valid = [this](Qt::Key) { return priorop_left(); }, .skip_valid_on_escape = true});
  // With this policy Qt sends a signal on a right click in place of its own menu, and the signal
  // opens the account for editing.
  u.actname->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.actname, &QWidget::customContextMenuRequested, [this](const QPoint&) { edit_account(); });
  on_click(u.btnlist, [this] { choose_account(); });
  on_click(u.btnview, [this] { view(); });
  on_click(u.btnprint, [this] { print(); });
  on_click(u.btnpdf, [this] { pdf(); });
  on_click(u.btnpassbook, [this] { pass_book(); });
  on_click(u.detail, [this] { switch_detail(); });
  on_click(u.notepad, [this] { notepad(); });
  on_click(u.printset, [this] { print_setting(); });
  on_click(u.search, [this] { search(); });
  on_click(u.mail, [this] { mail(); });
  on_click(u.xls, [this] { export_xls(); });
  on_click(u.letter, [this] { letter(); });
  on_click(u.multi, [this] { multi_year(); });
  on_click(u.btnexit, [this] { reject(); });
  set_cancel(u.btnexit);
  u.notepad->setToolTip("Click for add remarks to account");
  for (QLabel* l : {u.det1, u.det2, u.det3, u.det4, u.det5}) l->clear();
  grid_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  enable();
  u.btnlist->setFocus();
}

// The views are closed with the form. Exceptions are stopped here, since one leaving a destructor
// would end the program.
bactstat::~bactstat() {
  try {
    close_bactstat_views(s_);
  } catch (...) {
  }
}

// Two conditions are mixed here: an account has been chosen, and the program has the form that a
// button opens. To be called after code_ or act_ changes to another account; the actions test the
// same conditions again for themselves.
void bactstat::enable() {
  auto& u = *ui_;
  const bool chosen = !code_.empty();
  auto has = [this](std::string_view n) { return prog().forms().has(n); };
  u.btnview->setEnabled(chosen);
  u.btnprint->setEnabled(chosen);
  u.btnpdf->setEnabled(chosen);
  // act_ is tested before its type is read, as it holds nothing when the account could not be
  // read.
  u.btnpassbook->setVisible(chosen && act_ && (act_->type == "0401" || act_->type == "1003"));
  u.btnpassbook->setEnabled(has(names::passbook.text));
  u.notepad->setEnabled(has(names::notepad1.text));
  u.printset->setEnabled(has(names::statset.text));
  u.search->setEnabled(has(names::find.text));
  u.mail->setEnabled(has(names::sendmail.text));
  u.xls->setEnabled(has(names::actxls.text));
  u.multi->setEnabled(has(names::mulstat.text));
}

// Runs f while actmst stands on the row of code_, for forms that work on the table's current row.
// The order and row from before come back when keep goes out of scope, also when f throws. If the
// code is not found, f does not run.
void bactstat::on_account_row(const std::function<void()>& f) {
  actmst_place keep(s_);
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  // The key is sought at its full width of four: "A1" becomes "A1" and two blanks.
  if (!act.seek(value(base::padr(code_, 4)))) return;
  f();
}

void bactstat::choose_account() {
  std::string code;
  {
    actmst_place keep(s_);
    table::area& act = data::open(s_, "actmst");
    data::set_order(act, "act_name");
    act.go_top();
    if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, std::string());
    // Copied out while the row is still current; the end of the block moves the table away from
    // it.
    if (!act.eof()) code = alltrim(act.get("am_code").text());
  }
  if (!code.empty()) take_account(code);
}

void bactstat::take_account(const std::string& code) {
  // An unknown code ends the call here, before the caption, the ledger or the shared document
  // settings are touched.
  act_ = read_account(s_, code);
  if (!act_) return;
  code_ = act_->code;
  ui_->actname->setText(text_of(account_caption(act_->name, act_->town, act_->tin, act_->gstin)));
  // actdet falls back on this code when it is opened without one.
  ctx().doc.actcd = code_;
  // Emptied so that no line of the former account remains when view builds the new ledger.
  s_.find("ledger")->zap();
  enable();
  view();
}

// Builds the statement again from the boxes as they stand, so it is the call to make after a
// change of account, period or detail. The dates are also put in ctx().doc for the rest of the
// program.
void bactstat::view() {
  if (code_.empty()) return;
  const base::date from = typed(ui_->from), to = typed(ui_->to);
  ctx().doc.fdt = from;
  ctx().doc.tdt = to;
  // Any letter but "N" brings in the prior opening; priorop_left limits what is typed to the two
  // letters.
  totals_ = build_bactstat(
      s_, {code_, from, to, ui_->priorop->text().trimmed().toUpper() != "N", detail_});
  auto& u = *ui_;
  u.totdr->setText(QString::fromStdString(totals_.tot_dr.str(2)));
  u.totcr->setText(QString::fromStdString(totals_.tot_cr.str(2)));
  u.totbal->setText(QString::fromStdString(totals_.balance));
  u.totside->setText(QString::fromStdString(totals_.side));
  rows_->reload();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 5));
  // Called directly as well, because the current cell may be the same as before, and Qt then sends
  // no currentChanged although the ledger under it is new.
  show_panel();
  if (!remarks_shown_ && act_ && act_->autoshow == "Y" && prog().forms().has(names::notepad1)) {
    // Set before the form opens, so remarks marked to show by themselves come up once and not at
    // each later view, even if opening them fails.
    remarks_shown_ = true;
    notepad();
  }
  grid_->setFocus();
}

void bactstat::switch_detail() {
  if (code_.empty()) return;
  detail_ = !detail_;
  ui_->detail->setText(detail_ ? "Off Voucher Detail" : "Click For Show Voucher Detail");
  if (detail_) {
    QFont mono("Courier New");
    mono.setStyleHint(QFont::TypeWriter);
    grid_->setFont(mono);
  } else {
    QFont arial("Arial");
    arial.setStyleHint(QFont::SansSerif);
    grid_->setFont(arial);
  }
  // Comes last, so that the rebuild reads the new detail_ and the rows appear in the new font.
  view();
}

void bactstat::show_panel() {
  QLabel* labels[] = {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5};
  for (QLabel* l : labels) l->clear();
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || code_.empty()) return;
  const value no = rows_->value_at(at.row(), "num");
  // Detail lines and the blank row have no voucher number; the panel is left empty for them.
  if (no.type() != value::kind::number || no.number().is_zero()) return;
  // date, type without its padding and number identify the voucher; a number of 48 is written "48"
  // without decimals and parsed back to an integer.
  const voucher_key k{rows_->value_at(at.row(), "date").day(),
                      rtrim(rows_->value_at(at.row(), "type").text()),
                      std::stoll(no.number().str(0))};
  const auto legs = bactstat_legs(s_, k, code_, ctx().company.org_cc);
  // There are five labels, so bactstat_legs may return no more than five lines.
  for (std::size_t i = 0; i < legs.size(); ++i) labels[i]->setText(text_of(legs[i]));
}

// Used by print, pdf and mail; phone adds the variable actphone, which print alone asks for.
// Relies on ledger and totals_ as the last view left them.
platform::report_document bactstat::statement_doc(bool phone) {
  auto file = platform::find_layout(platform::layout_folder(), "actstat");
  if (!file) throw base::failure("The report layout actstat is not in the layouts folder");
  // Read again so that changes made to the account since it was chosen reach the paper. If it can
  // no longer be read, the statement runs with an empty account.
  act_ = read_account(s_, code_);
  const party_vars p = party_of(act_.value_or(bactstat_account{}));
  table::area& led = s_.select("ledger");
  platform::report_input in;
  in.cursor = &led;
  in.variables["ptyname"] = value(p.ptyname);
  in.variables["ptytown"] = value(p.ptytown);
  in.variables["ptyadd"] = value(p.ptyadd);
  if (phone) in.variables["actphone"] = value(p.actphone);
  in.variables["cstamp"] = ui_->cstamp->isChecked() ? 1 : 0;
  in.variables["ttdr"] = totals_.tot_dr;
  in.variables["ttcr"] = totals_.tot_cr;
  in.variables["fdt"] = typed(ui_->from);
  in.variables["tdt"] = typed(ui_->to);
  in.variables["org_name"] = value(rtrim(ctx().company.org_name));
  // The report starts from the first row, and the second go_top undoes its run through the cursor
  // that the grid also reads.
  led.go_top();
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  led.go_top();
  return doc;
}

// mail builds the same path by itself and anyact::output writes to it too, so a new name has to be
// changed in all three. Missing folders are created first.
void bactstat::write_pdf(const platform::report_document& doc) {
  const auto path = base::to_host("\\xlsfile\\actstate.pdf");
  std::filesystem::create_directories(path.parent_path());
  platform::write_report_pdf(doc, path.string());
}

void bactstat::print() {
  if (code_.empty()) return;
  // Only a year with org_ptr "L" goes through the report preview; otherwise act_new does the
  // printing, with this form hidden meanwhile.
  if (ctx().year.org_ptr != "L") {
    hide();
    try {
      act_new(s_, ctx(), msg(),
              {code_, typed(ui_->from), typed(ui_->to),
               ui_->priorop->text().trimmed().toUpper() != "N"});
    } catch (...) {
      // Without this a failure in act_new would leave the form hidden; the error itself still goes
      // on to the caller.
      show();
      throw;
    }
    show();
    // act_new empties `ledger`: the statement as it was shown.
    view();
    return;
  }
  platform::preview_report(statement_doc(true), "Statement of Account", this);
}

void bactstat::pdf() {
  if (code_.empty()) return;
  const platform::report_document doc = statement_doc(false);
  write_pdf(doc);
  platform::preview_report(doc, "Statement of Account", this);
}

void bactstat::mail() {
  if (code_.empty() || !prog().forms().has(names::sendmail)) return;
  write_pdf(statement_doc(false));
  prog().forms().open(names::sendmail, this,
                      {act_ ? act_->email : "", base::to_host("\\xlsfile\\actstate.pdf").string(),
                       statement_subject(act_ ? act_->name : "", typed(ui_->from), typed(ui_->to)),
                       "Open This file in PDF"});
}

void bactstat::export_xls() {
  if (code_.empty() || !prog().forms().has(names::actxls)) return;
  on_account_row([this] { prog().forms().open(names::actxls, this, std::string("L")); });
  // The rows are read again after the export form returns, and the highlight goes back to the
  // first one.
  rows_->reload();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 5));
}

platform::report_document bactstat::letter_doc() {
  auto file = platform::find_layout(platform::layout_folder(), "bal_Conf");
  if (!file) throw base::failure("The report layout bal_Conf is not in the layouts folder");
  act_ = read_account(s_, code_);
  const party_vars p = party_of(act_.value_or(bactstat_account{}));
  // The balance and its side are taken from the labels that view filled, so the letter states what
  // the screen shows.
  const letter_balance l =
      letter_of(ui_->totbal->text().toStdString(), ui_->totside->text().toStdString());
  // The letter's content comes entirely from variables. tmpbal holds a single blank row, to give
  // the report a cursor to run over.
  table::area& tmpbal = s_.create_cursor("tmpbal", data::layout({{"balc", 'C', 1}}));
  tmpbal.append({});
  tmpbal.go_top();
  platform::report_input in;
  in.cursor = &tmpbal;
  in.variables["ptyname"] = value(p.ptyname);
  in.variables["ptytown"] = value(p.ptytown);
  in.variables["ptyadd"] = value(p.ptyadd);
  in.variables["ptytin"] = value(p.ptytin);
  in.variables["dt1"] = typed(ui_->to);
  in.variables["bal"] = l.bal;
  in.variables["dc"] = value(l.dc);
  in.variables["cstamp"] = ui_->cstamp->isChecked() ? 1 : 0;
  in.variables["org_name"] = value(rtrim(ctx().company.org_name));
  return platform::run_report(platform::report_layout::load(*file), in);
}

void bactstat::letter() {
  if (code_.empty()) return;
  const platform::report_document doc = letter_doc();
  // With cstamp ticked the letter goes to print_report; without it, to the preview.
  if (ui_->cstamp->isChecked())
    platform::print_report(doc, true, this);
  else
    platform::preview_report(doc, "Balance Confirmation Letter", this);
}

void bactstat::pass_book() {
  if (code_.empty() || !prog().forms().has(names::passbook)) return;
  prog().forms().open(names::passbook, this, {code_, typed(ui_->from), typed(ui_->to)});
}

void bactstat::notepad() {
  if (code_.empty() || !prog().forms().has(names::notepad1)) return;
  on_account_row([this] { prog().forms().open(names::notepad1, this); });
  // The remarks form works on the account's row, so act_ is read again to pick up what it changed.
  act_ = read_account(s_, code_);
}

void bactstat::edit_account() {
  if (code_.empty() || !prog().forms().has(names::editact)) return;
  on_account_row([this] { prog().forms().open(names::editact, this); });
  // Refreshes act_ alone: the caption above the grid stays as it was until an account is taken
  // again.
  act_ = read_account(s_, code_);
}

void bactstat::search() {
  if (!prog().forms().has(names::find)) return;
  prog().forms().open(names::find, this);
  rows_->reload();
}

void bactstat::print_setting() {
  if (!prog().forms().has(names::statset)) return;
  prog().forms().open(names::statset, this);
}

void bactstat::multi_year() {
  // act_ is tested along with code_ because its fields are passed on below.
  if (code_.empty() || !act_) {
    msg().box(no_account_select, "", runtime::buttons::ok);
    return;
  }
  if (!prog().forms().has(names::mulstat)) return;
  prog().forms().open(names::mulstat, this, {act_->code, act_->name, act_->town});
}

bool bactstat::to_left() {
  // Equal dates pass, giving a statement of one day. From 01-04 to 31-03 of the same year is
  // refused.
  if (!(typed(ui_->to) < typed(ui_->from))) return true;
  msg().box(invalid_date, "", runtime::buttons::ok_cancel);
  return false;
}

// Small letters are accepted, as the text is put in capitals before the test; a blank box is
// refused.
bool bactstat::priorop_left() {
  const QString t = ui_->priorop->text().trimmed().toUpper();
  if (t == "Y" || t == "N") return true;
  msg().box(prior_op_letter, "", runtime::buttons::ok);
  return false;
}

}  // namespace vemo::ledger::books
