// The item code transfer on a fixture year: each table row by row against the
// rule, both items' closing stock against a recompute, the refusals; and a
// transfer that fails or is killed at each write leaves every table old or every
// one new.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "base/failure.h"
#include "ledger/journal.h"
#include "ledger/rows.h"
#include "stock/entry/itemtrf.h"
#include "stock_year.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::testing {
namespace {

using base::date;
using stock::entry::item_transfer;

date d(int m, int day, int y = 2024) { return date(y, m, day); }

struct line_table {
  const char* table;
  const char* code;
  const char* date;
  const char* kind;  // the box that moves it, "" for never
};
const line_table tables[] = {
    {"billdata", "id_icode", "id_date", "Sale"},    {"srdata", "id_icode", "id_date", "Sale"},
    {"purdata", "id_icode", "id_date", "Purchase"}, {"prdata", "id_icode", "id_date", ""},
    {"mr_trn", "mrt_icode", "mrt_date", "Stock"},   {"stkindet", "stk_icode", "stk_dated", "Stock"},
    {"chldata", "id_icode", "id_date", "Challan"},  {"podata", "id_icode", "id_date", "Challan"},
    {"saletrn", "id_icode", "id_date", "Performa"},
};
// Days of the lines of item 0001 in every table: the range is May, both ends in.
const date days[] = {d(4, 30), d(5, 1), d(5, 17), d(5, 31), d(6, 1)};

struct transfer_year : stock_year {
  explicit transfer_year(const std::string& prefix) : stock_year(prefix) {
    for (const char* t :
         {"billdata", "srdata", "purdata", "prdata", "podata", "saletrn", "chldata"})
      make(year, t);
    make(year, "lock");
    auto s = session();
    for (const line_table& t : tables) {
      std::vector<changes> rs;
      for (size_t i = 0; i < std::size(days); ++i)
        for (const char* code : {"0001", "0003"}) {
          changes c = {{t.code, value(code)}, {t.date, value(days[i])}};
          if (std::string(t.table) == "mr_trn") {
            c.push_back({"mrt_io", value(i % 2 ? "O" : "I")});
            c.push_back({"mrt_qty", value(decimal(static_cast<long long>(i + 1)))});
            c.push_back({"mrt_nart", value("ROW " + std::to_string(i))});
          }
          rs.push_back(c);
        }
      rows(*s, t.table, rs);
    }
  }
  // Every line's code, table by table.
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    auto s = session();
    for (const line_table& t : tables)
      for (const std::string& l : live(*s, t.table, {t.code, t.date}))
        out.push_back(std::string(t.table) + ":" + l);
    return out;
  }
  decimal cls(const char* code) const {
    auto s = session();
    for (const std::string& l : live(*s, "items", {"item_code", "item_cls"}))
      if (l.rfind(std::string(code) + "|", 0) == 0) return decimal::parse(l.substr(5));
    return {};
  }
  // item_oqty plus receipts less issues of the item's stock rows.
  decimal recompute(const char* code) const {
    auto s = session();
    decimal q;
    for (const std::string& l : live(*s, "items", {"item_code", "item_oqty"}))
      if (l.rfind(std::string(code) + "|", 0) == 0) q = decimal::parse(l.substr(5));
    for (const std::string& l : live(*s, "mr_trn", {"mrt_icode", "mrt_io", "mrt_qty"}))
      if (l.rfind(std::string(code) + "|", 0) == 0)
        q += decimal(l[5] == 'I' ? 1 : -1) * decimal::parse(l.substr(7));
    return q;
  }
};

// The codes the rule gives: 0001 lines of May in a ticked table move to 0002.
std::vector<std::string> expected(const transfer_year& y, const item_transfer& t,
                                  const std::vector<std::string>& before) {
  std::vector<std::string> out;
  (void)y;
  for (const std::string& l : before) {
    const std::string table = l.substr(0, l.find(':'));
    std::string kind;
    for (const line_table& x : tables)
      if (table == x.table) kind = x.kind;
    const bool ticked = (kind == "Sale" && t.sale) || (kind == "Purchase" && t.purchase) ||
                        (kind == "Stock" && t.stock) || (kind == "Challan" && t.challan) ||
                        (kind == "Performa" && t.performa);
    const std::string rest = l.substr(l.find(':') + 1);
    const date day = *date::parse_dmy(rest.substr(5));
    if (ticked && rest.rfind("0001|", 0) == 0 && day >= t.from && day <= t.to)
      out.push_back(table + ":0002|" + rest.substr(5));
    else
      out.push_back(l);
  }
  return out;
}

