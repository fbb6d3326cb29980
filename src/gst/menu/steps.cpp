/*
 * Prepares the document context, the line cursor and the header table that a menu button's form
 * expects. The steps that take a kind share one path: open_in_order gives the header table in the
 * order of `imvrnum`, and last_of seeks past the kind's rows and steps back onto the last one. The
 * purchase steps open a fixed set of tables first and can go to the bottom of a filter instead. A
 * returned number is read off the row the header table is left on, so the positioning has to come
 * before it.
 */
#include "gst/menu/steps.h"

#include <set>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"

namespace vemo::gst {

namespace {

using table::area;
using table::value;

// The units count in the decimal's last place, so the value is first brought to no decimals; the
// units are then the whole number itself.
long number_of(const area& a, const char* col) {
  return static_cast<long>(a.number(col).rescale(0).units());
}

int showdet_setting(table::session& s) {
  return data::setting(s, "printset", "itemshow") == "Y" ? 1 : 0;
}

area& open_in_order(table::session& s, const char* name, const char* tag) {
  area& a = data::open(s, name);
  data::set_order(a, tag);
  return a;
}

// The condition of a kind (and, when `series` is given, a series) on a header row.
table::condition of_kind(const std::string& kind, const std::string* series = nullptr) {
  std::string sr = series ? base::alltrim(*series) : std::string();
  const bool by_series = series != nullptr;
  // The series is captured by value because the filter stays on the table after the caller's
  // string is gone. A null series skips the test, while a blank one still asks for rows with a
  // blank series.
  return [kind, sr, by_series](const area& a) {
    return a.text("im_vr") == kind && (!by_series || a.text("im_sr") == sr);
  };
}

// Filters `a` by `keep` and puts it on the last row that passes, at eof when none
// does. `prefix` is the leading run of the current order's key that `keep` fixes: the
// rows after it are passed over by a seek instead of one by one.
void last_of(table::session& s, area& a, const std::string& prefix, const table::condition& keep) {
  a.clear_filter();
  {
    table::exact_scope inexact(s, false);
    // The tilde sorts after letters and digits, so for the prefix "G" the key "G~" lies behind
    // every "G" followed by one of them. The inexact, nearest seek stops on the first row past the
    // run.
    a.seek(value(prefix + "~"), true);
  }
  // At eof no key is greater, so the table's last row is the candidate; otherwise it is the row
  // just before the landing.
  if (a.eof())
    a.go_bottom();
  else
    a.skip(-1);
  // Set only after the step back, which has to reach the directly neighbouring row.
  a.set_filter(keep);
  if (a.eof() || keep(a)) return;
  // The candidate belongs to another kind or series: one step back under the filter looks for a
  // passing row before it.
  if (!a.bof()) a.skip(-1);
  if (a.eof() || !keep(a)) a.go_bottom();
}

// Filters `a` by `keep` and goes to its last row in the current order.
void last_filtered(area& a, const table::condition& keep) {
  a.set_filter(keep);
  a.go_bottom();
}

void purchase_tables(table::session& s, const char* header, const char* lines) {
  for (const char* t : {"vatsetup", "actmst", header, lines, "invsetup", "vou_trn", "vou_mst",
                        "items", "mr_trn", "pursetup", "lock"})
    data::open(s, t);
  data::set_order(s.select("actmst"), "act_code");
}

}  // namespace

std::vector<long> missing_bills(table::session& s, const std::string& kind,
                                const std::string& series) {
  area& bm = open_in_order(s, "billmst", "imvrnum");
  std::set<long> have;
  {
    table::exact_scope inexact(s, false);
    table::read_hold hold(bm);
    const std::string sr = base::alltrim(series);
    // The key starts with the kind, so the walk can stop at the first row of another one; the
    // series is tested row by row.
    for (bool on = bm.seek(value(kind)); on && !bm.eof() && bm.text("im_vr") == kind; bm.skip())
      if (bm.text("im_sr") == sr) have.insert(number_of(bm, "im_num"));
  }
  std::vector<long> missing;
  // The set sorts the numbers and drops duplicates: 3, 5 and 8 give 4, 6 and 7. Numbers below the
  // lowest are not listed, nor is anything when the only number is 0.
  if (!have.empty() && *have.begin() + *have.rbegin() != 0)
    for (long n = *have.begin(); n <= *have.rbegin(); ++n)
      if (!have.count(n)) missing.push_back(n);
  area& mis = create_misbill(s);
  for (long n : missing) mis.append({{"misnum", value(static_cast<long long>(n))}});
  return missing;
}

long sale_steps(table::session& s, runtime::context& ctx, const std::string& kind, bool check,
                const std::function<void()>& ask_series,
                const std::function<void(const std::vector<long>&)>& show) {
  ctx.doc.vr = kind;
  ctx.doc.num = 0;
  ctx.billing.fstload = true;
  ctx.doc.showdet = showdet_setting(s);
  create_tmpbill(s, sale_layout_of(kind));
  area& bm = open_in_order(s, "billmst", "imvrnum");
  // A filter left by another button would hide rows from the walk in missing_bills.
  bm.clear_filter();
  ctx.doc.invsr = data::setting(s, "printset", "def_subsr");
  const bool several = data::setting(s, "printset", "mul_sr") == "Y";
  // The question writes `ctx.doc.invsr`, so the series is read only after it.
  if (several && ctx.doc.invsr.empty() && ask_series) ask_series();
  const std::string series = base::alltrim(ctx.doc.invsr);
  if (check && data::setting(s, "printset", "checkmis") == "Y") {
    std::vector<long> missing = missing_bills(s, kind, series);
    if (!missing.empty() && show) show(missing);
  }
  area& bills = s.select("billmst");
  if (several)
    last_of(s, bills, kind + (series.empty() ? std::string(" ") : series), of_kind(kind, &series));
  else
    last_of(s, bills, kind, of_kind(kind));
  return number_of(bills, "im_num");
}

long proforma_steps(table::session& s, runtime::context& ctx, const std::string& kind) {
  ctx.doc.vr = kind;
  ctx.doc.invsr.assign(1, ' ');
  ctx.doc.num = 0;
  ctx.billing.fstload = true;
  ctx.doc.showdet = showdet_setting(s);
  create_tmpbill(s, sale_layout::proforma);
  area& sr = open_in_order(s, "saleret", "imvrnum");
  last_of(s, sr, kind, of_kind(kind));
  return number_of(sr, "im_num");
}

long note_steps(table::session& s, runtime::context& ctx, const std::string& kind) {
  ctx.doc.vr = kind;
  ctx.doc.num = 0;
  ctx.billing.fstload = true;
  ctx.doc.showdet = showdet_setting(s);
  create_tmpbill(s, sale_layout::note);
  area& sr = open_in_order(s, "srmst", "imvrnum");
  last_of(s, sr, kind, of_kind(kind));
  return number_of(sr, "im_num");
}

void challan_steps(table::session& s, runtime::context& ctx, const std::string& kind,
                   challan_layout layout) {
  ctx.doc.vr = kind;
  ctx.doc.num = 0;
  ctx.doc.showdet = showdet_setting(s);
  create_tmpsale(s, layout);
  area& ch = open_in_order(s, "chlmst", "imvrnum");
  last_of(s, ch, kind, of_kind(kind));
}

long purchase_steps(table::session& s, runtime::context& ctx, bool order) {
  purchase_tables(s, "purmst", "purdata");
  ctx.doc.showdet = 1;
  ctx.doc.vr.assign(1, order ? 'O' : 'G');
  ctx.billing.fstload = true;
  area& pm = s.select("purmst");
  if (order)
    last_filtered(pm, of_kind("O"));
  else
    last_filtered(pm, [](const area& a) {
      const std::string k = a.text("im_vr");
      return k != "P" && k != "O";
    });
  create_purtmp(s, order ? purchase_layout::order : purchase_layout::purchase);
  return number_of(pm, "im_pno");
}

long purchase_note_steps(table::session& s, runtime::context& ctx, const std::string& kind) {
  purchase_tables(s, "prmst", "prdata");
  ctx.billing.fstload = true;
  ctx.doc.vr = kind;
  ctx.doc.showdet = 1;
  create_purtmp(s, kind == "D" ? purchase_layout::debit_note : purchase_layout::credit_note);
  area& pr = s.select("prmst");
  if (kind == "D") {
    // last_of seeks by kind, which needs this order; the other branch takes the last row in
    // whatever order the table has.
    data::set_order(pr, "imvrnum");
    last_of(s, pr, kind, of_kind(kind));
  } else {
    last_filtered(pr, of_kind(kind));
  }
  return number_of(pr, "im_num");
}

void setup_steps(table::session& s) { data::open_all(s, {"actmst", "printset", "invsetup"}); }

void group_steps(table::session& s) { data::open(s, "grp_mst").go_bottom(); }

void bulk_eway_steps(table::session& s) {
  s.close_all();
  // A table that does not exist is passed over instead of failing the button.
  for (const char* t : {"billmst", "billdata", "actmst", "items", "printset", "invsetup"})
    if (s.exists(t)) data::open(s, t);
  create_tmpbill(s, sale_layout::tax_invoice);
  create_bulk_eway(s);
}

void item_steps(table::session& s) {
  data::open(s, "items").go_bottom();
  data::open(s, "grp_mst");
  // Opening `grp_mst` came last, so `items` is made the current table again.
  s.select("items");
}

}  // namespace vemo::gst
