// An export bill through the GST sale form on a year copied from the
// installation's template: the rate in rupees worked out from the foreign rate
// (four decimals) is stored as computed, and the bill's e-invoice passes the
// strict formats and sums.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../strict_schema.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/document.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/forms/register.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/party_forms.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/services.h"
#include "support/bill_keys.h"
#include "support/files.h"
#include "support/modal.h"
#include "ui_expinfo.h"
#include "ui_exprate.h"
#include "ui_gstinv.h"

namespace vemo::edocs {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::alt;
using vemo::testing::header;
using vemo::testing::key;
using vemo::testing::line;
using vemo::testing::typed;
using vemo::testing::when_up;

// Taken from text, so an expected figure such as 92.5407 never passes through a binary double
// before it is compared.
decimal d(const char* s) { return decimal::parse(s); }

// Answers every message box with its first button.
class answering : public runtime::scripted_messages {
 protected:
  // An answer is queued only when none is waiting, then the base class uses it, so a scripted
  // answer takes precedence over the first button.
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// Each handler is registered before the key or call that brings its form up, because control then
// stays with that form until it closes. The call to open near the end therefore runs the whole
// entry, and the stored rows are read only after it returns.
TEST(export_bill, a_rate_of_four_decimals_is_saved_and_its_einvoice_passes_the_strict_checks) {
  platform::application::ensure();
  gst::testing::sale_year y{"edocs_export"};
  base::set_program_folder(y.program);
  base::set_drive_root(y.program);
  runtime::context& ctx = y.ctx;
  ctx.company.org_name = "ALPHA TRADERS";
  ctx.company.org_code = "ABC";
  ctx.company.org_add1 = "12 MALL ROAD";
  ctx.company.org_state = "PUNJAB";
  ctx.company.org_place = "LUDHIANA";
  ctx.company.org_pin = "141001";
  ctx.company.org_stk = "Y";
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_path = "ABC\\2024\\";
  ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
  // E-invoicing is off while the bill is entered and is turned on further down, just before the
  // documents are written.
  y.printset({{"prn_dec", value(3)}, {"irn", "N"}, {"mul_sr", "N"}});
  y.account("0001", "CASH IN HAND", {{"am_type", "1002"}});
  y.account("0102", "ACME IMPORTS LLC",
            {{"am_add1", "PORT ROAD"},
             {"am_town", "DUBAI"},
             {"am_state", "Outside India"},
             {"am_pin", "999999"}});
  // The sale type below names these accounts by code, and 0205 serves both d_code and packing.
  for (auto [code, name] : {std::pair{"0200", "SALES"}, std::pair{"0203", "IGST OUT"},
                            std::pair{"0205", "FREIGHT"}, std::pair{"0206", "ROUND OFF"}})
    y.account(code, name, {{"am_type", "1001"}});
  // Under a letter of undertaking: no IGST.
  y.sale_type("EX", "O", "O",
              {{"sale_ac", "0200"},
               {"g_igstcd", "0203"},
               {"d_code", "0205"},
               {"packing", "0205"},
               {"r_code", "0206"},
               {"round_inv", "N"},
               {"igst_yn", "N"},
               {"rev_chg", "N"}});
  // The item carries an IGST rate of 18 although the sale type has igst_yn at N, so the documents
  // below are made from a bill whose item and sale type differ on the tax.
  y.area("items").append({{"item_code", "0010"},
                          {"item_desc", "COPPER WIRE"},
                          {"hsn", "7408"},
                          {"item_unit", "KGS"},
                          {"item_oqty", d("500")},
                          {"item_cls", d("500")},
                          {"igst", d("18")},
                          {"oigst", d("18")}});
  y.s->close_all();

  answering msg;
  platform::program prog{ctx, msg};
  platform::credentials cred = platform::credentials::open(y.program);
  platform::services sv{*y.s, cred};
  gst::register_names(prog, sv);

  // Set inside the dialog's handler and checked after the form closes. If the dialog never came
  // up, its handler would not run and nothing in it could fail.
  bool rate_dialog = false;
  when_up<gst::gstinv>([&](gst::gstinv& g) {
    // A fixed clock on the bill's own day keeps the test independent of the day it is run.
    g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
    alt(Qt::Key_A);
    // addmod is 1 while a new bill is being entered and back at 0 once it is saved. A failed
    // ASSERT here leaves only this handler, not the whole test.
    ASSERT_EQ(g.bill().addmod, 1);
    // The party outside India brings up the export details: dollars at 83.37.
    when_up<gst::side::expinfo>([](gst::side::expinfo& e) {
      e.ui().curr->setText("USD");
      // The keys go to whichever field has the focus, so the focus is set before typing.
      e.ui().currs->setFocus();
      typed("83.37");
      e.ui().close->click();
    });
    header(g, {{"dt", "05/11/2024"}, {"bc", "B"}, {"pcode", "0102"}, {"sltype", "EX"}});
    // The quantity brings up the rate in dollars: 1.11 a kilogram.
    when_up<gst::dialogs::exprate>([&](gst::dialogs::exprate& r) {
      rate_dialog = true;
      r.ui().currate->setFocus();
      typed("1.11");
      r.ui().save->click();
      // A refused rate would leave the dialog up and the entry waiting behind it. Recording the
      // failure and rejecting the dialog lets the test run on to its end.
      if (r.isVisible()) {
        ADD_FAILURE() << "the rate in dollars was refused";
        r.reject();
      }
    });
    line(g, {{2, "10"}, {7, "10"}});
    // Lets events already queued by the line entry run before the next key is sent.
    QTest::qWait(0);
    when_up<gst::gstinfo1>([](gst::gstinfo1& t) {
      alt(Qt::Key_S);  // "Save Only"
      if (t.isVisible()) {
        ADD_FAILURE() << "the bill was not saved";
        t.reject();
      }
    });
    key(Qt::Key_F3);
    EXPECT_EQ(g.bill().addmod, 0);
    alt(Qt::Key_E);
  });
  prog.forms().open(gst::names::gstinv, nullptr, gst::sale_steps(*y.s, ctx, "P", false, {}, {}));
  EXPECT_TRUE(rate_dialog);
  // The message boxes are answered automatically, so a refusal would not stop the entry. Requiring
  // an empty log is what makes it fail the test.
  std::vector<std::string> said;
  for (const auto& m : msg.log()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{}) << "nothing refused on the way";

  // The line keeps the rate as computed, 1.11 x 83.37; its amount at two decimals.
  y.s->close_all();
  // The tables were closed just above, so the rows are read from freshly opened areas and not from
  // those the form worked with.
  table::area& bm = data::open(*y.s, "billmst");
  ASSERT_EQ(bm.reccount(), 1u);
  bm.go_top();
  EXPECT_EQ(base::alltrim(bm.get("im_vr").text()), "P");
  table::area& lines = data::open(*y.s, "billdata");
  ASSERT_EQ(lines.reccount(), 1u);
  lines.go_top();
  // 1.11 x 83.37 is 92.5407, and ten kilograms make 925.407, stored as 925.41. A rate cut to 92.54
  // before multiplying would give 925.40, so the two checks together catch early rounding.
  EXPECT_EQ(lines.get("id_rate").number(), d("92.5407"));
  EXPECT_EQ(lines.get("id_qty").number(), d("10"));
  EXPECT_EQ(lines.get("id_amt").number(), d("925.41"));

  // Its e-invoice, in both shapes, read strictly and summed as the portal does.
  y.printset({{"irn", "Y"}});
  // opening_fields is given no bill, only the session and the context, so billmst is placed on the
  // bill first.
  bm.go_top();
  for (doc_shape shape : {doc_shape::upload, doc_shape::api}) {
    SCOPED_TRACE(shape == doc_shape::api ? "api" : "upload");
    einv_opening o = opening_fields(*y.s, ctx);
    ASSERT_TRUE(o.party_found);
    // Set to the export without IGST, in keeping with the sale type's igst_yn of N.
    o.fields.supply = supply_type::exp_no_igst;
    einv_written w = write_einvoice(*y.s, ctx, o.fields, shape, o.ship_party);
    ASSERT_EQ(w.stop, "");
    const std::string text = vemo::testing::file_bytes(w.file);
    EXPECT_EQ(vemo::testing::einvoice_problems(text), std::vector<std::string>{}) << text;
    EXPECT_EQ(vemo::testing::einvoice_sum_problems(text), std::vector<std::string>{}) << text;
  }
  // The drive root is a setting of the whole process and would otherwise still point into this
  // test's folder for the tests that follow.
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::edocs
