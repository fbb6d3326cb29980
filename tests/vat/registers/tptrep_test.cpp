// The transport list and report over a small book: the report's entries as a
// table of cases with the totals against a recompute from the legs, the list's
// ruled lines, the page breaks of both, "Selective", an empty period, and both
// files byte for byte for the screen and the printer. And the service tax on
// the same freight: the three groupings and the quarters against a recompute.
#include "vat/registers/tptrep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/paths.h"
#include "tax_books.h"
#include "vat/taxes/servtax.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

// The main period is 1 April to 30 June 2024: jun30 is its last day and still counts, jul1 is the
// day after and must not. mar31 ends the book's year, so apr1 to mar31 takes in the July leg too.
const date apr1(2024, 4, 1), jun1(2024, 6, 1), jun2(2024, 6, 2), jun3(2024, 6, 3),
    jun30(2024, 6, 30), jul1(2024, 7, 1), mar31(2025, 3, 31);

struct freight_leg {
  long no;
  date day;
  const char* code;
  const char* dc;
  const char* tpt;
  const char* frt;
  const char* mark = "";
  const char* grno = "";
  const char* desc = "SALE";
};

// Adds the freight columns to the plain leg. The voucher amount is 100.00 whatever the freight, so
// a report that took vou_amt for the freight would fail the cases below.
changes leg_with(const freight_leg& f) {
  changes c = leg(f.no, f.day, f.code, f.dc, "100.00", f.desc);
  for (auto& x : changes{{"vou_tpt", value(f.tpt)},
                         {"vou_frtamt", decimal::parse(f.frt)},
                         {"vou_sertax", value(f.mark)},
                         {"vou_grno", value(f.grno)}})
    c.push_back(std::move(x));
  return c;
}

// The order matters: EXPRESS stands after ROADWAYS though the report prints it first. The ROADWAYS
// freight is 20000.00 + 19999.99 + 3 x 100.25 = 40300.74, of which 20100.25 is marked "Y".
const std::vector<freight_leg> small_legs = {
    // 20,000.00 marked "Y", on the debtor's leg; the sale leg carries the transporter
    // without a freight (an entry of its own, zero, not printed)
    {1, jun1, "0800", "D", "ROADWAYS", "20000.00", "Y", "GR-1", "BILL NO 00071 CLOTH"},
    {1, jun1, "0600", "C", "ROADWAYS", "0"},
    {2, jun2, "0800", "D", "ROADWAYS", "19999.99", "", "GR-2", "BILL NO 00072"},
    {3, jun3, "0001", "D", "ROADWAYS", "100.25", "Y", "GR-3", "BILL NO 00073"},
    {4, jun3, "0800", "D", "ROADWAYS", "100.25", "", "GR-4", "BILL NO 00074"},
    {8, jun3, "0800", "D", "ROADWAYS", "100.25", "", "GR-8", "BILL NO 00078"},
    {5, jun2, "0800", "D", "ZERO CARRIER", "0"},
    {6, jun30, "0900", "D", "EXPRESS", "300.00", "Y", "GR-6", "PURCHASE"},
    {7, jul1, "0800", "D", "EXPRESS", "999.00", "Y", "GR-7"},  // after the period
};

struct tpt_book : tax_book {
  explicit tpt_book(const std::string& prefix) : tax_book(prefix) {
    tables({{"tpt_mast", {}},
            {"setup", {}}});
    // The folder set here outlives the object, so the destructor sets it back to empty.
    base::set_report_folder(program / "reports");
  }
  ~tpt_book() { base::set_report_folder({}); }
  void fill(table::session& s, const std::vector<freight_leg>& legs) {
    rows(s, "actmst",
         {acct("0001", "CASH", "1002"), acct("0600", "SALE IS"),
          acct("0800", "RAM TRADERS", "1004", "", "DELHI"),
          acct("0900", "SUPPLY HOUSE", "0602", "", "JAIPUR")});
    // ROADWAYS stands twice: the list test expects the PAN of the first row, and the second must
    // neither replace it nor double the entries. EXPRESS and ZERO CARRIER have no row here.
    rows(s, "tpt_mast",
         {{{"tpt_name", value("ROADWAYS")},
           {"tpt_pan", value("AAAPR1234K")},
           {"tpt_place", value("LUDHIANA")},
           {"tpt_prop", value("R K SHARMA")}},
          {{"tpt_name", value("ROADWAYS")}, {"tpt_pan", value("SECOND")}}});
    std::vector<changes> vs;
    for (const freight_leg& f : legs) vs.push_back(leg_with(f));
    rows(s, "vou_trn", vs);
  }
};

