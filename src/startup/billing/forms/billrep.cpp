// The billing menu's "Reports" and "Sheller" pages.
#include <QPushButton>
#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "startup/billing/billwork.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/popup.h"
#include "startup/tools/sheller.h"
#include "ui_invoice.h"

namespace vemo::startup {

namespace {

std::vector<popup_choice> choices(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<popup_choice> out;
  for (auto [caption, target] : list) out.push_back({caption, target, {}});
  return out;
}

const std::vector<popup_choice>& item_wise_sale() {
  static const auto list = choices({
      {"Item Wise Sale Report", "itmlist"},
      {"ITEM-Wise with GST Sale Report", "itemgst"},
      {"HSN-Wise Sale-Purchase", "stkhsn"},
      {"Party Wise item Wise", "pitlist"},
      {"MRP Wise Party-Wise Group Wise ", "mrpwise"},
      {"Item Wise Party Wise Purc.Rate Diff.", "ratediff"},
      {"Party Wise Group Wise Top Sale ", "ptytop"},
      {"Discount Report ", "discrep"},
      {"Agent Wise Sale ", "agtsale"},
      {"Party Wise Net discount ", "ptyndisc"},
      {"Item Wise Party Wise Sale-Purc. ", "itmslpr"},
      {"Day Wise Party Wise Sale ", "daysale"},
      {"Asset Stock ", "asset"},
      {"Stock Group Wise-Item Wise", "stkgpit"},
      {"Group Wise-Item Wise MRP and Rate", "stkgpit1"},
      {"Group Wise-Item Wise Wgt.Sale", "salewgt"},
      {"Group-Wise Sale Report", "grpsale"},
      {"Group-Wise Party Wise Summary", "grpptsum"},
      {"Group-Wise ML-Wise Stock Summary", "grpmlstk"},
      {"Group-Wise Month-Wise Sale Comparision", "grpcomp"},
      {"Party-Wise Month-Wise Sale Comparision", "ptycomp"},
      {"Item-Wise Sale Purchase Amount", "itmpf1"},
      {"Pf.Item Wise Report Pur.rate Wise", "itmpf"},
      {"PF. Report  Agent Wise", "pfrep"},
      {"Size wise Report", "flexrep"},
      {"Despatch Report Party Wise", "desprep"},
      {"Party Wise Transport Report", "ptydesp"},
      {"Party Wise Bill Wise Group-Wise Report", "pitlist1"},
      {"Party-Wise Group Wise Discount Report ", "pitlist2"},
      {"Freight Report Party Wise", "frtrep"},
      {"Export Sale Report", "exporep"},
      {"Party Wise Order Wise Sale Summary", "ordersum"},
  });
  return list;
}

}  // namespace

std::vector<platform::menu_entry<Ui::invoice>> invoice::reports_page() {
  using U = Ui::invoice;
  table::session& s = ses();
  // A button that shows a pop-up list under itself; enabled as the page is.
  auto list = [this](QPushButton* U::*button, const char* caption,
                     std::function<std::vector<popup_choice>()> make,
                     std::function<void()> before = {}) {
    return platform::menu_entry<U>{
        button,
        caption,
        {},
        {},
        [this, button, make = std::move(make), before = std::move(before)] {
          if (before) before();
          pop_up(prog(), (*ui_).*button, make());
        }};
  };
  auto sales_with = [&s](const char* group) {
    return [&s, group] {
      s.close_all();
      data::open_all(s, {"actmst", "items", group, "billdata"});
      work::open_in_order(s, "billmst", "imvrnum");
    };
  };
  auto purchases = [&s] {
    s.close_all();
    data::open_all(s, {"actmst", "items", "grp_mst", "purdata"});
    work::open_in_order(s, "purmst", "imvrnum");
  };
  return {
      list(&U::item_wise_sale, "&A. Item Wise Sale", [] { return item_wise_sale(); }),
      list(&U::sale_reports, "&B Sale Reports",
           [] {
             return choices({{"City Wise Sale ", "citysale"},
                             {"State Wise Sale ", "statsale"},
                             {"Party Wise Sale ", "ptysale"},
                             {"Party Wise Qty Wise Sale Month Wise", "ptyqty"}});
           }),
      list(
          &U::agent_reports, "&C. Agent Reports",
          [&s] {
            table::area& ps = s.select("printset");
            ps.go_top();
            bool kostel = ps.column("kostel") >= 0 && !ps.eof() &&
                          base::alltrim(ps.get("kostel").text()) == "Y";
            if (kostel)
              return choices({{"Agent Commision Report", "agentrep"},
                              {"Agent Party List", "agtrep2"},
                              {"Agent Comm. on Bags", "agtrep3"},
                              {"Agent Sale Report", "agtrep4"},
                              {"Agent Adjustment Report", "agtrep5"},
                              {"Agent Discount Report", "agtrep6"},
                              {"Agent Bag Less Report", "agtrep7"},
                              {"Bags Return Feeding", "bagretn"},
                              {"Agent Wise Summary Balance", "sumbal"},
                              {"Invoice Un-Linked With Agent", "unlink"}});
            return choices({{"Agent Wise Bill Wise Pending Payment", "agtbill"},
                            {"Agent Report", "agentrep"},
                            {"Party Wise Agent Report", "ptyagt"},
                            {"Hypothication Report", "hyporep"}});
          },
          [&s] { data::open(s, "printset"); }),
      list(&U::month_wise_sale, "&D. Month Wise Sale",
           [] {
             return choices({{"Item  Wise Amount Wise   ", "monlisti"},
                             {"Party Wise Amount Wise   ", "monpamt"},
                             {"Item  Wise Qty Wise      ", "monlist"},
                             {"Party Wise Qty Wise      ", "monpqty"}});
           }),
      {&U::ptyrate, "&E. Party Wise Rate", "ptyrate",
       [&s] {
         s.close_all();
         data::open_all(s, {"actmst", "items", "pt_it_rt"});
       }},
      {&U::ptylimit, "&F. Party Credit Limit", "ptylimit",
       [&s] {
         s.close_all();
         data::open(s, "actmst");
       }},
      {&U::act_stat, "&G. Item Wise A/c Statement", "act_stat"},
      {&U::exmpsale, "&H. Exempt Sale Profit", "exmpsale",
       [&s] {
         s.close_all();
         data::open_all(s, {"items", "invsetup", "mr_trn", "billmst", "billdata"});
       }},
      {&U::itmpty, "&I. Item Wise Party Wise Sale ", "itmpty"},
      list(&U::excise_report, "&J. Excise Report",
           [&s] {
             auto bills = [&s] {
               s.close_all();
               data::open_all(s, {"billmst", "billdata"});
             };
             auto with_stock = [&s, bills] {
               bills();
               data::open(s, "mr_trn");
             };
             return std::vector<popup_choice>{{"Excise Return", "excise", bills},
                                              {"Excise RG Register", "rgreg", with_stock},
                                              {"Excise Stock Monthly  ", "exmon", with_stock}};
           }),
      {&U::itmplist, "&K. item Wise Purchase List", "itmplist"},
      {&U::tracking, "&L. Sale Tracking Report", "tracking"},
      {&U::billitem, "&M. Bill Wise Item Wise Sale", "billitem", sales_with("grp_mst")},
      {&U::beatwise, "&N. Beat Wise Bill Wise", "beatwise", sales_with("gp_mast")},
      {&U::claim2, "&O Claim Report", "claim2", sales_with("grp_mst")},
      {&U::tdrep, "&P. Discount Rep.", "tdrep", sales_with("grp_mst")},
      {&U::puritem, "&Q. Bill Wise Item Wise Purchase", "puritem", purchases},
      {&U::billitmp, "&P. Bill Wise Item Wise Purc.", "billitmp", purchases},
      {&U::stkrep3, "&W Party Wise Sale/Purchase", "stkrep3",
       [&s] {
         s.close_all();
         data::open_all(s, {"actmst", "items", "mr_trn", "grp_mst", "vou_trn"});
       }},
      {&U::reports_exit, "&Z. Exit", {}, {}, [this] { exit_menu(false); }},
  };
}

std::vector<platform::menu_entry<Ui::invoice>> invoice::sheller_page() {
  using U = Ui::invoice;
  return {
      {&U::jobmst, "&A. Sub Master", "jobmst"},
      {&U::gatein, "&B. Gate Pass In Ward", "gatein"},
      {&U::jobsetup, "&C. Milling Setup", "jobsetup"},
      {&U::milling, "&D. Milling", "milling"},
      {&U::gateout, "&E. Gate Pass Outward", "gateout"},
      {&U::indexing, "&F. Indexing", {}, {}, [this] { sheller_indexing(); }},
      {&U::sheller_exit, "&Z. Exit", {}, {}, [this] { exit_menu(false); }},
  };
}

void invoice::sheller_indexing() { reindex_milling(ses(), msg()); }

}  // namespace vemo::startup
