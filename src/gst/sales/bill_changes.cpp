/*
 * Each change follows one path: read the stored header, put the checks and the question, build a
 * `sale_bill` with its mode, and hand it to `post`. The mode goes both on the bill and into
 * `ctx.doc.addmod` before the posting runs. The functions share the record pointer and filter of
 * billmst: `take_bill` drops the filter and moves the pointer, and `delete_bill`, `cancel_bill`
 * and `renumber_bill` place the pointer again after the posting. A renumber also refills `tmpbill`
 * with the stored lines.
 */
#include "gst/sales/bill_changes.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/menu/cursors.h"
#include "gst/sales/bills.h"

namespace vemo::gst {

using table::area;
using table::value;

namespace {

// A column that is absent or holds another type reads as empty text, so the callers trim and
// compare without testing first.
std::string text_in(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it == h.end() || it->second.type() != value::kind::text ? std::string()
                                                                 : it->second.text();
}

// Rounded to no decimals before the conversion; an absent or non-numeric column gives 0.
long number_in(const table::row& h, const char* col) {
  auto it = h.find(col);
  if (it == h.end() || it->second.type() != value::kind::number) return 0;
  return std::stol(base::round(it->second.number(), 0).str(0));
}

// An absent column gives the empty date, which `in_sale_lock` answers with false.
base::date date_in(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it == h.end() || it->second.type() != value::kind::date ? base::date() : it->second.day();
}

bool several_series(table::session& s) {
  return base::alltrim(data::setting(s, "printset", "mul_sr")) == "Y";
}

// billmst restricted to the kind (and the series with several series).
area& restrict_kind(table::session& s, std::string_view kind, std::string_view series) {
  // With several series the filter tests kind and series; otherwise the one set below tests the
  // kind alone, so the neighbours of a bill may come from another series.
  if (several_series(s)) return restrict_bills(s, kind, series);
  area& bm = data::open(s, "billmst");
  data::set_order(bm, "imvrnum");
  const std::string k = base::padr(kind, 1);
  const int vr = bm.column("im_vr");
  // The filter stays on billmst after this call returns, so it captures the column number and the
  // padded kind by value.
  bm.set_filter([vr, k](const area& a) { return a.get(size_t(vr)).text() == k; });
  return bm;
}

// The header of the bill of kind, series and number, with billmst on it; nullopt
// when there is none (billmst unfiltered then).
std::optional<table::row> take_bill(table::session& s, std::string_view kind,
                                    std::string_view series, long num) {
  // A filter left by an earlier `restrict_kind` could exclude the wanted bill, so it goes before
  // the search.
  area& bm = data::open(s, "billmst");
  bm.clear_filter();
  const uint32_t at = find_bill(s, kind, series, num);
  if (!at) return std::nullopt;
  bm.go(at);
  return bm.scatter(true);
}

// The header must be in place before `consignee_from_header`, which reads from it. That function
// leaves `cnote` alone, so it is filled here.
sale_bill bill_of(const table::row& header, std::string_view kind, std::string_view series,
                  int mode, const ledger::shown_row& shown) {
  sale_bill b;
  b.header = header;
  b.shown = shown;
  b.kind = std::string(kind);
  b.series = std::string(series);
  b.addmod = mode;
  consignee_from_header(b);
  b.consignee.cnote = base::rtrim(text_in(header, "CNOTE"));
  return b;
}

// A delete is posted without lines. With `shown` left at its default, as in the range delete, the
// posting has no row to compare.
void erase(runtime::context& ctx, const table::row& header, std::string_view kind,
           std::string_view series, const post_fn& post, const ledger::shown_row& shown = {}) {
  sale_bill b = bill_of(header, kind, series, 3, shown);
  ctx.doc.addmod = 3;
  post(b, nullptr);
}

}  // namespace

// Kind G, series A, number 12 gives "GA-12"; an empty series keeps its place as a blank, "G -12".
std::string display_number(const table::row& header) {
  const std::string vr = text_in(header, "IM_VR");
  if (base::alltrim(vr) == "M") return base::alltrim(text_in(header, "IM_PREFIX"));
  const std::string sr = text_in(header, "IM_SR");
  std::string out = base::alltrim(vr);
  out.append(sr.empty() ? std::string(1, ' ') : sr);
  out.append(1, '-');
  out.append(std::to_string(number_in(header, "IM_NUM")));
  return out;
}

bool in_sale_lock(table::session& s, base::date d) {
  if (d.empty()) return false;
  area* lk = data::open_if_exists(s, "lock");
  if (!lk) return false;
  // Without an order the search runs through the rows as stored, and only the first "SV" row
  // counts.
  lk->set_order("");
  const bool found =
      lk->locate([](const area& r) { return base::alltrim(r.get("type").text()) == "SV"; });
  if (!found) return false;
  const base::date from = lk->get("lsdate").day(), to = lk->get("ledate").day();
  // A lock with either end empty locks nothing. With 1 April to 30 June, 30 June is locked and 1
  // July is not.
  return !from.empty() && !to.empty() && d >= from && d <= to;
}

// The checks run in a fixed order and stop at the first that applies, so the user sees one message
// even for a bill that is both cancelled and e-invoiced.
bool delete_allowed(table::session& s, runtime::messages& msg, const table::row& header) {
  if (base::alltrim(text_in(header, "IM_CANCEL")) == "Y") {
    msg.box(cancelled_no_delete, "", runtime::buttons::ok);
    return false;
  }
  if (!base::alltrim(text_in(header, "IM_IRN")).empty()) {
    msg.box(einvoice_no_delete, "", runtime::buttons::ok);
    return false;
  }
  if (in_sale_lock(s, date_in(header, "IM_DATE"))) {
    msg.alert(data_locked, "");
    return false;
  }
  return true;
}

std::optional<long> delete_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                                std::string_view kind, std::string_view series, long num,
                                const post_fn& post, const ledger::shown_row& shown) {
  if (base::alltrim(ctx.user.org_indel) == "N") {
    msg.box(not_authorised_msg, "", runtime::buttons::ok);
    return std::nullopt;
  }
  area& bm = data::open(s, "billmst");
  // Taken before `take_bill` moves the pointer; `stay` needs it to go back when the delete is
  // refused or declined.
  const uint32_t before = bm.recno();
  const std::optional<table::row> h = take_bill(s, kind, series, num);
  auto stay = [&] {
    // Record numbers start at 1; a pointer that was outside the table is not restored.
    if (before >= 1 && before <= bm.reccount()) bm.go(before);
    return std::nullopt;
  };
  if (!h) {
    msg.box(invoice_not_found, "", runtime::buttons::ok);
    return stay();
  }
  if (!delete_allowed(s, msg, *h)) return stay();
  if (!msg.ask("Are You Sure to Erase Invoice " + display_number(*h))) return stay();
  erase(ctx, *h, kind, series, post, shown);

  // The nearest lower bill of the kind, else the first one.
  area& r = restrict_kind(s, kind, series);
  uint32_t lower = 0, first = 0;
  long lower_num = 0, first_num = 0;
  // One pass finds both candidates, with record number 0 meaning none yet. With 3, 5 and 9 left,
  // deleting 7 lands on 5; deleting 2 finds nothing lower and lands on 3.
  r.scan([&](area& a) {
    const long n = std::stol(base::round(a.get("im_num").number(), 0).str(0));
    if (!first || n < first_num) first = a.recno(), first_num = n;
    if (n < num && (!lower || n > lower_num)) lower = a.recno(), lower_num = n;
  });
  if (const uint32_t to = lower ? lower : first) {
    r.go(to);
    return lower ? lower_num : first_num;
  }
  // No bill is left: billmst is put past its last row. The 0 still tells the caller that a bill
  // was erased, unlike nullopt.
  r.go_bottom();
  if (!r.eof()) r.skip();
  return 0L;
}

