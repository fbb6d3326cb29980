// Form 403 of the VAT bill on screen: the road from the bill form by keys, the
// lists of the check post and district, the saves and Close on the bill's row,
// and the filled workbook read back by an independent reader.
#include "vat/billtools/forms/form403.h"


#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "platform/report_layout.h"
#include "platform/workbook.h"
#include "platform/workbook_fill.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/package_entries.h"
#include "support/office.h"
#include "ui_billing.h"
#include "ui_form403.h"
#include "vat/bills/forms/billing.h"
#include "vat/billtools/form403.h"
#include "vat/billtools/forms/form403_register.h"
#include "vat/menu/steps.h"

namespace vemo::vat::billtools {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// A key goes to the widget that holds the focus, or to the active modal window when no widget
// holds it. The events are worked off before returning, so that a focus move or a list closed by
// this key is done when the next key is sent. A failed assertion leaves just this helper, not the
// test that called it.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Looks the focus up again for each character, since a character may open something that takes the
// focus. There is no fallback to a window here, so a field must hold the focus before the call.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
// Fixture with one sale year holding the bills V 8 and V 9, and form 403 registered on it. The
// tests reach the dialog either through the bill form or by building it directly on the session;
// in the second way it is given no bill number, so the position of the `billmst` area matters.
class form403_test : public vemo::testing::harness {
 protected:
  form403_test() : old_program_(base::program_folder()) {
    // The program folder and the drive root are settings of the whole process: the template is put
    // in the first, the filled copy is expected in `xlsfile` under the same folder, and the
    // destructor has to set both back for the tests that follow.
    base::set_program_folder(y.program);
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    y.ctx.company.org_name = "ALPHA TRADERS";
    y.ctx.company.org_add1 = "12/3 Mall Road,";
    y.ctx.company.org_add2 = "Near Bus-Stand";
    y.ctx.company.org_tin = "24561234567";
    y.ctx.company.org_ph1 = "0261-2345678";
    y.account("0020", "MOHAN LAL", {{"am_tin", "24569999999"}});
    // The three decimals of `prn_dec` go with the quantity expected in the workbook, 7.500, and
    // with the 3 passed to `form403_cells` in the last test.
    y.printset({{"itemshow", "Y"}, {"prn_dec", value(decimal(3))}});
    // The transporter, vehicle and driver start with values of their own, so that a save that
    // wrote nothing and a save that blanked a column can both be told from a good one.
    y.bill("V", 8, date(2024, 6, 5),
           {{"im_ccode", "0020"},
            {"im_net_amt", value(decimal::parse("11800.5"))},
            {"im_tax", value(decimal(5))},
            {"im_tpt", "OLD TPT"},
            {"im_vehicle", "GJ05 AB 1"},
            {"im_driver", "RAMU"},
            {"im_grno", "G17"}});
    // The later bill is the one the bill form opens on, so V 8 is reached by one Prior. Its own
    // transporter, OTHER, shows whether a save went to the wrong row.
    y.bill("V", 9, date(2024, 6, 6), {{"im_ccode", "0020"}, {"im_tpt", "OTHER"}});
    // Two lines of one item on V 8: 5 + 2.5 = 7.5, so the quantity in the workbook comes out right
    // only if the lines are added up.
    for (const char* q : {"5", "2.5"})
      y.area("billdata")
          .append({{"id_vr", "V"},
                   {"id_sr", " "},
                   {"id_num", value(decimal(8))},
                   {"id_icode", "0012"},
                   {"id_qty", value(decimal::parse(q))}});
    // Taken over after the company's name, address and numbers are set, so that the forms opened
    // with `ctx` print them.
    ctx = y.ctx;
    // What would go to the desktop is collected in `opened` instead, so no outside program starts
    // and the tests can count and read the addresses.
    sv.host.open_url = [this](const std::string& a) { opened.push_back(a); };
    register_form403(prog, sv);
  }
  // The windows go first, while the session and services they work on still exist: members are
  // destroyed after this body has run. Then the process settings are put back and the key folder
  // is removed.
  ~form403_test() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    base::set_program_folder(old_program_);
    fs::remove_all(key_);
  }

