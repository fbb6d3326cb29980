// The pending form lists over small books: the purchase list's files byte for
// byte, its edge cases as a table of the rows each party prints, the page
// breaks, and the sale twin.
#include "vat/registers/form_pending.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "platform/report_layout.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

// The tests fill small books through accounts() and the leg builder l(), then ask for the pending
// form list of one side. Most read it as text from form_list_text(), which rows_of() reduces to
// the party and total rows; the file test goes through formremp() and compares whole files. The
// page test searches the lines directly, because page breaks and carried amounts are lost in
// rows_of(). The last test takes the same kind of request to formltr_lines() and formltr(), which
// give the bills and the letters for the buyers.
const date apr1(2024, 4, 1), mar31(2025, 3, 31);

// The mark goes into the "select" field. Only SUPPLY HOUSE gets one, "Y", and the file test
// expects it blank after formremp() has run.
changes party(const std::string& code, const std::string& name, const char* type, const char* tin,
              const char* town, const char* cst = "", const char* mark = "") {
  changes c = acct(code, name, type, tin, town);
  c.push_back({"am_cst", value(cst)});
  c.push_back({"select", value(mark)});
  return c;
}
// The form letter is what a request is matched against: no row here has "H", so the case asking
// for it gets a grand total of 0.00 alone.
changes setup(const char* type, const std::string& ac, const char* form) {
  changes c = vrow(type, "CST", ac, "0710", "2");
  c.push_back({"form", value(form)});
  return c;
}
// The defaults describe a purchase bill still waiting for its form; sale legs have to pass their
// own type, and a buyer code where the leg carries one.
changes l(long no, date d, const std::string& code, const char* dc, const char* amt,
          const char* tct, const char* supp = "", const char* form = "", const char* desc = "BILL",
          const char* type = "PV", const char* scode = "") {
  leg_of g;
  g.no = no;
  g.day = d;
  g.type = type;
  g.code = code;
  g.dc = dc;
  g.amt = amt;
  g.tct = tct;
  g.supp = supp;
  g.scode = scode;
  g.desc = desc;
  changes c = leg(g);
  // Purchases keep their form number in sale_form too. A bill with a number here, such as F-1, is
  // received; an empty one is pending.
  c.push_back({"sale_form", value(form)});
  return c;
}

void accounts(tax_book& b, table::session& s) {
  b.rows(s, "actmst",
         {party("0001", "CASH", "1002", "", "LUDHIANA"), acct("0500", "PURCHASE CST", "1500"),
          acct("0600", "SALE CST", "1600"), acct("0710", "INPUT CST", "0603"),
          party("0900", "SUPPLY HOUSE", "0602", "08123456789", "JAIPUR", "", "Y"),
          party("0901", "BETA MILLS", "0602", "", "PANIPAT", "CST/55/2009"),
          party("0800", "RAM TRADERS", "1004", "03999", "DELHI")});
  b.rows(s, "vatsetup", {setup("Purc", "0500", "C"), setup("Sale", "0600", "C")});
}

// Two bills in May and one in August of one supplier, pending; one bill of
// another supplier named on its cash line, received; a bill of the cash account
// itself.
std::vector<changes> purchases() {
  // The listed amount and the quarter total come from different legs. Bill 1 lists the supplier's
  // 1020.00, while the quarter adds the purchase account's 1000.00 + 500.00 = 1500.00. Bill 4 has
  // its supplier only on the cash leg, and bill 5 has none at all.
  return {l(1, date(2024, 5, 5), "0500", "D", "1000.00", "", "0900", "", "INV 11"),
          l(1, date(2024, 5, 5), "0710", "D", "20.00", ""),
          l(1, date(2024, 5, 5), "0900", "C", "1020.00", "T"),
          l(2, date(2024, 5, 20), "0500", "D", "500.00", "", "0900", "", "INV 12"),
          l(2, date(2024, 5, 20), "0900", "C", "510.00", "T"),
          l(3, date(2024, 8, 10), "0500", "D", "300.00", "", "0900", "", "INV 13"),
          l(3, date(2024, 8, 10), "0900", "C", "306.00", "T"),
          l(4, date(2024, 6, 1), "0500", "D", "400.00", "", "", "F-1", "CASH BILL 4"),
          l(4, date(2024, 6, 1), "0001", "C", "408.00", "C", "0901"),
          l(5, date(2024, 6, 2), "0500", "D", "50.00", "", "", "", "OWN"),
          l(5, date(2024, 6, 2), "0001", "C", "50.00", "C")};
}