range_outcome delete_range(table::session& s, runtime::context& ctx, runtime::messages& msg,
                           std::string_view kind, std::string_view series, long from, long to,
                           const post_fn& post,
                           const std::function<bool(const table::row&)>& allowed) {
  range_outcome out;
  if (base::alltrim(ctx.user.org_indel) == "N") {
    msg.box(not_authorised_msg, "", runtime::buttons::ok);
    return out;
  }
  out.asked = true;
  if (!msg.ask("Are Sure To delete Bills")) return out;
  out.answered_yes = true;
  // When `from` is above `to` the loop does not run, and the outcome is answered yes with nothing
  // erased.
  for (long n = from; n <= to; ++n) {
    const std::optional<table::row> h = take_bill(s, kind, series, n);
    if (!h) {
      msg.box(invoice_not_found, "", runtime::buttons::ok);
      out.stopped = true;
      break;
    }
    // `allowed` replaces `delete_allowed`, it does not add to it, so a caller's check must cover
    // all the refusals it wants.
    if (allowed ? !allowed(*h) : !delete_allowed(s, msg, *h)) {
      out.stopped = true;
      break;
    }
    erase(ctx, *h, kind, series, post);
    ++out.erased;
  }
  return out;
}

bool cancel_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                 const std::string& reason, const post_fn& post, const ledger::shown_row& shown) {
  // Works on the current row, so the caller must have placed billmst on the bill; past the end it
  // returns false without a message.
  area& bm = data::open(s, "billmst");
  if (bm.eof()) return false;
  const table::row h = bm.scatter(true);
  if (!msg.ask("Are You Sure to Cancel Invoice " + display_number(h))) return false;
  // Kind, series and number are kept from the row before the posting, to find the same bill again
  // afterwards.
  const std::string kind = base::alltrim(text_in(h, "IM_VR"));
  const std::string series = text_in(h, "IM_SR").empty() ? " " : text_in(h, "IM_SR");
  const long num = number_in(h, "IM_NUM");
  sale_bill b = bill_of(h, kind, series, 7, shown);
  // The reason goes into the bill's copy of the header only; the posting is what stores it.
  b.header["IM_REASON"] = value(base::upper(reason));
  ctx.doc.addmod = 7;
  post(b, nullptr);
  bm.clear_filter();
  if (const uint32_t at = find_bill(s, kind, series, num)) bm.go(at);
  return true;
}

