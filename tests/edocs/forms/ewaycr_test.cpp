// The e-way form of sale notes and its provider form `cndnapi`, driven offscreen
// by keys against the local provider on a fixture year.
#include "edocs/eway/forms/ewaycr.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "../bill_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/services.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "ui_ewayapi.h"
#include "ui_ewaycr.h"

namespace vemo::edocs {
namespace {

using runtime::choice;
using table::value;
namespace fs = std::filesystem;

// Every test gets its own year of tables under `dir`, the credentials opened on that same folder,
// and a provider address that points at `server`. So one test can compare four things after a key
// press: the window's fields, the current row of `srmst`, the files in `folder()` and the requests
// the server received.
class ewaycr_form : public testing::harness {
 protected:
  // The order matters in the body: the tables must exist before rows are appended, the settings
  // are filled before the services are built on them, `register_names` takes the finished
  // services, and the account is saved through the session and `cred`.
  ewaycr_form() : harness("edocs_ewaycr"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    testing::make_note_tables(dir, ses);
    testing::make_table(dir, "tpt_mast", {{"tpt_name", 'C', 40}, {"tpt_gstin", 'C', 15}});
    // SPEED CARRIERS is appended before ASHOK ROADWAYS, the reverse of the order by name, so a
    // pick list that showed plain table order would fail the test that expects ASHOK first.
    ses.use("tpt_mast")
        .append({{"tpt_name", value("SPEED CARRIERS")}, {"tpt_gstin", value("03AAACT1234A1Z5")}});
    ses.find("tpt_mast")->append({{"tpt_name", value("ASHOK ROADWAYS")}});
    // The form works on the current row of `srmst`, so moving the row pointer is how a test
    // chooses the document: the bottom row is C12, and `go_top` gives the debit note D12.
    ses.select("srmst").go_bottom();  // credit note C12
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("eway/portal", {"https://ewaybillgst.gov.in"});
    ini.set("einvoice/asp_id", {"1234567890"});
    // The characters `&`, `#` and `+` have a meaning of their own in a URL query, so this value
    // survives a query only if it is escaped. It goes into the settings protected, as the services
    // expect to find it.
    ini.set("einvoice/asp_password", {cred.protect("a&b#c+d")});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    // Addresses are recorded in `urls` in place of starting a browser.
    sv->host.open_url = [this](const std::string& a) { urls.push_back(a); };
    register_names(prog, *sv);
    save_eway_account(ses, cred, {"EWBUSER", "Ewb&Pass", "TOKEN-OLD", ""});
  }
  // The drive root is set for the whole process and not for one fixture, so it is cleared here;
  // otherwise a later test could resolve its paths inside this test's folder.
  ~ewaycr_form() override { base::set_drive_root({}); }

  // The caller owns the window and may read its fields after the keys. The callback stands for the
  // program that opens a finished file: it records the path and returns true for success.
  std::unique_ptr<ewaycr> open() {
    auto f = std::make_unique<ewaycr>(prog, *sv, [this](const std::string& p) {
      opened_files.push_back(p);
      return true;
    });
    show(*f);
    return f;
  }
  // Returns the column of the current row with its padding, so callers trim it unless the padding
  // itself is being checked. After the row pointer moves, it reads another note.
  std::string note(const char* c) { return ses.find("srmst")->get(c).text(); }
  // The path holds for the credit note C12 alone. A debit note goes under `SALE_DBN` and its own
  // number, as the first test checks for D12.
  fs::path folder() {
    return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "SALE_CRN" / "C12";
  }
  // Types `text` into `e` over what it held, by keys.
  static void type_into(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    // Backspace deletes the selection on its own, because an empty `text` sends no keys at all.
    // Without it, `type_into(u.pin, "")` would leave the old PIN in place and the empty-field
    // cases would test nothing.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
  }
  // A button pressed by keys: the focus, then the space bar.
  static void press_button(QAbstractButton* b) {
    b->setFocus();
    // If the click opens a modal window, this call returns only when that window has closed. The
    // handler for the window must therefore be registered before the button is pressed.
    QTest::keyClick(b, Qt::Key_Space);
  }
  // Arms a handler for the next modal window and returns at once. `act` is captured by value
  // because it runs later, inside the press that opens the provider form.
  void on_cndnapi(std::function<void(ewayapi&)> act) {
    testing::when_modal([act](QWidget* w) {
      auto* api = qobject_cast<ewayapi*>(w);
      ASSERT_NE(api, nullptr);
      EXPECT_EQ(api->windowTitle(), "EWAY Credit/Debit API");
      act(*api);
      // A window that `act` left open is closed here, since the press that opened it would
      // otherwise stay in the modal loop. A successful upload has already closed it, hence the
      // test for visibility.
      if (api->isVisible()) api->reject();
    });
  }

