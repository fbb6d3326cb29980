// The stock ledger's text, case by case, against lines written here from the
// rows; the printer codes and the screen keys.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "data/open.h"
#include "stock/reports/stkrep2.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;
using reports_options = stock::reports::ledger_options;

// The month comes first and the year last, so d(4, 1) is 1 April 2024 and d(3, 31, 2025) is the
// last day of the default period.
date d(int m, int day, int y = 2024) { return date(y, m, day); }

// Fixed-width pieces, written without the report's own helpers.
std::string sp(size_t n) { return std::string(n, ' '); }
// Text must not be longer than w: the subtraction is unsigned and would wrap to a huge count,
// which std::string refuses with an exception. L and C keep the same rule.
std::string R(const std::string& s, size_t w) { return sp(w - s.size()) + s; }
std::string L(const std::string& s, size_t w) { return s + sp(w - s.size()); }
// An odd blank goes to the right: "[ Item Name : PEN ]" has 19 characters, so in 80 it gets 30
// blanks before it and 31 after.
std::string C(const std::string& s, size_t w) { return L(sp((w - s.size()) / 2) + s, w); }
// Two characters shorter than the 106 of a table row.
const std::string rule(104, '-');

// Figures are passed as finished text, so a blank column and a printed zero are told apart: ""
// leaves 11 blanks, "0.00" prints.
std::string mv(const char* dt, const char* part, const char* rate, const char* rq, const char* pv,
               const char* iq, const char* sv, const char* bal) {
  return "|" + L(dt, 10) + "|" + L(part, 23) + "|" + R(rate, 9) + "|" + R(rq, 11) + "|" +
         R(pv, 11) + "|" + R(iq, 11) + "|" + R(sv, 11) + "|" + R(bal, 11) + "|";
}
// Further lines of a long narration: the date and the figure columns stay blank, but the bars
// stand where mv puts them.
std::string cont(const char* part) {
  return "|" + sp(10) + "|" + L(part, 23) + "|" + sp(9) + "|" + sp(11) + "|" + sp(11) + "|" +
         sp(11) + "|" + sp(11) + "|" + sp(11) + "|";
}
// The opening line of an item that has movements in the period. The label takes 24 places and the
// rate column gives one up, so the first inner bar after the label stands one place to the right
// of mv's while the row stays 106 wide.
std::string op1(const char* in, const char* out, const char* bal) {
  return "|" + sp(10) + "|" + C("Opening Balance : ", 24) + "|" + sp(8) + "|" + R(in, 11) + "|" +
         sp(11) + "|" + R(out, 11) + "|" + sp(11) + "|" + R(bal, 11) + "|";
}
// The opening line of an item without movements, with the label in 23 places and the bars in line
// with mv.
std::string op2(const char* in, const char* out, const char* bal) {
  return "|" + sp(10) + "|" + C("Opening Balance : ", 23) + "|" + sp(9) + "|" + R(in, 11) + "|" +
         sp(11) + "|" + R(out, 11) + "|" + sp(11) + "|" + R(bal, 11) + "|";
}
// Serves the item's total as well as the carried and brought forward lines; only the label
// differs.
std::string tot(const char* label, const char* in, const char* pv, const char* out, const char* sv,
                const char* bal) {
  return "|" + sp(10) + "|" + C(label, 23) + "|" + sp(9) + "|" + R(in, 11) + "|" + R(pv, 11) + "|" +
         R(out, 11) + "|" + R(sv, 11) + "|" + R(bal, 11) + "|";
}
// Seven lines, or eight when a group is named, which moves everything after the period line down
// by one. The period is fixed text that must agree with options(); a case with another start date
// replaces that line itself.
std::vector<std::string> heading(int page, const std::string& group = {}) {
  std::vector<std::string> h = {C("ABC TRADERS", 40), R("Page # " + R(std::to_string(page), 4), 75),
                                C("Stock Ledger From : 01/04/2024 To : 31/03/2025", 80)};
  if (!group.empty()) h.push_back(C("Group : " + group, 80));
  for (const std::string& l :
       {std::string(), rule + "\x0f",
        std::string("|  Date    |  Description          |   Rate  | Purchase |  Amount    | Sale  "
                    "  |  Amount    |  Balance  |"),
        rule})
    h.push_back(l);
  return h;
}
// The text starts with an empty line, so the title is at index 1, the period at 3 and the body
// begins at 8 when there is no group line.
std::vector<std::string> page_one(std::vector<std::string> body, const std::string& group = {}) {
  std::vector<std::string> out = {""};
  for (auto& l : heading(1, group)) out.push_back(l);
  for (auto& l : body) out.push_back(l);
  return out;
}
// The piece after the last CRLF is kept even when empty. An empty text therefore gives one empty
// line, and a report ending in CRLF would show one line more than the expected lists have.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t next = bytes.find("\r\n", at);
    out.push_back(bytes.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + 2;
  }
  return out;
}

