// The mail composer: a mail from it reaches a server SMTP server with both
// attachments, a wrong password fails with the composer's message, the
// remembered password is kept protected, and the box rules.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>

#include "../local_smtp.h"
#include "base/text.h"
#include "harness.h"
#include "output/forms/sendmail.h"
#include "platform/forms/choice_list.h"
#include "support/services.h"
#include "support/template_year.h"
#include "ui_sendmail.h"

namespace vemo::output::testing {
namespace {

using QKC = QKeyCombination;
using table::value;

// A year folder with three accounts, two waiting attachments and a local mail server. The order of
// the bases matters: output_test comes first because with_services is built from its session
// `ses`.
class sendmail_test : public output_test, public vemo::testing::with_services {
 protected:
  sendmail_test() : with_services(ses, "vemo_mail_key") {
    // The tables have to be in the folder before `ses` opens one of them below.
    vemo::testing::copy_template_year(dir);
    std::filesystem::copy_file(vemo::testing::top_template() / "stamp.dbf", dir / "stamp.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    auto& a = ses.use("actmst");
    // P002 goes in before P001, so a list that shows RAM TRADERS first cannot simply be following
    // the order of entry. The bank has another account type and serves as the entry to be left
    // out.
    a.append({{"am_code", value("P002")},
              {"am_type", value("1004")},
              {"am_name", value("SHYAM & SONS")},
              {"am_email", value("shyam@example.in")}});
    a.append({{"am_code", value("P001")},
              {"am_type", value("1004")},
              {"am_name", value("RAM TRADERS")},
              {"am_email", value("ram@example.in")}});
    a.append({{"am_code", value("B001")},
              {"am_type", value("0801")},
              {"am_name", value("BANK")},
              {"am_email", value("bank@example.in")}});
    // Members are built before this body runs, so the server can already give its address.
    sv.ini.set("mail/default", {server.server()});
    for (const char* f : {"inv-G12-(1).pdf", "inv-G12-(2).pdf"}) {
      std::ofstream(dir / f) << "%PDF-1.4 " << f;
      // Joins the full paths with a comma between them and none at the end, the form in which the
      // composer takes its attachments.
      files += (files.empty() ? "" : ",") + (dir / f).string();
    }
  }

  sendmail& open(mail_fields f) {
    // Made on the heap because the tests go on using the composer after this returns, and one of
    // them has two open at once.
    auto* m = new sendmail(prog, sv, f);
    show(*m);
    return *m;
  }
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    // Selecting everything makes the typed text replace what the field was filled with, rather
    // than add to it.
    e->selectAll();
    QTest::keyClicks(e, t);
  }

