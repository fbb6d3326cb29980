#pragma once
// The totals and despatch values of a GST sale as the totals form leaves them at
// the moment of saving. Each member is named after the form's field; the comment
// names the `billmst` column the posting stores it in.
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/value.h"

namespace vemo::gst {

struct sale_totals {
  // Calculation
  base::decimal grsamt;    // im_grs_amt
  base::decimal disc1amt;  // im_dis1amt
  base::decimal txbamt;    // im_txb_amt
  base::decimal sgst;      // im_sgstamt
  base::decimal cgst;      // im_cgstamt
  base::decimal igst;      // im_igstamt
  base::decimal agst;      // im_agstamt
  base::decimal extcess;   // ext_cess
  base::decimal packamt;   // im_packing
  base::decimal pkrt;      // pk_gstrt
  base::decimal pkgst;     // pk_gsttax
  base::decimal postamt;   // im_postage
  base::decimal focamt;    // im_frtamt (may be negative)
  base::decimal frtrt;     // frt_gstrt
  base::decimal frtgst;    // frt_gsttax
  base::decimal tcsrt;     // im_tcsrt
  base::decimal tcsamt;    // im_tcsamt
  base::decimal nccdper;   // im_nccdrt
  base::decimal nccdamt;   // im_nccd
  base::decimal roff;      // im_ro
  base::decimal netamt;    // im_net_amt
  base::decimal schamt;    // im_schamt
  std::string schac;       // im_schac
  std::string schnm;       // im_schnm
  base::decimal agtadj;    // im_agtadj

  // Export calculation, in the bill's currency
  base::decimal text4;  // im_grs_exp
  base::decimal text5;  // im_frt_exp
  base::decimal text7;  // im_expins
  base::decimal text6;  // im_net_exp

  // Despatch
  std::string tpt;                               // im_tpt
  std::string tptgst;                            // im_tptgst
  std::string grno;                              // im_grno
  base::date grdt;                               // im_grdt
  std::string ordno;                             // im_order
  base::date orddt;                              // im_orddt
  base::decimal wgt;                             // im_wgt
  base::decimal grswgt;                          // im_grswgt
  base::decimal cases;                           // im_no_case (the form's field `case`)
  base::decimal bag;                             // im_no_bags
  base::decimal loose;                           // im_loose
  base::decimal ctrn;                            // im_ctrn
  std::string pkgs;                              // im_pkgs
  base::decimal caswgt, bagwgt, ctnwgt, loswgt;  // im_caswgt, im_bagwgt, im_ctnwgt, im_loswgt
  std::string veh;                               // im_vehicle
  std::string driver;                            // im_driver
  std::string pmark;                             // im_pmark
  base::decimal frt;                             // im_frtpay N(10,2), freight to pay (printed only)
  std::string bookto;                            // im_dspatch and im_desti
  std::string supcd;                             // im_supcd
  std::string supnm;                             // im_supnm
  std::string note;                              // im_note
  std::string note2;                             // im_note2
  std::string narr;                              // im_narr

  // Payment
  base::decimal advrecd;  // advance
  base::decimal upiamt;   // im_upiamt
  std::string upiac;      // im_upiac
  std::string upinm;      // not stored
  std::string upinarr;    // im_upinarr

  // Export shipping
  std::string port;        // im_portcd
  std::string shipno;      // im_shipno
  base::date shipdt;       // im_shipdt
  std::string agmref;      // im_agmref
  base::date agmdt;        // im_agmdt
  base::decimal dutydraw;  // duty_draw
  base::decimal rodtep;    // rodtep
  base::decimal rosctl;    // rosctl

  // Hundi
  std::string hndyn = "N";          // im_hndyn
  base::decimal hndnum;             // im_hundi
  std::string bank1, bank2, bank3;  // im_bank1 .. im_bank3

  // Never shown; fixed values handed to the posting
  std::string sform;     // im_form
  std::string chapter;   // ex_chapter
  std::string preptime;  // prep_time
  std::string pgent;     // pageentry
  base::decimal ptime;   // ptime

  // Farmer dialog
  std::string farm1, farm2, farm3;  // im_farm1 .. im_farm3

  int dcm = 2;          // decimals of computed taxes: 0 when the sale type rounds tax
  base::decimal inrrs;  // rupee total of export lines; 0 for every GST sale
};

// The header columns the totals are stored in (upper-case names, as the header
// record holds them), each with its value, as the sale posting writes them.
std::vector<std::pair<const char*, table::value>> totals_columns(const sale_totals& t);

}  // namespace vemo::gst
