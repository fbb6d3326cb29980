/*
 * Carries the four back-side blocks between billmst and memory. Column names are joined from a
 * prefix and a short name, both when the columns are added and when they are read or written, so a
 * renamed column has to change in block_columns, backinv_read and backinv_write together. Reading
 * and writing act on the row where the area stands, so the caller positions it first; backinv_find
 * leaves it on the bill whose record number it returns.
 */
#include "vat/billtools/backinv.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::vat::billtools {

namespace {

using base::alltrim;
using base::decimal;
using table::value;

struct column_of_block {
  const char* name;
  char type;
  int len, dec;
};
constexpr column_of_block block_columns[] = {{"name", 'C', 50, 0}, {"town", 'C', 50, 0},
                                             {"tin", 'C', 12, 0},  {"comdty", 'C', 50, 0},
                                             {"wgt", 'N', 10, 3},  {"inv", 'C', 25, 0},
                                             {"tax", 'N', 10, 2}};

std::string col(const char* prefix, const char* name) { return std::string(prefix) + name; }

}  // namespace

void backinv_columns(table::session& s) {
  {
    table::area& bm = data::open(s, "billmst");
    bool all = true;
    // Four prefixes by seven columns make 28 names; one missing name is enough to go on to the
    // adding step.
    for (const char* p : backinv_prefixes)
      for (const auto& c : block_columns) all = all && bm.column(col(p, c.name)) >= 0;
    if (all) return;  // later openings leave the table as the caller has it
  }
  try {
    for (const char* p : backinv_prefixes)
      for (const auto& c : block_columns)
        data::add_column(s, "billmst", {col(p, c.name), c.type, c.len, c.dec});
  } catch (const table::table_error& e) {
    // billmst is opened again before the error goes on, so the session has the table on this path
    // too. The refusal is recognised by the words "in use" in the error text; other table errors
    // pass on unchanged.
    data::open(s, "billmst");
    if (std::string(e.what()).find("in use") != std::string::npos)
      throw base::failure(backinv_in_use);
    throw;
  }
  if (s.find("billmst")) s.close("billmst");
  table::area& bm = data::open(s, "billmst");
  bm.set_order("");
  bm.clear_filter();
}

uint32_t backinv_find(table::session& s, const std::string& kind, const std::string& series,
                      long num) {
  table::area& bm = data::open(s, "billmst");
  const bool by_series = data::setting(s, "printset", "mul_sr") == "Y";
  // Only the first character of the series counts: "AB" is looked up as "A". With the switch off,
  // or an empty series, a single blank is used.
  const std::string sr = by_series && !series.empty() ? series.substr(0, 1) : " ";
  const std::string key = ledger::key_prefix(
      bm, "imvrnum",
      {{"im_vr", value(kind)}, {"im_sr", value(sr)}, {"im_num", value(static_cast<long long>(num))}});
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", key)) {
    bm.go(r);
    const std::string row_sr = bm.column("im_sr") < 0 ? std::string(" ") : bm.text("im_sr");
    // Number and series are compared again on the row itself; trimming makes a blank series equal
    // to an empty one.
    if (bm.number("im_num") == decimal(static_cast<long long>(num)) &&
        (base::rtrim(row_sr) == base::rtrim(sr) || !by_series))
      return r;
  }
  return 0;
}

backinv_boxes backinv_read(const table::area& bm) {
  backinv_boxes b;
  if (bm.eof() || bm.bof()) return b;
  auto text = [&](const std::string& c) {
    return bm.column(c) < 0 ? std::string() : base::rtrim(bm.text(c));
  };
  auto number = [&](const std::string& c) {
    return bm.column(c) < 0 ? decimal() : bm.number(c);
  };
  for (size_t i = 0; i < b.size(); ++i) {
    const char* p = backinv_prefixes[i];
    // The values follow the field order of backinv_block, so reordering its fields without this
    // list would put texts in the wrong boxes.
    b[i] = {text(col(p, "name")),   text(col(p, "town")), text(col(p, "tin")),
            text(col(p, "comdty")), number(col(p, "wgt")), text(col(p, "inv")),
            number(col(p, "tax"))};
  }
  return b;
}

void backinv_write(table::session& s, table::area& bm, const backinv_boxes& b) {
  if (bm.eof() || bm.bof()) return;
  table::changes c;
  for (size_t i = 0; i < b.size(); ++i) {
    const char* p = backinv_prefixes[i];
    const backinv_block& k = b[i];
    const std::pair<std::string, value> all[] = {
        {col(p, "name"), value(k.name)},     {col(p, "town"), value(k.town)},
        {col(p, "tin"), value(k.tin)},       {col(p, "comdty"), value(k.comdty)},
        {col(p, "wgt"), value(k.wgt)},       {col(p, "inv"), value(k.inv)},
        {col(p, "tax"), value(k.tax)}};
    // Columns the table lacks are left out, matching the read, which gives them as empty or zero.
    for (const auto& [name, v] : all)
      if (bm.column(name) >= 0) c.emplace_back(name, v);
  }
  ledger::post_updates(s, {{bm.alias(), bm.recno(), std::move(c)}});
}

backinv_block backinv_self(const runtime::context& ctx, const std::string& vr,
                           const table::area& bm) {
  backinv_block b;
  b.name = alltrim(ctx.company.org_name);
  b.town = alltrim(ctx.company.org_place);
  b.tin = ctx.company.org_tin;
  b.comdty = ctx.company.org_items;
  // Without a current bill the block holds the company's data only, with no invoice and zero tax.
  if (bm.eof() || bm.bof()) return b;
  b.inv = vr + "-" + bm.number("im_num").normalized().str();
  // The surcharge counts as tax: 1450.00 and 145.00 give 1595.00.
  b.tax = bm.number("im_taxamt") + (bm.column("schg_amt") < 0 ? decimal() : bm.number("schg_amt"));
  return b;
}

std::optional<backinv_ref> backinv_reference(const std::string& text) {
  const std::string t = alltrim(text);
  if (t.size() < 3 || t[0] != '=') return std::nullopt;
  // At most five characters after the kind are read, which keeps std::stol within range. Blanks
  // around the digits are dropped, so "=v 125" gives kind V and number 125, while "=V12a" gives
  // nullopt.
  const std::string digits = alltrim(t.substr(2, 5));
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return backinv_ref{base::upper(t.substr(1, 1)), std::stol(digits)};
}

}  // namespace vemo::vat::billtools
