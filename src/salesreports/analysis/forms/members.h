#pragma once
// The bill-wise family's members over the purchases (puritem, billitmp,
// ratediff) and the sale lines (claim2, mrpwise), each the one option form
// of the family with its caption, tables, group kind, default "To", extra
// fields, cursor and program.
#include "salesreports/sale/forms/billwise.h"

namespace vemo::salesreports::analysis {

sale::billwise_member puritem_member();
sale::billwise_member billitmp_member();
sale::billwise_member claim2_member();
sale::billwise_member mrpwise_member();
sale::billwise_member ratediff_member();

}  // namespace vemo::salesreports::analysis
