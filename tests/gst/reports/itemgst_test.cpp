// The GST item report over a fixture year: sales, notes, free quantities, cess,
// cancelled lines, the group walk and its marks.
#include "gst/reports/itemgst.h"

#include <gtest/gtest.h>

#include "../print_year.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

struct itemgst_test : ::testing::Test {
  print_year y{"gst_itemgst"};
  const base::date from{2024, 4, 1}, to{2024, 6, 30};

  itemgst_test() {
    auto& s = *y.s;
    s.select("grp_mst").append({{"group_code", value("G002")}, {"group_name", value("OILS")}});
    auto& items = s.select("items");
    items.locate([](const table::area& i) { return i.get("item_code").text() == "I001"; });
    items.replace("adl_tax", value(dec("1")));  // WHEAT
    items.append({{"item_code", value("I002")},
                  {"item_desc", value("BARLEY")},
                  {"item_grpcd", value("G001")},
                  {"adl_tax", value(dec("5"))}});
    items.append({{"item_code", value("I003")},
                  {"item_desc", value("MUSTARD OIL")},
                  {"item_grpcd", value("G002")}});
    items.append({{"item_code", value("I004")},
                  {"item_desc", value("AAA NO GROUP")},
                  {"item_grpcd", value("G999")}});
    y.sale_type("STA", {{"sc", value("S")}});
    // Sales: WHEAT at a price, at rate 0, cancelled and out of the period;
    // BARLEY across the state; the item without a known group.
    sale("I001", "10", "10",
         {{"id_taxable", value(dec("100"))},
          {"id_sgstamt", value(dec("2.50"))},
          {"id_cgstamt", value(dec("2.50"))},
          {"id_agstamt", value(dec("1"))},
          {"id_extcess", value(dec("0.50"))},
          {"id_free", value(dec("1"))}});
    sale("I001", "3", "0", {{"id_taxable", value(dec("7"))}});
    sale("I001", "99", "10", {{"id_taxable", value(dec("990"))}, {"id_cancel", value("Y")}});
    sale("I001", "5", "10",
         {{"id_taxable", value(dec("50"))}, {"id_date", value(base::date(2024, 7, 1))}});
    sale("I002", "4", "10", {{"id_taxable", value(dec("40"))}, {"id_igstamt", value(dec("4.80"))}});
    sale("I004", "1", "10", {{"id_taxable", value(dec("10"))}});
    // Notes: a credit note within the state with cess, an odd tax of 0.05; a
    // debit note across it without schg_amt and one within it with; a credit note
    // of an item never sold; a cancelled note line; a note out of the period.
    note("C", 1, "STA", "1", base::date(2024, 5, 2),
         {{"I001", "10", "0.05", "1", "10", ""}, {"I001", "500", "90", "50", "10", "Y"}});
    note("D", 1, "IGS", "0", base::date(2024, 5, 3), {{"I002", "20", "2.40", "2", "0", ""}});
    note("C", 2, "GST", "0", base::date(2024, 5, 4), {{"I003", "30", "1.50", "3", "10", ""}});
    note("D", 2, "IGS", "0", base::date(2024, 8, 1), {{"I002", "70", "7", "7", "10", ""}});
    note("D", 3, "STA", "1", base::date(2024, 5, 5), {{"I001", "20", "1.00", "2", "10", ""}});
  }

  void sale(const char* item, const char* qty, const char* rate, table::changes c) {
    table::changes l = {
        {"id_icode", value(item)}, {"id_qty", value(dec(qty))}, {"id_rate", value(dec(rate))}};
    for (auto& kv : c) {
      auto it = std::find_if(l.begin(), l.end(), [&](auto& p) { return p.first == kv.first; });
      if (it != l.end())
        it->second = kv.second;
      else
        l.push_back(kv);
    }
    y.line(1, l);
  }
  struct nline {
    const char *item, *amt, *tax, *qty, *rate, *cancel;
  };
  void note(const char* vr, int num, const char* type, const char* schg, base::date d,
            std::vector<nline> lines) {
    data::open(*y.s, "srmst")
        .append({{"im_vr", value(vr)},
                 {"im_num", value(num)},
                 {"im_date", value(d)},
                 {"im_sltype", value(type)},
                 {"schg_amt", value(dec(schg))}});
    for (const auto& l : lines)
      data::open(*y.s, "srdata")
          .append({{"id_vr", value(vr)},
                   {"id_num", value(num)},
                   {"id_date", value(d)},
                   {"id_icode", value(l.item)},
                   {"id_amt", value(dec(l.amt))},
                   {"id_taxamt", value(dec(l.tax))},
                   {"id_qty", value(dec(l.qty))},
                   {"id_rate", value(dec(l.rate))},
                   {"id_cancel", value(l.cancel)}});
  }
  // The report's rows as text: code, srn, then it_qty free taxable sgst cgst igst cess addl.
  std::vector<std::string> rows(const itemgst_request& r) {
    std::vector<std::string> out;
    table::area& t = itemgst(*y.s, r);
    t.scan([&](table::area& a) {
      std::string l = base::alltrim(a.get("pcode").text()) + " " + a.get("srn").number().str(0);
      for (const char* c : {"it_qty", "free", "taxable", "sgst", "cgst", "igst", "cess", "addl"})
        l += " " + a.get(c).number().str();
      out.push_back(l);
    });
    return out;
  }
  void mark(const char* code) {
    y.s->select("grp_mst").locate(
        [&](const table::area& g) { return base::alltrim(g.get("group_code").text()) == code; });
    y.s->select("grp_mst").replace("grp_yn", value("Y"));
  }
};

TEST_F(itemgst_test, sales_less_credit_and_plus_debit_notes_by_item_name) {
  EXPECT_EQ(rows({from, to, false, true}),
            (std::vector<std::string>{
                // BARLEY: the sale, a debit note at rate 0 into free, no cess without schg_amt.
                "I002 1 4.000 2.000 60.00 0.00 0.00 7.20 0.00 0.00",
                // MUSTARD OIL: only a credit note, IGST when the sale type is not "S".
                "I003 2 -3.000 0.000 -30.00 0.00 0.00 -1.50 0.00 0.00",
                // WHEAT: rate 0 counted free; the credit note's odd tax split 0.03 and
                // 0.02 and its cess 10 x 1% taken off; the debit note's 20 and 1.00 added.
                "I001 3 11.000 4.000 117.00 2.97 2.98 0.00 1.10 0.50"}));
  // Without the notes box: the sales alone.
  EXPECT_EQ(rows({from, to, false, false}),
            (std::vector<std::string>{"I002 1 4.000 0.000 40.00 0.00 0.00 4.80 0.00 0.00",
                                      "I001 2 10.000 4.000 107.00 2.50 2.50 0.00 1.00 0.50"}));
}

TEST_F(itemgst_test, selective_groups_and_their_marks_cleared) {
  mark("G002");
  EXPECT_EQ(rows({from, to, true, true}),
            std::vector<std::string>{"I003 1 -3.000 0.000 -30.00 0.00 0.00 -1.50 0.00 0.00"});
  // The run cleared the mark: a second selective run is empty.
  EXPECT_TRUE(rows({from, to, true, true}).empty());
  // An "All" run clears every mark it walked.
  mark("G001");
  EXPECT_EQ(rows({from, to, false, true}).size(), 3u);
  y.s->select("grp_mst").scan(
      [](table::area& g) { EXPECT_EQ(base::alltrim(g.get("grp_yn").text()), ""); });
}

}  // namespace
}  // namespace vemo::gst
