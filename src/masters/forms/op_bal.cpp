/*
 * Lists the `actmst` accounts left by the opening filter, with debit, credit and difference
 * totals, and changes one opening balance at a time. Both forms work on the same `actmst` area:
 * the list moves its record pointer to the chosen row, and opform takes the account it finds there
 * when it is built. The list and totals are read again after an edit and whenever the window
 * becomes active.
 */
#include "masters/forms/op_bal.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_op_bal.h"
#include "ui_opform.h"

namespace vemo::masters {

using base::decimal;

QString opening_rows::text(int row, const QString& field) const {
  if (field != "line") return area_rows::text(row, field);
  try {
    const std::string name = value_at(row, "am_name").text();
    const std::string town = base::rtrim(value_at(row, "am_town").text());
    return platform::shown(opening_line(name, town, value_at(row, "am_obal").number()), codepage());
  } catch (const std::exception&) {
    // A row whose values cannot be read gives an empty text; the exception goes no further.
    return {};
  }
}

// --- op_bal

op_bal::op_bal(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      act_(s.find("actmst") ? *s.find("actmst") : s.use("actmst")),
      ui_(std::make_unique<Ui::op_bal>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The filter sits on the shared area, not on this form, and stays until done() clears it.
  filter_opening_list(act_);
  act_.go_top();
  rows_ = new opening_rows(act_, this);
  u.list->bind(rows_, {{"ACCOUNT HEAD | TOWN | DEBIT | CREDIT", "line", false, 0}});
  u.list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  u.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  u.list->setSelectionBehavior(QAbstractItemView::SelectRows);
  u.list->horizontalHeader()->setStretchLastSection(true);
  on(u.list->selectionModel(), &QItemSelectionModel::currentRowChanged,
     [this](const QModelIndex& at, const QModelIndex&) { row_changed(at.row()); });
  // Qt reports the main and keypad Enter as different keys. The focus test keeps Enter on a button
  // from opening the editor.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] {
      if (ui_->list->hasFocus()) edit();
    });
  link(u.newac, common::names::actadm);
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  // The row signal is already connected, so selecting the first row also fills `natu`.
  if (rows_->row_total() > 0) u.list->setCurrentIndex(rows_->index(0, 0));
  u.list->setFocus();
  refresh();
}

op_bal::~op_bal() = default;

void op_bal::row_changed(int row) {
  if (!rows_->go(row)) return;
  ui_->natu->setText(platform::shown(base::rtrim(act_.get("am_natu").text()), act_));
}

void op_bal::refresh() {
  totals_ = total_openings(act_);
  ui_->debit->setText(QString::fromStdString(totals_.debit.str(2)));
  ui_->credit->setText(QString::fromStdString(totals_.credit.str(2)));
  ui_->diff->setText(QString::fromStdString(totals_.difference().str(2)));
  ui_->state->setText(QString::fromStdString(totals_.state()));
  const QModelIndex at = ui_->list->currentIndex();
  // The position is kept by row number, not by account, and is taken before the rows are reloaded.
  // Without a current row it is 0; if row 7 was current and only 5 rows remain, nothing is
  // selected here.
  const int row = at.isValid() ? at.row() : 0;
  rows_->refresh();
  if (row < rows_->row_total()) ui_->list->setCurrentIndex(rows_->index(row, 0));
}

void op_bal::edit() {
  const QModelIndex at = ui_->list->currentIndex();
  // go() must succeed first, because opform edits whatever record the area stands on.
  if (!at.isValid() || !rows_->go(at.row())) return;
  opform f(prog(), s_, this);
  f.launch();
  refresh();
}

void op_bal::print() {
  const platform::report_document doc = opening_report(s_, act_, platform::layout_folder());
  platform::preview_report(doc, "opbal", this);
}

void op_bal::changeEvent(QEvent* e) {
  form::changeEvent(e);
  // Qt sends this event on losing activation too; only gaining it reloads.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) run([this] { refresh(); });
}

// Both accept() and reject() end here, so the filter goes whichever way the form closes.
void op_bal::done(int r) {
  act_.clear_filter();
  form::done(r);
}

// --- opform

opform::opform(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      act_(s.find("actmst") ? *s.find("actmst") : s.use("actmst")),
      ui_(std::make_unique<Ui::opform>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.side);
  // At end of file `recno_` stays unset and side_left() then writes nothing. The signed balance is
  // split into amount and side: -1250.5 shows as 1250.50 with C, and zero leaves the side empty.
  if (!act_.eof()) {
    recno_ = act_.recno();
    u.amname->setText(platform::shown(base::rtrim(act_.get("am_name").text()), act_));
    const decimal b = act_.get("am_obal").number();
    u.balance->setText(QString::fromStdString(base::abs(b).str(2)));
    u.side->setText(b.sign() > 0 ? "D" : b.sign() < 0 ? "C" : "");
  }
  field(u.side,
        {.valid = [this](Qt::Key k) { return side_left(k); }, .skip_valid_on_escape = true});
  // A click on Exit leaves the side box without its Valid.
  u.exit->setFocusPolicy(Qt::NoFocus);
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  u.balance->setFocus();
}

opform::~opform() = default;

// Leaving the side box is what saves: a refused side keeps the user in the field, an accepted one
// writes the record and closes the form.
bool opform::side_left(Qt::Key) {
  if (!recno_) return true;
  const decimal amount = decimal::val(ui_->balance->text().toStdString());
  const auto entry = opening_from(amount, ui_->side->text().toStdString());
  if (!entry) {
    msg().box(opening_side_refused, "", runtime::buttons::ok);
    return false;
  }
  // Returns to the record remembered at opening, since the shared pointer may have moved
  // meanwhile.
  act_.go(recno_);
  act_.replace({{"am_obal", table::value(entry->obal)}, {"am_dc", table::value(entry->dc)}});
  accept();
  return true;
}

}  // namespace vemo::masters
