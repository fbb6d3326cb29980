// The sale order print form: copies on the printer, the mail, the PDFs read back,
// the cash party's name and the refusals that keep the dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <filesystem>

#include "../saleorder/order_books.h"
#include "base/paths.h"
#include "ledger/rows.h"
#include "orders/forms/register.h"
#include "orders/saleorder/forms/soprint.h"
#include "orders/saleorder/print.h"
#include "orders/saleorder/store.h"
#include "output/names.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_soprint.h"

namespace vemo::orders::saleorder {
namespace {

namespace fs = std::filesystem;
using table::value;
using namespace vemo::testing;

// Runs the print form on a saved order with its outputs replaced by recorders: the print, preview,
// pdf and show callbacks append to vectors, and the mail routine keeps the fields it is handed.
// The constructor saves order 7 and leaves somst on it, so a new form opens with that number. A
// test then fills the boxes, calls print or screen and reads the vectors. An answer to a message
// has to be queued before the call that asks for it.
class soprint_form : public ::testing::Test {
 protected:
  soprint_form() {
    platform::application::ensure();
    // The folder outlives the fixture, so the destructor sets it back to empty. Layouts that a
    // test copies under it can take the place of the installed ones.
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    b.ctx.company.org_name = "ABC STORES";
    b.settings_table("printset", {{"fst_copy", 'C', 20},
                                  {"snd_copy", 'C', 20},
                                  {"trd_copy", 'C', 20},
                                  {"frt_copy", 'C', 20}});
    // Copy 1 prints under the first name, 2 under the second, 3 under the third, and both 4 and 5
    // under the fourth.
    b.set_row(*s, "printset",
              {{"fst_copy", value("ORIGINAL")},
               {"snd_copy", value("DUPLICATE")},
               {"trd_copy", value("TRIPLICATE")},
               {"frt_copy", value("OFFICE COPY")}});
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previewed.push_back(d.texts(0));
    };
    // Unlike the print and the preview, this one really writes its file, because the tests read
    // the PDF's text back from disk.
    out.pdf = [this](const platform::report_document& d, const std::string& path) {
      fs::create_directories(fs::path(path).parent_path());
      platform::write_report_pdf(d, path);
      pdfs.push_back(path);
    };
    out.show = [this](const std::string& path) { shown.push_back(path); };
    register_sale_order(prog, *s, {}, out);
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
    b.ctx.doc.vr = "O";
    table::area& tmp = fresh_tmpbill(*s);
    put_order_lines(tmp, {{"0012", "2", "100"}});
    table::changes v = order_values(base::date(2016, 5, 3), "200", "0001");
    // The order is saved without a party name, yet the tests look for CASH SALE in the print and
    // the PDF, so that name cannot come from the values given here.
    ledger::put(v, "im_pty", value(""));
    save_order(*s, so_mode::add, 7, v, tmp);
    find_number(data::open(*s, "somst"), 7);
  }
  // Windows are closed here, while the session and the program they were built on still exist; the
  // members go only after this body.
  ~soprint_form() override {
    testing::close_top_levels();
    base::set_program_folder({});
  }
  // Matches part of a text, so a copy name is found inside a longer line too.
  static bool has(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& x : texts)
      if (x.find(t) != std::string::npos) return true;
    return false;
  }

