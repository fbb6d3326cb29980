/*
 * Fills the program's form table with one factory per tax deposit screen: each entry pairs a name
 * constant with a lambda that builds the screen with `new`. Every factory reaches the one table
 * session through a captured reference, and those that print also build their report outputs from
 * the services.
 */
#include "vat/challans/forms/register.h"

#include "platform/forms/registry.h"
#include "startup/names.h"
#include "stock/reports/forms/register.h"
#include "vat/challans/forms/taxchl.h"
#include "vat/challans/forms/vatchl.h"
#include "vat/taxes/forms/tds_forms.h"

namespace vemo::vat::challans {

void register_challans(platform::program& prog, platform::services& sv) {
  // The factories keep references to this session and to `sv`, so both must outlive the registered
  // entries.
  table::session& s = sv.session;
  namespace n = startup::names;
  prog.forms().add_form(n::vatchl, [&s, &sv](platform::program& p) {
    return new vatchl(p, s, stock::reports::outputs(sv));
  });
  // Both names build the same class; `k` is copied into each lambda because the loop's own pair is
  // gone once the loop ends.
  for (auto [name, k] :
       {std::pair{n::tdschl, taxchl::kind::tds}, {n::itdepchl, taxchl::kind::advance}})
    prog.forms().add_form(name, [&s, &sv, k = k](platform::program& p) {
      return new taxchl(p, s, stock::reports::outputs(sv), k);
    });
  prog.forms().add_form(n::serchl, [&s, &sv](platform::program& p) {
    return new serchl(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(n::tdslist,
                        [&s](platform::program& p) { return new taxes::tdslist(p, s); });
  prog.forms().add_form(n::tdsfeed,
                        [&s](platform::program& p) { return new taxes::tdsfeed(p, s); });
  prog.forms().add_form(n::form16a, [&s, &sv](platform::program& p) {
    return new taxes::form16a(p, s, stock::reports::outputs(sv));
  });
}

}  // namespace vemo::vat::challans
