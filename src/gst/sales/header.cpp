/*
 * Decides what a sale bill's header accepts and proposes: number, dates, party, agent, sale type
 * and state row. The party and agent checks read the current row of their master table, so
 * find_party or find_agent has to place it first. A refused check shows its message through the
 * environment's message object, while an accepted party comes back in a fill structure and, on an
 * add, also as proposals in the bill's header map. State proposals start from the first two
 * characters of a GSTIN or from a state name, and sale types come from invsetup. Tables are shared
 * through the session, so the scans over billmst put back the row they found it on.
 */
#include "gst/sales/header.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "data/states.h"
#include "data/units.h"
#include "data/upkeep/balupdt.h"
#include "gst/sales/bills.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// A column the table does not have reads as empty text, so tables with fewer columns still work;
// number_of gives zero in the same case.
std::string text_of(const area& a, const char* col) {
  return a.column(col) >= 0 ? base::alltrim(a.get(col).text()) : std::string();
}

decimal number_of(const area& a, const char* col) {
  return a.column(col) >= 0 ? a.get(col).number() : decimal();
}

// Text shorter than two characters gives an empty code, and two empty codes compare equal, so
// callers that compare parties test for an empty GSTIN separately.
std::string state_code(std::string_view gstin) {
  return gstin.size() >= 2 ? std::string(gstin.substr(0, 2)) : std::string();
}

std::string printset(table::session& s, const char* col) {
  return base::alltrim(data::setting(s, "printset", col));
}

// STR(x, 12, 2) trimmed.
std::string money(const decimal& d) { return base::round(d, 2).str(2); }

