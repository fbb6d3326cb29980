// The agent list and the member list by keys: the agent master's "List" opens
// the one of its mode; the list's PDF and workbook; the member list's month,
// check, limits and search.
#include "masters/forms/agtlist.h"

#include <QPushButton>
#include <QRadioButton>

#include "account_tools_fixture.h"
#include "base/paths.h"
#include "masters/forms/agtmst.h"
#include "platform/report_layout.h"
#include "platform/workbook.h"
#include "platform/workbook_fill.h"
#include "support/modal.h"
#include "ui_agtlist.h"
#include "ui_agtmst.h"
#include "ui_qmclist.h"

namespace vemo::masters {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Checks the two lists the agent master can open, the plain agent list and the member list, over
// four agents and a single bill. The qmc flag in printset, set by member_mode(), decides which one
// "List" brings up. Results are read from the grid, the written files and the agtmst table through
// `ag`, the same area the forms work on. The folders changed by the constructor are put back by
// the destructor, and a handler for a modal window is always set before the key that opens it.
class agtlist_form_test : public testing::account_tools_test {
 protected:
  agtlist_form_test() : saved(base::program_folder()) {
    base::set_program_folder(root);
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    s->close_all();
    ag = &s->use("agtmst", {}, true);
    ag->zap();
    // Only the first row names std::tuple; the others take their type from it. The rows differ in
    // qmc_sr, and 0000 is a placeholder that neither list may show.
    for (const auto& [code, name, reg, sr, limit] : {std::tuple{"0001", "RAM", "R-1", "S", "1000"},
                                                     {"0002", "ANIL", "R-2", "R", "500"},
                                                     {"0003", "BALU", "R-3", "X", "300"},
                                                     {"0000", "<< NEW >>", "", "", "0"}})
      ag->append({{"agt_code", value(code)},
                  {"agt_name", value(name)},
                  {"qmc_regno", value(reg)},
                  {"qmc_sr", value(sr)},
                  {"qmc_limit", decimal::parse(limit)}});
    // The one bill puts 1200 on RAM in May 2024, above his limit of 1000, so the member check has
    // a negative balance to show.
    table::area& bills = s->use("billmst", {}, true);
    bills.zap();
    bills.append({{"im_vr", value("R")},
                  {"im_agcode", value("0001")},
                  {"im_date", base::date(2024, 5, 3)},
                  {"im_net_amt", decimal::parse("1200")}});
    ctx.year.org_fy = "2024-2025";
  }
  ~agtlist_form_test() override {
    base::set_program_folder(saved);
    base::set_drive_root({});
  }
  // Writes the flag to the first printset row. Both tests call it before they build the agent
  // master.
  void member_mode(const char* yn) {
    table::area& ps = table_of("printset");
    ps.go_top();
    ps.replace("qmc", value(yn));
  }
  // Closes nothing by itself: it sets the handler for the next modal window, so it is called once
  // before each key that opens a preview.
  static void close_preview() {
    when_modal([](QWidget* w) { w->close(); });
  }
  // Joins name, qmc_avail and qmc_bal per grid row, so one comparison covers the row order and
  // both figures.
  std::vector<std::string> shown(qmclist& f) {
    std::vector<std::string> out;
    for (int r = 0; r < f.rows().row_total(); ++r)
      out.push_back(f.rows().text(r, "agt_name").toStdString() + "|" +
                    f.rows().text(r, "qmc_avail").toStdString() + "|" +
                    f.rows().text(r, "qmc_bal").toStdString());
    return out;
  }
  std::filesystem::path saved;
  // Points at the session's own area and is not owned here. Moving it moves the record the forms
  // stand on as well.
  table::area* ag = nullptr;
};

TEST_F(agtlist_form_test, list_opens_the_agent_list_and_writes_its_files) {
  member_mode("N");
  agtmst m(prog, *s);
  show(m);
  ASSERT_TRUE(m.ui().list->isEnabled());
  QString title;
  // This handler runs while the agent list is open, so the previews are nested modals that need
  // handlers of their own. The final Alt+C closes the list and lets the outer key press return.
  when_modal([&](QWidget* w) {
    title = w->windowTitle();
    close_preview();
    press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_D));
    close_preview();
    press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_E));
    press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_L));
  EXPECT_EQ(title, "Agent List");
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "agtlist.pdf"));
  platform::workbook_template back((root / "xlsfile" / "agtlist.xlsx").string());
  EXPECT_EQ(back.value("B2"), "ANIL") << "X and 0000 are not listed";
  EXPECT_EQ(back.value("B3"), "RAM");
  std::vector<std::string> numbers;
  // Goes by record number, which starts at 1, to read the agents in the order they were added.
  for (uint32_t r = 1; r <= ag->reccount(); ++r) {
    ag->go(r);
    numbers.push_back(ag->get("qmc_no").number().str());
  }
  // Numbers follow the name over all four records, listed or not: "<< NEW >>" 1, ANIL 2, BALU 3,
  // RAM 4.
  EXPECT_EQ(numbers, (std::vector<std::string>{"4", "2", "3", "1"}));
}

