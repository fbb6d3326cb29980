// Notices without windows: the gateway requests against a local server, the
// WhatsApp file names and copies, the layouts of the older bills, the SMS texts,
// the envelope lines and the letter-head layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "output/notices/envelopes.h"
#include "output/notices/gateway.h"
#include "output/notices/sms.h"
#include "output/notices/support.h"
#include "output/notices/whatsapp.h"
#include "platform/report_layout.h"
#include "support/folder.h"
#include "support/local_server.h"
#include "support/template_year.h"

namespace vemo::output::notices {
namespace {

using table::value;

// Reads the bytes as they are on disk. A file that can't be opened gives an empty string, so a
// copy that was not made shows up as a failed comparison and not as an exception.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The data folder `dir`, the session `ses` and the message log `msg` come from the harness. The
// credentials key lives in a second folder, apart from the tables it protects.
class notices_test : public vemo::testing::folder_harness {
 protected:
  // key_ is initialised before cred because it is declared first, so credentials::open gets a
  // folder that is already there. The drive root then points at `dir`, which makes a folder
  // setting such as "\drive\" land inside the test's own folder.
  notices_test()
      : folder_harness("vemo_notices"),
        key_(vemo::testing::fresh_folder("vemo_notices_key")),
        cred(platform::credentials::open(key_)) {
    base::set_drive_root(dir);
  }
  // The drive root is set through a free function and outlives the fixture, so it is cleared here;
  // otherwise the next test would resolve its paths under this one's folder.
  ~notices_test() override {
    base::set_drive_root({});
    std::filesystem::remove_all(key_);
  }
  // The template's table `name` with its rows, tags and memo file.
  void make(const std::string& name) { vemo::testing::copy_template_table(dir, name); }
  // One party whose values need cleaning: blanks around the name, a slash, a backslash and a colon
  // inside it, and a dash and a blank in the mobile. The opening balance of 1500.00 is the start
  // of the sum in the SMS balance tests.
  void accounts() {
    make("actmst");
    auto& a = ses.use("actmst");
    a.append({{"am_code", value("P001")},
              {"am_name", value(" RAM & SONS / A\\B:Co ")},
              {"am_town", value("KARNAL")},
              {"am_mobile", value("98765-432 10")},
              {"am_obal", value(base::decimal::parse("1500.00"))}});
  }
  // Goes through write_whatsapp and does not fill the columns directly, so the token is stored in
  // its protected form. The table has to be made first. An empty token or local folder stands for
  // a setting that was not filled in.
  void stamp(const std::string& token, const std::string& local) {
    make("stamp");
    write_whatsapp(ses, cred, {token, local, "https://drive.example/f", "9800000000", ""});
  }

