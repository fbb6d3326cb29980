// The screen ledger: figures and panel as built, Enter opening the voucher of
// a line and building again on return, and the print layout over tmplgr.
#include "ledger/books/forms/actdet.h"

#include <QFontMetrics>
#include <QTest>

#include "../books.h"
#include "base/text.h"
#include "data/cursors.h"
#include "ledger/forms/register.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_actdet.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;

base::date day(int m, int d) { return base::date(2024, m, d); }

class actdet_form : public harness {
 protected:
  actdet_form() {
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "500.00"), account("0300", "SALES", "0")});
    ctx.company.org_cc = "0001";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    postings p(*s, ctx);
    for (auto [d, amt] : {std::pair{2, "100.00"}, {3, "50.00"}}) {
      voucher v = entry_voucher('J', day(5, d),
                                {line("0200", "D", amt, "GOODS SOLD ON CREDIT"),
                                 line("0300", "C", amt), line("0001", "C", "0.00")},
                                "0001");
      p.add(v);
    }
  }
  ~actdet_form() override {
    delete_top_levels<platform::form>();
    s->close_all();
  }
  std::unique_ptr<actdet> open(const char* code) {
    data::create_actdet(*s);
    auto f = std::make_unique<actdet>(prog, *s, names::account_period{code, {}, {}});
    show(*f);
    return f;
  }
  books_folder b{"actdet_form"};
  std::unique_ptr<table::session> s;
};

TEST_F(actdet_form, shows_the_ledger_and_opens_a_line_voucher_with_enter) {
  ctx.doc.actcd = "0200";
  auto f = open("");  // the account pick list passes none: actcd
  EXPECT_EQ(f->windowTitle(), "ACCOUNT STATEMENT");
  EXPECT_EQ(f->ui().actname->text(), "PARTY ");
  EXPECT_EQ(f->ui().from->text(), "01/04/2024");
  EXPECT_EQ(f->ui().to->text(), "31/03/2025");
  EXPECT_EQ(f->ui().totdr->text(), "650.00");
  EXPECT_EQ(f->ui().totcr->text(), "0.00");
  EXPECT_EQ(f->ui().totbal->text(), "      650.00 DR");
  EXPECT_TRUE(f->ui().btnnext->isEnabled());
  EXPECT_TRUE(f->ui().btnprior->isEnabled());
  EXPECT_EQ(f->lines().model()->rowCount(), 3);
  EXPECT_TRUE(f->ui().det1->text().isEmpty());

  // Down to the first voucher: its other leg in the panel.
  press(*f, Qt::Key_Down);
  EXPECT_TRUE(f->ui().det1->text().startsWith("SALES")) << f->ui().det1->text().toStdString();
  EXPECT_TRUE(f->ui().det2->text().isEmpty()) << "the cash leg is never listed";

  // Enter opens that voucher, which another hand removes meanwhile; the
  // ledger is built again and the cursor goes to its last line.
  std::vector<std::string> opened;
  prog.forms().add_form(
      names::voucher, [&](platform::program& p, const names::voucher_key& k) {
        opened.push_back(k.day.dmy() + " " + k.type + " " + std::to_string(k.number));
        postings post(*s, ctx);
        post.remove(post.load({k.day, k.type, k.number}));
        auto* v = new platform::form(p);
        v->setModal(true);
        QTimer::singleShot(0, v, [v] { v->reject(); });
        return v;
      });
  press(*f, Qt::Key_Return);
  EXPECT_EQ(opened, (std::vector<std::string>{"02/05/2024 JV 1"}));
  EXPECT_EQ(f->lines().model()->rowCount(), 2);
  EXPECT_EQ(f->lines().currentIndex().row(), 1);
  EXPECT_EQ(f->ui().totdr->text(), "550.00");
  // Enter on the opening line does nothing.
  press(*f, Qt::Key_Up);
  press(*f, Qt::Key_Return);
  EXPECT_EQ(opened.size(), 1u);
}

// Opened without a last date the statement runs to the year's end; each line
// shows whole, its credit and running balance included.
TEST_F(actdet_form, runs_to_the_years_end_and_shows_each_line_to_its_balance) {
  ctx.year.org_end = day(5, 2);
  auto f = open("0200");
  EXPECT_EQ(f->ui().to->text(), "02/05/2024");
  EXPECT_EQ(f->ui().totdr->text(), "600.00");
  QAbstractItemModel* m = f->lines().model();
  ASSERT_EQ(m->rowCount(), 2);
  const QFontMetrics fm(f->lines().font());
  for (int r = 0; r < m->rowCount(); ++r) {
    const QString text = m->index(r, 0).data().toString();
    EXPECT_LE(fm.horizontalAdvance(text), f->lines().columnWidth(0)) << text.toStdString();
  }
  EXPECT_TRUE(m->index(1, 0).data().toString().trimmed().endsWith("600.00 DR"))
      << m->index(1, 0).data().toString().toStdString();
}

TEST_F(actdet_form, the_print_layout_runs_over_tmplgr) {
  auto f = open("0200");
  const auto layout =
      platform::report_layout::load(std::string(VEMO_SOURCE_DIR) + "/layouts/actstat.json");
  platform::report_input in;
  in.cursor = s->find("tmplgr");
  for (const char* v : {"ptyname", "ptytown", "ptyadd", "org_name"}) in.variables[v] = table::value("X");
  in.variables["ttdr"] = in.variables["ttcr"] = base::decimal(1);
  in.variables["fdt"] = in.variables["tdt"] = day(4, 1);
  const platform::report_document doc = platform::run_report(layout, in);
  EXPECT_EQ(doc.pages.size(), 1u);
}

}  // namespace
}  // namespace vemo::ledger::books
