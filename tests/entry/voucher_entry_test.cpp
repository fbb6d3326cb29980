// The voucher entry without windows: showing, the header checks, the Code cell,
// the line completions and save, as the form drives them.
#include "entry/voucher_entry.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

// A day of June 2024, which lies inside the year set in SetUp and is no later than the day(30)
// that the entries are opened with.
base::date day(int d) { return base::date(2024, 6, d); }

// Extends the plain account row with the fields that the Code cell looks at: the nature, the short
// name and the town. The last two may be left empty.
changes acct(const char* code, const char* name, const char* nature, const char* shrt = "",
             const char* town = "") {
  changes c = account(code, name, "0");
  c.push_back({"am_type", value(nature)});
  c.push_back({"am_bank", value(shrt)});
  c.push_back({"am_town", value(town)});
  return c;
}

// gtest builds a new fixture for each test, so rights, locks and rows changed by one test do not
// reach the next. The session is declared after the folder and is therefore destroyed before it.
struct entry_books : ::testing::Test {
  books_folder b{"entry_form"};
  std::unique_ptr<table::session> s;
  runtime::scripted_messages m;

  void SetUp() override {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    // The accounts are chosen to collide: "12" is the short name of 0100 and also the code 0012
    // without its zeros. 0001 is the cash account passed to entry_voucher below, 0400 has a nature
    // the entry refuses, and 0200 has a town to show.
    b.rows(*s, "actmst",
           {acct("0001", "CASH", "1002", "1"), acct("0012", "TWELVE", "0800"),
            acct("0100", "RENT", "0800", "12"), acct("0200", "SHARMA", "1004", "", "JAIPUR"),
            acct("0300", "SALES", "0800"), acct("0400", "SUSPENSE", "NONE")});
    b.ctx.year.org_fdt = base::date(2024, 4, 1);
    b.ctx.year.org_tdt = base::date(2025, 3, 31);
    b.ctx.year.org_end = base::date(2025, 3, 31);
    b.ctx.user.org_new = b.ctx.user.org_mod = b.ctx.user.org_del = "Y";
  }
  // Entries made in one test share the session, the context and the messages, so alerts raised by
  // one of them appear in the same list as another's.
  voucher_entry entry() { return voucher_entry(*s, b.ctx, m, day(30)); }
  // Types one line: account, narration, amount.
  bool type_line(voucher_entry& e, const char* code, const char* desc, const char* dr,
                 const char* cr) {
    EXPECT_EQ(e.account(code).what, account_found::taken) << code;
    line& l = e.lines().current();
    // account() may already have filled in the narration, as it does on the second line of a
    // contra, and that text is kept.
    if (l.desc.empty()) l.desc = desc;
    // Leaving the narration comes before the amounts because it can propose the missing side. An
    // empty dr or cr argument then leaves such a proposal as it is.
    EXPECT_TRUE(e.narration_left());
    if (*dr) l.dr = decimal::parse(dr);
    if (*cr) l.cr = decimal::parse(cr);
    // The argument tells which amount cell is left, true for debit. The result is true when
    // leaving it saved the voucher, which is how the tests tell a journal that saved itself from
    // one still open.
    return e.amount_left(*dr != 0);
  }
  // The order is that of the form: add, then date, then type. The checks on the type depend on the
  // date already accepted, as the lock test shows.
  void start(voucher_entry& e, const char* type, int d = 5) {
    ASSERT_TRUE(e.add());
    ASSERT_TRUE(e.accept_date(day(d)));
    ASSERT_TRUE(e.accept_type(type));
  }
  // Reads the legs back from the tables and not from the entry, so it proves what was stored. A
  // key with no voucher gives an empty list, which the delete tests rely on.
  std::vector<std::string> legs(const ledger::voucher_key& k) {
    ledger::postings p(*s, b.ctx);
    std::vector<std::string> out;
    // Copied out of the loaded result, which is a temporary and is gone after this statement.
    auto rows = p.load(k).rows["vou_trn"];
    auto& v = s->select("vou_trn");
    for (const auto& [r, bytes] : rows) {
      v.go(r);
      out.push_back(v.get("vou_acode").text() + v.get("vou_dc").text() +
                    v.get("vou_amt").number().str(2));
    }
    return out;
  }
};

