// The despatch dialog and the party dialogs of a bill, driven with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/party_forms.h"
#include "gst/side/forms/register_side.h"
#include "gst/side/forms/tptinfo.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_custinfo.h"
#include "ui_expinfo.h"
#include "ui_gstinv.h"
#include "ui_notepad1.h"
#include "ui_tptinfo.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Opens the despatch, export, customer and note pad dialogs of a bill, types into them and checks
// what reaches the tables and the sale_bill that comes back. The helper open leaves a callback for
// the modal dialog, opens the form and, for a form that takes a bill, assigns the result to the
// member bill. Despatch entries are then read from billmst through stored, export and customer
// entries from bill. bill.header is a copy made by stand_on_bill, so it does not follow later
// changes of billmst by itself.
class side_dialogs : public ::testing::Test {
 protected:
  side_dialogs() {
    // The application object has to exist before the first widget is made.
    platform::application::ensure();
    register_side(prog, *y.s);
    y.account("0100", "LOCAL DEALER", {{"am_state", "Punjab"}});
    // Stored out of alphabetical order, so that the transport list can be seen to sort by name.
    y.area("tpt_mast").append({{"tpt_name", "SPEED ROADWAYS"}, {"tpt_gstin", "03AAACS1111A1Z1"}});
    y.area("tpt_mast").append({{"tpt_name", "ASHOKA CARRIERS"}, {"tpt_gstin", "03AAACA2222A1Z2"}});
    y.area("agtmst").append({{"agt_code", "0001"}, {"agt_name", "RAM LAL"}});
    y.area("agtmst").append({{"agt_code", "0002"}, {"agt_name", "SHAM LAL"}});
    y.bill("G", 12, date(2024, 8, 5),
           {{"im_ccode", "0100"}, {"im_agcode", "0001"}, {"im_net_amt", value(decimal(118))}});
    y.sale_type("GS", "G", "S");
    bill.kind = "G";
    bill.series = "A";
    stand_on_bill();
  }
  ~side_dialogs() override { vemo::testing::close_top_levels(); }

  // Moves billmst to its first record and copies that record into bill.header.
  void stand_on_bill() {
    table::area& bm = y.area("billmst");
    bm.go_top();
    bill.header = bm.scatter(true);
  }
  // Reads a column of the first billmst record, and leaves the table standing there. Text is
  // trimmed of its padding; a number comes back as its decimal text, so callers parse it again and
  // do not depend on how many decimals the column keeps.
  std::string stored(const char* col) {
    table::area& bm = y.area("billmst");
    bm.go_top();
    const value v = bm.get(col);
    return v.type() == value::kind::number ? v.number().str() : base::alltrim(v.text());
  }
  // Fills a box without Return, so nothing tied to Return runs; enter adds that key.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  static void enter(QLineEdit* e, const QString& t) {
    type(e, t);
    QTest::keyClick(e, Qt::Key_Return);
  }
  template <class T, class N>
  void open(const N& n, std::function<void(T&)> act, bool with_bill = true) {
    when_modal([act](QWidget* w) {
      auto* f = dynamic_cast<T*>(w);
      ASSERT_TRUE(f) << w->metaObject()->className();
      act(*f);
      // An action that saved or closed has already hidden the dialog. One that only looked leaves
      // it open, and without this reject the open below would never return.
      if (f->isVisible()) f->reject();
    });
    // The two kinds of name take different arguments and give different results, so only the
    // matching call may be compiled.
    if constexpr (std::is_same_v<typename N::args_type, sale_bill>) {
      (void)with_bill;
      bill = prog.forms().open(n, nullptr, bill);
    } else {
      prog.forms().open(n, nullptr);
    }
  }

  testing::sale_year y{"gst_side"};
  runtime::scripted_messages msg;
  // Must stay below y and msg, which it is built from.
  platform::program prog{y.ctx, msg};
  sale_bill bill;
};

