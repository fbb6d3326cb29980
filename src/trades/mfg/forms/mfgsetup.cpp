/*
 * Edits one composition in memory and stores it only on save. Leaving the item code box picks the
 * item and loads its parts into `rows_`, which the grid shows and changes; save builds a
 * composition from the boxes and those rows. A code typed in the grid is first resolved by
 * code_left against `items_`, which leaves the code in `taken` for set_text to store. The position
 * of `items_` is shared by both item searches and is how the item list form hands back its choice.
 */
#include "trades/mfg/forms/mfgsetup.h"

#include <QApplication>
#include <QTimer>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "trades/mill/forms/record_screen.h"
#include "trades/mill/tables.h"
#include "ui_mfgsetup.h"

namespace vemo::trades::mfg {

QString parts_rows::text(int row, const QString& field) const {
  const component& c = parts.at(static_cast<size_t>(row));
  if (field == "sn") return QString::number(row + 1);
  if (field == "icode") return QString::fromStdString(c.icode);
  if (field == "iname") return QString::fromStdString(c.iname);
  if (field == "used_qty") return QString::fromStdString(c.used_qty.str(3));
  if (field == "used_unit") return QString::fromStdString(c.used_unit);
  return {};
}

bool parts_rows::set_text(int row, const QString& field, const QString& value) {
  component& c = parts.at(static_cast<size_t>(row));
  if (field == "icode") {
    // The resolved code wins over the text in the cell: with "RI" typed and item 0012 picked, 0012
    // is stored. It is used up here, so the next cell cannot receive it.
    c.icode = taken ? *taken : base::rtrim(value.toUpper().toStdString());
    taken.reset();
  } else if (field == "used_qty") {
    const auto v = platform::field_entry::number_of(value.trimmed());
    // Text that is no number is refused and the row keeps its former quantity; a valid one is
    // rounded to three decimals, the number text() shows.
    if (!v) return false;
    c.used_qty = base::round(*v, 3);
  } else if (field == "used_unit") {
    c.used_unit = base::rtrim(value.toUpper().toStdString()).substr(0, 4);
  } else {
    return false;
  }
  refresh_row(row);
  return true;
}

namespace {

table::area& opened(table::session& s) {
  // Everything is closed first, then both tables are opened; the reference returned becomes
  // `items_`. This runs in the constructor's initialiser list, before any handler can use that
  // member.
  s.close_all();
  data::open(s, "mfg_comp");
  return data::open(s, "items");
}

}  // namespace

mfgsetup::mfgsetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::mfgsetup>()),
      s_(s),
      items_(opened(s)),
      rows_(new parts_rows(this)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.iname->setReadOnly(true);
  u.iname->setFocusPolicy(Qt::NoFocus);
  u.icode->setMaxLength(4);
  u.unit->setMaxLength(4);
  u.qty->setValidator(new platform::field_entry(platform::field_kind::number, u.qty));
  platform::upper_as_typed(u.icode);
  platform::upper_as_typed(u.unit);
  using V = std::function<bool(int, const QString&, Qt::Key)>;
  u.parts->bind(rows_, {{"Sn", "sn", false, 4, {}},
                        {"Item_code", "icode", true, 8,
                         V([this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }),
                         {Qt::Key_F3}},
                        {"Item Name", "iname", false, 40, {}},
                        {"Used Qty.", "used_qty", true, 12, {}},
                        {"Unit", "used_unit", true, 6,
                         V([this](int r, const QString&, Qt::Key k) { return unit_left(r, k); })}});
  field(u.icode, {.valid = [this](Qt::Key k) { return item_left(k); }, .skip_valid_on_escape = true});
  field(u.qty, {.valid = [this](Qt::Key k) { return qty_left(k); }, .skip_valid_on_escape = true});
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.check, [this] { check_list(); });
  set_cancel(u.cancel);
  bind(QKeyCombination(Qt::Key_F3), [this] { save(); });
  // Entering the grid from the boxes opens its current cell, the first code
  // when none.
  focus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    QTableView* g = ui_->parts;
    // Acts only when focus comes to the grid from outside. A cell editor is a descendant of the
    // grid, so closing one does not open the cell again, and an empty grid is left alone.
    if (now != g || (old && g->isAncestorOf(old)) || rows_->row_total() == 0) return;
    QModelIndex at = g->currentIndex();
    if (!at.isValid()) at = rows_->index(0, 1);
    // A current cell that cannot be edited, such as the item name, gives way to the code column of
    // the same row.
    if (!(rows_->flags(at) & Qt::ItemIsEditable)) at = rows_->index(at.row(), 1);
    g->setCurrentIndex(at);
    g->edit(at);
  });
  empty();
}

// The handler uses `ui_`, which is destroyed before the QObject base would drop the connection, so
// a focus change during destruction must no longer reach it.
mfgsetup::~mfgsetup() { disconnect(focus_); }

platform::grid* mfgsetup::grid() const { return ui_->parts; }

void mfgsetup::empty() {
  auto& u = *ui_;
  u.icode->clear();
  u.iname->clear();
  u.qty->setText("0.000");
  u.unit->clear();
  rows_->parts.clear();
  rows_->refresh();
  u.icode->setFocus();
}

