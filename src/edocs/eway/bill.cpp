/*
 * Carries the current sale bill through the e-way form and out to a JSON file. open_eway fills the
 * form's details from the bill, its party and any separate ship-to party; write_eway takes the
 * edited details back, builds the source with eway_bill_source, checks it, makes the JSON, stores
 * the columns and writes the file. The functions share the session's table areas and their current
 * rows, so a lookup in one step decides what later reads of the same area return. The caller must
 * have placed billmst on the bill first.
 */
#include "edocs/eway/bill.h"

#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/requests.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using table::value;

// An area already open is reused with the row it stands on; this is how one function sees the row
// another has located.
table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

table::area& bill_row(table::session& s) {
  table::area* b = s.find("billmst");
  if (!b || b->eof()) throw base::failure("There is no current bill in billmst");
  return *b;
}

// Success leaves `act` on the party's row, and the callers read their columns from there. The
// empty code is refused first, so a bill without a party cannot match a row with a blank code.
bool find_party(table::area& act, const std::string& code) {
  return !code.empty() &&
         act.locate([&](const table::area& a) { return column_text(a, "am_code") == code; });
}

// The sale type of the bill in `invsetup` (its `sc` and `igst_yn`).
void sale_type(table::session& s, const table::area& b, bool& outside, std::string& igst_yn) {
  // Without a matching sale type both outputs keep the values the caller gave them. On a match
  // invsetup stays on that row, which eway_bill_source then reads for more columns.
  table::area& inv = opened(s, "invsetup");
  std::string type = column_text(b, "im_sltype");
  if (!type.empty() &&
      inv.locate([&](const table::area& a) { return column_text(a, "sl_code") == type; })) {
    outside = column_text(inv, "sc") == "O";
    igst_yn = column_text(inv, "igst_yn");
  }
}

}  // namespace

eway_opening open_eway(table::session& s, const runtime::context& ctx) {
  table::area& b = bill_row(s);
  eway_opening o;
  eway_details& e = o.details;
  o.amount = "AMT : " + b.number("im_net_amt").str(2);
  o.date = b.day("im_date");
  // Rounded and printed without decimals, so that stol gets a plain whole number.
  long num = std::stol(base::round(b.number("im_num"), 0).str(0));
  e.doc_no = bill_folder_name(column_text(b, "im_vr"), column_text(b, "im_sr"), num);
  // Bills dated 1 April 2019 or later, and undated ones, carry the financial year after the
  // number; a bill of 31 March 2019 does not.
  if (o.date.empty() || !(o.date < base::date(2019, 4, 1)))
    e.doc_no += "/" + alltrim(ctx.year.org_fy);
  // A prefix on the bill replaces the whole number built above, year included.
  if (!column_text(b, "im_prefix").empty()) e.doc_no = column_text(b, "im_prefix");
  o.eway_no = column_text(b, "im_eway");
  bool outside = false;
  std::string igst_yn;
  sale_type(s, b, outside, igst_yn);

  table::area& act = opened(s, "actmst");
  std::string code = column_text(b, "im_ccode");
  o.party_found = find_party(act, code);
  std::string pos = column_text(b, "im_pos");
  if (o.party_found) {
    e.party_name = column_text(act, "am_name");
    e.party_gstin = column_text(act, "am_gstin");
    // A place of supply whose state code comes out as "0" is left blank in the form.
    e.party_state = state_code(pos) == "0" ? std::string() : pos;
    e.party_pin = column_text(act, "am_pin");
    e.distance = column_text(act, "am_km");
    // This must follow the general party values: it copies the pin just read and replaces the
    // party state, while the real place of supply lives on as the ship-to state.
    if (column_text(act, "gst_rc") == "S") {
      o.sez = true;
      e.ship_state = pos;
      e.trans = 2;
      e.ship_pin = e.party_pin;
      e.party_state = "96-OTHER COUNTRIES";
    }
    if (e.distance.empty()) e.distance = "0";
    if (e.party_gstin.empty()) e.party_gstin = "URP";
    e.place = column_text(b, "c_town");
    if (e.place.empty()) e.place = column_text(act, "am_town");  // no consignee block (export)
    // The consignee's name decides which address is used, whereas the town above falls back on its
    // own. A bill with a consignee name but no c_town therefore mixes the consignee's address with
    // the party's town.
    if (column_text(b, "c_name").empty()) {
      e.addr1 = column_text(act, "am_add1");
      e.addr2 = alltrim(column_text(act, "am_add2") + " " + column_text(act, "am_add3"));
    } else {
      e.addr1 = column_text(b, "c_add1");
      e.addr2 = column_text(b, "c_add2");
    }
  }
  e.tpt_name = column_text(b, "im_tpt");
  e.tpt_gstin = column_text(b, "im_tptgst");
  e.grno = column_text(b, "im_grno");
  e.vehicle = column_text(b, "im_vehicle");
  e.grdt = b.day("im_grdt");

  std::string ship = column_text(b, "im_supcd");
  o.ship_party = !ship.empty();
  // A ship-to party replaces the address, place, pin and distance set above, but the name and
  // GSTIN of the billed party stay. Its own name takes the first address line, so its street lines
  // and GSTIN share the second.
  if (o.ship_party && find_party(act, ship)) {
    std::string g = column_text(act, "am_gstin");
    e.addr1 = column_text(act, "am_name");
    e.addr2 = alltrim(column_text(act, "am_add1") + " " + column_text(act, "am_add2"));
    if (!g.empty()) e.addr2 += " GSTIN " + g;
    e.place = column_text(act, "am_town");
    e.ship_pin = column_text(act, "am_pin");
    e.distance = column_text(act, "am_km");
    // The first two characters of a GSTIN are its state code, so one starting with 27 picks the
    // first list row starting with 27. Without a GSTIN the state is looked up by name.
    if (g.size() >= 2) {
      for (const auto& row : eway_state_list(true))
        if (row.substr(0, 2) == g.substr(0, 2)) {
          e.ship_state = row;
          break;
        }
    } else {
      e.ship_state = eway_state_by_name(column_text(act, "am_state"));
    }
    e.trans = 2;
    // The search for the ship-to party moved actmst; this puts it back on the bill's own party.
    find_party(act, code);
  }
  // Comes last so that a sale outside India overrides the pin, GSTIN and state of both the party
  // and the ship-to branch.
  if (outside) {
    e.ship_pin = "999999";
    e.party_gstin = "URP";
    e.party_state = "96-OTHER COUNTRIES";
  }
  return o;
}

