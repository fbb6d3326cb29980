// The stock in/out entry without widgets: checks, lines, challans, and each
// save and delete checked row by row against an independent recompute.
#include "stock/entry/stkin.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "ledger/rows.h"
#include "runtime/scripted_messages.h"
#include "stock_year.h"
#include "support/stale_copy.h"

namespace vemo::stock::entry {
namespace {

using namespace vemo::testing;

// The amount follows from the inward quantity: "10" at "8" gives 80.00. The outward quantity is
// left at its default, so a line made here has a single direction.
line in_line(const char* code, const char* qty, const char* rate, const char* detail = "") {
  line l;
  l.icode = code;
  l.unit = "PCS";
  l.iqty = sd(qty);
  l.rate = sd(rate);
  l.amt = base::round(l.iqty * l.rate, 2);
  l.detail = detail;
  return l;
}
// Starting from an inward quantity of 0 keeps the line purely outward; the amount must then be
// worked out again, because in_line made it 0. For 5 at 10 it is +50 here, while a saved line
// holds -50.
line out_line(const char* code, const char* qty, const char* rate, const char* detail = "") {
  line l = in_line(code, "0", rate, detail);
  l.oqty = sd(qty);
  l.amt = base::round(l.oqty * l.rate, 2);  // left from its outward cell: no sign yet
  return l;
}

// Member order matters: s is opened from y, so y has to be declared first, and it also outlives
// the session when the fixture is destroyed.
struct stkin_test : ::testing::Test {
  stock_year y{"stock_entry"};
  std::unique_ptr<table::session> s = y.session();
  runtime::scripted_messages msg;

  // Day is a day of June 2024, inside the year the date checks accept (1 April 2024 to 31 March
  // 2025). The remark is given in small letters on purpose: the header is expected to hold it as
  // BY ROAD.
  stock_entry entry(long num, int day, std::vector<line> lines, const char* party = "0101",
                    long chl = 0) {
    stock_entry e;
    e.h.num = num;
    e.h.date = base::date(2024, 6, day);
    e.h.party = party;
    e.h.chl = chl;
    e.h.rem = "by road";
    e.lines = std::move(lines);
    return e;
  }
  // Gives one string per live row, its columns joined by "|" in the order asked for. Every table
  // of the session is closed first, so a table::area reference taken before the call must not be
  // used after it.
  std::vector<std::string> rows(const char* t, std::vector<std::string> cols) {
    s->close_all();
    return live(*s, t, cols);
  }
  // item_add, item_sale, item_cls of every item, recomputed from the live rows
  // of mr_trn by a plain scan, beside the stored ones.
  void expect_totals_recomputed() {
    s->close_all();
    // The three slots for an item code are added, sold and closing, in that order.
    std::map<std::string, std::array<decimal, 3>> want;
    table::area& it = s->use("items", "chk_items");
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      // Closing starts from the opening quantity and the other two from zero, so an item without
      // stock rows must still show its opening as its closing.
      want[base::alltrim(it.get("item_code").text())] = {decimal(), decimal(),
                                                           it.get("item_oqty").number()};
    }
    table::area& mr = s->use("mr_trn", "chk_mr");
    // Rows are visited by record number, and reccount counts deleted ones too, hence the skip
    // below; without it an erased entry would still weigh on the expected totals.
    for (uint32_t r = 1; r <= mr.reccount(); ++r) {
      mr.go(r);
      if (mr.deleted()) continue;
      // A stock row whose code has no item just creates a new map entry here. The last loop walks
      // the items alone, so such an entry is never compared.
      auto& w = want[base::alltrim(mr.get("mrt_icode").text())];
      const decimal q = mr.get("mrt_qty").number();
      // A sale return (type SR with its kind letter) takes back what was sold.
      const bool returned = base::alltrim(mr.get("mrt_type").text()) == "SR" &&
                            !base::alltrim(mr.get("mrt_vr").text()).empty();
      if (mr.get("mrt_io").text() == "I") {
        // A return of 3 makes sold 3 less and closing 3 more and leaves added alone. A plain
        // inward row of 3 raises added and closing instead.
        w[returned ? 1 : 0] += returned ? -q : q;
        w[2] += q;
      } else {
        // Whatever is not "I" counts as outward.
        w[1] += q;
        w[2] -= q;
      }
    }
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      const auto& w = want[base::alltrim(it.get("item_code").text())];
      EXPECT_EQ(it.get("item_add").number(), w[0]) << r;
      EXPECT_EQ(it.get("item_sale").number(), w[1]) << r;
      EXPECT_EQ(it.get("item_cls").number(), w[2]) << r;
    }
    s->close_all();
  }
};

