/*
 * Stores, replaces or deletes a purchase with its lines, stock rows, item totals and up to two
 * vouchers, all through one ledger document. After the input checks the lines are read from the
 * cursor and the hold on the header table is taken; then the stored rows are collected, the
 * duplicate test made, the serial drawn and the new rows built in memory. A single post removes
 * the old rows and appends the new. The serial ties header, lines, stock rows and legs together,
 * and helps to find the stored ones again.
 */
#include "vat/purchases/purpost2.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/notes/posting_rows.h"
#include "gst/purchase/entry.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"
#include "table/order.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/posting_parts.h"

namespace vemo::vat::purchases {

namespace {

using base::alltrim;
using gst::notes::posting_rows::row_day;
using gst::notes::posting_rows::row_number;
using gst::notes::posting_rows::row_text;
using table::area;
using table::changes;
using table::trimmed;
using table::value;

constexpr const char* not_saved = "The purchase was not saved";

// The impno tag is searched with the serial padded to five characters.
std::string num5(long long n) { return base::padl(std::to_string(n), 5); }

// Keeps one value per column: a second value for a column replaces the first, so what is put later
// wins over the form's header.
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
  // A column the table lacks is dropped without a word; a value that does not fit one it has is
  // refused before anything is written.
  for (const auto& [col, v] : c)
    if (a.column(col) >= 0) out.emplace_back(col, v);
  ledger::check_fits(a, table, out, not_saved);
  return out;
}


// Holds the state of one save; the collections fill up step by step, so an object is run once.
class posting {
 public:
  posting(table::session& s, runtime::context& ctx, purchase_save& p, table::filesystem& fs)
      : s_(s), ctx_(ctx), p_(p), fs_(fs), mode_(p.addmod) {}

  void run() {
    if (mode_ != 1 && mode_ != 2 && mode_ != 3)
      throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");
    if (mode_ != 3 && p_.totals.netamt.is_zero()) throw base::failure(net_zero);
    vr_ = row_text(p_.header, "IM_VR");
    if (vr_.empty()) vr_ = "P";
    num_ = row_number(p_.header, "IM_NUM").to_ll();
    // The limit is ten digits, the width to which the stock reference is padded: 57 becomes
    // 0000000057.
    if (mode_ != 3 && (num_ < 0 || num_ > 9999999999LL)) throw base::failure(number_too_long);
    open_tables();
    if (mode_ != 3) read_lines();
    ledger::posting hold(s_, ctx_, fs_);
    posting_ = &hold;
    hold.hold(*pm_);
    // find_stored() must come first: entered_before() skips the row it finds, or a changed
    // purchase would count as its own duplicate.
    if (mode_ != 1) find_stored();
    if (mode_ != 3) {
      if (entered_before()) throw base::failure(bill_entered);
      // Drawn under the hold and stored in p_, so the caller sees the serial; a change or delete
      // comes with its serial set.
      if (mode_ == 1) p_.pno = gst::purchase::highest_serial(*pm_) + 1;
      build();
    }
    write();
  }

 private:
  void open_tables() {
    pm_ = &ledger::open_table(s_, "purmst", fs_);
    pd_ = &ledger::open_table(s_, "purdata", fs_);
    mr_ = &ledger::open_table(s_, "mr_trn", fs_);
    vou_ = &ledger::open_table(s_, "vou_trn", fs_);
    mst_ = &ledger::open_table(s_, "vou_mst", fs_);
    // A missing item table leaves items_ null, and the item totals and rates are then left alone.
    items_ = ledger::open_table_if_exists(s_, "items", fs_);
    keeps_stock_ = alltrim(ctx_.company.org_stk) == "Y";
  }

  void read_lines() {
    tmp_ = s_.find("purtmp");
    if (!tmp_) throw base::failure("The purchase was not saved: its lines (purtmp) are not open.");
    const uint32_t keep = tmp_->recno();
    tmp_->scan([&](area& a) {
      // Lines without a quantity are left out here, in build() and in the copy in write(); the
      // count announced for the copy is lines_.size(), so the tests must match.
      if (a.number("id_qty").is_zero()) return;
      lines_.push_back({a.text("id_icode"), a.text("id_iname", trimmed::right),
                        a.text("id_idesc", trimmed::right), a.text("id_unit", trimmed::right),
                        a.number("id_qty"), a.number("id_rate"), a.number("id_amt"),
                        a.number("id_ptax"), a.number("id_ptaxamt"),
                        a.column("id_discrs") >= 0 ? a.number("id_discrs") : decimal()});
    });
    if (keep >= 1 && keep <= tmp_->reccount()) tmp_->go(keep);
  }

