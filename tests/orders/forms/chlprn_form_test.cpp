// The challan print form's outputs and copies, the detail list and the challan
// list, and the road from the entry form by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "../challan/challan_books.h"
#include "base/paths.h"
#include "common/names.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "gst/side/challans.h"
#include "ledger/rows.h"
#include "orders/challan/find.h"
#include "orders/challan/forms/chlad.h"
#include "orders/challan/forms/lists_forms.h"
#include "orders/challan/lists.h"
#include "orders/challan/print.h"
#include "orders/forms/register.h"
#include "output/names.h"
#include "platform/forms/application.h"
#include "platform/forms/grid.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_chlad.h"
#include "ui_chlprn.h"
#include "ui_detailc.h"
#include "ui_listchl.h"

namespace vemo::orders::challan {
namespace {

namespace fs = std::filesystem;
using table::value;
using namespace vemo::testing;

// Challan 15 falls on the first day, 16 and 17 on the second, so the two dates bound the range of
// the lists.
const base::date day1(2024, 6, 10), day2(2024, 6, 12);

// One call of an output function: which way it went and the texts of the document handed over.
struct printed_doc {
  std::string how;  // "print", "ask", "preview", "pdf"
  std::vector<std::string> texts;
};

// Stores three challans of kind G and replaces the outputs and the mail composer with recorders,
// so the tests read docs and mails to see what a form did.
class chlprn_form : public ::testing::Test {
 protected:
  chlprn_form() {
    platform::application::ensure();
    // The program folder is this test's own, where own_layouts() puts its files. The destructor
    // sets it back to empty.
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    b.ctx.company.org_cc = "0001";
    b.ctx.company.org_name = "ABC STORES";
    gst::print_outputs out;
    out.print = [this](const platform::report_document& d, bool ask) {
      docs.push_back({ask ? "ask" : "print", d.texts(0)});
    };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      docs.push_back({"preview", d.texts(0)});
    };
    // Unlike the other recorders this one also writes the file, so the folder must be made first.
    out.pdf = [this](const platform::report_document& d, const std::string& path) {
      docs.push_back({"pdf", d.texts(0)});
      fs::create_directories(fs::path(path).parent_path());
      platform::write_report_pdf(d, path);
    };
    out.show = [this](const std::string& path) { shown.push_back(path); };
    // The outputs go in with the registration, for the print form opened from the entry form.
    // Tests that build chlprn themselves pass their own set.
    register_challan(prog, *s, out);
    // The mail is kept in a list instead of opening the composer, so its fields can be checked.
    prog.forms().add_routine(output::names::sendmail,
                             [this](platform::program&, QWidget*, const output::mail_fields& m) {
                               mails.push_back(m);
                             });
    gst::challan_steps(*s, b.ctx, "G", gst::challan_layout::delivery);
    table::area& tmp = s->select("tmpsale");
    // At rate 10 the challans come to 50, 30 and 20, together 100. Party 0200 has 15 and 17, which
    // is 70, and 16 belongs to 0001. The totals expected in the detail list rest on these figures.
    for (auto [num, day, party, qty] : {std::tuple{15L, day1, "0200", "5"},
                                        std::tuple{16L, day2, "0001", "3"},
                                        std::tuple{17L, day2, "0200", "2"}}) {
      // The lines are put in afresh for each challan and do not add up from one to the next.
      put_lines(tmp, {{"0012", qty, "10"}});
      save_challan(*s, chl_mode::add, "G", num, boxes(day, party, "WALK IN"), tmp);
    }
    b.ctx.doc.vr = "G";
  }
  ~chlprn_form() override {
    // Windows are closed first, while the program folder and the members they use are still in
    // place.
    testing::close_top_levels();
    base::set_program_folder({});
  }
  // The program folder's own layouts: the installed ones, and a labelled variant.
  void own_layouts(bool labelled) {
    const fs::path own = b.program / "layouts";
    fs::create_directories(own);
    for (const char* n : {"chlprn", "gchlprn", "gchlprn2", "chllist", "chldet"})
      fs::copy_file(fs::path(VEMO_SOURCE_DIR "/layouts") / (std::string(n) + ".json"),
                    own / (std::string(n) + ".json"), fs::copy_options::overwrite_existing);
    // The labelled variant is a plain copy of gchlprn under the name gchlprn1. Its presence alone
    // decides how the copies come out, not its content.
    if (labelled)
      fs::copy_file(own / "gchlprn.json", own / "gchlprn1.json", fs::copy_options::overwrite_existing);
  }
  // Looks for the text inside each printed string, so a label or name is also found within a
  // longer line.
  static bool has(const printed_doc& d, const std::string& t) {
    for (const auto& x : d.texts)
      if (x.find(t) != std::string::npos) return true;
    return false;
  }
  table::area& chlmst() { return data::open(*s, "chlmst"); }
  // Moves chlmst to a challan of kind G. The print form takes its number from there, so this comes
  // before the form is made.
  void stand_on(long num) { find_number(chlmst(), "G", num); }

