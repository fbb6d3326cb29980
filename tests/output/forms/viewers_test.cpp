#include "output/forms/viewers.h"

#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "base/text.h"
#include "harness.h"
#include "output/forms/leaser.h"
#include "platform/report_text.h"
#include "startup/names.h"
#include "support/files.h"
#include "table/codec.h"
#include "ui_print_choice.h"

namespace vemo::output::testing {
namespace {

using base::date;
using base::decimal;
using table::value;

struct opened {
  std::string name;
  startup::names::voucher_key voucher;    // for "voucher"
  startup::names::account_period period;  // for "actdet"
};

class viewers_test : public output_test {
 protected:
  // Registers a name that records how it was opened.
  void record(const std::string& name, bool routine = false) {
    using startup::names::account_period, startup::names::voucher_key;
    if (name == startup::names::voucher.text) {
      prog.forms().add_form(startup::names::voucher,
                            [this](platform::program& p, const voucher_key& k) {
                              log.push_back({"voucher", k, {}});
                              return new platform::form(p);  // modeless, closed at once below
                            });
    } else if (name == startup::names::actdet.text) {
      prog.forms().add_routine(
          startup::names::actdet, [this](platform::program&, QWidget*, const account_period& a) {
            opened o;  // filled in place: {"actdet", {}, a} trips GCC 12 at -O3
            o.name = startup::names::actdet.text;
            o.period = a;
            log.push_back(std::move(o));
          });
    } else if (routine) {
      prog.forms().add_routine(name, [this, name](platform::program&, QWidget*) {
        log.push_back({name, {}, {}});
      });
    } else {
      prog.forms().add_form(name, [this, name](platform::program& p) {
        log.push_back({name, {}, {}});
        return new platform::form(p);  // modeless, closed at once below
      });
    }
  }

  // A ledger of three pages written for the screen, each line with its keys
  // (number 6, type 2, date 8, balance 11) behind 60 characters, read into cb.
  table::area& ledger_cb(bool showdet_keys) {
    std::string text;
    const char* types[] = {"CV", "JV", "SL", "PV", "OP"};
    for (int i = 1; i <= 50; ++i) {
      if (i % 20 == 1)
        text += (i > 1 ? "\f" : "") + std::string("LEDGER OF SHARMA TRADERS  Page ") +
                std::to_string(i / 20 + 1) + "\r\n";
      const int no = i == 5 ? 0 : i;  // line 5: an opening balance without a number
      const std::string bal = i % 10 == 3 ? "     -0.001" : i == 4 ? "      0.000" : "    100.000";
      text += platform::keyed(
                  "line " + std::to_string(i), 60,
                  base::padl(std::to_string(no), 6) + types[(i - 1) % 5] + "20240401" + bal) +
              "\r\n";
    }
    vemo::testing::write_file(dir / "LEDGER.TXT", text);
    table::structure s;
    s.add("narr", 'C', 60);
    s.add("vno", 'N', 6);
    s.add(showdet_keys ? "vtyp" : "vtype", 'C', 2);
    s.add(showdet_keys ? "vdt" : "vdate", 'D', 8);
    s.add("bal", 'N', 11, 3);
    auto& cb = ses.create_cursor("cb", s);
    append_report(cb, (dir / "LEDGER.TXT").string());
    cb.go_top();
    return cb;
  }

  // The row of the first line whose text starts with `text`.
  static int row_of(text_viewer& v, const QString& text) {
    for (int r = 0; r < v.rows()->row_total(); ++r)
      if (v.rows()->text(r, v.rows()->column(0).field).startsWith(text)) return r;
    return -1;
  }
  void enter_on(text_viewer& v, const QString& text) {
    const int r = row_of(v, text);
    ASSERT_GE(r, 0) << text.toStdString();
    v.lines()->setCurrentIndex(v.rows()->index(r, 0));
    press(v, Qt::Key_Return);
    QApplication::processEvents();
    for (auto* w : QApplication::topLevelWidgets())
      if (w != &v && w->isVisible()) w->close();
  }

