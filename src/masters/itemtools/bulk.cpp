/*
 * Changes GST, HSN and price columns over many items in one pass, and checks whether an item may
 * be deleted. The bulk edits share one loop that asks a callback for the changes to a row and
 * writes them if there are some. The price list takes two steps: `fill_ilist` puts present and
 * raised rates into the cursor `ilist`, and `update_price_list` later writes the raised ones back
 * by item code. Functions that walk the items end on the first row in view, and those that visit
 * other areas reselect afterwards.
 */
#include "masters/itemtools/bulk.h"

#include <functional>

#include "data/open.h"
#include "data/schema/schema.h"
#include "masters/account.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::area;
using table::value;

namespace {

// Splits a GST rate into its two equal parts: 18 gives SGST 9 and CGST 9.
const decimal half = decimal::parse("0.5");

// Each item in view, from the first; the body returns the changes to write.
int each_in_view(area& items, const std::function<table::changes(const area&)>& body) {
  int n = 0;
  for (items.go_top(); !items.eof(); items.skip()) {
    table::changes c = body(items);
    // An empty list means the row needs no change: it is neither written nor counted.
    if (c.empty()) continue;
    items.replace(c);
    ++n;
  }
  items.go_top();
  return n;
}

}  // namespace

// Narrower than `allowed_igst`: 1 and 7.50 pass there but not here.
bool permitted_bulk_rate(const decimal& r) {
  for (const char* p : {"0", "0.1", "0.25", "1.50", "3", "5", "12", "18", "28", "6", "40"})
    if (decimal::parse(p) == r) return true;
  return false;
}

// Every column is tested on its own. With a GST of 18, an item that has SGST 9 and zeros elsewhere
// keeps its SGST and gets CGST 9 and IGST 18.
void bulk_fill(area& items, const std::string& hsn, const decimal& gst, const decimal& cess) {
  const std::string code = base::alltrim(hsn);
  each_in_view(items, [&](const area& a) {
    table::changes c;
    if (code == "*")
      c.emplace_back("hsn", value(""));
    else if (!code.empty() && a.text("hsn").empty())
      c.emplace_back("hsn", value(code));
    // A GST of 0 or below leaves the three rate columns alone.
    if (gst.sign() > 0) {
      if (a.number("sgst").is_zero()) c.emplace_back("sgst", value(gst * half));
      if (a.number("cgst").is_zero()) c.emplace_back("cgst", value(gst * half));
      if (a.number("igst").is_zero()) c.emplace_back("igst", value(gst));
    }
    // The sign of the cess selects the action: positive fills, negative clears whatever is there,
    // and zero leaves the column as it is.
    if (cess.sign() > 0 && a.number("adl_tax").is_zero())
      c.emplace_back("adl_tax", value(cess));
    else if (cess.sign() < 0)
      c.emplace_back("adl_tax", value(decimal()));
    return c;
  });
}

int bulk_replace(area& items, const std::string& hsn, const std::string& replace) {
  const std::string code = base::alltrim(hsn);
  // Without this stop, a blank code would match every item whose HSN is empty.
  if (code.empty()) return 0;
  return each_in_view(items, [&](const area& a) {
    return a.text("hsn") == code ? table::changes{{"hsn", value(replace)}} : table::changes{};
  });
}

// IGST alone decides whether the rate matches; SGST, CGST and cess are then overwritten whatever
// they held. Going from 12 to 5 writes 2.5, 2.5 and 5. The cess is written even when it is 0, and
// a blank `hsn` selects the items with an empty HSN.
void bulk_gst_change(area& items, const std::string& hsn, const decimal& old_gst,
                     const decimal& new_gst, const decimal& cess) {
  const std::string code = base::alltrim(hsn);
  const bool any = code == "ALLHSN";
  each_in_view(items, [&](const area& a) {
    if (a.number("igst") != old_gst || (!any && a.text("hsn") != code)) return table::changes{};
    return table::changes{{"adl_tax", value(cess)},
                          {"sgst", value(new_gst * half)},
                          {"cgst", value(new_gst * half)},
                          {"igst", value(new_gst)}};
  });
}

// Unlike `bulk_gst_change`, a row may change in part: from 12 to 18, an item with SGST 6, CGST 6
// and IGST 0 gets 9 and 9 and keeps IGST 0. An old rate of 0 matches every zero column.
void change_gst(area& items, const decimal& old_gst, const decimal& new_gst) {
  each_in_view(items, [&](const area& a) {
    table::changes c;
    if (a.number("sgst") == old_gst * half) c.emplace_back("sgst", value(new_gst * half));
    if (a.number("cgst") == old_gst * half) c.emplace_back("cgst", value(new_gst * half));
    if (a.number("igst") == old_gst) c.emplace_back("igst", value(new_gst));
    return c;
  });
}

// `item_rate4` is not offered here; `fill_tmpitem` copies that column to `itm_pur`, not to a list
// rate.
const std::vector<rate_list>& chgrate_lists() {
  static const std::vector<rate_list> lists = {{"Rate1", "item_rate"},
                                               {"Rate2", "item_rate2"},
                                               {"Rate3", "item_rate3"},
                                               {"Rate5", "item_rate5"},
                                               {"MRP", "item_mrp"}};
  return lists;
}

