// The e-invoice form and the provider form, driven offscreen against the server
// provider on a fixture year.
#include "edocs/einvoice/forms/einv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "../bill_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/registry.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "ui_einv.h"
#include "ui_einvapi.h"

namespace vemo::edocs {
namespace {

using runtime::choice;
using table::value;
namespace fs = std::filesystem;

// Two different halves of 32 characters make 64, so a number that is cut short or has its halves
// swapped fails the comparisons.
const std::string irn64 = std::string(32, 'a') + std::string(32, 'b');
const char* const json_error = "Error In Json File Please Check All Valid column";

// Reads the current row of billmst, so the result depends on where the record pointer stands. The
// padding of the column is trimmed, and an empty column compares equal to "".
std::string bill(table::session& s, const char* column) {
  return base::alltrim(s.find("billmst")->get(column).text());
}

// Each test gets its own fixture year, provider server and stored account. The form under test
// works on the current billmst row, and the provider form it opens is modal, so what is to happen
// there has to be arranged before the click.
class einv_form : public testing::harness {
 protected:
  einv_form() : harness("edocs_forms"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    ses.find("billmst")->go_top();
    ini.set("einvoice/endpoint", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    // The password holds &, # and + on purpose: the upload test checks that they reach the
    // provider percent-encoded. It is stored protected, as the settings expect.
    ini.set("einvoice/asp_password", {cred.protect("p&s#w+rd")});
    ini.set("einvoice/portal", {"https://portal.example"});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    // Addresses are collected instead of being opened in a browser, so the portal button can be
    // checked offscreen.
    sv->host.open_url = [this](const std::string& a) { urls.push_back(a); };
    register_names(prog, *sv);
    // Stands in for the QR routine and only counts its calls. An upload that yields an IRN must
    // run it once.
    prog.forms().add_routine(names::myirn, [this](platform::program&, QWidget*) { ++qr_made; });
    // TOKEN-OLD is the starting token that the upload sends and that the token test compares with.
    // Saving to both printset and setup2 lets that test watch both tables.
    api_account a{"03AAPFU0939F1ZV", "alpha", "Api&Pass", "TOKEN-OLD", "2024-11-05 10:00:00"};
    save_account(ses, cred, a, save_scope::printset_and_setup2);
  }
  // The drive root is set outside the fixture's own members and would otherwise carry over into
  // the next test.
  ~einv_form() override { base::set_drive_root({}); }

  std::unique_ptr<einv> open() {
    // The opener records the path and reports success, so no PDF viewer is started.
    auto f = std::make_unique<einv>(prog, *sv, [this](const std::string& p) {
      opened_files.push_back(p);
      return true;
    });
    return f;
  }
  // Acts on the provider form once it is up, then lets the caller go on.
  void on_einvapi(std::function<void(einvapi&)> act) {
    // The handler must be set before the call that opens the form, because that call does not
    // return while the form is up.
    testing::when_modal([act](QWidget* w) {
      auto* api = qobject_cast<einvapi*>(w);
      // A fatal assertion leaves only this lambda, not the test, so the code after it in the test
      // still runs.
      ASSERT_NE(api, nullptr);
      act(*api);
      // Some actions leave the form open. Without this reject its modal loop would go on and the
      // test would hang.
      if (api->isVisible()) api->reject();
    });
  }
  fs::path eway_dir() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "G57"; }

  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> urls, opened_files;
  int qr_made = 0;
};

TEST_F(einv_form, opens_on_the_bill) {
  // The vehicle is stored before the form opens, since it is the stored vehicle that makes the
  // e-way box come up ticked.
  ses.find("billmst")->replace("im_vehicle", value("PB10AB1234"));
  auto f = open();
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "E-Invoice Module");
  EXPECT_EQ(u.bill_no->text(), "G57/2024-2025");
  EXPECT_EQ(u.bill_date->text(), "05/11/2024");
  EXPECT_EQ(u.amount->text(), "AMT : 1180.00");
  EXPECT_EQ(u.supply->currentText(), "B2B");
  EXPECT_EQ(u.seller_state->text(), "03-Punjab");
  EXPECT_EQ(u.buyer_name->text(), "BETA METALS");
  EXPECT_TRUE(u.eway_box->isChecked());
  EXPECT_EQ(u.portal->text(), "https://portal.example) (manually");
  EXPECT_FALSE(u.get_gstin->isEnabled());  // getgstin is not registered
  EXPECT_TRUE(msg.alerts().empty());
  EXPECT_EQ(ses.find("state")->reccount(), 39u);
  // The button's caption carries extra words after the address, yet the click must hand over the
  // bare address from the settings.
  u.portal->click();
  EXPECT_EQ(urls, (std::vector<std::string>{"https://portal.example"}));

