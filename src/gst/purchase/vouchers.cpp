/*
 * Plans the ledger vouchers of a purchase as lists of debit and credit legs, each with the columns
 * to be written. purchase_vouchers hands the inputs to a builder, which plans the purchase voucher
 * first and then those for commission, GST-TDS, TDS and ineligible input tax as they apply.
 * Accounts come from the GST setup rows, the fixed account list or the lines themselves. A setup
 * row that is not found leaves a blank account in the purchase voucher instead of stopping the
 * plan; check, called with the same inputs and the finished plan, turns blank accounts and unequal
 * sides into failures.
 */
#include "gst/purchase/vouchers.h"

#include <map>

#include "base/failure.h"
#include "base/text.h"

namespace vemo::gst::purchase {

namespace {

using table::value;

// One way to pick the setup category. A type has either a single rule for both cases or one rule
// for each, so at most one rule fits a given type and reverse-charge mark.
struct rule {
  const char* type;
  int reverse;  // -1 either, 0 without, 1 under reverse charge
  const char *with_rate, *without_rate;
};
// Category by type for a rate and for 0 %; within-state types match the SGST rate
// (half the rate), the others the IGST rate.
constexpr rule rules[] = {
    {"PSR", -1, "GTR", "GFR"}, {"PSU", 0, "GFU", "GFU"},  {"PSU", 1, "GTU", "GTU"},
    {"PCS", -1, "PCS", "GFR"}, {"SSR", -1, "STR", "SFR"}, {"SSU", 0, "STU", "STU"},
    {"SSU", 1, "STU", "STU"},  {"PCR", -1, "GTC", "GFC"}, {"PCU", 0, "GFN", "GFN"},
    {"PCU", 1, "GTU", "GTU"},  {"PCC", -1, "PCC", "GFC"}, {"PIM", -1, "PIM", "PIM"},
    {"SCR", -1, "STC", "SFC"}, {"SCU", 0, "SFN", "SFN"},  {"SCU", 1, "STN", "STN"},
};

// Whether the unregistered type takes the rate only under reverse charge.
bool rate_counts(const std::string& type, bool reverse) {
  if (type == "PSU" || type == "SSU" || type == "PCU" || type == "SCU") return reverse;
  return true;
}

// Looks at the rate alone and not at the category, unlike setup_for, so the order of the setup
// rows decides when several share a rate. Null when none has it.
const setup_row* first_with(const std::vector<setup_row>& rows, bool local, const decimal& rate) {
  for (const setup_row& r : rows)
    if ((local ? r.sgstrt : r.igstrt) == rate) return &r;
  return nullptr;
}

// Holds the state shared by the vouchers of one purchase: the text pieces of the descriptions and
// the rate rows to post. It keeps references to the inputs, which must outlive it.
class builder {
 public:
  explicit builder(const voucher_inputs& in) : in_(in), d_(in.doc), f_(in.totals) {
    prefix_ = d_.bc == "C" ? "CM NO. " : "B.NO. ";
    bill_ = base::alltrim(d_.bno);
    // The bill date is named in the descriptions only when it is filled and differs from the
    // document's own date.
    date_part_ = d_.pbdt != d_.date && !d_.pbdt.empty() ? " DT. " + d_.pbdt.dmy() : "";
    note_ = base::alltrim(d_.narr);
    rates_ = posted_rates(d_, f_, in.lines);
  }

  // purchase() has to run first because it sets `rev_`. A commission without legs is dropped; the
  // other vouchers are planned only when their amount or mark is set. A document whose `vr` is not
  // "G" gets no vouchers at all.
  std::vector<planned_voucher> run() {
    std::vector<planned_voucher> out;
    if (d_.vr != "G") return out;
    out.push_back(purchase());
    if (planned_voucher c = commission(); !c.legs.empty()) out.push_back(std::move(c));
    // `tdscgst` needs no test of its own here, as gst_tds_amounts sets it equal to `tdssgst`.
    if (!(f_.tdssgst + f_.tdsigst).is_zero()) out.push_back(gst_tds());
    if (!f_.tdsamt.is_zero()) out.push_back(tds());
    if (d_.ineligible) out.push_back(ineligible());
    return out;
  }

