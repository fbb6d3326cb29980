// The counter memo posting: the rows it writes, a modify, a delete and each
// refusal, and counter II beside GST bills of supply.
#include "orders/counter/ctrpost.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/failure.h"
#include "counter_books.h"
#include "ledger/rows.h"
#include "runtime/scripted_messages.h"

namespace vemo::orders::counter {
namespace {

using table::area;
using table::value;
using testing::column_of;
using testing::counter_books;
using testing::ctr_line;
using testing::dd;
using testing::live_count;
using testing::live_rows;
using testing::worked_memo;

const base::date day1(2024, 6, 10), day2(2024, 6, 11);

// The columns after vou_amt are the same for each leg of a memo, which lets the test below append
// them as one tail.
const std::vector<std::string> leg_cols = {
    "vou_date", "vou_type",  "vou_no",  "vou_acode", "vou_dc",   "vou_amt", "vou_tct",
    "vou_abc",  "vou_scode", "vou_bno", "vou_ref",   "vou_desc", "vou_user"};

// Posts the worked example as A-12 into empty books. The number asked for is free, so it is kept
// even though it is not 1, while the voucher number starts at 1 on its own.
TEST(ctrpost, a_new_memo_writes_header_lines_stock_legs_and_totals) {
  counter_books b("ctrpost_add");
  auto s = b.session();
  const posted_memo p = ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 12, day1));
  ASSERT_TRUE(p.saved);
  EXPECT_EQ(p.num, 12);
  EXPECT_EQ(p.voucher, 1);
  // The header ties the figures together: 1209 gross less 60 is 1149 net, and 1025.42 + 111.93 +
  // 11.19 + 0.46 is 1149 again.
  EXPECT_EQ(live_rows(*s, "billmst",
                      {"im_vr", "im_sr", "im_num", "im_date", "im_grs_amt", "im_disc1",
                       "im_dis1amt", "im_txb_amt", "im_taxamt", "schg_amt", "im_net_amt",
                       "im_ccode", "im_sltype", "im_bc", "im_ro", "im_pty"}),
            std::vector<std::string>{"A||12|10/06/2024|1209|5|60|1025.42|111.93|11.19|1149|0001|"
                                     "CSL|C|0.46|"});
  EXPECT_EQ(live_rows(*s, "billdata",
                      {"id_vr", "id_num", "id_date", "id_ccode", "id_icode", "id_qty", "id_rate",
                       "id_amt", "id_tax"}),
            (std::vector<std::string>{"A|12|10/06/2024|0001|0012|1|999|999|12.5",
                                      "A|12|10/06/2024|0001|0013|2|105|210|4"}));
  // The stock rows carry the voucher number, 1, in mrt_num; the memo number appears in mrt_ref,
  // padded with zeros to ten digits, and in the narration.
  EXPECT_EQ(
      live_rows(*s, "mr_trn",
                {"mrt_num", "mrt_date", "mrt_acode", "mrt_ref", "mrt_vr", "mrt_sr", "mrt_type",
                 "mrt_io", "mrt_icode", "mrt_qty", "mrt_rate", "mrt_amt", "mrt_nart"}),
      (std::vector<std::string>{"1|10/06/2024|0001|0000000012|A||SL||0012|1|999|999|CM NO. A-12",
                                "1|10/06/2024|0001|0000000012|A||SL||0013|2|105|210|CM NO. A-12"}));
  const std::string tail = "|C|A|0001|12|12|CM NO. A-12|TESTER";
  // The voucher balances: the seven credits, round-off included, add up to the 1149 debited to
  // cash. Legs are stored group by group, then cash, then round-off.
  EXPECT_EQ(live_rows(*s, "vou_trn", leg_cols),
            (std::vector<std::string>{
                "10/06/2024|SL|1|0100|C|834.33" + tail, "10/06/2024|SL|1|0101|C|104.29" + tail,
                "10/06/2024|SL|1|0102|C|10.43" + tail, "10/06/2024|SL|1|0110|C|191.09" + tail,
                "10/06/2024|SL|1|0111|C|7.64" + tail, "10/06/2024|SL|1|0112|C|0.76" + tail,
                "10/06/2024|SL|1|0001|D|1149" + tail, "10/06/2024|SL|1|0206|C|0.46" + tail}));
  EXPECT_EQ(live_rows(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}),
            std::vector<std::string>{"10/06/2024|SL|1"});
  // Sales are added to item_sale and taken from item_cls: 100 - 1 = 99 and 50 - 2 = 48. Item 0014
  // is not on the memo and stays as it was.
  EXPECT_EQ(live_rows(*s, "items", {"item_code", "item_sale", "item_cls"}),
            (std::vector<std::string>{"0012|1|99", "0013|2|48", "0014|0|20"}));
  // Debits raise a balance and credits lower it, so cash goes from 1000 to 2149 and the sale
  // account, without an opening, falls to -834.33.
  EXPECT_EQ(column_of(*s, "actmst", "am_code", "0001", "am_clbal"), dd("2149"));
  EXPECT_EQ(column_of(*s, "actmst", "am_code", "0100", "am_clbal"), dd("-834.33"));
}