// The party rows printed: name, bill, date, amount, quarter total, form number.
std::vector<std::vector<std::string>> rows_of(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& line : lines_of(text)) {
    // A party row has seven fields with the amount in the fourth. A total line has one column
    // fewer, so its amount is the third. Testing the date field drops the column heading and the
    // name lines that carry no bill.
    const auto f = fields(line);
    if (f.size() == 7 && !f[2].empty() && f[2] != "DATE")
      out.push_back({f[0], f[1], f[2], f[3], f[5], f[6]});
    else if (f.size() == 6 && (f[0].rfind("T O T A L", 0) == 0 || f[0].rfind("GRAND", 0) == 0))
      out.push_back({f[0], f[2]});
  }
  return out;
}

// The wanted rows are in the shape rows_of() returns: six fields for a bill, two for a total.
struct list_case {
  const char* name;
  form_list_request q;
  std::vector<std::vector<std::string>> want;
};

TEST(form_pending, the_purchase_cases) {
  using S = form_status;
  // The quarter total stands on the last bill of its quarter: blank on INV 11, 1500.00 on INV 12,
  // and 300.00 on INV 13, alone in the next quarter. The party code limits the list only when the
  // flag before it is true; with false both suppliers print, and the grand total is 408.00 +
  // 1836.00 = 2244.00. BETA MILLS (0901) comes ahead of SUPPLY HOUSE (0900), so the blocks do not
  // follow the codes.
  const std::vector<list_case> cases = {
      {"pending_quarters",
       {apr1, mar31, "C", S::pending},
       {{"SUPPLY HOUSE", "INV 11", "05/05/2024", "1020.00", "", ""},
        {"", "INV 12", "20/05/2024", "510.00", "1500.00", ""},
        {"", "INV 13", "10/08/2024", "306.00", "300.00", ""},
        {"T O T A L :->", "1836.00"},
        {"GRAND   T O T A L :->", "1836.00"}}},
      // the supplier from the cash line; the cash account's own bill in no block
      {"received_cash_line",
       {apr1, mar31, "C", S::received},
       {{"BETA MILLS", "CASH BILL 4", "01/06/2024", "408.00", "400.00", "F-1"},
        {"T O T A L :->", "408.00"},
        {"GRAND   T O T A L :->", "408.00"}}},
      {"one_party_both",
       {apr1, mar31, "C", S::both, true, "0901"},
       {{"BETA MILLS", "CASH BILL 4", "01/06/2024", "408.00", "400.00", "F-1"},
        {"T O T A L :->", "408.00"},
        {"GRAND   T O T A L :->", "408.00"}}},
      {"all_again_both",
       {apr1, mar31, "C", S::both, false, "0901"},
       {{"BETA MILLS", "CASH BILL 4", "01/06/2024", "408.00", "400.00", "F-1"},
        {"T O T A L :->", "408.00"},
        {"SUPPLY HOUSE", "INV 11", "05/05/2024", "1020.00", "", ""},
        {"", "INV 12", "20/05/2024", "510.00", "1500.00", ""},
        {"", "INV 13", "10/08/2024", "306.00", "300.00", ""},
        {"T O T A L :->", "1836.00"},
        {"GRAND   T O T A L :->", "2244.00"}}},
      {"other_letter", {apr1, mar31, "H", S::both}, {{"GRAND   T O T A L :->", "0.00"}}},
  };
  // One book and one session serve all the cases, so a list that changed the book would show in
  // the cases after it.
  tax_book b("formremp_cases");
  auto s = b.session();
  accounts(b, *s);
  b.rows(*s, "vou_trn", purchases());
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = form_list_text(*s, b.ctx, c.q, form_side::purchase);
    EXPECT_EQ(rows_of(text), c.want) << text;
  }
}