// The expected strings in the tests follow the column order of these three lists, so reordering a
// list means reordering those strings.
const std::vector<std::string> head_cols = {"stk_num", "stk_date", "stk_pcode", "stk_netqty",
                                            "stk_amt", "stk_chl",  "stk_rem"};
const std::vector<std::string> line_cols = {"stk_numd", "stk_icode", "stk_iqty", "stk_oqty",
                                            "stk_rate", "stk_amt",   "stk_detail"};
const std::vector<std::string> mr_cols = {"mrt_num", "mrt_date", "mrt_type", "mrt_ref",
                                          "mrt_vr",  "mrt_io",   "mrt_acode", "mrt_icode",
                                          "mrt_qty", "mrt_amt",  "mrt_nart",  "mrt_stkdt"};

// One inward and one outward line show how the directions are kept apart. The header quantity is
// the inward 10 alone, not 10 - 5, while its amount is the signed sum 80 - 50 = 30. Stock rows
// carry amounts without a sign, since mrt_io gives the direction. Detail is in capitals in
// stkindet but as typed in the narration, and an empty detail leaves two spaces there.
TEST_F(stkin_test, an_added_entry_writes_header_lines_and_rows_and_moves_the_totals) {
  stock_entry e = entry(1, 5, {in_line("0001", "10", "8", "box a"), out_line("0002", "5", "10")}, "0101", 77);
  const saved r = save(*s, y.ctx, msg, save_mode::add, e, true);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(rows("stkin", head_cols),
            (std::vector<std::string>{"1|05/06/2024|0101|10|30|77|BY ROAD"}));
  EXPECT_EQ(rows("stkindet", line_cols),
            (std::vector<std::string>{"1|0001|10|0|8|80|BOX A", "1|0002|0|5|10|-50|"}));
  EXPECT_EQ(rows("mr_trn", mr_cols),
            (std::vector<std::string>{
                "1|05/06/2024|SR|0000000001||I|0101|0001|10|80|"
                "STOCK IN SR.NO. 1 box a RAM TRADERS CHL NO. 77|05/06/2024",
                "1|05/06/2024|SR|0000000001||O|0101|0002|5|50|"
                "STOCK ISSUE SR.NO. 1  RAM TRADERS CHL NO. 77|05/06/2024"}));
  expect_totals_recomputed();
}

// The return is written straight to mr_trn, not through save, so the totals check also covers a
// row that save did not post. Only its mrt_vr tells it from the entry's own rows, and a match on
// type and reference alone would delete it along with them.
TEST_F(stkin_test, edit_replaces_the_entry_and_keeps_a_sale_return_of_the_same_number) {
  // a sale return 42 of kind R: same type and reference, its own kind
  stock_year::rows(*s, "mr_trn",
                   {{{"mrt_num", value(decimal(42))}, {"mrt_type", value("SR")},
                     {"mrt_ref", value("0000000042")}, {"mrt_vr", value("R")},
                     {"mrt_io", value("I")}, {"mrt_icode", value("0001")},
                     {"mrt_qty", value(decimal(3))}, {"mrt_date", value(base::date(2024, 6, 1))}}});
  save(*s, y.ctx, msg, save_mode::add, entry(42, 5, {in_line("0001", "10", "8")}), false);
  // The edit drops item 0001 and brings in 0002, so the totals of both must move: those of the
  // item that left the entry as well as those of the new one.
  save(*s, y.ctx, msg, save_mode::edit, entry(42, 6, {out_line("0002", "4", "10")}, "0102"));
  EXPECT_EQ(rows("stkin", head_cols),
            (std::vector<std::string>{"42|06/06/2024|0102|0|-40|0|BY ROAD"}));
  EXPECT_EQ(rows("stkindet", line_cols), (std::vector<std::string>{"42|0002|0|4|10|-40|"}));
  const auto mr = rows("mr_trn", {"mrt_vr", "mrt_io", "mrt_icode", "mrt_qty", "mrt_nart"});
  EXPECT_EQ(mr, (std::vector<std::string>{"R|I|0001|3|",
                                          "|O|0002|4|STOCK ISSUE SR.NO. 42  SHYAM & CO"}));
  expect_totals_recomputed();
  erase(*s, y.ctx, 42);
  EXPECT_TRUE(rows("stkin", head_cols).empty());
  EXPECT_TRUE(rows("stkindet", line_cols).empty());
  EXPECT_EQ(rows("mr_trn", {"mrt_vr"}), (std::vector<std::string>{"R"}));
  expect_totals_recomputed();
}

