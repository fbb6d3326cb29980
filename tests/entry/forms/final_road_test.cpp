// The final accounts and book closing on the road from the accounting main form,
// keys only: the balance sheet printed to a PDF and read back, the trading
// account on the screen, the books closed, voucher entry refusing Add while the
// closing journal stands, the closing deleted and Add taken again.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <regex>

#include "../../startup/forms/forms_folder.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "data/schema/schema.h"
#include "entry/forms/register.h"
#include "entry/forms/voucher.h"
#include "ledger/finals/bclosed.h"
#include "ledger/finals/forms/bclosed.h"
#include "ledger/finals/forms/bsheet.h"
#include "ledger/forms/register.h"
#include "output/forms/leaser.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/print_text_paint.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_main.h"
#include "ui_print_choice.h"
#include "ui_voucher.h"

namespace vemo::entry {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;
using ledger::finals::books_closed;

class final_road : public startup::testing::forms_folder_test {
 protected:
  final_road() {
    register_startup();
    output::register_names(prog, program_sv);
    ledger::register_names(prog, program_sv);
    entry::register_names(prog, program_sv);
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    s->use("company").append({{"org_code", "ALPHA"},
                              {"org_name", "ALPHA TRADERS"},
                              {"org_cc", "0001"},
                              {"org_prn", "PRN"},
                              {"org_stk", "N"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    s->close_all();
    data::modistru(*s, ctx.year.org_path);                // as the accounting main form does
    ctx.company.org_prn = "PRN";
    ctx.company.org_stk = "N";
    ctx.year.org_ptr = "L";
    base::set_report_folder(root / "user_reports");
    auto& act = s->use("actmst");
    for (act.go_top(); !act.eof(); act.skip()) act.delete_row();
    auto acct = [&](const char* code, const char* name, const char* type, int obal) {
      act.append(
          {{"am_code", code}, {"am_name", name}, {"am_type", type}, {"am_obal", decimal(obal)}});
    };
    acct("0001", "CASH IN HAND", "1002", 1000);
    acct("0201", "OWNER", "0200", -1000);
    acct("0600", "SALES", "1600", 0);
    acct("0910", "RENT", "1302", 0);
    acct("9000", "P&L CLOSED A/C", "1302", 0);
    acct("9100", "TRADING CLOSING A/C", "1301", 0);
    auto& v = s->use("vou_trn");
    auto leg = [&](const char* code, const char* dc, int amt) {
      v.append({{"vou_date", date(2024, 6, 1)},
                {"vou_type", "JV"},
                {"vou_no", 1},
                {"vou_acode", code},
                {"vou_dc", dc},
                {"vou_amt", decimal(amt)},
                {"vou_tct", "T"}});
    };
    leg("0600", "C", 900);
    leg("0001", "D", 900);
    leg("0910", "D", 100);
    leg("0001", "C", 100);
    auto& st = s->use("setup");
    if (st.reccount() == 0) st.append_blank();
    st.go_top();
    st.replace({{"bc_pl", "9000"}, {"bc_td", "9100"}, {"trad_head", "TRADING & P&L A/C AS ON"}});
    s->close_all();
  }
  ~final_road() override {
    output::set_launcher({});
    base::set_report_folder({});
    vemo::testing::delete_top_levels<platform::form>();
  }

  // --- keys, to the focused control of the window on top
  static QWidget* keyboard() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    QWidget* f = top ? top->focusWidget() : QApplication::focusWidget();
    return f ? f : top;
  }
  static void key(QKeyCombination k) {
    QTest::keyClick(keyboard(), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  static void type(const char* text) {
    QTest::keyClicks(keyboard(), text);
    QCoreApplication::processEvents();
  }
  static std::string focused() {
    QWidget* w = keyboard();
    return w ? w->objectName().toStdString() : std::string();
  }
  static void tab_to(const std::string& name) {
    for (int i = 0; i < 60 && focused() != name; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), name);
  }
  // Runs `act` once the modal window on top is a T.
  template <class T>
  static void when_up(std::function<void(T&)> act) {
    vemo::testing::when_modal([act = std::move(act)](QWidget*) {
      auto* poll = new QTimer(QCoreApplication::instance());
      QElapsedTimer waited;
      waited.start();
      QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
          poll->stop();
          poll->deleteLater();
          act(*t);
        } else if (waited.elapsed() > 30000) {
          poll->stop();
          poll->deleteLater();
          ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
        }
      });
      poll->start(10);
    });
  }
  // Opens voucher entry from the data-entry menu, presses Alt+A and gives the
  // mode Add left it in; cancelled and closed again by keys.
  mode voucher_add(startup::main&) {
    mode after = mode::modifying;
    vemo::testing::when_modal([&](QWidget* menu) {
      EXPECT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
      when_up<voucher>([&](voucher& f) {
        alt(Qt::Key_A);
        after = f.entry().current_mode();
        if (after == mode::adding) key(Qt::Key_Escape);  // "Cancel": back to viewing
        EXPECT_EQ(f.entry().current_mode(), mode::view);
        alt(Qt::Key_E);  // "Exit"
      });
      alt(Qt::Key_V);  // "VOUCHERS"
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_D);
    return after;
  }
  // Opens "BOOKS CLOSED" from the data-entry menu and presses `button` there.
  void book_closing(const char* button) {
    vemo::testing::when_modal([&, button](QWidget* menu) {
      EXPECT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
      when_up<ledger::finals::bclosed>([&, button](ledger::finals::bclosed&) {
        EXPECT_EQ(focused(), "day");
        key(Qt::Key_Return);  // the year's last day
        tab_to(button);
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_B);  // "BOOKS CLOSED"
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_D);
  }
};

// The figures of the "TOTAL RS....." line of a page, left side then right.
std::vector<std::string> sheet_totals(const std::string& text) {
  std::vector<std::string> out;
  const size_t at = text.find("TOTAL RS.....");
  if (at == std::string::npos) return out;
  const std::string line = text.substr(at, text.find('\n', at) - at);
  static const std::regex figure(R"(\b\d+\.\d\d\b)");
  for (auto i = std::sregex_iterator(line.begin(), line.end(), figure); i != std::sregex_iterator();
       ++i)
    out.push_back(i->str());
  return out;
}

TEST_F(final_road, from_the_main_form_to_book_closing_and_back_with_keys) {
  // The print utility run in place, so that "PDF" writes the file.
  std::string pdf;
  output::set_launcher([&](const QString&, const QStringList& a) {
    pdf = platform::run_outl(a.at(0).toStdString(), a.at(1).toStdString());
    return true;
  });
  fs::copy(fs::path(VEMO_SOURCE_DIR) / "layouts", root / "layouts");
  base::set_program_folder(root);
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));

  // Alt+F, Alt+B: the balance sheet as on the year's last day, Alt+P, "PDF".
  bool printed = false, shown = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<ledger::finals::bsheet>([&](ledger::finals::bsheet&) {
      EXPECT_EQ(focused(), "dt");
      key(Qt::Key_Home);
      type("31032025");
      tab_to("lastfig");
      type("N");
      when_up<output::print_choice>([&](output::print_choice&) {
        tab_to("pdf");
        key(Qt::Key_Return);
        printed = true;
      });
      alt(Qt::Key_P);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_B);  // "BALANCE SHEET"
    // Alt+R, Alt+S: the trading account on the screen.
    when_up<ledger::finals::trading>([&](ledger::finals::trading&) {
      when_up<output::showdet>([&](output::showdet& d) {
        std::string all;
        for (int r = 0; r < d.rows()->row_total(); ++r)
          all += d.rows()->text(r, d.rows()->column(0).field).toStdString() + "\n";
        EXPECT_NE(all.find("TRADING & P&L A/C AS ON "), std::string::npos) << all;
        EXPECT_NE(all.find("BY SALES"), std::string::npos) << all;
        shown = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_S);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_R);  // "TRADING A/C"
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_F);
  ASSERT_TRUE(printed);
  EXPECT_TRUE(shown);
  ASSERT_FALSE(pdf.empty());
  const std::string text = vemo::testing::pdf_text(pdf);
  EXPECT_NE(text.find("BALANCE SHEET AS ON 31/03/2025"), std::string::npos) << text;
  const auto totals = sheet_totals(text);
  ASSERT_EQ(totals.size(), 2u) << text;
  EXPECT_EQ(totals[0], totals[1]);
  EXPECT_EQ(totals[0], "1800.00");

  // Alt+D, Alt+B: "Proceed" on the year's last day; voucher entry refuses Add.
  ASSERT_EQ(voucher_add(m), mode::adding) << "Add before the closing";
  book_closing("proceed");
  EXPECT_TRUE(books_closed(*s));
  msg.clear();
  EXPECT_EQ(voucher_add(m), mode::view);
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{std::string(book_closed1) + "|" + book_closed2}));
  // "Delete": Add works again.
  book_closing("remove");
  EXPECT_FALSE(books_closed(*s));
  msg.clear();
  EXPECT_EQ(voucher_add(m), mode::adding);
  EXPECT_TRUE(msg.alerts().empty());
  m.hide();
}

}  // namespace
}  // namespace vemo::entry
