// updtbal and updtstk: each listed code recomputed from its stored rows by seek.
#include "ledger/totals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "books.h"
#include "ledger/rows.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

// All legs share JV number 1 in June 2024; only account, side, amount and day vary, which is all
// these tests need from a leg.
changes leg(const char* code, const char* dc, const char* amt, int day = 5) {
  return {{"vou_date", base::date(2024, 6, day)},
          {"vou_type", value("JV")},
          {"vou_no", 1},
          {"vou_acode", value(code)},
          {"vou_dc", value(dc)},
          {"vou_amt", decimal::parse(amt)}};
}

// make creates the work list and returns its area. Codes are appended exactly as given, so a test
// can put in duplicates and unknown codes on purpose.
void list(table::session& s, table::area& (*make)(table::session&),
          std::vector<const char*> codes) {
  table::area& l = make(s);
  for (const char* c : codes) l.append({{"acode", value(c)}});
}

TEST(updtbal, recomputes_each_listed_account_from_its_legs) {
  books_folder b("ledger_updtbal");
  auto s = b.session();
  b.rows(*s, "actmst",
         {account("0001", "CASH", "-100.00"), account("0002", "IDLE", "25.00"),
          account("0003", "CANCELS", "40.00"), account("0004", "CREDITOR", "0"),
          account("0005", "UNLISTED", "7.00")});
  b.rows(*s, "vou_trn",
         {leg("0001", "D", "300.00"), leg("0001", "D", "400.00", 9), leg("0001", "C", "50.00"),
          leg("0003", "C", "40.00"), leg("0004", "C", "12.50"), leg("0005", "D", "1.00"),
          leg("0099", "D", "5.00"), leg("0004", "C", "99.00")});
  {  // a deleted leg does not count
    auto& v = data::use_indexed(*s, "vou_trn");
    // Record 8 is the last leg added, 99.00 credit on 0004. If it counted, the balance would be
    // -111.50 and not -12.50.
    v.go(8);
    v.delete_row();
  }
  // 0001 three times and a code without an account.
  list(*s, create_tmpac, {"0001", "0002", "0003", "0004", "0001", "0099", "0001"});
  std::vector<std::string> shown;
  updtbal(*s, [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_EQ(shown, (std::vector<std::string>{"Balance Update......", "Completed......."}));

  struct want {
    const char* code;
    const char* clbal;
    const char* cldc;
  };
  auto& act = s->select("actmst");
  // updtbal leaves both tables in the orders it seeks by, and the seeks by code below rely on
  // act_code being current.
  EXPECT_EQ(act.current_order()->name(), "act_code");
  EXPECT_EQ(s->select("vou_trn").current_order()->name(), "acdtn");
  for (const want& w :
       {want{"0001", "550.00", "DR"}, want{"0002", "25.00", "DR"}, want{"0003", "0", ""},
        want{"0004", "-12.50", "CR"}, want{"0005", "0", ""}}) {
    ASSERT_TRUE(act.seek(value(w.code))) << w.code;
    EXPECT_EQ(act.get("am_clbal").number(), decimal::parse(w.clbal)) << w.code;
    EXPECT_EQ(base::rtrim(act.get("am_cldc").text()), w.cldc) << w.code;
  }
  EXPECT_EQ(act.get("am_tdr").number(), decimal());  // running totals untouched
}

// The side and amount are read from the stored bytes as they are, in every shape
// another program may leave them; bytes that are no number are refused by name.
TEST(updtbal, reads_side_and_amount_as_stored) {
  struct stored {
    const char* dc;
    const char* amt;  // the 14 bytes of vou_amt N(14,2), right-aligned unless shown
  };
  books_folder b("ledger_updtbal_bytes");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "1.00")});
  // Each amount fills all 14 bytes. In the last one the literal is split after the ten zero bytes
  // because "\04" would otherwise be read as a single octal escape.
  const std::vector<stored> legs = {{"D", "        300.00"},
                                    {"D", "         -5.25"},
                                    {"C", "            .5"},
                                    {"C", "              "},
                                    {"d", "         10.00"},  // not "D": a credit
                                    {"D", "7             "},
                                    {"D", "          -.75"},
                                    {"C", "       +100.00"},
                                    {"D", "   12345678.90"},
                                    {"C", "     -0.00    "},
                                    {"D",
                                     "\0\0\0\0\0\0\0\0\0\0"
                                     "4.10"}};
  {
    auto& v = data::use_indexed(*s, "vou_trn", "raw");
    const table::field& amt = v.layout()[static_cast<size_t>(v.column("vou_amt"))];
    const table::field& dc = v.layout()[static_cast<size_t>(v.column("vou_dc"))];
    // The code below overwrites exactly 14 bytes, so another field width would shift every field
    // behind it in the record.
    ASSERT_EQ(amt.len, 14);
    for (const stored& l : legs) {
      // A valid leg is appended first so that the record and its index entry exist; the raw bytes
      // are then changed underneath. The account code and date stay as they were, so the index
      // still leads to the row.
      v.append(leg("0001", "D", "1.00"));
      std::string rec;
      v.data().load(v.recno(), rec);
      // The length is passed explicitly because the amount with leading zero bytes would otherwise
      // end at its first byte.
      rec.replace(static_cast<size_t>(amt.offset), 14, std::string(l.amt, 14));
      rec[static_cast<size_t>(dc.offset)] = l.dc[0];
      v.data().save(v.recno(), rec);
    }
    s->close("raw");
  }
  list(*s, create_tmpac, {"0001"});
  updtbal(*s);
  auto& act = s->select("actmst");
  ASSERT_TRUE(act.seek(value("0001")));
  // 1 + 300 - 5.25 - 0.5 - 0 - 10 + 7 - 0.75 - 100 + 12345678.90 + 0 + 4.10
  EXPECT_EQ(act.get("am_clbal").number(), decimal::parse("12345874.50"));
  EXPECT_EQ(base::rtrim(act.get("am_cldc").text()), "DR");

  {
    // One more leg with a letter inside its amount. The list made above still names 0001, so the
    // next updtbal reads this leg without a new list.
    auto& v = data::use_indexed(*s, "vou_trn", "raw");
    v.append(leg("0001", "D", "1.00"));
    std::string rec;
    v.data().load(v.recno(), rec);
    const table::field& amt = v.layout()[static_cast<size_t>(v.column("vou_amt"))];
    rec.replace(static_cast<size_t>(amt.offset), 14, "       12X.00 ");
    v.data().save(v.recno(), rec);
    s->close("raw");
  }
  try {
    updtbal(*s);
    // Reached only when updtbal returns normally. The expected path is an exception whose message
    // carries the column name in capitals, so that the user can find the damaged field.
    ADD_FAILURE() << "a damaged amount was summed";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("VOU_AMT"), std::string::npos) << e.what();
  }
}