  // Members are destroyed in reverse order, so `sv` goes before the settings and credentials it
  // was built from, and the server outlives them all. The constructor also needs `server` ready
  // when it writes the provider address.
  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened_files, urls;
};

TEST_F(ewaycr_form, opening_values_by_kind_and_scope) {
  // The number has two leading blanks on purpose: the window must show `3310`, and closing must
  // write it back without them.
  ses.find("srmst")->replace({{"im_tpt", value("SPEED CARRIERS")}, {"im_eway", value("  3310")}});
  // This test opens the form by its registered name, which runs it modally, so the checks sit in a
  // handler set beforehand. Escape at the end of the handler lets `open` return.
  testing::when_modal([](QWidget* w) {
    auto* f = qobject_cast<ewaycr*>(w);
    ASSERT_NE(f, nullptr);
    auto& u = f->ui();
    EXPECT_EQ(f->windowTitle(), "Crediit or Debit E-Way Bill Module");
    EXPECT_EQ(u.num->text(), "C12");
    EXPECT_EQ(u.date->text(), "06/11/2024");
    EXPECT_EQ(u.amount->text(), "AMT : 118.00");
    EXPECT_EQ(u.buyer->text(), "BETA METALS");
    EXPECT_EQ(u.gstin->text(), "03AABCR1718E1ZL");
    EXPECT_EQ(u.state->text(), "03-PUNJAB");
    EXPECT_EQ(u.pin->text(), "144001");
    EXPECT_EQ(u.from_pin->text(), "141001");
    EXPECT_EQ(u.act_from->text(), "03-Punjab");
    EXPECT_EQ(u.desc->text(), "SALE CREDIT NOTE");
    EXPECT_EQ(u.tpt_name->text(), "SPEED CARRIERS");
    EXPECT_EQ(u.eway_no->text(), "3310");
    EXPECT_EQ(u.mode->currentText(), "Road");
    EXPECT_EQ(u.trans->currentText(), "Regular");
    EXPECT_EQ(u.ship_pin->text(), "");
    EXPECT_EQ(u.portal->text(), "Upload Eway Bill (https://ewaybillgst.gov.in)");
    EXPECT_TRUE(u.make_api->isEnabled());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  prog.forms().open(names::ewaycr);
  EXPECT_TRUE(fs::is_directory(folder()));
  // Opening the form fills the `state` table with 39 rows, the last of them 99-OTHER COUNTRIES;
  // the pick list of the ship-to state shows the same number.
  EXPECT_EQ(ses.find("state")->reccount(), 39u);
  EXPECT_TRUE(msg.alerts().empty());
  EXPECT_EQ(base::alltrim(note("im_eway")), "3310");  // Close stored it trimmed

  // A debit note of a party without GSTIN, and a sale type outside India.
  ses.find("srmst")->go_top();
  // The state of a foreign sale comes from the sale type and not from the party: with `sc` set to
  // `O` on GS2 the window shows state 99 and puts 999999 in the ship-to PIN.
  ses.find("invsetup")->locate([](const table::area& a) { return a.text("sl_code") == "GS2"; });
  ses.find("invsetup")->replace("sc", value("O"));
  auto f = open();
  auto& u = f->ui();
  EXPECT_EQ(u.num->text(), "D12");
  EXPECT_EQ(u.desc->text(), "SALE DEBIT NOTE");
  EXPECT_EQ(u.gstin->text(), "URP");
  EXPECT_EQ(u.state->text(), "99-OTHER COUNTRIES");
  EXPECT_EQ(u.ship_pin->text(), "999999");
  EXPECT_EQ(u.distance->text(), "");
  EXPECT_TRUE(
      fs::is_directory(dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "SALE_DBN" / "D12"));

  // A party not in the accounts: said, and the party's fields empty.
  ses.find("srmst")->replace("im_ccode", value("0999"));
  auto g = open();
  // The message does not stop the window from opening, so the empty buyer can still be read from
  // `g`.
  EXPECT_EQ(msg.alerts().back(), "Party Not Found...");
  EXPECT_EQ(g->ui().buyer->text(), "");
}

// Each check stops its writers with its message: no Part B stored, no file, no
// provider form. A PIN of five digits is warned of and written.
TEST_F(ewaycr_form, each_check_as_a_table) {
  int api_opened = 0;
  // The real provider form was registered by the fixture. It is replaced by a counter, so a
  // request that passes the checks shows as `api_opened == 1` and leaves no modal window to close.
  prog.forms().remove(names::cndnapi);
  prog.forms().add_routine(names::cndnapi, [&](platform::program&, QWidget*) { ++api_opened; });
  // `set` runs after valid values have been typed and spoils one of them. The two expected
  // messages belong to the two writers, since the same input can stop the upload file and still
  // pass for the request.
  struct check_case {
    const char* what;
    std::function<void(Ui::ewaycr&, runtime::context&)> set;
    const char* request_said;  // nullptr: the request body is written
    const char* upload_said;
  };
  // The distance shows the difference between the writers: empty or `0` is accepted for the
  // request body but refused for the upload file, while `8 KM` is refused by both. The long
  // vehicle number has 16 characters, one over the limit of 15.
  const std::vector<check_case> cases = {
      {"no party state", [](Ui::ewaycr& u, auto&) { type_into(u.state, ""); }, "Party State Empty",
       "Party State Empty"},
      {"no party PIN", [](Ui::ewaycr& u, auto&) { type_into(u.pin, ""); }, "Party Pincode Empty",
       "Party Pincode Empty"},
      {"a vehicle of 16 characters",
       [](Ui::ewaycr& u, auto&) { type_into(u.vehicle, "PB10AB1234567890"); },
       "Vehicle No Not Exceed then 15 Words", "Vehicle No Not Exceed then 15 Words"},
      {"no distance", [](Ui::ewaycr& u, auto&) { type_into(u.distance, ""); }, nullptr,
       "Distance KM Empty"},
      {"a distance of 0", [](Ui::ewaycr& u, auto&) { type_into(u.distance, "0"); }, nullptr,
       "Wrong KM Feed Enter Only Numeric Value"},
      {"neither transporter nor vehicle", [](Ui::ewaycr& u, auto&) { type_into(u.vehicle, ""); },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No",
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No"},
      {"no company PIN", [](Ui::ewaycr&, runtime::context& c) { c.company.org_pin = ""; },
       "Enter Company Pin Code in Company Profile", "Enter Company Pin Code in Company Profile"},
      {"no company state", [](Ui::ewaycr&, runtime::context& c) { c.company.org_state = ""; },
       "Enter Company State in Company Profile", "Enter Company State in Company Profile"},
      {"a distance with letters", [](Ui::ewaycr& u, auto&) { type_into(u.distance, "8 KM"); },
       "Only Numeric ", "Only Numeric "},
  };
  for (const auto& c : cases) {
    for (bool api : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (api ? " (request)" : " (upload)"));
      // Two cases blank a field of the company in `ctx`. The copy is put back at the end of the
      // round, so the next case starts with a complete company.
      runtime::context kept = ctx;
      // Files of the previous round are removed, or the checks that no file was written would find
      // old ones. Opening the form creates the folder again.
      fs::remove_all(folder());
      msg.clear();
      api_opened = 0;
      auto f = open();
      auto& u = f->ui();
      // These three values make the form valid before the case spoils it. The name NEW LINES also
      // serves as a probe: it reaches `im_tpt` only when a writer gets past the checks and stores
      // Part B.
      type_into(u.vehicle, "PB10AB1234");
      type_into(u.distance, "85");
      type_into(u.tpt_name, "NEW LINES");
      // The change comes after the window has opened, so the company cases also prove that the
      // checks read `ctx` when the button is pressed and not a copy taken at opening.
      c.set(u, ctx);
      press_button(api ? u.make_api : u.make_json);
      const char* said = api ? c.request_said : c.upload_said;
      if (said) {
        ASSERT_FALSE(msg.alerts().empty());
        EXPECT_EQ(msg.alerts().back(), said);
        EXPECT_EQ(base::alltrim(note("im_tpt")), "");
        EXPECT_FALSE(fs::exists(folder() / "Ewayapi.JSON"));
        EXPECT_FALSE(fs::exists(folder() / "E-WayBill_JSON.JSON"));
        EXPECT_EQ(api_opened, 0);
      } else {
        EXPECT_TRUE(fs::exists(folder() / "Ewayapi.JSON"));
        EXPECT_EQ(api_opened, 1);
        // A writer that passed has stored NEW LINES in the note. It is blanked again because the
        // next refused case expects an empty `im_tpt`.
        store_doc(ses, doc_kind::note, {{"im_tpt", ""}});
      }
      ctx = kept;
    }
  }

  // A PIN of five digits: warned, then written; Part B stored with the file.
  auto f = open();
  auto& u = f->ui();
  type_into(u.pin, "14400");
  type_into(u.vehicle, "PB10AB1234");
  type_into(u.distance, "85");
  type_into(u.tpt_name, "NEW LINES");
  type_into(u.grno, "GR-9");
  type_into(u.grdt, "06/11/2024");
  msg.clear();
  press_button(u.make_json);
  const fs::path file = folder() / "E-WayBill_JSON.JSON";
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{"Invalid Pin Code of Party",
                                      "Your JSON File Save " + file.string() +
                                          "      Press Ctrl+v to Paste File on Browse Option"}));
  // The party's PIN goes into the `from` side of the file: with a credit note the goods travel
  // from the buyer back to the company.
  EXPECT_NE(read_whole(file).find("\"fromPincode\":14400,"), std::string::npos);
  // The clipboard holds the path of the file and not its contents, which is what the message tells
  // the user to paste into the browse box.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), file.string());
  EXPECT_EQ(base::alltrim(note("im_tpt")), "NEW LINES");
  EXPECT_EQ(base::alltrim(note("im_vehicle")), "PB10AB1234");
  EXPECT_EQ(base::alltrim(note("im_grno")), "GR-9");
  // The typed text is read day first, so 06/11/2024 is stored as 6 November.
  EXPECT_EQ(ses.find("srmst")->day("im_grdt"), base::date(2024, 11, 6));
}

TEST_F(ewaycr_form, the_transport_date_takes_a_date_as_typed) {
  auto f = open();
  vemo::testing::expect_typed_dates(f->ui().grdt, msg, base::date(2024, 11, 6));
}

TEST_F(ewaycr_form, pick_lists_by_keys_the_save_link_and_close) {
  auto f = open();
  auto& u = f->ui();
  // "+" and Esc, the highlight moved: no transporter, the box keeps the "+".
  const QString gstin = u.tpt_gstin->text();
  testing::when_modal([](QWidget* w) {
    auto* c = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(c, nullptr);
    QTest::keyClick(c->list(), Qt::Key_Down);
    QTest::keyClick(c->list(), Qt::Key_Escape);
  });
  type_into(u.tpt_name, "+");
  QTest::keyClick(u.tpt_name, Qt::Key_Return);
  EXPECT_EQ(u.tpt_name->text(), "+");
  EXPECT_EQ(u.tpt_gstin->text(), gstin);
  // "+" and Enter: the transporters by name; Enter takes the highlighted one.
  std::vector<QString> listed;
  testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Transport Name ");
    for (int i = 0; i < c->list()->count(); ++i) listed.push_back(c->list()->item(i)->text());
    // The highlight starts on the first name, so one Down reaches the second, SPEED CARRIERS. Its
    // GSTIN must arrive in the box beside it along with the name.
    QTest::keyClick(c->list(), Qt::Key_Down);
    QTest::keyClick(c->list(), Qt::Key_Return);
  });
  type_into(u.tpt_name, "+");
  QTest::keyClick(u.tpt_name, Qt::Key_Return);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(listed[0].startsWith("ASHOK ROADWAYS"));
  EXPECT_EQ(u.tpt_name->text(), "SPEED CARRIERS");
  EXPECT_EQ(u.tpt_gstin->text(), "03AAACT1234A1Z5");
  // "*" and Enter on the ship-to state: the list of the fields.
  testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "List of  State (if Not In List Press Escape)");
    EXPECT_EQ(c->list()->count(), 39);
    EXPECT_EQ(c->list()->item(38)->text(), "99-OTHER COUNTRIES");
    c->list()->setCurrentRow(24);  // 25-Daman & Diu
    QTest::keyClick(c->list(), Qt::Key_Return);
  });
  type_into(u.ship_state, "*");
  QTest::keyClick(u.ship_state, Qt::Key_Return);
  // The field takes the chosen row in upper case, although the list shows Daman & Diu in mixed
  // case.
  EXPECT_EQ(u.ship_state->text(), "25-DAMAN & DIU");

  // The save link stores the number trimmed; an empty field stores nothing.
  type_into(u.eway_no, " 331000012345 ");
  press_button(u.save_eway);
  EXPECT_EQ(msg.log().back().text, "Date Saved........");
  // The column is 35 wide: 12 digits and 23 blanks. The save link writes the number at the left
  // edge, whereas the provider form stores a generated one at the right edge.
  EXPECT_EQ(note("im_eway"), "331000012345" + std::string(23, ' '));
  type_into(u.eway_no, "");
  press_button(u.save_eway);
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345");
  // Close with the field empty clears the note's number.
  QTest::keyClick(f.get(), Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(base::alltrim(note("im_eway")), "");
  EXPECT_EQ(base::alltrim(note("im_tpt")), "");  // no writer ran: Part B not stored

  // The portal pages in the browser.
  auto g = open();
  press_button(g->ui().portal);
  // The button's caption shows the bare `eway/portal` setting; the address that is opened has
  // `/login.aspx` added to it.
  EXPECT_EQ(urls, (std::vector<std::string>{"https://ewaybillgst.gov.in/login.aspx"}));
}

