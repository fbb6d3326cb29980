// The e-invoice form of sale notes and its provider form, driven offscreen
// against the local provider on a fixture year.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "../bill_fixture.h"
#include "base/text.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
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

// The halves differ from each other, so a shortened or reordered number is noticed.
const std::string irn64 = std::string(32, 'c') + std::string(32, 'd');
const char* const json_error = "Error In Json File Please Check All Valid column";

// Reads the current srmst row with the padding trimmed. Moving the record pointer changes which
// note is read.
std::string note(table::session& s, const char* column) {
  return base::alltrim(s.find("srmst")->get(column).text());
}

// The same form class as for bills, here built with doc_kind::note. The fixture starts on C12, the
// last srmst row, and tests that need the debit note D12 move to the top before they open the
// form.
class einvcr_form : public testing::harness {
 protected:
  einvcr_form() : harness("edocs_notes"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    testing::make_note_tables(dir, ses);
    ses.select("srmst").go_bottom();  // credit note C12
    ini.set("einvoice/endpoint", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    ini.set("einvoice/asp_password", {cred.protect("asp-pass")});
    sv = std::make_unique<platform::services>(ses, cred, ini);
    register_names(prog, *sv);
    // Besides counting, the routine notes the company code and the IRN found in the row at that
    // moment. This shows whether the number was stored before the picture was asked for.
    prog.forms().add_routine(names::myirn1, [this](platform::program& p, QWidget*) {
      ++qr_made;
      qr_of = base::alltrim(p.ctx().company.org_code) + ":" + note(ses, "im_irn");
    });
    api_account a{"03AAPFU0939F1ZV", "alpha", "Api&Pass", "TOKEN-OLD", "2024-11-06 10:00:00"};
    save_account(ses, cred, a, save_scope::printset_and_setup2);
  }
  ~einvcr_form() override { base::set_drive_root({}); }

  std::unique_ptr<einv> open() {
    // The kind passed here makes the form work on srmst and use the note texts, checks and
    // folders.
    return std::make_unique<einv>(prog, *sv, doc_kind::note, [this](const std::string& p) {
      opened_files.push_back(p);
      return true;
    });
  }
  void on_crapi(std::function<void(einvapi&)> act) {
    // Set this before the click that opens the provider form. The closing reject ends the modal
    // loop when the action itself has left the form open.
    testing::when_modal([act](QWidget* w) {
      auto* api = qobject_cast<einvapi*>(w);
      ASSERT_NE(api, nullptr);
      act(*api);
      if (api->isVisible()) api->reject();
    });
  }
  fs::path note_dir() { return dir / "EINVOICE" / "ALPHA TRADERS" / "2024-2025" / "C12"; }

  testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened_files;
  int qr_made = 0;
  std::string qr_of;
};

TEST_F(einvcr_form, opens_on_the_note_by_name) {
  ses.find("srmst")->replace("im_vehicle", value("PB10AB1234"));
  // The form is opened by its registered name and runs modally, so the checks sit in this handler,
  // and the Escape at its end lets the open call return.
  testing::when_modal([](QWidget* w) {
    auto* f = qobject_cast<einv*>(w);
    ASSERT_NE(f, nullptr);
    auto& u = f->ui();
    EXPECT_EQ(f->windowTitle(), "E-Invoice Module (Sale Credit/Debit Note)");
    EXPECT_EQ(u.bill_no->text(), "C12");
    EXPECT_EQ(u.bill_date->text(), "06/11/2024");
    EXPECT_EQ(u.amount->text(), "AMT : 118.00");
    EXPECT_EQ(u.supply->currentText(), "B2B");
    EXPECT_EQ(u.distance->text(), "0");
    EXPECT_FALSE(u.eway_box->isChecked());  // a vehicle does not tick it on a note
    EXPECT_EQ(u.vehicle->text(), "PB10AB1234");
    EXPECT_EQ(u.buyer_state->text(), "03-PUNJAB");
    EXPECT_EQ(u.generate_api->text(), "Generate CD/DB NoteThrough API");
    EXPECT_EQ(u.make_json->text(), "Make JSON File");
    QTest::keyClick(f, Qt::Key_Escape);
  });
  prog.forms().open(names::einvcr);
  // The bill form leaves 39 rows in this table and the note form 38.
  EXPECT_EQ(ses.find("state")->reccount(), 38u);
  EXPECT_TRUE(msg.alerts().empty());

  // A party without GSTIN: the note's place of supply.
  ses.find("srmst")->go_top();  // debit note D12
  auto f = open();
  EXPECT_EQ(f->ui().bill_no->text(), "D12");
  EXPECT_EQ(f->ui().buyer_state->text(), "27-MAHARASHTRA");
}

TEST_F(einvcr_form, checks_stop_the_writer_and_the_provider_form) {
  struct check_case {
    const char* name;
    std::function<void(Ui::einv&)> change;
    const char* stop;
  };
  // Each case breaks one field of a note that would otherwise pass. A missing seller place stops
  // the note, whereas on a bill it only warns. An empty buyer pin and one of five digits give
  // different messages, and the despatch and ship-to pins are required once a name is entered
  // there.
  const std::vector<check_case> table = {
      {"buyer_state", [](Ui::einv& u) { u.buyer_state->setText(""); }, "Party State Empty"},
      {"seller_state", [](Ui::einv& u) { u.seller_state->setText(""); }, "Party State Empty"},
      {"seller_place", [](Ui::einv& u) { u.seller_loc->setText(""); }, "Party Seller Place Empty"},
      {"buyer_place", [](Ui::einv& u) { u.buyer_loc->setText(""); }, "Buyers Location Empty"},
      {"seller_pin", [](Ui::einv& u) { u.seller_pin->setText(""); }, "Party Pincode Empty"},
      {"buyer_pin", [](Ui::einv& u) { u.buyer_pin->setText(""); }, "Buyer Pincode Empty"},
      {"buyer_pin_five", [](Ui::einv& u) { u.buyer_pin->setText("14400"); },
       "Buyer Pin Code Empty "},
      {"despatch_pin", [](Ui::einv& u) { u.dsp_name->setText("GODOWN"); },
       "Despatch Pin Code Empty "},
      {"ship_pin", [](Ui::einv& u) { u.shp_name->setText("SITE"); }, "Ship To Pin Code Empty "},
  };
  // No provider form may open after a stopped writer.
  int provider_opened = 0;
  // Takes the place of the real provider form under the same name. The count must reach 1 at the
  // end, which proves that this routine is the one called and that the earlier 0 means something.
  prog.forms().add_routine(names::crapi,
                           [&](platform::program&, QWidget*, const int&) { ++provider_opened; });
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // Both buttons go through the same checks, so the nine cases make 18 runs, each on a new form.
    for (bool api : {false, true}) {
      msg.clear();
      auto f = open();
      c.change(f->ui());
      // Both branches are cast to the common base so that the conditional has a single type.
      QAbstractButton* b = api ? static_cast<QAbstractButton*>(f->ui().generate_api)
                               : static_cast<QAbstractButton*>(f->ui().make_json);
      b->click();
      EXPECT_EQ(msg.alerts(), (std::vector<std::string>{c.stop, json_error}));
    }
  }
  EXPECT_EQ(provider_opened, 0);
  // No file in the note's folder shows that the checks run before anything is written, and the
  // empty request list that nothing was sent.
  EXPECT_FALSE(fs::exists(note_dir() / einv_file));
  EXPECT_TRUE(server.seen().empty());
  // A written document does open it.
  msg.clear();
  // The temporary form lives until the end of this statement, which is long enough for the click
  // to finish.
  open()->ui().generate_api->click();
  EXPECT_EQ(provider_opened, 1);
}

