// The export packing list of a bill: import, save, delete, series apart.
#include "gst/side/packing.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "gst/side/documents.h"
#include "ledger/document.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

// Prepares an empty tmppack and a bill of three lines: one with all its details, one plain, and
// one with no quantity. That last line is what tests the rule for dropping empty rows.
class packing : public ::testing::Test {
 protected:
  packing() {
    make_tmppack(*y.s);
    table::area& tmp = create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    tmp.append({{"id_iname", "BLUE PEN"},
                {"id_idesc", "FINE"},
                {"id_qty", value(d("10"))},
                {"id_unit", "PCS"},
                {"id_hsn", "9608"}});
    tmp.append({{"id_iname", "RED PEN"}, {"id_qty", value(d("5"))}, {"id_unit", "PCS"}});
    tmp.append({{"id_iname", "FREE SAMPLE"}, {"id_qty", value(d("0"))}});
  }
  // Reads a list back through `load_pack`, which refills tmppack. Whatever the test had prepared
  // there is gone afterwards, so it imports again before the next save.
  std::vector<std::string> saved(const pack_bill& b) {
    load_pack(*y.s, b);
    std::vector<std::string> out;
    table::area& t = *y.s->find("tmppack");
    for (t.go_top(); !t.eof(); t.skip()) out.push_back(base::alltrim(t.get("pdesc").text()));
    return out;
  }

  testing::sale_year y{"gst_side_pack"};
  pack_bill a{"P", " ", "0100", 12, date(2024, 6, 5)};
  // Differs from `a` in the series alone, so any mix-up between the two lists must come from
  // ignoring the series.
  pack_bill b{"P", "B", "0100", 12, date(2024, 6, 5)};
};

TEST_F(packing, import_save_drops_empty_rows_and_keeps_series_apart) {
  import_pack(*y.s);
  table::area& t = *y.s->find("tmppack");
  // Import takes all three lines, even the one without a quantity; rows are dropped when saving,
  // not here.
  ASSERT_EQ(t.reccount(), 3u);
  t.go_top();
  // The description joins the item name and the extra description of the line: BLUE PEN and FINE.
  EXPECT_EQ(base::alltrim(t.get("pdesc").text()), "BLUE PEN FINE");
  EXPECT_EQ(base::alltrim(t.get("hsncd").text()), "9608");
  t.go(3);
  t.replace({{"pgrswgt", value(d("12.5"))}});  // no quantity, but a weight: kept
  t.append_blank();                            // nothing at all: dropped
  // No other row has a weight, so the gross total is the 12.5 just entered.
  EXPECT_EQ(pack_sums(*y.s).gross, d("12.5"));
  save_pack(*y.s, a);
  EXPECT_EQ(saved(a), (std::vector<std::string>{"BLUE PEN FINE", "RED PEN", "FREE SAMPLE"}));

  import_pack(*y.s);
  t.go_top();
  // With the first row deleted, RED PEN and the sample remain. This time the sample has neither
  // quantity nor weight, so the save keeps one row.
  t.delete_row();
  save_pack(*y.s, b);
  EXPECT_EQ(saved(b), (std::vector<std::string>{"RED PEN"}));  // the empty sample is dropped
  EXPECT_EQ(saved(a).size(), 3u);                              // the other series keeps its list
  // Saving again replaces the bill's rows; deleting leaves the other series.
  import_pack(*y.s);
  save_pack(*y.s, a);
  // The earlier list of three is replaced, not added to: the fresh import has no weight on the
  // sample, which leaves the two pens.
  EXPECT_EQ(saved(a).size(), 2u);
  delete_pack(*y.s, a);
  EXPECT_TRUE(saved(a).empty());
  EXPECT_EQ(saved(b).size(), 1u);
  table::area& ep = y.area("exppack");
  ep.go_top();
  while (!ep.eof() && ep.deleted()) ep.skip();
  // Looks at the stored table directly. After the deletion the first visible row belongs to series
  // B, and it must carry the account code and date taken from the `pack_bill`.
  EXPECT_EQ(ep.get("p_code").text(), "0100");
  EXPECT_EQ(ep.get("p_date").day(), date(2024, 6, 5));
}

