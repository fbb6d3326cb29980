/*
 * Posts a sale return by running the shared sale posting with the return's tables, header columns
 * and voucher legs put in through overrides. retpost1 and retpost2 differ only in the multi flag,
 * which decides the columns stored and whether the sale and tax can be split by rate.
 * header_values builds the header from the entry form's columns and the totals record, and
 * sale_legs reads its amounts from header columns, not from that record. delinvr looks up the
 * stored return, applies its checks and asks, then runs the same posting in mode 3 with the stored
 * header and no lines.
 */
#include "vat/salereturns/retpost.h"

#include <string>
#include <utility>

#include "base/failure.h"
#include "base/text.h"
#include "gst/sales/bill_changes.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/rows.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
using table::changes;
using table::value;

// Stands at namespace scope, so it outlives each posting object it is handed to.
const gst::post_hooks no_hooks;

// The values of the header that the entry form hands over; a new row has
// nothing else but what the totals form gives.
constexpr const char* entry_values[] = {
    "IM_VR",      "IM_DATE",   "IM_NUM",    "IM_CCODE", "IM_PTY",  "IM_PTYAD1", "IM_PTYAD2",
    "IM_PTYTOWN", "IM_SLTYPE", "IM_PTYTIN", "IM_INCL",  "IM_LIST", "IM_DISC",   "IM_BC"};

// Keeps a reference to the caller's calc but a copy of multi, so the vat_return must outlive the
// object and its multi must be set before construction.
class return_posting : public gst::detail::sale_posting {
 public:
  return_posting(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
                 table::filesystem& fs)
      : sale_posting(s, ctx, ret.sale, lines, no_hooks, fs), calc_(ret.calc), multi_(ret.multi) {
    doc_ = {"srmst", "srdata", "SR", "I", false, "Sale Return"};
    zero_net_refusal_ = return_zero_net;
    delete_needs_right_ = true;
    stock_networked_ = true;
    unstocked_rows_ = true;  // every stored line has its stock row
  }

 protected:
  decimal entered_net() const override { return calc_.netamt; }
  void header_values() override;
  void consignee_and_party(changes&) override {}
  std::string printed_number(const changes&) override { return {}; }
  void sale_legs() override;
  // Runs after the line rows: a company that keeps no stock gets no stock rows.
  void further_vouchers() override {
    if (!keeps_stock_) new_stock_.clear();
  }
  bool export_bill() const override { return false; }
  std::string word() const override { return "CR NO. "; }
  std::string key_text() const override { return kind_ + "-" + std::to_string(num_); }

 private:
  void rate_legs(gst::detail::out_voucher& v, const std::string& ref);

  const retinfo_record& calc_;
  bool multi_;
};

