/*
 * Builds the on-screen ledger of one account and the side panel with the other legs of a voucher.
 * build_actdet takes the opening and the period's sums from the shared balance routine, then walks
 * the legs once, adding each to a running balance and writing it to two cursors: finished text
 * lines for display and separate columns for print. amount_text, balance_text and wrap shape the
 * text and serve the printed statement as well. Positive balances are debits and negative ones
 * credits.
 */
#include "ledger/books/actdet.h"

#include <utility>

#include "base/text.h"
#include "data/cursors.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/balance.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/book_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

std::string display_line(const std::string& date, const std::string& narr, const decimal& dr,
                         const decimal& cr, const std::string& bal) {
  // 10 + 2 + 45 + 1 + 12 + 1 + 12 + 1 + 15 makes 99 characters, which fits the 120 of narr.
  return padr(date, 10) + "  " + padr(narr, 45) + " " + amount12(dr) + " " + amount12(cr) + " " +
         bal;
}

std::string side(const decimal& x) { return x.sign() > 0 ? "DR" : x.sign() < 0 ? "CR" : ""; }

}  // namespace

std::string amount_text(const decimal& x) { return right(x.str(2), 12); }

std::string balance_text(const decimal& x) {
  // Zero has no side, so it gets its own text of the same 15 characters. Otherwise the sign turns
  // into the suffix: -1250.5 gives 1250.50 padded to 12, then " CR".
  if (x.is_zero()) return "     - NIL -   ";
  return amount_text(x.sign() < 0 ? -x : x) + (x.sign() > 0 ? " DR" : " CR");
}

std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  wrap(text, width, lines);
  return lines;
}