  // The order of these members matters: the session comes from the books and the program takes the
  // books' context and the messages, so each must be declared after what it uses and is destroyed
  // before it.
  order_books b{"soprint_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  std::vector<std::vector<std::string>> printed, previewed;
  std::vector<std::string> pdfs, shown;
  std::vector<output::mail_fields> mails;
  gst::print_outputs out;
};

TEST_F(soprint_form, copies_2_to_5_print_four_times_4_and_5_with_frt_copy) {
  soprint f(prog, *s, out);
  auto& u = f.ui();
  EXPECT_EQ(u.num->text(), "7");
  u.copyfrom->setText("2");
  u.copyto->setText("5");
  f.print();
  // Both ends count: 2, 3, 4 and 5 make four prints. The check stops the test here, since the
  // lines below index up to printed[3].
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_TRUE(has(printed[0], "DUPLICATE"));
  EXPECT_TRUE(has(printed[1], "TRIPLICATE"));
  EXPECT_TRUE(has(printed[2], "OFFICE COPY"));
  EXPECT_TRUE(has(printed[3], "OFFICE COPY"));
  EXPECT_TRUE(has(printed[0], "CASH SALE"));
}

TEST_F(soprint_form, email_writes_soprn_pdf_and_opens_the_composer) {
  // A user's soprn1 takes soprn's place; the mail still writes soprn.pdf.
  const fs::path own = b.program / "layouts";
  fs::create_directories(own);
  // copy_file throws if the target exists, so the folder must not still hold a soprn1.json from an
  // earlier test.
  fs::copy_file(VEMO_SOURCE_DIR "/layouts/soprn.json", own / "soprn1.json");
  soprint f(prog, *s, out);
  f.ui().email->setChecked(true);
  f.ui().pdf->setChecked(true);  // Email wins
  f.screen();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subject, "Performa No. 7 Dated 03/05/2016");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(fs::path(pdfs[0]).filename(), "soprn.pdf");
  EXPECT_EQ(mails[0].attachments, pdfs[0]);
  // With both boxes ticked the PDF goes to the mail alone; a path here would mean the PDF box was
  // obeyed as well.
  EXPECT_TRUE(shown.empty());
  const std::string text = pdf_text(pdfs[0]);
  EXPECT_NE(text.find("CASH SALE"), std::string::npos) << text;
  EXPECT_NE(text.find("NET AMOUNT"), std::string::npos) << text;
}

TEST_F(soprint_form, make_pdf_with_soprn1_present_writes_soprn1_pdf) {
  const fs::path own = b.program / "layouts";
  fs::create_directories(own);
  fs::copy_file(VEMO_SOURCE_DIR "/layouts/soprn.json", own / "soprn1.json");
  soprint f(prog, *s, out);
  f.ui().pdf->setChecked(true);
  f.screen();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(fs::path(pdfs[0]).filename(), "soprn1.pdf");
  // The one path written is also the one opened, and here the file takes the name of the user's
  // layout, which the mail does not do.
  EXPECT_EQ(shown, pdfs);
  EXPECT_NE(pdf_text(pdfs[0]).find("ORIGINAL"), std::string::npos);
  // Without it, the preview of soprn.
  fs::remove_all(own);
  soprint g(prog, *s, out);
  g.screen();
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_TRUE(has(previewed[0], "SALE ORDER"));
}

TEST_F(soprint_form, refusals_keep_the_dialog_open) {
  soprint f(prog, *s, out);
  f.show();
  auto& u = f.ui();
  u.num->setText("8");
  msg.answer(runtime::choice::ok);
  f.screen();
  EXPECT_EQ(msg.log().back().text, number_not_found);
  EXPECT_TRUE(f.isVisible());
  // The number is valid again, so the refusals that follow can only come from the copy boxes.
  u.num->setText("7");
  u.copyfrom->setText("0");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.copy_left());
  EXPECT_EQ(msg.log().back().text, enter_copy_no);
  // Each box is acceptable by itself; 3 to 2 is refused as a range, and only when printing starts.
  u.copyfrom->setText("3");
  u.copyto->setText("2");
  msg.answer(runtime::choice::ok);
  f.print();
  EXPECT_EQ(msg.log().back().text, enter_valid_copy);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(printed.empty());
  // An empty number does nothing.
  u.copyto->setText("3");
  // The copies now run from 3 to 3, a valid range, which leaves the empty number as the sole
  // reason to stop. No answer is queued, as no message is expected.
  u.num->setText("");
  f.print();
  EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace vemo::orders::saleorder
