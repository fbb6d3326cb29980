// The transfer is whole or not at all: a failed write or a crash at points
// through it leaves every voucher line as it was, once the year is opened again.
#include <gtest/gtest.h>

#include "../setup/year.h"
#include "base/text.h"
#include "ledger/journal.h"
#include "masters/code_transfer.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::masters {
namespace {

using base::date;
using table::value;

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

std::string codes(table::session& s) {
  std::string out;
  table::area& v = s.use("vou_trn");
  for (v.go_top(); !v.eof(); v.skip())
    out +=
        base::rtrim(v.get("vou_acode").text()) + "/" + base::rtrim(v.get("vou_scode").text()) + " ";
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
  for (uint64_t n : {0, 1, 2, 3, 5, 8, 12, 20, 40, 80, 160}) {
    for (bool crash : {false, true}) {
      SCOPED_TRACE((crash ? "crash after " : "failed write ") + std::to_string(n));
      const auto copy = vemo::testing::fresh_folder("vemo_transfer_copy");
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
      bool done = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(copy, ff);
        if (crash)
          ff.crash_after(n);
        else
          ff.fail_write(n + 1);
        try {
          transfer_codes(*s, r, ff);
          done = !ff.crashed();
        } catch (const std::exception&) {
        }
        ff.reset();
        s->close_all();
      }
      auto s = session_on(copy, table::disk());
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

}  // namespace
}  // namespace vemo::masters