// Fills each line with as many words as fit. `width` must be at least 1, since the cutting loop
// takes that many characters off a long word per pass, and `text` must not point into `lines`,
// whose strings are overwritten. With a width of 5, "ab cdefghi j" gives "ab", "cdefg" and "hi j".
void wrap(std::string_view text, std::size_t width, std::vector<std::string>& lines) {
  size_t n = 0;  // the lines made
  const auto next = [&lines, &n]() -> std::string& {
    // Strings left from an earlier call are cleared and used again; one is added when they run
    // out. That may move the vector's storage, so the code below reaches the open line by index
    // and keeps no reference to it.
    if (n == lines.size()) lines.emplace_back();
    lines[n].clear();
    return lines[n++];
  };
  // The line being filled is the last one made while `open`.
  bool open = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t sp = rest.find(' ');
    std::string_view word = rest.substr(0, sp);
    rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
    // Repeated blanks give empty words, which are dropped.
    if (word.empty()) continue;
    while (word.size() > width) {
      // A cut piece fills its line, so the remainder starts a line of its own, which later words
      // may join.
      open = false;
      next().assign(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (open && lines[n - 1].size() + 1 + word.size() <= width) {
      lines[n - 1] += ' ';
      lines[n - 1] += word;
    } else {
      next().assign(word);
      open = true;
    }
  }
  // Blank text still gives one empty line, on which callers reading lines[0] depend.
  if (n == 0) next();
  // Drops the strings left over when the previous call made more lines.
  lines.resize(n);
}

statement build_actdet(table::session& s, std::string_view code_in, base::date from, base::date to,
                       bool opening) {
  statement st;
  const std::string code = padr(base::alltrim(code_in), 4);
  table::area* shown = s.find("actdet");
  if (!shown) shown = &data::create_actdet(s);
  shown->zap();
  table::area& lgr = s.create_cursor("tmplgr", data::layout({{"date", 'D'},
                                                             {"dc", 'C', 2},
                                                             {"desc", 'C', 80},
                                                             {"dr", 'N', 16, 2},
                                                             {"cr", 'N', 16, 2},
                                                             {"netbal", 'N', 16, 2},
                                                             {"type", 'C', 2}}));
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  data::set_order(act, "act_code");
  const bool found = act.seek(value(code));
  decimal bal;
  if (found) {
    st.sub = rtrim(act.get("am_sub").text());
    st.name = rtrim(act.get("am_name").text());
    st.town = rtrim(act.get("am_town").text());
    st.actname = base::alltrim(act.get("am_name").text()) + " " + base::alltrim(st.town);
    const period_balance b = statement_balance(vou, code, act.get("am_obal").number(), from, to);
    bal = b.opening;
    st.tot_dr = b.debit;
    st.tot_cr = b.credit;
  }
  // This drops the starting balance alone; the period's debit and credit sums in `st` stay.
  if (!opening) bal = decimal();
  if (found && !bal.is_zero()) {
    const decimal op = bal.sign() < 0 ? -bal : bal;
    shown->append({{"narr", value(display_line(
                                from.dmy(), "OPENING BALANCE :", bal.sign() > 0 ? op : decimal(),
                                bal.sign() < 0 ? op : decimal(), balance_text(bal)))}});
    lgr.append({{"date", value(from)},
                {"dc", value(side(bal))},
                {"desc", value(std::string(bal.sign() > 0 ? "TO " : "BY ") + "OPENING BALANCE")},
                {"dr", bal.sign() > 0 ? op : decimal()},
                {"cr", bal.sign() < 0 ? op : decimal()},
                {"netbal", op},
                {"type", value("OP")}});
    (bal.sign() > 0 ? st.tot_dr : st.tot_cr) += op;
  }
  if (found) {
    each_leg(vou, code, [&](const account_leg& g) {
      if (g.date < from || g.date > to) return;
      const decimal& a = g.amt;
      bal += g.debit ? a : -a;
      const std::string narr = narration(g);
      const std::vector<std::string> lines = wrap(narr, 45);
      shown->append({{"narr", value(display_line(g.date.dmy(), lines[0], g.debit ? a : decimal(),
                                                 g.debit ? decimal() : a, balance_text(bal)))},
                     {"vou_no", decimal(static_cast<long long>(g.no))},
                     {"vou_date", value(g.date)},
                     {"vou_type", value(g.type)}});
      // Continuation rows carry text alone, padded to the same 99 characters, without voucher
      // number, date or type.
      for (std::size_t i = 1; i < lines.size(); ++i)
        shown->append(
            {{"narr", value(std::string(12, ' ') + padr(lines[i], 45) + std::string(42, ' '))}});
      // Here dc is the side of the running balance, not of the leg: a debit of 200 on a balance of
      // 500 CR gives dr 200, netbal 300 and dc CR.
      lgr.append({{"date", value(g.date)},
                  {"dc", value(side(bal))},
                  {"desc", value(narr.substr(0, 80))},
                  {"dr", g.debit ? a : decimal()},
                  {"cr", g.debit ? decimal() : a},
                  {"netbal", bal.sign() < 0 ? -bal : bal},
                  {"type", value(g.type)}});
    });
  }
  // For a missing account the balance is still zero here, which gives the NIL text.
  st.tot_bal = balance_text(bal);
  if (found) act.seek(value(code));
  shown->go_top();
  lgr.go_top();
  return st;
}

std::array<std::string, 5> other_legs(table::session& s, const voucher_key& k,
                                      std::string_view own, std::string_view cash) {
  return other_legs(data::open(s, "vou_trn"), data::open(s, "actmst"), k, own, cash);
}

std::array<std::string, 5> other_legs(table::area& vou, table::area& act, const voucher_key& k,
                                      std::string_view own_in, std::string_view cash_in) {
  std::array<std::string, 5> out;
  const std::string own = rtrim(own_in), cash = rtrim(cash_in);
  data::set_order(act, "act_code");
  std::vector<uint32_t> rows;
  // The walk stops at the first row with another day, type or number, so it needs an order that
  // keeps the legs of a voucher together.
  data::set_order(vou, "vtdtypno");
  if (vou.seek(value(k.text())))
    for (;
         !vou.eof() && vou.get("vou_date").day() == k.day &&
         rtrim(vou.get("vou_type").text()) == k.type && vou.get("vou_no").number() == decimal(k.no);
         vou.skip())
      rows.push_back(vou.recno());
  std::size_t next = 0;
  for (uint32_t r : rows) {
    vou.go(r);
    const std::string code = rtrim(vou.get("vou_acode").text());
    // Tested before `own`: when the ledger shown is that of the cash account itself, its leg is
    // passed over and the clearing line stays empty.
    if (code == cash) continue;
    const base::date clear =
        vou.column("vou_cleaon") >= 0 ? vou.get("vou_cleaon").day() : base::date();
    const std::string cleared = clear.empty() ? "" : "Clear on " + clear.dmy();
    if (code == own) {
      out[4] = cleared;
      continue;
    }
    // Goes on instead of ending the loop, because the own leg with its clearing date may come
    // after the fourth other leg.
    if (next >= 4) continue;
    // The line is taken before the lookup, so a leg whose account is not in actmst leaves it
    // empty.
    std::string& l = out[next++];
    if (!act.seek(value(padr(code, 4)))) continue;
    l = padr(rtrim(act.get("am_name").text()), 35) + " " +
        amount_text(vou.get("vou_amt").number()) + " " + rtrim(vou.get("vou_dc").text()) + "  " +
        cleared;
  }
  return out;
}

}  // namespace vemo::ledger::books
