// The quarterly return over documents posted through their own postings (none
// writes a commodity split): a VAT bill and a multi-tax bill count in VAT-23, a
// VAT purchase and its debit note in VAT-24, both in VAT-15, and the return from
// the lock keeps the locked quarter after a later purchase.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/scripted_messages.h"
#include "vat/bills/invpost1.h"
#include "vat/bills/invpost2.h"
#include "vat/multi_books.h"
#include "vat/purchases/purpost2.h"
#include "vat/purchases/vat_return_books.h"
#include "vat/quarterly/getdata.h"
#include "vat/quarterly/return_tables.h"
#include "vat/returns/lock.h"

namespace vemo::vat::quarterly {
namespace {

using base::date;
using base::decimal;
using table::value;

request quarter1() {
  request rq;
  rq.quarter = 1;
  rq.from = date(2024, 4, 1);
  rq.to = date(2024, 6, 30);
  return rq;
}

struct posted_books : vemo::testing::vat_return_books {
  explicit posted_books(const std::string& prefix) : vat_return_books(prefix) {
    return_tables(*this, 2024);
  }
};

// VAT-24's taxable value and tax, and VAT-15's input tax.
struct input_figures {
  decimal taxable, vat, itc;
  bool operator==(const input_figures&) const = default;
};
std::ostream& operator<<(std::ostream& o, const input_figures& f) {
  return o << f.taxable.str(2) << " / " << f.vat.str(2) << " / " << f.itc.str(2);
}
input_figures input_of(const return_record& r) {
  input_figures f;
  for (const party_line& l : r.vat24) f.taxable += l.taxable, f.vat += l.vatamt;
  for (const form_line& l : r.form15)
    if (l.detail.rfind("b) Add:  ITC on purchase", 0) == 0) f.itc = l.amt;
  return f;
}

TEST(posted_return, a_purchase_and_its_debit_note_count_and_the_lock_holds) {
  posted_books b("vat_posted_return");
  auto s = b.session();
  // A purchase of 10 x 100 at 4 % (tax 40.00) and a return of 2 of them (tax 8.00).
  vat::purchases::purchase_save p = vemo::testing::vat_purchase(*s, {{"0010", "10", "100", "4"}}, 77);
  vat::purchases::purpost2(*s, b.ctx, p);
  vat::purchases::return_save r = vemo::testing::vat_return(*s, {{"0010", "2", "100", "4"}}, 5);
  vat::purchases::prpost2(*s, b.ctx, r);
  s->close_all();
  const input_figures hand{decimal(800), decimal(32), decimal(32)};
  const return_record q1 = get_data(*s, b.ctx, quarter1());
  EXPECT_EQ(input_of(q1), hand);
  EXPECT_TRUE(q1.split_errors.empty());

  // Locked, then a purchase of 500 at 4 % into the quarter: the return from the
  // lock is the locked quarter's, the live one counts it.
  runtime::scripted_messages msg;
  ASSERT_TRUE(lock_return(*s, msg, {date(2024, 4, 1), date(2024, 6, 30)}).locked);
  vat::purchases::purchase_save later =
      vemo::testing::vat_purchase(*s, {{"0010", "5", "100", "4"}}, 78, "PST", date(2024, 6, 20));
  vat::purchases::purpost2(*s, b.ctx, later);
  s->close_all();
  request rq = quarter1();
  EXPECT_EQ(input_of(get_data(*s, b.ctx, rq)), (input_figures{decimal(1300), decimal(52), decimal(52)}));
  rq.from_lock = true;
  EXPECT_EQ(input_of(get_data(*s, b.ctx, rq)), hand);
}

TEST(posted_return, a_vat_bill_and_a_multi_tax_bill_count_in_vat23) {
  vemo::testing::multi_books b("vat_posted_sales");
  return_tables(b, 2024);
  auto s = b.session();
  // The sale rows of the setup, and the VAT bill's sale type's accounts at 5 %.
  table::area& vs = s->use("vatsetup", "mark");
  vs.scan([](table::area& a) {
    if (base::upper(a.text("group_code"))[0] == 'S') a.replace("type", value("Sale"));
  });
  s->close("mark");
  b.rows(*s, "vatsetup",
         {{{"vatgst1", value("V")}, {"type", value("Sale")}, {"group_code", value("STX")},
           {"vat_rate", value(decimal(5))}, {"ac_code", value("0600")}, {"vat_code", value("0601")}}});
  // A VAT bill of 100 + 5.
  vat::vat_bill v = vemo::testing::vat_sale("V", 1, "100.00", "105.00");
  v.calc.tax = decimal(5);
  v.calc.taxamt = decimal(5);
  vat::invpost1(*s, b.ctx, v, &vemo::testing::vat_lines(*s, {{"0010", "1", "0", "100.00"}}));
  // A multi-tax bill of 100 at 5 % and 100 at 12.5 %.
  vat::vat_bill m = vemo::testing::multi_sale("V", 2);
  const std::vector<vemo::testing::multi_line> ls = {{"0010", "1", "0", "100.00", "5"},
                                                     {"0011", "1", "0", "100.00", "12.5"}};
  vat::invinfo2_record calc;
  for (const auto& l : ls) {
    const decimal amt = decimal::parse(l.amt), rate = decimal::parse(l.tax);
    calc.taxcalc.push_back({amt, rate, base::round((amt * rate).div(100, 12), 2)});
    calc.txbamt += amt;
    calc.taxamt += calc.taxcalc.back().taxamt;
  }
  calc.grsamt = calc.txbamt;
  calc.netamt = calc.txbamt + calc.taxamt;
  vat::invpost2(*s, b.ctx, m, calc, &vemo::testing::multi_lines(*s, ls));
  s->close_all();
  const return_record r = get_data(*s, b.ctx, quarter1());
  decimal taxable, vat;
  for (const party_line& l : r.vat23) taxable += l.taxable, vat += l.vatamt;
  EXPECT_EQ(taxable, decimal(300));
  EXPECT_EQ(vat, decimal::parse("22.50"));
  decimal output;
  for (const form_line& l : r.form15)
    if (l.detail.rfind("a) VAT on net taxable sale", 0) == 0) output = l.amt;
  EXPECT_EQ(output, decimal::parse("22.50"));
  EXPECT_TRUE(r.split_errors.empty());
}

}  // namespace
}  // namespace vemo::vat::quarterly
