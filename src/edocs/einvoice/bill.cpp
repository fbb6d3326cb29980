/*
 * Moves data between the bill or note on the current row and its e-invoice document.
 * opening_fields fills the editable fields from the document's row, the party and the company;
 * write_einvoice later checks those fields, adds the amounts and lines through bill_source or
 * note_source, and writes the resulting text to disk. For bills it also stores edited fields back,
 * and save_typed stores typed numbers. These stores meet in store_rows, which posts through the
 * ledger. The functions share the session's open tables and their current rows, so the caller must
 * have positioned the document first.
 */
#include "edocs/einvoice/bill.h"

#include <algorithm>
#include <cctype>

#include "base/codepage.h"
#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/states.h"
#include "edocs/einvoice/folders.h"
#include "gst/lines.h"
#include "gst/menu/cursors.h"
#include "ledger/document.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using table::value;

// Opens a table on first use and afterwards returns it as it stands, still on the row where
// earlier code left it. A caller that needs a certain row has to locate it.
table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

// Any character that is not a letter starts a new word, so "TAMIL NADU" becomes "Tamil Nadu" and
// "DAMAN&DIU" becomes "Daman&Diu".
std::string capitalised(std::string s) {
  bool start = true;
  for (char& c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
      start = false;
    } else {
      start = true;
    }
  }
  return s;
}

std::string joined(const std::string& a, const std::string& b) {
  // The outer trim removes the joining space when one part is blank: "" and "Main Road" give "Main
  // Road".
  return alltrim(alltrim(a) + " " + alltrim(b));
}

table::area& bill_row(table::session& s) { return doc_row(s, doc_kind::bill); }

long whole_number(const table::area& a, std::string_view col) {
  // The rounded decimal goes through text with no decimals, so 125.00 becomes "125" and then 125.
  // Document and line numbers both take this way and compare as plain integers.
  return std::stol(base::round(a.number(col), 0).str(0));
}

long bill_number_of_line(const table::area& l) { return whole_number(l, "id_num"); }

// Text typed on the form in the bytes of the table's code page; refused when the
// table cannot hold a character of it.
std::string stored_text(const table::area& a, const std::string& utf8, std::string_view col) {
  // from_utf8 reports the character it cannot map in `bad`, which goes into the message so the
  // user can find it.
  std::string bad;
  auto bytes = base::from_utf8(utf8, a.codepage(), &bad);
  if (!bytes)
    throw base::failure("The character " + bad + " of " + std::string(col) +
                        " cannot be stored in " + a.alias());
  return *bytes;
}

}  // namespace

long bill_number(const table::area& b);

// Does not open the table or move in it: the caller's current row decides which bill or note is
// meant. A table that is not open and one at its end are refused alike.
table::area& doc_row(table::session& s, doc_kind kind) {
  table::area* b = s.find(doc_table(kind));
  if (!b || b->eof())
    throw base::failure(std::string("There is no current ") +
                        (kind == doc_kind::note ? "note in srmst" : "bill in billmst"));
  return *b;
}

// Rebuilds tmpbill from billdata for the bill on the current row. An open tmpbill is reused with
// the layout it has; otherwise one is created for the bill's im_vr. Whatever tmpbill held before
// is lost.
table::area& reload_tmpbill(table::session& s) {
  table::area& b = bill_row(s);
  const std::string vr = column_text(b, "im_vr"), sr = column_text(b, "im_sr");
  const long num = bill_number(b);
  table::area& stored = opened(s, "billdata");
  table::area* tmp = s.find("tmpbill");
  if (!tmp) tmp = &gst::create_tmpbill(s, gst::sale_layout_of(vr));
  tmp->zap();
  stored.scan([&](table::area& l) { gst::append_row(l, *tmp); },
              [&](const table::area& l) {
                // A line belongs to the bill only when all three keys agree; the number alone
                // would also take lines of another im_vr or im_sr.
                return column_text(l, "id_vr") == vr && column_text(l, "id_sr") == sr &&
                       bill_number_of_line(l) == num;
              });
  tmp->go_top();
  return *tmp;
}

