/*
 * Turns the records of a line table into sale_line values and finds the document header each one
 * belongs to. A column's place in one fixed list identifies it throughout: the reader is built on
 * that list, the optional selection is one flag per place, and the cancel test and the field
 * reading address columns by number. A record comes from the reader's item run or from each_line,
 * passes live(), and is then copied out by read(). The header lookup joins to the result by its
 * kind, series and number.
 */
#include "salesreports/frame/lines.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "ledger/rows.h"
#include "salesreports/frame/columns.h"
#include "table/store.h"

namespace vemo::salesreports::frame {

using table::value;

namespace {

// The order is a contract with read() and live(): 0 to 5 are texts, 6 the number, 7 the date, 8 to
// 37 the decimals read in a loop, 38 to 44 the mixed tail from id_pno to id_bags. A name inserted
// in the middle shifts every later field without an error.
const std::vector<std::string>& line_columns() {
  static const std::vector<std::string> cols = {
      "id_vr",     "id_sr",     "id_ccode",  "id_icode",  "id_cancel",  "id_idesc",  "id_num",
      "id_date",   "id_qty",    "id_free",   "id_rate",   "id_amt",     "id_taxable", "id_netdisc",
      "id_mrp",    "id_sgstrt", "id_cgstrt", "id_igstrt", "id_sgstamt", "id_cgstamt", "id_igstamt",
      "id_agstamt", "id_extcess", "id_tax",  "id_schgper", "id_tdrt",   "id_disc",   "id_cdrt",
      "id_td",     "id_cd",     "id_discrs", "id_wgt",     "id_spltdrt", "id_spltd",  "id_sp1per",
      "id_sp1amt", "id_sp2per", "id_sp2amt", "id_pno",    "id_bno",    "id_pack",   "id_inch1",  "id_inch2",   "id_pcs",    "id_bags"};
  return cols;
}

}  // namespace

line_source::line_source(table::area& lines) : reader_(lines, line_columns()) {}

line_source::line_source(table::area& lines, line_order o)
    : reader_(lines, line_columns(), o == line_order::by_item ? "idicdt" : "idvrnumdt") {}

line_source::line_source(table::area& lines, line_order o,
                         std::initializer_list<std::string_view> only)
    : line_source(lines, o) {
  const std::vector<std::string>& cols = line_columns();
  // From here wanted_ is not empty, so an empty `only` selects no column at all, not all of them;
  // recno is still filled.
  wanted_.assign(cols.size(), false);
  for (std::string_view name : only) {
    const auto at = std::find(cols.begin(), cols.end(), name);
    if (at == cols.end())
      throw std::invalid_argument("line_source: no line column " + std::string(name));
    wanted_[static_cast<size_t>(at - cols.begin())] = true;
  }
}

void line_source::each_line(base::date from, base::date to,
                            const std::function<void(const stock::lists::line&)>& fn) {
  table::area& a = reader_.area();
  const int date_col = a.column("id_date");
  const stock::lists::line_columns& cols = reader_.columns();
  stock::lists::line ln;
  ln.cols = &cols;
  // The empty prefix takes the whole tag. The date comes after kind and number in its order, so
  // the walk cannot stop at `to` and tests each line.
  ledger::prefix_run(a, "idvrnumdt", std::string()).each([&](uint32_t r, std::string_view bytes) {
    const base::date d = cols.day_of(bytes, date_col);
    // An undated line fails once `from` is given, but passes when only `to` is given or both ends
    // are open.
    if (!from.empty() && (d.empty() || d < from)) return;
    if (!to.empty() && !d.empty() && to < d) return;
    ln.rec = bytes;
    ln.recno = r;
    ln.date = d;
    fn(ln);
  });
}

// id_cancel, the fifth of the line columns.
bool line_source::live(const stock::lists::line& l) const {
  // Read from the record itself, so it works when id_cancel is not among the wanted columns. A
  // caller of with_cancelled() must select id_cancel, or s.cancel stays empty on every line.
  return cancelled_too_ || !stock::lists::cancel_marked(l.text(4));
}

sale_line line_source::read(const stock::lists::line& l) const {
  const bool all = wanted_.empty();
  auto want = [&](size_t i) { return all || wanted_[i]; };
  sale_line s;
  s.recno = l.recno;
  std::string* texts[] = {&s.vr, &s.sr, &s.ccode, &s.icode, &s.cancel, &s.idesc};
  for (size_t i = 0; i < std::size(texts); ++i)
    if (want(i)) *texts[i] = l.text(i);
  if (want(6)) s.num = static_cast<long>(l.number(6).to_ll());
  if (want(7)) s.date = l.day(7);
  decimal* nums[] = {&s.qty,     &s.free,    &s.rate,    &s.amt,     &s.taxable, &s.netdisc,
                     &s.mrp,     &s.sgstrt,  &s.cgstrt,  &s.igstrt,  &s.sgstamt, &s.cgstamt,
                     &s.igstamt, &s.agstamt, &s.extcess, &s.tax,     &s.schgper, &s.tdrt,
                     &s.disc,    &s.cdrt,    &s.td,      &s.cd,      &s.discrs,  &s.wgt,
                     &s.spltdrt, &s.spltd,   &s.sp1per,  &s.sp1amt,  &s.sp2per,  &s.sp2amt};
  // nums[i] pairs with column 8 + i: nums[3], amt, takes column 11, id_amt.
  for (size_t i = 0; i < std::size(nums); ++i)
    if (want(8 + i)) *nums[i] = l.number(8 + i);
  const size_t pno = 8 + std::size(nums);
  if (want(pno)) s.pno = static_cast<long>(l.number(pno).to_ll());
  if (want(pno + 1)) s.bno = l.text(pno + 1);
  if (want(pno + 2)) s.pack = l.number(pno + 2);
  if (want(pno + 3)) s.inch1 = l.number(pno + 3);
  if (want(pno + 4)) s.inch2 = l.number(pno + 4);
  if (want(pno + 5)) s.pcs = static_cast<long>(l.number(pno + 5).to_ll());
  if (want(pno + 6)) s.bags = l.number(pno + 6);
  return s;
}

doc_header read_header(const table::area& mst) {
  auto text = [&](const char* c) { return column_text(mst, c); };
  auto number = [&](const char* c) { return column_number(mst, c); };
  doc_header h;
  h.vr = text("im_vr");
  h.sr = text("im_sr");
  h.ccode = text("im_ccode");
  h.agent = text("im_agcode");
  h.cancel = text("im_cancel");
  h.incl = text("im_incl");
  h.pty = text("im_pty");
  h.ptyad1 = text("im_ptyad1");
  h.ptyad2 = text("im_ptyad2");
  h.ptytown = text("im_ptytown");
  h.num = static_cast<long>(number("im_num").to_ll());
  h.date = column_day(mst, "im_date");
  h.disc1 = number("im_disc1");
  h.disc2 = number("im_disc2");
  h.disc3 = number("im_disc3");
  h.disc4 = number("im_disc4");
  h.tax = number("im_tax");
  h.schg_per = number("schg_per");
  h.net_amt = number("im_net_amt");
  return h;
}

headers::headers(table::area& mst, bool with_series) : series_(with_series) {
  table::place_kept kept(mst);
  mst.clear_filter();
  for (uint32_t r = 1; r <= mst.reccount(); ++r) {
    mst.go(r);
    if (mst.deleted()) continue;
    doc_header h = read_header(mst);
    ++parties_[h.ccode];
    // Copied out before h is moved into the map below.
    const std::pair<std::string, long> number(h.vr, h.num);
    auto [at, fresh] = by_key_.emplace(std::make_tuple(h.vr, h.sr, h.num), std::move(h));
    // The pointer stays good because std::map does not move its nodes on later inserts. Rows come
    // in record order, so the lowest record of a key wins in both maps.
    if (fresh && !series_) by_number_.try_emplace(number, &at->second);
  }
}

const doc_header* headers::of(const sale_line& l) const {
  if (auto at = by_key_.find(std::make_tuple(l.vr, l.sr, l.num)); at != by_key_.end())
    return &at->second;
  if (series_) return nullptr;
  auto at = by_number_.find({l.vr, l.num});
  return at == by_number_.end() ? nullptr : at->second;
}

}  // namespace vemo::salesreports::frame
