/*
 * Holds the rules of a two-leg entry and its save. The cash, number and narration helpers work
 * independently of each other; save_direct runs its own chain of tests, each returning early with
 * its message, and then hands one voucher with two opposite legs to the posting. The entry_memory
 * it is given carries type and narration from one save to the next.
 */
#include "ledger/books/legentry.h"

#include <optional>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/receipts/records.h"
#include "ledger/voucher.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padl;
using base::rtrim;

// The start of the year decides, not the voucher's date: a year from 1 April 2015 gives 20000, one
// from 1 April 2016 gives 10000.
decimal cash_limit(base::date year_start) {
  return year_start < base::date(2016, 4, 1) ? decimal(20000) : decimal(10000);
}

std::string cash_limit_message(base::date year_start) {
  return "More then " + cash_limit(year_start).str(2) + " not allowed to Pay/Rec from Pary";
}

// The limit itself still passes: in a year from 1 April 2016, 10000.00 gives no warning and
// 10000.01 does.
bool over_cash_limit(std::string_view type, const decimal& amt, base::date year_start) {
  return type == "C" && amt > cash_limit(year_start);
}

decimal cash_in_hand(table::session& s, std::string_view cash) {
  return balance_of(s, cash, {}, closing_legs::counted).closing();
}

decimal cih2(table::session& s, std::string_view cash, base::date d) {
  return balance_to(s, cash, d, closing_legs::counted);
}

// The amount keeps its own sign beside the side, so -50 reads "-50.00 CR"; zero reads CR here but
// DR in date_cash_text.
std::string cih_text(const decimal& amt) {
  return padl(amt.str(2), 12) + (amt.sign() > 0 ? " DR" : " CR");
}

std::string date_cash_text(const decimal& amt) {
  return padl(amt.str(2), 12) + (amt.sign() < 0 ? " CR" : " DR");
}

long long proposed_number(table::session& s, base::date d) {
  return highest_voucher(data::open(s, "vou_trn"), d) + 1;
}

// dow() counts from 1 for Sunday, hence the shift by one; an empty date gives an empty text.
std::string weekday(base::date d) {
  static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return d.empty() ? std::string() : names[(d.dow() - 1) % 7];
}

namespace {

// VAL() of the text is above zero.
bool begins_with_number(std::string_view t) { return decimal::val(t).sign() > 0; }

// The standard narration of `word`: sn_name trimmed, or nothing.
std::optional<std::string> standard(table::area* stdnar, std::string_view word) {
  if (!stdnar) return std::nullopt;
  // The caller's record is remembered and restored after the scan; 0 means the table stood at its
  // end and there is no record to return to.
  const uint32_t at = stdnar->eof() ? 0 : stdnar->recno();
  if (stdnar->find_order("sn_code")) data::set_order(*stdnar, "sn_code");
  std::optional<std::string> out;
  for (stdnar->go_top(); !stdnar->eof(); stdnar->skip())
    if (rtrim(stdnar->get("sn_code").text()) == word) {
      out = alltrim(stdnar->get("sn_name").text());
      break;
    }
  if (at) stdnar->go(at);
  return out;
}

}  // namespace

narration_shortcut leave_narration(table::area* stdnar, std::string_view typed, std::string_view last) {
  narration_shortcut r;
  std::string t = rtrim(typed);
  // A blank box repeats the last narration, which then passes through the same expansions as typed
  // text.
  if (alltrim(t).empty()) t = rtrim(last);
  const std::string a = alltrim(t);
  if (!a.empty() && a[0] == '.') {
    const size_t blank = a.find(' ');
    const std::string word = a.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : a.substr(blank + 1);
    // The dot belongs to the word looked up: ".ab paid" searches for ".ab" and appends "paid". An
    // unknown word leaves the text as it was.
    if (auto name = standard(stdnar, word)) t = *name + " " + rest.substr(0, 50);
    r.text = t;
    return r;
  }
  // "123" becomes "CM NO. 123 " and is checked in that form; "0123" becomes "R.NO. 123 " with no
  // check; "123456" becomes "CH. NO. 123456" and is checked by its digits alone.
  if (!a.empty() && a.size() <= 5 && begins_with_number(a)) {
    if (a[0] == '0') {
      t = "R.NO. " + decimal::val(a).normalized().str() + " ";
    } else {
      t = "CM NO. " + a + " ";
      r.check = t;
    }
  } else if (a.size() == 6 && begins_with_number(a)) {
    t = "CH. NO. " + a;
    r.check = a;
  }
  r.text = t;
  r.refused = alltrim(t).empty();
  return r;
}

