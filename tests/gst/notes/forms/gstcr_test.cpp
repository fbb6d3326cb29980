/*
 * Works the sale-side credit and debit note form by keys and clicks: paging, header checks, grid
 * lines, saving through the totals form, and the links to other forms. The lines being edited live
 * in the table tmpbill, which the tests read directly, while saved notes are read back from srmst
 * and srdata. Modal forms and lists block the key that opens them, so their handlers are always
 * set up first. The fixture's settings and tables are in place before a form is opened, because
 * the form reads them as it starts.
 */
#include "gst/notes/forms/gstcr.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include <filesystem>

#include "base/paths.h"
#include "common/names.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/notes/forms/crinfo2.h"
#include "gst/notes/forms/findret.h"
#include "gst/notes/note_books.h"
#include "gst/side/forms/documents_forms.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_crinfo2.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using table::value;
using testing::note_books;

// Opens the form under test over temporary books, with the real totals and find forms behind it,
// and offers helpers that enter a header, a line and a save the way a user would.
class gstcr_form_test : public vemo::testing::harness {
 protected:
  gstcr_form_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.showdet = 1;
    table::session& s = *b.s;
    // The totals form gets a copy of the caller's note and edits the copy, so the note passed in
    // stays as it was.
    prog.forms().add_form(names::crinfo2,
                          [&s](platform::program& p, const sale_note& in, sale_note& out) {
                            out = in;
                            return new crinfo2(p, s, out);
                          });
    prog.forms().add_form(names::findret, [&s](platform::program& p) { return new findret(p, s); });
    // The form's grid shows this table, so it has to exist before a form is built.
    gst::create_tmpbill(s, gst::sale_layout::note, 2);
    table::area& act = b.area("actmst");
    for (act.go_top(); !act.eof(); act.skip())
      if (base::alltrim(act.text("am_code")) == "0100")
        act.replace({{"am_gstin", value("07BBBCB1234B1Z5")}});
    // Rice at 18 %, now and before the cut-over.
    table::area& it = b.area("items");
    // Both pairs of rates are set to 9 + 9, so the tax is 18 % on whichever side of the cut-over
    // the note date falls.
    for (it.go_top(); !it.eof(); it.skip())
      if (base::alltrim(it.text("item_code")) == "0010")
        it.replace({{"sgst", value(base::decimal::parse("9"))},
                    {"cgst", value(base::decimal::parse("9"))},
                    {"osgst", value(base::decimal::parse("9"))},
                    {"ocgst", value(base::decimal::parse("9"))}});
  }
  // The kind goes into ctx.doc.vr before the form is built, as it decides which notes the form
  // shows. With number 0 the screen starts empty, ready for a new note.
  std::unique_ptr<gstcr> open_form(const char* kind, long num) {
    ctx.doc.vr = kind;
    auto f = std::make_unique<gstcr>(prog, *b.s, num);
    show(*f);
    return f;
  }
  // Types into a box and leaves it with Enter; true when the focus moved on.
  static bool leave(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return QApplication::focusWidget() != box;
  }
  // Types into the grid's cell being edited (or the grid) and confirms with Enter.
  static void cell(const QString& text) {
    // The first key opens the cell's editor, which takes the others.
    for (QChar c : text) {
      // The focus widget is asked for again for each character, because it changes from the grid
      // to the cell's editor after the first one. An empty text skips the loop and just confirms
      // the cell.
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // The first line of tmpbill, "|" between the columns.
  std::string first_line(const std::vector<std::string>& cols) {
    // Reads from the table and not from the grid, and leaves the table on its first record.
    table::area& t = b.s->select("tmpbill");
    t.go_top();
    std::string out;
    for (const auto& c : cols) {
      // Numbers lose their trailing zeros and texts their trailing blanks, so 10.00 reads "10" and
      // the expected strings do not depend on column widths.
      const value v = t.get(c);
      out +=
          (out.empty() ? "" : "|") +
          (v.type() == value::kind::number ? v.number().normalized().str() : base::rtrim(v.text()));
    }
    return out;
  }
  static void alt(QWidget& f, Qt::Key k) { press(f, QKeyCombination(Qt::AltModifier, k)); }
  // The header of a new note of party 0100, type NTX, dated 10/06/2024, by keys.
  void header(gstcr& f) {
    auto& u = f.ui();
    // The steps are ASSERTs because each later box relies on the ones before. A failed one ends
    // this helper, not the test that called it, which is also why the helper returns nothing.
    ASSERT_TRUE(leave(u.dt, "10/06/2024"));
    ASSERT_TRUE(leave(u.bc, "B"));
    ASSERT_TRUE(leave(u.pcode, "0100"));
    // The type entered is NTR, the value the save test reads back from im_sltype.
    ASSERT_TRUE(leave(u.sltype, "NTR"));
  }
  // A line by keys from the Code cell: code, then Enter past the cells to the
  // quantity and rate.
  void line(gstcr& f, const char* code, const char* qty, const char* rate) {
    auto& u = f.ui();
    u.grid->setFocus();
    // Column 1 of the last row is the Code cell of the blank line waiting for input. The quantity
    // sits in column 8 but is reached after five Enters, so the cursor passes over two columns on
    // the way.
    u.grid->setCurrentIndex(u.grid->model()->index(f.lines()->row_total() - 1, 1));
    cell(code);  // CODE
    cell("");    // SIZE / DETAIL
    cell("");    // HSN
    cell("");    // DISC%
    cell("");    // Disc2%
    cell(qty);   // QUANTITY
    cell("");    // UNIT
    cell(rate);  // RATE
    // Lets the work queued by the confirmed rate finish, such as the new blank line, before the
    // caller looks at the lines or totals.
    QCoreApplication::processEvents();
  }
  // F3, then Alt+S on the totals form.
  void save_by_keys(gstcr& f) {
    bool seen = false;
    // Set before F3, since that key press does not return while the totals form is open. seen
    // tells whether the form that came up was really the totals form.
    vemo::testing::when_modal([this, &seen](QWidget* w) {
      seen = qobject_cast<crinfo2*>(w) != nullptr;
      msg.answer(runtime::choice::ok);  // a refusal, should one come
      press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_S));
      // A form still visible has refused the save. It is reported with its last message and then
      // closed by hand, as the test would otherwise hang in the modal form.
      if (w->isVisible()) {
        ADD_FAILURE() << "not saved: " << (msg.log().empty() ? "" : msg.log().back().text);
        static_cast<QDialog*>(w)->reject();
      }
    });
    press(f, Qt::Key_F3);
    EXPECT_TRUE(seen);
    // The window the totals form left takes the keyboard again.
    f.activateWindow();
    // Keys sent before the window is active again could miss the form, so the helper waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  note_books b{"vemo_gstcr_form"};
};

