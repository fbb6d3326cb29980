// The accounting credit and debit notes without windows: numbering per kind,
// the party and counter lines, zero rows and a zero total, a modify moved to
// another day, delete, the refusals and the print's values.
#include "entry/cdnote.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry/quick.h"
#include "entry_books.h"
#include "ledger/rows.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

// Makes the two tables that the tests use beyond the accounts and vouchers: cd_note for the notes
// and lock for the locked periods.
inline void make_note_tables(const fsys::path& year) {
  for (const char* name : {"cd_note", "lock"}) make_book_table(year, {name, {}, {}, true});
}

// GoogleTest builds a new fixture for each test, so every test starts without notes or vouchers
// and with four accounts at a zero balance.
struct cdnote_test : ::testing::Test {
  books_folder b{"entry_cdnote"};
  std::unique_ptr<table::session> s;
  void SetUp() override {
    make_note_tables(b.year);
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "PARTY P", "0"),
            account("0200", "ACCOUNT A", "0"), account("0300", "ACCOUNT B", "0")});
  }
  // Each row is an account code and an amount as text. The account name stays empty, so a name
  // found after load_note was looked up and not simply stored from here.
  cd_note_doc note(char kind, const char* party,
                   std::vector<std::pair<const char*, const char*>> rows, base::date d = day(5)) {
    cd_note_doc n;
    n.kind = kind;
    n.date = d;
    n.party = party;
    for (const auto& [code, amt] : rows)
      n.lines.push_back({code, "", std::string("ROW ") + code, decimal::parse(amt)});
    return n;
  }
  // Takes the note by value: the number that save_note writes into it stays in the copy. A test
  // that wants to see that number calls save_note itself, as numbers_run_per_kind does.
  long long save(cd_note_doc n, const cd_note_doc* old = nullptr) {
    ledger::postings p(*s, b.ctx);
    return save_note(p, *s, n, old);
  }
  // The visible legs of vou_trn: date|no|type|acode|dc|amt|desc|cdtype|cdnum|tct|user.
  std::vector<std::string> legs() {
    // Puts each leg into one text, so a mismatch in any column shows in a single comparison.
    // Padding is cut from the description and the user.
    std::vector<std::string> out;
    auto& v = data::open(*s, "vou_trn");
    v.scan([&](table::area& a) {
      out.push_back(a.get("vou_date").day().dmy() + "|" + a.get("vou_no").number().str() + "|" +
                    a.get("vou_type").text() + "|" + a.get("vou_acode").text() + "|" +
                    a.get("vou_dc").text() + "|" + a.get("vou_amt").number().str(2) + "|" +
                    base::rtrim(a.get("vou_desc").text()) + "|" + a.get("vou_cdtype").text() + "|" +
                    a.get("vou_cdnum").number().str() + "|" + a.get("vou_tct").text() + "|" +
                    base::rtrim(a.get("vou_user").text()));
    });
    return out;
  }
  size_t visible(const char* table) {
    size_t n = 0;
    data::open(*s, table).scan([&](table::area&) { ++n; });
    return n;
  }
};

TEST_F(cdnote_test, numbers_run_per_kind) {
  EXPECT_EQ(next_note_number(*s, 'D'), 1) << "the first note of a year";
  auto& cd = data::open(*s, "cd_note");
  // The kinds are interleaved, with 4 debit and 9 credit notes, so a count shared by both kinds or
  // taken from the last row would give a wrong next number.
  for (int i = 1; i <= 9; ++i) {
    if (i <= 4) cd.append({{"cd_type", value("D")}, {"cd_num", value(i)}, {"cd_date", day(1)}});
    cd.append({{"cd_type", value("C")}, {"cd_num", value(i)}, {"cd_date", day(1)}});
  }
  EXPECT_EQ(next_note_number(*s, 'D'), 5);
  EXPECT_EQ(next_note_number(*s, 'C'), 10);
  // A note saved with a stale number takes the next one under the lock.
  cd_note_doc d = note('D', "0100", {{"0200", "10"}});
  // Number 3 is already taken. save_note has to return 5 and also write it back into d, which the
  // two lines below test apart.
  d.num = 3;
  ledger::postings p(*s, b.ctx);
  EXPECT_EQ(save_note(p, *s, d, nullptr), 5);
  EXPECT_EQ(d.num, 5);
  EXPECT_EQ(save(note('C', "0100", {{"0200", "10"}})), 10);
  EXPECT_EQ(note_numbers(*s, 'D'), (std::vector<long long>{1, 2, 3, 4, 5}));
  EXPECT_EQ(last_written_note(*s, 'C'), 10);
}

