/*
 * Works the closing figures of a note by two routes. The first test calls invcrtot alone on
 * figures set by hand. The others run open_totals, which groups the note's lines by tax rate,
 * proposes the charges and the agent, and arrives at the net amount. The lines must be in the
 * cursor before open_totals runs, because it drops empty ones and builds the rates from the rest.
 */
#include "gst/notes/invcrtot.h"

#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/notes/note_year.h"

namespace vemo::gst::notes {
namespace {

using base::decimal;
using table::area;
using testing::note_year;

decimal d(const char* s) { return decimal::parse(s); }

// Net is gross, tax, cess, packing and TCS, then the round off. TCS is worked on gross plus tax
// even for an exempt type: 1 % of 590 is 5.90, although that net leaves out the 90 and comes to
// 505.90. Packing of 20 is in the 620.00, but not in the 600.00 of a type that taxes packing.
TEST(invcrtot, tcs_round_off_exempt_and_packing) {
  struct {
    const char* name;
    totals_rules r;
    const char *grs, *tax, *cess, *packing, *tcsrt;
    const char *tcs, *roff, *net;
  } cases[] = {
      {"round up", {.round_inv = true}, "234.56", "0", "0", "0", "0", "0.00", "0.44", "235"},
      {"round down", {.round_inv = true}, "234.40", "0", "0", "0", "0", "0.00", "-0.40", "234"},
      {"no rounding", {}, "234.56", "0", "0", "0", "0", "0.00", "0", "234.56"},
      {"tcs", {}, "500", "90", "0", "0", "1", "5.90", "0", "595.90"},
      {"exempt", {.exempt = true}, "500", "90", "0", "0", "1", "5.90", "0", "505.90"},
      {"packing", {}, "500", "90", "10", "20", "0", "0.00", "0", "620.00"},
      {"taxable packing", {.pack_tax = true}, "500", "90", "10", "20", "0", "0.00", "0", "600.00"},
  };
  for (const auto& c : cases) {
    note_totals t;
    t.grsamt = d(c.grs);
    t.taxamt = d(c.tax);
    t.cess = d(c.cess);
    t.packing = d(c.packing);
    t.tcsrt = d(c.tcsrt);
    t.tcsamt = d("99");  // a typed TCS amount is replaced
    invcrtot(c.r, t);
    EXPECT_EQ(t.tcsamt, d(c.tcs)) << c.name;
    EXPECT_EQ(t.roff, d(c.roff)) << c.name;
    EXPECT_EQ(t.netamt, d(c.net)) << c.name;
  }
}

class note_totals_form : public ::testing::Test {
 protected:
  note_totals_form() {
    y.area("items").append({{"item_code", "0010"}, {"item_desc", "COAL"}, {"cess_mts", d("400")}});
    y.area("items").append({{"item_code", "0011"}, {"item_desc", "SODA"}});
    y.account("0100", "PARTY", {{"am_agcode", "A1"}, {"am_agname", "AGENT ONE"}});
    lines = &gst::create_tmpbill(*y.s, gst::sale_layout::note, 2);
    note.kind = "C";
    note.header["IM_CCODE"] = table::value("0100");
    // The note's own rate gives way to tcs_per when the sale type's rules carry one.
    note.header["IM_TCSRT"] = d("0.1");
  }
  void line(const char* code, const char* qty, const char* amt, const char* tax, const char* taxamt,
            const char* cess = "0") {
    lines->append({{"id_icode", code},
                   {"id_qty", d(qty)},
                   {"id_amt", d(amt)},
                   {"id_tax", d(tax)},
                   {"id_taxamt", d(taxamt)},
                   {"id_schgper", d(cess)}});
  }
  note_year y{"vemo_note_totals"};
  area* lines = nullptr;
  sale_note note;
};

// The 18 % line goes in ahead of the 5 % one, so the order of t.rates proves sorting and not input
// order.
TEST_F(note_totals_form, rates_ascending_cess_and_proposals) {
  line("0010", "500", "1000", "18", "180");   // 500 kg at 400.00 a ton
  line("0011", "1", "200", "5", "10", "12");  // 12 % of 200.00
  line("0011", "0", "50", "12", "6");         // quantity 0: dropped
  open_totals(*y.s, *lines, {}, note, nullptr);
  const note_totals& t = note.totals;
  ASSERT_EQ(t.rates.size(), 2u);
  EXPECT_EQ(t.rates[0].tax, d("5"));
  EXPECT_EQ(t.rates[0].sale, d("200"));
  EXPECT_EQ(t.rates[1].tax, d("18"));
  EXPECT_EQ(t.rates[1].taxamt, d("180"));
  EXPECT_EQ(t.grsamt, d("1200"));
  EXPECT_EQ(t.taxamt, d("190"));
  // 0.5 ton at 400.00 is 200.00, and 12 % of 200.00 adds 24.00.
  EXPECT_EQ(t.cess, d("224.00"));
  EXPECT_EQ(lines->count_visible(), 2u);
  EXPECT_EQ(y.s->select("taxcalc").reccount(), 2u);
  EXPECT_EQ(t.tcsrt, d("0.1"));  // the note's own rate when the type has none
  EXPECT_EQ(t.agcode, "A1");
  EXPECT_EQ(t.agname, "AGENT ONE");
  EXPECT_TRUE(t.postage.is_zero());  // a new note starts empty
}

TEST_F(note_totals_form, rates_including_tax_and_a_stored_note) {
  // The amount already holds its tax: 118 at 18 % splits into 118 / 1.18 = 100.00 and 18.00,
  // although id_taxamt was given as 0.
  line("0011", "1", "118", "18", "0");
  table::row stored = {{"IM_POSTAGE", d("15")},
                       {"IM_PACKING", d("7")},
                       {"IM_TPT", table::value("ROADWAYS")},
                       {"IM_AGCODE", table::value("B2")}};
  totals_rules r{.incl = true, .sc = "S", .pack_tax = true, .tcs_per = d("1")};
  open_totals(*y.s, *lines, r, note, &stored);
  ASSERT_EQ(note.totals.rates.size(), 1u);
  EXPECT_EQ(note.totals.rates[0].sale, d("100.00"));
  EXPECT_EQ(note.totals.rates[0].taxamt, d("18.00"));
  EXPECT_EQ(note.totals.postage, d("15"));
  EXPECT_TRUE(note.totals.packing.is_zero());  // taxable packing is not charged here
  EXPECT_EQ(note.totals.tpt, "ROADWAYS");
  // The stored agent wins over A1, which the party's account would propose.
  EXPECT_EQ(note.totals.agcode, "B2");
  EXPECT_EQ(note.totals.tcsrt, d("1"));
  EXPECT_EQ(note.totals.tcsamt, d("1.18"));
  // 118 + postage 15 + TCS 1.18, without the stored packing of 7.
  EXPECT_EQ(note.totals.netamt, d("134.18"));
}

}  // namespace
}  // namespace vemo::gst::notes
