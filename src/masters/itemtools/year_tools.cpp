/*
 * Carries items, and for the transfer also their opening stock, from last year's tables into this
 * year's `items`. carry_from_last_year copies this year's items into a list in memory, walks last
 * year's items against it and collects the new openings by record number. Only after that walk are
 * the openings written and the stock recomputed. Items created on the way are appended at once and
 * join the list, so later rows are matched against them too. fill_cb turns result lines into a
 * report cursor.
 */
#include "masters/itemtools/year_tools.h"

#include <map>
#include <set>

#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/totals.h"
#include "masters/item.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::area;
using table::value;

namespace {

struct this_year_item {
  uint32_t recno;
  std::string code, name;
  bool opening;  // the update: a stored opening quantity other than 0
};

// Closes last year's tables on every way out.
struct last_year_tables {
  table::session& s;
  // The aliases are tested one by one, since a failure can come when only one of them, or neither,
  // is open.
  ~last_year_tables() {
    for (const char* a : {"lyitems", "lymr_trn"})
      if (s.used(a)) s.close(a);
  }
};

// Needs `lymr` in the order set by the caller, so that the rows of one code follow each other
// after the seek. An opening of 10, an "I" row of 5 and another row of 3 give 10 + 5 - 3 = 12.
// Without rows the opening itself is the result.
decimal closing_quantity(area& lymr, const area& lyitems, const std::string& code) {
  decimal q = lyitems.number("item_oqty");
  if (!lymr.seek(value(base::padr(code, 4)))) return q;
  for (; !lymr.eof() && lymr.text("mrt_icode") == code; lymr.skip()) {
    if (lymr.text("mrt_io") == "I")
      q += lymr.number("mrt_qty");
    else
      q -= lymr.number("mrt_qty");
  }
  return q;
}

std::string created_line(size_t serial, const std::string& name, const decimal& qty) {
  return base::padl(std::to_string(serial), 3) + " " + name + " " +
         base::padl(base::round(qty, 2).str(2), 10);
}

}  // namespace

