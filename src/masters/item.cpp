/*
 * Keeps the rules of an item record apart from any window: GST rates by document date, completion
 * of opening figures, code assignment, saving, deleting and the cursor for the printed list. The
 * small functions work on values alone, while the larger ones move and reorder the caller's
 * `items` area and talk to the user through `messages`. The proposal of a code is repeated inside
 * the save, under the header lock, so a code shown earlier is provisional. Saving and the delete
 * check put the session's selection back after visiting other tables.
 */
#include "masters/item.h"

#include <algorithm>

#include "base/text.h"
#include "data/account_code.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "data/units.h"
#include "masters/account.h"

namespace vemo::masters {

using base::decimal;
using table::area;
using table::value;

// The test is case-sensitive and an empty name does not count: " a.<<CREATE" is a placeholder,
// "Almond" is an ordinary item.
bool placeholder_item(std::string_view name) {
  const std::string t = base::alltrim(name);
  return !t.empty() && t[0] == 'a';
}

// The rows are built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::string>& unit_list() {
  static const std::vector<std::string> rows = data::unit_rows(data::unit_list::item);
  return rows;
}

// A row shorter than three characters gives what it has, and an empty row gives an empty unit.
std::string unit_of(std::string_view row) { return base::alltrim(row.substr(0, 3)); }

// The comparison is strict: 21/09/2025 itself still takes the earlier rates, 22/09/2025 the
// current ones.
bool current_gst_set(const base::date& doc_date) { return doc_date > earlier_gst_until; }

gst_rates item_gst_rates(const area& items, const base::date& doc_date) {
  const bool now = current_gst_set(doc_date);
  // End of file, a missing column and a value that is not a number all read as 0, so a caller
  // cannot tell them from a real zero rate.
  auto rate = [&](const char* current, const char* earlier) {
    const char* name = now ? current : earlier;
    if (items.eof() || items.column(name) < 0) return decimal();
    value v = items.get(name);
    return v.type() == value::kind::number ? v.number() : decimal();
  };
  // The order must follow the fields of `gst_rates`; the additional tax columns land in `cess`.
  return {rate("sgst", "osgst"), rate("cgst", "ocgst"), rate("igst", "oigst"),
          rate("adl_tax", "oadl_tax")};
}

bool allowed_igst(const decimal& igst) {
  static const char* const rates[] = {"0", "0.10", "0.25", "1",  "1.50", "3", "5",
                                      "6", "7.50", "12",   "18", "28",   "40"};
  // Rates are compared as decimals, not as text.
  return std::any_of(std::begin(rates), std::end(rates),
                     [&](const char* r) { return decimal::parse(r) == igst; });
}

// An SGST of 9 gives CGST 9 and IGST 18.
from_sgst split_sgst(const decimal& sgst) { return {sgst, sgst + sgst}; }

std::optional<decimal> complete_opening_value(const decimal& oqty, const decimal& pur_rate,
                                              const decimal& opval) {
  // A value already entered is kept. Otherwise 12.5 in stock at 3.333 is 41.6625, stored as 41.66.
  if (!opval.is_zero() || oqty.is_zero() || pur_rate.is_zero()) return std::nullopt;
  return (oqty * pur_rate).rescale(2);
}

std::optional<decimal> complete_purchase_rate(const decimal& oqty, const decimal& opval,
                                              const decimal& pur_rate) {
  // The test on the stock also keeps the division below from a zero divisor. Value 100 over stock
  // 3 gives 33.333.
  if (!pur_rate.is_zero() || oqty.is_zero() || opval.is_zero()) return std::nullopt;
  return opval.div(oqty, 3);
}

std::string item_alpha(table::session& s) { return data::setting(s, "printset", "item_alpha"); }

std::optional<std::string> propose_item_code(table::session& s, area& items) {
  const std::string prefix = item_alpha(s);
  return data::propose_code(items, prefix, "item_code", 2);
}

// Four or more characters come back trimmed but uncut; an empty entry becomes "0000".
std::string padded_code(std::string_view typed) {
  const std::string t = base::alltrim(typed);
  return t.size() >= 4 ? t : base::padl(t, 4, '0');
}

