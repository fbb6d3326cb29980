// Deleting, cancelling and renumbering stored bills: the refusals, the questions
// and the rows the posting leaves.
#include "gst/sales/bill_changes.h"

#include <gtest/gtest.h>

#include "../post_books.h"
#include "gst/sales/bills.h"
#include "runtime/scripted_messages.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

// Answers an OK box by itself; questions take the queued answers.
class ok_messages : public runtime::scripted_messages {
 protected:
  // The OK is supplied at the moment an OK box comes up, so a test queues answers for questions
  // only. The box still goes on to the base class, and boxes() can then find its text in the log.
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (set == runtime::buttons::ok) answer(runtime::choice::ok);
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// A year with bills G10 to G14 (made by bills()).
struct year_env {
  // The members are built in this order: the session comes from books, and ctx refers into it.
  // post holds this, so the object must stay where it was built.
  sale_books books{"gst_changes"};
  std::unique_ptr<table::session> s = books.session();
  runtime::context& ctx = books.ctx;
  ok_messages msg;
  post_fn post = [this](sale_bill& b, table::area* lines) { gstpost1(*s, ctx, b, lines); };

  // G10 to G14 (without those in `skip`), each 10 RICE for 118.00.
  void bills(std::vector<long> skip = {}) {
    // The setting and challan 7 are in place before any bill is posted, because the line of bill
    // 12 refers to that challan.
    books.set_printset(*s, {{"chl_pick", value("Y")}});
    books.rows(*s, "chlmst", {{{"im_num", value(7)}}});
    s->close_all();
    for (long n = 10; n <= 14; ++n) {
      if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
      sale_bill b = sale("GTX", n, "B", "100.00", "9.00", "118.00");
      fill_tmpbill(*s, {{"0010", "10", "0", "100.00", "9", "9.00"}});
      // Ties bill 12 to challan 7. The tests then follow the challan: "|0" in inv_ok and inv_no
      // once the bill is deleted or cancelled, "Y|20" once it is renumbered to 20.
      if (n == 12) s->find("tmpbill")->replace("id_chlno", value(7));
      gstpost1(*s, ctx, b, s->find("tmpbill"));
    }
  }
  void set(long num, const table::changes& c) {
    table::area& bm = data::open(*s, "billmst");
    // A filter left on the table could hide the row that is wanted.
    bm.clear_filter();
    bm.go(find_bill(*s, "G", " ", num));
    bm.replace(c);
  }
  // rows_of joins the columns with a bar: "12|Y" is bill 12 cancelled, "10|" is bill 10 with a
  // blank mark.
  strings nums() { return rows_of(*s, "billmst", {"im_num", "im_cancel"}); }
  strings lines() { return rows_of(*s, "billdata", {"id_num", "id_cancel"}); }
  // The bill number comes first, so the tests pick out a bill's legs by the first two characters;
  // that works while the numbers have two digits.
  strings legs() { return rows_of(*s, "vou_trn", {"vou_bno", "vou_acode"}); }
  strings stock() { return rows_of(*s, "mr_trn", {"mrt_ref"}); }
  // Wait messages are dropped, so the comparisons hold just the texts that boxes and questions
  // showed.
  strings boxes() {
    strings out;
    for (const auto& m : msg.log())
      if (m.what != runtime::shown::kind::wait && m.what != runtime::shown::kind::wait_done)
        out.push_back(m.text);
    return out;
  }
};

struct bill_changes_test : ::testing::Test, year_env {};

TEST_F(bill_changes_test, each_refusal_of_a_delete_leaves_the_bill) {
  struct refusal {
    const char* what;
    std::function<void(year_env&)> setup;
    long num;
    strings shown;
  };
  const std::vector<refusal> cases = {
      {"no right", [](year_env& t) { t.ctx.user.org_indel = "N"; }, 12, {not_authorised_msg}},
      {"cancelled",
       [](year_env& t) {
         t.set(12, {{"im_cancel", value("Y")}});
       },
       12,
       {cancelled_no_delete}},
      {"e-invoiced",
       [](year_env& t) {
         t.set(12, {{"im_irn", value("IRN123")}});
       },
       12,
       {einvoice_no_delete}},
      {"locked",
       [](year_env& t) {
         // The bills carry the date 10/06/2024, so this case also shows that the last day of a
         // lock counts as locked.
         data::open(*t.s, "lock")
             .append({{"type", value("SV")},
                      {"lsdate", value(base::date(2024, 6, 1))},
                      {"ledate", value(base::date(2024, 6, 10))}});
       },
       12,
       {data_locked}},
      {"missing", [](year_env&) {}, 17, {invoice_not_found}},
      {"answer no",
       [](year_env& t) { t.msg.answer(runtime::choice::no); },
       12,
       {"Are You Sure to Erase Invoice G -12"}},
  };
  for (const auto& c : cases) {
    // Each case gets a year of its own, since a setup changes rights, rows or queued answers. The
    // lock table is made first, and the bills exist before setup because set() has to find bill
    // 12.
    year_env t;
    make_book_table(t.books.year, {"lock"});
    t.bills();
    c.setup(t);
    // delete_bill returns the number of the bill to show next, so 0 reads as false and means that
    // nothing was erased.
    EXPECT_FALSE(delete_bill(*t.s, t.ctx, t.msg, "G", " ", c.num, t.post)) << c.what;
    EXPECT_EQ(t.boxes(), c.shown) << c.what;
    EXPECT_EQ(t.nums().size(), 5u) << c.what;
    EXPECT_EQ(t.lines().size(), 5u) << c.what;
    // Five bills with four voucher legs each make 20.
    EXPECT_EQ(t.legs().size(), 20u) << c.what;
  }
}

TEST_F(bill_changes_test, a_delete_erases_every_row_and_moves_to_the_bill_below) {
  bills();
  msg.answer(runtime::choice::yes);
  EXPECT_EQ(delete_bill(*s, ctx, msg, "G", " ", 12, post), 11);
  // The header table must also be left standing on the bill whose number was returned.
  EXPECT_EQ(data::open(*s, "billmst").get("im_num").number(), 11);
  EXPECT_EQ(nums(), (strings{"10|", "11|", "13|", "14|"}));
  EXPECT_EQ(lines().size(), 4u);
  for (const auto& l : legs()) EXPECT_NE(l.substr(0, 2), "12") << l;
  EXPECT_EQ(stock().size(), 4u);
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
  // The lowest bill: the first one left.
  msg.answer(runtime::choice::yes);
  // Bill 10 has none below it, so the answer is 11, now the lowest.
  EXPECT_EQ(delete_bill(*s, ctx, msg, "G", " ", 10, post), 11);
}

TEST_F(bill_changes_test, a_cancel_keeps_header_and_lines_without_legs_or_stock) {
  bills();
  // cancel_bill takes no number: it works on the row where billmst stands, so the table has to be
  // placed first.
  data::open(*s, "billmst").go(find_bill(*s, "G", " ", 12));
  msg.answer(runtime::choice::no);
  EXPECT_FALSE(cancel_bill(*s, ctx, msg, "wrong party", post));
  // After a No the legs are still complete: 5 bills with 4 each.
  EXPECT_EQ(legs().size(), 20u);
  msg.answer(runtime::choice::yes);
  EXPECT_TRUE(cancel_bill(*s, ctx, msg, "wrong party", post));
  // One question per call, the first answered No and the second Yes, with no further box after
  // either.
  EXPECT_EQ(boxes(), (strings{"Are You Sure to Cancel Invoice G -12",
                              "Are You Sure to Cancel Invoice G -12"}));
  EXPECT_EQ(nums(), (strings{"10|", "11|", "12|Y", "13|", "14|"}));
  // Row 2 is the third header, bill 12. The reason is stored in capitals although it was given in
  // small letters.
  EXPECT_EQ(rows_of(*s, "billmst", {"im_reason"})[2], "WRONG PARTY");
  EXPECT_EQ(lines()[2], "12|Y");
  for (const auto& l : legs()) EXPECT_NE(l.substr(0, 2), "12") << l;
  // One stock row per bill, so four are left of the five.
  EXPECT_EQ(stock().size(), 4u);
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
  // Cancelled: no delete.
  EXPECT_FALSE(delete_bill(*s, ctx, msg, "G", " ", 12, post));
}

TEST_F(bill_changes_test, a_renumber_moves_every_row_and_keeps_the_stored_lines) {
  bills();
  // A second line on 12, and the line cursor empty as with the detail off.
  data::open(*s, "billdata")
      .append({{"id_vr", value("G")},
               {"id_sr", value(" ")},
               {"id_num", value(12)},
               {"id_icode", value("0011")},
               {"id_qty", d("2")}});
  create_tmpbill(*s, sale_layout::tax_invoice);
  EXPECT_TRUE(renumber_bill(*s, ctx, msg, "G", " ", 12, 20, post));
  // 20 stands where 12 stood, so the header keeps its place in the table.
  EXPECT_EQ(nums(), (strings{"10|", "11|", "20|", "13|", "14|"}));
  EXPECT_EQ(data::open(*s, "billmst").get("im_num").number(), 20);
  strings l = rows_of(*s, "billdata", {"id_num", "id_icode"});
  // Sorted, so the check does not depend on where the renumbered lines end up in the table.
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (strings{"10|0010", "11|0010", "13|0010", "14|0010", "20|0010", "20|0011"}));
  int on20 = 0;
  for (const auto& g : legs()) {
    EXPECT_NE(g.substr(0, 2), "12") << g;
    on20 += g.substr(0, 2) == "20";
  }
  // The count proves that the legs moved: looking only for leftovers of 12 would also pass if they
  // had been erased.
  EXPECT_EQ(on20, 4);
  EXPECT_EQ(rows_of(*s, "chlmst", {"inv_ok", "inv_no"}), strings{"Y|20"});
  EXPECT_FALSE(number_taken(*s, "G", " ", 12));

