#pragma once
// What forms and routines show the user and ask. One interface: a window in
// the program (platform::qt_messages), a scripted answerer in tests
// (runtime::scripted_messages). Texts are UTF-8.
//
// box() refuses (std::invalid_argument) a preselected choice that is not one
// of the button set's. Implementations never throw otherwise.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::runtime {

enum class buttons { ok, ok_cancel, abort_retry_ignore, yes_no_cancel, yes_no, retry_cancel };
enum class choice { ok, cancel, abort, retry, ignore, yes, no };
enum class icon { none, stop, question, warning, information };

// The choices of a button set, in the order they are shown.
std::vector<choice> choices(buttons set);

class messages {
 public:
  virtual ~messages() = default;

  // The message routine: one or two lines the user acknowledges.
  virtual void alert(std::string_view line1, std::string_view line2 = {}) = 0;

  // A message box; returns the button chosen. Without `preselected` the
  // set's first button is preselected.
  choice box(std::string_view text, std::string_view title, buttons set, icon sign = icon::none,
             std::optional<choice> preselected = {});

  // A Yes/No question, No preselected unless told otherwise; true for Yes.
  bool ask(std::string_view text, std::string_view title = {}, choice preselected = choice::no);

  // A wait message, shown until wait_done() or the next wait().
  virtual void wait(std::string_view text) = 0;
  virtual void wait_done() = 0;

  // A notice that needs no key and goes away by itself.
  virtual void notice(std::string_view text,
                      std::chrono::milliseconds shown_for = std::chrono::seconds(2)) = 0;

 protected:
  // `preselected` is one of choices(set).
  virtual choice show_box(std::string_view text, std::string_view title, buttons set, icon sign,
                          choice preselected) = 0;
};

}  // namespace vemo::runtime
