// The quarterly return's window: its read-only pages over a computed quarter,
// the dealer's details of page 8, the payments and remarks of the quarter, and
// the road by keys from the quick menu's "Vat Return New".
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <functional>

#include "../../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "setup/names.h"
#include "platform/credentials.h"
#include "platform/report_layout.h"
#include "ui_vatprn.h"
#include "startup/billing/forms/menu.h"
#include "support/files.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_menu.h"
#include "ui_vat15.h"
#include "ui_vatinfo.h"
#include "ui_vatnote.h"
#include "ui_commerr.h"
#include "ui_fltsum.h"
#include "platform/forms/choice_list.h"
#include "vat/forms/register.h"
#include "vat/quarterly/forms/vat15.h"
#include "vat/returns/forms/check_grids.h"
#include "vat/returns/forms/vatform.h"
#include "vat/returns/forms/vatinfo.h"
#include "ui_checkgrid.h"
#include "ui_vatform.h"
#include "vat/returns/quarter.h"
#include "base/paths.h"
#include "vat/names.h"
#include "platform/workbook_fill.h"
#include "../efile_book.h"

namespace vemo::vat::quarterly {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_modal_as;
using vemo::testing::when_up;

// Each test starts from two sales of quarter 2: 1000 + 50 to RAM TRADERS and 500 + 40 to SHAM &
// CO, so 1500 taxable and 90 payable. The second carries 40 where 5 % gives 25, which is what the
// tax-error tests rely on. The files written go below the test's own root folder.
class quarterly_forms : public startup::testing::billing_test {
 protected:
  quarterly_forms() {
    // No test writes the user's desktop or the current folder.
    base::set_drive_root(root / "drive");
    // The folder that stands for the desktop; a return opened by name puts its E-FILE shortcut
    // here.
    program_sv.ini.set("vat/desktop_folder", {(root / "desktop").string()});
    std::filesystem::create_directories(root / "desktop");
    vat::register_names(prog, program_sv);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    ctx.year.org_end = date(2025, 3, 31);
    auto& vs = s->use("vatsetup");
    vs.append({{"ac_code", "0200"}, {"type", "Sale"}, {"group_code", "STX"},
               {"vat_rate", decimal(5)}, {"vat_code", "0201"}});
    auto& act = s->use("actmst");
    // Both parties have a TIN, so VAT-23 opens no TIN grid unless a test adds a party without one.
    act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_tin", "03123456789"}});
    act.append({{"am_code", "0102"}, {"am_name", "SHAM & CO"}, {"am_tin", "03987654321"}});
    act.append({{"am_code", "0200"}, {"am_name", "SALE 5%"}});
    act.append({{"am_code", "0201"}, {"am_name", "VAT 5%"}});
    // Two sales of quarter 2; the second's tax (40 on 500) is off its rate.
    auto& v = s->use("vou_trn");
    auto& c = s->use("com_trn");
    // Books one sale: the party is debited with amount plus tax, 0200 and 0201 are credited, and
    // the commodity split repeats both figures. `no` is also the day of July, so sale(2, ...) is
    // dated 02/07/2024.
    auto sale = [&](int no, const char* party, int amt, int vat) {
      const date d(2024, 7, no);
      // The first row gives the loop its tuple type; the party's debit is the sum of the two
      // credits, so the voucher balances.
      for (auto [a, dc, x] : {std::tuple{party, "D", amt + vat}, {"0200", "C", amt}, {"0201", "C", vat}})
        v.append({{"vou_date", d}, {"vou_type", "SL"}, {"vou_no", no}, {"vou_acode", a},
                  {"vou_dc", dc}, {"vou_amt", decimal(x)}, {"vou_tct", "T"}});
      c.append({{"com_vdt", d}, {"com_type", "SL"}, {"com_vno", no}, {"com_sptag", "SL"},
                {"com_cmcd", "C1"}, {"com_cmnm", "RICE"}, {"com_ptycd", party},
                {"com_slcd", "0200"}, {"sale_amt", decimal(amt)}, {"vat_amt", decimal(vat)}});
    };
    sale(1, "0100", 1000, 50);
    sale(2, "0102", 500, 40);
    s->use("company").append({{"org_code", "ABC"}, {"org_name", "ALPHA TRADERS"}});
    auto& st = data::open(*s, "stamp");
    // The stored quarter decides which button the return opens on.
    st.go_top();
    st.replace("vatqtr", "2");
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  }
  // The drive root and the layouts folder hold for the whole process, so both are put back for the
  // tests that follow.
  ~quarterly_forms() override {
    base::set_drive_root({});
    platform::set_installed_layouts({});
    vemo::testing::close_top_levels();
  }
};

TEST_F(quarterly_forms, the_pages_show_the_quarter_read_only) {
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  // Nothing can be entered before Get Data has computed the quarter.
  EXPECT_FALSE(f.pages()->isEnabled());
  EXPECT_TRUE(f.ui().q2->isChecked());
  EXPECT_EQ(f.ui().from_date->text(), "01/07/2024");
  f.get_data();
  ASSERT_TRUE(f.pages()->isEnabled());
  EXPECT_EQ(f.pages()->currentIndex(), 0);
  // VAT-15: 90 payable, so the split line comes too.
  EXPECT_EQ(f.grids(0)[0]->model()->rowCount(), 78);
  // Every grid is read-only and takes focus in one column.
  for (int p = 0; p < 7; ++p)
    for (platform::grid* g : f.grids(p)) {
      EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
      // One enabled column makes a line a single stop for the arrow keys. The count is taken on
      // row 0, so grids without lines are left out: they have no cell to ask. The loop covers
      // pages 0 to 6; the last page holds the dealer's boxes.
      int focusable = 0;
      for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEnabled) ++focusable;
      if (g->model()->rowCount() > 0) {
        EXPECT_EQ(focusable, 1) << p;
      }
    }
  // VAT-23: its totals, and the line whose tax is off in red from "Taxable" on.
  QAbstractItemModel* m = f.grids(2)[0]->model();
  // The lines follow the sales: row 0 has 50 on 1000, which is right at 5 %, and row 1 has 40 on
  // 500, which is not. Only the second is coloured, and its name in column 3 keeps the normal
  // colour.
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->index(1, 3).data().toString(), "SHAM & CO");
  EXPECT_EQ(m->index(1, 8).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(m->index(1, 3).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(m->index(0, 8).data(Qt::ForegroundRole).isValid());
  // The totals add both lines: 1000 + 500 = 1500 and 50 + 40 = 90.
  std::vector<QString> t;
  for (QLineEdit* e : f.totals(2)) t.push_back(e->text());
  EXPECT_EQ(t, (std::vector<QString>{"1500.00", "90.00", "0.00", "90.00"}));
  EXPECT_EQ(f.summaries(2)[0]->text().left(12), "VAT @  5.00%");
  // The challan row carries the payable.
  auto& ch = data::open(*s, "challan");
  ch.go_top();
  EXPECT_EQ(ch.number("net_amt"), decimal(90));
}

TEST_F(quarterly_forms, a_party_filter_totals_its_lines) {
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  f.get_data();
  // Party, the highlight on the second of the list (SHAM & CO): Esc takes no
  // party (every line stays); Enter takes it.
  QAbstractItemModel* m = nullptr;
  // Both rounds press the same keys up to the last one, so only Esc or Enter decides whether the
  // highlighted party is taken. Esc comes first, while the page still shows its two lines.
  for (Qt::Key close : {Qt::Key_Escape, Qt::Key_Return}) {
    when_up<fltsum>([&](fltsum& d) {
      EXPECT_TRUE(d.ui().trade->isVisibleTo(&d));
      // The list opens on top of the filter window, inside the Alt+P below, so its handler is set
      // before that key.
      vemo::testing::when_modal([&](QWidget* list) {
        auto* c = qobject_cast<platform::choice_list*>(list);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), "List of Party");
        key(Qt::Key_Down);
        key(close);
      });
      alt(Qt::Key_P);
    });
    f.filter(2);
    m = f.grids(2)[0]->model();
    if (close == Qt::Key_Escape) {
      EXPECT_EQ(m->rowCount(), 2);
    }
  }
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 3).data().toString(), "SHAM & CO");
  // The remaining line is numbered anew from 1, not left with the 2 it had in the full page.
  EXPECT_EQ(m->index(0, 0).data().toString(), "1");
  EXPECT_EQ(f.totals(2)[0]->text(), "500.00");
  EXPECT_EQ(f.totals(2)[3]->text(), "40.00");
  // The summary by rate is blank while a filter is on; only the totals follow it.
  EXPECT_EQ(f.summaries(2)[0]->text(), "");
  // Reopened and closed: every line again.
  when_up<fltsum>([&](fltsum&) { key(Qt::Key_Escape); });
  f.filter(2);
  EXPECT_EQ(m->rowCount(), 2);
  EXPECT_EQ(f.totals(2)[0]->text(), "1500.00");
  // VAT-18 offers party and category only.
  when_up<fltsum>([&](fltsum& d) {
    EXPECT_FALSE(d.ui().trade->isVisibleTo(&d));
    EXPECT_FALSE(d.ui().commodity->isVisibleTo(&d));
    key(Qt::Key_Escape);
  });
  // Grid page 4 is VAT-18.
  f.filter(4);
}

