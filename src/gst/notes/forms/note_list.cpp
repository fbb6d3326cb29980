/*
 * Drives one modal dialog for the sale-side notes, the purchase-side notes and, when a return
 * flavour is passed, the returns. The constructor arranges the widgets for its variant, binds the
 * work table salelst to the grid and fills it once. A fill takes its period and kind from
 * request(), goes through fill(), which rebuilds salelst and the totals, and ends in show_list(),
 * which brings grid and boxes into line. The grid's current cell and the row of salelst are two
 * separate positions, so an action on a row calls to_current() before it reads the table. Results
 * leave through ctx.doc or through the row on which a table is left.
 */
#include "gst/notes/forms/note_list.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/notes/header.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_notelist.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

QString money(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

QString shown_date(const base::date& d) {
  return d.empty() ? QString() : QString::fromStdString(d.dmy());
}

}  // namespace

note_list::note_list(platform::program& prog, table::session& s, list_side side, print_outputs out,
                     QWidget* parent, std::optional<return_flavour> returns)
    : form(prog, parent),
      s_(s),
      side_(side),
      ui_(std::make_unique<Ui::notelist>()),
      out_(std::move(out)),
      returns_(std::move(returns)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  const bool sale = side_ == list_side::sale;
  // The kind is settled once and kept in vr_, so a later change of ctx.doc.vr does not alter what
  // an open list shows. A blank kind becomes "C" on the sale side and "D" on the purchase side;
  // the purchase side also accepts "C", which only changes its titles here.
  vr_ = base::alltrim(ctx().doc.vr);
  if (vr_.empty()) vr_ = sale ? "C" : "D";
  if (sale) {
    setWindowTitle("GST Credit Note List");
    u.heading->setText("GOODS RETURN LIST");
  } else {
    setWindowTitle(vr_ == "C" ? "CREDIT NOTE PURCHASE" : "Debit Not List");
    u.heading->setText(vr_ == "C" ? "CREDIT Note List" : "Debit Note List");
  }
  // The purchase side totals each tax separately and offers the PDF box; the sale side shows a
  // single tax total and the print button in their place.
  for (QWidget* w : std::initializer_list<QWidget*>{u.tsgst, u.tcgst, u.tigst, u.tagst, u.chkpdf})
    w->setVisible(!sale);
  for (QWidget* w : std::initializer_list<QWidget*>{u.ttax, u.btnprint}) w->setVisible(sale);
  set_cancel(u.btnexit);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // Esc skips the date checks, so a date that would be refused cannot keep the user from leaving
  // the dialog.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnall, [this] { list_all(); });
  on_click(u.btnparty, [this] { list_party(); });
  on_click(u.btnlist, [this] { print_list(); });
  on_click(u.btnprint, [this] { print_note(); });
  on_click(u.btnexit, [this] { reject(); });
  // A button whose form is not registered is greyed out here; the methods behind it test the same
  // condition again, since they are public and can be called without the button.
  u.btnparty->setEnabled(prog.forms().has(common::names::actlst));
  u.btnprint->setEnabled(returns_ ? bool(returns_->print) : prog.forms().has(names::crprint));
  u.grid->installEventFilter(this);
  u.grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  // While the sale-side list is open, Ctrl+D erases the note of its current row.
  if (sale && (returns_ || prog.forms().has(names::delcr)))
    bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] { erase_row(); });
  // The returns list needs a surcharge total for which the dialog has no box. It is put into the
  // layout cell of tsgst, which is free because that box is hidden on the sale side.
  if (returns_) {
    setWindowTitle("Goods Return List");
    int row = 0, col = 0, rs = 0, cs = 0;
    u.grid_layout->getItemPosition(u.grid_layout->indexOf(u.tsgst), &row, &col, &rs, &cs);
    tschg_ = new QLineEdit(this);
    tschg_->setReadOnly(true);
    u.grid_layout->addWidget(tschg_, row, col, rs, cs);
  }

  for (const char* t : {header_table(side_), "actmst"}) data::open_if_exists(s_, t);
  // salelst has to exist before the row model is built on it, and the model before the grid is
  // bound to it.
  area& list = create_note_list(s_, side_);
  rows_ = std::make_unique<platform::area_rows>(list);
  if (returns_)
    u.grid->bind(rows_.get(), {{"Date", "date"},
                               {"Type", "type"},
                               {"B/C", "bc"},
                               {"Num", "num"},
                               {"Party", "party"},
                               {"Town", "town"},
                               {"Sale Amount", "sale"},
                               {"Tax Amount", "tax"},
                               {"S.Chg.", "schg"},
                               {"Net Amount", "netamt"}});
  else if (sale)
    u.grid->bind(rows_.get(), {{"Date", "date"},
                               {"Type", "type"},
                               {"B/C", "bc"},
                               {"Num", "num"},
                               {"Agt.Bno.", "agtbno"},
                               {"Party", "party"},
                               {"Town", "town"},
                               {"Sale Amount", "sale"},
                               {"Tax Amount", "tax"},
                               {"Net Amount", "netamt"}});
  else
    u.grid->bind(rows_.get(), {{"Date", "date"},
                               {"Type", "type"},
                               {"B/C", "bc"},
                               {"Num", "srnum"},
                               {"Agt.Note Num", "agtbno"},
                               {"ITC Rev. Dt.", "itcdt"},
                               {"Party", "party"},
                               {"Town", "town"},
                               {"Taxable", "sale"},
                               {"Sgst", "sgst"},
                               {"cgst", "cgst"},
                               {"Igst", "igst"},
                               {"Adl.Cess", "agst"},
                               {"Net Amount", "netamt"}});
  // Keeps the cursor in "Net Amount": a click on column 5 of row 3 in a sale list is moved to
  // column 9 of row 3. The move raises this signal again, but then the column matches and it
  // stops. A Qt view has no selection model until it has a model, so the connection comes after
  // the binding.
  connect(u.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (now.isValid() && now.column() != net_column())
              ui_->grid->setCurrentIndex(rows_->index(now.row(), net_column()));
          });

  const note_list_opening o = note_list_period(s_, side_, vr_);
  // Remembered for reject(), which hands this number back unless its note has gone by then.
  opening_last_ = o.last;
  if (sale) ctx().doc.num = static_cast<long>(o.last);
  // The boxes must hold the proposed period before the first fill, because request() reads the
  // dates from them.
  u.from->setText(shown_date(o.from));
  u.to->setText(shown_date(o.to));
  list_all();
}

