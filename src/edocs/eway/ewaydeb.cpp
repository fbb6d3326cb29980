/*
 * Turns the purchase note current in prmst into an e-way bill file. open_ewaydeb collects the
 * form's values from the note, its party and an optional ship-to account. write_ewaydeb checks the
 * party, reads the note, updates the party's account, checks the company, builds the JSON, stores
 * Part B and then writes the file. Party and ship-to account are looked up in the same actmst
 * area, so after a ship-to search the code goes back to the party, whose row later steps read and
 * change.
 */
#include "edocs/eway/ewaydeb.h"

#include "base/codepage.h"
#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/folders.h"
#include "gst/lines.h"
#include "gst/menu/cursors.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using table::value;

table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

// Rounds first, so the stored number gives the same integer in the document number, the folder
// name and the filter on the stored lines.
long long whole_of(const table::area& a, std::string_view col) {
  return std::stoll(base::round(a.number(col), 0).str(0));
}

// Moves the area to the account found, and callers then read or store through that current row. An
// empty code returns false without searching.
bool find_party(table::area& act, const std::string& code) {
  return !code.empty() &&
         act.locate([&](const table::area& a) { return column_text(a, "am_code") == code; });
}

// Blank parts are skipped, so no double or leading spaces arise: "12 Main Road", "" and "Surat"
// give "12 Main Road Surat".
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) {
    const std::string t = alltrim(p);
    if (t.empty()) continue;
    if (!out.empty()) out += " ";
    out += t;
  }
  return out;
}

purchase_note_line line_of(const table::area& l) {
  purchase_note_line x;
  x.iname = column_text(l, "id_iname");
  x.hsn = column_text(l, "id_hsn");
  x.qty = l.number("id_qty");
  x.amt = l.number("id_amt");
  x.psgamt = l.number("id_psgamt");
  x.pcgamt = l.number("id_pcgamt");
  x.pigamt = l.number("id_pigamt");
  x.pagamt = l.number("id_pagamt");
  x.psgrt = l.number("id_psgrt");
  x.pigrt = l.number("id_pigrt");
  x.pagrt = l.number("id_pagrt");
  return x;
}

// The note's stored lines of `prdata` into `purtmp`, each named as the item
// master names its item (a line of an item not there keeps its name).
table::area& reload_purtmp(table::session& s, const std::string& kind, long long num) {
  table::area* tmp = s.find("purtmp");
  if (!tmp) tmp = &gst::create_purtmp(s, gst::purchase_layout::debit_note);
  // Clears rows of an earlier note, which would otherwise go into this note's bill.
  tmp->zap();
  opened(s, "prdata")
      .scan([&](table::area& l) { gst::append_row(l, *tmp); },
            [&](const table::area& l) {
              // Kind and number together identify the note, since notes of different kinds may
              // share a number.
              return column_text(l, "id_vr") == kind && whole_of(l, "id_num") == num;
            });
  table::area* items = data::open_if_exists(s, "items");
  // Without the items table or an id_icode column the lines keep the names stored with them.
  if (items && tmp->column("id_icode") >= 0) {
    // Keeps the current row of items, because the name lookups move it; 0 records that there was
    // none.
    const uint32_t at = items->eof() ? 0 : items->recno();
    tmp->scan([&](table::area& l) {
      const std::string code = column_text(l, "id_icode");
      if (!code.empty() &&
          items->locate([&](const table::area& i) { return column_text(i, "item_code") == code; }))
        l.replace("id_iname", value(items->text("item_desc")));
    });
    if (at) items->go(at);
  }
  tmp->go_top();
  return *tmp;
}

// Filled by position: the third address slot takes the company's place, and the order must follow
// the fields of eway_company.
eway_company company_of(const runtime::context& ctx) {
  const auto& c = ctx.company;
  return {c.org_gstin, c.org_name, c.org_add1, c.org_add2, c.org_place, c.org_pin, c.org_state};
}

// The party's state field: the place of supply in upper case, empty when its
// first two characters are no state code from 1 to 99.
std::string party_state_of(const std::string& pos) {
  const std::string code = state_code(pos);
  // Both leading characters must be digits, so "7-Delhi" gives an empty field. The casts matter
  // because isdigit is undefined for negative char values.
  const bool two_digits = pos.size() >= 2 && std::isdigit(static_cast<unsigned char>(pos[0])) &&
                          std::isdigit(static_cast<unsigned char>(pos[1]));
  return two_digits && code != "0" ? base::upper(pos) : std::string();
}

}  // namespace

