/*
 * Turns a calculated single-tax sale bill into stored header values and ledger legs, by overriding
 * steps of the shared sale posting. header_values copies the calculation record into the header
 * and refuses bills that may not be stored. sale_legs then takes its amounts from the header
 * rather than from the record, which lets a stored bill be reposted through the same code. The
 * taxable amount is split between the sale, the untaxed share and the duties, and the party leg
 * carries the net against them. An export bill has its amounts converted to rupees one by one,
 * with the difference going to the round-off account.
 */
#include "vat/bills/invpost1.h"

#include <string>
#include <utility>

#include "base/failure.h"
#include "base/text.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/rows.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
using table::changes;
using table::value;

constexpr const char* direct = "D I R E C T";

// x × rate / 100, exact before the rounding.
decimal pct(const decimal& x, const decimal& rate, int dec) {
  // For example pct(1001, 40, 0) takes 40040 / 100 = 400.4 and gives 400.
  return base::round((x * rate).div(100, 12), dec);
}

// A new object is built for each posting or repost, since vouchers_ fills up as it works. calc_
// refers into the caller's bill, which therefore has to outlive the object.
class single_tax_posting : public gst::detail::sale_posting {
 public:
  single_tax_posting(table::session& s, runtime::context& ctx, vat_bill& bill, table::area* lines,
                     const gst::post_hooks& hooks, table::filesystem& fs)
      : sale_posting(s, ctx, bill.sale, lines, hooks, fs), calc_(bill.calc) {
    zero_net_refusal_ = zero_net_message;
    delete_needs_right_ = true;
    stock_networked_ = true;
    unstocked_rows_ = true;  // every stored line has its stock row
    // Both flags are copied here, so the caller has to set them on the bill before the posting is
    // built.
    stock_rows_stay_ = bill.stock_rows_stay;
    totals_later_ = bill.totals_later;
  }
  // The round-off joins the VAT leg (a bill without VAT keeps its round-off leg).
  void round_off_in_vat(bool on) { ro_in_vat_ = on; }

 protected:
  // Taken from the calculation record, because the header gets its IM_NET_AMT only once
  // header_values has run.
  decimal entered_net() const override { return calc_.netamt; }
  void header_values() override;
  // The consignee counts as typed for a party whose AM_MS is "D", and for a bill of kind "E"
  // whatever its party.
  bool consignee_typed(const table::row& party) const override {
    return gst::post::text(party, "AM_MS") == "D" || kind_ == "E";
  }
  void consignee_and_party(changes& head) override;
  std::string printed_number(const changes&) override { return {}; }
  void sale_legs() override;
  // Runs after the line rows: a company that keeps no stock gets no stock rows.
  void further_vouchers() override {
    // The line rows have filled new_stock_ by this point; cleared any earlier, it would be filled
    // again.
    if (!keeps_stock_) new_stock_.clear();
  }
  bool export_bill() const override { return kind_ == "E"; }
  // V-125, CA-7
  std::string key_text() const override {
    // The series is trimmed, so a blank one leaves no gap: kind V with a blank series and number
    // 125 gives V-125, kind C with series A and number 7 gives CA-7.
    return kind_ + alltrim(series_) + "-" + std::to_string(num_);
  }

 private:
  void check_export();
  void check_hundi();
  std::string job_work_account();
  // VAT_ON is the percentage of the taxable amount that bears VAT, and the taxed part is rounded
  // to whole rupees. With 1001 and VAT_ON 40 the taxed part is 400 and the untaxed share 601.
  // VAT_ON 0 means there is no split, not that everything is untaxed.
  decimal untaxed_share() const {
    const decimal txb = hn("IM_TXB_AMT"), on = hn("VAT_ON");
    return on.is_zero() ? decimal() : txb - pct(txb, on, 0);
  }

  const invinfo_record& calc_;
  bool ro_in_vat_ = false;
};

