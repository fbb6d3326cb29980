// Form 403: the list matches, the cleaning rules and the 24 cells of a bill.
#include <gtest/gtest.h>

#include "vat/billtools/form403.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
using base::decimal;
using table::value;

// list_match gives an index into the list, or nothing when the list has to open. Empty or blank
// text would begin every entry, so it needs its own rule and matches none.
TEST(form403_lists, the_first_entry_beginning_with_the_trimmed_text) {
  struct {
    const std::vector<std::string>& list;
    const char* typed;
    const char* found;  // nullptr: the list opens
  } cases[] = {
      {check_posts(), "BY", "BY AIR"},
      {check_posts(), "SUR", "SURAT HAJIRA PORT"},
      {check_posts(), "  ICD S  ", "ICD SACHIN"},
      {check_posts(), "", nullptr},
      {check_posts(), "   ", nullptr},
      {check_posts(), "XYZ", nullptr},
      {check_posts(), "by", nullptr},  // the field gives capitals; the match is exact
      {districts(), "PANCHMAHAL", "PANCHMAHALS"},
      {districts(), "SURAT", "SURAT"},
      {districts(), "THE DANGS", "THE DANGS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto at = list_match(c.list, c.typed);
    if (!c.found) {
      EXPECT_FALSE(at);
    } else {
      // This must stop the test before the index is used, because reading an empty optional is
      // undefined behaviour.
      ASSERT_TRUE(at);
      EXPECT_EQ(c.list[*at], c.found);
    }
  }
  // The counts catch an entry dropped from or doubled in a list, which the few searches above
  // would not notice.
  EXPECT_EQ(check_posts().size(), 39u);
  EXPECT_EQ(districts().size(), 33u);
}

// Both rules drop dots, brackets, hyphens, commas and equals signs and keep single blanks between
// words; the slash is the one difference shown. In the last case the hyphen, comma and equals sign
// go, and the blank before the 9 stays.
TEST(form403_rules, rule_a_turns_slashes_into_blanks_and_rule_b_keeps_them) {
  struct {
    const char* in;
    const char* a;
    const char* b;
  } cases[] = {
      {"A.B.C. ROADWAYS (REGD.)", "ABC ROADWAYS REGD", "ABC ROADWAYS REGD"},
      {"A/B ROADWAYS", "A B ROADWAYS", "A/B ROADWAYS"},
      {"0161-2345678, =9", "01612345678 9", "01612345678 9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rule_a(c.in), c.a) << c.in;
    EXPECT_EQ(rule_b(c.in), c.b) << c.in;
  }
}

// A missing cell is reported as a failure here because the empty string returned is also a valid
// value: Transport Detail B6 is expected to be empty, and would otherwise pass without being
// written.
std::string cell(const std::vector<workbook_cell>& cells, const std::string& sheet,
                 const std::string& at) {
  for (const auto& c : cells)
    if (c.sheet == sheet && c.cell == at) return c.value;
  ADD_FAILURE() << sheet << "!" << at << " not written";
  return {};
}

TEST(form403_cells, a_bill_and_its_party_in_the_state_workbook_cells) {
  // The trailing blanks, slash, comma and hyphen are there to be cleaned; the expected cells show
  // which of them survive.
  runtime::company_vars co;
  co.org_name = "ALPHA TRADERS ";
  co.org_add1 = "12/3 Mall Road, ";
  co.org_add2 = "Near Bus-Stand";
  co.org_tin = "24561234567";
  co.org_ph1 = "0161-2345678";
  gst::side::layout_values v{{"IM_VR", value("V")},
                             {"IM_NUM", value(decimal(125))},
                             {"IM_DATE", value(date(2024, 6, 5))},
                             {"IM_GRDT", value(date())},
                             {"IM_NET_AMT", value(decimal::parse("11800.5"))},
                             {"IM_TAX", value(decimal(5))},
                             {"IM_TPT", value("A.B.C. ROADWAYS (REGD.) ")},
                             {"IM_VEHICLE", value("GJ05 AB 1234")},
                             {"IM_DRIVER", value("RAMU")},
                             {"IM_GRNO", value("G-17")},
                             {"FORM403NO", value("S-1 ")},
                             {"CHKPOST", value("SURAT HAJIRA PORT")},
                             {"DESPDIST", value("SURAT")},
                             {"TPT_ADD1", value(" RING ROAD ")},
                             {"TPT_ADD2", value("")},
                             {"DRV_LICNO", value("DL-99")},
                             {"AM_TIN", value("24569999999 ")}};
  // The third argument sets the decimals of the quantity: 3 gives 0.000 here, and 2 gives 12.50 in
  // the second call. Both are padded on the left to 12 characters.
  const auto cells = form403_cells(v, co, 3, decimal());
  // The count is asserted before cells are read by index. It also equals the number of rows in the
  // table below, so a new cell needs a new row there.
  ASSERT_EQ(cells.size(), 24u);
  const std::string b = "Basic info", g = "Commodity Details", t = "Transport Detail";
  EXPECT_EQ(cells[3].cell, "B13");  // the order of writing
  EXPECT_EQ(cells[4].cell, "B10");
  // The party's TIN goes to both B10 and C17 and the company's own to B15. The bill number joins
  // IM_VR and IM_NUM into V125, and dates are written day first. The address in B14 keeps a
  // closing blank, unlike the trimmed names, so the comparison needs it.
  struct {
    const std::string& sheet;
    const char* at;
    const char* value;
  } expect[] = {
      {b, "B3", "S-1"},
      {b, "B4", "SURAT HAJIRA PORT"},
      {b, "B8", "SURAT"},
      {b, "B13", "ALPHA TRADERS"},
      {b, "B10", "24569999999"},
      {b, "C17", "24569999999"},
      {b, "B14", "12 3 Mall Road Near BusStand "},
      {b, "B15", "24561234567"},
      {b, "B19", "01612345678"},
      {b, "B21", "    11800.50"},
      {b, "A23", "V125"},
      {b, "B23", "05/06/2024"},
      {g, "B2", "       0.000"},  // no lines
      {g, "D2", " 5.00"},
      {g, "E2", "    11800.50"},
      {g, "F2", "V125"},
      {t, "B3", "ABC ROADWAYS REGD"},
      {t, "B5", "RING ROAD"},
      {t, "B6", ""},
      {t, "B16", "GJ05 AB 1234"},
      {t, "B18", "G-17"},
      {t, "B19", "05/06/2024"},  // no GR date: the bill's
      {t, "B21", "RAMU"},
      {t, "B23", "DL-99"},
  };
  for (const auto& e : expect)
    EXPECT_EQ(cell(cells, e.sheet, e.at), e.value) << e.sheet << "!" << e.at;

  // With a GR date present, B19 takes it in place of the bill's date. The slash kept in the
  // transporter's name shows that rule_b cleans it, while the company's address above lost its
  // slash as under rule_a.
  v["IM_GRDT"] = value(date(2024, 6, 7));
  v["IM_TPT"] = value("A/B ROADWAYS");
  const auto again = form403_cells(v, co, 2, decimal::parse("12.5"));
  EXPECT_EQ(cell(again, t, "B19"), "07/06/2024");
  EXPECT_EQ(cell(again, t, "B3"), "A/B ROADWAYS");
  EXPECT_EQ(cell(again, g, "B2"), "       12.50");
}

}  // namespace
}  // namespace vemo::vat::billtools
