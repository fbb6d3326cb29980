#pragma once
// `ltr_head` "Payment Letter Reminder": the texts of the reminder letter kept in
// rem_ltr, and the letters for the bills the receivables list has just put in
// tmpdr, previewed through the layout pay_rem. "Screen/Print" and "Close" (Esc)
// save the texts. Modal.
#include <QLineEdit>
#include <array>
#include <memory>

#include "ledger/books/names.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class ltr_head;
}

namespace vemo::ledger::books {

class ltr_head : public platform::form {
  Q_OBJECT
 public:
  ltr_head(platform::program& prog, table::session& s, const names::letter_run& run,
           QWidget* parent = nullptr);
  ~ltr_head() override;
  Ui::ltr_head& ui() { return *ui_; }

  // The texts into rem_ltr.
  void save();
  // Saves, sets the letter date and previews the letters.
  void screen();

  // The document last previewed or exported.
  const platform::report_document& previewed() const { return doc_; }

 private:
  platform::report_document doc_;
  std::array<QLineEdit*, 8> texts() const;
  table::session& s_;
  names::letter_run run_;
  std::unique_ptr<Ui::ltr_head> ui_;
};

}  // namespace vemo::ledger::books
