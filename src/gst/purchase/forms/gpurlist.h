#pragma once
// `gpurlist` "GST PURCHASE LIST" / "PURCHASE ORDER LIST": the purchases or
// purchase orders of kind ctx.doc.vr over a period or of one party
// (gst/purchase/purchase_list.h), with totals, item lines, the not-posted popup,
// "Print List" through the layout `gpurlist` and the credit-days report.
// Modal, maximised. It leaves `salelst` open on the chosen row, the answer the
// entry form reads (`ppno`, 0 on an item line or an empty list); choosing a
// document also puts purmst on it and its serial in ctx.doc.num.
#include <memory>
#include <optional>

#include "gst/print/forms/gprint1.h"
#include "gst/purchase/purchase_list.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class gpurlist;
}

namespace vemo::gst::purchase {

class gpurlist : public platform::form {
  Q_OBJECT

 public:
  gpurlist(platform::program& prog, table::session& s, print_outputs out,
           QWidget* parent = nullptr);
  ~gpurlist() override;

  Ui::gpurlist& ui() { return *ui_; }
  const purchase_list_result& result() const { return result_; }
  bool items() const { return items_; }

  // "All" (with the not-posted popup; `popup` false for the item toggle and the
  // print's runs), "Selective", the item toggle, "Print List", "Day Wise List".
  void list_all(bool popup = true);
  void list_party();
  void toggle_items();
  void print_list();
  void day_wise();
  // Enter in a Net Amount cell: the row chosen and the list closed.
  void choose();
  // "Exit" and Esc: the answer is the row under the cursor.
  void exit_list();
  bool from_left();
  bool to_left();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  purchase_list_request request() const;
  void show_list();
  // "Not Post in Accounts Books" over the list, after the opening and "All".
  void not_posted_popup();
  void to_current();
  void on_row(int row);
  std::optional<base::date> typed_date(const QLineEdit* e) const;

  table::session& s_;
  std::unique_ptr<Ui::gpurlist> ui_;
  print_outputs out_;
  std::unique_ptr<platform::area_rows> rows_;
  purchase_list_result result_;
  std::string vr_;
  int cmdbtn_ = 1;  // 1 the full listing was the last, 2 the party listing
  bool items_ = false;
  bool printing_ = false;
  std::string party_;
  bool popup_at_show_ = false;
};

}  // namespace vemo::gst::purchase
