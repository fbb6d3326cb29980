// The VAT sale bill form: the showing of a bill and paging by kind and series,
// the view's edge cases, and Add, Modfy, Delete Row and F3 Save as far as the
// calculation form.
#include "vat/bills/forms/billing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "gst/list/forms/register_list.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/pick_keys.h"
#include "support/services.h"
#include "ui_billing.h"
#include "vat/bills/header.h"
#include "vat/menu/steps.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Seeds one small set of books for the tests here: retail bills 1 to 4, one V and one E bill, and
// item lines on R 3 and V 8 only. A test that changes settings does so in its own body, and before
// open() when the form has to start with them.
class billing_test : public vemo::testing::harness {
 protected:
  billing_test() {
    y.ctx.company.org_tin = "03561234567";
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL", {{"am_add1", "MALL ROAD"}, {"am_town", "AMRITSAR"},
                                    {"am_state", "PUNJAB"}, {"am_tin", "03561111111"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.printset({{"itemshow", "Y"}});
    // Bills 1 to 3 carry net amounts 100, 200 and 300 but the item lines add up differently, so a
    // total taken from the wrong place shows up.
    for (long n : {1L, 2L, 3L})
      y.bill("R", n, date(2024, 5, int(n)), {{"im_ccode", "0020"}, {"im_net_amt", value(decimal(static_cast<long long>(100 * n)))}});
    // Bill 4 is booked on the cash account and carries its own party name and address, unlike
    // bills 1 to 3, which have to take theirs from account 0020.
    y.bill("R", 4, date(2024, 5, 9), {{"im_ccode", "0001"}, {"im_pty", "RAMESH"},
                                      {"im_ptyad1", "GATE 2"}, {"im_bc", "C"}});
    y.bill("V", 8, date(2024, 6, 1), {{"im_ccode", "0020"}});
    y.bill("E", 2, date(2024, 6, 1), {{"im_ccode", "0020"}, {"im_curr", "USD"}});
    auto line = [&](const char* kind, long num, const char* code, const char* qty) {
      y.area("billdata").append({{"id_vr", kind}, {"id_sr", " "}, {"id_num", value(decimal(static_cast<long long>(num)))},
                                 {"id_icode", code}, {"id_qty", value(decimal::parse(qty))},
                                 {"id_amt", value(decimal(50))}});
    };
    line("R", 3, "0012", "2");
    line("R", 3, "0099", "1");  // an item no longer in the master
    line("V", 8, "0012", "5");
    // Comes last so that ctx holds the TIN set at the top; open() passes ctx, not y.ctx, to the
    // menu steps.
    ctx = y.ctx;
  }
  ~billing_test() override { vemo::testing::close_top_levels(); }

  // The menu's steps for the kind, then the form on the number they give.
  std::unique_ptr<billing> open(const std::string& kind) {
    // The steps run in a statement of their own, so that ctx.doc.showdet in the next line is read
    // after them and follows the itemshow setting of the moment.
    const long num = bill_steps(*y.s, ctx, kind, {});
    auto f = std::make_unique<billing>(prog, *y.s, kind, ctx.doc.showdet, num);
    // A fixed day keeps the proposed dates independent of the clock; it lies after the seeded
    // bills.
    f->set_today([] { return date(2024, 12, 1); });
    return f;
  }
  static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
  // The column is counted from zero, so the fourth place on the screen is 3.
  static std::string header(billing& f, int col) {
    return f.lines()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  }
  int rows(billing& f) { return f.lines()->row_total(); }

  gst::testing::sale_year y{"vat_billing"};
};

TEST_F(billing_test, showing_and_paging_bills_of_one_kind) {
  auto f = open("R");
  auto& u = f->ui();
  EXPECT_EQ(u.title->text(), "R E T A I L  -  I N V O I C E");
  EXPECT_EQ(text(u.num), "4");  // the last retail bill: a cash bill
  EXPECT_EQ(base::rtrim(text(u.pty)), "RAMESH");
  EXPECT_EQ(base::rtrim(text(u.add1)), "GATE 2");
  // The text is compared untrimmed: a bill without a TIN shows eleven blanks, not an empty field.
  EXPECT_EQ(text(u.tin), std::string(11, ' '));
  EXPECT_EQ(text(u.bc), "CASH-MEMO");
  f->next();
  EXPECT_EQ(text(u.num), "4");  // Next on the last bill stays
  f->prior();
  EXPECT_EQ(text(u.num), "3");
  EXPECT_EQ(base::rtrim(text(u.pty)), "MOHAN LAL");  // the master's name
  // Town and state of the account are joined by one blank in a single field.
  EXPECT_EQ(text(u.town), "AMRITSAR PUNJAB");
  EXPECT_EQ(text(u.bc), "BILL");
  ASSERT_EQ(rows(*f), 2);
  EXPECT_EQ(f->lines()->text(0, "id_iname").trimmed().toStdString(), "TEA LEAF");
  EXPECT_EQ(f->lines()->text(1, "id_iname").trimmed().toStdString(), "");  // item gone
  // The line totals count the line whose item is gone: 2 + 1 = 3.00. The amount is 50 + 50 =
  // 100.00, from the lines, not the 300 stored as the bill's net amount.
  EXPECT_EQ(text(u.qty), "3.00");
  EXPECT_EQ(text(u.amt), "100.00");
  f->first();
  f->prior();
  EXPECT_EQ(text(u.num), "1");  // Prior on the first bill stays
  f->last();
  EXPECT_EQ(text(u.num), "4");
  EXPECT_FALSE(u.imsr->isVisible());  // series off
  // The form has to fit a 1366 by 768 screen, so a widget that pushes its least size beyond that
  // fails here.
  const QSize least = f->minimumSizeHint();
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 768);
}

