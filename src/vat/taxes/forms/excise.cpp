/*
 * Runs the dialog of both excise reports, with kind_ deciding which controls show and which report
 * is built. Choosing a group puts its code into the shared report variables and enables Preview.
 * run() then takes the code from there, checks the dates for the register, fills the cursor and
 * sends it to the chosen output.
 */
#include "vat/taxes/forms/excise.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/table_text.h"
#include "salesreports/frame/forms/option_part.h"
#include "stock/lists/forms/list_part.h"
#include "ui_rgreg.h"
#include "vat/taxes/excise.h"

namespace vemo::vat::taxes {

using salesreports::frame::checks;

excise_form::excise_form(platform::program& prog, table::session& s, output::report_outputs out,
                         report k, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), kind_(k), ui_(std::make_unique<Ui::rgreg>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool monthly = kind_ == report::exmon;
  setWindowTitle(monthly ? "Excise  Monthly Report" : "Excise RG Register");
  u.title->setText(monthly ? "Month Wise Receipt/Issue" : "Excise RG Register");
  // Opened ahead because select_group() later looks up grp_mst in the session and uses the result
  // directly.
  for (const char* t : {"grp_mst", "items", "printset"}) data::open_if_exists(s_, t);
  runtime::report_vars& v = ctx().report;
  // The report variables outlive this form, so a group left by an earlier report is cleared; run()
  // does nothing while the code is empty.
  v.grpcd.clear();
  v.grpnm.clear();
  // The monthly report covers the whole year, so it takes no dates, unit or workbook choice.
  for (QWidget* w : std::initializer_list<QWidget*>{u.from_label, u.from, u.to_label, u.to,
                                                    u.unit_label, u.unit, u.unit_hint, u.xls})
    w->setVisible(!monthly);
  salesreports::frame::show_period(*this, salesreports::frame::defaults::B, u.from, u.to);
  u.preview->setEnabled(false);
  if (!monthly) {
    // Escape skips the check, so the user can leave the form with an unfinished date in the field.
    field(u.from, {.valid =
                       [this](Qt::Key) {
                         return salesreports::frame::from_left(*this, checks::v5, ui_->from);
                       },
                   .skip_valid_on_escape = true});
    field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  }
  on_click(u.select_group, [this] { select_group(); });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

excise_form::~excise_form() = default;

// Checks the To date against From and the company's year, showing a message when it is refused. A
// date that cannot be read is passed on as an empty one. run() calls this too, so it must not
// depend on the field just having been left.
bool excise_form::to_left() {
  const auto from = output::typed_date(ui_->from), to = output::typed_date(ui_->to);
  const auto m = salesreports::frame::check_to(checks::v5, from ? *from : base::date(),
                                               to ? *to : base::date(), ctx().year);
  if (!m) return true;
  // The register words a To date before From its own way.
  msg().box(m->text == "Invalid Date Range" ? "Invalid Date Range " : m->text, "",
            runtime::buttons::ok);
  return false;
}

void excise_form::select_group() {
  const auto g = stock::lists::choose_group(*this, s_);
  if (!g) return;
  runtime::report_vars& v = ctx().report;
  v.grpcd = g->code;
  v.grpnm = g->name;
  ui_->grpname->setText(platform::shown(g->name, *s_.find("grp_mst")));
  ui_->preview->setEnabled(true);
  ui_->preview->setFocus();
}

void excise_form::run() {
  auto& u = *ui_;
  runtime::report_vars& v = ctx().report;
  if (v.grpcd.empty()) return;
  if (kind_ == report::exmon) {
    table::area* months = nullptr;
    {
      // The destructor takes the wait message down even when exmon throws, and the inner block
      // ends it before the report is sent. The result is held by pointer because it has to outlive
      // that block.
      struct waiting {
        runtime::messages& m;
        ~waiting() { m.wait_done(); }
      } shown{msg()};
      msg().wait("Wait Processing");
      months = &exmon(s_, v.grpcd, ctx().year.org_fy);
    }
    table::area& c = *months;
    output::send_report(u.pdf->isChecked() ? output::report_to::pdf : output::report_to::preview,
                        c, ctx(), out_,
                        {"exmon", "exsum.pdf", "exsum.xls", windowTitle().toStdString(), "exmon"});
    return;
  }
  // Both dates are checked again before they are dereferenced below; a refused From ends the run
  // without looking at To.
  if (!salesreports::frame::from_left(*this, checks::v5, u.from) || !to_left()) return;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  const std::string qunit = base::alltrim(u.unit->text().toStdString());
  table::area& c = rgreg(s_, {v.grpcd, v.dt, v.dt1});
  // PDF wins when both boxes are ticked, and the preview is used when neither is.
  const output::report_to to = u.pdf->isChecked()   ? output::report_to::pdf
                               : u.xls->isChecked() ? output::report_to::workbook
                                                    : output::report_to::preview;
  // The typed unit is only passed to the report as text; the quantities are not converted to it.
  output::send_report(to, c, ctx(), out_,
                      {"rgreg", "rgreg.pdf", "rgreg.xls", windowTitle().toStdString(), "rgreg"},
                      {{"QUNIT", table::value(qunit)}});
}

}  // namespace vemo::vat::taxes
