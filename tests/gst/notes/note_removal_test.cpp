// Deleting and cancelling stored notes: the refusals of delcr as a table (the
// tables untouched, srmst where it was), the note shown after a deletion, each
// removal row by row, the cancel forms' answers, the purchase-side find and cancel.
#include "gst/notes/note_removal.h"

#include <gtest/gtest.h>

#include <functional>

#include "gst/notes/debit_books.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/header.h"
#include "gst/notes/note_books.h"
#include "gst/notes/note_lists.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::answering;

// The books of the sale-side notes C1, C2, C3 (590 each) and D1, with the audit trail.
struct sale_removal : ::testing::Test {
  testing::note_books b{"vemo_note_removal"};
  answering msg;

  void SetUp() override {
    b.ctx.company.org_pvt = "Y";
    b.ctx.doc.vr = "C";
    for (long long n : {1, 2, 3}) post("C", n);
    post("D", 1);
  }
  // The default day, 10 June 2024, is the one the data lock cases use as the first and the last
  // day of their period.
  void post(const std::string& kind, long long num, date day = date(2024, 6, 10)) {
    sale_note n = b.make(kind, num, "NTX", {{"0010", "10", "500", "18", "90"}}, day);
    b.post(n);
  }
  // A snapshot of what a removal may change, as strings led by the table's name, such as
  // "srmst|C|2|20240610|590||". Comparing two snapshots shows that nothing moved; looking up one
  // string checks a single row.
  strings books() {
    strings out;
    for (const auto& [t, cols] : std::vector<std::pair<const char*, strings>>{
             {"srmst", {"im_vr", "im_num", "im_date", "im_net_amt", "im_cancel", "im_reason"}},
             {"srdata", {"id_vr", "id_num", "id_qty", "id_cancel"}},
             {"mr_trn", {"mrt_vr", "mrt_ref", "mrt_qty"}},
             {"vou_trn", {"vou_no", "vou_abc", "vou_bno", "vou_acode", "vou_amt"}},
             {"vou_mst", {"vm_no"}},
             {"audit", {"ent_doc", "ent_mod"}}})
      for (const std::string& r : b.rows(t, cols)) out.push_back(std::string(t) + "|" + r);
    // Of the accounts and items just the party 0100 and the item 0010 are kept, the ones these
    // notes post to. Their rows carry no table name: "0100|-590".
    for (const std::string& r : b.rows("actmst", {"am_code", "am_clbal"}))
      if (r.rfind("0100", 0) == 0) out.push_back(r);
    for (const std::string& r : b.rows("items", {"item_code", "item_add", "item_sale", "item_cls"}))
      if (r.rfind("0010", 0) == 0) out.push_back(r);
    return out;
  }
  // srmst on note `num` of `kind`.
  void stand_on(const std::string& kind, long num) {
    b.area("srmst").go(find_note(*b.s, kind, num));
  }
  // The number of the note srmst stands on, or 0 past the end. The kind is not part of it: C-1 and
  // D-1 both give 1.
  long standing() {
    table::area& sr = b.area("srmst");
    return sr.eof() ? 0 : static_cast<long>(sr.number("im_num").to_ll());
  }
  // salelst of the kind's notes, on the row of note `num`.
  void list_on(const std::string& kind, long num) {
    note_list_request r;
    r.vr = kind;
    build_note_list(*b.s, b.ctx, r);
    table::area& l = b.s->select("salelst");
    // The empty loop body is intended: the walk itself leaves salelst on the wanted row, or at its
    // end if the number is not listed.
    for (l.go_top(); !l.eof() && l.number("num").to_ll() != num; l.skip()) {
    }
  }
};

