/*
 * Checks the billing menu from its start routine to its update check, over a prepared company
 * year. The tests set rows in the tables or fields in the shared context, build the menu and look
 * at its panels, pages and buttons. Where a button opens another form, a double takes that form's
 * place and records which tables were open, in what order and where they stood. Table changes are
 * closed before a menu is built, and the menu reads its rights and captions while it is being
 * built.
 */
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "billing_fixture.h"
#include "platform/forms/label_button.h"
#include "platform/forms/page_frame.h"
#include "startup/billing/forms/invoice.h"
#include "support/files.h"
#include "support/local_server.h"
#include "ui_invoice.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;
using vemo::testing::file_bytes;

class invoice_test : public testing::billing_test {
 protected:
  // Opens the menu by its registered name, so that the start routine runs first. The active form
  // may be another window, so the top-level windows are searched as well. The result is null if no
  // menu came up, which the callers check.
  invoice* open_menu() {
    prog.forms().open("vemoinv");
    auto* m = qobject_cast<invoice*>(prog.active_form());
    if (!m)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<invoice*>(w)) m = f;
    return m;
  }
  // Writes the two rights into the first row of the user table and closes it, so that the next
  // menu opens the table afresh.
  void set_user_rights(const char* salrep, const char* purrep) {
    table::area& u = s->use("sysinfo.ini", "sysinfo");
    u.go_top();
    u.replace({{"inv_salrep", salrep}, {"inv_purrep", purrep}});
    s->close("sysinfo");
  }
};

TEST_F(invoice_test, start_routine_upgrades_adds_company_columns_and_opens_the_menu) {
  {
    table::area& a = s->use("actmst");
    // The first account has no am_ptynew and the second already has one, to show that the upgrade
    // fills blanks and leaves existing values.
    a.append({{"am_name", "M/S. A & B TRADERS"}});
    a.append({{"am_name", "A.B.C / D&E"}, {"am_ptynew", "KEEP"}});
    s->use("items").append({{"item_desc", "SOAP 1/2 KG."}});
    table::area& ps = s->use("printset");
    // Two rows, of which one is left visible after the start.
    ps.append({{"prnstyle", "X"}});
    ps.append({{"prnstyle", "Y"}});
    s->close_all();
  }
  invoice* m = open_menu();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(modiinv_runs, 2);  // the start routine's run and the menu's
  table::area& c = s->use("company");
  for (const char* col : {"org_pesti", "org_ferti", "org_seed"})
    EXPECT_EQ(c.layout().width(col), 30) << col;
  // The batch has a line break between its two commands and none at the end; the comparison is
  // byte for byte.
  EXPECT_EQ(file_bytes(root / "invren.bat"), "del oldinv.exe\r\nRENAME vemoinv.exe oldinv.exe");

  table::area& u = s->use("sysinfo.ini", "sysinfo");
  u.go_top();
  EXPECT_EQ(u.get("org_savepr").text(), "Y");
  EXPECT_EQ(ctx.user.org_savepr, "Y");
  table::area& a = s->use("actmst");
  a.go(a.reccount() - 1);  // the two accounts added after the template's own
  // The short name keeps letters and digits and drops the rest: "M/S. A & B TRADERS" loses the
  // slash, the dot, the ampersand and the blanks and becomes MSABTRADERS. Items are treated alike,
  // so "SOAP 1/2 KG." gives SOAP12KG below.
  EXPECT_EQ(base::rtrim(a.get("am_ptynew").text()), "MSABTRADERS");
  a.skip();
  EXPECT_EQ(base::rtrim(a.get("am_ptynew").text()), "KEEP");
  table::area& it = s->use("items");
  it.go(it.reccount());
  EXPECT_EQ(base::rtrim(it.get("desc_new").text()), "SOAP12KG");
  EXPECT_EQ(s->use("printset").count_visible(), 1u);
  table::area& st = s->use("stamp");
  st.go_top();
  EXPECT_EQ(base::rtrim(st.get("inv_updt").text()), "Vol. 2718");

  EXPECT_TRUE(s->exact());
  EXPECT_TRUE(ctx.billing.fstload);
  EXPECT_EQ(ctx.billing.allowsale, "Y");
  EXPECT_TRUE(m->windowTitle().startsWith("Vemo+ Softwares  [ALPHA TRADERS] [2024-2025]" +
                                          QString(20, ' ') + "Path: "));
  // The path in the host's separators throughout.
  const QString path = m->windowTitle().mid(m->windowTitle().indexOf("Path: "));
  EXPECT_TRUE(path.endsWith(QDir::toNativeSeparators("/ABC/2024"))) << path.toStdString();
  // The path is put together from the host's folder and a year path kept with backslashes, so the
  // separator foreign to the host must not be left anywhere in it.
  EXPECT_FALSE(path.contains(QDir::separator() == '/' ? '\\' : '/')) << path.toStdString();
  EXPECT_EQ(m->link(0)->text(), "Inv. Vol. 2718 Click Here To Check New Update or Press Ctrl+U");
  EXPECT_EQ(m->panel(1)->text(), "GSTIN : 03AAPFU0939F1ZV");
  EXPECT_EQ(m->panel(4)->text(), "BILLING MODULE WITH INVENTORY");
  // Phone and signatory are lines of their own.
  EXPECT_EQ(m->panel(3)->text(), "Phone: 0161-2345678 98140 12345");
  EXPECT_EQ(m->panel(5)->text(), "Auth.  : R. SHAH (PARTNER)");
  EXPECT_TRUE(m->pages()->isTabEnabled(1));
  EXPECT_FALSE(m->pages()->isTabEnabled(2));
  EXPECT_EQ(m->pages()->tabText(2), "");

  // An existing rename batch stays as it is; a second opening writes the mark again.
  std::ofstream(root / "invren.bat") << "mine";
  s->close_all();
  invoice second(prog, b);
  EXPECT_EQ(file_bytes(root / "invren.bat"), "mine");
}

