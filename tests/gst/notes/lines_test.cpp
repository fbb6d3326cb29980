/*
 * Drives one note line through the steps of the entry grid: an item code is taken, cells are left,
 * and rate, quantity, amount and tax are read back from the cursor. The fixture holds a line_env,
 * e, that carries the dates, sale type, price list, party and trade switches into these calls.
 * Tests change e and the current row as they go, so later steps within a test depend on what
 * earlier ones left behind. The remaining tests cover lines imported from bills and challans, the
 * columns of the grid, and the look-up of earlier rates and descriptions.
 */
#include "gst/notes/lines.h"

#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/notes/note_year.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using table::area;
using table::value;
using testing::note_year;

decimal d(const char* s) { return decimal::parse(s); }

class note_lines : public ::testing::Test {
 protected:
  // Item 0010 carries two sets of rates, so a test can tell which one was picked: osgst and ocgst
  // give 6 + 6 = 12 without cess, sgst and cgst give 9 + 9 = 18 with a cess of 1. The cursor gets
  // one blank row, because the calls under test write to the current row.
  note_lines() {
    y.area("items").append({{"item_code", "0010"},
                            {"item_desc", "RICE"},
                            {"hsn", "1006"},
                            {"item_unit", "KGS"},
                            {"item_size", "0"},
                            {"item_size1", "5 KG"},
                            {"osgst", d("6")},
                            {"ocgst", d("6")},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"adl_tax", d("1")},
                            {"item_rate", d("150")},
                            {"item_rate2", d("200")}});
    y.area("items").append({{"item_code", "0011"}, {"item_desc", "OIL"}, {"item_rate2", d("300")}});
    lines = &gst::create_tmpbill(*y.s, gst::sale_layout::note, 2);
    lines->append_blank();
    e.dt = date(2025, 9, 22);
    e.sc = "S";
  }
  // Moves the shared items table itself, so the returned reference stands on the wanted row only
  // until the table is moved again. An unknown code leaves it at end of file.
  area& item(const char* code) {
    area& it = y.area("items");
    it.go_top();
    while (!it.eof() && base::alltrim(it.text("item_code")) != code) it.skip();
    return it;
  }
  void take(const char* code) { take_item(*y.s, *lines, item(code), e); }
  decimal n(const char* col) { return lines->number(col); }
  note_year y{"vemo_note_lines"};
  area* lines = nullptr;
  line_env e;
};

// The item's rates change on 22 September 2025, and the reference date decides when there is one:
// a note of 25 September against a bill of 10 August still takes 12. With an empty refdt the
// note's own date decides.
TEST_F(note_lines, rates_by_date_against_bill_and_fixed_rates) {
  struct {
    date dt, refdt;
    bool own;
    const char* tax;
    const char* cess;
  } cases[] = {
      {date(2025, 9, 21), date(), false, "12", "0"},
      {date(2025, 9, 22), date(), false, "18", "1"},
      {date(2025, 9, 25), date(2025, 8, 10), false, "12", "0"},
      {date(2025, 9, 25), date(), false, "18", "1"},
      {date(2025, 9, 1), date(), true, "5", "0.5"},  // the type's own rates, whatever the dates
      {date(2025, 9, 25), date(2025, 8, 10), true, "5", "0.5"},
  };
  for (const auto& c : cases) {
    e.dt = c.dt;
    e.refdt = c.refdt;
    e.own_account = c.own;
    // Set for each case, including those where own_account is false, which shows that the type's
    // rates are ignored there. When used they give 2.5 + 2.5 = 5 and a cess of 0.5.
    e.g_sgst = d("2.5");
    e.g_cgst = d("2.5");
    e.g_agst = d("0.5");
    take("0010");
    EXPECT_EQ(n("id_tax"), d(c.tax)) << c.dt.dmy() << " " << c.refdt.dmy();
    EXPECT_EQ(n("id_schgper"), d(c.cess)) << c.dt.dmy();
  }
  // The size "0" is blanked in the master, and the line takes the second size.
  EXPECT_EQ(base::alltrim(item("0010").text("item_size")), "");
  EXPECT_EQ(base::alltrim(lines->text("id_idesc")), "5 KG");
  EXPECT_EQ(base::alltrim(lines->text("id_hsn")), "1006");
}

