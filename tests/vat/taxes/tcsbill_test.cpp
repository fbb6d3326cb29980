// The TCS threshold check: who is listed at an amount, in name order and
// numbered, on two runs, net or without tax.
#include "vat/taxes/tcsbill.h"

#include "data/open.h"
#include "tax_year.h"

namespace vemo::vat::taxes {
namespace {

using testing::dmy;
using testing::sd;

// Copies the rows out as text, so a later run in the same session cannot disturb a result already
// taken.
std::vector<std::string> listed(table::session& s, const char* amount, bool net) {
  std::vector<std::string> out;
  table::area& c = tcsbill(s, {sd(amount), net});
  for (c.go_top(); !c.eof(); c.skip())
    out.push_back(c.number("sr").str() + "|" + c.text("code") + "|" + c.text("pname") + "|" +
                  c.text("ptin") + "|" + c.number("pamt").normalized().str());
  return out;
}

TEST(tcsbill_test, buyers_at_or_over_the_amount) {
  testing::tax_year y("tcsbill");
  y.account("0001", "CASH");
  y.account("0101", "DELTA");
  y.account("0102", "ALPHA");
  y.account("0103", "BETA");
  y.account("0104", "CHARLIE");
  using M = std::vector<std::pair<std::string, std::string>>;
  long long n = 0;
  auto bill = [&](const char* p, const char* net, const char* txb, M more = {}) {
    more.push_back({"im_net_amt", net});
    more.push_back({"im_txb_amt", txb});
    ++n;
    // Kinds alternate by number, so DELTA's two bills are an S and a G; its total reaches the
    // amount only when both kinds are counted.
    y.header("billmst", n % 2 ? "G" : "S", n, dmy(1, 5, 2024), p, more);
  };
  bill("0001", "9000000", "9000000");
  bill("0101", "3000000", "2500000");
  bill("0101", "2000000", "1700000");  // DELTA: exactly 5000000 net
  bill("0102", "6000000", "5000000");  // ALPHA
  bill("0103", "4999999.99", "4000000");  // BETA: a paisa short
  bill("0104", "4000000", "3000000");
  bill("0104", "2000000", "2000000", {{"im_cancel", "Y"}});  // CHARLIE: cancelled, left out
  y.s->close_all();
  // The limit is inclusive: DELTA's 3000000 + 2000000 meets it exactly. CHARLIE would stand at
  // 6000000 if the cancelled bill counted. CASH stays out despite its 9000000.
  EXPECT_EQ(listed(*y.s, "5000000", true),
            (std::vector<std::string>{"1|0102|ALPHA|03GST0102|6000000",
                                      "2|0101|DELTA|03GST0101|5000000"}));
  // The lower amount lets in BETA, and CHARLIE with exactly 4000000. Serial numbers follow the
  // names, so DELTA moves from 2 to 4.
  EXPECT_EQ(listed(*y.s, "4000000", true),
            (std::vector<std::string>{"1|0102|ALPHA|03GST0102|6000000",
                                      "2|0103|BETA|03GST0103|4999999.99",
                                      "3|0104|CHARLIE|03GST0104|4000000",
                                      "4|0101|DELTA|03GST0101|5000000"}));
  // DELTA's taxable values, 2500000 + 1700000, meet the amount exactly, while BETA's 4000000 now
  // falls short.
  EXPECT_EQ(listed(*y.s, "4200000", false),  // "Without Tax": the taxable values
            (std::vector<std::string>{"1|0102|ALPHA|03GST0102|5000000",
                                      "2|0101|DELTA|03GST0101|4200000"}));
}

}  // namespace
}  // namespace vemo::vat::taxes
