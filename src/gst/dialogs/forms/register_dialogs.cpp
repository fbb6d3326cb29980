/*
 * Fills the program's form registry with factories that build a new dialog on the session's
 * cursors when a form is opened by name. Dialogs that need only the program and the session go
 * through `plain`; the others also take a value, or a reference to fill, from the opener. The two
 * routines at the end build no dialog: they take a bill and return a changed copy, which carries
 * the copied row's number from one to the other. The session is captured by reference, so it must
 * outlive the registry's use of these forms.
 */
#include "gst/dialogs/forms/register_dialogs.h"

#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/dialogs/forms/ticket_dialogs.h"
#include "gst/dialogs/line_rows.h"
#include "gst/names.h"
#include "gst/sales/bill.h"
#include "platform/forms/registry.h"

namespace vemo::gst::dialogs {

void register_dialogs(platform::program& prog, table::session& s) {
  auto& f = prog.forms();
  // `plain` is used only during this call and may capture by reference, but the lambda it
  // registers is called later, so `make` is copied into it.
  auto plain = [&](const platform::name<>& n, auto make) {
    f.add_form(n, [&s, make](platform::program& p) { return make(p, s); });
  };
  plain(names::batch, [](platform::program& p, table::session& s) { return new batch(p, s); });
  plain(names::sbatch, [](platform::program& p, table::session& s) { return new sbatch(p, s); });
  plain(names::batch2, [](platform::program& p, table::session& s) { return new batch2(p, s); });
  plain(names::srnform, [](platform::program& p, table::session& s) { return new srnform(p, s); });
  plain(names::desc2, [](platform::program& p, table::session& s) { return new desc2(p, s); });
  plain(names::vehinfo, [](platform::program& p, table::session& s) { return new vehinfo(p, s); });
  plain(names::invpesti,
        [](platform::program& p, table::session& s) { return new invpesti(p, s); });
  plain(names::glass, [](platform::program& p, table::session& s) { return new glass(p, s); });
  plain(names::glassc, [](platform::program& p, table::session& s) { return new glassc(p, s); });
  plain(names::sawsize, [](platform::program& p, table::session& s) { return new sawsize(p, s); });
  plain(names::calcqty, [](platform::program& p, table::session& s) { return new calcqty(p, s); });
  plain(names::calcrate,
        [](platform::program& p, table::session& s) { return new calcrate(p, s); });
  plain(names::calcrt1, [](platform::program& p, table::session& s) { return new calcrt1(p, s); });
  plain(names::disc, [](platform::program& p, table::session& s) { return new disc(p, s); });
  plain(names::manualtax,
        [](platform::program& p, table::session& s) { return new manualtax(p, s); });
  plain(names::margform,
        [](platform::program& p, table::session& s) { return new margform(p, s); });
  plain(names::extcess, [](platform::program& p, table::session& s) { return new extcess(p, s); });
  plain(names::extcess2,
        [](platform::program& p, table::session& s) { return new extcess(p, s, "purtmp"); });
  plain(names::nccdcalc,
        [](platform::program& p, table::session& s) { return new nccdcalc(p, s); });
  plain(names::forcurs, [](platform::program& p, table::session& s) { return new forcurs(p, s); });
  // `rate` is the opener's variable: zvocalc holds a reference to it, so it must live until the
  // dialog is gone.
  f.add_form(names::zvocalc,
             [&s](platform::program& p, base::decimal& rate) { return new zvocalc(p, s, rate); });
  f.add_form(names::exprate,
             [&s](platform::program& p, const currency& c) { return new exprate(p, s, c); });
  f.add_form(names::incltax, [&s](platform::program& p, const incl_setting& set) {
    return new incltax(p, s, set);
  });
  f.add_form(names::tktinfo, [&s](platform::program& p, const sale_bill& in, sale_bill& out) {
    // tktinfo both reads its opening values from `out` and writes its result there, so the copy
    // must come first; it also carries over the parts of the bill the dialog does not touch.
    out = in;
    return new tktinfo(p, s, out);
  });
  plain(names::tktline, [](platform::program& p, table::session& s) { return new tktinfo(p, s); });
  plain(names::tktset, [](platform::program& p, table::session& s) { return new tktset(p, s); });
  // F1 and F2 of the line grid: remember the current row, paste it over another.
  f.add_routine(names::copyrow, [&s](platform::program&, QWidget*, const sale_bill& in) {
    sale_bill b = in;
    table::area& lines = s.select("tmpbill");
    // On an empty grid position the number remembered earlier stays.
    if (!lines.eof()) b.coprc = int(lines.recno());
    return b;
  });
  f.add_routine(names::pasterow, [&s](platform::program&, QWidget*, const sale_bill& in) {
    sale_bill b = in;
    table::area& lines = s.select("tmpbill");
    if (lines.eof()) return b;
    // With row 3 copied and the cursor on row 7, `coprc` is 3 and `pastrc` becomes 7.
    b.pastrc = int(lines.recno());
    paste_row(lines, uint32_t(b.coprc));
    return b;
  });
}

}  // namespace vemo::gst::dialogs
