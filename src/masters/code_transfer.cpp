/*
 * Finds the voucher lines that carry the old code in any of three columns and rewrites them as one
 * posted document. The order matters: the posting hold is taken first, then the lines are
 * gathered, checked against the locked periods and posted together. Afterwards `vou_trn` has no
 * filter and stands on its first row.
 */
#include "masters/code_transfer.h"

#include "ledger/locks.h"

#include <map>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"

namespace vemo::masters {

using base::rtrim;
using table::value;

namespace {

// The rows of `column` equal to `code` by the tag `tag`, dated in the range
// and on the side asked.
std::vector<uint32_t> rows_of(table::area& v, const char* tag, const char* column,
                              const std::string& code, const transfer_request& r) {
  std::vector<uint32_t> out;
  data::set_order(v, tag);
  v.seek(value(code), true);
  // The tag keeps equal codes together, so the first different code ends the loop. `code` must
  // come padded to the column's width, or the comparison fails at once.
  for (; !v.eof() && v.get(column).text() == code; v.skip()) {
    const base::date d = v.get("vou_date").day();
    if (d < r.from || d > r.to) continue;
    if (r.side != 'A' && rtrim(v.get("vou_dc").text()) != std::string(1, r.side)) continue;
    out.push_back(v.recno());
  }
  return out;
}

}  // namespace

// Clears the filter so that hidden lines are found too; it is not set again.
transfer_rows gather_transfer(table::session& s, const transfer_request& r) {
  table::area& v = data::open(s, "vou_trn");
  const std::string old_code = base::padr(r.old_code, 4);
  v.clear_filter();
  transfer_rows t;
  t.acode = rows_of(v, "acdtn", "vou_acode", old_code, r);
  if (!rtrim(old_code).empty()) {
    t.scode = rows_of(v, "acdtn1", "vou_scode", old_code, r);
    t.supp = rows_of(v, "supbill", "vou_supp", old_code, r);
  }
  return t;
}

int transfer_codes(table::session& s, const transfer_request& r, table::filesystem& fs) {
  if (rtrim(r.new_code).empty()) throw base::failure(transfer_needs_new_code);
  if (base::padr(r.old_code, 4) == base::padr(r.new_code, 4)) return 0;
  // The lines are found under the posting hold, so none moves before the write.
  ledger::posting p(s, fs);
  const transfer_rows t = gather_transfer(s, r);
  if (t.empty()) return 0;
  table::area& v = *s.find("vou_trn");
  // Keyed by record, so a line found through both `vou_acode` and `vou_supp` gets one entry with
  // two changes and counts once in the result.
  std::map<uint32_t, table::changes> rows;
  const value code(base::padr(r.new_code, 4));
  for (auto [recs, column] : {std::pair{&t.acode, "vou_acode"}, std::pair{&t.scode, "vou_scode"},
                              std::pair{&t.supp, "vou_supp"}})
    for (uint32_t rec : *recs) rows[rec].emplace_back(column, code);
  // Every line is checked before the post, so a single locked one refuses the whole transfer.
  for (const auto& [rec, c] : rows) {
    v.go(rec);
    if (ledger::period_locked(s, v.get("vou_type").text(), v.get("vou_date").day()))
      throw base::failure(transfer_period_locked);
  }

  ledger::document d;
  d.tables.push_back({"vou_trn", {}, {rows.begin(), rows.end()}, {}});
  d.balances = false;
  d.stock = false;
  d.check_accounts = false;
  d.undone = transfer_undone;
  d.undone_later = transfer_undone_later;
  p.post(d);
  v.go_top();
  return static_cast<int>(rows.size());
}

}  // namespace vemo::masters
