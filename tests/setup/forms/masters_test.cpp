// The four small masters by keys: transporters with the GSTIN rule, party
// groups dropping empty names on close, service-tax accounts looked up on
// Enter only, and the ledger order moving a row by its serial.
#include "setup/forms/masters.h"

#include <QTest>

#include <QTimer>
#include "../year.h"
#include "base/text.h"

#include "common/names.h"
#include "data/open.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_gpmast.h"
#include "ui_sertax.h"
#include "ui_tptmast.h"

namespace vemo::setup {
namespace {

using table::value;

struct masters_year {
  vemo::testing::setup_year y{"setup_masters"};
};

class masters_form : public vemo::testing::harness,
                     public masters_year,
                     public vemo::testing::with_services {
 protected:
  masters_form() : with_services(*y.s) {
    // The pick list leaves actmst where the look-up put it, near the name.
    prog.forms().add_form(common::names::actlst,
                          [this](platform::program& p, const std::string& text) {
                            picked.push_back(text);
                            auto* v = new platform::form(p);
                            v->setModal(true);
                            QTimer::singleShot(0, v, [v] { v->reject(); });
                            return v;
                          });
    table::area& act = emptied("actmst");
    for (auto [c, n] : {std::pair{"0100", "FREIGHT"}, {"0500", "SERVICE TAX"}, {"0600", "CESS"}})
      act.append({{"am_code", value(c)}, {"am_name", value(n)}});
  }
  ~masters_form() override { vemo::testing::delete_top_levels<platform::form>(); }
  static void type(QWidget& f, const QString& text) {
    for (QChar c : text) QTest::keyClicks(f.focusWidget() ? f.focusWidget() : &f, QString(c));
  }
  static void enter(QWidget& f, const QString& text) {
    type(f, text);
    press(f, Qt::Key_Return);
  }
  std::vector<std::string> rows(const char* table, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = data::open(*y.s, table);
    for (a.go_top(); !a.eof(); a.skip()) {
      std::string r;
      for (const char* c : cols) r += (r.empty() ? "" : "|") + base::rtrim(a.get(c).text());
      out.push_back(r);
    }
    return out;
  }
  table::area& emptied(const char* t) {
    table::area& a = y.s->use(t, {}, true);
    a.zap();
    return a;
  }
  std::vector<std::string> picked;
};

TEST_F(masters_form, transporters_take_the_pan_from_the_gstin) {
  table::area& t = emptied("tpt_mast");
  t.append({{"tpt_name", value("OLD CARRIERS")}, {"tpt_pan", value("AAAAA1111A")}});
  tptmast f(prog, *y.s);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Transport Master");
  EXPECT_EQ(f.rows().columnCount(), 5);
  // A row that has a PAN keeps it.
  press(f, Qt::Key_Right);
  enter(f, "08bbbbb2222b1z5");
  press(f, Qt::Key_Escape);  // the editor the grid moved to
  // Add New: a row at the end, its name being typed.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  enter(f, "roadways");
  enter(f, "08abcde1234f1z5");
  press(f, Qt::Key_Escape);
  EXPECT_EQ(rows("tpt_mast", {"tpt_name", "tpt_gstin", "tpt_pan"}),
            (std::vector<std::string>{"OLD CARRIERS|08BBBBB2222B1Z5|AAAAA1111A",
                                      "ROADWAYS|08ABCDE1234F1Z5|ABCDE1234F"}));
  EXPECT_TRUE(msg.log().empty());
  // A short GSTIN is told and kept.
  msg.answer(runtime::choice::ok);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  enter(f, "short");
  enter(f, "08abc");
  press(f, Qt::Key_Escape);
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "GSTIN Wrong ");
  EXPECT_EQ(rows("tpt_mast", {"tpt_gstin", "tpt_pan"}).back(), "08ABC|ABC");
  // Delete the current row.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_EQ(rows("tpt_mast", {"tpt_name"}), (std::vector<std::string>{"OLD CARRIERS", "ROADWAYS"}));
}

TEST_F(masters_form, party_groups_drop_empty_names_on_close) {
  table::area& g = emptied("gp_mast");
  g.append({{"gp_name", value("RETAIL")}});
  g.append({{"gp_name", value("WHOLESALE")}});
  {
    auto* f = new gpmast(prog, *y.s);
    show(*f);
    EXPECT_EQ(f->rows().row_total(), 3) << "a blank row to type into";
    press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  }
  EXPECT_EQ(rows("gp_mast", {"gp_name"}), (std::vector<std::string>{"RETAIL", "WHOLESALE"}));
  auto* f = new gpmast(prog, *y.s);
  show(*f);
  enter(*f, "dealers");
  f->view().setCurrentIndex(f->rows().index(1, 0));
  QTest::keyClick(f->focusWidget(), Qt::Key_F2);  // edit the name of WHOLESALE
  QTest::keyClick(f->focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f->focusWidget(), Qt::Key_Delete);
  press(*f, Qt::Key_Return);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_EQ(rows("gp_mast", {"gp_name"}), (std::vector<std::string>{"RETAIL", "DEALERS"}));
}

TEST_F(masters_form, service_tax_accounts_are_looked_up_on_enter_only) {
  emptied("ser_tax");
  sertax f(prog, *y.s);
  show(f);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_EQ(f.rows().row_total(), 1);
  enter(f, "fr");  // not a code: the pick list, near the name
  EXPECT_EQ(picked, (std::vector<std::string>{"FR"}));
  EXPECT_EQ(rows("ser_tax", {"acode", "aname"}).front(), "0100|FREIGHT");
  // Sr.Code: Enter takes the account and its name.
  f.view().setCurrentIndex(f.rows().index(0, 2));
  f.view().edit(f.rows().index(0, 2));
  enter(f, "0500");
  EXPECT_EQ(rows("ser_tax", {"srcode", "srname"}).front(), "0500|SERVICE TAX");
  // Tab leaves the code as typed and the name as it was.
  f.view().setCurrentIndex(f.rows().index(0, 6));
  f.view().edit(f.rows().index(0, 6));
  type(f, "0600");
  press(f, Qt::Key_Tab);
  press(f, Qt::Key_Escape);
  EXPECT_EQ(rows("ser_tax", {"sccode", "scname"}).front(), "0600|");
}

TEST_F(masters_form, ledger_order_moves_a_row_by_its_serial) {
  table::area& l = emptied("lgr_type");
  l.append(
      {{"type", value("0101")}, {"particular", value("CAPITAL")}, {"order", base::decimal(1)}});
  l.append({{"type", value("0201")}, {"particular", value("LOANS")}, {"order", base::decimal(2)}});
  lgrsetup f(prog, *y.s);
  show(f);
  enter(f, "9999");  // Type: the nature shown stays
  press(f, Qt::Key_Escape);
  f.view().setCurrentIndex(f.rows().index(0, 2));
  f.view().edit(f.rows().index(0, 2));
  QTest::keyClick(f.focusWidget(), Qt::Key_A, Qt::ControlModifier);
  enter(f, "5");
  EXPECT_EQ(rows("lgr_type", {"type", "particular"}),
            (std::vector<std::string>{"0201|LOANS", "9999|CAPITAL"}));
  EXPECT_EQ(f.rows().text(1, "particular"), "CAPITAL");
}

}  // namespace
}  // namespace vemo::setup
