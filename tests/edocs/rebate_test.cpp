// The rebate's shares over the lines of its rate, which the e-invoice and the
// e-way bill both take, as a table of cases.
#include "edocs/einvoice/rebate.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/failure.h"
#include "edocs/eway/document.h"

namespace vemo::edocs {
namespace {

using base::decimal;

// Amounts start as text so that a value such as 0.62 is exact and never passes through a binary
// float.
decimal d(const char* s) { return decimal::parse(s); }

TEST(rebate_shares, by_taxable_value_over_the_lines_of_its_rate) {
  struct share_case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> lines;  // taxable, rate
    const char *amount, *rate;
    std::optional<std::vector<const char*>> shares;  // none: refused
  };
  // Shares are in proportion to taxable value: -30 over 100 and 50 gives -30 * 100 / 150 = -20 and
  // then -10, while the line at 5 percent gets 0. In the rounding case -50 * 0.62 / 1000.62 is
  // about -0.031, so the first line gets -0.03 and the last takes the remaining -49.97. A rebate
  // equal to its lines, -30 on 10 + 20, is still accepted.
  const share_case cases[] = {
      {"two lines of the rate",
       {{"100", "18"}, {"50", "18"}, {"70", "5"}},
       "-30",
       "18",
       std::vector<const char*>{"-20", "-10", "0"}},
      {"the last line takes what the rounding leaves",
       {{"0.62", "18"}, {"1000", "18"}},
       "-50",
       "18",
       std::vector<const char*>{"-0.03", "-49.97"}},
      {"a line of 0 takes none",
       {{"0", "18"}, {"10", "18"}},
       "-5",
       "18",
       std::vector<const char*>{"0", "-5"}},
      {"the whole of the lines",
       {{"10", "18"}, {"20", "18"}},
       "-30",
       "18",
       std::vector<const char*>{"-10", "-20"}},
      {"no line at its rate", {{"100", "5"}}, "-10", "18", std::nullopt},
      {"beyond the lines", {{"10", "18"}, {"500", "5"}}, "-20", "18", std::nullopt},
  };
  for (const share_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<rated_line> lines;
    for (auto [taxable, rate] : c.lines) lines.push_back({d(taxable), d(rate)});
    // Both refused cases turn on the rate: -20 at 18 percent fails against a line of 10, and the
    // 500 at 5 percent does not help.
    if (!c.shares) {
      EXPECT_THROW(rebate_shares(lines, d(c.amount), d(c.rate), "packing"), base::failure);
      continue;
    }
    std::vector<decimal> want;
    for (const char* s : *c.shares) want.push_back(d(s));
    // The whole vector is compared, so there must be one share per line, in line order, with zeros
    // kept.
    EXPECT_EQ(rebate_shares(lines, d(c.amount), d(c.rate), "packing"), want);
  }
}

// A rebate beyond its lines stops the e-way bill too, where it was once a
// negative other value.
TEST(rebate_shares, a_rebate_beyond_its_lines_stops_the_eway_bill) {
  eway_source src;
  src.details.doc_no = "G57";
  eway_line l;
  l.taxable = d("10");
  // The line carries 9 + 9, which has to match the packing's single rate of 18 for the two to
  // meet.
  l.sgstrt = l.cgstrt = d("9");
  l.sgstamt = l.cgstamt = d("0.90");
  src.lines = {l};
  src.header.packing = d("-20");
  src.header.pk_gstrt = d("18");
  // The tax follows from the packing: 18 percent of -20 is -3.60.
  src.header.pk_gsttax = d("-3.60");
  try {
    eway_json(src, eway_variant::upload);
    // Reached only when nothing was thrown; without it the test would pass on a document that was
    // written.
    ADD_FAILURE() << "written";
  } catch (const base::failure& e) {
    // The full text is compared, so a change of wording or of the two-decimal amounts breaks this
    // test.
    EXPECT_EQ(std::string(e.what()),
              "The bill's packing of -20.00 at 18.00 % GST is a rebate beyond the lines at that "
              "rate: the portal takes no negative item. Give the rebate as a discount on the "
              "lines and save the bill");
  }
}

}  // namespace
}  // namespace vemo::edocs
