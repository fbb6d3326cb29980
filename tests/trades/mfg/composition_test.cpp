// A manufactured item's composition: stored whole, read back by the item, used
// by the stock receipt form, and a save killed or failing at each write.
#include "trades/mfg/composition.h"

#include <gtest/gtest.h>

#include "../mill_folder.h"
#include "base/failure.h"
#include "stock/entry/stkin.h"
#include "support/folder.h"
#include "support/save_walks.h"

namespace vemo::trades::mfg {
namespace {

using base::decimal;

decimal d(const char* t) { return decimal::parse(t); }

// A composition of item P001 with the parts given, by default for a batch of 10 KGS.
composition paste(std::vector<component> parts, const char* batch = "10") {
  return {"P001", "PASTE", d(batch), "KGS", std::move(parts)};
}

// A year folder with the composition table and three items: P001, which is made, and A001 and
// B001, which go into it. The tests save through the session and read the table back row by row.
class composition_test : public vemo::testing::folder_harness {
 protected:
  composition_test() : folder_harness("vemo_mfg") {
    trades::testing::make_mill_year(dir, ses, ctx);
    trades::testing::make_mfg_comp(dir, ses);
    trades::testing::item(ses, "P001", "PASTE", "KGS");
    trades::testing::item(ses, "A001", "CHALK", "KGS");
    trades::testing::item(ses, "B001", "GUM", "KGS");
    ses.close_all();
  }
  // One pair for a row, in the order scanned, such as P001/A001 with 2.000 of 10.000. The codes
  // are trimmed on the right so that column padding does not enter the comparison.
  std::vector<std::pair<std::string, std::string>> stored_rows() {
    std::vector<std::pair<std::string, std::string>> out;
    ses.use("mfg_comp").scan([&](table::area& a) {
      out.emplace_back(a.text("micode", table::trimmed::right) + "/" +
                           a.text("icode", table::trimmed::right),
                       a.number("used_qty").str(3) + " of " + a.number("mfg_qty").str(3));
    });
    // Closed again so that the next save does not find the table held open by this check.
    ses.close_all();
    return out;
  }
};

// Links the stored composition to the stock receipt: leaving the received line adds one issue line
// for a component.
TEST_F(composition_test, receiving_fifty_of_a_batch_of_ten_issues_its_components) {
  save_composition(ses, paste({{"A001", "CHALK", d("2"), "KGS"}, {"B001", "GUM", d("0.5"), "KGS"}}));
  stock::entry::stock_entry e;
  e.lines.push_back({});
  e.lines[0].icode = "P001";
  e.lines[0].iqty = d("50");
  stock::entry::inward_left(ses, e, 0);
  ASSERT_EQ(e.lines.size(), 3u);
  EXPECT_EQ(e.lines[1].icode, "A001");
  EXPECT_EQ(e.lines[1].oqty, d("10"));
  EXPECT_EQ(e.lines[2].icode, "B001");
  EXPECT_EQ(e.lines[2].oqty, d("2.5"));
  EXPECT_EQ(e.lines[2].unit, "KGS");
}

// The cases run on one table, so each save also has to clear what the case before it stored for
// P001.
TEST_F(composition_test, a_save_replaces_the_items_rows_and_drops_those_of_quantity_zero) {
  struct save_case {
    const char* what;
    std::vector<component> parts;
    std::vector<std::pair<std::string, std::string>> rows;
  };
  // The empty part at the end of the first case stands for a row the user left blank; with no
  // quantity it is not stored.
  const std::vector<save_case> cases = {
      {"two components and the empty last row",
       {{"A001", "CHALK", d("2"), "KGS"}, {"B001", "GUM", d("0.5"), "KGS"}, {}},
       {{"P001/A001", "2.000 of 10.000"}, {"P001/B001", "0.500 of 10.000"}}},
      {"a component set to 0 is gone",
       {{"A001", "CHALK", d("2"), "KGS"}, {"B001", "GUM", d("0"), "KGS"}},
       {{"P001/A001", "2.000 of 10.000"}}},
      {"every component 0: no composition left", {{"A001", "CHALK", d("0"), "KGS"}}, {}},
  };
  // This row shares the component A001 with P001, so a save that cleared rows by component instead
  // of by made item would lose it.
  ses.use("mfg_comp").append({{"micode", "Z001"}, {"icode", "A001"}, {"used_qty", 1}, {"mfg_qty", 1}});
  ses.close_all();
  for (const save_case& c : cases) {
    save_composition(ses, paste(c.parts));
    auto want = c.rows;
    // It was stored first and keeps its place ahead of the rows saved later.
    want.insert(want.begin(), {"Z001/A001", "1.000 of 1.000"});  // another item's row stays
    EXPECT_EQ(stored_rows(), want) << c.what;
  }
  // The last case stored no part, so there is no composition to read, which is not the same as one
  // with an empty list.
  EXPECT_FALSE(read_composition(ses, "P001"));
}

TEST_F(composition_test, a_batch_of_zero_is_refused_and_nothing_is_written) {
  try {
    save_composition(ses, paste({{"A001", "CHALK", d("2"), "KGS"}}, "0"));
    // Reached only if the save returns, which must fail the test; the refusal is expected as an
    // exception.
    ADD_FAILURE() << "saved";
  } catch (const base::failure& f) {
    EXPECT_STREQ(f.what(), no_batch);
  }
  // The batch is refused before any row reaches the table.
  EXPECT_TRUE(stored_rows().empty());
}

TEST_F(composition_test, read_back_with_its_batch_and_listed_by_name) {
  save_composition(ses, paste({{"A001", "CHALK", d("2"), "KGS"}}));
  // A001 is a part of P001 and is composed itself, so both must be listed as made items, and
  // reading P001 must not bring in the parts of A001.
  save_composition(ses, {"A001", "CHALK", d("1"), "KGS", {{"B001", "GUM", d("3"), "GMS"}}});
  // The blank at the end of the code must not hinder the search.
  const auto c = read_composition(ses, "P001 ");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mfg_qty, d("10"));
  EXPECT_EQ(c->mfg_unit, "KGS");
  ASSERT_EQ(c->parts.size(), 1u);
  EXPECT_EQ(c->parts[0].icode, "A001");
  const std::vector<std::pair<std::string, std::string>> names = {{"A001", "CHALK"},
                                                                  {"P001", "PASTE"}};
  EXPECT_EQ(composed_items(ses), names);
}

// A save of a new composition over a stored one, stopped at each write.
struct composition_walks : vemo::testing::save_walks<int> {
  // The walk has a folder of its own, filled once by the constructor with the old composition that
  // the saves replace.
  std::filesystem::path root = vemo::testing::fresh_folder("vemo_mfg_walk");
  composition_walks() {
    table::session s(root.string());
    runtime::context ctx;
    trades::testing::make_mill_year(root, s, ctx);
    trades::testing::make_mfg_comp(root, s);
    s.close_all();
    save_composition(s, paste({{"A001", "CHALK", d("2"), "KGS"}, {"B001", "GUM", d("0.5"), "KGS"}}));
    s.close_all();
  }
  ~composition_walks() override {
    // After a failure the folder stays, so the tables can be looked at.
    if (!HasFailure()) std::filesystem::remove_all(root);
  }
  // Taken after the constructor has stored the old composition, which is the state a broken save
  // must come back to.
  void SetUp() override { take_before(); }
  std::filesystem::path program() const override { return root; }
  // The new parts differ from the old in quantity, batch and order, so a half-done save matches
  // neither state. The zero row also takes the dropping of parts through the walk. Writes go
  // through the given fs, where they can be stopped.
  void run(table::session& s, int, table::filesystem& fs) override {
    save_composition(s, paste({{"B001", "GUM", d("4"), "KGS"}, {"A001", "CHALK", d("1"), "KGS"},
                               {"A001", "CHALK", d("0"), "KGS"}},
                              "20"),
                     fs);
  }
  // Rows are joined in scan order with both quantities, so a missing, extra or mixed row changes
  // the state.
  vemo::testing::books_state state_of(table::session& s) override {
    vemo::testing::books_state out;
    s.use("mfg_comp").scan([&](table::area& a) {
      out.push_back(a.text("micode") + a.text("icode") + a.number("used_qty").str(3) +
                    a.number("mfg_qty").str(3));
    });
    s.close_all();
    return out;
  }
};

// The walk has one scenario, so the 0 passed here and below is not looked at by run.
TEST_F(composition_walks, a_failing_write_leaves_the_old_composition) { failing_writes(0); }
TEST_F(composition_walks, killed_at_each_write_the_old_or_the_new_composition) { killed(0); }

}  // namespace
}  // namespace vemo::trades::mfg
