/*
 * Runs the entry form for challans of one kind: it shows the challan `chlmst` stands on, with its
 * lines in `tmpsale`, and lets the user add, change, delete, browse, search and print. `mode_`
 * governs what is open: 0 views, 1 adds, 2 modifies. Browsing, saving, cancelling and deleting
 * first put `chlmst` on a challan and then call display(), which reads that row, refills boxes and
 * grid and goes back to mode 0 through entry(0). Until save() passes them to save_challan, edits
 * live in the boxes and in `tmpsale`. Box checks return false to refuse a value and true at once
 * while viewing.
 */
#include "orders/challan/forms/chlad.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/names.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"
#include "masters/names.h"
#include "orders/challan/find.h"
#include "orders/challan/forms/chlad_part.h"
#include "orders/challan/line_rules.h"
#include "orders/challan/states.h"
#include "orders/challan/store.h"
#include "orders/counter/line_entry.h"
#include "orders/forms/order_steps.h"
#include "orders/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_chlad.h"

namespace vemo::orders::challan {

using part::rate_list;
using part::setting;

using base::alltrim;
using table::value;

namespace {

// Kinds without a caption of their own, such as the default "G", fall through to the last text.
const char* caption_of(const std::string& kind) {
  if (kind == "C") return "CHALLAN";
  if (kind == "J") return "GOODS SEND FOR JOB WORK";
  if (kind == "R") return "GOODS RECEIVED AFTER JOB WORK";
  return "Delivery Challan";
}

// Offered by note_left when the note box holds just "*".
const std::vector<std::string> standard_notes = {
    "STOCK TRANSFER TO BRANCH OFFICE",  "STOCK TRANSFER TO SHOWROOM",
    "NOT FOR SALE ONLY FOR APPROVAL",   "DAMAGED GOODS TRANSFER TO HEAD OFFICE",
    "GOODS TRANSFER FOR JOB WORK ONLY", "GOODS SEND FOR WEIGHT MEASUREMENT TO KANDA"};
// Choices for the `tog` box, which display() shows for kind J; the list after it serves `nat`,
// shown for kind R.
const std::vector<std::string> goods_types = {"Inputs", "Capital Goods"};
const std::vector<std::string> transactions = {
    "Goods Received back from JW", "Goods Sent out to another JW", "Goods Supplied from JW"};

}  // namespace

// `tmpsale` must exist before the form is built, because `tmp_` refers to it from here on. The
// kind is fixed for the form's life: it comes from the context, and an empty one means "G".
chlad::chlad(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(ctx().doc.vr.empty() ? "G" : ctx().doc.vr),
      ui_(std::make_unique<Ui::chlad>()),
      tmp_(s.select("tmpsale")) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  using fk = platform::field_kind;
  const unsigned add_only = platform::adding;
  // The last value of an entry names the modes its box opens in. The number opens only while
  // adding, because kind and number together identify a stored challan. The party's name is left
  // to entry() and party_left, which open it for the cash account.
  header_ = platform::binder({{u.num, "im_num", fk::number, add_only},
                              {u.date, "im_date", fk::date},
                              {u.pcode, "im_ccode", fk::upper},
                              {u.pname, "im_pty", fk::upper, platform::viewing},
                              {u.gstyn, "im_gstyn", fk::upper},
                              {u.pos, "im_pos", fk::text},
                              {u.eway, "im_eway", fk::text},
                              {u.note, "im_note", fk::upper},
                              {u.vehicle, "im_vehicle", fk::upper},
                              {u.thru, "im_thru", fk::upper},
                              {u.tpt, "im_tpt", fk::upper},
                              {u.ship1, "im_ship1", fk::upper},
                              {u.ship2, "im_ship2", fk::upper},
                              {u.dspatch, "im_dspatch", fk::upper},
                              {u.kandano, "im_kandano", fk::upper},
                              {u.kandadt, "im_kandadt", fk::date},
                              {u.tarewgt, "im_tarewgt", fk::upper},
                              {u.tog, "im_tog", fk::text},
                              {u.nat, "im_not", fk::text},
                              {u.pbno, "im_pbno", fk::text},
                              {u.pbdt, "im_pbdt", fk::date}});
  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  rows_ = new chlad_rows(tmp_, this);
  rows_->allow_edits(msg());
  // `masala` wins when both settings are "Y": the detail column then shows id_bags and stays
  // editable.
  const bool masala = setting(s_, "masala") == "Y", saw = setting(s_, "sawsize") == "Y";
  const QString detail_field = masala ? "id_bags" : saw ? "id_idesc2" : "id_idesc";
  const QString detail_caption = masala ? "BAGS" : saw ? "Size Detail" : "Detail";
  // Builds the leave handler of a figure column with the column bound in, so quantity, rate and
  // discount share figure_left.
  auto figure = [this](int col) {
    return [this, col](int r, const QString& t, Qt::Key) { return figure_left(r, col, t); };
  };
  // The order of the columns matters: code_col and detail_col are compared with grid positions
  // elsewhere in the form. The detail column is read-only in one case, `sawsize` on and `masala`
  // off, and eventFilter then handles Enter for it.
  grid_->bind(rows_, {{"SR", "sr", false, 4, {}},
                      {"CODE", "id_icode", true, 8,
                       [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
                      {"ITEM NAME", "id_iname", false, 30, {}},
                      {"HSN/SAC", "id_hsn", true, 10, {}},
                      {detail_caption, detail_field, !saw || masala, 24,
                       [this](int r, const QString&, Qt::Key k) { return detail_left(r, k); }},
                      {"GST%", "id_tax", true, 6, {}},
                      {"QTY", "id_qty", true, 10, figure(qty_col)},
                      {"UNIT", "id_unit", true, 6,
                       [this](int r, const QString& t, Qt::Key) { return unit_left(r, t); }},
                      {"Aprx.Rate", "id_rate", true, 10, figure(rate_col)},
                      {"Disc%", "id_disc", true, 6, figure(disc_col)},
                      {"Aprx.Amount", "id_amt", false, 12, {}}});
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       // Keeps the code the row held when its CODE cell was entered, before the user types over
       // it.
       if (now.column() != code_col || !rows_->go(now.row())) return;
       entered_code_ = alltrim(tmp_.text("id_icode"));
     });
  // Enter runs down the header boxes to the grid, which opens its CODE cell.
  QWidget* chain[] = {u.num,     u.date, u.pcode, u.pname, u.gstyn, u.pos,     u.eway,    u.note,
                      u.vehicle, u.thru, u.tpt,   u.ship1, u.ship2, u.dspatch, u.kandano, u.kandadt,
                      u.tarewgt, u.tog,  u.nat,   u.pbno,  u.pbdt,  grid_};
  for (size_t k = 1; k < std::size(chain); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
  grid_->installEventFilter(this);
  // Esc leaves these boxes without their check, so a value that would be refused does not hold a
  // user who wants to get out.
  field(u.num, {.valid = [this](Qt::Key k) { return num_left(k); }, .skip_valid_on_escape = true});
  field(u.date,
        {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  field(u.pcode,
        {.valid = [this](Qt::Key k) { return party_left(k); }, .skip_valid_on_escape = true});
  field(u.gstyn,
        {.valid = [this](Qt::Key k) { return gst_left(k); }, .skip_valid_on_escape = true});
  field(u.note, {.valid = [this](Qt::Key) { return note_left(); }, .skip_valid_on_escape = true});
  field(u.tog, {.valid = [this](Qt::Key) { return list_left(ui_->tog, goods_types); },
                .skip_valid_on_escape = true});
  field(u.nat, {.valid = [this](Qt::Key) { return list_left(ui_->nat, transactions); },
                .skip_valid_on_escape = true});
  field(u.pos, {.valid = [this](Qt::Key) { return pos_left(); }, .skip_valid_on_escape = true});
  // Each key typed in P.O.S keeps it an entry of the state list.
  // A key takes the entry once two characters name it; the list waits for the
  // second character (or for leaving the box), so that a code can be typed.
  connect(u.pos, &QLineEdit::textEdited, this, [this](const QString& t) {
    // After "2" nothing happens; after "27" pos_left puts the whole entry in the box. That does
    // not call this handler again, since textEdited is sent for typing and not for setText.
    if (t.trimmed().size() >= 2) run([this] { pos_left(); });
  });
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.delete_, [this] { remove(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.next, [this] { next(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.find, [this] { find(); });
  on_click(u.print, [this] { print(); });
  on_click(u.barcode, [this] { bar_code(); });
  on_click(u.detail, [this] {
    this->prog().forms().open(names::detailc, this);
    display();
  });
  on_click(u.exit, [this] { reject(); });
  on_click(u.ewaybill, [this] {
    // The challan shown stays current in chlmst with its lines in tmpsale; the
    // party is made current and the sale types and transporters opened.
    table::area& act = data::open(s_, "actmst");
    // The row is looked up by the party code of the challan shown; when the code is not found,
    // `actmst` stays where it was.
    if (const uint32_t r = ledger::row_of_code(act, "act_code", s_.select("chlmst").text("im_ccode")))
      act.go(r);
    for (const char* t : {"invsetup", "tpt_mast"})
      if (s_.exists(t)) data::open(s_, t);
    s_.select("tmpsale");
    this->prog().forms().open(names::ewaychl, this);
    display();
  });
  on_click(u.colsetup, [this] { this->prog().forms().open(gst::names::billset, this); });
  on_click(u.calc, [this] { this->prog().forms().open(common::names::calc, this); });
  u.list->setVisible(false);
  gst::dialogs::create_earlier_cursors(s_);
  earlier_ = std::make_unique<gst::dialogs::earlier_grids>(s_, this);
  for (auto [place, g] :
       {std::pair{u.lastsale, earlier_->sales()}, std::pair{u.lastpur, earlier_->purchases()}}) {
    auto* l = new QVBoxLayout(place);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(g);
  }
  // Tables that do not exist are passed over, so the form also opens on data that lacks some of
  // them.
  for (const char* t : {"printset", "actmst", "items", "pt_it_rt", "chldata"})
    if (s_.exists(t)) data::open(s_, t);
  // Has to come last: it uses the binder, the row model and the earlier-rate grids made above.
  display();
}

// Completes keyboard entry in the grid. When focus arrives in an editing mode and the current cell
// cannot be edited, the first row's CODE cell is opened; with no current cell the flags are empty,
// so that case is covered too. Both events still go on to the base class.
bool chlad::eventFilter(QObject* o, QEvent* e) {
  if (o == grid_ && e->type() == QEvent::FocusIn && mode_ != 0 && rows_->row_total() > 0 &&
      !(grid_->currentIndex().flags() & Qt::ItemIsEditable))
    edit_at(0, code_col);
  // The read-only Size Detail cell is left with Enter without an editor.
  if (o == grid_ && e->type() == QEvent::KeyPress && mode_ != 0) {
    const auto key = static_cast<Qt::Key>(static_cast<QKeyEvent*>(e)->key());
    const QModelIndex i = grid_->currentIndex();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && i.isValid() &&
        i.column() == detail_col && !(i.flags() & Qt::ItemIsEditable))
      detail_left(i.row(), key);
  }
  return form::eventFilter(o, e);
}

// The grid is deleted here, while the members its handlers use still exist; left to QWidget's
// destructor it would go after them. Mode 0 makes late box checks return at once, and the
// disconnect keeps a last change of cell from reaching `rows_` and `tmp_`.
chlad::~chlad() {
  mode_ = 0;
  disconnect(grid_->selectionModel(), nullptr, this, nullptr);
  delete grid_;
}

// Redraws everything from the current row of `chlmst`, so a caller must position the table first.
// The mode is set to 0 before the boxes are filled, so that checks run meanwhile pass without
// messages.
void chlad::display() {
  auto& u = *ui_;
  mode_ = 0;
  // Ctrl+C is bound by add() for copying a challan and must not outlive that entry.
  release(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
  table::area& cm = data::open(s_, "chlmst");
  const std::string cap = caption_of(kind_);
  setWindowTitle(QString::fromStdString(cap));
  u.heading->setText(QString::fromStdString(cap));
  const bool j = kind_ == "J", r = kind_ == "R", c = kind_ == "C";
  for (QWidget* w : {static_cast<QWidget*>(u.tog), static_cast<QWidget*>(u.l_tog)})
    w->setVisible(j);
  for (QWidget* w : {static_cast<QWidget*>(u.nat), static_cast<QWidget*>(u.l_nat),
                     static_cast<QWidget*>(u.pbno), static_cast<QWidget*>(u.l_pbno),
                     static_cast<QWidget*>(u.pbdt), static_cast<QWidget*>(u.l_pbdt)})
    w->setVisible(r);
  // Setting this on each display also brings back the P.O.S and e-way boxes that add() hides for a
  // company without a GSTIN.
  for (QWidget* w :
       {static_cast<QWidget*>(u.pos), static_cast<QWidget*>(u.l_pos), static_cast<QWidget*>(u.eway),
        static_cast<QWidget*>(u.l_eway), static_cast<QWidget*>(u.ewaybill)})
    w->setVisible(!c);
  u.barcode->setVisible(setting(s_, "barcode") == "Y");
  u.tbags->setVisible(setting(s_, "oil") == "Y");
  earlier_->hide();
  // A table past either end, or standing on another kind, counts as no challan: `num_` becomes 0,
  // the form is emptied and entry() keeps Modify and Delete disabled. The ends are tested first,
  // so the kind is read from a real row only.
  const bool on_row = !cm.eof() && !cm.bof() && cm.text("im_vr") == kind_;
  num_ = on_row ? static_cast<long>(cm.number("im_num").to_ll()) : 0;
  // Records the challan as it was displayed; save() and remove() hand it to the store along with
  // the change.
  shown_ = on_row ? shown_challan(s_, cm) : ledger::shown_row();
  if (on_row) {
    table::row head = cm.scatter();
    // The party's current name, the cash account's as typed.
    const std::string code = cm.text("im_ccode");
    if (code != ctx().company.org_cc)
      if (table::area* act = data::open_if_exists(s_, "actmst"))
        if (const uint32_t ar = ledger::row_of_code(*act, "act_code", code)) {
          act->go(ar);
          // Only the copy in `head` gets the current name; the stored row is not touched. When
          // `actmst` or the code is missing, the name stored with the challan is shown.
          head["IM_PTY"] = act->get("am_name");
        }
    header_.fill(head, platform::codepage_of(cm));
    load_challan(s_, kind_, num_, tmp_, setting(s_, "sawsize") == "Y");
  } else {
    header_.clear();
    tmp_.zap();
  }
  // The lines were replaced directly in the cursor, so the grid's model has to read them again.
  rows_->reload();
  show_totals();
  entry(0);
}

// Adds up the lines afresh and keeps no running sum, so it must be called after a change to
// `tmpsale` for the figures to agree with the grid.
void chlad::show_totals() {
  const totals t = totals_of(tmp_);
  ui_->tqty->setText(QString::fromStdString(t.qty.str(2)));
  ui_->tamt->setText(QString::fromStdString(t.amt.str(2)));
  ui_->tbags->setText(QString::fromStdString(t.bags.str(0)));
}

// Opens or closes the form for a mode: 0 viewing, 1 adding, 2 modifying. The binder sets the boxes
// first, because the lines after it override single boxes; in the other order the P.O.S box of
// kind C and the party's name would get the binder's state back.
void chlad::entry(int mode) {
  auto& u = *ui_;
  mode_ = mode;
  const bool on = mode != 0;
  header_.enable(mode == 1   ? platform::adding
                 : mode == 2 ? platform::modifying
                             : platform::viewing);
  if (kind_ == "C") {
    u.pos->setReadOnly(true);
    u.eway->setReadOnly(true);
  }
  // The name can be typed for the cash account alone, whose code stands for many buyers; for other
  // parties it comes from `actmst`. party_left applies the same rule when the code changes.
  u.pname->setReadOnly(!on || alltrim(u.pcode->text().toStdString()) != ctx().company.org_cc);
  grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  for (QPushButton* b : {u.add, u.prior, u.next, u.find, u.detail, u.print, u.exit})
    b->setEnabled(!on);
  // Without a challan shown there is nothing to change or delete.
  u.modify->setEnabled(!on && num_ != 0);
  u.delete_->setEnabled(!on && num_ != 0);
  // Narrows what the loop above enabled: a button whose form is not registered stays disabled
  // while viewing too.
  u.find->setEnabled(!on && prog().forms().has(names::findinvc));
  u.print->setEnabled(!on && prog().forms().has(names::chlprn));
  u.detail->setEnabled(!on && prog().forms().has(names::detailc));
  u.ewaybill->setEnabled(!on && num_ != 0 && prog().forms().has(names::ewaychl));
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  if (on) u.barcode->setVisible(false);
  set_cancel(on ? u.cancel : u.exit);
  if (!on) u.exit->setFocus();
}

// Collects the header boxes as column changes for save_challan, with the column names in lower
// case and the text in the code page of `chlmst`.
table::changes chlad::boxes() const {
  table::row r;
  header_.gather(r, platform::codepage_of(s_.select("chlmst")));
  // Asking for the code page selected `chlmst`, so `tmpsale` is made the current area again.
  s_.select("tmpsale");
  table::changes c;
  for (const auto& [col, v] : r) c.push_back({base::lower(col), v});
  return c;
}

void chlad::add() {
  auto& u = *ui_;
  table::area& cm = data::open(s_, "chlmst");
  tmp_.zap();
  // The grid needs a row to enter: eventFilter opens the CODE cell only when there is at least
  // one.
  tmp_.append_blank();
  rows_->reload();
  header_.clear();
  const auto& y = ctx().year;
  base::date today = base::date::today();
  // Once the year is over, its last day is proposed: with a year ending on 31 March, an entry made
  // on 10 April starts with 31 March.
  if (!y.org_end.empty() && y.org_end < today) today = y.org_end;
  // This number is a proposal. The user may type another, which num_left checks and save() reads
  // from the box.
  num_ = next_number(cm, kind_);
  u.num->setText(QString::number(num_));
  u.date->setText(QString::fromStdString(today.dmy()));
  u.gstyn->setText("N");
  if (ctx().company.org_gstin.empty()) {
    u.pos->setVisible(false);
    u.eway->setVisible(false);
  }
  show_totals();
  entry(1);
  // The shortcut acts only from the CODE column while adding, as copying replaces the lines
  // entered so far.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_C), [this] {
    if (mode_ == 1 && grid_->currentIndex().column() == code_col) copy();
  });
  u.date->setFocus();
}

void chlad::modify() {
  if (!num_) return;
  // A challan stored without lines gets a blank one, as in add(), so that the grid can be entered.
  if (tmp_.count_visible() == 0) {
    tmp_.append_blank();
    rows_->reload();
  }
  entry(2);
  ui_->date->setFocus();
}

void chlad::save() {
  if (mode_ == 0) return;
  // Checked again because Esc leaves the date box without its check, so an unchecked date could
  // otherwise be stored.
  if (!date_left(form::no_key)) return;
  const int mode = mode_;
  // While adding, the number box decides; while modifying, the box is closed and the number shown
  // is kept.
  const long num = mode == 1
                       ? static_cast<long>(
                             platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll())
                       : num_;
  saved sv;
  const bool ok = run([&] {
    sv = save_challan(s_, mode == 1 ? chl_mode::add : chl_mode::modify, kind_, num, boxes(), tmp_,
                      shown_);
  });
  table::area& cm = data::open(s_, "chlmst");
  if (!ok || !sv.stored) {
    // Nothing stored: the challan shown before.
    find_number(cm, kind_, mode == 2 ? num_ : shown());
    // After a failed add the form returns to the kind's last challan: with 13 as the next number,
    // 12 is looked up. display() then refills boxes and lines from the table, so the entries typed
    // are dropped.
    if (mode == 1) find_number(cm, kind_, next_number(cm, kind_) - 1);
    display();
    return;
  }
  // Uses the number the store reports, not the one asked for, so the form and the print dialog
  // stand on the challan actually stored.
  find_number(cm, kind_, sv.num);
  msg().wait("Record Saved....");
  msg().wait_done();
  if (msg().box("Want to Print ", "", runtime::buttons::yes_no, runtime::icon::none,
                runtime::choice::yes) == runtime::choice::yes &&
      prog().forms().has(names::chlprn)) {
    prog().forms().open(names::chlprn, this);
  }
  display();
}

// Returns to the challan being modified or, after an add, to the one before the next free number.
// Answering no leaves the mode and the entries as they are.
void chlad::cancel() {
  if (!msg().ask("Are you sure to exit")) return;
  table::area& cm = data::open(s_, "chlmst");
  find_number(cm, kind_, mode_ == 2 ? num_ : next_number(cm, kind_) - 1);
  display();
}

// The challan to show next is picked before the deletion. Of 5, 6 and 9, deleting 6 shows 9.
// Deleting 9 leaves `following` at 0, which find_number does not find, so it falls back to the
// last one, 6.
void chlad::remove() {
  if (!num_ || !msg().ask("Are You Sure to Delete")) return;
  table::area& cm = data::open(s_, "chlmst");
  const long num = num_;
  long following = 0;
  for (uint32_t r : ledger::rows_with_prefix(cm, "imvrnum", base::padr(kind_, 1))) {
    cm.go(r);
    const long n = static_cast<long>(cm.number("im_num").to_ll());
    if (n > num) {
      following = n;
      break;
    }
  }
  run([&] { delete_challan(s_, kind_, num, shown_); });
  find_number(cm, kind_, following);
  display();
}

// Walks the kind's rows in number order and keeps the last number below the one shown. Gaps do not
// matter: of 3, 5 and 9, going back from 9 gives 5. On 3 the loop stops at once and the same
// challan is shown again.
void chlad::prior() {
  table::area& cm = data::open(s_, "chlmst");
  long before = num_;
  for (uint32_t r : ledger::rows_with_prefix(cm, "imvrnum", base::padr(kind_, 1))) {
    cm.go(r);
    const long n = static_cast<long>(cm.number("im_num").to_ll());
    if (n >= num_) break;
    before = n;
  }
  find_number(cm, kind_, before);
  display();
}

// Mirror of prior(): the first higher number ends the walk, and on the last challan `after` keeps
// the number shown.
void chlad::next() {
  table::area& cm = data::open(s_, "chlmst");
  long after = num_;
  for (uint32_t r : ledger::rows_with_prefix(cm, "imvrnum", base::padr(kind_, 1))) {
    cm.go(r);
    const long n = static_cast<long>(cm.number("im_num").to_ll());
    if (n > num_) {
      after = n;
      break;
    }
  }
  find_number(cm, kind_, after);
  display();
}

// The dialog's result is taken from where it leaves `chlmst`, which display() reads.
void chlad::find() {
  prog().forms().open(names::findinvc, this);
  display();
}

void chlad::print() {
  prog().forms().open(names::chlprn, this);
  table::area& cm = data::open(s_, "chlmst");
  // A number not found there leaves the table past its end: the kind's last.
  if (cm.eof() || cm.text("im_vr") != kind_) find_number(cm, kind_, 0);
  display();
}

void chlad::bar_code() {
  const bool from_master =
      msg().box("Pick MRP and Rate From Items Master", "", runtime::buttons::yes_no) ==
      runtime::choice::yes;
  challan_stickers(s_, tmp_, data::open_if_exists(s_, "items"), from_master);
  if (prog().forms().has(masters::names::barcode)) prog().forms().open(masters::names::barcode, this);
  // Opening `items` and the sticker form may have changed the current area, so `tmpsale` is
  // selected again.
  s_.select("tmpsale");
}

// Fills the new challan with the lines of the one chosen in the dialog; the header boxes stay as
// typed. A result of 0 makes copy_challan return -1, and lines, grid and totals are left alone.
void chlad::copy() {
  const long n = prog().forms().open(names::copychl, this);
  if (copy_challan(s_, kind_, n, tmp_) < 0) return;
  rows_->reload();
  show_totals();
}

bool chlad::num_left(Qt::Key) {
  if (mode_ != 1) return true;
  // Text that is not a number reads as 0 and is refused like an empty box.
  const long n =
      static_cast<long>(platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll());
  if (n == 0) {
    msg().box("Enter Bill No", "", runtime::buttons::ok);
    return false;
  }
  // The number must be free within this kind only: C 12 does not stand in the way of J 12.
  if (row_of(data::open(s_, "chlmst"), kind_, n)) {
    msg().box("This challan no. Already Exist", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// A date that year_date does not accept keeps the user in the box. One later than today's gives a
// warning but is let through.
bool chlad::date_left(Qt::Key) {
  if (mode_ == 0) return true;
  const auto d = year_date(*this, ui_->date);
  if (!d) return false;
  if (base::date::today() < *d)
    msg().box("Challan Date Greater Than Current Computer Date", "", runtime::buttons::ok);
  return true;
}

bool chlad::party_left(Qt::Key) {
  if (mode_ == 0) return true;
  auto& u = *ui_;
  table::area& act = data::open(s_, "actmst");
  const std::string typed = alltrim(u.pcode->text().toUpper().toStdString());
  uint32_t r = typed.empty() ? 0 : ledger::row_of_code(act, "act_code", typed);
  if (r) {
    act.go(r);
  } else {
    // An empty or unknown code opens the account list, started with the typed text. The choice
    // comes back as the row `actmst` stands on; a table past either end means none was made, and
    // the box is not left.
    prog().forms().open(common::names::actlst, this, typed);
    if (act.eof() || act.bof()) return false;
  }
  const std::string code = act.text("am_code");
  u.pcode->setText(QString::fromStdString(code));
  const bool cash = code == ctx().company.org_cc;
  if (!cash) u.pname->setText(platform::shown(act.text("am_name"), act));
  u.pname->setReadOnly(!cash);
  const std::string gstin = act.text("am_gstin");
  // A GSTIN begins with the two-digit state code, as do the entries of the state list, so a number
  // starting with "27" selects the entry starting with "27". A state already in the box is kept.
  if (alltrim(u.pos->text().toStdString()).empty() && gstin.size() >= 2)
    for (const char* st : state_list)
      if (std::string(st).substr(0, 2) == gstin.substr(0, 2))
        u.pos->setText(QString::fromStdString(st));
  return true;
}

// An empty box is refused too; add() puts "N" there, so a new challan passes unless the user
// changes it.
bool chlad::gst_left(Qt::Key) {
  if (mode_ == 0) return true;
  const std::string g = alltrim(ui_->gstyn->text().toUpper().toStdString());
  if (g != "Y" && g != "N") {
    msg().box("Show GST in Challan Y or N", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// Returns the position of the chosen text in `from`, so callers can index the same list with it;
// nullopt means the list was left without a choice.
std::optional<int> chlad::choose(const std::string& title, const std::vector<std::string>& from,
                                 int highlighted) {
  std::vector<platform::choice> entries;
  for (const auto& t : from) entries.push_back({QString::fromStdString(t)});
  platform::choice_list list(prog(), QString::fromStdString(title), entries, highlighted, this);
  return list.choose();
}

// Any note other than "*" is kept as typed. Leaving the list without a choice keeps the "*" and
// still lets the user go on.
bool chlad::note_left() {
  if (mode_ == 0 || alltrim(ui_->note->text().toStdString()) != "*") return true;
  if (const auto k = choose("", standard_notes, 0))
    ui_->note->setText(QString::fromStdString(standard_notes[static_cast<size_t>(*k)]));
  return true;
}

// Here an empty box opens the list and a filled one is left alone. Leaving the list without a
// choice is accepted, so the box may stay empty.
bool chlad::list_left(QLineEdit* box, const std::vector<std::string>& from) {
  if (mode_ == 0 || !alltrim(box->text().toStdString()).empty()) return true;
  if (const auto k = choose("", from, 0))
    box->setText(QString::fromStdString(from[static_cast<size_t>(*k)]));
  return true;
}

// Makes the box hold an entry of the state list. Only the first two characters are compared, so
// "27" and "27 X" both become the entry starting with "27"; a state's name does not match and
// brings up the list. For kind C the box is read-only and nothing is asked.
bool chlad::pos_left() {
  if (mode_ == 0 || ui_->pos->isReadOnly()) return true;
  const std::string typed = alltrim(ui_->pos->text().toStdString());
  std::vector<std::string> states(std::begin(state_list), std::end(state_list));
  int at = 0;
  for (size_t k = 0; k < states.size(); ++k) {
    if (typed.size() >= 2 && states[k].substr(0, 2) == typed.substr(0, 2)) {
      ui_->pos->setText(QString::fromStdString(states[k]));
      return true;
    }
    // For an empty box the list starts on the company's own state, taken from its GSTIN; without
    // one it starts on the first entry.
    if (typed.empty() && ctx().company.org_gstin.size() >= 2 &&
        states[k].substr(0, 2) == ctx().company.org_gstin.substr(0, 2))
      at = static_cast<int>(k);
  }
  // Enter and Esc both take the entry highlighted, so the box holds an entry.
  const auto k = choose("List of  State (if Not In List Press Escape)", states, at);
  ui_->pos->setText(QString::fromStdString(states[static_cast<size_t>(k.value_or(at))]));
  return true;
}

}  // namespace vemo::orders::challan
