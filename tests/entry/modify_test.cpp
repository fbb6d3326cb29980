// Modify in voucher entry writes every leg anew: what the lines show comes from
// them, every other column of the stored legs (clearing date, origin tag, note
// link, columns no form shows) stays as it was, on the cash legs too.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/open.h"
#include "entry/voucher_entry.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }
const base::date year_end(2025, 3, 31);

changes acct(const char* code, const char* name, const char* nature) {
  changes c = account(code, name, "0");
  c.push_back({"am_type", value(nature)});
  return c;
}

// A stored leg as another writer left it: fed by another user on another day.
changes leg(const char* code, const char* dc, const char* amt, const char* tct, const char* desc,
            changes more = {}) {
  // The user CLERK and the feeding date 1 June matter to the first test, which expects a modify to
  // replace both; series G and number 15 are values it expects to find again.
  changes c = {
      {"vou_acode", value(code)}, {"vou_dc", value(dc)},        {"vou_amt", decimal::parse(amt)},
      {"vou_tct", value(tct)},    {"vou_desc", value(desc)},    {"vou_abc", value("G")},
      {"vou_bno", value("15")},   {"vou_user", value("CLERK")}, {"vou_fdt", day(1)}};
  for (auto& m : more) c.push_back(std::move(m));
  return c;
}

struct modify_books : ::testing::Test {
  books_folder b{"entry_modify"};
  std::unique_ptr<table::session> s;
  runtime::scripted_messages m;

  void SetUp() override {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {acct("0001", "CASH", "1002"), acct("0100", "RENT", "0800"),
            acct("0200", "SHARMA", "1004"), acct("0500", "BANK", "1003")});
    b.ctx.year.org_fdt = base::date(2024, 4, 1);
    b.ctx.year.org_tdt = b.ctx.year.org_end = year_end;
    b.ctx.user.org_new = b.ctx.user.org_mod = b.ctx.user.org_del = "Y";
  }
  // Posts through the ledger directly, so that a leg can hold columns the entry form does not
  // show. With no left at 0 the number in the returned key is the one add() gave; the closing
  // journal passes its own.
  ledger::voucher_key stored(base::date d, const char* type, std::vector<changes> legs,
                             long long no = 0) {
    ledger::postings p(*s, b.ctx);
    ledger::voucher v;
    v.key = {d, type, no};
    v.legs = std::move(legs);
    return {d, type, p.add(v).number};
  }
  // Every column of every leg, in the order written.
  std::vector<std::map<std::string, value>> legs(const ledger::voucher_key& k) {
    // Reads the legs by record number and takes the column names from the table's layout, so a
    // column is compared without being listed here. Names are put in upper case, the spelling the
    // tests look up. A key with no stored voucher gives an empty list, which the second test
    // relies on.
    ledger::postings p(*s, b.ctx);
    std::vector<std::map<std::string, value>> out;
    auto& t = data::open(*s, "vou_trn");
    const auto rows = p.load(k).rows["vou_trn"];
    for (const auto& [r, bytes] : rows) {
      t.go(r);
      auto& cols = out.emplace_back();
      for (const auto& f : t.layout().fields()) cols[base::upper(f.name)] = t.get(f.name);
    }
    return out;
  }
};

