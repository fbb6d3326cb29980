#pragma once
// `gstupdt`, "GST INVOICE UPDATE Module": the proposal list of the GST setup
// generator (gstupdt.h) with its marks, and "Agree to Create", which runs the
// generator and stays open. Modal; the tables stay open when it closes.
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "setup/gstupdt.h"
#include "table/session.h"

namespace Ui {
class gstupdt;
}

namespace vemo::setup {

// The proposal list as grid rows: "sr", "aname" and the editable "yn".
class proposal_rows : public platform::row_model {
  Q_OBJECT

 public:
  explicit proposal_rows(std::vector<proposal>& list) : list_(list) {}
  int row_total() const override { return static_cast<int>(list_.size()); }
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  std::vector<proposal>& list_;
};

inline constexpr const char* enter_y_or_n = "Enter Y or N";

class gstupdt : public platform::form {
  Q_OBJECT

 public:
  gstupdt(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstupdt() override;

  Ui::gstupdt& ui() { return *ui_; }
  std::vector<proposal>& list() { return list_; }
  proposal_rows& rows() { return *rows_; }

  // "Agree to Create".
  gstupdt_result agree();
  // "Tick for Create All Account" ticked or cleared.
  void create_all(bool on);
  // The YN cell's Valid.
  bool valid_yn(const QString& text, Qt::Key left_by);

 private:
  table::session& s_;
  std::unique_ptr<Ui::gstupdt> ui_;
  std::vector<proposal> list_;
  std::unique_ptr<proposal_rows> rows_;
};

}  // namespace vemo::setup