// The debit note shares number 1 with a credit note, so paging that ignored the kind would show up
// in the numbers.
TEST_F(gstcr_form_test, pages_the_notes_of_its_kind_and_fits_the_screen) {
  b.note("C", 1, date(2024, 5, 1));
  b.note("C", 2, date(2024, 5, 2));
  b.note("D", 1, date(2024, 5, 3));
  auto f = open_form("C", 2);
  auto& u = f->ui();
  EXPECT_LE(f->sizeHint().width(), 1366);
  EXPECT_LE(f->sizeHint().height(), 768);
  EXPECT_EQ(u.title->text(), "GST CREDIT NOTE (Sale)");
  EXPECT_EQ(f->windowTitle(), "GST Credit Note");
  EXPECT_EQ(u.num->text(), "2");
  // Alt+F is First, Alt+L Last; Next past the last shows an empty note, and again the last.
  struct step {
    Qt::Key key;
    const char* num;
  } road[] = {{Qt::Key_F, "1"}, {Qt::Key_L, "2"}, {Qt::Key_N, ""}, {Qt::Key_N, "2"},
              {Qt::Key_R, "1"}, {Qt::Key_R, "1"}, {Qt::Key_N, "2"}};
  // The last steps of the road go back with Alt+R: from 2 to 1, and once more at the first note,
  // where it stays on 1.
  for (const step& s : road) {
    alt(*f, s.key);
    EXPECT_EQ(u.num->text().toStdString(), s.num) << char(s.key);
  }
  // Not registered yet: print and list; the links to later forms.
  for (QPushButton* x : {u.btnprint, u.btnlist, u.cancelnote, u.despatch})
    EXPECT_FALSE(x->isEnabled()) << x->text().toStdString();
  EXPECT_TRUE(u.btnfind->isEnabled());
  EXPECT_TRUE(u.num->isReadOnly());
  // The same form class serves both kinds; the title and the notes it finds follow ctx.doc.vr.
  auto d = open_form("D", 1);
  EXPECT_EQ(d->ui().title->text(), "GST DEBIT NOTE (Sale)");
  EXPECT_EQ(d->ui().num->text(), "1");
}

