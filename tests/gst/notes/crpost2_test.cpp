// The note posting row by row: header, lines, stock rows, legs, item totals, the
// work list and the audit row, in each save mode, and the refusals.
#include "gst/notes/crpost2.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "gst/notes/posting_rows.h"
#include "ledger/document.h"
#include "gst/notes/note_books.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::note_books;
using testing::note_line;

decimal d(const char* s) { return decimal::parse(s); }

// Google Test builds this fixture anew for each test, so a test starts with its own books and its
// voucher numbers begin at 1. The helpers return table rows as text joined with "|", columns in
// the order asked for, so one string comparison checks a whole row.
struct note_posting : ::testing::Test {
  note_books b{"vemo_note_post"};
  strings legs() { return b.legs(); }
  strings stock() {
    return b.rows("mr_trn", {"mrt_num", "mrt_ref", "mrt_vr", "mrt_io", "mrt_icode", "mrt_qty",
                             "mrt_amt", "mrt_sgamt", "mrt_cgamt", "mrt_igamt", "mrt_nart"});
  }
  // The totals of the items of the books (0010, 0011, 0012).
  strings items() {
    // Items whose code does not begin with 001 are passed over, so other rows of the table cannot
    // disturb the comparison.
    strings out;
    for (const std::string& r : b.rows("items", {"item_code", "item_add", "item_sale", "item_cls"}))
      if (r.rfind("001", 0) == 0) out.push_back(r);
    return out;
  }
  strings notes() {
    return b.rows("srmst", {"im_vr", "im_num", "im_date", "im_net_amt", "im_ok", "im_cancel"});
  }
  strings lines() {
    return b.rows("srdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_amt", "id_cancel"});
  }
  // Matches the start of the row, so pass the full account code: a shorter one returns the first
  // account that begins with it. A credit balance is negative, and the result is empty text when
  // no row matches.
  std::string balance(const char* code) {
    for (const auto& r : b.rows("actmst", {"am_code", "am_clbal"}))
      if (r.rfind(code, 0) == 0) return r;
    return {};
  }
  // Reads the cursor tmpac of the session, so it has to be called after the posting it is to
  // check.
  strings work_list() {
    strings out;
    b.s->select("tmpac").scan(
        [&](table::area& a) { out.push_back(base::alltrim(a.text("acode"))); });
    return out;
  }
};

// A credit note takes a sale back: 500 of goods and 45 + 45 of tax are debited and the party 0100
// is credited with 590. The debit note for the same goods posts the mirror image, so after both
// the party's balance and the item's sale quantity are back at 0.
TEST_F(note_posting, fixed_sale_account_credit_and_debit_note) {
  sale_note c = b.make("C", 1, "NTX", {{"0010", "10", "500", "18", "90"}});
  b.post(c);
  EXPECT_EQ(legs(), (strings{"1|0200|D|500|CR NO. C1 ABC TRADERS|T", "1|0201|D|45|CR NO. C1|T",
                             "1|0202|D|45|CR NO. C1|T", "1|0100|C|590|CR NO. C1|T"}));
  EXPECT_EQ(stock(), (strings{"1|0000000001|C|I|0010|10|500|45|45|0|CR NO. C1 TO ABC TRADERS"}));
  EXPECT_EQ(items(), (strings{"0010|0|-10|110", "0011|0|0|0", "0012|0|0|0"}));  // item_sale falls
  EXPECT_EQ(notes(), (strings{"C|1|20240610|590|Y|"}));
  EXPECT_EQ(b.rows("vou_mst", {"vm_date", "vm_type", "vm_no"}), (strings{"20240610|SR|1"}));
  EXPECT_EQ(balance("0100"), "0100|-590");
  sale_note dn = b.make("D", 1, "NTX", {{"0010", "10", "500", "18", "90"}});
  b.post(dn);
  const strings all = legs();
  // The first four legs belong to voucher 1 of the credit note, so the comparison starts at the
  // fifth.
  EXPECT_EQ(strings(all.begin() + 4, all.end()),
            (strings{"2|0200|C|500|DR NO. D1 ABC TRADERS|T", "2|0201|C|45|DR NO. D1|T",
                     "2|0202|C|45|DR NO. D1|T", "2|0100|D|590|DR NO. D1|T"}));
  EXPECT_EQ(stock().back(), "2|0000000001|D|O|0010|10|500|45|45|0|DR NO. D1 TO ABC TRADERS");
  EXPECT_EQ(items().front(), "0010|0|0|100");  // and rises again
  EXPECT_EQ(balance("0100"), "0100|0");
}