// 18 % of 100.05 is 18.009. Type S gives 18.00, which is two halves of 9.0045 each rounded to
// 9.00, while C and O round the whole to 18.01. With round_tax the result is whole rupees for
// either type.
TEST_F(note_lines, amount_and_tax_of_a_line) {
  struct {
    const char* sc;
    bool round_tax;
    const char* tax;
  } cases[] = {{"S", false, "18.00"},
               {"C", false, "18.01"},
               {"O", false, "18.01"},
               {"S", true, "18"},
               {"C", true, "18"}};
  for (const auto& c : cases) {
    e.sc = c.sc;
    e.round_tax = c.round_tax;
    lines->replace({{"id_qty", d("1")},
                    {"id_rate", d("100.05")},
                    {"id_tax", d("18")},
                    {"id_disc", d("0")},
                    {"id_disc2", d("0")}});
    amount_left(*lines, e);
    EXPECT_EQ(n("id_amt"), d("100.05"));
    EXPECT_EQ(n("id_taxamt"), d(c.tax)) << c.sc << c.round_tax;
  }
  // With rates including tax the tax amount stays.
  e.incl = true;
  lines->replace({{"id_taxamt", d("7")}});
  amount_left(*lines, e);
  EXPECT_EQ(n("id_taxamt"), d("7"));
  // The switches go back to plain values, since e is shared by the steps that follow.
  e.incl = false;
  e.sc = "S";
  e.round_tax = false;
  // 10 x 100 less 10 % less 5 %.
  lines->replace(
      {{"id_qty", d("10")}, {"id_rate", d("100")}, {"id_disc", d("10")}, {"id_disc2", d("5")}});
  // The second discount works on what the first leaves: 1000, then 900, then 855.
  amount_left(*lines, e);
  EXPECT_EQ(n("id_amt"), d("855.00"));
  // A tax-inclusive rate typed negative.
  struct {
    const char* rate;
    const char* net;
    const char* amt;
  } negative[] = {{"-105", "100.00", "100.00"}, {"-1", "-1", "-1.00"}};
  // The minus sign marks a rate that includes tax: -105 at 5 % becomes 105 / 1.05 = 100.00. A rate
  // of -1 is not converted and runs through to a negative amount.
  for (const auto& c : negative) {
    lines->replace({{"id_qty", d("1")},
                    {"id_rate", d(c.rate)},
                    {"id_tax", d("5")},
                    {"id_schgper", d("0")},
                    {"id_disc", d("0")},
                    {"id_disc2", d("0")}});
    rate_left(*lines, e);
    EXPECT_EQ(n("id_rate"), d(c.net)) << c.rate;
    EXPECT_EQ(n("id_amt"), d(c.amt)) << c.rate;
  }
}

