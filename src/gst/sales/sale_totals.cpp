/*
 * Maps the values left by the totals form to bill header columns, as one flat list that a caller
 * can walk without knowing the struct's members.
 */
#include "gst/sales/sale_totals.h"

namespace vemo::gst {

// Only members paired here reach the header through this list: `upinm`, `preptime`, `dcm` and
// `inrrs` have no pair, and a new member of the struct is left out until it gets one. The names
// are string literals, so the pointers stay valid after the list and `t` are gone.
std::vector<std::pair<const char*, table::value>> totals_columns(const sale_totals& t) {
  // Values go in as they stand, with no rounding or width check at this point. `bookto` is listed
  // twice, under IM_DESTI and IM_DSPATCH, so a destination of "Pune" fills both columns and the
  // two cannot differ in this list.
  return {{"IM_GRS_AMT", t.grsamt},  {"IM_DIS1AMT", t.disc1amt}, {"IM_TXB_AMT", t.txbamt},
          {"IM_SGSTAMT", t.sgst},    {"IM_CGSTAMT", t.cgst},     {"IM_IGSTAMT", t.igst},
          {"IM_AGSTAMT", t.agst},    {"EXT_CESS", t.extcess},    {"IM_NCCDRT", t.nccdper},
          {"IM_NCCD", t.nccdamt},    {"IM_TCSRT", t.tcsrt},      {"IM_TCSAMT", t.tcsamt},
          {"IM_PACKING", t.packamt}, {"PK_GSTRT", t.pkrt},       {"PK_GSTTAX", t.pkgst},
          {"IM_POSTAGE", t.postamt}, {"IM_FRTAMT", t.focamt},    {"FRT_GSTRT", t.frtrt},
          {"FRT_GSTTAX", t.frtgst},  {"IM_RO", t.roff},          {"IM_NET_AMT", t.netamt},
          {"IM_GRS_EXP", t.text4},   {"IM_FRT_EXP", t.text5},    {"IM_EXPINS", t.text7},
          {"IM_NET_EXP", t.text6},   {"IM_PORTCD", t.port},      {"IM_SHIPNO", t.shipno},
          {"IM_SHIPDT", t.shipdt},   {"IM_AGMREF", t.agmref},    {"IM_AGMDT", t.agmdt},
          {"DUTY_DRAW", t.dutydraw}, {"RODTEP", t.rodtep},       {"ROSCTL", t.rosctl},
          {"IM_TPT", t.tpt},         {"IM_TPTGST", t.tptgst},    {"IM_GRNO", t.grno},
          {"IM_GRDT", t.grdt},       {"IM_VEHICLE", t.veh},      {"IM_DRIVER", t.driver},
          {"IM_DESTI", t.bookto},    {"IM_DSPATCH", t.bookto},   {"IM_PMARK", t.pmark},
          {"IM_ORDER", t.ordno},     {"IM_ORDDT", t.orddt},      {"IM_WGT", t.wgt},
          {"IM_GRSWGT", t.grswgt},   {"IM_NO_CASE", t.cases},    {"IM_NO_BAGS", t.bag},
          {"IM_LOOSE", t.loose},     {"IM_CTRN", t.ctrn},        {"IM_PKGS", t.pkgs},
          {"IM_CASWGT", t.caswgt},   {"IM_BAGWGT", t.bagwgt},    {"IM_CTNWGT", t.ctnwgt},
          {"IM_LOSWGT", t.loswgt},   {"IM_FRTPAY", t.frt},       {"IM_FORM", t.sform},
          {"EX_CHAPTER", t.chapter}, {"IM_SUPCD", t.supcd},      {"IM_SUPNM", t.supnm},
          {"IM_NOTE", t.note},       {"IM_NOTE2", t.note2},      {"IM_NARR", t.narr},
          {"PAGEENTRY", t.pgent},    {"PTIME", t.ptime},         {"IM_AGTADJ", t.agtadj},
          {"ADVANCE", t.advrecd},    {"IM_UPIAMT", t.upiamt},    {"IM_UPIAC", t.upiac},
          {"IM_UPINARR", t.upinarr}, {"IM_SCHAMT", t.schamt},    {"IM_SCHAC", t.schac},
          {"IM_SCHNM", t.schnm},     {"IM_HNDYN", t.hndyn},      {"IM_HUNDI", t.hndnum},
          {"IM_BANK1", t.bank1},     {"IM_BANK2", t.bank2},      {"IM_BANK3", t.bank3},
          {"IM_FARM1", t.farm1},     {"IM_FARM2", t.farm2},      {"IM_FARM3", t.farm3}};
}

}  // namespace vemo::gst