// Each row types a text, leaves the box with Enter and compares whether the cursor moved and what
// was said. The rows build on each other: note 1 of 05/06/2024 makes 01/06/2024 too early, and the
// accepted 10/06/2024 is the limit for the reference date that follows.
TEST_F(gstcr_form_test, header_boxes_run_their_checks_when_left) {
  b.note("C", 1, date(2024, 6, 5));
  // July 2024 is locked, which makes 10/07/2024 a date inside the year that is still refused.
  b.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 7, 31)}});
  auto f = open_form("C", 1);
  auto& u = f->ui();
  alt(*f, Qt::Key_A);
  EXPECT_EQ(u.num->text(), "2");
  EXPECT_EQ(QApplication::focusWidget(), u.num);
  struct box_case {
    // A pointer to member lets the table name a box of the form; it is applied to the opened
    // form's boxes in the loop.
    QLineEdit* Ui::gstcr::*box;
    const char* text;
    bool moves;
    const char* said;
  } cases[] = {
      {&Ui::gstcr::num, "1", false, "box:Credit Note. Already Exist"},
      {&Ui::gstcr::num, "0", false, "box:Enter Credit Note No."},
      {&Ui::gstcr::num, "2", true, ""},
      {&Ui::gstcr::dt, "01/01/2000", false, "alert:Date is Out of Financial Year"},
      {&Ui::gstcr::dt, "99/99/99", false, "alert:99/99/99 is not a date"},
      {&Ui::gstcr::dt, "10/07/2024", false, "alert:Data Lock for This Period"},
      {&Ui::gstcr::dt, "01/06/2024", false,
       "alert:Current Bill Date Never Less Then Last Bill Date"},
      {&Ui::gstcr::dt, "10062024", true, ""},  // typed dates: 8 or 6 digits
      {&Ui::gstcr::dt, "100624", true, ""},
      {&Ui::gstcr::bc, "X", false, "box:Enter B-Bill or C-Cash-Memo"},
      {&Ui::gstcr::bc, "C", true, ""},
      {&Ui::gstcr::refdt, "11/06/2024", false, "box:Enter Bill No Can not Exceed Credit Note Date"},
      {&Ui::gstcr::refdt, "31/02/2024", false, "alert:31/02/2024 is not a date"},
      {&Ui::gstcr::refdt, "090624", true, ""},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.text);
    msg.clear();
    // An answer is prepared just for the messages that ask for one; the alerts come and go without
    // it.
    if (std::string_view(c.said).starts_with("box:")) msg.answer(runtime::choice::ok);
    EXPECT_EQ(leave(u.*c.box, c.text), c.moves);
    std::string said;
    for (const runtime::shown& m : msg.log())
      said += std::string(said.empty() ? "" : ";") +
              (m.what == runtime::shown::kind::alert ? "alert:" : "box:") + m.text;
    // The whole log is compared, so a second message or one of the wrong sort fails the case as
    // well.
    EXPECT_EQ(said, c.said);
  }
  // The date was typed as 100624 last, and the box shows it written out in full.
  EXPECT_EQ(u.dt->text(), "10/06/2024");
  EXPECT_EQ(u.refdt->text(), "09/06/2024");
  // The party fills its boxes and the place of supply from its GSTIN.
  EXPECT_TRUE(leave(u.pcode, "100"));
  // The typed 100 is filled up to the four-figure code 0100.
  EXPECT_EQ(u.pcode->text(), "0100");
  EXPECT_EQ(u.pty->text(), "ABC TRADERS");
  // Esc leaves a box without its check.
  u.num->setFocus();
  u.num->selectAll();
  QTest::keyClicks(u.num, "1");
  msg.clear();
  // Number 1 is taken, so Enter would be refused here; Esc has to get out without that refusal.
  QTest::keyClick(u.num, Qt::Key_Escape);
  EXPECT_TRUE(msg.log().empty() || msg.log().back().text != "Credit Note. Already Exist");
}