eway_source eway_bill_source(table::session& s, const runtime::context& ctx,
                             const eway_details& details) {
  table::area& b = bill_row(s);
  eway_source src;
  const auto& c = ctx.company;
  src.company = {c.org_gstin, c.org_name, c.org_add1, c.org_add2,
                 c.org_add3,  c.org_pin,  c.org_state};
  src.details = details;
  eway_header& h = src.header;
  h.date = b.day("im_date");
  h.net_amt = b.number("im_net_amt");
  h.packing = b.number("im_packing");
  h.pk_gstrt = b.number("pk_gstrt");
  h.pk_gsttax = b.number("pk_gsttax");
  h.frtamt = b.number("im_frtamt");
  h.frt_gstrt = b.number("frt_gstrt");
  h.frt_gsttax = b.number("frt_gsttax");
  h.tcsamt = b.number("im_tcsamt");
  h.postage = b.number("im_postage");
  h.ro = b.number("im_ro");
  sale_type(s, b, src.outside, src.igst_yn);
  table::area& inv = opened(s, "invsetup");
  // sale_type may have found no row, so the code is compared again before the current invsetup row
  // is believed. If it differs, the reverse charge and abatement keep their defaults. The
  // abatement also needs its column to exist in the table.
  if (!inv.eof() && column_text(inv, "sl_code") == column_text(b, "im_sltype")) {
    src.rev_chg = column_text(inv, "rev_chg") == "Y";
    // The lines' tax took the abatement only on a sale inside India with tax.
    if (!src.outside && src.igst_yn != "E" && src.igst_yn != "N" && inv.column("st_abate") >= 0)
      src.abate = inv.number("st_abate");
  }
  table::area& tmp = reload_tmpbill(s);
  tmp.scan([&](table::area& l) {
    eway_line x;
    x.iname = column_text(l, "id_iname");
    x.idesc = column_text(l, "id_idesc");
    x.hsn = column_text(l, "id_hsn");
    x.unit = column_text(l, "id_unit");
    x.qty = l.number("id_qty");
    x.rate = l.number("id_rate");
    x.taxable = l.number("id_taxable");
    x.sgstrt = l.number("id_sgstrt");
    x.cgstrt = l.number("id_cgstrt");
    x.igstrt = l.number("id_igstrt");
    x.sgstamt = l.number("id_sgstamt");
    x.cgstamt = l.number("id_cgstamt");
    x.igstamt = l.number("id_igstamt");
    x.agstrt = l.number("id_agstrt");
    x.agstamt = l.number("id_agstamt");
    src.lines.push_back(x);
  });
  // Leaves tmpbill on its first line instead of at the end, where the scan stopped.
  tmp.go_top();
  return src;
}