// Child widgets are deleted by the base class after the members, so the grid is detached from
// eventFilter(), which reads ui_, while ui_ still exists.
note_list::~note_list() {
  if (ui_ && ui_->grid) ui_->grid->removeEventFilter(this);
}

// Zero-based place of "Net Amount" in the column lists bound in the constructor. The returns list
// drops "Agt.Bno." and gains "S.Chg.", so it stays at 9 there too. Adding or removing a column
// before it means changing these numbers.
int note_list::net_column() const { return side_ == list_side::sale ? 9 : 13; }

bool note_list::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier) {
      // Enter is consumed here, so that it chooses the note and is not also handled by the grid or
      // passed on to the dialog.
      run([this] { choose(); });
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

std::optional<base::date> note_list::typed_date(const QLineEdit* e) const {
  return platform::typed_date(e);
}

// An empty date is accepted, and both ends of the year count as inside it: with a year from
// 01/04/2024 to 31/03/2025, 31/03/2025 passes and 01/04/2025 is refused.
bool note_list::from_left() {
  const auto d = typed_date(ui_->from);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool note_list::to_left() {
  const auto d = typed_date(ui_->to);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  const auto f = typed_date(ui_->from);
  // The order is compared only when both boxes hold a date. Equal dates pass and give the list of
  // a single day.
  if (f && !f->empty() && !d->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

note_list_request note_list::request() const {
  note_list_request r;
  r.side = side_;
  r.vr = vr_;
  // A box without a usable date counts as empty here instead of failing, since a fill does not run
  // the checks of the date boxes itself.
  r.from = typed_date(ui_->from).value_or(base::date());
  r.to = typed_date(ui_->to).value_or(base::date());
  r.newest_first = returns_.has_value();
  return r;
}

void note_list::fill(const note_list_request& r) {
  // Kept so that print_list() can repeat the same sort of fill. The totals are set before
  // show_list(), which displays them.
  by_party_ = r.by_party;
  totals_ = build_note_list(s_, ctx(), r);
  show_list();
}

void note_list::list_all() { fill(request()); }

void note_list::list_party() {
  if (!prog().forms().has(common::names::actlst)) return;
  // The pick list gives its answer through the row on which actmst is left, so the name order and
  // the first row are set before it opens and the code is read after it closes. At end of file the
  // party is empty.
  area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  // Left with Esc too: the account on which the pick list stood.
  party_ = act.eof() ? std::string() : base::alltrim(act.text("am_code"));
  note_list_request r = request();
  r.by_party = true;
  r.party = party_;
  fill(r);
}

void note_list::show_list() {
  auto& u = *ui_;
  // The model is reloaded first, because the row count and the indexes used below must describe
  // the new contents of salelst.
  rows_->reload();
  const note_list_totals& t = totals_;
  u.tcount->setText(QString::number(t.count));
  u.tsale->setText(money(t.sale));
  u.ttax->setText(money(t.tax));
  u.tsgst->setText(money(t.sgst));
  u.tcgst->setText(money(t.cgst));
  u.tigst->setText(money(t.igst));
  u.tagst->setText(money(t.agst));
  u.tnet->setText(money(t.netamt));
  if (tschg_) tschg_->setText(money(t.schg));
  // Both positions are set to the first row, the grid's cell and the table's own row. An empty
  // list has no row to stand on, so neither is touched.
  if (rows_->row_total() > 0) {
    u.grid->setCurrentIndex(rows_->index(0, net_column()));
    rows_->go(0);
  }
  u.grid->setFocus();
}

// Moves salelst to the row under the grid's cursor, or to the first row when the grid has no
// current cell. On an empty list nothing moves, so callers that read a row check the count
// themselves.
void note_list::to_current() {
  if (rows_->row_total() == 0) return;
  const QModelIndex i = ui_->grid->currentIndex();
  rows_->go(i.isValid() ? i.row() : 0);
}

// Enter on an empty list does nothing and the dialog stays open. Otherwise the sale side returns
// the number in ctx.doc.num and the purchase side passes the row and kind to choose_debit_row().
void note_list::choose() {
  if (rows_->row_total() == 0) return;
  to_current();
  area& list = s_.select("salelst");
  if (side_ == list_side::sale)
    ctx().doc.num = static_cast<long>(list.number("num").to_ll());
  else
    choose_debit_row(s_, vr_);
  form::accept();
}

void note_list::reject() {
  if (side_ == list_side::sale) {
    // The last note of the kind at opening, or the last one now when it was erased.
    long long num = opening_last_;
    // If the list opened with 57 as the last number and 57 was erased since, find_note() gives 0
    // and the last number is looked up again. A 0 from the opening is handed back as it is.
    if (num && !find_note(s_, vr_, static_cast<long>(num))) num = last_note_number(s_, side_, vr_);
    ctx().doc.num = static_cast<long>(num);
  } else {
    // Leaves salelst on the row the user sees, which is the purchase side's answer on Exit.
    to_current();
  }
  form::reject();
}

void note_list::print_note() {
  if (side_ != list_side::sale ||
      !(returns_ ? bool(returns_->print) : prog().forms().has(names::crprint)))
    return;
  to_current();
  area& list = s_.select("salelst");
  // An empty list gives 0 without reading salelst, and so does a row whose note is no longer in
  // srmst; both end in the same message.
  const uint32_t at = rows_->row_total() == 0
                          ? 0
                          : find_note(s_, vr_, static_cast<long>(list.number("num").to_ll()));
  if (!at) {
    msg().box(note_not_found, "", runtime::buttons::ok);
    return;
  }
  // The print takes its note from the current row of srmst, so srmst is moved before either print
  // starts. Afterwards salelst is selected again, as the steps above may have changed the current
  // table.
  data::open(s_, "srmst").go(at);
  if (returns_)
    returns_->print(this);
  else
    prog().forms().open(names::crprint, this);
  s_.select("salelst");
}

// Refills only when the erase reports success, so a refusal leaves list and cursor as they were.
// The refill is by "All", even when the list had been filled for one party.
void note_list::erase_row() {
  if (returns_) {
    if (rows_->row_total() == 0) return;
    to_current();
    const long num = static_cast<long>(s_.select("salelst").number("num").to_ll());
    if (returns_->erase(num)) list_all();
    return;
  }
  if (side_ != list_side::sale || !prog().forms().has(names::delcr)) return;
  to_current();
  if (prog().forms().open(names::delcr, this, 2)) list_all();
}

void note_list::print_list() {
  auto& u = *ui_;
  auto& d = ctx().doc;
  d.fdt = typed_date(u.from).value_or(base::date());
  d.tdt = typed_date(u.to).value_or(base::date());
  const bool sale = side_ == list_side::sale;
  // The purchase side prints the list filled afresh the way it was last filled,
  // and fills it so again afterwards.
  auto refill = [this] {
    // list_party() opens the pick list again rather than reusing party_, so after a selective fill
    // the party is asked for at each refill.
    if (by_party_)
      list_party();
    else
      list_all();
  };
  if (!sale) refill();
  const char* name = sale ? "retlist" : "deblist";
  const auto file = platform::find_layout(platform::layout_folder(), name);
  if (!file) throw base::failure(std::string("Report layout ") + name + " is not found");
  area& list = s_.select("salelst");
  // The report is given salelst itself as its cursor, so the table is set to its first row before
  // the run and again after it.
  list.go_top();
  platform::report_input in;
  in.cursor = &list;
  in.variables = {{"FDT", value(d.fdt)},
                  {"TDT", value(d.tdt)},
                  {"VR", value(vr_)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  list.go_top();
  // The file name is fixed, so each PDF goes to the same path; the folder is created first in case
  // it does not exist yet.
  if (!sale && u.chkpdf->isChecked() && out_.pdf) {
    const auto path = base::to_host("\\xlsfile\\deblist.pdf");
    std::filesystem::create_directories(path.parent_path());
    out_.pdf(doc, path.string());
  }
  if (out_.preview) out_.preview(doc, windowTitle().toStdString());
  if (!sale) refill();
  // Printing moved salelst away from the grid's cursor; this puts both back on the first row.
  show_list();
}

}  // namespace vemo::gst::notes
