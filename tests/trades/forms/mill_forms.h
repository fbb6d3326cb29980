#pragma once
// The forms harness over a year folder with the rice mill's tables, and the
// pop-up lists answered by row.
#include <QListWidget>
#include <QTest>

#include "../mill_folder.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/modal.h"

namespace vemo::trades::testing {

class mill_forms : public vemo::testing::harness {
 protected:
  mill_forms() : harness("vemo_mill_forms") {
    make_mill_year(dir, ses, ctx);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~mill_forms() override { platform::set_installed_layouts({}); }

  // The next pop-up list: its rows' texts into `seen` (when given), then row
  // `row` taken with Enter (Esc for -1).
  static void take_row(int row, std::vector<std::string>* seen = nullptr,
                       QString* title = nullptr) {
    vemo::testing::when_modal([=](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_NE(l, nullptr);
      if (title) *title = l->windowTitle();
      if (seen)
        for (int i = 0; i < l->list()->count(); ++i)
          seen->push_back(l->list()->item(i)->text().toStdString());
      if (row < 0) {
        QTest::keyClick(l->list(), Qt::Key_Escape);
        return;
      }
      l->list()->setCurrentRow(row);
      QTest::keyClick(l->list(), Qt::Key_Return);
    });
  }
  std::string text(const char* table, uint32_t recno, const char* column) {
    table::area& a = ses.find(table) ? *ses.find(table) : ses.use(table);
    const uint32_t here = a.recno();
    a.go(recno);
    std::string t = a.text(column);
    if (here <= a.reccount()) a.go(here);
    return t;
  }
};

}  // namespace vemo::trades::testing
