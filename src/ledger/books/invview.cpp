/*
 * Starts from a voucher's key text, takes the letter, series and bill number off its first leg,
 * and uses them as the search key into the table of sales or of notes. A stage that finds nothing
 * ends the search with the fields filled so far, so `number` stays 0 unless a row matched.
 */
#include "ledger/books/invview.h"

#include "base/text.h"
#include "data/open.h"
#include "data/sale_type.h"
#include "data/settings.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/bank_legs.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::alltrim;
using table::value;

document_found find_document(table::session& s, base::date day, const std::string& type,
                             long no) {
  document_found f;
  table::area& vou = data::open(s, "vou_trn");
  const auto legs = rows_with_prefix(vou, "vtdtypno", voucher_text(day, type, no));
  if (legs.empty()) return f;
  vou.go(legs.front());
  f.vr = vou.column("vou_abc") >= 0 ? alltrim(vou.get("vou_abc").text()) : "";
  f.invsr = vou.column("vou_sr") >= 0 ? vou.get("vou_sr").text() : " ";
  // An empty series becomes one blank, so the search key and the comparison with im_sr work on the
  // same text.
  if (f.invsr.empty()) f.invsr = " ";
  f.bn = static_cast<long>(
      bill_value(vou.column("vou_bno") >= 0 ? alltrim(vou.get("vou_bno").text()) : "").to_ll());
  f.showdet = data::setting(s, "printset", "itemshow") == "Y" ? 1 : 0;
  const bool sale = type == "SL";
  table::area* docs = data::open_if_exists(s, sale ? "billmst" : "srmst");
  if (!docs || f.vr.empty()) return f;
  table::changes key = {{"im_vr", value(f.vr)}, {"im_num", value(static_cast<long long>(f.bn))}};
  const bool series = sale && data::setting(s, "printset", "mul_sr") == "Y";
  if (series) key.push_back({"im_sr", value(f.invsr)});
  for (uint32_t r : rows_with_prefix(*docs, "imvrnum", key_prefix(*docs, "imvrnum", key))) {
    docs->go(r);
    // The prefix only narrows the rows: letter, series and number are compared again, and the
    // first full match ends the loop.
    if (alltrim(docs->get("im_vr").text()) != f.vr) continue;
    if (series && docs->column("im_sr") >= 0 && docs->get("im_sr").text() != f.invsr) continue;
    if (docs->get("im_num").number().to_ll() != f.bn) continue;
    f.number = f.bn;
    f.gst = sale && docs->column("im_sltype") >= 0 &&
            data::gst_sale_type(s, docs->get("im_sltype").text());
    break;
  }
  vou.go(legs.front());
  return f;
}

}  // namespace vemo::ledger::books
