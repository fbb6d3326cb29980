/*
 * Carries the despatch details of a bill between the tables, the form's boxes and the portal's
 * pages. etrip_shown reads the current billmst row, its transporter and setup into the boxes, and
 * etrip_save writes them back in one posting. entry_fields then builds the portal values from the
 * table rows, not from the boxes, so edits reach the page only after a save. All of these depend
 * on billmst standing on the bill in question.
 */
#include "vat/billtools/etrip.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"

namespace vemo::vat::billtools {

namespace {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

// Gives an empty text for a table that is not open, a position off the rows or a column the table
// lacks, so callers need no checks of their own. The text comes untrimmed; callers trim it where
// that matters.
std::string text_of(const area* a, const char* col) {
  return a && !a->eof() && !a->bof() && a->column(col) >= 0
             ? a->text(col, table::trimmed::none)
             : std::string();
}
// Same guards as text_of, with 0 as the answer, which entry_fields treats as nothing to send.
decimal number_of(const area* a, const char* col) {
  return a && !a->eof() && !a->bof() && a->column(col) >= 0 ? a->number(col) : decimal();
}

// The tpt_mast row whose trimmed name is `name`; false (at eof) when none.
bool find_transport(area& tpt, const std::string& name) {
  // With no order active the search follows the table's own sequence, so of two rows with the same
  // name the first is taken.
  tpt.set_order("");
  const std::string n = alltrim(name);
  // Only the outer blanks are ignored; upper and lower case differ. On success the table is left
  // on the row, which the callers then read or update.
  return tpt.locate([&](const area& a) { return alltrim(a.text("tpt_name")) == n; });
}

// Writes a number with at most three decimals and no trailing zeros: 12.500 gives "12.5" and
// 40.000 gives "40".
std::string number_text(const decimal& d) {
  // The fixed three decimals guarantee a point in the text, so the stripping ends there at the
  // latest and never eats zeros of the whole part: 100.000 becomes "100." and then "100".
  std::string s = base::round(d, 3).str(3);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// The name, not the code, identifies a trade: "COAL/COKE" and "COARSE GRAIN" share 120, and four
// trades have a blank code. The list is built on the first call and the same object is returned
// each time, so references to it stay valid.
const std::vector<trade>& trades() {
  static const std::vector<trade> all = {
      {"AGRICULTURAL IMPLEMENTS", "167"},
      {"ALCOHALIC PRODUCT", "171"},
      {"ARMS AND AMMUNITION", "144"},
      {"AUTOMOBILES AND AUTO PARTS", "135"},
      {"B.K.O.", "102"},
      {"BARDANA/PACKING MATERIAL", "139"},
      {"BUILDING MATERIAL", "150"},
      {"CEMENT AND ITS PRODUCTS", "123"},
      {"CHEMISTS AND DRUGGISTS", "117"},
      {"COAL/COKE", "120"},
      {"COARSE GRAIN", "120"},
      {"COLD STORAGE/ICE FACTORY", "180"},
      {"CONFECTIONERY AND BAKERY", "137"},
      {"COTTON", "119"},
      {"CRACKERS/FIREWORKS", "174"},
      {"CROCKERY AND UTENSILS", "113"},
      {"CYCLE & CYCLE PARTS", "114"},
      {"DRY FRUIT", "126"},
      {"DYES, CHEMICALS AND GASES", "164"},
      {"Dg Set", ""},
      {"ELECTRICAL GOODS INCL. ELEC. MOTORS", "115"},
      {"ELECTRONIC GOODS", "116"},
      {"FERTILISER,PESTICIDE,INSECTICIDE", "138"},
      {"FOOD GRAINS", "170"},
      {"FOOTWEAR", "125"},
      {"FOUNDRY", "105"},
      {"FURNITURE/FURNISHER", "130"},
      {"GENERAL MERCHANT", "122"},
      {"GLASS WARES", "173"},
      {"GUR, SHAKKAR  AND SUGAR", "127"},
      {"HALWAI GOODS", "181"},
      {"HANDICRAFTS", "183"},
      {"HARDWARE/PAINTS", "124"},
      {"HIDES & SKINS", "158"},
      {"HOSIERY/READYMADE GARMENTS", "110"},
      {"INDUSTRIAL INPUTS", "182"},
      {"INFORMATION TECHNOLOGY AND COMMUNICATION PRODUCTS", "179"},
      {"IRON & STEEL", "161"},
      {"Intangible Goods", "192"},
      {"JEWELLER", "147"},
      {"KABARIAS", "155"},
      {"KARYANA", "121"},
      {"KHAL,BINOLA & CATTLE/POULTRY FEEDS", "148"},
      {"LEATHER AND LEATHER GOODS", "162"},
      {"Lpg", ""},
      {"MACHINERY/MACHINERY PARTS", "153"},
      {"MARBLE AND GRANITE", "184"},
      {"MILK AND MILK PRODUCTS", "133"},
      {"MILL STORE", "152"},
      {"MOLASSES", "149"},
      {"NON FERROUS METALS", "165"},
      {"NON-POTABLE/INDUSTRIAL SPIRITS", "118"},
      {"OIL SEEDS", "185"},
      {"OPTICIANS", "177"},
      {"OTHERS", "163"},
      {"Oils And Lubricants", ""},
      {"PETROLEUM AND PETROLEUM PRODUCTS", "128"},
      {"PIPE & PIPE FITTING", "191"},
      {"PLYWOOD,LAMINATED SHEETS,SUN-MICA", "129"},
      {"POULTRY", "186"},
      {"PRINTING PRESS", "157"},
      {"PROCESSED FOODS", "178"},
      {"PULSES", "187"},
      {"PVC/PLASTIC GOODS", "172"},
      {"RICE SHELLING", "103"},
      {"RUBBER/FOAM GOODS", "156"},
      {"SANITARY GOODS", "145"},
      {"SEA FOOD", "188"},
      {"SEWING MACHINES/KNITTING MACHINES", "146"},
      {"SOAP/DETERGENTS", "142"},
      {"SOFT DRINK/ AERATED WATER", "132"},
      {"SPORTS GOODS", "140"},
      {"STATIONERY", "136"},
      {"SUGAR MILLS", "175"},
      {"SURGICAL INSTRUMENTS", "154"},
      {"Seeds", ""},
      {"TEA", "112"},
      {"TEXTILE MILLS", "106"},
      {"TIMBER AND TIMBER PRODUCTS", "160"},
      {"TOBBACO & TOBBACO PRODUCTS", "189"},
      {"TYRES & TUBES", "141"},
      {"VANASPATI GHEE/REFINED OIL/OIL MILL", "107"},
      {"VEGETABLE & FRIUT", "190"},
      {"WATCHES/CLOCKS  AND THEIR PARTS", "143"},
      {"WEIGHING AND MEASURING INSTRUMENTS", "168"},
      {"YARN", "151"},
  };
  return all;
}

etrip_boxes etrip_shown(table::session& s, const decimal& ttqty) {
  area& bm = data::open(s, "billmst");
  area& tpt = data::open(s, "tpt_mast");
  // setup may be missing here; the pointer is then null and the trade code simply comes out empty.
  area* setup = data::open_if_exists(s, "setup");
  if (setup) setup->go_top();
  etrip_boxes b;
  b.tpt = base::upper(alltrim(text_of(&bm, "im_tpt")));
  // The address boxes are filled only when the transporter is known; otherwise they stay blank for
  // typing.
  if (find_transport(tpt, b.tpt)) {
    b.tpt_add1 = base::upper(alltrim(text_of(&tpt, "tpt_add1")));
    b.tpt_add2 = base::upper(alltrim(text_of(&tpt, "tpt_add2")));
    b.tpt_place = base::upper(alltrim(text_of(&tpt, "tpt_place")));
  }
  b.vehicle = base::upper(alltrim(text_of(&bm, "im_vehicle")));
  b.driver = base::upper(alltrim(text_of(&bm, "im_driver")));
  b.grno = alltrim(text_of(&bm, "im_grno"));
  if (!bm.eof() && bm.column("im_grdt") >= 0) b.grdt = bm.get("im_grdt").day();
  b.dspatch = base::upper(alltrim(text_of(&bm, "im_dspatch")));
  // The quantity is the caller's total of the lines, not the im_totqty kept in the bill.
  b.qty = ttqty;
  b.wgt = number_of(&bm, "im_wgt");
  b.kmtr = number_of(&bm, "im_kmtr");
  b.comdty = alltrim(text_of(&bm, "im_comdty"));
  // The commodity comes from the bill but its code from setup, which holds only the trade saved
  // last.
  b.tradcd = alltrim(text_of(setup, "tradcode"));
  return b;
}

// Collects the changes to three tables into one document and posts it at the end, so nothing is
// written before p.post. Each button stores a different share of the bill's columns: `close` six,
// `login` nine and `vat12a` ten.
void etrip_save(table::session& s, const etrip_boxes& b, etrip_button button) {
  area& bm = data::open(s, "billmst");
  if (bm.eof() || bm.bof()) throw base::failure("Save the Bill First");
  table::changes bill = {{"im_driver", value(b.driver)},   {"im_grno", value(b.grno)},
                         {"im_grdt", value(b.grdt)},       {"im_dspatch", value(b.dspatch)},
                         {"im_vehicle", value(b.vehicle)}, {"im_tpt", value(b.tpt)}};
  // Closing keeps the transport details but leaves weight, distance and commodity in the bill as
  // they were. The transporter and setup rows are written for every button.
  if (button != etrip_button::close) {
    bill.push_back({"im_wgt", value(b.wgt)});
    bill.push_back({"im_kmtr", value(b.kmtr)});
    bill.push_back({"im_comdty", value(b.comdty)});
  }
  if (button == etrip_button::vat12a) bill.push_back({"im_totqty", value(b.qty)});
  // The bill, its transporter and the setup in one posting: all or none.
  ledger::posting p(s);
  ledger::document d;
  // The document carries plain table rows and no voucher, so balances, stock and account checks
  // are switched off.
  d.balances = d.stock = false;
  d.check_accounts = false;
  ledger::table_writes bills{"billmst"};
  // The row is addressed by its record number, taken while billmst still stands on the bill.
  bills.updates.emplace_back(bm.recno(), std::move(bill));
  d.tables.push_back(std::move(bills));

  area& tpt = data::open(s, "tpt_mast");
  const table::changes transporter = {{"tpt_name", value(b.tpt)},
                                      {"tpt_add1", value(b.tpt_add1)},
                                      {"tpt_add2", value(b.tpt_add2)},
                                      {"tpt_place", value(b.tpt_place)}};
  ledger::table_writes tpts{"tpt_mast"};
  // The search also places tpt_mast on the row whose number the update needs, so it must come
  // directly before it.
  if (find_transport(tpt, b.tpt))
    tpts.updates.emplace_back(tpt.recno(), transporter);
  else
    tpts.appends.push_back(transporter);
  d.tables.push_back(std::move(tpts));

  area& setup = data::open(s, "setup");
  // setup is used as a table of one row: the first is updated, and one is appended when the table
  // is empty.
  setup.go_top();
  const table::changes trade = {{"maintrad", value(b.comdty)}, {"tradcode", value(b.tradcd)}};
  ledger::table_writes setups{"setup"};
  if (setup.eof())
    setups.appends.push_back(trade);
  else
    setups.updates.emplace_back(setup.recno(), trade);
  d.tables.push_back(std::move(setups));
  p.post(d);
  // Opening the other tables may have changed the selected area; the caller gets billmst back as
  // the current one.
  s.select("billmst");
}

std::vector<portal_field> login_fields(const std::string& tin, const std::string& password) {
  return {{"txtRcNo", alltrim(tin)}, {"txtPassword", alltrim(password)}};
}

// Builds the page's fields from whatever rows the four tables stand on. It opens and moves
// nothing, and a table that is not open counts as one with empty columns. The vector's order is
// the order of setting, with the party's fields first, then transport, then the bill's row.
std::vector<portal_field> entry_fields(table::session& s, const decimal& ttqty) {
  const area* bm = s.find("billmst");
  const area* party = s.find("actmst");
  const area* tpt = s.find("tpt_mast");
  const area* setup = s.find("setup");
  const std::string p = "ctl00_ContentPlaceHolder1_";
  const std::string row = p + "grwICCImportInfo_ctl01_";
  std::vector<portal_field> f;
  // Drops empty values, so a box on the page is not overwritten with a blank; fields added by
  // push_back directly bypass this test.
  auto put = [&](const std::string& name, const std::string& v) {
    if (!v.empty()) f.push_back({name, v});
  };
  const std::string kind = alltrim(text_of(bm, "im_vr"));
  const std::string tin = text_of(party, "am_tin");
  // Kind "V" sends the party's TIN trimmed, even when blank. For other kinds the dealer type goes
  // in first, and a TIN that is blank or contains a capital X is replaced by the fixed number.
  if (kind == "V") {
    f.push_back({p + "txtrTin", alltrim(tin)});
  } else {
    f.push_back({p + "ddlrDealerType", "U"});
    const bool none = alltrim(tin).empty() || tin.find('X') != std::string::npos;
    f.push_back({p + "txtrTin", none ? std::string("03111111111") : tin});
  }
  put(p + "txtrName", alltrim(text_of(party, "am_name")));
  put(p + "txtRAddress", alltrim(text_of(party, "am_add1")));
  const std::string add2 = alltrim(text_of(party, "am_add2")), add3 = alltrim(text_of(party, "am_add3"));
  if (!(add2 + add3).empty()) f.push_back({p + "txtRAddress2", add2 + " " + add3});
  const std::string town = alltrim(text_of(party, "am_town"));
  if (!(add2 + town).empty()) f.push_back({p + "txtRAddress3", town});
  put(p + "txtGRNO", alltrim(text_of(bm, "im_grno")));
  if (bm && !bm->eof() && bm->column("im_grdt") >= 0 && !bm->get("im_grdt").day().empty())
    f.push_back({p + "txtSGRDate", bm->get("im_grdt").day().dmy()});
  put(p + "txtRDestination", alltrim(text_of(bm, "im_dspatch")));
  put(p + "txtTransporter", alltrim(text_of(bm, "im_tpt")));
  put(p + "txtStransAddress", alltrim(text_of(tpt, "tpt_add1")));
  put(p + "txtStransAddress2", alltrim(text_of(tpt, "tpt_add2")));
  put(p + "txtStransAddress3", alltrim(text_of(tpt, "tpt_place")));
  put(p + "txtSdrivername", alltrim(text_of(bm, "im_driver")));
  put(p + "txtRVechicleNo", alltrim(text_of(bm, "im_vehicle")));
  const decimal num = number_of(bm, "im_num");
  // The kind is joined to the number without a blank: kind "V" and number 125 give "V125".
  if (!num.is_zero()) f.push_back({row + "txtBillNo", kind + number_text(num)});
  if (bm && !bm->eof() && !bm->get("im_date").day().empty())
    f.push_back({row + "txtBillDate", bm->get("im_date").day().dmy()});
  // Amounts keep both decimals, unlike quantities: 1180.5 is sent as "1180.50".
  if (const decimal net = number_of(bm, "im_net_amt"); !net.is_zero())
    f.push_back({row + "txtAmount", base::round(net, 2).str(2)});
  if (!ttqty.is_zero()) f.push_back({row + "txtQuantity", number_text(ttqty)});
  // The test is on the trade's name while the code is what is sent, so a trade listed without a
  // code, such as "Lpg", still yields the field with an empty value.
  if (!alltrim(text_of(setup, "maintrad")).empty())
    f.push_back({row + "ddlCommodityCategory", alltrim(text_of(setup, "tradcode"))});
  return f;
}

}  // namespace vemo::vat::billtools