TEST_F(quarterly_forms, page_8_keeps_the_dealers_details) {
  // The code of the company row the fixture added, in which the saved details are looked up below.
  ctx.company.org_code = "ABC";
  ctx.company.org_pan = "AAAPA1234A";
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  f.get_data();
  f.pages()->setCurrentIndex(7);
  const auto& d = f.dealer();
  EXPECT_EQ(d.pan->text(), "AAAPA1234A");
  EXPECT_EQ(d.name->text(), "ALPHA TRADERS");
  EXPECT_EQ(d.period->text(), "VAT RETURN FROM : 01/07/2024 To 30/09/2024");
  d.pin->setText("141001");
  // An emptied box has to overwrite what was stored; org_ph3 is checked as blank after saving.
  d.email->clear();
  d.mobile->setText("9814012345");
  d.password->setText("s3cret pass");
  // Saving writes to three places: the company held in memory, its row in "company", and "setup"
  // for the mobile number and the password.
  f.save_detail();
  EXPECT_EQ(ctx.company.org_pin, "141001");
  auto& co = data::open(*s, "company");
  co.go_top();
  EXPECT_EQ(co.text("org_pin"), "141001");
  EXPECT_EQ(co.text("org_ph3"), "");
  auto& su = data::open(*s, "setup");
  su.go_top();
  // The password is kept in protected form, never as typed.
  EXPECT_TRUE(platform::credentials::is_protected(su.text("vat20pswd")));
  EXPECT_EQ(su.text("emobile"), "9814012345");
  // Shown again in clear when the page opens.
  d.password->clear();
  // The boxes are filled when the page is turned to, so the test goes to another page and back.
  f.pages()->setCurrentIndex(0);
  f.pages()->setCurrentIndex(7);
  EXPECT_EQ(d.password->text(), "s3cret pass");
}