TEST_F(sale_removal, refusals_leave_the_books_and_srmst_as_they_were) {
  // Empties the lock table, so that the period of one lock case does not refuse the cases after
  // it.
  auto unlock = [&] { b.area("lock").scan([](table::area& a) { a.delete_row(); }); };
  // Each case has a setup that brings about one reason to refuse, the place the deletion is called
  // from, the exact messages expected and, where the setup changed stored rows, an undo. The undo
  // matters because all cases run on the same books.
  struct {
    const char* name;
    std::function<void()> setup;
    delete_from from;
    std::string said;
    std::function<void()> undo = {};
  } cases[] = {
      {"no delete right", [&] { b.ctx.user.org_indel = "N"; }, delete_from::form,
       std::string("box:") + delete_not_authorised},
      {"past the last note", [&] { b.area("srmst").go_bottom(), b.area("srmst").skip(); },
       delete_from::form, "box:Invoice Not Found"},
      {"a list row whose note is gone",
       [&] {
         list_on("C", 2);
         // The list row now names note 9, which was not posted, while srmst still stands on the
         // existing C-2. The refusal therefore has to come from the list's number.
         b.s->select("salelst").replace({{"num", value(9)}});
       },
       delete_from::list, "box:Invoice Not Found"},
      // Ctrl+D in the list on a cancelled note, whatever note the form shows.
      {"a cancelled note of the list",
       [&] {
         b.area("srmst").scan([](table::area& a) {
           if (a.number("im_num").to_ll() == 3 && base::alltrim(a.text("im_vr")) == "C")
             a.replace({{"im_cancel", value("Y")}});
         });
         list_on("C", 3);
         // The form is put on C-1, which could be deleted, so the refusal can only stem from the
         // cancelled C-3 in the list. It also checks that srmst is back on C-1 afterwards.
         stand_on("C", 1);
       },
       delete_from::list, std::string("box:") + cancelled_no_deletion,
       [&] {
         stand_on("C", 3);
         b.area("srmst").replace({{"im_cancel", value("")}});
       }},
      {"an IRN, for the administrator too",
       [&] {
         // The user name is set back to TESTER at the start of the next round, so the undo has to
         // clear the IRN alone.
         b.ctx.user.user_name = "ADMINISTRATOR";
         b.area("srmst").go(find_note(*b.s, "C", 2));
         b.area("srmst").replace({{"im_irn", value("IRN123")}});
       },
       delete_from::form, std::string("box:") + einvoice_no_edit,
       [&] { b.area("srmst").replace({{"im_irn", value("")}}); }},
      {"the lock's first day",
       [&] {
         // The note's date equals lsdate, so this fails if the first day of the period is treated
         // as open. The next case does the same for ledate.
         b.area("lock").append(
             {{"type", "SV"}, {"lsdate", date(2024, 6, 10)}, {"ledate", date(2024, 6, 30)}});
       },
       delete_from::form, "alert:Data Lock for This Period", [&] { unlock(); }},
      {"the lock's last day",
       [&] {
         b.area("lock").append(
             {{"type", "SV"}, {"lsdate", date(2024, 6, 1)}, {"ledate", date(2024, 6, 10)}});
       },
       delete_from::form, "alert:Data Lock for This Period", [&] { unlock(); }},
      {"answered No",
       [&] { msg.answer(runtime::choice::no); },
       delete_from::form, "box:Are You Sure to Erase Invoice C-2"},
  };
  for (const auto& c : cases) {
    // The right, the user and the position are reset before each setup, which then spoils just
    // what its case is about.
    b.ctx.user.org_indel = "Y";
    b.ctx.user.user_name = "TESTER";
    stand_on("C", 2);
    c.setup();
    // Taken after the setup, as some setups change srmst themselves; what is compared is the
    // effect of delcr alone.
    const strings before = books();
    const long at = standing();
    // Called for its side effect: said() clears the log, so the check below sees the messages of
    // this deletion only. An exact match also proves that a refused case was not asked the erase
    // question first.
    msg.said();
    EXPECT_FALSE(delcr(*b.s, b.ctx, msg, c.from).has_value()) << c.name;
    EXPECT_EQ(msg.said(), c.said) << c.name;
    EXPECT_EQ(books(), before) << c.name;
    EXPECT_EQ(standing(), at) << c.name;
    if (c.undo) c.undo();
  }
}

TEST_F(sale_removal, the_form_moves_to_the_next_lower_note_or_the_first) {
  stand_on("C", 1);  // the lowest: the next one is shown
  // The returned number is the note shown next. With C-1 gone there is no lower one, so it is 2;
  // deleting C-3 then leads down to 2 again.
  EXPECT_EQ(delcr(*b.s, b.ctx, msg, delete_from::form), 2);
  EXPECT_EQ(msg.said(), "box:Are You Sure to Erase Invoice C-1");
  EXPECT_EQ(standing(), 2);
  stand_on("C", 3);
  EXPECT_EQ(delcr(*b.s, b.ctx, msg, delete_from::form), 2);
  EXPECT_EQ(standing(), 2);
  // The value 0 means deleted with nothing left to show, unlike an empty optional, which means
  // refused. D-1 is still in srmst, yet the position is at the end, since it is of another kind.
  EXPECT_EQ(delcr(*b.s, b.ctx, msg, delete_from::form), 0);  // the kind's last note
  EXPECT_TRUE(b.area("srmst").eof());
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_num"}), (strings{"D|1"}));
}

