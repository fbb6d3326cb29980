/*
 * Reads and writes asset entries and builds the cursors for the reports and the serial pop-up.
 * Writes go through a ledger::posting: the row values are put into a document, and post() carries
 * it out. The list functions scan the asset table in record order without a filter, collect in
 * memory, and then fill a fresh cursor left on its first row. Both reports share the alias
 * asslist, so building one replaces the other and ends references to it. These functions move the
 * position and reset the order of the shared areas, so callers must not rely on either afterwards.
 */
#include "trades/assets/register.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "table/numbering.h"

namespace vemo::trades::assets {

using table::area;
using table::value;

namespace {

// Counts bytes, which suits table text in a single-byte code page.
std::string cut(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  return s;
}

std::string trimmed(const area& a, const char* column) {
  return a.text(column, table::trimmed::right);
}

// The number is a parameter because it may differ from e.num when a new one was drawn. Names,
// address, town, serial and remark are cut to fixed widths; the codes and the type go in as given.
table::changes values_of(const entry& e, long long num) {
  return {{"a_num", value(num)},
          {"a_date", value(e.day)},
          {"a_icode", value(e.icode)},
          {"a_iname", value(cut(e.iname, 40))},
          {"a_pcode", value(e.party.code)},
          {"a_pname", value(cut(e.party.name, 50))},
          {"a_padd1", value(cut(e.party.add1, 35))},
          {"a_ptown", value(cut(e.party.town, 25))},
          {"a_serial", value(cut(e.serial, 20))},
          {"a_type", value(e.type)},
          {"a_remark", value(cut(base::upper(e.remark), 40))}};
}

// Looks through the rows themselves in record order, so no index on the number is needed. A hit
// does not stop the scan.
bool number_taken(area& asset, long long n) {
  bool taken = false;
  asset.set_order("");
  asset.scan([&](area& a) {
    if (!taken && a.number("a_num").to_ll() == n) taken = true;
  });
  return taken;
}

}  // namespace

long long next_entry(area& asset) {
  asset.set_order("");
  return table::propose_number(asset, "a_num", {});
}

// The widths match those in values_of(), so the vendor kept on screen equals what is stored.
vendor vendor_of(const area& actmst) {
  return {trimmed(actmst, "am_code"), cut(trimmed(actmst, "am_name"), 50),
          cut(trimmed(actmst, "am_add1"), 35), cut(trimmed(actmst, "am_town"), 25)};
}

// Moves the area to recno and leaves it there.
entry entry_at(area& asset, uint32_t recno) {
  asset.go(recno);
  entry e;
  e.num = asset.number("a_num").to_ll();
  e.day = asset.day("a_date");
  e.icode = trimmed(asset, "a_icode");
  e.iname = trimmed(asset, "a_iname");
  e.party = {trimmed(asset, "a_pcode"), trimmed(asset, "a_pname"), trimmed(asset, "a_padd1"),
             trimmed(asset, "a_ptown")};
  e.serial = trimmed(asset, "a_serial");
  e.type = trimmed(asset, "a_type");
  e.remark = trimmed(asset, "a_remark");
  return e;
}

stored_entry store_entry(table::session& s, uint32_t recno, const entry& e,
                         table::filesystem& fs) {
  // Tested before the posting is set up, so a bad type throws with nothing opened or held.
  if (e.type != "I" && e.type != "O") throw base::failure(in_out_message);
  ledger::posting p(s, fs);
  area& asset = p.table("asset");
  // The hold comes before the number is checked, so the check, a new draw and the write all happen
  // under it.
  p.hold(asset);
  stored_entry out;
  long long n = e.num;
  // Applies to new entries only; an update keeps e.num. If 12 was proposed but is taken by now and
  // 13 is next, the entry gets 13 and redrawn is true. With e.num 0 a number is drawn too, but
  // redrawn stays false, as the caller had none to lose.
  if (recno == 0 && (n <= 0 || number_taken(asset, n))) {
    n = next_entry(asset);
    out.redrawn = e.num > 0;
  }
  ledger::document doc;
  ledger::table_writes w;
  w.table = "asset";
  if (recno == 0)
    w.appends.push_back(values_of(e, n));
  else
    w.updates.emplace_back(recno, values_of(e, n));
  doc.tables.push_back(std::move(w));
  // The document changes just the asset table, so the balance, stock and account steps are
  // switched off.
  doc.balances = doc.stock = doc.check_accounts = false;
  doc.undone = doc.undone_later = "The entry was not saved";
  p.post(doc);
  // For an append the record number is known only after post(). It is read through doc, because w
  // was moved into it.
  out.recno = recno ? recno : doc.tables.front().written.at(0);
  out.num = n;
  return out;
}

// Removes the row by record number through the same posting route, without looking at its
// contents.
void delete_entry(table::session& s, uint32_t recno, table::filesystem& fs) {
  ledger::posting p(s, fs);
  p.table("asset");
  ledger::document doc;
  ledger::table_writes w;
  w.table = "asset";
  w.removes.push_back(recno);
  doc.tables.push_back(std::move(w));
  doc.balances = doc.stock = doc.check_accounts = false;
  doc.undone = doc.undone_later = "The entry was not deleted";
  p.post(doc);
}

// Rows are collected before the cursor is filled because the serial number "sr" can be given only
// after sorting.
table::area& entry_list(table::session& s, const list_query& q) {
  area& asset = data::open(s, "asset");
  asset.clear_filter();
  asset.set_order("");
  struct row {
    long long num;
    base::date day;
    table::changes v;
  };
  std::vector<row> rows;
  const std::string serial = q.serial ? base::alltrim(*q.serial) : std::string();
  const std::string icode = q.icode ? base::rtrim(*q.icode) : std::string();
  asset.scan([&](area& a) {
    const base::date d = a.day("a_date");
    // Both ends of the range are included.
    if (d < q.from || q.to < d) return;
    if (q.icode && trimmed(a, "a_icode") != icode) return;
    // A serial that is present but blank is still a restriction: it matches the rows with a blank
    // serial.
    if (q.serial && base::alltrim(a.text("a_serial")) != serial) return;
    // Stored at full width, address and town make 35 + 1 + 25 = 61 bytes, so the end of a long
    // town is lost at 50.
    const std::string add = cut(base::alltrim(a.text("a_padd1")) + " " +
                                    base::alltrim(a.text("a_ptown")),
                                50);
    rows.push_back({a.number("a_num").to_ll(), d,
                    {{"num", a.get("a_num")},
                     {"date", value(d)},
                     {"iname", value(trimmed(a, "a_iname"))},
                     {"pname", value(cut(trimmed(a, "a_pname"), 40))},
                     {"padd1", value(add)},
                     {"ass_num", value(trimmed(a, "a_serial"))},
                     {"type", value(std::string(trimmed(a, "a_type") == "I" ? "Inward" : "Outward"))},
                     {"rem", value(trimmed(a, "a_remark"))}}});
  });
  // Sorted by number, then date; the stable sort keeps record order among rows equal in both.
  std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
    return std::tie(x.num, x.day) < std::tie(y.num, y.day);
  });
  if (s.used("asslist")) s.close("asslist");
  table::structure t;
  t.add("sr", 'N', 5);
  t.add("num", 'N', 5);
  t.add("date", 'D', 8);
  t.add("iname", 'C', 40);
  t.add("pname", 'C', 40);
  t.add("padd1", 'C', 50);
  t.add("ass_num", 'C', 20);
  t.add("type", 'C', 10);
  t.add("rem", 'C', 40);
  area& out = s.create_cursor("asslist", t);
  long long sr = 1;
  for (auto& r : rows) {
    r.v.insert(r.v.begin(), {"sr", value(sr++)});
    out.append(r.v);
  }
  out.go_top();
  return out;
}