TEST(ctrpost, a_modify_to_another_date_takes_a_new_voucher_and_keeps_the_number) {
  counter_books b("ctrpost_mod");
  auto s = b.session();
  ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1)).saved);
  // Another voucher of the new date, numbered 7.
  b.rows(*s, "vou_trn",
         {{{"vou_date", value(day2)},
           {"vou_type", value("CV")},
           {"vou_no", value(7LL)},
           {"vou_acode", value("0001")},
           {"vou_dc", value("D")},
           {"vou_amt", dd("0")}}});
  // Same memo number, next day; the changed line is 3 x 105 = 315, which makes the gross 999 + 315
  // = 1314.
  memo m = worked_memo("A", 1, day2);
  m.lines[1].qty = dd("3");
  m.lines[1].amt = dd("315");
  const posted_memo p = ctrpost(*s, b.ctx, ctr_mode::modify, m);
  EXPECT_EQ(p.num, 1);
  // Voucher numbers run by date across voucher types: the CV voucher above holds 7 on the new
  // date, so the memo's SL voucher becomes 8.
  EXPECT_EQ(p.voucher, 8);
  // A single row shows that the voucher of the old date is gone and not merely joined by a new
  // one.
  EXPECT_EQ(live_rows(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}),
            std::vector<std::string>{"11/06/2024|SL|8"});
  const auto legs = live_rows(*s, "vou_trn", {"vou_date", "vou_no", "vou_acode", "vou_amt"});
  // The CV row was stored before the modify, so it comes first among the live rows and must be
  // unchanged. The rest are the memo's new legs.
  EXPECT_EQ(legs.front(), "11/06/2024|7|0001|0");
  for (size_t k = 1; k < legs.size(); ++k) EXPECT_EQ(legs[k].substr(0, 13), "11/06/2024|8|");
  EXPECT_EQ(live_rows(*s, "billmst", {"im_num", "im_date", "im_grs_amt"}),
            std::vector<std::string>{"1|11/06/2024|1314"});
  EXPECT_EQ(live_rows(*s, "mr_trn", {"mrt_num", "mrt_icode", "mrt_qty"}),
            (std::vector<std::string>{"8|0012|1", "8|0013|3"}));
  // The old quantities are given back before the new ones are taken: 0013 stands at 50 - 3 = 47,
  // not 48 - 3.
  EXPECT_EQ(live_rows(*s, "items", {"item_code", "item_sale", "item_cls"}),
            (std::vector<std::string>{"0012|1|99", "0013|3|47", "0014|0|20"}));
}

TEST(ctrpost, a_delete_removes_every_row_and_gives_the_quantities_back) {
  counter_books b("ctrpost_del");
  auto s = b.session();
  ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1)).saved);
  // The answer has to be queued before delctr is called, because it asks its question during the
  // call.
  runtime::scripted_messages msg;
  msg.answer(runtime::choice::yes);
  ASSERT_TRUE(delctr(*s, b.ctx, msg, "A", 1));
  EXPECT_EQ(msg.log().at(0).text, "Are You Sure to Erase Invoice A-1");
  // No is preselected, so a stray Enter does not erase the memo.
  EXPECT_EQ(msg.log().at(0).preselected, runtime::choice::no);
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst"})
    EXPECT_EQ(live_count(*s, t), 0u) << t;
  // Items and cash must return to the opening figures exactly, which shows that the delete
  // reverses the totals as well as removing rows.
  EXPECT_EQ(live_rows(*s, "items", {"item_code", "item_sale", "item_cls"}),
            (std::vector<std::string>{"0012|0|100", "0013|0|50", "0014|0|20"}));
  // Back to the opening balance: the 1149 debited by the add has been taken off again.
  EXPECT_EQ(column_of(*s, "actmst", "am_code", "0001", "am_clbal"), dd("1000"));
}

