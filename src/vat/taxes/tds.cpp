/*
 * Finds the TDS deducted on vouchers, prints the deduction list and stores the particulars that go
 * with it. tds_lines is the core: it walks the period's legs, which must come with a voucher's
 * legs together, and names the deductee of each line. tds_text prints those lines or their sums
 * from tds_summary, tdsrep1 saves that text, and certificate_rows reshapes the same lines for
 * certificates. The storing functions go through ledger::posting, and store_setup serves both the
 * quarter numbers and the service tax rates.
 */
#include "vat/taxes/tds.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat::taxes {

namespace {

using base::date;
using base::decimal;
using table::value;

struct account {
  std::string name, pan;
  bool tds = false;
};
using accounts = std::map<std::string, account>;

// Reads the accounts into a map in one pass, so later lookups by code do not move the table.
// Without the column am_tds no account is subject to TDS; without am_pan the PANs stay blank.
// Where a code occurs twice, the record read later wins.
accounts read_accounts(table::session& s, table::filesystem& fs) {
  table::area& a = ledger::open_table(s, "actmst", fs);
  table::place_kept keep(a);
  accounts out;
  const bool has_tds = a.column("am_tds") >= 0, has_pan = a.column("am_pan") >= 0;
  for (a.go_top(); !a.eof(); a.skip()) {
    account& ac = out[a.text("am_code")];
    ac.name = a.text("am_name");
    if (has_pan) ac.pan = a.text("am_pan");
    ac.tds = has_tds && base::upper(a.text("am_tds")) == "Y";
  }
  return out;
}

// Walks the legs of the period in vtdtypno order, a voucher's legs together.
template <class Leg>
void walk(table::session& s, base::date fdt, base::date tdt, table::filesystem& fs, Leg leg) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  // Checked before the first leg is read, so a leg function can use the position of vou_tdsamt
  // without testing it.
  for (const char* c : {"vou_date", "vou_tdsamt"})
    if (vou.column(c) < 0)
      throw base::failure(std::string("vou_trn has no column ") + c + "; re-index this year.");
  parts::period_legs(s, vou, fdt, tdt, leg);
}

decimal number_or_zero(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.number(col) : decimal();
}
std::string text_or_blank(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.text(col) : std::string();
}

std::string money(const decimal& v, int w) { return base::padl(v.str(2), w); }
std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}
std::string centre(const std::string& s, size_t w) {
  // Cut to w first: the sizes are unsigned, and w - t.size() would wrap to a huge number for a
  // longer text.
  const std::string t = s.substr(0, std::min(s.size(), w));
  return std::string((w - t.size()) / 2, ' ') + t;
}

}  // namespace

// Quarters of a year that starts in April: May gives (5 - 4) / 3 + 1 = 1, December 8 / 3 + 1 = 3,
// and January to March give 4.
int quarter_of(base::date d) { return d.month() <= 3 ? 4 : (d.month() - 4) / 3 + 1; }

std::vector<uint32_t> tds_rows(table::session& s, base::date fdt, base::date tdt,
                               table::filesystem& fs) {
  std::vector<uint32_t> out;
  size_t amt = 0;
  bool first = true;
  walk(s, fdt, tdt, fs, [&](table::area& v, date) {
    // The position is looked up at the first leg, when walk has already opened vou_trn and checked
    // the column.
    if (first) amt = size_t(v.column("vou_tdsamt")), first = false;
    if (v.get(amt).number().sign() > 0) out.push_back(v.recno());
  });
  return out;
}

