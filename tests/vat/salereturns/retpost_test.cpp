// The VAT sale return postings: the legs of both routines as tables of cases,
// the rows a return writes, changes and removes (header, lines, stock rows,
// item totals), the numbers, each refusal with the books unchanged, and the
// deletion's questions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "runtime/scripted_messages.h"
#include "vat/salereturns/return_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::value;

// acode|dc|amt|desc of every leg; every leg's tct checked against `tct`.
std::vector<std::string> legs_as(table::session& s, const std::string& tct) {
  std::vector<std::string> got;
  for (const auto& l : legs_of(s)) {
    const auto second = l.find('|'), last = l.rfind('|');
    got.push_back(l.substr(second + 1, last - second - 1));
    EXPECT_EQ(l.substr(last + 1), tct) << l;
  }
  return got;
}

decimal side_total(table::session& s, const char* dc) {
  decimal t;
  for (const auto& r : rows_of(s, "vou_trn", {"vou_dc", "vou_amt"}))
    if (r.substr(0, 1) == dc) t += decimal::parse(r.substr(2));
  return t;
}

std::vector<std::string> all_rows(table::session& s) {
  std::vector<std::string> out;
  for (const auto& [t, cols] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"srmst", {"im_vr", "im_num", "im_net_amt", "im_ok"}},
           {"srdata", {"id_vr", "id_num", "id_icode", "id_qty"}},
           {"mr_trn", {"mrt_type", "mrt_ref", "mrt_io", "mrt_qty"}},
           {"vou_trn", {"vou_type", "vou_no", "vou_acode", "vou_amt"}},
           {"vou_mst", {"vm_type", "vm_no"}},
           {"items", {"item_code", "item_add", "item_sale", "item_cls"}}})
    for (const auto& r : rows_of(s, t, cols)) out.push_back(t + ":" + r);
  return out;
}

struct case_row {
  const char* name;
  std::function<void(vat_return&)> set;
  std::vector<std::string> legs;
  table::changes printset = {};
};

void run_cases(const std::vector<case_row>& cases, bool multi) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    return_books b{"vat_ret_legs"};
    auto s = b.session();
    b.set_printset(*s, {{"dis_clm", value("N")}});
    if (!c.printset.empty()) b.set_printset(*s, c.printset);
    vat_return r = vat_ret("S", 1, "100", "100");
    c.set(r);
    table::area& t = ret_lines(*s, {{"0010", "1", "100", "12.5"}});
    (multi ? retpost2 : retpost1)(*s, b.ctx, r, &t, table::disk());
    EXPECT_EQ(legs_as(*s, r.sale.header["IM_BC"].text() == "C" ? "C" : "T"), c.legs);
    EXPECT_EQ(side_total(*s, "D"), side_total(*s, "C"));
  }
}