// The rows of every table the posting writes, as bytes: a refusal leaves them.
std::map<std::string, std::vector<std::string>> all_rows(table::session& s) {
  // A table without any record gets no entry in the map, because entries are made only as rows are
  // added.
  std::map<std::string, std::vector<std::string>> out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "items", "actmst"}) {
    auto& a = s.use(t, std::string("bytes_") + t);
    std::string rec;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      // Loads the raw record by number, deleted ones included, so a changed deletion mark or a row
      // added and then deleted also shows as a difference.
      a.data().load(r, rec);
      out[t].push_back(rec);
    }
    s.close(std::string("bytes_") + t);
  }
  return out;
}

TEST(ctrpost, each_refusal_names_its_cause_and_writes_nothing) {
  // One way to be refused: arrange spoils the books and may be empty, act makes the call, and
  // message is the exact text expected.
  struct refusal {
    const char* name;
    std::function<void(counter_books&, table::session&)> arrange;
    std::function<void(counter_books&, table::session&)> act;
    std::string message;
  };
  // The mode and memo are captured by value, because the returned function runs later, in the loop
  // over the cases.
  auto post = [](ctr_mode mode, memo m) {
    return [mode, m](counter_books& b, table::session& s) { ctrpost(s, b.ctx, mode, m); };
  };
  // A code left with Tab keeps the typed text, with no name, rate or amount.
  memo typed = worked_memo("A", 2, day1);
  // The two good lines stay in front, so the refusal has to come from checking all lines before
  // anything is written.
  typed.lines.push_back(ctr_line("ABC", "1", "0", "0"));
  const std::vector<refusal> cases = {
      {"no CSL", [](counter_books& b, table::session&) { b.drop_csl(); },
       post(ctr_mode::add, worked_memo("A", 2, day1)), no_csl},
      {"no SCT row at 12.50",
       [](counter_books&, table::session& s) {
         // The top row of vatsetup is the 12.50 one, which the first line of the worked memo
         // needs.
         auto& a = s.use("vatsetup", "vs");
         a.go_top();
         a.delete_row();
         s.close("vs");
       },
       post(ctr_mode::add, worked_memo("A", 2, day1)), "Sale A/c Not Found Tax rate 12.50"},
      {"a line without item", {}, post(ctr_mode::add, typed), no_item},
      {"books closed",
       [](counter_books& b, table::session& s) {
         // An AT row on the last day of the year is what makes the posting treat the books as
         // closed, even for a memo dated in June.
         b.rows(s, "vou_trn",
                {{{"vou_date", value(base::date(2025, 3, 31))},
                  {"vou_type", value("JV")},
                  {"vou_no", value(9999LL)},
                  {"vou_sptag", value("AT")}}});
       },
       post(ctr_mode::add, worked_memo("A", 2, day1)), books_closed_message()},
      {"modify of a memo not stored",
       {},
       post(ctr_mode::modify, worked_memo("A", 9, day1)),
       invoice_not_found},
      {"delete of a memo not stored",
       {},
       post(ctr_mode::erase, worked_memo("A", 9, day1)),
       invoice_not_found},
  };
  // Each case gets new books, so what one arrange deletes cannot cause the refusal of the next.
  // A-1 is stored first, so there are real rows that a faulty refusal could disturb.
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    counter_books b("ctrpost_refuse");
    auto s = b.session();
    ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1)).saved);
    if (c.arrange) c.arrange(b, *s);
    s->close_all();
    // Taken after arrange, so its changes count as the starting state, and after close_all, so the
    // rows are read from newly opened tables.
    const auto before = all_rows(*s);
    try {
      c.act(b, *s);
      ADD_FAILURE() << "not refused";
    } catch (const base::failure& e) {
      // The whole text is compared, since another refusal raised earlier would otherwise pass for
      // the one intended.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    s->close_all();
    EXPECT_EQ(all_rows(*s), before);
  }
}

