/*
 * Two forms: one takes cash against many bills in a grid and saves it as one lot, the other prints
 * the lots of a date. The grid edits rows_ through lot_rows, which refers to that same vector, so
 * the checks, the total and save_lot all work on one set of rows. Leaving a bill number fills the
 * row through look_up, and Enter on an amount adds the next row. A saved lot leads back to start;
 * a refused one keeps the rows and puts the cursor on the refused row.
 */
#include "ledger/receipts/forms/billrec.h"

#include <QCloseEvent>
#include <QItemSelectionModel>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "ledger/receipts/forms/prints.h"
#include "ledger/receipts/names.h"
#include "ledger/receipts/prints.h"
#include "ledger/rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_billrec.h"
#include "ui_reclot.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using table::value;

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
QString money(const decimal& x) { return x.is_zero() ? QString() : q(x.str(2)); }
base::date date_of(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
// Today, held back to the year's end once that has passed: with a year ending 31 March and today
// 10 April it gives 31 March. org_end goes before org_tdt, as in date_left, so the two agree on
// the limit.
base::date start_date(const runtime::context& ctx) {
  const base::date today = base::date::today();
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  return !end.empty() && today > end ? end : today;
}
const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// Grid column numbers, in the order of the constructor's column list; the Valid handlers and the
// cursor moves go by them, so both must change together.
enum col { sn, vr, sr, bno, bdt, pcode, pname, padd, bamt, bpend, rmno, brec };

}  // namespace

// The grid rows of rectmp.
class lot_rows : public platform::row_model {
 public:
  // Keeps a reference: the vector must outlive the model, as it does in billrec, where rows_ is
  // declared before model_.
  explicit lot_rows(std::vector<lot_row>& rows) : rows_(rows) {}
  int row_total() const override { return static_cast<int>(rows_.size()); }
  QString text(int row, const QString& f) const override {
    const lot_row& r = rows_.at(static_cast<size_t>(row));
    if (f == "sn") return QString::number(row + 1);
    if (f == "vr") return q(r.vr);
    if (f == "sr") return q(r.sr);
    if (f == "bno") return q(r.bno);
    if (f == "bdt") return r.bdt.empty() ? QString() : q(r.bdt.dmy());
    if (f == "pcode") return q(r.pcode);
    if (f == "pname") return q(r.pname);
    if (f == "padd") return q(r.padd);
    if (f == "bamt") return money(r.bamt);
    if (f == "bpend") return money(r.bpend);
    if (f == "rmno") return r.rmno ? QString::number(r.rmno) : QString();
    return money(r.brec);
  }
  // Cuts the typed text to one character for vr and sr, ten for bno and six for rmno; 125.454 in
  // brec is kept as 125.45. A field not named here is left alone and still returns true.
  bool set_text(int row, const QString& f, const QString& v) override {
    lot_row& r = rows_.at(static_cast<size_t>(row));
    const std::string t = base::upper(v.trimmed().toStdString());
    if (f == "vr") r.vr = t.substr(0, 1);
    if (f == "sr") r.sr = t.substr(0, 1);
    if (f == "bno") r.bno = t.substr(0, 10);
    if (f == "rmno") r.rmno = decimal::val(t.substr(0, 6)).to_ll();
    if (f == "brec") r.brec = base::round(decimal::val(t), 2);
    return true;
  }
  void appended() {
    beginInsertRows({}, row_total() - 1, row_total() - 1);
    endInsertRows();
  }

 private:
  std::vector<lot_row>& rows_;
};

billrec::billrec(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::billrec>()), ly_(sv.session) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  s.close_all();
  for (const char* t : {"vou_mst", "actmst", "billmst", "vou_trn", "printset"})
    data::open_if_exists(s, t);
  rec_mst(s);
  rec_det(s);
  u.date->setValidator(new platform::field_entry(platform::field_kind::date, u.date));
  field(u.date, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  u.cash_narr->setChecked(alltrim(data::setting(s, "printset", "rec_cs")) == "Y");
  // Qt sends clicked for the user's click but not for setChecked, so unticking the box in
  // last_year_switch does not call its handler again.
  on(u.cash_narr, &QCheckBox::clicked, [this](bool on) { narration_switch(on); });
  on(u.last_year, &QCheckBox::clicked, [this](bool on) { last_year_switch(on); });
  model_ = std::make_unique<lot_rows>(rows_);
  auto cell = [](const char* h, const char* f, bool edit, int w) {
    return platform::grid_column{h, f, edit, w, {}};
  };
  std::vector<platform::grid_column> cols = {
      cell("SN", "sn", false, 3),           cell("SR.", "vr", true, 3),
      cell("Sub", "sr", true, 3),           cell("B.NO.", "bno", true, 10),
      cell("B.Dated", "bdt", false, 10),    cell("Pcode", "pcode", false, 5),
      cell("Party Name", "pname", false, 24), cell("Town", "padd", false, 24),
      cell("Bill Amt.", "bamt", false, 11), cell("Pending", "bpend", false, 11),
      cell("M.Rec.No.", "rmno", true, 8),   cell("Rec.Amount", "brec", true, 11)};
  cols[vr].valid = [this](int r, const QString& t, Qt::Key k) { return series_left(r, t, k); };
  cols[bno].valid = [this](int r, const QString& t, Qt::Key) { return bill_left(r, t); };
  cols[bno].unchecked_by = {Qt::Key_Up, Qt::Key_Left, Qt::Key_F3};
  cols[brec].valid = [this](int r, const QString& t, Qt::Key k) { return amount_left(r, t, k); };
  u.rows->bind(model_.get(), std::move(cols));
  u.rows->fit_columns();
  // Connected after bind, since a Qt view gets a new selection model when its model is set.
  on(u.rows->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& at, const QModelIndex&) { entered(at); });
  // From the date the cursor goes into the grid.
  for (QWidget* w : {static_cast<QWidget*>(u.lot), static_cast<QWidget*>(u.total)})
    w->setFocusPolicy(Qt::NoFocus);
  setTabOrder(u.date, u.rows);
  setTabOrder(u.rows, u.cash_narr);
  setTabOrder(u.cash_narr, u.last_year);
  setTabOrder(u.last_year, u.save);
  on_click(u.save, [this] { save(); });
  on_click(u.print_lot, [this] { print_lot(); });
  on_click(u.close, [this] { ask_close(); });
  set_cancel(u.close);
  start();
}

