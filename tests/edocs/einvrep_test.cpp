// The e-invoice list over a fixture year: both list types, bills and notes.
#include "edocs/list/einvrep.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "list_fixture.h"
#include "support/folder.h"

namespace vemo::edocs {
namespace {

// Runs einvrep against a small fixture year and compares what it leaves behind with expected text.
// A call returns the list's title and fills the cursor tcsrep in the session; rows() then flattens
// that cursor to one string per row. Each call starts the cursor afresh with numbering from 1, so
// a test reads rows() before it calls einvrep again.
class einvrep_test : public testing::folder_harness {
 protected:
  einvrep_test() : folder_harness("edocs_list") { testing::make_list_year(dir, ses, ctx); }
  // The drive root is set by a free function outside this object, so it is cleared here lest it
  // outlive the test.
  ~einvrep_test() override { base::set_drive_root({}); }

  // The rows of tcsrep: serial, kind, number, date, party name, GSTIN, amounts, IRN, numbers.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    // Dereferenced unchecked: einvrep must have run first, or there is no cursor to read.
    table::area& c = *ses.find("tcsrep");
    for (c.go_top(); !c.eof(); c.skip()) {
      auto t = [&](const char* col) { return base::alltrim(c.get(col).text()); };
      auto n = [&](const char* col) { return c.get(col).number().str(); };
      // Series and number are joined without a space, so series U and number 5 give "1 U5
      // 03/04/2024 [|] 500.00/500.00 ||" for a bill without name, GSTIN or numbers.
      out.push_back(n("eno") + " " + t("invrsr") + n("tcsbno") + " " + c.get("tcsdt").day().dmy() +
                    " [" + t("pname") + "|" + t("gstin") + "] " + n("billamt") + "/" + n("tcson") +
                    " " + t("einv") + "|" + t("ackno") + "|" + t("ewayno"));
    }
    return out;
  }
  einvrep_options year(list_type type, list_docs docs) {
    return {base::date(2024, 4, 1), base::date(2025, 3, 31), type, docs, ""};
  }
};

TEST_F(einvrep_test, sale_bills_in_both_lists) {
  EXPECT_EQ(einvrep(ses, year(list_type::einvoice, list_docs::sale)),
            "E-invoice Generate Report FROM 01/04/2024 To 31/03/2025   SALE");
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "1 U5 03/04/2024 [|] 500.00/500.00 ||",
                        "2 G5 05/04/2024 [BETA METALS|03AABCR1718E1ZL] 1180.00/1180.00 "
                        "Y|11241000001234567890|"}));

  EXPECT_EQ(einvrep(ses, year(list_type::eway, list_docs::sale)),
            "E-Way Generate Report FROM 01/04/2024 To 31/03/2025   SALE");
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "1 G6 10/04/2024 [GAMMA SITE|] 49999.99/49999.99 ||331000012345",
                        "2 G7 11/04/2024 [GAMMA SITE|] 50000.00/50000.00 ||"}));

  // One party; a period that leaves U5 out.
  einvrep_options o = year(list_type::einvoice, list_docs::sale);
  o.party = "0001";
  einvrep(ses, o);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(rows()[0].starts_with("1 G5 "));
  o = year(list_type::einvoice, list_docs::sale);
  // Both ends count: G5 of 05/04 falls on the last day and stays, U5 of 03/04 drops out, and G5
  // moves from row 2 to row 1.
  o.from = base::date(2024, 4, 4);
  o.to = base::date(2024, 4, 5);
  einvrep(ses, o);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(rows()[0].starts_with("1 G5 "));
}

TEST_F(einvrep_test, notes_in_both_lists) {
  EXPECT_EQ(einvrep(ses, year(list_type::einvoice, list_docs::notes)),
            "E-invoice Generate Report FROM 01/04/2024 To 31/03/2025   CR/DR NOTE");
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "1 C12 06/11/2024 [BETA METALS|03AABCR1718E1ZL] 118.00/118.00 ||"}));
  einvrep(ses, year(list_type::eway, list_docs::notes));
  EXPECT_EQ(
      rows(),
      (std::vector<std::string>{"1 D12 07/11/2024 [GAMMA SITE|] 59.00/59.00 ||331000099999"}));
}

}  // namespace
}  // namespace vemo::edocs