// The item on the current row of items, or of grp_mst.
void choose(sr& f, const char* alias, const char* col, const char* code) {
  // The loop returns with the area still on the matching row, and that position is the choice
  // itself: the cases set only one_item or one_group beside it and pass no code.
  table::area& a = data::open(*f.s, alias);
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (base::alltrim(a.text(col)) == code) return;
  }
  // A fatal failure leaves only this function, so the calling case still runs on after it.
  FAIL() << code;
}

// The common start for each case; setup then changes just the options its case is about.
reports_options options() {
  reports_options o;
  o.from = d(4, 1);
  o.to = d(3, 31, 2025);
  o.screen = false;  // a Windows printer: no codes, no keys
  o.windows_printer = true;
  o.org_name = "ABC TRADERS";
  return o;
}

// The expected lines are built by a function, so they are made only when their case runs.
struct lcase {
  const char* name;
  std::function<void(sr&, reports_options&)> setup;
  std::function<std::vector<std::string>()> expected;
};

std::vector<lcase> cases() {
  return {
      {"an opening of 5 without movement: the second form and the totals",
       [](sr& f, reports_options&) { f.item("0001", "PEN", "01", "5"); },
       [] {
         // Without movements the item line is set to the left instead of centred. The opening of 5
         // counts as received in the totals, with no amount.
         return page_one({"", L("[ Item Name : PEN ]", 80), op2("5.000", "", "5.000"), rule,
                          tot("Total : ", "5.000", "0.00", "0.000", "0.00", "5.000"), rule});
       }},
      {"a negative opening of 5 and a receipt of 8",
       [](sr& f, reports_options&) {
         // A negative opening is shown as 5.000 issued. The balance then runs -5 + 8 = 3, and the
         // total keeps both sides: 8.000 received, 5.000 issued.
         f.item("0001", "PEN", "01", "-5");
         f.row("0001", d(4, 10), "I", "8", "10", "80", {{"mrt_nart", value("PURCHASE")}});
       },
       [] {
         return page_one({"", C("[ Item Name : PEN ]", 80), op1("0.000", "5.000", "-5.000"),
                          mv("10/04/2024", "PURCHASE", "10.00", "8.000", "80.00", "", "", "3.000"),
                          rule, tot("Total : ", "8.000", "80.00", "5.000", "0.00", "3.000"), rule});
       }},
      {"preop N: an opening of 12 shows as zeros",
       [](sr& f, reports_options& o) {
         f.item("0001", "PEN", "01", "12");
         o.opening = false;
       },
       [] {
         // With openings off the stored 12 is ignored: both quantity columns are blank, the
         // balance is 0.000, and neither a rule nor a total follows.
         return page_one({"", L("[ Item Name : PEN ]", 80), op2("", "", "0.000")});
       }},
      {"a receipt with Z before an issue with A on one day; rows before the period open",
       [](sr& f, reports_options& o) {
         f.item("0001", "PEN", "01", "0");
         // Dated before the start of 3 April, this receipt becomes the opening of 4.000. Its
         // amount of 20 does not reach the totals, which show 24.00.
         f.row("0001", d(4, 2), "I", "4", "5", "20", {{"mrt_nart", value("EARLY")}});
         // The issue is entered first and its narration sorts first, so neither entry order nor
         // the alphabet could give the expected order of receipt before issue.
         f.row("0001", d(4, 5), "O", "2", "10", "20", {{"mrt_nart", value("APPLE ISSUE")}});
         f.row("0001", d(4, 5), "I", "3", "8", "24", {{"mrt_nart", value("ZEBRA RECEIPT")}});
         o.from = d(4, 3);
       },
       [] {
         auto p =
             page_one({"", C("[ Item Name : PEN ]", 80), op1("4.000", "0.000", "4.000"),
                       mv("05/04/2024", "ZEBRA RECEIPT", "8.00", "3.000", "24.00", "", "", "7.000"),
                       mv("05/04/2024", "APPLE ISSUE", "10.00", "", "", "2.000", "20.00", "5.000"),
                       rule, tot("Total : ", "7.000", "24.00", "2.000", "20.00", "5.000"), rule});
         // Index 3 is the period line that heading() writes with the default dates.
         p[3] = C("Stock Ledger From : 03/04/2024 To : 31/03/2025", 80);
         return p;
       }},
      {"a narration over 23 characters goes on in full",
       [](sr& f, reports_options&) {
         f.item("0001", "PEN", "01", "0");
         // The text breaks between words. "RECEIVED FROM RAM" stops at 17, as the next word would
         // make 25; "TRADERS AGAINST BILL NO" fills the 23 exactly. The zero rate and amount are
         // printed as blanks.
         f.row("0001", d(4, 5), "I", "1", "0", "0",
               {{"mrt_nart", value("RECEIVED FROM RAM TRADERS AGAINST BILL NO 123")}});
       },
       [] {
         return page_one({"", C("[ Item Name : PEN ]", 80),
                          mv("05/04/2024", "RECEIVED FROM RAM", "", "1.000", "", "", "", "1.000"),
                          cont("TRADERS AGAINST BILL NO"), cont("123"), rule,
                          tot("Total : ", "1.000", "0.00", "0.000", "0.00", "1.000"), rule});
       }},
      {"the break at 56: C/F and B/F alike, with the movement that reached it",
       [](sr& f, reports_options&) {
         f.item("0001", "PEN", "01", "0");
         // The leading blank, 7 heading lines, a blank, the item line and 46 movements make 56
         // lines, so the 47th movement is the first on page 2.
         for (int i = 0; i < 47; ++i)
           f.row("0001", date(2024, 4, 1) + i, "I", "1", "10", "10",
                 {{"mrt_nart", value("BUY " + std::to_string(100 + i))}});
       },
       [] {
         std::vector<std::string> body = {"", C("[ Item Name : PEN ]", 80)};
         // Counted from 0: move(45) is the 46th receipt, dated 16 May, with a balance of 46.000.
         auto move = [](int i) {
           const std::string dt = (date(2024, 4, 1) + i).dmy(),
                             part = "BUY " + std::to_string(100 + i),
                             bal = std::to_string(i + 1) + ".000",
                             pv = std::to_string((i + 1) * 10) + ".00";
           (void)pv;
           return mv(dt.c_str(), part.c_str(), "10.00", "1.000", "10.00", "", "", bal.c_str());
         };
         for (int i = 0; i < 46; ++i) body.push_back(move(i));
         body.push_back(rule);
         body.push_back(tot("Total C/F : ", "46.000", "460.00", "0.000", "0.00", "46.000"));
         // 86 dashes, 16 characters of text and the next page's number in 4 places make the 106 of
         // a table row.
         body.push_back(std::string(106 - 20, '-') + "Contd.Next Page " + "   2");
         for (int i = 56; i <= 60; ++i) body.push_back("");
         // The form feed shares the fifth empty line, and the new heading starts after that line's
         // CRLF.
         body.back() += "\f";
         for (auto& l : heading(2)) body.push_back(l);
         // The item line is repeated on the new page, this time without an empty line before it.
         body.push_back(C("[ Item Name : PEN ]", 80));
         body.push_back(tot("Total B/F : ", "46.000", "460.00", "0.000", "0.00", "46.000"));
         body.push_back(move(46));
         body.push_back(rule);
         // The totals run on across the break: 46 brought forward and one more receipt make 47.000
         // and 470.00.
         body.push_back(tot("Total : ", "47.000", "470.00", "0.000", "0.00", "47.000"));
         body.push_back(rule);
         return page_one(body);
       }},
      {"one item chosen with showstk N: nothing, and no other item in its place",
       [](sr& f, reports_options& o) {
         // An item that would be listed stands in front of the chosen one, so a report that slid
         // to a neighbouring row would print it.
         f.item("0001", "APPLE", "01", "5");
         f.item("0002", "PEN", "01", "5", {{"showstk", value("N")}});
         choose(f, "items", "item_code", "0002");
         o.one_item = true;
       },
       [] { return std::vector<std::string>{""}; }},
      {"one group: the group line; an item outside it is never listed",
       [](sr& f, reports_options& o) {
         f.group("02", "FOODS");
         f.item("0001", "APPLE", "01", "0");
         // The outside item has a movement within the period, so only its group can keep it out.
         f.row("0001", d(4, 5), "I", "1", "0", "0", {{"mrt_nart", value("OTHER GROUP")}});
         f.item("0002", "PEN", "02", "0");
         f.row("0002", d(4, 6), "O", "2", "0", "0", {{"mrt_nart", value("SALE")}});
         choose(f, "grp_mst", "group_code", "02");
         o.one_group = true;
       },
       [] {
         return page_one({"", C("[ Item Name : PEN ]", 80),
                          mv("06/04/2024", "SALE", "", "", "", "2.000", "", "-2.000"), rule,
                          tot("Total : ", "0.000", "0.00", "2.000", "0.00", "-2.000"), rule},
                         "FOODS");
       }},
  };
}

