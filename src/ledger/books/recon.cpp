/*
 * Loads the legs of one bank account from vou_trn, narrows them to the rows on show, writes a
 * clearing date back to a leg, and prints the reconciliation statement. build comes before show,
 * because show only picks positions among the legs that build loaded. row hands out those same
 * legs, so a date set through set_clearing is seen in the list at once. rec_stat reads vou_trn
 * afresh and does not use the list. Balances are signed, with debit positive, and the sign becomes
 * DR or CR only when text is made.
 */
#include "ledger/books/recon.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bank_legs.h"
#include "ledger/books/book_text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;

// The list has no rows after this until show runs again, and references taken earlier from row no
// longer hold. The code is padded to the four characters of the key, so that "12" is looked up as
// "12" and two blanks and does not also match "123".
void recon_list::build(table::session& s, std::string_view code) {
  table::area& vou = data::open(s, "vou_trn");
  const leg_reader rd(vou);
  legs_.clear();
  shown_.clear();
  prefix_run run(vou, "acdtn", padr(base::rtrim(code), 4));
  run.each([&](uint32_t recno, std::string_view rec) {
    bank_leg l = rd.leg(rec);
    // The record number is not in the bytes given to the reader, so it is added here; set_clearing
    // needs it to find the record again.
    l.recno = recno;
    legs_.push_back(std::move(l));
  });
}

// Keeps positions in legs_ and not copies, in the order of the legs. A leg that gets a clearing
// date while only pending ones are shown stays on show until the next call.
void recon_list::show(recon_view v, bool pending) {
  shown_.clear();
  for (size_t i = 0; i < legs_.size(); ++i) {
    const bank_leg& l = legs_[i];
    if (v == recon_view::debit && !l.debit) continue;
    if (v == recon_view::credit && l.debit) continue;
    if (pending && !l.cleaon.empty()) continue;
    shown_.push_back(i);
  }
}

// Works from the opening balance through the legs without looking at dates or clearing. An opening
// of 1000.00 with a debit of 500.00 and a credit of 200.00 gives 1300.00; a result below zero is a
// credit balance.
decimal year_balance(table::session& s, std::string_view code) {
  table::area& act = data::open(s, "actmst");
  const uint32_t r = row_of_code(act, "act_code", code);
  if (r == 0) return {};
  act.go(r);
  decimal b = act.number("am_obal");
  for_each_leg(data::open(s, "vou_trn"), code,
               [&](const base::date&, bool debit, const decimal& a) {
                 b += debit ? a : -a;
                 return true;
               });
  return b;
}

// The sign is taken off the figure and shown as the side: -1250.50 reads 1250.50 CR. Zero counts
// as DR.
std::string balance_label(const decimal& b) {
  return "BALANCE :- " + padl((b.sign() < 0 ? -b : b).str(2), 12) + (b.sign() < 0 ? " CR" : " DR");
}

std::string party_of(table::session& s, const bank_leg& leg) {
  table::area& other = voucher_lines(s);
  const leg_reader rd(other);
  std::string code;
  for_each_bytes_with_prefix(other, "vtdtypno", voucher_text(leg.date, leg.type, leg.no),
                             [&](uint32_t, std::string_view rec) {
                               // The callback cannot end the scan, so later legs are passed over
                               // once a code is held.
                               if (!code.empty()) return;
                               const bank_leg o = rd.leg(rec, false);
                               if (o.desc == leg.desc && o.amt == leg.amt && o.acode != leg.acode)
                                 code = o.acode;
                             });
  if (code.empty()) return {};
  // A matching leg whose account is missing gives an empty name; the search does not go on to
  // another leg, as it does in statement_party.
  return account_name(s, code).value_or(std::string());
}

// Both ends of the year are allowed. set_clearing does not test the range itself, so this has to
// be asked before it.
std::optional<std::string> clearing_refused(const base::date& d, const runtime::year_vars& y) {
  if (!d.empty() && (d < y.org_fdt || y.org_end < d)) return "Date is Out of Financial Year";
  return std::nullopt;
}

