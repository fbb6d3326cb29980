/*
 * Takes the final accounts from the form's options to a saved report. run_accounts() stores the
 * options and reads them back, lets trad() and final() fill one run over shared books, stores the
 * work amounts and prints from that run. fill_cursors() carries a run to the viewers. The other
 * functions read or write the headings in setup and word the difference message.
 */
#include "ledger/finals/bsheet_run.h"

#include "base/text.h"
#include "ledger/finals/bsheet_print.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

run_result run_accounts(table::session& s, const runtime::context& ctx, const run_request& q,
                        const rates_dialog& rates, table::filesystem& fs) {
  save_options(s, q.opt, fs);
  run_result out;
  run& r = out.r;
  // Read back rather than copied from q, so the run works with the options as they stand after the
  // save.
  r.opt = read_options(s, fs);
  r.year = {ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  r.tdonly = q.tdonly;
  r.clstk = r.opt.bstk;
  {
    // The books live in a block of their own and are gone before store_work() writes the work
    // amounts.
    final_books books(s, q.dt, fs);
    trad(books, r, rates);
    if (q.balance_sheet) final(books, r);
  }
  store_work(s, r, fs);
  if (!q.report) return out;
  print_heading h;
  h.org_name = ctx.company.org_name;
  h.org_add1 = ctx.company.org_add1;
  h.org_add2 = ctx.company.org_add2;
  h.org_add3 = ctx.company.org_add3;
  h.org_ptr = ctx.year.org_ptr;
  h.td = q.td;
  if (q.printer) h.codes = printer_codes();
  platform::text_report text;
  accounts_print p(text, h, r);
  p.trading();
  if (q.balance_sheet) {
    p.balance_sheet();
    // The schedule gets a page of its own just when capshin reads as no.
    if (no(r.opt.capshin)) {
      text.form_feed();
      p.capital_schedule();
    }
  }
  out.file = bsheet_file(ctx.company.org_prn);
  text.save(out.file);
  return out;
}

std::string trading_heading(table::session& s, table::filesystem& fs) {
  table::area& setup = open_table(s, "setup", fs);
  setup.go_top();
  // An empty setup, or one without the column, gives an empty heading and not an error.
  if (setup.eof() || setup.column("trad_head") < 0) return std::string();
  return base::rtrim(setup.text("trad_head"));
}

void store_heading(table::session& s, const std::string& td, table::filesystem& fs) {
  table::area& setup = open_table(s, "setup", fs);
  if (setup.column("tpl_head") < 0) return;
  setup.go_top();
  // The heading needs a record to go into, so an empty setup gets one first.
  if (setup.eof()) setup.append_blank();
  setup.replace("tpl_head", table::value(td));
  setup.flush();
}

std::optional<std::pair<std::string, std::string>> not_tally_message(const run& r) {
  if (!r.not_tally) return std::nullopt;
  // A difference of 150 gives "Diff: " and then 150.00 right-aligned in 12 characters.
  return std::make_pair(std::string("Balance sheet Not Tally "),
                        "Diff: " + base::padl(r.not_tally->str(2), 12));
}

}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {

void fill_cursors(table::session& s, const run& r) {
  table::structure a;
  a.add("note", 'C', 50);
  table::area& alert = s.create_cursor("alert", a);
  for (const std::string& n : r.alert) alert.append({{"note", table::value(n)}});
  alert.go_top();
  table::structure d;
  d.add("lcode", 'C', 4);
  d.add("llyfig", 'N', 12, 2);
  d.add("lname", 'C', 35);
  d.add("ldet", 'N', 12, 2);
  d.add("lamt", 'N', 12, 2);
  d.add("flag", 'C', 2);
  d.add("acode", 'C', 4);
  d.add("alyfig", 'N', 12, 2);
  d.add("aname", 'C', 35);
  d.add("adet", 'N', 12, 2);
  d.add("aamt", 'N', 12, 2);
  table::area& det = s.create_cursor("bshdet", d);
  for (const bshdet_row& x : r.bshdet)
    det.append({{"lcode", table::value(x.lcode)},
                {"llyfig", x.llyfig},
                {"lname", table::value(x.lname)},
                {"ldet", x.ldet},
                {"lamt", x.lamt},
                {"flag", table::value(x.flag)},
                {"acode", table::value(x.acode)},
                {"alyfig", x.alyfig},
                {"aname", table::value(x.aname)},
                {"adet", x.adet},
                {"aamt", x.aamt}});
  det.go_top();
}

}  // namespace vemo::ledger::finals
