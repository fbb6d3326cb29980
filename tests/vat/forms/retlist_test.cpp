// The sale returns' list: the period proposed and the kind's returns highest
// first with the cash return's typed name and the totals, a return outside the
// period, an empty kind, Enter handing the number back, Ctrl+D erasing the
// highlighted return and the list filled again.
#include "vat/salereturns/forms/retlist.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "ui_notelist.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Tests of the sale returns' list itself, on two returns of kind S and a later one of kind C that
// must stay out. Each retlist fills the session table salelst when it is constructed, and
// list_all() and erase_row() fill it again, so listed() shows the rows of whichever form filled it
// last. The kind to list is read from ctx.doc.vr, which has to be set before a form is
// constructed, and choose() hands the number back through ctx.doc.num.
class retlist_test : public vemo::testing::harness {
 protected:
  retlist_test() {
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL", {{"am_town", "AMRITSAR"}});
    // The extra fields go in after the defaults, so a field named in both, such as im_ccode for
    // return 7, has its own value last.
    auto ret = [&](const char* kind, long num, date d, const table::changes& more) {
      table::changes c = {{"im_vr", kind},      {"im_num", value(static_cast<long long>(num))},
                          {"im_date", d},       {"im_bc", "B"},
                          {"im_ccode", "0020"}, {"im_sltype", "VT"}};
      c.insert(c.end(), more.begin(), more.end());
      y.area("srmst").append(c);
    };
    ret("S", 5, date(2024, 5, 2),
        {{"im_txb_amt", value(decimal(100))},
         {"im_taxamt", value(decimal(4))},
         {"schg_amt", value(decimal::parse("0.40"))},
         {"im_net_amt", value(decimal(104))}});
    ret("S", 7, date(2024, 5, 9),
        {{"im_ccode", "0001"},
         {"im_pty", "RAMESH"},
         {"im_ptytown", "GATE 2"},
         {"im_txb_amt", value(decimal(200))},
         {"im_taxamt", value(decimal(8))},
         {"schg_amt", value(decimal::parse("0.80"))},
         {"im_net_amt", value(decimal(209))}});
    ret("C", 12, date(2024, 5, 10), {{"im_net_amt", value(decimal(50))}});  // a GST note
    ctx = y.ctx;
    ctx.doc.vr = "S";
  }
  ~retlist_test() override { vemo::testing::close_top_levels(); }

  std::vector<std::string> listed() {
    std::vector<std::string> out;
    y.s->select("salelst").scan([&](table::area& a) {
      out.push_back(a.number("num").str(0) + " " + base::rtrim(a.text("party")));
    });
    return out;
  }
  static std::string text(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

  gst::testing::sale_year y{"vat_retlist"};
};

TEST_F(retlist_test, the_kinds_returns_highest_first_within_the_period) {
  retlist f(prog, *y.s, {});
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Goods Return List");
  // The proposed period runs from the first to the last return of the kind. The C note of
  // 10/05/2024 does not stretch it.
  EXPECT_EQ(text(u.from), "02/05/2024");
  EXPECT_EQ(text(u.to), "09/05/2024");
  EXPECT_EQ(listed(), (std::vector<std::string>{"7 RAMESH", "5 MOHAN LAL"}));
  EXPECT_EQ(text(u.tcount), "2");
  EXPECT_EQ(text(u.tsale), "300.00");
  // The tax total is 4 + 8 = 12.00: the surcharges of 0.40 and 0.80 are not in it. The nets add up
  // as stored, 104 + 209 = 313.
  EXPECT_EQ(text(u.ttax), "12.00");
  EXPECT_EQ(text(u.tnet), "313.00");
  EXPECT_FALSE(u.btnprint->isEnabled());  // no credit-note print registered
  // Changing the date does not refill the list by itself; list_all() does. Return 7 of 09/05/2024
  // then drops out.
  u.to->setText("05/05/2024");
  f.list_all();
  EXPECT_EQ(listed(), (std::vector<std::string>{"5 MOHAN LAL"}));
  f.choose();
  EXPECT_EQ(ctx.doc.num, 5);
  // No return of kind L is stored. The second form refills the same salelst while the first still
  // exists, so the empty list is the second form's.
  ctx.doc.vr = "L";
  retlist none(prog, *y.s, {});
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(text(none.ui().tcount), "0");
}

TEST_F(retlist_test, ctrl_d_erases_the_highlighted_return_and_fills_again) {
  retlist f(prog, *y.s, {});
  // The top row is the highlighted one, so this also settles which return erase_row() will take.
  ASSERT_EQ(listed().front(), "7 RAMESH");
  // The question comes up inside erase_row(), so the yes has to be ready before the call.
  msg.answer(runtime::choice::yes);
  f.erase_row();
  EXPECT_EQ(listed(), (std::vector<std::string>{"5 MOHAN LAL"}));
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().front().text, "Are You Sure to Erase Invoice S-7");
}

}  // namespace
}  // namespace vemo::vat
