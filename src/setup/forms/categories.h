#pragma once
// `gsal_gp` and `gpur_gp`: the category pop-ups over the current row of
// `vatsetup`, opened on the row's category (categories.h), writing the choice.
#include <QWidget>

#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::setup {

void gsal_gp(platform::program& prog, table::session& s, QWidget* caller = nullptr);
void gpur_gp(platform::program& prog, table::session& s, QWidget* caller = nullptr);
// The VAT-era "Sale Category" and "Purchase Category" pop-ups, alike.
void sal_gp(platform::program& prog, table::session& s, QWidget* caller = nullptr);
void pur_gp(platform::program& prog, table::session& s, QWidget* caller = nullptr);

}  // namespace vemo::setup
