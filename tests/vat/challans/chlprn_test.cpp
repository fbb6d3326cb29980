// The challan printer: each form's file byte for byte against its fixture, with
// four and two copies a page, for the screen and the printer; then the rules
// one line shows (words, blanks, cuts, the file name).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "base/text.h"
#include "support/book.h"
#include "vat/challans/chlprn.h"

namespace vemo::vat::challans {
namespace {

using base::date;
using base::decimal;
namespace fs = std::filesystem;

decimal d(const char* s) { return decimal::parse(s); }

runtime::context company() {
  runtime::context c;
  c.company.org_name = "ALPHA TRADERS";
  c.company.org_add1 = "12 MALL ROAD";
  c.company.org_add2 = "LUDHIANA";
  c.company.org_tin = "03123456789";
  c.company.org_status = "PARTNER";
  c.company.org_prn = "PRN";
  c.year.org_ptr = "D";
  return c;
}

vat_challan small() {
  vat_challan c;
  c.frm_dt = date(2024, 4, 1);
  c.to_dt = date(2024, 6, 30);
  c.district = "LUDHIANA";
  c.ward = "3";
  c.disp_no = "D-9";
  c.tax_amt = d("1000");
  c.penalty = d("200");
  c.intt = d("34.50");
  c.net_amt = d("1234.50");
  c.p10 = d("112");
  c.p90 = d("1122.50");
  c.cst = d("300");
  return c;
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The printed lines (CR LF separated), the leading empty line dropped.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t n = bytes.find("\r\n", at);
    out.push_back(bytes.substr(at, n == std::string::npos ? std::string::npos : n - at));
    if (n == std::string::npos) break;
    at = n + 2;
  }
  if (!out.empty() && out.front().empty()) out.erase(out.begin());
  return out;
}
// The first copy's 62 characters of a screen line.
std::string first(const std::string& line) { return line.substr(0, 62); }

TEST(chlprn, each_form_byte_for_byte) {
  const fs::path dir = fs::path(VEMO_FIXTURES) / "vatchl";
  const bool write = std::getenv("VEMO_WRITE_FIXTURES") != nullptr;
  for (int choice : {1, 2, 3})
    for (int cop : {4, 2})
      for (int psf : {1, 2}) {
        const std::string name = std::string(choice == 1   ? "mc"
                                             : choice == 2 ? "vat"
                                                           : "cst") +
                                 std::to_string(cop) + (psf == 1 ? "_screen" : "_print") + ".prn";
        const chlprn_result r =
            chlprn_text(small(), company(), {psf, choice, 9, cop, date(2024, 7, 10)});
        if (write) std::ofstream(dir / name, std::ios::binary) << r.bytes;
        EXPECT_EQ(r.bytes, read_all(dir / name)) << name;
      }
}

TEST(chlprn, words_blanks_cuts_and_pages) {
  const runtime::context ctx = company();
  const date dop(2024, 7, 10);
  // 1,234.50 in words across lines 25 and 26; the head's short words leave no line 33.
  {
    const chlprn_result r = chlprn_text(small(), ctx, {1, 2, 9, 4, dop});
    EXPECT_EQ(r.netamt1, "ONE THOUSAND TWO HUNDRED THIRTY FOUR & PAISE FIFTY ONLY");
    const auto l = lines_of(r.bytes);
    ASSERT_EQ(l.size(), 52u);  // the closing codes end the last
    EXPECT_EQ(first(l[24]), "|    Total in Word         Rs. ONE THOUSAND TWO HUNDRED      |");
    EXPECT_EQ(first(l[25]), "|THIRTY FOUR & PAISE FIFTY ONLY" + std::string(30, ' ') + "|");
    EXPECT_EQ(first(l[29]),
              "|Fund             in FIGURES | Rs.    1122.50" + std::string(16, ' ') + "|");
    // the head's words "... FIFTY ONLY" need line 33
    EXPECT_EQ(first(l[32]), "|" + std::string(34, ' ') + base::padr("ONLY", 26) + "|");
    EXPECT_EQ(first(l[19]), "|(b) Additional Demand     Rs." + std::string(31, ' ') + "|");
    EXPECT_EQ(l[0].size(), 4u * 62 + 3 * 9);
    EXPECT_EQ(r.bytes.substr(r.bytes.size() - 3), "\x1bH\f");
  }
  // Zero amounts: blank fields, the words "ONLY", line 26 blank inside its frame.
  {
    const chlprn_result r = chlprn_text(vat_challan{}, ctx, {1, 2, 9, 4, {}});
    EXPECT_EQ(r.netamt, "ONLY");
    const auto l = lines_of(r.bytes);
    EXPECT_EQ(first(l[23]), "|(f) Total in Figure       Rs." + std::string(31, ' ') + "|");
    EXPECT_EQ(first(l[25]), "|" + std::string(60, ' ') + "|");
    EXPECT_EQ(first(l[32]), "|" + std::string(60, '-') + "|");    // no line 33
    EXPECT_EQ(first(l[38]).substr(0, 18), "|Date :           ");  // an empty print date
  }
  // A long company name is cut at the frame; a long status starts at the left.
  {
    runtime::context c = ctx;
    c.company.org_name = std::string(50, 'N');
    c.company.org_status = std::string(60, 'S');
    const auto l = lines_of(chlprn_text(small(), c, {1, 2, 9, 4, dop}).bytes);
    EXPECT_EQ(first(l[15]), "|2. Name of Person    " + std::string(39, 'N') + "|");
    EXPECT_EQ(first(l[37]), "|" + std::string(60, 'S') + "|");
    c.company.org_name = "AB";
    c.company.org_status = "MD";
    EXPECT_EQ(first(lines_of(chlprn_text(small(), c, {1, 2, 9, 4, dop}).bytes)[37]),
              "|    MD" + std::string(54, ' ') + "|");
  }
  // Words that need a fourth line get one more framed line, never cut.
  {
    vat_challan c = small();
    c.net_amt = c.p90 = d("9999999.99");  // the largest net amount
    const chlprn_result r = chlprn_text(c, ctx, {1, 2, 9, 4, dop});
    const auto w = wrap_words(r.netamt1);
    ASSERT_EQ(w.size(), 4u) << r.netamt1;
    const auto l = lines_of(r.bytes);
    ASSERT_EQ(l.size(), 51u + 3);  // the net's fourth line, the head's lines 33 and 34
    EXPECT_EQ(first(l[26]), "|" + base::padr(w[3], 60) + "|");
    EXPECT_NE(first(l[23]).find("9999999.99"), std::string::npos);
    const auto h = wrap_words(r.netamt);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(first(l[34]), "|" + std::string(34, ' ') + base::padr(h[3], 26) + "|");
  }
  // Two copies a page: a form feed between the pages when printing, none on screen.
  for (int psf : {1, 2}) {
    const std::string b = chlprn_text(small(), ctx, {psf, 1, 9, 2, dop}).bytes;
    const auto l = lines_of(b);
    ASSERT_EQ(l.size(), 2u * 49) << psf;
    EXPECT_NE(l[3].find('A'), std::string::npos);
    EXPECT_NE(l[49 + 3].find('C'), std::string::npos);
    if (psf == 1) {
      EXPECT_EQ(l[0].size(), 2u * 62 + 9);
    }
    EXPECT_EQ(std::count(b.begin(), b.end(), '\f'), psf == 2 ? 2 : 1) << psf;
  }
  // A Windows printer gets no closing form feed; a choice outside 1 to 3 only the end.
  {
    runtime::context c = ctx;
    c.year.org_ptr = "L";
    const std::string b = chlprn_text(small(), c, {2, 2, 9, 4, dop}).bytes;
    EXPECT_EQ(std::count(b.begin(), b.end(), '\f'), 0);
    EXPECT_EQ(chlprn_text(small(), ctx, {2, 7, 9, 4, dop}).bytes, "\x1bP\x12\x1bH\f");
    EXPECT_EQ(chlprn_text(small(), ctx, {1, 0, 9, 4, dop}).bytes, "\x1bH\f");
  }
  // The CST form's total: cst and the further heads, without the voluntary VAT.
  {
    const chlprn_result r = chlprn_text(small(), ctx, {1, 3, 9, 4, dop});
    EXPECT_EQ(r.amt, d("534.50"));
    EXPECT_EQ(r.netamt, "THREE HUNDRED ONLY");
    EXPECT_EQ(lines_of(r.bytes)[3], "");  // line 4: the line break only
    vat_challan big = small();
    big.cst = d("12345678.00");  // ten million or more: written in full
    EXPECT_EQ(first(lines_of(chlprn_text(big, ctx, {1, 3, 9, 4, dop}).bytes)[18]),
              "|(a) Voluntary tax         Rs. 12345678.00" + std::string(19, ' ') + "|");
  }
}

TEST(chlprn, file_name_from_org_prn) {
  const fs::path dir = vemo::testing::fresh_folder("chlprn_file");
  base::set_report_folder(dir);
  runtime::context c = company();
  EXPECT_EQ(fs::path(chlprn(small(), c, {1, 2, 9, 4, {}}).file).filename(), "VATCHL.PRN");
  c.company.org_prn = "";
  const chlprn_result r = chlprn(small(), c, {1, 2, 9, 4, {}});
  EXPECT_EQ(fs::path(r.file).filename(), "VATCHL.");
  EXPECT_EQ(read_all(r.file), r.bytes);
  base::set_report_folder({});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vemo::vat::challans
