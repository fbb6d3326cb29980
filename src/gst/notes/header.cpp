/*
 * Checks the header values of a sale-side note against the stored tables and works out the values
 * that follow from them, such as the next number, the party's details or the text of a bill
 * reference. Tables are shared through the session, so the row on which each one stands is part of
 * the contract. The party check reads the account on which actmst already stands, and some lookups
 * leave srmst on a particular note on purpose. Functions that only browse put the row back with
 * keep_row. Rules that sales bills share are passed on to the gst functions for them.
 */
#include "gst/notes/header.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/locks.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using table::area;
using table::value;

// A column the table does not have reads as empty, and as zero in number_of(), instead of failing.
// A missing am_crlimit therefore means no credit limit.
std::string text_of(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
decimal number_of(const area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
// The first two characters of a GSTIN are its state code; anything shorter gives an empty code.
std::string state_code(std::string_view s) {
  const std::string t = base::alltrim(s);
  return t.size() < 2 ? std::string() : t.substr(0, 2);
}
void box(runtime::messages& m, std::string_view text) { m.box(text, "", runtime::buttons::ok); }
std::string money(const decimal& x) { return base::round(x, 2).str(2); }

// The area's row, put back when it leaves.
struct keep_row {
  area& a;
  uint32_t at;
  // A table at end of file has no row to return to. That is stored as 0, and the destructor then
  // leaves the table where the work ended.
  explicit keep_row(area& x) : a(x), at(x.eof() ? 0 : x.recno()) {}
  ~keep_row() {
    if (at) a.go(at);
  }
};

}  // namespace

// Returns a record number, not a note number. Records count from 1, so 0 is free to mean that
// there is no such note.
uint32_t find_note(table::session& s, std::string_view kind, long num) {
  area& sr = data::open(s, "srmst");
  const std::string key = ledger::key_prefix(
      sr, "imvrnum",
      {{"im_vr", value(std::string(kind))}, {"im_num", value(static_cast<long long>(num))}});
  const std::vector<uint32_t> rows = ledger::rows_with_prefix(sr, "imvrnum", key);
  return rows.empty() ? 0 : rows.front();
}

long next_note_number(table::session& s, std::string_view kind) {
  area& sr = data::open(s, "srmst");
  keep_row k(sr);
  const std::string key = ledger::key_prefix(sr, "imvrnum", {{"im_vr", value(std::string(kind))}});
  const std::vector<uint32_t> rows = ledger::rows_with_prefix(sr, "imvrnum", key);
  if (rows.empty()) return 1;
  // The key holds only the kind, so the rows cover all its notes, and the last in tag order
  // carries the highest number. Gaps are not filled: 1, 2 and 5 give 6.
  sr.go(rows.back());
  return static_cast<long>(sr.number("im_num").to_ll()) + 1;
}

// Unlike next_note_number(), this keeps no row: where srmst ends up is part of the result.
bool find_number(table::session& s, std::string_view kind, long num, long& last) {
  area& sr = data::open(s, "srmst");
  if (const uint32_t r = find_note(s, kind, num)) {
    sr.go(r);
    last = num;
    return true;
  }
  const std::string key = ledger::key_prefix(sr, "imvrnum", {{"im_vr", value(std::string(kind))}});
  const std::vector<uint32_t> rows = ledger::rows_with_prefix(sr, "imvrnum", key);
  last = 0;
  if (rows.empty()) {
    // With no note of the kind, srmst is taken past its last row, so that it does not stand on a
    // note of another kind. An empty table is already at its end and is not skipped.
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
    return false;
  }
  sr.go(rows.back());
  last = static_cast<long>(sr.number("im_num").to_ll());
  return false;
}

bool number_ok(note_env& e, long num) {
  if (num == 0) {
    box(e.msg, "Enter Credit Note No.");
    return false;
  }
  if (find_note(e.s, e.note.kind, num)) {
    box(e.msg, "Credit Note. Already Exist");
    return false;
  }
  return true;
}

bool date_locked(table::session& s, base::date d) { return ledger::period_locked(s, "SV", d); }

bool date_ok(note_env& e, base::date d, long num) {
  // The year's closing date is org_end, or org_tdt when that is empty.
  const base::date end = e.ctx.year.org_end.empty() ? e.ctx.year.org_tdt : e.ctx.year.org_end;
  if (d.empty() || d < e.ctx.year.org_fdt || d > end) {
    e.msg.alert("Date is Out of Financial Year");
    return false;
  }
  if (date_locked(e.s, d)) {
    e.msg.alert(data_locked);
    return false;
  }
  // Only a warning: a date after today is still accepted if the remaining check passes.
  if (d > e.today) e.msg.alert("Invoice Date Greater Than Current Computer Date");
  // Only a new note is compared with the one before it, and note 1 has none. Note 12 dated 05/05
  // is refused when note 11 is dated 06/05, and accepted when both have the same date. If note 11
  // does not exist, nothing is compared.
  if (!e.adding() || num <= 1) return true;
  if (const uint32_t prev = find_note(e.s, e.note.kind, num - 1)) {
    area& sr = e.s.select("srmst");
    // The form's note table is left on the note one below, whose charges the totals
    // form does not propose (a new note starts empty).
    sr.go(prev);
    if (sr.get("im_date").day() > d) {
      e.msg.alert("Current Bill Date Never Less Then Last Bill Date");
      return false;
    }
  }
  return true;
}

bool party_ok(note_env& e, std::string_view typed_name, std::string_view sltype,
              std::string_view pos, party_fill& out) {
  area& act = data::open(e.s, "actmst");
  const gst::party_facts p = gst::party_of(act);
  // This account stands for cash sales; a blank setting falls back to "0001".
  const std::string cash =
      base::alltrim(e.ctx.company.org_cc.empty() ? "0001" : e.ctx.company.org_cc);
  // Cleared first, so that nothing from a party taken earlier remains. The fields are filled even
  // when the credit limit then refuses the party.
  out = party_fill{};
  out.code = p.code;
  out.pos = base::alltrim(pos);
  out.sltype = base::alltrim(sltype);
  if (e.adding() && data::setting(e.s, "printset", "old_sltype") == "Y")
    out.sltype = text_of(act, "am_sltype");
  out.incl = "N";
  if (!out.sltype.empty())
    if (std::optional<gst::sale_type> t = gst::find_sale_type(e.s, out.sltype)) out.incl = t->incl;
  if (p.code != cash) {
    out.name = text_of(act, "am_name");
    out.add1 = text_of(act, "am_add1");
    out.add2 = text_of(act, "am_add2");
    out.town = base::alltrim(text_of(act, "am_town") + " " + p.state);
    out.gstin = p.gstin;
    out.balance = number_of(act, "am_clbal");
  } else {
    out.typed = true;
    out.name =
        base::alltrim(typed_name).empty() ? "CASH SALE" : std::string(base::alltrim(typed_name));
  }
  // The state in the party's GSTIN overrides the place of supply passed in, which stays only when
  // there is no GSTIN or no row is found for its state.
  if (!p.gstin.empty())
    if (std::string row = gst::state_row_by_code(p.gstin); !row.empty()) out.pos = row;
  const decimal limit = number_of(act, "am_crlimit");
  // A limit of zero means no limit, and existing notes are not checked. With a limit of 50000.00,
  // a balance of 50000.00 passes and 50000.01 is refused.
  if (e.adding() && !limit.is_zero()) {
    // The row is noted and restored around the balance calculation, so that actmst stands on this
    // party again whatever the calculation did to it.
    const uint32_t at = act.recno();
    const decimal bal = gst::ledger_balance(e.s, p.code, number_of(act, "am_obal"));
    act.go(at);
    if (bal > limit) {
      box(e.msg, "Credit Limit Over of Rs. " + money(limit) + "  As Current Lgr.Bal " + money(bal));
      gst::store_ledger_balance(e.s, act, p.code);
      return false;
    }
  }
  return true;
}

std::vector<gst::sale_type> offered_types(table::session& s, const gst::party_facts& p,
                                          std::string_view org_gstin) {
  area& inv = data::open(s, "invsetup");
  keep_row k(inv);
  std::vector<gst::sale_type> out;
  const bool registered = !p.gstin.empty();
  // With a company GSTIN starting with 24, a party starting with 24 gets scope "S" and one
  // starting with 27 gets "C". The scope is used only for a party that has a GSTIN.
  const std::string scope = state_code(p.gstin) == state_code(org_gstin) ? "S" : "C";
  for (uint32_t r = 1; r <= inv.reccount(); ++r) {
    inv.go(r);
    if (inv.deleted() || text_of(inv, "vatgst") != "G") continue;
    gst::sale_type t = gst::sale_type_of(inv);
    if (!registered || (t.inv_vr == "G" && t.sc == scope)) out.push_back(std::move(t));
  }
  return out;
}

bool type_ok(note_env& e, const gst::sale_type& t, const gst::party_facts& p) {
  // header_env requires a sale bill, which a note does not have, so an empty one takes its place
  // for the length of the call. pos_ok() does the same.
  gst::sale_bill unused;
  gst::header_env he{e.s, e.ctx, e.msg, unused, e.today};
  return gst::sale_type_ok(he, t, p);
}

std::string pos_after_type(const note_env& e, const gst::party_facts& p, std::string_view pos) {
  // An existing note keeps its stored place of supply; only a new one gets a proposal.
  if (!e.adding()) return std::string(base::alltrim(pos));
  return gst::proposed_pos(p, e.ctx.company.org_gstin);
}

bool pos_ok(note_env& e, const gst::sale_type& t, std::string_view pos) {
  if (t.sc == "O") return true;
  gst::sale_bill unused;
  gst::header_env he{e.s, e.ctx, e.msg, unused, e.today};
  return gst::pos_ok(he, t, pos);
}

bool bill_cash_ok(note_env& e, std::string_view bc) {
  // Lower case and surrounding blanks are accepted, but the caller's own value is not changed.
  const std::string b = base::upper(base::alltrim(bc));
  if (b == "B" || b == "C") return true;
  box(e.msg, "Enter B-Bill or C-Cash-Memo");
  return false;
}

std::vector<party_bill> party_bills(table::session& s, std::string_view party) {
  area& bm = data::open(s, "billmst");
  keep_row k(bm);
  // The code is padded to four characters so that a short one matches only itself: "12" becomes
  // "12  " and does not pick up the bills of "1234".
  std::vector<uint32_t> rows = ledger::rows_with_prefix(bm, "imccode", base::padr(party, 4));
  std::sort(rows.begin(), rows.end());  // stored order
  std::vector<party_bill> out;
  for (uint32_t r : rows) {
    bm.go(r);
    party_bill b;
    b.kind = text_of(bm, "im_vr");
    b.series = text_of(bm, "im_sr");
    b.num = static_cast<long>(number_of(bm, "im_num").to_ll());
    b.date = bm.get("im_date").day();
    b.net = number_of(bm, "im_net_amt");
    // Kind, series and number are joined without blanks and then padded, which keeps the columns
    // of the list aligned.
    const std::string id = b.kind + b.series + std::to_string(b.num);
    b.shown = base::padr(id, 10) + "  | " + b.date.dmy() + "  | " +
              base::padl(base::round(b.net, 2).str(2), 12);
    out.push_back(std::move(b));
  }
  return out;
}

std::string bill_reference(const party_bill& b, std::string_view org_fy) {
  std::string ref = b.kind + b.series + std::to_string(b.num);
  // Bill 45 of kind "S" and series "A" gives "SA45" when dated 31/03/2019, and "SA45/19-20" when
  // dated 01/04/2019 with org_fy "19-20". An undated bill gets no year.
  if (!b.date.empty() && b.date >= base::date(2019, 4, 1)) ref += "/" + std::string(org_fy);
  return ref;
}

bool bill_date_ok(note_env& e, base::date refdt, base::date note_date) {
  if (refdt.empty() || refdt <= note_date) return true;
  box(e.msg, "Enter Bill No Can not Exceed Credit Note Date");
  return false;
}

}  // namespace vemo::gst::notes
