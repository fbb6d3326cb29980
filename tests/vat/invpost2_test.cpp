// The multi-tax VAT bill posting: the vouchers' legs as a table of cases (by
// the sale account, per rate on the VAT rows, per item group, battery
// exchange), every voucher balanced; the rows of a bill (stock rows of a
// negative quantity and of free goods, the party, numbers) and each refusal,
// with the books unchanged after one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/failure.h"
#include "gst/print/print_data.h"
#include "ledger/totals.h"
#include "multi_books.h"
#include "vat/bills/invpost2.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::changes;
using table::value;

// The sums of each voucher's debits and credits.
void expect_balanced(table::session& s) {
  std::map<std::string, decimal> dr, cr;
  for (const auto& l : rows_of(s, "vou_trn", {"vou_no", "vou_dc", "vou_amt"})) {
    const auto a = l.find('|'), b = l.rfind('|');
    (l.substr(a + 1, b - a - 1) == "D" ? dr : cr)[l.substr(0, a)] +=
        decimal::parse(l.substr(b + 1));
  }
  EXPECT_EQ(dr, cr);
}

// The record of rates (sale|tax|taxamt) and charges; net from them.
invinfo2_record calc_of(const std::vector<rate_row>& rates, const changes& more = {}) {
  invinfo2_record r;
  r.taxcalc = rates;
  for (const rate_row& t : rates)
    r.txbamt += t.sale, r.taxamt += t.tax.is_zero() ? decimal() : t.taxamt;
  r.grsamt = r.txbamt;
  for (const auto& [k, v] : more) {
    decimal* f = k == "schgamt"   ? &r.schgamt
                 : k == "postamt" ? &r.postamt
                 : k == "focamt"  ? &r.focamt
                 : k == "packamt" ? &r.packamt
                 : k == "roff"    ? &r.roff
                 : k == "disc1"   ? &r.disc1
                                  : &r.disc1amt;
    *f = v.number();
  }
  r.netamt = r.txbamt + r.taxamt + r.schgamt + r.postamt + r.focamt + r.packamt + r.roff;
  return r;
}

rate_row rr(const char* sale, const char* tax, const char* taxamt) {
  return {d(sale), d(tax), d(taxamt)};
}

struct invpost2_test : ::testing::Test {
  multi_books books{"vat_invpost2"};
  std::unique_ptr<table::session> s = books.session();

  void post(vat_bill& b, const invinfo2_record& r,
            const std::vector<multi_line>& ls = {{"0010", "1", "0", "100.00", "5"}},
            const gst::post_hooks& hooks = {}) {
    table::area& t = multi_lines(*s, ls);
    invpost2(*s, books.ctx, b, r, &t, hooks);
  }
};