// The entry has a coded line with quantity 0 and a wholly blank line. A false "written" therefore
// has two outcomes: adding leaves the tables empty, whereas editing has removed the stored header
// and its stock rows.
TEST_F(stkin_test, zero_quantities_save_nothing_when_adding_and_delete_when_editing) {
  stock_entry zero = entry(1, 5, {in_line("0001", "0", "8"), line{}});
  EXPECT_FALSE(save(*s, y.ctx, msg, save_mode::add, zero, true).written);
  EXPECT_TRUE(rows("stkin", head_cols).empty());
  save(*s, y.ctx, msg, save_mode::add, entry(1, 5, {in_line("0001", "10", "8")}), true);
  EXPECT_FALSE(save(*s, y.ctx, msg, save_mode::edit, zero).written);
  EXPECT_TRUE(rows("stkin", head_cols).empty());
  EXPECT_TRUE(rows("mr_trn", mr_cols).empty());
  expect_totals_recomputed();
}

// The last argument of save tells a proposal the user kept (true) from a serial typed in (false),
// and that decides what happens when the number is already taken.
TEST_F(stkin_test, serials_drawn_at_save) {
  save(*s, y.ctx, msg, save_mode::add, entry(1, 5, {in_line("0001", "1", "8")}), true);
  // a kept proposal already taken becomes the next free serial, and the user is told
  EXPECT_EQ(save(*s, y.ctx, msg, save_mode::add, entry(1, 5, {in_line("0001", "1", "8")}), true).num, 2);
  EXPECT_FALSE(msg.alerts().empty());
  // a typed serial already taken is refused
  try {
    save(*s, y.ctx, msg, save_mode::add, entry(2, 5, {in_line("0001", "1", "8")}), false);
    FAIL();
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), number_exists);
  }
  // the reference holds five digits: 100000 and above are refused
  for (long n : {100000L, 100001L})
    EXPECT_THROW(save(*s, y.ctx, msg, save_mode::add, entry(n, 5, {in_line("0001", "1", "8")}), false),
                 base::failure);
  // 99999 is the highest serial accepted; its reference is filled with zeros to ten characters.
  EXPECT_EQ(save(*s, y.ctx, msg, save_mode::add, entry(99999, 5, {in_line("0001", "1", "8")}), false).num,
            99999);
  EXPECT_EQ(rows("mr_trn", {"mrt_ref"}).back(), "0000099999");
}

// Each check returns the message to show, or an empty text when the value is accepted. Both ends
// of the year, 1 April 2024 and 31 March 2025, are valid, and the days just outside them are
// refused.
TEST_F(stkin_test, header_checks) {
  save(*s, y.ctx, msg, save_mode::add, entry(7, 5, {in_line("0001", "1", "8")}), true);
  struct c {
    long num;
    const char* want;
  } serials[] = {{0, enter_serial}, {7, number_exists}, {8, ""}, {100000, serial_too_high}};
  for (const c& k : serials) EXPECT_EQ(serial_check(*s, k.num), k.want) << k.num;
  struct d {
    base::date day;
    const char* want;
  } dates[] = {{base::date(), enter_date},
               {base::date(2024, 3, 31), out_of_year},
               {base::date(2024, 4, 1), ""},
               {base::date(2025, 3, 31), ""},
               {base::date(2025, 4, 1), out_of_year}};
  for (const d& k : dates) EXPECT_EQ(date_check(y.ctx, k.day), k.want);
}

