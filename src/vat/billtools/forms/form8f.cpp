/*
 * Edits four transport details in a header table's current row and previews that row as a report.
 * The constructor fixes the table from ctx().doc.vr and fills the boxes; preview() reads them
 * back, writes the row and renders the layout from the row's columns plus the company values.
 */
#include "vat/billtools/forms/form8f.h"

#include <QLineEdit>

#include "base/paths.h"
#include "data/open.h"
#include "gst/print/layouts.h"
#include "gst/print/print_data.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "ui_form8f.h"
#include "vat/billtools/form8f.h"

namespace vemo::vat::billtools {

using table::value;

form8f::form8f(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::form8f>()),
      table_(form8f_table(ctx().doc.vr)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.qty->setValidator(new platform::field_entry(platform::field_kind::number, u.qty));
  const form8f_boxes b = form8f_read(data::open(s_, table_));
  u.driver->setText(QString::fromStdString(b.driver));
  u.drvlic->setText(QString::fromStdString(b.drvlic));
  u.goods->setText(QString::fromStdString(b.goods));
  u.qty->setText(QString::fromStdString(b.qty.normalized().str()));
  on_click(u.prnprv, [this] { preview(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

form8f::~form8f() = default;

void form8f::preview() {
  auto& u = *ui_;
  form8f_boxes b;
  b.driver = u.driver->text().toStdString();
  b.drvlic = u.drvlic->text().toStdString();
  b.goods = u.goods->text().toStdString();
  // Text that gives no number is written as zero.
  b.qty = platform::field_entry::number_of(u.qty->text()).value_or(base::decimal());
  table::area& header = data::open(s_, table_);
  form8f_write(s_, header, b);

  // The cursor carries no data: its single blank row gives the report one record to run over,
  // while the values go in as variables.
  table::structure l;
  l.add("abc", 'C', 1);
  table::area& tmp = s_.create_cursor("tmp", l);
  tmp.append_blank();
  tmp.go_top();
  platform::report_input in;
  in.cursor = &tmp;
  // Taken after form8f_write, so the variables include the values just entered.
  for (const auto& [name, v] : header.scatter()) in.variables[name] = v;
  gst::company_values(ctx(), in.variables);
  in.picture_folder = base::program_folder().string();
  out_.preview(platform::run_report(gst::invoice_layout(platform::layout_folder(), "form8f"), in),
               "Form 8f Detail");
  // Leaves the header table, not `tmp`, as the selected area.
  s_.select(table_);
}

}  // namespace vemo::vat::billtools