TEST_F(invpost2_test, the_legs_of_the_vouchers) {
  struct leg_case {
    const char* name;
    const char* kind;
    const char* sltype;
    invinfo2_record calc;
    std::vector<multi_line> lines;
    std::vector<std::string> legs;  // vou_no|acode|dc|amt|desc
    changes printset = {};
    std::function<void(vat_bill&)> set = nullptr;
  };
  const std::vector<multi_line> two = {{"0010", "1", "0", "100.00", "5"},
                                       {"0011", "2", "0", "200.00", "12.5"}};
  const std::vector<leg_case> cases = {
      {"the sale type's sale and tax accounts",
       "V",
       "VT",
       calc_of({rr("100", "5", "5"), rr("200", "12.5", "25")}),
       two,
       {"1|0600|C|300|BILL NO. V-1", "1|0601|C|30|BILL NO. V-1", "1|0100|D|330|BILL NO. V-1"}},
      {"per rate on the STX rows",
       "V",
       "MT",
       calc_of({rr("100", "5", "5"), rr("200", "12.5", "25")}),
       two,
       {"1|0631|C|100|BILL NO. V-1", "1|0632|C|5|BILL NO. V-1", "1|0633|C|200|BILL NO. V-1",
        "1|0634|C|25|BILL NO. V-1", "1|0100|D|330|BILL NO. V-1"}},
      {"0 % of kind V on STF, no tax leg",
       "V",
       "MT",
       calc_of({rr("50", "0", "0")}),
       {{"0010", "1", "0", "50.00", "0"}},
       {"1|0630|C|50|BILL NO. V-1", "1|0100|D|50|BILL NO. V-1"}},
      {"kind R on SCT",
       "R",
       "MT",
       calc_of({rr("100", "5", "5")}),
       {},
       {"1|0635|C|100|BILL NO. R-1", "1|0636|C|5|BILL NO. R-1", "1|0100|D|105|BILL NO. R-1"}},
      {"kind R of sale type CTX on SIS",
       "R",
       "CTX",
       calc_of({rr("100", "5", "5")}),
       {},
       {"1|0637|C|100|BILL NO. R-1", "1|0638|C|5|BILL NO. R-1", "1|0100|D|105|BILL NO. R-1"}},
      {"surcharge, postage, round-off, freight and packing; negatives are debits",
       "V",
       "MT",
       calc_of({rr("100", "5", "5")}, {{"schgamt", d("0.5")},
                                       {"postamt", d("-10")},
                                       {"roff", d("-0.5")},
                                       {"focamt", d("20")},
                                       {"packamt", d("-5")}}),
       {},
       {"1|0631|C|100|BILL NO. V-1", "1|0632|C|5|BILL NO. V-1", "1|0602|C|0.5|BILL NO. V-1",
        "1|0607|D|10|BILL NO. V-1", "1|0206|D|0.5|BILL NO. V-1", "1|0205|C|20|BILL NO. V-1",
        "1|0205|D|5|BILL NO. V-1", "1|0100|D|110|BILL NO. V-1"}},
      {"a cash memo on the cash account",
       "V",
       "MT",
       calc_of({rr("100", "5", "5")}),
       {},
       {"1|0631|C|100|CM NO. V-1", "1|0632|C|5|CM NO. V-1", "1|0001|D|105|CM NO. V-1"},
       {},
       [](vat_bill& b) { b.sale.header["IM_BC"] = value("C"); }},
      {"the consignee's order and wexa's group in the party's narration",
       "V",
       "MT",
       calc_of({rr("100", "5", "5")}),
       {{"0020", "1", "0", "100.00", "5"}},
       {"1|0631|C|100|BILL NO. V-1", "1|0632|C|5|BILL NO. V-1",
        "1|0100|D|105|BILL NO. V-1 ORDER NO PO-7 [ SOAP ]"},
       {{"wexa", value("Y")}},
       [](vat_bill& b) { b.sale.consignee.corder = "PO-7"; }},
      {"per item group, without the series letter",
       "V",
       "MT",
       calc_of({rr("100", "5", "5"), rr("200", "12.5", "25")}),
       two,
       {"1|0400|C|100|BILL NO. V-1", "1|0401|C|200|BILL NO. V-1", "1|0632|C|5|BILL NO. V-1",
        "1|0634|C|25|BILL NO. V-1", "1|0100|D|330|BILL NO. VA-1"},
       {{"group_post", value("Y")}},
       [](vat_bill& b) { b.sale.series = "A"; }},
      {"per item group: the lines' 10 % discount, the rounding on the last group",
       "V",
       "MT",
       calc_of({rr("94", "5", "4.70"), rr("180.01", "12.5", "22.50")}, {{"disc1", d("10")}}),
       {{"0010", "1", "0", "105.00", "5"}, {"0011", "2", "0", "200.00", "12.5"}},
       {"1|0400|C|94|BILL NO. V-1", "1|0401|C|180.01|BILL NO. V-1", "1|0632|C|4.7|BILL NO. V-1",
        "1|0634|C|22.5|BILL NO. V-1", "1|0100|D|301.21|BILL NO. V-1"},
       {{"group_post", value("Y")}}},
      {"per item group: a lump discount off the first group",
       "V",
       "MT",
       calc_of({rr("90", "5", "5"), rr("200", "12.5", "25")}, {{"disc1amt", d("10")}}),
       two,
       {"1|0400|C|90|BILL NO. V-1", "1|0401|C|200|BILL NO. V-1", "1|0632|C|5|BILL NO. V-1",
        "1|0634|C|25|BILL NO. V-1", "1|0100|D|320|BILL NO. V-1"},
       {{"group_post", value("Y")}}},
      {"battery: the negative rate is an exchange voucher, its tax taken back",
       "V",
       "MT",
       calc_of({rr("-500", "5", "-25"), rr("1000", "12.5", "125")}),
       {{"0010", "-1", "0", "-500.00", "5"}, {"0011", "1", "0", "1000.00", "12.5"}},
       {"1|0632|D|25|BILL NO. V-1", "1|0633|C|1000|BILL NO. V-1", "1|0634|C|125|BILL NO. V-1",
        "1|0100|D|1100|BILL NO. V-1", "2|0639|D|500|BILL NO. V-1", "2|0100|C|500|BILL NO. V-1"},
       {{"battery", value("Y")}}},
      {"battery by the sale account: the sale leg carries the exchange",
       "V",
       "VT",
       calc_of({rr("-500", "5", "-25"), rr("1000", "12.5", "125")}),
       {},
       {"1|0600|C|1000|BILL NO. V-1", "1|0601|C|100|BILL NO. V-1", "1|0100|D|1100|BILL NO. V-1",
        "2|0639|D|500|BILL NO. V-1", "2|0100|C|500|BILL NO. V-1"},
       {{"battery", value("Y")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    multi_books b{"vat_legs2"};
    auto ss = b.session();
    b.set_printset(*ss,
                   {{"wexa", value("N")}, {"group_post", value("N")}, {"battery", value("N")}});
    if (!c.printset.empty()) b.set_printset(*ss, c.printset);
    vat_bill bill = multi_sale(c.kind, 1, c.sltype);
    if (c.set) c.set(bill);
    table::area& t = multi_lines(
        *ss,
        c.lines.empty() ? std::vector<multi_line>{{"0010", "1", "0", "100.00", "5"}} : c.lines);
    invpost2(*ss, b.ctx, bill, c.calc, &t);
    std::vector<std::string> got;
    for (const auto& l :
         rows_of(*ss, "vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc"}))
      got.push_back(l);
    EXPECT_EQ(got, c.legs);
    expect_balanced(*ss);
  }
}

TEST_F(invpost2_test, the_exchange_voucher_names_the_party_as_supplier) {
  books.set_printset(*s, {{"battery", value("Y")}});
  vat_bill b = multi_sale("V", 1);
  post(b, calc_of({rr("-500", "5", "0"), rr("1000", "12.5", "125")}));
  EXPECT_EQ(rows_of(*s, "vou_mst", {"vm_no", "vm_type"}),
            (std::vector<std::string>{"1|SL", "2|SL"}));
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no", "vou_acode", "vou_scode", "vou_supp"}).back(),
            "2|0100|0100|0100");
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no", "vou_acode", "vou_scode", "vou_supp"})[3],
            "2|0639||0100");
  // A later bill of the day takes the number after both.
  vat_bill next = multi_sale("V", 2);
  post(next, calc_of({rr("100", "5", "5")}));
  EXPECT_EQ(rows_of(*s, "vou_mst", {"vm_no"}).back(), "3");
}

