/*
 * Lists the bills whose lines stand on form-bearing accounts, party by party, and turns the
 * unanswered ones into reminder letters. collect_bills() finds the bills and settles a party for
 * each; parties() supplies the people in name order; rows_of() reads each bill's voucher again for
 * its amounts and form number. The printed list and the letters share these steps, but only the
 * list writes pages and clears selection marks. The steps move the record position of the same
 * voucher table, so each goes to its record before it reads.
 */
#include "vat/registers/form_pending.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"
#include "platform/report_text.h"
#include "vat/registers/report_parts.h"
#include "vat/registers/vat_register.h"

namespace vemo::vat {

namespace {

using base::decimal;

// The braces in codes_for() fill these members by position, so the order here must match the order
// there.
struct codes {
  std::string normal, boldon, boldoff, doubon, douboff, cond;
};
// For anything but the printer all codes are empty strings, so heading() can join them in without
// asking where the output goes.
codes codes_for(int psf) {
  if (psf != 2) return {};
  return {"\x1bP\x12", "\x1bG", "\x1bH", "\x0e", "\x14", "\x0f"};
}

// Cuts before padding, so that an overlong bill text or name keeps the dividers in line.
std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}

using bill_key = std::tuple<base::date, std::string, long>;

// bamt is what the party or cash leg shows for the bill, samt what the form-bearing line shows.
// qtr is filled only on the last row of a quarter.
struct party_row {
  decimal qtr;
  base::date day;
  std::string bno;
  decimal bamt, samt;
  std::string sform;
};

struct party {
  std::string code, name, town, tin, cst;
};

// 132 dashes between two marks give 134 columns, the same as the detail, blank and total lines.
const std::string rule_text = "!" + std::string(132, '-') + "!";
const char* const head_text =
    "! PARTY NAME                         ! BILL  NO.               !  DATE     ! INV. AMT.  !"
    "            !  Qtr.Total  ! FORM No.        !";
// This is the part of a line right of the party column: 97 columns, which with the "! " and the 35
// places of the name make 134.
const std::string blank_cols = "!" + std::string(25, ' ') + "!" + std::string(11, ' ') + "!" +
                               std::string(12, ' ') + "!" + std::string(12, ' ') + "!" +
                               std::string(13, ' ') + "!" + std::string(17, ' ') + "!";

class form_list {
 public:
  // ctx and q are held by reference and must live as long as this object. names_ is built from
  // act_, so act_ has to stay declared before it.
  form_list(table::session& s, const runtime::context& ctx, const form_list_request& q,
            form_side side, table::filesystem& fs)
      : s_(s),
        ctx_(ctx),
        q_(q),
        sale_(side == form_side::sale),
        c_(codes_for(q.psf)),
        fs_(fs),
        vou_(ledger::open_table(s, "vou_trn", fs)),
        act_(ledger::open_table(s, "actmst", fs)),
        names_(act_),
        bearing_(form_accounts(ledger::open_table(s, "vatsetup", fs), side, q.letter)),
        cash_(base::alltrim(ctx.company.org_cc)) {}

  std::string write() {
    // Must come first, because rows_of() only looks into by_party_ and finds nothing until it is
    // filled.
    collect_bills();
    decimal grand;
    std::vector<uint32_t> marked;
    for (const auto& [p, recno, mark] : parties()) {
      // The skipped parties keep their marks, as the marks are gathered below this test.
      if (q_.one_party && p.code != base::alltrim(q_.actcd)) continue;
      grand += block(p);
      // The mark is noted even if the party had no bill to print.
      if (mark) marked.push_back(recno);
    }
    out_.line(total_line("GRAND   T O T A L :->", 32, grand));
    out_.line(rule_text);
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    // The marks are posted only after the whole text is built; if the posting throws, the caller
    // gets no text.
    clear_marks(marked);
    return out_.bytes();
  }

  // Takes the same bills as write() but leaves the selection marks alone. The bill text comes from
  // the form line, the amount from the party or cash legs.
  std::vector<letter_line> letters() {
    collect_bills();
    std::vector<letter_line> out;
    for (const auto& [p, recno, mark] : parties()) {
      if (q_.one_party && p.code != base::alltrim(q_.actcd)) continue;
      for (const party_row& r : rows_of(p))
        out.push_back({p.code, p.name, p.town, base::rtrim(r.bno), r.day, r.bamt});
    }
    return out;
  }

