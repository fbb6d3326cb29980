// The registration of the voucher line dialogs, each opened on the current line
// of the voucher entry form that calls it (bagwgt on the stock dialog's row).
#include "base/text.h"
#include "data/open.h"
#include "entry/forms/linedlg.h"
#include "entry/forms/stockdlg.h"
#include "entry/forms/voucher.h"
#include "entry/names.h"
#include "setup/lookups.h"

namespace vemo::entry {
namespace {

// Runs `show(voucher&, state&, line&)` for a caller that is a voucher entry form with lines.
template <class F>
auto on_line(F show) {
  // The returned routine holds its own copy of `show`, so it stays valid after the registration
  // has returned.
  return [show](platform::program& p, QWidget* caller) {
    auto* v = qobject_cast<voucher*>(caller);
    // A caller of another class, or a voucher with no lines, ends the routine without a message.
    // The test must come before st.current(), which needs a line to return.
    if (!v || v->entry().lines().lines.empty()) return;
    state& st = v->entry().lines();
    show(p, *v, st, st.current());
  };
}

}  // namespace

void register_line_dialogs(platform::program& prog, table::session& s) {
  auto& f = prog.forms();
  // The session is captured by reference and must outlive the registered routines. The dialog
  // itself lives on the stack for the length of launch().
  f.add_routine(names::voutpt, on_line([&s](platform::program& p, voucher& v, state&, line& l) {
                  voutpt d(p, s, l, &v);
                  d.launch();
                }));
  f.add_routine(names::tdsinfo, on_line([](platform::program& p, voucher& v, state&, line& l) {
                  tdsinfo d(p, l, &v);
                  d.launch();
                }));
  // `supplier` is captured by value, so the two names share one dialog class but each routine
  // keeps its own flag.
  for (bool supplier : {false, true})
    f.add_routine(supplier ? names::suppnm : names::custnm,
                  on_line([&s, supplier](platform::program& p, voucher& v, state&, line& l) {
                    custnm d(p, s, l, supplier, &v);
                    d.launch();
                  }));
  f.add_routine(names::tdsded, on_line([&s](platform::program& p, voucher& v, state&, line& l) {
                  tdsded d(p, s, l, &v);
                  d.launch();
                }));
  f.add_routine(names::btbinfo, on_line([&s](platform::program& p, voucher& v, state& st, line& l) {
                  // An account without a tax row counts as no sale here, and the dialog still
                  // opens.
                  const std::optional<tax_row> r = v.entry().procedures().tax(l.acode);
                  btbinfo d(p, s, st, r && r->sale(), v.entry().day(), &v);
                  d.launch();
                }));
  f.add_routine(names::exinfo, on_line([&s](platform::program& p, voucher& v, state& st, line& l) {
                  const std::optional<tax_row> r = v.entry().procedures().tax(l.acode);
                  // The excise row is built from the tax row, so without one there is nothing to
                  // open.
                  if (!r) return;
                  excise_row x{!r->sale(), r->ex_ac, r->edu_ac, r->sh_ac, *r};
                  exinfo d(p, s, st, v.entry().procedures(), x, &v);
                  d.launch();
                }));
  f.add_routine(names::taxincl, on_line([](platform::program& p, voucher& v, state&, line& l) {
                  const std::optional<tax_row> r = v.entry().procedures().tax(l.acode);
                  table::area& in = v.entry().incl_cursor();
                  // Without a tax row the proposed rate is zero, but the bills can still be
                  // entered.
                  taxincl d(p, in, r ? r->vat_rate : decimal(), &v);
                  d.launch();
                }));
  f.add_routine(names::inclamt, on_line([](platform::program& p, voucher& v, state& st, line& l) {
                  const std::optional<tax_row> r = v.entry().procedures().tax(l.acode);
                  // Opens for an account marked tax_incl that is either a sale or of type "Purc".
                  // The side then follows from sale() alone: 'S' for a sale, 'P' for the purchase.
                  if (!r || !r->tax_incl || (!r->sale() && r->type != "Purc")) return;
                  inclamt d(p, st, *r, r->sale() ? 'S' : 'P', &v);
                  d.launch();
                }));
  f.add_routine(names::vatcomm, on_line([&s](platform::program& p, voucher& v, state&, line& l) {
                  const std::optional<tax_row> r = v.entry().procedures().tax(l.acode);
                  if (!r) return;
                  comm_setup c{base::rtrim(l.acode), {}, *r};
                  // The proposal starts as the line's own account with an empty name. A result
                  // other than 0 from first_tax_row replaces both from the row vatsetup then
                  // stands on.
                  if (table::area* vs = data::open_if_exists(s, "vatsetup");
                      vs && setup::first_tax_row(*vs, c.ac_code) != 0) {
                    c.ac_code = base::rtrim(vs->get("ac_code").text());
                    c.ac_name = base::rtrim(vs->get("ac_name").text());
                  }
                  table::area& cm = v.entry().comm_cursor();
                  vatcomm d(p, s, cm, c, v.slamt(), &v);
                  d.launch();
                }));
  f.add_routine(names::voustock, [&s](platform::program& p, QWidget* caller) {
    auto* v = qobject_cast<voucher*>(caller);
    // This one does not use on_line: a voucher without lines may open the stock rows too.
    if (!v) return;
    voustock d(p, s, v->stock_to_match(), caller);
    d.launch();
  });
  f.add_routine(names::bagwgt, [&s](platform::program& p, QWidget* caller) {
    // The caller here is the stock dialog, not the voucher. Its cursor must stand on a row,
    // because bagwgt reads and writes that row.
    auto* st = qobject_cast<voustock*>(caller);
    if (!st || st->itmtmp().eof()) return;
    bagwgt d(p, s, st->itmtmp(), st->sp(), st->item(), caller);
    d.launch();
  });
}

}  // namespace vemo::entry
