/*
 * Keeps three challans: the TDS one in tdsdep, the advance tax one in it_dep and the service tax
 * one among the columns of setup. The loaders copy the columns a table has into plain structs; the
 * storers turn a struct back into column and value pairs, drop those the table lacks, and send the
 * rest out to be posted. Loading moves the record pointer of the open table, and store_it_dep
 * depends on where that pointer stands.
 */
#include "vat/challans/tax_challans.h"

#include "base/failure.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/taxes/tds.h"

namespace vemo::vat::challans {

namespace {

using base::decimal;
using table::value;

// Records count from 1, which leaves 0 free to mean that no live row exists. The area stays on the
// row found, so callers read its columns at once: with rows 1 and 2 deleted and 3 live, it returns
// 3 and stands on 3.
uint32_t first_live(table::area& a) {
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (!a.deleted()) return r;
  }
  return 0;
}

// A column the table lacks reads as empty text, so tables of differing layouts can share one
// reader. Trailing blanks go; leading ones stay.
std::string text_of(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.text(col, table::trimmed::right) : std::string();
}
decimal number_of(const table::area& a, const std::string& col) {
  return a.column(col) >= 0 ? a.number(col) : decimal();
}

// Reads whatever row the area stands on, so the caller positions it first. The stored net is not
// read back, since the struct works it out from its six amounts.
tax_challan read_challan(const table::area& a) {
  tax_challan c;
  c.tax_type = text_of(a, "tax_type");
  c.pay_type = text_of(a, "pay_type");
  if (a.column("dep_date") >= 0) c.dep_date = a.day("dep_date");
  if (a.column("chq_dt") >= 0) c.chq_dt = a.day("chq_dt");
  c.tax = number_of(a, "tax");
  c.ser = number_of(a, "ser");
  c.int_ = number_of(a, "int");
  c.pen = number_of(a, "pen");
  c.edu = number_of(a, "edu");
  c.oth = number_of(a, "oth");
  c.mod_pay = text_of(a, "mod_pay");
  c.ch_dd = text_of(a, "ch_dd");
  c.drawn = text_of(a, "drawn");
  c.pay_sec = text_of(a, "pay_sec");
  c.name1 = text_of(a, "name1");
  return c;
}

// The row of `c` for the columns `a` has.
table::changes row_of(const table::area& a, const tax_challan& c) {
  // net is computed afresh at each store: tax 1000, int 50 and the rest zero give 1050. tax_type,
  // pay_type and name1 are stored as typed, the other texts in capitals.
  const table::changes all = {{"tax_type", value(c.tax_type)},
                              {"dep_date", value(c.dep_date)},
                              {"pay_type", value(c.pay_type)},
                              {"tax", value(c.tax)},
                              {"ser", value(c.ser)},
                              {"int", value(c.int_)},
                              {"pen", value(c.pen)},
                              {"edu", value(c.edu)},
                              {"oth", value(c.oth)},
                              {"net", value(c.net())},
                              {"mod_pay", value(base::upper(c.mod_pay))},
                              {"ch_dd", value(base::upper(c.ch_dd))},
                              {"chq_dt", value(c.chq_dt)},
                              {"drawn", value(base::upper(c.drawn))},
                              {"pay_sec", value(base::upper(c.pay_sec))},
                              {"name1", value(c.name1)}};
  table::changes out;
  // A column unknown to the table is dropped here, so one list can serve both tdsdep and it_dep.
  for (const auto& [k, v] : all)
    if (a.column(k) >= 0) out.emplace_back(k, v);
  return out;
}

// Balances and stock are switched off because a challan touches neither; the posting has just this
// one table to write.
ledger::document one_table(ledger::table_writes w, const char* what) {
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = std::string("The ") + what + " was not saved; it is as it was before.";
  d.tables.push_back(std::move(w));
  return d;
}

}  // namespace

std::string ass_year(const std::string& org_fy) {
  // Blanks are trimmed before the length test, so four characters must remain. Only those four
  // count: "1999-2000" gives y = 1999 and the result "2000-2001".
  const std::string fy = base::alltrim(org_fy);
  if (fy.size() < 4) throw base::failure("The financial year \"" + fy + "\" cannot be read");
  const int y = int(decimal::val(fy.substr(0, 4)).to_ll());
  return std::to_string(y + 1) + "-" + std::to_string(y + 2);
}

