/*
 * Turns rows typed in the quick entries into ledger vouchers, one voucher to a row, passing over
 * rows without a figure. Narrations are worked out with a narration_state handed from row to row,
 * so that one row can build on the last. The save functions do not run the refusal checks
 * themselves, so the matching refusal function has to come back empty first. Sale-purchase figures
 * go from gross to taxable to tax before a row is posted.
 */
#include "entry/quick.h"

#include <cctype>

#include "base/text.h"
#include "data/open.h"
#include "entry/voucher_entry.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

bool all_digits_start_positive(std::string_view d) { return decimal::val(d).sign() > 0; }

}  // namespace

// Letters, spaces and dots gather in c and everything else in b, up to the first letter after the
// number. So "CM NO. 12 CASH" gives "CM NO. 13", the trailing word dropped, and "R.NO. 012" gives
// "R.NO. 13" without the leading zero.
std::string next_narration(std::string_view last) {
  std::string c, b;
  bool number_met = false;
  for (char ch : last) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (std::isalpha(u)) {
      if (number_met) break;
      c += ch;
    } else if (ch == ' ' || ch == '.') {
      c += ch;
    } else {
      b += ch;
      number_met = true;
    }
  }
  const decimal n = base::round(decimal::val(b) + decimal(1), 0);
  return base::alltrim(c) + " " + std::to_string(n.to_ll());
}

// Most number shortcuts take two passes: the first rewrites the cell and holds the focus, and the
// next, on the rewritten text, accepts it and records it as last. A pass that returns early
// therefore leaves st.last untouched.
narration_outcome apply_narration(table::area* stdnar, const narration_rules& rules,
                                  narration_state& st, std::string_view typed) {
  narration_outcome out;
  std::string text = base::rtrim(typed);
  if (base::alltrim(text).empty()) text = st.last;
  if (base::alltrim(text).empty()) {
    out.stay = true;
    out.refusal = enter_narration;
    return out;
  }
  if (rules.standard && stdnar) {
    // Codes are looked up by their first 8 characters, blank-padded to that width; a code not
    // found leaves the text as typed.
    const std::string key = base::padr(base::alltrim(text).substr(0, 8), 8);
    stdnar->set_order("sn_code");
    if (stdnar->seek(value(key))) text = base::rtrim(stdnar->get("sn_name").text());
  }
  const std::string d = base::alltrim(text);
  // "0" is not positive, so it passes by these number cases and reaches the raise by one below.
  // Without the bill shortcut, "123" becomes "CM NO. 123 " and waits, while "012" becomes "R.NO.
  // 012 " and is accepted in the same pass.
  if (d.size() <= 5 && all_digits_start_positive(d)) {
    if (rules.bill_shortcut) {
      out.text = "BILL NO. " + d + " ";
      out.stay = true;
      st.kept = out.text;
      return out;
    }
    if (d.front() == '0') {
      text = "R.NO. " + d + " ";
      st.kept = text;
    } else {
      out.text = "CM NO. " + d + " ";
      out.stay = true;
      st.kept = out.text;
      return out;
    }
  } else if (d.size() == 6 && all_digits_start_positive(d)) {
    out.text = "CH. NO. " + d + " ";
    out.stay = true;
    st.kept = out.text;
    if (rules.dup == narration_rules::duplicates::cheque) st.pending_cheque = d;
    return out;
  }
  // The digits noted when the cheque shortcut was made are checked on the pass that accepts it,
  // then cleared so that later rows do not check them again.
  if (rules.dup == narration_rules::duplicates::cheque && !st.pending_cheque.empty()) {
    out.check_duplicates = st.pending_cheque;
    st.pending_cheque.clear();
  } else if (rules.dup == narration_rules::duplicates::kept) {
    out.check_duplicates = st.kept;
  }
  if (base::alltrim(text) == "0") text = next_narration(st.last);
  out.text = text;
  st.last = text;
  return out;
}

std::string quick_refusal(table::session& s, const std::string& head,
                          const std::vector<quick_row>& rows, bool journal) {
  if (base::alltrim(head).empty()) return no_head_account;
  for (size_t i = 0; i < rows.size(); ++i) {
    const quick_row& r = rows[i];
    if ((r.dr + r.cr).is_zero()) continue;
    if (journal && base::alltrim(r.code).empty())
      return row_without_account + std::to_string(i + 1);
    const std::string type =
        journal ? (base::alltrim(head) == "0001" ? "CV" : "JV") : std::string("CV");
    if (voucher_entry::period_locked(s, type, r.date)) return locked_period;
  }
  return {};
}

