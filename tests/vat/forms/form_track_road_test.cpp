// The statutory form lines from the accounting main form, keys only: Alt+G,
// Alt+S ("SALE FORM ENTRY"), "Pending": the pending line; a number typed in
// "Sale Form" and Tab writes it into the line; Exit; Tab to the first "PENDING
// LIST", Enter; "Received", "Screen": the number in the list. The sale transport
// screen by keys: From, To, a transporter typed, Esc and OK: every leg carries it;
// and from the tax menu: "FILL TPT.SALE", the transporter picked through "+",
// then "Transport Report" with a TDS % on the screen; "Serive Tax Freight" with a
// new rate, abandoned on the screen, and "Service Tax Chart" previewed and as PDF.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "data/schema/modistru.h"
#include "ledger/forms/register.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_cform.h"
#include "ui_formlist.h"
#include "ui_servtax.h"
#include "ui_tptrep.h"
#include "ui_tptsale.h"
#include "vat/forms/register.h"
#include "vat/registers/forms/cform.h"
#include "vat/registers/forms/formlist.h"
#include "vat/registers/forms/tptrep.h"
#include "vat/registers/forms/tptsale.h"
#include "vat/taxes/forms/servtax.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;

// Fixture with a company, its year 2024-2025 and two sale vouchers. Number 7 is booked to an
// account whose setup names form C, number 8 to one whose setup names none; the transport tests
// check number 8.
class form_track_road : public startup::testing::forms_folder_test {
 protected:
  form_track_road() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    vat::register_names(prog, program_sv);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"}});
    s->close_all();
    // An empty text is the success answer of `make_year`; anything else is the reason it failed
    // and shows in the test's output.
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    // The company has to be chosen before the year, and both before `modistru`, which works on the
    // folder found in `ctx.year`.
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    data::modistru(*s, ctx.year.org_path);
    ctx.company.org_prn = "PRN";
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    // Removes the accounts the new year came with, so that the names and lists in the tests depend
    // on the accounts added below alone.
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    // Puts each account in the town AGRA, which the screens show next to the party's name.
    auto account = [&](const char* code, const char* name, const char* type) {
      act.append({{"am_code", code}, {"am_name", name}, {"am_type", type}, {"am_town", "AGRA"}});
    };
    account("0001", "CASH IN HAND", "1002");
    account("0100", "RAM TRADERS", "1004");
    account("0600", "SALE CST", "1600");
    s->use("vatsetup")
        .append({{"type", "Sale"},
                 {"group_code", "SIS"},
                 {"ac_code", "0601"},
                 {"vat_rate", decimal(2)}});
    account("0601", "SALE INTER-STATE", "1600");
    s->use("tpt_mast").append({{"tpt_name", "ROADWAYS"}});
    auto& t = s->use("vou_trn");
    // Three legs of one voucher: the party on the debit side and two credits. A saved transporter
    // has to reach all three, which is why the tests count 3 rows.
    for (auto [code, dc] : {std::pair{"0100", "D"}, {"0601", "C"}, {"0700", "C"}})
      t.append({{"vou_date", date(2024, 7, 1)},
                {"vou_type", "SL"},
                {"vou_no", 8},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(500)},
                {"vou_desc", "B-78"}});
    // This setup line carries form C, unlike the one above, so a sale booked to 0600 is one to
    // expect a form for.
    s->use("vatsetup")
        .append({{"type", "Sale"},
                 {"group_code", "CST"},
                 {"ac_code", "0600"},
                 {"vat_rate", decimal(2)},
                 {"form", "C"}});
    auto& v = s->use("vou_trn");
    for (auto [code, dc] : {std::pair{"0100", "D"}, {"0600", "C"}})
      v.append({{"vou_date", date(2024, 6, 1)},
                {"vou_type", "SL"},
                {"vou_no", 7},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(1000)},
                {"vou_tct", "T"},
                {"vou_scode", "0100"},
                {"vou_desc", "B-77"}});
    // No table stays open from the set-up; the tests that need tables open them themselves.
    s->close_all();
  }
  // Also deletes the forms that tests created with `new` and left behind, before the base class
  // clears up the data they work on.
  ~form_track_road() override {
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }
  // Finds where a key should go: the focus widget of the active window, or of the active modal one
  // when no window is active. A window without a focus widget gets the key itself, and with no
  // window at all the application's focus widget is used.
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeWindow();
    if (!top) top = QApplication::activeModalWidget();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  // The target is looked up afresh for each key, and the events are worked off afterwards, so the
  // next key finds the focus where this one left it.
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
};