TEST_F(ewaycr_form, token_same_and_new_through_cndnapi) {
  // The fixture has stored TOKEN-OLD, so this answer repeats the token already held and must be
  // reported as still valid. A different token in the next answer must be stored.
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-OLD"})");
  ewayapi api(prog, *sv, eway_doc::sale_note);
  show(api);
  EXPECT_EQ(api.ui().password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(api.ui().token->echoMode(), QLineEdit::Password);
  press_button(api.ui().new_token);
  EXPECT_EQ(msg.alerts().back(), "Token is Valid");
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-NEW"})");
  // Taken before the press, so the expiry computed during it cannot be earlier than six hours from
  // this moment, apart from the rounding allowed for below.
  const auto before = std::chrono::system_clock::now();
  press_button(api.ui().new_token);
  EXPECT_EQ(msg.alerts().back(), "New Token Received and Saved Automatically");
  EXPECT_EQ(read_eway_account(ses, cred).token, "TOKEN-NEW");
  // The expiry: six hours on, to the minute.
  std::tm tm{};
  std::istringstream in(read_eway_account(ses, cred).expiry);
  in >> std::get_time(&tm, "%d/%m/%Y %H:%M:%S");
  ASSERT_FALSE(in.fail());
  // The expiry is local time without a mark for summer time; -1 makes `mktime` work that out for
  // the date.
  tm.tm_isdst = -1;
  const auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  // The stored text has whole seconds, so it may fall short by a fraction: a press at 12:00:00.7
  // gives 18:00:00, which is 5:59:59.3 later. The upper bound leaves five minutes for a slow run.
  EXPECT_GE(at - before, std::chrono::hours(6) - std::chrono::seconds(1));
  EXPECT_LE(at - before, std::chrono::hours(6) + std::chrono::minutes(5));
  // Read straight from the table, because `read_eway_account` gives back clear values and would
  // not show how the columns are stored.
  for (const char* c : {"pass_eway", "tkn_eway"})
    EXPECT_TRUE(
        platform::credentials::is_protected(base::alltrim(ses.find("setup2")->get(c).text())));
  // A reply without a token: listed, nothing stored.
  server.answer("/v1.03/dec/auth", R"({"status":"0","error":{"message":"bad login"}})");
  // Answers are queued before the press that needs them, since the box asks while the press is
  // still running.
  msg.answer(choice::ok);
  press_button(api.ui().new_token);
  EXPECT_EQ(read_eway_account(ses, cred).token, "TOKEN-NEW");
  EXPECT_NE(msg.log().back().text.find("bad login"), std::string::npos);
}

