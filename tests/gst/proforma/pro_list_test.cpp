// The list of proformas, quotations and sale orders over saleret: the sales
// list routine with the options of the documents that post nothing.
#include "../print_year.h"
#include "gst/proforma/list.h"

namespace vemo::testing {
namespace {

// Adds documents to saleret, builds the list into salelst and reads it back as text. Documents
// have to be in place before build, and rows() shows the latest build.
class pro_list_test : public ::testing::Test {
 protected:
  print_year y{"vemo_pro_list"};

  pro_list_test() {
    data::open_all(*y.s, {"saleret", "saletrn"});
    y.s->select("actmst").append({{"am_code", value("0001")}, {"am_name", value("CASH")}});
    // replace writes to the current record, so the party has to be located first; D makes P001 a
    // debtor.
    y.s->select("actmst").locate([](const table::area& a) { return a.text("am_code") == "P001"; });
    y.s->select("actmst").replace("am_ms", value("D"));
  }
  void doc(const char* kind, int n, int day, table::changes c = {}) {
    table::changes h = {{"im_vr", value(kind)},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, day))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("GST")},
                        {"im_bc", value("B")},
                        {"im_txb_amt", value(dec("100"))},
                        {"im_sgstamt", value(dec("9"))},
                        {"im_cgstamt", value(dec("9"))},
                        {"im_net_amt", value(dec("118"))}};
    // The test's own values go after the defaults, so a column named twice ends with the test's
    // value.
    h.insert(h.end(), c.begin(), c.end());
    y.s->select("saleret").append(h);
  }
  gst::list_result build(const char* kind, gst::list_option o = gst::list_option::both,
                         bool detail = false, bool ascending = false, int from = 1, int to = 30,
                         const std::string& party = {}) {
    return gst::build_sales_list(
        *y.s, y.ctx,
        gst::proforma::pro_list(kind, base::date(2024, 4, from), base::date(2024, 4, to), o, "",
                                detail, ascending, party));
  }
  // "kind|num|party|sgst|rowkind" of every row.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    y.s->select("salelst").scan([&](table::area& a) {
      out.push_back(base::rtrim(a.get("rv").text()) + "|" + a.get("num").number().str(0) + "|" +
                    base::rtrim(a.get("party").text()) + "|" + a.get("sgst").number().str(2) + "|" +
                    a.get("rowkind").text());
    });
    return out;
  }
};

TEST_F(pro_list_test, an_empty_kind_has_no_period_no_rows_and_zero_totals) {
  // A document of another kind, which must not lend Q its date or a row.
  doc("F", 1, 5);
  EXPECT_EQ(gst::proforma::pro_period(*y.s, "Q"), (std::pair<base::date, base::date>{}));
  const auto r = build("Q");
  EXPECT_EQ(r.totals.bills, 0);
  EXPECT_TRUE(r.totals.netamt.is_zero());
  EXPECT_TRUE(rows().empty());
}

