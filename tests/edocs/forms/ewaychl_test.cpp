// The e-way form of challans and its provider form, driven by keys offscreen
// against the stand-in provider on a fixture year.
#include "edocs/eway/forms/ewaychl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "../challan_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/forms/chlapi.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/keys.h"
#include "support/local_server.h"
#include "ui_ewayapi.h"
#include "ui_ewaychl.h"

namespace vemo::edocs {
namespace {

using table::value;
using testing::key;
using testing::typed;
using testing::when_up;
namespace fs = std::filesystem;

// Fixture for the challan forms, with a local server as the provider. Fields and buttons are
// worked through focus and keys, so the checks that run when a field is left are exercised too.
class ewaychl_form : public testing::harness {
 protected:
  ewaychl_form() : harness("edocs_ewaychl"), cred(platform::credentials::open(dir)) {
    // The challan year comes first, since the account saved at the end of this constructor is
    // written through the same session.
    testing::make_challan_year(dir, ses, ctx);
    // Settings are filled before the services are built from them, and the server's address is
    // known only at run time.
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    ini.set("einvoice/asp_password", {"a&b#c+d"});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    register_names(prog, *sv);
    save_eway_account(ses, cred, {"EWBUSER", "pass", "TOKEN-OLD", ""});
  }
  ~ewaychl_form() override { base::set_drive_root({}); }
  // Returns the raw field of the current chlmst record. The padding is kept because some tests
  // compare the full width.
  std::string challan(const char* c) { return ses.find("chlmst")->get(c).text(); }
  // Challans have their own level below the year, so a challan and a bill with the same number do
  // not share a folder.
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "CHALLAN" / "G15"; }
  // Keys into a field: focus it and type the text, then Enter.
  static void type_in(QLineEdit* e, const QString& text) {
    e->setFocus();
    // Lets the focus change take effect before the keys are sent.
    QApplication::processEvents();
    typed(text);
  }
  // A button pressed from the keyboard: focused, then Space.
  static void press(QAbstractButton* b) {
    b->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Space);
  }

  // The text of the last message of a kind.
  std::string last(runtime::shown::kind k) const {
    // Walks the log from the newest entry back, so the first match is the latest message of that
    // kind. With no match the result is an empty string.
    for (auto it = msg.log().rbegin(); it != msg.log().rend(); ++it)
      if (it->what == k) return it->text;
    return {};
  }

  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(ewaychl_form, opening_values_and_the_upload_file) {
  ewaychl f(prog, *sv);
  // The form must be visible for its fields to take focus and keys.
  f.show();
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "E-Way Challan Module");
  EXPECT_EQ(u.num->text(), "G15/2024-2025");
  EXPECT_EQ(u.date->text(), "05/11/2024");
  EXPECT_EQ(u.party->text(), "BETA METALS");
  EXPECT_EQ(u.state->text(), "03-PUNJAB");
  EXPECT_EQ(u.act_from->text(), "03-PUNJAB");
  EXPECT_EQ(u.mode->currentText(), "Road");
  EXPECT_EQ(u.desc->text(), "COPPER WIRE");
  press(u.make_json);
  const fs::path file = folder() / "E-Way_Challan.json";
  EXPECT_EQ(msg.alerts().back(), "Your JSON File Save " + file.string() +
                                     "      Press Ctrl+v to Paste File on Browse Option");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), file.string());
  EXPECT_TRUE(fs::exists(file));
  // Writing the file also stores the transporter in the challan record.
  EXPECT_EQ(base::alltrim(challan("im_tpt")), "ROAD LINES");
}

