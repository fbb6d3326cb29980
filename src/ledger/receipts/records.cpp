/*
 * Maps a receipt or payment between its rec_mst row and the receipt struct, builds the vouchers it
 * posts, and finds its rows again in rec_mst, rec_det and the voucher table. The kind runs through
 * all of it: "R" and "P" entries may share a number, so lookups by entry number match the kind as
 * well, and a blank kind counts as "R". Numbers are left-padded with blanks to the width of the
 * index key before a search. Many of the finders move the cursor of the area they are given.
 */
#include "ledger/receipts/records.h"

#include <limits>
#include <set>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "table/codec.h"
#include "table/order.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using table::area;
using table::value;

// Any kind but "P" gives "RR". The legs are stamped with this tag and entry_legs searches by it,
// so both must keep using the same function.
std::string origin_tag(const std::string& kind) { return kind == "P" ? "RP" : "RR"; }

bool debtor_or_creditor(const std::string& am_type) {
  const std::string t = alltrim(am_type);
  return t == "1004" || t == "0602";
}

// The manual number is quoted when there is one, else the entry number. Upper-casing covers the
// narration but not the payer's name, and is not applied to cheque and DD texts: cash entry 15
// with "on account" and payer Ram gives "VIDE RT. NO. 15 ON ACCOUNT Ram".
std::string narration(const receipt& r, bool rebate) {
  const std::string n = std::to_string(r.manual != 0 ? r.manual : r.no);
  const std::string t = alltrim(r.nart), p = alltrim(r.name);
  if (rebate) return base::upper("REBATE VIDE RT. NO. " + n + " " + t) + " " + p;
  if (r.mode == "Q")
    return "VIDE RT. NO. " + n + " CH. NO. " + alltrim(r.chqno) + " " + t + " " + p;
  if (r.mode == "D") return "VIDE RT. NO. " + n + " DD.NO. " + alltrim(r.chqno) + " " + t + " " + p;
  return base::upper("VIDE RT. NO. " + n + " " + t) + " " + p;
}

namespace {

table::changes leg(const std::string& acode, const std::string& dc, const decimal& amt,
                   const std::string& desc, const std::string& tct, const receipt& r,
                   base::date fdt, const std::string& user) {
  table::changes c = {{"vou_acode", value(acode)},
                      {"vou_dc", value(dc)},
                      {"vou_amt", value(amt)},
                      {"vou_desc", value(desc)},
                      {"vou_tct", value(tct)},
                      {"vou_rno", value(r.no)},
                      {"vou_sptag", value(origin_tag(r.kind))}};
  // The date and user stamps go in together, or not at all when no date is given.
  if (!fdt.empty()) {
    c.emplace_back("vou_fdt", value(fdt));
    c.emplace_back("vou_user", value(user));
  }
  return c;
}

}  // namespace

// Gives one voucher for the money moved and one for the rebate, each with a party leg and an equal
// opposite leg. A cash receipt of 1000 with a rebate of 50 makes a CV of 950 (party C, cash D) and
// a JV of 50 (party C, rebate account D), so the party is credited 1000 in all. A payment swaps
// the sides. The result is empty when both amounts are zero.
std::vector<voucher> entry_vouchers(const receipt& r, const std::string& cash, base::date fdt,
                                    const std::string& user) {
  const bool receipt_kind = r.kind != "P";
  const std::string party_dc = receipt_kind ? "C" : "D", other_dc = receipt_kind ? "D" : "C";
  std::vector<voucher> out;
  const decimal money = r.amt - r.reb;
  // A rebate of the whole amount moves no money: a main voucher of 0 would lose its
  // legs at the next re-indexing.
  if (!money.is_zero()) {
    voucher v;
    const bool cash_mode = r.mode == "C";
    v.key = {r.day, cash_mode ? "CV" : "JV", 0};
    v.running_totals = false;
    const std::string desc = narration(r, false), tct = cash_mode ? "C" : "T";
    v.legs.push_back(leg(alltrim(r.party), party_dc, money, desc, tct, r, fdt, user));
    v.legs.push_back(
        leg(cash_mode ? alltrim(cash) : alltrim(r.bank), other_dc, money, desc, tct, r, fdt, user));
    out.push_back(std::move(v));
  }
  if (!r.reb.is_zero()) {
    voucher v;
    v.key = {r.day, "JV", 0};
    v.running_totals = false;
    const std::string desc = narration(r, true);
    v.legs.push_back(leg(alltrim(r.party), party_dc, r.reb, desc, "T", r, fdt, user));
    v.legs.push_back(leg(alltrim(r.rebac), other_dc, r.reb, desc, "T", r, fdt, user));
    out.push_back(std::move(v));
  }
  return out;
}

