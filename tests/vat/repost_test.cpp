// The repost of sale bills: the legs it writes as tables of cases for the
// single-tax and the multi-tax way (orphan vouchers, every kind, parties found
// again, the round-off in the VAT leg, an export bill, the surcharge base
// before and after 20/04/2011, round_inv, the special discount, free goods),
// the refusals leaving the books as they were, the client-side check, and a
// repost of the year whose books equal a full recompute.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/upkeep/billchk.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/totals.h"
#include "multi_books.h"
#include "vat/bills/invpost2.h"
#include "vat/bills/repost.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::changes;
using table::value;

// The range that run_cases fills in when a case gives no dates. The bills from `single` are dated
// 10/06/2024, inside it.
const date june(2024, 6, 1), june_end(2024, 6, 30);

// The books that the tests of this file start from: those of multi_books plus a second party,
// 0700, known by its TIN, and the accounts and rate row for 4 % VAT.
struct repost_books : multi_books {
  explicit repost_books(const std::string& prefix) : multi_books(prefix) {
    // The year is stretched back to 01/04/2011 so that the bills of 19/04/2011 and 20/04/2011 fall
    // inside it. The refusal test counts on both ends: 31/03/2011 and 01/04/2025 lie one day
    // outside.
    ctx.year.org_fdt = date(2011, 4, 1);
    ctx.year.org_end = date(2025, 3, 31);
    auto s = session();
    s->close_all();
    // The TIN 07TIN2 of 0700 is what the client-side case matches on, and repost_check's test
    // later overwrites it. The name OTHER PARTY differs from the bills' party, so a match on 0700
    // cannot come from the name.
    rows(*s, "actmst",
         {{{"am_code", value("0640")}, {"am_name", value("VAT SALE 4")}},
          {{"am_code", value("0641")}, {"am_name", value("VAT 4")}},
          {{"am_code", value("0700")}, {"am_name", value("OTHER PARTY")}, {"am_tin", value("07TIN2")}}});
    // Sends lines at 4 % to sale account 0640 and VAT account 0641, the first two legs of the
    // surcharge cases.
    rows(*s, "vatsetup",
         {{{"vatgst1", value("V")},
           {"group_code", value("STX")},
           {"vat_rate", d("4")},
           {"ac_code", value("0640")},
           {"vat_code", value("0641")}}});
    s->close_all();
  }
};

// A single-tax bill V, R or E of `txb` with VAT `tax`, round-off `ro` and net `net`.
void single(repost_books& b, table::session& s, const char* kind, long long num, const char* txb,
            const char* tax, const char* ro, const char* net, const changes& head = {}) {
  vat_bill v = vat_sale(kind, num, txb, net);
  // The rate stays at 5 whatever `tax` says, and the amount is taken as given: 5 % of 1999.60
  // would be 99.98, but that case stores 100. A bill with tax 0 keeps the rate and still expects
  // no VAT leg.
  v.calc.tax = decimal(5);
  v.calc.taxamt = d(tax);
  v.calc.roff = d(ro);
  // Applied after the values vat_sale put in, so a case can replace the date or add a currency.
  for (const auto& [c, x] : head) v.sale.header[c] = x;
  // One line of item 0010, quantity 2, carries the whole taxable amount; it gives the bill its
  // stock row.
  invpost1(s, b.ctx, v, &vat_lines(s, {{"0010", "2", "0", txb}}));
}

// A multi-tax bill of sale type MT on `day` with the lines' rates, S.Chg% `schg`.
void multi(repost_books& b, table::session& s, long long num, date day,
           const std::vector<multi_line>& ls, const char* schg = "0", const char* disc1 = "0") {
  vat_bill v = multi_sale("V", num);
  v.sale.header["IM_DATE"] = value(day);
  invinfo2_record r;
  for (const auto& l : ls) {
    // VAT is rounded to paise line by line before it is summed: 100.30 at 5 % is 5.015, kept as
    // 5.02.
    r.taxcalc.push_back({d(l.amt), d(l.tax), base::round((d(l.amt) * d(l.tax)).div(100, 12), 2)});
    r.txbamt += d(l.amt);
    r.taxamt += r.taxcalc.back().taxamt;
  }
  r.grsamt = r.txbamt;
  r.schg = d(schg);
  r.disc1 = d(disc1);
  // The net is taxable amount plus VAT; schg and disc1 travel as percentages and are not worked
  // into it. A line of 100.00 at 5 % with 10 % discount is handed over with net 105.00, and the
  // 94.5 its case expects comes from the repost.
  r.netamt = r.txbamt + r.taxamt;
  invpost2(s, b.ctx, v, r, &multi_lines(s, ls));
}