TEST_F(entry_books, code_cell_finds_short_name_then_code_then_a_list) {
  voucher_entry e = entry();
  start(e, "J");
  struct kase {
    const char* typed;
    account_found::kind want;
    const char* code;  // of the line after
    char restriction;
  };
  // "12" gives 0100 and not 0012 because the short name is tried before the code. "300" is no
  // short name, so it is filled out to 0300. A sign within the text, as in "S-J", or in front, as
  // in ".AGR", opens the list and is passed on as its restriction.
  for (const kase& k :
       {kase{"12", account_found::taken, "0100", ' '},
        kase{"300", account_found::taken, "0300", ' '}, kase{"1", account_found::cash, "", ' '},
        kase{"0001", account_found::cash, "", ' '}, kase{"400", account_found::refused, "", ' '},
        kase{"S-J", account_found::pick, "", '-'}, kase{".AGR", account_found::pick, "", '.'},
        kase{"", account_found::pick, "", ' '}}) {
    SCOPED_TRACE(k.typed);
    // A blank line for each case, so an account taken by the case before cannot pass for this
    // one's result. The cash and refused cases must leave the code empty.
    e.lines().current() = line{};
    m.clear();
    const account_found f = e.account(k.typed);
    EXPECT_EQ(f.what, k.want);
    EXPECT_EQ(e.lines().current().acode, k.code);
    if (k.want == account_found::pick) {
      EXPECT_EQ(f.restriction, k.restriction);
    }
    EXPECT_EQ(m.alerts(), k.want == account_found::refused
                              ? std::vector<std::string>{"This Account Not Accepted Here"}
                              : std::vector<std::string>{});
  }
  // The name shown carries the town.
  e.account("200");
  EXPECT_EQ(e.lines().current().aname, "SHARMA [JAIPUR]");
}

TEST_F(entry_books, cash_voucher_is_saved_by_save_only) {
  voucher_entry e = entry();
  start(e, "C");
  EXPECT_EQ(e.number(), 1);
  EXPECT_FALSE(type_line(e, "100", "RENT PAID", "300.00", ""));
  // Debit 300 and credit 300 balance here, which would make a journal save itself. A cash voucher
  // still waits for save().
  EXPECT_FALSE(type_line(e, "200", "RECEIVED", "", "300.00"));  // balanced, still not saved
  const save_result r = e.save();
  ASSERT_EQ(r.what, saved::written);
  // Each line typed is followed by its opposite leg on cash: the 300 debit to rent credits 0001,
  // the 300 credit from 0200 debits it. That is why cash in hand ends at 0.00.
  EXPECT_EQ(legs(r.key),
            (std::vector<std::string>{"0100D300.00", "0001C300.00", "0200C300.00", "0001D300.00"}));
  EXPECT_EQ(e.current_mode(), mode::view);
  EXPECT_EQ(e.shown(), r.key);
  EXPECT_EQ(e.cash_in_hand(), decimal::parse("0.00"));

  // A cash receipt from a debtor above 20000.00 warns and goes on.
  start(e, "C");
  m.answer(runtime::choice::ok);
  // 20000.01 is the smallest amount over the limit. The ok queued above answers the warning, which
  // does not stop the line or the later save.
  EXPECT_FALSE(type_line(e, "200", "RECEIVED", "", "20000.01"));
  ASSERT_EQ(m.log().back().text, over_cash_cr);
  EXPECT_EQ(e.save().what, saved::written);
}

