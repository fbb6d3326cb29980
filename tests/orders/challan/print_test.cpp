// The challan print's preparation (merging, totals, words, the party's values),
// the choice of layout and copy label, and the two lists' rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "challan_books.h"
#include "common/amount_words.h"
#include "orders/challan/lists.h"
#include "orders/challan/print.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {
namespace {

using namespace vemo::testing;

// Stores challans through save_challan and checks what printing and listing make of them. add
// fills tmpsale and saves it; prepare_challan_print then puts its own rows into that same area,
// where printed() reads them, so the order is add, switches, prepare, printed. The two lists are
// built elsewhere, the detail list in tmpsale1. The layout test needs no books and works on a
// temporary folder. The three days serve as the edges of the date ranges asked for.
const base::date day1(2024, 6, 10), day2(2024, 6, 12), day3(2024, 7, 1);

struct challan_print_test : ::testing::Test {
  // Challans on account 0001 carry a typed party name in these tests, and the print and the lists
  // are expected to show that name.
  challan_print_test() { b.ctx.company.org_cc = "0001"; }
  challan_books b{"chl_print"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_tmpsale(*s);

  // A challan of `kind` whose lines carry sizes, pieces and GST as given.
  struct line {
    const char* code;
    const char* qty;
    const char* rate;
    const char* desc = "";
    // l, b and h are stored in id_inch1, id_inch2 and id_mm1. The zero defaults let a case that is
    // not about sizes give just code, quantity and rate.
    const char* l = "0";
    const char* b = "0";
    const char* h = "0";
    const char* pcs = "0";
    // This is the GST amount in rupees, stored in id_taxamt, and not a percentage.
    const char* tax = "0";
  };
  // Replaces whatever tmpsale holds, so rows left by an earlier print never get into the new
  // challan. The number returned is the one the store gave.
  long add(const char* kind, long num, const std::vector<line>& ls,
           const table::changes& bx = boxes(day1)) {
    tmp.zap();
    for (const line& x : ls) {
      // The amount is worked out here, since no line rule runs over these rows: 2 at 10 is stored
      // as 20, rounded to two places.
      const decimal q = dd(x.qty), r = dd(x.rate);
      tmp.append({{"id_icode", value(x.code)},
                  {"id_idesc", value(x.desc)},
                  {"id_qty", value(q)},
                  {"id_rate", value(r)},
                  {"id_amt", value(base::round(q * r, 2))},
                  {"id_inch1", value(dd(x.l))},
                  {"id_inch2", value(dd(x.b))},
                  {"id_mm1", value(dd(x.h))},
                  {"id_pcs", value(dd(x.pcs))},
                  {"id_taxamt", value(dd(x.tax))},
                  {"id_unit", value("PCS")}});
    }
    return save_challan(*s, chl_mode::add, kind, num, bx, tmp).num;
  }
  // Sets the two print switches. The printset table is created on the first call only; later calls
  // in the same test rewrite its row, which lets one test go through several settings.
  void switches(const char* saw, const char* club) {
    if (!made_)
      b.settings_table("printset", {{"sawsize", 'C', 1}, {"club_qty", 'C', 1}, {"chl_prn", 'C', 1}});
    made_ = true;
    b.set_row(*s, "printset", {{"sawsize", value(saw)}, {"club_qty", value(club)}});
  }
  // Renders each prepared row as serial, code, name, short name, pieces, quantity, amount and GST.
  // normalized() drops trailing zeros, so 4.50 reads 4.5 whatever scale the sum ended with. It
  // leaves tmp at its end.
  std::vector<std::string> printed() {
    std::vector<std::string> out;
    for (tmp.go_top(); !tmp.eof(); tmp.skip())
      out.push_back(tmp.number("sn").str(0) + "|" + tmp.text("oldcd") + "|" +
                    tmp.text("id_iname") + "|" + tmp.text("id_short") + "|" +
                    tmp.number("id_pcs").normalized().str() + "|" +
                    tmp.number("id_qty").normalized().str() + "|" +
                    tmp.number("id_amt").normalized().str() + "|" +
                    tmp.number("id_taxamt").normalized().str());
    return out;
  }
  bool made_ = false;
  // Writes the invoice's number, kind and date straight into the header of a stored G challan, as
  // a billed one carries them. vr is the kind of the invoice; the challan looked up is of kind G
  // in any case.
  void mark_billed(long num, const char* vr, long inv, const base::date& d) {
    table::area& cm = data::open(*s, "chlmst");
    cm.go(row_of(cm, "G", num));
    cm.replace({{"inv_no", value(decimal(static_cast<long long>(inv)))},
                {"inv_vr", value(vr)},
                {"inv_dt", value(d)}});
  }
};

TEST_F(challan_print_test, lines_merge_by_the_switches_and_total_with_their_gst) {
  struct case_ {
    const char* saw;
    const char* club;
    std::vector<std::string> rows;
  };
  // Two lines of one size (other items), one of another size; an item twice at
  // one rate and once at another.
  const std::vector<line> ls = {{"0012", "2", "10", "RED", "12", "6", "4", "5", "1.80"},
                                {"0013", "1", "100", "", "8", "6", "4", "2", "5"},
                                {"0012", "3", "10", "RED", "12", "6", "4", "1", "2.70"},
                                {"0012", "1", "11", "RED", "8", "6", "3", "1", "0.99"}};
  // With sawsize on, the first and third lines share 12 x 6 x 4 and become one row with 6 pieces,
  // quantity 5, amount 50 and GST 4.5; the rows run from the smallest size up and get serials.
  // With club_qty on, item and rate decide: the two lines at 10 join and the one at 11 stays
  // apart, the order is that of the lines, and the pieces shown are the first line's 5. With both
  // off the four lines come through with serial 0.
  const std::vector<case_> cases = {
      {"Y", "N",
       {"1|0012|SOAP|SP|1|1|11|0.99", "2|0013|MASALA|MS|2|1|100|5",
        "3|0012|SOAP|SP|6|5|50|4.5"}},
      {"N", "Y",
       {"0|0012|SOAP|SP|5|5|50|4.5", "0|0013|MASALA|MS|2|1|100|5",
        "0|0012|SOAP|SP|1|1|11|0.99"}},
      {"N", "N",
       {"0|0012|SOAP|SP|5|2|20|1.8", "0|0013|MASALA|MS|2|1|100|5", "0|0012|SOAP|SP|1|3|30|2.7",
        "0|0012|SOAP|SP|1|1|11|0.99"}},
  };
  // Saved once for all cases: each prepare has to read the stored lines again, as the case before
  // left merged rows in tmpsale.
  add("G", 15, ls);
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.saw) + c.club);
    switches(c.saw, c.club);
    const challan_print p = prepare_challan_print(*s, b.ctx, "G", 15);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(printed(), c.rows);
    // Merging must not change the totals: quantity 2 + 1 + 3 + 1 = 7, amount 20 + 100 + 30 + 11 =
    // 161, GST 1.80 + 5 + 2.70 + 0.99 = 10.49. The words are for the sum with GST, 171.49.
    EXPECT_EQ(p.vars.at("TTQTY").number(), dd("7"));
    EXPECT_EQ(p.vars.at("TTAMT").number(), dd("161"));
    EXPECT_EQ(p.vars.at("TAXAMT").number(), dd("10.49"));
    EXPECT_EQ(p.vars.at("RUPEES").text(), common::conv(dd("171.49")));
  }
}