TEST_F(stkin_test, first_proposal_is_serial_1_dated_today_within_the_year) {
  const stock_entry p = proposal(*s, y.ctx);
  EXPECT_EQ(p.h.num, 1);
  const base::date today = base::date::today();
  // The proposal follows the clock, so the expected date does too: once today is past 31 March
  // 2025 it is held at that last day. Comparing as text works because ymd puts the year first,
  // then month and day.
  EXPECT_EQ(p.h.date, today.ymd() > "20250331" ? base::date(2025, 3, 31) : today);
  ASSERT_EQ(p.lines.size(), 1u);
}

TEST_F(stkin_test, an_outward_line_is_stored_negative_however_it_was_left) {
  // left from its outward cell (no sign yet), and left through its rate cell
  stock_entry e = entry(1, 5, {out_line("0002", "5", "10")});
  save(*s, y.ctx, msg, save_mode::add, e, true);
  // Here rate_left has already made the amount -50 before the save. Saving must not turn the sign
  // a second time, so both entries have to end with the same stored amounts.
  stock_entry f = entry(2, 5, {out_line("0002", "5", "10")});
  rate_left(f, 0);
  EXPECT_EQ(f.lines[0].amt, sd("-50"));
  save(*s, y.ctx, msg, save_mode::add, f, true);
  EXPECT_EQ(rows("stkindet", {"stk_amt"}), (std::vector<std::string>{"-50", "-50"}));
  EXPECT_EQ(rows("stkin", {"stk_amt"}), (std::vector<std::string>{"-50", "-50"}));
  EXPECT_EQ(rows("mr_trn", {"mrt_io", "mrt_amt"}), (std::vector<std::string>{"O|50", "O|50"}));
}

TEST_F(stkin_test, line_rules) {
  stock_entry e = entry(1, 5, {line{}});
  // a short name finds its item; a code is padded to 4
  auto sp = find_item(*s, "sp", "");
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->code, "0001");
  auto by_code = find_item(*s, "2", "");
  ASSERT_TRUE(by_code);
  EXPECT_EQ(by_code->code, "0002");
  EXPECT_FALSE(find_item(*s, "", ""));
  EXPECT_FALSE(find_item(*s, "ZZ", ""));
  ASSERT_TRUE(take_item(*s, e, 0, *sp, msg));
  EXPECT_EQ(e.lines[0].iname, "SOAP");
  // inward: the purchase rate and the amount
  e.lines[0].iqty = sd("10");
  inward_left(*s, e, 0);
  // The rate was never typed; it comes from the item, and 10 x 8 gives the amount 80.
  EXPECT_EQ(e.lines[0].rate, sd("8"));
  EXPECT_EQ(e.lines[0].amt, sd("80"));
  // outward: the sale rate; stk_neg "N" refuses more than the closing stock when adding
  e.lines.emplace_back();
  ASSERT_TRUE(take_item(*s, e, 1, *by_code, msg));
  // With the setting not yet "N", 60 is accepted although it is more than the closing stock. The
  // same quantity is refused further down, so only the setting makes the difference.
  e.lines[1].oqty = sd("60");
  EXPECT_TRUE(outward_left(*s, e, 1, true, msg));
  EXPECT_EQ(e.lines[1].rate, sd("10"));
  {
    table::area& p = s->use("printset", "ps");
    // Replace writes to the current record, so the table has to stand on its first row. Both
    // settings are set together, but dup_item matters only for the last check.
    p.go_top();
    p.replace({{"stk_neg", value("N")}, {"dup_item", value("Y")}});
    s->close("ps");
  }
  e.lines[1].oqty = sd("60");
  EXPECT_FALSE(outward_left(*s, e, 1, true, msg));
  EXPECT_EQ(msg.alerts().back(), negative_stock);
  // A refusal also clears the quantity, which is why 60 is entered again before the editing case.
  EXPECT_TRUE(e.lines[1].oqty.is_zero());
  e.lines[1].oqty = sd("60");
  EXPECT_TRUE(outward_left(*s, e, 1, false, msg));  // editing
  // dup_item: the same item twice is refused
  e.lines.emplace_back();
  EXPECT_FALSE(take_item(*s, e, 2, *sp, msg));
  EXPECT_EQ(msg.alerts().back(), item_twice);
}