TEST_F(quarterly_forms, payments_and_remarks_of_the_quarter) {
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  f.get_data();
  // Finds a line by the beginning of its text, leading blanks included. The -1 for a missing line
  // equals none of the amounts expected, so a changed caption fails the check and does not pass
  // for a zero.
  auto amount_of = [&](const char* start) {
    for (const form_line& l : f.record().form15)
      if (l.detail.rfind(start, 0) == 0) return l.amt;
    return decimal(-1);
  };
  EXPECT_EQ(amount_of("    ii) NET tax payable under VAT"), decimal(90));
  // A payment saved in the quarter's information shows without Get Data.
  when_up<vatinfo>([&](vatinfo& i) {
    i.ui().amount1->setText("40");
    i.save();
  });
  f.payment_information();
  EXPECT_EQ(amount_of("  i)   Less: 1st Month"), decimal(40));
  EXPECT_EQ(amount_of("    ii) NET tax payable under VAT"), decimal(50));
  // A remark opens by itself after every Get Data until it is emptied; Esc stores.
  when_up<vatnote>([&](vatnote& n) {
    // More than the column holds is refused, the text kept in the box.
    n.ui().remarks->setPlainText(QString(61, 'X'));
    // 61 characters are one too many: the save is refused and the window stays open, so the
    // shorter text can be put in and stored with Escape.
    n.save();
    EXPECT_TRUE(n.isVisible());
    EXPECT_EQ(msg.alerts().back(), "The remarks hold at most 60 characters.");
    n.ui().remarks->setPlainText("LATE FILING");
    key(Qt::Key_Escape);
  });
  f.return_note();
  table::area& vat15t = data::open(*s, "vat15");
  // Finds the row of quarter 2 and leaves the table on it; the text below is read from that row.
  ASSERT_TRUE(find_quarter(vat15t, 2));
  EXPECT_EQ(vat15t.text("vat_note"), "LATE FILING");
  bool reopened = false;
  // Set before Get Data, which now opens the remarks by itself. Saving the emptied box ends that,
  // so the next Get Data runs without a handler.
  when_up<vatnote>([&](vatnote& n) {
    reopened = true;
    EXPECT_EQ(n.ui().remarks->toPlainText(), "LATE FILING");
    n.ui().remarks->clear();
    n.save();
  });
  f.get_data();
  EXPECT_TRUE(reopened);
  f.get_data();  // no remarks form now: when_up would have failed the test
}