std::string column_text(const table::area& a, std::string_view col) {
  // Text leaves the tables as UTF-8 here and returns to the code page in stored_text, so the code
  // in between handles one encoding.
  return base::to_utf8(a.text(col), a.codepage());
}

long bill_number(const table::area& b) { return whole_number(b, "im_num"); }

std::filesystem::path einvoice_folder(table::session& s, const runtime::context& ctx,
                                      doc_kind kind) {
  table::area& b = doc_row(s, kind);
  if (kind == doc_kind::note)
    return bill_folder(doc_root::einvoice, ctx.company.org_name, ctx.year.org_fy,
                       bill_folder_name(column_text(b, "im_vr"), "", bill_number(b)));
  return bill_folder(
      doc_root::einvoice, ctx.company.org_name, ctx.year.org_fy,
      bill_folder_name(column_text(b, "im_vr"), column_text(b, "im_sr"), bill_number(b)));
}

std::filesystem::path eway_folder(table::session& s, const runtime::context& ctx, doc_kind kind) {
  if (kind == doc_kind::note) return einvoice_folder(s, ctx, kind);
  table::area& b = bill_row(s);
  return bill_folder(
      doc_root::ewaybill, ctx.company.org_name, ctx.year.org_fy,
      bill_folder_name(column_text(b, "im_vr"), column_text(b, "im_sr"), bill_number(b)));
}

namespace {

einv_opening note_opening(table::session& s, const runtime::context& ctx) {
  table::area& n = doc_row(s, doc_kind::note);
  einv_opening o;
  einv_fields& f = o.fields;
  o.date = n.day("im_date");
  o.amount = "AMT : " + n.number("im_net_amt").str(2);
  f.bill_no = bill_folder_name(column_text(n, "im_vr"), "", bill_number(n));
  const std::string gst = alltrim(ctx.company.org_gstin);
  // The first two characters of a GSTIN are the state code, so a number starting with 24 and
  // "GUJARAT" give "24-Gujarat".
  f.seller_state = gst.substr(0, 2) + "-" + capitalised(alltrim(ctx.company.org_state));
  f.seller_loc = alltrim(ctx.company.org_place);
  f.seller_pin = alltrim(ctx.company.org_pin);
  f.irn = column_text(n, "im_irn");
  f.ack = column_text(n, "im_irnack");
  f.eway_no = column_text(n, "im_eway");
  f.tpt_name = column_text(n, "im_tpt");
  f.tpt_gstin = column_text(n, "im_tptgst");
  f.vehicle = column_text(n, "im_vehicle");
  f.grno = column_text(n, "im_grno");
  f.grdt = n.day("im_grdt");
  f.distance = "0";
  table::area& act = opened(s, "actmst");
  const std::string code = column_text(n, "im_ccode");
  // The code is tested first, so a note without one counts as party not found and cannot match a
  // party row with a blank code.
  o.party_found = !code.empty() && act.locate([&](const table::area& a) {
    return alltrim(a.get("am_code").text()) == code;
  });
  if (o.party_found) {
    f.buyer_name = column_text(act, "am_name");
    f.buyer_gstin = column_text(act, "am_gstin");
    f.buyer_addr = joined(column_text(act, "am_add1"), column_text(act, "am_add2"));
    f.buyer_loc = column_text(act, "am_town");
    f.buyer_state = f.buyer_gstin.substr(0, 2) + "-" + column_text(act, "am_state");
    f.buyer_pin = column_text(act, "am_pin");
  }
  // Covers both a missing party and a party without a GSTIN: the text built above would lack its
  // leading state code, so the note's own im_pos is taken.
  if (f.buyer_gstin.empty()) f.buyer_state = column_text(n, "im_pos");
  return o;
}

}  // namespace

