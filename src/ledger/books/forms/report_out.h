#pragma once
// The outputs of a written text report: the view cursor refilled from the file
// (cut into its columns), the printer (the print choice for org_ptr "L", else the
// raw print command), or the editor of [shell] for "F".
#include <QWidget>
#include <filesystem>

#include "platform/forms/program.h"
#include "platform/services.h"
#include "table/area.h"

namespace vemo::ledger::books {

// `cursor` emptied and refilled from the file, at its first row.
void refill(table::area& cursor, const std::filesystem::path& file);
// "P" prints the file, "F" opens it in the editor; "S" does nothing more.
void send(platform::program& prog, platform::services& sv, const std::filesystem::path& file,
          char psf, QWidget* caller);

}  // namespace vemo::ledger::books
