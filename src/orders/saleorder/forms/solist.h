#pragma once
// `solist` "SALE ORDER LIST": the period's sale orders of all parties or one, as
// cash, credit or one sale type, optionally with their item lines, over the
// list cursor `salelst` (orders/saleorder/lists.h). Enter on a row's Net Amount
// hands its number back in num; closed otherwise, num is the highest order.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class solist;
}

namespace vemo::orders::saleorder {

class solist : public platform::form {
  Q_OBJECT
 public:
  enum column {
    date_col,
    type_col,
    bc_col,
    num_col,
    party_col,
    town_col,
    sale_col,
    tax_col,
    schg_col,
    net_col
  };

  solist(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~solist() override;
  Ui::solist& ui() { return *ui_; }
  platform::area_rows* rows() const { return rows_.get(); }

  void build_all();
  void build_party();
  void toggle_detail();
  void search();
  void print_invoice();
  void print_list();
  void choose_sale_type();
  // Enter on the Net Amount cell of `row`.
  void choose(int row);
  bool from_left();
  bool to_left();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build(const std::string& party);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::solist> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  std::string sltype_, party_;
  bool by_party_ = false, detail_ = false, ascending_ = false;
};

}  // namespace vemo::orders::saleorder
