// The billing menu's "Reports" and "Sheller" pages.
#include <QPushButton>
#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "startup/billing/billwork.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/popup.h"
#include "startup/names.h"
#include "startup/tools/sheller.h"
#include "ui_invoice.h"

namespace vemo::startup {

namespace {

// A choice that opens `target` after `before`.
popup_choice choice(const char* caption, platform::name<> target,
                    std::function<void()> before = {}) {
  // Copies the target's text into a string of its own; an empty before means the choice needs no
  // step ahead of its target.
  return {caption, std::string(target.text), std::move(before)};
}

// Turns caption and name pairs into choices without a preparation step. A list whose choices each
// need their own step is put together from choice() directly, as the excise list is.
std::vector<popup_choice> choices(
    std::initializer_list<std::pair<const char*, platform::name<>>> list) {
  std::vector<popup_choice> out;
  for (auto [caption, target] : list) out.push_back(choice(caption, target));
  return out;
}

// The list is built on the first call and shared from then on, which works because it depends on
// no table or setting. The menu entry's lambda returns it by value, so the pop-up gets a copy and
// the shared list stays unchanged.
const std::vector<popup_choice>& item_wise_sale() {
  static const auto list = choices({
      {"Item Wise Sale Report", names::itmlist},
      {"ITEM-Wise with GST Sale Report", names::itemgst},
      {"HSN-Wise Sale-Purchase", names::stkhsn},
      {"Party Wise item Wise", names::pitlist},
      {"MRP Wise Party-Wise Group Wise ", names::mrpwise},
      {"Item Wise Party Wise Purc.Rate Diff.", names::ratediff},
      {"Party Wise Group Wise Top Sale ", names::ptytop},
      {"Discount Report ", names::discrep},
      {"Agent Wise Sale ", names::agtsale},
      {"Party Wise Net discount ", names::ptyndisc},
      {"Item Wise Party Wise Sale-Purc. ", names::itmslpr},
      {"Day Wise Party Wise Sale ", names::daysale},
      {"Asset Stock ", names::asset},
      {"Stock Group Wise-Item Wise", names::stkgpit},
      {"Group Wise-Item Wise MRP and Rate", names::stkgpit1},
      {"Group Wise-Item Wise Wgt.Sale", names::salewgt},
      {"Group-Wise Sale Report", names::grpsale},
      {"Group-Wise Party Wise Summary", names::grpptsum},
      {"Group-Wise ML-Wise Stock Summary", names::grpmlstk},
      {"Group-Wise Month-Wise Sale Comparision", names::grpcomp},
      {"Party-Wise Month-Wise Sale Comparision", names::ptycomp},
      {"Item-Wise Sale Purchase Amount", names::itmpf1},
      {"Pf.Item Wise Report Pur.rate Wise", names::itmpf},
      {"PF. Report  Agent Wise", names::pfrep},
      {"Size wise Report", names::flexrep},
      {"Despatch Report Party Wise", names::desprep},
      {"Party Wise Transport Report", names::ptydesp},
      {"Party Wise Bill Wise Group-Wise Report", names::pitlist1},
      {"Party-Wise Group Wise Discount Report ", names::pitlist2},
      {"Freight Report Party Wise", names::frtrep},
      {"Export Sale Report", names::exporep},
      {"Party Wise Order Wise Sale Summary", names::ordersum},
  });
  return list;
}

}  // namespace

// An entry comes in two shapes. A direct one gives a target name and, where needed, a step that
// sets up the tables for it. The others leave both slots empty and give an action, which shows a
// pop-up list or leaves the menu. Entries without a step, such as act_stat and tracking, leave the
// open tables as the previous choice left them.
std::vector<platform::menu_entry<Ui::invoice>> invoice::reports_page() {
  using U = Ui::invoice;
  // Lambdas that capture s by reference refer to the session itself, not to this local name, so
  // they stay valid after the function returns, for as long as the session lives.
  table::session& s = ses();
  // A button that shows a pop-up list under itself; enabled as the page is.
  auto list = [this](QPushButton* U::*button, const char* caption,
                     std::function<std::vector<popup_choice>()> make,
                     std::function<void()> before = {}) {
    // Button is a pointer to member, so one helper serves every list on the page; it is resolved
    // against ui_ only when the action runs. The action also holds this, so the form must still
    // exist then.
    return platform::menu_entry<U>{
        button,
        caption,
        {},
        {},
        [this, button, make = std::move(make), before = std::move(before)] {
          // The step has to come before make(), because make() may read a table that the step
          // opens: the agent list reads printset this way. Since make() runs on each click, a
          // changed setting shows the next time the list is opened.
          if (before) before();
          pop_up(prog(), (*ui_).*button, make());
        }};
  };
  // Makes the table step for a sales report; only the group table differs. With "gp_mast" it
  // closes everything, opens actmst, items, gp_mast and billdata, then billmst in imvrnum order.
  // Closing first means area references taken earlier must not be used after it. The group pointer
  // is kept, not its text, so pass a string literal.
  auto sales_with = [&s](const char* group) {
    return [&s, group] {
      s.close_all();
      data::open_all(s, {"actmst", "items", group, "billdata"});
      work::open_in_order(s, "billmst", "imvrnum");
    };
  };
  // The purchase counterpart of sales_with, with a fixed group table and purmst opened last in its
  // order.
  auto purchases = [&s] {
    s.close_all();
    data::open_all(s, {"actmst", "items", "grp_mst", "purdata"});
    work::open_in_order(s, "purmst", "imvrnum");
  };
  // Qt takes the letter after & as the button's Alt key, so each should be unique on the page.
  // That is why the second caption starting with P marks its t instead.
  return {
      list(&U::item_wise_sale, "&A. Item Wise Sale", [] { return item_wise_sale(); }),
      list(&U::sale_reports, "&B Sale Reports",
           [] {
             return choices({{"City Wise Sale ", names::citysale},
                             {"State Wise Sale ", names::statsale},
                             {"Party Wise Sale ", names::ptysale},
                             {"Party Wise Qty Wise Sale Month Wise", names::ptyqty}});
           }),
      list(
          &U::agent_reports, "&C. Agent Reports",
          [&s] {
            // Relies on this entry's step having opened printset; the row is set explicitly
            // because the table may already be open on another one.
            table::area& ps = s.select("printset");
            ps.go_top();
            // The tests run left to right, so the field is read only when the column exists and
            // the table has a row. A missing column, an empty table, a blank or a lower-case "y"
            // all lead to the shorter list; "Y" padded with spaces still counts.
            bool kostel = ps.column("kostel") >= 0 && !ps.eof() &&
                          base::alltrim(ps.get("kostel").text()) == "Y";
            if (kostel)
              return choices({{"Agent Commision Report", names::agentrep},
                              {"Agent Party List", names::agtrep2},
                              {"Agent Comm. on Bags", names::agtrep3},
                              {"Agent Sale Report", names::agtrep4},
                              {"Agent Adjustment Report", names::agtrep5},
                              {"Agent Discount Report", names::agtrep6},
                              {"Agent Bag Less Report", names::agtrep7},
                              {"Bags Return Feeding", names::bagretn},
                              {"Agent Wise Summary Balance", names::sumbal},
                              {"Invoice Un-Linked With Agent", names::unlink}});
            // The name agentrep is in both lists under different captions, so a change to that
            // report affects both settings.
            return choices({{"Agent Wise Bill Wise Pending Payment", names::agtbill},
                            {"Agent Report", names::agentrep},
                            {"Party Wise Agent Report", names::ptyagt},
                            {"Hypothication Report", names::hyporep}});
          },
          [&s] { data::open(s, "printset"); }),
      list(&U::month_wise_sale, "&D. Month Wise Sale",
           [] {
             return choices({{"Item  Wise Amount Wise   ", names::monlisti},
                             {"Party Wise Amount Wise   ", names::monpamt},
                             {"Item  Wise Qty Wise      ", names::monlist},
                             {"Party Wise Qty Wise      ", names::monpqty}});
           }),
      {&U::ptyrate, "&E. Party Wise Rate", names::ptyrate,
       [&s] {
         s.close_all();
         data::open_all(s, {"actmst", "items", "pt_it_rt"});
       }},
      {&U::ptylimit, "&F. Party Credit Limit", names::ptylimit,
       [&s] {
         s.close_all();
         data::open(s, "actmst");
       }},
      {&U::act_stat, "&G. Item Wise A/c Statement", names::act_stat},
      {&U::exmpsale, "&H. Exempt Sale Profit", names::exmpsale,
       [&s] {
         s.close_all();
         data::open_all(s, {"items", "invsetup", "mr_trn", "billmst", "billdata"});
       }},
      {&U::itmpty, "&I. Item Wise Party Wise Sale ", names::itmpty},
      list(&U::excise_report, "&J. Excise Report",
           [&s] {
             // The steps belong to the single choices, not to the button, because the three
             // reports need different tables: the return does without mr_trn, the other two need
             // it.
             auto bills = [&s] {
               s.close_all();
               data::open_all(s, {"billmst", "billdata"});
             };
             // Takes bills by copy, since the step is run after this list-building lambda has
             // returned and its locals are gone. The order matters too: bills() closes all tables,
             // so mr_trn has to be opened after it.
             auto with_stock = [&s, bills] {
               bills();
               data::open(s, "mr_trn");
             };
             return std::vector<popup_choice>{
                 choice("Excise Return", names::excise, bills),
                 choice("Excise RG Register", names::rgreg, with_stock),
                 choice("Excise Stock Monthly  ", names::exmon, with_stock)};
           }),
      {&U::itmplist, "&K. item Wise Purchase List", names::itmplist},
      {&U::tracking, "&L. Sale Tracking Report", names::tracking},
      {&U::billitem, "&M. Bill Wise Item Wise Sale", names::billitem, sales_with("grp_mst")},
      {&U::beatwise, "&N. Beat Wise Bill Wise", names::beatwise, sales_with("gp_mast")},
      {&U::claim2, "&O Claim Report", names::claim2, sales_with("grp_mst")},
      {&U::tdrep, "&P. Discount Rep.", names::tdrep, sales_with("grp_mst")},
      {&U::puritem, "&Q. Bill Wise Item Wise Purchase", names::puritem, purchases},
      {&U::billitmp, "P. Bill Wise I&tem Wise Purc.", names::billitmp, purchases},
      {&U::stkrep3, "&W Party Wise Sale/Purchase", names::stkrep3,
       [&s] {
         // Any table still needed has to be named in the list below, as this closes those left
         // open by other choices.
         s.close_all();
         data::open_all(s, {"actmst", "items", "mr_trn", "grp_mst", "vou_trn"});
       }},
      {&U::reports_exit, "&Z. Exit", {}, {}, [this] { exit_menu(false); }},
  };
}

// The milling entries name their target only and prepare no tables; a target that needs certain
// tables must see to them itself. Indexing and exit run code of this form instead of a registered
// name.
std::vector<platform::menu_entry<Ui::invoice>> invoice::sheller_page() {
  using U = Ui::invoice;
  return {
      {&U::jobmst, "&A. Sub Master", names::jobmst},
      {&U::gatein, "&B. Gate Pass In Ward", names::gatein},
      {&U::jobsetup, "&C. Milling Setup", names::jobsetup},
      {&U::milling, "&D. Milling", names::milling},
      {&U::gateout, "&E. Gate Pass Outward", names::gateout},
      {&U::indexing, "&F. Indexing", {}, {}, [this] { sheller_indexing(); }},
      {&U::sheller_exit, "&Z. Exit", {}, {}, [this] { exit_menu(false); }},
  };
}

// Works on the same session as the forms, so it meets whatever tables they have left open.
void invoice::sheller_indexing() { reindex_milling(ses(), msg()); }

}  // namespace vemo::startup