// Price list 2 reads item_rate2, and the list discount is taken off the rate at once: 200 less 10
// % is 180.00. id_disc still shows the 10, so the amount must not deduct it again: 3 x 180 is
// 540.00, not 486.00.
TEST_F(note_lines, rate_list_party_rate_and_a_code_re_entered) {
  e.lst = 2;
  e.lstdisc = d("10");
  take("0010");
  EXPECT_EQ(n("id_disc"), d("10"));
  EXPECT_EQ(n("id_rate"), d("180.00"));
  lines->replace({{"id_qty", d("3")}});
  amount_left(*lines, e);
  EXPECT_EQ(n("id_amt"), d("540.00"));  // no further discount
  // Before its rate the line has not remembered its item: the code again resets it.
  take("0010");
  EXPECT_EQ(n("id_qty"), d("0"));
  lines->replace({{"id_qty", d("3")}, {"id_rate", d("170")}});
  // Leaving the rate cell is what makes the line remember its item. From then on the same code
  // keeps the typed quantity and rate.
  rate_left(*lines, e);
  take("0010");
  EXPECT_EQ(n("id_qty"), d("3"));
  EXPECT_EQ(n("id_rate"), d("170"));
  // A party rate of 0 stands.
  y.area("pt_it_rt").append({{"code", "0100"}, {"it_code", "0011"}, {"it_rate", d("0")}});
  e.pcode = "0100";
  e.lstdisc = decimal();
  take("0011");
  EXPECT_EQ(n("id_rate"), d("0"));
  // No party rate is stored for 0200, so the rate falls back to list 2.
  e.pcode = "0200";
  lines->append_blank();
  take("0011");
  EXPECT_EQ(n("id_rate"), d("300"));
  // Only the exact single capital letter is expanded. Other text comes back trimmed, so a
  // lower-case b stays as it is.
  EXPECT_EQ(note_unit("K"), "KGS");
  EXPECT_EQ(note_unit("KG"), "KG");
  EXPECT_EQ(note_unit(" b "), "b");
  EXPECT_EQ(note_unit("B"), "BAGS");
  EXPECT_EQ(note_unit("Q"), "SqFt");
}

// Bill 6, challan 2 and the challan line of kind G are there to be left out: they differ from the
// wanted rows by number, by inv_ok and by id_vr.
TEST_F(note_lines, imports_of_a_bill_and_of_pending_challans) {
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_sr", " "},
               {"id_num", value(5)},
               {"id_icode", "0010"},
               {"id_qty", d("2")},
               {"id_amt", d("200")},
               {"id_sgstrt", d("9")},
               {"id_cgstrt", d("9")},
               {"id_sgstamt", d("18")},
               {"id_cgstamt", d("18")},
               {"id_agstrt", d("1")}});
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_sr", " "},
               {"id_num", value(6)},
               {"id_icode", "0011"},
               {"id_qty", d("1")}});
  EXPECT_EQ(import_bill(*y.s, *lines, "G", " ", 5, false), 1);
  // The blank row added by the fixture is gone, so the import does not leave an empty line ahead
  // of the bill's own.
  EXPECT_EQ(lines->reccount(), 1u);
  EXPECT_EQ(n("id_tax"), d("18"));
  // The two stored halves are added, 9 + 9 for the rate and 18 + 18 for the amount; nothing is
  // recalculated from the 200.
  EXPECT_EQ(n("id_taxamt"), d("36"));
  EXPECT_EQ(n("id_schgper"), d("1"));
  EXPECT_EQ(base::alltrim(lines->text("id_iname")), "RICE");
  EXPECT_EQ(base::alltrim(lines->text("tmpicode")), "0010");

  y.area("chlmst").append({{"im_vr", "C"}, {"im_num", value(1)}, {"im_ccode", "0100"}});
  y.area("chlmst").append(
      {{"im_vr", "C"}, {"im_num", value(2)}, {"im_ccode", "0100"}, {"inv_ok", "Y"}});
  y.area("chldata").append({{"id_vr", "C"},
                            {"id_num", value(1)},
                            {"id_icode", "0010"},
                            {"id_qty", d("4")},
                            {"id_amt", d("100")}});
  y.area("chldata").append({{"id_vr", "G"},
                            {"id_num", value(1)},
                            {"id_icode", "0011"},
                            {"id_qty", d("9")},
                            {"id_amt", d("900")}});
  EXPECT_EQ(pending_challans(*y.s, "0100"), 1);
  // Ticks the current row of the cursor that pending_challans has just built; import_challans
  // takes its choice from there.
  y.s->select("tmpchl").replace({{"ok", "Y"}});
  lines->zap();
  // The rates come from the caller here, not from the item: 5 % of 100 is 5.00, and the cess of 10
  // % is worked on that tax, adding 0.50.
  EXPECT_EQ(import_challans(*y.s, *lines, e, {d("5"), d("10"), false}), 1);
  lines->go_top();
  EXPECT_EQ(n("id_qty"), d("4"));
  EXPECT_EQ(n("id_chlno"), d("1"));
  EXPECT_EQ(n("id_taxamt"), d("5.50"));  // 5.00 and 10 % of it
}