// Builds the fields in layers: company and bill number, then the party, then the dispatch and
// shipping addresses, and last the export values. The order matters because later steps replace
// fields that earlier ones have filled.
einv_opening opening_fields(table::session& s, const runtime::context& ctx, doc_kind kind) {
  if (kind == doc_kind::note) return note_opening(s, ctx);
  table::area& b = bill_row(s);
  einv_opening o;
  einv_fields& f = o.fields;
  o.date = b.day("im_date");
  o.amount = "AMT : " + b.number("im_net_amt").str(2);
  // With org_fy "2024-2025" the number ends in "/2024-2025". A non-blank im_prefix replaces the
  // whole text further down, but only once the party is found.
  f.bill_no = bill_folder_name(column_text(b, "im_vr"), column_text(b, "im_sr"), bill_number(b)) +
              "/" + alltrim(ctx.year.org_fy);
  if (column_text(b, "im_vr") == "P") {
    // The bill's sale type, found by its code (the caller's row when it has none).
    table::area& inv = opened(s, "invsetup");
    std::string type = column_text(b, "im_sltype");
    if (!type.empty())
      inv.locate([&](const table::area& a) { return column_text(a, "sl_code") == type; });
    f.supply =
        column_text(inv, "igst_yn") == "Y" ? supply_type::exp_igst : supply_type::exp_no_igst;
  }
  const std::string gst = alltrim(ctx.company.org_gstin);
  f.seller_state = gst.substr(0, 2) + "-" + capitalised(alltrim(ctx.company.org_state));
  f.seller_loc = alltrim(ctx.company.org_place);
  f.seller_pin = alltrim(ctx.company.org_pin);

  table::area& act = opened(s, "actmst");
  // Moves actmst itself, so every read of act below depends on which code was looked up last.
  auto find_party = [&](const std::string& code) {
    return !code.empty() && act.locate([&](const table::area& a) {
      return alltrim(a.get("am_code").text()) == code;
    });
  };
  o.party_found = find_party(column_text(b, "im_ccode"));
  // Without the party the opening ends here with company, date, amount and number filled; the
  // transport, buyer and address fields keep their initial values.
  if (!o.party_found) return o;
  std::string prefix = column_text(b, "im_prefix");
  if (!prefix.empty()) f.bill_no = prefix;
  f.irn = column_text(b, "im_irn");
  f.ack = column_text(b, "im_irnack");
  f.eway_no = column_text(b, "im_eway");
  f.tpt_name = column_text(b, "im_tpt");
  f.tpt_gstin = column_text(b, "im_tptgst");
  f.vehicle = column_text(b, "im_vehicle");
  f.distance = column_text(act, "am_km");
  f.buyer_name = column_text(act, "am_name");
  f.buyer_gstin = column_text(act, "am_gstin");
  f.buyer_addr = joined(column_text(act, "am_add1"), column_text(act, "am_add2"));
  if (f.buyer_addr.empty()) f.buyer_addr = column_text(act, "am_town");
  f.buyer_loc = column_text(act, "am_town");
  f.buyer_state = f.buyer_gstin.substr(0, 2) + "-" + column_text(act, "am_state");
  f.buyer_pin = column_text(act, "am_pin");
  f.dsp_name = column_text(b, "dsp_name");
  f.dsp_add1 = column_text(b, "dsp_add1");
  f.dsp_add2 = column_text(b, "dsp_add2");
  f.dsp_loc = column_text(b, "dsp_loc");
  f.dsp_state = column_text(b, "dsp_state");
  f.dsp_pin = column_text(b, "dsp_pin");
  // A transporter GSTIN or a vehicle number is enough to set the flag; the transporter's name
  // alone is not.
  f.eway = !f.tpt_gstin.empty() || !f.vehicle.empty();

  std::string ship = column_text(b, "im_supcd");
  // ship_party tells that a code was given, not that it was found: an unknown code leaves the shp_
  // fields unset, and the bill's own shp_ columns are not read.
  o.ship_party = !ship.empty();
  if (o.ship_party && find_party(ship)) {
    f.shp_name = column_text(act, "am_name");
    f.shp_gstin = column_text(act, "am_gstin");
    f.shp_add1 = column_text(act, "am_add1");
    f.shp_add2 = column_text(act, "am_add2");
    f.shp_loc = column_text(act, "am_town");
    std::string state = column_text(act, "am_state");
    f.shp_state = f.shp_gstin.substr(0, 2) + "-" + state;
    f.shp_pin = column_text(act, "am_pin");
    if (f.shp_gstin.empty()) {
      // The state from the one list of states and spellings; a name on no list
      // stays as it is, and the writer refuses it.
      f.shp_gstin = "URP";
      if (const data::state* st = data::state_of_name(state, data::einvoice_list))
        f.shp_state = data::state_row(*st, data::einvoice_list);
    }
    find_party(column_text(b, "im_ccode"));  // back on the party
  } else if (!o.ship_party) {
    f.shp_name = column_text(b, "shp_name");
    f.shp_gstin = column_text(b, "shp_gstin");
    f.shp_add1 = column_text(b, "shp_add1");
    f.shp_add2 = column_text(b, "shp_add2");
    f.shp_loc = column_text(b, "shp_loc");
    f.shp_state = column_text(b, "shp_state");
    f.shp_pin = column_text(b, "shp_pin");
  }
  // Must follow the party block: these fixed values replace the buyer fields and the distance read
  // there.
  if (is_export(f.supply)) {
    f.buyer_gstin = "URP";
    f.buyer_state = "96-OTHER COUNTRIES";
    f.buyer_pin = "999999";
    f.distance = "0";
  }
  if (f.distance.empty()) f.distance = "0";
  f.grno = column_text(b, "im_grno");
  f.grdt = b.day("im_grdt");
  return o;
}

