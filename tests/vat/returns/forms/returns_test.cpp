// The VAT return's forms over an installed year: the launcher's quarter box,
// dates and refusals; the quarter information saved by Esc and not by the close
// box; the forms menu over fixture programs registered under the programs'
// names, with its buttons, Print, E-file and the drill-downs; and the road from
// the accounting main form by keys.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../../startup/forms/forms_folder.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "startup/accounting/forms/detshow.h"
#include "startup/accounting/forms/main.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/company/new_year.h"
#include "startup/company/selection.h"
#include "startup/names.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_main.h"
#include "ui_vatform.h"
#include "ui_vatinfo.h"
#include "ui_vattax.h"
#include "vat/forms/register.h"
#include "vat/names.h"
#include "vat/returns/forms/vatform.h"
#include "vat/returns/forms/vatinfo.h"
#include "vat/returns/forms/vattax.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using runtime::shown;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_up;

void tab_to(const std::string& name) {
  for (int n = 0; n < 80 && focused() != name; ++n) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), name);
}

// What a fixture program saw when it ran.
struct ran {
  std::string name;
  int btnval, psf, cqtr;
  date fdt, tdt;
};

class returns_test : public startup::testing::forms_folder_test {
 protected:
  std::vector<ran> runs;

  returns_test() {
    register_startup();
    for (std::string_view n : {startup::names::util.text, startup::names::invoice.text})
      prog.forms().remove(n);
    register_names(prog, program_sv);
    s->use("company").append(
        {{"org_code", "ALPHA"}, {"org_name", "ALPHA TRADERS"}, {"org_cc", "0001"}});
    s->close_all();
    EXPECT_EQ(startup::make_year(*s, "ALPHA", "2024-2025", msg), "");
    s->use("fin_year");
    auto& c = s->use("company");
    c.go_top();
    startup::choose_company(ctx, c);
    startup::choose_year(*s, ctx, "2024-2025", date(2024, 12, 1));
    ctx.user.user_name = "ADMINISTRATOR";
    data::modistru(*s, ctx.year.org_path);
    auto& act = s->use("actmst");
    for (auto [code, name] : {std::pair{"0010", "SALES A/C"}, {"0011", "SALES 12.5%"},
                              {"0020", "OUTPUT VAT"}, {"0100", "RAM TRADERS"}})
      act.append({{"am_code", code}, {"am_name", name}, {"am_type", "1600"}});
    auto& vs = s->use("vatsetup");
    vs.append({{"type", "Sale"}, {"ac_code", "0010"}, {"vat_code", "0020"}});
    vs.append({{"type", "Sale"}, {"ac_code", "0011"}, {"vat_code", "0020"}});
    auto& v = s->use("vou_trn");
    auto leg = [&](date d, const char* a, const char* dc, int amt) {
      v.append({{"vou_date", d}, {"vou_type", "SL"}, {"vou_no", 1}, {"vou_acode", a},
                {"vou_dc", dc}, {"vou_amt", decimal(amt)}});
    };
    leg(date(2024, 8, 10), "0100", "D", 1100);
    leg(date(2024, 8, 10), "0010", "C", 1000);
    leg(date(2024, 8, 10), "0020", "C", 100);
    leg(date(2024, 11, 10), "0100", "D", 2200);
    leg(date(2024, 11, 10), "0011", "C", 2000);
    leg(date(2024, 11, 10), "0020", "C", 200);
    s->close_all();
    set_stamp("3");
  }
  ~returns_test() override { vemo::testing::close_top_levels(); }

