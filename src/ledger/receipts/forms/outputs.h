#pragma once
// Where the receipt prints and lists go: the registration gives the platform's
// (default printer, maximised preview window, PDF writer, the desktop's opener).
#include <functional>
#include <string>

#include "platform/report_render.h"
#include "platform/services.h"

namespace vemo::ledger::receipts {

struct receipt_outputs {
  std::function<void(const platform::report_document&)> print;
  // Returns when the window is closed.
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
  std::function<void(const std::string& path)> show;
};

receipt_outputs platform_outputs(platform::services& sv);

// A layout run over `cursor` with `vars`: `name`, or `variant` when present.
platform::report_document run_layout(const std::string& name, const std::string& variant,
                                     table::area& cursor,
                                     const std::map<std::string, table::value>& vars);

// The host path of a file of \xlsfile\, its folder made.
std::string export_path(const std::string& windows_path);

}  // namespace vemo::ledger::receipts
