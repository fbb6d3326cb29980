// A new shopkeeper's whole road through the real windows, by keys only, from an
// empty program folder: the program's own entry over every registered form, the
// message boxes its own windows read and answered by keys. Only the desktop (the
// browser, other programs) is stood in for.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/names.h"
#include "base/decimal.h"
#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/alert.h"
#include "data/open.h"
#include "gst/menu/forms/gstform.h"
#include "gst/notes/forms/crinfo2.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/print/forms/gprint1.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/forms/gstinv.h"
#include "ledger/receipts/allocation.h"
#include "masters/forms/actadm.h"
#include "output/forms/report_cursor.h"
#include "output/forms/viewers.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "runtime/context.h"
#include "setup/forms/vatsetup.h"
#include "startup/billing/forms/invoice.h"
#include "startup/company/folder_state.h"
#include "startup/company/forms/entry.h"
#include "startup/company/forms/start_form.h"
#include "support/bill_keys.h"
#include "support/captions.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/temp_folder.h"
#include "table/session.h"
#include "ui_actadm.h"
#include "ui_alert.h"
#include "ui_billing.h"
#include "ui_gstcr.h"
#include "ui_gstpur.h"
#include "ui_invoice.h"
#include "ui_purchase.h"
#include "ui_vatsetup.h"
#include "vat/bills/forms/billing.h"
#include "vat/purchases/forms/purchase.h"

namespace vemo::app {
namespace {

namespace fs = std::filesystem;
using base::decimal;
using vemo::testing::captions_apart;
using vemo::testing::header;
using vemo::testing::line;

// The stage of the road being walked, named in a failure.
std::string stage = "start";
struct in_stage {
  explicit in_stage(std::string name) : before(std::exchange(stage, std::move(name))) {}
  ~in_stage() { stage = before; }
  std::string before;
};

// How long a window may take to come up, or to close once its keys are typed.
std::chrono::milliseconds patience = std::chrono::seconds(20);

// Once a window is lost (keys gone to another window), the road unwinds: every
// modal window is hidden as it comes up, so each waiting exec returns and the
// road ends failed instead of hanging.
bool lost = false;
void hide_modals() {
  for (int guard = 0; guard < 50; ++guard)
    if (QWidget* m = QApplication::activeModalWidget())
      m->hide();
    else
      return;
}
void unwind() {
  lost = true;
  static QTimer* closer = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    QObject::connect(t, &QTimer::timeout, [] {
      if (lost) hide_modals();
    });
    t->start(20);
    return t;
  }();
  (void)closer;
  hide_modals();
}
// A window lost in the running stage: the failure names it, then the road unwinds.
void lose(const std::string& why) {
  ADD_FAILURE() << why << " (stage " << stage << ")";
  unwind();
}

// The window the keyboard types into: the active one (a modeless form over a
// modal menu takes the keys), else the modal window on top. A window that takes
// no focus (a notice) is given none, as a window manager does: the offscreen
// platform activates it, and the window before it gets the keyboard back.
QWidget* window_now() {
  static QPointer<QWidget> last;
  QWidget* active = QApplication::activeWindow();
  if (active && active->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
    if (last && last->isVisible()) {
      last->activateWindow();
      QCoreApplication::processEvents();
      return last;
    }
    active = nullptr;
  }
  if (active) last = active;
  return active ? active : QApplication::activeModalWidget();
}
QWidget* keyboard() {
  QWidget* w = window_now();
  if (!w) return QApplication::focusWidget();
  QWidget* f = w->focusWidget();
  return f ? f : w;
}
// Keys to the keyboard's window; none once the road is lost.
void key(QKeyCombination k) {
  QWidget* to = keyboard();
  if (lost || !to) return;
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QCoreApplication::processEvents();
}
void keys(const QString& text) {
  for (QChar c : text)
    if (QWidget* to = keyboard(); to && !lost) QTest::keyClicks(to, QString(c));
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Types into the focused field or cell (a field's text replaced), then Enter.
void typed(const QString& text) {
  if (!text.isEmpty()) {
    if (auto* e = qobject_cast<QLineEdit*>(keyboard())) e->selectAll();
    keys(text);
  }
  key(Qt::Key_Return);
}
std::string focused() {
  QWidget* w = keyboard();
  return w ? w->objectName().toStdString() : std::string();
}
bool is(QWidget* w, const char* cls) {
  return w && std::string_view(w->metaObject()->className()) == cls;
}
// The modeless window of the class named `cls` once it is shown, made the
// active one when it is not (as the user's click on it would).
QWidget* window_up(const char* cls) {
  if (lost) return nullptr;
  QWidget* w = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
              if (is(t, cls) && t->isVisible()) w = t;
            return w != nullptr;
          },
          int(patience.count()))) {
    lose(std::string("no ") + cls + " came up");
    return nullptr;
  }
  if (QApplication::activeWindow() != w) {
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << cls << " never took the keyboard";
  }
  return w;
}
// Waits until `w` is closed.
void gone(QPointer<QWidget> w) {
  if (lost || !w) return;
  const std::string cls = w->metaObject()->className();
  if (!QTest::qWaitFor([&] { return !w || !w->isVisible(); }, int(patience.count())))
    lose(cls + " stayed open");
}

// The user at the screen for the program's message windows: reads each as it
// comes up and answers it by a key, Enter (the preselected button) unless a rule
// for its text says another; the alert form closes with Esc.
class reader {
 public:
  struct rule {
    std::string part;  // the answer for a text holding this
    QKeyCombination key;
  };
  reader() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start();
  }
  // Answers the next box whose text holds `part` by `k`.
  void answer(std::string part, QKeyCombination k) { rules_.push_back({std::move(part), k}); }
  const std::vector<std::string>& said() const { return said_; }
  // Whether a message holding `part` was shown since the mark.
  bool saw(std::string_view part, size_t from = 0) const {
    for (size_t i = from; i < said_.size(); ++i)
      if (said_[i].find(part) != std::string::npos) return true;
    return false;
  }
  size_t mark() const { return said_.size(); }
  std::string since(size_t from) const {
    std::string all;
    for (size_t i = from; i < said_.size(); ++i) all += "[" + said_[i] + "] ";
    return all;
  }

 private:
  void look() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) return;
    if (top == last_) {
      // A key sent before the box took the keyboard went nowhere: again.
      if (since_.elapsed() > 300) send(top, answer_);
      return;
    }
    std::string text;
    QKeyCombination k;
    if (auto* a = qobject_cast<common::alert*>(top)) {
      text = base::alltrim(a->ui().line1->text().toStdString());
      const std::string two = base::alltrim(a->ui().line2->text().toStdString());
      if (!two.empty()) text += " " + two;
      k = respond(text, Qt::Key_Escape);
    } else if (auto* b = qobject_cast<QMessageBox*>(top)) {
      text = b->text().toStdString();
      k = respond(text, Qt::Key_Return);
    } else {
      return;
    }
    last_ = top;
    answer_ = k;
    said_.push_back(text);
    send(top, k);
  }
  void send(QWidget* box, QKeyCombination k) {
    since_.start();
    QWidget* to = box->focusWidget() ? box->focusWidget() : box;
    if (k.keyboardModifiers() != Qt::NoModifier) to = box;  // a button's access key
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  QKeyCombination respond(const std::string& text, Qt::Key fallback) {
    for (auto it = rules_.begin(); it != rules_.end(); ++it)
      if (text.find(it->part) != std::string::npos) {
        const QKeyCombination k = it->key;
        rules_.erase(it);
        return k;
      }
    return QKeyCombination(fallback);
  }

  QTimer poll_;
  QPointer<QWidget> last_;
  QKeyCombination answer_;
  QElapsedTimer since_;
  std::vector<rule> rules_;
  std::vector<std::string> said_;
};

// Runs `act` on the next modal window of the class named `cls` once it is up,
// passing over other windows (the reader answers the message boxes). A window
// not up within the patience, or still open that long after its keys, is lost.
int awaited = 0;  // windows awaited by when_at that have not come up yet
void when_at(const char* cls, std::function<void(QWidget&)> act) {
  ++awaited;
  auto* poll = new QTimer(QCoreApplication::instance());
  auto* deadline = new QTimer(poll);
  deadline->setSingleShot(true);
  QObject::connect(deadline, &QTimer::timeout, [poll, cls, at = stage] {
    poll->stop();
    poll->deleteLater();
    if (lost) return;
    ADD_FAILURE() << "no " << cls << " came up within " << patience.count() << " ms (stage " << at
                  << ")";
    unwind();
  });
  QObject::connect(poll, &QTimer::timeout, [poll, deadline, cls, act = std::move(act), at = stage] {
    QWidget* w = window_now();
    if (!is(w, cls)) return;
    --awaited;
    poll->stop();
    deadline->stop();
    QPointer<QWidget> up(w);
    if (lost) {
      up->hide();
      poll->deleteLater();
      return;
    }
    QCoreApplication::processEvents();
    // A step that throws (a column the road reads that is not there) fails the
    // road and unwinds it: the windows under it would wait for keys never sent.
    try {
      if (up) act(*up);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the keys of " << cls << " stopped: " << e.what() << " (stage " << at << ")";
      unwind();
    }
    if (up && up->isVisible() && ::testing::Test::HasFatalFailure()) up->hide();
    // Its keys are typed: a window still open after the patience kept them from it.
    auto* open = new QTimer(QCoreApplication::instance());
    QElapsedTimer since;
    since.start();
    QObject::connect(open, &QTimer::timeout, [open, up, cls, at, since] {
      if (!up || !up->isVisible() || lost) {
        open->deleteLater();
        open->stop();
      } else if (since.elapsed() > patience.count()) {
        open->deleteLater();
        open->stop();
        ADD_FAILURE() << cls << " stayed open " << patience.count() << " ms after its keys (stage "
                      << at << ")";
        unwind();
      }
    });
    open->start(20);
    poll->deleteLater();
  });
  poll->start(5);
  deadline->start(patience);
}
// Runs `act` on the window of type T once it is the active modal one.
template <class T>
void when_up(std::function<void(T&)> act) {
  when_at(T::staticMetaObject.className(),
          [act = std::move(act)](QWidget& w) { act(*qobject_cast<T*>(&w)); });
}