TEST_F(sale_removal, a_deleted_note_row_by_row) {
  list_on("C", 2);
  stand_on("C", 3);  // the list's row decides, not the form
  // The list stands on C-2 and the form on C-3. The result 1 is the next lower number below 2; had
  // the form's note been taken, it would be 2.
  ASSERT_EQ(delcr(*b.s, b.ctx, msg, delete_from::list), 1);
  const strings now = books();
  auto has = [&](const std::string& row) {
    return std::find(now.begin(), now.end(), row) != now.end();
  };
  EXPECT_FALSE(has("srmst|C|2|20240610|590||"));
  EXPECT_TRUE(has("srmst|C|1|20240610|590||"));
  EXPECT_EQ(b.rows("srdata", {"id_vr", "id_num"}), (strings{"C|1", "C|3", "D|1"}));
  // The stock rows refer to the note by its number padded with zeros to ten digits.
  EXPECT_EQ(b.rows("mr_trn", {"mrt_vr", "mrt_ref"}),
            (strings{"C|0000000001", "C|0000000003", "D|0000000001"}));
  EXPECT_EQ(b.rows("vou_trn", {"vou_abc", "vou_bno"}).size(), 12u);  // three vouchers of four
  EXPECT_EQ(b.rows("vou_mst", {"vm_no"}).size(), 3u);
  // The sums start from a balance of 0 and a stock of 100: -590 - 590 + 590 = -590 for the party,
  // and 100 + 20 - 10 = 110 for the item. The credit notes' goods lower item_sale; item_add stays
  // 0.
  EXPECT_TRUE(has("0100|-590"));    // two credit notes and a debit note left
  EXPECT_TRUE(has("0010|0|-10|110"));  // 10 back twice, 10 out once: item_sale falls by 10
  // The four audit rows of the adds, none of the deletion.
  EXPECT_EQ(b.rows("audit", {"ent_mod"}), (strings{"ADD", "ADD", "ADD", "ADD"}));
  EXPECT_EQ(standing(), 1);
}

TEST_F(sale_removal, a_note_of_net_zero_is_deleted_too) {
  stand_on("C", 2);
  // Only the header's amount is cleared; the lines and the rest stay as posted. A cancellation
  // refuses such a note, a deletion must not.
  b.area("srmst").replace({{"im_net_amt", value(decimal())}});
  EXPECT_EQ(delcr(*b.s, b.ctx, msg, delete_from::form), 1);
  EXPECT_EQ(msg.said(), "box:Are You Sure to Erase Invoice C-2");
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_num"}), (strings{"C|1", "C|3", "D|1"}));
  EXPECT_EQ(b.rows("srdata", {"id_vr", "id_num"}), (strings{"C|1", "C|3", "D|1"}));
}

TEST_F(sale_removal, a_cancelled_note_row_by_row_and_never_again) {
  b.ctx.user.org_indel = "N";  // cancelling needs no delete right,
  stand_on("C", 2);
  b.area("srmst").replace({{"im_irn", value("IRN9")}});  // nor a note without an IRN
  // An empty string means that the note may be cancelled; otherwise the text is the message to
  // show.
  EXPECT_EQ(sale_cancel_refusal(b.area("srmst")), "");
  // One answer is queued for the first attempt. The second finds none queued, so the box gets its
  // first button and the cancellation goes ahead.
  msg.answer(runtime::choice::no);
  const strings before = books();
  EXPECT_FALSE(cancel_sale_note(*b.s, b.ctx, msg, "WRONG RATE"));
  EXPECT_EQ(msg.said(), "box:Are You Sure to Cancel Note C-2");
  EXPECT_EQ(books(), before);

  EXPECT_TRUE(cancel_sale_note(*b.s, b.ctx, msg, "WRONG RATE"));
  msg.said();
  EXPECT_EQ(standing(), 2);
  // The header stays, with its net of 590, and gains the mark and the reason. The lines stay too
  // and are marked, whereas the purchase side removes them.
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_num", "im_net_amt", "im_cancel", "im_reason"}),
            (strings{"C|1|590||", "C|2|590|Y|WRONG RATE", "C|3|590||", "D|1|590||"}));
  EXPECT_EQ(b.rows("srdata", {"id_vr", "id_num", "id_cancel"}),
            (strings{"C|1|", "C|2|Y", "C|3|", "D|1|"}));
  EXPECT_EQ(b.rows("mr_trn", {"mrt_vr", "mrt_ref"}).size(), 3u);
  // Four notes of four voucher rows each made 16; without those of C-2 there are 12. Stock,
  // balance and voucher figures are thus the same as after deleting the note.
  EXPECT_EQ(b.rows("vou_trn", {"vou_bno"}).size(), 12u);
  const strings now = books();
  EXPECT_NE(std::find(now.begin(), now.end(), "0100|-590"), now.end());
  EXPECT_NE(std::find(now.begin(), now.end(), "0010|0|-10|110"), now.end());
  EXPECT_EQ(b.rows("audit", {"ent_mod"}).size(), 4u);
  // Cancelled: the form refuses it at opening, the deletion too.
  EXPECT_EQ(sale_cancel_refusal(b.area("srmst")), "This Credit Note Already Canceled.....");
  // The right is given back so that the refusal cannot come from its absence. C-2 also carries an
  // IRN, so the expected text shows that the cancelled mark is reported first.
  b.ctx.user.org_indel = "Y";
  EXPECT_FALSE(delcr(*b.s, b.ctx, msg, delete_from::form));
  EXPECT_EQ(msg.said(), std::string("box:") + cancelled_no_deletion);
}