TEST(retpost1_legs, the_voucher_of_a_single_tax_return) {
  run_cases({{"a plain return debits the sale and credits the party",
              [](vat_return&) {},
              {"0600|D|100|CR NO. S-1", "0100|C|100|CR NO. S-1"}},
             {"VAT and surcharge are debits",
              [](vat_return& r) {
                r.calc.txbamt = d("200"), r.calc.taxamt = d("25"), r.calc.schgamt = d("1.25"),
                r.calc.netamt = d("226.25");
              },
              {"0600|D|200|CR NO. S-1", "0601|D|25|CR NO. S-1", "0602|D|1.25|CR NO. S-1",
               "0100|C|226.25|CR NO. S-1"}},
             {"a cash memo credits the cash account",
              [](vat_return& r) { r.sale.header["IM_BC"] = value("C"); },
              {"0600|D|100|CR NO. S-1", "0001|C|100|CR NO. S-1"}},
             {"round-off +0.40 a debit, freight -50.00 a credit",
              [](vat_return& r) {
                r.calc.roff = d("0.4"), r.calc.focamt = d("-50"), r.calc.netamt = d("50.4");
              },
              {"0600|D|100|CR NO. S-1", "0206|D|0.4|CR NO. S-1", "0205|C|50|CR NO. S-1",
               "0100|C|50.4|CR NO. S-1"}},
             {"round-off -0.40 a credit, freight +10.00 a debit",
              [](vat_return& r) {
                r.calc.roff = d("-0.4"), r.calc.focamt = d("10"), r.calc.netamt = d("109.6");
              },
              {"0600|D|100|CR NO. S-1", "0206|C|0.4|CR NO. S-1", "0205|D|10|CR NO. S-1",
               "0100|C|109.6|CR NO. S-1"}},
             {"taxable packing has no leg",
              [](vat_return& r) {
                r.sale.header["IM_SLTYPE"] = value("VP");
                r.calc.txbamt = d("120"), r.calc.packtax = d("20"), r.calc.netamt = d("120");
              },
              {"0600|D|120|CR NO. S-1", "0100|C|120|CR NO. S-1"}},
             {"plain packing has",
              [](vat_return& r) { r.calc.packamt = d("20"), r.calc.netamt = d("120"); },
              {"0600|D|100|CR NO. S-1", "0205|D|20|CR NO. S-1", "0100|C|120|CR NO. S-1"}},
             {"the sale leg at 0 is written",
              [](vat_return& r) {
                r.calc.txbamt = d("0"), r.calc.postamt = d("10"), r.calc.netamt = d("10");
              },
              {"0600|D|0|CR NO. S-1", "0607|D|10|CR NO. S-1", "0100|C|10|CR NO. S-1"}},
             {"excise and cesses come out of the sale, TCS after them",
              [](vat_return& r) {
                r.calc.txbamt = d("560"), r.calc.examt = d("50"), r.calc.eduamt = d("1"),
                r.calc.shamt = d("1"), r.calc.tcsamt = d("2"), r.calc.netamt = d("562");
              },
              {"0600|D|508|CR NO. S-1", "0603|D|50|CR NO. S-1", "0604|D|1|CR NO. S-1",
               "0605|D|1|CR NO. S-1", "0609|D|2|CR NO. S-1", "0100|C|562|CR NO. S-1"}},
             {"the narration follows the party's",
              [](vat_return& r) { r.calc.narr = "DAMAGED"; },
              {"0600|D|100|CR NO. S-1", "0100|C|100|CR NO. S-1 DAMAGED"}},
             {"claim and rebate of the first discount",
              [](vat_return& r) {
                r.calc.txbamt = d("65"), r.calc.disc1amt = d("35"), r.calc.netamt = d("65");
              },
              {"0600|D|65|CR NO. S-1", "0100|C|65|CR NO. S-1", "0500|C|35|CR NO. S-1",
               "0608|D|35|CR NO. S-1"},
              {{"dis_clm", value("Y")}}}},
            false);
}

TEST(retpost2_legs, the_voucher_of_a_multi_tax_return) {
  auto per_rate = [](const char* kind) {
    return [kind](vat_return& r) {
      r.sale.kind = kind;
      r.sale.header["IM_VR"] = value(kind);
      r.sale.header["IM_SLTYPE"] = value("VM");
      r.calc.taxcalc = {{d("100"), d("4"), d("4")}, {d("200"), d("12.5"), d("25")}};
      r.calc.txbamt = d("300"), r.calc.taxamt = d("29"), r.calc.netamt = d("329");
    };
  };
  run_cases({{"a sale type with a sale account: one sale and one tax leg",
              [](vat_return& r) {
                r.calc.txbamt = d("200"), r.calc.taxamt = d("25"), r.calc.narr = "NOT TAKEN";
                r.calc.netamt = d("225");
              },
              {"0600|D|200|CR NO. S-1", "0601|D|25|CR NO. S-1", "0100|C|225|CR NO. S-1"}},
             {"VAT return per rate on the STX rows",
              per_rate("S"),
              {"0624|D|100|CR NO. S-1", "0625|D|4|CR NO. S-1", "0620|D|200|CR NO. S-1",
               "0621|D|25|CR NO. S-1", "0100|C|329|CR NO. S-1"}},
             {"a rate without tax has a sale leg only",
              [](vat_return& r) {
                r.sale.header["IM_SLTYPE"] = value("VM");
                r.calc.taxcalc = {{d("100"), d("4"), d("0")}};
                r.calc.netamt = d("100");
              },
              {"0624|D|100|CR NO. S-1", "0100|C|100|CR NO. S-1"}}},
            true);
}

