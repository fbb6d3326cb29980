/*
 * Computes the figures of the accounting status from the voucher lines, the accounts and the VAT
 * tables. A call builds one calculator, which reads the tables into memory once and then runs the
 * method or methods selected by the code. Each method writes its figures to the status part of the
 * context and, when listing is on, appends the rows behind them to the detail cursor. One entry
 * point takes the quarter from the tables and updates the caller's context; the other is given the
 * quarter, works on a copy of the context and puts the deposit table back on its row.
 */
#include "startup/accounting/status.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "runtime/wait.h"
#include "table/field.h"
#include "table/key_scan.h"
#include "table/store.h"

namespace vemo::startup {

// Finds the marks anywhere in the text and in capitals only: "BY VAT DEP. APRIL" counts as a
// transfer, "vat dep." does not.
bool transfer_narration(std::string_view desc) {
  for (const char* t : {"VAT DEP.", "VAT TRF.", "CST DEP.", "CST TRF.", "AMT TRF."})
    if (desc.find(t) != std::string_view::npos) return true;
  return false;
}

using base::date;
using base::decimal;

namespace {

// Debits and credits are kept apart, as some figures need debit less credit and others the
// reverse.
struct sums {
  decimal dr, cr;
  void add(bool debit, const decimal& amt) { (debit ? dr : cr) += amt; }
};

// What one scan of vou_trn gives, per account code (the column's bytes).
struct lines {
  // The three sums nest: the year takes each debit or credit line, the quarter only those within
  // its dates that are not transfers, and the last one also drops lines tagged "AT". A debit of
  // 100 with "VAT DEP." in its text therefore reaches the year alone.
  struct account {
    sums year, quarter, quarter_not_closing;
  };
  std::unordered_map<std::string, account> by_account;
  std::map<date, sums> cash_by_date;  // every voucher date; the cash account's lines
  decimal debits, credits;
  date last;
};

// The opening balance is signed, debit positive: the methods below add debits to it and subtract
// credits.
struct account_row {
  std::string code, name, town, type;
  decimal obal;
};

// Reads the table once for the whole calculation, so the later methods only look up sums. The
// first four columns are required; the description and the tag may be absent, and then the
// exclusion that rests on them does not apply.
lines read_lines(table::area& v, const std::string& cash, date dt, date dt1) {
  lines out;
  int code = v.column("vou_acode"), day = v.column("vou_date"), dc = v.column("vou_dc"),
      amt = v.column("vou_amt"), desc = v.column("vou_desc"), tag = v.column("vou_sptag");
  if (code < 0 || day < 0 || dc < 0 || amt < 0)
    throw table::table_error("vou_trn lacks a column of the voucher lines");
  v.scan([&](table::area& r) {
    std::string acode = r.get(size_t(code)).text();
    date d = r.get(size_t(day)).day();
    bool debit = r.get(size_t(dc)).text() == "D";
    bool credit = r.get(size_t(dc)).text() == "C";
    decimal a = r.get(size_t(amt)).number();
    if (debit) out.debits += a;
    if (credit) out.credits += a;
    if (d > out.last) out.last = d;
    // Taken before the side is tested, so a date gets its entry even without a cash line. The
    // running cash balance therefore has a step for each voucher date.
    sums& c = out.cash_by_date[d];
    // A line with neither side still counted for the last date and the date entry above, but goes
    // into no account.
    if (!debit && !credit) return;
    auto& acc = out.by_account[acode];
    acc.year.add(debit, a);
    if (acode == cash) c.add(debit, a);
    // Both ends of the quarter are included.
    if (d >= dt && d <= dt1 && !(desc >= 0 && transfer_narration(r.get(size_t(desc)).text()))) {
      acc.quarter.add(debit, a);
      if (!(tag >= 0 && r.get(size_t(tag)).text() == "AT")) acc.quarter_not_closing.add(debit, a);
    }
  });
  return out;
}

// The quarter's lines of the accounts `codes` only, read through the tag acdtn
// (account, then date): the rows of each account's months of dt..dt1.
lines read_account_lines(table::area& v, const std::set<std::string>& codes, date dt, date dt1) {
  // Only the quarter sums get filled here. The year sums, the cash by date, the totals and the
  // last date stay empty, so this result suits the quarter figures and no others.
  lines out;
  const table::structure& l = v.layout();
  int code = l.find("vou_acode"), day = l.find("vou_date"), dc = l.find("vou_dc"),
      amt = l.find("vou_amt"), desc = l.find("vou_desc"), tag = l.find("vou_sptag");
  if (code < 0 || day < 0 || dc < 0 || amt < 0)
    throw table::table_error("vou_trn lacks a column of the voucher lines");
  // Without a usable range or any account there is nothing to look up, and the result is empty.
  if (dt.empty() || dt1 < dt || codes.empty()) return out;
  std::vector<std::string> months;
  // Steps month by month across a year end: 15 November 2023 to 10 February 2024 gives 202311,
  // 202312, 202401 and 202402.
  for (int y = dt.year(), m = dt.month(); y < dt1.year() || (y == dt1.year() && m <= dt1.month());
       m == 12 ? (m = 1, ++y) : ++m) {
    char ym[8];
    std::snprintf(ym, sizeof ym, "%04d%02d", y, m);
    months.emplace_back(ym);
  }
  std::vector<std::string> prefixes;
  // One prefix for each account and month: two accounts over a quarter make six, such as
  // "0101202304". The code must keep its padding, or the month would not start at the right place
  // in the key.
  for (const auto& c : codes)
    for (const auto& ym : months) prefixes.push_back(c + ym);
  std::sort(prefixes.begin(), prefixes.end());
  const std::string before = v.current_order() ? v.current_order()->name() : std::string();
  // Zero stands for the end of the table, as record numbers start at 1; in that case no row is
  // gone back to.
  const uint32_t here = v.eof() ? 0 : v.recno();
  data::set_order(v, "acdtn");
  // The order is still used after the caller's own has been selected again, so it must stay alive
  // through that switch.
  table::order& by_account = *v.current_order();
  v.set_order(before);  // the caller's order and row stay
  if (here) v.go(here);
  table::prefix_run run(v, by_account, prefixes);
  std::string rec;
  run.each([&](uint32_t, std::string_view bytes) {
    rec.assign(bytes);
    auto col = [&](int i) { return table::column_value(l[size_t(i)], rec, l); };
    const date d = col(day).day();
    // A prefix covers a whole month. With a range from 10 April, a line of 5 April is read through
    // 202304 and dropped here.
    if (d < dt || d > dt1) return;
    const std::string side = col(dc).text();
    if (side != "D" && side != "C") return;
    if (desc >= 0 && transfer_narration(col(desc).text())) return;
    const decimal a = col(amt).number();
    auto& acc = out.by_account[col(code).text()];
    acc.quarter.add(side == "D", a);
    if (!(tag >= 0 && col(tag).text() == "AT")) acc.quarter_not_closing.add(side == "D", a);
  });
  return out;
}

// The sorted result sets the row order in the detail cursor, and it decides which of two accounts
// with the same code is found by code.
std::vector<account_row> read_accounts(table::area& a) {
  std::vector<account_row> out;
  a.scan([&](table::area& r) {
    out.push_back({r.get("am_code").text(), r.get("am_name").text(), r.get("am_town").text(),
                   r.get("am_type").text(), r.get("am_obal").number()});
  });
  // Name order, equal names in record order, as the act_name tag walks them.
  std::stable_sort(out.begin(), out.end(),
                   [](const account_row& x, const account_row& y) { return x.name < y.name; });
  return out;
}

// Type and group are trimmed because they are compared with literals; the account codes keep their
// padding because they must equal the voucher lines' bytes.
struct vat_row {
  std::string type, ac_code, vat_code, sur_ac, group_code;
};

std::vector<vat_row> read_vatsetup(table::area& v) {
  std::vector<vat_row> out;
  // The surcharge column is optional; without it the codes are empty and the surcharge steps find
  // nothing to add.
  bool sur = v.column("sur_ac") >= 0;
  v.scan([&](table::area& r) {
    out.push_back({base::rtrim(r.get("type").text()), r.get("ac_code").text(),
                   r.get("vat_code").text(), sur ? r.get("sur_ac").text() : std::string(),
                   base::rtrim(r.get("group_code").text())});
  });
  return out;
}

// Distinct codes of the rows of `type`, ascending; blank ones left out when `non_empty`.
std::vector<std::string> codes(const std::vector<vat_row>& rows, const char* type,
                               std::string vat_row::*col, bool non_empty) {
  // The set makes an account count once however many rows name it: two "Sale" rows with the same
  // account holding 500 give 500, not 1000.
  std::set<std::string> out;
  for (const auto& r : rows)
    if (r.type == type && (!non_empty || !base::rtrim(r.*col).empty())) out.insert(r.*col);
  return {out.begin(), out.end()};
}

// Serves one calculation: built with the code and perhaps a quarter, run once, then dropped. Run
// fills the members below, and the figure methods rely on them being there.
class calc {
 public:
  calc(table::session& s, runtime::context& ctx, std::string_view code,
       const quarter_figure* q = nullptr)
      : s_(s), ctx_(ctx), code_(code), given_(q) {}

