/*
 * Holds two small dialogs of the account statement. The first gathers a date, a text and an amount
 * into one search over the cursor ledger, has the statement show the row found and closes. The
 * second loads the print switches into check boxes and writes them back as it closes. Both work on
 * the session they are given and open no table themselves.
 */
#include "ledger/books/forms/find.h"

#include "ledger/books/forms/act_stat.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_find.h"
#include "ui_statset.h"

namespace vemo::ledger::books {

find::find(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::find>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  u.fdate->setValidator(new platform::field_entry(platform::field_kind::date, u.fdate));
  auto* amt = new platform::field_entry(platform::field_kind::number, u.famt);
  amt->set_width(12, 2);
  u.famt->setValidator(amt);
  u.fnarr->setText(QString(50, ' '));
  u.famt->setText("0.00");
  for (QLineEdit* e : {u.fdate, u.fnarr, u.famt})
    field(e, {.valid = [this, e](Qt::Key) { return left(e); }, .skip_valid_on_escape = true});
  on_click(u.btnclose, [this] { search_and_close(); });
  set_cancel(u.btnclose);
  u.fdate->setFocus();
}

// Both destructors are defined in this place, where the two Ui types are complete for their
// unique_ptr members.
find::~find() = default;

// Decides by the kind of box whether it holds a value: the starting "0.00" and the 50 blanks count
// as empty, while "250.00" starts the search. The result is true either way, so focus may move on.
bool find::left(QLineEdit* box) {
  const QString t = box->text().trimmed();
  const bool holds = box == ui_->famt ? !base::decimal::val(t.toStdString()).is_zero()
                     : box == ui_->fdate ? platform::typed_date(box).has_value()
                                         : !t.isEmpty();
  if (holds) search_and_close();
  return true;
}

// Uses all three boxes, not just the one that was left. An unreadable date leaves q.date at its
// default, and without an open ledger the form simply closes.
void find::search_and_close() {
  ledger_search q;
  if (auto d = platform::typed_date(ui_->fdate)) q.date = *d;
  // The text is converted to the program's code page, in which the table text is compared, and is
  // not trimmed here.
  q.text = platform::stored(ui_->fnarr->text(), platform::program_codepage());
  q.amount = base::decimal::val(ui_->famt->text().trimmed().toStdString());
  if (table::area* led = s_.find("ledger")) {
    search_ledger(*led, q);
    // The cast gives null when the parent is some other widget; the row in ledger has then moved,
    // but no statement is redrawn from here.
    if (auto* st = qobject_cast<act_stat*>(parentWidget())) st->show_current();
  }
  close();
}

statset::statset(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::statset>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const auto on = read_print_switches(s_);
  // The order matches the switches by position and must equal the order in save_and_close(), or a
  // tick would be stored under another switch. The loop runs over the switches read, so there must
  // be a box for each.
  QCheckBox* boxes[] = {u.stat_tin, u.stat_ph, u.stat_email, u.stat_vtyp, u.stat_add};
  for (size_t i = 0; i < on.size(); ++i) boxes[i]->setChecked(on[i]);
  on_click(u.btnclose, [this] { save_and_close(); });
  set_cancel(u.btnclose);
}

statset::~statset() = default;

void statset::save_and_close() {
  auto& u = *ui_;
  write_print_switches(s_, {u.stat_tin->isChecked(), u.stat_ph->isChecked(),
                            u.stat_email->isChecked(), u.stat_vtyp->isChecked(),
                            u.stat_add->isChecked()});
  // Ends the modal dialog as accepted, after the switches are written.
  accept();
}

}  // namespace vemo::ledger::books
