/*
 * Checks how account codes are proposed, when an account may be deleted, and what a save writes to
 * actmst and to the audit table. A base fixture holds one session with an actmst area, and the
 * derived fixtures add tables and rows in their constructors before a test body starts. Most calls
 * work on the row the area stands on, so a test first seeks or adds the account it means. Answers
 * to questions are queued in msg before the call that asks them, and alerts are read back from it
 * afterwards. The last test uses two sessions over one folder instead, to show that a code is
 * settled at save and not when it is shown.
 */
#include "masters/account.h"

#include <gtest/gtest.h>

#include "../common/actmst_fixture.h"
#include "masters/account_save.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "support/template_year.h"
#include "table/alter.h"

namespace vemo::masters {
namespace {

using testing::add_account;
using testing::text;

// Members are built in the order they are declared: act is a reference obtained from s, so s must
// stay above it.
struct account_test : ::testing::Test {
  table::session s{std::filesystem::temp_directory_path().string()};
  table::area& act = testing::make_actmst(s);
  runtime::scripted_messages msg;
  runtime::context ctx;
};

TEST_F(account_test, code_proposal) {
  struct proposal_case {
    std::vector<std::string> codes;
    std::string prefix;
    std::optional<std::string> next;
    // At -1 no row is deleted; from 0 up, the count expected at the end of the loop is one lower
    // than reccount.
    int deleted = -1;  // index of a code marked deleted
  };
  // The highest number among the codes of the asked prefix, plus one, padded to four characters.
  // With "0099", "0100" and "A120", a blank prefix gives "0101" and "A" or "a" gives "A121".
  // "12AB" counts as 12 and so beats "0003", giving "0013". The deleted "0009" is passed over, so
  // "0008" follows "0007". After 9999 or A999 there is no next code, and the result is empty.
  const std::vector<proposal_case> cases = {
      {{}, "", "0001"},
      {{}, "A", "A001"},
      {{"0099", "0100", "A120"}, "", "0101"},
      {{"0099", "0100", "A120"}, "A", "A121"},
      {{"0099", "0100", "A120"}, "a", "A121"},
      {{"0099", "A999", "B500"}, "", "0100"},
      {{"A998", "0005"}, "B", "B001"},
      {{"0007", "0009"}, "", "0008", 1},
      {{"12AB", "0003"}, "", "0013"},
      {{" 45 ", "0003"}, "", "0046"},
      {{"X200", "Y300"}, "", "0001"},
      {{"9998"}, "", "9999"},
      {{"9999"}, "", std::nullopt},
      {{"A999"}, "A", std::nullopt},
  };
  for (const auto& c : cases) {
    // The codes of the case before would otherwise raise the proposal of this one.
    act.zap();
    for (size_t i = 0; i < c.codes.size(); ++i) {
      add_account(act, c.codes[i], "ACCOUNT " + std::to_string(i));
      // Relies on the row just added being the current one.
      if (static_cast<int>(i) == c.deleted) act.delete_row();
    }
    // No code equals "none", so this filter hides all rows. The proposal must still count them,
    // and the visible count checked below shows that the filter is gone afterwards.
    act.set_filter([](const table::area& a) { return text(a, "am_code") == "none"; });
    EXPECT_EQ(data::propose_code(act, c.prefix), c.next)
        << ::testing::PrintToString(c.codes) << " prefix '" << c.prefix << "'";
    EXPECT_TRUE(act.eof()) << "the proposal leaves the table after its last row";
    EXPECT_EQ(act.count_visible(), act.reccount() - (c.deleted >= 0 ? 1 : 0)) << "without a filter";
  }
}

TEST_F(account_test, search_key_and_signed_opening) {
  // Dots, spaces, ampersands and both kinds of slash drop out, so a name made of blanks has an
  // empty key.
  EXPECT_EQ(data::search_key("A.K. TRADERS & SONS"), "AKTRADERSSONS");
  EXPECT_EQ(data::search_key("M/S/ABC\\ DEF"), "MSABCDEF");
  EXPECT_EQ(data::search_key("   "), "");
  // The side decides the sign, not the amount passed in: "C" turns 500 into -500, and "D" turns
  // -500 into 500.
  EXPECT_EQ(signed_amount(base::decimal(500), "C"), base::decimal(-500));
  EXPECT_EQ(signed_amount(base::decimal(-500), "D"), base::decimal(500));
  EXPECT_EQ(signed_amount(base::decimal(500), ""), base::decimal(500));
  // A code that starts with a letter has the value 0 even when digits follow, while leading zeros
  // do not matter.
  EXPECT_EQ(data::code_value("A120"), 0);
  EXPECT_EQ(data::code_value("0120"), 120);
}

// Accounts 0001 to 0007 each stand for one outcome: a type that is refused, an opening balance, no
// use at all, a voucher line through each of three columns, and a voucher line that is itself
// deleted.
struct delete_test : account_test {
  delete_test() {
    add_account(act, "0001", "CASH", "", "1002");
    add_account(act, "0002", "OPENING", "", "1004",
                {{"am_obal", table::value(base::decimal(-500))}});
    add_account(act, "0003", "PLAIN");
    add_account(act, "0004", "ACCOUNT LINE");
    add_account(act, "0005", "PARTY LINE");
    add_account(act, "0006", "SUPPLIER LINE");
    add_account(act, "0007", "DELETED LINE");
    add_account(act, "0008", "ON A CANCELLED BILL");
    // One line per column that can hold an account: vou_acode, vou_scode, vou_supp. The 9000 fills
    // vou_acode in the other two, so that 0005 and 0006 are found through their own column alone.
    for (auto [acode, scode, supp] :
         {std::tuple{"0004", "", ""}, {"9000", "0005", ""}, {"9000", "", "0006"}}) {
      vt.append({{"vou_acode", table::value(acode)},
                 {"vou_scode", table::value(scode)},
                 {"vou_supp", table::value(supp)},
                 {"vou_type", table::value("SL")}});
    }
    // This line names 0007 but is deleted at once, so it must not block the deletion of the
    // account.
    vt.append({{"vou_acode", table::value("0007")}});
    vt.delete_row();
    // An order other than the one a search by account would want, so that the test can see it put
    // back.
    vt.set_order("vtype");
    s.select("actmst");
  }
  // Moves act to the account and leaves it there, which is why other tests call this just to
  // choose the row. The order has to be set before the seek, since the seek looks up its key.
  std::optional<refusal> refused(const std::string& code) {
    act.set_order("act_code");
    EXPECT_TRUE(act.seek(table::value(code)));
    return delete_refusal(s, act);
  }
  // This initializer runs after the base fixture has made s and before the constructor body,
  // although it is written below it. The body can therefore append to vt straight away.
  table::area& vt = [this]() -> table::area& {
    table::area& v = testing::make_vou_trn(s);
    v.add_order({.name = "vtype", .key = "vou_type"});
    return v;
  }();
};

TEST_F(delete_test, refusals_in_order) {
  struct delete_case {
    std::string code;
    std::string message;  // empty: allowed
  };
  for (const auto& c : std::vector<delete_case>{
           {"0001", "This Account Cannot be Deleted "},
           {"0002", "Opening Balance not zero Hence no Deletion"},
           {"0003", ""},
           {"0004", "Voucher Exist in this code Hence No Deletion"},
           {"0005", "Voucher Exist in this code Hence No Deletion"},
           {"0006", "Voucher Exist in this code Hence No Deletion"},
           {"0007", ""},
           {"0008", ""},
       }) {
    auto r = refused(c.code);
    EXPECT_EQ(r ? r->line1 : std::string(), c.message) << c.code;
  }
  EXPECT_EQ(vt.current_order()->name(), "vtype") << "the voucher lines keep their order";
  act.set_order("act_code");
  act.seek(table::value("0001"));
  // Account 0001 now has two reasons to be refused, its type and a balance of 10, which shows
  // which one is tested first.
  act.replace("am_obal", table::value(base::decimal(10)));
  EXPECT_EQ(delete_refusal(s, act)->line1, "Opening Balance not zero Hence no Deletion")
      << "the opening balance comes first, even for the cash account";
}

TEST_F(delete_test, messages_and_the_question) {
  refused("0001");
  EXPECT_FALSE(delete_account(s, act, msg));
  // The two lines of a refusal are joined by a bar, and the trailing blank of the first line is
  // kept.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"This Account Cannot be Deleted | "});
  refused("0003");
  msg.answer(runtime::choice::no);
  EXPECT_FALSE(delete_account(s, act, msg));
  EXPECT_FALSE(act.deleted());
  EXPECT_EQ(msg.log().back().text, "ARE YOU SURE TO DELETE");
  EXPECT_EQ(msg.log().back().preselected, runtime::choice::no);
  // There is no new seek here: answering no has to leave act on account 0003 for the second try.
  msg.answer(runtime::choice::yes);
  EXPECT_TRUE(delete_account(s, act, msg));
  EXPECT_TRUE(act.deleted());
}

// Sets up the conditions under which a save writes an audit row, org_pvt "Y" and a year starting
// in April 2023, with no letter prefix in setup2.
struct save_test : account_test {
  save_test() {
    testing::make_audit(s);
    testing::make_setup2(s, "");
    s.select("actmst");
    add_account(act, "0001", "CASH", "", "1002");
    ctx.user.user_name = "RAVI";
    ctx.company.org_pvt = "Y";
    ctx.year.org_fdt = base::date(2023, 4, 1);
  }
  // The last entry names a column the table does not have; a save has to pass over it rather than
  // fail.
  table::row account(const std::string& name) {
    return {{"am_name", table::value(name)},
            {"am_type", table::value("1004")},
            {"am_natu", table::value("Sundry Debtors")},
            {"am_sbar", table::value(10)},
            {"not_a_column", table::value("x")}};
  }
};

TEST_F(save_test, add_writes_row_search_key_and_audit_row) {
  // With 0001 on file the next code is 0002, the same as the one shown, so the code stays and no
  // alert appears.
  auto r = save_account(s, act, ctx, msg, account(" A.K. TRADERS & SONS"), true, "0002");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, "0002");
  EXPECT_FALSE(r->code_changed);
  EXPECT_EQ(text(act, "am_code"), "0002");
  EXPECT_EQ(text(act, "am_ptynew"), "AKTRADERSSONS");
  EXPECT_EQ(act.current_order()->name(), "act_code");
  table::area& audit = *s.find("audit");
  ASSERT_EQ(audit.reccount(), 1u);
  audit.go_top();
  EXPECT_EQ(text(audit, "user_nm"), "RAVI");
  EXPECT_EQ(text(audit, "ent_doc"), "0002");
  EXPECT_EQ(text(audit, "ent_typ"), "A/c MASTER");
  EXPECT_EQ(text(audit, "ent_mod"), "ADD");
  // The audit row keeps the name as typed, with its leading blank and dots, unlike the search key.
  EXPECT_EQ(text(audit, "ent_rem"), " A.K. TRADERS & SONS");
  EXPECT_EQ(audit.get("ent_dt").day(), base::date::today());
  // Eight characters with a colon in third place, as in 09:30:00.
  EXPECT_EQ(text(audit, "ent_time").size(), 8u);
  EXPECT_EQ(text(audit, "ent_time")[2], ':');
  EXPECT_TRUE(audit.get("doc_dt").day().empty());
  EXPECT_TRUE(msg.alerts().empty());
}

TEST_F(save_test, a_code_taken_meanwhile_gives_the_next_and_tells) {
  // Plays the other user: 0002 goes in after it was shown and before the save, so the save has to
  // move on to 0003.
  add_account(act, "0002", "SAVED BY ANOTHER USER");
  auto r = save_account(s, act, ctx, msg, account("MINE"), true, "0002");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, "0003");
  EXPECT_TRUE(r->code_changed);
  EXPECT_EQ(msg.alerts().size(), 1u);
  act.set_order("act_code");
  act.seek(table::value("0002"));
  EXPECT_EQ(text(act, "am_name"), "SAVED BY ANOTHER USER");
}

