#pragma once
// The previews of the open bills: the layouts pay_rec, payable and pay_rem over
// the run's cursor tmpdr, with the list's variables and the company's.
#include <string>

#include "ledger/books/payrec.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

// `layout` over tmpdr from its first row, given tdt, pdays, actcd, actnm and
// citynm; throws base::failure when the layout is missing.
platform::report_document bills_document(table::session& s, const runtime::context& ctx,
                                         const std::string& layout, const payrec_options& o,
                                         const std::string& actnm);

// The letters: pay_rem over tmpdr with the row of rem_ltr, the letter date ltrdt,
// tdt and pdays.
platform::report_document letters_document(table::session& s, const runtime::context& ctx,
                                           const base::date& ltrdt, const base::date& tdt,
                                           int pdays);

}  // namespace vemo::ledger::books