// The figure goes on the row's side for first and on the other side for second, so the two legs
// balance: a debit of 500 in quick cash gives the head account D 500 and cash C 500.
std::vector<ledger::voucher_key> save_quick(ledger::postings& p, const std::string& head,
                                            const std::string& cash,
                                            const std::vector<quick_row>& rows, bool journal) {
  std::vector<ledger::voucher_key> out;
  for (const quick_row& r : rows) {
    if ((r.dr + r.cr).is_zero()) continue;
    const bool debit = r.dr.sign() > 0;
    const decimal amt = r.dr.is_zero() ? r.cr : r.dr;
    const std::string first = journal ? r.code : head;
    const std::string second = journal ? head : cash;
    const bool cash_voucher = !journal || base::alltrim(head) == base::alltrim(cash);
    ledger::voucher v;
    v.key.day = r.date;
    v.key.type = cash_voucher ? "CV" : "JV";
    v.running_totals = false;  // the balance update alone sets the closing balances
    for (const auto& [code, dc] :
         {std::pair{first, debit ? "D" : "C"}, std::pair{second, debit ? "C" : "D"}})
      v.legs.push_back({{"vou_acode", value(code)},
                        {"vou_tct", value(cash_voucher ? "C" : "T")},
                        {"vou_dc", value(dc)},
                        {"vou_amt", value(amt)},
                        {"vou_desc", value(r.narr)}});
    v.key.no = p.add(v).number;
    out.push_back(v.key);
  }
  return out;
}

std::optional<tax_row> tax_row_of(table::session& s, const std::string& code) {
  return table_lookups(s, {}).tax(base::alltrim(code));
}

decimal sp_figures::net() const {
  decimal n = taxable + tax + surchg;
  for (const decimal& e : extra) n += e;
  return n;
}

void taxable_from_gross(const std::optional<tax_row>& t, sp_figures& f) {
  f.taxable = t ? net_of_tax(f.gross, *t) : base::round(f.gross, 2);
}

void tax_from_taxable(const std::optional<tax_row>& t, sp_figures& f) {
  if (!t) {
    f.tax = f.surchg = decimal();
    return;
  }
  f.tax = vat_on(f.taxable, *t);
  f.surchg = surcharge_on(f.tax, *t);
  // The surcharge takes the remainder before either figure is rounded. With gross 105, taxable 100
  // and a tax of 4.004 it becomes 0.996, and rounding gives 4.00 and 1.00, which still add up to
  // the gross.
  if (!f.gross.is_zero() && !f.surchg.is_zero())
    f.surchg += f.gross - (f.taxable + f.tax + f.surchg);
  f.tax = base::round(f.tax, 2);
  f.surchg = base::round(f.surchg, 2);
}

// The voucher balances when amt is the net of the other figures, which is not tested here. With dc
// "D", 100 taxable, 5 tax, an extra of -2 and amt 103, the credits are 100 + 5 and the debits 2 +
// 103.
ledger::voucher sp_voucher(const sp_row& r, const std::array<std::string, 4>& extra_codes,
                           const std::string& cash) {
  ledger::voucher v;
  v.key.day = r.date;
  v.key.type = r.tc == "C" ? "CV" : "JV";
  const std::string side = r.dc == "D" ? "C" : "D";
  auto line = [&](const std::string& code, const decimal& amt, const std::string& dc) {
    v.legs.push_back({{"vou_acode", value(code)},
                      {"vou_amt", value(amt)},
                      {"vou_dc", value(dc)},
                      {"vou_desc", value(r.narr)},
                      {"vou_tct", value(r.tc)},
                      {"vou_scode", value(r.code2)},
                      {"vou_supp", value(r.code2)}});
  };
  line(r.code, r.txbamt, side);
  if (!r.vatamt.is_zero()) line(r.vatcode, r.vatamt, side);
  if (!r.surchg.is_zero()) line(r.surac, r.surchg, side);
  for (size_t i = 0; i < 4; ++i)
    if (!r.extra[i].is_zero()) line(extra_codes[i], base::abs(r.extra[i]), r.extra[i].sign() > 0 ? side : r.dc);
  line(r.tc == "C" ? cash : r.code2, r.amt, r.dc);
  return v;
}

std::string sp_refusal(table::session& s, const std::vector<sp_row>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const sp_row& r = rows[i];
    if (r.amt.is_zero() || r.date.empty()) continue;
    const std::string row = std::to_string(i + 1);
    if (base::alltrim(r.code).empty()) return row_without_account + row;
    if (r.tc != "C" && base::alltrim(r.code2).empty()) return "Enter Party A/c for Row No. " + row;
    if (!r.vatamt.is_zero() && base::alltrim(r.vatcode).empty())
      return "No Tax A/c in the Tax Setup for Row No. " + row;
    if (!r.surchg.is_zero() && base::alltrim(r.surac).empty())
      return "No Surcharge A/c in the Tax Setup for Row No. " + row;
    if (voucher_entry::period_locked(s, r.tc == "C" ? "CV" : "JV", r.date)) return locked_period;
  }
  return {};
}

std::vector<ledger::voucher_key> save_sp(ledger::postings& p, const std::vector<sp_row>& rows,
                                         const std::array<std::string, 4>& extra_codes,
                                         const std::string& cash) {
  std::vector<ledger::voucher_key> out;
  for (const sp_row& r : rows) {
    // Passes over the same rows as sp_refusal; a condition changed in one must change in the
    // other, or unchecked rows get written.
    if (r.amt.is_zero() || r.date.empty()) continue;
    ledger::voucher v = sp_voucher(r, extra_codes, cash);
    v.key.no = p.add(v).number;
    out.push_back(v.key);
  }
  return out;
}

}  // namespace vemo::entry