TEST(retpost2_legs, a_retail_return_takes_the_sct_rows_and_a_rate_without_one_is_refused) {
  return_books b{"vat_ret_sct"};
  auto s = b.session();
  vat_return r = vat_ret("L", 1, "200", "225", "B", "VM");
  r.calc.taxcalc = {{d("200"), d("12.5"), d("25")}};
  r.calc.taxamt = d("25");
  retpost2(*s, b.ctx, r, &ret_lines(*s, {{"0010", "1", "200", "12.5"}}));
  EXPECT_EQ(legs_as(*s, "T"),
            (std::vector<std::string>{"0622|D|200|CR NO. L-1", "0623|D|25|CR NO. L-1",
                                      "0100|C|225|CR NO. L-1"}));
  const auto before = all_rows(*s);
  vat_return four = vat_ret("L", 2, "100", "104", "B", "VM");
  four.calc.taxcalc = {{d("100"), d("4"), d("4")}};
  try {
    retpost2(*s, b.ctx, four, &ret_lines(*s, {{"0010", "1", "100", "4"}}));
    FAIL() << "posted without the SCT row of 4%";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("SCT VAT row of 4.00%"), std::string::npos) << e.what();
  }
  EXPECT_EQ(all_rows(*s), before);
}

struct retpost_test : ::testing::Test {
  return_books books{"vat_retpost"};
  std::unique_ptr<table::session> s = books.session();

  void post(vat_return& r, const std::vector<ret_line>& ls) {
    retpost1(*s, books.ctx, r, &ret_lines(*s, ls));
  }
  vat_return stored(const char* kind, long long num, int mode) {
    table::area& sr = s->select("srmst");
    sr.clear_filter();
    for (uint32_t r = 1; r <= sr.reccount(); ++r) {
      sr.go(r);
      if (!sr.deleted() && base::alltrim(sr.text("im_vr")) == kind &&
          sr.number("im_num") == decimal(num)) {
        vat_return out;
        out.sale.header = sr.scatter(true);
        out.sale.kind = kind;
        out.sale.addmod = mode;
        return out;
      }
    }
    ADD_FAILURE() << "no return " << kind << num;
    return {};
  }
};