std::optional<std::string> mode_refusal(const std::string& mode) {
  // Case and outer blanks are ignored, so " q " is accepted; an empty mode is refused.
  const std::string m = base::upper(base::alltrim(mode));
  if (m == "C" || m == "Q" || m == "D") return std::nullopt;
  return "C-Cash Q-chque D-Draft";
}

std::optional<std::string> amount_refusal(const decimal& v, int digits) {
  // The limit is a row of nines: 5 digits give 99999. The sign is ignored, so -99999 passes and
  // -100000 is refused, as is 99999.50.
  const std::string largest(size_t(digits), '9');
  if (base::abs(v) <= decimal::parse(largest)) return std::nullopt;
  return "The largest amount is " + largest;
}

void ensure_pay_sec(table::session& s) {
  table::area& d = data::open(s, "tdsdep");
  if (d.column("pay_sec") >= 0) return;
  // The table is closed before its layout changes, and `d` must not be used from here on. The last
  // call opens it again, so callers find tdsdep open on either path.
  s.close("tdsdep");
  data::add_column(s, "tdsdep", {"pay_sec", 'C', 5});
  data::open(s, "tdsdep");
}

tax_challan load_tdsdep(table::session& s) {
  table::area& a = data::open(s, "tdsdep");
  return first_live(a) ? read_challan(a) : tax_challan{};
}

void store_tdsdep(table::session& s, const tax_challan& c, table::filesystem& fs) {
  ledger::posting p(s, fs);
  // Scanned through the posting's own area, so the record numbers gathered belong to the table it
  // will write.
  table::area& a = p.table("tdsdep");
  ledger::table_writes w{"tdsdep"};
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    // Takes all live rows, not just the first: live rows 2 and 5 are both removed, leaving the
    // appended row as the single live one.
    if (!a.deleted()) w.removes.push_back(r);
  }
  w.appends.push_back(row_of(a, c));
  ledger::document d = one_table(std::move(w), "TDS challan");
  p.post(d);
}

tax_challan load_it_dep(table::session& s) {
  table::area& a = data::open(s, "it_dep");
  // A live current row is kept. Otherwise the scan moves the pointer; when it finds nothing, the
  // second test sees the end of file or a deleted row and a blank challan is returned.
  if (a.eof() || a.deleted()) first_live(a);
  if (a.eof() || a.deleted()) return {};
  return read_challan(a);
}

void store_it_dep(table::session& s, const tax_challan& c, table::filesystem& fs) {
  table::area& open = data::open(s, "it_dep");
  // Chosen by the same rule as load_it_dep and before the posting is built, so the row overwritten
  // is the one that was loaded, provided the pointer has not moved since. A 0 leads to an append.
  const uint32_t at = !open.eof() && !open.deleted() ? open.recno() : first_live(open);
  ledger::posting p(s, fs);
  table::area& a = p.table("it_dep");
  ledger::table_writes w{"it_dep"};
  if (at)
    w.updates.emplace_back(at, row_of(a, c));
  else
    w.appends.push_back(row_of(a, c));
  ledger::document d = one_table(std::move(w), "advance tax challan");
  p.post(d);
}

decimal service_challan::total() const {
  decimal t;
  for (const decimal& a : amt) t += a;
  return t;
}

std::string service_challan::netamt() const {
  return "In Ward: RUPEES : " + base::alltrim(common::conv(total()));
}

service_challan load_serchl(table::session& s) {
  table::area& a = data::open(s, "setup");
  service_challan c;
  if (!first_live(a)) return c;
  c.ass_code = text_of(a, "ass_code");
  c.comm_code = text_of(a, "comm_code");
  c.comm_name = text_of(a, "comm_name");
  c.div_code = text_of(a, "div_code");
  c.range_code = text_of(a, "range_code");
  // Positions 0 to 5 map to sr_code1 to sr_code6 and sr_amt1 to sr_amt6. store_serchl applies the
  // same shift by one, and the two must stay in step.
  for (size_t i = 0; i < 6; ++i) {
    c.code[i] = text_of(a, ("sr_code" + std::to_string(i + 1)).c_str());
    c.amt[i] = number_of(a, "sr_amt" + std::to_string(i + 1));
  }
  c.mod = text_of(a, "sr_mod");
  c.modnm = text_of(a, "sr_modnm");
  c.drawn = text_of(a, "sr_drawn");
  if (a.column("sr_moddt") >= 0) c.moddt = a.day("sr_moddt");
  return c;
}