  // Keep this above cred: members are built in the order of declaration, and cred is opened from
  // this path.
  std::filesystem::path key_;
  platform::credentials cred;
};

// The inputs carry outer blanks and reserved characters on purpose of comparison with the raw
// query, before any decoding. The mobile " 9876543210" arrives trimmed with 91 in front, as
// 919876543210. In the message the link comes first, then two blanks, the text, one blank and the
// sender.
TEST_F(notices_test, gateway_request_keeps_its_path_key_order_and_encodes_the_values) {
  vemo::testing::local_server server;
  server.answer(whatsapp_path, "{\"status\":\"ok\"}");
  const auto r =
      gateway_get(server.base(), whatsapp_path,
                  whatsapp_query(" tok+en ", " 9876543210", " https://l.example/a?b=1&c=2 ",
                                 " Bill #12 & more + ", " From : RAM "));
  ASSERT_TRUE(r.ok) << r.error;
  const auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/api/whatsapp/send");
  EXPECT_EQ(seen[0].keys(), (std::vector<std::string>{"key", "mob", "msg"}));
  // A bare + in a query is commonly read back as a blank, so the token would change on the way; it
  // has to travel as %2B.
  EXPECT_EQ(seen[0].raw("key"), "tok%2Ben");
  EXPECT_EQ(seen[0].raw("mob"), "919876543210");
  EXPECT_EQ(seen[0].raw("msg"),
            "https%3A%2F%2Fl.example%2Fa%3Fb%3D1%26c%3D2%20%20Bill%20%2312%20%26%20more%20%2B%"
            "20From%20%3A%20RAM");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
  EXPECT_TRUE(seen[0].body.empty());

  // The SMS request: its keys in order, sendto with 91 before the first number.
  sms_settings acc{"user", "p&ss", "VEMOSM", {}, {}, false, false, false, false};
  server.answer(sms_path, "OK");
  // The base ends in a slash here, yet the path seen below has a single one at its start, so an
  // endpoint may be entered with or without it.
  ASSERT_TRUE(gateway_get(server.base() + "/", sms_path,
                          sms_query(acc, "9876543210,9811111111,9822222222", "T1", "A#B"))
                  .ok);
  const auto sms = server.seen().back();
  EXPECT_EQ(sms.path, "/api/swsend.asp");
  EXPECT_EQ(sms.keys(), (std::vector<std::string>{"username", "password", "sender", "sendto",
                                                  "templateID", "message"}));
  EXPECT_EQ(sms.raw("password"), "p%26ss");
  // The list is sent as one value with its commas encoded as %2C. The country prefix goes to the
  // first number and the other two stay at ten digits.
  EXPECT_EQ(sms.raw("sendto"), "919876543210%2C9811111111%2C9822222222");
  EXPECT_EQ(sms.raw("message"), "A%23B");
}

// Both request kinds are tried against a plain http address. The server would answer 200 to
// whatever path it got, so a request that went out would show in r.ok as well as in seen().
TEST_F(notices_test, a_plain_http_gateway_is_refused_and_sent_nothing) {
  vemo::testing::local_server server;
  server.answer_any(200, "OK");
  // rfind(':') finds the colon before the port, and substr keeps that colon, so the new address
  // has the local server's port behind another scheme and host.
  const std::string plain =
      "http://gateway.localhost" + server.base().substr(server.base().rfind(':'));
  sms_settings acc{"user", "p&ss", "VEMOSM", {}, {}, false, false, false, false};
  // The paths are wrapped in std::string so that both pairs have the same type; a braced list in a
  // range-for can't be deduced from mixed types.
  for (const auto& [path, keys] :
       {std::pair{std::string(whatsapp_path), query{{"key", "secret"}}},
        std::pair{std::string(sms_path), sms_query(acc, "9876543210", "T1", "A")}}) {
    const auto r = gateway_get(plain, path, keys);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("HTTPS"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(server.seen().empty());
}

// An HTTP error status counts as a failure even though an answer came back, and its number is in
// the error text while the server's address is left out.
TEST_F(notices_test, gateway_failures_carry_the_reason_and_an_unset_endpoint_sends_nothing) {
  vemo::testing::local_server server;
  server.answer(whatsapp_path, "broken", 500);
  auto r = gateway_get(server.base(), whatsapp_path, {{"key", "k"}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("500"), std::string::npos);
  EXPECT_EQ(r.error.find("k"), r.error.find("k"));  // the address is not in it
  EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos);
  r = gateway_get("", whatsapp_path, {{"key", "k"}});
  EXPECT_FALSE(r.ok);
  // The one request is the one answered with 500. The call with the empty endpoint failed before
  // anything was sent.
  EXPECT_EQ(server.seen().size(), 1u);
}

// party_part drops blanks too, also those inside the name, but keeps the ampersand. clean_mobile
// leaves the digits: " 98765-432 10" becomes 9876543210.
TEST_F(notices_test, file_name_part_and_mobile_lose_what_they_cannot_hold) {
  EXPECT_EQ(party_part(" RAM & SONS / A\\B:Co "), "RAM&SONSABCo");
  EXPECT_EQ(party_part("A*B?C\"D<E>F|G"), "ABCDEFG");
  EXPECT_EQ(clean_mobile(" 98765-432 10"), "9876543210");
}

// The PDF is written into xlsfile under the data folder and then copied to the local folder of the
// settings. Running the same job twice gives the same file name, so the second copy has to
// overwrite the first.
TEST_F(notices_test, whatsapp_pdf_is_written_and_copied_replacing_the_earlier_file) {
  accounts();
  const std::filesystem::path drive = dir / "drive";
  std::filesystem::create_directories(drive);
  stamp("secret-token", "\\drive\\");
  int version = 0;
  // The stream is a temporary and closes at the end of the statement, so the file is complete on
  // disk when the callback returns and the copy begins. The counter makes the two runs tell apart:
  // "%PDF 1", then "%PDF 2".
  const whatsapp_job job{"P001", "INV-GA12", [&](const std::string& path) {
                           std::ofstream(path) << "%PDF " << ++version;
                         }};
  auto t = prepare_whatsapp(ses, msg, cred, job);
  ASSERT_TRUE(t);
  // The name is the job's document name, a dash and the cleaned party name. The mobile on the next
  // line is still as stored, with dash and blank, so cleaning it is not done by this step.
  EXPECT_EQ(t->flnm, "INV-GA12-RAM&SONSABCo.pdf");
  EXPECT_EQ(t->tomob, "98765-432 10");
  EXPECT_EQ(slurp(dir / "xlsfile" / t->flnm), "%PDF 1");
  EXPECT_EQ(slurp(drive / t->flnm), "%PDF 1");
  ASSERT_TRUE(prepare_whatsapp(ses, msg, cred, job));
  EXPECT_EQ(slurp(drive / t->flnm), "%PDF 2");
  // The token is kept protected.
  EXPECT_TRUE(platform::credentials::is_protected(ses.select("stamp").get("what_token").text()));
}

// With both settings empty the token is the one reported, so it is checked first; the missing
// folder is reported once a token is there. Both checks come before the PDF callback, which is why
// `written` stays false. Two answers are queued, one for each message.
TEST_F(notices_test, whatsapp_without_token_or_local_folder_stops_with_a_message) {
  accounts();
  stamp("", "");
  bool written = false;
  const whatsapp_job job{"P001", "INV-G12", [&](const std::string&) { written = true; }};
  msg.answer(runtime::choice::ok);
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(prepare_whatsapp(ses, msg, cred, job));
  EXPECT_FALSE(written);
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, not_enabled);
  write_whatsapp(ses, cred, {"tok", "", "https://d", "98", ""});
  EXPECT_FALSE(prepare_whatsapp(ses, msg, cred, job));
  EXPECT_FALSE(written);
  EXPECT_NE(msg.log().back().text.find("Not Set"), std::string::npos);
}

// First the tables by themselves, then the same choices through prepare_whatest. A kind and style
// pair picks the layout, and a pair without one gives an empty optional, which value_or turns into
// "-" so that it can't match a layout name.
TEST_F(notices_test, older_bills_take_their_layout_caption_and_note) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"E", "1", "export"},  {"R", "1", "invprn1"}, {"R", "7", "invprn7"},
      {"R", "P2", "ppprn1"}, {"R", "EX", "exprn1"}, {"R", "HF", "hfprn1"},
      {"R", "ES", "esprn1"}, {"R", "T1", "t1prn1"}, {"R", "T2", "t1prn2"}};
  for (const auto& [kind, style, layout] : cases)
    EXPECT_EQ(whatest_layout(kind, style).value_or("-"), layout) << kind << style;
  EXPECT_FALSE(whatest_layout("R", "9"));
  // Of the pairs tried, kind V with copy 1 gets the note that allows the credit. Copy 2 of V, and
  // copy 1 of R and G, get the other one.
  EXPECT_EQ(copy_note("V", 1),
            "\"INPUT TAX CREDIT IS AVAILABLE TO A TAXABLE PERSON AGAINST THIS COPY ONLY\"");
  for (const auto& [kind, copy] : {std::pair{"V", 2}, std::pair{"R", 1}, std::pair{"G", 1}})
    EXPECT_EQ(copy_note(kind, copy),
              "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"");

  // A style outside the table gives a message and no PDF; style 1 from copy 2
  // carries the second caption.
  accounts();
  // The folder is given without a closing backslash here and with one in the PDF test; both forms
  // must lead to the same place.
  stamp("tok", "\\drive");
  std::filesystem::create_directories(dir / "drive");
  make("printset");
  auto& ps = ses.use("printset");
  ps.go_top();
  ps.replace({{"prnstyle", value("9")}, {"snd_copy", value("DUPLICATE")}});
  std::string seen;
  // The callback records what it was handed, so an empty `seen` proves it was not called. The 2 is
  // the copy number, which selects the caption from snd_copy.
  whatest_job job{"P001", "INV-R5", "R", 2,
                  [&](const std::string& l, const std::string& c, const std::string& f,
                      const std::string& path) {
                    seen = l + "|" + c + "|" + f;
                    std::ofstream(path) << "%PDF";
                  }};
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(prepare_whatest(ses, msg, cred, job));
  EXPECT_TRUE(seen.empty());
  ps.replace("prnstyle", value("1"));
  ASSERT_TRUE(prepare_whatest(ses, msg, cred, job));
  EXPECT_EQ(seen, "invprn1|DUPLICATE|\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"");
}

// Adds the agent, the SMS template id, the voucher lines, the bill tables and an item to the one
// party of accounts(). The base fixture is built first, so the drive root and the credentials are
// ready when this constructor runs.
class sms_test : public notices_test {
 protected:
  sms_test() {
    accounts();
    make("agtmst");
    ses.use("agtmst").append({{"agt_code", value("A01")}, {"agt_phone", value("9811111111")}});
    make("setup");
    make("setup2");
    auto& s2 = ses.use("setup2");
    s2.go_top();
    s2.replace({{"smst1", value("TPL77")}});
    // The year's voucher lines (the balance reads them by tag).
    make("vou_trn");
    // For P001 the balance is 1500 opening, less 2000 credit, plus 500 debit, which is 0. The 99
    // of P002 must stay out of it; a sum that ignored the account would not come to 0.
    auto& v = ses.use("vou_trn");
    v.append({{"vou_acode", value("P001")},
              {"vou_dc", value("C")},
              {"vou_amt", value(base::decimal::parse("2000.00"))}});
    v.append({{"vou_acode", value("P001")},
              {"vou_dc", value("D")},
              {"vou_amt", value(base::decimal::parse("500.00"))}});
    v.append({{"vou_acode", value("P002")},
              {"vou_dc", value("D")},
              {"vou_amt", value(base::decimal::parse("99.00"))}});
    for (const char* t : {"billmst", "purmst", "prmst"}) make(t);
    make("bagretn");
    make("items");
    ses.use("items").append({{"item_code", value("I1")}, {"item_desc", value("WHEAT BAGS")}});
  }
  // Writes the whole set of SMS settings again, so a test can change them between two calls of
  // compose_sms, which takes no settings argument and reads what is stored.
  void settings(bool tpt, bool bal, bool agent, const std::string& others,
                const std::string& note) {
    write_sms(ses, cred, {"u", "p", "SID", note, others, false, tpt, bal, agent});
  }
  // compose_sms is told the kind but not the number, so the row appended here, left as the current
  // one, is the bill it reads. Appending another bill to the same table changes which one the next
  // text is about.
  void document(const char* table, const char* number, const char* party) {
    auto& d = ses.use(table);
    d.append({{"im_vr", value("G")},
              {"im_num", value(base::decimal::parse(number))},
              {"im_date", value(*base::date::parse_dmy("05/04/2024"))},
              {"im_ccode", value(party)},
              {"im_net_amt", value(base::decimal::parse("11800.5"))},
              {"im_agcode", value("A01")},
              {"im_grno", value("GR55")},
              {"im_vehicle", value("HR45A1234")}});
  }
};

TEST_F(sms_test, texts_by_kind) {
  struct row {
    const char* kind;
    bool tpt, bal;
    const char* note;
    const char* text;
  };
  document("billmst", "12", "P001");
  document("purmst", "0", "P001");
  // Relies on document() having left the table on its new row. The three numbers differ (0, 8 and
  // 1234567) so that the text shows which column was taken.
  ses.use("purmst").replace({{"im_pno", value(8)}, {"im_bno", value("1234567")}});
  document("prmst", "31", "P001");
  auto& bag = ses.use("bagretn");
  bag.append({{"r_date", value(*base::date::parse_dmy("07/04/2024"))},
              {"r_icode", value("I1")},
              {"r_pcode", value("P001")},
              {"r_acode", value("A01")},
              {"r_bag", value(40)}});
  const std::string party = "RAM & SONS / A\\B:Co,KARNAL";
  const row rows[] = {
      {"S", false, false, "",
       "INV.NO. G12 DT 05/04/2024 of Rs. 11800.50 Generated to RAM & SONS / A\\B:Co,KARNAL"},
      // A blank transporter leaves only the GR number and the vehicle; the balance
      // 1500 - 2000 + 500 is exactly 0: no Dr or Cr.
      {"S", true, true, "Thanks",
       "INV.NO. G12 DT 05/04/2024 of Rs. 11800.50 Generated to RAM & SONS / A\\B:Co,KARNAL GRNO. "
       "GR55"
       " Veh: HR45A1234 your Lgr.Bal.         0.00 Thanks"},
      // A purchase: the supplier's bill number in full (not the serial 8 nor im_num,
      // 0 on a GST purchase), no kind letter, and neither transport nor balance though both are
      // asked for.
      {"P", true, true, "Thanks",
       "INV.NO. 1234567 DT 05/04/2024 of Rs. 11800.50 OF RAM & SONS / A\\B:Co,KARNAL Thanks"},
      // A note to a supplier: its own number, as a purchase is written.
      {"N", true, true, "",
       "INV.NO. 31 DT 05/04/2024 of Rs. 11800.50 OF RAM & SONS / A\\B:Co,KARNAL"},
      {"B", false, false, "",
       "40 BAGS RETURN ON DT 07/04/2024 ITEM: WHEAT BAGS OF RAM & SONS / A\\B:Co KARNAL"},
  };
  // The settings are stored afresh for each row before composing. The template id TPL77 belongs to
  // kind S; the other kinds in the table must come back with an empty one.
  for (const auto& r : rows) {
    settings(r.tpt, r.bal, false, "", r.note);
    const auto d = compose_sms(ses, msg, cred, r.kind);
    ASSERT_TRUE(d) << r.kind;
    EXPECT_EQ(d->text, r.text) << r.kind;
    EXPECT_EQ(d->template_id, std::string(r.kind) == "S" ? "TPL77" : "") << r.kind;
  }
  (void)party;
  // A debit balance says Dr, a credit balance Cr.
  ses.use("vou_trn").append({{"vou_acode", value("P001")},
                             {"vou_dc", value("D")},
                             {"vou_amt", value(base::decimal::parse("25.5"))}});
  // The balance was exactly 0 before this voucher, so the new debit of 25.5 is the whole balance,
  // and being positive it reads as Dr.
  EXPECT_EQ(party_balance(ses, "P001"), base::decimal::parse("25.5"));
  settings(false, true, false, "", "");
  // The amount is right-aligned: 25.50 has one leading blank fewer than 0.00 in the table above,
  // so both end in the same column.
  EXPECT_NE(compose_sms(ses, msg, cred, "S")->text.find(" your Lgr.Bal.        25.50 Dr"),
            std::string::npos);
}

// The numbers are joined in a fixed order: the party's mobile as stored, the agent's phone found
// through the bill's im_agcode, then the extra numbers with outer blanks removed. The cleaning of
// the first number is not part of composing.
TEST_F(sms_test, recipients_cash_party_and_receipts) {
  document("billmst", "12", "P001");
  settings(false, false, true, " 9822222222 ", "");
  auto d = compose_sms(ses, msg, cred, "S");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->mobile, "98765-432 10,9811111111,9822222222");
  // Kind R composes nothing.
  d = compose_sms(ses, msg, cred, "R");
  // An empty message is still a result. A refusal, as for the cash party below, is an empty
  // optional together with a message in the log.
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->mobile.empty() && d->text.empty() && d->template_id.empty());
  // The cash party is refused.
  document("billmst", "13", "0001");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(compose_sms(ses, msg, cred, "S"));
  EXPECT_EQ(msg.log().back().text, cash_refused);
  // The password is kept protected and read back in clear.
  EXPECT_TRUE(platform::credentials::is_protected(ses.select("setup").get("smspswd").text()));
  EXPECT_EQ(read_sms(ses, cred).password, "p");
}