// Each check message, typed into its field and the action pressed.
TEST_F(ewaychl_form, check_messages) {
  // The field is a pointer to a member of the generated form class, so one table can name a widget
  // before any form exists. Each run applies it to its own new form.
  struct check_case {
    const char* name;
    QLineEdit* Ui::ewaychl::*field;
    const char* text;
    bool upload;
    const char* message;
  };
  // Messages are compared by their beginning, because the saved-file message goes on with a path.
  // The request case has no message: there an empty distance is accepted and becomes 0, while the
  // upload refuses it.
  const check_case cases[] = {
      {"state", &Ui::ewaychl::state, " ", true, "Party State Empty"},
      {"pin", &Ui::ewaychl::pin, " ", true, "Party Pincode Empty"},
      {"pin of 5", &Ui::ewaychl::pin, "14400", true,
       "Your JSON File Save "},  // warned, then written
      {"vehicle", &Ui::ewaychl::vehicle, "PB10AB1234567890", true,
       "Vehicle No Not Exceed then 15 Words"},
      {"distance, upload", &Ui::ewaychl::distance, " ", true, "Distance KM Empty"},
      {"distance 0, upload", &Ui::ewaychl::distance, "0", true,
       "Wrong KM Feed Enter Only Numeric Value"},
      {"distance, request", &Ui::ewaychl::distance, " ", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty log, so that the first message read below belongs to this
    // case.
    msg.clear();
    ewaychl f(prog, *sv);
    f.show();
    type_in(f.ui().*c.field, c.text);
    if (c.upload) {
      press(f.ui().make_json);
      ASSERT_FALSE(msg.alerts().empty());
      EXPECT_TRUE(msg.alerts().back().starts_with(c.message)) << msg.alerts().back();
    } else {
      server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345})");
      // Closes the provider form without uploading. This case is only about what happens to the
      // distance before that form opens.
      when_up<chlapi>([](chlapi& api) { api.ui().closed->click(); });
      press(f.ui().make_api);
      EXPECT_EQ(f.ui().distance->text(), "0");
      // The 0 is also written to the party's account, not just shown in the field.
      EXPECT_EQ(base::alltrim(ses.find("actmst")->text("am_km")), "0");
    }
    // A five-digit PIN gives two messages: the warning comes first and the saved-file message
    // last, so both ends of the log are checked.
    if (std::string(c.name) == "pin of 5") {
      EXPECT_EQ(msg.alerts().front(), "Invalid Pin Code of Party");
    }
  }
}

TEST_F(ewaychl_form, an_empty_description) {
  // Emptied before the form is built, because the description is filled from this item name on
  // opening.
  ses.find("tmpsale")->replace("id_iname", value(""));
  ewaychl f(prog, *sv);
  f.show();
  EXPECT_EQ(f.ui().desc->text(), "");
  press(f.ui().make_json);
  EXPECT_EQ(msg.alerts().back(), "Fill Other Description Like 'DELIVERY or Any Other Narration'");
  // Not even the folder is made, so the check runs before anything touches the disk.
  EXPECT_FALSE(fs::exists(folder()));
  // Left empty, the field keeps the cursor.
  type_in(f.ui().desc, "");
  EXPECT_EQ(msg.alerts().back(), "Enter Description Narration");
  EXPECT_EQ(testing::focused(), "desc");
  type_in(f.ui().desc, "delivery");
  EXPECT_EQ(f.ui().desc->text(), "DELIVERY");
  EXPECT_NE(testing::focused(), "desc");
}

TEST_F(ewaychl_form, gstin_detail) {
  int asked = 0;
  // Stands in for the GSTIN lookup. The two sides talk through the shared document context: the
  // form puts the number in gstno, and the routine sets copymas and the details it found.
  prog.forms().add_routine(names::getgstin, [&](platform::program& p, QWidget*) {
    ++asked;
    auto& g = p.ctx().doc.gstin;
    EXPECT_EQ(g.gstno, "03AABCR1718E1ZL");
    g.copymas = true;
    g.tpin = "144009";
    g.ttown = "Moga";
  });
  ewaychl f(prog, *sv);
  f.show();
  // An unregistered party and an empty number are both refused before the lookup, which is why the
  // counter is still 0 after them.
  type_in(f.ui().gstin, "urp");
  press(f.ui().get_gstin);
  EXPECT_EQ(msg.alerts().back(), "This option only for Register Person");
  type_in(f.ui().gstin, " ");
  press(f.ui().get_gstin);
  EXPECT_EQ(msg.alerts().back(), "GST NO. Empty");
  EXPECT_EQ(asked, 0);
  type_in(f.ui().gstin, "03AABCR1718E1ZL");
  press(f.ui().get_gstin);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.ui().pin->text(), "144009");
  // The lookup gave "Moga"; the form shows it in capitals.
  EXPECT_EQ(f.ui().town->text(), "MOGA");
  // The party keeps the PIN it has; one without takes the one found.
  press(f.ui().make_json);
  EXPECT_EQ(base::alltrim(ses.find("actmst")->text("am_pin")), "144001");
  // With the account's PIN blank, the same action now fills it from the form, 144009 in place of
  // the kept 144001.
  ses.find("actmst")->replace("am_pin", value(""));
  press(f.ui().make_json);
  EXPECT_EQ(base::alltrim(ses.find("actmst")->text("am_pin")), "144009");
}

