#pragma once
// A year for the tax reports: the stock lists' year (items, groups, stock rows,
// bill lines) with accounts and the headers of bills, sale-side notes,
// purchases and purchase-side notes, each with the columns the reports read and
// tagged as re-indexing tags them; rows added by helpers.
#include "../../stock/lists/lists_year.h"

namespace vemo::testing {

using C = data::column;

struct tax_year : lists_year {
  explicit tax_year(const std::string& prefix) : lists_year(prefix) {
    s->close_all();
    make(year, "actmst",
         {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_town", 'C', 35}, C{"am_state", 'C', 35},
          C{"am_gstin", 'C', 15}, C{"am_pan", 'C', 10}, C{"am_lglnm", 'C', 70}});
    const std::vector<C> head = {
        C{"im_vr", 'C', 1},         C{"im_sr", 'C', 1},         C{"im_num", 'N', 5},
        C{"im_date", 'D'},          C{"im_ccode", 'C', 4},      C{"im_cancel", 'C', 1},
        C{"im_tcsamt", 'N', 10, 2}, C{"im_tcsrt", 'N', 6, 3},   C{"im_net_amt", 'N', 12, 2},
        C{"im_txb_amt", 'N', 12, 2}, C{"im_sgstamt", 'N', 11, 2}, C{"im_cgstamt", 'N', 11, 2},
        C{"im_igstamt", 'N', 11, 2}, C{"im_agstamt", 'N', 11, 2}, C{"im_taxamt", 'N', 12, 2},
        C{"schg_amt", 'N', 10, 2},  C{"im_grs_amt", 'N', 12, 2}, C{"im_dis1amt", 'N', 10, 2},
        C{"im_dis2amt", 'N', 10, 2}, C{"im_dis3amt", 'N', 10, 2}, C{"im_dis4amt", 'N', 10, 2},
        C{"im_examt", 'N', 12, 2},  C{"im_eduamt", 'N', 12, 2}, C{"im_shamt", 'N', 12, 2}};
    make(year, "billmst", head);
    make(year, "srmst", head);
    const std::vector<C> pur = {
        C{"im_vr", 'C', 1},         C{"im_num", 'N', 12},       C{"im_date", 'D'},
        C{"im_ccode", 'C', 4},      C{"im_bno", 'C', 16},       C{"im_cancel", 'C', 1},
        C{"im_net_amt", 'N', 12, 2}, C{"im_txb_amt", 'N', 12, 2}, C{"im_psgst", 'N', 12, 2},
        C{"im_pcgst", 'N', 12, 2},  C{"im_pigst", 'N', 12, 2},  C{"im_pagst", 'N', 12, 2},
        C{"im_tcsamt", 'N', 12, 2}, C{"im_tdsamt", 'N', 12, 2}, C{"im_tdsrt", 'N', 5, 2},
        C{"im_tdson", 'N', 12, 2}};
    make(year, "purmst", pur);
    make(year, "prmst", pur);
  }
  void account(const char* code, const char* name, const char* lglnm = "") {
    const std::string c(code);
    stock_year::rows(*s, "actmst",
                     {{{"am_code", value(code)},        {"am_name", value(name)},
                       {"am_town", value("TOWN" + c)},  {"am_state", value("03-Punjab")},
                       {"am_gstin", value("03GST" + c)}, {"am_pan", value("PAN" + c)},
                       {"am_lglnm", value(lglnm)}}});
  }
  // A header of `table`: kind, number, date, party, and the columns in `more`
  // (amounts as text).
  void header(const char* table, const char* vr, long long num, base::date d, const char* party,
              std::vector<std::pair<std::string, std::string>> more = {}) {
    changes c = {{"im_vr", value(vr)}, {"im_num", value(num)}, {"im_date", value(d)},
                 {"im_ccode", value(party)}};
    for (auto& [k, v] : more) {
      const bool text = k == "im_sr" || k == "im_cancel" || k == "im_bno";
      c.push_back({k, text ? value(v) : value(sd(v.c_str()))});
    }
    stock_year::rows(*s, table, {c});
  }
};

inline base::date dmy(int d, int m, int y) { return base::date(y, m, d); }

}  // namespace vemo::testing
