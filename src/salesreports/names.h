#pragma once
// The names that the sales reports register.
#include "platform/name.h"

namespace vemo::salesreports::names {

using platform::name;

// The item-wise sale list "Item Wise Sale List".
inline constexpr name<> itmlist{"itmlist"};
// The month-wise sale reports: item-wise amounts, party-wise amounts, item-wise
// quantities, party-wise quantities.
inline constexpr name<> monlisti{"monlisti"}, monpamt{"monpamt"}, monlist{"monlist"},
    monpqty{"monpqty"};

// The bill-wise item-wise sale and the bill-wise weight-wise sale.
inline constexpr name<> billitem{"billitem"}, salewgt{"salewgt"};

// The town-wise, beat-wise and day-wise sales, and the party-wise bill and
// month-quantity lists.
inline constexpr name<> citysale{"citysale"}, statsale{"statsale"}, beatwise{"beatwise"},
    daysale{"daysale"}, ptysale{"ptysale"}, ptyqty{"ptyqty"};
// The party-wise item-wise sale list and the discount report.
inline constexpr name<> pitlist{"pitlist"}, discrep{"discrep"};
// The party-wise net discount report.
inline constexpr name<> ptyndisc{"ptyndisc"};
// The party-wise bill-wise group sale and group discount lists.
inline constexpr name<> pitlist1{"pitlist1"}, pitlist2{"pitlist2"};
// The TD and CD discount report and the claim report.
inline constexpr name<> tdrep{"tdrep"}, claimrep{"claimrep"};
// The group-wise sale summary, the party-wise top sale list and the group-wise
// party-wise summary; the group-wise and party-wise month comparisons.
inline constexpr name<> grpsale{"grpsale"}, ptytop{"ptytop"}, grpptsum{"grpptsum"},
    grpcomp{"grpcomp"}, ptycomp{"ptycomp"};

// The bill-wise item-wise purchase, claim, MRP-wise and rate difference
// reports, the party-wise freight report and the item-wise purchase list.
inline constexpr name<> puritem{"puritem"}, billitmp{"billitmp"}, claim2{"claim2"},
    mrpwise{"mrpwise"}, ratediff{"ratediff"}, frtrep{"frtrep"}, itmplist{"itmplist"};

// The agent commission and agent sale reports, and the bag return entry.
inline constexpr name<> agentrep{"agentrep"}, agtsale{"agtsale"}, bagretn{"bagretn"};
// The agent text reports: party list, bag commission, sale, adjustment,
// discount and bag return.
inline constexpr name<> agtrep2{"agtrep2"}, agtrep3{"agtrep3"}, agtrep4{"agtrep4"},
    agtrep5{"agtrep5"}, agtrep6{"agtrep6"}, agtrep7{"agtrep7"};
// The bills not linked with an agent.
inline constexpr name<> unlink{"unlink"};
// The agent-wise pending payment and the party-wise agent report.
inline constexpr name<> agtbill{"agtbill"}, ptyagt{"ptyagt"};
// The hypothecation report.
inline constexpr name<> hyporep{"hyporep"};
// The item-wise party-wise sale and purchase list, the item-wise party-wise
// sale workbook and the sale tracking workbooks.
inline constexpr name<> itmslpr{"itmslpr"}, itmpty{"itmpty"}, tracking{"tracking"};
// The profit reports: per item and agent, and per item at the purchase rate.
inline constexpr name<> pfrep{"pfrep"}, itmpf{"itmpf"};
// The AIR-4 cash billing, export benefit and size-wise reports.
inline constexpr name<> airbill{"airbill"}, exporep{"exporep"}, flexrep{"flexrep"};
// The party-wise transport report and the salesman-wise despatch report.
inline constexpr name<> ptydesp{"ptydesp"}, desprep{"desprep"};
// The exempted sale profit and the excise sale report.
inline constexpr name<> exmpsale{"exmpsale"}, excise{"excise"};
// The route-wise pick-up report.
inline constexpr name<> pickup{"pickup"};
// The sale order report, the party-wise order-wise sale summary and the agent
// commission on the bills' weight.
inline constexpr name<> ordrep{"ordrep"}, ordersum{"ordersum"}, agtcomm{"agtcomm"};

}  // namespace vemo::salesreports::names
