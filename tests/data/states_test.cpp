/*
 * Pins down the lists of Indian states offered on different forms, and the lookups from a number
 * or a typed name to a state. The lists share one set of states but differ in a few codes,
 * spellings and rows, so the tests fix those places by position and compare the remaining rows
 * between lists. Names are tried both as whole spellings and as abbreviations, with near misses
 * that must find nothing. Positions count from 0 and drift away from the state codes wherever a
 * code is absent or used twice.
 */
#include "data/states.h"

#include <gtest/gtest.h>

namespace vemo::data {
namespace {

TEST(states, the_lists_differ_only_where_their_forms_spell_otherwise) {
  const auto gst = state_rows(gst_list), einv = state_rows(einvoice_list),
             note = state_rows(note_list);
  // The sizes are asserted first because the rows below are read by position without a bounds
  // check.
  ASSERT_EQ(gst.size(), 39u);
  ASSERT_EQ(einv.size(), 39u);
  ASSERT_EQ(note.size(), 38u);
  // Each entry holds a reference to one of the three vectors above, which therefore have to
  // outlive the table.
  struct {
    const std::vector<std::string>& list;
    size_t at;
    const char* row;
  } rows[] = {
      {gst, 0, "01-Jammu & Kashmir"},
      {gst, 20, "21-Odisha"},
      {gst, 24, "26-Daman & Diu"},  // both carry 26; no row 25
      {gst, 25, "26-Dadra & Nagar Haveli"},
      {gst, 26, "27-Maharashtra"},  // no row 28
      {gst, 29, "31-Lakshdweep"},
      {gst, 32, "34-Pondicherry"},
      {gst, 33, "35-Andaman & Nicobar Islands"},
      {gst, 34, "36-Telangana"},
      {gst, 36, "38-Ladakh"},
      {gst, 37, "97-Other Territory"},
      {gst, 38, "99-OTHER COUNTRIES"},
      {einv, 34, "36-Telangana"},
      {einv, 36, "38-Ladakh"},
      {einv, 38, "96-Other Countries"},
      {note, 34, "36-Telengana"},
      {note, 35, "37-Andhra Pradesh"},  // no Ladakh
      {note, 36, "97-Other Territory"},
      {note, 37, "99-Other Countries"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.list[r.at], r.row) << r.at;
  // Apart from those rows the three lists are one.
  for (size_t i = 0; i < 38; ++i) EXPECT_EQ(gst[i], einv[i]) << i;
  // The note list has no Ladakh, which is row 36 in the GST list, so from there on it is one row
  // behind: note[36] is compared with gst[37], both "97-Other Territory". Row 34 is skipped for
  // its other spelling, and the last row is left out because its capitals differ.
  for (size_t i = 0; i < 37; ++i) {
    if (i == 34) continue;
    EXPECT_EQ(note[i], gst[i < 36 ? i : i + 1]) << i;
  }
}

TEST(states, names_filled_in_from_a_gstin_or_a_tin) {
  // The leading two digits decide, so a full number starting with 03 gives the same state as the
  // bare code would. The two tables part at 21, where the older one has Orissa, and at 38, which
  // it does not know. A single digit, a leading blank or an empty text gives no name.
  struct {
    const char* number;
    const char* gstin;
    const char* tin;
  } cases[] = {
      {"01", "Jammu and Kashmir", "Jammu and Kashmir"},
      {"03AAPFU0939F1ZV", "Punjab", "Punjab"},
      {"21", "Odisha", "Orissa"},
      {"25", "Daman and Diu", "Daman and Diu"},
      {"26", "Dadra and Nagar Haveli", "Dadra and Nagar Haveli"},
      {"28", "Andhra Pradesh", "Andhra Pradesh"},  // the old code
      {"37", "Andhra Pradesh", "Andhra Pradesh"},
      {"31", "Lakshadweep", "Lakshadweep"},
      {"34", "Pondicherry", "Pondicherry"},
      {"35", "Andaman and Nicobar Island", "Andaman and Nicobar Island"},
      {"36", "Telangana", "Telangana"},
      {"38", "Ladakh", ""},
      {"39", "", ""},
      {"97", "", ""},
      {"99", "", ""},
      {"00", "", ""},
      {"3", "", ""},
      {"", "", ""},
      {" 3", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_state(c.number, gstin_table), c.gstin) << c.number;
    EXPECT_EQ(number_state(c.number, tin_table), c.tin) << c.number;
  }
  // Every code of a GSTIN state, 01 to 38, names one.
  for (int n = 1; n <= 38; ++n) {
    // Codes below 10 need their leading zero: 3 becomes "03", as "3" alone names nothing.
    const std::string code = (n < 10 ? "0" : "") + std::to_string(n);
    EXPECT_FALSE(number_state(code, gstin_table).empty()) << code;
  }
}

TEST(states, other_spellings_lead_to_their_row) {
  // Names are expected in upper case already. "Orissa" finds nothing while "ORISSA" does, so the
  // folding of case is the caller's part.
  struct {
    const char* upper_name;
    const char* row;  // the GST list's row spelt so; "" for none
  } cases[] = {
      {"JAMMU AND KASHMIR", "01-Jammu & Kashmir"},
      {"ORISSA", "21-Odisha"},
      {"DAMAN AND DIU", "26-Daman & Diu"},
      {"DADRA & NAGAR HAVELI & DAMAN & DIU", "26-Daman & Diu"},
      {"DADRA AND NAGAR HAVELI", "26-Dadra & Nagar Haveli"},
      {"LAKSHADWEEP", "31-Lakshdweep"},
      {"PUDUCHERRY", "34-Pondicherry"},
      {"ANDAMAN AND NICOBAR ISLAND", "35-Andaman & Nicobar Islands"},
      {"OUTSIDE INDIA", "99-OTHER COUNTRIES"},
      {"Orissa", ""},  // upper-cased by the caller
      {"ATLANTIS", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string found;
    // `in` is a set of bits, one or more per list, so the test with gst_list skips states that
    // list does not show. The first match wins, and `found` stays empty when there is none.
    for (const state& s : states())
      if ((s.in & gst_list) && spelt_as(s, c.upper_name)) {
        found = state_row(s);
        break;
      }
    EXPECT_EQ(found, c.row) << c.upper_name;
  }
}

}  // namespace
}  // namespace vemo::data

namespace vemo::data {
namespace {

// Typed names, the lists' own among them, and the code each gives in the GST,
// e-invoice and e-way lists; "" for a name on no list.
TEST(states, typed_names_by_whole_name_or_abbreviation) {
  // Case, outer blanks and punctuation make no difference: "U.P." equals "UP" and "Tamil-Nadu"
  // equals "Tamilnadu". A name has to match as a whole, so "ASSAMESE" is not taken for Assam or
  // for AS. One state can have different codes by list: Daman & Diu is 26 in two of them and 25 in
  // the e-way list.
  struct {
    const char* typed;
    const char* gst;
    const char* einvoice;
    const char* eway;
  } cases[] = {
      {"Maharashtra", "27", "27", "27"},
      {"  west BENGAL ", "19", "19", "19"},
      {"New Delhi", "07", "07", "07"},
      {"NCT of Delhi", "07", "07", "07"},
      {"Tamilnadu", "33", "33", "33"},
      {"Tamil-Nadu", "33", "33", "33"},
      {"Telengana", "36", "36", "36"},
      {"Chattisgarh", "22", "22", "22"},
      {"Uttaranchal", "05", "05", "05"},
      {"Gujrat", "24", "24", "24"},
      {"J&K", "01", "01", "01"},
      {"J & K", "01", "01", "01"},
      {"Jammu and Kashmir", "01", "01", "01"},
      {"WB", "19", "19", "19"},
      {"UP", "09", "09", "09"},
      {"U.P.", "09", "09", "09"},
      {"AP", "37", "37", "37"},
      {"TN", "33", "33", "33"},
      {"AS", "18", "18", "18"},
      {"KA", "29", "29", "29"},
      {"OR", "21", "21", "21"},
      {"GA", "30", "30", "30"},
      {"Orissa", "21", "21", "21"},
      {"Andaman and Nicobar Islands", "35", "35", "35"},
      {"Dadra and Nagar Haveli and Daman and Diu", "26", "26", "26"},
      {"Daman & Diu", "26", "26", "25"},
      {"Daman and Diu", "26", "26", "25"},
      {"Puducherry", "34", "34", "34"},
      {"Lakshadweep", "31", "31", "31"},
      {"Ladakh", "38", "38", "38"},
      {"Outside India", "99", "96", "96"},
      {"Other Territory", "97", "97", "97"},
      {"Pradesh", "", "", ""},  // part of several names
      {"Delhi Cantt", "", "", ""},
      {"ASSAMESE", "", "", ""},
      {"Atlantis", "", "", ""},
      {"", "", "", ""},
  };
  // Reduces a match to the two digits that start its row, and turns a null result into an empty
  // text so that names on no list fit the same table.
  auto code = [](const char* typed, state_in list) {
    const state* s = state_of_name(typed, list);
    return s ? state_row(*s, list).substr(0, 2) : std::string();
  };
  for (const auto& c : cases) {
    EXPECT_EQ(code(c.typed, gst_list), c.gst) << c.typed;
    EXPECT_EQ(code(c.typed, einvoice_list), c.einvoice) << c.typed;
    EXPECT_EQ(code(c.typed, eway_list), c.eway) << c.typed;
  }
  // The lists' own rows, as typed after their code, give back their row.
  for (state_in list :
       {gst_list, einvoice_list, note_list, eway_list, eway_open_list, purchase_note_list})
    for (const std::string& row : state_rows(list)) {
      // Cuts off the two digits and the dash, so "27-Maharashtra" is looked up as "Maharashtra".
      const state* s = state_of_name(row.substr(3), list);
      ASSERT_TRUE(s) << row;
      // Just the codes are compared. Where two rows of a list share 26, this does not tell which
      // of them was found.
      EXPECT_EQ(state_row(*s, list).substr(0, 2), row.substr(0, 2)) << row;
    }
}

TEST(states, the_eway_lists) {
  const auto fields = state_rows(eway_list), opening = state_rows(eway_open_list),
             einv = state_rows(einvoice_list);
  ASSERT_EQ(fields.size(), 39u);
  ASSERT_EQ(opening.size(), 39u);
  EXPECT_EQ(fields[24], "25-Daman & Diu");
  EXPECT_EQ(fields[25], "26-Dadra & Nagar Haveli");
  EXPECT_EQ(fields[34], "36-Telangana");
  EXPECT_EQ(fields[38], "96-OTHER COUNTRIES");
  EXPECT_EQ(opening[24], "26-Daman & Diu");
  EXPECT_EQ(opening[34], "36-Telengana");
  EXPECT_EQ(opening[38], "96-Other Countries");
  // Both e-way lists are held against the e-invoice list. The skipped positions are the ones
  // checked by text above; row 24, for example, is 25 in one e-way list and 26 in the other.
  for (size_t i = 0; i < 39; ++i) {
    if (i != 24 && i != 34 && i != 38) {
      EXPECT_EQ(fields[i], einv[i]) << i;
    }
    if (i != 34) {
      EXPECT_EQ(opening[i], einv[i]) << i;
    }
  }
}

TEST(states, the_proforma_list_has_one_row_26) {
  const auto pro = state_rows(proforma_list), gst = state_rows(gst_list);
  ASSERT_EQ(pro.size(), 38u);
  EXPECT_EQ(pro[24], "26-Dadra & Nagar Haveli");
  EXPECT_EQ(pro[25], "27-Maharashtra");
  EXPECT_EQ(pro[36], "97-Other Territory");
  EXPECT_EQ(pro[37], "99-OTHER COUNTRIES");
  auto without_daman = gst;
  // Row 24 of the GST list is Daman & Diu, the first of its two rows with code 26. With it removed
  // the lists must be equal in full, order and spelling included.
  without_daman.erase(without_daman.begin() + 24);
  EXPECT_EQ(pro, without_daman);
  // The older name still leads to the state in this list, and the row that comes back carries the
  // list's own spelling.
  const state* orissa = state_of_name("Orissa", proforma_list);
  ASSERT_TRUE(orissa);
  EXPECT_EQ(state_row(*orissa, proforma_list), "21-Odisha");
}

}  // namespace
}  // namespace vemo::data