  // A purchase of any kind with the same supplier and invoice number, other than
  // the one being changed.
  bool entered_before() {
    // Only supplier and number count: neither another date nor another type lets a second bill 57
    // of the same supplier through.
    const std::string party = base::padr(row_text(p_.header, "IM_CCODE"), 4);
    for (uint32_t r : ledger::rows_with_prefix(*pm_, "imccode", party)) {
      if (r == old_head_) continue;
      pm_->go(r);
      if (pm_->number("im_num").to_ll() == num_) return true;
    }
    return false;
  }

  void find_stored() {
    for (uint32_t r : ledger::rows_with_prefix(*pm_, "impno", num5(p_.pno))) {
      pm_->go(r);
      // The serial is matched together with the kind, and the first such row is taken.
      if (pm_->text("im_vr", trimmed::right) == vr_) {
        old_head_ = r;
        break;
      }
    }
    posting_->check_shown("purmst", old_head_, p_.shown);
    // When check_shown() lets a missing row pass, a change goes on as a plain addition under the
    // given serial, with nothing to remove; a delete stops.
    if (!old_head_) {
      if (mode_ == 3) throw base::failure("This purchase is no longer in the books.");
      return;
    }
    pm_->go(old_head_);
    // Party and number are those of the stored row: the old stock rows and legs are filed under
    // them even when the form now has others.
    const std::string party = base::padr(pm_->text("im_ccode", trimmed::right), 4);
    const long long num = pm_->number("im_num").to_ll();
    const std::string digits = std::to_string(num);
    old_lines_ = document_lines(*pm_, *pd_, true);
    posting_->check_shown("purmst", old_head_, p_.shown, {{*pd_, old_lines_}});
    for (uint32_t r : old_lines_) {
      pd_->go(r);
      // Taken off now, added again by stock(): a stored 10 and a new 12 move the item by 2.
      if (keeps_stock_) old_items_[pd_->text("id_icode")] -= pd_->number("id_qty");
      codes_.insert(pd_->text("id_icode"));
    }
    const std::string skey = ledger::key_prefix(*mr_, "mracrty",
                                                {{"mrt_acode", value(party)},
                                                 {"mrt_ref", value(base::padl(digits, 10, '0'))},
                                                 {"mrt_vr", value(vr_)},
                                                 {"mrt_type", value("PV")}});
    for (uint32_t r : ledger::rows_with_prefix(*mr_, "mracrty", skey)) {
      mr_->go(r);
      // The key has no serial, so it is compared here.
      if (mr_->number("mrt_pno").to_ll() == p_.pno) old_stock_.push_back(r);
    }
    std::set<std::string> heads;
    const std::string bkey = ledger::key_prefix(*vou_, "supbill",
                                                {{"vou_supp", value(party)},
                                                 {"vou_type", value("PV")},
                                                 {"vou_abc", value(vr_)},
                                                 {"vou_bno", value(digits)}});
    for (uint32_t r : ledger::rows_with_prefix(*vou_, "supbill", bkey)) {
      vou_->go(r);
      if (vou_->number("vou_pno").to_ll() != p_.pno) continue;
      old_legs_.push_back(r);
      accounts_.insert(vou_->text("vou_acode"));
      const long long no = vou_->number("vou_no").to_ll();
      const base::date vd = vou_->day("vou_date");
      // The purchase voucher is the one with the supplier's credit.
      if (vou_->text("vou_dc") == "C" && !old_no_ &&
          (vou_->text("vou_acode", trimmed::right) == alltrim(party) ||
           vou_->text("vou_acode", trimmed::right) == alltrim(ctx_.company.org_cc))) {
        // An old_no_ of 0 means none found yet, so the first matching credit sets the number and
        // date that numbers() may keep. A commission voucher credits the agent's account instead.
        old_no_ = no;
        old_date_ = vd;
      }
      // The commission legs share the purchase's key and serial, so both vouchers are collected
      // here.
      heads.insert(ledger::voucher_key{vd, "PV", no}.text());
    }
    for (const std::string& k : heads)
      for (uint32_t r : ledger::rows_with_prefix(*mst_, "vmdtypno", k)) old_mst_.push_back(r);
  }

  std::string set(const char* t, const char* c) { return alltrim(data::setting(s_, t, c)); }