// Has to run before sale_legs, which reads these columns. A delete skips the calculated columns
// and both checks and gets only the four columns set at the end.
void single_tax_posting::header_values() {
  const invinfo_record& f = calc_;
  if (num_ == 0) throw base::failure(number_zero_message);
  if (mode_ == 1 || mode_ == 2) {
    // IM_PACKING holds packing and its tax as one sum, so the two cannot be told apart again from
    // the stored header.
    const std::pair<const char*, value> cols[] = {
        {"IM_GRS_AMT", value(f.grsamt)},  {"IM_TXB_AMT", value(f.txbamt)},
        {"IM_TAXAMT", value(f.taxamt)},   {"IM_TAX", value(f.tax)},
        {"SCHG_AMT", value(f.schgamt)},   {"SCHG_PER", value(f.schg)},
        {"IM_POSTAGE", value(f.postamt)}, {"IM_FRTAMT", value(f.focamt)},
        {"IM_NET_AMT", value(f.netamt)},  {"IM_RO", value(f.roff)},
        {"IM_DISC1", value(f.disc1)},     {"IM_DISC2", value(f.disc2)},
        {"IM_DISC3", value(f.disc3)},     {"IM_DISC4", value(f.disc4)},
        {"IM_DIS1AMT", value(f.disc1amt)}, {"IM_DIS2AMT", value(f.disc2amt)},
        {"IM_DIS3AMT", value(f.disc3amt)}, {"IM_DIS4AMT", value(f.disc4amt)},
        {"IM_DIS1NM", value(f.dis1nm)},   {"IM_DIS2NM", value(f.dis2nm)},
        {"IM_DIS3NM", value(f.dis3nm)},   {"IM_DIS4NM", value(f.dis4nm)},
        {"IM_PACKING", value(f.packamt + f.packtax)},
        {"IM_PKGS", value(f.pkgs)},       {"IM_CTRN", value(f.ctrn)},
        {"IM_TPT", value(f.tpt)},         {"IM_DRIVER", value(f.driver)},
        {"IM_DESTI", value(f.bookto)},    {"IM_DSPATCH", value(f.bookto)},
        {"IM_GRNO", value(f.grno)},       {"IM_GRDT", value(f.grdt)},
        {"IM_PMARK", value(f.pmark)},     {"IM_ORDER", value(f.ordno)},
        {"IM_ORDDT", value(f.orddt)},     {"IM_VEHICLE", value(f.veh)},
        {"IM_NO_CASE", value(f.cases)},   {"IM_NO_BAGS", value(f.bag)},
        {"IM_CASWGT", value(f.caswgt)},   {"IM_BAGWGT", value(f.bagwgt)},
        {"IM_CTNWGT", value(f.ctnwgt)},   {"IM_GRSWGT", value(f.grswgt)},
        {"IM_LOSWGT", value(f.loswgt)},   {"IM_WGT", value(f.wgt)},
        {"IM_LOOSE", value(f.loose)},     {"EX_CHAPTER", value(f.chapter)},
        {"IM_NOTE", value(f.note)},       {"IM_NARR", value(f.narr)},
        {"IM_FORM", value(f.sform)},      {"IM_FRTPAY", value(f.frt)},
        {"IM_AGTADJ", value(f.agtadj)},   {"IM_TCSRT", value(f.tcsrt)},
        {"IM_TCSAMT", value(f.tcsamt)},   {"IM_EXRT", value(f.exrt)},
        {"IM_EXAMT", value(f.examt)},     {"IM_EDURT", value(f.edurt)},
        {"IM_EDUAMT", value(f.eduamt)},   {"IM_SHRT", value(f.shrt)},
        {"IM_SHAMT", value(f.shamt)},     {"SB_PER", value(f.sbper)},
        {"SB_AMT", value(f.sbamt)},       {"IM_KRCSRT", value(f.krcess)},
        {"IM_KRAMT", value(f.kramt)},     {"IM_STABATE", value(f.abate)},
        {"VAT_ON", value(f.vaton)},       {"IM_HNDYN", value(f.hndyn)},
        {"IM_HUNDI", value(f.hndnum)},    {"IM_BANK1", value(f.bank1)},
        {"IM_BANK2", value(f.bank2)},     {"IM_BANK3", value(f.bank3)},
        {"REM_TIME", value(f.remtime)},   {"PREP_TIME", value(f.preptime)},
        {"PAGEENTRY", value(f.pgent)},    {"PTIME", value(f.ptime)},
        {"RTIME", value(f.rtime)},        {"ADVANCE", value(f.advrecd)},
        {"IM_FARM1", value(f.farm1)},     {"IM_FARM2", value(f.farm2)},
        {"IM_FARM3", value(f.farm3)}};
    for (const auto& [col, v] : cols) h_[col] = v;
    // The hundi: "Y" keeps the number and banks, "N" goes direct without them,
    // any other answer (hundi fields hidden) goes direct through its first bank line.
    const std::string yn = alltrim(f.hndyn);
    if (yn != "Y") {
      h_["IM_THRU"] = value(direct);
      h_["IM_BANK1"] = value(direct);
    }
    // Has to follow the block above, which also runs for "N" and puts the direct text into
    // IM_BANK1. In the other order a bill answered "N" would keep that text as its first bank.
    if (yn == "N") {
      h_["IM_HUNDI"] = value(decimal());
      for (const char* b : {"IM_BANK1", "IM_BANK2", "IM_BANK3"}) h_[b] = value("");
    }
    // Comes after the columns are set, because the check reads the header and not the calculation
    // record.
    check_export();
    // Only a new bill is checked: the scan makes no exception for the bill's own row, so on a
    // change it could meet the bill's own number and refuse it.
    if (mode_ == 1) check_hundi();
  }
  h_["IM_NUM"] = value(num_);
  h_["IM_SR"] = value(series_);
  h_["IM_VR"] = value(kind_);
  h_["IM_OK"] = value(" ");
}