TEST_F(form_track_road, a_form_number_from_the_misc_menu_with_keys) {
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool listed = false;
  // The handlers are nested the way the windows are: each is set just before the key that opens
  // its window. The outermost one is set here, and Alt+G at the end of the test starts the whole
  // chain.
  vemo::testing::when_modal([&](QWidget* menu) {
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<registers::cform*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->windowTitle(), "Reconciliation");
      alt(Qt::Key_P);  // "Pending"
      ASSERT_EQ(f->lines().size(), 1u);
      EXPECT_FALSE(f->ui().received->isEnabled());
      EXPECT_EQ(f->ui().party->text(), "RAM TRADERS  (AGRA )");
      // Sent one by one with a new lookup each time, since the first character may open the cell's
      // editor, which then has to receive the rest.
      for (const char ch : std::string("C-1234")) {
        QTest::keyClicks(keyboard(), QString(QChar(ch)));
        QCoreApplication::processEvents();
      }
      // Leaving the cell is what stores the number: the voucher row is read right after, before
      // the screen is closed.
      key(Qt::Key_Tab);
      auto& vou = s->select("vou_trn");
      // A line of the screen remembers the record number of its voucher row, so the row can be
      // read directly.
      vou.go(f->lines()[0].recno);
      EXPECT_EQ(vou.text("sale_form"), "C-1234");
      alt(Qt::Key_X);  // "Exit"
    });
    alt(Qt::Key_S);  // "SALE FORM ENTRY"
    // With the entry screen closed, the menu has to be the active window again, or the Tab keys
    // below would not go to its buttons.
    menu->activateWindow();
    QCoreApplication::processEvents();
    auto* sm = qobject_cast<startup::submenu*>(menu);
    ASSERT_NE(sm, nullptr);
    QAbstractButton* pending_list = nullptr;
    // Stops at the first button with this caption, as a later button may carry the same one.
    for (QAbstractButton* b : sm->buttons())
      if (b->text() == "&PENDING LIST") {
        pending_list = b;
        break;
      }
    ASSERT_NE(pending_list, nullptr);
    // The limit of 20 turns a button that cannot be reached into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 20 && QApplication::focusWidget() != pending_list; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pending_list);
    vemo::testing::when_modal([&](QWidget* w) {
      auto* l = qobject_cast<registers::formlist*>(w);
      ASSERT_NE(l, nullptr);
      alt(Qt::Key_R);  // "Received"
      EXPECT_TRUE(l->ui().received->isChecked());
      vemo::testing::when_modal([&](QWidget* v) {
        ASSERT_NE(qobject_cast<output::showdet*>(v), nullptr);
        // The report's lines stand in the area `cb`, so the number is searched for there while the
        // viewer is still open, and not in the viewer's window.
        auto& cb = s->select("cb");
        for (cb.go_top(); !cb.eof(); cb.skip())
          if (cb.text("narr").find("C-1234") != std::string::npos) listed = true;
        key(Qt::Key_Escape);
      });
      // Comes back after the viewer has been dismissed by its handler, so the next Esc goes to the
      // list screen.
      alt(Qt::Key_S);  // "Screen"
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_G);
  EXPECT_TRUE(listed);
}