  // The header row, the vouchers, the stock rows and the item totals.
  void build() {
    const table::row& h = p_.header;
    const totals_fields& f = p_.totals;
    const totals_info& i = p_.info;
    date_ = row_day(h, "IM_DATE");
    sltype_ = row_text(h, "IM_SLTYPE");
    // type_typed() widens short codes, so comparing its answer with the input lets only full codes
    // through: P gives PST, differs and is refused.
    if (!type_typed(sltype_) || *type_typed(sltype_) != sltype_)
      throw base::failure("Purchase type " + sltype_ + " is not known.");
    party_ = row_text(h, "IM_CCODE");
    cash_ = row_text(h, "IM_BC") == "C";
    pty_ = row_text(h, "IM_PTY");
    for (const auto& [col, v] : h) head_.emplace_back(base::lower(col), v);
    const auto n = [](const decimal& x) { return value(x); };
    const std::pair<const char*, value> totals[] = {
        {"im_pno", value(static_cast<long long>(p_.pno))},
        {"im_vr", value(vr_)},
        {"im_agcode", value(i.agcode)},
        {"im_agtcom", n(i.agtcom)},
        {"im_note", value(i.narr)},
        {"im_ok", value("")}};
    for (const auto& [c, v] : totals) put(head_, c, v);
    for (const auto& [c, v] : header_figures(f, i)) put(head_, c, v);
    head_ = known(*pm_, "purmst", head_);
    line_keys_ = known(*pd_, "purdata",
                       {{"id_num", value(decimal(num_))},
                        {"id_vr", value(vr_)},
                        {"id_date", value(date_)},
                        {"id_ccode", value(party_)},
                        {"id_pno", value(static_cast<long long>(p_.pno))}});
    // Every line fits its columns before anything is written.
    const gst::shared_columns shared(*tmp_, *pd_);
    // A dry run: the rows built are dropped, and known() is called for its check.
    tmp_->scan([&](area& a) {
      if (a.number("id_qty").is_zero()) return;
      changes c = shared.values(a, *pd_);
      for (const auto& [k, v] : line_keys_) put(c, k, v);
      known(*pd_, "purdata", c);
    });
    // vouchers() sets number_, which every stock row carries, so it goes before stock().
    vouchers();
    stock();
  }

  const setup_row* setup_for(const std::string& group, const decimal& rate,
                             const std::string* form = nullptr) const {
    return purchases::setup_for(setup_, group, rate, form);
  }

  // Being noreturn, it lets callers use the row pointer right after the null test.
  [[noreturn]] void no_account(const char* message, const std::string& group, const decimal& rate) {
    throw base::failure(std::string(message) + "(" + group + " at " + rate.str(2) +
                        " %): the purchase was not saved.");
  }