TEST_F(quarterly_forms, the_forms_menu_shows_the_computed_forms) {
  // The forms menu works on the quarter in ctx.vat, which the quarterly window is not there to
  // fill.
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  vatform f(prog, *s);
  ASSERT_TRUE(f.ui().b_vat23->isEnabled());
  // The work table holding the lines of the form shown. Building the menu has already filled it,
  // with the return's own lines. The reference is good only until another form is shown, as the
  // table is then made again.
  table::area& t = *s->find("vattmp1");
  std::vector<std::string> codes;
  std::string first;
  for (t.go_top(); !t.eof(); t.skip()) {
    if (first.empty()) first = base::alltrim(t.text("detail"));
    // Read without trimming, so the code comes with the blanks that fill its column: "PAY " and
    // not "PAY".
    codes.push_back(t.text("code", table::trimmed::none));
  }
  EXPECT_EQ(first, "SALE DETAIL");
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "PAY "), 3);
  // The second sale's tax (40 on 500 at 5 %) is off its rate: its error list opens.
  bool listed = false;
  // The list opens inside show_form(23), so the handler goes first. It holds one row, the second
  // sale: 40 charged against 500 x 5 % = 25.
  when_modal_as<check_grid>([&](check_grid* g) {
    EXPECT_EQ(g->ui().heading->text(), "Tax Error in Vat Form 23");
    table::area& e = *s->find("errvat");
    ASSERT_EQ(e.reccount(), 1u);
    e.go_top();
    EXPECT_EQ(e.number("vno"), decimal(2));
    EXPECT_EQ(base::rtrim(e.text("party")), "SHAM & CO");
    EXPECT_EQ(e.number("vat"), decimal(40));
    EXPECT_EQ(e.number("actvat"), decimal(25));
    listed = true;
    g->close();
  });
  f.show_form(23);
  EXPECT_TRUE(listed);
  // Looked up again, because showing the form replaced the table.
  table::area& t23 = *s->find("vattmp1");  // made anew by the program
  t23.go_top();
  EXPECT_EQ(base::rtrim(t23.text("code")), "0100");
  EXPECT_NE(t23.text("detail").find("RAM TRADERS"), std::string::npos);
}

TEST_F(quarterly_forms, a_suppliers_line_of_vat24_opens_its_bills_with_their_rate) {
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  // A purchase of 600 + 30 at 5 % from 0100, with its split.
  s->use("vatsetup").append({{"ac_code", "0300"}, {"type", "Purc"}, {"group_code", "PST"},
                             {"vat_rate", decimal(5)}, {"vat_code", "0301"}});
  auto& v = s->use("vou_trn");
  // Party 0100 is also the supplier here: 600 + 30 = 630 credited to it, with the tax exactly 5 %
  // of 600.
  for (auto [a, dc, x] : {std::tuple{"0100", "C", 630}, {"0300", "D", 600}, {"0301", "D", 30}})
    v.append({{"vou_date", date(2024, 8, 5)}, {"vou_type", "PV"}, {"vou_no", 3}, {"vou_acode", a},
              {"vou_dc", dc}, {"vou_amt", decimal(x)}, {"vou_tct", "T"}});
  // The split matches the voucher by date, type and number and repeats its 600 and 30.
  s->use("com_trn").append({{"com_vdt", date(2024, 8, 5)}, {"com_type", "PV"}, {"com_vno", 3},
                            {"com_sptag", "PV"}, {"com_cmcd", "C1"}, {"com_ptycd", "0100"},
                            {"com_slcd", "0300"}, {"sale_amt", decimal(600)},
                            {"vat_amt", decimal(30)}});
  // The tables are closed and opened again before the menu is built, as the fixture does after
  // writing its rows.
  s->close_all();
  data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  vatform f(prog, *s);
  f.show_form(24);
  table::area& t = *s->find("vattmp1");
  // The bills shown are those of the current line, so the work table is put on the supplier's line
  // before the list is opened.
  t.go_top();
  ASSERT_EQ(base::rtrim(t.text("code")), "0100");
  bool shown = false;
  when_modal_as<check_grid>([&](check_grid* g) {
    EXPECT_NE(g->ui().heading->text().indexOf("RAM TRADERS"), -1);
    // "prdet" holds the supplier's bills: one row, with the rate beside the amounts.
    table::area& p = *s->find("prdet");
    ASSERT_EQ(p.reccount(), 1u);
    p.go_top();
    EXPECT_EQ(p.number("taxb1"), decimal(600));
    EXPECT_EQ(p.number("tax1"), decimal(30));
    EXPECT_EQ(p.number("rate"), decimal(5));
    shown = true;
    g->close();
  });
  // Opened through its registered name, with the forms menu as its parent window.
  prog.forms().open(names::blist1, &f);
  EXPECT_TRUE(shown);
}