TEST_F(invpost2_test, the_rows_of_a_bill) {
  books.ctx.company.org_stk = "Y";
  books.set_printset(*s, {{"gluto", value("N")}});
  vat_bill b = multi_sale("V", 1);
  invinfo2_record r = calc_of({rr("100", "5", "5"), rr("-50", "12.5", "-6.25")});
  r.tpt = "EXPRESS", r.bookto = "JAIPUR", r.veh = "HR26", r.sform = "C";
  b.sale.header["IM_AGCODE"] = value("A1");
  post(b, r, {{"0010", "2", "1", "100.00", "5"}, {"0011", "-1", "0", "-50.00", "12.5"}});
  EXPECT_EQ(
      rows_of(*s, "billmst",
              {"im_num", "im_tpt", "im_desti", "im_dspatch", "im_thru", "im_bank1", "im_vehicle",
               "im_form", "im_ok", "im_net_amt"}),
      (std::vector<std::string>{"1|EXPRESS|JAIPUR|JAIPUR|D I R E C T|D I R E C T|HR26|C|Y|48.75"}));
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_io", "mrt_qty", "mrt_nart"}),
            (std::vector<std::string>{"O|2|BILL NO. V-1 TO ABC TRADERS",
                                      "O|1|BILL NO. V-1 F.O.C. TO ABC TRADERS",
                                      "I|1|BILL NO. V-1 TO ABC TRADERS"}));
  const auto parties = rows_of(*s, "actmst", {"am_code", "am_tran", "am_agcode"});
  EXPECT_NE(std::find(parties.begin(), parties.end(), "0100|EXPRESS|A1"), parties.end());
  expect_balanced(*s);

  // With gluto the free goods ride on the main row.
  books.set_printset(*s, {{"gluto", value("Y")}});
  vat_bill m = multi_sale("V", 1);
  m.sale.addmod = 2;
  s->select("billmst");
  post(m, calc_of({rr("100", "5", "5")}), {{"0010", "2", "1", "100.00", "5"}});
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_io", "mrt_qty", "mrt_free"}),
            (std::vector<std::string>{"O|2|1"}));
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}).size(), 1u);
}