TEST_F(challan_print_test, the_party_values_and_a_missing_party) {
  switches("N", "N");
  table::changes bx = boxes(day1, "0200");
  // Three kinds of party: one in the master, one with a typed name, and code 0999, which the
  // master does not have.
  add("G", 1, {{"0012", "1", "10"}}, bx);
  add("G", 2, {{"0012", "1", "10"}}, boxes(day1, "0001", "WALK IN"));
  add("G", 3, {{"0012", "1", "10"}}, boxes(day1, "0999"));
  challan_print p = prepare_challan_print(*s, b.ctx, "G", 1);
  EXPECT_EQ(p.vars.at("PTY").text(), "RAM TRADERS");
  EXPECT_EQ(base::alltrim(p.vars.at("AM_NAME").text()), "RAM TRADERS");
  EXPECT_EQ(p.vars.at("IM_NUM").number(), dd("1"));
  EXPECT_EQ(p.date, day1);
  p = prepare_challan_print(*s, b.ctx, "G", 2);
  EXPECT_EQ(p.vars.at("PTY").text(), "WALK IN");
  p = prepare_challan_print(*s, b.ctx, "G", 3);
  // An unknown party does not stop the print; its name and e-mail come out blank.
  ASSERT_TRUE(p.found);
  EXPECT_EQ(p.vars.at("PTY").text(), "");
  EXPECT_EQ(base::alltrim(p.vars.at("AM_NAME").text()), "");
  EXPECT_EQ(p.email, "");
  EXPECT_FALSE(prepare_challan_print(*s, b.ctx, "G", 4).found);
  // A G challan numbered 1 exists, so this fails on the kind: kind and number together make the
  // key.
  EXPECT_FALSE(prepare_challan_print(*s, b.ctx, "J", 1).found);
  EXPECT_EQ(mail_subject("G", 15, day1), "Challan G-15 Dated 10/06/2024");
}

