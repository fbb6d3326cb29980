/*
 * Deletes one proforma document after three gates in turn: the user's right, the question, and for
 * choice 2 a check that the document still exists. The delete itself runs through propost1 with a
 * bill that holds little more than kind and number. neighbour() then finds the document to show.
 */
#include "gst/proforma/delpro.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/bills.h"

namespace vemo::gst::proforma {

namespace {

// The kind's document just below `num`, else its first; 0 when it has none.
long neighbour(table::session& s, const std::string& kind, long num) {
  if (num > 1 && find_bill(s, kind, " ", num - 1, pro_docs)) return num - 1;
  table::area& sr = restrict_bills(s, kind, " ", pro_docs);
  sr.go_top();
  return sr.eof() ? 0 : static_cast<long>(sr.number("im_num").to_ll());
}

}  // namespace

delpro_result delpro(table::session& s, runtime::context& ctx, runtime::messages& msg, int choice,
                     const std::string& kind, long num, const ledger::shown_row& shown,
                     table::filesystem& fs) {
  if (base::alltrim(ctx.user.org_indel) == "N") {
    msg.box(not_authorised_to_use, "", runtime::buttons::ok);
    return {false, false, num};
  }
  if (!msg.ask("Are You Sure to Erase Invoice " + kind + ctx.doc.invsr + "-" +
               std::to_string(num)))
    return {false, false, num};
  // Choice 1 skips this check, so with number 0 nothing is deleted and the kind's first document
  // is shown.
  if (choice == 2 && (num <= 0 || !find_bill(s, kind, " ", num, pro_docs))) {
    msg.box(pro_not_found, "", runtime::buttons::ok);
    return {false, false, num};
  }
  bool deleted = false;
  if (num > 0) {
    sale_bill bill;
    bill.kind = kind;
    // addmod 3 asks propost1 for a delete; only the outcome `stored` counts as deleted.
    bill.addmod = 3;
    bill.shown = shown;
    bill.header["IM_NUM"] = table::value(base::decimal(static_cast<long long>(num)));
    deleted = propost1(s, ctx, bill, nullptr, fs).outcome == pro_outcome::stored;
  }
  return {true, deleted, neighbour(s, kind, num)};
}

}  // namespace vemo::gst::proforma