TEST_F(invoice_test, rights_of_the_users_row_and_of_a_user_without_one) {
  set_user_rights("N", "Y");
  {
    invoice m(prog, b);
    EXPECT_EQ(ctx.billing.allowsale, "N");
    EXPECT_EQ(ctx.billing.allowpur, "Y");
    EXPECT_FALSE(m.pages()->isTabEnabled(1));
  }
  set_user_rights("Y", "N");
  {
    invoice m(prog, b);
    EXPECT_TRUE(m.pages()->isTabEnabled(1));
    EXPECT_EQ(ctx.billing.allowpur, "N");
  }
  // A user without a row gets every right. The save right is set to N beforehand, so that the Y
  // found afterwards must have been written by the menu and is not a leftover.
  ctx.user.user_name = "NOBODY";
  ctx.user.org_savepr = "N";
  invoice m(prog, b);
  EXPECT_EQ(ctx.billing.allowsale, "Y");
  EXPECT_EQ(ctx.billing.allowpur, "Y");
  EXPECT_EQ(ctx.user.org_savepr, "Y");
  EXPECT_EQ(ctx.user.org_stkad, "Y");  // sysinfo.ini has no column org_stkad
}

// One kind of company and what the menu shows for it. The dubai mark goes into the stamp table,
// while the GSTIN and the first day of the year go into the context.
struct panel_case {
  const char* name;
  const char* dubai;
  const char* gstin;
  base::date first;
  const char* tax_line;
  bool gst_button;
};

