#pragma once
// `editact` "EDIT ACCOUNT MASTER": changes the account on which `actmst`
// stands, in place. Each field is checked as it is left; "Save & Exit" (also
// Esc) finds the row again by the code taken at opening and writes the fields,
// the search key of the name and, for a company that keeps the audit trail, the
// audit row. The close box saves nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class editact;
}

namespace vemo::masters {

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class editact : public platform::form {
  Q_OBJECT

 public:
  editact(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~editact() override;

  bool name_left(Qt::Key k);
  void short_left();
  void town_left();
  void state_left(Qt::Key k);
  void dist_left();
  void tin_left();
  bool gstin_left();
  void get_gstin();
  void op_left();
  bool opdc_left();
  // Save & Exit; false when nothing was saved.
  bool save();

  Ui::editact& ui() { return *ui_; }
  const std::string& code() const { return code_; }

 private:
  std::optional<int> pick(const QString& title, const std::vector<QString>& rows);
  bool stored_party() const;

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::editact> ui_;
  std::string code_;
  std::string type_, natu_;  // the nature triple
  int sbar_ = 0;
  std::string stored_type_, stored_natu_;
  int stored_sbar_ = 0;
};

}  // namespace vemo::masters
