// The item-wise party-wise lists and workbooks from the billing menu, keys
// only (but for the column setting's link), through the real windows: the
// tracking workbook opened by the desktop hook and an item moved to column G
// by the column setting; the sale matrix workbook; the sale and purchase list
// previewed twice over two years alike, and both outputs refused.
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/label_button.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"
#include "salesreports/analysis/forms/air4.h"
#include "salesreports/analysis/forms/despatch.h"
#include "salesreports/analysis/forms/profit.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/forms/exmpsale.h"
#include "salesreports/sale/forms/itmslpr.h"
#include "salesreports/sale/forms/register.h"
#include "salesreports/sale/forms/workbooks.h"
#include "startup/billing/forms/invoice.h"
#include "stock/lists/forms/register.h"
#include "support/modal.h"
#include "ui_airbill.h"
#include "ui_excise.h"
#include "ui_exmpsale.h"
#include "ui_flexrep.h"
#include "ui_invoice.h"
#include "ui_itmpty.h"
#include "ui_itmslpr.h"
#include "ui_ptydesp.h"
#include "ui_tracking.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// The key goes to the focused widget, or to the active modal window when none has the focus. A
// failed ASSERT_TRUE returns from this helper alone, so the calling test goes on, marked as
// failed. Events are processed after the click so that a focus move or a window change is complete
// before the next key looks for its target.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
// The focused widget is looked up again for each character, so typing follows the focus if a
// character moves it. There is no fall-back to the modal window as in key(), so some widget must
// have the focus.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
QKeyCombination alt(Qt::Key k) { return QKeyCombination(Qt::AltModifier, k); }
// The Down keys from the first bar of "A. Item Wise Sale" to `target`, over
// the bars that are live.
int downs_to(platform::program& prog, const std::string& target) {
  // The order must be that of the menu's bars, since the position is what gets counted. With every
  // bar live, "itmslpr" at index 10 needs 10 Downs; each name before it that is not registered
  // takes one off.
  static const char* order[] = {
      "itmlist",  "itemgst", "stkhsn",   "pitlist",  "mrpwise",  "ratediff", "ptytop",
      "discrep",  "agtsale", "ptyndisc", "itmslpr",  "daysale",  "asset",    "stkgpit",
      "stkgpit1", "salewgt", "grpsale",  "grpptsum", "grpmlstk", "grpcomp",  "ptycomp",
      "itmpf1",   "itmpf",   "pfrep",    "flexrep",  "desprep",  "ptydesp",  "pitlist1",
      "pitlist2", "frtrep",  "exporep",  "ordersum"};
  int n = 0;
  // Counting starts at 1 because the highlight already stands on the first bar.
  for (size_t i = 1; i < std::size(order); ++i) {
    n += prog.forms().has(order[i]) ? 1 : 0;
    if (order[i] == target) return n;
  }
  // An unknown name, and also the first bar itself, ends here. The callers loop while i > 0, so
  // they then send no Down at all.
  return -1;
}

// Acts on the next form of type T, passing over the pop-up lists before it.
template <class T>
void when_form(std::function<void(T*)> act) {
  // A window of another type arms the same wait again from inside its own handler, so act runs for
  // the first T that comes. If none comes, act never runs and nothing fails here, which is why
  // each caller sets a flag and asserts it afterwards.
  when_modal([act](QWidget* w) {
    if (auto* f = qobject_cast<T*>(w))
      act(f);
    else
      when_form<T>(act);
  });
}
// Clears the focused box and types the date.
void date_box(const char* d) {
  key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
  key(Qt::Key_Delete);
  type(d);
}