TEST(ctrpost, without_the_delete_right_or_a_yes_nothing_is_removed) {
  counter_books b("ctrpost_right");
  auto s = b.session();
  ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1)).saved);
  s->close_all();
  const auto before = all_rows(*s);
  runtime::scripted_messages msg;
  // Without the right the user gets one alert and the call returns false; no answer is queued, as
  // the question must not be reached.
  b.ctx.user.org_indel = "N";
  EXPECT_FALSE(delctr(*s, b.ctx, msg, "A", 1));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{no_right});
  b.ctx.user.org_indel = "Y";
  // Now the right is there and only the answer stops the delete.
  msg.answer(runtime::choice::no);
  EXPECT_FALSE(delctr(*s, b.ctx, msg, "A", 1));
  s->close_all();
  EXPECT_EQ(all_rows(*s), before);
}

TEST(ctrpost, lines_of_quantity_0_are_left_out_and_a_memo_of_0_is_not_saved) {
  counter_books b("ctrpost_zero");
  auto s = b.session();
  memo m = worked_memo("A", 1, day1);
  // A third line of quantity 0 on a memo that is otherwise good: the memo is saved, but billdata
  // gets two rows.
  m.lines.push_back(ctr_line("0014", "0", "12.5", "0"));
  ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, m).saved);
  EXPECT_EQ(live_count(*s, "billdata"), 2u);
  memo zero = worked_memo("A", 2, day1);
  // Only the quantities are cleared and the line amounts stay, so a memo is judged empty by its
  // quantities. It comes back unsaved without an exception.
  for (auto& l : zero.lines) l.qty = 0;
  EXPECT_FALSE(ctrpost(*s, b.ctx, ctr_mode::add, zero).saved);
  EXPECT_EQ(live_count(*s, "billmst"), 1u);
}

TEST(ctrpost, a_number_taken_meanwhile_moves_to_the_highest_plus_one) {
  counter_books b("ctrpost_taken");
  auto s = b.session();
  ASSERT_EQ(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1)).num, 1);
  ASSERT_EQ(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 2, day1)).num, 2);
  // Asks for 1 again while 1 and 2 are stored: an add never overwrites, so it gets 3. The date has
  // vouchers 1 and 2, so the voucher is 3 too.
  const posted_memo p = ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", 1, day1));
  EXPECT_EQ(p.num, 3);
  EXPECT_EQ(p.voucher, 3);
  // The reference and narration must be built from the number finally given, not from the one
  // asked for.
  EXPECT_EQ(live_rows(*s, "mr_trn", {"mrt_ref", "mrt_nart"}).back(), "0000000003|CM NO. A-3");
  // Counter II numbers on its own.
  EXPECT_EQ(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("B", 0, day1)).num, 1);
}

