/*
 * Builds the text of a payment advice and the variables its layout prints. The party's settlement
 * rows are first read into memory, then each bill's voucher is looked up to fill in its date,
 * amount and deductions, and last the rows are totalled into lines of fixed width. The resulting
 * advice is an input of the variables step, so it has to be built first. The lookups move the
 * current row of the session's shared tables, so a caller cannot count on its own position in
 * them.
 */
#include "ledger/receipts/advice.h"

#include <optional>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/settings.h"
#include "ledger/books/other_year.h"
#include "ledger/receipts/prints.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using table::area;
using table::value;

namespace {

// A column the table lacks reads as empty, just like a blank one, so callers cannot tell the two
// apart.
std::string col(const area& a, std::string_view c) {
  return a.column(c) >= 0 ? alltrim(a.get(c).text()) : std::string();
}
// With `blank_zero` a zero becomes `w` spaces: a bill without a deduction shows an empty cell,
// while the total row still prints its zero.
std::string money(const decimal& x, int w, bool blank_zero = false) {
  return blank_zero && x.is_zero() ? std::string(static_cast<size_t>(w), ' ') : padl(x.str(2), w);
}
// Pads first and cuts after, so the result is `w` wide either way: a name of 15 characters in a
// cell of 11 loses its last four and cannot shift the bars.
std::string fit(const std::string& s, int w) { return padr(alltrim(s), w).substr(0, static_cast<size_t>(w)); }

// The bill's voucher in `v`: that of the party's first leg with the bill number.
void look_up_bill(area& v, const std::string& party, advice_row& a, const std::string& ded1,
                  const std::string& ded2) {
  std::optional<std::pair<uint32_t, std::string>> first;
  for_each_with_prefix(v, "acdtn", padr(alltrim(party), 4), [&](uint32_t r, const std::string&) {
    // The walk goes on after a match, so this test is what keeps the first leg in `acdtn` order.
    if (first) return;
    v.go(r);
    if (col(v, "vou_bno") == alltrim(a.docno)) first.emplace(r, "");
  });
  if (!first) return;
  v.go(first->first);
  // Date, type in two places and number in six identify one voucher in `vtdtypno`, so the loop
  // below sees its legs on other accounts too, among them the deductions.
  const std::string key = v.day("vou_date").ymd() + padr(col(v, "vou_type"), 2) +
                          padl(std::to_string(v.number("vou_no").to_ll()), 6);
  for (uint32_t r : rows_with_prefix(v, "vtdtypno", key)) {
    v.go(r);
    const std::string ac = col(v, "vou_acode");
    const decimal x = v.number("vou_amt");
    if (ac == alltrim(party) && col(v, "vou_dc") == "C") {
      a.docdt = v.day("vou_date");
      a.docamt = x;
    }
    // Without the test for an empty code, a leg with a blank account would count as a deduction.
    if (!ded1.empty() && ac == ded1) a.docded1 += x;
    if (!ded2.empty() && ac == ded2) a.docded2 += x;
  }
}

std::string name_of(table::session& s, const std::string& code) {
  return alltrim(code).empty() ? std::string() : account_of(s, code).name;
}

}  // namespace

