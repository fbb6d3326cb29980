// Tables written here, read by independent dBASE readers: LibreOffice (CSV export)
// and Debian's python3-dbfread and python3-dbf. Skipped when a reader is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "support/office.h"
#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/codec.h"
#include "table/format/dbf.h"

namespace vemo::table {
namespace {

namespace fs = std::filesystem;

// Collects what the command prints until its end. The exit status is dropped and a command that
// cannot start gives an empty string, so callers notice a failure by comparing the output.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

struct sample_row {
  const char* code;
  // Kept as text and parsed as a decimal, so that the stored amount is exact and not rounded
  // through a double.
  const char* amt;
  date day;
  bool ok;
  std::string note;
  int qty;
};

// Chosen for the edges: a byte above 0x7F in the code, a large negative amount, a memo longer than
// one 64-byte block, the largest 32-bit integer, and a row with blank code, date and memo.
const sample_row rows[] = {
    {"AB0", "12.50", date(2024, 4, 1), true, "memo 0", -3},
    {"CAF\xC9", "-1234567.89", date(1999, 12, 31), false, std::string(200, 'm'), 0},
    {"GONE", "1.00", date(2024, 1, 1), false, "deleted row", 1},
    {"", "0.00", date(), false, "", 2147483647},
};

// Writes t.dbf in `dir`: the rows above, the third deleted and packed away, then a
// column EXTRA N(5,1) added with 2.5; the VFP table also has I, Y, B and T columns.
std::string write_sample(const fs::path& dir, table_format fmt) {
  const std::string path = (dir / "t.dbf").string();
  structure s;
  s.add("code", 'C', 6);
  s.add("amt", 'N', 12, 2);
  s.add("day", 'D', 8);
  s.add("ok", 'L', 1);
  s.add("note", 'M', 10);
  // The later code reaches these columns as l[5] to l[8], so their order matters, and they must
  // stay behind the five common ones.
  if (fmt == table_format::vfp) {
    s.add("qty", 'I', 4);
    s.add("price", 'Y', 8);
    s.add("ratio", 'B', 8, 3);
    s.add("stamp", 'T', 8);
  }
  auto t = dbf_store::create(disk(), path, s, fmt);
  const structure& l = t->layout();
  for (const sample_row& r : rows) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value(r.code), l);
    encode(l[1], rec, value(decimal::parse(r.amt)), l);
    encode(l[2], rec, value(r.day), l);
    encode(l[3], rec, value(r.ok), l);
    t->memo_put(rec, l[4], r.note);
    if (fmt == table_format::vfp) {
      encode(l[5], rec, value(r.qty), l);
      encode(l[6], rec, value(decimal::parse("-12.3456")), l);
      encode(l[7], rec, value(decimal::parse("0.125")), l);
      // The time is in milliseconds: 3723000 is 1 h, 2 min and 3 s, which the readers must show as
      // 01:02:03. A row without a date gets day 0 and is expected to come out empty.
      encode(l[8], rec, value(datetime{r.day.empty() ? 0 : r.day.jdn(), 3723000}), l);
    }
    // The mark goes in before add, so the row is stored as deleted and pack has exactly one row to
    // remove.
    if (std::string_view(r.code) == "GONE") rec[0] = '*';
    t->add(rec);
  }
  // pack returns true when it removed rows. With the column added after it, the readers see a file
  // that has been rewritten twice, not just a newly created one.
  EXPECT_TRUE(t->pack());
  add_column(*t, field{"EXTRA", 'N', 5, 1}, value(decimal::parse("2.5")));
  return path;
}

// The rows as the python script prints them.
// The code as UTF-8, as the readers give it.
std::string utf8(const char* code) { return std::string_view(code) == "CAF\xC9" ? "CAF\xC3\x89" : code; }

std::string expected_python(table_format fmt) {
  std::string out;
  for (const sample_row& r : rows) {
    if (std::string_view(r.code) == "GONE") continue;
    // Trailing zeros are dropped, since the script prints numbers that way: 12.50 becomes 12.5 and
    // 0.00 becomes 0.
    std::string amt = decimal::parse(r.amt).normalized().str();
    out += utf8(r.code) + "|" + amt + "|" + (r.day.empty() ? "" : r.day.ymd()) + "|" + (r.ok ? "T" : "F") +
           "|" + r.note;
    if (fmt == table_format::vfp) {
      out += "|" + std::to_string(r.qty) + "|-12.3456|0.125|";
      if (!r.day.empty()) out += r.day.ymd() + " 01:02:03";
    }
    out += "|2.5\n";
  }
  return out;
}

// Prints one line per row with the values joined by |, in a form that hides how each library types
// them. The order of the tests in fmt matters: in Python a bool is also an int, and a datetime is
// also a date, so the narrower type comes first. Numbers get four decimals and lose trailing
// zeros, so 12.5 and Decimal('12.50') print alike. The dbf branch skips deleted rows itself;
// dbfread leaves them out by default.
const char* python_reader = R"PY(
import sys, datetime, decimal
def fmt(v):
    if v is None: return ''
    if isinstance(v, bool): return 'T' if v else 'F'
    if isinstance(v, datetime.datetime): return v.strftime('%Y%m%d %H:%M:%S')
    if isinstance(v, datetime.date): return v.strftime('%Y%m%d')
    if isinstance(v, (int, float, decimal.Decimal)):
        s = '%.4f' % v
        s = s.rstrip('0').rstrip('.')
        return '0' if s in ('', '-0') else s
    if isinstance(v, bytes): v = v.decode('cp1252')
    return str(v).rstrip(' ')