  // The state's workbook as the template: three sheets with their labels.
  std::string make_template() const {
    // Rows and columns count from 0 here, while the reader uses sheet references: row 2, column 0
    // is the cell `A3` that the last test reads back as "Series No".
    const std::string path = (y.program / "gis_form_403.xlsx").string();
    platform::workbook_writer wb(path);
    const int basic = wb.add_sheet("Basic info");
    wb.text(basic, 2, 0, "Series No", true);
    // Cell `B3`, filled beforehand so that the series number has to replace a text and not just
    // land in an empty cell.
    wb.text(basic, 2, 1, "to fill");
    const int goods = wb.add_sheet("Commodity Details");
    wb.text(goods, 0, 0, "Commodity");
    const int tpt = wb.add_sheet("Transport Detail");
    wb.text(tpt, 0, 0, "Transport");
    // A sheet the form writes nothing to; its package entry must come through the filling
    // unchanged.
    wb.add_sheet("Notes");
    wb.close();
    return path;
  }
  // The bill form on bill `num` of kind V (0: the last).
  std::unique_ptr<billing> open(const std::string& kind) {
    // `bill_steps` picks the bill for the kind, and the number it returns is handed on to the
    // form.
    const long num = bill_steps(*y.s, ctx, kind, {});
    auto f = std::make_unique<billing>(prog, *y.s, kind, ctx.doc.showdet, num);
    // A fixed day keeps the form independent of the clock of the machine.
    f->set_today([] { return date(2024, 12, 1); });
    return f;
  }
  // Reads a column of a V bill without the padding of the field. The search moves the current
  // record of `billmst`, which the dialogs share, and leaves it on the bill found. An unknown
  // number fails the test and gives an empty text.
  std::string column(long num, const char* col) {
    table::area& bm = y.area("billmst");
    for (bm.go_top(); !bm.eof(); bm.skip())
      if (bm.text("im_vr") == "V" && bm.number("im_num") == decimal(static_cast<long long>(num)))
        return base::alltrim(bm.text(col));
    ADD_FAILURE() << "no bill V " << num;
    return {};
  }
  // The alerts in the order shown, without the other kinds of message. The log grows until
  // `msg.clear()`, so a test that compares the whole vector twice has to clear it in between.
  std::vector<std::string> alerts() const {
    std::vector<std::string> out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::alert) out.push_back(m.text);
    return out;
  }

  // Members are built in the order they are declared, and that order matters here: `sv` needs the
  // session of `y` and also `cred`, and `cred` is opened on `key_`.
  gst::testing::sale_year y{"vat_form403"};
  fs::path key_ = vemo::testing::fresh_folder("vemo_key403");
  platform::credentials cred = platform::credentials::open(key_);
  platform::services sv{*y.s, cred};
  std::vector<std::string> opened;
  // Filled before the constructor's body replaces the program folder, so the destructor can put
  // the former one back.
  fs::path old_program_;
};