// Alters the stored bill behind the posting's back, so the legs and stock rows keep what was
// posted. It matches on the number alone, whatever the kind: use it where no two bills share a
// number.
void set_bill(table::session& s, long long num, const changes& c) {
  table::area& bm = s.use("billmst", "set_bill");
  bm.scan([&](table::area& a) {
    if (a.get("im_num").number() == decimal(num)) a.replace(c);
  });
  s.close("set_bill");
}

// There is no filter on the voucher type, so rows the repost has to leave alone, such as the
// journal leg 3|0500, must appear in a case's expected legs too.
std::vector<std::string> sale_legs(table::session& s) {
  return rows_of(s, "vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc"});
}

using strings = std::vector<std::string>;

// One row of a case table: `setup` fills fresh books, the repost runs with `options`, and the
// voucher rows must then equal `legs` exactly, order included.
struct repost_case {
  const char* name;
  std::function<void(repost_books&, table::session&)> setup;
  repost_options options;
  strings legs;  // vou_no|acode|dc|amt|desc
  // Optional check of other tables, run after the legs are compared. The empty default lets a case
  // stop at its legs, and run_cases tests for it before calling.
  std::function<void(table::session&)> more = {};
};

// Runs each case from setup to comparison. Besides the legs it holds every case to the same frame:
// the first message is repost_wait, the last repost_done, and each bill gets one voucher.
void run_cases(const std::vector<repost_case>& cases) {
  for (const repost_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew inside the loop, so voucher numbers start again and no case sees the rows of the
    // one before.
    repost_books books("vat_repost");
    auto s = books.session();
    c.setup(books, *s);
    s->close_all();
    repost_options o = c.options;
    // An empty `from` stands for June 2024 and sets both ends; a case that gives `from` must give
    // `to` as well.
    if (o.from.empty()) o.from = june, o.to = june_end;
    std::vector<std::string> shown;
    const repost_result r =
        repost(*s, books.ctx, o, [&](std::string_view m) { shown.emplace_back(m); });
    s->close_all();
    EXPECT_EQ(sale_legs(*s), c.legs);
    EXPECT_EQ(shown.front(), repost_wait);
    EXPECT_EQ(shown.back(), repost_done);
    // Vouchers of other types do not count here: the first case keeps its journal voucher 3 and
    // still has to report as many vouchers as bills.
    EXPECT_EQ(r.vouchers, r.bills);
    if (c.more) c.more(*s);
  }
}

