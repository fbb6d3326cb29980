#pragma once
// `inlist` "Stock Inward /Outward List": the stock in/out entries of a period,
// for all parties or one and all items or one, with their lines and totals
// (stock/entry/inlist.h fills `tmplist`), out through the layout `listin` (or
// `listin1`) to the preview, a PDF file or a workbook. Modal, maximised. Its
// result is the serial of the row left by Enter in "Num", 0 when closed.
#include <memory>
#include <string>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "stock/entry/inlist.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class inlist;
}

namespace vemo::stock {

class inlist : public platform::form {
  Q_OBJECT

 public:
  inlist(platform::program& prog, table::session& s, long& result, QWidget* parent = nullptr);
  ~inlist() override;

  void all_parties();
  void one_party();
  void all_items();
  void one_item();
  void screen();
  void print();
  void pdf();
  void excel();
  // Enter in "Num": the row's entry chosen and the list closed.
  void choose(int row);
  const entry::list_totals& totals() const { return totals_; }
  platform::area_rows* rows() const { return rows_.get(); }
  Ui::inlist& ui() { return *ui_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  platform::report_document document();
  base::date typed(const QLineEdit* e) const;

  table::session& s_;
  long& result_;
  std::unique_ptr<Ui::inlist> ui_;
  table::area& list_;
  std::unique_ptr<platform::area_rows> rows_;
  entry::list_choice choice_;
  entry::list_totals totals_;
};

}  // namespace vemo::stock
