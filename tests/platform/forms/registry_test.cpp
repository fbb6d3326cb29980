/*
 * Exercises the registry through which a program opens forms and routines by name. A name carries
 * the types of its argument and result; routines run at once, modeless forms are returned to the
 * caller, and modal ones run until closed and then hand back their result. Buttons reach the same
 * entries through link, and targets hold a name with its arguments. The tests also follow
 * ownership, focus and keys as windows open over one another, and the wait message shown by a slow
 * opening. Modal openings block, so whatever acts on such a form is scheduled beforehand.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QKeyEvent>

#include "platform/forms/label_button.h"
#include "platform/forms/opening.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

using registry_test = vemo::testing::harness;

TEST_F(registry_test, buttons_for_names_not_registered_are_disabled) {
  int opened = 0;
  prog.forms().add_routine("indexing", [&](program&, QWidget*) { ++opened; });
  form menu(prog);
  auto* reindex = new QPushButton("Re-&Index", &menu);
  auto* vouchers = new label_button("&Vouchers", &menu);
  bool prepared = false;
  menu.link(reindex, "indexing", [&] { prepared = true; });
  menu.link(vouchers, "voucher");
  EXPECT_TRUE(reindex->isEnabled());
  EXPECT_FALSE(vouchers->isEnabled());
  EXPECT_TRUE(prog.forms().has("indexing"));
  EXPECT_FALSE(prog.forms().has("voucher"));

  show(menu);
  press(menu, Qt::ALT | Qt::Key_I);
  // The key for the disabled button does nothing, so the count stays at the one opening made by
  // Alt+I.
  press(menu, Qt::ALT | Qt::Key_V);
  EXPECT_TRUE(prepared);
  EXPECT_EQ(opened, 1);

  EXPECT_THROW(prog.forms().open("voucher"), std::invalid_argument);
}

TEST_F(registry_test, a_removed_name_is_no_longer_available_and_its_running_routine_ends) {
  int ran = 0;
  // The routine removes its own entry and then still uses what it captured, so the registry has to
  // keep the function alive until the call returns.
  prog.forms().add_routine("backall", [&](program& p, QWidget*) {
    p.forms().remove("backall");
    ++ran;  // still alive after its entry went
  });
  prog.forms().open("backall");
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(prog.forms().has("backall"));
  EXPECT_THROW(prog.forms().open("backall"), std::invalid_argument);
  prog.forms().remove("backall");  // not registered: nothing happens
  constexpr name<int, int> twice{"twice"};
  prog.forms().add_routine(twice, [](program&, QWidget*, const int& n) { return 2 * n; });
  prog.forms().remove(twice);
  EXPECT_FALSE(prog.forms().has(twice));
}

TEST_F(registry_test, a_modeless_form_stays_open_and_deletes_itself_when_closed) {
  // The first type of a name is its argument and the second, if given, its result. The factory
  // here takes the mode as text.
  constexpr name<std::string> company{"company"};
  std::string got;
  prog.forms().add_form(company, [&](program& p, const std::string& mode) {
    got = mode;
    return new form(p);
  });
  // Held in a QPointer because the form deletes itself; a plain pointer would dangle after the
  // close.
  QPointer<form> f = prog.forms().open(company, nullptr, "A");
  EXPECT_EQ(got, "A");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(prog.active_form(), f.data());
  f->close();
  EXPECT_EQ(prog.active_form(), nullptr);
  // The active form is cleared as soon as close() returns, but the deletion may need the event
  // loop, so it is waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 2000));
}

TEST_F(registry_test, a_modal_form_runs_over_its_caller_until_closed_then_is_deleted) {
  QPointer<form> made;
  prog.forms().add_form("fin_year", [&](program& p) {
    made = new form(p);
    made->setModal(true);
    return made.data();
  });
  form start(prog);
  show(start);
  QWidget* parent_seen = nullptr;
  vemo::testing::when_modal([&](QWidget*) {
    // The factory makes the form without a parent, so the parent seen here was set by the opening.
    parent_seen = made->parentWidget();
    EXPECT_TRUE(made->isVisible());
    made->accept();
  });
  // By the time open returns, the modal form has been closed and deleted, so there is no form to
  // hand back.
  EXPECT_EQ(prog.forms().open("fin_year", &start), nullptr);
  EXPECT_EQ(parent_seen, &start);
  EXPECT_TRUE(made.isNull());
}

TEST_F(registry_test, results_come_back_from_routines_and_from_modal_forms_once_closed) {
  constexpr name<int, int> twice{"twice"};
  constexpr name<std::string, std::string> pick{"pick"};
  prog.forms().add_routine(twice, [](program&, QWidget*, const int& n) { return 2 * n; });
  QPointer<form> made;
  // A form's factory receives the result by reference and fills it, where a routine returns it.
  prog.forms().add_form(pick, [&](program& p, const std::string& start, std::string& choice) {
    choice = start;
    made = new form(p);
    made->setModal(true);
    // Fires once the modal form's event loop runs, after the factory has returned. The result must
    // therefore stay in place until the form closes: "A" is set first, then becomes "A!".
    QTimer::singleShot(0, made.data(), [&choice, f = made.data()] {
      choice += "!";
      f->accept();
    });
    return made.data();
  });
  EXPECT_EQ(prog.forms().open(twice, nullptr, 21), 42);
  EXPECT_EQ(prog.forms().open(pick, nullptr, "A"), "A!");
  EXPECT_TRUE(made.isNull());
}

TEST_F(registry_test, a_name_is_opened_only_with_the_types_it_was_registered_with) {
  constexpr name<std::string> note{"note"};
  // The same text as `note` with another argument type; opening it must be refused rather than
  // pass an int to a routine that takes text.
  constexpr name<int> note_by_number{"note"};
  constexpr name<no_args, int> gives{"gives"};
  std::vector<std::string> seen;
  prog.forms().add_routine(
      note, [&](program&, QWidget*, const std::string& kind) { seen.push_back(kind); });
  // A modeless form returns to its caller while still open, when its result cannot be ready, so
  // opening this name for one is refused.
  prog.forms().add_form(gives, [](program& p, int&) { return new form(p); });  // not modal

  // What an opening throws: "invalid_argument", "logic_error" (only), or "nothing".
  auto thrown = [](const std::function<void()>& open) -> std::string {
    // std::invalid_argument derives from std::logic_error, so it has to be caught first or the two
    // kinds could not be told apart.
    try {
      open();
    } catch (const std::invalid_argument&) {
      return "invalid_argument";
    } catch (const std::logic_error&) {
      return "logic_error";
    }
    return "nothing";
  };
  struct refusal {
    const char* what;
    std::function<void()> open;
    const char* thrown;
  };
  const refusal cases[] = {
      {"by text, a name that takes arguments", [&] { prog.forms().open("note"); },
       "invalid_argument"},
      {"other argument types", [&] { prog.forms().open(note_by_number, nullptr, 1); },
       "logic_error"},
      {"a modeless form for a result", [&] { prog.forms().open(gives); }, "logic_error"},
      {"not registered", [&] { prog.forms().open(name<int>{"voucher"}, nullptr, 1); },
       "invalid_argument"},
  };
  for (const auto& c : cases) EXPECT_EQ(thrown(c.open), c.thrown) << c.what;
  // No refused opening got as far as running the routine.
  EXPECT_TRUE(seen.empty());

  // A target keeps the arguments a button opens the name with.
  const target debit{note, std::string("D")}, plain{"gives"};
  EXPECT_EQ(debit.text(), "note");
  // The "D" stored in the target reaches the routine, though open is given no argument here.
  debit.open(prog.forms(), nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"D"});
  EXPECT_EQ(plain.text(), "gives");
}

TEST_F(registry_test, a_form_opened_from_a_modal_one_comes_in_front_and_takes_the_keys) {
  QPointer<form> invoice;
  QPointer<QLineEdit> typed;
  prog.forms().add_form("invoice", [&](program& p) {
    // Qt blocks input to windows outside the active modal one, except its children. The invoice
    // can take keys because the opening makes it a child of the modal form it came from.
    invoice = new form(p);  // modeless
    typed = new QLineEdit(invoice);
    typed->setFocus();
    return invoice.data();
  });
  prog.forms().add_form("fin_year", [](program& p) {
    auto* f = new form(p);
    f->setModal(true);
    return f;
  });
  form main(prog);
  main.setModal(true);
  auto* billing = new QPushButton("&Billing", &main);
  auto* year = new QPushButton("&Year", &main);
  main.link(billing, "invoice");
  main.link(year, "fin_year");
  bool seen = false;
  // Scheduled before launch(), which runs the modal form and does not return until main.accept()
  // ends it.
  QTimer::singleShot(0, &main, [&] {
    press(main, Qt::ALT | Qt::Key_B);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->parentWidget(), &main);
    EXPECT_TRUE(QTest::qWaitForWindowActive(invoice.data()));
    // The invoice is in front and has the focus, yet the form below remains the modal one.
    EXPECT_EQ(QApplication::activeModalWidget(), &main);
    // Sent to whichever control has the focus, so the text arrives in `typed` only if the focus
    // really moved there.
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    EXPECT_EQ(typed->text(), "ab");
    invoice->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return invoice.isNull(); }, 2000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    // A modal form opened from it comes back to it too.
    vemo::testing::when_modal([&](QWidget* w) {
      // The calling form is modal as well, so this makes sure that the window acted on is the one
      // opened over it.
      EXPECT_NE(w, &main);
      EXPECT_EQ(w->parentWidget(), &main);
      static_cast<form*>(w)->accept();
    });
    press(main, Qt::ALT | Qt::Key_Y);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    seen = true;
    main.accept();
  });
  main.launch();
  // Set at the end of the scheduled steps, so it shows that they ran through and did not stop at a
  // failed assertion.
  EXPECT_TRUE(seen);
}

// Keys typed at the window left while a form takes its time to open go to the
// new form, not to the window left: Alt+B presses the new form's button.
TEST_F(registry_test, keys_typed_while_a_form_opens_go_to_it) {
  form menu(prog);
  int menu_pressed = 0, form_pressed = 0;
  // Shares the mnemonic B with the button of the form being opened, so a key that goes to the
  // wrong window is counted here.
  auto* group = new QPushButton("&B. Item Group", &menu);
  QObject::connect(group, &QPushButton::clicked, [&] { ++menu_pressed; });
  show(menu);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "modal" : "modeless");
    QPointer<form> made;
    // Registered anew on the second pass, as the factory refers to that pass's own `made`.
    prog.forms().add_form("slow", [&](program& p) {
      // Typed meanwhile at the menu, read once the new form is up.
      QWidget* at = menu.focusWidget() ? menu.focusWidget() : &menu;
      // Posted and not sent: the event waits in the queue, addressed to the menu, until events are
      // processed after the factory has run. The queue takes ownership of it.
      QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, "b"));
      QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier, "b"));
      made = new form(p);
      made->setModal(modal);
      auto* bill = new QPushButton("&Bill", made);
      QObject::connect(bill, &QPushButton::clicked, [&] {
        ++form_pressed;
        // Closing the form also ends the modal opening, which lets open() return below.
        made->close();
      });
      return made.data();
    });
    form_pressed = menu_pressed = 0;
    menu.activateWindow();
    (void)QTest::qWaitForWindowActive(&menu);
    // Should the keys go astray, the form still closes.
    QTimer::singleShot(3000, &menu, [&] {
      if (made) made->close();
    });
    prog.forms().open("slow", &menu);
    // A modeless opening returns at once, so the queued keys may still have to be delivered. The
    // modal one has already been closed by then.
    if (!modal) (void)QTest::qWaitFor([&] { return made.isNull(); }, 2000);
    EXPECT_EQ(form_pressed, 1);
    EXPECT_EQ(menu_pressed, 0);
    if (made) made->close();
  }
}

// A form that takes longer than half a second to open, waiting for another
// user's table meanwhile, shows the wait message until it is made.
TEST_F(registry_test, a_slow_opening_shows_the_wait_message) {
  // A clock moved by hand stands in for real time, so an opening of 600 ms costs the test no
  // waiting.
  std::chrono::milliseconds now{0};
  opening::set_clock([&] { return now; });
  // One time on either side of the half-second limit.
  for (int taken : {100, 600}) {
    SCOPED_TRACE(taken);
    msg.clear();
    prog.forms().add_form("slow", [&](program& p) {
      now += std::chrono::milliseconds(taken);
      opening_busy();  // as a table wait calls it
      // The message is shown by the busy call itself: at 600 ms the log holds the wait entry
      // already, at 100 ms it is empty.
      EXPECT_EQ(msg.log().size(), taken > 500 ? 1u : 0u);
      return new form(p);
    });
    form* f = prog.forms().open("slow");
    ASSERT_NE(f, nullptr);
    if (taken > 500) {
      // Once the form is made, the opening takes its message down again, which adds the second
      // entry.
      ASSERT_EQ(msg.log().size(), 2u);
      EXPECT_EQ(msg.log()[0].what, runtime::shown::kind::wait);
      EXPECT_EQ(msg.log()[1].what, runtime::shown::kind::wait_done);
    } else {
      EXPECT_TRUE(msg.log().empty());
    }
    f->close();
  }
  opening_busy();  // no opening: nothing
  // Still the two entries of the 600 ms pass, as the log is cleared only at the start of a pass.
  EXPECT_EQ(msg.log().size(), 2u);
  // The clock refers to the local `now`, so it must be taken out before the test returns.
  opening::set_clock({});
}

}  // namespace
}  // namespace vemo::platform::testing