bool number_taken(table::session& s, std::string_view kind, std::string_view series, long num) {
  return find_bill(s, kind, series, num) != 0;
}

std::string renumber_refusal(const table::row& header) {
  if (base::alltrim(text_in(header, "IM_CANCEL")) == "Y") return cancelled_no_renumber;
  if (!base::alltrim(text_in(header, "IM_IRN")).empty()) return einvoice_no_renumber;
  return {};
}

bool renumber_bill(table::session& s, runtime::context& ctx, runtime::messages& msg,
                   std::string_view kind, std::string_view series, long old_num, long new_num,
                   const post_fn& post, const ledger::shown_row& shown) {
  if (new_num <= 0) return false;
  // The bill itself counts too, so renumbering to its present number is refused as already
  // existing.
  if (number_taken(s, kind, series, new_num)) {
    msg.box(number_exists, "", runtime::buttons::ok);
    return false;
  }
  const std::optional<table::row> h = take_bill(s, kind, series, old_num);
  if (!h) {
    msg.box(old_not_found, "", runtime::buttons::ok);
    return false;
  }
  if (const std::string why = renumber_refusal(*h); !why.empty()) {
    msg.box(why, "", runtime::buttons::ok);
    return false;
  }
  sale_bill b = bill_of(*h, kind, series, 6, shown);
  // `header` keeps the old IM_NUM, and `read_lines` below relies on that to fetch the stored
  // lines; the new number travels only in `newnum`.
  b.newnum = static_cast<int>(new_num);
  // The stored lines, whatever the entry form shows.
  if (!s.find("tmpbill")) create_tmpbill(s, sale_layout_of(kind));
  read_lines(s, b);
  ctx.doc.addmod = 6;
  post(b, s.find("tmpbill"));
  area& bm = data::open(s, "billmst");
  bm.clear_filter();
  // Looked up by the new number, since the bill no longer answers to the old one.
  if (const uint32_t at = find_bill(s, kind, series, new_num)) bm.go(at);
  return true;
}

}  // namespace vemo::gst
