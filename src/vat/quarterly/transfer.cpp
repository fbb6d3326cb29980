/*
 * Lists the period's balances of the tax accounts named in vatsetup and setup, then moves the
 * chosen ones to a single transfer account with one "JV" voucher. transfer_list nets each account
 * through period_balance and puts the result in the debit or credit of a row; post_transfer reads
 * those rows back and writes the opposite side. Both look accounts up through account_name, whose
 * empty result means the code cannot be posted to. The transfer account is kept in setup's
 * vat_trfcd, where stored_transfer_account finds it for the next run.
 */
#include "vat/quarterly/transfer.h"

#include <cstdio>
#include <set>

#include "table/key_scan.h"
#include "table/store.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"

namespace vemo::vat::quarterly {

namespace {

using base::alltrim;
using base::padr;
using base::rtrim;
using table::value;

// Goes by the voucher's text alone: the match is case-sensitive, may fall anywhere in the text,
// and needs the closing dot.
bool deposit(const std::string& desc) {
  return desc.find("VAT DEP.") != std::string::npos || desc.find("CST DEP.") != std::string::npos;
}

struct balance {
  decimal dr, cr;
};

// The period's debits and credits of one account: one run of acdtn over the
// account's months of the period.
balance period_balance(table::area& vou, const std::string& code, date from, date to,
                       bool skip_closing) {
  balance b;
  // An empty start or a reversed period gives zero on both sides, which transfer_list then drops.
  if (from.empty() || to < from) return b;
  const table::structure& l = vou.layout();
  const int day = l.find("vou_date"), dc = l.find("vou_dc"), amt = l.find("vou_amt"),
            desc = l.find("vou_desc"), tag = l.find("vou_sptag");
  std::vector<std::string> prefixes;
  // One key prefix per calendar month touched: 15/01/2024 to 10/03/2024 gives 202401, 202402 and
  // 202403, each behind the code padded to four characters.
  for (int y = from.year(), m = from.month(); y < to.year() || (y == to.year() && m <= to.month());
       m == 12 ? (m = 1, ++y) : ++m) {
    char ym[8];
    std::snprintf(ym, sizeof ym, "%04d%02d", y, m);
    prefixes.push_back(padr(code, 4) + ym);
  }
  table::prefix_run run(vou, ledger::tag_of(vou, "acdtn"), prefixes);
  std::string rec;
  run.each([&](uint32_t, std::string_view bytes) {
    rec.assign(bytes);
    auto col = [&](int i) { return table::column_value(l[size_t(i)], rec, l); };
    const date d = col(day).day();
    // The prefixes cover whole months, so the days outside the period in the first and last month
    // are dropped here.
    if (d < from || d > to) return;
    if (desc >= 0 && deposit(col(desc).text())) return;
    // Only the entry tax balance asks for this; the VAT and surcharge balances keep their "AT"
    // rows.
    if (skip_closing && tag >= 0 && rtrim(col(tag).text()) == "AT") return;
    const std::string side = base::upper(alltrim(col(dc).text()));
    const decimal a = col(amt).number();
    if (side == "D")
      b.dr += a;
    else if (side == "C")
      b.cr += a;
  });
  return b;
}

}  // namespace

// An account found with a blank name still returns a value, so callers must test the optional and
// not the text.
std::optional<std::string> account_name(table::session& s, const std::string& code) {
  if (alltrim(code).empty()) return std::nullopt;
  table::area& act = data::open(s, "actmst");
  const uint32_t r = ledger::row_of_code(act, "act_code", alltrim(code));
  if (!r) return std::nullopt;
  act.go(r);
  return rtrim(act.text("am_name"));
}

std::vector<transfer_row> transfer_list(table::session& s, date from, date to,
                                        table::filesystem& fs) {
  // Sets, so that an account named by several vatsetup rows of one kind is listed once for that
  // kind.
  struct setup_codes {
    std::set<std::string> sale_vat, sale_sur, purc_vat, purc_sur;
  } c;
  {
    table::area& v = s.use("vatsetup", "trf_vatsetup");
    const bool sur = v.column("sur_ac") >= 0;
    v.scan([&](table::area& a) {
      const std::string type = a.text("type");
      const bool sale = type.compare(0, 4, "Sale") == 0, purc = type.compare(0, 4, "Purc") == 0;
      if (!sale && !purc) return;
      const std::string vat = alltrim(a.text("vat_code"));
      const std::string sc = sur ? alltrim(a.text("sur_ac")) : std::string();
      if (!vat.empty()) (sale ? c.sale_vat : c.purc_vat).insert(vat);
      if (!sc.empty()) (sale ? c.sale_sur : c.purc_sur).insert(sc);
    });
    s.close("trf_vatsetup");
  }
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  std::vector<transfer_row> out;
  // The sign picks the column. A sale account with credits 500 and debits 200 arrives as 300 with
  // credit_side true and shows credit 300; at -300 it shows debit 300. Purchase accounts mirror
  // this, and a zero balance gets no row.
  auto add = [&](const std::string& code, const decimal& b, bool credit_side,
                 std::optional<std::string> name) {
    if (b.is_zero()) return;
    transfer_row r;
    r.code = code;
    if (name) r.acname = *name;
    // An account absent from actmst is still listed, but starts at "N" because post_transfer
    // refuses it once marked "Y".
    r.missing = !account_name(s, code);
    r.yn = r.missing ? "N" : "Y";
    // b is the balance on the account's own side.
    if ((b.sign() > 0) == credit_side)
      r.credit = base::abs(b);
    else
      r.debit = base::abs(b);
    out.push_back(std::move(r));
  };
  for (const auto* set : {&c.sale_vat, &c.sale_sur})
    for (const std::string& code : *set) {
      const balance b = period_balance(vou, code, from, to, false);
      add(code, b.cr - b.dr, true, account_name(s, code));
    }
  for (const auto* set : {&c.purc_vat, &c.purc_sur})
    for (const std::string& code : *set) {
      const balance b = period_balance(vou, code, from, to, false);
      add(code, b.dr - b.cr, false, account_name(s, code));
    }
  table::area& setup = data::open(s, "setup");
  setup.go_top();
  if (!setup.eof() && setup.column("ent_tax") >= 0) {
    const std::string code = alltrim(setup.text("ent_tax"));
    if (!code.empty()) {
      const balance b = period_balance(vou, code, from, to, true);
      add(code, b.dr - b.cr, false, std::string("Entry Tax"));
    }
  }
  return out;
}

// An empty result means the date is accepted; the first and last day of the year both pass.
std::string transfer_date_refusal(const runtime::context& ctx, const date& d) {
  if (d.empty()) return "Enter Transfer Date";
  if (d < ctx.year.org_fdt || d > ctx.year.org_end) return "Date is Out of Financial Year";
  return {};
}

// Blank is accepted here, yet post_transfer takes only a capital "Y" as a yes.
std::string yn_refusal(const std::string& yn) {
  const std::string t = base::upper(alltrim(yn));  // the cell takes upper case
  return t.empty() || t == "Y" || t == "N" ? std::string() : std::string("Enter Y or N ");
}

// Nothing is returned when the stored code is blank or its account no longer exists, so a caller
// never gets a code without its account.
std::optional<std::pair<std::string, std::string>> stored_transfer_account(table::session& s) {
  table::area& setup = data::open(s, "setup");
  setup.go_top();
  if (setup.eof() || setup.column("vat_trfcd") < 0) return std::nullopt;
  const std::string code = alltrim(setup.text("vat_trfcd"));
  auto name = account_name(s, code);
  if (!name) return std::nullopt;
  return std::pair{code, *name};
}

// Nothing is written until the single add at the end, so a refusal leaves the tables as they were.
// `pairs` counts while the legs are built and has meaning only when `refusal` is empty.
transfer_outcome post_transfer(table::session& s, const runtime::context& ctx,
                               const std::vector<transfer_row>& rows, const std::string& account,
                               const date& day, table::filesystem& fs) {
  transfer_outcome out;
  const std::string code = alltrim(account);
  if (code.empty()) return out.refusal = "Transfer A/c Name", out;
  if (day.empty()) return out.refusal = "Enter Trf. date", out;
  if (std::string r = transfer_date_refusal(ctx, day); !r.empty()) return out.refusal = r, out;
  const auto name = account_name(s, code);
  if (!name) return out.refusal = account_not_found, out;
  ledger::voucher v;
  // The number goes in as 0; the one to report is what the posting returns.
  v.key = {day, "JV", 0};
  auto leg = [](const std::string& acode, const char* dc, const decimal& amt,
                const std::string& desc) {
    return table::changes{{"vou_acode", value(padr(acode, 4))},
                          {"vou_dc", value(dc)},
                          {"vou_amt", value(amt)},
                          {"vou_desc", value(desc)},
                          {"vou_tct", value("T")},
                          {"vou_sptag", value("VT")}};
  };
  for (const transfer_row& r : rows) {
    // transfer_list fills only one of the two columns, so the sum is simply the row's amount.
    const decimal amt = r.debit + r.credit;
    if (amt.is_zero() || alltrim(r.yn) != "Y") continue;
    // The account is looked up again because the row may be older than the account table. One bad
    // row refuses the whole transfer, not just its own pair.
    if (r.missing || !account_name(s, r.code)) return out.refusal = account_not_found, out;
    // A row with credit 300 is cleared by a debit of 300 on its own account and a credit of 300 on
    // the transfer account. Each pair balances by itself, so the voucher balances however many
    // rows are chosen.
    const bool debit = !r.debit.is_zero();
    v.legs.push_back(leg(r.code, debit ? "C" : "D", amt, "AMT TRF. TO " + *name));
    v.legs.push_back(leg(code, debit ? "D" : "C", amt, "AMT TRF. FROM " + alltrim(r.acname)));
    ++out.pairs;
  }
  if (v.legs.empty()) return out.refusal = nothing_to_post, out;
  // The setup change is handed to the same add as the voucher, so the account is remembered only
  // when a transfer is posted.
  ledger::keyed_rows setup{"setup"};
  {
    table::area& st = ledger::open_table(s, "setup", fs);
    st.go_top();
    if (!st.eof() && st.column("vat_trfcd") >= 0)
      setup.updates.push_back({st.recno(), {{"vat_trfcd", value(padr(code, 4))}}});
  }
  ledger::postings p(s, ctx, fs);
  out.number = p.add(v, setup).number;
  return out;
}

}  // namespace vemo::vat::quarterly
