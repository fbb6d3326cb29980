/*
 * Makes the two cheque tables and reads and writes the bank setup rows of chqmst. Lookups and the
 * duplicate check go through setup_rows, which walks the whole table and skips deleted rows, so
 * they agree on what exists. Changes are put into a document and handed to a posting. A row is
 * known by its record number, which starts at 1, so 0 can stand for "none found" and "new row".
 */
#include "ledger/cheques/banks.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "ledger/document.h"

namespace vemo::ledger::cheques {

using base::alltrim;
using table::value;

// Built on first use and never changed, so pointers into it stay good for the whole run; callers
// also index it by the position picked in a list.
const std::vector<bank>& bank_list() {
  static const std::vector<bank> list = {
      {"PNB", "PUNJAB NATIONAL BANK"},
      {"PSB", "PUNJAB & SIND BANK"},
      {"BND", "BANDHAN BANK"},
      {"SBI", "STATE BANK OF INDIA"},
      {"HDFC", "HDFC BANK"},
      {"CUCB", "CITIZEN URBAN CO-OP BANK"},
      {"BOB", "BANK OF BARODA"},
      {"ICIC", "ICICI BANK LTD."},
      {"OBC", "ORIENTAL BANK OF COMMERECE"},
      {"CB", "CANARA BANK"},
      {"BOI", "BANK OF INDIA"},
      {"SBP", "STATE BANK OF PATIALA"},
      {"UBI", "UNION BANK OF INDIA"},
      {"JK", "J&K BANK LTD."},
      {"AB", "ALLAHABAD BANK"},
      {"AXS", "AXIS BANK"},
      {"AU", "AU SMALL FINANCE BANK"},
      {"CAP", "CAPITAL LOCAL AREA BANK"},
      {"UTD", "UNITED BANK OF INDIA"},
      {"SOU", "SOUTH INDIAN BANK"},
      {"IND", "INDUSLAND BANK"},
      {"SP2", "STATE BANK OF PATIAL 2"},
      {"CBI", "CENTRAL BANK OF INDIA"},
      {"IOS", "INDIAN OVERSEAS"},
      {"IB", "INDIAN BANK"},
      {"SYB", "SYNDICATE BANK"},
      {"KOT", "KOTAK BANK"},
      {"SBOJ", "STATE BANK OF BIKANER & JAIPUR"},
      {"VIJ", "VIJAYA BANK"},
      {"BOM", "BANK OF MAHARASHTRA"},
      {"YES", "YES BANK"},
      {"IDBI", "IDBI BANK"},
      {"STD", "STANDARD CHARTERED BANK"},
      {"DENA", "DENA BANK"},
      {"UCO", "UCO BANK"},
      {"ING", "ING VASYA BANK"},
      {"OTH", "OTHER BANK"},
      {"OTH2", "OTHER BANK2"},
      {"OTH3", "OTHER BANK3"}};
  return list;
}

// Trims and uppercases the code before an exact match, so " sbi " finds SBI. An empty code matches
// nothing.
const bank* listed_bank(const std::string& code) {
  const std::string c = base::upper(alltrim(code));
  for (const bank& b : bank_list())
    if (b.code == c) return &b;
  return nullptr;
}

std::string cheque_layout(const std::string& code) { return "CHQ" + alltrim(code); }

std::string bank_line(const std::string& code, const std::string& name) {
  return base::padr(alltrim(code), 10) + " | " + base::padr(alltrim(name), 35);
}

std::vector<std::string> ensure_tables(table::session& s, const std::string& folder) {
  std::vector<std::string> made;
  // The test opens the table as a side effect, which is why both are closed at the end.
  auto missing = [&](const char* name) {
    return !data::open_if_exists(s, name);
  };
  for (const char* name : {"chqmst", "chqdet"}) {
    if (!missing(name)) continue;
    // Works on its own copy of the layout, so the columns added for chqdet do not reach the
    // catalogue.
    table::structure l = data::find_table(name)->layout;
    if (std::string(name) == "chqdet") {
      l.add("cno", 'N', 6);
      l.add("pacpay", 'C', 1);
      l.add("chq_narr", 'C', 60);
    }
    // Only the cheque tables are closed: the forms under the launcher keep theirs.
    if (data::create_directly(s, folder, name, l, true)) made.push_back(name);
  }
  bool changed = false;
  // The call stands before "|| changed" on purpose: the other way round, the first column added
  // would short-circuit the rest and leave them out.
  for (const data::column& c : {data::column{"cno", 'N', 6}, data::column{"pacpay", 'C', 1},
                                data::column{"chq_narr", 'C', 60}})
    changed = data::add_column(s, "chqdet", c) || changed;
  // chqdet is handled last above, so when just made it is the last name in the list; this keeps it
  // from being named twice.
  if (changed && (made.empty() || made.back() != "chqdet")) made.push_back("chqdet");
  for (const char* name : {"chqmst", "chqdet"}) s.close(name);
  return made;
}

namespace {

// A column the table lacks reads as empty. The values are matched to the fields by position, so
// this order must follow the struct's.
bank_setup setup_of(const table::area& a) {
  auto t = [&](const char* c) { return a.column(c) >= 0 ? alltrim(a.text(c)) : std::string(); };
  return {t("bcode"), t("bname"), t("bk_acode"), t("bk_name"),
          t("bk_acno"), t("bk_stamp"), t("bk_auth"), t("bk_post")};
}

}  // namespace

// Moves chqmst's record pointer, leaving it on the last record. A missing table gives an empty
// list.
std::vector<std::pair<uint32_t, bank_setup>> setup_rows(table::session& s) {
  std::vector<std::pair<uint32_t, bank_setup>> out;
  table::area* m = data::open_if_exists(s, "chqmst");
  if (!m) return out;
  const uint32_t n = m->reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    m->go(r);
    if (!m->deleted()) out.emplace_back(r, setup_of(*m));
  }
  return out;
}