// The road: bill V 9 shown, Prior to V 8, Alt+4; a series number, "SUR", a
// district and a transporter typed; "Save & xls File" hands the copy to the
// desktop, "Save & Preview" previews the form and closes the dialog.
TEST_F(form403_test, by_keys_from_the_bill_form_into_the_workbook_and_the_preview) {
  // The template has to be in the program folder before "Save & xls File" is pressed; without it
  // the dialog answers with an alert and opens no copy.
  const std::string tpl = make_template();
  auto f = open("V");
  show(*f);
  f->prior();
  ASSERT_EQ(f->ui().num->text(), "8");
  ASSERT_TRUE(f->ui().form403->isEnabled());
  // Set on the last line of the handler. If the dialog never came up, or an assertion left the
  // handler early, the checks inside would be skipped in silence; this flag makes that a failure.
  bool drove = false;
  // The handler is put in place before Alt+4 is pressed further down, because it has to drive the
  // dialog while that key press is still being handled.
  when_modal_as<form403>([&](form403* d) {
    auto& u = d->ui();
    EXPECT_EQ(u.tpt->text(), "OLD TPT");
    EXPECT_LE(d->minimumSizeHint().width(), 1366);
    EXPECT_LE(d->minimumSizeHint().height(), 768);
    ASSERT_EQ(QApplication::focusWidget(), u.no);
    // Typed in small letters on purpose: the workbook and the row are both expected to hold "S-1".
    type("s-1");
    key(Qt::Key_Return);
    // The beginning of one entry is enough: Enter completes "SUR" to "SURAT HAJIRA PORT" and moves
    // on to the district, with no list to answer. "VAD" does the same for VADODARA.
    type("SUR");
    key(Qt::Key_Return);
    EXPECT_EQ(u.post->text(), "SURAT HAJIRA PORT");
    ASSERT_EQ(QApplication::focusWidget(), u.dist);
    type("VAD");
    key(Qt::Key_Return);
    EXPECT_EQ(u.dist->text(), "VADODARA");
    ASSERT_EQ(QApplication::focusWidget(), u.tpt);
    // Selects the old transporter, so that the typing replaces "OLD TPT" and is not added to it.
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    // The points and brackets tell two results apart: the row keeps "A.B.C. ROADWAYS (REGD.)",
    // while the workbook cell gets "ABC ROADWAYS REGD".
    type("a.b.c. roadways (regd.)");
    key(Qt::Key_Return);
    alt(Qt::Key_X);
    ASSERT_EQ(opened.size(), 1u);
    const std::string copy = (y.program / "xlsfile" / "Gis_Form_403.xlsx").string();
    EXPECT_EQ(opened[0],
              QUrl::fromLocalFile(QString::fromStdString(copy)).toString().toStdString());
    platform::workbook_template back(copy);
    EXPECT_EQ(back.value("Basic info!B3"), "S-1");
    EXPECT_EQ(back.value("Transport Detail!B3"), "ABC ROADWAYS REGD");
    // The 7.5 of the two goods lines, with three decimals and set to the right in a text of twelve
    // characters.
    EXPECT_EQ(back.value("Commodity Details!B2"), "       7.500");
    EXPECT_TRUE(d->isVisible());  // the dialog stays
    // Has to be waiting before Alt+P. Rejecting the preview lets the key press return, after which
    // the dialog is expected to have closed by itself.
    when_modal_as<QPrintPreviewDialog>([](QPrintPreviewDialog* p) {
      EXPECT_EQ(p->windowTitle(), "form403");
      p->reject();
    });
    alt(Qt::Key_P);
    drove = true;
  });
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_4));
  EXPECT_TRUE(drove);
  EXPECT_EQ(vemo::testing::top_level<form403>(), nullptr);  // closed after the preview
  EXPECT_EQ(column(8, "im_tpt"), "A.B.C. ROADWAYS (REGD.)");
  EXPECT_EQ(column(8, "chkpost"), "SURAT HAJIRA PORT");
  EXPECT_EQ(column(8, "form403no"), "S-1");
  EXPECT_EQ(column(9, "im_tpt"), "OTHER");  // no other bill written
  EXPECT_TRUE(alerts().empty());
  (void)tpl;
}

// While the bill is modified, what the dialog stores joins the bill being
// edited, so that its save keeps it.
TEST_F(form403_test, details_typed_while_the_bill_is_modified_join_the_bill) {
  auto f = open("V");
  show(*f);
  f->prior();
  ASSERT_EQ(f->ui().num->text(), "8");
  f->modify();
  ASSERT_EQ(f->bill().sale.addmod, 2);
  bool drove = false;
  // Two handlers wait when `form403()` is called: this one fills the boxes and clicks Preview, and
  // that click brings up the preview which the second one rejects.
  when_modal_as<form403>([&](form403* d) {
    auto& u = d->ui();
    u.no->setText("S-7");
    u.tpt->setText("NEW TPT");
    u.driver->setText("SHYAM");
    u.preview->click();
    drove = true;
  });
  when_modal_as<QPrintPreviewDialog>([](QPrintPreviewDialog* p) { p->reject(); });
  f->form403();
  ASSERT_TRUE(drove);
  EXPECT_EQ(column(8, "im_tpt"), "NEW TPT");
  table::row& h = f->bill().sale.header;
  // Header names are compared in capitals, whatever case they were stored in. "(none)" tells a
  // column that never reached the header from one that is there but blank.
  auto text = [&](const char* c) {
    for (const auto& [name, v] : h)
      if (base::upper(name) == c) return base::alltrim(v.text());
    return std::string("(none)");
  };
  EXPECT_EQ(text("IM_TPT"), "NEW TPT");
  EXPECT_EQ(text("IM_DRIVER"), "SHYAM");
  EXPECT_EQ(text("FORM403NO"), "S-7");
  // The vehicle was not typed, so it must still be the bill's own; the dialog may not blank what
  // the user left alone.
  EXPECT_EQ(text("IM_VEHICLE"), "GJ05 AB 1");
}

