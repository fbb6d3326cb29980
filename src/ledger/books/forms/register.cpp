/*
 * Ties the names of the books to the forms and routines behind them, so that callers open a screen
 * by name without including its class. Most entries just construct a form when asked, handing it
 * the session or the whole services object and, for some, an argument from the caller. Two
 * routines carry logic of their own: one finds the document behind a voucher line and picks the
 * form to show it, the other writes the statement workbook and may open it.
 */
#include "ledger/books/forms/register.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/act_new.h"
#include "ledger/books/actxls.h"
#include "ledger/books/forms/act_mon.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/books/forms/anyact.h"
#include "ledger/books/forms/bactstat.h"
#include "ledger/books/forms/cashrpt.h"
#include "ledger/books/forms/cb.h"
#include "ledger/books/forms/chqreg.h"
#include "ledger/books/forms/delay.h"
#include "ledger/books/forms/find.h"
#include "ledger/books/forms/inttchart.h"
#include "ledger/books/forms/inttlgr.h"
#include "ledger/books/forms/lastlst.h"
#include "ledger/books/forms/ledger.h"
#include "ledger/books/forms/legentry.h"
#include "ledger/books/forms/ltr_head.h"
#include "ledger/books/forms/mulstat.h"
#include "ledger/books/forms/mulyear.h"
#include "ledger/books/forms/passbook.h"
#include "ledger/books/forms/payrec.h"
#include "ledger/books/forms/pendbill.h"
#include "ledger/books/forms/quickac.h"
#include "ledger/books/forms/recon.h"
#include "ledger/books/forms/recstat.h"
#include "ledger/books/forms/reg_options.h"
#include "ledger/books/forms/sumbal.h"
#include "ledger/books/invview.h"
#include "ledger/books/names.h"
#include "output/names.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::books {