std::vector<tds_line> tds_lines(table::session& s, base::date fdt, base::date tdt,
                                table::filesystem& fs) {
  const accounts acts = read_accounts(s, fs);
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  const int type_at = vou.column("vou_type"), no_at = vou.column("vou_no"),
            code_at = vou.column("vou_acode"), amt_at = vou.column("vou_tdsamt");
  if (type_at < 0 || no_at < 0 || code_at < 0)
    throw base::failure("vou_trn lacks its key columns; re-index this year.");
  std::unordered_set<std::string> subject;  // the codes of accounts subject to TDS
  for (const auto& [code, ac] : acts)
    if (ac.tds) subject.insert(code);
  std::vector<tds_line> out;
  // The voucher walked (date, type, number) and its first leg subject to TDS.
  date at_day;
  std::string at_type, deductee;
  decimal at_no;
  size_t from = 0;  // its first line in out
  // Gives the voucher's deductee to those of its lines that have none yet. A line can come before
  // the leg that names the deductee: with a taxed leg on account 0002 and then a leg on 0045,
  // which is subject to TDS, the line gets 0045 here. Without a subject leg it stays blank.
  auto close_voucher = [&] {
    for (size_t i = from; i < out.size(); ++i)
      if (out[i].deductee.empty()) out[i].deductee = deductee;
  };
  walk(s, fdt, tdt, fs, [&](table::area& v, date d) {
    const value type = v.get(size_t(type_at));
    const decimal no = v.get(size_t(no_at)).number();
    // A change of date, number or type starts a new voucher. The lines of the one left behind must
    // be closed before deductee is cleared and from moves on, or they would miss their deductee.
    if (d != at_day || no != at_no || type.text() != at_type) {
      close_voucher();
      at_day = d;
      at_no = no;
      at_type = type.text();
      deductee.clear();
      from = out.size();
    }
    const bool line = amt_at >= 0 && v.get(size_t(amt_at)).number().sign() > 0;
    // A leg without tax matters only until the deductee is known.
    if (!line && !deductee.empty()) return;
    const std::string code = base::rtrim(v.get(size_t(code_at)).text());
    const bool is_subject = subject.count(code) != 0;
    if (is_subject && deductee.empty()) deductee = code;
    if (!line) return;
    tds_line l;
    l.recno = v.recno();
    l.date = d;
    l.type = base::rtrim(type.text());
    l.no = no.to_ll();
    l.abc = text_or_blank(v, "vou_abc");
    l.bno = text_or_blank(v, "vou_bno");
    l.acode = code;
    // A taxed leg on a subject account is its own deductee, even when the voucher's first subject
    // account is another one.
    if (is_subject) l.deductee = code;
    l.tdson = number_or_zero(v, "vou_tdson");
    l.tdsamt = v.number("vou_tdsamt");
    l.seramt = number_or_zero(v, "vou_seramt");
    l.eduamt = number_or_zero(v, "vou_eduamt");
    l.bank = text_or_blank(v, "vou_tdsbk");
    l.branch = text_or_blank(v, "vou_tdsbkc");
    l.challan = text_or_blank(v, "vou_tdschl");
    if (v.column("vou_tdsdt") >= 0) l.deposited = v.day("vou_tdsdt");
    out.push_back(std::move(l));
  });
  // The last voucher has no successor whose first leg would close it.
  close_voucher();
  return out;
}

std::vector<tds_sum> tds_summary(table::session& s, const std::vector<tds_line>& lines) {
  const accounts acts = read_accounts(s, table::disk());
  std::map<std::string, tds_sum> by;
  for (const tds_line& l : lines) {
    tds_sum& t = by[l.deductee];
    t.code = l.deductee;
    const auto a = acts.find(l.deductee);
    if (a != acts.end()) t.name = a->second.name;
    t.tdson += l.tdson;
    t.tdsamt += l.tdsamt;
    t.seramt += l.seramt;
    t.eduamt += l.eduamt;
  }
  std::vector<tds_sum> out;
  for (auto& [k, v] : by) out.push_back(v);
  // The sum under the blank code goes last. The rest go by name, and equal names by code, since
  // the map gave them in code order and the sort is stable.
  std::stable_sort(out.begin(), out.end(), [](const tds_sum& a, const tds_sum& b) {
    if (a.code.empty() != b.code.empty()) return b.code.empty();
    return a.name < b.name;
  });
  return out;
}

