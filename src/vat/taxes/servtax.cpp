/*
 * Computes service tax on freight and prints it, and fills a chart of the net amounts of the
 * accounts named in ser_tax. serrep saves what serrep_text makes: the rates come from setup,
 * service_lines turns freight entries into taxed lines, and service_report prints them in one pass
 * while adding up group, quarter and grand totals. That pass groups neighbouring lines, so the
 * lines must stand in the order of the chosen grouping. serrep1_rows stands apart: it takes no
 * rates from setup and nets ledger legs instead.
 */
#include "vat/taxes/servtax.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "vat/registers/report_parts.h"
#include "vat/registers/tptrep.h"
#include "vat/taxes/tds.h"

namespace vemo::vat::taxes {

namespace {

using base::date;
using base::decimal;
using table::value;

// The order must match the pointer arrays in read_rates and store_rates, which pair column and
// field by index.
const char* const rate_columns[] = {"emp_rt", "ser_rt", "edu_rt", "sh_rt"};

std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}
std::string amount(const decimal& x, int w) { return base::padl(x.str(2), w); }
decimal percent(const decimal& x, const decimal& rate) { return (x * rate).div(100, 2); }

const char* const months[] = {"January",   "February", "March",    "April",
                              "May",       "June",     "July",     "August",
                              "September", "October",  "November", "December"};

struct sums {
  decimal frt, exempt, taxable, tax, edu, sh;
  void add(const service_line& l) {
    frt += l.frt, exempt += l.exempt, taxable += l.taxable, tax += l.tax, edu += l.edu, sh += l.sh;
  }
};

// Keeps references to the context and the request, so both must outlive it. write fills and closes
// out_, so one object serves one report.
class service_report {
 public:
  service_report(const runtime::context& ctx, const serrep_request& q)
      : ctx_(ctx), q_(q), c_(platform::codes_for(platform::printer_codes(), q.psf != 2)) {}

  std::string write(std::vector<service_line> lines) {
    // Lines come by date, but a party report needs equal parties side by side. The sort folds case
    // as group_of does, so "Abc" and "ABC" form one group, and being stable it keeps the date
    // order within a party.
    if (q_.choice == 3)
      std::stable_sort(lines.begin(), lines.end(),
                       [](const service_line& a, const service_line& b) {
                         return base::upper(a.party) < base::upper(b.party);
                       });
    sums grand;
    std::array<sums, 4> quarters;
    heading();
    for (size_t i = 0; i < lines.size();) {
      const std::string g = group_of(lines[i]);
      // Room for two lines, so that a group's title is not left alone at the foot of a page.
      room(2);
      out_.line("! " + fit(label_of(lines[i]), serrep_width - 3) + "!");
      out_.count(1);
      sums group;
      for (; i < lines.size() && group_of(lines[i]) == g; ++i) {
        const service_line& l = lines[i];
        room(1);
        out_.line("!" + l.day.dmy() + "!" + fit(l.party, 30) + "!" +
                  amounts(l.frt, l.exempt, l.taxable, l.tax, l.edu, l.sh));
        out_.count(1);
        group.add(l);
        grand.add(l);
        quarters[size_t(parts::quarter_of(l.day) - 1)].add(l);
      }
      room(2);
      out_.line(total_line("TOTAL", group));
      out_.line(rule());
      out_.count(2);
    }
    room(1);
    out_.line(total_line("GRAND TOTAL", grand));
    out_.line(rule());
    out_.count(2);
    if (base::upper(base::alltrim(q_.qtrl)) == "Y") {
      static const char* const names[] = {"1st Quarter (Apr-Jun)", "2nd Quarter (Jul-Sep)",
                                          "3rd Quarter (Oct-Dec)", "4th Quarter (Jan-Mar)"};
      // Keeps the block of seven lines (title, rule, four quarters, rule) on one page.
      room(8);
      out_.line("! " + fit("QUARTERLY SUMMARY", serrep_width - 3) + "!");
      out_.line(rule());
      for (size_t k = 0; k < 4; ++k) out_.line(total_line(names[k], quarters[k]));
      out_.line(rule());
      out_.count(7);
    }
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    return out_.bytes();
  }

