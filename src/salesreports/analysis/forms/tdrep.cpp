/*
 * Offers two discount reports over one period. In "TD+CD" mode run() makes a text file from the
 * two percentages and passes it to show_text; in "Display" mode it builds a table from the dates
 * alone and sends it to send_report. show_mode() keeps the PDF and Excel buttons in step with the
 * mode, since the text report has no such outputs.
 */
#include "salesreports/analysis/forms/tdrep.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "salesreports/analysis/td_rep.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/frame/forms/text_output.h"
#include "ui_tdrep.h"

namespace vemo::salesreports::analysis {

using frame::checks;

namespace {
// A percent box: its number as VAL() reads it.
base::decimal percent(const QLineEdit* e) {
  // Spaces around the typed text are cut first, so " 2.50" and "2.50" give the same percentage.
  return base::decimal::val(base::alltrim(e->text().toStdString()));
}
}  // namespace

tdrep_form::tdrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                       QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::tdrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  for (const char* t : {"billdata", "billmst", "actmst", "items"}) data::open_if_exists(s_, t);
  // A billmst that could not be opened is passed over, as there is no area to order.
  if (table::area* bm = s_.find("billmst")) data::set_order(*bm, "imvrnum");
  frame::show_period(*this, frame::defaults::B, u.from, u.to);
  u.td->setText("0.00");
  u.cd->setText("0.00");
  u.tdcd->setChecked(true);
  // Checking a radio button from code sends no click, so the buttons must be matched to the
  // starting mode by hand.
  show_mode();
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v1, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  // Both mode buttons call the same method, which reads the state afresh, so it does not matter
  // which one was clicked.
  on_click(u.tdcd, [this] { show_mode(); });
  on_click(u.display, [this] { show_mode(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.pdf, [this] { run(3); });
  on_click(u.excel, [this] { run(4); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

tdrep_form::~tdrep_form() = default;

void tdrep_form::show_mode() {
  const bool display = ui_->display->isChecked();
  ui_->pdf->setVisible(display);
  ui_->excel->setVisible(display);
}

void tdrep_form::run(int psf) {
  auto& u = *ui_;
  // Escape lets a refused date stay in its box, so the period is checked again before the dates
  // are dereferenced.
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  v.choice = u.display->isChecked() ? 2 : 1;
  if (v.choice == 1) {
    // Whether psf is 1 goes both into the request and to show_text, so that the file is made for
    // the same destination it is sent to. Any other psf counts as the printer here.
    const td_rep_request r{v.dt, v.dt1, psf == 1, percent(u.td), percent(u.cd)};
    const auto file = td_rep_report(s_, ctx(), r);
    frame::show_text(*this, s_, file, td_rep_road(), psf == 1, frame::text_viewer::cbdisplay);
    return;
  }
  table::area& list = td_rep_display(s_, v.dt, v.dt1);
  using output::report_to;
  // "Screen" and "Print" both end in the preview: psf 2 is neither 3 nor 4, so it falls through
  // just as 1 does.
  const report_to to = psf == 3   ? report_to::pdf
                       : psf == 4 ? report_to::workbook
                                  : report_to::preview;
  output::send_report(to, list, ctx(), out_,
                      {"dispdisc", "display.pdf", "display.xls", "Discount Report", "dispdisc"});
}

}  // namespace vemo::salesreports::analysis
