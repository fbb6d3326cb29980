/*
 * Carries four boxes to and from same-named columns of the caller's current row, testing each
 * column's presence both ways: a missing one reads blank and is skipped on writing.
 */
#include "vat/billtools/form8f.h"

#include "base/failure.h"
#include "base/text.h"
#include "ledger/document.h"

namespace vemo::vat::billtools {

using table::value;

std::string form8f_table(const std::string& kind) {
  // Blanks and case don't matter: " s " becomes "S" and gives srmst, while an empty or unlisted
  // kind falls to billmst.
  const std::string k = base::upper(base::alltrim(kind));
  return k == "S" || k == "L" ? "srmst" : "billmst";
}

form8f_boxes form8f_read(const table::area& header) {
  form8f_boxes b;
  if (header.eof() || header.bof()) return b;
  auto text = [&](const char* col) {
    return header.column(col) < 0 ? std::string() : header.text(col);
  };
  b.driver = text("im_driver");
  b.drvlic = text("im_drvlic");
  b.goods = text("im_desc");
  if (header.column("im_totqty") >= 0) b.qty = header.number("im_totqty");
  return b;
}

void form8f_write(table::session& s, table::area& header, const form8f_boxes& b) {
  if (header.eof() || header.bof()) throw base::failure("Save the Bill First");
  table::changes c;
  const std::pair<const char*, value> all[] = {{"im_driver", value(b.driver)},
                                               {"im_drvlic", value(b.drvlic)},
                                               {"im_desc", value(b.goods)},
                                               {"im_totqty", value(b.qty)}};
  for (const auto& [col, v] : all)
    if (header.column(col) >= 0) c.emplace_back(col, v);
  // The row goes to the posting by table alias and record number, so the caller must still stand
  // on the bill meant.
  ledger::post_updates(s, {{header.alias(), header.recno(), std::move(c)}});
}

}  // namespace vemo::vat::billtools