// Functions here that need the note's row get it through this check, so a closed prmst or one
// standing at its end raises a failure before any column is read.
table::area& purchase_note_row(table::session& s) {
  table::area* p = s.find("prmst");
  if (!p || p->eof()) throw base::failure("There is no current note in prmst");
  return *p;
}

// Later steps overwrite earlier ones: the note and the party's account come first, then the
// defaults for blanks, then the ship-to account, and last the values for sale type "PIM".
ewaydeb_opening open_ewaydeb(table::session& s, const runtime::context& ctx) {
  table::area& n = purchase_note_row(s);
  ewaydeb_opening o;
  eway_details& e = o.fields.details;
  const std::string kind = column_text(n, "im_vr");
  o.date = n.day("im_date");
  e.doc_no = kind + std::to_string(whole_of(n, "im_num"));
  // From 1 April 2019, or when the date is empty, the financial year is appended. Note D 15 dated
  // 31 March 2019 is "D15"; a day later it is "D15/" followed by the year's text.
  if (o.date.empty() || !(o.date < base::date(2019, 4, 1)))
    e.doc_no += "/" + alltrim(ctx.year.org_fy);
  o.eway_no = column_text(n, "im_eway");
  o.from_pin = alltrim(ctx.company.org_pin);
  e.party_state = party_state_of(column_text(n, "im_pos"));
  e.tpt_name = column_text(n, "im_tpt");
  e.tpt_gstin = column_text(n, "im_tptgst");
  e.grno = column_text(n, "im_grno");
  e.grdt = n.day("im_grdt");
  e.vehicle = column_text(n, "im_vehicle");
  table::area& act = opened(s, "actmst");
  const std::string party = column_text(n, "im_ccode");
  o.party_found = find_party(act, party);
  if (o.party_found) {
    e.party_name = column_text(act, "am_name");
    e.party_gstin = column_text(act, "am_gstin");
    e.place = column_text(act, "am_town");
    e.party_pin = column_text(act, "am_pin");
    e.distance = column_text(act, "am_km");
  }
  // Runs whether or not the account was found, so the distance field never opens blank.
  if (e.distance.empty()) e.distance = "0";
  if (e.party_gstin.empty()) e.party_gstin = "URP";
  const std::string ship = column_text(n, "im_supcd");
  if (!ship.empty()) {
    // The note's ship-to code alone makes this a "bill to - ship to" bill; ship_account tells
    // separately whether that account exists.
    e.trans = 2;
    if (find_party(act, ship)) {
      ewaydeb_fields& f = o.fields;
      o.ship_account = true;
      f.ship_add1 = column_text(act, "am_name");
      f.ship_add2 = joined(
          {column_text(act, "am_add1"), column_text(act, "am_add2"), column_text(act, "am_town")});
      const std::string state = column_text(act, "am_state");
      f.ship_place = state;
      f.ship_pin = column_text(act, "am_pin");
      // Case is ignored and the first matching row wins. A blank state skips the search and leaves
      // ship_state empty.
      if (!alltrim(state).empty())
        for (const auto& row : purchase_state_list(purchase_states::opening))
          if (base::contains(base::upper(alltrim(state)), base::upper(row))) {
            f.ship_state = row;
            break;
          }
    }
    find_party(act, party);  // back on the party, whom the writes reach
  }
  // Goods going back abroad.
  if (column_text(n, "im_sltype") == "PIM") {
    // Placed after the account has been read, since it replaces the PIN, GSTIN and state set
    // above.
    e.party_pin = "999999";
    e.party_gstin = "URP";
    e.party_state = "97-Other Territory";
  }
  return o;
}

// Copies the note into plain values. The purtmp rows are used when there are any; a missing or
// empty cursor is filled from the stored lines first.
purchase_note read_purchase_note(table::session& s) {
  table::area& n = purchase_note_row(s);
  purchase_note r;
  r.date = n.day("im_date");
  r.net_amt = n.number("im_net_amt");
  table::area& act = opened(s, "actmst");
  const std::string party = column_text(n, "im_ccode");
  if (find_party(act, party)) {
    r.account_gstin = column_text(act, "am_gstin");
    r.account_name = column_text(act, "am_name");
  }
  const std::string ship = column_text(n, "im_supcd");
  if (!ship.empty()) {
    // Only whether the account exists is kept here; its address comes from the form's fields. The
    // search that follows puts actmst back on the party.
    r.ship_account = find_party(act, ship);
    find_party(act, party);
  }
  table::area* tmp = s.find("purtmp");
  if (!tmp || tmp->reccount() == 0)
    tmp = &reload_purtmp(s, column_text(n, "im_vr"), whole_of(n, "im_num"));
  // The scan moves purtmp, so its current line is remembered and restored.
  const uint32_t here = tmp->eof() ? 0 : tmp->recno();
  tmp->scan([&](table::area& l) { r.lines.push_back(line_of(l)); });
  if (here) tmp->go(here);
  return r;
}

