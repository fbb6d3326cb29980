/*
 * Holds the box handling that entry forms share: checking a date as it is left, and turning a
 * typed party or item code into a table row whose code and name are shown. Both lookups try the
 * typed code first and open a list only when no row is found. They leave the area standing on the
 * chosen row, which a caller can go on to read.
 */
#include "trades/mill/forms/boxes.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "trades/mill/forms/masters.h"
#include "trades/mill/forms/record_screen.h"
#include "trades/mill/tables.h"

namespace vemo::trades::mill {

bool date_left(platform::form& f, QLineEdit* date, const char* empty_message) {
  const auto d = output::typed_date(date);
  if (!d) return false;  // the entry rules say why
  if (d->empty()) {
    f.msg().box(empty_message, "", runtime::buttons::ok);
    return false;
  }
  const runtime::year_vars& y = f.ctx().year;
  // Both ends of the year are allowed: with a year from 1 April to 31 March, 31 March passes and
  // the next day is refused.
  if (*d < y.org_fdt || y.org_end < *d) {
    f.msg().alert("Date is out of financial Year", "");
    return false;
  }
  return true;
}

void show_text(QLineEdit* e, const std::string& text, table::area& from) {
  e->setText(platform::shown(text, from));
}

void take_party(platform::form& f, table::area& job_mst, QLineEdit* code, QLineEdit* name) {
  uint32_t r = party_row(job_mst, box_text(code));
  if (!r) {
    data::set_order(job_mst, "jobcode");
    // Row 0 stands for no party, so a list closed without a choice leaves both boxes untouched.
    r = pick_party(f, job_mst).value_or(0);
  }
  if (!r) return;
  job_mst.go(r);
  show_text(code, job_mst.text("job_code", table::trimmed::right), job_mst);
  show_text(name, job_mst.text("job_name", table::trimmed::right), job_mst);
}

void take_item(platform::form& f, table::area& items, QLineEdit* code, QLineEdit* name) {
  const std::string typed = base::alltrim(box_text(code));
  uint32_t r = item_row(items, typed);
  if (!r) {
    items.clear_filter();
    data::set_order(items, "item_desc");
    if (typed.empty() || !items.seek(table::value(typed), true) || items.eof())
      if (typed.empty() || items.eof()) items.go_top();
    if (f.prog().forms().has(common::names::itemlst))
      f.prog().forms().open(common::names::itemlst, &f, typed);
    // The list form answers through the position of `items`; when that is no live row, the boxes
    // keep their text.
    if (items.eof() || items.bof() || items.deleted()) return;
    r = items.recno();
  }
  items.go(r);
  show_text(code, items.text("item_code", table::trimmed::right), items);
  show_text(name, items.text("item_desc", table::trimmed::right), items);
}

}  // namespace vemo::trades::mill
