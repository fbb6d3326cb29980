// The VAT-15 e-file workbook on a small template of ours: the template filler's
// inserted rows, check boxes and active sheet, the quarter's cells as a table of
// cases, the refusals before any write, and the copy read back by LibreOffice.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "base/failure.h"
#include "base/paths.h"
#include "efile_book.h"
#include "platform/workbook_fill.h"
#include "runtime/scripted_messages.h"
#include "support/files.h"
#include "support/office.h"
#include "support/package_entries.h"
#include "support/temp_folder.h"
#include "vat/quarterly/efile.h"

namespace vemo::vat::quarterly {
namespace {

namespace fs = std::filesystem;
using platform::workbook_template;

decimal d(const char* t) { return decimal::parse(t); }

// A missing entry reads as an empty string, which is how the test below sees that the calculation
// chain is gone.
std::string part(const std::string& file, const std::string& name) {
  const auto all = vemo::testing::package_entries(file);
  const auto it = all.find(name);
  return it == all.end() ? std::string() : it->second;
}

// Gives each test its own folder, template and second-quarter input. A test changes `r` and `in`,
// calls fill, and then reads the copy, `sums` and `msg`.
class efile : public ::testing::Test {
 protected:
  efile() {
    testing::write_efile_template(tpl);
    r.quarter = 2;
    r.from = date(2024, 7, 1);
    r.to = date(2024, 9, 30);
    // A pointer to the fixture's own record: tests may assign a new value to `r`, and the input
    // sees it without being set again.
    in.r = &r;
    // Filled by position: mobile, email, pin and PAN come first, then the address, one part of
    // which is left empty.
    in.d = {"98140 12345", "accounts@alpha.in", "141001", "AAAPA1234A", "12 MALL ROAD", "", "LUDHIANA"};
    in.org_tin = "03561234567";
    in.org_name = "ALPHA TRADERS";
    in.org_fy = "2024-2025";
    in.org_add1 = " 12 MALL ROAD ";
    in.org_add3 = "LUDHIANA";
    in.org_ph2 = "98140 12345";
    in.org_distt = "LUDHIANA";
  }
  ~efile() override { fs::remove_all(dir); }

  // The filled copy's path.
  std::string fill(const std::string& name = "VAT-15.xlsm") {
    // The default name means that repeated calls in one test write to the same path. The sums are
    // those of the latest call, so check them before filling again.
    const fs::path out = dir / name;
    sums = write_efile({tpl, out}, in, msg);
    return out.string();
  }

