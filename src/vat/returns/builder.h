#pragma once
// The works-contract figures of a return period (`builder`): the contract sales,
// labour and tax at each of five VAT rates and the TDS the contractees deducted,
// from the legs of the vatsetup accounts of category "CSA" (contract sale),
// "CLB" (labour) and "CTD" (TDS deducted). Each setup row counts by itself, under
// its own rate; each account's legs are one run of tag acdtn. No widgets.
#include <array>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::vat {

// The five rates, in the order of the figures below: 4, 5, 5.5, 12.5, 13.75 %.
const std::array<base::decimal, 5>& contract_rates();

struct contract_figures {
  // Sales (credits without "TDS" or "T.D.S" in the narration), labour (debits)
  // and tax (sales less labour at the rate, whole rupees half away from zero;
  // negative when the labour is larger) by rate, as b4sl, b5sl, b55sl, b12sl, b13sl.
  std::array<base::decimal, 5> sale, labour, tax;
  base::decimal btd;  // debits of the "CTD" accounts, whatever their rate
};

// The figures of `from` to `to`, both counted. vatsetup is read in an area of its
// own, every row whatever a filter of the caller's; the legs of `legs` (vou_trn,
// or lockvat for a return from the lock) are opened shared when not open.
contract_figures builder(table::session& s, base::date from, base::date to,
                         std::string_view legs = "vou_trn");

}  // namespace vemo::vat
