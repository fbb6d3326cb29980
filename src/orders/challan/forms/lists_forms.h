#pragma once
// The print and list forms of the challan entry, on the kind ctx.doc.vr:
// `chlprn` "Challan Print" (the challan chlmst stands on, to the preview, a PDF,
// the mail composer or the printer), `detailc` "Sale Dtail" (the period's
// challans with the bill that took each over; chlmst is left on the challan
// chosen, else on the last one listed) and `listchl` "Challan List" (a preview of
// the challans with cash and credit columns).
#include <memory>
#include <optional>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "orders/challan/print.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class chlprn;
class detailc;
class listchl;
}  // namespace Ui

namespace vemo::orders::challan {

class chlprn : public platform::form {
  Q_OBJECT
 public:
  chlprn(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~chlprn() override;
  Ui::chlprn& ui() { return *ui_; }
  void screen();
  void print();

 private:
  // The challan of the number typed, prepared; nothing when the press is to end
  // (said).
  std::optional<challan_print> prepared();

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::chlprn> ui_;
  std::string kind_;
};

// What the detail list lists: the challans (`detailc`), or the purchase orders of
// pomst (`detailp` "Purchase Order Detail": no bill columns, no item summary).
enum class detail_of { challans, purchase_orders };

class detailc : public platform::form {
  Q_OBJECT
 public:
  detailc(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr, detail_of what = detail_of::challans);
  ~detailc() override;
  Ui::detailc& ui() { return *ui_; }
  platform::area_rows* rows() const { return rows_.get(); }

  void all_party();
  void select_party();
  void item_summary();
  // Enter on a row's net amount: chlmst on that challan, the list closed.
  void choose(int row);
  void pending(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void list(const std::optional<std::string>& party);
  // Empty boxes take the first and last dates of the kind's challans; chlmst is
  // left on the kind's last.
  void fill_dates();
  bool date_left(QLineEdit* box);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::detailc> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  std::string kind_;
  const char* head_ = "chlmst";
  int net_col_ = 6;
};

class listchl : public platform::form {
  Q_OBJECT
 public:
  listchl(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
  ~listchl() override;
  Ui::listchl& ui() { return *ui_; }
  void preview();
  void selective();

 private:
  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::listchl> ui_;
  std::string kind_;
  std::optional<std::string> party_;  // ptycd
};

}  // namespace vemo::orders::challan