TEST(challan_layouts, by_kind_page_size_and_the_layouts_present) {
  const auto dir = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                   "chl_layouts_test";
  // Clears what an interrupted run may have left; a stray layout file would change the choices
  // below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // An empty JSON object is enough, as the choice goes by which files are present.
  auto put = [&](const char* n) { std::ofstream(dir / (std::string(n) + ".json")) << "{}"; };
  for (const char* n : {"chlprn", "gchlprn", "gchlprn2"}) put(n);
  const std::string f = dir.string();
  // Gives the chosen name, with a plus sign when the copies are to be labelled, so one comparison
  // covers both results.
  auto at = [&](const char* kind, bool full) {
    const print_layout l = challan_layout(f, kind, full);
    return l.name + (l.labelled ? "+" : "");
  };
  // Neither chlprn1, gchlprn1 nor gchlprn3 exists yet, so these are the fallbacks: the plain
  // layout for C and for a G that is not full page, gchlprn2 for a full page of R.
  EXPECT_EQ(at("C", true), "chlprn");
  EXPECT_EQ(at("G", false), "gchlprn");
  EXPECT_EQ(at("R", true), "gchlprn2");
  // Now the smaller page has its own layouts. C takes chlprn1 without labels, J takes gchlprn1
  // with them, and the full page of G stays on gchlprn2 until gchlprn3 appears.
  put("chlprn1");
  put("gchlprn1");
  EXPECT_EQ(at("C", false), "chlprn1");
  EXPECT_EQ(at("J", false), "gchlprn1+");
  EXPECT_EQ(at("G", true), "gchlprn2");
  put("gchlprn3");
  EXPECT_EQ(at("G", true), "gchlprn3+");
  EXPECT_EQ(copy_label(1), "Origional For Receipient");
  EXPECT_EQ(copy_label(2), "Second For Supplier");
  // The third copy has no label, and asking for it gives an empty text.
  EXPECT_EQ(copy_label(3), "");
  std::filesystem::remove_all(dir);
}

TEST_F(challan_print_test, the_detail_list_shows_the_bill_and_the_pending_ones) {
  // Saved in the order 3, 1, 2, with number 1 dated last, so a list in number order cannot come
  // from storage or date order. The quantities double from 1 to 16, which makes the total tell
  // which challans were counted.
  add("G", 3, {{"0012", "1", "10"}}, boxes(day2, "0200"));
  add("G", 1, {{"0012", "2", "10"}}, boxes(day3, "0001", "WALK IN "));  // later date, lower number
  add("G", 2, {{"0012", "4", "10"}}, boxes(day1, "0200"));
  add("J", 1, {{"0012", "8", "10"}}, boxes(day1, "0200"));
  add("G", 4, {{"0012", "16", "10"}}, boxes(base::date(2024, 8, 1), "0200"));
  mark_billed(3, "G", 15, day3);
  auto rows = [&] {
    std::vector<std::string> out;
    table::area& l = s->select("tmpsale1");
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back(l.number("bno").str(0) + "|" + l.day("date").dmy() + "|" + l.text("pcode") +
                    "|" + l.text("pname") + "|" + l.text("town") + "|" + l.number("net").str(0) +
                    "|" + l.text("invno") + "|" + l.day("invdt").dmy());
    return out;
  };
  // Both end days belong to the range: number 2 lies on day1 and number 1 on day3. 10 + 20 + 40 =
  // 70 leaves out the J challan's 80 and the 160 dated in August.
  EXPECT_EQ(build_detail(*s, b.ctx, "G", day1, day3, std::nullopt, false), dd("70"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|01/07/2024|0001|WALK IN||20||  /  /    ",
                                              "2|10/06/2024|0200|RAM TRADERS||40||  /  /    ",
                                              "3|12/06/2024|0200|RAM TRADERS||10|G15|01/07/2024"}));
  // Pending: the rows without a bill; the list's own total is the caller's to keep.
  EXPECT_EQ(show_pending(s->select("tmpsale1"), true), dd("60"));
  EXPECT_EQ(rows().size(), 2u);
  // Party and pending together leave number 2 alone: number 3 is of the same party but billed, and
  // number 1 belongs to 0001.
  EXPECT_EQ(build_detail(*s, b.ctx, "G", day1, day3, std::string("0200"), true), dd("40"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"2|10/06/2024|0200|RAM TRADERS||40||  /  /    "}));
  // No challan of kind R exists: the total is zero and the rows of the previous list are gone.
  EXPECT_EQ(build_detail(*s, b.ctx, "R", day1, day3, std::nullopt, false), dd("0"));
  EXPECT_TRUE(rows().empty());
}

