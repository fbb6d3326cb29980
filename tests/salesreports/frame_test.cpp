// The sales report frame's rules as tables: the default periods, the date
// checks, the value rules and the row set.
#include <gtest/gtest.h>

#include "salesreports/frame/period.h"
#include "salesreports/frame/rows.h"
#include "salesreports/frame/values.h"

namespace vemo::salesreports::frame {
namespace {

using base::date;
decimal d(const char* s) { return decimal::parse(s); }
std::string N(const decimal& x) { return x.normalized().str(); }

// org_tdt and org_end differ on purpose of the tables below: a rule ending on 28/02/2025 can be
// told from one ending on 31/03/2025. With equal dates the rows for B and C would be the same.
runtime::year_vars year() {
  runtime::year_vars y;
  y.org_fdt = date(2024, 4, 1);
  y.org_tdt = date(2025, 2, 28);
  y.org_end = date(2025, 3, 31);
  return y;
}

struct default_case {
  defaults v;
  date today, from, to;
};

TEST(period, defaults_with_today_before_and_after_the_years_end) {
  const date before(2024, 9, 10), after(2025, 6, 1), fdt(2024, 4, 1), tdt(2025, 2, 28),
      end(2025, 3, 31);
  // Today counts only up to org_end. For A, 10/09/2024 stays as the To date while 01/06/2025 is
  // cut back to 31/03/2025. B and C do not look at today. E agrees with A inside the year, but
  // after it gives the last day alone, as D does.
  const default_case cases[] = {
      {defaults::A, before, fdt, before}, {defaults::A, after, fdt, end},
      {defaults::B, before, fdt, tdt},    {defaults::B, after, fdt, tdt},
      {defaults::C, before, fdt, end},    {defaults::C, after, fdt, end},
      {defaults::D, before, before, before}, {defaults::D, after, end, end},
      {defaults::E, before, fdt, before}, {defaults::E, after, end, end},
  };
  for (const auto& c : cases) {
    const period p = default_period(c.v, year(), c.today);
    EXPECT_EQ(p.from, c.from) << static_cast<int>(c.v) << " " << c.today.dmy();
    EXPECT_EQ(p.to, c.to) << static_cast<int>(c.v) << " " << c.today.dmy();
  }
}

// to_box chooses between check_to and check_from, and a From case does not use its To date.
// blocking is compared only where a message is expected, so its value in the rows with "" has no
// effect.
struct check_case {
  checks v;
  bool to_box;
  date from, to;
  const char* message;  // "" for none
  bool blocking;
};

TEST(period, checks_one_to_five) {
  // early lies inside the year but before in, so it breaks only the order of the dates; out is two
  // days past org_end and breaks only the year's limit.
  const date none, in(2024, 5, 1), early(2024, 4, 2), out(2025, 4, 2);
  // The sets differ mostly in how they treat the year: v1 lets a From date outside it pass, v3 a
  // To date, while v2, v4 and v5 give a message. Only v4 lets the user go on after that message. A
  // period of one day, From equal to To, is valid.
  const check_case cases[] = {
      {checks::v1, false, none, none, "Enter Date", true},
      {checks::v1, false, out, none, "", true},
      {checks::v1, true, in, none, "Enter Date", true},
      {checks::v1, true, in, early, "Invalid Date Range", true},
      {checks::v2, false, none, none, "Enter Starting Date", true},
      {checks::v2, false, out, none, "Date is Out of Financial Year", true},
      {checks::v2, true, in, out, "Date is Out of Financial Year", true},
      {checks::v2, true, in, early, "End Date Invalid", true},
      {checks::v3, false, none, none, "Enter Starting Date", true},
      {checks::v3, true, in, early, "End Date Invalid", true},
      {checks::v3, true, in, out, "", true},
      {checks::v4, false, out, none, "Date is Out of Financial Year", false},
      {checks::v4, true, in, out, "Date is Out of Financial Year", false},
      {checks::v4, true, in, early, "Invalid Date Range", true},
      {checks::v5, false, out, none, "Date is Out of Financial Year", true},
      {checks::v5, true, in, out, "Date is Out of Financial Year", true},
      {checks::v5, true, in, early, "Invalid Date Range", true},
      {checks::v5, true, in, in, "", true},
  };
  for (const auto& c : cases) {
    const auto m = c.to_box ? check_to(c.v, c.from, c.to, year()) : check_from(c.v, c.from, year());
    const std::string what = std::to_string(static_cast<int>(c.v)) + (c.to_box ? " To " : " From ") +
                             c.from.dmy() + " " + c.to.dmy();
    if (!*c.message) {
      EXPECT_FALSE(m) << what;
      continue;
    }
    // An assertion that stops the test, because m is dereferenced in the next lines.
    ASSERT_TRUE(m) << what;
    EXPECT_EQ(m->text, c.message) << what;
    EXPECT_EQ(m->blocking, c.blocking) << what;
  }
  // The last argument replaces the text of the out-of-year message and leaves the check itself as
  // it was.
  EXPECT_EQ(check_from(checks::v2, date(2025, 4, 2), year(), {"Date is Out of Range"})->text,
            "Date is Out of Range");
}

TEST(values, bill_discounts_round_each_step_to_rupees) {
  sale_line l;
  l.amt = d("999.50");
  doc_header h;
  h.disc1 = d("10");
  h.disc2 = d("5");
  // 10 % of 999.50 is 99.95, rounded to 100, leaving 899.50; 5 % of that is 44.975, rounded to 45,
  // leaving 854.50. Without the rounding at each step the result would be 854.5725.
  EXPECT_EQ(N(v1_bill_discounts(l, &h, true)), "854.5");
  EXPECT_EQ(N(v1_bill_discounts(l, &h, false)), "999.5");    // item_disyn "N"
  EXPECT_EQ(N(v1_bill_discounts(l, nullptr, true)), "999.5");  // no header
  h.disc4 = d("-5");                                          // only above 0
  EXPECT_EQ(N(v1_bill_discounts(l, &h, true)), "854.5");
  // A GST line ignores the header's percents; otherwise the net discount goes.
  l.netdisc = d("4.5");
  // 854.50 less the net discount of 4.50. Once taxable is set, the value is that 900 alone, with
  // neither the percents nor the net discount taken off.
  EXPECT_EQ(N(sale_value(l, &h, true, false, false)), "850");
  l.taxable = d("900");
  EXPECT_EQ(N(sale_value(l, &h, true, false, false)), "900");
}

struct tax_case {
  const char* what;
  bool mul_tax;
  const char* taxable;
  const char* schg;
  const char* want;
};

TEST(values, value_with_tax) {
  const tax_case cases[] = {
      {"mul_tax Y: the line's rates", true, "0", "0", "112"},       // 100 + 12
      {"mul_tax N: the bill's rate", false, "0", "0", "105"},       // 100 + 5
      {"a surcharge on the tax", false, "0", "10", "106"},          // 5 + 1 (0.5 rounded)
      {"a GST line adds its amounts", true, "100", "10", "118.5"},  // 100 + 9 + 9 + 0.5
  };
  for (const auto& c : cases) {
    sale_line l;
    l.amt = d("100");
    l.taxable = d(c.taxable);
    l.sgstrt = l.cgstrt = d("6");
    // A taxable amount other than zero makes it a GST line, which brings its own tax amounts; the
    // bill's 5 % and the surcharge of 10 are then left out of the 118.5. The 6 % rates are on the
    // line in all cases, so 105 shows that they are ignored when mul_tax is off.
    if (!l.taxable.is_zero()) {
      l.sgstamt = l.cgstamt = d("9");
      l.agstamt = d("0.5");
    }
    doc_header h;
    h.tax = d("5");
    h.schg_per = d(c.schg);
    EXPECT_EQ(N(sale_value(l, &h, true, true, c.mul_tax)), c.want) << c.what;
  }
}

TEST(values, returns_back_the_tax_out_and_credit_notes_count_negative) {
  sale_line l;
  l.amt = d("118.00");
  l.tax = d("18");
  doc_header h;
  h.vr = "C";
  h.incl = "Y";
  // The 118 includes 18 % tax, so the value is 118 x 100 / 118 = 100, and "C" turns its sign.
  EXPECT_EQ(N(return_value(l, &h, true, false, false)), "-100");
  h.vr = "D";
  EXPECT_EQ(N(return_value(l, &h, true, false, false)), "100");
  h.incl = "";
  h.disc1 = d("10");
  h.disc4 = d("50");  // the fourth is not applied to returns
  // 10 % of 118 is 11.80, rounded to 12, leaving 106. With tax, 18 % of 106 is 19.08, rounded to
  // 19, which gives the 125 below.
  EXPECT_EQ(N(return_value(l, &h, true, false, false)), "106");
  EXPECT_EQ(N(return_value(l, &h, true, true, true)), "125");  // + 19 at 18 %
}

TEST(values, bill_row_values) {
  sale_line l;
  l.qty = d("3");
  l.rate = d("10");
  l.amt = d("27");
  l.disc = d("10");
  l.tdrt = d("2");
  l.td = d("1.50");
  l.sgstamt = d("1");
  l.extcess = d("0.25");
  bill_row_values v = v8_values(l);
  EXPECT_EQ(N(v.amount), "27");
  // The rate is worked back from the amount, 27 / 3, and is not the line's own rate of 10.
  EXPECT_EQ(N(v.rate), "9");
  // 27 + 1 + 0.25: the tax amount and the extra cess are added as they stand on the line.
  EXPECT_EQ(N(v.with_tax), "28.25");
  // The line's discount of 10 and its trade discount rate of 2 are added together.
  EXPECT_EQ(N(v.td_percent), "12");
  EXPECT_EQ(N(v.td_amount), "4.5");  // 1.50 + 30 - 27: the widened trade discount
  l.qty = decimal();
  EXPECT_EQ(N(v8_values(l).rate), "0");  // rate at quantity 0
  const auto q = v5_quantities(l, true);
  EXPECT_EQ(N(q.free), "0");
}

TEST(rows, found_by_key_merged_and_ordered_with_ties_as_made) {
  struct r {
    std::string key;
    int qty = 0;
  };
  // at() calls the maker only for a key not yet present and returns the row itself, so the +=
  // works on the stored row.
  row_set<r> rows;
  rows.at("B", [] { return r{"B"}; }).qty += 5;
  rows.at("A", [] { return r{"A"}; }).qty += 5;
  rows.at("C", [] { return r{"C"}; }).qty += 9;
  rows.at("B", [] { return r{"X"}; }).qty += 0;  // found, not made again
  // Largest quantity first. C leads with 9; B and A tie at 5 and keep the order they were made in,
  // which needs a stable sort. A second row made for "B" would show up as an X in the result.
  rows.order([](const r& a, const r& b) { return b.qty < a.qty; });
  std::string got;
  for (const r& x : rows.rows()) got += x.key;
  EXPECT_EQ(got, "CBA");
}

}  // namespace
}  // namespace vemo::salesreports::frame