TEST(repost_single_tax, the_legs_of_each_case) {
  const std::string v1 = "BILL NO. V-1";
  run_cases({
      {"an orphan sale voucher and its stock row go; the bill follows the other vouchers",
       [](repost_books& b, table::session& s) {
         // Posted while the books hold no other voucher; the rows added below force it to take a
         // new number in the repost.
         single(b, s, "V", 1, "100.00", "5", "0", "105.00");
         // Journal voucher 3 stands on the bill's own date, 10/06/2024, so the reposted bill
         // becomes 4. The orphan 5 of 12/06/2024 is removed and does not push the number up to 6.
         b.rows(s, "vou_trn",
                {{{"vou_date", value(date(2024, 6, 10))}, {"vou_type", value("JV")},
                  {"vou_no", value(3)}, {"vou_acode", value("0500")}, {"vou_dc", value("D")},
                  {"vou_amt", d("10")}, {"vou_desc", value("JOURNAL")}},
                 {{"vou_date", value(date(2024, 6, 12))}, {"vou_type", value("SL")},
                  {"vou_no", value(5)}, {"vou_acode", value("0100")}, {"vou_dc", value("D")},
                  {"vou_amt", d("50")}, {"vou_desc", value("ORPHAN")}}});
         // The orphan has its header row as well, which must go with its leg. The journal voucher
         // was given none, hence the single SL|4 expected at the end.
         b.rows(s, "vou_mst",
                {{{"vm_date", value(date(2024, 6, 12))}, {"vm_type", value("SL")},
                  {"vm_no", value(5)}}});
         // Quantity 3 against the bill's 2 tells the two rows of item 0010 apart, so the check can
         // see which one stayed.
         b.rows(s, "mr_trn",
                {{{"mrt_date", value(date(2024, 6, 12))}, {"mrt_type", value("SL")},
                  {"mrt_num", value(5)}, {"mrt_icode", value("0010")}, {"mrt_io", value("O")},
                  {"mrt_qty", d("3")}}});
       },
       {},
       {"3|0500|D|10|JOURNAL", "4|0600|C|100|" + v1, "4|0601|C|5|" + v1, "4|0100|D|105|" + v1},
       [](table::session& s) {
         // The stock row carries the voucher's number, so it moves to 4 along with the legs.
         EXPECT_EQ(rows_of(s, "mr_trn", {"mrt_num", "mrt_icode", "mrt_qty"}),
                   strings{"4|0010|2"});
         EXPECT_EQ(rows_of(s, "vou_mst", {"vm_type", "vm_no"}), strings{"SL|4"});
       }},
      {"bills of every kind",
       [](repost_books& b, table::session& s) {
         single(b, s, "V", 1, "100.00", "5", "0", "105.00");
         // Same number as V-1 on the same date but another kind: it must get a voucher of its own,
         // and with no VAT it has two legs.
         single(b, s, "R", 1, "50.00", "0", "0", "50.00");
       },
       {},
       {"1|0600|C|100|" + v1, "1|0601|C|5|" + v1, "1|0100|D|105|" + v1,
        "2|0600|C|50|BILL NO. R-1", "2|0100|D|50|BILL NO. R-1"}},
      {"client side: the TIN belongs to another account",
       [](repost_books& b, table::session& s) {
         single(b, s, "V", 1, "100.00", "5", "0", "105.00");
         // The bill was posted to 0100; now it bears the TIN of 0700. With client_side the TIN
         // decides who is debited.
         set_bill(s, 1, {{"im_ptytin", value("07TIN2")}});
       },
       {.client_side = true},
       {"1|0600|C|100|" + v1, "1|0601|C|5|" + v1, "1|0700|D|105|" + v1},
       [](table::session& s) {
         // The bill keeps its own party code 0100. The account found by TIN goes into the stock
         // row and into vou_scode of all three legs, not back into billmst.
         EXPECT_EQ(rows_of(s, "billmst", {"im_ccode"}), strings{"0100"});
         EXPECT_EQ(rows_of(s, "mr_trn", {"mrt_acode"}), strings{"0700"});
         EXPECT_EQ(rows_of(s, "vou_trn", {"vou_scode"}), (strings{"0700", "0700", "0700"}));
       }},
      {"Adjust R/off In VAT: tax 100.00 and round-off 0.40 in one leg",
       [](repost_books& b, table::session& s) {
         // 1999.60 + 100 + 0.40 = 2100.00. With ro_in_vat the VAT leg takes 100.40 and no leg is
         // written to the round-off account 0206.
         single(b, s, "V", 1, "1999.60", "100", "0.40", "2100.00");
       },
       {.ro_in_vat = true},
       {"1|0600|C|1999.6|" + v1, "1|0601|C|100.4|" + v1, "1|0100|D|2100|" + v1}},
      {"without the option the round-off keeps its leg",
       [](repost_books& b, table::session& s) {
         // The same bill as above, so the option is the only difference: 0206 now gets its own
         // credit of 0.40 and the credits still come to 2100.
         single(b, s, "V", 1, "1999.60", "100", "0.40", "2100.00");
       },
       {},
       {"1|0600|C|1999.6|" + v1, "1|0601|C|100|" + v1, "1|0100|D|2100|" + v1,
        "1|0206|C|0.4|" + v1}},
      {"Adjust R/off In VAT on a bill without VAT: the round-off keeps its leg",
       [](repost_books& b, table::session& s) {
         // With no VAT leg to carry it, the 0.40 has to go to 0206 in spite of the option, or the
         // credits would stop at 99.60 against a debit of 100.
         single(b, s, "V", 1, "99.60", "0", "0.40", "100.00");
       },
       {.ro_in_vat = true},
       {"1|0600|C|99.6|" + v1, "1|0100|D|100|" + v1, "1|0206|C|0.4|" + v1}},
      {"an export bill of 10.00 at 50.00",
       [](repost_books& b, table::session& s) {
         // IM_CURRS is the rate: the legs are in rupees, 10.00 x 50 = 500, while the narration
         // keeps the foreign amount and the rate.
         single(b, s, "E", 1, "10.00", "0", "0", "10.00",
                {{"IM_CURR", value("USD")}, {"IM_CURRS", d("50")}});
       },
       {},
       {"1|0600|C|500|BILL NO. E-1 USD 10.00 @ Rs. 50.00",
        "1|0100|D|500|BILL NO. E-1 USD 10.00 @ Rs. 50.00"}},
  });
}

