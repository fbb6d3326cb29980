/*
 * Brings lines of stored documents into `tmpbill`. The copy functions and the challan import share
 * one path: document_rows finds a document's record numbers, each record is copied to the cursor,
 * and name_from_items refreshes the item name. For challans, pending_challans first makes
 * `tmpchl`, its rows are then marked in `ok`, and import_challans takes the marked ones. The
 * source tables are areas shared within the session, so the helpers note order and row before they
 * search and put them back.
 */
#include "gst/side/copy.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "table/order.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// The key of a document in a line table's tag `idvrnum`: the kind, the series when
// the tag holds it, the number as wide as the tag's key shows it.
std::string line_key(area& lines, std::string_view kind, std::string_view series, long num) {
  std::string key = base::padr(std::string(kind), 1);
  // Whether the series belongs in the key is read from the tag itself: kind "S", series "A",
  // number 12 gives "SA   12" with ID_SR in the tag and "S   12" without it.
  if (auto* o = lines.find_order("idvrnum");
      o && base::upper(o->def().key).find("ID_SR") != std::string::npos)
    key += base::padr(std::string(series), 1);
  return key + base::padl(std::to_string(num), 5);
}

// The area in the order `tag`: the index's, the catalogue's, or else `key`.
void by_tag(area& a, const char* tag, const char* key) {
  // A tag already on the area is simply selected. Otherwise the catalogue is tried, and when it
  // raises table_error an order is built from `key`, so the search also works on a table without
  // that tag.
  if (!a.find_order(tag)) {
    try {
      data::set_order(a, tag);
      return;
    } catch (const table::table_error&) {
      a.add_order({tag, key});
    }
  }
  a.set_order(tag);
}

// The record numbers of a document's lines, by the tag, in the table's order.
std::vector<uint32_t> document_rows(area& lines, std::string_view kind, const std::string* series,
                                    long num) {
  std::vector<uint32_t> out;
  const std::string before = lines.current_order() ? lines.current_order()->def().name : "";
  // 0 stands for "no row to return to", as the area may be at its end.
  const uint32_t here = lines.eof() ? 0 : lines.recno();
  by_tag(lines, "idvrnum", "id_vr+STR(id_num,5)");
  const std::string k = base::padr(std::string(kind), 1);
  const decimal n(static_cast<long long>(num));
  if (lines.seek(value(line_key(lines, kind, series ? *series : " ", num)))) {
    // The seek lands on the first match and the walk ends when kind or number changes. Both are
    // compared as fields, since the order alone does not mark where the document stops.
    while (!lines.eof() && lines.text("id_vr", trimmed::none) == k && lines.number("id_num") == n) {
      // The series is tested here and not in the loop condition: under a tag without the series,
      // bills of series A and B with the same number lie together, and a line of B must be passed
      // over without ending the walk for A.
      if (!series || lines.column("id_sr") < 0 ||
          lines.text("id_sr", trimmed::none) == base::padr(*series, 1))
        out.push_back(lines.recno());
      lines.skip();
    }
  }
  // The walk yields index order; sorting by record number gives the order in which the lines lie
  // in the table.
  std::sort(out.begin(), out.end());
  lines.set_order(before);
  if (here) lines.go(here);
  return out;
}

// Writes to the line `tmp` stands on, so it has to follow the append or copy of that line. When
// the item is missing nothing is written and the name copied from the source stays.
void name_from_items(table::session& s, area& tmp, const std::string& code, bool hsn) {
  area* items = data::open_if_exists(s, "items");
  if (!items) return;
  // seek_item leaves `items` on the item it finds, so the row is noted here and restored at the
  // end.
  const uint32_t here = items->eof() ? 0 : items->recno();
  if (seek_item(*items, code)) {
    table::changes c = {{"id_iname", items->get("item_desc")}};
    if (hsn && tmp.column("id_hsn") >= 0 && items->column("hsn") >= 0)
      c.push_back({"id_hsn", items->get("hsn")});
    put(tmp, c);
  }
  if (here) items->go(here);
}

