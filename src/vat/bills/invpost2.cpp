/*
 * Turns a calculated multi-tax sale bill into stored header values and ledger legs, by overriding
 * steps of the shared sale posting. sale_legs books the sale and tax in one of three ways: on the
 * sale type's own account, by item group, or rate by rate. In battery mode the first and last of
 * these gather the sale of the negative rates in exchange_. That amount is added to the sale and
 * to the party's debit, and further_vouchers later takes it back from the party in a second
 * voucher. sale_legs therefore has to run before further_vouchers, once for each object.
 */
#include "vat/bills/invpost2.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/failure.h"
#include "base/text.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/rows.h"
#include "vat/bills/invpost1.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
using gst::detail::out_voucher;
using table::changes;
using table::value;

constexpr const char* direct = "D I R E C T";

// Zero falls on the credit side. The party leg turns the test round, so a positive net is a debit
// there.
const char* credit_side(const decimal& x) { return x < decimal() ? "D" : "C"; }

class multi_tax_posting : public gst::detail::sale_posting {
 public:
  // calc is kept by reference, so the caller's record has to live until run or rebuild returns.
  multi_tax_posting(table::session& s, runtime::context& ctx, vat_bill& bill,
                    const invinfo2_record& calc, table::area* lines, const gst::post_hooks& hooks,
                    table::filesystem& fs)
      : sale_posting(s, ctx, bill.sale, lines, hooks, fs), calc_(calc) {
    zero_net_refusal_ = zero_net_message;
    delete_needs_right_ = true;
    stock_networked_ = true;
    unstocked_rows_ = true;  // every stored line has its stock row
  }

 protected:
  decimal entered_net() const override { return calc_.netamt; }
  void header_values() override;
  // The consignee counts as typed on every bill here, whatever the party's row says.
  bool consignee_typed(const table::row&) const override { return true; }
  void consignee_and_party(changes& head) override;
  std::string printed_number(const changes&) override { return {}; }
  void sale_legs() override;
  void further_vouchers() override;
  bool export_bill() const override { return false; }
  // V-125, CA-7
  std::string key_text() const override {
    return kind_ + alltrim(series_) + "-" + std::to_string(num_);
  }

 private:
  // Both vouchers use this account, so the exchange is credited to the same account that the bill
  // debited, also on a cash memo.
  std::string party_account() const { return cash_memo() ? ctx_.company.org_cc : ht("IM_CCODE"); }
  void rate_legs(out_voucher& v, const std::string& ref);
  void group_legs(out_voucher& v);

  const invinfo2_record& calc_;
  // Adds up without ever being reset, so a second pass over the legs would count the exchange
  // twice.
  decimal exchange_;  // battery mode: the negative rates' sale, without sign
};

// Has to run before the legs, which take their totals from the header; only the split by rate
// comes from the record. A delete sets just the four columns at the end.
void multi_tax_posting::header_values() {
  const invinfo2_record& f = calc_;
  if (num_ == 0) throw base::failure(number_zero_message);
  if (mode_ == 1 || mode_ == 2) {
    // These bills carry no hundi, so IM_THRU and IM_BANK1 get the direct text without any question
    // asked.
    const std::pair<const char*, value> cols[] = {
        {"IM_GRS_AMT", value(f.grsamt)},  {"IM_TXB_AMT", value(f.txbamt)},
        {"IM_TAXAMT", value(f.taxamt)},   {"SCHG_PER", value(f.schg)},
        {"SCHG_AMT", value(f.schgamt)},   {"IM_PACKING", value(f.packamt)},
        {"IM_POSTAGE", value(f.postamt)}, {"IM_FRTAMT", value(f.focamt)},
        {"IM_RO", value(f.roff)},         {"IM_NET_AMT", value(f.netamt)},
        {"IM_DISC1", value(f.disc1)},     {"IM_DIS1AMT", value(f.disc1amt)},
        {"IM_TPT", value(f.tpt)},         {"IM_GRNO", value(f.grno)},
        {"IM_GRDT", value(f.grdt)},       {"IM_PMARK", value(f.pmark)},
        {"IM_ORDER", value(f.ordno)},     {"IM_ORDDT", value(f.orddt)},
        {"IM_WGT", value(f.wgt)},         {"IM_NO_CASE", value(f.cases)},
        {"IM_NO_BAGS", value(f.bag)},     {"IM_CTRN", value(f.ctrn)},
        {"IM_VEHICLE", value(f.veh)},     {"IM_FORM", value(f.sform)},
        {"IM_NOTE", value(f.note)},       {"IM_DESTI", value(f.bookto)},
        {"IM_DSPATCH", value(f.bookto)},  {"IM_DRIVER", value(f.driver)},
        {"IM_THRU", value(direct)},       {"IM_BANK1", value(direct)}};
    for (const auto& [col, v] : cols) h_[col] = v;
  }
  h_["IM_NUM"] = value(num_);
  h_["IM_SR"] = value(series_);
  h_["IM_VR"] = value(kind_);
  h_["IM_OK"] = value(" ");
}

