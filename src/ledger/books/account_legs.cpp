/*
 * Decodes an account's legs from the row bytes of vou_trn along tag acdtn and hands them to a
 * callback one at a time, gathering nothing. each_leg walks the account's whole run and
 * each_leg_in the runs of single months; both go through each_leg_of, so a change to the decoding
 * there reaches both. A statement's balance is not summed from these legs but asked of
 * balance_reader.
 */
#include "ledger/books/account_legs.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::decimal;
using namespace row_bytes;

namespace {

const table::field* optional_column(table::area& a, std::string_view name) {
  const int at = a.column(name);
  return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
}

long whole(const decimal& d) {
  try {
    return std::stol(d.str(0));
  } catch (const std::exception&) {
    // stol throws on text without a number and on one beyond the range of long; the leg then
    // carries 0 and the run goes on.
    return 0;
  }
}

// fn(leg) for each leg of `run`, a run of vou_trn along acdtn.
void each_leg_of(table::area& vou, table::prefix_run& run,
                 const std::function<void(const account_leg&)>& fn) {
  const table::structure& l = vou.layout();
  const table::field& date = column_of(vou, "vou_date");
  // Columns are looked up and readers built once per run, ahead of the callback that runs for each
  // row.
  const letter_test debit(column_of(vou, "vou_dc"), l, 'D'), credit(column_of(vou, "vou_dc"), l, 'C');
  const number_reader amt(column_of(vou, "vou_amt"), l), no(column_of(vou, "vou_no"), l);
  const table::field& type = column_of(vou, "vou_type");
  const table::field* desc = optional_column(vou, "vou_desc");
  const table::field* bno = optional_column(vou, "vou_bno");
  const table::field* abc = optional_column(vou, "vou_abc");
  const table::field* sr = optional_column(vou, "vou_sr");
  const table::field* tct = optional_column(vou, "vou_tct");
  const table::field* pno_col = optional_column(vou, "vou_pno");
  const table::field* sptag = optional_column(vou, "vou_sptag");
  std::optional<number_reader> pno;
  if (pno_col) pno.emplace(*pno_col, l);
  // Text and dates straight from the bytes where they are plainly written.
  auto plain = [&](const table::field& f) {
    // A column that can be null needs the row's null flags consulted, so only a character column
    // without them is cut straight from the bytes.
    return f.type == 'C' && (f.null_bit < 0 || l.null_flags() < 0);
  };
  auto text = [&](const table::field* f, std::string_view rec) {
    if (!f) return std::string();
    if (plain(*f) && rec.size() >= static_cast<size_t>(f->offset + f->len))
      return base::rtrim(rec.substr(static_cast<size_t>(f->offset), static_cast<size_t>(f->len)));
    return base::rtrim(text_at(*f, rec, l));
  };
  const bool plain_date = date.type == 'D' && date.len == 8 && (date.null_bit < 0 || l.null_flags() < 0);
  auto day = [&](std::string_view rec) {
    if (plain_date && rec.size() >= static_cast<size_t>(date.offset + 8)) {
      const std::string_view ymd = rec.substr(static_cast<size_t>(date.offset), 8);
      // Eight blanks are an empty date; bytes that do not parse as a day fall through to the
      // general column reader.
      if (ymd.find_first_not_of(' ') == std::string_view::npos) return base::date();
      if (auto d = base::date::parse_ymd(ymd)) return *d;
    }
    return table::column_value(date, std::string(rec), l).day();
  };
  run.each([&](uint32_t r, std::string_view rec) {
    const bool d = debit(rec);
    if (!d && !credit(rec)) return;
    account_leg g;
    g.recno = r;
    g.date = day(rec);
    g.debit = d;
    g.amt = amt(rec);
    g.type = text(&type, rec);
    g.no = whole(no(rec));
    g.desc = text(desc, rec);
    g.bno = base::alltrim(text(bno, rec));
    g.abc = text(abc, rec);
    g.sr = text(sr, rec);
    g.tct = base::alltrim(text(tct, rec));
    g.pno = pno ? whole((*pno)(rec)) : 0;
    g.closing = sptag && holds(*sptag, rec, "AT");
    fn(g);
  });
}

}  // namespace

void each_leg(table::area& vou, std::string_view code,
              const std::function<void(const account_leg&)>& fn) {
  // Padding to four places keeps account "12" from also matching "123" or "1234" in the prefix
  // run.
  prefix_run run(vou, "acdtn", base::padr(base::rtrim(code), 4));
  each_leg_of(vou, run, fn);
}

void each_leg_in(table::area& vou, std::string_view code, base::date from, base::date to,
                 const std::function<void(const account_leg&)>& fn) {
  const std::string account = base::padr(base::rtrim(code), 4);
  std::vector<std::string> months;
  if (!from.empty() && !to.empty() && !(to < from))
    for (int y = from.year(), m = from.month();
         y < to.year() || (y == to.year() && m <= to.month());) {
      // Up to 24 months get a run each. A twenty-fifth key only marks the period as too long, and
      // the test further down then reads the whole account instead.
      if (months.size() > 24) break;
      // Account "12" in May 2023 gives the key "12  202305".
      months.push_back(account + base::padl(std::to_string(y), 4, '0') +
                       base::padl(std::to_string(m), 2, '0'));
      if (++m > 12) m = 1, ++y;
    }
  // Month runs can reach beyond the period at both ends: one starting on 15 May is read from 1
  // May, so every leg's date is tested again.
  auto within = [&](const account_leg& g) {
    if (g.date < from || g.date > to) return;
    fn(g);
  };
  // A period that ends before it starts has no months and also comes here; no leg then passes the
  // date test.
  if (months.empty() || months.size() > 24) {
    each_leg(vou, code, within);
    return;
  }
  table::prefix_run run(vou, tag_of(vou, "acdtn"), months);
  each_leg_of(vou, run, within);
}

decimal bill_value(std::string_view bno) { return decimal::val(bno); }

std::string narration(const account_leg& g) {
  std::string out = g.debit ? "TO " : "BY ";
  out += g.desc;
  return out;
}

period_balance statement_balance(table::area& vou, std::string_view code, const decimal& obal,
                                 base::date from, base::date to) {
  if (to < from) {
    // The opening depends on the start date alone, so a one-day period yields it, and that day's
    // own sums are then cleared.
    period_balance b = balance_reader(vou).over(code, obal, period{from, from}, closing_legs::counted);
    b.debit = b.credit = decimal();
    return b;
  }
  return balance_reader(vou).over(code, obal, period{from, to}, closing_legs::counted);
}

}  // namespace vemo::ledger::books
