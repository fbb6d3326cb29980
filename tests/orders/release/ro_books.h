#pragma once
// The book of the release order tests: saleret and saletrn with their tags, VAT
// proformas of kind "R" (a party and lines) and release orders.
#include <string>

#include "../challan/challan_books.h"
#include "orders/release/store.h"

namespace vemo::testing {

struct ro_books : challan_books {
  explicit ro_books(const std::string& prefix) : challan_books(prefix) {
    family("saleret", "billmst", "imvrnum");
    family("saletrn", "billdata", "idvrnum");
  }
  // VAT proformas of kind "R" numbered 1 to `upto`, each with a party and a line.
  void proformas(table::session& s, long upto) const {
    for (long n = 1; n <= upto; ++n) {
      rows(s, "saleret",
           {{{"im_vr", value("R")},
             {"im_num", value(decimal(static_cast<long long>(n)))},
             {"im_ccode", value("0200")},
             {"im_pty", value("RAM TRADERS")},
             {"im_net_amt", dd("100")}}});
      rows(s, "saletrn",
           {{{"id_vr", value("R")},
             {"id_num", value(decimal(static_cast<long long>(n)))},
             {"id_icode", value("0012")},
             {"id_qty", dd("1")}}});
    }
  }
};

inline orders::release::release_order ro(long num, const char* client,
                                         base::date day = base::date(2024, 7, 1)) {
  orders::release::release_order o;
  o.num = num;
  o.date = day;
  o.texts = {"TIMES", "MUMBAI", "1-3 JULY", "SALE", "PAGE 3", "10X4", client, "PUNE",
             "COLOUR", "", "", "BILL BY 10TH"};
  return o;
}

}  // namespace vemo::testing
