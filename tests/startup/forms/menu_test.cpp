/*
 * Builds the billing menu on the fixture's session `s` and context `ctx`, then checks which groups
 * it shows, which access keys its captions claim and what a click prepares. Rights, the stock
 * switch and the `stamp` table are set before a menu is constructed, so a changed state gets a new
 * menu. `doubles` names forms whose openings are recorded. `last` returns the latest record of a
 * form, with the arguments, open aliases, orders and end positions it met, while data handed over
 * outside the arguments is read from `ctx` or from the session's cursors.
 */
#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <filesystem>
#include <map>

#include "billing_fixture.h"
#include "startup/billing/forms/menu.h"
#include "ui_menu.h"

namespace vemo::startup {
namespace {

class menu_test : public testing::billing_test {
 protected:
  // Writes one value to five rights together. Stock is not among them, because that group follows
  // `ctx.company.org_stk`.
  void rights(const char* all) {
    for (auto* r : {&ctx.user.org_mas, &ctx.user.org_data, &ctx.user.org_rep, &ctx.user.org_tax,
                    &ctx.user.org_fnl})
      *r = all;
  }
  // isVisibleTo asks whether the group would appear if the menu were shown, so the menu need not
  // be on screen. Plain isVisible would be false for every group of a hidden menu.
  bool shows(menu& m, menu::group g) { return m.group_box(g)->isVisibleTo(&m); }
};

TEST_F(menu_test, groups_follow_the_rights_the_stock_switch_and_foreign_mode) {
  rights("");
  {
    // The block destroys this menu before the context changes, and the next state is checked on a
    // newly built one.
    menu m(prog, b);
    for (auto g : {menu::masters, menu::data_entry, menu::reports, menu::tax, menu::finals})
      EXPECT_FALSE(shows(m, g)) << g;
    EXPECT_TRUE(shows(m, menu::stock));
    EXPECT_TRUE(shows(m, menu::always));
    const std::pair<QPushButton*, const char*> always[] = {
        {m.ui().ltrhead, "Letter Head Print"},
        {m.ui().act_trf, "Account Entry Transfer"},
        {m.ui().invoice, "&Invoice"},
        {m.ui().quickac, "Quick Statement"},
        {m.ui().anyact, "Any Comp.Any Yr.A/c Statement"},
        {m.ui().exit, "E&xit"}};
    for (auto [button, cap] : always) {
      EXPECT_EQ(button->text(), cap);
      // The button must sit directly in the group box, so that it is shown and hidden with that
      // group.
      EXPECT_EQ(button->parentWidget(), m.group_box(menu::always)) << cap;
    }
  }
  // With all five rights at "Y" the stock group still disappears, so the company switch alone
  // decides it here.
  ctx.company.org_stk = "N";
  rights("Y");
  {
    menu m(prog, b);
    EXPECT_FALSE(shows(m, menu::stock));
    for (auto g : {menu::masters, menu::data_entry, menu::reports, menu::tax, menu::finals})
      EXPECT_TRUE(shows(m, g)) << g;
  }
  table::area& st = s->use("stamp");
  // replace writes to the current row, so the pointer goes to the first row of `stamp` before the
  // flag is set. The flag hides the tax group although its right is "Y", and leaves the finals
  // group alone.
  st.go_top();
  st.replace("dubai", table::value("Y"));
  menu m(prog, b);
  EXPECT_FALSE(shows(m, menu::tax));
  EXPECT_TRUE(shows(m, menu::finals));
}

// With every group shown the menu fits a 1366x768 screen, with room for a title bar.
TEST_F(menu_test, every_group_shown_fits_the_screen) {
  rights("Y");
  ctx.company.org_stk = "Y";
  menu m(prog, b);
  for (auto g : {menu::masters, menu::data_entry, menu::reports, menu::stock, menu::tax,
                 menu::finals, menu::always})
    ASSERT_TRUE(shows(m, g)) << g;
  // Takes the larger of preferred and minimum size in each direction. The height may reach 768 -
  // 40 = 728 pixels.
  const QSize at = m.sizeHint().expandedTo(m.minimumSizeHint());
  EXPECT_LE(at.width(), 1366);
  EXPECT_LE(at.height(), 768 - 40);
}

// No key marks two buttons of the menu, and a key is a character of its caption:
// more buttons than keys, so those of a new user's first work have one each. An
// address shown as a link is no key, whatever it holds. A key opens its form.
TEST_F(menu_test, access_keys_are_unique_and_open_their_forms) {
  rights("Y");
  b.set.maker_site = "https://maker.example/get?a=1&b=2";
  b.set.tax_site = "https://tax.example/";
  doubles({"cdnote", "qccash", "act_stat"});
  menu m(prog, b);
  show(m);
  // Maps each key to the first caption that claimed it. A second claim makes emplace return false
  // with the earlier entry, so the failure message can name both captions.
  std::map<QKeySequence, QString> keys;
  int keyed = 0;
  for (auto* button : m.findChildren<QAbstractButton*>()) {
    ASSERT_TRUE(button->isVisibleTo(&m)) << button->objectName().toStdString();
    // The character after a single ampersand becomes an Alt key, so "Cre&dit Note" yields Alt+D. A
    // doubled ampersand is plain text and yields an empty sequence.
    const QKeySequence k = QKeySequence::mnemonic(button->text());
    if (k.isEmpty()) continue;
    ++keyed;
    auto [at, fresh] = keys.emplace(k, button->text());
    EXPECT_TRUE(fresh) << k.toString().toStdString() << ": " << at->second.toStdString() << " / "
                       << button->text().toStdString();
  }
  // The count changes when a caption gains or loses its key, so it has to be updated along with
  // the captions.
  EXPECT_EQ(keyed, 30);  // every character the captions offer
  for (QAbstractButton* needed :
       {m.ui().invoice,     m.ui().voucher,    m.ui().receipt, m.ui().qccash,   m.ui().qcjrnl,
        m.ui().credit_note, m.ui().debit_note, m.ui().actadm,  m.ui().items,    m.ui().group,
        m.ui().gstsetup,    m.ui().op_bal,     m.ui().chqprn,  m.ui().act_stat, m.ui().cb,
        m.ui().ledger,      m.ui().sl_reg,     m.ui().pb_reg,  m.ui().zoom,     m.ui().bsheet,
        m.ui().stkrep,      m.ui().vat15,      m.ui().exit})
    EXPECT_FALSE(QKeySequence::mnemonic(needed->text()).isEmpty()) << needed->text().toStdString();
  // The ampersand of the address is doubled for display. Left single, "&b=2" would claim Alt+B and
  // the ampersand would vanish from the text.
  EXPECT_EQ(m.ui().maker_site->text(), "https://maker.example/get?a=1&&b=2");
  EXPECT_TRUE(QKeySequence::mnemonic(m.ui().maker_site->text()).isEmpty());

  // Each list holds the form's name followed by its arguments. Both notes open `cdnote`, and the
  // letters cross over: Alt+D passes "C" for the credit note, Alt+O passes "D" for the debit note.
  const std::pair<Qt::Key, std::vector<std::string>> pressed[] = {
      {Qt::Key_D, {"cdnote", "C"}},   // Cre&dit Note
      {Qt::Key_O, {"cdnote", "D"}},   // Debit N&ote
      {Qt::Key_K, {"qccash"}},        // Quic&k Cash
      {Qt::Key_Slash, {"act_stat"}},  // A&/c Statement
  };
  for (const auto& [key, want] : pressed) {
    // Emptied for each key, so a size of 1 means that this key alone opened exactly one form.
    seen.clear();
    press(m, QKeyCombination(Qt::AltModifier, key));
    ASSERT_EQ(seen.size(), 1u) << want[0];
    std::vector<std::string> got{seen[0].name};
    got.insert(got.end(), seen[0].args.begin(), seen[0].args.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(menu_test, buttons_prepare_tables_cursors_and_flags) {
  rights("Y");
  doubles({"actadm", "qccash", "qcjrnl", "cdnote", "recon", "stkrep", "cformr", "act_trf"});
  menu m(prog, b);
  EXPECT_FALSE(m.ui().voucher->isEnabled());  // not registered
  // Two rows and go_top leave the pointer on the first row, so `at_end` below shows that the click
  // moved it.
  s->use("actmst").append({{"am_code", "0001"}});
  s->select("actmst").append({{"am_code", "0002"}});
  s->select("actmst").go_top();

  m.ui().actadm->click();
  EXPECT_TRUE(ctx.doc.mas_add);
  EXPECT_TRUE(last("actadm").at_end.at("actmst"));
  EXPECT_EQ(last("actadm").aliases, (std::vector<std::string>{"actmst", "vou_trn", "stamp"}));

  m.ui().qccash->click();
  table::area& q = s->select("qctmp");
  EXPECT_EQ(q.reccount(), 1u);
  q.go_top();
  EXPECT_EQ(q.get("sr").number(), base::decimal(1));
  EXPECT_EQ(q.layout().width("narr"), 80);
  // Both quick forms use the alias `qctmp` with different columns, so this click has to replace
  // the cursor left by the previous one.
  m.ui().qcjrnl->click();
  EXPECT_EQ(s->select("qctmp").layout().width("name"), 60);
  EXPECT_EQ(s->select("qctmp").layout().width("cdc"), 2);

  m.ui().debit_note->click();
  EXPECT_EQ(last("cdnote").args.at(0), "D");
  m.ui().credit_note->click();
  EXPECT_EQ(last("cdnote").args.at(0), "C");

  m.ui().recon->click();
  EXPECT_EQ(s->select("tmptrn").alias(), "tmptrn");
  m.ui().cformr->click();
  // These are the orders in force at the moment the form opened, not those set later.
  const auto& cf = last("cformr");
  EXPECT_EQ(cf.order.at("actmst"), "act_code");
  EXPECT_EQ(cf.order.at("vou_trn"), "vtdtypno");
  EXPECT_EQ(cf.order.at("vatsetup"), "ac_code");

  m.ui().stkrep->click();
  table::area& stk = s->select("stk");
  EXPECT_EQ(stk.current_order()->name(), "iname");
  EXPECT_NE(stk.find_order("nick"), nullptr);
  // The billing menu's layout and tags.
  EXPECT_NE(stk.find_order("icode"), nullptr);
  EXPECT_EQ(stk.layout().width("grpnm"), 50);

  m.ui().act_trf->click();
  EXPECT_EQ(last("act_trf").order.at("actmst"), "act_name");
}

TEST_F(menu_test, challans_and_letter_head_make_what_is_missing_once) {
  rights("Y");
  doubles({"ltrhead", "tdschl", "itdepchl", "serchl"});
  menu m(prog, b);
  m.ui().ltrhead->click();
  EXPECT_EQ(s->select("setup").layout().width("l_h_head"), 250);
  EXPECT_EQ(last("ltrhead").aliases, (std::vector<std::string>{"setup", "stamp"}));
  // A second click must find the column already there and add nothing, so the number of columns is
  // compared before and after.
  size_t cols = s->select("setup").layout().size();
  m.ui().ltrhead->click();
  EXPECT_EQ(s->select("setup").layout().size(), cols);

  m.ui().serchl->click();
  EXPECT_EQ(s->select("setup").layout().width("sr_code6"), 4);
  EXPECT_EQ(s->select("setup").layout().width("sr_drawn"), 25);

  // The table must be missing at first, otherwise the click would not exercise its creation in the
  // year's folder.
  EXPECT_FALSE(s->exists("tdsdep"));
  m.ui().tdschl->click();
  EXPECT_TRUE(std::filesystem::exists(root / "ABC" / "2024" / "tdsdep.dbf"));
  EXPECT_EQ(last("tdschl").aliases,
            std::vector<std::string>{"tdsdep"});  // creating it closed all tables

  m.ui().itdepchl->click();
  EXPECT_EQ(ctx.upkeep.nm, "ALPHA TRADERS");
  EXPECT_EQ(s->select("it_dep").layout().width("name1"), 40);
  table::area& d = s->select("it_dep");
  d.append({{"name1", "R. SHAH HUF"}});
  // Closing everything makes the next click read the name from the stored row. The name then comes
  // from `name1` in place of "ALPHA TRADERS", padded to the column's 40 characters, hence the
  // rtrim.
  s->close_all();
  m.ui().itdepchl->click();
  EXPECT_EQ(base::rtrim(ctx.upkeep.nm), "R. SHAH HUF");
}

TEST_F(menu_test, invoice_runs_the_billing_start_and_esc_closes) {
  int started = 0;
  // A routine registered under the name the button starts takes the place of a form and merely
  // counts its calls.
  prog.forms().add_routine("vemoinv", [&](platform::program&, QWidget*) { ++started; });
  menu m(prog, b);
  m.show();
  m.ui().invoice->click();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(s->exact());
  show(m);
  press(m, QKeyCombination(Qt::Key_Escape));
  EXPECT_FALSE(m.isVisible());
}

}  // namespace
}  // namespace vemo::startup

namespace vemo::startup {
namespace {

// Both buttons open `detshow` and hand over through `ctx` rather than by arguments. Among the
// values checked here, the title in `detcap` tells creditors from debtors.
TEST_F(menu_test, debtors_list_hands_over_its_period_and_title) {
  rights("Y");
  doubles({"detshow"});
  menu m(prog, b);
  m.ui().dr_list->click();
  ASSERT_TRUE(was_opened("detshow"));
  EXPECT_EQ(ctx.doc.showdet, 1);
  EXPECT_EQ(ctx.doc.preop, "Y");
  EXPECT_EQ(ctx.doc.fdt, ctx.year.org_fdt);
  EXPECT_EQ(ctx.doc.tdt, ctx.status.frnvdt);
  EXPECT_EQ(ctx.status.detcap, "List of Sundry Debtors AS ON 31/03/2025");
  m.ui().cr_list->click();
  EXPECT_EQ(ctx.status.detcap, "List of Sundry Creditors AS ON 31/03/2025");
}

}  // namespace
}  // namespace vemo::startup
