/*
 * Runs the online GSTIN search from the account form against a local server that plays the
 * provider, so both the request sent and the fields filled from its reply can be compared exactly.
 * The search leaves its result in ctx.doc.gstin, and copymas there records whether the user chose
 * to copy. The handler of the lookup window is arranged before the call that opens it. A failed
 * search must end in one alert, with no window and the typed fields untouched.
 */
#include <QApplication>
#include <QPushButton>
#include <fstream>

#include "../../common/actmst_fixture.h"
#include "base/paths.h"
#include "masters/forms/actadm.h"
#include "masters/forms/gstindet.h"
#include "masters/forms/register.h"
#include "masters/names.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "support/services.h"
#include "ui_actadm.h"
#include "ui_gstacct.h"
#include "ui_gstindet.h"

namespace vemo::masters {
namespace {

using namespace std::chrono_literals;
using testing::add_account;
using vemo::testing::when_modal;

// The address parts are joined in pairs: bno and flno give "12 2" before the building name, loc
// and st give the second line, and the empty lg leaves the blank at the start of " 30.9". The
// blanks around the district are trimmed, and the PIN is a number here, not a string.
const char* reply = R"({"dty":"Regular","tradenam":"Verma Agencies","sts":"Active",
  "pradr":{"addr":{"bno":"12","flno":"2","bnm":"Gupta Tower","loc":"Ludhiana","st":"Mall Road",
  "lg":"","lt":"30.9","dst":" Ludhiana ","stcd":"Punjab","pncd":141001}}})";

class gstin_lookup_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  gstin_lookup_test() : with_services(ses), act(vemo::testing::make_actmst(s)) {
    // vemo.ini is then written to the test's own folder, where the last test reads it.
    base::set_program_folder(dir);
    vemo::testing::make_vou_trn(s);
    vemo::testing::make_audit(s);
    vemo::testing::make_setup2(s, "");
    add_account(act, "0001", "CASH", "", "1002");
    s.select("actmst");
    act.go_top();
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.doc.mas_add = true;
    sv.ini.set("gstin_search/endpoint", {provider.base()});
    sv.ini.set("gstin_search/account", {"1234567890"});
    sv.ini.set("gstin_search/password", {cred.protect("secret")});
    // Short enough for the reply delayed by 2500ms to count as failed.
    sv.ini.set("gstin_search/timeout", {"1"});
    provider.answer_any(200, reply);
    register_names(prog, sv);
  }
  // "Copy to Master" (or "Close") on the lookup form once it is up.
  static void on_detail(bool copy, std::string* shown_gstin = nullptr) {
    when_modal([copy, shown_gstin](QWidget* w) {
      auto* d = qobject_cast<gstindet*>(w);
      ASSERT_TRUE(d);
      EXPECT_EQ(d->windowTitle(), "Taxpayer Detail Online");
      if (shown_gstin) *shown_gstin = d->ui().gstin->text().toStdString();
      EXPECT_EQ(d->ui().status->text(), "Active");
      (copy ? d->ui().copy : d->ui().close)->click();
    });
  }
  // Twelve fields in one string, each closed by a bar, so an empty one shows as two bars together
  // and a single comparison covers the whole form.
  std::string fields(actadm& f) {
    auto& u = f.ui();
    std::string out;
    for (QLineEdit* e : {u.sub, u.amname, u.gstin, u.rc, u.add1, u.add2, u.add3, u.town, u.state,
                         u.pin, u.dist, u.natu})
      out += e->text().toStdString() + "|";
    return out;
  }
  table::session& s = ses;
  vemo::testing::local_server provider;
  table::area& act;
};

TEST_F(gstin_lookup_test, equals_and_a_gstin_in_the_name_fill_a_new_debtor) {
  actadm f(prog, s);
  show(f);
  f.add();
  // The GSTIN is the 15 characters after "="; the blanks and TAIL are dropped.
  f.ui().amname->setText("=03ABCDE1234F1ZA  TAIL");
  std::string shown;
  on_detail(true, &shown);
  EXPECT_TRUE(f.name_left(Qt::Key_Return));
  EXPECT_EQ(shown, "03ABCDE1234F1ZA");
  EXPECT_EQ(provider.last().target,
            "/commonapi/v1.1/search?aspid=1234567890&password=secret&Action=TP&Gstin="
            "03ABCDE1234F1ZA");
  EXPECT_EQ(fields(f),
            "M/S|VERMA AGENCIES|03ABCDE1234F1ZA|R|12 2,GUPTA TOWER|LUDHIANA MALL ROAD| 30.9|"
            "LUDHIANA|Punjab|141001|Ludhiana|Sundry Debtors|");
  EXPECT_TRUE(f.ui().btnsave->isEnabled());
  EXPECT_TRUE(ctx.doc.gstin.copymas);
  EXPECT_EQ(ctx.doc.gstin.tgstrc, "R");
  f.cancel();
}

