#include "entry/quick.h"

#include <cctype>

#include "base/text.h"
#include "entry/voucher_entry.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

bool all_digits_start_positive(std::string_view d) { return decimal::val(d).sign() > 0; }

}  // namespace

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
    const std::string key = base::padr(base::alltrim(text).substr(0, 8), 8);
    stdnar->set_order("sn_code");
    if (stdnar->seek(value(key))) text = base::rtrim(stdnar->get("sn_name").text());
  }
  const std::string d = base::alltrim(text);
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

}  // namespace vemo::entry
