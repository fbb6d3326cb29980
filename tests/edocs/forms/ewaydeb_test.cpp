// The e-way form of purchase debit notes and its provider form `pnoteapi`,
// driven offscreen by keys against the local provider on a fixture year.
#include "edocs/eway/forms/ewaydeb.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../purchase_note_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "ui_ewayapi.h"
#include "ui_ewaydeb.h"

namespace vemo::edocs {
namespace {

using runtime::choice;
using table::value;
namespace fs = std::filesystem;

// Runs the purchase form as the sale fixture does its own, but with the note in `prmst` and the
// supplier in `actmst`. The form reads the current row of both, so a test sets both pointers
// before `open()`.
class ewaydeb_form : public testing::harness {
 protected:
  ewaydeb_form() : harness("edocs_ewaydeb"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    testing::make_purchase_note_tables(dir, ses);
    ses.use("tpt_mast")
        .append({{"tpt_name", value("SPEED CARRIERS")}, {"tpt_gstin", value("03AAACT1234A1Z5")}});
    // The two pointers are set separately: moving `prmst` to another note does not bring its
    // supplier along.
    ses.select("prmst").go_bottom();  // D12
    ses.find("actmst")->go_top();     // its supplier
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("eway/portal", {"https://ewaybillgst.gov.in"});
    ini.set("einvoice/asp_id", {"1234567890"});
    ini.set("einvoice/asp_password", {cred.protect("a&b#c+d")});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    sv->host.open_url = [this](const std::string& a) { urls.push_back(a); };
    register_names(prog, *sv);
    save_eway_account(ses, cred, {"EWBUSER", "Ewb&Pass", "TOKEN-OLD", ""});
  }
  // Clears the process-wide drive root for the tests that follow.
  ~ewaydeb_form() override { base::set_drive_root({}); }

  std::unique_ptr<ewaydeb> open() {
    auto f = std::make_unique<ewaydeb>(prog, *sv, [this](const std::string& p) {
      // The path of a finished print is recorded, and true is returned, so no viewer starts.
      opened_files.push_back(p);
      return true;
    });
    show(*f);
    return f;
  }
  // Gives the column of the current `prmst` row with its blanks, which some checks below compare
  // exactly.
  std::string note(const char* c) { return ses.find("prmst")->get(c).text(); }
  // Purchase notes have no folder for the kind of note: the number stands directly under the year.
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "D12"; }
  static void type_into(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    // Needed for an empty `text`, which types nothing and would otherwise leave the old value
    // selected but unchanged.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
  }
  static void press_button(QAbstractButton* b) {
    b->setFocus();
    // Does not return while a modal window opened by the click is still up, so handlers are armed
    // first.
    QTest::keyClick(b, Qt::Key_Space);
  }

  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened_files, urls;
};

TEST_F(ewaydeb_form, opening_values_state_lists_and_the_save_link) {
  auto f = open();
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "E-Way Bill Module Debit note");
  // The window adds the year to the number, while the folder name uses the bare D12.
  EXPECT_EQ(u.num->text(), "D12/2024-2025");
  EXPECT_EQ(u.date->text(), "10/11/2024");
  EXPECT_EQ(u.buyer->text(), "BETA METALS");
  EXPECT_EQ(u.state->text(), "03-PUNJAB");
  EXPECT_EQ(u.distance->text(), "0");
  EXPECT_EQ(u.desc->text(), "PURCHASE GOODS RETURN");
  EXPECT_EQ(u.trans->currentText(), "Regular");
  EXPECT_EQ(u.mode->currentText(), "Road");
  // The table holds 38 states, the last being 97-Other Territory. The ship-to list has a row more,
  // so index 38 below exists there and not in the party's list.
  EXPECT_EQ(ses.find("state")->reccount(), 38u);

