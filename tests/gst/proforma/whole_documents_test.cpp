// Proformas, quotations and sale orders on a year copied from the installation's
// template: every value of the header and the lines is stored and read back, and
// the lines are copied into an invoice with every value.
#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/sale_year.h"
#include "gst/side/copy.h"
#include "pro_books.h"

namespace vemo::gst::proforma {
namespace {

using namespace vemo::testing;
using gst::testing::sale_year;

// The line columns of free goods, weight, pieces, sizes and the rupee discount.
const std::vector<std::string> line_cols = {"id_icode", "id_qty",  "id_free", "id_kg",
                                            "id_pcs",   "id_inch1", "id_inch2", "id_mm1",
                                            "id_mm2",   "id_discrs", "id_rate", "id_amt"};
const std::vector<std::string> stored_lines = {"0013|4|0|12.5|3|10.25|6|4|2.5|15|100|385",
                                               "0012|0|2|0|0|0|0|0|0|0|50|0"};

// "a|b|..." of the columns asked, of an area's rows.
std::vector<std::string> rows_of(table::area& a, const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip()) {
    std::string line;
    for (const auto& c : cols) {
      const value v = a.get(c);
      line += (line.empty() && &c == &cols.front() ? "" : "|") +
              (v.type() == value::kind::number ? v.number().normalized().str() : base::rtrim(v.text()));
    }
    out.push_back(line);
  }
  return out;
}

struct whole_documents : ::testing::Test {
  sale_year y{"pro_whole"};
  whole_documents() {
    y.account("0200", "RAM TRADERS", {{"am_ms", "D"}});
    y.sale_type("GST", "G", "S");
  }
  table::area& lines() {
    table::area& tmp = gst::create_tmpbill(*y.s, gst::sale_layout::proforma, 2);
    tmp.append({{"id_icode", value("0013")}, {"id_qty", pd("4")},      {"id_kg", pd("12.5")},
                {"id_pcs", pd("3")},         {"id_inch1", pd("10.25")}, {"id_inch2", pd("6")},
                {"id_mm1", pd("4")},         {"id_mm2", pd("2.5")},     {"id_discrs", pd("15")},
                {"id_rate", pd("100")},      {"id_amt", pd("385")},     {"id_unit", value("PCS")}});
    // Free goods: no quantity sold, two given.
    tmp.append({{"id_icode", value("0012")}, {"id_free", pd("2")}, {"id_rate", pd("50")},
                {"id_unit", value("PCS")}});
    tmp.go_top();
    return tmp;
  }
};

TEST_F(whole_documents, every_value_is_stored_read_back_and_copied_into_an_invoice) {
  const struct {
    const char* kind;
    side::copy_from from;
  } cases[] = {{"F", side::copy_from::proforma},
               {"Q", side::copy_from::quotation},
               {"D", side::copy_from::sale_order}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    sale_bill bill = pro_bill(c.kind, 1, "0200", base::date(2024, 6, 10), "385");
    bill.header["IM_AGCODE"] = value("A001");
    bill.header["IM_AGTCOM"] = value(pd("2.5"));
    const pro_result r = propost1(*y.s, y.ctx, bill, &lines());
    ASSERT_EQ(r.outcome, pro_outcome::stored);
    y.s->close_all();

    std::vector<std::string> head;
    for (const auto& row : pro_columns(*y.s, "saleret", {"im_vr", "im_num", "im_agcode", "im_agtcom"}))
      if (row[0] == c.kind[0]) head.push_back(row);
    EXPECT_EQ(head, (std::vector<std::string>{std::string(c.kind) + "|1|A001|2.5"}));
    std::vector<std::string> stored;
    std::vector<std::string> with_kind = line_cols;
    with_kind.insert(with_kind.begin(), "id_vr");
    for (const auto& row : pro_columns(*y.s, "saletrn", with_kind))
      if (row[0] == c.kind[0]) stored.push_back(row.substr(2));
    EXPECT_EQ(stored, stored_lines);

    // Copied into the invoice's lines, one blank line there, as the invoice form has.
    gst::create_tmpbill(*y.s, gst::sale_layout::tax_invoice, 2).append_blank();
    ASSERT_TRUE(side::copy_document(*y.s, c.from, c.kind, " ", r.num));
    EXPECT_EQ(rows_of(*y.s->find("tmpbill"), line_cols), stored_lines);
    y.s->close_all();
  }
}

// A header value for a column saleret lacks refuses the document, naming both;
// nothing is stored.
TEST_F(whole_documents, a_value_without_its_column_is_refused_by_name) {
  sale_bill bill = pro_bill("F", 1, "0200", base::date(2024, 6, 10), "385");
  bill.header["IM_NOSUCH"] = value("X");
  try {
    propost1(*y.s, y.ctx, bill, &lines());
    FAIL() << "stored";
  } catch (const base::failure& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("the table saleret lacks the column IM_NOSUCH"), std::string::npos) << m;
  }
  y.s->close_all();
  EXPECT_TRUE(pro_columns(*y.s, "saleret", {"im_num"}).empty());
  EXPECT_TRUE(pro_columns(*y.s, "saletrn", {"id_num"}).empty());
}

}  // namespace
}  // namespace vemo::gst::proforma
