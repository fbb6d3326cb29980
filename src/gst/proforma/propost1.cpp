/*
 * Adds, replaces or deletes one proforma document as a set of table rows. propost1 first rejects a
 * zero net amount, then holds saleret, collects the stored rows with rows_of and settles the
 * number. Only then does it fill the header, the party's changes and the lines, since these copy
 * values from one another, and it hands them all to one post. The lookups in saleret and saletrn
 * go through pro_key, so the key must keep the shape of the imvrnum and idvrnum tags.
 */
#include "gst/proforma/propost1.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "gst/lines.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/header.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_totals.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::gst::proforma {

using base::decimal;
using table::area;
using table::changes;
using table::trimmed;
using table::value;

namespace {

constexpr const char* not_saved = "The document was not saved; the documents are as they were.";
constexpr const char* not_saved_later =
    "The document was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted = "The document was not deleted; the documents are as they were.";

// The totals the proforma stores: the invoice's less NCCD, extra cess, export
// insurance and shipping, UPI, scheme and the second note.
bool stored_total(std::string_view col) {
  // Names are matched in upper case. A total not listed here is copied to the header, so a new one
  // needs either a column in saleret or an entry in this list.
  static const char* const left_out[] = {
      "EXT_CESS",   "IM_NCCDRT", "IM_NCCD",   "IM_EXPINS", "IM_PORTCD", "IM_SHIPNO", "IM_SHIPDT",
      "IM_AGMREF",  "IM_AGMDT",  "DUTY_DRAW", "RODTEP",    "ROSCTL",    "IM_UPIAMT", "IM_UPIAC",
      "IM_UPINARR", "IM_SCHAMT", "IM_SCHAC",  "IM_SCHNM",  "IM_NOTE2"};
  return std::none_of(std::begin(left_out), std::end(left_out),
                      [&](const char* c) { return col == c; });
}

// The rows of the kind's document `num` by `tag`, in record order.
std::vector<uint32_t> rows_of(area& a, const char* tag, const char* vr_col, const char* num_col,
                              std::string_view kind, long num) {
  std::vector<uint32_t> out;
  const std::string k = base::padr(kind, 1);
  const decimal n(static_cast<long long>(num));
  const uint32_t here = a.eof() ? 0 : a.recno();
  // The prefix search only narrows the rows; kind and number are then compared on the row itself.
  // Matches are collected first and sorted afterwards, because the tag delivers them in key order,
  // not record order.
  for (uint32_t r : ledger::rows_with_prefix(a, tag, pro_key(kind, num))) {
    a.go(r);
    if (a.text(vr_col, trimmed::none) == k && a.number(num_col) == n) out.push_back(r);
  }
  if (here) a.go(here);
  std::sort(out.begin(), out.end());
  return out;
}

// The sale type `code` of invsetup (a small settings table), blank when none.
std::string goods_or_services(table::session& s, table::filesystem& fs, const std::string& code) {
  area* inv = ledger::open_table_if_exists(s, "invsetup", fs);
  if (!inv || inv->column("gs") < 0) return {};
  std::string gs;
  const uint32_t here = inv->eof() ? 0 : inv->recno();
  // A plain scan by record number needs no tag. Deleted rows are passed over and the first
  // matching code wins; a missing table, column or code gives an empty string. The row invsetup
  // stood on is restored.
  for (uint32_t r = 1; r <= inv->reccount(); ++r) {
    inv->go(r);
    if (inv->deleted()) continue;
    if (base::alltrim(inv->text("sl_code")) == base::alltrim(code)) {
      gs = inv->text("gs", trimmed::right);
      break;
    }
  }
  if (here) inv->go(here);
  return gs;
}

bool zero_line(const area& l) {
  // Free goods alone keep a line: quantity 0 with 2 free sums to 2 and is stored, while 0 and 0 is
  // dropped. A table without id_free counts as having no free quantity.
  const decimal free = l.column("id_free") < 0 ? decimal() : l.number("id_free");
  return (l.number("id_qty") + free).is_zero();
}

}  // namespace

std::string pro_key(std::string_view kind, long num) {
  return base::padr(kind, 1) + base::padl(std::to_string(num), 5);
}

uint32_t pro_row(area& saleret, std::string_view kind, long num) {
  // Should several header rows share the number, the one with the lowest record number is taken,
  // since rows_of sorts them.
  const auto rows = rows_of(saleret, "imvrnum", "im_vr", "im_num", kind, num);
  return rows.empty() ? 0 : rows.front();
}

