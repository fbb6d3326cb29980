/*
 * Two modal forms for challans. The first takes its period, account name and kind from the shared
 * document context, builds the rows, runs the layout and hands the result to the output callbacks
 * as a preview or a PDF. The second looks up an order when its number field is left, puts the
 * number into the same context for the caller, and closes itself once the order is found.
 */
#include "gst/side/forms/challan_forms.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/side/challans.h"
#include "platform/forms/field_entry.h"
#include "ui_chldet.h"
#include "ui_findinvp.h"

namespace vemo::gst::side {

// --- chldet

chldet::chldet(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::chldet>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.detail->setChecked(true);
  on_click(u.preview, [this] { preview(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.detail->setFocus();
}

// Defaulted here, where the Ui class is complete; the unique_ptr cannot delete it from the
// header's forward declaration.
chldet::~chldet() = default;

void chldet::preview() {
  const challan_print how =
      ui_->summary->isChecked() ? challan_print::summary : challan_print::detail;
  table::area& rows = challan_detail(s_, base::alltrim(ctx().doc.vr), how);
  const layout_values vars = {{"DT", table::value(ctx().doc.fdt)},
                              {"DT1", table::value(ctx().doc.tdt)},
                              {"ANAME", table::value(ctx().doc.aname)}};
  const platform::report_document doc = run_layout(ctx(), "chldet", "chldet1", rows, vars);
  if (ui_->pdf->isChecked()) {
    const auto path = base::to_host("\\xlsfile\\chldet.pdf");
    // The folder may not exist yet, and it has to before the PDF is written.
    std::filesystem::create_directories(path.parent_path());
    out_.pdf(doc, path.string());
    // Showing the written file is optional: without a `show` callback it is only saved.
    if (out_.show) out_.show(path.string());
  } else {
    out_.preview(doc, "chldet");
  }
  // Building the rows may change the selected area, so the list's cursor is selected again if it
  // is open.
  if (s_.find("tmpsale1")) s_.select("tmpsale1");
}

// --- findinvp

findinvp::findinvp(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::findinvp>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  u.num->setText("0");
  field(u.num, {.valid = [this](Qt::Key) { return number_left(); }, .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.num->setFocus();
}

findinvp::~findinvp() = default;

bool findinvp::number_left() {
  // Text that is not a number counts as 0, and 0 lets the focus go without a look-up, so the close
  // button can be reached.
  const long n = platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll();
  if (n == 0) return true;
  const order_found f = find_order(s_, base::alltrim(ctx().doc.vr), n);
  // Set before the result is tested, so the context number changes even when the order is not
  // found and the form stays open.
  ctx().doc.num = f.num;
  if (f.found) {
    accept();
    return true;
  }
  msg().alert("G.R  Not Found");
  return false;
}

}  // namespace vemo::gst::side