// The report's entry lines (serial, bill, date, party, freight, service tax,
// TDS), name lines and total lines, in order.
std::vector<std::string> report_rows(const std::string& text) {
  // The number of '!' fields tells the lines apart: six for an entry, four for a total, none for a
  // name. An entry's second line has an empty first field and is dropped.
  std::vector<std::string> out;
  for (const std::string& l : lines_of(text)) {
    const std::vector<std::string> f = fields(l);
    if (f.size() == 6 && !f[0].empty() && f[0] != "SR") {
      // the bill number and the date share a column
      const std::string bill = base::alltrim(f[1].substr(0, f[1].size() - 10));
      // The date is the last ten characters of the field, so a bill without a number leaves an
      // empty part, as in "1||30/06/2024". A field shorter than ten characters would make substr
      // throw.
      std::string r = f[0] + "|" + bill + "|" + f[1].substr(f[1].size() - 10) + "|";
      for (size_t i = 2; i < f.size(); ++i) r += f[i] + "|";
      out.push_back(r);
    } else if (f.size() == 4 && f[0].rfind("TOTAL", 0) == 0) {
      out.push_back(f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3]);
    } else if (f.empty() && !base::alltrim(l).empty() && l.find('-') == std::string::npos &&
               l.find("PAGE") == std::string::npos && l.find("REPORT") == std::string::npos &&
               l.find("ALPHA") == std::string::npos) {
      // The brackets mark a transporter's name for the search in the test below. A name with a
      // hyphen or one of the words ruled out above would be dropped as a heading, so test names
      // must avoid them.
      out.push_back("[" + base::alltrim(l) + "]");
    }
  }
  return out;
}

TEST(tptrep, the_report_entries_and_totals) {
  struct report_case {
    const char* name;
    tpt_request q;
    std::vector<std::string> want;
  };
  // By position: 2 for the report (1 is the list), 1 for the screen (2 is the printer), the first
  // and last day, and the TDS rate in percent.
  const tpt_request all{2, 1, apr1, jun30, decimal(1)};
  tpt_request express = all;
  express.ch_sa = 1;
  express.tpt = "EXPRESS";
  // The ROADWAYS TDS total is not the sum of the printed lines: those add up to 403.00, while the
  // unrounded 403.0074 prints as 403.01.
  const std::vector<report_case> cases = {
      {"all: 20,000 and a paisa less, unmarked, 1 % of 100.25, zero freight, after the period",
       all,
       {"[EXPRESS]", "1||30/06/2024|SUPPLY HOUSE|300.00|300.00|3.00|", "TOTAL|300.00|300.00|3.00",
        "[ROADWAYS]", "1|00071|01/06/2024|RAM TRADERS|20000.00|20000.00|200.00|",
        "2|00072|02/06/2024|RAM TRADERS|19999.99||200.00|",
        "3|00073|03/06/2024|CASH|100.25|100.25|1.00|",
        "4|00074|03/06/2024|RAM TRADERS|100.25||1.00|",
        "5|00078|03/06/2024|RAM TRADERS|100.25||1.00|",
        // 200 + 199.9999 + 3 x 1.0025: the TDS total keeps every decimal
        "TOTAL|40300.74|20100.25|403.01"}},
      {"selective",
       express,
       {"[EXPRESS]", "1||30/06/2024|SUPPLY HOUSE|300.00|300.00|3.00|", "TOTAL|300.00|300.00|3.00"}},
  };
  tpt_book b("tptrep_report");
  auto s = b.session();
  b.fill(*s, small_legs);
  for (const report_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = tptrep_text(*s, b.ctx, c.q);
    EXPECT_EQ(report_rows(text), c.want) << text;
  }
  // The freight totals recomputed from the legs: each transporter's freight of
  // the period.
  std::map<std::string, decimal> recompute;
  // A transporter gets a key here even when its freight is zero: EXPRESS 300.00, ROADWAYS
  // 40300.74, ZERO CARRIER 0.
  for (const freight_leg& f : small_legs)
    if (f.day >= apr1 && f.day <= jun30) recompute[f.tpt] += decimal::parse(f.frt);
  const std::vector<std::string> got = report_rows(tptrep_text(*s, b.ctx, all));
  for (const auto& [tpt, frt] : recompute) {
    SCOPED_TRACE(tpt);
    const auto name = std::find(got.begin(), got.end(), "[" + tpt + "]");
    if (frt.is_zero()) {
      EXPECT_EQ(name, got.end());
      continue;
    }
    ASSERT_NE(name, got.end());
    // Searching from the name on makes the first total found that transporter's own; the bar in
    // "TOTAL|" passes over carried totals.
    const auto total = std::find_if(name, got.end(),
                                    [](const std::string& r) { return r.rfind("TOTAL|", 0) == 0; });
    ASSERT_NE(total, got.end());
    // The freight runs from position 6, the length of "TOTAL|", to the next bar:
    // "TOTAL|300.00|300.00|3.00" gives "300.00".
    EXPECT_EQ(total->substr(6, total->find('|', 6) - 6), frt.str(2));
  }
  // ZERO CARRIER is named here although the report leaves it out; the names come once each, in
  // alphabetical order.
  EXPECT_EQ(period_transporters(*s, apr1, jun30),
            (std::vector<std::string>{"EXPRESS", "ROADWAYS", "ZERO CARRIER"}));
}

