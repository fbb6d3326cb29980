/*
 * Checks the header fields of a sale return as they are left, and proposes its number and date.
 * Each check shows its own message and returns false to refuse the entry. The checks share no
 * state beyond the session's tables: srmst is put back on its row after a search, and the party
 * check leaves actmst on the account it was given.
 */
#include "vat/salereturns/header.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/header.h"
#include "gst/sales/post_rows.h"
#include "ledger/locks.h"
#include "ledger/rows.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using table::value;

void stop(runtime::messages& msg, const std::string& text) {
  msg.box(text, "", runtime::buttons::ok, runtime::icon::stop);
}

}  // namespace

// Walks the records by position, with the filter cleared so that hidden rows count too, and skips
// deleted ones. Stored numbers 7 and 12 with a deleted 15 give 13; an absent or empty srmst gives
// 1.
long proposed_return_number(table::session& s) {
  table::area* sr = data::open_if_exists(s, "srmst");
  if (!sr) return 1;
  table::place_kept here(*sr);
  sr->clear_filter();
  const int col = sr->column("im_num");
  long top = 0;
  for (uint32_t r = 1; r <= sr->reccount(); ++r) {
    sr->go(r);
    if (!sr->deleted()) top = std::max(top, static_cast<long>(sr->get(col).number().to_ll()));
  }
  return top + 1;
}

base::date proposed_return_date(const runtime::context& ctx, base::date today) {
  const base::date end = ctx.year.org_end;
  return !end.empty() && today > end ? end : today;
}

bool return_number_ok(table::session& s, runtime::messages& msg, std::string_view kind, long num) {
  if (num == 0) {
    msg.alert("Enter Credit Note No.");
    return false;
  }
  table::area& sr = data::open(s, "srmst");
  // The index key narrows the search to the kind, a blank series and the number; the loop still
  // compares kind and number on each row before refusing.
  const std::string key = ledger::key_prefix(sr, "imvrnum",
                                             {{"im_vr", value(std::string(kind))},
                                              {"im_sr", value(" ")},
                                              {"im_num", value(static_cast<long long>(num))}});
  table::place_kept here(sr);
  for (uint32_t r : ledger::rows_with_prefix(sr, "imvrnum", key)) {
    sr.go(r);
    if (alltrim(sr.text("im_vr")) == kind &&
        sr.number("im_num") == base::decimal(static_cast<long long>(num))) {
      msg.alert("Credit Note. Already Exist");
      return false;
    }
  }
  return true;
}

bool return_date_ok(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                    base::date d) {
  // The last day allowed is `org_end`, or `org_tdt` when that is empty. The first and last days
  // themselves pass.
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  if (d.empty() || d < ctx.year.org_fdt || d > end) {
    msg.alert("Date is Out of Financial Year");
    return false;
  }
  if (ledger::period_locked(s, "SV", d)) {
    msg.alert("Data Lock for This Period");
    return false;
  }
  return true;
}

bool return_modify_ok(table::session& s, runtime::messages& msg, base::date d) {
  if (!ledger::period_locked(s, "SV", d)) return true;
  msg.alert("This Priod Date is Lock Ask to Administrator");
  return false;
}

bool return_bill_cash_ok(runtime::messages& msg, std::string_view bc) {
  if (bc == "B" || bc == "C") return true;
  msg.alert("Enter B-Bill or C-Cash-Memo");
  return false;
}

// Needs actmst on the chosen account; at its end the party is refused without a message. A refusal
// over the TIN leaves `out` untouched, while one over the credit limit returns with it filled.
bool return_party_ok(table::session& s, runtime::context& ctx, runtime::messages& msg,
                     std::string_view kind, bool adding, std::string_view typed_name,
                     const table::row& stored, return_party& out) {
  table::area& act = data::open(s, "actmst");
  if (act.eof()) return false;
  const uint32_t at = act.recno();
  const std::string tin = alltrim(act.text("am_tin")), org = alltrim(ctx.company.org_tin);
  // A "9" as the fifth character marks a TOT number; the length test keeps a short TIN from being
  // indexed past its end.
  const bool tot = tin.size() >= 5 && tin[4] == '9';
  if (kind == "S") {
    if (tin.empty()) {
      stop(msg, "Party Don't Have Tin No. Hence Make Retail Invoice");
      return false;
    }
    if (tot) {
      stop(msg, "This Party Have TOT no. Make Retail Invoice");
      return false;
    }
    // A message and no more: unlike the two cases above, the party is still taken.
    if (tin.substr(0, 2) != org.substr(0, 2))
      stop(msg, "This is not State Vat Number Hence Make Retail Invoice");
  } else if (!org.empty() && tin.size() >= 2 && tin.substr(0, 2) == org.substr(0, 2) && !tot) {
    stop(msg, "This Person Has Vat No. Make Him Vat Invoice");
  }
  act.go(at);
  out = return_party{};
  out.code = act.text("am_code");
  // An ordinary account fills the fields from its master row. The cash account has no fixed party,
  // so its fields are unlocked and its balance stays zero.
  if (alltrim(out.code) != alltrim(ctx.company.org_cc)) {
    out.name = act.text("am_name");
    out.add1 = act.text("am_add1");
    out.add2 = act.text("am_add2");
    // The outer trim drops the joining blank when either the town or the state is empty.
    out.town = alltrim(alltrim(act.text("am_town")) + " " + alltrim(act.text("am_state")));
    out.tin = act.text("am_tin");
    out.balance = act.number("am_clbal");
  } else {
    out.locked = false;
    out.name = alltrim(typed_name).empty() ? "CASH SALE" : std::string(typed_name);
    out.add1 = gst::post::text(stored, "IM_PTYAD1");
    out.add2 = gst::post::text(stored, "IM_PTYAD2");
    out.town = gst::post::text(stored, "IM_PTYTOWN");
    out.tin = gst::post::text(stored, "IM_PTYTIN");
  }
  // A return being modified skips the credit limit.
  if (!adding) return true;
  // The credit check wants a header environment, which includes a bill; an empty one stands in, as
  // a return has none.
  gst::sale_bill none;
  gst::header_env e{s, ctx, msg, none};
  const bool within = gst::credit_limit_ok(e, act, alltrim(out.code));
  act.go(at);
  return within;
}

}  // namespace vemo::vat
