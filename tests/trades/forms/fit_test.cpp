// Every mill form at its own size fits a 1366x768 screen, with room for a
// title bar.
#include <functional>

#include "mill_forms.h"
#include "trades/mill/forms/gatepass.h"
#include "trades/mill/forms/gateprn.h"
#include "trades/mill/forms/masters.h"
#include "trades/mill/forms/mill_list.h"
#include "trades/mill/forms/milling.h"

namespace vemo::trades::mill {
namespace {

class fit_test : public testing::mill_forms {};

TEST_F(fit_test, every_mill_form_fits_the_screen) {
  // The list holds makers, not forms, so each form is built in its turn and destroyed before the
  // next. The gate pass and its print are there twice because their flag picks inward or outward,
  // and the gate pass shows different boxes for each.
  const std::vector<std::pair<const char*, std::function<platform::form*()>>> forms = {
      {"jobmst", [&] { return new jobmst(prog, ses); }},
      {"jobsetup", [&] { return new jobsetup(prog, ses); }},
      {"gatein", [&] { return new gatepass(prog, ses, false); }},
      {"gateout", [&] { return new gatepass(prog, ses, true); }},
      {"milling", [&] { return new milling(prog, ses); }},
      {"gtinlist", [&] { return new mill_list(prog, ses, member::gtinlist, {}); }},
      {"gtotlist", [&] { return new mill_list(prog, ses, member::gtotlist, {}); }},
      {"millreg", [&] { return new mill_list(prog, ses, member::millreg, {}); }},
      {"gateprn1", [&] { return new gateprn(prog, ses, false, {}); }},
      {"gateprn2", [&] { return new gateprn(prog, ses, true, {}); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    std::unique_ptr<platform::form> f(make());
    // The form is measured without being shown, by the larger of its hint and its minimum. The
    // limit of 728 is 768 less 40 for the title bar.
    const QSize at = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(at.width(), 1366);
    EXPECT_LE(at.height(), 728);
  }
}

}  // namespace
}  // namespace vemo::trades::mill
