// The credit note's totals block entry by entry: the single-tax note with three
// discounts, excise, cesses, taxable packing, TCS and a balance (past 16 lines),
// Screen and the printer copies, an inclusive note, discounts below zero; the
// multi-tax note's rate table (ascending, a zero-sum rate left out, inclusive
// rates taken back, whole-rupee tax); and the outputs of each print style.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "vat/salereturns/note_print.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }
// One amount line of the block: the caption fills 21 columns and the amount is set right in 11, so
// a line is 32 characters wide. Expected lines must go through this to match the padding exactly.
std::string amt(const std::string& label, const char* amount) {
  return base::padr(label, 21) + base::padl(amount, 11);
}
// The 21 blanks put the eleven signs exactly under the amount column of amt.
const std::string rule = std::string(21, ' ') + "===========";

// Lines written, the blank entries after them left out.
std::vector<std::string> written(const std::vector<std::string>& ad) {
  // Only the tail is cut. A blank entry between two printed lines stays and makes the comparison
  // fail, so gaps inside the block are still caught.
  size_t n = ad.size();
  while (n > 0 && base::alltrim(ad[n - 1]).empty()) --n;
  return {ad.begin(), ad.begin() + static_cast<long>(n)};
}

// The captions are what the block prints in front of its amounts, so the expected lines repeat
// them. pack_tax decides whether packing stands above the taxable amount or below the tax.
summary_sale_type sale_type(bool pack_tax) {
  summary_sale_type t;
  t.pack_tax = pack_tax;
  t.pck_prn = "PACKING";
  t.prn_tax = "VAT";
  t.sur_prn = "SURCHARGE";
  t.post_prn = "POSTAGE";
  t.foc_prn = "FREIGHT";
  t.ro_prn = "ROUND OFF";
  return t;
}

// Gross 1000.00 less three discounts, with excise, both cesses, packing 20.00
// (taxable), VAT 4 % with 10 % surcharge, TCS, postage, freight and round-off.
std::map<std::string, value> full_note() {
  // The block prints these stored amounts under their captions, so a changed figure needs its
  // expected line changed too. IM_NET_AMT also feeds the previous balance. There is no rate for
  // the second discount, which is why its line shows a bare caption.
  return {{"IM_GRS_AMT", value(d("1000"))}, {"IM_DISC1", value(d("5"))},
          {"IM_DIS1AMT", value(d("50"))},   {"IM_DIS2AMT", value(d("10"))},
          {"IM_DISC3", value(d("1"))},      {"IM_DIS3AMT", value(d("9.40"))},
          {"IM_EXRT", value(d("8"))},       {"IM_EXAMT", value(d("74.45"))},
          {"IM_EDURT", value(d("2"))},      {"IM_EDUAMT", value(d("1.49"))},
          {"IM_SHRT", value(d("1"))},       {"IM_SHAMT", value(d("0.74"))},
          {"IM_PACKING", value(d("20"))},   {"IM_TXB_AMT", value(d("1057.28"))},
          {"IM_TAX", value(d("4"))},        {"IM_TAXAMT", value(d("42.29"))},
          {"SCHG_PER", value(d("10"))},     {"SCHG_AMT", value(d("4.23"))},
          {"IM_TCSRT", value(d("1"))},      {"IM_TCSAMT", value(d("11.04"))},
          {"IM_POSTAGE", value(d("5"))},    {"IM_FRTAMT", value(d("15"))},
          {"IM_RO", value(d("0.16"))},      {"IM_NET_AMT", value(d("1134"))},
          {"IM_INCL", value("N")},          {"IM_FORM", value("C")}};
}