 private:
  void collect_bills() {
    for (const std::string& code : bearing_)
      for (const auto& g : parts::legs_in(vou_, code, q_.fdt, q_.tdt)) {
        // Keeps credits for sales and debits for purchases, so a reversing leg on the account does
        // not bring its voucher into the list.
        if (g.debit == sale_) continue;
        vou_.go(g.recno);
        if (vou_.text("vou_acode") != code) continue;
        // emplace keeps the first entry for a key, so a voucher with legs on two form-bearing
        // accounts is one bill, and the first leg met decides its party, even when that is empty.
        bills_.emplace(bill_key{g.date, g.type, g.no}, vou_.text(sale_ ? "vou_scode" : "vou_supp"));
      }
    // Only bills whose line names no party are worked out from the whole voucher. This waits until
    // the loop over the legs is done.
    for (auto& [k, who] : bills_)
      if (who.empty())
        who = voucher_party(vou_, cash_, std::get<0>(k), std::get<1>(k), std::get<2>(k),
                            sale_ ? register_kind::sale : register_kind::purchase,
                            [this](const std::string& code) {
                              // An account that is not found gets an empty type instead of a null
                              // access.
                              const parts::account* a = names_.find(code);
                              return a ? a->type : std::string();
                            });
    // Each party's bills, in bill order.
    by_party_.clear();
    // bills_ is sorted by date, type and number, so each party's list comes out in that order; the
    // quarter totals in rows_of() depend on it.
    for (const auto& [k, who] : bills_) by_party_[who].push_back(k);
  }