TEST_F(invoice_test, tax_line_gst_button_and_links_follow_the_company) {
  // The order of precedence shows in the rows. The foreign mark wins over a GSTIN: the same number
  // gives a TRN line in the first case and a GSTIN line in the second. Without a GSTIN the start
  // of the year decides: 1 April 2017 still shows the Tin, 1 April 2019 shows no number at all.
  const panel_case cases[] = {
      {"foreign", "Y", "03AAPFU0939F1ZV", base::date(2024, 4, 1), "TRN : 03561234567", false},
      {"gstin", "N", "03AAPFU0939F1ZV", base::date(2024, 4, 1), "GSTIN : 03AAPFU0939F1ZV", true},
      {"vat year", "N", "", base::date(2017, 4, 1), "Tin   : 03561234567", false},
      {"no number", "N", "", base::date(2019, 4, 1), "", false},
  };
  for (const auto& c : cases) {
    table::area& st = s->use("stamp");
    st.go_top();
    st.replace("dubai", table::value(c.dubai));
    // Closes the stamp table after the change, so that the menu built below opens it itself.
    s->close_all();
    ctx.company.org_gstin = c.gstin;
    ctx.year.org_fdt = c.first;
    invoice m(prog, b);
    // Needed for the checks below: isVisible is false for every child of a window that has not
    // been shown.
    m.show();
    EXPECT_EQ(m.panel(1)->text().toStdString(), c.tax_line) << c.name;
    EXPECT_EQ(m.ui().gstform->isVisible(), c.gst_button) << c.name;
    // Both links go away for the foreign company and stay for the other three.
    EXPECT_EQ(m.link(1)->isVisible(), *c.dubai != 'Y') << c.name;
    EXPECT_EQ(m.link(2)->isVisible(), *c.dubai != 'Y') << c.name;
  }
}

TEST_F(invoice_test, stock_buttons_estimate_caption_release_order_and_sheller_page) {
  {
    table::area& ps = s->use("printset");
    ps.go_top();
    // The first print style row gives the menu its estimate caption and its release order button;
    // the setup row below turns on the third page.
    ps.replace({{"prnstyle", "ES"}, {"roform", "Y"}});
    table::area& su = s->use("setup");
    su.go_top();
    su.replace("sheller", table::value("Y"));
    s->close_all();
  }
  // Holds a pointer to a member of the form's ui rather than a button, so that one list serves
  // both menus built in this test. The caption just names the button in a failure.
  struct stock_button {
    QPushButton* Ui::invoice::*button;
    const char* caption;
  };
  const stock_button stock[] = {{&Ui::invoice::stkin, "F. Stock Rec./Issue"},
                                {&Ui::invoice::stkupdt, "G.Stock Update"},
                                {&Ui::invoice::stkrep, "H.  Stock List"},
                                {&Ui::invoice::stksum, "I. Stock Summary"},
                                {&Ui::invoice::stksum1, "S Packing Wise Stock Report"}};
  ctx.company.org_stk = "N";
  {
    invoice m(prog, b);
    m.show();
    for (auto [button, cap] : stock) EXPECT_FALSE((m.ui().*button)->isVisible()) << cap;
    EXPECT_FALSE(m.panel(4)->isVisible());
    // The ampersand marks the access key, so the button still answers to Alt+A under its other
    // caption.
    EXPECT_EQ(m.ui().vatbill->text(), "&A. ESTIMATE ");
    EXPECT_TRUE(m.ui().roform->isVisible());
    EXPECT_TRUE(m.pages()->isTabEnabled(2));
    EXPECT_EQ(m.pages()->tabText(2), "&Sheller");
  }
  ctx.company.org_stk = "Y";
  // Built anew, because the first menu took its stock setting from the context as it was then.
  invoice m(prog, b);
  m.show();
  for (auto [button, cap] : stock) EXPECT_TRUE((m.ui().*button)->isVisible()) << cap;
}

