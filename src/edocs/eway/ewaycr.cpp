/*
 * Turns the sale credit or debit note on the current row into an e-way bill file. open_ewaycr
 * gathers the form's starting values from the note, its party and its sale type. write_ewaycr
 * takes the edited values back, reads the note afresh through read_sale_note, runs the checks,
 * makes the JSON, stores Part B in the note's row and writes the file last. The helpers share the
 * session's open areas, so a search in actmst or invsetup moves the record that later column reads
 * use.
 */
#include "edocs/eway/ewaycr.h"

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

// An area already open is used as it stands, with its rows and current record; the table is opened
// only when the session has none of that name.
table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

// Rounds to a whole number before converting, so the document number, the folder name and the line
// filter agree on one integer: 15.00 becomes 15.
long note_number(const table::area& a, std::string_view col) {
  return std::stol(base::round(a.number(col), 0).str(0));
}

// On success the area stays on the party's row, and callers read its columns from there. An empty
// code finds nothing, so it cannot match an account whose own code is blank.
bool find_party(table::area& act, const std::string& code) {
  return !code.empty() &&
         act.locate([&](const table::area& a) { return column_text(a, "am_code") == code; });
}

// The note's sale type row of `invsetup`, or nullptr.
table::area* sale_type(table::session& s, const table::area& n) {
  // The pointer returned is the shared invsetup area standing on the matching row, so read its
  // columns before anything searches that table again.
  table::area& inv = opened(s, "invsetup");
  const std::string type = column_text(n, "im_sltype");
  if (!type.empty() &&
      inv.locate([&](const table::area& a) { return column_text(a, "sl_code") == type; }))
    return &inv;
  return nullptr;
}

sale_note_line line_of(const table::area& l) {
  sale_note_line x;
  x.iname = column_text(l, "id_iname");
  x.hsn = column_text(l, "id_hsn");
  x.unit = column_text(l, "id_unit");
  x.qty = l.number("id_qty");
  x.rate = l.number("id_rate");
  x.amt = l.number("id_amt");
  x.tax = l.number("id_tax");
  x.taxamt = l.number("id_taxamt");
  x.schgper = l.number("id_schgper");
  return x;
}

// The note's stored lines of `srdata` (not cancelled) into `tmpbill`, each
// named as the item master names its item.
table::area& reload_note_lines(table::session& s, const std::string& kind, long num) {
  table::area* tmp = s.find("tmpbill");
  if (!tmp) tmp = &gst::create_tmpbill(s, gst::sale_layout::note);
  // Emptied before the copy, since a cursor left from an earlier note would otherwise keep its
  // rows beside the new ones.
  tmp->zap();
  opened(s, "srdata")
      .scan([&](table::area& l) { gst::append_row(l, *tmp); },
            [&](const table::area& l) {
              // The kind is compared as well as the number, because credit note 15 and debit note
              // 15 can both exist.
              return column_text(l, "id_vr") == kind && note_number(l, "id_num") == num &&
                     column_text(l, "id_cancel") != "Y";
            });
  // A line of an item the master holds takes its name; others keep theirs.
  table::area* items = data::open_if_exists(s, "items");
  if (items && tmp->column("id_icode") >= 0) {
    // The searches below move items, so its record number is kept and restored afterwards; 0 means
    // it stood at the end and had no row to return to.
    const uint32_t at = items->eof() ? 0 : items->recno();
    tmp->scan([&](table::area& l) {
      const std::string code = column_text(l, "id_icode");
      if (!code.empty() &&
          items->locate([&](const table::area& i) { return column_text(i, "item_code") == code; }))
        l.replace("id_iname", table::value(items->text("item_desc")));
    });
    if (at) items->go(at);
  }
  tmp->go_top();
  return *tmp;
}

// The braces fill eway_company by position, so the order here must follow the order of its fields.
eway_company company_of(const runtime::context& ctx) {
  const auto& c = ctx.company;
  return {c.org_gstin, c.org_name, c.org_add1, c.org_add2, c.org_add3, c.org_pin, c.org_state};
}

}  // namespace

// Fills the fields in layers: the note, then the party's account, then the defaults, then what the
// sale type overrides. It changes no table row. A party that is not found leaves the account's
// fields empty and party_found false.
ewaycr_opening open_ewaycr(table::session& s, const runtime::context& ctx) {
  table::area& n = doc_row(s, doc_kind::note);
  ewaycr_opening o;
  eway_details& e = o.details;
  const std::string kind = column_text(n, "im_vr");
  o.amount = "AMT : " + n.number("im_net_amt").str(2);
  o.date = n.day("im_date");
  e.doc_no = kind + std::to_string(note_number(n, "im_num"));
  o.eway_no = column_text(n, "im_eway");
  o.from_pin = alltrim(ctx.company.org_pin);
  o.desc = kind == "C" ? "SALE CREDIT NOTE" : "SALE DEBIT NOTE";
  const std::string pos = column_text(n, "im_pos");
  // A place of supply for which state_code gives "0" is treated as no state, and the field opens
  // empty.
  e.party_state = state_code(pos) == "0" ? std::string() : pos;
  table::area& act = opened(s, "actmst");
  o.party_found = find_party(act, column_text(n, "im_ccode"));
  if (o.party_found) {
    e.party_name = column_text(act, "am_name");
    e.party_gstin = column_text(act, "am_gstin");
    e.place = column_text(act, "am_town");
    e.party_pin = column_text(act, "am_pin");
    e.distance = column_text(act, "am_km");
    e.addr1 = column_text(act, "am_add1");
    // The outer trim removes the joining space when either address part is empty.
    e.addr2 = alltrim(column_text(act, "am_add2") + " " + column_text(act, "am_add3"));
  }
  // "URP" is the e-way bill's mark for an unregistered person. Set after the account is read, it
  // covers both a blank GSTIN and a missing account.
  if (e.party_gstin.empty()) e.party_gstin = "URP";
  e.tpt_name = column_text(n, "im_tpt");
  e.tpt_gstin = column_text(n, "im_tptgst");
  e.grno = column_text(n, "im_grno");
  e.grdt = n.day("im_grdt");
  e.vehicle = column_text(n, "im_vehicle");
  const std::string gst = alltrim(ctx.company.org_gstin);
  // A GSTIN begins with its two-digit state code, so one starting "24" picks the first row
  // starting "24". Without a match act_from stays empty.
  if (gst.size() >= 2)
    for (const auto& row : note_state_list(true))
      if (row.compare(0, 2, gst, 0, 2) == 0) {
        o.act_from = row;
        break;
      }
  // Kept last because it replaces the GSTIN and the state taken from the account and the note
  // above.
  if (table::area* inv = sale_type(s, n); inv && column_text(*inv, "sc") == "O") {
    e.ship_pin = "999999";
    e.party_gstin = "URP";
    e.party_state = "99-OTHER COUNTRIES";
  }
  return o;
}

