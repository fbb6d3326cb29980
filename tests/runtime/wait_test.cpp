/*
 * Checks the order of messages a wait scope leaves in the scripted log, once for a body that
 * returns and once for one that throws.
 */
#include "runtime/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/scripted_messages.h"

namespace vemo::runtime {
namespace {

std::vector<std::pair<shown::kind, std::string>> steps(const scripted_messages& m) {
  std::vector<std::pair<shown::kind, std::string>> out;
  // Only a wait keeps its text; other kinds get an empty string, so the expected list does not
  // depend on what text they are logged with.
  for (const shown& s : m.log())
    out.emplace_back(s.what, s.what == shown::kind::wait ? s.text : "");
  return out;
}

// The wait is shown first and taken down on every way out, after the waits inside.
TEST(wait_scope, shows_the_wait_and_takes_it_down_on_every_way_out) {
  using k = shown::kind;
  const std::vector<std::pair<k, std::string>> expected = {
      {k::wait, "Please Wait"}, {k::wait, "Complete"}, {k::wait_done, ""}};
  for (bool fail : {false, true}) {
    scripted_messages m;
    auto body = [&] {
      wait_scope w(m, "Please Wait");
      m.wait("Complete");
      if (fail) throw std::runtime_error("stopped");
    };
    if (fail)
      EXPECT_THROW(body(), std::runtime_error);
    else
      body();
    EXPECT_EQ(steps(m), expected) << (fail ? "thrown" : "returned");
  }
}

}  // namespace
}  // namespace vemo::runtime
