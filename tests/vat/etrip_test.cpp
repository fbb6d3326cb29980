// The E-Trip details of a VAT bill without windows: the trade list, what each
// button of the form stores, and the values the portal's pages receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "vat/billtools/etrip.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
using base::decimal;
using table::value;

const std::string p = "ctl00_ContentPlaceHolder1_";

std::string field(const std::vector<portal_field>& f, const std::string& name, bool* there = nullptr) {
  auto it = std::find_if(f.begin(), f.end(), [&](const portal_field& x) { return x.name == name; });
  if (there) *there = it != f.end();
  return it == f.end() ? std::string() : it->value;
}

TEST(etrip, the_trade_list) {
  const auto& t = trades();
  ASSERT_EQ(t.size(), 86u);
  auto code = [&](const char* n) {
    auto it = std::find_if(t.begin(), t.end(), [&](const trade& x) { return x.name == n; });
    EXPECT_NE(it, t.end()) << n;
    return it == t.end() ? std::string("?") : it->code;
  };
  EXPECT_EQ(code("COAL/COKE"), "120");
  EXPECT_EQ(code("COARSE GRAIN"), "120");
  for (const char* none : {"Dg Set", "Lpg", "Oils And Lubricants", "Seeds"}) EXPECT_EQ(code(none), "");
  EXPECT_EQ(t.front().name, "AGRICULTURAL IMPLEMENTS");
  EXPECT_EQ(t.back().code, "151");
}

class etrip_bill : public ::testing::Test {
 protected:
  etrip_bill() : y("etrip") {
    y.bill("R", 12, date(2024, 5, 3),
           {{"im_ccode", "0020"}, {"im_net_amt", value(decimal::parse("1180.50"))},
            {"im_tpt", "SHARMA ROADWAYS"}, {"im_wgt", value(decimal(5LL))}});
    y.area("tpt_mast").append({{"tpt_name", "SHARMA ROADWAYS"}, {"tpt_add1", "G.T. ROAD"},
                               {"tpt_place", "LUDHIANA"}});
    y.area("setup").go_top();
    if (y.area("setup").eof()) y.area("setup").append_blank();
  }
  // billmst on bill `kind` 12, actmst on the party with TIN `tin`.
  void on_bill(const char* kind, const char* tin) {
    table::area& bm = y.area("billmst");
    bm.go_top();
    bm.replace("im_vr", value(kind));
    table::area& act = y.area("actmst");
    act.scan([](table::area& a) { a.delete_row(); });
    y.account("0020", "MOHAN LAL", {{"am_tin", tin}, {"am_add1", "12 MALL ROAD"}, {"am_town", "AMRITSAR"}});
    act.go_bottom();
    y.area("tpt_mast").go_top();
    y.s->select("billmst");
  }
  gst::testing::sale_year y;
};

TEST_F(etrip_bill, the_portal_gets_the_dealer_type_and_tin_by_kind) {
  struct tin_case {
    const char* what;
    const char* kind;
    const char* tin;
    bool dealer_type;
    std::string sent;
  };
  const std::vector<tin_case> cases = {
      {"R without a TIN", "R", "", true, "03111111111"},
      {"R with X", "R", "03X", true, "03111111111"},
      {"R with its TIN as stored", "R", " 0312345678", true, " 0312345678"},
      {"V without a TIN: empty, no dealer type", "V", "", false, ""},
  };
  for (const auto& c : cases) {
    on_bill(c.kind, c.tin);
    const auto f = entry_fields(*y.s, decimal(4LL));
    bool typed = false, tin_set = false;
    EXPECT_EQ(field(f, p + "ddlrDealerType", &typed), c.dealer_type ? "U" : "") << c.what;
    EXPECT_EQ(typed, c.dealer_type) << c.what;
    // As stored: the leading blank kept (the column's own padding aside).
    EXPECT_EQ(base::rtrim(field(f, p + "txtrTin", &tin_set)), c.sent) << c.what;
    EXPECT_TRUE(tin_set) << c.what;
  }
  const auto f = entry_fields(*y.s, decimal::parse("4.500"));
  const std::string r = p + "grwICCImportInfo_ctl01_";
  EXPECT_EQ(field(f, r + "txtBillNo"), "V12");
  EXPECT_EQ(field(f, r + "txtBillDate"), "03/05/2024");
  EXPECT_EQ(field(f, r + "txtAmount"), "1180.50");
  EXPECT_EQ(field(f, r + "txtQuantity"), "4.5");
  EXPECT_EQ(field(f, p + "txtStransAddress3"), "LUDHIANA");
  bool there = true;
  field(f, p + "txtSdrivername", &there);
  EXPECT_FALSE(there);  // empty sources are not written
  field(f, r + "ddlCommodityCategory", &there);
  EXPECT_FALSE(there);  // no main trade in setup
  EXPECT_EQ(login_fields(" 03561234567 ", " secret "),
            (std::vector<portal_field>{{"txtRcNo", "03561234567"}, {"txtPassword", "secret"}}));
}