// The year has V bills but no S bill, so the form stands on no row. No modal handler is set,
// because the alert is expected in place of the dialog.
TEST_F(form403_test, a_bill_not_saved_is_refused) {
  auto f = open("S");  // no bill of the kind: no row
  show(*f);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_4));
  EXPECT_EQ(alerts(), std::vector<std::string>{"Save the Bill First"});
  EXPECT_EQ(vemo::testing::top_level<form403>(), nullptr);
}

// Each list opens on an empty or unknown text, at its first entry; Enter takes
// the highlighted entry, Esc the first (the field ends holding an entry).
TEST_F(form403_test, the_lists_open_on_an_empty_or_unknown_text) {
  auto f = open("V");
  f->prior();
  // The list starts with ALANG PORT, then AMBAJI. Down and Enter give AMBAJI, so Enter follows the
  // highlight; the same Down with Esc gives ALANG PORT, so Esc does not. Home and Enter give ALANG
  // PORT by way of the highlight.
  struct {
    const char* typed;
    Qt::Key step;  // moves in the list before the closing key
    Qt::Key close;
    const char* post;
  } cases[] = {
      {"", Qt::Key_Down, Qt::Key_Return, "AMBAJI"},
      {"XYZ", Qt::Key_Down, Qt::Key_Escape, "ALANG PORT"},  // Esc: the first, not the highlight
      {"ZZ", Qt::Key_Home, Qt::Key_Return, "ALANG PORT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new dialog for each case, so that the entry picked in one case is not the starting text of
    // the next.
    form403 d(prog, *y.s, {}, "");
    show(d);
    d.ui().post->setFocus();
    d.ui().post->clear();
    type(c.typed);
    bool listed = false;
    when_modal([&](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "List of  Checkpost List ");
      listed = true;
      key(c.step);
      key(c.close);
    });
    // Enter in the check post field opens the list, and the handler above closes it before this
    // call returns. The focus must then be on the district, which the next Enter relies on.
    key(Qt::Key_Return);
    EXPECT_TRUE(listed);
    EXPECT_EQ(d.ui().post->text(), c.post);
    EXPECT_EQ(QApplication::focusWidget(), d.ui().dist);
    bool district = false;
    when_modal([&](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "List of  District");
      district = true;
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);  // empty district
    EXPECT_TRUE(district);
    EXPECT_EQ(d.ui().dist->text(), "AHMEDABAD");
    d.close();
  }
}