advice build_advice(table::session& s, const runtime::context& ctx, const receipt& r) {
  advice out;
  const auto [ded1, ded2] = deduction_accounts(s);
  area& d = rec_det(s);
  struct row {
    long long no;
    std::string rp, bno;
    decimal amt;
    base::date pbdt;
  };
  // Rows of other entries are kept as well, because the earlier payments are summed from them
  // further down.
  std::vector<row> all;
  for_each_with_prefix(d, "rpcdt", padr(alltrim(r.party), 4), [&](uint32_t at, const std::string&) {
    d.go(at);
    all.push_back({d.number("r_no").to_ll(), row_kind(d), col(d, "r_bno"), d.number("r_amt"),
                   d.day("r_pbdt")});
  });
  for (const row& x : all)
    if (x.no == r.no && x.rp == "P") {
      advice_row a;
      a.dcode = alltrim(r.party);
      a.docno = x.bno;
      a.docpay = x.amt;
      // Starts as the date on the settlement row; a voucher found later replaces it, and a bill
      // whose voucher is not found keeps it with a zero amount.
      a.docdt = x.pbdt;
      out.rows.push_back(a);
    }
  // `lv` points into the tables held by `last`, so `last` has to live as long as the loop. `tried`
  // limits the opening of last year's folder to one attempt, also when it fails.
  std::optional<books::year_tables> last;
  area* lv = nullptr;
  bool tried = false;
  area& v = open_table(s, "vou_trn", table::disk());
  const payer_account party = account_of(s, r.party);
  for (advice_row& a : out.rows) {
    if (alltrim(a.docno).empty()) continue;
    // In a year starting 1 April, a bill of 31 March is looked up in last year's table and one of
    // 1 April in this year's. A bill without a date takes the first path.
    if (a.docdt.empty() || a.docdt < ctx.year.org_fdt) {
      if (!tried) {
        tried = true;
        const int first = books::first_year(ctx.year.org_fy);
        std::optional<std::filesystem::path> folder;
        try {
          // With a first year of 2024 the folder is that of 2023. A failure leaves `folder` unset,
          // and the older bills then go without a voucher.
          if (first > 0)
            folder = books::year_folder(s.program_folder(), alltrim(ctx.company.org_code), first - 1);
        } catch (const base::failure&) {
        }
        if (folder) try {
            last.emplace(s, "l");
            area& lm = last->open_as(*folder, "actmst", "lmaster");
            bool there = false;
            if (const uint32_t at = row_of_code(lm, "act_code", alltrim(r.party))) {
              lm.go(at);
              there = col(lm, "am_name") == party.name;
            }
            if (!there)
              for (uint32_t at : rows_with_prefix(lm, "act_name", party.name)) {
                lm.go(at);
                if (col(lm, "am_name") == party.name && col(lm, "am_town") == party.town) there = true;
              }
            if (there) lv = &last->open_as(*folder, "vou_trn", "trn");
          } catch (const table::table_error&) {
            // Last year's tables only add detail: when one cannot be opened, the advice is still
            // built from the settlement rows.
            lv = nullptr;
          }
      }
      if (lv) look_up_bill(*lv, r.party, a, ded1, ded2);
      continue;
    }
    look_up_bill(v, r.party, a, ded1, ded2);
  }
  // Earlier means a lower entry number, not an earlier date. If entries 9, 12 and 15 paid 200, 300
  // and 100 on one bill, the advice of entry 12 shows 200 as paid before. Blank numbers equal each
  // other, so the opening balance collects its earlier payments the same way.
  for (advice_row& a : out.rows)
    for (const row& x : all)
      if (x.rp == "P" && x.no < r.no && alltrim(x.bno) == alltrim(a.docno)) a.prepay += x.amt;
  out.dednm1 = name_of(s, ded1);
  out.dednm2 = name_of(s, ded2);
  out.rebnm = r.reb.is_zero() ? std::string() : name_of(s, r.rebac);
  out.pty = party.name;
  // The lines.
  const std::string rule(96, '=');
  auto& l = out.lines;
  l.push_back(rule);
  l.push_back("|Bill Date | Bill No.       | Bill Amt.  |" + fit(out.dednm1, 11) + "| " +
              fit(out.dednm2, 12) + "| Current.Pay | Pre.Payment|");
  l.push_back(rule);
  decimal tamt, td1, td2, tpay, tpre;
  for (const advice_row& a : out.rows) {
    l.push_back("|" + (a.docdt.empty() ? std::string(10, ' ') : a.docdt.dmy()) + "|" +
                fit(a.docno, 16) + "|" + money(a.docamt, 12) + "|" + money(a.docded1, 11, true) +
                "| " + money(a.docded2, 11, true) + " |" + money(a.docpay, 12) + " |" +
                money(a.prepay, 11, true) + " |");
    tamt += a.docamt;
    td1 += a.docded1;
    td2 += a.docded2;
    tpay += a.docpay;
    tpre += a.prepay;
  }
  l.push_back(rule);
  l.push_back("|" + std::string(10, ' ') + "|" + padr("TOTAL: ", 16) + "|" + money(tamt, 12) + "|" +
              money(td1, 11) + "| " + money(td2, 11) + " |" + money(tpay, 12) + " |" +
              money(tpre, 11) + " |");
  l.push_back(rule);
  // The label cell spans the date and bill number columns: a space and 26 characters fill the 27
  // places of 10, a bar and 16. A change to either column width has to be made here too.
  auto summary = [&](const std::string& label, const decimal& x) {
    l.push_back("| " + padl(label, 26) + "|" + money(x, 12) + "|" + std::string(11, ' ') + "| " +
                std::string(12, ' ') + "|             |            |");
  };
  if (!(td1 + td2).is_zero()) summary("Less: Deduction+Adjust", td1 + td2);
  if (!tpre.is_zero()) summary("Less: Pre.Payment", tpre);
  // The payments include the rebate, so it is taken out here and printed on its own line. Bills of
  // 1000 with deductions of 50, 200 paid before and 300 now, 20 of it rebate, print 50, 200, 280
  // and 20, and a balance of 450.
  summary("Less: Current Payment ", tpay - r.reb);
  if (!r.reb.is_zero()) summary("ADJUSTMENT/REBATE     ", r.reb);
  l.push_back(rule);
  summary("Balance ", tamt - td1 - td2 - tpre - tpay);
  l.push_back(rule);
  if (!r.reb.is_zero())
    l.push_back("NOTE: Amount " + r.reb.str(2) + " Adjusted in a/c of " + alltrim(out.rebnm) +
                " in above payment");
  return out;
}