TEST_F(note_posting, per_rate_legs_in_rate_order_and_an_odd_paisa) {
  // The 18 % line is entered first, yet the legs of the 5 % line come first. Its tax of 5.01 does
  // not halve evenly, so the first tax leg takes 2.51 and the second 2.50. The party's leg is 100
  // + 5.01 + 200 + 36 = 341.01, which keeps the voucher balanced.
  sale_note n =
      b.make("C", 2, "NTR", {{"0011", "1", "200", "18", "36"}, {"0010", "1", "100", "5", "5.01"}});
  b.post(n);
  EXPECT_EQ(legs(), (strings{"1|0300|D|100|CR NO. C2 ABC TRADERS|T", "1|0301|D|2.51|CR NO. C2|T",
                             "1|0302|D|2.5|CR NO. C2|T", "1|0310|D|200|CR NO. C2 ABC TRADERS|T",
                             "1|0311|D|18|CR NO. C2|T", "1|0312|D|18|CR NO. C2|T",
                             "1|0100|C|341.01|CR NO. C2|T"}));
}

TEST_F(note_posting, charges_cash_memo_reference_and_between_states) {
  // The closing "C" makes this a cash memo: the credit goes to account 0001 instead of the party
  // 0100, while vou_scode still names the party.
  sale_note n =
      b.make("C", 3, "NTC", {{"0010", "2", "1000", "18", "180", "1"}}, date(2024, 6, 10), "C");
  n.header["IM_REFNO"] = value("G125/2024-2025");
  n.header["IM_REFDT"] = value(date(2024, 6, 1));
  // The sign of a charge picks its side. On this credit note freight of 25 is debited, while
  // postage of -10 and packing of -5 are credited as 10 and 5. TCS is given as a rate and its
  // amount is worked out afterwards. Debits of 1000 + 180 + 10 + 11.90 + 25 equal credits of 10 +
  // 5 + 1211.90, both 1226.90.
  b.post(n, [](note_totals& t) {
    t.postage = d("-10");
    t.freight = d("25");
    t.packing = d("-5");
    t.tcsrt = d("1");
  });
  // 1000 + 180 IGST + 10 cess (the line's 1 %), TCS 1 % of 1190 = 11.90.
  EXPECT_EQ(legs(), (strings{"1|0320|D|1000|CR NO. C3 ABC TRADERS|C", "1|0321|D|180|CR NO. C3|C",
                             "1|0330|D|10|CR NO. C3|C", "1|0207|C|10|CR NO. C3|C",
                             "1|0208|D|11.9|CR NO. C3|C", "1|0205|D|25|CR NO. C3|C",
                             "1|0209|C|5|CR NO. C3|C",
                             "1|0001|C|1211.9|CR NO. C3 AGT. BNO. G125/2024-2025|C"}));
  // The voucher field keeps the first ten characters of the reference, while the narration of the
  // last leg has it in full.
  EXPECT_EQ(b.rows("vou_trn", {"vou_drcrno", "vou_drcrdt", "vou_scode"}).front(),
            "G125/2024-|20240601|0100");
  EXPECT_EQ(stock(), (strings{"1|0000000003|C|I|0010|2|1000|0|0|180|CR NO. C3 TO ABC TRADERS"}));
  // The party 0100 has to be listed although no leg was posted to it, next to 0001, which took the
  // credit.
  const strings ac = work_list();
  EXPECT_NE(std::find(ac.begin(), ac.end(), "0100"), ac.end());
  EXPECT_NE(std::find(ac.begin(), ac.end(), "0001"), ac.end());
}

