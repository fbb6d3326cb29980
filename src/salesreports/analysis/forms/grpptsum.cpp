/*
 * Fixes the ranked sale summaries' form to the grpptsum report; all of its behaviour comes from
 * the base class.
 */
#include "salesreports/analysis/forms/grpptsum.h"

namespace vemo::salesreports::analysis {

grpptsum_form::grpptsum_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : top_sale_form(prog, s, std::move(out), sale::top_report::grpptsum, parent) {}

}  // namespace vemo::salesreports::analysis