TEST(tptrep, the_list_rules_every_fifth_line_and_covers_all_transporters) {
  tpt_book b("tptrep_list");
  auto s = b.session();
  b.fill(*s, small_legs);
  tpt_request q{1, 1, apr1, mar31};
  q.ch_sa = 1;
  q.tpt = "EXPRESS";  // not for the list
  const std::vector<std::string> ls = lines_of(tptrep_text(*s, b.ctx, q));
  std::vector<std::string> body;
  for (const std::string& l : ls)
    if (!l.empty() && l[0] == '|' && l[1] != '=' && l.find("Sr") == std::string::npos)
      body.push_back(l);
  // Seven of the nine legs have a freight, the July one included; the two zero legs get no line.
  ASSERT_EQ(body.size(), 9u);  // seven lines, one ruled blank line, the total
  for (const std::string& l : body) EXPECT_EQ(l.size(), 143u) << l;
  const std::vector<std::string> first = fields(body[0], '|');
  EXPECT_EQ(first, (std::vector<std::string>{"1", "01/06/2024", "ROADWAYS", "AAAPR1234K",
                                             "LUDHIANA", "R K SHARMA", "GR-1", "20000.00"}));
  EXPECT_EQ(fields(body[5], '|'), std::vector<std::string>(8, ""));  // before the sixth line
  // The list puts EXPRESS of 30 June after the five earlier ROADWAYS freights, whereas the report
  // groups by transporter and prints EXPRESS first.
  EXPECT_EQ(fields(body[6], '|')[2], "EXPRESS");
  EXPECT_EQ(fields(body[7], '|')[0], "7");
  EXPECT_EQ(body[8].substr(117, 13), "TOTAL      | ");
  EXPECT_EQ(fields(body[8], '|'), (std::vector<std::string>{"TOTAL", "41599.74"}));
}

TEST(tptrep, page_breaks_and_an_empty_period) {
  // 51 freights of 10.00: the list breaks before its 51st line (50 lines and ten
  // ruled ones counted), the report before its 27th entry (7 + 26 x 2).
  std::vector<freight_leg> many;
  for (long i = 1; i <= 51; ++i) many.push_back({i, jun1, "0800", "D", "ROADWAYS", "10.00"});
  tpt_book b("tptrep_pages");
  auto s = b.session();
  b.fill(*s, many);
  // The returned lines start at the first feed, so element 0 begins with it and the indexes used
  // on page two count from there.
  auto page_two = [](const std::string& text) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;  // the break and the end
    return lines_of(text.substr(text.find('\f')));
  };
  const std::string list = tptrep_text(*s, b.ctx, {1, 1, apr1, mar31});
  const std::string before = list.substr(0, list.find('\f'));
  // The page ends in CR LF, which gives lines_of an empty last element, so end()[-2] is the last
  // printed line: 50 x 10.00 = 500.00.
  EXPECT_EQ(fields(lines_of(before).end()[-2], '|'), (std::vector<std::string>{"TOTAL", "500.00"}));
  const std::vector<std::string> p2 = page_two(list);
  EXPECT_EQ(fields(p2[10], '|'),
            (std::vector<std::string>{"TOTAL", "500.00"}));  // after 9 heading lines
  EXPECT_EQ(fields(p2[11], '|')[0], "51");
  // With a TDS rate of 0 and no leg marked "Y", only the freight adds up: 26 x 10.00 = 260.00 is
  // carried over.
  const std::string report = tptrep_text(*s, b.ctx, {2, 1, apr1, mar31, decimal(0)});
  const std::vector<std::string> r1 = lines_of(report.substr(0, report.find('\f')));
  EXPECT_EQ(fields(r1.end()[-2]),
            (std::vector<std::string>{"TOTAL  C/F", "260.00", "0.00", "0.00"}));
  EXPECT_EQ(fields(r1.end()[-4])[0], "");  // the 26th entry's second line
  EXPECT_EQ(fields(r1.end()[-5])[0], "26");
  const std::vector<std::string> r2 = page_two(report);
  EXPECT_NE(r2[3].find("PAGE #    2"), std::string::npos);
  EXPECT_EQ(fields(r2[8]), (std::vector<std::string>{"TOTAL  B/F", "260.00", "0.00", "0.00"}));
  EXPECT_EQ(fields(r2[9])[0], "27");
  // An empty period: an empty list, a report of its closing feed alone.
  EXPECT_EQ(tptrep_text(*s, b.ctx, {1, 1, mar31, mar31}), "");
  EXPECT_EQ(tptrep_text(*s, b.ctx, {2, 1, mar31, mar31}), "\f");
}

