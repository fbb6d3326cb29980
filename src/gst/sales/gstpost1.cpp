/*
 * Turns one entered sale bill into its rows in the books: header, lines, stock rows, voucher legs,
 * item totals, and marks on challans and the party. `run` drives a posting: it opens the tables,
 * finds the stored bill, collects what must go, builds the new rows in members of `sale_posting`,
 * checks them and hands them over in `write` as one `ledger::document`. Modes 1 and 2 add and
 * modify, 3 deletes, 6 gives the bill a new number and 7 cancels it. The building steps share `h_`
 * (the header), `lines_` and `vouchers_`, so their order matters: number and printed number first,
 * then legs and lines, voucher numbers last. `rebuild` goes through the same leg and line steps
 * but returns the rows instead of writing them.
 */
#include "gst/sales/gstpost1.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "ledger/voucher.h"
#include "setup/categories.h"
#include "setup/prefix.h"
#include "table/codec.h"
#include "table/cursor.h"
#include "table/order.h"

namespace vemo::gst {

namespace {

using base::alltrim;
using base::decimal;
using base::ltrim;
using base::rtrim;
using post::put;
using table::area;
using table::changes;
using table::value;

constexpr const char* not_authorised = "You Are Not Authorised to Elimiate This Bill";
constexpr const char* bill_undone = "The bill was not saved; the books are as they were before.";
constexpr const char* bill_undone_later =
    "The bill was not saved; it is undone when this year is opened again.";
// `numbers` steps over this number when it counts on from one voucher to the next.
constexpr long long closing_no = ledger::closing_number;

// The series letter of the current row; a blank where the table has no series column.
std::string series_of(const area& a, const char* col) {
  // Callers compare the result with `series_`, which is one blank for a bill without a series, so
  // a table that lacks the column matches just those bills.
  return a.column(col) < 0 ? std::string(" ") : a.get(col).text();
}

}  // namespace

namespace detail {

// --- settings, stored bill

void sale_posting::open_tables() {
  // Tables opened by `open_table_if_exists` may leave a null pointer: `items_` and `chl_` are
  // tested before use, and `chl_` also stays null when the `chl_pick` setting is off.
  bm_ = &ledger::open_table(s_, doc_.head, fs_);
  bd_ = &ledger::open_table(s_, doc_.lines, fs_);
  mr_ = &ledger::open_table(s_, "mr_trn", fs_);
  vou_ = &ledger::open_table(s_, "vou_trn", fs_);
  mst_ = &ledger::open_table(s_, "vou_mst", fs_);
  act_ = &ledger::open_table(s_, "actmst", fs_);
  items_ = ledger::open_table_if_exists(s_, "items", fs_);
  chl_pick_ = ps("chl_pick") == "Y";
  if (chl_pick_) chl_ = ledger::open_table_if_exists(s_, "chlmst", fs_);
  keeps_stock_ = alltrim(ctx_.company.org_stk) == "Y";
  // `lan` of stamp (logical): a network installation runs no updtstk.
  if (area* stamp = data::open_if_exists(s_, "stamp")) {
    // The area may be in use elsewhere in the session, so its row is remembered and put back. A
    // pointer that stood past the last row is left where the read put it.
    const uint32_t at = stamp->recno();
    stamp->go_top();
    // A missing row, a missing `lan` column or a value that is not logical counts as a single-user
    // installation; just a stored true makes it a network.
    single_user_ = stamp->eof() || stamp->column("lan") < 0 ||
                   stamp->get("lan").type() != value::kind::logical || !stamp->get("lan").logical();
    if (at >= 1 && at <= stamp->reccount()) stamp->go(at);
  }
}

// Reads the `invsetup` row of the bill's sale type into `sale_type_`, which supplies the accounts
// and switches for the legs. The table is walked by row number, deleted rows are passed over, and
// the first matching code wins.
void sale_posting::find_sale_type() {
  const std::string code = alltrim(ht("IM_SLTYPE"));
  area* inv = ledger::open_table_if_exists(s_, "invsetup", fs_);
  if (!inv) throw base::failure("The bill was not saved: the sale types (invsetup) are missing.");
  const uint32_t keep = inv->recno();
  bool found = false;
  for (uint32_t r = 1; r <= inv->reccount() && !found; ++r) {
    inv->go(r);
    if (!inv->deleted() && alltrim(inv->get("sl_code").text()) == code) {
      sale_type_ = inv->scatter();
      found = true;
    }
  }
  if (keep >= 1 && keep <= inv->reccount()) inv->go(keep);
  // Deleting (3) and cancelling (7) build no legs, so such a bill can still be taken out after its
  // sale type has left the setup; `sale_type_` is then empty.
  if (!found && mode_ != 3 && mode_ != 7)
    throw base::failure("The bill was not saved: the sale type " + code + " is not in the setup.");
}

// Locates the stored bill under its old number: header row, line rows and stock rows. It runs
// under the posting hold, so the rows found here are the ones `write` later removes or updates.
void sale_posting::find_stored() {
  const value num(old_num_);
  const std::string key = ledger::key_prefix(
      *bm_, "imvrnum", {{"im_vr", value(kind_)}, {"im_sr", value(series_)}, {"im_num", num}});
  for (uint32_t r : ledger::rows_with_prefix(*bm_, "imvrnum", key)) {
    bm_->go(r);
    // The key only narrows the search; series and number are compared again on the row, as the
    // series may not be part of the table at all.
    if (series_of(*bm_, "im_sr") == series_ && bm_->get("im_num").number() == decimal(old_num_)) {
      old_head_ = r;
      break;
    }
  }
  if (old_head_ == 0)
    throw base::failure("The bill " + key_text() + " is not found; it was removed meanwhile.");
  old_lines_ = bill_lines(*bd_, kind_, series_, old_num_);
  // Needs both the header row and the line rows, so it comes after the two searches and before any
  // figure is taken from the stored bill.
  posting_->check_shown(doc_.head, old_head_, bill_.shown, {{*bd_, old_lines_}});
  const table::row stored = row_at(*bm_, old_head_);
  // The old net amount and party are kept for the audit entry, which sets them beside the new
  // ones.
  oldnet_ = post::number(stored, "IM_NET_AMT");
  oldpty_ = alltrim(post::text(stored, "IM_PTY"));

  // Stock rows hold the bill number as ten digits with leading zeros: bill 57 is "0000000057".
  // `line_rows` writes `mrt_ref` in the same form, and the two must stay alike or a later change
  // would not find its stock rows.
  const std::string skey =
      ledger::key_prefix(*mr_, "mrrfvrty",
                         {{"mrt_ref", value(base::padl(std::to_string(old_num_), 10, '0'))},
                          {"mrt_vr", value(kind_)},
                          {"mrt_sr", value(series_)},
                          {"mrt_type", value(doc_.type)}});
  // When stock rows stay on a delete, none are collected here, and `take_back` leaves the item
  // totals alone under the same condition, so rows and totals keep agreeing.
  if (!(stock_rows_stay_ && mode_ == 3))
    for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", skey)) {
      mr_->go(r);
      if (series_of(*mr_, "mrt_sr") == series_) old_stock_.push_back(r);
    }
}

// The rows of the stored bill's vouchers (every mode: an add finds none).
void sale_posting::take_back() {
  // Each voucher whose legs go: date, type, number.
  std::set<std::tuple<base::date, std::string, long long>> heads;
  // Collects one voucher row: its account for the later totals, the row for removal, and the
  // voucher's key for finding its `vou_mst` row.
  auto take = [&](uint32_t r) {
    vou_->go(r);
    accounts_.insert(rtrim(vou_->get("vou_acode").text()));
    // An add may meet legs under its number when another bill has taken that number meanwhile.
    // They belong to that bill and must not be removed; `run` moves the new bill to a free number
    // only after this step.
    if (mode_ == 1) return;
    old_legs_.push_back(r);
    // `next_voucher` leaves these rows out when it looks for the highest number, so the numbers
    // they free can be used again.
    old_leg_set_.insert(r);
    heads.emplace(vou_->get("vou_date").day(), rtrim(vou_->get("vou_type").text()),
                  vou_->get("vou_no").number().to_ll());
  };
  const std::string bkey = ledger::key_prefix(*vou_, "sbillno",
                                              {{"vou_type", value(doc_.type)},
                                               {"vou_abc", value(kind_)},
                                               {"vou_sr", value(series_)},
                                               {"vou_bno", value(std::to_string(old_num_))}});
  for (uint32_t r : ledger::rows_with_prefix(*vou_, "sbillno", bkey)) {
    vou_->go(r);
    if (series_of(*vou_, "vou_sr") == series_) take(r);
  }
  // Ticket purchase vouchers carry the supplier's bill number in `vou_bno`, so the search above
  // misses them. They are found by the "PV" mark and by the bill's own key in `vou_drcrno`: kind
  // M, series A and number 57 give "MA57".
  if (mode_ != 1 && ps("ticket") == "Y" && vou_->column("vou_drcrno") >= 0) {
    const std::string tag = kind_ + alltrim(series_) + std::to_string(old_num_);
    const std::string pkey = ledger::key_prefix(*vou_, "vtsprno", {{"vou_sptag", value("PV")}});
    for (uint32_t r : ledger::rows_with_prefix(*vou_, "vtsprno", pkey)) {
      vou_->go(r);
      if (alltrim(vou_->get("vou_drcrno").text()) == tag) take(r);
    }
  }
  // `heads` is a set, so a voucher with several legs is looked up once and its header row is
  // listed once.
  for (const auto& [day, type, no] : heads) {
    const std::string hkey = ledger::key_prefix(
        *mst_, "vmdtypno",
        {{"vm_date", value(day)}, {"vm_type", value(type)}, {"vm_no", value(no)}});
    for (uint32_t r : ledger::rows_with_prefix(*mst_, "vmdtypno", hkey)) old_mst_.push_back(r);
  }

  // The stored lines come off the item totals and their challans are freed.
  for (uint32_t r : old_lines_) {
    const table::row l = row_at(*bd_, r);
    const std::string code = post::text(l, "ID_ICODE");
    if (keeps_stock_ && !(stock_rows_stay_ && mode_ == 3) && stored_moved_stock() &&
        item_row(code) != 0) {
      // The stored quantity goes in as a negative and `line_rows` adds the new one to the same
      // entry, leaving the net change. With 10 plus 2 free stored and 15 entered, the entry runs
      // from -12 to 3.
      item_delta_[code] -= post::number(l, "ID_QTY") + post::number(l, "ID_FREE");
      items_list_.insert(alltrim(code));
    }
    const decimal chl = post::number(l, "ID_CHLNO");
    if (chl_ && !chl.is_zero()) {
      if (uint32_t c = challan_row(chl)) {
        // The challan is freed first; if the changed bill still names it, `line_rows` replaces
        // this entry with the billed mark. That works because the map is keyed by row and
        // `take_back` runs before `line_rows`.
        chl_marks_[c] = {{"inv_ok", value(" ")}};
        if (doc_.challan_bill)
          chl_marks_[c].insert(
              chl_marks_[c].end(),
              {{"inv_no", value(0)}, {"inv_dt", value(base::date())}, {"inv_vr", value(" ")}});
      }
    }
    // A cancelled bill keeps its lines in the table, each marked, whereas the other modes remove
    // the stored lines.
    if (mode_ == 7) line_marks_[r] = {{"id_cancel", value("Y")}};
  }
}

// The first challan of the number: by the tag on im_num where the table has it.
uint32_t sale_posting::challan_row(const decimal& n) {
  if (chl_->find_order("imnum")) {
    // The order in force is restored after the seek. An empty name stands for no order, the state
    // the table had when `current_order` gave null.
    table::order* keep = chl_->current_order();
    const std::string before = keep ? keep->name() : std::string();
    chl_->set_order("imnum");
    uint32_t found = 0;
    // Several rows may share the number, and the first may be deleted, so the loop goes on through
    // equal numbers until it meets a live row.
    if (chl_->seek(value(n)))
      for (; !chl_->eof() && chl_->get("im_num").number() == n; chl_->skip())
        if (!chl_->deleted()) {
          found = chl_->recno();
          break;
        }
    chl_->set_order(before);
    return found;
  }
  // Without the tag the table is read from the first row on. Zero, which is no row number, tells
  // the caller that no challan was found.
  for (uint32_t c = 1; c <= chl_->reccount(); ++c) {
    chl_->go(c);
    if (!chl_->deleted() && chl_->get("im_num").number() == n) return c;
  }
  return 0;
}

// Gives the row number of an item code, or 0 for a blank code, an unknown code or no `items`
// table. Each code is searched once: misses are remembered as 0 too, since the steps of one
// posting ask for the same codes again and again.
uint32_t sale_posting::item_row(const std::string& code) {
  if (!items_) return 0;
  std::string c = alltrim(code);
  if (c.empty()) return 0;
  auto it = item_rows_.find(c);
  if (it == item_rows_.end()) {
    const uint32_t r = ledger::row_of_code(*items_, "item_code", c);
    it = item_rows_.emplace(std::move(c), r).first;
  }
  return it->second;
}

// --- header

void sale_posting::header_values() {
  // Add and modify take the freshly computed totals into the header. Mode 6 keeps the amounts the
  // header came with and changes just the number.
  const sale_totals& t = bill_.totals;
  if (mode_ == 1 || mode_ == 2) {
    for (const auto& [col, v] : totals_columns(t)) h_[col] = v;
    // Hotel mode: the entry form's check-in; otherwise the totals form's preparation.
    if (ps("hotel") != "Y") h_["PREP_TIME"] = value(t.preptime);
    h_["IM_GS"] = value(st("gs"));
  }
  if (mode_ == 6) num_ = bill_.newnum;
  // The key columns are set from the members, because `run` may have moved the bill to another
  // number since the header was entered.
  h_["IM_NUM"] = value(num_);
  h_["IM_SR"] = value(series_);
  h_["IM_VR"] = value(kind_);
  // The bill counts as incomplete until `write` sets this to "Y" together with the user name.
  h_["IM_OK"] = value(" ");
}

// Fills the consignee columns of the header, from what was typed or from the party's account, and
// gathers in `party_changes_` what the account should remember from this bill. Those changes are
// not written here; `write` adds them to the same document as the bill.
void sale_posting::consignee_and_party(changes& head) {
  const std::string party = alltrim(ht("IM_CCODE"));
  const uint32_t r = ledger::row_of_code(*act_, "act_code", party);
  table::row acc;
  if (r) acc = row_at(*act_, r);
  const bool typed = consignee_typed(acc);
  // In mode 6 a typed consignee is left as the header already has it, and neither branch runs.
  if (typed && mode_ != 6) {
    const consignee& c = bill_.consignee;
    const std::pair<const char*, const std::string*> cols[] = {
        {"c_name", &c.cname},   {"c_add1", &c.cadd1},   {"c_add2", &c.cadd2},
        {"c_town", &c.ctown},   {"c_state", &c.cstate}, {"c_pin", &c.cpin},
        {"c_phone", &c.cphone}, {"c_lmark", &c.clmark}, {"c_order", &c.corder}};
    for (const auto& [col, v] : cols) put(head, col, value(*v));
  } else if (!typed) {
    auto t = [&](const char* c) { return alltrim(post::text(acc, c)); };
    put(head, "c_name", value(alltrim(t("AM_SUB") + " " + t("AM_NAME"))));
    put(head, "c_add1", value(post::text(acc, "AM_ADD1")));
    put(head, "c_add2", value(alltrim(t("AM_ADD2") + " " + t("AM_ADD3"))));
    put(head, "c_town", value(post::text(acc, "AM_TOWN")));
    put(head, "c_state", value(post::text(acc, "AM_STATE")));
    put(head, "c_pin", value(post::text(acc, "AM_PIN")));
    put(head, "c_phone", value(alltrim(t("AM_PH_NO") + " " + t("AM_MOBILE"))));
    put(head, "c_lmark", value(""));
    put(head, "c_order", value(""));
    // The sale type is remembered for the party when the consignee comes from the account; the
    // step below does the same for account "0001" in both cases.
    if (r) put(party_changes_, "am_sltype", value(ht("IM_SLTYPE")));
  }
  put(head, "cnote", value(bill_.consignee.cnote));
  // Without an account row there is nothing to remember, and `party_changes_` stays empty.
  if (!r) return;
  // Transporter and agent are not remembered on account "0001"; the sale type alone is.
  if (party != "0001") {
    put(party_changes_, "am_tran", value(ht("IM_TPT")));
    put(party_changes_, "am_agcode", value(ht("IM_AGCODE")));
  } else {
    put(party_changes_, "am_sltype", value(ht("IM_SLTYPE")));
  }
}

// Works out the bill number as printed, or an empty string when the sale type has no formula
// switched on. Legs, stock narrations and line keys use the result through `printed_`, so it must
// be known before any of them is built.
std::string sale_posting::printed_number(const changes& head) {
  std::string out;
  if (st("pre_fix") == "Y" && !alltrim(st("predet")).empty()) {
    // The formula runs over a copy of the header row in a cursor of its own.
    const std::string alias = s_.find("billmst") == bm_ ? "post_head" : "billmst";
    area& c = s_.create_cursor(alias, bm_->layout());
    try {
      c.append(post::known(c, head));
      // `find_sale_type` has already ended the posting if `invsetup` could not be opened, so the
      // pointer is used without a test.
      area* inv = ledger::open_table_if_exists(s_, "invsetup", fs_);
      inv->go_top();
      // `setup::printed_number` is given the area and not a row, so the area has to stand on the
      // bill's sale type when it is called.
      while (!inv->eof() && alltrim(inv->get("sl_code").text()) != alltrim(ht("IM_SLTYPE")))
        inv->skip();
      out = setup::printed_number(*inv, c, ctx_.year.org_fy);
    } catch (...) {
      // A formula that fails must not leave the cursor behind, or its alias would still be taken
      // at the next save.
      s_.close(alias);
      throw;
    }
    s_.close(alias);
  }
  // Kind "M" takes the prefix entered in the header, whatever the formula gave.
  if (kind_ == "M") out = alltrim(ht("IM_PREFIX"));
  return out;
}

// --- legs

changes sale_posting::base_leg(const std::string& tct) const {
  // The columns common to the legs of this bill. `num_` and `printed_` go into them by value, so
  // both must be final before the first leg is built. The customer stands in `vou_scode` even
  // where the leg's own account is another.
  const std::string bno = std::to_string(num_);
  changes l = {{"vou_type", value(doc_.type)},
               {"vou_abc", value(kind_)},
               {"vou_sr", value(series_)},
               {"vou_bno", value(bno)},
               {"vou_ref", value(bno)},
               {"vou_scode", value(ht("IM_CCODE"))},
               {"vou_tct", value(tct)},
               {"vou_tpt", value(ht("IM_TPT"))},
               {"vou_grno", value(ht("IM_GRNO"))},
               {"vou_grdt", value(hd("IM_GRDT"))},
               {"vou_user", value(ctx_.user.user_name)},
               {"vou_fdt", value(base::date::today())},
               {"vou_pos", value(ht("IM_POS"))},
               {"vou_port", value(ht("IM_PORTCD"))},
               {"vou_shipno", value(ht("IM_SHIPNO"))},
               {"vou_shipdt", value(hd("IM_SHIPDT"))},
               {"vou_agmref", value(ht("IM_AGMREF"))},
               {"vou_agmdt", value(hd("IM_AGMDT"))},
               {"vou_rchg", value(st("rev_chg"))}};
  if (!printed_.empty()) l.emplace_back("bil_prefix", value(printed_));
  return l;
}

// Adds one leg to a voucher. Columns in `more` override the common ones, but account, side, amount
// and narration are set last and win over both. `source` names, in words for the user, the place
// where the account should have been set.
void sale_posting::leg(out_voucher& v, const std::string& acode, const std::string& dc,
                       const decimal& amt, const std::string& desc, const std::string& source,
                       const changes& more, std::string tct) {
  if (tct.empty()) tct = cash_memo() ? "C" : "T";
  changes l = base_leg(tct);
  for (const auto& [c, x] : more) put(l, c, x);
  put(l, "vou_acode", value(acode));
  put(l, "vou_dc", value(dc));
  // The amount is stored without a sign, so the caller has to choose the side from the sign: a
  // round-off of -0.40 becomes a debit of 0.40.
  put(l, "vou_amt", value(base::abs(amt)));
  put(l, "vou_desc", value(desc));
  // A leg without an account is still added, so that the rest can be built; `check_all` then
  // refuses the bill and names the first such source, while `rebuild` returns the whole list.
  if (alltrim(acode).empty()) missing_.push_back(source);
  accounts_.insert(alltrim(acode));
  v.legs.push_back(std::move(l));
}

std::optional<table::row> sale_posting::tax_row(std::string_view type, std::string_view category,
                                                const decimal* sg, const decimal* cg,
                                                const decimal* ig) {
  // Finds the first live GST row of the given type in `vatsetup`. An empty category and a null
  // rate pointer mean that the column is not compared, so the caller narrows the search only by
  // what it knows.
  area* vat = ledger::open_table_if_exists(s_, "vatsetup", fs_);
  if (!vat) return std::nullopt;
  for (uint32_t r = 1; r <= vat->reccount(); ++r) {
    vat->go(r);
    if (vat->deleted()) continue;
    const table::row x = vat->scatter();
    if (post::text(x, "VATGST1") != "G" || post::text(x, "TYPE") != type) continue;
    if (!category.empty() && post::text(x, "GROUP_CODE") != category) continue;
    if (sg && post::number(x, "V_SGSTRT") != *sg) continue;
    if (cg && post::number(x, "V_CGSTRT") != *cg) continue;
    if (ig && post::number(x, "V_IGSTRT") != *ig) continue;
    return x;
  }
  return std::nullopt;
}

// Finds the rate row for the tax on freight or packing. For a sale type with `sc` "S" the rate is
// halved and sought as the SGST rate, so 18 looks for 9 and 5 for 2.5; otherwise the full rate is
// sought as IGST.
std::optional<table::row> sale_posting::charge_row(const decimal& rate) {
  if (st("sc") == "S") {
    const decimal half = rate.div(decimal(2), 3);
    return tax_row("Sale", "", &half, nullptr, nullptr);
  }
  return tax_row("Sale", "", nullptr, nullptr, &rate);
}

// Builds the voucher of the sale itself. It must come before `further_vouchers`, because the leg
// builders, and `write` for the stock rows, take the first entry of `vouchers_` as this voucher.
void sale_posting::sale_legs() {
  vouchers_.emplace_back();
  // A sale type with its own sale account posts the bill in one sum; without one, the lines are
  // grouped and each rate finds its accounts in `vatsetup`.
  if (!st("sale_ac").empty())
    bill_level_legs();
  else
    per_rate_legs();
  charge_legs();
  party_legs();
}

// Credits the sale in one leg, with the taxes on the accounts of the sale type. The side of the
// sale leg comes from `base`, while `amt` gives its size.
void sale_posting::bill_level_legs() {
  out_voucher& v = vouchers_.front();
  const bool ser = ps("sertax") == "Y" || ps("excise") == "Y";
  const decimal txb = hn("IM_TXB_AMT"), mt = margin_total_, comm = hn("PUR_COMM");
  const decimal base = ser ? txb : txb - mt;
  // The NCCD of the lines is credited by its own leg, so it stays out of the sale leg.
  const decimal amt = !mt.is_zero() ? hn("IM_GRS_AMT") - mt
                      : ser         ? txb - comm - hn("IM_NCCD")
                                    : txb - comm - mt - hn("IM_NCCD");
  leg(v, st("sale_ac"), base > decimal(0) ? "C" : "D", amt, export_on(base::abs(hn("IM_GRS_EXP"))),
      "the sale account of the sale type");
  if (!mt.is_zero()) {
    const decimal m =
        mt - hn("IM_SGSTAMT") - hn("IM_CGSTAMT") - hn("IM_IGSTAMT") - hn("IM_AGSTAMT");
    leg(v, st("margin_cd"), m > decimal(0) ? "C" : "D", m, plain(),
        "the margin account of the sale type");
  }
  // With `ticket` on, these four tax credits are left out of the sale voucher.
  if (ps("ticket") != "Y") {
    if (!hn("IM_SGSTAMT").is_zero())
      leg(v, st("g_sgstcd"), "C", hn("IM_SGSTAMT"), plain(), "the SGST account of the sale type");
    if (!hn("IM_CGSTAMT").is_zero())
      leg(v, st("g_cgstcd"), "C", hn("IM_CGSTAMT"), plain(), "the CGST account of the sale type");
    if (!hn("IM_IGSTAMT").is_zero())
      leg(v, st("g_igstcd"), "C", hn("IM_IGSTAMT"), igst_export_on(base::abs(txb)),
          "the IGST account of the sale type");
    if (!hn("IM_AGSTAMT").is_zero())
      leg(v, st("g_agstcd"), "C", hn("IM_AGSTAMT"), key_form(),
          "the cess account of the sale type");
  }
  // The extra cess of the lines goes with the additional cess, so the voucher balances.
  if (!hn("EXT_CESS").is_zero())
    leg(v, st("g_agstcd"), "C", hn("EXT_CESS"), key_form(), "the cess account of the sale type");
}

// Groups the lines by their four tax rates and the account of the item group, then posts a sale
// leg and its tax legs for each group. Amounts are summed before posting, so ten lines at one rate
// still give one sale leg.
void sale_posting::per_rate_legs() {
  struct group {
    decimal tax1, tax2, tax3, tax4;
    std::string gscode;
    decimal slamt, sgamt, cgamt, igamt, agamt, cess2;
  };
  std::vector<group> groups;
  const bool rev = st("rev_chg") == "Y";
  area* grp = ps("group_post") == "P" ? ledger::open_table_if_exists(s_, "grp_mst", fs_) : nullptr;
  for (const table::row& l : lines_) {
    // Lines with free goods alone have no sale value to post.
    if (post::number(l, "ID_QTY").is_zero()) continue;
    std::string gscode;
    // Accounts by item group apply just to sale types with `sc` "S" and when `group_post` is "P".
    // An item or group that is not found leaves the code empty, and the rate row's account is
    // used.
    if (grp && st("sc") == "S") {
      if (uint32_t ir = item_row(post::text(l, "ID_ICODE"))) {
        const std::string gcode = item_text(ir, "ITEM_GRPCD");
        if (uint32_t gr = gcode.empty() ? 0 : ledger::row_of_code(*grp, "group_code", gcode)) {
          const table::row g = row_at(*grp, gr);
          gscode = post::text(g, st("inv_vr") == "G" ? "GRP_VCODE" : "GRP_RCODE");
        }
      }
    }
    group k{post::number(l, "ID_SGSTRT"),
            post::number(l, "ID_CGSTRT"),
            post::number(l, "ID_IGSTRT"),
            post::number(l, "ID_AGSTRT"),
            gscode,
            {},
            {},
            {},
            {},
            {},
            {}};
    auto it = std::find_if(groups.begin(), groups.end(), [&](const group& g) {
      return g.tax1 == k.tax1 && g.tax2 == k.tax2 && g.tax3 == k.tax3 && g.tax4 == k.tax4 &&
             g.gscode == k.gscode;
    });
    if (it == groups.end()) it = groups.insert(groups.end(), k);
    // NCCD is credited by `charge_legs`, so it is taken off here: a taxable value of 1000 with 10
    // of NCCD adds 990.
    it->slamt += post::number(l, "ID_TAXABLE") - post::number(l, "ID_NCCD");
    it->sgamt += post::number(l, "ID_SGSTAMT");
    it->cgamt += post::number(l, "ID_CGSTAMT");
    it->igamt += post::number(l, "ID_IGSTAMT");
    it->agamt += post::number(l, "ID_AGSTAMT");
    it->cess2 += post::number(l, "ID_EXTCESS");
    // Under reverse charge the three GST amounts are dropped from the group, so no tax legs arise;
    // cess and extra cess are kept.
    if (rev) it->sgamt = it->cgamt = it->igamt = decimal();
  }
  const std::string sc = st("sc");
  // Bills of supply and other kinds take the unregistered categories; any mark but
  // "S" counts as goods.
  setup::sale_scope scope{sc, st("gs") == "S" ? "S" : "G", st("inv_vr") == "G" ? "G" : "U",
                          st("igst_yn")};
  for (const group& g : groups) {
    if (g.slamt.is_zero()) continue;
    out_voucher& v = vouchers_.front();
    // Judged by the summed amounts and not by the rates, so a reverse-charge group counts as
    // untaxed when its category is chosen.
    const bool taxed = sc == "S" ? !(g.sgamt + g.cgamt).is_zero() : !g.igamt.is_zero();
    const std::string cat = setup::sale_category(scope, taxed);
    std::optional<table::row> rr;
    if (!cat.empty())
      rr = sc == "S" ? tax_row("Sale", cat, &g.tax1, &g.tax2, nullptr)
                     : tax_row("Sale", cat, nullptr, nullptr, &g.tax3);
    const std::string rates = sc == "S" ? "SGST " + g.tax1.normalized().str() + "% CGST " +
                                              g.tax2.normalized().str() + "%"
                                        : "IGST " + g.tax3.normalized().str() + "%";
    const std::string src = "the GST sale rate row " + cat + " at " + rates;
    table::row r = rr ? *rr : table::row();
    // A missing rate row does no harm when the item group supplies the sale account and the group
    // has no tax or cess; otherwise an account would be lacking and the bill must be refused.
    if (!rr && (g.gscode.empty() || !g.sgamt.is_zero() || !g.cgamt.is_zero() ||
                !g.igamt.is_zero() || !g.agamt.is_zero() || !g.cess2.is_zero()))
      missing_.push_back(src);
    auto acc = [&](const char* c) { return post::text(r, c); };
    leg(v, g.gscode.empty() ? acc("AC_CODE") : g.gscode, g.slamt > decimal(0) ? "C" : "D", g.slamt,
        export_on(base::abs(hn("IM_TXB_AMT"))), src);
    if (!g.sgamt.is_zero()) leg(v, acc("V_SGSTCD"), "C", g.sgamt, plain(), src + " (SGST)");
    if (!g.cgamt.is_zero()) leg(v, acc("V_CGSTCD"), "C", g.cgamt, plain(), src + " (CGST)");
    if (!g.igamt.is_zero()) leg(v, acc("V_IGSTCD"), "C", g.igamt, plain(), src + " (IGST)");
    if (!g.agamt.is_zero()) leg(v, acc("V_AGSTCD"), "C", g.agamt, plain(), src + " (cess)");
    if (!g.cess2.is_zero()) leg(v, acc("EXT_CESCD"), "C", g.cess2, plain(), src + " (extra cess)");
  }
}

// Adds postage, NCCD, TCS, freight and packing to the sale voucher, each only when its amount is
// not zero. Freight and packing also bring legs for their own GST.
void sale_posting::charge_legs() {
  out_voucher& v = vouchers_.front();
  const bool local = st("sc") == "S";
  auto sign = [](const decimal& x) { return x > decimal(0) ? "C" : "D"; };
  if (!hn("IM_POSTAGE").is_zero())
    leg(v, st("postage"), sign(hn("IM_POSTAGE")), hn("IM_POSTAGE"), export_on(hn("IM_POSTAGE")),
        "the postage account of the sale type");
  // The NCCD and TCS legs carry no GR date.
  const changes no_grdt = {{"vou_grdt", value(base::date())}};
  if (!hn("IM_NCCD").is_zero())
    leg(v, st("nccd_cd"), "C", hn("IM_NCCD"), key_form(), "the NCCD account of the sale type",
        no_grdt);
  if (!hn("IM_TCSAMT").is_zero()) {
    leg(v, st("tcs_code"), "C", hn("IM_TCSAMT"), plain(), "the TCS account of the sale type",
        no_grdt);
  }
  // Posts one charge and then its tax. A charge without tax needs no rate row, so none is looked
  // up or reported missing.
  auto charge = [&](const char* amt_col, const char* acc_col, const char* rate_col,
                    const char* tax_col, const std::string& what, bool cgst_key) {
    const decimal amt = hn(amt_col);
    if (amt.is_zero()) return;
    leg(v, st(acc_col), sign(amt), amt, plain(), "the " + what + " account of the sale type");
    const decimal tax = hn(tax_col);
    if (tax.is_zero()) return;
    const decimal rate = hn(rate_col);
    std::optional<table::row> r = charge_row(rate);
    const std::string src = "the GST sale rate row at " + rate.normalized().str() + "% for " + what;
    if (!r) missing_.push_back(src);
    const table::row x = r ? *r : table::row();
    if (local) {
      // An odd tax cannot be split evenly to two decimals. SGST gets the rounded half and CGST
      // whatever remains, so the two legs for a tax of 10.01 still add up to 10.01 and the voucher
      // balances.
      const decimal half = base::round(tax.div(decimal(2), 4), 2);
      leg(v, post::text(x, "V_SGSTCD"), sign(half), half, plain(), src + " (SGST)");
      leg(v, post::text(x, "V_CGSTCD"), sign(half), base::abs(tax) - base::abs(half),
          cgst_key ? key_form() : plain(), src + " (CGST)");
    } else {
      leg(v, post::text(x, "V_IGSTCD"), sign(tax), tax, plain(), src + " (IGST)");
    }
  };
  charge("IM_FRTAMT", "d_code", "FRT_GSTRT", "FRT_GSTTAX", "freight", false);
  charge("IM_PACKING", "packing", "PK_GSTRT", "PK_GSTTAX", "packing", true);
}

// Closes the sale voucher with the buyer's side and the round-off, after the sale, tax and charge
// legs. Its narration is built from the bill key or the printed number, with the foreign amount
// for an export bill.
void sale_posting::party_legs() {
  out_voucher& v = vouchers_.front();
  const decimal net = hn("IM_NET_AMT");
  const bool outside = st("sc") == "O";
  std::string nar;
  if (export_bill()) {
    nar = printed_.empty() ? key_form() + tail(hn("IM_NET_EXP"))
                           : word() + printed_ + tail(base::abs(hn("IM_GRS_EXP")));
  } else {
    if (printed_.empty()) {
      nar = key_form();
      const std::string order = alltrim(post::text(h_, "C_ORDER"));
      if (!order.empty()) nar += " ORDER NO " + order;
      if (!alltrim(ht("IM_NARR")).empty()) nar += " " + alltrim(ht("IM_NARR"));
    } else {
      nar = word() + printed_;
    }
    // With `wexa` on, the group name of the first line that has a quantity is added; the loop ends
    // at that line even if its item has no group name.
    if (ps("wexa") == "Y") {
      for (const table::row& l : lines_) {
        if (post::number(l, "ID_QTY").is_zero()) continue;
        if (uint32_t ir = item_row(post::text(l, "ID_ICODE"))) {
          const std::string g = alltrim(item_text(ir, "ITEM_GRPNM"));
          if (!g.empty()) nar = rtrim(nar) + " [ " + g + " ]";
        }
        break;
      }
    }
  }
  // A cash memo debits the company's cash account in place of the party.
  const std::string acct = cash_memo() ? ctx_.company.org_cc : ht("IM_CCODE");
  // For `sc` "O" the IGST is not claimed from the party but debited to the refund account below. A
  // net of 1180 with 180 of IGST debits the party 1000 and the refund account 180.
  leg(v, acct, net > decimal(0) ? "D" : "C", outside ? net - hn("IM_IGSTAMT") : net, nar,
      cash_memo() ? "the cash account of the company" : "the party of the bill");
  if (outside && !hn("IM_IGSTAMT").is_zero())
    leg(v, ps("igst_ref"), "D", hn("IM_IGSTAMT"), export_on(base::abs(hn("IM_TXB_AMT"))),
        "the IGST Refund A/c of the settings");
  // The net amount already contains the round-off, so a positive one is credited and a negative
  // one debited to make the sides meet.
  if (!hn("IM_RO").is_zero())
    leg(v, st("r_code"), hn("IM_RO") > decimal(0) ? "C" : "D", hn("IM_RO"),
        export_on(base::abs(hn("IM_RO"))), "the round-off account of the sale type");
}

// Builds the vouchers that go with the bill but stand apart from the sale: scheme claim, advance,
// UPI payment, duty drawback and ticket purchase. Each is a balanced voucher with its own number,
// and each depends on a setting, an amount or both.
void sale_posting::further_vouchers() {
  const std::string party = ht("IM_CCODE");
  const std::string tct = cash_memo() ? "C" : "T";
  if (ps("dis_clm") == "Y") {
    // Both accounts join the list for the account totals even when no claim voucher is made.
    accounts_.insert(alltrim(ht("IM_SCHAC")));
    accounts_.insert(alltrim(st("claim_ac")));
    if (!ht("IM_SCHAC").empty() && !hn("IM_SCHAMT").is_zero()) {
      out_voucher v;
      // This voucher takes the number straight after the one before it, without `numbers` asking
      // for the highest number again.
      v.follows = true;
      leg(v, st("claim_ac"), "D", hn("IM_SCHAMT"), key_form(), "the claim account of the sale type",
          {}, tct);
      leg(v, ht("IM_SCHAC"), "C", hn("IM_SCHAMT"), key_form(), "the scheme account", {}, tct);
      vouchers_.push_back(std::move(v));
    }
  }
  const bool credit = ht("IM_BC") == "B";
  // Advance and UPI vouchers belong to credit bills, those with "B" in `IM_BC`; on other bills the
  // amounts give no voucher.
  if (ps("adv_post") == "Y" && credit && !hn("ADVANCE").is_zero()) {
    out_voucher v;
    std::string nar = "CASH RECED. AGT. BILL NO. " + key_text();
    changes more;
    if (export_bill())
      nar += " " + ht("IM_CURR") + " " + post::num_text(hn("IM_NET_AMT"), 12, 2) + " @ Rs. " +
             post::num_text(hn("IM_CURRS"), 10, 2);
    else if (!printed_.empty())
      nar = "BILL NO. " + printed_;
    // An export advance is taken in rupees on both legs.
    leg(v, party, "C", hn("ADVANCE"), nar, "the party of the bill", more, "C");
    leg(v, ctx_.company.org_cc, "D", hn("ADVANCE"), nar, "the cash account of the company", more,
        "C");
    vouchers_.push_back(std::move(v));
  }
  if (ps("adv_post") == "Y" && credit && !hn("IM_UPIAMT").is_zero()) {
    out_voucher v;
    const std::string nar =
        "PAYMENT RECED. AGT. BILL NO. " + key_text() + " " + alltrim(ht("IM_UPINARR"));
    leg(v, party, "C", hn("IM_UPIAMT"), nar, "the party of the bill", {}, "T");
    leg(v, ht("IM_UPIAC"), "D", hn("IM_UPIAMT"), nar, "the Bank/Upi account of the bill", {}, "T");
    vouchers_.push_back(std::move(v));
  }
  if (!hn("DUTY_DRAW").is_zero()) {
    out_voucher v;
    const std::string nar = "DUTY DRAW BACK AGT. BILL NO. " + key_text();
    leg(v, ps("dutyac"), "C", hn("DUTY_DRAW"), nar, "the Duty Drawback account of the settings", {},
        "T");
    leg(v, ps("dutyrccd"), "D", hn("DUTY_DRAW"), nar,
        "the Drawback Recoverable account of the settings", {}, "T");
    vouchers_.push_back(std::move(v));
  }
  if (ps("ticket") == "Y" && !hn("PUR_AMT").is_zero()) {
    out_voucher v;
    const std::string supplier = ht("PUR_PCODE");
    table::row sup;
    if (uint32_t r = ledger::row_of_code(*act_, "act_code", supplier)) sup = row_at(*act_, r);
    const std::string gstin = post::text(sup, "AM_GSTIN");
    // The first two characters of a GSTIN are the state code. A supplier without a GSTIN, or
    // without an account row, is treated as one from another state.
    const bool same_state =
        !gstin.empty() && gstin.substr(0, 2) == alltrim(ctx_.company.org_gstin).substr(0, 2);
    const std::string purchase = ps(same_state ? "tkt_pstcd" : "tkt_pctcd");
    // The STR row is sought by half the commission GST rate and the STC row by the full rate: 18
    // looks for SGST 9 and for IGST 18.
    const decimal cg = hn("COMM_GST"), half = cg.div(decimal(2), 3);
    std::optional<table::row> str = tax_row("Purc", "STR", &half, nullptr, nullptr);
    std::optional<table::row> stc = tax_row("Purc", "STC", nullptr, nullptr, &cg);
    // The service charge uses the STR row when the commission has SGST and the STC row otherwise.
    // An absent row gives an empty account, which is reported only if the leg has an amount.
    const table::row service =
        !hn("COMM_SGST").is_zero() ? str.value_or(table::row()) : stc.value_or(table::row());
    const std::string nar = "BILL NO. " + alltrim(ht("PUR_BNO"));
    const std::string ctct = cash_memo() ? "C" : "T";
    // These columns replace the sale's own: the voucher shows the supplier and his bill number.
    // The "PV" mark and the bill's key in `vou_drcrno` are what `take_back` later searches for, so
    // both must stay on the legs.
    const changes pv = {
        {"vou_scode", value(supplier)},   {"vou_bno", value(alltrim(ht("PUR_BNO")))},
        {"vou_ref", value("")},           {"vou_bdt", value(hd("PUR_BDT"))},
        {"vou_sptag", value("PV")},       {"vou_drcrno", value(key_text())},
        {"vou_tpt", value("")},           {"vou_grno", value("")},
        {"vou_grdt", value(base::date())}};
    changes with_ref = pv;
    put(with_ref, "vou_ref", value(std::to_string(num_)));
    auto tleg = [&](const std::string& acc, const char* dc, const decimal& amt,
                    const std::string& desc, const std::string& src, const changes& more,
                    const std::string& mark) {
      // Zero amounts are skipped before `leg` is called, so an account that is not set matters
      // only when something would be posted to it.
      if (!amt.is_zero()) leg(v, acc, dc, amt, desc, src, more, mark);
    };
    tleg(purchase, "D", hn("PUR_AMT"), nar, "the ticket purchase account of the settings", pv, "T");
    tleg(ps("pur_comcd"), "C", hn("PUR_COMM"), nar, "the commission account of the settings",
         with_ref, ctct);
    tleg(ps("pur_tdscd"), "D", hn("PUR_TDSAMT"),
         nar + " TDS ON " + post::num_text(hn("PUR_COMM"), 10, 2) + " @ " +
             post::num_text(hn("PUR_TDSRT"), 5, 2) + "%" + " " +
             alltrim(post::text(sup, "AM_NAME")),
         "the TDS account of the settings", pv, "T");
    changes service_cols = pv;
    put(service_cols, "vou_pos", value(""));
    put(service_cols, "vou_user", value(""));
    tleg(post::text(service, "AC_CODE"), "D", hn("PUR_SERV"), nar,
         "the GST purchase rate row for the service charge", service_cols, "T");
    const table::row strr = str.value_or(table::row()), stcr = stc.value_or(table::row());
    tleg(post::text(strr, "V_SGSTCD"), "D", hn("COMM_SGST"), nar, "the STR purchase rate row", pv,
         ctct);
    tleg(post::text(strr, "V_CGSTCD"), "D", hn("COMM_CGST"), nar, "the STR purchase rate row",
         with_ref, ctct);
    tleg(post::text(stcr, "V_IGSTCD"), "D", hn("COMM_IGST"), nar, "the STC purchase rate row",
         with_ref, ctct);
    // The sides are the reverse of the sale's round-off, because here the supplier's net amount
    // stands on the credit side.
    tleg(st("r_code"), hn("PUR_RO") > decimal(0) ? "D" : "C", hn("PUR_RO"), nar,
         "the round-off account of the sale type", pv, "T");
    changes sup_cols = pv;
    put(sup_cols, "vou_tdson", value(hn("PUR_COMM")));
    put(sup_cols, "vou_tdsrt", value(hn("PUR_TDSRT")));
    put(sup_cols, "vou_tdsamt", value(hn("PUR_TDSAMT")));
    tleg(supplier, "C", hn("PUR_NETAMT"), nar, "the ticket supplier", sup_cols, "T");
    v.header = !hn("PUR_NETAMT").is_zero();
    if (!v.legs.empty()) vouchers_.push_back(std::move(v));
  }
}

// --- lines

static bool moves_goods(const area& c) {
  // Quantity and free quantity are added before the test, so a line with free goods alone counts.
  // The count, the check and the copy of the lines share this test, and `line_rows` skips lines by
  // the same rule.
  return !(c.get("id_qty").number() +
           (c.column("id_free") < 0 ? decimal() : c.get("id_free").number()))
              .is_zero();
}

// Goes through the entered lines once and derives what hangs on them: the mail text, the item
// quantities, the stock rows and the challan marks. The line rows themselves are not built here,
// only the key columns that `write` puts on the copied ones.
void sale_posting::line_rows() {
  changes keys = {{"id_num", value(num_)},
                  {"id_vr", value(kind_)},
                  {"id_sr", value(series_)},
                  {"id_date", value(vdate_)},
                  {"id_ccode", value(ht("IM_CCODE"))},
                  {"id_gs", value(ht("IM_GS"))}};
  if (!printed_.empty()) keys.emplace_back("id_prefix", value(printed_));
  // Columns that the line table does not have are dropped here, so `check_all` and the copy work
  // with the same list.
  line_keys_ = post::known(*bd_, keys);
  const std::string pty = alltrim(ht("IM_PTY"));
  const bool gluto = ps("gluto") == "Y";
  const std::string nart = word() + (printed_.empty() ? key_text() : printed_) + " TO " + pty;
  const std::string free_nart = printed_.empty() ? word() + key_text() + " F.O.C. TO " + pty : nart;
  const std::string ref = base::padl(std::to_string(num_), 10, '0');
  for (const table::row& l : lines_) {
    const decimal qty = post::number(l, "ID_QTY"), fr = post::number(l, "ID_FREE");
    if ((qty + fr).is_zero()) continue;
    mesg_ += " " + alltrim(post::text(l, "ID_INAME") + " " + post::text(l, "ID_IDESC")) + " Qty " +
             post::num_text(qty, 9, 3) + " Amt " +
             post::num_text(post::number(l, "ID_AMT"), 10, 2) + "\r";
    ++line_count_;

    const std::string code = post::text(l, "ID_ICODE");
    if (writes_stock_) items_list_.insert(alltrim(code));
    const uint32_t ir = writes_stock_ ? item_row(code) : 0;
    // The item total moves even when `SHOWSTK` keeps the line out of the stock rows below.
    if (keeps_stock_ && ir) item_delta_[code] += qty + fr;
    // An item marked "N" in `SHOWSTK` leaves no stock row unless `unstocked_rows_` asks for it; a
    // code that is not in `items` does get one.
    const bool kept =
        writes_stock_ && (unstocked_rows_ || !ir || item_text(ir, "SHOWSTK") != "N");
    if (kept) {
      const decimal taxable = post::number(l, "ID_TAXABLE");
      // Stock is valued in rupees: an export line of 100 at a rate of 83.25 is stored as 8325.00.
      // Other lines use the taxable value, or the plain amount when the taxable value is zero.
      const decimal amt = export_bill() ? base::round(post::number(l, "ID_AMT") * hn("IM_CURRS"), 2)
                                        : (taxable.is_zero() ? post::number(l, "ID_AMT") : taxable);
      changes common = {{"mrt_date", value(vdate_)},
                        {"mrt_type", value(doc_.type)},
                        {"mrt_ref", value(ref)},
                        {"mrt_vr", value(kind_)},
                        {"mrt_sr", value(series_)},
                        {"mrt_io", value(doc_.io)},
                        {"mrt_acode", value(ht("IM_CCODE"))},
                        {"mrt_icode", value(code)},
                        {"mrt_unit", value(post::text(l, "ID_UNIT"))},
                        {"mrt_hsn", value(post::text(l, "ID_HSN"))},
                        {"mrt_batch", value(post::text(l, "ID_BATCH"))}};
      const std::pair<const char*, const char*> taxes[] = {
          {"mrt_sgrt", "ID_SGSTRT"},   {"mrt_sgamt", "ID_SGSTAMT"}, {"mrt_cgrt", "ID_CGSTRT"},
          {"mrt_cgamt", "ID_CGSTAMT"}, {"mrt_igrt", "ID_IGSTRT"},   {"mrt_igamt", "ID_IGSTAMT"},
          {"mrt_agrt", "ID_AGSTRT"},   {"mrt_agamt", "ID_AGSTAMT"}};
      changes main = common;  // a free-goods row carries no value and no tax
      for (const auto& [to, from] : taxes) put(main, to, value(post::number(l, from)));
      put(main, "mrt_qty", value(qty));
      put(main, "mrt_rate", value(post::number(l, "ID_RATE")));
      put(main, "mrt_amt", value(amt));
      put(main, "mrt_idesc", value(post::text(l, "ID_IDESC")));
      put(main, "mrt_nart", value(nart));
      // With `gluto` on, free goods stay on the main row in `mrt_free`. Otherwise they get a row
      // of their own, so 10 sold with 2 free give one row of 10 and one of 2.
      if (gluto) put(main, "mrt_free", value(fr));
      new_stock_.push_back(std::move(main));
      if (!gluto && !fr.is_zero()) {
        changes f = common;
        put(f, "mrt_qty", value(fr));
        put(f, "mrt_nart", value(free_nart));
        new_stock_.push_back(std::move(f));
      }
    }
    const decimal chl = post::number(l, "ID_CHLNO");
    if (chl_ && !chl.is_zero()) {
      if (uint32_t c = challan_row(chl)) {
        // Replaces the freeing mark that `take_back` may have set on the same challan row.
        chl_marks_[c] = {{"inv_ok", value("Y")}};
        if (doc_.challan_bill)
          chl_marks_[c].insert(
              chl_marks_[c].end(),
              {{"inv_no", value(num_)}, {"inv_dt", value(vdate_)}, {"inv_vr", value(kind_)}});
      }
    }
  }
}

// --- numbers

long long sale_posting::highest_bill() {
  // Finds the highest number by walking the tag backwards from the end of this kind and series, so
  // it need not read the bills one by one.
  table::order& o = ledger::tag_of(*bm_, "imvrnum");
  const std::string k =
      ledger::key_prefix(*bm_, "imvrnum", {{"im_vr", value(kind_)}, {"im_sr", value(series_)}});
  std::string top = k;
  // Filling the key with the highest byte makes it sort after the real keys of this prefix, and
  // `before` then starts at the last of them.
  top.resize(static_cast<size_t>(o.key_len()), '\xff');
  const table::tag_store& t = o.entries();
  const uint32_t rows = bm_->reccount();
  for (auto e = t.before({top, std::numeric_limits<uint32_t>::max()});
       e && e->key.compare(0, k.size(), k) == 0; e = t.before(*e)) {
    // Entries that point past the row count read above have no row to go to, so the walk passes
    // over them, as it does over deleted bills.
    if (e->recno > rows) continue;
    bm_->go(e->recno);
    if (bm_->deleted() || series_of(*bm_, "im_sr") != series_) continue;
    return bm_->get("im_num").number().to_ll();
  }
  // With no bill in the series the result is 0, and the caller's + 1 starts it at 1.
  return 0;
}

// Tells whether a bill with this key is in the table. It moves the row pointer of `bm`, so the
// caller must not rely on its place afterwards.
static bool bill_exists(area& bm, const std::string& kind, const std::string& series, long long n) {
  const std::string key = ledger::key_prefix(
      bm, "imvrnum", {{"im_vr", value(kind)}, {"im_sr", value(series)}, {"im_num", value(n)}});
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", key)) {
    bm.go(r);
    if (series_of(bm, "im_sr") == series) return true;
  }
  return false;
}