// Making 10 of item 0003 uses up its components, so they join the entry as outward lines of 4 and
// 2, each with its own item's unit.
TEST_F(stkin_test, a_made_item_on_the_last_line_adds_its_components) {
  stock_entry e = entry(1, 5, {line{}});
  auto kit = find_item(*s, "3", "");
  ASSERT_TRUE(kit);
  take_item(*s, e, 0, *kit, msg);
  e.lines[0].iqty = sd("10");
  inward_left(*s, e, 0);
  ASSERT_EQ(e.lines.size(), 3u);
  EXPECT_EQ(e.lines[1].icode, "0001");
  EXPECT_EQ(e.lines[1].oqty, sd("4"));
  EXPECT_EQ(e.lines[2].icode, "0002");
  EXPECT_EQ(e.lines[2].oqty, sd("2"));
  EXPECT_EQ(e.lines[2].unit, "LTR");
  // a batch quantity of 0 adds nothing
  {
    // Every component row gets the zero batch quantity, so none of them can still add a line; the
    // entry then keeps only the made item.
    table::area& b = s->use("mfg_comp", "bom");
    for (uint32_t r = 1; r <= b.reccount(); ++r) {
      b.go(r);
      b.replace({{"mfg_qty", value(decimal())}});
    }
    s->close("bom");
  }
  stock_entry f = entry(2, 5, {line{}});
  take_item(*s, f, 0, *kit, msg);
  f.lines[0].iqty = sd("10");
  inward_left(*s, f, 0);
  EXPECT_EQ(f.lines.size(), 1u);
}

TEST_F(stkin_test, challans_come_in_from_this_folder_and_another) {
  // Builds one row of a challan at a fixed rate of 10, so the amount is ten times the quantity:
  // "3" gives 30.
  auto chl = [](long long n, const char* code, const char* qty) {
    return changes{{"id_vr", value("G")},          {"id_num", value(decimal(n))},
                   {"id_date", value(base::date(2024, 6, 2))}, {"id_ccode", value("0102")},
                   {"id_icode", value(code)},      {"id_unit", value("PCS")},
                   {"id_qty", value(sd(qty))},     {"id_idesc", value("RED")},
                   {"id_rate", value(sd("10"))},   {"id_amt", value(sd(qty) * sd("10"))}};
  };
  // Challan 13 shares item 0001 with challan 12. If rows were picked by anything but the number,
  // its 9 would show up among the lines.
  stock_year::rows(*s, "chldata", {chl(12, "0001", "3"), chl(12, "0002", "2"), chl(13, "0001", "9")});
  stock_entry e = entry(1, 5, {line{}}, "");
  // The entry has no party and one blank line. The import fills in the party and challan number,
  // and its two lines take the blank one's place rather than following it.
  ASSERT_TRUE(import_own(*s, e, 12));
  EXPECT_EQ(e.h.party, "0102");
  EXPECT_EQ(e.h.chl, 12);
  ASSERT_EQ(e.lines.size(), 2u);
  EXPECT_EQ(e.lines[0].oqty, sd("3"));
  EXPECT_EQ(e.lines[0].detail, "RED");
  // A number that is not found must leave the entry alone: the save below still posts challan 12
  // with both of its lines.
  EXPECT_FALSE(import_own(*s, e, 14));
  save(*s, y.ctx, msg, save_mode::add, e, true);
  EXPECT_EQ(rows("mr_trn", {"mrt_io", "mrt_nart"}),
            (std::vector<std::string>{"O|STOCK ISSUE SR.NO. 1 RED SHYAM & CO CHL NO. 12",
                                      "O|STOCK ISSUE SR.NO. 1 RED SHYAM & CO CHL NO. 12"}));
  // The two outward lines come to -(3 x 10 + 2 x 10) = -50.
  EXPECT_EQ(rows("stkin", {"stk_amt"}), (std::vector<std::string>{"-50"}));

  // another company folder, named with and without its separator
  const auto other = y.program / "XYZ" / "2024";
  fsys::create_directories(other);
  stock_year::make(other, "chldata");
  stock_year::rows(*s, "XYZ/2024/chldata", {chl(5, "0002", "7")});
  for (const char* folder : {"XYZ\\2024\\", "XYZ\\2024"}) {
    auto c = other_challan(*s, folder, 5);
    ASSERT_TRUE(c) << folder;
    // From another folder the goods come in, so the quantity is inward, unlike the outward lines
    // of an own challan.
    EXPECT_EQ(c->lines.at(0).iqty, sd("7"));
    // Only chldata is made in the other folder, and its description is RED, so the name OIL has to
    // come from this year's items.
    EXPECT_EQ(c->lines.at(0).iname, "OIL");
    EXPECT_EQ(c->qty, sd("7"));
    EXPECT_EQ(c->amount, sd("70"));
  }
  EXPECT_FALSE(other_challan(*s, "XYZ\\2024\\", 6));
  EXPECT_FALSE(other_challan(*s, "NOWHERE\\", 5));
  // The alias must be closed again after the lookups, including the two that found nothing.
  EXPECT_FALSE(s->find("othchl"));
}