TEST_F(note_posting, quantity_zero_stock_switch_tax_included_and_exempt) {
  // The line with quantity 0 is dropped although it has an amount, so only item 0012 is saved.
  // That item is switched out of stock, which leaves neither a stock row nor a changed total.
  sale_note n =
      b.make("C", 4, "NTX", {{"0010", "0", "50", "18", "9"}, {"0012", "1", "100", "18", "18"}});
  b.post(n);
  EXPECT_EQ(lines(), (strings{"C|4|0012|1|100|"}));
  EXPECT_TRUE(stock().empty());
  EXPECT_EQ(items(), (strings{"0010|0|0|0", "0011|0|0|0", "0012|0|0|0"}));

  // NTI amounts contain the tax: 118 at 18 % splits into 100 of goods and 9 + 9 of tax. The note's
  // line keeps the 118 as entered, the stock row gets the 100. That row is numbered 2 because note
  // C4 used voucher 1 without writing a stock row.
  sale_note i = b.make("C", 5, "NTI", {{"0010", "1", "118", "18", "0"}});
  b.post(i);
  EXPECT_EQ(lines().back(), "C|5|0010|1|118|");
  EXPECT_EQ(stock().back(), "2|0000000005|C|I|0010|1|100|9|9|0|CR NO. C5 TO ABC TRADERS");

  // The 90 of tax on the line is ignored for an exempt note, so only two legs of 500 are posted.
  sale_note e = b.make("C", 6, "NTE", {{"0011", "1", "500", "18", "90"}});
  b.post(e);
  const strings all = legs();
  EXPECT_EQ(strings(all.end() - 2, all.end()),
            (strings{"3|0200|D|500|CR NO. C6 ABC TRADERS|T", "3|0100|C|500|CR NO. C6|T"}));
}

TEST_F(note_posting, modify_to_another_day_cancel_and_delete) {
  sale_note n = b.make("C", 1, "NTX", {{"0010", "10", "500", "18", "90"}});
  b.post(n);
  // A journal leg numbered 3 on the day the note is moved to. The moved voucher then has to take
  // 4, which shows that numbers are shared between voucher types.
  b.area("vou_trn").append({{"vou_date", date(2024, 6, 12)},
                            {"vou_type", "JV"},
                            {"vou_no", value(3)},
                            {"vou_acode", "0206"},
                            {"vou_dc", "D"},
                            {"vou_amt", d("1")}});
  sale_note m = b.make("C", 1, "NTX", {{"0010", "4", "200", "18", "36"}}, date(2024, 6, 12));
  // Mode 2 replaces the saved note. The first posting of 10 must be undone as well as the new 4
  // posted: the closing stock is 100 + 4 = 104, where a forgotten undo would give 114.
  m.addmod = 2;
  b.post(m);
  EXPECT_EQ(notes(), (strings{"C|1|20240612|236|Y|"}));
  const strings after = legs();
  EXPECT_EQ(after.size(), 5u);  // the JV leg and the new voucher's four
  EXPECT_EQ(after.back(), "4|0100|C|236|CR NO. C1|T");
  EXPECT_EQ(b.rows("vou_mst", {"vm_date", "vm_type", "vm_no"}), (strings{"20240612|SR|4"}));
  // The lookup has to follow the note to its new day and number. It returns no value for D 1,
  // because the kind is part of the key.
  const auto v = note_voucher(*b.s, "C", 1);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, (ledger::voucher_key{date(2024, 6, 12), "SR", 4}));
  EXPECT_FALSE(note_voucher(*b.s, "D", 1).has_value());
  EXPECT_EQ(items().front(), "0010|0|-4|104");
  EXPECT_EQ(stock().size(), 1u);

  // Mode 7 cancels from the header alone, without a cursor of lines. The note and its lines stay,
  // marked Y, while the legs, the stock row and the item's quantity are taken back; the one leg
  // left is the journal's.
  sale_note c;
  c.kind = "C";
  c.addmod = 7;
  c.header = {{"IM_NUM", value(1)}, {"IM_NET_AMT", d("236")}, {"IM_REASON", value("WRONG")}};
  crpost2(*b.s, b.ctx, c, nullptr);
  EXPECT_EQ(notes(), (strings{"C|1|20240612|236|Y|Y"}));
  EXPECT_EQ(lines(), (strings{"C|1|0010|4|200|Y"}));
  EXPECT_EQ(legs().size(), 1u);
  EXPECT_TRUE(stock().empty());
  EXPECT_EQ(items().front(), "0010|0|0|100");
  EXPECT_EQ(balance("0100"), "0100|0");

  // Mode 3 deletes, so the rows that the cancel had kept go as well.
  c.addmod = 3;
  crpost2(*b.s, b.ctx, c, nullptr);
  EXPECT_TRUE(notes().empty());
  EXPECT_TRUE(lines().empty());
}