// Most accounts of a table large enough to be summed in parts side by side: what
// is stored is what each account's own run of acdtn stores, over legs without a
// side or with a lower-case one (credits), closing legs, deleted legs, amounts not
// as the engine writes them in two parts of the table and codes without an account.
TEST(updtbal, most_accounts_of_a_large_table_store_what_each_run_stores) {
  books_folder b("ledger_updtbal_large");
  auto s = b.session();
  // The fixed seed gives the same legs on every run, so a failure can be repeated.
  std::mt19937 rng(1522);
  auto code_of = [](int i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i);
    return std::string(code);
  };
  std::vector<changes> accounts;
  // Openings run from -18.75 for account 1 through 0.00 for account 16 to 30.00 for account 40, so
  // both signs and zero take part.
  for (int i = 1; i <= 40; ++i)
    accounts.push_back(account(code_of(i).c_str(), ("PARTY " + code_of(i)).c_str(),
                               decimal::from_units(i * 125 - 2000, 2).str(2).c_str()));
  b.rows(*s, "actmst", accounts);
  // Seven sides drawn evenly: two are "D", two are "C", and "X", "d" and blank must all be treated
  // as credits.
  const char* sides[] = {"D", "C", "D", "C", "X", "d", " "};
  std::vector<changes> legs;
  constexpr int count = 20000;
  for (int i = 0; i < count; ++i) {
    // Codes run from 0001 to 0044 but only 40 accounts exist, so the legs of 0041 to 0044 have
    // nowhere to be stored and must not disturb the others.
    const std::string code = code_of(static_cast<int>(rng() % 44) + 1);
    const std::string amt = decimal::from_units(static_cast<long long>(rng() % 100000), 2).str(2);
    changes l = leg(code.c_str(), sides[rng() % 7], amt.c_str(), static_cast<int>(rng() % 28) + 1);
    if (rng() % 9 == 0) l.emplace_back("vou_sptag", value("AT"));
    legs.push_back(std::move(l));
  }
  b.rows(*s, "vou_trn", legs);
  {
    auto& vou = data::use_indexed(*s, "vou_trn");
    // Deletes records 9, 220, 431 and so on, spreading deleted rows over the whole table. Neither
    // 3001 nor 18001 falls in this series, so both hand-written amounts below still count.
    for (uint32_t r = 9; r <= vou.reccount(); r += 211) {
      vou.go(r);
      vou.delete_row();
    }
    // "+1.5" is a number, but not in the two-decimal form the engine writes. One sits near the
    // start and one near the end of the 20000 rows, so different parts of the sum meet it.
    for (const uint32_t r : {uint32_t{3001}, uint32_t{18001}}) put_raw(vou, r, "vou_amt", "+1.5");
    vou.go(18001);
    // Confirms that the ordinary read takes the raw bytes as 1.5 before the sums are compared.
    ASSERT_EQ(vou.number("vou_amt"), decimal::parse("1.5"));
  }
  std::set<std::string> codes;
  for (int i = 1; i <= 44; ++i) codes.insert(code_of(i));
  struct stored {
    decimal clbal, tdr, tcr;
    std::string cldc;
    bool operator==(const stored&) const = default;
  };
  auto read = [&] {
    std::map<std::string, stored> out;
    auto& act = s->select("actmst");
    for (int i = 1; i <= 40; ++i) {
      EXPECT_TRUE(act.seek(value(code_of(i))));
      out[code_of(i)] = {act.get("am_clbal").number(), act.get("am_tdr").number(),
                         act.get("am_tcr").number(), base::rtrim(act.get("am_cldc").text())};
    }
    return out;
  };
  // All 44 codes in one call, which is the way that may sum the table in parts.
  update_balances(*s, codes, table::disk(), {}, totals_mode::recompute);
  const std::map<std::string, stored> together = read();
  {  // the stores undone, then each account by its run
    auto& act = s->select("actmst");
    // Zeroing the closing balance and the debit total keeps values left by the first pass from
    // passing as results of the second.
    act.scan([](table::area& a) { a.replace({{"am_clbal", decimal()}, {"am_tdr", decimal()}}); });
  }
  // One code per call makes each account follow its own run in the index; these figures are the
  // reference for the pass above.
  for (const std::string& c : codes)
    update_balances(*s, {c}, table::disk(), {}, totals_mode::recompute);
  const std::map<std::string, stored> each = read();
  int moved = 0;
  for (const auto& [code, by_run] : each) {
    EXPECT_EQ(together.at(code).clbal, by_run.clbal) << code;
    EXPECT_EQ(together.at(code).tdr, by_run.tdr) << code;
    EXPECT_EQ(together.at(code).tcr, by_run.tcr) << code;
    EXPECT_EQ(together.at(code).cldc, by_run.cldc) << code;
    // Counts accounts with both a debit and a credit total. All 40 must have them, or the
    // comparison could agree on zeros alone.
    if (!by_run.tdr.is_zero() && !by_run.tcr.is_zero()) ++moved;
  }
  EXPECT_EQ(moved, 40);
}