item_transfer may(std::function<void(item_transfer&)> f = {}) {
  item_transfer t{"0001", "0002", d(5, 1), d(5, 31)};
  if (f) f(t);
  return t;
}

struct tcase {
  const char* name;
  item_transfer t;
  bool stock_kept = true;
};

TEST(item_transfer, every_table_row_by_row) {
  const std::vector<tcase> cases = {
      {"all boxes: the From and To days move, the days outside stay", may()},
      {"\"Stock\" unticked: bills and stock rows part",
       may([](item_transfer& t) { t.stock = false; })},
      {"only \"Sale\": sale lines and notes move, purchase-side notes never",
       may([](item_transfer& t) { t.purchase = t.stock = t.challan = t.performa = false; })},
      {"a company without stock", may(), false},
  };
  for (const tcase& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_year y("vemo_itemtrf");
    if (!c.stock_kept) y.ctx.company.org_stk = "N";
    const auto before = y.codes();
    const decimal cls1 = y.cls("0001"), cls2 = y.cls("0002");
    auto s = y.session();
    EXPECT_GT(stock::entry::transfer_item(*s, y.ctx, c.t), 0);
    s->close_all();
    const auto want = expected(y, c.t, before), got = y.codes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
    if (c.stock_kept) {
      EXPECT_EQ(y.cls("0001"), y.recompute("0001"));
      EXPECT_EQ(y.cls("0002"), y.recompute("0002"));
    } else {
      EXPECT_EQ(y.cls("0001"), cls1);
      EXPECT_EQ(y.cls("0002"), cls2);
    }
    // The openings stay with their items.
    auto r = y.session();
    EXPECT_EQ(live(*r, "items", {"item_code", "item_oqty"}),
              (std::vector<std::string>{"0001|100", "0002|50", "0003|0"}));
  }
}

TEST(item_transfer, refusals_change_nothing) {
  transfer_year y("vemo_itemtrf_refused");
  {
    auto s = y.session();
    stock_year::rows(
        *s, "lock",
        {{{"type", value("SV")}, {"lsdate", value(d(5, 20))}, {"ledate", value(d(6, 30))}},
         {{"type", value("PV")}, {"lsdate", value(d(4, 1))}, {"ledate", value(d(4, 30))}}});
  }
  const auto before = y.codes();
  struct refusal {
    item_transfer t;
    const char* message;
  } refusals[] = {
      {may([](item_transfer& t) { t.old_code = ""; }), "Old Code Empty"},
      {may([](item_transfer& t) { t.new_code = " "; }), "New Code Empty"},
      {may([](item_transfer& t) { t.new_code = "0001"; }), "Both Code Never Same"},
      {may(), "This Priod Date is Lock Ask to Administrator"},  // a sale line of 31/05
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.message);
    auto s = y.session();
    try {
      stock::entry::transfer_item(*s, y.ctx, r.t);
      ADD_FAILURE() << "not refused";
    } catch (const base::failure& f) {
      EXPECT_EQ(std::string(f.what()), r.message);
    }
    s->close_all();
    EXPECT_EQ(y.codes(), before);
  }
  // Sale lines outside the locked days, purchases outside theirs: it goes through.
  auto s = y.session();
  EXPECT_GT(stock::entry::transfer_item(*s, y.ctx, may([](item_transfer& t) { t.to = d(5, 19); })),
            0);
}

// `copy` made anew from the program folder `from`.
void refill(const std::filesystem::path& copy, const std::filesystem::path& from) {
  std::filesystem::remove_all(copy);
  std::filesystem::copy(from, copy, std::filesystem::copy_options::recursive);
}

// Every line's code, table by table, once the year in `program` is opened again.
std::vector<std::string> codes_after_recovery(const std::filesystem::path& program) {
  std::vector<std::string> out;
  auto s = stock_year::session_on(program, table::disk());
  ledger::recover(*s);
  s->close_all();
  for (const line_table& x : tables)
    for (const std::string& l : live(*s, x.table, {x.code, x.date}))
      out.push_back(std::string(x.table) + ":" + l);
  return out;
}