  // A party code with no match does not keep the form from opening. It raises the alert, and the
  // JSON button then ends in the general error.
  ses.find("billmst")->replace("im_ccode", value("9999"));
  auto lost = open();
  EXPECT_EQ(msg.alerts().back(), "Party Not Found....");
  lost->ui().make_json->click();
  EXPECT_EQ(msg.alerts().back(), json_error);
}

TEST_F(einv_form, json_checks_and_the_upload_file) {
  struct check_case {
    const char* name;
    std::function<void(Ui::einv&)> change;
    std::vector<std::string> alerts;
  };
  // The first three cases stop the writer, so the general error follows their own message. The
  // missing seller place only warns and the file is still written, which is why that case comes
  // with the save message and leaves the file checked after the loop.
  const std::vector<check_case> table = {
      {"buyer_pin_five",
       [](Ui::einv& u) { u.buyer_pin->setText("14400"); },
       {"Buyer Pin Code Empty ", json_error}},
      {"vehicle_16",
       [](Ui::einv& u) {
         // The vehicle number below has 16 characters, one over the limit of 15 named in the
         // alert.
         u.eway_box->setChecked(true);
         u.vehicle->setText("PB10AB1234567890");
       },
       {"Vehicle No Not Exceed then 15 Words", json_error}},
      {"no_transport",
       [](Ui::einv& u) { u.eway_box->setChecked(true); },
       {"Enter Either GSTIN OF Transporter OR Enter Vehicle No", json_error}},
      {"seller_place",
       [](Ui::einv& u) { u.seller_loc->setText(""); },
       {"Party Seller Place Empty",
        "Your JSON File Save \\einvoice\\ALPHA TRADERS\\2024-2025\\G57\\E-INVOICE_V4_JSON.JSON"
        "      Press Ctrl+v to Paste File on Browse Option"}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    msg.clear();
    // A new form for each case drops the field changes of the one before, so each alert list
    // belongs to a single change.
    auto f = open();
    c.change(f->ui());
    f->ui().make_json->click();
    EXPECT_EQ(msg.alerts(), c.alerts);
  }
  fs::path file = dir / "EINVOICE" / "ALPHA TRADERS" / "2024-2025" / "G57" / einv_file;
  // The clipboard gets the full path, ready to paste, while the alert shows it without the root
  // folder.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), file.string());
  // The file for manual upload is a JSON array and so starts with a bracket. The body sent to the
  // provider starts with a brace instead.
  EXPECT_EQ(read_whole(file).front(), '[');
}

TEST_F(einv_form, export_choice_and_state_list_by_keys) {
  auto f = open();
  // The keys go to the widget with the focus, so the form has to be shown before the focus is set.
  show(*f);
  auto& u = f->ui();
  u.supply->setFocus();
  // One step down from B2B selects an export type, and that change alone must fill in the buyer's
  // GSTIN, state, pin and distance.
  press(*f, Qt::Key_Down);  // "Exp.with IGST"
  EXPECT_EQ(u.buyer_gstin->text(), "URP");
  EXPECT_EQ(u.buyer_state->text(), "96-OTHER COUNTRIES");
  EXPECT_EQ(u.buyer_pin->text(), "999999");
  EXPECT_EQ(u.distance->text(), "0");

  u.buyer_state->setFocus();
  // The star asks for the state list when Return is pressed, so the list handler below is set
  // before that key.
  u.buyer_state->setText("*");
  testing::when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "List of  State (if Not In List Press Escape)");
    // Rows count from 0, so row 26 is the 27th entry. The chosen name comes back into the field in
    // capitals.
    list->list()->setCurrentRow(26);  // 27-Maharashtra
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
  press(*f, Qt::Key_Return);
  EXPECT_EQ(u.buyer_state->text(), "27-MAHARASHTRA");
}

TEST_F(einv_form, irn_through_the_provider_form) {
  // Data is a JSON text inside a JSON string, hence the backslashes that stay in the raw literal.
  // The reply has to be parsed once for the status and again for the numbers.
  const std::string data =
      R"({\"AckNo\":112410000012345,\"Irn\":\")" + irn64 + R"(\",\"EwbNo\":331000012345})";
  server.answer("/eicore/dec/v1.03/Invoice", R"({"Status":"1","Data":")" + data + "\"}");
  auto f = open();
  f->ui().vehicle->setText("PB10AB1234");
  f->ui().eway_box->setChecked(true);
  on_einvapi([](einvapi& api) {
    EXPECT_EQ(api.ui().password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(api.ui().token->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(api.ui().password->isEnabled());
    api.ui().upload->click();
  });
  f->ui().generate_api->click();
  // The numbers must land in the bill row as well as on the open form, and the QR routine runs
  // after them.
  EXPECT_EQ(bill(ses, "im_irn"), irn64);
  EXPECT_EQ(bill(ses, "im_irnack"), "112410000012345");
  EXPECT_EQ(bill(ses, "im_eway"), "331000012345");
  EXPECT_EQ(f->ui().irn->text().toStdString(), irn64);
  EXPECT_EQ(f->ui().eway->text(), "331000012345");
  EXPECT_EQ(qr_made, 1);
  EXPECT_EQ(msg.alerts().back(), "QR-Code Generated.....Successfully");
  auto r = server.last();
  EXPECT_EQ(r.raw("AuthToken"), "TOKEN-OLD");
  // The raw header shows the encoding: & becomes %26, # becomes %23 and + becomes %2B.
  EXPECT_EQ(r.raw("password"), "p%26s%23w%2Brd");
  EXPECT_EQ(r.body.front(), '{');
  EXPECT_EQ(r.header("Content-Type"), "application/json");

  // A clerk may not replace the stored IRN by hand.
  ctx.user.user_name = "CLERK";
  // The refused save leaves the row as it was, although the field on the form now reads X.
  f->ui().irn->setText("X");
  f->ui().save_numbers->click();
  EXPECT_EQ(msg.alerts().back(), "E-INVOICE Generated Hence This Invoice Can't Edit");
  EXPECT_EQ(bill(ses, "im_irn"), irn64);
}

TEST_F(einv_form, duplicate_irn_and_errors_are_listed) {
  // Status 0 normally means failure, but a DUPIRN entry carries the IRN given earlier. It must be
  // taken over like a new one, with its acknowledgement and the QR picture.
  server.answer(
      "/eicore/dec/v1.03/Invoice",
      R"({"Status":"0","InfoDtls":[{"InfCd":"DUPIRN","Desc":{"AckNo":112410000099999,"Irn":")" +
          irn64 + "\"}}]}");
  auto f = open();
  msg.answer(choice::ok);  // the reply shown in the list
  on_einvapi([](einvapi& api) { api.upload(); });
  f->generate_api();
  EXPECT_EQ(bill(ses, "im_irn"), irn64);
  EXPECT_EQ(bill(ses, "im_irnack"), "112410000099999");
  EXPECT_EQ(qr_made, 1);
  EXPECT_EQ(ses.find("alert")->reccount(), 1u);

  // The numbers from the first upload are cleared so that the failing one can be seen to store
  // nothing.
  store_bill(ses, {{"im_irn", ""}, {"im_irnack", ""}});
  // This reply has one line break and gives two rows in the alert table, where the single-line
  // reply above gave one. Had the list not been emptied, the count would be three.
  server.answer("/eicore/dec/v1.03/Invoice",
              "{\"Status\":\"0\",\r\n\"ErrorDetails\":\"Invalid Token\"}");
  msg.answer(choice::ok);
  on_einvapi([](einvapi& api) { api.upload(); });
  f->generate_api();
  EXPECT_EQ(bill(ses, "im_irn"), "");
  EXPECT_EQ(ses.find("alert")->reccount(), 2u);  // an upload empties the list first
}

TEST_F(einv_form, token_same_and_new) {
  // The provider returns the token already held, so the form must only report it as valid and
  // leave the stored text untouched.
  server.answer("/eivital/dec/v1.04/auth",
              R"({"Status":1,"Data":{"AuthToken":"TOKEN-OLD","TokenExpiry":"x"}})");
  einvapi api(prog, *sv, 0);
  std::string before = base::alltrim(ses.find("setup2")->get("tkn_eway").text());
  api.new_token();
  EXPECT_EQ(msg.alerts().back(), "Token is Valid");
  EXPECT_EQ(base::alltrim(ses.find("setup2")->get("tkn_eway").text()), before);

  server.answer(
      "/eivital/dec/v1.04/auth",
      R"({"Status":1,"Data":{"AuthToken":"TOKEN-NEW","TokenExpiry":"2024-11-05 16:00:00"}})");
  api.new_token();
  EXPECT_EQ(msg.alerts().back(), "New Token Received and Saved Automatically");
  EXPECT_EQ(api.ui().expiry->text(), "2024-11-05 16:00:00");
  for (auto [table, column] : {std::pair{"printset", "einv_auth"},
                               {"setup2", "tkn_eway"},
                               {"printset", "einv_apip"},
                               {"setup2", "pass_eway"}}) {
    // The token and the password must be protected in both tables. Reading the account back below
    // shows that the protected token still yields the plain one.
    std::string stored = base::alltrim(ses.find(table)->get(column).text());
    EXPECT_TRUE(platform::credentials::is_protected(stored)) << column;
  }
  EXPECT_EQ(read_account(ses, cred, "").token, "TOKEN-NEW");
  // The new token must not appear in any message shown to the user.
  for (const auto& s : msg.log()) EXPECT_EQ(s.text.find("TOKEN-NEW"), std::string::npos);
}

TEST_F(einv_form, eway_through_irn_and_print) {
  auto f = open();
  auto& u = f->ui();
  // The clicks below walk through the checks in order: IRN missing, e-way bill already there, no
  // transporter or vehicle, no distance. Each step mends one thing and so reaches the next check.
  u.eway_irn->click();
  EXPECT_EQ(msg.alerts().back(),
            "First Make E-Invoice then Make E-way if Not Generated Previously");
  store_bill(ses, {{"im_irn", irn64}});
  u.irn->setText(QString::fromStdString(irn64));
  u.eway->setText("1");
  u.eway_irn->click();
  EXPECT_EQ(msg.alerts().back(), "E-way already Generated ....");
  u.eway->setText("");
  u.eway_irn->click();
  EXPECT_EQ(msg.alerts().back(), "Enter Gstin of Transporter or Vehicle Number ");
  u.vehicle->setText("PB10AB1234");
  u.distance->setText("");
  u.eway_irn->click();
  EXPECT_EQ(msg.alerts().back(), "Enter correct Distance ");
  u.distance->setText("85");
  // Declining the question must send nothing. The empty request list also proves that none of the
  // refused clicks above reached the provider.
  msg.answer(choice::no);
  u.eway_irn->click();
  EXPECT_TRUE(server.seen().empty());

  server.answer("/eicore/dec/v1.03/ewaybill", R"({"Status":"1","Data":"{\"EwbNo\":331000012399}"})");
  // A form that was never shown also counts as not visible, so without this the check that it
  // closed itself would prove nothing.
  show(*f);
  msg.answer(choice::yes);
  u.eway_irn->click();
  EXPECT_EQ(bill(ses, "im_eway"), "331000012399");
  EXPECT_FALSE(f->isVisible());  // the form closes itself
  // The distance goes out as a number while the transport mode is a string. With no transporter
  // entered, the transporter keys are left out.
  EXPECT_EQ(server.last().body,
            R"({"Irn":")" + irn64 +
                R"(","Distance":85,"TransMode":"1","VehNo":"PB10AB1234","VehType":"R"})");

  auto g = open();
  // Printing takes two requests, first the e-way bill's data and then the PDF, so both answers are
  // set beforehand.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012399})");
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-1.4 detail");
  testing::when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(list, nullptr);
    // One step down picks the detailed print, which decides both the address asked and the file
    // name Ewaydet.pdf.
    QTest::keyClick(list->list(), Qt::Key_Down);
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
  g->print_eway();
  EXPECT_EQ(opened_files, (std::vector<std::string>{(eway_dir() / "Ewaydet.pdf").string()}));
  EXPECT_EQ(read_whole(eway_dir() / "Ewaydet.pdf"), "%PDF-1.4 detail");
}