  void set_stamp(const char* q) {
    auto& st = data::open(*s, "stamp");
    st.go_top();
    st.replace("vatqtr", q);
  }
  // The launcher's tables, as its openers leave them.
  void open_tables() {
    s->close_all();
    data::open_all(*s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  }
  // Fixture form programs: each records what it was given and leaves its lines.
  void fixture_programs(const std::vector<std::vector<std::string>>& vat15_lines = {}) {
    for (const auto* n : {&names::vat1, &names::vat15, &names::vat18, &names::vat19,
                          &names::vat23, &names::vat24, &names::vat20, &names::efile1,
                          &names::efile15, &names::efile18, &names::blist})
      prog.forms().add_routine(*n, [this, n, vat15_lines](platform::program& p, QWidget*) {
        const runtime::vat_return_vars& v = p.ctx().vat;
        runs.push_back({std::string(n->text), v.btnval, v.psf, v.cqtr, v.fdt, v.tdt});
        if (v.psf != 1 || n->text.starts_with("efile") || n->text == "blist") return;
        table::area& t = create_vattmp1(*s);
        if (n->text == "vat15" && !vat15_lines.empty()) {
          for (const auto& l : vat15_lines) t.append({{"detail", l[0]}, {"code", l[1]}});
        } else {
          t.append({{"detail", "TEXT OF " + std::string(n->text)}});
          t.append({{"detail", "LINE WITHOUT VOUCHER"}});
        }
      });
  }
  int vat15_rows() {
    table::area& v = s->use("vat15", "count");
    const int n = static_cast<int>(v.count_visible());
    s->close("count");
    return n;
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const shown& m : msg.log())
      if (m.what == shown::kind::box) out.push_back(m.text);
    return out;
  }
};

TEST_F(returns_test, the_launcher_keeps_one_row_per_quarter_and_resets_narrowed_dates) {
  open_tables();
  vattax t(prog, *s);
  auto& u = t.ui();
  EXPECT_EQ(t.windowTitle(), "VAT RETURN ");
  EXPECT_EQ(u.quarter->text(), "3");  // stamp.vatqtr
  EXPECT_EQ(u.from_date->text(), "01/10/2024");
  EXPECT_EQ(u.to_date->text(), "31/12/2024");
  EXPECT_EQ(u.retn->text() + u.adjsur->text() + u.lck->text(), "YYN");
  u.quarter->setText("2");
  ASSERT_TRUE(t.quarter_left());
  // Narrower dates, then back into the quarter box: the quarter's dates again.
  show(t);
  u.from_date->setFocus();
  u.from_date->setText("15/08/2024");
  u.to_date->setText("20/08/2024");
  press(t, Qt::Key_Backtab);
  EXPECT_EQ(focused(), "quarter");
  EXPECT_EQ(u.from_date->text(), "01/07/2024");
  EXPECT_EQ(u.to_date->text(), "30/09/2024");
  ASSERT_TRUE(t.quarter_left());
  t.choose_quarter();
  EXPECT_EQ(vat15_rows(), 2);  // quarters 3 and 2, once each
  EXPECT_TRUE(find_quarter(s->select("vat15"), 2));

  struct refusal {
    QLineEdit* box;
    const char* text;
    std::function<bool()> leave;
    const char* message;
  };
  for (const refusal& r :
       {refusal{u.quarter, "5", [&] { return t.quarter_left(); }, "Enter Quarter 1-4"},
        refusal{u.from_date, "31/03/2024", [&] { return t.from_left(); },
                "Date is out of Financial Year"},
        refusal{u.to_date, "30/06/2024", [&] { return t.to_left(); },
                "Ending Date Should not Less Starting Date"},
        refusal{u.to_date, "01/04/2025", [&] { return t.to_left(); },
                "Date is Out of Financial Year"},
        refusal{u.retn, "X", [&] { return t.switch_left(u.retn, goods_return_refusal); },
                "Show Goods Return in Form   Enter Y or N"},
        refusal{u.adjsur, "", [&] { return t.switch_left(u.adjsur, surcharge_refusal); },
                "Adjust Sur,Charge in Vat Return Enter Y or N"},
        refusal{u.lck, "Q", [&] { return t.switch_left(u.lck, from_lock_refusal); },
                "Return From Lock Data Y or N"}}) {
    const QString was = r.box->text();
    msg.clear();
    msg.answer(runtime::choice::ok);
    r.box->setText(r.text);
    EXPECT_FALSE(r.leave()) << r.message;
    EXPECT_EQ(boxes(), std::vector<std::string>{r.message});
    r.box->setText(was);
  }
  // Both ends of the year pass.
  u.from_date->setText("01/04/2024");
  u.to_date->setText("31/03/2025");
  EXPECT_TRUE(t.from_left());
  EXPECT_TRUE(t.to_left());
}

