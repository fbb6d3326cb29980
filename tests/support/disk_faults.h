#pragma once
// A posting whose disk fills or fails at each of its writes and syncs in turn
// (faultfs's lasting faults), with a second user at work in the same year: the
// failing user is told, naming the file; once the disk is back the second user
// opens the year (the books as before) and posts, and every tag agrees with its
// table; then the failing session retries, leaves or is dropped as if killed, and
// the year holds exactly the second user's posting, and the retried one when it
// was retried. The endings take turns over the points, so every point meets both
// faults and each ending meets every part of the posting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "base/failure.h"
#include "data/upkeep/indexing.h"
#include "data/upkeep/restore.h"
#include "ledger/journal.h"
#include "ledger/voucher.h"
#include "support/save_walks.h"
#include "support/two_users.h"
#include "table/format/faultfs.h"

namespace vemo::testing {

struct disk_fault_walk {
  using session_ptr = std::unique_ptr<table::session>;
  std::filesystem::path program;  // its ABC/2024 holds the books as before
  // The failing user's posting, and the second user's (none: that user only opens
  // the year), through `fs`.
  std::function<void(table::session&, table::filesystem&)> posting, other;
  // The books: what `books` says, else the visible rows of `tables`, every column
  // but those of `left_out`.
  std::function<books_state(table::session&)> books;
  std::vector<std::string> tables;
  std::set<std::string> left_out = {"VOU_FDT"};
  // Further checks of the year once it is opened again (the program's own checks).
  std::function<void(table::session&, const std::string& at)> also_check;
  // A failure after which the posting stands, as its message says (none: every
  // failure leaves the books as before).
  std::function<bool(const std::string& message)> saved;
  // A session on a program folder (none: one standing in its ABC/2024).
  std::function<session_ptr(const std::filesystem::path&, table::filesystem&)> open;
  // Only the writes to files whose name ends so (".cdx": the index writes), every
  // `step`th from `first`; the syncs are not walked then. cuts() cuts at every
  // `step`th event from `first` whatever `only` says.
  std::string only;
  uint64_t first = 1, step = 1;
  // The faults met at each point.
  std::vector<table::disk_fault> kinds = {table::disk_fault::no_space, table::disk_fault::io_error};

  enum class ending { retry, leave, die };

