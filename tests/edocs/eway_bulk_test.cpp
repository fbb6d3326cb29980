// The bulk e-way bill selection of a day's sale bills into the cursor `eway`, as a
// table of its edge cases.
#include <gtest/gtest.h>

#include "base/text.h"
#include "bulk_fixture.h"
#include "edocs/eway/bulk.h"
#include "support/folder.h"

namespace vemo::edocs {
namespace {

using table::value;

// Tests the bulk selection from the day's list to the finished row. bills_of_day gives each sale
// bill of a date as a display line with its record number; add_bulk_bill takes that record number
// and builds one row of the cursor eway from the bill, its party account and its sale type. row()
// and col() read the cursor back by bill number. The pin check, the transporter list and the state
// list that go with the selection are tested on their own.
class eway_bulk : public testing::folder_harness {
 protected:
  eway_bulk() : folder_harness("edocs_bulk") { testing::make_bulk_year(dir, ses, ctx); }
  // The row of `eway` for a bill, its columns joined by "|".
  std::string row(int n) {
    std::string out;
    ses.find("eway")->scan([&](table::area& r) {
      // Rows are matched by number alone. If two series share a number the last row wins, and a
      // number not in the cursor gives an empty string.
      if (r.number("num") != base::decimal(n)) return;
      out = r.text("vr") + "|" + r.text("sr") + "|" + r.number("num").str(0) + "|" +
            r.day("numdt").ymd() + "|" + r.number("invamt").str(2);
      for (const char* c : {"pname", "pgstin", "pos", "pin", "tptnm", "tptgstin", "veh", "km"})
        out += "|" + r.text(c);
    });
    return out;
  }
  std::string col(int n, const char* c) {
    std::string out;
    ses.find("eway")->scan([&](table::area& r) {
      if (r.number("num") == base::decimal(n)) out = r.text(c);
    });
    return out;
  }
  uint32_t recno_of(int n) {
    // Finds only bills of kind G with a blank series, since a series letter takes the place of the
    // blank, as in "GB2". The space after the number keeps 1 from matching "G 12". Without a match
    // the result is 0.
    for (const auto& b : bills_of_day(ses, day))
      if (b.line.starts_with("G " + std::to_string(n) + " ")) return b.recno;
    return 0;
  }
  const base::date day{2024, 11, 5};
};

TEST_F(eway_bulk, the_days_bills_in_kind_series_and_number_order) {
  // Added out of order on purpose. Numbers sort by value, so 4 comes before 12, which as text
  // would come first; a blank series precedes series B; and number 9, dated a day later, is left
  // out.
  testing::add_sale_bill(ses, "U", "", 3, day, "0101");
  testing::add_sale_bill(ses, "G", "B", 2, day, "0101");
  testing::add_sale_bill(ses, "G", "", 12, day, "0102");
  testing::add_sale_bill(ses, "G", "", 9, base::date(2024, 11, 6), "0101");
  testing::add_sale_bill(ses, "G", "", 4, day, "0101");
  std::vector<std::string> lines;
  for (const auto& b : bills_of_day(ses, day)) lines.push_back(b.line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "G 4         | 05/11/2024  | PARTY 0101                          |      1180.00",
                       "G 12        | 05/11/2024  | PARTY 0102                          |      1180.00",
                       "GB2         | 05/11/2024  | PARTY 0101                          |      1180.00",
                       "U 3         | 05/11/2024  | PARTY 0101                          |      1180.00"}));
  EXPECT_TRUE(bills_of_day(ses, base::date(2024, 11, 7)).empty());  // a day without bills
  // The bill table keeps its order and row.
  EXPECT_EQ(ses.find("billmst")->current_order(), nullptr);
}

TEST_F(eway_bulk, rows_added_as_a_table) {
  struct bulk_case {
    const char* name;
    int num;
    const char* party;
    const char* type;
    const char* pos;
    const char* row;
  };
  // The name comes from the bill, so it survives a missing account, while pin and distance come
  // from the account and turn blank. An export type overrides GSTIN, state and pin even for a
  // registered party, but not the distance: bill 4 keeps 85.
  const bulk_case cases[] = {
      {"registered party", 1, "0101", "GS1", "03-PUNJAB",
       "G||1|20241105|1180.00|PARTY 0101|03AABCR1718E1ZL|03-PUNJAB|144001|ROAD LINES||PB10AB1234|85"},
      {"party without GSTIN", 2, "0102", "GS1", "27-MAHARASHTRA",
       "G||2|20241105|1180.00|PARTY 0102|URP|27-MAHARASHTRA|440001|ROAD LINES||PB10AB1234|1200"},
      {"party account missing", 3, "0099", "GS1", "03-PUNJAB",
       "G||3|20241105|1180.00|PARTY 0099|URP|03-PUNJAB||ROAD LINES||PB10AB1234|"},
      {"export sale type", 4, "0101", "EXP", "03-PUNJAB",
       "G||4|20241105|1180.00|PARTY 0101|URP|99-OTHER COUNTRIES|999999|ROAD LINES||PB10AB1234|85"},
      {"export, no account", 5, "0099", "EXP", "",
       "G||5|20241105|1180.00|PARTY 0099|URP|99-OTHER COUNTRIES|999999|ROAD LINES||PB10AB1234|"},
  };
  // The rows pile up in one cursor, so each case has a number of its own; a repeated one would be
  // refused and could not be told apart by row().
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::add_sale_bill(ses, "G", "", c.num, day, c.party, c.type, c.pos);
    EXPECT_EQ(add_bulk_bill(ses, recno_of(c.num)), "");
    EXPECT_EQ(row(c.num), c.row);
  }
}

