/*
 * Checks how column values turn into the fixed-width bytes of a table record and back. The codec
 * tests start from a blank record of a structure, write into it with encode or by overwriting raw
 * bytes, then look at the stored bytes, at what decode returns, or at both. The structure supplies
 * each column's offset, length and flag bits, so encode and decode need the same structure the
 * record was made from. Two further tests cover that layout and the lookup of columns by name.
 * Failures must arrive as table_error, in several cases with the column's name in the message.
 */
#include "table/codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vemo::table {
namespace {

decimal num(const char* s) { return decimal::parse(s); }

// Cuts out a column's raw stored bytes, so a test can check the stored form apart from decode. The
// offset counts from the start of the record, whose byte 0 belongs to no column.
std::string bytes(const std::string& rec, const field& f) {
  return rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
}

// Tests address these columns by position and pair them with values in this order, so a new column
// belongs at the end.
structure all_types() {
  structure s;
  s.add("name", 'C', 6);
  s.add("amt", 'N', 8, 2);
  s.add("rate", 'F', 6, 3);
  s.add("day", 'D', 8);
  s.add("ok", 'L', 1);
  s.add("qty", 'I', 4);
  s.add("price", 'Y', 8);
  s.add("ratio", 'B', 8, 2);
  s.add("stamp", 'T', 8);
  return s;
}

TEST(structure, offsets_names_and_widths) {
  structure s = all_types();
  EXPECT_EQ(s[0].name, "NAME");
  EXPECT_EQ(s[0].offset, 1);
  // Byte 0 comes before the columns, so the 6-byte NAME fills bytes 1 to 6 and AMT starts at 7.
  EXPECT_EQ(s[1].offset, 7);
  EXPECT_EQ(s.record_length(), 1 + 6 + 8 + 6 + 8 + 1 + 4 + 8 + 8 + 8);
  EXPECT_EQ(s.find("Amt"), 1);
  EXPECT_EQ(s.find("none"), -1);
  EXPECT_EQ(s.width("DAY"), 8);
  EXPECT_EQ(s.width("missing"), 0);
  EXPECT_EQ(s.null_flags(), -1);
  EXPECT_FALSE(s.has_memo());
}

// Lookups by name on narrow and wide tables alike, while columns are added: any
// case, missing names, and a repeated name giving its first column.
TEST(structure, finds_columns_by_name_as_the_table_grows) {
  structure s;
  for (int i = 0; i < 300; ++i) {
    s.add("col" + std::to_string(i), 'C', 1);
    for (int j : {0, i / 2, i}) {
      EXPECT_EQ(s.find("col" + std::to_string(j)), j) << i;
      EXPECT_EQ(s.find("COL" + std::to_string(j)), j) << i;
    }
    EXPECT_EQ(s.find("col" + std::to_string(i + 1)), -1) << i;
    EXPECT_EQ(s.find(""), -1);
  }
  // The repeat becomes column 300 with width 3, yet lookups must still reach column 7, whose width
  // is 1.
  s.add("Col7", 'N', 3);
  EXPECT_EQ(s.find("cOL7"), 7);
  EXPECT_EQ(s.size(), 301u);
  EXPECT_EQ(s.width("col7"), 1);
}

TEST(codec, round_trips_every_type) {
  structure s = all_types();
  std::string rec = blank_record(s);
  // The stamp is a day number and milliseconds since midnight: 2460402 is 1 April 2024 and 3723004
  // is 01:02:03.004.
  const value vals[] = {value("ab"), value(num("-12.50")), value(num("1.250")),
                        value(date(2024, 4, 1)), value(true), value(num("-7")),
                        value(num("12.3456")), value(num("0.5")), value(datetime{2460402, 3723004})};
  for (size_t i = 0; i < s.size(); ++i) encode(s[i], rec, vals[i], s);
  EXPECT_EQ(bytes(rec, s[0]), "ab    ");
  EXPECT_EQ(bytes(rec, s[1]), "  -12.50");
  EXPECT_EQ(bytes(rec, s[3]), "20240401");
  EXPECT_EQ(bytes(rec, s[4]), "T");
  // -7 is stored as a 32-bit two's complement integer, 0xFFFFFFF9, lowest byte first.
  EXPECT_EQ(bytes(rec, s[5]), std::string("\xF9\xFF\xFF\xFF", 4));
  // Text comes back with its padding, so it is compared apart from the loop, which starts at
  // column 1.
  EXPECT_EQ(decode(s[0], rec, s), value("ab    "));
  for (size_t i = 1; i < s.size(); ++i) EXPECT_EQ(decode(s[i], rec, s), vals[i]) << s[i].name;
  EXPECT_EQ(decode(s[1], rec, s).number().scale(), 2);
}

TEST(codec, blank_record_reads_as_empty_values) {
  structure s = all_types();
  s.add("memo", 'M', 10);
  s.add("vmemo", 'M', 4);
  std::string rec = blank_record(s);
  EXPECT_EQ(rec[0], ' ');
  EXPECT_EQ(decode(s[0], rec, s), value("      "));
  EXPECT_EQ(decode(s[1], rec, s), value(num("0.00")));
  EXPECT_EQ(decode(s[3], rec, s), value(date()));
  EXPECT_EQ(decode(s[4], rec, s), value(false));
  EXPECT_EQ(decode(s[5], rec, s), value(0));
  EXPECT_EQ(decode(s[8], rec, s), value(datetime{}));
  // The blank form of a memo column depends on its width: ten spaces for the 10-byte one, four
  // zero bytes for the 4-byte one.
  EXPECT_EQ(bytes(rec, s[9]), std::string(10, ' '));
  EXPECT_EQ(bytes(rec, s[10]), std::string(4, '\0'));
  EXPECT_TRUE(s.has_memo());
}

TEST(codec, numbers_round_half_away_from_zero_and_overflow_names_the_column) {
  structure s;
  s.add("amt", 'N', 6, 2);
  s.add("n", 'N', 3);
  s.add("qty", 'I', 4);
  std::string rec = blank_record(s);
  struct {
    int col;
    const char* in;
    const char* out;  // nullptr: overflow
  } cases[] = {
      {0, "1.005", "  1.01"}, {0, "-1.005", " -1.01"}, {0, "999.994", "999.99"},
      {0, "999.995", nullptr}, {0, "-99.995", nullptr}, {0, "-99.99", "-99.99"},
      {1, "2.5", "  3"},       {1, "-2.5", " -3"},      {1, "1000", nullptr},
  };
  // Rounding comes before the width check: 999.995 becomes 1000.00, seven characters for a width
  // of 6, while 999.994 still fits as 999.99. The minus sign takes a place too, so -99.99 just
  // fits and -99.995 does not.
  for (const auto& c : cases) {
    if (c.out) {
      encode(s[c.col], rec, value(num(c.in)), s);
      EXPECT_EQ(bytes(rec, s[c.col]), c.out) << c.in;
    } else {
      std::string before = rec;
      try {
        encode(s[c.col], rec, value(num(c.in)), s);
        ADD_FAILURE() << c.in << " did not overflow";
      } catch (const table_error& e) {
        EXPECT_NE(std::string(e.what()).find(s[c.col].name), std::string::npos) << e.what();
      }
      // A refused value must leave the whole record as it was.
      EXPECT_EQ(rec, before);
    }
  }
  encode(s[2], rec, value(num("2.5")), s);
  EXPECT_EQ(decode(s[2], rec, s), value(3));
  // One more than the largest signed 32-bit integer.
  EXPECT_THROW(encode(s[2], rec, value(num("2147483648")), s), table_error);
}

TEST(codec, text_is_cut_or_padded_and_types_must_match) {
  structure s;
  s.add("code", 'C', 4);
  s.add("amt", 'N', 5);
  s.add("day", 'D', 8);
  std::string rec = blank_record(s);
  encode(s[0], rec, value("ABCDEFG"), s);
  EXPECT_EQ(bytes(rec, s[0]), "ABCD");
  encode(s[0], rec, value(""), s);
  EXPECT_EQ(bytes(rec, s[0]), "    ");
  EXPECT_THROW(encode(s[0], rec, value(12), s), table_error);
  EXPECT_THROW(encode(s[1], rec, value("12"), s), table_error);
  EXPECT_THROW(encode(s[2], rec, value("20240101"), s), table_error);
  EXPECT_THROW(encode(s[0], rec, value(), s), table_error);  // not nullable
  // A date column takes the day of a datetime and drops its time.
  encode(s[2], rec, value(datetime{date(2024, 2, 29).jdn(), 5000}), s);
  EXPECT_EQ(bytes(rec, s[2]), "20240229");
}

TEST(codec, damaged_bytes_are_errors_naming_the_column) {
  structure s;
  s.add("amt", 'N', 5, 1);
  s.add("day", 'D', 8);
  s.add("ok", 'L', 1);
  struct {
    int col;
    const char* bytes;
  } cases[] = {{0, "*****"}, {0, "12a.5"}, {1, "20241301"}, {1, "2024 101"}, {2, "X"}};
  for (const auto& c : cases) {
    std::string rec = blank_record(s);
    // Each sample is as long as its column, so the replacement keeps the record's length and the
    // other offsets.
    rec.replace(static_cast<size_t>(s[c.col].offset), std::strlen(c.bytes), c.bytes);
    try {
      decode(s[c.col], rec, s);
      ADD_FAILURE() << c.bytes;
    } catch (const table_error& e) {
      EXPECT_NE(std::string(e.what()).find(s[c.col].name), std::string::npos) << e.what();
    }
  }
  std::string rec = blank_record(s);
  // Digits without a decimal point are whole units: -3 reads as -3.0, not as -0.3.
  rec.replace(1, 5, "   -3");
  EXPECT_EQ(decode(s[0], rec, s), value(num("-3.0")));
  for (char c : std::string("TtYy")) {
    rec[static_cast<size_t>(s[2].offset)] = c;
    EXPECT_EQ(decode(s[2], rec, s), value(true));
  }
  EXPECT_THROW(decode(s[0], std::string("x"), s), table_error);  // record too short
  structure t;
  t.add("stamp", 'T', 8);
  std::string r = blank_record(t);
  // Day 0 means an empty datetime, so the 5000 milliseconds are dropped and eight zero bytes
  // stored.
  encode(t[0], r, value(datetime{0, 5000}), t);
  EXPECT_EQ(r.substr(1), std::string(8, '\0'));
  // A day has 86400000 milliseconds, so the last valid time is 86399999.
  EXPECT_THROW(encode(t[0], r, value(datetime{2460402, 86400000}), t), table_error);
}

// A VFP layout: nullable N, varchar V(5) nullable, then _NullFlags.
structure vfp_layout() {
  // Flag 0x02 marks a nullable column; 0x05 marks a system column holding binary data. Offsets and
  // bit numbers are not set here: the structure works them out.
  std::vector<field> fs(4);
  fs[0] = {"AMT", 'N', 6, 2};
  fs[0].flags = 0x02;
  fs[1] = {"NOTE", 'V', 5};
  fs[1].flags = 0x02;
  fs[2] = {"CODE", 'C', 2};
  fs[3] = {"_NullFlags", '0', 1};
  fs[3].flags = 0x05;
  return structure(fs);
}

TEST(codec, null_flags_and_varchar_length_bit) {
  structure s = vfp_layout();
  EXPECT_EQ(s.null_flags(), 3);
  // Bits are dealt out in column order, and a varchar takes its length bit before its null bit:
  // AMT gets 0, NOTE 1 and 2, CODE none.
  EXPECT_EQ(s[0].null_bit, 0);
  EXPECT_EQ(s[1].len_bit, 1);
  EXPECT_EQ(s[1].null_bit, 2);
  EXPECT_EQ(s[2].null_bit, -1);
  std::string rec = blank_record(s);
  EXPECT_EQ(decode(s[1], rec, s), value(""));
  const size_t nf = static_cast<size_t>(s[3].offset);

  encode(s[0], rec, value(), s);
  EXPECT_TRUE(decode(s[0], rec, s).is_null());
  encode(s[0], rec, value(num("1.5")), s);
  EXPECT_EQ(decode(s[0], rec, s), value(num("1.50")));

  // A value shorter than the column sets the length bit and keeps its length, here 3, in the
  // column's last byte. A full five-character value needs that byte for text, so the bit is
  // cleared.
  encode(s[1], rec, value("abc"), s);
  EXPECT_EQ(rec[static_cast<size_t>(s[1].offset + 4)], 3);
  EXPECT_EQ(static_cast<unsigned char>(rec[nf]) & 0x02, 0x02);
  EXPECT_EQ(decode(s[1], rec, s), value("abc"));
  encode(s[1], rec, value("abcde"), s);
  EXPECT_EQ(static_cast<unsigned char>(rec[nf]) & 0x02, 0);
  EXPECT_EQ(decode(s[1], rec, s), value("abcde"));
  encode(s[1], rec, value(), s);
  EXPECT_TRUE(decode(s[1], rec, s).is_null());
  EXPECT_THROW(encode(s[2], rec, value(), s), table_error);

  // A length byte that does not fit the column is damage.
  rec[nf] = 0x02;
  // Setting the flag byte to 0x02 also cleared the null bit left by the last null, so decode gets
  // as far as this length.
  rec[static_cast<size_t>(s[1].offset + 4)] = 9;
  EXPECT_THROW(decode(s[1], rec, s), table_error);
}

TEST(codec, currency_and_double_keep_their_digits) {
  structure s;
  s.add("price", 'Y', 8);
  s.add("ratio", 'B', 8);
  std::string rec = blank_record(s);
  // Currency is a 64-bit integer counting ten-thousandths. This is its lowest value; the positive
  // counterpart is one step beyond the highest.
  encode(s[0], rec, value(num("-922337203685477.5808")), s);
  EXPECT_EQ(decode(s[0], rec, s), value(num("-922337203685477.5808")));
  EXPECT_THROW(encode(s[0], rec, value(num("922337203685477.5808")), s), table_error);
  encode(s[0], rec, value(num("1.23456")), s);
  EXPECT_EQ(decode(s[0], rec, s), value(num("1.2346")));
  // 0.1 has no exact binary form, yet it must read back as 0.1 without stray digits.
  encode(s[1], rec, value(num("0.1")), s);
  EXPECT_EQ(decode(s[1], rec, s), value(num("0.1")));
  encode(s[1], rec, value(num("-1234567.89")), s);
  EXPECT_EQ(decode(s[1], rec, s), value(num("-1234567.89")));
}

}  // namespace
}  // namespace vemo::table
