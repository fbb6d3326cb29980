// The road of a stored proforma by keys alone: printed from the entry form in
// two copies to a file printer, then chosen again from the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "base/paths.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/prolist.h"
#include "gst/proforma/forms/proprn.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/modal.h"
#include "ui_gprint1.h"
#include "ui_gstpro.h"
#include "ui_prolist.h"

namespace vemo::gst::proforma {
namespace {

using base::date;
using base::decimal;
using table::value;

// A year folder with two stored documents of kind F, 11 and 12, and a program in which the print
// form and the list are registered under the names the entry form opens them by. The test presses
// keys in gstpro alone; the real forms then run on the same session and the same outputs.
class pro_road : public ::testing::Test {
 protected:
  pro_road() {
    // Qt needs its application object before the first widget, so this comes before a form can be
    // opened.
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    base::set_program_folder(y.program);
    y.printset({{"fst_copy", "ORIGINAL"}, {"snd_copy", "DUPLICATE"}, {"gst_prn", "1"}});
    y.account("0100", "LOCAL DEALER", {{"am_town", "LUDHIANA"}});
    y.sale_type("GS", "G", "S", {{"b_copies", decimal(1)}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
    // The number sets the day and the amount: 11 is dated 11 May 2024 with net 1100, 12 is dated
    // 12 May with net 1200. Each has one line, which the row count at the end of the test relies
    // on.
    for (long n : {11, 12}) {
      y.area("saleret").append({{"im_vr", "F"},
                                {"im_sr", " "},
                                {"im_num", value(static_cast<long long>(n))},
                                {"im_date", date(2024, 5, int(n))},
                                {"im_bc", "B"},
                                {"im_ccode", "0100"},
                                {"im_sltype", "GS"},
                                {"im_net_amt", decimal(int(100 * n))}});
      y.area("saletrn").append({{"id_vr", "F"},
                                {"id_sr", " "},
                                {"id_num", value(static_cast<long long>(n))},
                                {"id_icode", "0012"},
                                {"id_qty", decimal(2)},
                                {"id_amt", decimal(int(100 * n))},
                                {"id_taxable", decimal(int(100 * n))}});
    }
    // A file printer: every printed copy becomes a PDF of its own.
    out.print = [this](const platform::report_document& d, bool) {
      // The name is taken before the push below, so the first copy is printed-1.pdf and the second
      // printed-2.pdf.
      const auto file = y.program / ("printed-" + std::to_string(printed.size() + 1) + ".pdf");
      platform::write_report_pdf(d, file.string());
      printed.push_back(file.string());
    };
    out.preview = [](const platform::report_document&, const std::string&) {};
    prog.forms().add_form(names::proprn,
                          [this](platform::program& p) { return make_proprn(p, *y.s, out); });
    // The number is read when the list is opened, not here, so the list starts from the document
    // the context holds at that moment.
    prog.forms().add_form(names::prolist, [this](platform::program& p) {
      return new prolist(p, *y.s, out, p.ctx().doc.num);
    });
  }
  ~pro_road() override {
    // The destructor body runs before the members are destroyed, so the form goes while the
    // program and session it was given still exist. A test that stopped early leaves null, which
    // delete accepts.
    delete f;
    base::set_program_folder(std::filesystem::current_path());
  }
  // Sends the key to the child that has the focus, as a real keyboard would, and to the window
  // itself when no child has it.
  static void key(QWidget* w, QKeyCombination k) {
    QWidget* to = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    // The "-" makes pdftotext write to standard output. If the tool cannot start, the text comes
    // back empty and the searches in the test fail.
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }

  // The order of declaration matters: prog is built from y and msg, so both must stand above it.
  gst::testing::sale_year y{"gst_pro_road"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  print_outputs out;
  std::vector<std::string> printed;
  gstpro* f = nullptr;
};

TEST_F(pro_road, print_two_copies_then_choose_from_the_list) {
  const long last = proforma_steps(*y.s, y.ctx, "F");
  ASSERT_EQ(last, 12);
  y.ctx.doc.showdet = 1;
  f = new gstpro(prog, *y.s, last);
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  ASSERT_TRUE(f->ui().btnprint->isEnabled());
  ASSERT_TRUE(f->ui().whatsapp->isEnabled());

  // The handler is set before the key is sent, because the print form opens and closes within that
  // key press. An ASSERT in it leaves the handler, not the test.
  vemo::testing::when_modal([](QWidget* up) {
    auto* p = qobject_cast<gprint1*>(up);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ui().bno->text(), "12");
    p->ui().prncop1->setFocus();
    // Selecting first makes the typed 2 replace the last copy number instead of being added to it.
    p->ui().prncop1->selectAll();
    QTest::keyClicks(p->ui().prncop1, "2");
    key(p, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  });
  key(f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 2u);
  const char* captions[] = {"ORIGINAL", "DUPLICATE"};
  for (size_t i = 0; i < 2; ++i) {
    const std::string text = pdftotext(printed[i]);
    EXPECT_NE(text.find(captions[i]), std::string::npos) << text;
    EXPECT_NE(text.find("F12/"), std::string::npos);
    EXPECT_NE(text.find("BLUE PEN"), std::string::npos);
  }
  EXPECT_EQ(f->ui().num->text(), "12");

  vemo::testing::when_modal([](QWidget* up) {
    auto* l = qobject_cast<prolist*>(up);
    ASSERT_TRUE(l);
    key(l, QKeyCombination(Qt::AltModifier, Qt::Key_A));
    auto* g = l->ui().gridhost->findChild<platform::grid*>();
    ASSERT_TRUE(g->hasFocus());
    EXPECT_EQ(g->currentIndex().column(), prolist::net_col);
    QTest::keyClick(g, Qt::Key_Down);  // from 12 to 11
    QTest::keyClick(g, Qt::Key_Return);
  });
  key(f, QKeyCombination(Qt::AltModifier, Qt::Key_I));
  // Enter in the list hands 11 back, and the entry form has moved to that document and loaded its
  // line.
  EXPECT_EQ(f->ui().num->text(), "11");
  EXPECT_EQ(f->lines()->row_total(), 1);
}

}  // namespace
}  // namespace vemo::gst::proforma
