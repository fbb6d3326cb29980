// The e-way bill of a saved purchase debit note through the windows with keys
// only: the note form's "E-WAY BILL", the e-way form of purchase notes and its
// provider form against the local provider, and the number back in the note form.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "base/text.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/forms/ewaydeb.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/forms/gstdnote.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "ui_ewayapi.h"
#include "ui_ewaydeb.h"
#include "ui_gstdnote.h"

namespace vemo::edocs {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Two sets of data meet here: the books `b`, with a session of their own that holds the notes and
// accounts, and the harness, whose `ctx` and `prog` run the windows. The constructor copies
// company, year and user across so that both describe the same firm.
class ewaydeb_road : public vemo::testing::harness {
 protected:
  ewaydeb_road() : harness("edocs_ewaydeb_road") {
    ctx.company = b.ctx.company;
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_add1 = "12 CHANDNI CHOWK";
    ctx.company.org_place = "DELHI";
    ctx.company.org_pin = "110006";
    ctx.company.org_state = "DELHI";
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.showdet = 1;
    // The e-way folders and files are written under the harness folder, while the tables stay in
    // the folder of the books.
    base::set_drive_root(dir);
    table::area& act = b.area("actmst");
    // The supplier gets a full address because the e-way form refuses a party without a PIN. The
    // loop runs on to the end of the table, so no row of `actmst` is current afterwards.
    for (act.go_top(); !act.eof(); act.skip())
      if (base::alltrim(act.text("am_code")) == "0100")
        act.replace({{"am_add1", value("OKHLA PHASE 2")},
                     {"am_town", value("NEW DELHI")},
                     {"am_pin", value("110020")}});
    // The saved debit note D1: 5 of item 0010 back to the Delhi supplier.
    b.area("prmst").append({{"im_vr", "D"},
                            {"im_num", value(1)},
                            {"im_date", base::date(2025, 10, 10)},
                            {"im_ccode", "0100"},
                            {"im_bc", "B"},
                            {"im_sltype", "PSR"},
                            {"im_pos", "07-Delhi"},
                            {"im_net_amt", value(decimal(590))}});
    // The amounts agree with the note's total: 9 percent of 500 is 45, and 500 plus twice 45 gives
    // the 590 in `im_net_amt`.
    b.area("prdata").append({{"id_vr", "D"},
                             {"id_num", value(1)},
                             {"id_icode", "0010"},
                             {"id_hsn", "1006.30"},
                             {"id_qty", value(decimal(5))},
                             {"id_amt", value(decimal(500))},
                             {"id_psgrt", value(decimal(9))},
                             {"id_psgamt", value(decimal(45))},
                             {"id_pcgamt", value(decimal(45))}});
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    ini.set("einvoice/asp_password", {cred->protect("a&b#c+d")});
    // The services work on the session of the books and not on the harness's own, since that is
    // where the note and the account are.
    sv = std::make_unique<platform::services>(*b.s, *cred, ini);
    register_names(prog, *sv);
    save_eway_account(*b.s, *cred, {"EWBUSER", "pass", "TOKEN-OLD", ""});
  }
  // Windows left open by a failed test are closed first, while the services and the session they
  // use still exist; the members go after this body.
  ~ewaydeb_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    std::filesystem::remove_all(key_dir);
  }
  // Finds its target anew for each key: the focused widget of the active modal window, or the
  // window itself if nothing has the focus. Events are processed afterwards so that a moved focus
  // is in place for the next key.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Reaches a control by Tab alone, which also proves that the keyboard can get there. The limit
  // of 80 turns an unreachable control into a failure instead of an endless loop.
  static void tab_to(QWidget* w, int most = 80) {
    for (int i = 0; i < most && QApplication::focusWidget() != w; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
  }

  // The order of declaration counts: `key_dir` must exist before the credentials are opened on it,
  // and `sv` comes last so that it is destroyed before everything it was built on.
  gst::testing::debit_books b{"edocs_ewaydeb_road_books"};
  std::filesystem::path key_dir = vemo::testing::fresh_folder("edocs_ewaydeb_road_key");
  vemo::testing::local_server server;
  std::unique_ptr<platform::credentials> cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(ewaydeb_road, a_debit_note_gets_its_eway_bill_by_keys) {
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000054321,"ewayBillDate":"10/10/2025"})");
  // The note form needs the document kind in `ctx` and the temporary purchase table in place, so
  // both are prepared before it is built.
  ctx.doc.vr = "D";
  gst::create_purtmp(*b.s, gst::purchase_layout::debit_note);
  gst::notes::gstdnote f(prog, *b.s, 1);
  show(f);
  auto& u = f.ui();
  ASSERT_TRUE(u.ewaybill->isVisible());
  ASSERT_TRUE(u.ewaybill->isEnabled());
  // A handler that never ran, or that left early on a failed assertion, would not stop the test by
  // itself. The flag is set near the handler's end and checked after the press.
  bool done = false;
  tab_to(u.ewaybill);
  when_modal([&](QWidget* w) {
    auto* e = qobject_cast<ewaydeb*>(w);
    ASSERT_NE(e, nullptr);
    auto& eu = e->ui();
    EXPECT_EQ(eu.num->text(), "D1/2025-2026");
    EXPECT_EQ(eu.state->text(), "07-DELHI");
    // Part B: a vehicle and the distance.
    tab_to(eu.distance);
    eu.distance->selectAll();
    QTest::keyClicks(eu.distance, "18");
    tab_to(eu.vehicle);
    QTest::keyClicks(eu.vehicle, "dl1ab1234");
    tab_to(eu.make_api);
    // The handlers are nested as the windows are: this one is armed inside the e-way form's
    // handler, just before the key that opens the provider form. That key press returns once the
    // provider form has closed.
    when_modal([](QWidget* a) {
      auto* api = qobject_cast<ewayapi*>(a);
      ASSERT_NE(api, nullptr);
      tab_to(api->ui().upload);
      key(Qt::Key_Space);
    });
    key(Qt::Key_Space);
    EXPECT_EQ(eu.eway_no->text().trimmed(), "331000054321");
    done = true;
    // Closes the e-way form, which lets the Space on the note form's button return; the number
    // must then be in the note form's own field.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_C));
  });
  key(Qt::Key_Space);
  ASSERT_TRUE(done);
  EXPECT_EQ(u.eway->text().trimmed(), "331000054321");
  const std::string body = server.last().body;
  // The vehicle was typed in small letters and must be sent in capitals.
  EXPECT_NE(body.find(R"("vehicleNo":"DL1AB1234")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("transDistance":18,)"), std::string::npos) << body;
  // The item holds the code as 1006.30; the request carries it without the point.
  EXPECT_NE(body.find(R"("hsnCode":"100630")"), std::string::npos) << body;
  table::area& act = b.area("actmst");
  for (act.go_top(); !act.eof(); act.skip())
    if (base::alltrim(act.text("am_code")) == "0100") {
      // The distance typed for this one note is also kept in the supplier's account.
      EXPECT_EQ(base::alltrim(act.text("am_km")), "18");
    }
}

}  // namespace
}  // namespace vemo::edocs