  std::vector<opened> log;
};

TEST_F(viewers_test, the_report_file_fills_cb_with_its_hidden_keys) {
  auto& cb = ledger_cb(true);
  EXPECT_EQ(cb.count_visible(), 53u);  // 50 lines and a heading on each of three pages
  EXPECT_EQ(base::rtrim(cb.get("narr").text()), "LEDGER OF SHARMA TRADERS  Page 1");
  cb.skip(3);
  EXPECT_EQ(base::rtrim(cb.get("narr").text()), "line 3");
  EXPECT_EQ(cb.get("vno").number(), decimal(3));
  EXPECT_EQ(cb.get("vtyp").text(), "SL");
  EXPECT_EQ(cb.get("vdt").day(), date(2024, 4, 1));
  EXPECT_EQ(cb.get("bal").number(), decimal::parse("-0.001"));
}

// Each key's bytes in cb are those of its value read from the line: numbers
// as the column writes them (a written 0 with its sign, a leading 0, other
// decimals, blanks), dates met twice, bad dates and lines cut short.
TEST_F(viewers_test, the_keys_of_a_line_take_the_bytes_of_their_values) {
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"   1.50", "20240401"}, {"  -0.50", "20240401"}, {"  -0.00", "20241301"},
      {"   0.50", "20241301"}, {"  01.50", "2024040 "}, {"  12.5 ", "        "},
      {" 1.5000", "20250331"}, {"-123.45", "20250331"}, {"1234.56", "x"},
      {"    -.5", ""},         {"       ", ""},         {"", ""},
      {"  1,234", "20240229"}, {"  1.5-0", "20240229"},
  };
  table::structure s;
  s.add("narr", 'C', 4);
  s.add("n", 'N', 7, 2);
  s.add("d", 'D', 8);
  std::string text;
  for (const auto& [n, d] : keys) text += "LINE" + n + d + "\r\n";
  vemo::testing::write_file(dir / "KEYS.TXT", text);
  auto& cb = ses.create_cursor("cb", s);
  append_report(cb, (dir / "KEYS.TXT").string());
  ASSERT_EQ(cb.reccount(), keys.size());
  for (uint32_t r = 1; r <= keys.size(); ++r) {
    const auto& [n, d] = keys[r - 1];
    SCOPED_TRACE(n + "|" + d);
    std::string want = table::blank_record(s);
    table::encode(s[0], want, table::value(std::string("LINE")), s);
    table::encode(s[1], want, table::value(decimal::val(base::alltrim(n))), s);
    const auto day = date::parse_ymd(base::padr(n.size() < 7 ? "" : d, 8));
    table::encode(s[2], want, table::value(day ? *day : date()), s);
    std::string got;
    cb.data().load(r, got);
    EXPECT_EQ(got, want);
  }
}

// The loader given the report's bytes in pieces makes the records the file's
// load makes; a record it cannot make is the loader's error, after which it
// still ends; a loader dropped unused ends too.
TEST_F(viewers_test, the_loader_makes_the_records_of_the_file_from_its_pieces) {
  auto& cb = ledger_cb(true);
  const std::string text = vemo::testing::file_bytes(dir / "LEDGER.TXT");
  std::string want, rec;
  for (uint32_t r = 1; r <= cb.reccount(); ++r) {
    cb.data().load(r, rec);
    want += rec;
  }
  const table::structure l = cb.layout();
  for (const size_t piece : {size_t{1}, size_t{61}, text.size()}) {
    SCOPED_TRACE(piece);
    report_loader load(l);
    for (size_t at = 0; at < text.size(); at += piece)
      load.feed(std::string_view(text).substr(at, piece));
    auto& got = ses.create_cursor("cb2", l);
    load.into(got);
    ASSERT_EQ(got.reccount(), cb.reccount());
    EXPECT_EQ(base::rtrim(got.get("narr").text()), "LEDGER OF SHARMA TRADERS  Page 1");
    std::string all;
    for (uint32_t r = 1; r <= got.reccount(); ++r) {
      got.data().load(r, rec);
      all += rec;
    }
    EXPECT_TRUE(all == want);
  }
  table::structure narrow;
  narrow.add("narr", 'C', 3);
  narrow.add("n", 'N', 6, 2);
  {
    report_loader load(narrow);
    load.feed("abc999999\r\n");  // 999999.00 is wider than the column
    load.feed("abc  1.00\r\n");
    auto& got = ses.create_cursor("cb2", narrow);
    EXPECT_THROW(load.into(got), table::table_error);
    EXPECT_EQ(got.reccount(), 0u);
  }
  {
    report_loader load(narrow);
    load.feed("abc  1.00\r\n");
  }
}

