/*
 * Serves the entry of purchases and purchase returns: it checks typed dates, numbers and parties,
 * moves between documents, loads their lines into the grid, and fills the rate panel and the list.
 * Purchases are told apart by their kind `vr`, returns by own_return. Searches go through tags,
 * and the rows found are mostly read again to confirm the match. Reading moves the current row of
 * the area concerned, so a caller that gets a row number should go to that row before using it.
 */
#include "vat/purchases/entry.h"

#include <algorithm>
#include <functional>
#include <map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/purchase/entry.h"
#include "ledger/rows.h"
#include "table/order.h"
#include "vat/purchases/prpost2.h"

namespace vemo::vat::purchases {

namespace {

using base::alltrim;
using table::area;
using table::trimmed;
using table::value;

// A column the table does not have reads as blank.
std::string text_at(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : alltrim(a.text(col));
}

// A tag of `a` by name, made over the table when its index lacks it.
table::order& tag_or_made(area& a, const char* name, const char* key) {
  if (table::order* o = a.find_order(name)) return *o;
  try {
    return ledger::tag_of(a, name);
  } catch (const table::table_error&) {
    // Adding the tag must not change the order the caller works in, so the former one is set again
    // by name. An empty name stands for no order.
    table::order* keep = a.current_order();
    const std::string before = keep ? keep->name() : std::string();
    a.add_order({name, key});
    a.set_order(before);
    return *a.find_order(name);
  }
}

table::order& by_party(area& pm) {
  // STR gives the number a fixed width of 12, so 9 sorts before 10 within one party and kind.
  return tag_or_made(pm, "imccnum", "im_ccode+im_vr+STR(im_num,12)");
}

// Refuses row 0 and rows past the end before moving. For other rows it leaves `pm` on `r`, which
// step relies on when it returns a row.
bool of_kind(area& pm, uint32_t r, const std::string& vr) {
  if (r == 0 || r > pm.reccount()) return false;
  pm.go(r);
  return !pm.deleted() && pm.text("im_vr", trimmed::right) == vr;
}

}  // namespace

// The rate stands in the first row of pursetup; a missing table, column or row gives 0. The area
// returns to its row, except that one standing at eof is left on the first row.
base::decimal surcharge_rate(table::session& s) {
  area* ps = data::open_if_exists(s, "pursetup");
  if (!ps || ps->column("pur_schg") < 0) return 0;
  const uint32_t here = ps->eof() ? 0 : ps->recno();
  ps->go_top();
  const base::decimal rate = ps->eof() ? base::decimal() : ps->number("pur_schg");
  if (here) ps->go(here);
  return rate;
}

std::string date_refusal(table::session& s, const runtime::context& ctx, base::date d) {
  return gst::purchase::entry_date_check(s, ctx, d, d).refusal;
}

// The default date never lies past the end of the year that is open: with a year ending
// 31/03/2016, a today of 05/04/2016 gives 31/03/2016. org_tdt stands in for an empty org_end, and
// with both empty today is taken.
base::date new_purchase_date(const runtime::context& ctx, base::date today) {
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  return !end.empty() && today > end ? end : today;
}

// Only the first two characters of the two numbers are compared. A party number beginning 27
// against an own number beginning 24 warns on PST and passes on PIS. Without a party number there
// is no warning; without an own number a filled one counts as different.
std::string tin_warning(const std::string& sltype, const std::string& party_tin,
                        const std::string& org_tin) {
  const std::string tin = alltrim(party_tin), org = alltrim(org_tin);
  if (tin.empty()) return "";
  const bool same = tin.substr(0, 2) == org.substr(0, 2);
  if (sltype == "PIS" && same) return state_tin_on_pis;
  if (sltype == "PST" && !same) return other_tin_on_pst;
  return "";
}

// `skip` is the serial number of the purchase being edited, so that it does not find itself; 0
// leaves none out. The kind is not tested: a number entered under any kind for this party counts.
bool invoice_entered(area& pm, const std::string& party, long long num, long skip) {
  for (uint32_t r : ledger::rows_with_prefix(pm, "imccode", base::padr(alltrim(party), 4))) {
    pm.go(r);
    if (pm.number("im_num").to_ll() != num) continue;
    if (skip && pm.number("im_pno").to_ll() == skip) continue;
    return true;
  }
  return false;
}

uint32_t party_of_text(table::session& s, const std::string& typed) {
  area& act = data::open(s, "actmst");
  const std::string t = alltrim(typed);
  // The short name goes first, then the code. A typed 12 is looked up as a short name padded to
  // four characters, then as code 0012. 0001 goes straight to the code, so no short name can take
  // its place.
  if (!t.empty() && t != "0001") {
    const std::string key = base::padr(t.substr(0, std::min<size_t>(4, t.size())), 4);
    auto hits = ledger::rows_with_prefix(act, "short", key);
    if (!hits.empty()) return hits.front();
  }
  if (t.empty()) return 0;
  return ledger::row_of_code(act, "act_code", base::padl(t, 4, '0'));
}

uint32_t purchase_of_serial(area& pm, long pno, const std::string& vr) {
  return gst::purchase::find_purchase(pm, pno, vr);
}

namespace {

// Moving over the rows of `a` that `own` takes, in the order `o`.
uint32_t step(area& a, table::order& o, const std::function<bool(uint32_t)>& own, move m,
              uint32_t from) {
  const table::tag_store& t = o.entries();
  // Moves `a`, as `own` does, so neither may be relied on to leave the current row alone.
  const auto key_of = [&](uint32_t r) {
    a.go(r);
    return o.key_any(a);
  };
  std::optional<table::tag_entry> e;
  const bool forward = m == move::first || m == move::next;
  if (m == move::first) e = t.first();
  if (m == move::last) e = t.last();
  if (m == move::next || m == move::prior) {
    // A starting row that is 0, deleted or of another kind has no place in the walk, so Next
    // begins at the first row and Prior at the last. The inner call uses first or last and so
    // cannot come back here.
    if (!own(from)) return step(a, o, own, m == move::next ? move::first : move::last, 0);
    // The row number is part of the place in the tag, so rows with equal keys are passed one by
    // one and none is skipped or repeated.
    const table::tag_entry at{key_of(from), from};
    e = forward ? t.after(at) : t.before(at);
  }
  for (; e; e = forward ? t.after(*e) : t.before(*e))
    if (own(e->recno)) return e->recno;
  // At either end the walk stays on the document it started from, and calling `own` again also
  // brings the area back to it. 0 means that no row qualifies.
  if ((m == move::next || m == move::prior) && own(from)) return from;
  return 0;
}

}  // namespace

// The order is party, kind, number, so Next goes through the documents of one party before it
// reaches the next party, not through consecutive numbers.
uint32_t navigate(area& pm, const std::string& vr, move m, uint32_t from) {
  return step(pm, by_party(pm), [&](uint32_t r) { return of_kind(pm, r, vr); }, m, from);
}

uint32_t navigate_returns(area& pr, move m, uint32_t from) {
  const uint32_t rows = pr.reccount();
  return step(
      pr, ledger::tag_of(pr, "imvrnum"),
      [&](uint32_t r) {
        // A tag entry may name a row beyond the count taken at the start, so the range is tested
        // before the area moves.
        if (r < 1 || r > rows) return false;
        pr.go(r);
        return own_return(pr);
      },
      m, from);
}

uint32_t return_of_number(area& pr, long long num) {
  const std::string key =
      ledger::key_prefix(pr, "imvrnum", {{"im_vr", value("D")}, {"im_num", value(num)}});
  for (uint32_t r : ledger::rows_with_prefix(pr, "imvrnum", key)) {
    pr.go(r);
    if (own_return(pr) && pr.number("im_num").to_ll() == num) return r;
  }
  return 0;
}

int load_lines(table::session& s, area& pm, area& purtmp) {
  return load_lines(s, pm, purtmp, "purdata");
}

std::vector<uint32_t> document_lines(area& pm, area& pd, bool purchase) {
  // When both tables carry the serial number, it has to match too. This keeps apart the lines of
  // two purchases that share party, kind and number. `pm` must stand on the header, since every
  // part of the key is read from there.
  const bool serial = purchase && pm.column("im_pno") >= 0 && pd.column("id_pno") >= 0;
  const std::string vr = pm.text("im_vr", trimmed::right);
  const long long pno = serial ? pm.number("im_pno").to_ll() : 0;
  const std::string key =
      ledger::key_prefix(pd, "idacnum",
                         {{"id_ccode", value(pm.text("im_ccode", trimmed::right))},
                          {"id_vr", value(vr)},
                          {"id_num", value(pm.number("im_num"))}});
  std::vector<uint32_t> out;
  for (uint32_t r : ledger::rows_with_prefix(pd, "idacnum", key)) {
    pd.go(r);
    if ((serial && pd.number("id_pno").to_ll() != pno) || pd.text("id_vr", trimmed::right) != vr ||
        pd.number("id_num") != pm.number("im_num"))
      continue;
    out.push_back(r);
  }
  return out;
}

ledger::shown_row shown_document(table::session& s, area& pm, const std::string& lines) {
  ledger::shown_row out = ledger::shown_of(pm);
  if (!out) return out;
  area* selected = s.current_or_none();
  // Only when the line table exists do the lines become part of what was shown; otherwise the
  // header alone is held.
  if (area* pd = ledger::open_table_if_exists(s, lines, table::disk()))
    out.owned = ledger::owned_of({{*pd, document_lines(pm, *pd, lines == "purdata")}});
  if (selected) s.select(selected->alias());  // the form's selection stays
  return out;
}

// The grid is emptied before the header is looked at, so a header at eof or deleted leaves no
// lines of an earlier document behind and returns 0.
int load_lines(table::session& s, area& pm, area& purtmp, const std::string& lines) {
  purtmp.zap();
  if (pm.eof() || pm.deleted()) return 0;
  area& pd = data::open(s, lines);
  area* items = data::open_if_exists(s, "items");
  int n = 0;
  for (uint32_t r : document_lines(pm, pd, lines == "purdata")) {
    pd.go(r);
    table::changes c;
    // Only columns present in both layouts are copied, so the grid and the stored table may each
    // have columns of their own.
    for (const auto& f : purtmp.layout().fields())
      if (pd.column(f.name) >= 0) c.emplace_back(f.name, pd.get(f.name));
    const std::string code = alltrim(pd.text("id_icode"));
    std::string name;
    // The item name comes from the item table as it is now; an unknown item keeps its line with a
    // blank name.
    if (items)
      if (uint32_t it = ledger::row_of_code(*items, "item_code", code)) {
        items->go(it);
        name = items->text("item_desc", trimmed::right);
      }
    c.emplace_back("id_iname", value(name));
    c.emplace_back("tmpicode", value(code));
    purtmp.append(c);
    ++n;
  }
  if (n) purtmp.go_top();
  return n;
}

uint32_t item_of_text(table::session& s, const std::string& typed) {
  area& items = data::open(s, "items");
  const std::string t = base::rtrim(typed);
  if (alltrim(t).empty()) return 0;
  // The typed text is first taken as the beginning of a short code, so 12 finds one starting with
  // 12 before the item with code 0012 is tried. Leading blanks still count here; the last try
  // below drops them.
  auto hits = ledger::rows_with_prefix(items, "item_short", t);
  if (!hits.empty()) return hits.front();
  if (uint32_t r = ledger::row_of_code(items, "item_code", base::padl(alltrim(t), 4, '0')))
    return r;
  hits = ledger::rows_with_prefix(items, "item_short", base::padr(alltrim(t), 4));
  return hits.empty() ? 0 : hits.front();
}

table::area& fill_last_rates(table::session& s, const std::string& icode) {
  area& c = s.create_cursor(
      "lastrate",
      data::layout({{"date", 'D'}, {"desc", 'C', 100}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
  area& pd = data::open(s, "purdata");
  area& act = data::open(s, "actmst");
  const std::string key = ledger::key_prefix(pd, "idicdt", {{"id_icode", value(icode)}});
  // Each party's name is looked up once, and a party not found is remembered with a blank name.
  std::map<std::string, std::string> names;
  for (uint32_t r : ledger::rows_with_prefix(pd, "idicdt", key)) {
    pd.go(r);
    // The prefix search may also bring longer codes that begin the same way, so the whole code is
    // compared.
    if (alltrim(pd.text("id_icode")) != alltrim(icode)) continue;
    const std::string code = alltrim(pd.text("id_ccode"));
    if (!names.count(code)) {
      const uint32_t a = ledger::row_of_code(act, "act_code", code);
      if (a) act.go(a);
      names[code] = a ? act.text("am_name", trimmed::right) : std::string();
    }
    // The number is padded to 5 places so that the entries line up: 12 gets three blanks in front.
    const std::string desc = pd.text("id_vr", trimmed::right) + "-" +
                             base::padl(std::to_string(pd.number("id_num").to_ll()), 5) + " , " +
                             alltrim(pd.text("id_idesc")) + " " + names[code];
    c.append({{"date", value(pd.day("id_date"))},
              {"desc", value(desc)},
              {"qty", value(pd.number("id_qty"))},
              {"rate", value(pd.number("id_rate"))}});
  }
  c.go_top();
  return c;
}

table::area& fill_return_rates(table::session& s, const std::string& party,
                               const std::string& icode) {
  area& c = s.create_cursor(
      "lastrate",
      data::layout({{"date", 'D'}, {"desc", 'C', 15}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
  area& pd = data::open(s, "prdata");
  const std::string key =
      ledger::key_prefix(pd, "idacnum", {{"id_ccode", value(base::padr(alltrim(party), 4))}});
  std::vector<uint32_t> rows = ledger::rows_with_prefix(pd, "idacnum", key);
  // Highest return number first; lines of the same return keep their order from the tag. Comparing
  // moves `pd`, so the loop below has to go to each row again.
  std::stable_sort(rows.begin(), rows.end(), [&](uint32_t x, uint32_t y) {
    pd.go(x);
    const long long a = pd.number("id_num").to_ll();
    pd.go(y);
    return a > pd.number("id_num").to_ll();
  });
  for (uint32_t r : rows) {
    pd.go(r);
    if (alltrim(pd.text("id_icode")) != alltrim(icode)) continue;
    c.append({{"date", value(pd.day("id_date"))},
              {"desc", value(pd.text("id_vr", trimmed::right) + "-" +
                             base::padl(std::to_string(pd.number("id_num").to_ll()), 5))},
              {"qty", value(pd.number("id_qty"))},
              {"rate", value(pd.number("id_rate"))}});
  }
  c.go_top();
  return c;
}

namespace {

table::area& create_list(table::session& s) {
  return s.create_cursor(
      "salelst",
      data::layout({{"date", 'D'},        {"num", 'N', 12},        {"type", 'C', 3},
                    {"numvr", 'C', 1},    {"bc", 'C', 1},          {"numsr", 'C', 1},
                    {"srnum", 'N', 12},   {"party", 'C', 40},      {"town", 'C', 30},
                    {"code", 'C', 4},     {"sale", 'N', 12, 2},    {"tax", 'N', 10, 2},
                    {"schg", 'N', 10, 2}, {"netamt", 'N', 12, 2},  {"postage", 'N', 10, 2},
                    {"disc", 'N', 10, 2}, {"packing", 'N', 10, 2}, {"foc", 'N', 10, 2},
                    {"roff", 'N', 5, 2},  {"grsamt", 'N', 12, 2},  {"taxrt", 'N', 5, 2},
                    {"rv", 'C', 1},       {"ppno", 'N', 5}}));
}

// The purchases of kind `vr` (the debit notes of the return form) in date order,
// from `from` to `to` when given, by `imdate`.
std::vector<uint32_t> by_date(area& pm, const std::string& vr, base::date from, base::date to,
                              list_doc doc = list_doc::purchase) {
  table::order& o = tag_or_made(pm, "imdate", "im_date");
  std::string lo, hi;
  if (!from.empty()) lo = ledger::key_prefix(pm, "imdate", {{"im_date", value(from)}});
  if (!to.empty()) hi = ledger::key_prefix(pm, "imdate", {{"im_date", value(to)}});
  std::vector<uint32_t> found;
  const uint32_t rows = pm.reccount();
  // The walk begins at the lowest possible entry of the first date, so all rows of that day are
  // taken; an empty `lo` begins at the start of the tag. The key is cut to the length of `hi`,
  // which keeps the rows of the last day in, and the first later date ends the walk.
  o.entries().walk({lo, 0}, [&](std::string_view key, uint32_t r) {
    if (!hi.empty() && key.substr(0, hi.size()) > hi) return false;
    if (r <= rows) found.push_back(r);
    return true;
  });
  std::vector<uint32_t> out;
  // The tests below move `pm`, so they run only once the walk over its tag has finished. The order
  // by date is kept.
  for (uint32_t r : found) {
    if (doc == list_doc::purchase ? of_kind(pm, r, vr) : (pm.go(r), own_return(pm)))
      out.push_back(r);
  }
  return out;
}

}  // namespace

std::pair<base::date, base::date> list_period(table::session& s, const std::string& vr,
                                              list_doc doc) {
  area& pm = data::open(s, doc == list_doc::purchase ? "purmst" : "prmst");
  const auto rows = by_date(pm, vr, {}, {}, doc);
  // The rows come sorted by date, so the first and last give the whole period; without rows both
  // dates are empty.
  if (rows.empty()) return {};
  pm.go(rows.front());
  const base::date first = pm.day("im_date");
  pm.go(rows.back());
  return {first, pm.day("im_date")};
}

list_totals build_list(table::session& s, const runtime::context& ctx, const std::string& vr,
                       base::date from, base::date to, const std::string& party, list_doc doc) {
  area& list = create_list(s);
  area& pm = data::open(s, doc == list_doc::purchase ? "purmst" : "prmst");
  pm.clear_filter();
  area& act = data::open(s, "actmst");
  const std::string cash = alltrim(ctx.company.org_cc), one = alltrim(party);
  list_totals t;
  // An open or reversed period gives zero totals, but the list has been created by now, so the
  // form finds an empty one.
  if (from.empty() || to.empty() || to < from) return t;
  auto rows = by_date(pm, vr, from, to, doc);
  // Latest date first in the list.
  std::reverse(rows.begin(), rows.end());
  // Each party's account read once: found, code, name, town.
  struct party_row {
    bool found = false;
    std::string code, name, town;
  };
  std::map<std::string, party_row> parties;
  // The header's columns by name, found once.
  std::map<std::string_view, int> cols;
  // The map keeps views of the names, not copies, so pass only literals or strings that outlive
  // it. A missing column is remembered as a negative index.
  const auto at_col = [&](std::string_view c) {
    auto [it, fresh] = cols.try_emplace(c, 0);
    if (fresh) it->second = pm.column(c);
    return it->second;
  };
  for (uint32_t r : rows) {
    pm.go(r);
    const std::string code = alltrim(pm.text("im_ccode"));
    if (!one.empty() && code != one) continue;
    // A party that is not found is stored too, with `found` false, so it is not searched again for
    // its next document.
    auto [at, fresh] = parties.try_emplace(code);
    if (fresh)
      if (uint32_t a = ledger::row_of_code(act, "act_code", code)) {
        act.go(a);
        at->second = {true, act.text("am_code", trimmed::right),
                      act.text("am_name", trimmed::right), text_at(act, "am_town")};
      }
    const party_row& p = at->second;
    std::string name, town, am_code;
    // Without an account name, town and code stay blank, yet the document is listed and totalled.
    // On the cash account the buyer typed on the document is shown.
    if (p.found) {
      am_code = p.code;
      if (code == cash) {
        name = text_at(pm, "im_pty");
        town = text_at(pm, "im_ptytown");
      } else {
        name = p.name;
        town = p.town;
      }
    }
    // A column the table does not have counts as 0, which lets purchases and returns share the
    // code below.
    const auto n = [&](const char* col) {
      const int i = at_col(col);
      return value(i < 0 ? base::decimal() : pm.get(static_cast<size_t>(i)).number());
    };
    // `disc` joins the first two discounts: 10.00 and 2.50 show as 12.50. `numvr` is blank only in
    // a purchase list over all parties.
    list.append(
        {{"date", value(pm.day("im_date"))},
         {"num", n("im_num")},
         {"type", value(pm.text("im_sltype"))},
         {"numvr", value(one.empty() && doc == list_doc::purchase ? "" : pm.text("im_vr"))},
         {"bc", value(pm.text("im_bc"))},
         {"srnum", n("im_num")},
         {"party", value(name)},
         {"town", value(town)},
         {"code", value(am_code)},
         {"sale", n("im_txb_amt")},
         {"tax", n("im_taxamt")},
         {"schg", n("schg_amt")},
         {"netamt", n("im_net_amt")},
         {"postage", n("im_postage")},
         {"disc", value(n("im_dis1amt").number() + n("im_dis2amt").number())},
         {"packing", n("im_packing")},
         {"foc", n("im_frtamt")},
         {"roff", n("im_ro")},
         {"grsamt", n("im_grs_amt")},
         {"taxrt", n("im_tax")},
         {"rv", value(vr)},
         // A return has no purchase number: its own, so that the printed list counts it.
         {"ppno", doc == list_doc::purchase ? n("im_pno") : n("im_num")}});
    ++t.count;
    t.sale += n("im_txb_amt").number();
    t.tax += n("im_taxamt").number();
    t.schg += n("schg_amt").number();
    t.netamt += n("im_net_amt").number();
  }
  list.go_top();
  return t;
}

bool find_return(table::session& s, runtime::context& ctx, runtime::messages& msg,
                 long long num) {
  // 0 is answered without a message, and ctx.doc.num stays as it was.
  if (num == 0) return false;
  area& pr = data::open(s, "prmst");
  pr.clear_filter();
  if (uint32_t r = return_of_number(pr, num)) {
    pr.go(r);
    ctx.doc.num = num;
    return true;
  }
  msg.box(invoice_not_found, "", runtime::buttons::ok);
  table::order& o = ledger::tag_of(pr, "imvrnum");
  ctx.doc.num = 0;
  const uint32_t rows = pr.reccount();
  // After the message the form is placed on the last live row of the tag, and ctx.doc.num takes
  // its number. The result is still false, so a number in ctx.doc.num does not mean that the
  // wanted return was found.
  for (auto e = o.entries().last(); e; e = o.entries().before(*e)) {
    if (e->recno > rows) continue;
    pr.go(e->recno);
    if (pr.deleted()) continue;
    ctx.doc.num = pr.number("im_num").to_ll();
    return false;
  }
  // With no live row the area is moved past its end and ctx.doc.num stays 0.
  pr.go_bottom();
  if (!pr.eof()) pr.skip();
  return false;
}

// The key has no party in it, so several suppliers' bills with the same number all come back, in
// tag order.
std::vector<uint32_t> bills_of_number(table::area& pm, const std::string& vr, long long num) {
  const std::string key =
      ledger::key_prefix(pm, "imvrnum", {{"im_vr", value(vr)}, {"im_num", value(num)}});
  std::vector<uint32_t> out;
  for (uint32_t r : ledger::rows_with_prefix(pm, "imvrnum", key)) {
    pm.go(r);
    if (!pm.deleted() && pm.text("im_vr", trimmed::right) == vr &&
        pm.number("im_num").to_ll() == num)
      out.push_back(r);
  }
  return out;
}

// The fixed widths of 30 and 10 keep the columns of several bars under each other. `pm` must stand
// on the bill.
std::string bill_bar(const table::area& pm) {
  return base::padr(alltrim(pm.text("im_pty")), 30) + " | " +
         base::padl(std::to_string(pm.number("im_num").to_ll()), 10) + " | " +
         pm.day("im_date").dmy();
}

}  // namespace vemo::vat::purchases
