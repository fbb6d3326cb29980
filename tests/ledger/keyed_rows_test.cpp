// Rows of a keyed table posted with a voucher (a note's row in cd_note): written,
// replaced and removed with it, and, when the posting stops at any of its writes,
// undone with it when the year is opened again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "books.h"
#include "ledger/rows.h"
#include "table/format/faultfs.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

void make_cd_note(const fsys::path& year) {
  make_book_table(year, {"cd_note", {}, {}, true});
}

voucher note_voucher(base::date d, const char* amt) {
  voucher v = entry_voucher('J', d, {line("0200", "D", amt), line("0100", "C", amt)}, "0001");
  v.running_totals = false;
  return v;
}

// The note row of debit note `no`, replacing `old_row` (0: none).
keyed_rows note_row(int no, base::date d, const char* amt, uint32_t old_row) {
  keyed_rows k;
  k.table = "cd_note";
  if (old_row) k.removes.push_back(old_row);
  k.rows.push_back({{"cd_type", value("D")},
                    {"cd_num", value(no)},
                    {"cd_date", d},
                    {"pcode", value("0200")},
                    {"cd_amt", decimal::parse(amt)}});
  return k;
}

// The visible rows of the note and voucher tables.
std::vector<std::string> state_of(table::session& s) {
  std::vector<std::string> out;
  for (const char* t : {"cd_note", "vou_mst", "vou_trn"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const auto& [name, v] : r.scatter())
        line += "|" + (v.type() == value::kind::text     ? base::rtrim(v.text())
                       : v.type() == value::kind::number ? v.number().str()
                       : v.type() == value::kind::date   ? v.day().ymd()
                                                         : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  return out;
}

// The record count in a table file's header.
uint32_t rows_in(const fsys::path& dbf) {
  std::ifstream in(dbf, std::ios::binary);
  unsigned char h[8] = {};
  in.read(reinterpret_cast<char*>(h), 8);
  return uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
}

struct keyed_rows_test : ::testing::Test {
  books_folder base{"ledger_keyed"};
  runtime::context& ctx = base.ctx;

  void SetUp() override {
    make_cd_note(base.year);
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "0"), account("0100", "SALES", "0"),
               account("0200", "PARTY", "0")});
    postings p(*s, ctx);
    voucher v = note_voucher(day(5), "300.00");
    keyed_rows k = note_row(5, day(5), "300.00", 0);
    p.add(v, k);
  }
  std::unique_ptr<table::session> session_on(const fsys::path& program, table::filesystem& fs) {
    auto s = std::make_unique<table::session>(
        program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({20, std::chrono::milliseconds(5)});
    return s;
  }
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  // Runs `post` on a fresh copy stopped after 0, 1, 2 ... file changes until one
  // run completes; `check` sees each copy (before its year is opened again) and
  // whether that run completed.
  void at_every_stop(const std::function<void(table::session&, table::filesystem&)>& post,
                     const std::function<void(const fsys::path&, bool)>& check) {
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 2000u) << "never completed";
      const fsys::path f = copy("crash");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        ff.crash_after(n);
        try {
          post(*s, ff);
          completed = !ff.crashed();
        } catch (const base::failure&) {
        }
      }
      check(f, completed);
      if (completed || HasFailure()) break;
    }
  }
  // Note 5 moved to the 7th with 120.00: its old row and voucher go, new ones come.
  void modify(table::session& s, table::filesystem& fs) {
    postings p(s, ctx, fs);
    voucher v = note_voucher(day(7), "120.00");
    keyed_rows k = note_row(5, day(7), "120.00", 0);
    k.under_lock = [](table::area& a, keyed_rows& rows) {
      for (uint32_t r : rows_with_prefix(a, "cdtynum", "D    5")) rows.removes.push_back(r);
    };
    p.replace(p.load({day(5), "JV", 1}), v, k);
  }
};

TEST_F(keyed_rows_test, the_rows_are_written_replaced_and_removed_with_the_voucher) {
  auto s = base.session();
  std::vector<std::string> st = state_of(*s);
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(st[0], "cd_note|300.00|20240605||5|D|0200");
  modify(*s, table::disk());
  st = state_of(*s);
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(st[0], "cd_note|120.00|20240607||5|D|0200");
  postings p(*s, ctx);
  EXPECT_FALSE(p.load({day(5), "JV", 1}).exists());
  EXPECT_EQ(p.load({day(7), "JV", 1}).rows["vou_trn"].size(), 2u);
  keyed_rows gone;
  gone.table = "cd_note";
  gone.under_lock = [](table::area& a, keyed_rows& rows) {
    rows.removes = rows_with_prefix(a, "cdtynum", "D    5");
  };
  p.remove(p.load({day(7), "JV", 1}), gone);
  EXPECT_TRUE(state_of(*s).empty());
}

