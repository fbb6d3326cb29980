#pragma once
// A wait message for the length of a scope.
#include <string_view>

#include "runtime/messages.h"

namespace vemo::runtime {

// Shows messages::wait(text) and calls wait_done() on every way out of the scope,
// an exception included. A wait() inside the scope replaces the text as usual.
class wait_scope {
 public:
  wait_scope(messages& msg, std::string_view text) : msg_(msg) { msg_.wait(text); }
  ~wait_scope() { msg_.wait_done(); }
  wait_scope(const wait_scope&) = delete;
  wait_scope& operator=(const wait_scope&) = delete;

 private:
  messages& msg_;
};

}  // namespace vemo::runtime
