/*
 * Presses keys and mouse buttons on small forms and checks where the focus lands, which handlers
 * run and which alerts come up. A form is built on the harness's `prog`, shown, and then driven;
 * its counters and the harness's `msg` tell afterwards what happened. Leaving a field goes through
 * its Valid first, so a refusal shows as an unmoved focus and an uncounted click. Later tests turn
 * to date boxes, to key bindings of a form and of the program, and to keys buffered before the
 * form that takes them is open.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/label_button.h"
#include "platform/forms/page_frame.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

// A small company-like form: "Company" must not be left empty (but Esc may
// leave it), "Dir.Name" must not be empty (but Up may leave it), "Stock" is
// entered only while `stock_open`.
class test_form : public form {
 public:
  // The controls are created in the order the keys walk them: Company, Dir.Name, Stock, Save,
  // Cancel, Other Info. The tests rely on that order.
  explicit test_form(program& p, QWidget* parent = nullptr) : form(p, parent) {
    auto* lay = new QVBoxLayout(this);
    for (auto** e : {&company, &dir, &stock}) lay->addWidget(*e = new QLineEdit(this));
    lay->addWidget(save = new QPushButton("&Save", this));
    lay->addWidget(cancel = new QPushButton("Cancel", this));
    lay->addWidget(info = new label_button("&Other Info", this));
    field(company, {.valid =
                        [this](Qt::Key k) {
                          // Noted before the check, so refused attempts are in the list as well.
                          left_by.push_back(k);
                          if (!company->text().isEmpty()) return true;
                          msg().alert("Enter Company Name");
                          return false;
                        },
                    .skip_valid_on_escape = true});
    // Refuses without an alert, so a test sees this refusal only by the focus staying.
    field(dir,
          {.valid = [this](Qt::Key) { return !dir->text().isEmpty(); }, .skip_valid_on_up = true});
    // Reads the flag at the time of the move, so a test can open or close Stock on a form already
    // shown.
    field(stock, {.when = [this] { return stock_open; }});
    on_click(save, [this] { ++saved; });
    on_click(info, [this] { ++infos; });
    on_click(cancel, [this] {
      ++cancelled;
      reject();
    });
    // Makes Cancel the button that Esc presses; a form without this call stays open on Esc.
    set_cancel(cancel);
    // Tests start in an empty Company, whose Valid refuses until they fill it or move the focus by
    // code.
    company->setFocus();
  }

  QLineEdit *company, *dir, *stock;
  QPushButton *save, *cancel;
  label_button* info;
  bool stock_open = true;
  int saved = 0, cancelled = 0, infos = 0;
  // One entry for each run of Company's Valid, `form::no_key` when the mouse caused it; empty
  // means the Valid never ran.
  std::vector<Qt::Key> left_by;
};

using form_keys = vemo::testing::harness;

TEST_F(form_keys, enter_and_down_move_on_up_moves_back_and_when_skips) {
  test_form f(prog);
  show(f);
  f.company->setText("ABC TRADERS");
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.dir);
  f.dir->setText("ABC");
  press(f, Qt::Key_Down);
  EXPECT_EQ(f.focusWidget(), f.stock);
  press(f, Qt::Key_Up);
  EXPECT_EQ(f.focusWidget(), f.dir);

  // Closed while the focus is on Dir.Name: the next Enter passes over Stock and lands on Save.
  f.stock_open = false;
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), f.save);
  press(f, Qt::Key_Return);  // Enter on a button clicks it
  EXPECT_EQ(f.saved, 1);
  press(f, Qt::Key_Up);  // arrows on buttons move too, and skip Stock as well
  EXPECT_EQ(f.focusWidget(), f.dir);
  // Tab goes from Dir.Name to Save, Stock still being closed, and Right then goes on to Cancel.
  press(f, Qt::Key_Tab);
  press(f, Qt::Key_Right);
  EXPECT_EQ(f.focusWidget(), f.cancel);
  press(f, Qt::Key_Backtab);
  EXPECT_EQ(f.focusWidget(), f.save);
  f.stock_open = true;
  f.stock->setFocus();
  press(f, Qt::Key_Left);  // in a text box Left and Right stay in the text
  EXPECT_EQ(f.focusWidget(), f.stock);
}

TEST_F(form_keys, a_refusing_valid_keeps_the_focus_and_knows_the_key) {
  test_form f(prog);
  show(f);
  // Company is empty, so each of the three keys is refused and the next one starts from the same
  // field.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
    press(f, k);
    EXPECT_EQ(f.focusWidget(), f.company) << k;
  }
  EXPECT_EQ(f.left_by, (std::vector<Qt::Key>{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}));
  // Three alerts for three keys: one attempt to leave runs the Valid once.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>(3, "Enter Company Name"));

  // A click on another control is leaving too: refused, and the click is lost.
  QTest::mouseClick(f.save, Qt::LeftButton);
  EXPECT_EQ(f.focusWidget(), f.company);
  EXPECT_EQ(f.saved, 0);
  EXPECT_EQ(f.left_by.back(), form::no_key);
  // A double click is held back in the same way as a single one.
  QTest::mouseDClick(f.dir, Qt::LeftButton);
  EXPECT_EQ(f.focusWidget(), f.company);

  f.company->setText("ABC TRADERS");
  QTest::mouseClick(f.dir, Qt::LeftButton);
  EXPECT_EQ(f.focusWidget(), f.dir);
}

TEST_F(form_keys, esc_and_up_leave_without_valid_where_the_field_says_so) {
  test_form f(prog);
  show(f);
  // Moving the focus by code does not run Company's Valid, though Company is empty; `left_by` is
  // still empty at the end.
  f.dir->setFocus();
  press(f, Qt::Key_Return);  // empty Dir.Name refuses Enter ...
  EXPECT_EQ(f.focusWidget(), f.dir);
  press(f, Qt::Key_Up);  // ... but lets Up go back without a check
  EXPECT_EQ(f.focusWidget(), f.company);

  press(f, Qt::Key_Escape);  // empty Company: Esc skips its Valid and cancels
  EXPECT_TRUE(f.left_by.empty());
  EXPECT_EQ(f.cancelled, 1);
  EXPECT_FALSE(f.isVisible());
}

// Dir.Name skips its Valid on Up only, so Esc has to pass it before Cancel is pressed.
TEST_F(form_keys, esc_runs_valid_of_a_field_that_does_not_skip_it) {
  test_form f(prog);
  show(f);
  f.dir->setFocus();
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.cancelled, 0);
  EXPECT_EQ(f.focusWidget(), f.dir);
  f.dir->setText("ABC");
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.cancelled, 1);
}

TEST_F(form_keys, esc_without_a_cancel_button_leaves_the_form_open) {
  form f(prog);
  auto* e = new QLineEdit(&f);
  e->setFocus();
  show(f);
  press(f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(form_keys, access_keys_click_visible_enabled_buttons_and_labels_after_valid) {
  test_form f(prog);
  show(f);
  // Other Info is a label and not a push button, yet Alt+O below reaches it as Alt+S reaches Save.
  press(f, Qt::ALT | Qt::Key_S);  // Company empty: its Valid refuses
  EXPECT_EQ(f.saved, 0);
  f.company->setText("ABC TRADERS");
  press(f, Qt::ALT | Qt::Key_S);
  press(f, Qt::ALT | Qt::Key_O);
  EXPECT_EQ(f.saved, 1);
  EXPECT_EQ(f.infos, 1);

  // One button is disabled and the other hidden, to show that either state alone takes the letter
  // out of use; both counts stay at 1.
  f.save->setEnabled(false);
  f.info->hide();
  press(f, Qt::ALT | Qt::Key_S);
  press(f, Qt::ALT | Qt::Key_O);
  EXPECT_EQ(f.saved, 1);
  EXPECT_EQ(f.infos, 1);
}

TEST_F(form_keys, controls_of_pages_not_shown_are_out_of_reach) {
  form f(prog);
  auto* lay = new QVBoxLayout(&f);
  auto* first = new QLineEdit(&f);
  lay->addWidget(first);
  auto* pages = new page_frame(&f);
  lay->addWidget(pages);
  auto* p1 = pages->add_page("Billing Module");
  auto* p2 = pages->add_page("&Reports");
  auto* on_p1 = new QLineEdit(p1);
  auto* list = new QPushButton("&List", p2);
  int listed = 0;
  f.on_click(list, [&] { ++listed; });
  first->setFocus();
  show(f);

  press(f, Qt::Key_Return);
  // The page frame's tab bar is a stop of its own between the field above and the first field of
  // the page.
  EXPECT_TRUE(qobject_cast<QTabBar*>(f.focusWidget()));
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), on_p1);
  // List lies on the second page while the first is shown, so its letter finds nothing; once the
  // page is turned the same key clicks it.
  press(f, Qt::ALT | Qt::Key_L);
  EXPECT_EQ(listed, 0);
  pages->setCurrentIndex(1);
  press(f, Qt::ALT | Qt::Key_L);
  EXPECT_EQ(listed, 1);
}

// Keys typed into a text box: a full box takes no further character, and an
// Alt combination never types, whether or not a button takes it.
TEST_F(form_keys, a_full_box_and_alt_combinations_type_nothing) {
  // `was` is the text before the key, `width` the most characters the box takes, `after` the text
  // expected.
  struct typed {
    const char* was;
    int width;
    QKeyCombination key;
    const char* after;
  };
  // With a width of 4, "PATI" is full and stays, while "PAT" has room and becomes "PATl", in lower
  // case as no Shift is held.
  for (const typed& t : {typed{"PATI", 4, Qt::Key_L, "PATI"},
                         typed{"CV", 2, Qt::Key_V, "CV"},
                         typed{"PAT", 4, Qt::Key_L, "PATl"},
                         typed{"PAT ", 4, Qt::Key_L, "PATl"},  // a blank is room
                         typed{"M/S", 20, Qt::ALT | Qt::Key_E, "M/S"},
                         typed{"M/S", 20, Qt::ALT | Qt::Key_X, "M/S"},
                         typed{"M/S", 20, Qt::ALT | Qt::SHIFT | Qt::Key_X, "M/S"},
                         typed{"M/S", 20, Qt::ALT | Qt::Key_S, "M/S"}}) {
    test_form f(prog);
    f.save->setEnabled(false);  // Alt+S: a disabled button's letter
    show(f);
    f.company->setMaxLength(t.width);
    f.company->setText(t.was);
    // With text selected the key would replace it, and even a full box would change; the cursor
    // then goes to the end, where a further character would be added.
    f.company->deselect();
    f.company->end(false);
    press(f, t.key);
    EXPECT_EQ(f.company->text(), QString(t.after))
        << t.was << " + " << QKeySequence(t.key).toString().toStdString();
    EXPECT_EQ(f.saved, 0);
  }
  // A full date box: digits replace those at the cursor, the slashes passed over.
  struct dated {
    // `at` is the cursor position before the first digit, from 0 to 10 in a date of ten
    // characters.
    const char* was;
    int at;
    const char* keys;
    const char* after;
  };
  // From 0, eight digits fill the whole date. From 3, "05" replaces the month "04". At 10 the
  // cursor is behind the last digit, so "5" has nothing to replace.
  for (const dated& t : {dated{"01/04/2024", 0, "27122026", "27/12/2026"},
                         dated{"01/04/2024", 3, "05", "01/05/2024"},
                         dated{"01/04/2024", 10, "5", "01/04/2024"}}) {
    test_form f(prog);
    // QLineEdit does not take ownership of a validator; the parent given here deletes it with the
    // box.
    f.company->setValidator(new field_entry(field_kind::date, f.company));
    show(f);
    f.company->setText(t.was);
    f.company->setCursorPosition(t.at);
    QTest::keyClicks(f.company, t.keys);
    EXPECT_EQ(f.company->text(), QString(t.after)) << t.was << " + " << t.keys;
  }
}

TEST_F(form_keys, a_date_box_is_left_with_its_date_whole) {
  // Six digits are day, month and a two-figure year: "281226" becomes 28/12/2026. "310626" is
  // refused because June has 30 days, "2812" because it has no year.
  struct {
    const char* keys;
    const char* left;  // nullptr: refused, the focus stays
  } cases[] = {{"281226", "28/12/2026"}, {"28122026", "28/12/2026"}, {"28/12/26", "28/12/2026"},
               {"310626", nullptr},      {"2812", nullptr},          {"999999", nullptr}};
  for (const char* mask : {"", "99/99/9999"}) {  // some date boxes show their slashes
    SCOPED_TRACE(mask);
    for (const auto& c : cases) {
      test_form f(prog);
      make_date_box(f.company);
      f.company->setInputMask(mask);
      show(f);
      // `msg` outlives the form of each case, so it is emptied for the count of alerts below to be
      // this case's own.
      msg.clear();
      QTest::keyClicks(f.company, c.keys);
      press(f, Qt::Key_Return);
      if (c.left) {
        EXPECT_EQ(f.company->text(), QString(c.left)) << c.keys;
        EXPECT_EQ(f.focusWidget(), f.dir) << c.keys;
        EXPECT_EQ(typed_date(f.company), base::date(2026, 12, 28)) << c.keys;
      } else {
        EXPECT_EQ(f.focusWidget(), f.company) << c.keys;
        ASSERT_EQ(msg.alerts().size(), 1u) << c.keys;
        // The alert quotes what was typed, without blanks at the ends.
        EXPECT_EQ(msg.alerts().front(),
                  f.company->text().trimmed().toStdString() + " is not a date");
        EXPECT_EQ(typed_date(f.company), std::nullopt) << c.keys;
      }
    }
  }
}

using date_box = vemo::testing::harness;

// Three outcomes are kept apart: a blank box, even one showing its slashes, is the empty date; a
// readable text is its date; the rest, such as 31/02/2026, is nullopt. A caller can thus tell
// nothing typed from something wrong.
TEST_F(date_box, reads_a_blank_box_as_the_empty_date_and_a_typed_date_by_the_rule) {
  struct {
    const char* text;
    std::optional<base::date> read;
  } cases[] = {{"", base::date()},
               {"  /  /    ", base::date()},
               {" 28/12/2026 ", base::date(2026, 12, 28)},
               {"281226", base::date(2026, 12, 28)},
               {"28/12/26", base::date(2026, 12, 28)},
               {"28-12-2026", base::date(2026, 12, 28)},
               {"31/02/2026", std::nullopt},
               {"2812", std::nullopt},
               {"to-day", std::nullopt}};
  for (const auto& c : cases) {
    QLineEdit box(c.text);
    EXPECT_EQ(typed_date(&box), c.read) << c.text;
  }
}

TEST_F(form_keys, a_cancel_pressed_always_leaves_past_a_refusing_field) {
  enum class way { esc, alt, click };
  for (way w : {way::esc, way::alt, way::click})
    for (bool always : {false, true}) {
      test_form f(prog);
      // The form's own caption has no marked letter, and Alt+C needs one.
      f.cancel->setText("&Cancel");
      // Called again after the constructor, this time stating whether Cancel may pass a refusing
      // field.
      f.set_cancel(f.cancel, always);
      show(f);
      f.dir->setFocus();  // empty: its Valid refuses whatever leaves it
      QApplication::processEvents();
      if (w == way::esc) press(f, Qt::Key_Escape);
      if (w == way::alt) press(f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
      if (w == way::click) QTest::mouseClick(f.cancel, Qt::LeftButton);
      EXPECT_EQ(f.cancelled, always ? 1 : 0) << static_cast<int>(w) << " " << always;
    }
}

using hot_key = vemo::testing::harness;

TEST_F(hot_key, a_form_binding_fires_only_while_its_form_is_active) {
  test_form a(prog);
  int fired = 0;
  a.bind(Qt::Key_F2, [&] { ++fired; });
  show(a);
  press(a, Qt::Key_F2);
  EXPECT_EQ(fired, 1);

  // `b` is a child of `a`, and still F2 in it does not run the binding of `a`. Declared later, `b`
  // is destroyed first, so `a` never deletes an object on the stack.
  test_form b(prog, &a);
  show(b);
  press(b, Qt::Key_F2);
  EXPECT_EQ(fired, 1);
  b.close();
  show(a);
  press(a, Qt::Key_F2);
  EXPECT_EQ(fired, 2);
  a.release(Qt::Key_F2);
  press(a, Qt::Key_F2);
  EXPECT_EQ(fired, 2);
}

// The form's handler adds 100 and the program's adds 1, so the sum tells which one ran.
TEST_F(hot_key, a_program_binding_stays_in_forms_opened_from_its_form_until_released) {
  test_form a(prog);
  int fired = 0;
  // Declared after `a`, so that it is gone before its parent is destroyed.
  std::unique_ptr<test_form> b;
  a.bind(Qt::Key_F6, [&] { fired += 100; });  // the program binding comes first
  prog.keys().bind(Qt::Key_F6, [&] { ++fired; });
  a.bind(Qt::CTRL | Qt::Key_N, [&] {
    b = std::make_unique<test_form>(prog, &a);
    show(*b);
  });
  show(a);
  press(a, Qt::CTRL | Qt::Key_N);
  ASSERT_TRUE(b);
  press(*b, Qt::Key_F6);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(b->focusWidget(), b->company);  // the key did nothing else

  // Releases the program's binding only. In `b` the key now runs nothing; back in `a` the form's
  // own binding answers again, giving 1 + 100 = 101.
  prog.keys().release(Qt::Key_F6);
  press(*b, Qt::Key_F6);
  EXPECT_EQ(fired, 1);
  b.reset();
  show(a);
  press(a, Qt::Key_F6);
  EXPECT_EQ(fired, 101);
}

// Throws from a key binding, a click and a signal. An exception must not travel through Qt's event
// loop, so `bind`, `on_click` and `on` have to catch it. The text of a std::exception is shown as
// it is; the thrown int has none and gives "Unexpected error".
TEST_F(hot_key, handlers_that_throw_show_the_message_and_the_form_goes_on) {
  test_form f(prog);
  f.bind(Qt::Key_F5, [] { throw std::runtime_error("Date is Out of Financial Year"); });
  f.on_click(f.save, [] { throw 42; });
  f.on(f.dir, &QLineEdit::textChanged, [](const QString& text) {
    if (text == "A B") throw std::invalid_argument("Enter Company Directory Name");
  });
  show(f);
  press(f, Qt::Key_F5);
  // Clicked by code, since Alt+S or the mouse would first run the Valid of the empty Company,
  // which refuses and adds an alert of its own.
  f.save->click();
  f.dir->setText("A B");
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{"Date is Out of Financial Year", "Unexpected error",
                                      "Enter Company Directory Name"}));
  EXPECT_TRUE(f.isVisible());
}

// The bill form's WhatsApp route: Alt+P presses "Print", which opens the print
// form modally; Alt+S then presses that form's "Screen".
TEST_F(hot_key, buffered_keys_reach_the_form_that_is_open_when_their_turn_comes) {
  form bill(prog);
  auto* print = new QPushButton("&Print", &bill);
  QString screen_pressed_in;
  bill.on_click(print, [&] {
    form printer(prog, &bill);
    printer.setModal(true);
    auto* screen = new QPushButton("&Screen", &printer);
    printer.on_click(screen, [&] {
      screen_pressed_in = "printer";
      printer.accept();
    });
    // `printer` lives only as long as this handler, so the second key has to reach it before
    // `launch` returns.
    printer.launch();
  });
  // The bill has a button with the same letter: were both keys given to the form open at the
  // start, this one would answer.
  auto* other = new QPushButton("&Screen", &bill);
  bill.on_click(other, [&] { screen_pressed_in = "bill"; });
  show(bill);

  // Both keys are in the buffer before the first is handled; the wait below runs the event loop
  // that hands them out one at a time.
  prog.keyboard(Qt::ALT | Qt::Key_P);
  prog.keyboard(Qt::ALT | Qt::Key_S);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !screen_pressed_in.isEmpty(); }, 2000));
  EXPECT_EQ(screen_pressed_in, "printer");
  EXPECT_FALSE(prog.typeahead());
}

// The keys are buffered before the form exists. Reaching Dir.Name also proves their order: had
// Enter come before the text, the empty Company would have refused it.
TEST_F(hot_key, buffered_text_is_typed_into_the_next_form) {
  prog.keyboard("abc");
  prog.keyboard(Qt::Key_Return);
  test_form f(prog);
  show(f);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.focusWidget() == f.dir; }, 2000));
  EXPECT_EQ(f.company->text(), "abc");
}

TEST_F(hot_key, wait_key_takes_the_next_key_or_times_out) {
  test_form f(prog);
  int fired = 0;
  f.bind(Qt::Key_F2, [&] { ++fired; });
  show(f);
  EXPECT_EQ(prog.wait_key(std::chrono::milliseconds(30)), std::nullopt);

  // The key arrives during the wait, which therefore has to keep the event loop running; five
  // seconds is only the upper limit.
  QTimer::singleShot(10, &f, [&] { press(f, Qt::Key_F2); });
  EXPECT_EQ(prog.wait_key(std::chrono::seconds(5)), QKeyCombination(Qt::Key_F2));
  EXPECT_EQ(fired, 0);  // taken by the wait, not run
  EXPECT_EQ(prog.last_key(), QKeyCombination(Qt::Key_F2));

  // A key already buffered is returned even with no time to wait, so the buffer counts before the
  // time-out does.
  prog.keyboard(Qt::Key_Escape);
  EXPECT_EQ(prog.wait_key(std::chrono::milliseconds(0)), QKeyCombination(Qt::Key_Escape));
}

}  // namespace
}  // namespace vemo::platform::testing
