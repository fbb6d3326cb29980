#pragma once
// A messages implementation for tests: records everything shown and answers
// message boxes from a queue of scripted choices.
//
// A box with no answer queued, or whose queued answer is not one of its
// buttons, is a fault of the test: it is reported on stderr and the process
// aborts, so that no exception handler of the code under test can hide it.
#include <deque>
#include <string>
#include <vector>

#include "runtime/messages.h"

namespace vemo::runtime {

struct shown {
  enum class kind { alert, box, wait, wait_done, notice };
  kind what;
  std::string text;    // alert: line 1; box: text; wait, notice: text
  std::string detail;  // alert: line 2; box: title
  buttons set = buttons::ok;
  icon sign = icon::none;
  choice preselected = choice::ok;
  choice answer = choice::ok;  // box: the scripted answer
};

class scripted_messages : public messages {
 public:
  // Queues the answer of the next message box.
  void answer(choice c) { answers_.push_back(c); }
  std::size_t unanswered() const { return answers_.size(); }

  const std::vector<shown>& log() const { return log_; }
  // Texts of the alerts, "line1|line2" when there is a second line.
  std::vector<std::string> alerts() const;
  void clear() { log_.clear(); }

  void alert(std::string_view line1, std::string_view line2 = {}) override;
  void wait(std::string_view text) override;
  void wait_done() override;
  void notice(std::string_view text,
              std::chrono::milliseconds shown_for = std::chrono::seconds(2)) override;

 protected:
  choice show_box(std::string_view text, std::string_view title, buttons set, icon sign,
                  choice preselected) override;

 private:
  std::deque<choice> answers_;
  std::vector<shown> log_;
};

}  // namespace vemo::runtime
