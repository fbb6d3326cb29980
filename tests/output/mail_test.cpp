// Mail through SMTP: the server by the sender's domain, the mail's parts at a
// local SMTP server, and the messages of the outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "output/mail.h"
#include "runtime/scripted_messages.h"
#include "local_smtp.h"
#include "support/temp_folder.h"

namespace vemo::testing {
namespace {

// The part after the @ decides as a whole and without regard to case: gmx.com and yandex.ru share
// their first letters with known domains and still get the fallback, as does a sender without an
// @. ymail.com goes to the Yahoo server.
TEST(mail_test, the_server_follows_the_whole_domain_of_the_sender) {
  output::mail_settings s;
  s.fallback = "mail.example.in";
  struct {
    const char* sender;
    std::string server;
  } cases[] = {{"ram@gmail.com", s.gmail},           {"RAM@GMAIL.COM", s.gmail},
               {"ram@yahoo.co.in", s.yahoo},         {"ram@ymail.com", s.yahoo},
               {"ram@rediffmail.com", s.rediff},     {"ram@gmx.com", "mail.example.in"},
               {"ram@yandex.ru", "mail.example.in"}, {"ram@rediff.example", "mail.example.in"},
               {"no-at-sign", "mail.example.in"}};
  for (const auto& c : cases) EXPECT_EQ(output::server_for(c.sender, s), c.server) << c.sender;
}

// Blanks around a name are cut and empty entries dropped, so ",," adds nothing and a blank list is
// empty.
TEST(mail_test, lists_split_at_their_commas) {
  EXPECT_EQ(output::split_list(" a.pdf, b.pdf ,,c.pdf"),
            (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
  EXPECT_TRUE(output::split_list(" ").empty());
}

// The server member is already listening when the constructor's body runs, so its port can go into
// s.fallback. The sender's domain, shop.in, belongs to no listed provider, which is what leads the
// mails to this server. The attachments must exist on disk before a test names them.
class mail_send_test : public ::testing::Test {
 protected:
  mail_send_test() : dir(fresh_folder("vemo_mail")) {
    s.fallback = server.server();
    for (const char* f : {"inv-G12-(1).pdf", "inv-G12-(2).pdf"})
      std::ofstream(dir / f) << "%PDF-1.4 " << f;
  }
  ~mail_send_test() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  local_smtp server{"me@shop.in", "s3cret"};
  output::mail_settings s;
  runtime::scripted_messages msg;
};

TEST_F(mail_send_test, a_mail_with_two_attachments_reaches_the_server) {
  const std::string files =
      (dir / "inv-G12-(1).pdf").string() + "," + (dir / "inv-G12-(2).pdf").string();
  EXPECT_TRUE(output::yahoomail(msg, s, "me@shop.in", "s3cret", "ram@example.in",
                                "Invoice G-12 Dated 05/04/2024", "Dear Sir,\nPlease find.", files,
                                3));
  auto mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  // The server keeps the command as it came, so this comparison also shows that no parameter
  // followed the address.
  EXPECT_EQ(mails[0].from, "MAIL FROM:<me@shop.in>");
  EXPECT_EQ(mails[0].rcpt, std::vector<std::string>{"RCPT TO:<ram@example.in>"});
  const std::string& d = mails[0].data;
  EXPECT_NE(d.find("Subject: Invoice G-12 Dated 05/04/2024"), std::string::npos);
  EXPECT_NE(d.find("filename=\"inv-G12-(1).pdf\""), std::string::npos);
  EXPECT_NE(d.find("filename=\"inv-G12-(2).pdf\""), std::string::npos);
  EXPECT_NE(d.find("Please find."), std::string::npos);
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Your mail send to ram@example.in");
}

// The last argument selects the messages: 3 reports the outcome, 2 thanks the user after a sent
// mail, and 4 stays silent whether the mail went or failed. The server would take MAIL without a
// login, so no mail after the wrong password means that the client itself stopped.
TEST_F(mail_send_test, failures_and_silent_mails) {
  struct {
    const char* password;
    const char* to;
    int kind;
    // A running total, since one server serves the whole table: 0, 0, 0, then 1 and 2.
    size_t mails;
    std::string shown;
  } cases[] = {
      {"wrong", "ram@example.in", 3, 0,
       "Sorry... Some problem facing sending mail.. Try Next Time"},
      {"wrong", "ram@example.in", 4, 0, ""},
      {"s3cret", " ", 4, 0, ""},  // no recipient: nothing is sent
      {"s3cret", "ram@example.in", 4, 1, ""},
      {"s3cret", "ram@example.in", 2, 2,
       "Your Suggestion very Precious for Us we shell be Consider your Suggestions Thanks with "
       "Regard (VEMO+ Sofwares) "},
  };
  for (const auto& c : cases) {
    // Empties the log, so that the size checked below is that of this case alone.
    msg.clear();
    if (!c.shown.empty()) msg.answer(runtime::choice::ok);
    output::yahoomail(msg, s, "me@shop.in", c.password, c.to, "S", "T", "", c.kind);
    EXPECT_EQ(server.mails().size(), c.mails) << c.password << c.kind;
    if (c.shown.empty()) {
      EXPECT_TRUE(msg.log().empty()) << c.kind;
    } else {
      ASSERT_EQ(msg.log().size(), 1u);
      EXPECT_EQ(msg.log()[0].text, c.shown);
    }
  }
}

}  // namespace
}  // namespace vemo::testing
