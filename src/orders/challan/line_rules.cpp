/*
 * Fills a challan line from its item and turns its quantity, rate, discount and tax per cent into
 * stored amounts. take_item sets the item's columns and the rate, where party_rate overrides
 * list_rate. work_line then derives id_amt and id_taxamt from what the row holds, so it has to run
 * after a change of rate, quantity, discount or tax. The line functions act on the row their areas
 * stand on, and the caller positions those first. challan_stickers instead walks the whole line
 * area and leaves it on its first row.
 */
#include "orders/challan/line_rules.h"

#include <map>
#include <optional>

#include "base/text.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {

using table::area;
using table::trimmed;
using table::value;

namespace {

// A column of the item master the table may lack reads 0 or blank (area's readers).
decimal num(const area& a, const char* c) { return a.number(c); }

const decimal hundred(100);

}  // namespace

decimal list_rate(const area& items, int list) {
  switch (list) {
    case 1:
      return num(items, "item_rate");
    case 2:
      return num(items, "item_rate2");
    case 3:
      return num(items, "item_rate3");
    case 4:
      return num(items, "item_rate5");
    case 5:
      return num(items, "item_mrp");
    case 6:
      return num(items, "item_rate4");
    default:
      return decimal();
  }
}

std::optional<decimal> party_rate(area* party_rates, std::string_view pcode,
                                  std::string_view code) {
  // The table is optional: a null pointer or a missing key column means no party rate, and the
  // caller keeps the list rate.
  if (!party_rates || party_rates->column("code") < 0 || party_rates->column("it_code") < 0)
    return std::nullopt;
  // A folder whose index lacks the tag gets it in memory.
  if (!party_rates->find_order("ptcdit")) party_rates->add_order({"ptcdit", "code+it_code"});
  // Each code is padded to four characters so the key lines up with code+it_code: party "A1" and
  // item "7" give "A1  7   ". Unpadded, the two codes would run together and match nothing or the
  // wrong row.
  const std::string key = base::padr(pcode, 4) + base::padr(code, 4);
  // The loop returns on its first pass, so of several rows for the same party and item the first
  // in the index counts. party_rates is left standing on that row.
  for (uint32_t r : ledger::rows_with_prefix(*party_rates, "ptcdit", key)) {
    party_rates->go(r);
    return party_rates->number("it_rate");
  }
  return std::nullopt;
}

void take_item(area& lines, const area& items, area* party_rates, const line_env& e,
               std::string_view old_code) {
  const std::string code = items.text("item_code");
  // Entering the same code again refreshes the name, unit and HSN but leaves id_idesc and id_rate
  // alone, so a detail or rate typed by hand survives.
  const bool changed = code != base::alltrim(old_code);
  table::changes c = {{"id_icode", value(code)},
                      {"id_iname", value(items.text("item_desc", trimmed::right))},
                      {"id_unit", value(items.text("item_unit"))},
                      {"id_hsn", value(items.text("hsn"))}};
  if (changed) c.push_back({"id_idesc", value(items.text("item_size", trimmed::right))});
  decimal tax = lines.number("id_tax");
  // The comparison is strict: a challan of 21/09/2025 still takes osgst + ocgst, one of the 22nd
  // takes sgst + cgst. The show_gst test comes after this choice, so it also clears the rate a
  // kind C line had kept.
  if (e.kind != "C")
    tax = e.dt > base::date(2025, 9, 21) ? num(items, "sgst") + num(items, "cgst")
                                         : num(items, "osgst") + num(items, "ocgst");
  if (!e.show_gst) tax = decimal();
  c.push_back({"id_tax", value(tax)});
  if (changed) {
    decimal rate = list_rate(items, e.rate_list);
    // The test is for a row, not for a value, so a party rate of 0 also replaces the list rate.
    if (const auto pr = party_rate(party_rates, e.pcode, code)) rate = *pr;
    c.push_back({"id_rate", value(rate)});
  }
  lines.replace(ledger::known(lines, c));
}

decimal line_amount(const decimal& qty, const decimal& rate, const decimal& disc) {
  // The discount is rounded by itself before it is taken off, so the result has no fraction of a
  // paisa. With quantity 3, rate 45.55 and discount 5, 136.65 less 6.83 (from 6.8325) gives
  // 129.82.
  decimal amt = base::round(qty * rate, 2);
  if (!disc.is_zero()) amt = amt - base::round((amt * disc).div(hundred, 18), 2);
  return amt;
}

decimal line_gst(const decimal& amount, const decimal& rate, bool within) {
  if (within) {
    // One half is rounded and then doubled, so both halves are equal and their sum can differ from
    // the tax worked in one step. For 129.82 at 5 % a half is 3.2455, stored as 3.25, and the tax
    // is 6.50; the other branch gives 6.49.
    const decimal half = base::round((amount * rate).div(decimal(200), 18), 2);
    return half + half;
  }
  return base::round((amount * rate).div(hundred, 18), 2);
}