// The next choice list answered by `keys` (its letters or type-ahead), or by
// Enter on its highlighted row when `keys` is empty.
void pick(const QString& letters) {
  when_at("vemo::platform::choice_list", [letters](QWidget&) {
    if (letters.isEmpty())
      key(Qt::Key_Return);
    else
      keys(letters);
  });
}

// Presses Enter until the field named `name` has the focus.
void enter_to(const char* name) {
  for (int guard = 0; guard < 60; ++guard) {
    if (focused() == name) return;
    key(Qt::Key_Return);
  }
  ADD_FAILURE() << "the field " << name << " never took the focus; stopped at " << focused();
}
// Presses Tab until the control named `name` has the focus.
void tab_to(const char* name) {
  for (int guard = 0; guard < 40; ++guard) {
    if (focused() == name) return;
    key(Qt::Key_Tab);
  }
  ADD_FAILURE() << "the control " << name << " never took the focus; stopped at " << focused();
}
// Goes to the field `name` by Enter, then types `text` and Enter.
void type_at(const char* name, const QString& text) {
  enter_to(name);
  typed(text);
}

decimal d(const char* s) { return decimal::parse(s); }

// The field of the grid's current cell while the keyboard is in the grid.
QString cell_field(QAbstractItemView* grid, platform::row_model* lines) {
  const QModelIndex i = grid->currentIndex();
  QWidget* k = keyboard();
  const bool in = k && (k == grid || grid->isAncestorOf(k));
  return i.isValid() && in ? lines->column(i.column()).field : QString();
}
// Types a line into the grid by field, Enter past the other cells, until the
// cell of `last` is typed (or the keyboard leaves the grid).
void type_line(QAbstractItemView* grid, platform::row_model* lines,
               const std::map<QString, QString>& values, const QString& last) {
  for (int guard = 0; guard < 30; ++guard) {
    const QString at = cell_field(grid, lines);
    const auto v = values.find(at);
    typed(v == values.end() ? QString() : v->second);
    if (at == last || at.isEmpty()) return;
  }
  ADD_FAILURE() << "the cell " << last.toStdString() << " never took the focus";
}

// What a window shows: its labels and the first column of its lists.
std::string shown_in(QWidget& w) {
  std::string all;
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) all += l->text().toStdString() + "\n";
  for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* m = v->model();
    for (int r = 0; m && r < m->rowCount(); ++r) {
      for (int c = 0; c < m->columnCount(); ++c)
        all += m->index(r, c).data().toString().toStdString() + "|";
      all += "\n";
    }
  }
  return all;
}

