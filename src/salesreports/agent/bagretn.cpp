/*
 * Reads, checks, stores and deletes rows of bagretn. Neither write calls check_return, so a caller
 * has to run it first and act on the refusal. Both writes fill a table_writes, wrap it with
 * one_table and pass it to a ledger::posting.
 */
#include "salesreports/agent/bagretn.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::salesreports::agent {

using table::area;
using table::value;

namespace {

bool exists(table::session& s, const char* table, const char* tag, const std::string& code) {
  // An empty code or a table that does not open counts as not found, so check_return then gives
  // the same refusal as for an unknown code.
  if (code.empty()) return false;
  area* a = data::open_if_exists(s, table);
  return a && ledger::row_of_code(*a, tag, code) != 0;
}

table::changes values_of(const bag_return& r) {
  // Bags are rounded to whole numbers here, so an entry of 12.4 is stored as 12.
  return {{"r_date", value(r.date)},
          {"r_icode", value(r.icode)},
          {"r_acode", value(r.acode)},
          {"r_pcode", value(r.pcode)},
          {"r_bag", value(base::round(r.bags, 0))}};
}

ledger::document one_table(ledger::table_writes w, const char* undone) {
  ledger::document doc;
  doc.tables.push_back(std::move(w));
  doc.balances = doc.stock = doc.check_accounts = false;
  doc.undone = doc.undone_later = undone;
  return doc;
}

}  // namespace

bag_return return_at(area& bagretn, uint32_t recno) {
  if (recno == 0 || recno > bagretn.reccount()) return {};
  bagretn.go(recno);
  return {bagretn.day("r_date"), bagretn.text("r_acode"), bagretn.text("r_pcode"),
          bagretn.text("r_icode"), bagretn.number("r_bag")};
}

bool in_year(base::date d, const runtime::year_vars& y) {
  // Both ends count as inside, and an empty date is refused before any comparison.
  return !d.empty() && !(d < y.org_fdt) && !(y.org_end < d);
}

std::optional<bag_refusal> check_return(table::session& s, const runtime::year_vars& y,
                                        const bag_return& r) {
  // The first failing check decides the field and message; later ones are not tried.
  if (!in_year(r.date, y)) return bag_refusal{bag_field::date, out_of_year};
  if (!exists(s, "agtmst", "agt_code", r.acode)) return bag_refusal{bag_field::agent, no_agent};
  if (!exists(s, "actmst", "act_code", r.pcode)) return bag_refusal{bag_field::party, no_party};
  if (!exists(s, "items", "item_code", r.icode)) return bag_refusal{bag_field::item, no_item};
  return std::nullopt;
}

uint32_t store_return(table::session& s, uint32_t recno, const bag_return& r,
                      table::filesystem& fs) {
  ledger::posting p(s, fs);
  p.table("bagretn");
  ledger::table_writes w;
  w.table = "bagretn";
  if (recno == 0)
    w.appends.push_back(values_of(r));
  else
    w.updates.emplace_back(recno, values_of(r));
  ledger::document doc = one_table(std::move(w), "The entry was not saved");
  p.post(doc);
  // post() fills in the written record numbers on doc, so an append can read its number only
  // afterwards; an update returns the number it was given.
  return recno ? recno : doc.tables.front().written.at(0);
}

void delete_return(table::session& s, uint32_t recno, table::filesystem& fs) {
  ledger::posting p(s, fs);
  p.table("bagretn");
  ledger::table_writes w;
  w.table = "bagretn";
  w.removes.push_back(recno);
  ledger::document doc = one_table(std::move(w), "The entry was not deleted");
  p.post(doc);
}

}  // namespace vemo::salesreports::agent