TEST_F(keyed_rows_test, a_posting_stopped_at_any_write_leaves_the_old_note_or_the_new_one) {
  std::vector<std::string> before, after;
  {
    auto s = session_on(copy("clean"), table::disk());
    before = state_of(*s);
    modify(*s, table::disk());
    after = state_of(*s);
    ASSERT_NE(before, after);
  }
  bool stopped_between = false;
  at_every_stop([&](table::session& s, table::filesystem& fs) { modify(s, fs); },
                [&](const fsys::path& f, bool completed) {
                  auto s = session_on(f, table::disk());
                  // What the stopped posting left, before the year is opened again: the
                  // note's row appended, the voucher's lines not yet.
                  const bool between = rows_in(f / "ABC/2024/cd_note.dbf") == 2 &&
                                       rows_in(f / "ABC/2024/vou_trn.dbf") == 2;
                  stopped_between = stopped_between || between;
                  recover(*s);
                  s->close_all();
                  const std::vector<std::string> now = state_of(*s);
                  if (completed)
                    EXPECT_EQ(now, after);
                  else if (between)
                    EXPECT_EQ(now, before) << "stopped between the note's row and its voucher";
                  else  // a stop at the journal's removal leaves the posting whole
                    EXPECT_TRUE(now == before || now == after);
                });
  EXPECT_TRUE(stopped_between) << "no stop fell between the note's row and its voucher";
}

TEST_F(keyed_rows_test, a_row_replaced_beside_a_voucher_comes_back_when_the_posting_stops) {
  // A second voucher that marks the note's row in place (as a goods return dates its bill).
  auto post = [&](table::session& s, table::filesystem& fs) {
    postings p(s, ctx, fs);
    voucher v = note_voucher(day(9), "50.00");
    keyed_rows k;
    k.table = "cd_note";
    k.updates.push_back({1, {{"pcode", value("0100")}}});
    p.add(v, k);
  };
  std::vector<std::string> before, after;
  {
    auto s = session_on(copy("clean"), table::disk());
    before = state_of(*s);
    post(*s, table::disk());
    after = state_of(*s);
    ASSERT_EQ(after.size(), 7u);
    EXPECT_EQ(after[0], "cd_note|300.00|20240605||5|D|0100");
  }
  at_every_stop(post, [&](const fsys::path& f, bool completed) {
    auto s = session_on(f, table::disk());
    recover(*s);
    s->close_all();
    const std::vector<std::string> now = state_of(*s);
    if (completed)
      EXPECT_EQ(now, after);
    else
      EXPECT_TRUE(now == before || now == after);
  });
}

TEST_F(keyed_rows_test, a_row_another_user_holds_refuses_the_posting_before_its_first_write) {
  const fsys::path f = copy("clean");
  auto s = session_on(f, table::disk());
  s->set_retry({3, std::chrono::milliseconds(1)});
  const std::vector<std::string> before = state_of(*s);
  auto holder = session_on(f, table::disk());
  table::area& held = data::use_indexed(*holder, "cd_note", "held");
  held.lock_record(1);
  auto post = [&] {
    postings p(*s, ctx);
    keyed_rows k;
    k.table = "cd_note";
    k.updates.push_back({1, {{"pcode", value("0100")}}});
    voucher v = note_voucher(day(9), "50.00");
    p.add(v, k);
  };
  try {
    post();
    ADD_FAILURE() << "posted over a row another user holds";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("is in use by another user"), std::string::npos) << e.what();
  }
  s->close_all();
  EXPECT_EQ(state_of(*s), before);
  // The holder's lock stands: the check took nothing and gave nothing back.
  {
    auto third = session_on(f, table::disk());
    EXPECT_FALSE(data::use_indexed(*third, "cd_note", "third").data().try_lock_record(1));
  }
  held.data().unlock_record(1);
  post();
  s->close_all();
  EXPECT_EQ(state_of(*s).size(), 7u);
}

}  // namespace
}  // namespace vemo::ledger
