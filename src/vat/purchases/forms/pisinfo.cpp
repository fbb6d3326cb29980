/*
 * Binds five rate boxes to columns of the caller's header row, filling them on opening and
 * gathering them back on closing.
 */
#include "vat/purchases/forms/pisinfo.h"

#include <QPushButton>

#include "platform/forms/table_text.h"
#include "ui_pisinfo.h"

namespace vemo::vat::purchases {

pisinfo::pisinfo(platform::program& prog, table::row& header, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), header_(header) {
  auto& u = ui();
  bind_fields({{u.disc2, "IM_DISC2"},
               {u.disc3, "IM_DISC3"},
               {u.shrt, "IM_SHRT"},
               {u.exrt, "IM_EXRT"},
               {u.edurt, "IM_EDURT"}});
  fill(header_, platform::program_codepage());
  exit_button(u.close, [this] { close_dialog(); });
}

// Writes straight into the caller's row, which must therefore outlive the dialog.
void pisinfo::close_dialog() { gather(header_, platform::program_codepage()); }

}  // namespace vemo::vat::purchases
