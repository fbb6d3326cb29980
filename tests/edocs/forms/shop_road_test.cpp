// A new company's year as a shopkeeper meets it, by keys through the real windows
// (the totals form no taller than 768): the GST setup generator, a sale with freight and paise whose
// missing freight and round-off accounts are set up from the totals form, its PDF,
// Modify and Delete.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "../../gst/sales/sale_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "edocs/forms/register.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "gst/sales/forms/gstinfo1.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "setup/forms/gstinvset.h"
#include "setup/forms/gstupdt.h"
#include "setup/gstupdt.h"
#include "setup/forms/register.h"
#include "setup/names.h"
#include "support/bill_keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_gprint1.h"
#include "ui_gstinfo1.h"
#include "ui_gstupdt.h"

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
namespace fs = std::filesystem;

// Answers every message box with its first button unless an answer was scripted.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

decimal d(const char* s) { return decimal::parse(s); }

class shop_road : public ::testing::Test {
 protected:
  shop_road() : cred(platform::credentials::open(y.program)) {
    platform::application::ensure();
    base::set_program_folder(y.program);
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& c = y.ctx.company;
    c.org_name = "ALPHA TRADERS";
    c.org_code = "ABC";
    c.org_add1 = "12 MALL ROAD";
    c.org_state = "PUNJAB";
    c.org_place = "LUDHIANA";
    c.org_pin = "141001";
    c.org_stk = "Y";
    y.ctx.year.org_fy = "2026-2027";
    y.ctx.year.org_path = "ABC\\2024\\";
    y.ctx.year.org_fdt = date(2026, 4, 1);
    y.ctx.year.org_tdt = y.ctx.year.org_end = date(2027, 3, 31);
    y.ctx.user.org_new = y.ctx.user.org_mod = y.ctx.user.org_del = "Y";
    y.printset({{"prn_dec", value(3)}, {"irn", "N"}, {"eway", "N"}, {"mul_sr", "N"}});
    y.s->close_all();
    sv = std::make_unique<platform::services>(*y.s, cred, ini);
    sv->host.open_url = [](const std::string&) {};
    common::register_names(prog, *sv);
    setup::register_names(prog, *sv);
    gst::register_names(prog, *sv);
    register_names(prog, *sv);
  }
  ~shop_road() override {
    vemo::testing::delete_top_levels<platform::form>();
    base::set_drive_root({});
  }

  table::area& area(const char* name) { return data::open(*y.s, name); }
  std::string text(table::area& a, const char* col) { return base::alltrim(a.get(col).text()); }
  // The account the list finds by the start of its name, chosen by Enter.
  static void chosen_by_name(const char* start) {
    when_up<common::actlst>([start](common::actlst&) {
      for (const char* k = start; *k; ++k) key(static_cast<Qt::Key>(*k));
      key(Qt::Key_Return);
    });
  }

  gst::testing::sale_year y{"edocs_shop_road"};
  answering msg;
  platform::program prog{y.ctx, msg};
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(shop_road, generator_sale_with_freight_and_paise_pdf_modify_and_delete) {
  // The parties and items of the new company.
  y.account("0100", "BETA METALS",
            {{"am_gstin", "03AABCR1718E1ZL"},
             {"am_state", "Punjab"},
             {"am_add1", "GT ROAD"},
             {"am_town", "JALANDHAR"},
             {"am_pin", "144001"}});
  y.account("0101", "DELTA IMPEX",
            {{"am_gstin", "07AAACD1234E1Z5"},
             {"am_state", "Delhi"},
             {"am_add1", "CHANDNI CHOWK"},
             {"am_town", "DELHI"},
             {"am_pin", "110006"}});
  y.account("0110", "CARTAGE OUTWARD", {{"am_type", "1001"}});
  y.account("0111", "ROUNDING DIFFERENCE", {{"am_type", "1001"}});
  for (auto [code, name, hsn] : {std::tuple{"0010", "COPPER WIRE", "74081990"},
                                 std::tuple{"0011", "BRASS ROD", "74072110"}})
    y.area("items").append({{"item_code", code},
                            {"item_desc", name},
                            {"hsn", hsn},
                            {"item_unit", "KGS"},
                            {"item_rate", d("100")},
                            {"item_oqty", d("500")},
                            {"item_cls", d("500")},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"igst", d("18")},
                            {"osgst", d("9")},
                            {"ocgst", d("9")},
                            {"oigst", d("18")}});
  y.s->close_all();

  // The GST setup generator: "Agree to Create", then Esc.
  when_up<setup::gstupdt>([](setup::gstupdt& g) {
    g.ui().agree->setFocus();
    key(Qt::Key_Space);
    key(Qt::Key_Escape);
  });
  prog.forms().open(setup::names::gstupdt, nullptr);
  y.s->close_all();
  ASSERT_TRUE(area("invsetup").locate(
      [](const table::area& a) { return base::alltrim(a.get("sl_code").text()) == "GTX"; }));
  y.s->close_all();