// The sale type's and the place of supply's lists, the highlight moved down:
// Esc chooses nothing (the box keeps what was typed and the cursor), Enter
// takes the highlighted row.
TEST_F(gstcr_form_test, esc_on_a_header_list_keeps_the_box_and_enter_takes_the_row) {
  // A filled header is needed, since the place of supply is checked against the sale type already
  // chosen.
  auto f = open_form("C", 0);
  auto& u = f->ui();
  alt(*f, Qt::Key_A);
  ASSERT_TRUE(leave(u.num, "1"));
  header(*f);
  struct list_case {
    QLineEdit* Ui::gstcr::*box;
    const char* typed;           // a text the box's look-up does not find
    const char* said_on_enter;   // the check's refusal of the row taken, if any
  } cases[] = {{&Ui::gstcr::sltype, "ZZ", nullptr},
               {&Ui::gstcr::pos, "9", "Sale Type Choosen in State Then POS must be choose in state"}};
  for (const list_case& c : cases)
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(c.typed) + (key == Qt::Key_Escape ? ", Esc" : ", Enter"));
      QString highlighted;
      // Arranged before the text is typed, as the list opens while the box is being left. It also
      // reports the highlighted row, so the test needs no fixed knowledge of the list's contents.
      vemo::testing::down_then(key, &highlighted);
      msg.clear();
      if (key == Qt::Key_Return && c.said_on_enter) msg.answer(runtime::choice::ok);
      leave(u.*c.box, c.typed);
      QApplication::processEvents();
      if (key == Qt::Key_Escape) {
        EXPECT_EQ((u.*c.box)->text(), c.typed);
        EXPECT_EQ(f->focusWidget(), u.*c.box);
        EXPECT_TRUE(msg.log().empty());
      } else {
        // The box takes the code, which is the part of the row before its first blank. The place
        // of supply keeps the taken code even though the check then refuses it.
        EXPECT_TRUE((u.*c.box)->text().startsWith(highlighted.section(' ', 0, 0)))
            << (u.*c.box)->text().toStdString() << " for " << highlighted.toStdString();
        if (c.said_on_enter) {
          ASSERT_FALSE(msg.log().empty());
          EXPECT_EQ(msg.log().back().text, c.said_on_enter);
        }
      }
    }
}

// Follows one note through its life: entered by keys, saved, shown again, modified and saved once
// more. The same note number must be rewritten by the second save, not joined by another row.
TEST_F(gstcr_form_test, a_line_by_keys_saves_through_the_totals_form_and_modify_changes_it) {
  ctx.doc.showdet = 0;  // a new company's switch: the saved note shows its lines anyway
  auto f = open_form("C", 0);
  auto& u = f->ui();
  EXPECT_EQ(u.num->text(), "");  // no note yet: an empty screen
  alt(*f, Qt::Key_A);
  EXPECT_EQ(u.num->text(), "1");
  ASSERT_TRUE(leave(u.num, "1"));
  header(*f);
  line(*f, "0010", "10", "50");
  // 10 x 50 = 500, and 9 + 9 = 18 % of it is 90, which gives the net of 590 below.
  EXPECT_EQ(first_line({"id_icode", "id_qty", "id_amt", "id_tax", "id_taxamt"}),
            "0010|10|500|18|90");
  EXPECT_EQ(f->lines()->row_total(), 2);  // the rate confirmed: a blank line after
  EXPECT_EQ(u.net->text(), "590.00");
  save_by_keys(*f);
  EXPECT_EQ(b.rows("srmst", {"im_vr", "im_num", "im_ccode", "im_sltype", "im_net_amt"}),
            (std::vector<std::string>{"C|1|0100|NTR|590"}));
  EXPECT_EQ(b.rows("srdata", {"id_vr", "id_num", "id_icode", "id_qty", "id_amt"}),
            (std::vector<std::string>{"C|1|0010|10|500"}));
  EXPECT_EQ(u.num->text(), "1");  // the saved note, in view mode
  // After the save the form is back to viewing, where the lines cannot be edited.
  EXPECT_FALSE(u.grid->isEnabled());
  EXPECT_EQ(first_line({"id_icode", "id_qty"}), "0010|10") << "the saved note shows its line";

  // Modify: a changed quantity, F3, Alt+S.
  alt(*f, Qt::Key_M);
  // Modify starts at the date, as the number of a saved note is fixed.
  EXPECT_EQ(QApplication::focusWidget(), u.dt);
  EXPECT_TRUE(u.num->isReadOnly());
  // The blank line that followed during entry was not stored, so one line comes back.
  ASSERT_EQ(f->lines()->row_total(), 1);
  u.grid->setFocus();
  u.grid->setCurrentIndex(u.grid->model()->index(0, 8));  // QUANTITY
  cell("4");
  save_by_keys(*f);
  // 4 x 50 = 200 with 18 % tax of 36 makes 236.
  EXPECT_EQ(b.rows("srmst", {"im_num", "im_net_amt"}), (std::vector<std::string>{"1|236"}));
  // One row, not two: the changed line has taken the place of the earlier one.
  EXPECT_EQ(b.rows("srdata", {"id_num", "id_qty", "id_amt"}),
            (std::vector<std::string>{"1|4|200"}));
}

