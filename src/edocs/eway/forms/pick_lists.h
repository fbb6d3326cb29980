#pragma once
// The pick lists of the e-way forms: the states ("*" in a state box) and the
// transporters of tpt_mast ("+" in the transporter's name).
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/program.h"
#include "table/session.h"

class QWidget;

namespace vemo::edocs {

// "List of  State (if Not In List Press Escape)": the state chosen, in capitals;
// nullopt when escaped.
std::optional<std::string> pick_state(platform::program& prog, const std::vector<std::string>& states,
                                      QWidget* parent);

// "Transport Name ": the name (35 wide) and GSTIN of each transporter in name
// order; the chosen name and GSTIN as shown. Nothing when escaped or when there
// is no transporter.
std::optional<std::pair<QString, QString>> pick_transport(platform::program& prog,
                                                          table::session& s, QWidget* parent);

}  // namespace vemo::edocs