// An export bill is booked in rupees on the goods, the outside charges and the
// party only: a tax, duty, cess or untaxed share would be booked unconverted.
void single_tax_posting::check_export() {
  if (!export_bill()) return;
  // A negative amount is refused like a positive one. sale_legs would neither convert these
  // columns nor count them in `credited`, so the round-off leg would come out wrong by their
  // amount.
  for (const char* c : {"IM_TAXAMT", "SCHG_AMT", "IM_EXAMT", "IM_EDUAMT", "IM_SHAMT", "SB_AMT",
                        "IM_KRAMT", "IM_TCSAMT"})
    if (!hn(c).is_zero())
      throw base::failure(
          "The bill was not saved: an export bill carries no VAT, surcharge, duty, cess or TCS.");
  // The untaxed share has no column of its own; it is worked out from IM_TXB_AMT and VAT_ON.
  if (!untaxed_share().is_zero())
    throw base::failure("The bill was not saved: an export bill carries no untaxed share.");
}

// A new bill's hundi number, checked again under the bill table's append lock.
void single_tax_posting::check_hundi() {
  const decimal n = hn("IM_HUNDI");
  // Only a bill answered "Y" with a number above 0 claims a hundi number, so any count of bills
  // may share 0.
  if (alltrim(ht("IM_HNDYN")) != "Y" || n <= decimal()) return;
  // A bill table without the hundi column has nothing to compare, and the bill passes.
  if (bm_->column("im_hundi") < 0) return;
  const size_t col = static_cast<size_t>(bm_->column("im_hundi"));
  // The scan moves the bill table, which other steps of the posting use too, so its row is put
  // back before the refusal is thrown. 0 stands for the end of the table, where there is no row to
  // return to.
  const uint32_t here = bm_->eof() ? 0 : bm_->recno();
  bool taken = false;
  for (uint32_t r = 1; r <= bm_->reccount() && !taken; ++r) {
    bm_->go(r);
    // A number held only by deleted rows is free to be used again.
    taken = !bm_->deleted() && bm_->get(col).number() == n;
  }
  if (here) bm_->go(here);
  if (taken) throw base::failure(std::string("The bill was not saved: ") + hundi_taken_message);
}

void single_tax_posting::consignee_and_party(changes& head) {
  // The base step runs first because it fills both `head` and party_changes_. What it put into
  // `head` stays; its party changes are then replaced by the transporter alone, or by nothing when
  // the party's code has no row.
  sale_posting::consignee_and_party(head);
  // The party keeps only the bill's transporter (empty too).
  party_changes_.clear();
  if (ledger::row_of_code(*act_, "act_code", alltrim(ht("IM_CCODE"))))
    gst::post::put(party_changes_, "am_tran", value(ht("IM_TPT")));
}