  // The creditors and debtors in name order, with their record and whether their
  // mark is set.
  std::vector<std::tuple<party, uint32_t, bool>> parties() {
    std::vector<std::tuple<party, uint32_t, bool>> out;
    // The select column may be absent from the table; then no party counts as marked.
    const bool marks = act_.column("select") >= 0;
    act_.set_order("");
    act_.scan([&](table::area& a) {
      const std::string t = a.text("am_type");
      if (t != "0602" && t != "1004") return;
      party p{a.text("am_code"), a.text("am_name"), a.text("am_town"), a.text("am_tin"),
              a.column("am_cst") >= 0 ? a.text("am_cst") : std::string()};
      out.emplace_back(std::move(p), a.recno(), marks && !a.text("select").empty());
    });
    // Names compare without regard to case. The sort is stable after a scan in record order, so
    // parties of equal name stay in record order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      return base::upper(std::get<0>(a).name) < base::upper(std::get<0>(b).name);
    });
    return out;
  }

  // Compares two yes-or-no answers: pending fits an empty number (true == true), received fits a
  // filled one (false == false).
  bool status_fits(const std::string& form) const {
    return q_.status == form_status::both || (q_.status == form_status::pending) == form.empty();
  }

  std::vector<party_row> rows_of(const party& p) {
    std::vector<party_row> rows;
    const auto mine = by_party_.find(p.code);
    if (mine == by_party_.end()) return rows;
    // One bill gives at most one row, however many legs its voucher has. The bill amount is summed
    // over all legs in the period, so it does not matter whether the party's leg comes before or
    // after the form line.
    for (const bill_key& k : mine->second) {
      party_row r;
      bool found = false;
      for (uint32_t n : voucher_legs(vou_, std::get<0>(k), std::get<1>(k), std::get<2>(k))) {
        vou_.go(n);
        const base::date d = vou_.day("vou_date");
        if (d < q_.fdt || d > q_.tdt) continue;
        const std::string code = vou_.text("vou_acode"), tct = base::upper(vou_.text("vou_tct"));
        const decimal amt = vou_.number("vou_amt");
        const bool debit = base::upper(vou_.text("vou_dc")) == "D";
        // A sale counts debit legs only, while a purchase takes the leg in either direction. The
        // leg must be the party's own with type T, or the cash account's with type C.
        if ((!sale_ || debit) && ((tct == "T" && code == p.code) || (tct == "C" && code == cash_)))
          r.bamt += amt;
        // The status is tested per line, so a voucher without a fitting line leaves found unset
        // and drops out below. If several lines fit, the last one supplies the amount, text and
        // number.
        if (bearing_.count(code) && status_fits(vou_.text("sale_form"))) {
          found = true;
          r.samt = amt;
          r.bno = vou_.text("vou_desc", table::trimmed::right).substr(0, 25);
          r.sform = vou_.text("sale_form", table::trimmed::right).substr(0, 15);
          r.day = d;
        }
      }
      if (found) rows.push_back(std::move(r));
    }
    // Puts each quarter's sum on its last row. With rows in quarters 1, 1, 2 and form amounts 100,
    // 50, 30, the first stays zero, the second gets 150 and the third 30. The sum is over samt,
    // whereas the party totals add bamt.
    for (size_t i = 0; i < rows.size(); ++i) {
      const int qt = parts::quarter_of(rows[i].day);
      if (i + 1 < rows.size() && parts::quarter_of(rows[i + 1].day) == qt) continue;
      decimal sum;
      for (size_t j = 0; j <= i; ++j)
        if (parts::quarter_of(rows[j].day) == qt) sum += rows[j].samt;
      rows[i].qtr = sum;
    }
    return rows;
  }

  // Writes the party's block; returns its bill amount.
  decimal block(const party& p) {
    // A party without rows prints nothing and returns a zero total, so write() may call this for
    // everyone.
    const std::vector<party_row> rows = rows_of(p);
    decimal run;
    bool names = true;
    for (const party_row& r : rows) {
      // Zero lines means that a fresh page is due with nothing to carry: either the first page, or
      // the last block ended low on its page.
      if (out_.lines() == 0) {
        heading();
      } else if (out_.above(58)) {
        // run does not yet hold the row about to be printed, so both pages show the same figure:
        // after 500, a row of 200 prints 500 carried, 500 brought forward, and 700 at the end.
        out_.line(rule_text);
        out_.line(total_line("T O T A L C/F ---->", 40, run));
        out_.line(rule_text);
        heading();
        out_.line(total_line("T O T A L B/F ---->", 40, run));
        out_.count(1);
        // Repeats name, town and tax number on the new page, so its rows can be read without the
        // page before.
        names = true;
      }
      out_.line("! " + fit(names ? p.name : "", 35) + "!" + fit(r.bno, 25) + "!" + r.day.dmy() +
                " !" + parts::money(r.bamt, 11, true) + " !" + std::string(11, ' ') + " !" +
                parts::money(r.qtr, 12) + " !" + fit(r.sform, 17) + "!");
      out_.count(1);
      // Town and tax number take lines of their own under the party's first row on the page, so
      // these two must be counted as well. The TIN is preferred, with the CST number used if it is
      // empty.
      if (names) {
        out_.line("! " + fit(p.town, 35) + blank_cols);
        out_.line("! " + fit("CST/TIN No. " + (p.tin.empty() ? p.cst : p.tin), 35) + blank_cols);
        out_.count(2);
        names = false;
      }
      run += r.bamt;
    }
    if (!rows.empty()) {
      out_.line(rule_text);
      out_.line(total_line("T O T A L :->", 40, run));
      out_.line(rule_text);
      out_.count(3);
      // Resetting the count makes the next party that has rows start with heading(), so a block
      // does not begin near the foot of the page.
      if (out_.above(50)) out_.set_lines(0);
    }
    return run;
  }

  // column is the place, counted from 1, where the label starts, and must be at least 2, or the
  // unsigned blank count wraps. With 40, the mark and 38 blanks fill 39 places. Cutting to 63 puts
  // the next divider in place 64, where the detail lines have the one before the date.
  std::string total_line(const std::string& label, int column, const decimal& amt) const {
    std::string l = "!" + std::string(size_t(column - 2), ' ') + label;
    l = fit(l, 63) + "!" + std::string(11, ' ') + "!" + parts::money(amt, 11, true) + " !" +
        std::string(11, ' ') + " !" + std::string(13, ' ') + "!" + std::string(17, ' ') + "!";
    return l;
  }

  std::string title() const {
    const std::string form = std::string(sale_ ? "Sale Form-" : "Form-") + base::upper(q_.letter);
    switch (q_.status) {
      case form_status::pending:
        return "[ Pending " + form + " List ]";
      case form_status::received:
        return "[ Received " + form + "List ]";
      default:
        return "[ Complete Detail " + form + " List ]";
    }
  }

  void heading() {
    // The feed goes between pages only; before the first page there is nothing to eject.
    if (out_.page() >= 1) out_.form_feed();
    const int pg = out_.new_page(false);
    using ledger::books::centre;
    out_.line(c_.normal + c_.boldon + c_.doubon + centre(base::alltrim(ctx_.company.org_name), 40) +
              c_.boldoff + c_.douboff);
    for (const std::string* a :
         {&ctx_.company.org_add1, &ctx_.company.org_add2, &ctx_.company.org_add3})
      out_.line(c_.doubon + centre(base::alltrim(*a), 40) + c_.douboff);
    out_.line(base::padl("Page # " + base::padl(std::to_string(pg), 4), 80));
    out_.line(centre("From : " + q_.fdt.dmy() + " To " + q_.tdt.dmy(), 80));
    // The cond code follows the title, so it is in force for the wide table lines; the normal code
    // at the top of the next page comes before the 80-column heading.
    out_.line(centre(title(), 80) + c_.cond);
    out_.line(rule_text);
    out_.line(head_text);
    out_.line(rule_text);
    // Must not be zero, which block() takes as a page without a heading.
    out_.set_lines(8);
  }

  // All marks go into one document, so they are posted together. Balances, stock and account
  // checks are switched off because only the select column changes.
  void clear_marks(const std::vector<uint32_t>& marked) {
    if (marked.empty()) return;
    ledger::posting post(s_, fs_);
    ledger::document d;
    d.balances = d.stock = false;
    d.check_accounts = false;
    ledger::table_writes w{"actmst"};
    for (uint32_t r : marked) w.updates.push_back({r, {{"select", table::value("")}}});
    d.tables.push_back(std::move(w));
    post.post(d);
  }

  table::session& s_;
  const runtime::context& ctx_;
  const form_list_request& q_;
  bool sale_;
  codes c_;
  table::filesystem& fs_;
  table::area &vou_, &act_;
  parts::accounts names_;
  std::set<std::string> bearing_;
  std::string cash_;
  // Maps each bill to its party code; by_party_ is the same data turned round.
  std::map<bill_key, std::string> bills_;
  std::map<std::string, std::vector<bill_key>> by_party_;
  platform::text_report out_;
};