  session_ptr session_on(const std::filesystem::path& folder, table::filesystem& fs) const {
    auto s = open ? open(folder, fs) : session_over(folder, fs, "ABC/2024");
    s->set_retry({400, std::chrono::milliseconds(5)});
    return s;
  }
  std::filesystem::path copy(const std::string& name) const {
    namespace fsys = std::filesystem;
    const fsys::path to = program / "walks" / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  books_state state_of(table::session& s) const {
    if (books) return books(s);
    books_state out;
    for (const std::string& t : tables) {
      auto& a = data::use_indexed(s, t, "look_" + t);
      a.scan([&](table::area& r) {
        std::string line = t;
        for (const auto& [name, v] : r.scatter())
          if (!left_out.count(name)) line += "|" + shown(v);
        out.push_back(line);
      });
      s.close("look_" + t);
    }
    return out;
  }
  // The books of `folder` as a user opening the year finds them.
  books_state opened(const std::filesystem::path& folder) const {
    auto s = session_on(folder, table::disk());
    ledger::recover(*s);
    s->close_all();
    books_state b = state_of(*s);
    s->close_all();
    return b;
  }
  // The lines of the books that differ, for a failure's message.
  static void expect_books(const books_state& now, const books_state& want, const std::string& at) {
    if (now == want) return;
    std::string diff;
    for (const auto& l : now)
      if (std::find(want.begin(), want.end(), l) == want.end()) diff += "\n  + " + l;
    for (const auto& l : want)
      if (std::find(now.begin(), now.end(), l) == now.end()) diff += "\n  - " + l;
    ADD_FAILURE() << at << ": the books differ" << (diff.empty() ? " in order" : diff);
  }
  static void tags_agree(const std::filesystem::path& folder, const std::string& at) {
    try {
      data::verify_tables((folder / "ABC/2024").string());
    } catch (const std::exception& e) {
      ADD_FAILURE() << at << ": " << e.what();
    }
  }

  // Walks every write and sync of the posting; returns the points walked.
  int run() {
    before_ = opened(program);
    uint64_t syncs = 0;
    {
      const auto f = copy("clean");
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      const uint64_t w0 = ff.writes(), s0 = ff.syncs();
      posting(*s, ff);
      writes_ = ff.writes() - w0;
      syncs = ff.syncs() - s0;
    }
    settle();
    int points = 0;
    const auto walk = [&](uint64_t n, table::disk_fault kind, bool at_sync) {
      bool met = false;
      try {
        met = one(n, kind, static_cast<ending>(points % 3), at_sync);
      } catch (const std::exception& e) {
        ADD_FAILURE() << (at_sync ? "sync " + std::to_string(n - writes_)
                                  : "write " + std::to_string(n))
                      << (kind == table::disk_fault::no_space ? ", no space: " : ", I/O error: ")
                      << where_ << ": " << e.what();
      }
      ++points;
      return met;
    };
    if (!only.empty()) {
      // The faults take turns; the walk ends at the first point the posting never met.
      for (uint64_t n = first; !::testing::Test::HasFailure(); n += step)
        if (!walk(n, kinds[static_cast<size_t>(points) % kinds.size()], false)) break;
      return points;
    }
    for (uint64_t n = 1; n <= writes_ + syncs && !::testing::Test::HasFailure(); ++n)
      for (table::disk_fault kind : kinds) walk(n, kind, n > writes_);
    return points;
  }

  // The books after the postings in each order (before_ read already).
  void settle() {
    const auto after = [&](bool mine_first, books_state& first, books_state& both) {
      const auto f = copy("clean");
      for (int k = 0; k < 2; ++k) {
        auto s = session_on(f, table::disk());
        const bool mine = (k == 0) == mine_first;
        if (!mine && !other) continue;
        (mine ? posting : other)(*s, table::disk());
        s->close_all();
        (k == 0 ? first : both) = opened(f);
      }
    };
    other_ = before_;
    after(false, other_, other_mine_);
    after(true, mine_, mine_other_);
    if (!other) mine_other_ = mine_;
    EXPECT_NE(mine_, before_);
    if (other) {
      EXPECT_NE(other_, before_);
    }
  }

  // A power cut (faultfs::cut_power) at every `step`th event of the posting from
  // `first` and at its last (each write, sync, create, remove, rename and folder
  // sync is one), the drop and the torn cuts in turn, after the second user saved
  // on the same disk; and right after "saved".
  // After "saved" the books are exactly as after; before it, as before or after;
  // the second user's document stands; every tag agrees with its table, no row is
  // torn, and the further checks pass. Returns the points walked.
  int cuts() {
    before_ = opened(program);
    settle();
    const books_state& was = other ? other_ : before_;
    const books_state& now_saved = other ? other_mine_ : mine_;
    const auto run_to = [&](const std::filesystem::path& f, table::faultfs& ff) {
      ff.watch_power();
      if (other) {
        auto theirs = session_on(f, ff);
        other(*theirs, ff);
        theirs->close_all();
      }
      return session_on(f, ff);
    };
    uint64_t events = 0;
    {
      const auto f = copy("clean");
      table::faultfs ff(table::disk());
      auto s = run_to(f, ff);
      const uint64_t e0 = ff.events();
      posting(*s, ff);
      events = ff.events() - e0;
    }
    constexpr table::faultfs::cut turns[] = {table::faultfs::cut::drop,
                                             table::faultfs::cut::torn_even,
                                             table::faultfs::cut::torn_odd};
    std::vector<uint64_t> at_events;
    for (uint64_t n = first; n <= events; n += step) at_events.push_back(n);
    if (at_events.empty() || at_events.back() < events) at_events.push_back(events);
    at_events.push_back(events + 1);
    int points = 0;
    for (const uint64_t n : at_events) {
      if (::testing::Test::HasFailure()) break;
      const table::faultfs::cut kind = turns[(first + static_cast<uint64_t>(points++)) % 3];
      const std::string at =
          (n > events ? std::string("a power cut right after \"saved\"")
                      : "a power cut at event " + std::to_string(n) + " of " + std::to_string(events)) +
          (kind == table::faultfs::cut::drop ? ", unsynced bytes dropped" : ", unsynced bytes torn");
      const auto f = copy("fault");
      bool reported = false;  // "saved", or a failure after which the posting stands
      {
        table::faultfs ff(table::disk());
        auto mine = run_to(f, ff);
        if (n <= events) ff.cut_power_at(n, kind);
        try {
          posting(*mine, ff);
          reported = true;
        } catch (const std::exception& e) {
          reported = saved && saved(e.what());
        }
        if (n > events)
          ff.cut_power(kind);
        else
          EXPECT_TRUE(ff.power_cut()) << at << ": the posting never met it";
      }
      try {
        const books_state now = opened(f);
        if (reported)
          expect_books(now, now_saved, at);
        else if (now != was && now != now_saved)
          expect_books(now, was, at + ", against the books before");
      } catch (const std::exception& e) {
        ADD_FAILURE() << at << ": the opening: " << e.what();
        continue;
      }
      tags_agree(f, at);
      if (also_check) {
        auto s = session_on(f, table::disk());
        also_check(*s, at);
      }
    }
    return points;
  }

  // The fault at the posting's nth write, or past its writes, at its sync n - writes.
  // False when the posting never met it.
  bool one(uint64_t n, table::disk_fault kind, ending end, bool at_sync) {
    const bool no_space = kind == table::disk_fault::no_space;
    const std::string at = std::string(no_space ? "no space" : "I/O error") + " at " +
                           (at_sync ? "sync " : "write ") + std::to_string(n) + ", " +
                           (end == ending::retry   ? "retried"
                            : end == ending::leave ? "left"
                                                   : "killed");
    const auto f = copy("fault");
    where_ = "the posting";
    table::faultfs ff(table::disk());
    auto mine = session_on(f, ff);
    if (at_sync) {
      ff.break_at_sync(kind, n - writes_);
    } else {
      ff.break_at_write(kind, n, only);
    }
    bool done = false;
    try {
      posting(*mine, ff);
      done = true;
      if (!ff.broken()) return false;
    } catch (const base::failure& e) {
      const std::string why = e.what();
      // Written whole, only its commit's folder sync failed: it stands as the message says.
      done = (saved && saved(why)) || why.find(ledger::posting_unsure) != std::string::npos;
      EXPECT_NE(why.find(no_space ? "No space left on device" : "Input/output error"),
                std::string::npos)
          << at << ": " << why;
      EXPECT_NE(why.find("ABC/2024/"), std::string::npos) << at << ": names no file: " << why;
    }
    ff.reset();  // the disk is back
    where_ = "opening after the failure";
    expect_books(opened(f), done ? mine_ : before_, at + ", opened after the failure");
    where_ = "the second user";
    if (other) {
      auto theirs = session_on(f, table::disk());
      try {
        other(*theirs, table::disk());
      } catch (const std::exception& e) {
        ADD_FAILURE() << at << ": the second user's posting: " << e.what();
      }
      theirs->close_all();
    }
    tags_agree(f, at + ", the failing user still in");
    bool posted = done;
    where_ = "the failing user's ending";
    switch (end) {
      case ending::retry:
        if (!done) {
          try {
            posting(*mine, ff);
            posted = true;
          } catch (const std::exception& e) {
            ADD_FAILURE() << at << ": the retry: " << e.what();
          }
        }
        mine->close_all();
        break;
      case ending::leave:
        mine->close_all();
        break;
      case ending::die:
        ff.crash_after(0);
        break;
    }
    mine.reset();
    ff.reset();
    where_ = "the last opening";
    expect_books(opened(f), done ? mine_other_ : posted ? other_mine_ : other_, at);
    tags_agree(f, at);
    if (also_check) {
      auto s = session_on(f, table::disk());
      also_check(*s, at);
    }
    return true;
  }

 private:
  uint64_t writes_ = 0;  // of the posting without a fault
  std::string where_;    // the step of a point under way
  // The books after the postings in the orders a walk may leave them: the second
  // user's, then the failing user's retried; the failing user's gone through in
  // spite of the fault, then the second user's.
  books_state before_, other_, other_mine_, mine_, mine_other_;
};

// Walks run once per fault: INSTANTIATE_TEST_SUITE_P(faults, suite, disk_fault_kinds(),
// disk_fault_name).
inline auto disk_fault_kinds() {
  return ::testing::Values(table::disk_fault::no_space, table::disk_fault::io_error);
}
inline std::string disk_fault_name(const ::testing::TestParamInfo<table::disk_fault>& i) {
  return i.param == table::disk_fault::no_space ? "no_space" : "io_error";
}

// The save of `what` of a save_walks fixture meeting a full or failing disk at its
// index writes, every `step`th from `first` (disk_fault_walk::only), with nobody
// else posting.
template <class Step>
int index_faults(save_walks<Step>& f, Step what, uint64_t first = 1, uint64_t step = 1) {
  disk_fault_walk w;
  w.program = f.program();
  w.open = [&f](const std::filesystem::path& folder, table::filesystem& fs) {
    return f.open(folder, fs);
  };
  w.posting = [&f, what](table::session& s, table::filesystem& fs) { f.run(s, what, fs); };
  w.books = [&f](table::session& s) { return f.state_of(s); };
  w.also_check = [&f, &w](table::session& s, const std::string& at) {
    f.also_check(s, w.program / "walks/fault", at);
  };
  w.only = ".cdx";
  w.first = first;
  w.step = step;
  return w.run();
}

// The save of `what` of a save_walks fixture cut by a power cut at every `step`th
// event from `first` and right after "saved" (disk_fault_walk::cuts), after the
// second user's save of `theirs`.
template <class Step>
int power_cuts(save_walks<Step>& f, Step what, Step theirs, uint64_t first = 1, uint64_t step = 1) {
  disk_fault_walk w;
  w.program = f.program();
  w.open = [&f](const std::filesystem::path& folder, table::filesystem& fs) {
    return f.open(folder, fs);
  };
  w.posting = [&f, what](table::session& s, table::filesystem& fs) { f.run(s, what, fs); };
  w.other = [&f, theirs](table::session& s, table::filesystem& fs) { f.run(s, theirs, fs); };
  w.books = [&f](table::session& s) { return f.state_of(s); };
  w.also_check = [&f, &w](table::session& s, const std::string& at) {
    f.also_check(s, w.program / "walks/fault", at);
  };
  w.first = first;
  w.step = step;
  return w.cuts();
}

}  // namespace vemo::testing
