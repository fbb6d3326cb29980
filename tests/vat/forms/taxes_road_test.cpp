// The tax reports from the billing menu, keys only: the TCS detail previewed
// and written as workbook and PDF, the 194Q liability of January, and the
// excise register of a group; then each workbook read back by LibreOffice, its
// cells equal to the cursor, and the PDFs' text.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <sstream>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/files.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/office.h"
#include "support/pdf_text.h"
#include "ui_rgreg.h"
#include "ui_invoice.h"
#include "ui_tcsrep.h"
#include "ui_tds194q.h"
#include "vat/forms/register.h"
#include "vat/taxes/forms/excise.h"
#include "vat/taxes/forms/tcsbill.h"
#include "vat/taxes/forms/tcsrep.h"
#include "vat/taxes/forms/tds194q.h"
#include "vat/taxes/tds194q.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "stock/reports/forms/register.h"
#include "ui_tcsbill.h"

namespace vemo::vat::taxes {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Keys go to the widget with the focus, else to the open modal window. ASSERT_TRUE returns from
// this helper only, so a caller runs on after a failure here. The events are processed before
// returning, so that a focus change caused by one key is in force for the next.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void type(const QString& text) {
  // The focus widget is asked for again at each character, so typing follows the focus if a box
  // passes it on when full. Some widget must hold the focus, as there is no fallback here as in
  // key().
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
// Closes a modal window when its test steps end, also by a failed assertion.
struct closed_after {
  QWidget* w;
  ~closed_after() {
    // A window that Escape has closed is left alone. The guard keeps a bare pointer, so the window
    // must outlive the steps that hold the guard.
    if (w->isVisible()) w->close();
  }
};

QKeyCombination alt(Qt::Key k) { return QKeyCombination(Qt::AltModifier, k); }

// The preview that the next key opens, closed again; whether it came.
bool previewed(QKeyCombination k, const QString& title) {
  bool seen = false;
  // The handler is set before the key is sent, since the key may not return while the preview is
  // open. If no modal window comes, seen stays false and the caller's check fails.
  when_modal([&](QWidget* p) {
    EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
    EXPECT_EQ(p->windowTitle(), title);
    seen = true;
    p->close();
  });
  key(k);
  return seen;
}

class taxes_road : public startup::testing::billing_test {
 protected:
  taxes_road() {
    s->close_all();
    auto& a = data::use_indexed(*s, "actmst", "fill_act");
    for (auto [c, n] : {std::pair{"0101", "RAM TRADERS"}, {"0102", "SHYAM & CO"}})
      a.append({{"am_code", value(c)}, {"am_name", value(n)}, {"am_town", value("AGRA")},
                {"am_gstin", value("09AAACR1234R1Z5")}, {"am_pan", value("AAACR1234R")}});
    auto& bm = data::use_indexed(*s, "billmst", "fill_bm");
    // The tax is 0.1 percent of what the bill comes to without it: 11811.80 less 11.80 is 11800,
    // which gives 11.80. The excise of 800 is what the register test expects to find in ex_amt.
    bm.append({{"im_vr", value("G")}, {"im_num", value(12)}, {"im_date", value(date(2024, 5, 2))},
               {"im_ccode", value("0101")}, {"im_tcsamt", value(decimal::parse("11.80"))},
               {"im_tcsrt", value(decimal::parse("0.1"))},
               {"im_net_amt", value(decimal::parse("11811.80"))},
               {"im_txb_amt", value(decimal(10000))}, {"im_grs_amt", value(decimal(10000))},
               {"im_examt", value(decimal(800))}, {"im_eduamt", value(decimal(16))}});
    // The series "A" goes between the book and the number, so the detail's text must show this
    // bill as GA3. Its net amount of 5000 also keeps its party under the 10000 asked for in the
    // tcsbill test.
    bm.append({{"im_vr", value("G")}, {"im_sr", value("A")}, {"im_num", value(3)},
               {"im_date", value(date(2024, 6, 9))}, {"im_ccode", value("0102")},
               {"im_tcsamt", value(decimal(5))}, {"im_net_amt", value(decimal(5000))},
               {"im_txb_amt", value(decimal(5000))}});
    auto& sr = data::use_indexed(*s, "srmst", "fill_sr");
    // A sales return, which the TCS detail must list along with the bills, under the number CN-C5.
    sr.append({{"im_vr", value("C")}, {"im_num", value(5)}, {"im_date", value(date(2024, 7, 1))},
               {"im_ccode", value("0102")}, {"im_tcsamt", value(decimal(1))},
               {"im_net_amt", value(decimal(1000))}, {"im_txb_amt", value(decimal(1000))}});
    auto& pm = data::use_indexed(*s, "purmst", "fill_pm");
    // This April purchase uses up the 5000000 that section 194Q leaves free of deduction, so the
    // January purchase below is liable in full. Its own tax agrees with its rate: 0.1 percent of
    // 100000 is 100.
    pm.append({{"im_vr", value("G")}, {"im_num", value(1)}, {"im_date", value(date(2024, 4, 5))},
               {"im_ccode", value("0101")}, {"im_bno", value("P-1")},
               {"im_txb_amt", value(decimal(5000000))}, {"im_net_amt", value(decimal(5900000))},
               {"im_tdsamt", value(decimal(100))}, {"im_tdsrt", value(decimal::parse("0.1"))},
               {"im_tdson", value(decimal(100000))}});
    pm.append({{"im_vr", value("G")}, {"im_num", value(2)}, {"im_date", value(date(2025, 1, 7))},
               {"im_ccode", value("0101")}, {"im_bno", value("P-2")},
               {"im_txb_amt", value(decimal(250000))}, {"im_net_amt", value(decimal(295000))}});
    auto& g = data::use_indexed(*s, "grp_mst", "fill_grp");
    g.append({{"group_code", value("G1")}, {"group_name", value("EXCISE GOODS")}});
    auto& it = data::use_indexed(*s, "items", "fill_items");
    // The register's balance starts from this opening quantity: 40, plus the 10 received on 1 May,
    // less the 4 sold on 2 May, gives the 46 expected in its second row.
    it.append({{"item_code", value("0001")}, {"item_desc", value("COPPER WIRE")},
               {"item_grpcd", value("G1")}, {"item_oqty", value(decimal(40))}});
    auto& bd = data::use_indexed(*s, "billdata", "fill_bd");
    bd.append({{"id_vr", value("G")}, {"id_num", value(12)}, {"id_date", value(date(2024, 5, 2))},
               {"id_icode", value("0001")}, {"id_qty", value(decimal(4))},
               {"id_amt", value(decimal(10000))}});
    auto& mr = data::use_indexed(*s, "mr_trn", "fill_mr");
    mr.append({{"mrt_date", value(date(2024, 5, 1))}, {"mrt_io", value("I")},
               {"mrt_type", value("PV")}, {"mrt_icode", value("0001")},
               {"mrt_qty", value(decimal(10))}, {"mrt_amt", value(decimal(20000))}});
    // The same sale as the billdata line above, with equal date, quantity and amount; change the
    // two together.
    mr.append({{"mrt_date", value(date(2024, 5, 2))}, {"mrt_io", value("O")},
               {"mrt_type", value("SL")}, {"mrt_icode", value("0001")},
               {"mrt_qty", value(decimal(4))}, {"mrt_amt", value(decimal(10000))}});
    // The tables were open only to be filled. The tests start with them closed, and the references
    // taken above are not used after this.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    // The drive root and the layouts are set through free functions and so outlast this fixture;
    // the destructor puts both back to empty for the tests that follow. xls() relies on this root
    // to find what the forms write.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // A finished file is noted here instead of being opened in a viewer, which lets a test count
    // the files offered to the user.
    program_sv.host.open_url = [this](const std::string& u) { opened_files.push_back(u); };
    vat::register_names(prog, program_sv);
  }
  ~taxes_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  fs::path xls(const char* name) const { return root / "xlsfile" / name; }