  // Has to stay above `tpl`, whose initializer uses it; members are initialized in the order they
  // are declared.
  fs::path dir = vemo::testing::fresh_folder("vemo_efile");
  fs::path tpl = dir / "tpl.xlsm";
  return_record r;
  efile_input in;
  efile_sums sums;
  runtime::scripted_messages msg;
};

// The default town is in small letters with a trailing blank, while the sheets are expected to
// show LUDHIANA. The category reads Taxable Sale here and comes out as "Sale to Taxable Person".
party_line sale(const char* party, const char* taxable, const char* rate, const char* vat,
                const char* tin = "03123456789", const char* town = "ludhiana ") {
  party_line l;
  l.pname = party;
  l.vrn = tin;
  l.ptown = town;
  l.taxable = d(taxable);
  l.taxrt = d(rate);
  l.vatamt = d(vat);
  l.com_name = "RICE";
  l.catg = "Taxable Sale";
  return l;
}

// The state is Haryana whatever the TIN, so a row that shows Punjab got it from the TIN. Of the
// invoice and GR numbers the digits are what reaches the sheet: INV/0042 gives 42 and GR-7 gives
// 7.
state_line inter(const char* party, const char* vog, const char* tin, const char* catg) {
  state_line l;
  l.pname = party;
  l.vog = d(vog);
  l.vrn = tin;
  l.catg = catg;
  l.state = "Haryana";
  l.invno = "INV/0042";
  l.doi = date(2024, 7, 5);
  l.grno = "GR-7";
  return l;
}

// The filler on the template alone: two copies of VAT-23's detail row.
TEST_F(efile, the_filler_inserts_rows_ticks_boxes_and_leaves_the_rest) {
  const std::string out = (dir / "rows.xlsm").string();
  {
    // The block ends the template object's life before the saved copy is opened.
    workbook_template t(tpl.string());
    // Two copies of row 42 go in as rows 43 and 44, so what stood on row 43 or lower moves down by
    // two.
    t.insert_rows("VAT-23", 42, 2);
    t.check_box("VAT-23", "Check Box 4006", true);
    // This box is ticked in the template, so the call has to clear a mark and not merely leave one
    // out.
    t.check_box("worksheet 1", "Check Box 654", false);
    // A box name the sheet does not have is refused instead of being passed over.
    EXPECT_THROW(t.check_box("VAT-23", "Check Box 1", true), std::runtime_error);
    t.activate("INDEX SHEET");
    t.save_as(out);
  }
  workbook_template back(out);
  // The copies carry the row's style and formula; the rows below moved down.
  for (int row : {43, 44}) {
    const std::string n = std::to_string(row);
    EXPECT_EQ(back.style("VAT-23!F" + n), "1") << row;
    EXPECT_EQ(back.formula("VAT-23!Q" + n), "ROUND(N" + n + "*M" + n + "/100,0)") << row;
  }
  EXPECT_EQ(back.formula("VAT-23!Q42"), "ROUND(N42*M42/100,0)");
  // The total moved from row 44 to 46. Its range Q42:Q43 became Q42:Q45 because the old row 43 is
  // now row 45.
  EXPECT_EQ(back.formula("VAT-23!Q46"), "SUM(Q42:Q45)");
  // The range above the insert stays at 38 to 39, and the small letters are kept as they were.
  EXPECT_EQ(back.formula("VAT-23!U46"), "SUM(u38:u39)+SUM(u42:u45)");
  EXPECT_EQ(back.value("VAT-23!G52"), "NOTE");
  EXPECT_EQ(back.value("VAT-23!G50"), "");
  EXPECT_EQ(back.value("VAT-24!G50"), "NOTE");  // another sheet stays
  // sheet5.xml is VAT-23. The merge on the detail row is repeated for both copies, the note's
  // merge moves from row 50 to 52, and the validation stretches to H44.
  const std::string sheet = part(out, "xl/worksheets/sheet5.xml");
  for (const char* has : {"<mergeCell ref=\"X43:Y43\"", "<mergeCell ref=\"X44:Y44\"",
                          "<mergeCell ref=\"G52:H52\"", "sqref=\"H42:H44\"", testing::tpl_protection})
    EXPECT_NE(sheet.find(has), std::string::npos) << has;
  EXPECT_NE(part(out, "xl/drawings/drawing1.xml").find("<xdr:row>51</xdr:row>"), std::string::npos);
  EXPECT_NE(part(out, "xl/workbook.xml").find("'VAT-23'!$A$1:$Z$52"), std::string::npos);
  // Three places have to agree on the active sheet: the workbook's tab index, the new sheet's mark
  // and the removed mark on VAT-18. Two marked sheets would open as a group, and typing would go
  // to both.
  EXPECT_NE(part(out, "xl/workbook.xml").find("activeTab=\"0\""), std::string::npos);
  EXPECT_NE(part(out, "xl/worksheets/sheet1.xml").find("tabSelected=\"1\""), std::string::npos);
  EXPECT_EQ(part(out, "xl/worksheets/sheet3.xml").find("tabSelected"), std::string::npos);
  // Moved cells leave no calculation chain behind.
  EXPECT_TRUE(part(out, "xl/calcChain.xml").empty());
  // Dropping the chain means dropping its content type and its relationship as well; either one
  // left over would point to an entry that is not there.
  EXPECT_EQ(part(out, "[Content_Types].xml").find("calcChain"), std::string::npos);
  EXPECT_EQ(part(out, "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
  // The boxes, in the control properties and the legacy shapes.
  EXPECT_TRUE(back.checked("VAT-23", "Check Box 4006"));
  EXPECT_FALSE(back.checked("worksheet 1", "Check Box 654"));
  EXPECT_FALSE(back.checked("worksheet 1", "Check Box 656"));
  EXPECT_NE(part(out, "xl/drawings/vmlDrawing5.vml").find("<x:Checked>1</x:Checked>"),
            std::string::npos);
  // "Checkbox" in the shape's type does not match this search, so a hit could come only from a
  // tick mark.
  EXPECT_EQ(part(out, "xl/drawings/vmlDrawing7.vml").find("Checked"), std::string::npos);
  // Every other entry byte for byte.
  const std::set<std::string> written = {
      "[Content_Types].xml",      "xl/_rels/workbook.xml.rels", "xl/workbook.xml",
      "xl/worksheets/sheet1.xml", "xl/worksheets/sheet3.xml",   "xl/worksheets/sheet5.xml",
      "xl/drawings/drawing1.xml", "xl/drawings/vmlDrawing5.vml", "xl/drawings/vmlDrawing7.vml",
      "xl/ctrlProps/ctrlProp6.xml", "xl/ctrlProps/ctrlProp8.xml", "xl/calcChain.xml"};
  const auto before = vemo::testing::package_entries(tpl.string());
  const auto after = vemo::testing::package_entries(out);
  // Compares the entries outside the set above, which names those the calls had reason to change:
  // ctrlProp6 is VAT-23's box, ctrlProp8 is Check Box 654, and sheet3 is there for its lost tab
  // mark.
  for (const auto& [name, bytes] : before)
    if (!written.count(name)) {
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  // One fewer entry: the chain went and nothing was added.
  EXPECT_EQ(after.size(), before.size() - 1);  // the chain
}

// The quarter's cells as a table of cases, each on a fresh copy of the template.
TEST_F(efile, the_cells_of_the_quarter) {
  struct expect_case {
    const char* name;
    // Changes the defaults that the loop has just restored, so a case shows only what differs from
    // an empty quarter.
    std::function<void(return_record&, efile_input&)> set;
    // Compared as exact text, padding included: VAT-23 numbers its rows "   1", VAT-19 "    1" and
    // VAT-18 a plain "1".
    std::map<std::string, std::string> cells;  // "Sheet!A1" -> value ("" empty)
    std::map<std::string, bool> boxes;         // "Sheet|Check Box n"
  };
  // The first case is the baseline: without rows the detail rows stay blank, the counters keep the
  // template's numbers and the nil boxes are ticked.
  const std::vector<expect_case> cases = {
      {"no rows: the nil boxes, nothing inserted",
       [](return_record&, efile_input&) {},
       {{"INDEX SHEET!H16", "03561234567"}, {"INDEX SHEET!M16", "2nd Qtr (Jul-Sep)"},
        {"INDEX SHEET!Q16", "2024-25"}, {"INDEX SHEET!H18", "12 MALL ROAD  LUDHIANA"},
        {"INDEX SHEET!H19", "141001"}, {"INDEX SHEET!O19", "accounts@alpha.in"},
        {"INDEX SHEET!H20", "98140 12345"}, {"INDEX SHEET!O20", "AAAPA1234A"},
        {"VAT-23!F42", ""}, {"VAT-23!A11", "40"}, {"VAT-18!A10", "25"}, {"VAT-19!A12", "57"},
        {"VAT-23!G50", "NOTE"}, {"CST-1!M30", "0"}, {"CST-1!G92", ""}},
       {{"INDEX SHEET|Check Box 841", true}, {"CST-1|Check Box 2746", true},
        {"VAT-18|Check Box 3732", true}, {"VAT-19|Check Box 6415", true},
        {"VAT-19|Check Box 3899", true}, {"VAT-23|Check Box 4006", true},
        {"VAT-24|Check Box 2931", true}, {"worksheet 1|Check Box 654", false},
        {"worksheet 1|Check Box 656", true}}},
      {"one VAT-23 row, no row inserted",
       [](return_record& r, efile_input&) { r.vat23 = {sale("RAM TRADERS", "1000.50", "5", "50")}; },
       {{"VAT-23!F42", "   1"}, {"VAT-23!G42", "Sale to Taxable Person"},
        {"VAT-23!H42", "03123456789"}, {"VAT-23!I42", "RAM TRADERS"}, {"VAT-23!J42", "LUDHIANA"},
        {"VAT-23!L42", "RICE"}, {"VAT-23!M42", "5"}, {"VAT-23!N42", "1001"},
        {"VAT-23!A11", "41"}, {"VAT-23!F43", ""}, {"VAT-23!G50", "NOTE"}},
       {{"VAT-23|Check Box 4006", false}}},
      {"rows summing to 0: the nil box and the rows",
       [](return_record& r, efile_input&) {
         // The taxable values cancel out, so the nil box is ticked although both rows are written.
         // The negative row becomes a Sale Return of 100 with its former category in column T. The
         // second row is an inserted one, hence the note on row 51, and the counter goes from 40
         // to 42.
         r.vat23 = {sale("RAM TRADERS", "100", "5", "5"), sale("RAM TRADERS", "-100", "5", "-5")};
       },
       {{"VAT-23!F43", "   2"}, {"VAT-23!G43", "Sale Return"},
        {"VAT-23!T43", "Sale to Taxable Person"}, {"VAT-23!N43", "100"}, {"VAT-23!A11", "42"},
        {"VAT-23!G51", "NOTE"}},
       {{"VAT-23|Check Box 4006", true}}},
      {"negative VAT-18 and VAT-19 values; TIN lengths",
       [](return_record& r, efile_input&) {
         // The first TIN keeps its hyphen; the second loses its blanks and comes out as
         // 03123456789, and its 03 turns the state into Punjab. The -300 becomes a return of 300,
         // and two rows raise A10 from 25 to 27.
         r.vat18 = {inter("DELHI CO", "2500.40", "07-12345678", "Interstate Sale"),
                    inter("PB CO", "-300", "0312 345 6789", "Interstate Sale")};
         // A negative purchase turns into a Purchase Return of 120 with the former category in
         // column U. One row leaves VAT-19's A12 at 57.
         r.vat19 = {inter("HR CO", "-120", "06123456789", "Interstate Purchase")};
       },
       {{"VAT-18!F27", "1"}, {"VAT-18!H27", "07-12345678"}, {"VAT-18!J27", "Haryana"},
        {"VAT-18!K27", "42"}, {"VAT-18!L27", "05/07/2024"}, {"VAT-18!O27", "2500"},
        {"VAT-18!R27", "7"}, {"VAT-18!S27", "05/07/2024"},
        {"VAT-18!G28", "Sales Return"}, {"VAT-18!T28", "Interstate Sale"},
        {"VAT-18!H28", "03123456789"}, {"VAT-18!J28", "Punjab"}, {"VAT-18!O28", "300"},
        {"VAT-18!A10", "27"}, {"VAT-18!A12", "58"},
        {"VAT-19!G27", "Purchase Return"}, {"VAT-19!U27", "Interstate Purchase"},
        {"VAT-19!F27", "    1"}, {"VAT-19!O27", "120"}, {"VAT-19!A12", "57"}},
       {{"VAT-18|Check Box 3732", false}, {"VAT-19|Check Box 3899", false}}},
      {"the TIN of the unregistered and a retail sale",
       [](return_record& r, efile_input&) {
         // For 03111111111 both the TIN and the town are left out. A party called RETAIL SALES
         // becomes a Retail Sale without a TIN, however good the one given, and its empty town
         // takes the dealer's LUDHIANA.
         r.vat23 = {sale("CASH", "500", "5", "25", "03111111111", "NOWHERE"),
                    sale("RETAIL SALES", "700", "5", "35", "03123456789", "")};
       },
       {{"VAT-23!H42", ""}, {"VAT-23!J42", ""}, {"VAT-23!G43", "Retail Sale"},
        {"VAT-23!H43", ""}, {"VAT-23!J43", "LUDHIANA"}},
       {}},
      {"a cash month, a zero month and a cheque month",
       [](return_record&, efile_input& in) {
         // Read by month, 100 and 11 make 111 for the first, the second has nothing, and 300 with
         // the last entry 5 makes 305 for the third.
         in.q.amount = {d("100"), d("11"), d("0"), d("0"), d("300"), d("0"), d("0"), d("0"), d("5")};
         // An empty challan number makes the payment cash; CH-55 makes it a cheque and leaves 55
         // as its number. The second month has no amount, so its line stays blank.
         in.q.chall_no = {"", "", "CH-55"};
         in.q.paid_on = {date(2024, 8, 20), date(), date(2024, 10, 20)};
         in.q.bank = {"PNB", "", "SBI"};
       },
       {{"VAT-15!G63", "Payment made in 1st month"}, {"VAT-15!H63", "Cash"}, {"VAT-15!I63", ""},
        {"VAT-15!J63", "20/08/2024"}, {"VAT-15!M63", "100"}, {"VAT-15!N63", "11"},
        {"VAT-15!G64", ""}, {"VAT-15!H65", "Cheque/DD"}, {"VAT-15!I65", "55"},
        {"VAT-15!K65", "SBI"}, {"VAT-15!O65", "5"}, {"VAT-15!I49", "305"},
        {"worksheet 5!K52", "111"}, {"worksheet 5!K53", "0"}, {"worksheet 5!K54", "305"}},
       {}},
      {"a zero CST cheque skipped; the rates in the sheet's order",
       [](return_record& r, efile_input& in) {
         r.cst.salegrs = d("9000");
         r.cst.salecen = d("4000.60");
         // Given with 5.5 first, but the sheet lists the lower rate first: 1.00 on row 92 and 5.50
         // on row 93.
         r.cst.by_rate = {{d("5.5"), d("3000")}, {d("1"), d("1000.40")}};
         // Amounts, numbers, dates and banks belong together by index. The zero amount takes no
         // line, so the 500 with number 222 and bank B lands on the first one. The 25 is still
         // written although its number has no digits and its date is empty.
         r.cst.chqrs = {d("0"), d("500"), d("25")};
         r.cst.chq = {"111", "CQ 222", "no number"};
         r.cst.chqdt = {date(), date(2024, 8, 1), date()};
         in.q.chqbnk = {"A", "B", "C"};
       },
       {{"CST-1!M30", "9000"}, {"CST-1!M32", "4001"}, {"CST-1!M46", "4001"},
        {"CST-1!G92", "1.00"}, {"CST-1!H92", "        1000"}, {"CST-1!G93", "5.50"},
        {"CST-1!H93", "        3000"}, {"CST-1!G132", "222"}, {"CST-1!H132", "01/08/2024"},
        {"CST-1!I132", "500"}, {"CST-1!J132", "B"}, {"CST-1!G133", ""}, {"CST-1!H133", ""},
        {"CST-1!I133", "25"}, {"CST-1!J133", "C"}, {"CST-1!G134", ""}},
       {{"CST-1|Check Box 2746", false}}},
      {"the worksheets' boxes",
       [](return_record& r, efile_input& in) {
         // 12.5 is shown as 13, and any manufacturing figure swaps the two boxes of worksheet 1
         // compared with the baseline case.
         r.fig.mfg_vat = d("12.5");
         r.fig.vat23hss = d("800");
         // Ticks Check Box 1011 and has to clear 1012, which the template holds ticked.
         in.petropump = true;
       },
       {{"worksheet 1!J37", "13"}, {"worksheet 5!K64", "800"}},
       {{"worksheet 1|Check Box 654", true}, {"worksheet 1|Check Box 656", false},
        {"worksheet 5|Check Box 1011", true}, {"worksheet 5|Check Box 1012", false},
        {"worksheet 5|Check Box 989", true}, {"worksheet 5|Check Box 975", false}}},
  };
  for (const expect_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so the pointer in `in` stays good. Together with `in.q` and the pump flag
    // this covers what the cases change; a case that touches another input needs it reset here
    // too.
    r = {};
    r.quarter = 2;
    r.from = date(2024, 7, 1);
    r.to = date(2024, 9, 30);
    in.q = {};
    in.petropump = false;
    c.set(r, in);
    const std::string out = fill();
    workbook_template back(out);
    for (const auto& [ref, v] : c.cells) EXPECT_EQ(back.value(ref), v) << ref;
    for (const auto& [b, on] : c.boxes) {
      // Sheet and box names both contain blanks, so a bar separates them.
      const auto bar = b.find('|');
      EXPECT_EQ(back.checked(b.substr(0, bar), b.substr(bar + 1)), on) << b;
    }
    // The template opens on its third sheet; a filled copy has to open on the first.
    EXPECT_NE(part(out, "xl/workbook.xml").find("activeTab=\"0\""), std::string::npos);
  }
}

// Rows and their totals formulas; the sums the checks use; the warnings.
TEST_F(efile, row_blocks_totals_and_the_checks_against_the_books) {
  // Three rows need two inserted ones, which moves the totals from row 44 to 46. The return of
  // -100 counts in the tax sum but not in the sales sum.
  r.vat23 = {sale("A", "1000", "5", "50"), sale("B", "2000", "13", "260"),
             sale("C", "-100", "5", "-5")};
  r.vat24 = {sale("D", "400", "5", "20"), sale("E", "60", "0", "0")};
  r.vat24[1].hform = "EXEMPTED";
  // The first TIN starts with 03 and is cleared on the sheet; the second is too short for a TIN
  // but is kept as typed.
  r.vat19gds = {inter("T1", "50", "03123456789", "Transit"), inter("T2", "70", "06123", "Transit")};
  r.vat19 = {inter("P1", "900", "06123456789", "Interstate Purchase")};
  r.vat19[0].enttax = d("9");
  r.fig.output = decimal(355 + 200);  // 200 off the rows' tax
  r.fig.inputvat = d("25");
  // Equal to the 1000 + 2000 of the rows, as the next figure equals their 1360 of purchases, so
  // neither raises an alert.
  r.fig.grssale = d("3000");
  r.fig.purgrs = d("1360");
  const std::string out = fill();
  workbook_template back(out);
  EXPECT_EQ(back.formula("VAT-23!U46"), "SUM(u38:u39)+SUM(u42:u45)");
  EXPECT_EQ(back.formula("VAT-23!Q44"), "ROUND(N44*M44/100,0)");
  EXPECT_EQ(back.value("VAT-23!A11"), "43");
  EXPECT_EQ(back.formula("VAT-24!U45"), "SUM(u38:u39)+SUM(u42:u44)");
  EXPECT_EQ(back.value("VAT-24!G43"), "Exempted Purchase");
  EXPECT_EQ(back.value("VAT-24!A12"), "58");
  // Transit first (rows 58 and 59), then VAT-19's row 27 moves them nowhere.
  EXPECT_EQ(back.value("VAT-19!F58"), "    1");
  // Two transit rows take one insert, which moves the end marker from 60 to 61. The single VAT-19
  // row goes into the existing row 27, so nothing is inserted above the transit block.
  EXPECT_EQ(back.value("VAT-19!F59"), "    2");
  EXPECT_EQ(back.value("VAT-19!H58"), "");  // a Punjab TIN cleared
  EXPECT_EQ(back.value("VAT-19!H59"), "06123");
  EXPECT_EQ(back.value("VAT-19!G61"), "END OF TRANSIT");
  EXPECT_EQ(back.value("VAT-19!A12"), "58");  // 56 + 2, then its value + 1 - 1
  EXPECT_EQ(back.value("VAT-19!Q27"), "         9");
  EXPECT_EQ(back.formula("VAT-19!V29"), "SUM(V13:V24)+SUM(V27:V28)");
  EXPECT_EQ(sums.sysout, decimal(50 + 260 - 5));
  EXPECT_EQ(sums.sysin, decimal(20));
  EXPECT_EQ(sums.syssale, decimal(3000));
  // Both VAT-24 rows, the exempted one included, plus the VAT-19 purchase: 1360.
  EXPECT_EQ(sums.syspur, decimal(400 + 60 + 900));
  EXPECT_EQ(sums.sysexp, decimal(60));
  EXPECT_EQ(sums.sysent, decimal(9));
  // Books less rows: 555 - 305 = 250, enough for the alert about row 73. The input side runs the
  // other way, 20 - 25 = -5, and raises none.
  EXPECT_EQ(back.value("worksheet 6!O73"), "250");
  EXPECT_EQ(back.value("worksheet 6!H136"), "-5");
  EXPECT_EQ(back.value("worksheet 4!K37"), "60");
  EXPECT_EQ(back.value("worksheet 5!K48"), "3000");
  EXPECT_EQ(back.value("worksheet 5!K68"), "9");
  // The whole list is compared, so an extra alert would fail too. The entry tax alert comes from 9
  // on the rows against 0 in the books; both numbers are padded to twelve characters.
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{
                "Please Check Worksheet at row no 73 their is some big R/off amount",
                "Entry Tax in Books " + std::string(11, ' ') + "0 In Dept. Form " +
                    std::string(11, ' ') + "9| Please Check and Fill Entry Tax with Respective Voucher"}));
}

// The contractees' TDS rows of worksheet 3 grow one row at a time.
TEST_F(efile, tds_rows_of_worksheet_3) {
  // The second contractee has no name, TIN or date and still gets its row. Two rows take the
  // counter in A11 from 1 to 2.
  in.tds = {{"CITY WORKS", "AAACC1111C", "03222222222", d("10000"), d("200.40"), date(2024, 8, 7), "12", "07/08/2024"},
            {"", "", "", d("5000"), d("100"), date(), "", ""}};
  const std::string out = fill();
  workbook_template back(out);
  EXPECT_EQ(back.value("worksheet 3!A11"), "2");
  EXPECT_EQ(back.value("worksheet 3!G65"), "CITY WORKS");
  EXPECT_EQ(back.value("worksheet 3!K65"), "200");
  EXPECT_EQ(back.value("worksheet 3!L65"), "07/08/2024");
  EXPECT_EQ(back.value("worksheet 3!F66"), "2");
  EXPECT_EQ(back.style("worksheet 3!G66"), "1");
  EXPECT_EQ(back.value("worksheet 3!J66"), "5000");
  // One insert moves the total from row 67 to 68 and stretches its range by a row.
  EXPECT_EQ(back.formula("worksheet 3!K68"), "SUM(K65:K67)");
  // The sum keeps the paise, 200.40 + 100, although the cell for the first row shows 200.
  EXPECT_EQ(sums.tdsamt, d("300.40"));
}

// A second run starts from a fresh template: no row is doubled.
TEST_F(efile, a_second_run_starts_from_the_template) {
  r.vat23 = {sale("A", "1000", "5", "50"), sale("B", "2000", "5", "100")};
  const std::string first = fill();
  // Has to be read before the second fill, which writes to the same path. Two rows force an
  // insert, so a run that started from the earlier copy would give different entries.
  const auto once = vemo::testing::package_entries(first);
  fill();
  EXPECT_EQ(vemo::testing::package_entries(first), once);
}

// The page's checks in order, then the template, the folder and a copy held open.
TEST_F(efile, refusals_before_any_write) {
  const efile_details ok = in.d;
  struct refusal_case {
    std::function<void(efile_details&)> set;
    const char* message;
    const char* field;
  };
  // The checks run in a fixed order and the first one to fail is reported: with email and pin both
  // empty the answer is about the email. A mobile of one blank counts as empty. The address
  // refusal names no field.
  const std::vector<refusal_case> checks = {
      {[](efile_details& x) { x.mobile = " "; }, "Enter Contact No.", "mobile"},
      {[](efile_details& x) { x.email = ""; x.pin = ""; }, "Enter Email id ", "email"},
      {[](efile_details& x) { x.email = "alpha.in"; }, "Enter valid Email Id", "email"},
      {[](efile_details& x) { x.pin = ""; x.pan = ""; }, "Enter City Pin Code", "pin"},
      {[](efile_details& x) { x.pan = ""; }, "Enter PAN No.", "pan"},
      {[](efile_details& x) { x.add1 = x.add3 = ""; },
       "Without Company Address (E-file Will not Progress)", ""},
  };
  for (const auto& c : checks) {
    efile_details x = ok;
    c.set(x);
    const auto no = efile_check(x);
    ASSERT_TRUE(no.has_value()) << c.message;
    EXPECT_EQ(no->message, c.message);
    EXPECT_EQ(no->field, c.field);
  }
  // The unchanged details pass, so each refusal above came from the one change made to its copy.
  EXPECT_FALSE(efile_check(ok).has_value());

  // The program folder and drive root belong to the whole process, so they are put back at the end
  // for the tests that follow.
  const fs::path old_program = base::program_folder();
  base::set_program_folder(dir / "prog");
  base::set_drive_root(dir / "drive");
  fs::create_directories(dir / "prog");
  // Compares the beginning of the message alone, so a caller may leave out its tail. An exception
  // of another type is not caught and fails the test.
  auto refused = [&](const std::string& text) {
    try {
      efile_files_for("ALPHA/TRADERS: ", "2024-2025", 2);
      ADD_FAILURE() << "not refused: " << text;
    } catch (const base::failure& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, text.size()), text);
    }
  };
  // These steps build on each other: every call gets past the refusal before it and meets the next
  // obstacle.
  refused("VAT-15.xlsm not found in evatform (" + (dir / "prog" / "evatform").string() +
          "): put the state's VAT-15 workbook there as VAT-15.xlsm");
  // The template is looked for first, so a refusal at that point leaves no folder behind.
  EXPECT_FALSE(fs::exists(dir / "drive"));
  // Upper case on purpose: the folder is found whatever its case, and the message shows the name
  // as it is on disk.
  fs::create_directories(dir / "prog" / "EVATFORM");
  // An older .xls under the same name is not used but changes the advice in the message.
  vemo::testing::write_file(dir / "prog" / "EVATFORM" / "Vat-15.xls", "xls");
  refused("VAT-15.xlsm not found in evatform (" + (dir / "prog" / "EVATFORM").string() +
          "), which holds Vat-15.xls: save that workbook as a macro-enabled workbook VAT-15.xlsm");
  testing::write_efile_template(dir / "prog" / "EVATFORM" / "vat-15.XLSM");
  // The slash and the colon become underscores and the trailing blank goes, so the name can serve
  // as a folder.
  const fs::path folder = dir / "drive" / "E-FILE" / "ALPHA_TRADERS_" / "2024-2025" / "Q2";
  EXPECT_EQ(efile_folder("ALPHA/TRADERS: ", "2024-2025", 2), folder);
  // A file where the quarter's folder goes.
  fs::create_directories(folder.parent_path());
  // A plain file where the folder belongs makes creating it fail.
  vemo::testing::write_file(folder, "x");
  refused("Cannot make the folder");
  fs::remove(folder);
  fs::create_directories(folder);
  // LibreOffice puts a lock file of this name beside a document it has open; its presence alone
  // causes the refusal, without any copy existing.
  vemo::testing::write_file(folder / ".~lock.VAT-15.xlsm#", "held");
  refused("VAT-15.xlsm is open in another program");
  EXPECT_FALSE(fs::exists(folder / "VAT-15.xlsm"));
  fs::remove(folder / ".~lock.VAT-15.xlsm#");
  const efile_files f = efile_files_for("ALPHA/TRADERS: ", "2024-2025", 2);
  EXPECT_EQ(f.copy, folder / "VAT-15.xlsm");
  // The template is returned under its name on disk, capitals included.
  EXPECT_EQ(f.tpl.filename(), "vat-15.XLSM");
  base::set_drive_root({});
  base::set_program_folder(old_program);
}

// The copy as an independent reader sees it, sheet by sheet.
TEST_F(efile, the_copy_read_back_by_libreoffice) {
  // The ampersand checks that text is escaped in the XML: an unescaped one would make the sheet
  // unreadable.
  r.vat23 = {sale("RAM TRADERS", "1000", "5", "50"), sale("SHAM & CO", "2000", "5", "100")};
  r.vat18 = {inter("DELHI CO", "2500", "07123456789", "Interstate Sale")};
  const std::string out = fill();
  using vemo::testing::office;
  if (!office::installed()) GTEST_SKIP() << "soffice is not installed";
  const fs::path read = dir / "read";
  office lo(read / "lo");
  // Comma, double quote and UTF-8 are the 44, 34 and 76; the final -1 asks for one csv per sheet,
  // named after the workbook and the sheet.
  const auto got = lo.convert({"--convert-to",
                               "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,"
                               "false,false,-1",
                               "--outdir", read.string(), out},
                              read / "VAT-15-VAT-23.csv");
  // An office that cannot start skips the test, but one that starts and fails to convert is an
  // error, since the copy itself may be at fault.
  if (got == office::outcome::office_down)
    GTEST_SKIP() << "LibreOffice does not start here:\n" << lo.log();
  ASSERT_TRUE(got == office::outcome::converted) << lo.log();
  // Reads the csv of a sheet again on each call and picks one cell by its spreadsheet reference.
  auto cell = [&](const std::string& sheet, const std::string& ref) {
    const std::string csv = vemo::testing::file_bytes(read / ("VAT-15-" + sheet + ".csv"));
    size_t c = 0;
    int col = 0;
    // Column letters are digits in base 26 counting from 1: M is 13 and AA is 27. The loop stops
    // at the row number.
    for (; c < ref.size() && std::isalpha(static_cast<unsigned char>(ref[c])); ++c)
      col = col * 26 + (ref[c] - 'A' + 1);
    const int row = std::stoi(ref.substr(c));
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
      const char ch = csv[i];
      // Inside quotes a doubled quote stands for one, so both characters are used up here before
      // the next branch could take the first as the closing quote.
      if (quoted && ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (ch == '"') {
        quoted = !quoted;
      } else if (!quoted && ch == ',') {
        // Commas and line ends divide cells and rows only outside quotes, so a text with a line
        // break does not shift the rows below it.
        rows.back().emplace_back();
      } else if (!quoted && ch == '\n') {
        rows.emplace_back(1);
      } else if (ch != '\r') {
        rows.back().back() += ch;
      }
    }
    // Trailing cells may be absent from the csv; a reference beyond the data counts as empty.
    if (row > int(rows.size()) || col > int(rows[size_t(row - 1)].size())) return std::string();
    return rows[size_t(row - 1)][size_t(col - 1)];
  };
  // The template stores 0 as the result of its formulas, so 50, 100 and their total of 150 had to
  // be calculated by the reader. Worksheet 5 adds both sheets' sales: 1000 + 2000 + 2500 = 5500.
  const std::map<std::pair<std::string, std::string>, std::string> cells = {
      {{"INDEX SHEET", "H17"}, "ALPHA TRADERS"},
      {{"INDEX SHEET", "M16"}, "2nd Qtr (Jul-Sep)"},
      {{"VAT-23", "F42"}, "   1"},
      {{"VAT-23", "I43"}, "SHAM & CO"},
      {{"VAT-23", "N43"}, "2000"},
      {{"VAT-23", "Q42"}, "50"},  // the copied formula, computed by the reader
      {{"VAT-23", "Q43"}, "100"},
      {{"VAT-23", "Q45"}, "150"},
      {{"VAT-23", "G51"}, "NOTE"},
      {{"VAT-18", "I27"}, "DELHI CO"},
      {{"VAT-18", "O27"}, "2500"},
      {{"worksheet 5", "K48"}, "5500"},
  };
  for (const auto& [at, v] : cells) EXPECT_EQ(cell(at.first, at.second), v) << at.first << "!" << at.second;
}

}  // namespace
}  // namespace vemo::vat::quarterly
