#pragma once
// Raw printing: a report file written with its printer codes goes to a printer
// driven by those codes unchanged, through the raw print command of the
// installation. The command is a setting (an argument list, never a shell
// string); "%f" in it stands for the file, otherwise the file is the last argument.
#include <string>
#include <string_view>
#include <vector>

namespace vemo::platform {

// "lp -o raw".
std::vector<std::string> default_raw_command();

// Splits a setting text into arguments at blanks; double quotes keep blanks.
// An empty setting gives the default command.
std::vector<std::string> raw_command_from_setting(std::string_view setting);

// The argument list that prints `file`.
std::vector<std::string> raw_print_arguments(const std::vector<std::string>& command,
                                             const std::string& file);

// The command line that starts `args` on Windows, each argument quoted so that the
// C runtime's parser gives it back unchanged: {lp, a b.prn, say "x"} gives
// `lp "a b.prn" "say \"x\""`; backslashes are doubled only before a quote.
std::string windows_command_line(const std::vector<std::string>& args);

// Runs the command and waits for it, its input and output the null device and its
// error output read back for the message (posix_spawnp, or CreateProcessW with
// windows_command_line() on Windows). Throws std::runtime_error with the user's
// message when the file is missing, the command cannot start or it fails.
void print_raw(const std::string& file, const std::vector<std::string>& command);

}  // namespace vemo::platform