std::string tds_text(table::session& s, const runtime::context& ctx, const tds_request& q,
                     table::filesystem& fs) {
  const std::vector<tds_line> lines = tds_lines(s, q.fdt, q.tdt, fs);
  const accounts acts = read_accounts(s, fs);
  const platform::report_codes c = platform::codes_for(platform::printer_codes(), q.psf != 2);
  platform::text_report out;
  const bool detail = q.smdt == 2;
  const std::string rule(detail ? 131 : 104, '-');
  auto heading = [&] {
    out.new_page();
    out.line(c.nrl + c.boldon + centre(base::alltrim(ctx.company.org_name), 80) + c.boldoff);
    out.line(centre(std::string("TDS.DEDUCTION LIST ") + (detail ? "(DETAIL)" : "(SUMMARY)") +
                        " FROM " + q.fdt.dmy() + " TO " + q.tdt.dmy(),
                    80));
    out.line(base::padl("PAGE # " + std::to_string(out.page()), 80) + c.comp_on);
    out.line(rule);
    if (detail)
      out.line(
          "Date       Voucher   Deductee                      Amount Paid         TDS   "
          "Surcharge    Edu.Cess       Total Challan    Dep.Date");
    else
      out.line(
          "S.No. Deductee                                 Amount Paid         TDS   "
          "Surcharge    Edu.Cess       Total");
    out.line(rule);
    out.set_lines(6);
  };
  auto amounts = [](const decimal& on, const decimal& t, const decimal& sr, const decimal& e) {
    // The last column is tax, surcharge and cess together: 100, 10 and 3 show as 113. The amount
    // paid is not part of it.
    return money(on, 14) + money(t, 12) + money(sr, 12) + money(e, 12) + money(t + sr + e, 12);
  };
  auto name_of = [&](const std::string& code) {
    const auto a = acts.find(code);
    return a == acts.end() ? std::string() : a->second.name;
  };
  decimal on, t, sr, e;
  heading();
  // To be called before each list line: at the foot of a page it closes the table with a rule and
  // prints a new heading, then it counts the line about to be printed.
  auto next_line = [&] {
    if (out.reached(60)) {
      out.line(rule);
      heading();
    }
    out.count();
  };
  if (detail) {
    for (const tds_line& l : lines) {
      next_line();
      std::string text = l.date.dmy() + " " + fit(l.type, 2) + base::padl(std::to_string(l.no), 6) +
                         "  " + fit(name_of(l.deductee), 28) +
                         amounts(l.tdson, l.tdsamt, l.seramt, l.eduamt) + " " + fit(l.challan, 10) +
                         " " + (l.deposited.empty() ? std::string(10, ' ') : l.deposited.dmy());
      // With psf 1 the line also carries its voucher's key: the number in 6 places, the date, the
      // type in 2, vou_abc in 1 and vou_bno in 10.
      if (q.psf == 1)
        text = platform::keyed(text, tds_width,
                               base::padl(std::to_string(l.no), 6) + l.date.ymd() + fit(l.type, 2) +
                                   fit(l.abc, 1) + fit(l.bno, 10));
      out.line(text);
      on += l.tdson, t += l.tdsamt, sr += l.seramt, e += l.eduamt;
    }
  } else {
    int n = 0;
    for (const tds_sum& d : tds_summary(s, lines)) {
      next_line();
      out.line(base::padl(std::to_string(++n), 5) + " " + fit(d.name, 38) +
               amounts(d.tdson, d.tdsamt, d.seramt, d.eduamt));
      on += d.tdson, t += d.tdsamt, sr += d.seramt, e += d.eduamt;
    }
  }
  out.line(rule);
  // 49 and 44 are the widths of what precedes the amounts in a detail line and in a summary line,
  // so the totals stand under their columns.
  out.line(fit(detail ? "TOTAL" : "      TOTAL", detail ? 49 : 44) + amounts(on, t, sr, e));
  out.line(rule + c.normal);
  out.close(platform::closing_feed::not_windows_printer, ctx.year.org_ptr);
  return out.bytes();
}

std::string tdsrep1(table::session& s, const runtime::context& ctx, const tds_request& q,
                    table::filesystem& fs) {
  platform::text_report out;
  out.put(tds_text(s, ctx, q, fs));
  const auto file = platform::report_path("TDSREP", ctx.company.org_prn);
  out.save(file);
  return file.string();
}