TEST_F(entry_books, a_vat_voucher_checks_the_party_tin) {
  b.ctx.company.org_tin = "08123456789";
  auto& act = data::open(*s, "actmst");
  struct kase {
    const char* tin;
    std::vector<std::string> want;
  };
  const std::string bad = std::string(vat_bad_tin1) + "|" + vat_bad_tin2;
  // The third number is too short, and the fourth differs from the company's own only in its
  // second digit; both bring the same alert. The last differs only in its fifth digit and brings
  // another one. The account is taken in every case, so these checks warn and do not refuse.
  for (const kase& k :
       {kase{"", {std::string(vat_no_tin1) + "|" + vat_no_tin2}}, kase{"08123456789", {}},
        kase{"0812", {bad}}, kase{"09123456789", {bad}}, kase{"08129456789", {vat_tot}}}) {
    SCOPED_TRACE(k.tin);
    // Set again for each case, since the entry works in the same session between two rounds and
    // the seek needs the code order.
    data::set_order(act, "act_code");
    ASSERT_TRUE(act.seek(value("0200")));
    act.replace("am_tin", value(k.tin));
    voucher_entry e = entry();
    start(e, "J");
    // Must be set before account() is called, because the party's number is checked as the account
    // is taken.
    e.lines().vat_class = true;
    m.clear();
    EXPECT_EQ(e.account("200").what, account_found::taken);
    EXPECT_EQ(m.alerts(), k.want);
  }
}

TEST_F(entry_books, delete_asks_and_shows_the_voucher_before) {
  voucher_entry e = entry();
  start(e, "J");
  type_line(e, "100", "ONE", "40", "");
  type_line(e, "300", "ONE", "", "40");
  // The journal has already saved itself on its second line, so shown() is its key without a call
  // to save().
  const ledger::voucher_key first = e.shown();
  start(e, "C");
  type_line(e, "100", "TWO", "25", "");
  const ledger::voucher_key second = e.save().key;
  // A no must leave the voucher whole. Only the second attempt, answered with yes, deletes it.
  m.answer(runtime::choice::no);
  EXPECT_FALSE(e.remove());
  EXPECT_FALSE(legs(second).empty());
  m.answer(runtime::choice::yes);
  EXPECT_TRUE(e.remove());
  EXPECT_TRUE(legs(second).empty());
  EXPECT_EQ(e.shown(), first);
  auto& act = data::open(*s, "actmst");
  data::set_order(act, "act_code");
  ASSERT_TRUE(act.seek(value("0100")));
  // The balance of 0100 went to 40 and then, with the cash voucher, to 65. Deleting that voucher
  // takes its 25 back off, so a delete must undo the postings as well as the rows.
  EXPECT_EQ(act.get("am_clbal").number(), decimal::parse("40.00"));
}

TEST_F(entry_books, insert_and_delete_lines_keep_the_totals) {
  // Works on the bare lines, without an entry, so only the position and the totals are tested.
  state st;
  st.lines = {line{}, line{}, line{}};
  st.lines[0].dr = decimal::parse("10");
  st.lines[1].cr = decimal::parse("4");
  st.lines[2].cr = decimal::parse("6");
  st.sum();
  st.cur = 1;
  // Removing the credit of 4 from credits of 10 leaves 6. The position stays at 1, now on the line
  // that moved up into the gap.
  st.delete_line();
  EXPECT_EQ(st.ttcr, decimal::parse("6"));
  EXPECT_EQ(st.cur, 1u);
  st.delete_line();  // the last: the position goes back to the line before
  EXPECT_EQ(st.cur, 0u);
  EXPECT_TRUE(st.ttcr.is_zero());
  // The new line goes in at the position, before the line there, so the debit of 10 moves from
  // index 0 to index 1.
  st.insert_line();
  ASSERT_EQ(st.lines.size(), 2u);
  EXPECT_FALSE(st.lines[0].has_amount());
  EXPECT_EQ(st.lines[1].dr, decimal::parse("10"));
}