// `f` carries the fields as the caller holds them, while amounts, dates and lines are read afresh
// from the tables. The current bill row must therefore still be the one that `f` was opened for.
einv_source bill_source(table::session& s, const runtime::context& ctx, const einv_fields& f) {
  table::area& b = bill_row(s);
  einv_source src;
  src.fields = f;
  src.company = {ctx.company.org_gstin, ctx.company.org_name, ctx.company.org_add1,
                 ctx.company.org_add2,  ctx.company.org_add3, ctx.year.org_fy};
  einv_bill& e = src.bill;
  e.vr = column_text(b, "im_vr");
  e.sr = column_text(b, "im_sr");
  e.num = bill_number(b);
  e.date = b.day("im_date");
  e.pos = column_text(b, "im_pos");
  e.incl = column_text(b, "im_incl") == "Y";
  e.packing = b.number("im_packing");
  e.pk_gstrt = b.number("pk_gstrt");
  e.pk_gsttax = b.number("pk_gsttax");
  e.frtamt = b.number("im_frtamt");
  e.frt_gstrt = b.number("frt_gstrt");
  e.frt_gsttax = b.number("frt_gsttax");
  e.postage = b.number("im_postage");
  e.tcsamt = b.number("im_tcsamt");
  e.ro = b.number("im_ro");
  e.net_amt = b.number("im_net_amt");
  // The sale type of the bill: its reverse charge, exemption and abatement (which
  // the lines' tax took only on a sale inside India with tax).
  table::area& inv = opened(s, "invsetup");
  std::string type = column_text(b, "im_sltype");
  if (inv.locate([&](const table::area& a) { return column_text(a, "sl_code") == type; })) {
    e.rev_chg = column_text(inv, "rev_chg") == "Y";
    const std::string igst_yn = column_text(inv, "igst_yn");
    e.exempt = igst_yn == "E";
    // The column test comes before the read because invsetup may lack st_abate; abate then keeps
    // its initial value.
    if (column_text(inv, "sc") != "O" && igst_yn != "E" && igst_yn != "N" &&
        inv.column("st_abate") >= 0)
      e.abate = inv.number("st_abate");
  }
  table::area& ps = opened(s, "printset");
  if (ps.eof()) ps.go_top();
  if (!ps.eof() && ps.column("prn_dec") >= 0) {
    decimal d = ps.number("prn_dec");
    src.prn_dec = static_cast<int>(std::stol(base::round(d, 0).str(0)));
    // Only 0 to 3 decimals are accepted: 2 stays 2, while 5 or -1 becomes 3.
    if (src.prn_dec < 0 || src.prn_dec > 3) src.prn_dec = 3;
  }
  // Lines come from billdata every time, so unsaved changes in tmpbill do not reach the document;
  // note_source prefers tmpbill instead.
  table::area* tmp = &reload_tmpbill(s);
  tmp->scan([&](table::area& l) {
    einv_line x;
    x.iname = column_text(l, "id_iname");
    x.idesc = column_text(l, "id_idesc");
    x.hsn = column_text(l, "id_hsn");
    x.unit = column_text(l, "id_unit");
    x.qty = l.number("id_qty");
    x.free = l.number("id_free");
    x.rate = l.number("id_rate");
    x.taxable = l.number("id_taxable");
    x.sgstrt = l.number("id_sgstrt");
    x.cgstrt = l.number("id_cgstrt");
    x.igstrt = l.number("id_igstrt");
    x.sgstamt = l.number("id_sgstamt");
    x.cgstamt = l.number("id_cgstamt");
    x.igstamt = l.number("id_igstamt");
    x.agstamt = l.number("id_agstamt");
    x.extcess = l.number("id_extcess");
    src.lines.push_back(x);
  });
  tmp->go_top();
  return src;
}

