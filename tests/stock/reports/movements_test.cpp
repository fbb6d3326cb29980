// The stock rows of many items read in one pass of mr_trn give each item what
// its own run of mrticdt gives: the same rows in the same order (rows of one day
// by inward or outward and narration, equal keys by record number), deleted rows
// left out, rows another user appended seen, the empty stock dates filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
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

std::string shown(const rp::movement& m) {
  return std::to_string(m.recno) + " " + std::to_string(m.num) + " " + m.date.ymd() + " " +
         m.stkdt.ymd() + " " + (m.inward ? "I" : "O") + " " + m.type + " " + (m.no ? "NO" : "-") +
         " " + (m.x ? "X" : "-") + " " + m.qty.str(3) + " " + m.free.str(2) + " " + m.rate.str(4) +
         " " + m.amt.str(2);
}
std::vector<std::string> shown(std::span<const rp::movement> rows) {
  std::vector<std::string> out;
  for (const rp::movement& m : rows) out.push_back(shown(m));
  return out;
}

// Rows of many days and items with every column the readings give.
void random_rows(stock_reports& f, std::mt19937& rng, int n) {
  const char* codes[] = {"0001", "0002", "0003", "0009", "0005", "0001"};
  const char* narrations[] = {"B", "A", "C", "A"};
  const char* types[] = {"SL", "PV", "CN", "SR"};
  for (int i = 0; i < n; ++i) {
    const date d = date(2024, 4, 1) + static_cast<long>(rng() % 6);  // many rows a day
    const std::string qty = std::to_string(rng() % 9 + 1);
    changes more = {{"mrt_nart", value(narrations[rng() % 4])},
                    {"mrt_num", value(static_cast<long long>(rng() % 50))},
                    {"mrt_type", value(types[rng() % 4])},
                    {"mrt_free", value(sd((std::to_string(rng() % 3) + ".25").c_str()))}};
    if (rng() % 5 == 0) more.push_back({"mrt_stkdt", value(date())});
    if (rng() % 7 == 0) more.push_back({"mrt_sptag", value("NO")});
    if (rng() % 7 == 0) more.push_back({"mrt_stktag", value("X")});
    const std::string rate = std::to_string(rng() % 20) + ".5";
    f.row(codes[rng() % 6], d, rng() % 2 ? "I" : "O", qty.c_str(), rate.c_str(), qty.c_str(), more);
  }
}

TEST(movements, one_pass_of_many_items_agrees_with_each_run) {
  stock_reports f("stock_movements_pass");
  std::mt19937 rng(152);
  random_rows(f, rng, 200);
  auto& mr = data::open(*f.s, "mr_trn");
  for (uint32_t r = 3; r <= mr.reccount(); r += 17) {
    mr.go(r);
    mr.delete_row();
  }
  {  // another user's rows, appended while this session has the table open
    auto other = stock_year::session_on(f.program, table::disk());
    auto& a = other->use("mr_trn", "other_mr");
    a.append({{"mrt_icode", value("0002")},
              {"mrt_date", value(date(2024, 4, 2))},
              {"mrt_io", value("I")},
              {"mrt_qty", value(sd("4"))},
              {"mrt_nart", value("A")}});
    other->close_all();
  }
  const std::vector<std::string> asked = {"0001",  "0002", "",     "0003", "0002",
                                          "12345", "7",    "0004", "0009"};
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

namespace vemo::testing {
namespace {

// Bytes written into a stored row as another program may have written them.
void write_bytes(stock_reports& f, uint32_t r, const char* col, const std::string& b) {
  table::area& mr = data::open(*f.s, "mr_trn");
  const table::field fd = mr.layout()[static_cast<size_t>(mr.column(col))];
  ASSERT_EQ(b.size(), static_cast<size_t>(fd.len));
  f.s->close_all();
  std::fstream file(f.year / "mr_trn.dbf", std::ios::in | std::ios::out | std::ios::binary);
  unsigned char h[12];
  file.read(reinterpret_cast<char*>(h), 12);
  const size_t header = h[8] | h[9] << 8, len = h[10] | h[11] << 8;
  file.seekp(static_cast<std::streamoff>(header + (r - 1) * len + static_cast<size_t>(fd.offset)));
  file.write(b.data(), static_cast<std::streamsize>(b.size()));
  file.close();
  f.s = stock_year::session_on(f.program, table::disk());
}

// The same rows, each day's by record number.
std::vector<std::string> by_day_as_written(std::vector<rp::movement> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const rp::movement& a, const rp::movement& b) {
    return a.date != b.date ? a.date < b.date : a.recno < b.recno;
  });
  return shown(rows);
}

TEST(movements, one_pass_of_odd_rows_and_without_the_order_of_a_day) {
  stock_reports f("stock_movements_odd");
  std::mt19937 rng(1520);
  random_rows(f, rng, 120);
  // A quantity and a rate not written as the engine writes them, read the general way.
  write_bytes(f, 5, "mrt_qty", "1.5         ");
  write_bytes(f, 9, "mrt_rate", "+2.25      ");
  table::area& mr = data::open(*f.s, "mr_trn");
  mr.go(5);
  EXPECT_EQ(mr.number("mrt_qty"), sd("1.5"));
  const std::vector<std::string> asked = {"0001", "0002", "0003", "0009", "0005"};
  for (const bool day_order : {true, false}) {
    rp::movement_needs needs;
    needs.day_order = day_order;
    std::vector<std::vector<std::string>> together(asked.size());
    rp::movement_reader(mr).read_each(
        asked, needs,
        [&](size_t i, std::span<const rp::movement> got) { together[i] = shown(got); });
    size_t all = 0;
    for (size_t i = 0; i < asked.size(); ++i) {
      std::vector<rp::movement> own;
      rp::movement_reader(mr).read(asked[i], rp::key::date, false, own);
      EXPECT_EQ(together[i], day_order ? shown(own) : by_day_as_written(own))
          << asked[i] << (day_order ? "" : " by record number");
      all += own.size();
    }
    EXPECT_EQ(all, 120u);
  }
}

}  // namespace
}  // namespace vemo::testing