TEST_F(modify_books, a_save_keeps_every_stored_column_the_form_does_not_change) {
  // A cash deposit into the bank, cleared on the 8th, and a receipt tied to a
  // credit note; the cash legs carry columns of their own.
  const ledger::voucher_key cash =
      stored(day(5), "CV",
             {leg("0500", "D", "1000", "C", "CASH DEPOSITED",
                  {{"vou_cleaon", day(8)},
                   {"vou_psr", value("S1")},
                   {"vou_tax", value("T1")},
                   {"vou_grdt", day(4)},
                   {"vou_ano", 77},
                   {"vou_tpt", value("ROADWAYS")}}),
              leg("0001", "C", "1000", "C", "CASH DEPOSITED",
                  {{"vou_psr", value("C1")}, {"vou_tpt", value("ROADWAYS")}}),
              leg("0200", "C", "200", "C", "RECEIVED",
                  {{"vou_cdtype", value("C")}, {"vou_cdnum", 12}, {"vou_sptag", value("RR")}}),
              leg("0001", "D", "200", "C", "RECEIVED",
                  {{"vou_cdtype", value("C")},
                   {"vou_cdnum", 12},
                   {"vou_sptag", value("RR")},
                   {"vou_cleaon", day(9)}})});
  // Neither leg is on the cash account, so each is a line of its own. Reference R9 and number 3
  // are there to be emptied by the save, while the clearing date, tags and TDS amount must survive
  // it.
  const ledger::voucher_key journal = stored(day(5), "JV",
                                             {leg("0100", "D", "300", "T", "RENT",
                                                  {{"vou_sptag", value("GX")},
                                                   {"vou_ano", 5},
                                                   {"vou_cleaon", day(9)},
                                                   {"vou_ref", value("R9")},
                                                   {"vou_rno", 3}}),
                                              leg("0200", "C", "300", "T", "RENT",
                                                  {{"vou_cdtype", value("D")},
                                                   {"vou_cdnum", 4},
                                                   {"vou_psr", value("S2")},
                                                   {"vou_tdsamt", decimal::parse("30.00")}})});
  const ledger::voucher_key closing =
      stored(year_end, "JV",
             {leg("0100", "C", "300", "T", "CLOSED", {{"vou_sptag", value("AT")}}),
              leg("0200", "D", "300", "T", "CLOSED", {{"vou_sptag", value("AT")}})},
             ledger::closing_number);
  // Checks that add() kept the number asked for; otherwise the closing cases below would run on an
  // ordinary journal.
  ASSERT_EQ(closing.no, ledger::closing_number);

  struct kase {
    const char* what;
    ledger::voucher_key key;
    std::function<void(state&)> edit;
    // The first part counts stored legs from 0, not lines of the form. The column must be in upper
    // case as legs() gives it, or the lookup misses and the edited column is compared as if
    // unchanged.
    std::set<std::pair<size_t, std::string>> changed;  // leg, column
  };
  for (const kase& k :
       std::vector<kase>{{"cash voucher unchanged", cash, {}, {}},
                         {"journal unchanged", journal, {}, {}},
                         {"closing journal unchanged", closing, {}, {}},
                         {"closing journal with a new narration",
                          closing,
                          [](state& st) { st.lines.at(0).desc = "BOOKS CLOSED"; },
                          {{0, "VOU_DESC"}}},
                         {"cash voucher with a new amount",
                          cash,
                          [](state& st) { st.lines.at(1).cr = decimal::parse("250.00"); },
                          {{2, "VOU_AMT"}, {3, "VOU_AMT"}}}}) {
    SCOPED_TRACE(k.what);
    const auto before = legs(k.key);
    // 30 June is not the date of any voucher stored here, so the key check after the save also
    // shows that the stored date is kept.
    voucher_entry e(*s, b.ctx, m, day(30));
    e.show(k.key);
    ASSERT_TRUE(e.modify());
    // Unchanged cases have an empty function, and calling one would throw.
    if (k.edit) k.edit(e.lines());
    m.clear();
    const save_result r = e.save();
    ASSERT_EQ(r.what, saved::written);
    EXPECT_EQ(r.key, k.key);
    EXPECT_EQ(m.alerts(), std::vector<std::string>{});
    const auto after = legs(k.key);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
      for (const auto& [col, was] : before[i]) {
        const value& now = after[i].at(col);
        if (col == "VOU_USER") {
          EXPECT_EQ(base::rtrim(now.text()), "TESTER") << "leg " << i;
        } else if (col == "VOU_FDT") {
          EXPECT_FALSE(now.day().empty() || now.day() == day(1)) << "leg " << i;
        } else if (col == "VOU_REF" || col == "VOU_RNO" || col == "VOU_SR" || col == "VOU_PNO") {
          // Links an entry line does not hold are empty on the new legs.
          EXPECT_TRUE(now.type() == value::kind::number ? now.number().is_zero()
                                                        : base::rtrim(now.text()).empty())
              << "leg " << i << " " << col;
        } else if (k.changed.count({i, col})) {
          EXPECT_FALSE(now == was) << "leg " << i << " " << col;
        } else {
          EXPECT_TRUE(now == was) << "leg " << i << " " << col;
        }
      }
  }
  EXPECT_TRUE(voucher_entry::book_closing_exists(*s)) << "the closing journal keeps its tag";
}

TEST_F(modify_books, a_cash_voucher_made_a_journal_keeps_its_lines_columns_only) {
  // The cash legs go with their columns; a line typed in the modify has none stored.
  const ledger::voucher_key cash =
      stored(day(6), "CV",
             {leg("0500", "D", "100", "C", "DEPOSIT", {{"vou_cleaon", day(8)}}),
              leg("0001", "C", "100", "C", "DEPOSIT", {{"vou_psr", value("C1")}})});
  voucher_entry e(*s, b.ctx, m, day(30));
  e.show(cash);
  ASSERT_TRUE(e.modify());
  // The type change must move the voucher, not copy it: the key checked below turns from CV to JV
  // with the same number, and the old key has no legs left.
  ASSERT_TRUE(e.accept_type("J"));
  // A new line on the journal's other side.
  e.lines().lines.push_back(line{});
  // cur has to point at the new line first, because account() and current() work on the line it
  // selects.
  e.lines().cur = 1;
  ASSERT_EQ(e.account("200").what, account_found::taken);
  e.lines().current().desc = "DEPOSIT";
  // This credit takes the place of the dropped cash leg and balances the 100 debited to the bank.
  e.lines().current().cr = decimal::parse("100");
  const save_result r = e.save();
  ASSERT_EQ(r.what, saved::written);
  EXPECT_EQ(r.key, (ledger::voucher_key{day(6), "JV", cash.no}));
  EXPECT_TRUE(legs(cash).empty());
  const auto after = legs(r.key);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(base::rtrim(after[0].at("VOU_ACODE").text()), "0500");
  EXPECT_EQ(after[0].at("VOU_CLEAON").day(), day(8));
  EXPECT_EQ(base::rtrim(after[0].at("VOU_TCT").text()), "T");
  EXPECT_EQ(base::rtrim(after[1].at("VOU_ACODE").text()), "0200");
  // Leg 1 now stands where the cash leg stood, so these two checks show that neither the bank
  // line's clearing date nor the cash leg's C1 leaked into the typed line.
  EXPECT_TRUE(after[1].at("VOU_CLEAON").day().empty());
  EXPECT_EQ(base::rtrim(after[1].at("VOU_PSR").text()), "");
}

}  // namespace
}  // namespace vemo::entry
