/*
 * Runs the sale or purchase balance list for a typed period, with kind_ choosing the captions, the
 * report function and the first row shown. Each run reads the dates afresh, copies them into the
 * shared context, writes the report file and hands it to show_report.
 */
#include "vat/registers/forms/salebal.h"

#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "ui_salebal.h"
#include "vat/registers/forms/report_show.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat::registers {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

salebal::salebal(platform::program& prog, table::session& s, register_kind kind, QWidget* parent)
    : form(prog, parent), s_(s), kind_(kind), ui_(std::make_unique<Ui::salebal>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  const bool sale = kind_ == register_kind::sale;
  setWindowTitle(sale ? "Sale A/c Wise" : "Purchase balance List");
  u.title->setText(sale ? "Sale Balance List" : "Purchase Balance List");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // Only a starting value: request() reads whatever the two fields hold at the time of the run.
  const period p = parts::menu_period(s_, ctx());
  output::show_date(u.from, p.from);
  output::show_date(u.to, p.to);
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

salebal::~salebal() = default;

balance_request salebal::request(int psf) const { return {typed(ui_->from), typed(ui_->to), psf}; }

std::string salebal::run(int psf) {
  const balance_request q = request(psf);
  auto& c = ctx();
  c.doc.fdt = q.fdt;
  c.doc.tdt = q.tdt;
  c.output.psf = std::to_string(psf);
  // Inside this class the plain name salebal means the class itself, so the report function needs
  // the vat:: qualifier.
  const std::string file = kind_ == register_kind::sale ? vat::salebal(s_, c, q) : purbal(s_, c, q);
  // The sale list opens at row 7 and the purchase list at row 1. No font size is given, so it
  // stays 0 and cbdisplay is the viewer.
  show_report(prog(), s_, file, psf, {160, false, kind_ == register_kind::sale ? 7 : 1}, this);
  return file;
}

}  // namespace vemo::vat::registers
