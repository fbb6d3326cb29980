#pragma once
// The GST sale entry form walked by keys: its header fields and one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "gst/sales/forms/gstinv.h"
#include "gst/sales/grid_layout.h"
#include "support/keys.h"
#include "ui_gstinv.h"

namespace vemo::testing {

// Enter through the header fields, typing what `values` gives for a field, until
// the line grid takes the focus.
inline void header(gst::gstinv& g, std::map<std::string, QString> values) {
  for (int guard = 0; guard < 40; ++guard) {
    QWidget* w = keyboard();
    if (w == g.ui().grid || (w && g.ui().grid->isAncestorOf(w))) return;
    const std::string name = focused();
    typed(values.count(name) ? values[name] : QString());
  }
  ADD_FAILURE() << "the grid never took the focus; stopped at " << focused();
}
// The number of the grid column the cursor is in.
inline int current_cell(gst::gstinv& g) {
  return gst::grid_positions[static_cast<size_t>(g.ui().grid->currentIndex().column())];
}
// One line from its Code cell to its rate cell, each cell taking the text given for
// its column number.
inline void line(gst::gstinv& g, std::map<int, QString> cells) {
  for (int guard = 0; guard < 20; ++guard) {
    const int n = current_cell(g);
    typed(cells.count(n) ? cells[n] : QString());
    if (n == 9) return;
  }
  ADD_FAILURE() << "no rate cell";
}

}  // namespace vemo::testing