// The counterpart of from_row: a field added to one must be added to the other, or it is lost when
// an entry is read and written back.
table::changes master_row(const receipt& r) {
  return {
      {"rec_pay", value(r.kind)},    {"rec_no", value(r.no)},       {"rec_num", value(r.manual)},
      {"rec_date", value(r.day)},    {"rec_type", value(r.mode)},   {"rec_ccode", value(r.party)},
      {"rec_dpcode", value(r.bank)}, {"rec_chqno", value(r.chqno)}, {"rec_amt", value(r.amt)},
      {"rec_reb", value(r.reb)},     {"rec_rebac", value(r.rebac)}, {"rec_nart", value(r.nart)},
      {"rec_name", value(r.name)},   {"rec_add1", value(r.add1)},   {"rec_add2", value(r.add2)},
      {"rec_add3", value(r.add3)}};
}

// Codes are trimmed on both sides because they are compared and searched for. Free texts lose only
// trailing blanks, so leading ones survive a rewrite.
receipt from_row(const table::area& a) {
  receipt r;
  auto text = [&](const char* c) {
    return a.column(c) >= 0 ? a.text(c, table::trimmed::right) : std::string();
  };
  r.kind = alltrim(text("rec_pay"));
  if (r.kind.empty()) r.kind = "R";
  r.no = a.number("rec_no").to_ll();
  r.manual = a.column("rec_num") >= 0 ? a.number("rec_num").to_ll() : 0;
  r.day = a.day("rec_date");
  r.mode = alltrim(text("rec_type"));
  r.party = alltrim(text("rec_ccode"));
  r.bank = alltrim(text("rec_dpcode"));
  r.chqno = text("rec_chqno");
  r.nart = text("rec_nart");
  r.amt = a.number("rec_amt");
  r.reb = a.number("rec_reb");
  r.rebac = alltrim(text("rec_rebac"));
  r.name = text("rec_name");
  r.add1 = text("rec_add1");
  r.add2 = text("rec_add2");
  r.add3 = text("rec_add3");
  return r;
}

table::area& rec_mst(table::session& s, table::filesystem& fs) {
  return open_table(s, "rec_mst", fs);
}
table::area& rec_det(table::session& s, table::filesystem& fs) {
  return open_table(s, "rec_det", fs);
}

void mend_blank_kinds(table::session& s, table::filesystem& fs) {
  area& d = rec_det(s, fs);
  if (d.column("r_rp") < 0) return;
  // No tag holds the kind: the one reading of every row, at the form's opening.
  std::vector<uint32_t> blank;
  const table::structure& l = d.layout();
  const table::field& rp = l[static_cast<size_t>(d.column("r_rp"))];
  std::string rec;
  for (uint32_t r = 1; r <= d.reccount(); ++r) {
    // The raw record is read and only r_rp is decoded. A leading '*' is the table format's
    // deletion mark, so deleted rows are left alone.
    d.data().load(r, rec);
    if (!rec.empty() && rec[0] != '*' && alltrim(table::decode(rp, rec, l).text()).empty())
      blank.push_back(r);
  }
  // With nothing to mend, no posting is opened.
  if (blank.empty()) return;
  const runtime::context none;
  posting p(s, none, fs);
  document doc;
  doc.undone = receipt_undone;
  doc.undone_later = receipt_undone_later;
  doc.balances = doc.stock = false;
  table_writes w{"rec_det"};
  for (uint32_t r : blank) w.updates.emplace_back(r, table::changes{{"r_rp", value("R")}});
  doc.tables.push_back(std::move(w));
  p.post(doc);
}

// Number 15 is searched as "    15", and the kind then picks between a receipt and a payment of
// that number. On success m stands on the row returned. 0 means no entry, as record numbers start
// at 1.
uint32_t find_entry(area& m, const std::string& kind, long long no) {
  for (uint32_t r : rows_with_prefix(m, "recno", padl(std::to_string(no), 6))) {
    m.go(r);
    std::string k = alltrim(m.text("rec_pay"));
    if ((k.empty() ? "R" : k) == kind) return r;
  }
  return 0;
}

uint32_t find_manual(area& m, const std::string& kind, long long manual) {
  for (uint32_t r : rows_with_prefix(m, "recnum", padl(std::to_string(manual), 6))) {
    m.go(r);
    std::string k = alltrim(m.text("rec_pay"));
    if ((k.empty() ? "R" : k) == kind) return r;
  }
  return 0;
}

// Unlike find_manual this ignores the kind, so a manual number on a payment also counts as used
// for a receipt.
bool manual_used(area& m, long long manual) {
  return !rows_with_prefix(m, "recnum", padl(std::to_string(manual), 6)).empty();
}

