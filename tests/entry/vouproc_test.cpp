// The line procedures: tax legs, inclusive amounts, the auto split and the
// narration rules, over a state and lookups of the test's own.
#include "entry/vouproc.h"

#include <gtest/gtest.h>

#include <map>

#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

decimal d(const char* t) { return decimal::parse(t); }

// The codes 0500 and 0501 are ones fake_books::leg_name knows, so legs built from this row keep
// their account. The rates are percentages, and ro_vat and ro_sur ask for the VAT and the
// surcharge in whole rupees.
tax_row sale(const char* rate, const char* sur, bool ro_vat, bool ro_sur) {
  tax_row r;
  r.type = "Sale";
  r.vat_rate = d(rate);
  r.vat_code = "0500";
  r.sur_per = d(sur);
  r.sur_ac = "0501";
  r.ro_vat = ro_vat;
  r.ro_sur = ro_sur;
  return r;
}

// Holds the rows a test puts in and answers the procedures' lookups from them. The tax and service
// functions capture this and read the maps when they are called, so the object must outlive the
// lookups it hands out, while rows may be added before or after lk().
struct fake_books {
  std::map<std::string, tax_row> taxes;
  std::map<std::string, service_row> services;
  lookups lk() {
    lookups l;
    l.cash_code = "0001";
    l.tax = [this](std::string_view c) -> std::optional<tax_row> {
      auto i = taxes.find(std::string(c));
      if (i == taxes.end()) return std::nullopt;
      return i->second;
    };
    l.service = [this](std::string_view c) -> std::optional<service_row> {
      auto i = services.find(std::string(c));
      if (i == services.end()) return std::nullopt;
      return i->second;
    };
    // These five codes stand for the tax accounts that exist. Any other code gives no name, which
    // the missing-account test provokes with 0999.
    l.leg_name = [](std::string_view c) -> std::optional<std::string> {
      if (c == "0500" || c == "0501" || c == "0601" || c == "0602" || c == "0603")
        return "TAX " + std::string(c);
      return std::nullopt;
    };
    return l;
  }
};

line credit(const char* code, const char* amt, const char* desc = "SALE") {
  line l;
  l.acode = code;
  l.cr = d(amt);
  l.desc = desc;
  return l;
}
line debit(const char* code, const char* amt, const char* desc = "CASH") {
  line l;
  l.acode = code;
  l.dr = d(amt);
  l.desc = desc;
  return l;
}

// Lines as "code D|C amount narration".
std::vector<std::string> shown(const state& st) {
  // The side is chosen by dr alone: a line with no amount at all prints as "C 0.00", which the
  // narration cases rely on, and a line with both amounts would show just its debit. Two decimals
  // are printed, so an amount rounded to 25 rupees reads 25.00.
  std::vector<std::string> out;
  for (const line& l : st.lines)
    out.push_back(l.acode + (l.dr.is_zero() ? " C " + l.cr.str(2) : " D " + l.dr.str(2)) + " " +
                  l.desc);
  return out;
}