TEST_F(entry_books, journal_saves_when_its_last_line_balances_and_contra_completes_itself) {
  voucher_entry e = entry();
  start(e, "J");
  EXPECT_FALSE(type_line(e, "100", "ADJUSTED", "1000", ""));
  EXPECT_FALSE(type_line(e, "300", "PART", "", "400"));
  // The missing side is proposed on the narration.
  EXPECT_EQ(e.account("200").what, account_found::taken);
  e.lines().current().desc = "REST";
  ASSERT_TRUE(e.narration_left());
  // Debits of 1000 less credits of 400 leave 600, proposed on the credit side. Nothing is saved
  // yet: that happens when the amount cell is left.
  EXPECT_EQ(e.lines().current().cr, decimal::parse("600.00"));
  EXPECT_TRUE(e.amount_left(false));
  EXPECT_EQ(legs(e.shown()),
            (std::vector<std::string>{"0100D1000.00", "0300C400.00", "0200C600.00"}));

  start(e, ".");
  EXPECT_FALSE(type_line(e, "100", "TRANSFER", "500.00", ""));
  EXPECT_EQ(e.account("300").what, account_found::taken);
  // In a contra the second account is enough: account() itself copies the first line's narration
  // and puts its 500 on the other side. It is stored as a JV, like a journal.
  EXPECT_EQ(e.lines().current().desc, "TRANSFER");
  EXPECT_EQ(e.lines().current().cr, decimal::parse("500.00"));
  EXPECT_TRUE(e.narration_left());
  EXPECT_TRUE(e.amount_left(false));
  EXPECT_EQ(e.shown().type, "JV");
  EXPECT_EQ(legs(e.shown()), (std::vector<std::string>{"0100D500.00", "0300C500.00"}));
}

TEST_F(entry_books, standard_narration_and_shortcuts_in_the_particulars_cell) {
  b.rows(*s, "stdnar", {{{"sn_code", value(".RENT")}, {"sn_name", value("BEING RENT PAID FOR")}}});
  voucher_entry e = entry();
  start(e, "C");
  struct kase {
    const char* typed;
    const char* want;
  };
  // Only the first word is looked up, and it must match the stored code in full: ".RENT" is
  // replaced and " MAY" kept, while ".RENTX" finds nothing and stays. A bare number becomes a CM
  // number, or an R number when it starts with zeros, which are dropped.
  for (const kase& k :
       {kase{".RENT MAY", "BEING RENT PAID FOR MAY"}, kase{".RENTX MAY", ".RENTX MAY"},
        kase{"45", "CM NO. 45 "}, kase{"0045", "R.NO. 45 "}}) {
    SCOPED_TRACE(k.typed);
    e.account("100");
    e.lines().current().desc = k.typed;
    EXPECT_TRUE(e.narration_left());
    EXPECT_EQ(e.lines().current().desc, k.want);
  }
}

TEST_F(entry_books, header_checks_lock_and_book_closing_and_rights) {
  // The lock covers type JV from 1 to 10 June only, so on 5 June a cash voucher is still allowed.
  b.rows(*s, "lock", {{{"type", value("JV")}, {"lsdate", day(1)}, {"ledate", day(10)}}});
  voucher_entry e = entry();
  ASSERT_TRUE(e.add());
  // This one date brings two alerts, being later than the entry's own day and beyond 31 March
  // 2025. Both come before the type alerts in the list below.
  EXPECT_FALSE(e.accept_date(base::date(2025, 4, 1)));
  EXPECT_TRUE(e.accept_date(day(5)));
  EXPECT_FALSE(e.accept_type("X"));
  // A contra is stored as JV, so the journal lock stops it as well. The unknown "X" is turned down
  // for its letter instead.
  EXPECT_FALSE(e.accept_type("."));
  EXPECT_TRUE(e.accept_type("C"));
  EXPECT_EQ(m.alerts(), (std::vector<std::string>{after_today, "Date is Out of Financial Year",
                                                  "Enter C-cash J-Transfer . for Contra",
                                                  "This Priod Date is Lock Ask to Administrator"}));
  // A journal of the locked period cannot be modified.
  ledger::postings p(*s, b.ctx);
  // Added through postings and not through the entry, whose header checks would refuse a journal
  // on a locked date.
  ledger::voucher v = ledger::entry_voucher(
      'J', day(6), {testing::line("0100", "D", "5"), testing::line("0300", "C", "5")}, "0001");
  const ledger::voucher_key k{day(6), "JV", p.add(v).number};
  e.show(k);
  m.answer(runtime::choice::ok);
  EXPECT_FALSE(e.modify());
  // The book-closing journal stops Add.
  ledger::voucher closing = ledger::entry_voucher(
      'J', day(7), {testing::line("0100", "D", "5"), testing::line("0300", "C", "5")}, "0001");
  // The closing journal is told from an ordinary one by the tag on its legs and its reserved
  // number. Once it is in the books, add() refuses and shows a two-part alert, logged with a bar
  // between the parts.
  for (auto& l : closing.legs) l.push_back({"vou_sptag", value("AT")});
  closing.key.no = ledger::closing_number;
  p.add(closing);
  m.clear();
  EXPECT_FALSE(e.add());
  EXPECT_EQ(m.alerts(), (std::vector<std::string>{std::string(book_closed1) + "|" + book_closed2}));
  // Rights set the buttons of view.
  b.ctx.user.org_new = "N";
  // An empty right counts as no right, just like "N". Save is off too, because the entry is only
  // viewing.
  b.ctx.user.org_del = "";
  const buttons bt = e.enabled();
  EXPECT_FALSE(bt.add);
  EXPECT_TRUE(bt.modify);
  EXPECT_FALSE(bt.del);
  EXPECT_FALSE(bt.save);
}