namespace {

std::string text_of(const table::row& values, const char* name) {
  auto it = values.find(name);
  return it != values.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                      : std::string();
}

decimal number_of(const table::row& values, const char* name) {
  auto it = values.find(name);
  return it != values.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                        : decimal();
}

// The area's current row again after `f`, with the session's selection kept.
struct keep_selection {
  // The pointer is used again in the destructor to read the alias, so the area selected at the
  // start has to stay open for the guard's whole scope. With none selected, nothing is restored.
  explicit keep_selection(table::session& s) : s_(s), was_(s.current_or_none()) {}
  ~keep_selection() {
    if (was_) s_.select(was_->alias());
  }
  table::session& s_;
  area* was_;
};

}  // namespace

std::optional<saved_item> save_item(table::session& s, area& items, runtime::messages& msg,
                                    const table::row& values, bool add, const std::string& code) {
  // Names are folded to upper case so that the fixed keys used below match however the caller
  // wrote them.
  table::row row;
  for (const auto& [name, v] : values)
    if (items.column(name) >= 0) row[base::upper(name)] = v;
  // A missing IGST reads as 0, which is allowed, so leaving the rate out does not block the save.
  if (!allowed_igst(number_of(row, "IGST"))) {
    msg.box(wrong_gst_rate, "", runtime::buttons::ok);
    return std::nullopt;
  }
  // The search key is rebuilt from the description in `values`, so a change has to pass ITEM_DESC
  // too; without it the key comes from an empty text.
  if (items.column("desc_new") >= 0)
    row["DESC_NEW"] = value(data::search_key(text_of(row, "ITEM_DESC")));
  // The code never comes from `values`: a new item gets the proposed one, and a changed item keeps
  // the one it is found by.
  row.erase("ITEM_CODE");
  std::string prefix;
  {
    // The inner block ends the guard at once, so the earlier selection is back before `items` is
    // worked on.
    keep_selection keep(s);
    prefix = item_alpha(s);
  }
  items.clear_filter();
  saved_item out;
  if (add) {
    // The header lock must span both the proposal and the append, or two users could be given the
    // same code. A table opened exclusively has no other writer and needs no lock.
    const bool shared = !items.data().exclusive();
    if (shared) items.lock_header();
    try {
      std::optional<std::string> next = data::propose_code(items, prefix, "item_code", 2);
      if (!next) {
        // The lock is released before the message, so other users do not wait while it is on
        // screen.
        if (shared) items.data().unlock_header();
        msg.alert(data::item_codes_exhausted, "");
        return std::nullopt;
      }
      out.code = *next;
      // If "0012" was shown but the proposal now gives "0013", the item is saved as "0013" and the
      // user is told below.
      out.code_changed = base::alltrim(code) != *next;
      table::changes c;
      c.emplace_back("ITEM_CODE", value(*next));
      for (const auto& [n, v] : row) c.emplace_back(n, v);
      items.append(c);
      if (shared) items.data().unlock_header();
    } catch (...) {
      if (shared) items.data().unlock_header();
      throw;
    }
    if (out.code_changed)
      msg.alert("Item Code " + base::alltrim(code) + " is already taken",
                "Item saved with Code " + out.code);
    return out;
  }
  out.code = base::alltrim(code);
  // The order is switched just for the seek. The record number does not depend on the order, so it
  // can be used after the old order is back, and the order is restored even when the code is not
  // found.
  const table::order* was = items.current_order();
  const std::string keep = was ? was->name() : std::string();
  data::set_order(items, "item_code");
  const bool found = items.seek(value(base::padr(out.code, 4)));
  const uint32_t at = items.recno();
  items.set_order(keep);
  if (!found) {
    msg.box("ITEM CODE NOT FOUND", "", runtime::buttons::ok);
    return std::nullopt;
  }
  items.go(at);
  items.gather(row);
  return out;
}

std::optional<std::string> item_delete_refusal(table::session& s, area& items) {
  if (items.eof()) return "ITEM CODE NOT FOUND";
  // The code is padded to the four characters used for the lookup.
  const std::string code = base::padr(base::alltrim(items.get("item_code").text()), 4);
  keep_selection keep(s);
  struct use {
    const char* table;
    const char* column;
    const char* tag;
    const char* message;
  };
  static const use uses[] = {
      {"billdata", "id_icode", "idicd",
       "This items is issue in Invoice Hence this item Can't be Deleted "},
      {"purdata", "id_icode", "idicd", "Entry Already Exist in Purchase Hence no Deletion "},
      {"mr_trn", "mrt_icode", "mrticdt", "Entry Already Exist in  Hence no Deletion "}};
  // The first table with a hit decides the message: an item both sold and purchased is reported as
  // sold.
  for (const use& u : uses) {
    area* a = data::open_if_exists(s, u.table);
    if (!a || a->column(u.column) < 0) continue;
    if (column_names(*a, u.column, u.tag, code)) return std::string(u.message);
  }
  return std::nullopt;
}