// Exactly one of the two amounts must be non-zero. Negative amounts pass, so rates can be lowered
// as well.
std::optional<std::string> chgrate_refusal(int base_list, int target_list, const decimal& percent,
                                           const decimal& rupees) {
  if (base_list == target_list) return "Base Rate And Change Rate Column Must Not Be Same";
  if (!percent.is_zero() && !rupees.is_zero())
    return "Either Select % Change or Rs. Change Column ,BOTH Can't be Select together";
  if (percent.is_zero() && rupees.is_zero()) return "Either Enter % or Rs. Change Column ";
  return std::nullopt;
}

decimal raised_rate(const decimal& base_rate, const decimal& percent, const decimal& rupees) {
  // The rise is rounded, not the sum: 5% of 199.99 is 9.9995, rounded to 10.00, giving 209.99.
  // Eight decimals in the division leave the rounding to the last step.
  if (!percent.is_zero()) return base_rate + base::round((base_rate * percent).div(100, 8), 2);
  // An item without a base rate stays at 0 instead of being priced at the rise alone.
  return base_rate.is_zero() ? decimal() : base_rate + rupees;
}

// The target's old value is not read, so with two different columns a second run gives the same
// rates. Every item in view gets a change and is counted.
int change_rates(area& items, const char* base_column, const char* target_column,
                 const decimal& percent, const decimal& rupees) {
  return each_in_view(items, [&](const area& a) {
    return table::changes{
        {target_column, value(raised_rate(a.number(base_column), percent, rupees))}};
  });
}

// List 4 maps to `item_rate5`, not `item_rate4`. A number outside 2 to 4 falls back to the first
// list.
const char* price_list_column(int list) {
  switch (list) {
    case 2:
      return "item_rate2";
    case 3:
      return "item_rate3";
    case 4:
      return "item_rate5";
    default:
      return "item_rate";
  }
}

table::area& make_ilist(table::session& s) {
  return s.create_cursor("ilist", data::layout({{"ic", 'C', 4},
                                                {"inm", 'C', 50},
                                                {"ihsn", 'C', 12},
                                                {"igst", 'N', 10, 2},
                                                {"iov", 'N', 15, 2},
                                                {"iuv", 'N', 15, 2}}));
}

void fill_ilist(table::session& s, area& items, int list, const decimal& percent) {
  // An existing cursor is emptied and used again; a new one is made if there is none.
  area& out = s.find("ilist") ? *s.find("ilist") : make_ilist(s);
  out.zap();
  const char* col = price_list_column(list);
  for (items.go_top(); !items.eof(); items.skip()) {
    const std::string code = items.text("item_code");
    if (code == "0000") continue;
    const decimal rate = items.number(col);
    const std::string name = items.text("item_desc");
    // `iuv` rounds the whole sum once from the unrounded rate, whereas `raised_rate` rounds the
    // rise before adding it. The name is cut to the 50 characters of its column.
    out.append({{"ic", value(code)},
                {"inm", value(name.substr(0, std::min<size_t>(50, name.size())))},
                {"ihsn", value(items.text("hsn"))},
                {"igst", value(items.number("igst"))},
                {"iov", value(base::round(rate, 2))},
                {"iuv", value(base::round(rate + (rate * percent).div(100, 8), 2))}});
  }
  items.go_top();
  out.go_top();
  s.select(items.alias());
}

// `ilist` has to be filled first, and `list` should be the number given to `fill_ilist`; another
// number would write the raised rates into a different price column.
int update_price_list(table::session& s, area& items, int list) {
  area& rows = s.select("ilist");
  const char* col = price_list_column(list);
  int n = 0;
  for (rows.go_top(); !rows.eof(); rows.skip()) {
    const std::string code = rows.text("ic");
    // Every list row starts a fresh search of the items by code, so the order of `items` does not
    // matter for the match.
    if (!items.locate([&](const area& a) { return a.text("item_code") == code; })) continue;
    items.replace(col, value(rows.number("iuv")));
    ++n;
  }
  items.go_top();
  s.select(items.alias());
  return n;
}

std::optional<std::string> delitem_refusal(table::session& s, area& items) {
  // At end of file this reports no refusal, unlike `item_delete_refusal`, so a caller has to check
  // for a current item itself.
  if (items.eof()) return std::nullopt;
  const std::string code = base::padr(items.text("item_code"), 4);
  table::area* was = s.current_or_none();
  struct use {
    const char *table, *column, *tag, *message;
  };
  static const use uses[] = {
      {"billdata", "id_icode", "idicd", "Entry Already Exist in Billing Hence no Deletion "},
      {"purdata", "id_icode", "idicd", "Entry Already Exist in Purchase Hence no Deletion "},
      {"mr_trn", "mrt_icode", "mrticdt", "Entry Already Exist in  Hence no Deletion "}};
  std::optional<std::string> out;
  for (const use& u : uses) {
    area* a = data::open_if_exists(s, u.table);
    if (!a || a->column(u.column) < 0) continue;
    if (column_names(*a, u.column, u.tag, code)) {
      out = u.message;
      // Leaves the loop instead of returning, so that the earlier selection is restored below.
      break;
    }
  }
  if (was) s.select(was->alias());
  return out;
}

}  // namespace vemo::masters::itemtools