TEST_F(save_test, letter_prefix_and_exhausted_codes) {
  // The prefix comes from setup2 at the time of the save. No B code exists yet, so the first one
  // is B001.
  s.find("setup2")->replace("act_alpha", table::value("B"));
  s.select("actmst");
  EXPECT_EQ(save_account(s, act, ctx, msg, account("FIRST B"), true, "B001")->code, "B001");
  add_account(act, "B999", "LAST B");
  // B999 is the last code with this prefix. The save gives up before adding a row, leaving 0001,
  // B001 and B999.
  EXPECT_FALSE(save_account(s, act, ctx, msg, account("NO ROOM"), true, "C001"));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{data::codes_exhausted});
  EXPECT_EQ(act.reccount(), 3u);
}

TEST_F(save_test, modify_rewrites_the_key_and_audits_an_edit_and_refuses_a_deleted_account) {
  add_account(act, "0002", "OLD NAME");
  // With false the save changes the account on file, so the row count stays at 2 and the audit row
  // says EDIT.
  auto r = save_account(s, act, ctx, msg, account("NEW N.AME"), false, "0002");
  ASSERT_TRUE(r);
  EXPECT_EQ(act.reccount(), 2u);
  EXPECT_EQ(text(act, "am_ptynew"), "NEWNAME");
  s.find("audit")->go_bottom();
  EXPECT_EQ(text(*s.find("audit"), "ent_mod"), "EDIT");
  // act still stands on 0002 after the save, so this deletes that account and the next save cannot
  // find it.
  act.delete_row();
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(save_account(s, act, ctx, msg, account("AGAIN"), false, "0002"));
  EXPECT_EQ(msg.log().back().text, "Account Not Found");
}

