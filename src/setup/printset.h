#pragma once
// The rules of the print setup screen `printset`, without windows: the checks of
// its Y/N switch fields and the save of the `printset` row with the reverse-charge
// account of `setup`.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table/area.h"
#include "table/session.h"

namespace vemo::setup {

// The status hint of every switch field.
inline constexpr const char* switch_hint = "ENER Y or N";

// A switch field: "Y" or "N", also blank when `blank_ok`; refused otherwise with
// `message`. `escape_passes`: leaving it with Esc skips the check.
struct print_switch {
  std::string_view column;
  std::string_view message;
  bool blank_ok = false;
  bool escape_passes = false;
};

// The three print switches, then the billing switches, in the screen's order.
std::span<const print_switch> print_switches();

// The message for switch `column` left with `text` (taken in capitals), nullopt
// when it passes or the column is no switch. `escape`: left with Esc.
std::optional<std::string> switch_refusal(std::string_view column, std::string_view text,
                                          bool escape);

// Writes `row` (by upper-case column name; names that are no column are skipped)
// into the first row of `printset`, appending a blank row when it holds none, and
// `rev_tax` into the current row of `setup` (appending one when it holds none).
// Opens either table when it is not open.
void save_print_setup(table::session& s, const table::row& row, const std::string& rev_tax);

}  // namespace vemo::setup