// Close leaves the row; both saves write the transporter, vehicle and driver;
// a missing template is refused after the row is saved.
TEST_F(form403_test, close_leaves_the_row_and_both_saves_write_it) {
  auto f = open("V");
  f->prior();
  bool preview = false;
  form403_outputs out{[&](const platform::report_document&, const std::string&) { preview = true; },
                      [&](const std::string& file) { opened.push_back(file); }, nullptr};
  // Vehicle and driver are the same in each round and the transporter differs, so the transporter
  // found in the row tells which round wrote last.
  auto edit = [&](form403& d, const char* tpt) {
    auto& u = d.ui();
    u.tpt->setText(tpt);
    u.vehicle->setText("GJ01 X 9");
    u.driver->setText("SHYAM");
  };
  {
    form403 d(prog, *y.s, out, "");
    show(d);
    edit(d, "NEW TPT");
    d.ui().close->click();
    EXPECT_EQ(column(8, "im_tpt"), "OLD TPT");
    EXPECT_EQ(column(8, "im_driver"), "RAMU");
  }
  // Puts the area on record 1, which is V 8, before the next dialog is built, as the dialog is
  // told no bill number.
  y.area("billmst").go(1);
  {
    form403 d(prog, *y.s, out, "");
    show(d);
    edit(d, "PREVIEW TPT");
    d.ui().preview->click();
    EXPECT_TRUE(preview);
    EXPECT_EQ(column(8, "im_tpt"), "PREVIEW TPT");
    EXPECT_EQ(column(8, "im_vehicle"), "GJ01 X 9");
    EXPECT_EQ(column(8, "im_driver"), "SHYAM");
  }
  y.area("billmst").go(1);
  {
    form403 d(prog, *y.s, out, "");
    show(d);
    edit(d, "XLS TPT");
    d.ui().xls->click();  // no template yet
    const std::string where =
        "gis_form_403.xlsx not found in the program folder (" + y.program.string() + ")";
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            where + ": put the department's Form 403 workbook there as "
                                    "gis_form_403.xlsx (its gis_form_403.xls saved as an .xlsx "
                                    "workbook)."});
    EXPECT_EQ(column(8, "im_tpt"), "XLS TPT");
    EXPECT_TRUE(opened.empty());
    // The department's .xls in its place: the message says what to do with it.
    vemo::testing::write_file(y.program / "GIS_FORM_403.xls", "xls");
    // Without this the first alert would still be in the log, and the comparison below would see
    // two.
    msg.clear();
    d.ui().xls->click();
    EXPECT_EQ(alerts(), std::vector<std::string>{
                            where + ", which holds GIS_FORM_403.xls: save that workbook as "
                                    "gis_form_403.xlsx in the same folder."});
  }
}

// The copy holds the 24 cells, read back by LibreOffice sheet by sheet; the package
// entries not written stay byte for byte.
// The save goes through the posting: another user holding the bill's row refuses it
// before any write, and the row keeps what it had.
TEST_F(form403_test, a_bill_another_user_holds_is_not_saved) {
  auto f = open("V");
  f->prior();
  // A second session on the same data folder plays the other user; a lock taken through it is
  // foreign to `y.s`.
  table::session other(y.program.string());
  other.set_path("ABC\\2024\\");
  table::area& held = data::open(other, "billmst");
  // Steps through the rows until number 8 is current; the end of the table means it was not found,
  // which the next line refuses, so that no wrong record is locked.
  for (held.go_top(); !held.eof() && held.number("im_num") != decimal(8);) held.skip();
  ASSERT_FALSE(held.eof());
  held.lock_record(held.recno());
  // Three tries a millisecond apart, so the refusal comes quickly.
  y.s->set_retry({3, std::chrono::milliseconds(1)});
  form403_outputs out{nullptr, nullptr, nullptr};
  form403 d(prog, *y.s, out, "");
  show(d);
  d.ui().tpt->setText("NEW TPT");
  d.ui().preview->click();
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_NE(alerts()[0].find("in use by another user"), std::string::npos) << alerts()[0];
  // Released before the row is read back, so the check on the old transporter and the clearing up
  // meet no lock.
  held.data().unlock_record(held.recno());
  EXPECT_EQ(column(8, "im_tpt"), "OLD TPT");
  d.close();
}

