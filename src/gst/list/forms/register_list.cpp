/*
 * Registers the sale list, its dialogs and the bill-changing routines with the program under their
 * shared names, so other code can open them by name. Most of the handlers keep references to the
 * session and run long after registration. Those that change bills pass on two things worked out
 * from the calling widget: a posting function and the header row that widget shows.
 */
#include "gst/list/forms/register_list.h"

#include <memory>

#include "base/text.h"
#include "data/open.h"
#include "entry/names.h"
#include "gst/forms/register.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/list/forms/bulkgpdf.h"
#include "gst/list/forms/gstlist.h"
#include "gst/names.h"
#include "gst/sales/bill_changes.h"
#include "gst/sales/forms/gstinv.h"
#include "platform/forms/report_paint.h"

namespace vemo::gst {

namespace {

// The sale posting as registered, run from `caller`.
post_fn posting(platform::program& p, QWidget* caller) {
  // The posting is looked up by name when a bill is posted, not here. Its result replaces b, so
  // the code that posted goes on with the bill as it came back. p and caller are held, not owned,
  // and must outlive the function.
  return [&p, caller](sale_bill& b, table::area* lines) {
    b = p.forms().open(names::gstpost1, caller, sale_post{b, lines});
  };
}

// The header row of the bill the entry form `caller` shows (none from elsewhere).
ledger::shown_row shown_by(QWidget* caller) {
  auto* f = qobject_cast<gstinv*>(caller);
  return f ? f->bill().shown : ledger::shown_row();
}

// A modal form shown from `caller`'s window unless it refused at opening.
template <class F>
void show_unless_refused(F* f, QWidget* caller) {
  // Ownership is taken before the refusal test, so a form that refused is freed as well.
  std::unique_ptr<F> own(f);
  if (f->refused()) return;
  // Setting a parent in Qt would otherwise turn the form into an embedded child widget; Qt::Window
  // keeps it a window of its own.
  if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
  f->launch();
}

}  // namespace

void register_list_names(platform::program& prog, platform::services& sv) {
  // The handlers capture this reference, so the services object must live as long as the
  // registrations.
  table::session& s = sv.session;
  auto& r = prog.forms();
  r.add_routine(names::delgst, [&s](platform::program& p, QWidget* caller) {
    const auto shown = delete_bill(s, p.ctx(), p.msg(), base::alltrim(p.ctx().doc.vr),
                                   base::padr(p.ctx().doc.invsr, 1), p.ctx().doc.num,
                                   posting(p, caller), shown_by(caller));
    // The current number changes only when the deletion names another bill to show.
    if (shown) p.ctx().doc.num = *shown;
  });
  r.add_routine(names::caninv, [&s](platform::program& p, QWidget* caller) {
    show_unless_refused(new caninv(p, s, posting(p, caller), shown_by(caller)), caller);
  });
  r.add_routine(names::chgnum, [&s](platform::program& p, QWidget* caller) {
    show_unless_refused(new chgnum(p, s, posting(p, caller), shown_by(caller)), caller);
  });
  r.add_routine(names::vouedit, [&s](platform::program& p, QWidget* caller) {
    if (table::area* v = data::open_if_exists(s, "vou_trn")) {
      // Any filter is dropped first, so that the last record of the whole table becomes current
      // before the voucher form opens.
      v->clear_filter();
      v->go_bottom();
    }
    if (p.forms().has(entry::names::voucher))
      p.forms().open(entry::names::voucher, caller, entry::names::voucher_key{});
  });
  r.add_form(names::series, [](platform::program& p) { return new series(p); });
  r.add_form(names::amtrec, [&s](platform::program& p) { return new amtrec(p, s); });
  r.add_form(names::prnpdf, [](platform::program& p) { return new prnpdf(p); });
  r.add_routine(names::delmul, [&s](platform::program& p, QWidget* caller) {
    auto* list = qobject_cast<gstlist*>(caller);
    // Stays empty when the caller is not a sale list, as there is then no list to rebuild.
    std::function<void()> rebuild;
    if (list) rebuild = [list] { list->rebuild(); };
    std::unique_ptr<delmul> f;
    // A list flavour with its own range deletion replaces the posting-based one.
    if (list && list->flavour().delete_range)
      f.reset(new delmul(p, s, delmul::range_fn([&p, list](long from, long to) {
                           return list->flavour().delete_range(p, list, from, to);
                         }),
                         rebuild));
    else
      f.reset(new delmul(p, s, posting(p, caller), rebuild));
    if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
    f->launch();
  });
  r.add_routine(names::chgvr, [](platform::program& p, QWidget*) {
    const std::string vr = base::alltrim(p.ctx().doc.vr);
    if (vr != "V" && vr != "R") return;
    // The order of the keys matters: Alt+E goes first, then Alt+B for "V" or Alt+A for "R".
    p.keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_E));
    p.keyboard(QKeyCombination(Qt::AltModifier, vr == "V" ? Qt::Key_B : Qt::Key_A));
  });
  r.add_routine(names::chkfoot,
                [](platform::program& p, QWidget*) { p.ctx().output.prnfoot = true; });
  r.add_routine(names::chkfoot1,
                [](platform::program& p, QWidget*) { p.ctx().output.prnfoot = false; });

  // Captured by value below, because this local is gone by the time a form is created.
  const print_outputs out = platform_outputs(sv);
  r.add_form(names::gstlist,
             [&s, out](platform::program& p) { return new gstlist(p, s, out, p.ctx().doc.num); });
  r.add_form(names::bulkgpdf, [&s](platform::program& p) {
    return new bulkgpdf(p, s, [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    });
  });
}

}  // namespace vemo::gst
