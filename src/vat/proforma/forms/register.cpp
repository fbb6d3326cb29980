/*
 * Tells the program how to make the proforma's forms and routines, each under a name, so that they
 * can be opened without knowing their classes. No form is built here; the lambdas do that when a
 * name is opened. They hold the services by reference, so these must outlive the registrations.
 */
#include "vat/proforma/forms/register.h"

#include "gst/forms/register.h"
#include "gst/sales/forms/findinv.h"
#include "platform/forms/shell.h"
#include "vat/names.h"
#include "vat/proforma/forms/performa.h"
#include "vat/proforma/forms/perinfo1.h"
#include "vat/proforma/forms/perpack.h"
#include "vat/proforma/forms/print3.h"
#include "vat/proforma/forms/prnlist.h"

namespace vemo::vat {

void register_proformas(platform::program& prog, platform::services& sv) {
  const QStringList calc = platform::shell_settings::from(sv.ini).calculator;
  prog.forms().add_form(names::performa,
                        [&sv, calc](platform::program& p, const names::doc_open& o) {
                          return new performa(p, sv.session, o.showdet, o.num, calc);
                        });
  prog.forms().add_form(names::perinfo1, [&sv, calc](platform::program& p, const vat_proforma& in,
                                                     vat_proforma& out) {
    // The form keeps a reference to out and not a copy, so the input is put there first, and out
    // must live as long as the form.
    out = in;
    return new perinfo1(p, sv.session, out, calc);
  });
  prog.forms().add_form(names::print3, [&sv](platform::program& p) {
    return new print3(p, sv.session, gst::platform_outputs(sv));
  });
  prog.forms().add_form(names::prnlist,
                        [&sv](platform::program& p) { return new prnlist(p, sv.session); });
  const gst::print_outputs out = gst::platform_outputs(sv);
  // The outputs are copied into the routine, since the local ends with this function. The last
  // argument is false for the proforma form's packing list and true for the list's.
  prog.forms().add_routine(names::packpro, [&sv, out](platform::program& p, QWidget* caller) {
    per_packing(p, caller, sv.session, out, false);
  });
  prog.forms().add_routine(names::packprn1, [&sv, out](platform::program& p, QWidget* caller) {
    per_packing(p, caller, sv.session, out, true);
  });
  prog.forms().add_form(names::findper, [&sv](platform::program& p) {
    return new gst::findinv(p, sv.session, gst::pro_docs, true);
  });
}

}  // namespace vemo::vat
