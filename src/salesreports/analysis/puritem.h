#pragma once
// The members of the bill-wise family over the purchase lines, each into the
// form's cursor `billitem`:
//   puritem   every purchase line of the period (orders of kind "O" too), by
//             kind letter, number and entry date (tag bdtsrnum: DTOS(bdt), bsr,
//             bno in twelve characters, as wide as the purchase number); a line
//             without rate shows its quantity as free;
//   billitmp  the purchase lines but orders, by the supplier's bill number and
//             date (tag bdtsrnum: DTOS(bdt) alone), the purchase's net amount
//             on its first row;
//   ratediff  supplier by supplier (tag pname controlling, pnmbdtbno), each
//             line beside the rate of the supplier's previous purchase of the
//             item (any earlier date, also before the period; orders left out),
//             the serial on a supplier's first row; cash and orders not listed.
// The first two read purdata once along idvrnumdt and purmst once into maps;
// ratediff finds a row's previous purchase among the supplier's lines of the
// item, read once along idccic and put in idicdt's order (date, then stored).
#include <functional>

#include "salesreports/sale/billitem.h"

namespace vemo::salesreports::analysis {

using sale::billwise_request;

table::area& create_puritem(table::session& s);
table::area& create_billitmp(table::session& s);
table::area& create_ratediff(table::session& s);

// The programs: the cursor (made when missing) emptied and filled from the
// open items, grp_mst, actmst, purdata and purmst, numbered; on its first row.
table::area& puritem_report(table::session& s, const billwise_request& r,
                            const std::function<void(base::date)>& progress = {});
table::area& billitmp_report(table::session& s, const billwise_request& r,
                             const std::function<void(base::date)>& progress = {});
table::area& ratediff_report(table::session& s, const billwise_request& r,
                             const std::function<void(base::date)>& progress = {});

}  // namespace vemo::salesreports::analysis
