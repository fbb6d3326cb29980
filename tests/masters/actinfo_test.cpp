// The other information's flag checks and the addresses of the search pages.
#include "masters/actinfo.h"

#include <gtest/gtest.h>

namespace vemo::masters {
namespace {

TEST(actinfo_rules, flags_accept_their_letters_or_blank) {
  struct cse {
    const char* column;
    const char* value;
    const char* message;  // "" when accepted
  };
  // The letters allowed depend on the column: "B" passes in am_clgdc but not in am_ccbdc. "YN" is
  // refused in am_block although both its letters are valid alone, and am_bank takes "ANY" without
  // a check.
  for (const cse& c : {cse{"am_ccb", "Y", ""}, cse{"am_ccb", " ", ""},
                       cse{"am_ccb", "X", "Club In Cash Book Y or N"},
                       cse{"am_clg", "B", "Club In Ledger Y or N"}, cse{"am_ccbdc", "C", ""},
                       cse{"am_ccbdc", "B", "Enter D or C"},  // B only for the ledger side
                       cse{"am_clgdc", "B", ""}, cse{"am_clgdc", "X", "Enter D or C B"},
                       cse{"am_ms", "X", ""}, cse{"am_ms", "D", ""},
                       cse{"am_ms", "Q", "M-Manufacturer or S-Supplier or X-None D-sundry Debtors"},
                       cse{"am_detail", "N", ""}, cse{"am_block", "YN", "Enter Y or N"},
                       cse{"am_bank", "ANY", ""}}) {
    const std::optional<info_rejection> r = info_refusal(c.column, c.value);
    EXPECT_EQ(r ? r->line1 : "", c.message) << c.column << " " << c.value;
    if (r) {
      // Among these columns just am_ms has a refusal of two lines. The string_view makes this a
      // comparison of text; two plain char pointers would be compared by address.
      EXPECT_EQ(r->two_lines, std::string_view(c.column) == "am_ms");
    }
  }
  EXPECT_EQ(info_fields.size(), 33u);
  EXPECT_EQ(help_lines.size(), 10u);
  EXPECT_EQ(help_lines[4], "4. Out of India Party Choose \"OUTSIDE INDIA\" State ");
}

TEST(actinfo_rules, search_pages_take_the_encoded_value) {
  // Blanks around the value are trimmed first and the rest is then encoded: "&" becomes %26 and an
  // inner blank %20.
  EXPECT_EQ(web_address("https://gst.example/search?gstin={gstin}", "gstin", " 03AB&C "),
            "https://gst.example/search?gstin=03AB%26C");
  // The marker is replaced wherever it occurs, here twice.
  EXPECT_EQ(web_address("https://tin.example/{tin}/{tin}", "tin", "03 1"),
            "https://tin.example/03%201/03%201");
  // An empty address stays empty, and one without a marker comes back unchanged.
  EXPECT_EQ(web_address("", "tin", "031"), "");
  EXPECT_EQ(web_address("https://tin.example/", "tin", "031"), "https://tin.example/");
}

}  // namespace
}  // namespace vemo::masters