TEST_F(einvcr_form, json_file_from_the_stored_lines) {
  auto f = open();
  // With tmpbill absent the writer must fall back on the stored lines, or the note would count as
  // having none.
  f->ui().make_json->click();  // tmpbill is missing: the lines of srdata
  const fs::path file = note_dir() / einv_file;
  EXPECT_EQ(msg.alerts().back(),
            "Your JSON File Save \\einvoice\\ALPHA TRADERS\\2024-2025\\C12\\E-INVOICE_V4_JSON.JSON"
            "      Press Ctrl+v to Paste File on Browse Option");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), file.string());
  const std::string doc = read_whole(file);
  EXPECT_EQ(doc.front(), '[');
  EXPECT_NE(doc.find(R"("Typ":"CRN","No":"C12")"), std::string::npos);
  EXPECT_NE(doc.find(R"("HsnCd":"740811")"), std::string::npos);
  // The two taxes of 9 add up to 18, which with a value of 100 gives the note's amount of 118.
  EXPECT_NE(doc.find(R"("CgstVal":9,"SgstVal":9)"), std::string::npos);
  // The same text is also written to cdnote.txt directly in dir, so the two copies must agree byte
  // for byte.
  EXPECT_EQ(read_whole(dir / "cdnote.txt"), doc);
  EXPECT_EQ(note(ses, "im_vehicle"), "");  // the note writer stores nothing

  // A note without lines is refused, and the earlier file stays.
  ses.find("srmst")->go_top();  // D12
  msg.clear();
  auto g = open();
  // A six-digit pin gets D12 past the pin checks, so that the missing lines are what stops the
  // writer.
  g->ui().buyer_pin->setText("440001");
  g->ui().make_json->click();
  EXPECT_EQ(msg.alerts(),
            (std::vector<std::string>{"The note has no line: an e-invoice needs at least one item",
                                      json_error}));
  EXPECT_FALSE(fs::exists(dir / "EINVOICE" / "ALPHA TRADERS" / "2024-2025" / "D12" / einv_file));
}