// Note 2 is cancelled and note 1 lies in a locked July, so each is refused for its own reason. In
// both cases the form must stay in view mode.
TEST_F(gstcr_form_test, modify_is_refused_for_a_cancelled_or_locked_note) {
  b.note("C", 1, date(2024, 7, 5));
  b.note("C", 2, date(2024, 6, 5), {{"im_cancel", "Y"}});
  b.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 7, 31)}});
  auto f = open_form("C", 2);
  EXPECT_EQ(f->ui().title->text(), " ***** THIS NOTE CANCELED ***** ");
  msg.answer(runtime::choice::ok);
  alt(*f, Qt::Key_M);
  EXPECT_EQ(msg.log().back().text, "This Note Already Cancel Hence No Modification Can Done");
  // The Add button is still offered, which shows that the refused Modify did not start an edit.
  EXPECT_TRUE(f->ui().btnadd->isEnabled());
  // Alt+F moves to note 1, the locked one, before Modify is tried again.
  alt(*f, Qt::Key_F);
  alt(*f, Qt::Key_M);
  EXPECT_EQ(msg.log().back().text, data_locked);
  // The value 0 is also what the form has after a completed save, when no edit is going on.
  EXPECT_EQ(f->note().addmod, 0);
}

// What the links of the form opened, by name.
struct opened_log {
  std::vector<std::string> names;
  // Gives an empty text when nothing was opened, which is what the refused links expect.
  std::string last() const { return names.empty() ? std::string() : names.back(); }
};

