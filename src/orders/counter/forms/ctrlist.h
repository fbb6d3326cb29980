#pragma once
// `ctrlist` "Couner Sale List": the memos of the counter's kind dated From to To
// (both today when the form opens) with their six totals, newest first; "Print
// List" runs the layout `ctrlist` over them in ascending order. It opens no memo
// and changes nothing stored.
#include <memory>
#include <string>
#include <vector>

#include "orders/counter/ctrlist.h"
#include "orders/counter/forms/counter.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class ctrlist;
}

namespace vemo::orders::counter {

class ctrlist : public platform::form {
  Q_OBJECT

 public:
  ctrlist(platform::program& prog, table::session& s, std::string kind, counter_outputs out,
          QWidget* parent = nullptr);
  ~ctrlist() override;

  // The list of the boxes' period built again (an empty box: today).
  void refresh();
  void print_list();
  bool to_left();

  const memo_list& listed() const { return list_; }
  platform::area_rows* rows() const { return rows_.get(); }
  Ui::ctrlist& ui() { return *ui_; }

 private:
  base::date box_date(QLineEdit* e);

  table::session& s_;
  std::string kind_;
  counter_outputs out_;
  std::unique_ptr<Ui::ctrlist> ui_;
  table::area& cur_;
  std::vector<uint32_t> shown_;  // the cursor's rows, newest first
  std::unique_ptr<platform::area_rows> rows_;
  memo_list list_;
  base::date dt1_, dt2_;
};

}  // namespace vemo::orders::counter
