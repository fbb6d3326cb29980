#pragma once
// The mill's list dialogs `gtinlist`, `gtotlist` and `millreg`, modal: the
// period ("From", "To" within the open year) and "All Party" or "Selective"
// (one party from the "Job Master" list), then "Preview", "PDF"
// (\xlsfile\<name>.pdf, shown) or "Excel" (\xlsfile\<name>.xlsx, shown) of the
// layout of the member's name over its list (lists.h). The dialog stays open
// for further runs.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "trades/mill/lists.h"

namespace Ui {
class mill_list;
}

namespace vemo::trades::mill {

class mill_list : public platform::form {
  Q_OBJECT
 public:
  mill_list(platform::program& prog, table::session& s, member m, output::report_outputs out,
            QWidget* parent = nullptr);
  ~mill_list() override;
  Ui::mill_list& ui() { return *ui_; }

  // The period and the party: what the run reads.
  bool from_left(Qt::Key key);
  bool to_left(Qt::Key key);
  void all_parties();
  void selective();
  list_request request() const;

  // 'P' preview, 'D' PDF, 'X' workbook.
  void run(char mode);

 private:
  std::unique_ptr<Ui::mill_list> ui_;
  table::session& s_;
  member m_;
  output::report_outputs out_;
  std::string pcode_;
};

}  // namespace vemo::trades::mill