TEST_F(sale_removal, a_cancelled_debit_note_and_a_note_of_net_0) {
  stand_on("D", 1);
  // The mark is set by hand, since only the wording is tested: it depends on the note's kind,
  // "DEBIT" here against "Credit" for kind C.
  b.area("srmst").replace({{"im_cancel", value("Y")}});
  EXPECT_EQ(sale_cancel_refusal(b.area("srmst")), "This DEBIT Note Already Canceled.....");
  stand_on("C", 3);
  b.area("srmst").replace({{"im_net_amt", value(decimal())}});
  const strings before = books();
  // The zero net is noticed after the user has confirmed, so both boxes appear, in this order, and
  // nothing is written.
  EXPECT_FALSE(cancel_sale_note(*b.s, b.ctx, msg, "X"));
  EXPECT_EQ(msg.said(),
            std::string("box:Are You Sure to Cancel Note C-3;box:") + zero_net_not_cancelled);
  EXPECT_EQ(books(), before);
}

TEST(cancel_answers, want_and_reason) {
  answering msg;
  // A leading blank is accepted, a small letter or an empty answer is not. The accepted ones show
  // nothing, so the log holds exactly three boxes.
  for (const char* w : {"Y", "N", " Y"}) EXPECT_TRUE(want_ok(msg, w)) << w;
  for (const char* w : {"", "X", "y"}) EXPECT_FALSE(want_ok(msg, w)) << w;
  EXPECT_EQ(msg.said(), "box:Want to CANCEL  Y o N;box:Want to CANCEL  Y o N;"
                        "box:Want to CANCEL  Y o N");
  struct {
    const char* want;
    const char* reason;
    // Three outcomes: no value when the reason is refused, true or false for whether it goes on
    // enabled.
    std::optional<bool> enabled;
  } cases[] = {{"Y", "", std::nullopt},  // refused: the focus stays
               {"Y", "DAMAGED", true},
               {"N", "DAMAGED", false},  // "N" with a reason keeps it disabled
               {"N", "", false}};
  for (const auto& c : cases)
    EXPECT_EQ(reason_ok(msg, c.want, c.reason), c.enabled) << c.want << "/" << c.reason;
  // One message for four cases: an empty reason matters with "Y" but not with "N".
  EXPECT_EQ(msg.said(), "box:Enter Reason for Cancel Invoice");
}

// The purchase-side notes D1, D2 and C4, C7.
struct debit_removal : ::testing::Test {
  testing::debit_books b{"vemo_debit_removal"};
  answering msg;

  // The numbers of the two kinds do not overlap, so a search that ignored the kind would find D-2
  // when asked for C-2.
  void SetUp() override {
    for (long long n : {1, 2}) post("D", n);
    for (long long n : {4, 7}) post("C", n);
  }
  void post(const std::string& kind, long long num) {
    purchase_note n = b.make(kind, num, "PSR", {{"0010", "10", "100"}});
    ASSERT_TRUE(b.post(n));
  }
  long long standing() {
    table::area& pr = b.area("prmst");
    return pr.eof() ? 0 : pr.number("im_num").to_ll();
  }
  std::string balance() {
    for (const std::string& r : b.rows("actmst", {"am_code", "am_clbal"}))
      if (r.rfind("0100", 0) == 0) return r;
    return {};
  }
};