  // The first sheet of a workbook as LibreOffice reads it, as CSV lines; empty
  // (with the test skipped by the caller) when no office runs here.
  std::vector<std::vector<std::string>> office_cells(const fs::path& book, bool& down) {
    using vemo::testing::office;
    // The flag tells "no office here" from "a workbook without rows", as both come back as an
    // empty list.
    down = !office::installed();
    if (down) return {};
    office lo(root / "lo");
    const fs::path out = root / "csv";
    fs::create_directories(out);
    // LibreOffice names its output after the source file, so tcsrep2.xlsx becomes tcsrep2.csv in
    // the output folder.
    const fs::path csv = out / (book.stem().string() + ".csv");
    const auto read = lo.convert({"--convert-to", "csv", "--outdir", out.string(), book.string()}, csv);
    // An office that is installed but does not start also counts as down. Any other outcome but a
    // conversion fails the test, with the office's log as the message.
    down = read == office::outcome::office_down;
    EXPECT_TRUE(down || read == office::outcome::converted) << lo.log();
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(vemo::testing::file_bytes(csv));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::string cell;
      for (char ch : line) {
        // Every comma ends a cell and quotes are simply dropped, so the test data must keep commas
        // and quotes out of its texts: "A, B" would be read as two cells.
        if (ch == ',') {
          cells.push_back(cell);
          cell.clear();
        } else if (ch != '"' && ch != '\r') {
          cell += ch;
        }
      }
      // The last cell of a line has no comma after it and is added here. An empty line thus gives
      // one empty cell.
      cells.push_back(cell);
      rows.push_back(cells);
    }
    return rows;
  }