  // "*" on the party's state and on the ship-to state: their own lists.
  std::vector<std::string> last;
  // Arms a handler that picks `row` in the next list. `row` is captured by value because `pick`
  // has returned by the time the handler runs; `last` may be a reference, as it lives as long as
  // the test.
  auto pick = [&](int row) {
    testing::when_modal([&last, row](QWidget* w) {
      auto* c = qobject_cast<platform::choice_list*>(w);
      ASSERT_NE(c, nullptr);
      // The last entry tells the two lists apart, so it is noted before Enter closes the window.
      last = {c->list()->item(c->list()->count() - 1)->text().toStdString()};
      c->list()->setCurrentRow(row);
      QTest::keyClick(c->list(), Qt::Key_Return);
    });
  };
  // Rows count from 0, so 26 is the 27th entry, and the field takes it in capitals.
  pick(26);
  type_into(u.state, "*");
  QTest::keyClick(u.state, Qt::Key_Return);
  EXPECT_EQ(last, (std::vector<std::string>{"97-Other Territory"}));
  EXPECT_EQ(u.state->text(), "27-MAHARASHTRA");
  pick(38);
  type_into(u.ship_state, "*");
  QTest::keyClick(u.ship_state, Qt::Key_Return);
  EXPECT_EQ(last, (std::vector<std::string>{"96-OTHER COUNTRIES"}));
  EXPECT_EQ(u.ship_state->text(), "96-OTHER COUNTRIES");

  // The save link stores the number trimmed and says nothing.
  type_into(u.eway_no, "  331000012345 ");
  press_button(u.save_eway);
  // The column is 20 wide here: 12 digits from the left edge and 8 blanks.
  EXPECT_EQ(note("im_eway"), "331000012345        ");
  EXPECT_TRUE(msg.log().empty());

  // A note delivered to a ship-to account opens on "Bill To Ship To".
  f->reject();
  // The first window is closed before the pointers move to another note, and both tables are moved
  // together so that the note and its supplier still match.
  ses.find("prmst")->go_top();
  ses.find("actmst")->go_top();
  auto g = open();
  EXPECT_EQ(g->ui().trans->currentText(), "Bill To Ship To");
  EXPECT_EQ(g->ui().ship_add1->text(), "GAMMA SITE");
  EXPECT_EQ(g->ui().ship_state->text(), "27-Maharashtra");
}

