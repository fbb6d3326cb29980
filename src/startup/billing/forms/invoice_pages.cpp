// The first page of the billing menu, "Billing Module".
#include <QPushButton>

#include "data/cursors.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "startup/billing/billwork.h"
#include "startup/billing/forms/invoice.h"
#include "startup/names.h"
#include "ui_invoice.h"

namespace vemo::startup {

namespace {

using cols = std::vector<data::column>;

// Working rows for the stock receipt and issue form, which gets them as the cursor tmplist.
// Quantities have three decimals and amounts two.
cols tmplist_layout() {
  return {{"srn", 'N', 6},      {"icode", 'C', 6},  {"iname", 'C', 50},   {"iqty", 'N', 12, 3},
          {"oqty", 'N', 12, 3}, {"unit", 'C', 4},   {"rack", 'N', 2},     {"netamt", 'N', 12, 2},
          {"short1", 'C', 25},  {"num", 'N', 6},    {"date", 'D'},        {"chl", 'N', 6},
          {"pcode", 'C', 4},    {"pname", 'C', 50}, {"rate", 'N', 10, 2}, {"pamt", 'N', 12, 2},
          {"tag", 'N', 1},      {"rem", 'C', 120},  {"oamt", 'N', 10, 2}, {"iamt", 'N', 10, 2}};
}

// The second cursor of the same form. Its stk_detail is 120 wide, like the column of that name
// which the stkin entry adds to stkindet, so a text fits both without being cut.
cols tmpstk_layout() {
  return {{"stk_icode", 'C', 15},   {"stk_iname", 'C', 50},   {"stk_iqty", 'N', 12, 3},
          {"stk_oqty", 'N', 12, 3}, {"stk_unit", 'C', 4},     {"stk_rate", 'N', 10, 2},
          {"stk_amt", 'N', 12, 2},  {"stk_oamt", 'N', 10, 2}, {"stk_iamt", 'N', 10, 2},
          {"stk_rack", 'N', 2},     {"stk_short", 'C', 25},   {"stk_detail", 'C', 120},
          {"oldcode", 'C', 4}};
}

// Columns of the cursor stk for the packing-wise report; the stksum1 entry creates it after the
// stock tables are open.
cols packing_layout() {
  return {{"sno", 'N', 4},          {"iname", 'C', 60},      {"rate", 'N', 10, 2},
          {"stkqty", 'N', 12, 3},   {"stkval", 'N', 12, 2},  {"stkcase", 'N', 8, 2},
          {"icode", 'C', 4},        {"tag", 'C', 1},         {"nick", 'C', 12},
          {"opqty", 'N', 12, 3},    {"purqty", 'N', 12, 3},  {"purval", 'N', 12, 2},
          {"saleqty", 'N', 12, 3},  {"saleval", 'N', 12, 2}, {"purconv", 'N', 10, 3},
          {"saleconv", 'N', 10, 3}, {"loose", 'N', 10, 2},   {"packing", 'N', 11, 4}};
}

}  // namespace

// Builds the entries the constructor hands to lay_out(). An entry names the button, its caption,
// the form and, where needed, a step that prepares tables or an action of its own.
std::vector<platform::menu_entry<Ui::invoice>> invoice::first_page() {
  using U = Ui::invoice;
  // The lambdas outlive this call. Capturing s by reference is still valid, because it refers to
  // the session held by the billing object and not to a local object.
  table::session& s = ses();
  // Local helpers such as this one end with the call, so the entries below capture them by value.
  auto stock_tables = [&s] {
    s.close_all();
    data::open_all(s, {"actmst", "items", "mr_trn", "grp_mst"});
  };
  // Only billmst gets the imvrnum order here; purmst is opened without one. The TCS and purchase
  // TDS reports share this step.
  auto bills_purchases = [&s] {
    s.close_all();
    data::open(s, "actmst");
    work::open_in_order(s, "billmst", "imvrnum");
    data::open(s, "purmst");
  };
  // In the captions a single & marks the access key, which may stand inside a word as in
  // "Pac&king", and && shows one plain &.
  return {
      {&U::gstform, "&0 GST Module", names::gstform},
      {&U::vatbill, "&A. Vat -Module", names::vatbill},
      {&U::group, "&B. Item Group", names::group, [&s] { work::open_at_end(s, "grp_mst"); }},
      {&U::items, "&C. Item Master", names::items,
       [&s] {
         work::open_at_end(s, "items");
         data::open(s, "grp_mst");
       }},
      {&U::agtmst, "&D. Agent Master", names::agtmst, [&s] { work::open_at_end(s, "agtmst"); }},
      {&U::billrec, "&E. Bill Wise Cash Receipts", names::billrec,
       [&s] {
         data::open(s, "actmst");
         // Has to be read before the open below, after which the table would count as used in
         // either case.
         bool had = s.used("billmst");
         table::area& bm = data::open(s, "billmst");
         if (!had) data::set_order(bm, "imvrnum");
         data::open_all(s, {"rec_mst", "rec_det"});
         // Nothing is closed at the start of this step, so billmst may still carry a filter or
         // another order from earlier use. Both are reset here, whichever way the table was
         // opened.
         bm.clear_filter();
         data::set_order(bm, "imvrnum");
       }},
      {&U::stkin, "&F. Stock Rec./Issue", names::stkin,
       [&s] {
         s.close_all();
         // The column is added while the tables are closed and before stkindet is opened, so the
         // form finds it in older data too.
         data::add_column(s, "stkindet", {"stk_detail", 'C', 120});
         data::open_all(s, {"items", "mr_trn"});
         table::area& in = data::open(s, "stkin");
         data::open(s, "stkindet");
         data::set_order(in, "stknum");
         // The order is set first, so the bottom is the last row by stknum and not the last one
         // stored.
         in.go_bottom();
         work::cursor(s, "tmplist", tmplist_layout());
         work::cursor(s, "tmpstk", tmpstk_layout());
         // The cursors were created after stkin was opened, so stkin is made the current area
         // again for the form.
         s.select("stkin");
       }},
      // Asks first; the routine runs only on Yes.
      {&U::stkupdt,
       "&G.Stock Update",
       names::stkupdt,
       {},
       [this] {
         // The question needs an action of its own, which must open the form itself; on No,
         // nothing is opened.
         if (msg().box("Want to Update Stock", "", runtime::buttons::yes_no,
                       runtime::icon::question, runtime::choice::yes) == runtime::choice::yes)
           prog().forms().open(names::stkupdt, this);
       }},
      {&U::stkrep, "&H.  Stock List", names::stkrep,
       [&s, stock_tables] {
         // The source tables are opened first, and the list table is created after them. Creating
         // it earlier would not last, since stock_tables() begins by closing everything.
         stock_tables();
         data::create_stk_list(s);
       }},
      {&U::stksum, "&I. Stock Summary", names::stksum,
       [&s, stock_tables] {
         stock_tables();
         data::create_stk_summary(s);
       }},
      {&U::mfgsetup, "&J. Item Processing Setup", names::mfgsetup},
      {&U::chkdata, "&L. Check Data", names::chkdata},
      {&U::itemtrf, "&M. Item Code Transfer", names::itemtrf},
      {&U::printset, "&N.Invoice Print Setup", names::printset,
       [&s] {
         s.close_all();
         data::open(s, "printset");
       }},
      {&U::pickup, "&P. Pickup Report", names::pickup},
      {&U::roform, "R Release &Order", names::roform,
       [&s] {
         s.close_all();
         table::area& sr = data::open(s, "saleret");
         // The filter goes on before the move, so the form starts on the last row whose im_vr is
         // "R".
         sr.set_filter([](const table::area& a) { return a.get("im_vr").text() == "R"; });
         sr.go_bottom();
       }},
      {&U::stksum1, "S Pac&king Wise Stock Report", names::stksum1,
       [&s, stock_tables] {
         stock_tables();
         work::cursor(s, "stk", packing_layout(), {"nick", "iname"});
       }},
      {&U::tcsrep, "&T. TCS Reports", names::tcsrep, bills_purchases},
      {&U::tds194q, "TDS &u/s 194Q", names::tds194q,
       [&s] {
         s.close_all();
         data::open(s, "actmst");
         // Here purmst is the table in imvrnum order, which is why the shared bills_purchases step
         // does not serve.
         work::open_in_order(s, "purmst", "imvrnum");
         data::open(s, "prmst");
       }},
      {&U::tdsrep, "TDS Reports (purchase)", names::tdsrep, bills_purchases},
      {&U::einvrep, "List of E-Invoice && Eway", names::einvrep,
       [&s] {
         s.close_all();
         data::open(s, "actmst");
         work::open_in_order(s, "billmst", "imvrnum");
       }},
      {&U::minstk, "Below Minimum Item List", names::minstk, [&s] { s.close_all(); }},
      {&U::air4, {}, names::airbill},
      {&U::tcs50, {}, names::tcsbill},
      {&U::billing_exit, "&Z. Exit", {}, {}, [this] { exit_menu(true); }},
  };
}

}  // namespace vemo::startup