TEST_F(form_track_road, transport_of_a_sale_with_keys) {
  s->close_all();
  // No menu has run before this screen, so the test opens the tables itself.
  for (const char* t : {"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"}) s->use(t);
  auto* f = new registers::tptsale(prog, *s, transport_side::sale);
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  key(Qt::Key_Return);  // From
  // Leaving the second date loads the vouchers. The three legs of voucher 8 make one row on the
  // screen.
  key(Qt::Key_Return);  // To: the vouchers
  ASSERT_EQ(f->rows().size(), 1u);
  EXPECT_EQ(f->ui().party->text(), "Party: RAM TRADERS AGRA");
  f->ui().grid->setFocus();
  for (const char ch : std::string("ROADWAYS")) {
    QTest::keyClicks(keyboard(), QString(QChar(ch)));
    QCoreApplication::processEvents();
  }
  key(Qt::Key_Return);  // a known transporter: nothing asked
  EXPECT_EQ(f->rows()[0].tpt, "ROADWAYS");
  // Queued before the Esc keys, because the question comes up while one of them is being handled.
  msg.answer(runtime::choice::ok);  // "Are Sure to Save & Exit"
  // Enter opened the next cell's editor: the first Esc drops it.
  for (int i = 0; i < 3 && f->isVisible(); ++i) key(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  // A second area under the name "check" reads what is in the table, apart from the area the
  // screen works with.
  auto& v = s->use("vou_trn", "check");
  int written = 0;
  v.scan([&](table::area& a) {
    if (a.number("vou_no") == decimal(8)) {
      EXPECT_EQ(a.text("vou_tpt"), "ROADWAYS");
      ++written;
    }
  });
  EXPECT_EQ(written, 3);
}

TEST_F(form_track_road, the_transport_cell_and_a_cancelled_save) {
  auto& v = s->use("vou_trn");
  // Gives the legs of voucher 8 a transporter to start from, so that "kept" and "never filled"
  // look different in the checks.
  for (v.go_top(); !v.eof(); v.skip())
    if (v.number("vou_no") == decimal(8)) v.replace("vou_tpt", table::value("OLD LINES"));
  s->close_all();
  for (const char* t : {"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"}) s->use(t);
  registers::tptsale f(prog, *s, transport_side::sale);
  // Does without a window what leaving the To date does by keys: it loads the rows.
  ASSERT_TRUE(f.to_left());
  ASSERT_EQ(f.rows().size(), 1u);
  // Lists the names in the transport master through an area of its own, closed again so that the
  // next call can open it under the same name.
  auto masters = [&] {
    std::vector<std::string> out;
    s->use("tpt_mast", "check_tpt").scan([&](table::area& a) {
      out.push_back(a.text("tpt_name"));
    });
    s->close("check_tpt");
    return out;
  };
  // One visit to the transport cell: what is typed, the key given to the pick list, the answers to
  // the question, then the expected row and master. An empty `row` means that the row is not
  // checked.
  struct cell_case {
    const char* name;
    const char* typed;
    Qt::Key in_list;  // Key_unknown: no list
    std::vector<runtime::choice> answers;
    const char* row;  // the row's transporter after
    std::vector<std::string> master;
  };
  using c = runtime::choice;
  // The order of the cases matters, as they share one screen and one master: NEW CARRIERS, added
  // by the fourth, is still expected in the fifth.
  const std::vector<cell_case> cases = {
      {"plus_then_escape_keeps_what_was_read", "+", Qt::Key_Escape, {}, "OLD LINES", {"ROADWAYS"}},
      {"plus_then_enter_takes_the_name", "+", Qt::Key_Return, {}, "ROADWAYS", {"ROADWAYS"}},
      {"a_known_transporter_asks_nothing", "roadways", Qt::Key_unknown, {}, "", {"ROADWAYS"}},
      {"a_new_one_added",
       "NEW CARRIERS",
       Qt::Key_unknown,
       {c::ok},
       "",
       {"ROADWAYS", "NEW CARRIERS"}},
      {"a_new_one_not_added",
       "OTHER CO",
       Qt::Key_unknown,
       {c::cancel},
       "",
       {"ROADWAYS", "NEW CARRIERS"}},
  };
  for (const cell_case& k : cases) {
    SCOPED_TRACE(k.name);
    msg.clear();
    for (c a : k.answers) msg.answer(a);
    bool listed = false;
    // A handler is set just for the cases that expect a list, so none is left waiting for a later
    // window.
    if (k.in_list != Qt::Key_unknown)
      vemo::testing::when_modal([&](QWidget* l) {
        listed = qobject_cast<platform::choice_list*>(l) != nullptr;
        key(k.in_list);
      });
    EXPECT_TRUE(f.transport_left(0, k.typed));
    EXPECT_EQ(listed, k.in_list != Qt::Key_unknown);
    if (*k.row) {
      EXPECT_EQ(f.rows()[0].tpt, k.row);
    }
    // The number of messages must equal the number of answers, so a known transporter, which has
    // none, fails if a question comes up.
    EXPECT_EQ(msg.log().size(), k.answers.size());
    if (!k.answers.empty()) {
      EXPECT_EQ(msg.log()[0].text, "Want To Add in transport Master");
    }
    EXPECT_EQ(masters(), k.master);
  }
  // Exit & Save answered Cancel: the screen closes, the legs as they were.
  msg.answer(runtime::choice::cancel);
  // The row on the screen has been changed by the cases above, yet the legs in the table must
  // still read OLD LINES: the cell visits alone write nothing to the vouchers.
  f.exit_save();
  auto& check = s->use("vou_trn", "check");
  check.scan([&](table::area& a) {
    if (a.number("vou_no") == decimal(8)) {
      EXPECT_EQ(a.text("vou_tpt"), "OLD LINES");
    }
  });
}

TEST_F(form_track_road, transport_from_the_tax_menu_with_keys) {
  // A second name that comes before ROADWAYS in the list, so that taking ROADWAYS needs a real
  // move of the highlight.
  s->use("tpt_mast").append({{"tpt_name", "ALPHA CARRIERS"}});
  auto& v = s->use("vou_trn");
  // Freight and the tax mark go on the party's leg alone; its 500.25 is the amount the report is
  // expected to show.
  for (v.go_top(); !v.eof(); v.skip())
    if (v.number("vou_no") == decimal(8) && v.text("vou_acode") == "0100")
      v.replace({{"vou_frtamt", decimal::parse("500.25")}, {"vou_sertax", table::value("Y")}});
  s->close_all();
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // Set inside the handlers and checked outside them, so that a window that never opened cannot
  // pass unnoticed.
  bool picked = false, saved = false, reported = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<registers::tptsale*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->ui().title->text(), "Fill Transport Detail for Sale ");
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To: the vouchers, into the Transport cell
      ASSERT_EQ(f->rows().size(), 1u);
      ASSERT_TRUE(f->ui().grid->hasFocus());
      vemo::testing::when_modal([&](QWidget* l) {
        auto* list = qobject_cast<platform::choice_list*>(l);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), "Transport Name ");
        key(Qt::Key_Down);  // past ALPHA CARRIERS
        key(Qt::Key_Return);
        picked = true;
      });
      // The plus sign in the Transport cell opens the pick list, and the handler above has
      // answered it by the time this call returns.
      QTest::keyClicks(keyboard(), "+");
      QCoreApplication::processEvents();
      key(Qt::Key_Return);
      EXPECT_TRUE(picked);
      EXPECT_EQ(f->rows()[0].tpt, "ROADWAYS");
      msg.answer(runtime::choice::ok);  // "Are Sure to Save & Exit"
      for (int i = 0; i < 3 && f->isVisible(); ++i) key(Qt::Key_Escape);
      saved = !f->isVisible();
    });
    alt(Qt::Key_S);  // "FILL TPT.SALE"
    EXPECT_TRUE(saved);
    menu->activateWindow();
    QCoreApplication::processEvents();
    auto* sm = qobject_cast<startup::submenu*>(menu);
    ASSERT_NE(sm, nullptr);
    QAbstractButton* report = nullptr;
    for (QAbstractButton* b : sm->buttons())
      if (b->text() == "Transport Report") report = b;
    ASSERT_NE(report, nullptr);
    for (int i = 0; i < 30 && QApplication::focusWidget() != report; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), report);
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<registers::tptrep*>(w);
      ASSERT_NE(f, nullptr);
      // The percentage can be typed only once the transport report is chosen, so the box is
      // checked as locked here and as open after Alt+R.
      EXPECT_FALSE(f->ui().tds->isEnabled());
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      alt(Qt::Key_R);       // "Transport Report"
      ASSERT_TRUE(f->ui().tds->isEnabled());
      key(Qt::Key_Tab);
      ASSERT_TRUE(f->ui().tds->hasFocus());
      // Selected first, so that the 1 replaces the rate shown in the box.
      f->ui().tds->selectAll();
      QTest::keyClicks(keyboard(), "1");
      vemo::testing::when_modal([&](QWidget* l) {  // the period's transporters
        ASSERT_NE(qobject_cast<platform::choice_list*>(l), nullptr);
        key(Qt::Key_Return);
      });
      alt(Qt::Key_E);  // "Selective"
      EXPECT_EQ(f->ui().chosen->text(), "ROADWAYS");
      EXPECT_EQ(f->request().ch_sa, 1);
      vemo::testing::when_modal([&](QWidget* r) {
        ASSERT_NE(qobject_cast<output::cbdisplay*>(r), nullptr);
        auto& cb = s->select("cb");
        std::string all;
        for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
        EXPECT_NE(all.find("ROADWAYS"), std::string::npos) << all;
        // The last figure follows from the rate typed: 1 % of 500.25 is 5.0025, printed as 5.00.
        EXPECT_NE(all.find("RAM TRADERS                   !      500.25!      500.25!      5.00!"),
                  std::string::npos)
            << all;
        reported = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);  // "Screen"
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(reported);
  auto& check = s->use("vou_trn", "check");
  int written = 0;
  check.scan([&](table::area& a) {
    if (a.number("vou_no") == decimal(8) && a.text("vou_tpt") == "ROADWAYS") ++written;
  });
  EXPECT_EQ(written, 3);
  auto& setup = s->use("setup", "setup_check");
  setup.go_top();
  // The rate typed on the report screen has been kept in `setup`, where it can be read after the
  // screen is gone.
  EXPECT_EQ(setup.number("tds_rt"), decimal(1));
}

