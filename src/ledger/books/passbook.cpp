#include "ledger/books/passbook.h"

#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/bank_legs.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::decimal;
using table::value;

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
  if (act.seek(value(key))) opening = act.number("am_obal");
  table::area& vou = data::open(s, "vou_trn");
  vou.clear_filter();
  const leg_reader read(vou);
  std::vector<bank_leg> within;
  prefix_run(vou, "accldtn", key).each([&](uint32_t r, std::string_view rec) {
    bank_leg g = read.leg(rec, false);
    g.recno = r;
    if (g.cleaon.empty()) return;
    if (g.cleaon < from) {
      opening += g.debit ? g.amt : -g.amt;
    } else if (!(to < g.cleaon)) {
      within.push_back(std::move(g));
    }
  });
  opening = -opening;
  passbook_totals t;
  decimal run = opening;
  auto side = [](const decimal& b) {
    return b.sign() > 0 ? std::string("DR") : b.sign() < 0 ? std::string("CR") : std::string();
  };
  const bool op_debit = opening.sign() > 0;
  led.append({{"narration", value("OPENING BALANCE:")},
              {"ty", value("OP")},
              {"date", value(from)},
              {op_debit ? "debit" : "credit", base::abs(opening)},
              {"dc", value(op_debit ? "DR" : "CR")},
              {"balance", base::abs(opening)}});
  (op_debit ? t.debit : t.credit) += base::abs(opening);
  table::area& other = voucher_lines(s);
  const leg_reader read_other(other);
  account_names names(s);
  for (const bank_leg& g : within) {
    // A credit in the books is a pass-book debit.
    const bool pb_debit = !g.debit;
    run += pb_debit ? g.amt : -g.amt;
    (pb_debit ? t.debit : t.credit) += g.amt;
    std::string narr = base::alltrim(g.desc), party;
    std::optional<std::string> partner;
    prefix_run(other, "vtdtypno", voucher_text(g.date, g.type, g.no))
        .each([&](uint32_t, std::string_view rec) {
          if (partner) return;
          const bank_leg o = read_other.leg(rec, false);
          if (o.amt == g.amt && base::rtrim(o.acode) != base::rtrim(key)) partner = o.acode;
        });
    if (partner) {
      narr = (pb_debit ? "TO " : "BY ") + narr;
      party = names(*partner).value_or("");
    }
    led.append({{"vdate", value(g.date)},
                {"date", value(g.cleaon)},
                {"ty", value(g.type)},
                {"num", value(static_cast<long long>(g.no))},
                {pb_debit ? "debit" : "credit", g.amt},
                {"party", value(party)},
                {"narration", value(narr)},
                {"dc", value(side(run))},
                {"balance", base::abs(run)}});
  }
  t.balance = within.empty() ? base::abs(opening) : base::abs(run);
  t.dc = within.empty() ? (op_debit ? "DR" : "CR") : side(run);
  led.go_top();
  return t;
}

}  // namespace vemo::ledger::books
