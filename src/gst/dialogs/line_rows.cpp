/*
 * Changes the current row of a line cursor and builds the batch and agent lookups the line dialogs
 * need. The writers gather their values first and hand them to write_present, except paste_row,
 * which copies between rows of one cursor. The batch lists are collected in memory from a saved
 * table, whose row is restored when it stood on one, and are then laid out in `tmpbatch`. Both
 * lists use that cursor name with different columns, so a reader must know which function filled
 * it.
 */
#include "gst/dialogs/line_rows.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/dialogs/calc.h"
#include "ledger/rows.h"

namespace vemo::gst::dialogs {

using table::area;
using table::value;

// Callers can list every value they have without asking about the layout, because unknown columns
// are dropped here; if none is left, replace is not called.
void write_present(area& a, const table::changes& c) {
  table::changes kept;
  for (const auto& [name, v] : c)
    if (a.column(name) >= 0) kept.emplace_back(name, v);
  if (!kept.empty()) a.replace(kept);
}

paste_result paste_row(area& lines, uint32_t from) {
  paste_result r;
  // Row numbers start at 1, so a `from` of 0 means there is no source row.
  if (lines.eof() || from == 0 || from > lines.reccount()) return r;
  const uint32_t here = lines.recno();
  lines.go(from);
  // If the jump did not end on `from`, the cursor goes back to the target row and nothing is
  // changed.
  if (lines.eof() || lines.recno() != from) {
    lines.go(here);
    return r;
  }
  // Source and target are rows of the same cursor, so the values are copied out before the cursor
  // returns to the target.
  const table::row src = lines.scatter(true);
  lines.go(here);
  table::changes c;
  for (const auto& [name, v] : src)
    if (base::upper(name) != "ID_NOTPAD") c.emplace_back(name, v);
  lines.replace(c);
  r.pasted = true;
  // The skip shows whether the target was the last row: with three rows, a paste into row 3
  // reaches end of file and appends row 4, while a paste into row 2 just leaves row 3 current.
  lines.skip();
  if (lines.eof()) {
    lines.append_blank();
    r.appended = true;
  }
  return r;
}

bool write_serials(area& line, long long first, long long total) {
  // The list is built before any write, so refused figures leave the row as it was.
  const std::string list = serial_list(first, total);
  if (list.empty()) return false;
  write_present(line, {{"id_idesc", value(std::string())},
                       {"id_notpad", value(list)},
                       {"id_qty", value(decimal(total))}});
  return true;
}

void write_glass(area& line, const decimal& inch1, const decimal& inch2,
                 std::optional<decimal> pieces) {
  table::changes c = {{"id_inch1", value(inch1)}, {"id_inch2", value(inch2)}};
  // Without pieces the area is that of one piece and `id_pcs` is not written. When there is no
  // area, the sizes are still stored, but quantity and unit keep their old values.
  if (auto q = glass_sqft(inch1, inch2, pieces.value_or(decimal(1)))) {
    c.emplace_back("id_qty", value(*q));
    c.emplace_back("id_unit", value(std::string("Sqft")));
    if (pieces) c.emplace_back("id_pcs", value(*pieces));
  }
  write_present(line, c);
}

void write_manual_tax(area& line, const decimal& tax, bool within_state) {
  table::changes c = {{"id_mtax", value(tax)}};
  if (within_state) {
    // For an amount of 590 and a tax of 90, SGST and CGST get 45 each within the state, or IGST
    // gets 90 outside it; the taxable value is 500 either way.
    const decimal half = base::round(tax.div(2, 4), 2);
    c.emplace_back("id_sgstamt", value(half));
    c.emplace_back("id_cgstamt", value(half));
  } else {
    c.emplace_back("id_igstamt", value(tax));
  }
  c.emplace_back("id_taxable", value(line.number("id_amt") - tax));
  write_present(line, c);
}

namespace {

// Pads the code to the column's width so that the prefix covers the whole column: otherwise a
// search for "A1" would also find the rows of "A10".
std::string key_of(const area& a, std::string_view col, std::string_view code) {
  const int i = a.column(col);
  return base::padr(code, i >= 0 ? int(a.layout()[size_t(i)].len) : int(code.size()));
}

}  // namespace

area& sold_batches(table::session& s, std::string_view icode) {
  const std::string code = base::alltrim(icode);
  std::vector<table::changes> found;
  std::vector<std::string> seen;
  if (area* bills = data::open_if_exists(s, "billdata")) {
    const uint32_t keep = bills->eof() ? 0 : bills->recno();
    for (uint32_t r : ledger::rows_with_prefix(*bills, "idicd", key_of(*bills, "id_icode", code))) {
      bills->go(r);
      if (bills->text("id_icode") != code) continue;
      const std::string batch = bills->text("id_batch");
      if (batch.empty()) continue;
      // A `billdata` without the date columns still yields its batches, with empty dates.
      const value mfg =
          bills->column("id_mfgdt") >= 0 ? bills->get("id_mfgdt") : value(base::date());
      const value exp =
          bills->column("id_expdt") >= 0 ? bills->get("id_expdt") : value(base::date());
      auto day = [](const value& v) {
        return v.type() == value::kind::date ? v.day().dmy() : std::string();
      };
      // Both dates are part of the key, so one batch number saved with two expiry dates gives two
      // rows.
      const std::string k = batch + "|" + day(mfg) + "|" + day(exp);
      if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
      seen.push_back(k);
      found.push_back({{"id_batch", value(batch)}, {"id_mfgdt", mfg}, {"id_expdt", exp}});
    }
    if (keep) bills->go(keep);
  }
  // The cursor is created even when `billdata` is missing or nothing matched; the list is then
  // empty.
  area& t = s.create_cursor(
      "tmpbatch", data::layout({{"id_batch", 'C', 20}, {"id_mfgdt", 'D'}, {"id_expdt", 'D'}}));
  for (const auto& r : found) t.append(r);
  t.go_top();
  return t;
}

std::string sold_batch_text(const area& t) {
  auto day = [&](const char* col) {
    const value v = t.get(col);
    return v.type() == value::kind::date ? v.day().dmy() : std::string(10, ' ');
  };
  return base::padr(t.text("id_batch"), 12) + "   | " + day("id_mfgdt") + "    | " +
         day("id_expdt");
}

area& stock_batches(table::session& s, std::string_view icode) {
  const std::string code = base::alltrim(icode);
  struct batch_row {
    std::string batno;
    base::date dt;
    std::string pname;
    decimal prate, in, out;
  };
  std::vector<batch_row> rows;
  if (area* mr = data::open_if_exists(s, "mr_trn")) {
    const uint32_t keep = mr->eof() ? 0 : mr->recno();
    // The key orders an item's rows by date, so the first row of a batch is its earliest.
    for (uint32_t r : ledger::rows_with_prefix(*mr, "mrticdt", key_of(*mr, "mrt_icode", code))) {
      mr->go(r);
      if (mr->text("mrt_icode") != code) continue;
      const std::string b = mr->text("mrt_batch");
      if (b.empty()) continue;
      auto it =
          std::find_if(rows.begin(), rows.end(), [&](const batch_row& x) { return x.batno == b; });
      if (it == rows.end()) {
        const value d = mr->get("mrt_date");
        rows.push_back({b,
                        d.type() == value::kind::date ? d.day() : base::date(),
                        mr->text("mrt_nart"),
                        mr->number("mrt_rate"),
                        {},
                        {}});
        // push_back may move the vector's elements, so the iterator is taken afresh before
        // quantities are added through it.
        it = rows.end() - 1;
      }
      const decimal q = mr->number("mrt_qty");
      const std::string io = mr->text("mrt_io");
      if (io == "I")
        it->in += q;
      else if (io == "O")
        it->out += q;
    }
    if (keep) mr->go(keep);
  }
  area& t = s.create_cursor("tmpbatch", data::layout({{"batno", 'C', 20},
                                                      {"batdt", 'D'},
                                                      {"pname", 'C', 50},
                                                      {"pqty", 'N', 10, 3},
                                                      {"prate", 'N', 10, 2},
                                                      {"sqty", 'N', 10, 3},
                                                      {"stkqty", 'N', 10, 3}}));
  for (const auto& r : rows) {
    // Only an exact zero is dropped: received 10 and issued 10 disappears, while received 10 and
    // issued 12 stays with a stock of -2.
    if ((r.in - r.out).is_zero()) continue;
    t.append({{"batno", value(r.batno)},
              {"batdt", value(r.dt)},
              {"pname", value(r.pname.substr(0, 50))},
              {"pqty", value(r.in)},
              {"prate", value(r.prate)},
              {"sqty", value(r.out)},
              {"stkqty", value(r.in - r.out)}});
  }
  t.go_top();
  return t;
}

std::optional<banker> find_banker(area& agtmst, std::string_view typed) {
  // A typed "7" is looked up as "0007". On success `agtmst` is left on the banker's row.
  const std::string code = base::padl(base::alltrim(typed), 4, '0');
  for (uint32_t r : ledger::rows_with_prefix(agtmst, "agt_code", code)) {
    agtmst.go(r);
    if (agtmst.text("agt_code") == code) return banker{code, agtmst.text("agt_name")};
  }
  return std::nullopt;
}

void nearest_agent(area& agtmst, std::string_view typed) {
  data::set_order(agtmst, "agt_name");
  // The seek may stop on the next higher name without an exact match; only when it runs off the
  // end is the last name taken.
  if (!agtmst.seek(value(base::alltrim(typed)), true) && agtmst.eof()) agtmst.go_bottom();
}

}  // namespace vemo::gst::dialogs