bool delete_item(table::session& s, area& items, runtime::messages& msg) {
  if (items.eof()) return false;
  if (!msg.ask("Are You Sure To Delete")) return false;
  if (auto r = item_delete_refusal(s, items)) {
    msg.box(*r, "", runtime::buttons::ok);
    return false;
  }
  // Name order is set before the delete so that the skip goes to the next item by name. This order
  // stays in force afterwards.
  data::set_order(items, "item_desc");
  items.delete_row();
  items.skip(1);
  if (items.eof()) {
    items.go_bottom();
  }
  return true;
}

area& fill_tmpitem(table::session& s, area& items) {
  const std::vector<data::column> cols = {
      {"itm_short", 'C', 15},    {"itm_code", 'C', 4},      {"itm_desc", 'C', 60},
      {"itm_unit", 'C', 4},      {"itm_list1", 'N', 10, 2}, {"itm_list2", 'N', 10, 2},
      {"itm_list3", 'N', 10, 2}, {"itm_list4", 'N', 10, 2}, {"itm_grp", 'C', 35},
      {"itm_mrp", 'N', 10, 2},   {"itm_tax", 'N', 5, 2},    {"itm_size", 'C', 15},
      {"itm_pur", 'N', 10, 2},   {"itm_open", 'N', 10, 3},  {"itm_hsn", 'C', 15},
      {"itm_sgst", 'N', 5, 2},   {"itm_cgst", 'N', 5, 2},   {"itm_igst", 'N', 5, 2}};
  // The numbering is not parallel: `itm_list4` comes from `item_rate5`, while `item_rate4` goes to
  // `itm_pur`.
  static const std::pair<const char*, const char*> from[] = {
      {"itm_short", "item_short"}, {"itm_code", "item_code"},   {"itm_desc", "item_desc"},
      {"itm_unit", "item_unit"},   {"itm_list1", "item_rate"},  {"itm_list2", "item_rate2"},
      {"itm_list3", "item_rate3"}, {"itm_list4", "item_rate5"}, {"itm_grp", "item_grpnm"},
      {"itm_mrp", "item_mrp"},     {"itm_tax", "item_tax"},     {"itm_size", "item_size"},
      {"itm_pur", "item_rate4"},   {"itm_open", "item_oqty"},   {"itm_hsn", "hsn"},
      {"itm_sgst", "sgst"},        {"itm_cgst", "cgst"},        {"itm_igst", "igst"}};
  // The alias is kept rather than the pointer, because the current area may be the old `tmpitem`,
  // which is closed below; the new cursor answers to the same name.
  area* keep = s.current_or_none();
  const std::string keep_alias = keep && keep != &items ? keep->alias() : std::string();
  if (s.find("tmpitem")) s.close("tmpitem");
  area& out = s.create_cursor("tmpitem", data::layout(cols));
  items.clear_filter();
  data::set_order(items, "item_desc");
  items.scan([&](area& r) {
    if (placeholder_item(r.get("item_desc").text())) return;
    table::changes c;
    for (auto [to, src] : from) {
      if (r.column(src) < 0) continue;
      value v = r.get(src);
      // Text is cut to the target width and numbers are rescaled to the target decimals, so a long
      // description keeps its first 60 characters.
      if (v.type() == value::kind::text) {
        const int w = out.layout()[static_cast<size_t>(out.column(to))].len;
        v = value(base::rtrim(v.text()).substr(0, static_cast<size_t>(w)));
      } else if (v.type() == value::kind::number) {
        const int d = out.layout()[static_cast<size_t>(out.column(to))].dec;
        v = value(v.number().rescale(d));
      }
      c.emplace_back(to, v);
    }
    out.append(c);
  });
  items.go_bottom();
  out.go_top();
  if (!keep_alias.empty()) s.select(keep_alias);
  return out;
}

}  // namespace vemo::masters