  void vouchers() {
    setup_ = vat_setup_rows(s_, fs_);
    const totals_fields& f = p_.totals;
    const std::string digits = std::to_string(num_);
    const std::string prefix = (cash_ ? "CM NO. " : "B.NO. ") + digits;
    auto add = [&](const std::string& acode, const char* dc, const decimal& amt,
                   const std::string& source) {
      legs_.push_back({acode, dc, amt, prefix, source});
    };
    const std::string narr = alltrim(p_.info.narr);
    // The supplier's or cash credit is added by hand because among the purchase legs it alone
    // carries the note in its description: B.NO. 57 is followed by the note's text.
    legs_.push_back({cash_ ? alltrim(ctx_.company.org_cc) : party_, "C", f.netamt,
                     narr.empty() ? prefix + " " : prefix + " " + narr,
                     cash_ ? "the cash account" : "the party"});
    if (sltype_ == "PIS") {
      const std::string form = row_text(p_.header, "IM_FORM");
      const setup_row* r = setup_for("POT", 0, &form);
      if (!r) no_account(no_purchase_ac, "POT " + form, 0);
      // The tax of this type belongs to the purchase account: 1000.00 less 50.00 plus 47.50 is
      // debited as 997.50.
      add(r->ac_code, "D", f.grsamt - f.dis1amt + f.taxamt, "the VAT setup");
    } else {
      for (const rate_row& row : f.rates) {
        const setup_row* r = nullptr;
        std::string group = sltype_;
        if (sltype_ == "PST") {
          group = row.tax.is_zero() ? "PSF" : "PST";
          r = setup_for(group, row.tax);
          if (!r) no_account(no_purchase_ac, group, row.tax);
          add(r->ac_code, "D", row.sale, "the VAT setup");
          if (!row.tax.is_zero() && !row.taxamt.is_zero()) {
            // An empty VAT account gets its own message here, ahead of the general check; tax of 0
            // needs no VAT account.
            if (r->vat_code.empty()) no_account(no_vat_ac, group, row.tax);
            add(r->vat_code, "D", row.taxamt, "the VAT setup");
          }
          continue;
        }
        if (sltype_ == "TPD") {
          const std::string paid = set("pursetup", "taxpaidcd");
          // The PSF row at rate 0 is required even when the Tax Paid account then takes the debit
          // in its place.
          r = setup_for("PSF", 0);
          if (!r) no_account(no_purchase_ac, "PSF", 0);
          if (!paid.empty()) {
            add(paid, "D", row.sale, "Tax Paid A/c of the purchase setup");
            continue;
          }
        } else {
          // PIS was handled above and PST went on to the next row, so this serves the other codes
          // type_typed() accepts, each under its own group at rate 0.
          r = setup_for(sltype_, 0);
          if (!r) no_account(no_purchase_ac, sltype_, 0);
        }
        add(r->ac_code, "D", row.sale, "the VAT setup");
      }
    }
    if ((sltype_ == "PST" || sltype_ == "TPD") && !f.schgamt.is_zero())
      add(set("pursetup", "purschac"), "D", f.schgamt, "the surcharge A/c of the purchase setup");
    // The sides mirror those of the debit note: a round-off of 0.50 is debited and one of -0.40
    // credited as 0.40, so amounts stay positive.
    auto signed_leg = [&](const decimal& amt, const char* col, const char* plus, const char* minus,
                          const char* what) {
      if (amt.is_zero()) return;
      add(set("pursetup", col), amt.sign() > 0 ? plus : minus, base::abs(amt), what);
    };
    signed_leg(f.discnet, "rebac", "C", "D", "Rebate& Disc. of the purchase setup");
    // Postage and packing are debited as they stand, without a side chosen by sign.
    if (!f.postage.is_zero())
      add(set("pursetup", "postac"), "D", f.postage, "Postage A/c of the purchase setup");
    if (!f.packing.is_zero())
      add(set("pursetup", "pckac"), "D", f.packing, "Packing A/c of the purchase setup");
    signed_leg(f.frtamt, "focac", "D", "C", "F.O.C I/Ward A/c of the purchase setup");
    signed_leg(f.roff, "roac", "D", "C", "R/off A/c of the purchase setup");
    check_voucher(legs_);

    // Commission: a second voucher, per unit of quantity.
    if (set("printset", "kostel") == "Y" && !p_.info.agtcom.is_zero() &&
        !alltrim(p_.info.agcode).empty())
      if (area* am = ledger::open_table_if_exists(s_, "agtmst", fs_))
        if (uint32_t r = ledger::row_of_code(*am, "agt_code", alltrim(p_.info.agcode))) {
          // No commission voucher is made unless the switch is on, the rate and agent are filled,
          // and the agent is found in agtmst.
          am->go(r);
          const std::string agent = am->text("agt_name", trimmed::right);
          const std::string post = alltrim(am->text("agt_acpost"));
          const std::string comm_ac = set("pursetup", "comm_ac");
          const decimal at = p_.info.agtcom;
          for (const line_row& l : lines_) {
            // Rounded line by line: 10.333 at 1.50 is 15.4995 and becomes 15.50. Debit and credit
            // take the same rounded figure, so the voucher balances whatever the sum.
            const decimal comm = base::round(l.qty * at, 2);
            if (comm.is_zero()) continue;
            // Reached only once a line earns commission; without one, an agent lacking an account
            // does not stop the save.
            if (post.empty()) throw base::failure(agent_without_account);
            const std::string qty = l.qty.str(3);
            comm_legs_.push_back(
                {comm_ac, "D", comm,
                 prefix + " " + agent + " " + l.iname + " QTY. " + qty + " @ " + at.str(2),
                 "Comm.A/c of the purchase setup"});
            comm_legs_.push_back({post, "C", comm,
                                  prefix + " " + alltrim(pty_) + " (" + l.iname + " QTY. " + qty +
                                      "Rate " + l.rate.str(2) + " Amt " + l.amt.str(2) + ") @ " +
                                      at.str(2),
                                  "the agent's posting account"});
          }
          check_voucher(comm_legs_);
        }
    // The legs must be complete, since numbers() draws a second number only when there are
    // commission legs.
    numbers();
  }

