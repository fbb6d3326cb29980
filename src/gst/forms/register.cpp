#include "gst/forms/register.h"

#include <QPointer>
#include <QUrl>
#include <string>
#include <vector>

#include <QStringList>
#include "gst/list/forms/register_list.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/notes/forms/crinfo2.h"
#include "gst/notes/forms/debinfo2.h"
#include "gst/notes/forms/debit_tools_forms.h"
#include "gst/notes/forms/crprint.h"
#include "gst/notes/forms/findret.h"
#include "gst/notes/forms/gcrtpt.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstdnote.h"
#include "gst/notes/forms/register_note_lists.h"
#include "gst/notes/header.h"
#include "gst/print/forms/gprint1.h"
#include "gst/proforma/delpro.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/proinfo1.h"
#include "gst/proforma/forms/prolist.h"
#include "gst/proforma/forms/proprn.h"
#include "gst/sales/forms/findinv.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/gstpost1.h"
#include "output/mail.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/shell.h"

#include "gst/dialogs/forms/register_dialogs.h"
#include "gst/expenses/forms/gstexp.h"
#include "gst/names.h"
#include "gst/purchase/forms/findpur.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/purchase/forms/line_dialogs.h"
#include "gst/purchase/forms/pursetup.h"
#include "gst/purchase/forms/register_purchase.h"
#include "gst/sales/forms/gstinv.h"
// GST reports: ITC-04, item and HSN reports, the export workbook.
#include "gst/reports/forms/register_reports.h"
// Around a bill: despatch and party details, copies, documents, returns.
#include "gst/side/forms/register_side.h"

namespace vemo::gst {

print_outputs platform_outputs(platform::services& sv) {
  print_outputs out;
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.print = [](const platform::report_document& d, bool ask) { platform::print_report(d, ask); };
  out.show = [&sv](const std::string& f) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
  return out;
}

post_hooks sale_post_hooks(platform::program& p, platform::services& sv, QWidget* caller) {
  post_hooks hooks;
  // The posting's summary mail goes out silently (kind 4).
  hooks.mail = [&p, &sv](const sale_mail& m) {
    output::yahoomail(p.msg(), output::mail_settings::from(sv.ini), m.sender,
                      sv.cred.reveal(m.stored_password), m.recipient, m.subject, m.body, "", 4);
  };
  if (p.forms().has(names::sendsms))
    hooks.sms = [&p, caller] { p.forms().open(names::sendsms, caller, std::string("S")); };
  return hooks;
}

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  // The GST module menu.
  prog.forms().add_form(names::gstform, [&s](platform::program& p) { return new gstform(p, s); });
  // The totals form of a sale bill and the find form.
  const QStringList calc = platform::shell_settings::from(sv.ini).calculator;
  prog.forms().add_form(names::gstinfo1,
                        [&s, calc](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          auto* f = new gstinfo1(p, s, out);
                          f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
                          return f;
                        });
  prog.forms().add_form(names::findinv, [&s](platform::program& p) { return new findinv(p, s); });
  prog.forms().add_form(names::findret,
                        [&s](platform::program& p) { return new notes::findret(p, s); });
  prog.forms().add_form(names::crinfo2, [&s, calc](platform::program& p, const notes::sale_note& in,
                                                   notes::sale_note& out) {
    out = in;
    auto* f = new notes::crinfo2(p, s, out);
    f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
    return f;
  });
  // The entry form of the sale-side credit and debit notes.
  prog.forms().add_form(names::gstcr, [&s](platform::program& p, const long& num) {
    return new notes::gstcr(p, s, num);
  });
  // The entry and totals forms of the purchase-side debit and credit notes.
  prog.forms().add_form(names::gstdnote, [&s, calc](platform::program& p, const long& num) {
    return new notes::gstdnote(p, s, num, calc);
  });
  prog.forms().add_form(
      names::debinfo2,
      [&s, calc](platform::program& p, const notes::purchase_note& in, notes::purchase_note& out) {
        out = in;
        auto* f = new notes::debinfo2(p, s, out);
        f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
        return f;
      });
  // The invoice and note print forms, with the platform's outputs.
  auto outputs = [&sv] { return platform_outputs(sv); };
  prog.forms().add_form(names::gprint1, [&sv, outputs](platform::program& p) {
    return new gprint1(p, sv.session, outputs());
  });
  prog.forms().add_form(names::crprint, [&sv, outputs](platform::program& p) {
    return new notes::crprint(p, sv.session, outputs());
  });
  // The purchase-side note print and the note form's tools.
  notes::register_debit_tools(prog, sv.session, outputs());
  // The deletion, cancel, find and lists of the notes.
  notes::register_note_lists(prog, sv, outputs());
  // The dispatch details of the note the entry form shows; none shown: said.
  prog.forms().add_routine(names::gcrtpt, [&s](platform::program& p, QWidget* caller) {
    const uint32_t at = notes::find_note(s, p.ctx().doc.vr, p.ctx().doc.num);
    if (at == 0) {
      p.msg().box(notes::note_not_found, {}, runtime::buttons::ok);
      return;
    }
    auto* f = new notes::gcrtpt(p, s, at);
    if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
    QPointer<notes::gcrtpt> alive(f);
    f->launch();
    delete alive.data();
  });
  (void)prog;
  (void)sv;