TEST_F(side_dialogs, transport_list_known_and_new_names) {
  open<tptinfo>(names::tptinfo, [&](tptinfo& f) {
    auto& u = f.ui();
    // Kind G, series A and number 12 are run together as GA12, and the bill date 5 August 2024 is
    // written day first.
    EXPECT_EQ(u.heading->text(), "Invoice No. GA12 DT 05/08/2024");
    EXPECT_TRUE(u.tpt->text().isEmpty());
    EXPECT_TRUE(u.grdt->text().isEmpty());
    // "+": the list by name; Esc, the highlight moved, takes none ("+" and the
    // GSTIN typed stay, nothing asked); the row taken replaces the GSTIN typed.
    type(u.tptgst, "03XXXXX0000X1Z0");
    // Set before the "+" is entered: the list opens modally while Return is still being handled,
    // so its keys must already be waiting.
    vemo::testing::down_then(Qt::Key_Escape);
    enter(u.tpt, "+");
    EXPECT_EQ(u.tpt->text(), "+");
    EXPECT_EQ(u.tptgst->text(), "03XXXXX0000X1Z0");
    EXPECT_TRUE(msg.log().empty());
    when_modal([](QWidget* w) {
      auto* l = dynamic_cast<platform::choice_list*>(w);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->list()->count(), 2);
      EXPECT_TRUE(l->list()->item(0)->text().startsWith("ASHOKA CARRIERS"));
      // The highlight starts on ASHOKA CARRIERS in row 0, so one Down reaches SPEED ROADWAYS in
      // row 1.
      QTest::keyClick(l->list(), Qt::Key_Down);
      QTest::keyClick(l->list(), Qt::Key_Return);
    });
    enter(u.tpt, "+");
    EXPECT_EQ(u.tpt->text(), "SPEED ROADWAYS");
    EXPECT_EQ(u.tptgst->text(), "03AAACS1111A1Z1");
    // A known name fills only an empty GSTIN box.
    type(u.tptgst, "03KEPT0000X1Z0");
    // Small letters still match the name in the master: no question about a new transporter is
    // asked here.
    enter(u.tpt, "ashoka carriers");
    EXPECT_EQ(u.tptgst->text(), "03KEPT0000X1Z0");
    u.tptgst->clear();
    enter(u.tpt, "ASHOKA CARRIERS");
    EXPECT_EQ(u.tptgst->text(), "03AAACA2222A1Z2");
    // A new name: No leaves the master, Yes adds it without a GSTIN.
    msg.answer(runtime::choice::no);
    enter(u.tpt, "NEW LINE");
    EXPECT_EQ(y.area("tpt_mast").reccount(), 2u);
    msg.answer(runtime::choice::yes);
    enter(u.tpt, "NEW LINE");
    EXPECT_EQ(u.tpt->text(), "NEW LINE");
    table::area& tm = y.area("tpt_mast");
    ASSERT_EQ(tm.reccount(), 3u);
    // The master began with two records, so the transporter added is the third.
    tm.go(3);
    EXPECT_EQ(base::alltrim(tm.get("tpt_name").text()), "NEW LINE");
    EXPECT_EQ(base::alltrim(tm.get("tpt_gstin").text()), "");
    // Cancel stores nothing, the transporter added stays.
    QTest::keyClick(u.tpt, Qt::Key_Escape);
  });
  EXPECT_EQ(stored("im_tpt"), "");
  EXPECT_EQ(y.area("tpt_mast").reccount(), 3u);
  // The two questions about NEW LINE, one answered No and one Yes; known names, the list and
  // Cancel asked nothing.
  EXPECT_EQ(msg.log().size(), 2u);
}

TEST_F(side_dialogs, save_writes_both_destinations_and_keeps_the_agent) {
  open<tptinfo>(names::tptinfo, [&](tptinfo& f) {
    auto& u = f.ui();
    // The short code 2 finds agent 0002.
    enter(u.agcode, "2");
    EXPECT_EQ(u.agname->text(), "SHAM LAL");
    type(u.dspatch, "amritsar");
    type(u.grswgt, "12.5");
    type(u.shipno, "sb123");
    type(u.eway, "331000000001");
    type(u.irn, "abc123");
    u.save->click();
  });
  EXPECT_EQ(stored("im_dspatch"), "AMRITSAR");
  // One box feeds two columns: dspatch is stored in im_dspatch and in im_desti, in capitals both
  // times.
  EXPECT_EQ(stored("im_desti"), "AMRITSAR");
  // Agent 0002 was shown in the dialog, but the bill keeps the 0001 it was stored with.
  EXPECT_EQ(stored("im_agcode"), "0001");
  EXPECT_EQ(stored("im_shipno"), "SB123");
  EXPECT_EQ(stored("im_eway"), "331000000001");
  // Unlike the shipping number, the IRN keeps the letters as typed.
  EXPECT_EQ(stored("im_irn"), "abc123");
  EXPECT_EQ(decimal::parse(stored("im_grswgt")), decimal::parse("12.5"));
  EXPECT_EQ(decimal::parse(stored("im_net_amt")),
            decimal(118));  // a column the dialog does not show
}