long next_pro_number(area& saleret, std::string_view kind) {
  long high = 0;
  const int nm = saleret.column("im_num");
  const uint32_t here = saleret.eof() ? 0 : saleret.recno();
  // Reads the number from each row of the kind and keeps the largest, so gaps are not refilled: 1,
  // 2 and 5 give 6. The column index is looked up once, before the walk.
  ledger::for_each_with_prefix(
      saleret, "imvrnum", base::padr(kind, 1), [&](uint32_t r, const std::string&) {
        saleret.go(r);
        high = std::max(high, static_cast<long>(saleret.get(size_t(nm)).number().to_ll()));
      });
  if (here) saleret.go(here);
  return high + 1;
}

pro_result propost1(table::session& s, runtime::context& ctx, sale_bill& bill, area* lines,
                    table::filesystem& fs) {
  const int mode = bill.addmod;
  const std::string kind = base::padr(base::alltrim(bill.kind), 1);
  if (!proforma_kind(base::alltrim(kind)))
    throw base::failure("Not a proforma, quotation or sale order");
  long num = static_cast<long>(post::number(bill.header, "IM_NUM").to_ll());

  if (mode == 1 || mode == 2) {
    // Tested before the posting is opened, so nothing is held or removed on this way out. A delete
    // skips the test, which lets a stored document with a zero amount be removed.
    if (bill.totals.netamt.is_zero())
      return {ctx.user.org_indel == "N" ? pro_outcome::not_authorised : pro_outcome::zero_net, num};
  }
  ctx.doc.invsr.assign(1, ' ');

  ledger::posting p(s, fs);
  area& sr = p.table("saleret");
  area& st = p.table("saletrn");
  // The hold comes before the rows and the number are looked up; taken later, two users adding at
  // once could both draw the same number.
  p.hold(sr);

  std::vector<uint32_t> head_gone = rows_of(sr, "imvrnum", "im_vr", "im_num", kind, num);
  std::vector<uint32_t> lines_gone;
  if (mode == 3 || mode == 2) {
    lines_gone = rows_of(st, "idvrnum", "id_vr", "id_num", kind, num);
    // The lines as shown_bill took them when the form showed the document.
    p.check_shown("saleret", head_gone.empty() ? 0 : head_gone.front(), bill.shown,
                  {{st, bill_lines(st, kind, " ", num)}});
  } else {
    // An add replaces nothing. Rows found under the wanted number belong to another document and
    // must not reach the list of rows to remove; the add gets a new number instead.
    head_gone.clear();
  }

  ledger::document d;
  // Switches off the balance, stock and account parts of the posting, leaving table rows only.
  d.balances = d.stock = d.check_accounts = false;
  if (mode == 3) {
    // Either a header or lines are enough to go on, so lines without a header do not count as not
    // found.
    if (head_gone.empty() && lines_gone.empty()) return {pro_outcome::not_found, num};
    d.tables.push_back({"saleret", head_gone, {}, {}});
    d.tables.push_back({"saletrn", lines_gone, {}, {}});
    d.undone = d.undone_later = not_deleted;
    p.post(d);
    return {pro_outcome::stored, num};
  }
  if (mode != 1 && mode != 2) throw base::failure("Unknown save mode");

  // Adding (or a document another user removed meanwhile): a free number.
  if (mode == 1 && (num <= 0 || pro_row(sr, kind, num) != 0)) num = next_pro_number(sr, kind);
  if (mode == 2 && head_gone.empty() && (num <= 0 || pro_row(sr, kind, num) != 0))
    num = next_pro_number(sr, kind);

  // A reference: the values set below land in the caller's header, and the stored row is later
  // built from that same header.
  table::row& h = bill.header;
  // The totals go in first, so the kind, number, series and goods/services letter set next have
  // the last word. Columns that stored_total leaves out keep what the header already held.
  for (const auto& [col, v] : totals_columns(bill.totals))
    if (stored_total(col)) h[col] = v;
  h["IM_VR"] = value(kind);
  h["IM_NUM"] = value(decimal(static_cast<long long>(num)));
  h["IM_SR"] = value(std::string(" "));
  // Must be set before the line keys are built, which copy IM_GS into id_gs.
  h["IM_GS"] = value(goods_or_services(s, fs, post::text(h, "IM_SLTYPE")));
  h["IM_NOTPAD"] = value(bill.consignee.notepad);

  // The party: its kind decides the consignee; its transporter, agent and sale type
  // follow the document.
  const std::string party = base::alltrim(post::text(h, "IM_CCODE"));
  area& act = p.table("actmst");
  // An empty or unknown party gives 0. The save still goes on, but am_ms stays empty and actmst is
  // not changed.
  const uint32_t pr = party.empty() ? 0 : ledger::row_of_code(act, "act_code", party);
  std::string am_ms;
  if (pr) {
    act.go(pr);
    am_ms = base::alltrim(act.text("am_ms"));
  }
  // For a quotation or sale order to any other party the C_ columns are not overwritten and keep
  // the header's values.
  if (am_ms == "D" || kind == "F") {
    const consignee& c = bill.consignee;
    const std::pair<const char*, const std::string*> cols[] = {
        {"C_NAME", &c.cname},   {"C_ADD1", &c.cadd1},   {"C_ADD2", &c.cadd2},
        {"C_TOWN", &c.ctown},   {"C_STATE", &c.cstate}, {"C_PIN", &c.cpin},
        {"C_PHONE", &c.cphone}, {"C_LMARK", &c.clmark}, {"C_ORDER", &c.corder}};
    for (const auto& [col, v] : cols) h[col] = value(*v);
  }

  // Every value of the header is stored: a column saleret lacks refuses the document.
  changes head;
  // Null values are left out, and names turn to lower case for the table. IM_OK and IM_USER are
  // held back here because they are written separately at the end.
  for (const auto& [col, v] : h)
    if (col != "IM_OK" && col != "IM_USER" && !v.is_null()) post::put(head, base::lower(col), v);
  post::put(head, "im_ok", value(std::string(" ")));

  std::vector<std::pair<uint32_t, changes>> party_rows;
  if (pr)
    party_rows.push_back(
        {pr, post::known(act, {{"am_tran", value(post::text(h, "IM_TPT"))},
                               {"am_agcode", value(post::text(h, "IM_AGCODE"))},
                               {"am_sltype", value(post::text(h, "IM_SLTYPE"))}})});

  // These keys are put on after the shared columns, so a number or date left in the working line
  // does not survive. They use the number drawn above, not the one the form came with.
  const changes keys = {{"id_num", value(decimal(static_cast<long long>(num)))},
                        {"id_vr", value(kind)},
                        {"id_date", value(post::day(h, "IM_DATE"))},
                        {"id_ccode", value(post::text(h, "IM_CCODE"))},
                        {"id_sr", value(std::string(" "))},
                        {"id_gs", value(post::text(h, "IM_GS"))}};
  std::vector<changes> rows;
  if (lines) {
    // A line column of the sales pair that saletrn lacks would be lost: refused.
    const table::structure& bd = p.table("billdata").layout();
    // Only columns that billdata also has can refuse the save; a column that exists just in the
    // working table is ignored.
    for (const auto& f : lines->layout().fields())
      if (f.type != '0' && st.column(f.name) < 0 && bd.find(f.name) >= 0)
        throw base::failure(std::string(not_saved) + ": the table saletrn lacks the column " +
                            f.name + ".");
    const shared_columns shared(*lines, st);
    const uint32_t here = lines->eof() ? 0 : lines->recno();
    // Walks the table in its current order, which becomes the order of the new rows, and then
    // returns to the row the caller was on. Without a line table rows stays empty, and a modify
    // still removes the old lines.
    for (lines->go_top(); !lines->eof(); lines->skip()) {
      if (zero_line(*lines)) continue;
      changes r = shared.values(*lines, st);
      for (const auto& k : keys) post::put(r, k.first, k.second);
      rows.push_back(std::move(r));
    }
    if (here) lines->go(here);
  }

  // A modify is a removal of the old rows plus an append of new ones, both in the same post. On an
  // add the removal lists are empty.
  ledger::table_writes head_writes{"saleret", head_gone, {}, {head}};
  // The new header goes in with a blank im_ok; the Y and the user's name are kept apart in last,
  // so that the mark follows the document's rows.
  head_writes.last.push_back({0, {{"im_ok", value(std::string("Y"))},
                                  {"im_user", value(ctx.user.user_name)}}});
  head_writes.every_column = true;
  d.tables.push_back(std::move(head_writes));
  ledger::table_writes line_writes{"saletrn", lines_gone, {}, rows};
  line_writes.every_column = true;
  d.tables.push_back(std::move(line_writes));
  if (!party_rows.empty()) d.tables.push_back({"actmst", {}, party_rows, {}});
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  p.post(d);
  // Reached only when the post did not throw, so after a failure the bill keeps its mode and the
  // save can be tried again.
  bill.addmod = 0;
  h["IM_OK"] = value(std::string("Y"));
  h["IM_USER"] = value(ctx.user.user_name);
  return {pro_outcome::stored, num};
}

}  // namespace vemo::gst::proforma
