// The period lists: which rows, their numbering and names, and that the
// shared tables are only read.
#include "trades/mill/lists.h"

#include <gtest/gtest.h>

#include <map>

#include "base/text.h"

#include "../mill_folder.h"
#include "support/folder.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;

// Four inward passes and two milling entries, with gaps in their look-ups on purpose: a pass
// without an item, a pass whose party and item are in no table, and an entry whose type is
// unknown.
class lists_test : public vemo::testing::folder_harness {
 protected:
  lists_test() : folder_harness("vemo_mill_lists") {
    testing::make_mill_year(dir, ses, ctx);
    testing::party(ses, "0001", "RAM RICE", "KARNAL");
    testing::party(ses, "0002", "SHAM AGRO", "PANIPAT");
    testing::item(ses, "PD01", "PADDY 1121");
    ses.use("jobsetup")
        .append({{"job_type", "RAW"}, {"job_desc", "RAW MILLING OF LONG GRAIN PADDY 1121"}});
    auto& g = ses.use("gatein");
    // Stored out of number order.
    pass(g, 3, date(2024, 5, 2), "0001", "PD01", "10.000");
    pass(g, 1, date(2024, 5, 1), "0002", "PD01", "20.500");
    pass(g, 2, date(2024, 5, 2), "0001", "", "30.250");
    // Neither 0009 nor ZZ99 has a master row, so this pass must still be listed, with both names
    // blank.
    pass(g, 4, date(2024, 6, 1), "0009", "ZZ99", "1.000");
    auto& m = ses.use("milling");
    m.append({{"m_no", 2},
              {"m_date", date(2024, 7, 1)},
              {"m_pcode", "0001"},
              {"m_type", "RAW"},
              {"m_icode", "PD01"},
              {"m_cqty", decimal(100)}});
    // No type row matches XXX and no item is given, so the register shows this entry with the
    // party's name alone.
    m.append({{"m_no", 1}, {"m_date", date(2024, 7, 1)}, {"m_pcode", "0002"}, {"m_type", "XXX"}});
  }
  static void pass(table::area& g, int n, date d, const char* party, const char* item,
                   const char* net) {
    g.append({{"g_no", n},
              {"g_date", d},
              {"g_pcode", party},
              {"g_icode", item},
              {"g_veh_net", decimal::parse(net)}});
  }
  // The numbers listed, the serials and names beside them.
  static std::vector<std::string> listed(table::area& l, bool mill = false) {
    std::vector<std::string> out;
    // Walks the list in its own order, giving texts such as "2 1 RAM RICE/": pass 2, serial 1, the
    // party, and no item.
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back(std::to_string(l.number(mill ? "m_no" : "g_no").to_ll()) + " " +
                    std::to_string(l.number("srn").to_ll()) + " " + l.text("pname") + "/" +
                    l.text("iname") + (mill ? "/" + l.text("m_desc") : ""));
    return out;
  }
  // Reads by record number and not in index order, so the copy is the same whichever order a list
  // build has left set. A table already open is used as it is.
  std::vector<table::row> rows(const char* table) {
    table::area& a = ses.find(table) ? *ses.find(table) : ses.use(table);
    std::vector<table::row> all;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      all.push_back(a.scatter());
    }
    return all;
  }
};

// The copy of gatein is taken before the first build and compared after the last, so a change made
// by one of the builds would show.
TEST_F(lists_test, the_rows_of_the_period_are_numbered_in_number_order_and_named) {
  const std::vector<table::row> before = rows("gatein");
  struct list_case {
    date from, to;
    const char* pcode;
    std::vector<std::string> rows;
  };
  // Serials start again at 1 for each list: on 02/05/2024 passes 2 and 3 get 1 and 2. An empty
  // party code means no limit by party. In the last case party 0001 has no pass from June on, and
  // the list is empty instead of refused.
  for (const list_case& c : std::vector<list_case>{
           {date(2024, 4, 1),
            date(2025, 3, 31),
            "",
            {"1 1 SHAM AGRO/PADDY 1121", "2 2 RAM RICE/", "3 3 RAM RICE/PADDY 1121", "4 4 /"}},
           {date(2024, 5, 2), date(2024, 5, 2), "", {"2 1 RAM RICE/", "3 2 RAM RICE/PADDY 1121"}},
           {date(2024, 4, 1),
            date(2025, 3, 31),
            "0001",
            {"2 1 RAM RICE/", "3 2 RAM RICE/PADDY 1121"}},
           {date(2024, 6, 1), date(2025, 3, 31), "0001", {}},
       }) {
    SCOPED_TRACE(c.from.dmy() + " " + c.to.dmy() + " " + c.pcode);
    table::area& l = build_list(ses, member::gtinlist, {c.from, c.to, c.pcode});
    EXPECT_EQ(l.alias(), "gtinlist");
    EXPECT_EQ(listed(l), c.rows);
  }
  EXPECT_EQ(rows("gatein"), before);  // the shared table is only read
  ASSERT_NE(ses.find("gatein"), nullptr);
  // The build leaves gatein open and ordered by number, which agrees with the lists starting at
  // the lowest number although pass 3 was stored first.
  ASSERT_NE(ses.find("gatein")->current_order(), nullptr);
  EXPECT_EQ(base::lower(ses.find("gatein")->current_order()->name()), "gno");
}

// The stored description is longer than the column of the list; "RAW MILLING OF LONG GRAIN" is
// exactly 25 characters.
TEST_F(lists_test, the_register_cuts_the_type_description_to_25_and_totals_recompute) {
  table::area& l = build_list(ses, member::millreg, {date(2024, 4, 1), date(2025, 3, 31), ""});
  EXPECT_EQ(listed(l, true),
            (std::vector<std::string>{"1 1 SHAM AGRO//",
                                      "2 2 RAM RICE/PADDY 1121/RAW MILLING OF LONG GRAIN"}));
  // Both entries are dated inside the period, so the listed quantities must add up to those of the
  // whole table, here 100 from entry 2 alone.
  decimal total, listed_total;
  auto& m = ses.use("milling");
  for (m.go_top(); !m.eof(); m.skip()) total += m.number("m_cqty");
  for (l.go_top(); !l.eof(); l.skip()) listed_total += l.number("m_cqty");
  EXPECT_EQ(listed_total, total);
}

}  // namespace
}  // namespace vemo::trades::mill