bool set_clearing(table::session& s, bank_leg& leg, const base::date& d) {
  // Under the posting hold no voucher changes between the look and the write.
  posting p(s);
  table::area& vou = p.table("vou_trn");
  const leg_reader rd(vou);
  std::string now;
  // The table may hold fewer records now than when the list was built, so the number is tested
  // before the load.
  if (leg.recno > vou.reccount()) return false;
  // Fresh bytes are compared with those the list holds. A first byte of '*' is the mark of a
  // deleted record.
  vou.data().load(leg.recno, now);
  // Another user's clearing date on the same leg is no change of the voucher.
  if (now.empty() || now[0] == '*' || !rd.same_but_clearing(now, leg.bytes)) return false;
  table::place_kept keep(vou);
  document doc;
  // A clearing date changes no amount and no quantity, so the posting leaves balances and stock
  // out.
  doc.balances = doc.stock = false;
  table_writes w{"vou_trn"};
  w.updates.push_back({leg.recno, {{"vou_cleaon", table::value(d)}}});
  doc.tables.push_back(std::move(w));
  p.post(doc);
  // The stored record is read back, so that the next call on this leg compares with what the table
  // now holds.
  vou.data().load(leg.recno, leg.bytes);
  leg.cleaon = d;
  return true;
}

// An empty date is refused here, unlike in clearing_refused, because the statement compares each
// leg with it.
std::optional<std::string> as_on_refused(const base::date& d, const runtime::year_vars& y) {
  if (d.empty()) return "Enter Date ";
  if (d < y.org_fdt || y.org_end < d) return "Date out of Financial Year";
  return std::nullopt;
}

// A day before org_fdt is returned as it is, and as_on_refused then turns it down.
base::date as_on_default(const base::date& today, const runtime::year_vars& y) {
  return y.org_end < today ? y.org_end : today;
}

namespace {

// A row of tmp_01.
struct stat_row {
  // Section 1 is the book balance, 2 the uncleared debits, 3 the uncleared credits; the number is
  // also the index in rec_stat's sec.
  int s_no = 0;
  // False for the balance row and the headings, which print a blank date and get no party.
  bool entry = false;
  base::date date;
  std::string type;
  long no = 0;
  std::string desc;  // C(45)
  // Signed as it acts on the bank's balance, so the rows can simply be added up.
  decimal amount;
};

// "99,99,99,999.99" without sign; a row's amount is blank at zero, a total is not.
std::string amount15(const decimal& x, bool blank_zero = true) {
  if (x.is_zero() && blank_zero) return std::string(15, ' ');
  return right(base::indian(x.sign() < 0 ? -x : x, 2), 15);
}

// The party of a statement entry: the first other leg of the voucher (tmptrn,
// vtdtypno) whose trimmed narration is `text` and whose account exists.
std::string statement_party(table::session& s, account_names& names, const base::date& d,
                            const std::string& type, long no, const std::string& own,
                            const std::string& text) {
  table::area& other = voucher_lines(s);
  const leg_reader rd(other);
  std::string name;
  bool found = false;
  for_each_bytes_with_prefix(other, "vtdtypno", voucher_text(d, type, no),
                             [&](uint32_t, std::string_view rec) {
                               // A flag is kept apart from the name, because an account with a
                               // blank name also ends the search.
                               if (found) return;
                               const bank_leg o = rd.leg(rec, false);
                               if (o.acode == own || base::alltrim(o.desc) != text) return;
                               if (const auto& n = names(o.acode)) {
                                 name = base::alltrim(*n);
                                 found = true;
                               }
                             });
  return name;
}

std::string cut(std::string_view t, int width) { return padr(t.substr(0, size_t(width)), width); }

}  // namespace