TEST_F(note_posting, an_item_kept_out_of_stock_is_never_moved) {
  // A total of 7 set beforehand shows up a movement in any of the three modes. If the add skipped
  // the item but the modify still undid its quantity of 2, the total would become 9.
  b.area("items").scan([](table::area& a) {
    if (base::alltrim(a.text("item_code")) == "0012") a.replace({{"item_sale", d("7")}});
  });
  sale_note n = b.make("C", 1, "NTX", {{"0012", "2", "100", "18", "18"}});
  b.post(n);
  sale_note m = b.make("C", 1, "NTX", {{"0012", "3", "100", "18", "18"}});
  m.addmod = 2;
  b.post(m);
  sale_note del;
  del.kind = "C";
  del.addmod = 3;
  del.header = {{"IM_NUM", value(1)}, {"IM_NET_AMT", d("118")}};
  crpost2(*b.s, b.ctx, del, nullptr);
  EXPECT_EQ(b.rows("items", {"item_code", "item_sale"}).back(), "0012|7");
}

TEST_F(note_posting, a_number_taken_meanwhile_and_the_audit_row) {
  b.ctx.company.org_pvt = "Y";
  // The year's start is moved back so that the note of 31 March 2023 below is not refused as out
  // of the year.
  b.ctx.year.org_fdt = date(2022, 4, 1);
  // Number 1 is taken by this note, so the add below moves on to 2, writes that into the caller's
  // header and uses it in the narration.
  b.note("C", 1, date(2024, 6, 1));
  sale_note n = b.make("C", 1, "NTX", {{"0010", "1", "100", "18", "18"}});
  b.post(n);
  EXPECT_EQ(n.header["IM_NUM"].number(), decimal(2));
  EXPECT_EQ(legs().back(), "1|0100|C|118|CR NO. C2|T");
  // Neither this note of an earlier year nor the save in mode 2 that changes nothing leaves an
  // audit row; the single row expected belongs to the first add.
  sale_note old = b.make("C", 3, "NTX", {{"0010", "1", "100", "18", "18"}}, date(2023, 3, 31));
  b.post(old);
  sale_note same = b.make("C", 2, "NTX", {{"0010", "1", "100", "18", "18"}});
  same.addmod = 2;
  b.post(same);
  EXPECT_EQ(b.rows("audit", {"ent_doc", "ent_typ", "ent_mod", "ent_rem", "old_amt", "user_nm"}),
            (strings{"C2|SL-CN|ADD|ABC TRADERS|118|TESTER"}));
}