// The steps build on one another: the number generated first is the one that failed uploads must
// keep, that the cancel marks and that the print asks for. Moving a block changes what the later
// ones start from.
TEST_F(ewaycr_form, generate_cancel_and_print_against_the_provider) {
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"x"})");
  auto f = open();
  auto& u = f->ui();
  type_into(u.vehicle, "PB10AB1234");
  on_cndnapi([](ewayapi& api) {
    EXPECT_EQ(api.ui().eway->text(), "");
    press_button(api.ui().upload);
    // A successful upload closes the provider form by itself, without the helper's `reject`.
    EXPECT_FALSE(api.isVisible());
  });
  press_button(u.make_api);
  // The provider form stores the number right-aligned in the 35 characters of the column, and the
  // e-way form shows it trimmed.
  EXPECT_EQ(note("im_eway"), std::string(23, ' ') + "331000012345");
  EXPECT_EQ(u.eway_no->text(), "331000012345");
  EXPECT_EQ(msg.alerts().back(), "GENERATED EWAY NO:    331000012345");
  // The body sent is the file that `make_api` wrote just before, byte for byte.
  EXPECT_EQ(server.last().body, read_whole(folder() / "Ewayapi.JSON"));
  EXPECT_EQ(server.last().raw("authtoken"), "TOKEN-OLD");
  EXPECT_TRUE(fs::exists(folder() / "ewayno.JSON"));

  // Replies that give no number: listed, the number kept.
  for (const char* reply : {R"({"status":"0","error":{"errorCodes":"604"}})",
                            R"({"status":"1","Error":"x","message":"none"})"}) {
    // The second reply has status 1 but no `ewayBillNo`, so the status alone must not count as
    // success.
    server.answer("/v1.03/dec/ewayapi", reply);
    msg.clear();
    msg.answer(choice::ok);
    on_cndnapi([](ewayapi& api) { press_button(api.ui().upload); });
    press_button(u.make_api);
    EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345") << reply;
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().detail, "Error Form") << reply;
  }

  // The cancel: the question, the body's bytes, the mark without a date.
  server.answer("/eicore/dec/v1.03/CANWEB",
                R"({"ewayBillNo":331000012345,"cancelDate":"06/11/2024 12:30:00 PM"})");
  // The two answers are used in order: yes to the question whether to cancel, then ok to the box
  // that follows the reply.
  msg.answer(choice::yes);
  msg.answer(choice::ok);
  on_cndnapi([](ewayapi& api) {
    EXPECT_EQ(api.ui().eway->text(), "331000012345");
    press_button(api.ui().cancel);
  });
  press_button(u.cancel_api);
  // Compared as exact bytes, including the CRLF line ends and the bill number written without
  // quotes.
  EXPECT_EQ(server.last().body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\":3,\r\n"
            "\"cancelRmrk\":\"Data Entry mistake\"\r\n}");
  // The reply carries a `cancelDate`, but the note gets just the number and the word Cancelled.
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345 Cancelled");
  EXPECT_EQ(u.eway_no->text(), "331000012345 Cancelled");
  // A refused cancel keeps the mark; No sends nothing.
  server.answer("/eicore/dec/v1.03/CANWEB", R"({"status":"0","error":"4002"})");
  msg.answer(choice::yes);
  msg.answer(choice::ok);
  on_cndnapi([](ewayapi& api) { press_button(api.ui().cancel); });
  press_button(u.cancel_api);
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345 Cancelled");
  // The count is taken before the press so that answering No can be shown to send nothing.
  const int sent = server.requests();
  msg.answer(choice::no);
  on_cndnapi([](ewayapi& api) { press_button(api.ui().cancel); });
  press_button(u.cancel_api);
  EXPECT_EQ(server.requests(), sent);

  // The print: a reply other than a PDF is listed and saves nothing.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012345})");
  server.answer("/aspapi/v1.0/printewb", R"({"status":"0","message":"no print"})");
  // The row still holds the number with its Cancelled mark. Typing the bare number shows that the
  // print uses the field, as `ewbNo` in the request confirms.
  type_into(u.eway_no, "331000012345");
  msg.clear();
  msg.answer(choice::ok);
  press_button(u.print_eway);
  // A refused reply must not be saved under this name: a later print opens an existing `Eway.pdf`
  // without asking the provider again.
  EXPECT_FALSE(fs::exists(folder() / "Eway.pdf"));
  EXPECT_EQ(msg.log().back().detail, "Error Form");
  EXPECT_TRUE(opened_files.empty());
  server.answer("/aspapi/v1.0/printewb", "%PDF-1.4 note print");
  press_button(u.print_eway);
  const auto seen = server.seen();
  // A print sends two requests, first the one that fetches the bill and then the one that turns it
  // into a PDF. The fetch is therefore the last but one.
  const auto& get = seen[seen.size() - 2];
  EXPECT_EQ(get.raw("action"), "GetEwayBill");
  EXPECT_EQ(get.raw("username"), "EWBUSER");
  EXPECT_EQ(get.raw("ewbNo"), "331000012345");
  EXPECT_EQ(read_whole(folder() / "Eway.pdf"), "%PDF-1.4 note print");
  // Again: the kept file, without a request.
  press_button(u.print_eway);
  // `seen` was copied before this press, so equal counts mean that no request was added.
  EXPECT_EQ(server.requests(), int(seen.size()));
  EXPECT_EQ(opened_files, (std::vector<std::string>{(folder() / "Eway.pdf").string(),
                                                    (folder() / "Eway.pdf").string()}));
  // An empty number prints nothing.
  type_into(u.eway_no, "");
  press_button(u.print_eway);
  EXPECT_EQ(msg.alerts().back(), "E-Way Not Found Hence ");

  // No file here and no column holds the clear password or token.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    // Read whole and in binary mode, so that table files and PDF bytes are searched unchanged. The
    // sweep comes last, when the tables, request bodies and replies of all the steps above are on
    // disk.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.find("TOKEN-OLD"), std::string::npos) << e.path();
    EXPECT_EQ(bytes.find("Ewb&Pass"), std::string::npos) << e.path();
  }
}