void store_deposit(table::session& s, uint32_t recno, tds_cell cell, const std::string& text,
                   base::date day, table::filesystem& fs) {
  // Indexed by tds_cell, so the order must follow that enum.
  static const char* const cols[] = {"vou_tdsbk", "vou_tdsbkc", "vou_tdschl", "vou_tdsdt"};
  const char* col = cols[int(cell)];
  ledger::posting p(s, fs);
  if (p.table("vou_trn").column(col) < 0)
    throw base::failure(std::string("vou_trn has no column ") + col + "; re-index this year.");
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "The deposit particulars were not saved; the line is as it was before.";
  ledger::table_writes w{"vou_trn"};
  // The date cell takes `day` and ignores `text`; the other cells store `text` in capitals.
  w.updates.emplace_back(
      recno, table::changes{{col, cell == tds_cell::date ? value(day) : value(base::upper(text))}});
  d.tables.push_back(std::move(w));
  p.post(d);
}

void store_setup(table::session& s, table::changes row, const std::string& undone,
                 table::filesystem& fs) {
  ledger::posting p(s, fs);
  table::area& setup = p.table("setup");
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = undone;
  ledger::table_writes w{"setup"};
  uint32_t first = 0;
  // Goes by record number, so the order set on setup has no say in which row is first; deleted
  // rows are passed over. Record numbers start at 1, so a 0 left in `first` means there is no row,
  // and the values are then appended as a new one.
  for (uint32_t r = 1; r <= setup.reccount() && !first; ++r) {
    setup.go(r);
    if (!setup.deleted()) first = r;
  }
  if (first)
    w.updates.emplace_back(first, std::move(row));
  else
    w.appends.push_back(std::move(row));
  d.tables.push_back(std::move(w));
  p.post(d);
}

void store_quarter_numbers(table::session& s, const std::array<std::string, 4>& qtr,
                           table::filesystem& fs) {
  table::area& setup = ledger::open_table(s, "setup", fs);
  table::changes row;
  for (int i = 0; i < 4; ++i) {
    const std::string col = "qtr" + std::to_string(i + 1) + "no";
    // The four columns are checked before anything is posted, so a missing one leaves setup
    // unchanged.
    if (setup.column(col) < 0)
      throw base::failure("setup has no column " + col + "; open FORM 16A from the tax menu.");
    row.emplace_back(col, value(qtr[size_t(i)]));
  }
  store_setup(s, std::move(row),
              "The acknowledgement numbers were not saved; setup is as it was before.", fs);
}

std::vector<certificate_row> certificate_rows(table::session& s, base::date fdt, base::date tdt,
                                              const std::string& code, table::filesystem& fs) {
  const accounts acts = read_accounts(s, fs);
  std::vector<certificate_row> out;
  for (const tds_line& l : tds_lines(s, fdt, tdt, fs)) {
    // Lines without a deductee have nobody to certify and are left out; an empty `code` asks for
    // all deductees.
    if (l.deductee.empty() || (!code.empty() && l.deductee != code)) continue;
    certificate_row r;
    r.code = l.deductee;
    const auto a = acts.find(l.deductee);
    if (a != acts.end()) r.name = a->second.name, r.pan = a->second.pan;
    r.quarter = quarter_of(l.date);
    r.date = l.date;
    r.deposited = l.deposited;
    r.challan = l.challan;
    r.bank = l.bank;
    r.tdson = l.tdson;
    r.tdsamt = l.tdsamt;
    r.seramt = l.seramt;
    r.eduamt = l.eduamt;
    out.push_back(std::move(r));
  }
  // Brings a deductee's rows together: the code separates two accounts of the same name, and the
  // stable sort keeps the rows of each in the order tds_lines gave them.
  std::stable_sort(out.begin(), out.end(), [](const certificate_row& a, const certificate_row& b) {
    return a.name != b.name ? a.name < b.name : a.code < b.code;
  });
  return out;
}

}  // namespace vemo::vat::taxes