TEST_F(quarterly_forms, a_taxable_party_without_a_tin_opens_the_tin_grid_on_it) {
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  // A sale of 200 + 10 to a dealer without a TIN.
  s->use("actmst").append({{"am_code", "0103"}, {"am_name", "NEW DEALER"}});
  auto& v = s->use("vou_trn");
  // The tax of 10 is right for 200, so this sale adds nothing to the tax errors; only its party
  // lacks a TIN.
  for (auto [a, dc, x] : {std::tuple{"0103", "D", 210}, {"0200", "C", 200}, {"0201", "C", 10}})
    v.append({{"vou_date", date(2024, 7, 9)}, {"vou_type", "SL"}, {"vou_no", 9}, {"vou_acode", a},
              {"vou_dc", dc}, {"vou_amt", decimal(x)}, {"vou_tct", "T"}});
  s->close_all();
  data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  vatform f(prog, *s);
  // Two windows open one after the other inside show_form(23): first the tax errors, then the TIN
  // grid. Each needs its own handler, or the call would wait for a key.
  when_modal_as<check_grid>([](check_grid* g) { g->close(); });  // the second sale's tax
  bool shown = false;
  when_modal_as<filltin>([&](filltin* t) {
    const QModelIndex at = t->grid()->currentIndex();
    // The grid opens with the cursor already on the party concerned, in column 3. The row is taken
    // from the cursor and checked by its code, so the party's place in the list does not matter.
    EXPECT_EQ(at.column(), 3);
    EXPECT_EQ(t->grid()->model()->index(at.row(), 0).data().toString().trimmed(), "0103");
    shown = true;
    t->close();
  });
  f.show_form(23);
  EXPECT_TRUE(shown);
  // VAT-24 has no such party: no grid.
  f.show_form(24);
}

TEST_F(quarterly_forms, viewing_the_forms_writes_nothing_and_print_prints_the_form_shown) {
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  ctx.vat.psf = 1;
  // The print command copies the spooled file, put in for %f, to a file the test can read. Each
  // print overwrites the one before.
  ctx.output.raw_print = "cp %f " + (root / "lpt1.out").string();
  // A challan as the return last stored it, with its heads typed in.
  {
    auto& ch = data::open(*s, "challan");
    if (ch.reccount() == 0) ch.append({});
    ch.go_top();
    // 500 + 7 = 507, deliberately not the 90 this quarter computes to. If viewing a form stored
    // the challan again, these figures would be replaced and the files would differ.
    ch.replace({{"net_amt", value(decimal(507))},
                {"p90", value(decimal(500))},
                {"p10", value(decimal(7))},
                {"frm_dt", value(date(2024, 7, 1))}});
  }
  // Closed so that the row is in the files before their state is noted.
  s->close_all();
  const auto year = root / "ABC" / "2024";
  // The company's year folder as it stands now; it is compared after the viewing and again after
  // the printing.
  const auto before = vemo::testing::files_below(year);
  {
    vatform f(prog, *s);
    when_modal_as<check_grid>([](check_grid* g) { g->close(); });  // VAT-23's tax error
    // VAT-23 comes last, since print() takes the form shown last and the parties' names are looked
    // for in it. It is also the one that opens the tax errors, for which a single handler is set.
    for (int form : {1, 15, 18, 19, 24, 23}) f.show_form(form);
    EXPECT_EQ(vemo::testing::files_below(year), before);
    // Print sends the form shown, once, and the screen keeps its lines.
    f.print();
    const std::string printed = vemo::testing::file_bytes(root / "lpt1.out");
    EXPECT_NE(printed.find("RAM TRADERS"), std::string::npos);
    EXPECT_NE(printed.find("SHAM & CO"), std::string::npos);
    EXPECT_EQ(ctx.vat.psf, 1);
    table::area& t = *s->find("vattmp1");
    t.go_top();
    // Printing left the lines of VAT-23 in the work table, first party on top.
    EXPECT_EQ(base::rtrim(t.text("code")), "0100");
    f.show_form(15);
    // The heading of the return's own lines is in the file only if this second print sent the new
    // form.
    f.print();
    EXPECT_NE(vemo::testing::file_bytes(root / "lpt1.out").find("SALE DETAIL"), std::string::npos);
    EXPECT_EQ(vemo::testing::files_below(year), before);
  }
}