eway_written write_eway(table::session& s, const runtime::context& ctx, eway_details& e,
                        eway_variant path, bool ship_party) {
  eway_written w;
  // Has to precede eway_bill_source, which copies the details. The caller sees the "0" too, since
  // `e` is a reference.
  if (alltrim(e.distance).empty()) e.distance = "0";
  eway_source src = eway_bill_source(s, ctx, e);
  eway_checked c = check_eway(src);
  if (path == eway_variant::request) {
    // The request path warns of nothing.
    c.notices.clear();
  }
  w.notices = c.notices;
  // The notices gathered so far go back along with the stop, and nothing has been stored yet.
  if (!c.stop.empty()) {
    w.stop = c.stop;
    return w;
  }
  // The JSON first, so a document it refuses stores nothing.
  std::vector<std::string> hsn_notes;
  std::string text = eway_json(src, path, &hsn_notes);

  table::area& b = bill_row(s);
  // The party's defaults and the bill's columns are written together.
  std::vector<std::pair<table::area*, table::changes>> rows;
  // The distance and pin may belong to a separate ship-to party, and those must not become the
  // billed party's defaults. The upload path goes by the caller's flag, the request path by the
  // transaction type being 1.
  bool party_defaults = path == eway_variant::upload ? !ship_party : e.trans == 1;
  if (party_defaults) {
    table::area& act = opened(s, "actmst");
    if (find_party(act, column_text(b, "im_ccode"))) {
      table::changes ch;
      if (act.column("am_km") >= 0 && column_text(act, "am_km").empty())
        ch.emplace_back("am_km", value(alltrim(e.distance)));
      if (act.column("am_pin") >= 0 && column_text(act, "am_pin").empty())
        ch.emplace_back("am_pin", value(alltrim(e.party_pin)));
      // A value too wide throws here, before store_rows runs, so neither the party nor the bill is
      // changed.
      for (const auto& [col, v] : ch)
        if (static_cast<int>(v.text().size()) > act.layout()[size_t(act.column(col))].len)
          throw base::failure("The value for " + col + " is longer than its column");
      rows.push_back({&act, ch});
    }
  }
  if (path == eway_variant::upload) {
    std::vector<std::pair<std::string, std::string>> cols = {{"im_tptgst", alltrim(e.tpt_gstin)},
                                                             {"im_tpt", alltrim(e.tpt_name)},
                                                             {"im_vehicle", alltrim(e.vehicle)},
                                                             {"im_grno", alltrim(e.grno)}};
    if (column_text(b, "im_vr") != "P") {
      cols.insert(cols.end(), {{"c_add1", alltrim(e.addr1)},
                               {"c_add2", alltrim(e.addr2)},
                               {"c_town", alltrim(e.place)},
                               {"c_state", alltrim(e.ship_state)},
                               {"c_pin", alltrim(e.ship_pin)}});
    }
    rows.push_back({&b, checked_row(b, cols, {{"im_grdt", value(e.grdt)}})});
  }
  // On the request path `rows` holds at most the party's row.
  store_rows(s, rows);
  w.notices.insert(w.notices.end(), hsn_notes.begin(), hsn_notes.end());
  w.file =
      eway_folder(s, ctx) / (path == eway_variant::upload ? "E-WayBill_JSON.JSON" : "Ewayapi.JSON");
  // Written after the stores, so a store that throws leaves no new file behind.
  write_whole(w.file, text);
  return w;
}

}  // namespace vemo::edocs
