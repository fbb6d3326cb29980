/*
 * Supplies the purchase entry with its checks, numbers, lookups and views, without storing a
 * purchase. The checks return texts or flags for the caller to act on, and the lookups return
 * record numbers or lists. view_purchase gathers a purchase's header, lines and party, using
 * load_lines and purchase_lines, which find lines by party and day and then by serial and type.
 * Many functions move the cursor of the table they are handed; some put it back, others leave it
 * where the search ended, so a caller must not assume its row is unchanged.
 */
#include "gst/purchase/entry.h"

#include "ledger/locks.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/lines.h"
#include "ledger/rows.h"

namespace vemo::gst::purchase {

namespace {

using base::alltrim;
using table::area;
using table::value;


// A GSTIN begins with a two-character state code, which is all that is compared.
std::string state_of(const std::string& gstin) { return alltrim(gstin).substr(0, 2); }
bool same_state(const std::string& gstin, const std::string& org_gstin) {
  const std::string g = alltrim(gstin);
  // The length test matters: without it, two blank GSTINs would compare equal and count as the
  // same state.
  return g.size() >= 2 && g.substr(0, 2) == state_of(org_gstin);
}

// Visits the rows of `pm` not marked deleted in record order; the position is put back.
template <class F>
void each_row(area& pm, F fn) {
  // Goes by record number, so the current order plays no part. fn may move the cursor of pm,
  // because the next step sets it afresh. An area that stood at its end has no record to return to
  // and is left on its bottom row.
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  const uint32_t rows = pm.reccount();
  for (uint32_t r = 1; r <= rows; ++r) {
    pm.go(r);
    if (!pm.deleted()) fn(r);
  }
  if (here && here <= pm.reccount())
    pm.go(here);
  else if (rows)
    pm.go_bottom();
}

}  // namespace

const std::vector<purchase_type>& purchase_types() {
  // Built once and kept for the whole run, which is why type_of may hand out pointers into it.
  static const std::vector<purchase_type> t = {
      {"PSR", "Goods Purchase Within State Regd.", false},
      {"PSU", "Goods Purchase Within State Un-Regd.", true},
      {"PCR", "Goods Purchase Central Regd.", false},
      {"PCU", "Goods Purchase Central Un-Regd.", true},
      {"SSR", "Service within State Regd.", false},
      {"SSU", "Service Within State Un-Regd", true},
      {"SCR", "Service Central Regd.", false},
      {"SCU", "Service Central Un-Regd.", true},
      {"PCS", "Capital Goods Within State Regd.", false},
      {"PCC", "Capital Goods Central Regd.", true},
      {"PIM", "Import Purchase", false}};
  return t;
}

const purchase_type* type_of(const std::string& code) {
  // Trims and upper-cases the input, so " psr " finds PSR; an unknown code gives nullptr, which
  // the caller has to test.
  const std::string c = base::upper(alltrim(code));
  for (const auto& t : purchase_types())
    if (c == t.code) return &t;
  return nullptr;
}

std::string supplier_refusal(const std::string& code, const std::string& gstin,
                             const std::string& org_gstin) {
  // The GSTIN yields two facts, whether there is one and whether its state is the organisation's;
  // a blank one is never local. With an organisation in 24, a PSR supplier in 27 passes the first
  // test and is refused by the second. The code is compared as given, without the trimming type_of
  // does, and a type with no rule here returns an empty text, meaning no refusal.
  const bool has = !alltrim(gstin).empty();
  const bool local = has && same_state(gstin, org_gstin);
  if (code == "PSR" || code == "SSR") {
    if (!has)
      return "You Have Choose Purchase Regd. But Not Having GST No..... Choose Suitable Purchase "
             "Type";
    if (!local)
      return "You Have Choose Purchase Regd. Within State but Party Out of State or Not Having "
             "GST No..... Choose Suitable Purchase Type";
  }
  if (code == "PCR" || code == "SCR") {
    if (!has)
      return "You Have Choose Purchase Regd. out of State But Not Having GST No..... Choose "
             "Suitable Purchase Type";
    if (local)
      return "You Have Choose Purchase Regd. Out of State  but Party Does't Have GST No. within "
             "state";
  }
  if ((code == "PSU" || code == "SSU") && has)
    return "You Have Choose Purchase un-Regd. within State  but Party  Have GST No. ";
  if (code == "PCC" && local)
    return "You Have Choose Capital Goods Regd. Other State  but Party GST Within  State";
  if ((code == "PCU" || code == "SCU") && has)
    return "You Have Choose Purchase un-Regd. but Party  Have GST No.";
  return "";
}

std::string proposed_type(const std::string& pltype, const std::string& gstin,
                          const std::string& org_gstin) {
  // A type already set for the party wins and is returned trimmed, without a check against the
  // GSTIN. Only a blank one is derived from the states.
  if (!alltrim(pltype).empty()) return alltrim(pltype);
  return same_state(gstin, org_gstin) ? "PSR" : "PCR";
}

bool period_locked(table::session& s, base::date d) { return ledger::period_locked(s, "PV", d); }

date_verdict entry_date_check(table::session& s, const runtime::context& ctx, base::date d,
                              base::date today) {
  // The year ends at org_end when that is set, else at org_tdt; both the first and the last day
  // are allowed.
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  if (d.empty() || d < ctx.year.org_fdt || d > end) return {out_of_year, ""};
  if (period_locked(s, d)) return {period_lock, ""};
  // A date after today fills only the second text and leaves the first, which carries the year and
  // lock refusals, empty.
  return {"", d > today ? after_today : ""};
}

bool yes_no_blank(const std::string& v) {
  // Lower-case letters are not accepted.
  const std::string t = alltrim(v);
  return t.empty() || t == "Y" || t == "N";
}

bool party_nature_ok(const std::string& am_type) {
  const std::string t = alltrim(am_type);
  return t == "1002" || t == "1004" || t == "0602";
}

uint32_t find_purchase(area& pm, long pno, const std::string& vr) {
  if (pno <= 0) return 0;
  // The tag holds the serial right-aligned in 5, so 12 is sought as three blanks and 12. The same
  // serial may occur under another im_vr, hence the test on each candidate.
  const std::string key = base::padl(std::to_string(pno), 5);
  for (uint32_t r : ledger::rows_with_prefix(pm, "impno", key)) {
    pm.go(r);
    // pm is left on the row found; when none fits, it stays on the last candidate tried.
    if (pm.text("im_vr") == vr) return r;
  }
  return 0;
}

long highest_serial(area& pm) {
  table::order& o = ledger::tag_of(pm, "impno");
  const uint32_t rows = pm.reccount();
  const table::tag_store& t = o.entries();
  // Starts from a key above any real one and steps backwards through the tag, so the first row not
  // deleted has the highest serial and the table need not be scanned. If 42 is deleted and 41 is
  // not, the result is 41; with no usable row it is 0.
  const std::string top(static_cast<size_t>(o.key_len()), '\xff');
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  long best = 0;
  for (auto e = t.before({top, std::numeric_limits<uint32_t>::max()}); e; e = t.before(*e)) {
    // An entry pointing beyond the record count taken above cannot be visited and is passed over.
    if (e->recno > rows) continue;
    pm.go(e->recno);
    if (pm.deleted()) continue;
    best = static_cast<long>(pm.number("im_pno").to_ll());
    break;
  }
  if (here && here <= pm.reccount()) pm.go(here);
  return best;
}

long revno_of(const area& pm) {
  if (pm.eof() || pm.column("im_revno") < 0) return 0;
  // The column may be numeric or text depending on the table, so both are read; any other type, a
  // missing column or the end of the table counts as 0.
  const value v = pm.get("im_revno");
  if (v.type() == value::kind::number) return static_cast<long>(v.number().to_ll());
  if (v.type() == value::kind::text)
    return static_cast<long>(base::decimal::val(alltrim(v.text())).to_ll());
  return 0;
}

long next_revno(area& pm) {
  long best = 0;
  // Looks at all undeleted rows, whatever their im_vr; an empty table gives 1.
  each_row(pm, [&](uint32_t) { best = std::max(best, revno_of(pm)); });
  return best + 1;
}

std::string next_order_number(area& pm) {
  long long best = 0;
  each_row(pm, [&](uint32_t) {
    if (pm.text("im_vr") != "O") return;
    // Order numbers are kept as text, so they are compared by value: as text "9" would beat "10".
    best = std::max(best, base::decimal::val(pm.text("im_bno")).to_ll());
  });
  // The remainder keeps the number within five digits: 41 is followed by 42, and 99999 by 0.
  return std::to_string((best + 1) % 100000);
}

bool entered_already(area& pm, const std::string& vr, const std::string& party,
                     const std::string& bno, long skip) {
  const std::string b = alltrim(bno);
  // A blank bill number is never a duplicate; otherwise two purchases without a number would
  // clash.
  if (b.empty()) return false;
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  bool found = false;
  for (uint32_t r : ledger::rows_with_prefix(pm, "imccode", base::padr(alltrim(party), 4))) {
    pm.go(r);
    // skip is the serial of the purchase being edited, which would otherwise be reported as a
    // duplicate of itself.
    if (pm.text("im_vr") == vr && pm.text("im_bno") == b && pm.number("im_pno").to_ll() != skip) {
      found = true;
      break;
    }
  }
  if (here && here <= pm.reccount()) pm.go(here);
  return found;
}

void load_lines(table::session& s, area& pm, area& purtmp, bool quela) {
  purtmp.set_order("");
  // Emptied before anything can return, so a missing purchase or line table leaves no lines of the
  // previous document behind.
  purtmp.zap();
  if (pm.eof()) return;
  area* pd = data::open_if_exists(s, "purdata");
  if (!pd) return;
  // Copied into locals up front; the two tests below keep their own copies and do not depend on
  // where pm stands during the walk.
  const long long pno = pm.number("im_pno").to_ll();
  const std::string vr = pm.text("im_vr");
  const std::string party = base::padr(pm.text("im_ccode"), 4);
  const base::date day = pm.get("im_date").day();
  ledger::tag_of(*pd, "idccdt");
  area* items = data::open_if_exists(s, "items");
  if (items) ledger::tag_of(*items, "item_code");
  // The key and the first test cover a party's lines of one day; the second test picks out this
  // purchase, since a party can have several on the same day.
  document_lines doc{"idccdt", value(party + day.ymd()),
                     [party, day](const area& a) {
                       return base::padr(a.text("id_ccode"), 4) == party &&
                              a.get("id_date").day() == day;
                     },
                     [pno, vr](const area& a) {
                       return a.number("id_pno").to_ll() == pno && a.text("id_vr") == vr;
                     }};
  line_items fill;
  fill.items = items;
  fill.keep_name = true;
  const table::exact_scope exact(s, true);
  gst::load_lines(*pd, doc, purtmp, fill, [&](area& t) {
    table::changes c;
    if (items && !t.text("id_icode").empty()) {
      const uint32_t at = items->eof() ? 0 : items->recno();
      // An item missing from the master leaves the line with the values it was stored with. When
      // it is found, HSN and short name come from the master as it is now, and quela also rebuilds
      // the name from short name and description.
      if (uint32_t r = ledger::row_of_code(*items, "item_code", t.text("id_icode"))) {
        items->go(r);
        if (quela && t.column("id_iname") >= 0)
          c.emplace_back("id_iname",
                         value(items->text("item_short") + " " + items->text("item_desc")));
        if (t.column("id_hsn") >= 0 && items->column("hsn") >= 0)
          c.emplace_back("id_hsn", value(items->text("hsn")));
        if (t.column("id_short") >= 0 && items->column("item_short") >= 0)
          c.emplace_back("id_short", value(items->text("item_short")));
      }
      if (at) items->go(at);
    }
    // Worked out here from the line's three amounts: 1000 with 50 and 10 shows 1060. Each column
    // is tested first because the working table need not have it.
    if (t.column("id_netamt") >= 0)
      c.emplace_back("id_netamt",
                     value(t.number("id_amt") + t.number("id_ptaxamt") + t.number("id_pagamt")));
    if (!c.empty()) gst::put(t, c);
  });
  purtmp.go_top();
}

purchase_view view_purchase(table::session& s, area& pm, area* purtmp, bool lines, bool quela) {
  purchase_view v;
  if (pm.eof()) {
    // From the bottom one more skip passes the last row, so the header is read from beyond the
    // data and not from a stored purchase.
    pm.go_bottom();
    if (!pm.eof()) pm.skip();
    v.header = pm.scatter(true);
  } else {
    v.header = pm.scatter(true);
    // Records the header and its lines as they are shown, so that a later save can tell whether
    // someone changed them. The lines are picked by the same party, day, serial and type that
    // load_lines uses.
    v.shown = ledger::shown_of(pm);
    if (area* pd = data::open_if_exists(s, "purdata")) {
      const std::vector<uint32_t> rows =
          purchase_lines(*pd, pm.text("im_ccode", table::trimmed::right), pm.day("im_date"),
                         pm.number("im_pno").to_ll(), pm.text("im_vr", table::trimmed::right));
      v.shown.owned = ledger::owned_of({{*pd, rows}});
    }
    const std::string code = pm.text("im_ccode");
    if (area* act = data::open_if_exists(s, "actmst"); act && !code.empty())
      v.party = ledger::row_of_code(*act, "act_code", code);
  }
  // Without a working table the lines are left alone; with one it is either filled or emptied, so
  // it does not keep another purchase's lines.
  if (purtmp) {
    if (lines && !pm.eof()) {
      load_lines(s, pm, *purtmp, quela);
    } else {
      purtmp->set_order("");
      purtmp->zap();
    }
  }
  return v;
}

table::structure lastrate_layout() {
  // The decimals given here also set the rounding in fill_last_rates: with 3 for rate, 12.3456 is
  // stored as 12.346.
  return data::layout({{"date", 'D'},
                       {"desc", 'C', 100},
                       {"qty", 'N', 12, 2},
                       {"rate", 'N', 10, 3},
                       {"mrp", 'N', 10, 2},
                       {"tdrt", 'N', 5, 2},
                       {"cdrt", 'N', 5, 2}});
}

namespace {
// A tag the indexing gives the table, made when an older index lacks it.
void ensure_tag(area& a, const char* name, const char* key) {
  if (a.find_order(name)) return;
  table::order* keep = a.current_order();
  // The former order is remembered by name and selected again afterwards, so making the tag does
  // not change how the caller's table is sorted; an empty name means no order.
  const std::string before = keep ? keep->name() : std::string();
  a.add_order({name, key});
  a.set_order(before);
}
}  // namespace

std::vector<std::string> earlier_details(table::session& s, const std::string& icode, bool stock) {
  std::vector<std::string> out;
  // Padded to the four characters the code takes in the tag, so that a shorter code does not also
  // match longer ones.
  const std::string code = base::padr(alltrim(icode), 4);
  if (alltrim(icode).empty()) return out;
  area* a = data::open_if_exists(s, stock ? "mr_trn" : "purdata");
  if (!a) return out;
  if (stock)
    ledger::tag_of(*a, "mrticdt");
  else
    ensure_tag(*a, "idicdt", "id_icode+DTOS(id_date)");
  const char* col = stock ? "mrt_idesc" : "id_idesc";
  std::set<std::string> seen;
  for (uint32_t r : ledger::rows_with_prefix(*a, stock ? "mrticdt" : "idicdt", code)) {
    a->go(r);
    const std::string d = a->text(col);
    // The set only detects repeats, while the vector keeps the order of first appearance: Red,
    // Blue, Red gives Red, Blue.
    if (!d.empty() && seen.insert(d).second) out.push_back(d);
  }
  return out;
}

voucher_ref purchase_voucher(table::session& s, area& pm) {
  voucher_ref v;
  area* vou = data::open_if_exists(s, "vou_trn");
  if (!vou || pm.eof()) return v;
  const long long pno = pm.number("im_pno").to_ll();
  const std::string vr = pm.text("im_vr");
  std::string key = "PV" + vr;
  // The key of sbillno is not the same in every index. Where it includes VOU_SR a blank series has
  // to stand between the type and the bill number, or the prefix would match nothing.
  const std::string tag_key = base::upper(ledger::tag_of(*vou, "sbillno").def().key);
  if (tag_key.find("VOU_SR") != std::string::npos) key += " ";
  key += base::padr(pm.text("im_bno"), vou->layout().width("vou_bno"));
  uint32_t first = 0;
  for (uint32_t r : ledger::rows_with_prefix(*vou, "sbillno", key)) {
    vou->go(r);
    // Bill numbers can repeat between suppliers, so the purchase serial decides. Of the matching
    // rows the lowest record number is taken; with none, the empty reference is returned.
    if (vou->number("vou_pno").to_ll() == pno && (!first || r < first)) first = r;
  }
  if (!first) return v;
  vou->go(first);
  v.number = static_cast<long>(vou->number("vou_no").to_ll());
  v.day = vou->get("vou_date").day();
  v.type = vou->text("vou_type");
  return v;
}

void fill_last_rates(table::session& s, area& lastrate, const std::string& icode) {
  lastrate.set_order("");
  lastrate.zap();
  area* pd = data::open_if_exists(s, "purdata");
  if (!pd || alltrim(icode).empty()) return;
  area* act = data::open_if_exists(s, "actmst");
  ensure_tag(*pd, "idicdt", "id_icode+DTOS(id_date)");
  const std::vector<uint32_t> rows =
      ledger::rows_with_prefix(*pd, "idicdt", base::padr(alltrim(icode), 4));
  // The tag sorts an item's lines by date, so walking it backwards lists the latest purchase
  // first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    pd->go(*it);
    std::string name;
    if (act)
      if (uint32_t r = ledger::row_of_code(*act, "act_code", pd->text("id_ccode"))) {
        act->go(r);
        name = act->text("am_name").substr(0, 25);
      }
    const std::string bno = pd->text("id_bno");
    // A line without a bill number is named by its type and number: type O, number 12 gives "O-",
    // the 12 right-aligned in 5, then the party's name.
    const std::string desc =
        bno.empty() ? pd->text("id_vr") + "-" +
                          base::padl(std::to_string(pd->number("id_num").to_ll()), 5) + " " + name
                    : bno + " " + name;
    // Rounds a value to the decimals of its target column before it is appended, since purdata may
    // hold more of them.
    auto fit = [&lastrate](const char* col, const base::decimal& v) {
      const auto& f = lastrate.layout()[static_cast<size_t>(lastrate.column(col))];
      return value(base::round(v, f.dec));
    };
    lastrate.append({{"date", pd->get("id_date")},
                     {"desc", value(desc)},
                     {"qty", fit("qty", pd->number("id_qty"))},
                     {"rate", fit("rate", pd->number("id_rate"))},
                     {"mrp", fit("mrp", pd->number("id_mrp"))},
                     {"tdrt", fit("tdrt", pd->number("id_tdrt"))},
                     {"cdrt", fit("cdrt", pd->number("id_cdrt"))}});
  }
  lastrate.go_top();
}

