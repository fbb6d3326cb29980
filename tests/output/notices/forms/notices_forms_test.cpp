// The notices' forms driven by keys: WhatsApp and SMS against a local gateway,
// the settings forms, envelopes, letter heads, the feedback mail to a local SMTP
// server and the remote-support launcher; and that each is reached by its name.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <fstream>

#include "../../forms/harness.h"
#include "../../local_smtp.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "output/forms/register.h"
#include "output/names.h"
#include "output/notices/forms/ltrhead.h"
#include "output/notices/forms/register_notices.h"
#include "output/notices/forms/sendsms.h"
#include "output/notices/forms/sticker.h"
#include "output/notices/forms/support.h"
#include "output/notices/forms/whatsapp.h"
#include "output/notices/sms.h"
#include "platform/report_layout.h"
#include "support/book.h"
#include "support/template_year.h"
#include "support/local_server.h"
#include "support/services.h"
#include "table/alter.h"
#include "ui_compsugg.h"
#include "ui_contactus.h"
#include "ui_ltrhead.h"
#include "ui_online.h"
#include "ui_sendsms.h"
#include "ui_smsetup.h"
#include "ui_sticker.h"
#include "ui_watset.h"
#include "ui_whatsmsg.h"

namespace vemo::output::notices {
namespace {

using QKC = QKeyCombination;
using runtime::choice;
using table::value;

// The order of the bases matters: with_services is handed ses, which comes from output_test and so
// must be constructed first.
class notices_forms_test : public output::testing::output_test,
                           public vemo::testing::with_services {
 protected:
  notices_forms_test() : with_services(ses, "vemo_notices_key") {
    // Paths that start at the drive's root now land in the test's folder: "\drive\" becomes
    // dir/drive.
    base::set_drive_root(dir);
    ctx.company.org_name = "VEMO TRADERS";
    register_notices(prog, sv);
    make("actmst");
    auto& a = ses.use("actmst");
    // The values are chosen for the tests: the mobile has a dash and a blank that WhatsApp must
    // lose and SMS keeps, and the district equals the town but for case and a trailing blank, so
    // an envelope must not print it.
    a.append({{"am_code", value("P001")},
              {"am_type", value("1004")},
              {"am_name", value("RAM TRADERS")},
              {"am_town", value("KARNAL")},
              {"am_mobile", value("98765-432 10")},
              {"am_cont", value("HARI")},
              {"am_dist", value("karnal ")}});
    a.append({{"am_code", value("P002")},
              {"am_type", value("0602")},
              {"am_name", value("SHYAM & CO")},
              {"am_town", value("PANIPAT")},
              {"am_add1", value("GT ROAD")}});
    // A bank account, there to be left out: the envelope form lists two of these three accounts.
    a.append({{"am_code", value("B001")}, {"am_type", value("0801")}, {"am_name", value("BANK")}});
  }
  // Both settings are held outside the fixture and would otherwise point the next test at this
  // one's folder.
  ~notices_forms_test() override {
    platform::set_installed_layouts({});
    base::set_drive_root({});
  }
  // The template's table `name` with its rows, tags and memo file.
  void make(const std::string& name) { vemo::testing::copy_template_table(dir, name); }
  // The second value is the folder that receives the PDF, which has to exist, and the third is the
  // address that the form's link button opens.
  void whatsapp_stamp() {
    make("stamp");
    std::filesystem::create_directories(dir / "drive");
    write_whatsapp(ses, cred, {"tok", "\\drive\\", "https://drive.example/f", "98", ""});
  }
  // A layouts folder of the installation's layouts, with extra files.
  std::filesystem::path layouts(const std::vector<std::pair<std::string, std::string>>& extra) {
    const auto lay = dir / "lay";
    std::filesystem::create_directories(lay);
    for (const auto& e : std::filesystem::directory_iterator(VEMO_SOURCE_DIR "/layouts"))
      if (e.path().extension() == ".json")
        std::filesystem::copy_file(e.path(), lay / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Written after the copy, so an extra layout replaces an installed one of the same name. The
    // stream is a temporary and closes with its statement, so the file is complete before the
    // folder is set.
    for (const auto& [name, json] : extra) std::ofstream(lay / (name + ".json")) << json;
    platform::set_installed_layouts(lay);
    return lay;
  }
  // The smallest layout that prints something: one text in the detail band. t goes into the JSON
  // unescaped, so it must hold no quotes or backslashes.
  static std::string one_text(const std::string& t) {
    return "{\"detail\": {\"height\": 10, \"items\": [{\"text\": \"" + t +
           "\", \"x\": 0, \"y\": 0, \"w\": 100, \"h\": 6}]}}";
  }
  static bool holds(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
      if (t.find(what) != std::string::npos) return true;
    return false;
  }
  // Outputs that record the page's texts instead of showing or printing them. The functions hold
  // this, so a form given them must not use them after the fixture is gone.
  report_outputs capture() {
    report_outputs o;
    o.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    o.print = [this](const platform::report_document& d) { printed.push_back(d.texts(0)); };
    // Adds to previews as well as to pdfs: after one preview and one PDF, previews[1] is the PDF's
    // page. The file itself is not written.
    o.pdf = [this](const platform::report_document& d, const std::string& f) {
      pdfs.push_back(f);
      previews.push_back(d.texts(0));
    };
    o.show = [](const std::string&) {};
    return o;
  }
  // Selecting the old text first makes the typed keys replace it instead of adding to it.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }

  vemo::testing::local_server gateway;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<std::string> pdfs;
};

// Three presses of Alt+S on one form: without a link it is refused, with the gateway answering 500
// it stays open, and with "ok" it reports success. The form is modal, so its steps sit in the
// when_modal callback, which has to be set up before open blocks.
TEST_F(notices_forms_test, whatsapp_sends_the_pasted_link_and_reports_a_failed_reply) {
  whatsapp_stamp();
  sv.ini.set("whatsapp/endpoint", {gateway.base()});
  ctx.output.sendwhat = true;
  std::vector<std::string> opened;
  sv.host.open_url = [&](const std::string& a) { opened.push_back(a); };
  QApplication::clipboard()->setText("https://drive.example/s/abc");
  gateway.answer(whatsapp_path, "fail", 500);
  // An ASSERT inside the callback leaves just the callback, so this flag is what proves that its
  // steps ran to the end.
  bool checked = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<whatsmsg*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(u.tomob->text(), "9876543210");
    // The document's name and the party's, joined by a dash, with the blank in the party's name
    // taken out.
    EXPECT_EQ(u.flnm->text(), "INV-G7-RAMTRADERS.pdf");
    EXPECT_EQ(u.footer->text(), "From : VEMO TRADERS");
    press(*f, QKC(Qt::AltModifier, Qt::Key_S));  // no link yet
    EXPECT_EQ(msg.log().back().text, "Enter File Path Link");
    u.getlink->click();
    u.pastelink->click();
    u.message->setPlainText("Bill #7 & more + tax");
    msg.answer(choice::ok);
    press(*f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_NE(msg.log().back().text.find("Message Not Send"), std::string::npos);
    EXPECT_TRUE(f->isVisible());
    // Replaces the failing answer, so that the same form can try again with its boxes as they are.
    gateway.answer(whatsapp_path, "ok");
    msg.answer(choice::ok);
    press(*f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(msg.log().back().text, "Message Send");
    checked = true;
  });
  // Queued before open, because the first press inside the callback already needs an answer for
  // its message.
  msg.answer(choice::ok);  // the empty link
  prog.forms().open(names::whatsapp, nullptr,
                    {"P001", "INV-G7", [](const std::string& p) { std::ofstream(p) << "%PDF"; }});
  EXPECT_TRUE(checked);
  EXPECT_FALSE(ctx.output.sendwhat);
  EXPECT_EQ(opened, std::vector<std::string>{"https://drive.example/f"});
  EXPECT_TRUE(std::filesystem::exists(dir / "drive" / "INV-G7-RAMTRADERS.pdf"));
  const auto seen = gateway.seen();
  // Two requests for three presses: the one without a link was refused before it reached the
  // gateway.
  ASSERT_EQ(seen.size(), 2u);
  // The raw value, before decoding: link, two blanks, message, one blank, footer. A blank has to
  // travel as %20 and a typed plus as %2B, since a bare plus in a query is commonly read as a
  // blank.
  EXPECT_EQ(seen[1].raw("msg"),
            "https%3A%2F%2Fdrive.example%2Fs%2Fabc%20%20Bill%20%237%20%26%20more%20%2B%20tax%"
            "20From%20%3A%20VEMO%20TRADERS");
  // The ten digits of the box with 91 put in front.
  EXPECT_EQ(seen[1].raw("mob"), "919876543210");
}

TEST_F(notices_forms_test, whatsapp_settings_refuse_their_three_empty_boxes) {
  whatsapp_stamp();
  // Clears what whatsapp_stamp stored, so that the form opens with the three boxes empty.
  write_whatsapp(ses, cred, {});
  auto* f = new watset(prog, sv);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(u.what_token->echoMode(), QLineEdit::Password);
  // The messages stand in the order of the form's checks. Each round fills the box just refused,
  // so the next press gets as far as the next check; the token is typed after the loop and the
  // last press saves.
  for (const char* m :
       {"Enter Sender Mobile No", "Enter File Store Path", "Enter Whatsapp token"}) {
    msg.answer(choice::ok);
    press(*f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(msg.log().back().text, m);
    if (std::string(m) == "Enter Sender Mobile No") type(u.what_mob, "9800000000");
    if (std::string(m) == "Enter File Store Path") type(u.what_path, " https://d.example ");
  }
  type(u.what_token, "secret");
  press(*f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_FALSE(f->isVisible());
  const auto w = read_whatsapp(ses, cred);
  EXPECT_EQ(w.token, "secret");
  EXPECT_EQ(w.path, "https://d.example");
  EXPECT_EQ(w.mobile, "9800000000");
  // The column must not hold the token in plain text, though read_whatsapp gives it back as typed.
  EXPECT_NE(ses.select("stamp").get("what_token").text().substr(0, 4), "secr");
}

// Adds one bill, G 5 of account P001, with stored SMS credentials and the local gateway as
// endpoint. The user is ADMINISTRATOR, for whom the setup button shows; a test of another user
// changes the name before it creates the form.
class sms_forms_test : public notices_forms_test {
 protected:
  sms_forms_test() {
    make("setup");
    make("setup2");
    make("billmst");
    write_sms(ses, cred, {"user", "pw", "SID", "", "", false, false, false, false});
    ses.use("billmst").append({{"im_vr", value("G")},
                               {"im_num", value(5)},
                               {"im_date", value(*base::date::parse_dmy("01/04/2024"))},
                               {"im_ccode", value("P001")},
                               {"im_net_amt", value(100)}});
    sv.ini.set("sms/endpoint", {gateway.base()});
    ctx.user.user_name = "ADMINISTRATOR";
  }
  // Selects billmst anew at each call, so the result does not depend on the area the form left
  // selected.
  std::string smsyn() { return ses.select("billmst").get("smsyn").text(); }
};

// A failed send must leave the bill unmarked and the form open, so that the same form can send
// again; the second try marks the bill "Y" and closes the form.
TEST_F(sms_forms_test, bill_is_marked_only_after_the_gateway_took_the_sms) {
  gateway.answer(sms_path, "no", 500);
  auto* f = new sendsms(prog, sv, "S");
  show(*f);
  auto& u = f->ui();
  EXPECT_TRUE(u.setup->isVisible());
  EXPECT_EQ(u.smspswd->text(), "pw");
  type(u.tid, " TPL9 ");
  msg.answer(choice::ok);
  u.send->click();
  EXPECT_NE(msg.log().back().text.find("SMS Not Send"), std::string::npos);
  EXPECT_EQ(smsyn(), " ");
  // The template id is kept although the send failed: trimmed to 4 characters, then filled with 16
  // blanks to the column's 20.
  EXPECT_EQ(ses.select("setup2").get("smst1").text(), std::string("TPL9").append(16, ' '));
  gateway.answer(sms_path, "ok");
  msg.answer(choice::ok);
  u.send->click();
  EXPECT_EQ(msg.log().back().text, "SMS SEND");
  EXPECT_EQ(smsyn(), "Y");
  EXPECT_FALSE(f->isVisible());
  // Unlike WhatsApp, the SMS number keeps its dash and its blank; 91 is put in front and the blank
  // is encoded.
  EXPECT_EQ(gateway.seen().back().raw("sendto"), "9198765-432%2010");
}

TEST_F(sms_forms_test, receipts_take_the_account_empty_boxes_are_refused_and_setup_is_admin_only) {
  ctx.user.user_name = "RAM";
  auto* f = new sendsms(prog, sv, "R");
  show(*f);
  auto& u = f->ui();
  EXPECT_FALSE(u.setup->isVisible());
  EXPECT_EQ(u.smsuser->text(), "user");
  EXPECT_TRUE(u.mobile->text().isEmpty() && u.message->toPlainText().isEmpty());
  msg.answer(choice::ok);
  u.send->click();
  EXPECT_EQ(msg.log().back().text, "Mobile No. Empty");
  // The empty mobile number is refused before any request goes out.
  EXPECT_TRUE(gateway.seen().empty());
  // With the credentials gone, a form opened in the same way complains about the user name
  // instead: that check comes before the one on the mobile number.
  write_sms(ses, cred, {});
  auto* g = new sendsms(prog, sv, "R");
  show(*g);
  msg.answer(choice::ok);
  g->ui().send->click();
  EXPECT_EQ(msg.log().back().text, "User Name Empty");
}

// Escape closes the setup by saving, not by discarding. The password box is not touched and must
// come back as it was stored.
TEST_F(sms_forms_test, esc_in_the_setup_saves_and_the_cash_party_is_refused_by_name) {
  auto* f = new smsetup(prog, sv);
  show(*f);
  type(f->ui().smsuser, "newuser");
  type(f->ui().smsoth, "9822222222");
  f->ui().smsbal->setChecked(true);
  press(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  const auto v = read_sms(ses, cred);
  EXPECT_EQ(v.user, "newuser");
  EXPECT_EQ(v.others, "9822222222");
  EXPECT_TRUE(v.balance);
  EXPECT_EQ(v.password, "pw");
  EXPECT_EQ(ses.select("setup").get("smsbal").text(), "Y");

  // Turns the bill's party into the cash account. Opening by name must then show the refusal and
  // leave no sendsms window behind.
  ses.select("billmst").replace("im_ccode", value("0001"));
  msg.answer(choice::ok);
  prog.forms().open(names::sendsms, nullptr, std::string("S"));
  EXPECT_EQ(msg.log().back().text, cash_refused);
  EXPECT_EQ(vemo::testing::top_level<sendsms>(), nullptr);
}

class envelope_test : public notices_forms_test {
 protected:
  envelope_test() {
    make("setup");
    make("items");
    make("tpt_mast");
    ctx.company.org_add1 = "MALL ROAD";
    ctx.company.org_pin = "132001";
    // The base fixture left actmst in use; closing everything makes the form start with no table
    // open.
    ses.close_all();
  }
};

TEST_F(envelope_test, account_and_free_envelopes_and_the_custom_layout) {
  // Just the installed layouts at first; the custom envelope joins them further down, while the
  // form is open.
  layouts({});
  auto* f = new sticker(prog, ses, capture());
  show(*f);
  auto& u = f->ui();
  ASSERT_EQ(u.accounts->count(), 2);
  EXPECT_EQ(u.accounts->item(0)->text().toStdString(),
            base::padr("RAM TRADERS", 35) + " | " + base::padr("KARNAL", 25));
  EXPECT_FALSE(u.line1->isEnabled());
  // env_view sends the page to the preview, and to the printer once it is off; env_phone adds the
  // mobile line and self_add the sender's address.
  u.env_view->setChecked(true);
  u.env_phone->setChecked(true);
  u.self_add->setChecked(true);
  u.accounts->setFocus();
  // Return in the list makes the envelope of the current row, here the first account.
  press(*f, Qt::Key_Return);
  ASSERT_EQ(previews.size(), 1u);
  const auto& page = previews[0];
  EXPECT_TRUE(holds(page, "RAM TRADERS"));
  // The number is printed as stored, with its dash and blank.
  EXPECT_TRUE(holds(page, "Mobile: 98765-432 10"));
  EXPECT_FALSE(holds(page, "karnal"));  // the district equal to the town
  // No PIN stored for the party: the one "Pin - " line is the sender's.
  EXPECT_EQ(
      std::count_if(page.begin(), page.end(),
                    [](const std::string& t) { return t.find("Pin - ") != std::string::npos; }),
      1);
  EXPECT_TRUE(holds(page, "Pin - 132001"));
  EXPECT_TRUE(holds(page, "HARI"));

  // The free envelope: only typed lines, never the custom layout when Line1 holds text.
  layouts({{"envelop1", one_text("CUSTOM ENVELOPE")}});
  // The typed lines are disabled until this button switches to the free envelope.
  u.other->click();
  EXPECT_TRUE(u.line1->isEnabled() && u.preview->isEnabled());
  type(u.line1, "THE MANAGER");
  type(u.line3, "  STATE BANK ");
  u.env_view->setChecked(false);
  press(*f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(holds(printed[0], "THE MANAGER"));
  EXPECT_TRUE(holds(printed[0], "STATE BANK"));
  EXPECT_FALSE(holds(printed[0], "CUSTOM ENVELOPE"));
  // With envelop1 installed every account envelope takes it, small or large.
  u.small->setChecked(true);
  u.accounts->setFocus();
  press(*f, Qt::Key_Return);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_TRUE(holds(printed[1], "CUSTOM ENVELOPE"));
  // Close saves the three switches.
  press(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  table::area& st = ses.select("setup");
  // The first two switches stayed on since the first envelope; env_view was turned off before
  // printing, hence "N".
  EXPECT_EQ(st.get("self_add").text(), "Y");
  EXPECT_EQ(st.get("env_phone").text(), "Y");
  EXPECT_EQ(st.get("env_view").text(), "N");
}

TEST_F(envelope_test, letter_head_settings_are_kept_and_style_zero_makes_no_letter) {
  make("stamp");
  auto& stamp = ses.use("stamp");
  stamp.go_top();
  // Style 0 matches none of the style buttons, so the form starts without a chosen style and
  // printing does nothing until one is picked.
  stamp.replace({{"style", value("0")}});
  make("setup2");
  ses.close_all();
  layouts({{"ltrhead1", one_text("CUSTOM LETTER")}});
  ctx.company.org_ph1 = "0184-2250";
  const std::string letter =
      "Dear Sir, we thank you for the order of the 4th and send the goods by the lorry that leaves "
      "today.";
  {
    auto* f = new ltrhead(prog, sv, capture());
    show(*f);
    auto& u = f->ui();
    EXPECT_EQ(f->style(), 0);
    u.l_h_ph->setChecked(true);
    type(u.l_h_head, "SINCE 1990");
    type(u.l_h_foot, "SUBJECT TO KARNAL JURISDICTION");
    u.letter->setPlainText(QString::fromStdString(letter));
    press(*f, QKC(Qt::AltModifier, Qt::Key_P));
    EXPECT_TRUE(previews.empty());
    u.style1->setChecked(true);
    press(*f, QKC(Qt::AltModifier, Qt::Key_P));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(holds(previews[0], "CUSTOM LETTER"));
    // The layout is looked up again at each output: with the file gone, and without setting the
    // folder anew, the next letter is drawn with the phone and heading lines instead of the custom
    // text.
    std::filesystem::remove(dir / "lay" / "ltrhead1.json");
    u.pdf->setChecked(true);
    press(*f, QKC(Qt::AltModifier, Qt::Key_P));
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(std::filesystem::path(pdfs[0]), dir / "xlsfile" / "ltrhead.pdf");
    // Index 1 is the page of the PDF, because capture records both kinds in previews.
    EXPECT_TRUE(holds(previews[1], "Phone : 0184-2250"));
    EXPECT_TRUE(holds(previews[1], "SINCE 1990"));
    // Chosen last, so that Escape has a style to save that differs from both the stored 0 and the
    // printed 1.
    u.style5->setChecked(true);
    press(*f, Qt::Key_Escape);
  }
  // A second form reads the settings back from the tables, which shows that they were stored and
  // not merely held by the first one.
  auto* g = new ltrhead(prog, sv, capture());
  show(*g);
  auto& u = g->ui();
  EXPECT_TRUE(u.l_h_ph->isChecked());
  EXPECT_FALSE(u.l_h_tin->isChecked());
  EXPECT_EQ(u.l_h_head->text(), "SINCE 1990");
  EXPECT_EQ(u.l_h_foot->text(), "SUBJECT TO KARNAL JURISDICTION");
  EXPECT_EQ(u.letter->toPlainText().toStdString(), letter);
  EXPECT_TRUE(u.style5->isChecked());
  EXPECT_TRUE(u.ref->text().isEmpty());
}

// The sender's domain belongs to no listed provider, so the mail goes to the mail/default server,
// here the local one.
TEST_F(notices_forms_test, feedback_reaches_the_mail_server_with_its_subject_and_text) {
  vemo::testing::local_smtp server("fb@example.in", "fbpass");
  sv.ini.set("mail/default", {server.server()});
  sv.ini.set("feedback/sender", {"fb@example.in"});
  // The setting holds the protected form; the login at the server needs the plain password back.
  sv.ini.set("feedback/password", {cred.protect("fbpass")});
  sv.ini.set("feedback/address", {"care@example.in"});
  ctx.company.org_ph1 = " 0184 ";
  ctx.company.org_ph2 = "98";
  auto* f = new compsugg(prog, sv, [] { return std::string(); });
  show(*f);
  auto& u = f->ui();
  // Company name, a comma, then both phones trimmed and joined by one blank. The mail's subject
  // and the end of its text repeat this box.
  EXPECT_EQ(u.name->text(), "VEMO TRADERS, 0184 98");
  EXPECT_FALSE(u.send->isEnabled());
  u.name->setFocus();
  // Send stays disabled until Return is pressed in the name box.
  press(*f, Qt::Key_Return);
  EXPECT_TRUE(u.send->isEnabled());
  u.message->setPlainText("Please add a report");
  msg.answer(choice::ok);
  press(*f, QKC(Qt::AltModifier, Qt::Key_S));
  const auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].rcpt[0].find("care@example.in"), std::string::npos);
  EXPECT_NE(mails[0].data.find("Subject: Suggetions From VEMO TRADERS, 0184 98"),
            std::string::npos);
  // The signature follows the message directly, with no blank or line break between them.
  EXPECT_NE(mails[0].data.find("Please add a reportFrom VEMO TRADERS, 0184 98"), std::string::npos);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(notices_forms_test, a_missing_remote_support_program_leads_to_the_download_question) {
  std::filesystem::create_directories(dir / "pf");
  // A stub that merely has to exist: the start below is recorded and runs nothing.
  std::ofstream(dir / "pf" / "second.exe") << "MZ";
  sv.ini.set("remote_support/first_name", {"Desk One"});
  sv.ini.set("remote_support/first_program", {"deskone.exe"});
  sv.ini.set("remote_support/first_download", {"https://one.example/get"});
  sv.ini.set("remote_support/second_name", {"Desk Two"});
  // The paths are tried in order: the one under x86 does not exist, so the second is started.
  sv.ini.set("remote_support/second_paths",
             {(dir / "x86" / "second.exe").string(), (dir / "pf" / "second.exe").string()});
  std::vector<std::string> opened, started;
  sv.host.open_url = [&](const std::string& a) { opened.push_back(a); };
  sv.host.start = [&](const std::string& p, const std::vector<std::string>&, const std::string&) {
    started.push_back(p);
    // Reports a successful start, after which the form closes; the download question leaves it
    // open.
    return true;
  };
  auto* f = new online(prog, sv);
  show(*f);
  EXPECT_EQ(f->ui().first->text(), "Desk One");
  // Answering no must open nothing; the same button then asks again, and yes opens the download
  // page.
  msg.answer(choice::no);
  f->ui().first->click();
  EXPECT_TRUE(opened.empty());
  msg.answer(choice::yes);
  f->ui().first->click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://one.example/get"});
  EXPECT_EQ(msg.log().back().what, vemo::runtime::shown::kind::box);
  EXPECT_EQ(msg.log().back().set, vemo::runtime::buttons::yes_no);
  EXPECT_TRUE(f->isVisible());
  f->ui().second->click();
  EXPECT_EQ(started, std::vector<std::string>{(dir / "pf" / "second.exe").string()});
  EXPECT_FALSE(f->isVisible());
}

TEST_F(notices_forms_test, every_screen_is_reached_by_its_name) {
  output::register_names(prog, sv);
  for (std::string_view n : {names::whatsapp.text, names::whatest.text, names::watset.text,
                             names::sendsms.text, names::sticker.text, names::ltrhead.text,
                             names::contactus.text, names::compsugg.text, names::online.text})
    EXPECT_TRUE(prog.forms().has(n)) << n;
  sv.ini.set("contact/line1", {"VEMO SOFTWARE"});
  sv.ini.set("contact/line2", {"Phone 0184-1"});
  bool seen = false;
  // Set up before open, which blocks while the form is modal; the Escape at the end of the
  // callback closes the form and lets open return.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<contactus*>(w);
    ASSERT_TRUE(f);
    // The two contact settings appear as one text, a line each.
    EXPECT_EQ(f->ui().lines->text(), "VEMO SOFTWARE\nPhone 0184-1");
    seen = true;
    press(*f, Qt::Key_Escape);
  });
  prog.forms().open(names::contactus);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vemo::output::notices
