// Every print style and export layout resolves to a design that runs over a
// bill's print data; a missing one names its file.
#include "gst/print/layouts.h"
#include "platform/report_render.h"
#include "print_year.h"
#include "setup/styles.h"

namespace vemo::testing {
namespace {

// Bill 12, with one line, goes through the four fixed layouts and one layout per style code, so a
// style whose design cannot be read or run fails under its own name.
TEST(invoice_layouts_test, every_style_runs_over_a_bill) {
  print_year y("vemo_layouts");
  y.bill(12, {{"im_net_amt", value(dec("118.00"))}, {"im_irn", value("abc123")}});
  y.gst_line(12, "1", "100.00", "9");
  const auto p = y.print(12);
  std::vector<std::string> names = {"gstexp", "gstcomm", "gstcomm2", "gexport"};
  for (const auto& s : setup::gst_styles()) names.push_back("gstprn" + base::alltrim(s.code));
  // Four fixed names and 29 styles make 33; a new style changes this count and needs a gstprn
  // layout of its own.
  ASSERT_EQ(names.size(), 33u);
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    const auto l = gst::invoice_layout(VEMO_SOURCE_DIR "/layouts", n);
    platform::report_input in;
    in.cursor = &y.s->select("tmpbill");
    // Each run starts at the first row, wherever the run before left the shared cursor.
    in.cursor->go_top();
    in.variables = p.vars;
    in.variables["PRNCOPY"] = value("ORIGINAL");
    const auto doc = platform::run_report(l, in);
    ASSERT_FALSE(doc.pages.empty());
    std::string all;
    for (size_t i = 0; i < doc.pages.size(); ++i)
      for (const auto& t : doc.texts(i)) all += t + "\n";
    EXPECT_NE(all.find("WHEAT"), std::string::npos);
    EXPECT_NE(all.find("118.00"), std::string::npos);
  }
}

TEST(invoice_layouts_test, a_missing_layout_names_its_file) {
  // FAIL() is reached only when nothing was thrown; an exception of another type passes the catch
  // and fails the test too.
  try {
    gst::invoice_layout(VEMO_SOURCE_DIR "/layouts", "gstprn99");
    FAIL();
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), "The invoice layout gstprn99.json is missing");
  }
}

}  // namespace
}  // namespace vemo::testing
