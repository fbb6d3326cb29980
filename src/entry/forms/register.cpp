#include "entry/forms/register.h"

#include "entry/forms/cdnote.h"
#include "entry/forms/copyvou.h"
#include "entry/forms/dupentry.h"
#include "entry/forms/findchq.h"
#include "entry/forms/linedlg.h"
#include "entry/forms/narr.h"
#include "entry/forms/quick.h"
#include "entry/forms/quick_sp.h"
#include "entry/forms/quickfind.h"
#include "entry/forms/voucher.h"
#include "entry/forms/vouprn.h"
#include "entry/names.h"
#include "entry/vouprint.h"
#include "ledger/books/names.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/shell.h"

namespace vemo::entry {

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  // The voucher entry form.
  const QStringList calculator = platform::shell_settings::from(sv.ini).calculator;
  prog.forms().add_form(
      names::voucher,
      [&s, calculator](platform::program& p, const names::voucher_key& k) {
        return new voucher(p, s, k, base::date::today(), calculator);
      });
  // The quick cash and quick journal entries over the menu's qctmp.
  for (auto k : {quick_form::kind::cash, quick_form::kind::journal})
    prog.forms().add_form(k == quick_form::kind::cash ? names::qccash : names::qcjrnl,
                          [&s, k](platform::program& p) {
                            return new quick_form(p, s, k, base::date::today());
                          });
  prog.forms().add_form(names::qcslpr, [&s](platform::program& p) {
    return new quick_sp_form(p, s, base::date::today());
  });
  // The accounting credit and debit notes with their print dialog.
  prog.forms().add_form(names::cdnote, [&s](platform::program& p, const std::string& k) {
    return new cdnote(p, s, k, base::date::today());
  });
  prog.forms().add_form(names::cdntprn, [&s](platform::program& p, const std::string& k) {
    return new cdntprn(p, s, k);
  });
  // The standard narrations.
  prog.forms().add_form(names::narr, [&s](platform::program& p) { return new narr(p, s); });
  // The search of saved lines: Quick Find and the zoom, over the result list.
  prog.forms().add_form(names::qcfind, [&s](platform::program& p) { return new qcfind(p, s); });
  prog.forms().add_form(names::zoomvou, [&s](platform::program& p) { return new zoomvou(p, s); });
  // The copy of the voucher shown in the voucher entry form that opens it.
  prog.forms().add_routine(names::copyvou, [&s](platform::program& p, QWidget* caller) {
    auto* v = qobject_cast<voucher*>(caller);
    if (!v) return;
    copyvou d(p, s, *v, caller);
    if (d.usable()) d.launch();
  });
  // The duplicate check of a narration that the statement's direct entry runs.
  prog.forms().add_routine(ledger::books::names::chkdup,
                           [&s](platform::program& p, QWidget* caller, const std::string& t) {
                             check_duplicates(p, s, t, caller);
                           });
  // The voucher print: the two dialogs and the quick print of voucher entry.
  for (bool editable : {false, true})
    prog.forms().add_form(
        editable ? names::vouprn1 : names::vouprn,
        [&s, editable](platform::program& p, const names::voucher_key& k) {
          return new vouprn(p, s, {k.day, k.type, k.number}, editable);
        });
  prog.forms().add_routine(names::vouquick, [&s](platform::program& p, QWidget* caller) {
    auto* v = qobject_cast<voucher*>(caller);
    if (!v || v->entry().shown().type.empty()) return;
    platform::preview_report(quick_document(s, p.ctx(), v->entry().shown()), preview_title, caller);
  });
  // The line dialogs, on the current line of the voucher entry form that opens them.
  register_line_dialogs(prog, s);
  // The cheque find of the cheque issue form.
  prog.forms().add_form(names::findchq, [&s](platform::program& p) { return new findchq(p, s); });
}

}  // namespace vemo::entry