TEST_F(einv_form, cancels_through_the_provider_form) {
  store_bill(ses,
             {{"im_irn", irn64}, {"im_irnack", "112410000012345"}, {"im_eway", "331000012345"}});
  auto f = open();
  server.answer("/eicore/dec/v1.03/Invoice/Cancel",
              R"({"Status":"1","CancelDate":"2024-11-05 12:00:00"})");
  // Two dialogs follow one another here: the question, answered yes, and then the listed reply,
  // answered ok. The answers are queued in that order.
  msg.answer(choice::yes);
  msg.answer(choice::ok);  // the reply listed
  on_einvapi([](einvapi& api) { api.ui().cancel_einv->click(); });
  f->cancel_einvoice();
  EXPECT_EQ(f->ui().irn->text(), "Cancel Date: 2024-11-05 12:00:00");
  EXPECT_EQ(bill(ses, "im_irnack"), "112410000012345");

  server.answer("/v1.03/dec/ewayapi",
              R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  msg.answer(choice::yes);
  on_einvapi([](einvapi& api) { api.ui().cancel_eway->click(); });
  f->cancel_eway();
  // The full text with the time would have 43 characters and is cut to 35, so it ends after "12:".
  EXPECT_EQ(f->ui().eway->text(), "331000012345 Cancel: 05/11/2024 12:");
}

}  // namespace
}  // namespace vemo::edocs