TEST_F(note_lines, trade_switches_shape_the_grid_and_the_amount) {
  // The columns 4, 6, 7 and 9 by switch: field, header, typed.
  auto shown = [](const trade_switches& t, bool list_disc = false) {
    std::string out;
    for (const note_column& c : note_grid(t, true, false, false, list_disc))
      if (c.number == 4 || c.number == 6 || c.number == 7 || c.number == 9)
        out += (out.empty() ? "" : " ") + c.field + ":" + c.header + (c.editable ? "+" : "-");
    return out;
  };
  struct {
    trade_switches t;
    bool list_disc;
    const char* columns;
  } grids[] = {
      {{}, false, "id_idesc:SIZE / DETAIL+ id_tax:GST%- id_disc:DISC%+ id_qty:QUANTITY+"},
      {{}, true, "id_idesc:SIZE / DETAIL+ id_tax:GST%- id_disc:DISC%- id_qty:QUANTITY+"},
      {{.bags = true},
       false,
       "id_idesc:SIZE / DETAIL+ id_tax:GST%- id_bags:BAGS+ id_qty:QUANTITY+"},
      {{.paint = true}, false, "id_pack:Packing- id_tax:GST%- id_bags:BAGS+ id_qty:Weight+"},
      {{.brisken = true},
       true,
       "id_idesc:SIZE / DETAIL+ id_tax:GST%- id_idesc2:ARTICLE- id_qty:QUANTITY+"},
      {{.footwear = true},
       false,
       "id_idesc:SIZE / DETAIL+ id_bags:Pkgs.+ id_pack:Qty.+ id_qty:Total Qty.+"},
      // A later switch replaces an earlier one's column.
      {{.bags = true, .fabric = true},
       false,
       "id_idesc:SIZE / DETAIL+ id_pack:MTR+ id_qty:QTY+ id_wgt:Total MTR.-"},
  };
  for (const auto& g : grids) EXPECT_EQ(shown(g.t, g.list_disc), g.columns);
  for (const note_column& c : note_grid({}, false, false, true, false))
    EXPECT_FALSE(c.editable) << c.header;  // view mode

  // The amount and quantity of a line by switch and cell.
  enum cell { discount, quantity, rate };
  // Footwear works the quantity as packages times contents, 3 x 12 = 36, and overwrites the typed
  // one; at 100 less 10 % that is 3240.00. Paint does the same with bags, 4 x 2.5 = 10, but
  // charges by the bag, 4 x 100. Fabric keeps the pieces and charges the metres, 4 x 2.5 x 100 =
  // 1000.00.
  struct {
    trade_switches t;
    cell left;
    const char *qty, *bags, *pack, *disc;
    const char *want_qty, *want_amt;
  } amounts[] = {
      {{.paint = true}, discount, "1", "4", "2.5", "0", "10", "400.00"},  // bags x rate
      {{.paint = true}, quantity, "3", "0", "2.5", "0", "3", "300.00"},   // no bags: qty x rate
      {{.footwear = true}, discount, "1", "3", "12", "10", "36", "3240.00"},
      {{.footwear = true}, quantity, "5", "3", "12", "10", "36", "3600.00"},  // no discount after
      {{.footwear = true}, rate, "5", "2", "6", "0", "12", "1200.00"},
      {{.fabric = true}, quantity, "4", "0", "2.5", "10", "4", "1000.00"},  // 10 metres, no
                                                                            // discount
      {{.fabric = true}, quantity, "4", "0", "0", "10", "4", "400.00"},     // no metres: pieces
  };
  for (const auto& a : amounts) {
    e.trade = a.t;
    lines->replace({{"id_qty", d(a.qty)},
                    {"id_bags", d(a.bags)},
                    {"id_pack", d(a.pack)},
                    {"id_rate", d("100")},
                    {"id_disc", d(a.disc)},
                    {"id_disc2", d("0")},
                    {"id_tax", d("5")}});
    if (a.left == discount) discount_left(*lines, e);
    if (a.left == quantity) quantity_left(*lines, e);
    if (a.left == rate) rate_left(*lines, e);
    EXPECT_EQ(n("id_qty"), d(a.want_qty)) << a.want_amt;
    EXPECT_EQ(n("id_amt"), d(a.want_amt)) << a.want_qty;
    // Half of the 5 % comes out exact to the paisa for each amount in the table, so rounding by
    // halves or as a whole gives the same tax.
    EXPECT_EQ(n("id_taxamt"), base::round(d(a.want_amt) * d("0.05"), 2)) << a.want_amt;
  }
  // The last row had no metres per piece, so the total metres must return to 0 and not keep the 10
  // of the row before.
  EXPECT_EQ(n("id_wgt"), d("0"));
  // The line calculator's result: the rate, or the quantity; 0 leaves the line.
  lines->replace({{"id_qty", d("2")}, {"id_rate", d("7")}});
  calculator_result(*lines, {.trade = {.zvo = true}}, d("0"));
  calculator_result(*lines, {.trade = {.zvo = true}}, d("9.5"));
  calculator_result(*lines, {.trade = {.tobrane = true}}, d("24"));
  EXPECT_EQ(n("id_rate"), d("9.5"));
  EXPECT_EQ(n("id_qty"), d("24"));
  // A switch is on for Y and off for N or when its name is absent from the settings.
  EXPECT_EQ(trade_switches::of({{"PAINT", value("Y")}, {"FABRIC", value("N")}}).paint, true);
  EXPECT_EQ(trade_switches::of({{"FABRIC", value("N")}}).fabric, false);
}