bool mfgsetup::item_left(Qt::Key) {
  auto& u = *ui_;
  const std::string typed = base::alltrim(mill::box_text(u.icode));
  items_.clear_filter();
  data::set_order(items_, "item_desc");
  // An empty box, or a search that runs off the end, starts the list at the first item; otherwise
  // it starts where the seek stopped.
  if (typed.empty() || !items_.seek(table::value(typed), true) || items_.eof())
    if (typed.empty() || items_.eof()) items_.go_top();
  if (prog().forms().has(common::names::itemlst))
    prog().forms().open(common::names::itemlst, this, typed);
  // With no usable row the box may still be left, and the parts on screen stay as they were.
  if (items_.eof() || items_.bof() || items_.deleted()) return true;
  const std::string code = items_.text("item_code", table::trimmed::right);
  u.icode->setText(platform::shown(code, items_));
  u.iname->setText(platform::shown(items_.text("item_desc", table::trimmed::right), items_));
  u.unit->setText(platform::shown(items_.text("item_unit", table::trimmed::right), items_));
  // The grid is reloaded whenever the code box is left with an item found, so part edits not yet
  // saved are replaced by the stored ones.
  rows_->parts.clear();
  if (auto c = read_composition(s_, code)) {
    mill::show_number(u.qty, c->mfg_qty, 3);
    u.unit->setText(QString::fromStdString(c->mfg_unit));
    rows_->parts = c->parts;
  } else {
    // An item without a composition gets one blank row, as the grid opens no cell while it has
    // none.
    rows_->parts.push_back({});
  }
  rows_->refresh();
  return true;
}

bool mfgsetup::qty_left(Qt::Key) {
  if (!mill::box_number(ui_->qty).is_zero()) return true;
  msg().box("Enter Mfg. Unit Qty ", "", runtime::buttons::ok);
  return false;
}

bool mfgsetup::code_left(int row, const QString& text, Qt::Key key) {
  // Cleared on each leave, before any early return, so that a code resolved for an earlier cell is
  // not stored in this one.
  rows_->taken.reset();
  if (key == Qt::Key_Escape || key == Qt::Key_F3) return true;
  const std::string typed = base::alltrim(text.toUpper().toStdString());
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // A blank code can be left freely with other keys; Enter on it goes on to the item list.
  if (typed.empty() && !enter) return true;
  uint32_t r = mill::item_row(items_, typed);
  if (!r) {
    items_.clear_filter();
    data::set_order(items_, "item_desc");
    if (typed.empty() || !items_.seek(table::value(typed), true) || items_.eof())
      if (typed.empty() || items_.eof()) items_.go_top();
    if (prog().forms().has(common::names::itemlst))
      prog().forms().open(common::names::itemlst, this, typed);
    if (items_.eof() || items_.bof() || items_.deleted()) return true;
    r = items_.recno();
  }
  items_.go(r);
  component& c = rows_->parts.at(static_cast<size_t>(row));
  rows_->taken = items_.text("item_code", table::trimmed::right);
  c.iname = items_.text("item_desc", table::trimmed::right);
  // The item's own unit is proposed only while the quantity is 0, so changing the code of a filled
  // row keeps the unit entered there.
  if (c.used_qty.is_zero()) c.used_unit = items_.text("item_unit", table::trimmed::right);
  return true;
}

bool mfgsetup::unit_left(int row, Qt::Key key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return true;
  const bool last = row + 1 == rows_->row_total();
  // The move waits for the event loop, letting the editor now being left finish first. Enter on
  // row 2 of three rows has `last` true: a blank row 3 is added and its code cell opened. With
  // `this` as context the call is dropped if the form is gone.
  QTimer::singleShot(0, this, [this, row, last] {
    if (last) {
      rows_->parts.push_back({});
      rows_->refresh();
    }
    const QModelIndex at = rows_->index(row + 1, 1);
    ui_->parts->setCurrentIndex(at);
    ui_->parts->edit(at);
  });
  return true;
}

bool mfgsetup::save() {
  auto& u = *ui_;
  composition c;
  c.micode = base::alltrim(mill::box_text(u.icode));
  c.miname = platform::stored(u.iname->text(), items_);
  c.mfg_qty = mill::box_number(u.qty);
  c.mfg_unit = mill::box_text(u.unit);
  c.parts = rows_->parts;
  // save_composition refuses a zero batch too; testing here lets the cursor return to the quantity
  // box.
  if (c.mfg_qty.is_zero()) {
    msg().box(no_batch, "", runtime::buttons::ok);
    u.qty->setFocus();
    return false;
  }
  try {
    save_composition(s_, c);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    // A failed save leaves boxes and rows filled, so the user can try again; only success empties
    // the form.
    return false;
  }
  msg().notice("Data Saved ..... ");
  empty();
  return true;
}

void mfgsetup::cancel() {
  if (msg().ask("Are You Sure To Exit ")) reject();
}

void mfgsetup::check_list() {
  std::vector<platform::choice> rows;
  for (const auto& [code, name] : composed_items(s_))
    rows.push_back({QString::fromStdString(code + "   " + name)});
  if (rows.empty()) return;
  platform::choice_list list(prog(), "Composit Item List ", std::move(rows), 0, this);
  // The list is for looking only: the choice made in it is not used.
  list.choose();
}

}  // namespace vemo::trades::mfg