  challan_books b{"chlprn_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  std::vector<printed_doc> docs;
  std::vector<std::string> shown;
  std::vector<output::mail_fields> mails;
};

TEST_F(chlprn_form, copies_on_the_printer_and_on_the_screen) {
  const std::string first = "Origional For Receipient", second = "Second For Supplier";
  struct case_ {
    bool labelled;
    const char* copies;
    bool on_screen;
    std::vector<std::string> labels;  // per output, "" for none
  };
  // With the labelled variant, "both" on the printer gives two outputs, one per label; without it,
  // one output with no label. A single copy chosen carries its label even without the variant, as
  // the fourth case shows.
  const std::vector<case_> cases = {
      {true, "both", false, {first, second}},
      {false, "both", false, {""}},
      {true, "second", false, {second}},
      {false, "second", true, {second}},
      {false, "both", true, {""}},
      {true, "first", true, {first}},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + (c.labelled ? " labelled" : "") +
                 (c.on_screen ? " screen" : " print"));
    // The folder is emptied for each case, as a labelled variant left by the case before would
    // change the outcome of an unlabelled one.
    fs::remove_all(b.program / "layouts");
    own_layouts(c.labelled);
    docs.clear();
    stand_on(15);
    chlprn g(prog, *s, [&] {
      gst::print_outputs o;
      o.print = [this](const platform::report_document& d, bool) { docs.push_back({"print", d.texts(0)}); };
      o.preview = [this](const platform::report_document& d, const std::string&) {
        docs.push_back({"preview", d.texts(0)});
      };
      return o;
    }());
    auto& u = g.ui();
    EXPECT_EQ(u.num->text(), "15");
    (std::string(c.copies) == "both" ? u.both : std::string(c.copies) == "second" ? u.second : u.first)
        ->setChecked(true);
    c.on_screen ? g.screen() : g.print();
    // The count is asserted before the loop, which uses the same index for the outputs and the
    // expected labels.
    ASSERT_EQ(docs.size(), c.labels.size());
    for (size_t i = 0; i < docs.size(); ++i) {
      EXPECT_EQ(docs[i].how, c.on_screen ? "preview" : "print");
      EXPECT_TRUE(has(docs[i], "RAM TRADERS"));
      // Both labels are looked for in each output. With an expected "" neither may be found;
      // otherwise the one named must be there and the other must not.
      for (const std::string& l : {first, second})
        EXPECT_EQ(has(docs[i], l), l == c.labels[i]) << l;
    }
  }
}

TEST_F(chlprn_form, kind_c_page_size_pdf_email_and_the_refusals) {
  // Kind C prints chlprn whatever the page size.
  b.ctx.doc.vr = "C";
  table::area& tmp = s->select("tmpsale");
  put_lines(tmp, {{"0013", "1", "100"}});
  save_challan(*s, chl_mode::add, "C", 4, boxes(day1), tmp);
  find_number(chlmst(), "C", 4);
  // Both page sizes are tried with "both" ticked, and each time a single document comes out.
  for (bool full : {false, true}) {
    docs.clear();
    chlprn g(prog, *s, [&] {
      gst::print_outputs o;
      o.print = [this](const platform::report_document& d, bool) { docs.push_back({"print", d.texts(0)}); };
      return o;
    }());
    (full ? g.ui().full : g.ui().half)->setChecked(true);
    g.ui().both->setChecked(true);
    g.print();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(has(docs[0], "CHALLAN"));
  }
  // PDF and Email ticked with Print: printed, no file.
  b.ctx.doc.vr = "G";
  stand_on(15);
  // The path is written in the program's own style with backslashes, and to_host() turns it into
  // one the file system here understands.
  const fs::path pdf = base::to_host("\\xlsfile\\challan.pdf");
  // A file from an earlier run would spoil the checks on whether one was written.
  fs::remove(pdf);
  docs.clear();
  {
    chlprn f(prog, *s, [&] {
      gst::print_outputs o;
      o.print = [this](const platform::report_document& d, bool) { docs.push_back({"print", d.texts(0)}); };
      o.pdf = [this](const platform::report_document& d, const std::string&) { docs.push_back({"pdf", d.texts(0)}); };
      return o;
    }());
    f.ui().pdf->setChecked(true);
    f.ui().email->setChecked(true);
    f.print();
    // The pdf output would add an entry of its own, so a single entry shows that it was not
    // called.
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].how, "print");
    EXPECT_FALSE(fs::exists(pdf));
  }
  // Email: the file, then the composer with the party's address and the subject.
  {
    table::area& act = data::open(*s, "actmst");
    act.go(ledger::row_of_code(act, "act_code", "0200"));
    // The address is written just where the party table has such a column; a negative index means
    // it has none.
    if (act.column("am_email") >= 0) act.replace("am_email", value("ram@example.com"));
  }
  {
    docs.clear();
    chlprn g(prog, *s, [&] {
      gst::print_outputs o;
      // This output writes a real file, since the test checks that it exists and that the mail
      // names it as the attachment.
      o.pdf = [](const platform::report_document& d, const std::string& path) {
        platform::write_report_pdf(d, path);
      };
      return o;
    }());
    g.ui().email->setChecked(true);
    g.screen();
    EXPECT_TRUE(fs::exists(pdf));
    ASSERT_EQ(mails.size(), 1u);
    // The subject is put together from the kind, the number and the challan's date.
    EXPECT_EQ(mails[0].subject, "Challan G-15 Dated 10/06/2024");
    EXPECT_EQ(mails[0].attachments, pdf.string());
    EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
  }
  // "Chalan Num Empty" and "challan Not Found" keep the form open.
  chlprn f(prog, *s, {});
  f.show();
  // An empty box and a zero are both taken as no number, while 99 is a number that no challan has.
  for (const char* n : {"", "0", "99"}) {
    f.ui().num->setText(n);
    msg.answer(runtime::choice::ok);
    f.print();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(msg.log().back().text, std::string(n) == "99" ? "challan Not Found" : "Chalan Num Empty");
  }
}