TEST(stock_ledger, cases) {
  for (const lcase& c : cases()) {
    SCOPED_TRACE(c.name);
    sr f("stkrep2");
    f.group("01", "GENERAL");
    reports_options o = options();
    c.setup(f, o);
    stock::reports::stkrep2(*f.s, o);
    // Read in binary, so that the CRLF pairs reach lines_of unchanged on every platform.
    std::ifstream in(base::report_folder() / "STKLGR2.PRN", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto got = lines_of(bytes), want = c.expected();
    // The sizes must agree before the loop, which indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
  }
}

// A DOS printer gets the codes and the closing form feed; the screen none of
// them but the condensed byte, and each movement's key behind its line.
TEST(stock_ledger, codes_and_keys) {
  sr f("stkrep2_codes");
  f.group("01", "GENERAL");
  f.item("0001", "PEN", "01", "0");
  f.row("0001", d(4, 5), "I", "3", "8", "24", {{"mrt_nart", value("BUY")}});
  reports_options o = options();
  o.windows_printer = false;
  const auto dos = lines_of(stock::reports::stock_ledger_text(*f.s, o));
  // The codes stand outside the centred text, so they take no part in its width of 40.
  EXPECT_EQ(dos[1], "\x1bP\x12\x1bG\x0e" + C("ABC TRADERS", 40) + "\x12\x1bH\x1bP\x12");
  EXPECT_EQ(dos[9], "\x1bG" + C("[ Item Name : PEN ]", 80) + "\x1bH");
  // The closing codes and the form feed follow the last rule directly, with no CRLF between, so
  // they belong to the last line.
  EXPECT_EQ(dos.back(), rule + "\x1bP\x12\f");

  o.screen = true;
  o.windows_printer = true;
  const std::string screen = stock::reports::stock_ledger_text(*f.s, o);
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
  EXPECT_EQ(screen.find('\f'), std::string::npos);
  const auto lines = lines_of(screen);
  EXPECT_EQ(lines[5], rule + "\x0f");
  // Index 10 is the first movement, after the eight lines up to the heading's end, a blank and the
  // item line. Behind its 106 characters come a number in 6 places, the day as year, month and
  // day, two letters and the balance in 11 places.
  EXPECT_EQ(lines[10], mv("05/04/2024", "BUY", "8.00", "3.000", "24.00", "", "", "3.000") +
                           "     1" + "20240405" + "PV" + "      3.000");
  EXPECT_EQ(lines[11], rule);  // only movement lines carry keys
}

}  // namespace
}  // namespace vemo::testing
