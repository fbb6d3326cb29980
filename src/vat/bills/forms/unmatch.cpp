/*
 * Shows the rows of the cursor `tmp` in a grid and renders the same rows through a report layout.
 * Grid and report share that one cursor, so printing moves the record the grid stands on and must
 * put it back at the top. The caller has to fill `tmp` before the form is built.
 */
#include "vat/bills/forms/unmatch.h"

#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_unmatch.h"

namespace vemo::vat {

unmatch::unmatch(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::unmatch>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area& tmp = s_.select("tmp");
  tmp.go_top();
  // The grid gets a bare pointer; the form owns the row source and must keep it while the grid is
  // in use.
  rows_ = std::make_unique<platform::area_rows>(tmp);
  u.grid->bind(rows_.get(), {{"Date", "date"},
                             {"VR", "vr"},
                             {"Inv.No.", "bno"},
                             {"Party Name", "pty"},
                             {"TIN N.", "tin"},
                             {"Town", "town"}});
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

unmatch::~unmatch() = default;

void unmatch::print() {
  const auto file = platform::find_layout(platform::layout_folder(), "unmatch");
  // Thrown before the cursor is touched, so a missing layout leaves the grid where it was.
  if (!file) throw base::failure("Report layout unmatch is not found");
  table::area& tmp = s_.select("tmp");
  // The report starts from the first row, wherever the user has moved in the grid.
  tmp.go_top();
  platform::report_input in;
  in.cursor = &tmp;
  in.variables = {{"ORG_NAME", table::value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  tmp.go_top();
  // The preview callback is optional; with none set, the report is built and dropped.
  if (out_.preview) out_.preview(doc, windowTitle().toStdString());
}

}  // namespace vemo::vat
