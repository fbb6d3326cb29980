#pragma once
// The text bill printers outside the system (`vbillprt`, `vbillpp`): programs in
// the folder `tools` below the current folder, run with their arguments as a
// list and awaited. In mode "S" a printer leaves its bill in CHALLAN.PRN of the
// current folder, which is read into the cursor `viewbill` (view C(155)).
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "table/session.h"

namespace vemo::vat {

// Runs a program and waits for it; tests replace it. Empty restores QProcess.
using printer_runner = std::function<void(const QString& program, const QStringList& args)>;
void set_printer_runner(printer_runner r);

// Runs tools/<name> with `args`: the message naming a missing program, else
// nullopt.
std::optional<std::string> run_text_printer(const std::string& name, const QStringList& args);

// Fills `viewbill` with the lines of `file` (CHALLAN.PRN of the current folder
// when empty); false when the file cannot be read.
bool load_viewbill(table::session& s, std::filesystem::path file = {});

}  // namespace vemo::vat
