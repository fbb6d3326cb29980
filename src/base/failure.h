#pragma once
// A failure whose what() is the message the user sees. The engine and the routines
// throw it (or table::table_error, one of its kind); the forms layer shows it at
// its one boundary per event.
#include <stdexcept>

namespace vemo::base {

struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace vemo::base