// The bill still holds the old name after the account is renamed, so a search by name would miss
// it. Without client_side the stored code 0100 must be enough.
TEST(repost_single_tax, self_billing_keeps_the_stored_party_after_a_rename) {
  repost_books books("vat_repost_rename");
  auto s = books.session();
  single(books, *s, "V", 1, "100.00", "5", "0", "105.00");
  table::area& a = s->use("actmst", "ren");
  a.scan([](table::area& r) {
    if (base::rtrim(r.get("am_code").text()) == "0100") r.replace("am_name", value("XYZ TRADERS"));
  });
  s->close_all();
  repost(*s, books.ctx, {.from = june, .to = june_end});
  s->close_all();
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_acode"}), (strings{"0600", "0601", "0100"}));
}

TEST(repost_multi_tax, the_legs_of_each_case) {
  const std::string v1 = "BILL NO. V-1";
  // Two lines of 100.00, with VAT of 4.00 and 12.50. The last field is the rate, the one before it
  // the amount.
  const std::vector<multi_line> two_rates = {{"0010", "1", "0", "100.00", "4"},
                                             {"0011", "1", "0", "100.00", "12.5"}};
  // Makes the check of the surcharge amount stored in the bill. `amt` is captured by copy because
  // the check runs long after this lambda has returned; it points to a string literal, which stays
  // valid.
  auto schg = [](const char* amt) {
    return [amt](table::session& s) {
      EXPECT_EQ(rows_of(s, "billmst", {"schg_amt"}), strings{amt});
    };
  };
  const date early(2011, 4, 19), late(2011, 4, 20);
  // The first two cases differ in the date alone, with a surcharge of 10 %. On 19/04/2011 it is 10
  // % of 12.50 = 1.25, net 200 + 16.50 + 1.25 = 217.75. A day later it is 10 % of 16.50 = 1.65,
  // net 218.15.
  run_cases({
      {"19/04/2011: the surcharge bears on the 12.50 % tax only",
       [&](repost_books& b, table::session& s) { multi(b, s, 1, early, two_rates, "10"); },
       {.from = early, .to = early, .multi_tax = true},
       {"1|0640|C|100|" + v1, "1|0641|C|4|" + v1, "1|0633|C|100|" + v1, "1|0634|C|12.5|" + v1,
        "1|0602|C|1.25|" + v1, "1|0100|D|217.75|" + v1},
       schg("1.25")},
      {"20/04/2011: on the tax of both rates",
       [&](repost_books& b, table::session& s) { multi(b, s, 1, late, two_rates, "10"); },
       {.from = late, .to = late, .multi_tax = true},
       {"1|0640|C|100|" + v1, "1|0641|C|4|" + v1, "1|0633|C|100|" + v1, "1|0634|C|12.5|" + v1,
        "1|0602|C|1.65|" + v1, "1|0100|D|218.15|" + v1},
       schg("1.65")},
      {"round_inv: the round-off recomputed, written and posted",
       [&](repost_books& b, table::session& s) {
         // 100.30 + 5.02 = 105.32, which round_inv brings to 105. The round-off is -0.32, and
         // being negative it is a debit to 0206: 105 + 0.32 balances the credits of 105.32.
         multi(b, s, 1, date(2024, 6, 10), {{"0010", "1", "0", "100.30", "5"}});
         // Switched on after the bill was posted, so the round-off has to come from the repost and
         // not from the first posting.
         table::area& inv = s.use("invsetup", "inv");
         inv.scan([](table::area& r) {
           // The text is trimmed before comparing because character fields come back padded with
           // blanks.
           if (base::rtrim(r.get("sl_code").text()) == "MT") r.replace("round_inv", value("Y"));
         });
         s.close("inv");
       },
       {.multi_tax = true},
       {"1|0631|C|100.3|" + v1, "1|0632|C|5.02|" + v1, "1|0206|D|0.32|" + v1,
        "1|0100|D|105|" + v1},
       [](table::session& s) {
         // The net amount in the bill stays at the unrounded 105.32; it is the party's leg that
         // carries 105.
         EXPECT_EQ(rows_of(s, "billmst", {"im_ro", "im_net_amt"}), strings{"-0.32|105.32"});
       }},
      {"the special discount of 10 % comes off each line before its tax",
       [&](repost_books& b, table::session& s) {
         // The trailing arguments are surcharge 0 and discount 10: 100 becomes 90, its 5 % VAT
         // 4.50 and the party's debit 94.50.
         multi(b, s, 1, date(2024, 6, 10), {{"0010", "1", "0", "100.00", "5"}}, "0", "10");
       },
       {.multi_tax = true},
       {"1|0631|C|90|" + v1, "1|0632|C|4.5|" + v1, "1|0100|D|94.5|" + v1}},
      {"free goods: a second stock row with the main row's narration",
       [&](repost_books& b, table::session& s) {
         // Quantity 2 with 1 free. The free piece leaves the stock in a row of its own but has no
         // part in the legs, which stay at 100 plus VAT.
         multi(b, s, 1, date(2024, 6, 10), {{"0010", "2", "1", "100.00", "5"}});
       },
       {.multi_tax = true},
       {"1|0631|C|100|" + v1, "1|0632|C|5|" + v1, "1|0100|D|105|" + v1},
       [](table::session& s) {
         EXPECT_EQ(rows_of(s, "mr_trn", {"mrt_io", "mrt_qty", "mrt_nart"}),
                   (strings{"O|2|BILL NO. V-1 TO ABC TRADERS", "O|1|BILL NO. V-1 TO ABC TRADERS"}));
       }},
  });
}