TEST_F(entry_books, opening_by_key_completes_the_type_and_makes_a_missing_header) {
  ledger::postings p(*s, b.ctx);
  ledger::voucher v =
      ledger::entry_voucher('C', day(8), {testing::line("0100", "D", "70")}, "0001");
  const long long no = p.add(v).number;
  // Drop the header: the legs stay.
  auto& vm = data::open(*s, "vou_mst");
  vm.go_top();
  vm.delete_row();
  voucher_entry e = entry();
  // The one-letter type is completed to CV before the voucher is looked up.
  e.show(ledger::voucher_key{day(8), "C", no});
  EXPECT_EQ(e.shown().type, "CV");
  ASSERT_EQ(e.lines().lines.size(), 1u);  // the cash leg is not shown
  EXPECT_EQ(e.lines().lines[0].dr, decimal::parse("70.00"));
  // One header is the deleted row, which reccount() still counts, and the other is the header that
  // show() wrote anew from the legs.
  EXPECT_EQ(data::open(*s, "vou_mst").reccount(), 2u);
}

TEST_F(entry_books, modify_moves_the_date_and_back_and_two_entries_keep_their_own) {
  voucher_entry e = entry();
  start(e, "C");
  type_line(e, "100", "RENT", "300", "");
  const ledger::voucher_key first = e.save().key;
  start(e, "C");
  type_line(e, "100", "MORE", "10", "");
  e.save();

  voucher_entry other = entry();
  other.show(first);
  ASSERT_TRUE(other.modify());
  ASSERT_TRUE(other.accept_date(day(9)));
  EXPECT_EQ(other.number(), 1);
  // Back on its own date the voucher gets its old number 1 again, not the next free one, which
  // would be 3 after the two vouchers saved on that day.
  ASSERT_TRUE(other.accept_date(day(5)));
  EXPECT_EQ(other.number(), first.no);
  // The first entry's shown voucher and lines are its own.
  EXPECT_EQ(e.shown().no, 2);
  EXPECT_EQ(e.lines().lines.at(0).desc, "MORE");
  // With its only amount cleared the voucher has nothing left to post, so save() deletes it and
  // reports removed instead of written.
  other.lines().lines.at(0).dr = decimal();
  EXPECT_EQ(other.save().what, saved::removed);
  EXPECT_TRUE(legs(first).empty());
  // Reloads from the tables, which shows that removing the first voucher left the second one as it
  // was.
  e.show(e.shown());
  EXPECT_EQ(e.lines().lines.at(0).desc, "MORE");
}