TEST_F(viewers_test, showdet_scrolls_reds_negative_balances_and_opens_what_is_behind_a_line) {
  ledger_cb(true);
  record("voucher");
  record("editinv", true);  // editpur and op_bal are not built: their lines stay inactive
  table::structure vs;
  vs.add("vou_date", 'D', 8);
  vs.add("vou_type", 'C', 2);
  vs.add("vou_no", 'N', 6);
  auto& vou = ses.create_cursor("vou_trn", vs);
  vou.append({{"vou_date", date(2024, 4, 1)}, {"vou_type", "SL"}, {"vou_no", 3}});
  vou.add_order({.name = "vtdtypno", .key = "DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)"});
  vou.set_order("");
  ses.select("cb");

  showdet v(prog, ses, 10);
  v.setModal(false);
  v.launch();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  EXPECT_EQ(v.windowTitle(), "Show Detail ");
  EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(v.rows()->row_total(), 53);

  auto colour = [&](const char* line) {
    return v.rows()->index(row_of(v, line), 0).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(colour("line 3 "), QColor(Qt::red));    // -0.001
  EXPECT_EQ(colour("line 4 "), QColor(Qt::black));  // 0
  EXPECT_EQ(colour("line 1 "), QColor(Qt::black));

  // Scrolling with the keyboard.
  v.lines()->setFocus();
  press(v, Qt::Key_Down);
  press(v, Qt::Key_PageDown);
  EXPECT_GT(v.lines()->currentIndex().row(), 1);

  enter_on(v, "line 1 ");  // CV: the voucher
  enter_on(v, "line 2 ");  // JV: the voucher
  enter_on(v, "line 3 ");  // SL: the sale bill of the voucher line
  enter_on(v, "line 4 ");  // PV: editpur not registered
  enter_on(v, "line 5 ");  // OP: op_bal not registered
  enter_on(v, "LEDGER");   // a heading: number 0
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].name, "voucher");
  EXPECT_EQ(log[0].voucher.number, 1);
  EXPECT_EQ(log[0].voucher.day, date(2024, 4, 1));
  EXPECT_EQ(log[0].voucher.type, "CV");
  EXPECT_EQ(log[1].voucher.type, "JV");
  EXPECT_EQ(log[2].name, "editinv");
  EXPECT_EQ(ses.find("vou_trn")->recno(), 1u);
  EXPECT_EQ(v.lines()->currentIndex().row(), row_of(v, "LEDGER"));  // back on the same line

  record("op_bal");  // once built, the opening-balance line opens it
  enter_on(v, "line 5 ");
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3].name, "op_bal");
  v.close();
}