TEST_F(returns_test, ok_hands_the_return_its_context) {
  open_tables();
  runtime::vat_return_vars seen;
  prog.forms().add_routine(names::vatform, [&](platform::program& p, QWidget*) { seen = p.ctx().vat; });
  vattax t(prog, *s);
  t.ui().quarter->setText("4");
  ASSERT_TRUE(t.quarter_left());
  t.ui().to_date->setText("28/02/2025");
  t.ui().retn->setText("N");
  t.ok();
  EXPECT_EQ(seen.cqtr, 4);
  EXPECT_EQ(seen.fdt, date(2025, 1, 1));
  EXPECT_EQ(seen.tdt, date(2025, 2, 28));
  EXPECT_EQ(seen.retn + seen.adjsur + seen.lck, "NYN");
  EXPECT_EQ(seen.psf, 1);
}

TEST_F(returns_test, the_information_of_a_quarter_without_a_row_from_the_main_form) {
  set_stamp(" ");
  startup::main m(prog, sv);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool up = false;
  when_up<vatinfo>([&](vatinfo& f) {
    up = true;
    EXPECT_EQ(f.ui().heading->text(), "VAT INFORMATION FOR QUARTER-1");
    EXPECT_EQ(f.ui().amount1->text(), "");
    const std::vector<std::pair<QLineEdit*, const char*>> paid = {
        {f.ui().amount1, "100"}, {f.ui().amount2, "20"},  {f.ui().chqrs, "3"},
        {f.ui().amount3, "400"}, {f.ui().amount4, "50"},  {f.ui().chqrs1, "6"},
        {f.ui().amount5, "700"}, {f.ui().amount6, "80"},  {f.ui().chqrs2, "9"}};
    for (auto [box, text] : paid) box->setText(text);
    f.ui().br_code2->setText("PNB07");
    key(Qt::Key_Escape);  // saves
  });
  m.ui().dep->click();
  ASSERT_TRUE(up);
  EXPECT_EQ(vat15_rows(), 1);
  // Opened again (Lbal, quarter 1 now in stamp): the values, branch codes
  // included; typed over and closed by its close box, nothing is kept.
  set_stamp("1");
  up = false;
  when_up<vatinfo>([&](vatinfo& f) {
    up = true;
    EXPECT_EQ(f.ui().br_code2->text(), "PNB07");
    EXPECT_EQ(f.ui().amount4->text().toStdString().substr(0, 2), "50");
    f.ui().amount4->setText("9999");
    f.close();
  });
  m.ui().itc->click();
  ASSERT_TRUE(up);
  // The nine payment lines are the deposit figure of the quarter.
  EXPECT_EQ(ctx.status.frndep, decimal(1368));
  EXPECT_NE(m.ui().dep->text().indexOf("1368.00"), -1) << m.ui().dep->text().toStdString();
  EXPECT_EQ(vat15_rows(), 1);
  m.leave();
}

TEST_F(returns_test, saving_changes_only_the_forms_fields) {
  open_tables();
  s->select("vat15").append({{"quarter", "2"}, {"job_amt", decimal(55)}, {"itc_bf1", decimal(7)},
                             {"amount7", decimal(8)}, {"bank3", "SBI"}});
  ctx.vat.cqtr = 2;
  ASSERT_TRUE(find_quarter(s->select("vat15"), 2));
  {
    vatinfo f(prog, *s);
    EXPECT_EQ(f.ui().bank3->text(), "SBI");
    f.ui().itc_bf->setText("12.50");
    f.save();
  }
  table::area& v = s->select("vat15");
  ASSERT_TRUE(find_quarter(v, 2));
  EXPECT_EQ(v.number("itc_bf"), decimal::val("12.50"));
  EXPECT_EQ(v.number("job_amt"), decimal(55));
  EXPECT_EQ(v.number("itc_bf1"), decimal(7));
  EXPECT_EQ(v.number("amount7"), decimal(8));
  EXPECT_EQ(base::rtrim(v.text("bank3")), "SBI");
  EXPECT_EQ(vat15_rows(), 1);
}