TEST_F(side_dialogs, a_stored_irn_is_changed_by_administrator_only) {
  y.area("billmst").replace({{"im_irn", "IRN-STORED"}});
  // Takes the header again, so that the bill handed to the dialog carries the IRN just stored.
  stand_on_bill();
  for (const char* user : {"ADMINISTRATOR", "CLERK"}) {
    SCOPED_TRACE(user);
    y.ctx.user.user_name = user;
    open<tptinfo>(names::tptinfo, [&](tptinfo& f) {
      EXPECT_EQ(f.ui().irn->isReadOnly(), std::string(user) != "ADMINISTRATOR");
    });
  }
}

TEST_F(side_dialogs, invoice_form_opens_the_despatch_dialog_on_its_bill) {
  // The invoice form is opened for kind G and series A, so the stored bill is given the same
  // series.
  y.area("billmst").replace({{"im_sr", "A"}});
  table::area& bm = y.area("billmst");
  data::set_order(bm, "imvrnum");
  bm.go_bottom();
  // The line cursor, the document settings and the current billmst record are all set before the
  // form is built on them.
  create_tmpbill(*y.s, sale_layout_of("G"));
  y.ctx.doc.vr = "G";
  y.ctx.doc.invsr = "A";
  y.ctx.doc.showdet = 1;
  auto* inv = new gstinv(prog, *y.s, 0);
  inv->show();
  ASSERT_TRUE(inv->ui().despatch->isVisible());
  ASSERT_TRUE(inv->ui().despatch->isEnabled());
  // Has to come before the click, which does not return while the despatch dialog is open.
  when_modal([](QWidget* w) {
    auto* t = dynamic_cast<tptinfo*>(w);
    ASSERT_TRUE(t);
    type(t->ui().vehicle, "pb10a1234");
    t->ui().save->click();
  });
  inv->ui().despatch->click();
  EXPECT_EQ(stored("im_vehicle"), "PB10A1234");
  // After the dialog has saved, the invoice form still shows bill 12.
  EXPECT_EQ(inv->ui().num->text(), "12");
  // Deleted by hand while prog and the year it was given are still alive.
  delete inv;
}

TEST_F(side_dialogs, export_details_blank_in_add_and_stored_in_modify) {
  y.area("billmst").replace(
      {{"im_curr", "USD"}, {"im_currs", value(decimal(83))}, {"im_port", "MUMBAI"}});
  // The June bill is stored before the May one, so "=" must choose by being latest and not by
  // being stored last: EARLIER CONSIGNEE, not OLDER ONE.
  y.bill("P", 3, date(2024, 6, 1),
         {{"im_ccode", "0100"},
          {"c_name", "EARLIER CONSIGNEE"},
          {"c_town", "DUBAI"},
          {"im_country", "UAE"}});
  y.bill("P", 1, date(2024, 5, 1), {{"im_ccode", "0100"}, {"c_name", "OLDER ONE"}});
  // Back to the first bill, G 12, which holds the USD values that Modify has to show.
  y.area("billmst").go_top();
  bill.kind = "P";
  y.area("actmst").locate(  // the party the entry form found
      [](const table::area& a) { return a.get("am_code").text() == "0100"; });
  // Modify: the stored values, Close on.
  y.ctx.doc.addmod = 2;
  open<expinfo>(names::expinfo, [&](expinfo& f) {
    EXPECT_EQ(f.ui().curr->text(), "USD");
    EXPECT_EQ(f.ui().port->text(), "MUMBAI");
    EXPECT_TRUE(f.ui().close->isEnabled());
  });
  // Add: blank, Close off until a currency and a rate are typed; "=" copies the
  // consignee of the party's latest bill.
  y.ctx.doc.addmod = 1;
  open<expinfo>(names::expinfo, [&](expinfo& f) {
    auto& u = f.ui();
    EXPECT_TRUE(u.curr->text().isEmpty());
    EXPECT_FALSE(u.close->isEnabled());
    type(u.curr, "euro");
    // Return after the rate completes the pair, and Close comes on.
    enter(u.currs, "90.5");
    EXPECT_TRUE(u.close->isEnabled());
    enter(u.cname, "=");
    EXPECT_EQ(u.cname->text(), "EARLIER CONSIGNEE");
    EXPECT_EQ(u.ctown->text(), "DUBAI");
    EXPECT_EQ(u.country->text(), "UAE");
    u.close->click();
  });
  // Nothing is read from billmst here: the helper has put the bill given back into the member
  // bill, with the text columns in capitals.
  EXPECT_EQ(bill.consignee.cname, "EARLIER CONSIGNEE");
  EXPECT_EQ(bill.header["IM_CURR"].text(), "EURO");
  EXPECT_EQ(bill.header["IM_CURRS"].number(), decimal::parse("90.5"));
  EXPECT_EQ(bill.header["IM_COUNTRY"].text(), "UAE");
  // A party without an earlier bill keeps "=".
  y.account("0200", "NEW PARTY");
  open<expinfo>(names::expinfo, [&](expinfo& f) {
    enter(f.ui().cname, "=");
    EXPECT_EQ(f.ui().cname->text(), "=");
  });
}

