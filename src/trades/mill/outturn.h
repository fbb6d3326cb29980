#pragma once
// The out-turn of a milling entry: the milled quantity split into rice, bran,
// foose, husk and dry by the five percentages, each quantity M x r / 100 to
// three decimals (halves away from zero), the dry quantity balancing the
// total back to the milled quantity when the milled quantity or "Dry%" is typed.
#include <array>

#include "base/decimal.h"

namespace vemo::trades::mill {

enum product { rice, bran, foose, husk, dry };
inline constexpr int products = 5;

// The entry's columns, in product order.
inline constexpr std::array<const char*, products> rate_columns = {"m_rc_rt", "m_br_rt", "m_fs_rt",
                                                                   "m_hsk_rt", "m_dry_rt"},
                                                   qty_columns = {"m_rc_qty", "m_br_qty",
                                                                  "m_fs_qty", "m_hsk_qty",
                                                                  "m_dry_qty"};
// The milling type's shares, in the same order.
inline constexpr std::array<const char*, products> share_columns = {"rice_rt", "rice_brrt",
                                                                    "foos_rt", "husk_rt", "dry_rt"};

struct outturn {
  base::decimal milled;
  std::array<base::decimal, products> rate{}, qty{};

  base::decimal total() const;
  // The milled quantity typed: every quantity, then dry balances.
  void milled_typed();
  // A percentage typed: that quantity; for dry, dry then balances.
  void rate_typed(product p);
};

// M x r / 100 to three decimals.
base::decimal share_of(const base::decimal& milled, const base::decimal& rate);

}  // namespace vemo::trades::mill
