#pragma once
// Steps the order forms (purchase order, challan, sale order) share.
#include <QLineEdit>
#include <QModelIndex>
#include <optional>

#include "base/date.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace vemo::orders {

// The grid's cell `i` made current with its editor open: the focus to the grid
// unless it or an editor of it holds it (taking it from an open editor would
// store the cell once more); an editor already open there selects its text
// again, as when it opened. With `editable_only`, no editor is opened on a
// cell that takes no edit.
void edit_cell(platform::grid& grid, const QModelIndex& i, bool editable_only = false);

// The document date as its box is left: "Enter Date" for no date, "Invalid
// Date for Financial Year" for one outside the year; nullopt after the message.
std::optional<base::date> year_date(platform::form& f, const QLineEdit* box);

}  // namespace vemo::orders