  // A sale of 3 kg at 33.33 with freight 500: the totals form names each missing
  // account, F2 sets it up on the sale type, then Print&Save writes the PDF.
  std::vector<std::string> guidance;
  bool saved = false, modified = false;
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<gst::gstinv>([&](gst::gstinv& g) {
      g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2026, 11, 5)}; });
      alt(Qt::Key_A);
      ASSERT_EQ(g.bill().addmod, 1);
      header(g, {{"dt", "05112026"}, {"bc", "B"}, {"pcode", "0100"}, {"sltype", "GTX"}});
      line(g, {{2, "10"}, {7, "3"}, {9, "33.33"}});
      QTest::qWait(0);
      when_up<gst::gstinfo1>([&](gst::gstinfo1& t) {
        // Its own size, not one the screen cut it down to.
        EXPECT_LE(t.frameGeometry().height(), 768);
        EXPECT_LE(t.sizeHint().expandedTo(t.minimumSize()).height(), 768 - 40);
        t.ui().focamt->setFocus();
        typed("500");
        // The generator set a round-off and a freight account on every sale type.
        if (t.ui().noaccount->isVisible())
          guidance.push_back(t.ui().noaccount->text().toStdString());
        EXPECT_FALSE(t.ui().noaccount->isVisible());
        when_up<gst::gprint1>([&](gst::gprint1& p) {
          p.ui().pdf->setFocus();
          key(Qt::Key_Space);
          msg.answer(runtime::choice::yes);
          alt(Qt::Key_S);
          if (p.isVisible()) alt(Qt::Key_C);
        });
        alt(Qt::Key_P);
        saved = !t.isVisible();
      });
      key(Qt::Key_F3);
      EXPECT_EQ(g.bill().addmod, 0);

      // Modify: through the header to the lines, F3, Save Only.
      alt(Qt::Key_M);
      EXPECT_EQ(g.bill().addmod, 2);
      header(g, {});
      when_up<gst::gstinfo1>([&](gst::gstinfo1& t) {
        alt(Qt::Key_S);
        modified = !t.isVisible();
      });
      key(Qt::Key_F3);
      EXPECT_EQ(g.bill().addmod, 0);

      // Delete: Ctrl+D, the question answered Yes.
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
      alt(Qt::Key_E);
    });
    alt(Qt::Key_A);
    menu.reject();
  });
  y.s->close_all();
  prog.forms().open(gst::names::gstform, nullptr);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(modified);
  EXPECT_EQ(guidance, std::vector<std::string>{});
  std::vector<std::string> said;
  for (const auto& m : msg.log()) said.push_back(m.text);
  EXPECT_NE(std::find(said.begin(), said.end(), setup::charge_accounts_question), said.end())
      << "the generator proposed both accounts in one step";
  const fs::path pdf = y.program / "xlsfile" / "inv-G-1.pdf";
  EXPECT_NE(std::find(said.begin(), said.end(), "PDF File : " + pdf.string()), said.end());

  // The sale type keeps the accounts chosen.
  y.s->close_all();
  table::area& inv = area("invsetup");
  ASSERT_TRUE(inv.locate(
      [](const table::area& a) { return base::alltrim(a.get("sl_code").text()) == "GTX"; }));
  const std::string freight = text(inv, "d_code"), round_off = text(inv, "r_code");
  EXPECT_EQ(text(inv, "fr_nm"), "FREIGHT");
  EXPECT_EQ(text(inv, "ro_nm"), "ROUND OFF");
  table::area& act = area("actmst");
  for (const auto& [code, name] : {std::pair{freight, "FREIGHT"}, {round_off, "ROUND OFF"}}) {
    ASSERT_TRUE(act.locate(
        [&](const table::area& a) { return base::alltrim(a.get("am_code").text()) == code; }))
        << name;
    EXPECT_EQ(text(act, "am_name"), name);
    EXPECT_EQ(text(act, "am_type"), "1302");
  }
  int without = 0;
  inv.scan([&](table::area& a) {
    if (text(a, "vatgst") == "G" && (text(a, "d_code").empty() || text(a, "r_code").empty()))
      ++without;
  });
  EXPECT_EQ(without, 0) << "every GST sale type has both";

  // The PDF: serials from 1, the whole HSN, headings whole.
  const std::string shown = vemo::testing::pdf_text(pdf);
  EXPECT_NE(shown.find("74081990"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n1     COPPER WIRE"), std::string::npos) << shown;
  for (const char* heading : {"Sr.", "HSN", "SGST%", "CGST%", "Amount"})
    EXPECT_NE(shown.find(heading), std::string::npos) << heading << "\n" << shown;
  EXPECT_EQ(shown.find("SGST SGST CGST CGST"), std::string::npos) << shown;

  // Deleted: no bill, no voucher left.
  table::area& bm = area("billmst");
  int bills = 0;
  bm.scan([&](table::area&) { ++bills; });
  EXPECT_EQ(bills, 0);
  int legs = 0;
  area("vou_trn").scan([&](table::area&) { ++legs; });
  EXPECT_EQ(legs, 0);
}

}  // namespace
}  // namespace vemo::edocs