// The data that the expected figures below are built on: two items, the party RAM and two sale
// bills of one line each. Tests that need more rows add them before they open the invoice window.
class workbook_road : public startup::testing::billing_test {
 protected:
  workbook_road() : billing_test() {
    s->close_all();
    auto& it = s->use("items", "fill_items");
    // CANDLE has the workbook column F and SOAP has none, so the tracking workbook has a place for
    // the candle's quantity only.
    for (auto [c, n, col] : {std::tuple{"0002", "CANDLE", "F"}, {"0003", "SOAP", ""}})
      it.append({{"item_code", value(c)}, {"item_desc", value(n)}, {"exl_col", value(col)}});
    auto& a = s->use("actmst", "fill_act");
    a.append({{"am_code", value("0101")}, {"am_name", value("RAM")}, {"am_town", value("AGRA")}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    // Quantity is 2 + n at rate 10: bill 1 of 01/05/2024 sells 3 CANDLE for 30, bill 2 of
    // 02/05/2024 sells 4 SOAP for 40.
    for (int n : {1, 2}) {
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value("0101")}});
      bd.append({{"id_vr", value("S")},
                 {"id_num", value(n)},
                 {"id_date", value(base::date(2024, 5, n))},
                 {"id_ccode", value("0101")},
                 {"id_icode", value(n == 1 ? "0002" : "0003")},
                 {"id_qty", value(decimal(2 + n))},
                 {"id_rate", value(decimal(10))},
                 {"id_amt", value(decimal(10 * (2 + n)))}});
    }
    // No table stays open under a fill_ alias when the windows start working on the same session.
    s->close_all();
    ctx.company.org_code = "ABC";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_end = ctx.year.org_tdt;
    // Links are collected instead of being opened on the desktop, so a test can count them and
    // look at their file names.
    program_sv.host.open_url = [this](const std::string& u) { opened_urls.push_back(u); };
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // These registrations decide which bars downs_to() finds live, as it asks forms().has() for
    // each name.
    common::register_names(prog, program_sv);
    stock::lists::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~workbook_road() override {
    // Windows are closed while the drive root and the layouts are still set. Both settings are
    // made through free functions, not on the fixture, so they are emptied here to keep them from
    // the next test.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  std::vector<std::string> opened_urls;
  // The text of the last message box.
  std::string last_box() const {
    // Read from the newest entry back, passing over entries that are not boxes; the result is
    // empty when no box was shown.
    for (auto it = msg.log().rbegin(); it != msg.log().rend(); ++it)
      if (it->what == runtime::shown::kind::box) return it->text;
    return {};
  }
};

TEST_F(workbook_road, tracking_then_an_item_moved_to_column_g) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  const auto book = root / "xlsfile" / "Saletrack.xlsx";
  // Everything in the handler runs inside the form's modal loop, and a failed ASSERT there leaves
  // only the handler. This flag, set near its end, shows that the handler ran and got through.
  bool done = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::tracking_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Sale Tracking Report");
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    date_box("01/04/2024");
    key(Qt::Key_Return);
    date_box("31/05/2024");
    key(Qt::Key_Return);
    key(alt(Qt::Key_E));
    {
      // The block ends the reader's life before the second Alt+E writes the same file again.
      platform::workbook_template x(book.string());
      EXPECT_EQ(x.value("tracking!D8"), "S1");
      // The 3 candles of bill 1, in column F as the item says, written as text padded to eight
      // characters.
      EXPECT_EQ(x.value("tracking!F8"), "    3.00");
      // Row 8 is the only bill row: bill 2 sells just SOAP, which has no column.
      EXPECT_EQ(x.value("tracking!A9"), "");
    }
    ASSERT_EQ(opened_urls.size(), 1u);
    EXPECT_NE(opened_urls[0].find("Saletrack.xlsx"), std::string::npos) << opened_urls[0];
    // "Excel Column Setting": "G" in "Col." of CANDLE, the first by name; Alt+S.
    bool set = false;
    // Armed before the click, because the setting window runs its own modal loop and the click
    // does not return until that window is closed.
    when_modal([&](QWidget* g) {
      EXPECT_EQ(g->windowTitle(), "ITEM EXCEL COLUMN SETTING");
      type("G");
      key(Qt::Key_Return);
      set = true;
      key(alt(Qt::Key_S));
    });
    // A click on a disabled button would do nothing, and the armed handler would then wait for a
    // window that never opens.
    ASSERT_TRUE(f->ui().columns->isEnabled());
    QTest::mouseClick(f->ui().columns, Qt::LeftButton);
    ASSERT_TRUE(set);
    // The setting window has taken the activation. The form must be active again before key()
    // looks up the focused widget, or Alt+E could miss it.
    f->activateWindow();
    QApplication::processEvents();
    key(alt(Qt::Key_E));
    {
      platform::workbook_template x(book.string());
      // The quantity has moved, not been copied: F8 is blank again and G8 holds the same 3.00.
      EXPECT_EQ(x.value("tracking!F8"), "");
      EXPECT_EQ(x.value("tracking!G8"), "    3.00");
    }
    EXPECT_EQ(opened_urls.size(), 2u);  // no party workbook: qestrun is not "Y"
    done = true;
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_L));
  ASSERT_TRUE(done);
}

