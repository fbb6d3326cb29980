#pragma once
// The book of the voucher postings (support/book.h): the voucher, account and
// item tables of the template, each with a compound index holding the tags the
// postings use.
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "ledger/journal.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "support/book.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

inline const std::vector<std::string>& book_tables() {
  static const std::vector<std::string> t = {"actmst",  "vou_mst", "vou_trn", "mr_trn",
                                             "com_trn", "vou_inv", "items"};
  return t;
}

// The tables of book_tables() with the tags the postings use.
inline std::vector<book_table> voucher_book_tables() {
  const std::vector<std::string> used = {"vtdtypno",  "acdtn",     "vmdtypno",
                                         "mrtdtnotp", "mrticdt",   "act_code",
                                         "item_code", "comdtypno", "vindtypno"};
  std::vector<book_table> ts;
  for (const auto& name : book_tables()) ts.push_back({name, {}, used});
  return ts;
}

// The voucher books in a year folder of the caller's, and printset.
inline void make_books(const fsys::path& year) {
  for (const book_table& bt : voucher_book_tables()) make_book_table(year, bt);
  book_settings(year, "printset", {{"gluto", value("N")}});
}

// The voucher books: the tables of voucher_book_tables(), and printset.
struct books_folder : book {
  explicit books_folder(const std::string& prefix) : book(prefix) {
    tables(voucher_book_tables());
    book_settings(year, "printset", {{"gluto", value("N")}});
  }
};

inline changes account(const char* code, const char* name, const char* obal) {
  return {{"am_code", value(code)}, {"am_name", value(name)}, {"am_obal", decimal::parse(obal)}};
}
inline changes item(const char* code, const char* oqty, int pack = 0, const char* showstk = "Y") {
  return {{"item_code", value(code)},
          {"item_desc", value(std::string("ITEM ") + code)},
          {"item_oqty", decimal::parse(oqty)},
          {"item_pack", pack},
          {"showstk", value(showstk)}};
}
inline ledger::entry_line line(const char* code, const char* dc, const char* amt,
                               const char* desc = "") {
  return {code, dc, decimal::parse(amt), {{"vou_desc", value(desc)}}};
}
inline changes movement(const char* icode, const char* io, const char* qty,
                        const char* free = "0") {
  return {{"mrt_icode", value(icode)},
          {"mrt_io", value(io)},
          {"mrt_qty", decimal::parse(qty)},
          {"mrt_free", decimal::parse(free)}};
}

// Writes `text` into column `col` of row r as its bytes, left-aligned and padded:
// an amount not as the engine writes it (as another tool may leave it).
inline void put_raw(table::area& a, uint32_t r, const char* col, std::string text) {
  const table::field f = a.layout()[static_cast<size_t>(a.column(col))];
  std::string rec;
  a.data().load(r, rec);
  text.resize(static_cast<size_t>(f.len), ' ');
  rec.replace(static_cast<size_t>(f.offset), text.size(), text);
  a.data().save(r, rec);
}

}  // namespace vemo::testing
