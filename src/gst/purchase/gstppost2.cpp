/*
 * Saves one purchase or order: mode 1 adds it, 2 replaces the stored one, 3 deletes it. The
 * entry's lines are read from `purtmp`, then a posting hold is taken, under which the stored rows
 * are found, numbers are drawn and every new row is planned in memory. Only then does write() hand
 * the removals and additions to ledger::posting as one document. Series "O" is an order and plans
 * just a header and lines; other series also get vouchers, stock rows, item totals and an audit
 * entry. Numbers drawn on the way are put back into the caller's purchase_save.
 */
#include "gst/purchase/gstppost2.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/purchase/vouchers.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "ledger/voucher.h"
#include "table/cursor.h"
#include "table/order.h"
#include "gst/purchase/entry.h"

namespace vemo::gst::purchase {

namespace {

using base::alltrim;
using table::area;
using table::changes;
using table::trimmed;
using table::value;

// Pads the serial on the left to the five characters the `impno` key is searched with, so 42
// becomes three blanks and "42".
std::string num5(long long n) { return base::padl(std::to_string(n), 5); }

// A column that is missing or of another type reads as empty text; the two readers below give 0
// and an empty date in the same way.
std::string text_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  if (it == r.end() || it->second.type() != value::kind::text) return "";
  return base::rtrim(it->second.text());
}
decimal number_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  if (it == r.end() || it->second.type() != value::kind::number) return 0;
  return it->second.number();
}
base::date date_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  if (it == r.end() || it->second.type() != value::kind::date) return {};
  return it->second.day();
}

// Overwrites the column if it is already listed and adds it otherwise, so the last put wins and
// the column is not listed twice.
void put(changes& c, const std::string& col, const value& v) {
  for (auto& [n, x] : c)
    if (n == col) {
      x = v;
      return;
    }
  c.emplace_back(col, v);
}

// The columns of `c` that `a` has, each checked to fit.
changes known(const area& a, const std::string& table, const changes& c) {
  changes out;
  for (const auto& [col, v] : c) {
    const int i = a.column(col);
    // A column the table lacks is dropped without a message, which lets one list of columns serve
    // folders of different age. A value that does not fit stops the save instead.
    if (i < 0) continue;
    if (!gst::fits(a.layout()[static_cast<size_t>(i)], v))
      throw base::failure("The purchase was not saved: " + col + " of " + table + " cannot hold " +
                          (v.type() == value::kind::number ? v.number().str() : v.text()) + ".");
    out.emplace_back(col, v);
  }
  return out;
}

// A number kept in a text column, or a text of digits in a number column, as the
// column of `a` holds it (reverse-charge numbers are either, by the folder's age).
value as_column(const area& a, const char* col, const value& v) {
  const int i = a.column(col);
  if (i < 0) return v;
  const char type = a.layout()[static_cast<size_t>(i)].type;
  // Text "12" becomes the number 12 for a number column, and 12 becomes "12" for a text one. Zero
  // turns into empty text, so that "no number" stays blank.
  if (type == 'N' && v.type() == value::kind::text) return value(decimal::val(alltrim(v.text())));
  if (type == 'C' && v.type() == value::kind::number)
    return value(v.number().is_zero() ? std::string() : v.number().str(0));
  return v;
}

// Reads the number from either kind of column; 0 stands for none.
long long revno_in(const value& v) {
  if (v.type() == value::kind::number) return v.number().to_ll();
  if (v.type() == value::kind::text) return decimal::val(alltrim(v.text())).to_ll();
  return 0;
}

// The state of one save. Each step of run() fills members that later steps read, so an object
// serves a single run.
class posting {
 public:
  posting(table::session& s, runtime::context& ctx, purchase_save& p, table::filesystem& fs)
      : s_(s), ctx_(ctx), p_(p), fs_(fs), mode_(p.addmod) {}