TEST_F(ewaydeb_form, each_check_as_a_table) {
  int api_opened = 0;
  // The registered provider form gives way to a counter, so a request that passes is counted and
  // nothing modal opens.
  prog.forms().remove(names::pnoteapi);
  prog.forms().add_routine(names::pnoteapi, [&](platform::program&, QWidget*) { ++api_opened; });
  // One case spoils one value of a form that is otherwise valid. The messages are listed per
  // writer because an empty or zero distance stops the upload file but not the request body.
  struct check_case {
    const char* what;
    std::function<void(Ui::ewaydeb&, runtime::context&)> set;
    const char* request_said;  // nullptr: the request body is written
    const char* upload_said;
  };
  const std::vector<check_case> cases = {
      {"no party state", [](Ui::ewaydeb& u, auto&) { type_into(u.state, ""); }, "Party State Empty",
       "Party State Empty"},
      {"no party PIN", [](Ui::ewaydeb& u, auto&) { type_into(u.pin, ""); }, "Party Pincode Empty",
       "Party Pincode Empty"},
      {"a vehicle of 16 characters",
       [](Ui::ewaydeb& u, auto&) { type_into(u.vehicle, "PB10AB1234567890"); },
       "Vehicle No Not Exceed then 15 Words", "Vehicle No Not Exceed then 15 Words"},
      {"no distance", [](Ui::ewaydeb& u, auto&) { type_into(u.distance, ""); }, nullptr,
       "Distance KM Empty"},
      {"a distance of 0", [](Ui::ewaydeb& u, auto&) { type_into(u.distance, "0"); }, nullptr,
       "Wrong KM Feed Enter Only Numeric Value"},
      {"no company PIN", [](Ui::ewaydeb&, runtime::context& c) { c.company.org_pin = ""; },
       "Enter Company Pin Code in Company Profile", "Enter Company Pin Code in Company Profile"},
      {"no company state", [](Ui::ewaydeb&, runtime::context& c) { c.company.org_state = ""; },
       "Enter Company State in Company Profile", "Enter Company State in Company Profile"},
  };
  for (const auto& c : cases) {
    // Each case runs twice on a new window, first for the upload file and then for the request.
    for (bool api : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (api ? " (request)" : " (upload)"));
      // Saved because the company cases blank fields of `ctx`, and restored at the end of the
      // round.
      runtime::context kept = ctx;
      // Without this, a file from an earlier round that passed would break the checks that none
      // was written.
      fs::remove_all(folder());
      msg.clear();
      api_opened = 0;
      auto f = open();
      auto& u = f->ui();
      type_into(u.vehicle, "PB10AB1234");
      type_into(u.distance, "85");
      // This name is the probe for Part B: `im_tpt` stays empty as long as the writer was stopped.
      type_into(u.tpt_name, "NEW LINES");
      c.set(u, ctx);
      press_button(api ? u.make_api : u.make_json);
      const char* said = api ? c.request_said : c.upload_said;
      if (said) {
        ASSERT_FALSE(msg.alerts().empty());
        EXPECT_EQ(msg.alerts().back(), said);
        EXPECT_EQ(base::alltrim(note("im_tpt")), "");
        // The request file starts with a small letter here, unlike the `Ewayapi.JSON` of sale
        // notes, and on a case-sensitive file system the two names are different files.
        EXPECT_FALSE(fs::exists(folder() / "ewayapi.JSON"));
        EXPECT_FALSE(fs::exists(folder() / "E-WayBill_JSON.JSON"));
        EXPECT_EQ(api_opened, 0);
      } else {
        EXPECT_TRUE(fs::exists(folder() / "ewayapi.JSON"));
        EXPECT_EQ(api_opened, 1);
        // The request that passed stored the transporter, so the column is blanked for the next
        // refused case.
        store_row(ses, *ses.find("prmst"), {{"im_tpt", ""}});
      }
      ctx = kept;
    }
  }
}

TEST_F(ewaydeb_form, eway_with_api_upload_and_print) {
  // The answer must be in place before the press, because the whole upload happens inside
  // `press_button(u.make_api)`.
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"x"})");
  auto f = open();
  auto& u = f->ui();
  type_into(u.vehicle, "PB10AB1234");
  testing::when_modal([](QWidget* w) {
    auto* api = qobject_cast<ewayapi*>(w);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->windowTitle(), "Purchase DR/CR Note API");
    press_button(api->ui().upload);
  });
  press_button(u.make_api);
  // The number sits inside the 20 characters with 3 blanks before and 5 after, unlike one stored
  // by the save link, which starts at the left edge. Code that reads the column has to trim both
  // ends.
  EXPECT_EQ(note("im_eway"), "   331000012345     ");
  EXPECT_EQ(u.eway_no->text().trimmed(), "331000012345");
  EXPECT_EQ(msg.alerts().back(), "GENERATED EWAY NO:    331000012345");
  // Part B was stored along with the request, without the save link or Close being used.
  EXPECT_EQ(base::alltrim(note("im_vehicle")), "PB10AB1234");

  // The detailed print, chosen by keys.
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-1.4 detailed");
  testing::when_modal([](QWidget* w) {
    auto* c = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(c, nullptr);
    // Index 2, the third entry, is the detailed print. It goes to its own provider path, the one
    // answered above, so a wrong choice would not bring this PDF.
    c->list()->setCurrentRow(2);
    QTest::keyClick(c->list(), Qt::Key_Return);
  });
  press_button(u.print_eway);
  // The file holds the reply's bytes unchanged, and the path passed to the opener is that same
  // file.
  EXPECT_EQ(read_whole(folder() / "pnote.pdf"), "%PDF-1.4 detailed");
  EXPECT_EQ(opened_files, (std::vector<std::string>{(folder() / "pnote.pdf").string()}));
}

}  // namespace
}  // namespace vemo::edocs
