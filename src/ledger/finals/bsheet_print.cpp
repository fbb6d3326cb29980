/*
 * Turns the rows of a finished run into fixed-width text pages. section_pairs() and sheet_pairs()
 * line up the two sides, walk() prints the pairs and calls heading() when the line counter is 0,
 * and totals() closes the account. The parts share pgno_ and mlno_, so the order of calls decides
 * whether a part opens a page or goes on below the one before. heading() sends no form feed for
 * page 1, so whatever came before must have ended its own page.
 */
#include "ledger/finals/bsheet_print.h"

#include "base/text.h"
#include "ledger/finals/trad_rows.h"

namespace vemo::ledger::finals {

namespace {

// Built byte by byte so that a 0 in the list stays in the string, which a plain character literal
// would cut short.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}
// An odd blank goes to the right: 7 characters in a width of 10 get 1 before and 2 after.
std::string centred(const std::string& s, size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  const size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}
std::string fit(const std::string& s, size_t w) {
  return s.size() >= w ? s.substr(0, w) : s + std::string(w - s.size(), ' ');
}
// An amount in `w` characters with two decimals, blank when 0; stars when too wide.
std::string figure(const decimal& x, int w, int dec = 2) {
  if (x.is_zero()) return std::string(static_cast<size_t>(w), ' ');
  const std::string t = x.str(dec);
  // The sign and the decimals count towards the width: 100 in a width of 5 reads 100.00, six
  // characters, and becomes five stars rather than a cut number.
  if (static_cast<int>(t.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return base::padl(t, w);
}
const char* trad_heads =
    "! PARTICULARS                           !   DETAIL   !   AMOUNT   ! PARTICULARS          "
    "                 !   DETAIL   !   AMOUNT   !";
const char* sheet_heads =
    "! LIABILITIES                           !   DETAIL   !   AMOUNT   ! ASSETS               "
    "                 !   DETAIL   !   AMOUNT   !";

}  // namespace

// The strings are matched to the members of print_codes by position, so their order must follow
// the struct.
print_codes printer_codes() {
  return {bytes({27, 80, 18}), bytes({27, 71}),    bytes({27, 72}),   bytes({15}),
          bytes({18}),         bytes({27, 77}),    bytes({27, 80}),   bytes({27, 14}),
          bytes({27, 16}),     bytes({27, 45, 1}), bytes({27, 45, 0})};
}

std::string bsheet_file(const std::string& org_prn) {
  return platform::report_path("BSHEET", base::alltrim(org_prn)).string();
}

// out, h and r are kept by reference and must outlive the printer. lastfig_ is taken from the
// options once, here, so one layout holds for all its pages.
accounts_print::accounts_print(platform::text_report& out, const print_heading& h, const run& r)
    : out_(out), h_(h), r_(r), lastfig_(yes(r.opt.lastfig)) {}

// 133 characters, or 12 + 133 + 12 = 157 with the last-year columns; pair_line() and totals()
// build to the same widths.
std::string accounts_print::rule() const {
  const std::string mid = "!" + std::string(131, '-') + "!";
  return lastfig_ ? "!-----------" + mid + "-----------!" : mid;
}

void accounts_print::heading(const std::string& title, const std::string& heads) {
  const print_codes& c = h_.codes;
  ++pgno_;
  out_.new_page(false);
  // When profit_and_loss() has just fed the page, the last character is already a form feed, and a
  // second would leave a blank sheet.
  if (pgno_ > 1 && out_.last() != '\f') out_.form_feed();
  out_.line(c.nrl + c.boldon + c.doubon + centred(h_.org_name, 40));
  out_.line(c.boldon + centred(base::trim(h_.org_add1) + " " + base::trim(h_.org_add2), 80));
  out_.line(centred(base::trim(h_.org_add3), 80) + c.boldoff);
  out_.line("");
  out_.line(c.boldon + centred((h_.con ? "Consolidated " : "") + title, 80) + c.boldoff +
            (lastfig_ ? c.elon + c.compon : c.compon));
  out_.line("");
  out_.line(rule());
  out_.line(lastfig_ ? "!LAST YR.FIG" + std::string(heads) + "LAST YR.FIG!" : std::string(heads));
  out_.line(rule());
  // Nine lines have gone out above, so a page takes 50 pairs before walk() finds the counter at 59
  // and breaks.
  mlno_ = 9;
}

void accounts_print::pair_line(const side_row* l, const side_row* r, bool bold_heads) {
  const print_codes& c = h_.codes;
  auto part = [&](const side_row* x) {
    if (!x) return std::string(38, ' ');
    std::string t = fit(x->text, 38);
    // The text is already fitted to 38 characters, so the codes go around it without upsetting the
    // columns.
    if (bold_heads && x->head == "Y") t = c.unlon + c.boldon + t + c.unloff + c.boldoff;
    return t;
  };
  auto nums = [&](const side_row* x) {
    std::string t(1, '!');
    t += figure(x ? x->inner : decimal(), 12);
    t += '!';
    t += figure(x ? x->amt : decimal(), 12);
    t += '!';
    return t;
  };
  std::string s;
  if (lastfig_) {
    s += '!';
    s += figure(l ? base::abs(l->lyr) : decimal(), 11);
  }
  s += "! ";
  s += part(l);
  s += nums(l);
  s += ' ';
  s += part(r);
  s += nums(r);
  if (lastfig_) s += figure(r ? base::abs(r->lyr) : decimal(), 11) + "!";
  out_.line(s);
  ++mlno_;
}

void accounts_print::totals(const side_row* l, const side_row* r) {
  out_.line(rule());
  auto side = [&](const side_row* x) {
    return base::padl(x ? x->text : std::string(), 38).substr(0, 38) + "!" +
           figure(x ? x->inner : decimal(), 12) + "!" + figure(x ? x->amt : decimal(), 12) + "!";
  };
  std::string s;
  if (lastfig_) s += "!           ";
  s += "! ";
  s += side(l);
  s += ' ';
  s += side(r);
  if (lastfig_) s += std::string(11, ' ') + "!";
  out_.line(s);
  out_.line(rule());
  mlno_ += 3;
}

void accounts_print::walk(const section& sec, const std::string& title, const std::string& heads,
                          bool bold_heads) {
  for (const line_pair& p : sec.pairs) {
    if (mlno_ > 58) {
      const std::string mid =
          "!" + std::string(100, '-') + "Contd. Next Page " + std::string(14, '-') + "!";
      out_.line(lastfig_ ? "!-----------" + mid + "-----------!" : mid);
      mlno_ = 0;
    }
    // The counter is 0 at the start of an account or straight after a page break; a section
    // without pairs gets no heading here.
    if (mlno_ == 0) heading(title, heads);
    // A row with no text counts as absent, so its side prints blank, amounts included.
    const side_row* l = p.left && !p.left->text.empty() ? p.left : nullptr;
    const side_row* r = p.right && !p.right->text.empty() ? p.right : nullptr;
    pair_line(l, r, bold_heads);
  }
}

void accounts_print::trading() {
  const options& o = r_.opt;
  if (no(o.trad)) return;
  pgno_ = mlno_ = 0;
  const std::string title = base::trim(h_.td) + " " + r_.dt.dmy();
  // With inc_exp set the trading account is left out and mlno_ is still 0 when profit_and_loss()
  // begins, so the heading comes with its first pair.
  if (!yes(o.inc_exp)) {
    const section td = section_pairs(r_.debit, r_.credit, "TD");
    walk(td, title, trad_heads, false);
    if ((td.left_total && !td.left_total->amt.is_zero()) ||
        (td.right_total && !td.right_total->amt.is_zero()))
      totals(td.left_total, td.right_total);
  }
  if (r_.tdonly) return;
  profit_and_loss();
}

void accounts_print::profit_and_loss() {
  const options& o = r_.opt;
  const std::string title = base::trim(h_.td) + " " + r_.dt.dmy();
  // The counters are not reset: after a trading account of 20 pairs mlno_ is 9 + 20 + 3 = 32, and
  // the first pair follows on the same page without a heading.
  const section pl = section_pairs(r_.debit, r_.credit, "PL");
  walk(pl, title, trad_heads, false);
  totals(pl.left_total, pl.right_total);
  out_.form_feed();
  if (yes(o.pvt_yn)) {
    const std::string pa_title = "PROFIT & LOSS APPROPRIATION A/C " + r_.dt.dmy();
    mlno_ = 0;
    const section pa = section_pairs(r_.debit, r_.credit, "PA");
    walk(pa, pa_title, trad_heads, false);
    totals(pa.left_total, pa.right_total);
    out_.form_feed();
  }
}

void accounts_print::two_sides(const section& s, const std::string& title) {
  pgno_ = mlno_ = 0;
  walk(s, title, trad_heads, false);
  // walk() prints no heading for an empty section, so it is made up here before the totals.
  if (mlno_ == 0) heading(title, trad_heads);
  totals(s.left_total, s.right_total);
}

void accounts_print::balance_sheet() {
  const print_codes& c = h_.codes;
  pgno_ = mlno_ = 0;
  const std::string title = "BALANCE SHEET AS ON " + r_.dt.dmy();
  const section bs = sheet_pairs(r_.liab, r_.assets);
  walk(bs, title, sheet_heads, true);
  if (mlno_ == 0) heading(title, sheet_heads);
  totals(bs.left_total, bs.right_total);
  out_.line(c.nrl + base::padl("For " + base::trim(h_.org_name), 78));
  out_.line("");
  out_.line("");
  out_.line(base::padl("Authorised Signatory", 78));
  if (base::trim(h_.org_ptr) != "L") out_.form_feed();
}

void accounts_print::capital_schedule() {
  const print_codes& c = h_.codes;
  // Not reset, so after a one-page balance sheet the schedule is page 2.
  ++pgno_;
  out_.line(c.nrl + c.boldon + c.doubon + centred(h_.org_name, 40));
  out_.line(centred(base::trim(h_.org_add1) + " " + base::trim(h_.org_add2), 80));
  out_.line(centred(base::trim(h_.org_add3), 80));
  out_.line(c.boldon + centred("SCHEDULE OF CAPITAL A/C AS ON " + r_.dt.dmy(), 80) + c.boldoff);
  out_.line(base::padl("PAGE # " + base::padl(std::to_string(pgno_), 4), 80) + c.elon + c.compon);
  const std::string rule136 = std::string(1, '!') + std::string(134, '-') + '!';
  out_.line(rule136);
  out_.line(
      "! SN.! CAPITAL A/C                      ! OP.BALANCE !  ADDITION  !INTT%!  INTEREST ! "
      "SALARY     ! P.F/LOSS  ! DRAWINGS(-)! Cl.BALANCE !");
  out_.line(rule136);
  decimal sum;
  int sn = 0;
  for (const captmp_row& x : r_.captmp) {
    // op_amt holds a credit as negative, so what raises the capital is subtracted and drawings are
    // added: -1000 - 200 - 50 - 0 - 100 + 300 = -1050, printed as 1050. An account closing at zero
    // gets no line and no serial number.
    const decimal k = x.op_amt - x.add_amt - x.int_amt - x.sal_amt - x.pf_amt + x.draw_amt;
    if (k.is_zero()) continue;
    sum += k;
    std::string line(1, '!');
    line += base::padl(std::to_string(++sn), 3);
    out_.line(line + " ! " + fit(x.name, 33) + "!" + figure(base::abs(x.op_amt), 11) + " !" +
              figure(x.add_amt, 11) + " !" + figure(x.int_p, 5) + "!" + figure(x.int_amt, 10) +
              " !" + figure(x.sal_amt, 11) + " !" + figure(x.pf_amt, 10) + " !" +
              figure(x.draw_amt, 11) + " !" + figure(base::abs(k), 11) + " !");
    out_.line(
        "!    !                                  !            !            !     !           ! "
        "           !           !            !            !");
  }
  if (!sum.is_zero()) {
    out_.line(rule136);
    std::string total(1, '!');
    total += std::string(100, ' ');
    total += "TOTAL:-";
    total += std::string(14, ' ');
    total += '!';
    total += figure(base::abs(sum), 11);
    total += " !";
    out_.line(total);
    out_.line(rule136);
    out_.form_feed();
  }
}

}  // namespace vemo::ledger::finals