// Nets the movements of the period per item code: three "I" rows and one "O" row give a stock of
// 2. Rows dated before `from` do not count, so nothing is carried in from earlier.
table::area& stock_list(table::session& s, base::date from, base::date as_on,
                        const std::optional<std::string>& icode) {
  area& asset = data::open(s, "asset");
  area& items = data::open(s, "items");
  std::map<std::string, long long> counts;
  asset.clear_filter();
  asset.set_order("");
  asset.scan([&](area& a) {
    const base::date d = a.day("a_date");
    if (d < from || as_on < d) return;
    // A code seen for the first time starts at 0. A type other than "I" counts as one out.
    counts[trimmed(a, "a_icode")] += trimmed(a, "a_type") == "I" ? 1 : -1;
  });
  if (s.used("asslist")) s.close("asslist");
  table::structure t;
  t.add("sr", 'N', 5);
  t.add("iname", 'C', 40);
  t.add("stock", 'N', 5);
  area& out = s.create_cursor("asslist", t);
  items.clear_filter();
  data::set_order(items, "item_desc");
  const std::string only = icode ? base::rtrim(*icode) : std::string();
  long long sr = 1;
  // Walking the items gives the order by description, and a code without an item row does not
  // appear.
  items.scan([&](area& it) {
    const std::string code = trimmed(it, "item_code");
    if (icode && code != only) return;
    auto c = counts.find(code);
    // Items without movement or with a net of 0 are left out; a negative net is listed.
    if (c == counts.end() || c->second == 0) return;
    out.append({{"sr", value(sr++)},
                {"iname", value(cut(trimmed(it, "item_desc"), 40))},
                {"stock", value(c->second)}});
  });
  out.go_top();
  return out;
}

// Lists distinct pairs of serial and item name, so one serial under two names gives two rows.
table::area& serials(table::session& s) {
  area& asset = data::open(s, "asset");
  asset.clear_filter();
  asset.set_order("");
  if (s.used("tmpserial")) s.close("tmpserial");
  table::structure t;
  t.add("a_serial", 'C', 20);
  t.add("a_iname", 'C', 40);
  area& out = s.create_cursor("tmpserial", t);
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::pair<std::string, std::string>> pairs;
  asset.scan([&](area& a) {
    auto p = std::make_pair(trimmed(a, "a_serial"), trimmed(a, "a_iname"));
    // The set only detects repeats; the vector keeps the order in which the pairs first occur in
    // the table.
    if (seen.insert(p).second) pairs.push_back(p);
  });
  for (const auto& [sn, nm] : pairs) out.append({{"a_serial", value(sn)}, {"a_iname", value(nm)}});
  out.go_top();
  return out;
}

}  // namespace vemo::trades::assets
