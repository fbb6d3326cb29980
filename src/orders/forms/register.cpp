/*
 * Connects form names to the code that builds the forms: each registration hands the program a
 * name and a lambda that constructs a new form whenever it is run. register_names wires up the
 * groups from the services, while the group functions can also be called alone with other outputs.
 * The lambdas hold the session by reference, so it must outlive them; outputs and the calculator
 * command are copied into them. A lambda's parameters after the program follow the type of the
 * name: arguments first, then a reference through which the form answers.
 */
#include "orders/forms/register.h"

#include "gst/forms/register.h"
#include "gst/names.h"
#include "orders/challan/forms/chlad.h"
#include "orders/challan/forms/dialogs.h"
#include "orders/challan/forms/lists_forms.h"
#include "orders/counter/forms/ctrfind.h"
#include "orders/counter/forms/ctrlist.h"
#include "orders/names.h"
#include "orders/pickup/forms/challan_form.h"
#include "orders/purchase/forms/dialogs.h"
#include "orders/purchase/forms/porad.h"
#include "orders/release/forms/roform.h"
#include "orders/saleorder/forms/findso.h"
#include "orders/saleorder/forms/soinfo1.h"
#include "orders/saleorder/forms/solist.h"
#include "orders/saleorder/forms/soprint.h"
#include "orders/saleorder/forms/sorder.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/shell.h"
#include "startup/names.h"

namespace vemo::orders {

// The three forms are told their counter at opening, the memo form in `counter_open` and the other
// two as the bare kind letter, so one registration serves both counters.
void register_counter(platform::program& prog, table::session& s, counter::counter_outputs out) {
  prog.forms().add_form(names::counter,
                        [&s, out](platform::program& p, const names::counter_open& o) {
                          return new counter::counter(p, s, o, out);
                        });
  prog.forms().add_form(names::ctrlist, [&s, out](platform::program& p, const std::string& kind) {
    return new counter::ctrlist(p, s, kind, out);
  });
  prog.forms().add_form(names::ctrfind, [&s](platform::program& p, const std::string& kind) {
    return new counter::ctrfind(p, s, kind);
  });
}

void register_challan(platform::program& prog, table::session& s, gst::print_outputs out) {
  prog.forms().add_form(names::chlprn, [&s, out](platform::program& p) {
    return new challan::chlprn(p, s, out);
  });
  prog.forms().add_form(names::detailc, [&s, out](platform::program& p) {
    return new challan::detailc(p, s, out);
  });
  prog.forms().add_form(names::listchl, [&s, out](platform::program& p) {
    return new challan::listchl(p, s, out);
  });
  // The name belongs to the `gst` subsystem, while the form behind it is built here.
  prog.forms().add_form(gst::names::chlad,
                        [&s](platform::program& p) { return new challan::chlad(p, s); });
  prog.forms().add_form(names::findinvc,
                        [&s](platform::program& p) { return new challan::findinvc(p, s); });
  // This form gets no session; the number typed goes back through `result`.
  prog.forms().add_form(names::copychl, [](platform::program& p, long& result) {
    return new challan::copychl(p, result);
  });
  prog.forms().add_form(names::chlsaw,
                        [&s](platform::program& p) { return new challan::chlsaw(p, s); });
  prog.forms().add_form(names::weight,
                        [&s](platform::program& p) { return new challan::weight(p, s); });
}

void register_pickup(platform::program& prog, table::session& s, gst::print_outputs out) {
  prog.forms().add_form(gst::names::challan, [&s, out](platform::program& p) {
    return new pickup::challan_form(p, s, out);
  });
  prog.forms().add_form(names::challan2, [&s, out](platform::program& p) {
    // Same form class as `challan`, with another style. The style is worked out when the form is
    // opened, so it follows the context of that moment and not that of registration.
    return new pickup::challan_form(p, s, out, pickup::older_bill_style(p.ctx()));
  });
}

void register_sale_order(platform::program& prog, table::session& s, QStringList calculator,
                         gst::print_outputs out) {
  prog.forms().add_form(names::soprint, [&s, out](platform::program& p) {
    return new saleorder::soprint(p, s, out);
  });
  prog.forms().add_form(names::solist, [&s, out](platform::program& p) {
    return new saleorder::solist(p, s, out);
  });
  // `calculator` is copied into this lambda and into the one for `soinfo1`, because the parameter
  // is gone by the time a form opens.
  prog.forms().add_form(names::sorder, [&s, calculator](platform::program& p) {
    return new saleorder::sorder(p, s, calculator);
  });
  // The entry form's values come in as `e`, and whether and how the order was stored goes out
  // through `result`; a change to either struct in the names header reaches both this form and its
  // opener.
  prog.forms().add_form(names::soinfo1,
                        [&s, calculator](platform::program& p, const names::sale_order_entry& e,
                                         names::sale_order_saved& result) {
                          return new saleorder::soinfo1(p, s, e, result, calculator);
                        });
  prog.forms().add_form(names::findso,
                        [&s](platform::program& p) { return new saleorder::findso(p, s); });
}

void register_purchase_order(platform::program& prog, table::session& s, gst::print_outputs out) {
  prog.forms().add_form(names::porad,
                        [&s](platform::program& p) { return new purchase::porad(p, s); });
  // Works on the figures alone, without the session: `in` is read-only, and the worked-out figures
  // travel back in `result`.
  prog.forms().add_form(names::pocalc, [](platform::program& p, const purchase::po_figures& in,
                                          names::po_calc& result) {
    return new purchase::pocalc_form(p, in, result);
  });
  prog.forms().add_form(names::poprn, [&s, out](platform::program& p) {
    return new purchase::poprn(p, s, out);
  });
  // The purchase order detail list is the challan list's class switched by
  // `detail_of::purchase_orders`, so a change to `detailc` touches both.
  prog.forms().add_form(names::detailp, [&s, out](platform::program& p) {
    return new challan::detailc(p, s, out, nullptr, challan::detail_of::purchase_orders);
  });
}

void register_release(platform::program& prog, table::session& s, gst::print_outputs out) {
  // The name comes from `startup`, whereas the find and the print use this subsystem's own names.
  prog.forms().add_form(startup::names::roform,
                        [&s](platform::program& p) { return new release::roform(p, s); });
  prog.forms().add_form(names::rofind,
                        [&s](platform::program& p) { return new release::rofind(p, s); });
  prog.forms().add_form(names::roprint, [&s, out](platform::program& p) {
    return new release::roprint(p, s, out);
  });
}

// Registers the groups over one shared session. The services must stay alive as long as forms can
// be opened, since the lambdas refer to `sv.session`.
void register_names(platform::program& prog, platform::services& sv) {
  counter::counter_outputs out;
  // Captures nothing, so it can be copied into the forms and run long after this function has
  // returned.
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  register_counter(prog, sv.session, std::move(out));
  register_challan(prog, sv.session, gst::platform_outputs(sv));
  register_pickup(prog, sv.session, gst::platform_outputs(sv));
  // The calculator command is read from the settings once, here; forms opened later use this copy.
  register_sale_order(prog, sv.session, platform::shell_settings::from(sv.ini).calculator,
                      gst::platform_outputs(sv));
  register_purchase_order(prog, sv.session, gst::platform_outputs(sv));
  register_release(prog, sv.session, gst::platform_outputs(sv));
}

}  // namespace vemo::orders
