/*
 * Builds the depreciation chart of the accounts of nature 0800, posts the depreciation as a
 * voucher on request, and puts the chart into a cursor and, when asked, a report file. run_chart()
 * drives it: compute the rows, post, compute again if a voucher was made, fill `depchart`, print.
 * What the posting finds due rests on the provision and posted amounts of the first computation. A
 * refusal is handed back in the result and does not stop the chart.
 */
#include "ledger/finals/depchart.h"

#include <map>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/receipts/records.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

std::vector<chart_row> depreciation_chart(final_books& b, const year_dates& y,
                                          const chart_switches& sw) {
  std::map<std::string, decimal, std::less<>> provision;
  {
    // A run of its own, given just the year: depr() works out the provisions in it, and the map
    // keeps them by account code after the run is gone.
    run r;
    r.year = y;
    depr(b, r);
    for (const auto& [code, amt] : r.asstmp) provision[code] = amt;
  }
  std::vector<chart_row> out;
  for (const account* a : b.of("0800")) {
    chart_row c;
    c.sn = static_cast<int>(out.size()) + 1;
    c.asset = a->name.substr(0, 30);
    c.code = a->code;
    c.op = a->obal;
    // A credit that holds word_depr is depreciation already in the books and gathers here; any
    // other credit counts as a sale in sl.
    decimal& posted = c.posted;
    for (const brief_leg& g : b.brief_legs(a->code)) {
      if (g.debit) {
        // April to September goes to addbf and the other six months to addaf: a debit of 30
        // September lands in addbf, one of 1 October or 15 February in addaf.
        const int m = g.day.month();
        (m >= 4 && m <= 9 ? c.addbf : c.addaf) += g.amt();
      } else {
        (g.holds(word_depr) ? posted : c.sl) += g.amt();
      }
    }
    // With op 1000, addbf 200, addaf 100 and sl 300, asstot is 1300 and asstot1 is 1000; a depamt
    // of 150 then leaves wdv 850.
    c.asstot = c.op + c.addbf + c.addaf;
    c.asstot1 = c.asstot - c.sl;
    c.dep_rt = a->depr;
    if (auto it = provision.find(a->code); it != provision.end()) c.provision = it->second;
    // Posted depreciation goes before the worked-out provision, so the chart agrees with the books
    // once an entry exists. With actdep alone just the posted amount shows; with neither switch
    // depamt is not set here.
    if (sw.depr)
      c.depamt = posted.is_zero() ? c.provision : posted;
    else if (sw.actdep) {
      c.depamt = posted;
    }
    c.wdv = c.asstot1 - c.depamt;
    out.push_back(std::move(c));
  }
  return out;
}

chart_totals totals_of(const std::vector<chart_row>& rows) {
  chart_totals t;
  for (const chart_row& c : rows) {
    t.op += c.op;
    t.addbf += c.addbf;
    t.addaf += c.addaf;
    t.asstot += c.asstot;
    t.sl += c.sl;
    t.asstot1 += c.asstot1;
    t.depamt += c.depamt;
    t.wdv += c.wdv;
  }
  return t;
}

chart_totals totals_of(table::area& d) {
  chart_totals t;
  const table::place_kept kept(d);
  d.scan([&](table::area& r) {
    t.op += r.get("op").number();
    t.addbf += r.get("addbf").number();
    t.addaf += r.get("addaf").number();
    t.asstot += r.get("asstot").number();
    t.sl += r.get("sl").number();
    t.asstot1 += r.get("asstot1").number();
    t.depamt += r.get("depamt").number();
    t.wdv += r.get("wdv").number();
  });
  return t;
}

table::area& empty_depchart(table::session& s) {
  table::structure d;
  d.add("sn", 'N', 4);  // wider than two digits: a chart may hold 100 assets or more
  d.add("asset", 'C', 30);
  d.add("code", 'C', 4);
  for (const char* n : {"op", "addaf", "addbf", "asstot", "sl", "asstot1"}) d.add(n, 'N', 12, 2);
  d.add("dep_rt", 'N', 5, 2);
  d.add("depamt", 'N', 12, 2);
  d.add("wdv", 'N', 12, 2);
  return s.create_cursor("depchart", d);
}

void fill_depchart(table::session& s, const std::vector<chart_row>& rows) {
  table::area& d = empty_depchart(s);
  for (const chart_row& c : rows)
    d.append({{"sn", decimal(c.sn)},
              {"asset", table::value(c.asset)},
              {"code", table::value(c.code)},
              {"op", c.op},
              {"addaf", c.addaf},
              {"addbf", c.addbf},
              {"asstot", c.asstot},
              {"sl", c.sl},
              {"asstot1", c.asstot1},
              {"dep_rt", c.dep_rt},
              {"depamt", c.depamt},
              {"wdv", c.wdv}});
  d.go_top();
}

namespace {

std::string amt(const decimal& x, int w = 12) { return base::padl(x.str(2), w); }

std::string chart_line(const std::string& sn, const std::string& name, const decimal& op,
                       const decimal& addbf, const decimal& addaf, const decimal& asstot,
                       const decimal& sl, const decimal& asstot1, const std::string& rate,
                       const decimal& depamt, const decimal& wdv) {
  // The column titles in print_chart() use the same widths, so a change must be made in both
  // places: 3, a blank, 30, six of 12, 7 and two of 12.
  return base::padl(sn, 3) + " " + base::padr(name, 30) + amt(op) + amt(addbf) + amt(addaf) +
         amt(asstot) + amt(sl) + amt(asstot1) + base::padl(rate, 7) + amt(depamt) + amt(wdv);
}

}  // namespace

