// The ranked sale summaries and the month comparisons from the billing menu,
// keys only, through the real windows, over two years of one company: the
// group comparison of January headed with both months, and the two-year top
// sale list with the end date moved into the open year. Then the forms' own
// rules: both output boxes refused, the previous-year box without and with a
// previous year, and the open year's folder back on the path after a close;
// and the forms fit the screen.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/grpcomp.h"
#include "salesreports/analysis/forms/grpptsum.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/sale/forms/register.h"
#include "salesreports/sale/forms/topsale.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"

namespace vemo::salesreports {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Takes the focus widget, else the modal window, so shortcuts still arrive when a freshly opened
// form has focused nothing. Events are processed at once, so the caller sees the outcome of the
// key as soon as this returns.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
// Goes character by character with the events run in between, so whatever a field does on each
// change has happened before the next character.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Fixture with the open year 2024 and a previous year 2023 of the same company, each with its own
// folder, masters and bills.
class topsale_road : public startup::testing::billing_test {
 protected:
  topsale_road() : billing_test() {
    s->close_all();
    // The second year's tables have to exist before the loop below can open them by their folder.
    vemo::testing::copy_template_year(root / "ABC" / "2023");
    // The years run April to March, so January 2025 lies in folder 2024 and January 2024 in folder
    // 2023. RAM buys SOAP for 100 in the open year, and SOAP for 30 and OIL for 20 in the previous
    // one; SHYAM buys OIL for 50 in the open year. All expected sums below come from these four
    // bills.
    struct bill {
      const char* folder;
      long long num;
      date d;
      const char *party, *item, *qty, *amt;
    } bills[] = {{"ABC/2024/", 1, date(2024, 5, 1), "0101", "0002", "1", "100"},
                 {"ABC/2024/", 2, date(2025, 1, 10), "0102", "0003", "2", "50"},
                 {"ABC/2023/", 1, date(2023, 6, 1), "0101", "0002", "3", "30"},
                 {"ABC/2023/", 2, date(2024, 1, 15), "0101", "0003", "1", "20"}};
    // Both years get the same groups, items and parties under the same codes, so figures of the
    // two years can be matched by code.
    for (const char* folder : {"ABC/2024/", "ABC/2023/"}) {
      auto& g = s->use(std::string(folder) + "grp_mst", "fill_grp");
      for (auto [c, n] : {std::pair{"G1", "SOAPS"}, {"G2", "OILS"}})
        g.append({{"group_code", value(c)}, {"group_name", value(n)}});
      auto& it = s->use(std::string(folder) + "items", "fill_items");
      for (auto [c, n, gr] : {std::tuple{"0002", "SOAP", "G1"}, {"0003", "OIL", "G2"}})
        it.append({{"item_code", value(c)}, {"item_desc", value(n)}, {"item_grpcd", value(gr)}});
      auto& a = s->use(std::string(folder) + "actmst", "fill_act");
      for (auto [c, n, t] : {std::tuple{"0101", "RAM", "AGRA"}, {"0102", "SHYAM", "DELHI"}})
        a.append({{"am_code", value(c)}, {"am_name", value(n)}, {"am_town", value(t)}});
      auto& bm = s->use(std::string(folder) + "billmst", "fill_bm");
      auto& bd = s->use(std::string(folder) + "billdata", "fill_bd");
      for (const bill& b : bills) {
        // Made a std::string so that the texts are compared; two const char pointers would compare
        // addresses.
        if (std::string(b.folder) != folder) continue;
        bm.append({{"im_vr", value("S")},
                   {"im_num", value(b.num)},
                   {"im_date", value(b.d)},
                   {"im_ccode", value(b.party)},
                   {"im_net_amt", value(decimal::parse(b.amt))}});
        bd.append({{"id_vr", value("S")},
                   {"id_num", value(b.num)},
                   {"id_date", value(b.d)},
                   {"id_ccode", value(b.party)},
                   {"id_icode", value(b.item)},
                   {"id_qty", value(decimal::parse(b.qty))},
                   {"id_amt", value(decimal::parse(b.amt))}});
      }
      // Closed at the end of each round, because the next folder's tables are opened under the
      // same fill_ names.
      s->close_all();
    }
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // Undoes what the constructor set outside the fixture, after closing the windows that may still
  // use it.
  ~topsale_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  // From the "A. Item Wise Sale" pop-up: Down to `caption`, Enter, then `act`
  // on the form it opens.
  template <class Form>
  void open_by_keys(const QString& caption, std::function<void(Form*)> act) {
    startup::invoice m(prog, b);
    show(m);
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
    // Tells that the form opened and `act` returned. A failed ASSERT inside `act` leaves only
    // `act`, so this still becomes true and the failure is reported by the ASSERT itself.
    bool acted = false;
    when_modal([&](QWidget* w) {
      auto* popup = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(popup) << w->metaObject()->className();
      QListWidget* list = popup->list();
      // Stops at the caption, or after 40 steps, so a caption that is not in the list ends in the
      // failed comparison below and not in an endless loop.
      for (int i = 0; i < 40 && list->currentItem() && list->currentItem()->text() != caption; ++i)
        key(Qt::Key_Down);
      ASSERT_EQ(list->currentItem()->text(), caption);
      // The form's handler is armed inside the popup's, before the Return that opens the form from
      // the chosen bar.
      when_modal([&](QWidget* f) {
        auto* form = qobject_cast<Form*>(f);
        ASSERT_TRUE(form) << f->metaObject()->className();
        act(form);
        acted = true;
      });
      key(Qt::Key_Return);
    });
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
    EXPECT_TRUE(acted);
  }
};

TEST_F(topsale_road, group_comparison_of_january_by_keys) {
  open_by_keys<analysis::grpcomp_form>("Group-Wise Month-Wise Sale Comparision", [&](auto* f) {
    EXPECT_EQ(f->windowTitle(), "Group Wise Sale Comparision");
    // Clears the way for the typed month, which would otherwise be added to the one already shown.
    f->month->selectAll();
    type("1");
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      previewed = true;
      p->close();
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    ASSERT_TRUE(previewed);
    // Month 1 of a year that starts in April 2024 falls in 2025, and its counterpart in the year
    // before is January 2024.
    EXPECT_EQ(f->monnm(), "JAN-2025");
    EXPECT_EQ(f->lmonnm(), "JAN-2024");
    table::area& c = *s->find("grpcomp");
    std::vector<std::string> rows;
    for (c.go_top(); !c.eof(); c.skip())
      rows.push_back(base::alltrim(c.text("grpnm")) + "|" + c.number("cmonamt").normalized().str() +
                     "|" + c.number("cupamt").normalized().str() + "|" +
                     c.number("lmonamt").normalized().str() + "|" +
                     c.number("lupamt").normalized().str());
    // The figures are the month and the year up to it, first for the open year and then for the
    // previous one. OILS sold 50 in January 2025 and nothing earlier, so 50 and 50, against 20 and
    // 20. SOAPS sold nothing in either January, but 100 in May 2024 and 30 in June 2023, so 0,
    // 100, 0 and 30.
    EXPECT_EQ(rows, (std::vector<std::string>{"OILS|50|50|20|20", "SOAPS|0|100|0|30"}));
    // The layout is headed with both months.
    const auto doc = output::layout_report(
        "grpcomp", c, ctx, {{"MONNM", value(f->monnm())}, {"LMONNM", value(f->lmonnm())}});
    std::string texts;
    for (const std::string& t : doc.texts(0)) texts += t + "\n";
    EXPECT_NE(texts.find("JAN-2025"), std::string::npos) << texts;
    EXPECT_NE(texts.find("JAN-2024"), std::string::npos) << texts;
    key(Qt::Key_Escape);
  });
}

TEST_F(topsale_road, two_year_top_sale_by_keys) {
  open_by_keys<sale::top_sale_form>("Party Wise Group Wise Top Sale ", [&](auto* f) {
    EXPECT_EQ(f->windowTitle(), "Party Wise Item Wise Sale List");
    // Ticking the box by key must also move both dates to the previous year, which the next checks
    // confirm.
    f->lastyear->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(f->lastyear->isChecked());
    EXPECT_EQ(f->from->text(), "01/04/2023");
    EXPECT_EQ(f->to->text(), "31/03/2024");
    // Only the end date is moved, so the range now runs from April 2023 to March 2025, across both
    // folders.
    f->to->setFocus();
    f->to->selectAll();
    type("31/03/2025");
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      previewed = true;
      p->close();
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    ASSERT_TRUE(previewed);
    table::area& t = *s->find("topitem");
    std::vector<std::string> rows;
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(base::alltrim(t.text("it_name")) + "|" +
                     t.number("it_amount").normalized().str());
    // RAM has 100 from the open year and 30 + 20 from the previous one, 150 in all; SHYAM has just
    // the 50 of January 2025. The larger amount comes first.
    EXPECT_EQ(rows, (std::vector<std::string>{"RAM AGRA|150", "SHYAM DELHI|50"}));
    EXPECT_EQ(ctx.report.grpnm, "SOAPS,OILS");  // the marks in the order the groups were entered
    key(Qt::Key_Escape);
  });
  // The open year's tables stay open, on the open year's path.
  EXPECT_EQ(s->path().size(), 1u);
  EXPECT_NE(base::lower(s->path().front()).find("2024"), std::string::npos);
}

TEST_F(topsale_road, both_boxes_refused_and_the_previous_year_box) {
  std::vector<std::string> sent;
  output::report_outputs out;
  out.preview = [&](const platform::report_document&, const std::string& t) { sent.push_back(t); };
  out.pdf = [&](const platform::report_document&, const std::string& p) { sent.push_back(p); };
  out.show = [](const std::string&) {};
  {
    analysis::grpptsum_form f(prog, *s, out);
    f.pdf->setChecked(true);
    f.xls->setChecked(true);
    // Laid in before run(), which brings up the refusal and needs an answer to it.
    msg.answer(runtime::choice::ok);
    f.run();
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, frame::only_one_choice);
    EXPECT_TRUE(sent.empty());
    // With both boxes clear the same form goes to the preview, and the single entry proves that
    // the refused run sent nothing.
    f.xls->setChecked(false);
    f.pdf->setChecked(false);
    f.run();
    EXPECT_EQ(sent, (std::vector<std::string>{"Group Wise Party Wise Sale Summary"}));
  }
  {
    // grpsale: ticked, the whole previous year and its tables; a close puts
    // the open year's folder back.
    sale::top_sale_form f(prog, *s, out, sale::top_report::grpsale);
    // The test calls last_year_ticked() itself after setting the box, and the dates and the path
    // are checked right after that call.
    f.lastyear->setChecked(true);
    f.last_year_ticked();
    EXPECT_EQ(f.from->text(), "01/04/2023");
    EXPECT_EQ(f.to->text(), "31/03/2024");
    EXPECT_NE(base::lower(s->path().front()).find("2023"), std::string::npos);
    f.run();  // the previous year alone: the open year has no bill before April 2024
    std::vector<std::string> rows;
    table::area& t = *s->find("topitem");
    for (t.go_top(); !t.eof(); t.skip())
      rows.push_back(base::alltrim(t.text("it_name")) + "|" +
                     t.number("it_amount").normalized().str());
    // Here the rows are groups, ranked by amount, from the two bills of folder 2023.
    EXPECT_EQ(rows, (std::vector<std::string>{"SOAPS|30", "OILS|20"}));
    f.last_year_ticked();  // the box is still ticked: the previous year's tables again
  }
  // The braces above matter: the form has to be gone before the path is looked at and before the
  // 2023 folder is deleted.
  EXPECT_NE(base::lower(s->path().front()).find("2024"), std::string::npos);
  std::filesystem::remove_all(root / "ABC" / "2023");
  sale::top_sale_form f(prog, *s, out, sale::top_report::ptytop);
  // With the folder missing, the message comes when the box is ticked and again when the report is
  // run, so each step gets its own answer.
  f.lastyear->setChecked(true);
  msg.answer(runtime::choice::ok);
  f.last_year_ticked();
  EXPECT_EQ(msg.log().back().text, frame::last_year_missing);
  msg.answer(runtime::choice::ok);
  // `sent` still holds the earlier reports, so the count is compared with this one and not with
  // zero.
  const size_t before = sent.size();
  f.run();
  EXPECT_EQ(msg.log().back().text, frame::last_year_missing);
  EXPECT_EQ(sent.size(), before);
}

TEST_F(topsale_road, the_forms_fit_the_screen) {
  // Held as the common base, so forms of three classes go through one loop. They are neither shown
  // nor run, so empty outputs are enough.
  std::vector<std::unique_ptr<platform::form>> forms;
  for (auto k : {sale::top_report::grpsale, sale::top_report::ptytop})
    forms.emplace_back(new sale::top_sale_form(prog, *s, {}, k));
  forms.emplace_back(new analysis::grpptsum_form(prog, *s, {}));
  for (auto k : {analysis::comparison::group, analysis::comparison::party})
    forms.emplace_back(new analysis::grpcomp_form(prog, *s, {}, k));
  for (auto& f : forms) {
    // Takes the larger of hint and minimum for width and height separately, as a minimum size can
    // exceed the hint.
    const QSize size = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(size.width(), 1366) << f->windowTitle().toStdString();
    EXPECT_LE(size.height(), 728) << f->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace vemo::salesreports
