// The party-wise sale and purchase: the party codes completed from the
// vouchers, and the text case by case against lines written here from the rows,
// with the workbook's rows of cb1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "data/open.h"
#include "ledger/journal.h"
#include "ledger/rows.h"
#include "stock/reports/stkrep3.h"
#include "stock_reports.h"
#include "support/kill_at_write.h"

namespace vemo::testing {
namespace {

using base::date;
using sr = stock_reports;
using stock::reports::party_options;

date d(int m, int day, int y = 2024) { return date(y, m, day); }

std::string sp(size_t n) { return std::string(n, ' '); }
// As with L and C below, the text must fit in w: a longer one would wrap the unsigned count of
// blanks.
std::string R(const std::string& s, size_t w) { return sp(w - s.size()) + s; }
std::string L(const std::string& s, size_t w) { return s + sp(w - s.size()); }
std::string C(const std::string& s, size_t w) { return L(sp((w - s.size()) / 2) + s, w); }
// 111 characters, the width of an item row.
const std::string rule = "|" + std::string(109, '=') + "|";

// The four figures shared by item and total rows. The blanks around the bars differ from column to
// column and are part of the expected text. In the cases a zero quantity is passed as "0.000" and
// a zero value as "".
std::string figs(const char* pq, const char* pv, const char* sq, const char* sv) {
  return R(pq, 10) + "|" + R(pv, 11) + " | " + R(sq, 10) + " |" + R(sv, 11) + " |  ";
}
// The description holds the item's short name, a blank and its name, as in "PN PEN"; an item
// without a short name therefore begins with a blank.
std::string item(int n, const std::string& desc, const char* pq, const char* pv, const char* sq,
                 const char* sv, const char* net) {
  return "|" + R(std::to_string(n), 5) + "| " + L(desc, 36) + "| " + figs(pq, pv, sq, sv) +
         R(net, 11) + " |";
}
// The label and the blanks after it take 13 places either way: 5 + 8 for TOTAL, 9 + 4 for TOTAL
// C/F. The net figure of a carried line has one place less, so that row is 110 characters wide and
// not 111.
std::string total(const char* label, bool carried, const char* pq, const char* pv, const char* sq,
                  const char* sv, const char* net) {
  return "|" + sp(30) + label + sp(carried ? 4 : 8) + "| " + figs(pq, pv, sq, sv) +
         R(net, carried ? 10 : 11) + " |";
}
// Seven lines, which count towards the page's length. The period is fixed text and must agree with
// the dates in all().
std::vector<std::string> heading(int page) {
  return {C("ABC TRADERS", 40),
          R("Page # " + R(std::to_string(page), 4), 75),
          C("Party Wise Sale /Purchase From : 01/04/2024 To : 31/03/2025", 80),
          "",
          rule,
          "| S.No|  Description                        |  Pur_qty  |  Amount    | Sale_qty   |  "
          "Amount    |   Bal.Qty    |",
          rule};
}
// One empty line stands before the first heading only; page 2 of the break case follows its form
// feed without it.
std::vector<std::string> page_one(const std::vector<std::string>& body) {
  std::vector<std::string> out = {""};
  for (auto& l : heading(1)) out.push_back(l);
  for (auto& l : body) out.push_back(l);
  return out;
}
// Splits at CRLF and keeps the last piece even when it is empty, so an empty report compares equal
// to a list of one empty line.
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

// Parties: 0601 a creditor, 1001 a debtor, 0900 an expense account.
struct party_year : sr {
  explicit party_year(const char* prefix) : sr(prefix) {
    // The two tables below are made in the year folder and not through the session, so the session
    // lets go of its tables first.
    s->close_all();
    stock_year::make(
        year, "actmst",
        {{"am_code", 'C', 4}, {"am_name", 'C', 50}, {"am_type", 'C', 4}, {"am_town", 'C', 20}});
    // A voucher line can name its party in different columns: the cases fill vou_acode, vou_scode
    // or vou_supp, and fill_party_codes is expected to find it in each of them.
    stock_year::make(year, "vou_trn",
                     {{"vou_date", 'D'},
                      {"vou_type", 'C', 2},
                      {"vou_no", 'N', 6},
                      {"vou_tct", 'C', 1},
                      {"vou_acode", 'C', 4},
                      {"vou_scode", 'C', 4},
                      {"vou_supp", 'C', 4}});
    // One account has a town and one has none, so the party line is tested as "ARUN SUPPLIERS
    // AGRA" and as plain "BALA STORES". The third is neither debtor nor creditor and must not
    // become a party.
    stock_year::rows(
        *s, "actmst",
        {{{"am_code", value("0601")},
          {"am_name", value("ARUN SUPPLIERS")},
          {"am_type", value("0602")},
          {"am_town", value("AGRA")}},
         {{"am_code", value("1001")},
          {"am_name", value("BALA STORES")},
          {"am_type", value("1004")}},
         {{"am_code", value("0900")}, {"am_name", value("CARTAGE")}, {"am_type", value("1500")}}});
    group("01", "GENERAL");
    // PEN has the lower code but INK comes first by name and by short name, so the order expected
    // in the report cannot come from the codes.
    item("0001", "PEN", "01", "0", {{"item_short", value("PN")}});
    item("0002", "INK", "01", "0", {{"item_short", value("IK")}});
  }
  // The rate is 1 throughout while the amount is given freely. A quantity of 10 with an amount of
  // 100 must print 100.00, which shows that the value is taken from the amount and not worked out
  // from the rate.
  void party_row(const char* party, const char* code, date dt, const char* io, const char* qty,
                 const char* amt, changes more = {}) {
    more.push_back({"mrt_acode", value(party)});
    row(code, dt, io, qty, "1", amt, more);
  }
};

// The whole year for every party; the type is left at its default, under which both purchases and
// sales are printed.
party_options all() {
  party_options o;
  o.from = d(4, 1);
  o.to = d(3, 31, 2025);
  o.org_name = "ABC TRADERS";
  return o;
}

// Setup gets the options too, so a case can choose a type or a single party; the expected lines
// are built only when the case runs.
struct pcase {
  const char* name;
  std::function<void(party_year&, party_options&)> setup;
  std::function<std::vector<std::string>()> expected;
};

std::vector<pcase> cases() {
  return {
      {"a creditor that only supplied, a debtor that only bought (a negative net)",
       [](party_year& f, party_options&) {
         // The net column is bought less sold: 10 - 0 for the creditor, and 0 - 4 and 0 - 1 for
         // the debtor, whose total is -5.000. The serial number starts again at 1 for each party.
         f.party_row("0601", "0001", d(5, 1), "I", "10", "100");
         f.party_row("1001", "0002", d(5, 2), "O", "4", "48");
         f.party_row("1001", "0001", d(5, 3), "O", "1", "12");
       },
       [] {
         return page_one({"Party : ARUN SUPPLIERS AGRA",
                          item(1, "PN PEN", "10.000", "100.00", "0.000", "", "10.000"), rule,
                          total("TOTAL", false, "10.000", "100.00", "0.000", "", "10.000"), rule,
                          "Party : BALA STORES",
                          item(1, "IK INK", "0.000", "", "4.000", "48.00", "-4.000"),
                          item(2, "PN PEN", "0.000", "", "1.000", "12.00", "-1.000"), rule,
                          total("TOTAL", false, "0.000", "", "5.000", "60.00", "-5.000"), rule});
       }},
      {"\"Sale\": an item the party only supplied is not printed; zero quantities with values "
       "neither",
       [](party_year& f, party_options& o) {
         // With type 2 this party has nothing to print, so its heading and total are missing as
         // well.
         f.party_row("0601", "0001", d(5, 1), "I", "10", "100");
         // A sale of quantity 0 worth 48. The item gets no line and no serial number, and its 48
         // stays out of the total, which is 20.00.
         f.party_row("1001", "0002", d(5, 2), "O", "0", "48");
         f.party_row("1001", "0001", d(5, 3), "O", "2", "20");
         o.type = 2;
       },
       [] {
         return page_one({"Party : BALA STORES",
                          item(1, "PN PEN", "0.000", "", "2.000", "20.00", "-2.000"), rule,
                          total("TOTAL", false, "0.000", "", "2.000", "20.00", "-2.000"), rule});
       }},
      {"a chosen account of another nature: empty",
       [](party_year& f, party_options& o) {
         // The account has a movement in the period, so it is the account's type alone that leaves
         // the report empty, without even a heading.
         f.party_row("0900", "0001", d(5, 1), "I", "10", "100");
         o.one_party = true;
         o.party = "0900";
       },
       [] { return std::vector<std::string>{""}; }},
      {"a voucher without party: its last debtor or creditor leg; a stock entry keeps none",
       [](party_year& f, party_options&) {
         // The row has no party code of its own; its date, type and number lead to the lines of
         // voucher SL 40.
         f.row("0001", d(6, 1), "O", "3", "1", "30",
               {{"mrt_type", value("SL")}, {"mrt_num", value(40)}});
         // The empty mrt_vr marks a stock entry. Voucher SR 41 below does name the debtor 1001,
         // yet INK must not appear under that party.
         f.row("0002", d(6, 1), "I", "5", "1", "50",
               {{"mrt_type", value("SR")}, {"mrt_vr", value("")}, {"mrt_num", value(41)}});
         // The lines of voucher 40 are read in order. The creditor 0601 comes first, the expense
         // account 0900 does not replace it, and 1001 in the last line's vou_scode does, so the
         // sale belongs to BALA STORES.
         stock_year::rows(*f.s, "vou_trn",
                          {{{"vou_date", value(d(6, 1))},
                            {"vou_type", value("SL")},
                            {"vou_no", value(40)},
                            {"vou_tct", value("T")},
                            {"vou_acode", value("0601")}},
                           {{"vou_date", value(d(6, 1))},
                            {"vou_type", value("SL")},
                            {"vou_no", value(40)},
                            {"vou_tct", value("T")},
                            {"vou_acode", value("0900")}},
                           {{"vou_date", value(d(6, 1))},
                            {"vou_type", value("SL")},
                            {"vou_no", value(40)},
                            {"vou_tct", value(" ")},
                            {"vou_acode", value("0900")},
                            {"vou_scode", value("1001")}},
                           {{"vou_date", value(d(6, 1))},
                            {"vou_type", value("SR")},
                            {"vou_no", value(41)},
                            {"vou_tct", value("T")},
                            {"vou_acode", value("1001")}}});
       },
       [] {
         return page_one({"Party : BALA STORES",
                          item(1, "PN PEN", "0.000", "", "3.000", "30.00", "-3.000"), rule,
                          total("TOTAL", false, "0.000", "", "3.000", "30.00", "-3.000"), rule});
       }},
      {"a page break: TOTAL C/F and TOTAL B/F alike",
       [](party_year& f, party_options&) {
         for (int i = 0; i < 52; ++i) {
           // The codes run from 0010 to 0061, so they do not meet the fixture's own 0001 and 0002
           // and keep their order as text.
           const std::string code = base::padl(std::to_string(10 + i), 4, '0');
           f.item(code.c_str(), ("ITEM " + std::to_string(10 + i)).c_str(), "01", "0");
           f.party_row("0601", code.c_str(), d(5, 1), "I", "1", "2");
         }
       },
       [] {
         std::vector<std::string> body = {"Party : ARUN SUPPLIERS AGRA"};
         // Counted from 0, with the serial number one higher: it(0) is number 1, ITEM 10.
         auto it = [](int i) {
           const std::string pv = "2.00";
           return item(i + 1, " ITEM " + std::to_string(10 + i), "1.000", pv.c_str(), "0.000", "",
                       (std::to_string(1) + ".000").c_str());
         };
         // The heading's 7 lines, the party's and 49 items: past 56.
         for (int i = 0; i < 49; ++i) body.push_back(it(i));
         body.push_back(rule);
         // 49 receipts of 1 worth 2 each give 49.000 and 98.00.
         body.push_back(total("TOTAL C/F", true, "49.000", "98.00", "0.000", "", "49.000"));
         body.push_back(rule);
         // Four empty lines, the last of which also takes the form feed.
         for (int i = 57; i <= 60; ++i) body.push_back("");
         body.back() += "\f";
         for (auto& l : heading(2)) body.push_back(l);
         // The carried total follows the heading directly; the party line is not repeated, and the
         // serial numbers go on with 50.
         body.push_back(total("TOTAL B/F", true, "49.000", "98.00", "0.000", "", "49.000"));
         body.push_back(it(49));
         body.push_back(it(50));
         body.push_back(it(51));
         body.push_back(rule);
         // The final total covers both pages: 52 receipts worth 104.00, not only the three of page
         // 2.
         body.push_back(total("TOTAL", false, "52.000", "104.00", "0.000", "", "52.000"));
         body.push_back(rule);
         return page_one(body);
       }},
  };
}

TEST(party_wise, cases) {
  for (const pcase& c : cases()) {
    SCOPED_TRACE(c.name);
    party_year f("stkrep3");
    party_options o = all();
    c.setup(f, o);
    // The rows were written through this session; closing its tables makes the report open them
    // for itself.
    f.s->close_all();
    stock::reports::stkrep3(*f.s, o);
    // The party report goes to the same file name as the stock ledger, so it must be read before
    // another report replaces it. Binary mode keeps the CRLF pairs that lines_of looks for.
    std::ifstream in(base::report_folder() / "STKLGR2.PRN", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
    const auto got = lines_of(bytes), want = c.expected();
    // A different number of lines stops the test here, since the loop below indexes got by want's
    // length.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
  }
}

TEST(party_wise, party_codes_and_the_workbook_rows) {
  party_year f("stkrep3_cb1");
  // Of the two rows only this one lacks a party, so the first fill must report exactly one row.
  f.row("0001", d(6, 1), "O", "3", "1", "30", {{"mrt_type", value("SL")}, {"mrt_num", value(40)}});
  f.party_row("0601", "0002", d(5, 1), "I", "7", "70");
  // Here the party stands in vou_supp, with vou_acode and vou_scode left empty.
  stock_year::rows(*f.s, "vou_trn",
                   {{{"vou_date", value(d(6, 1))},
                     {"vou_type", value("SL")},
                     {"vou_no", value(40)},
                     {"vou_tct", value(" ")},
                     {"vou_supp", value("1001")}}});
  f.s->close_all();
  EXPECT_EQ(stock::reports::fill_party_codes(*f.s), 1);
  EXPECT_EQ(stock::reports::fill_party_codes(*f.s), 0);  // the code stays
  table::structure l;
  // Each entry is a column's name, type, width and decimals. The test builds the cursor itself
  // because party_report_text is handed an area that already exists.
  for (auto [n, t, w, dec] :
       std::vector<std::tuple<const char*, char, int, int>>{{"pcode", 'C', 4, 0},
                                                            {"a2", 'N', 6, 0},
                                                            {"a3", 'C', 16, 0},
                                                            {"a4", 'C', 38, 0},
                                                            {"a6", 'N', 11, 3},
                                                            {"a8", 'N', 13, 2},
                                                            {"a10", 'N', 11, 3},
                                                            {"a12", 'N', 13, 2},
                                                            {"a14", 'N', 12, 3}})
    l.add(n, t, w, dec);
  table::area& cb1 = f.s->create_cursor("cb1", l);
  // The returned text is not needed here; the rows are written into cb1 through the pointer while
  // the report is made.
  stock::reports::party_report_text(*f.s, all(), &cb1);
  std::vector<std::string> rows;
  for (uint32_t r = 1; r <= cb1.reccount(); ++r) {
    cb1.go(r);
    std::string line;
    for (const char* c : {"pcode", "a2", "a3", "a4", "a6", "a8", "a10", "a12", "a14"}) {
      const value v = cb1.get(c);
      // Numbers lose their trailing zeros, so 7.000 reads 7, and text loses its padding; the
      // expected strings thus do not depend on the column widths.
      line += (v.type() == value::kind::number ? v.number().normalized().str()
                                               : base::rtrim(v.text())) +
              "|";
    }
    rows.push_back(line);
  }
  // Each party gives a name row, its item rows, a total and an empty row. The total and the empty
  // row carry no party code, so a reader of cb1 has to tell their party by position.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "0601|0||PARTY: ARUN SUPPLIERS AGRA|0|0|0|0|0|",
                      "0601|1|IK|INK|7|70|0|0|7|",
                      "|0||============>  TOTAL :|7|70|0|0|7|",
                      "|0|||0|0|0|0|0|",
                      "1001|0||PARTY: BALA STORES|0|0|0|0|0|",
                      "1001|1|PN|PEN|0|0|3|30|-3|",
                      "|0||============>  TOTAL :|0|0|3|30|-3|",
                      "|0|||0|0|0|0|0|",
                  }));
}