  // The one mailbox and password the server accepts; the test with another password expects no
  // mail to arrive.
  vemo::testing::local_smtp server{"me@shop.in", "s3cret"};
  std::string files;
  const mail_fields bill{"ram@example.in", "", "Invoice G-12 Dated 05/04/2024",
                         "Open This file in ADOBE READER"};
};

TEST_F(sendmail_test, a_mail_reaches_the_server_with_both_attachments) {
  mail_fields f = bill;
  f.attachments = files;
  auto& m = open(f);
  type(m.ui().ymail, "me@shop.in");
  type(m.ui().ypswd, "s3cret");
  press(m, QKC(Qt::AltModifier, Qt::Key_S));
  // Read without waiting, so the whole exchange with the server has to be finished when the key
  // press returns.
  auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  const std::string& d = mails[0].data;
  EXPECT_NE(d.find("Subject: Invoice G-12 Dated 05/04/2024"), std::string::npos);
  EXPECT_NE(d.find("filename=\"inv-G12-(1).pdf\""), std::string::npos);
  EXPECT_NE(d.find("filename=\"inv-G12-(2).pdf\""), std::string::npos);
  EXPECT_NE(d.find("Open This file in ADOBE READER"), std::string::npos);
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Your mail send to ram@example.in"});
  EXPECT_TRUE(m.isVisible());  // stays open after sending
}

TEST_F(sendmail_test, a_wrong_password_fails_with_the_composers_message) {
  auto& m = open(bill);
  type(m.ui().ymail, "me@shop.in");
  type(m.ui().ypswd, "wrong");
  // The answer is queued before send(), since the message box takes it while send() is still
  // running.
  msg.answer(runtime::choice::ok);
  m.send();
  EXPECT_TRUE(server.mails().empty());
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Sorry... Some problem facing sending mail.. Try Next Time");
  EXPECT_EQ(msg.log()[0].detail, "Vemo Plus Software");
}

TEST_F(sendmail_test, the_remembered_password_is_stored_protected) {
  auto& m = open(bill);
  type(m.ui().ymail, "me@shop.in");
  type(m.ui().ypswd, "s3cret");
  m.remember();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Your Email-ID and Password Save"});
  auto& st = ses.select("stamp");
  st.go_top();
  const std::string stored = st.get("ypswd").text();
  // Three things are needed together: the plain text does not appear in the field, the value is
  // recognised as protected, and it can be turned back into the password.
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  EXPECT_TRUE(platform::credentials::is_protected(stored));
  EXPECT_EQ(cred.reveal(stored), "s3cret");
  // The next composer starts with the remembered mailbox, the password masked.
  auto& again = open(bill);
  EXPECT_EQ(again.ui().ymail->text(), "me@shop.in");
  EXPECT_EQ(again.ui().ypswd->text(), "s3cret");
  EXPECT_EQ(again.ui().ypswd->echoMode(), QLineEdit::Password);
}

TEST_F(sendmail_test, send_follows_the_recipient_and_the_checks_stop_it) {
  auto& m = open({});
  EXPECT_FALSE(m.ui().send->isEnabled());
  EXPECT_FALSE(m.ui().message->isEnabled());
  // One letter is enough to enable the button, so it depends on the field having text and not on a
  // valid address.
  type(m.ui().to, "r");
  EXPECT_TRUE(m.ui().send->isEnabled());
  type(m.ui().subject, "due");
  EXPECT_EQ(m.ui().subject->text(), "DUE");
  m.ui().to->clear();
  EXPECT_FALSE(m.ui().send->isEnabled());

  struct {
    const char* sender;
    const char* password;
    const char* shown;
  } cases[] = {{"", "x", "Please Enter Valid Email ID"},
               {"me@shop.in", "", "Please Enter  Email ID Password "}};
  for (const auto& c : cases) {
    msg.clear();
    m.ui().ymail->setText(c.sender);
    m.ui().ypswd->setText(c.password);
    // Filled again because it was cleared above; each case then lacks only the one field it is
    // about.
    m.ui().to->setText("ram@example.in");
    msg.answer(runtime::choice::ok);
    m.send();
    ASSERT_EQ(msg.log().size(), 1u);
    EXPECT_EQ(msg.log()[0].text, c.shown);
    EXPECT_EQ(msg.log()[0].sign, runtime::icon::stop);
  }
  EXPECT_TRUE(server.mails().empty());
}

TEST_F(sendmail_test, the_system_sender_and_the_party_list) {
  // The system sender comes from the settings, with its password in protected form, while the
  // composer's own mailbox field stays unused.
  sv.ini.set("mail/sender", {"me@shop.in"});
  sv.ini.set("mail/password", {cred.protect("s3cret")});
  auto& m = open({});
  m.ui().autosender->setChecked(true);
  EXPECT_FALSE(m.ui().ymail->isEnabled());
  vemo::testing::when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->list()->count(), 2);
    // Rows count from 0, so this takes the second party, SHYAM & SONS.
    list->list()->setCurrentRow(1);
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
  m.party_list();  // RAM TRADERS, then SHYAM & SONS; the bank is not listed
  EXPECT_EQ(m.ui().to->text(), "shyam@example.in");
  m.save_for_correspondence();
  auto& a = ses.select("actmst");
  // The read is from the current record, so the save has to leave the table on the chosen party.
  // Character fields are padded with blanks, hence the trimming.
  EXPECT_EQ(base::rtrim(a.get("am_code").text()), "P002");
  EXPECT_EQ(base::rtrim(a.get("am_email2").text()), "shyam@example.in");
  m.send();
  ASSERT_EQ(server.mails().size(), 1u);
  // The address fields of the composer were never filled in, so this sender can only be the one
  // from the settings.
  EXPECT_EQ(server.mails()[0].from, "MAIL FROM:<me@shop.in>");
}

}  // namespace
}  // namespace vemo::output::testing