// "Get GSTIN Detail" copies the answer's PIN and town; "Check Tpt. Gstin" only
// looks up; an empty GSTIN asks nothing.
TEST_F(ewaycr_form, gstin_lookups) {
  std::vector<std::string> asked;
  // This routine takes the place of the lookup window. Data passes both ways through
  // `ctx().doc.gstin`: the form leaves the number in `gstno`, and the answer comes back in
  // `copymas`, `tpin` and `ttown`.
  prog.forms().add_routine(names::getgstin, [&](platform::program& p, QWidget*) {
    asked.push_back(p.ctx().doc.gstin.gstno);
    p.ctx().doc.gstin.copymas = true;
    p.ctx().doc.gstin.tpin = "144002";
    p.ctx().doc.gstin.ttown = "Jalandhar Cantt";
  });
  auto f = open();
  auto& u = f->ui();
  ASSERT_TRUE(u.get_gstin->isEnabled());
  press_button(u.get_gstin);
  EXPECT_EQ(u.pin->text(), "144002");
  // The town is put into upper case on its way into the field; the answer had Jalandhar Cantt.
  EXPECT_EQ(u.place->text(), "JALANDHAR CANTT");
  type_into(u.tpt_gstin, "03AAACT1234A1Z5");
  press_button(u.check_tpt);
  EXPECT_EQ(u.pin->text(), "144002");
  type_into(u.tpt_gstin, "");
  press_button(u.check_tpt);
  EXPECT_EQ(msg.alerts().back(), "GST NO. Empty");
  // Three presses gave two lookups. The first asked for the party's GSTIN and the second for the
  // transporter's, so each button passes its own field.
  EXPECT_EQ(asked, (std::vector<std::string>{"03AABCR1718E1ZL", "03AAACT1234A1Z5"}));
}

TEST_F(ewaycr_form, upload_without_a_body_says_so) {
  auto f = open();
  // `cancel_api` opens the provider form without writing a request body first, so pressing upload
  // there finds no file. The form stays open after the message, and no request leaves.
  on_cndnapi([this](ewayapi& api) {
    press_button(api.ui().upload);
    EXPECT_TRUE(api.isVisible());
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_NE(msg.alerts().back().find("Ewayapi.JSON"), std::string::npos);
  });
  press_button(f->ui().cancel_api);
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace vemo::edocs