TEST_F(billing_test, the_views_edge_cases) {
  {
    // With no bill to show, the form still opens with an empty number and leaves Add open for the
    // first one.
    auto f = open("S");  // no bills
    EXPECT_EQ(text(f->ui().bc), "CASH-MEMO");
    EXPECT_EQ(text(f->ui().num), "");
    EXPECT_TRUE(f->ui().btnadd->isEnabled());
  }
  {
    y.printset({{"itemshow", "N"}});
    auto f = open("R");
    // Goes from bill 4 to bill 3, which has two lines; the zero rows below therefore come from the
    // switch and not from a bill without lines.
    f->prior();
    EXPECT_EQ(rows(*f), 0);  // showdet 0
    EXPECT_EQ(text(f->ui().qty), "0.00");
    EXPECT_EQ(f->ui().detail->text(), "Sh&ow Detail");
    // Switching the detail on loads the lines of the bill already shown, without leaving it.
    f->toggle_detail();
    EXPECT_EQ(text(f->ui().num), "3");
    EXPECT_EQ(rows(*f), 2);
    EXPECT_EQ(f->ui().detail->text(), "&Off Detail");
  }
  {
    // The only E bill is in USD, and its currency becomes part of the rate and amount headings.
    auto f = open("E");
    // Screen places: column 4 is the fourth, 5 the seventh, 9 and 10 the ninth and tenth.
    EXPECT_EQ(header(*f, 3), "Container");
    EXPECT_EQ(header(*f, 6), "ARTICLE");
    EXPECT_EQ(header(*f, 8), "Rate USD");
    EXPECT_EQ(header(*f, 9), "Amt. USD");
    EXPECT_EQ(f->ui().title->text(), "E X P O R T  -  I N V O I C E");
  }
  // The ES style changes the title of V and C alike, while S keeps its own.
  y.printset({{"prnstyle", "ES"}});
  for (auto [kind, title] : std::vector<std::pair<std::string, std::string>>{
           {"V", "ESTIMATE & ORDER"}, {"C", "ESTIMATE & ORDER"}, {"S", "S E R V I C E -  I N V O I C E"}}) {
    auto f = open(kind);
    EXPECT_EQ(f->ui().title->text().toStdString(), title) << kind;
  }
}

// Makes the sv member of its base reachable from a test body, where the list names are registered
// with it.
struct services_of : vemo::testing::with_services {
  explicit services_of(table::session& s) : with_services(s) {}
  platform::services& get() { return sv; }
};

TEST_F(billing_test, f5_switches_vat_and_retail_only) {
  services_of svc(*y.s);
  gst::register_list_names(prog, svc.get());
  for (auto [kind, left] : std::vector<std::pair<std::string, bool>>{
           {"C", false}, {"E", false}, {"S", false}, {"R", true}}) {
    auto f = open(kind);
    show(*f);
    // The key leads to the same target for every kind in the table, so the choice between staying
    // and leaving is made after the key is resolved.
    EXPECT_EQ(f->key_target(QKeyCombination(Qt::Key_F5)), "chgvr");
    press(*f, Qt::Key_F5);
    // Lets pending events run before the form's visibility is read.
    QApplication::processEvents();
    EXPECT_EQ(!f->isVisible(), left) << kind;  // left as by Exit
  }
}

