/*
 * Checks the text zoomprn writes from the cursor zoom, byte for byte where a fixture file exists
 * and by line and column elsewhere. The test class holds a lists_folder with its session. rows()
 * fills zoom, print() runs the printer and reads the written file back, and lines() cuts the bytes
 * up for indexing. zoom has to be created in the session before print() is called.
 */
#include "ledger/finals/zoomprn.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "ledger/finals/zoomrep.h"
#include "lists_folder.h"
#include "support/files.h"

namespace vemo::ledger::finals {
namespace {

using base::date;
using base::decimal;
using table::value;

class zoomprn_test : public ::testing::Test {
 protected:
  vemo::testing::lists_folder f{"vemo_zoomprn"};

  // `n` rows of zoom, named so that their order is their number, every third a credit.
  table::area& rows(int n) {
    auto& z = create_zoom(*f.s);
    for (int i = 1; i <= n; ++i) {
      // Zero padding keeps text order equal to number order; unpadded, PARTY 10 would sort before
      // PARTY 2.
      const std::string num = base::padl(std::to_string(i), 3, '0');
      // The amount is i times 123.45: row 2 is a debit of 246.90, row 3 a credit of 370.35.
      const decimal amt = decimal::from_units(i * 12345, 2);
      z.append({{"code", value(base::padl(std::to_string(i), 4, '0'))},
                {"name", value("PARTY " + num)},
                {"srn", value(i)},
                {"stn", value(i % 2 ? "LUDHIANA" : "")},
                {"debit", value(i % 3 ? amt : decimal())},
                {"credit", value(i % 3 ? decimal() : amt)}});
    }
    // Printing thus starts from the last row, so a printer that did not go to the top itself would
    // miss rows.
    z.go_bottom();
    return z;
  }
  std::string print(const zoom_print& o) {
    return vemo::testing::file_bytes(zoomprn(*f.s, f.ctx, o));
  }
  static std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    // The bound includes size(), so text ending in a line break gives a last empty element, and
    // the last line with text stands at size() - 2.
    while (at <= bytes.size()) {
      const size_t next = bytes.find("\r\n", at);
      out.push_back(bytes.substr(at, next == std::string::npos ? std::string::npos : next - at));
      if (next == std::string::npos) break;
      at = next + 2;
    }
    return out;
  }
};

TEST_F(zoomprn_test, forty_nine_rows_fill_the_first_page_and_the_fiftieth_is_carried) {
  auto& z = rows(50);
  const std::string bytes = print({4, "Y", date(2024, 6, 1), date(2024, 9, 30), ""});
  EXPECT_EQ(bytes, vemo::testing::fixture_bytes("finals/zoom_50.prn"));
  EXPECT_EQ(z.recno(), 1u);  // left on the first row
  const auto l = lines(bytes);
  EXPECT_NE(l[5].find("From : 01/06/2024 To : 30/09/2024"), std::string::npos);
  EXPECT_EQ(l[10].substr(0, 8), "|    1 |");
  EXPECT_EQ(l[58].substr(0, 8), "|   49 |");
  EXPECT_EQ(l[60].substr(0, 18), "|      | TOTAL C/F");
  EXPECT_NE(l[61].find('\f'), std::string::npos);
  EXPECT_EQ(l[71].substr(0, 18), "|      | TOTAL B/F");
  EXPECT_EQ(l[72].substr(0, 8), "|   50 |");
  for (const auto& line : l)
    if (line.rfind("|", 0) == 0) {
      // A form feed closing a line adds one byte to the 94 of a table row.
      EXPECT_EQ(line.size(), line.back() == '\f' ? 95u : 94u) << line;
    }
}

TEST_F(zoomprn_test, spacers_a_narrowed_title_and_no_opening) {
  f.line_spc(3);
  rows(7);
  const std::string bytes = print({5, "N", date(2024, 4, 1), date(2025, 3, 31), " LUDHIANA "});
  EXPECT_EQ(bytes, vemo::testing::fixture_bytes("finals/zoom_spaced.prn"));
}

TEST_F(zoomprn_test, no_rows_write_an_empty_file_and_a_wide_amount_widens_its_field) {
  create_zoom(*f.s);
  EXPECT_EQ(print({}), "");
  auto& z = create_zoom(*f.s);
  z.append({{"code", value("0001")},
            {"name", value("BIG")},
            {"srn", value(1)},
            {"debit", value(decimal::parse("999999999.99"))}});
  z.append({{"code", value("0002")},
            {"name", value("BIGGER")},
            {"srn", value(2)},
            {"debit", value(decimal::parse("999999999.99"))}});
  const auto l = lines(print({}));
  // Twice 999999999.99 is 1999999999.98, 13 characters; the blank and the bar make the 15
  // compared.
  EXPECT_EQ(l[l.size() - 2].substr(66, 15), "1999999999.98 |");  // the total, whole
}

}  // namespace
}  // namespace vemo::ledger::finals