  // Every cell of the workbook equals the cursor's column in its row.
  void cells_equal_cursor(const fs::path& book, table::area& c) {
    bool down = false;
    const auto rows = office_cells(book, down);
    // The skip marks the test as skipped but returns from this helper only; the calling test goes
    // on with its remaining steps.
    if (down) GTEST_SKIP() << "LibreOffice did not start";
    // One line more than the cursor has rows, for the headings. The check is fatal because the
    // loop below indexes the lines by the cursor's row.
    ASSERT_EQ(rows.size(), c.count_visible() + 1) << book;
    const table::structure& l = c.layout();
    for (size_t f = 0; f < l.size(); ++f) EXPECT_EQ(base::lower(rows[0].at(f)), base::lower(l[f].name));
    size_t r = 1;
    // The walk starts from the top whatever the current row, and leaves the cursor at its end; a
    // caller that then wants a row must go to it.
    for (c.go_top(); !c.eof(); c.skip(), ++r)
      for (size_t f = 0; f < l.size(); ++f) {
        const value v = c.get(f);
        const std::string& cell = rows[r].at(f);
        // Numbers are compared by value and not by their text, so a cell shown as 250.00 equals
        // 250.
        if (v.type() == value::kind::number)
          EXPECT_EQ(decimal::parse(cell), v.number()) << book << " " << l[f].name << r;
        else if (v.type() == value::kind::date)
          EXPECT_EQ(cell, shown_date(v.day(), cell)) << book << " " << l[f].name << r;
        else
          EXPECT_EQ(cell, base::rtrim(v.text())) << book << " " << l[f].name << r;
      }
  }

  // A date as the office's CSV shows it: day/month/year, or month/day/year
  // when the office's locale puts the month first (the cell says which).
  static std::string shown_date(const date& d, const std::string& cell) {
    if (d.empty()) return "";
    const std::string dmy = d.dmy();
    // Swaps the first two parts: 02/05/2024 becomes 05/02/2024. When the cell matches neither
    // order, the day-first form is returned and appears in the failure message.
    const std::string mdy = dmy.substr(3, 2) + "/" + dmy.substr(0, 2) + "/" + dmy.substr(6);
    return cell == mdy ? mdy : dmy;
  }

  std::vector<std::string> opened_files;
};

