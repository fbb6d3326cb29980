#include "entry/vousave.h"

#include <cctype>
#include <set>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/field.h"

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
  // Per line with an amount: the names of the columns the line itself writes.
  std::vector<std::pair<const line*, std::set<std::string>>> written;
  for (const line& l : st.lines) {
    if (!l.has_amount()) continue;
    ledger::entry_line e;
    e.acode = l.acode;
    e.dc.assign(1, l.dr.sign() > 0 ? 'D' : 'C');
    e.amt = l.dr + l.cr;
    table::changes own = {{"vou_desc", table::value(l.desc)},
                          {"vou_abc", table::value(st.vouabc)},
                          {"vou_bno", table::value(base::alltrim(st.voubno))}};
    for (const auto& [col, v] : l.more) own.push_back({col, v});
    // A journal typed with "J" clears the customer and supplier.
    const bool journal = st.typ == 'J';
    own.push_back({"vou_scode", table::value(journal ? std::string() : l.scode)});
    own.push_back({"vou_supp", table::value(journal ? std::string() : l.supp)});
    std::set<std::string> names = {"vou_acode", "vou_dc", "vou_amt", "vou_tct"};
    for (const auto& c : own) names.insert(base::lower(c.first));
    for (const auto& [col, v] : l.kept)
      if (!names.count(col)) e.more.push_back({col, v});
    for (auto& c : own) e.more.push_back(std::move(c));
    lines.push_back(std::move(e));
    written.push_back({&l, std::move(names)});
  }
  ledger::voucher v = ledger::entry_voucher(st.typ == '.' ? 'J' : st.typ, day, lines, cash_code);
  if (v.key.type == "CV") {
    // Each line's leg is followed by its cash leg (off the cash account), which
    // takes the kept columns of the stored cash leg when there was one.
    std::size_t at = 0;
    for (const auto& [l, names] : written) {
      ++at;
      if (rtrim(l->acode) == rtrim(cash_code)) continue;
      table::changes& cash = v.legs.at(at++);
      for (const auto& [col, x] : l->cash_kept)
        if (!names.count(col)) ledger::put(cash, col, x);
    }
  }
  if (!v.legs.empty()) {
    v.stock = st.stock;
    v.bills = st.bills;
    v.commodities = st.commodities;
  }
  return v;
}

save_result save(ledger::postings& p, runtime::messages& m, const state& st, base::date day,
                 long long proposed, const ledger::stored_voucher* old,
                 const std::string& cash_code, totals running) {
  save_result r;
  if (const std::string why = refusal(st); !why.empty()) {
    m.alert(why, "");
    r.what = saved::refused;
    return r;
  }
  ledger::voucher v = voucher_of(st, day, cash_code);
  v.running_totals = running == totals::added;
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
  // A modify keeps its number on its own date; moved to another date it may not
  // get the number shown for that date.
  r.number_changed = old ? proposed != 0 && t.number != proposed : t.changed;
  if (r.number_changed)
    m.alert(replace_arg(number_moved, std::to_string(proposed), std::to_string(t.number)), "");
  return r;
}

}  // namespace vemo::entry