TEST_F(billing_test, book_closing_stops_entry) {
  auto f = open("C");
  // Added with the form already open, so it is the call to last() that has to notice it, even
  // though kind C has no bill to move to.
  y.area("vou_trn").append({{"vou_sptag", "AT"}, {"vou_no", value(decimal(9999))}});
  f->last();
  EXPECT_FALSE(f->ui().btnadd->isEnabled());
  EXPECT_FALSE(f->ui().btnmod->isEnabled());
  // The row deletion key loses its target too; disabling the buttons alone would leave the
  // keyboard way open.
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_D)), "");
  EXPECT_EQ(msg.alerts().back(),
            "It Seen You Have Post Book Closed Entry|First Delete Book Closed Entry Then Add New Voucher");
}

TEST_F(billing_test, add_proposes_number_date_and_bill_or_cash) {
  // One row per case: the kind, the print settings to change, the system date, then what Add
  // should put in the fields. bc_open tells whether the bill or cash field can still be edited.
  struct add_case {
    const char* name;
    std::string kind;
    std::vector<std::pair<const char*, const char*>> ps;
    date today;
    std::string num, dt, bc, pcode, pty;
    bool bc_open;
  };
  // Numbers follow from the seeded bills: R ends at 4, so 5; with one series over all kinds the
  // highest is V 8, so 9; S has none, so 1. A system date of 1 April 2025 is past the year and is
  // pulled back to 31/03/2025. Setting invbc to c fixes V on cash and closes the field, but leaves
  // it open on the counter.
  const std::vector<add_case> cases = {
      {"first bill of a kind", "S", {}, date(2024, 12, 1), "1", "01/12/2024", "B", "", "", true},
      {"after the last retail bill", "R", {}, date(2024, 12, 1), "5", "01/12/2024", "C", "", "", true},
      {"one series over all kinds", "R", {{"inv_ser", "Y"}}, date(2024, 12, 1), "9", "01/12/2024", "C", "", "", true},
      {"1 April of the next year", "V", {}, date(2025, 4, 1), "9", "31/03/2025", "B", "", "", true},
      {"counter cash sale", "C", {}, date(2024, 12, 1), "1", "01/12/2024", "C", "0001", "CASH SALE", true},
      {"invbc c", "V", {{"invbc", "c"}}, date(2024, 12, 1), "9", "01/12/2024", "C", "", "", false},
      {"invbc c on the counter", "C", {{"invbc", "c"}}, date(2024, 12, 1), "1", "01/12/2024", "C", "0001", "CASH SALE", true},
  };
  for (const auto& c : cases) {
    // Settings stay in the table from one case to the next, so both are put back before the case
    // applies its own.
    y.printset({{"inv_ser", "N"}, {"invbc", " "}});
    for (auto [k, v] : c.ps) y.printset({{k, v}});
    auto f = open(c.kind);
    const date today = c.today;
    f->set_today([today] { return today; });
    // Empties the log so that its first entry, read below, can only come from this Add.
    msg.clear();
    if (c.today == date(2025, 4, 1)) msg.answer(runtime::choice::ok);
    f->add();
    auto& u = f->ui();
    EXPECT_EQ(text(u.num), c.num) << c.name;
    EXPECT_EQ(text(u.dt), c.dt) << c.name;
    EXPECT_EQ(text(u.bc), c.bc) << c.name;
    EXPECT_EQ(u.bc->isEnabled(), c.bc_open) << c.name;
    EXPECT_EQ(text(u.pcode), c.pcode) << c.name;
    EXPECT_EQ(text(u.pty), c.pty) << c.name;
    EXPECT_EQ(rows(*f), 1) << c.name;
    EXPECT_FALSE(u.btnsave->isEnabled()) << c.name;  // no calculation form yet
    // Only V has a title of its own here; S and C are announced as retail like R.
    EXPECT_EQ(u.title->text().toStdString(),
              c.kind == "V" ? "ADD NEW VAT INVOICE" : "ADD NEW RETAIL INVOICE")
        << c.name;
    // The empty check guards the access to the first entry, and the warning is recognised by its
    // opening words because the rest is not compared.
    const bool warned = !msg.log().empty() && msg.log()[0].text.find("According To System Date") == 0;
    EXPECT_EQ(warned, c.today == date(2025, 4, 1)) << c.name;
    if (warned) {  // the first Add only
      // Answers the question of cancel_entry(); the second Add on the same form must then stay
      // silent.
      msg.answer(runtime::choice::yes);
      f->cancel_entry();
      msg.clear();
      f->add();
      EXPECT_TRUE(msg.log().empty()) << c.name;
    }
  }
}