  // The order of steps matters. The stored rows are found before numbers are drawn, because
  // draw_numbers must pass over the document's own header, and numbers are drawn before build(),
  // which copies them into the header, lines and vouchers.
  void run() {
    if (mode_ != 1 && mode_ != 2 && mode_ != 3)
      throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");
    // A zero net amount is refused for a new or changed document but does not stop a deletion.
    if (mode_ != 3 && p_.totals.netamt.is_zero()) throw base::failure(net_zero);
    open_tables();
    vr_ = text_of(p_.header, "IM_VR");
    if (vr_.empty()) vr_ = "G";
    purchase_ = vr_ != "O";
    if (mode_ != 3) read_lines();
    // The hold lives until run() returns, and posting_ points at this local, so the steps that use
    // posting_ work only from inside run().
    ledger::posting hold(s_, ctx_, fs_);
    posting_ = &hold;
    hold.hold(*pm_);
    if (mode_ != 1) find_stored();
    if (mode_ == 1) {
      if (purchase_ && entered_before()) throw base::failure(bill_entered);
      // Drawn after the hold is taken on `purmst`. p_ is the caller's object, so the new serial is
      // visible there after the save.
      p_.pno = gst::purchase::highest_serial(*pm_) + 1;
    }
    if (mode_ != 3) draw_numbers();
    if (mode_ != 3) build();
    write();
  }

 private:
  void open_tables() {
    pm_ = &ledger::open_table(s_, "purmst", fs_);
    pd_ = &ledger::open_table(s_, "purdata", fs_);
    mr_ = &ledger::open_table(s_, "mr_trn", fs_);
    vou_ = &ledger::open_table(s_, "vou_trn", fs_);
    mst_ = &ledger::open_table(s_, "vou_mst", fs_);
    act_ = &ledger::open_table(s_, "actmst", fs_);
    items_ = ledger::open_table_if_exists(s_, "items", fs_);
    keeps_stock_ = alltrim(ctx_.company.org_stk) == "Y";
    if (area* stamp = data::open_if_exists(s_, "stamp")) {
      // The row `stamp` stood on is put back afterwards. single_user_ turns false only when `lan`
      // exists, is logical and is true; an empty table or a missing column leaves it true.
      const uint32_t at = stamp->recno();
      stamp->go_top();
      single_user_ = stamp->eof() || stamp->column("lan") < 0 ||
                     stamp->get("lan").type() != value::kind::logical ||
                     !stamp->get("lan").logical();
      if (at >= 1 && at <= stamp->reccount()) stamp->go(at);
    }
  }

  // Fills lines_ and stock_cols_ side by side: entry k of one belongs to entry k of the other, so
  // a line skipped for one must be skipped for both.
  void read_lines() {
    tmp_ = s_.find("purtmp");
    if (!tmp_) throw base::failure("The purchase was not saved: its lines (purtmp) are not open.");
    const uint32_t keep = tmp_->recno();
    tmp_->scan([&](area& a) {
      // Lines without a quantity are not part of the purchase. build() and write() repeat this
      // test, and all of them must agree.
      if (a.number("id_qty").is_zero()) return;
      posted_line pl;
      line& l = pl.l;
      l.qty = a.number("id_qty");
      l.rate = a.number("id_rate");
      l.amt = a.number("id_amt");
      l.ptax = a.number("id_ptax");
      l.ptaxamt = a.number("id_ptaxamt");
      l.psgamt = a.number("id_psgamt");
      l.pcgamt = a.number("id_pcgamt");
      l.pigamt = a.number("id_pigamt");
      l.pagrt = a.number("id_pagrt");
      l.pagamt = a.number("id_pagamt");
      l.discrs = a.number("id_discrs");
      l.netamt = a.number("id_netamt");
      pl.icode = a.text("id_icode");
      pl.iname = a.text("id_iname", trimmed::right);
      pl.pcolcd = a.text("id_pcolcd", trimmed::right);
      lines_.push_back(pl);
      stock_cols_.push_back({a.text("id_unit", trimmed::right), a.text("id_batch", trimmed::right),
                             a.text("id_idesc", trimmed::right), a.text("id_hsn", trimmed::right)});
    });
    if (keep >= 1 && keep <= tmp_->reccount()) tmp_->go(keep);
  }

  // A bill counts as entered when the same party, series and bill number are in `purmst`. A blank
  // bill number is not compared.
  bool entered_before() {
    const std::string party = alltrim(text_of(p_.header, "IM_CCODE"));
    const std::string bno = alltrim(text_of(p_.header, "IM_BNO"));
    if (bno.empty()) return false;
    // The code is padded to four characters, so a search for "A1" does not also match the rows of
    // "A12".
    for (uint32_t r : ledger::rows_with_prefix(*pm_, "imccode", base::padr(party, 4))) {
      pm_->go(r);
      if (pm_->text("im_vr", trimmed::right) == vr_ && pm_->text("im_bno") == bno) return true;
    }
    return false;
  }