// Each case starts from the full note, changes a few fields and compares the whole block, so a
// line in the wrong place fails just as a missing one does.
TEST(NoteBlock, single_tax_notes_entry_by_entry) {
  struct block_case {
    const char* name;
    std::function<void(note_block_input&, std::map<std::string, value>&)> set;
    std::vector<std::string> lines;
  };
  // Rates are set right in six places before the percent sign: 5.00 follows its caption after two
  // blanks, 10.00 after one.
  const std::vector<std::string> full_head = {amt("TOTAL    ", "1000.00"),
                                              amt("DISC  5.00%", "50.00"),
                                              amt("SPL", "10.00"),
                                              amt("CASH  1.00%", "9.40"),
                                              amt("Excise @  8.00%", "74.45"),
                                              amt("Edu.Cess @  2.00%", "1.49"),
                                              amt("S&H Cess @  1.00%", "0.74")};
  const std::vector<std::string> full_tail = {rule,
                                              amt("Taxable Amount", "1057.28"),
                                              amt("VAT  4.00%", "42.29"),
                                              amt("SURCHARGE 10.00%", "4.23"),
                                              amt("TCS @  1.00%", "11.04"),
                                              amt("POSTAGE", "5.00"),
                                              amt("FREIGHT", "15.00"),
                                              amt("ROUND OFF", "0.16"),
                                              rule,
                                              amt("NET AMOUNT ", "1134.00"),
                                              rule};
  // Packing goes between head and tail because it is taxed here and so belongs above the taxable
  // amount. With a balance the block comes to 7 + 1 + 11 + 2 = 21 lines, more than the 16 entries
  // a short block is filled up to.
  auto full = [&](const std::string& packing, std::vector<std::string> balance) {
    std::vector<std::string> l = full_head;
    l.push_back(amt(packing, "20.00"));
    l.insert(l.end(), full_tail.begin(), full_tail.end());
    l.insert(l.end(), balance.begin(), balance.end());
    return l;
  };
  // With the tax inside the prices, the taxable amount, VAT and surcharge move below the net as
  // information, and the charges follow the excise and cess lines with no rule between.
  std::vector<std::string> inclusive = full_head;
  inclusive[0] = amt("TOTAL    ", "1090.00");
  for (const auto& l : {amt("PACKING", "20.00"), amt("TCS @  1.00%", "11.04"),
                        amt("POSTAGE", "5.00"), amt("FREIGHT", "15.00"), rule,
                        amt("NET AMOUNT ", "1134.00"), rule, amt("Taxable Amount", "1057.28"),
                        amt("VAT  4.00%", "42.29"), amt("SURCHARGE 10.00%", "4.23")})
    inclusive.push_back(l);
  // The ledger balance already has the note in it, so the balance before it is found by adding the
  // net back: 500 + 1134 = 1634 Dr, and -2000 + 1134 = -866, shown as 866 Cr. The sign picks Dr or
  // Cr and the amount prints without it.
  const std::vector<block_case> cases = {
      {"every line on screen, the balance after the net",
       [](note_block_input& in, auto&) { in.lgrbal = d("500"); },
       full("PACKING", {"Last Bal 1634.00 Dr", "NET  Bal 500.00 Dr"})},
      {"the printer copies: packing and balance captions",
       [](note_block_input& in, auto&) {
         in.screen = false;
         in.lgrbal = d("-2000");
       },
       full("Add Packing ", {"Last Bal 866.00 Cr", "Ledger Bal 2000.00 Cr"})},
      {"service tax in the excise's place",
       [](note_block_input& in, auto& n) {
         // Service tax reuses the excise rate and amount; only the caption differs. The zeroed
         // amounts drop their lines although their rates stay set, so it is the amount that
         // decides whether a line prints.
         in.set.sertax = true;
         for (const char* c : {"IM_DIS1AMT", "IM_DIS2AMT", "IM_DIS3AMT", "IM_EDUAMT", "IM_SHAMT",
                               "IM_PACKING", "IM_TCSAMT", "IM_POSTAGE", "IM_FRTAMT", "IM_RO"})
           n[c] = value(decimal());
       },
       {amt("TOTAL    ", "1000.00"), amt("Ser.Tax @  8.00%", "74.45"), rule,
        amt("Taxable Amount", "1057.28"), amt("VAT  4.00%", "42.29"),
        amt("SURCHARGE 10.00%", "4.23"), rule, amt("NET AMOUNT ", "1134.00"), rule}},
      {"untaxed packing after TCS, no taxable line without deductions",
       [](note_block_input& in, auto& n) {
         // IM_TXB_AMT is still 1057.28 here, yet no taxable line is expected: with the discounts,
         // excise and cesses at zero, untaxed packing does not call for one.
         in.type.pack_tax = false;
         for (const char* c : {"IM_DIS1AMT", "IM_DIS2AMT", "IM_DIS3AMT", "IM_EXAMT", "IM_EDUAMT",
                               "IM_SHAMT", "IM_POSTAGE", "IM_FRTAMT", "IM_RO", "SCHG_AMT"})
           n[c] = value(decimal());
       },
       {amt("TOTAL    ", "1000.00"), amt("VAT  4.00%", "42.29"), amt("TCS @  1.00%", "11.04"),
        amt("PACKING", "20.00"), rule, amt("NET AMOUNT ", "1134.00"), rule}},
      {"an inclusive note: the lines' total, the net before its tax, no round-off",
       [](note_block_input& in, auto& n) {
         // The total now comes from ttamt, not from IM_GRS_AMT. IM_RO keeps its 0.16, so it is the
         // inclusive flag that suppresses the round-off line.
         in.ttamt = d("1090");
         n["IM_INCL"] = value("Y");
       },
       inclusive},
      {"a discount below zero on the printer copies: no taxable line",
       [](note_block_input& in, auto& n) {
         in.screen = false;
         for (const char* c :
              {"IM_DIS2AMT", "IM_DIS3AMT", "IM_EXAMT", "IM_EDUAMT", "IM_SHAMT", "IM_PACKING",
               "IM_TCSAMT", "IM_POSTAGE", "IM_FRTAMT", "IM_RO", "SCHG_AMT"})
           n[c] = value(decimal());
         // With the rate at zero the caption loses its percentage. The amount of -10 must still
         // print, because a line is left out for a zero amount and not for a negative one.
         n["IM_DISC1"] = value(decimal());
         n["IM_DIS1AMT"] = value(d("-10"));
       },
       {amt("TOTAL    ", "1000.00"), amt("DISC", "-10.00"), amt("VAT  4.00%", "42.29"), rule,
        amt("NET AMOUNT ", "1134.00"), rule}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The note is built anew for each case, so the zeros set by one case cannot reach the next.
    std::map<std::string, value> note = full_note();
    note_block_input in;
    // The input holds a pointer to the note, so changes made by the case are seen by note_lines,
    // and the map must live until that call returns.
    in.note = &note;
    in.type = sale_type(true);
    in.set.fst_discnm = "DISC";
    in.set.snd_discnm = "SPL";
    in.set.trd_discnm = "CASH";
    // The case runs after the defaults above so that it can override them, as the untaxed packing
    // case does with pack_tax.
    c.set(in, note);
    const note_block b = note_lines(in);
    EXPECT_EQ(written(b.ad), c.lines);
    // Even the shortest case, with six printed lines, must give at least 16 entries; the rest are
    // blank filler, which is why the comparison goes through written.
    EXPECT_GE(b.ad.size(), 16u);
    for (const auto& l : b.ad) {
      if (base::alltrim(l).empty()) {
        // Filler entries are 35 blanks and not empty strings, so a layout that relies on their
        // width keeps it.
        EXPECT_EQ(l, std::string(35, ' '));
      }
    }
    EXPECT_EQ(b.agform, "Sale Against Form-\"C\"");
    EXPECT_FALSE(b.rupees.empty());
  }
}

// A multi-tax note prints one tax total in the block and spreads it over the rates in a table
// under it. The table is checked twice, as figures in taxcalc and as printed text.
TEST(NoteBlock, multi_tax_notes_and_their_rate_table) {
  struct multi_case {
    const char* name;
    std::function<void(note_block_input&, std::map<std::string, value>&)> set;
    std::vector<std::string> rows;   // sale|tax|taxamt
    std::vector<std::string> lines;  // the block
  };
  // A row is 12 + 1 + 5 + 1 + 12 = 31 characters, as wide as the heading; on screen one blank goes
  // in front and makes it 32.
  auto rate_line_text = [](const char* sale, const char* tax, const char* taxamt, bool screen) {
    return std::string(screen ? " " : "") + base::padl(sale, 12) + " " + base::padl(tax, 5) + " " +
           base::padl(taxamt, 12);
  };
  const std::string heading = "Sale Amount   Tax%   Tax Amount";
  // In the first case the total is 100 + 50 + 30 - 30 = 150 and the tax 4.00 + 6.25 = 10.25. The
  // multi-tax block shows a single balance line, without the earlier balance and without the
  // amount column's padding.
  const std::vector<multi_case> cases = {
      {"4 and 12.5 per cent in order, the zero-sum 5 per cent left out",
       [](note_block_input& in, auto&) { in.lgrbal = d("-200"); },
       {"100.00|4.00|4.00", "50.00|12.50|6.25"},
       {amt("TOTAL    ", "150.00"), amt("Tax Amount ", "10.25"), amt("SURCHARGE 10.00%", "1.03"),
        amt("ROUND OFF", "-0.28"), rule, amt("NET AMOUNT ", "161.00"), rule, "Ledger Bal 200.00 Cr",
        heading, rate_line_text("100.00", "4.00", "4.00", true),
        rate_line_text("50.00", "12.50", "6.25", true)}},
      {"whole-rupee tax on the printer copies",
       [](note_block_input& in, auto&) {
         // Rounding acts on the tax of each rate: 6.25 becomes 6.00 in its own row, and the total
         // follows as 4 + 6 = 10.
         in.round_tax = true;
         in.screen = false;
       },
       {"100.00|4.00|4.00", "50.00|12.50|6.00"},
       {amt("TOTAL    ", "150.00"), amt("Tax Amount ", "10.00"), amt("SURCHARGE 10.00%", "1.03"),
        amt("ROUND OFF", "-0.28"), rule, amt("NET AMOUNT ", "161.00"), rule, heading,
        rate_line_text("100.00", "4.00", "4.00", false),
        rate_line_text("50.00", "12.50", "6.00", false)}},
      {"inclusive rates taken back line by line; tax after the net, no round-off",
       [](note_block_input& in, auto& n) {
         // The tax is taken out of each amount: 112.50 / 1.125 = 100 with 12.50 tax, and 104 /
         // 1.04 = 100 with 4 tax, giving 200 and 16.50. The higher rate is entered first, so the
         // ascending order must come from sorting.
         n["IM_INCL"] = value("Y");
         n["SCHG_AMT"] = value(decimal());
         in.incl_tax = true;
         in.lines = {{d("12.5"), d("1"), d("112.50")}, {d("4"), d("1"), d("104")}};
       },
       {"100.00|4.00|4.00", "100.00|12.50|12.50"},
       {amt("TOTAL    ", "200.00"), rule, amt("NET AMOUNT ", "161.00"), rule,
        amt("Tax Amount ", "16.50"), heading, rate_line_text("100.00", "4.00", "4.00", true),
        rate_line_text("100.00", "12.50", "12.50", true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Net, round-off and surcharge print as stored here; the total and the tax are worked out from
    // the lines.
    std::map<std::string, value> note = {{"IM_NET_AMT", value(d("161"))},
                                         {"IM_RO", value(d("-0.28"))},
                                         {"SCHG_PER", value(d("10"))},
                                         {"SCHG_AMT", value(d("1.03"))},
                                         {"IM_INCL", value("N")},
                                         // the single-tax block's lines are not the multi's
                                         {"IM_DIS1AMT", value(d("5"))},
                                         {"IM_TCSAMT", value(d("2"))}};
    note_block_input in;
    in.note = &note;
    in.multi = true;
    in.type = sale_type(false);
    // The first figure is the tax rate and the last the line's amount: the 2 in the second line
    // does not double its 50. The two lines at 5 per cent cancel out, so that rate must give no
    // row.
    in.lines = {{d("4"), d("1"), d("100")},
                {d("12.5"), d("2"), d("50")},
                {d("5"), d("1"), d("30")},
                {d("5"), d("1"), d("-30")}};
    c.set(in, note);
    const note_block b = note_lines(in);
    std::vector<std::string> rows;
    // Joining each row into text compares the number of rows, their order and all three figures at
    // once, and a failure shows them readably.
    for (const rate_row& r : b.taxcalc)
      rows.push_back(r.sale.str(2) + "|" + r.tax.str(2) + "|" + r.taxamt.str(2));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(written(b.ad), c.lines);
    for (const auto& l : b.ad) {
      if (base::alltrim(l).empty()) {
        // The multi-tax block's filler is 38 blanks, wider than the 35 of the single-tax block, so
        // the two widths must not be merged.
        EXPECT_EQ(l, std::string(38, ' '));
      }
    }
  }
}

// An empty name means that output is not used. The before and after programs are told apart
// because the same style can need one or the other.
TEST(NoteBlock, outputs_by_style) {
  struct output_case {
    bool multi;
    const char* style;
    bool screen;
    const char* layout;
    const char* pdf;
    const char* before;
    bool before_copies;
    const char* after;
  };
  // Style " p1 " must act as "P1", so blanks and case do not count. The same style can differ by
  // note kind: "1" has a layout only for single-tax notes, "2" only for multi-tax ones, and "PL"
  // runs its program before for the first and after for the second. A layout may come without a
  // pdf, as "5" does.
  const output_case cases[] = {
      {false, "PL", true, "", "", "vbillret", true, ""},
      {false, "PL", false, "", "", "vbillprt", true, ""},
      {false, " p1 ", true, "", "", "vbillppr", false, ""},
      {false, "P1", false, "", "", "vbillpp", false, ""},
      {false, "1", true, "invret1", "invret1.pdf", "", false, ""},
      {false, "5", true, "invret5", "", "", false, ""},
      {false, "7", false, "invret7", "invret7.pdf", "", false, ""},
      {false, "HF", true, "hfret1", "hfret1.pdf", "", false, ""},
      {false, "ES", true, "esret1", "", "", false, ""},
      {false, "2", true, "", "", "", false, ""},
      {true, "P1", true, "", "", "vbillppr", true, ""},
      {true, "P1", false, "", "", "vbillpp", true, ""},
      {true, "PL", true, "", "", "", false, "vbillpr2"},
      {true, "2", true, "invret2", "invret2.pdf", "", false, ""},
      {true, "4", true, "invret4", "", "", false, ""},
      {true, "HF", false, "hfret2", "hfret2.pdf", "", false, ""},
      {true, "P2", true, "ppret2", "", "", false, ""},
      {true, "1", true, "", "", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.multi ? "rprint2 " : "rprint1 ") + c.style +
                 (c.screen ? " screen" : " print"));
    const note_output o = note_output_of(c.multi, c.style, c.screen);
    EXPECT_EQ(o.layout, c.layout);
    EXPECT_EQ(o.pdf, c.pdf);
    EXPECT_EQ(o.before.program, c.before);
    EXPECT_EQ(o.before.copies, c.before_copies);
    EXPECT_EQ(o.after.program, c.after);
  }
  EXPECT_EQ(note_flag(false), "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"");
  EXPECT_EQ(note_flag(true), "\"THIS COPY DOSE NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"");
}

}  // namespace
}  // namespace vemo::vat
