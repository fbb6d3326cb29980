/*
 * Turns the general note list into the list of sale returns by handing it two callbacks, one that
 * prints a row's return and one that erases it. Both read `printset` when they run, not when the
 * list is built, and both hold references to the program and the session, which must therefore
 * outlive the list.
 */
#include "vat/salereturns/forms/retlist.h"

#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/program.h"
#include "vat/names.h"
#include "vat/salereturns/retpost.h"

namespace vemo::vat {

namespace {

std::string setting(table::session& s, const char* col) {
  return base::upper(base::alltrim(data::setting(s, "printset", col)));
}

gst::notes::note_list::return_flavour flavour(platform::program& p, table::session& s) {
  auto print = [&p, &s](QWidget* caller) {
    auto open = [&](const auto& n) {
      if (p.forms().has(n)) p.forms().open(n, caller);
    };
    const bool multi = setting(s, "mul_tax") == "Y";
    const std::string st = setting(s, "prnstyle");
    if (!multi) open(names::rprint1);
    if (multi || st == "2" || st == "3" || st == "4") open(names::rprint2);
  };
  // With neither form registered the list gets a null print function; with one of them, the
  // callback skips the other.
  const bool printable = p.forms().has(names::rprint1) || p.forms().has(names::rprint2);
  return {printable ? std::function<void(QWidget*)>(print) : nullptr, [&p, &s](long num) {
            return delinvr(s, p.ctx(), p.msg(), base::alltrim(p.ctx().doc.vr), num,
                           setting(s, "mul_tax") == "Y")
                .has_value();
          }};
}

}  // namespace

retlist::retlist(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : note_list(prog, s, gst::notes::list_side::sale, std::move(out), parent, flavour(prog, s)) {}

}  // namespace vemo::vat