TEST_F(side_dialogs, customer_captions_and_the_note_pad_switch) {
  for (const char* hotel : {"N", "Y"}) {
    SCOPED_TRACE(hotel);
    // Set before each opening, because the captions under test depend on it.
    y.printset({{"hotel", hotel}});
    bill.consignee.cname = "WALK IN";
    open<custinfo>(names::custinfo, [&](custinfo& f) {
      auto& u = f.ui();
      const bool h = std::string(hotel) == "Y";
      EXPECT_EQ(u.lblclmark->text(), h ? "ID PROF." : "L/Mark");
      EXPECT_EQ(u.lblcorder->text(), h ? "Ref: " : "Order No");
      EXPECT_EQ(u.notepad->isVisible(), !h);
      EXPECT_EQ(u.cname->text(), "WALK IN");
      type(u.cphone, "98140");
      QTest::keyClick(u.cphone, Qt::Key_Escape);  // Esc saves too
    });
    EXPECT_EQ(bill.consignee.cphone, "98140");
  }
  table::area& am = y.area("actmst");
  // The note pad shows the party actmst stands on, so the record is found first; the replace below
  // acts on that same record.
  am.locate([](const table::area& a) { return a.get("am_code").text() == "0100"; });
  am.replace({{"autoshow", "Y"}, {"notepad", "CALL FIRST"}});
  open<notepad1>(common::names::notepad1, [&](notepad1& f) {
    EXPECT_EQ(f.ui().notepad->toPlainText(), "CALL FIRST");
    EXPECT_TRUE(f.ui().autoshow->isChecked());
    f.ui().autoshow->setChecked(false);
    f.ui().save->click();
  });
  // The dialog must leave actmst on the party it was opened for, as the checks that follow read
  // the current record.
  EXPECT_EQ(am.get("am_code").text(), "0100");
  // Clearing the box stores "N", not a blank.
  EXPECT_EQ(am.get("autoshow").text(), "N");
  EXPECT_EQ(base::alltrim(am.get("notepad").text()), "CALL FIRST");
}

// The bill dialogs take the bill as a value and give it back: the caller's bill
// changes only by the result it assigns, and a dialog left without saving gives
// back the bill as it went in (never a blank one).
TEST_F(side_dialogs, bill_dialogs_give_back_the_bill_they_were_opened_on) {
  bill.consignee.cname = "WALK IN";
  bill.consignee.cphone = "11111";
  bill.savebtn = "Y";
  const std::string party = bill.header["IM_CCODE"].text();
  sale_bill given;
  // Uses when_modal directly: the helper open would assign the result to bill, and the two could
  // then no longer be compared.
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<custinfo*>(w);
    ASSERT_TRUE(f);
    type(f->ui().cphone, "98140");
    f->save_close();
  });
  given = prog.forms().open(names::custinfo, nullptr, bill);
  EXPECT_EQ(given.consignee.cphone, "98140");
  EXPECT_EQ(bill.consignee.cphone, "11111") << "the bill opened on is the caller's to change";
  EXPECT_EQ(given.consignee.cname, "WALK IN");
  EXPECT_EQ(given.header["IM_CCODE"].text(), party);

  for (bool dispatch : {true, false}) {
    SCOPED_TRACE(dispatch ? "tptinfo" : "custinfo");
    // Leaves at once with nothing typed, so phone 11111 and savebtn Y can only have come from the
    // bill passed in.
    when_modal([](QWidget* w) { static_cast<platform::form*>(w)->reject(); });
    given = dispatch ? prog.forms().open(names::tptinfo, nullptr, bill)
                     : prog.forms().open(names::custinfo, nullptr, bill);
    EXPECT_EQ(given.consignee.cphone, "11111");
    EXPECT_EQ(given.savebtn, "Y");
    EXPECT_EQ(given.header["IM_CCODE"].text(), party);
    // The whole header comes back, not just the columns that the dialog shows.
    EXPECT_EQ(given.header.size(), bill.header.size());
  }
}

}  // namespace
}  // namespace vemo::gst::side
