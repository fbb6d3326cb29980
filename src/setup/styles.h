#pragma once
// The print styles the style picker `prnstyle` offers, and its cursor `bstyle`
// (`style` C(2), `det` C(80)), made by the caller before it opens the picker.
#include <span>
#include <string_view>

#include "table/session.h"

namespace vemo::setup {

struct print_style {
  std::string_view code;
  std::string_view det;
};

// GST invoices (`gst_prn`) and VAT-era bills (`prnstyle`), in listing order.
std::span<const print_style> gst_styles();
std::span<const print_style> vat_styles();

// Makes the cursor `bstyle` afresh with `styles` and puts it on its first row.
table::area& make_bstyle(table::session& s, std::span<const print_style> styles);

}  // namespace vemo::setup