TEST_F(eway_bulk, values_longer_than_their_columns_are_cut) {
  // The values below overrun their columns and are shortened without any message: the name comes
  // out at 35 characters, the place of supply at 30, the vehicle at 10, the pin at 6 and the
  // distance at 5, so 123456 becomes 12345.
  testing::add_sale_bill(ses, "G", "", 1, day, "0102", "GS1",
                         "27-MAHARASHTRA AND SOME MORE TEXT BEYOND THIRTY");
  table::area& b = *ses.find("billmst");
  b.replace({{"im_pty", value("A PARTY NAME OF FORTY CHARACTERS IN ALL")},
             {"im_vehicle", value("MH12AB1234567")},
             {"im_tpt", value("TRANSPORT NAME OF MORE THAN THIRTY-FIVE")}});
  table::area& act = *ses.find("actmst");
  // The search also moves the area to account 0102, which the replace below then changes; if it
  // failed, another account would be edited, hence the assert.
  ASSERT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0102"; }));
  act.replace({{"am_pin", value("4400011")}, {"am_km", value("123456")}});
  ASSERT_EQ(add_bulk_bill(ses, b.recno()), "");
  EXPECT_EQ(col(1, "pname"), "A PARTY NAME OF FORTY CHARACTERS IN");
  EXPECT_EQ(col(1, "pos"), "27-MAHARASHTRA AND SOME MORE T");
  EXPECT_EQ(col(1, "pin"), "440001");
  EXPECT_EQ(col(1, "km"), "12345");
  EXPECT_EQ(col(1, "veh"), "MH12AB1234");
  // billmst keeps 25 characters of the transporter, which the row takes whole.
  EXPECT_EQ(col(1, "tptnm"), "TRANSPORT NAME OF MORE TH");
}

TEST_F(eway_bulk, a_repeated_bill_keeps_its_corrections) {
  testing::add_sale_bill(ses, "G", "", 1, day, "0101");
  testing::add_sale_bill(ses, "G", "A", 1, day, "0101");  // another series: another bill
  // Record numbers 1 and 2 are the two bills just added, in that order.
  ASSERT_EQ(add_bulk_bill(ses, 1), "");
  table::area& e = *ses.find("eway");
  // Stands for corrections typed into the selection. Adding the bill again must be refused, not
  // rebuild the row from the tables, or these values would be lost.
  e.go_top();
  e.replace({{"pin", value("144009")}, {"km", value("90")}});
  EXPECT_EQ(add_bulk_bill(ses, 1), "This invoice Already Entered");
  EXPECT_EQ(e.count_visible(), 1u);
  // Read before the second bill goes in: after that two rows carry number 1, and col() could
  // return the other one.
  EXPECT_EQ(col(1, "pin"), "144009");
  EXPECT_EQ(col(1, "km"), "90");
  EXPECT_EQ(add_bulk_bill(ses, 2), "");
  EXPECT_EQ(e.count_visible(), 2u);
}

TEST_F(eway_bulk, pin_checks) {
  // The text is trimmed before it is measured: " 1440 " has six characters as typed but only four
  // that count.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Enter Pin Code of Party"},
      {"14400", "Enter 6 Digit Pin Code of Party"},
      {" 1440 ", "Enter 6 Digit Pin Code of Party"},
      {"144001", ""},
      {"ABCDEF", ""},  // only the length is tested
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(bulk_pin_check(text), message) << text;
}

TEST_F(eway_bulk, transporters_by_name) {
  // Three rows for three rules: the result is sorted by name, a row without a name is dropped even
  // though it has a GSTIN, and a name without a GSTIN is kept.
  table::area& t = *ses.find("tpt_mast");
  t.append({{"tpt_name", value("ZETA CARRIERS")}, {"tpt_gstin", value("03ZZZPZ1234Z1Z5")}});
  t.append({{"tpt_name", value("")}, {"tpt_gstin", value("03BBBPB1234B1Z5")}});
  t.append({{"tpt_name", value("ALPHA CARRIERS")}});
  const auto list = transporters(ses);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].first, "ALPHA CARRIERS");
  EXPECT_EQ(list[1].second, "03ZZZPZ1234Z1Z5");
  EXPECT_EQ(bulk_states().size(), 38u);
}

}  // namespace
}  // namespace vemo::edocs