TEST_F(taxes_road, tcs_detail_tds194q_and_the_register_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  // Set at the end of the steps inside the window. A failed ASSERT there leaves only the lambda,
  // so this flag is what stops the test itself, also when the window never came.
  bool tcs = false;
  when_modal([&](QWidget* w) {
    closed_after guard{w};
    auto* f = qobject_cast<tcsrep_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "TCS Reports");
    type("01/04/2024");
    key(Qt::Key_Return);
    type("31/12/2024");
    key(Qt::Key_Return);
    // The second Return must have moved the focus from the date box to the first option; the Tab
    // below counts from there.
    ASSERT_TRUE(f->ui().sale->hasFocus());
    key(Qt::Key_Tab);  // the kind: "Bill wise detail"
    key(Qt::Key_Right);
    ASSERT_TRUE(f->ui().detail->isChecked());
    EXPECT_TRUE(previewed(alt(Qt::Key_P), "TCS Reports"));
    key(alt(Qt::Key_X));
    key(alt(Qt::Key_D));
    tcs = true;
    // Closes the report window, so that the key press that opened it can return to the test.
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_T));
  ASSERT_TRUE(tcs);
  EXPECT_TRUE(fs::exists(xls("tcsrep2.xlsx")));
  EXPECT_TRUE(fs::exists(xls("tcsrep2.pdf")));
  EXPECT_EQ(opened_files.size(), 2u);
  // The report's cursor stays open in the session after its window has closed, and the workbook
  // can still be compared with it.
  table::area& list = *s->find("tcsrep");
  EXPECT_EQ(list.reccount(), 3u);  // G12, GA3 and CN-C5
  cells_equal_cursor(xls("tcsrep2.xlsx"), list);
  const std::string text = vemo::testing::pdf_text(xls("tcsrep2.pdf"));
  EXPECT_NE(text.find("DETAIL OF TCS ON SALE FROM 01/04/2024 To 31/12/2024"), std::string::npos)
      << text;
  EXPECT_NE(text.find("GA3"), std::string::npos);
  EXPECT_NE(text.find("CN-C5"), std::string::npos);

  // "TDS u/s 194Q", next to the TCS reports: January, Preview.
  bool q = false;
  when_modal([&](QWidget* w) {
    closed_after guard{w};
    auto* f = qobject_cast<tds194q_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "TDS Report U/s 194Q");
    // Twelve presses at most, so the search ends even if the focus never reaches January; the
    // check after it tells the two cases apart.
    for (int i = 0; i < 12 && !f->month_option(1)->hasFocus(); ++i) key(Qt::Key_Right);
    ASSERT_TRUE(f->month_option(1)->hasFocus());
    key(Qt::Key_Space);
    EXPECT_EQ(f->month(), 1);
    EXPECT_TRUE(previewed(alt(Qt::Key_P), "TDS Report U/s 194Q"));
    q = true;
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  m.ui().tcsrep->setFocus();  // both buttons mark T: the second is reached from the first
  press(m, Qt::Key_Down);
  ASSERT_EQ(m.focusWidget(), m.ui().tds194q);
  press(m, Qt::Key_Return);
  ASSERT_TRUE(q);
  table::area& due = *s->find("tdsded");
  ASSERT_EQ(due.reccount(), 1u);
  // With the free 5000000 already used in April, all of January's 250000 is liable, and 0.1
  // percent of it is 250.
  EXPECT_EQ(due.number("pliable"), decimal(250000));
  EXPECT_EQ(due.number("ptds"), decimal(250));

  // Alt+J on the reports page: "Excise RG Register", "Select Group", Enter, Preview.
  m.activateWindow();  // the page's tab takes its access key in the active window
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  press(m, alt(Qt::Key_R));
  bool rg = false;
  // The register's own window: the pop-up list comes up before it.
  vemo::testing::when_up<excise_form>([&](excise_form& form) {
    closed_after guard{&form};
    QCoreApplication::processEvents();  // what the form queued when it showed (its focus)
    auto* f = &form;
    EXPECT_EQ(f->windowTitle(), "Excise RG Register");
    // Preview is off until a group is chosen, so the group list has to come before Alt+P.
    EXPECT_FALSE(f->ui().preview->isEnabled());
    // Set up before Alt+S opens the list. Return takes the row the list stands on, and G1 is the
    // only group in the data.
    when_modal([&](QWidget*) { key(Qt::Key_Return); });
    key(alt(Qt::Key_S));
    EXPECT_EQ(f->ui().grpname->text(), "EXCISE GOODS");
    EXPECT_TRUE(previewed(alt(Qt::Key_P), "Excise RG Register"));
    rg = true;
    key(Qt::Key_Escape);
  });
  // Both keys are put in before Alt+J, because the pop-up list they are meant for opens during
  // that press.
  prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Excise RG Register"
  press(m, alt(Qt::Key_J));
  ASSERT_TRUE(rg);
  table::area& reg = *s->find("rgreg");
  ASSERT_EQ(reg.reccount(), 2u);
  // The second row is the sale, the first being the receipt of the day before.
  reg.go(2);
  EXPECT_EQ(reg.number("balqty"), decimal(46));
  EXPECT_EQ(reg.number("ex_amt"), decimal(800));
}