TEST(tptrep, files_byte_for_byte) {
  tpt_book b("tptrep_files");
  auto s = b.session();
  b.fill(*s, small_legs);
  const std::string dir = VEMO_FIXTURES "/vat/";
  struct file_case {
    const char* fixture;
    tpt_request q;
  };
  for (const file_case& c :
       std::vector<file_case>{{"TPT_REP.list.screen.txt", {1, 1, apr1, jun30}},
                              {"TPT_REP.list.printed.txt", {1, 2, apr1, jun30}},
                              {"TPT_REP.report.screen.txt", {2, 1, apr1, jun30, decimal(1)}},
                              {"TPT_REP.report.printed.txt", {2, 2, apr1, jun30, decimal(1)}}}) {
    SCOPED_TRACE(c.fixture);
    // The file name is the same in each pass, so the file has to be compared before the next pass
    // writes.
    const std::string file = tptrep1(*s, b.ctx, c.q);
    EXPECT_EQ(std::filesystem::path(file).filename(), "TPT_REP.PRN");
    EXPECT_EQ(read_all(file), read_all(dir + c.fixture));
  }
  // A Windows printer: no closing feed.
  b.ctx.year.org_ptr = "L";
  const std::string text = tptrep_text(*s, b.ctx, {2, 2, apr1, jun30, decimal(1)});
  EXPECT_NE(text.back(), '\f');
}