TEST_F(viewers_test, cbdisplay_opens_the_voucher_of_any_type_and_showdet_nothing_on_its_keys) {
  ledger_cb(false);
  record("voucher");
  record("editinv", true);
  {
    showdet v(prog, ses, 10);
    v.setModal(false);
    show(v);
    enter_on(v, "line 1 ");
    enter_on(v, "line 3 ");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(v.rows()->index(row_of(v, "line 3 "), 0).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
  }
  cbdisplay v(prog, ses);
  v.setModal(false);
  show(v);
  EXPECT_EQ(v.windowTitle(), "REPORT VIEWER");
  enter_on(v, "line 3 ");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "voucher");  // the voucher form, also for a sale line
  EXPECT_EQ(log[0].voucher.type, "SL");
  EXPECT_EQ(v.rows()->index(row_of(v, "line 3 "), 0).data(Qt::ForegroundRole), QVariant());
  press(v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
}

TEST_F(viewers_test, a_cb_with_only_narr_shows_the_report_and_enter_does_nothing) {
  table::structure s;
  s.add("narr", 'C', 90);
  auto& cb = ses.create_cursor("cb", s);
  record("voucher");
  showdet v(prog, ses, 12);
  v.setModal(false);
  show(v);
  EXPECT_EQ(v.rows()->row_total(), 0);
  press(v, Qt::Key_Return);  // an empty cursor
  cb.append({{"narr", "ONLY TEXT"}});
  v.rows()->reload();
  enter_on(v, "ONLY");
  EXPECT_TRUE(log.empty());
}

TEST_F(viewers_test, display_opens_the_statement_of_a_line_with_an_account_code) {
  table::structure s;
  s.add("detail", 'C', 80);
  s.add("code", 'C', 4);
  auto& lines = ses.create_cursor("vattmp1", s);
  lines.append({{"detail", "SUNDRY DEBTORS"}});
  lines.append({{"detail", "RAM & CO"}, {"code", "1004"}});
  ctx.output.fnt = 11;
  ctx.year.org_fdt = date(2024, 4, 1);
  ctx.doc.tdt = date(2024, 9, 30);
  auto* v = new display(prog, ses);
  v->launch();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  EXPECT_EQ(v->windowTitle(), "Display Report");
  EXPECT_FALSE(v->isModal());
  enter_on(*v, "RAM");  // not built yet: nothing
  EXPECT_FALSE(ses.used("actdet"));
  record("actdet", true);
  enter_on(*v, "SUNDRY");  // a heading without a code
  EXPECT_TRUE(log.empty());
  enter_on(*v, "RAM");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].period.code, "1004");
  EXPECT_EQ(log[0].period.to, date(2024, 9, 30));
  EXPECT_EQ(ctx.doc.actcd, "1004");
  EXPECT_EQ(ctx.doc.preop, "Y");
  EXPECT_EQ(ctx.doc.act_cash, 1);
  ASSERT_TRUE(ses.used("actdet"));
  EXPECT_EQ(ses.find("actdet")->layout().width("narr"), 120);
  v->close();
}

TEST_F(viewers_test, viewbill_prints_challan_prn_and_stays_open) {
  table::structure s;
  s.add("view", 'C', 155);
  ses.create_cursor("viewbill", s).append({{"view", "TAX INVOICE"}});
  std::vector<QStringList> runs;
  set_launcher([&](const QString&, const QStringList& a) {
    runs.push_back(a);
    return true;
  });
  viewbill v(prog, ses);
  v.setModal(false);
  show(v);
  EXPECT_EQ(v.rows()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Report Preview");
  vemo::testing::when_modal([](QWidget* w) {
    auto* f = qobject_cast<print_choice*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ui().ms_word->text(), "MS-WORD");
    f->ui().ms_word->click();
  });
  press(v, Qt::ALT | Qt::Key_P);
  set_launcher({});
  ASSERT_EQ(runs.size(), 1u);
  // The file of the report folder, where the pickup report writes it.
  EXPECT_EQ(
      runs[0],
      (QStringList{"/Line/RTF/72/fit 80 top 1,0/s",
                   QString::fromStdString(platform::report_path("CHALLAN", "PRN").string())}));
  EXPECT_TRUE(v.isVisible());
  press(v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
}

}  // namespace
}  // namespace vemo::output::testing
