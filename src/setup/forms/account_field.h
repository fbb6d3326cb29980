#pragma once
// The account look-up of the setup screens: the typed text as a code in
// `actmst` by the tag act_code, else the account the pick list `actlst` leaves
// current (opened with the text, the chart in name order near it).
#include <QWidget>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::setup {

// The account's code and name, or nullopt when the chart holds none to take.
std::optional<std::pair<std::string, std::string>> look_up_account(platform::program& prog,
                                                                   table::session& s,
                                                                   QWidget* caller,
                                                                   const std::string& typed);

}  // namespace vemo::setup