TEST_F(quarterly_forms, the_split_check_and_the_commodity_link_come_before_the_annexures) {
  // A split off by a paisa, and a sale account without a commodity holding a balance.
  {
    // The top row is the split of voucher 1, whose tax account was credited with 50.00.
    auto& c = data::open(*s, "com_trn");
    c.go_top();
    c.replace("vat_amt", decimal::parse("50.01"));
  }
  std::vector<data::names::voucher_key> opened;
  // Keeps the whole key, so the day and type of the voucher opened can be checked with its number.
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key& k) {
                             opened.push_back(k);
                           });
  bool linked = false;
  // Stands in for the window that links accounts to commodities; it only notes that it was opened.
  prog.forms().add_routine(setup::names::commlink, [&](platform::program&, QWidget*) { linked = true; });
  vat15 f(prog, *s, program_sv.cred);
  f.show();
  // Ticked before Get Data, which runs with it and stores it in "stamp" as "Y".
  f.ui().fil_trad->setChecked(true);
  bool listed = false;
  when_up<commerr>([&](commerr& l) {
    listed = true;
    EXPECT_EQ(l.windowTitle(), "Vat  in Voucher diff with VAt in Commodtity Feed Error");
    // One row only. The second sale's 40 is wrong for its rate but the same in voucher and split,
    // and this check compares just those two.
    ASSERT_EQ(l.list()->model()->rowCount(), 1);
    EXPECT_EQ(l.ui().t_cvat->text(), "50.01");
    EXPECT_EQ(l.ui().t_vvat->text(), "50.00");
    // Enter opens the voucher of the current line; Escape closes the list so that Get Data can go
    // on.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
  });
  f.get_data();
  EXPECT_TRUE(listed);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].number, 1);
  EXPECT_EQ(opened[0].type, "SL");
  EXPECT_EQ(opened[0].day, date(2024, 7, 1));
  EXPECT_TRUE(linked);
  const auto alerts = msg.alerts();
  // Searched for among the alerts, since others may come after it.
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), "SOME ACCOUNT NOT ASSOCIATED WITH COMMODITY| "),
            alerts.end());
  // The differences were shown but did not stop the quarter from being computed.
  EXPECT_TRUE(f.pages()->isEnabled());
  table::area& st = data::open(*s, "stamp");
  st.go_top();
  EXPECT_EQ(st.text("fil_trad"), "Y");
}

TEST_F(quarterly_forms, the_form_fits_the_screen) {
  vat15 f(prog, *s, program_sv.cred);
  // The least size the layout allows, which is known without showing the window.
  const QSize need = f.minimumSizeHint();
  EXPECT_LE(need.width(), 1366);
  EXPECT_LE(need.height(), 768);
}

