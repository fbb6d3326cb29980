// The export packing list form and its print, driven with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/packing_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_expbatch.h"
#include "ui_exppack.h"
#include "ui_packprn.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Holds what the tests share: a program whose preview output is caught in `previewed`, one export
// bill P 12 selected in billmst, and one tmpbill line to import. A handler passed to `when_modal`
// is set up before the window it serves opens, because opening a form holds the test's own code
// until that window closes.
class packing_forms : public ::testing::Test {
 protected:
  // The order matters: the Qt application has to exist before any widget is built, and the outputs
  // must be filled in before `register_side` takes them by move.
  packing_forms() {
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    doc_outputs out;
    // The document arrives by reference, so `push_back` keeps a copy that can still be examined
    // after the print form has closed.
    out.preview = [this](const platform::report_document& doc, const std::string&) {
      previewed.push_back(doc);
    };
    register_side(prog, *y.s, std::move(out));
    y.account("0100", "FOREIGN BUYER");
    y.bill("P", 12, date(2024, 6, 5), {{"im_ccode", "0100"}});
    // The form takes its bill from the current row of billmst rather than from an argument;
    // `no_bill_is_refused` shows what happens when that row is past the end.
    y.area("billmst").go_top();
    table::area& tmp = create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    // This single line is why an import gives exactly one packing row in the tests below.
    tmp.append({{"id_iname", "BLUE PEN"}, {"id_qty", value(decimal(10))}});
  }
  ~packing_forms() override { vemo::testing::close_top_levels(); }

  testing::sale_year y{"gst_side_packf"};
  runtime::scripted_messages msg;
  // Declared after `msg`, since members are built in declaration order and the initialiser takes a
  // reference to it.
  platform::program prog{y.ctx, msg};
  std::vector<platform::report_document> previewed;
};

TEST_F(packing_forms, import_save_print_and_delete_answered_no) {
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<exppack*>(w);
    ASSERT_TRUE(f);
    // Placed before the remaining checks: a failing ASSERT returns from this lambda alone, and the
    // guard's destructor still runs on that early return.
    vemo::testing::close_on_exit guard{w};
    auto& u = f->ui();
    // Save is disabled until Add/Modify is clicked, and is expected to be disabled again once the
    // list has been saved.
    EXPECT_FALSE(u.save->isEnabled());
    u.addmod->click();
    u.import->click();
    EXPECT_EQ(f->rows().row_total(), 1);
    // Enter in the last column of the last row adds a row.
    auto* g = u.grid;
    const QModelIndex gross = f->rows().index(0, 9);
    g->setCurrentIndex(gross);
    g->setFocus();
    // `edit` has to come before `indexWidget`: the line edit looked up next exists only while the
    // cell is being edited.
    g->edit(gross);
    auto* e = qobject_cast<QLineEdit*>(g->indexWidget(gross));
    ASSERT_TRUE(e);
    QTest::keyClicks(e, "12.5");
    QTest::keyClick(e, Qt::Key_Return);
    // Runs the event loop briefly so that work queued by the Return key is done before the rows
    // are counted.
    QTest::qWait(20);
    EXPECT_EQ(f->rows().row_total(), 2);
    // The typed 12.5 is shown with two decimals, and the new empty row adds nothing to the total.
    EXPECT_EQ(u.totgrs->text(), "12.50");
    u.save->click();
    EXPECT_EQ(f->rows().row_total(), 1);  // the empty row is not saved
    EXPECT_FALSE(u.save->isEnabled());
    // Print: tmppack as it stands, on the screen.
    when_modal([&](QWidget* p) {
      auto* pp = dynamic_cast<packprn*>(p);
      ASSERT_TRUE(pp);
      // Screen leads to the preview output set in the fixture; Close then ends this inner window,
      // so that the click on Print below can return.
      pp->ui().screen->click();
      pp->ui().close->click();
    });
    u.print->click();
    // The answer is queued before the click, because the delete asks its question while the click
    // is still running.
    msg.answer(runtime::choice::no);
    u.del->click();
  });
  prog.forms().open(names::exppack, nullptr);
  // One click on Screen with the copy box left alone gives one document.
  ASSERT_EQ(previewed.size(), 1u);
  bool pen = false;
  for (const auto& t : previewed[0].texts(0)) pen = pen || t.find("BLUE PEN") != std::string::npos;
  EXPECT_TRUE(pen);
  // No was answered: the form closed and the rows stay.
  table::area& ep = y.area("exppack");
  EXPECT_EQ(ep.count_visible(), 1u);
}

