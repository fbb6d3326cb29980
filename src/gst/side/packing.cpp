/*
 * Keeps the packing list of an export bill, with the stored lines in exppack and those being
 * edited in the cursor tmppack. make_tmppack has to run first, since loading, importing, summing
 * and saving open that cursor by name. load_pack fills it from the stored rows and import_pack
 * from the bill lines in tmpbill, each emptying it first. save_pack and delete_pack both go
 * through write_pack, which replaces all the bill's rows in one posting; no stored line is changed
 * singly.
 */
#include "gst/side/packing.h"

#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/side/copy.h"
#include "ledger/document.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// Shortens a text to the width of its column in the target table. The width is counted in bytes,
// and a column that reports no width leaves the text whole.
std::string cut(std::string s, const area& a, const char* col) {
  const int w = a.layout().width(col);
  if (w > 0 && static_cast<int>(s.size()) > w) s.resize(static_cast<size_t>(w));
  return s;
}

// The rows of the bill, by the tag pvrnum, in record order.
std::vector<uint32_t> bill_rows(area& ep, const pack_bill& b) {
  std::vector<uint32_t> out;
  const std::string before = ep.current_order() ? ep.current_order()->def().name : "";
  // The tag is added when the table lacks it. Its key is the kind followed by the number
  // right-aligned in five places, so kind "A" and number 12 give "A   12", and the seek below must
  // build the same text.
  if (!ep.find_order("pvrnum")) ep.add_order({"pvrnum", "p_vr+STR(p_num,5)"});
  ep.set_order("pvrnum");
  const std::string kind = base::padr(b.kind, 1), sr = base::padr(b.series, 1);
  const decimal n(static_cast<long long>(b.num));
  // The series is not in the key, so bills of several series can share it. The loop passes over
  // the whole group and keeps only the rows of this series.
  if (ep.seek(value(kind + base::padl(std::to_string(b.num), 5))))
    for (; !ep.eof() && ep.text("p_vr", trimmed::none) == kind && ep.number("p_num") == n;
         ep.skip())
      if (ep.text("p_sr", trimmed::none) == sr) out.push_back(ep.recno());
  ep.set_order(before);
  std::sort(out.begin(), out.end());
  return out;
}

// These columns are copied by name from tmppack to exppack. A column added to the list must also
// be in make_tmppack and in exppack.
const char* const pack_columns[] = {"p_cont",  "p_pack",   "pdesc",    "pqty",
                                    "punit",   "pnetwgt",  "pgrswgt",  "hsncd",
                                    "pkgtype", "id_batch", "id_mfgdt", "id_expdt"};

// Replaces the bill's rows by `rows` in one posting, the bill's rows found under
// the append lock of exppack.
void write_pack(table::session& s, const pack_bill& b, const std::vector<table::changes>& rows,
                table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& ep = data::open(s, "exppack");
  // The lock is taken before bill_rows looks for the old rows, so another station cannot append
  // lines for the bill between the search and the replacement.
  p.hold(ep);
  ledger::document d;
  d.tables.push_back({"exppack", bill_rows(ep, b), {}, rows});
  // A packing list carries no account entries or stock movements, so the balance and stock steps
  // and the account check are switched off.
  d.balances = false;
  d.stock = false;
  d.check_accounts = false;
  d.undone = d.undone_later = "Packing List Not Saved";
  p.post(d);
}

}  // namespace

// Off either end of billmst the result is a default pack_bill.
pack_bill pack_bill_of(table::session& s) {
  pack_bill b;
  area& bm = data::open(s, "billmst");
  if (bm.eof() || bm.bof()) return b;
  b.kind = bm.text("im_vr", trimmed::none);
  b.series = bm.text("im_sr", trimmed::none);
  b.party = bm.text("im_ccode", trimmed::none);
  b.num = static_cast<long>(bm.number("im_num").to_ll());
  b.day = bm.get("im_date").day();
  return b;
}