 private:
  static std::string rule() { return "!" + std::string(serrep_width - 2, '-') + "!"; }
  static std::string amounts(const decimal& frt, const decimal& exempt, const decimal& taxable,
                             const decimal& tax, const decimal& edu, const decimal& sh) {
    return amount(frt, 12) + "!" + amount(exempt, 11) + "!" + amount(taxable, 12) + "!" +
           amount(tax, 11) + "!" + amount(edu, 9) + "!" + amount(sh, 9) + "!";
  }
  static std::string total_line(const std::string& label, const sums& t) {
    // 41 is the date column (10), its bar and the party column (30), so the totals fall under the
    // amounts of the detail lines. With two bars and 70 characters of amounts the line is
    // serrep_width, 113.
    return "!" + fit("   " + label, 41) + "!" +
           amounts(t.frt, t.exempt, t.taxable, t.tax, t.edu, t.sh);
  }
  // A new group starts where this key changes. The month key is the first six digits of the date,
  // year included, so April of two different years makes two groups.
  std::string group_of(const service_line& l) const {
    if (q_.choice == 2) return l.day.ymd();
    if (q_.choice == 3) return base::upper(l.party);
    return l.day.ymd().substr(0, 6);
  }
  std::string label_of(const service_line& l) const {
    if (q_.choice == 2) return "Date : " + l.day.dmy();
    if (q_.choice == 3) return "Party : " + (l.party.empty() ? std::string("(none)") : l.party);
    return "Month : " + std::string(months[l.day.month() - 1]) + " " + std::to_string(l.day.year());
  }
  // A new page when `n` more lines would pass 58.
  void room(int n) {
    if (out_.lines() + n > 58) heading();
  }
  void heading() {
    const int pg = out_.new_page();
    static const char* const kinds[] = {"( MONTH WISE )", "( DATE WISE )", "( PARTY WISE )"};
    out_.line(c_.nrl + c_.boldon + ledger::books::centre(base::alltrim(ctx_.company.org_name), 80) +
              c_.boldoff);
    out_.line(ledger::books::centre(
        "SERVICE TAX ON FREIGHT FROM " + q_.fdt.dmy() + " TO " + q_.tdt.dmy(), 80));
    out_.line(ledger::books::centre(kinds[std::clamp(q_.choice, 1, 3) - 1], 80));
    out_.line(base::padl("PAGE # " + base::padl(std::to_string(pg), 4), serrep_width) + c_.comp_on);
    out_.line(rule());
    out_.line(
        "!   DATE   ! PARTY NAME                   !  FREIGHT   ! EXEMPTED  !  TAXABLE   "
        "!SERVICE TAX!EDU. CESS!S&H. CESS!");
    out_.line(rule());
    // Counts the seven lines printed above: three centred ones, the page line, a rule, the column
    // titles and a rule. It must follow any change to the heading, or room breaks pages at the
    // wrong place.
    out_.set_lines(7);
  }

  const runtime::context& ctx_;
  const serrep_request& q_;
  platform::report_codes c_;
  platform::text_report out_;
};

// Debits less credits of one account in the period: legs of 500 debit and 200 credit give 300. A
// blank code gives zero without reading the legs.
decimal net_of(table::area& vou, const std::string& code, date from, date to) {
  decimal net;
  if (base::alltrim(code).empty()) return net;
  for (const auto& g : parts::legs_in(vou, base::alltrim(code), from, to))
    net += g.debit ? g.amt : -g.amt;
  return net;
}

}  // namespace

service_rates read_rates(table::session& s, table::filesystem& fs) {
  table::area& setup = ledger::open_table(s, "setup", fs);
  table::place_kept keep(setup);
  setup.go_top();
  service_rates r;
  if (setup.eof()) return r;
  decimal* to[] = {&r.emp, &r.ser, &r.edu, &r.sh};
  for (size_t i = 0; i < 4; ++i)
    if (setup.column(rate_columns[i]) >= 0) *to[i] = setup.number(rate_columns[i]);
  return r;
}

void store_rates(table::session& s, const service_rates& r, table::filesystem& fs) {
  table::area& setup = ledger::open_table(s, "setup", fs);
  const decimal* from[] = {&r.emp, &r.ser, &r.edu, &r.sh};
  table::changes row;
  for (size_t i = 0; i < 4; ++i)
    if (setup.column(rate_columns[i]) >= 0)
      row.emplace_back(rate_columns[i], value(base::round(*from[i], 2)));
  if (row.empty()) return;
  store_setup(s, std::move(row), "The service tax rates were not saved; setup is as it was before.",
              fs);
}

