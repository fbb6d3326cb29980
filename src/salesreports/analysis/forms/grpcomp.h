#pragma once
// `grpcomp` "Group Wise Sale Comparision" and `ptycomp` "Party Wise Sale
// Comparision" (modal): the month ("Enter Month", the month before today's by
// default, any number taken), its label with the month and year shown on
// entering and leaving the field, and the two output boxes; both ticked write
// the spreadsheet first, then the PDF. The previous year is read beside the
// open one when its folder holds billdata.dbf. Layouts grpcomp and ptycomp on
// the cursor grpcomp with MONNM and LMONNM; \xlsfile\grpcomp, \xlsfile\ptycomp.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/analysis/grpcomp.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

class grpcomp_form : public platform::form {
  Q_OBJECT
 public:
  grpcomp_form(platform::program& prog, table::session& s, output::report_outputs out,
               comparison kind, QWidget* parent = nullptr);
  void run();
  // The label and the headings from the month typed.
  void month_shown();
  const std::string& monnm() const { return monnm_; }
  const std::string& lmonnm() const { return lmonnm_; }

  QLineEdit* month;
  QLabel* month_label;
  QCheckBox *pdf, *xls;
  QPushButton *preview, *close_button;

 private:
  int month_typed() const;
  table::session& s_;
  output::report_outputs out_;
  comparison kind_;
  std::string monnm_, lmonnm_;
};

}  // namespace vemo::salesreports::analysis