TEST_F(etrip_bill, each_button_stores_its_columns) {
  on_bill("R", "");
  etrip_boxes b = etrip_shown(*y.s, decimal(4LL));
  EXPECT_EQ(b.tpt, "SHARMA ROADWAYS");
  EXPECT_EQ(b.tpt_add1, "G.T. ROAD");
  EXPECT_EQ(b.wgt, decimal(5LL));
  b.wgt = decimal(9LL);
  b.kmtr = decimal(120LL);
  b.comdty = "Seeds";
  b.tradcd = "";
  b.qty = decimal(7LL);
  b.vehicle = "PB08BF1234";
  b.tpt = "NEW CARRIERS";
  b.tpt_place = "JALANDHAR";
  auto bill = [&](const char* c) { return y.s->select("billmst").get(c); };
  // Close: the despatch texts only; the setup still takes the main trade.
  etrip_save(*y.s, b, etrip_button::close);
  EXPECT_EQ(base::alltrim(bill("im_vehicle").text()), "PB08BF1234");
  EXPECT_EQ(bill("im_wgt").number(), decimal(5LL));
  EXPECT_EQ(bill("im_kmtr").number(), decimal());
  EXPECT_EQ(base::alltrim(bill("im_comdty").text()), "");
  EXPECT_EQ(base::alltrim(y.area("setup").get("maintrad").text()), "Seeds");
  // The transporter not found is appended.
  EXPECT_EQ(y.area("tpt_mast").reccount(), 2u);
  // Login: weight, distance and trade, not the quantity.
  etrip_save(*y.s, b, etrip_button::login);
  EXPECT_EQ(bill("im_wgt").number(), decimal(9LL));
  EXPECT_EQ(bill("im_kmtr").number(), decimal(120LL));
  EXPECT_EQ(bill("im_totqty").number(), decimal());
  EXPECT_EQ(y.area("tpt_mast").reccount(), 2u);  // found by name now
  // VAT-12A: the quantity too; the portal still gets ttqty.
  etrip_save(*y.s, b, etrip_button::vat12a);
  EXPECT_EQ(bill("im_totqty").number(), decimal(7LL));
  y.s->select("billmst");
  const auto f = entry_fields(*y.s, decimal(4LL));
  EXPECT_EQ(field(f, p + "grwICCImportInfo_ctl01_txtQuantity"), "4");
  bool there = false;
  EXPECT_EQ(field(f, p + "grwICCImportInfo_ctl01_ddlCommodityCategory", &there), "");
  EXPECT_TRUE(there);  // a trade without a code sets the category blank
}

// The bill, the transporter appended and the setup's trade are one save: a process
// killed at any write leaves, once the journal is rolled back, all or none.
TEST_F(etrip_bill, a_save_killed_at_any_write_stores_all_three_or_none) {
  namespace fsys = std::filesystem;
  on_bill("R", "");
  etrip_boxes b = etrip_shown(*y.s, decimal(4LL));
  b.vehicle = "PB08BF1234";
  b.tpt = "NEW CARRIERS";
  b.comdty = "Seeds";
  y.s->close_all();
  const fsys::path pristine = y.program / "pristine";
  fsys::copy(y.year, pristine);
  auto on = [&](table::filesystem& fs) {
    auto s = std::make_unique<table::session>(
        y.program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC\\2024\\");
    return s;
  };
  // bill's vehicle | rows of the new transporter | setup's trade
  auto state = [&] {
    auto s = on(table::disk());
    ledger::recover(*s);
    table::area& bm = data::open(*s, "billmst");
    bm.go_top();
    int carriers = 0;
    data::open(*s, "tpt_mast").scan([&](table::area& a) {
      carriers += base::alltrim(a.text("tpt_name")) == "NEW CARRIERS";
    });
    table::area& setup = data::open(*s, "setup");
    setup.go_top();
    return base::alltrim(bm.text("im_vehicle")) + "|" + std::to_string(carriers) + "|" +
           base::alltrim(setup.text("maintrad"));
  };
  const std::string before = "|0|", after = "PB08BF1234|1|Seeds";
  ASSERT_EQ(state(), before);
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    fsys::remove_all(y.year);
    fsys::copy(pristine, y.year);
  };
  w.work = [&](table::filesystem& fs) {
    auto s = on(fs);
    data::open(*s, "billmst").go_top();
    etrip_save(*s, b, etrip_button::login);
  };
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state();
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n << ": " << now;
  };
  EXPECT_GT(w.run(), 3);
}

}  // namespace
}  // namespace vemo::vat::billtools
