/*
 * Groups the rows of td_setup into trading accounts, runs the engine once for each over its own
 * accounts, and adds up the closing stocks the runs end with. If the balance sheet is wanted, one
 * more run over all the books takes that sum as its stock. The results are printed only after the
 * computing is done, the trading accounts first and the whole last, into one report file.
 */
#include "ledger/finals/fin_trad.h"

#include "base/text.h"
#include "ledger/finals/bsheet_print.h"
#include "ledger/finals/bsheet_run.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

// A missing table gives an empty result, not an error. The guard puts the table back on its former
// record after the scan.
std::vector<td_row> read_td_setup(table::session& s, table::filesystem& fs) {
  std::vector<td_row> out;
  table::area* a = open_table_if_exists(s, "td_setup", fs);
  if (!a) return out;
  const table::place_kept kept(*a);
  a->scan([&](table::area& r) {
    td_row x;
    x.code = r.text("code");
    x.act_nm = r.text("act_nm");
    x.no = static_cast<int>(r.number("no").to_ll());
    x.td_gp = r.number("td_gp");
    x.td_cls = r.number("td_cls");
    x.head = r.text("head");
    out.push_back(std::move(x));
  });
  return out;
}

std::vector<trading_account> trading_accounts(const std::vector<td_row>& rows,
                                              const std::string& trad_head) {
  std::vector<trading_account> out;
  for (const td_row& r : rows) {
    // Rows of one number need not stand together. Rows (1, 10%, 500), (2, 8%, 200) and (1, 12%,
    // 300) give account 1 with 10% and a stock of 800, then account 2.
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const trading_account& t) { return t.no == r.no; });
    if (it == out.end()) {
      trading_account t;
      t.no = r.no;
      t.heading = r.head.empty() ? base::alltrim(trad_head) : r.head;
      t.gp_pct = r.td_gp;
      out.push_back(std::move(t));
      it = out.end() - 1;
    }
    // A row without a code adds no account but still counts with its closing stock.
    if (!r.code.empty()) it->codes.push_back(r.code);
    it->closing += r.td_cls;
  }
  return out;
}

fin_trad_result fin_trad(table::session& s, const runtime::context& ctx, const fin_trad_request& q,
                         const rates_dialog& rates, table::filesystem& fs) {
  fin_trad_result out;
  const options stored = read_options(s, fs);
  out.accounts = trading_accounts(read_td_setup(s, fs), trading_heading(s, fs));
  const year_dates year{ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  decimal closings;
  {
    final_books books(s, q.dt, fs);
    for (const trading_account& t : out.accounts) {
      final_books mine = books.only(t.codes);
      run r;
      r.opt = stored;
      // The separate trading accounts run with these three options off; the whole run below keeps
      // them as stored.
      r.opt.pdep = r.opt.pinttc = r.opt.pinttd = "N";
      r.opt.bgp = q.choice == 1 ? t.gp_pct : decimal();
      r.clstk = q.choice == 2 ? t.closing : decimal();
      r.year = year;
      r.tdonly = true;
      trad(mine, r);
      // The stock is read after trad(), so the sum takes what each run ended with, also for choice
      // 1, where it went in as zero.
      closings += r.clstk;
      out.runs.push_back(std::move(r));
    }
    if (yes(q.balance_sheet)) {
      out.whole = true;
      run& r = out.all;
      r.opt = stored;
      // The whole run gets the summed stock with a zero percentage. final() reads the profit and
      // provisions held in the run, so it has to follow trad() on the same r.
      r.opt.bgp = decimal();
      r.clstk = closings;
      r.year = year;
      trad(books, r, rates);
      final(books, r);
    }
  }
  if (out.whole) store_work(s, out.all, fs);

  print_heading h;
  h.org_name = ctx.company.org_name;
  h.org_add1 = ctx.company.org_add1;
  h.org_add2 = ctx.company.org_add2;
  h.org_add3 = ctx.company.org_add3;
  h.org_ptr = ctx.year.org_ptr;
  if (q.psf == 2) h.codes = printer_codes();
  platform::text_report text;
  for (size_t i = 0; i < out.runs.size(); ++i) {
    // runs was filled in the order of accounts, so one index fits both.
    h.td = out.accounts[i].heading;
    accounts_print p(text, h, out.runs[i]);
    p.trading();
    text.form_feed();
  }
  if (out.whole) {
    h.td = trading_heading(s, fs);
    accounts_print p(text, h, out.all);
    p.profit_and_loss();
    p.balance_sheet();
  }
  out.file = platform::report_path("MULTRAD", base::alltrim(ctx.company.org_prn)).string();
  text.save(out.file);
  return out;
}

}  // namespace vemo::ledger::finals
