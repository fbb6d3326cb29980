/*
 * Shows a party's open bills from the cursor `pendbill`, built when the form opens from a request
 * kept in r_. Ticking the last-year box rebuilds the list from that same request, and show_list()
 * then brings totals and grid in line with the new contents. Printing uses the cursor as it
 * stands, with or without last year's bills.
 */
#include "ledger/books/forms/pendbill.h"

#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_pendbill.h"

namespace vemo::ledger::books {

pendbill::pendbill(platform::program& prog, table::session& s, const names::pending_bills& b,
                   QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::pendbill>()),
      r_{b.side, base::alltrim(b.code), b.end, b.name, b.town},
      years_(s, "") {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  // Runs before the grid rows are made, since they are bound to the cursor `pendbill` that the
  // list is built in.
  totals_ = build_pending(s_, ctx(), r_);
  u.actname->setText(platform::shown(base::alltrim(r_.name), platform::program_codepage()));
  rows_ = new platform::area_rows(s_.select("pendbill"), this);
  grid_ = new platform::grid(u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Date", "pdate", false, 10, {}},
                      {"VR", "pabc", false, 3, {}},
                      {"Inv.No.", "desc", false, 25, {}},
                      {"Bill Amount", "pamt", false, 13, {}},
                      {"Rec/Pay", "prec", false, 13, {}},
                      {"Balance", "pbal", false, 13, {}},
                      {"Days", "pdays", false, 5, {}},
                      {"Intt.", "pintt", false, 10, {}}});
  grid_->verticalHeader()->hide();
  on(u.lastyr, &QCheckBox::toggled, [this](bool on) { run([this, on] { last_year(on); }); });
  on_click(u.btnprint, [this] { print(); });
  // The button merely closes the form with an accepted result, and Esc is tied to it as well.
  on_click(u.btnsave, [this] { accept(); });
  set_cancel(u.btnsave);
  show_list();
  grid_->setFocus();
}

pendbill::~pendbill() = default;

// Called after each build. The totals come from totals_, so that member has to be set first; the
// rows are then read again and the first one selected, if there is one.
void pendbill::show_list() {
  auto& u = *ui_;
  u.totamt->setText(QString::fromStdString(totals_.amount.str(2)));
  u.totrec->setText(QString::fromStdString(totals_.settled.str(2)));
  u.totbal->setText(QString::fromStdString(totals_.balance().str(2)));
  rows_->reload();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
}

void pendbill::last_year(bool ticked) {
  if (!ticked) return;
  const auto t = build_pending_last_year(s_, ctx(), r_, years_);
  // Without a previous year the method returns before totals_ is touched, so the figures shown
  // still belong to the list on screen.
  if (!t) {
    msg().box(no_previous_year, "", runtime::buttons::ok);
    return;
  }
  totals_ = t->totals;
  show_list();
  // Missing tables do not hold the list back: what could be built is shown first, and the message
  // then names what was not found.
  if (!t->missing.empty()) msg().box(missing_tables_message(*t), "", runtime::buttons::ok);
}

void pendbill::print() {
  auto file = platform::find_layout(platform::layout_folder(), "pendbill");
  if (!file) throw base::failure("The report layout pendbill is not in the layouts folder");
  table::area& pb = s_.select("pendbill");
  platform::report_input in;
  in.cursor = &pb;
  in.variables["d_name"] = table::value(base::alltrim(r_.name));
  in.variables["d_town"] = table::value(base::alltrim(r_.town));
  // The printed period is the one in the shared ctx().doc, not the end date of the request in r_.
  in.variables["fdt"] = ctx().doc.fdt;
  in.variables["tdt"] = ctx().doc.tdt;
  in.variables["org_name"] = table::value(base::rtrim(ctx().company.org_name));
  // The grid shares this cursor, so the pointer is set to the first record for the report and put
  // back there afterwards.
  pb.go_top();
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  pb.go_top();
  platform::preview_report(doc, "Pending Payment Bill Wise", this);
}

}  // namespace vemo::ledger::books
