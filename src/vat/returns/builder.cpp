/*
 * Adds up contract sales, labour and deducted TDS for a period and works out the tax at each rate.
 * The setup rows are first copied into memory and their area closed; then the legs of each row's
 * account are added to the figure its category and rate select. Tax is computed last, from the
 * finished sums.
 */
#include "vat/returns/builder.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/account_legs.h"

namespace vemo::vat {

const std::array<base::decimal, 5>& contract_rates() {
  static const std::array<base::decimal, 5> r = {
      base::decimal(4), base::decimal(5), base::decimal::parse("5.5"),
      base::decimal::parse("12.5"), base::decimal::parse("13.75")};
  return r;
}

namespace {

// The place of a rate among the five, -1 for any other.
int rate_place(const base::decimal& rate) {
  const auto& r = contract_rates();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i] == rate) return static_cast<int>(i);
  return -1;
}

struct setup_row {
  std::string category, account;
  base::decimal rate;
};

}  // namespace

contract_figures builder(table::session& s, base::date from, base::date to, std::string_view legs) {
  contract_figures out;
  // Every row of the categories, whatever the caller's filter on its own area.
  std::vector<setup_row> rows;
  {
    // The alias is taken before s.use opens another area. The destructor closes that area and
    // selects the caller's again, even if the scan throws.
    const table::area* was = s.current_or_none();
    struct closed {
      table::session& s;
      std::string selected;
      ~closed() {
        s.close("contract_setup");
        if (!selected.empty() && s.used(selected)) s.select(selected);
      }
    } closing{s, was ? was->alias() : std::string()};
    table::area& setup = s.use("vatsetup", "contract_setup");
    // Without a rate column every rate is zero, which is none of the five, so only "CTD" rows
    // count.
    const bool has_rate = setup.column("vat_rate") >= 0;
    setup.scan([&](table::area& r) {
      const std::string cat = base::upper(base::alltrim(r.text("group_code")));
      if (cat == "CSA" || cat == "CLB" || cat == "CTD")
        rows.push_back({cat, base::padr(base::rtrim(r.text("ac_code")), 4),
                        has_rate ? r.number("vat_rate") : base::decimal()});
    });
  }
  table::area& vou = data::open(s, legs);
  for (const setup_row& row : rows) {
    const int place = rate_place(row.rate);
    // This keeps -1 from being used as an index below; "CTD" rows go on because their sum is not
    // split by rate.
    if (row.category != "CTD" && place < 0) continue;
    ledger::books::each_leg(vou, row.account, [&](const ledger::books::account_leg& g) {
      if (g.date < from || g.date > to) return;
      if (row.category == "CSA") {
        if (g.debit || g.desc.find("TDS") != std::string::npos ||
            g.desc.find("T.D.S") != std::string::npos)
          return;
        out.sale[size_t(place)] += g.amt;
      } else if (g.debit) {
        if (row.category == "CLB") out.labour[size_t(place)] += g.amt;
        else out.btd += g.amt;
      }
    });
  }
  // Sales of 1510 less labour of 500 at 5 % give 1010 * 5 / 100 = 50.5, stored as 51.
  for (size_t i = 0; i < out.tax.size(); ++i)
    out.tax[i] = ((out.sale[i] - out.labour[i]) * contract_rates()[i]).div(base::decimal(100), 0);
  return out;
}

}  // namespace vemo::vat