TEST(form_pending, files_byte_for_byte_and_the_marks_cleared) {
  tax_book b("formremp_files");
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  accounts(b, *s);
  b.rows(*s, "vou_trn", purchases());
  const std::string dir = VEMO_FIXTURES "/vat/";
  const std::string screen = formremp(*s, b.ctx, {apr1, mar31, "C", form_status::pending});
  EXPECT_EQ(std::filesystem::path(screen).filename(), "PURFORM.Prn");
  EXPECT_EQ(read_all(screen), read_all(dir + "PURFORM.screen.txt"));
  // The final 2 asks for the printer's version; the run above leaves it out and is compared with
  // the screen fixture.
  const std::string printed =
      formremp(*s, b.ctx, {apr1, mar31, "C", form_status::both, false, "", 2});
  EXPECT_EQ(read_all(printed), read_all(dir + "PURFORM.printed.txt"));
  // Goes through every account, so a mark left on any of them fails with its code in the message.
  auto& act = s->use("actmst", "check");
  act.scan([](table::area& a) { EXPECT_EQ(a.text("select"), "") << a.text("am_code"); });
  // An empty period: the grand total alone, and no feed for a Windows printer.
  b.ctx.year.org_ptr = "L";
  // The book has no bill in September 2024, so no party block can come before the grand total.
  EXPECT_EQ(read_all(formremp(*s, b.ctx, {date(2024, 9, 1), date(2024, 9, 30)})),
            "\r\n!" + std::string(30, ' ') + "GRAND   T O T A L :->" + std::string(11, ' ') +
                "!           !       0.00 !            !             !                 !\r\n!" +
                std::string(132, '-') + "!");
  // The folder belongs to this test's book, so it is cleared before the book goes away.
  base::set_report_folder({});
}

// 90 bills of one supplier cross a page: C/F and B/F carry its running amount and
// the name lines come again; its block ends past line 50, so the next party
// starts a new page.
TEST(form_pending, a_block_across_a_page) {
  tax_book b("formremp_pages");
  auto s = b.session();
  accounts(b, *s);
  std::vector<changes> legs;
  for (int i = 1; i <= 90; ++i) {
    // The day stays between 1 and 28, all in July, so the 90 bills fall into one quarter.
    const date d(2024, 7, 1 + i % 28);
    legs.push_back(l(i, d, "0500", "D", "100.00", "", "0901", "", "MANY"));
    // The supplier's leg is 10.00 against 100.00 on the purchase account, so a total of 900.00
    // shows that the supplier's legs are the ones added up; the others would give 9000.00.
    legs.push_back(l(i, d, "0901", "C", "10.00", "T"));
  }
  // A single bill for a second supplier, there to show where the next block starts.
  legs.push_back(l(99, date(2024, 7, 30), "0500", "D", "5.00", "", "0900", "", "LAST"));
  legs.push_back(l(99, date(2024, 7, 30), "0900", "C", "5.00", "T"));
  b.rows(*s, "vou_trn", legs);
  const std::string text =
      form_list_text(*s, b.ctx, {apr1, mar31, "C", form_status::pending}, form_side::purchase);
  const auto ls = lines_of(text);
  std::vector<size_t> cf, bf, names, pages;
  for (size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].find("C/F ---->") != std::string::npos) cf.push_back(i);
    if (ls[i].find("B/F ---->") != std::string::npos) bf.push_back(i);
    // This name line carries the supplier's own CST number, so each hit is one printing of the
    // BETA MILLS block head.
    if (ls[i].rfind("! CST/TIN No. CST/55/2009", 0) == 0) names.push_back(i);
    if (ls[i].find("Page #") != std::string::npos) pages.push_back(i);
  }
  // Heading 8, then 3 name lines and 48 more rows reach 59: the 50th row breaks.
  ASSERT_EQ(cf.size(), 1u);
  // The two counts are asserted first because cf[0] and bf[0] are read next.
  ASSERT_EQ(bf.size(), 1u);
  // 49 bills of 10.00 stand on the first page, and the second opens with the same 490.00.
  EXPECT_EQ(fields(ls[cf[0]])[2], "490.00");
  EXPECT_EQ(fields(ls[bf[0]])[2], "490.00");
  ASSERT_EQ(names.size(), 2u);
  // The name comes on the line after B/F and the CST line two below it.
  EXPECT_EQ(names[1], bf[0] + 3);
  EXPECT_EQ(fields(ls[bf[0] + 1])[0], "BETA MILLS");
  ASSERT_EQ(pages.size(), 3u);  // SUPPLY HOUSE on a page of its own
  // The feed sits five lines above the page number, within the heading of the new page.
  EXPECT_NE(ls[pages[2] - 5].find('\f'), std::string::npos);
  EXPECT_NE(text.find("T O T A L :->" + std::string(11, ' ') + "!" + std::string(11, ' ') +
                      "!     900.00 !"),
            std::string::npos);
}

