/*
 * Runs the several-year statement for one account and shows it as a report. The constructor
 * creates the cursor `mulstat`, and preview() has run_ build the statement for the number of years
 * typed. It then renders that cursor once, and the same document serves the PDF and the preview.
 */
#include "ledger/books/forms/mulstat.h"

#include <QIntValidator>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_mulstat.h"

namespace vemo::ledger::books {

using table::value;

mulstat::mulstat(platform::program& prog, table::session& s, const names::statement_account& a,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::mulstat>()),
      acct_(a),
      run_(s, prog.ctx(), prog.msg()) {
  ui_->setupUi(this);
  setModal(true);
  ui_->actname->setText(platform::shown(base::alltrim(a.name), platform::program_codepage()));
  ui_->years->setValidator(new QIntValidator(0, 99, ui_->years));
  ui_->years->setText("1");
  create_mulstat(s_);
  on_click(ui_->btnpreview, [this] { preview(); });
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  ui_->years->setFocus();
}

mulstat::~mulstat() {
  // Destructors are noexcept by default, so an exception leaving release() would end the program;
  // it is swallowed here instead.
  try {
    run_.release();
  } catch (...) {
  }
}

void mulstat::preview() {
  // The period comes from the shared ctx().doc. An empty years box converts to 0, which the
  // validator's range of 0 to 99 also admits.
  run_.build({acct_.code, acct_.name, acct_.town, ctx().doc.fdt, ctx().doc.tdt,
              ui_->years->text().trimmed().toInt()});
  auto file = platform::find_layout(platform::layout_folder(), "mulstat");
  if (!file) throw base::failure("The report layout mulstat is not in the layouts folder");
  table::area& m = *s_.find("mulstat");
  platform::report_input in;
  in.cursor = &m;
  in.variables["actnm"] = value(base::alltrim(acct_.name));
  in.variables["actown"] = value(base::alltrim(acct_.town));
  in.variables["org_name"] = value(base::rtrim(ctx().company.org_name));
  m.go_top();
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  m.go_top();
  if (ui_->pdffile->isChecked()) {
    // The folder is created first, so a missing xlsfile does not keep the PDF from being written.
    const auto path = base::to_host("\\xlsfile\\actstate.pdf");
    std::filesystem::create_directories(path.parent_path());
    platform::write_report_pdf(doc, path.string());
  }
  platform::preview_report(doc, "Multi Year Statement", this);
}

}  // namespace vemo::ledger::books