// The highest voucher number of the date over all types, the stored bill's legs
// (which this posting removes) left out, + 1.
long long sale_posting::next_voucher(base::date d) {
  return posting_->next_voucher(d, old_leg_set_);
}

// Gives the vouchers their numbers once all of them are built, so vouchers that were not needed
// leave no gaps.
void sale_posting::numbers() {
  long long next = next_voucher(vdate_);
  for (out_voucher& v : vouchers_) {
    // The table does not yet hold the numbers given out in this loop, so a fresh look may return
    // one of them; the larger of the two values prevents a repeat.
    if (&v != &vouchers_.front() && !v.follows) next = std::max(next, next_voucher(vdate_));
    v.no = next;
    // If the closing number is N, the voucher after N - 1 gets N + 1.
    next = next + 1 == closing_no ? next + 2 : next + 1;
  }
}

// --- checks and writing

void sale_posting::check_all() {
  // Everything that can be refused is tested here, before `write` changes a table. An account that
  // is not set is reported first, as it says more to the user than a later message would.
  if (!missing_.empty())
    throw base::failure("The bill was not saved: no account is set for " + missing_.front() + ".");
  for (const out_voucher& v : vouchers_) {
    decimal dr, cr;
    // Each voucher must balance exactly, with no tolerance. The amounts carry no sign, so the side
    // alone decides which sum they join.
    for (const changes& l : v.legs)
      (post::get(l, "vou_dc").text() == "D" ? dr : cr) += post::get(l, "vou_amt").number();
    if (dr != cr)
      throw base::failure("The bill was not saved: its voucher does not balance (debit " +
                          dr.str(2) + ", credit " + cr.str(2) + ").");
    for (const changes& l : v.legs) post::check_fits(*vou_, "vou_trn", post::known(*vou_, l));
  }
  // Deleting and cancelling leave `head_` empty, and there is no new header to measure.
  if (!head_.empty()) post::check_fits(*bm_, doc_.head, post::known(*bm_, head_));
  if (tmpbill_ && line_count_) {
    // The lines go through the by-name copy, which refuses what does not fit.
    post::check_fits(*bd_, doc_.lines, line_keys_);
    const uint32_t keep = tmpbill_->recno();
    const gst::shared_columns shared(*tmpbill_, *bd_);
    try {
      for (uint32_t r = 1; r <= tmpbill_->reccount(); ++r) {
        tmpbill_->go(r);
        // The values are thrown away; the call is made for the error it raises when a value does
        // not fit.
        if (!tmpbill_->deleted() && moves_goods(*tmpbill_)) shared.values(*tmpbill_, *bd_);
      }
    } catch (const table::table_error& e) {
      throw base::failure(std::string("The bill was not saved: ") + e.what());
    }
    if (keep >= 1 && keep <= tmpbill_->reccount()) tmpbill_->go(keep);
  }
  for (const changes& l : new_stock_) post::check_fits(*mr_, "mr_trn", post::known(*mr_, l));
  if (items_)
    for (const auto& [code, d] : item_delta_) {
      // Codes enter `item_delta_` only when the item has a row, so the row number is not 0 here.
      const uint32_t ir = item_row(code);
      const ledger::item_move m =
          ledger::stock_move(doc_.type, kind_, std::string_view(doc_.io) == "I", d);
      // The totals are tried out as they would stand after the posting, the closing stock being
      // opening plus additions less sales: 100 + 50 - 45 gives 105.
      const decimal add = item_number(ir, "ITEM_ADD") + m.add;
      const decimal sale = item_number(ir, "ITEM_SALE") + m.sale;
      post::check_fits(*items_, "items",
                       {{"item_add", value(add)},
                        {"item_sale", value(sale)},
                        {"item_cls", value(item_number(ir, "ITEM_OQTY") + add - sale)}});
    }
}

