/*
 * Runs the party-wise sale pass into rows held in memory, then writes them to topitem and returns
 * that cursor with the marked groups' names.
 */
#include "salesreports/analysis/grpptsum.h"

#include "data/open.h"
#include "salesreports/sale/ptytop.h"

namespace vemo::salesreports::analysis {

grpptsum_result grpptsum(table::session& s, const grpptsum_request& r) {
  sale::top_rows rows;
  sale::party_sale_pass(s, {r.dt, r.dt1, r.marked_parties, false, true}, rows);
  grpptsum_result out;
  out.grpnm = sale::marked_group_names(data::open(s, "grp_mst"));
  out.topitem = &sale::write_topitem(s, rows, true);
  return out;
}

}  // namespace vemo::salesreports::analysis