 private:
  // The columns of a purchase voucher's leg.
  table::changes purchase_cols(const std::string& desc) const {
    // The bill number goes in twice: as stored in vou_bno and trimmed in vou_ref.
    return {{"vou_type", value("PV")},
            {"vou_abc", value(d_.vr)},
            {"vou_tct", value(d_.bc == "C" ? "C" : "T")},
            {"vou_supp", value(d_.party)},
            {"vou_tpt", value(d_.tpt)},
            {"vou_grno", value(d_.grno)},
            {"vou_bno", value(d_.bno)},
            {"vou_ref", value(bill_)},
            {"vou_bdt", value(d_.pbdt)},
            {"vou_itcdt", value(d_.itcdt)},
            {"vou_itcyn", value(d_.ineligible ? "Y" : "N")},
            {"vou_desc", value(desc)},
            {"vou_pno", value(static_cast<long long>(d_.pno))}};
  }
  // Account, side and amount are kept both in the leg and among its columns. check reads the leg's
  // own members, so whoever changes an amount later must change vou_amt too, as ineligible() does.
  // The columns are filled from `l` because `acode` has been moved from by then.
  static leg make(std::string acode, const char* dc, decimal amt, table::changes cols,
                  std::string source) {
    leg l{std::move(acode), dc, amt, std::move(cols), std::move(source)};
    l.cols.emplace_back("vou_acode", value(l.acode));
    l.cols.emplace_back("vou_dc", value(l.dc));
    l.cols.emplace_back("vou_amt", value(l.amt));
    return l;
  }
  void add(planned_voucher& v, std::string acode, const char* dc, decimal amt,
           const std::string& desc, std::string source, table::changes more = {}) const {
    table::changes c = purchase_cols(desc);
    c.insert(c.end(), more.begin(), more.end());
    v.legs.push_back(make(std::move(acode), dc, amt, std::move(c), std::move(source)));
  }
  // A charge: debit when positive, credit when negative (`credit_first` turns it).
  void charge(planned_voucher& v, const std::string& acode, const decimal& amt, bool credit_first,
              const char* source, table::changes more = {}) const {
    if (amt.is_zero()) return;
    // A discount of 50 comes with `credit_first` and is credited; a round-off of -0.40 comes
    // without it and is credited as 0.40. The leg's amount is never negative, the sign shows in
    // the side.
    const bool debit = (amt.sign() > 0) != credit_first;
    add(v, acode, debit ? "D" : "C", abs(amt), prefix_ + bill_, source, std::move(more));
  }
  // GST of packing or freight: halves within the state, IGST between states.
  void charge_gst(planned_voucher& v, const decimal& g, const decimal& rate, const char* what) {
    // This tax is debited under reverse charge as well, because net_before_roff keeps it in the
    // party's amount either way.
    if (g.is_zero()) return;
    const std::string desc = prefix_ + bill_ + " " + rev_;
    if (within_state(d_.sltype)) {
      // The setup row is found by half the rate within the state, so 5 % looks for an SGST rate of
      // 2.5. When no row has it the account stays blank and check names the leg by its source
      // text.
      const setup_row* s = first_with(in_.setup, true, rate.div(2, 3));
      const decimal half = round(g.div(2, 4), 2);
      add(v, s ? s->sgstcd : "", "D", half, desc, std::string("GST setup SGST of ") + what);
      add(v, s ? s->cgstcd : "", "D", g - half, desc, std::string("GST setup CGST of ") + what);
    } else {
      const setup_row* s = first_with(in_.setup, false, rate);
      add(v, s ? s->igstcd : "", "D", g, desc, std::string("GST setup IGST of ") + what);
    }
  }
  const setup_row* row_of(const rate_row& r) const {
    return setup_for(in_.setup, d_.sltype, d_.reverse, r.tax);
  }
  // With `oth_col` the lines name their own purchase account; the tax accounts still come from the
  // setup row.
  std::string purchase_account(const rate_row& r, const setup_row* s) const {
    if (d_.oth_col) return r.pcolcd;
    return s ? s->ac_code : "";
  }
  // CGST is the remainder after SGST is rounded, so the parts add up to the row's tax to the last
  // paisa and the voucher can balance.
  void split(const rate_row& r, decimal& sg, decimal& cg, decimal& ig) const {
    sg = cg = ig = 0;
    if (within_state(d_.sltype)) {
      sg = round(r.taxamt.div(2, 4), 2);
      cg = r.taxamt - sg;
    } else {
      ig = r.taxamt;
    }
  }

