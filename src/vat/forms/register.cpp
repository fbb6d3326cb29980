/*
 * Fills the program's form registry with the names of the VAT side. Each name gets a callable that
 * builds a form or runs a routine when it is opened. The helpers ahead of register_names compute
 * registers and quarterly returns into cursors of the shared session and then print them or open a
 * grid by name, so much of the data travels through cursors such as vattmp1 and through the
 * program's context. The callables hold the services by reference, so `sv` must outlive the
 * registry.
 */
#include "vat/forms/register.h"

#include <memory>
#include <set>

#include "base/text.h"

#include "gst/forms/register.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "output/forms/leaser.h"
#include "platform/forms/shell.h"
#include "platform/report_text.h"
#include "startup/names.h"
#include "vat/bills/delete.h"
#include "vat/bills/forms/billing.h"
#include "vat/challans/forms/register.h"
#include "vat/bills/forms/bulkdel.h"
#include "vat/billtools/forms/form403_register.h"
#include "vat/billtools/forms/billtools_register.h"
#include "vat/bills/forms/invinfo1.h"
#include "vat/bills/forms/print1.h"
#include "vat/bills/forms/invinfo2.h"
#include "vat/bills/forms/print2.h"
#include "vat/bills/forms/salelist.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/names.h"
#include "vat/registers/forms/register.h"
#include "vat/purchases/forms/purchase.h"
#include "vat/purchases/forms/purinfo2.h"
#include "vat/purchases/forms/finders.h"
#include "vat/purchases/forms/pisinfo.h"
#include "vat/purchases/forms/printpr2.h"
#include "vat/purchases/forms/purlist.h"
#include "vat/quarterly/forms/vat15.h"
#include "vat/quarterly/forms/efile_register.h"
#include "vat/quarterly/forms/vatchln.h"
#include "vat/quarterly/drill.h"
#include "vat/registers/vat_register.h"
#include "vat/returns/check_lists.h"
#include "vat/returns/forms/check_grids.h"
#include "vat/returns/forms/periodic_forms.h"
#include "vat/returns/forms/vatform.h"
#include "vat/returns/forms/vatinfo.h"
#include "vat/returns/forms/vattax.h"
#include "vat/salereturns/forms/retinfo_form.h"
#include "vat/salereturns/forms/retlist.h"
#include "vat/salereturns/forms/rprint.h"
#include "vat/taxes/forms/register.h"
#include "vat/proforma/forms/register.h"
#include "vat/simplesale/forms/register.h"
#include "vat/bills/forms/repost_form.h"
#include "vat/bills/forms/unmatch.h"

