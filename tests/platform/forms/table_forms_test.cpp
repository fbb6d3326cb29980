// The forms layer's pieces over tables: the text conversion, the row model,
// the field binder and the choice list.
#include <QLineEdit>

#include "base/text.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/form.h"
#include "platform/forms/table_text.h"
#include "support/harness.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::platform::testing {
namespace {

using table::value;

// Fixture for these tests. `fs` holds the table files and `areas` owns each area that make()
// opens, so the references it hands out stay valid until the test ends, however many tables a test
// adds. `areas` is declared after `fs` and is therefore destroyed first, while the file system its
// tables were created in still exists.
class table_forms_test : public vemo::testing::harness {
 protected:
  // A table of the older format with the code page mark `mark`, four rows.
  table::area& make(uint8_t mark) {
    table::structure st;
    st.add("name", 'C', 10);
    st.add("amt", 'N', 8, 2);
    st.add("day", 'D', 8);
    st.add("ok", 'L', 1);
    auto t = table::dbf_store::create(fs, "t" + std::to_string(mark) + ".dbf", st,
                                      table::table_format::older, {.code_page = mark});
    areas.push_back(std::make_unique<table::area>("t", std::move(t)));
    table::area& a = *areas.back();
    // The literal is split after \x81 because b and e are hex digits and would be read as part of
    // the escape. The text is given as table bytes, not as Unicode.
    a.append({{"name", value("\x81"
                             "ber")},
              {"amt", value(base::decimal::parse("12.5"))},
              {"day", value(base::date(2024, 4, 1))},
              {"ok", value(true)}});
    a.append({{"name", value("  LEFT")}});
    a.append({{"name", value("GONE")}});
    // Deletes the record just appended, number 3, so that record numbers and shown rows differ
    // from there on: records 1, 2 and 4 are rows 0, 1 and 2.
    a.delete_row();
    a.append({{"name", value("LAST")}});
    return a;
  }
  table::memfs fs;
  std::vector<std::unique_ptr<table::area>> areas;
};

TEST_F(table_forms_test, text_goes_through_the_tables_code_page_and_refuses_what_it_cannot_hold) {
  table::area& dos = make(0x01);
  table::area& win = make(0x03);
  EXPECT_EQ(codepage_of(dos), base::codepage::cp437);
  EXPECT_EQ(codepage_of(win), base::codepage::cp1252);
  EXPECT_EQ(program_codepage(), base::codepage::cp1252) << "the code page of new tables";
  EXPECT_EQ(shown("\x81", dos), QString::fromUtf8("\u00FC"));
  EXPECT_EQ(shown("\x80", win), QString::fromUtf8("\u20AC"));
  EXPECT_EQ(stored(QString::fromUtf8("\u00FC"), dos), "\x81");
  try {
    stored(QString::fromUtf8("Rs \u20B9 5"), win);
    ADD_FAILURE() << "the rupee sign is no Windows-1252 character";
  } catch (const table::table_error& e) {
    EXPECT_STREQ(e.what(),
                 "The character \u20B9 (the rupee sign) is not in code page Windows-1252 of this "
                 "table and cannot be stored");
  }
}

TEST_F(table_forms_test, rows_paint_by_record_number_without_moving_the_area) {
  table::area& a = make(0x01);
  // Record 2 is neither where make() leaves the area nor the first or last one, so a model that
  // moves the area without restoring it fails the checks of recno().
  a.go(2);
  area_rows rows(a);
  rows.bind({{"Name", "name"}, {"Amount", "amt"}, {"Day", "day"}, {"OK", "ok"}});
  EXPECT_EQ(a.recno(), 2u) << "taking the rows keeps the current row";
  ASSERT_EQ(rows.row_total(), 3) << "the deleted row is not shown";
  EXPECT_EQ(rows.recno(2), 4u);
  EXPECT_EQ(rows.row_of(4), 2);
  EXPECT_EQ(rows.row_of(3), -1);
  struct cell {
    int row, column;
    QString text;
  };
  // Record 1's 12.5 is shown with the two decimals of N(8,2). Record 2, which was given only a
  // name, reads 0.00 and F. The leading blanks of its name stay, the trailing ones of the C(10)
  // column go.
  for (const cell& c :
       {cell{0, 0, QString::fromUtf8("\u00FCber")}, cell{0, 1, "12.50"}, cell{0, 2, "01/04/2024"},
        cell{0, 3, "T"}, cell{1, 0, "  LEFT"}, cell{1, 1, "0.00"}, cell{1, 2, ""}, cell{1, 3, "F"}})
    EXPECT_EQ(rows.index(c.row, c.column).data().toString(), c.text) << c.row << "," << c.column;
  EXPECT_EQ(a.recno(), 2u) << "painting never moves the area";
  rows.set_trim(area_rows::trim::both);
  EXPECT_EQ(rows.text(1, "name"), "LEFT");
  rows.set_trim(area_rows::trim::none);
  EXPECT_EQ(rows.text(1, "name"), "  LEFT    ");
  // go() takes a shown row, not a record number: row 2 is record 4, and with three rows numbered
  // from 0, row 3 does not exist.
  EXPECT_TRUE(rows.go(2));
  EXPECT_EQ(a.recno(), 4u);
  EXPECT_FALSE(rows.go(3));

  // Given a list of record numbers, the model shows just those, in the list's order, so row 0 is
  // record 4. The function returns a reference to `picked`, which therefore has to outlive `some`.
  std::vector<uint32_t> picked = {4, 1};
  area_rows some(a, [&]() -> const std::vector<uint32_t>& { return picked; });
  EXPECT_EQ(some.row_total(), 2);
  EXPECT_EQ(some.text(0, "name"), "LAST");
}

TEST_F(table_forms_test, edits_follow_the_column_type_and_refusals_are_shown) {
  table::area& a = make(0x03);
  area_rows rows(a);
  rows.bind(
      {{"Name", "name", true}, {"Amount", "amt", true}, {"Day", "day", true}, {"OK", "ok", true}});
  // The third member of a binding marks the column as open to edits, but that alone is not enough:
  // until allow_edits() is called, setData() refuses.
  EXPECT_FALSE(rows.setData(rows.index(0, 0), "NEW", Qt::EditRole)) << "edits are off";
  rows.allow_edits(msg);
  EXPECT_TRUE(rows.setData(rows.index(0, 1), " 7.25 ", Qt::EditRole));
  EXPECT_TRUE(rows.setData(rows.index(0, 2), "15/08/2024", Qt::EditRole));
  EXPECT_TRUE(rows.setData(rows.index(0, 3), ".f.", Qt::EditRole));
  EXPECT_TRUE(rows.setData(rows.index(1, 0), QString::fromUtf8("caf\u00E9"), Qt::EditRole));
  a.go(1);
  EXPECT_EQ(a.get("amt").number(), base::decimal::parse("7.25"));
  EXPECT_EQ(a.get("day").day(), base::date(2024, 8, 15));
  EXPECT_FALSE(a.get("ok").logical());
  a.go(2);
  // The C(10) column comes back padded with blanks, hence rtrim. The e acute is stored as the
  // Windows-1252 byte 0xE9.
  EXPECT_EQ(base::rtrim(a.get("name").text()), "caf\xE9");
  EXPECT_TRUE(msg.alerts().empty());
  EXPECT_FALSE(rows.setData(rows.index(0, 2), "31/02/2024", Qt::EditRole));
  EXPECT_FALSE(rows.setData(rows.index(0, 1), "ten", Qt::EditRole));
  EXPECT_FALSE(rows.setData(rows.index(0, 0), QString::fromUtf8("\u20B9"), Qt::EditRole));
  EXPECT_EQ(msg.alerts().size(), 3u) << "each refusal is shown";
  a.go(1);
  EXPECT_EQ(a.get("day").day(), base::date(2024, 8, 15)) << "a refused value writes nothing";
}

TEST_F(table_forms_test, the_binder_fills_enables_and_gathers_by_kind) {
  table::area& a = make(0x01);
  QLineEdit name, amt, day, ok, missing;
  const unsigned none = viewing;
  // The fourth member names the modes in which a field can be edited. Without it, `name` is open
  // when adding and closed when viewing. `amt` is closed when adding and opens for modifying, and
  // `ok`, given only viewing, is read-only when adding too.
  binder b({{&name, "name", field_kind::upper},
            {&amt, "amt", field_kind::number, modifying},
            {&day, "day", field_kind::date},
            {&ok, "ok", field_kind::logical, none},
            {&missing, "nosuch", field_kind::text}});
  a.go(1);
  missing.setText("x");
  b.fill(a);
  EXPECT_EQ(name.text(), QString::fromUtf8("\u00FCber"));
  EXPECT_EQ(amt.text(), "12.50");
  EXPECT_EQ(day.text(), "01/04/2024");
  EXPECT_EQ(ok.text(), "T");
  EXPECT_EQ(missing.text(), "") << "a column the table lacks is blank";

  // A field off in a mode is read-only, not disabled, so that it stays readable.
  b.enable(adding);
  EXPECT_FALSE(name.isReadOnly());
  EXPECT_TRUE(amt.isReadOnly());
  EXPECT_TRUE(ok.isReadOnly());
  EXPECT_TRUE(amt.isEnabled());
  b.enable(modifying);
  EXPECT_FALSE(amt.isReadOnly());
  b.enable(viewing);
  EXPECT_TRUE(name.isReadOnly());
  EXPECT_TRUE(name.isEnabled());

  amt.setText("12,500");
  day.setText("  /  /    ");
  ok.setText("y");
  table::row r;
  b.gather(r, codepage_of(a));
  // Keys in the row are upper-case although the binder was given `name`, and the text is already
  // in the table's bytes. The lower-case letters survive: the upper kind changes what is typed,
  // not what fill() put there.
  EXPECT_EQ(r.at("NAME").text(),
            "\x81"
            "ber");
  EXPECT_EQ(r.at("AMT").number(), base::decimal(12500)) << "grouping commas are ignored";
  EXPECT_TRUE(r.at("DAY").day().empty());
  EXPECT_TRUE(r.at("OK").logical());
  // What does not read, or is wider than N(8,2), is refused, never stored as
  // 0, cut, or the empty date.
  for (const auto& [field, text] : {std::pair{&amt, "3.5x"}, std::pair{&amt, "1,50,000"},
                                    std::pair{&amt, "1.255"}, std::pair{&day, "31/02/2027"}}) {
    // The old text is put back at the end of each turn, so only one value is wrong at a time.
    // 1,50,000 is 150000 without its commas, and 150000.00 needs nine characters where N(8,2) has
    // eight; 1.255 has one decimal too many.
    const QString was = field->text();
    field->setText(text);
    EXPECT_THROW(b.gather(r, codepage_of(a)), table::table_error) << text;
    field->setText(was);
  }
  name.setText(QString::fromUtf8("\u20B9"));
  EXPECT_THROW(b.gather(r, codepage_of(a)), table::table_error);

  // The last mode set was viewing, in which `name` is read-only and would ignore the key strokes.
  b.enable(adding);
  name.clear();
  QTest::keyClicks(&name, "ab");
  EXPECT_EQ(name.text(), "AB") << "upper fields take capitals as typed";
  a.go(4);
  a.skip(1);
  b.fill(a);
  EXPECT_EQ(name.text(), "") << "blank at eof";
}

TEST_F(table_forms_test, the_binder_fills_from_a_row_held_apart_in_the_code_page_given) {
  // A document's header: values by upper-case column name, text as table bytes.
  table::area& a = make(0x01);
  a.go(1);
  table::row header = a.scatter();
  header["ONLYHERE"] =
      value(std::string("\x81"
                        "  "));
  QLineEdit name, amt, day, ok, onlyhere, missing;
  binder b({{&name, "name", field_kind::upper},
            {&amt, "amt", field_kind::number},
            {&day, "day", field_kind::date},
            {&ok, "ok", field_kind::logical},
            {&onlyhere, "onlyhere"},
            {&missing, "nosuch"}});
  missing.setText("x");
  // The table is marked as code page 437, yet the page given here decides. Byte 0x81 is u umlaut
  // in 850 as well; Windows-1252 assigns it no character, so the later fill shows U+0081.
  b.fill(header, base::codepage::cp850);
  EXPECT_EQ(name.text(), QString::fromUtf8("\u00FCber"))
      << "the row's bytes in the code page given";
  EXPECT_EQ(amt.text(), "12.50") << "a number as the row holds it";
  EXPECT_EQ(day.text(), "01/04/2024");
  EXPECT_EQ(ok.text(), "T");
  EXPECT_EQ(onlyhere.text(), QString::fromUtf8("\u00FC")) << "text without trailing blanks";
  EXPECT_EQ(missing.text(), "") << "a column the row lacks is blank";
  b.fill(header, base::codepage::cp1252);
  EXPECT_EQ(onlyhere.text(), QString::fromUtf8("\u0081")) << "another code page, other text";

  // The entry rules take the code page given: the euro sign is in Windows-1252,
  // not in 850, and what the page cannot hold is refused on gathering.
  const QString euro = QString::fromUtf8("\u20AC");
  // The entry keeps the code page of the last fill(), here Windows-1252, so the order matters: the
  // same euro sign is accepted now and refused after the next fill() in 850.
  EXPECT_TRUE(entry_of(&name)->refusal(euro).isEmpty());
  b.fill(header, base::codepage::cp850);
  EXPECT_FALSE(entry_of(&name)->refusal(euro).isEmpty());
  table::row back;
  b.gather(back, base::codepage::cp850);
  EXPECT_EQ(back.at("NAME").text(),
            "\x81"
            "ber");
  name.setText(euro);
  EXPECT_THROW(b.gather(back, base::codepage::cp850), table::table_error);
}

// A date box takes digits into dd/mm/yyyy as they are typed; what is not a
// date cannot be left and is refused on gathering, never read as the empty date.
TEST_F(table_forms_test, a_date_box_takes_digits_into_its_mask) {
  struct typed {
    const char* keys;
    const char* shown;
    bool date;  // a whole date (or none) that may be left
  };
  // A slash is put in when the next digit needs it: 271 becomes 27/1. Slashes typed by hand are
  // kept, so 1/4/2024 stays short, and the x of 27x12 is dropped. 31022027 fills the box but names
  // no day, so the right shape alone does not make a date.
  for (const typed& t : {typed{"27122026", "27/12/2026", true},
                         typed{"27/12/2026", "27/12/2026", true},
                         typed{"1/4/2024", "1/4/2024", true},
                         typed{"271", "27/1", false},
                         typed{"2712202", "27/12/202", false},
                         typed{"271220261", "27/12/2026", true},  // a full box takes no more
                         typed{"31022027", "31/02/2027", false},
                         typed{"27x12", "27/12", false},
                         typed{"", "", true}}) {
    QLineEdit day;
    binder b({{&day, "day", field_kind::date}});
    QTest::keyClicks(&day, t.keys);
    EXPECT_EQ(day.text(), QString(t.shown)) << t.keys;
    EXPECT_EQ(entry_of(&day)->refusal(day.text()).isEmpty(), t.date) << t.keys;
    table::row r;
    if (t.date) {
      b.gather(r, base::codepage::cp1252);
      EXPECT_EQ(r.at("DAY").day().empty(), !*t.keys) << t.keys;
    } else {
      EXPECT_THROW(b.gather(r, base::codepage::cp1252), table::table_error) << t.keys;
    }
  }
  QLineEdit day;
  binder b({{&day, "day", field_kind::date}});
  QTest::keyClicks(&day, "27122026");
  table::row r;
  b.gather(r, base::codepage::cp1252);
  EXPECT_EQ(r.at("DAY").day(), base::date(2026, 12, 27));
}

TEST_F(table_forms_test, the_choice_list_takes_letters_and_refuses_a_disabled_choice) {
  {
    choice_list l(prog, "T", {{"Alpha", 'A'}, {"Beta", 'B'}, {"Other", 'B'}, {"Off", 0, false}}, 0);
    // B belongs to two choices, so each press moves on to the next one, from row 0 to 1 and then
    // to 2, and takes neither.
    l.letter('B');
    EXPECT_EQ(l.highlighted(), 1) << "a shared letter moves the highlight";
    EXPECT_FALSE(l.chosen());
    l.letter('B');
    EXPECT_EQ(l.highlighted(), 2);
    l.list()->setCurrentRow(3);
    l.take();
    EXPECT_FALSE(l.chosen()) << "a disabled choice cannot be taken";
    EXPECT_FALSE(l.list()->item(3)->flags() & Qt::ItemIsEnabled);
    l.letter('A');
    EXPECT_EQ(l.chosen(), 0) << "a letter of one choice takes it";
  }
  choice_list l(prog, "T", {{"One"}, {"Two"}}, 1);
  // Set up before choose(), which does not return until the list is closed. Return takes the
  // highlighted row, which is 1 from the constructor.
  vemo::testing::when_modal(
      [](QWidget* w) { QTest::keyClick(qobject_cast<choice_list*>(w)->list(), Qt::Key_Return); });
  EXPECT_EQ(l.choose(), 1);
}

// A pop-up list opens under the field it belongs to, wide enough for its longest
// choice, and on the screen when the field is near its right edge.
TEST_F(table_forms_test, a_popped_list_stands_under_its_field_and_shows_its_choices_whole) {
  const QString longest = "GSI   Goods Sale Inter-State Regd. with a long name";
  // The form is declared before its fields and lists, so these children are destroyed first. In
  // the other order the Qt parent would delete objects that live on the stack.
  form owner(prog);
  owner.setGeometry(0, 0, 1366, 700);
  QLineEdit near_left(&owner), near_right(&owner);
  near_left.setGeometry(200, 100, 40, 24);
  near_right.setGeometry(1320, 100, 40, 24);
  owner.show();
  for (QLineEdit* field : {&near_left, &near_right}) {
    choice_list l(prog, "Invoice Type ", {{"GS    Goods Sale"}, {longest}}, 0, &owner);
    QRect seen;
    int text_width = 0;
    vemo::testing::when_modal([&](QWidget* w) {
      auto* list = qobject_cast<choice_list*>(w);
      seen = list->frameGeometry();
      text_width = list->list()->fontMetrics().horizontalAdvance(longest);
      QTest::keyClick(list->list(), Qt::Key_Return);
    });
    EXPECT_EQ(l.pop_under(field), 0);
    const QPoint under = field->mapToGlobal(field->rect().bottomLeft());
    EXPECT_GE(seen.width(), text_width);
    EXPECT_LE(seen.right(), 1366);
    EXPECT_GE(seen.top(), under.y() - 1);
    // Only the left field can have the list start at its own left edge. From 1320 just 46 pixels
    // remain to 1366, less than the longest choice needs, so there the list has to stand further
    // left.
    if (field == &near_left) {
      EXPECT_NEAR(seen.left(), under.x(), 4);
    }
  }
  // A list in a window of its own is wide enough for its title.
  const QString title = "List of  State (if Not In List Press Escape)";
  choice_list states(prog, title, {{"Andaman & Nicobar Islands"}, {"Maharashtra"}}, 0);
  EXPECT_GT(states.minimumWidth(), states.fontMetrics().horizontalAdvance(title));
}

}  // namespace
}  // namespace vemo::platform::testing