// Runs one posting from start to end. Refusals that need no table come first, then the reading of
// the lines, and from the posting hold onwards nobody else can change the numbers and rows the
// bill depends on.
void sale_posting::run() {
  kind_ = bill_.kind;
  // The series is one character; an empty one becomes a blank so that it compares equal to what
  // `series_of` gives.
  series_ = bill_.series.empty() ? " " : bill_.series.substr(0, 1);
  h_ = bill_.header;
  old_num_ = post::number(h_, "IM_NUM").to_ll();
  num_ = old_num_;
  const bool adds = mode_ == 1 || mode_ == 2 || mode_ == 6;
  // Add and modify judge the net just entered, while the other modes judge the one in the header
  // they were given.
  const decimal net = mode_ == 1 || mode_ == 2 ? entered_net() : hn("IM_NET_AMT");

  // A zero bill eliminates the bill: refused to a user without the invoice delete
  // right, and a new one is not saved at all. The save mode must be one this
  // posting knows.
  if (alltrim(ctx_.user.org_indel) == "N" && (net.is_zero() || (delete_needs_right_ && mode_ == 3)))
    throw base::failure(not_authorised);
  // Ends before any table is opened: with the refusal text if one is set, otherwise silently and
  // with nothing saved.
  if ((mode_ == 1 || mode_ == 2) && net.is_zero()) {
    if (!zero_net_refusal_.empty()) throw base::failure(zero_net_refusal_);
    return;
  }
  if (mode_ != 1 && mode_ != 2 && mode_ != 3 && mode_ != 6 && mode_ != 7)
    throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");

  open_tables();
  find_sale_type();
  if (area* lines = given_; lines && adds) {
    tmpbill_ = lines;
    const uint32_t keep = lines->recno();
    // The line columns the posting reads (and nothing else), taken once per line.
    static constexpr const char* read[] = {
        "ID_AGSTAMT", "ID_AGSTRT", "ID_AMT",     "ID_CGSTAMT", "ID_CGSTRT",  "ID_CHLNO",
        "ID_EXTCESS", "ID_FREE",   "ID_IGSTAMT", "ID_IGSTRT",  "ID_MARGIN",  "ID_NCCD",
        "ID_QTY",     "ID_RATE",   "ID_SGSTAMT", "ID_SGSTRT",  "ID_TAXABLE", "ID_BATCH",
        "ID_HSN",     "ID_ICODE",  "ID_IDESC",   "ID_INAME",   "ID_UNIT",    "ID_TAX"};
    // The column places are looked up once and reused for each line; a column the table lacks is
    // left out of the row.
    std::vector<std::pair<const char*, size_t>> cols;
    for (const char* c : read)
      if (const int i = lines->column(c); i >= 0) cols.emplace_back(c, static_cast<size_t>(i));
    lines->scan([&](area& a) {
      table::row r;
      for (const auto& [name, i] : cols) r.emplace(name, a.get(i));
      lines_.push_back(std::move(r));
    });
    if (keep >= 1 && keep <= lines->reccount()) lines->go(keep);
  }
  // `bill_level_legs` takes the margin from this sum, so it has to be complete before the legs are
  // built.
  for (const table::row& l : lines_) margin_total_ += post::number(l, "ID_MARGIN");

  // Everything below runs in one hold of the voucher table's append lock (the
  // posting hold) and of the bill table's append lock.
  std::optional<ledger::posting> posting(std::in_place, s_, ctx_, fs_);
  posting_ = &*posting;
  // The bill table is held before the number is tested, so another station cannot take the same
  // number between the test and the append.
  posting->hold(*bm_);
  if (mode_ != 1) find_stored();
  take_back();

  vdate_ = hd("IM_DATE");
  if (adds) {
    // A new bill whose number is taken moves on by itself: if 57 is taken and the highest is 60,
    // it becomes 61. A number chosen in mode 6 is refused instead, as the user asked for exactly
    // that one.
    if (mode_ == 1 && bill_exists(*bm_, kind_, series_, num_)) num_ = highest_bill() + 1;
    if (mode_ == 6 && bill_exists(*bm_, kind_, series_, bill_.newnum))
      throw base::failure("The bill number " + std::to_string(bill_.newnum) + " is taken.");
    header_values();
    // Every header value that is a column of the table, memo columns apart.
    for (const auto& [col, v] : h_) {
      const int i = bm_->column(col);
      if (i < 0) continue;
      const char type = bm_->layout()[static_cast<size_t>(i)].type;
      if (type != 'M' && type != 'G' && type != 'W') head_.emplace_back(col, v);
    }
    consignee_and_party(head_);
    // The consignee columns go back into `h_`, because the narration of the party leg reads the
    // order number from there.
    for (const auto& [c, v] : head_) h_[base::upper(c)] = v;
    try {
      printed_ = printed_number(head_);
    } catch (const base::failure& e) {
      throw base::failure(std::string("The bill was not saved: ") + e.what());
    }
    // The printed number can join the header only now, since its formula is worked out from the
    // other columns in `head_`.
    if (!printed_.empty()) put(head_, "im_prefix", value(printed_));
    if (mode_ != 6 && bm_->column("im_notpad") >= 0)
      put(head_, "im_notpad", value(bill_.consignee.notepad));
    mesg_ = "Bill no. " + kind_ + "-" + std::to_string(num_) + " Date " + vdate_.dmy() +
            " Net Bill " + post::num_text(hn("IM_NET_AMT"), 12, 2) + "\r";
    if (!ht("IM_GRNO").empty())
      mesg_ += " Vide GR. No. " + alltrim(ht("IM_GRNO")) + " Tpt: " + alltrim(ht("IM_TPT")) + "\r";
    sale_legs();
    line_rows();
    further_vouchers();
    // Built after the number is final, so the audit entry names the bill as it is saved.
    audit_ = ledger::audit_entry{doc_.audit,   key_text(), vdate_,           mode_ == 1,
                                 ht("IM_PTY"), oldpty_,    hn("IM_NET_AMT"), oldnet_};
    numbers();
  }
  check_all();
  write();
  // The mail and the SMS form run after the locks are given back.
  posting.reset();
  posting_ = nullptr;
  closing();
}

