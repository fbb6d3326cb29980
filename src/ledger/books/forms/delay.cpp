/*
 * Reports how late one account settled its bills, as a preview, a PDF or a workbook. Picking an
 * account enables the outputs; each run then writes the text report, reads it into a new cursor cb
 * and passes that through the layout rep1. The preview and the PDF use the resulting document,
 * while the workbook is written from cb itself. The last document stays in the form after the run.
 */
#include "ledger/books/forms/delay.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/account_pick.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "platform/workbook.h"
#include "ui_delay.h"

namespace vemo::ledger::books {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

// An old cb is closed first, so each report starts from an empty cursor. References to the earlier
// one end here.
table::area& make_cb(table::session& s) {
  if (s.used("cb")) s.close("cb");
  table::structure l;
  l.add("narr", 'C', 100);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  l.add("vno", 'N', 6);
  return s.create_cursor("cb", l);
}

}  // namespace

delay::delay(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::delay>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  s_.close_all();
  data::open_all(s_, {"actmst", "vou_trn"});
  // Opened only if they exist, so a company without these two tables can still use the form.
  for (const char* t : {"setup", "vou_mst"}) data::open_if_exists(s_, t);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  for (QLineEdit* e : {u.intt, u.dday})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  platform::upper_as_typed(u.acname);
  const auto& y = ctx().year;
  u.from->setText(QString::fromStdString(y.org_fdt.dmy()));
  // Takes the earlier of org_tdt and org_end: with 10-04-2025 and 31-03-2025 the box shows
  // 31-03-2025.
  u.to->setText(QString::fromStdString((y.org_tdt > y.org_end ? y.org_end : y.org_tdt).dmy()));
  u.intt->setText("0.00");
  u.dday->setText("0");
  field(u.acname, {.valid = [this](Qt::Key) { return account_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run(1); });
  on_click(u.pdf, [this] { run(2); });
  on_click(u.excel, [this] { run(3); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

// Stands here because deleting the Ui::delay member needs the full type from ui_delay.h.
delay::~delay() = default;

// Returns true even when nothing is picked, so the cursor is never held in the box. In that case
// the code and name taken earlier stay in force, whatever the box now shows.
bool delay::account_left() {
  const auto a = pick_account(*this, s_, ui_->acname, ui_->bal);
  if (!a) return true;
  actcd_ = a->code;
  actname_ = a->name;
  for (QPushButton* b : {ui_->screen, ui_->pdf, ui_->excel}) b->setEnabled(true);
  return true;
}

delay_options delay::options() const {
  const auto& u = *ui_;
  delay_options o;
  o.from = typed(u.from);
  o.to = typed(u.to);
  o.rate = base::decimal::val(u.intt->text().trimmed().toStdString());
  o.dday = u.dday->text().trimmed().toInt();
  // The opening balance counts unless "no" is ticked.
  o.opening = !u.no->isChecked();
  o.credit = u.credit->isChecked();
  return o;
}

// Sets the shared period, writes the report and rebuilds cb before it looks for rep1. If the
// layout is missing it throws, with cb already filled but doc_ unchanged, as run() assigns it only
// on return.
platform::report_document delay::document() {
  auto& c = ctx();
  const delay_options o = options();
  c.doc.fdt = o.from;
  c.doc.tdt = o.to;
  const auto file = delay_report(s_, c, actcd_, o);
  table::area& cb = make_cb(s_);
  refill(cb, file);
  auto layout = platform::find_layout(platform::layout_folder(), "rep1");
  if (!layout) throw base::failure("The report layout rep1 is not in the layouts folder");
  platform::report_input in;
  in.cursor = &cb;
  in.variables["org_name"] = table::value(base::rtrim(c.company.org_name));
  platform::report_document doc = platform::run_report(platform::report_layout::load(*layout), in);
  // The report has moved through the rows; cb is put back on its first one for whoever reads it
  // next.
  cb.go_top();
  return doc;
}

void delay::run(int psf) {
  if (actcd_.empty()) return;
  ctx().output.psf = std::to_string(psf);
  // Needed for the workbook too, although that does not use the document: document() is what fills
  // cb. A missing rep1 therefore stops all three outputs.
  doc_ = document();
  if (psf == 1) {
    platform::preview_report(doc_, "Delay in Payment", this);
    return;
  }
  // The folder part of the path is created below if it is not there. The name is fixed, so every
  // account and period shares the same file.
  const auto path = base::to_host(psf == 2 ? "\\xlsfile\\DelayPay.pdf"
                                           : platform::xlsx_name("\\xlsfile\\DelayPay.xls"));
  std::filesystem::create_directories(path.parent_path());
  if (psf == 2) {
    platform::write_report_pdf(doc_, path.string());
    return;
  }
  table::area& cb = s_.select("cb");
  platform::write_cursor_xlsx(cb, path.string(), "DelayPay");
  cb.go_top();
}

}  // namespace vemo::ledger::books