TEST_F(form_track_road, service_tax_from_the_tax_menu_with_keys) {
  // The PDF is expected in `xlsfile` under this root, where the end of the test reads it.
  base::set_drive_root(root);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  std::vector<std::string> opened;
  program_sv.host.open_url = [&](const std::string& u) { opened.push_back(u); };
  // The rate of this line, 12.36, differs from the 12.5 typed later, so the chart and the stored
  // setting cannot be mistaken for each other.
  s->use("ser_tax").append({{"acode", "0601"},
                            {"aname", "SALE INTER-STATE"},
                            {"srcode", "0100"},
                            {"srname", "SERVICE TAX ON RAM"},
                            {"srrt", decimal::parse("12.36")}});
  s->close_all();
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool shown = false, previewed = false;
  std::string qtrl;
  vemo::testing::when_modal([&](QWidget* menu) {
    auto* sm = qobject_cast<startup::submenu*>(menu);
    ASSERT_NE(sm, nullptr);
    // Moves to a menu button by Tab and tells whether it got there. A caption that no button has
    // gives false without a key being sent, and 40 keys are the limit otherwise.
    auto tab_to = [&](const char* caption) {
      QAbstractButton* to = nullptr;
      for (QAbstractButton* b : sm->buttons())
        if (b->text() == caption) to = b;
      for (int i = 0; i < 40 && to && QApplication::focusWidget() != to; ++i) key(Qt::Key_Tab);
      return to && QApplication::focusWidget() == to;
    };
    ASSERT_TRUE(tab_to("Serive Tax Freight"));
    vemo::testing::when_modal([&](QWidget* w) {
      auto* f = qobject_cast<taxes::servtax_form*>(w);
      ASSERT_NE(f, nullptr);
      key(Qt::Key_Return);  // From
      key(Qt::Key_Return);  // To
      key(Qt::Key_Tab);     // past the grouping
      ASSERT_TRUE(f->ui().qtrl->hasFocus());
      f->ui().qtrl->selectAll();
      // A small letter on purpose: the request is expected to hold "N".
      QTest::keyClicks(keyboard(), "n");
      key(Qt::Key_Tab);
      key(Qt::Key_Tab);  // "Ser.Tax"
      ASSERT_TRUE(f->ui().ser->hasFocus());
      f->ui().ser->selectAll();
      QTest::keyClicks(keyboard(), "12.5");
      vemo::testing::when_modal([&](QWidget* v) {
        shown = qobject_cast<output::cbdisplay*>(v) != nullptr;
        key(Qt::Key_Escape);  // abandoned
      });
      alt(Qt::Key_S);  // "Screen"
      // Read before Esc, while the form is certain to be there; the check follows when the menu is
      // gone.
      qtrl = f->request().qtrl;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    ASSERT_TRUE(tab_to("Service Tax Chart"));
    vemo::testing::when_modal([&](QWidget* w) {
      ASSERT_NE(qobject_cast<taxes::serrep_form*>(w), nullptr);
      // Waits for the preview that Alt+S brings up and closes it; the PDF made next has no
      // handler, as it just goes to `opened`.
      vemo::testing::when_modal([&](QWidget* p) {
        previewed = p->inherits("QPrintPreviewDialog");
        p->close();
      });
      alt(Qt::Key_S);  // "Screen"
      alt(Qt::Key_D);  // "PDF"
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(shown);
  EXPECT_EQ(qtrl, "N");
  EXPECT_TRUE(previewed);
  auto& setup = s->use("setup", "setup_check");
  setup.go_top();
  // Abandoning the report on the screen does not undo the new rate: it is in `setup` all the same.
  EXPECT_EQ(setup.number("ser_rt"), decimal::parse("12.5"));
  ASSERT_EQ(opened.size(), 1u);
  const std::string text = vemo::testing::pdf_text(root / "xlsfile" / "serrep1.pdf");
  EXPECT_NE(text.find("SALE INTER-STATE"), std::string::npos) << text;
  // A credit counts as negative in the chart, so the 500 on account 0601 appears with a minus
  // sign.
  EXPECT_NE(text.find("-500.00"), std::string::npos) << text;  // the sale account's credit
  EXPECT_NE(text.find("12.36"), std::string::npos) << text;
  // The layouts and the drive root are settings of the whole process, which the fixture's
  // destructor does not reset.
  base::set_drive_root({});
  platform::set_installed_layouts({});
}

// The transporter cell by keys: the "+" pick list and the new-transporter question.
TEST_F(form_track_road, the_transporter_cell_by_keys) {
  s->close_all();
  for (const char* t : {"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"}) s->use(t);
  // With ROADWAYS this makes two names, the least that a pick of the second entry needs.
  s->use("tpt_mast").append({{"tpt_name", "ARORA GOODS"}});
  // An empty `tpt` is the transporter read from the voucher, which has none in this test. For the
  // case closed with Enter it is not used: the name picked from the list is expected instead.
  const struct {
    const char* name;
    const char* typed;
    Qt::Key in_list;  // the pick list's keys after Down (0: no list)
    bool asked;       // the new-transporter question
    runtime::choice answer;
    const char* tpt;
    bool added;
  } cases[] = {
      {"+, Down, Enter: the second name", "+", Qt::Key_Return, false, {}, "", false},
      {"+, Esc: the transporter read", "+", Qt::Key_Escape, false, {}, "", false},
      {"a new name, OK: added", "NEW LINES", Qt::Key_unknown, true, runtime::choice::ok,
       "NEW LINES", true},
      {"a new name, Cancel: kept, not added", "OTHER LINES", Qt::Key_unknown, true,
       runtime::choice::cancel, "OTHER LINES", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    msg.clear();
    // Each case loads the vouchers into a new screen. No case saves, so what one typed into the
    // row does not reach the next, while a name added to the master does stay.
    auto* f = new registers::tptsale(prog, *s, transport_side::sale);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    key(Qt::Key_Return);  // From
    key(Qt::Key_Return);  // To: the vouchers
    ASSERT_EQ(f->rows().size(), 1u);
    f->ui().grid->setFocus();
    std::string picked;
    if (c.in_list != Qt::Key_unknown)
      vemo::testing::when_modal([&](QWidget* w) {
        auto* l = qobject_cast<platform::choice_list*>(w);
        ASSERT_NE(l, nullptr);
        ASSERT_GE(l->list()->count(), 2);
        // The second entry's name is taken from the list itself, so the check holds in whatever
        // order the list sorts its names.
        picked = l->list()->item(1)->text().trimmed().toStdString();
        key(Qt::Key_Down);
        key(c.in_list);
      });
    // Queued just when a question is expected, so no answer is left over for another message.
    if (c.asked) msg.answer(c.answer);
    // For the "+" cases the list opens and is answered within this loop; the Enter after it then
    // leaves the cell.
    for (const char ch : std::string(c.typed)) {
      QTest::keyClicks(keyboard(), QString(QChar(ch)));
      QCoreApplication::processEvents();
    }
    key(Qt::Key_Return);
    const std::string want = c.in_list == Qt::Key_Return ? picked : std::string(c.tpt);
    EXPECT_EQ(f->rows()[0].tpt, want);
    if (c.in_list == Qt::Key_Return) {
      EXPECT_FALSE(picked.empty());
    }
    // Looks at the last message alone, and tests for an empty log first, since `back()` needs an
    // entry.
    const bool asked =
        !msg.log().empty() && msg.log().back().text == "Want To Add in transport Master";
    EXPECT_EQ(asked, c.asked);
    bool in_master = false;
    // Compares with the typed text: a refused name may stay in the row but must not be in the
    // master, and "+" must not have been stored as a name.
    s->use("tpt_mast", "names").scan([&](table::area& a) {
      if (a.text("tpt_name") == c.typed) in_master = true;
    });
    EXPECT_EQ(in_master, c.added);
    delete f;
  }
}

TEST_F(form_track_road, the_forms_fit_the_screen) {
  // One class serves both sides of a screen, and the argument decides. A `formlist` given print
  // outputs instead of a side becomes the reminder letter screen, with its own title and the
  // status choice hidden.
  registers::cform sale(prog, *s, form_side::sale), pur(prog, *s, form_side::purchase);
  registers::formlist list(prog, *s, form_side::purchase), letters(prog, *s, gst::print_outputs{});
  EXPECT_EQ(pur.ui().title->text(), "Purchase Form");
  EXPECT_EQ(letters.ui().title->text(), "Sale Form Reminder Letter");
  EXPECT_TRUE(letters.ui().status->isHidden());
  registers::tptsale tpt(prog, *s, transport_side::purchase);
  EXPECT_EQ(tpt.ui().title->text(), "Fill Transport Detail for  Purchase");
  registers::tptrep rep(prog, *s);
  taxes::servtax_form st(prog, *s);
  taxes::serrep_form sr(prog, *s, {});
  // Measures the shown windows with their frames, after the events that settle the layout, against
  // a screen of 1366 by 768. The class name in the message tells which of them is too large.
  for (QWidget* w : std::vector<QWidget*>{&sale, &pur, &list, &letters, &tpt, &rep, &st, &sr}) {
    w->show();
    QCoreApplication::processEvents();
    EXPECT_LE(w->frameGeometry().width(), 1366) << w->metaObject()->className();
    EXPECT_LE(w->frameGeometry().height(), 768) << w->metaObject()->className();
    w->close();
  }
}

}  // namespace
}  // namespace vemo::vat