bool copy_rows(table::session& s, area& lines, const std::vector<uint32_t>& rows) {
  // Leaves before `tmpbill` is opened, so a document without lines changes nothing and the caller
  // can show its message.
  if (rows.empty()) return false;
  area& tmp = data::open(s, "tmpbill");
  // Only the first line may fill the line the user stands on, and only when that
  // line is empty: a line of quantity 0 with an item (free goods alone) is a line
  // of its own, copied or not.
  bool first = true;
  for (uint32_t r : rows) {
    lines.go(r);
    if (first && !tmp.eof() && tmp.number("id_qty").is_zero() && tmp.text("id_icode").empty())
      copy_row(lines, tmp);
    else
      append_row(lines, tmp);
    first = false;
    const std::string code = lines.text("id_icode", trimmed::none);
    // `tmpicode` is optional in the cursor, hence the look at the column first.
    if (tmp.column("tmpicode") >= 0) put(tmp, {{"tmpicode", code}});
    name_from_items(s, tmp, code, false);
  }
  tmp.go_top();
  return true;
}

}  // namespace

std::vector<uint32_t> line_rows(area& lines, std::string_view kind, const std::string* series,
                                long num) {
  return document_rows(lines, kind, series, num);
}

// The item by its code (tag item_code); the area keeps its order.
bool seek_item(area& items, const std::string& code) {
  const std::string before = items.current_order() ? items.current_order()->def().name : "";
  data::set_order(items, "item_code");
  const bool found = items.seek(value(code));
  // The record number is taken while the tag is still active, then the old order is set and the
  // area goes back to the item by number.
  const uint32_t at = found ? items.recno() : 0;
  items.set_order(before);
  if (at) items.go(at);
  return found;
}

std::string_view not_found_message(copy_from from) {
  switch (from) {
    case copy_from::invoice:
      return "Invoice Not Found";
    case copy_from::proforma:
      return "Proforma Invoice Not Found";
    case copy_from::sale_order:
      return "Sale ORDER Not Found";
    case copy_from::quotation:
      return "QUOTATION No. Not Found";
  }
  return {};
}

bool copy_document(table::session& s, copy_from from, std::string_view kind,
                   std::string_view series, long num) {
  const bool bill = from == copy_from::invoice;
  area* lines = data::open_if_exists(s, bill ? "billdata" : "saletrn");
  if (!lines) return false;
  const std::string sr(series);
  // Only bills are told apart by series; for the other documents a null series switches that test
  // off, and the `series` argument has no effect.
  return copy_rows(s, *lines, document_rows(*lines, kind, bill ? &sr : nullptr, num));
}

bool copy_old_order(table::session& s, long num) {
  area* lines = data::open_if_exists(s, "sodata");
  if (!lines) return false;
  return copy_rows(s, *lines, document_rows(*lines, "O", nullptr, num));
}

table::area& pending_challans(table::session& s, std::string_view party,
                              std::string_view kind) {
  table::structure cols;
  cols.add("bno", 'N', 5);
  cols.add("bdt", 'D', 8);
  cols.add("bamt", 'N', 12, 2);
  cols.add("ok", 'C', 1);
  // The cursor is made before `chlmst` is looked for, so the caller gets an empty list, not a
  // failure, when that table does not exist.
  area& tmpchl = s.create_cursor("tmpchl", cols);
  area* cm = data::open_if_exists(s, "chlmst");
  if (!cm) return tmpchl;
  // Trimmed on both sides because it is compared with the trimmed text of im_ccode.
  const std::string want = base::alltrim(std::string(party));
  const std::string before = cm->current_order() ? cm->current_order()->def().name : "";
  const uint32_t here = cm->eof() ? 0 : cm->recno();
  by_tag(*cm, "imvrnum", "im_vr+STR(im_num,5)");
  cm->go_top();
  for (; !cm->eof(); cm->skip()) {
    if (cm->text("im_ccode") != want || cm->text("inv_ok", trimmed::none) == "Y") continue;
    if (!kind.empty() && cm->text("im_vr", trimmed::none) != base::padr(std::string(kind), 1))
      continue;
    // `ok` starts blank, so a challan is imported only after it has been marked "Y".
    tmpchl.append({{"bno", cm->get("im_num")},
                   {"bdt", cm->get("im_date")},
                   {"bamt", cm->get("im_net_amt")},
                   {"ok", " "}});
  }
  cm->set_order(before);
  if (here) cm->go(here);
  tmpchl.go_top();
  return tmpchl;
}