  struct refusal {
    const char* what;
    long from, to;
    // Changes made to bill 20 before the case runs. They stay for the cases after it, which is why
    // the e-invoiced case first blanks the cancel mark set by the one before; the order of the
    // list matters.
    table::changes on20;
    const char* shown;
  };
  const refusal cases[] = {
      {"number used", 20, 13, {}, number_exists},
      {"old missing", 12, 30, {}, old_not_found},
      {"cancelled", 20, 30, {{"im_cancel", value("Y")}}, cancelled_no_renumber},
      {"e-invoiced",
       20,
       30,
       {{"im_cancel", value(" ")}, {"im_irn", value("IRN1")}},
       einvoice_no_renumber},
  };
  for (const auto& c : cases) {
    msg.clear();
    if (!c.on20.empty()) set(20, c.on20);
    EXPECT_FALSE(renumber_bill(*s, ctx, msg, "G", " ", c.from, c.to, post)) << c.what;
    EXPECT_EQ(boxes(), strings{c.shown}) << c.what;
    EXPECT_EQ(nums().size(), 5u) << c.what;
  }
}

TEST_F(bill_changes_test, a_multi_delete_stops_at_a_missing_or_refused_bill) {
  bills({12});
  msg.answer(runtime::choice::yes);
  // One Yes covers the whole range. 10 and 11 go, 12 is missing and ends the run, so 13 and 14
  // stay although they lie within the range.
  const range_outcome run = delete_range(*s, ctx, msg, "G", " ", 10, 14, post);
  EXPECT_EQ(run.erased, 2);
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(boxes(), (strings{"Are Sure To delete Bills", invoice_not_found}));
  EXPECT_EQ(nums(), (strings{"13|", "14|"}));
  EXPECT_EQ(lines().size(), 2u);

  set(14, {{"im_irn", value("IRN9")}});
  msg.clear();
  msg.answer(runtime::choice::yes);
  // 13 is erased before 14 is refused for its IRN; a refusal ends the run but does not bring back
  // what has already gone.
  EXPECT_EQ(delete_range(*s, ctx, msg, "G", " ", 13, 14, post).erased, 1);
  EXPECT_EQ(boxes(), (strings{"Are Sure To delete Bills", einvoice_no_delete}));
  EXPECT_EQ(nums(), strings{"14|"});
}

}  // namespace
}  // namespace vemo::gst