// Goes from the book balance to the bank's by taking back what the bank has not yet passed. With a
// book balance of 10000.00, an uncleared debit of 2000.00 and an uncleared credit of 500.00, the
// last line shows 8500.00 Dr. A missing account still gives a report, with no name and a zero
// balance.
std::filesystem::path rec_stat(table::session& s, const runtime::context& ctx, int mode,
                               const base::date& as_on, std::string_view code) {
  table::area& vou = data::open(s, "vou_trn");
  const leg_reader rd(vou);
  const std::string acode = padr(base::rtrim(code), 4);
  table::area& act = data::open(s, "actmst");
  const uint32_t ar = row_of_code(act, "act_code", acode);
  std::string name;
  decimal book;
  if (ar != 0) {
    act.go(ar);
    name = act.text("am_name", table::trimmed::right);
    book = act.number("am_obal");
  }

  // tmp_01 in its index order: section, then heading before entries, entries as added.
  std::vector<stat_row> sec[4];
  if (ar != 0) {
    prefix_run run(vou, "acdtn", acode);
    run.each([&](uint32_t, std::string_view rec) {
      const bank_leg l = rd.leg(rec, false);
      if (as_on < l.date) return;
      // Cleared or not, a leg up to the date belongs to the book balance, so this stands before
      // the clearing test.
      book += l.debit ? l.amt : -l.amt;
      // A leg cleared after the date was still open on it: one of 28 March cleared on 2 April is
      // listed in a statement as on 31 March.
      if (!l.cleaon.empty() && !(as_on < l.cleaon)) return;
      const int n = l.debit ? 2 : 3;
      // The heading goes in with the first entry, so a section without entries prints nothing.
      if (sec[n].empty())
        sec[n].push_back({n,
                          false,
                          {},
                          {},
                          0,
                          n == 2 ? "Entries Debited, But Not Credit in Bank"
                                 : "Entries Credited, But Not Debit in Bank",
                          {}});
      sec[n].push_back(
          {n, true, l.date, l.type, l.no, cut("   " + l.desc, 45), l.debit ? -l.amt : l.amt});
    });
  }
  // Added last, since the book balance is complete only after the run, yet printed first because
  // the sections print by number.
  sec[1].push_back({1, false, {}, {}, 0, "Balance as on " + as_on.dmy(), book});

  const bool screen = mode == 1;
  platform::text_report r;
  const std::string dashes(96, '-');
  auto hdr = [&] {
    const int page = r.new_page(false);
    r.line(std::string("\x1bP\x12\x1bM") + std::string(10, ' ') +
           centre(base::alltrim(ctx.company.org_name), 76) + "Page # " +
           padl(std::to_string(page), 3));
    r.line("");
    r.line(centre("Reconciliation Statement of " + name, 96));
    r.line("");
    r.line(dashes);
    r.line(
        "Date       | D e s c r i p t i o n                    |          Amount |"
        "           Total | DC |");
    r.line(dashes);
    // Accounts for the seven lines just written, so that the page test below counts the heading
    // too.
    r.count(7);
  };
  hdr();
  decimal balance;
  account_names names(s);
  for (int n = 1; n <= 3; ++n) {
    decimal total;
    for (size_t i = 0; i < sec[n].size(); ++i) {
      const stat_row& row = sec[n][i];
      // The balance runs on through all sections, while the total starts again in each and is
      // printed on the section's last row.
      balance += row.amount;
      total += row.amount;
      std::string text = row.desc;
      if (row.entry) {
        const std::string party =
            statement_party(s, names, row.date, row.type, row.no, acode, base::alltrim(row.desc));
        if (!party.empty()) text = base::alltrim(row.desc) + " " + party;
      }
      const bool last = i + 1 == sec[n].size();
      std::string l = (row.entry ? row.date.dmy() : std::string(10, ' ')) + " | " + cut(text, 40) +
                      " | " + amount15(row.amount) + " | " +
                      (last ? amount15(total, false) : std::string(15, ' ')) + " | " +
                      (last ? (total.sign() < 0 ? "Cr" : "Dr") : "  ") + " |";
      // The key of the voucher follows the 96 printed columns, on screen only.
      if (screen) l += row.date.ymd() + padr(row.type, 2) + padl(std::to_string(row.no), 6);
      r.line(l);
      if (last) total = decimal();
      r.count();
      if (r.reached(58)) {
        r.set_lines(0);
        r.line(padl(" Continued to next page ---", 96, '-'));
        r.form_feed();
        hdr();
      }
    }
  }
  r.line(dashes);
  r.line(std::string(10, ' ') + " | " + padr("Balance :", 40) + " | " + std::string(15, ' ') +
         " | " + amount15(balance, false) + " | " + (balance.sign() < 0 ? "Cr" : "Dr") + " |");
  r.line(dashes);
  if (ctx.year.org_ptr != "L") r.form_feed();
  const auto path = platform::report_path("RECONSIL", ctx.company.org_prn);
  r.save(path);
  return path;
}

}  // namespace vemo::ledger::books
