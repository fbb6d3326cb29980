/*
 * Moves the eight reminder texts between the line edits and rem_ltr, and builds the letters on
 * request. The constructor fills the boxes. Both buttons go through save(), and screen() then
 * hands the letter date and the caller's run_ to letters_document and keeps the result in doc_.
 */
#include "ledger/books/forms/ltr_head.h"

#include "ledger/books/forms/bills_out.h"
#include "ledger/books/payrec.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "ui_ltr_head.h"

namespace vemo::ledger::books {

ltr_head::ltr_head(platform::program& prog, table::session& s, const names::letter_run& run,
                   QWidget* parent)
    : form(prog, parent), s_(s), run_(run), ui_(std::make_unique<Ui::ltr_head>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  u.ltrdt->setValidator(new platform::field_entry(platform::field_kind::date, u.ltrdt));
  u.ltrdt->setText(QString::fromStdString(base::date::today().dmy()));
  const letter_texts t = read_letter(s_);
  table::area& a = open_rem_ltr(s_);
  const auto boxes = texts();
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(platform::shown(t[i], a));
  on_click(u.screen, [this] { screen(); });
  on_click(u.close_button, [this] {
    save();
    close();
  });
  set_cancel(u.close_button);
  u.ltrdt->setFocus();
}

ltr_head::~ltr_head() = default;

// The order here is the storage order: box i pairs with text i both when loading and when saving,
// so moving an entry would put texts under the wrong box.
std::array<QLineEdit*, 8> ltr_head::texts() const {
  const auto& u = *ui_;
  return {u.subject, u.body1, u.body2, u.body3, u.body4, u.footer1, u.footer2, u.footer3};
}

void ltr_head::save() {
  table::area& a = open_rem_ltr(s_);
  letter_texts t;
  const auto boxes = texts();
  for (size_t i = 0; i < boxes.size(); ++i) t[i] = platform::stored(boxes[i]->text(), a);
  save_letter(s_, t);
}

void ltr_head::screen() {
  save();
  // A date that can't be read does not stop the preview; the letters then get a default
  // base::date.
  const auto d = platform::typed_date(ui_->ltrdt);
  const base::date ltrdt = d ? *d : base::date();
  doc_ = letters_document(s_, ctx(), ltrdt, run_.tdt, run_.pdays);
  platform::preview_report(doc_, "Payment Reminder Letter", this);
}

}  // namespace vemo::ledger::books
