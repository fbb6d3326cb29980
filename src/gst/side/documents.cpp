/*
 * Gathers the values and cursors from which a sale bill's printed documents are laid out.
 * bill_values merges the header row and its party's account into one map, and the HSN summary and
 * packing list start from that map and add their own figures. The work goes through shared table
 * areas, so row position matters: the header table must stand on the document first, and most
 * functions put back the rows they moved or leave a cursor at its top. The HSN summary can also
 * write to billmst, when it renames a cash bill.
 */
#include "gst/side/documents.h"

#include "gst/side/copy.h"

#include <set>

#include <algorithm>
#include "base/failure.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "gst/sales/bill.h"
#include "gst/sales/bills.h"
#include "gst/side/values.h"
#include "ledger/document.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::value;

namespace {

// A missing name or a value of another type gives zero, so callers can add up or print without
// checking first.
decimal num(const layout_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}

// The text counterpart of num(): a missing name or a value that is not text reads as an empty
// string.
std::string txt(const layout_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                 : std::string();
}

// Blank values of every column of `a` into `v`.
void blank_columns(const area& a, layout_values& v) {
  // Each column gets a blank of its own type, so a layout that tests or formats a value meets the
  // expected kind. Types not listed, such as character columns, become empty text.
  for (const auto& f : a.layout().fields()) {
    switch (f.type) {
      case 'N':
      case 'F':
        v[f.name] = value(decimal());
        break;
      case 'D':
        v[f.name] = value(base::date());
        break;
      case 'L':
        v[f.name] = value(false);
        break;
      default:
        v[f.name] = value(std::string());
        break;
    }
  }
}

// The account by its code; the area stays on it (eof when missing).
bool seek_account(table::session& s, area& acts, const std::string& code) {
  // The order act_code stays set on return; callers that restore a position restore the row only.
  // Exact matching lasts until the function ends.
  data::set_order(acts, "act_code");
  table::exact_scope exact(s, true);
  return acts.seek(value(code));
}

// Each pair is the ship-to name first and the account column it is filled from second; loops
// unpack them as `to` and `from`.
constexpr std::pair<const char*, const char*> ship_to[] = {
    {"AM_SUBS", "AM_SUB"},       {"AM_NAMES", "AM_NAME"},   {"AM_ADD1S", "AM_ADD1"},
    {"AM_ADD2S", "AM_ADD2"},     {"AM_ADD3S", "AM_ADD3"},   {"AM_TOWNS", "AM_TOWN"},
    {"AM_STATES", "AM_STATE"},   {"AM_DISTS", "AM_DIST"},   {"AM_PH_NOS", "AM_PH_NO"},
    {"AM_MOBILES", "AM_MOBILE"}, {"AM_GSTINS", "AM_GSTIN"}, {"AM_PINS", "AM_PIN"},
    {"COUNTRY1", "COUNTRY"}};

// The bill's lines in billdata, by kind, series and number, in table order.
std::vector<uint32_t> bill_lines(table::session& s, const area& bm) {
  // Without a billdata table the bill simply has no lines.
  area* lines = data::open_if_exists(s, "billdata");
  if (!lines) return {};
  const std::string sr = text_of(bm, "im_sr");
  return line_rows(*lines, text_of(bm, "im_vr"), &sr, static_cast<long>(number_of(bm, "im_num").to_ll()));
}

}  // namespace

layout_values bill_values(table::session& s, const runtime::context& ctx, bool cash_name,
                          const char* gstin_var, const char* header) {
  layout_values v;
  area& bm = data::open(s, header);
  if (bm.eof() || bm.bof()) {
    // Off any row the names are still entered with blanks, so the map has the same keys either
    // way.
    blank_columns(bm, v);
  } else {
    for (const auto& [k, val] : bm.scatter(true)) v[k] = val;
  }
  area& acts = data::open(s, "actmst");
  // Blanks go in before the look-up, so a missing account cannot leave a name undefined. A column
  // name found in both tables ends up with the account's value.
  blank_columns(acts, v);
  const std::string party = txt(v, "IM_CCODE");
  const uint32_t here = acts.eof() ? 0 : acts.recno();
  if (!base::alltrim(party).empty() && seek_account(s, acts, party))
    for (const auto& [k, val] : acts.scatter(true)) v[k] = val;
  // Only the company's cash account takes the name typed on the bill. With IM_PTY blank AM_NAME
  // becomes "CASH SALE"; with "Ravi" typed it becomes "Ravi", and address, town and tax number
  // come from the bill too, even when they are blank.
  if (cash_name && base::alltrim(party) == base::alltrim(ctx.company.org_cc)) {
    const std::string typed = base::alltrim(txt(v, "IM_PTY"));
    v["AM_NAME"] = typed.empty() ? std::string("CASH SALE") : typed;
    v["AM_ADD1"] = txt(v, "IM_PTYAD1");
    v["AM_ADD2"] = txt(v, "IM_PTYAD2");
    v["AM_TOWN"] = txt(v, "IM_PTYTOWN");
    // When the caller names another variable, such as AM_TIN, AM_GSTIN keeps the account's own
    // value.
    v[gstin_var] = txt(v, "IM_PTYTIN");
  }
  // This tests the name and not the code, so it also covers an account so named that is not the
  // company's cash account.
  if (cash_name && base::alltrim(txt(v, "AM_NAME")) == "CASH IN HAND") v["AM_NAME"] = "CASH SALE";
  if (here) acts.go(here);
  // Other tables were opened on the way; callers rely on the header's area being the selected one.
  s.select(header);
  return v;
}