TEST_F(einvcr_form, irn_token_and_cancel_through_crapi) {
  // The inner quotes keep their backslashes because Data is itself a JSON text within a string.
  const std::string data = R"({\"AckNo\":112410000054321,\"Irn\":\")" + irn64 + R"(\"})";
  server.answer("/eicore/dec/v1.03/Invoice", R"({"Status":"1","Data":")" + data + "\"}");
  auto f = open();
  on_crapi([](einvapi& api) {
    EXPECT_EQ(api.windowTitle(), "Credit/Debit Note Trhough API");
    EXPECT_EQ(api.ui().heading->text(), "E-Cr/Dr Upload  Through API");
    api.ui().upload->click();
  });
  f->ui().generate_api->click();
  EXPECT_EQ(note(ses, "im_irn"), irn64);
  EXPECT_EQ(note(ses, "im_irnack"), "112410000054321");
  EXPECT_EQ(f->ui().irn->text().toStdString(), irn64);
  EXPECT_EQ(qr_made, 1);
  EXPECT_TRUE(fs::exists(note_dir() / "CDIRN.json"));
  // The body sent is exactly the file on disk. On this path the file holds a single object, while
  // the Make JSON button writes an array.
  EXPECT_EQ(server.last().body, read_whole(note_dir() / einv_file));
  EXPECT_EQ(server.last().body.front(), '{');

  // A new token goes into printset only.
  const std::string setup2_before = base::alltrim(ses.find("setup2")->get("tkn_eway").text());
  server.answer("/eivital/dec/v1.04/auth",
                R"({"Status":1,"Data":{"AuthToken":"TOKEN-NOTE","TokenExpiry":"x"}})");
  einvapi api(prog, *sv, doc_kind::note, 0);
  api.new_token();
  EXPECT_EQ(msg.alerts().back(), "New Token Received and Saved Automatically");
  EXPECT_EQ(read_account(ses, cred, "").token, "TOKEN-NOTE");
  EXPECT_TRUE(platform::credentials::is_protected(
      base::alltrim(ses.find("printset")->get("einv_auth").text())));
  EXPECT_EQ(base::alltrim(ses.find("setup2")->get("tkn_eway").text()), setup2_before);

  // The cancel: reason 1, the acknowledgement kept.
  server.answer("/eicore/dec/v1.03/Invoice/Cancel",
                R"({"Status":"1","CancelDate":"2024-11-06 12:00:00"})");
  // The first answer is for the question, the second for the listed reply.
  msg.answer(choice::yes);
  msg.answer(choice::ok);
  on_crapi([](einvapi& a) { a.ui().cancel_einv->click(); });
  // The form from the upload is still in use, so it already carries the IRN that is cancelled
  // here.
  f->ui().cancel_einv->click();
  // The body is compared with its line breaks, so the layout counts as well as the values.
  EXPECT_EQ(server.last().body, "{\r\n\"Irn\":\"" + irn64 +
                                    "\",\r\n\"CnlRsn\":\"1\",\r\n\"CnlRem\":\"Wrong entry\"\r\n}");
  EXPECT_EQ(note(ses, "im_irn"), "Cancel Date: 2024-11-06 12:00:00");
  // Only the IRN gives way to the cancel date; the acknowledgement number stays.
  EXPECT_EQ(note(ses, "im_irnack"), "112410000054321");
  EXPECT_EQ(f->ui().irn->text(), "Cancel Date: 2024-11-06 12:00:00");
}

