/*
 * Fills two boxes from the current `tmpsale` row and puts them back into it once when the dialog
 * ends. Leaving the date box and the close button, which is also the cancel button, run the same
 * routine. The cursor is looked up again for the write, and both ends skip it when it is missing,
 * at its end or without a `job_no` column.
 */
#include "trades/mfg/forms/jobiss.h"

#include "orders/challan/line_rules.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "trades/mill/forms/record_screen.h"
#include "ui_jobiss.h"

namespace vemo::trades::mfg {

jobiss::jobiss(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::jobiss>()), s_(s) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.job_no->setValidator(new platform::field_entry(platform::field_kind::number, u.job_no));
  u.job_dt->setValidator(new platform::field_entry(platform::field_kind::date, u.job_dt));
  if (table::area* t = s_.find("tmpsale"); t && !t->eof() && t->column("job_no") >= 0) {
    mill::show_number(u.job_no, t->number("job_no"), 0);
    output::show_date(u.job_dt, t->day("job_dt"));
  }
  field(u.job_dt, {.valid =
                       [this](Qt::Key) {
                         write_and_close();
                         return true;
                       }});
  on_click(u.close, [this] { write_and_close(); });
  set_cancel(u.close);
}

jobiss::~jobiss() = default;

void jobiss::write_and_close() {
  if (!written_) {
    // Set before the write, so a date box left by way of Close still writes the line only once. A
    // date that cannot be read is stored as the empty date.
    written_ = true;
    table::area* t = s_.find("tmpsale");
    if (t && !t->eof() && t->column("job_no") >= 0)
      orders::challan::take_job(*t, static_cast<long>(mill::box_number(ui_->job_no).to_ll()),
                                output::typed_date(ui_->job_dt).value_or(base::date()));
  }
  accept();
}

}  // namespace vemo::trades::mfg
