// The E-Trip form of the VAT bill on screen with a stand-in browser: opened from
// the bill form, the trade list, the login and entry pages filled in passes
// (nothing submitted), the password typed only into the page, VAT-12A previewed,
// and the messages when no address is set, no browser starts or the page stays
// loading.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "base/failure.h"
#include "base/paths.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/choice_list.h"
#include "platform/http.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_etrip.h"
#include "vat/bills/forms/billing.h"
#include "vat/billtools/forms/etrip.h"
#include "vat/menu/steps.h"
#include "vat/names.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;
using strings = std::vector<std::string>;

// Records every call; its page is "complete" once `ready_after` states were asked,
// and holds the fields named in `page`.
struct fake_browser : platform::browser::browser {
  // Points to the fixture's list, because the browser belongs to the form and the calls are read
  // after both are gone.
  strings* calls;
  std::set<std::string> page;
  int ready_after = 0;
  void open() override { calls->push_back("open"); }
  void navigate(const std::string& url) override { calls->push_back("navigate " + url); }
  // Counts down at each question: with 1 the first answer is "loading" and the next "complete". A
  // very large number keeps the page loading for the whole test.
  std::string ready_state() override { return ready_after-- > 0 ? "loading" : "complete"; }
  bool set_field(const std::string& name, const std::string& value) override {
    // A field the page does not have is refused and not recorded, so the calls list holds just
    // what was really filled in.
    if (!page.count(name)) return false;
    calls->push_back(name + "=" + value);
    return true;
  }
};

