/*
 * Ties the output forms and routines to string names, with factories that unpack a list of untyped
 * arguments. The viewers capture the session by reference, so it must outlive their use through
 * the registry.
 */
#include "output/forms/output.h"

#include <any>

#include "output/forms/leaser.h"
#include "output/forms/psf.h"
#include "output/forms/viewers.h"

namespace vemo::output {

void register_output(platform::program& prog, table::session& ses) {
  auto& r = prog.forms();
  using args = platform::registry::args;
  r.add_form("showdet", [&ses](platform::program& p, const args& a) -> platform::form* {
    // The font size may be left out and is then 10. When given it must be exactly an int, since
    // any_cast throws on another type.
    return new showdet(p, ses, a.empty() ? 10 : std::any_cast<int>(a.at(0)));
  });
  r.add_form("cbdisplay", [&ses](platform::program& p, const args&) -> platform::form* {
    return new cbdisplay(p, ses);
  });
  r.add_form("display", [&ses](platform::program& p, const args&) -> platform::form* {
    return new display(p, ses);
  });
  r.add_form("viewbill", [&ses](platform::program& p, const args&) -> platform::form* {
    return new viewbill(p, ses);
  });
  r.add_form("psf", [](platform::program& p, const args& a) -> platform::form* {
    // The argument is a pointer to the caller's variable, which must live until the dialog has
    // closed.
    return new psf(p, *std::any_cast<int*>(a.at(0)));
  });
  r.add_form("prnpsf", [](platform::program& p, const args& a) -> platform::form* {
    return new prnpsf(p, *std::any_cast<int*>(a.at(0)));
  });
  r.add_form("actpsf", [](platform::program& p, const args& a) -> platform::form* {
    return new actpsf(p, *std::any_cast<std::string*>(a.at(0)));
  });
  r.add_routine("leaser", [](platform::program& p, QWidget* caller, const args& a) {
    // Needs a std::string; a bare string literal would make the cast throw.
    leaser(p, std::any_cast<std::string>(a.at(0)), caller);
  });
  r.add_routine("pdfprn", [](platform::program& p, QWidget*, const args&) { pdfprn(p); });
}

}  // namespace vemo::output
