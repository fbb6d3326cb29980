// The packing-wise stock summary from the billing menu, keys only, through the
// real windows: group-wise, a group's items, an item's stock ledger in the
// viewer and the voucher of a movement, the workbook, Close twice. And the
// ledger's keys loaded into cb.
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "../../startup/forms/billing_fixture.h"
#include "../reports/stock_reports.h"
#include "base/paths.h"
#include "data/names.h"
#include "data/open.h"
#include "output/forms/register.h"
#include "output/forms/report_cursor.h"
#include "output/forms/viewers.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"
#include "startup/billing/forms/invoice.h"
#include "stock/forms/register.h"
#include "stock/reports/forms/stklgr2.h"
#include "stock/reports/forms/stkrep2.h"
#include "stock/reports/forms/stksum1.h"
#include "stock/reports/stkrep2.h"
#include "support/files.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_stklgr2.h"
#include "ui_stksum1.h"

namespace vemo::stock {
namespace {

using base::decimal;
using table::value;
using vemo::testing::stock_reports;
using vemo::testing::stock_year;
using vemo::testing::when_modal;

// The target is looked up for each key, so the same call works in whichever of the nested windows
// is in front.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }

// Two groups with one item each and a single receipt. SOAP opens with 18 and receives 5, giving
// 23; at 12 to a case that is 1 case and 11 loose, the figures the tests look for. WAX has a pack
// of 0 and no movement.
class packing_road : public startup::testing::billing_test {
 protected:
  packing_road() {
    const auto year = root / "ABC" / "2024";
    s->close_all();
    stock_year::make(year, "items", stock_reports::items_columns());
    stock_year::make(year, "mr_trn", stock_reports::mr_columns());
    stock_year::make(year, "grp_mst", {{"group_code", 'C', 4}, {"group_name", 'C', 30}});
    stock_year::rows(*s, "grp_mst",
                     {{{"group_code", value("G1")}, {"group_name", value("ALPHA")}},
                      {{"group_code", value("G2")}, {"group_name", value("BETA")}}});
    auto item = [](const char* code, const char* desc, const char* grp, int oqty, int pack) {
      return table::changes{{"item_code", value(code)},          {"item_desc", value(desc)},
                            {"item_grpcd", value(grp)},          {"item_unit", value("PCS")},
                            {"item_oqty", value(decimal(oqty))}, {"item_rate4", value(decimal(8))},
                            {"item_pack", value(decimal(pack))}};
    };
    stock_year::rows(*s, "items",
                     {item("0001", "SOAP", "G1", 18, 12), item("0002", "WAX", "G2", 3, 0)});
    stock_year::rows(*s, "mr_trn",
                     {{{"mrt_num", value(7)},
                       {"mrt_date", value(base::date(2024, 5, 5))},
                       {"mrt_stkdt", value(base::date(2024, 5, 5))},
                       {"mrt_type", value("JV")},
                       {"mrt_io", value("I")},
                       {"mrt_icode", value("0001")},
                       {"mrt_qty", value(decimal(5))},
                       {"mrt_rate", value(decimal(9))},
                       {"mrt_amt", value(decimal(45))},
                       {"mrt_nart", value("JOURNAL RECEIPT")}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.year.org_ptr = "L";
    // These folders and the layouts are settings of the whole process, not of this object, so the
    // destructor has to put them back or later tests would write into this one's folder.
    base::set_drive_root(root);
    base::set_report_folder(root / "reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    output::register_names(prog, program_sv);
    register_names(prog, program_sv);
    // Takes the place of the voucher window: it only notes the key it was called with, so the test
    // can see which voucher the viewer asked for.
    prog.forms().add_routine(data::names::voucher,
                             [this](platform::program&, QWidget*,
                                    const data::names::voucher_key& k) { opened_voucher = k; });
  }
  ~packing_road() override {
    // Windows go first, while the folders they may still use are set.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    base::set_report_folder({});
    platform::set_installed_layouts({});
  }
  data::names::voucher_key opened_voucher;
};

// The windows nest, and so do the handlers: each is set up just before the key that opens its
// window, and that key returns only when the window has closed. Each handler must therefore close
// its own window with Escape, or the test would hang.
TEST_F(packing_road, group_wise_items_ledger_workbook_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().stksum1->isEnabled());

  bool viewed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<reports::stksum1*>(w);
    ASSERT_TRUE(f);
    f->ui().kind2->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(f->ui().kind2->isChecked());
    when_modal([&](QWidget* g) {
      auto* grid = qobject_cast<reports::stklgr2*>(g);
      ASSERT_TRUE(grid);
      const QSize size = grid->sizeHint().expandedTo(grid->minimumSize());
      EXPECT_LE(size.width(), 1366);
      EXPECT_LE(size.height(), 728);
      ASSERT_EQ(grid->view().rows.size(), 2u);  // ALPHA, BETA
      // Enter on ALPHA: its item, 23 = 1 case and 11 loose
      grid->rows().setFocus();
      key(Qt::Key_Return);
      ASSERT_EQ(grid->view().rows.size(), 1u);
      // 23 pieces at 12 to a case: the case total counts whole cases only, and the total in pieces
      // is kept apart from it.
      EXPECT_EQ(grid->ui().totcase->text(), "1.00");
      EXPECT_EQ(grid->ui().totcls->text(), "23.000");
      // Enter on SOAP: its stock ledger in the viewer; Enter on the movement
      bool ledger = false;
      when_modal([&](QWidget* v) {
        auto* viewer = qobject_cast<output::showdet*>(v);
        ASSERT_TRUE(viewer);
        table::area& cb = *s->find("cb");
        int row = -1;
        // Records count from 1 and the viewer's lines from 0, so record r is reached by pressing
        // Down r - 1 times from the top. The line is searched for by voucher number, so headings
        // above it may change.
        for (uint32_t r = 1; r <= cb.reccount(); ++r) {
          cb.go(r);
          if (cb.get("vno").number() == decimal(7)) row = static_cast<int>(r) - 1;
        }
        ASSERT_GE(row, 0);
        for (int i = 0; i < row; ++i) key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(opened_voucher.number, 7);
        EXPECT_EQ(opened_voucher.type, "JV");
        ledger = true;
        key(Qt::Key_Escape);
      });
      key(Qt::Key_Return);
      EXPECT_TRUE(ledger);
      EXPECT_EQ(ctx.doc.preop, "Y");
      // "Export to Xls"
      grid->ui().excel->setFocus();
      key(Qt::Key_Space);
      const auto book = root / "xlsfile" / "Stocksum2.xlsx";
      ASSERT_TRUE(std::filesystem::exists(book));
      platform::workbook_template t(book.string());
      EXPECT_EQ(t.value("Stocksum2!C7"), "SOAP");
      // The cells hold text padded on the left to a fixed width, not numbers, so the blanks are
      // part of the comparison.
      EXPECT_EQ(t.value("Stocksum2!H7"), "      1.00");
      EXPECT_EQ(t.value("Stocksum2!I7"), "    11.000");
      EXPECT_EQ(t.value("Stocksum2!J7"), "      23.000");
      // The total follows directly in row 8 because ALPHA has a single item, in row 7.
      EXPECT_EQ(t.value("Stocksum2!B8"), "TOTAL: ");
      // Close: back to the groups; Close again: the grid closes
      grid->rows().setFocus();
      // The first Escape only goes up one level, from the items to the groups. The second, at the
      // group level, closes the window.
      key(Qt::Key_Escape);
      EXPECT_EQ(grid->view().rows.size(), 2u);
      viewed = true;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_V);
    EXPECT_TRUE(viewed);
    // Sent to the window itself, so it does not depend on where the focus went when the grid
    // closed.
    QTest::keyClick(w, Qt::Key_Escape);
  });
  m.activateWindow();
  QApplication::processEvents();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_K));  // "S Pac&king Wise Stock Report"
  ASSERT_TRUE(viewed);
}

// The keys of the screen's movement lines fill vno, vdt, vtyp and bal; the other
// lines none. The records are those the viewer's load of the file makes. A file
// that cannot be written is the error and leaves cb as it was.
TEST_F(packing_road, ledger_keys_load_into_cb) {
  // The ledger reads these tables from the session, so they are opened before it is built.
  data::open_all(*s, {"items", "mr_trn", "grp_mst"});
  reports::ledger_options o;
  o.from = base::date(2024, 4, 1);
  o.to = base::date(2025, 3, 31);
  o.org_name = "ABC";
  table::area& cb = reports::ledger_cb(*s, o);
  // Joins the raw records into one string, so two tables compare equal only if each byte of each
  // record agrees, in the same order.
  const auto records = [](table::area& a) {
    std::string all, rec;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.data().load(r, rec);
      all += rec;
    }
    return all;
  };
  const std::string loaded = records(cb);
  {
    // Made with cb's own layout, as the comparison is of raw records. It is filled from the file
    // that ledger_cb wrote, the way the viewer would do it.
    table::area& file = s->create_cursor("cb_file", cb.layout());
    output::append_report(file, reports::ledger_file().string());
    EXPECT_EQ(records(file), loaded);
  }
  const auto was = base::report_folder();
  // A plain file stands where the report folder should be, so no report can be created below it,
  // whatever rights the process has.
  vemo::testing::write_file(root / "blocked", "a file, not a folder");
  base::set_report_folder(root / "blocked");
  try {
    reports::ledger_cb(*s, o);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write report file"), std::string::npos);
  }
  // Put back before the checks, so that a failure there does not leave the blocked folder set.
  base::set_report_folder(was);
  EXPECT_EQ(records(s->select("cb")), loaded);
  int keyed = 0;
  for (uint32_t r = 1; r <= cb.reccount(); ++r) {
    cb.go(r);
    // A voucher number of zero marks a line that is no movement, such as a heading. Its date and
    // type must be empty too, or Enter on it could open a voucher.
    if (cb.get("vno").number().is_zero()) {
      EXPECT_TRUE(cb.get("vdt").day().empty());
      EXPECT_EQ(base::rtrim(cb.get("vtyp").text()), "");
      continue;
    }
    ++keyed;
    EXPECT_EQ(cb.get("vdt").day(), base::date(2024, 5, 5));
    EXPECT_EQ(cb.get("vtyp").text(), "JV");
    // The balance after the movement: 18 at the opening and 5 received.
    EXPECT_EQ(cb.get("bal").number(), decimal(23));
    // The printed line itself begins with the same date between bars, 12 characters in all, so the
    // keys sit on the line they describe.
    EXPECT_EQ(base::rtrim(cb.get("narr").text()).substr(0, 12), "|05/05/2024|");
  }
  // Without this count the loop would also pass if no line had been given its keys.
  EXPECT_EQ(keyed, 1);
}

}  // namespace
}  // namespace vemo::stock
