#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "forms_folder.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "runtime/scripted_messages.h"
#include "startup/company/forms/start_form.h"
#include "startup/names.h"
#include "ui_start.h"

namespace vemo::startup {
namespace {

// The start form's actions work on the highlighted company and year; the repair
// chain is watched by a stand-in that records the year folder it was given.
class start_year_test : public testing::forms_folder_test {
 protected:
  start_year_test() {
    register_startup();
    for (std::string_view n : {names::backall.text, names::repair.text, names::main.text})
      prog.forms().remove(n);
    prog.forms().add_routine(names::repair, [this](platform::program& p, QWidget*) {
      repaired.push_back(p.ctx().year.org_path);
    });
    for (const char* c : {"ABC", "XYZ"})
      s->use("company").append({{"org_code", c}, {"org_name", std::string(c) + " TRADERS"}});
    for (const char* fy : {"2023-2024", "2024-2025", "2025-2026"})
      s->use("fin_year").append({{"org_code", "ABC"}, {"org_fy", fy}});
    s->close_all();
  }
  void key(QWidget* w, Qt::Key k) {
    w->setFocus();
    QTest::keyClick(w, k);
  }
  std::vector<std::string> repaired;
};

TEST_F(start_year_test, repair_takes_the_highlighted_year_and_refuses_a_company_without_one) {
  start f(prog, sv);
  show(f);
  auto& ui = f.ui();
  ASSERT_TRUE(ui.repair->isEnabled());
  key(ui.companies, Qt::Key_Return);  // ABC TRADERS; its years newest first
  ASSERT_TRUE(ui.years->isEnabled());
  ASSERT_EQ(ui.years->count(), 3);
  key(ui.years, Qt::Key_Down);
  key(ui.years, Qt::Key_Down);
  EXPECT_EQ(ui.years->currentItem()->text(), "2023-2024");
  key(ui.years, Qt::Key_Up);
  key(ui.years, Qt::Key_Escape);
  EXPECT_FALSE(ui.years->isEnabled());
  ui.repair->click();
  // Without a highlight moved since, the first year: the newest.
  key(ui.companies, Qt::Key_Return);
  key(ui.years, Qt::Key_Escape);
  ui.repair->click();
  // The company highlight moved: the newest year of the company now highlighted,
  // which has none.
  key(ui.companies, Qt::Key_Down);
  ui.repair->click();
  EXPECT_EQ(repaired, (std::vector<std::string>{"ABC\\2024\\", "ABC\\2025\\"}));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"No Financial Year to Repair"});

  // Enter in the year list chooses the year highlighted there.
  key(ui.companies, Qt::Key_Up);
  key(ui.companies, Qt::Key_Return);
  key(ui.years, Qt::Key_Down);
  key(ui.years, Qt::Key_Return);
  EXPECT_EQ(ctx.year.org_fy, "2024-2025");
  EXPECT_EQ(ctx.year.org_path, "ABC\\2024\\");
}

}  // namespace
}  // namespace vemo::startup