path, lib = sys.argv[1], sys.argv[2]
out = []
if lib == 'dbfread':
    import dbfread
    for r in dbfread.DBF(path, encoding='cp1252'):
        out.append('|'.join(fmt(v) for v in r.values()))
else:
    import dbf
    t = dbf.Table(path, codepage='cp1252')
    t.open()
    for r in t:
        if dbf.is_deleted(r): continue
        out.append('|'.join(fmt(r[f]) for f in t.field_names))
    t.close()
sys.stdout.write(''.join(l + '\n' for l in out))
)PY";

class readers : public ::testing::TestWithParam<table_format> {
 protected:
  // Each test gets an empty folder, so that no table, script or CSV file of an earlier run can be
  // read by mistake.
  void SetUp() override {
    dir_ = vemo::testing::fresh_folder("vemo_readers");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(readers, python_dbfread_and_dbf_read_the_same_values) {
  const std::string path = write_sample(dir_, GetParam());
  const std::string script = (dir_ / "read.py").string();
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(script) << python_reader;
  int found = 0;
  for (const char* lib : {"dbfread", "dbf"}) {
    // Importing the library is the test for its presence; a non-zero exit passes over this library
    // and still tries the other.
    if (std::system(("/usr/bin/python3 -c 'import " + std::string(lib) + "' 2>/dev/null").c_str()) != 0) continue;
    ++found;
    // Error output is merged in, so a traceback from the reader appears in the failure message
    // instead of a bare mismatch.
    EXPECT_EQ(run("/usr/bin/python3 " + script + " " + path + " " + lib + " 2>&1"), expected_python(GetParam()))
        << lib;
  }
  // Skipped only if neither library was found; one of them is enough for the test to count.
  if (!found) GTEST_SKIP() << "python3-dbfread and python3-dbf are not installed";
}

TEST_P(readers, libreoffice_reads_the_same_values) {
  using vemo::testing::office;
  if (!office::installed()) GTEST_SKIP() << "soffice is not installed";
  office lo(dir_ / "office");
  const std::string path = write_sample(dir_, GetParam());
  const fs::path out = dir_ / "csv";
  // The import takes its character set from the filter options (1: Windows-1252), the
  // export writes UTF-8 (76) and the values, not as shown.
  const auto read = lo.convert({"--infilter=dBase:1", "--convert-to",
                                "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false",
                                "--outdir", out.string(), path},
                               out / "t.csv");
  // Two failures are kept apart: an office that does not start says nothing about the table and
  // skips the test, while one that converts other files but not this one fails it.
  if (read == office::outcome::office_down)
    GTEST_SKIP() << "LibreOffice does not start here:\n" << lo.log();
  ASSERT_TRUE(read == office::outcome::converted)
      << "LibreOffice converts other files but not this table:\n"
      << lo.log();
  const std::string csv = vemo::testing::file_bytes(out / "t.csv");
  // The export puts the column type and size into the heading, and a heading with commas in it is
  // quoted. The four types of the VFP table come with their bare names, so these need no quotes.
  std::string head = "\"CODE,C,6\",\"AMT,N,12,2\",\"DAY,D\",\"OK,L\",\"NOTE,M\"";
  if (GetParam() == table_format::vfp) head += ",QTY,PRICE,RATIO,STAMP";
  std::string want = head + ",\"EXTRA,N,5,1\"\n";
  for (const sample_row& r : rows) {
    if (std::string_view(r.code) == "GONE") continue;
    const std::string code = utf8(r.code);
    std::string day;
    if (!r.day.empty()) {
      char b[16];
      // Dates are expected as month/day/year with leading zeros: 1 April 2024 is 04/01/2024. The
      // day is built once and used again for the time stamp.
      std::snprintf(b, sizeof b, "%02d/%02d/%04d", r.day.month(), r.day.day(), r.day.year());
      day = b;
    }
    // LibreOffice shows no memos of Visual FoxPro tables (4-byte memo pointers).
    want += code + "," + decimal::parse(r.amt).normalized().str() + "," + day + "," + (r.ok ? "TRUE" : "FALSE") +
            "," + (GetParam() == table_format::vfp ? std::string() : r.note);
    // The time stamp stays empty along with the date, as write_sample stored day 0 for it.
    if (GetParam() == table_format::vfp)
      want += "," + std::to_string(r.qty) + ",-12.3456,0.125," + (day.empty() ? "" : day + " 01:02:03");
    want += ",2.5\n";
  }
  EXPECT_EQ(csv, want);
}

INSTANTIATE_TEST_SUITE_P(formats, readers, ::testing::Values(table_format::older, table_format::vfp),
                         [](const auto& info) { return info.param == table_format::vfp ? "vfp" : "older"; });

}  // namespace
}  // namespace vemo::table
