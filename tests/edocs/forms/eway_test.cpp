// The e-way form and its provider form, driven offscreen against the server
// provider on a fixture year.
#include "edocs/eway/forms/eway.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "../bill_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "ui_eway.h"
#include "ui_ewayapi.h"

namespace vemo::edocs {
namespace {

using runtime::choice;
using table::value;
namespace fs = std::filesystem;

// Fixture for the e-way form with a local server in place of the provider. The tests read results
// back from three places: the bill record, the files in the bill's folder and the last request the
// server saw.
class eway_form : public testing::harness {
 protected:
  eway_form() : harness("edocs_ewayform"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    // The form works on the current bill, so the table is put on its first record before any form
    // is built.
    ses.find("billmst")->go_top();
    // The server's address is known only at run time, so it goes into the settings before the
    // services are built from them.
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    // The characters &, # and + have a meaning in a query string, so this password shows whether
    // the request encodes it.
    ini.set("einvoice/asp_password", {"a&b#c+d"});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    register_names(prog, *sv);
    save_eway_account(ses, cred, {"EWBUSER", "pass", "TOKEN-OLD", ""});
  }
  ~eway_form() override { base::set_drive_root({}); }
  // Reads the raw field of the current billmst record, padding included. Callers trim it where the
  // padding does not matter.
  std::string bill(const char* c) { return ses.find("billmst")->get(c).text(); }
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "G57"; }

  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(eway_form, opens_on_the_bill_and_writes_the_upload_file) {
  eway f(prog, *sv);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "E-Way Bill Module");
  EXPECT_EQ(u.bill_no->text(), "G57/2024-2025");
  EXPECT_EQ(u.amount->text(), "AMT : 1180.00");
  EXPECT_EQ(u.state->text(), "03-PUNJAB");
  EXPECT_EQ(u.from_pin->text(), "141001");
  EXPECT_EQ(u.trans->currentIndex(), 0);
  // Neither a transporter nor a vehicle is filled in yet, so the first press is refused and the
  // second, with a vehicle, writes the file.
  u.make_json->click();
  EXPECT_EQ(msg.alerts().back(), "Enter Either GSTIN OF Transporter OR Enter Vehicle No");
  u.vehicle->setText("PB10AB1234");
  u.make_json->click();
  fs::path file = folder() / "E-WayBill_JSON.JSON";
  EXPECT_EQ(msg.alerts().back(), "Your JSON File Save " + file.string() +
                                     "      Press Ctrl+v to Paste File on Browse Option");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), file.string());
  // The upload path also stores the vehicle in the bill, unlike the request path in the next test.
  EXPECT_EQ(base::alltrim(bill("im_vehicle")), "PB10AB1234");
  EXPECT_TRUE(read_whole(file).starts_with(R"({"version":"1.0.0621","billLists":[{)"));

  // Ticking this moves the party's state to the ship-to field, puts the other-countries entry in
  // its place and changes the transaction type from index 0 to 1.
  u.sez->setChecked(true);
  EXPECT_EQ(u.trans->currentIndex(), 1);
  EXPECT_EQ(u.ship_state->text(), "03-PUNJAB");
  EXPECT_EQ(u.state->text(), "96-OTHER COUNTRIES");
}

TEST_F(eway_form, make_eway_with_api_stores_the_number) {
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  eway f(prog, *sv);
  f.ui().vehicle->setText("PB10AB1234");
  // Queued before the click, which opens the provider form modally and returns once it is closed.
  testing::when_modal([](QWidget* w) {
    auto* api = qobject_cast<ewayapi*>(w);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->ui().password->echoMode(), QLineEdit::Password);
    api->ui().upload->click();
  });
  f.ui().make_api->click();
  // The stored number is right-aligned: three spaces and twelve digits fill the first 15
  // characters. The form shows it without the spaces.
  EXPECT_EQ(bill("im_eway").substr(0, 15), "   331000012345");
  EXPECT_EQ(f.ui().eway_no->text(), "331000012345");
  EXPECT_EQ(msg.alerts().back(), "GENERATED EWAY NO:    331000012345");
  EXPECT_EQ(base::alltrim(bill("im_vehicle")), "");  // the request path stores no Part B
  auto r = server.last();
  // The request sends exactly what was saved to the file, so the file can be used to see what was
  // sent.
  EXPECT_EQ(r.body, read_whole(folder() / "Ewayapi.JSON"));
  // Compared undecoded: & becomes %26, # becomes %23 and + becomes %2B.
  EXPECT_EQ(r.raw("password"), "a%26b%23c%2Bd");
  EXPECT_EQ(r.raw("authtoken"), "TOKEN-OLD");

  // A refused check opens no provider form.
  f.ui().state->setText("");
  f.ui().make_api->click();
  EXPECT_EQ(msg.alerts().back(), "Party State Empty");
}