std::vector<uint32_t> bills_containing(area& pm, const std::string& vr, const std::string& text) {
  std::vector<uint32_t> out;
  const std::string want = alltrim(text);
  // Needed because an empty text is contained in every bill number and would list them all.
  if (want.empty()) return out;
  each_row(pm, [&](uint32_t r) {
    // Matches anywhere in the number and minds upper and lower case: 12 finds both A12 and 3120.
    if (pm.text("im_vr") == vr && pm.text("im_bno").find(want) != std::string::npos)
      out.push_back(r);
  });
  return out;
}

uint32_t bill_equal(area& pm, const std::string& vr, const std::string& text) {
  uint32_t at = 0;
  const std::string want = alltrim(text);
  each_row(pm, [&](uint32_t r) {
    // each_row cannot be stopped early, so the test on at keeps the first match in record order.
    if (!at && pm.text("im_vr") == vr && pm.text("im_bno") == want) at = r;
  });
  return at;
}

std::vector<uint32_t> purchase_lines(area& pd, const std::string& party, base::date day,
                                     long long pno, const std::string& vr) {
  std::vector<uint32_t> out;
  // The key is the party padded to 4 followed by the date, the same shape load_lines searches
  // with. Because vr is compared with only its right-hand blanks removed, the caller has to pass
  // it in that form, as view_purchase does. The cursor of pd is not put back.
  for (uint32_t r : ledger::rows_with_prefix(pd, "idccdt", base::padr(party, 4) + day.ymd())) {
    pd.go(r);
    if (pd.number("id_pno").to_ll() == pno && pd.text("id_vr", table::trimmed::right) == vr)
      out.push_back(r);
  }
  return out;
}

}  // namespace vemo::gst::purchase