namespace vemo::testing {
namespace {

// A table large enough to be read in parts side by side, its items' rows given
// on several threads: each item still gets its own run's rows, once.
TEST(movements, one_pass_of_a_large_table_agrees_with_each_run) {
  stock_reports f("stock_movements_large");
  std::mt19937 rng(15200);
  constexpr int count = 20000;
  const char* narrations[] = {"B", "A", "C", "A"};
  const char* types[] = {"SL", "PV", "CN", "SR"};
  std::vector<changes> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Item 0001 has a third of the rows, many a day; the rest spread over 300 items.
    const int item = i % 3 == 0 ? 1 : static_cast<int>(rng() % 300) + 2;
    char code[8];
    std::snprintf(code, sizeof code, "%04d", item);
    const date d = date(2024, 4, 1) + static_cast<long>(rng() % 40);
    const long long qty = static_cast<long long>(rng() % 9 + 1);
    changes c = {{"mrt_num", value(static_cast<long long>(rng() % 500))},
                 {"mrt_date", value(d)},
                 {"mrt_stkdt", value(rng() % 50 == 0 ? date() : d)},
                 {"mrt_type", value(types[rng() % 4])},
                 {"mrt_io", value(rng() % 2 ? "I" : "O")},
                 {"mrt_icode", value(code)},
                 {"mrt_qty", value(decimal(qty))},
                 {"mrt_free", value(sd("0.25"))},
                 {"mrt_rate", value(sd((std::to_string(rng() % 20) + ".5").c_str()))},
                 {"mrt_amt", value(decimal(qty * 9))},
                 {"mrt_nart", value(narrations[rng() % 4])}};
    if (rng() % 40 == 0) c.push_back({"mrt_sptag", value("NO")});
    rows.push_back(std::move(c));
  }
  stock_year::rows(*f.s, "mr_trn", rows);
  write_bytes(f, 12000, "mrt_qty", "1.5         ");  // read the general way
  auto& mr = data::open(*f.s, "mr_trn");
  for (uint32_t r = 7; r <= mr.reccount(); r += 613) {
    mr.go(r);
    mr.delete_row();
  }
  std::vector<std::string> asked = {"", "12345", "0999", "0002"};  // 0002 twice
  for (int i = 1; i <= 301; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i);
    asked.push_back(code);
  }
  for (const bool day_order : {true, false}) {
    rp::movement_needs needs;
    needs.day_order = day_order;
    std::vector<std::vector<std::string>> together(asked.size());
    std::vector<int> calls(asked.size());
    rp::movement_reader(mr).read_each(asked, needs, [&](size_t i, std::span<const rp::movement> got) {
      ++calls[i];
      together[i] = shown(got);
    });
    size_t all = 0;
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(calls[i], 1) << asked[i];
      std::vector<rp::movement> own;
      rp::movement_reader(mr).read(asked[i], rp::key::date, false, own);
      EXPECT_EQ(together[i], day_order ? shown(own) : by_day_as_written(own)) << asked[i];
      if (i != 3) all += own.size();
    }
    EXPECT_EQ(all, static_cast<size_t>(count) - (count - 7) / 613 - 1);
  }
  // The empty stock dates were filled in the table too.
  for (uint32_t r = 1; r <= mr.reccount(); ++r) {
    mr.go(r);
    if (!mr.deleted()) {
      ASSERT_FALSE(mr.day("mrt_stkdt").empty()) << r;
    }
  }
}

}  // namespace
}  // namespace vemo::testing