bool within_state(std::string_view pos, std::string_view org_gstin) {
  // Text shorter than two characters is compared as far as it goes, so two empty values count as
  // equal.
  return pos.substr(0, 2) == org_gstin.substr(0, 2);
}

void work_line(area& lines, bool within) {
  // The tax below is worked on this fresh amount, after discount, and not on the id_amt still
  // stored in the row.
  const decimal amt =
      line_amount(lines.number("id_qty"), lines.number("id_rate"), lines.number("id_disc"));
  lines.replace({{"id_amt", value(amt)},
                 {"id_taxamt", value(line_gst(amt, lines.number("id_tax"), within))}});
}

std::string unit_of(std::string_view typed) {
  static const std::map<std::string, std::string, std::less<>> shorts = {
      {"P", "PCS"},  {"R", "CRAT"}, {"K", "KGS"},  {"M", "MTR"},  {"F", "FT."}, {"L", "LTR."},
      {"D", "DOZ."}, {"S", "SET"},  {"Q", "SqFt"}, {"T", "TONS"}, {"B", "BAG"}};
  // Upper case comes before the lookup, so "k" gives KGS. The whole text has to match a key, so
  // "pcs" is not expanded and comes back as "PCS".
  const std::string t = base::upper(base::alltrim(typed));
  auto it = shorts.find(t);
  return it == shorts.end() ? t : it->second;
}

decimal weight_proposal(const area& lines, const area& items) {
  const decimal w = lines.number("id_wgt");
  return w.is_zero() ? num(items, "item_pack") : w;
}

void take_weight(area& lines, const decimal& wgt) {
  table::changes c = {{"id_wgt", value(wgt)}};
  // A weight of 50 on a line of 12 bags makes the quantity 600. With weight 0 the quantity already
  // in the line stays.
  if (!wgt.is_zero()) c.push_back({"id_qty", value(wgt * lines.number("id_bags"))});
  lines.replace(c);
}

void take_saw(area& lines, const decimal& l, const decimal& b, const decimal& h, const decimal& pcs,
              bool size_text_too) {
  table::changes c = {
      {"id_inch1", value(l)}, {"id_inch2", value(b)}, {"id_mm1", value(h)}, {"id_pcs", value(pcs)}};
  const decimal lbh = base::round(l * b * h, 4);
  // A size of 0 makes the product 0, and the line then keeps its quantity and unit. Sizes 10, 6
  // and 2 with 7 pieces give 120 / 144 x 7 = 5.833; the division carries 18 decimals so that
  // rounding to 3 happens once, after the pieces are multiplied in.
  if (!lbh.is_zero()) {
    c.push_back({"id_qty", value(base::round(lbh.div(decimal(144), 18) * pcs, 3))});
    c.push_back({"id_unit", value("Sqft")});
  }
  lines.replace(c);
  // size_text is given the line area and not the sizes, so the new sizes have to be stored first.
  if (size_text_too) lines.replace("id_idesc2", value(size_text(lines)));
}

void take_job(area& lines, long job_no, const base::date& job_dt) {
  lines.replace(ledger::known(lines, {{"job_no", value(decimal(static_cast<long long>(job_no)))},
                                      {"job_dt", value(job_dt)}}));
}

area& challan_stickers(table::session& s, area& lines, area* items, bool from_master) {
  area& bar = s.create_cursor("barstk", data::layout({{"icode", 'C', 4},
                                                      {"hsn", 'C', 12},
                                                      {"iname", 'C', 70},
                                                      {"isize", 'C', 50},
                                                      {"iqty", 'C', 15},
                                                      {"irow", 'N', 4},
                                                      {"imrp", 'N', 10, 2},
                                                      {"mrp2", 'N', 10, 2},
                                                      {"wgt", 'N', 8, 3},
                                                      {"wgt2", 'N', 8, 2},
                                                      {"oldcode", 'C', 4},
                                                      {"model", 'C', 20}}));
  s.create_cursor("tmpbar", data::layout({{"abc", 'C', 1}})).append_blank();
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    const std::string code = base::alltrim(lines.text("id_icode"));
    table::changes row = {
        {"icode", value(code)},
        {"iname", value(base::alltrim(lines.text("id_iname")) + " " +
                        base::alltrim(lines.text("id_idesc")))},
        {"irow", value(lines.number("id_qty"))}};
    // Without a master, or with a code it lacks, the sticker still gets its code, name and count,
    // but no unit or price.
    if (items && !code.empty())
      if (const uint32_t at = ledger::row_of_code(*items, "item_code", code)) {
        items->go(at);
        row.push_back({"iqty", value(lines.text("id_unit"))});
        // imrp receives a selling rate in both branches; the M.R.P. goes to mrp2, which stays
        // unfilled when the line's own rate is used.
        if (from_master) {
          row.push_back({"mrp2", value(num(*items, "item_mrp"))});
          row.push_back({"imrp", value(num(*items, "item_rate"))});
        } else {
          row.push_back({"imrp", value(lines.number("id_rate"))});
        }
      }
    bar.append(row);
  }
  lines.go_top();
  bar.go_top();
  return bar;
}

}  // namespace vemo::orders::challan
