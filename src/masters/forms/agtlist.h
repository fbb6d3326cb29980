#pragma once
// `agtlist` "Agent List": Preview, PDF and Excel run the agent list (agtlist.h of
// the masters) in the mode "S", "D" or "E"; Close (also Esc). And `qmclist`
// "QMC LIST", the canteen members over agtmst: the month check of the bills
// against each member's limit, the limits set in the grid, the search by
// registration number or name, and the list printed. Both modal; both work on
// agtmst and printset as the agent master left them open.
#include <memory>
#include <string>

#include "base/date.h"
#include "masters/agtlist.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class agtlist;
class qmclist;
}  // namespace Ui

namespace vemo::masters {

// The agent list in `mode`: "S" preview, "D" the PDF file with its preview, "E"
// the workbook with the preview. The layout is qmclist in the member mode.
void run_agent_list(platform::program& prog, table::session& s, const std::string& mode,
                    const agent_list_values& v, QWidget* caller);

class agtlist : public platform::form {
  Q_OBJECT

 public:
  agtlist(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~agtlist() override;
  Ui::agtlist& ui() { return *ui_; }
  void run_mode(const char* mode);

 private:
  table::session& s_;
  std::unique_ptr<Ui::agtlist> ui_;
};

class qmclist;

class qmc_rows : public platform::area_rows {
  Q_OBJECT

 public:
  qmc_rows(table::area& a, const bool& limits_open) : area_rows(a), open_(limits_open) {}
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const bool& open_;
};

class qmclist : public platform::form {
  Q_OBJECT

 public:
  qmclist(platform::program& prog, table::session& s, base::date today, QWidget* parent = nullptr);
  ~qmclist() override;
  Ui::qmclist& ui() { return *ui_; }
  qmc_rows& rows() { return *rows_; }
  const agent_list_values& values() const { return values_; }
  bool limits_open() const { return limits_open_; }

  bool month_left(Qt::Key left_by);
  void search(char by);  // 'R' Reg.No., 'N' Name, 'A' ALL
  void check();
  void set_limit();
  void run_mode(const char* mode);
  void close_list();

 private:
  void show_list(char by = 0);

  table::session& s_;
  table::area& ag_;
  base::date today_;
  std::unique_ptr<Ui::qmclist> ui_;
  std::unique_ptr<qmc_rows> rows_;
  agent_list_values values_;
  bool limits_open_ = false;
};

}  // namespace vemo::masters