TEST(vat_legs, follow_rate_rounding_side_and_last_line) {
  struct kase {
    const char* what;
    line typed;
    bool last;
    tax_row row;
    std::vector<std::string> want;
  };
  // The same rates under the type "Purc". The type decides which side earns legs: a credit for
  // "Sale", a debit for "Purc", and the legs go on the side of the typed amount.
  const tax_row purc = [] {
    tax_row r = sale("5", "0", false, false);
    r.type = "Purc";
    return r;
  }();
  // 5 % of 500.50 is 25.025, which ro_vat brings to 25.00. The surcharge is a percentage of the
  // VAT and not of the sale: 10 % of 25.00 is 2.50. For the tiny sale 5 % of 0.05 is 0.0025, and
  // the leg is kept although it rounds to 0.00.
  const std::vector<kase> cases = {
      {"500.50 at 5 % and 10 %, VAT to rupees",
       credit("0300", "500.50"),
       true,
       sale("5", "10", true, false),
       {"0300 C 500.50 SALE", "0500 C 25.00 SALE", "0501 C 2.50 SALE"}},
      {"not the last line: no legs",
       credit("0300", "500.50"),
       false,
       sale("5", "10", true, false),
       {"0300 C 500.50 SALE", "0400 D 1.00 CASH"}},
      {"a debit on a sale account: no legs",
       debit("0300", "500.50"),
       true,
       sale("5", "10", true, false),
       {"0300 D 500.50 CASH"}},
      {"a tiny sale still gets a VAT leg of 0.00",
       credit("0300", "0.05"),
       true,
       sale("5", "0", false, false),
       {"0300 C 0.05 SALE", "0500 C 0.00 SALE"}},
      {"a purchase debit gets debit legs",
       debit("0300", "200"),
       true,
       purc,
       {"0300 D 200.00 CASH", "0500 D 10.00 CASH"}},
      {"a purchase credit gets none", credit("0300", "200"), true, purc, {"0300 C 200.00 SALE"}},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    fake_books b;
    b.taxes["0300"] = k.row;
    lookups lk = b.lk();
    state st;
    st.typ = 'J';
    st.lines = {k.typed};
    // Account 0400 has no tax row, so this line can give no legs itself; it just stops the typed
    // line from being the last one.
    if (!k.last) st.lines.push_back(debit("0400", "1"));
    chkvat(st, lk);
    EXPECT_EQ(shown(st), k.want);
    // The flag is expected exactly when legs were added. The size alone would not tell, because
    // the "not the last line" case also ends with two lines.
    EXPECT_EQ(st.chk_tax, k.want.size() > 1 && k.last);
  }
}

// The leg is still appended with its 5 % of 100 when the account cannot be looked up. Its code is
// left blank, so the tax amount shows up on the voucher for the user to complete.
TEST(vat_legs, missing_tax_account_leaves_the_code_empty) {
  fake_books b;
  tax_row r = sale("5", "0", false, false);
  r.vat_code = "0999";
  b.taxes["0300"] = r;
  state st;
  st.lines = {credit("0300", "100")};
  chkvat(st, b.lk());
  // An ASSERT, since the checks below index the second line and would read past the end if no leg
  // had been added.
  ASSERT_EQ(st.lines.size(), 2u);
  EXPECT_EQ(st.lines[1].acode, "");
  EXPECT_EQ(st.lines[1].cr, d("5.00"));
}

TEST(service_tax, cesses_are_taken_on_the_service_tax) {
  fake_books b;
  // With both rates at zero chkvat adds no 0500 or 0501 leg, unlike a non-zero rate whose amount
  // merely rounds to 0.00. The line typed on 0300 is thus still the last one when chksttax runs.
  b.taxes["0300"] = sale("0", "0", false, false);
  service_row s;
  s.sr = {"0601", "SERVICE TAX", d("12"), false};
  s.sc = {"0602", "CESS", d("2"), false};
  s.ed = {"0603", "EDU CESS", d("1"), false};
  b.services["0300"] = s;
  lookups lk = b.lk();
  state st;
  st.typ = 'J';
  st.lines = {credit("0300", "500")};
  chkvat(st, lk);
  chksttax(st, lk);
  EXPECT_EQ(shown(st), (std::vector<std::string>{"0300 C 500.00 SALE", "0601 C 60.00 SALE",
                                                 "0602 C 1.20 SALE", "0603 C 0.60 SALE"}));
  EXPECT_FALSE(st.addtax);
}