// The party codes of a run are one posting: a run killed at any write leaves,
// once the journal is rolled back, every code or none, each row under its own
// key in mrtacic.
TEST(party_wise, party_codes_killed_at_any_write_are_all_written_or_none) {
  namespace fsys = std::filesystem;
  party_year f("stkrep3_kill");
  // Six rows with six vouchers, even numbers for 0601 and odd ones for 1001, so a partly written
  // run shows in the order of the codes and not just in their count.
  for (int n = 40; n < 46; ++n) {
    f.row("0001", d(6, 1), "O", "1", "1", "10", {{"mrt_type", value("SL")}, {"mrt_num", value(n)}});
    stock_year::rows(*f.s, "vou_trn",
                     {{{"vou_date", value(d(6, 1))},
                       {"vou_type", value("SL")},
                       {"vou_no", value(n)},
                       {"vou_tct", value(" ")},
                       {"vou_supp", value(n % 2 ? "1001" : "0601")}}});
  }
  f.s->close_all();
  // The copy is taken after the tables are closed and lies outside the year folder, so emptying
  // that folder does not touch it.
  const fsys::path pristine = f.program / "pristine";
  fsys::copy(f.year, pristine);
  // Each row's code, and for each code the rows its key in mrtacic finds.
  auto state = [&] {
    auto s = stock_year::session_on(f.program, table::disk());
    // Recovery must come before the tables are read: only then does a broken posting count as
    // rolled back.
    ledger::recover(*s);
    table::area& mr = data::open(*s, "mr_trn");
    std::string out;
    std::map<std::string, size_t> rows;
    for (uint32_t r = 1; r <= mr.reccount(); ++r) {
      mr.go(r);
      // Padded to the full 4 places, so an empty code is looked up in the index as four blanks,
      // like the others.
      const std::string code = base::padr(mr.text("mrt_acode"), 4);
      out += code + ",";
      ++rows[code];
    }
    // The number of rows counted for a code must equal the number its key finds. A difference adds
    // words to the state, and then it matches neither accepted result.
    for (const auto& [code, n] : rows)
      if (ledger::rows_with_prefix(mr, "mrtacic", code).size() != n) out += " key of " + code;
    return out;
  };
  // With no code filled the state is only blanks and commas.
  auto none = [&](const std::string& s) { return s.find_first_not_of(", ") == std::string::npos; };
  const std::string after = "0601,1001,0601,1001,0601,1001,";
  // Checked before the walk, since a year that already held codes would make the rolled back
  // result meaningless.
  ASSERT_TRUE(none(state()));
  vemo::testing::kill_walk w;
  // Each run starts from the same untouched year, so what one killed run left behind cannot affect
  // the next.
  w.prepare = [&](uint64_t) {
    fsys::remove_all(f.year);
    fsys::copy(pristine, f.year);
  };
  // The session is opened on the file system handed in by the walk, so the posting's writes pass
  // through it; state() reads on the real disk instead.
  w.work = [&](table::filesystem& fs) {
    auto s = stock_year::session_on(f.program, fs);
    stock::reports::fill_party_codes(*s);
  };
  // A completed run must have written all six codes. A killed one may show none or all six, as the
  // kill can fall after the posting already holds; anything between is a failure.
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state();
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(none(now) || now == after) << n << ": " << now;
  };
  EXPECT_GT(w.run(), 3);
}

}  // namespace
}  // namespace vemo::testing