TEST_F(workbook_road, the_sale_matrix_refuses_a_date_out_of_range) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool done = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::itmpty_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    // The answer is laid ready before the key that raises the box.
    msg.answer(runtime::choice::ok);
    // One day past the financial year 2024-2025. The refusal keeps the focus in the From box, so
    // the next date_box() call replaces the text in that same box.
    date_box("01/04/2025");
    key(Qt::Key_Return);
    EXPECT_EQ(last_box(), "Date is Out of Range");
    EXPECT_EQ(QApplication::focusWidget(), f->ui().from);
    date_box("01/05/2024");
    key(Qt::Key_Return);
    date_box("31/05/2024");
    key(Qt::Key_Return);
    key(alt(Qt::Key_P));
    platform::workbook_template x((root / "xlsfile" / "Stocklist.xlsx").string());
    // Items run down from row 6 and parties across from column B, so B7 is SOAP for RAM, the 4 of
    // bill 2.
    EXPECT_EQ(x.value("Stockpty!A6"), "CANDLE");
    EXPECT_EQ(x.value("Stockpty!B5"), "RAM");
    EXPECT_EQ(x.value("Stockpty!B7"), "       4.000");
    EXPECT_EQ(x.value("Stockpty!A9"), "TOTAL  QTY");
    EXPECT_EQ(opened_urls.size(), 1u);
    done = true;
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_I));
  ASSERT_TRUE(done);
}