  // Credits the party or cash with the net amount and sets against it a leg for each part of that
  // net: sales, taxes, charges and round-off. A term added to net_before_roff needs its leg here,
  // or the two sides differ and check refuses the voucher.
  planned_voucher purchase() {
    planned_voucher v{"purchase", {}};
    rev_ = d_.reverse ? "REVERSE CHARGES" : "";
    const bool cash = d_.bc == "C";
    // For type PIM the IGST is not owed to the party but credited to `rev_tax`. With a net of
    // 118000 that holds 18000 of IGST, the party gets 100000 and `rev_tax` 18000, against debits
    // of 100000 for the purchase and 18000 for IGST.
    const decimal net = f_.netamt - (d_.sltype == "PIM" ? f_.igst : decimal(0));
    add(v, cash ? in_.acc.cash : d_.party, "C", net, prefix_ + bill_ + date_part_ + " " + note_,
        cash ? "the cash account" : "the party");
    if (d_.sltype == "PIM" && !f_.igst.is_zero())
      add(v, in_.acc.rev_tax, "C", f_.igst, prefix_ + bill_ + " " + note_, "setup rev_tax");
    // Under reverse charge the net leaves out the taxes of the lines, so they must cancel within
    // the voucher: they are credited here and debited in one sum to `rev_tax` below. A sale of
    // 1000 with tax of 180 gives party C 1000, purchase D 1000, SGST and CGST C 90 each, and
    // `rev_tax` D 180.
    const char* tax_side = d_.reverse ? "C" : "D";
    const std::string tax_desc = prefix_ + bill_ + " " + rev_;
    decimal reverse_total;
    // The additional cess has no rate row of its own; its account is taken from the last setup row
    // found in the loop.
    const setup_row* last = nullptr;
    for (const rate_row& r : rates_) {
      const setup_row* s = row_of(r);
      if (s) last = s;
      table::changes rv;
      // The reverse-charge mark and number go on the purchase legs only, not on the tax legs.
      if (d_.reverse) rv = {{"vou_rvtype", value("RV")}, {"vou_revno", value(d_.revno)}};
      add(v, purchase_account(r, s), "D", r.sale,
          prefix_ + bill_ + date_part_ + (cash ? " ( " + base::alltrim(d_.pty) + " )" : " ") + " " +
              note_,
          d_.oth_col ? "the line's posting account" : "GST setup purchase account", rv);
      decimal sg, cg, ig;
      split(r, sg, cg, ig);
      if (!sg.is_zero()) add(v, s ? s->sgstcd : "", tax_side, sg, tax_desc, "GST setup SGST");
      if (!cg.is_zero()) add(v, s ? s->cgstcd : "", tax_side, cg, tax_desc, "GST setup CGST");
      if (!ig.is_zero()) add(v, s ? s->igstcd : "", tax_side, ig, tax_desc, "GST setup IGST");
      reverse_total += sg + cg + ig;
    }
    if (!f_.agst.is_zero())
      add(v, last ? last->agstcd : "", tax_side, f_.agst, tax_desc, "GST setup additional cess");
    // Under reverse charge the extra cess is credited like the additional cess.
    if (!f_.extcess.is_zero())
      add(v, in_.acc.ext_cess, tax_side, f_.extcess, tax_desc, "GST setup extra cess");
    if (d_.reverse) {
      // The cesses were credited too, so the debit to `rev_tax` must include them to offset all
      // the credits.
      reverse_total += f_.agst + f_.extcess;
      if (!reverse_total.is_zero())
        add(v, in_.acc.rev_tax, "D", reverse_total, prefix_ + bill_, "setup rev_tax");
    }
    // The discount is the one charge that lowers the net, hence the turned side.
    charge(v, in_.acc.rebac, f_.dis2amt, true, "pursetup rebac");
    charge(v, in_.acc.postac, f_.postamt, false, "pursetup postac");
    const table::changes lc = {{"vou_lc", value(d_.sltype == "PSR" ? "S" : "C")}};
    charge(v, in_.acc.pckac, f_.packamt, false, "pursetup pckac", lc);
    charge_gst(v, f_.packgst, f_.packrt, "packing");
    if (!f_.tcsamt.is_zero())
      add(v, in_.acc.tcs_ac, "D", f_.tcsamt, prefix_ + bill_, "pursetup tcs_ac");
    // The freight leg also records the rate and amount of its GST, next to the vou_lc mark it
    // shares with packing.
    table::changes frt = lc;
    frt.emplace_back("vou_gstrt", value(f_.gstrt));
    frt.emplace_back("vou_gstamt", value(f_.gstamt));
    charge(v, in_.acc.focac, f_.focamt, false, "pursetup focac", frt);
    charge_gst(v, f_.gstamt, f_.gstrt, "freight");
    charge(v, in_.acc.roac, f_.roff, false, "pursetup roac");
    return v;
  }