void amount_values(layout_values& v) {
  // Without a numeric IM_NET_AMT both results are made from zero.
  const decimal net = num(v, "IM_NET_AMT");
  v["STR_AMT"] = value(net);
  v["RUPEES"] = common::conv(net);
}

namespace {

// `billsum` made afresh and empty.
area& new_billsum(table::session& s) {
  table::structure l;
  l.add("it_hsn", 'C', 15);
  l.add("qty", 'N', 12, 3);
  l.add("amt", 'N', 12, 2);
  // Each prefix gives a rate and an amount column: "sg" makes sgrt and sgamt.
  for (const char* r : {"sg", "cg", "ig", "ag"}) {
    l.add(std::string(r) + "rt", 'N', 5, 2);
    l.add(std::string(r) + "amt", 'N', 12, 2);
  }
  return s.create_cursor("billsum", l);
}

// Whether the sale type of the document `doc` stands on is one outside India
// whose lines without IGST still add it.
bool adds_igst(table::session& s, const area& doc) {
  // Without the set-up table no type counts as outside India, and no tax is added.
  area* types = data::open_if_exists(s, "invsetup");
  if (!types) return false;
  bool add = false;
  const std::string code = base::alltrim(text_of(doc, "im_sltype"));
  const uint32_t here = types->eof() ? 0 : types->recno();
  for (types->go_top(); !types->eof(); types->skip())
    if (base::alltrim(text_of(*types, "sl_code")) == code) {
      // A blank igst_yn counts as yes; only an explicit "N" turns the addition off. The first row
      // with the code decides, even if a later one differs.
      add = base::alltrim(text_of(*types, "sc")) == "O" &&
            base::alltrim(text_of(*types, "igst_yn")) != "N";
      break;
    }
  if (here) types->go(here);
  return add;
}

// The lines' rows of the summary: one per HSN (the item's for a line without one)
// and SGST, CGST and IGST rates, with the quantities, taxable values and taxes summed.
void sum_hsn_lines(table::session& s, area& sum, area& lines, const std::vector<uint32_t>& rows,
                   bool add_igst) {
  area* items = data::open_if_exists(s, "items");
  for (uint32_t r : rows) {
    lines.go(r);
    std::string hsn = base::alltrim(text_of(lines, "id_hsn"));
    // The item's HSN is a fallback. If the item is missing too, the line is summed under a blank
    // HSN and is not dropped.
    if (hsn.empty() && items && seek_item(*items, base::alltrim(text_of(lines, "id_icode"))))
      hsn = base::alltrim(text_of(*items, "hsn"));
    const decimal sg = number_of(lines, "id_sgstrt"), cg = number_of(lines, "id_cgstrt"),
                  ig = number_of(lines, "id_igstrt");
    bool found = false;
    // The search must leave `sum` on the matching row, since the replace below writes to the
    // current row; an append leaves it on the new one. The agrt rate is not part of the match, so
    // a row keeps the rate of its first line.
    for (sum.go_top(); !sum.eof(); sum.skip())
      if (base::alltrim(text_of(sum, "it_hsn")) == hsn && number_of(sum, "sgrt") == sg &&
          number_of(sum, "cgrt") == cg && number_of(sum, "igrt") == ig) {
        found = true;
        break;
      }
    if (!found)
      sum.append({{"it_hsn", hsn},
                  {"sgrt", value(sg)},
                  {"cgrt", value(cg)},
                  {"igrt", value(ig)},
                  {"agrt", value(number_of(lines, "id_agstrt"))}});
    decimal igamt = number_of(lines, "id_igstamt");
    // A stored IGST is never recomputed. For a line with none, taxable 1000 at rate 18 gives 1000
    // * 18 / 100 = 180, worked out with no decimals.
    if (add_igst && igamt.is_zero())
      igamt = (number_of(lines, "id_taxable") * ig).div(decimal(100), 0);
    // The row's present figures are read back and added to, so the order of the lines does not
    // change the totals.
    sum.replace({{"qty", value(number_of(sum, "qty") + number_of(lines, "id_qty"))},
                 {"amt", value(number_of(sum, "amt") + number_of(lines, "id_taxable"))},
                 {"sgamt", value(number_of(sum, "sgamt") + number_of(lines, "id_sgstamt"))},
                 {"cgamt", value(number_of(sum, "cgamt") + number_of(lines, "id_cgstamt"))},
                 {"igamt", value(number_of(sum, "igamt") + igamt)},
                 {"agamt", value(number_of(sum, "agamt") + number_of(lines, "id_agstamt"))}});
  }
}

}  // namespace