// Each check of the form stops both paths with its message, writes no file and opens
// no provider form; a PIN or distance with other characters than digits is refused.
TEST_F(eway_form, each_check_stops_both_paths) {
  int api_opened = 0;
  // The real provider form is replaced by a counter under the same name, so a check that let a
  // case through would show as a count above 0 and no window would wait for input.
  prog.forms().remove(names::ewayapi);
  prog.forms().add_routine(names::ewayapi, [&](platform::program&, QWidget*) { ++api_opened; });
  // One broken input and its message. The setter gets the context as well as the widgets, because
  // the company's PIN and state are read from there and not from the form.
  struct check_case {
    const char* what;
    std::function<void(Ui::eway&, runtime::context&)> set;
    const char* said;
  };
  // Each case breaks one thing and leaves the rest valid, so the message can only come from the
  // check it names. The long vehicle number has 16 characters, one more than allowed.
  const std::vector<check_case> cases = {
      {"no party state", [](Ui::eway& u, auto&) { u.state->clear(); }, "Party State Empty"},
      {"a long vehicle number", [](Ui::eway& u, auto&) { u.vehicle->setText("PB10AB1234567890"); },
       "Vehicle No Not Exceed then 15 Words"},
      {"no party PIN", [](Ui::eway& u, auto&) { u.pin->clear(); }, "Party Pincode Empty"},
      {"bill to ship to without its state",
       [](Ui::eway& u, auto&) {
         u.trans->setCurrentIndex(1);
         u.ship_state->clear();
         u.ship_pin->setText("440001");
       },
       "Ship to State Empty"},
      {"bill to ship to without its PIN",
       [](Ui::eway& u, auto&) {
         u.trans->setCurrentIndex(1);
         u.ship_state->setText("27-MAHARASHTRA");
         u.ship_pin->clear();
       },
       "Ship to Pincode Empty"},
      {"bill from dispatch from without its PIN",
       [](Ui::eway& u, auto&) {
         u.trans->setCurrentIndex(2);
         u.dsp_pin->clear();
       },
       "Dispatch Pincode Empty"},
      {"neither transporter nor vehicle", [](Ui::eway& u, auto&) { u.vehicle->clear(); },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No"},
      {"no company PIN", [](Ui::eway&, runtime::context& c) { c.company.org_pin = ""; },
       "Enter Company Pin Code in Company Profile"},
      {"no company state", [](Ui::eway&, runtime::context& c) { c.company.org_state = ""; },
       "Enter Company State in Company Profile"},
      {"a PIN with a letter", [](Ui::eway& u, auto&) { u.pin->setText("14400A"); },
       "Only Numeric "},
      {"a distance with a point", [](Ui::eway& u, auto&) { u.distance->setText("12.5"); },
       "Only Numeric "},
  };
  const fs::path upload = folder() / "E-WayBill_JSON.JSON";
  for (const auto& c : cases) {
    for (bool api : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (api ? " (request)" : " (upload)"));
      // Some cases blank a company field in the shared context. The copy is put back after the
      // run, or the later cases would meet that missing field too.
      runtime::context kept = ctx;
      eway f(prog, *sv);
      // A valid vehicle comes first, so that the transporter-or-vehicle check passes unless the
      // case clears it.
      f.ui().vehicle->setText("PB10AB1234");
      c.set(f.ui(), ctx);
      // Clears any file left from before, so the check below speaks for this run alone. Removing a
      // file that does not exist is no error.
      fs::remove(upload);
      api ? f.ui().make_api->click() : f.ui().make_json->click();
      // An assert and not an expect, because taking the last element of an empty list is
      // undefined.
      ASSERT_FALSE(msg.alerts().empty());
      EXPECT_EQ(msg.alerts().back(), c.said);
      EXPECT_FALSE(fs::exists(upload));
      EXPECT_EQ(api_opened, 0);
      ctx = kept;
    }
  }
}

}  // namespace
}  // namespace vemo::edocs
