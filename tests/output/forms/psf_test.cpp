/*
 * Checks three small dialogs that report a choice by writing a code into a variable of the caller,
 * and the names under which the output forms are opened. Each dialog is built with a reference to
 * that variable, so the variable has to outlive it. The tests start from a value that no button
 * gives, then click, press Esc or close the window, and read the variable afterwards. The last two
 * tests go through register_names() and open the forms by name, where the choice comes back as the
 * result of open().
 */
#include "output/forms/psf.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "harness.h"
#include "output/names.h"
#include "output/forms/register.h"
#include "platform/credentials.h"
#include "platform/services.h"
#include "ui_actpsf.h"
#include "ui_prnpsf.h"
#include "ui_psf.h"

namespace vemo::output::testing {
namespace {

using psf_test = output_test;

// The captions of a form's buttons in order.
QStringList captions(platform::form& f) {
  QStringList c;
  // The search goes through all levels of children, so a button added anywhere in the form changes
  // the list and fails the comparison.
  for (auto* b : f.findChildren<QPushButton*>()) c << b->text();
  return c;
}

// Clicks `button` of a fresh form and returns the value it set (from `start`).
template <class F, class T, class U>
T clicked(platform::program& prog, QPushButton* U::*button, T start) {
  // Declared before the form because the form writes through a reference to it. The form is never
  // shown; click() works on a hidden button too.
  T v = start;
  F f(prog, v);
  (f.ui().*button)->click();
  return v;
}

TEST_F(psf_test, each_button_sets_its_code_and_closes) {
  {
    // 99 and "?" are not codes of any button, so a click that wrote nothing could not pass by
    // chance.
    int a = 99, b = 99;
    std::string c = "?";
    psf p(prog, a);
    prnpsf q(prog, b);
    actpsf s(prog, c);
    EXPECT_EQ(p.windowTitle(), "Print Options");
    EXPECT_EQ(s.windowTitle(), "Preview-PDF-Excel");
    EXPECT_EQ(captions(p), (QStringList{"&Preview", "P&DF", "&Email", "E&xcel", "&Close"}));
    EXPECT_EQ(captions(q), (QStringList{"&Preview", "P&DF", "&Excel", "MS Word", "&Close"}));
    EXPECT_EQ(captions(s), (QStringList{"&Preview", "P&DF", "&Excel", "&Close"}));
  }
  const std::pair<QPushButton * Ui::psf::*, int> in_psf[] = {
      {&Ui::psf::preview, 1}, {&Ui::psf::pdf, 2},   {&Ui::psf::email, 3},
      {&Ui::psf::excel, 4},   {&Ui::psf::close, 0},
  };
  for (auto [button, code] : in_psf) EXPECT_EQ(clicked<psf>(prog, button, 99), code) << code;
  const std::pair<QPushButton * Ui::prnpsf::*, int> in_prnpsf[] = {
      {&Ui::prnpsf::preview, 1}, {&Ui::prnpsf::pdf, 2},   {&Ui::prnpsf::excel, 3},
      {&Ui::prnpsf::ms_word, 4}, {&Ui::prnpsf::close, 0},
  };
  // The numbers differ between the dialogs: Excel is 4 in psf but 3 here, where 4 is MS Word. A
  // caller cannot treat the two results alike.
  for (auto [button, code] : in_prnpsf) EXPECT_EQ(clicked<prnpsf>(prog, button, 99), code) << code;
  const std::pair<QPushButton * Ui::actpsf::*, const char*> in_actpsf[] = {
      {&Ui::actpsf::preview, "S"},
      {&Ui::actpsf::pdf, "D"},
      {&Ui::actpsf::excel, "E"},
      {&Ui::actpsf::close, "X"},
  };
  // The start is given as a std::string so that the variable in clicked() has the type actpsf
  // takes by reference; a bare literal would make it a pointer.
  for (auto [button, code] : in_actpsf)
    EXPECT_EQ(clicked<actpsf>(prog, button, std::string("?")), code) << code;
}

TEST_F(psf_test, esc_gives_the_close_value_and_the_close_box_sets_nothing) {
  int a = 1, b = 4;
  std::string c;
  {
    psf p(prog, a);
    prnpsf q(prog, b);
    actpsf s(prog, c);
    // The casts give the list a single element type; the three pointers have different types of
    // their own.
    for (platform::form* f : {static_cast<platform::form*>(&p), static_cast<platform::form*>(&q),
                              static_cast<platform::form*>(&s)}) {
      f->setModal(false);
      show(*f);
      f->close();  // the window's close box
    }
    EXPECT_EQ(a, 1);  // preset 1: the caller goes on to the preview
    EXPECT_EQ(b, 4);  // the previous choice repeats
    EXPECT_EQ(c, "");
    for (platform::form* f : {static_cast<platform::form*>(&p), static_cast<platform::form*>(&q),
                              static_cast<platform::form*>(&s)}) {
      show(*f);
      press(*f, Qt::Key_Escape);
      EXPECT_FALSE(f->isVisible());
    }
  }
  // Read after the forms are gone: Esc wrote the value of the Close button, and destroying the
  // forms did not alter it.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, "X");

  int e = 1;
  psf p(prog, e);
  p.setModal(false);
  show(p);
  press(p, Qt::ALT | Qt::Key_E);  // Email and Excel share E: it reaches Email
  EXPECT_EQ(e, 3);
}

TEST_F(psf_test, registered_by_name_and_pdfprn_queues_print_and_screen) {
  auto cred = platform::credentials::open(dir);
  platform::services sv(ses, cred);
  register_names(prog, sv);
  for (const char* n : {"showdet", "cbdisplay", "display", "viewbill", "leaser", "pdfprn", "psf",
                        "prnpsf", "actpsf"})
    EXPECT_TRUE(prog.forms().has(n)) << n;
  EXPECT_FALSE(ctx.output.pdfscr);
  // Opening this name shows nothing to wait for: it sets the screen flag and leaves keys queued
  // until a form can take them.
  prog.forms().open("pdfprn");
  EXPECT_TRUE(ctx.output.pdfscr);
  EXPECT_TRUE(prog.typeahead());
  // The keys go to the form shown last: Alt+P presses its Print button.
  platform::form bill(prog);
  int printed = 0;
  auto* print = new QPushButton("&Print", &bill);
  bill.on_click(print, [&] { ++printed; });
  show(bill);
  // The queued keys are delivered from the event loop, so the test waits, up to two seconds, for
  // the queue to empty before it counts.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !prog.typeahead(); }, 2000));
  EXPECT_EQ(printed, 1);
}

// Opened by name, a dialog gives the button's code, or the starting value when
// its close box closes it.
TEST_F(psf_test, opened_by_name_each_dialog_gives_its_choice) {
  auto cred = platform::credentials::open(dir);
  platform::services sv(ses, cred);
  register_names(prog, sv);
  // Acts on the next dialog: clicks the button `pick` chooses, or closes it.
  auto next_dialog = [](std::function<QPushButton*(QWidget*)> pick) {
    vemo::testing::when_modal([pick](QWidget* w) {
      // An empty `pick` is tested before it is called, so next_dialog({}) takes the branch that
      // closes the window.
      if (QPushButton* b = pick ? pick(w) : nullptr)
        b->click();
      else
        w->close();
    });
  };
  // Set up before each open(), which returns only once the dialog has been dealt with.
  next_dialog([](QWidget* w) { return qobject_cast<psf*>(w)->ui().pdf; });
  EXPECT_EQ(prog.forms().open(names::psf, nullptr, 99), 2);
  next_dialog([](QWidget* w) { return qobject_cast<prnpsf*>(w)->ui().ms_word; });
  EXPECT_EQ(prog.forms().open(names::prnpsf, nullptr, 99), 4);
  next_dialog([](QWidget* w) { return qobject_cast<actpsf*>(w)->ui().excel; });
  EXPECT_EQ(prog.forms().open(names::actpsf, nullptr, "?"), "E");
  next_dialog({});
  // No button was pressed, so the starting value 99 comes back, not the 0 of the Close button.
  EXPECT_EQ(prog.forms().open(names::psf, nullptr, 99), 99);
  next_dialog({});
  EXPECT_EQ(prog.forms().open(names::actpsf, nullptr, "?"), "?");
}

}  // namespace
}  // namespace vemo::output::testing