table::area& document_hsn_summary(table::session& s, const char* header, const char* lines) {
  // The cursor is made before the document is looked at, so the caller gets a valid, empty summary
  // when there is none.
  area& sum = new_billsum(s);
  area& doc = data::open(s, header);
  if (!doc.eof() && !doc.bof()) {
    area& ls = data::open(s, lines);
    // These documents have no series: their lines are sought by kind and number.
    sum_hsn_lines(s, sum, ls,
                  line_rows(ls, text_of(doc, "im_vr"), nullptr,
                            static_cast<long>(number_of(doc, "im_num").to_ll())),
                  adds_igst(s, doc));
  }
  sum.go_top();
  s.select(header);
  return sum;
}

table::area& hsn_summary(table::session& s, const runtime::context& ctx, layout_values& v) {
  area& sum = new_billsum(s);
  // This replaces the whole map: values a caller put into `v` earlier are lost, so extra ones
  // belong after this call.
  v = bill_values(s, ctx, true, "AM_GSTIN");
  area& bm = data::open(s, "billmst");
  const bool on_bill = !bm.eof() && !bm.bof();
  if (on_bill && base::alltrim(text_of(bm, "c_name")) == "CASH IN HAND") {
    // The rename goes through the ledger's update call and changes the stored bill, not just the
    // printout.
    ledger::post_updates(s, {{"billmst", bm.recno(), {{"c_name", value("CASH SALE")}}}});
    // The map was filled before the rename, so its copy has to be refreshed.
    v["C_NAME"] = bm.get("c_name");
  }
  // Ship-to.
  for (const auto& [to, from] : ship_to) v[to] = value(std::string());
  const std::string supcd = base::alltrim(txt(v, "IM_SUPCD"));
  const std::string party = base::alltrim(txt(v, "IM_CCODE"));
  // Three cases. With no ship-to code the party's values are copied from the map, including any
  // cash name and address already put there. A different code reads that account from actmst. A
  // code equal to the party's leaves the ship-to names blank.
  if (supcd.empty()) {
    for (const auto& [to, from] : ship_to)
      if (v.count(from)) v[to] = v[from];
  } else if (supcd != party) {
    area& acts = data::open(s, "actmst");
    const uint32_t here = acts.eof() ? 0 : acts.recno();
    // If the account is missing the blanks set above remain. An account column that actmst lacks
    // is passed over too.
    if (seek_account(s, acts, txt(v, "IM_SUPCD")))
      for (const auto& [to, from] : ship_to)
        if (acts.column(from) >= 0) v[to] = acts.get(from);
    if (here) acts.go(here);
  }
  // The ship-to values are already in the map here, so a layout finds its names even without a
  // bill.
  if (!on_bill) {
    sum.go_top();
    return sum;
  }
  // An export type adds the IGST of a line that has none.
  sum_hsn_lines(s, sum, data::open(s, "billdata"), bill_lines(s, bm), adds_igst(s, bm));
  // These line totals decide which taxes the charge rows carry, so they are taken before the
  // charges are appended.
  decimal sgst, igst;
  for (sum.go_top(); !sum.eof(); sum.skip()) {
    sgst += number_of(sum, "sgamt");
    igst += number_of(sum, "igamt");
  }
  // Freight and packing rows.
  auto charge = [&](const char* hsn, const char* rate_col, const char* tax_col,
                    const char* amt_col) {
    const decimal rate = number_of(bm, rate_col), tax = number_of(bm, tax_col);
    // The rate decides whether there is a row: a charge with an amount but no rate is left out.
    if (rate.is_zero()) return;
    table::changes c = {
        {"it_hsn", hsn}, {"qty", value(decimal(1))}, {"amt", value(number_of(bm, amt_col))}};
    // A bill with SGST splits the charge's tax in two halves: rate 18 and tax 90 become 9 and 45
    // for SGST and the same for CGST.
    if (!sgst.is_zero()) {
      c.push_back({"sgrt", value(rate.div(decimal(2), 2))});
      c.push_back({"cgrt", value(rate.div(decimal(2), 2))});
      c.push_back({"sgamt", value(tax.div(decimal(2), 2))});
      c.push_back({"cgamt", value(tax.div(decimal(2), 2))});
    }
    // With IGST on the lines the rate and tax go in whole, so 18 and 90 stay as they are. If the
    // lines carry neither tax, the row has just HSN, quantity and amount.
    if (!igst.is_zero()) {
      c.push_back({"igrt", value(rate)});
      c.push_back({"igamt", value(tax)});
    }
    sum.append(c);
  };
  charge("996791", "frt_gstrt", "frt_gsttax", "im_frtamt");
  charge("481910", "pk_gstrt", "pk_gsttax", "im_packing");
  sum.go_top();
  s.select("billmst");
  return sum;
}