  // Collects the row numbers of what the stored document wrote, for write() to remove, along with
  // its old net amount, party and voucher number.
  void find_stored() {
    for (uint32_t r : ledger::rows_with_prefix(*pm_, "impno", num5(p_.pno))) {
      pm_->go(r);
      // The serial alone does not settle the row, as another series may hold the same one.
      if (pm_->text("im_vr", trimmed::right) == vr_) {
        old_head_ = r;
        break;
      }
    }
    // Before anything of the stored purchase is used: it must be the one shown.
    posting_->check_shown("purmst", old_head_, p_.shown);
    if (!old_head_) {
      // If the header is missing and the check above lets that pass, a change goes on with nothing
      // to remove, while a deletion stops.
      if (mode_ == 3) throw base::failure("This purchase is no longer in the books.");
      return;
    }
    pm_->go(old_head_);
    old_net_ = pm_->number("im_net_amt");
    old_pty_ = pm_->text("im_pty", trimmed::right);
    const std::string party = base::padr(pm_->text("im_ccode", trimmed::right), 4);
    const base::date day = pm_->day("im_date");
    const std::string bno = pm_->text("im_bno", trimmed::right);
    old_lines_ = purchase_lines(*pd_, party, day, p_.pno, vr_);
    // The second check adds the stored lines, which can be looked up only with the party and date
    // of the header checked first.
    posting_->check_shown("purmst", old_head_, p_.shown, {{*pd_, old_lines_}});
    for (uint32_t r : old_lines_) {
      pd_->go(r);
      // The old quantity is taken off here and stock() adds the new one, so the map ends with the
      // net change: 10 stored and 12 saved give +2, and a deletion gives -10.
      if (purchase_) old_items_[pd_->text("id_icode")] -= pd_->number("id_qty");
    }
    if (!purchase_) return;
    // The purchase's rows carry no series: a blank one where the key holds it.
    const std::string skey = ledger::key_prefix(*mr_, "mrrfvrty",
                                                {{"mrt_ref", value(alltrim(bno))},
                                                 {"mrt_vr", value(vr_)},
                                                 {"mrt_sr", value(" ")},
                                                 {"mrt_type", value("PV")}});
    for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", skey)) {
      mr_->go(r);
      // The key goes by bill number, which two suppliers may share, so the serial decides which
      // rows belong to this purchase.
      if (mr_->number("mrt_pno").to_ll() == p_.pno) old_stock_.push_back(r);
    }
    std::set<std::string> heads;
    const std::string bkey = ledger::key_prefix(*vou_, "sbillno",
                                                {{"vou_type", value("PV")},
                                                 {"vou_abc", value(vr_)},
                                                 {"vou_sr", value(" ")},
                                                 {"vou_bno", value(bno)}});
    for (uint32_t r : ledger::rows_with_prefix(*vou_, "sbillno", bkey)) {
      vou_->go(r);
      if (vou_->number("vou_pno").to_ll() != p_.pno) continue;
      old_legs_.push_back(r);
      // Accounts of the old legs are kept too, so that one the new vouchers no longer use is still
      // passed on to the posting.
      accounts_.insert(vou_->text("vou_acode"));
      const long long no = vou_->number("vou_no").to_ll();
      const base::date vd = vou_->day("vou_date");
      // Ends with the lowest number and its date: stored vouchers 15 and 14 leave 14.
      if (!old_no_ || no < old_no_) {
        // The purchase voucher is the first of the purchase's vouchers.
        old_no_ = no;
        old_date_ = vd;
      }
      heads.insert(ledger::voucher_key{vd, "PV", no}.text());
    }
    // The set holds each voucher key once however many legs it has, so a header row is not listed
    // for removal twice.
    for (const std::string& k : heads)
      for (uint32_t r : ledger::rows_with_prefix(*mst_, "vmdtypno", k)) old_mst_.push_back(r);
  }

  // Under the append lock: the reverse-charge number, and a new order's number,
  // drawn again (highest + 1) when another document holds them by now.
  void draw_numbers() {
    table::row& h = p_.header;
    const bool reverse = purchase_ && text_of(h, "IM_REVERS") == "Y";
    const bool order = !purchase_ && mode_ == 1;
    // Other documents leave here and are spared the pass over the whole table.
    if (!reverse && !order) return;
    const long long revno = h.count("IM_REVNO") ? revno_in(h["IM_REVNO"]) : 0;
    const std::string bno = alltrim(text_of(h, "IM_BNO"));
    long long top_rev = 0, top_order = 0;
    bool rev_taken = false, bno_taken = false;
    const uint32_t rows = pm_->reccount();
    for (uint32_t r = 1; r <= rows; ++r) {
      pm_->go(r);
      // The document's own stored header is passed over, or a changed purchase would find its own
      // number taken.
      if (pm_->deleted() || r == old_head_) continue;
      if (reverse && pm_->column("im_revno") >= 0) {
        const long long n = revno_in(pm_->get("im_revno"));
        top_rev = std::max(top_rev, n);
        rev_taken = rev_taken || (n != 0 && n == revno);
      }
      if (order && pm_->text("im_vr", trimmed::right) == "O") {
        const std::string b = pm_->text("im_bno");
        top_order = std::max(top_order, decimal::val(b).to_ll());
        bno_taken = bno_taken || b == bno;
      }
    }
    // The number shown is kept while it is free. With 7 shown, 7 held by another document and 9
    // the highest, the purchase gets 10.
    if (reverse && (revno == 0 || rev_taken))
      h["IM_REVNO"] = as_column(*pm_, "im_revno", value(decimal(top_rev + 1)));
    // The same rule for an order, whose number is kept as text in IM_BNO and compared with other
    // rows of series "O" alone.
    if (order && (bno.empty() || bno_taken)) h["IM_BNO"] = value(std::to_string(top_order + 1));
  }

  // The header row, the vouchers, the stock rows, the item totals and the audit row.
  void build() {
    const table::row& h = p_.header;
    const totals_fields& f = p_.totals;
    const totals_text& i = p_.info;
    date_ = date_of(h, "IM_DATE");
    const std::string sltype = text_of(h, "IM_SLTYPE");
    if (!known_type(sltype)) throw base::failure("Purchase type " + sltype + " is not known.");
    for (const auto& [col, v] : h)
      head_.emplace_back(base::lower(col), col == "IM_REVNO" ? as_column(*pm_, "im_revno", v) : v);
    const auto n = [](const decimal& x) { return value(x); };
    // Calculated totals and the texts of the totals step. im_gs is "G" when the purchase type
    // begins with P and "S" otherwise.
    const std::pair<const char*, value> totals[] = {
        {"im_grs_amt", n(f.grsamt)},
        {"im_txb_amt", n(f.txbamt)},
        {"im_psgst", n(f.sgst)},
        {"im_pcgst", n(f.cgst)},
        {"im_pigst", n(f.igst)},
        {"im_pagst", n(f.agst)},
        {"ext_cess", n(f.extcess)},
        {"im_dis2amt", n(f.dis2amt)},
        {"im_discnet", n(f.dis2amt)},
        {"im_packing", n(f.packamt)},
        {"im_packrt", n(f.packrt)},
        {"im_packgst", n(f.packgst)},
        {"im_postage", n(f.postamt)},
        {"im_frtamt", n(f.focamt)},
        {"im_gstrt", n(f.gstrt)},
        {"im_gstamt", n(f.gstamt)},
        {"im_tcsamt", n(f.tcsamt)},
        {"im_ro", n(f.roff)},
        {"im_net_amt", n(f.netamt)},
        {"im_agcode", value(i.agtcode)},
        {"im_agtcom", n(f.comm)},
        {"im_note", value(i.narr)},
        {"im_order", value(i.ordno)},
        {"im_orddt", value(i.orddt)},
        {"im_itcdt", value(i.itcdt)},
        {"im_vdate", value(i.validupto)},
        {"im_rem2", value(i.note1)},
        {"im_rem3", value(i.note2)},
        {"im_tdson", n(f.tdson)},
        {"im_tdsrt", n(f.tdsrt)},
        {"im_tdsamt", n(f.tdsamt)},
        {"gst_tds_on", n(f.tdsgston)},
        {"gst_tds_rt", n(f.tdsgstrt)},
        {"gst_tds_sg", n(f.tdssgst)},
        {"gst_tds_cg", n(f.tdscgst)},
        {"gst_tds_ig", n(f.tdsigst)},
        {"im_tpt", value(i.tpt)},
        {"im_grno", value(i.grno)},
        {"im_grdt", value(i.grdt)},
        {"im_pno", value(static_cast<long long>(p_.pno))},
        {"im_gs", value(sltype.rfind("P", 0) == 0 ? "G" : "S")},
        {"im_vr", value(vr_)},
        {"im_ok", value("")},
        {"im_user", value("")}};
    // put() lets these win over a header field of the same name. im_ok and im_user go in blank
    // here, and write() fills them as its last step.
    for (const auto& [c, v] : totals) put(head_, c, v);
    head_ = known(*pm_, "purmst", head_);

    doc_.vr = vr_;
    doc_.pno = p_.pno;
    doc_.date = date_;
    doc_.pbdt = date_of(h, "IM_PBDT");
    doc_.itcdt = i.itcdt;
    doc_.party = alltrim(text_of(h, "IM_CCODE"));
    doc_.pty = text_of(h, "IM_PTY");
    doc_.sltype = sltype;
    doc_.bc = text_of(h, "IM_BC") == "C" ? "C" : "B";
    doc_.bno = text_of(h, "IM_BNO");
    // A reverse-charge number of 0 becomes empty text rather than "0".
    doc_.revno = h.count("IM_REVNO") && revno_in(h.at("IM_REVNO"))
                     ? std::to_string(revno_in(h.at("IM_REVNO")))
                     : std::string();
    doc_.tpt = i.tpt;
    doc_.grno = i.grno;
    doc_.narr = i.narr;
    doc_.reverse = text_of(h, "IM_REVERS") == "Y";
    doc_.ineligible = text_of(h, "IM_ITCYN") == "Y";
    doc_.oth_col = text_of(h, "OTH_COL") == "Y";
    doc_.agcode = i.agtcode;
    // Without an account the row stays 0: the party name is then empty and write() leaves `pltype`
    // alone.
    party_row_ = ledger::row_of_code(*act_, "act_code", doc_.party);
    if (party_row_) {
      act_->go(party_row_);
      doc_.party_name = act_->text("am_name", trimmed::right);
    }
    // Values each line takes from the header. They are laid over the line's own, so a line cannot
    // keep the number, date or party of another document.
    line_keys_ = {{"id_num", value(number_of(h, "IM_NUM"))},
                  {"id_vr", value(vr_)},
                  {"id_date", value(date_)},
                  {"id_ccode", value(doc_.party)},
                  {"id_pno", value(static_cast<long long>(p_.pno))},
                  {"id_bno", value(doc_.bno)},
                  {"id_gs", value(sltype.rfind("P", 0) == 0 ? "G" : "S")}};
    // Unless OTH_COL is "Y", the posting head typed on a line is stored blank.
    if (!doc_.oth_col) line_keys_.emplace_back("id_pcolcd", value(""));
    line_keys_ = known(*pd_, "purdata", line_keys_);  // an older folder lacks some
    // Every line fits its columns before anything is written.
    const gst::shared_columns shared(*tmp_, *pd_);
    // A trial run whose result is thrown away: known() throws if a line does not fit, while the
    // books are still untouched.
    tmp_->scan([&](area& a) {
      if (a.number("id_qty").is_zero()) return;
      changes c = shared.values(a, *pd_);
      for (const auto& [k, v] : line_keys_) put(c, k, v);
      known(*pd_, "purdata", c);
    });
    // An order stops here, with no vouchers, stock rows or audit entry.
    if (purchase_) {
      vouchers();
      stock();
    }
    if (purchase_)
      audit_ = ledger::audit_entry{"Purc.",  alltrim(doc_.bno), doc_.pbdt, mode_ == 1, doc_.pty,
                                   old_pty_, p_.totals.netamt,  old_net_,  date_};
  }

  // Gathers the tax setup and posting accounts, has purchase_vouchers() plan the legs, then gives
  // each voucher its number and fits its legs to `vou_trn`.
  void vouchers() {
    std::vector<setup_row> setup;
    setup_accounts acc;
    if (area* vs = ledger::open_table_if_exists(s_, "vatsetup", fs_)) {
      vs->scan([&](area& a) {
        if (a.text("type") != "Purc") return;
        // Taken from the first "Purc" row that has one, before the test for "G", so a row of
        // another kind can supply it.
        if (acc.ext_cess.empty()) acc.ext_cess = a.text("ext_cescd");
        if (a.text("vatgst1", trimmed::right) != "G") return;
        setup.push_back({a.text("group_code"), a.number("v_sgstrt"), a.number("v_igstrt"),
                         a.text("ac_code"), a.text("v_sgstcd"), a.text("v_cgstcd"),
                         a.text("v_igstcd"), a.text("v_agstcd"), a.text("ext_cescd")});
      });
    }
    auto set = [&](const char* t, const char* c) { return alltrim(data::setting(s_, t, c)); };
    acc.rebac = set("pursetup", "rebac");
    acc.postac = set("pursetup", "postac");
    acc.pckac = set("pursetup", "pckac");
    acc.focac = set("pursetup", "focac");
    acc.tcs_ac = set("pursetup", "tcs_ac");
    acc.roac = set("pursetup", "roac");
    acc.comm_ac = set("pursetup", "comm_ac");
    acc.rev_tax = set("setup", "rev_tax");
    acc.tds_ac = set("setup", "tds_ac");
    acc.tdssgst = set("setup2", "tdssgst");
    acc.tdscgst = set("setup2", "tdscgst");
    acc.tdsigst = set("setup2", "tdsigst");
    acc.cash = alltrim(ctx_.company.org_cc);
    agent_row ag;
    // The agent is looked up only when commission is switched on, is not zero and names an agent;
    // otherwise `ag` stays empty.
    const bool comm_on = set("printset", "kostel") == "Y";
    if (comm_on && !p_.totals.comm.is_zero() && !alltrim(p_.info.agtcode).empty())
      if (area* am = ledger::open_table_if_exists(s_, "agtmst", fs_))
        if (uint32_t r = ledger::row_of_code(*am, "agt_code", alltrim(p_.info.agtcode))) {
          am->go(r);
          ag = {true, am->text("agt_name", trimmed::right), am->text("agt_acpost")};
        }
    voucher_inputs in{doc_, p_.totals, lines_, setup, acc, ag, comm_on};
    planned_ = purchase_vouchers(in);
    // The check comes before the plan may be emptied below, so a bad account stops the save even
    // for a user whose vouchers are not written.
    check(in, planned_);
    barbill_ = set("printset", "barbill") == "Y";
    // With the plan empty the purchase is saved without vouchers, and its old ones are still
    // removed.
    if (alltrim(ctx_.user.org_savepr) == "N") planned_.clear();
    // Numbers: the purchase voucher keeps its number on an unchanged date; each
    // further voucher follows the last.
    const std::set<uint32_t> leaving(old_legs_.begin(), old_legs_.end());
    long long next = posting_->next_voucher(date_, leaving);
    for (size_t k = 0; k < planned_.size(); ++k) {
      long long no = next;
      // On a change with the same date the first voucher keeps its number and the rest go on from
      // the next free one: 14 stored and 20 free give 14, 20, 21.
      if (k == 0 && mode_ == 2 && old_no_ && old_date_ == date_) no = old_no_;
      // Keeps the numbers rising, in case the kept number is higher than the next free one: 14
      // kept and 12 free give 14, 15.
      if (k > 0 && no <= numbers_.back()) no = numbers_.back() + 1;
      // closing_number is reserved and stepped over.
      if (no == ledger::closing_number) ++no;
      numbers_.push_back(no);
      next = std::max(next, no + 1);
      for (leg& l : planned_[k].legs) {
        for (auto& [col, v] : l.cols)
          if (col == "vou_revno") v = as_column(*vou_, "vou_revno", v);
        l.cols = known(*vou_, "vou_trn", l.cols);
        accounts_.insert(l.acode);
      }
    }
  }

  // Plans one receipt row per line and adds the quantities to the item changes.
  void stock() {
    const std::string bill = alltrim(doc_.bno);
    const std::string nart =
        (doc_.bc == "C" ? "CM NO. " : "B.NO. ") + bill + " TO " + alltrim(doc_.party_name);
    for (size_t k = 0; k < lines_.size(); ++k) {
      const posted_line& pl = lines_[k];
      uint32_t item = items_ ? ledger::row_of_code(*items_, "item_code", pl.icode) : 0;
      bool shown = true;
      if (item) {
        items_->go(item);
        shown = items_->text("showstk", trimmed::right) != "N";
      }
      // The code is listed before the `showstk` test, so an item that gets no stock row is still
      // passed on.
      items_list_.insert(pl.icode);
      if (!shown) continue;
      const line& l = pl.l;
      // A state tax amount on the line means the rate is shared by two taxes: 18 is stored as 9
      // and 9 with no igst rate. Without it the whole 18 goes to mrt_igrt.
      const bool split = !l.psgamt.is_zero();
      decimal rate = l.rate, amt = l.amt;
      // When the tax cannot be claimed, stock is valued with it included: a net of 1180 for 10
      // pieces gives a rate of 118.
      if (doc_.ineligible) {
        amt = l.netamt;
        rate = l.qty.is_zero() ? decimal(0) : l.netamt.div(l.qty, 4);
      }
      changes c = {{"mrt_date", value(date_)},
                   {"mrt_type", value("PV")},
                   {"mrt_vr", value(vr_)},
                   {"mrt_io", value("I")},
                   {"mrt_ref", value(bill)},
                   {"mrt_acode", value(doc_.party)},
                   {"mrt_pno", value(static_cast<long long>(p_.pno))},
                   {"mrt_icode", value(pl.icode)},
                   {"mrt_qty", value(l.qty)},
                   {"mrt_unit", value(stock_cols_[k][0])},
                   {"mrt_batch", value(stock_cols_[k][1])},
                   {"mrt_idesc", value(stock_cols_[k][2])},
                   {"mrt_hsn", value(stock_cols_[k][3])},
                   {"mrt_rate", value(rate)},
                   {"mrt_amt", value(amt)},
                   {"mrt_sgrt", value(split ? l.ptax.div(2, 3) : decimal(0))},
                   {"mrt_cgrt", value(split ? l.ptax.div(2, 3) : decimal(0))},
                   {"mrt_igrt", value(split ? decimal(0) : l.ptax)},
                   {"mrt_sgamt", value(l.psgamt)},
                   {"mrt_cgamt", value(l.pcgamt)},
                   {"mrt_igamt", value(l.pigamt)},
                   {"mrt_agrt", value(l.pagrt)},
                   {"mrt_agamt", value(l.pagamt)},
                   {"mrt_nart", value(nart)}};
      stock_.push_back(known(*mr_, "mr_trn", c));
      if (item) {
        old_items_[pl.icode] += l.qty;
        // Only a new purchase changes item rates, and only with `barbill` on. If an item is on
        // several lines, the last one with a rate wins.
        if (mode_ == 1 && barbill_ && !l.discrs.is_zero()) rates_[item] = l.discrs;
      }
    }
  }

  // Composes one ledger::document. A change removes all the old rows and appends new ones instead
  // of editing them, and a deletion is the removals alone. The tables are touched only by the
  // post() call near the end.
  void write() {
    const bool adds = mode_ != 3;
    ledger::document d;
    d.undone = purchase_undone;
    d.undone_later = purchase_undone_later;
    d.check_accounts = false;  // check() has named the source of every leg's account
    ledger::table_writes head{"purmst"}, lines{"purdata"}, stock{"mr_trn"}, legs{"vou_trn"},
        heads{"vou_mst"}, items{"items"}, party{"actmst"};
    if (old_head_) head.removes.push_back(old_head_);
    lines.removes = old_lines_;
    stock.removes = old_stock_;
    legs.removes = old_legs_;
    heads.removes = old_mst_;
    if (items_)
      for (const auto& [code, dq] : old_items_)
        if (uint32_t r = ledger::row_of_code(*items_, "item_code", code)) {
          items_->go(r);
          // Items marked "N" and changes that cancel out are passed over: 10 stored and 10 saved
          // again give 0.
          if (items_->text("showstk", trimmed::right) == "N" || dq.is_zero()) continue;
          d.item_moves[code].add += dq;
        }
    for (const auto& [r, rate] : rates_)
      items.updates.emplace_back(r, changes{{"item_rate", value(rate)}});
    if (adds) {
      head.appends.push_back(head_);
      // The mark that the purchase is complete comes last.
      head.last.emplace_back(
          0, changes{{"im_ok", value("Y")}, {"im_user", value(ctx_.user.user_name)}});
      uint32_t n = 0;
      // The count given in `copied` must match what the callback below copies, so both pass over
      // deleted and zero lines.
      for (uint32_t r = 1; r <= tmp_->reccount(); ++r) {
        tmp_->go(r);
        if (!tmp_->deleted() && !tmp_->number("id_qty").is_zero()) ++n;
      }
      lines.copied = n;
      // The callback captures this object, so it is good only while the object lives.
      lines.copy = [this](area& pd) {
        gst::save_lines(*tmp_, pd, line_keys_, table::condition([](const area& a) {
          return !a.number("id_qty").is_zero();
        }));
      };
      // Each row is a copy, leaving stock_ as planned. It points at the first voucher of the
      // purchase; with no vouchers mrt_num is left out.
      for (changes c : stock_) {
        if (!numbers_.empty()) put(c, "mrt_num", value(numbers_.front()));
        stock.appends.push_back(std::move(c));
      }
      for (size_t k = 0; k < planned_.size(); ++k) {
        ledger::voucher v;
        // numbers_ runs parallel to planned_, with one number per voucher.
        v.key = {date_, "PV", numbers_[k]};
        v.running_totals = false;
        for (const leg& l : planned_[k].legs) v.legs.push_back(l.cols);
        // A voucher without legs keeps its header, as the purchase always wrote one.
        if (v.legs.empty())
          heads.appends.push_back(
              {{"vm_date", value(date_)}, {"vm_type", value("PV")}, {"vm_no", value(numbers_[k])}});
        d.vouchers.push_back(std::move(v));
      }
      // The party's account remembers the type of this purchase, where the account exists and the
      // table has the column.
      if (party_row_ && act_->column("pltype") >= 0)
        party.updates.emplace_back(party_row_, changes{{"pltype", value(doc_.sltype)}});
      d.audit = audit_;
    }
    // `purmst` must stay first, because the row to return to is read from the front table after
    // posting.
    d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
                std::move(heads)};
    if (!items.updates.empty()) d.tables.push_back(std::move(items));
    if (!party.updates.empty()) d.tables.push_back(std::move(party));
    d.accounts = accounts_;
    if (keeps_stock_) {
      d.items = items_list_;
      // Adds the items of the stored lines, so one taken off the purchase is covered as well as
      // those still on it.
      for (const auto& [c, dq] : old_items_) d.items.insert(c);
    }
    // Both flags follow the `lan` mark read from `stamp`: when it is true, neither is asked for.
    d.balances = single_user_;
    d.stock = single_user_;
    posting_->post(d);
    // Leaves `purmst` on the header just written. A deletion writes none, so there is no row to go
    // to.
    if (adds) pm_->go(d.tables.front().written.front());
  }

  table::session& s_;
  runtime::context& ctx_;
  // The caller's own object: its serial, reverse-charge number and order number may be changed by
  // the save.
  purchase_save& p_;
  table::filesystem& fs_;
  int mode_;
  std::string vr_;
  bool purchase_ = true, keeps_stock_ = false, single_user_ = true, barbill_ = false;
  area *pm_ = nullptr, *pd_ = nullptr, *mr_ = nullptr, *vou_ = nullptr, *mst_ = nullptr,
       *act_ = nullptr, *items_ = nullptr, *tmp_ = nullptr;
  ledger::posting* posting_ = nullptr;  // the posting hold while the purchase is saved
  std::vector<posted_line> lines_;
  // Unit, batch, description and HSN code of each line, in that order; stock() reads them by
  // position.
  std::vector<std::array<std::string, 4>> stock_cols_;
  // Row numbers, where 0 means not found.
  uint32_t old_head_ = 0, party_row_ = 0;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  long long old_no_ = 0;
  base::date old_date_, date_;
  decimal old_net_;  // net amount and party of the stored header, read under the hold
  std::string old_pty_;
  std::map<std::string, decimal> old_items_;  // item code -> change of item_add
  std::map<uint32_t, decimal> rates_;         // items row -> new item_rate
  std::set<std::string> accounts_, items_list_;
  // Filled by build() and already reduced to columns the tables have, so write() uses them as they
  // are.
  changes head_, line_keys_;
  purchase_doc doc_;
  std::vector<planned_voucher> planned_;
  std::vector<long long> numbers_;
  std::vector<changes> stock_;
  std::optional<ledger::audit_entry> audit_;
};

}  // namespace

// A refused save leaves through base::failure. `p` may already hold newly drawn numbers by then,
// as they are set before the rows are written.
void gstppost2(table::session& s, runtime::context& ctx, purchase_save& p, table::filesystem& fs) {
  posting(s, ctx, p, fs).run();
}

}  // namespace vemo::gst::purchase
