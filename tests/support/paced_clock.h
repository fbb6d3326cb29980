#pragma once
// A clock for the login's pacing that a test moves: each wait is noted and moves
// the clock on by its length instead of sleeping.
#include <chrono>
#include <vector>

#include "startup/users/users.h"

namespace vemo::testing {

struct paced_clock {
  std::chrono::system_clock::time_point at{std::chrono::hours(24 * 365 * 57)};
  std::vector<std::chrono::milliseconds> waits;

  startup::login_clock clock() {
    return {[this] { return at; },
            [this](std::chrono::milliseconds d) {
              waits.push_back(d);
              at += d;
            }};
  }
};

}  // namespace vemo::testing
