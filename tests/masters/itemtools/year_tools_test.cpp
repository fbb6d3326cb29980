// The year tools on a year with last year's folder beside it: the stock
// transfer (same code, same name under another code, no stock rows, created
// items, items last year does not know), the update of missing heads, a
// missing last year, and a transfer stopped by a failing write.
#include <gtest/gtest.h>

#include "../../setup/year.h"
#include "../item_fixture.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/year_tools.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::masters::itemtools {
namespace {

using base::date;
using base::decimal;
using runtime::choice;
using table::value;

// Relative to the session's program folder. It names the same folder as the fixture's ly, which
// the tests use for direct work on the files.
constexpr const char* last_year = "ABC\\2023\\";

struct row {
  const char *code, *name, *oqty;
};

// Replaces the items of the year the session is on and closes the table again. Opening value and
// rate are the same for each item, so the tests tell items apart by code, name and opening
// quantity.
void fill_items(table::session& s, std::initializer_list<row> rows) {
  table::area& a = s.use("items", {}, true);
  a.zap();
  for (const row& r : rows)
    testing::add_item(a, r.code, r.name,
                      {{"item_oqty", value(decimal::parse(r.oqty))},
                       {"item_opval", value(decimal(1))},
                       {"item_rate", value(decimal(3))}});
  s.close("items");
}

// One session plays both years in turn: the constructor fills the year folder with last year's
// data, copies the files to ly, then refills the folder with this year's. That order matters, as
// the copy takes whatever the folder holds at that moment.
class year_tools_test : public ::testing::Test {
 protected:
  testing::setup_year y{"vemo_itemyears"};
  std::filesystem::path ly = y.program / "ABC" / "2023";

  year_tools_test() {
    fill_items(*y.s, {{"0001", "SOAP", "10"},
                      {"0007", "RICE", "0"},
                      {"0004", "SALT", "7"},
                      {"0005", "SUGAR", "2"},
                      {"0006", "TEA", "1"}});
    table::area& m = y.s->use("mr_trn", {}, true);
    m.zap();
    struct mv {
      const char* code;
      const char* io;
      int qty, day;
    } moves[] = {
        {"0001", "I", 5, 3}, {"0007", "I", 20, 2}, {"0001", "O", 3, 1}, {"0005", "O", 1, 9}};
    for (const mv& v : moves)
      m.append({{"mrt_icode", value(v.code)},
                {"mrt_io", value(v.io)},
                {"mrt_qty", value(decimal(v.qty))},
                {"mrt_date", value(date(2024, 2, v.day))}});
    // The tables are closed first, so that the files are copied with nothing still open in this
    // session.
    y.s->close_all();
    std::filesystem::create_directories(ly);
    for (const auto& e : std::filesystem::directory_iterator(y.year))
      std::filesystem::copy_file(e.path(), ly / e.path().filename());
    // This year.
    fill_items(*y.s, {{"0001", "SOAP", "0"},
                      {"0002", "RICE", "0"},
                      {"0004", "SALT", "0"},
                      {"0009", "GHEE", "3"}});
    // Without moves this year, an item's closing stock depends on its opening alone.
    y.s->use("mr_trn", {}, true).zap();
    y.s->close_all();
  }

  // Reads by record number, so the result follows the stored order and new heads come last. The
  // quantity is written without decimals.
  std::vector<std::string> openings(table::session& s) {
    table::area& a = s.use("items");
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      out.push_back(text_of(a, "item_code") + " " + text_of(a, "item_desc") + " " +
                    number_of(a, "item_oqty").str(0));
    }
    s.close("items");
    return out;
  }
};

TEST_F(year_tools_test, stock_transfer_matches_by_code_then_by_name) {
  {
    table::area& a = y.s->use("items");
    a.go(3);
    a.replace("showstk", value("N"));  // SALT keeps no stock
    y.s->close_all();
  }
  // Answers are queued before the run and used in the order of the questions, so they must follow
  // last year's code order.
  y.msg.answer(choice::yes);  // SUGAR
  y.msg.answer(choice::yes);  // TEA
  // The echo, with the questions where they were asked.
  std::vector<std::string> shown;
  // The log size before the run is the base; the number in front of each echoed text is how many
  // questions had been asked by then.
  const size_t asked = y.msg.log().size();
  const year_result r =
      carry_from_last_year(*y.s, last_year, year_tool::transfer, y.msg, [&](std::string_view t) {
        shown.push_back(std::to_string(y.msg.log().size() - asked) + " " + std::string(t));
      });
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(r.created, (std::vector<std::string>{"  1 SUGAR       1.00", "  2 TEA       1.00"}));
  // The heads come in code order, not stored order: RICE is last year's second record but has code
  // 0007 and comes last. SUGAR's count goes from 0 to 1 between its name and its created line, so
  // the question falls there.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "0 FOLLOWIND UNMATCHED ITEMS HEADS CREATED IN ", "0 " + std::string(54, '-'),
                       "0 ITEM NAME : SOAP", "0 ITEM NAME : SALT", "0 ITEM NAME : SUGAR",
                       "1   1 SUGAR       1.00", "1 ITEM NAME : TEA", "2   2 TEA       1.00",
                       "2 ITEM NAME : RICE"}));
  y.s->close_all();
  // SOAP takes 12 by code, and RICE 0002 takes 20 from last year's 0007 by name. GHEE's 3 becomes
  // 0 since last year has no such item, and new heads continue after the highest code, 0009.
  EXPECT_EQ(openings(*y.s),
            (std::vector<std::string>{"0001 SOAP 12", "0002 RICE 20", "0004 SALT 0", "0009 GHEE 0",
                                      "0010 SUGAR 1", "0011 TEA 1"}));
  table::area& a = y.s->use("items");
  a.go(1);
  EXPECT_EQ(number_of(a, "item_cls"), decimal(12)) << "closing stock from the new opening";
  y.s->close_all();
  fill_cb(*y.s, r.created);
  EXPECT_EQ(y.s->find("cb")->reccount(), 2u);
}

