// The VAT billing menu's steps without windows: the line cursors of its buttons
// (names, types, widths, order), the quantity decimals read at each click, and
// the document context and last document each button leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "vat/menu/steps.h"

namespace vemo::vat {
namespace {

using base::date;
using gst::vat_layout;
using table::value;

// Cursor structures are turned into short texts such as "id_qty n10,2", so a whole layout compares
// as a list of strings; one full list is written out and the variants are derived from it. The
// step tests share a fixture that enters seven bills before each test. A test sets the print
// options or adds records, runs a step, and then reads the returned number, the document context
// and the line cursor. Options have to be set before the step, because it reads them when it runs.
std::string field_text(const table::field& f) {
  std::string t = f.name + " " + f.type;
  // Only C and N carry a length, and decimals appear only when they are not zero: "sn n3", "id_tax
  // n5,2", but "id_notpad m" and "id_chldt d" with the bare type letter.
  if (f.type == 'C' || f.type == 'N') t += std::to_string(f.len);
  if (f.type == 'N' && f.dec) t += "," + std::to_string(f.dec);
  return t;
}

// The texts keep the order of the structure, so comparing two lists also checks the order of the
// fields. Lowering the text makes the letter case of names and types irrelevant.
std::vector<std::string> fields(vat_layout which, int dec) {
  const table::structure l = gst::vat_cursor_layout(which, dec);
  std::vector<std::string> out;
  for (size_t i = 0; i < l.size(); ++i) out.push_back(base::lower(field_text(l[i])));
  return out;
}

// The VAT line layout, field by field.
const std::vector<std::string> vat_bill = {
    "sn n3",           "id_icode c15",   "id_iname c200",   "id_idesc c150",  "id_idesc2 c150",
    "id_tax n5,2",     "id_disc n5,2",   "id_notpad m",     "id_type c1",     "id_pack n10,3",
    "id_bags n5",      "id_pkg n5",      "id_pkg2 n5",      "id_qty n10,2",   "id_unit c4",
    "id_rate n11,3",   "id_amt n12,2",   "id_taxamt n10,2", "id_wgt n10,3",   "id_bw c1",
    "id_schgper n5,2", "id_pklist c50",  "tmpicode c4",     "mrp n12,2",      "id_mrp n10,2",
    "id_kg n10,3",     "id_chlno n5",    "id_chldt d",      "id_dcm n10,2",   "id_short c12",
    "id_dcmper n6,2",  "id_inch1 n8,2",  "id_inch2 n8,2",   "id_mm1 n8,2",    "id_mm2 n8,2",
    "id_costkg n10,2", "id_grpnm c50",   "itemnick c10",    "it_comcd c6",    "id_cd n10,2",
    "id_cdrt n5,2",    "id_td n10,2",    "id_tdrt n5,2",    "id_free n5,2",   "id_case n2",
    "id_pcs n5",       "id_discrs n7,2", "v_engno c30",     "v_chsno c30",    "v_color c20",
    "v_bookno c20",    "v_keyno c20",    "v_make c20",      "v_tempno c20",   "v_hypocd c4",
    "v_hyponm c35",    "v_motorno c35",  "v_model c50",     "v_modelnm c35",  "v_contno c35",
    "v_convno c35",    "v_chargno c35",  "id_spltdrt n5,2", "id_spltd n10,2", "id_sp2per n5,2",
    "id_sp2amt n10,2", "id_sp1per n5,2", "id_sp1amt n10,2"};

// The variant told by its changes: fields resized, fields left out.
std::vector<std::string> changed(std::vector<std::string> base,
                                 const std::vector<std::pair<std::string, std::string>>& to,
                                 const std::vector<std::string>& out) {
  // The blank after the name makes the prefix match the whole name: "id_idesc " does not hit
  // "id_idesc2 c150", nor "v_model " the field "v_modelnm c35". The list is a copy, so vat_bill
  // stays as it is for the next variant.
  for (auto& f : base)
    for (const auto& [name, now] : to)
      if (f.rfind(name + " ", 0) == 0) f = name + " " + now;
  // A name that is not in the list removes nothing and raises no error; a misspelt one shows only
  // as a failed comparison.
  for (const auto& o : out)
    std::erase_if(base, [&](const std::string& f) { return f.rfind(o + " ", 0) == 0; });
  return base;
}

TEST(vat_cursors, every_layout_field_by_field) {
  // 68 fields less the 8 left out give the 60 expected below.
  std::vector<std::string> ret =
      changed(vat_bill, {{"id_iname", "c100"}, {"id_idesc2", "c50"}, {"v_model", "c20"}},
              {"id_chldt", "v_motorno", "v_modelnm", "v_contno", "v_convno", "v_chargno",
               "id_spltdrt", "id_spltd"});
  // The sale return has v_model directly after v_chsno, so the field is taken out and put back
  // there. The + 1 needs v_chsno to be in the list; on end() it would be undefined.
  std::erase(ret, "v_model c20");
  ret.insert(std::find(ret.begin(), ret.end(), "v_chsno c30") + 1, "v_model c20");
  // The first 38 fields run from sn to itemnick; without id_chldt that makes 37.
  std::vector<std::string> order(vat_bill.begin(), vat_bill.begin() + 38);
  order = changed(
      order,
      {{"id_iname", "c100"}, {"id_idesc2", "c25"}, {"id_rate", "n11,2"}, {"id_pklist", "c20"}},
      {"id_chldt"});
  struct kase {
    vat_layout which;
    const char* cursor;
    size_t count;
    std::vector<std::string> want;  // empty: the count and the quantity alone
  };
  const std::vector<kase> cases = {
      {vat_layout::bill, "tmpbill", 68, vat_bill},
      {vat_layout::export_bill, "tmpbill", 67,
       changed(vat_bill, {{"id_iname", "c100"}, {"id_idesc2", "c25"}}, {"id_chldt"})},
      {vat_layout::proforma, "tmpbill", 63,
       changed(vat_bill, {{"id_iname", "c100"}, {"id_idesc2", "c50"}},
               {"id_chldt", "id_sp2per", "id_sp2amt", "id_sp1per", "id_sp1amt"})},
      {vat_layout::sale_return, "tmpbill", 60, ret},
      {vat_layout::sale_order, "tmpbill", 37, order},
      {vat_layout::purchase_order, "tmpsale", 19, {}},
      {vat_layout::challan, "tmpsale", 36, {}},
      {vat_layout::tax_free, "tmpsale", 33, {}},
      {vat_layout::purchase, "purtmp", 33, {}},
      {vat_layout::purchase_return, "purtmp", 26, {}},
  };
  for (const kase& k : cases) {
    // Five layouts share the name tmpbill, so the count is added to tell them apart: "tmpbill68",
    // "tmpbill60".
    SCOPED_TRACE(k.cursor + std::to_string(k.count));
    EXPECT_STREQ(gst::vat_cursor_name(k.which), k.cursor);
    const std::vector<std::string> got = fields(k.which, 2);
    EXPECT_EQ(got.size(), k.count);
    if (!k.want.empty()) {
      EXPECT_EQ(got, k.want);
    }
  }
  // The lists' quantities: prn_dec where the list follows it, three decimals where not.
  auto qty = [](vat_layout w) {
    // 4 differs from the usual 2 and from the fixed 3, so the answer shows whether the layout
    // followed the argument. A layout without id_qty gives an empty string, which fails the
    // comparison.
    for (const std::string& f : fields(w, 4))
      if (f.rfind("id_qty ", 0) == 0) return f;
    return std::string();
  };
  EXPECT_EQ(qty(vat_layout::purchase_order), "id_qty n10,4");
  EXPECT_EQ(qty(vat_layout::challan), "id_qty n10,4");
  EXPECT_EQ(qty(vat_layout::tax_free), "id_qty n10,3");
  EXPECT_EQ(qty(vat_layout::purchase), "id_qty n10,3");
  // These lists have no full expectation above, so their last field is checked along with the
  // count.
  EXPECT_EQ(fields(vat_layout::challan, 2).back(), "id_hsn c10");
  EXPECT_EQ(fields(vat_layout::purchase, 2).back(), "id_hc n8,2");
  EXPECT_EQ(fields(vat_layout::purchase_return, 2).back(), "tmpicode c4");
  EXPECT_EQ(fields(vat_layout::purchase_order, 2).back(), "mrp n12,2");
}

// GoogleTest builds a new fixture for each test, so records and options of one test do not reach
// the next. The member y is constructed before the constructor body runs, which lets the body
// enter bills.
class vat_steps : public ::testing::Test {
 protected:
  vat_steps() {
    // Kind V has 3 and 7 in the blank series and 9 in series A, so the last V bill is 9 or 7
    // depending on whether the series counts. There is no bill of kind C.
    for (auto [kind, sr, num] : {std::tuple{"V", " ", 3L},
                                 {"V", " ", 7L},
                                 {"V", "A", 9L},
                                 {"R", " ", 4L},
                                 {"S", " ", 2L},
                                 {"E", " ", 5L},
                                 {"G", " ", 8L}})
      y.bill(kind, num, date(2024, 6, 1), {{"im_sr", sr}});
  }
  // The callback stands in for the series form: it may write ctx.doc.invsr. Tests that leave
  // mul_sr alone pass an empty function.
  long bill(const std::string& kind, const std::function<void()>& ask = {}) {
    return bill_steps(*y.s, y.ctx, kind, ask);
  }
  gst::testing::sale_year y{"vat_steps"};
};

TEST_F(vat_steps, each_bill_button_on_the_last_bill_of_its_kind) {
  y.printset({{"itemshow", "Y"}});
  // Series off: V takes every series, so 9 of series A is the last.
  for (auto [kind, num] : {std::pair{"V", 9L}, {"R", 4L}, {"C", 0L}, {"S", 2L}, {"E", 5L}}) {
    // A stale number is planted so that the 0 expected below proves the step cleared it. The last
    // number comes back as the return value, not in doc.num.
    y.ctx.doc.num = 99;
    EXPECT_EQ(bill(kind), num) << kind;
    EXPECT_EQ(y.ctx.doc.vr, kind);
    EXPECT_EQ(y.ctx.doc.invsr, " ");
    EXPECT_EQ(y.ctx.doc.num, 0);
    EXPECT_EQ(y.ctx.doc.showdet, 1);
    EXPECT_TRUE(y.ctx.billing.fstload);
    table::area& lines = y.s->select("tmpbill");
    // Kind E gets the export layout, which lacks id_chldt; the other kinds tried here get the full
    // one.
    EXPECT_EQ(lines.layout().size(), std::string(kind) == "E" ? 67u : 68u) << kind;
    EXPECT_EQ(lines.reccount(), 0u);
    table::area& bm = y.area("billmst");
    EXPECT_EQ(bm.current_order()->name(), "imvrnum");
    // Kind C has no bill and returns 0, so there is no record to stand on.
    if (num) {
      EXPECT_EQ(bm.number("im_num").to_ll(), num);
    }
  }
}

TEST_F(vat_steps, series_on_asks_and_esc_keeps_the_blank_series) {
  y.printset({{"mul_sr", "Y"}});
  EXPECT_EQ(bill("V", [this] { y.ctx.doc.invsr = "A"; }), 9);
  // The call before left series A in the context. A callback that changes nothing still gives 7,
  // so the step blanks the series before it asks.
  EXPECT_EQ(bill("V", [] {}), 7);  // Esc in the series form: the blank series
  EXPECT_EQ(y.ctx.doc.invsr, " ");
  // Series B has no bills, which gives 0 and not the last number of another series.
  EXPECT_EQ(bill("V", [this] { y.ctx.doc.invsr = "B"; }), 0);
}

TEST_F(vat_steps, the_quantity_takes_prn_dec_at_each_click) {
  y.printset({{"prn_dec", value(base::decimal(3))}});
  bill("R");
  table::area* first = &y.s->select("tmpbill");
  EXPECT_EQ(first->layout()[static_cast<size_t>(first->column("id_qty"))].dec, 3);
  y.printset({{"prn_dec", value(base::decimal(1))}});
  bill("R");
  // The cursor is selected again after the second click. Its 1 decimal in place of 3 shows that
  // the layout was built anew and not kept from the first click.
  table::area& next = y.s->select("tmpbill");
  EXPECT_EQ(next.layout()[static_cast<size_t>(next.column("id_qty"))].dec, 1);
}

TEST_F(vat_steps, short_search_tags_the_service_and_export_lines_unordered) {
  y.printset({{"short_srch", "Y"}});
  for (auto [kind, tagged] : {std::pair{"S", true}, {"E", true}, {"V", false}}) {
    bill(kind);
    table::area& lines = y.s->select("tmpbill");
    EXPECT_EQ(lines.find_order("itmshort") != nullptr, tagged) << kind;
    // The order may exist, but the lines must stay in entry order, so none is current even where
    // itmshort was made.
    EXPECT_EQ(lines.current_order(), nullptr) << kind;
  }
}

// Each master gets one record with a number of its own, so a step that reads the wrong table
// returns a recognisable wrong number.
TEST_F(vat_steps, the_other_documents) {
  y.area("saleret").append({{"im_vr", "R"}, {"im_num", value(6LL)}});
  y.area("srmst").append({{"im_vr", "L"}, {"im_num", value(3LL)}});
  y.area("somst").append({{"im_vr", "O"}, {"im_num", value(12LL)}});
  y.area("prmst").append({{"im_vr", "X"}, {"im_num", value(21LL)}});
  EXPECT_EQ(performa_steps(*y.s, y.ctx), 6);
  // Unlike the bills of kind S and E, the proforma leaves itmshort as the current order, and here
  // short_srch was not set.
  EXPECT_EQ(y.s->select("tmpbill").current_order()->name(), "itmshort");
  EXPECT_EQ(sale_return_steps(*y.s, y.ctx, "L"), 3);
  EXPECT_EQ(y.s->select("tmpbill").layout().size(), 60u);
  // srmst holds only kind L. The fixture's bill 2 of kind S lies in billmst and must not be found.
  EXPECT_EQ(sale_return_steps(*y.s, y.ctx, "S"), 0);
  EXPECT_EQ(sale_order_steps(*y.s, y.ctx), 12);
  EXPECT_EQ(y.ctx.doc.vr, "O");
  tax_free_steps(*y.s, y.ctx);
  // Here the series is an empty string, not the single blank the bill buttons leave.
  EXPECT_EQ(y.ctx.doc.invsr, "");
  EXPECT_EQ(y.area("billmst").number("im_num").to_ll(), 4);  // the retail bills, kind R
  EXPECT_EQ(y.s->select("tmpsale").layout().size(), 33u);
  // The record was entered with kind X while the context says D, so the last number is not
  // filtered by kind.
  EXPECT_EQ(purchase_return_steps(*y.s, y.ctx), 21);  // whatever its kind
  EXPECT_EQ(y.ctx.doc.vr, "D");
  EXPECT_EQ(y.s->select("purtmp").layout().size(), 26u);
}

}  // namespace
}  // namespace vemo::vat
