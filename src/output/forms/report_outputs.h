#pragma once
// Where the report forms send what they make; the registration gives the
// platform's (preview window, PDF writer, the desktop's opener, the browser).
#include <functional>
#include <string>

#include "platform/report_render.h"

namespace vemo::output {

struct report_outputs {
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  // Opens a written file (a PDF, a workbook) with the desktop's program for it.
  std::function<void(const std::string& path)> show;
  // Opens a web address in the default browser.
  std::function<void(const std::string& address)> browse;
};

}  // namespace vemo::output
