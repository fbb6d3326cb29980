// The balance sheet: groups of accounts by nature, liabilities and assets side by
// side, the capital schedule's rows, and the difference of the two totals.
#include <string>

#include "base/text.h"
#include "ledger/finals/trad.h"
#include "ledger/finals/trad_rows.h"

namespace vemo::ledger::finals {

namespace {

std::string amount12(const decimal& x) { return base::padl(x.str(2), 12); }
// Text that is too long is cut to w; an odd spare space goes to the right. The 16 characters of
// "LOSS AS PER P&L " in 35 get 9 spaces before and 10 after.
std::string centred(const std::string& s, size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  const size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}
// A movement line: the text and the amount right-aligned in 35 characters.
std::string movement(const std::string& text, const decimal& x) {
  // "OP. BALANCE:- " is 14 characters and the amount 12, so 9 spaces go in front to make 35.
  return base::padl(text + amount12(x), 35);
}
std::string titled(const account& a) {
  const std::string sub = base::trim(a.sub);
  return "     " + (sub.empty() ? std::string() : sub + " ") + a.name;
}

// One side of the balance sheet while it is built.
struct side {
  // Refers to the run's own vector, so each row added here is at once in r.liab or r.assets.
  // Account amounts stand in inner and group totals in amt; the closing sums add amt alone, so
  // nothing in inner is counted twice.
  std::vector<side_row>& rows;
  int roman = 0;
  std::string label;
  // The number is taken when a heading is written, so a group that is absent leaves no gap in the
  // numbering.
  void heading(const std::string& text, bool spaced, decimal lyr = decimal()) {
    if (spaced) plain("");
    static const char* labels[] = {"I.  ", "II. ", "III.", "IV. ", "V.  ", "VI. "};
    ++roman;
    if (roman >= 1 && roman <= 6) label = labels[roman - 1];
    side_row r;
    r.head = "Y";
    r.text = label + text;
    r.flag = "BS";
    r.lyr = lyr;
    rows.push_back(std::move(r));
  }
  // The returned reference points into the vector and holds only until the next row is added;
  // callers set code, lyr or amt on it before that.
  side_row& plain(const std::string& text, const decimal& inner = decimal()) {
    side_row r;
    r.text = text;
    r.inner = inner;
    r.flag = "BS";
    rows.push_back(std::move(r));
    return rows.back();
  }
  side_row& of(const account& a, const decimal& inner) {
    side_row& r = plain(titled(a), inner);
    r.code = a.code;
    r.lyr = base::abs(a.lybal);
    return r;
  }
  // Writes the group's total on whichever row is last, so it must be called before another group
  // adds its heading.
  void total(const decimal& t) {
    if (!rows.empty()) rows.back().amt = t;
  }
};

// A code without an entry gives zero, which callers treat as no provision.
decimal of_tmp(const std::vector<std::pair<std::string, decimal>>& tmp, const std::string& code) {
  for (const auto& [c, x] : tmp)
    if (c == code) return x;
  return decimal();
}

}  // namespace

// Builds both sides from the account balances and from what the run already holds: netpf, clstk,
// and the provisions in inttmp and asstmp. Balances are positive in debit and negative in credit,
// so most groups choose their accounts by sign and negate credits for the liabilities side. The
// rows, captmp and not_tally are emptied first, but dummy is only written over.
void final(final_books& b, run& r) {
  const options& o = r.opt;
  r.liab.clear();
  r.assets.clear();
  r.captmp.clear();
  r.not_tally.reset();
  side L{r.liab}, A{r.assets};

  // Authorised share capital, outside the total.
  if (o.share_cap > decimal()) {
    L.heading("AUTHORISED SHARE CAPITAL", false);
    L.plain("     " + o.share_nar).amt = o.share_cap;
  }

  // Whether the net profit found a row: with capital accounts (partners' or
  // proprietor's) or with reserves in private-limited form.
  bool profit_placed = false;

  // Capital accounts.
  {
    const auto capital = b.of("0200");
    // In private-limited form the capital accounts take no profit; the reserves group below
    // carries it instead.
    const decimal p = yes(o.pvt_yn) ? decimal() : r.netpf;
    if (!capital.empty() && !p.is_zero()) profit_placed = true;
    const auto shares = yes(o.divpf) ? profit_shares(b, p) : std::map<std::string, decimal>();
    // left is the profit not yet given to an account. Each share reduces it, and what remains gets
    // a line of its own after the accounts.
    decimal left = p, total;
    bool headed = false;
    const bool inside = yes(o.capshin);
    for (const account* a : capital) {
      // A zero balance is passed over only when there is no profit to share, since an account
      // without a balance may still receive one.
      if (p.is_zero() && a->bal.is_zero()) continue;
      decimal posted, salary, additions, drawings;
      // Every debit counts as drawings, whatever its text. Credits are tested for interest before
      // salary, so one holding both words is interest.
      for (const brief_leg& g : b.brief_legs(a->code)) {
        if (g.debit)
          drawings += g.amt();
        else if (g.holds(word_interest))
          posted += g.amt();
        else if (g.holds(word_salary))
          salary += g.amt();
        else
          additions += g.amt();
      }
      if (!headed) {
        headed = true;
        L.heading(yes(o.pvt_yn) ? "PAID UP SHARE CAPITAL"
                                : std::string(capital.size() == 1 ? "PROPRIETOR " : "PARTNERS ") +
                                      "CAPITAL A/C",
                  false);
      }
      L.of(*a, decimal());
      captmp_row c;
      c.code = a->code;
      c.name = a->name;
      c.op_amt = a->obal;
      c.int_p = a->intt;
      decimal cl = base::abs(a->obal);
      // cl is kept positive in credit here, opposite to the account balances, so an opening debit
      // has to be turned negative.
      if (a->dc == "D") cl = -cl;
      if (inside) L.plain(movement("OP. BALANCE:- ", cl));
      if (!additions.is_zero()) {
        cl += additions;
        c.add_amt = additions;
        if (inside) L.plain(movement("ADDITION   :- ", additions));
      }
      // Interest provided by the run is marked with a star in the schedule; interest already
      // posted in the books is printed without one.
      const decimal provided = of_tmp(r.inttmp, a->code);
      if (!provided.is_zero()) {
        cl += provided;
        c.int_amt = provided;
        if (inside) L.plain(movement("*INTEREST   :- ", base::abs(provided)));
      }
      if (!posted.is_zero()) {
        cl += posted;
        c.int_amt = posted;
        if (inside) L.plain(movement("INTEREST   :- ", posted));
      }
      if (!salary.is_zero()) {
        cl += salary;
        c.sal_amt = salary;
        if (inside) L.plain(movement("SALARY     :- ", salary));
      }
      decimal share;
      if (auto it = shares.find(a->code); it != shares.end() && !left.is_zero()) {
        share = it->second;
        left -= share;
        cl += share;
        c.pf_amt = share;
        if (inside)
          L.plain(movement(share > decimal() ? "ADD: PROFIT:- " : "LESS:  LOSS:- ", share));
      }
      // The closing balance is printed before the drawings come off. Opening 50000, additions
      // 10000, profit 8000 and drawings 12000 print 68000 here and leave 56000 in cl.
      if (inside) L.plain(movement("CL.BALANCE  :- ", base::abs(cl)));
      if (!drawings.is_zero()) {
        c.draw_amt = drawings;
        if (inside) {
          L.plain(movement("LESS:DRAWINGS:- ", drawings));
          L.plain(std::string(35, '-'));
        }
        cl -= drawings;
      }
      // The last row takes the amount: the account's own row when no movements are shown, else the
      // final line of its schedule.
      r.liab.back().inner = cl;
      total += cl;
      if (cl < decimal()) r.note("CAPITAL A/C " + a->name + " DEBIT BALANCE");
      r.dummy[a->code] = share;
      r.captmp.push_back(c);
      if ((base::abs(a->obal) + additions + drawings + salary + share + cl).is_zero()) {
        r.liab.pop_back();
        r.captmp.pop_back();
      }
    }
    // Without shares the whole profit lands here, otherwise the part no account took. It is
    // printed without its sign, as the text tells profit from loss, but added to the total with
    // it.
    if (!capital.empty() && !left.is_zero()) {
      L.plain(centred(left > decimal() ? "PROFIT AS PER P&L  " : "LOSS AS PER P&L ", 35),
              base::abs(left));
      total += left;
    }
    if (!total.is_zero()) L.total(total);
  }

  // Reserves.
  {
    decimal rr = r.netpf, total;
    bool headed = false;
    for (const account* a : b.of("0300")) {
      if (a->bal.is_zero()) continue;
      if (!headed) {
        headed = true;
        L.heading("RESERVE AND SURPLUS A/C", false, base::abs(a->lybal));
      }
      if (!rr.is_zero() && yes(o.pf_res)) r.dummy[a->code] = rr;
      // The first reserve account with a balance carries the net profit; clearing rr keeps the
      // following ones and the line after the loop from counting it again.
      if (yes(o.pvt_yn)) {
        L.plain(titled(*a), rr);
        total += rr;
        if (!rr.is_zero()) profit_placed = true;
        rr = decimal();
      } else {
        L.plain(titled(*a), base::abs(a->bal));
        // Reserves normally stand in credit, so subtracting raises the total: a balance of -5000
        // adds 5000.
        total -= a->bal;
      }
    }
    if (!rr.is_zero() && yes(o.pf_res)) {
      L.plain(base::padl(rr > decimal() ? "PROFIT AS PER P&L  " : "LOSS AS PER P&L ", 35),
              base::abs(rr));
      total += rr;
      profit_placed = true;
    }
    if (!total.is_zero()) L.total(total);
    if (total < decimal()) r.note("RESERVE & SURPLUS BALANCE DEBIT");
  }

  // A profit with no account to carry it: a group of its own, and the missing
  // account named.
  if (!profit_placed && !r.netpf.is_zero()) {
    L.heading("PROFIT & LOSS A/C", false);
    L.plain(centred(r.netpf > decimal() ? "PROFIT AS PER P&L  " : "LOSS AS PER P&L ", 35),
            base::abs(r.netpf))
        .amt = r.netpf;
    r.note(yes(o.pvt_yn) ? "NO RESERVE A/C (NATURE 0300): P&L SHOWN APART"
                         : "NO CAPITAL A/C (NATURE 0200): P&L SHOWN APART");
  }

  // Secured loans: loans and bank accounts in credit.
  {
    decimal total;
    bool headed = false;
    // The same natures in debit appear under cash and bank balances, so an account changes sides
    // with the sign of its balance.
    for (const char* type : {"0401", "1003"})
      for (const account* a : b.of(type)) {
        if (!(a->bal < decimal())) continue;
        if (!headed) {
          headed = true;
          L.heading("SECURED LOANS", true);
        }
        L.of(*a, -a->bal);
        total -= a->bal;
      }
    if (headed) L.total(total);
  }

  // Unsecured loans.
  {
    decimal total;
    bool headed = false;
    for (const account* a : b.of("0501")) {
      // A loan in debit is reported in a note and gets no row in this group.
      if (a->bal > decimal()) {
        r.note("UN-SECURED " + a->name + " BALANCE DEBIT");
        continue;
      }
      if (a->bal.is_zero()) continue;
      if (!headed) {
        headed = true;
        L.heading("UN-SECURED LOANS", true);
      }
      // The provided interest is added to the loan: a balance of -20000 with 2400 provided shows
      // 22400.
      const decimal amt = -a->bal + (yes(o.pinttd) ? of_tmp(r.inttmp, a->code) : decimal());
      if (yes(o.unsec)) L.of(*a, amt);
      total += amt;
    }
    if (headed) {
      if (yes(o.unsec)) {
        L.total(total);
      } else {
        // Without the list a single row stands for the group, and its code "UNSC" marks it as the
        // schedule's row.
        side_row& s = L.plain("   (AS PER SCHEDULE )");
        s.code = "UNSC";
        s.amt = total;
      }
    }
  }

  // Current liabilities and provisions.
  {
    decimal total;
    bool headed = false;
    auto head = [&] {
      if (!headed) {
        headed = true;
        L.heading("CURRENT LIABILITIES & PROVISIONS", true);
      }
    };
    decimal creditors;
    bool any = false;
    // Both party natures are tested for a credit balance; those in debit are listed as debtors on
    // the assets side.
    for (const char* type : {"0602", "1004"})
      for (const account* a : b.of(type)) {
        if (!(a->bal < decimal())) continue;
        head();
        // A caption without an amount, written once before the first creditor, whether or not the
        // accounts are listed.
        if (!any) L.plain("     SUNDRY CREDITORS");
        any = true;
        if (yes(o.crlst)) L.of(*a, -a->bal);
        creditors -= a->bal;
      }
    if (any && !yes(o.crlst)) L.plain("     (AS PER LIST ATTACHED)", creditors).code = "SDC";
    total += creditors;
    for (const char* type : {"0603", "1006", "1007", "1009"})
      for (const account* a : b.of(type))
        if (a->bal < decimal()) {
          head();
          L.of(*a, -a->bal);
          total -= a->bal;
        }
    // Two natures are merged and put in one order by name. The sort is stable, so of equal names
    // the 0606 account stays first.
    std::vector<const account*> last = b.of("0606");
    for (const account* a : b.of("2100")) last.push_back(a);
    std::stable_sort(last.begin(), last.end(),
                     [](const account* x, const account* y) { return x->name < y->name; });
    for (const account* a : last)
      if (a->bal < decimal()) {
        head();
        L.of(*a, -a->bal);
        total -= a->bal;
      }
    if (headed) L.total(total);
  }

  // Fixed assets.
  {
    decimal total;
    bool headed = false;
    const bool inside = yes(o.depshin);
    for (const account* a : b.of("0800")) {
      decimal posted, additions, sales, depr_legs;
      // posted and depr_legs are the same sum with opposite signs; a debit with the depreciation
      // word reverses an earlier credit.
      for (const brief_leg& g : b.brief_legs(a->code)) {
        if (g.holds(word_depr)) {
          posted += g.debit ? -g.amt() : g.amt();
          depr_legs += g.debit ? g.amt() : -g.amt();
        } else {
          (g.debit ? additions : sales) += g.amt();
        }
      }
      // Takes the posted depreciation back out, giving the value before it. With 100000 opening
      // and 10000 posted, a->bal is 90000 and bal 100000; v then comes to 90000, the same as when
      // 10000 was only computed and a->bal is still 100000.
      const decimal bal = a->bal - depr_legs;
      if (bal.is_zero() && additions.is_zero() && sales.is_zero()) continue;
      if (!headed) {
        headed = true;
        A.heading("FIXED ASSETS", false);
      }
      // Posted depreciation takes precedence; the computed figure is used only when the posted
      // legs sum to zero.
      const decimal d = posted.is_zero() ? of_tmp(r.asstmp, a->code) : posted;
      const decimal v = bal - d;
      if (inside) {
        // code and lyr must be set before the next plain() call, which may move the rows and leave
        // h dangling.
        side_row& h = A.plain("     " + a->name);
        h.code = a->code;
        h.lyr = base::abs(a->lybal);
        A.plain(movement("OP. BALANCE:- ", a->obal));
        if (!additions.is_zero()) A.plain(movement("ADDITION   :- ", additions));
        if (!sales.is_zero()) A.plain(movement("SALE    (-):- ", sales));
        if (d > decimal()) A.plain(movement("DEPR.   (-):- ", d));
        A.plain(movement("CL.BALANCE :- ", base::abs(v)));
        // The dashed line carries the written-down value in inner, and the group's total later
        // goes on the last such line.
        A.plain(std::string(35, '-'), base::abs(v));
      }
      total += v;
    }
    if (headed) {
      if (inside) {
        A.total(total);
      } else {
        side_row& s = A.plain("    ( AS PER SCHEDULE )");
        s.code = "FIX";
        s.amt = total;
      }
    }
  }

  // Current assets.
  {
    decimal total;
    bool headed = false;
    // The heading is written by whichever part first has something to show; the text passed by
    // later calls is ignored.
    auto head = [&](const char* text) {
      if (!headed) {
        headed = true;
        A.heading(text, true);
      }
    };
    if (!r.clstk.is_zero()) {
      head("CURRENT ASSETS ");
      A.plain("     CLOSING STOCK", r.clstk);
      total += r.clstk;
    }
    for (const char* type : {"1006", "1008", "2100"})
      for (const account* a : b.of(type)) {
        if (a->bal > decimal()) {
          head("CURRENT ASSETS ");
          A.of(*a, a->bal);
          total += a->bal;
        } else if (a->bal < decimal() && a->type == "1008") {
          r.note(a->name + " -VE BAL: " + amount12(a->bal));
        }
      }
    // Unlike the creditors, which run nature by nature, the debtors of both natures are merged
    // into one order by name.
    std::vector<const account*> parties = b.of("0602");
    for (const account* a : b.of("1004")) parties.push_back(a);
    std::stable_sort(parties.begin(), parties.end(),
                     [](const account* x, const account* y) { return x->name < y->name; });
    decimal debtors;
    bool any = false;
    for (const account* a : parties) {
      if (!(a->bal > decimal())) continue;
      head("CURRENT ASSETS");
      if (!any) A.plain("     SUNDRY DEBITORS");
      any = true;
      if (yes(o.drlst)) A.of(*a, a->bal);
      debtors += a->bal;
    }
    if (any && !yes(o.drlst)) A.plain("     (AS PER LIST ATTACHED)", debtors).code = "SDD";
    total += debtors;
    if (headed) A.total(total);
  }

  // Cash and bank balances: every cash account, the first as "CASH IN HAND".
  {
    decimal total;
    bool headed = false;
    auto head = [&] {
      if (!headed) {
        headed = true;
        A.heading("CASH & BANK BALANCES ", true);
      }
    };
    const auto cash = in_record_order(b, "1002");
    for (size_t i = 0; i < cash.size(); ++i) {
      const account* a = cash[i];
      if (a->bal.is_zero()) continue;
      head();
      // i is the place among all cash accounts, not among the printed rows: if the first has no
      // balance, no row is called "CASH IN HAND". A negative balance stays on this side and lowers
      // the total.
      if (i == 0) {
        A.plain("     CASH IN HAND", a->bal);
        if (a->bal < decimal()) r.note("CASH IN HAND -VE");
      } else {
        A.of(*a, a->bal);
      }
      total += a->bal;
    }
    for (const char* type : {"0401", "1003"})
      for (const account* a : b.of(type))
        if (a->bal > decimal()) {
          head();
          A.of(*a, a->bal);
          total += a->bal;
        }
    if (headed) A.total(total);
  }

  // Other assets.
  {
    decimal total;
    bool headed = false;
    // The debit side of natures whose credit balances went into current liabilities.
    for (const char* type : {"0603", "1007", "1009", "0606"})
      for (const account* a : b.of(type))
        if (a->bal > decimal()) {
          if (!headed) {
            headed = true;
            A.heading("OTHER ASSETS", true);
          }
          A.of(*a, a->bal);
          total += a->bal;
        }
    if (headed) A.total(total);
  }

  decimal lt, at;
  for (const side_row& x : r.liab) lt += x.amt;
  // The authorised capital has an amt for printing, but is taken off again because it is no part
  // of the balance.
  if (o.share_cap > decimal()) lt -= o.share_cap;
  for (const side_row& x : r.assets) at += x.amt;
  // Both sums are complete before these rows are added, so the total rows cannot count themselves.
  // Each side ends with a blank row and its total.
  for (auto* s : {&r.liab, &r.assets}) {
    side_row sp;
    sp.flag = "TT";
    s->push_back(sp);
    side_row t;
    t.text = "TOTAL RS.....     ";
    t.flag = "TT";
    t.amt = s == &r.liab ? lt : at;
    s->push_back(t);
  }
  r.liab_total = lt;
  r.assets_total = at;
  // Stays empty when the sides agree. The sign tells which is larger: liabilities of 500 against
  // assets of 480 give 20, the reverse -20.
  if (lt != at) r.not_tally = lt - at;
  // The sides are paired last, so that the total rows are included.
  add_pairs(r, sheet_pairs(r.liab, r.assets));
}

}  // namespace vemo::ledger::finals