TEST_F(returns_test, the_menu_buttons_their_programs_and_print) {
  open_tables();
  fixture_programs();
  ctx.vat = {};
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 30);
  vatform f(prog, *s);
  EXPECT_EQ(f.windowTitle(), "vat form");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, "vat15");
  EXPECT_EQ(ctx.vat.btnval, 15);
  EXPECT_EQ(f.list()->model()->index(0, 0).data().toString().trimmed(), "TEXT OF vat15");
  EXPECT_EQ(f.list()->currentIndex().row(), 0);
  EXPECT_FALSE(f.ui().b_vat17->isEnabled());
  struct button {
    QPushButton* b;
    int btnval;
    const char* program;
    int font;
  };
  for (button x : {button{f.ui().b_form1, 1, "vat1", 16}, button{f.ui().b_vat18, 18, "vat18", 10},
                   button{f.ui().b_vat19, 19, "vat19", 10}, button{f.ui().b_vat23, 23, "vat23", 11},
                   button{f.ui().b_vat24, 24, "vat24", 10}, button{f.ui().b_vat15, 15, "vat15", 16}}) {
    runs.clear();
    ASSERT_TRUE(x.b->isEnabled()) << x.program;
    x.b->click();
    ASSERT_EQ(runs.size(), 1u) << x.program;
    EXPECT_EQ(runs[0].name, x.program);
    EXPECT_EQ(runs[0].btnval, x.btnval);
    EXPECT_EQ(ctx.vat.btnval, x.btnval);
    EXPECT_EQ(f.list()->font().pointSize(), x.font) << x.program;
    EXPECT_EQ(f.list()->model()->index(0, 0).data().toString().trimmed().toStdString(),
              std::string("TEXT OF ") + x.program);
  }
  runs.clear();
  f.print();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, "vat15");
  EXPECT_EQ(runs[0].psf, 2);
  EXPECT_EQ(ctx.vat.psf, 1);
  // After VAT-17 Print and E-file run nothing; Print on 20 runs vat20.
  for (int b : {17, 20}) {
    runs.clear();
    ctx.vat.btnval = b;
    f.print();
    f.efile();
    EXPECT_EQ(runs.size(), b == 17 ? 0u : 1u) << b;
  }
  // E-file ALL runs what is registered and leaves btnval.
  ctx.vat.btnval = 18;
  runs.clear();
  f.efile_all();
  std::vector<std::string> names;
  for (const ran& r : runs) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"vat1", "efile1", "vat15", "efile15", "vat18",
                                             "efile18", "vat19", "vat23", "vat24", "vat18"}));
  EXPECT_EQ(ctx.vat.btnval, 18);
  // Enter on a VAT-18 line without a voucher does nothing.
  bool voucher = false;
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const data::names::voucher_key&) {
                             voucher = true;
                           });
  f.list()->setCurrentIndex(f.list()->model()->index(1, 0));
  f.enter();
  EXPECT_FALSE(voucher);
  // A VAT-23 line without a party code runs no party list.
  f.ui().b_vat23->click();
  runs.clear();
  f.enter();
  EXPECT_TRUE(runs.empty());
}