TEST_F(gstcr_form_test, links_on_the_note_check_before_they_open) {
  // The program folder is a setting of the whole process; it is remembered here and put back at
  // the end.
  const std::filesystem::path was = base::program_folder();
  base::set_program_folder(b.program);
  ctx.company.org_code = "ABC";
  // Note 1 has an IRN and an open date, note 2 has no IRN and a locked date, so the two take
  // different ways through the links' checks.
  b.note("C", 1, date(2024, 6, 5), {{"im_irn", "IRN1"}, {"im_tax", base::decimal::parse("18")}});
  b.note("C", 2, date(2024, 7, 5));
  b.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 7, 31)}});
  // The voucher of note 1: two legs of "SR" voucher 7, and one of another kind's note 1.
  for (auto [abc, no] : {std::pair{"D", 3}, std::pair{"C", 7}, std::pair{"C", 7}})
    b.area("vou_trn").append({{"vou_type", "SR"},
                              {"vou_abc", abc},
                              {"vou_sr", " "},
                              {"vou_bno", "1"},
                              {"vou_no", value(no)},
                              {"vou_date", date(2024, 6, 5)}});
  // Code 9999 is absent from hsn_sac and 1006 is present, so exactly one of these two lines is to
  // be reported.
  b.area("srdata").append({{"id_vr", "C"},
                           {"id_num", value(1)},
                           {"id_icode", "0010"},
                           {"id_hsn", "9999"},
                           {"id_qty", base::decimal::parse("1")}});
  b.area("srdata").append({{"id_vr", "C"},
                           {"id_num", value(1)},
                           {"id_icode", "0011"},
                           {"id_hsn", "1006"},
                           {"id_qty", base::decimal::parse("1")}});
  b.area("hsn_sac").append({{"hsn_code", "1006"}});
  opened_log seen;
  table::session& s = *b.s;
  prog.forms().add_routine(names::crprint,
                           [&](platform::program&, QWidget*) { seen.names.push_back("crprint"); });
  // These stubs log the number of the current srmst record, which shows that the form moved the
  // table to its own note before opening them.
  for (const char* n : {"myirn1", "cancr"})
    prog.forms().add_routine(platform::name<>{n}, [&seen, &s, n](platform::program&, QWidget*) {
      table::area& sr = s.select("srmst");
      seen.names.push_back(std::string(n) + " " + sr.number("im_num").str());
    });
  prog.forms().add_routine(
      entry::names::vouprn1, [&](platform::program&, QWidget*, const entry::names::voucher_key& k) {
        seen.names.push_back("vouprn1 " + std::to_string(k.number) + " " +
                             (k.day.empty() ? "" : k.day.dmy()) + " " + k.type);
      });
  // The document tools are the real ones, since the QR button's checks and its folder are part of
  // what is tested.
  side::register_documents(prog, s, {});
  prog.forms().add_routine(common::names::err, [&](platform::program&, QWidget*) {
    table::area& a = s.select("alert");
    std::string rows;
    // The rows are collected when the alert form would open, with blanks cut off at the end.
    a.scan([&](table::area& r) { rows += base::rtrim(r.text("note")) + ";"; });
    seen.names.push_back("err " + rows);
  });
  auto f = open_form("C", 1);
  auto& u = f->ui();
  EXPECT_EQ(u.taxrt->text(), "18.00");
  EXPECT_EQ(u.kind->text(), "C");
  // The picture is filed by company code, year, and then kind and number: C1.png for credit note
  // 1.
  const std::filesystem::path qr = b.program / "tools" / "QRCODE" / "ABC" / "2024" / "C1.png";
  struct link_case {
    long note;
    QPushButton* Ui::gstcr::*link;
    const char* said;
    const char* opened;
  } cases[] = {
      {1, &Ui::gstcr::btnprint, "box:First Generate QR-Code Print Debit/Credit Note", ""},
      {2, &Ui::gstcr::qrcode, "box:E-INVOICE IRN Empty", ""},
      {1, &Ui::gstcr::qrcode, "box:QR-Code Generated.....", "myirn1 1"},
      {1, &Ui::gstcr::btnprint, "", "crprint"},  // the picture is there now
      {2, &Ui::gstcr::cancelnote, "alert:Data Lock for This Period", ""},
      {1, &Ui::gstcr::cancelnote, "", "cancr 1"},
      {1, &Ui::gstcr::prnvou, "", "vouprn1 7 05/06/2024 SR"},
      {2, &Ui::gstcr::prnvou, "", "vouprn1 0  "},
      {1, &Ui::gstcr::chkhsn, "", "err Wrong HSN : 9999         - RICE;"},
      {2, &Ui::gstcr::chkhsn, "box:All HSN OK", ""},
  };
  // The order of the cases matters. Print is refused for note 1 at first, the QR link then makes
  // the folder, and after the picture is put there the same Print link opens. Note 2 has no
  // voucher, and its voucher print opens with number 0 and an empty day and type.
  for (const link_case& c : cases) {
    SCOPED_TRACE(std::string(c.opened) + c.said);
    f->init(c.note);
    if (c.note == 1 && std::string(c.opened) == "crprint") {
      // The folder was made by the QR case before; the stub wrote no picture, so the test puts a
      // file there. Its content is no real image, and Print is satisfied with it being there.
      ASSERT_TRUE(std::filesystem::exists(qr.parent_path()));
      std::ofstream(qr) << "png";
    }
    msg.clear();
    seen.names.clear();
    if (std::string_view(c.said).starts_with("box:")) msg.answer(runtime::choice::ok);
    ASSERT_TRUE((u.*c.link)->isEnabled());
    QTest::mouseClick(u.*c.link, Qt::LeftButton);
    std::string shown;
    for (const runtime::shown& m : msg.log())
      shown += std::string(shown.empty() ? "" : ";") +
               (m.what == runtime::shown::kind::alert ? "alert:" : "box:") + m.text;
    EXPECT_EQ(shown, c.said);
    // Compared together with the messages, so a refused link that opened its form all the same
    // would fail.
    EXPECT_EQ(seen.last(), c.opened);
    // Coming back from a link has to leave the form on the note it started from.
    EXPECT_EQ(u.num->text().toLong(), c.note);  // the note shown again
  }
  base::set_program_folder(was);
}

