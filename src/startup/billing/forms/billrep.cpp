// The billing menu's "Reports" and "Sheller" pages.
#include <QPushButton>
#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "startup/billing/billwork.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/popup.h"
#include "startup/tools/sheller.h"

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

// A button that shows a pop-up list; enabled as the page is.
static QPushButton* list_button(invoice* menu, QWidget* page, const QString& caption,
                                std::function<std::vector<popup_choice>()> make,
                                std::function<void()> before = {}) {
  QPushButton* b = button_with(page, caption);
  menu->on_click(b, [menu, b, make = std::move(make), before = std::move(before)] {
    if (before) before();
    pop_up(menu->prog(), b, make());
  });
  return b;
}

void invoice::build_reports_page(QWidget* page) {
  table::session& s = ses();
  auto keep = [this](QPushButton* b, const QString& caption) { buttons_[caption] = b; };
  keep(list_button(this, page, "&A. Item Wise Sale", [] { return item_wise_sale(); }),
       "A. Item Wise Sale");
  keep(list_button(this, page, "&B Sale Reports",
                   [] {
                     return choices({{"City Wise Sale ", "citysale"},
                                     {"State Wise Sale ", "statsale"},
                                     {"Party Wise Sale ", "ptysale"},
                                     {"Party Wise Qty Wise Sale Month Wise", "ptyqty"}});
                   }),
       "B Sale Reports");
  keep(list_button(
           this, page, "&C. Agent Reports",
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
       "C. Agent Reports");
  keep(list_button(this, page, "&D. Month Wise Sale",
                   [] {
                     return choices({{"Item  Wise Amount Wise   ", "monlisti"},
                                     {"Party Wise Amount Wise   ", "monpamt"},
                                     {"Item  Wise Qty Wise      ", "monlist"},
                                     {"Party Wise Qty Wise      ", "monpqty"}});
                   }),
       "D. Month Wise Sale");
  add_button(page, "&E. Party Wise Rate", "ptyrate", [&s] {
    s.close_all();
    data::open_all(s, {"actmst", "items", "pt_it_rt"});
  });
  add_button(page, "&F. Party Credit Limit", "ptylimit", [&s] {
    s.close_all();
    data::open(s, "actmst");
  });
  add_button(page, "&G. Item Wise A/c Statement", "act_stat", {});
  add_button(page, "&H. Exempt Sale Profit", "exmpsale", [&s] {
    s.close_all();
    data::open_all(s, {"items", "invsetup", "mr_trn", "billmst", "billdata"});
  });
  add_button(page, "&I. Item Wise Party Wise Sale ", "itmpty", {});
  keep(list_button(this, page, "&J. Excise Report",
                   [&s] {
                     auto bills = [&s] {
                       s.close_all();
                       data::open_all(s, {"billmst", "billdata"});
                     };
                     auto with_stock = [&s, bills] {
                       bills();
                       data::open(s, "mr_trn");
                     };
                     return std::vector<popup_choice>{
                         {"Excise Return", "excise", bills},
                         {"Excise RG Register", "rgreg", with_stock},
                         {"Excise Stock Monthly  ", "exmon", with_stock}};
                   }),
       "J. Excise Report");
  add_button(page, "&K. item Wise Purchase List", "itmplist", {});
  add_button(page, "&L. Sale Tracking Report", "tracking", {});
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
  add_button(page, "&M. Bill Wise Item Wise Sale", "billitem", sales_with("grp_mst"));
  add_button(page, "&N. Beat Wise Bill Wise", "beatwise", sales_with("gp_mast"));
  add_button(page, "&O Claim Report", "claim2", sales_with("grp_mst"));
  add_button(page, "&P. Discount Rep.", "tdrep", sales_with("grp_mst"));
  add_button(page, "&Q. Bill Wise Item Wise Purchase", "puritem", purchases);
  add_button(page, "&P. Bill Wise Item Wise Purc.", "billitmp", purchases);
  add_button(page, "&W Party Wise Sale/Purchase", "stkrep3", [&s] {
    s.close_all();
    data::open_all(s, {"actmst", "items", "mr_trn", "grp_mst", "vou_trn"});
  });
  add_exit(page, false);
}

void invoice::build_sheller_page(QWidget* page) {
  add_button(page, "&A. Sub Master", "jobmst", {});
  add_button(page, "&B. Gate Pass In Ward", "gatein", {});
  add_button(page, "&C. Milling Setup", "jobsetup", {});
  add_button(page, "&D. Milling", "milling", {});
  add_button(page, "&E. Gate Pass Outward", "gateout", {});
  QPushButton* b = button_with(page, "&F. Indexing");
  buttons_["F. Indexing"] = b;
  on_click(b, [this] { sheller_indexing(); });
  add_exit(page, false);
}

void invoice::sheller_indexing() { reindex_milling(ses(), msg()); }

}  // namespace vemo::startup