billrec::~billrec() = default;

platform::grid* billrec::grid() const { return ui_->rows; }

// Back to one blank row, at opening and after a save. The vector is refilled in place because the
// model refers to it. A last year already opened stays open.
void billrec::start() {
  auto& u = *ui_;
  rows_.assign(1, lot_row());
  model_->refresh();
  show_total();
  u.date->setText(q(start_date(ctx()).dmy()));
  u.weekday->clear();
  u.rows->setCurrentIndex(model_->index(0, vr));
  u.date->setFocus();
}

void billrec::show_total() {
  decimal t;
  for (const lot_row& r : rows_) t += r.brec;
  ui_->total->setText(q(t.str(2)));
}

// Refuses an empty date and one outside org_fdt to the year's end, both ends allowed. An accepted
// date also fetches the lot number, so save calls this again before it reads the two together.
bool billrec::date_left() {
  auto& u = *ui_;
  const base::date d = date_of(u.date);
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  if (d.empty() || d < ctx().year.org_fdt || d > end) {
    msg().box(out_of_year, "", runtime::buttons::ok);
    return false;
  }
  u.weekday->setText(weekdays[d.dow() - 1]);
  u.lot->setText(QString::number(next_lot(sv_.session, d)));
  return true;
}

// Stores the tick as Y or N in the first row of printset. Without the table, its column or a row,
// nothing is stored and the tick counts for this form alone.
void billrec::narration_switch(bool on) {
  table::session& s = sv_.session;
  table::area* ps = data::open_if_exists(s, "printset");
  if (!ps || ps->column("rec_cs") < 0) return;
  posting p(s);
  table::area& a = p.table("printset");
  a.go_top();
  if (a.eof()) return;
  document doc;
  doc.balances = doc.stock = false;
  table_writes w{"printset"};
  w.updates.emplace_back(a.recno(), table::changes{{"rec_cs", value(on ? "Y" : "N")}});
  doc.tables.push_back(std::move(w));
  p.post(doc);
}

// Once last year is open the box is disabled, so it cannot be unticked while rows may rest on
// bills found there. If opening fails, the box is unticked and can be tried again.
void billrec::last_year_switch(bool on) {
  auto& u = *ui_;
  if (!on) return;
  if (!ly_.open(ctx())) {
    msg().box(last_year_missing, "", runtime::buttons::ok);
    u.last_year->setChecked(false);
    return;
  }
  u.last_year->setEnabled(false);
}

// Keeps the cursor on cells that take a value: from bdt (4) it goes on to rmno (10), the next
// editable column. Moving the cursor calls this again for the new cell, so a blank series is
// filled before editing starts.
void billrec::entered(const QModelIndex& at) {
  if (!at.isValid()) return;
  auto& u = *ui_;
  int c = at.column();
  const int row = at.row();
  if (!(model_->flags(at) & Qt::ItemIsEditable)) {
    // The next cell that takes a value: further along the row, else the next row's series.
    int next = -1;
    for (int k = c + 1; k < model_->columnCount() && next < 0; ++k)
      if (model_->column(k).editable) next = k;
    QModelIndex to = next >= 0 ? model_->index(row, next) : model_->index(row + 1, vr);
    if (c == sn) to = model_->index(row, vr);
    if (!to.isValid()) return;
    u.rows->setCurrentIndex(to);
    u.rows->edit(to);
    return;
  }
  // After a row of series A is finished with Enter, the next blank series opens with A; one
  // already there is kept.
  if (c == vr && alltrim(rows_[static_cast<size_t>(row)].vr).empty() && !last_vr_.empty()) {
    rows_[static_cast<size_t>(row)].vr = last_vr_;
    model_->refresh_row(row);
  }
}

