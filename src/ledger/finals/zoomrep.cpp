/*
 * Turns account balances into the cursor `zoom`, then titles, sums, numbers and narrows that list.
 * zoomrep takes the accounts from for_each_account, puts each balance on its debit or credit side
 * and copies the row to a suitable open `ledger`. narrow only hides rows, so the full list is
 * still there for the next narrowing; both end in renumber. places_of works apart from `zoom` and
 * reads actmst.
 */
#include "ledger/finals/zoomrep.h"

#include <set>

#include "base/text.h"
#include "data/schema/schema.h"
#include "ledger/books/book_text.h"
#include "ledger/finals/zoom_accounts.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

using base::decimal;
using table::value;

namespace {

table::area& name_ordered(table::area& a) {
  table::tag_def t;
  t.name = "name";
  t.key = "name";
  a.add_order(t);
  a.set_order("name");
  return a;
}

std::string cut(std::string_view text, int width) { return base::padr(text, width); }

// The 97 characters of a `ledger` row's narr.
std::string ledger_narr(int srn, const std::string& name, const std::string& town,
                        const decimal& dr, const decimal& cr) {
  auto amount = [](const decimal& x) {
    return x.is_zero() ? std::string(12, ' ') : books::right(x.str(2), 12);
  };
  // Counted from 1, the serial ends at column 4, the name starts at 9, the town at 47, the debit
  // at 73 and the credit at 86.
  return books::right(std::to_string(srn), 4) + std::string(4, ' ') + cut(name, 35) +
         std::string(3, ' ') + cut(town, 25) + " " + amount(dr) + " " + amount(cr);
}

// Choices 1 and 2 go by the sign of the balance, not by the account's type: a creditor with a
// debit balance is listed under choice 1.
bool listed_side(int choice, const decimal& balance) {
  switch (choice) {
    case 1:
      return balance.sign() > 0;
    case 2:
      return balance.sign() < 0;
    default:
      return true;
  }
}

std::string with_period(std::string head, const zoom_options& o) {
  return head + o.fdt.dmy() + " To " + o.tdt.dmy() + " " +
         (o.preop == "N" ? "(WITHOUT PRE-OPENING)" : "");
}

}  // namespace

table::area& create_zoom(table::session& s) {
  return name_ordered(s.create_cursor("zoom", data::layout({{"code", 'C', 4},
                                                            {"name", 'C', 35},
                                                            {"srn", 'N', 4},
                                                            {"particulars", 'C', 35},
                                                            {"stn", 'C', 20},
                                                            {"credit", 'N', 15, 2},
                                                            {"debit", 'N', 15, 2},
                                                            {"state", 'C', 30}})));
}