TEST_F(note_posting, refusals_write_nothing) {
  // The cases share one set of books, so a row written by a refused post would show here and in
  // the later checks too.
  auto untouched = [&](const char* what) {
    EXPECT_TRUE(notes().empty()) << what;
    EXPECT_TRUE(legs().empty()) << what;
    EXPECT_TRUE(stock().empty()) << what;
  };
  struct {
    const char* name;
    const char* sltype;
    note_line line;
    date day;
    std::function<void()> setup;
    std::string message;
  } cases[] = {
      {"a rate without a sale row",
       "NTR",
       {"0010", "1", "100", "12", "12"},
       date(2024, 6, 10),
       {},
       "The note was not saved: no account is set for the GST sale rate row GTR at 12%."},
      {"a tax-free rate without its row",
       "NTB",
       {"0010", "1", "100.50", "0", "0"},
       date(2024, 6, 10),
       {},
       "The note was not saved: no account is set for the GST sale rate row GFR at 0%."},
      {"outside the year",
       "NTX",
       {"0010", "1", "100", "18", "18"},
       date(2025, 4, 1),
       {},
       "The note was not saved: Date is Out of Financial Year"},
      {"in the lock",
       "NTX",
       {"0010", "1", "100", "18", "18"},
       date(2024, 6, 10),
       [&] {
         // The lock row stays in the books once added, so this case has to come last; the date
         // refusal would otherwise hide the messages of the cases after it.
         b.area("lock").append(
             {{"type", "SV"}, {"lsdate", date(2024, 6, 1)}, {"ledate", date(2024, 6, 30)}});
       },
       "The note was not saved: Data Lock for This Period"},
  };
  for (const auto& c : cases) {
    // Calling an empty std::function throws, so cases without a setup have to be skipped here.
    if (c.setup) c.setup();
    sale_note n = b.make("C", 1, c.sltype, {c.line}, c.day);
    try {
      b.post(n);
      ADD_FAILURE() << c.name;
    } catch (const base::failure& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
    untouched(c.name);
  }
  // With the lock gone, the refusals below come from missing accounts and not from the date.
  b.area("lock").scan([](table::area& a) { a.delete_row(); });
  // A charge of a sale type without its account; a cess without a cess account.
  sale_note r = b.make("C", 1, "NTB", {{"0010", "1", "100", "18", "18"}});
  try {
    b.post(r, [](note_totals& t) { t.postage = d("1"); });
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()),
              "The note was not saved: no account is set for the postage account of the sale "
              "type.");
  }
  table::area& vat = b.area("vatsetup");
  // Blanks the cess account in each row of the setup. The line's 18 % still finds its sale row, so
  // only the 1 % of cess is left without an account.
  vat.scan([](table::area& a) { a.replace({{"v_agstcd", value("")}}); });
  sale_note c = b.make("C", 1, "NTR", {{"0010", "1", "100", "18", "18", "1"}});
  try {
    b.post(c);
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()),
              "The note was not saved: no account is set for the cess account of a GST sale rate "
              "row.");
  }
  untouched("charges");
  // Net 0: a message, to a user without the delete right the refusal of a delete.
  sale_note z = b.make("C", 1, "NTX", {{"0010", "1", "0", "18", "0"}});
  try {
    b.post(z);
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), zero_net);
  }
  b.ctx.user.org_indel = "N";
  try {
    b.post(z);
    ADD_FAILURE();
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), not_authorised);
  }
  untouched("net 0");
}

// A shows note C1; another user then changes its line alone, leaving the note's
// header as A saw it: A's save and delete of the copy shown are refused and the
// line stays as the other user left it.
TEST_F(note_posting, a_note_whose_lines_another_user_changed_is_not_saved_over) {
  sale_note n = b.make("C", 1, "NTX", {{"0010", "10", "500", "18", "90"}});
  b.post(n);
  table::area& sr = b.s->select("srmst");
  sr.go(1);
  // The copy has to be taken before the other session writes. Taken later it would already hold
  // the changed line, and the saves below would have nothing to refuse.
  const ledger::shown_row seen = posting_rows::shown_note(*b.s, sr, "srdata", false);
  {
    // A second session on the same files plays the other user; it is closed before the first
    // session reads the lines again.
    table::session other(b.program.string());
    other.set_path("ABC/2024");
    table::area& sd = data::open(other, "srdata");
    const std::vector<uint32_t> rows = posting_rows::note_lines(sd, "C", 1);
    ASSERT_EQ(rows.size(), 1u);
    ledger::post_updates(other, {{"srdata", rows.front(), {{"id_qty", value(decimal(9))}}}});
    other.close_all();
  }
  const strings theirs = lines();
  ASSERT_EQ(theirs, (strings{"C|1|0010|9|500|"}));
  for (int mode : {2, 3}) {
    sale_note m = b.make("C", 1, "NTX", {{"0010", "4", "200", "18", "36"}});
    m.addmod = mode;
    // The posting compares this copy with the files. The header still matches, so the refusal can
    // only come from the changed line.
    m.shown = seen;
    try {
      b.post(m);
      ADD_FAILURE() << "saved over in mode " << mode;
    } catch (const base::failure& e) {
      EXPECT_STREQ(e.what(), posting_rows::note_changed) << mode;
    }
  }
  EXPECT_EQ(lines(), theirs);
  EXPECT_EQ(notes(), (strings{"C|1|20240610|590|Y|"}));
}

}  // namespace
}  // namespace vemo::gst::notes
