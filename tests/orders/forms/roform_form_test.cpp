// The release order form with its find and print: proformas of kind R never
// shown but counted, the proposed date, the refused numbers, Find, Edit and Save
// on one order, Edit after printing another number, paging at the ends and the
// PDF that the second output leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "../release/ro_books.h"
#include "base/paths.h"
#include "orders/forms/register.h"
#include "orders/release/forms/roform.h"
#include "orders/release/store.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_rofind.h"
#include "ui_roform.h"
#include "ui_roprint.h"

namespace vemo::orders::release {
namespace {

namespace fs = std::filesystem;
using table::value;
using namespace vemo::testing;

// These tests run the release order form with its find and print dialogs against saleret, the
// table that holds proformas and release orders together under one run of numbers. A test adds
// orders by add and then keyed, which fills the boxes and saves, and compares the rows of the
// table afterwards. The form, its dialogs and the checks share one session, and scripted replies
// and dialog handlers are put in place before the call that uses them.
class roform_form : public ::testing::Test {
 protected:
  roform_form() {
    platform::application::ensure();
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    out.preview = [this](const platform::report_document&, const std::string&) {
      outputs.push_back("preview");
    };
    // Writes the real file besides recording the word, because a test reads the text of the PDF.
    out.pdf = [this](const platform::report_document& d, const std::string& path) {
      outputs.push_back("pdf");
      platform::write_report_pdf(d, path);
    };
    out.print = [this](const platform::report_document&, bool) { outputs.push_back("print"); };
    register_release(prog, *s, out);
  }
  ~roform_form() override {
    // Done before the members are destroyed, as open windows still use the session and the
    // program.
    testing::close_top_levels();
    base::set_program_folder({});
  }
  // Typed into the form's boxes, then Save.
  void keyed(roform& f, const char* client, const char* date = "01/07/2024") {
    auto& u = f.ui();
    u.date->setText(date);
    u.bank1->setText("TIMES");
    u.pty->setText(client);
    u.ctown->setText("10X4");
    f.save();
  }
  // Reads proformas and release orders alike, which lets a test see that an edit left the
  // proformas alone.
  std::vector<std::string> orders() {
    return columns_of(*s, "saleret", {"im_num", "im_ccode", "im_pty", "c_town"});
  }