// Uses kind and number without the year, as the "/" in the document number would split the path
// into a further folder.
std::filesystem::path purchase_note_folder(table::session& s, const runtime::context& ctx) {
  table::area& n = purchase_note_row(s);
  return bill_folder(doc_root::ewaybill, ctx.company.org_name, ctx.year.org_fy,
                     column_text(n, "im_vr") + std::to_string(whole_of(n, "im_num")));
}

// The fields are taken by value, so filling in the distance does not change the caller's copy. A
// returned stop means no file was written.
eway_written write_ewaydeb(table::session& s, const runtime::context& ctx, ewaydeb_fields f,
                           eway_variant v) {
  eway_written w;
  eway_details& e = f.details;
  eway_checked party = check_purchase_party(e, v);
  w.notices = party.notices;
  if (!party.stop.empty()) {
    w.stop = party.stop;
    return w;
  }
  // Set before the account and the JSON use it, so both get "0" for a blank distance.
  if (alltrim(e.distance).empty()) e.distance = "0";
  const purchase_note note = read_purchase_note(s);
  // This stop comes before the first store, so a note without lines changes no table.
  if (note.lines.empty()) {
    w.stop = "The note has no lines for an e-way bill";
    return w;
  }
  // The party's distance, and its PIN when it has none, before the company's checks.
  table::area& n = purchase_note_row(s);
  table::area& act = opened(s, "actmst");
  // The distance replaces the account's value each time, while the PIN only fills a blank one.
  // Both stay stored even if the company's checks below stop the bill.
  if (find_party(act, column_text(n, "im_ccode"))) {
    std::vector<std::pair<std::string, std::string>> cols = {{"am_km", alltrim(e.distance)}};
    if (column_text(act, "am_pin").empty()) cols.emplace_back("am_pin", alltrim(e.party_pin));
    store_row(s, act, cols);
  }
  const eway_company company = company_of(ctx);
  eway_checked c = check_purchase_company(company);
  if (!c.stop.empty()) {
    w.stop = c.stop;
    return w;
  }
  // The address block of the ship-to account, else the party's (its first
  // address line, which the format requires, and its town).
  eway_details d = e;
  // The choice rests on the note as just read, not on what the form showed. The changes go into
  // the copy d, leaving e as entered for the Part B store.
  if (note.ship_account) {
    d.addr1 = f.ship_add1;
    d.addr2 = f.ship_add2;
    d.place = f.ship_place;
    d.ship_pin = f.ship_pin;
    d.ship_state = f.ship_state;
  } else {
    // Reads the row found by the party search above, so no other search in actmst may be put in
    // between.
    d.addr1 = column_text(act, "am_add1");
    if (alltrim(d.addr1).empty()) d.addr1 = e.place;
    d.addr2.clear();
    // Drops a ship-to state left in the details, since this bill has no ship-to account.
    d.ship_state.clear();
  }
  eway_source src = purchase_note_source(note, company, d, f.desc);
  // The JSON first, so a note it refuses stores no Part B.
  std::vector<std::string> hsn_notes;
  const std::string text = eway_json(src, v, &hsn_notes);
  // Part B goes into the note's row, not the account's, and reaches it only once the JSON text
  // exists.
  store_row(s, n,
            {{"im_tptgst", alltrim(e.tpt_gstin)},
             {"im_tpt", alltrim(e.tpt_name)},
             {"im_vehicle", alltrim(e.vehicle)},
             {"im_grno", alltrim(e.grno)}},
            {{"im_grdt", value(e.grdt)}});
  w.notices.insert(w.notices.end(), hsn_notes.begin(), hsn_notes.end());
  const std::filesystem::path folder = purchase_note_folder(s, ctx);
  const char* name = v == eway_variant::upload ? "E-WayBill_JSON.JSON" : "ewayapi.JSON";
  // A path that find_file returns is used as it is; otherwise the file gets the name above in the
  // note's folder.
  w.file = base::find_file(folder, name).value_or(folder / name);
  write_whole(w.file, text);
  return w;
}

}  // namespace vemo::edocs
