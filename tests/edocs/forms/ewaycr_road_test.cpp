// The e-way bill of a saved credit note through the windows with keys only: the
// note form's "E-WAY BILL", the e-way form of notes and its provider form
// against the local provider, and the number back in the note form.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "base/text.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/forms/ewaycr.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/note_books.h"
#include "platform/forms/choice_list.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "ui_ewayapi.h"
#include "ui_ewaycr.h"
#include "ui_gstcr.h"

namespace vemo::edocs {
namespace {

using table::value;
using vemo::testing::when_modal;

// Fixture that joins two setups: the harness gives the program and its messages, while the books
// in b hold the tables and the session. The services are built on the session of b, so the note
// form and the e-way forms see the same records.
class ewaycr_road : public vemo::testing::harness {
 protected:
  ewaycr_road() : harness("edocs_ewaycr_road") {
    // The harness and the books each have a context, so company, year and user are copied over to
    // make the forms agree with the records.
    ctx.company = b.ctx.company;
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_add1 = "12 CHANDNI CHOWK";
    ctx.company.org_pin = "110006";
    ctx.company.org_state = "DELHI";
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.showdet = 0;  // the note shown without its lines
    base::set_drive_root(dir);
    b.printset({{"eway", "Y"}});
    b.area("tpt_mast").append({{"tpt_name", "SPEED CARRIERS"}, {"tpt_gstin", "07AAACT1234A1Z5"}});
    table::area& act = b.area("actmst");
    // Walks the accounts and completes only 0100, the party of the note. Its distance of 12 is
    // what the e-way form later shows.
    for (act.go_top(); !act.eof(); act.skip())
      if (base::alltrim(act.text("am_code")) == "0100")
        act.replace({{"am_gstin", value("07BBBCB1234B1Z5")},
                     {"am_add1", value("KAROL BAGH")},
                     {"am_town", value("NEW DELHI")},
                     {"am_pin", value("110005")},
                     {"am_km", value("12")}});
    // The saved credit note C1: 10 RICE, 500.00 at 18 percent.
    gst::notes::sale_note n = b.make("C", 1, "NTR", {{"0010", "10", "500", "18", "90"}});
    // Posted before the loops below, because they change the stored rows. Its line has 500.00
    // taxable at 18 percent, which is 90.00 tax.
    b.post(n);
    table::area& sr = b.area("srmst");
    for (sr.go_top(); !sr.eof(); sr.skip()) sr.replace("im_pos", value("07-Delhi"));
    table::area& lines = b.area("srdata");
    // Stored with a point on purpose: the request must carry it as 100630.
    for (lines.go_top(); !lines.eof(); lines.skip()) lines.replace("id_hsn", value("1006.30"));
    // Empties the working table, so the request cannot be filled from lines left over from making
    // the note.
    b.s->find("tmpbill")->zap();
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    // Here the password is put into the settings in protected form, so cred has to exist before
    // this line.
    ini.set("einvoice/asp_password", {cred->protect("a&b#c+d")});
    sv = std::make_unique<platform::services>(*b.s, *cred, ini);
    register_names(prog, *sv);
    save_eway_account(*b.s, *cred, {"EWBUSER", "pass", "TOKEN-OLD", ""});
  }
  ~ewaycr_road() override {
    // Windows left open by a failed test are closed while the program and tables they use still
    // exist.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    std::filesystem::remove_all(key_dir);
  }
  static void key(QKeyCombination k) {
    // Keys go to the focused widget of the active modal window, or to the window itself when
    // nothing in it has focus. With no modal window the assert fails.
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void type(const char* text) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClicks(to, text);
  }
  // Tab until `w` has the focus.
  static void tab_to(QWidget* w, int most = 60) {
    // The limit turns a field that Tab cannot reach into a failed test instead of an endless loop.
    for (int i = 0; i < most && QApplication::focusWidget() != w; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
  }

  // Initialised before the constructor body that uses it, and declared before sv so that it
  // outlives the services built on its session.
  gst::testing::note_books b{"edocs_ewaycr_road_books"};
  std::filesystem::path key_dir = vemo::testing::fresh_folder("edocs_ewaycr_road_key");
  vemo::testing::local_server server;
  std::unique_ptr<platform::credentials> cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(ewaycr_road, a_credit_note_gets_its_eway_bill_by_keys) {
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"10/06/2024"})");
  // The kind set here and the number 1 passed to the form together select note C1.
  ctx.doc.vr = "C";
  gst::notes::gstcr f(prog, *b.s, 1);
  show(f);
  auto& u = f.ui();
  ASSERT_TRUE(u.ewaybill->isVisible());
  ASSERT_TRUE(u.ewaybill->isEnabled());
  bool done = false;
  tab_to(u.ewaybill);
  // The callbacks are nested like the windows. Each one is queued before the key that opens its
  // window, because that key press returns only when the window is closed.
  when_modal([&](QWidget* w) {
    auto* e = qobject_cast<ewaycr*>(w);
    ASSERT_NE(e, nullptr);
    auto& eu = e->ui();
    EXPECT_EQ(eu.num->text(), "C1");
    EXPECT_EQ(eu.state->text(), "07-Delhi");
    EXPECT_EQ(eu.distance->text(), "12");
    // A transporter by "+": the list, Enter takes SPEED CARRIERS.
    tab_to(eu.tpt_name);
    when_modal([](QWidget* l) {
      ASSERT_NE(qobject_cast<platform::choice_list*>(l), nullptr);
      key(Qt::Key_Return);
    });
    type("+");
    key(Qt::Key_Return);
    EXPECT_EQ(eu.tpt_name->text(), "SPEED CARRIERS");
    EXPECT_EQ(eu.tpt_gstin->text(), "07AAACT1234A1Z5");
    tab_to(eu.vehicle);
    // Typed in small letters to show that the field turns them into capitals.
    type("dl1ab1234");
    EXPECT_EQ(eu.vehicle->text(), "DL1AB1234");
    // "Make eway with API", then "Upload" in the provider form.
    tab_to(eu.make_api);
    when_modal([](QWidget* a) {
      auto* api = qobject_cast<ewayapi*>(a);
      ASSERT_NE(api, nullptr);
      tab_to(api->ui().upload);
      key(Qt::Key_Space);
    });
    key(Qt::Key_Space);
    // Checked while the e-way form is still open: the number arrives as soon as the provider form
    // is done.
    EXPECT_EQ(eu.eway_no->text(), "331000012345");
    done = true;
    // Closes the e-way form, so the Space below that opened it can return to the note form.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_C));
  });
  key(Qt::Key_Space);
  // Fails the test if the e-way form never opened, since its checks would then have been skipped.
  ASSERT_TRUE(done);
  // The open note form shows the new number and transporter without being reopened. The text is
  // trimmed because stored fields can carry padding.
  EXPECT_EQ(u.eway->text().trimmed(), "331000012345");
  EXPECT_EQ(u.tpt->text().trimmed(), "SPEED CARRIERS");
  // The request body carried the note's stored line and the typed Part B.
  const std::string body = server.last().body;
  EXPECT_NE(body.find(R"("vehicleNo":"DL1AB1234")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("transporterId":"07AAACT1234A1Z5")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("taxableAmount":500)"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("productName":"RICE","productDesc":"RICE","hsnCode":"100630")"),
            std::string::npos)
      << body;
  std::vector<std::string> said;
  for (const auto& m : msg.log()) said.push_back(m.text);
  // Compares the whole log, so an extra warning or question at any step would fail here.
  EXPECT_EQ(said, (std::vector<std::string>{"GENERATED EWAY NO:    331000012345"}));
}

}  // namespace
}  // namespace vemo::edocs
