/*
 * Answers message boxes from a queue and logs what would be shown, so no user is needed. Boxes
 * take answers_ from the front, one each; alerts, waits and notices only add to log_. A box the
 * queue cannot answer ends the process.
 */
#include "runtime/scripted_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vemo::runtime {

namespace {
// Aborts rather than throws, so no catch block in the calling code can swallow a script mistake.
[[noreturn]] void script_fault(const char* what, std::string_view text) {
  std::fprintf(stderr, "scripted_messages: %s for message box \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  std::abort();
}
}  // namespace

std::vector<std::string> scripted_messages::alerts() const {
  std::vector<std::string> out;
  // Keeps call order: alert("A", "B") gives "A|B", alert("A") gives "A".
  for (const auto& s : log_)
    if (s.what == shown::kind::alert)
      out.push_back(s.detail.empty() ? s.text : s.text + "|" + s.detail);
  return out;
}

void scripted_messages::alert(std::string_view line1, std::string_view line2) {
  log_.push_back({shown::kind::alert, std::string(line1), std::string(line2)});
}

void scripted_messages::wait(std::string_view text) {
  log_.push_back({shown::kind::wait, std::string(text), {}});
}

void scripted_messages::wait_done() { log_.push_back({shown::kind::wait_done, {}, {}}); }

void scripted_messages::notice(std::string_view text, std::chrono::milliseconds) {
  log_.push_back({shown::kind::notice, std::string(text), {}});
}

choice scripted_messages::show_box(std::string_view text, std::string_view title, buttons set,
                                   icon sign, choice preselected) {
  if (answers_.empty()) script_fault("no answer queued", text);
  choice c = answers_.front();
  auto all = choices(set);
  if (std::find(all.begin(), all.end(), c) == all.end())
    script_fault("queued answer is not one of the buttons", text);
  // c is a copy, so it stays valid after the pop; the entry logged next holds both the preselected
  // and the given choice.
  answers_.pop_front();
  log_.push_back(
      {shown::kind::box, std::string(text), std::string(title), set, sign, preselected, c});
  return c;
}

}  // namespace vemo::runtime