// Takes the amounts from the note's row and the lines from whichever table has them. im_sr is not
// read, and prn_dec is fixed at 3 instead of taken from printset.
einv_source note_source(table::session& s, const runtime::context& ctx, const einv_fields& f) {
  table::area& n = doc_row(s, doc_kind::note);
  einv_source src;
  src.kind = doc_kind::note;
  src.fields = f;
  src.company = {ctx.company.org_gstin, ctx.company.org_name, ctx.company.org_add1,
                 ctx.company.org_add2,  ctx.company.org_add3, ctx.year.org_fy};
  einv_bill& e = src.bill;
  e.vr = column_text(n, "im_vr");
  e.num = bill_number(n);
  e.date = n.day("im_date");
  e.pos = column_text(n, "im_pos");
  e.txb_amt = n.number("im_txb_amt");
  e.taxamt = n.number("im_taxamt");
  e.schg_amt = n.number("schg_amt");
  e.tcsamt = n.number("im_tcsamt");
  e.postage = n.number("im_postage");
  e.frtamt = n.number("im_frtamt");
  e.packing = n.number("im_packing");
  e.ro = n.number("im_ro");
  e.net_amt = n.number("im_net_amt");
  // The note's sale type; none found: IGST, rates excluding tax.
  table::area& inv = opened(s, "invsetup");
  const std::string type = column_text(n, "im_sltype");
  if (!type.empty() &&
      inv.locate([&](const table::area& a) { return column_text(a, "sl_code") == type; })) {
    e.sc = column_text(inv, "sc");
    // A found row with a blank sc is marked "O", which keeps it apart from no sale type found,
    // where sc keeps its initial value.
    if (e.sc.empty()) e.sc = "O";
    e.incl = column_text(inv, "incl_tax") == "Y";
    e.rev_chg = column_text(inv, "rev_chg") == "Y";
  }
  src.prn_dec = 3;
  auto take = [&](table::area& l) {
    einv_line x;
    x.iname = column_text(l, "id_iname");
    x.idesc = column_text(l, "id_idesc");
    x.hsn = column_text(l, "id_hsn");
    x.unit = column_text(l, "id_unit");
    x.qty = l.number("id_qty");
    x.free = l.number("id_free");
    x.rate = l.number("id_rate");
    x.amt = l.number("id_amt");
    x.taxamt = l.number("id_taxamt");
    x.tax = l.number("id_tax");
    x.schgper = l.number("id_schgper");
    src.lines.push_back(x);
  };
  table::area* tmp = s.find("tmpbill");
  // Lines already in tmpbill take precedence; a tmpbill that is open but empty falls through to
  // srdata, just like a missing one.
  if (tmp && tmp->reccount() > 0) {
    // Record numbers start at 1, so 0 can stand for the end of the table. The scan moves the
    // pointer, and `here` brings it back to the caller's row.
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan(take);
    if (here) tmp->go(here);
  } else {
    // The note form hid the lines: the note's stored lines.
    table::area& stored = opened(s, "srdata");
    stored.scan(take, [&](const table::area& l) {
      return column_text(l, "id_vr") == e.vr && bill_number_of_line(l) == e.num &&
             column_text(l, "id_cancel") != "Y";
    });
  }
  return src;
}

