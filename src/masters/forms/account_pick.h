#pragma once
// The account look-up of the masters' code boxes: the typed text sought as a
// code in `actmst` (tag act_code); when no account has it, or `always_list`,
// the chart in name order near the text and the account pick list `actlst`
// opened with the trimmed text. The account current afterwards is the answer.
#include <QWidget>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::masters {

// The code and name (right-trimmed), or nullopt when no account is current.
std::optional<std::pair<std::string, std::string>> pick_account(platform::program& prog,
                                                                table::session& s, QWidget* caller,
                                                                const std::string& typed,
                                                                bool always_list = false);

}  // namespace vemo::masters