TEST_F(workbook_road, the_sale_list_over_two_years_twice_alike) {
  // The previous year: a copy of the open one.
  std::filesystem::copy(root / "ABC" / "2024", root / "ABC" / "2023",
                        std::filesystem::copy_options::recursive);
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool done = false;
  when_form<sale::itmslpr_form>([&](sale::itmslpr_form* f) {
    EXPECT_EQ(f->windowTitle(), "Sale Purchase ItemWise");
    auto& u = f->ui();
    // Both outputs ticked: refused, nothing runs.
    u.pdf->setChecked(true);
    u.xls->setChecked(true);
    msg.answer(runtime::choice::ok);
    key(alt(Qt::Key_P));
    EXPECT_EQ(last_box(), frame::only_one_choice);
    // The cursor does not exist, so the refusal came before any rows were gathered.
    EXPECT_EQ(s->find("tmpexp"), nullptr);
    u.pdf->setChecked(false);
    u.xls->setChecked(false);
    u.lastyear->setFocus();
    key(Qt::Key_Space);
    // The tick moves the whole period one year back, from 2024-2025 to 2023-2024.
    EXPECT_EQ(u.from->text(), "01/04/2023");
    EXPECT_EQ(u.to->text(), "31/03/2024");
    u.to->setFocus();
    // The copied year keeps the bills' dates of May 2024, so a period ending on 31/03/2024 would
    // leave them out of both folders. Up to 31/12/2024 each folder gives its two bills.
    date_box("31/12/2024");
    std::vector<std::vector<std::string>> runs;
    // The second run shows that the first leaves nothing behind: rows added to an old cursor would
    // make eight instead of four.
    for (int run = 0; run < 2; ++run) {
      // Armed anew in each run, since one handler serves one window. Without it the preview would
      // stay open and hold up the key call that opened it.
      when_modal([](QWidget* p) {
        EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
        p->close();
      });
      f->activateWindow();
      QApplication::processEvents();
      key(alt(Qt::Key_P));
      std::vector<std::string> rows;
      table::area& t = *s->find("tmpexp");
      for (t.go_top(); !t.eof(); t.skip())
        rows.push_back(base::alltrim(t.text("iname")) + "|" + base::alltrim(t.text("num")) + "|" +
                       t.number("qty").str(3));
      runs.push_back(rows);
    }
    // Each bill appears twice, once from each year's folder, and the rows are in item order rather
    // than year by year.
    EXPECT_EQ(runs[0], (std::vector<std::string>{"CANDLE|S-1|3.000", "CANDLE|S-1|3.000",
                                                 "SOAP|S-2|4.000", "SOAP|S-2|4.000"}));
    EXPECT_EQ(runs[0], runs[1]);
    done = true;
    key(Qt::Key_Escape);
  });
  // The Downs and the Return are handed to the program before Alt+A opens the list, because that
  // list is modal and press() cannot send them once it is up.
  for (int i = downs_to(prog, "itmslpr"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, alt(Qt::Key_A));
  ASSERT_TRUE(done);
}

TEST_F(workbook_road, air4_by_its_label_then_the_profit_report) {
  {
    s->close_all();
    auto& bm = s->use("billmst", "fill_cash");
    // Two cash bills of one party on one day: 150000 + 50000 = 200000. Neither reaches the limit
    // typed below alone, so RAM is listed only if the bills are added together and a sum equal to
    // the limit counts.
    for (auto [n, amt] : {std::pair{7, 150000}, {8, 50000}})
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 6, 1))},
                 {"im_ccode", value("0101")},
                 {"im_bc", value("C")},
                 {"im_net_amt", value(decimal(amt))}});
    s->close_all();
  }
  startup::invoice m(prog, b);
  show(m);
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<analysis::airbill_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    ASSERT_EQ(QApplication::focusWidget(), f->ui().amount);
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    type("200000");
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->ui().net);
    key(Qt::Key_Space);
    when_modal([](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      p->close();
    });
    key(alt(Qt::Key_P));
    std::vector<std::string> rows;
    table::area& t = *s->find("overamt");
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(base::alltrim(t.text("pname")) + "|" + t.number("pamt").str());
    EXPECT_EQ(rows, std::vector<std::string>{"RAM|200000.00"});
    listed = true;
    key(Qt::Key_Escape);
  });
  QTest::mouseClick(m.ui().air4, Qt::LeftButton);  // the label takes no focus
  ASSERT_TRUE(listed);

  // The first form is closed by now; the invoice window is made active again so that the next keys
  // reach it.
  m.activateWindow();
  QApplication::processEvents();
  press(m, alt(Qt::Key_R));
  bool profit = false;
  when_form<analysis::pfrep_form>([&](analysis::pfrep_form* f) {
    EXPECT_EQ(f->windowTitle(), "profit Report");
    when_modal([](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      p->close();
    });
    key(alt(Qt::Key_P));
    std::vector<std::string> rows;
    table::area& t = *s->find("tmpexp");
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(base::alltrim(t.text("iname")) + "|" + t.number("samt").str());
    // The amounts are 3 x 10 and 4 x 10. The two cash bills added above have no lines in billdata,
    // so they bring no item row.
    EXPECT_EQ(rows, (std::vector<std::string>{"CANDLE|30.00", "SOAP|40.00"}));
    profit = true;
    key(Qt::Key_Escape);
  });
  for (int i = downs_to(prog, "pfrep"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, alt(Qt::Key_A));
  ASSERT_TRUE(profit);
}

TEST_F(workbook_road, exempt_sale_profit_and_the_excise_return_by_keys) {
  {
    s->close_all();
    auto& inv = s->use("invsetup", "fill_inv");
    inv.append({{"sl_code", value("EX")}, {"sl_name", value("EXEMPT")}});
    auto& bm = s->use("billmst", "fill_types");
    // Each bill gets the type that was just added to invsetup, so choosing EX in the form takes in
    // both of the fixture's bills.
    for (bm.go_top(); !bm.eof(); bm.skip()) {
      bm.replace("im_sltype", value("EX"));
      bm.replace("im_examt", value(decimal(5)));
    }
    s->close_all();
  }
  startup::invoice m(prog, b);
  show(m);
  // Arms the closing of one preview, so it is called just before each key that opens one.
  auto previewed = [] {
    when_modal([](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      p->close();
    });
  };
  press(m, alt(Qt::Key_R));
  bool profit = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::exmpsale_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    // The preview button stays disabled until a sale type is chosen; the same button is checked
    // again after the choice.
    EXPECT_FALSE(f->ui().preview->isEnabled());
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->ui().sale_type);
    // Return takes the line the list opens on. The handler must be waiting before Space opens the
    // list.
    when_modal([](QWidget*) { key(Qt::Key_Return); });  // "Invoice Type ": EX
    key(Qt::Key_Space);
    EXPECT_EQ(f->ui().slname->text(), "EXEMPT");
    ASSERT_TRUE(f->ui().preview->isEnabled());
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->ui().preview);
    previewed();
    key(Qt::Key_Space);
    std::vector<std::string> rows;
    table::area& t = *s->find("tmpexp");
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(base::alltrim(t.text("iname")) + "|" + t.number("samt").str());
    EXPECT_EQ(rows, (std::vector<std::string>{"CANDLE|30.00", "SOAP|40.00"}));
    profit = true;
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_H));
  ASSERT_TRUE(profit);

  m.activateWindow();
  QApplication::processEvents();
  press(m, alt(Qt::Key_R));
  bool excise = false;
  when_form<sale::excise_form>([&](sale::excise_form* f) {
    EXPECT_EQ(f->windowTitle(), "Excise Sale Report");
    previewed();
    // The limit of ten Tabs keeps the test from running for ever if the button never gets the
    // focus; the assertion below then reports it.
    for (int i = 0; i < 10 && QApplication::focusWidget() != f->ui().preview; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->ui().preview);
    key(Qt::Key_Space);
    EXPECT_EQ(s->find("exrep")->reccount(), 2u);
    excise = true;
    key(Qt::Key_Escape);
  });
  // No Down is sent first, as this is the bar the list opens on.
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Excise Return"
  press(m, alt(Qt::Key_J));
  ASSERT_TRUE(excise);
}