// Copies the note into plain values, so the checks and the JSON do not depend on where the tables
// stand.
sale_note read_sale_note(table::session& s) {
  table::area& n = doc_row(s, doc_kind::note);
  sale_note r;
  r.kind = column_text(n, "im_vr");
  r.date = n.day("im_date");
  r.txb_amt = n.number("im_txb_amt");
  r.taxamt = n.number("im_taxamt");
  r.schg_amt = n.number("schg_amt");
  r.tcsamt = n.number("im_tcsamt");
  r.postage = n.number("im_postage");
  r.ro = n.number("im_ro");
  r.frtamt = n.number("im_frtamt");
  r.net_amt = n.number("im_net_amt");
  // Without a sale type row, sc, incl and igst_yn keep the defaults of sale_note.
  if (table::area* inv = sale_type(s, n)) {
    r.sc = column_text(*inv, "sc");
    r.incl = column_text(*inv, "incl_tax") == "Y";
    r.igst_yn = column_text(*inv, "igst_yn");
  }
  table::area& act = opened(s, "actmst");
  // This is the GSTIN on the account itself, kept apart from the form's field, which may hold
  // "URP" or an edited value.
  if (find_party(act, column_text(n, "im_ccode"))) r.account_gstin = column_text(act, "am_gstin");
  table::area* tmp = s.find("tmpbill");
  if (!tmp || tmp->reccount() == 0) tmp = &reload_note_lines(s, r.kind, note_number(n, "im_num"));
  // Scanning moves the cursor, so the line that was current is made current again afterwards.
  const uint32_t here = tmp->eof() ? 0 : tmp->recno();
  tmp->scan([&](table::area& l) { r.lines.push_back(line_of(l)); });
  if (here) tmp->go(here);
  return r;
}

// A kind other than "C" goes under SALE_DBN. The last folder has the same form as the opening
// document number: kind "D" and number 7 give D7.
std::filesystem::path sale_note_folder(table::session& s, const runtime::context& ctx) {
  table::area& n = doc_row(s, doc_kind::note);
  const std::string kind = column_text(n, "im_vr");
  return bill_folder(doc_root::ewaybill, ctx.company.org_name, ctx.year.org_fy,
                     kind == "C" ? "SALE_CRN" : "SALE_DBN") /
         (kind + std::to_string(note_number(n, "im_num")));
}

eway_written write_ewaycr(table::session& s, const runtime::context& ctx, const eway_details& d,
                          const std::string& desc, const std::string& act_from, eway_variant v) {
  eway_written w;
  eway_source src = sale_note_source(read_sale_note(s), company_of(ctx), d, desc, act_from);
  eway_checked c = check_sale_note(src, v);
  w.notices = c.notices;
  // Notices are copied before this test, so the caller gets the warnings along with the stop
  // message.
  if (!c.stop.empty()) {
    w.stop = c.stop;
    return w;
  }
  if (src.lines.empty()) {
    w.stop = "The note has no lines for an e-way bill";
    return w;
  }
  // The JSON first, so a note it refuses stores nothing.
  std::vector<std::string> hsn_notes;
  const std::string text = eway_json(src, v, &hsn_notes);
  store_doc(s, doc_kind::note,
            {{"im_tptgst", alltrim(d.tpt_gstin)},
             {"im_tpt", alltrim(d.tpt_name)},
             {"im_vehicle", alltrim(d.vehicle)},
             {"im_grno", alltrim(d.grno)}},
            {{"im_grdt", value(d.grdt)}});
  // The HSN messages do not stop the bill; they follow the notices of the checks.
  w.notices.insert(w.notices.end(), hsn_notes.begin(), hsn_notes.end());
  const std::filesystem::path folder = sale_note_folder(s, ctx);
  const char* name = v == eway_variant::upload ? "E-WayBill_JSON.JSON" : "Ewayapi.JSON";
  // A file that find_file reports is written under the path it returns; otherwise the standard
  // name in the folder is used.
  w.file = base::find_file(folder, name).value_or(folder / name);
  write_whole(w.file, text);
  return w;
}

}  // namespace vemo::edocs
