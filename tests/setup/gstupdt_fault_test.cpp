// The generator is whole or not at all: a failing write or a crash at points
// through the run leaves the year's setups as they were.
#include <gtest/gtest.h>

#include "base/text.h"
#include "ledger/journal.h"
#include "setup/gstupdt.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "year.h"

namespace vemo::setup {
namespace {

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

// Rows not marked deleted per table, and rev_tax.
std::string state_of(table::session& s) {
  std::string out;
  for (const char* t : {"actmst", "vatsetup", "invsetup"}) {
    table::area& a = s.use(t);
    out += std::string(t) + "=" + std::to_string(a.count_visible()) + " ";
  }
  table::area& st = s.use("setup");
  st.go_top();
  out += "rev_tax=" + base::rtrim(st.get("rev_tax").text());
  s.close_all();
  return out;
}

TEST(gstupdt_fault, a_failed_write_or_a_crash_leaves_the_setups_as_they_were) {
  testing::setup_year y("vemo_gstupdt_fault");
  y.s->close_all();
  const std::string before = state_of(*y.s);
  bool completed = false;
  for (uint64_t n : {0, 1, 2, 3, 7, 20, 60, 150, 300, 600, 1000, 1500, 2500, 4000, 8000}) {
    for (bool crash : {false, true}) {
      SCOPED_TRACE((crash ? "crash after " : "failed write ") + std::to_string(n));
      const auto copy = testing::fresh_folder("vemo_gstupdt_copy");
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
      bool done = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(copy, ff);
        if (crash)
          ff.crash_after(n);
        else
          ff.fail_write(n + 1);
        std::vector<proposal> list = proposals();
        try {
          run_gstupdt(*s, list, {}, y.msg, ff);
          done = !ff.crashed();
        } catch (const std::exception&) {
        }
        ff.reset();
        s->close_all();
      }
      auto s = session_on(copy, table::disk());
      ledger::recover(*s);
      s->close_all();
      const std::string after = state_of(*s);
      if (done) {
        EXPECT_NE(after, before);
        completed = true;
      } else {
        EXPECT_EQ(after, before);
      }
      s.reset();
      if (!HasFailure()) std::filesystem::remove_all(copy);
    }
    if (completed) break;
  }
  EXPECT_TRUE(completed) << "never completed";
}

}  // namespace
}  // namespace vemo::setup