TEST_F(ewaychl_form, the_save_link) {
  // The challan starts with a number, so the test can tell a kept value from a cleared one.
  ses.find("chlmst")->replace("im_eway", value("331000012345"));
  ewaychl f(prog, *sv);
  f.show();
  // Saving a blank field reports success but leaves the stored number as it was.
  type_in(f.ui().eway_no, " ");
  press(f.ui().save_eway);
  EXPECT_EQ(last(runtime::shown::kind::notice), "Date Saved........");
  EXPECT_EQ(base::alltrim(challan("im_eway")), "331000012345");
  type_in(f.ui().eway_no, "  331000099999 ");
  EXPECT_EQ(base::alltrim(challan("im_eway")), "331000012345");  // leaving stores nothing
  press(f.ui().save_eway);
  // Only the button stores the number, and the spaces typed around it are dropped.
  EXPECT_EQ(base::alltrim(challan("im_eway")), "331000099999");
}

TEST_F(ewaychl_form, the_state_and_transport_lists) {
  table::area& tpt = ses.use("tpt_mast");
  // Added out of alphabetical order and with one nameless row, so that finding ALPHA CARRIERS at
  // the top checks both the sorting and that the blank name does not come first.
  tpt.append({{"tpt_name", value("ZETA CARRIERS")}, {"tpt_gstin", value("03ZZZPZ1234Z1Z5")}});
  tpt.append({{"tpt_name", value("ALPHA CARRIERS")}, {"tpt_gstin", value("03AAAPA1234A1Z5")}});
  tpt.append({{"tpt_name", value("")}, {"tpt_gstin", value("03BBBPB1234B1Z5")}});
  ewaychl f(prog, *sv);
  f.show();
  // The texts are copied out, because the list is gone by the time they are checked.
  std::vector<QString> rows;
  when_up<platform::choice_list>([&](platform::choice_list& l) {
    for (int i = 0; i < l.list()->count(); ++i) rows.push_back(l.list()->item(i)->text());
    // Rows count from 0, so row 26 is the 27th entry.
    l.list()->setCurrentRow(26);  // "27-Maharashtra"
    l.take();
  });
  // An asterisk opens the state list here, and a plus sign opens the transporter list further
  // down.
  type_in(f.ui().state, "*");
  EXPECT_EQ(f.ui().state->text(), "27-MAHARASHTRA");
  ASSERT_EQ(rows.size(), 39u);
  EXPECT_EQ(rows.back(), "99-OTHER COUNTRIES");
  when_up<platform::choice_list>([&](platform::choice_list& l) {
    EXPECT_EQ(l.list()->item(0)->text().left(14), "ALPHA CARRIERS");
    l.take();
  });
  type_in(f.ui().tpt_name, "+");
  EXPECT_EQ(f.ui().tpt_name->text(), "ALPHA CARRIERS");
  // Taking a transporter fills the GSTIN along with the name.
  EXPECT_EQ(f.ui().tpt_gstin->text(), "03AAAPA1234A1Z5");
}