TEST_F(einvcr_form, eway_through_irn_print_and_cancel) {
  // The IRN is stored before the form opens, so the form has it from the start and the e-way
  // button gets past its first check.
  store_doc(ses, doc_kind::note, {{"im_irn", irn64}});
  server.answer("/eicore/dec/v1.03/ewaybill",
                R"({"Status":"1","Data":"{\"EwbNo\":331000077777}"})");
  auto f = open();
  auto& u = f->ui();
  show(*f);
  u.tpt_gstin->setText("03AAACT1234A1Z5");
  // The quotes in the name test the escaping: they must arrive in the body with backslashes, or
  // the JSON would break.
  u.tpt_name->setText("SPEED \"C\" LINES");
  u.vehicle->setText("PB10AB1234");
  u.distance->setText("85");
  // The list counts from 0 and the mode sent from 1, so index 1 goes out as "2".
  u.mode->setCurrentIndex(1);
  msg.answer(choice::yes);
  u.eway_irn->click();
  EXPECT_EQ(server.last().body,
            R"({"Irn":")" + irn64 +
                R"(","Distance":85,"VehType":"R","TransId":"03AAACT1234A1Z5",)"
                R"("TransName":"SPEED \"C\" LINES","VehNo":"PB10AB1234","TransMode":"2"})");
  EXPECT_EQ(note(ses, "im_eway"), "331000077777");
  EXPECT_FALSE(f->isVisible());

  // The print: the e-invoice account, once; then the stored file.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000077777})");
  server.answer("/aspapi/v1.0/printewb", "%PDF-1.4 note");
  auto g = open();
  g->ui().print_eway->click();
  const fs::path pdf = note_dir() / "Eway.pdf";
  EXPECT_EQ(read_whole(pdf), "%PDF-1.4 note");
  // This list is taken after the first print. Its last entry is the PDF request and the one before
  // it fetches the e-way bill.
  const auto seen = server.seen();
  ASSERT_GE(seen.size(), 2u);
  const auto& get = seen[seen.size() - 2];
  // The account was saved with the user alpha, and the request carries it with the API_ prefix.
  EXPECT_EQ(get.raw("username"), "API_alpha");
  EXPECT_EQ(get.raw("AuthToken"), "TOKEN-OLD");
  EXPECT_EQ(get.raw("ewbNo"), "331000077777");
  EXPECT_EQ(seen.back().path, "/aspapi/v1.0/printewb");
  // The second print finds the stored PDF and sends nothing, so the request count stays the same.
  // The file is still opened again, which gives the same path twice.
  g->ui().print_eway->click();
  EXPECT_EQ(server.seen().size(), seen.size());
  EXPECT_EQ(opened_files, (std::vector<std::string>{pdf.string(), pdf.string()}));

  // "Cencel  E-Way" offers the e-way cancel on the note's columns.
  server.answer("/v1.03/dec/ewayapi",
                R"({"ewayBillNo":331000077777,"cancelDate":"06/11/2024 12:30:00 PM"})");
  // One answer is enough, as this cancel asks its question but does not list the reply.
  msg.answer(choice::yes);
  on_crapi([](einvapi& a) { a.ui().cancel_eway->click(); });
  g->ui().cancel_eway->click();
  // The text is cut to 35 characters, as on a bill, and the row and the field must show the same
  // cut.
  EXPECT_EQ(note(ses, "im_eway"), "331000077777 Cancel: 06/11/2024 12:");
  EXPECT_EQ(g->ui().eway->text(), "331000077777 Cancel: 06/11/2024 12:");
}

TEST_F(einvcr_form, close_stores_the_three_fields) {
  auto f = open();
  show(*f);
  auto& u = f->ui();
  u.irn->setFocus();
  u.irn->setText(QString::fromStdString(irn64));
  // Return moves the focus out of the IRN field. The row must stay empty until the form is closed.
  press(*f, Qt::Key_Return);  // leaving the field stores nothing on a note
  EXPECT_EQ(note(ses, "im_irn"), "");
  u.ack->setText("112410000011111");
  u.eway->setText("331000011111");
  // Escape closes the form, and it is this closing that writes the IRN, the acknowledgement and
  // the e-way number together.
  press(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(note(ses, "im_irn"), irn64);
  EXPECT_EQ(note(ses, "im_irnack"), "112410000011111");
  EXPECT_EQ(note(ses, "im_eway"), "331000011111");

  // The QR picture of an IRN typed again, stored first.
  auto g = open();
  // A number different from the one just stored, so finding it in the row proves that the button
  // saved it anew.
  const std::string typed = std::string(64, 'e');
  g->ui().irn->setText(QString::fromStdString(typed));
  g->ui().qr->click();
  EXPECT_EQ(note(ses, "im_irn"), typed);
  // The routine read the IRN from the row, not from the form, so the match shows that the store
  // came first.
  EXPECT_EQ(qr_of, "ABC:" + typed);
  EXPECT_EQ(msg.alerts().back(), "QR-Code Generated.....");
}

}  // namespace
}  // namespace vemo::edocs
