// The road from a saved challan to its e-way bill, by keys offscreen: the challan
// form's "Make E-WAY BILL", Part B, "Eway With API Upload" and the provider form's
// "Upload" against a stand-in provider; the number is stored in the challan and
// the challan form shows it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "../challan/challan_books.h"
#include "base/paths.h"
#include "base/text.h"
#include "edocs/eway/forms/chlapi.h"
#include "edocs/eway/forms/ewaychl.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "gst/menu/steps.h"
#include "orders/challan/forms/chlad.h"
#include "orders/challan/store.h"
#include "orders/forms/register.h"
#include "platform/forms/application.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "support/keys.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "ui_chlad.h"
#include "ui_ewayapi.h"
#include "ui_ewaychl.h"

namespace vemo::orders::challan {
namespace {

using table::value;
using namespace vemo::testing;

// Gives the button the focus before sending Space, since key() names no widget and the press must
// land on this button. The events run in between let the focus change take effect first.
void press(QAbstractButton* b) {
  b->setFocus();
  QApplication::processEvents();
  key(Qt::Key_Space);
}

TEST(chlad_eway_road, make_eway_bill_upload_and_the_number_shown) {
  platform::application::ensure();
  challan_books b{"chl_eway_road"};
  b.tables({{"tpt_mast", {}, {}}, {"invsetup", {}, {}}});
  b.own_table("setup2", {{"user_eway", 'C', 20},
                         {"pass_eway", 'C', 120},
                         {"tkn_eway", 'C', 120},
                         {"tkn_exp", 'C', 30}});
  // The drive root points at this test's own folder until the last line sets it back to empty.
  base::set_drive_root(b.program);
  b.ctx.company.org_name = "ALPHA TRADERS";
  b.ctx.company.org_pin = "400001";
  b.ctx.company.org_state = "MAHARASHTRA";
  auto s = b.session();
  b.rows(*s, "setup2", {{{"user_eway", value("EWBUSER")}}});
  table::area& act = s->use("actmst");
  // The replace below writes to the current row, so party 0200 must be found first. Its pin 411001
  // is later expected in the e-way form.
  ASSERT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0200"; }));
  act.replace("am_pin", value("411001"));
  table::area& tmp = fresh_tmpsale(*s);
  put_lines(tmp, {{"0012", "2", "10.70"}});
  tmp.replace({{"id_iname", value("SOAP")}, {"id_hsn", value("3401")},
               {"id_taxamt", value(dd("3.86"))}});
  changes head = boxes(base::date(2024, 6, 10));
  // The place of supply is the company's own state, and the request checked at the end carries the
  // tax as CGST and SGST.
  head.push_back({"im_pos", value("27-Maharashtra")});
  // The number passed is 0 and the challan form then shows 1, so the store gives the number
  // itself.
  ASSERT_TRUE(save_challan(*s, chl_mode::add, "G", 0, head, tmp).stored);

  local_server server;
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"10/06/2024"})");
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  platform::credentials cred = platform::credentials::open(b.program);
  platform::settings ini;
  // The host setting leads the upload to the local server, whose canned answer holds the number
  // expected below.
  ini.set("eway/ewb_api_host", {server.base()});
  ini.set("einvoice/asp_id", {"1234567890"});
  ini.set("einvoice/asp_password", {"secret"});
  platform::services sv(*s, cred, ini);
  register_challan(prog, *s);
  edocs::register_names(prog, sv);
  edocs::save_eway_account(*s, cred, {"EWBUSER", "pass", "TOKEN", ""});

  gst::challan_steps(*s, b.ctx, "G", gst::challan_layout::delivery);
  chlad f(prog, *s);
  f.show();
  ASSERT_EQ(f.shown(), 1);
  ASSERT_TRUE(f.ui().ewaybill->isEnabled());
  // The steps are handed over before the button is pressed, because they must run while the e-way
  // form is up. The steps for the provider form are nested in them for the same reason.
  when_up<edocs::ewaychl>([&](edocs::ewaychl& e) {
    auto& u = e.ui();
    EXPECT_EQ(u.num->text(), "G1/2024-2025");
    EXPECT_EQ(u.party->text(), "RAM TRADERS");
    EXPECT_EQ(u.pin->text(), "411001");
    EXPECT_EQ(u.desc->text(), "SOAP");
    u.distance->setFocus();
    typed("150");
    u.tpt_name->setFocus();
    typed("speed lines");
    EXPECT_EQ(focused(), "tpt_gstin");
    // The empty entry passes over the GSTIN box, so that the next text reaches the GR number.
    typed("");
    typed("lr 55");  // GR/RR No:
    typed("11/06/2024");
    typed("mh12ab1234");
    when_up<edocs::chlapi>([](edocs::chlapi& api) { press(api.ui().upload); });
    press(u.make_api);
    EXPECT_EQ(u.eway_no->text(), "331000012345");
    alt(Qt::Key_C);  // Close
  });
  press(f.ui().ewaybill);
  table::area& cm = s->select("chlmst");
  // The field is read untrimmed, so the three leading blanks and the padding up to the column's
  // width are both checked.
  EXPECT_EQ(cm.text("im_eway", table::trimmed::none),
            base::padr("   331000012345", cm.layout().width("im_eway")));
  // Transporter and vehicle were typed in small letters and are stored in capitals, while the GR
  // number stays as typed.
  EXPECT_EQ(cm.text("im_tpt"), "SPEED LINES");
  EXPECT_EQ(cm.text("im_vehicle"), "MH12AB1234");
  EXPECT_EQ(cm.text("im_grno"), "lr 55");
  EXPECT_EQ(f.ui().eway->text().trimmed(), "331000012345");
  EXPECT_EQ(msg.alerts().back(), "GENERATED EWAY NO:    331000012345");
  const std::string body = server.last().body;
  EXPECT_NE(body.find(R"("docType":"CHL")"), std::string::npos);
  // The line's tax of 3.86 is split in half: 3.86 / 2 = 1.93 for each part.
  EXPECT_NE(body.find(R"("cgstValue":1.93,"sgstValue":1.93)"), std::string::npos) << body;
  close_top_levels();
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::orders::challan
