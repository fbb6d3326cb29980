/*
 * Places a month in its quarter and its vat15 columns, and keeps the year's eight figures in one
 * vat20 record. The place found by month_of is what columns_of takes to choose the columns.
 * annual_figures fixes the order of the figure vectors, so what stored_annual returns can be
 * changed and handed straight to store_annual.
 */
#include "vat/returns/periodic.h"

#include <array>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

int proposed_month(base::date today) { return today.month() == 1 ? 12 : today.month() - 1; }

std::optional<month_place> month_of(std::string_view org_fy, int month) {
  if (month < 1 || month > 12) return std::nullopt;
  static const std::array<const char*, 12> names = {
      "JANURARY-", "FEBRUARY-", "MARCH-",      "APRIL-",   "MAY-",      "JUNE-",
      "JULY-",     "AUGUST-",   "SEPETEMBER-", "OCTOBER-", "NOVEMBER-", "DECEMBER-"};
  const std::string fy = base::alltrim(std::string(org_fy));
  // Nine characters are needed for both years: in "2024-2025" the first is at 0 to 3 and the
  // second starts at 5.
  if (fy.size() < 9) throw base::failure("The financial year \"" + fy + "\" cannot be read");
  month_place m;
  // December gives (12 - 4) / 3 + 1 = quarter 3 and 11 % 3 + 1 = place 3; February gives quarter
  // 4, place 2, and the second year in its label.
  m.quarter = month <= 3 ? 4 : (month - 4) / 3 + 1;
  m.place = (month - 1) % 3 + 1;
  m.label = std::string(names[size_t(month - 1)]) + (month <= 3 ? fy.substr(5) : fy.substr(0, 4));
  return m;
}

month_columns columns_of(int place) {
  if (place < 1 || place > 3) throw base::failure("A month's place in its quarter is 1 to 3");
  static const char* const bf[] = {"itc_bf1", "itc_bf2", "itc_bf3"};
  static const char* const non[] = {"itc_non1", "itc_non2", "itc_non3"};
  const auto& lines = payment_lines();  // per month: VAT 90 %, MC. 10 %, CST
  const size_t at = size_t(place - 1);
  // Place 2 takes entries 3 and 4; the third entry of each month, the cheque, is passed over. The
  // pointers lead into a static list, so they stay valid after the return.
  return {bf[at], non[at], &lines[at * 3], &lines[at * 3 + 1]};
}

const std::vector<annual_figure>& annual_figures() {
  // Reordering these moves the meaning of each position in the vectors that stored_annual and
  // store_annual exchange.
  static const std::vector<annual_figure> f = {
      {"itcbf", "LAST YEAR ITC AS PER BOOKS"},
      {"ritcbf", "LAST YEAR ITC AS PER RETURN'"},
      {"otcbf", "YEAR YEAR OTC B/F"},
      {"lnovat", "NOTIONAL ITC  B/F"},
      {"novat", "NOTIONAL ITC DURING PERIOD"},
      {"notpur", "NOTIONAL PURCHASE LIABLE FOR ITC"},
      {"claim", "ITC CLAIM DURING PERIOD"},
      {"stkvat", "ITC CLAIM ON STOCK HOLD"}};
  return f;
}

base::decimal first_quarter_itc(table::session& s) {
  table::area& vat15 = data::open(s, "vat15");
  // The search moves the table, so its position is noted first and put back below.
  const bool at_end = vat15.eof();
  const uint32_t was = vat15.recno();
  base::decimal itc;
  if (find_quarter(vat15, 1) && vat15.column("itc_bf") >= 0) itc = vat15.number("itc_bf");
  if (at_end) {
    // The end of the table is reached again by stepping once past the last row; an empty table is
    // already there.
    vat15.go_bottom();
    if (!vat15.eof()) vat15.skip();
  } else {
    vat15.go(was);
  }
  return itc;
}

namespace {

// vat20's first record in record order, 0 for none.
uint32_t first_record(table::area& vat20) {
  // Going by record number makes the result independent of the active order. Deleted records are
  // passed over, so a table holding nothing else counts as empty.
  for (uint32_t r = 1; r <= vat20.reccount(); ++r) {
    vat20.go(r);
    if (!vat20.deleted()) return r;
  }
  return 0;
}

}  // namespace

std::vector<base::decimal> stored_annual(table::session& s) {
  table::area& vat20 = data::open(s, "vat20");
  std::vector<base::decimal> out(annual_figures().size());
  if (const uint32_t r = first_record(vat20)) {
    vat20.go(r);
    for (size_t i = 0; i < out.size(); ++i)
      if (vat20.column(annual_figures()[i].column) >= 0)
        out[i] = vat20.number(annual_figures()[i].column);
  }
  return out;
}

void store_annual(table::session& s, const std::vector<base::decimal>& figures,
                  table::filesystem& fs) {
  // Figures are matched to columns by position alone, so a vector of another length is refused
  // before a posting is opened.
  if (figures.size() != annual_figures().size())
    throw base::failure("VAT-20 takes eight figures");
  ledger::posting p(s, fs);
  table::area& vat20 = p.table("vat20");
  // All columns are checked before the row is built, so a table lacking one gets no partial set of
  // figures.
  for (const annual_figure& f : annual_figures())
    if (vat20.column(f.column) < 0)
      throw base::failure(std::string("The VAT-20 figures were not saved: vat20 has no column ") +
                          f.column + "; re-index this year.");
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "The VAT-20 figures were not saved; vat20 is as it was before.";
  d.undone_later = "The VAT-20 figures were not saved; it is undone when this year is opened again.";
  ledger::table_writes w{"vat20"};
  table::changes row;
  for (size_t i = 0; i < figures.size(); ++i)
    row.emplace_back(annual_figures()[i].column, table::value(figures[i]));
  // The same first_record as in stored_annual picks the row, so a later read finds what was
  // written here.
  if (const uint32_t r = first_record(vat20)) w.updates.emplace_back(r, std::move(row));
  else w.appends.push_back(std::move(row));
  d.tables.push_back(std::move(w));
  p.post(d);
}

}  // namespace vemo::vat