TEST_F(quarterly_forms, the_road_from_the_quick_menu) {
  ctx.user.org_tax = "Y";
  {
    auto& st = data::open(*s, "stamp");
    st.go_top();
    // Starts in quarter 1, which has no sales, so the change to quarter 2 can be seen in the lines
    // of VAT-23.
    st.replace("vatqtr", "1");
  }
  startup::menu m(prog, b);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  ASSERT_TRUE(m.ui().vat15->isEnabled());
  bool seen = false;
  // The return runs modally inside the Return key pressed at the end, so its whole use is scripted
  // here. An ASSERT that fails in the handler leaves only the handler, not the test; `seen`, set
  // near its end, carries that failure out.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<vat15*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_TRUE(f->isMaximized());
    EXPECT_TRUE(f->ui().q1->isChecked());
    alt(Qt::Key_D);
    ASSERT_TRUE(f->pages()->isEnabled());
    EXPECT_EQ(f->pages()->currentIndex(), 0);
    EXPECT_EQ(f->grids(0)[0]->model()->index(1, 1).data().toString().left(12), "a) Gross Sal");
    alt(Qt::Key_3);
    EXPECT_EQ(f->pages()->currentIndex(), 2);
    EXPECT_EQ(f->grids(2)[0]->model()->rowCount(), 0);
    // "2nd" computes its quarter at once.
    // The quarter buttons are one stop of Tab; the arrow moves to "2nd".
    for (int k = 0; k < 80 && focused() != "q1"; ++k) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "q1");
    // The arrow both moves to the button and checks it, which starts the computing without Alt+D.
    key(Qt::Key_Right);
    EXPECT_TRUE(f->ui().q2->isChecked());
    EXPECT_EQ(f->record().quarter, 2);
    EXPECT_EQ(f->ui().from_date->text(), "01/07/2024");
    EXPECT_TRUE(f->pages()->isEnabled());
    EXPECT_EQ(f->pages()->currentIndex(), 0);
    // None in quarter 1, two in quarter 2: the grids were filled again.
    EXPECT_EQ(f->grids(2)[0]->model()->rowCount(), 2);
    // Page 1's print, previewed.
    alt(Qt::Key_1);
    for (int k = 0; k < 80 && QApplication::focusWidget() != f->print_button(0); ++k)
      key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->print_button(0));
    bool previewed = false;
    // Page 1's print button opens the print window; Alt+V in it opens the preview, whose handler
    // therefore has to be set first.
    when_up<vatprn>([&](vatprn& d) {
      EXPECT_EQ(d.ui().heading->text(), "FORM VAT-15");
      vemo::testing::when_modal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Vemo+ Report Preview");
        previewed = true;
        w->close();
      });
      alt(Qt::Key_V);
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(previewed);
    seen = true;
    // Closes the return and lets the menu's key press come back.
    key(Qt::Key_Escape);
  });
  for (int k = 0; k < 200 && QApplication::focusWidget() != m.ui().vat15; ++k) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), m.ui().vat15);
  key(Qt::Key_Return);
  EXPECT_TRUE(seen);
  auto& st = data::open(*s, "stamp");
  st.go_top();
  // The quarter chosen in the window is kept for the next opening.
  EXPECT_EQ(st.text("vatqtr"), "2");
}