year_result carry_from_last_year(table::session& s, const std::string& last_year, year_tool tool,
                                 runtime::messages& msg, const progress& show) {
  year_result out;
  const std::string folder = base::alltrim(last_year);
  // Both tables are looked for before any is opened, so a refusal comes ahead of every write. The
  // folder is joined directly to the table name and therefore has to end with its separator.
  for (const char* t : {"items", "mr_trn"})
    if (folder.empty() || !s.exists(folder + t)) {
      out.refused =
          "Last year's " + std::string(t) + " not found in " + folder + ": nothing was changed";
      msg.box(*out.refused, "", runtime::buttons::ok);
      return out;
    }
  auto echo = [&show](const std::string& text) {
    // Calling an empty std::function throws, so `show` is tested first.
    if (show) show(text);
  };
  echo(created_heading);
  echo(std::string(54, '-'));
  area& items = data::open(s, "items");
  const std::string keep_order = order_name(items);
  items.clear_filter();
  // Declared before the two opens, so that it also closes the first table when the second open
  // fails.
  last_year_tables closer{s};
  area& lyitems = s.use(folder + "items", "lyitems");
  area& lymr = s.use(folder + "mr_trn", "lymr_trn");
  data::set_order(lyitems, "item_code");
  data::set_order(lymr, "mrticdt");
  const bool has_cval = lyitems.column("item_cval") >= 0;
  table::exact_scope partial(s, false);

  // This year's items in code order.
  data::set_order(items, "item_code");
  // Matching works on this copy, so searching does not move `items`. Record numbers are kept
  // because the write pass returns to the rows by them.
  std::vector<this_year_item> here;
  for (items.go_top(); !items.eof(); items.skip())
    here.push_back({items.recno(), items.text("item_code"), items.text("item_desc"),
                    !items.number("item_oqty").is_zero()});

  struct opening {
    decimal qty, value;
  };
  std::map<uint32_t, opening> given;  // this year's recno -> its new opening
  for (lyitems.go_top(); !lyitems.eof(); lyitems.skip()) {
    const std::string code = lyitems.text("item_code");
    const std::string name = lyitems.text("item_desc");
    echo("ITEM NAME : " + name);
    const decimal qty = closing_quantity(lymr, lyitems, code);
    const decimal val = has_cval ? lyitems.number("item_cval") : decimal();
    const this_year_item* match = nullptr;
    for (const this_year_item& h : here)
      if (h.code == code && h.name == name) {
        match = &h;
        break;
      }
    // Tried only when no item has both code and name. In the transfer a name match must not have
    // an opening yet, so two of last year's rows named "Pen" with foreign codes go to two
    // different "Pen" items.
    if (!match)
      for (const this_year_item& h : here)
        if (h.name == name && (tool == year_tool::transfer ? !given.count(h.recno) : !h.opening)) {
          match = &h;
          break;
        }
    if (match) {
      // The update has nothing to write for an item that already exists, so it only skips it.
      if (tool == year_tool::transfer) given[match->recno] = {qty, val};
      continue;
    }
    if (!msg.ask("Are You Sure To Create Item " + name)) continue;
    std::optional<std::string> next = propose_item_code(s, items);
    if (!next) continue;
    table::changes c;
    // Columns that this year's table lacks are left out, and so is the old code, because the new
    // one is added below.
    for (const auto& [col, v] : lyitems.scatter(true))
      if (items.column(col) >= 0 && base::upper(col) != "ITEM_CODE") c.emplace_back(col, v);
    c.emplace_back("item_code", value(*next));
    if (tool == year_tool::transfer) {
      c.emplace_back("item_oqty", value(qty));
      if (has_cval) c.emplace_back("item_opval", value(val));
    }
    items.append(c);
    out.created.push_back(created_line(out.created.size() + 1, name, qty));
    echo(out.created.back());
    // A created item has its opening: later rows of last year do not match it.
    here.push_back({items.recno(), *next, name, true});
    // The created item needs an entry here although it was appended with its opening: the write
    // pass below would otherwise set it to 0.
    if (tool == year_tool::transfer)
      given[items.recno()] = {qty, has_cval ? val : items.number("item_opval")};
    items.flush();
  }

  if (tool == year_tool::transfer) {
    for (const this_year_item& h : here) {
      items.go(h.recno);
      const auto g = given.find(h.recno);
      // Stock is not kept for an item whose showstk is "N": its opening is 0.
      const opening o = g != given.end() && items.text("showstk") != "N" ? g->second : opening{};
      // An item that already holds its opening is not written, so a repeated run touches only what
      // differs.
      if (items.number("item_oqty") == o.qty && items.number("item_opval") == o.value) continue;
      items.replace({{"item_oqty", value(o.qty)}, {"item_opval", value(o.value)}});
    }
  }
  items.flush();
  if (tool == year_tool::transfer) {
    // The closing stock of every item from its new opening.
    table::area& codes = ledger::create_tmpqac(s);
    // updtstk comes after the codes are in `tmpqac` and the openings are stored, since it works
    // from both.
    for (const this_year_item& h : here) codes.append({{"acode", value(h.code)}});
    ledger::updtstk(s);
    s.close("tmpqac");
    s.select(items.alias());
  }
  // An empty name means that no order was set, and that state is restored too. The row is not:
  // `items` ends on its first one.
  if (keep_order.empty())
    items.set_order("");
  else
    data::set_order(items, keep_order);
  items.go_top();
  return out;
}

void fill_cb(table::session& s, const std::vector<std::string>& lines) {
  area& cb = s.create_cursor("cb", data::layout({{"narr", 'C', 100}}));
  // Longer lines are cut to the width of `narr`.
  for (const std::string& l : lines)
    cb.append({{"narr", value(l.substr(0, std::min<size_t>(100, l.size())))}});
  cb.go_top();
}

}  // namespace vemo::masters::itemtools