TEST_F(workbook_road, the_size_wise_pdf_shows_the_preview_first) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool done = false;
  when_form<analysis::flexrep_form>([&](analysis::flexrep_form* f) {
    EXPECT_EQ(f->windowTitle(), "Size Wise Report");
    // Checks inside a handler that never runs would pass unnoticed, so the flag proves that the
    // preview was shown.
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      EXPECT_TRUE(opened_urls.empty());  // the file comes after the preview
      previewed = true;
      p->close();
    });
    key(alt(Qt::Key_D));
    EXPECT_TRUE(previewed);
    // The preview was only closed, with nothing confirmed in it, and the file is still written and
    // its link opened once.
    EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "Flexrep.pdf"));
    ASSERT_EQ(opened_urls.size(), 1u);
    EXPECT_NE(opened_urls[0].find("Flexrep.pdf"), std::string::npos) << opened_urls[0];
    EXPECT_EQ(s->find("flexrep")->reccount(), 2u);
    done = true;
    key(Qt::Key_Escape);
  });
  for (int i = downs_to(prog, "flexrep"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, alt(Qt::Key_A));
  ASSERT_TRUE(done);
}

TEST_F(workbook_road, transport_report_of_marked_parties_by_keys) {
  s->close_all();
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool done = false;
  when_form<analysis::ptydesp_form>([&](analysis::ptydesp_form* f) {
    EXPECT_EQ(f->windowTitle(), "Party wise Transport Report");
    // Runs the report with the marks as they stand and returns the number of rows left in the
    // cursor once the preview is closed. The form is activated first because a list or an earlier
    // preview may have taken the activation.
    auto listed = [&] {
      when_modal([](QWidget* p) {
        EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
        p->close();
      });
      f->activateWindow();
      QApplication::processEvents();
      key(alt(Qt::Key_P));
      return s->find("desp")->reccount();
    };
    // "Selective": RAM marked with Alt+T in the account list (after CASH IN
    // HAND, CGST-TDS PAYABLE and IGST-TDS PAYABLE, the year's own accounts).
    when_modal([](QWidget*) {
      for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
      key(alt(Qt::Key_T));
      key(Qt::Key_Return);
    });
    f->ui().pty2->setFocus();
    key(Qt::Key_Space);
    // RAM's two bills, one row for each.
    EXPECT_EQ(listed(), 2u);
    // The list opened again and left without a mark: the earlier mark is gone.
    when_modal([](QWidget*) { key(Qt::Key_Return); });
    f->activateWindow();
    QApplication::processEvents();
    f->ui().pty1->setFocus();
    key(Qt::Key_Space);
    f->ui().pty2->setFocus();
    key(Qt::Key_Space);
    // A selection with no party marked gives an empty report, not one of all parties.
    EXPECT_EQ(listed(), 0u);
    done = true;
    key(Qt::Key_Escape);
  });
  for (int i = downs_to(prog, "ptydesp"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, alt(Qt::Key_A));
  ASSERT_TRUE(done);
}

}  // namespace
}  // namespace vemo::salesreports