TEST_F(cdnote_test, party_and_counter_lines_of_each_kind) {
  struct tc {
    char kind;
    std::vector<std::string> lines;
  };
  // Both notes go into the same books. Each is note 1 of its kind, but their vouchers are 1 and 2
  // of the day, because JV numbers run across the kinds.
  for (const tc& c : {tc{'D',
                         {"05/06/2024|1|JV|0100|D|300.00|DEBIT NOTE NO. 1|D|1|T|TESTER",
                          "05/06/2024|1|JV|0200|C|200.00|ROW 0200|D|1|T|TESTER",
                          "05/06/2024|1|JV|0300|C|100.00|ROW 0300|D|1|T|TESTER"}},
                      tc{'C',
                         {"05/06/2024|2|JV|0100|C|300.00|CREDIT NOTE NO. 1|C|1|T|TESTER",
                          "05/06/2024|2|JV|0200|D|200.00|ROW 0200|C|1|T|TESTER",
                          "05/06/2024|2|JV|0300|D|100.00|ROW 0300|C|1|T|TESTER"}}}) {
    SCOPED_TRACE(c.kind);
    // The zero row writes no line.
    ASSERT_EQ(save(note(c.kind, "0100", {{"0200", "200"}, {"0001", "0"}, {"0300", "100"}})), 1);
    std::vector<std::string> mine;
    // Picks out the legs of this note by type and number, as the second round also finds those of
    // the first. Date and voucher number are equal within a note, so the sort orders the legs by
    // account code.
    for (const auto& l : legs())
      if (l.find(std::string("|") + c.kind + "|1|T|") != std::string::npos) mine.push_back(l);
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(mine, c.lines);
    auto n = load_note(*s, c.kind, 1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->party, "0100");
    EXPECT_EQ(n->total(), decimal(300));
    ASSERT_EQ(n->lines.size(), 2u) << "the party line is not a counter line";
    EXPECT_EQ(n->lines[0].name, "ACCOUNT A");
    // The test does no seek of its own here: it reads the row on which cd_note stands after
    // load_note, so a call put in between may change what is read.
    auto& cd = data::open(*s, "cd_note");
    EXPECT_EQ(cd.get("cd_amt").number(), decimal(300));
    EXPECT_EQ(base::rtrim(cd.get("cd_desc").text()), cd_desc(c.kind, 1));
  }
  // The balance update ran over the note's accounts.
  auto& act = data::open(*s, "actmst");
  data::set_order(act, "act_code");
  ASSERT_TRUE(act.seek(value("0100")));
  EXPECT_EQ(act.get("am_clbal").number(), decimal(0)) << "300 debit less 300 credit";
  ASSERT_TRUE(act.seek(value("0200")));
  EXPECT_EQ(act.get("am_clbal").number(), decimal(0));
}

TEST_F(cdnote_test, a_zero_total_writes_nothing_and_a_modify_to_zero_deletes) {
  // A number of 0 means that no note was written. The row with amount 0 gives no line, and with it
  // the party's total is 0 too.
  EXPECT_EQ(save(note('D', "0100", {{"0200", "0"}})), 0);
  EXPECT_EQ(visible("cd_note") + visible("vou_trn") + visible("vou_mst"), 0u);
  ASSERT_EQ(save(note('D', "0100", {{"0200", "50"}})), 1);
  // The stored note goes in as old, which is what turns the next save into a modify. The three
  // tables must then be empty again, voucher header included.
  const cd_note_doc old = *load_note(*s, 'D', 1);
  EXPECT_EQ(save(note('D', "0100", {{"0200", "0"}}), &old), 0);
  EXPECT_EQ(visible("cd_note") + visible("vou_trn") + visible("vou_mst"), 0u);
}