// Killed at each of its writes: once the year is opened again every table holds
// the old codes or every one the new.
TEST(item_transfer, killed_at_each_write_is_whole_or_not_at_all) {
  transfer_year y("vemo_itemtrf_kill");
  const auto before = y.codes();
  const item_transfer t = may();
  const auto after = expected(y, t, before);
  const auto copy = fresh_folder("vemo_itemtrf_kill_copy");
  auto fill = [&] { refill(copy, y.program); };
  auto codes_in = [&] { return codes_after_recovery(copy); };
  kill_walk walk;
  walk.prepare = [&](uint64_t) { fill(); };
  walk.work = [&](table::filesystem& fs) {
    stock::entry::transfer_item(*stock_year::session_on(copy, fs), y.ctx, t, fs);
  };
  walk.check = [&](uint64_t n, bool completed) {
    const auto now = codes_in();
    if (completed)
      EXPECT_EQ(now, after) << "write " << n;
    else
      EXPECT_TRUE(now == before || now == after) << "killed at write " << n;
  };
  walk.step = 3;
  EXPECT_GT(walk.run(), 1);
  // A failed write at points through it.
  for (uint64_t n : {0, 1, 2, 4, 8, 16, 32, 64}) {
    SCOPED_TRACE(n);
    fill();
    {
      table::faultfs ff(table::disk());
      ff.fail_write(n + 1);
      try {
        stock::entry::transfer_item(*stock_year::session_on(copy, ff), y.ctx, t, ff);
      } catch (const std::exception&) {
      }
      ff.reset();
    }
    const auto now = codes_in();
    EXPECT_TRUE(now == before || now == after);
  }
  std::filesystem::remove_all(copy);
}

// Thousands of lines in two tables (changed side by side): every row and every
// item tag follows, and a write failing at points through it leaves all old.
TEST(item_transfer, many_rows_in_two_tables) {
  transfer_year y("vemo_itemtrf_many");
  {
    auto s = y.session();
    std::vector<changes> lines, stock;
    for (int i = 0; i < 4200; ++i) {
      const date day = d(5, 1) + static_cast<long>(i % 31);
      const char* code = i % 5 == 4 ? "0003" : "0001";
      lines.push_back({{"id_icode", value(code)}, {"id_date", value(day)}});
      stock.push_back({{"mrt_icode", value(code)},
                       {"mrt_date", value(day)},
                       {"mrt_io", value(i % 2 ? "O" : "I")},
                       {"mrt_qty", value(decimal(1))},
                       {"mrt_nart", value("ROW " + std::to_string(i))}});
    }
    stock_year::rows(*s, "billdata", lines);
    stock_year::rows(*s, "mr_trn", stock);
  }
  const auto before = y.codes();
  const item_transfer t = may();
  const auto after = expected(y, t, before);
  // The rows each item tag finds under a code, against a scan of the column.
  auto tags_follow = [](const std::filesystem::path& program) {
    auto s = stock_year::session_on(program, table::disk());
    ledger::recover(*s);
    for (auto [table, tag, column] : {std::tuple{"billdata", "idicdt", "id_icode"},
                                      std::tuple{"mr_trn", "mrticdt", "mrt_icode"},
                                      std::tuple{"mr_trn", "mrticst", "mrt_icode"}})
      for (const char* code : {"0001", "0002", "0003"}) {
        table::area& a = s->use(table, "look");
        std::vector<uint32_t> scanned;
        for (uint32_t r = 1; r <= a.reccount(); ++r) {
          a.go(r);
          if (!a.deleted() && base::rtrim(a.text(column)) == code) scanned.push_back(r);
        }
        std::vector<uint32_t> found = ledger::rows_with_prefix(a, tag, code);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, scanned) << table << " " << tag << " " << code;
        s->close("look");
      }
  };
  const auto copy = fresh_folder("vemo_itemtrf_many_copy");
  auto fill = [&] { refill(copy, y.program); };
  auto codes_in = [&] { return codes_after_recovery(copy); };
  uint64_t writes = 0;
  {
    fill();
    table::faultfs ff(table::disk());
    EXPECT_GT(stock::entry::transfer_item(*stock_year::session_on(copy, ff), y.ctx, t, ff), 6000);
    writes = ff.writes();
  }
  EXPECT_EQ(codes_in(), after);
  tags_follow(copy);
  for (uint64_t n : {uint64_t{5}, writes / 3, writes / 2, writes - 4}) {
    SCOPED_TRACE(n);
    fill();
    {
      table::faultfs ff(table::disk());
      ff.fail_write(n);
      EXPECT_THROW(stock::entry::transfer_item(*stock_year::session_on(copy, ff), y.ctx, t, ff),
                   std::exception);
    }
    const auto now = codes_in();
    // Only a failure past the tables' last write (the journal's end) leaves them new.
    EXPECT_TRUE(now == before || (n == writes - 4 && now == after));
    tags_follow(copy);
  }
  std::filesystem::remove_all(copy);
}

}  // namespace
}  // namespace vemo::testing