void return_posting::header_values() {
  // Only an add or a modify rebuilds the header. A delete keeps the stored columns as they were
  // read and skips the party check below, so that check cannot stop the removal of a return whose
  // party has left the account master.
  if (mode_ == 1 || mode_ == 2) {
    table::row kept;
    // A column the entry form did not give stays absent from the new header; it is not filled with
    // a blank.
    for (const char* c : entry_values)
      if (auto it = h_.find(c); it != h_.end()) kept.emplace(c, it->second);
    h_ = std::move(kept);
    const retinfo_record& f = calc_;
    const std::pair<const char*, value> both[] = {
        {"IM_GRS_AMT", value(f.grsamt)}, {"IM_TXB_AMT", value(f.txbamt)},
        {"IM_TAXAMT", value(f.taxamt)},  {"SCHG_AMT", value(f.schgamt)},
        {"SCHG_PER", value(f.schg)},     {"IM_POSTAGE", value(f.postamt)},
        {"IM_FRTAMT", value(f.focamt)},  {"IM_NET_AMT", value(f.netamt)},
        {"IM_RO", value(f.roff)},        {"IM_AGCODE", value(f.agtcode)},
        {"IM_TPT", value(f.tpt)},        {"IM_GRNO", value(f.grno)},
        {"IM_GRDT", value(f.grdt)},      {"IM_PMARK", value(f.pmark)},
        {"IM_ORDER", value(f.ordno)},    {"IM_ORDDT", value(f.orddt)},
        {"IM_VEHICLE", value(f.veh)},    {"IM_NO_CASE", value(f.cases)},
        {"IM_NO_BAGS", value(f.bag)},    {"IM_WGT", value(f.wgt)},
        {"IM_NOTE", value(f.note)},      {"IM_FORM", value(f.sform)}};
    for (const auto& [col, v] : both) h_[col] = v;
    // The single-tax opening puts the stored packing into packamt or packtax according to
    // pack_tax, so the sum brings back the one column: 0 + 50 is stored as 50.
    h_["IM_PACKING"] = value(multi_ ? f.packamt : f.packamt + f.packtax);
    if (!multi_) {
      // Any answer but N keeps the hundi number and the banks; N clears them even if the form
      // still holds values.
      const bool hundi = alltrim(f.hndyn) != "N";
      // bookto is stored in both IM_DESTI and IM_DSPATCH, and open_retinfo1 reads it back from
      // IM_DSPATCH.
      const std::pair<const char*, value> single[] = {
          {"IM_TAX", value(f.tax)},
          {"IM_DISC1", value(f.disc1)},
          {"IM_DISC2", value(f.disc2)},
          {"IM_DISC3", value(f.disc3)},
          {"IM_DIS1AMT", value(f.disc1amt)},
          {"IM_DIS2AMT", value(f.disc2amt)},
          {"IM_DIS3AMT", value(f.disc3amt)},
          {"IM_NARR", value(f.narr)},
          {"IM_DESTI", value(f.bookto)},
          {"IM_DSPATCH", value(f.bookto)},
          {"IM_FRTPAY", value(f.frt)},
          {"IM_GRSWGT", value(f.grswgt)},
          {"IM_CASWGT", value(f.caswgt)},
          {"IM_BAGWGT", value(f.bagwgt)},
          {"IM_CTNWGT", value(f.ctnwgt)},
          {"IM_LOSWGT", value(f.loswgt)},
          {"IM_LOOSE", value(f.loose)},
          {"IM_CTRN", value(f.ctrn)},
          {"IM_TCSRT", value(f.tcsrt)},
          {"IM_TCSAMT", value(f.tcsamt)},
          {"IM_EXRT", value(f.exrt)},
          {"IM_EXAMT", value(f.examt)},
          {"IM_EDURT", value(f.edurt)},
          {"IM_EDUAMT", value(f.eduamt)},
          {"IM_SHRT", value(f.shrt)},
          {"IM_SHAMT", value(f.shamt)},
          {"IM_HNDYN", value(f.hndyn)},
          {"IM_HUNDI", value(hundi ? f.hndnum : decimal())},
          {"IM_BANK1", value(hundi ? f.bank1 : std::string())},
          {"IM_BANK2", value(hundi ? f.bank2 : std::string())},
          {"IM_BANK3", value(hundi ? f.bank3 : std::string())}};
      for (const auto& [col, v] : single) h_[col] = v;
    }
    // An empty code is refused without a lookup, and row_of_code gives 0 for a code it does not
    // find.
    const std::string party = alltrim(ht("IM_CCODE"));
    if (party.empty() || !ledger::row_of_code(*act_, "act_code", party))
      throw base::failure("The return was not saved: the party " + party +
                          " is not in the account master.");
  }
  // These come from the posting's own members in every mode, since a new return's number can
  // differ from the one the form handed over.
  h_["IM_NUM"] = value(num_);
  h_["IM_SR"] = value(series_);
  h_["IM_VR"] = value(kind_);
  h_["IM_OK"] = value(" ");
}

// The sale and VAT of each line rate on the accounts of its VAT row ("STX" for
// a VAT return, "SCT" for a retail one).
void return_posting::rate_legs(gst::detail::out_voucher& v, const std::string& ref) {
  const std::string group = kind_ == "S" ? "STX" : "SCT";
  for (const return_rate& t : calc_.taxcalc) {
    const std::optional<rate_accounts> acs = vat_rate_accounts(s_, t.tax, group, fs_);
    const std::string sale_ac = acs ? acs->sale_ac : std::string();
    const std::string vat_ac = acs ? acs->vat_ac : std::string();
    const std::string rate = gst::post::num_text(t.tax, 5, 2);
    const std::string row = "the " + group + " VAT row of " + alltrim(rate) + "%";
    // The loop goes on after a missing VAT row, so each rate without one is named in missing_, not
    // just the first. Its legs are still made, with an empty account.
    if (!acs) missing_.push_back(rate_row_name(group, t.tax));
    leg(v, sale_ac, t.sale < decimal() ? "C" : "D", t.sale, ref, row + " (sale)");
    if (!t.taxamt.is_zero())
      leg(v, vat_ac, t.taxamt < decimal() ? "C" : "D", t.taxamt, ref, row + " (VAT)");
  }
}