TEST(inclusive, bills_of_the_rate_and_one_amount_give_the_net) {
  const tax_row r = sale("5", "0", false, false);
  state st;
  st.lines = {credit("0300", "0")};
  // Bills whose rate equals the row's VAT rate are counted: 105 / 1.05 = 100 and 210 / 1.05 = 200
  // make 300. The 12 % bill of 999 is passed over.
  incltax(st, r, {{"1", d("5"), d("105")}, {"2", d("5"), d("210")}, {"3", d("12"), d("999")}});
  EXPECT_EQ(st.lines[0].cr, d("300.00"));
  incltax(st, r, {{"4", d("12"), d("112")}});  // a net of 0 leaves the line
  EXPECT_EQ(st.lines[0].cr, d("300.00"));

  // The surcharge is part of the divisor: 5 % plus 10 % of that 5 % is 5.5 %, and 633 / 1.055 =
  // 600. With 'P' the net goes to the debit side and the credit of 300 left by the calls above is
  // cleared.
  single_inclusive(st, sale("5", "10", false, false), 'P', d("633"));
  EXPECT_EQ(st.lines[0].dr, d("600.00"));
  EXPECT_TRUE(st.lines[0].cr.is_zero());
}

// The 633 of the cash line is tax inclusive. Divided by 1.055 it leaves 600 for the sale, 5 % of
// which is 30 VAT and 10 % of that 3 surcharge, so the three credits add up to the 633 debit
// again. The narration of the new lines comes from oldnar.
TEST(auto_complete, splits_the_first_amount_into_net_and_legs) {
  fake_books b;
  b.taxes["0300"] = sale("5", "10", false, false);
  lookups lk = b.lk();
  state st;
  st.typ = 'C';
  st.autoamt = d("633");
  st.oldnar = "CASH SALE";
  st.lines = {debit("0200", "633", "CASH SALE")};
  // The blank line has to be appended before the code is set, because current() then stands on it
  // and not on the cash line.
  st.append(line{});
  st.current().acode = "0300";
  autoent(st, lk);
  EXPECT_EQ(shown(st),
            (std::vector<std::string>{"0200 D 633.00 CASH SALE", "0300 C 600.00 CASH SALE",
                                      "0500 C 30.00 CASH SALE", "0501 C 3.00 CASH SALE"}));
  // The amount is used up by the split, so a later line does not start from the same 633.
  EXPECT_TRUE(st.autoamt.is_zero());
}

TEST(narration_rules, journal_balance_prefix_and_defaults) {
  struct kase {
    const char* what;
    char typ;
    const char* ttdr;
    const char* ttcr;
    const char* typed;
    std::vector<std::string> want_lines;
    std::vector<std::string> want_alerts;
  };
  // Where an amount is proposed it is the difference of the totals, placed on the short side: 1000
  // debit against 400 credit gives a credit of 600, and the reverse gives a debit of 600. The
  // "empty" and "dot" cases use equal totals so that just the narration changes. The dot is
  // replaced by chknar's third argument, here "PRIOR".
  const std::vector<kase> cases = {
      {"a journal proposes the missing credit",
       'J',
       "1000",
       "400",
       "BEING ADJUSTED",
       {"0300 C 600.00 BEING ADJUSTED"},
       {}},
      {"debits short: a debit is proposed", 'J', "400", "1000", "X", {"0300 D 600.00 X"}, {}},
      {"a cash voucher proposes nothing", 'C', "1000", "400", "X", {"0300 C 0.00 X"}, {}},
      {"empty takes the last narration", 'J', "0", "0", "", {"0300 C 0.00 LAST ONE"}, {}},
      {"a dot takes the account's latest line", 'J', "0", "0", ".", {"0300 C 0.00 PRIOR"}, {}},
      {"TO warns and proposes nothing",
       'J',
       "1000",
       "400",
       "TO RENT",
       {"0300 C 0.00 TO RENT"},
       {"There is no need of To or By Prefix"}},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    runtime::scripted_messages m;
    state st;
    st.typ = k.typ;
    st.ttdr = d(k.ttdr);
    st.ttcr = d(k.ttcr);
    st.oldnar = "LAST ONE";
    st.lines = {credit("0300", "0", k.typed)};
    chknar(st, m, "PRIOR");
    EXPECT_EQ(shown(st), k.want_lines);
    EXPECT_EQ(m.alerts(), k.want_alerts);
  }
}

