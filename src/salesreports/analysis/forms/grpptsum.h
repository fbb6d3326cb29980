#pragma once
// `grpptsum`, the group-wise party-wise sale summary: the ranked sale
// summaries' option form (sale/forms/topsale.h) with its "Party" and "ITEM
// GROUP" choices, on the layout grpptsum.
#include "salesreports/sale/forms/topsale.h"

namespace vemo::salesreports::analysis {

class grpptsum_form : public sale::top_sale_form {
  Q_OBJECT
 public:
  grpptsum_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
};

}  // namespace vemo::salesreports::analysis
