#pragma once
// The names the cash books register, and the viewers they open.
#include <string>

#include "data/names.h"
#include "platform/name.h"

namespace vemo::ledger::books::names {

using platform::name;

// --- registered here
// The cash book's options form, cash in hand's options form, and the program
// cash in hand that the status panel runs on the public fdt, tdt and psf.
inline constexpr name<> cb{"cb"}, cashrpt{"cashrpt"}, cbrpt{"cbrpt"};
// The bank reconciliation and the cheque register; the statement's options over
// the account the reconciliation chose.
struct recon_account {
  std::string code, name;
};
inline constexpr name<> recon{"recon"}, chqreg{"chqreg"};
inline constexpr name<recon_account> recstat{"recstat"};

// --- registered elsewhere (output): the viewers of cursor cb.
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"};
// The account pick list with its start text (common), the voucher (entry).
inline constexpr name<std::string> actlst{"actlst"};
using data::names::voucher;
using data::names::voucher_key;

}  // namespace vemo::ledger::books::names