TEST_F(invoice_test, first_page_buttons_by_access_key_prepare_their_forms) {
  doubles({"billrec", "stkin", "tcsrep", "vatbill", "misnum", "group", "einvrep"});
  {
    table::area& g = s->use("grp_mst");
    g.append({{"group_name", "SOAPS"}});
    g.append({{"group_name", "OILS"}});
    table::area& in = s->use("stkin");
    // Added as 2, 7, 5, so that the last row in the order of stk_num is not the last one added.
    // Standing on 7 further down shows that the form gets the table at the end of its index order.
    in.append({{"stk_num", 2}});
    in.append({{"stk_num", 7}});
    in.append({{"stk_num", 5}});
    s->close_all();
  }
  invoice m(prog, b);
  show(m);
  EXPECT_TRUE(m.keys_bound());
  EXPECT_FALSE(m.ui().gstform->isEnabled());  // no GST menu registered
  s->use("vou_trn");  // open before the key: the button works on its own tables

  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_E));
  const auto& e = last("billrec");
  // The full list is compared, so a table left open by mistake fails the test as much as a missing
  // one.
  EXPECT_EQ(e.aliases,
            (std::vector<std::string>{"actmst", "billmst", "rec_mst", "rec_det", "vou_trn"}));
  EXPECT_EQ(e.order.at("billmst"), "imvrnum");

  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_F));
  const auto& f = last("stkin");
  // Nothing opened for the button before is left, such as billmst or vou_trn: every button starts
  // from its own set of tables.
  EXPECT_EQ(f.aliases, (std::vector<std::string>{"items", "mr_trn", "stkin", "stkindet", "tmplist",
                                                 "tmpstk"}));
  EXPECT_EQ(f.order.at("stkin"), "stknum");
  EXPECT_TRUE(f.at_end.at("stkin"));
  EXPECT_EQ(s->select("stkin").get("stk_num").number(), base::decimal(7));
  EXPECT_EQ(s->select("stkindet").layout().width("stk_detail"), 120);
  EXPECT_EQ(s->select("tmpstk").layout().width("stk_detail"), 120);

  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  EXPECT_TRUE(last("group").at_end.at("grp_mst"));

  // T marks two buttons: the first, "T. TCS Reports", takes the key.
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_T));
  const auto& t = last("tcsrep");
  EXPECT_EQ(t.aliases, (std::vector<std::string>{"actmst", "billmst", "purmst"}));
  EXPECT_EQ(t.order.at("billmst"), "imvrnum");
  // Clicked directly, because its access key T goes to the TCS reports.
  m.ui().einvrep->click();
  EXPECT_EQ(last("einvrep").aliases, (std::vector<std::string>{"actmst", "billmst"}));

  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(was_opened("vatbill"));
  press(m, QKeyCombination(Qt::ControlModifier, Qt::Key_M));
  EXPECT_TRUE(was_opened("misnum"));

  // Esc chooses "Z. Exit": keys released, tables closed, menu closed.
  press(m, QKeyCombination(Qt::Key_Escape));
  EXPECT_FALSE(m.isVisible());
  EXPECT_FALSE(m.keys_bound());
  EXPECT_FALSE(s->used("actmst"));
}

TEST_F(invoice_test, stock_update_asks_first_and_activation_closes_the_tables) {
  doubles({"stkupdt"});
  invoice m(prog, b);
  show(m);
  // The answer is queued before the key is pressed, as the question comes up while the key is
  // handled.
  msg.answer(runtime::choice::no);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  EXPECT_FALSE(was_opened("stkupdt"));
  EXPECT_EQ(msg.log().back().text, "Want to Update Stock");
  EXPECT_EQ(msg.log().back().preselected, runtime::choice::yes);
  msg.answer(runtime::choice::yes);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_G));
  EXPECT_TRUE(was_opened("stkupdt"));

  // Opened by hand, to see whether activation closes it.
  s->use("items");
  m.deactivate();
  EXPECT_FALSE(m.keys_bound());
  {
    // A window still open over the menu keeps the tables it works on.
    QDialog over(&m);
    // The visible dialog is a child of a dialog that is itself never shown. The menu therefore has
    // to look through its windows at every depth, not just at its direct children.
    QDialog deeper(&over);
    deeper.show();
    m.activate();
    EXPECT_TRUE(s->used("items"));
    deeper.hide();
  }
  // With no window left over the menu, the same call now closes the tables and binds the keys
  // again.
  m.activate();
  EXPECT_TRUE(m.keys_bound());
  EXPECT_FALSE(s->used("items"));
  EXPECT_FALSE(ctx.billing.maininv);
}

}  // namespace
}  // namespace vemo::startup