void multi_tax_posting::consignee_and_party(changes& head) {
  // The base step fills `head` and the party's changes together; only the latter are dropped and
  // replaced. A party whose code has no row gets no changes.
  sale_posting::consignee_and_party(head);
  // The party keeps the bill's transporter and agent (empty too).
  party_changes_.clear();
  if (ledger::row_of_code(*act_, "act_code", alltrim(ht("IM_CCODE")))) {
    gst::post::put(party_changes_, "am_tran", value(ht("IM_TPT")));
    gst::post::put(party_changes_, "am_agcode", value(ht("IM_AGCODE")));
  }
}

// The sale and tax of each rate on the accounts of its VAT row: for kind V
// "STF" at 0 % and "STX" otherwise; for the others "SIS" under sale type
// "CTX", else "SCT". In battery mode a rate of negative sale is goods taken
// in exchange: no sale leg, its sale joins the exchange voucher, and its tax
// is taken back on the rate's tax account.
void multi_tax_posting::rate_legs(out_voucher& v, const std::string& ref) {
  const bool battery = ps("battery") == "Y";
  // With 12.5 % on a sale of 8000 (tax 1000) and 5 % on -2000 (tax -100), battery mode credits
  // 8000 and 1000, debits the tax account 100 and puts 2000 into exchange_. Without battery mode
  // the -2000 is an ordinary debit on the sale account of its rate.
  for (const rate_row& t : calc_.taxcalc) {
    const std::string group = kind_ == "V" ? (t.tax.is_zero() ? "STF" : "STX")
                              : alltrim(ht("IM_SLTYPE")) == "CTX" ? "SIS"
                                                                  : "SCT";
    const auto acs = vat_rate_accounts(s_, t.tax, group, fs_);
    const std::string row = rate_row_name(group, t.tax);
    // A missing VAT row is noted by name and the loop goes on, so the remaining rates are looked
    // up too.
    if (!acs) missing_.push_back(row);
    const std::string sale_ac = acs ? acs->sale_ac : std::string();
    const std::string vat_ac = acs ? acs->vat_ac : std::string();
    if (battery && t.sale < decimal()) {
      exchange_ += base::abs(t.sale);
      if (!t.taxamt.is_zero()) leg(v, vat_ac, credit_side(t.taxamt), t.taxamt, ref, row + " (VAT)");
      // Leaves before the sale leg: the amount is already in exchange_ and would otherwise be
      // booked twice.
      continue;
    }
    leg(v, sale_ac, credit_side(t.sale), t.sale, ref, row + " (sale)");
    if (!t.taxamt.is_zero()) leg(v, vat_ac, credit_side(t.taxamt), t.taxamt, ref, row + " (VAT)");
  }
}