// The packing list of a bill other than export, and the line whose batches a
// packing row is offered: both read the bill's own lines, not another series'.
TEST_F(packing, packing_list_and_batch_item_read_the_bills_lines) {
  y.account("0001", "CASH IN HAND");
  y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
  y.bill("G", 8, date(2024, 8, 5), {{"im_ccode", "0001"}, {"im_ptytin", "03ABCDE1234F1Z5"}});
  table::area& lines = y.area("billdata");
  // The item name is stored on the line as well as in items, so the test can show which of the two
  // the printed list uses.
  auto line = [&](const char* sr, long num, const char* code, const char* name, int qty) {
    lines.append({{"id_vr", "G"},
                  {"id_sr", sr},
                  {"id_num", value(static_cast<long long>(num))},
                  {"id_icode", code},
                  {"id_iname", name},
                  {"id_qty", value(decimal(qty))}});
  };
  line(" ", 8, "0012", "OLD NAME", 5);
  line("B", 8, "0012", "OTHER SERIES", 100);
  line(" ", 9, "0012", "OTHER BILL", 1000);
  // Item 0099 is not in the items table, so its name cannot be looked up although the line exists.
  line(" ", 8, "0099", "GONE ITEM", 3);
  table::area& bm = y.area("billmst");
  bm.go_top();
  layout_values v = packing_list(*y.s, y.ctx);
  table::area& tmp = *y.s->find("tmpbill");
  std::vector<std::string> got;
  for (tmp.go_top(); !tmp.eof(); tmp.skip())
    got.push_back(tmp.get("sn").number().str(0) + " " + base::alltrim(tmp.get("id_iname").text()) +
                  " " + tmp.get("id_qty").number().normalized().str());
  // The first name comes from items, not the OLD NAME stored on the line. The second is empty
  // because its item is missing, hence the two spaces between 2 and 3.
  EXPECT_EQ(got, (std::vector<std::string>{"1 BLUE PEN 5", "2  3"}));
  // Only 5 + 3 gives 8; a line from the other series or the other bill would add 100 or 1000.
  EXPECT_EQ(v["TTQTY"].number(), decimal(8));
  EXPECT_EQ(base::alltrim(v["AM_NAME"].text()), "CASH SALE");
  EXPECT_EQ(base::alltrim(v["AM_TIN"].text()), "03ABCDE1234F1Z5");

  const pack_bill g{"G", " ", "0001", 8, date(2024, 8, 5)};
  EXPECT_EQ(pack_line_item(*y.s, g, 0), "0012");
  // Positions count from zero over the bill's own lines: 0099 is the fourth line added but the
  // second of this bill, so it is at position 1.
  EXPECT_EQ(pack_line_item(*y.s, g, 1), "0099");
  EXPECT_EQ(pack_line_item(*y.s, g, 2), "");
}

// Opens a session whose tables go through the given filesystem, which is how writes can be cut
// short. The lambda keeps a reference to `fs`, so `fs` must outlive the session.
std::unique_ptr<table::session> session_on(const std::filesystem::path& program,
                                           table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC\\2024\\");
  s->set_retry({50, std::chrono::milliseconds(2)});
  return s;
}

// The lists of both series as the tag finds them, and the rows not marked deleted.
std::string lists_of(table::session& s, const pack_bill& a, const pack_bill& b) {
  make_tmppack(s);
  std::string out;
  for (const pack_bill* bill : {&a, &b}) {
    load_pack(s, *bill);
    table::area& t = *s.find("tmppack");
    for (t.go_top(); !t.eof(); t.skip()) out += base::alltrim(t.get("pdesc").text()) + ",";
    out += " | ";
  }
  // The count catches rows that belong to neither list. Before the changes the text is "BLUE PEN
  // FINE,RED PEN, | BLUE PEN FINE,RED PEN, | 4".
  out += std::to_string(data::open(s, "exppack").count_visible());
  s.close_all();
  return out;
}