// Leaving "HSN" with printset batch "Y" opens expbatch on the row; its "*" list
// offers the batches sold of the bill's line at the row's position.
TEST_F(packing_forms, batch_of_a_row_from_the_list_of_the_bills_line) {
  y.printset({{"batch", "Y"}});
  table::area& lines = y.area("billdata");
  // Row 0 of the packing list matches this first line of bill P 12, which supplies the item code
  // 0012. The line carries no batch itself, so B7 has to come from the sale below.
  lines.append({{"id_vr", "P"},
                {"id_sr", " "},
                {"id_num", value(12LL)},
                {"id_icode", "0012"},
                {"id_qty", value(decimal(10))}});
  lines.append({{"id_vr", "G"},  // an earlier sale of the item, with its batch
                {"id_num", value(3LL)},
                {"id_icode", "0012"},
                {"id_batch", "B7"},
                {"id_mfgdt", date(2024, 1, 2)},
                {"id_expdt", date(2026, 1, 2)}});
  // Set in the innermost handler and checked after the form closes, so a list that never opened
  // fails the test instead of passing unnoticed.
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<exppack*>(w);
    ASSERT_TRUE(f);
    vemo::testing::close_on_exit guard{w};
    auto& u = f->ui();
    u.addmod->click();
    u.import->click();
    auto* g = u.grid;
    const QModelIndex hsn = f->rows().index(0, 5);
    g->setCurrentIndex(hsn);
    g->setFocus();
    g->edit(hsn);
    auto* e = qobject_cast<QLineEdit*>(g->indexWidget(hsn));
    ASSERT_TRUE(e);
    QTest::keyClicks(e, "3004");
    QTest::keyClick(e, Qt::Key_Return);
    // Set after the Return key and before `qWait`, so the batch window opens while `qWait` runs
    // the event loop. The list handler nested inside is likewise set before the "*" that calls it.
    when_modal([&](QWidget* b) {
      auto* eb = dynamic_cast<expbatch*>(b);
      ASSERT_TRUE(eb);
      auto& bu = eb->ui();
      when_modal([&](QWidget* list) {
        listed = true;
        QTest::keyClick(list, Qt::Key_Return);
      });
      bu.batchno->setFocus();
      QTest::keyClicks(bu.batchno, "*");
      QTest::keyClick(bu.batchno, Qt::Key_Return);
      EXPECT_EQ(bu.batchno->text(), "B7");
      // Dates are shown day first: date(2024, 1, 2), the second of January, reads 02/01/2024.
      EXPECT_EQ(bu.mfgdt->text(), "02/01/2024");
      EXPECT_EQ(bu.expdt->text(), "02/01/2026");
      bu.expdt->setFocus();
      QTest::keyClick(bu.expdt, Qt::Key_Return);  // leaving "Exp.Date" writes and closes
    });
    QTest::qWait(50);
    table::area& tmp = *y.s->find("tmppack");
    tmp.go_top();
    EXPECT_EQ(base::alltrim(tmp.get("id_batch").text()), "B7");
    EXPECT_EQ(tmp.get("id_mfgdt").day(), date(2024, 1, 2));
    EXPECT_EQ(tmp.get("id_expdt").day(), date(2026, 1, 2));
    // The HSN code typed before the batch window opened must still be in the row after that window
    // has written its own fields.
    EXPECT_EQ(base::alltrim(tmp.get("hsncd").text()), "3004");
  });
  prog.forms().open(names::exppack, nullptr);
  EXPECT_TRUE(listed);
}

TEST_F(packing_forms, batch_fields_start_from_the_row_and_esc_writes_them) {
  table::area& tmp = make_tmppack(*y.s);
  // A blank first row puts OLD1 in row 2, so the test can tell whether the form writes to the
  // current row or to the first one.
  tmp.append_blank();
  tmp.append({{"id_batch", "OLD1"}, {"id_expdt", date(2025, 3, 31)}});
  when_modal([&](QWidget* w) {
    auto* eb = dynamic_cast<expbatch*>(w);
    ASSERT_TRUE(eb);
    auto& u = eb->ui();
    EXPECT_EQ(u.batchno->text(), "OLD1");
    EXPECT_EQ(u.expdt->text(), "31/03/2025");
    // Without the selection the typed text would be added to OLD1 instead of replacing it.
    u.batchno->selectAll();
    QTest::keyClicks(u.batchno, "new2");  // capitals as typed
    QTest::keyClick(u.batchno, Qt::Key_Return);
    QTest::keyClicks(u.mfgdt, "01/04/2024");
    QTest::keyClick(u.mfgdt, Qt::Key_Escape);
  });
  prog.forms().open(names::expbatch, nullptr);
  tmp.go(2);
  EXPECT_EQ(base::alltrim(tmp.get("id_batch").text()), "NEW2");
  EXPECT_EQ(tmp.get("id_mfgdt").day(), date(2024, 4, 1));
  // The expiry date was never touched, so writing the fields back must return it unchanged.
  EXPECT_EQ(tmp.get("id_expdt").day(), date(2025, 3, 31));
  tmp.go(1);
  EXPECT_EQ(base::alltrim(tmp.get("id_batch").text()), "");
}