namespace vemo::vat {

namespace {

// A register written, then shown in showdet with its voucher keys or printed.
void show_register(platform::program& p, platform::services& sv, QWidget* caller,
                   const ledger::books::names::register_run& a, register_kind k) {
  // The register is written to a file whichever way it will be shown; psf then decides between the
  // screen and the printer.
  const register_request q{a.fdt, a.tdt, a.dlb, a.vo, a.psf};
  const std::string file =
      k == register_kind::purchase ? pbrep(sv.session, p.ctx(), q) : sbrep(sv.session, p.ctx(), q);
  // Only psf 1 goes to the screen. Any other value prints the file and ends here, leaving the cb
  // cursor untouched.
  if (a.psf != 1) {
    output::print_report_file(p, file, caller);
    return;
  }
  table::structure l;
  l.add("narr", 'C', 155);
  l.add("vno", 'N', 6);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  l.add("vabc", 'C', 1);
  l.add("voubno", 'C', 10);
  // The cursor must be created and filled before showdet is opened, as the form is handed no data
  // of its own. If showdet is not registered, cb is still filled and nothing opens.
  ledger::books::refill(sv.session.create_cursor("cb", l), file);
  if (p.forms().has(ledger::books::names::showdet))
    p.forms().open(ledger::books::names::showdet, caller, 8);
}

// A form of the forms menu: the launcher's quarter computed as a view (nothing
// stored), then the form's lines into vattmp1; asked for print (psf 2), the
// lines also go to the printer through the text report frame.
void quarterly_text(platform::program& p, platform::services& sv, QWidget* caller, int btnval) {
  quarterly::request rq = quarterly::launcher_request(sv.session, p.ctx());
  rq.view = true;
  const bool printed = p.ctx().vat.psf == 2;
  // This one record feeds the text, the error list and the list of missing TINs, so the three
  // agree with each other.
  const quarterly::return_record r = quarterly::get_data(sv.session, p.ctx(), rq);
  // "Goods Return" of the launcher: N leaves the return lines out of the text.
  const bool goods_returns = base::upper(base::alltrim(p.ctx().vat.retn)) != "N";
  const std::vector<quarterly::text_line> lines = quarterly::form_text(r, btnval, goods_returns);
  // The code stored with each line is what quarterly_bills later reads to learn which party the
  // user stands on, so it must stay in the cursor even though it is not printed.
  table::area& t = create_vattmp1(sv.session);
  for (const quarterly::text_line& l : lines)
    t.append({{"detail", table::value(l.detail)},
              {"code", table::value(l.code)},
              {"vno", table::value(base::decimal(static_cast<long long>(l.vno)))},
              {"vdate", table::value(l.vdate)},
              {"vtype", table::value(l.vtype)}});
  // The rows just appended do not say which form they belong to; the context keeps that number.
  p.ctx().vat.btnval = btnval;
  // The bills whose tax is off their rate, for the form's error list.
  if (btnval == 23 || btnval == 24)
    quarterly::tax_errors(sv.session, btnval == 23 ? r.comtrn23 : r.comtrn24,
                          btnval == 23 ? r.vat23 : r.vat24);
  else if (btnval == 18)
    create_errvat(sv.session);
  // The parties of VAT-23 or VAT-24 dealt with as taxable persons without a TIN.
  if (btnval == 23 || btnval == 24) {
    // Created for forms 23 and 24 alone; the other forms leave any earlier tinmiss as it was.
    table::structure l;
    l.add("code", 'C', 4);
    table::area& missing = sv.session.create_cursor("tinmiss", l);
    // Compared whole with the category of the party line, so this text has to match it letter for
    // letter.
    const char* taxable = btnval == 23 ? "Sale to Taxable Person" : "Purchase from Taxable Person";
    // Keeps the list free of repeats: insert tells whether the code is new, and it stands last in
    // the condition so that only parties passing the other tests enter the set. Two lines of one
    // party with a blank vrn thus give one row.
    std::set<std::string> codes;
    for (const quarterly::party_line& pl : btnval == 23 ? r.vat23 : r.vat24)
      if (pl.catg == taxable && base::alltrim(pl.vrn).empty() && !base::alltrim(pl.pcode).empty() &&
          codes.insert(base::alltrim(pl.pcode)).second)
        missing.append({{"code", table::value(base::alltrim(pl.pcode))}});
  }
  // Further cursors may have been created since vattmp1 was filled, so it is made the current area
  // again. This comes ahead of the early return because the screen needs it as much as the printer
  // does.
  sv.session.select("vattmp1");
  if (!printed) return;
  platform::text_report out;
  out.new_page();
  for (const quarterly::text_line& l : lines) {
    // The page is tested before a line is written, not after, so a form that ends just as a page
    // fills gets no empty page behind it. Lines are counted by hand through count(), and the
    // counter restarts at 0 on the new page.
    if (out.reached(60)) {
      out.new_page();
      out.set_lines(0);
    }
    out.line(base::rtrim(l.detail));
    out.count();
  }
  // The closing feed has to be in the report before it is saved, since the printer is given the
  // saved file.
  out.close(platform::closing_feed::not_windows_printer, p.ctx().year.org_ptr);
  // Button 1 gives the name FORM1; the others take their number, so 23 gives VAT23.
  const auto file = platform::report_path(btnval == 1 ? "FORM1" : "VAT" + std::to_string(btnval),
                                          p.ctx().company.org_prn);
  out.save(file);
  output::print_report_file(p, file.string(), caller);
}

// The forms menu's party line of VAT-23 (`sales`) or VAT-24: the party's bills of
// the launcher's quarter in the bill detail, as the return's own page opens them.
void quarterly_bills(platform::program& p, platform::services& sv, QWidget* caller, bool sales) {
  table::area* line = sv.session.find("vattmp1");
  // The routine works from the current line of vattmp1. With no such cursor, no current row or no
  // code column, it quietly does nothing.
  if (!line || line->eof() || line->column("code") < 0) return;
  const std::string code = base::rtrim(line->text("code"));
  // Remembered because the work below may move the pointer; the last line of the routine goes back
  // to it.
  const uint32_t at = line->recno();
  // A line that names no party has no bills to show, and leaving here spares computing the return.
  if (code.empty()) return;
  quarterly::request rq = quarterly::launcher_request(sv.session, p.ctx());
  rq.view = true;
  // vattmp1 holds only the lines of text, so the return is computed again to get at its
  // transactions, party names and dates. As in quarterly_text, it is a view.
  const quarterly::return_record r = quarterly::get_data(sv.session, p.ctx(), rq);
  // Used for the grid's heading alone. The first party line with the code supplies it; if none
  // matches, it stays empty and the grid still opens.
  std::string name;
  for (const quarterly::party_line& l : sales ? r.vat23 : r.vat24)
    if (base::rtrim(l.pcode) == code) {
      name = base::rtrim(l.pname);
      break;
    }
  // A customer's bills in cusdet under vatdet, a supplier's with their rate in
  // prdet under vatdet24.
  quarterly::party_bills(sv.session, sales ? r.comtrn23 : r.comtrn24, code, r.from, r.to, sales,
                         !sales);
  // The grid must go with the cursor just filled: vatdet lists cusdet and vatdet24 lists prdet.
  // Swapping the names would show the wrong cursor.
  const platform::name<std::string>& grid = sales ? names::vatdet : names::vatdet24;
  if (p.forms().has(grid)) p.forms().open(grid, caller, name);
  // Looked up again instead of going through `line`, because the cursor may have been closed or
  // replaced while the bills were shown.
  if (table::area* back = sv.session.find("vattmp1")) back->go(at);
}

}  // namespace

// Only adds entries on its own account: the lambdas run later, when a name is opened. add_form
// takes a factory that returns a new form, add_routine a function run for its effect with the
// calling widget.
void register_names(platform::program& prog, platform::services& sv) {
  prog.forms().add_form(startup::names::vatbill,
                        [&sv](platform::program& p) { return new vatbill(p, sv.session); });
  prog.forms().add_form(startup::names::vattax,
                        [&sv](platform::program& p) { return new vattax(p, sv.session); });
  prog.forms().add_form(startup::names::vatinfo,
                        [&sv](platform::program& p) { return new vatinfo(p, sv.session); });
  prog.forms().add_form(names::vatform,
                        [&sv](platform::program& p) { return new vatform(p, sv.session); });
  prog.forms().add_form(startup::names::vat15, [&sv](platform::program& p) {
    // The e-filing connections need an existing form, so it is built, connected and only then
    // handed over.
    auto* f = new quarterly::vat15(p, sv.session, sv.cred);
    quarterly::connect_efile(*f, sv);
    return f;
  });
  quarterly::register_efile_programs(prog, sv);
  // Each name is paired with the number quarterly_text expects, so names::vat23 runs it with 23.
  // names::vat15 here produces the text of the form, whereas startup::names::vat15 above opens a
  // quarterly::vat15 window. The number is captured by value because the loop variable ends with
  // its turn.
  for (auto [n, btnval] : {std::pair{&names::vat1, 1}, {&names::vat15, 15}, {&names::vat18, 18},
                           {&names::vat19, 19}, {&names::vat23, 23}, {&names::vat24, 24}})
    prog.forms().add_routine(*n, [&sv, btnval](platform::program& p, QWidget* caller) {
      quarterly_text(p, sv, caller, btnval);
    });
  prog.forms().add_form(startup::names::vatchln, [&sv](platform::program& p) {
    return new quarterly::vatchln(p, sv.session);
  });
  // blist and blist1 share one routine: true looks among the VAT-23 customers, false among the
  // VAT-24 suppliers.
  prog.forms().add_routine(names::blist, [&sv](platform::program& p, QWidget* caller) {
    quarterly_bills(p, sv, caller, true);
  });
  prog.forms().add_routine(names::blist1, [&sv](platform::program& p, QWidget* caller) {
    quarterly_bills(p, sv, caller, false);
  });
  prog.forms().add_form(names::payinfo,
                        [&sv](platform::program& p) { return new quarterly::payinfo(p, sv.session); });
  prog.forms().add_form(startup::names::vat16,
                        [&sv](platform::program& p) { return new vat16(p, sv.session); });
  prog.forms().add_form(startup::names::vat20,
                        [&sv](platform::program& p) { return new vat20(p, sv.session); });
  prog.forms().add_form(startup::names::vat21,
                        [&sv](platform::program& p) { return new vat21(p, sv.session); });
  // The integer only selects the heading. The rows come from errvat, so that cursor has to be
  // prepared before the form is opened, as quarterly_text does.
  prog.forms().add_form(names::vaterr, [&sv](platform::program& p, const int& form) {
    return new check_grid(p, sv.session, check_grid::list::errvat, check_grid::error_heading(form));
  });
  // The string is the party name passed on by quarterly_bills and serves the heading; the rows are
  // already waiting in the cursor.
  prog.forms().add_form(names::vatdet, [&sv](platform::program& p, const std::string& party) {
    return new check_grid(p, sv.session, check_grid::list::cusdet, check_grid::party_heading(party));
  });
  prog.forms().add_form(names::vatdet24, [&sv](platform::program& p, const std::string& party) {
    return new check_grid(p, sv.session, check_grid::list::prdet, check_grid::party_heading(party));
  });
  prog.forms().add_form(names::filltin,
                        [&sv](platform::program& p) { return new filltin(p, sv.session); });
  // Takes a period and gives builder's result back to the code that ran the name; the program and
  // the widget are not used.
  prog.forms().add_routine(names::builder,
                           [&sv](platform::program&, QWidget*, const period& q) {
                             return builder(sv.session, q.from, q.to);
                           });
  // Read once and copied into the lambdas below, so a calculator changed in the settings later is
  // not seen by names already registered.
  const QStringList calc = platform::shell_settings::from(sv.ini).calculator;
  prog.forms().add_form(names::billing, [&sv, calc](platform::program& p,
                                                    const names::doc_open& o) {
    return new billing(p, sv.session, o.kind, o.showdet, o.num, calc);
  });
  // The single-tax calculation form, storing the bill through invpost1.
  prog.forms().add_form(names::invinfo1, [&sv, calc](platform::program& p, const vat_bill& in,
                                                     vat_bill& out) {
    // The form is given the caller's `out`, so it has to start as a copy of `in`; without this
    // line it would open on whatever `out` held before. `in` itself stays unchanged.
    out = in;
    auto* f = new invinfo1(p, sv.session, out);
    // The command is captured by value because the form lives on after this factory returns; the
    // program is captured by reference and must outlive the form.
    f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
    // The hooks are given the form itself, so they can be made only once it exists.
    f->set_hooks(gst::sale_post_hooks(p, sv, f));
    return f;
  });
  // The VAT sale returns: the bill form over srmst, and its two totals forms.
  prog.forms().add_form(names::billingr, [&sv, calc](platform::program& p,
                                                     const names::doc_open& o) {
    // The same form class as the sale bill; the last argument turns it to the returns, and nullptr
    // merely fills the parameter in between.
    return new billing(p, sv.session, o.kind, o.showdet, o.num, calc, nullptr, bill_doc::returns);
  });
  // Both names build retinfo. `multi` is settled at registration by comparing pointers: false for
  // retinfo1, true for retinfo2.
  for (const auto* n : {&names::retinfo1, &names::retinfo2})
    prog.forms().add_form(*n, [&sv, calc, multi = n == &names::retinfo2](
                                  platform::program& p, const vat_bill& in, vat_bill& out) {
      out = in;
      auto* f = new retinfo(p, sv.session, out, multi);
      f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
      return f;
    });
  prog.forms().add_form(names::retlist, [&sv](platform::program& p) {
    return new retlist(p, sv.session, gst::platform_outputs(sv));
  });
  prog.forms().add_form(names::print1, [&sv](platform::program& p) {
    return new print1(p, sv.session, gst::platform_outputs(sv));
  });
  // The single delete, from the bill form or (the caller being the list) the
  // sale list; the bulk deletion, once per opening of the list.
  prog.forms().add_routine(names::delinv, [&sv](platform::program& p, QWidget* caller) {
    // The caller's type tells where the deletion began. Anything but the list, a null caller
    // included, counts as the bill form.
    const bool list = qobject_cast<gst::gstlist*>(caller) != nullptr;
    auto* form = qobject_cast<billing*>(caller);
    // The bill is identified by the context's voucher, series and number. The series is padded to
    // one character, so an empty one becomes a single blank. Only a billing form can supply the
    // row it shows; for other callers a default shown_row is passed.
    const auto shown = delinv(
        sv.session, p.ctx(), p.msg(), list ? delete_from::sale_list : delete_from::bill_form,
        base::alltrim(p.ctx().doc.vr), base::padr(p.ctx().doc.invsr, 1), p.ctx().doc.num,
        delete_posting(sv.session, p.ctx()), form ? form->bill().sale.shown : ledger::shown_row());
    // A returned number becomes the current document; without one the context keeps the number it
    // had.
    if (shown) p.ctx().doc.num = *shown;
  });
  prog.forms().add_routine(names::bulkdel, [&sv](platform::program& p, QWidget* caller) {
    auto* list = qobject_cast<gst::gstlist*>(caller);
    // `list` is null when something other than the list opened this, so the callback tests it
    // before releasing the list's bulk deletion. The unique_ptr owns the form and destroys it as
    // the routine ends, after launch has returned.
    std::unique_ptr<bulkdel> f(new bulkdel(p, sv.session, [list] {
      if (list) list->release_bulk_delete();
    }));
    // Setting a parent without flags would embed the form in the caller's window; adding
    // Qt::Window keeps it a window of its own.
    if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
    f->launch();
  });
  // The multi-tax calculation form, storing the bill through invpost2, and its print.
  prog.forms().add_form(names::invinfo2, [&sv, calc](platform::program& p, const vat_bill& in,
                                                     vat_bill& out) {
    // As with invinfo1, the form edits the caller's `out`, which first receives a copy of the
    // bill.
    out = in;
    auto* f = new invinfo2(p, sv.session, out);
    f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
    f->set_hooks(gst::sale_post_hooks(p, sv, f));
    return f;
  });
  prog.forms().add_form(names::print2, [&sv](platform::program& p) {
    return new print2(p, sv.session, gst::platform_outputs(sv));
  });
  // The list's source and the current document number are taken at each opening, not at
  // registration, so the list follows the bill the context holds at that moment.
  prog.forms().add_form(names::salelist, [&sv](platform::program& p) {
    return new gst::gstlist(p, sv.session, gst::platform_outputs(sv), vat_list(sv.session),
                            p.ctx().doc.num);
  });
  using ledger::books::names::register_run;
  // The purchase and sale registers differ only in the register_kind passed to show_register,
  // which picks between pbrep and sbrep.
  prog.forms().add_routine(ledger::books::names::pbrep,
                           [&sv](platform::program& p, QWidget* caller, const register_run& a) {
                             show_register(p, sv, caller, a, register_kind::purchase);
                           });
  prog.forms().add_routine(ledger::books::names::sbrep,
                           [&sv](platform::program& p, QWidget* caller, const register_run& a) {
                             show_register(p, sv, caller, a, register_kind::sale);
                           });
  // These areas add their own names to the same registry, over the same services.
  taxes::register_taxes(prog, sv);
  challans::register_challans(prog, sv);
  billtools::register_form403(prog, sv);
  billtools::register_billtools(prog, sv);
  registers::register_registers(prog, sv);
  // VAT purchases: the entry form, its totals form and its list.
  prog.forms().add_form(names::purchase, [&sv, calc](platform::program& p, const long& pno) {
    return new purchases::purchase(p, sv.session, pno, calc);
  });
  prog.forms().add_form(names::purinfo2, [&sv, calc](platform::program& p,
                                                     const purchases::purchase_save& ps,
                                                     long& saved) {
    // `saved` is the caller's variable passed through to the form, so it must stay alive while the
    // form is open.
    auto* f = new purchases::purinfo2(p, sv.session, ps, saved);
    // With no calculator configured the callback is left unset, so no empty command can be
    // started.
    if (!calc.isEmpty())
      f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
    return f;
  });
  // Built once here and copied into the purchase forms' lambdas, unlike the sale forms above,
  // which ask for their outputs at each opening.
  const gst::print_outputs out = gst::platform_outputs(sv);
  prog.forms().add_form(names::purlist, [&sv, out](platform::program& p, const std::string& vr,
                                                   long& chosen) {
    return new purchases::purlist(p, sv.session, out, vr, chosen);
  });
  // The debit notes: the entry form (the purchase form's twin), its totals form and
  // its print; the purchase bill's print through the same dialog.
  prog.forms().add_form(names::purret, [&sv, calc](platform::program& p,
                                                   const names::doc_open& o) {
    // Of the doc_open only the number is used. The entry_doc argument is what makes the purchase
    // form enter a debit note.
    return new purchases::purchase(p, sv.session, o.num, calc, nullptr,
                                   purchases::entry_doc::debit_note);
  });
  prog.forms().add_form(names::prinfo2, [&sv, calc](platform::program& p,
                                                    const purchases::return_save& r,
                                                    long& saved) {
    // The same class as names::purinfo2; the type of `r`, a return_save instead of a
    // purchase_save, selects the constructor for the debit note.
    auto* f = new purchases::purinfo2(p, sv.session, r, saved);
    if (!calc.isEmpty())
      f->set_calculator([&p, calc] { platform::start_program(p.msg(), calc); });
    return f;
  });
  prog.forms().add_form(names::printpr2, [&sv, out](platform::program& p) {
    // printpr2 and printp2 open one dialog and differ only in the source: this one prints purchase
    // returns, the next one purchase bills.
    return new gst::notes::debprn(p, sv.session, out,
                                  purchases::print_source(purchases::return_print()));
  });
  prog.forms().add_form(names::printp2, [&sv, out](platform::program& p) {
    return new gst::notes::debprn(p, sv.session, out,
                                  purchases::print_source(purchases::bill_print()));
  });
  // The debit notes' list and find, and the purchase bill's find.
  prog.forms().add_form(names::prlist, [&sv, out](platform::program& p) {
    // This constructor takes the kind of list in place of a voucher and a `chosen` variable, so
    // nothing picked here is handed back through an argument.
    return new purchases::purlist(p, sv.session, out, purchases::list_doc::debit_note);
  });
  prog.forms().add_form(names::findpr, [&sv](platform::program& p) {
    // The source is built at opening, over the program that opens the form; findpv differs from
    // findpr only in this source.
    return new gst::notes::finddeb(p, sv.session, purchases::findpr_source(p, sv.session));
  });
  prog.forms().add_form(names::findpv, [&sv](platform::program& p) {
    return new gst::notes::finddeb(p, sv.session, purchases::findpv_source(p, sv.session));
  });
  prog.forms().add_form(names::pisinfo, [](platform::program& p, const table::row& in,
                                           table::row& out) {
    // The form works on the row it is given and needs no services, hence the empty capture. It
    // edits `out`, which starts as a copy of `in`.
    out = in;
    return new purchases::pisinfo(p, out);
  });
  register_proformas(prog, sv);
  register_simple_sale(prog, sv);
  prog.forms().add_form(names::repost,
                        [&sv](platform::program& p) { return new repost_form(p, sv.session); });
  prog.forms().add_form(names::unmatch, [&sv](platform::program& p) {
    return new unmatch(p, sv.session, gst::platform_outputs(sv));
  });
  // The credit notes of the sale returns.
  for (const auto* n : {&names::rprint1, &names::rprint2})
    prog.forms().add_form(*n, [&sv, multi = n == &names::rprint2](platform::program& p) {
      // `multi` is false for rprint1 and true for rprint2, fixed when the name is registered.
      return new rprint(p, sv.session, gst::platform_outputs(sv), multi);
    });
}

}  // namespace vemo::vat