void box(runtime::messages& m, std::string_view text, runtime::icon sign = runtime::icon::none) {
  m.box(text, "", runtime::buttons::ok, sign);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid; later changes to the source list do not reach it.
const std::vector<std::string>& gst_states() {
  static const std::vector<std::string> rows = data::state_rows(data::gst_list);
  return rows;
}

const std::vector<std::string>& pro_states() {
  static const std::vector<std::string> rows = data::state_rows(data::proforma_list);
  return rows;
}
const std::vector<std::string>& uom_list() {
  static const std::vector<std::string> rows = data::unit_rows(data::unit_list::sale);
  return rows;
}

// Only the first two characters count, so a bare code, a full GSTIN and a complete state row all
// lead to the same row. Text under two characters gives an empty row.
std::string state_row_by_code(std::string_view text) {
  const std::string t = base::alltrim(text);
  if (t.size() < 2) return {};
  for (const std::string& r : gst_states())
    if (r.compare(0, 2, t, 0, 2) == 0) return r;
  return {};
}

// Tries the strictest reading first: a leading code, then the start of a row or of its name, then
// the name lookup. The first row in list order wins when several begin with the typed text.
std::string state_row_typed(std::string_view text) {
  if (std::string row = state_row_by_code(text); !row.empty()) return row;
  const std::string t = base::upper(base::alltrim(text));
  if (t.empty()) return {};
  for (const std::string& r : gst_states()) {
    const std::string u = base::upper(r);
    // Offset 3 skips the code and its dash: typed "oth" becomes "OTH" and matches "97-OTHER
    // TERRITORY" there. Each row needs at least three characters, since compare throws when the
    // offset lies past the end.
    if (u.compare(0, t.size(), t) == 0 || u.compare(3, t.size(), t) == 0) return r;
  }
  return state_row_by_name(text);
}

std::string state_row_by_name(std::string_view name) {
  const data::state* st = data::state_of_name(name, data::gst_list);
  return st ? data::state_row(*st) : std::string();
}

namespace {

// A party without GSTIN whose state name is on no list.
bool state_unknown(const party_facts& p) {
  // Code 0001 is left out because its state is not used for a proposal, and a blank state does not
  // count as unknown.
  return p.code != "0001" && p.gstin.empty() && !p.state.empty() &&
         state_row_by_name(p.state).empty();
}

}  // namespace

// At the end of the table the facts are all empty, so the code is blank and not 0001.
party_facts party_of(const area& actmst) {
  if (actmst.eof()) return {};
  return {text_of(actmst, "am_code"), text_of(actmst, "am_gstin"), text_of(actmst, "am_state")};
}

// The GSTIN outranks the state name, because the name is consulted only when there is no GSTIN.
// Code 0001 goes straight to the organisation's own state.
std::string proposed_pos(const party_facts& p, std::string_view org_gstin) {
  std::string row;
  if (p.code != "0001")
    row = p.gstin.empty() ? state_row_by_name(p.state) : state_row_by_code(p.gstin);
  // A filled-in state that is on no list must not turn silently into the home state; the empty row
  // returned instead lets party_ok set ask_pos. A blank state does fall back to the home state.
  if (row.empty() && !state_unknown(p)) row = state_row_by_code(org_gstin);
  return row;
}

// The record number is kept along with the texts, so the row can be found again after invsetup has
// moved.
sale_type sale_type_of(const area& t) {
  if (t.eof()) return {};
  return {text_of(t, "sl_code"), text_of(t, "sl_name"),  text_of(t, "inv_vr"),
          text_of(t, "sc"),      text_of(t, "incl_tax"), t.recno()};
}

bool proforma_kind(std::string_view kind) { return kind == "F" || kind == "Q" || kind == "D"; }

// The order of the tests is the rule: kinds M and B are settled before the GSTIN is looked at, and
// a GSTIN then outranks the remaining kinds.
bool offered(std::string_view kind, const party_facts& p, std::string_view org_gstin,
             const sale_type& t) {
  auto vr_in = [&](std::initializer_list<const char*> l) {
    return std::any_of(l.begin(), l.end(), [&](const char* v) { return t.inv_vr == v; });
  };
  const bool abroad = base::upper(p.state) == "OUTSIDE INDIA";
  if (kind == "M") return vr_in({"B", "G", "U", "O", ""});
  if (kind == "B") return vr_in({"B", ""});
  if (!p.gstin.empty()) {
    // With an organisation code of 27, a party GSTIN starting 27 is offered only G types with sc
    // "S", and one starting 24 only G types with sc "C".
    const bool same = state_code(p.gstin) == state_code(org_gstin);
    return t.inv_vr == "G" && t.sc == (same ? "S" : "C");
  }
  if (proforma_kind(kind)) return true;
  if (kind == "P") return t.inv_vr == "O";
  if (kind == "S") return vr_in({"U", "G", "B", ""});
  // Reached only for a party without GSTIN and for kinds not settled above, so kinds P and S keep
  // their own lists even for a party abroad.
  if (abroad) return t.sc == "O";
  return kind == "U" ? vr_in({"U", "B", ""}) : vr_in({"U", ""});
}

std::vector<sale_type> offered_types(table::session& s, std::string_view kind, const party_facts& p,
                                     std::string_view org_gstin) {
  area& inv = data::open(s, "invsetup");
  const uint32_t here = inv.eof() ? 0 : inv.recno();
  std::vector<sale_type> out;
  // A filter left by other code would hide types from the scan. The filter and order are not put
  // back afterwards, only the row.
  inv.clear_filter();
  inv.set_order("");
  inv.scan([&](area& r) {
    if (text_of(r, "vatgst") != "G") return;
    sale_type t = sale_type_of(r);
    if (offered(kind, p, org_gstin, t)) out.push_back(std::move(t));
  });
  if (here) inv.go(here);
  return out;
}

// On success invsetup is left standing on the found row. An empty code returns before the filter,
// order or row is touched.
std::optional<sale_type> find_sale_type(table::session& s, std::string_view code) {
  area& inv = data::open(s, "invsetup");
  const std::string c = base::alltrim(code);
  if (c.empty()) return std::nullopt;
  inv.clear_filter();
  inv.set_order("");
  if (!inv.locate(
          [&](const area& r) { return text_of(r, "vatgst") == "G" && text_of(r, "sl_code") == c; }))
    return std::nullopt;
  return sale_type_of(inv);
}

// find_bill answers 0 when no bill has this kind, series and number. A zero number skips that
// lookup and gets its own message.
bool number_ok(header_env& e, long num) {
  if (num != 0 && find_bill(e.s, e.bill.kind, e.bill.series, num, e.docs) != 0) {
    e.msg.alert("Invoice No. Already Exist");
    return false;
  }
  if (num == 0) {
    e.msg.alert("Enter Invoice No");
    return false;
  }
  return true;
}

bool book_number_ok(header_env& e, std::string_view minv, long num) {
  const std::string want = base::alltrim(minv);
  if (want.empty()) {
    e.msg.box("Enter Manual Invoice No", "", runtime::buttons::yes_no);
    return false;
  }
  area& bm = data::open(e.s, "billmst");
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  const bool hit = bm.locate([&](const area& r) { return text_of(r, "im_prefix") == want; });
  // A hit is accepted when it is this very bill, with the same kind, series and number, so a
  // modified bill can keep its manual number. The fields must be compared before the row is put
  // back below.
  bool ok = true;
  if (hit)
    ok = text_of(bm, "im_vr") == base::alltrim(e.bill.kind) &&
         text_of(bm, "im_sr") == base::alltrim(e.bill.series) &&
         bm.get("im_num").number() == decimal(static_cast<long long>(num));
  if (here) bm.go(here);
  if (!ok) box(e.msg, "This Invoice Already Exist");
  return ok;
}

bool date_ok(header_env& e, base::date d, long num, int* rate_list) {
  // org_end, when filled, replaces org_tdt as the last day allowed. Both ends of the year are
  // accepted.
  const base::date end = e.ctx.year.org_end.empty() ? e.ctx.year.org_tdt : e.ctx.year.org_end;
  if (d.empty() || d < e.ctx.year.org_fdt || d > end) {
    e.msg.alert("Date is Out of Financial Year");
    return false;
  }
  if (area* lk = data::open_if_exists(e.s, "lock")) {
    lk->set_order("");
    // The lock holds only when both of its dates are filled, and both days belong to the locked
    // period.
    if (lk->locate([](const area& r) { return text_of(r, "type") == "SV"; })) {
      const base::date from = lk->get("lsdate").day(), to = lk->get("ledate").day();
      if (!from.empty() && !to.empty() && d >= from && d <= to) {
        e.msg.alert("Data Lock for This Period");
        return false;
      }
    }
  }
  // A date in the future only warns; the checks go on and the bill can still be accepted.
  if (d > e.today) e.msg.alert("Invoice Date Greater Than Current Computer Date");
  // The order check, the blanking and the rate list are for a new bill only, so a modify leaves
  // rate_list as the caller set it.
  if (!e.adding()) return true;
  // Compares with the bill numbered one lower: if bill 11 is dated the 6th, bill 12 may be dated
  // the 6th but not the 5th. When there is no such bill, nothing is compared.
  if (e.bill.kind != "M" && num > 1 && e.docs.dates_in_order) {
    if (const uint32_t prev = find_bill(e.s, e.bill.kind, e.bill.series, num - 1, e.docs)) {
      area& bm = e.s.select("billmst");
      const uint32_t here = bm.eof() ? 0 : bm.recno();
      bm.go(prev);
      const base::date before = bm.get("im_date").day();
      if (here) bm.go(here);
      if (before > d) {
        e.msg.alert("Current Bill Date Never Less Then Last Bill Date");
        return false;
      }
    }
  }
  blank_declared(e.bill);
  if (rate_list) {
    *rate_list = 0;
    // The list stays 0 when the table, its column or its first row is absent. Rounding to no
    // decimals gives stoi a plain whole number to read.
    if (area* ps = data::open_if_exists(e.s, "printset"); ps && ps->column("def_list") >= 0) {
      if (ps->eof()) ps->go_top();
      if (!ps->eof()) *rate_list = std::stoi(base::round(ps->get("def_list").number(), 0).str(0));
    }
  }
  return true;
}

bool bill_cash_ok(header_env& e, std::string_view bc, std::string& pcode) {
  const std::string b = base::upper(base::alltrim(bc));
  if (b != "B" && b != "C") {
    e.msg.alert("Enter B-Bill or C-Cash-Memo");
    return false;
  }
  // pcode is changed in place: a cash memo without a party becomes party 0001, except for kind G,
  // where the code stays empty for the caller to deal with.
  if (e.bill.kind != "G" && b == "C" && base::alltrim(pcode).empty()) pcode = "0001";
  return true;
}

// Tries the short name first, with at most four characters, then the account code padded with
// zeros, so "12" is sought as "0012". Text "0001" skips the short names so that it can only mean
// the code.
bool find_party(table::session& s, std::string_view text) {
  area& act = data::open(s, "actmst");
  const std::string t = base::upper(base::alltrim(text));
  table::exact_scope exact(s, true);
  if (!t.empty() && t != "0001") {
    data::set_order(act, "short");
    if (act.seek(value(t.substr(0, std::min<size_t>(4, t.size()))))) {
      // A hit by short name is handed over under the act_code order, just like a hit by code, so
      // callers find the table in one state either way.
      data::set_order(act, "act_code");
      const uint32_t at = act.recno();
      act.go(at);
      return true;
    }
  }
  data::set_order(act, "act_code");
  if (t.empty()) return false;
  return act.seek(value(base::padl(t, 4, '0')));
}

bool find_agent(table::session& s, std::string_view text) {
  const std::string t = base::alltrim(text);
  if (t.empty()) return false;
  area& ag = data::open(s, "agtmst");
  data::set_order(ag, "agt_code");
  table::exact_scope exact(s, true);
  return ag.seek(value(base::padl(t, 4, '0')));
}

// Works on the agent row that find_agent left current. Commission is proposed only on an add; a
// modify leaves the flag and rate at their defaults. The monthly limit applies only when qmc is
// "Y".
bool agent_ok(header_env& e, base::date d, agent_fill& out) {
  area& ag = data::open(e.s, "agtmst");
  out = agent_fill{};
  if (ag.eof()) return false;
  out.code = text_of(ag, "agt_code");
  out.name = base::alltrim(text_of(ag, "agt_name") + " " + text_of(ag, "qmc_regno"));
  if (e.adding()) {
    out.commission = true;
    out.comm = number_of(ag, "agt_intt");
  }
  if (printset(e.s, "qmc") != "Y") return true;
  const decimal limit = number_of(ag, "qmc_limit");
  area& bm = data::open(e.s, "billmst");
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  // Padded to one character because the columns are compared untrimmed: an empty series has to
  // equal the stored blank.
  const std::string vr = base::padr(e.bill.kind, 1), sr = base::padr(e.bill.series, 1);
  decimal used;
  for (uint32_t r : ledger::rows_with_prefix(bm, "imagt", base::padr(out.code, 4))) {
    bm.go(r);
    if (bm.get("im_vr").text() != vr || bm.get("im_sr").text() != sr) continue;
    if (text_of(bm, "im_cancel") == "Y") continue;
    const base::date on = bm.get("im_date").day();
    // Only bills of the same month and year count towards the limit. A missing date on either side
    // leaves the bill out.
    if (on.empty() || d.empty() || on.year() != d.year() || on.month() != d.month()) continue;
    used += number_of(bm, "im_net_amt");
  }
  // The table may have stood at its end, which has no row number to return to; going to the last
  // row and skipping once restores that state.
  if (here) {
    bm.go(here);
  } else {
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  }
  auto ten = [](const decimal& x) { return base::padl(base::round(x, 2).str(2), 10); };
  out.limit_line =
      "Monthly Limit : " + ten(limit) + " Used: " + ten(used) + " Bal. Limit: " + ten(limit - used);
  // With a limit of 5000 and 5000 used the agent still passes; with 5200 used the balance is -200
  // and he is refused. The sum covers stored bills only, not the amount being entered.
  if ((limit - used).sign() < 0) {
    box(e.msg, "over Limit Member ");
    return false;
  }
  // Set only once the limit has passed; a modify stores zero here, not the month's sum.
  e.bill.lmt = e.adding() ? used : decimal();
  return true;
}

// Works the balance out from the vou_trn legs on top of the opening balance passed in, with
// closing legs counted, and does not read the am_clbal kept in actmst.
base::decimal ledger_balance(table::session& s, std::string_view code, const decimal& obal) {
  return ledger::balance_reader(data::open(s, "vou_trn"))
      .over(code, obal, ledger::period{}, ledger::closing_legs::counted)
      .closing();
}

// Posts a document that names only the account, with stock and account checks switched off. The
// place keeper is declared first, so it is destroyed last, after the posting object.
void store_ledger_balance(table::session& s, table::area& act, std::string_view code) {
  const table::place_kept kept(act, true);
  ledger::posting p(s);
  ledger::document d;
  d.stock = false;
  d.check_accounts = false;
  d.accounts.insert(base::alltrim(code));
  p.post(d);
}

// Sums the net amounts of the party's bills marked "C". all_kinds drops the test on kind and
// series, and `table` chooses which header table is read.
base::decimal cash_bill_total(table::session& s, std::string_view code, std::string_view kind,
                              std::string_view series, bool all_kinds, const char* table) {
  area& bm = data::open(s, table);
  decimal total;
  const std::string key = base::padr(code, 4);
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  const std::string vr = base::padr(kind, 1), sr = base::padr(series, 1);
  for (uint32_t r : ledger::rows_with_prefix(bm, "imccode", key)) {
    bm.go(r);
    if (!all_kinds && (bm.get("im_vr").text() != vr || bm.get("im_sr").text() != sr)) continue;
    if (text_of(bm, "im_bc") == "C") total += number_of(bm, "im_net_amt");
  }
  if (here) {
    bm.go(here);
  } else {
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  }
  return total;
}

bool credit_limit_ok(header_env& e, table::area& act, std::string_view code) {
  const decimal limit = number_of(act, "am_crlimit");
  // A zero limit means the party has none, so the ledger is not read at all.
  if (limit.is_zero()) return true;
  const uint32_t at = act.recno();
  const decimal bal = ledger_balance(e.s, code, number_of(act, "am_obal"));
  // The balance is read through another table, and the caller goes on using the party's fields, so
  // act is set back on the party's row.
  act.go(at);
  // A balance equal to the limit passes: with a limit of 10000.00, 10000.00 is accepted and
  // 10000.01 refused.
  if (bal <= limit) return true;
  box(e.msg, "Credit Limit Over of Rs. " + money(limit) + "  As Current Lgr.Bal " + money(bal));
  act.go(at);
  // Only a refusal stores the balance, so the account's saved figure is brought up to date when
  // the message has just quoted it.
  store_ledger_balance(e.s, act, code);
  return false;
}

// Judges the actmst row that is current on entry. `out` means something only when the outcome is
// taken, since other outcomes can leave it untouched or partly filled. bill_party splits the work:
// without it the nature test, the credit limit and the question about an unknown state are left
// out.
party_outcome party_ok(header_env& e, std::string_view bc, std::string_view pos,
                       std::string_view typed_name, party_fill& out) {
  area& act = data::open(e.s, "actmst");
  const std::string nature = text_of(act, "am_type");
  if (act.eof() || (e.bill_party && nature != "1002" && nature != "1004" && nature != "0602")) {
    box(e.msg, "Party Nature must be S.Debtors or S.Creditors or Cash Balance");
    return party_outcome::refused;
  }
  const party_facts p = party_of(act);
  if (e.bill_party && e.adding() && text_of(act, "am_tcsyn") == "Y")
    box(e.msg, "Party Enabled for TCS DEDUCTION @" +
                   base::padl(base::round(number_of(act, "am_tcsrt"), 2).str(2), 5));
  // With stop_gu on, kind G demands a GSTIN and kind U forbids one; a party outside India is
  // exempt from both.
  if (printset(e.s, "stop_gu") == "Y" && base::upper(p.state) != "OUTSIDE INDIA") {
    if (e.bill.kind == "G" && p.gstin.empty()) {
      box(e.msg, "Party Don't Have GSTIN Hence Make Un-Regd. Invoice", runtime::icon::stop);
      return party_outcome::refused;
    }
    if (e.bill.kind == "U" && !p.gstin.empty()) {
      box(e.msg, "Party  Have GSTIN Hence Make Regd. Invoice", runtime::icon::stop);
      return party_outcome::refused;
    }
  }
  // The cash account is org_cc when the company has one, otherwise 0001. The name and address
  // follow this code, while the credit-bill test and the bill_party branch below use the literal
  // 0001.
  const std::string cash =
      base::alltrim(e.ctx.company.org_cc.empty() ? "0001" : e.ctx.company.org_cc);
  out = party_fill{};
  out.code = p.code;
  if (p.code != cash) {
    out.name = text_of(act, "am_name");
    out.add1 = text_of(act, "am_add1");
    out.add2 = text_of(act, "am_add2");
    out.town = base::alltrim(text_of(act, "am_town") + " " + p.state);
    out.gstin = p.gstin;
  } else {
    out.locked = false;
    out.name = base::alltrim(typed_name).empty() ? "CASH SALE" : base::alltrim(typed_name);
    if (!e.adding()) {
      // Reads a stored header value only when it exists and is text; anything else gives an empty
      // field. This brings back the address saved with a cash bill when it is modified.
      auto h = [&](const char* c) {
        auto it = e.bill.header.find(c);
        return it == e.bill.header.end() || it->second.type() != value::kind::text
                   ? std::string()
                   : base::alltrim(it->second.text());
      };
      out.add1 = h("IM_PTYAD1");
      out.add2 = h("IM_PTYAD2");
      out.town = h("IM_PTYTOWN");
      out.gstin = h("IM_PTYTIN");
    }
  }
  if (base::upper(base::alltrim(bc)) == "B" && p.code == "0001") {
    e.msg.alert("With Credit Bill 0001 Party Code Not Accepted");
    return party_outcome::back_two;
  }
  out.balance = number_of(act, "am_clbal");
  out.pos = base::alltrim(pos);
  // This branch returns early, so its state proposal compares with the cash code, not with 0001,
  // and an unlisted state falls back to the home state without asking.
  if (!e.bill_party) {
    if (e.adding()) {
      e.bill.header["IM_DISC"] = number_of(act, "am_disc");
      e.bill.header["IM_AGCODE"] = text_of(act, "am_agcode");
      std::string row = state_row_by_code(e.ctx.company.org_gstin);
      if (p.code != cash)
        row = p.gstin.empty() ? state_row_by_name(p.state) : state_row_by_code(p.gstin);
      if (!row.empty()) out.pos = row;
    }
    if (out.pos.empty()) out.pos = state_row_by_code(e.ctx.company.org_gstin);
    out.custinfo = text_of(act, "am_ms") == "D";
    if (e.adding() && base::upper(base::alltrim(bc)) == "C" && p.code != cash) {
      out.cash_bill_shown = true;
      out.cash_bill =
          cash_bill_total(e.s, p.code, e.bill.kind, e.bill.series, false, e.docs.header);
    }
    return party_outcome::taken;
  }
  // On an add the party's discounts and agent overwrite those in the header; on a modify the saved
  // ones stay, and only the state row follows the party, when it has one.
  if (e.adding()) {
    e.bill.header["IM_DISC"] = number_of(act, "am_disc");
    e.bill.header["IM_DISC1"] = number_of(act, "am_disc2");
    e.bill.header["IM_AGCODE"] = text_of(act, "am_agcode");
    out.pos = proposed_pos(p, e.ctx.company.org_gstin);
  } else if (p.code != "0001") {
    const std::string row =
        p.gstin.empty() ? state_row_by_name(p.state) : state_row_by_code(p.gstin);
    if (!row.empty()) out.pos = row;
  }
  // The question is asked only when no row came out and the state name is on no list. It must be
  // settled before kind P clears the row below, as a row cleared there is not an unknown state.
  out.ask_pos = out.pos.empty() && state_unknown(p);
  if (out.pos.empty() && !out.ask_pos) out.pos = state_row_by_code(e.ctx.company.org_gstin);
  if (e.bill.kind == "P") {
    out.expinfo = true;
    if (e.adding()) out.pos.clear();
  }
  const decimal limit = number_of(act, "am_crlimit");
  // Tested on an add only, so a party who has since gone over the limit does not block changes to
  // an existing bill.
  if (e.adding() && !limit.is_zero() && !credit_limit_ok(e, act, p.code))
    return party_outcome::refused;
  out.custinfo = text_of(act, "am_ms") == "D";
  if (e.adding() && printset(e.s, "old_sltype") == "Y") {
    // The party's usual sale type is a proposal only: it fills a missing, non-text or blank entry
    // and does not replace one already chosen.
    auto it = e.bill.header.find("IM_SLTYPE");
    if (it == e.bill.header.end() || it->second.type() != value::kind::text ||
        base::alltrim(it->second.text()).empty())
      e.bill.header["IM_SLTYPE"] = text_of(act, "am_sltype");
  }
  if (e.adding() && base::upper(base::alltrim(bc)) == "C" && p.code != "0001" &&
      e.bill.kind != "M") {
    out.cash_bill_shown = true;
    // Unless inv_ser is "N", the total runs over all kinds and series of the party's cash bills.
    out.cash_bill =
        cash_bill_total(e.s, p.code, e.bill.kind, e.bill.series, printset(e.s, "inv_ser") != "N");
  }
  out.notepad = e.adding() && printset(e.s, "notepad") == "Y" && text_of(act, "autoshow") == "Y";
  return party_outcome::taken;
}

// A type with sc "O" passes unchecked, and the proforma kinds are checked only for G types. The
// tests run in order and only the first refusal is shown.
bool sale_type_ok(header_env& e, const sale_type& t, const party_facts& p) {
  if (t.sc == "O") return true;
  if (proforma_kind(e.bill.kind) && t.inv_vr != "G") return true;
  // Used only together with a filled party GSTIN. With both codes 27, a type with sc "C" is
  // refused; with party 24 and organisation 27, one with sc "S" is.
  const bool same = state_code(p.gstin) == state_code(e.ctx.company.org_gstin);
  const char* refusal = nullptr;
  if (t.inv_vr == "G" && p.gstin.empty())
    refusal = "Enter GSTIN of Party As You Choose Type for Regd. Dealer";
  else if (t.inv_vr == "U" && !p.gstin.empty())
    refusal = "Party Has GSTIN As You Choose Type for Un-Regd. Dealer";
  else if (t.sc == "S" && !p.gstin.empty() && !same)
    refusal = "Please Select Regd.Dealer Within State As you Select Within Regd. Type";
  else if (t.sc == "C" && !p.gstin.empty() && same)
    refusal = "Please Select Regd.Dealer Central As you Select Regd.Central Type";
  if (!refusal) return true;
  box(e.msg, refusal);
  return false;
}

// Later assignments win. Kind P therefore ends at "99-Other Country", while a proforma kind with
// sc "O" stays at "97-Other Territory" on an add. A modify keeps the given row unless the 99 rule
// applies.
std::string pos_after_type(const header_env& e, const sale_type& t, const party_facts& p,
                           std::string_view pos) {
  std::string out(base::alltrim(pos));
  if (e.adding()) out = proposed_pos(p, e.ctx.company.org_gstin);
  if (e.adding() && (e.bill.kind == "P" || t.sc == "O")) out = "97-Other Territory";
  if (!proforma_kind(e.bill.kind) && (e.bill.kind == "P" || t.inv_vr == "O"))
    out = "99-Other Country";
  return out;
}

// The row's leading code is compared with the organisation's GSTIN: for an organisation in 27, sc
// "S" needs a row starting 27, and any other sc needs a different one, such as "99-Other Country".
bool pos_ok(header_env& e, const sale_type& t, std::string_view pos) {
  const bool own = state_code(base::alltrim(pos)) == state_code(e.ctx.company.org_gstin);
  if (t.sc != "S" && own) {
    box(e.msg, "Sale Type Choosen Out of State Then POS must be choose out side state");
    return false;
  }
  if (t.sc == "S" && !own) {
    box(e.msg, "Sale Type Choosen in State Then POS must be choose in state");
    return false;
  }
  return true;
}

}  // namespace vemo::gst
