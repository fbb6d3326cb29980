/*
 * Turns the form's purchase order into pomst and podata rows and back, and moves pomst between the
 * orders of one kind. Saving, deleting and loading hand a request to the shared document store.
 * Navigation ends in go_to: step_from and after_delete choose a number and pass it on. On the
 * entry side take_item fills a line, work_line prices it and totals_of sums the lines for save_po.
 */
#include "orders/purchase/store.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "orders/challan/line_rules.h"
#include "orders/store/docstore.h"

namespace vemo::orders::purchase {

using table::area;
using table::value;

namespace {

constexpr const char* not_saved =
    "The purchase order was not saved; the orders are as they were.";
constexpr const char* not_saved_later =
    "The purchase order was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted =
    "The purchase order was not deleted; the orders are as they were.";

long num_of(const area& a) { return static_cast<long>(a.number("im_num").to_ll()); }

// Moves pomst as it reads, so callers must place it again afterwards; they do so through go_to.
// The numbers come in index order, which the searches below take as ascending.
std::vector<long> numbers(area& pomst, std::string_view kind) {
  std::vector<long> out;
  for (uint32_t r : ledger::rows_with_prefix(pomst, "imvrnum", base::padr(kind, 1))) {
    pomst.go(r);
    if (!pomst.deleted()) out.push_back(num_of(pomst));
  }
  return out;
}

void past_end(area& a) {
  a.go_bottom();
  if (!a.eof()) a.skip();
}

// A column the table doesn't have reads as 0, so tables without some of the figures can still be
// loaded.
decimal column_or_zero(const area& a, const char* c) {
  return a.column(c) >= 0 ? a.number(c) : decimal();
}

}  // namespace

po_totals totals_of(area& tmpsale) {
  po_totals t;
  // The loop runs the cursor to its end, so the caller's row is kept around it.
  table::place_kept kept(tmpsale);
  for (tmpsale.go_top(); !tmpsale.eof(); tmpsale.skip()) {
    t.qty += tmpsale.number("id_qty");
    t.amt += tmpsale.number("id_amt");
  }
  return t;
}

po_saved save_po(table::session& s, po_mode mode, const po_header& h, const po_figures& f,
                 area& tmpsale, table::filesystem& fs) {
  const po_totals t = totals_of(tmpsale);
  // Tests the sum, not the single lines: quantities of 5 and -5 also count as nothing to save. The
  // caller gets its own number back with stored false.
  if (t.qty.is_zero()) return {false, h.num};
  store::document_save d{"pomst", "podata", h.kind, mode == po_mode::modify, h.num};
  d.head = {{"im_date", value(h.date)},
            {"im_ccode", value(base::alltrim(h.ccode))},
            {"im_pty", value(base::rtrim(h.pty))},
            {"im_totqty", value(t.qty)},
            {"im_grs_amt", value(f.grs_amt)},
            {"im_disc1", value(f.disc1)},
            {"im_dis1amt", value(f.dis1amt)},
            {"im_txb_amt", value(taxable(f))},
            {"im_tax", value(f.tax)},
            {"im_taxamt", value(f.taxamt)},
            {"schg_per", value(f.schg_per)},
            {"schg_amt", value(f.schg_amt)},
            {"im_frtamt", value(f.frtamt)},
            {"im_packing", value(f.packing)},
            {"im_postage", value(decimal())},
            {"im_net_amt", value(f.net_amt)},
            {"im_note", value(base::rtrim(h.note))}};
  d.lines = &tmpsale;
  d.not_carried = {"id_notpad"};
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  // Only a modify has an earlier state to compare with; an add leaves this empty and so unchecked.
  if (mode == po_mode::modify) d.shown = h.shown;
  return {true, store::save_document(s, d, fs)};
}

bool delete_po(table::session& s, std::string_view kind, long num, const ledger::shown_row& shown,
               table::filesystem& fs) {
  return store::delete_document(s, "pomst", "podata", kind, num, not_deleted, shown, fs);
}

int load_po(table::session& s, std::string_view kind, long num, area& tmpsale) {
  return store::load_document(s, "podata", kind, num, tmpsale);
}

po_figures figures_of(const area& pomst) {
  po_figures f;
  f.grs_amt = column_or_zero(pomst, "im_grs_amt");
  f.disc1 = column_or_zero(pomst, "im_disc1");
  f.dis1amt = column_or_zero(pomst, "im_dis1amt");
  f.tax = column_or_zero(pomst, "im_tax");
  f.taxamt = column_or_zero(pomst, "im_taxamt");
  f.schg_per = column_or_zero(pomst, "schg_per");
  f.schg_amt = column_or_zero(pomst, "schg_amt");
  f.frtamt = column_or_zero(pomst, "im_frtamt");
  f.packing = column_or_zero(pomst, "im_packing");
  f.net_amt = column_or_zero(pomst, "im_net_amt");
  return f;
}

uint32_t row_of(area& pomst, std::string_view kind, long num) {
  return store::row_of(pomst, kind, num);
}

ledger::shown_row shown_po(table::session& s, area& pomst) {
  return store::shown_document(s, pomst, "podata");
}

long highest(area& pomst, std::string_view kind) { return store::highest(pomst, kind); }

found go_to(area& pomst, std::string_view kind, long num) {
  // Number 0 stands for no order and is not looked up; it goes straight to the fallback on the
  // last one.
  if (const uint32_t r = num ? row_of(pomst, kind, num) : 0) {
    pomst.go(r);
    return {true, num};
  }
  const auto rows = ledger::rows_with_prefix(pomst, "imvrnum", base::padr(kind, 1));
  if (rows.empty()) {
    past_end(pomst);
    return {false, 0};
  }
  pomst.go(rows.back());
  // Here found is false although pomst stands on an order; num tells the caller which one.
  return {false, num_of(pomst)};
}

found step_from(area& pomst, std::string_view kind, long num, int step) {
  const std::vector<long> nums = numbers(pomst, kind);
  long to = num;
  bool shown = false;
  for (long n : nums) shown = shown || n == num;
  // A number that is not stored, such as 0 or an order removed meanwhile, leads to the last order
  // whichever way the step goes.
  if (!shown) {
    to = nums.empty() ? 0 : nums.back();
  } else if (step < 0) {
    // With 3, 5 and 8 stored, back from 5 ends on 3, the last smaller number; forward stops at 8,
    // the first larger one. From 3 back or 8 forward nothing matches and the number stays.
    for (long n : nums)
      if (n < num) to = n;
  } else {
    for (long n : nums)
      if (n > num) {
        to = n;
        break;
      }
  }
  return go_to(pomst, kind, to);
}

found after_delete(area& pomst, std::string_view kind, long num) {
  // Staying 0 makes go_to fall back to the last order: with 3 and 5 left, removing 8 shows 5.
  long to = 0;
  for (long n : numbers(pomst, kind))
    if (n > num) {
      to = n;
      break;
    }
  return go_to(pomst, kind, to);
}

void take_item(area& tmpsale, const area& items, area* party_rates, std::string_view party) {
  const std::string code = items.text("item_code");
  table::changes c = {{"id_icode", value(code)},
                      {"id_iname", value(items.text("item_desc", table::trimmed::right))},
                      {"id_unit", value(items.text("item_unit"))}};
  // Choosing the same item again keeps a rate already on the line; only a changed code brings in a
  // new one.
  if (code != base::alltrim(tmpsale.text("oldcd"))) {
    std::optional<decimal> rate;
    if (const decimal r4 = column_or_zero(items, "item_rate4"); !r4.is_zero()) rate = r4;
    // Comes second so that the party's rate wins over item_rate4. With neither, the line's rate is
    // left alone.
    if (const auto pr = challan::party_rate(party_rates, party, code)) rate = pr;
    if (rate) c.push_back({"id_rate", value(base::round(*rate, 2))});
  }
  tmpsale.replace(ledger::known(tmpsale, c));
}

// Works on stored columns, so it has to run after a change of quantity or rate: 1.5 x 10.25 =
// 15.375 gives 15.38.
void work_line(area& tmpsale) {
  tmpsale.replace("id_amt",
                  value(base::round(tmpsale.number("id_qty") * tmpsale.number("id_rate"), 2)));
}

void filter_to_kind(area& pomst, const std::string& vr) {
  // The filter holds a reference to vr, not a copy, so a later change of kind takes effect without
  // setting it again. The column is compared untrimmed with vr padded to one character, which lets
  // an empty vr match a blank kind.
  pomst.set_filter([&vr](const area& a) {
    return a.text("im_vr", table::trimmed::none) == base::padr(vr, 1);
  });
}

}  // namespace vemo::orders::purchase