// Every table a repost writes, as its rows stand.
strings books_of(table::session& s) {
  // Each row is prefixed with its table's name, so one comparison covers six tables and a
  // difference shows where it lies. Closing balances and stock totals are among them, but dates
  // and narrations are not compared.
  strings out;
  for (const auto& [t, cols] : std::vector<std::pair<std::string, strings>>{
           {"billmst", {"im_num", "im_ro", "schg_amt"}},
           {"mr_trn", {"mrt_num", "mrt_icode", "mrt_qty"}},
           {"vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt"}},
           {"vou_mst", {"vm_no"}},
           {"actmst", {"am_code", "am_clbal"}},
           {"items", {"item_code", "item_sale", "item_cls"}}})
    for (const auto& r : rows_of(s, t, cols)) out.push_back(t + "|" + r);
  return out;
}

TEST(repost_multi_tax, a_simple_sale_and_an_export_bill_as_their_own_postings_wrote_them) {
  repost_books books("vat_repost_own");
  auto s = books.session();
  // The sale type row added for the tax-free simple sale, with 0206 as its round-off account like
  // the other bills here.
  books.rows(*s, "invsetup",
             {{{"sl_code", value("RTF")},
               {"sale_ac", value("0200")},
               {"d_code", value("0205")},
               {"r_code", value("0206")}}});
  s->close_all();
  // A tax-free simple sale of 244.60 with 5.00 cartage (net 250.00, round-off 0.40),
  // an export bill of 10 USD at 74.25, and a multi-tax bill beside them.
  simplesale::entry e;
  e.num = 1;
  e.date = date(2024, 6, 10);
  e.ccode = "0100";
  e.pty = "ABC TRADERS";
  e.bc = "B";
  e.cartage = d("5");
  table::area& lines = gst::create_vat_cursor(*s, gst::vat_layout::tax_free);
  lines.append({{"id_icode", value("0010")},
                {"id_iname", value("RICE")},
                {"id_qty", d("2")},
                {"id_unit", value("BAG")},
                {"id_rate", d("122.30")},
                {"id_amt", d("244.60")}});
  // An assertion that ends the test: without this bill the comparison below would say nothing
  // about simple sales.
  ASSERT_EQ(simplesale::save(*s, books.ctx, "R", e, lines), simplesale::saved::bill);
  single(books, *s, "E", 2, "10.00", "0", "0", "10.00",
         {{"IM_CURR", value("USD")}, {"IM_CURRS", d("74.25")}});
  multi(books, *s, 3, date(2024, 6, 11), {{"0010", "1", "0", "100.00", "5"}});
  s->close_all();
  // The legs, stock rows and bill figures, the voucher numbers aside (the
  // multi-tax way numbers the bills of a date in kind order).
  auto written = [](table::session& t) {
    strings out;
    for (const auto& [name, cols] : std::vector<std::pair<std::string, strings>>{
             {"billmst", {"im_vr", "im_num", "im_ro", "schg_amt", "im_net_amt"}},
             {"mr_trn", {"mrt_date", "mrt_icode", "mrt_qty", "mrt_nart"}},
             {"vou_trn", {"vou_date", "vou_acode", "vou_dc", "vou_amt", "vou_desc"}}})
      for (const auto& r : rows_of(t, name, cols)) out.push_back(name + "|" + r);
    // New voucher numbers can change the order in which rows are read, so both sides are sorted.
    std::sort(out.begin(), out.end());
    return out;
  };
  const strings posted = written(*s);
  // Looks for the export leg, 10.00 x 74.25 = 742.50, before the repost, so that two equally wrong
  // lists cannot pass as equal.
  EXPECT_NE(std::find(posted.begin(), posted.end(),
                      "vou_trn|20240610|0600|C|742.5|BILL NO. E-2 USD 10.00 @ Rs. 74.25"),
            posted.end());
  repost(*s, books.ctx, {.from = june, .to = june_end, .multi_tax = true});
  s->close_all();
  EXPECT_EQ(written(*s), posted);
}