void store_serchl(table::session& s, const service_challan& c, table::filesystem& fs) {
  // Opened here to learn which columns setup has; the write itself goes through
  // taxes::store_setup.
  table::area& a = ledger::open_table(s, "setup", fs);
  table::changes all = {{"ass_code", value(base::upper(c.ass_code))},
                        {"comm_code", value(base::upper(c.comm_code))},
                        {"comm_name", value(base::upper(c.comm_name))},
                        {"div_code", value(base::upper(c.div_code))},
                        {"range_code", value(base::upper(c.range_code))},
                        {"sr_mod", value(base::upper(c.mod))},
                        {"sr_modnm", value(base::upper(c.modnm))},
                        {"sr_moddt", value(c.moddt)},
                        {"sr_drawn", value(base::upper(c.drawn))}};
  for (size_t i = 0; i < 6; ++i) {
    all.emplace_back("sr_code" + std::to_string(i + 1), value(base::upper(c.code[i])));
    all.emplace_back("sr_amt" + std::to_string(i + 1), value(c.amt[i]));
  }
  table::changes row;
  for (const auto& [k, v] : all)
    if (a.column(k) >= 0) row.emplace_back(k, v);
  taxes::store_setup(s, std::move(row),
                     "The service tax challan was not saved; it is as it was before.", fs);
}

std::vector<std::string> section_chart() {
  auto row = [](const char* no, const char* what, const char* sec, const char* ind,
                const char* firm, const char* over) {
    // The cells start at positions 0, 6, 35, 43, 59 and 73. A new text must be shorter than its
    // width to keep a gap before the next cell; the last one is free in length.
    return base::padr(no, 6) + base::padr(what, 29) + base::padr(sec, 8) + base::padr(ind, 16) +
           base::padr(firm, 14) + over;
  };
  return {
      "List of TDS SECTION CODE",
      row("", "PARTICULARS", "SECTION", "RATE", "RATE", "Payment Excess of"),
      row("", "", "", "Individual/HUF", "Firm/Company", ""),
      row("1", "Salary", "192", "", "", ""),
      row("2", "intt. other then", "194A", "10%", "10%", "Bank of 10000/- p.a."),
      row("", "intt.on Security", "", "", "", "other 5000/- p.a."),
      row("3", "winning from lottery", "194B", "30%", "30%", "10000/- p.a."),
      row("4", "payment to contractor", "194C", "1%", "2%", "30000/- per contractor"),
      row("", "pay to Advtg/Sub.Contract", "194C", "1%", "2%", "or 75000/- p.a."),
      row("5", "insurance commission", "194D", "10%", "10%", "20000/- p.a."),
      row("6", "commission & Brokerage", "194H", "10%", "10%", "5000/- p.a."),
      row("7", "Rent -Land & Building", "194I", "10%", "10%", "180000/- p.a."),
      row("", "Rent -plant & Machinery", "194I", "2%", "2%", "180000/- p.a."),
      row("8", "professiona fees/Tech.Ser.", "194J", "10%", "10%", "30000/- p.a."),
      row("9", "immovable property", "194IA", "1%", "1%", "50,00,000/- p.a."),
      row("", "other then aggriculural", "", "", "", ""),
      " Note: If PAN of the Deductee is not available then TDS is required to be deducted at 20% ",
      " or the rate mentioned in the above chart which ever is higher(from 01.04.2010).",
      "",
      "List of TCS SECTION CODE",
      row("1", "SCRAP", "206C", "1%", "1%", "1 Rs"),
      row("1", "mining Quarry", "206C", "2%", "2%", "1 Rs")};
}

}  // namespace vemo::vat::challans