class etrip_form : public vemo::testing::harness {
 protected:
  etrip_form() {
    // The program folder has to be set before the form or a report looks for its files.
    base::set_program_folder(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    y.ctx.company.org_tin = "03561234567";
    y.account("0020", "MOHAN LAL", {{"am_add1", "12 MALL ROAD"}});
    y.printset({{"itemshow", "Y"}});
    // The amount is given as 1180.5 and must show as 1180.50; the single line added below gives
    // the quantity of 6.
    y.bill("R", 8, date(2024, 6, 5),
           {{"im_ccode", "0020"}, {"im_net_amt", value(decimal::parse("1180.5"))},
            {"im_tpt", "OLD TPT"}});
    y.area("billdata").append({{"id_vr", "R"}, {"id_sr", " "}, {"id_num", value(decimal(8))},
                               {"id_icode", "0012"}, {"id_qty", value(decimal(6))}});
    // Assigned after the company's TIN is set, so that the forms see it too.
    ctx = y.ctx;
    out.address = "https://etrip.example/login";
    out.password = "s3cret";
    // Short pauses and two passes keep the test quick, yet show that a pass fills the entry page
    // again.
    out.pause = std::chrono::milliseconds(1);
    out.passes = 2;
    // Keeps the title and the texts of the first page in place of opening a preview window.
    out.preview = [this](const platform::report_document& d, const std::string& t) {
      previews.push_back(t);
      texts = d.texts(0);
    };
    // Runs when the form asks for a browser, so `page`, `ready_after` and `can_start` can be
    // changed by a test up to that moment.
    out.browser = [this]() -> std::unique_ptr<platform::browser::browser> {
      if (!can_start) throw base::failure("No web browser can be started: chromedriver is not installed");
      auto b = std::make_unique<fake_browser>();
      b->calls = &calls;
      b->page = page;
      b->ready_after = ready_after;
      return b;
    };
    prog.forms().add_form(names::etrip, [this](platform::program& p) {
      return new etrip(p, *y.s, out);
    });
  }
  // The windows are closed before the members go, since the forms work on the tables held by `y`.
  ~etrip_form() override { vemo::testing::close_top_levels(); }

  // The bill form on R 8, etrip opened by its button.
  void from_bill(const std::function<void(etrip*)>& act) {
    // The billing steps run first and give the number of the bill to open, which must be 8, the
    // one bill entered.
    const long num = bill_steps(*y.s, ctx, "R", {});
    billing f(prog, *y.s, "R", ctx.doc.showdet, num);
    show(f);
    ASSERT_EQ(f.ui().num->text(), "8");
    bool up = false;
    when_modal_as<etrip>([&](etrip* e) {
      up = true;
      act(e);
      // Closes the form if `act` left it open; otherwise the click on its button would not return.
      if (e->isVisible()) e->reject();
    });
    f.ui().etrip->click();
    // Without this a form that did not open would skip the checks in `act` unnoticed.
    EXPECT_TRUE(up);
  }

  gst::testing::sale_year y{"vat_etrip"};
  etrip_outputs out;
  strings calls, previews, texts;
  std::set<std::string> page = {"txtRcNo", "txtPassword", "ctl00_ContentPlaceHolder1_txtrTin",
                                "ctl00_ContentPlaceHolder1_ddlrDealerType"};
  int ready_after = 1;
  bool can_start = true;
};

TEST_F(etrip_form, login_fills_both_pages_from_the_bill_and_submits_nothing) {
  from_bill([&](etrip* e) {
    auto& u = e->ui();
    EXPECT_EQ(u.invno->text(), "R8");
    EXPECT_EQ(u.party->text(), "MOHAN LAL");
    EXPECT_EQ(u.amount->text(), "1180.50");
    EXPECT_EQ(u.qty->text(), "6");
    EXPECT_EQ(u.tpt->text(), "OLD TPT");
    EXPECT_EQ(u.pswd->text(), "******");  // never the password itself
    // The form must be able to fit a screen 768 pixels high.
    EXPECT_LE(e->minimumSizeHint().height(), 768);
    // The trade list: COARSE GRAIN, code 120.
    when_modal_as<platform::choice_list>([](platform::choice_list* c) {
      c->list()->setCurrentRow(10);
      QTest::keyClick(c->list(), Qt::Key_Return);
    });
    // Returns after the choice list has closed, so the wait for that list is armed first.
    e->trade_list();
    EXPECT_EQ(u.comdty->text(), "COARSE GRAIN");
    u.kmtr->setText("140");
    // Besides filling the pages, login stores the distance and the commodity on the bill and the
    // trade code in setup, as the checks further down show.
    e->login();
    EXPECT_TRUE(e->isVisible());
  });
  const std::string p = "ctl00_ContentPlaceHolder1_";
  // The login fields are written once and the entry fields once in each of the two passes. The
  // dealer type comes before the TIN, and nothing in the list sends a page off.
  EXPECT_EQ(calls, (strings{"open", "navigate https://etrip.example/login", "txtRcNo=03561234567",
                            "txtPassword=s3cret", p + "ddlrDealerType=U", p + "txtrTin=03111111111",
                            p + "ddlrDealerType=U", p + "txtrTin=03111111111"}));
  table::area& bm = y.area("billmst");
  EXPECT_EQ(bm.number("im_kmtr"), decimal(140LL));
  EXPECT_EQ(base::alltrim(bm.text("im_comdty")), "COARSE GRAIN");
  table::area& setup = y.area("setup");
  setup.go_top();
  EXPECT_EQ(base::alltrim(setup.text("tradcode")), "120");
  // The password may go to the page alone, so no message shown to the user may contain it.
  for (const auto& m : msg.log()) EXPECT_EQ(m.text.find("s3cret"), std::string::npos);
}

TEST_F(etrip_form, vat12a_previews_and_the_messages_when_the_browser_cannot_run) {
  from_bill([&](etrip* e) {
    // Differs from the 6 on the bill line, so finding 7 in im_totqty proves that the typed
    // quantity was stored.
    e->ui().qty->setText("7");
    msg.answer(runtime::choice::ok);
    e->ui().vat12a->click();
    // No message is expected; one that appears fails the test with its own text.
    for (const auto& m : msg.log()) ADD_FAILURE() << m.text;
    EXPECT_TRUE(e->isVisible());
  });
  EXPECT_EQ(previews, strings{"form12a"});
  EXPECT_EQ(y.area("billmst").number("im_totqty"), decimal(7LL));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "FORM VAT-12A"), texts.end());
  struct fail_case {
    const char* what;
    std::string address;
    bool start;
    int ready_after;
    const char* message;
  };
  // Each case breaks one thing and leaves the others working, so the message can have just that
  // cause.
  for (const auto& c : std::vector<fail_case>{
           {"no address", "", true, 0, "The address of the E-Trip page is not set"},
           {"no browser", "https://etrip.example/login", false, 0,
            "No web browser can be started: chromedriver is not installed"},
           {"never loaded", "https://etrip.example/login", true, 1000000,
            "The E-Trip page did not load"}}) {
    calls.clear();
    can_start = c.start;
    ready_after = c.ready_after;
    // A copy, so that the changed address and limit do not carry over to the next case.
    etrip_outputs o = out;
    o.address = c.address;
    // No waiting at all: the page that stays loading is given up at once.
    o.ready_limit = std::chrono::seconds(0);
    msg.answer(runtime::choice::ok);
    etrip f(prog, *y.s, o);
    f.login();
    ASSERT_FALSE(msg.log().empty()) << c.what;
    EXPECT_EQ(msg.log().back().text, c.message) << c.what;
    // The calls were cleared at the start of the case, so this shows that neither TIN nor password
    // was typed after a failure.
    for (const auto& call : calls) EXPECT_EQ(call.find("txt"), std::string::npos) << c.what;
  }
}

// A free loopback port for the browser driver.
int free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port in the zeroed address stays 0, which lets the system pick a free one; getsockname
  // then reads back which it was.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  // The port comes in network byte order and is turned round here. The socket is closed afterwards
  // so that the driver can bind the same port.
  const int port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Where chromium and chromedriver are installed: the login against stand-ins of