// Counter II in a year whose billmst holds GST bills of supply B 1 to 5.
TEST(ctrpost, counter_ii_leaves_bills_of_supply_alone) {
  counter_books b("ctrpost_supply");
  auto s = b.session();
  // The bills share the kind letter, voucher type and date of a counter II memo; the sale type GBS
  // instead of CSL is what sets their headers apart.
  for (long n = 1; n <= 5; ++n) {
    b.rows(*s, "billmst",
           {{{"im_vr", value("B")},
             {"im_num", value(static_cast<long long>(n))},
             {"im_date", value(day1)},
             {"im_ccode", value("0001")},
             {"im_sltype", value("GBS")},
             {"im_bc", value("C")},
             {"im_net_amt", dd("100")}}});
    b.rows(*s, "billdata",
           {{{"id_vr", value("B")},
             {"id_num", value(static_cast<long long>(n))},
             {"id_icode", value("0012")},
             {"id_qty", dd("1")}}});
    b.rows(*s, "vou_trn",
           {{{"vou_date", value(day1)},
             {"vou_type", value("SL")},
             {"vou_no", value(static_cast<long long>(n))},
             {"vou_abc", value("B")},
             {"vou_bno", value(std::to_string(n))},
             {"vou_acode", value("0001")},
             {"vou_dc", value("D")},
             {"vou_amt", dd("100")}}});
  }
  area& bm = memo_table(*s);
  // Two different questions: the highest number counts the bills, since a new memo must not reuse
  // their numbers, while last_memo looks for counter memos only and finds none.
  EXPECT_EQ(highest_number(bm, "B"), 5);
  EXPECT_EQ(last_memo(bm, "B"), 0);
  EXPECT_TRUE(memo_rows(bm, "B").empty());
  // Reading B-3 as a memo gives no lines, although billdata holds a line for bill B-3.
  EXPECT_TRUE(read_memo(*s, "B", 3).lines.empty());
  s->close_all();
  const auto before = all_rows(*s);
  const posted_memo p = ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("B", 1, day1));
  // Number 1 is taken by a bill, so the memo moves to 5 + 1 = 6. The bills' vouchers of that day
  // also end at 5, so the voucher is 6 as well.
  EXPECT_EQ(p.num, 6);
  EXPECT_EQ(p.voucher, 6);
  EXPECT_EQ(last_memo(memo_table(*s), "B"), 6);
  // A bill's number is not a stored memo, so erasing B-3 fails instead of removing the bill.
  EXPECT_THROW(ctrpost(*s, b.ctx, ctr_mode::erase, worked_memo("B", 3, day1)), base::failure);
  ctrpost(*s, b.ctx, ctr_mode::erase, worked_memo("B", 6, day1));
  s->close_all();
  // The bills' rows stand byte for byte; only the memo's rows are marked deleted,
  // and the item totals are back.
  auto now = all_rows(*s);
  // A copy that is not const, because operator[] below has to supply an empty list for vou_mst and
  // mr_trn, which had no rows at the start.
  auto was_rows = before;
  for (const char* t : {"billmst", "billdata", "vou_trn", "vou_mst", "mr_trn"}) {
    const auto& was = was_rows[t];
    const auto& is = now[t];
    ASSERT_GE(is.size(), was.size()) << t;
    for (size_t k = 0; k < was.size(); ++k) EXPECT_EQ(is[k], was[k]) << t << " " << k;
    // The first byte of a record is its deletion mark, and '*' means deleted. Rows past the old
    // count were added by the memo, so its erase must have marked them all.
    for (size_t k = was.size(); k < is.size(); ++k) EXPECT_EQ(is[k][0], '*') << t << " " << is[k];
  }
  EXPECT_EQ(live_rows(*s, "items", {"item_code", "item_sale", "item_cls"}),
            (std::vector<std::string>{"0012|0|100", "0013|0|50", "0014|0|20"}));
}

TEST(ctrpost, navigation_walks_the_memos_of_the_kind_in_number_order) {
  counter_books b("ctrpost_walk");
  auto s = b.session();
  // Three memos of kind A, one of B, then A-2 is erased: this leaves a gap that the walk must step
  // over and a second kind it must not enter.
  for (long n : {1, 2, 3}) ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", n, day1));
  ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("B", 1, day1));
  ctrpost(*s, b.ctx, ctr_mode::erase, worked_memo("A", 2, day1));
  area& bm = memo_table(*s);
  EXPECT_EQ(first_memo(bm, "A"), 1);
  EXPECT_EQ(last_memo(bm, "A"), 3);
  // From 1 the next is 3, because the erased A-2 is skipped.
  EXPECT_EQ(next_memo(bm, "A", 1), 3);
  // 0 means that there is no memo further on in that direction; prior_memo answers the same before
  // the first.
  EXPECT_EQ(next_memo(bm, "A", 3), 0);
  EXPECT_EQ(prior_memo(bm, "A", 3), 1);
  EXPECT_EQ(prior_memo(bm, "A", 1), 0);
  // Reads the memo back from the stored rows. The posted lines had blank names, so the name
  // checked below can only have been looked up by item code.
  const memo m = read_memo(*s, "A", 3);
  EXPECT_EQ(m.day, day1);
  EXPECT_EQ(m.net, dd("1149"));
  ASSERT_EQ(m.lines.size(), 2u);
  EXPECT_EQ(m.lines[0].iname, "SOAP");  // the item's current name
  EXPECT_EQ(m.lines[1].tax, dd("4"));
}

}  // namespace
}  // namespace vemo::orders::counter
