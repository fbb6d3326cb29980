/*
 * Turns the text typed in a bill line's cells into record positions, rates and key codes, and
 * fills the line. The functions share the record pointers of the caller's open tables:
 * find_bill_item leaves the item table on its hit, and fill_bill_line reads the item from that
 * position. The fill gathers its values in a change list and writes them with one replace at the
 * end, so until then reads of the line give the old values.
 */
#include "vat/bills/line_cells.h"

#include "base/text.h"
#include "gst/sales/line_entry.h"

namespace vemo::vat {

using table::area;
using table::value;

namespace {

const decimal hundred(100);

std::string txt(const area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : a.text(col);
}
// A missing column or a value that is not a number reads as zero.
decimal num(const area& a, std::string_view col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}

// A line's new values: text cut to its field, numbers to its decimals.
struct line_changes {
  area& lines;
  table::changes out;
  // A column the line table lacks is skipped, so callers can set optional columns without a test.
  void set(const char* col, const std::string& t) {
    const int i = lines.column(col);
    if (i < 0) return;
    const auto& f = lines.layout()[static_cast<size_t>(i)];
    out.push_back({col, value(t.substr(0, static_cast<size_t>(f.len)))});
  }
  void set(const char* col, const decimal& d) {
    const int i = lines.column(col);
    if (i < 0) return;
    out.push_back({col, value(base::round(d, lines.layout()[static_cast<size_t>(i)].dec))});
  }
};

// Puts an area's order back when it goes out of scope.
struct order_kept {
  area& a;
  // Read when the guard is made, so the guard must stand before the first set_order. With no order
  // in force the tag is empty, and the destructor passes that on.
  std::string tag = a.current_order() ? a.current_order()->name() : std::string();
  ~order_kept() { a.set_order(tag); }
};

}  // namespace

std::optional<uint32_t> find_bill_item(area& items, std::string_view typed) {
  const std::string t = base::alltrim(typed);
  if (t.empty()) return std::nullopt;
  if (auto r = gst::find_item(items, t)) return r;
  if (t.size() > 4 || !items.find_order("item_code")) return std::nullopt;
  const order_kept keep{items};
  items.set_order("item_code");
  // Remembered for a miss: a failed seek moves the pointer, and go(at) puts it back. Zero stands
  // for a table at its end, where nothing is put back.
  const uint32_t at = items.eof() ? 0 : items.recno();
  // The typed "7" is sought as three blanks and "7"; texts over four characters were turned away
  // above.
  if (items.seek(value(base::padl(t, 4))) && !items.eof()) return items.recno();
  if (at) items.go(at);
  return std::nullopt;
}

void position_for_list(area& items, std::string_view typed, bool by_short) {
  const std::string t = base::alltrim(typed);
  const char* tag = by_short ? "item_short" : "item_desc";
  // The order stays changed for the list to browse in; without the tag the current order remains.
  if (items.find_order(tag)) items.set_order(tag);
  if (t.empty()) {
    items.go_top();
    return;
  }
  items.seek(value(t), true);
}

bool quick_code(std::string_view typed) {
  const std::string t = base::alltrim(typed);
  return t == "+" || t == "++" || t == "*" || t == "/";
}

std::string quick_keys(std::string_view typed) {
  const std::string t = base::alltrim(typed);
  return t == "+" ? "S" : t == "++" ? "SP" : t == "*" ? "SPP" : t == "/" ? "SS" : "";
}

// Both codes are trimmed, so a line with both blank is not new.
bool line_is_new(const area& lines) {
  return base::alltrim(txt(lines, "id_icode")) != base::alltrim(txt(lines, "tmpicode"));
}

std::optional<decimal> list_rate(const decimal& lr, const decimal& lstdisc, const decimal& disc) {
  if (lr.is_zero()) return std::nullopt;
  if (lstdisc.is_zero()) return lr;
  // lstdisc only switches the discount on; the percentage comes from disc. For 99.99 at 7.5 the
  // discount 7.49925 rounds to 7.50, giving 92.49.
  return lr - base::round((lr * disc).div(hundred, decimal::max_scale), 2);
}

void fill_bill_line(table::session& s, area& lines, area& items, const fill_env& e) {
  gst::clear_zero_sizes(items);
  line_changes c{lines, {}};
  const std::string code = txt(items, "item_code");
  // Anything but "N", a missing column included, allows the discount.
  const bool discountable = txt(items, "item_disyn") != "N";
  c.set("id_icode", code);
  c.set("id_iname", txt(items, "item_desc"));
  c.set("id_schgper", e.sur_per);
  decimal disc = num(lines, "id_disc");
  if (disc.is_zero() && !e.lstdisc.is_zero() && discountable) disc = e.lstdisc;
  c.set("id_tax", e.mul_tax && !e.own_account ? num(items, "item_tax") : e.tax_rt);
  // With the code unchanged the line keeps its rate, unit and sizes. tmpicode is not written here.
  if (code != txt(lines, "tmpicode")) {
    const std::string size = txt(items, "item_size");
    c.set("id_idesc", size.empty() ? txt(items, "item_size1") : size);
    c.set("id_pack", num(items, "item_pack"));
    c.set("id_mrp", num(items, "item_mrp"));
    c.set("id_wgt", num(items, "item_wgt"));
    c.set("id_unit", txt(items, "item_unit"));
    // The plywood sizes: a blank (0) size keeps the line's.
    if (e.plywood)
      for (auto [from, to] : {std::pair{"item_mm1", "id_inch1"}, {"item_mm2", "id_inch2"}})
        if (!num(items, from).is_zero()) c.set(to, num(items, from));
    if (e.miskor) c.set("id_tdrt", num(items, "item_td"));
    // On a new line the rate-list discount replaces the line's own. The item's discount counts
    // only without a rate-list one and while the quantity is zero.
    if (!e.lstdisc.is_zero() && discountable)
      disc = e.lstdisc;
    else if (e.lstdisc.is_zero() && !num(items, "item_disc").is_zero() && discountable &&
             num(lines, "id_qty").is_zero())
      disc = num(items, "item_disc");
    static const char* const rates[] = {"item_mrp",   "item_rate",  "item_rate2",
                                        "item_rate3", "item_rate4", "item_rate5"};
    // The line's present rate stands when the rate list is outside 0 to 5 or its rate is zero.
    decimal rate = num(lines, "id_rate");
    if (e.lst >= 0 && e.lst <= 5)
      if (auto r = list_rate(num(items, rates[e.lst]), e.lstdisc, disc)) rate = *r;
    // The party's agreed rate is taken as it stands, without the rate-list discount.
    const gst::party_terms t =
        gst::party_item_terms(s, items, e.kostel ? e.agcode : e.pcode, e.pcode);
    if (t.rate) rate = *t.rate;
    if (t.discrs) c.set("id_discrs", *t.discrs);
    // Comes after the rate is worked out, so the party's discount does not enter list_rate.
    if (t.disc) disc = *t.disc;
    c.set("id_rate", rate);
  }
  c.set("id_disc", disc);
  lines.replace(c.out);
}

std::string bill_unit(std::string_view typed) { return gst::pro_unit_of(typed); }

bool unit_takes_rate2(std::string_view unit) {
  // The comparison is case-sensitive: "bags" does not match.
  const std::string u = base::alltrim(unit);
  return u == "BAGS" || u == "CASE";
}

std::optional<decimal> inclusive_rate(const decimal& rate, const decimal& t, const decimal& s,
                                      bool round_tax) {
  // The surcharge is a percentage of the tax: t 12 and s 10 give 100 + 12 + 1.2 = 113.2, so a rate
  // of -113.20 becomes 100.00.
  const decimal over = hundred + t + (t * s).div(hundred, decimal::max_scale);
  if (over.is_zero()) return std::nullopt;
  const decimal r = (abs(rate) * hundred).div(over, round_tax ? 0 : 2);
  if (r.is_zero()) return std::nullopt;
  return r;
}

}  // namespace vemo::vat
