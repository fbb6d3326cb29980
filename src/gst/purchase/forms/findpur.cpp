/*
 * Finds a purchase by its bill number and leaves `purmst` on it for the caller. Leaving the box
 * runs bno_left, which closes the form on a hit; Escape and the close button skip that check.
 */
#include "gst/purchase/forms/findpur.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/purchase/entry.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_findpur.h"

namespace vemo::gst::purchase {

findpur::findpur(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::findpur>()) {
  ui_->setupUi(this);
  setModal(true);
  platform::upper_as_typed(ui_->bno);
  field(ui_->bno, {.valid = [this](Qt::Key) { return bno_left(); }, .skip_valid_on_escape = true});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
}

// Defined here because the header only declares Ui::findpur, and unique_ptr needs the complete
// type to delete it.
findpur::~findpur() = default;

bool findpur::bno_left() {
  table::area& pm = data::open(s_, "purmst");
  const std::string text = base::alltrim(platform::stored(ui_->bno->text().trimmed(), pm));
  if (text.empty()) return true;
  const std::string vr = base::alltrim(ctx().doc.vr);
  const std::vector<uint32_t> rows = bills_containing(pm, vr, text);
  uint32_t at = 0;
  // A single containing bill is not taken on its own: if "12" occurs only in "112", the exact
  // search decides and finds nothing.
  if (rows.size() >= 2) {
    std::vector<platform::choice> lines;
    for (uint32_t r : rows) {
      pm.go(r);
      const table::value d = pm.get("im_date");
      lines.push_back({platform::shown(base::padr(base::alltrim(pm.get("im_pty").text()), 30) +
                                           " | " + base::rtrim(pm.get("im_bno").text()) + " | " +
                                           (d.day().empty() ? "" : d.day().dmy()),
                                       pm)});
    }
    platform::choice_list list(prog(), "List of Purchase", lines, 0, this);
    // Leaving the list without a choice takes the highlighted line, or the first if none is. Lines
    // and `rows` share one order, so the index fits both.
    at = rows[static_cast<size_t>(list.choose().value_or(std::max(0, list.highlighted())))];
  } else {
    at = bill_equal(pm, vr, text);
  }
  if (at) {
    pm.go(at);
    accept();
    return true;
  }
  msg().box(invoice_not_found, "", runtime::buttons::ok);
  pm.go_bottom();
  return false;
}

}  // namespace vemo::gst::purchase
