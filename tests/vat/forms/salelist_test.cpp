// The VAT sale list on a fixture year: the empty list, the order of the fills, the
// options, the cash memo's name, item rows, the not-posted pop-up, search, the
// invoice prints it opens, the packing list and Exit.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../../gst/print_year.h"
#include "common/names.h"
#include "gst/sales/bills.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_gstlist.h"
#include "vat/bills/forms/salelist.h"
#include "vat/names.h"

namespace vemo::testing {
namespace {

using strings = std::vector<std::string>;

// The fixture gives every test a year with no bills of its own and catches previews instead of
// showing them. Tests add bills first and open the list afterwards, because opening it already
// runs the first fill.
class salelist_test : public harness {
 protected:
  salelist_test() : harness("vemo_salelist") {
    // The document kind, serial and year go into y.ctx before the assignment below it, so that the
    // harness's own ctx, which the tests read back, takes them too.
    y.ctx.doc.vr = "V";
    y.ctx.doc.invsr = " ";
    y.ctx.year.org_fdt = base::date(2024, 4, 1);
    y.ctx.year.org_end = base::date(2025, 3, 31);
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    // Each previewed document leaves one entry, the strings of texts(0), so a test can tell from
    // the vector's size whether and how often something was previewed.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
  }
  // The drive root is set through a free function and outlives the fixture, so it is emptied here.
  // Otherwise the next test would start on this test's folder.
  ~salelist_test() override { base::set_drive_root({}); }

  // A bill of kind V with its sale leg (unless `posted` is false) and one line.
  void bill(int n, const char* bc, const char* net, bool posted = true, table::changes more = {}) {
    // The number n is also the day in April, so it must lie between 1 and 30: bill 3 is dated
    // 03/04/2024. The one net amount is used for the taxable amount, the line and the voucher,
    // which keeps the bill consistent.
    table::changes h = {{"im_vr", value("V")},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, n))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("VT")},
                        {"im_bc", value(bc)},
                        {"im_txb_amt", value(dec(net))},
                        {"im_net_amt", value(dec(net))}};
    // The extras go in after the defaults, so a column given in both stands twice with the
    // override last. The cash test relies on this when it gives im_ccode "0001" over "P001".
    for (auto& c : more) h.push_back(c);
    y.s->select("billmst").append(h);
    y.s->select("billdata").append({{"id_vr", value("V")},
                                    {"id_num", value(n)},
                                    {"id_icode", value("I001")},
                                    {"id_qty", value(dec("2"))},
                                    {"id_amt", value(dec(net))},
                                    {"id_notpad", value("FRAGILE")}});
    // This leg is what makes the bill count as posted. Its bill number is padded to ten
    // characters, so bill 1 is stored as "1" and nine blanks.
    if (posted)
      y.s->select("vou_trn").append({{"vou_type", value("SL")},
                                     {"vou_abc", value("V")},
                                     {"vou_bno", value(base::padr(std::to_string(n), 10))},
                                     {"vou_acode", value("P001")},
                                     {"vou_amt", value(dec(net))},
                                     {"vou_dc", value("D")}});
  }
  // Pop-ups that come with the first fill appear inside this call, so a test that expects one has
  // to set when_modal before calling it. With lastnum 0 no particular bill is asked for.
  gst::gstlist& open(long lastnum = 0) {
    auto* l = new gst::gstlist(prog, *y.s, out, vat::vat_list(*y.s), lastnum);
    show(*l);
    return *l;
  }
  // Reads what the grid displays, not the table behind it, and trims it so that column padding
  // does not matter.
  static std::string cell(gst::gstlist& l, int row, int col) {
    auto* m = l.ui().grid->model();
    return m->data(m->index(row, col)).toString().trimmed().toStdString();
  }
  // The values come in display order, so one comparison checks both which bills a fill took and
  // how it sorted them.
  static strings column(gst::gstlist& l, int col) {
    strings out;
    for (int r = 0; r < l.ui().grid->model()->rowCount(); ++r) out.push_back(cell(l, r, col));
    return out;
  }

  print_year y{"vemo_salelist_year"};
  gst::print_outputs out;
  std::vector<std::vector<std::string>> previews;
};

// Positions in the grid's model. The net amount column is also where the cursor stands after a
// fill, as the order test checks.
constexpr int num_col = 4, party_col = 5, net_col = 10;

TEST_F(salelist_test, with_no_bills_the_list_is_empty) {
  auto& l = open();
  EXPECT_EQ(l.ui().title->text(), "VAT INVOICE LIST");
  // The date box may keep its slashes while it holds no date, so they are removed before the test
  // for blank.
  EXPECT_TRUE(l.ui().from->text().remove('/').trimmed().isEmpty());
  EXPECT_EQ(l.ui().grid->model()->rowCount(), 0);
  EXPECT_EQ(l.ui().tbills->text(), "0");
  EXPECT_EQ(l.ui().tnet->text(), "0.00");
}

TEST_F(salelist_test, newest_first_on_the_shown_bill_then_oldest_after_print_list) {
  for (int n : {1, 2, 3}) bill(n, "B", "100.00");
  // Bill 2 is asked for because it is neither first nor last. Newest first puts V3 on row 0 and V2
  // on row 1, so a cursor left on either end would fail the row check.
  auto& l = open(2);
  EXPECT_EQ(column(l, num_col), (strings{"V3", "V2", "V1"}));
  EXPECT_EQ(l.ui().grid->currentIndex().row(), 1);
  EXPECT_EQ(l.ui().grid->currentIndex().column(), net_col);
  EXPECT_EQ(l.ui().tnet->text(), "300.00");
  l.ui().btnlist->click();
  ASSERT_EQ(previews.size(), 1u);
  // The rows on screen are compared only after this new fill, which is the one that has to run
  // oldest first once the list has been printed.
  l.ui().btnall->click();
  EXPECT_EQ(column(l, num_col), (strings{"V1", "V2", "V3"}));
}