  // The sale posting; the mail and the SMS form are opened when registered.
  prog.forms().add_routine(names::gstpost1, [&sv](platform::program& p, QWidget* caller,
                                                  const sale_post& in) {
    const post_hooks hooks = sale_post_hooks(p, sv, caller);
    sale_bill bill = in.bill;
    gstpost1(sv.session, p.ctx(), bill, in.lines, hooks);
    return bill;
  });
  // The GST sale entry form.
  prog.forms().add_form(names::gstinv, [&s, calc](platform::program& p, const long& num) {
    return new gstinv(p, s, num, calc);
  });
  // The entry form of proformas, quotations and sale orders.
  prog.forms().add_form(names::gstpro, [&s, calc](platform::program& p, const long& num) {
    return new proforma::gstpro(p, s, num, calc);
  });
  // The totals form of a proforma, its saves storing the document, and its find form.
  prog.forms().add_form(names::proinfo1,
                        [&s, calc](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          return proforma::proinfo1(p, s, out, calc);
                        });
  prog.forms().add_form(names::findpro,
                        [&s](platform::program& p) { return new findinv(p, s, pro_docs); });
  // Ctrl+D of the proforma form: the document shown (none while adding), checked
  // against the copy the form showed; the form shows ctx.doc.num afterwards, and
  // goes on as it was when it is -1.
  prog.forms().add_routine(names::delpro, [&s](platform::program& p, QWidget* caller) {
    runtime::context& c = p.ctx();
    long num = 0;
    if (c.doc.addmod != 1)
      if (table::area* sr = s.find("saleret"); sr && !sr->eof())
        num = static_cast<long>(sr->number("im_num").to_ll());
    auto* form = qobject_cast<proforma::gstpro*>(caller);
    const proforma::delpro_result r = proforma::delpro(
        s, c, p.msg(), 1, c.doc.vr, num, form ? form->bill().shown : ledger::shown_row());
    c.doc.num = r.done ? r.show : -1;
  });
  // The print and the list of proformas, quotations and sale orders.
  proforma::register_proprn(prog, sv);
  proforma::register_prolist(prog, sv);
  // The sale list, the bill dialogs and the delete, cancel and renumber of a bill.
  register_list_names(prog, sv);
  // GST purchases: the line dialogs.
  prog.forms().add_form(names::hpccalc,
                        [&s](platform::program& p) { return new purchase::hpccalc(p, s); });
  prog.forms().add_form(names::purbag,
                        [&s](platform::program& p) { return new purchase::purbag(p, s); });
  prog.forms().add_form(names::milkcalc,
                        [&s](platform::program& p) { return new purchase::milkcalc(p, s); });
  prog.forms().add_form(names::pbatch,
                        [&s](platform::program& p) { return new purchase::pbatch(p, s); });
  prog.forms().add_form(
      names::gstpinfo2, [&s, calc](platform::program& p, const purchase::purchase_save& ps,
                                   purchase::totals_result& out) {
        auto* f = new purchase::gstpinfo2(p, s, ps, out);
        if (!calc.isEmpty())
          f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
        return f;
      });
  prog.forms().add_form(names::filhsn,
                        [&s](platform::program& p) { return new purchase::filhsn(p, s); });
  // GST purchases: the entry form, its find form and the purchase setup.
  prog.forms().add_form(names::gstpur, [&s, calc](platform::program& p, const long& pno) {
    return new purchase::gstpur(p, s, pno, calc);
  });
  prog.forms().add_form(names::findpur,
                        [&s](platform::program& p) { return new purchase::findpur(p, s); });
  prog.forms().add_form(names::pursetup,
                        [&s](platform::program& p) { return new purchase::pursetup(p, s); });
  // Inward expense bills ("Other Then  Purchases").
  prog.forms().add_form(names::gstexp,
                        [&s](platform::program& p) { return new expenses::gstexp(p, s); });
  // GST purchases: the list, the print and the entry form's tools.
  purchase::register_purchase_outputs(prog, sv);
  // The line dialogs of the bill forms.
  dialogs::register_dialogs(prog, s);
  // GST reports: ITC-04, the item and HSN reports, the export workbook.
  register_report_names(prog, sv);
  // Around a bill: despatch and party details, copies and challans, printed
  // documents, letters, packing list and the goods return.
  {
    side::doc_outputs out;
    out.preview = [](const platform::report_document& d, const std::string& title) {
      platform::preview_report(d, title);
    };
    out.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    out.print = [](const platform::report_document& d) { platform::print_report(d, false); };
    out.show = [&sv](const std::string& f) {
      if (sv.host.open_url)
        sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
    };
    side::register_side(prog, s, std::move(out));
  }
}

}  // namespace vemo::gst