  // Order matters here: the dates must be set before the voucher lines are read, the VAT rows
  // before the accounts of a figure are chosen, the detail cursor before a method lists into it,
  // and the accounts before they are indexed by code.
  void run() {
    table::area& vatsetup = data::open(s_, "vatsetup");
    table::area& actmst = data::open(s_, "actmst");
    table::area& vou = data::open(s_, "vou_trn");
    table::area& stamp = data::open(s_, "stamp");
    table::area& vat15 = data::open(s_, "vat15");

    std::string qtr;
    if (given_) {
      qtr = std::to_string(given_->quarter);
    } else {
      stamp.go_top();
      // With no row in the table the quarter is an empty text, which matches none of the four
      // quarters.
      qtr = stamp.eof() ? std::string() : base::rtrim(stamp.get("vatqtr").text());
    }
    deposits(vat15, qtr);
    detail_ = &create_detail(s_);
    if (given_) {
      // The dates go to both places, as the lines are read by the status pair while the document
      // pair is what quarter_dates would have set.
      ctx_.doc.fdt = ctx_.status.dt = given_->from;
      ctx_.doc.tdt = ctx_.status.dt1 = given_->to;
    } else {
      quarter_dates(qtr);
    }

    // Brought to exactly four characters, since the code is compared with the stored bytes: "12"
    // becomes "12" and two blanks.
    cash_ = base::padr(base::rtrim(ctx_.company.org_cc), 4);
    vat_ = read_vatsetup(vatsetup);
    // The indexed reading is used only when the quarter was given and the code asks for quarter
    // figures. Any other case needs whole-year sums and scans the table, which also yields the
    // last date and the record count.
    if (auto codes = given_ ? figure_accounts() : std::nullopt) {
      lines_ = read_account_lines(vou, *codes, ctx_.status.dt, ctx_.status.dt1);
    } else {
      lines_ = read_lines(vou, cash_, ctx_.status.dt, ctx_.status.dt1);
      ctx_.status.frnvdt = lines_.last;
      ctx_.status.frnrec = static_cast<long>(vou.reccount());
    }
    accounts_ = read_accounts(actmst);
    // Emplace keeps the first entry, so for a repeated code the account that comes first by name
    // wins.
    for (size_t i = 0; i < accounts_.size(); ++i) by_code_.emplace(accounts_[i].code, i);

    const std::string& c = code_;
    // The methods run in this order and share one cursor, so with listing on their rows follow one
    // another in it. A code that matches no branch computes nothing and leaves the cursor empty.
    if (c == "ALL") {
      for (auto f : {&calc::grssale, &calc::grspur, &calc::grscih, &calc::drcr, &calc::qsale,
                     &calc::qpur, &calc::qovat, &calc::qinvat, &calc::qentry, &calc::opdiff,
                     &calc::trldiff, &calc::ncash})
        (this->*f)();
    } else if (c == "GRSSALE") {
      grssale();
    } else if (c == "GRSPUR") {
      grspur();
    } else if (c == "CASH") {
      grscih();
    } else if (c == "SDR" || c == "SCR") {
      drcr();
    } else if (c == "ncash") {
      ncash();
    } else if (c == "opdiff") {
      opdiff();
    } else if (c == "trldiff") {
      trldiff();
    } else if (c == "qsale") {
      qsale();
    } else if (c == "qpur") {
      qpur();
    } else if (c == "qovat" || c == "qcst") {
      // One method serves both codes, because it splits the same accounts into the two figures;
      // the code decides only which are listed.
      qovat();
    } else if (c == "qinvat") {
      qinvat();
    } else if (c == "qentry") {
      qentry();
    } else if (c == "QDET") {
      qsale();
      qpur();
      qovat();
      qinvat();
      qentry();
    }
    // Leaves the cursor on its first row for whoever shows it.
    detail_->go_top();
  }