TEST_F(invpost2_test, sms_after_an_add_only_and_a_networked_delete_keeps_its_rows_marked) {
  books.settings_table("setup", {{"autosms", 'C', 1}});
  books.set_row(*s, "setup", {{"autosms", value("Y")}});
  books.settings_table("stamp", {{"lan", 'L', 1}});
  books.set_row(*s, "stamp", {{"lan", value(true)}});
  int sms = 0;
  gst::post_hooks hooks{{}, [&] { ++sms; }};
  vat_bill b = multi_sale("V", 1);
  post(b, calc_of({rr("100", "5", "5")}), {{"0010", "1", "0", "100.00", "5"}}, hooks);
  EXPECT_EQ(sms, 1);
  vat_bill cash = multi_sale("V", 2, "MT", "C");
  cash.sale.header["IM_CCODE"] = value("0001");
  post(cash, calc_of({rr("100", "5", "5")}), {{"0010", "1", "0", "100.00", "5"}}, hooks);
  EXPECT_EQ(sms, 1);
  b.sale.addmod = 2;
  s->select("billmst");
  EXPECT_TRUE(gst::go_bill(*s, "V", " ", 1));
  post(b, calc_of({rr("200", "5", "10")}), {{"0010", "2", "0", "200.00", "5"}}, hooks);
  EXPECT_EQ(sms, 1);

  // A delete: the rows go out of sight but stay in the files, the balances follow.
  EXPECT_TRUE(gst::go_bill(*s, "V", " ", 1));
  vat_bill del = multi_sale("V", 1);
  del.sale.addmod = 3;
  invpost2(*s, books.ctx, del, {}, nullptr);
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}), (std::vector<std::string>{"2"}));
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_bno"}), (std::vector<std::string>{"2", "2", "2"}));
  auto& bm = s->use("billmst", "raw");
  EXPECT_EQ(bm.reccount(), 3u);  // the first row, its modify, the cash bill
  s->close("raw");
  const auto balances = rows_of(*s, "actmst", {"am_code", "am_clbal"});
  s->close_all();
  ledger::update_balances(*s, {"0100", "0631", "0632"});
  s->close_all();
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"}), balances);
}

TEST_F(invpost2_test, refusals_write_nothing) {
  vat_bill first = multi_sale("V", 1);
  post(first, calc_of({rr("100", "5", "5")}));
  const auto before = rows_of(*s, "vou_trn", {"vou_no", "vou_acode", "vou_amt"});
  struct refusal {
    const char* name;
    invinfo2_record calc;
    const char* message;
    std::function<void()> set = nullptr;
  };
  invinfo2_record off = calc_of({rr("100", "5", "5")});
  off.netamt = d("104");
  const std::vector<refusal> cases = {
      {"a net of 0", calc_of({}), zero_net_message},
      {"a rate without its VAT row", calc_of({rr("100", "14.5", "14.5")}),
       "Sale A/c Not Found For Tax 14.50%"},
      {"a voucher off by a rupee", off, "does not balance"},
      {"a surcharge without its account", calc_of({rr("100", "5", "5")}, {{"schgamt", d("1")}}),
       "surcharge",
       [&] {
         auto& a = s->use("invsetup", "edit");
         EXPECT_TRUE(a.locate([](const table::area& x) { return x.text("sl_code") == "MT"; }));
         a.replace("sur_ac", value(""));
         s->close("edit");
       }},
      {"an item without its group's account", calc_of({rr("100", "5", "5")}), "item 0012",
       [&] {
         books.set_printset(*s, {{"group_post", value("Y")}});
       }},
      {"no PCU row for the exchange", calc_of({rr("-500", "5", "0"), rr("1000", "12.5", "125")}),
       "PCU",
       [&] {
         books.set_printset(*s, {{"battery", value("Y")}, {"group_post", value("N")}});
         auto& a = s->use("vatsetup", "edit");
         EXPECT_TRUE(a.locate([](const table::area& x) { return x.text("group_code") == "PCU"; }));
         a.delete_row();
         s->close("edit");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set) c.set();
    vat_bill b = multi_sale("V", 2);
    try {
      post(b, c.calc, {{"0012", "1", "0", "100.00", "5"}});
      ADD_FAILURE() << "saved";
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no", "vou_acode", "vou_amt"}), before);
    EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}).size(), 1u);
  }
}

}  // namespace
}  // namespace vemo::vat
