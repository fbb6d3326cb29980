/*
 * Reads saved voucher rows for a cash balance, a duplicate search on narrations and a filtered
 * result list. The ledger code works out the balance, while both searches scan vou_trn themselves.
 * Record numbers found by chkdup are what dup_line turns into text, both through the area dup_trn;
 * run_query has its own area, qry_trn.
 */
#include "entry/vouqry.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;
using table::value;

// Cuts longer text as well as padding shorter text, so the columns of dup_line stay aligned.
std::string fit(std::string t, size_t n) {
  t.resize(n, ' ');
  return t;
}

// Anything but the first four operators compares as equality; only valid_operator tells a bad
// operator from "=".
bool compare(const decimal& a, std::string_view op, const decimal& b) {
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  return a == b;
}

}  // namespace

decimal cih2(table::session& s, std::string_view cash, base::date d) {
  const std::string code = rtrim(cash);
  if (code.empty()) return decimal();
  return ledger::balance_to(s, code, d, ledger::closing_legs::counted);
}

std::vector<uint32_t> chkdup(table::session& s, std::string_view t) {
  std::vector<uint32_t> out;
  // An empty string is found in every narration, so without this return each row would count as a
  // duplicate.
  if (t.empty()) return out;
  // A private area in natural order: the caller's vou_trn keeps its place.
  table::area& v = data::open(s, "vou_trn", "dup_trn");
  v.set_order("");
  const int desc = v.column("vou_desc");
  if (desc < 0) return out;
  v.scan([&](table::area& a) {
    if (a.get(desc).text().find(t) != std::string::npos) out.push_back(a.recno());
  });
  return out;
}

std::string dup_line(table::session& s, uint32_t recno) {
  table::area& v = data::open(s, "vou_trn", "dup_trn");
  v.go(recno);
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  // A missing account gives a blank name, which fit still pads to 20.
  const std::string name =
      act.seek(v.get("vou_acode")) ? rtrim(act.get("am_name").text()) : std::string();
  return v.get("vou_date").day().dmy() + " ! " + fit(name, 20) + "! " +
         fit(rtrim(v.get("vou_desc").text()), 25) + "! " +
         base::padl(v.get("vou_amt").number().str(2), 10);
}

bool valid_operator(std::string_view op) {
  const std::string o = alltrim(op);
  return o == "<" || o == ">" || o == "<=" || o == ">=" || o == "=";
}

std::vector<found_line> run_query(table::session& s, std::string_view cash, const quick_query& q) {
  std::vector<found_line> out;
  const std::string code = rtrim(cash);
  const std::string op = alltrim(q.op), text = alltrim(q.text);
  table::area& v = data::open(s, "vou_trn", "qry_trn");
  v.set_order("");
  v.scan([&](table::area& a) {
    // Both codes are trimmed, so column padding cannot let a cash line through.
    if (rtrim(a.get("vou_acode").text()) == code) return;
    const decimal amt = a.get("vou_amt").number();
    const base::date d = a.get("vou_date").day();
    const std::string type = rtrim(a.get("vou_type").text());
    switch (q.qrtype) {
      case 1:
        if (!compare(amt, op, q.amt)) return;
        break;
      case 2:
        // Unlike in chkdup the text was trimmed, and an empty one matches every row.
        if (a.get("vou_desc").text().find(text) == std::string::npos) return;
        break;
      case 3:
        // Both end dates belong to the period.
        if (d < q.fdt || d > q.tdt) return;
        if (!q.vtyp.empty() && q.vtyp != "AL" && type != q.vtyp) return;
        break;
      default:
        return;
    }
    found_line l;
    l.date = d;
    l.no = a.get("vou_no").number().to_ll();
    l.type = type;
    l.acode = rtrim(a.get("vou_acode").text());
    l.desc = rtrim(a.get("vou_desc").text());
    l.dc = rtrim(a.get("vou_dc").text());
    (l.dc == "D" ? l.dr : l.cr) = amt;
    l.recno = a.recno();
    out.push_back(std::move(l));
  });
  // Lines equal in date, type and number keep their table order because the sort is stable.
  std::stable_sort(out.begin(), out.end(), [](const found_line& x, const found_line& y) {
    if (x.date != y.date) return x.date < y.date;
    if (x.type != y.type) return x.type < y.type;
    return x.no < y.no;
  });
  return out;
}

}  // namespace vemo::entry