TEST_F(gstin_lookup_test, get_gstin_detail_fills_the_address_but_not_title_gstin_or_nature) {
  actadm f(prog, s);
  show(f);
  f.add();
  EXPECT_TRUE(f.ui().getgstin->isVisible());
  f.ui().getgstin->click();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"GST NO. Empty"});
  EXPECT_EQ(provider.requests(), 0);
  // The ampersand has to travel as %26; sent bare it would end the Gstin parameter at 03AB.
  f.ui().gstin->setText("03AB&DE1234F1ZA");
  on_detail(true);
  f.ui().getgstin->click();
  EXPECT_EQ(provider.last().target,
            "/commonapi/v1.1/search?aspid=1234567890&password=secret&Action=TP&Gstin="
            "03AB%26DE1234F1ZA");
  EXPECT_EQ(fields(f),
            "|VERMA AGENCIES|03AB&DE1234F1ZA|R|12 2,GUPTA TOWER|LUDHIANA MALL ROAD| 30.9|"
            "LUDHIANA|Punjab|141001|Ludhiana||");
  f.cancel();
}

TEST_F(gstin_lookup_test, close_and_failed_searches_change_nothing) {
  actadm f(prog, s);
  show(f);
  f.add();
  f.ui().amname->setText("=03ABCDE1234F1ZA");
  const std::string before = fields(f);
  on_detail(false);
  EXPECT_TRUE(f.name_left(Qt::Key_Return));
  EXPECT_EQ(fields(f), before) << "Close keeps the typed text";
  EXPECT_FALSE(ctx.doc.gstin.copymas);
  EXPECT_EQ(ctx.doc.gstin.tname, "");
  EXPECT_EQ(ctx.doc.gstin.tgstrc, "");

  // A reply with status 200 can still be a failure: an error record, an empty body or text that is
  // not JSON. alert is only the start of the message, since a reason may follow.
  const struct {
    int status;
    const char* body;
    std::chrono::milliseconds delay;
    const char* alert;
  } cases[] = {
      {200, R"({"error":{"message":"Invalid ASP credentials"}})", 0ms,
       "The GSTIN search found no taxpayer: Invalid ASP credentials"},
      {403, "refused", 0ms, "The GSTIN search failed: "},
      {200, "", 0ms, "The GSTIN search gave an empty reply"},
      {200, "<html>", 0ms, "The GSTIN search gave a reply that is not a taxpayer record"},
      {200, reply, 2500ms, "The GSTIN search failed: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    msg.clear();
    provider.answer_any(c.status, c.body, c.delay);
    f.ui().gstin->setText("03ABCDE1234F1ZA");
    const std::string typed = fields(f);
    f.get_gstin();
    ASSERT_EQ(msg.alerts().size(), 1u);
    EXPECT_TRUE(msg.alerts()[0].starts_with(c.alert)) << msg.alerts()[0];
    // The password is part of the request address, so a message that quoted the address would show
    // it.
    EXPECT_EQ(msg.alerts()[0].find("secret"), std::string::npos);
    EXPECT_FALSE(vemo::testing::top_level<gstindet>());
    EXPECT_FALSE(ctx.doc.gstin.copymas);
    EXPECT_EQ(fields(f), typed);
  }
  f.cancel();
}

TEST_F(gstin_lookup_test, an_unset_account_is_asked_of_the_administrator_alone) {
  // An empty password counts as an account not set.
  sv.ini.set("gstin_search/password", {""});
  ctx.user.user_name = "RAM";
  ctx.doc.gstin.gstno = "03ABCDE1234F1ZA";
  prog.forms().open(names::getgstin);
  EXPECT_EQ(msg.alerts(),
            std::vector<std::string>{"The GSTIN search account is not set: ask the administrator"});
  EXPECT_EQ(provider.requests(), 0);

  ctx.user.user_name = "ADMINISTRATOR";
  when_modal([](QWidget* w) {
    auto* a = qobject_cast<gstacct*>(w);
    ASSERT_TRUE(a);
    a->ui().account->setText("9876543210");
    a->ui().password->setText("new pw");
    // The search goes on once the account is saved, so its window needs a handler before the click
    // on Save.
    on_detail(true);
    a->ui().save->click();
  });
  prog.forms().open(names::getgstin);
  EXPECT_TRUE(ctx.doc.gstin.copymas);
  EXPECT_EQ(ctx.doc.gstin.tname, "Verma Agencies");
  EXPECT_EQ(ctx.doc.gstin.tdist, "Ludhiana");
  EXPECT_EQ(provider.last().target,
            "/commonapi/v1.1/search?aspid=9876543210&password=new%20pw&Action=TP&Gstin="
            "03ABCDE1234F1ZA");
  const std::string stored = sv.ini.text("gstin_search/password");
  EXPECT_TRUE(platform::credentials::is_protected(stored));
  std::ifstream in(dir / "vemo.ini");
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the account and the stored form of the password reach the file; endpoint and timeout, set
  // in memory by the fixture, do not.
  EXPECT_EQ(file, "[gstin_search]\naccount=9876543210\npassword=" + stored + "\n");
}

}  // namespace
}  // namespace vemo::masters