table::area& make_tmppack(table::session& s) {
  table::structure l;
  l.add("p_cont", 'C', 25);
  l.add("p_pack", 'C', 25);
  l.add("pdesc", 'C', 250);
  l.add("pqty", 'N', 10, 3);
  l.add("punit", 'C', 5);
  l.add("pnetwgt", 'N', 10, 2);
  l.add("pgrswgt", 'N', 10, 2);
  l.add("hsncd", 'C', 10);
  l.add("pkgtype", 'C', 20);
  l.add("id_batch", 'C', 12);
  l.add("id_mfgdt", 'D', 8);
  l.add("id_expdt", 'D', 8);
  return s.create_cursor("tmppack", l);
}

void load_pack(table::session& s, const pack_bill& b) {
  area& tmp = data::open(s, "tmppack");
  // Emptied first, so loading twice does not double the lines.
  tmp.zap();
  area& ep = data::open(s, "exppack");
  for (uint32_t r : bill_rows(ep, b)) {
    ep.go(r);
    append_row(ep, tmp);
  }
  tmp.go_top();
}

// Discards the lines now in tmppack and makes one for each row of tmpbill. Only description,
// quantity, unit and HSN are carried over; weights, packs and batch details start blank.
void import_pack(table::session& s) {
  area& tmp = data::open(s, "tmppack");
  tmp.zap();
  area& lines = data::open(s, "tmpbill");
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    const std::string desc = lines.text("id_iname") + " " + lines.text("id_idesc");
    tmp.append({{"pdesc", cut(desc, tmp, "pdesc")},
                {"pqty", lines.get("id_qty")},
                {"punit", cut(lines.text("id_unit", trimmed::none), tmp, "punit")},
                {"hsncd", cut(lines.text("id_hsn"), tmp, "hsncd")}});
  }
  lines.go_top();
  tmp.go_top();
}

// The position counts from 0 in the order line_rows gives. No billdata table, a bill number of 0
// or a position past the last line gives an empty code.
std::string pack_line_item(table::session& s, const pack_bill& b, size_t position) {
  area* lines = data::open_if_exists(s, "billdata");
  if (!lines || b.num == 0) return {};
  const std::string sr = base::padr(b.series, 1);
  const std::vector<uint32_t> rows = line_rows(*lines, b.kind, &sr, b.num);
  if (position >= rows.size()) return {};
  // Puts billdata back on its former row when the function returns, after the code has been read.
  table::place_kept back(*lines);
  lines->go(rows[position]);
  return lines->text("id_icode", trimmed::none);
}

pack_totals pack_sums(table::session& s) {
  pack_totals t;
  area& tmp = data::open(s, "tmppack");
  // The current row is noted and returned to, so adding up does not move the line being edited.
  const uint32_t here = tmp.eof() ? 0 : tmp.recno();
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    t.qty += tmp.number("pqty");
    t.net += tmp.number("pnetwgt");
    t.gross += tmp.number("pgrswgt");
  }
  if (here) tmp.go(here);
  return t;
}

void save_pack(table::session& s, const pack_bill& b, table::filesystem& fs) {
  area& tmp = data::open(s, "tmppack");
  std::vector<table::changes> rows;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    // A line is stored only if quantity, net and gross weight do not add up to zero. With all
    // three at 0 it is dropped even if it has a description; with quantity 0 and net weight 12.50
    // it is kept.
    if ((tmp.number("pqty") + tmp.number("pnetwgt") + tmp.number("pgrswgt")).is_zero()) continue;
    table::changes c;
    for (const char* col : pack_columns) c.push_back({col, tmp.get(col)});
    // The bill's own columns are not in tmppack and are added from b. Kind, number and series are
    // what bill_rows later finds the lines by.
    c.push_back({"p_vr", b.kind});
    c.push_back({"p_num", value(decimal(static_cast<long long>(b.num)))});
    c.push_back({"p_sr", b.series});
    c.push_back({"p_date", b.day});
    c.push_back({"p_code", b.party});
    rows.push_back(std::move(c));
  }
  tmp.go_top();
  write_pack(s, b, rows, fs);
}

void delete_pack(table::session& s, const pack_bill& b, table::filesystem& fs) {
  // With no new rows, the replacement only removes the bill's stored lines.
  write_pack(s, b, {}, fs);
}

}  // namespace vemo::gst::side