TEST_F(ewaychl_form, api_upload_generate_and_cancel) {
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  ewaychl f(prog, *sv);
  f.show();
  when_up<chlapi>([](chlapi& api) {
    EXPECT_EQ(api.windowTitle(), "CHALLAN EWAY API");
    EXPECT_EQ(api.ui().password->echoMode(), QLineEdit::Password);
    press(api.ui().upload);
  });
  press(f.ui().make_api);
  // The full 20-character field: three spaces, twelve digits and five spaces. The form shows only
  // the digits.
  EXPECT_EQ(challan("im_eway"), "   331000012345     ");
  EXPECT_EQ(f.ui().eway_no->text(), "331000012345");
  EXPECT_EQ(msg.alerts().back(), "GENERATED EWAY NO:    331000012345");
  EXPECT_EQ(server.last().body, read_whole(folder() / "Chlapi.json"));

  // The cancel: the question, No sends nothing; Yes the body and the mark.
  server.answer("/eicore/dec/v1.03/CANWEB",
                R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  // The requests are counted before the refused cancel, so an unchanged count proves that nothing
  // was sent.
  const size_t before = server.seen().size();
  msg.answer(runtime::choice::no);
  when_up<chlapi>([](chlapi& api) {
    press(api.ui().cancel);
    // Answering No leaves the provider form open, so the test must close it itself before the
    // outer key press can return.
    EXPECT_TRUE(api.isVisible());
    press(api.ui().closed);
  });
  press(f.ui().make_api);
  EXPECT_EQ(server.seen().size(), before);
  EXPECT_EQ(last(runtime::shown::kind::box), "ARE YOU SURE TO CANCEL E-WAY of Challan");
  // The two answers are used in the order they are queued: Yes for the question, then OK for the
  // listing.
  msg.answer(runtime::choice::yes);
  msg.answer(runtime::choice::ok);  // the provider's answer listed
  when_up<chlapi>([](chlapi& api) { press(api.ui().cancel); });
  server.answer("/v1.03/dec/ewayapi", R"({"status":"0","error":"duplicate"})");
  press(f.ui().make_api);
  // The cancelled number moves to the start of the field: twelve digits, a space, "Cancel" and one
  // more space again make 20 characters.
  EXPECT_EQ(challan("im_eway"), "331000012345 Cancel ");
  EXPECT_EQ(f.ui().eway_no->text(), "331000012345 Cancel");
}

TEST_F(ewaychl_form, print_with_an_empty_number_and_both_prints) {
  // Takes the place of opening the file in a viewer and reports success, so that no outside
  // program starts.
  ewaychl::file_opener opened = [](const std::string&) { return true; };
  ewaychl f(prog, *sv, opened);
  f.show();
  press(f.ui().print_eway);
  EXPECT_EQ(msg.alerts().back(), "E-Way Not Found Hence ");
  // Printing also needs an answer on this path, not only on the print path itself.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012345})");
  server.answer("/aspapi/v1.0/printewb", "%PDF-normal");
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-detail");
  type_in(f.ui().eway_no, "331000012345");
  // Row 0 asks for the normal print and row 2 for the detailed one. Both write the same file name,
  // so the second print replaces the first.
  for (int pick : {0, 2}) {
    when_up<platform::choice_list>([pick](platform::choice_list& l) {
      l.list()->setCurrentRow(pick);
      l.take();
    });
    press(f.ui().print_eway);
    EXPECT_EQ(read_whole(folder() / "Ewaychl.pdf"), pick == 0 ? "%PDF-normal" : "%PDF-detail");
  }
}

TEST_F(ewaychl_form, token_same_and_new) {
  chlapi api(prog, *sv);
  api.show();
  // The server returns the token already stored, so the form only reports it as valid. The user
  // typed above is not saved either.
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-OLD"})");
  press(api.ui().edit_account);
  type_in(api.ui().user, "OTHERUSER");
  press(api.ui().new_token);
  EXPECT_EQ(msg.alerts().back(), "Token is Valid");
  EXPECT_EQ(read_eway_account(ses, cred).user, "EWBUSER");  // nothing saved
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-NEW"})");
  press(api.ui().new_token);
  EXPECT_EQ(msg.alerts().back(), "New Token Received and Saved Automatically");
  const eway_account back = read_eway_account(ses, cred);
  EXPECT_EQ(back.token, "TOKEN-NEW");
  EXPECT_EQ(back.user, "OTHERUSER");
  // The reply carries no expiry, yet one is stored with the new token.
  EXPECT_FALSE(back.expiry.empty());
  // The token must not be readable in the table itself, although reading the account back returns
  // it.
  EXPECT_EQ(ses.find("setup2")->text("tkn_eway").find("TOKEN-NEW"), std::string::npos);
  // The search is case-sensitive, so "New Token Received" passes while a message holding TOKEN-OLD
  // or TOKEN-NEW would fail.
  for (const auto& m : msg.log()) EXPECT_EQ(m.text.find("TOKEN"), std::string::npos);
}

TEST_F(ewaychl_form, the_forms_fit_a_1366_by_728_screen) {
  ewaychl f(prog, *sv);
  chlapi api(prog, *sv);
  for (QWidget* w : {static_cast<QWidget*>(&f), static_cast<QWidget*>(&api)}) {
    // Takes the larger of the preferred and the minimum size in each direction, since a form
    // cannot be made smaller than its minimum.
    const QSize own = w->sizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(own.width(), 1366) << w->windowTitle().toStdString();
    EXPECT_LE(own.height(), 728) << w->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace vemo::edocs