TEST_F(challan_print_test, the_challan_list_has_cash_and_credit_columns_and_line_rows) {
  add("G", 1, {{"0012", "2", "10", "", "12", "6", "0", "3"}}, boxes(day1, "0001", "WALK IN "));
  add("G", 2, {{"0013", "1.5", "100"}, {"0012", "1", "10"}}, boxes(day2, "0200"));
  add("G", 3, {{"0013", "1", "100"}}, boxes(day2, "0200"));  // neither cash nor credit
  table::area& cm = data::open(*s, "chlmst");
  // Number 3 is left without a mark on purpose, to see where an unmarked challan goes.
  for (auto [num, bc] : {std::pair{1L, "C"}, std::pair{2L, "B"}}) {
    cm.go(row_of(cm, "G", num));
    cm.replace("im_bc", value(bc));
  }
  // A row with text in its line column is an item row and is shown as that text; the others are
  // challans. Only the right end is trimmed, since the blanks within and before the text hold the
  // columns.
  auto rows = [&](const list_choice& c) {
    std::vector<std::string> out;
    table::area& l = build_list(*s, b.ctx, "G", c);
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back(l.text("line").empty()
                        ? l.number("num").str(0) + "|" + l.text("pname") + "|" +
                              l.number("cash").str(0) + "|" + l.number("credit").str(0) + "|" +
                              l.number("txbamt").str(0)
                        : l.text("line", table::trimmed::right));
    return out;
  };
  list_choice c{day1, day2};
  // The unmarked challan 3 falls into the credit column when both kinds are listed.
  EXPECT_EQ(rows(c), (std::vector<std::string>{"1|WALK IN(CASH)|20|0|20", "2|RAM TRADERS|0|160|160",
                                              "3|RAM TRADERS|0|100|100"}));
  // Asking for credit alone drops challan 3, although its amount stood in the credit column above.
  // The item rows follow their challan: 1.5 x 100 and 1 x 10 make its 160.
  c.bc = paid_by::credit;
  c.item_detail = true;
  EXPECT_EQ(rows(c),
            (std::vector<std::string>{"2|RAM TRADERS|0|160|160",
                                      list_line("MASALA", dd("0"), dd("0"), dd("0"), dd("1.5"),
                                                dd("100"), dd("150")),
                                      list_line("SOAP", dd("0"), dd("0"), dd("0"), dd("1"),
                                                dd("10"), dd("10"))}));
  // Sets all choices anew: a single day, both ways of paying, item rows, one party.
  c = {day1, day1, paid_by::both, true, std::string("0001")};
  // The item row is written out in full here, because the check before builds its expected text
  // with list_line and would not notice a change of its columns.
  EXPECT_EQ(rows(c), (std::vector<std::string>{
                         "1|WALK IN(CASH)|20|0|20",
                         "SOAP                   12.00X    6.00    3     2.000     10.00       20.00"}));
}

}  // namespace
}  // namespace vemo::orders::challan