TEST_F(stkin_test, next_and_prior_stop_at_the_ends) {
  // The serials have gaps, so stepping has to find the nearest stored number instead of adding or
  // taking 1. At either end the same number comes back: 9 stepped forward stays 9.
  for (long n : {3L, 5L, 9L})
    save(*s, y.ctx, msg, save_mode::add, entry(n, 5, {in_line("0001", "1", "8")}), false);
  struct c {
    long from;
    int dir;
    long want;
  } cases[] = {{3, -1, 3}, {3, 1, 5}, {5, 1, 9}, {9, 1, 9}, {9, -1, 5}};
  for (const c& k : cases) EXPECT_EQ(step(*s, k.from, k.dir), k.want) << k.from << k.dir;
  auto e = load(*s, 5);
  ASSERT_TRUE(e);
  // The saved entry carried codes only; load has to supply the party and item names.
  EXPECT_EQ(e->h.party_name, "RAM TRADERS");
  EXPECT_EQ(e->lines.at(0).iname, "SOAP");
  EXPECT_FALSE(load(*s, 4));
}

// An entry another user saved after this user's form loaded it, or whose line
// alone another user changed (the header's bytes as loaded): this user's edit and
// delete of the copy loaded are refused, the other user's entry stands.
TEST_F(stkin_test, an_edit_or_delete_over_another_users_change_is_refused) {
  for (const bool lines_only : {false, true}) {
    // Each round has its own serial, so the second does not meet the entry left by the first.
    const long num = lines_only ? 8 : 7;
    stale_kind k{
        lines_only ? "stock entry, its lines only" : "stock entry",
        [this] { return y.session(); },
        [this, num](table::session& u) {
          save(u, y.ctx, msg, save_mode::add, entry(num, 5, {in_line("0001", "4", "8")}));
        },
        [num](table::session& u) { return load(u, num)->shown; },
        [this, num, lines_only](table::session& u, const ledger::shown_row& shown, bool theirs) {
          // The other user's change touches the detail of the single stkindet row and nothing in
          // stkin, so a comparison of the header alone would miss it. The index key is the number
          // padded on the left to six characters.
          if (lines_only && theirs) {
            const std::vector<uint32_t> rows = ledger::rows_with_prefix(
                data::open(u, "stkindet"), "stknumd", base::padl(std::to_string(num), 6));
            ASSERT_EQ(rows.size(), 1u);
            ledger::post_updates(u, {{"stkindet", rows.front(), {{"stk_detail", value("BY B")}}}});
            return;
          }
          // The entry was made with 4, the other user saves 12 and this user tries 5. The three
          // differ, so the stored quantity shows whose save stands.
          stock_entry e = entry(num, 5, {in_line("0001", theirs ? "12" : "5", "8")});
          // The copy as loaded travels with the entry; it is what lets save notice that the stored
          // one has changed since.
          e.shown = shown;
          save(u, y.ctx, msg, save_mode::edit, e);
        },
        [this, num](table::session& u, const ledger::shown_row& shown) {
          erase(u, y.ctx, num, shown);
        },
        {"stkin", "stkindet", "mr_trn", "items"},
        ledger::document_changed,
        lines_only};
    expect_stale_copy_refused(k);
  }
}

}  // namespace
}  // namespace vemo::stock::entry