void store_bill(table::session& s, const std::vector<std::pair<std::string, std::string>>& cols,
                table::changes more) {
  store_doc(s, doc_kind::bill, cols, std::move(more));
}

namespace {

// The replace of `cols` on the current row of `b`, checked before anything is
// written. The columns named in `cut` take as much as they hold (state texts,
// whose code is what counts); any other value wider than its column is refused.
table::changes checked_changes(const table::area& b,
                               const std::vector<std::pair<std::string, std::string>>& cols,
                               std::initializer_list<std::string_view> cut = {}) {
  table::changes ch;
  for (const auto& [name, text] : cols) {
    int i = b.column(name);
    if (i < 0) continue;
    // Converted before measuring, since the width counts bytes of the code page and a UTF-8
    // character can take several.
    std::string bytes = stored_text(b, text, name);
    const size_t len = static_cast<size_t>(b.layout()[size_t(i)].len);
    // Cutting keeps the start, where the state code stands: "24-Gujarat" in a column 6 wide
    // becomes "24-Guj".
    if (bytes.size() > len && std::find(cut.begin(), cut.end(), name) != cut.end())
      bytes.resize(len);
    if (bytes.size() > len)
      throw base::failure("The value for " + name + " is longer than its column (" +
                          std::to_string(len) + " characters)");
    ch.emplace_back(name, value(bytes));
  }
  return ch;
}

}  // namespace

void store_doc(table::session& s, doc_kind kind,
               const std::vector<std::pair<std::string, std::string>>& cols, table::changes more) {
  store_row(s, doc_row(s, kind), cols, std::move(more));
}

table::changes checked_row(const table::area& b,
                           const std::vector<std::pair<std::string, std::string>>& cols,
                           table::changes more) {
  table::changes ch = checked_changes(b, cols);
  for (auto& m : more)
    if (b.column(m.first) >= 0) ch.push_back(std::move(m));
  return ch;
}

void store_row(table::session& s, table::area& b,
               const std::vector<std::pair<std::string, std::string>>& cols, table::changes more) {
  store_rows(s, {{&b, checked_row(b, cols, std::move(more))}});
}

// Gathers all updates, each tied to its area's current record, and posts them in one call. An area
// at its end throws before that call, so none of the rows is posted. Null areas and empty change
// lists are passed over.
void store_rows(table::session& s,
                const std::vector<std::pair<table::area*, table::changes>>& rows) {
  std::vector<ledger::row_update> updates;
  for (const auto& [a, c] : rows) {
    if (!a || c.empty()) continue;
    if (a->eof()) throw base::failure("There is no current row in " + a->alias() + " to write");
    updates.push_back({a->alias(), a->recno(), c});
  }
  ledger::post_updates(s, updates);
}

