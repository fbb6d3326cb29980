// Every file the e-invoice and e-way bill writers make for a table of stored
// bills and notes, read strictly against the published formats and summed as
// the portals sum them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/bill.h"
#include "gst/menu/cursors.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/sale_year.h"
#include "gst/sales/totals_calc.h"
#include "strict_schema.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vemo::edocs {
namespace {

using base::decimal;
using table::value;
namespace fs = std::filesystem;

decimal d(const char* s) { return decimal::parse(s); }
decimal percent(const decimal& amount, const decimal& rate, int by = 100) {
  return base::round((amount * rate).div(decimal(by), 10), 2);
}

// One sale to store and write out. The defaults make a sale within Punjab to 0001 of a single line
// at 18 percent without charges, so each case names only what differs. Amounts are kept as text
// and parsed by d() where they are used, so they never pass through floating point.
struct bill_case {
  const char* name;
  const char* sc = "S";      // the sale type's scope: S within, C between, O outside India
  const char* igst_yn = "";  // on a sale outside India: "Y" with IGST, "N" without
  const char* party = "0001";
  const char* pos = "03-PUNJAB";
  const char* ship = "";  // ship-to account
  int lines = 1;
  bool mixed = false;      // the lines at 5, 12, 18 and 28 percent, cess 12 at 28
  const char* disc = "0";  // discount on each line
  // The charges of the whole bill. A field ending in _rt is the GST rate of the charge before it,
  // and a negative charge is a rebate. Postage and TCS have no rate: they enter the total as they
  // stand.
  const char* packing = "0";
  const char* pk_rt = "0";
  const char* freight = "0";
  const char* frt_rt = "0";
  const char* postage = "0";
  const char* tcs = "0";
};

// The accounts the cases use besides the fixture's 0001 (Punjab) and 0002.
void accounts(table::session& s) {
  // The rows go into the account table the session already has open, so make_bill_year must have
  // run first. 0004 and 0014 have no GSTIN: one is the buyer of the exports, the other the
  // unregistered ship-to party.
  struct acct {
    const char *code, *name, *gstin, *state, *town, *pin;
  } list[] = {
      {"0003", "DELTA STEELS", "27AAACD1234A1Z5", "Maharashtra", "PUNE", "411001"},
      {"0004", "ACME IMPORTS LLC", "", "Outside India", "DUBAI", "999999"},
      {"0010", "UP DEPOT", "09AAACU1234A1Z5", "UTTAR PRADESH", "KANPUR", "208001"},
      {"0011", "MP DEPOT", "23AAACM1234A1Z5", "MADHYA PRADESH", "INDORE", "452001"},
      {"0012", "AP DEPOT", "37AAACA1234A1Z5", "ANDHRA PRADESH", "GUNTUR", "522001"},
      {"0013", "JK DEPOT", "01AAACJ1234A1Z5", "JAMMU & KASHMIR", "JAMMU", "180001"},
      {"0014", "TN SITE", "", "Tamilnadu", "CHENNAI", "600001"},
  };
  for (const acct& a : list)
    s.find("actmst")->append({{"am_code", value(a.code)},
                              {"am_name", value(a.name)},
                              {"am_add1", value("PLOT 7")},
                              {"am_town", value(a.town)},
                              {"am_state", value(a.state)},
                              {"am_pin", value(a.pin)},
                              {"am_gstin", value(a.gstin)}});
}

// The bill G57 (P57 outside India) of the case, its lines and totals worked out
// as the sale's calculation does.
void store_case(table::session& s, const bill_case& c) {
  // Scope C is neither outside nor within, and so falls to IGST. Tax is dropped only for a sale
  // outside India whose igst_yn is not "Y"; within India igst_yn does not matter to the amounts
  // worked out here.
  const bool outside = std::string(c.sc) == "O", within = std::string(c.sc) == "S";
  const bool taxed = !outside || std::string(c.igst_yn) == "Y";
  // The bill points to this row by its im_sltype, so the code GX must be the same in both places.
  s.find("invsetup")
      ->append({{"sl_code", value("GX")},
                {"sl_name", value("CASE SALE")},
                {"igst_yn", value(c.igst_yn)},
                {"rev_chg", value("N")},
                {"sc", value(c.sc)}});
  const std::string vr = outside ? "P" : "G";
  table::area& data = *s.find("billdata");
  // The fixture's own lines go first; otherwise they would be left beside the case's lines and the
  // sums would no longer follow from the case.
  data.scan([](table::area& l) { l.delete_row(); });
  gst::sale_totals t;
  decimal total;
  const char* rates[] = {"5", "12", "18", "28"};
  // Mixed lines cycle through the four rates, so fifty lines use each at least twelve times. The
  // price rises by one a line, which makes the amounts differ. The fourth line without discount is
  // 10 x 103.00 = 1030.00 at 28 with cess 12: SGST and CGST 144.20 each, cess 123.60, 1442.00 in
  // all.
  for (int i = 0; i < c.lines; ++i) {
    const decimal rate = d(c.mixed ? rates[i % 4] : "18"), cess = d(rate == 28 ? "12" : "0");
    const decimal qty = d("10.000"), price = d("100.00") + decimal(i);
    const decimal taxable = qty * price - d(c.disc);
    // All three taxes start at zero, and the branches below fill only those that apply. sg stands
    // for SGST and CGST alike, which is why it is added twice to the total and stored in both
    // columns.
    decimal sg, ig, ag = percent(taxable, cess);
    if (within) sg = percent(taxable, rate, 200);
    if (!within && taxed) ig = percent(taxable, rate);
    if (!taxed) ag = decimal();
    // Only the lines' SGST and IGST are gathered here; charge_gst is handed these totals below, so
    // the loop has to finish before the charges are worked out.
    t.sgst += sg;
    t.igst += ig;
    total += taxable + sg + sg + ig + ag;
    // Some values are left blank by position: the description on every second line, the unit on
    // the first and every third after it. A case with several lines thus puts both filled and
    // blank values through the writers. The HSN carries a dot for the same columns to be read
    // from.
    data.append({{"id_vr", value(vr)},
                 {"id_num", value(57)},
                 {"id_iname", value("COPPER WIRE " + std::to_string(i + 1))},
                 {"id_idesc", value(i % 2 ? "" : "2 MM")},
                 {"id_hsn", value("7408.11")},
                 {"id_qty", value(qty)},
                 {"id_unit", value(i % 3 ? "KG" : "")},
                 {"id_rate", value(price)},
                 {"id_taxable", value(taxable)},
                 {"id_sgstrt", value(within ? rate.div(2, 2) : decimal())},
                 {"id_cgstrt", value(within ? rate.div(2, 2) : decimal())},
                 {"id_igstrt", value(!within && taxed ? rate : decimal())},
                 {"id_sgstamt", value(sg)},
                 {"id_cgstamt", value(sg)},
                 {"id_igstamt", value(ig)},
                 {"id_agstrt", value(taxed ? cess : decimal())},
                 {"id_agstamt", value(ag)}});
  }
  // These rules must agree with the sale type stored above, since the writers see the stored row
  // and charge_gst sees only the rules.
  gst::totals_rules r;
  r.outside = outside;
  r.outside_igst = std::string(c.igst_yn) == "Y";
  const decimal pk_tax = gst::charge_gst(r, t, d(c.packing), d(c.pk_rt));
  const decimal frt_tax = gst::charge_gst(r, t, d(c.freight), d(c.frt_rt));
  total += d(c.packing) + pk_tax + d(c.freight) + frt_tax + d(c.postage) + d(c.tcs);
  // The net is the total rounded to a whole rupee, and im_ro keeps the signed difference. In
  // charges_within, with charge taxes of 18.00 and 60.00, the parts are 1180.00 + 118.00 + 560.00
  // + 10.00 + 1.25 = 1869.25, so the net is 1869 and the round-off -0.25.
  const decimal net = base::round(total, 0);
  table::area& b = *s.find("billmst");
  // The fixture's first bill is overwritten, not joined by a second one. Its number is not set
  // here, so the 57 given to the lines has to match the number the fixture stores.
  b.go_top();
  b.replace({{"im_vr", value(vr)},
             {"im_sltype", value("GX")},
             {"im_ccode", value(c.party)},
             {"im_supcd", value(c.ship)},
             {"im_pos", value(c.pos)},
             {"im_vehicle", value("PB10AB1234")},
             {"im_packing", value(d(c.packing))},
             {"pk_gstrt", value(d(c.pk_rt))},
             {"pk_gsttax", value(pk_tax)},
             {"im_frtamt", value(d(c.freight))},
             {"frt_gstrt", value(d(c.frt_rt))},
             {"frt_gsttax", value(frt_tax)},
             {"im_postage", value(d(c.postage))},
             {"im_tcsamt", value(d(c.tcs))},
             {"im_ro", value(net - total)},
             {"im_net_amt", value(net)}});
  // Leaves the sale-type table on its last row, the one appended above for this case.
  s.find("invsetup")->go_bottom();
}

// Built once and handed out by reference. The designated initializers must follow the order of the
// fields in bill_case, so a new field has to be placed with the existing cases in mind. Each name
// also becomes a folder name in the test, so names must be unique and fit for a path.
const std::vector<bill_case>& cases() {
  static const std::vector<bill_case> c = {
      {.name = "within_state"},
      {.name = "between_states", .sc = "C", .party = "0003", .pos = "27-MAHARASHTRA"},
      {.name = "charges_within",
       .packing = "100",
       .pk_rt = "18",
       .freight = "500",
       .frt_rt = "12",
       .postage = "10",
       .tcs = "1.25"},
      {.name = "charges_between",
       .sc = "C",
       .party = "0003",
       .pos = "27-MAHARASHTRA",
       .packing = "100",
       .pk_rt = "18",
       .freight = "500",
       .frt_rt = "18"},
      {.name = "charges_negative",
       .lines = 4,
       .mixed = true,
       .packing = "-50",
       .pk_rt = "18",
       .freight = "-100",
       .frt_rt = "5",
       .postage = "-10"},
      {.name = "charges_negative_between",
       .sc = "C",
       .party = "0003",
       .pos = "27-MAHARASHTRA",
       .freight = "-100",
       .frt_rt = "18"},
      {.name = "charges_without_gst", .packing = "40", .freight = "200"},
      {.name = "cess_and_discount", .lines = 4, .mixed = true, .disc = "12.50"},
      {.name = "export_with_igst",
       .sc = "O",
       .igst_yn = "Y",
       .party = "0004",
       .pos = "99-OTHER COUNTRIES",
       .packing = "100",
       .pk_rt = "18",
       .freight = "500",
       .frt_rt = "18"},
      {.name = "export_without_igst",
       .sc = "O",
       .igst_yn = "N",
       .party = "0004",
       .pos = "99-OTHER COUNTRIES",
       .packing = "100",
       .pk_rt = "18",
       .freight = "500",
       .frt_rt = "18"},
      {.name = "fifty_lines",
       .sc = "C",
       .party = "0003",
       .pos = "27-MAHARASHTRA",
       .lines = 50,
       .mixed = true,
       .disc = "3.33"},
      {.name = "ship_to_uttar_pradesh", .ship = "0010"},
      {.name = "ship_to_madhya_pradesh", .ship = "0011"},
      {.name = "ship_to_andhra_pradesh", .ship = "0012"},
      {.name = "ship_to_jammu_kashmir", .ship = "0013"},
      {.name = "ship_to_unregistered", .ship = "0014"},
  };
  return c;
}

// Puts the format problems first and the sum problems after them, so an empty list means that both
// readings pass. The kind matters only for an e-way file, and abate, a percentage, goes only to
// the sums.
std::vector<std::string> both(const std::string& text, bool einvoice, testing::eway_file kind,
                              double abate = 0) {
  std::vector<std::string> p =
      einvoice ? testing::einvoice_problems(text) : testing::eway_problems(text, kind);
  std::vector<std::string> sums = einvoice ? testing::einvoice_sum_problems(text, abate)
                                           : testing::eway_sum_problems(text, kind, abate);
  p.insert(p.end(), sums.begin(), sums.end());
  return p;
}

// Gives each problem a line of its own for a failure message, and an empty string for an empty
// list.
std::string joined(const std::vector<std::string>& l) {
  std::string out;
  for (const auto& x : l) out += "\n  " + x;
  return out;
}

// Writes the bill's e-invoice in both shapes and its e-way bill in both variants,
// each read strictly and summed; `docs` takes the four files in that order.
void write_checked(table::session& s, const runtime::context& ctx,
                   std::vector<nlohmann::json>* docs = nullptr,
                   supply_type supply = supply_type::b2b, double abate = 0) {
  // The opening fields are read afresh for each shape, so nothing changed for the first file can
  // carry over to the second. A failed ASSERT leaves only this function, not the test that called
  // it; a caller that uses docs must check how many it got.
  for (doc_shape shape : {doc_shape::upload, doc_shape::api}) {
    einv_opening o = opening_fields(s, ctx);
    ASSERT_TRUE(o.party_found);
    // The type proposed by opening_fields stands for an ordinary sale, and is replaced only when
    // the case asks for another.
    if (supply != supply_type::b2b) o.fields.supply = supply;
    einv_written w = write_einvoice(s, ctx, o.fields, shape, o.ship_party);
    // A stop text means that the writer declined and gave its reason, so it is checked before the
    // file is read.
    ASSERT_EQ(w.stop, "");
    // The check reads the bytes back from disk, so it covers the file as written and not just the
    // document in memory.
    const std::string text = testing::file_bytes(w.file);
    EXPECT_EQ(both(text, true, {}, abate), std::vector<std::string>{})
        << (shape == doc_shape::api ? "api" : "upload") << joined(both(text, true, {}, abate))
        << "\n"
        << text;
    if (docs) docs->push_back(nlohmann::json::parse(text));
  }
  // These two files follow the e-invoices in docs: the e-way upload lands at index 2 and the
  // request at index 3.
  for (eway_variant v : {eway_variant::upload, eway_variant::request}) {
    eway_opening o = open_eway(s, ctx);
    ASSERT_TRUE(o.party_found);
    eway_written w = write_eway(s, ctx, o.details, v, o.ship_party);
    ASSERT_EQ(w.stop, "");
    // The writer and the strict reader have separate enums for the same two variants; the reader
    // needs the right one because the two files are laid out differently.
    const auto kind =
        v == eway_variant::upload ? testing::eway_file::upload : testing::eway_file::request;
    const std::string text = testing::file_bytes(w.file);
    EXPECT_EQ(both(text, false, kind, abate), std::vector<std::string>{})
        << joined(both(text, false, kind, abate)) << "\n"
        << text;
    if (docs) docs->push_back(nlohmann::json::parse(text));
  }
}

// Gives each test a folder of its own, and keeps that folder when the test fails so that the
// written files can be looked at.
class portal_files : public ::testing::Test {
 protected:
  portal_files() : root(testing::fresh_folder("edocs_portal")) {}
  ~portal_files() override {
    // The drive root is shared by the whole process and would otherwise still point into this
    // folder in later tests.
    base::set_drive_root({});
    if (!HasFailure()) fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(portal_files, every_file_of_a_table_of_bills_passes_the_strict_formats_and_sums) {
  // Each case gets its own folder, context and session, so no row of one case can reach the next.
  // A case that fails inside write_checked does not stop the others, and the trace names the case
  // in each message.
  for (const bill_case& c : cases()) {
    SCOPED_TRACE(c.name);
    const fs::path dir = root / c.name;
    fs::create_directories(dir);
    runtime::context ctx;
    table::session ses{dir.string()};
    testing::make_bill_year(dir, ses, ctx);
    // The order matters: make_bill_year opens the tables, accounts adds the parties, and
    // store_case then rewrites the bill that refers to them.
    accounts(ses);
    store_case(ses, c);
    write_checked(ses, ctx);
    ses.close_all();
  }
}

// The notes' e-invoices: a credit note within the state and a debit note
// between states.
TEST_F(portal_files, the_notes_pass_too) {
  runtime::context ctx;
  table::session ses{root.string()};
  testing::make_bill_year(root, ses, ctx);
  testing::make_note_tables(root, ses);
  accounts(ses);
  // The fixture's notes need a sale type of scope C beside them, because the debit note added
  // below goes to an account in Maharashtra and carries the whole tax as one amount.
  ses.find("invsetup")
      ->append({{"sl_code", value("GS3")},
                {"sl_name", value("GST SALE CENTRAL")},
                {"igst_yn", value("N")},
                {"rev_chg", value("N")},
                {"sc", value("C")}});
  // The line and the header below belong together by letter and number, D and 13, and their
  // amounts agree: 5 x 100.00 = 500.00, 18 percent of it 90.00, net 590.00.
  ses.find("srdata")->append({{"id_vr", value("D")},
                              {"id_num", value(13)},
                              {"id_iname", value("RATE DIFFERENCE")},
                              {"id_hsn", value("7408")},
                              {"id_qty", value(d("5.000"))},
                              {"id_unit", value("KGS")},
                              {"id_rate", value(d("100.00"))},
                              {"id_amt", value(d("500.00"))},
                              {"id_tax", value(d("18.00"))},
                              {"id_taxamt", value(d("90.00"))}});
  ses.find("srmst")->append({{"im_vr", value("D")},
                             {"im_num", value(13)},
                             {"im_date", value(base::date(2024, 11, 8))},
                             {"im_ccode", value("0003")},
                             {"im_sltype", value("GS3")},
                             {"im_pos", value("27-MAHARASHTRA")},
                             {"im_txb_amt", value(d("500.00"))},
                             {"im_taxamt", value(d("90.00"))},
                             {"im_net_amt", value(d("590.00"))}});
  // Notes are picked by record number: 2 is the fixture's credit note and 3 the debit note just
  // appended. Another note added to the fixture would shift these numbers.
  for (uint32_t rec : {2u, 3u}) {
    // The table must stand on the note before opening_fields is called, since the call takes no
    // number and works from the current row.
    ses.find("srmst")->go(rec);
    SCOPED_TRACE(column_text(*ses.find("srmst"), "im_vr"));
    einv_opening o = opening_fields(ses, ctx, doc_kind::note);
    // The note kind is passed both to the opening and to the writer, so that both read the note
    // tables and not those of the bills. No ship-to party is asked for.
    einv_written w = write_einvoice(ses, ctx, o.fields, doc_shape::api, false, doc_kind::note);
    ASSERT_EQ(w.stop, "");
    const std::string text = testing::file_bytes(w.file);
    EXPECT_EQ(both(text, true, {}), std::vector<std::string>{}) << text;
  }
}

// Bills posted through the sale posting on a year copied from the template, one
// a sale type: their e-invoice and e-way bill in both shapes pass the strict
// formats and sums, both documents lower the lines alike and say the same
// invoice value.
struct posted_line {
  // The amount is that of the whole line, not of one unit; the unit price is worked out from it.
  // The export's 734000.00 for 8000.000 gives 91.75.
  const char *amount, *rate, *qty = "1.000";
};
// A sale that goes through the real posting before its files are written, unlike bill_case, whose
// rows are stored directly. Apart from the fields set by name, a case is a taxed sale within the
// state with neither charges nor abatement.
struct posted_case {
  const char* name;
  const char* sc = "S";
  const char* party = "0100";
  const char* pos = "03-PUNJAB";
  const char* kind = "G";
  const char* igst_yn = "";
  bool rev_chg = false;
  const char* abate = "0";  // the sale type's abatement % of the tax
  // Handed to write_checked, which puts it in place of the proposed type when it is not b2b. It
  // has to fit sc and igst_yn, which decide the taxes on the stored bill.
  supply_type supply = supply_type::b2b;
  // Two lines share the rate 18 and one stands alone at 5, so a rebate at 18 has to be spread over
  // a very small and a large line, while one at 5 falls on a single line.
  std::vector<posted_line> lines = {{"0.62", "18"}, {"1000.00", "18"}, {"333.33", "5"}};
  const char *packing = "0", *pk_rt = "0", *freight = "0", *frt_rt = "0";
  const char* invoice = "";  // the invoice value when it is not the net
  const char* refused = "";  // the e-invoice's refusal, when the bill gets none
};

// In the reverse-charge case the net leaves out the tax while the documents state it: lines of
// 6000.00 with taxes of 900.00 and 50.00 give the invoice value 6950. The other written cases
// leave invoice empty, and the bill's net is expected instead.
const std::vector<posted_case>& posted_cases() {
  static const std::vector<posted_case> c = {
      // A rebate over two lines (one of them small, so a share's tax rounds off its
      // lowered value) and one over the third.
      {.name = "rebate_within_state",
       .packing = "-50.00",
       .pk_rt = "18",
       .freight = "-10.00",
       .frt_rt = "5"},
      {.name = "rebate_between_states",
       .sc = "C",
       .party = "0101",
       .pos = "27-MAHARASHTRA",
       .packing = "-50.00",
       .pk_rt = "18",
       .freight = "-10.00",
       .frt_rt = "5"},
      // Rebates of paise whose taxes by rate group differ from the bill's.
      {.name = "rebate_of_paise",
       .lines = {{"0.33", "18"}, {"0.67", "18"}, {"250.05", "12"}},
       .packing = "-0.99",
       .pk_rt = "18",
       .freight = "-7.77",
       .frt_rt = "12"},
      {.name = "exempted_within_state",
       .igst_yn = "E",
       .lines = {{"3000.00", "18"}, {"2119.50", "12"}}},
      {.name = "sez_without_payment",
       .sc = "C",
       .party = "0101",
       .pos = "27-MAHARASHTRA",
       .igst_yn = "N",
       .supply = supply_type::sez_no_igst,
       .lines = {{"8000.00", "18"}, {"2063.00", "12"}}},
      {.name = "export_under_lut",
       .sc = "O",
       .party = "0102",
       .pos = "96-OTHER COUNTRIES",
       .kind = "P",
       .igst_yn = "N",
       .supply = supply_type::exp_no_igst,
       .lines = {{"734000.00", "5", "8000.000"}}},
      {.name = "abated_with_rebate",
       .abate = "30",
       .lines = {{"500.00", "18"}, {"500.00", "18"}, {"210.00", "5"}},
       .freight = "-50.00",
       .frt_rt = "18"},
      {.name = "abated_with_rebate_between_states",
       .sc = "C",
       .party = "0101",
       .pos = "27-MAHARASHTRA",
       .abate = "30",
       .lines = {{"500.00", "18"}, {"333.33", "18"}, {"210.00", "5"}},
       .packing = "-10.00",
       .pk_rt = "5",
       .freight = "-50.00",
       .frt_rt = "18"},
      {.name = "reverse_charge",
       .rev_chg = true,
       .lines = {{"5000.00", "18"}, {"1000.00", "5"}},
       .invoice = "6950"},
      // A rebate of an abated sale whose full-rate tax leaves a round-off the
      // schema refuses.
      {.name = "abated_rebate_beyond_the_round_off",
       .abate = "30",
       .lines = {{"5000.00", "18"}},
       .freight = "-1000.00",
       .frt_rt = "18",
       .refused = "beyond the portal's -99.99 to 99.99"},
  };
  return c;
}

TEST(posted_bills, every_sale_type_passes_the_strict_formats_and_sums) {
  for (const posted_case& c : posted_cases()) {
    SCOPED_TRACE(c.name);
    // A new year for each case, so bill number 57 and the sale type GTX can be used again every
    // time.
    gst::testing::sale_year y{"edocs_posted"};
    // Both settings hold for the whole process, so they are pointed at this case's year before
    // anything is posted or written.
    base::set_program_folder(y.program);
    base::set_drive_root(y.program);
    runtime::context& ctx = y.ctx;
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_code = "ABC";
    ctx.company.org_add1 = "12 MALL ROAD";
    ctx.company.org_state = "PUNJAB";
    ctx.company.org_place = "LUDHIANA";
    ctx.company.org_pin = "141001";
    ctx.year.org_fy = "2024-2025";
    y.printset({{"prn_dec", value(3)}, {"irn", value("Y")}});
    y.account("0100", "BETA METALS",
              {{"am_add1", value("GT ROAD")},
               {"am_town", value("JALANDHAR")},
               {"am_state", value("PUNJAB")},
               {"am_pin", value("144001")},
               {"am_gstin", value("03AABCR1718E1ZL")}});
    y.account("0101", "DELTA STEELS",
              {{"am_add1", value("PLOT 7")},
               {"am_town", value("PUNE")},
               {"am_state", value("Maharashtra")},
               {"am_pin", value("411001")},
               {"am_gstin", value("27AAACD1234A1Z5")}});
    y.account("0102", "ACME IMPORTS LLC",
              {{"am_add1", value("PORT ROAD")},
               {"am_town", value("DUBAI")},
               {"am_state", value("Outside India")},
               {"am_pin", value("999999")}});
    // The sale type below names these accounts by code, so a code changed here must be changed
    // there and in the rate table too.
    for (auto [code, name] : {std::pair{"0200", "SALES"},
                              {"0201", "SGST OUT"},
                              {"0202", "CGST OUT"},
                              {"0203", "IGST OUT"},
                              {"0205", "FREIGHT"},
                              {"0206", "ROUND OFF"}})
      y.account(code, name);
    const bool within = std::string(c.sc) == "S", outside = std::string(c.sc) == "O";
    // A reverse-charge sale is not counted as untaxed: its lines keep their taxes, and it is the
    // totals that leave them out.
    const bool untaxed = std::string(c.igst_yn) == "E" || std::string(c.igst_yn) == "N";
    // The packing and freight charges share one account, 0205, and round_inv is "Y" to match the
    // rules given to the totals below.
    y.sale_type("GTX", outside ? "O" : "G", c.sc,
                {{"sale_ac", value("0200")},
                 {"g_sgstcd", value("0201")},
                 {"g_cgstcd", value("0202")},
                 {"g_igstcd", value("0203")},
                 {"packing", value("0205")},
                 {"d_code", value("0205")},
                 {"r_code", value("0206")},
                 {"round_inv", value("Y")},
                 {"igst_yn", value(c.igst_yn)},
                 {"rev_chg", value(c.rev_chg ? "Y" : "N")},
                 {"st_abate", value(d(c.abate))}});
    // The GST accounts of the charges, by rate.
    for (auto [half, whole] : {std::pair{"9", "18"}, {"6", "12"}, {"2.5", "5"}})
      y.area("vatsetup")
          .append({{"vatgst1", value("G")},
                   {"type", value("Sale")},
                   {"v_sgstrt", value(d(half))},
                   {"v_cgstrt", value(d(half))},
                   {"v_igstrt", value(d(whole))},
                   {"ac_code", value("0200")},
                   {"v_sgstcd", value("0201")},
                   {"v_cgstcd", value("0202")},
                   {"v_igstcd", value("0203")}});
    y.area("items").append({{"item_code", value("0010")}, {"item_desc", value("COPPER WIRE")}});

    // The lines as the sale's calculation gives them: no tax on an exempted or
    // zero-rated sale, whose lines keep their rates; on an abated one each tax cut
    // to its share and taken off the taxable value.
    table::area& lines =
        gst::create_tmpbill(*y.s, gst::sale_layout::tax_invoice, static_cast<int>(c.lines.size()));
    // Sums the taxes of the lines apart from the bill's totals, because the reverse-charge check
    // at the end needs the tax that those totals leave out.
    decimal line_tax;
    for (const posted_line& l : c.lines) {
      const decimal amount = d(l.amount), r = d(l.rate), abate = d(c.abate);
      decimal half = untaxed ? decimal() : percent(amount, r, 200);
      decimal whole = untaxed ? decimal() : percent(amount, r);
      // Here abate is the percentage of the tax that remains. For 5000.00 at 18 and 30 each half
      // falls from 450.00 to 135.00, the line's tax is 270.00 and its taxable value 4730.00, so
      // the two still add up to 5000.00.
      if (!abate.is_zero()) {
        half = percent(half, abate);
        whole = percent(whole, abate);
      }
      // The halves are rounded before they are added, so the tax within the state can differ from
      // the whole by a paisa: 333.33 at 5 gives 8.33 + 8.33 = 16.66, but 16.67 as IGST.
      const decimal tax = within ? half + half : whole;
      line_tax += tax;
      lines.append({{"id_icode", value("0010")},
                    {"id_iname", value("COPPER WIRE")},
                    {"id_hsn", value("7408")},
                    {"id_unit", value("KGS")},
                    {"id_qty", value(d(l.qty))},
                    {"id_rate", value(amount.div(d(l.qty), 2))},
                    {"id_amt", value(amount)},
                    {"id_taxable", value(abate.is_zero() ? amount : amount - tax)},
                    {"id_sgstrt", value(within ? r.div(2, 2) : decimal())},
                    {"id_cgstrt", value(within ? r.div(2, 2) : decimal())},
                    {"id_igstrt", value(within ? decimal() : r)},
                    {"id_sgstamt", value(within ? half : decimal())},
                    {"id_cgstamt", value(within ? half : decimal())},
                    {"id_igstamt", value(within ? decimal() : whole)}});
    }
    // The bill is built as the sale window would hand it to the posting: addmod 1 stands for a new
    // bill, and the date lies within the company's year set above.
    gst::sale_bill b;
    b.kind = c.kind;
    b.addmod = 1;
    b.header = {{"IM_VR", value(c.kind)},
                {"IM_NUM", value(57)},
                {"IM_DATE", value(base::date(2024, 11, 5))},
                {"IM_CCODE", value(c.party)},
                {"IM_SLTYPE", value("GTX")},
                {"IM_BC", value("B")},
                {"IM_POS", value(c.pos)}};
    // The rules repeat what the sale type says, and the two have to agree. outside_igst keeps its
    // default, as the one case outside India is without IGST.
    gst::totals_rules rules;
    rules.round_inv = true;
    rules.rev_chg = c.rev_chg;
    rules.outside = outside;
    gst::sale_totals& t = b.totals;
    // The order is fixed: the lines are totalled first, charge_gst then works with those totals
    // for each charge, and net_amount comes last because it needs the charges and their taxes.
    gst::total_lines(lines, rules, t);
    t.packamt = d(c.packing);
    t.pkrt = d(c.pk_rt);
    t.pkgst = gst::charge_gst(rules, t, t.packamt, t.pkrt);
    t.focamt = d(c.freight);
    t.frtrt = d(c.frt_rt);
    t.frtgst = gst::charge_gst(rules, t, t.focamt, t.frtrt);
    gst::net_amount(rules, t);
    t.veh = "PB10AB1234";
    // From here on the writers work from the tables of this session, not from b, so the posting
    // has to come before any file is written.
    gst::gstpost1(*y.s, ctx, b, &lines);

    const double abate = std::stod(c.abate);
    // For this case the refusal is an exception, not a stop text, and only a part of its message
    // is compared. There are no documents to look at afterwards, so the loop goes straight to the
    // next case.
    if (*c.refused) {
      einv_opening o = opening_fields(*y.s, ctx);
      try {
        write_einvoice(*y.s, ctx, o.fields, doc_shape::api, o.ship_party);
        ADD_FAILURE() << "written";
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
      }
      continue;
    }
    std::vector<nlohmann::json> docs;
    write_checked(*y.s, ctx, &docs, c.supply, abate);
    // Guards the indexing below: a failed ASSERT inside write_checked returns early and leaves
    // fewer than four documents.
    ASSERT_EQ(docs.size(), 4u);
    // The same lowered lines in both documents, and the same invoice value: the
    // bill's net, with the tax of a reverse-charge bill's lines.
    const nlohmann::json& inv = docs[1];
    // Index 3 is the request variant, which has the bill's members at the top level; the upload
    // variant wraps them in billLists.
    const nlohmann::json& way = docs[3];
    EXPECT_EQ(inv["ValDtls"]["AssVal"], way["totalValue"]);
    // Compares line by line and not just in total, since a rebate spread differently over the
    // lines could still give the same sum.
    for (size_t k = 0; k < c.lines.size(); ++k)
      EXPECT_EQ(inv["ItemList"][k]["AssAmt"], way["itemList"][k]["taxableAmount"]) << k;
    // The comparison is between JSON texts, so the way a number is written counts: 6950 and 6950.0
    // would differ. normalized() brings the net to the short form expected in the file.
    const std::string invoice = *c.invoice ? c.invoice : t.netamt.normalized().str();
    EXPECT_EQ(inv["ValDtls"]["TotInvVal"].dump(), invoice);
    EXPECT_EQ(way["totInvValue"].dump(), invoice);
    // An exempted, zero-rated or reverse-charge bill must itself carry no SGST or IGST, whatever
    // its lines show.
    if (untaxed || c.rev_chg) {
      EXPECT_TRUE(t.sgst.is_zero() && t.igst.is_zero());
    }
    // Ties the expected value to the posted bill. Under reverse charge the net 6000 plus the
    // lines' 950.00 gives 6950; for the other sales the net must be the invoice value as it is.
    EXPECT_EQ(c.rev_chg ? t.netamt + line_tax : t.netamt, decimal::parse(invoice));
  }
  // Reached after the refused case as well, since that one only continues the loop. This test has
  // no fixture class to reset the root for it.
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::edocs

namespace vemo::edocs {
namespace {

// The strict reading refuses each fault the writers made before: a document
// that passes, changed in one member at a time.
TEST(strict_formats, refuse_each_fault_of_the_earlier_files) {
  using json = nlohmann::ordered_json;
  // The source is filled by hand and needs no tables. Its figures agree: 10 x 100 = 1000, SGST and
  // CGST 90 each at 9 percent, net 1180.00. The faults below lean on these numbers.
  einv_source src;
  src.company = {"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "", "", "2024-2025"};
  src.bill.date = base::date(2024, 11, 5);
  src.bill.pos = "03-PUNJAB";
  src.bill.net_amt = d("1180.00");
  einv_line l;
  l.iname = "COPPER WIRE";
  l.hsn = "7408";
  l.unit = "KGS";
  l.qty = d("10");
  l.rate = d("100");
  l.taxable = d("1000");
  l.sgstrt = l.cgstrt = d("9");
  l.sgstamt = l.cgstamt = d("90");
  src.lines = {l};
  // The ship-to party is filled in so that the document has a ShipDtls section for the first fault
  // to change.
  src.fields = {.bill_no = "G57/2024-2025",
                .seller_loc = "LUDHIANA",
                .seller_pin = "141001",
                .seller_state = "03-Punjab",
                .buyer_gstin = "03AABCR1718E1ZL",
                .buyer_name = "BETA METALS",
                .buyer_addr = "GT ROAD",
                .buyer_loc = "JALANDHAR",
                .buyer_state = "03-PUNJAB",
                .buyer_pin = "144001",
                .shp_name = "UP DEPOT",
                .shp_gstin = "09AAACU1234A1Z5",
                .shp_add1 = "PLOT 7",
                .shp_loc = "KANPUR",
                .shp_state = "09-UTTAR PRADESH",
                .shp_pin = "208001"};
  // This document must pass both readings before any fault is tried; otherwise a refusal further
  // down could come from something other than the changed member.
  const json good = json::parse(einv_document(src, doc_shape::api));
  ASSERT_EQ(testing::einvoice_problems(good.dump()), std::vector<std::string>{});
  ASSERT_EQ(testing::einvoice_sum_problems(good.dump()), std::vector<std::string>{});
  // Each entry damages a fresh copy in one place, and only the format reading is asked about it.
  // The names appear in the failure message.
  const std::vector<std::pair<const char*, std::function<void(json&)>>> faults = {
      {"ship-to state 0", [](json& j) { j["ShipDtls"]["Stcd"] = "0"; }},
      {"negative item", [](json& j) { j["ItemList"][0]["TotAmt"] = -100; }},
      {"negative discount", [](json& j) { j["ValDtls"]["Discount"] = -5; }},
      {"null member", [](json& j) { j["ExpDtls"] = nullptr; }},
      {"double quote", [](json& j) { j["BuyerDtls"]["LglNm"] = "O\"BRIEN"; }},
      {"unknown member", [](json& j) { j["ItemList"][0]["Rate"] = 1; }},
      {"transport mode as number",
       [](json& j) {
         // The nested braces make a JSON object of two members, because each inner pair begins
         // with a string. The mode is given as the number 1, which the reader must refuse.
         j["EwbDtls"] = {{"Distance", 0}, {"TransMode", 1}};
       }},
  };
  for (const auto& [name, change] : faults) {
    // A copy for each fault, so that no change stays in place for the next one.
    json j = good;
    change(j);
    EXPECT_FALSE(testing::einvoice_problems(j.dump()).empty()) << name;
  }
  // These faults are put to the sum reading. With 1000 taxable, 180 tax and 1180 in all, a TotAmt
  // of 990 no longer covers the taxable value, a Discount of 100 has nothing in the total to
  // answer it, and a rate of 12 would mean 120 of tax.
  const std::vector<std::pair<const char*, std::function<void(json&)>>> sum_faults = {
      {"discount as taxable", [](json& j) { j["ItemList"][0]["TotAmt"] = 990; }},
      {"charge counted twice", [](json& j) { j["ValDtls"]["Discount"] = 100; }},
      {"tax off the taxable value at its rate", [](json& j) { j["ItemList"][0]["GstRt"] = 12; }},
      {"CGST and SGST on an export",
       [](json& j) {
         // Only the supply type and the place of supply change. The item keeps its CGST and SGST
         // of 90 each, and that combination is what has to be refused.
         j["TranDtls"]["SupTyp"] = "EXPWOP";
         j["BuyerDtls"]["Pos"] = "96";
       }},
  };
  for (const auto& [name, change] : sum_faults) {
    json j = good;
    change(j);
    EXPECT_FALSE(testing::einvoice_sum_problems(j.dump()).empty()) << name;
  }

  // The same sale again as the source of an e-way bill, with the same amounts, so that its sums
  // can be followed in the same way.
  eway_source w;
  w.company = {"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "", "", "141001", "PUNJAB"};
  w.header.date = base::date(2024, 11, 5);
  w.header.net_amt = d("1180.00");
  w.details = {.doc_no = "G57/2024-2025",
               .party_gstin = "03AABCR1718E1ZL",
               .party_name = "BETA METALS",
               .addr1 = "GT ROAD",
               .place = "JALANDHAR",
               .party_state = "03-PUNJAB",
               .party_pin = "144001",
               .vehicle = "PB10AB1234",
               .distance = "85"};
  eway_line wl;
  wl.iname = "COPPER WIRE";
  wl.hsn = "7408";
  wl.qty = d("10");
  wl.rate = d("100");
  wl.taxable = d("1000");
  wl.sgstrt = wl.cgstrt = d("9");
  wl.sgstamt = wl.cgstamt = d("90");
  w.lines = {wl};
  const json up = json::parse(eway_json(w, eway_variant::upload));
  ASSERT_EQ(testing::eway_problems(up.dump(), testing::eway_file::upload),
            std::vector<std::string>{});
  // Reaches the single line of the single bill in an upload file. It returns a reference, so a
  // fault written through it changes the document itself; the lambdas below capture it by
  // reference and are used only while it exists.
  auto bill_item = [](json& j) -> json& { return j["billLists"][0]["itemList"][0]; };
  // Two sorts of fault: a value of the wrong JSON type, such as a number for the mode or text for
  // the cess rate, and a text member that is present but empty.
  const std::vector<std::pair<const char*, std::function<void(json&)>>> eway_faults = {
      {"transMode number", [](json& j) { j["billLists"][0]["transMode"] = 1; }},
      {"empty productDesc", [&](json& j) { bill_item(j)["productDesc"] = ""; }},
      {"empty qtyUnit", [&](json& j) { bill_item(j)["qtyUnit"] = ""; }},
      {"cessRate text", [&](json& j) { bill_item(j)["cessRate"] = "12"; }},
      {"empty productName", [&](json& j) { bill_item(j)["productName"] = ""; }},
      {"empty toAddr2", [](json& j) { j["billLists"][0]["toAddr2"] = ""; }},
      {"empty toPlace", [](json& j) { j["billLists"][0]["toPlace"] = ""; }},
  };
  for (const auto& [name, change] : eway_faults) {
    json j = up;
    change(j);
    EXPECT_FALSE(testing::eway_problems(j.dump(), testing::eway_file::upload).empty()) << name;
  }
  // The format was checked above; the sums need a passing start of their own before the sum faults
  // mean anything.
  ASSERT_EQ(testing::eway_sum_problems(up.dump(), testing::eway_file::upload),
            std::vector<std::string>{});
  // A rate of 6 would give 60.00 on 1000 while the taxes say 90.00, and 1180.02 is two paise more
  // than the parts, so even a difference that small has to be noticed.
  const std::vector<std::pair<const char*, std::function<void(json&)>>> eway_sum_faults = {
      {"taxes off the taxable value at its rates",
       [&](json& j) { bill_item(j)["sgstRate"] = bill_item(j)["cgstRate"] = 6; }},
      {"invoice value off its parts by paise",
       [](json& j) { j["billLists"][0]["totInvValue"] = 1180.02; }},
      {"a rebate in the other value, its tax off the taxes",
       [](json& j) {
         // The changed values still add up: 1000 + 81 + 81 - 100 = 1062. The total alone shows
         // nothing wrong, and the refusal has to come from the taxes, as 9 percent of the
         // unchanged taxable value is 90 and not 81.
         json& b = j["billLists"][0];
         b["OthValue"] = -100;
         b["sgstValue"] = b["cgstValue"] = 81;
         b["totInvValue"] = 1062;
       }},
  };
  for (const auto& [name, change] : eway_sum_faults) {
    json j = up;
    change(j);
    // Only an empty or filled list is tested, not the wording, so the problem texts may change
    // without touching this test.
    EXPECT_FALSE(testing::eway_sum_problems(j.dump(), testing::eway_file::upload).empty()) << name;
  }
}

}  // namespace
}  // namespace vemo::edocs