// A leading zero means a receipt number and is dropped, so 0045 becomes "R.NO. 45 ". Otherwise the
// voucher type picks the words, "CM NO." for 'C' and "BILL NO." for 'J', unless the nature is
// 1003, which makes it a cheque. Text that does not start with a digit is returned as it is. The
// blanks at the end belong to the result, since the user types on after them.
TEST(narration_rules, number_shortcuts) {
  struct kase {
    const char* typed;
    char typ;
    const char* nature;
    const char* want;
  };
  for (const kase& k : {
           kase{"0045", 'C', "", "R.NO. 45 "},
           kase{"45", 'C', "", "CM NO. 45 "},
           kase{"45", 'J', "", "BILL NO. 45 "},
           kase{"12-A", 'J', "", "BILL NO. 12-A "},
           kase{"123456", 'C', "1003", "CH. NO. 123456 SELF"},
           kase{"123456", 'C', "1004", "CM NO. 123456 "},
           kase{"123456", 'J', "1003", "CH. NO. 123456  "},
           kase{"RENT 45", 'J', "", "RENT 45"},
       }) {
    SCOPED_TRACE(k.typed);
    EXPECT_EQ(number_shortcut(k.typed, k.typ, k.nature), k.want);
  }
}

// "0" takes the number of the last narration plus one (77 gives 78) and "+5" adds five (77 gives
// 82), keeping the words before the number. For cheques "SELF" follows the voucher type and is not
// copied: it is missing under 'J' although the last narration had it. Other text gives no value,
// so the caller can keep what was typed.
TEST(narration_rules, serial_from_the_last_narration) {
  struct kase {
    const char* typed;
    const char* last;
    char typ;
    std::optional<std::string> want;
  };
  for (const kase& k : {kase{"0", "CH. NO. 77 SELF", 'C', "CH. NO. 78 SELF "},
                        kase{"+5", "CH. NO. 77 SELF", 'J', "CH. NO. 82 "},
                        kase{"0", "BILL NO. 9", 'C', "BILL NO. 10 "},
                        kase{"RENT", "CH. NO. 77 SELF", 'C', std::nullopt}}) {
    SCOPED_TRACE(k.typed);
    EXPECT_EQ(serial_narration(k.typed, k.last, k.typ), k.want);
  }
}

struct narration_books : ::testing::Test {
  testing::books_folder b{"entry_nar"};
  // The tables are made before the test body opens its session on the folder.
  void SetUp() override { testing::make_entry_tables(b.year); }
};

// The code is the whole first word, dot included. ".C" is a prefix of ".CR", and ".RENT" of
// ".RENTAL", so a match by prefix would pick the wrong row or find one where none is wanted. The
// rest of the text follows the stored narration after one blank, which is why ".C" alone ends in a
// blank.
TEST_F(narration_books, standard_narration_by_the_whole_first_word) {
  auto s = b.session();
  b.rows(*s, "stdnar",
         {{{"sn_code", table::value(".RENT")}, {"sn_name", table::value("BEING RENT PAID FOR")}},
          {{"sn_code", table::value(".C")}, {"sn_name", table::value("CASH PAID")}},
          {{"sn_code", table::value(".CR")}, {"sn_name", table::value("CASH RECEIVED")}}});
  struct kase {
    const char* typed;
    std::optional<std::string> want;
  };
  for (const kase& k : {kase{".RENT MAY", "BEING RENT PAID FOR MAY"},
                        kase{".CR 500", "CASH RECEIVED 500"}, kase{".C", "CASH PAID "},
                        kase{".RENTAL MAY", std::nullopt}, kase{"RENT MAY", std::nullopt}}) {
    SCOPED_TRACE(k.typed);
    EXPECT_EQ(std_narration(*s, k.typed), k.want);
  }
}

}  // namespace
}  // namespace vemo::entry