TEST_F(salelist_test, options_cash_memo_names_and_uncounted_item_rows) {
  bill(1, "B", "100.00");
  // The cash bill carries a typed name and town while its account 0001 is called CASH IN HAND. The
  // list has to show the typed pair, which stands on row 0 because bill 2 is the newest.
  bill(2, "C", "50.00", true,
       {{"im_ccode", value("0001")}, {"im_pty", value("WALK IN")}, {"im_ptytown", value("AJMER")}});
  y.s->select("actmst").append({{"am_code", value("0001")}, {"am_name", value("CASH IN HAND")}});
  auto& l = open();
  EXPECT_EQ(cell(l, 0, party_col), "WALK IN AJMER");
  // Each option is followed by a click that refills the list, and the rows are checked after the
  // refill.
  l.ui().optcash->setChecked(true);
  l.ui().btnall->click();
  EXPECT_EQ(column(l, num_col), strings{"V2"});
  l.ui().optcredit->setChecked(true);
  l.ui().btnall->click();
  EXPECT_EQ(column(l, num_col), strings{"V1"});
  EXPECT_EQ(l.ui().tbills->text(), "1");
  // Detail adds a row for the item and one for its note under the bill, so one bill fills three
  // rows. The count must stay 1 and the total 100.00, because the added rows are not bills.
  l.toggle_detail();
  ASSERT_EQ(l.ui().grid->model()->rowCount(), 3);  // bill, item, note
  EXPECT_EQ(cell(l, 1, num_col), "");
  // The bill line stores the code I001 and no name, so the name in this row has to be looked up by
  // code.
  EXPECT_NE(cell(l, 1, party_col).find("WHEAT"), std::string::npos);
  EXPECT_EQ(cell(l, 2, party_col), "FRAGILE");
  EXPECT_EQ(l.ui().tbills->text(), "1");
  EXPECT_EQ(l.ui().tnet->text(), "100.00");
  // Packing List on the item row does nothing; Enter on it gives its bill.
  l.ui().grid->setFocus();
  l.ui().grid->setCurrentIndex(l.ui().grid->model()->index(1, net_col));
  l.packing_list();
  EXPECT_TRUE(previews.empty());
  press(*l.ui().grid, Qt::Key_Return);
  EXPECT_EQ(ctx.doc.num, 1);
}

TEST_F(salelist_test, the_not_posted_pop_up_comes_for_all_and_not_for_a_party) {
  bill(1, "B", "100.00", false);
  bill(2, "B", "60.00");
  strings popup;
  // The handler must be in place before open(), and it ends by pressing Enter, since the modal
  // list holds up open() until it is closed.
  when_modal([&](QWidget* w) {
    auto* p = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Not Post in Accounts Books");
    for (int i = 0; i < p->list()->count(); ++i)
      popup.push_back(p->list()->item(i)->text().toStdString());
    press(*p, Qt::Key_Return);
  });
  auto& l = open();
  // Bill 2 has its sale leg, so bill 1 alone is listed, with number, date, party and amount parted
  // by bars.
  EXPECT_EQ(popup, strings{"V1|01/04/2024|RAM TRADERS                              |       100.00"});
  prog.forms().add_routine(common::names::actlst,
                           [this](platform::program&, QWidget*, const std::string&) {
                             table::area& a = data::open(*y.s, "actmst");
                             a.go(ledger::row_of_code(a, "act_code", "P001"));
                           });
  l.build_party();  // no pop-up: none is awaited
  EXPECT_EQ(column(l, num_col), (strings{"V2", "V1"}));
  // Search by amount keeps the totals of the fill.
  prog.forms().add_routine(common::names::findnm, [this](platform::program&, QWidget*) {
    ctx.doc.amt = dec("60");
  });
  l.search();
  EXPECT_EQ(column(l, num_col), strings{"V2"});
  EXPECT_EQ(l.ui().tnet->text(), "160.00");
}

TEST_F(salelist_test, print_invoice_opens_the_prints_by_style_and_exit_gives_nothing) {
  bill(1, "B", "100.00");
  bill(2, "B", "100.00");
  strings opened;
  for (auto n : {vat::names::print1, vat::names::print2})
    prog.forms().add_routine(n, [&opened, n](platform::program&, QWidget*) {
      opened.push_back(std::string(n.text));
    });
  struct print_case {
    const char* mul_tax;
    const char* style;
    strings forms;
  };
  auto& l = open();
  for (const auto& c : std::vector<print_case>{{"N", "2", {"print1", "print2"}},
                                               {"N", "1", {"print1"}},
                                               {"Y", "1", {"print2"}}}) {
    SCOPED_TRACE(std::string(c.mul_tax) + c.style);
    // The settings change while the same list stays open, so they have to take effect at the press
    // of the button and not when the list was opened.
    y.settings({{"mul_tax", value(c.mul_tax)}, {"prnstyle", value(c.style)}});
    opened.clear();
    l.ui().btnprint->click();
    EXPECT_EQ(opened, c.forms);
  }
  // Leaving with Esc must report no bill, which is number 0, and leave billmst on the last bill,
  // number 2.
  press(l, Qt::Key_Escape);
  EXPECT_EQ(ctx.doc.num, 0);
  table::area& bm = y.s->select("billmst");
  EXPECT_EQ(bm.number("im_num"), dec("2"));
}

}  // namespace
}  // namespace vemo::testing