void return_posting::sale_legs() {
  // Takes vouchers_ to be empty on entry: the voucher added here is the one that front() then
  // gives.
  vouchers_.emplace_back();
  gst::detail::out_voucher& v = vouchers_.front();
  const std::string ref = key_form();
  auto source = [](const char* what) {
    return std::string("the ") + what + " account of the sale type";
  };
  // A debit of the return, a credit when the amount is below 0.
  auto debit = [&](const decimal& x, const char* account, const char* what, bool always = false) {
    // A zero amount makes no leg, except for the sale leg, which asks for one with always.
    if (x.is_zero() && !always) return;
    leg(v, st(account), x < decimal() ? "C" : "D", x, ref, source(what));
  };
  const decimal txb = hn("IM_TXB_AMT");
  if (!multi_) {
    // The taxable amount contains the excise and the two cesses, which get legs of their own
    // below. With 1103 taxable, excise 100 and cesses of 2 and 1, the sale leg is 1000 and the
    // four legs together make 1103 again.
    debit(txb - (hn("IM_EXAMT") + hn("IM_EDUAMT") + hn("IM_SHAMT")), "sale_ac", "sale", true);
    debit(hn("IM_TAXAMT"), "tax_code", "VAT");
  } else if (!alltrim(st("sale_ac")).empty()) {
    // A sale type with its own sale account takes the whole sale and tax in one leg each, though
    // the lines have several rates. Only without that account are they split by rate, so the two
    // ways never book the same amount twice.
    debit(txb, "sale_ac", "sale", true);
    debit(hn("IM_TAXAMT"), "tax_code", "VAT");
  } else {
    rate_legs(v, ref);
  }
  debit(hn("SCHG_AMT"), "sur_ac", "surcharge");
  debit(hn("IM_POSTAGE"), "postage", "postage");
  if (!multi_) {
    debit(hn("IM_EXAMT"), "ex_code", "excise");
    debit(hn("IM_EDUAMT"), "cs_code", "education cess");
    debit(hn("IM_SHAMT"), "sh_code", "S&H cess");
    debit(hn("IM_TCSAMT"), "tcs_code", "TCS");
  }
  // A net rounded up from 1049.60 to 1050 has a round-off of 0.40, debited here to match the
  // larger credit of the party; one rounded down has a negative round-off and is credited.
  debit(hn("IM_RO"), "r_code", "round-off");
  debit(hn("IM_FRTAMT"), "d_code", "freight");
  if (st("pack_tax") != "Y") debit(hn("IM_PACKING"), "packing", "packing");

  const decimal net = hn("IM_NET_AMT");
  std::string nar = ref;
  // The return's narration goes on the party leg alone; the other legs carry the bare reference.
  if (!multi_ && !alltrim(ht("IM_NARR")).empty()) nar += " " + alltrim(ht("IM_NARR"));
  leg(v, cash_memo() ? ctx_.company.org_cc : ht("IM_CCODE"), net < decimal() ? "D" : "C", net, nar,
      cash_memo() ? "the cash account of the company" : "the party of the return");

  const decimal claim = hn("IM_DIS1AMT");
  // The claim and rebate legs are equal and opposite, so this pair leaves the balance of the
  // voucher unchanged.
  if (!multi_ && ps("dis_clm") == "Y" && !claim.is_zero()) {
    leg(v, st("claim_ac"), "C", claim, ref, source("claim"));
    leg(v, st("reb_ac"), "D", claim, ref, source("rebate"));
  }
}

void post_return(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
                 bool multi, table::filesystem& fs) {
  // Must come before the posting object is built, because its constructor copies the flag.
  ret.multi = multi;
  return_posting(s, ctx, ret, lines, fs).run();
}

}  // namespace

void retpost1(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
              table::filesystem& fs) {
  post_return(s, ctx, ret, lines, false, fs);
}

void retpost2(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
              table::filesystem& fs) {
  post_return(s, ctx, ret, lines, true, fs);
}

std::optional<long> delinvr(table::session& s, runtime::context& ctx, runtime::messages& msg,
                            const std::string& kind, long num, bool multi,
                            const ledger::shown_row& shown, table::filesystem& fs) {
  if (alltrim(ctx.user.org_indel) == "N") {
    msg.box(delete_not_authorised, "", runtime::buttons::ok);
    return std::nullopt;
  }
  table::area& sr = ledger::open_table(s, "srmst", fs);
  // A filter left on srmst by earlier work could hide the return or its neighbours.
  sr.clear_filter();
  const std::string key =
      ledger::key_prefix(sr, "imvrnum", {{"im_vr", value(kind)}, {"im_sr", value(" ")}});
  // One pass finds the row and the number to show next. With 3, 5 and 8 stored, deleting 5 gives
  // before 3; deleting 3 leaves before at 0 and first at 5; deleting a sole return leaves both at
  // 0.
  uint32_t at = 0;
  long before = 0, first = 0;
  for (uint32_t r : ledger::rows_with_prefix(sr, "imvrnum", key)) {
    sr.go(r);
    if (sr.deleted() || alltrim(sr.text("im_vr")) != kind) continue;
    const long n = static_cast<long>(sr.number("im_num").to_ll());
    // The first row with the number is taken; a further row with the same number is passed over
    // and counts for neither before nor first.
    if (n == num && !at) at = r;
    if (n == num) continue;
    if (n < num && n > before) before = n;
    if (first == 0 || n < first) first = n;
  }
  if (!at) {
    msg.box(return_not_found, "", runtime::buttons::ok);
    return std::nullopt;
  }
  sr.go(at);
  // The lock is tested on the stored date, so the row must be current, and before the question, so
  // that nobody confirms a delete that is then refused.
  if (gst::in_sale_lock(s, sr.get("im_date").day())) {
    msg.alert(return_locked, "");
    return std::nullopt;
  }
  if (!msg.ask("Are You Sure to Erase Invoice " + kind + "-" + std::to_string(num)))
    return std::nullopt;
  // calc keeps its defaults, as header_values does not read it in mode 3.
  vat_return ret;
  ret.sale.header = sr.scatter(true);
  ret.sale.kind = kind;
  ret.sale.addmod = 3;
  ret.sale.shown = shown;
  ctx.doc.addmod = 3;
  post_return(s, ctx, ret, nullptr, multi, fs);
  return before ? before : first;
}

}  // namespace vemo::vat