TEST_F(debit_removal, find_a_number_of_the_kind) {
  b.ctx.doc.num = 2;
  b.area("prmst").go(find_debit(*b.s, "C", 4));
  // Number 0 counts as no input: no message, and neither prmst nor doc.num moves from the values
  // set above.
  EXPECT_FALSE(find_debit_number(*b.s, b.ctx, msg, "C", 0));  // nothing
  EXPECT_EQ(msg.said(), "");
  EXPECT_EQ(standing(), 4);
  EXPECT_EQ(b.ctx.doc.num, 2);
  // Kind "C", a number only kind "D" has: the same message, the highest credit note.
  EXPECT_FALSE(find_debit_number(*b.s, b.ctx, msg, "C", 2));
  EXPECT_EQ(msg.said(), "box:Debit Note Not Found");
  EXPECT_EQ(standing(), 7);
  EXPECT_EQ(b.ctx.doc.num, 7);
  EXPECT_TRUE(find_debit_number(*b.s, b.ctx, msg, "C", 4));
  EXPECT_EQ(standing(), 4);
  EXPECT_EQ(b.ctx.doc.num, 4);
  EXPECT_EQ(finddeb_title("C"), std::string("CREDIT NOTE"));
  EXPECT_EQ(finddeb_title("D"), std::string("Find Debit Note"));
}

TEST_F(debit_removal, a_cancelled_note_keeps_its_header_only) {
  // Two debit and two credit notes of the same amount cancel out, so the balance starts at 0.
  const std::string before_all = balance();
  b.area("prmst").go(find_debit(*b.s, "D", 2));
  EXPECT_EQ(debit_cancel_refusal(b.area("prmst")), "");
  msg.answer(runtime::choice::no);
  const strings lines = b.rows("prdata", {"id_vr", "id_num"});
  EXPECT_FALSE(cancel_debit_note(*b.s, b.ctx, msg, "RATE DIFF"));
  EXPECT_EQ(msg.said(), "box:Are You Sure to Cancel Note D-2");
  EXPECT_EQ(b.rows("prdata", {"id_vr", "id_num"}), lines);

  EXPECT_TRUE(cancel_debit_note(*b.s, b.ctx, msg, "RATE DIFF"));
  EXPECT_EQ(standing(), 2);
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_cancel", "im_reason"}),
            (strings{"D|1||", "D|2|Y|RATE DIFF", "C|4||", "C|7||"}));
  // Unlike on the sale side the lines are deleted, not marked; stock rows and voucher go with
  // them, and the header alone still shows the note.
  EXPECT_EQ(b.rows("prdata", {"id_vr", "id_num"}), (strings{"D|1", "C|4", "C|7"}));
  EXPECT_EQ(b.rows("mr_trn", {"mrt_vr", "mrt_ref"}),
            (strings{"D|0000000001", "C|0000000004", "C|0000000007"}));
  for (const std::string& r : b.rows("vou_trn", {"vou_abc", "vou_bno"}))
    EXPECT_NE(r, "D|2");
  EXPECT_FALSE(debit_voucher(*b.s, "D", 2).has_value());
  // The party's balance without the note: one debit note against two credit notes.
  EXPECT_EQ(before_all, "0100|0");
  table::area& pr = b.area("prmst");
  // prmst stands on D-2, whose net equals that of the other notes. With one debit note gone, one
  // credit note is left uncovered, so the balance is minus that net. The amount is normalized to
  // match the text rows() gives.
  EXPECT_EQ(balance(), "0100|-" + pr.number("im_net_amt").normalized().str());
  EXPECT_EQ(debit_cancel_refusal(pr), "This Note Already Canceled.....");
}

TEST_F(debit_removal, a_note_of_net_0_is_not_cancelled) {
  b.area("prmst").go(find_debit(*b.s, "D", 1));
  b.area("prmst").replace({{"im_net_amt", value(decimal())}});
  const strings lines = b.rows("prdata", {"id_vr", "id_num"});
  EXPECT_FALSE(cancel_debit_note(*b.s, b.ctx, msg, "X"));
  EXPECT_EQ(msg.said(),
            std::string("box:Are You Sure to Cancel Note D-1;box:") + zero_net_not_cancelled);
  EXPECT_EQ(b.rows("prdata", {"id_vr", "id_num"}), lines);
  // The first row is D-1; a lone bar means that both the mark and the reason are empty.
  EXPECT_EQ(b.rows("prmst", {"im_cancel", "im_reason"})[0], "|");
}

}  // namespace
}  // namespace vemo::gst::notes
