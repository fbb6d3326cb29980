/*
 * Stands in front of the postings that erase or cancel a stored note: it finds the note, refuses
 * or asks, then hands the stored header to crpost2 for srmst (mode 3 or 7) or to debpost2 for
 * prmst (mode 7). Header and stored bytes are read together from one row, so the posting can tell
 * whether the row was changed since. The table's current row is both input and result, so a failed
 * posting puts it back before the exception goes on. The mode is also set in ctx.doc.addmod before
 * the posting runs.
 */
#include "gst/notes/note_removal.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/notes/crpost2.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/debpost2.h"
#include "gst/notes/header.h"
#include "gst/notes/posting_rows.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::alltrim;
using table::area;
using table::value;
using namespace posting_rows;

void box(runtime::messages& m, std::string_view text) { m.box(text, "", runtime::buttons::ok); }

// Puts `a` back on row `at` (past the last row for 0).
void back_to(area& a, uint32_t at) {
  if (at) {
    a.go(at);
    return;
  }
  // Past the end is reached by stepping on from the last row. In an empty table the bottom is
  // already the end, so no step is made.
  a.go_bottom();
  if (!a.eof()) a.skip();
}

// The stored row `at` of `a`, read afresh, with its bytes for the posting's check
// that nobody changed it meanwhile.
struct stored_note {
  table::row header;
  ledger::shown_row shown;
};
// Leaves the area standing on the row read; a caller that needs the former row has to restore it.
stored_note read_stored(area& a, uint32_t at) {
  stored_note n;
  a.go(at);
  n.header = a.scatter();
  n.shown = ledger::shown_of(a);
  return n;
}

// A blank kind in the context counts as a credit note.
std::string kind_of(const runtime::context& ctx) {
  const std::string k = alltrim(ctx.doc.vr);
  return k.empty() ? std::string("C") : k;
}

// The row numbers come in the order of the note numbers, which shown_after needs to find the
// neighbours.
std::vector<uint32_t> kind_rows(area& sr, const std::string& kind) {
  return ledger::rows_with_prefix(sr, "imvrnum",
                                  ledger::key_prefix(sr, "imvrnum", {{"im_vr", value(kind)}}));
}

// The number of the note the entry form shows after `at` is erased: the next lower
// note of the kind, else the next higher one; 0 when none is left.
long shown_after(area& sr, const std::string& kind, uint32_t at) {
  // Has to run before the erasing, while the row is still among the kind's rows. With notes 4, 5
  // and 7, erasing 5 gives 4 and erasing 4 gives 5. The area is left on the neighbour.
  const std::vector<uint32_t> rows = kind_rows(sr, kind);
  auto it = std::find(rows.begin(), rows.end(), at);
  uint32_t next = 0;
  if (it != rows.end()) {
    if (it != rows.begin())
      next = *(it - 1);
    else if (it + 1 != rows.end())
      next = *(it + 1);
  }
  if (!next) return 0;
  sr.go(next);
  return static_cast<long>(sr.number("im_num").to_ll());
}

}  // namespace

std::optional<long> delcr(table::session& s, runtime::context& ctx, runtime::messages& msg,
                          delete_from from, table::filesystem& fs) {
  if (alltrim(ctx.user.org_indel) == "N") {
    box(msg, delete_not_authorised);
    return std::nullopt;
  }
  area& sr = data::open(s, "srmst");
  // The row to return to when nothing is erased, 0 past the end. It can differ from the note's own
  // row when the note is chosen in the list.
  const uint32_t keep = sr.eof() ? 0 : sr.recno();
  const std::string kind = kind_of(ctx);
  uint32_t at = 0;
  if (from == delete_from::form) {
    // The current row counts when it is of the context's kind; otherwise the row stays 0 and the
    // note is reported as not found.
    if (keep && alltrim(sr.text("im_vr")) == kind) at = keep;
  } else if (area* list = s.find("salelst"); list && !list->eof() && list->column("num") >= 0) {
    // The list holds a number, not a row of srmst, so the note is looked up by kind and number.
    at = find_note(s, kind, static_cast<long>(list->number("num").to_ll()));
  }
  if (!at) {
    box(msg, note_not_found);
    return std::nullopt;
  }
  const stored_note n = read_stored(sr, at);
  const long num = static_cast<long>(row_number(n.header, "IM_NUM").to_ll());
  // Reading the note has moved srmst, so a refusal puts it back first and then shows its message.
  auto refuse = [&](const char* text) {
    back_to(sr, keep);
    box(msg, text);
    return std::nullopt;
  };
  if (row_text(n.header, "IM_CANCEL") == "Y") return refuse(cancelled_no_deletion);
  if (!row_text(n.header, "IM_IRN").empty()) return refuse(einvoice_no_edit);
  if (date_locked(s, row_day(n.header, "IM_DATE"))) {
    back_to(sr, keep);
    msg.alert(data_locked, "");
    return std::nullopt;
  }
  if (!msg.ask("Are You Sure to Erase Invoice " + kind + "-" + std::to_string(num))) {
    back_to(sr, keep);
    return std::nullopt;
  }
  // Kept as a number, not a row, and looked up again once the posting is done.
  const long next = shown_after(sr, kind, at);
  sale_note note;
  note.kind = kind;
  note.addmod = 3;
  note.header = n.header;
  note.shown = n.shown;
  ctx.doc.addmod = 3;
  try {
    crpost2(s, ctx, note, nullptr, fs);
  } catch (...) {
    back_to(sr, keep);
    throw;
  }
  area& after = data::open(s, "srmst");
  // With no neighbour left, or one that is no longer found, srmst goes past its end and the result
  // is 0.
  const uint32_t to = next ? find_note(s, kind, next) : 0;
  back_to(after, to);
  return to ? next : 0;
}