// Group-wise: the lines' sale (less their special discount, the lump on the
// first group; backed out when rates include tax) on the sale account of each
// item's group, groups of one account sharing a leg, the rounding between the
// groups and the taxable amount on the last one; then the tax of each rate.
void multi_tax_posting::group_legs(out_voucher& v) {
  const std::string ref = word() + kind_ + "-" + std::to_string(num_);
  table::area* groups = ledger::open_table_if_exists(s_, "grp_mst", fs_);
  const bool incl = st("incl_tax") == "Y";
  const decimal sur = stn("sur_per"), disc1 = hn("IM_DISC1");
  // The lump counts only when no percentage is set. With one, IM_DIS1AMT is the result of that
  // percentage, which each line already takes off below.
  decimal lump = disc1.is_zero() ? hn("IM_DIS1AMT") : decimal();
  // The order matters, since the last account takes the rounding difference; a container sorted by
  // account would move it to another one.
  std::vector<std::pair<std::string, decimal>> by_account;  // in order of first line
  for (const table::row& l : lines_) {
    const decimal rate = gst::post::number(l, "ID_RATE");
    if (rate.is_zero()) continue;
    const std::string code = alltrim(gst::post::text(l, "ID_ICODE"));
    std::string account, group;
    if (uint32_t ir = item_row(gst::post::text(l, "ID_ICODE"))) {
      group = alltrim(item_text(ir, "ITEM_GRPCD"));
      if (groups && !group.empty()) {
        table::place_kept here(*groups);
        if (uint32_t g = ledger::row_of_code(*groups, "group_code", group)) {
          groups->go(g);
          // Kind V uses the group's grp_vcode, all other kinds its grp_rcode.
          account = alltrim(groups->text(kind_ == "V" ? "grp_vcode" : "grp_rcode"));
        }
      }
    }
    // Reached when the item, its group or the group's account is not found. The line is left out
    // of the sums, and the note in missing_ tells which item caused it.
    if (account.empty()) {
      missing_.push_back("the sale account of the group " + (group.empty() ? "?" : group) +
                         " of item " + code);
      continue;
    }
    const decimal amt = gst::post::number(l, "ID_AMT"), tax = gst::post::number(l, "ID_TAX");
    // The line's discount is rounded to whole rupees, so 250 at 5 % loses 13 or 12 and not 12.50,
    // by the rule of base::round.
    const decimal a = amt - base::round((amt * disc1).div(100, 12), 0);
    decimal x = a;
    // The surcharge is a percentage of the tax, not of the goods. For 1137.50 with tax 12.5 and
    // surcharge 10, the divisor is 100 + 12.5 + 1.25 = 113.75 and the sale 1000.00.
    if (incl)
      x = base::round((a * decimal(100)).div(decimal(100) + tax + (tax * sur).div(100, 12), 12), 2);
    auto it = std::find_if(by_account.begin(), by_account.end(),
                           [&](const auto& p) { return p.first == account; });
    if (it == by_account.end()) {
      by_account.emplace_back(account, decimal());
      it = by_account.end() - 1;
    }
    // The lump comes off after the tax has been backed out and is then cleared, so only the first
    // line that gets this far bears it. Lines skipped above do not use it up.
    it->second += x - lump;
    lump = decimal();
  }
  decimal sum;
  for (const auto& [acc, x] : by_account) sum += x;
  // Forces the group legs to add up to IM_TXB_AMT exactly, as the party's net is built on that
  // figure. With groups of 333.33 and 666.66 against 1000, the second becomes 666.67.
  if (!by_account.empty()) by_account.back().second += hn("IM_TXB_AMT") - sum;
  for (const auto& [acc, x] : by_account)
    leg(v, acc, credit_side(x), x, ref, "the sale account of the item group");
  for (const rate_row& t : calc_.taxcalc) {
    // A rate without tax is skipped before the lookup, so in this way of posting it needs no VAT
    // row.
    if (t.taxamt.is_zero()) continue;
    const std::string group = kind_ == "V" ? "STX" : "SCT";
    const auto acs = vat_rate_accounts(s_, t.tax, group, fs_);
    const std::string row = rate_row_name(group, t.tax);
    if (!acs) missing_.push_back(row);
    leg(v, acs ? acs->vat_ac : std::string(), credit_side(t.taxamt), t.taxamt, ref, row + " (VAT)");
  }
}

