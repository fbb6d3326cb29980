/*
 * Shows the rows of an open cursor in a modal grid and runs a report layout over the same cursor
 * for output. The report is built once per request; the PDF file, when wanted, and the preview are
 * both made from that one document.
 */
#include "common/forms/err.h"

#include <QHeaderView>
#include <QPushButton>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/paths.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "ui_err.h"

namespace vemo::common {

err::err(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), alert_(s.select("alert")), ui_(std::make_unique<Ui::err>()) {
  ui_->setupUi(this);
  setModal(true);
  alert_.go_top();
  // The rows are taken after go_top(), and the model is given the area alone, with no list of
  // record numbers.
  model_ = std::make_unique<platform::area_rows>(alert_);
  ui_->list->bind(model_.get(), {{"ERROR ALERT", "note", false, 0}});
  ui_->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->list->horizontalHeader()->setStretchLastSection(true);
  on_click(ui_->print, [this] { print(); });
  on_click(ui_->pdf, [this] { pdf(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->list->setFocus();
}

err::~err() = default;

void err::output(bool pdf) {
  // The report takes its rows from this cursor, so it is selected and set to its first row
  // beforehand.
  s_.select("alert");
  alert_.go_top();
  const std::string folder = platform::layout_folder();
  const std::optional<std::string> file = platform::find_layout(folder, "errprn");
  // A missing layout ends the request here, before any folder or file is created.
  if (!file) throw std::runtime_error("Report layout errprn is not found in " + folder);
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &alert_;
  platform::report_document doc = platform::run_report(layout, in);
  // Puts the cursor back on its first row after the report has run over it.
  alert_.go_top();
  if (pdf) {
    const std::filesystem::path out = base::to_host(errprn_pdf);
    // The target folder is created if needed, since the PDF is written into it.
    std::filesystem::create_directories(out.parent_path());
    platform::write_report_pdf(doc, out.string());
  }
  // The preview opens in both cases, for a PDF after the file is written.
  platform::preview_report(doc, "errprn", this);
}

}  // namespace vemo::common