TEST_F(packing_forms, a_batch_date_is_stored_as_typed) {
  table::area& tmp = make_tmppack(*y.s);
  tmp.append({{"id_batch", "OLD1"}});
  // Three ways to type 1 April 2024: six digits, eight digits, and slashes with a two-digit year.
  // All must store the same date.
  for (const char* typed : {"010424", "01042024", "01/04/24"}) {
    SCOPED_TRACE(typed);
    when_modal([&](QWidget* w) {
      auto* eb = dynamic_cast<expbatch*>(w);
      ASSERT_TRUE(eb);
      eb->ui().mfgdt->setFocus();
      eb->ui().mfgdt->selectAll();
      QTest::keyClicks(eb->ui().mfgdt, typed);
      QTest::keyClick(eb->ui().mfgdt, Qt::Key_Escape);  // written without leaving the box
    });
    prog.forms().open(names::expbatch, nullptr);
    tmp.go(1);
    EXPECT_EQ(tmp.get("id_mfgdt").day(), date(2024, 4, 1));
    // Clears the date so that the next pass cannot succeed on the value left by this one.
    tmp.replace({{"id_mfgdt", date()}});
  }
}

TEST_F(packing_forms, no_bill_is_refused) {
  table::area& bm = y.area("billmst");
  // Skipping on from the last row leaves billmst past its end, with no current bill. No modal
  // handler is set, as the refusal must come before any window opens.
  bm.go_bottom();
  bm.skip();
  prog.forms().open(names::exppack, nullptr);
  EXPECT_EQ(msg.alerts(), (std::vector<std::string>{"Invoice Not Found"}));
}

// packprn over tmppack as it stands, as a table: "Copy" 0 (or less) prints and
// previews nothing while PDF still writes one copy; "Copy" 3 with Screen gives
// three previews one after the other; Print sends every copy once; an empty
// tmppack runs the layout over no rows. tmppack and billmst keep their rows, and
// billmst stays selected.
TEST_F(packing_forms, packprn_copies_by_output) {
  // One case: the text of the copy box, the output letter given to `output` (P print, S screen, D
  // PDF), the number of tmppack rows, and the calls expected in order.
  struct kase {
    const char* copy;
    char how;
    int rows;
    std::vector<std::string> made;  // "print:<pages>", "preview", "pdf"
  };
  const std::vector<kase> cases = {
      {"0", 'P', 2, {}},
      {"0", 'S', 2, {}},
      {"-1", 'S', 2, {}},
      {"0", 'D', 2, {"pdf", "preview"}},
      {"3", 'D', 2, {"pdf", "preview"}},
      {"3", 'S', 2, {"preview", "preview", "preview"}},
      {"2", 'P', 2, {"print:2"}},
      {"1", 'S', 0, {"preview"}},
  };
  base::set_program_folder(y.program);
  const std::filesystem::path pdf = y.program / "xlsfile" / "Packlist.pdf";
  for (const kase& k : cases) {
    std::vector<std::string> made;
    doc_outputs out;
    out.print = [&](const platform::report_document& d) {
      // The page count shows how copies reach the printer: "Copy" 2 gives one call with two pages,
      // recorded as print:2, not two calls.
      made.push_back("print:" + std::to_string(d.pages.size()));
    };
    out.preview = [&](const platform::report_document&, const std::string&) {
      made.push_back("preview");
    };
    out.pdf = [&](const platform::report_document&, const std::string& path) {
      made.push_back("pdf");
      EXPECT_EQ(std::filesystem::path(path), pdf);
    };
    table::area& tmp = make_tmppack(*y.s);
    for (int r = 0; r < k.rows; ++r)
      tmp.append({{"p_cont", "C" + std::to_string(r)}, {"pdesc", "BLUE PEN"}});
    // With no rows there is no row 1 to stand on, so both the move and the later check of the
    // position are skipped.
    if (k.rows) tmp.go(1);
    table::area& bm = y.area("billmst");
    const uint32_t bill_row = bm.recno();
    y.s->select("billmst");
    // The form is built directly and never opened as a modal window, so `output` runs in line and
    // no handler is needed.
    packprn f(prog, *y.s, out);
    f.ui().copy->setText(k.copy);
    f.output(k.how);
    EXPECT_EQ(made, k.made) << k.copy << " " << k.how;
    EXPECT_EQ(y.s->current().alias(), "billmst");
    EXPECT_EQ(bm.recno(), bill_row);
    EXPECT_EQ(tmp.reccount(), static_cast<uint32_t>(k.rows));
    if (k.rows) {
      EXPECT_EQ(tmp.recno(), 1u);
    }
  }
  // The program folder is set through a free function and would outlast this test, so it is put
  // back for those that follow.
  base::set_program_folder({});
}

}  // namespace
}  // namespace vemo::gst::side