void multi_tax_posting::sale_legs() {
  vouchers_.emplace_back();
  out_voucher& v = vouchers_.front();
  const std::string ref = key_form();
  auto source = [](const char* what) {
    return std::string("the ") + what + " account of the sale type";
  };
  const bool battery = ps("battery") == "Y";
  // The sale type's own account goes before the other two ways; group_post is looked at only when
  // that account is blank.
  if (!alltrim(st("sale_ac")).empty()) {
    if (battery)
      for (const rate_row& t : calc_.taxcalc)
        if (t.sale < decimal()) exchange_ += base::abs(t.sale);
    // IM_TXB_AMT already has the exchanged goods taken off. With 8000 sold and 2000 taken in
    // exchange it is 6000, and adding exchange_ brings the leg back to the 8000 sold.
    const decimal x = hn("IM_TXB_AMT") + exchange_;
    leg(v, st("sale_ac"), credit_side(x), x, ref, source("sale"));
    if (!hn("IM_TAXAMT").is_zero())
      leg(v, st("tax_code"), credit_side(hn("IM_TAXAMT")), hn("IM_TAXAMT"), ref, source("VAT"));
  } else if (ps("group_post") == "Y") {
    group_legs(v);
  } else {
    rate_legs(v, ref);
  }

  // The side follows the sign, so a round-off of -0.40 is a debit and one of 0.40 a credit.
  auto charge = [&](const char* col, const char* account, const char* what) {
    const decimal x = hn(col);
    if (!x.is_zero()) leg(v, st(account), credit_side(x), x, ref, source(what));
  };
  charge("SCHG_AMT", "sur_ac", "surcharge");
  charge("IM_POSTAGE", "postage", "postage");
  charge("IM_RO", "r_code", "round-off");
  charge("IM_FRTAMT", "d_code", "freight");
  if (st("pack_tax") != "Y") charge("IM_PACKING", "packing", "packing");

  std::string nar = ref;
  const std::string order = alltrim(ht("C_ORDER"));
  if (!order.empty()) nar += " ORDER NO " + order;
  if (ps("wexa") == "Y") {
    for (const table::row& l : lines_) {
      if (gst::post::number(l, "ID_QTY").is_zero()) continue;
      if (uint32_t ir = item_row(gst::post::text(l, "ID_ICODE"))) {
        const std::string g = alltrim(item_text(ir, "ITEM_GRPNM"));
        if (!g.empty()) nar = base::rtrim(nar) + " [ " + g + " ]";
      }
      // Stops at the first line with a quantity, whether or not its item gave a group name.
      break;
    }
  }
  // Must include the same exchange_ as the sale legs. For sale 8000, tax 900 and exchange 2000 the
  // net is 6900, the debit 8900, and the second voucher credits 2000 back.
  const decimal party = hn("IM_NET_AMT") + exchange_;
  leg(v, party_account(), party < decimal() ? "C" : "D", party, nar,
      cash_memo() ? "the cash account of the company" : "the party of the bill");
}

// After the line rows: the inward stock row of a negative quantity, no stock
// rows without stock, and the exchange voucher.
void multi_tax_posting::further_vouchers() {
  if (!keeps_stock_) new_stock_.clear();
  // Only rows that carry mrt_amt are turned round: a quantity of -2 becomes an inward row of 2.
  // Other rows keep their sign. Companies without stock have no rows left by now, but their
  // exchange voucher is still made.
  for (changes& r : new_stock_) {
    const decimal q = gst::post::get(r, "mrt_qty").number();
    const bool main =
        std::any_of(r.begin(), r.end(), [](const auto& c) { return c.first == "mrt_amt"; });
    if (main && q < decimal()) {
      gst::post::put(r, "mrt_io", value("I"));
      gst::post::put(r, "mrt_qty", value(base::abs(q)));
    }
  }
  if (exchange_.is_zero()) return;
  out_voucher v;
  // Marks the voucher as following the bill's own, whose next number it takes.
  v.follows = true;
  // The PCU row is looked up without a rate, as the exchange is one sum over all the negative
  // rates.
  const auto pcu = vat_rate_accounts(s_, std::nullopt, "PCU", fs_);
  const std::string ref = key_form(), party = party_account();
  leg(v, pcu ? pcu->sale_ac : std::string(), "D", exchange_, ref,
      "the purchase from unregistered dealers (PCU) row of the VAT setup",
      {{"vou_supp", value(ht("IM_CCODE"))}, {"vou_scode", value("")}});
  leg(v, party, "C", exchange_, ref,
      cash_memo() ? "the cash account of the company" : "the party of the bill",
      {{"vou_supp", value(party)}});
  vouchers_.push_back(std::move(v));
}

}  // namespace

void invpost2(table::session& s, runtime::context& ctx, vat_bill& bill, const invinfo2_record& calc,
              table::area* lines, const gst::post_hooks& hooks, table::filesystem& fs) {
  multi_tax_posting(s, ctx, bill, calc, lines, hooks, fs).run();
}

gst::detail::rebuilt_bill invpost2_rows(table::session& s, runtime::context& ctx, vat_bill& bill,
                                        const invinfo2_record& calc, std::vector<table::row> lines,
                                        table::filesystem& fs) {
  // The rebuild gets its lines directly, so there is no cursor to pass and the hooks stay empty.
  const gst::post_hooks none;
  return multi_tax_posting(s, ctx, bill, calc, nullptr, none, fs).rebuild(std::move(lines));
}

}  // namespace vemo::vat