TEST_F(agtlist_form_test, the_member_list_checks_the_month_and_sets_limits) {
  member_mode("Y");
  {
    // The master lives in its own block, so it is gone before the member list is built directly
    // below.
    agtmst m(prog, *s);
    show(m);
    QString title;
    when_modal([&](QWidget* w) {
      title = w->windowTitle();
      press(*w, Qt::Key_Escape);
    });
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_L));
    EXPECT_EQ(title, "QMC LIST");
  }
  // A fixed date keeps the current month at 5 whenever the test is run.
  qmclist f(prog, *s, base::date(2024, 5, 20));
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(u.month->text(), "5") << "the current month";
  // Until a check is run both figures show as 0. BALU, whose X kept him off the agent list, does
  // appear here.
  EXPECT_EQ(shown(f),
            (std::vector<std::string>{"ANIL|0.00|0.00", "BALU|0.00|0.00", "RAM|0.00|0.00"}));
  u.month->setText("13");
  msg.answer(runtime::choice::ok);
  // False refuses to leave the field, so month 13 never reaches the check.
  EXPECT_FALSE(f.month_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, month_refusal);
  u.month->setText("5");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_H));
  EXPECT_EQ(f.values().lmtmonth, "MAY-2024");
  // The balance is the limit less the month's bills: RAM 1000 - 1200 = -200, while ANIL and BALU
  // have no bills and keep 500 and 300.
  EXPECT_EQ(shown(f), (std::vector<std::string>{"ANIL|0.00|500.00", "BALU|0.00|300.00",
                                                "RAM|1200.00|-200.00"}));
  // The limit column is editable only after "Set Limit".
  const int limit = [&] {
    // Finds the column by field name, so the test does not depend on the grid's column order; -1
    // is caught by the assertion before it is used as an index.
    for (int c = 0; c < f.rows().columnCount(); ++c)
      if (f.rows().column(c).field == "qmc_limit") return c;
    return -1;
  }();
  ASSERT_GE(limit, 0);
  EXPECT_FALSE(f.rows().flags(f.rows().index(0, limit)) & Qt::ItemIsEditable);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ASSERT_TRUE(f.rows().flags(f.rows().index(0, limit)) & Qt::ItemIsEditable);
  ASSERT_TRUE(f.rows().setData(f.rows().index(0, limit), "750", Qt::EditRole));
  // Puts the table on the first grid row, ANIL, so that the next line reads his record and finds
  // 750 in place of 500.
  f.rows().go(0);
  EXPECT_EQ(ag->get("qmc_limit").number(), decimal(750));
  // Reg.No. without an exact match: an empty grid; ALL: every status.
  u.search->setText("R-");
  // Every number starts with "R-", but none equals it, and this search wants the whole number.
  u.by_regno->click();
  EXPECT_EQ(f.rows().row_total(), 0);
  EXPECT_FALSE(u.by_regno->isChecked()) << "the option is cleared";
  u.by_all->click();
  EXPECT_EQ(f.rows().row_total(), 3);
  u.search->setText("AN");
  u.by_name->click();
  // A search by name accepts part of it: "AN" finds ANIL alone.
  EXPECT_EQ(shown(f).size(), 1u);
  close_preview();
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "qmclist.pdf"));
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_FALSE(f.isVisible());
  size_t all = 0;
  ag->scan([&](table::area&) { ++all; });
  EXPECT_EQ(all, 4u) << "Close removes the filter";
  // Opened again without a check: the figures stored by the last check show as 0.
  qmclist again(prog, *s, base::date(2024, 5, 20));
  show(again);
  // The balances stay 0 too, although the limits, ANIL's new 750 among them, are stored.
  EXPECT_EQ(shown(again),
            (std::vector<std::string>{"ANIL|0.00|0.00", "BALU|0.00|0.00", "RAM|0.00|0.00"}));
}

}  // namespace
}  // namespace vemo::masters