long long highest_no(area& m, const std::string& kind) {
  table::order& o = tag_of(m, "recno");
  const uint32_t rows = m.reccount();
  const table::tag_store& t = o.entries();
  const std::string top(static_cast<size_t>(o.key_len()), '\xff');
  const uint32_t keep = m.recno();
  long long best = 0;
  // The walk starts above the highest possible key and goes backwards. Padded numbers sort in
  // numeric order, so the first live row of the kind has the highest number. With receipt 15,
  // payment 16 and a deleted 17, the answer for "R" is 15; with no match it is 0.
  for (auto e = t.before({top, std::numeric_limits<uint32_t>::max()}); e; e = t.before(*e)) {
    // An index entry pointing past the last row is skipped, as there is no record to go to.
    if (e->recno > rows) continue;
    m.go(e->recno);
    if (m.deleted()) continue;
    std::string k = alltrim(m.text("rec_pay"));
    if ((k.empty() ? "R" : k) != kind) continue;
    best = m.number("rec_no").to_ll();
    break;
  }
  // The caller's position is put back if it was on a real row.
  if (keep >= 1 && keep <= m.reccount()) m.go(keep);
  return best;
}

// The key is the tag and the number in five places: receipt 15 is "RR   15".
std::vector<uint32_t> entry_legs(area& v, const std::string& kind, long long no) {
  return rows_with_prefix(v, "vtsprno", origin_tag(kind) + padl(std::to_string(no), 5));
}

std::string row_kind(const area& d) {
  std::string k = d.column("r_rp") >= 0 ? alltrim(d.text("r_rp")) : std::string();
  return k.empty() ? "R" : k;
}

std::vector<uint32_t> entry_rows(area& d, const std::string& kind, long long no) {
  std::vector<uint32_t> out;
  for (uint32_t r : rows_with_prefix(d, "rno", padl(std::to_string(no), 6))) {
    d.go(r);
    if (row_kind(d) == kind) out.push_back(r);
  }
  return out;
}

// A row number outside the table gives an empty result, and a deleted row is returned without its
// owned rec_det rows. m is set on the row again at the end, so the caller finds it there.
shown_row shown_entry(table::session& s, uint32_t at, table::filesystem& fs) {
  area& m = rec_mst(s, fs);
  if (at == 0 || at > m.reccount()) return {};
  m.go(at);
  shown_row out = shown_of(m);
  if (!out || m.deleted()) return out;
  const receipt r = from_row(m);
  area& d = rec_det(s, fs);
  const std::vector<uint32_t> rows = entry_rows(d, r.kind, r.no);
  out.owned = owned_of({{d, rows}});
  m.go(at);
  return out;
}

// The legs of one voucher share its key, so each key is kept once, in the order first met. The
// four legs of a cash receipt with a rebate give two keys.
std::vector<voucher_key> voucher_keys(area& v, const std::vector<uint32_t>& legs) {
  std::vector<voucher_key> out;
  std::set<std::string> seen;
  for (uint32_t r : legs) {
    v.go(r);
    voucher_key k{v.day("vou_date"), alltrim(v.text("vou_type")), v.number("vou_no").to_ll()};
    if (seen.insert(k.text()).second) out.push_back(k);
  }
  return out;
}

decimal cash_total(area& v, const std::string& party, const std::string& dc) {
  decimal sum;
  const table::structure& l = v.layout();
  const auto& tct = l[static_cast<size_t>(v.column("vou_tct"))];
  const auto& side = l[static_cast<size_t>(v.column("vou_dc"))];
  const auto& amt = l[static_cast<size_t>(v.column("vou_amt"))];
  // The code is padded to four places so that party "12" does not also take in the rows of "123".
  prefix_run run(v, "acdtn", padr(alltrim(party), 4));
  // Fields are decoded from the record bytes handed over by the run, with no move of v to each
  // row.
  run.each([&](uint32_t, std::string_view rec) {
    const std::string bytes(rec);
    if (alltrim(table::decode(tct, bytes, l).text()) != "C") return;
    if (alltrim(table::decode(side, bytes, l).text()) != dc) return;
    sum += table::decode(amt, bytes, l).number();
  });
  return sum;
}

// Exactly 10000 is within the limit and 10000.01 is over it. The first day that counts is 1 April
// 2017, and an empty date is never over.
bool cash_over_limit(const std::string& mode, const decimal& amt, base::date day) {
  return mode == "C" && !day.empty() && day >= base::date(2017, 4, 1) && amt > decimal(10000);
}

// Stops at the first "AT" row with a voucher number above zero; rows numbered 0 do not count.
bool book_closing_exists(area& v) {
  for (uint32_t r : rows_with_prefix(v, "vtsprno", "AT")) {
    v.go(r);
    if (v.number("vou_no").sign() > 0) return true;
  }
  return false;
}

}  // namespace vemo::ledger::receipts
