/*
 * Totals the opening balances of the accounts, then groups the voucher lines in a map and prints
 * the groups that do not balance, carry bad account codes or fall outside the year. The account
 * pass must come first, as it collects the codes the voucher lines are tested against. The
 * finished list goes through the text file into the viewer's cursor.
 */
#include "data/upkeep/trl_diff.h"

#include <map>
#include <set>
#include <tuple>

#include "base/text.h"
#include "data/upkeep/text_list.h"

namespace vemo::data {

namespace {

using base::decimal;

// The comparison order fixes the order of the printed blocks: type, then date, then number.
struct voucher_key {
  std::string type;
  base::date day;
  long long no = 0;
  bool operator<(const voucher_key& o) const {
    return std::tie(type, day, no) < std::tie(o.type, o.day, o.no);
  }
};

struct voucher {
  decimal dr, cr;
  std::string desc;  // of the latest line in stored order
  std::string codes;
};

// An area already open is used as it is, so the scans below may change its current order.
table::area& open_if_needed(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return use_indexed(s, name, name, false, fs);
}

std::string amount(const decimal& d) { return str_n(d, 12, 2); }

void block(std::vector<std::string>& out, const voucher_key& k, const voucher& v, bool in_year) {
  std::string head = "Dated:" + k.day.dmy() + " Type :" + k.type;
  if (in_year) head += " " + v.desc;
  out.push_back(head);
  out.push_back("Voucher Number is :" + str_n(decimal(k.no), 6));
  out.push_back("Debit  : " + amount(v.dr));
  out.push_back("Credit : " + amount(v.cr));
  if (in_year) {
    out.push_back(std::string(22, '-'));
    out.push_back("Diff.  : " + amount(v.dr - v.cr));
    out.push_back(std::string(22, '-'));
  }
  if (!v.codes.empty()) out.push_back("Code : " + v.codes);
  out.push_back("");
}

}  // namespace

std::vector<std::string> trl_diff_lines(table::session& s, base::date from, base::date to,
                                        table::filesystem& fs) {
  std::vector<std::string> out;
  table::area& act = open_if_needed(s, "actmst", fs);
  if (act.find_order("act_code")) act.set_order("act_code");
  decimal odr, ocr;
  std::set<std::string> codes;
  act.scan([&](table::area& a) {
    codes.insert(base::rtrim(a.get("am_code").text()));
    std::string dc = a.get("am_dc").text();
    if (dc == "D") odr += a.get("am_obal").number();
    // Taking the absolute value lets a credit balance stored as -500 add 500, comparable with the
    // debit total.
    if (dc == "C") ocr += base::abs(a.get("am_obal").number());
  });
  if (odr != ocr) {
    out.push_back("Opening Difference  : ");
    out.push_back("Debit Amount        : " + amount(odr));
    out.push_back("Credit Amount       : " + amount(ocr));
    out.push_back("Opening Diffrence   : " + amount(base::abs(odr - ocr)));
    out.push_back("");
  }

  table::area& vou = open_if_needed(s, "vou_trn", fs);
  // Stored order is needed here: `desc` is overwritten by each line, so the last one stored wins.
  vou.set_order("");
  std::map<voucher_key, voucher> vouchers;
  vou.scan([&](table::area& r) {
    voucher_key k{r.get("vou_type").text(), r.get("vou_date").day(),
                  r.get("vou_no").number().to_ll()};
    voucher& v = vouchers[k];
    std::string dc = r.get("vou_dc").text();
    if (dc == "D") v.dr += r.get("vou_amt").number();
    if (dc == "C") v.cr += r.get("vou_amt").number();
    v.desc = r.get("vou_desc").text();
    std::string code = r.get("vou_acode").text();
    // Both sides are trimmed on the right so padding does not make a known code look unknown. A
    // bad code is added once per line, so it can appear repeatedly.
    if (base::alltrim(code).empty() || !codes.count(base::rtrim(code))) v.codes += code + ",";
  });
  if (vou.find_order("vtdtypno")) vou.set_order("vtdtypno");

  for (const auto& [k, v] : vouchers) {
    // A voucher without a date counts as outside the year and is listed by the second loop, even
    // when it balances.
    bool in_year = !k.day.empty() && k.day >= from && k.day <= to;
    if (in_year && (v.dr != v.cr || !v.codes.empty())) block(out, k, v, true);
  }
  for (const auto& [k, v] : vouchers) {
    bool in_year = !k.day.empty() && k.day >= from && k.day <= to;
    if (!in_year) block(out, k, v, false);
  }
  return out;
}

void trl_diff(table::session& s, base::date from, base::date to, const std::string& path,
              table::filesystem& fs) {
  write_list(path, trl_diff_lines(s, from, to, fs));
  load_cb(s, path, 120);
}

}  // namespace vemo::data