decimal import_challans(table::session& s, bool sawsize, const challan_import& how) {
  area& tmp = data::open(s, "tmpbill");
  // `tmpchl` is only looked up, never made here; without it nothing is appended and the result is
  // the total of the lines already in `tmpbill`.
  area* tmpchl = s.find("tmpchl");
  area* lines = data::open_if_exists(s, "chldata");
  if (tmpchl && lines) {
    for (tmpchl->go_top(); !tmpchl->eof(); tmpchl->skip()) {
      if (tmpchl->text("ok", trimmed::none) != "Y") continue;
      const long num = static_cast<long>(tmpchl->number("bno").to_ll());
      const auto rows = document_rows(*lines, how.kind, nullptr, num);
      if (!sawsize) {
        for (uint32_t r : rows) {
          lines->go(r);
          append_row(*lines, tmp);
          const std::string code = lines->text("id_icode", trimmed::none);
          table::changes c = {{"id_icode", code},
                              {"id_idesc", lines->get("id_idesc")},
                              {"id_qty", lines->get("id_qty")},
                              {"id_unit", lines->get("id_unit")},
                              {"id_rate", lines->get("id_rate")},
                              {"id_amt", lines->get("id_amt")},
                              {"id_chlno", value(decimal(static_cast<long long>(num)))}};
          // A sale return's lines have no challan date.
          if (tmp.column("id_chldt") >= 0) c.push_back({"id_chldt", lines->get("id_date")});
          if (tmp.column("tmpicode") >= 0) c.push_back({"tmpicode", code});
          // These fields are written over whatever append_row brought, and id_chlno ties the line
          // to its challan. The name follows, and the caller's rule runs last so that it sees the
          // finished line.
          put(tmp, c);
          name_from_items(s, tmp, code, true);
          if (how.line) how.line(tmp, code);
        }
        continue;
      }
      struct sums {
        decimal pcs, qty, amt;
      };
      // The map sorts by code, so this list keeps the order in which the items first appear. Both
      // are made anew for each challan: an item on two challans gives two lines, each with its own
      // id_chlno.
      std::vector<std::string> order;
      std::map<std::string, sums> by_item;
      for (uint32_t r : rows) {
        lines->go(r);
        const std::string code = lines->text("id_icode", trimmed::none);
        auto [it, fresh] = by_item.try_emplace(code);
        if (fresh) order.push_back(code);
        it->second.pcs += lines->number("id_pcs");
        it->second.qty += lines->number("id_qty");
        it->second.amt += lines->number("id_amt");
      }
      for (const auto& code : order) {
        const sums& t = by_item[code];
        tmp.append_blank();
        // The rate follows from the sums, not from any source line: 4 at 10.00 and 6 at 15.00 make
        // 130.00 for 10, a rate of 13.00. The test for 0 avoids a division by zero.
        table::changes c = {{"id_icode", code},
                            {"id_pcs", value(t.pcs)},
                            {"id_qty", value(t.qty)},
                            {"id_amt", value(t.amt)},
                            {"id_chlno", value(decimal(static_cast<long long>(num)))},
                            {"id_rate", value(t.qty.is_zero() ? decimal() : t.amt.div(t.qty, 2))}};
        if (tmp.column("tmpicode") >= 0) c.push_back({"tmpicode", code});
        // The default stays when the items table is absent, when the item is not found and when
        // its unit is empty.
        std::string unit = "CFT";
        if (area* items = data::open_if_exists(s, "items")) {
          if (seek_item(*items, code)) {
            c.push_back({"id_iname", items->get("item_desc")});
            if (!items->text("item_unit").empty()) unit = items->text("item_unit", trimmed::none);
          }
        }
        c.push_back({"id_unit", unit});
        put(tmp, c);
        if (how.line) how.line(tmp, code);
      }
    }
  }
  // Adds up the whole cursor, so lines entered before the import count too, as do amounts changed
  // by the caller's rule.
  decimal total;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) total += tmp.number("id_amt");
  tmp.go_top();
  return total;
}

}  // namespace vemo::gst::side
