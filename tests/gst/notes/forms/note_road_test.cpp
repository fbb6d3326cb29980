// A credit note and a debit note against a sale through the windows with keys only:
// the GST module menu, the note form with the lines of the referred bill, the
// totals form and the posting, then Modify with a changed quantity.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "base/paths.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/notes/forms/crinfo2.h"
#include "gst/notes/forms/crprint.h"
#include "gst/notes/forms/gcrtpt.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/note_books.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_crprint.h"
#include "ui_gcrtpt.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

class note_road_test : public vemo::testing::harness {
 protected:
  note_road_test() : harness("vemo_noteroad") {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    table::area& act = b.area("actmst");
    for (act.go_top(); !act.eof(); act.skip())
      if (base::alltrim(act.text("am_code")) == "0100")
        act.replace({{"am_gstin", value("07BBBCB1234B1Z5")}});
    table::area& it = b.area("items");
    for (it.go_top(); !it.eof(); it.skip())
      if (base::alltrim(it.text("item_code")) == "0010")
        it.replace({{"sgst", value(decimal(9))},
                    {"cgst", value(decimal(9))},
                    {"osgst", value(decimal(9))},
                    {"ocgst", value(decimal(9))}});
    // The sale the notes refer to: bill G5 of 10 RICE at 50.
    b.area("billmst").append({{"im_vr", "G"},
                              {"im_sr", " "},
                              {"im_num", value(5)},
                              {"im_date", date(2024, 6, 1)},
                              {"im_ccode", "0100"},
                              {"im_net_amt", decimal(590)}});
    b.area("billdata")
        .append({{"id_vr", "G"},
                 {"id_sr", " "},
                 {"id_num", value(5)},
                 {"id_icode", "0010"},
                 {"id_qty", decimal(10)},
                 {"id_rate", decimal(50)},
                 {"id_amt", decimal(500)},
                 {"id_sgstrt", decimal(9)},
                 {"id_cgstrt", decimal(9)},
                 {"id_sgstamt", decimal(45)},
                 {"id_cgstamt", decimal(45)}});
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*b.s, *cred);
    register_names(prog, *sv);
  }
  ~note_road_test() override {
    vemo::testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  // A key to the focused control of the window on top.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void type(const char* text) {
    QWidget* top = QApplication::activeModalWidget();
    ASSERT_NE(top, nullptr);
    for (const char* c = text; *c; ++c) {
      QWidget* to = top->focusWidget() ? top->focusWidget() : top;
      QTest::keyClicks(to, QString(QChar(*c)));
    }
  }
  static std::string focused() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Enter until the box `name` has the focus (at most `most` times).
  static void enter_to(const char* name, int most = 12) {
    for (int i = 0; i < most && focused() != name; ++i) key(Qt::Key_Return);
    ASSERT_EQ(focused(), name);
  }
  // F3, then Alt+S on the totals form; the note form takes the keyboard again.
  void save_by_keys(gstcr& f) {
    bool saved = false;
    when_modal([&](QWidget* w) {
      ASSERT_TRUE(qobject_cast<crinfo2*>(w));
      key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
      saved = !w->isVisible();
      if (!saved) static_cast<QDialog*>(w)->reject();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(saved) << (msg.log().empty() ? "" : msg.log().back().text);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // A new note of party 0100 and type NTR with the lines of bill G5, saved by keys
  // (or left for the caller's F3 when not `save`).
  void add_from_bill(gstcr& f, const char* num, bool save = true) {
    auto& u = f.ui();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    EXPECT_EQ(u.num->text().toStdString(), num);
    ASSERT_EQ(focused(), "num");
    key(Qt::Key_Return);  // past the number
    key(Qt::Key_Return);  // past the date proposed
    enter_to("pcode");
    type("0100");
    enter_to("sltype");
    EXPECT_EQ(u.pty->text(), "ABC TRADERS");
    type("NTR");
    enter_to("refno");
    // "*": the party's bills; Enter takes the first, Yes imports its lines.
    std::vector<QString> listed;
    when_modal([&](QWidget* w) {
      auto* c = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(c);
      for (int i = 0; i < c->list()->count(); ++i) listed.push_back(c->list()->item(i)->text());
      key(Qt::Key_Return);
    });
    msg.answer(runtime::choice::yes);
    type("*");
    key(Qt::Key_Return);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(msg.log().back().text, "Want to Import Invoice items ");
    EXPECT_EQ(u.refno->text(), "G5/2024-2025");  // a bill of the GST years
    EXPECT_EQ(u.refdt->text(), "01/06/2024");
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lines()->row_total(), 1);
    if (save) save_by_keys(f);
  }
  std::vector<std::string> rows(const char* t, const std::vector<std::string>& cols) {
    return b.rows(t, cols);
  }
  decimal item_cls() {
    table::area& it = b.area("items");
    for (it.go_top(); !it.eof(); it.skip())
      if (base::alltrim(it.text("item_code")) == "0010") return it.number("item_cls");
    return {};
  }

  testing::note_books b{"vemo_noteroad_books"};
  std::filesystem::path key_dir = vemo::testing::fresh_folder("vemo_noteroad_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(note_road_test, credit_and_debit_notes_from_the_gst_menu_with_keys) {
  gstform menu(prog, *b.s);
  menu.resize(1366, 728);
  show(menu);
  bool credit = false, debit = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstcr*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "GST Credit Note");
    // The screen of 1366 x 768, less a title bar.
    f->resize(1366, 728);
    EXPECT_LE(f->minimumSizeHint().width(), 1366);
    EXPECT_LE(f->minimumSizeHint().height(), 728);
    add_from_bill(*f, "1");
    // The note: header and line, one "SR" voucher debiting the sale and tax
    // accounts and crediting the party, stock in.
    EXPECT_EQ(rows("srmst", {"im_vr", "im_num", "im_ccode", "im_refno", "im_net_amt"}),
              (std::vector<std::string>{"C|1|0100|G5/2024-2025|590"}));
    EXPECT_EQ(rows("srdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_amt"}),
              (std::vector<std::string>{"C|1|0010|10|500"}));
    EXPECT_EQ(rows("vou_trn", {"vou_type", "vou_acode", "vou_dc", "vou_amt"}),
              (std::vector<std::string>{"SR|0310|D|500", "SR|0311|D|45", "SR|0312|D|45",
                                        "SR|0100|C|590"}));
    EXPECT_EQ(rows("mr_trn", {"mrt_io", "mrt_icode", "mrt_qty"}),
              (std::vector<std::string>{"I|0010|10"}));
    EXPECT_EQ(item_cls(), decimal(110));

    // Modify: the quantity 4, F3, Alt+S.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_M));
    EXPECT_EQ(focused(), "dt");
    auto& u = f->ui();
    u.grid->setFocus();
    u.grid->setCurrentIndex(u.grid->model()->index(0, 8));  // QUANTITY
    type("4");
    key(Qt::Key_Return);
    save_by_keys(*f);
    EXPECT_EQ(rows("srdata", {"id_num", "id_qty", "id_amt"}),
              (std::vector<std::string>{"1|4|200"}));
    EXPECT_EQ(rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"}),
              (std::vector<std::string>{"0310|D|200", "0311|D|18", "0312|D|18", "0100|C|236"}));
    EXPECT_EQ(item_cls(), decimal(104));
    credit = true;
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  press(menu, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  EXPECT_TRUE(credit);

  menu.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstcr*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Debit Note Against Sale");
    add_from_bill(*f, "1");
    // A debit note credits the sale and tax accounts, debits the party, stock out.
    EXPECT_EQ(
        rows("vou_trn", {"vou_abc", "vou_acode", "vou_dc", "vou_amt"}),
        (std::vector<std::string>{"C|0310|D|200", "C|0311|D|18", "C|0312|D|18", "C|0100|C|236",
                                  "D|0310|C|500", "D|0311|C|45", "D|0312|C|45", "D|0100|D|590"}));
    EXPECT_EQ(rows("mr_trn", {"mrt_vr", "mrt_io", "mrt_qty"}),
              (std::vector<std::string>{"C|I|4", "D|O|10"}));
    EXPECT_EQ(item_cls(), decimal(94));
    debit = true;
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  press(menu, QKeyCombination(Qt::AltModifier, Qt::Key_H));
  EXPECT_TRUE(debit);
}

// The note's print and dispatch details by keys: Print&Save on a new note prints
// its copies to a PDF printer, the form's Print writes the PDF, and the dispatch
// details take a transporter from the list and a vehicle.
TEST_F(note_road_test, print_and_dispatch_details_of_a_note_with_keys) {
  base::set_drive_root(b.program);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  table::area& inv = b.area("invsetup");
  for (inv.go_top(); !inv.eof(); inv.skip()) inv.replace("b_copies", value(decimal(2)));
  b.area("tpt_mast").append({{"tpt_name", "FAST ROADWAYS"}});
  std::vector<std::string> printed, shown;
  gst::print_outputs out;
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.preview = [](const platform::report_document&, const std::string&) {};
  // The PDF printer: one file per copy.
  out.print = [&](const platform::report_document& d, bool) {
    const auto f = b.program / ("copy" + std::to_string(printed.size() + 1) + ".pdf");
    platform::write_report_pdf(d, f.string());
    printed.push_back(f.string());
  };
  out.show = [&](const std::string& f) { shown.push_back(f); };
  prog.forms().remove(names::crprint);
  prog.forms().add_form(names::crprint,
                        [&](platform::program& p) { return new crprint(p, *b.s, out); });

  gstform menu(prog, *b.s);
  menu.resize(1366, 728);
  show(menu);
  bool done = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstcr*>(w);
    ASSERT_TRUE(f);
    f->resize(1366, 728);
    auto& u = f->ui();
    // A new note, F3, Alt+P: posted, then the print dialog on it; Alt+P prints.
    add_from_bill(*f, "1", false);
    bool printing = false;
    when_modal([&](QWidget* t) {
      ASSERT_TRUE(qobject_cast<crinfo2*>(t));
      when_modal([&](QWidget* pw) {
        auto* p = qobject_cast<crprint*>(pw);
        ASSERT_TRUE(p);
        printing = true;
        EXPECT_EQ(p->ui().num->text(), "1");
        EXPECT_EQ(p->ui().prncop1->text(), "2");
        key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
      });
      key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(printing);
    EXPECT_EQ(rows("srmst", {"im_vr", "im_num"}), (std::vector<std::string>{"C|1"}));
    ASSERT_EQ(printed.size(), 2u);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    // The form's Print: "Make PDF" ticked, Screen.
    when_modal([&](QWidget* pw) {
      ASSERT_TRUE(qobject_cast<crprint*>(pw));
      for (int i = 0; i < 4; ++i) key(Qt::Key_Tab);
      EXPECT_EQ(focused(), "pdf");
      key(Qt::Key_Space);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::filesystem::path(shown[0]).filename(), "CDNOTE-C1.pdf");
    EXPECT_TRUE(std::filesystem::exists(shown[0]));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    // "Fill Despatch & other Info": "+" and the list's first name, a vehicle, Alt+S.
    when_modal([&](QWidget* dw) {
      ASSERT_TRUE(qobject_cast<gcrtpt*>(dw));
      EXPECT_EQ(focused(), "tpt");
      type("+");
      when_modal([&](QWidget* l) {
        ASSERT_TRUE(qobject_cast<platform::choice_list*>(l));
        key(Qt::Key_Return);
      });
      key(Qt::Key_Tab);
      for (int i = 0; i < 12 && focused() != "vehicle"; ++i) key(Qt::Key_Tab);
      ASSERT_EQ(focused(), "vehicle");
      type("hr55ab1234");
      key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    });
    u.despatch->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(u.tpt->text(), "FAST ROADWAYS");
    EXPECT_EQ(rows("srmst", {"im_tpt", "im_vehicle"}),
              (std::vector<std::string>{"FAST ROADWAYS|HR55AB1234"}));
    done = true;
    key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  press(menu, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  EXPECT_TRUE(done);
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::gst::notes