// Goes through the helps offered while a new note is entered: the panel of earlier rates, the list
// of earlier descriptions, and the import of challan lines, which comes last because it throws
// away what was entered.
TEST_F(gstcr_form_test, earlier_rates_descriptions_and_a_challan_import_on_a_new_note) {
  // Both switches are set before the form opens; they belong to the earlier rates and to the
  // challan import tested below.
  b.printset({{"lastrate", "Y"}, {"chl_pick", "Y"}});
  b.note("C", 1, date(2024, 6, 1));
  // Two earlier sales lines of the same item and party, dated 1 and 2 June, so that the order in
  // the panel can be checked. No srmst row is made for number 2, so 2 is still free for the new
  // note.
  for (auto [num, rate] : {std::pair{1, "50"}, std::pair{2, "55"}})
    b.area("srdata").append({{"id_vr", "C"},
                             {"id_num", value(num)},
                             {"id_date", date(2024, 6, num)},
                             {"id_ccode", "0100"},
                             {"id_icode", "0010"},
                             {"id_qty", base::decimal::parse("2")},
                             {"id_rate", base::decimal::parse(rate)}});
  // Two receipts of the item with different descriptions, so the list has a second row to choose.
  for (const char* d : {"5 KG BAG", "10 KG BAG"})
    b.area("mr_trn").append(
        {{"mrt_icode", "0010"}, {"mrt_idesc", d}, {"mrt_date", date(2024, 5, 2)}});
  b.area("chlmst").append({{"im_vr", "C"}, {"im_num", value(4)}, {"im_ccode", "0100"}});
  b.area("chldata").append({{"id_vr", "C"},
                            {"id_num", value(4)},
                            {"id_icode", "0011"},
                            {"id_qty", base::decimal::parse("6")},
                            {"id_rate", base::decimal::parse("10")},
                            {"id_amt", base::decimal::parse("60")}});
  std::string headed;
  table::session& s = *b.s;
  prog.forms().add_routine(
      names::chlimport, [&](platform::program&, QWidget*, const std::string& party) {
        headed = party;
        // Plays the user who marks every challan offered and confirms. The form has filled tmpchl
        // before this runs and reads the marks afterwards.
        s.select("tmpchl").scan([](table::area& a) { a.replace({{"ok", "Y"}}); });
      });
  auto f = open_form("C", 1);
  auto& u = f->ui();
  EXPECT_TRUE(f->earlier()->isHidden());
  alt(*f, Qt::Key_A);
  ASSERT_TRUE(leave(u.num, "2"));
  header(*f);
  EXPECT_TRUE(u.chlimport->isVisible());
  // The item taken: its earlier rates to the party, newest first.
  u.grid->setFocus();
  u.grid->setCurrentIndex(u.grid->model()->index(0, 1));
  cell("0010");
  // isHidden tells whether the panel itself was hidden, without regard to the state of its parent
  // window.
  ASSERT_FALSE(f->earlier()->isHidden());
  auto* panel = f->earlier()->model();
  ASSERT_EQ(panel->rowCount(), 2);
  EXPECT_EQ(panel->headerData(3, Qt::Horizontal).toString(), "Prev.Rates");
  // Row 0 is number 2 of 2 June, ahead of number 1 of the day before.
  EXPECT_EQ(panel->index(0, 1).data().toString().trimmed(), "C-    2");
  // "*" in the size cell: the item's earlier descriptions; the second is taken.
  QStringList listed;
  // The rows are copied while the list is open, then Down and Return take the second one.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(c);
    for (int i = 0; i < c->list()->count(); ++i) listed << c->list()->item(i)->text().trimmed();
    QTest::keyClick(c->list(), Qt::Key_Down);
    QTest::keyClick(c->list(), Qt::Key_Return);
  });
  cell("*");
  EXPECT_EQ(listed, (QStringList{"5 KG BAG", "10 KG BAG"}));
  EXPECT_EQ(first_line({"id_idesc"}), "10 KG BAG");
  // The list was a window of its own, so the form has to be active again before the grid can take
  // keys.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  u.grid->setFocus();
  // Column 4 is the HSN cell; three Enters lead from there to the quantity.
  u.grid->setCurrentIndex(u.grid->model()->index(0, 4));
  // The rate hides the panel.
  for (const char* c : {"", "", "", "5", "", "40"}) cell(c);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->earlier()->isHidden());
  // The next line's item: the panel again, over the cursor made anew.
  ASSERT_EQ(f->lines()->row_total(), 2);
  u.grid->setFocus();
  u.grid->setCurrentIndex(u.grid->model()->index(1, 1));
  cell("0010");
  ASSERT_FALSE(f->earlier()->isHidden());
  // Painting at once makes the panel read its rows from the new cursor; rows held over from the
  // old one would show up here.
  f->earlier()->repaint();
  EXPECT_EQ(f->earlier()->model()->rowCount(), 2);
  // The challan import replaces the lines with the marked challans' lines.
  QTest::mouseClick(u.chlimport, Qt::LeftButton);
  // The routine is given the party's name, not its code 0100.
  EXPECT_EQ(headed, "ABC TRADERS");
  // The two lines entered by keys are gone and the one challan line stands alone.
  EXPECT_EQ(f->lines()->row_total(), 1);
  // The amount is 6 x 10 = 60, and id_chlno keeps the number of the challan the line came from.
  EXPECT_EQ(first_line({"id_icode", "id_qty", "id_amt", "id_chlno"}), "0011|6|60|4");
}