// Builds the vouchers and stock rows a bill should have, from its header and the given lines,
// without writing them. No hold is taken and neither `numbers` nor `check_all` runs, so the
// vouchers have no numbers yet and legs without an account are listed in `missing` instead of
// raising a failure.
rebuilt_bill sale_posting::rebuild(std::vector<table::row> lines) {
  kind_ = bill_.kind;
  series_ = bill_.series.empty() ? " " : bill_.series.substr(0, 1);
  h_ = bill_.header;
  old_num_ = num_ = post::number(h_, "IM_NUM").to_ll();
  open_tables();
  find_sale_type();
  lines_ = std::move(lines);
  vdate_ = hd("IM_DATE");
  sale_legs();
  line_rows();
  further_vouchers();
  rebuilt_bill out;
  out.vouchers = std::move(vouchers_);
  out.stock = std::move(new_stock_);
  out.accounts = std::move(accounts_);
  out.missing = std::move(missing_);
  return out;
}

// Puts the collected rows into one document and posts it. Nothing is decided about amounts here;
// each mode only chooses which rows go, change or come.
void sale_posting::write() {
  const bool adds = mode_ == 1 || mode_ == 2 || mode_ == 6;
  ledger::document d;
  d.undone = bill_undone;
  d.undone_later = bill_undone_later;
  d.check_accounts = false;  // missing_ names the source of a leg without an account

  ledger::table_writes head{doc_.head};
  // A modified bill is removed and appended anew, whereas modes 6 and 7 change the header in its
  // place.
  if (mode_ == 2 || mode_ == 3) head.removes.push_back(old_head_);
  const changes complete = {{"im_ok", value("Y")}, {"im_user", value(ctx_.user.user_name)}};
  if (mode_ == 6) {
    changes c = head_;
    c.insert(c.end(), complete.begin(), complete.end());
    head.updates.emplace_back(old_head_, std::move(c));
  } else if (mode_ == 7) {
    head.updates.emplace_back(
        old_head_, changes{{"im_cancel", value("Y")}, {"im_reason", value(ht("IM_REASON"))}});
  } else if (adds) {
    head.appends.push_back(head_);
    // The mark that the bill is in the books comes last.
    head.last.emplace_back(0, complete);
  }

  ledger::table_writes lines{doc_.lines};
  // Mode 6 rewrites the lines as well, because their key columns carry the bill number.
  if (mode_ != 7) lines.removes = old_lines_;
  for (const auto& [r, c] : line_marks_) lines.updates.emplace_back(r, c);
  if (adds && line_count_) {
    // The number of rows announced must match what the copy writes, so both use `moves_goods` over
    // the same table.
    uint32_t n = 0;
    for (uint32_t r = 1; r <= tmpbill_->reccount(); ++r) {
      tmpbill_->go(r);
      if (!tmpbill_->deleted() && moves_goods(*tmpbill_)) ++n;
    }
    lines.copied = n;
    lines.copy = [this](area& bd) {
      gst::save_lines(*tmpbill_, bd, line_keys_, table::condition(moves_goods));
    };
  }

  ledger::table_writes stock{"mr_trn"};
  // A cancelled bill loses its stock rows and vouchers like a deleted one, though its header and
  // lines remain.
  stock.removes = old_stock_;
  ledger::table_writes legs{"vou_trn"};
  legs.removes = old_legs_;
  ledger::table_writes heads{"vou_mst"};
  heads.removes = old_mst_;
  if (adds) {
    for (changes l : new_stock_) {
      // Stock rows carry the number of the sale voucher, which is known only after `numbers` has
      // run.
      put(l, "mrt_num", value(vouchers_.front().no));
      stock.appends.push_back(std::move(l));
    }
    for (const out_voucher& v : vouchers_) {
      ledger::voucher out;
      out.key = {vdate_, doc_.type, v.no};
      out.legs = v.legs;
      out.header = v.header;
      out.running_totals = false;
      d.vouchers.push_back(std::move(out));
    }
  }

  ledger::table_writes challans{"chlmst"};
  for (const auto& [r, c] : chl_marks_) challans.updates.emplace_back(r, c);
  ledger::table_writes party{"actmst"};
  if (adds && !party_changes_.empty())
    if (uint32_t r = ledger::row_of_code(*act_, "act_code", alltrim(ht("IM_CCODE"))))
      party.updates.emplace_back(r, party_changes_);

  for (const auto& [code, delta] : item_delta_)
    if (item_row(code)) {
      // Added up and not assigned, since two keys may be the same code once trimmed.
      d.item_moves[alltrim(code)] +=
          ledger::stock_move(doc_.type, kind_, std::string_view(doc_.io) == "I", delta);
    }
  // The header table must stay first: the row number of the saved bill is read from the first
  // table below.
  d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
              std::move(heads)};
  if (!challans.updates.empty()) d.tables.push_back(std::move(challans));
  if (!party.updates.empty()) d.tables.push_back(std::move(party));
  d.accounts = accounts_;
  // The items are passed on only when the company keeps stock; otherwise the list stays out of the
  // document.
  if (keeps_stock_) d.items = items_list_;
  d.stock = single_user_ || stock_networked_;
  d.later = totals_later_;
  if (adds && audited_) d.audit = audit_;
  posting_->post(d);
  // Add and modify append the header, so its row is the one just written; the other modes keep the
  // old row.
  head_row_ = mode_ == 1 || mode_ == 2 ? d.tables.front().written.front() : old_head_;
}