TEST_F(taxes_road, workbooks_read_back_and_pdfs) {
  startup::invoice m(prog, b);  // the billing side's settings
  s->close_all();
  // Here no menu step runs before the form, so the test opens the tables the report reads. Each
  // form below gets its own set after a close_all().
  for (const char* t : {"actmst", "billmst", "purmst"}) data::open(*s, t);
  tcsrep_form tds(prog, *s, stock::reports::outputs(program_sv), tax_kind::tds);
  // The letter chooses the output: X writes the workbook and D the PDF. The TDS report fills the
  // same "tcsrep" cursor as the TCS one, but its files are named tdsrep, with 1 for the summary
  // and 2 for the detail.
  tds.run('X');
  cells_equal_cursor(xls("tdsrep1.xlsx"), *s->find("tcsrep"));
  tds.ui().detail->setChecked(true);
  tds.run('D');
  EXPECT_NE(vemo::testing::pdf_text(xls("tdsrep2.pdf")).find("P-1"), std::string::npos);

  s->close_all();
  for (const char* t : {"actmst", "purmst", "prmst"}) data::open(*s, t);
  tds194q_form q(prog, *s, stock::reports::outputs(program_sv));
  q.month_option(1)->setChecked(true);
  q.ui().excel->click();
  q.run();
  cells_equal_cursor(xls("tds194q.xlsx"), *s->find("tdsded"));
  q.ui().pdf->click();
  // Ticking PDF has to clear the workbook option, so the second run writes the PDF alone.
  EXPECT_FALSE(q.ui().excel->isChecked());
  q.run();
  const std::string qtext = vemo::testing::pdf_text(xls("tds194q.pdf"));
  // Only January is chosen, yet the text must name DEC-2024 as well.
  EXPECT_NE(qtext.find("JAN-2025"), std::string::npos) << qtext;
  EXPECT_NE(qtext.find("DEC-2024"), std::string::npos);

  s->close_all();
  for (const char* t : {"billmst", "billdata", "mr_trn"}) data::open(*s, t);
  excise_form rg(prog, *s, stock::reports::outputs(program_sv), excise_form::report::rgreg);
  // The group is read from the shared report settings. They are filled directly here, in place of
  // a choice from the Alt+S list.
  ctx.report.grpcd = "G1";
  ctx.report.grpnm = "EXCISE GOODS";
  rg.ui().unit->setText("KGS");
  rg.ui().xls->setChecked(true);
  rg.run();
  cells_equal_cursor(xls("rgreg.xlsx"), *s->find("rgreg"));
  rg.ui().pdf->setChecked(true);  // both ticked: only the PDF
  // The workbook of the first run is removed, so that its absence afterwards shows that the second
  // run wrote none.
  fs::remove(xls("rgreg.xlsx"));
  rg.run();
  EXPECT_FALSE(fs::exists(xls("rgreg.xlsx")));
  const std::string rtext = vemo::testing::pdf_text(xls("rgreg.pdf"));
  EXPECT_NE(rtext.find("Quantity in KGS"), std::string::npos) << rtext;
  EXPECT_NE(rtext.find("EXCISE GOODS"), std::string::npos);

  excise_form mon(prog, *s, stock::reports::outputs(program_sv), excise_form::report::exmon);
  ctx.report.grpcd = "G1";
  ctx.report.grpnm = "EXCISE GOODS";
  mon.ui().pdf->setChecked(true);
  mon.run();
  const std::string mtext = vemo::testing::pdf_text(xls("exsum.pdf"));
  // The goods moved only in May, but the monthly summary must run on to the last month of the
  // year.
  EXPECT_NE(mtext.find("MAY-2024"), std::string::npos) << mtext;
  EXPECT_NE(mtext.find("MARCH-2025"), std::string::npos);
}

TEST_F(taxes_road, tcsbill_refuses_no_amount_and_lists_in_preview) {
  std::vector<std::string> previews;
  output::report_outputs out;
  // Only the preview is given, and it notes the title and the number of pages instead of opening a
  // window.
  out.preview = [&](const platform::report_document& d, const std::string& title) {
    previews.push_back(title + ":" + std::to_string(d.pages.size()));
  };
  tcsbill_form f(prog, *s, out);
  EXPECT_EQ(f.windowTitle(), "For TCS Deduction ");
  EXPECT_EQ(f.ui().amount->text(), "5000000.00");
  f.ui().amount->setText("");
  // The answer is laid ready before run(), which shows the refusal and needs a reply to go on.
  msg.answer(runtime::choice::ok);
  f.run();
  EXPECT_EQ(msg.log().back().text, "Enter Amount");
  EXPECT_TRUE(previews.empty());
  f.ui().amount->setText("10000");
  f.run();
  // The title itself ends in a space, hence the gap before the colon; the 1 is the page count.
  EXPECT_EQ(previews, (std::vector<std::string>{"For TCS Deduction :1"}));
  EXPECT_EQ(s->find("overamt")->reccount(), 1u);  // RAM TRADERS' 11811.80
}