namespace vemo::startup {
namespace {

TEST_F(invoice_test, update_check_compares_the_published_mark) {
  vemo::testing::local_server server;
  // Set before the menu is built, so that the check asks the local server and not the network.
  b.set.update_endpoint = server.base();
  doubles({"invupdt"});
  invoice m(prog, b);
  auto published = [&](const std::string& text) { server.answer("/softwares/invupdt.txt", text); };

  // No file on the server: nothing is shown, and an old file is gone.
  std::ofstream(root / "invupdt.txt") << "Vol. 1";
  m.update_check();
  EXPECT_TRUE(msg.log().empty());
  EXPECT_FALSE(fs::exists(root / "invupdt.txt"));

  // Blanks on both sides of the mark and the line end are to be ignored: this still counts as the
  // menu's own Vol. 2718.
  published("  Vol. 2718   \r\n");
  msg.answer(runtime::choice::ok);
  m.update_check();
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Your Invoice Module Upto Date ");
  // The table keeps the leading blanks of the published line, so they have to be dropped in the
  // comparison and not on reading.
  EXPECT_EQ(base::rtrim(s->select("newupdt").get("vol").text()), "  Vol. 2718");

  // An older mark is offered too; No downloads nothing.
  published("Vol. 2700\r\n");
  msg.clear();
  msg.answer(runtime::choice::no);
  m.update_check();
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "New Invoice:  Vol. 2700   Avaliable Want to Download");
  // No is preselected here, so a hasty Enter does not start a download; the question about the
  // stock update preselects Yes.
  EXPECT_EQ(msg.log()[0].preselected, runtime::choice::no);
  EXPECT_EQ(msg.log()[0].sign, runtime::icon::question);
  EXPECT_FALSE(was_opened("invupdt"));
  msg.answer(runtime::choice::yes);
  m.update_check();
  EXPECT_TRUE(was_opened("invupdt"));
}

}  // namespace
}  // namespace vemo::startup

namespace vemo::startup {
namespace {

// The real start upgrade, not the double: the year climbs the ladder and the
// menu opens on it.
TEST_F(invoice_test, the_start_routine_runs_the_billing_upgrade_on_a_fresh_year) {
  // The tables are closed before their files are removed. The upgrade then meets a year without
  // these eight and has to cope with that.
  s->close_all();
  for (const char* t :
       {"printset", "stkin", "stkindet", "saleret", "purmst", "purdata", "prmst", "pt_it_rt"})
    fs::remove(root / "ABC" / "2024" / (std::string(t) + ".dbf"));
  // Registers start-up's names for the billing program, so that opening the menu runs the real
  // upgrade in place of the fixture's double.
  register_startup(platform::program_kind::billing);
  invoice* m = open_menu();
  // If no menu came up, the first alert is printed as the likely reason.
  ASSERT_NE(m, nullptr) << (msg.alerts().empty() ? "" : msg.alerts()[0]);
  table::area& su = s->use("setup");
  su.go_top();
  // The level reached is written into the year's setup row; 24 is also the level that a newly made
  // year has in the first-run test.
  EXPECT_EQ(su.get("up_inv").number(), base::decimal(24));
  table::area& st = s->use("stamp");
  st.go_top();
  EXPECT_EQ(base::rtrim(st.get("inv_updt").text()), "Vol. 2718");
}

}  // namespace
}  // namespace vemo::startup