TEST_F(retpost_test, add_modify_and_delete_with_stock_and_item_totals) {
  vat_return r = vat_ret("S", 5, "150", "150");
  r.calc.tpt = "ROAD LINES";
  post(r, {{"0010", "10", "100"}, {"0011", "0", "0"}, {"0011", "5", "50"}});
  EXPECT_EQ(rows_of(*s, "srmst", {"im_vr", "im_num", "im_ccode", "im_net_amt", "im_tpt", "im_ok"}),
            (std::vector<std::string>{"S|5|0100|150|ROAD LINES|Y"}));
  EXPECT_EQ(rows_of(*s, "srdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_date"}),
            (std::vector<std::string>{"S|5|0010|10|20240610", "S|5|0011|5|20240610"}));
  EXPECT_EQ(
      rows_of(*s, "mr_trn",
              {"mrt_num", "mrt_type", "mrt_ref", "mrt_vr", "mrt_io", "mrt_acode", "mrt_icode",
               "mrt_qty", "mrt_amt", "mrt_nart"}),
      (std::vector<std::string>{"1|SR|0000000005|S|I|0100|0010|10|100|CR NO. S-5 TO ABC TRADERS",
                                "1|SR|0000000005|S|I|0100|0011|5|50|CR NO. S-5 TO ABC TRADERS"}));
  EXPECT_EQ(
      rows_of(*s, "vou_trn",
              {"vou_type", "vou_abc", "vou_bno", "vou_ref", "vou_scode", "vou_tpt", "vou_sr"}),
      (std::vector<std::string>(2, "SR|S|5|5|0100|ROAD LINES|")));
  EXPECT_EQ(rows_of(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}),
            (std::vector<std::string>{"20240610|SR|1"}));
  // Goods come back in: what was sold falls, the closing goes up.
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}).front(),
            "0010|0|-10|110");

  // A changed quantity and date: the old rows go, the voucher is numbered in its new date.
  vat_return m = stored("S", 5, 2);
  m.sale.header["IM_DATE"] = value(date(2024, 6, 12));
  m.calc.txbamt = m.calc.grsamt = m.calc.netamt = d("40");
  post(m, {{"0010", "4", "40"}});
  EXPECT_EQ(rows_of(*s, "srmst", {"im_num", "im_date", "im_net_amt"}),
            (std::vector<std::string>{"5|20240612|40"}));
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_date", "mrt_icode", "mrt_qty"}),
            (std::vector<std::string>{"20240612|0010|4"}));
  EXPECT_EQ(rows_of(*s, "vou_mst", {"vm_date", "vm_no"}), (std::vector<std::string>{"20240612|1"}));
  EXPECT_EQ(legs_as(*s, "T"),
            (std::vector<std::string>{"0600|D|40|CR NO. S-5", "0100|C|40|CR NO. S-5"}));
  const auto items = rows_of(*s, "items", {"item_code", "item_add", "item_sale"});
  EXPECT_EQ(items[0], "0010|0|-4");
  EXPECT_EQ(items[1], "0011|0|0");

  vat_return del = stored("S", 5, 3);
  retpost1(*s, books.ctx, del, nullptr);
  for (const char* t : {"srmst", "srdata", "mr_trn", "vou_trn", "vou_mst"})
    EXPECT_TRUE(rows_of(*s, t, {}).empty()) << t;
  EXPECT_EQ(rows_of(*s, "items", {"item_add", "item_sale", "item_cls"}).front(), "0|0|100");
}

TEST_F(retpost_test, challan_marks_and_lines_of_quantity_0) {
  books.set_printset(*s, {{"chl_pick", value("Y")}});
  books.rows(*s, "chlmst", {{{"im_num", value(7)}, {"inv_no", value(3)}, {"inv_vr", value("V")}}});
  vat_return r = vat_ret("S", 1, "100", "100");
  table::area& t = ret_lines(*s, {{"0010", "10", "100"}, {"0011", "0", "0"}});
  t.go_top();
  t.replace("id_chlno", value(7));
  retpost1(*s, books.ctx, r, &t);
  // The challan is marked; the invoice it names stays.
  EXPECT_EQ(rows_of(*s, "chlmst", {"im_num", "inv_ok", "inv_no", "inv_vr"}),
            (std::vector<std::string>{"7|Y|3|V"}));
  EXPECT_EQ(rows_of(*s, "srdata", {"id_icode"}), (std::vector<std::string>{"0010"}));
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_icode"}), (std::vector<std::string>{"0010"}));
  vat_return del = stored("S", 1, 3);
  retpost1(*s, books.ctx, del, nullptr);
  EXPECT_EQ(rows_of(*s, "chlmst", {"im_num", "inv_ok", "inv_no"}),
            (std::vector<std::string>{"7||3"}));
}

TEST_F(retpost_test, a_company_without_stock_gets_no_stock_rows) {
  books.ctx.company.org_stk = "N";
  vat_return r = vat_ret("L", 1, "100", "100");
  post(r, {{"0010", "10", "100"}});
  EXPECT_TRUE(rows_of(*s, "mr_trn", {}).empty());
  EXPECT_EQ(rows_of(*s, "items", {"item_add", "item_sale"}).front(), "0|0");
  EXPECT_EQ(rows_of(*s, "srdata", {"id_icode"}), (std::vector<std::string>{"0010"}));
}