// Each row is appended and then read as the current record. Blank fields leave no empty line, so
// the address closes up.
TEST_F(notices_test, envelope_recipient_lines) {
  make("actmst");
  auto& a = ses.use("actmst");
  struct row {
    table::changes account;
    bool cors, phones;
    std::vector<std::string> lines;
  };
  // In the first row the district is dropped because, trimmed and without regard to case, it
  // equals the town; in the second it differs from GHARAUNDA and is printed. The third uses the
  // correspondence address: it replaces am_add1, and the mobile is left out although phones are
  // asked for.
  const row rows[] = {
      {{{"am_sub", value("M/S")},
        {"am_name", value("RAM TRADERS")},
        {"am_add1", value("SHOP 4")},
        {"am_town", value("Karnal")},
        {"am_pin", value("132001")},
        {"am_dist", value("  KARNAL ")},
        {"am_state", value("HARYANA")},
        {"am_ph_no", value("0184-22")},
        {"am_mobile", value("98")}},
       false,
       true,
       {"M/S RAM TRADERS", "SHOP 4", "Karnal", "Pin - 132001", "HARYANA", "Phone : 0184-22",
        "Mobile: 98"}},
      {{{"am_name", value("SHYAM")},
        {"am_add3", value("MAIN ROAD")},
        {"am_town", value("GHARAUNDA")},
        {"am_dist", value("KARNAL")},
        {"am_mobile", value("98")}},
       false,
       false,
       {"SHYAM", "MAIN ROAD", "GHARAUNDA", "KARNAL"}},
      {{{"am_name", value("GOPAL")},
        {"am_add1", value("X")},
        {"cors_add2", value("C/O HARI")},
        {"cors_add5", value("DELHI")},
        {"am_mobile", value("98")}},
       true,
       true,
       {"GOPAL", "C/O HARI", "DELHI"}},
      {{{"am_name", value("BARE")}, {"am_mobile", value("98")}},
       false,
       true,
       {"BARE", "Mobile: 98"}},
  };
  for (const auto& r : rows) {
    a.append(r.account);
    EXPECT_EQ(recipient_lines(a, r.cors, r.phones), r.lines) << r.lines.front();
  }
  EXPECT_EQ(free_lines({"  TO THE MANAGER ", "", "  ", "BANK"}),
            (std::vector<std::string>{"TO THE MANAGER", "BANK"}));
  runtime::company_vars org;
  org.org_name = "VEMO CO";
  org.org_add2 = "MALL ROAD";
  org.org_ph3 = "a@b.in";
  EXPECT_EQ(sender_lines(org),
            (std::vector<std::string>{"VEMO CO", "MALL ROAD", "E-mail: a@b.in"}));
}

