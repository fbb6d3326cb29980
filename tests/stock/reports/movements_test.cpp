// The stock rows of many items read in one pass of mr_trn give each item what
// its own run of mrticdt gives: the same rows in the same order (rows of one day
// by inward or outward and narration, equal keys by record number), deleted rows
// left out, rows another user appended seen, the empty stock dates filled.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/open.h"
#include "stock/reports/movements.h"
#include "stock_reports.h"

namespace vemo::testing {
namespace {

using base::date;
namespace rp = vemo::stock::reports;

std::vector<std::string> shown(std::span<const rp::movement> rows) {
  std::vector<std::string> out;
  for (const rp::movement& m : rows)
    out.push_back(std::to_string(m.recno) + " " + m.date.ymd() + " " + m.stkdt.ymd() + " " +
                  (m.inward ? "I" : "O") + " " + m.qty.str(3) + " " + m.amt.str(2));
  return out;
}

TEST(movements, one_pass_of_many_items_agrees_with_each_run) {
  stock_reports f("stock_movements_pass");
  std::mt19937 rng(152);
  const char* codes[] = {"0001", "0002", "0003", "0009", "0005", "0001"};
  const char* narrations[] = {"B", "A", "C", "A"};
  auto rows = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const date d = date(2024, 4, 1) + static_cast<long>(rng() % 6);  // many rows a day
      const std::string qty = std::to_string(rng() % 9 + 1);
      changes more = {{"mrt_nart", value(narrations[rng() % 4])}};
      if (rng() % 5 == 0) more.push_back({"mrt_stkdt", value(date())});
      f.row(codes[rng() % 6], d, rng() % 2 ? "I" : "O", qty.c_str(), "2", qty.c_str(), more);
    }
  };
  rows(200);
  auto& mr = data::open(*f.s, "mr_trn");
  for (uint32_t r = 3; r <= mr.reccount(); r += 17) {
    mr.go(r);
    mr.delete_row();
  }
  {  // another user's rows, appended while this session has the table open
    auto other = stock_year::session_on(f.program, table::disk());
    auto& a = other->use("mr_trn", "other_mr");
    a.append({{"mrt_icode", value("0002")}, {"mrt_date", value(date(2024, 4, 2))},
              {"mrt_io", value("I")}, {"mrt_qty", value(sd("4"))}, {"mrt_nart", value("A")}});
    other->close_all();
  }
  const std::vector<std::string> asked = {"0001", "0002", "", "0003", "0002", "12345", "7",
                                          "0004", "0009"};
  std::vector<std::vector<std::string>> together(asked.size());
  std::vector<int> calls(asked.size());
  rp::movement_reader(mr).read_each(asked, {}, [&](size_t i, std::span<const rp::movement> got) {
    ++calls[i];
    together[i] = shown(got);
  });
  for (size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(calls[i], 1) << asked[i];
    std::vector<rp::movement> own;
    rp::movement_reader(mr).read(asked[i], rp::key::date, false, own);
    EXPECT_EQ(together[i], shown(own)) << asked[i];
  }
  EXPECT_GT(together[0].size(), 40u);
  EXPECT_TRUE(together[2].empty());
  EXPECT_TRUE(together[5].empty());  // wider than mrt_icode
  // The empty stock dates of the items read were filled with the movement dates,
  // in the table too (0005 was not read).
  for (uint32_t r = 1; r <= mr.reccount(); ++r) {
    mr.go(r);
    if (!mr.deleted() && mr.text("mrt_icode") != "0005") {
      EXPECT_FALSE(mr.day("mrt_stkdt").empty()) << r;
    }
  }
}

}  // namespace
}  // namespace vemo::testing
