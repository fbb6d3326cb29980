#pragma once
// `ordersum` "Group Wise Party Wise  Summary" (modal): the period (defaults A,
// checks 1), "Select" a party (the label beside it showing the party and its
// town), "Select" one of its order numbers in "Select Order No." ("Preview"
// enabled once one is chosen), the PDF and workbook tick boxes (not both), and
// "Preview" of the layout ordnum; stays open after a run.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

inline constexpr const char* order_list_title = "Select Order No.";

class ordersum_form : public platform::form {
  Q_OBJECT
 public:
  ordersum_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  void choose_party();
  void choose_order();
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QLabel *party, *order;
  QPushButton *party_select, *order_select, *preview, *close_button;
  QCheckBox *pdf, *xls;
  const std::string& pcd() const { return pcd_; }
  const std::string& ordnm() const { return ordnm_; }

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  std::string pcd_ = "    ", pnm_, ordnm_;
};

}  // namespace vemo::salesreports::analysis
