#pragma once
// The option form of the ranked sale summaries on `topitem` (modal; period
// defaults A, checks 1; both output boxes refused):
//   grpsale   "Group Wise Sale Summary": "Summary", "ITEM GROUP", the
//             previous year; layout grpsale, \xlsfile\grpsale.
//   ptytop    "Party Wise Item Wise Sale List": "Party", "ITEM GROUP", the
//             previous year; layout topitem, \xlsfile\TOPITEM.
//   grpptsum  "Party", "ITEM GROUP"; layout grpptsum, \xlsfile\grpptsum.
// The previous-year box (whole previous year): ticked, the period is the
// previous year's April to March and the previous year's tables are opened by
// its folder; cleared, the default period and the open year's tables again.
// A two-year run reads the previous year first, then the open year's tables,
// which stay open; the one selection of parties and groups serves both years
// (frame::year_pass). Closing the form leaves the open year's folder on the
// session's path.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/topitem.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class top_report { grpsale, ptytop, grpptsum };

class top_sale_form : public platform::form {
  Q_OBJECT
 public:
  top_sale_form(platform::program& prog, table::session& s, output::report_outputs out,
                top_report kind, QWidget* parent = nullptr);
  ~top_sale_form() override;
  void run();
  // The previous-year box ticked or cleared.
  void last_year_ticked();

  QLineEdit *from, *to;
  QRadioButton *summary = nullptr, *pty_all = nullptr, *pty_selective = nullptr;
  QRadioButton *grp_all, *grp_selective;
  QCheckBox *pdf, *xls, *lastyear = nullptr;
  QPushButton *preview, *close_button;

 private:
  void open_tables();
  void pass(top_rows& rows);
  table::session& s_;
  output::report_outputs out_;
  top_report kind_;
  frame::year_pass years_;
};

}  // namespace vemo::salesreports::sale