TEST_F(note_lines, earlier_rates_and_descriptions_of_an_item) {
  // Writes a sale line and its description under the same item and date. The number doubles as the
  // day in June 2024, so it must be a valid day, and a higher number means a later sale.
  auto line = [&](const char* vr, int num, const char* party, const char* code, const char* rate,
                  const char* desc) {
    y.area("srdata").append({{"id_vr", vr},
                             {"id_num", value(num)},
                             {"id_date", date(2024, 6, num)},
                             {"id_ccode", party},
                             {"id_icode", code},
                             {"id_qty", d("2")},
                             {"id_rate", d(rate)}});
    y.area("mr_trn").append(
        {{"mrt_icode", code}, {"mrt_idesc", desc}, {"mrt_date", date(2024, 6, num)}});
  };
  line("C", 3, "0100", "0010", "50", "RED");
  line("D", 7, "0100", "0010", "55", "BLUE");
  line("C", 9, "0200", "0010", "60", "RED");
  line("C", 4, "0100", "0011", "70", "");
  // Notes C 3 and D 7 count whatever their kind; C 9 belongs to another party and C 4 to another
  // item. The later one is listed first.
  EXPECT_EQ(earlier_rates(*y.s, "0010", "0100"), 2);
  std::vector<std::string> last;
  y.s->select("lastrate").scan([&](area& a) {
    last.push_back(a.get("date").day().dmy() + "|" + a.text("desc") + "|" +
                   a.number("qty").normalized().str() + "|" + a.number("rate").normalized().str());
  });
  EXPECT_EQ(last, (std::vector<std::string>{"07/06/2024|D-    7|2|55", "03/06/2024|C-    3|2|50"}));
  EXPECT_EQ(earlier_rates(*y.s, "", "0100"), 0);
  // RED was entered twice but is listed once, and the texts keep the padding to 35 characters.
  EXPECT_EQ(descriptions(*y.s, "0010", true),
            (std::vector<std::string>{base::padr("RED", 35), base::padr("BLUE", 35)}));
  // The only description stored for this item is blank, and blanks are not offered.
  EXPECT_TRUE(descriptions(*y.s, "0011", true).empty());
}

}  // namespace
}  // namespace vemo::gst::notes
