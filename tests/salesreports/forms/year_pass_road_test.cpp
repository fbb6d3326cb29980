// The previous-year box of the item-wise list and of the group-wise summary
// through their forms, on two years copied from the template (the previous one
// with series on, a cancelled bill in each): one selection of groups serves
// both years, whether the groups were marked before the box was ticked or after.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "../book_years.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "salesreports/sale/forms/itmlist.h"
#include "salesreports/sale/forms/topsale.h"
#include "support/modal.h"
#include "ui_itmlist.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::book_years;
using year_of = book_years::year_of;

decimal d(const char* t) { return decimal::parse(t); }

class year_pass_road : public ::testing::Test {
 protected:
  year_pass_road() {
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    for (year_of w : {year_of::last, year_of::now}) {
      for (auto [code, name] : {std::pair{"G1", "SOAPS"}, std::pair{"G2", "OILS"}})
        y.add(w, "grp_mst", {{"group_code", value(code)}, {"group_name", value(name)}});
      for (auto [code, name, grp] :
           {std::tuple{"0012", "MUSTARD OIL", "G2"}, std::tuple{"0013", "BAR SOAP", "G1"}})
        y.add(w, "items",
              {{"item_code", value(code)}, {"item_desc", value(name)}, {"item_grpcd", value(grp)}});
      y.add(w, "actmst", {{"am_code", value("0101")}, {"am_name", value("RAM")}});
    }
    // The previous year: 4 of oil (one bill of series A) and a cancelled bill of 9.
    bill(year_of::last, " ", 1, "0012", "3", "300", false);
    bill(year_of::last, "A", 1, "0012", "1", "100", false);
    bill(year_of::last, " ", 2, "0012", "9", "900", true);
    bill(year_of::last, " ", 3, "0013", "4", "40", false);
    y.series_on(year_of::last);
    // The open year: 2 of oil and a cancelled bill of 7.
    bill(year_of::now, " ", 1, "0012", "2", "200", false);
    bill(year_of::now, " ", 2, "0012", "7", "700", true);
    bill(year_of::now, " ", 3, "0013", "6", "60", false);
    out.preview = [this](const platform::report_document&, const std::string& t) {
      previews.push_back(t);
    };
    out.pdf = [](const platform::report_document&, const std::string&) {};
    out.show = [](const std::string&) {};
  }
  ~year_pass_road() override { vemo::testing::close_top_levels(); }

  void bill(year_of w, const char* sr, long long num, const char* item, const char* qty,
            const char* amt, bool cancelled) {
    const base::date on = y.D(w, 5, static_cast<int>(num));
    const char* mark = cancelled ? "Y" : "";
    y.add(w, "billmst",
          {{"im_vr", value("S")},
           {"im_sr", value(sr)},
           {"im_num", value(num)},
           {"im_date", value(on)},
           {"im_ccode", value("0101")},
           {"im_cancel", value(mark)}});
    y.add(w, "billdata",
          {{"id_vr", value("S")},
           {"id_sr", value(sr)},
           {"id_num", value(num)},
           {"id_date", value(on)},
           {"id_ccode", value("0101")},
           {"id_icode", value(item)},
           {"id_qty", value(d(qty))},
           {"id_amt", value(d(amt))},
           {"id_cancel", value(mark)}});
  }
  // The user's mark on group G2 (none with `none`) in the group master open now.
  void mark_oils(bool none = false) {
    table::area& g = y.area("grp_mst");
    g.clear_filter();
    for (g.go_top(); !g.eof(); g.skip())
      g.replace("grp_yn", value(!none && base::alltrim(g.text("group_code")) == "G2" ? "Y" : ""));
  }
  std::vector<std::string> rows(const char* cursor, const char* name, const char* qty,
                                const char* amt) {
    std::vector<std::string> out;
    table::area& t = *y.s->find(cursor);
    for (t.go_top(); !t.eof(); t.skip())
      out.push_back(base::alltrim(t.text(name)) + "|" + t.number(qty).normalized().str() + "|" +
                    t.number(amt).normalized().str());
    return out;
  }

  book_years y{"year_pass_road"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  output::report_outputs out;
  std::vector<std::string> previews;
};

TEST_F(year_pass_road, the_item_list_takes_the_one_selection_in_both_years) {
  for (bool marked_first : {true, false}) {
    SCOPED_TRACE(marked_first ? "marked before the tick" : "marked after the tick");
    mark_oils(true);  // no mark left by an earlier run
    previews.clear();
    {
      sale::itmlist_form f(prog, *y.s, out);
      auto& u = f.ui();
      u.grp2->setChecked(true);
      if (marked_first) mark_oils();
      u.lastyear->click();
      ASSERT_TRUE(u.lastyear->isChecked());
      EXPECT_EQ(u.from->text(), "01/04/2023");
      if (!marked_first) mark_oils();
      u.to->setText("31/03/2025");
      u.preview->click();
      EXPECT_EQ(previews, std::vector<std::string>{"Item Wise Sale List"});
      EXPECT_EQ(rows("itemlst", "itemnm", "itemqty", "itemamt"),
                std::vector<std::string>{"MUSTARD OIL|6|600"});
    }
    // The open year's folder on the path again.
    ASSERT_EQ(y.s->path().size(), 1u);
    EXPECT_NE(y.s->path().front().find("2024"), std::string::npos);
  }
}

TEST_F(year_pass_road, the_group_summary_takes_the_one_selection_in_both_years) {
  for (bool marked_first : {true, false}) {
    SCOPED_TRACE(marked_first ? "marked before the tick" : "marked after the tick");
    mark_oils(true);  // no mark left by an earlier run
    sale::top_sale_form f(prog, *y.s, out, sale::top_report::grpsale);
    f.grp_selective->setChecked(true);
    if (marked_first) mark_oils();
    f.lastyear->click();
    ASSERT_TRUE(f.lastyear->isChecked());
    if (!marked_first) mark_oils();
    f.to->setText("31/03/2025");
    f.run();
    EXPECT_EQ(rows("topitem", "it_name", "it_qty", "it_amount"),
              std::vector<std::string>{"OILS|6|600"});
  }
}

}  // namespace
}  // namespace vemo::salesreports
