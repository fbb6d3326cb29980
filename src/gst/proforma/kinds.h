#pragma once
// The three kinds of the proforma form: proforma invoice (F), quotation (Q) and
// sale order (D), with the heading, window title and background of each.
#include <optional>
#include <string_view>

namespace vemo::gst::proforma {

struct pro_look {
  const char* heading;  // the top label
  const char* title;    // the window title, ending in one blank
  int r, g, b;          // the form's and heading panel's background
};

// The look of a kind; nullopt for a letter that is none of the three.
std::optional<pro_look> look_of_kind(std::string_view kind);

// The caption of the Bill/Cash field in view mode: "BILL" for "B", else "CASH-MEMO"
// (empty when no document is shown).
const char* bill_cash_caption(std::string_view bc, bool shown);

}  // namespace vemo::gst::proforma