// A save over the bill's list and a delete of it, killed at each of their writes:
// once the year is opened again both series' lists are as before or as after.
TEST_F(packing, a_save_or_delete_killed_at_each_write_is_whole_or_not_at_all) {
  import_pack(*y.s);
  save_pack(*y.s, a);
  import_pack(*y.s);
  save_pack(*y.s, b);
  // Closes the tables before their files are copied for each run.
  y.s->close_all();
  const std::string before = lists_of(*y.s, a, b);
  struct kill_case {
    const char* name;
    bool erase;
  };
  for (const kill_case& c : {kill_case{"a new list saved", false}, {"the list deleted", true}}) {
    SCOPED_TRACE(c.name);
    const auto copy = vemo::testing::fresh_folder("gst_side_pack_kill");
    // The old copy is removed first, because a recursive copy without an overwrite option fails on
    // files that already exist.
    auto fill = [&] {
      std::filesystem::remove_all(copy);
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    };
    auto work = [&](table::filesystem& fs) {
      auto s = session_on(copy, fs);
      table::area& tmp = make_tmppack(*s);
      tmp.append({{"pdesc", "NEW BOX"}, {"pqty", value(d("2"))}});
      // This row has no quantity and is kept for its net weight.
      tmp.append({{"pdesc", "SECOND BOX"}, {"pnetwgt", value(d("1.5"))}});
      if (c.erase)
        delete_pack(*s, a, fs);
      else
        save_pack(*s, a, fs);
    };
    fill();
    // One run on the plain disk, without a kill, gives the expected end state that the killed runs
    // are compared with.
    work(table::disk());
    const std::string after = lists_of(*session_on(copy, table::disk()), a, b);
    // If both states were equal, the check of a killed run would prove nothing.
    ASSERT_NE(after, before);
    vemo::testing::kill_walk walk;
    walk.prepare = [&](uint64_t) { fill(); };
    walk.work = work;
    walk.check = [&](uint64_t n, bool completed) {
      auto s = session_on(copy, table::disk());
      // Recovery has to run before the lists are read, since a killed posting may have left its
      // work half written. The state judged is the one a user sees after opening the year again.
      ledger::recover(*s);
      s->close_all();
      const std::string now = lists_of(*s, a, b);
      if (completed)
        EXPECT_EQ(now, after) << "write " << n;
      else
        EXPECT_TRUE(now == before || now == after) << "killed at write " << n << ": " << now;
    };
    EXPECT_GT(walk.run(), 1);
    std::filesystem::remove_all(copy);
  }
}

// A save takes the posting hold first: while another posting holds it, the save
// is refused and the saved list stays.
TEST_F(packing, a_save_waits_for_the_posting_hold) {
  import_pack(*y.s);
  save_pack(*y.s, a);
  y.s->close_all();
  const std::string before = lists_of(*y.s, a, b);
  {
    auto other = session_on(y.program, table::disk());
    // The hold lasts to the end of this block, so it is released before the final comparison opens
    // the tables again.
    ledger::posting hold(*other);
    auto s = session_on(y.program, table::disk());
    // Uses a smaller retry setting than `session_on`, so the refusal comes quickly.
    s->set_retry({2, std::chrono::milliseconds(1)});
    make_tmppack(*s).append({{"pdesc", "NEW BOX"}, {"pqty", value(d("2"))}});
    EXPECT_THROW(save_pack(*s, a), std::exception);
  }
  EXPECT_EQ(lists_of(*y.s, a, b), before);
}

}  // namespace
}  // namespace vemo::gst::side