// The drill-down on the VAT-15 text of quarter 2 while the next return quarter is
// 3: quarter 2's accounts, and Print then prints quarter 2 for the same period.
TEST_F(returns_test, a_drill_down_keeps_the_returns_quarter) {
  open_tables();
  fixture_programs({{"SALES OF THE QUARTER", "SALE"}, {"TAX PAID", "PAY "}});
  ctx.vat = {};
  ctx.vat.cqtr = 2;
  ctx.vat.fdt = date(2024, 7, 1);
  ctx.vat.tdt = date(2024, 9, 15);
  find_or_append_quarter(*s, 2);
  const uint32_t q2_row = s->select("vat15").recno();
  vatform f(prog, *s);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  bool shown_detail = false;
  when_up<startup::detshow>([&](startup::detshow& d) {
    shown_detail = true;
    EXPECT_EQ(d.caption(), "Sale Detail For Quarter 2");
    ASSERT_EQ(d.model()->row_total(), 1);
    EXPECT_EQ(d.model()->text(0, "name"), "SALES A/C");
    EXPECT_EQ(d.total_text().trimmed(), "1000.00");
    key(Qt::Key_Escape);
  });
  key(Qt::Key_Return);  // on "SALE"
  ASSERT_TRUE(shown_detail);
  EXPECT_EQ(ctx.vat.fdt, date(2024, 7, 1));
  EXPECT_EQ(ctx.vat.tdt, date(2024, 9, 15));
  EXPECT_EQ(ctx.vat.cqtr, 2);
  EXPECT_EQ(s->select("vat15").recno(), q2_row);
  runs.clear();
  f.print();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].cqtr, 2);
  EXPECT_EQ(runs[0].fdt, date(2024, 7, 1));
  EXPECT_EQ(runs[0].tdt, date(2024, 9, 15));
  f.close();
}

TEST_F(returns_test, the_forms_fit_the_screen) {
  open_tables();
  fixture_programs();
  ctx.vat.cqtr = 1;
  vattax t(prog, *s);
  vatinfo i(prog, *s);
  vatform f(prog, *s);
  for (platform::form* w : std::vector<platform::form*>{&t, &i, &f}) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_LE(w->frameGeometry().width(), 1366) << w->windowTitle().toStdString();
    EXPECT_LE(w->frameGeometry().height(), 740) << w->windowTitle().toStdString();
    w->hide();
  }
}

// The road by keys: the tax menu's "VAT RETURN", quarter 2, a challan typed into
// the quarter information, the lock, the forms menu on the VAT-15 text and its
// payment line opening the information with the amount typed.
TEST_F(returns_test, the_road_from_the_main_form) {
  fixture_programs({{"VAT-15 RETURN", "    "}, {"TAX PAID BY CHALLAN", "PAY "}});
  startup::main m(prog, sv);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  bool info_typed = false, menu_seen = false, info_seen = false;
  vemo::testing::when_modal([&](QWidget* menu) {
    ASSERT_NE(qobject_cast<startup::submenu*>(menu), nullptr);
    when_up<vattax>([&](vattax&) {
      EXPECT_EQ(focused(), "quarter");
      typed("2");
      for (const char* box : {"from_date", "to_date", "retn", "adjsur", "lck"}) {
        EXPECT_EQ(focused(), box);
        key(Qt::Key_Return);
      }
      EXPECT_EQ(focused(), "ok");
      tab_to("edit_info");
      when_up<vatinfo>([&](vatinfo& f) {
        EXPECT_EQ(f.ui().heading->text(), "VAT INFORMATION FOR QUARTER-2");
        tab_to("amount1");
        typed("500");
        key(Qt::Key_Escape);
        info_typed = true;
      });
      key(Qt::Key_Return);
      tab_to("lock_return");
      key(Qt::Key_Return);
      when_up<vatform>([&](vatform& f) {
        menu_seen = true;
        EXPECT_EQ(f.list()->model()->index(0, 0).data().toString().trimmed(), "VAT-15 RETURN");
        when_up<vatinfo>([&](vatinfo& i) {
          info_seen = true;
          EXPECT_EQ(i.ui().amount1->text().toStdString().substr(0, 3), "500");
          key(Qt::Key_Escape);
        });
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_O);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_V);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_T);
  EXPECT_TRUE(info_typed);
  EXPECT_TRUE(menu_seen);
  EXPECT_TRUE(info_seen);
  // The lock copied quarter 2's three legs.
  table::area& l = data::open(*s, "lockvat");
  EXPECT_EQ(l.count_visible(), 3u);
  m.leave();
}

}  // namespace
}  // namespace vemo::vat
