#pragma once
// How the tax reports read a table: once, along a tag, its filter set aside
// and its place and order given back afterwards.
#include <string>
#include <string_view>

#include "data/open.h"
#include "table/area.h"

namespace vemo::vat::taxes {

template <class F>
void along_tag(table::area& a, std::string_view tag, F&& body) {
  table::place_kept kept(a, true);
  a.clear_filter();
  if (tag.empty())
    a.set_order("");
  else
    data::set_order(a, tag);
  table::read_hold hold(a);
  a.scan([&](table::area& r) { body(r); });
}

// Text blank-padded (or cut) to `width`, as a C(width) key compares.
std::string padded(const std::string& text, int width);

}  // namespace vemo::vat::taxes
