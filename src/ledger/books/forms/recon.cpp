/*
 * Lists the legs of one bank account in a grid and writes a clearing date back as each cell of the
 * last column is left. Choosing the account fills code_ and name_, which the list and the
 * statement both depend on. A view button builds list_ from the session, and the row model paints
 * from that list by reference, so any change to it has to be followed by a refresh. Editing a
 * voucher or failing to write a date builds the whole list again, while a date that is written
 * repaints one row.
 */
#include "ledger/books/forms/recon.h"

#include <QHeaderView>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/names.h"
#include "ledger/voucher.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "table/value.h"
#include "ui_recon.h"

namespace vemo::ledger::books {

namespace {

// Shared by the column binding and recon_rows::text, so the editable column and its painted value
// cannot drift apart.
const QString clear_field = QStringLiteral("vou_cleaon");

QString name_text(table::session& s, const std::string& t) {
  return platform::shown(t, data::open(s, "actmst"));
}

}  // namespace

QString recon_rows::text(int row, const QString& field) const {
  const bank_leg& l = l_.row(row);
  if (field == "vou_date") return QString::fromStdString(l.date.dmy());
  if (field == "vou_type") return QString::fromStdString(l.type);
  if (field == "vou_desc") return platform::shown(l.desc, cp_);
  if (field == "vou_dc") return l.debit ? QStringLiteral("D") : QStringLiteral("C");
  // Two decimals, padded on the left to 14 characters: 1234.50 takes 7 of them and gets 7 spaces
  // in front, which lines up the decimal points in a fixed-width font.
  if (field == "vou_amt") return QString::fromStdString(l.amt.str(2)).rightJustified(14);
  if (field == clear_field)
    return l.cleaon.empty() ? QString() : QString::fromStdString(l.cleaon.dmy());
  return {};
}

recon::recon(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::recon>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  u.acname->setValidator(new platform::field_entry(platform::field_kind::upper, u.acname));
  u.pa->setValidator(new platform::field_entry(platform::field_kind::upper, u.pa));
  u.pa->setText("P");
  ctx().doc.actcd.clear();
  rows_ = new recon_rows(list_, this);
  grid_ = new platform::grid(u.list_place);
  grid_->setObjectName("lines");
  u.list_layout->addWidget(grid_);
  grid_->bind(rows_,
              {{"DATE", "vou_date", false, 10, {}},
               {"Type", "vou_type", false, 4, {}},
               {"DESCRIPTION", "vou_desc", false, 45, {}},
               {"Dr/Cr", "vou_dc", false, 5, {}},
               {"Amount", "vou_amt", false, 14, {}},
               {"CLEAR DATE", clear_field, true, 11, [this](int row, const QString& t, Qt::Key k) {
                  return clear_date_left(row, t, k);
                }}});
  grid_->verticalHeader()->hide();
  grid_->fit_columns();
  grid_->hide();
  // Moving to another cell refreshes the party; rebuild() also calls show_party itself, since the
  // current cell may stay the same while the leg under it changes.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_party(); });
  field(u.acname,
        {.valid = [this](Qt::Key) { return account_left(); }, .skip_valid_on_escape = true});
  field(u.pa, {.valid = [this](Qt::Key) { return pending_left(); }, .skip_valid_on_escape = true});
  on_click(u.both, [this] { view(recon_view::both); });
  on_click(u.debit, [this] { view(recon_view::debit); });
  on_click(u.credit, [this] { view(recon_view::credit); });
  on_click(u.statement, [this] { statement(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.acname->setFocus();
}

recon::~recon() = default;

// The typed name is converted to the table's own encoding before the seek. The account is then
// read from whatever row actmst stands on once the pick list has returned, so nothing may move
// that area in between.
bool recon::account_left() {
  table::session& s = sv_.session;
  table::area& act = data::open(s, "actmst");
  const std::string typed = platform::stored(ui_->acname->text(), act);
  data::set_order(act, "act_name");
  act.seek(table::value(base::rtrim(typed)), true);
  if (prog().forms().has(names::actlst))
    prog().forms().open(names::actlst, this, base::rtrim(typed));
  // With no row to take, code_, name_ and the balance stay as they were, and the field can still
  // be left.
  if (act.eof()) return true;
  code_ = act.text("am_code");
  name_ = act.text("am_name", table::trimmed::right);
  ctx().doc.actcd = code_;
  ui_->acname->setText(platform::shown(name_, act));
  ui_->balance->setText(QString::fromStdString(balance_label(year_balance(s, code_))));
  return true;
}

bool recon::pending_left() {
  const QString t = ui_->pa->text().trimmed().toUpper();
  if (t == "P" || t == "A") return true;
  msg().box("(P)ending  (A)ll", "", runtime::buttons::ok);
  return false;
}

void recon::view(recon_view v) {
  auto& u = *ui_;
  view_ = v;
  viewed_ = true;
  u.both->setEnabled(v == recon_view::both);
  u.debit->setEnabled(v == recon_view::debit);
  u.credit->setEnabled(v == recon_view::credit);
  rebuild();
  grid_->show();
  grid_->setFocus();
}

// The order matters: the legs are read first, then filtered, and only then are the rows refreshed
// and the cursor placed, because the row count comes from the filtered list.
void recon::rebuild() {
  list_.build(sv_.session, code_);
  rows_->set_codepage(platform::codepage_of(data::open(sv_.session, "vou_trn")));
  // Anything other than "A" asks for pending legs only, including a blank field that was left with
  // Esc and so never checked.
  list_.show(view_, ui_->pa->text().trimmed().toUpper() != "A");
  rows_->refresh();
  // Column 5, counted from 0, is "CLEAR DATE", the one cell that takes entry and the one
  // show_party answers to.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 5));
  show_party();
}

void recon::show_party() {
  const QModelIndex at = grid_->currentIndex();
  // The row is checked against list_ as well as the grid, because the grid's index can outlast a
  // list that has become shorter.
  if (!at.isValid() || at.column() != 5 || at.row() >= list_.rows()) {
    ui_->party->clear();
    return;
  }
  ui_->party->setText(name_text(sv_.session, party_of(sv_.session, list_.row(at.row()))));
}

// Returning false keeps the user in the cell. Enter first offers the voucher; after a yes the
// typed text is dropped, since the rebuild replaces the row it belonged to. After a no, Enter goes
// on to the date like the other keys.
bool recon::clear_date_left(int row, const QString& text, Qt::Key key) {
  if (row < 0 || row >= list_.rows()) return true;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (msg().ask("Want to Edit Voucher ", "", runtime::choice::no)) {
      // A copy, so the voucher key does not hang on a list row while the other form is open.
      const bank_leg l = list_.row(row);
      if (prog().forms().has(names::voucher))
        prog().forms().open(names::voucher, this, {l.no, l.date, l.type});
      rebuild();
      return true;
    }
  }
  const QString t = text.trimmed();
  // Two kinds of emptiness are kept apart: blank text gives an empty date, which removes the
  // clearing, while text that does not parse gives no date at all and meets the refusal preset
  // below.
  std::optional<base::date> d = base::date();
  if (!t.isEmpty()) d = base::date::parse_typed(t.toStdString());
  std::optional<std::string> refusal = "Date is Out of Financial Year";  // not a date
  if (d) refusal = clearing_refused(*d, ctx().year);
  if (refusal) {
    msg().box(*refusal, "", runtime::buttons::ok);
    return false;
  }
  bank_leg& l = list_.row(row);
  // An unchanged date skips the write, so merely walking down the column does not touch the table.
  if (l.cleaon == *d) return true;
  // When the write does not succeed the list is read again and the cell is released, because the
  // row may no longer show what the table holds.
  if (!set_clearing(sv_.session, l, *d)) {
    msg().box(voucher_changed, "", runtime::buttons::ok);
    rebuild();
    return true;
  }
  rows_->refresh_row(row);
  return true;
}

void recon::statement() {
  if (code_.empty() || !prog().forms().has(names::recstat)) return;
  prog().forms().open(names::recstat, this, {code_, name_});
}

}  // namespace vemo::ledger::books
