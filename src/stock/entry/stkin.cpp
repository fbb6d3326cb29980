/*
 * Loads, edits, saves and deletes stock entries whose data spans a header row, line rows and stock
 * rows. The helper stored finds these by serial, and load, save in edit mode and erase start from
 * it. Between load and save, take_item, inward_left, outward_left and rate_left change only the
 * stock_entry in memory. Both save and erase take the posting hold, compare the old rows with
 * those shown at load, and post removals and appends together with the item totals from
 * plan_totals. An edit therefore replaces the entry's rows instead of updating them in place.
 */
#include "stock/entry/stkin.h"

#include <algorithm>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "stock/rows.h"

namespace vemo::stock::entry {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

namespace {

decimal whole(long n) { return decimal(static_cast<long long>(n)); }

// Serial keys have a fixed width of six, so a prefix search for 42 does not also find 421.
std::string num6(long n) { return base::padl(std::to_string(n), 6); }

area& tbl(table::session& s, std::string_view name, table::filesystem& fs) {
  return ledger::open_table(s, name, fs);
}

// A column the table lacks reads as blank here, and as zero in number below, instead of failing.
std::string text(area& a, std::string_view col) {
  return a.column(col) >= 0 ? alltrim(a.get(col).text()) : std::string();
}
decimal number(area& a, std::string_view col) {
  return a.column(col) >= 0 ? a.get(col).number() : decimal();
}

// An entry's stored rows, found by key.
struct stored_rows {
  // The rows are record numbers. The codes are those found on the lines and stock rows, which are
  // the items whose totals change when these rows go.
  std::vector<uint32_t> header, lines, stock;
  std::set<std::string> codes;
};

// Moves the current row of stkindet and mr_trn, so a caller has to go to the row it wants again
// afterwards.
stored_rows stored(table::session& s, long num, table::filesystem& fs) {
  stored_rows out;
  area& hd = tbl(s, "stkin", fs);
  area& ln = tbl(s, "stkindet", fs);
  area& mr = tbl(s, "mr_trn", fs);
  out.header = ledger::rows_with_prefix(hd, "stknum", num6(num));
  out.lines = ledger::rows_with_prefix(ln, "stknumd", num6(num));
  for (uint32_t r : out.lines) {
    ln.go(r);
    out.codes.insert(text(ln, "stk_icode"));
  }
  for (uint32_t r : ledger::rows_with_prefix(mr, "mrtnumtp", num6(num) + "SR")) {
    mr.go(r);
    if (!text(mr, "mrt_vr").empty()) continue;  // a sale return or note of the same number
    const std::string ref = text(mr, "mrt_ref");
    const bool digits =
        !ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The tests run left to right, so std::stoll sees only one to ten digits and can neither throw
    // nor overflow. For entry 42, "0000000042" is kept, while "42A" and "0000000043" are passed
    // over.
    if (!digits || ref.size() > 10 || std::stoll(ref) != num) continue;
    out.stock.push_back(r);
    // Codes are taken from the stock rows as well as the lines, so an item that stands on only one
    // side still gets its totals recomputed.
    out.codes.insert(text(mr, "mrt_icode"));
  }
  out.codes.erase("");
  return out;
}

// The rows an entry owns besides its header: its lines.
std::vector<ledger::owned_rows> owned(table::session& s, const stored_rows& r,
                                      table::filesystem& fs) {
  return {{tbl(s, "stkindet", fs), r.lines}};
}

// The empty prefix takes in the whole tag. The sort is by number, which highest_serial needs for
// back() and step needs for its binary searches.
std::vector<long> serials(table::session& s, table::filesystem& fs) {
  area& hd = tbl(s, "stkin", fs);
  std::vector<long> out;
  for (uint32_t r : ledger::rows_with_prefix(hd, "stknum", "")) {
    hd.go(r);
    out.push_back(static_cast<long>(number(hd, "stk_num").to_ll()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool printset_on(table::session& s, const char* col) { return data::setting(s, "printset", col) == "Y"; }

}  // namespace

// An outward line is worked out afresh with a minus sign: 5 at 12.50 gives -62.50, whatever sign
// amt had. An inward line keeps the amt it already has. Because the outward amount does not depend
// on amt, calling this twice does no harm.
decimal stored_amount(const line& l) {
  if (!l.oqty.is_zero()) return decimal() - base::round(l.oqty * l.rate, 2);
  return l.amt;
}

// The blank line kept open for typing is not counted, but a line with a code and no quantity is.
// Inward 100 and outward 40 give a balance of 60. The amount adds up amt with its sign, so outward
// lines lower it once they are signed.
totals totals_of(const std::vector<line>& lines) {
  totals t;
  for (const line& l : lines) {
    if (!l.icode.empty() || !l.empty()) ++t.lines;
    t.in += l.iqty;
    t.out += l.oqty;
    t.amount += l.amt;
  }
  t.balance = t.in - t.out;
  return t;
}

long highest_serial(table::session& s, table::filesystem& fs) {
  const std::vector<long> all = serials(s, fs);
  // With no entries this is 0, so the first proposal gets serial 1.
  return all.empty() ? 0 : all.back();
}

std::string item_name(table::session& s, const std::string& desc, const std::string& short_name) {
  // With the switch on, short name "AB" and description "Bolt" show as "AB-Bolt"; with a blank
  // short name only "Bolt" is shown.
  if (printset_on(s, "quela") && !alltrim(short_name).empty())
    return alltrim(short_name) + "-" + alltrim(desc);
  return alltrim(desc);
}

std::optional<stock_entry> load(table::session& s, long num, table::filesystem& fs) {
  const stored_rows r = stored(s, num, fs);
  if (r.header.empty()) return std::nullopt;
  area& hd = tbl(s, "stkin", fs);
  area& ln = tbl(s, "stkindet", fs);
  area& items = tbl(s, "items", fs);
  stock_entry e;
  // The header must be the current row before shown_of reads it, and stored may have left the area
  // elsewhere.
  hd.go(r.header.front());
  e.shown = ledger::shown_of(hd);
  // Built by the same owned helper that save and erase pass to check_shown, so both sides cover
  // the same set of rows. Change them together.
  e.shown.owned = ledger::owned_of(owned(s, r, fs));
  e.h.num = num;
  e.h.date = hd.get("stk_date").day();
  e.h.chl = static_cast<long>(number(hd, "stk_chl").to_ll());
  e.h.agent = text(hd, "stk_agtcd");
  e.h.party = text(hd, "stk_pcode");
  e.h.rem = text(hd, "stk_rem");
  // A missing account table or an unknown code leaves the name blank; the entry still loads.
  if (!e.h.party.empty())
    if (area* act = ledger::open_table_if_exists(s, "actmst", fs))
      if (uint32_t a = ledger::row_of_code(*act, "act_code", e.h.party)) {
        act->go(a);
        e.h.party_name = text(*act, "am_name");
      }
  if (!e.h.agent.empty())
    if (area* agt = ledger::open_table_if_exists(s, "agtmst", fs))
      if (uint32_t a = ledger::row_of_code(*agt, "agt_code", e.h.agent)) {
        agt->go(a);
        e.h.agent_name = text(*agt, "agt_name");
      }
  for (uint32_t k : r.lines) {
    ln.go(k);
    line l;
    l.icode = text(ln, "stk_icode");
    l.iqty = number(ln, "stk_iqty");
    l.oqty = number(ln, "stk_oqty");
    l.unit = text(ln, "stk_unit");
    l.rate = number(ln, "stk_rate");
    l.amt = number(ln, "stk_amt");
    l.rack = number(ln, "stk_rack");
    l.detail = text(ln, "stk_detail");
    // Remembers the code as loaded, so that find_item can tell an untouched cell from a newly
    // typed one.
    l.oldcode = l.icode;
    // A line whose item is no longer in items is still loaded, with a blank name.
    if (uint32_t it = ledger::row_of_code(items, "item_code", l.icode)) {
      items.go(it);
      l.iname = item_name(s, text(items, "item_desc"), text(items, "item_short"));
    }
    e.lines.push_back(std::move(l));
  }
  return e;
}

// The number given need not exist. With serials 3, 5 and 9, going forward from 4 gives 5 and going
// back from 4 gives 3. Beyond the ends it lands on the nearest one: forward from 12 gives 9, back
// from 2 gives 3. A dir of 0 counts as backward.
long step(table::session& s, long num, int dir, table::filesystem& fs) {
  const std::vector<long> all = serials(s, fs);
  if (all.empty()) return 0;
  if (dir > 0) {
    auto it = std::upper_bound(all.begin(), all.end(), num);
    return it == all.end() ? (num >= all.back() ? all.back() : num) : *it;
  }
  auto it = std::lower_bound(all.begin(), all.end(), num);
  return it == all.begin() ? (num <= all.front() ? all.front() : num) : *std::prev(it);
}

stock_entry proposal(table::session& s, const runtime::context& ctx, table::filesystem& fs) {
  stock_entry e;
  e.h.num = highest_serial(s, fs) + 1;
  const base::date today = base::date::today();
  // The cap applies only when the year has an end date; otherwise today is used as it is.
  e.h.date = !ctx.year.org_end.empty() && today.ymd() > ctx.year.org_end.ymd() ? ctx.year.org_end
                                                                              : today;
  e.lines.emplace_back();
  return e;
}

std::string serial_check(table::session& s, long num, table::filesystem& fs) {
  if (num == 0) return enter_serial;
  if (num < 0 || num > highest_allowed) return serial_too_high;
  // An existing serial is refused even if it belongs to the entry on screen, so this check suits a
  // new entry and not an edit.
  if (!ledger::rows_with_prefix(tbl(s, "stkin", fs), "stknum", num6(num)).empty())
    return number_exists;
  return {};
}

std::string date_check(const runtime::context& ctx, base::date d) {
  if (d.empty()) return enter_date;
  // The first and last day of the year are both accepted.
  if (d.ymd() < ctx.year.org_fdt.ymd() || d.ymd() > ctx.year.org_end.ymd()) return out_of_year;
  return {};
}

item_facts facts_of(area& items) {
  item_facts f;
  f.code = text(items, "item_code");
  f.desc = text(items, "item_desc");
  f.short_name = text(items, "item_short");
  f.unit = text(items, "item_unit");
  f.rate = number(items, "item_rate");
  f.rate4 = number(items, "item_rate4");
  f.cls = number(items, "item_cls");
  f.oqty = number(items, "item_oqty");
  return f;
}

// Typing "12" first looks for an item whose short name is exactly "12", then for code "0012". The
// typed text is put in upper case before either search.
std::optional<item_facts> find_item(table::session& s, const std::string& typed,
                                    const std::string& oldcode) {
  area& items = tbl(s, "items", table::disk());
  const std::string t = alltrim(base::upper(typed));
  if (t.empty()) return std::nullopt;
  const std::string code = base::padl(t, 4, '0');
  // When the text is still the line's own code, the short names are skipped; otherwise another
  // item with that text as its short name would replace the line's item.
  if (t != alltrim(oldcode)) {
    for (uint32_t r : ledger::rows_with_prefix(items, "item_short", t)) {
      items.go(r);
      // The prefix search also returns longer names such as "12A" for "12", so the whole name is
      // compared.
      if (text(items, "item_short") == t) return facts_of(items);
    }
  }
  // Zeros alone pad to "0000", which is treated as no code.
  if (code == "0000") return std::nullopt;
  if (uint32_t r = ledger::row_of_code(items, "item_code", code)) {
    items.go(r);
    return facts_of(items);
  }
  return std::nullopt;
}

bool take_item(table::session& s, stock_entry& e, size_t at, const item_facts& it,
               runtime::messages& msg) {
  line& l = e.lines.at(at);
  // The line's own position is left out of the comparison, so choosing the same item again on its
  // line is not a duplicate.
  if (printset_on(s, "dup_item"))
    for (size_t k = 0; k < e.lines.size(); ++k)
      if (k != at && e.lines[k].icode == it.code) {
        msg.alert(item_twice);
        l.icode.clear();
        return false;
      }
  // The rate is not set here; inward_left and outward_left fill it once a quantity shows which
  // rate applies.
  l.icode = it.code;
  l.iname = item_name(s, it.desc, it.short_name);
  l.unit = it.unit;
  return true;
}

namespace {

// Exact lookup by a code already on a line; unlike find_item it neither pads nor tries short
// names.
std::optional<item_facts> item_of(table::session& s, const std::string& code) {
  area& items = tbl(s, "items", table::disk());
  if (uint32_t r = ledger::row_of_code(items, "item_code", code)) {
    items.go(r);
    return facts_of(items);
  }
  return std::nullopt;
}

// The components of a made item per its bill of materials; none when the batch
// quantity is 0.
std::vector<line> components(table::session& s, const std::string& made, const decimal& qty) {
  std::vector<line> out;
  area* bom = ledger::open_table_if_exists(s, "mfg_comp", table::disk());
  if (!bom || bom->column("micode") < 0) return out;
  // The bill is read without a tag, so each row scanned is compared with the made item's code.
  bom->set_order("");
  bom->scan([&](area& b) {
    if (text(b, "micode") != made) return;
    const decimal batch = number(b, "mfg_qty");
    // Skipping a zero batch also keeps the division below from dividing by zero.
    if (batch.is_zero()) return;
    line c;
    c.icode = text(b, "icode");
    c.iname = text(b, "iname");
    c.unit = text(b, "used_unit");
    // Multiplying first keeps the result exact for longer. For 10 made, a batch of 3 and 6 used,
    // 60 / 3 gives 20.000; dividing first would give 3.333 x 6 = 19.998.
    c.oqty = (qty * number(b, "used_qty")).div(batch, 3);
    out.push_back(std::move(c));
  });
  return out;
}

}  // namespace

void inward_left(table::session& s, stock_entry& e, size_t at) {
  line& l = e.lines.at(at);
  // Without a quantity the rate is dropped, so the next quantity typed fetches a fresh one from
  // the item.
  if (l.empty()) l.rate = decimal();
  const auto it = item_of(s, l.icode);
  // Only a zero rate is filled in, so a rate the user typed stays.
  if (!l.iqty.is_zero() && l.rate.is_zero() && it) l.rate = it->rate4;
  std::vector<line> parts;
  // Components are added only from the last line. Once they follow it, the made item is no longer
  // last, and leaving its cell again does not add them twice.
  if (at + 1 == e.lines.size() && !l.iqty.is_zero() && !l.icode.empty())
    parts = components(s, l.icode, l.iqty);
  if (!l.iqty.is_zero()) {
    // A line goes one way only: an inward quantity clears the outward one, and outward_left does
    // the reverse.
    l.oqty = decimal();
    l.amt = base::round(l.iqty * l.rate, 2);
  }
  // This has to stay the last step: growing the vector can move its elements, after which the
  // reference l is no longer valid.
  e.lines.insert(e.lines.end(), parts.begin(), parts.end());
}

bool outward_left(table::session& s, stock_entry& e, size_t at, bool adding,
                  runtime::messages& msg) {
  line& l = e.lines.at(at);
  if (l.empty()) {
    l.rate = decimal();
    return true;
  }
  if (l.oqty.is_zero()) return true;
  l.iqty = decimal();
  const auto it = item_of(s, l.icode);
  if (l.rate.is_zero() && it) l.rate = it->rate;
  // Applies only while adding and only to an item that was found. The comparison is strict: with
  // item_cls at 10, issuing 10 passes and issuing 11 is refused and set back to zero.
  if (adding && data::setting(s, "printset", "stk_neg") == "N" && it && l.oqty > it->cls) {
    msg.alert(negative_stock, "");
    l.oqty = decimal();
    return false;
  }
  // The amount is still positive here. Issuing 3 at 20 gives 60, which rate_left turns into -60;
  // stored_amount sets the sign again at save, so a line that never reached rate_left is stored
  // correctly signed too.
  l.amt = base::round(l.oqty * l.rate, 2);
  l.oldcode = l.icode;
  return true;
}

void rate_left(stock_entry& e, size_t at) {
  line& l = e.lines.at(at);
  // The outward quantity decides: if it is not zero, the inward one is cleared.
  if (!l.oqty.is_zero()) {
    l.amt = decimal() - base::round(l.oqty * l.rate, 2);
    l.iqty = decimal();
  } else {
    l.amt = base::round(l.iqty * l.rate, 2);
    l.oqty = decimal();
  }
  // Leaving the rate on the last line opens the next one. It comes after the last use of l,
  // because emplace_back can move the lines.
  if (at + 1 == e.lines.size()) e.lines.emplace_back();
}

std::vector<std::pair<std::string, decimal>> rate_list(table::session& s, const std::string& code) {
  std::vector<std::pair<std::string, decimal>> out;
  area& items = tbl(s, "items", table::disk());
  const uint32_t r = ledger::row_of_code(items, "item_code", code);
  if (r) items.go(r);
  // The captions do not follow the column numbers: Rate-4 shows item_rate5, while item_rate4 is
  // the purchase rate in the last bar. An unknown item still gets all the bars, with zero rates.
  const std::pair<const char*, const char*> bars[] = {
      {"Rate-1-----", "item_rate"},  {"Rate-2-----", "item_rate2"}, {"Rate-3-----", "item_rate3"},
      {"Rate-4-----", "item_rate5"}, {"M.R.P.-----", "item_mrp"},   {"Purc.Rate--", "item_rate4"}};
  for (const auto& [caption, col] : bars) {
    const decimal v = r ? number(items, col) : decimal();
    out.emplace_back(caption + v.str(3), v);
  }
  return out;
}

// --- challans

namespace {

// The inward flag only decides which quantity field of the line is filled. The amount is copied as
// stored, without a sign change.
std::optional<challan> read_challan(table::session& s, area& chl, long n, bool inward) {
  challan c;
  c.num = n;
  const std::string prefix =
      ledger::key_prefix(chl, "idvrnum", {{"id_vr", value("G")}, {"id_num", value(whole(n))}});
  area& items = tbl(s, "items", table::disk());
  for (uint32_t r : ledger::rows_with_prefix(chl, "idvrnum", prefix)) {
    chl.go(r);
    // Kind and number are checked again on the row itself, so a row that merely shares the key
    // prefix is not taken.
    if (text(chl, "id_vr") != "G" || number(chl, "id_num").to_ll() != n) continue;
    // Date and party come from the first line found; those on later lines are not looked at.
    if (c.lines.empty()) {
      c.date = chl.get("id_date").day();
      c.party = text(chl, "id_ccode");
    }
    line l;
    l.icode = text(chl, "id_icode");
    l.unit = text(chl, "id_unit");
    (inward ? l.iqty : l.oqty) = number(chl, "id_qty");
    l.detail = text(chl, "id_idesc");
    l.rate = number(chl, "id_rate");
    l.amt = number(chl, "id_amt");
    l.oldcode = l.icode;
    if (uint32_t it = ledger::row_of_code(items, "item_code", l.icode)) {
      items.go(it);
      l.iname = text(items, "item_desc");
    }
    c.qty += number(chl, "id_qty");
    c.amount += l.amt;
    c.lines.push_back(std::move(l));
  }
  // There is no separate challan header here, so having no lines means the challan does not exist.
  if (c.lines.empty()) return std::nullopt;
  return c;
}

}  // namespace

std::optional<challan> own_challan(table::session& s, long n, table::filesystem& fs) {
  area* chl = ledger::open_table_if_exists(s, "chldata", fs);
  if (!chl) return std::nullopt;
  auto c = read_challan(s, *chl, n, false);
  // The result holds its own values, so the table can be closed before it is returned.
  s.close("chldata");
  return c;
}

std::optional<challan> other_challan(table::session& s, const std::string& folder, long n) {
  std::string path = alltrim(folder);
  if (path.empty() || n <= 0) return std::nullopt;
  // Adds a separator only when the folder does not end in one, since the table name is appended
  // directly.
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  // A separate alias keeps this table apart from the year's own chldata in the same session.
  const char* alias = "othchl";
  if (!s.locate(path + "chldata")) return std::nullopt;
  area& chl = s.use(path + "chldata", alias);
  std::optional<challan> c;
  // The alias is closed on failure too, before the error goes on to the caller.
  try {
    c = read_challan(s, chl, n, true);
  } catch (...) {
    s.close(alias);
    throw;
  }
  s.close(alias);
  return c;
}

bool import_own(table::session& s, stock_entry& e, long n, table::filesystem& fs) {
  auto c = own_challan(s, n, fs);
  // Nothing in the entry has been touched yet, so a challan that is not found leaves it as it was.
  if (!c) return false;
  // The lines typed so far are replaced, not added to.
  e.lines = c->lines;
  e.h.party = c->party;
  // Cleared first, so that the former party's name does not stay beside the new code when the
  // lookup finds nothing.
  e.h.party_name.clear();
  if (area* act = ledger::open_table_if_exists(s, "actmst", fs))
    if (uint32_t a = ledger::row_of_code(*act, "act_code", c->party)) {
      act->go(a);
      e.h.party_name = text(*act, "am_name");
    }
  e.h.chl = n;
  return true;
}

// --- save and delete

std::string narration(const header& h, const line& l) {
  // For serial 12, detail "LOOSE", party name "MAIN DEPOT" and challan 7, an inward line reads
  // "STOCK IN SR.NO. 12 LOOSE MAIN DEPOT CHL NO. 7". A zero challan number leaves the last part
  // out.
  std::string n = (l.oqty.is_zero() ? "STOCK IN SR.NO. " : "STOCK ISSUE SR.NO. ") +
                  std::to_string(h.num) + " " + alltrim(l.detail) + " " + alltrim(h.party_name);
  if (h.chl != 0) n += " CHL NO. " + std::to_string(h.chl);
  return n;
}

namespace {

// Plans the totals as they will be after the post, while mr_trn still holds the old rows. The
// leaving rows are passed to be left out and the new lines are added by hand. If an item has 100
// inward, 30 of it from this entry, and the edited line says 45, the result is 70 + 45 = 115.
void plan_totals(table::session& s, ledger::document& d, const std::set<std::string>& codes,
                 const std::vector<uint32_t>& leaving, const std::vector<line>& lines,
                 table::filesystem& fs) {
  area& items = tbl(s, "items", fs);
  area& mr = tbl(s, "mr_trn", fs);
  const std::set<uint32_t> gone(leaving.begin(), leaving.end());
  ledger::table_writes w{"items"};
  for (const std::string& code : codes) {
    const uint32_t r = ledger::row_of_code(items, "item_code", code);
    // A code with no row in items has no totals to keep, and it is not passed on to the document
    // either.
    if (!r) continue;
    row_sums sums = item_sums(mr, code, gone);
    for (const line& l : lines)
      if (l.icode == code && !l.empty()) {
        sums.add += l.iqty;
        sums.sale += l.oqty;
      }
    const table::changes c =
        ledger::known(items, {{"item_add", value(sums.add)}, {"item_sale", value(sums.sale)}});
    if (!c.empty()) w.updates.emplace_back(r, std::move(c));
    d.items.insert(code);
  }
  if (!w.updates.empty()) d.tables.push_back(std::move(w));
}

}  // namespace

saved save(table::session& s, const runtime::context& ctx, runtime::messages& msg, save_mode mode,
           stock_entry e, bool proposal_kept, table::filesystem& fs) {
  area& hd = tbl(s, "stkin", fs);
  tbl(s, "stkindet", fs);
  tbl(s, "mr_trn", fs);
  // Taken before the serial test and the reading of old rows, so both are still true when the post
  // is made.
  ledger::posting hold(s, ctx, fs);
  hold.hold(hd);
  saved out;
  long num = e.h.num;
  if (mode == save_mode::add) {
    if (num <= 0 || num > highest_allowed) throw base::failure(serial_too_high);
    if (!ledger::rows_with_prefix(hd, "stknum", num6(num)).empty()) {
      if (!proposal_kept) throw base::failure(number_exists);
      // If 57 was proposed and is now taken while the highest is 60, the entry is saved as 61. The
      // limit is tested again, since the new number may pass it.
      num = highest_serial(s, fs) + 1;
      if (num > highest_allowed) throw base::failure(serial_too_high);
      msg.alert("This Number Already Exist, Saved as Number " + std::to_string(num));
    }
  }
  // Set before the rows are built, because narration reads the serial from the header.
  e.h.num = num;
  out.num = num;
  stored_rows old;
  if (mode == save_mode::edit) {
    old = stored(s, num, fs);
    // A header that has vanished is passed as record 0, so the comparison with the shown row comes
    // before the plain entry_gone refusal.
    hold.check_shown("stkin", old.header.empty() ? 0 : old.header.front(), e.shown,
                     owned(s, old, fs));
    if (old.header.empty()) throw base::failure(entry_gone);
  }
  // The name is not stored in the entry's rows, but narration needs it, so it is looked up when
  // the caller left it blank.
  if (!e.h.party.empty() && e.h.party_name.empty())
    if (area* act = ledger::open_table_if_exists(s, "actmst", fs))
      if (uint32_t a = ledger::row_of_code(*act, "act_code", e.h.party)) {
        act->go(a);
        e.h.party_name = text(*act, "am_name");
      }
  std::vector<line> lines;
  for (line l : e.lines) {
    // Lines without a quantity are dropped here, so neither the totals nor the stored rows see
    // them.
    if (l.empty()) continue;
    l.amt = stored_amount(l);
    lines.push_back(std::move(l));
  }
  const totals t = totals_of(lines);
  out.written = !(t.in.is_zero() && t.out.is_zero());
  // An add without quantities ends here and writes nothing. An edit goes on: its old rows are
  // removed and none are appended, which deletes the entry.
  if (mode == save_mode::add && !out.written) return out;

  ledger::document d;
  d.undone = entry_undone;
  d.undone_later = entry_undone_later;
  d.balances = false;
  ledger::table_writes head{"stkin"}, det{"stkindet"}, stock{"mr_trn"};
  // In add mode old is empty, so the same code then only appends.
  head.removes = old.header;
  det.removes = old.lines;
  stock.removes = old.stock;
  std::set<std::string> codes = old.codes;
  if (out.written) {
    // stk_netqty takes the inward total, not the balance, while stk_amt is the signed sum of the
    // lines.
    head.appends.push_back({{"stk_num", value(whole(num))},
                            {"stk_date", value(e.h.date)},
                            {"stk_netqty", value(t.in)},
                            {"stk_chl", value(whole(e.h.chl))},
                            {"stk_agtcd", value(e.h.agent)},
                            {"stk_pcode", value(e.h.party)},
                            {"stk_amt", value(t.amount)},
                            {"stk_rem", value(base::upper(e.h.rem))}});
    for (const line& l : lines) {
      det.appends.push_back({{"stk_numd", value(whole(num))},
                             {"stk_dated", value(e.h.date)},
                             {"stk_pcd", value(e.h.party)},
                             {"stk_iqty", value(l.iqty)},
                             {"stk_oqty", value(l.oqty)},
                             {"stk_unit", value(base::upper(l.unit))},
                             {"stk_icode", value(l.icode)},
                             {"stk_chld", value(whole(e.h.chl))},
                             {"stk_rack", value(l.rack)},
                             {"stk_rate", value(l.rate)},
                             {"stk_amt", value(l.amt)},
                             {"stk_detail", value(base::upper(l.detail))}});
      const bool in = l.oqty.is_zero();
      // Stock rows hold positive amounts, with the direction in mrt_io: a line amount of -60
      // becomes 60 with "O". The type "SR", the blank mrt_vr and the zero-padded serial in mrt_ref
      // are what stored looks for; change them here alone and the next edit or delete would miss
      // these rows.
      stock.appends.push_back({{"mrt_num", value(whole(num))},
                               {"mrt_date", value(e.h.date)},
                               {"mrt_stkdt", value(e.h.date)},
                               {"mrt_type", value("SR")},
                               {"mrt_acode", value(e.h.party)},
                               {"mrt_ref", value(base::padl(std::to_string(num), 10, '0'))},
                               {"mrt_vr", value("")},
                               {"mrt_sr", value("")},
                               {"mrt_io", value(in ? "I" : "O")},
                               {"mrt_icode", value(l.icode)},
                               {"mrt_qty", value(in ? l.iqty : l.oqty)},
                               {"mrt_rate", value(l.rate)},
                               {"mrt_amt", value(l.amt < decimal() ? decimal() - l.amt : l.amt)},
                               {"mrt_unit", value(base::upper(l.unit))},
                               {"mrt_nart", value(narration(e.h, l))}});
      // Added to the old codes, so changing a line from one item to another recomputes both.
      codes.insert(l.icode);
    }
  }
  codes.erase("");
  d.tables = {std::move(head), std::move(det), std::move(stock)};
  plan_totals(s, d, codes, old.stock, out.written ? lines : std::vector<line>{}, fs);
  hold.post(d);
  // Comes after the post, so an error thrown there skips the notice.
  if (out.written) msg.notice(record_saved);
  return out;
}

void erase(table::session& s, const runtime::context& ctx, long num, const ledger::shown_row& shown,
           table::filesystem& fs) {
  tbl(s, "stkin", fs);
  tbl(s, "stkindet", fs);
  tbl(s, "mr_trn", fs);
  ledger::posting hold(s, ctx, fs);
  // Read again under the hold instead of relying on record numbers from load, which may be out of
  // date.
  const stored_rows old = stored(s, num, fs);
  hold.check_shown("stkin", old.header.empty() ? 0 : old.header.front(), shown, owned(s, old, fs));
  if (old.header.empty()) throw base::failure(entry_gone);
  ledger::document d;
  d.undone = "The entry was not deleted; the books are as they were before.";
  d.undone_later = "The entry was not deleted; it is undone when this year is opened again.";
  d.balances = false;
  ledger::table_writes head{"stkin"}, det{"stkindet"}, stock{"mr_trn"};
  head.removes = old.header;
  det.removes = old.lines;
  stock.removes = old.stock;
  d.tables = {std::move(head), std::move(det), std::move(stock)};
  // No new lines are passed, so the items' totals lose this entry's stock rows and gain nothing.
  plan_totals(s, d, old.codes, old.stock, {}, fs);
  hold.post(d);
}

}  // namespace vemo::stock::entry