// Brings the caller's bill into line with what was saved and then sends the messages. It runs
// after the locks are released, so a slow mail cannot hold up other stations.
void sale_posting::closing() {
  bm_->clear_filter();
  if (mode_ == 1 || mode_ == 2 || mode_ == 6) {
    // The header goes back with its final number and mark, which may differ from what was entered
    // when the number had been taken.
    bill_.header = h_;
    bill_.header["IM_NUM"] = value(num_);
    bill_.header["IM_OK"] = value("Y");
    bill_.header["IM_USER"] = value(ctx_.user.user_name);
    bm_->go(head_row_);
  }
  // The form shows the saved bill again before it is changed once more.
  bill_.shown = {};
  // Deleted and cancelled bills send neither mail nor SMS.
  if (mode_ == 3 || mode_ == 7) return;
  if (hooks_.mail && ps("auto_mail") == "Y") {
    std::string to;
    if (uint32_t r = ledger::row_of_code(*act_, "act_code", alltrim(ht("IM_CCODE"))))
      to = alltrim(post::text(row_at(*act_, r), "AM_EMAIL"));
    // A party without a mail address has its mail sent to the address in the company's `org_ph3`.
    if (to.empty()) to = alltrim(ctx_.company.org_ph3);
    sale_mail m{data::setting(s_, "stamp", "ymail"), data::setting(s_, "stamp", "ypswd"), to,
                kind_ + "-" + base::padl(std::to_string(num_), 10) + " Dated " + vdate_.dmy() +
                    " Party " + alltrim(ht("IM_PTY")),
                mesg_};
    try {
      hooks_.mail(m);
    } catch (const std::exception&) {
      // The mail is silent: a failure to send leaves the posting complete.
    }
  }
  // The SMS form opens for new bills alone, and not for account "0001".
  if (hooks_.sms && mode_ == 1 && data::setting(s_, "setup", "autosms") == "Y" &&
      alltrim(ht("IM_CCODE")) != "0001")
    hooks_.sms();
}

}  // namespace detail