// The factories keep references to sv or its session and run long after this function has
// returned, so the services must outlive every use of the registry.
void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::cb, [&sv](platform::program& p) { return new cb(p, sv); });
  r.add_form(names::cashrpt, [&sv](platform::program& p) { return new cashrpt(p, sv); });
  r.add_routine(names::cbrpt,
                [&sv](platform::program& p, QWidget* caller) { run_cbrpt(p, sv, caller); });
  r.add_form(names::recon, [&sv](platform::program& p) { return new recon(p, sv); });
  // The argument type is part of the entry: recon::statement supplies code_ and name_ as the
  // recon_account expected here. A change to one of these types has to be followed at each place
  // that opens the name.
  r.add_form(names::recstat, [&sv](platform::program& p, const names::recon_account& a) {
    return new recstat(p, sv, a);
  });
  r.add_form(names::chqreg, [&sv](platform::program& p) { return new chqreg(p, sv); });
  r.add_form(names::ledger, [&sv](platform::program& p) { return new ledger(p, sv); });
  table::session& s = sv.session;
  r.add_form(names::actdet, [&s](platform::program& p, const names::account_period& a) {
    return new actdet(p, s, a);
  });
  r.add_routine(names::vtmod, [](platform::program&, QWidget*) { vtmod(); });
  r.add_form(names::act_stat, [&s](platform::program& p) { return new act_stat(p, s); });
  r.add_form(names::act_mon, [&s](platform::program& p) { return new act_mon(p, s); });
  // The document behind a sale or note line: a GST bill in the GST bill form,
  // another in the sales bill form while it is registered, else the GST bill;
  // the sale-side note form.
  r.add_routine(names::invview, [&s](platform::program& p, QWidget* caller,
                                     const names::voucher_key& k) {
    // The lookup comes first, as both the document variables and the choice of form depend on it.
    const document_found d = find_document(s, k.day, k.type, k.number);
    auto& doc = p.ctx().doc;
    // Set before any form opens, because the GST bill form is opened without an argument and the
    // others get only part of these values.
    doc.vr = d.vr;
    doc.invsr = d.invsr;
    doc.showdet = d.showdet;
    doc.num = d.number;
    // The order of the tests decides the form. A note of type "SR" stops in this branch, even when
    // its form is not registered. A GST bill with editinv registered goes there; without editinv
    // it falls through to billing, and to gstinv only when billing is absent too.
    if (k.type == "SR") {
      if (p.forms().has(names::gstcr)) p.forms().open(names::gstcr, caller, d.number);
    } else if (d.gst && p.forms().has(output::names::editinv)) {
      // A GST bill opens in the GST bill form with its own line cursor, as the
      // report viewer's drill-down opens it from the voucher's leg.
      p.forms().open(output::names::editinv, caller);
    } else if (p.forms().has(names::billing)) {
      p.forms().open(names::billing, caller, names::doc_open{d.vr, d.showdet, d.number});
    } else if (p.forms().has(names::gstinv)) {
      // Number 0 shows the bill billmst stands on: none, for a bill not found.
      if (table::area* bm = d.number ? nullptr : s.find("billmst")) {
        // Going to the last record and one further puts billmst past its end, so no bill is
        // current when the form opens with number 0. For a number other than 0, bm is null and the
        // table is not moved.
        bm->go_bottom();
        bm->skip();
      }
      p.forms().open(names::gstinv, caller, d.number);
    }
  });
  // The statement's workbook: "L" opens it with its program, "LX" leaves it for
  // the mail composer.
  r.add_routine(names::actxls, [&sv](platform::program& p, QWidget*, const std::string& how) {
    table::session& s = sv.session;
    p.msg().notice(export_notice);
    // Name and town start empty and stay so when the account is not found; the workbook is written
    // all the same.
    workbook_heading h{{}, {}, p.ctx().doc.fdt, p.ctx().doc.tdt};
    table::area& act = data::open(s, "actmst");
    data::set_order(act, "act_code");
    // The code is trimmed and then padded to 4 characters to match the width of the key: "A1" is
    // sought as "A1" and two spaces.
    if (act.seek(table::value(base::padr(base::alltrim(p.ctx().doc.actcd), 4)))) {
      h.name = platform::shown(base::alltrim(act.get("am_name").text()), act).toStdString();
      h.town = platform::shown(base::alltrim(act.get("am_town").text()), act).toStdString();
    }
    // The path is converted for the host once, and the same string serves the writing, the opening
    // and the message on failure.
    const std::string out = base::to_host(statement_workbook).string();
    write_statement_workbook(s, p.ctx(), h, statement_template(), out);
    // Only "L" goes on to open the file; with any other value the routine ends once the workbook
    // is written.
    if (how != "L") return;
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(out));
    // A handler supplied by the host takes precedence, and Qt's desktop service is used only
    // without one. The alert covers the Qt route alone, as the result of the handler is not looked
    // at.
    if (sv.host.open_url)
      sv.host.open_url(file.toString().toStdString());
    else if (!QDesktopServices::openUrl(file))
      p.msg().alert("Cannot open " + out);
  });
  r.add_form(names::sumbal, [&s](platform::program& p) { return new sumbal_form(p, s); });
  r.add_form(names::find, [&s](platform::program& p) { return new find(p, s); });
  r.add_form(names::statset, [&s](platform::program& p) { return new statset(p, s); });
  r.add_form(names::legentry, [&s](platform::program& p) { return new legentry(p, s); });
  r.add_form(names::passbook, [&s](platform::program& p, const names::account_period& a) {
    return new passbook(p, s, a);
  });
  // Here the registered name and the class differ: pendpay opens pendbill.
  r.add_form(names::pendpay, [&s](platform::program& p, const names::pending_bills& b) {
    return new pendbill(p, s, b);
  });
  r.add_form(names::mulyear, [&s](platform::program& p, const names::year_look& y) {
    return new mulyear(p, s, y);
  });
  // The sale and purchase registers share one class, and the kind passed here is what separates
  // them.
  r.add_form(names::sl_reg,
             [](platform::program& p) { return new reg_options(p, reg_options::kind::sale); });
  r.add_form(names::pb_reg,
             [](platform::program& p) { return new reg_options(p, reg_options::kind::purchase); });
  r.add_form(names::bactstat, [&s](platform::program& p) { return new bactstat(p, s); });
  r.add_form(names::mulstat, [&s](platform::program& p, const names::statement_account& a) {
    return new mulstat(p, s, a);
  });
  r.add_form(names::quickac, [&s](platform::program& p) { return new quickac(p, s); });
  r.add_form(names::anyact, [&s](platform::program& p) { return new anyact(p, s); });
  r.add_form(names::lastlst, [&s](platform::program& p, const std::string& start) {
    return new lastlst(p, s, start);
  });
  // Receivable and payable are likewise one form, told apart by bills_side.
  r.add_form(names::payrec,
             [&s](platform::program& p) { return new payrec(p, s, bills_side::receivable); });
  r.add_form(names::payable,
             [&s](platform::program& p) { return new payrec(p, s, bills_side::payable); });
  r.add_form(names::ltr_head, [&s](platform::program& p, const names::letter_run& l) {
    return new ltr_head(p, s, l);
  });
  r.add_form(names::delay, [&s](platform::program& p) { return new delay(p, s); });
  r.add_form(names::inttlgr, [&sv](platform::program& p) { return new inttlgr(p, sv); });
  r.add_form(names::inttchart, [&sv](platform::program& p) { return new inttchart(p, sv); });
}

}  // namespace vemo::ledger::books