  // The session is made from the books and the program from the books' context and the messages,
  // so this order of the members matters.
  ro_books b{"ro_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  gst::print_outputs out;
  std::vector<std::string> outputs;
};

TEST_F(roform_form, the_date_box_takes_a_date_as_typed) {
  roform f(prog, *s);
  // The keys typed need an active window with the box in focus, so the form is shown here.
  show_active(f);
  f.add();
  ASSERT_TRUE(f.ui().date->isEnabled());
  expect_typed_dates(f.ui().date, msg, base::date(2024, 11, 15));
}

TEST_F(roform_form, proformas_are_counted_never_shown_and_the_checks_refuse) {
  // Numbers 1 to 40 are taken by proformas. The form has nothing to show and nowhere to page to,
  // yet the next number it proposes is 41.
  b.proformas(*s, 40);
  roform f(prog, *s);
  auto& u = f.ui();
  EXPECT_EQ(f.shown(), 0u);
  EXPECT_TRUE(u.num->text().isEmpty());
  f.next();
  f.prior();
  EXPECT_EQ(f.shown(), 0u);
  f.add();
  EXPECT_EQ(u.num->text(), "41");
  EXPECT_EQ(u.date->text(), "31/03/2025");  // today is after the year
  // Each row names a box, a text it must refuse, the handler that runs on leaving it and the
  // message expected. 01/04/2025 is the first day after the year's end, the nearest date that must
  // fail.
  const struct {
    const char* what;
    QLineEdit* box;
    const char* text;
    std::function<bool()> left;
    const char* message;
  } refusals[] = {
      {"a proforma's number", u.num, "40", [&] { return f.num_left(); }, number_exists},
      {"no number", u.num, "0", [&] { return f.num_left(); }, enter_number},
      {"no date", u.date, "", [&] { return f.date_left(); }, enter_date},
      {"after the year", u.date, "01/04/2025", [&] { return f.date_left(); }, out_of_year},
      {"no publication", u.bank1, "", [&] { return f.required_left(u.bank1, enter_company); },
       enter_company},
      {"no client", u.pty, " ", [&] { return f.required_left(u.pty, enter_client); },
       enter_client},
  };
  for (const auto& r : refusals) {
    r.box->setText(r.text);
    // One reply for each message, queued before the handler runs, as the handler waits for it.
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(r.left()) << r.what;
    EXPECT_EQ(msg.log().back().text, r.message) << r.what;
  }
  // The loop left 0 in the number box, so the good number is typed again. The other boxes it
  // spoiled are filled by keyed.
  u.num->setText("41");
  EXPECT_TRUE(f.num_left());
  keyed(f, "ABC LTD");
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(orders().back(), "41||ABC LTD|10X4");
}

TEST_F(roform_form, find_edit_and_save_change_only_that_order) {
  // The two proformas take 1 and 2, so the three orders added get 3, 4 and 5.
  b.proformas(*s, 2);
  roform f(prog, *s);
  for (const char* c : {"ABC LTD", "XYZ LTD", "PQR LTD"}) {
    f.add();
    keyed(f, c);
  }
  EXPECT_EQ(f.ui().pty->text(), "PQR LTD");
  f.next();
  EXPECT_EQ(f.ui().pty->text(), "PQR LTD");  // the last stays
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<rofind*>(w);
    ASSERT_NE(d, nullptr);
    d->ui().num->setText("9");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(d->num_left());
    EXPECT_EQ(msg.log().back().text, number_not_found);
    d->ui().num->setText("3");
    // A number that is found also ends the dialog, so no accept is needed here; after the refused
    // 9 it stayed open.
    d->num_left();
  });
  f.find();
  EXPECT_EQ(f.ui().pty->text(), "ABC LTD");
  f.prior();
  EXPECT_EQ(f.ui().pty->text(), "ABC LTD");  // the first stays
  f.edit();
  // The number identifies the row to be changed, so it can't be edited.
  EXPECT_FALSE(f.ui().num->isEnabled());
  f.ui().pty->setText("ABC AND SONS");
  f.save();
  EXPECT_EQ(orders(), (std::vector<std::string>{"1|0200|RAM TRADERS|", "2|0200|RAM TRADERS|",
                                                "3||ABC AND SONS|10X4", "4||XYZ LTD|10X4",
                                                "5||PQR LTD|10X4"}));
  // A refused number in the find, then Close: the last order.
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<rofind*>(w);
    d->ui().num->setText("1");  // a proforma
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(d->num_left());
    d->reject();
  });
  f.find();
  // The form stood on order 3 before this find. Leaving it without a number found moves to the
  // last order, 5.
  EXPECT_EQ(f.ui().pty->text(), "PQR LTD");
  msg.answer(runtime::choice::yes);  // "Want to Delete Entry "
  f.remove();
  EXPECT_EQ(f.ui().pty->text(), "XYZ LTD");  // the one before
}

TEST_F(roform_form, edit_after_printing_another_number_changes_the_printed_order) {
  roform f(prog, *s);
  for (const char* c : {"ABC LTD", "XYZ LTD"}) {
    f.add();
    keyed(f, c);
  }
  const fs::path pdf = base::to_host("\\xlsfile\\roprint.pdf");
  // Removed first, so that the text read later can only come from this test.
  fs::remove(pdf);
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<roprint*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ui().num->text(), "2");
    d->ui().pdf->setChecked(true);
    d->screen();  // order 2
    d->ui().num->setText("1");
    ASSERT_TRUE(d->num_left());
    d->screen();  // order 1: the file is rewritten
    EXPECT_TRUE(d->isVisible());
    d->reject();
  });
  f.print();
  // With the box ticked, each screen call writes the PDF and then previews: two calls, four
  // outputs.
  EXPECT_EQ(outputs, (std::vector<std::string>{"pdf", "preview", "pdf", "preview"}));
  const std::string text = pdf_text(pdf);
  EXPECT_NE(text.find("ABC LTD"), std::string::npos) << text;
  // The first client's absence shows that the second output replaced the file rather than adding
  // to it.
  EXPECT_EQ(text.find("XYZ LTD"), std::string::npos) << text;
  // The form was on order 2 and has followed the print to order 1. The edit below therefore
  // changes order 1, and order 2 must keep its 10X4.
  EXPECT_EQ(f.ui().pty->text(), "ABC LTD");
  f.edit();
  f.ui().ctown->setText("20 WORDS");
  f.save();
  EXPECT_EQ(orders(), (std::vector<std::string>{"1||ABC LTD|20 WORDS", "2||XYZ LTD|10X4"}));
}

}  // namespace
}  // namespace vemo::orders::release
