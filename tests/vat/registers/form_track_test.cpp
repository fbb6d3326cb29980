// The form lines of sales and purchases over a small book: the lists as a table
// of cases, the number typed into a line, the buyer written into a voucher's sale
// lines (also when killed part way), and the party label.
#include "vat/registers/form_track.h"

#include <gtest/gtest.h>

#include <memory>

#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

const date may5(2024, 5, 5), jun1(2024, 6, 1), jun2(2024, 6, 2), jun3(2024, 6, 3), jun4(2024, 6, 4);

changes setup(const char* type, const std::string& ac, const char* form) {
  changes c = vrow(type, "CST", ac, "0700", "2");
  c.push_back({"form", value(form)});
  return c;
}

leg_of g(long no, date d, const char* type, const std::string& code, const char* dc,
         const char* amt, const char* scode = "", const char* supp = "", const char* form = "") {
  leg_of l;
  l.no = no;
  l.day = d;
  l.type = type;
  l.code = code;
  l.dc = dc;
  l.amt = amt;
  l.scode = scode;
  l.supp = supp;
  l.bno = form;  // carried into sale_form below
  return l;
}
changes legrow(const leg_of& l) {
  changes c = leg(l);
  c.push_back({"sale_form", value(l.bno)});
  return c;
}

void fill(tax_book& b, table::session& s) {
  b.rows(s, "actmst",
         {acct("0001", "CASH", "1002", "", "LUDHIANA"), acct("0600", "SALE CST 2%"),
          acct("0601", "SALE LOCAL"), acct("0602", "SALE OTHER"), acct("0700", "CST 2%", "0603"),
          acct("0800", "RAM TRADERS", "1004", "", "DELHI"),
          acct("0801", "SHYAM & CO", "1004", "", "AMBALA"),
          acct("0900", "SUPPLY HOUSE", "0602", "", "JAIPUR"), acct("0500", "PURCHASE CST", "1500"),
          acct("0502", "PURCHASE H", "1500")});
  b.rows(s, "vatsetup",
         {setup("Sale", "0600", "C"), setup("Sale", "0601", ""), setup("Sale", "0601", "C"),
          setup("Sale", "0602", "C"), setup("Purc", "0500", "C"), setup("Purc", "0502", "H")});
  std::vector<changes> legs;
  for (const leg_of& l : std::vector<leg_of>{
           // a posted credit sale, pending
           g(1, may5, "SL", "0800", "D", "1040.00", "0800"),
           g(1, may5, "SL", "0600", "C", "1000.00", "0800"),
           g(1, may5, "SL", "0700", "C", "40.00", "0800"),
           // a received form
           g(2, jun1, "SL", "0801", "D", "520.00", "0801"),
           g(2, jun1, "SL", "0600", "C", "500.00", "0801", "", "C-7781"),
           g(2, jun1, "SL", "0700", "C", "20.00", "0801"),
           // a voucher entered by hand: no party on its lines
           g(3, jun2, "JV", "0801", "D", "300.00"), g(3, jun2, "JV", "0600", "C", "150.00"),
           g(3, jun2, "JV", "0602", "C", "150.00"),
           // a cash sale: the customer its posting wrote
           g(4, jun3, "SL", "0001", "D", "200.00", "0800"),
           g(4, jun3, "SL", "0600", "C", "200.00", "0800"),
           // an account whose first setup row has no letter
           g(5, jun3, "SL", "0800", "D", "100.00", "0800"),
           g(5, jun3, "SL", "0601", "C", "100.00", "0800"),
           // purchases: form C and form H
           g(6, jun4, "PV", "0500", "D", "800.00", "", "0900"),
           g(6, jun4, "PV", "0900", "C", "800.00", "", "0900"),
           g(7, jun4, "PV", "0502", "D", "90.00", "", "0900"),
           g(7, jun4, "PV", "0900", "C", "90.00", "", "0900")})
    legs.push_back(legrow(l));
  b.rows(s, "vou_trn", legs);
}

std::vector<std::string> listed(const std::vector<form_line>& ls) {
  std::vector<std::string> out;
  for (const form_line& l : ls)
    out.push_back(l.type + std::to_string(l.no) + ":" + l.amt.str(2) + ":" + l.form + ":" +
                  l.party);
  return out;
}

struct list_case {
  const char* name;
  form_query q;
  std::vector<std::string> want;
};