layout_values packing_list(table::session& s, const runtime::context& ctx, const doc_tables& t) {
  layout_values v = bill_values(s, ctx, true, "AM_TIN", t.header);
  area& bm = data::open(s, t.header);
  sale_bill b;
  if (!bm.eof() && !bm.bof()) b.header = bm.scatter(true);
  b.kind = text_of(bm, "im_vr");
  b.series = text_of(bm, "im_sr");
  // The kind and series set above, with the header record, tell read_lines which document's lines
  // to load into tmpbill; they must be set first.
  read_lines(s, b, t);
  area& tmp = data::open(s, "tmpbill");
  decimal total;
  long long sn = 0;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    // The position is written only where tmpbill has an sn column; the quantity is totalled either
    // way.
    if (tmp.column("sn") >= 0) tmp.replace("sn", value(decimal(++sn)));
    total += number_of(tmp, "id_qty");
  }
  tmp.go_top();
  v["TTQTY"] = value(total);
  s.select(t.header);
  return v;
}

entry::names::voucher_key sale_voucher(table::session& s) {
  entry::names::voucher_key k;
  area& bm = data::open(s, "billmst");
  area* vt = data::open_if_exists(s, "vou_trn");
  // The key is still in its initial state here, which callers read as no voucher.
  if (!vt || bm.eof() || bm.bof()) return k;
  const std::string kind = text_of(bm, "im_vr"), sr = text_of(bm, "im_sr");
  const decimal n = number_of(bm, "im_num");
  const std::string before = vt->current_order() ? vt->current_order()->def().name : "";
  // Clearing the order makes the scan follow the table itself, so the first match does not depend
  // on the order the caller had set.
  vt->set_order("");
  const uint32_t here = vt->eof() ? 0 : vt->recno();
  for (vt->go_top(); !vt->eof(); vt->skip()) {
    // The series is compared only in tables that have a vou_sr column; in others kind and number
    // decide.
    if (text_of(*vt, "vou_type") != "SL" || text_of(*vt, "vou_abc") != kind ||
        (vt->column("vou_sr") >= 0 && text_of(*vt, "vou_sr") != sr))
      continue;
    // The voucher holds the bill number as text, so it is turned into a number first: a padded "
    // 12" matches bill 12.
    const decimal bno = decimal::val(base::alltrim(text_of(*vt, "vou_bno")));
    if (bno != n) continue;
    k.number = static_cast<long>(number_of(*vt, "vou_no").to_ll());
    k.day = vt->get("vou_date").day();
    k.type = base::alltrim(text_of(*vt, "vou_type"));
    break;
  }
  // The order is put back before the row, leaving the table as the caller had it unless it stood
  // at the end.
  vt->set_order(before);
  if (here) vt->go(here);
  s.select("billmst");
  return k;
}

table::area& one_row(table::session& s, std::string_view alias) {
  table::structure l;
  l.add("abc", 'C', 1);
  area& a = s.create_cursor(alias, l);
  // The single blank row makes a layout or loop driven by this cursor run exactly once.
  a.append_blank();
  a.go_top();
  return a;
}

std::vector<std::string> wrong_hsn(table::session& s, std::string_view lines) {
  std::vector<std::string> out;
  area& codes = data::open(s, "hsn_sac");
  std::set<std::string> known;
  codes.scan([&](area& a) {
    const std::string c = base::alltrim(text_of(a, "hsn_code"));
    if (!c.empty()) known.insert(c);
  });
  // An empty list would report every line as wrong, so it stops the check before any line is read.
  if (known.empty()) throw base::failure("HSN List Empty");
  area& tmp = data::open(s, std::string(lines));
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    const std::string hsn = text_of(tmp, "id_hsn");
    // Blank codes were never put into the set, so a line without an HSN fails here and is
    // reported.
    if (known.count(base::alltrim(hsn))) continue;
    std::string row = "Wrong HSN : ";
    row.append(hsn).append(" - ").append(base::alltrim(text_of(tmp, "id_iname")));
    out.push_back(std::move(row));
  }
  tmp.go_top();
  return out;
}

}  // namespace vemo::gst::side