  // Every leg has its account and the voucher balances to the paisa.
  void check_voucher(const std::vector<leg>& legs) { purchases::check_voucher(legs, not_saved); }

  // The purchase voucher keeps its number on an unchanged date; the commission
  // voucher takes the next number when it is free, else the date's highest + 1.
  void numbers() {
    const std::set<uint32_t> leaving(old_legs_.begin(), old_legs_.end());
    const long long next = posting_->next_voucher(date_, leaving);
    // On a new date, or with no old voucher found, the next number of the date is taken.
    number_ = mode_ == 2 && old_no_ && old_date_ == date_ ? old_no_ : next;
    if (comm_legs_.empty()) return;
    long long c = number_ + 1;
    if (c == ledger::closing_number) ++c;
    bool taken = false;
    // Below `next` a number may be in use, so the day's legs are searched. With 12 kept and `next`
    // at 20, 13 is tried and 20 taken if 13 is in use; a purchase numbered 20 itself goes straight
    // to 21.
    if (c < next) {
      const std::string day = date_.ymd();
      for (uint32_t r : ledger::rows_with_prefix(*vou_, "vtdtypno", day)) {
        // The old commission voucher is leaving, so its number can be used again.
        if (leaving.count(r)) continue;
        vou_->go(r);
        if (vou_->number("vou_no").to_ll() == c) {
          taken = true;
          break;
        }
      }
    }
    comm_number_ = taken ? std::max(next, number_ + 1) : c;
    if (comm_number_ == ledger::closing_number) ++comm_number_;
  }

  void stock() {
    const std::string digits = std::to_string(num_);
    const std::string nart = (cash_ ? "CM NO. " : "B.NO. ") + digits + " TO " + alltrim(pty_);
    const bool barbill = set("printset", "barbill") == "Y";
    for (const line_row& l : lines_) {
      codes_.insert(l.icode);
      // Without stock keeping the item totals and rates stay untouched too.
      if (!keeps_stock_) continue;
      // For these two rates the stock amount includes the line's tax: 1000.00 with 145.00 is
      // stored as 1145.00.
      const bool taxed_in = l.ptax == decimal::parse("14.50") || l.ptax == decimal::parse("15.95");
      stock_.push_back(known(*mr_, "mr_trn",
                             {{"mrt_num", value(number_)},
                              {"mrt_date", value(date_)},
                              {"mrt_type", value("PV")},
                              {"mrt_ref", value(base::padl(digits, 10, '0'))},
                              {"mrt_vr", value(vr_)},
                              {"mrt_io", value("I")},
                              {"mrt_acode", value(party_)},
                              {"mrt_icode", value(l.icode)},
                              {"mrt_qty", value(l.qty)},
                              {"mrt_rate", value(l.rate)},
                              {"mrt_idesc", value(l.idesc)},
                              {"mrt_unit", value(l.unit)},
                              {"mrt_amt", value(taxed_in ? l.amt + l.ptaxamt : l.amt)},
                              {"mrt_nart", value(nart)},
                              {"mrt_pno", value(static_cast<long long>(p_.pno))}}));
      const uint32_t item =
          items_ ? ledger::row_of_code(*items_, "item_code", base::padl(alltrim(l.icode), 4, '0'))
                 : 0;
      if (!item) continue;
      old_items_[l.icode] += l.qty;
      // Only an addition sets the item's rates. rates_ is keyed by item row, so when an item
      // stands on two lines the later purchase rate wins.
      if (mode_ == 1) {
        changes& c = rates_[item];
        if (barbill && !l.discrs.is_zero()) put(c, "item_rate", value(l.discrs));
        put(c, "item_rate4", value(l.rate));
      }
    }
  }

  // A commission voucher keeps the supplier, number and serial of the purchase, by which
  // find_stored() finds it again, but it is never marked as cash and has no transport or GR
  // number.
  table::changes leg_cols(const leg& l, bool commission) const {
    const std::string digits = std::to_string(num_);
    const table::row& h = p_.header;
    changes c = {{"vou_acode", value(l.acode)},
                 {"vou_dc", value(l.dc)},
                 {"vou_amt", value(l.amt)},
                 {"vou_desc", value(l.desc)},
                 {"vou_abc", value(vr_)},
                 {"vou_bno", value(digits)},
                 {"vou_ref", value(digits)},
                 {"vou_tct", value(cash_ && !commission ? "C" : "T")},
                 {"vou_supp", value(party_)},
                 {"vou_bdt", value(row_day(h, "IM_PBDT"))},
                 {"vou_pno", value(static_cast<long long>(p_.pno))}};
    if (!commission) {
      c.emplace_back("vou_tpt", value(p_.info.tpt));
      c.emplace_back("vou_grno", value(p_.info.grno));
    }
    return known(*vou_, "vou_trn", c);
  }

