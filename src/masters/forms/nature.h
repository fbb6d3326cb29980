#pragma once
// The natures chooser `nature`: a pop-up "B-Sheet Category" of the 22 natures
// opened on the bar of the given code (bar 1 for any other code). On a choice
// the three values come back; Esc gives nullopt and the caller keeps its own.
#include <QWidget>
#include <optional>
#include <string_view>

#include "masters/natures.h"
#include "platform/forms/program.h"

namespace vemo::masters {

std::optional<nature> choose_nature(platform::program& prog, std::string_view am_type,
                                    QWidget* parent = nullptr);

}  // namespace vemo::masters