// The job-work sale account: the first VAT row of vatsetup in category JBS.
std::string single_tax_posting::job_work_account() {
  // Without the table or a matching row the result is an empty account. The leg for the untaxed
  // share then has no account, and such a bill is refused, not posted short.
  table::area* vat = ledger::open_table_if_exists(s_, "vatsetup", fs_);
  if (!vat) return {};
  const uint32_t here = vat->eof() ? 0 : vat->recno();
  std::string code;
  for (uint32_t r = 1; r <= vat->reccount(); ++r) {
    vat->go(r);
    if (vat->deleted()) continue;
    if (alltrim(vat->text("vatgst1")) == "V" && alltrim(vat->text("group_code")) == "JBS") {
      code = alltrim(vat->text("ac_code"));
      break;
    }
  }
  if (here) vat->go(here);
  return code;
}

// Builds the one voucher of the bill: the credits first, then the party, the round-off and the
// claim pair. The legs have to balance, so an amount added to the net needs a leg here as well.
// With taxable 1000, VAT 50.40 and round-off -0.40, the credits of 1050.40 stand against a party
// debit of 1050 and a round-off debit of 0.40.
void single_tax_posting::sale_legs() {
  vouchers_.emplace_back();
  gst::detail::out_voucher& v = vouchers_.front();
  const bool exp = export_bill();
  const decimal rate = hn("IM_CURRS");
  // Each amount is rounded to the paisa by itself, so the converted parts need not add up to the
  // converted net.
  auto rupees = [&](const decimal& x) { return base::round(x * rate, 2); };
  auto side = [](const decimal& x) { return x > decimal(0) ? "C" : "D"; };
  const std::string ref = key_form();
  auto suffix = [&](const decimal& x) {
    return " " + alltrim(ht("IM_CURR")) + " " + gst::post::num_text(x, 14, 2) + " @ Rs. " +
           gst::post::num_text(rate, 12, 2);
  };
  auto source = [](const char* what) {
    return std::string("the ") + what + " account of the sale type";
  };

  const decimal txb = hn("IM_TXB_AMT");
  const decimal untaxed = untaxed_share();
  decimal credited;  // export: the signed rupee amounts of the sale and outside charges
  if (exp) {
    const decimal x = rupees(txb);
    leg(v, st("sale_ac"), side(x), x, ref + suffix(base::abs(txb)), source("sale"));
    credited += x;
  } else {
    // Duty and cesses lie within the taxable amount and get their own credits below, so they come
    // off the sale. With taxable 1000, untaxed 600 and excise 50, the sale is 350 and the three
    // legs together give 1000 again.
    const decimal x = txb - untaxed -
                      (hn("IM_EXAMT") + hn("IM_EDUAMT") + hn("IM_SHAMT") + hn("SB_AMT") +
                       hn("IM_KRAMT"));
    leg(v, st("sale_ac"), side(x), x, ref, source("sale"));
  }
  if (!untaxed.is_zero())
    leg(v, job_work_account(), side(untaxed), untaxed, ref,
        "the job-work sale (JBS) row of the VAT setup");

  // `credit` books on the credit side whatever the sign and never converts; `charge` picks the
  // side by the sign and converts for an export bill. A charge that may occur on an export bill
  // therefore has to go through `charge`, which also adds it to `credited`.
  auto credit = [&](const char* col, const char* account, const char* what) {
    const decimal x = hn(col);
    if (!x.is_zero()) leg(v, st(account), "C", x, ref, source(what));
  };
  auto charge = [&](const char* col, const char* account, const char* what) {
    const decimal x = hn(col);
    if (x.is_zero()) return;
    if (exp) {
      const decimal r = rupees(x);
      leg(v, st(account), side(r), r, ref + suffix(x), source(what));
      credited += r;
    } else {
      leg(v, st(account), side(x), x, ref, source(what));
    }
  };
  // The round-off joins the VAT only when there is a VAT amount to join. VAT 50.40 with round-off
  // -0.40 gives one leg of 50.00, and the separate round-off leg below must then be left out or it
  // would count twice.
  const bool ro_in_tax = ro_in_vat_ && !exp && !hn("IM_TAXAMT").is_zero();
  if (ro_in_tax) {
    const decimal x = hn("IM_TAXAMT") + hn("IM_RO");
    if (!x.is_zero()) leg(v, st("tax_code"), side(x), x, ref, source("VAT"));
  } else {
    credit("IM_TAXAMT", "tax_code", "VAT");
  }
  credit("SCHG_AMT", "sur_ac", "surcharge");
  charge("IM_POSTAGE", "postage", "postage");
  credit("IM_EXAMT", "ex_code", "excise");
  credit("IM_EDUAMT", "cs_code", "education cess");
  credit("IM_SHAMT", "sh_code", "S&H cess");
  credit("SB_AMT", "sb_ac", "SB cess");
  credit("IM_KRAMT", "kr_code", "Krishi cess");
  credit("IM_TCSAMT", "tcs_code", "TCS");
  charge("IM_FRTAMT", "d_code", "freight");
  // Taxed packing gets no leg of its own, so its amount has to be inside the other legs already
  // for the voucher to balance.
  if (st("pack_tax") != "Y") charge("IM_PACKING", "packing", "packing");

  const decimal net = hn("IM_NET_AMT");
  // A cash memo is booked on the company's cash account, not on the party named in the bill.
  const std::string party = cash_memo() ? ctx_.company.org_cc : ht("IM_CCODE");
  const char* party_source = cash_memo() ? "the cash account of the company" : "the party of the bill";
  decimal party_rs;
  if (exp) {
    party_rs = rupees(net);
    leg(v, party, party_rs > decimal(0) ? "D" : "C", party_rs, ref + suffix(net), party_source);
  } else {
    std::string nar = ref;
    const std::string order = alltrim(ht("C_ORDER"));
    if (!order.empty()) nar += " ORDER NO " + order;
    if (!alltrim(ht("IM_NARR")).empty()) nar += " " + alltrim(ht("IM_NARR"));
    if (ps("wexa") == "Y") {
      // Only the first line with a quantity supplies the item group's name; the loop ends there
      // even when that item has no group name.
      for (const table::row& l : lines_) {
        if (gst::post::number(l, "ID_QTY").is_zero()) continue;
        if (uint32_t ir = item_row(gst::post::text(l, "ID_ICODE"))) {
          const std::string g = alltrim(item_text(ir, "ITEM_GRPNM"));
          if (!g.empty()) nar = base::rtrim(nar) + " [ " + g + " ]";
        }
        break;
      }
    }
    leg(v, party, net > decimal(0) ? "D" : "C", net, nar, party_source);
  }

  if (exp) {
    // The rupee difference of the conversions, whatever the form's round-off.
    const decimal diff = party_rs - credited;
    if (!diff.is_zero())
      leg(v, st("r_code"), side(diff), diff, ref + suffix(base::abs(diff)), source("round-off"));
  } else if (!hn("IM_RO").is_zero() && !ro_in_tax) {
    leg(v, st("r_code"), side(hn("IM_RO")), hn("IM_RO"), ref, source("round-off"));
  }

  const decimal claim = hn("IM_DIS1AMT");
  // Both legs carry the same amount on opposite sides, so they leave the balance of the voucher as
  // it was.
  if (ps("dis_clm") == "Y" && !claim.is_zero()) {
    const decimal x = exp ? rupees(claim) : claim;
    const std::string nar = exp ? ref + suffix(net) : ref;
    leg(v, st("claim_ac"), "D", x, nar, source("claim"));
    leg(v, st("reb_ac"), "C", x, nar, source("rebate"));
  }
}

}  // namespace

void invpost1(table::session& s, runtime::context& ctx, vat_bill& bill, table::area* lines,
              const gst::post_hooks& hooks, table::filesystem& fs) {
  // round_off_in_vat is not called here, so a bill posted this way keeps its round-off as a
  // separate leg.
  single_tax_posting(s, ctx, bill, lines, hooks, fs).run();
}

gst::detail::rebuilt_bill invpost1_rows(table::session& s, runtime::context& ctx, vat_bill& bill,
                                        std::vector<table::row> lines, bool ro_in_vat,
                                        table::filesystem& fs) {
  // Declared before the posting that is given it, so it is destroyed after it.
  const gst::post_hooks none;
  single_tax_posting p(s, ctx, bill, nullptr, none, fs);
  // Has to be set before rebuild, since the legs are made there.
  p.round_off_in_vat(ro_in_vat);
  return p.rebuild(std::move(lines));
}

}  // namespace vemo::vat
