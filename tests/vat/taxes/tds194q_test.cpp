// The TDS liability under section 194Q: a table of small years, each with the
// month chosen, and the rows it lists; the month labels.
#include "vat/taxes/tds194q.h"

#include "data/open.h"
#include "tax_year.h"

namespace vemo::vat::taxes {
namespace {

using testing::dmy;

// Purchases and notes share one shape, and the table name decides which a row is. Amounts are
// text, so that they reach the decimal columns exactly.
struct doc {
  const char* table;  // purmst or prmst
  const char* vr;
  const char* party;
  base::date date;
  const char* txb;
  const char* cancel = "";
};

// The columns of a row are the party, the serial number, the net purchases from April to the month
// before, those of the month, their total, the part liable and the tax on it.
struct liability_case {
  const char* what;
  int month;
  bool less_notes;
  std::vector<doc> docs;
  // pcode|srn|preamt|pcuramt|ptot|pliable|ptds
  std::vector<std::string> rows;
};

std::vector<std::string> listed(table::session& s, const q194_request& r) {
  std::vector<std::string> out;
  table::area& c = tds194q(s, r);
  for (c.go_top(); !c.eof(); c.skip()) {
    // The rate is the same for each row listed, so it is checked here and kept out of the expected
    // text. A mismatch is reported but does not stop the loop.
    EXPECT_EQ(c.number("ptdsrt").normalized().str(), "0.1");
    out.push_back(c.text("pcode") + "|" + c.number("srn").str() + "|" +
                  c.number("preamt").normalized().str() + "|" +
                  c.number("pcuramt").normalized().str() + "|" +
                  c.number("ptot").normalized().str() + "|" +
                  c.number("pliable").normalized().str() + "|" + c.number("ptds").normalized().str());
  }
  return out;
}

TEST(tds194q_test, liability_as_a_table_of_cases) {
  // The limit is 5000000 for the year. Once the earlier months reach it, the whole month is
  // liable; below it, only what the total has above it, as 4900000 + 300000 - 5000000 = 200000. A
  // total of exactly 5000000 with less before the month leaves nothing to list. Tax is 0.1 percent
  // in whole rupees, so 150.5 becomes 151. With less_notes, notes lower the part of the year they
  // are dated in: 5300000 - 200000 = 5100000 earlier for 0101, 500000 - 200000 = 300000 in the
  // month for 0102.
  const std::vector<liability_case> cases = {
      {"earlier purchases of exactly fifty lakh: the whole month is liable", 1, false,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "5000000"},
        {"purmst", "G", "0101", dmy(5, 1, 2025), "100000"}},
       {"0101|1|5000000|100000|5100000|100000|100"}},
      {"earlier and current of exactly fifty lakh, earlier below: not listed", 1, false,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "4000000"},
        {"purmst", "P", "0101", dmy(5, 1, 2025), "1000000"}},
       {}},
      {"one lakh short and three lakh in the month: two lakh, 200", 9, false,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "4900000"},
        {"purmst", "G", "0101", dmy(5, 9, 2024), "300000"}},
       {"0101|1|4900000|300000|5200000|200000|200"}},
      {"150500 liable gives 151, half away from zero", 9, false,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "5000000"},
        {"purmst", "G", "0101", dmy(5, 9, 2024), "150500"}},
       {"0101|1|5000000|150500|5150500|150500|151"}},
      {"April: nothing earlier, and January to March skipped", 4, false,
       {{"purmst", "G", "0101", dmy(5, 4, 2024), "5100000"},
        {"purmst", "G", "0102", dmy(5, 3, 2025), "9000000"},
        {"purmst", "G", "0102", dmy(6, 4, 2024), "100"}},
       {"0101|1|0|5100000|5100000|100000|100"}},
      {"January: April to December earlier; February's rows add nothing", 1, false,
       {{"purmst", "G", "0102", dmy(5, 4, 2024), "5000000"},
        {"purmst", "G", "0102", dmy(5, 12, 2024), "100"},
        {"purmst", "G", "0102", dmy(5, 1, 2025), "1000"},
        {"purmst", "G", "0102", dmy(5, 2, 2025), "999999"},
        {"purmst", "G", "0103", dmy(5, 2, 2025), "9000000"}},
       {"0102|1|5000100|1000|5001100|1000|1"}},
      {"notes of the month past the month's purchases: negative and listed", 1, true,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "6000000"},
        {"purmst", "G", "0101", dmy(5, 1, 2025), "100000"},
        {"prmst", "D", "0101", dmy(6, 1, 2025), "150000"}},
       {"0101|1|6000000|-50000|5950000|-50000|-50"}},
      {"without the tick the notes count for nothing", 1, false,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "6000000"},
        {"purmst", "G", "0101", dmy(5, 1, 2025), "100000"},
        {"prmst", "D", "0101", dmy(6, 1, 2025), "150000"}},
       {"0101|1|6000000|100000|6100000|100000|100"}},
      {"two parties' notes each lower their own party; numbered by name", 1, true,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "5300000"},
        {"purmst", "G", "0101", dmy(5, 1, 2025), "100000"},
        {"prmst", "C", "0101", dmy(5, 7, 2024), "200000"},
        {"purmst", "G", "0102", dmy(5, 6, 2024), "6000000"},
        {"purmst", "G", "0102", dmy(5, 1, 2025), "500000"},
        {"prmst", "D", "0102", dmy(9, 1, 2025), "200000"}},
       {"0102|1|6000000|300000|6300000|300000|300", "0101|2|5100000|100000|5200000|100000|100"}},
      {"an order and a cancelled note count for nothing", 1, true,
       {{"purmst", "G", "0101", dmy(5, 6, 2024), "5000000"},
        {"purmst", "O", "0101", dmy(5, 6, 2024), "900000"},
        {"purmst", "G", "0101", dmy(5, 1, 2025), "100000"},
        {"prmst", "D", "0101", dmy(6, 1, 2025), "50000", "Y"}},
       {"0101|1|5000000|100000|5100000|100000|100"}},
  };
  for (const liability_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a year of its own, destroyed at the end of the pass, so purchases of one case
    // cannot push a party of the next over the limit.
    testing::tax_year y("tds194q");
    y.account("0101", "ZETA");  // listed after BETA by name
    y.account("0102", "BETA");
    y.account("0103", "GAMMA");
    // One counter runs through purchases and notes, so no two documents of a case share a number,
    // whatever their table or kind.
    long long n = 0;
    for (const doc& d : c.docs) {
      // A purchase has no cancel mark (purmst has no im_cancel); a note has one.
      std::vector<std::pair<std::string, std::string>> more = {{"im_txb_amt", d.txb}};
      if (*d.cancel) more.push_back({"im_cancel", d.cancel});
      y.header(d.table, d.vr, ++n, d.date, d.party, more);
    }
    y.s->close_all();
    data::open(*y.s, "actmst");
    // The test sets the order and opens the account and note tables itself before calling the
    // report, after the writes above have been closed.
    data::set_order(data::open(*y.s, "purmst"), "imvrnum");
    data::open(*y.s, "prmst");
    EXPECT_EQ(listed(*y.s, {c.month, c.less_notes, "2024-2025"}), c.rows);
  }
}

// The labels follow a year that runs from April to March: months 1 to 3 take its second half,
// 2025, and the others 2024. p3 is the month chosen and p2 the one before it, so January looks
// back across the calendar year to DEC-2024. April opens the year and has no earlier month, hence
// the empty p2.
TEST(tds194q_test, month_labels) {
  EXPECT_EQ(q194_months({1, false, "2024-2025"}).p2, "DEC-2024");
  EXPECT_EQ(q194_months({1, false, "2024-2025"}).p3, "JAN-2025");
  EXPECT_EQ(q194_months({4, false, "2024-2025"}).p2, "");
  EXPECT_EQ(q194_months({4, false, "2024-2025"}).p3, "APR-2024");
  EXPECT_EQ(q194_months({3, false, "2024-2025"}).p2, "FEB-2025");
}

}  // namespace
}  // namespace vemo::vat::taxes