 private:
  bool listing() const { return ctx_.doc.showdet == 1; }

  // The accounts a quarter figure reads (as stored, padded), or nullopt for a
  // figure of the whole year.
  std::optional<std::set<std::string>> figure_accounts() {
    const std::string& c = code_;
    const bool sale = c == "qsale" || c == "QDET", pur = c == "qpur" || c == "QDET",
               out_tax = c == "qovat" || c == "qcst" || c == "QDET",
               in_tax = c == "qinvat" || c == "QDET", entry = c == "qentry" || c == "QDET";
    // No quarter figure is wanted, so the caller falls back to the full scan.
    if (!sale && !pur && !out_tax && !in_tax && !entry) return std::nullopt;
    std::set<std::string> out;
    auto add = [&](const char* type, std::string vat_row::*col) {
      // The set must hold each account that the figure methods will look up, because one that was
      // not read counts as zero without any message. The blank test therefore follows theirs:
      // blank codes are kept for the account column and skipped for the tax and surcharge columns.
      for (const auto& code : codes(vat_, type, col, col != &vat_row::ac_code)) out.insert(code);
    };
    if (sale) add("Sale", &vat_row::ac_code);
    if (pur) add("Purc", &vat_row::ac_code);
    if (out_tax) add("Sale", &vat_row::vat_code), add("Sale", &vat_row::sur_ac);
    if (in_tax) add("Purc", &vat_row::vat_code), add("Purc", &vat_row::sur_ac);
    if (entry) {
      table::area& setup = data::open(s_, "setup");
      setup.go_top();
      // The same setup row and column that qentry reads later.
      if (!setup.eof() && setup.column("ent_tax") >= 0) out.insert(setup.get("ent_tax").text());
    }
    return out;
  }