// V-1 is in order, V-2 is not, and there is an orphan to remove. The repost has work it could do
// before reaching V-2, and none of it may show in the books once it refuses.
TEST(repost_refusals, a_bill_the_repost_cannot_post_leaves_the_books_as_they_were) {
  struct refusal_case {
    const char* name;
    std::function<void(repost_books&, table::session&)> setup;
    std::string first;
  };
  const std::vector<refusal_case> cases = {
      {"a bill without its sale type",
       [](repost_books&, table::session& s) { set_bill(s, 2, {{"im_sltype", value("ZZ")}}); },
       "Invoice Type Not found for Inv.No. V      2"},
      {"a VAT leg without its account",
       [](repost_books&, table::session& s) { set_bill(s, 2, {{"im_sltype", value("VN")}}); },
       "Bill V-2: no account is set for the VAT account of the sale type."},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    repost_books books("vat_repost_refused");
    auto s = books.session();
    single(books, *s, "V", 1, "100.00", "5", "0", "105.00");
    single(books, *s, "V", 2, "200.00", "10", "0", "210.00");
    books.rows(*s, "vou_trn",
               {{{"vou_date", value(date(2024, 6, 12))}, {"vou_type", value("SL")},
                 {"vou_no", value(5)}, {"vou_acode", value("0100")}, {"vou_dc", value("D")},
                 {"vou_amt", d("50")}}});
    // Run after both postings, so the damage is in the stored bill alone. ZZ is a sale type that
    // is not found; VN is found but has no VAT account, which V-2 needs for its 10.00 of VAT.
    c.setup(books, *s);
    s->close_all();
    // Taken after the setup, so the altered bill belongs to the state the books must keep.
    const strings before = books_of(*s);
    try {
      repost(*s, books.ctx, {.from = june, .to = june_end});
      // Reached when nothing is thrown; without it a repost that went through would skip the
      // checks in the handler.
      ADD_FAILURE() << "not refused";
    } catch (const repost_refused& e) {
      EXPECT_EQ(e.what(), c.first);
      // Must hold before bills[0] is read. The one entry is V-2; V-1 is not listed.
      ASSERT_EQ(e.bills.size(), 1u);
      EXPECT_EQ(e.bills[0].bno, 2);
      EXPECT_EQ(e.bills[0].pty, "ABC TRADERS");
    }
    s->close_all();
    EXPECT_EQ(books_of(*s), before);
  }
}