// the portal's two pages in headless chromium. The login page goes on to the
// entry page once its fields are filled (as the user's login would, carrying
// what was typed), and the passes fill the entry page; nothing is posted back.
TEST_F(etrip_form, headless_chromium_fills_both_portal_pages_and_submits_nothing) {
  const QString driver = QStandardPaths::findExecutable("chromedriver");
  const QString chromium = QStandardPaths::findExecutable("chromium");
  if (driver.isEmpty() || chromium.isEmpty())
    GTEST_SKIP() << "chromium and chromedriver are not installed";
  using json = nlohmann::json;
  const std::string p = "ctl00_ContentPlaceHolder1_";
  vemo::testing::local_server portal;
  // The script looks every 50 ms and moves on when both fields have a value, carrying them in the
  // address. The form itself would post to /submit, so a submission would show up as a POST.
  portal.answer("/login",
                "<!DOCTYPE html><html><body><form method='post' action='/submit'>"
                "<input name='txtRcNo'><input name='txtPassword' type='password'></form>"
                "<script>var t = setInterval(function () { var f = document.forms[0];"
                " if (f.txtRcNo.value && f.txtPassword.value) { clearInterval(t);"
                " location.href = '/entry?rc=' + encodeURIComponent(f.txtRcNo.value) +"
                " '&pw=' + encodeURIComponent(f.txtPassword.value); } }, 50);</script>"
                "</body></html>");
  // The select starts on R, its first option, so reading U afterwards proves that it was set.
  portal.answer("/entry",
                "<!DOCTYPE html><html><body><form method='post' action='/submit'>"
                "<input name='" + p + "txtrTin'><select name='" + p + "ddlrDealerType'>"
                "<option value='R'>R</option><option value='U'>U</option></select>"
                "</form></body></html>");
  const std::string endpoint = "http://127.0.0.1:" + std::to_string(free_port());
  QProcess chromedriver;
  chromedriver.start(driver, {"--port=" + QString::fromStdString(endpoint.substr(17))});
  ASSERT_TRUE(chromedriver.waitForStarted());
  auto send = [&](const char* method, const std::string& path, const std::string& body) {
    platform::http_request r;
    r.method = method;
    r.url = endpoint + path;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = body;
    r.timeout = std::chrono::seconds(60);
    return platform::send(r);
  };
  // A started process is not yet listening, so its status is asked up to 600 times, 100 ms apart,
  // before the test gives up.
  bool answering = false;
  for (int i = 0; i < 600 && !answering; ++i) {
    answering = send("GET", "/status", "").ok;
    if (!answering) QTest::qWait(100);
  }
  ASSERT_TRUE(answering) << "chromedriver does not answer";
  const std::string profile = (y.program / "chromium").string();
  // Watches the browser without owning it. It may be used while the form is alive, so the session
  // is read inside the callback.
  platform::browser::webdriver* started = nullptr;
  out.browser = [&]() -> std::unique_ptr<platform::browser::browser> {
    auto b = std::make_unique<platform::browser::webdriver>(
        endpoint,
        std::vector<std::string>{"--headless=new", "--no-sandbox", "--disable-gpu",
                                 "--user-data-dir=" + profile},
        chromium.toStdString());
    started = b.get();
    return b;
  };
  out.address = portal.base() + "/login";
  out.pause = std::chrono::milliseconds(100);
  out.passes = 100;  // the entry page has ten seconds to come up
  out.ready_limit = std::chrono::seconds(60);
  std::map<std::string, std::string> fields;
  from_bill([&](etrip* e) {
    e->login();
    for (const auto& m : msg.log()) ADD_FAILURE() << m.text;
    ASSERT_NE(started, nullptr);
    // The values are read back from the live page through the driver's own session, not from what
    // the form says it has filled in.
    for (const std::string& name : strings{p + "txtrTin", p + "ddlrDealerType"}) {
      const json q = {{"script", "return document.forms[0].elements[arguments[0]].value;"},
                      {"args", {name}}};
      const auto r = send("POST", "/session/" + started->session() + "/execute/sync", q.dump());
      ASSERT_TRUE(r.ok) << r.error << r.body;
      fields[name] = json::parse(r.body)["value"].get<std::string>();
    }
  });
  // The driver is asked to quit and killed if it has not ended within 30 seconds. The last wait
  // lets a killed process end before the QProcess is destroyed.
  send("GET", "/shutdown", "");
  if (!chromedriver.waitForFinished(30000)) chromedriver.kill();
  chromedriver.waitForFinished();
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{p + "txtrTin", "03111111111"},
                                                        {p + "ddlrDealerType", "U"}}));
  bool entered = false;
  // Both pages' forms would send a POST, so finding nothing but GET shows that neither was
  // submitted. The /entry request also carries the TIN and password typed on the login page.
  for (const auto& r : portal.seen()) {
    EXPECT_EQ(r.method, "GET") << r.target;
    if (r.path == "/entry") {
      entered = true;
      EXPECT_EQ(r.raw("rc"), "03561234567");
      EXPECT_EQ(r.raw("pw"), "s3cret");
    }
  }
  // Fails if the entry page was not asked for, in which case the checks inside the loop would not
  // have run.
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace vemo::vat::billtools
