#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "billing_fixture.h"
#include "platform/forms/page_frame.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/popup.h"
#include "data/schema/newfile.h"
#include "table/format/cdx.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

class billrep_test : public testing::billing_test {
 protected:
  billrep_test() {
    table::area& u = s->use("sysinfo.ini", "sysinfo");
    u.go_top();
    u.replace({{"inv_salrep", "Y"}});
    s->close_all();
  }
};

TEST_F(billrep_test, reports_page_buttons_and_pop_up_lists_by_keys) {
  doubles({"itemgst", "ptysale", "billitem", "tdrep", "agtbill", "sumbal", "unlink"});
  invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));  // the Reports tab
  ASSERT_EQ(m.pages()->currentIndex(), 1);

  // The list's second choice by Down and Enter; the tables stay as they were.
  s->use("vou_trn");
  prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(was_opened("itemgst"));
  EXPECT_EQ(last("itemgst").aliases, std::vector<std::string>{"vou_trn"});

  // Esc on a list opens nothing and closes nothing.
  prog.keyboard(QKeyCombination(Qt::Key_Escape));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  EXPECT_FALSE(was_opened("ptysale"));
  EXPECT_TRUE(s->used("vou_trn"));
  prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  EXPECT_TRUE(was_opened("ptysale"));

  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_M));
  const auto& bi = last("billitem");
  EXPECT_EQ(bi.aliases,
            (std::vector<std::string>{"actmst", "billmst", "items", "grp_mst", "billdata"}));
  EXPECT_EQ(bi.order.at("billmst"), "imvrnum");
  // P marks two buttons: the first, "P. Discount Rep.", takes the key.
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(was_opened("tdrep"));

  // The agent list: four choices, or ten with kostel "Y".
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_TRUE(was_opened("agtbill"));
  // The menu, in front again, closed the tables as its activation does.
  QApplication::processEvents();
  table::area& ps = s->used("printset") ? s->select("printset") : s->use("printset");
  ps.go_top();
  ps.replace("kostel", table::value("Y"));
  for (int i = 0; i < 9; ++i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_TRUE(was_opened("unlink"));
  EXPECT_FALSE(was_opened("sumbal"));

  // The page's Exit closes the menu and leaves the tables open.
  s->use("items");
  press(m, QKeyCombination(Qt::Key_Escape));
  EXPECT_FALSE(m.isVisible());
  EXPECT_TRUE(s->used("items"));
}

TEST_F(billrep_test, pop_up_list_shows_choices_in_order_with_the_first_highlighted) {
  std::vector<popup_choice> c = {{"One", "itmlist", {}}, {"Two", "nothing", {}}};
  doubles({"itmlist"});
  platform::choice_list p(prog, QString(), popup_items(prog, c), 0, nullptr);
  ASSERT_EQ(p.list()->count(), 2);
  EXPECT_EQ(p.list()->currentRow(), 0);
  EXPECT_FALSE(p.list()->item(1)->flags() & Qt::ItemIsEnabled);  // not built yet
}

TEST_F(billrep_test, sheller_indexing_packs_the_milling_tables_and_builds_their_tags) {
  {
    // The mill's tables as the billing start makes them once the mill is on.
    table::area& st = s->use("setup");
    st.go_top();
    st.replace("sheller", table::value("Y"));
    s->close_all();
    data::upgrade u{*s, ctx, {}};
    data::newfile(u);
    s->close_all();
  }
  {
    table::area& g = s->use("gatein");
    g.append({{"g_no", 3}, {"g_pcode", "P001"}, {"g_date", base::date(2024, 5, 1)}});
    g.append({{"g_no", 1}, {"g_pcode", "P002"}, {"g_date", base::date(2024, 4, 2)}});
    g.delete_row();
    g.append({{"g_no", 2}, {"g_pcode", "P001"}, {"g_date", base::date(2024, 4, 9)}});
    s->use("milling").append(
        {{"m_no", 9}, {"m_pcode", "P003"}, {"m_date", base::date(2024, 6, 1)}});
    s->close_all();
  }
  table::area& st = s->use("setup");
  st.go_top();
  st.replace("sheller", table::value("Y"));
  s->close_all();
  invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(m.pages()->currentIndex(), 2);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_F));

  std::vector<std::string> notices;
  for (const auto& l : msg.log())
    if (l.what == runtime::shown::kind::notice) notices.push_back(l.text);
  EXPECT_EQ(notices, (std::vector<std::string>{"Indexing gatein.dbf ", "Indexing gateout.dbf ",
                                               "Indexing milling.dbf "}));
  EXPECT_EQ(s->use("gatein").reccount(), 2u);  // the deleted row is gone
  s->close_all();
  auto tags = [&](const char* name) {
    auto cdx = table::cdx_file::open(
        table::disk().open((root / "ABC" / "2024" / name).string(), table::open_mode::read_only),
        false);
    std::vector<std::string> out;
    for (auto* t : cdx->tags()) out.push_back(t->name());
    return out;
  };
  EXPECT_EQ(tags("gatein.cdx"), (std::vector<std::string>{"GNO", "GPCDT"}));
  EXPECT_EQ(tags("milling.cdx"), (std::vector<std::string>{"MNO", "CPCDT"}));
  EXPECT_EQ(tags("gateout.cdx"), (std::vector<std::string>{"GNO", "GPCDT"}));
}

}  // namespace
}  // namespace vemo::startup
