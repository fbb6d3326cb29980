// Every typed name declared in the sources is registered by the programs with
// the arguments and result it is declared with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/names.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/services.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "table/session.h"

#define VEMO_NAME_INCLUDES
#include "names.inc"
#undef VEMO_NAME_INCLUDES

namespace vemo::app {
namespace {

// Programs that lie outside the system: what opens them stays disabled.
const std::set<std::string, std::less<>> outside = {
    "vat16 program", "vat17", "vat20 program", "vat21tot", "vatcheck", "vatuplod"};

struct registered {
  std::vector<std::string> faults;
  std::vector<const platform::registry*> programs;

  // A and R are deduced from the declaration, so `has_typed` is asked for exactly the declared
  // types. One program having the name is enough, but each program that has it must have it with
  // these types; two that differ give two faults.
  template <class A, class R>
  void check(const platform::name<A, R>& n, const char* where) {
    bool somewhere = false;
    for (const platform::registry* r : programs) {
      if (!r->has(n)) continue;
      somewhere = true;
      if (!r->has_typed(n))
        faults.push_back(std::string(where) + ": \"" + std::string(n.text) +
                         "\" is registered with other argument or result types");
    }
    // Being listed in `outside` excuses only a missing name: one that is registered after all
    // still has its types checked above.
    if (!somewhere && !outside.contains(n.text))
      faults.push_back(std::string(where) + ": \"" + std::string(n.text) + "\" is not registered");
  }
};

TEST(names, every_declared_name_is_registered_with_its_types) {
  platform::application::ensure();
  const auto folder = testing::fresh_folder("names");
  table::session s(folder.string());
  platform::credentials cred = platform::credentials::open(folder.string());
  runtime::context ctx;
  runtime::scripted_messages msg;
  platform::program accounting(ctx, msg), billing(ctx, msg);
  // The settings that names are registered on only when they are set.
  platform::settings ini;
  ini.set("shell/update_mail", {"https://mail.example.in/"});
  platform::services sv_a(s, cred, ini, platform::program_kind::accounting);
  platform::services sv_b(s, cred, ini, platform::program_kind::billing);
  // Both programs are filled before the list below is expanded, since each of its lines runs a
  // check on the spot.
  register_all(accounting, sv_a);
  register_all(billing, sv_b);

  registered r;
  r.programs = {&accounting.forms(), &billing.forms()};
  std::vector<std::string> unreachable;
// The list is included a second time, now without VEMO_NAME_INCLUDES, so its name lines become
// statements of this test; the first inclusion, at file scope, brought in the headers they need.
#define VEMO_NAME(n, text, where) r.check(n, where);
#define VEMO_NAME_UNREACHABLE(text, where) \
  unreachable.push_back(std::string(where) + ": \"" text "\" is declared where it cannot be checked");
#include "names.inc"
#undef VEMO_NAME
#undef VEMO_NAME_UNREACHABLE
  EXPECT_GT(accounting.forms().names().size(), 500u);
  // Faults were gathered rather than raised at once, and ADD_FAILURE does not stop the test, so
  // one run reports them all.
  for (const auto& f : r.faults) ADD_FAILURE() << f;
  for (const auto& u : unreachable) ADD_FAILURE() << u << " (declare it at namespace scope in a header)";
}

}  // namespace
}  // namespace vemo::app
