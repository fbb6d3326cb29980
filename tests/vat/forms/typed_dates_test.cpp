// The date boxes of the VAT documents take a date as it is typed (6 or 8
// digits, or with slashes), show it whole when left, and refuse what is not a date.
#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "ui_billing.h"
#include "ui_sale.h"
#include "vat/bills/forms/billing.h"
#include "vat/menu/steps.h"
#include "vat/proforma/forms/performa.h"
#include "vat/simplesale/forms/sale.h"

namespace vemo::vat {
namespace {

using base::date;
using testing::date_box_case;

class vat_date_boxes : public vemo::testing::harness {
 protected:
  vat_date_boxes() {
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL");
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.printset({{"itemshow", "Y"}, {"inv_ser", "N"}});
    y.ctx.company.org_cc = "0001";
    y.ctx.doc.vr = "R";
    ctx = y.ctx;
    gst::create_vat_cursor(*y.s, gst::vat_layout::tax_free);
  }
  ~vat_date_boxes() override { vemo::testing::close_top_levels(); }

  // A form with Add pressed on a day of the year.
  template <class F>
  static std::unique_ptr<QWidget> adding(std::unique_ptr<F> f) {
    f->set_today([] { return date(2024, 12, 1); });
    f->add();
    return f;
  }
  template <class F>
  static std::vector<QLineEdit*> dt_of(QWidget& f) {
    return {static_cast<F&>(f).ui().dt};
  }

  gst::testing::sale_year y{"vat_typed_dates"};
};

TEST_F(vat_date_boxes, documents_take_six_or_eight_digits_and_refuse_what_is_no_date) {
  const date day(2024, 11, 15);
  testing::expect_date_boxes(
      {{"retail bill",
        [&] {
          const long num = bill_steps(*y.s, ctx, "R", {});
          return adding(std::make_unique<billing>(prog, *y.s, "R", ctx.doc.showdet, num));
        },
        dt_of<billing>, day},
       {"proforma",
        [&] {
          const long num = performa_steps(*y.s, ctx);
          return adding(std::make_unique<performa>(prog, *y.s, ctx.doc.showdet, num));
        },
        dt_of<performa>, day},
       {"simple sale", [&] { return adding(std::make_unique<sale_form>(prog, *y.s)); },
        dt_of<sale_form>, day}},
      msg);
}

}  // namespace
}  // namespace vemo::vat
