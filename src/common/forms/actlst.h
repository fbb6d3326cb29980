#pragma once
// `actlst`, the account pick list "ACCOUNT LIST": a modal list over `actmst`
// opened with the caller's trimmed text. It returns nothing: when it closes,
// `actmst` stands on the chosen (Enter) or highlighted (Esc, "EXIT") account
// without a filter, in the order the list used last. Enter on the placeholder
// row, F6 or "Add/Edit Account Master   F6" open the account master `actadm`
// with `mas_add` false and the list stands on the account it leaves current.
// Forms it opens by name (disabled while not registered): `actadm`,
// `editact`, `actdet` (the statement of the account `actcd`, over the empty
// cursor `actdet` made here), `notepad1`. Opening sets `preop` to "Y".
#include <functional>
#include <memory>
#include <string>

#include "common/forms/pick_form.h"

namespace Ui {
class actlst;
}

namespace vemo::common {

class actlst_model;

// A list form: rows are painted by the grid model, not bound; the panel shows the highlighted row.
class actlst : public pick_form {
  Q_OBJECT

 public:
  // `only`, when given, keeps the list to the accounts it holds for.
  actlst(platform::program& prog, table::session& s, const std::string& start_text,
         QWidget* parent = nullptr, std::function<bool(const table::area&)> only = {});
  ~actlst() override;

  // What the keys and buttons the other lists lack do, for the form and for tests.
  void sel_comp() { sel_item(); }
  void sel_all();
  void set_mode(bool random);

  Ui::actlst& ui() { return *ui_; }
  QString detail_text(int line) const;  // 0..11, as the panel shows
  // Whether the balance of grid row `row` shows in red.
  bool warns(int row) const;

 private:
  void details() override;
  std::string column(const char* name) const;
  const actlst_model& model() const;

  std::unique_ptr<Ui::actlst> ui_;
  bool sec_serv_ = false;
  bool gst_year_ = false;
};

}  // namespace vemo::common