  // Plans a debit and a credit of the same amount for each line with a commission, so the voucher
  // balances line by line. Without commission or without an agent it returns no legs, and run()
  // drops it.
  planned_voucher commission() const {
    planned_voucher v{"commission", {}};
    if (!in_.commission_on || f_.comm.is_zero()) return v;
    for (const posted_line& pl : in_.lines) {
      if (pl.l.qty.is_zero()) continue;
      // `comm` is an amount per unit of quantity, not a percentage: 10.5 units at 2 give 21.00.
      const decimal c = round(pl.l.qty * f_.comm, 2);
      if (c.is_zero() || !in_.agent.found) continue;
      // Reached only when there is an amount to post, so an agent with a blank account does no
      // harm on a purchase without commission. The failure ends the planning before check is ever
      // called.
      if (base::alltrim(in_.agent.acpost).empty()) throw base::failure(agent_without_account);
      const std::string item = base::alltrim(pl.iname);
      const std::string qty = pl.l.qty.str(3), pct = f_.comm.str(2);
      auto cols = [&](const std::string& desc, bool credit) {
        table::changes c2 = {
            {"vou_type", value("PV")},      {"vou_abc", value(d_.vr)},
            {"vou_tct", value("T")},        {"vou_supp", value(d_.party)},
            {"vou_bno", value(d_.bno)},     {"vou_ref", value(bill_)},
            {"vou_itcdt", value(d_.itcdt)}, {"vou_bdt", value(d_.pbdt)},
            {"vou_desc", value(desc)},      {"vou_pno", value(static_cast<long long>(d_.pno))}};
        // Of the two legs, the credit to the agent's account alone carries the input-tax mark.
        if (credit) c2.emplace_back("vou_itcyn", value(d_.ineligible ? "Y" : "N"));
        return c2;
      };
      v.legs.push_back(make(in_.acc.comm_ac, "D", c,
                            cols(prefix_ + bill_ + " " + base::alltrim(in_.agent.name) + " " +
                                     item + " QTY. " + qty + " @ " + pct,
                                 false),
                            "pursetup comm_ac"));
      v.legs.push_back(
          make(in_.agent.acpost, "C", c,
               cols(prefix_ + bill_ + " " + base::alltrim(d_.party_name) + " (" + item + " QTY. " +
                        qty + "Rate " + pl.l.rate.str(2) + " Amt " + pl.l.amt.str(2) + ") @ " + pct,
                    true),
               "the agent's posting account"));
    }
    return v;
  }

  // The common columns of both TDS vouchers. Here vou_ref holds the bill number as stored, while
  // the purchase voucher holds it trimmed; the transport columns are added for TDS but not for
  // GST-TDS.
  table::changes tds_cols(const std::string& desc, bool with_tpt) const {
    table::changes c = {{"vou_type", value("PV")},
                        {"vou_abc", value(d_.vr)},
                        {"vou_tct", value("T")},
                        {"vou_scode", value(d_.party)},
                        {"vou_supp", value(d_.party)},
                        {"vou_bno", value(d_.bno)},
                        {"vou_ref", value(d_.bno)},
                        {"vou_desc", value(desc)},
                        {"vou_pno", value(static_cast<long long>(d_.pno))}};
    if (with_tpt) {
      c.emplace_back("vou_tpt", value(d_.tpt));
      c.emplace_back("vou_grno", value(d_.grno));
    }
    return c;
  }