void print_chart(platform::text_report& out, const std::string& org_name, const base::date& dt,
                 const std::vector<chart_row>& rows) {
  const std::string rule(142, '-');
  auto heading = [&] {
    out.new_page();
    out.line(base::alltrim(org_name));
    out.line("DEPRICIATION CHART AS ON " + dt.dmy() +
             base::padl("Page " + std::to_string(out.page()), 100));
    out.line(rule);
    out.line(base::padl("SN", 3) + " " + base::padr("Particulars", 30) + base::padl("Opening", 12) +
             base::padl("Add.BF", 12) + base::padl("Add.AF", 12) + base::padl("Total", 12) +
             base::padl("Sale", 12) + base::padl("Total", 12) + base::padl("Dep%", 7) +
             base::padl("Dep.Amt", 12) + base::padl("W.D.V", 12));
    out.line(rule);
    // The five heading lines count towards the 60 at which the next page opens.
    out.set_lines(5);
  };
  heading();
  for (const chart_row& c : rows) {
    if (out.reached(60)) heading();
    out.line(chart_line(std::to_string(c.sn), c.asset, c.op, c.addbf, c.addaf, c.asstot, c.sl,
                        c.asstot1, c.dep_rt.str(2), c.depamt, c.wdv));
    out.count();
  }
  const chart_totals t = totals_of(rows);
  out.line(rule);
  out.line(chart_line("", "TOTAL", t.op, t.addbf, t.addaf, t.asstot, t.sl, t.asstot1, "", t.depamt,
                      t.wdv));
  out.line(rule);
}

std::string depchart_file(const std::string& org_prn) {
  return platform::report_path("DEPCHART", base::alltrim(org_prn)).string();
}

}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {

chart_run run_chart(table::session& s, const runtime::context& ctx, const chart_switches& sw,
                    bool printer, table::filesystem& fs) {
  chart_run out;
  out.dt = sw.dt;
  const year_dates y{ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  // Opens the books afresh on each call, so the second one can read the voucher just posted.
  auto compute = [&] {
    final_books books(s, sw.dt, "0800", fs);
    out.rows = depreciation_chart(books, y, sw);
  };
  compute();
  if (sw.post) {
    post_depreciation(s, ctx, sw.dt, out.rows, out, fs);
    // Without a voucher number nothing was posted, by refusal or because nothing was due, and the
    // first rows still hold.
    if (out.posted_no != 0) compute();
  }
  fill_depchart(s, out.rows);
  if (printer) {
    platform::text_report text;
    print_chart(text, ctx.company.org_name, sw.dt, out.rows);
    out.file = depchart_file(ctx.company.org_prn);
    text.save(out.file);
  }
  return out;
}

}  // namespace vemo::ledger::finals

namespace vemo::ledger::finals {

void post_depreciation(table::session& s, const runtime::context& ctx, base::date dt,
                       const std::vector<chart_row>& rows, chart_run& out, table::filesystem& fs) {
  std::vector<const chart_row*> due;
  // An asset whose posted amount is not zero is passed over, which keeps a repeated run from
  // charging it again.
  for (const chart_row& c : rows)
    if (c.provision > decimal() && c.posted.is_zero()) due.push_back(&c);
  std::string dep_ac;
  // A missing setup table, a missing column, no record and a blank field all leave dep_ac empty
  // and end in the same refusal.
  if (table::area* setup = open_table_if_exists(s, "setup", fs);
      setup && setup->column("dep_ac") >= 0) {
    setup->go_top();
    if (!setup->eof()) dep_ac = base::rtrim(setup->text("dep_ac"));
  }
  if (dep_ac.empty()) {
    out.refused = no_dep_ac;
    return;
  }
  if (period_locked(s, "JV", dt)) {
    out.refused = dep_locked;
    return;
  }
  // Nothing due is no refusal, but it is tested after the account and the lock, which refuse even
  // then.
  if (due.empty()) return;
  posting p(s, ctx, fs);
  table::area& vou = p.table("vou_trn");
  const table::place_kept kept(vou, true);
  if (receipts::book_closing_exists(vou)) {
    out.refused = dep_closed1;
    out.refused2 = dep_closed2;
    return;
  }
  voucher v;
  v.key = {dt, "JV", p.next_voucher(dt)};
  auto line = [&](const std::string& code, bool debit, const decimal& amt,
                  const std::string& desc) {
    v.legs.push_back({{"vou_acode", table::value(code)},
                      {"vou_dc", table::value(debit ? "D" : "C")},
                      {"vou_tct", table::value("T")},
                      {"vou_amt", amt},
                      {"vou_desc", table::value(desc)}});
  };
  decimal total;
  for (const chart_row* c : due) {
    // Credits of 100 and 250 on two assets are met by one debit of 350 on dep_ac, so the voucher
    // balances.
    line(c->code, false, c->provision, "DEPR. @ " + c->dep_rt.str(2) + "%");
    total += c->provision;
  }
  line(dep_ac, true, total, "DEPR. ON FIXED ASSETS");
  document d;
  d.vouchers.push_back(std::move(v));
  d.undone = "The depreciation voucher was not saved; the books are as they were before.";
  d.undone_later =
      "The depreciation voucher was not saved; it is undone when this year is opened again.";
  p.post(d);
  // v was moved into d, so the number is read from there, and only once post() has returned.
  out.posted_no = d.vouchers.front().key.no;
}

}  // namespace vemo::ledger::finals
