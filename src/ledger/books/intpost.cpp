/*
 * Turns the rows of an interest chart into one journal voucher on the chart date, either for
 * interest or for TDS. Both posters take the same path: read the contra account from the setup,
 * let may_post refuse, build two legs of equal amount for each row that qualifies, and hand the
 * voucher to write, which numbers and posts it. Rows are checked against the legs already stored
 * for that account and day, so a second run on the same date adds nothing for accounts already
 * done. The narrations written here are also what that check, and the chart's book mode, recognise
 * legs by.
 */
#include "ledger/books/intpost.h"

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/finals/bclosed.h"
#include "ledger/locks.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"

namespace vemo::ledger::books {

using base::decimal;

namespace {

// The setup's account `column`, blank when there is no setup row.
std::string setup_account(posting& p, const char* column) {
  // A missing table, column or row and a field of blanks all come back as the empty string, which
  // may_post turns into a refusal.
  table::area* s = p.table_if_exists("setup");
  if (!s || s->column(column) < 0) return {};
  s->go_top();
  return s->eof() ? std::string() : base::alltrim(s->get(column).text());
}

// Whether a leg of `code` dated `day` has a narration holding one of `words`.
bool already(table::area& vou, const std::string& code, const base::date& day,
             std::initializer_list<const char*> words) {
  bool found = false;
  const table::place_kept kept(vou);
  for (uint32_t r : rows_with_prefix(vou, "acdtn", base::padr(code, 4) + day.ymd())) {
    vou.go(r);
    // Deleted legs do not count, so once the old voucher is deleted the account can be posted
    // again.
    if (vou.deleted()) continue;
    const std::string desc = vou.get("vou_desc").text();
    for (const char* w : words) found = found || desc.find(w) != std::string::npos;
  }
  return found;
}

// The highest number of the date's journal vouchers, the closing journal's left out.
long long highest_journal(table::area& vou, const base::date& day) {
  long long high = 0;
  const table::place_kept kept(vou);
  for (uint32_t r : rows_with_prefix(vou, "vtdtypno", day.ymd() + "JV")) {
    vou.go(r);
    if (vou.deleted()) continue;
    const long long n = vou.get("vou_no").number().to_ll();
    // The result starts at 0, so the first journal of a day becomes 1. With 1, 2 and the closing
    // number on file the result is 2 and the next voucher is 3.
    if (n != closing_number && n > high) high = n;
  }
  return high;
}

table::changes leg(const std::string& code, bool debit, const decimal& amt, const std::string& desc) {
  return {{"vou_acode", table::value(code)},
          {"vou_dc", table::value(debit ? "D" : "C")},
          {"vou_amt", amt},
          {"vou_desc", table::value(desc)},
          {"vou_tct", table::value("T")}};
}

// The tests before a voucher: false, with its message, when it may not be posted.
bool may_post(table::session& s, table::filesystem& fs, runtime::messages& m,
              const chart_options& o, const std::string& account, const char* empty) {
  if (finals::books_closed(s, fs)) {
    m.alert(chart_closed1, chart_closed2);
    return false;
  }
  if (period_locked(s, "JV", o.dt)) {
    m.alert(chart_locked1, chart_locked2);
    return false;
  }
  if (account.empty()) {
    m.alert(empty, specify_ac);
    return false;
  }
  return true;
}

// Legs arrive in twos, hence the halving. With no legs nothing is posted and pairs stays 0, though
// number is still filled in; pairs is what tells a caller whether anything was written.
chart_voucher write(posting& p, voucher& v, long long number) {
  chart_voucher out;
  out.number = number;
  out.pairs = v.legs.size() / 2;
  if (v.legs.empty()) return out;
  // The number must be set before push_back, which copies the voucher into the document.
  v.key.no = number;
  document d;
  d.vouchers.push_back(v);
  p.post(d);
  return out;
}

}  // namespace

chart_voucher post_interest(table::session& s, const runtime::context& ctx, runtime::messages& m,
                            const chart_options& o, const std::vector<chart_row>& rows,
                            table::filesystem& fs) {
  posting p(s, ctx, fs);
  const std::string account = setup_account(p, o.cd == 2 ? "intt_dep" : "intt_ac");
  if (!may_post(s, fs, m, o, account, o.cd == 2 ? depositor_ac_empty : partner_ac_empty))
    return {};
  table::area& vou = p.table("vou_trn");
  voucher v;
  v.key = {o.dt, "JV", 0};
  for (const chart_row& r : rows) {
    if (r.int_amt.sign() <= 0) continue;
    if (already(vou, r.code, o.dt, {"INTT", "INTEREST"})) {
      m.alert(interest_posted, delete_first);
      continue;
    }
    const std::string rate = base::alltrim(r.int_p.str(2));
    v.legs.push_back(leg(r.code, false, r.int_amt, "INTEREST PAID @ " + rate + "%"));
    v.legs.push_back(leg(account, true, r.int_amt,
                         "INTEREST PAID TO " + base::alltrim(r.name) + " @ " + rate + "%"));
  }
  return write(p, v, highest_journal(vou, o.dt) + 1);
}

chart_voucher post_tds(table::session& s, const runtime::context& ctx, runtime::messages& m,
                       const chart_options& o, const std::vector<chart_row>& rows,
                       table::filesystem& fs) {
  posting p(s, ctx, fs);
  const std::string account = setup_account(p, "tds_ac");
  if (!may_post(s, fs, m, o, account, tds_ac_empty)) return {};
  table::area& vou = p.table("vou_trn");
  voucher v;
  v.key = {o.dt, "JV", 0};
  for (const chart_row& r : rows) {
    if (r.tds_amt.sign() <= 0) continue;
    if (already(vou, r.code, o.dt, {"TDS", "T.D.S"})) {
      m.alert(tds_posted, delete_first);
      continue;
    }
    // The leg carries the sum: 1000 TDS, 50 surcharge and 20 cess give 1070. The split goes into
    // separate columns of the account's own leg, from which chart_account in book mode takes
    // surcharge and cess off again to get the 1000.
    const decimal total = r.tds_amt + r.ser_amt + r.edu_amt;
    table::changes own = leg(r.code, true, total, "TDS DEDUCTION");
    own.insert(own.end(), {{"vou_tdson", r.int_amt},
                           {"vou_tdsrt", o.tdsr},
                           {"vou_tdsamt", r.tds_amt},
                           {"vou_serrt", o.serrt},
                           {"vou_seramt", r.ser_amt},
                           {"vou_edurt", o.edrt},
                           {"vou_eduamt", r.edu_amt}});
    v.legs.push_back(std::move(own));
    v.legs.push_back(leg(account, false, total, "TDS DED. OF " + base::alltrim(r.name)));
  }
  return write(p, v, p.next_voucher(o.dt));
}

}  // namespace vemo::ledger::books
