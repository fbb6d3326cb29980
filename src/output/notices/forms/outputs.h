#pragma once
// Where the envelope and letter-head forms send a laid-out document; the
// registration gives the platform's (preview window, default printer, PDF file,
// the desktop's viewer), tests their own.
#include <functional>
#include <string>

#include "platform/report_render.h"

namespace vemo::output::notices {

struct report_outputs {
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  // To the default printer, with no dialog.
  std::function<void(const platform::report_document&)> print;
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
  std::function<void(const std::string& path)> show;
};

}  // namespace vemo::output::notices
