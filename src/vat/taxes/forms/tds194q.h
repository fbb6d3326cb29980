#pragma once
// The form "TDS Report U/s 194Q": the month (today's at start; April to June
// off for 2021-2022), "Less Purchase Debit Note", the PDF or Excel tick (one
// clears the other); Preview runs the liability and sends layout tds194q
// (\xlsfile\tds194q.pdf, .xlsx, or the preview). Modal; stays open.
#include <QRadioButton>
#include <array>
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class tds194q;
}

namespace vemo::vat::taxes {

class tds194q_form : public platform::form {
  Q_OBJECT
 public:
  tds194q_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~tds194q_form() override;
  Ui::tds194q& ui() { return *ui_; }
  // The option of a calendar month 1..12.
  QRadioButton* month_option(int month) const { return months_[static_cast<size_t>(month - 1)]; }
  int month() const;
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::tds194q> ui_;
  std::array<QRadioButton*, 12> months_{};
};

}  // namespace vemo::vat::taxes
