#pragma once
// What the stock lists' option forms share: the "Group Master" list of the
// group names in name order (the one choice list), the checks of their date
// boxes, the report output road and a grid row model that writes each edit
// under the row's record lock.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>
#include <string>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "stock/lists/masters.h"
#include "table/session.h"

namespace vemo::stock::lists {

// The group highlighted when the list "Group Master" closes by Enter; nullopt
// by Esc or without groups.
std::optional<group_row> choose_group(platform::form& f, table::session& s);

// "Selective": the group chosen goes to the report's grpcd and grpnm and is
// shown in `label`; without one the option `all` is taken again. `all_groups`
// clears them.
void pick_group(platform::form& f, table::session& s, QRadioButton* all, QLabel* label);
void all_groups(platform::form& f, QLabel* label);

// The date of a box; nullopt (with "Enter Date") when empty or no date.
std::optional<base::date> entered_date(platform::form& f, QLineEdit* e);
// Whether `d` lies in the year (org_fdt to org_end); else shows `refusal`.
bool in_year(platform::form& f, base::date d,
             const char* refusal = "Date is Out of Financial Year");

// The layout (or workbook) of a list.
void send_list(platform::form& f, output::report_to to, table::area& cursor,
               const output::report_outputs& out, const output::report_target& what);

// Edits written under the row's record lock, released after the write.
// A row another user holds is refused with the engine's message.
class locked_rows : public platform::area_rows {
 public:
  locked_rows(table::area& a, runtime::messages& msg, QObject* parent = nullptr)
      : area_rows(a, parent), msg_(msg) {
    allow_edits(msg);
  }
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  runtime::messages& msg_;
};

}  // namespace vemo::stock::lists