// The same columns carry other captions when the trade switch is on; column 8, for instance, still
// holds the quantity but is headed Weight. The switch is set before the form opens, as the
// captions are read from the grid right after.
TEST_F(gstcr_form_test, trade_switches_reshape_the_grid) {
  b.printset({{"paint", "Y"}});
  auto f = open_form("C", 0);
  auto* m = f->ui().grid->model();
  EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), "BAGS");
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Packing");
  EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), "Weight");
}

TEST_F(gstcr_form_test, a_bill_chosen_over_a_first_line_with_a_quantity_offers_no_import) {
  // The bill has another item, 0011 with quantity 9, so an import would be seen at once in the
  // first line. It is dated before the note and belongs to the same party.
  b.area("billmst").append({{"im_vr", "G"},
                            {"im_sr", " "},
                            {"im_num", value(5)},
                            {"im_date", date(2024, 6, 1)},
                            {"im_ccode", "0100"}});
  b.area("billdata")
      .append({{"id_vr", "G"},
               {"id_sr", " "},
               {"id_num", value(5)},
               {"id_icode", "0011"},
               {"id_qty", base::decimal::parse("9")}});
  auto f = open_form("C", 0);
  auto& u = f->ui();
  alt(*f, Qt::Key_A);
  header(*f);
  line(*f, "0010", "2", "50");
  // The list of bills opens when the "*" is left; Enter takes its first row, which is the one bill
  // there is.
  vemo::testing::when_modal([](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });
  msg.clear();
  EXPECT_TRUE(leave(u.refno, "*"));
  // The box is filled with the bill's kind and number, followed by the financial year.
  EXPECT_EQ(u.refno->text(), "G5/2024-2025");
  // The first line already has a quantity, so no question about taking over the bill's lines may
  // appear.
  EXPECT_TRUE(msg.log().empty()) << msg.log().front().text;
  EXPECT_EQ(first_line({"id_icode", "id_qty"}), "0010|2");
}

// A "+" in the Code cell of the blank line is a shortcut for saving, and leads through the same
// totals form as F3.
TEST_F(gstcr_form_test, plus_in_the_code_cell_saves_through_the_totals_form) {
  auto f = open_form("C", 0);
  auto& u = f->ui();
  alt(*f, Qt::Key_A);
  header(*f);
  line(*f, "0010", "2", "50");
  bool seen = false;
  vemo::testing::when_modal([&](QWidget* w) {
    seen = qobject_cast<crinfo2*>(w) != nullptr;
    press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  });
  u.grid->setFocus();
  // Row 1 is the blank line that appeared after the rate of row 0 was confirmed.
  u.grid->setCurrentIndex(u.grid->model()->index(1, 1));
  cell("+");
  QCoreApplication::processEvents();  // the keys the cell left: Alt+S on the form
  EXPECT_TRUE(seen);
  // The line in which the "+" was typed must not be stored along with the real one.
  EXPECT_EQ(b.rows("srdata", {"id_icode", "id_qty"}), (std::vector<std::string>{"0010|2"}));
  EXPECT_EQ(f->note().addmod, 0);
}

}  // namespace
}  // namespace vemo::gst::notes