// Only the sought code is uppercased; stored codes compare as they are, which works because
// save_setup writes them uppercased. `out` is left untouched when nothing matches.
uint32_t find_setup(table::session& s, const std::string& code, bank_setup* out) {
  const std::string c = base::upper(alltrim(code));
  for (auto& [r, b] : setup_rows(s))
    if (b.bcode == c) {
      if (out) *out = b;
      return r;
    }
  return 0;
}

// With editing 0 every live row counts as another row. Editing row 3 may keep its own code but not
// take the one row 5 holds.
std::string setup_refusal(table::session& s, const bank_setup& b, uint32_t editing) {
  for (auto& [r, o] : setup_rows(s))
    if (r != editing && o.bcode == base::upper(alltrim(b.bcode))) return bank_twice;
  if (b.bk_stamp != "Y" && b.bk_stamp != "N") return stamp_yn;
  if (b.bk_post != "Y" && b.bk_post != "N") return post_yn;
  return {};
}

uint32_t save_setup(table::session& s, const bank_setup& b, uint32_t editing) {
  posting p(s);
  table::area& m = p.table("chqmst");
  p.hold(m);
  // Refuses before anything is put in the document, so a refused setup throws with nothing posted.
  if (std::string why = setup_refusal(s, b, editing); !why.empty()) throw base::failure(why);
  const table::changes c = {{"bcode", value(base::upper(alltrim(b.bcode)))},
                            {"bname", value(b.bname)},
                            {"bk_acode", value(alltrim(b.bk_acode))},
                            {"bk_name", value(b.bk_name)},
                            {"bk_acno", value(b.bk_acno)},
                            {"bk_stamp", value(b.bk_stamp)},
                            {"bk_auth", value(b.bk_auth)},
                            {"bk_post", value(b.bk_post)}};
  document doc;
  doc.balances = doc.stock = false;
  table_writes w{"chqmst"};
  if (editing)
    w.updates.emplace_back(editing, c);
  else
    w.appends.push_back(c);
  doc.tables.push_back(std::move(w));
  p.post(doc);
  // An append learns its record number only through post, so it is read from the document
  // afterwards; `w` has been moved away by then.
  return editing ? editing : doc.tables.front().written.front();
}

void delete_setup(table::session& s, uint32_t row) {
  posting p(s);
  document doc;
  doc.balances = doc.stock = false;
  table_writes w{"chqmst"};
  w.removes.push_back(row);
  doc.tables.push_back(std::move(w));
  p.post(doc);
}

}  // namespace vemo::ledger::cheques