class whole_road : public ::testing::Test {
 protected:
  whole_road() : home(vemo::testing::fresh_folder("whole_road")) {
    lost = false;
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~whole_road() override {
    vemo::testing::close_top_levels();
    vemo::testing::delete_top_levels<platform::form>();
    if (!HasFailure()) fs::remove_all(home);
  }

  // The program as its entry starts it on `folder`: the settings, the key, the
  // session, every subsystem's names, then the first start or the login.
  struct running {
    explicit running(const fs::path& folder)
        : msg("VEMO+"),
          prog(ctx, msg),
          cred(platform::credentials::open(folder.string())),
          session(folder.string()) {
      msg.attach(prog);
      QDir::setCurrent(QString::fromStdString(folder.string()));
      base::set_program_folder(folder.string());
      base::set_drive_root(folder);
      sv = std::make_unique<platform::services>(session, cred, platform::settings{},
                                                platform::program_kind::accounting);
      sv->password_cost = platform::hash_cost::minimal;
      sv->host.quit = [this] { ++quits; };
      sv->host.start = [](const std::string&, const std::vector<std::string>&, const std::string&) {
        return false;
      };
      sv->host.open_url = [this](const std::string& a) { opened.push_back(a); };
      register_all(prog, *sv);
    }
    ~running() {
      vemo::testing::delete_top_levels<platform::form>();
      session.close_all();
    }
    runtime::context ctx;
    common::form_messages msg;
    platform::program prog;
    platform::credentials cred;
    table::session session;
    std::unique_ptr<platform::services> sv;
    int quits = 0;
    std::vector<std::string> opened;
  };

  // Everything after the main form's first showing.
  void road(running& r) {
    thrown_in_handlers();
    masters(r);
    account_master_by_enter();
    alt(Qt::Key_B);
    if (QPointer<QWidget> front = window_up("vemo::startup::invoice")) {
      generator(r);
      items(r);
      sales(r);
      stock_summary();
      bill_wise_receipt(r);
      cheque_issue(r);
      quick_journal_left_to_the_stock_list();
      vat_bill();
      alt(Qt::Key_Z);
      gone(front);
    }
    quick_entries(r);
    finals(r);
    vat_setup_rows(r);
    vat_side(r);
    vat_return();
    archive = backup();
  }

  // A failure thrown from an event handler (a timer's slot) on the main form and
  // on the Master menu in its own event loop: each is shown, and the program goes
  // on on the form it came from.
  void thrown_in_handlers() {
    in_stage at("a failure in an event handler");
    const size_t from = user.mark();
    const auto throw_on = [](QWidget& form, const char* what) {
      auto* tick = new QTimer(&form);
      tick->setSingleShot(true);
      QObject::connect(tick, &QTimer::timeout, [what] { throw base::failure(what); });
      tick->start(0);
    };
    QPointer<QWidget> main = window_now();
    ASSERT_TRUE(main);
    throw_on(*main, "Failed on the main form");
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.saw("Failed on the main form", from); }, 5000));
    bool menu_stayed = false;
    when_at("vemo::startup::submenu", [&](QWidget& menu) {
      throw_on(menu, "Failed in the menu");
      EXPECT_TRUE(QTest::qWaitFor([&] { return user.saw("Failed in the menu", from); }, 5000));
      menu_stayed = menu.isVisible() && window_now() == &menu;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_M);
    EXPECT_TRUE(menu_stayed);
    EXPECT_EQ(user.since(from), "[Failed on the main form] [Failed in the menu] ");
    EXPECT_TRUE(main && main->isVisible() && window_now() == main);
  }

  // Tax Reports -> VAT RETURN: the third quarter, Ok; the return screen shows
  // each line whole on the 1366 x 768 screen, with the quarter's VAT bill and
  // VAT purchase in its figures.
  void vat_return() {
    in_stage at("vat return");
    std::string shown;
    bool fits = false;
    when_at("vemo::startup::submenu", [&](QWidget&) {
      when_at("vemo::vat::vattax", [&](QWidget&) {
        typed("3");
        when_at("vemo::vat::vatform", [&](QWidget& f) {
          shown = shown_in(f);
          fits = f.frameGeometry().width() <= 1366 && f.frameGeometry().height() <= 768;
          for (QAbstractItemView* v : f.findChildren<QAbstractItemView*>())
            if (v->textElideMode() != Qt::ElideNone) fits = false;
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_O);
        alt(Qt::Key_X);
      });
      alt(Qt::Key_V);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_T);
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(fits) << shown;
    // A figure of nothing reads 0.00, not blanks; a caption has no figure.
    auto line_of = [&](const std::string& caption) {
      const size_t at = shown.find(caption);
      return at == std::string::npos ? std::string()
                                     : base::rtrim(shown.substr(at, shown.find('|', at) - at));
    };
    EXPECT_EQ(line_of("ii) Notional ITC"), "ii) Notional ITC") << shown;
    // The VAT bill of 1,000.00 with its VAT of 50.00 and the VAT purchase of
    // 2,000.00 with its 100.00, each by its line's caption.
    for (const auto& [caption, figure] : std::vector<std::pair<std::string, std::string>>{
             {"a) Gross Sale Including Work Contract", "1000.00"},
             {"b) Less : Sale return as per VAT-18", "0.00"},
             {"o) NET SALE SUBJECT TO VAT", "1000.00"},
             {"a) VAT on net taxable sale as per VAT-23", "50.00"},
             {"a) Gross Purchase Including job work", "2000.00"},
             {"p) NET PURCHASE ELIGIBLE FOR ITC", "2000.00"},
             {"b) Add:  ITC on purchase during the return period", "100.00"}}) {
      const std::string line = line_of(caption);
      EXPECT_TRUE(line.ends_with(" " + figure)) << "[" << line << "] wants " << figure;
    }
  }

  // Utilities -> BACKUP DATA -> Yes: the year's archive, said where it went.
  std::string backup() {
    in_stage at("backup");
    const size_t from = user.mark();
    when_at("vemo::startup::util", [](QWidget&) {
      when_at("vemo::startup::utilbackup", [](QWidget&) { alt(Qt::Key_Y); });
      alt(Qt::Key_B);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_U);
    const std::string done = "Backup Completed Successfully The archive is ";
    for (size_t i = from; i < user.said().size(); ++i)
      if (user.said()[i].starts_with(done)) return user.said()[i].substr(done.size());
    ADD_FAILURE() << "no archive said: " << user.since(from);
    return {};
  }

  // A new program folder: its first start, the company by its code alone and its
  // year, then Utilities -> BACKUP DATA -> "Restore From" the archive -> Restore.
  void restore_elsewhere() {
    in_stage at("restore");
    const fs::path other = vemo::testing::fresh_folder("whole_road_restored");
    auto run = std::make_unique<running>(other);
    vemo::testing::when_modal([&](QWidget*) {
      typed("n3w");
      keys("n3w");
      vemo::testing::when_modal([&](QWidget*) {
        typed("ADMINISTRATOR");
        keys("n3w");
        alt(Qt::Key_O);
      });
      alt(Qt::Key_S);
    });
    ASSERT_TRUE(startup::enter(run->prog, *run->sv));
    auto* st = vemo::testing::top_level<startup::start>();
    ASSERT_NE(st, nullptr);
    st->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(st));
    when_at("vemo::startup::company", [](QWidget&) {
      typed("Sahyadri Traders");
      type_at("org_code", "sht");
      alt(Qt::Key_S);
    });
    key(Qt::Key_F6);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), "year");
    typed("2026-2027");
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == "years"; }, 30000)) << focused();
    const size_t from = user.mark();
    user.answer("Restore the year", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
    user.answer("The backup holds the company profile",
                QKeyCombination(Qt::AltModifier, Qt::Key_Y));
    when_at("vemo::startup::main", [&](QWidget&) {
      when_at("vemo::startup::util", [&](QWidget&) {
        when_at("vemo::startup::utilbackup", [&](QWidget&) {
          tab_to("archive");
          key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
          keys(QString::fromStdString(archive));
          alt(Qt::Key_R);
        });
        alt(Qt::Key_B);
        alt(Qt::Key_E);
      });
      alt(Qt::Key_U);
      alt(Qt::Key_X);
      if (window_up("vemo::startup::logoff")) alt(Qt::Key_Q);
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(user.saw("was restored from", from)) << user.since(from);
    // The profile came back with the figures: the GSTIN, and the two bills.
    table::area& c = data::open(run->session, "company");
    c.go_top();
    EXPECT_EQ(base::alltrim(c.get("org_gstin").text()), "27AAPFU0939F1ZV") << user.since(from);
    EXPECT_EQ(base::alltrim(c.get("org_state").text()), "MAHARASHTRA");
    run->session.close_all();
    table::session year(other.string());
    year.set_path("SHT\\2026\\");
    std::vector<std::string> nets;
    data::open(year, "billmst").scan([&](table::area& a) {
      nets.push_back(a.get("im_net_amt").number().str(2));
    });
    EXPECT_EQ(nets, (std::vector<std::string>{"3157.00", "5310.00", "1050.00"}));
    year.close_all();
    run.reset();
    if (!HasFailure()) fs::remove_all(other);
  }

  // The legs of the vouchers of `type`, as "D|code|amount".
  std::vector<std::string> legs(running& r, const char* type) {
    std::vector<std::string> out;
    table::area& v = data::open(r.session, "vou_trn");
    v.scan([&](table::area& a) {
      if (base::alltrim(a.get("vou_type").text()) != type) return;
      out.push_back(base::alltrim(a.get("vou_dc").text()) + "|" +
                    base::alltrim(a.get("vou_acode").text()) + "|" +
                    a.get("vou_amt").number().str(2));
    });
    r.session.close("vou_trn");
    return out;
  }
  std::vector<std::string> all_legs(running& r) {
    std::vector<std::string> out;
    table::area& v = data::open(r.session, "vou_trn");
    v.scan([&](table::area& a) {
      out.push_back(
          base::alltrim(a.get("vou_type").text()) + "|" + base::alltrim(a.get("vou_dc").text()) +
          "|" + base::alltrim(a.get("vou_acode").text()) + "|" + a.get("vou_amt").number().str(2));
    });
    r.session.close("vou_trn");
    return out;
  }

  // The rows of table `t` as "a|b|..." of `cols` (numbers to two places, dates dd/mm/yyyy).
  std::vector<std::string> rows_of(running& r, const char* t,
                                   const std::vector<const char*>& cols) {
    std::vector<std::string> out;
    data::open(r.session, t).scan([&](table::area& a) {
      std::string row;
      for (const char* c : cols) {
        const table::value v = a.get(c);
        row += (row.empty() ? "" : "|") +
               (v.type() == table::value::kind::number ? v.number().str(2)
                : v.type() == table::value::kind::date ? v.day().dmy()
                                                       : base::alltrim(v.text()));
      }
      out.push_back(row);
    });
    r.session.close(t);
    return out;
  }
  // The legs of the vouchers of `type` as "D|account name|amount", sorted.
  std::vector<std::string> named_legs(running& r, const char* type) {
    std::map<std::string, std::string> names;
    data::open(r.session, "actmst").scan([&](table::area& a) {
      names[base::alltrim(a.get("am_code").text())] = base::alltrim(a.get("am_name").text());
    });
    r.session.close("actmst");
    std::vector<std::string> out;
    for (const std::string& l : legs(r, type)) {
      const size_t a = l.find('|'), b = l.rfind('|');
      out.push_back(l.substr(0, a + 1) + names[l.substr(a + 1, b - a - 1)] + l.substr(b));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Enter on the empty code where the keyboard is (the quick journal's head box,
  // its Code cell) opens the account list; Esc on it leaves the code to type.
  void empty_codes_list_accounts() {
    in_stage at("account list from an empty code");
    const std::string before = focused();
    bool listed = false;
    when_at("vemo::common::actlst", [&](QWidget&) {
      listed = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(listed) << "Enter on the empty code at " << before;
    EXPECT_EQ(focused(), before);
  }

  // Data Entry -> QUICK CASH: cash paid to the supplier; QUICK JOURNAL: the
  // supplier's cartage charged to freight.
  void quick_entries(running& r) {
    in_stage at("quick cash and journal");
    const size_t from = user.mark();
    when_at("vemo::startup::submenu", [&](QWidget& menu) {
      alt(Qt::Key_C);
      if (QPointer<QWidget> f = window_up("vemo::entry::quick_form")) {
        // The menu clicked again while the entry is open: the other entry would
        // close the tables under this one, so it waits until this one is closed.
        for (QAbstractButton* b : menu.findChildren<QAbstractButton*>())
          if (b->text() == "QUICK &JOURNAL") b->click();
        ASSERT_TRUE(f && f->isVisible());
        EXPECT_EQ(user.since(from), "[Close the Window \"Quick Cash Module\" First] ");
        window_up("vemo::entry::quick_form");
        typed(QString::fromStdString(codes["DECCAN METALS"]));
        EXPECT_EQ(focused(), "list");
        typed("PAID ON ACCOUNT");
        typed("15102026");
        typed("5000");
        alt(Qt::Key_S);
        // "Exit" by its key leaves past the head box's check (no account list
        // on the way out): "Are You Sure to Exit", Yes.
        alt(Qt::Key_E);
        gone(f);
      }
      alt(Qt::Key_J);
      if (QPointer<QWidget> f = window_up("vemo::entry::quick_form")) {
        empty_codes_list_accounts();
        typed(QString::fromStdString(freight_code));
        empty_codes_list_accounts();
        typed(QString::fromStdString(codes["DECCAN METALS"]));
        typed("CARTAGE BILL 12");
        typed("201026");
        typed("");
        typed("300");
        alt(Qt::Key_S);
        alt(Qt::Key_E);
        gone(f);
      }
      alt(Qt::Key_E);
    });
    alt(Qt::Key_D);
    EXPECT_EQ(user.since(from),
              "[Close the Window \"Quick Cash Module\" First] [Are You Sure to Exit ] "
              "[Are You Sure to Exit ] ");
    const std::string deccan = codes["DECCAN METALS"];
    // After the receipt's cash voucher.
    EXPECT_EQ(legs(r, "CV"), (std::vector<std::string>{"C|" + codes["PUNE HARDWARE"] + "|2000.00",
                                                       "D|0001|2000.00", "D|" + deccan + "|5000.00",
                                                       "C|0001|5000.00"}));
    EXPECT_EQ(legs(r, "JV"), (std::vector<std::string>{"C|" + deccan + "|300.00",
                                                       "D|" + freight_code + "|300.00"}));
  }

  // Billing's H. Stock List -> Screen -> Alt+Q: `act` on the quick menu, then Esc
  // out of each window again; `after` on the stock list once the menu is closed.
  void from_quick_menu(const std::function<void(QWidget& menu)>& act,
                       const std::function<void(QWidget& list)>& after = {}) {
    when_at("vemo::stock::reports::stkrep", [&](QWidget&) {
      when_at("vemo::stock::reports::stklgr", [&](QWidget& list) {
        when_at("vemo::startup::menu", [&](QWidget& menu) {
          act(menu);
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_Q);
        if (after) after(list);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_H);
  }

  // H. Stock List -> Screen -> Alt+Q -> Cheque Printing. Cheque Issue on the new
  // company: Enter on the empty Bank Code says no bank is set up, Esc leaves the
  // entry, and the window closed by its close box leaves the program whole. Then
  // the bank set up (not posting), and a cheque issued on it, its bank taken
  // from the list an empty code opens.
  void cheque_issue(running& r) {
    in_stage at("cheque issue");
    const size_t from = user.mark();
    bool first_left = false;
    std::string stock_after;
    from_quick_menu(
        [&](QWidget&) {
          when_at("vemo::ledger::cheques::chqprn", [&](QWidget&) {
            when_at("vemo::ledger::cheques::chqiss", [&](QWidget& f) {
              alt(Qt::Key_A);
              EXPECT_EQ(focused(), "bank");
              key(Qt::Key_Return);
              key(Qt::Key_Escape);  // Cancel: the entry left
              alt(Qt::Key_A);
              key(Qt::Key_Return);
              f.close();  // the window manager's close box (Alt+F4)
              first_left = true;
            });
            tab_to("issue");
            key(Qt::Key_Space);
            when_at("vemo::ledger::cheques::chqsetup", [&](QWidget&) {
              alt(Qt::Key_A);
              typed("SBI");
              typed("0001");  // the ledger account, typed in full
              typed("30112233445");
              typed("N");
              typed("R SHAH");
              typed("N");  // not posted in the accounts
              alt(Qt::Key_S);
              alt(Qt::Key_X);
            });
            tab_to("setup");
            key(Qt::Key_Space);
            when_at("vemo::ledger::cheques::chqiss", [&](QWidget&) {
              alt(Qt::Key_A);
              pick("");  // "List of Bank": the one bank
              key(Qt::Key_Return);
              EXPECT_EQ(focused(), "date");
              typed("251126");
              typed("");  // the number proposed
              typed(QString::fromStdString(codes["DECCAN METALS"]));
              typed("2500");  // the payee's name proposed, the amount is next
              typed("");  // A/c Payee
              keys("ADVANCE");
              alt(Qt::Key_S);
              alt(Qt::Key_X);
            });
            tab_to("issue");
            key(Qt::Key_Space);
            alt(Qt::Key_X);
          });
          tab_to("chqprn");
          key(Qt::Key_Space);
        },
        // The stock list under the cheque forms still shows its rows.
        [&](QWidget& list) { stock_after = shown_in(list); });
    EXPECT_TRUE(first_left);
    EXPECT_NE(stock_after.find("STEEL PIPE"), std::string::npos) << stock_after;
    const std::string none =
        "[No Bank is Set Up for Cheques: Add One by \"Cheque Setup\" of \"Cheque Printing\"] ";
    EXPECT_EQ(user.since(from), none + none) << user.since(from);
    EXPECT_EQ(rows_of(r, "chqdet",
                      {"cno", "dbcode", "pcode", "pdesc", "pdate", "pchqno", "pamt", "pacpay",
                       "chq_narr", "vno"}),
              std::vector<std::string>{"1.00|SBI|" + codes["DECCAN METALS"] +
                                       "|DECCAN METALS|25/11/2026|1.00|2500.00|Y|ADVANCE|0.00"});
  }

  // H. Stock List -> Screen -> Alt+Q -> Quick Journal, left by Exit: the quick menu
  // and the stock list under it go on whole, the list still showing its rows.
  void quick_journal_left_to_the_stock_list() {
    in_stage at("quick journal from the quick menu");
    std::string stock_after;
    from_quick_menu(
        [&](QWidget&) {
          alt(Qt::Key_J);
          if (QPointer<QWidget> f = window_up("vemo::entry::quick_form")) {
            alt(Qt::Key_E);
            gone(f);
          }
        },
        [&](QWidget& list) { stock_after = shown_in(list); });
    EXPECT_NE(stock_after.find("STEEL PIPE"), std::string::npos) << stock_after;
  }

  // Master -> PARAMETER: "Bill to Bill Payment Sale" Y; then Data Entry ->
  // RECEIPTS -> Add: cash from the in-state buyer, allocated to its bill in the
  // window of pending bills.
  void bill_wise_receipt(running& r) {
    in_stage at("receipt with allocation");
    std::string pending_shown;
    from_quick_menu([&](QWidget&) {
      when_at("vemo::setup::setup", [&](QWidget&) {
        // A new company leaves switches blank that the screen asks for on
        // Enter: the user answers each refusal (N, or F for the voucher page).
        for (int guard = 0; guard < 60 && focused() != "btb"; ++guard) {
          const std::string at = focused();
          typed("");
          if (focused() == at) typed(at == "vou_page" ? "F" : at == "printer" ? "L" : "N");
        }
        typed("Y");
        typed("N");  // "Bill to Bill Payment Purc", blank as well
        alt(Qt::Key_S);
      });
      tab_to("setup");
      key(Qt::Key_Space);
      when_at("vemo::ledger::receipts::receipt_form", [&](QWidget&) {
        alt(Qt::Key_A);
        EXPECT_EQ(focused(), "kind");
        typed("R");
        type_at("date", "201126");
        type_at("mode", "C");
        type_at("party", QString::fromStdString(codes["PUNE HARDWARE"]));
        type_at("narration", "AGAINST BILL G2");
        enter_to("amount");
        when_at("vemo::ledger::receipts::pendpay", [&](QWidget& w) {
          pending_shown = shown_in(w);
          key(Qt::Key_Return);  // the first bill takes the amount
          alt(Qt::Key_S);
        });
        typed("2000");
        alt(Qt::Key_S);
        key(Qt::Key_Escape);
      });
      tab_to("receipt");
      key(Qt::Key_Space);
    });
    // The window listed the buyer's one bill, 5,310.00 pending; Enter on it took
    // the 2,000.00 received. The cash voucher, and the bill's 3,310.00 left.
    EXPECT_NE(pending_shown.find("06/11/2026|G|2|5310.00|0.00|5310.00|"), std::string::npos)
        << pending_shown;
    EXPECT_EQ(
        rows_of(r, "rec_mst",
                {"rec_no", "rec_pay", "rec_type", "rec_date", "rec_ccode", "rec_amt", "rec_nart"}),
        std::vector<std::string>{"1.00|R|C|20/11/2026|" + codes["PUNE HARDWARE"] +
                                 "|2000.00|AGAINST BILL G2"});
    EXPECT_EQ(rows_of(r, "rec_det", {"r_abc", "r_bno", "r_pbdt", "r_amt"}),
              std::vector<std::string>{"G|2|06/11/2026|2000.00"});
    EXPECT_EQ(named_legs(r, "CV"),
              (std::vector<std::string>{"C|PUNE HARDWARE|2000.00", "D|CASH IN HAND|2000.00"}));
    const ledger::receipts::allocation_input next{
        codes["PUNE HARDWARE"], "R", 0, base::date(2026, 11, 21), {}};
    const auto bills = ledger::receipts::party_bills(r.session, r.ctx.year.org_fdt, next);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].pbno + " " + bills[0].pamt.str(2) + " " + bills[0].prec.str(2) + " " +
                  bills[0].pbal.str(2),
              "2 5310.00 2000.00 3310.00");
  }

  // Final Reports -> TRADING A/C with the closing stock typed as the stock
  // summary showed it (98,307.30), then the BALANCE SHEET, on the screen.
  void finals(running& r) {
    in_stage at("trading and balance sheet");
    (void)r;
    std::string trading, sheet, sheet_notes;
    when_at("vemo::startup::submenu", [&](QWidget&) {
      when_at("vemo::ledger::finals::trading", [&](QWidget&) {
        type_at("bstk", "98307.30");
        when_at("vemo::output::showdet", [&](QWidget& w) {
          trading = shown_text(static_cast<output::showdet&>(w));
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_R);
      when_at("vemo::ledger::finals::bsheet", [&](QWidget&) {
        type_at("bstk", "98307.30");
        when_at("vemo::common::err", [&](QWidget& w) {
          sheet_notes += shown_in(w);
          key(Qt::Key_Escape);
        });
        when_at("vemo::ledger::finals::bshview", [&](QWidget& w) {
          sheet = shown_in(w);
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_B);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_F);
    // Sales 6,751.75 less the 750.00 returned, and closing stock 98,307.30, less
    // purchases 10,000.00: gross profit 94,309.05; with freight 500.00 less 300.00
    // and the round-off 0.07, net profit 94,508.98.
    for (const char* figure :
         {"! TO GROSS PROFIT                       !            !    94309.05!",
          "! BY CLOSING STOCK                      !            !    98307.30!",
          "! BY SALE GST 18% UN-REGD.(WITHIN STATE)!     3750.00!     6001.75!",
          "! TO NET PROFIT                         !            !    94508.98!",
          "! BY FREIGHT                            !            !      200.00!"})
      EXPECT_NE(trading.find(figure), std::string::npos) << figure << "\n" << trading;
    // The sheet tallies by the net profit, shown apart as there is no capital
    // account: 94,508.98 + creditors 7,100.00 + output tax 1,080.32 (1,215.32 less
    // the note's 135.00) = stock 98,307.30 + debtors 5,582.00 (8,467.00 less the
    // note's 885.00 and the 2,000.00 received) - cash 3,000.00 (5,000.00 paid less
    // 2,000.00 received) + input tax 1,800.00 = 102,689.30.
    for (const char* figure :
         {"|PROFIT AS PER P&L|94508.98|94508.98|", "|CLOSING STOCK|98307.30|",
          "|(AS PER LIST ATTACHED)|5582.00|103889.30|", "|(AS PER LIST ATTACHED)|7100.00|",
          "|SGST OUTPUT 18%|337.50|8180.32|", "|CASH IN HAND|-3000.00|-3000.00|",
          "|SGST INPUT 18%|900.00|1800.00|"})
      EXPECT_NE(sheet.find(figure), std::string::npos) << figure << "\n" << sheet;
    EXPECT_NE(sheet_notes.find("NO CAPITAL A/C (NATURE 0200): P&L SHOWN APART"), std::string::npos)
        << sheet_notes;
    EXPECT_FALSE(user.saw("Not Tally")) << user.since(0);
  }
  static std::string shown_text(output::showdet& d) {
    std::string all;
    for (int r = 0; r < d.rows()->row_total(); ++r)
      all += d.rows()->text(r, d.rows()->column(0).field).toStdString() + "\n";
    return all;
  }

  // Ctrl+G on the billing front end: the GST setup generator, "Agree to Create",
  // the round-off and freight accounts taken as proposed.
  void generator(running& r) {
    in_stage at("GST setup generator");
    const size_t from = user.mark();
    when_at("vemo::setup::gstupdt", [](QWidget&) {
      alt(Qt::Key_A);
      key(Qt::Key_Escape);
    });
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_G));
    EXPECT_TRUE(user.saw("ROUND OFF", from)) << user.since(from);
    EXPECT_TRUE(user.saw("Update Sucessfully", from)) << user.since(from);
    table::area& inv = data::open(r.session, "invsetup");
    int gst_types = 0, without = 0;
    inv.scan([&](table::area& a) {
      if (base::alltrim(a.get("vatgst").text()) != "G") return;
      ++gst_types;
      if (base::alltrim(a.get("d_code").text()).empty() ||
          base::alltrim(a.get("r_code").text()).empty())
        ++without;
    });
    EXPECT_GT(gst_types, 0);
    EXPECT_EQ(without, 0) << "every GST sale type has its freight and round-off accounts";
    inv.locate(
        [](const table::area& a) { return base::alltrim(a.get("sl_code").text()) == "GTC"; });
    freight_code = base::alltrim(inv.get("d_code").text());
    r.session.close("invsetup");
  }

  // 0 GST Module -> A. GST Tax Invoice: an inter-state bill with freight and
  // paise (printed to PDF and read back), an in-state bill, modified, and a third
  // bill deleted.
  void sales(running& r) {
    in_stage at("sales");
    const size_t from = user.mark();
    when_up<gst::gstform>([&](gst::gstform&) {
      when_up<gst::gstinv>([&](gst::gstinv& g) {
        alt(Qt::Key_A);
        header(g, {{"dt", "05112026"},
                   {"bc", "B"},
                   {"pcode", QString::fromStdString(codes["BANGALORE TOOLS"])},
                   {"sltype", "GTC"}});
        line(g, {{2, QString::fromStdString(item_codes["BRASS VALVE"])}, {7, "5"}, {9, "450.35"}});
        when_up<gst::gstinfo1>([&](gst::gstinfo1&) {
          enter_to("focamt");
          typed("500");
          when_up<gst::gprint1>([&](gst::gprint1&) {
            tab_to("pdf");
            key(Qt::Key_Space);
            user.answer("Make PDF", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
            alt(Qt::Key_S);
            alt(Qt::Key_C);
          });
          alt(Qt::Key_P);
        });
        key(Qt::Key_F3);

        // The in-state bill, then modified: its quantity 20 becomes 18.
        alt(Qt::Key_A);
        header(g, {{"dt", "06112026"},
                   {"bc", "B"},
                   {"pcode", QString::fromStdString(codes["PUNE HARDWARE"])},
                   {"sltype", "GTU"}});
        line(g, {{2, QString::fromStdString(item_codes["STEEL PIPE"])}, {7, "20"}, {9, "250"}});
        when_up<gst::gstinfo1>([](gst::gstinfo1&) { alt(Qt::Key_S); });
        key(Qt::Key_F3);
        alt(Qt::Key_M);
        header(g, {});
        line(g, {{7, "18"}});
        when_up<gst::gstinfo1>([](gst::gstinfo1&) { alt(Qt::Key_S); });
        key(Qt::Key_F3);

        // A third bill, deleted.
        alt(Qt::Key_A);
        header(g, {{"dt", "06112026"},
                   {"bc", "B"},
                   {"pcode", QString::fromStdString(codes["PUNE HARDWARE"])},
                   {"sltype", "GTU"}});
        line(g, {{2, QString::fromStdString(item_codes["STEEL PIPE"])}, {7, "1"}, {9, "250"}});
        when_up<gst::gstinfo1>([](gst::gstinfo1&) { alt(Qt::Key_S); });
        key(Qt::Key_F3);
        user.answer("Erase Invoice", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
        key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
        alt(Qt::Key_E);
      });
      alt(Qt::Key_A);
      purchase(r);
      credit_note(r);
      alt(Qt::Key_Z);
    });
    alt(Qt::Key_0);

    table::area& bm = data::open(r.session, "billmst");
    std::vector<std::string> bills;
    bm.scan([&](table::area& a) {
      bills.push_back(
          base::alltrim(a.get("im_pty").text()) + " " + a.get("im_grs_amt").number().str(2) + " " +
          a.get("im_igstamt").number().str(2) + " " + a.get("im_cgstamt").number().str(2) + " " +
          a.get("im_sgstamt").number().str(2) + " " + a.get("im_net_amt").number().str(2));
    });
    // 5 x 450.35 = 2,251.75, IGST 18% 405.315 to the paisa 405.32, freight 500.00,
    // 3,157.07 rounded to 3,157.00; 18 x 250 = 4,500.00 with CGST and SGST of 405.00
    // each (the buyer's state typed in mixed case is Maharashtra's); the third bill
    // deleted.
    EXPECT_EQ(bills,
              (std::vector<std::string>{"BANGALORE TOOLS 2251.75 405.32 0.00 0.00 3157.00",
                                        "PUNE HARDWARE 4500.00 0.00 405.00 405.00 5310.00"}));
    EXPECT_TRUE(user.saw("Erase Invoice", from));

    // The PDF of the inter-state bill, read back.
    std::vector<fs::path> pdfs;
    for (const auto& e : fs::recursive_directory_iterator(home))
      if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string printed = vemo::testing::pdf_text(pdfs[0]);
    for (const char* part : {"BANGALORE TOOLS", "BRASS VALVE", "84818030", "IGST", "405.32",
                             "3157.00", "Place of Supply"})
      EXPECT_NE(printed.find(part), std::string::npos) << part << "\n" << printed;
    EXPECT_EQ(printed.find("SGST% SGST CGST% CGST"), std::string::npos) << printed;
    r.session.close("billmst");
  }

  // I. GST Purchases: the supplier's bill, its dates typed in six digits.
  void purchase(running& r) {
    in_stage at("purchase");
    when_up<gst::purchase::gstpur>([&](gst::purchase::gstpur& f) {
      alt(Qt::Key_A);
      typed("101026");  // the entry date
      typed("DM/77");   // the supplier's bill number
      typed("091026");  // its date
      typed(QString::fromStdString(codes["DECCAN METALS"]));
      for (int i = 0; i < 4; ++i) typed("");  // type, Bill/Cash, ITC, other columns
      auto field = [&f] {
        const QModelIndex i = f.ui().grid->currentIndex();
        return i.isValid() ? f.lines()->column(i.column()).field : QString();
      };
      EXPECT_EQ(field(), "id_icode") << "Enter after the header: the first line's Code cell";
      bool listed = false;
      when_at("vemo::common::itemlst", [&](QWidget&) {
        listed = true;
        keys("STEEL");
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);  // the empty code: the item list
      EXPECT_TRUE(listed) << "Enter on the empty code opens the item list";
      for (int guard = 0; guard < 20; ++guard) {
        const QString at = field();
        typed(at == "id_icode" ? QString::fromStdString(item_codes["STEEL PIPE"])
              : at == "id_qty" ? QString("50")
                               : QString());
        if (at == "gst_ro") break;
      }
      // On the new line's open Code cell, Up and Down move between the lines.
      EXPECT_EQ(field(), "id_icode");
      const auto row = [&f] { return f.ui().grid->currentIndex().row(); };
      EXPECT_EQ(row(), 1);
      key(Qt::Key_Up);
      EXPECT_EQ(row(), 0);
      key(Qt::Key_Down);
      EXPECT_EQ(row(), 1);
      EXPECT_EQ(field(), "id_icode");
      when_up<gst::purchase::gstpinfo2>([](gst::purchase::gstpinfo2&) { alt(Qt::Key_S); });
      key(Qt::Key_F3);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_I);
    table::area& pm = data::open(r.session, "purmst");
    std::vector<std::string> bills;
    pm.scan([&](table::area& a) {
      bills.push_back(base::alltrim(a.get("im_bno").text()) + " " + a.get("im_date").day().dmy() +
                      " " + a.get("im_net_amt").number().str(2));
    });
    EXPECT_EQ(bills, std::vector<std::string>{"DM/77 10/10/2026 11800.00"});
    r.session.close("purmst");
  }

  // The credit note's rows by keys: the rate cell ends the line, the next line's
  // Code cell takes a typed code and Up and Down from its open editor move
  // between the lines; Enter on the emptied code opens the item list (Esc: no
  // item); "Delete Row" asks first, No keeps the blank line and Yes removes it.
  void note_rows(gst::notes::gstcr& f, const std::function<QString()>& field) {
    in_stage at("credit note rows");
    const size_t from = user.mark();
    auto row = [&f] { return f.ui().grid->currentIndex().row(); };
    typed("");  // the unit
    typed("");  // the rate: a new line, on its Code cell
    EXPECT_EQ(f.lines()->row_total(), 2);
    EXPECT_EQ(field(), "id_icode");
    EXPECT_EQ(row(), 1);
    keys("X");  // the cell opens with the typing
    key(Qt::Key_Up);
    EXPECT_EQ(field(), "id_icode");
    EXPECT_EQ(row(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(field(), "id_icode");
    EXPECT_EQ(row(), 1);
    key(Qt::Key_Backspace);
    bool listed = false;
    when_at("vemo::common::itemlst", [&](QWidget&) {
      listed = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(listed) << "Enter on the empty code opens the item list";
    alt(Qt::Key_D);  // No, preselected
    EXPECT_EQ(f.lines()->row_total(), 2);
    user.answer("Are You Sure to Delete row", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
    alt(Qt::Key_D);
    EXPECT_EQ(f.lines()->row_total(), 1);
    EXPECT_EQ(user.since(from), "[Are You Sure to Delete row ] [Are You Sure to Delete row ] ");
  }

  // G. Credit Note (Sale): 3 of the 18 kg of the in-state bill come back; the
  // note's date typed in six digits, the bill chosen by "*" and its line imported.
  void credit_note(running& r) {
    in_stage at("credit note");
    when_up<gst::notes::gstcr>([&](gst::notes::gstcr& f) {
      alt(Qt::Key_A);
      EXPECT_EQ(focused(), "num");
      typed("");        // the number proposed
      typed("121126");  // the date
      type_at("pcode", QString::fromStdString(codes["PUNE HARDWARE"]));
      type_at("sltype", "GTU");
      enter_to("refno");
      user.answer("Want to Import Invoice items", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
      pick("");
      typed("*");
      auto field = [&f] {
        const QModelIndex i = f.ui().grid->currentIndex();
        QWidget* k = keyboard();
        const bool in = k && (k == f.ui().grid || f.ui().grid->isAncestorOf(k));
        return i.isValid() && in ? f.lines()->column(i.column()).field : QString();
      };
      EXPECT_EQ(f.lines()->row_total(), 1) << "the bill's line imported";
      typed("");  // past the bill's date: the first line's Code cell
      EXPECT_EQ(field(), "id_icode");
      for (int guard = 0; guard < 20 && field() != "id_qty"; ++guard) typed("");
      EXPECT_EQ(field(), "id_qty");
      typed("3");
      note_rows(f, field);
      when_up<gst::notes::crinfo2>([](gst::notes::crinfo2&) { alt(Qt::Key_S); });
      key(Qt::Key_F3);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_G);
    // 3 x 250 = 750.00 with CGST and SGST of 67.50 each: 885.00, debited back to
    // the sale and its tax accounts, credited to the buyer; 3 kg back in stock.
    EXPECT_EQ(rows_of(r, "srmst",
                      {"im_vr", "im_num", "im_date", "im_pty", "im_sltype", "im_refno",
                       "im_txb_amt", "im_taxamt", "im_net_amt"}),
              std::vector<std::string>{
                  "C|1.00|12/11/2026|PUNE HARDWARE|GTU|G2/2026-2027|750.00|135.00|885.00"});
    EXPECT_EQ(rows_of(r, "srdata", {"id_iname", "id_qty", "id_rate", "id_amt", "id_taxamt"}),
              std::vector<std::string>{"STEEL PIPE|3.00|250.00|750.00|135.00"});
    EXPECT_EQ(named_legs(r, "SR"),
              (std::vector<std::string>{"C|PUNE HARDWARE|885.00", "D|CGST OUTPUT 18%|67.50",
                                        "D|SALE GST 18% UN-REGD.(WITHIN STATE)|750.00",
                                        "D|SGST OUTPUT 18%|67.50"}));
    std::vector<std::string> stock;
    for (const std::string& row :
         rows_of(r, "mr_trn", {"mrt_type", "mrt_io", "mrt_icode", "mrt_qty", "mrt_amt"}))
      if (row.starts_with("SR|")) stock.push_back(row);
    EXPECT_EQ(stock, std::vector<std::string>{"SR|I|" + item_codes["STEEL PIPE"] + "|3.00|750.00"});
  }

  // A. Vat -Module -> B. Retail-Invoice -> Add: the new company has GST sale
  // types only, so Enter on the Sale Type says what to set up and where; Esc
  // then leaves the entry and Exit the form.
  void vat_bill() {
    in_stage at("VAT bill");
    const size_t from = user.mark();
    bool left = false;
    when_at("vemo::vat::vatbill", [&](QWidget&) {
      when_at("vemo::vat::billing", [&](QWidget&) {
        alt(Qt::Key_A);
        enter_to("sltype");
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), "sltype");
        user.answer("Sure to Exit", QKeyCombination(Qt::AltModifier, Qt::Key_Y));
        key(Qt::Key_Escape);
        alt(Qt::Key_E);
        left = true;
      });
      alt(Qt::Key_B);
      alt(Qt::Key_Z);
    });
    alt(Qt::Key_A);
    EXPECT_TRUE(left);
    EXPECT_TRUE(user.saw(
        "No VAT Sale Type for this Bill: Add One by \"M. Invoice Setup\" of the Vat -Module", from))
        << user.since(from);
  }

  // The main form's company panel: a GST company's line shows its GSTIN.
  void main_form_header(QWidget& m) {
    EXPECT_NE(shown_in(m).find("GSTIN : 27AAPFU0939F1ZV\n"), std::string::npos) << shown_in(m);
  }

  // Master -> A/C HEAD: Enter on the focused "Add" adds; Enter on the empty
  // title opens the title list, and the name typed at once goes to the name.
  void account_master_by_enter() {
    in_stage at("account master by Enter");
    QString name;
    when_at("vemo::startup::submenu", [&](QWidget&) {
      when_up<masters::actadm>([&](masters::actadm& f) {
        tab_to("btnadd");
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), "sub");
        // The name's first letter reaches the list, the rest the name box.
        when_at("vemo::platform::choice_list", [](QWidget&) { keys("N"); });
        key(Qt::Key_Return);
        keys("ashik");
        EXPECT_EQ(focused(), "amname");
        name = f.ui().amname->text();
        alt(Qt::Key_C);
        alt(Qt::Key_E);
      });
      alt(Qt::Key_A);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_M);
    EXPECT_EQ(name, "NASHIK");
  }

  // The VAT side from the billing front end, after the GST year's figures: a
  // VAT sale type, a bill of it and a supplier's VAT bill.
  void vat_side(running& r) {
    alt(Qt::Key_B);
    if (QPointer<QWidget> front = window_up("vemo::startup::invoice")) {
      // Its Reports page, and back to the first page by its tab's key.
      auto& pages = *static_cast<startup::invoice&>(*front).ui().pages;
      alt(Qt::Key_R);
      EXPECT_EQ(pages.currentIndex(), 1);
      alt(Qt::Key_U);
      EXPECT_EQ(pages.currentIndex(), 0);
      vat_sale_type(r);
      vat_retail_bill(r);
      vat_purchase(r);
      alt(Qt::Key_Z);
      gone(front);
    }
  }

  // The code of the account named `name`.
  std::string code_of(running& r, const char* name) {
    std::string code;
    data::open(r.session, "actmst").scan([&](table::area& a) {
      if (base::alltrim(a.get("am_name").text()) == name)
        code = base::alltrim(a.get("am_code").text());
    });
    r.session.close("actmst");
    EXPECT_FALSE(code.empty()) << name;
    return code;
  }

  // A. Vat -Module -> M. Invoice Setup -> Add: a VAT sale type for every kind
  // of bill, its sale account taken from the account list by the typed name,
  // VAT 5% to an output account typed by its code; Save, Exit.
  void vat_sale_type(running& r) {
    in_stage at("VAT sale type");
    const std::string tax = code_of(r, "SGST OUTPUT 5%");
    std::string listed;
    when_at("vemo::vat::vatbill", [&](QWidget&) {
      when_at("vemo::setup::invsetup", [&](QWidget&) {
        alt(Qt::Key_A);
        EXPECT_EQ(focused(), "sl_code");
        typed("VS");
        EXPECT_EQ(focused(), "sl_name");
        typed("Vat Sale 5%");
        EXPECT_EQ(focused(), "sale_ac");
        when_at("vemo::common::actlst", [&](QWidget& w) {
          listed = w.isVisible() && w.geometry().intersects(QRect(0, 0, 1366, 768)) ? "shown" : "";
          key(Qt::Key_Return);
        });
        typed("SALE GST 5% UN-REGD.(W");
        EXPECT_EQ(focused(), "tax_rt");
        typed("5");
        typed(QString::fromStdString(tax));
        alt(Qt::Key_S);
        alt(Qt::Key_E);
      });
      alt(Qt::Key_M);
      alt(Qt::Key_Z);
    });
    alt(Qt::Key_A);
    EXPECT_EQ(listed, "shown");
    EXPECT_EQ(
        rows_of(r, "invsetup", {"vatgst", "sl_code", "sl_name", "sale_nm", "tax_rt", "tax_code"})
            .back(),
        "V|VS|VAT SALE 5%|SALE GST 5% UN-REGD.(WITHIN STATE)|5.00|" + tax);
  }

  // A. Vat -Module -> B. Retail-Invoice -> Add: a credit bill of the new VAT
  // sale type, one line typed in the grid; F3, then "Save Only".
  void vat_retail_bill(running& r) {
    in_stage at("VAT retail bill");
    when_at("vemo::vat::vatbill", [&](QWidget&) {
      when_up<vat::billing>([&](vat::billing& f) {
        alt(Qt::Key_A);
        type_at("dt", "251126");
        type_at("sltype", "VS");
        type_at("bc", "B");
        type_at("pcode", QString::fromStdString(codes["PUNE HARDWARE"]));
        enter_to("grid");
        EXPECT_EQ(cell_field(f.ui().grid, f.lines()), "id_icode")
            << "Enter after the header: the first line's Code cell";
        type_line(f.ui().grid, f.lines(),
                  {{"id_icode", QString::fromStdString(item_codes["STEEL PIPE"])},
                   {"id_qty", "4"},
                   {"id_rate", "250"}},
                  "id_rate");
        when_at("vemo::vat::invinfo1", [&](QWidget&) { alt(Qt::Key_S); });
        key(Qt::Key_F3);
        // The bill saved shows its line; "Show Detail" by its key hides and shows it.
        auto first_item = [&f] {
          return f.lines()->row_total() > 0 ? f.lines()->text(0, "id_icode").trimmed().toStdString()
                                            : std::string();
        };
        EXPECT_EQ(first_item(), item_codes["STEEL PIPE"]);
        alt(Qt::Key_O);
        EXPECT_EQ(first_item(), "");
        alt(Qt::Key_O);
        EXPECT_EQ(first_item(), item_codes["STEEL PIPE"]);
        alt(Qt::Key_E);
      });
      alt(Qt::Key_B);
      alt(Qt::Key_Z);
    });
    alt(Qt::Key_A);
    // 4 x 250 = 1,000.00 with VAT 5% of 50.00: the buyer owes 1,050.00.
    EXPECT_EQ(rows_of(r, "billmst", {"im_vr", "im_sltype", "im_grs_amt", "im_net_amt"}).back(),
              "R|VS|1000.00|1050.00");
  }

  // Master -> VAT SETUP: "Click for Add/Edit" by its key, then for the VAT sale
  // account of the sale type and for a purchase account each a row by keys:
  // "Add New", the account and its VAT account by their codes, the type, 5%,
  // the category from its list; EXIT.
  void vat_setup_rows(running& r) {
    in_stage at("VAT setup");
    struct vat_row {
      const char *account, *type, *tax_account, *categories, *category;
    } const made[] = {
        {"SALE GST 5% UN-REGD.(WITHIN STATE)", "S", "SGST OUTPUT 5%", "Sale Category", "STX"},
        {"PURCHASE GST 5% REGD.(WITHIN STATE)", "P", "SGST INPUT 5%", "Purchase Category", "PST"}};
    std::vector<std::string> want;
    for (const vat_row& v : made)
      want.push_back("V|" + code_of(r, v.account) + "|" + v.account + "|" +
                     (*v.type == 'S' ? "Sale" : "Purc") + "|5.00|" + code_of(r, v.tax_account) +
                     "|" + v.category);
    const size_t from = user.mark();
    when_at("vemo::startup::submenu", [&](QWidget&) {
      when_up<setup::vatsetup>([&](setup::vatsetup& f) {
        alt(Qt::Key_C);
        for (const vat_row& v : made) {
          alt(Qt::Key_A);
          EXPECT_EQ(cell_field(f.ui().list, &f.rows()), "ac_code") << "Add New: the new row's Code";
          // The empty Group opens the row's categories: the third is taken.
          when_at("vemo::platform::choice_list", [&v](QWidget& w) {
            EXPECT_EQ(w.windowTitle().toStdString(), v.categories);
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Return);
          });
          type_line(f.ui().list, &f.rows(),
                    {{"ac_code", QString::fromStdString(code_of(r, v.account))},
                     {"type", v.type},
                     {"vat_rate", "5"},
                     {"vat_code", QString::fromStdString(code_of(r, v.tax_account))}},
                    "group");
          EXPECT_EQ(cell_field(f.ui().list, &f.rows()), "info") << "Enter past Group: Info";
        }
        alt(Qt::Key_E);
      });
      alt(Qt::Key_V);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_M);
    std::vector<std::string> rows;
    for (const std::string& row :
         rows_of(r, "vatsetup",
                 {"vatgst1", "ac_code", "ac_name", "type", "vat_rate", "vat_code", "group_code"}))
      if (row.starts_with("V|")) rows.push_back(row);
    EXPECT_EQ(rows, want) << user.since(from);
  }

  // A. Vat -Module -> J. Purchases -> Add: the supplier's VAT bill (its captions
  // beside their boxes), the header by Enter to the first line's Code cell, one
  // line at VAT 5%; F3, then Save in the calculation form.
  void vat_purchase(running& r) {
    in_stage at("VAT purchase");
    const size_t from = user.mark();
    when_at("vemo::vat::vatbill", [&](QWidget&) {
      when_up<vat::purchases::purchase>([&](vat::purchases::purchase& f) {
        alt(Qt::Key_A);
        EXPECT_EQ(captions_apart(f, 12), "") << "captions beside their boxes";
        EXPECT_EQ(focused(), "imdate");
        typed("261126");
        for (int guard = 0; guard < 10 && focused() != "pcode"; ++guard)
          typed(focused() == "num" ? "90" : "");
        typed(QString::fromStdString(codes["DECCAN METALS"]));
        EXPECT_EQ(cell_field(f.ui().grid, f.lines()), "id_icode")
            << "Enter after the party: the first line's Code cell";
        type_line(f.ui().grid, f.lines(),
                  {{"id_icode", QString::fromStdString(item_codes["STEEL PIPE"])},
                   {"id_ptax", "5"},
                   {"id_qty", "10"},
                   {"id_rate", "200"}},
                  "id_rate");
        when_at("vemo::vat::purchases::purinfo2", [&](QWidget&) { alt(Qt::Key_S); });
        key(Qt::Key_F3);
        alt(Qt::Key_E);
      });
      alt(Qt::Key_J);
      alt(Qt::Key_Z);
    });
    alt(Qt::Key_A);
    EXPECT_FALSE(user.saw("Not Found in VAT Setup", from)) << user.since(from);
    // 10 x 200 = 2,000.00 with VAT 5% of 100.00: 2,100.00 owed to the supplier.
    EXPECT_EQ(
        rows_of(r, "purmst", {"im_vr", "im_ccode", "im_grs_amt", "im_taxamt", "im_net_amt"}).back(),
        "P|" + codes["DECCAN METALS"] + "|2000.00|100.00|2100.00");
  }

  // I. Stock Summary -> View: both items of no group, with the stock the bills,
  // the purchase and the credit note left (100 + 50 + 3 - 18 kg; 200 - 5 pieces).
  void stock_summary() {
    in_stage at("stock summary");
    std::string shown;
    when_at("vemo::stock::reports::stksum_form", [&](QWidget&) {
      when_at("vemo::stock::reports::stklgr1", [&](QWidget& g) {
        shown = shown_in(g);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_V);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_I);
    // At the average inward rate, every inward row at its stored amount, the sale
    // returned included: steel pipe (20,000.00 + 10,000.00 + 750.00) / 153 =
    // 200.980 kept, x 135 = 27,132.30; with 71,175.00 the closing stock
    // 98,307.30 the trading account takes.
    for (const char* row : {"|BRASS VALVE |84818030|18.00|200.000|0.000|5.000|     195.000   PCS|"
                            "365.000|71175.00|",
                            "|STEEL PIPE |73063090|18.00|100.000|53.000|18.000|     135.000   KGS|"
                            "200.980|27132.30|"})
      EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
  }

  // C. Item Master: two items with opening stock (93,000.00 at cost).
  void items(running& r) {
    in_stage at("items");
    when_at("vemo::masters::items", [](QWidget&) {
      struct item {
        const char *name, *unit, *hsn, *rate, *cost, *qty, *value;
      } const list[] = {{"Steel Pipe", "KGS", "73063090", "250", "200", "100", "20000"},
                        {"Brass Valve", "PCS", "84818030", "450", "365", "200", "73000"}};
      for (const item& i : list) {
        SCOPED_TRACE(i.name);
        alt(Qt::Key_A);
        type_at("itemname", i.name);
        type_at("unit", i.unit);
        type_at("hsn", i.hsn);
        type_at("rate1", i.rate);
        type_at("purrate", i.cost);
        type_at("oqty", i.qty);
        type_at("opval", i.value);
        type_at("sgst", "9");
        type_at("osgst", "9");
        alt(Qt::Key_S);
      }
      alt(Qt::Key_E);
    });
    alt(Qt::Key_C);
    table::area& it = data::open(r.session, "items");
    decimal opening;
    int n = 0;
    it.scan([&](table::area& a) {
      const std::string name = base::alltrim(a.get("item_desc").text());
      if (name != "STEEL PIPE" && name != "BRASS VALVE") return;  // the template's own
      ++n;
      opening += a.get("item_opval").number();
      item_codes[base::alltrim(a.get("item_desc").text())] =
          base::alltrim(a.get("item_code").text());
      EXPECT_EQ(a.get("igst").number(), d("18")) << a.get("item_desc").text();
    });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(opening, d("93000"));
    r.session.close("items");
  }

  // Master -> A/C HEAD: two buyers and a supplier.
  void masters(running& r) {
    in_stage at("masters");
    when_at("vemo::startup::submenu", [&](QWidget&) {
      when_at("vemo::masters::actadm", [&](QWidget&) {
        struct party {
          const char* name;
          char nature;
          const char* town;
          const char* state;  // typed as a user would
          const char* gstin;
        } const parties[] = {
            {"Bangalore Tools", 'D', "Bangalore", "karnataka", "29AABCR1718E1ZL"},
            {"Pune Hardware", 'D', "Pune", "MahaRashtra", ""},
            {"Deccan Metals", 'C', "Pune", "Maharashtra", "27AAACM1234A1Z8"},
        };
        for (const party& p : parties) {
          SCOPED_TRACE(p.name);
          alt(Qt::Key_A);
          pick("");  // no title
          typed("");
          type_at("amname", p.name);
          pick(QString(QChar(p.nature)));
          key(Qt::Key_Return);
          type_at("add1", "Main Road");
          type_at("town", p.town);
          type_at("state", p.state);
          if (*p.gstin) type_at("gstin", p.gstin);
          alt(Qt::Key_S);
        }
        alt(Qt::Key_E);
      });
      alt(Qt::Key_A);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_M);
    table::area& a = data::open(r.session, "actmst");
    const struct {
      const char* name;
      const char* state;
      const char* type;
    } want[] = {{"BANGALORE TOOLS", "Karnataka", "1004"},
                {"PUNE HARDWARE", "Maharashtra", "1004"},
                {"DECCAN METALS", "Maharashtra", "0602"}};
    for (const auto& w : want) {
      SCOPED_TRACE(w.name);
      ASSERT_TRUE(a.locate(
          [&](const table::area& x) { return base::alltrim(x.get("am_name").text()) == w.name; }));
      EXPECT_EQ(base::alltrim(a.get("am_state").text()), w.state);
      EXPECT_EQ(base::alltrim(a.get("am_type").text()), w.type);
      codes[w.name] = base::alltrim(a.get("am_code").text());
    }
  }

  fs::path home;
  bool app_up = (platform::application::ensure(), true);
  reader user;
  std::map<std::string, std::string> codes;       // account codes by name
  std::map<std::string, std::string> item_codes;  // item codes by name
  std::string freight_code;
  std::string archive;
};

// A window awaited in vain: the modal window the keys went to instead is up.
bool left_after_a_lost_wait(const char* cls, std::function<void(QWidget&)> act = {}) {
  const auto before = std::exchange(patience, std::chrono::milliseconds(200));
  in_stage at("a lost window");
  QDialog other;
  if (!act) act = [](QWidget&) {};
  when_at(cls, std::move(act));
  other.exec();
  patience = before;
  lost = false;
  awaited = 0;
  return true;
}
// A window that never comes, that stays open after its keys, or whose keys stop
// on a throw, fails the road by name and stage, and the modal window waiting is
// closed: the road ends.
TEST(whole_road_watch, a_lost_window_fails_the_road_instead_of_hanging_it) {
  platform::application::ensure();
  EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(left_after_a_lost_wait("vemo::never::shown")),
                          "no vemo::never::shown came up within 200 ms (stage a lost window)");
  EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(left_after_a_lost_wait("QDialog")),
                          "QDialog stayed open 200 ms after its keys (stage a lost window)");
  EXPECT_NONFATAL_FAILURE(
      EXPECT_TRUE(left_after_a_lost_wait(
          "QDialog", [](QWidget&) { throw base::failure("Column x is not found in y"); })),
      "the keys of QDialog stopped: Column x is not found in y (stage a lost window)");
}

TEST_F(whole_road, from_an_empty_folder_to_the_backup_restored_elsewhere) {
  ASSERT_EQ(startup::require_usable_folder(home.string(), platform::credentials::key_file),
            startup::folder_state::empty);
  auto run = std::make_unique<running>(home);

  // First start: the ADMINISTRATOR's password twice, Enter on the second
  // presses Save; then the login, Enter on the password presses OK.
  bool installed = false;
  vemo::testing::when_modal([&](QWidget*) {
    EXPECT_EQ(focused(), "password");
    typed("s3cret");
    EXPECT_EQ(focused(), "retype");
    vemo::testing::when_modal([&](QWidget*) {
      installed = true;
      EXPECT_EQ(focused(), "user_name");
      typed("ADMINISTRATOR");
      typed("s3cret");
    });
    typed("s3cret");
  });
  ASSERT_TRUE(startup::enter(run->prog, *run->sv)) << user.since(0);
  ASSERT_TRUE(installed);
  auto* st = vemo::testing::top_level<startup::start>();
  ASSERT_NE(st, nullptr);
  st->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(st));

  // F6: the company, in Maharashtra with its GSTIN; Save.
  when_at("vemo::startup::company", [](QWidget&) {
    typed("Sahyadri Traders");
    type_at("org_add1", "14 Laxmi Road");
    type_at("org_state", "Maharashtra");
    type_at("org_pin", "411030");
    type_at("org_place", "Pune");
    type_at("org_gstin", "27AAPFU0939F1ZV");
    type_at("org_code", "sht");
    type_at("org_stk", "Y");
    alt(Qt::Key_S);
  });
  key(Qt::Key_F6);
  {
    table::area& c = data::open(run->session, "company");
    c.go_top();
    EXPECT_EQ(base::alltrim(c.get("org_name").text()), "SAHYADRI TRADERS");
    EXPECT_EQ(base::alltrim(c.get("org_gstin").text()), "27AAPFU0939F1ZV");
    run->session.close("company");
  }

  // Enter on the company: it has no year, so the year is asked; then Enter on
  // the year opens the main form, where the rest of the road runs.
  size_t said = user.mark();
  bool main_seen = false;
  when_at("vemo::startup::main", [&](QWidget& m) {
    main_seen = true;
    EXPECT_TRUE(user.saw("Financial Year 2026-2027 Created", said)) << user.since(said);
    EXPECT_TRUE(m.windowTitle().contains("[SAHYADRI TRADERS] [2026-2027]"))
        << m.windowTitle().toStdString();
    main_form_header(m);
    road(*run);
    alt(Qt::Key_X);
    if (window_up("vemo::startup::logoff")) alt(Qt::Key_Q);
  });
  key(Qt::Key_Return);
  ASSERT_EQ(focused(), "year");  // the year box, a window of its own
  typed("2026-2027");
  ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == "years"; }, 30000)) << focused();
  key(Qt::Key_Return);
  EXPECT_TRUE(main_seen) << user.since(0);
  ASSERT_FALSE(archive.empty());
  run.reset();
  restore_elsewhere();
  EXPECT_EQ(awaited, 0) << "windows awaited that never came up";
}

}  // namespace
}  // namespace vemo::app