TEST_F(save_test, audit_row_only_from_the_year_2023) {
  struct audit_case {
    std::string pvt;
    base::date fdt;
    bool written;
  };
  // Both conditions must hold: a year from 2022 fails despite the "Y", 2024 fails with "N", and an
  // empty date counts as too early.
  for (const auto& c : std::vector<audit_case>{{"Y", base::date(2022, 4, 1), false},
                                               {"Y", base::date(2023, 4, 1), true},
                                               {"N", base::date(2024, 4, 1), false},
                                               {"Y", base::date(), false}}) {
    ctx.company.org_pvt = c.pvt;
    ctx.year.org_fdt = c.fdt;
    EXPECT_EQ(write_audit(s, ctx, "0001", "CASH", false), c.written) << c.pvt << " " << c.fdt.dmy();
  }
}

}  // namespace
}  // namespace vemo::masters

namespace vemo::masters {
namespace {

// Two users of one shared table on disk: the code shown to both is taken again
// at save, so the second save gets the next one.
TEST(shared_actmst, two_users_adding_at_once_get_two_codes) {
  const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_shared_actmst");
  vemo::testing::copy_template_year(dir);  // its accounts 0001-0005
  runtime::context ctx;
  runtime::scripted_messages msg;
  table::session one(dir.string()), two(dir.string());
  table::area& a = one.use("actmst");
  table::area& b = two.use("actmst");
  // Each session has its own area over the shared file, so the order is added to both.
  for (table::area* x : {&a, &b}) x->add_order({.name = "act_code", .key = "am_code"});
  // Both codes are taken before either save, so both users see 0006.
  const std::string shown_a = *data::propose_code(a, "");
  const std::string shown_b = *data::propose_code(b, "");
  EXPECT_EQ(shown_a, "0006");
  EXPECT_EQ(shown_b, "0006");
  const table::row values = {{"am_name", table::value("FIRST")}};
  EXPECT_EQ(save_account(two, b, ctx, msg, values, true, shown_b)->code, "0006");
  // The first session saves last. It must notice the row written by the other session, or two
  // accounts would share 0006.
  auto r = save_account(one, a, ctx, msg, {{"am_name", table::value("SECOND")}}, true, shown_a);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, "0007");
  EXPECT_TRUE(r->code_changed);
  EXPECT_EQ(msg.alerts(),
            std::vector<std::string>{"Code 0006 is already taken|Account saved with Code 0007"});
  b.set_order("act_code");
  ASSERT_TRUE(b.seek(table::value("0006")));
  EXPECT_EQ(text(b, "am_name"), "FIRST") << "the first user's account is not written over";
  // Both sessions let go of their files before the folder is removed, as some systems refuse to
  // delete open files.
  one.close_all();
  two.close_all();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::masters