// The e-file page by keys: after Get Data, Alt+8, the mobile, e-mail, pin and
// PAN typed, Enter on "Make E-file (Excel File)": the copy lands in its quarter
// folder and the desktop's opener receives it.
TEST_F(quarterly_forms, the_efile_by_keys) {
  // The program folder holds for the whole process; the old one is kept so it can be put back at
  // the end.
  const std::filesystem::path old_program = base::program_folder();
  base::set_program_folder(root);
  // The return looks for its workbook below the program folder, which now is the test's root.
  testing::write_efile_template(root / "evatform" / "VAT-15.xlsm");
  std::vector<std::string> opened;
  // Takes the address meant for the desktop's opener, so no other program is started.
  program_sv.host.open_url = [&](const std::string& a) { opened.push_back(a); };
  ctx.company.org_add1 = "12 MALL ROAD";
  // Blank, so the PAN found in the workbook can only be the one typed.
  ctx.company.org_pan = "";
  bool seen = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<vat15*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_FALSE(f->upload_button()->isEnabled());  // no site set
    alt(Qt::Key_D);
    alt(Qt::Key_8);
    ASSERT_EQ(f->pages()->currentIndex(), 7);
    const auto& d = f->dealer();
    // Each box is reached by Tab, and Ctrl+A marks what it holds so that typing replaces it. The
    // PAN is typed in small letters and comes out in capitals in the workbook.
    for (auto [box, text] : {std::pair{d.pin, "141001"}, {d.mobile, "9814012345"},
                             {d.email, "accounts@alpha.in"}, {d.pan, "aaapa1234a"}}) {
      for (int k = 0; k < 20 && QApplication::focusWidget() != box; ++k) key(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), box);
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
      typed(text);
    }
    for (int k = 0; k < 20 && QApplication::focusWidget() != f->efile_button(); ++k) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->efile_button());
    // Making the file also saves the details: the pin and the mobile number are checked below
    // without a separate save.
    key(Qt::Key_Return);
    seen = true;
    key(Qt::Key_Escape);
  });
  prog.forms().open(startup::names::vat15);
  EXPECT_TRUE(seen);
  // The opening made the E-FILE root and its shortcut on the desktop.
  const auto shortcut = root / "desktop" / "E-FILE(Vat Return).LNK";
  EXPECT_TRUE(std::filesystem::is_directory(root / "drive" / "E-FILE"));
  // The shortcut is a symbolic link here, so its target can be read and compared.
  ASSERT_TRUE(std::filesystem::is_symlink(shortcut));
  EXPECT_EQ(std::filesystem::read_symlink(shortcut), root / "drive" / "E-FILE");
  // The folders are the dealer's name, the financial year and the quarter.
  const auto copy = root / "drive" / "E-FILE" / "ALPHA TRADERS" / "2024-2025" / "Q2" / "VAT-15.xlsm";
  ASSERT_TRUE(std::filesystem::exists(copy));
  ASSERT_EQ(opened.size(), 1u);
  // The opener receives a file address, not a bare path, so the path is turned into the same form
  // for comparing.
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(copy.string())).toString().toStdString());
  // The copy is read back by sheet and cell: the typed PAN and mobile number, and the second
  // sale's party.
  platform::workbook_template back(copy.string());
  EXPECT_EQ(back.value("INDEX SHEET!O20"), "AAAPA1234A");
  EXPECT_EQ(back.value("INDEX SHEET!H20"), "9814012345");
  EXPECT_EQ(back.value("VAT-23!I43"), "SHAM & CO");
  EXPECT_EQ(ctx.company.org_pin, "141001");
  auto& su = data::open(*s, "setup");
  su.go_top();
  EXPECT_EQ(su.text("emobile"), "9814012345");
  // The forms menu's e-file program makes the launcher's quarter from the details kept.
  std::filesystem::remove(copy);
  // No window is open in this second run, so the PAN comes from the company held in memory and is
  // set there by hand.
  ctx.company.org_pan = "AAAPA1234A";
  ASSERT_TRUE(prog.forms().has(vat::names::efile15));
  prog.forms().open(vat::names::efile15);
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(opened.size(), 2u);
  base::set_drive_root({});
  base::set_program_folder(old_program);
}

// The opening's E-FILE root and desktop shortcut: made with the root, made again
// while the root stands, not while the desktop holds "e-file.LNK".
TEST_F(quarterly_forms, the_efile_root_and_its_shortcut) {
  namespace fs = std::filesystem;
  const fs::path desk = root / "desk", efile = root / "drive" / "E-FILE",
                 shortcut = desk / "E-FILE(Vat Return).LNK";
  fs::create_directories(desk);
  vat15 f(prog, *s, program_sv.cred);
  vat15::efile_outputs o;
  // A desktop folder of this test's own, handed to the form directly; the one in the settings is
  // left alone.
  o.desktop = desk.string();
  f.set_efile(o);
  // `before` prepares the folder and `shortcut` says whether the link should be there afterwards.
  // The steps share one form and one desktop, so each starts from what the one before left and
  // their order matters.
  struct step {
    const char* name;
    std::function<void()> before;
    bool shortcut;
  };
  const std::vector<step> steps = {
      {"no root yet", [] {}, true},
      {"the root stands, the shortcut gone", [&] { fs::remove(shortcut); }, true},
      {"the desktop holds e-file.LNK",
       [&] {
         // Without this the link from the step before would still be there and the check for none
         // would fail.
         fs::remove(shortcut);
         // Spelled with other capitals than the name looked for, so the comparison has to ignore
         // case.
         vemo::testing::write_file(desk / "E-File.lnk", "");
       },
       false},
  };
  for (const step& st : steps) {
    // Names the step in a failure message, as the three share the same checks.
    SCOPED_TRACE(st.name);
    st.before();
    f.open_efile_root();
    EXPECT_TRUE(fs::is_directory(efile));
    EXPECT_EQ(fs::is_symlink(shortcut), st.shortcut);
  }
}

}  // namespace
}  // namespace vemo::vat::quarterly
