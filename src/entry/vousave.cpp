#include "entry/vousave.h"

#include <cctype>

#include "base/text.h"

namespace vemo::entry {
namespace {

using base::rtrim;

bool usable_code(const std::string& code) {
  const std::string t = base::alltrim(code);
  if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return false;
  return !decimal::val(t).is_zero();
}

// `text` with %1 and %2 (each present once, in that order) replaced.
std::string replace_arg(std::string_view text, const std::string& a, const std::string& b) {
  const size_t i = text.find("%1"), j = text.find("%2");
  std::string out(text.substr(0, i));
  out += a;
  out += text.substr(i + 2, j - i - 2);
  out += b;
  out += text.substr(j + 2);
  return out;
}

}  // namespace

std::string refusal(const state& st) {
  decimal dr, cr;
  std::vector<const line*> with;
  for (const line& l : st.lines) {
    dr += l.dr;
    cr += l.cr;
    if (l.has_amount()) with.push_back(&l);
  }
  const bool journal = st.typ == 'J' || st.typ == '.';
  if (journal && dr != cr) return not_equal;
  if (journal && with.size() == 2 && rtrim(with[0]->acode) == rtrim(with[1]->acode))
    return same_account;
  for (const line* l : with)
    if (!usable_code(l->acode)) return empty_code;
  return {};
}

ledger::voucher voucher_of(const state& st, base::date day, const std::string& cash_code) {
  std::vector<ledger::entry_line> lines;
  for (const line& l : st.lines) {
    if (!l.has_amount()) continue;
    ledger::entry_line e;
    e.acode = l.acode;
    e.dc.assign(1, l.dr.sign() > 0 ? 'D' : 'C');
    e.amt = l.dr + l.cr;
    e.more = {{"vou_desc", table::value(l.desc)},
              {"vou_abc", table::value(st.vouabc)},
              {"vou_bno", table::value(base::alltrim(st.voubno))}};
    for (const auto& [col, v] : l.more) e.more.push_back({col, v});
    if (st.typ != 'J') {
      e.more.push_back({"vou_scode", table::value(l.scode)});
      e.more.push_back({"vou_supp", table::value(l.supp)});
    }
    lines.push_back(std::move(e));
  }
  ledger::voucher v = ledger::entry_voucher(st.typ == '.' ? 'J' : st.typ, day, lines, cash_code);
  if (!v.legs.empty()) {
    v.stock = st.stock;
    v.bills = st.bills;
    v.commodities = st.commodities;
  }
  return v;
}

save_result save(ledger::postings& p, runtime::messages& m, const state& st, base::date day,
                 long long proposed, const ledger::stored_voucher* old,
                 const std::string& cash_code) {
  save_result r;
  if (const std::string why = refusal(st); !why.empty()) {
    m.alert(why, "");
    r.what = saved::refused;
    return r;
  }
  ledger::voucher v = voucher_of(st, day, cash_code);
  if (v.legs.empty()) {
    if (old) {
      p.remove(*old);
      r.what = saved::removed;
    }
    return r;
  }
  const table::number_taken t = old ? p.replace(*old, v) : p.add(v, proposed);
  r.what = saved::written;
  r.key = v.key;
  r.key.no = t.number;
  r.number_changed = !old && t.changed;
  if (r.number_changed)
    m.alert(replace_arg(number_moved, std::to_string(proposed), std::to_string(t.number)), "");
  return r;
}

}  // namespace vemo::entry