// The account has an opening of 10.00 and a stored closing of 0. A recompute would store 10.00, so
// the 0 shows that an empty list does not mean every account. Both messages still appear.
TEST(updtbal, empty_list_changes_nothing_and_still_says_so) {
  books_folder b("ledger_updtbal_empty");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "10.00")});
  create_tmpac(*s);
  std::vector<std::string> shown;
  updtbal(*s, [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_EQ(shown.size(), 2u);
  auto& act = s->select("actmst");
  act.go_top();
  EXPECT_EQ(act.get("am_clbal").number(), decimal());
}

// Item 0010 has 10 + 5 - 3 = 12 in stock, and its free quantity is 2 out less 1 in = 1. With gluto
// "N" the closing stays 12. With "Y" the free quantity is taken off in packs: 12 - 1/12 = 11.917,
// or 12 - 1 = 11 when the pack size is 0. An item that shows no stock closes at 0 but still gets
// its free quantity.
TEST(updtstk, closing_and_free_quantity_by_the_trade_switches) {
  struct row {
    const char* name;
    const char* gluto;
    int pack;
    const char* showstk;
    const char* cls;
    const char* fsale;
  };
  for (const row& c :
       {row{"plain", "N", 12, "Y", "12", "1"}, row{"packs", "Y", 12, "Y", "11.917", "1"},
        row{"no pack size", "Y", 0, "Y", "11", "1"},
        row{"shows no stock", "N", 12, "N", "0", "1"}}) {
    // New books for each case, so no stored quantity or switch carries over from the case before.
    books_folder b("ledger_updtstk");
    auto s = b.session();
    b.rows(*s, "items", {item("0010", "10", c.pack, c.showstk), item("0011", "3")});
    b.rows(*s, "mr_trn",
           {movement("0010", "I", "5", "1"), movement("0010", "O", "3", "2"),
            movement("0011", "I", "50"), movement("0010", "O", "100")});
    {
      auto& m = data::use_indexed(*s, "mr_trn");
      // The fourth movement, 100 out of item 0010, must not count once it is deleted.
      m.go(4);
      m.delete_row();
      auto& p = data::use_indexed(*s, "printset");
      p.go_top();
      p.replace("gluto", value(c.gluto));
    }
    // 0010 is listed twice and must be summed once; 0404 has no item and must be passed over.
    list(*s, create_tmpqac, {"0010", "0010", "0404"});
    updtstk(*s);
    auto& it = s->select("items");
    EXPECT_EQ(it.current_order()->name(), "item_code");
    ASSERT_TRUE(it.seek(value("0010")));
    EXPECT_EQ(it.get("item_cls").number(), decimal::parse(c.cls)) << c.name;
    EXPECT_EQ(it.get("item_fsale").number(), decimal::parse(c.fsale)) << c.name;
    // 0011 has an opening of 3 and a receipt of 50, yet keeps a closing of 0 because only listed
    // items are recomputed.
    ASSERT_TRUE(it.seek(value("0011")));
    EXPECT_EQ(it.get("item_cls").number(), decimal()) << "not listed";
  }
}

}  // namespace
}  // namespace vemo::ledger