TEST_F(cdnote_test, a_modify_moved_to_another_day_keeps_its_number_with_a_new_voucher) {
  ledger::postings p(*s, b.ctx);
  for (int i = 0; i < 7; ++i) {  // vouchers 1 to 7 on the 9th
    ledger::voucher v = ledger::entry_voucher(
        'J', day(9), {testing::line("0200", "D", "1.00"), testing::line("0300", "C", "1.00")},
        "0001");
    p.add(v);
  }
  save(note('D', "0100", {{"0200", "10"}}));
  // The second note, voucher 2 of the 5th, is the one moved. The first stays behind to show that
  // neither the modify nor the delete touches a neighbour.
  ASSERT_EQ(save(note('D', "0100", {{"0200", "300"}})), 2);
  const cd_note_doc old = *load_note(*s, 'D', 2);
  EXPECT_EQ(save(note('D', "0100", {{"0300", "120"}, {"0200", "30"}}, day(9)), &old), 2);
  EXPECT_FALSE(p.load({day(5), "JV", 2}).exists()) << "the old voucher is gone";
  const auto moved = p.load({day(9), "JV", 8});
  // One leg for the party's 150 and one for each of the two rows. Seven vouchers already stand on
  // the 9th, hence number 8.
  EXPECT_EQ(moved.rows.at("vou_trn").size(), 3u) << "the next number of the new day";
  auto n = load_note(*s, 'D', 2);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->date, day(9));
  EXPECT_EQ(n->total(), decimal(150));
  EXPECT_EQ(visible("cd_note"), 2u);
  // Seven vouchers of the 9th and one for each note; a header left behind on the 5th would make it
  // 10.
  EXPECT_EQ(visible("vou_mst"), 9u);
  // Delete removes the note's row, header and lines, and only those.
  delete_note(p, *s, *n);
  EXPECT_FALSE(load_note(*s, 'D', 2));
  EXPECT_EQ(visible("cd_note"), 1u);
  EXPECT_EQ(visible("vou_mst"), 8u);
  // Seven vouchers with two legs each give 14, and the first note adds 2. The moved note's three
  // legs are gone.
  EXPECT_EQ(visible("vou_trn"), 16u);
}

TEST_F(cdnote_test, refusals_before_anything_is_written) {
  auto& lock = data::open(*s, "lock");
  // Locks JV from the 1st to the 3rd of June. Notes are posted as JV, so this one row covers both
  // kinds.
  lock.append({{"type", value("JV")}, {"lsdate", day(1)}, {"ledate", day(3)}});
  cd_note_doc old = note('D', "0100", {{"0200", "10"}}, day(2));
  struct tc {
    cd_note_doc n;
    const cd_note_doc* old;
    std::string why;
  };
  // Row numbers in the messages count from 1 and include rows without an amount: the blank zero
  // row is passed over, yet the party row after it is row 2. The 3rd shows that the lock's last
  // day is included. The case with old has a free new date but a locked old one. The empty text at
  // the end means accepted.
  for (const tc& c :
       {tc{note('D', "", {{"0200", "10"}}), nullptr, cd_no_party},
        tc{note('D', "0100", {{"0200", "10"}, {"", "5"}}), nullptr,
           std::string(row_without_account) + "2"},
        tc{note('D', "0100", {{"", "0"}, {"0100", "5"}}), nullptr, std::string(cd_party_row) + "2"},
        tc{note('C', "0100", {{"0200", "10"}}, day(3)), nullptr, locked_period},
        tc{note('D', "0100", {{"0200", "10"}}, day(5)), &old, locked_period},
        tc{note('D', "0100", {{"0200", "10"}}, day(5)), nullptr, ""}})
    EXPECT_EQ(note_refusal(*s, c.n, c.old), c.why) << c.why;
}

TEST_F(cdnote_test, the_print_values) {
  auto& act = data::open(*s, "actmst");
  data::set_order(act, "act_code");
  ASSERT_TRUE(act.seek(value("0100")));
  // Changes the row that the seek above found, so the address is in the account before the note is
  // printed.
  act.replace({{"am_add1", value("12 MG ROAD")}, {"am_town", value("PUNE")}});
  save(note('D', "0100", {{"0200", "1250.50"}}));
  auto n = load_note(*s, 'D', 1);
  ASSERT_TRUE(n);
  fill_tmpcd(*s, n->lines);
  const auto doc = note_report(*s, *n, "ABC TRADERS", VEMO_SOURCE_DIR "/layouts");
  // Joined with line ends, so none of the wanted texts can be found by running two neighbouring
  // texts together.
  std::string all;
  for (const auto& t : doc.texts(0)) all += t + "\n";
  for (const char* want :
       {"ABC TRADERS", "DEBIT NOTE", "PARTY P", "12 MG ROAD", "PUNE", "ACCOUNT A", "ROW 0200",
        "1,250.50", "RUPEES ONE THOUSAND TWO HUNDRED FIFTY & PAISE FIFTY ONLY"})
    EXPECT_NE(all.find(want), std::string::npos) << want << " in\n" << all;
  cd_note_doc missing = *n;
  // Account 0999 is not in the books. The report must still be made, and no text in it may contain
  // the label Phone.
  missing.party = "0999";
  const auto bare = note_report(*s, missing, "", VEMO_SOURCE_DIR "/layouts");
  for (const auto& t : bare.texts(0)) EXPECT_EQ(t.find("Phone"), std::string::npos) << t;
}

}  // namespace
}  // namespace vemo::entry