direct_saved save_direct(table::session& s, runtime::context& ctx, entry_memory& m,
                         const direct_entry& e, table::filesystem& fs) {
  // The outcome starts as refused, so the early returns below need only fill in the message.
  direct_saved r;
  const std::string own = alltrim(e.account);
  const std::string cash = alltrim(ctx.company.org_cc);
  if (e.type != 'C' && e.type != 'J') {
    r.line1 = cash_or_journal;
    return r;
  }
  if (e.type == 'J') {
    // Another existing account than the statement's own.
    const std::string contra = alltrim(e.contra);
    table::area& act = data::open(s, "actmst");
    const uint32_t at = act.eof() ? 0 : act.recno();
    bool known = false;
    if (!contra.empty() && contra != own) {
      data::set_order(act, "act_code");
      known = act.seek(table::value(base::padr(contra, 4)));
    }
    if (at) act.go(at);
    if (!known) {
      r.line1 = enter_contra;
      return r;
    }
  } else if (own == cash) {
    // Both legs would fall on the cash account.
    r.line1 = cash_or_journal;
    return r;
  }
  // Kept before the amount, date and lock tests, so an entry they turn away still changes the
  // memory.
  m.jc = e.type;
  m.oldnar = alltrim(e.narration);
  const decimal amt = e.debit + e.credit;
  if (amt.is_zero()) {
    r.what = direct_outcome::nothing;
    return r;
  }
  if (e.day.empty() || e.day < ctx.year.org_fdt || e.day > ctx.year.org_end) {
    r.line1 = date_out_of_range;
    return r;
  }
  const std::string type = e.type == 'C' ? "CV" : "JV";
  if (period_locked(s, type, e.day)) {
    r.line1 = period_is_locked;
    return r;
  }
  if (receipts::book_closing_exists(data::open(s, "vou_trn"))) {
    r.line1 = receipts::book_closed1;
    r.line2 = receipts::book_closed2;
    return r;
  }
  // The debit field decides the side of the statement's account and the other leg takes the
  // opposite: debit 500 and credit 0 give D 500 on `own` and C 500 on the contra.
  const bool debit = e.debit.sign() != 0;
  const std::string tct = e.type == 'C' ? "C" : "T";
  auto leg = [&](const std::string& code, bool dr) -> table::changes {
    return {{"vou_tct", table::value(tct)},
            {"vou_dc", table::value(dr ? "D" : "C")},
            {"vou_desc", table::value(m.oldnar)},
            {"vou_amt", amt},
            {"vou_acode", table::value(base::padr(code, 4))}};
  };
  voucher v;
  v.key = {e.day, type, 0};
  v.legs = {leg(own, debit), leg(e.type == 'C' ? cash : alltrim(e.contra), !debit)};
  v.running_totals = false;
  postings p(s, ctx, fs);
  r.number = p.add(v).number;
  r.what = direct_outcome::saved;
  table::area& vou = data::open(s, "vou_trn");
  // The key starts with the date, so the last row holds the latest one; without rows org_tdt keeps
  // its value. The ledger form's date checks use org_tdt as their upper bound.
  data::set_order(vou, "vtdtypno");
  vou.go_bottom();
  if (!vou.eof()) ctx.year.org_tdt = vou.get("vou_date").day();
  ctx.doc.tdt = ctx.year.org_tdt;
  return r;
}

}  // namespace vemo::ledger::books