  void list(const std::string& code, const std::string& name, const std::string& town,
            const decimal& amount) {
    if (!listing()) return;
    // Name and town are cut to the widths of the cursor's columns, 40 and 20.
    detail_->append({{"code", code},
                     {"name", name.substr(0, std::min<size_t>(name.size(), 40))},
                     {"town", town.substr(0, std::min<size_t>(town.size(), 20))},
                     {"amount", amount}});
  }
  // A vatsetup account's row: code and name from actmst, both empty when it is missing.
  void list_account(const std::string& code, const decimal& amount) {
    auto it = by_code_.find(code);
    if (it == by_code_.end())
      list("", "", "", amount);
    else
      list(accounts_[it->second].code, accounts_[it->second].name, "", amount);
  }

  // An account without voucher lines yields zero sums, so callers need no test for it.
  lines::account account(const std::string& code) const {
    auto it = lines_.by_account.find(code);
    return it == lines_.by_account.end() ? lines::account{} : it->second;
  }

  void deposits(table::area& vat15, const std::string& qtr) {
    // Cleared first, so a quarter without a row leaves both figures at zero.
    ctx_.status.frnitc = ctx_.status.frndep = decimal();
    long want = decimal::val(qtr).to_ll();
    std::vector<std::pair<std::string, uint32_t>> rows;  // quarter order: key, then record number
    vat15.scan([&](table::area& r) { rows.emplace_back(r.get("quarter").text(), r.recno()); });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, recno] : rows) {
      // Compared as numbers, so padding in the stored key does not matter.
      if (decimal::val(key).to_ll() != want) continue;
      // The table is left on the row found; the entry point for a given quarter relies on its own
      // saved row to undo this.
      vat15.go(recno);
      ctx_.status.frnitc = vat15.number("itc_bf");
      // The deposits are the sum of nine columns of that row, six amounts and three cheque
      // amounts.
      for (const char* col : {"amount1", "amount2", "amount3", "amount4", "amount5", "amount6",
                              "chqrs", "chqrs1", "chqrs2"})
        ctx_.status.frndep += vat15.number(col);
      // Only the first matching row counts; later rows of the same quarter are not added.
      return;
    }
  }