TEST_F(pro_list_test, the_period_the_order_and_the_documents_options) {
  // Number 2 is dated before number 1, so the period taken from the first and last numbers leaves
  // it out: the first case lists 4, 3 and 1.
  doc("F", 2, 3);
  doc("F", 3, 9, {{"im_bc", value("C")}});
  doc("F", 1, 6,
      {{"c_name", value("BUYER TYPED")},  // a debtor's own name is listed
       {"pk_gsttax", value(dec("10"))},   // the charges' GST is not added
       {"im_pos", value("08-Rajasthan")}});
  // Listed under its typed name. Its party is the cash account, but im_bc is B, so the cash case
  // leaves it out.
  doc("F", 4, 20, {{"im_ccode", value("0001")}, {"im_pty", value("WALK IN")}});
  doc("Q", 5, 6);
  y.ctx.company.org_gstin = "08AAAAA0000A1Z5";
  // The kind's first and last numbers give the period: 6 to 20.
  EXPECT_EQ(gst::proforma::pro_period(*y.s, "F"),
            (std::pair{base::date(2024, 4, 6), base::date(2024, 4, 20)}));
  struct {
    gst::list_option option;
    bool ascending;
    int from, to;
    std::vector<std::string> rows;
  } cases[] = {
      {gst::list_option::both,
       false,
       6,
       20,
       {"F|4|WALK IN|9.00|B", "F|3|RAM TRADERS|9.00|B", "F|1|RAM TRADERS|9.00|B"}},
      {gst::list_option::both,
       true,
       1,
       30,
       {"F|1|RAM TRADERS|9.00|B", "F|2|RAM TRADERS|9.00|B", "F|3|RAM TRADERS|9.00|B",
        "F|4|WALK IN|9.00|B"}},
      {gst::list_option::cash, false, 1, 30, {"F|3|RAM TRADERS|9.00|B"}},
      {gst::list_option::credit, false, 1, 8, {"F|2|RAM TRADERS|9.00|B", "F|1|RAM TRADERS|9.00|B"}},
  };
  // The order goes by number, not date: ascending puts 1 of the 6th before 2 of the 3rd. Number 1
  // stays at 9.00 SGST despite the 10 in pk_gsttax.
  for (const auto& c : cases) {
    const auto r = build("F", c.option, false, c.ascending, c.from, c.to);
    EXPECT_EQ(rows(), c.rows) << c.from << c.to;
    EXPECT_EQ(r.totals.bills, static_cast<int>(c.rows.size()));
    EXPECT_TRUE(r.not_posted.empty());
  }
}

TEST_F(pro_list_test, item_and_note_rows_and_the_number_each_hands_back) {
  doc("D", 7, 5);
  y.s->select("saletrn").append({{"id_vr", value("D")},
                                 {"id_num", value(7)},
                                 {"id_icode", value("I001")},
                                 {"id_idesc", value("FINE")},
                                 {"id_qty", value(dec("2.5"))},
                                 {"id_amt", value(dec("100"))},
                                 {"id_notpad", value("PACK IN BAGS")}});
  const auto r = build("D", gst::list_option::both, true);
  EXPECT_EQ(r.totals.bills, 1);
  auto& list = y.s->select("salelst");
  std::vector<std::pair<std::string, long>> got;
  list.scan([&](table::area& a) {
    got.push_back({base::rtrim(a.get("party").text()), gst::proforma::chosen_number(a)});
  });
  // A detail row packs the item's name and description, quantity and amount into the party column,
  // in widths of 42, 10 and 12. chosen_number gives 0 for it, while the document's own row and the
  // note row both give 7.
  const std::string item = base::padr("WHEAT FINE", 42) + "|     2.500|      100.00";
  EXPECT_EQ(got, (std::vector<std::pair<std::string, long>>{
                     {"RAM TRADERS", 7}, {item, 0}, {"PACK IN BAGS", 7}}));
  // A name search keeps the item row that holds it; the totals stay the build's.
  EXPECT_TRUE(gst::search_list(list, "WHEAT", {}, {}));
  // The search hides the rows that don't match rather than building the list again, so r still
  // holds the totals of the build.
  EXPECT_EQ(list.count_visible(), 1u);
  EXPECT_EQ(r.totals.netamt, dec("118"));
}

TEST_F(pro_list_test, a_party_build_takes_that_party_and_go_last_stands_on_the_highest) {
  doc("F", 1, 5);
  doc("F", 2, 6, {{"im_ccode", value("0001")}});
  doc("F", 9, 7);
  doc("Q", 12, 7);
  build("F", gst::list_option::both, false, false, 1, 30, "0001");
  // The name is blank because the document goes to the cash account and has no im_pty.
  EXPECT_EQ(rows(), std::vector<std::string>{"F|2||9.00|B"});
  // The highest number is taken within the kind, so 12 of Q doesn't count. saleret is left on that
  // record, which is why its number is read before the next call looks for a kind without
  // documents and gets 0.
  EXPECT_EQ(gst::proforma::go_last(*y.s, "F"), 9);
  EXPECT_EQ(y.s->select("saleret").number("im_num"), dec("9"));
  EXPECT_EQ(gst::proforma::go_last(*y.s, "D"), 0);
}

}  // namespace
}  // namespace vemo::testing
