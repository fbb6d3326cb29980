/*
 * Builds the sale bill's totals form for a proforma by filling a totals_options: titles, the table
 * name and two callbacks. Saving goes through propost1, and printing opens proprn by name if it is
 * registered.
 */
#include "gst/proforma/forms/proinfo1.h"

#include "gst/names.h"
#include "gst/proforma/propost1.h"
#include "platform/forms/shell.h"

namespace vemo::gst::proforma {

gstinfo1* proinfo1(platform::program& prog, table::session& s, sale_bill& bill,
                   QStringList calculator) {
  totals_options opt;
  opt.title = "Proforma Calculation";
  opt.export_title = "Export Proforma Calculation";
  opt.documents = "saleret";
  opt.bill_extras = false;
  // prog and s are captured by reference, so both must outlive the form. Returning false marks the
  // save as refused; outcomes other than the two tested count as stored.
  opt.store = [&prog, &s](sale_bill& b) {
    const pro_result r = propost1(s, prog.ctx(), b, s.find("tmpbill"));
    if (r.outcome == pro_outcome::not_authorised || r.outcome == pro_outcome::zero_net) {
      prog.msg().box(
          r.outcome == pro_outcome::zero_net ? zero_net_refused : not_authorised_to_eliminate, "",
          runtime::buttons::ok);
      return false;
    }
    return true;
  };
  opt.print = [&prog](QWidget* caller) {
    if (prog.forms().has(names::proprn)) prog.forms().open(names::proprn, caller);
  };
  auto* f = new gstinfo1(prog, s, bill, std::move(opt));
  if (!calculator.isEmpty())
    f->set_calculator([&prog, calculator] { platform::start_program(prog.msg(), calculator); });
  return f;
}

}  // namespace vemo::gst::proforma