  void quarter_dates(const std::string& qtr) {
    int y1 = static_cast<int>(
        decimal::val(ctx_.year.org_fy.substr(0, std::min<size_t>(ctx_.year.org_fy.size(), 4)))
            .to_ll());
    // For "2023-2024" the second year starts at position 5 and gives 2024, so quarter 4 runs from
    // 1 January to 31 March 2024. A text of five characters or fewer gives 0, which matters only
    // to quarter 4.
    int y2 = ctx_.year.org_fy.size() > 5
                 ? static_cast<int>(decimal::val(ctx_.year.org_fy.substr(5, 4)).to_ll())
                 : 0;
    try {
      if (qtr == "1") ctx_.doc.fdt = date(y1, 4, 1), ctx_.doc.tdt = date(y1, 6, 30);
      if (qtr == "2") ctx_.doc.fdt = date(y1, 7, 1), ctx_.doc.tdt = date(y1, 9, 30);
      if (qtr == "3") ctx_.doc.fdt = date(y1, 10, 1), ctx_.doc.tdt = date(y1, 12, 31);
      if (qtr == "4") ctx_.doc.fdt = date(y2, 1, 1), ctx_.doc.tdt = date(y2, 3, 31);
    } catch (const std::invalid_argument&) {
      throw table::table_error("Not Valid Financial Year " + ctx_.year.org_fy);
    }
    // With no quarter matched, the document dates already in the context are taken over as they
    // stand.
    ctx_.status.dt = ctx_.doc.fdt;
    ctx_.status.dt1 = ctx_.doc.tdt;
  }

  void year_total(const char* type, bool credit_side, decimal& figure) {
    figure = decimal();
    for (const auto& a : accounts_) {
      if (a.type != type) continue;
      auto l = account(a.code).year;
      // The sign follows the nature of the account: sales with credits 1000 and debits 200 count
      // as 800, and purchases are taken the other way round. Opening balances stay out.
      decimal amt = credit_side ? l.cr - l.dr : l.dr - l.cr;
      figure += amt;
      if (!amt.is_zero()) list(a.code, a.name, "", amt);
    }
  }
  void grssale() { year_total("1600", true, ctx_.status.frnsale); }
  void grspur() { year_total("1500", false, ctx_.status.frnpur); }

  void grscih() {
    auto it = by_code_.find(cash_);
    ctx_.status.frncih = decimal();
    if (it == by_code_.end()) return;
    auto l = account(cash_).year;
    // Opening plus the year's debits less its credits: 500, 300 and 200 give 600. A missing cash
    // account leaves the zero set above.
    ctx_.status.frncih = accounts_[it->second].obal + l.dr - l.cr;
  }

  void drcr() {
    // Asking for one side leaves the other side's figure in the context untouched.
    bool dr = code_ == "SDR" || code_ == "ALL", cr = code_ == "SCR" || code_ == "ALL";
    if (dr) ctx_.status.frndr = decimal();
    if (cr) ctx_.status.frncr = decimal();
    for (const auto& a : accounts_) {
      if (a.type != "0602" && a.type != "1004") continue;
      auto l = account(a.code).year;
      // An opening of 100 with debits 50 and credits 400 gives -250, which adds 250 to the credit
      // side. A balance of exactly zero goes to neither side.
      decimal bal = a.obal + l.dr - l.cr;
      if (bal.sign() > 0 && dr) {
        ctx_.status.frndr += bal;
        list(a.code, a.name, a.town, bal);
      } else if (bal.sign() < 0 && cr) {
        ctx_.status.frncr += base::abs(bal);
        list(a.code, a.name, a.town, base::abs(bal));
      }
    }
  }