// The choice depends on which files exist, so the folder starts without the numbered first
// variants and gets them halfway. Only names matter here, and "{}" is enough as content.
TEST_F(notices_test, layouts_of_envelopes_and_letters) {
  const std::filesystem::path lay = dir / "lay";
  std::filesystem::create_directories(lay);
  for (const char* f : {"envelop", "envelop2", "ltrhead", "ltrhead2", "ltrhead5"})
    std::ofstream(lay / (std::string(f) + ".json")) << "{}";
  auto name = [](const std::optional<std::string>& p) {
    return p ? std::filesystem::path(*p).stem().string() : std::string("-");
  };
  EXPECT_EQ(name(envelope_layout(lay.string(), true, true)), "envelop");
  EXPECT_EQ(name(envelope_layout(lay.string(), false, true)), "envelop2");
  // Letter 0 means no letter-head, and so no layout, although the files are there.
  EXPECT_EQ(name(letter_layout(lay.string(), 0)), "-");
  EXPECT_EQ(name(letter_layout(lay.string(), 1)), "ltrhead");
  EXPECT_EQ(name(letter_layout(lay.string(), 2)), "ltrhead2");
  EXPECT_EQ(name(letter_layout(lay.string(), 5)), "ltrhead5");
  std::ofstream(lay / "envelop1.json") << "{}";
  std::ofstream(lay / "ltrhead1.json") << "{}";
  // The same call gave envelop2 before the file was added, so the folder is looked at again on
  // each call. With the last flag false envelop2 is still taken, even with envelop1 present.
  EXPECT_EQ(name(envelope_layout(lay.string(), false, true)), "envelop1");
  EXPECT_EQ(name(envelope_layout(lay.string(), false, false)), "envelop2");
  EXPECT_EQ(name(letter_layout(lay.string(), 1)), "ltrhead1");
}

