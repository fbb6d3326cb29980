// Every layout of the line cursors against the fields each menu button must give.
#include "gst/menu/cursors.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/folder.h"
#include "table/field.h"

namespace vemo::gst {
namespace {

using table::structure;

// Gives a field as the text the lists below use: lower-cased name, type letter, length, then the
// decimals only when there are some. An id_qty of length 12 with 2 decimals becomes "id_qty
// N12,2", and with 0 decimals "id_qty N12", so an entry such as "id_qty N12,0" could not match.
std::string base_name(const table::field& f) {
  std::string n;
  // The cast to unsigned char is needed because std::tolower is undefined for a negative char
  // value.
  for (char c : f.name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string s = n + " " + f.type;
  // Memo and date fields carry no length in the text ("id_notpad M", "id_dot D"), so a change of
  // their stored length goes unnoticed here.
  if (f.type != 'M' && f.type != 'D') s += std::to_string(f.len);
  if (f.dec) s += "," + std::to_string(f.dec);
  return s;
}

// "name T len dec" entries, one per field, in order.
std::vector<std::string> listed(const structure& s) {
  std::vector<std::string> out;
  for (const auto& f : s.fields()) out.push_back(base_name(f));
  return out;
}

// Cuts a layout text at each ';' and strips leading blanks only. A blank before a ';' would stay
// in the entry and spoil the comparison. The layout texts are adjacent literals joined without a
// separator, so each source line but the last must end with its own ';' or two fields run
// together.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    // Empty pieces are dropped, so a ';' at the very end or a doubled one adds no field.
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

// The A layout with quantity decimals 2, as the menu's button A must make it.
const char* a_layout =
    "sn N3; id_icode C15; id_iname C200; id_idesc C200; id_idesc2 C200; id_tax N5,2;"
    "id_disc N5,2; id_notpad M; id_type C1; id_pack N10,3; id_bags N5; id_pkg N5; id_pkg2 N5;"
    "id_qty N12,2; id_unit C4; id_rate N12,3; id_amt N12,2; id_taxamt N10,2; id_wgt N10,3;"
    "id_bw C1; id_schgper N5,2; id_pklist C150; tmpicode C4; mrp N12,2; id_mrp N10,2;"
    "id_kg N10,3; id_chlno N5; id_chldt D; id_dcm N10,2; id_short C12; id_dcmper N6,2;"
    "id_inch1 N8,2; id_inch2 N8,2; id_mm1 N8,2; id_mm2 N8,2; id_costkg N10,2; id_grpnm C50;"
    "itemnick C10; it_comcd C6; id_cd N10,2; id_cdrt N5,2; id_td N10,2; id_tdrt N5,2;"
    "id_free N6,2; id_case N2; id_pcs N5; id_discrs N7,2;"
    "v_engno C30; v_chsno C30; v_color C60; v_bookno C60; v_keyno C20; v_make C60;"
    "v_tempno C60; v_hypocd C4; v_hyponm C70; v_motorno C80; v_model C80; v_modelnm C60;"
    "v_class C60; v_hpcc C30; v_fuel C30; v_nocyl C30; v_seat C20; v_unwgt C30; v_vehwgt C30;"
    "v_body C30; v_contno C60; v_convno C60; v_chargno C35;"
    "id_hsn C15; id_sgstrt N6,3; id_sgstamt N10,2; id_cgstrt N6,3; id_cgstamt N10,2;"
    "id_igstrt N5,2; id_igstamt N10,2; id_agstrt N6,2; id_agstamt N10,2; id_netdisc N10,2;"
    "id_discamt N10,2; id_taxable N12,2; id_dot D; id_spltdrt N5,2; id_spltd N10,2;"
    "id_sp2per N5,2; id_sp2amt N10,2; id_sp1per N5,2; id_sp1amt N10,2; id_mtax N12,2;"
    "id_currate N10,4; id_cur_amt N12,2; id_extcess N12,2; id_nccdrt N5,2; id_nccd N12,2;"
    "id_batch C20; id_mfgdt D; id_expdt D; id_margin N10,2; id_author C50; id_fcur N10,2;"
    "id_ftype C1; id_frs N10,2; id_cir C20; id_impby C50; id_mktby C50; id_crop C30;"
    "id_dise C20; ondstk N12,3";

const char* i_layout =
    "id_qty1 N5; id_unit1 C4; id_pc N5; id_sche C60; id_pur N10,2; id_list1 N10,2;"
    "id_list2 N10,2; id_list3 N10,2; id_mrp N10,2; id_cd N10,2; id_cdrt N5,2; id_td N10,2;"
    "id_tdrt N5,2; add_tax N5,2; id_bags N5; id_pack N10,3; id_basic N13,4; id_discrs N10,2;"
    "id_tax N5,2; id_icode C15; id_iname C100; id_short C30; id_ptax N5,2; id_wgt N10,3;"
    "id_idesc C200; id_qty N12,4; id_unit C4; id_rate N12,4; id_amt N12,2; id_ptaxamt N12,2;"
    "tmpicode C4; id_reb N8,2; id_gtd N8,2; id_hc N8,2; id_hsn C12; gst_ro N6,2;"
    "id_pagrt N6,2; id_pagamt N12,2; id_psgrt N6,3; id_psgamt N12,2; id_pcgrt N6,3;"
    "id_pcgamt N12,2; id_pigrt N5,2; id_pigamt N12,2; id_extcess N12,2; id_nccd N12,2;"
    "id_netamt N13,2; id_pcolcd C4; id_batch C20";

// Base for the three challan layouts, written for quantity decimals 2 like the A layout. The
// position of id_qty matters: it is the fifteenth field, which the folder test below reads as
// index 14.
const char* challan_layout_text =
    "sn N3; id_icode C15; id_iname C100; id_idesc C150; id_idesc2 C30; id_short C25;"
    "id_tax N5,2; id_disc N5,2; id_notpad M; id_type C1; id_pack N10,3; id_bags N5; id_pkg N5;"
    "id_pkg2 N5; id_qty N10,2; id_unit C4; id_rate N11,2; id_amt N12,2; oldcd C4;"
    "id_taxamt N10,2; id_wgt N10,3; id_bw C1; id_schgper N5,2; id_pklist C20; tmpicode C4;"
    "mrp N12,2; id_mrp N10,2; id_chlno N5; id_dcm N10,2; id_dcmper N6,2; id_inch1 N8,2;"
    "id_inch2 N8,2; id_mm1 N8,2; id_mm2 N8,2; id_pcs N5; id_hsn C10; job_no N5; job_dt D";

// A layout as a base list with changes: `spots` give "pos name T len,dec" (1-based)
// for the fields that stand or look otherwise, `absent` the fields left out. Every
// field not named in `spots` must be as in the base.
struct expectation {
  // Shown with a failure through SCOPED_TRACE, since all layouts run through the same check.
  const char* what;
  structure got;
  const char* base;
  // The full number of fields expected, given by hand so that a field lost from both the layout
  // and the base text still shows up.
  size_t count;
  // A spot may also name a field the base does not have, such as id_disc2 in the notes; the
  // position test is then its whole check.
  std::vector<std::string> spots;
  std::set<std::string> absent;
};

// Compares in two passes. Fields named in a spot are tested at their exact position and type, then
// taken out of both lists; what remains must be equal in order and type. So one moved field needs
// one spot, not a new list of a hundred fields.
void check(const expectation& e) {
  SCOPED_TRACE(e.what);
  const std::vector<std::string> base = split(e.base);
  const std::vector<std::string> got = listed(e.got);
  // A wrong count ends the check of this layout at once, as the positions below would mean little.
  // ASSERT returns from the current function only, so the remaining layouts are still checked.
  ASSERT_EQ(got.size(), e.count);
  std::set<std::string> spotted;
  for (const auto& spot : e.spots) {
    // The spot is read in blank-separated parts, so the type must be written without a blank: "86
    // id_sp1per N5,2" gives 86, id_sp1per and N5,2.
    std::istringstream in(spot);
    size_t pos = 0;
    std::string name, type;
    in >> pos >> name >> type;
    spotted.insert(name);
    // Keeps the index below within the list when a spot names a position past its end.
    ASSERT_LE(pos, got.size()) << spot;
    EXPECT_EQ(got[pos - 1], name + " " + type) << "at " << pos;
  }
  // The base loses the spotted and the absent fields, the made layout only the spotted ones. A
  // field that should be absent but is there therefore makes the two lists differ.
  std::vector<std::string> base_rest, got_rest;
  auto name_of = [](const std::string& s) { return s.substr(0, s.find(' ')); };
  for (const auto& b : base)
    if (!spotted.count(name_of(b)) && !e.absent.count(name_of(b))) base_rest.push_back(b);
  for (const auto& g : got)
    if (!spotted.count(name_of(g))) got_rest.push_back(g);
  EXPECT_EQ(got_rest, base_rest) << "the other fields keep the base's order and types";
  // find gives -1 for a field the layout does not have. This names the unwanted field directly,
  // where the list comparison would only show two long lists.
  for (const auto& a : e.absent) EXPECT_EQ(e.got.find(a), -1) << a;
}

// Eight neighbouring fields that the export and note layouts both leave out. Without them each
// later field stands eight places earlier: id_sp1per, at 86 in layout B, is at 78 in the export
// layout.
const std::set<std::string> certificate = {"v_class", "v_hpcc",  "v_fuel",   "v_nocyl",
                                           "v_seat",  "v_unwgt", "v_vehwgt", "v_body"};

TEST(line_cursors, every_layout_of_every_button) {
  // The A layout has the id_sp2 pair at 86 and 87 and the id_sp1 pair at 88 and 89; here the pairs
  // change places. All four need a spot, since each of them moves.
  const std::vector<std::string> b_swap = {"86 id_sp1per N5,2", "87 id_sp1amt N10,2",
                                           "88 id_sp2per N5,2", "89 id_sp2amt N10,2"};
  // Both lists are taken by value, so joining more spots leaves b_swap unchanged for the next row.
  auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Builds the set the notes leave out: 8 names here, the 8 above and the 24 below make 40. From
  // 109 fields that leaves 69, and id_disc2, which the A layout lacks, brings the count to 70.
  std::set<std::string> note_absent = {"id_chldt", "v_motorno", "v_modelnm", "v_contno",
                                       "v_convno", "v_chargno", "id_margin", "ondstk"};
  note_absent.insert(certificate.begin(), certificate.end());
  for (const char* f :
       {"id_sgstrt",  "id_sgstamt", "id_cgstrt",  "id_cgstamt", "id_igstrt",  "id_igstamt",
        "id_agstrt",  "id_agstamt", "id_netdisc", "id_discamt", "id_taxable", "id_dot",
        "id_spltdrt", "id_spltd",   "id_sp2per",  "id_sp2amt",  "id_sp1per",  "id_sp1amt",
        "id_mtax",    "id_currate", "id_cur_amt", "id_extcess", "id_nccdrt",  "id_nccd"})
    note_absent.insert(f);
  std::set<std::string> export_absent = certificate;
  // Layouts are made with quantity decimals 2 because the base texts are written for 2. Where
  // fields are left out, the count follows from the base: 109 less 6 is 103 for the proforma, 49
  // less 3 is 46 for the purchase notes. Order U keeps all 49 and only moves or resizes some.
  const std::vector<expectation> table = {
      {"A tax invoice", tmpbill_layout(sale_layout::tax_invoice, 2), a_layout, 109, {}, {}},
      {"B unregistered, manual book",
       tmpbill_layout(sale_layout::unregistered, 2),
       a_layout,
       109,
       b_swap,
       {}},
      {"D bill of supply",
       tmpbill_layout(sale_layout::bill_of_supply, 2),
       a_layout,
       109,
       with(b_swap, {"96 id_batch C12"}),
       {}},
      {"C cash sale",
       tmpbill_layout(sale_layout::cash_sale, 2),
       a_layout,
       109,
       with(b_swap, {"3 id_iname C100", "44 id_free N5,2", "50 v_color C20", "51 v_bookno C20",
                     "53 v_make C20", "54 v_tempno C20", "56 v_hyponm C35", "57 v_motorno C35",
                     "58 v_model C50", "59 v_modelnm C35", "68 v_contno C35", "69 v_convno C35"}),
       {}},
      {"E export",
       tmpbill_layout(sale_layout::export_invoice, 2),
       a_layout,
       101,
       {"78 id_sp1per N5,2", "79 id_sp1amt N10,2", "80 id_sp2per N5,2", "81 id_sp2amt N10,2",
        "14 id_qty N10,2", "16 id_rate N12,4", "57 v_motorno C60", "58 v_model C60",
        "83 id_currate N10,5"},
       export_absent},
      {"R S T proforma",
       tmpbill_layout(sale_layout::proforma, 2),
       a_layout,
       103,
       {"57 v_motorno C60", "58 v_model C60", "96 id_batch C12", "103 id_frs N10,2"},
       {"id_cir", "id_impby", "id_mktby", "id_crop", "id_dise", "ondstk"}},
      {"G H notes",
       tmpbill_layout(sale_layout::note, 2),
       a_layout,
       70,
       {"3 id_iname C100",    "5 id_idesc2 C50",  "14 id_qty N10,2", "16 id_rate N11,3",
        "21 id_schgper N6,2", "22 id_pklist C50", "29 id_short C15", "43 id_free N5,2",
        "47 v_engno C30",     "48 v_chsno C30",   "49 v_model C20",  "50 v_color C20",
        "51 v_bookno C20",    "52 v_keyno C20",   "53 v_make C20",   "54 v_tempno C20",
        "55 v_hypocd C4",     "56 v_hyponm C35",  "57 id_hsn C12",   "58 id_disc2 N5,2",
        "59 id_batch C20",    "60 id_mfgdt D",    "61 id_expdt D",   "62 id_author C50"},
       note_absent},
      {"I purchase", purtmp_layout(purchase_layout::purchase), i_layout, 49, {}, {}},
      {"U purchase order",
       purtmp_layout(purchase_layout::order),
       i_layout,
       49,
       {"5 id_short C30", "6 id_pur N10,2", "22 id_iname C150", "26 id_qty N12,3"},
       {}},
      {"J purchase debit note",
       purtmp_layout(purchase_layout::debit_note),
       i_layout,
       46,
       {"17 id_basic N12,4", "25 id_idesc C150", "26 id_qty N11,3", "39 id_psgrt N5,2",
        "41 id_pcgrt N5,2"},
       {"id_extcess", "id_nccd", "id_netamt"}},
      {"K purchase credit note",
       purtmp_layout(purchase_layout::credit_note),
       i_layout,
       46,
       {"5 id_short C20", "6 id_pur N10,2", "18 id_basic N12,4", "25 id_idesc C150",
        "26 id_qty N11,3", "39 id_psgrt N5,2", "41 id_pcgrt N5,2"},
       {"id_extcess", "id_nccd", "id_netamt"}},
      {"N delivery challan",
       tmpsale_layout(challan_layout::delivery, 2),
       challan_layout_text,
       38,
       {},
       {}},
      {"O job work sent",
       tmpsale_layout(challan_layout::job_sent, 2),
       challan_layout_text,
       38,
       {"5 id_short C25", "6 id_idesc2 C30"},
       {}},
      {"P job work received",
       tmpsale_layout(challan_layout::job_received, 2),
       challan_layout_text,
       38,
       {},
       {}},
      {"missing numbers", misbill_layout(), "misnum N6", 1, {}, {}},
  };
  for (const auto& e : table) check(e);
}

// The decimals change while the length stays that of the layout: 12 for the tax invoice, cash sale
// and proforma, 10 for the export, note and job work layouts. Nine decimals are still taken, ten
// are refused with base::failure.
TEST(line_cursors, quantity_decimals_follow_prn_dec) {
  struct c {
    structure s;
    std::string qty;
  } cases[] = {
      {tmpbill_layout(sale_layout::tax_invoice, 0), "id_qty N12"},
      {tmpbill_layout(sale_layout::cash_sale, 3), "id_qty N12,3"},
      {tmpbill_layout(sale_layout::export_invoice, 4), "id_qty N10,4"},
      {tmpbill_layout(sale_layout::note, 9), "id_qty N10,9"},
      {tmpbill_layout(sale_layout::proforma, 1), "id_qty N12,1"},
      {tmpsale_layout(challan_layout::job_sent, 3), "id_qty N10,3"},
      {purtmp_layout(purchase_layout::purchase), "id_qty N12,4"},  // fixed, not prn_dec
  };
  // find gives a signed position, hence the cast before it is used as an index.
  for (const auto& k : cases)
    EXPECT_EQ(base_name(k.s[static_cast<size_t>(k.s.find("id_qty"))]), k.qty);
  EXPECT_THROW(tmpbill_layout(sale_layout::tax_invoice, 10), base::failure);
}

// The argument is the kind stored with the bill, not the letter on the button: button C makes a
// cash sale, whose kind is S, and kind C has no sale layout and throws. U and M share one layout.
TEST(line_cursors, sale_kinds_pick_their_layouts) {
  EXPECT_EQ(sale_layout_of("G"), sale_layout::tax_invoice);
  EXPECT_EQ(sale_layout_of("U"), sale_layout::unregistered);
  EXPECT_EQ(sale_layout_of("M"), sale_layout::unregistered);
  EXPECT_EQ(sale_layout_of("B"), sale_layout::bill_of_supply);
  EXPECT_EQ(sale_layout_of("S"), sale_layout::cash_sale);
  EXPECT_EQ(sale_layout_of("P"), sale_layout::export_invoice);
  EXPECT_THROW(sale_layout_of("C"), base::failure);
}

class line_cursor_folder : public testing::folder_harness {};

// The decimals are read from printset when a cursor is made, and making it again replaces the old
// one. The steps depend on each other, as every later cursor takes whatever prn_dec holds at that
// moment.
TEST_F(line_cursor_folder, made_from_printset_and_replaced_with_its_rows) {
  // Must run before the printset cursor is made, as it tests the fallback of 2 decimals.
  EXPECT_EQ(prn_dec(ses), 2) << "no printset";
  table::structure ps;
  ps.add("prn_dec", 'N', 1);
  // A cursor under the alias printset is enough for the lookup, so no table file is needed. The
  // reference is kept to change prn_dec between the steps.
  table::area& p = ses.create_cursor("printset", ps);
  p.append({{"prn_dec", table::value(3)}});

  table::area& first = create_tmpbill(ses, sale_layout::tax_invoice);
  // Index 13 is id_qty, the fourteenth field in both the tax invoice and the export layout.
  EXPECT_EQ(first.layout()[13].dec, 3);
  first.append({{"id_qty", table::value(base::decimal::parse("12.345"))}});
  // A quantity with more integer digits than N(12,3) allows is refused, never cut.
  EXPECT_THROW(first.replace("id_qty", table::value(base::decimal::parse("123456789.5"))),
               table::table_error);

  // The old cursor is read once more before the next create_tmpbill puts another in its place;
  // `first` must not be used after that.
  p.replace("prn_dec", table::value(0));
  EXPECT_EQ(first.layout()[13].dec, 3) << "a made cursor keeps its decimals";
  table::area& again = create_tmpbill(ses, sale_layout::export_invoice);
  // The new cursor is the one found under the alias, is the current work area, and has neither the
  // row appended above nor any index order.
  EXPECT_EQ(&again, ses.find("tmpbill"));
  EXPECT_EQ(&again, ses.current_or_none());
  EXPECT_EQ(again.reccount(), 0u);
  EXPECT_EQ(again.layout().size(), 101u);
  EXPECT_EQ(again.layout()[13].dec, 0);
  EXPECT_EQ(again.orders().size(), 0u);

  p.replace("prn_dec", table::value(5));
  // Index 14 is id_qty here, because the challan layout has id_short before it, one field more
  // than the sale layouts.
  EXPECT_EQ(create_tmpsale(ses, challan_layout::delivery).layout()[14].dec, 5);
  EXPECT_EQ(create_misbill(ses).layout().size(), 1u);
  EXPECT_EQ(create_purtmp(ses, purchase_layout::order).layout().size(), 49u);
}

}  // namespace
}  // namespace vemo::gst