TEST(form_pending, the_sale_twin) {
  tax_book b("formrem_sale");
  auto s = b.session();
  accounts(b, *s);
  // Voucher 2 has no buyer code on either leg and still lands under RAM TRADERS, whose account its
  // debit leg uses. The SR return of 100.00 is left out: the total is 1020.00 + 510.00 = 1530.00.
  b.rows(*s, "vou_trn",
         {l(1, date(2024, 5, 5), "0800", "D", "1020.00", "T", "", "", "BILL", "SL", "0800"),
          l(1, date(2024, 5, 5), "0600", "C", "1000.00", "", "", "", "SALE 1", "SL", "0800"),
          l(2, date(2024, 6, 5), "0800", "D", "510.00", "T", "", "", "BILL", "SL"),
          l(2, date(2024, 6, 5), "0600", "C", "500.00", "", "", "C-1", "SALE 2", "SL"),
          l(3, date(2024, 6, 6), "0600", "D", "100.00", "T", "", "", "RETURN", "SR", "0800")});
  const std::string text =
      form_list_text(*s, b.ctx, {apr1, mar31, "C", form_status::both}, form_side::sale);
  EXPECT_NE(text.find("[ Complete Detail Sale Form-C List ]"), std::string::npos);
  // With both statuses asked for, the quarter total joins the pending and the received bill:
  // 1000.00 + 500.00.
  EXPECT_EQ(rows_of(text), (std::vector<std::vector<std::string>>{
                               {"RAM TRADERS", "SALE 1", "05/05/2024", "1020.00", "", ""},
                               {"", "SALE 2", "05/06/2024", "510.00", "1500.00", "C-1"},
                               {"T O T A L :->", "1530.00"},
                               {"GRAND   T O T A L :->", "1530.00"}}));
}

// One letter per buyer with pending forms in the period, none for a buyer whose
// forms are all in; the submission date on each.
TEST(form_pending, one_reminder_letter_per_buyer_with_pending_forms) {
  tax_book b("formltr");
  auto s = b.session();
  accounts(b, *s);
  // Adds one more buyer to the accounts already there. Its only bill has form number C-9, so it
  // should get no letter.
  b.rows(*s, "actmst", {party("0802", "ZED STORES", "1004", "", "KARNAL")});
  // Voucher 4 sells to 0900, set up as a supplier, which still gets a letter: the buyer is taken
  // from the voucher, not from the kind of account.
  b.rows(*s, "vou_trn",
         {l(1, date(2024, 5, 5), "0800", "D", "1020.00", "T", "", "", "BILL", "SL", "0800"),
          l(1, date(2024, 5, 5), "0600", "C", "1000.00", "", "", "", "SALE 1", "SL", "0800"),
          l(2, date(2024, 6, 5), "0800", "D", "510.00", "T", "", "", "BILL", "SL", "0800"),
          l(2, date(2024, 6, 5), "0600", "C", "500.00", "", "", "", "SALE 2", "SL", "0800"),
          l(3, date(2024, 6, 6), "0802", "D", "300.00", "T", "", "", "BILL", "SL", "0802"),
          l(3, date(2024, 6, 6), "0600", "C", "300.00", "", "", "C-9", "SALE 3", "SL", "0802"),
          l(4, date(2024, 6, 7), "0900", "D", "200.00", "T", "", "", "BILL", "SL", "0900"),
          l(4, date(2024, 6, 7), "0600", "C", "200.00", "", "", "", "SALE 4", "SL", "0900")});
  const auto lines = formltr_lines(*s, b.ctx, {apr1, mar31, "C"});
  std::vector<std::string> got;
  // One line per pending bill with the full 1020.00, not the 1000.00 of the sales account.
  for (const letter_line& x : lines) got.push_back(x.code + ":" + x.bill + ":" + x.amt.str(2));
  EXPECT_EQ(got, (std::vector<std::string>{"0800:SALE 1:1020.00", "0800:SALE 2:510.00",
                                           "0900:SALE 4:200.00"}));
  // The layouts are installed before formltr() builds its document.
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  const auto doc = formltr(*s, b.ctx, {apr1, mar31, "C"}, date(2024, 7, 15));
  // Asserted, since the loop reads the texts of pages 0 and 1.
  ASSERT_EQ(doc.pages.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    std::string all;
    // The separator keeps a search from matching across the end of one text and the start of the
    // next.
    for (const std::string& t : doc.texts(p)) all += t + "|";
    EXPECT_NE(all.find("15/07/2024"), std::string::npos) << all;
    EXPECT_NE(all.find(p == 0 ? "RAM TRADERS" : "SUPPLY HOUSE"), std::string::npos) << all;
    EXPECT_EQ(all.find("ZED STORES"), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace vemo::vat