  void opdiff() {
    ctx_.status.frnop = decimal();
    // The openings are signed, so debits of 700 against credits of 700 add up to zero and anything
    // else is the difference.
    for (const auto& a : accounts_) ctx_.status.frnop += a.obal;
  }

  void trldiff() {
    // Positive when the debits are larger. The totals cover the whole table, whatever the date or
    // account.
    ctx_.status.frntrl =
        lines_.debits == lines_.credits ? decimal() : lines_.debits - lines_.credits;
  }

  void ncash() {
    auto it = by_code_.find(cash_);
    decimal bal = it == by_code_.end() ? decimal() : accounts_[it->second].obal;
    decimal worst;
    // The map runs by ascending date, so the balance is carried from day to day and tested at the
    // end of each. From an opening of 100, a day of -150 leaves -50 and the next of +20 leaves
    // -30: both days are listed, and the figure is 50.
    for (const auto& [d, c] : lines_.cash_by_date) {
      bal += c.dr - c.cr;
      if (bal.sign() >= 0) continue;
      if (base::abs(bal) > worst) worst = base::abs(bal);
      // The date takes the place of the name, and the amount keeps its minus sign, unlike the
      // figure.
      list("", d.dmy(), "", bal);
    }
    ctx_.status.frncnv = worst;
  }

  // The quarter's counted amount of an account: credits less debits, or the reverse.
  decimal counted(const std::string& code, bool credit_side) const {
    auto l = account(code).quarter;
    return credit_side ? l.cr - l.dr : l.dr - l.cr;
  }

  void quarter_total(const char* type, bool credit_side, decimal& figure) {
    figure = decimal();
    // Blank account codes are let through here, in step with figure_accounts.
    for (const auto& code : codes(vat_, type, &vat_row::ac_code, false)) {
      decimal amt = counted(code, credit_side);
      figure += amt;
      if (!amt.is_zero()) list_account(code, amt);
    }
  }
  void qsale() { quarter_total("Sale", true, ctx_.status.frnqsl); }
  void qpur() { quarter_total("Purc", false, ctx_.status.frnqpr); }

  void qovat() {
    ctx_.status.frnovat = ctx_.status.frncst = decimal();
    // Under "ALL" both stay false, so the tax figures are computed there without adding rows.
    bool list_cst = code_ == "qcst" || code_ == "QDET",
         list_vat = code_ == "qovat" || code_ == "QDET";
    for (const auto& code : codes(vat_, "Sale", &vat_row::vat_code, true)) {
      // The group is that of the first setup row with this tax code, whatever the row's type. The
      // search cannot fail, as the code was taken from these same rows.
      auto first = std::find_if(vat_.begin(), vat_.end(),
                                [&](const vat_row& r) { return r.vat_code == code; });
      decimal amt = counted(code, true);
      if (first->group_code == "SIS") {
        ctx_.status.frncst += amt;
        if (list_cst && !amt.is_zero()) list_account(code, amt);
      } else {
        ctx_.status.frnovat += amt;
        if (list_vat && !amt.is_zero()) list_account(code, amt);
      }
    }
    // Surcharge accounts go to the VAT figure without a look at the group.
    for (const auto& code : codes(vat_, "Sale", &vat_row::sur_ac, true)) {
      decimal amt = counted(code, true);
      ctx_.status.frnovat += amt;
      if (code_ == "qovat" && !amt.is_zero()) list_account(code, amt);
    }
  }

  void qinvat() {
    ctx_.status.frninvat = decimal();
    for (auto col : {&vat_row::vat_code, &vat_row::sur_ac})
      for (const auto& code : codes(vat_, "Purc", col, true)) {
        // Input tax sits on the debit side, so debits less credits gives a positive figure.
        decimal amt = counted(code, false);
        ctx_.status.frninvat += amt;
        if (!amt.is_zero()) list_account(code, amt);
      }
  }