TEST_F(billing_test, a_new_companys_bill_without_a_vat_sale_type_says_so_and_lets_go) {
  y.sale_type("GTX", "G", "S");  // the generator's GST types only
  auto f = open("R");
  auto& u = f->ui();
  show(*f);
  // Starts an entry and puts the cursor in an empty type field. The short wait lets the pending
  // Enter on the number run first; otherwise it would arrive later and move the focus away again.
  auto to_sale_type = [&] {
    f->add();
    QTest::qWait(1);  // the Enter that confirms the proposed number
    u.sltype->setFocus();
    u.sltype->clear();
    QApplication::processEvents();
  };
  // Searches the whole log, since other messages may stand before or after the one wanted.
  auto shown = [&](const char* text) {
    for (const auto& m : msg.log())
      if (m.text == text) return true;
    return false;
  };
  // Enter on an empty type: what to set up and where; the field keeps the focus.
  to_sale_type();
  msg.clear();
  msg.answer(runtime::choice::ok);
  press(*f, Qt::Key_Return);
  EXPECT_TRUE(shown(no_vat_sale_type));
  EXPECT_EQ(f->focusWidget(), u.sltype);
  // Each way out leaves the entry, the type still empty.
  enum class way { esc, alt_c, click };
  for (way w : {way::esc, way::alt_c, way::click}) {
    // The first way out uses the entry still open from above; each later one needs a new entry,
    // because the one before it has ended.
    if (f->bill().sale.addmod == 0) to_sale_type();
    msg.answer(runtime::choice::yes);  // "Sure to Exit "
    if (w == way::esc) press(*f, Qt::Key_Escape);
    if (w == way::alt_c) press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
    if (w == way::click) QTest::mouseClick(u.btncancel, Qt::LeftButton);
    EXPECT_EQ(f->bill().sale.addmod, 0) << static_cast<int>(w);
    EXPECT_TRUE(u.btnexit->isEnabled()) << static_cast<int>(w);
  }
  // A GST type is refused; the list offers the VAT types only, Esc on it takes none.
  y.area("invsetup").append(
      {{"sl_code", "RTL"}, {"sl_name", "RETAIL VAT"}, {"inv_vr", "R"}, {"vatgst", "V"}});
  to_sale_type();
  msg.clear();
  msg.answer(runtime::choice::ok);
  QStringList offered;
  // Set up before the Enter is pressed: the list is modal, so press() does not return until the
  // list has been closed from in here.
  vemo::testing::when_modal([&offered](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    for (int i = 0; i < l->list()->count(); ++i) offered << l->list()->item(i)->text().trimmed();
    QTest::keyClick(l->list(), Qt::Key_Escape);
  });
  QTest::keyClicks(u.sltype, "GTX");
  press(*f, Qt::Key_Return);
  EXPECT_TRUE(shown(gst_type_on_vat_bill));
  // The list holds one row although two types are stored: GTX is left out.
  EXPECT_EQ(offered, QStringList{"RTL   RETAIL VAT"});
  EXPECT_EQ(f->focusWidget(), u.sltype);
  EXPECT_NE(text(u.sltype), "RTL") << "Esc chose nothing";
  u.sltype->setText("RTL");
  press(*f, Qt::Key_Return);
  // A valid type lets the cursor move on and fills in the name, which shows that the refusals
  // before it left the entry usable.
  EXPECT_NE(f->focusWidget(), u.sltype);
  EXPECT_EQ(u.slname->text().toStdString(), "RETAIL VAT");
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
}

// An agent code not found opens the agents' list: Esc, the highlight moved,
// takes none (the code as typed, the cursor in it); Enter takes the highlighted one.
TEST_F(billing_test, esc_on_the_agent_list_keeps_the_code_typed) {
  y.printset({{"agent", "Y"}});
  y.area("agtmst").append({{"agt_code", "0007"}, {"agt_name", "ASHOK"}});
  y.area("agtmst").append({{"agt_code", "0008"}, {"agt_name", "BIMAL"}});
  // Counted before Add, to compare at the end, when the entry is still open.
  const uint32_t bills = y.area("billmst").reccount();
  auto f = open("R");
  auto& u = f->ui();
  show(*f);
  f->add();
  QTest::qWait(1);  // the Enter that confirms the proposed number
  // Esc goes first and Enter second on the same entry; the field is reset to 99 each time, a code
  // that matches neither agent and so brings up the list.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    u.agtcode->setEnabled(true);
    u.agtcode->setFocus();
    u.agtcode->setText("99");
    u.agtnm->clear();
    // Has to be armed before the Enter that opens the list. Down moves the highlight from 0007 to
    // 0008, so taking the row gives 0008, and Esc must ignore that move.
    vemo::testing::down_then(key);
    press(*f, Qt::Key_Return);
    QApplication::processEvents();
    if (key == Qt::Key_Escape) {
      EXPECT_EQ(text(u.agtcode), "99");
      EXPECT_EQ(text(u.agtnm), "");
      EXPECT_EQ(f->focusWidget(), u.agtcode);
    } else {
      EXPECT_EQ(text(u.agtcode), "0008");
      EXPECT_EQ(text(u.agtnm), "BIMAL");
    }
  }
  EXPECT_EQ(y.area("billmst").reccount(), bills) << "nothing stored";
}