TEST_F(year_tools_test, update_copies_missing_heads_only) {
  fill_items(*y.s, {{"0001", "SOAP", "4"}, {"0002", "RICE", "2"}, {"0004", "SALT", "0"}});
  y.msg.answer(choice::no);   // SUGAR left out
  y.msg.answer(choice::yes);  // TEA
  y.msg.answer(choice::yes);  // RICE: this year's has an opening, so not matched
  const year_result r = carry_from_last_year(*y.s, last_year, year_tool::update, y.msg);
  // The refused SUGAR uses no number, so TEA is 1 and RICE 2. The quantity shown is last year's
  // closing.
  EXPECT_EQ(r.created, (std::vector<std::string>{"  1 TEA       1.00", "  2 RICE      20.00"}));
  y.s->close_all();
  // A copied head keeps last year's opening, not its closing: RICE gets 0 although its line shows
  // 20.00. Heads already here keep theirs, so SOAP stays at 4 and does not become 12.
  EXPECT_EQ(openings(*y.s), (std::vector<std::string>{"0001 SOAP 4", "0002 RICE 2", "0004 SALT 0",
                                                      "0005 TEA 1", "0006 RICE 0"}));
}

TEST_F(year_tools_test, a_missing_last_year_changes_nothing) {
  const auto before = openings(*y.s);
  // The removals add up: a later pass also lacks what the earlier ones took away.
  for (const char* gone : {"MR_TRN", "ITEMS", ""}) {
    SCOPED_TRACE(gone);
    for (const auto& e : std::filesystem::directory_iterator(ly))
      if (base::upper(e.path().stem().string()) == gone || !*gone)
        std::filesystem::remove(e.path());
    for (year_tool t : {year_tool::transfer, year_tool::update}) {
      y.msg.answer(choice::ok);
      bool echoed = false;
      EXPECT_TRUE(
          carry_from_last_year(*y.s, last_year, t, y.msg, [&](std::string_view) { echoed = true; })
              .refused);
      // The heading is the first thing echoed, so silence shows that the refusal came before any
      // work.
      EXPECT_FALSE(echoed);
    }
    y.s->close_all();
    EXPECT_EQ(openings(*y.s), before);
  }
  y.msg.answer(choice::ok);
  EXPECT_TRUE(carry_from_last_year(*y.s, "", year_tool::transfer, y.msg).refused);
}

TEST_F(year_tools_test, a_stopped_transfer_leaves_old_or_new_openings_and_a_second_run_completes) {
  const auto before = openings(*y.s);
  std::vector<std::string> whole;
  {
    // The undisturbed run works on a copy, so the fixture's own year stays as it was for the
    // copies made below.
    const auto copy = vemo::testing::fresh_folder("vemo_itemyears_whole");
    std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    table::session s(copy.string());
    s.set_path("ABC\\2024\\");
    runtime::scripted_messages m;
    m.answer(choice::yes);
    m.answer(choice::yes);
    carry_from_last_year(s, last_year, year_tool::transfer, m);
    s.close_all();
    whole = openings(s);
  }
  for (uint64_t n : {1, 2, 3, 5, 8, 13, 21}) {
    SCOPED_TRACE("failed write " + std::to_string(n));
    const auto copy = vemo::testing::fresh_folder("vemo_itemyears_copy");
    std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    {
      // Declared before the session, so it is destroyed after it; the session's stores write
      // through it until they close.
      table::faultfs ff(table::disk());
      table::session s(copy.string(), [&ff](const std::string& p, bool ex) {
        return std::unique_ptr<table::store>(table::dbf_store::open(ff, p, ex));
      });
      s.set_path("ABC\\2024\\");
      runtime::scripted_messages m;
      m.answer(choice::yes);
      m.answer(choice::yes);
      ff.fail_write(n);
      // The run may throw or get through, and both are accepted. What counts is what the files
      // hold afterwards.
      try {
        carry_from_last_year(s, last_year, year_tool::transfer, m);
      } catch (const std::exception&) {
      }
      // The fault is lifted before closing, yet closing can still throw after a broken run, so
      // that is caught as well.
      ff.reset();
      try {
        s.close_all();
      } catch (const std::exception&) {
      }
    }
    // A new session on the plain disk sees only what reached the files.
    table::session s(copy.string());
    s.set_path("ABC\\2024\\");
    const auto mid = openings(s);
    for (const std::string& line : mid) {
      // Lines are compared whole: SOAP may read 0 or 12, but nothing between, and a half-written
      // head matches neither list.
      const bool old_one = std::find(before.begin(), before.end(), line) != before.end();
      const bool new_one = std::find(whole.begin(), whole.end(), line) != whole.end();
      EXPECT_TRUE(old_one || new_one) << line;
    }
    runtime::scripted_messages m;
    for (int i = 0; i < 2; ++i) m.answer(choice::yes);
    carry_from_last_year(s, last_year, year_tool::transfer, m);
    s.close_all();
    // Equality covers codes and order too, so a head created before the stop must not be created
    // again by the second run.
    EXPECT_EQ(openings(s), whole);
    std::filesystem::remove_all(copy);
  }
}

}  // namespace
}  // namespace vemo::masters::itemtools