  // Credits the deducted tax to its accounts and debits the party with the sum, which lowers what
  // the party is owed. SGST and CGST of 3000 each give a party debit of 6000. The base of the
  // deduction is recorded on the party's leg only.
  planned_voucher gst_tds() const {
    planned_voucher v{"GST-TDS", {}};
    const std::string head = "GST-TDS DED. ON .BILL NO. " + bill_ + "( " + f_.tdsgston.str(2);
    const std::string desc = head + " @ 1% )" + " OF " + base::alltrim(d_.party_name);
    if (!f_.tdssgst.is_zero()) {
      v.legs.push_back(
          make(in_.acc.tdssgst, "C", abs(f_.tdssgst), tds_cols(desc, false), "setup2 tdssgst"));
      v.legs.push_back(
          make(in_.acc.tdscgst, "C", abs(f_.tdscgst), tds_cols(desc, false), "setup2 tdscgst"));
    }
    if (!f_.tdsigst.is_zero())
      v.legs.push_back(
          make(in_.acc.tdsigst, "C", abs(f_.tdsigst),
               tds_cols(head + " @ 2% )" + " OF " + base::alltrim(d_.party_name), false),
               "setup2 tdsigst"));
    table::changes p = tds_cols(head + " @ 2% )", false);
    p.emplace_back("vou_bdt", value(d_.pbdt));
    p.emplace_back("vou_tdsamt", value(f_.tdsamt));
    p.emplace_back("vou_gsttds", value(f_.tdsgston));
    v.legs.push_back(make(d_.party, "D", f_.tdssgst + f_.tdscgst + f_.tdsigst, p, "the party"));
    return v;
  }

  planned_voucher tds() const {
    planned_voucher v{"TDS", {}};
    const std::string pre = (d_.bc == "C" ? "CM NO. " : "BILL NO. ") + bill_;
    // The credit takes the absolute amount and the party's debit takes it as it is, so they agree
    // only for amounts that are not negative; check refuses the others.
    v.legs.push_back(make(in_.acc.tds_ac, "C", abs(f_.tdsamt),
                          tds_cols(pre + " TDS DEDUCTED ", true), "setup tds_ac"));
    table::changes p = tds_cols(
        pre + " TDS DEDUCTED @" + base::padl(f_.tdsrt.str(2), 5) + " ON " + f_.tdson.str(2), true);
    p.emplace_back("vou_bdt", value(d_.pbdt));
    p.emplace_back("vou_tdsamt", value(f_.tdsamt));
    p.emplace_back("vou_tdsrt", value(f_.tdsrt));
    p.emplace_back("vou_tdson", value(f_.tdson));
    p.emplace_back("tdsdedpty", value(d_.party));
    v.legs.push_back(make(d_.party, "D", f_.tdsamt, p, "the party"));
    return v;
  }

  // Moves the tax that purchase() debited to the tax accounts into the purchase account, since it
  // can't be claimed. For a row with tax of 180 split in halves, the purchase account is debited
  // 180 and SGST and CGST are credited 90 each. The sale itself is not posted again.
  planned_voucher ineligible() const {
    planned_voucher v{"ineligible ITC", {}};
    const std::string from = prefix_ + bill_ + date_part_ + " AMT TRF. FROM INELIGIBLE ITC";
    const std::string as = prefix_ + bill_ + " AMT TRF. AS INELIGIBLE ITC";
    const setup_row* last = nullptr;
    size_t last_debit = 0;
    bool any = false;
    for (const rate_row& r : rates_) {
      const setup_row* s = row_of(r);
      if (!s) continue;
      last = s;
      decimal sg, cg, ig;
      split(r, sg, cg, ig);
      // The debit is added even when the row's tax is 0, so there is a leg to carry the cesses for
      // every row found.
      add(v, purchase_account(r, s), "D", sg + cg + ig, from, "GST setup purchase account");
      // An index is kept and not a pointer, because the legs added afterwards may move the
      // vector's contents.
      last_debit = v.legs.size() - 1;
      any = true;
      if (!sg.is_zero()) add(v, s->sgstcd, "C", sg, as, "GST setup SGST");
      if (!cg.is_zero()) add(v, s->cgstcd, "C", cg, as, "GST setup CGST");
      if (!ig.is_zero()) add(v, s->igstcd, "C", ig, as, "GST setup IGST");
    }
    const decimal cesses = f_.agst + f_.extcess;
    if (any && !cesses.is_zero()) {
      // The last rate row's debit carries the cesses.
      leg& l = v.legs[last_debit];
      // The cesses are credited below, so the debit grows by the same amount, in the leg and in
      // its vou_amt column alike. `any` makes sure that the index points at a real leg.
      l.amt += cesses;
      for (auto& [c, val] : l.cols)
        if (c == "vou_amt") val = value(l.amt);
    }
    if (!f_.agst.is_zero())
      add(v, last ? last->agstcd : "", "C", f_.agst, as, "GST setup additional cess");
    if (!f_.extcess.is_zero())
      add(v, in_.acc.ext_cess, "C", f_.extcess, as, "GST setup extra cess");
    return v;
  }