TEST(form_track, the_lists) {
  using S = form_status;
  const form_side sale = form_side::sale, pur = form_side::purchase;
  const std::vector<list_case> cases = {
      // the VAT line never; 0601 (first row without a letter) never
      {"pending_all",
       {sale, "C", S::pending, ""},
       {"SL1:1000.00::0800", "JV3:150.00::", "JV3:150.00::", "SL4:200.00::0800"}},
      {"received", {sale, "C", S::received, ""}, {"SL2:500.00:C-7781:0801"}},
      {"both",
       {sale, "C", S::both, ""},
       {"SL1:1000.00::0800", "SL2:500.00:C-7781:0801",
        "JV3:150.00::", "JV3:150.00::", "SL4:200.00::0800"}},
      {"one_buyer", {sale, "c", S::pending, "0800"}, {"SL1:1000.00::0800", "SL4:200.00::0800"}},
      {"purchase_by_supplier", {pur, "C", S::both, "0900"}, {"PV6:800.00::0900"}},
      {"letter_h", {pur, "H", S::pending, ""}, {"PV7:90.00::0900"}},
      {"no_such_letter", {sale, "H", S::pending, ""}, {}},
  };
  tax_book b("form_lists");
  auto s = b.session();
  fill(b, *s);
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(listed(form_lines(*s, c.q)), c.want);
  }
}

TEST(form_track, selective_writes_the_buyer_into_sale_lines_only) {
  tax_book b("form_selective");
  auto s = b.session();
  fill(b, *s);
  const form_query all{form_side::sale, "C", form_status::pending, ""};
  // The hand-entered voucher's two sale lines gain the buyer; the posted credit
  // sale and the cash sale already carry theirs.
  EXPECT_EQ(fill_sale_party(*s, form_lines(*s, all)), 2u);
  EXPECT_EQ(listed(form_lines(*s, {form_side::sale, "C", form_status::pending, "0801"})),
            (std::vector<std::string>{"JV3:150.00::0801", "JV3:150.00::0801"}));
  EXPECT_EQ(listed(form_lines(*s, {form_side::sale, "C", form_status::pending, "0800"})),
            (std::vector<std::string>{"SL1:1000.00::0800", "SL4:200.00::0800"}));
  auto& vou = s->use("vou_trn", "check");
  std::vector<std::string> scodes;
  vou.scan([&](table::area& a) { scodes.push_back(a.text("vou_scode")); });
  EXPECT_EQ(scodes[6], "");      // the debit leg
  EXPECT_EQ(scodes[8], "0801");  // the second sale account
  // Nothing is left to write a second time.
  EXPECT_EQ(fill_sale_party(*s, form_lines(*s, all)), 0u);
}

TEST(form_track, a_number_moves_the_line_to_received) {
  tax_book b("form_number");
  auto s = b.session();
  fill(b, *s);
  const auto pending = form_lines(*s, {form_side::sale, "C", form_status::pending, ""});
  record_form(*s, pending[0].recno, " C-9001 ");
  EXPECT_EQ(listed(form_lines(*s, {form_side::sale, "C", form_status::received, ""})),
            (std::vector<std::string>{"SL1:1000.00:C-9001:0800", "SL2:500.00:C-7781:0801"}));
  EXPECT_EQ(form_lines(*s, {form_side::sale, "C", form_status::pending, ""}).size(), 3u);
}

TEST(form_track, the_party_label) {
  tax_book b("form_label");
  auto s = b.session();
  fill(b, *s);
  const auto ls = form_lines(*s, {form_side::sale, "C", form_status::both, ""});
  EXPECT_EQ(form_party_label(*s, ls[0]), "RAM TRADERS  (DELHI )");  // credit sale
  EXPECT_EQ(form_party_label(*s, ls[4]), "CASH  (LUDHIANA )");      // cash sale
}

// Killed at every write of the buyer's writing: after reopening, both sale lines
// of the hand-entered voucher carry the buyer, or neither does.
TEST(form_track, a_killed_write_leaves_all_or_nothing) {
  std::unique_ptr<tax_book> b;
  auto scodes = [&] {
    auto s = b->session();
    ledger::recover(*s);
    std::vector<std::string> out;
    auto& vou = s->use("vou_trn", "check");
    vou.scan([&](table::area& a) {
      if (a.text("vou_type") == "JV" && a.text("vou_dc") == "C") out.push_back(a.text("vou_scode"));
    });
    return out;
  };
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    b.reset();
    b = std::make_unique<tax_book>("form_kill");
    auto s = b->session();
    fill(*b, *s);
  };
  w.work = [&](table::filesystem& fs) {
    auto s = b->session(fs);
    fill_sale_party(*s, form_lines(*s, {form_side::sale, "C", form_status::pending, ""}, fs), fs);
  };
  w.check = [&](uint64_t n, bool completed) {
    const auto now = scodes();
    const std::vector<std::string> before{"", ""}, after{"0801", "0801"};
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n;
  };
  EXPECT_GT(w.run(), 3);
  b.reset();
}

}  // namespace
}  // namespace vemo::vat