std::string write_file(table::session& s, const runtime::context& ctx, const form_list_request& q,
                       form_side side, table::filesystem& fs) {
  // Building the text also clears the marks, so that has happened before the file is saved.
  const std::string text = form_list_text(s, ctx, q, side, fs);
  const std::string file =
      platform::report_path(side == form_side::sale ? "SALEFORM" : "PURFORM", "Prn").string();
  platform::text_report out;
  out.put(text);
  out.save(file);
  return file;
}

}  // namespace

std::string form_list_text(table::session& s, const runtime::context& ctx,
                           const form_list_request& q, form_side side, table::filesystem& fs) {
  return form_list(s, ctx, q, side, fs).write();
}

std::vector<letter_line> formltr_lines(table::session& s, const runtime::context& ctx,
                                       const form_list_request& q, table::filesystem& fs) {
  // Works on a copy because the caller's status must not matter: letters go out for pending forms
  // only. The copy outlives the form_list that refers to it.
  form_list_request p = q;
  p.status = form_status::pending;
  return form_list(s, ctx, p, form_side::sale, fs).letters();
}

platform::report_document formltr(table::session& s, const runtime::context& ctx,
                                  const form_list_request& q, base::date subdt,
                                  table::filesystem& fs) {
  // Looked up before any table is read, so a missing layout fails without touching tmpltr.
  const auto file = platform::find_layout(platform::layout_folder(), "formltr");
  if (!file) throw base::failure("Report layout formltr is not found");
  const std::vector<letter_line> lines = formltr_lines(s, ctx, q, fs);
  // A cursor left open by an earlier run is closed first, so that its name is free again.
  if (s.used("tmpltr")) s.close("tmpltr");
  table::structure l;
  l.add("pcode", 'C', 4);
  l.add("pname", 'C', 60);
  l.add("ptown", 'C', 25);
  l.add("bill", 'C', 25);
  l.add("bdate", 'D', 8);
  l.add("amt", 'N', 12, 2);
  l.add("fletter", 'C', 1);
  table::area& c = s.create_cursor("tmpltr", l);
  const std::string letter = base::upper(base::alltrim(q.letter));
  for (const letter_line& x : lines)
    c.append({{"pcode", table::value(x.code)},
              {"pname", table::value(x.name)},
              {"ptown", table::value(x.town)},
              {"bill", table::value(x.bill)},
              {"bdate", x.day},
              {"amt", x.amt},
              {"fletter", table::value(letter)}});
  // Appending leaves the cursor at its end, so it is put back on the first row for the report.
  c.go_top();
  platform::report_input in;
  in.cursor = &c;
  in.variables = {{"ORG_NAME", table::value(base::alltrim(ctx.company.org_name))},
                  {"SUBDT", table::value(subdt)}};
  return platform::run_report(platform::report_layout::load(*file), in);
}

std::string formremp(table::session& s, const runtime::context& ctx, const form_list_request& q,
                     table::filesystem& fs) {
  return write_file(s, ctx, q, form_side::purchase, fs);
}

std::string formrem(table::session& s, const runtime::context& ctx, const form_list_request& q,
                    table::filesystem& fs) {
  return write_file(s, ctx, q, form_side::sale, fs);
}

}  // namespace vemo::vat
