/*
 * Describes five bill-wise reports as data for the one option form they share: names, caption,
 * group choice, default period, tables and the two functions that create the cursor and fill it.
 * Each factory passes its own values to member, which wraps the plain functions in the callable
 * form billwise_member holds. A further report of this kind needs only another factory with
 * functions of the same signatures.
 */
#include "salesreports/analysis/forms/members.h"

#include "salesreports/analysis/claim2.h"
#include "salesreports/analysis/puritem.h"

namespace vemo::salesreports::analysis {

using sale::billwise_member;
using sale::group_choice;

namespace {

// The two table sets differ only in their last two names, purdata and purmst against billdata and
// billmst.
const std::vector<std::string> purchase_tables = {"items", "grp_mst", "actmst", "purdata",
                                                  "purmst"};
const std::vector<std::string> sale_tables = {"items", "grp_mst", "actmst", "billdata", "billmst"};

using program = table::area& (*)(table::session&, const billwise_request&,
                                 const std::function<void(base::date)>&);

// rates defaults to false, so a report gets the extra rate fields only by asking for them.
billwise_member member(const char* name, const char* file, const char* caption, group_choice groups,
                       frame::defaults period, const std::vector<std::string>& tables,
                       table::area& (*make)(table::session&), program run, bool rates = false) {
  // The values follow the field order of billwise_member, so a change of order there must be
  // repeated here. The lambdas capture the function pointers by value and stay valid after this
  // call returns.
  return {name,
          file,
          caption,
          groups,
          period,
          tables,
          [make](table::session& s) -> table::area& { return make(s); },
          [run](table::session& s, const billwise_request& r,
                const std::function<void(base::date)>& p) -> table::area& { return run(s, r, p); },
          rates};
}

}  // namespace

billwise_member puritem_member() {
  return member("puritem", "puritem", "Bill Wise Item Wise Purchase Report", group_choice::one,
                frame::defaults::B, purchase_tables, &create_puritem, &puritem_report);
}

// The caption and tables match puritem; the default period, the functions and the file name
// differ, and that file name, billtmp, is not spelled like the member name.
billwise_member billitmp_member() {
  return member("billitmp", "billtmp", "Bill Wise Item Wise Purchase Report", group_choice::one,
                frame::defaults::A, purchase_tables, &create_billitmp, &billitmp_report);
}

// The only member here that passes true for rates.
billwise_member claim2_member() {
  return member("claim2", "claim2", "Bill Wise Item Wise Claim Report", group_choice::marks,
                frame::defaults::B, sale_tables, &create_claim2, &claim2_report, true);
}

billwise_member mrpwise_member() {
  return member("mrpwise", "mrpwise", "MRP WISE ITEM Wise Report", group_choice::marks,
                frame::defaults::B, sale_tables, &create_mrpwise, &mrpwise_report);
}

// Takes marked groups like the two sale reports, yet reads the purchase tables.
billwise_member ratediff_member() {
  return member("ratediff", "ratediff", "Party Wise Item Wise Rat Diff", group_choice::marks,
                frame::defaults::B, purchase_tables, &create_ratediff, &ratediff_report);
}

}  // namespace vemo::salesreports::analysis