TEST_F(entry_books, a_modify_keeps_the_stored_inclusive_bills_and_commodity_split) {
  voucher_entry e = entry();
  start(e, "C");
  type_line(e, "100", "RENT", "300", "");
  // Puts the rows where the save picks them up, without opening either dialog.
  e.lines().bills.push_back({{"vou_bn", table::value(decimal(7))}, {"vou_iamt", table::value(decimal(300))}});
  e.lines().commodities.push_back({{"com_cmcd", table::value("12")},
                                   {"com_slcd", table::value("0100")},
                                   {"sale_amt", table::value(decimal(300))}});
  const ledger::voucher_key k = e.save().key;
  auto count = [&](const char* t) {
    size_t n = 0;
    data::open(*s, t).scan([&](table::area&) { ++n; });
    return n;
  };
  ASSERT_EQ(count("vou_inv"), 1u);
  ASSERT_EQ(count("com_trn"), 1u);
  voucher_entry other = entry();
  other.show(k);
  ASSERT_TRUE(other.modify());
  // Only the narration changes. A count of 1 afterwards means that the stored bills and split were
  // neither lost nor written a second time.
  other.lines().lines.at(0).desc = "RENT JUNE";
  ASSERT_EQ(other.save().what, saved::written);
  EXPECT_EQ(count("vou_inv"), 1u) << "kept though its dialog was not opened";
  EXPECT_EQ(count("com_trn"), 1u);

  // Opened again on a modify, the dialogs' cursors show the stored rows.
  voucher_entry third = entry();
  third.show(k);
  ASSERT_TRUE(third.modify());
  // Asking for the cursor during a modify fills it from the stored rows. Saving after that must
  // still leave one row in each table.
  table::area& in = third.incl_cursor();
  ASSERT_EQ(in.count_visible(), 1u);
  EXPECT_EQ(base::rtrim(in.get("vou_bn").text()), "7");
  EXPECT_EQ(in.get("vou_iamt").number(), decimal(300));
  table::area& c = third.comm_cursor();
  ASSERT_EQ(c.count_visible(), 1u);
  EXPECT_EQ(base::rtrim(c.get("com_cmcd").text()), "12");
  ASSERT_EQ(third.save().what, saved::written);
  EXPECT_EQ(count("vou_inv"), 1u);
  EXPECT_EQ(count("com_trn"), 1u);
}

TEST_F(entry_books, the_commodity_split_must_add_up_and_takes_the_party_and_tag) {
  voucher_entry e = entry();
  int split_dialog = 0, stock_dialog = 0;
  // Plays the user correcting the split: when the dialog opens, the 900 entered below becomes
  // 1000. It captures e by reference, so it may be used only while this entry lives.
  e.dialogs().commodity = [&] {
    ++split_dialog;
    table::area& c = e.comm_cursor();
    c.go_top();
    c.replace("sale_amt", value(decimal(1000)));
  };
  e.dialogs().stock = [&] { ++stock_dialog; };
  // The earlier function is copied before it is replaced and still answers for every account but
  // 0300. Calling e.procedures().tax from inside the new one would call itself without end.
  auto tax = e.procedures().tax;
  e.procedures().tax = [tax](std::string_view code) -> std::optional<tax_row> {
    if (base::rtrim(code) == "0300") return tax_row{.type = "Sale"};
    return tax(code);
  };
  start(e, "J");
  EXPECT_FALSE(type_line(e, "200", "GOODS", "1000", ""));
  table::area& c = e.comm_cursor();
  c.append_blank();
  c.replace({{"com_slcd", value("0300")}, {"com_cmcd", value("C1")},
             {"sale_amt", value(decimal(900))}});
  m.clear();
  // Balanced on its last line, the journal saves itself: the split differs.
  EXPECT_FALSE(type_line(e, "300", "GOODS", "", "1000"));
  EXPECT_EQ(m.alerts(), std::vector<std::string>{comm_not_equal});
  EXPECT_EQ(split_dialog, 1);
  EXPECT_EQ(stock_dialog, 0);
  EXPECT_EQ(e.lines().current().acode.substr(0, 4), "0300");
  // The split of 900 does not match the 1000 of goods, so the journal's own save is refused before
  // anything is written. The dialog corrects the amount, but the user has to save again.
  EXPECT_EQ(data::open(*s, "vou_mst").count_visible(), 0u);
  const save_result r = e.save();
  ASSERT_EQ(r.what, saved::written);
  // The stock dialog opens only once the split agrees, so it was not opened by the refused save.
  EXPECT_EQ(stock_dialog, 1);
  table::area& com = data::open(*s, "com_trn");
  ASSERT_EQ(com.count_visible(), 1u);
  com.go_top();
  EXPECT_EQ(base::rtrim(com.get("com_ptycd").text()), "0200");  // the party nature 1004
  EXPECT_EQ(base::rtrim(com.get("com_sptag").text()), "SL");     // a credit on a sale row
  EXPECT_EQ(com.get("com_vno").number(), decimal(r.key.no));
}

}  // namespace
}  // namespace vemo::entry