void zoomrep(table::session& s, const zoom_options& o) {
  table::area& zoom = s.used("zoom") ? s.select("zoom") : create_zoom(s);
  // The trial balance's `ledger` only: another form's cursor of that alias is not its to fill.
  table::area* ledger = s.find("ledger");
  if (ledger && ledger->column("vou_acode") < 0) ledger = nullptr;
  // A filter left by narrow would hide new rows from the numbering at the end.
  zoom.clear_filter();
  zoom.zap();
  if (ledger) ledger->zap();
  const bool with_opening = o.preop != "N";
  const bool nil_too = o.nilac == "Y";
  int serial = 0;
  auto wanted = [&](const listed_account& a) {
    if (o.choice == 1 || o.choice == 2) return a.party();
    if (o.choice == 3) return !a.party();
    return true;
  };
  for_each_account(
      s, period{o.fdt, o.tdt}, wanted, [&](const listed_account& a, const period_balance& b) {
        // Debit counts as positive. Opening 500, debit 200 and credit 900 give -200, a credit of
        // 200; with `preop` "N" the opening drops out and the credit is 700.
        const decimal balance = (with_opening ? b.opening : decimal()) + b.debit - b.credit;
        // A nil balance has no side, so it skips listed_side: with `nilac` "Y" and at least one
        // leg, a nil party shows under both choice 1 and choice 2, with both amounts 0.
        if (balance.is_zero() ? !(nil_too && b.legs > 0) : !listed_side(o.choice, balance)) return;
        const decimal dr = balance.sign() > 0 ? balance : decimal();
        const decimal cr = balance.sign() < 0 ? -balance : decimal();
        const std::string name = a.name.substr(0, 35);
        // Counts listed accounts only. The narr in `ledger` keeps this number, while renumber
        // writes the srn of `zoom` again.
        ++serial;
        zoom.append({{"code", value(a.code)},
                     {"name", value(name)},
                     {"srn", value(serial)},
                     {"particulars", value(name)},
                     {"stn", value(base::alltrim(a.town))},
                     {"credit", value(cr)},
                     {"debit", value(dr)},
                     {"state", value(base::alltrim(a.state))}});
        if (ledger)
          ledger->append({{"vou_acode", value(a.code)},
                          {"vou_dr", value(dr)},
                          {"vou_cr", value(cr)},
                          {"narr", value(ledger_narr(serial, name, a.town, dr, cr))},
                          {"name", value(a.name)}});
      });
  zoom.set_order("name");
  renumber(zoom);
  s.select("zoom");
}

std::string zoom_title(const zoom_options& o) {
  static const char* const heads[] = {"Debitors List From : ", "Creditors List From : ",
                                      "General Balance List From : ", "Balance List From : "};
  const int c = o.choice >= 1 && o.choice <= 4 ? o.choice : 4;
  return with_period(heads[c - 1], o);
}

std::string narrowed_title(std::string_view place, const zoom_options& o) {
  return with_period(base::alltrim(place) + " Balance List From ", o);
}

zoom_totals zoom_sums(table::area& zoom) {
  zoom_totals t;
  const uint32_t at = zoom.recno();
  zoom.scan([&](table::area& z) {
    t.dr += z.get("debit").number();
    t.cr += z.get("credit").number();
  });
  // The scan moved the row pointer. It goes back only to a row that exists; a position past the
  // last row is not restored.
  if (at != 0 && at <= zoom.reccount()) zoom.go(at);
  return t;
}

void renumber(table::area& zoom) {
  int n = 0;
  // The tag `name` does not depend on srn, so writing srn during the scan leaves the order of the
  // rows alone.
  zoom.scan([&](table::area& z) { z.replace("srn", value(++n)); });
  zoom.go_top();
}

void narrow(table::area& zoom, std::string_view column, std::string_view place) {
  const std::string col(column), want = base::alltrim(place);
  zoom.clear_filter();
  // The filter outlives this call, so it holds its own copies of the column and place, not the
  // caller's views. The match is exact, upper and lower case included.
  zoom.set_filter([col, want](const table::area& z) { return z.text(col) == want; });
  renumber(zoom);
}

table::area& places_of(table::session& s, std::string_view column) {
  table::area& act = open_table(s, "actmst", table::disk());
  std::set<std::string> seen;
  const int at = act.column(column);
  if (at >= 0) {
    const table::field& f = act.layout()[static_cast<size_t>(at)];
    // The empty prefix matches every key, so the whole tag is walked. The set drops duplicates and
    // sorts by bytes; an unknown column skips the walk and gives an empty cursor.
    for_each_with_prefix(act, "act_name", "", [&](uint32_t, const std::string& rec) {
      if (rec.size() < static_cast<size_t>(f.offset + f.len)) return;
      std::string v = base::alltrim(
          std::string_view(rec).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len)));
      if (!v.empty()) seen.insert(std::move(v));
    });
  }
  table::area& c = s.create_cursor("citytmp", data::layout({{"city", 'C', 30}}));
  for (const auto& v : seen) c.append({{"city", value(v)}});
  c.go_top();
  return c;
}

}  // namespace vemo::ledger::finals
