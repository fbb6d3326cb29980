// The account code transfer on a year folder: which lines each side moves,
// party and supplier codes, the same code, and a locked period refused whole.
#include "masters/code_transfer.h"

#include "ledger/locks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../setup/year.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"

namespace vemo::masters {
namespace {

using base::date;
using table::value;

struct line {
  const char* type;
  date day;
  const char* dc;
  const char* acode;
  const char* scode;
  const char* supp;
};

class code_transfer : public ::testing::Test {
 protected:
  code_transfer() {
    table::area& v = y.s->use("vou_trn", {}, true);
    v.zap();
    int no = 0;
    for (const line& l : lines)
      v.append({{"vou_type", value(l.type)},
                {"vou_no", value(base::decimal(++no))},
                {"vou_date", value(l.day)},
                {"vou_dc", value(l.dc)},
                {"vou_acode", value(l.acode)},
                {"vou_scode", value(l.scode)},
                {"vou_supp", value(l.supp)}});
    y.s->use("lock", {}, true).zap();
  }
  // acode|scode|supp of every line in record order.
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    table::area& v = data::open(*y.s, "vou_trn");
    v.set_order("");
    for (v.go_top(); !v.eof(); v.skip())
      out.push_back(base::rtrim(v.get("vou_acode").text()) + "|" +
                    base::rtrim(v.get("vou_scode").text()) + "|" +
                    base::rtrim(v.get("vou_supp").text()));
    return out;
  }
  transfer_request request(char side, const char* from = "0010", const char* to = "0090") {
    return {from, to, date(2024, 4, 1), date(2024, 6, 30), side};
  }

  testing::setup_year y{"vemo_code_transfer"};
  const std::vector<line> lines = {
      {"JV", date(2024, 5, 1), "D", "0010", "", ""},       // 1 debit of the old account
      {"JV", date(2024, 5, 2), "C", "0010", "", ""},       // 2 its credit
      {"JV", date(2024, 8, 1), "D", "0010", "", ""},       // 3 out of the range
      {"SB", date(2024, 5, 3), "D", "0020", "0010", ""},   // 4 party code of another account
      {"PB", date(2024, 5, 4), "C", "0030", "", "0010"},   // 5 supplier code
      {"JV", date(2024, 5, 5), "D", "", "", ""},           // 6 no account code
      {"JV", date(2024, 4, 1), "C", "0011", "0010", ""}};  // 7 first day, credit party
};

TEST_F(code_transfer, each_side_moves_its_lines_in_the_range) {
  struct {
    char side;
    std::vector<std::string> after;
  } cases[] = {
      {'D', {"0090||", "0010||", "0010||", "0020|0090|", "0030||0010", "||", "0011|0010|"}},
      {'C', {"0010||", "0090||", "0010||", "0020|0010|", "0030||0090", "||", "0011|0090|"}},
      {'A', {"0090||", "0090||", "0010||", "0020|0090|", "0030||0090", "||", "0011|0090|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const auto before = codes();
    transfer_codes(*y.s, request(c.side));
    EXPECT_EQ(codes(), c.after);
    // Back again, the other way.
    transfer_codes(*y.s, request(c.side, "0090", "0010"));
    EXPECT_EQ(codes(), before);
  }
  EXPECT_FALSE(std::filesystem::exists(y.year / "posting1.jnl"));
}

TEST_F(code_transfer, empty_and_same_codes) {
  const auto before = codes();
  EXPECT_EQ(transfer_codes(*y.s, request('A', "0010", "0010")), 0);
  EXPECT_EQ(codes(), before);
  // An empty old code takes only the lines without an account code.
  EXPECT_EQ(transfer_codes(*y.s, request('A', "", "0050")), 1);
  EXPECT_EQ(codes()[5], "0050||");
  EXPECT_EQ(codes()[3], "0020|0010|");
  // No new code: refused, nothing written.
  EXPECT_THROW(transfer_codes(*y.s, request('A', "0010", "")), base::failure);
  EXPECT_EQ(codes()[0], "0010||");
}

TEST_F(code_transfer, a_line_in_a_locked_period_refuses_the_whole_transfer) {
  table::area& lk = data::open(*y.s, "lock");
  lk.append({{"type", value("PB")},
             {"lsdate", value(date(2024, 5, 1))},
             {"ledate", value(date(2024, 5, 31))}});
  const auto before = codes();
  try {
    transfer_codes(*y.s, request('A'));
    ADD_FAILURE() << "not refused";
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), transfer_period_locked);
  }
  EXPECT_EQ(codes(), before);
  // The debit side holds no purchase line: it goes through.
  EXPECT_EQ(transfer_codes(*y.s, request('D')), 2);
  EXPECT_TRUE(ledger::period_locked(*y.s, "PB", date(2024, 5, 31)));
  EXPECT_FALSE(ledger::period_locked(*y.s, "PB", date(2024, 6, 1)));
  EXPECT_FALSE(ledger::period_locked(*y.s, "JV", date(2024, 5, 10)));
}

}  // namespace
}  // namespace vemo::masters
