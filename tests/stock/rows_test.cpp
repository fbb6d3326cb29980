// The counting rules of stock rows and the three recomputes side by side.
#include "stock/rows.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "runtime/scripted_messages.h"
#include "stock/stkproc.h"
#include "stock/stkupdt.h"
#include "stock_year.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;

// Days fall in May 2024. A stkday of 0 leaves mrt_stkdt out of the row. The type stays SL even for
// receipts, so the tests rest on mrt_io for the direction.
changes mrow(const char* code, int day, const char* io, const char* qty, const char* free = "0",
             const char* tag = "", int stkday = 0) {
  changes c{{"mrt_icode", value(code)},       {"mrt_date", value(base::date(2024, 5, day))},
            {"mrt_io", value(io)},            {"mrt_qty", value(sd(qty))},
            {"mrt_free", value(sd(free))},    {"mrt_sptag", value(tag)},
            {"mrt_type", value("SL")},        {"mrt_nart", value("ROW")}};
  if (stkday) c.emplace_back("mrt_stkdt", value(base::date(2024, 5, stkday)));
  return c;
}

struct figures {
  std::string add, sale, fsale, cls, oqty;
  bool operator==(const figures&) const = default;
};
std::ostream& operator<<(std::ostream& o, const figures& f) {
  return o << "add " << f.add << " sale " << f.sale << " fsale " << f.fsale << " cls " << f.cls
           << " oqty " << f.oqty;
}

// s is opened from y, so y has to be declared first: members are built in this order and destroyed
// in reverse.
struct rows_test : ::testing::Test {
  stock_year y{"stock_rows"};
  std::unique_ptr<table::session> s = y.session();

  void item(const char* code, const char* oqty, const char* pack = "0", const char* show = "") {
    stock_year::rows(*s, "items",
                     {{{"item_code", value(code)},
                       {"item_desc", value(std::string("ITEM ") + code)},
                       {"item_oqty", value(sd(oqty))},
                       {"item_pack", value(sd(pack))},
                       {"showstk", value(show)}}});
  }
  void gluto(bool on) {
    table::area& p = s->use("printset", "ps");
    p.go_top();
    p.replace({{"gluto", value(on ? "Y" : "N")}});
    s->close("ps");
  }
  // Walks the records by number and trims the stored code before comparing. The lambda reads
  // whichever record is current, so it is of use only after go. An unknown code gives five empty
  // strings, which equal no real figures.
  figures of(const char* code) {
    table::area& it = s->use("items", "look");
    figures f;
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      if (base::alltrim(it.get("item_code").text()) != code) continue;
      auto n = [&](const char* c) { return it.get(c).number().normalized().str(); };
      f = {n("item_add"), n("item_sale"), n("item_fsale"), n("item_cls"), n("item_oqty")};
    }
    s->close("look");
    return f;
  }
  // Each routine learns its items in its own way: stkupdt takes no list and ignores codes, stkproc
  // reads them from the tmpcode cursor, and updtstk from tmpqac under the column acode.
  void run(const std::string& which, std::vector<std::string> codes) {
    if (which == "stkupdt") {
      runtime::scripted_messages m;
      stkupdt(*s, m);
    } else if (which == "stkproc") {
      table::area& l = create_tmpcode(*s);
      for (const auto& c : codes) l.append({{"code", value(c)}});
      stkproc(*s);
    } else {
      table::area& l = ledger::create_tmpqac(*s);
      for (const auto& c : codes) l.append({{"acode", value(c)}});
      ledger::updtstk(*s);
    }
    s->close_all();
  }
};

TEST_F(rows_test, stock_as_on_a_date_counts_every_row_through_one_prefix_run) {
  item("0101", "10");
  stock_year::rows(*s, "mr_trn",
                   {mrow("0101", 1, "I", "5", "0", "", 9), mrow("0101", 2, "O", "3", "0", "", 1),
                    mrow("0101", 3, "O", "2", "0", "NO", 3), mrow("0102", 1, "I", "99")});
  table::area& mr = ledger::open_table(*s, "mr_trn", table::disk());
  // Opening 10, then +5, -3 and -2. By date the balance is 15, 12 and 10. By stock date the -3
  // comes first, on day 1, and the +5 last, on day 9: 7, then 5, then 10. The row tagged "NO"
  // counts here, and the 99 of item 0102 must not leak in.
  struct c {
    int day;
    by order;
    const char* want;
  } cases[] = {{1, by::date, "15"},      {2, by::date, "12"},      {3, by::date, "10"},
               {30, by::date, "10"},     {1, by::stock_date, "7"}, {8, by::stock_date, "5"},
               {9, by::stock_date, "10"}};
  for (const c& k : cases)
    EXPECT_EQ(stock_on(mr, "0101", sd("10"), base::date(2024, 5, k.day), k.order).normalized().str(),
              k.want)
        << k.day;
  const row_sums all = item_sums(mr, "0101");
  EXPECT_EQ(all.in.normalized().str(), "5");
  EXPECT_EQ(all.out.normalized().str(), "5");
  EXPECT_EQ(stock_on(mr, "0103", sd("4"), base::date(2024, 5, 30)).normalized().str(), "4");
}