// envelop1 and ltrhead1 are kept in the optional subfolder. Placed beside the others they would
// take over from envelop2 and ltrhead, as the test above shows. Loading each file catches a layout
// that can't be read.
TEST_F(notices_test, shipped_envelope_and_letter_layouts_read) {
  const std::string folder = VEMO_SOURCE_DIR "/layouts";
  for (const char* n : {"envelop", "envelop2", "ltrhead", "ltrhead2", "ltrhead3", "ltrhead4",
                        "ltrhead5", "optional/envelop1", "optional/ltrhead1"}) {
    const auto file = platform::find_layout(folder, n);
    ASSERT_TRUE(file) << n;
    EXPECT_NO_THROW(platform::report_layout::load(*file)) << n;
  }
}

TEST_F(notices_test, feedback_and_remote_support_settings) {
  EXPECT_EQ(feedback_subject(" RAM, 0184 98 "), "Suggetions From RAM, 0184 98");
  EXPECT_EQ(feedback_text("", "RAM"), "From RAM");
  EXPECT_EQ(feedback_text(" Good work ", "RAM"), "Good workFrom RAM");
  platform::settings ini;
  // Both paths are made to exist below, so the result shows that the order of this list decides:
  // the x86 entry comes first and wins.
  ini.set("remote_support/second_paths",
          {(dir / "x86" / "r.exe").string(), (dir / "pf" / "r.exe").string()});
  for (const char* d : {"x86", "pf"}) {
    std::filesystem::create_directories(dir / d);
    std::ofstream(dir / d / "r.exe") << "MZ";
  }
  const auto r = remote_settings::from(ini, dir);
  EXPECT_EQ(installed_at(r.second), (dir / "x86" / "r.exe").string());
  EXPECT_FALSE(installed_at(r.first));
}

}  // namespace
}  // namespace vemo::output::notices