std::map<std::string, value> advice_variables(table::session& s, const receipt& r, const advice& a,
                                              const std::string& dpname) {
  std::map<std::string, value> v;
  // The record's columns go in first, so a name set below wins over a column spelled the same.
  for (auto& [c, x] : master_row(r)) v[base::upper(c)] = x;
  v["NUM"] = value(r.no);
  v["NDT"] = value(r.day);
  v["AMT"] = value(r.amt);
  v["RCADV"] = value("A");
  v["PTY"] = value(a.pty);
  const payer_account p = account_of(s, r.party);
  std::vector<std::string> ad = {alltrim(alltrim(p.sub) + " " + p.name)};
  // Empty parts are skipped so that the address closes up without gaps.
  for (const std::string* t : {&p.add1, &p.add2, &p.add3, &p.town, &p.state})
    if (!alltrim(*t).empty()) ad.push_back(*t);
  if (table::area* act = open_table_if_exists(s, "actmst", table::disk()))
    if (const uint32_t at = row_of_code(*act, "act_code", alltrim(r.party))) {
      act->go(at);
      const std::string g = col(*act, "am_gstin");
      if (!g.empty()) ad.push_back("GSTIN: " + g);
    }
  // All seven are set even when blank, so the layout finds each name. The name line, five address
  // parts and the GSTIN line make seven at most, so nothing is cut off.
  for (size_t k = 0; k < 7; ++k)
    v["AD_" + std::to_string(k + 1)] = value(padr(k < ad.size() ? ad[k] : "", 60));
  // The words give the amount less the rebate, while AMT holds it in full.
  v["RUPEES"] = value(common::conv(r.amt - r.reb));
  v["DPNAME"] = value(dpname);
  v["DEDNM1"] = value(a.dednm1);
  v["DEDNM2"] = value(a.dednm2);
  v["REBNM"] = value(a.rebnm);
  for (size_t k = 0; k < a.lines.size(); ++k) v["BD_" + std::to_string(k + 1)] = value(a.lines[k]);
  return v;
}

}  // namespace vemo::ledger::receipts