// Runs in the order check, build, store, write files, so a refusal at one step leaves the later
// ones undone. Notes skip the store and only get their files. A stop from check_fields comes back
// as text in w.stop together with the notices, not as an exception.
einv_written write_einvoice(table::session& s, const runtime::context& ctx, einv_fields& f,
                            doc_shape shape, bool ship_party, doc_kind kind) {
  einv_written w;
  einv_checked c = check_fields(f, kind);
  w.notices = c.notices;
  if (!c.stop.empty()) {
    w.stop = c.stop;
    return w;
  }
  if (kind == doc_kind::note) {
    std::string text = einv_document(note_source(s, ctx, f), shape);
    w.file = einvoice_folder(s, ctx, kind) / einv_file;
    write_whole(w.file, text);
    write_whole(base::program_folder() / "cdnote.txt", text);
    return w;
  }
  // The document first, so a bill it refuses stores nothing.
  einv_source src = bill_source(s, ctx, f);
  std::string text = einv_document(src, shape);
  std::filesystem::path folder = einvoice_folder(s, ctx);

  // Both stores are checked before either is written.
  table::area& b = bill_row(s);
  const table::changes bill_cols = checked_changes(b,
                                                   {{"im_tptgst", alltrim(f.tpt_gstin)},
                                                    {"im_tpt", alltrim(f.tpt_name)},
                                                    {"im_vehicle", alltrim(f.vehicle)},
                                                    {"dsp_name", alltrim(f.dsp_name)},
                                                    {"dsp_add1", alltrim(f.dsp_add1)},
                                                    {"dsp_add2", alltrim(f.dsp_add2)},
                                                    {"dsp_loc", alltrim(f.dsp_loc)},
                                                    {"dsp_state", alltrim(f.dsp_state)},
                                                    {"dsp_pin", alltrim(f.dsp_pin)},
                                                    {"shp_name", alltrim(f.shp_name)},
                                                    {"shp_gstin", alltrim(f.shp_gstin)},
                                                    {"shp_add1", alltrim(f.shp_add1)},
                                                    {"shp_add2", alltrim(f.shp_add2)},
                                                    {"shp_loc", alltrim(f.shp_loc)},
                                                    {"shp_state", alltrim(f.shp_state)},
                                                    {"shp_pin", alltrim(f.shp_pin)}},
                                                   {"dsp_state", "shp_state"});
  table::area* km_row = nullptr;
  std::string km;
  // The distance is kept on the party only when there is no separate ship party, and only in a
  // blank am_km: "120" fills a blank column, while an "85" already there stays.
  if (!ship_party) {
    table::area& act = opened(s, "actmst");
    std::string code = column_text(b, "im_ccode");
    if (act.locate(
            [&](const table::area& a) { return alltrim(a.get("am_code").text()) == code; }) &&
        act.column("am_km") >= 0 && column_text(act, "am_km").empty() &&
        !alltrim(f.distance).empty()) {
      km = stored_text(act, alltrim(f.distance), "am_km");
      if (static_cast<int>(km.size()) > act.layout()[size_t(act.column("am_km"))].len)
        throw base::failure("The distance is longer than am_km holds");
      km_row = &act;
    }
  }
  // The bill and the party's distance go to store_rows together, so both are posted in one ledger
  // call.
  std::vector<std::pair<table::area*, table::changes>> rows = {{&b, bill_cols}};
  if (km_row) rows.push_back({km_row, {{"am_km", value(km)}}});
  store_rows(s, rows);
  w.file = folder / einv_file;
  write_whole(w.file, text);
  write_whole(base::program_folder() / "EINVOICE.txt", text);
  return w;
}

void save_typed(table::session& s, const runtime::context& ctx, typed which, const std::string& irn,
                const std::string& ack, const std::string& eway, doc_kind kind) {
  table::area& b = doc_row(s, kind);
  std::string stored = column_text(b, "im_irn");
  // Giving the IRN as stored is no change, and a first IRN may be entered by anyone. A different
  // or blank value over a stored one is refused unless the user is ADMINISTRATOR. The ack and
  // e-way cases pass without this test.
  bool irn_changes = (which == typed::all || which == typed::irn) && alltrim(irn) != stored;
  if (irn_changes && !stored.empty() && alltrim(ctx.user.user_name) != "ADMINISTRATOR")
    throw base::failure(kind == doc_kind::note
                            ? "E-INVOICE Generated Hence This Note Can't Edit"
                            : "E-INVOICE Generated Hence This Invoice Can't Edit");
  // Hides the function of the same name within this method, so notes go to their own table through
  // `kind`.
  auto store_bill = [&](table::session& ss,
                        const std::vector<std::pair<std::string, std::string>>& cols) {
    store_doc(ss, kind, cols);
  };
  switch (which) {
    // This case writes blanks too and so can clear the three columns; the single cases below do
    // nothing when their own value is blank.
    case typed::all:
      store_bill(
          s, {{"im_irn", alltrim(irn)}, {"im_irnack", alltrim(ack)}, {"im_eway", alltrim(eway)}});
      break;
    case typed::irn:
      if (!alltrim(irn).empty())
        store_bill(s, {{"im_irn", alltrim(irn)}, {"im_irnack", alltrim(ack)}});
      break;
    case typed::ack:
      if (!alltrim(ack).empty()) store_bill(s, {{"im_irnack", alltrim(ack)}});
      break;
    case typed::eway:
      if (!alltrim(eway).empty()) store_bill(s, {{"im_eway", alltrim(eway)}});
      break;
  }
}

}  // namespace vemo::edocs