// Only Enter insists on a series. Other keys may leave it blank, so the user can get out of the
// empty last row.
bool billrec::series_left(int row, const QString& text, Qt::Key key) {
  (void)row;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && text.trimmed().isEmpty()) {
    msg().box(enter_series, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// look_up fills a copy, which goes into rows_ only when no reason comes back, so a refusal changes
// nothing here. A blank number passes without a look-up.
bool billrec::bill_left(int row, const QString& text) {
  lot_row r = rows_.at(static_cast<size_t>(row));
  r.bno = base::upper(text.trimmed().toStdString()).substr(0, 10);
  if (alltrim(r.bno).empty()) return true;
  // The other rows of the lot, without this one, so that a bill entered again does not meet its
  // own earlier entry.
  std::vector<lot_row> others;
  for (size_t k = 0; k < rows_.size(); ++k)
    if (static_cast<int>(k) != row) others.push_back(rows_[k]);
  const std::string why = look_up(sv_.session, r, others, ly_.is_open() ? &ly_ : nullptr);
  if (!why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    return false;
  }
  rows_[static_cast<size_t>(row)] = r;
  model_->refresh_row(row);
  show_total();
  return true;
}

// A reason from amount_refusal rejects the amount; warn only shows the cash rule and lets it pass.
bool billrec::amount_left(int row, const QString& text, Qt::Key key) {
  lot_row r = rows_.at(static_cast<size_t>(row));
  r.brec = base::round(decimal::val(text.trimmed().toStdString()), 2);
  bool warn = false;
  const std::string why = amount_refusal(r, warn);
  if (!why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    return false;
  }
  if (warn) msg().box(cash_rule, "", runtime::buttons::ok);
  rows_[static_cast<size_t>(row)].brec = r.brec;
  // Only Enter finishes a row, and only on the last row does it add another. Growing rows_ may
  // move its elements; r is a copy and stays valid.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    last_vr_ = r.vr;
    if (row + 1 == static_cast<int>(rows_.size())) {
      rows_.emplace_back();
      model_->appended();
    }
  }
  show_total();
  return true;
}

void billrec::save() {
  auto& u = *ui_;
  if (!date_left()) return;
  try {
    msg().wait(saving);
    lot_result r;
    try {
      r = save_lot(sv_.session, ctx(), date_of(u.date), u.lot->text().toLongLong(), rows_,
                   u.cash_narr->isChecked(), ly_.is_open() ? &ly_ : nullptr);
    } catch (...) {
      // Takes the wait message down before the error goes on, so it does not stay up behind the
      // refusal box. Errors other than lot_refused leave save from here.
      msg().wait_done();
      throw;
    }
    msg().wait_done();
    if (r.lot_changed) msg().box(lot_changed_note + std::to_string(r.lot), "", runtime::buttons::ok);
  } catch (const lot_refused& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    u.rows->setFocus();
    u.rows->setCurrentIndex(model_->index(static_cast<int>(e.row), brec));
    return;
  }
  msg().box(data_saved, "", runtime::buttons::ok);
  // start leaves this alone; without the clearing, the next lot's first row would open with this
  // lot's last series.
  last_vr_.clear();
  start();
}

void billrec::print_lot() {
  if (prog().forms().has(names::reclot)) prog().forms().open(names::reclot, this);
}

void billrec::ask_close() {
  if (msg().box(sure_close, "", runtime::buttons::yes_no) != runtime::choice::yes) return;
  // Set before close(), which calls closeEvent; otherwise the question would come up again.
  closing_ = true;
  ly_.close();
  close();
}

// Closing by another way than the button is first refused and turned into the same question. On
// yes, ask_close closes again and the flag lets it through.
void billrec::closeEvent(QCloseEvent* e) {
  if (closing_) {
    form::closeEvent(e);
    return;
  }
  e->ignore();
  run([this] { ask_close(); });
}

// --- reclot

reclot::reclot(platform::program& prog, platform::services& sv, receipt_outputs out,
               QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::reclot>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.date->setValidator(new platform::field_entry(platform::field_kind::date, u.date));
  u.date->setText(q(base::date::today().dmy()));
  u.lot->setText("0");
  on_click(u.preview, [this] { run('S'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

reclot::~reclot() = default;

// Prints one date, given to the layout as both FDT and TDT. A blank lot reads as 0, the value the
// box opens with. D writes the PDF before showing it, as the viewer needs the file; any other
// letter previews.
void reclot::run(char output) {
  const base::date d = date_of(ui_->date);
  if (d.empty()) {
    msg().box(enter_date, "", runtime::buttons::ok);
    return;
  }
  table::area& tmp = fill_lot_print(sv_.session, d, ui_->lot->text().trimmed().toLongLong());
  const platform::report_document doc =
      run_layout("reclist", "", tmp,
                 {{"FDT", value(d)}, {"TDT", value(d)}, {"TYPE", value("R")},
                  {"ORG_NAME", value(ctx().company.org_name)}});
  if (output == 'D') {
    const std::string path = export_path(lot_pdf);
    out_.pdf(doc, path);
    out_.show(path);
    return;
  }
  out_.preview(doc, preview_title);
}

}  // namespace vemo::ledger::receipts