  void write() {
    const bool adds = mode_ != 3;
    ledger::document d;
    d.undone = purchase_undone;
    d.undone_later = purchase_undone_later;
    d.check_accounts = false;  // check_voucher() has named the source of every leg's account
    ledger::table_writes head{"purmst"}, lines{"purdata"}, stock{"mr_trn"}, legs{"vou_trn"},
        heads{"vou_mst"}, items{"items"};
    if (old_head_) head.removes.push_back(old_head_);
    lines.removes = old_lines_;
    stock.removes = old_stock_;
    legs.removes = old_legs_;
    heads.removes = old_mst_;
    if (items_)
      for (const auto& [code, dq] : old_items_)
        if (!dq.is_zero()) d.item_moves[code].add += dq;
    for (const auto& [r, c] : rates_) items.updates.emplace_back(r, c);
    if (adds) {
      head.appends.push_back(head_);
      // The mark that the purchase is complete comes last.
      head.last.emplace_back(0, changes{{"im_ok", value("Y")}});
      lines.copied = static_cast<uint32_t>(lines_.size());
      // Runs while post() works, so tmp_ and line_keys_ must still stand as build() left them.
      lines.copy = [this](area& pd) {
        gst::save_lines(*tmp_, pd, line_keys_, table::condition([](const area& a) {
          return !a.number("id_qty").is_zero();
        }));
      };
      stock.appends = stock_;
      auto voucher = [&](long long no, const std::vector<leg>& ls, bool commission) {
        ledger::voucher v;
        v.key = {date_, "PV", no};
        v.running_totals = false;
        for (const leg& l : ls) {
          v.legs.push_back(leg_cols(l, commission));
          // New accounts join those of the removed legs.
          accounts_.insert(l.acode);
        }
        d.vouchers.push_back(std::move(v));
      };
      voucher(number_, legs_, false);
      if (!comm_legs_.empty()) voucher(comm_number_, comm_legs_, true);
    }
    // The header stays first: the row to stand on afterwards is read from the front. The item
    // rates are added at the end and only when there are some.
    d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
                std::move(heads)};
    if (!items.updates.empty()) d.tables.push_back(std::move(items));
    d.accounts = accounts_;
    if (keeps_stock_) d.items = codes_;
    posting_->post(d);
    if (adds) pm_->go(d.tables.front().written.front());
  }

  struct line_row {
    std::string icode, iname, idesc, unit;
    decimal qty, rate, amt, ptax, ptaxamt, discrs;
  };

  table::session& s_;
  runtime::context& ctx_;
  purchase_save& p_;
  table::filesystem& fs_;
  int mode_;
  std::string vr_, sltype_, party_, pty_;
  long long num_ = 0;
  bool keeps_stock_ = false, cash_ = false;
  area *pm_ = nullptr, *pd_ = nullptr, *mr_ = nullptr, *vou_ = nullptr, *mst_ = nullptr,
       *items_ = nullptr, *tmp_ = nullptr;
  ledger::posting* posting_ = nullptr;
  std::vector<line_row> lines_;
  // setup_for() gives pointers into this vector, so it is filled once and not changed while legs
  // are built.
  std::vector<setup_row> setup_;
  std::vector<leg> legs_, comm_legs_;
  uint32_t old_head_ = 0;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  // Voucher numbers: the stored purchase voucher's, the new one's and the commission voucher's; 0
  // means none.
  long long old_no_ = 0, number_ = 0, comm_number_ = 0;
  base::date old_date_, date_;
  std::map<std::string, decimal> old_items_;  // item code -> change of item_add
  std::map<uint32_t, changes> rates_;         // items row -> new rates
  std::set<std::string> accounts_, codes_;
  changes head_, line_keys_;
  std::vector<changes> stock_;
};

}  // namespace

void purpost2(table::session& s, runtime::context& ctx, purchase_save& p, table::filesystem& fs) {
  posting(s, ctx, p, fs).run();
}

}  // namespace vemo::vat::purchases