std::vector<service_line> service_lines(table::session& s, date fdt, date tdt,
                                        const service_rates& r, table::filesystem& fs) {
  std::vector<freight_entry> entries = freight_entries(s, fdt, tdt, fs);
  // Fixes the print order; the month and date groups rely on the lines being in date order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const freight_entry& a, const freight_entry& b) {
                     return std::tie(a.day, a.no, a.type) < std::tie(b.day, b.no, b.type);
                   });
  std::vector<service_line> out;
  for (const freight_entry& e : entries) {
    if (e.mark != "Y" || e.frt.is_zero()) continue;
    service_line l{e.day, e.party, e.tpt, e.frt};
    // The cesses are taken on the tax, not on the freight. With rates 75, 12, 2 and 1, a freight
    // of 10000 has 7500 exempt and 2500 taxable, a tax of 300 and cesses of 6 and 3. The taxable
    // part is a difference, so the two parts add up to the freight exactly.
    l.exempt = percent(e.frt, r.emp);
    l.taxable = e.frt - l.exempt;
    l.tax = percent(l.taxable, r.ser);
    l.edu = percent(l.tax, r.edu);
    l.sh = percent(l.tax, r.sh);
    out.push_back(std::move(l));
  }
  return out;
}

std::string serrep_text(table::session& s, const runtime::context& ctx, const serrep_request& q,
                        table::filesystem& fs) {
  return service_report(ctx, q).write(service_lines(s, q.fdt, q.tdt, read_rates(s, fs), fs));
}

std::string serrep(table::session& s, const runtime::context& ctx, const serrep_request& q,
                   table::filesystem& fs) {
  // The whole text is built before the file is written, so a failure while reading the tables
  // leaves an earlier report file as it was.
  const std::string text = serrep_text(s, ctx, q, fs);
  const std::string file = platform::report_path("SERREP", ctx.company.org_prn).string();
  platform::text_report out;
  out.put(text);
  out.save(file);
  return file;
}

table::area& serrep1_rows(table::session& s, const runtime::context& ctx, table::filesystem& fs) {
  table::area& st = ledger::open_table(s, "ser_tax", fs);
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  // A year without org_end is taken up to org_tdt.
  const date from = ctx.year.org_fdt,
             to = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  table::structure l;
  l.add("acode", 'C', 4);
  l.add("aname", 'C', 60);
  l.add("amount", 'N', 14, 2);
  for (const char* p : {"sr", "sc", "ed"}) {
    l.add(std::string(p) + "code", 'C', 4);
    l.add(std::string(p) + "name", 'C', 60);
    l.add(std::string(p) + "rt", 'N', 6, 2);
    l.add(std::string(p) + "amt", 'N', 14, 2);
  }
  std::vector<table::changes> rows;
  {
    // ser_tax is read to its end first and the amounts are worked out after the block, once
    // place_kept has given the table its place and order back.
    table::place_kept keep(st);
    st.set_order("");
    st.scan([&](table::area& a) {
      table::changes c = {{"acode", value(a.text("acode"))}, {"aname", value(a.text("aname"))}};
      rows.push_back(std::move(c));
      for (const char* p : {"sr", "sc", "ed"}) {
        const std::string pre(p);
        rows.back().emplace_back(pre + "code", value(a.text(pre + "code")));
        rows.back().emplace_back(pre + "name", value(a.text(pre + "name")));
        rows.back().emplace_back(pre + "rt", value(a.number(pre + "rt")));
      }
    });
  }
  for (table::changes& c : rows) {
    // c[0] is the acode pair, which must stay the first one put into the row.
    c.emplace_back("amount", value(net_of(vou, c[0].second.text(), from, to)));
    for (const char* p : {"sr", "sc", "ed"}) {
      // The code is copied into its own string because the emplace_back that follows may move the
      // elements of c.
      const std::string code = std::find_if(c.begin(), c.end(), [&](const auto& x) {
                                 return x.first == std::string(p) + "code";
                               })->second.text();
      c.emplace_back(std::string(p) + "amt", value(net_of(vou, code, from, to)));
    }
  }
  if (s.used("tmpser")) s.close("tmpser");
  table::area& c = s.create_cursor("tmpser", l);
  for (const table::changes& r : rows) c.append(r);
  c.go_top();
  return c;
}

}  // namespace vemo::vat::taxes