  const voucher_inputs& in_;
  const purchase_doc& d_;
  const totals_fields& f_;
  std::string prefix_, bill_, date_part_, note_, rev_;
  std::vector<rate_row> rates_;
};

}  // namespace

// Finds the setup row in two steps: type, reverse mark and rate choose a category, then the first
// row of that category with the wanted rate is taken. Null when no rule fits the type or no row
// matches; it never falls back to another category.
const setup_row* setup_for(const std::vector<setup_row>& rows, const std::string& sltype,
                           bool reverse, const decimal& rate) {
  for (const rule& r : rules) {
    if (sltype != r.type || (r.reverse >= 0 && (r.reverse == 1) != reverse)) continue;
    // The wanted rate stays 0 for an unregistered type without reverse charge, though the category
    // is still chosen by the real rate. PCU at 18 % looks for GFN at 0 without reverse charge, and
    // for GTU at 18 with it.
    const bool with_rate = !rate.is_zero() && rate_counts(sltype, reverse);
    const std::string cat = rate.is_zero() ? r.without_rate : r.with_rate;
    const bool local = within_state(sltype);
    decimal want = 0;
    if (with_rate) want = local ? rate.div(2, 3) : rate;
    for (const setup_row& s : rows)
      if (s.group_code == cat && (local ? s.sgstrt : s.igstrt) == want) return &s;
    return nullptr;
  }
  return nullptr;
}

// Gives the rows that the vouchers post. Normally these are the rate rows of the totals; with
// `oth_col` the lines are grouped by posting account instead, in the order the accounts first
// appear. builder and check both call it, so they work on the same rows.
std::vector<rate_row> posted_rates(const purchase_doc& d, const totals_fields& f,
                                   const std::vector<posted_line>& lines) {
  if (!d.oth_col) return f.rates;
  std::vector<rate_row> out;
  std::map<std::string, size_t> at;
  for (const posted_line& pl : lines) {
    if (pl.l.qty.is_zero()) continue;
    auto [it, fresh] = at.emplace(pl.pcolcd, out.size());
    // The row keeps the rate of the first line on its account; later lines add only their amount
    // and tax. The map stores positions because adding rows may move them.
    if (fresh) out.push_back({0, pl.l.ptax, 0, pl.pcolcd});
    rate_row& r = out[it->second];
    r.sale += pl.l.amt;
    r.taxamt += pl.l.ptaxamt;
  }
  return out;
}

std::vector<planned_voucher> purchase_vouchers(const voucher_inputs& in) {
  return builder(in).run();
}

// Refuses a plan by throwing at the first fault, and changes nothing. Setup rows and signs come
// first, so a missing rate is reported as such and not as a blank account.
void check(const voucher_inputs& in, const std::vector<planned_voucher>& vouchers) {
  const totals_fields& f = in.totals;
  if (in.doc.vr != "G") return;
  for (const rate_row& r : posted_rates(in.doc, f, in.lines))
    if (!setup_for(in.setup, in.doc.sltype, in.doc.reverse, r.tax))
      throw base::failure(std::string(no_setup_row) + "(" + in.doc.sltype + " at " + r.tax.str(2) +
                          " %)");
  const std::pair<const char*, decimal> signed_amounts[] = {
      {"TDS", f.tdsamt}, {"TDS-SGST", f.tdssgst}, {"TDS-CGST", f.tdscgst}, {"TDS-IGST", f.tdsigst}};
  for (const auto& [name, amt] : signed_amounts)
    if (amt.sign() < 0)
      throw base::failure(std::string("The ") + name + " amount may not be negative.");
  for (const planned_voucher& v : vouchers) {
    decimal dr, cr;
    // Amounts are compared exactly, with no tolerance. This is why the tax halves are split by
    // remainder.
    for (const leg& l : v.legs) {
      if (base::alltrim(l.acode).empty())
        throw base::failure("The " + v.what + " voucher has no account for " + l.source +
                            "; the purchase was not saved.");
      (l.dc == "D" ? dr : cr) += l.amt;
    }
    if (dr != cr)
      throw base::failure("The " + v.what + " voucher does not balance: debit " + dr.str(2) +
                          ", credit " + cr.str(2) + "; the purchase was not saved.");
  }
}

}  // namespace vemo::gst::purchase