// Each call uses a fresh `sale_posting`, because its members gather rows and sums as it runs and
// are not cleared for a second bill.
void gstpost1(table::session& s, runtime::context& ctx, sale_bill& bill, table::area* lines,
              const post_hooks& hooks, table::filesystem& fs) {
  detail::sale_posting(s, ctx, bill, lines, hooks, fs).run();
}

// Gives the line rows of one bill in key order. The posting and `shown_bill` both use it, so the
// lines recorded when a bill is shown are chosen by the same rule as those checked on saving. It
// leaves `bd` on another row.
std::vector<uint32_t> bill_lines(area& bd, const std::string& kind, const std::string& series,
                                 long long num) {
  std::vector<uint32_t> out;
  const std::string key = ledger::key_prefix(
      bd, "idvrnum", {{"id_vr", value(kind)}, {"id_sr", value(series)}, {"id_num", value(num)}});
  for (uint32_t r : ledger::rows_with_prefix(bd, "idvrnum", key)) {
    bd.go(r);
    if (series_of(bd, "id_sr") == series) out.push_back(r);
  }
  return out;
}

// Records the bill on the current row of `bm` as it is shown, with its lines as owned rows;
// `find_stored` hands this record to `check_shown` when the bill is saved. Without a current bill
// the empty record is returned.
ledger::shown_row shown_bill(table::session& s, area& bm, const char* lines) {
  ledger::shown_row out = ledger::shown_of(bm);
  if (!out) return out;
  const uint32_t at = out.row;
  const std::string sr = series_of(bm, "im_sr");
  area& bd = ledger::open_table(s, lines, table::disk());
  // A line table without the bill's key columns cannot be searched, so the record then covers the
  // header alone.
  if (bd.column("id_vr") < 0) {
    bm.go(at);
    return out;
  }
  // The series is cut to one character, or made a blank, just as `run` does, so that both look for
  // the same lines.
  const std::vector<uint32_t> rows = bill_lines(bd, alltrim(bm.get("im_vr").text()),
                                                sr.empty() ? " " : sr.substr(0, 1),
                                                bm.get("im_num").number().to_ll());
  out.owned = ledger::owned_of({{bd, rows}});
  bm.go(at);
  return out;
}

}  // namespace vemo::gst