TEST_F(retpost_test, a_number_its_kind_holds_becomes_the_kinds_highest_plus_one) {
  vat_return a = vat_ret("S", 3, "100", "100");
  post(a, {{"0010", "1", "100"}});
  vat_return l = vat_ret("L", 3, "100", "100");
  post(l, {{"0010", "1", "100"}});  // another kind's number stands
  vat_return again = vat_ret("S", 3, "100", "100");
  post(again, {{"0010", "1", "100"}});
  EXPECT_EQ(again.sale.header["IM_NUM"].number(), decimal(4));
  EXPECT_EQ(rows_of(*s, "srmst", {"im_vr", "im_num"}),
            (std::vector<std::string>{"S|3", "L|3", "S|4"}));
  EXPECT_EQ(rows_of(*s, "vou_mst", {"vm_no"}), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(retpost_test, refusals_leave_the_books_as_they_were) {
  vat_return first = vat_ret("S", 1, "100", "100");
  post(first, {{"0010", "1", "100"}});
  const auto before = all_rows(*s);
  struct refusal {
    const char* name;
    std::function<void(vat_return&)> set;
    std::string message;
    const char* indel = "Y";
  };
  const std::vector<refusal> cases = {
      {"a net of 0", [](vat_return& r) { r.calc.netamt = d("0"); }, return_zero_net},
      {"a net of 0 without the delete right", [](vat_return& r) { r.calc.netamt = d("0"); },
       "You Are Not Authorised to Elimiate This Bill", "N"},
      {"no party", [](vat_return& r) { r.sale.header["IM_CCODE"] = value(""); },
       "The return was not saved: the party  is not in the account master."},
      {"a party not in the master",
       [](vat_return& r) { r.sale.header["IM_CCODE"] = value("0999"); },
       "The return was not saved: the party 0999 is not in the account master."},
      {"a sale type not in the setup",
       [](vat_return& r) { r.sale.header["IM_SLTYPE"] = value("XX"); },
       "The bill was not saved: the sale type XX is not in the setup."},
      {"a sale type without a VAT account",
       [](vat_return& r) {
         r.sale.header["IM_SLTYPE"] = value("VN");
         r.calc.taxamt = d("5"), r.calc.netamt = d("105");
       },
       "The bill was not saved: no account is set for the VAT account of the sale type."},
      {"a voucher that does not balance", [](vat_return& r) { r.calc.netamt = d("101"); },
       "The bill was not saved: its voucher does not balance (debit 100.00, credit 101.00)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    books.ctx.user.org_indel = c.indel;
    vat_return r = vat_ret("S", 2, "100", "100");
    c.set(r);
    try {
      post(r, {{"0010", "1", "100"}});
      ADD_FAILURE() << "saved";
    } catch (const base::failure& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(all_rows(*s), before);
  }
}

TEST_F(retpost_test, delinvr_asks_and_shows_the_return_before) {
  for (long long n : {2, 4, 6}) {
    vat_return r = vat_ret("S", n, "100", "100");
    post(r, {{"0010", "1", "100"}});
  }
  vat_return other = vat_ret("L", 1, "100", "100");
  post(other, {{"0010", "1", "100"}});
  runtime::scripted_messages msg;

  books.ctx.user.org_indel = "N";
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(delinvr(*s, books.ctx, msg, "S", 4, false));
  EXPECT_EQ(msg.log().back().text, delete_not_authorised);
  books.ctx.user.org_indel = "Y";

  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(delinvr(*s, books.ctx, msg, "S", 5, false));
  EXPECT_EQ(msg.log().back().text, return_not_found);

  msg.answer(runtime::choice::no);
  EXPECT_FALSE(delinvr(*s, books.ctx, msg, "S", 4, false));
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice S-4");
  EXPECT_EQ(msg.log().back().preselected, runtime::choice::no);

  msg.answer(runtime::choice::yes);
  EXPECT_EQ(delinvr(*s, books.ctx, msg, "S", 4, false), std::optional<long>(2));
  msg.answer(runtime::choice::yes);
  EXPECT_EQ(delinvr(*s, books.ctx, msg, "S", 2, false), std::optional<long>(6));
  EXPECT_EQ(rows_of(*s, "srmst", {"im_vr", "im_num"}), (std::vector<std::string>{"S|6", "L|1"}));
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_abc", "vou_bno"}).size(), 4u);
  EXPECT_EQ(books.ctx.doc.addmod, 3);
}

}  // namespace
}  // namespace vemo::vat