TEST(repost_refusals, dates_outside_the_year_or_reversed) {
  repost_books books("vat_repost_dates");
  auto s = books.session();
  // The first two ranges each go one day past an end of the year. In the third both dates lie
  // inside it, so their order alone is refused. The trailing blank is part of each message.
  for (const auto& [from, to, message] : std::vector<std::tuple<date, date, std::string>>{
           {date(2011, 3, 31), june_end, "Date is Out of Financial Year "},
           {june, date(2025, 4, 1), "Date is Out of Financial Year "},
           {june_end, june, "Invalid Date Range "}}) {
    try {
      repost(*s, books.ctx, {.from = from, .to = to});
      ADD_FAILURE() << message;
    } catch (const base::failure& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(repost_check, the_bills_whose_party_is_not_found_until_the_account_is_corrected) {
  repost_books books("vat_repost_check");
  auto s = books.session();
  single(books, *s, "V", 1, "100.00", "5", "0", "105.00");  // ABC TRADERS, no TIN: by name
  single(books, *s, "V", 2, "100.00", "5", "0", "105.00");
  single(books, *s, "V", 3, "100.00", "5", "0", "105.00", {{"IM_BC", value("C")}});
  // The bill keeps the name ABC TRADERS, which is enough for V-1, but a TIN that no account has
  // makes it unmatched all the same.
  set_bill(*s, 2, {{"im_ptytin", value("09NOWHERE")}, {"im_ptytown", value("AGRA")}});
  // Neither this name nor this code is meant to match an account, yet the bill is not reported: it
  // is marked C in IM_BC.
  set_bill(*s, 3, {{"im_ccode", value("0001")}, {"im_pty", value("WALK IN")}});
  s->close_all();
  auto found = repost_check(*s, june, june_end);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].bno, 2);
  EXPECT_EQ(found[0].tin, "09NOWHERE");
  EXPECT_EQ(found[0].town, "AGRA");
  table::area& tmp = unmatch_cursor(*s, found);
  EXPECT_EQ(tmp.reccount(), 1u);
  EXPECT_EQ(base::rtrim(tmp.get("pty").text()), "ABC TRADERS");

  // The TIN is put on 0700, whose name is not the bill's. That the list is then empty shows the
  // TIN alone makes the match.
  table::area& a = s->use("actmst", "fix");
  a.scan([](table::area& r) {
    if (base::rtrim(r.get("am_code").text()) == "0700") r.replace("am_tin", value("09NOWHERE"));
  });
  s->close_all();
  EXPECT_TRUE(repost_check(*s, june, june_end).empty());
}

// Reposts bills of three dates and a balanced orphan voucher, then tests the result in independent
// ways: debits against credits, the two data checks, and the stored totals against a recompute
// from the rows.
TEST(repost_year, the_books_after_a_repost_equal_a_full_recompute) {
  repost_books books("vat_repost_year");
  auto s = books.session();
  single(books, *s, "V", 1, "100.00", "5", "0", "105.00");
  single(books, *s, "V", 2, "1999.60", "100", "0.40", "2100.00", {{"IM_DATE", value(date(2024, 6, 11))}});
  single(books, *s, "R", 1, "50.00", "0", "0", "50.00");
  single(books, *s, "V", 3, "300.00", "15", "0", "315.00", {{"IM_DATE", value(date(2025, 1, 5))}});
  books.rows(*s, "vou_trn",
             {{{"vou_date", value(date(2024, 6, 12))}, {"vou_type", value("SL")},
               {"vou_no", value(5)}, {"vou_acode", value("0100")}, {"vou_dc", value("D")},
               {"vou_amt", d("50")}},
              {{"vou_date", value(date(2024, 6, 12))}, {"vou_type", value("SL")},
               {"vou_no", value(5)}, {"vou_acode", value("0600")}, {"vou_dc", value("C")},
               {"vou_amt", d("50")}}});
  books.rows(*s, "mr_trn",
             {{{"mrt_date", value(date(2024, 6, 12))}, {"mrt_type", value("SL")},
               {"mrt_num", value(5)}, {"mrt_icode", value("0011")}, {"mrt_io", value("O")},
               {"mrt_qty", d("4")}}});
  // The books stand recomputed before the repost, the orphan's rows among them.
  auto every = [&](const char* t, const char* col) {
    std::set<std::string> codes;
    for (const auto& l : rows_of(*s, t, {col})) codes.insert(l);
    return codes;
  };
  // The orphan's 50 and its 4 pieces must be in the totals beforehand; otherwise the repost would
  // have nothing to take back out of them.
  ledger::update_balances(*s, every("actmst", "am_code"));
  ledger::update_stock(*s, every("items", "item_code"), table::disk(),
                       ledger::totals_mode::recompute);
  s->close_all();

  const repost_result r = repost(*s, books.ctx, {.from = date(2024, 4, 1), .to = date(2025, 3, 31)});
  EXPECT_EQ(r.bills, 4u);
  // The voucher legs taken out: V-1 has 3, V-2 has 4 with its round-off, R-1 has 2 and V-3 has 3,
  // which makes 12, plus the orphan's 2.
  EXPECT_EQ(r.removed, 14u);
  s->close_all();

  std::map<std::string, decimal> dr, cr;
  // Sums debits and credits by date and voucher number. In "20240610|1|D|105" the last bar
  // precedes the amount and the character before it is the side. The date fills 8 places and its
  // bar the ninth, so the search from 9 finds the bar after the number, and the key is
  // "20240610|1".
  for (const auto& l : rows_of(*s, "vou_trn", {"vou_date", "vou_no", "vou_dc", "vou_amt"})) {
    const auto b = l.rfind('|');
    (l.substr(b - 1, 1) == "D" ? dr : cr)[l.substr(0, l.find('|', 9))] +=
        decimal::parse(l.substr(b + 1));
  }
  // Comparing whole maps also catches a voucher that has one side only, since its key is then
  // missing from the other map.
  EXPECT_EQ(dr, cr);
  const auto found = data::billchk(*s, true);
  // Passes on an empty list or on the single line saying all is well. The message reads found[0]
  // on failure only, when the list has at least one line.
  EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
      << found[0];
  s->close_all();
  EXPECT_TRUE(data::trl_diff_lines(*s, date(2024, 4, 1), date(2025, 3, 31)).empty());
  s->close_all();

  // The totals as the repost left them, kept to be compared with those worked out afresh from all
  // rows below.
  const strings balances = rows_of(*s, "actmst", {"am_code", "am_clbal", "am_cldc"});
  const strings stock = rows_of(*s, "items", {"item_code", "item_sale", "item_cls"});
  ledger::update_balances(*s, every("actmst", "am_code"));
  ledger::update_stock(*s, every("items", "item_code"), table::disk(),
                       ledger::totals_mode::recompute);
  s->close_all();
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal", "am_cldc"}), balances);
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale", "item_cls"}), stock);
  // Item 0011 is the second row of items. No bill here sells it, so its sale total returns to 0.
  EXPECT_EQ(stock[1], "0011|0|50");  // the orphan's 4 are back
}

}  // namespace
}  // namespace vemo::vat
