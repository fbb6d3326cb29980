/*
 * Fills the export members of a bill's header record, looks up an earlier consignee and stores an
 * account's remarks, all from tables of the session. load_export and save_remarks work on the row
 * the table already stands on, so the caller must place it first. latest_consignee moves billmst
 * through its rows and puts it back before returning.
 */
#include "gst/side/party.h"

#include <tuple>

#include "base/text.h"
#include "data/open.h"

namespace vemo::gst::side {

using table::area;
using table::value;

namespace {

bool sales_kind(std::string_view k) {
  return k == "P" || k == "E" || k == "M" || k == "G" || k == "U";
}

}  // namespace

const std::vector<const char*>& export_columns() {
  static const std::vector<const char*> cols = {
      "IM_BUYNO", "IM_REF",   "IM_ORIGIN", "IM_FINAL", "IM_PRECARR", "IM_PREREC", "IM_VESSEL",
      "IM_PORT",  "IM_PORTD", "IM_PAYTRM", "IM_CURR",  "IM_CURRS",   "EXP_CNTRY", "IM_COUNTRY"};
  return cols;
}

void load_export(table::session& s, sale_bill& bill, int addmod) {
  area* from = sales_kind(base::alltrim(bill.kind)) ? data::open_if_exists(s, "billmst")
                                                    : data::open_if_exists(s, "saleret");
  const bool row = from && !from->eof() && !from->bof() && addmod != 1;
  for (const char* c : export_columns()) {
    if (row && from->column(c) >= 0) {
      bill.header[c] = from->get(c);
    } else if (auto it = bill.header.find(c); it != bill.header.end()) {
      // Reached in add mode, without a current row or for a column the table lacks: a value left
      // in the header is blanked, its number or text type kept.
      it->second =
          it->second.type() == value::kind::number ? value(base::decimal()) : value(std::string());
    } else if (from && from->column(c) >= 0) {
      bill.header[c] =
          std::string_view(c) == "IM_CURRS" ? value(base::decimal()) : value(std::string());
    }
  }
}

std::optional<earlier_consignee> latest_consignee(table::session& s, std::string_view party) {
  area& bm = data::open(s, "billmst");
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  const std::string want = base::alltrim(std::string(party));
  std::optional<std::tuple<std::string, std::string, long long>> best;
  uint32_t at = 0;
  for (uint32_t r = 1; r <= bm.reccount(); ++r) {
    bm.go(r);
    if (bm.deleted() || bm.text("im_ccode") != want) continue;
    auto key = std::make_tuple(bm.get("im_vr").text(), bm.get("im_sr").text(),
                               bm.get("im_num").number().to_ll());
    // Kind ranks before series and number, and dates play no part: P, A, 3 beats E, Z, 90. Equal
    // keys keep the lower record number.
    if (!best || key > *best) {
      best = key;
      at = r;
    }
  }
  std::optional<earlier_consignee> out;
  if (at) {
    bm.go(at);
    out = earlier_consignee{bm.text("c_name"),    bm.text("c_add1"),  bm.text("c_add2"),
                            bm.text("c_town"),    bm.text("c_state"), bm.text("c_pin"),
                            bm.text("im_country")};
  }
  if (here)
    bm.go(here);
  else {
    // `here` 0 means the table stood at eof, which has no record to go to; stepping past the last
    // row restores it.
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  }
  return out;
}

void save_remarks(table::session& s, std::string_view text, bool autoshow) {
  area& am = data::open(s, "actmst");
  // Without a current account row nothing is written and nothing is reported.
  if (am.eof() || am.bof()) return;
  am.replace({{"notepad", std::string(text)}, {"autoshow", autoshow ? "Y" : "N"}});
}

}  // namespace vemo::gst::side
