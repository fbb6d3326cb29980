// The line dialogs' binding table: a cursor row and a row of values into the
// fields and back, as each source reads and writes them.
#include <QLineEdit>

#include "platform/forms/line_dialog.h"
#include "platform/forms/table_text.h"
#include "support/harness.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::platform::testing {
namespace {

using table::value;
base::decimal d(const char* t) { return base::decimal::parse(t); }

// A dialog over the fields of one line; `gone` names a column no table has.
class one_line : public line_dialog {
 public:
  // A count of -1 leaves the decimals to the table column, so 12.5 from a column of 2 shows as
  // 12.50. A dialog with no table passes its own count.
  one_line(program& p, table::area* a, int decimals = -1) : line_dialog(p, a, nullptr) {
    bind_fields({{&name, "name", line_kind::upper},
                 {&amt, "amt", line_kind::number, decimals},
                 {&day, "day", line_kind::date},
                 {&gone, "gone", line_kind::text}});
  }
  using line_dialog::fill;
  using line_dialog::gather;
  using line_dialog::gathered;
  // The fields are members and also children of the dialog. They are destroyed before the base
  // class, so they have left its child list by the time Qt deletes the children that remain.
  QLineEdit name{this}, amt{this}, day{this}, gone{this};
};

class line_dialog_test : public vemo::testing::harness {
 protected:
  // Builds a one-row table in memory. The fixture owns the area, so the reference holds until the
  // next call or the end of the test.
  table::area& lines() {
    table::structure st;
    st.add("name", 'C', 10);
    st.add("amt", 'N', 10, 2);
    st.add("day", 'D', 8);
    area_ = std::make_unique<table::area>(
        "tmpbill", table::dbf_store::create(fs_, "l.dbf", st, table::table_format::older, {}));
    area_->append({{"name", value("  ROSE")},
                   {"amt", value(d("12.5"))},
                   {"day", value(base::date(2024, 4, 1))}});
    return *area_;
  }
  static value at(const table::changes& c, const char* col) {
    for (const auto& [k, v] : c)
      if (k == col) return v;
    return value(std::string("<none>"));
  }
  table::memfs fs_;
  // Declared after fs_, so the area is destroyed before the file system its store was created on.
  std::unique_ptr<table::area> area_;
};

TEST_F(line_dialog_test, a_cursor_row_fills_the_fields_and_gives_the_changes_back) {
  table::area& a = lines();
  one_line f(prog, &a);
  f.fill();
  EXPECT_EQ(f.name.text(), "  ROSE");
  EXPECT_EQ(f.name.maxLength(), 10) << "the column's width";
  EXPECT_EQ(f.amt.text(), "12.50") << "the column's decimals";
  EXPECT_EQ(f.day.text(), "01/04/2024");
  EXPECT_EQ(f.gone.text(), "");

  struct kase {
    const char* name;
    const char* amt;
    const char* day;
    value want_name, want_amt, want_day;
  };
  // The cursor path drops blanks on both sides of a text and keeps an amount's typed places: 7.255
  // is not rounded to the column's 2. Text that is no number gives 0, and a date of blanks and
  // slashes gives the empty date.
  for (const kase& k : {
           kase{"  ROSE  ", " 7.255", "02/05/2024", value("ROSE"), value(d("7.255")),
                value(base::date(2024, 5, 2))},
           kase{"", "x", "  /  /    ", value(""), value(d("0")), value(base::date())},
       }) {
    f.name.setText(k.name);
    f.amt.setText(k.amt);
    f.day.setText(k.day);
    const table::changes c = f.gathered();
    EXPECT_EQ(at(c, "name"), k.want_name) << k.name;
    EXPECT_EQ(at(c, "amt"), k.want_amt) << k.amt;
    EXPECT_EQ(at(c, "day"), k.want_day) << k.day;
  }
  // A date that does not read is refused, never left out or stored empty;
  // digits typed go into dd/mm/yyyy.
  f.day.setText("31/02/2024");
  EXPECT_THROW(f.gathered(), table::table_error);
  f.day.clear();
  QTest::keyClicks(&f.day, "27122026");
  EXPECT_EQ(f.day.text(), "27/12/2026");
  EXPECT_EQ(at(f.gathered(), "day"), value(base::date(2026, 12, 27)));
  EXPECT_EQ(&f.line(), &a);
  // A dialog can be made with no table; asking it for its line then throws.
  one_line none(prog, nullptr);
  EXPECT_THROW(none.line(), table::table_error);
}

TEST_F(line_dialog_test, a_row_of_values_keeps_leading_blanks_and_rounds_to_the_bindings_decimals) {
  one_line f(prog, nullptr, 3);
  // The row has no "gone" entry; gather adds one with an empty text.
  table::row r{{"name", value("  ROSE  ")}, {"amt", value(d("2.5"))}, {"day", value(base::date())}};
  f.fill(r, program_codepage());
  EXPECT_EQ(f.name.text(), "  ROSE");
  EXPECT_EQ(f.amt.text(), "2.500");
  EXPECT_EQ(f.day.text(), "") << "the empty date shows blank";
  EXPECT_EQ(f.gone.text(), "");

  // The grouping commas are dropped and the rest is rounded to 3 places, so 150000.4567 is stored
  // as 150000.457.
  f.amt.setText("1,50,000.4567");
  f.day.setText("31/02/2024");
  EXPECT_THROW(f.gather(r, program_codepage()), table::table_error)
      << "a date that does not read is refused";
  f.day.setText("  /  /    ");
  f.gather(r, program_codepage());
  EXPECT_EQ(r.at("name"), value("  ROSE"));
  EXPECT_EQ(r.at("amt"), value(d("150000.457")));
  EXPECT_EQ(r.at("day"), value(base::date()));
  EXPECT_EQ(r.at("gone"), value(""));
}

}  // namespace
}  // namespace vemo::platform::testing