TEST_F(form403_test, the_filled_copy_read_back_by_an_independent_reader) {
  const std::string tpl = make_template();
  auto f = open("V");
  f->prior();
  y.area("billmst").go(1);
  // Gives the row the details V 8 was created without, so that their cells have texts to compare
  // as well.
  y.area("billmst").replace({{"form403no", "S-1"},
                             {"chkpost", "BY AIR"},
                             {"despdist", "SURAT"},
                             {"tpt_add1", "RING ROAD"},
                             {"drv_licno", "DL-99"}});
  form403 d(prog, *y.s,
            {nullptr, [&](const std::string& file) { opened.push_back(file); }, nullptr}, "");
  // Called directly on a dialog that is never shown: this test is about the file, not the keys.
  d.save_xls();
  ASSERT_EQ(opened.size(), 1u);
  const std::string copy = opened[0];
  const auto before = vemo::testing::package_entries(tpl),
             after = vemo::testing::package_entries(copy);
  ASSERT_EQ(before.size(), after.size());
  // The workbook entry and the three filled sheets may change. The equal sizes and the loop below
  // hold the rest, the Notes sheet included, to the same names and the same bytes.
  const std::set<std::string> rewritten = {"xl/workbook.xml", "xl/worksheets/sheet1.xml",
                                           "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"};
  for (const auto& [name, data] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    if (!rewritten.count(name)) {
      EXPECT_EQ(after.at(name), data) << name;
    }
  }
  platform::workbook_template back(copy);
  EXPECT_EQ(back.value("Basic info!A3"), "Series No");  // the template's own cells stay

  using vemo::testing::office;
  // The package checks above have already run here; what is skipped is the reading by the second
  // program.
  if (!office::installed()) GTEST_SKIP() << "soffice is not installed";
  const fs::path dir = y.program / "read";
  office lo(dir / "lo");
  // Codes 44 and 34 are the comma and the double quote, which `cell` below takes apart. One
  // conversion leaves a CSV file for each sheet, named after the copy and the sheet, and `cell`
  // picks the file by that name.
  const auto read = lo.convert({"--convert-to",
                                "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,"
                                "false,false,-1",
                                "--outdir", dir.string(), copy},
                               dir / "Gis_Form_403-Basic info.csv");
  // An office that cannot start says nothing about the workbook, so it skips the test; a
  // conversion that ran and failed is an error.
  if (read == office::outcome::office_down)
    GTEST_SKIP() << "LibreOffice does not start here:\n" << lo.log();
  ASSERT_TRUE(read == office::outcome::converted) << lo.log();
  // A cell of a sheet's CSV text by its reference.
  auto cell = [&](const std::string& sheet, const std::string& ref) {
    const std::string csv = vemo::testing::file_bytes(dir / ("Gis_Form_403-" + sheet + ".csv"));
    // Takes references with one column letter: `B14` becomes column 1, row 13, both counted from
    // 0.
    const int col = ref[0] - 'A';
    const int row = std::stoi(ref.substr(1)) - 1;
    // Begins with one row holding one empty cell, so that `rows.back().back()` is valid from the
    // first character on.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
      const char c = csv[i];
      if (quoted) {
        // Inside quotes a doubled quote stands for one quote character; the extra step skips its
        // second half. Commas and line ends inside quotes fall through to the plain text branch.
        if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
          rows.back().back() += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          rows.back().back() += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        rows.back().emplace_back();
      } else if (c == '\n') {
        rows.emplace_back(1);
      } else if (c != '\r') {
        rows.back().back() += c;
      }
    }
    // The row is tested first, as the column test indexes into it. A cell beyond the end of the
    // text counts as empty.
    if (row >= static_cast<int>(rows.size()) || col >= static_cast<int>(rows[size_t(row)].size()))
      return std::string();
    return rows[size_t(row)][size_t(col)];
  };
  // The expected cells come from the same function the program uses, so the loop checks the
  // writing and reading of the file; the literal values after it check some of the contents
  // themselves.
  const auto cells =
      form403_cells(gst::side::bill_values(*y.s, ctx), ctx.company, 3, decimal::parse("7.5"));
  ASSERT_EQ(cells.size(), 24u);
  for (const auto& c : cells) EXPECT_EQ(cell(c.sheet, c.cell), c.value) << c.sheet << "!" << c.cell;
  // From "12/3 Mall Road," and "Near Bus-Stand": the slash has become a space, the hyphen is gone,
  // and the space at the end is part of the comparison.
  EXPECT_EQ(cell("Basic info", "B14"), "12 3 Mall Road Near BusStand ");
  EXPECT_EQ(cell("Transport Detail", "B19"), "05/06/2024");  // no GR date
  EXPECT_EQ(cell("Basic info", "B21"), "    11800.50");
}

}  // namespace
}  // namespace vemo::vat::billtools
