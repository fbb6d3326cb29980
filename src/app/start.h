#pragma once
// The start of both programs: the program folder, then the first window.
#include <QString>
#include <QStringList>

namespace vemo::app {

// The program folder: DIR of `--home DIR` (made when missing), else the
// current folder. Throws std::runtime_error with the user's message for a
// missing DIR, an unknown argument or a folder that cannot be made.
QString program_folder(const QStringList& args);

// Runs a program: makes the program folder the current folder and opens the
// first window, captioned `title`. Returns the exit code.
int run(int argc, char** argv, const QString& title);

}  // namespace vemo::app
