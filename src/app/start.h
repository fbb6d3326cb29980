#pragma once
// The start of both programs: the program folder, the first start and login,
// the company and year choice, then the accounting main form or the billing
// front end.
#include <QString>
#include <QStringList>

#include "platform/services.h"

namespace vemo::app {

// The program folder: DIR of `--home DIR` (made when missing), else the
// current folder. Throws std::runtime_error with the user's message for a
// missing DIR, an unknown argument or a folder that cannot be made.
QString program_folder(const QStringList& args);

// The settings of vemo.ini by "section/key", each value as a list of texts.
platform::settings read_settings(const QString& file);

using platform::program_kind;

// Runs a program on its program folder, with every form registered by name.
// Returns the exit code.
int run(int argc, char** argv, program_kind kind);

}  // namespace vemo::app