TEST(serrep, the_groupings_and_the_quarters_against_a_recompute) {
  std::vector<freight_leg> legs = small_legs;
  // The January leg falls in the fourth quarter and leaves the third without freight. The copy
  // keeps small_legs unchanged for the other tests.
  legs.push_back({9, date(2025, 1, 15), "0001", "D", "EXPRESS", "1000.05", "Y", "GR-9"});
  tpt_book b("serrep_groups");
  auto s = b.session();
  b.fill(*s, legs);
  // The order is the one recompute follows: 30 % taken off the freight, 12 % tax on the rest, then
  // 2 % and 1 % of that tax. The rates must be stored before the first report is made.
  const taxes::service_rates rates{decimal(30), decimal(12), decimal(2), decimal(1)};
  taxes::store_rates(*s, rates);
  struct sums {
    decimal v[6];
  };
  // The freight lines marked "Y", each with its shares rounded to two decimals.
  auto recompute = [&](auto key) {
    // A vector keeps the groups in the order they are first met. The marked legs run by date,
    // which is the order expected of the month and date groupings, so a leg added to the data must
    // keep to it.
    std::vector<std::pair<std::string, sums>> out;
    std::map<std::string, std::string> party = {
        {"0001", "CASH"}, {"0800", "RAM TRADERS"}, {"0900", "SUPPLY HOUSE"}};
    std::vector<freight_leg> taxed;
    for (const freight_leg& f : legs)
      if (std::string(f.mark) == "Y" && !decimal::parse(f.frt).is_zero()) taxed.push_back(f);
    for (const freight_leg& f : taxed) {
      auto pct = [](const decimal& x, int rate) {
        return base::round((x * decimal(rate)).div(100, 8), 2);
      };
      // Each share is rounded before the next is taken from it. For 300.00: 90.00 off, 210.00
      // left, tax 25.20, then 0.504 and 0.252, which become 0.50 and 0.25.
      const decimal frt = decimal::parse(f.frt), ex = pct(frt, 30), tx = pct(frt - ex, 12);
      const decimal row[6] = {frt, ex, frt - ex, tx, pct(tx, 2), pct(tx, 1)};
      const std::string k = key(f, party[f.code]);
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& x) { return x.first == k; });
      if (it == out.end()) it = out.insert(out.end(), {k, {}});
      // The rounded amounts of the lines are added up; rounding only the sums could differ by a
      // paisa.
      for (int i = 0; i < 6; ++i) it->second.v[i] += row[i];
    }
    return out;
  };
  auto shown = [](const std::string& label, const sums& x) {
    std::string r = label;
    for (const decimal& d : x.v) r += "|" + d.str(2);
    return r;
  };
  // The report's group labels with their totals, the grand total and quarters.
  auto read = [](const std::string& text) {
    // A line of one field names a group and is remembered, as the group's later "TOTAL" line does
    // not repeat the name. Grand total and quarter lines carry their own label.
    std::vector<std::string> out;
    std::string label;
    for (const std::string& l : lines_of(text)) {
      const std::vector<std::string> f = fields(l);
      if (f.size() == 1 && !f[0].empty()) label = f[0];
      if (f.size() != 7 || f[0].empty() || f[0].find("DATE") != std::string::npos) continue;
      std::string r = f[0] == "TOTAL" ? label : f[0];
      for (size_t i = 1; i < 7; ++i) r += "|" + f[i];
      out.push_back(r);
    }
    return out;
  };
  const char* const month_names[] = {"",        "January",  "February", "March",  "April",
                                     "May",     "June",     "July",     "August", "September",
                                     "October", "November", "December"};
  struct group_case {
    int choice;
    const char* qtrl;
    std::function<std::string(const freight_leg&, const std::string&)> key;
  };
  const std::vector<group_case> cases = {
      {1, "Y",
       [&](const freight_leg& f, const std::string&) {
         return "Month : " + std::string(month_names[f.day.month()]) + " " +
                std::to_string(f.day.year());
       }},
      {2, "N", [](const freight_leg& f, const std::string&) { return "Date : " + f.day.dmy(); }},
      {3, "y", [](const freight_leg&, const std::string& p) { return "Party : " + p; }},
  };
  for (const group_case& c : cases) {
    SCOPED_TRACE(c.choice);
    auto groups = recompute(c.key);
    // Party groups are expected by label: the legs meet RAM TRADERS first, but CASH has to lead.
    if (c.choice == 3)
      std::sort(groups.begin(), groups.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> want;
    sums grand;
    for (const auto& [k, x] : groups) {
      want.push_back(shown(k, x));
      for (int i = 0; i < 6; ++i) grand.v[i] += x.v[i];
    }
    want.push_back(shown("GRAND TOTAL", grand));
    // Just "N" leaves the quarters out; the small "y" of the party case must bring them as "Y"
    // does.
    if (std::string(c.qtrl) != "N") {
      const auto q = recompute([](const freight_leg& f, const std::string&) {
        // Counts quarters from April: (4 + 8) % 12 / 3 + 1 = 1 for April, and 9 / 3 + 1 = 4 for
        // January.
        return std::to_string((f.day.month() + 8) % 12 / 3 + 1);
      });
      const char* const names[] = {"1st Quarter (Apr-Jun)", "2nd Quarter (Jul-Sep)",
                                   "3rd Quarter (Oct-Dec)", "4th Quarter (Jan-Mar)"};
      for (int k = 1; k <= 4; ++k) {
        const auto it = std::find_if(q.begin(), q.end(),
                                     [&](const auto& x) { return x.first == std::to_string(k); });
        // A quarter without freight is still expected, with zero amounts, as October to December
        // is here.
        want.push_back(shown(names[k - 1], it == q.end() ? sums{} : it->second));
      }
    }
    const std::string text = taxes::serrep_text(*s, b.ctx, {apr1, mar31, c.choice, 1, c.qtrl});
    EXPECT_EQ(read(text), want) << text;
  }
  const std::string file = taxes::serrep(*s, b.ctx, {apr1, mar31, 1, 2, "Y"});
  EXPECT_EQ(std::filesystem::path(file).filename(), "SERREP.PRN");
  EXPECT_EQ(read_all(file).substr(0, 7), "\r\n\x1bP\x12\x1bG");
}

}  // namespace
}  // namespace vemo::vat