TEST_F(rows_test, free_goods_in_packs_three_decimals_half_away_from_zero) {
  // 1 / 2000 is 0.0005 exactly, the tie that separates rounding away from zero (0.001) from
  // rounding to even (0). A pack of 0 means no division, and the free quantity stays as it is.
  struct c {
    const char *free, *pack, *want;
  } cases[] = {{"24", "24", "1"},  {"25", "24", "1.042"}, {"1", "2000", "0.001"},
               {"1", "0", "1"},    {"0.5", "0", "0.5"},   {"2", "3", "0.667"}};
  for (const c& k : cases)
    EXPECT_EQ(free_in_packs(sd(k.free), sd(k.pack)).normalized().str(), k.want)
        << k.free << "/" << k.pack;
}

// Opening 10, in 5, out 3, out 2 tagged "NO"; free goods at pack 24; "i" in
// lower case; showstk "N".
TEST_F(rows_test, the_three_recomputes_side_by_side) {
  item("0101", "10");
  item("0102", "100", "24");
  item("0103", "10");
  item("0104", "7", "0", "N");
  stock_year::rows(*s, "mr_trn",
                   {mrow("0101", 1, "I", "5"), mrow("0101", 2, "O", "3"),
                    mrow("0101", 3, "O", "2", "0", "NO"), mrow("0102", 1, "O", "48", "24"),
                    mrow("0103", 1, "i", "4"), mrow("0104", 1, "I", "3")});
  gluto(true);
  const std::vector<std::string> codes = {"0101", "0102", "0103", "0104"};
  struct c {
    const char* routine;
    // Only stkupdt skips the "NO" row (10 + 5 - 3 = 12) and takes "i" as a receipt (14); the
    // others give 10 and 6. All agree on 100 - 48 - 24 / 24 = 51. For showstk "N" each closes at
    // 0, but stkupdt clears the opening quantity too. updtstk writes the free goods and the
    // closing, and leaves item_add and item_sale alone.
    std::vector<figures> want;  // 0101 .. 0104
  } cases[] = {
      {"stkupdt",
       {{"5", "3", "0", "12", "10"},
        {"0", "48", "24", "51", "100"},
        {"4", "0", "0", "14", "10"},
        {"0", "0", "0", "0", "0"}}},
      {"stkproc",
       {{"5", "5", "0", "10", "10"},
        {"0", "48", "24", "51", "100"},
        {"0", "4", "0", "6", "10"},
        {"3", "0", "0", "0", "7"}}},
      {"updtstk",
       {{"0", "0", "0", "10", "10"},
        {"0", "0", "24", "51", "100"},
        {"0", "0", "0", "6", "10"},
        {"0", "0", "0", "0", "7"}}},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.routine);
    {  // the totals as they stood
      table::area& it = s->use("items", "reset");
      // Without this the routines would see each other's results: stkupdt sets the opening of 0104
      // to 0, and the additions and sales left by stkproc would still stand after updtstk.
      const std::map<std::string, const char*> opening = {
          {"0101", "10"}, {"0102", "100"}, {"0103", "10"}, {"0104", "7"}};
      for (uint32_t r = 1; r <= it.reccount(); ++r) {
        it.go(r);
        auto o = opening.find(base::alltrim(it.get("item_code").text()));
        if (o == opening.end()) continue;
        it.replace({{"item_add", value(decimal())},
                    {"item_sale", value(decimal())},
                    {"item_fsale", value(decimal())},
                    {"item_cls", value(decimal())},
                    {"item_oqty", value(sd(o->second))}});
      }
      s->close("reset");
    }
    run(k.routine, codes);
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(of(codes[i].c_str()), k.want[i]) << codes[i];
  }
}

TEST_F(rows_test, stkproc_moves_a_free_goods_item_closing_by_each_receipt) {
  item("0102", "100", "24");
  gluto(true);
  stock_year::rows(*s, "mr_trn", {mrow("0102", 1, "O", "48", "24")});
  run("stkproc", {"0102"});
  EXPECT_EQ(of("0102").cls, "51");
  stock_year::rows(*s, "mr_trn", {mrow("0102", 2, "I", "5")});
  // The code is listed twice but its rows count once: 100 + 5 - 48 - 1 = 56, with 5 added and not
  // 10.
  run("stkproc", {"0102", "0102"});
  EXPECT_EQ(of("0102"), (figures{"5", "48", "24", "56", "100"}));
}

TEST_F(rows_test, stkproc_over_an_empty_list_or_an_unknown_code_changes_nothing) {
  item("0101", "10");
  stock_year::rows(*s, "mr_trn", {mrow("0101", 1, "I", "5")});
  run("stkproc", {});
  run("stkproc", {"0999"});
  // The receipt of 5 is there to be counted, so a recompute of this item would show up as 5 added
  // and a closing of 15.
  EXPECT_EQ(of("0101"), (figures{"0", "0", "0", "0", "10"}));
}

}  // namespace
}  // namespace vemo::stock