  void qentry() {
    ctx_.status.frnent = decimal();
    table::area& setup = data::open(s_, "setup");
    setup.go_top();
    // No setup row, no such column or a blank code each leave the figure at zero.
    if (setup.eof() || setup.column("ent_tax") < 0) return;
    std::string code = setup.get("ent_tax").text();
    if (base::rtrim(code).empty()) return;
    // The one figure that uses the sums without the "AT" lines; the others count those in the
    // quarter.
    auto l = account(code).quarter_not_closing;
    ctx_.status.frnent = l.dr - l.cr;
    if (!ctx_.status.frnent.is_zero()) list_account(code, ctx_.status.frnent);
  }

  table::session& s_;
  runtime::context& ctx_;
  std::string code_;
  // Not owned, and null when the quarter comes from the tables; the caller's object must last
  // until run returns.
  const quarter_figure* given_;
  // Null until run has created the cursor, so nothing may be listed before that.
  table::area* detail_ = nullptr;
  std::string cash_;
  lines lines_;
  std::vector<account_row> accounts_;
  std::unordered_map<std::string, size_t> by_code_;  // first account of each code
  std::vector<vat_row> vat_;
};

}  // namespace

// The column widths here are the ones that list cuts its texts to; change both together.
table::area& create_detail(table::session& s) {
  table::structure st;
  st.add("code", 'C', 4);
  st.add("name", 'C', 40);
  st.add("town", 'C', 20);
  st.add("amount", 'N', 12, 2);
  return s.create_cursor("detail", st);
}

date last_voucher_date(table::area& vou_trn) {
  // Starts as an empty date, which is also the result for a table without rows.
  date last;
  int col = vou_trn.column("vou_date");
  vou_trn.scan([&](table::area& r) {
    date d = r.get(size_t(col)).day();
    if (d > last) last = d;
  });
  return last;
}

decimal net_position(const runtime::context& c) {
  // Credit brought forward, input tax, entry tax and deposits, less the tax due: 100 + 400 + 50 +
  // 200 - (600 + 50) = 100. Positive means that more was paid or credited than is due. It only
  // reads the context, so those figures must have been computed before.
  return c.status.frnitc + c.status.frninvat + c.status.frnent + c.status.frndep -
         (c.status.frnovat + c.status.frncst);
}

std::string amount12(const decimal& x) {
  try {
    return base::to_field(x, 12, 2);
  } catch (const std::exception&) {
    // An amount too wide for the field, such as 1000000000.00 with its 13 characters, is shown as
    // twelve stars instead of raising an error.
    return std::string(12, '*');
  }
}

void frncalc(table::session& s, runtime::context& ctx, runtime::messages& msg,
             std::string_view code) {
  runtime::wait_scope wait(msg, "Please Wait ....Processing... ");
  // The figures and dates land in the caller's context, and the rows are listed only if it already
  // asks for them.
  calc(s, ctx, code).run();
  msg.wait("Complete... ");
}

void frncalc(table::session& s, runtime::context& ctx, runtime::messages& msg,
             std::string_view code, const quarter_figure& q) {
  runtime::wait_scope wait(msg, "Please Wait ....Processing... ");
  runtime::context apart = ctx;  // the figures and dates computed stay in the copy
  // Listing is forced on, because the detail cursor is what the caller gets from this call.
  apart.doc.showdet = 1;
  table::area* vat15 = s.find("vat15");
  // Zero covers two cases, a table that was not open and one standing at its end; both are left at
  // the end afterwards.
  const uint32_t row = vat15 && !vat15->eof() ? vat15->recno() : 0;
  calc(s, apart, code, &q).run();
  // Looked up again because the calculation opens the table itself, even where it was not open
  // before.
  vat15 = s.find("vat15");
  if (row != 0) {
    vat15->go(row);
  } else if (vat15) {
    vat15->go_bottom();  // past the last row; an empty table is at its end already
    if (!vat15->eof()) vat15->skip();
  }
  msg.wait("Complete... ");
}

}  // namespace vemo::startup
