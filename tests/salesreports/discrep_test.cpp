// The discount report over a small year, byte by byte: the rates split at the
// ninth character, a first rate of 0, items not discountable, a party without
// an account, a negative rate and a party total of 0 or less, one group with
// its header line, an empty period, and the carried and brought-forward lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"
#include "salesreports/sale/discrep.h"
#include "support/folder.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using std::string;

date D(int m, int d) { return date(m >= 4 ? 2024 : 2025, m, d); }

// Item 0020 is switched to not discountable after ware has added it. Account 0999 and item 9999
// are used by a bill below and must stay out of this setup, as that bill tests a party and an item
// without a row. The destructor puts the report folder back to empty for later tests.
struct disc_year : sale_year {
  std::filesystem::path dir;
  disc_year() : sale_year("discrep"), dir(fresh_folder("discrep_out")) {
    s->close_all();
    base::set_report_folder(dir);
    ctx.company.org_name = "ABC TRADERS";
    group("G1", "SOAPS");
    group("G2", "OILS");
    party("0101", "RAM", "AGRA");
    party("0102", "SHYAM", "DELHI");
    ware("0010", "BAR", "G1", "SOAPS");
    ware("0020", "NODISC", "G1", "SOAPS");
    ware("0030", "OIL", "G2", "OILS");
    table::area& it = data::open(*s, "items");
    for (it.go_top(); !it.eof(); it.skip())
      if (base::alltrim(it.text("item_code")) == "0020") it.replace("item_disyn", value("N"));
  }
  ~disc_year() { base::set_report_folder({}); }
  // The rates fill im_disc1 to im_disc4 in order, so rates may hold four at most; columns past its
  // size are not set. The quantity is fixed at 1.
  void bill(long long num, date d, const char* pty, const char* item, const char* amt,
            const char* net, std::vector<const char*> rates, const char* cancel = "") {
    changes h = {{"im_net_amt", value(sd(net))}, {"im_cancel", value(cancel)}};
    const char* cols[] = {"im_disc1", "im_disc2", "im_disc3", "im_disc4"};
    for (size_t i = 0; i < rates.size(); ++i) h.push_back({cols[i], value(sd(rates[i]))});
    doc("billdata", "B", num, d, pty, item, "1", amt, {}, h);
  }
  // A request without a first date gets the whole year, its last date included, so a case can name
  // just a group. heading() has that year as fixed text, so it does not fit the pages of a case
  // with a period of its own.
  string run(discrep_request r) {
    if (r.dt.empty()) {
      r.dt = D(4, 1);
      r.dt1 = D(3, 31);
    }
    const auto file = discrep_report(*s, ctx, r);
    EXPECT_EQ(file.filename(), "SPL_DISC.PRN");
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

const string rule(96, '-');
// The blanks are counted for the texts used here: 34 on each side of the 12 characters of "Group :
// OILS" make 80. A group name of another length needs other counts.
string heading(int page, const string& group = "") {
  string h = string(page > 1 ? "\f" : "") + "\r\n" + string(12, ' ') + "ABC TRADERS" +
             string(12, ' ') + "\r\n" + string(64, ' ') + "Page #" + string(4, ' ') +
             std::to_string(page) + "\r\n" + string(15, ' ') +
             "Discount Report From : 01/04/2024 To : 31/03/2025" + string(16, ' ');
  if (!group.empty()) h += "\r\n" + string(34, ' ') + group + string(34, ' ');
  return h + "\r\n\r\n" + rule +
         "\r\n|Inv.No.|   Date   | Bill Amt.  | Party Name                    | item sale | "
         "Disc%   | Disc. Amt |\r\n" +
         rule;
}
// An entry: columns as they print.
string entry(const char* no, const char* day, const char* net, const char* name, const char* sale,
             const char* rate1, const char* disc, const char* rate2 = "") {
  // An entry takes two printed lines because the joined rates are cut after nine characters: "
  // 5.00, 2.50" leaves " 5.00, 2." on the first and "50" on the second. rate2 stays empty when the
  // text fits.
  return "\r\n|B-" + base::padr(no, 5) + "|" + day + "|" + base::padl(net, 12) + "| " +
         base::padr(name, 30) + "|" + base::padl(sale, 11) + "|" + base::padr(rate1, 9) + "|" +
         base::padl(disc, 11) +
         "|\r\n|       |          |            |                         "
         "      |           |" +
         base::padr(rate2, 9) + "|           |";
}
// Centres the label in the 30 columns of the party's name. A label longer than that would wrap the
// unsigned subtraction, so it must not exceed 30.
string total(const char* label, const char* net, const char* sale, const char* disc) {
  const string l(label);
  const size_t left = (30 - l.size()) / 2;
  return "\r\n|       |          | " + base::padl(net, 11) + "| " + string(left, ' ') + l +
         string(30 - left - l.size(), ' ') + "|" + base::padl(sale, 11) + "|         |" +
         base::padl(disc, 11) + "|";
}

TEST(discrep, a_small_year_byte_by_byte) {
  disc_year y;
  // The second rate applies to what the first leaves: 5 % of 1000 is 50, 2.5 % of 950 is 23.75,
  // and the sum of 73.75 prints as 74.00.
  y.bill(1, D(5, 1), "0101", "0010", "1000", "950", {"5", "2.5"});
  // A first rate of 0 leaves its place empty but keeps the comma, ", 3.00"; the discount is 3 % of
  // 200.
  y.bill(2, D(5, 2), "0101", "0030", "200", "194", {"0", "3"});
  y.bill(3, D(5, 3), "0101", "0020", "100", "95", {"5"});        // not discountable
  y.bill(4, D(5, 4), "0102", "0010", "100", "-10", {"-2"});      // a total of 0 or less
  y.bill(5, D(5, 5), "0999", "9999", "50", "45", {"10"});        // no account, no item
  y.bill(6, D(5, 6), "0101", "0010", "100", "90", {"10"}, "Y");  // cancelled
  y.bill(7, D(5, 7), "0101", "0010", "100", "100", {});          // no rates

  // Parties run by name, so the one without an account comes first with a blank name. SHYAM's
  // party total is not printed, nor the rule that would follow it, yet the bill counts in the
  // grand total: 45 + 1144 - 10 = 1179 and 5 + 80 - 2 = 83.
  const string all =
      heading(1) + entry("5", "05/05/2024", "45.00", "", "50.00", "10.00", "5.00") + "\r\n" + rule +
      total("Party Total : ", "45.00", "50.00", "5.00") + "\r\n" + rule +
      entry("1", "01/05/2024", "950.00", "RAM", "1000.00", " 5.00, 2.", "74.00", "50") +
      entry("2", "02/05/2024", "194.00", "RAM", "200.00", ", 3.00", "6.00") + "\r\n" + rule +
      total("Party Total : ", "1144.00", "1200.00", "80.00") + "\r\n" + rule +
      entry("4", "04/05/2024", "-10.00", "SHYAM", "100.00", "-2.00", "-2.00") + "\r\n" + rule +
      total("Grand Total : ", "1179.00", "1350.00", "83.00") + "\r\n" +
      base::padl("End of Report -----", 96, '-') + "\f";
  EXPECT_EQ(y.run({}), all);

  // One group: its line in the header; the item without a row is left out.
  const string oils = heading(1, "Group : OILS") +
                      entry("2", "02/05/2024", "194.00", "RAM", "200.00", ", 3.00", "6.00") +
                      "\r\n" + rule + total("Party Total : ", "194.00", "200.00", "6.00") + "\r\n" +
                      rule + "\r\n" + rule + total("Grand Total : ", "194.00", "200.00", "6.00") +
                      "\r\n" + base::padl("End of Report -----", 96, '-') + "\f";
  // Two rules stand together here: one closes the party total, the other opens the grand total.
  EXPECT_EQ(y.run({.grpcd = "G2", .grpnm = "OILS"}), oils);

  // A period without bills with discounts: the form feed alone.
  EXPECT_EQ(y.run({D(8, 1), D(8, 31)}), "\f");
}

TEST(discrep, the_25th_entry_carries_the_party_total_over) {
  disc_year y;
  // Like bills keep the sums plain: 25 entries at 100 with 10 % off give 2500.00 and 250.00 on
  // page 1, and the 26th is left for page 2.
  for (int i = 1; i <= 26; ++i) y.bill(i, D(5, 1), "0101", "0010", "100", "100", {"10"});
  const string out = y.run({});
  const size_t feed = out.find('\f');
  ASSERT_NE(feed, string::npos);
  const string page1 = out.substr(0, feed), page2 = out.substr(feed);
  EXPECT_NE(page1.find("|B-25   |"), string::npos);
  EXPECT_EQ(page1.find("|B-26   |"), string::npos);
  // 297 is the length of the last three lines of page 1 with their line breaks: 98 for the rule,
  // 101 for the total and 98 for the closing line. A change to any of these widths changes the
  // number.
  EXPECT_EQ(page1.substr(page1.size() - 297),
            "\r\n" + rule + total("Party Total C/F : ", "2500.00", "2500.00", "250.00") + "\r\n" +
                base::padl("Contd. Next Page -----", 96, '-'));
  // 101 is the B/F line with its break, 2 + 99, so the comparison ends before whatever follows it.
  EXPECT_EQ(page2.substr(0, heading(2).size() + 101),
            heading(2) + total("Total B/F : ", "2500.00", "2500.00", "250.00"));
  EXPECT_NE(page2.find("|B-26   |"), string::npos);
}

}  // namespace
}  // namespace vemo::salesreports::sale
