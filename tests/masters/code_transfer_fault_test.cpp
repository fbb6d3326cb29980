// The transfer is whole or not at all: a failed write or a crash at points
// through it leaves every voucher line as it was, once the year is opened again.
#include <gtest/gtest.h>

#include "../setup/year.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/journal.h"
#include "masters/code_transfer.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::masters {
namespace {

using base::date;
using table::value;

// The opener keeps a reference to fs, so fs must outlive the session. Passing a filesystem in lets
// a test put a failing one under the tables.
std::unique_ptr<table::session> session_on(const std::filesystem::path& program,
                                           table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC\\2024\\");
  s->set_retry({50, std::chrono::milliseconds(2)});
  return s;
}

// Closes the tables after reading, so the files are free for the next session or copy.
std::string codes(table::session& s) {
  std::string out;
  table::area& v = s.use("vou_trn");
  for (v.go_top(); !v.eof(); v.skip())
    out +=
        base::rtrim(v.get("vou_acode").text()) + "/" + base::rtrim(v.get("vou_scode").text()) + " ";
  s.close_all();
  return out;
}

// Each line's account, party and supplier code.
std::string all_codes(table::session& s) {
  std::string out;
  table::area& v = s.use("vou_trn");
  for (v.go_top(); !v.eof(); v.skip())
    out += base::rtrim(v.get("vou_acode").text()) + "/" + base::rtrim(v.get("vou_scode").text()) +
           "/" + base::rtrim(v.get("vou_supp").text()) + " ";
  s.close_all();
  return out;
}

TEST(code_transfer_fault, a_failed_write_or_a_crash_leaves_the_lines_as_they_were) {
  testing::setup_year y("vemo_transfer_fault");
  {
    table::area& v = y.s->use("vou_trn", {}, true);
    v.zap();
    for (int i = 1; i <= 12; ++i)
      v.append({{"vou_type", value("JV")},
                {"vou_no", value(base::decimal(i))},
                {"vou_date", value(date(2024, 5, i))},
                {"vou_dc", value(i % 2 ? "D" : "C")},
                {"vou_acode", value(i % 3 ? "0010" : "0020")},
                {"vou_scode", value(i % 3 ? "" : "0010")}});
  }
  y.s->close_all();
  const std::string before = codes(*y.s);
  const transfer_request r{"0010", "0090", date(2024, 4, 1), date(2025, 3, 31), 'A'};
  bool completed = false;
  // The fault comes later with each n, until a transfer gets through. If even 160 writes were not
  // enough, the check after the loop would fail.
  for (uint64_t n : {0, 1, 2, 3, 5, 8, 12, 20, 40, 80, 160}) {
    for (bool crash : {false, true}) {
      SCOPED_TRACE((crash ? "crash after " : "failed write ") + std::to_string(n));
      // A run may leave its files half written, so each one starts from a new copy of the
      // untouched year.
      const auto copy = vemo::testing::fresh_folder("vemo_transfer_copy");
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
      bool done = false;
      {
        // Declared before the session, so it is destroyed after it; the session's tables work
        // through it to the end.
        table::faultfs ff(table::disk());
        auto s = session_on(copy, ff);
        if (crash)
          ff.crash_after(n);
        else
          ff.fail_write(n + 1);
        try {
          transfer_codes(*s, r, ff);
          // A return without an exception is not enough: if the crash point was reached, the run
          // counts as not done.
          done = !ff.crashed();
        } catch (const std::exception&) {
        }
        // Lifts the fault first, so that closing the tables does not run into it.
        ff.reset();
        s->close_all();
      }
      auto s = session_on(copy, table::disk());
      // Recovery has to come before the lines are read, as an interrupted transfer is undone here
      // and not at the time of the fault.
      ledger::recover(*s);
      s->close_all();
      const std::string after = codes(*s);
      if (done) {
        EXPECT_EQ(after.find("0010"), std::string::npos) << after;
        completed = true;
      } else {
        EXPECT_EQ(after, before);
      }
      s.reset();
      if (!::testing::Test::HasFailure()) std::filesystem::remove_all(copy);
    }
    if (completed) break;
  }
  EXPECT_TRUE(completed);
}

// The transfer killed at each of its writes: once the year is opened again every
// line is as before or as after, on either side asked.
TEST(code_transfer_fault, a_transfer_killed_at_each_write_is_whole_or_not_at_all) {
  for (char side : {'A', 'C'}) {
    SCOPED_TRACE(std::string("side ") + side);
    testing::setup_year y("vemo_transfer_kill");
    {
      table::area& v = y.s->use("vou_trn", {}, true);
      v.zap();
      for (int i = 1; i <= 6; ++i)
        v.append({{"vou_type", value("JV")},
                  {"vou_no", value(base::decimal(i))},
                  {"vou_date", value(date(2024, 5, i))},
                  {"vou_dc", value(i % 2 ? "D" : "C")},
                  {"vou_acode", value(i % 3 ? "0010" : "0020")},
                  {"vou_scode", value(i % 3 ? "" : "0010")},
                  {"vou_supp", value(i == 4 ? "0010" : "")}});
    }
    y.s->close_all();
    const std::string before = all_codes(*y.s);
    const transfer_request r{"0010", "0090", date(2024, 4, 1), date(2025, 3, 31), side};
    const auto copy = vemo::testing::fresh_folder("vemo_transfer_kill_copy");
    auto fill = [&] {
      std::filesystem::remove_all(copy);
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    };
    fill();
    // A run without faults gives the finished state to compare with. It must change something, or
    // before and after would be equal and the walk would prove nothing.
    ASSERT_GT(transfer_codes(*session_on(copy, table::disk()), r), 0);
    const std::string after = all_codes(*session_on(copy, table::disk()));
    ASSERT_NE(after, before);
    vemo::testing::kill_walk walk;
    walk.prepare = [&](uint64_t) { fill(); };
    // Both the session and the transfer get fs, so that neither writes past the point of the kill.
    walk.work = [&](table::filesystem& fs) { transfer_codes(*session_on(copy, fs), r, fs); };
    walk.check = [&](uint64_t n, bool completed) {
      auto s = session_on(copy, table::disk());
      ledger::recover(*s);
      s->close_all();
      const std::string now = all_codes(*s);
      if (completed)
        EXPECT_EQ(now, after) << "write " << n;
      else
        EXPECT_TRUE(now == before || now == after) << "killed at write " << n << ": " << now;
    };
    EXPECT_GT(walk.run(), 1);
    std::filesystem::remove_all(copy);
  }
}

// The transfer takes the posting hold first: while another posting holds it, the
// transfer is refused and changes nothing.
TEST(code_transfer_fault, the_transfer_waits_for_the_posting_hold) {
  testing::setup_year y("vemo_transfer_hold");
  {
    table::area& v = y.s->use("vou_trn", {}, true);
    v.zap();
    v.append({{"vou_type", value("JV")},
              {"vou_no", value(base::decimal(1))},
              {"vou_date", value(date(2024, 5, 1))},
              {"vou_dc", value("D")},
              {"vou_acode", value("0010")}});
  }
  y.s->close_all();
  const std::string before = all_codes(*y.s);
  {
    auto other = session_on(y.program, table::disk());
    // Held until the end of this block, so the transfer below meets a posting in progress.
    ledger::posting hold(*other);
    auto s = session_on(y.program, table::disk());
    // Two short tries in place of the fifty set by session_on, since the hold will not be released
    // while the transfer waits.
    s->set_retry({2, std::chrono::milliseconds(1)});
    EXPECT_THROW(transfer_codes(*s, {"0010", "0090", date(2024, 4, 1), date(2025, 3, 31), 'A'}),
                 std::exception);
  }
  // Read after the block, when the hold and both sessions are gone.
  EXPECT_EQ(all_codes(*y.s), before);
}

}  // namespace
}  // namespace vemo::masters