TEST_F(taxes_road, date_refusals_in_each_wording) {
  struct refusal {
    const char* what;
    std::function<platform::form*()> make;
    // Plain function pointers suffice because the lambdas below capture nothing. Each casts to its
    // own form type without a check, so a case must pair its maker with the boxes of that same
    // form.
    QLineEdit *(*from)(platform::form&), *(*to)(platform::form&);
    const char *from_text, *to_text, *message;
  };
  auto tcs_from = [](platform::form& f) { return static_cast<tcsrep_form&>(f).ui().from; };
  auto tcs_to = [](platform::form& f) { return static_cast<tcsrep_form&>(f).ui().to; };
  auto rg_from = [](platform::form& f) { return static_cast<excise_form&>(f).ui().from; };
  auto rg_to = [](platform::form& f) { return static_cast<excise_form&>(f).ui().to; };
  // The year runs from 01/04/2024 to 31/03/2025, and the out-of-year cases miss it by a single
  // day. The wording is compared exactly: the forms differ in "out" and "Out", and the register's
  // range message ends in a space.
  const std::vector<refusal> cases = {
      {"TCS: before the year", [&] { return new tcsrep_form(prog, *s, {}, tax_kind::tcs); },
       tcs_from, tcs_to, "31/03/2024", "31/03/2025", "Date is out of financial Year"},
      {"TDS: To before From", [&] { return new tcsrep_form(prog, *s, {}, tax_kind::tds); },
       tcs_from, tcs_to, "05/04/2024", "04/04/2024", "Invalid Date Range"},
      {"register: after the year",
       [&] { return new excise_form(prog, *s, {}, excise_form::report::rgreg); }, rg_from, rg_to,
       "01/04/2024", "01/04/2025", "Date is Out of Financial Year"},
      {"register: To before From",
       [&] { return new excise_form(prog, *s, {}, excise_form::report::rgreg); }, rg_from, rg_to,
       "05/04/2024", "04/04/2024", "Invalid Date Range "},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<platform::form> f(c.make());
    // A group is set so that the register has one and its dates are what gets refused; the TCS and
    // TDS cases run with it too.
    ctx.report.grpcd = "G1";
    c.from(*f)->setText(c.from_text);
    c.to(*f)->setText(c.to_text);
    msg.answer(runtime::choice::ok);
    if (auto* t = dynamic_cast<tcsrep_form*>(f.get()))
      t->run('S');
    else
      static_cast<excise_form*>(f.get())->run();
    EXPECT_EQ(msg.log().back().text, c.message);
    // A refused run must stop before it builds its list, so neither cursor may exist after any of
    // the cases.
    EXPECT_EQ(s->find("tcsrep"), nullptr);
    EXPECT_EQ(s->find("rgreg"), nullptr);
  }
}

TEST_F(taxes_road, every_form_fits_the_screen) {
  using r = excise_form::report;
  const std::vector<std::pair<const char*, std::function<platform::form*()>>> forms = {
      {"tcsrep", [&] { return new tcsrep_form(prog, *s, {}, tax_kind::tcs); }},
      {"tdsrep", [&] { return new tcsrep_form(prog, *s, {}, tax_kind::tds); }},
      {"tds194q", [&] { return new tds194q_form(prog, *s, {}); }},
      {"tcsbill", [&] { return new tcsbill_form(prog, *s, {}); }},
      {"rgreg", [&] { return new excise_form(prog, *s, {}, r::rgreg); }},
      {"exmon", [&] { return new excise_form(prog, *s, {}, r::exmon); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    std::unique_ptr<platform::form> f(make());
    // The form is measured without being shown. The larger of the two sizes counts in each
    // direction: a hint of 900 by 700 with a minimum of 1000 by 600 gives 1000 by 700.
    const QSize at = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(at.width(), 1366);
    EXPECT_LE(at.height(), 728);
  }
}

}  // namespace
}  // namespace vemo::vat::taxes