// Blanks around the answer are dropped, but case counts: "y" is refused.
bool want_ok(runtime::messages& msg, std::string_view want) {
  const std::string w = alltrim(want);
  if (w == "Y" || w == "N") return true;
  box(msg, want_yes_no);
  return false;
}

std::optional<bool> reason_ok(runtime::messages& msg, std::string_view want,
                              std::string_view reason) {
  // "N" needs no reason and leaves the button off. Otherwise a blank reason refuses, and with a
  // reason given it takes "Y" to turn the button on; a blank answer gives false.
  if (alltrim(want) == "N") return false;
  if (alltrim(reason).empty()) {
    box(msg, reason_needed);
    return std::nullopt;
  }
  return alltrim(want) == "Y";
}

std::string sale_cancel_refusal(const area& sr) {
  if (sr.eof()) return note_not_found;
  if (text_of(sr, "im_cancel") != "Y") return {};
  return text_of(sr, "im_vr") == "D" ? "This DEBIT Note Already Canceled....."
                                     : "This Credit Note Already Canceled.....";
}

bool cancel_sale_note(table::session& s, runtime::context& ctx, runtime::messages& msg,
                      const std::string& reason, table::filesystem& fs) {
  area& sr = data::open(s, "srmst");
  if (sr.eof()) {
    box(msg, note_not_found);
    return false;
  }
  const uint32_t at = sr.recno();
  const stored_note n = read_stored(sr, at);
  // The kind is taken from the row itself, not from the context as in delcr.
  const std::string kind = row_text(n.header, "IM_VR");
  const long num = static_cast<long>(row_number(n.header, "IM_NUM").to_ll());
  if (!msg.ask("Are You Sure to Cancel Note " + kind + "-" + std::to_string(num))) return false;
  // The posting does nothing for a note of net amount 0; said here.
  if (row_number(n.header, "IM_NET_AMT").is_zero()) {
    // A user whose org_indel is "N" is told about the missing right instead of the zero amount.
    box(msg, alltrim(ctx.user.org_indel) == "N" ? not_authorised : zero_net_not_cancelled);
    return false;
  }
  sale_note note;
  note.kind = kind;
  note.addmod = 7;
  note.header = n.header;
  // The reason goes into the copy to be posted, while note.shown keeps the bytes as stored, so the
  // check for a changed row is not upset by it.
  note.header["IM_REASON"] = value(reason);
  note.shown = n.shown;
  ctx.doc.addmod = 7;
  ctx.doc.num = num;
  try {
    crpost2(s, ctx, note, nullptr, fs);
  } catch (...) {
    sr.go(at);
    throw;
  }
  data::open(s, "srmst").go(at);
  return true;
}

bool find_debit_number(table::session& s, runtime::context& ctx, runtime::messages& msg,
                       std::string_view kind, long long num) {
  // A 0 gives no message and leaves prmst and ctx.doc.num as they were.
  if (num == 0) return false;
  area& pr = data::open(s, "prmst");
  if (const uint32_t at = find_debit(s, kind, num)) {
    pr.go(at);
    ctx.doc.num = static_cast<long>(num);
    return true;
  }
  box(msg, debit_not_found);
  const std::vector<uint32_t> rows = debit_rows(s, kind);
  // Without notes of the kind prmst goes past its end, and the next line then sets 0 without
  // reading a row.
  back_to(pr, rows.empty() ? 0 : rows.back());
  ctx.doc.num = rows.empty() ? 0 : static_cast<long>(pr.number("im_num").to_ll());
  return false;
}

std::string debit_cancel_refusal(const area& pr) {
  if (pr.eof()) return debit_not_found;
  return text_of(pr, "im_cancel") == "Y" ? debit_already_cancelled : std::string();
}

bool cancel_debit_note(table::session& s, runtime::context& ctx, runtime::messages& msg,
                       const std::string& reason, table::filesystem& fs) {
  area& pr = data::open(s, "prmst");
  if (pr.eof()) {
    box(msg, debit_not_found);
    return false;
  }
  const uint32_t at = pr.recno();
  const stored_note n = read_stored(pr, at);
  const std::string kind = row_text(n.header, "IM_VR");
  const long long num = row_number(n.header, "IM_NUM").to_ll();
  if (!msg.ask("Are You Sure to Cancel Note " + kind + "-" + std::to_string(num))) return false;
  purchase_note note;
  note.kind = kind;
  note.addmod = 7;
  note.header = n.header;
  note.header["IM_REASON"] = value(reason);
  note.shown = n.shown;
  ctx.doc.addmod = 7;
  bool done = false;
  try {
    // The net amount is not tested beforehand as on the sale side; a false result from debpost2
    // brings up the zero amount message below.
    done = debpost2(s, ctx, note, nullptr, fs);
  } catch (...) {
    pr.go(at);
    throw;
  }
  // Back on the same row in either case, whether debpost2 cancelled the note or declined.
  data::open(s, "prmst").go(at);
  if (!done) box(msg, zero_net_not_cancelled);
  return done;
}

}  // namespace vemo::gst::notes
