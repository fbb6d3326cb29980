/*
 * Shows the rows of an open cursor in a modal grid and passes printing to a routine found by name.
 * The constructor collects the record numbers once, and the grid model reads the cells through
 * them; both output buttons share one method and differ only in the arguments they send.
 */
#include "common/err.h"

#include <QHeaderView>
#include <QPushButton>
#include <string>

#include "ui_err.h"

namespace vemo::common {

err::err(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), alert_(s.select("alert")), ui_(std::make_unique<Ui::err>()) {
  ui_->setupUi(this);
  setModal(true);
  alert_.go_top();
  rows_ = visible_rows(alert_);
  // The callback returns rows_ by reference, so rows_ must outlive the model; it is declared
  // before model_ and thus destroyed after it.
  model_ = std::make_unique<area_model>(alert_, [this]() -> const std::vector<uint32_t>& { return rows_; });
  ui_->list->bind(model_.get(), {{"ERROR ALERT", "note", false, 0}});
  ui_->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->list->horizontalHeader()->setStretchLastSection(true);
  const bool engine = prog.forms().has("errprn");
  ui_->print->setEnabled(engine);
  ui_->pdf->setEnabled(engine);
  on_click(ui_->print, [this] { output("preview"); });
  on_click(ui_->pdf, [this] { output("pdf"); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->list->setFocus();
}

err::~err() = default;

void err::output(const char* how) {
  s_.select("alert");
  alert_.go_top();
  platform::registry::args a = {std::string(how)};
  if (std::string(how) == "pdf") a.emplace_back(std::string(errprn_pdf));
  prog().forms().open("errprn", this, a);
}

}  // namespace vemo::common