TEST_F(billing_test, cancel_keeps_the_kind_and_modify_loads_the_lines) {
  y.printset({{"itemshow", "N"}});
  auto f = open("R");
  auto& u = f->ui();
  f->add();
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
  // Cancelling returns to the last bill of kind R, not to V 8, and the paging that follows stays
  // within R.
  EXPECT_EQ(text(u.num), "4");  // the last bill of the kind
  f->first();
  EXPECT_EQ(text(u.num), "1");
  f->next();
  f->next();
  EXPECT_EQ(text(u.num), "3");
  EXPECT_EQ(rows(*f), 0);
  f->modify();
  EXPECT_EQ(f->bill().sale.addmod, 2);
  // The lines are needed for editing, so Modfy loads them whatever the detail switch says;
  // browsing the same bill showed none.
  EXPECT_EQ(rows(*f), 2);  // loaded with the detail off
  EXPECT_FALSE(u.num->isEnabled());
  EXPECT_EQ(u.title->text(), "MODIFY RETAIL INVOICE");
  msg.answer(runtime::choice::yes);
  f->cancel_entry();

  // The lock covers May 2024, and all four retail bills are dated 1 to 9 May, so whichever bill
  // prior() shows falls inside it. It is added only now because the Modfy above had to go through.
  y.area("lock").append({{"type", "SV"}, {"lsdate", date(2024, 5, 1)}, {"ledate", date(2024, 5, 31)}});
  f->prior();
  f->modify();
  // Still 0, the state of browsing; 1 would mean adding and 2 changing a bill.
  EXPECT_EQ(f->bill().sale.addmod, 0);
  EXPECT_EQ(msg.alerts().back(), "This Priod Date is Lock Ask to Administrator");
}

TEST_F(billing_test, delete_row_on_the_only_line_and_save_to_the_calculation_form) {
  auto f = open("R");
  auto& u = f->ui();
  f->add();
  ASSERT_EQ(rows(*f), 1);
  msg.answer(runtime::choice::yes);
  f->delete_row();
  // Deleting the only line leaves the grid empty, with no new blank line in its place, and the
  // totals go to zero.
  EXPECT_EQ(rows(*f), 0);
  EXPECT_EQ(text(u.qty), "0.00");
  EXPECT_EQ(text(u.netamt), "0.00");
  msg.answer(runtime::choice::yes);
  f->cancel_entry();

  // With the calculation form registered: "Back to Invoice" keeps the entry, a
  // stored bill is shown.
  std::vector<std::string> seen;
  std::string answer = "N";
  // Takes the place of the calculation form: it notes the party code and the savebtn value it was
  // given, then returns the bill with savebtn set to answer. The capture is by reference, so the
  // test can change the reply between two saves. Registered before modify(), after which Save is
  // expected to be enabled.
  prog.forms().add_routine(names::invinfo1,
                           [&](platform::program&, QWidget*, const vat_bill& in) {
                             seen.push_back(base::rtrim(in.sale.header.at("IM_CCODE").text()) +
                                            "/" + in.sale.savebtn);
                             vat_bill out = in;
                             out.sale.savebtn = answer;
                             return out;
                           });
  f->last();
  f->modify();
  EXPECT_TRUE(u.btnsave->isEnabled());
  u.sltype->setText("RT");
  f->save();
  ASSERT_EQ(seen.size(), 1u);
  // Bill 4 belongs to the cash account 0001, and savebtn goes in as Y, so an N on return can only
  // come from the routine.
  EXPECT_EQ(seen[0], "0001/Y");
  EXPECT_EQ(f->bill().sale.addmod, 2);  // Back to Invoice
  answer = "Y";
  // Saves the same entry again without another Modfy, since the N before it left the bill open for
  // changes.
  f->save();
  EXPECT_EQ(f->bill().sale.addmod, 0);
  EXPECT_EQ(text(u.num), "4");
}

}  // namespace
}  // namespace vemo::vat