TEST_F(chlprn_form, the_detail_list_chooses_and_leaves_chlmst_on_a_challan) {
  {
    // Close after a listing: the last challan in view.
    stand_on(15);
    detailc d(prog, *s, {});
    EXPECT_EQ(d.ui().from->text(), "10/06/2024");
    EXPECT_EQ(d.ui().to->text(), "12/06/2024");
    d.all_party();
    // 50 + 30 + 20 = 100 for all parties.
    EXPECT_EQ(d.ui().total->text(), "100.00");
    EXPECT_EQ(d.rows()->row_total(), 3);
    // Rows count from 0, so row 1 is challan 16. Its party is 0001, and the list shows the name
    // typed in the challan.
    EXPECT_EQ(d.rows()->text(1, "pname"), "WALK IN");
    EXPECT_EQ(d.ui().grid->currentIndex().column(), 6);  // only the net amount
  }
  EXPECT_EQ(chlmst().number("im_num"), dd("17"));
  {
    // Pending keeps the total; Enter on a row's net amount takes that challan.
    table::area& cm = chlmst();
    cm.go(row_of(cm, "G", 15));
    // Giving challan 15 an invoice number marks it as billed, so Pending leaves it out below.
    cm.replace({{"inv_no", value(dd("15"))}, {"inv_vr", value("G")}, {"inv_dt", value(day2)}});
    detailc d(prog, *s, {});
    d.show();
    d.all_party();
    // The invoice is shown as its kind followed by its number.
    EXPECT_EQ(d.rows()->text(0, "invno"), "G15");
    d.ui().pending->setChecked(true);
    EXPECT_EQ(d.rows()->row_total(), 2);
    EXPECT_EQ(d.ui().total->text(), "100.00");
    d.ui().grid->setFocus();
    // With challan 15 filtered out, row 0 is now challan 16, and that is where chlmst must stand
    // afterwards.
    d.ui().grid->setCurrentIndex(d.rows()->index(0, 6));
    QTest::keyClick(d.ui().grid, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(chlmst().number("im_num"), dd("16"));
  {
    // Item Summary over the rows shown: 5 and 2 of one item for the party.
    double summed = 0;
    // This routine takes the place of the detail report and adds up the summary's quantities when
    // item_summary() calls it.
    prog.forms().add_routine(gst::names::chldet, [&](platform::program&, QWidget*) {
      table::area& out = gst::side::challan_detail(*s, "G", gst::side::challan_print::summary);
      for (out.go_top(); !out.eof(); out.skip()) summed += std::stod(out.number("iqty").str(3));
    });
    detailc d(prog, *s, {});
    // Challan 15 was marked as billed above, and its quantity of 5 still counts in the sum with
    // this choice.
    d.ui().complete->setChecked(true);
    table::area& act = data::open(*s, "actmst");
    // Instead of showing a list, the routine moves actmst to party 0200, and select_party() goes
    // on with the party found there.
    prog.forms().add_routine(common::names::actlst, [&](platform::program&, QWidget*, const std::string&) {
      act.go(ledger::row_of_code(act, "act_code", "0200"));
    });
    d.select_party();
    EXPECT_EQ(b.ctx.doc.aname, "RAM TRADERS");
    // Challans 15 and 17 of the party come to 50 + 20 = 70.
    EXPECT_EQ(d.ui().total->text(), "70.00");
    d.item_summary();
    // 5 + 2 = 7; the 3 pieces of challan 16 belong to another party and are left out.
    EXPECT_EQ(summed, 7);
    EXPECT_EQ(b.ctx.doc.fdt, day1);
  }
}

TEST_F(chlprn_form, the_challan_list_refuses_a_range_and_previews) {
  listchl l(prog, *s, [&] {
    gst::print_outputs o;
    o.preview = [this](const platform::report_document& d, const std::string&) {
      docs.push_back({"preview", d.texts(0)});
    };
    return o;
  }());
  EXPECT_EQ(l.ui().from->text(), QString::fromStdString(base::date::today().dmy()));
  // The start lies after the end, so the preview must stop with a message and hand over no
  // document.
  l.ui().from->setText("12/06/2024");
  l.ui().to->setText("10/06/2024");
  msg.answer(runtime::choice::ok);
  l.preview();
  EXPECT_EQ(msg.log().back().text, "Invalid Date Range");
  EXPECT_TRUE(docs.empty());
  l.ui().from->setText("10/06/2024");
  l.ui().to->setText("12/06/2024");
  l.preview();
  ASSERT_EQ(docs.size(), 1u);
  // In the printed list the name typed for the cash party is followed by its mark.
  EXPECT_TRUE(has(docs[0], "WALK IN(CASH)"));
}

TEST_F(chlprn_form, the_forms_fit_a_1366_by_728_screen) {
  stand_on(15);
  chlprn p(prog, *s, {});
  detailc d(prog, *s, {});
  listchl l(prog, *s, {});
  for (QWidget* x : std::initializer_list<QWidget*>{&p, &d, &l}) {
    // These forms are never shown, so the size is worked out from the larger of the size hint and
    // the minimum size in each direction.
    const QSize at = x->sizeHint().expandedTo(x->minimumSize());
    EXPECT_LE(at.width(), 1366) << x->windowTitle().toStdString();
    EXPECT_LE(at.height(), 728) << x->windowTitle().toStdString();
  }
}

TEST_F(chlprn_form, the_road_from_the_entry_form_by_keys) {
  own_layouts(true);
  stand_on(16);
  chlad f(prog, *s);
  f.show();
  // The keys below go to the active window, so the form is activated and the events run before the
  // first shortcut.
  f.activateWindow();
  QApplication::processEvents();
  // Print: Full Page, Both, Alt+P.
  when_up<chlprn>([&](chlprn& p) {
    p.ui().full->setFocus();
    key(Qt::Key_Space);
    p.ui().both->setFocus();
    key(Qt::Key_Space);
    alt(Qt::Key_P);
  });
  alt(Qt::Key_R);
  QApplication::processEvents();
  ASSERT_EQ(docs.size(), 1u);  // the full page has no labelled variant here
  EXPECT_EQ(docs[0].how, "print");
  EXPECT_EQ(f.ui().num->text(), "16");
  // The detail list: the party, Pending, Enter on the net amount.
  table::area& act = data::open(*s, "actmst");
  prog.forms().add_routine(common::names::actlst, [&](platform::program&, QWidget*, const std::string&) {
    act.go(ledger::row_of_code(act, "act_code", "0200"));
  });
  when_up<detailc>([&](detailc& d) {
    alt(Qt::Key_S);
    d.ui().pending->setFocus();
    key(Qt::Key_Space);
    d.ui().grid->setFocus();
    // Choosing party 0200 leaves challans 15 and 17. Neither is billed in this test, so Pending
    // keeps both, and Down moves from 15 to 17.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
  });
  alt(Qt::Key_T);
  QApplication::processEvents();
  // The entry form now shows the challan chosen in the list, in place of 16.
  EXPECT_EQ(f.ui().num->text(), "17");
  msg.answer(runtime::choice::yes);
  f.reject();
}

}  // namespace
}  // namespace vemo::orders::challan
