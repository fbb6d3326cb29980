/*
 * Rebuilds the cursor `led` as the bank's view of an account, in which the books' debits and
 * credits change sides and legs are placed by clearing date, not voucher date. build_passbook
 * first splits the legs into those that feed the opening balance and those within the period, then
 * looks up the opposite account of each kept leg, and last writes the rows with a running balance.
 * The vectors `within`, `vouchers` and `partners` share one index, so their order must not change
 * between these passes.
 */
#include "ledger/books/passbook.h"

#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/row_bytes.h"
#include "data/schema/schema.h"
#include "ledger/books/bank_legs.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::decimal;
using table::value;

// In a leg's row vdate is the voucher's date and date the clearing date.
table::area& create_led(table::session& s) {
  return s.create_cursor("led", data::layout({{"vdate", 'D'},
                                              {"date", 'D'},
                                              {"ty", 'C', 2},
                                              {"num", 'N', 6},
                                              {"debit", 'N', 15, 2},
                                              {"credit", 'N', 15, 2},
                                              {"party", 'C', 50},
                                              {"narration", 'C', 80},
                                              {"dc", 'C', 2},
                                              {"balance", 'N', 15, 2}}));
}

passbook_totals build_passbook(table::session& s, std::string_view code, base::date from,
                               base::date to) {
  table::area* found = s.find("led");
  table::area& led = found ? *found : create_led(s);
  led.zap();
  const std::string key = base::padr(base::alltrim(code), 4);
  decimal opening;
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  // An account that is not found starts from a zero opening.
  if (act.seek(value(key))) opening = act.number("am_obal");
  table::area& vou = data::open(s, "vou_trn");
  vou.clear_filter();
  const leg_reader read(vou);
  std::vector<bank_leg> within;
  prefix_run(vou, "accldtn", key).each([&](uint32_t r, std::string_view rec) {
    bank_leg g = read.leg(rec, false);
    g.recno = r;
    // A leg without a clearing date has not reached the bank, so it counts neither in the opening
    // nor in the rows. Cleared legs before `from` go into the opening, those from `from` to `to`
    // inclusive become rows, and later ones are dropped.
    if (g.cleaon.empty()) return;
    if (g.cleaon < from) {
      opening += g.debit ? g.amt : -g.amt;
    } else if (!(to < g.cleaon)) {
      within.push_back(std::move(g));
    }
  });
  // Up to here the sum is in the books' sense, debit positive. The flip makes positive mean a
  // pass-book debit: a book balance of 5000 debit becomes -5000 and shows as "CR" 5000.
  opening = -opening;
  passbook_totals t;
  decimal run = opening;
  auto side = [](const decimal& b) {
    return b.sign() > 0 ? std::string("DR") : b.sign() < 0 ? std::string("CR") : std::string();
  };
  const bool op_debit = opening.sign() > 0;
  // Written even when the opening is zero, in which case it carries "CR" and 0. The opening is
  // also added to the totals, so their difference agrees with the final balance.
  led.append({{"narration", value("OPENING BALANCE:")},
              {"ty", value("OP")},
              {"date", value(from)},
              {op_debit ? "debit" : "credit", base::abs(opening)},
              {"dc", value(op_debit ? "DR" : "CR")},
              {"balance", base::abs(opening)}});
  (op_debit ? t.debit : t.credit) += base::abs(opening);
  // The other party of each leg: the first other leg of its voucher, of the same
  // amount, on another account; the vouchers are read in one pass along vtdtypno.
  std::vector<std::string> partners(within.size());
  {
    table::area& other = voucher_lines(s);
    const leg_reader columns(other);  // throws naming a leg column the table lacks
    const data::row_bytes::number_reader amt(data::row_bytes::column_of(other, "vou_amt"),
                                             other.layout());
    const table::field& acode = data::row_bytes::column_of(other, "vou_acode");
    std::vector<std::string> vouchers;
    vouchers.reserve(within.size());
    for (const bank_leg& g : within) vouchers.push_back(voucher_text(g.date, g.type, g.no));
    table::prefix_run legs(other, tag_of(other, "vtdtypno"), vouchers);
    const std::string own = base::rtrim(key);
    for (size_t i = 0; i < within.size(); ++i) {
      const bank_leg& g = within[i];
      legs.each_of(i, [&](uint32_t, std::string_view rec) {
        // The first match wins; later legs of the voucher are passed over.
        if (!partners[i].empty()) return;
        const std::string_view code = rec.substr(size_t(acode.offset), size_t(acode.len));
        size_t n = code.size();
        while (n > 0 && code[n - 1] == ' ') --n;
        // Both codes are compared without trailing blanks, since the raw field is padded to its
        // width.
        if (code.substr(0, n) == own) return;
        int64_t units;
        // The amount is read as integer units where the stored text permits, else parsed from the
        // field's text.
        const decimal o = amt.plain_units(rec, units)
                              ? decimal::from_units(units, amt.f.dec)
                              : decimal::val(rec.substr(size_t(amt.f.offset), size_t(amt.f.len)));
        // Only an equal amount counts: if 1000 at the bank is split over two accounts as 600 and
        // 400, no partner is found, and the row gets a blank party and no "TO " or "BY ".
        if (o == g.amt) partners[i] = code;
      });
    }
  }
  account_names names(s);
  // The columns of a row, in the order their values are set below.
  auto row_of = [](const char* amount) {
    return table::changes{{"vdate", {}},     {"date", {}}, {"ty", {}},
                          {"num", {}},       {amount, {}}, {"party", {}},
                          {"narration", {}}, {"dc", {}},   {"balance", {}}};
  };
  // Two reusable rows that differ just in the amount column at position 4. Values are set by
  // position, so the order in row_of and the indexes below must change together, and each pass has
  // to set all nine or a value of the previous leg would remain.
  table::changes debit_row = row_of("debit"), credit_row = row_of("credit");
  for (size_t i = 0; i < within.size(); ++i) {
    const bank_leg& g = within[i];
    // A credit in the books is a pass-book debit.
    const bool pb_debit = !g.debit;
    // With an opening of -5000, a book credit of 1200 is a pass-book debit and brings run to
    // -3800, shown as 3800 "CR".
    run += pb_debit ? g.amt : -g.amt;
    (pb_debit ? t.debit : t.credit) += g.amt;
    std::string narr = base::alltrim(g.desc), party;
    const std::string& partner = partners[i];
    if (!partner.empty()) {
      narr = (pb_debit ? "TO " : "BY ") + narr;
      // A partner code without a name leaves the party blank, but the narration keeps its prefix.
      party = names(partner).value_or("");
    }
    table::changes& row = pb_debit ? debit_row : credit_row;
    row[0].second = value(g.date);
    row[1].second = value(g.cleaon);
    row[2].second = value(g.type);
    row[3].second = value(static_cast<long long>(g.no));
    row[4].second = value(g.amt);
    row[5].second = value(std::move(party));
    row[6].second = value(std::move(narr));
    row[7].second = value(side(run));
    row[8].second = value(base::abs(run));
    led.append(row);
  }
  t.balance = within.empty() ? base::abs(opening) : base::abs(run);
  // Without rows a zero balance reports "CR", like the opening row; with rows a run that ends at
  // zero reports a blank side.
  t.dc = within.empty() ? (op_debit ? "DR" : "CR") : side(run);
  led.go_top();
  return t;
}

}  // namespace vemo::ledger::books
