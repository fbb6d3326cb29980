#pragma once
// The quarterly return as Get Data leaves it: the work lists of the annexures,
// worksheets and form lines, the figures the pages, prints and actions read, and
// the request it was made for. Plain values; no tables, no widgets.
#include <array>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::vat::quarterly {

using base::date;
using base::decimal;

// A line of VAT-23 (sales within the state) or VAT-24 (purchases), one per party,
// commodity, rate, surcharge rate, kind, category and grouping (key pcnmtax).
struct party_line {
  int sr = 0;
  std::string vrn, pcode, pname, type, tag, padd1, ptown;
  decimal taxable, vatamt, sch_amt;
  std::string com_name, trd_name;
  decimal taxrt, schg_rt;
  std::string cm_cd, hform, grp_code;
  long cdno = 0;
  date cddate;
  std::string catg;
  bool ertax = false;
};

// A line of VAT-18, VAT-19 or goods in transit: one per voucher.
struct state_line {
  int sr = 0;
  std::string vrn, pname, padd1;
  date doi;
  std::string invno, dgoods;
  decimal qty, vog;
  std::string vat36, cform;
  date dtcform;
  std::string grno;
  date grdt;
  std::string trans, sform, state, grpcd;
  decimal frtamt, enttax;
  std::string catg;
  date rec_date;
  long vno = 0;
  date vdt;
  std::string vtype, vabc, vbno, cntry, lsc;
};

// A worksheet line by rate: taxable, VAT and surcharge (CST: no surcharge).
struct rate_line {
  int sr = 0;
  decimal tax, taxable, vat, schg, net;
};

// A line of the VAT-15 or CST-1 form.
struct form_line {
  int sr = 0;
  std::string detail;
  decimal amt;
  std::string tag, sptag;
  bool figure = true;  // false: a caption, its amount column left blank
};

// A voucher whose commodity split disagrees with its legs (errcomm).
struct split_error {
  std::string vdesc;
  date vdt;
  std::string vtype;
  long vno = 0;
  decimal csaleamt, cvatamt, cschgamt, vsaleamt, vvatamt, vschgamt;
};

// A commodity split row behind VAT-23 or VAT-24 (comtrn23, comtrn24).
struct split_row {
  date com_vdt;
  std::string com_type;
  long com_vno = 0;
  std::string com_sptag, com_cmcd, com_cmnm, com_ptycd, com_slcd;
  decimal sale_amt, vat_amt, schgamt;
};

// The CST-1 e-file values the CST builder leaves (vat1hdr, vat1det, chq_*).
struct cst_efile {
  decimal salegrs, salecen, salews;
  std::vector<std::pair<decimal, decimal>> by_rate;  // rate, turnover
  std::array<std::string, 3> chq;
  std::array<date, 3> chqdt;
  std::array<decimal, 3> chqrs;
};

// The annexure totals that only the VAT-15 stage reads.
struct run_totals {
  decimal sale23, sret23, txbsale23, hform23, free23, exempt23;
  decimal pur24, pret24, hform24, free24, exempt24, retail24, sec19_24, noitc24, txbpur24;
  decimal input24, rettax24;
  decimal sale18, sret18, pur19, pret19, trf19;
};

struct figures {
  decimal vat23hss, out19, lubval, lubrev, rev;
  decimal vat18c, vat18wc, vat18hf, vat18tf, vat18imp, vat18ret, vat18btf, e1sale;
  std::string btcomdity;
  decimal vat19c, vat19wc, vat19hf, vat19tf, vat19imp, vat19ret, vat19pct;
  decimal vat19ct, vat19wct, vat19hft, vat19tft, vat19impt, vat19tret, vat19ctt;
  decimal ttcst, saleexpr, salejob, purjob, mfg_vat, grssale, purgrs, labour, output, inputvat,
      ent_tax, vatrfund, petsale, petpur;
  decimal contractee_tds, booked_lubrev;
  // The VAT-15 figures of the tax calculation.
  decimal net_output, net_input, difference, excess, cst_paid, cst_balance, credit_left,
      vat_payable, cst_payable;
};

// A filter on an annexure list: the lines whose field holds `key` (a party's
// code on VAT-23 and VAT-24, else the value itself).
enum class filter_field { none, party, category, trade, commodity };
struct list_filter {
  filter_field field = filter_field::none;
  std::string key;
};

struct return_record {
  int quarter = 0;
  date from, to;
  std::vector<split_error> split_errors;
  bool unassociated = false;  // a category account without a commodity has a balance
  std::vector<party_line> vat23, vat24;
  std::vector<state_line> vat18, vat19, vat19gds;
  std::vector<rate_line> vat23ws, vat24ws, cstws;
  std::vector<split_row> comtrn23, comtrn24;
  std::vector<form_line> form15, formcst;
  std::array<std::string, 13> vat23ad, vat24ad;
  std::array<std::string, 6> sum18, sum19;
  std::array<std::string, 12> ws, wp, wc;
  cst_efile cst;
  figures fig;
  run_totals run;
  std::array<list_filter, 4> filters;  // VAT-23, VAT-24, VAT-18, VAT-19
  std::string lubricant_message;      // empty: none to show
  std::string vat_note;           // the quarter's remarks
};

}  // namespace vemo::vat::quarterly
