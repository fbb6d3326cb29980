// One invoice PDF per listed bill of a range: only the bills the sale list shows,
// with the copy caption chosen, read back with pdftotext.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <filesystem>

#include "../../print_year.h"
#include "gst/list/exports.h"
#include "gst/list/forms/bulkgpdf.h"
#include "gst/list/sales_list.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_bulkgpdf.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

// The "-" sends the text to standard output. If the tool cannot be started or writes nothing, the
// result is empty and the caller's text checks fail.
std::string pdf_text(const std::string& file) {
  QProcess p;
  p.start("pdftotext", {QString::fromStdString(file), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

TEST(bulk_pdfs, a_party_list_writes_only_its_bills_with_the_chosen_copy) {
  // Qt needs its application object before the first widget is made.
  platform::application::ensure();
  print_year y{"gst_bulk_pdf"};
  base::set_drive_root(y.program);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  y.settings({{"trd_copy", value("TRIPLICATE FOR SUPPLIER")}});
  y.s->select("actmst").append({{"am_code", value("P002")}, {"am_name", value("SHAM STORES")}});
  for (int n = 1; n <= 6; ++n) {
    // Bills 3 and 6 go to P002, while 1, 2, 4 and 5 go to P001, the party listed below.
    y.bill(n,
           {{"im_ccode", value(n % 3 == 0 ? "P002" : "P001")}, {"im_net_amt", value(dec("105"))}});
    y.gst_line(n, "1", "100", "2.5");
  }
  y.ctx.doc.vr = "G";
  y.ctx.doc.invsr = " ";
  list_request r;
  r.kind = "G";
  r.series = " ";
  r.party = "P001";
  // The list has to stand before the form is made, because the form takes its proposed range from
  // it.
  build_sales_list(*y.s, y.ctx, r);

  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  bulkgpdf f(prog, *y.s, [](const platform::report_document& d, const std::string& file) {
    platform::write_report_pdf(d, file);
  });
  // The range proposed runs from the list's last row to its first (highest first).
  EXPECT_EQ(f.ui().from->text(), "1");
  // 5 and not 6: bill 6 belongs to the other party and is not in the list.
  EXPECT_EQ(f.ui().to->text(), "5");
  EXPECT_EQ(f.ui().title->text(), "TAX INVOICE");
  // An end of 0 lies below the start of 1, so the range is refused.
  f.ui().to->setText("0");
  msg.answer(runtime::choice::ok);
  f.make_pdfs();
  EXPECT_EQ(msg.log().back().text, "Invalid Invoice Range ");
  // The end may lie beyond the last bill. 3 and 6 fall within 1 to 200 but are not listed, so no
  // file is written for them.
  f.ui().to->setText("200");
  // The third copy takes its caption from trd_copy, set above.
  f.ui().third->setChecked(true);
  f.make_pdfs();

  const std::filesystem::path dir = y.program / "xlsfile" / "INVOICE";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    files.push_back(e.path().filename().string());
  // A directory is read in no fixed order.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{"INV-G1.PDF", "INV-G2.PDF", "INV-G4.PDF", "INV-G5.PDF"}));
  const std::string text = pdf_text((dir / "INV-G4.PDF").string());
  EXPECT_NE(text.find("TRIPLICATE FOR SUPPLIER"), std::string::npos) << text;
  EXPECT_NE(text.find("RAM TRADERS"), std::string::npos) << text;
  EXPECT_EQ(msg.log().back().text, "Completed ......");
  // The root is shared by the whole process, so it is reset for the tests that follow.
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::gst
