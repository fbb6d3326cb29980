/*
 * Writes a report of what each debtor and creditor bought and sold per item, as paged text and,
 * when a cursor is given, as workbook rows. stkrep3 first completes blank party codes, because the
 * report finds a party's rows through that code; party_report_text reads the rows as they stand.
 * write_report indexes the items, lists the parties, sums each party's rows by item and hands the
 * sorted lines to one party_writer. That writer carries the page position from party to party but
 * restarts its totals for each.
 */
#include "stock/reports/stkrep3.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::stock::reports {

using base::decimal;
using ledger::books::centre;
using table::value;

namespace {

// A missing column or a value that is not text reads as empty, so callers need no check of their
// own. The trimming lets codes of different field widths compare equal.
std::string text_of(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number_of(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}
bool party_type(const std::string& t) { return t == "1004" || t == "0602"; }

// A figure that does not fit its field becomes asterisks of the same width, so the columns after
// it stay in line and the report goes on.
std::string num(const decimal& x, int width, int dec) {
  try {
    return base::to_field(x, width, dec);
  } catch (const std::exception&) {
    return std::string(static_cast<size_t>(width), '*');
  }
}
std::string blank_zero(const decimal& x, int width, int dec) {
  return x.is_zero() ? std::string(static_cast<size_t>(width), ' ') : num(x, width, dec);
}

const std::string rule = "|" + std::string(109, '=') + "|";
constexpr const char* column_heading =
    "| S.No|  Description                        |  Pur_qty  |  Amount    | Sale_qty   |  Amount  "
    "  |   Bal.Qty    |";

struct sums {
  decimal pq, pv, sq, sv;
};

// Quantities are printed even when zero, values are left blank. Item lines and total lines share
// this text, which keeps their columns under each other.
std::string figures(const sums& f) {
  return num(f.pq, 10, 3) + "|" + blank_zero(f.pv, 11, 2) + " | " + num(f.sq, 10, 3) + " |" +
         blank_zero(f.sv, 11, 2) + " |  ";
}

}  // namespace

// Gathers the changes while reading and posts them together at the end, so the index run being
// followed is not altered by the loop. Returns how many rows got a code, 0 when nothing was
// posted.
int fill_party_codes(table::session& s) {
  // Read and written under the posting hold: all the codes in one posting.
  ledger::posting p(s);
  table::area& mr = data::open(s, "mr_trn");
  table::area& vou = data::open(s, "vou_trn");
  table::area& act = data::open(s, "actmst");
  std::unordered_map<std::string, std::string> types;  // am_code -> am_type
  act.clear_filter();
  act.scan([&](table::area& a) { types[text_of(a, "am_code")] = text_of(a, "am_type"); });
  // Four blanks are the key of an empty code, so this run holds just the rows still to be
  // completed.
  const std::vector<uint32_t> empty = ledger::rows_with_prefix(mr, "mrtacic", std::string(4, ' '));
  ledger::table_writes w{"mr_trn"};
  table::place_kept kept(mr);
  for (uint32_t r : empty) {
    mr.go(r);
    if (mr.deleted() || !text_of(mr, "mrt_acode").empty()) continue;
    const std::string type = text_of(mr, "mrt_type");
    if (type == "SR" && text_of(mr, "mrt_vr").empty()) continue;
    // The voucher key is 16 characters: date (8), type padded to 2 and number in 6. A change to
    // one width would make the prefix match no legs.
    const std::string key =
        mr.day("mrt_date").ymd() + base::padr(type, 2) + num(number_of(mr, "mrt_num"), 6, 0);
    std::string party;
    for (uint32_t l : ledger::rows_with_prefix(vou, "vtdtypno", key)) {
      vou.go(l);
      std::vector<std::string> looked;
      if (text_of(vou, "vou_tct") == "T") {
        looked.push_back(text_of(vou, "vou_acode"));
      } else {
        looked.push_back(text_of(vou, "vou_scode"));
        looked.push_back(text_of(vou, "vou_supp"));
      }
      // The search does not stop at a match, so a later code replaces an earlier one: when both
      // vou_scode and vou_supp are parties, vou_supp is taken.
      for (const std::string& c : looked) {
        if (c.empty()) continue;
        auto at = types.find(c);
        if (at != types.end() && party_type(at->second)) party = c;
      }
    }
    // Without a debtor or creditor among the legs the code stays blank, and the row is looked at
    // again on the next run.
    if (party.empty()) continue;
    w.updates.push_back({r, {{"mrt_acode", value(party)}}});
  }
  // Counted before the updates are moved into the document, since w must not be relied on
  // afterwards.
  const int filled = static_cast<int>(w.updates.size());
  if (filled == 0) return 0;
  ledger::document d;
  // Only mrt_acode changes, no quantity or amount, so the posting is told to leave balances and
  // stock alone.
  d.balances = d.stock = false;
  d.check_accounts = false;
  d.tables.push_back(std::move(w));
  p.post(d);
  return filled;
}

namespace {

// Keeps one report open over all parties. A line count of 0 means that no page is open, and the
// next printed item then starts one.
class party_writer {
 public:
  party_writer(const party_options& o, table::area* cb1) : o_(o), cb1_(cb1) {}

  struct item_line {
    std::string code, shortnm, name;
    sums f;
  };
  void party(const std::string& code, const std::string& name, const std::string& town,
             const std::vector<item_line>& items);
  const platform::text_report& finish() { return r_; }

 private:
  void heading() {
    r_.new_page(true);
    r_.line(centre(base::alltrim(o_.org_name), 40));
    r_.line(base::padl("Page # " + num(decimal(r_.page()), 4, 0), 75));
    r_.line(
        centre("Party Wise Sale /Purchase From : " + o_.from.dmy() + " To : " + o_.to.dmy(), 80));
    r_.line("");
    r_.line(rule);
    r_.line(column_heading);
    r_.line(rule);
    // The seven lines above go straight to the report without being counted, so the count is set
    // by hand. Adding a heading line means changing this 7 and the 8 set after TOTAL B/F.
    r_.set_lines(7);
  }
  void line(std::string_view t) {
    r_.line(t);
    r_.count();
  }
  // The padding brings both kinds of label to 13 characters ("TOTAL C/F" 9 + 4, "TOTAL" 5 + 8), so
  // the figures start in the same column as on an item line.
  std::string total_line(const char* label, bool carried) const {
    return "|" + std::string(30, ' ') + label + std::string(carried ? 4 : 8, ' ') + "| " +
           figures(t_) + (carried ? num(net_, 10, 3) : blank_zero(net_, 11, 3)) + " |";
  }
  void cb1_row(const table::changes& c) {
    if (cb1_) cb1_->append(ledger::known(*cb1_, c));
  }

  const party_options& o_;
  table::area* cb1_;
  platform::text_report r_;
  sums t_;
  decimal net_;
};

void party_writer::party(const std::string& code, const std::string& name, const std::string& town,
                         const std::vector<item_line>& items) {
  t_ = {};
  net_ = decimal();
  int serial = 0;
  const std::string title = name + (town.empty() ? std::string() : " " + town);
  for (const item_line& it : items) {
    sums f = it.f;
    // The side not wanted is cleared before the zero test and the difference. With 10 bought and 4
    // sold, type 1 shows 6, type 2 shows -4 and type 3 shows 10; an item only bought vanishes
    // under type 2.
    if (o_.type == 2) f.pq = f.pv = decimal();
    if (o_.type == 3) f.sq = f.sv = decimal();
    // An item whose quantities add up to zero is passed over whatever its values, and takes no
    // serial number.
    if ((f.pq + f.sq).is_zero()) continue;
    // The break comes before the current item is added to t_, so C/F and B/F both show the items
    // printed so far.
    if (r_.above(56)) {
      r_.line(rule);
      r_.line(total_line("TOTAL C/F", true));
      r_.line(rule);
      // The carried lines were not counted, so the padding starts from the last counted line: a
      // count of 57 gives four blank lines.
      for (int i = r_.lines(); i <= 60; ++i) r_.line("");
      heading();
      r_.line(total_line("TOTAL B/F", true));
      r_.set_lines(8);
    }
    // The heading waits until an item is really to be printed, so parties without lines never open
    // a page.
    if (r_.lines() == 0) heading();
    if (serial == 0) {
      line("Party : " + title);
      cb1_row({{"pcode", value(code)}, {"a4", value("PARTY: " + title)}});
    }
    ++serial;
    line("|" + num(decimal(serial), 5, 0) + "| " + base::padr(it.shortnm + " " + it.name, 36) +
         "| " + figures(f) + num(f.pq - f.sq, 11, 3) + " |");
    cb1_row({{"pcode", value(code)},
             {"a2", value(decimal(serial))},
             {"a3", value(it.shortnm)},
             {"a4", value(it.name)},
             {"a6", value(f.pq)},
             {"a8", value(f.pv)},
             {"a10", value(f.sq)},
             {"a12", value(f.sv)},
             {"a14", value(f.pq - f.sq)}});
    t_.pq += f.pq;
    t_.pv += f.pv;
    t_.sq += f.sq;
    t_.sv += f.sv;
    net_ = t_.pq - t_.sq;
  }
  // A party with no item kept ends here without a total; its title was not printed either.
  if ((t_.pq + t_.sq).is_zero()) return;
  line(rule);
  line(total_line("TOTAL", false));
  line(rule);
  cb1_row({{"a4", value("============>  TOTAL : ")},
           {"a6", value(t_.pq)},
           {"a8", value(t_.pv)},
           {"a10", value(t_.sq)},
           {"a12", value(t_.sv)},
           {"a14", value(net_)}});
  // An empty row separates the parties in the workbook.
  cb1_row({});
  // Near the foot of the page the rest is filled and the count cleared, which makes the next party
  // open a new page. Otherwise it follows on the same one.
  if (r_.above(50)) {
    for (int i = r_.lines(); i <= 63; ++i) r_.line("");
    r_.set_lines(0);
  }
}

platform::text_report write_report(table::session& s, const party_options& o, table::area* cb1,
                                   const std::function<void(std::string_view)>& progress) {
  table::area& mr = data::open(s, "mr_trn");
  table::area& act = data::open(s, "actmst");
  table::area& items = data::open(s, "items");
  // The items by code, with their place in name order.
  struct item_info {
    size_t rank;
    std::string shortnm, name, showstk;
  };
  std::unordered_map<std::string, item_info> by_code;
  items.clear_filter();
  data::set_order(items, "item_desc");
  // The rank is the item's place in name order. The sums are later held in a map ordered by code,
  // and the rank is what brings them back to name order.
  size_t rank = 0;
  items.scan([&](table::area& a) {
    by_code.emplace(text_of(a, "item_code"),
                    item_info{rank++, text_of(a, "item_short"), text_of(a, "item_desc"),
                              text_of(a, "showstk")});
  });
  party_writer w(o, cb1);
  act.clear_filter();
  data::set_order(act, "act_name");
  struct party_row {
    std::string code, name, town;
  };
  std::vector<party_row> parties;
  const std::string chosen = base::alltrim(o.party);
  act.scan([&](table::area& a) {
    const std::string code = text_of(a, "am_code");
    if (!party_type(text_of(a, "am_type"))) return;
    if (o.one_party && code != chosen) return;
    parties.push_back({code, text_of(a, "am_name"), text_of(a, "am_town")});
  });
  const std::string one_item = base::alltrim(o.item);
  for (const party_row& p : parties) {
    if (progress) progress(p.name);
    std::map<std::string, sums> of_item;
    table::place_kept kept(mr);
    // The code is padded to the full 4 characters so that party "12" does not also pick up the
    // rows of "123".
    for (uint32_t r : ledger::rows_with_prefix(mr, "mrtacic", base::padr(p.code, 4))) {
      mr.go(r);
      // Every item the party has a row of, at any date; the sums of the period.
      sums& f = of_item[text_of(mr, "mrt_icode")];
      const base::date d = mr.day("mrt_date");
      // A row outside the period leaves its item with zero sums, which party() then drops.
      if (d.empty() || d < o.from || d > o.to) continue;
      const std::string io = base::upper(text_of(mr, "mrt_io"));
      const decimal q = number_of(mr, "mrt_qty"), v = number_of(mr, "mrt_amt");
      if (io == "I") {
        f.pq += q;
        f.pv += v;
      } else if (io == "O") {
        f.sq += q;
        f.sv += v;
      }
    }
    std::vector<std::pair<size_t, party_writer::item_line>> lines;
    for (const auto& [code, f] : of_item) {
      auto at = by_code.find(code);
      // Rows whose code has no item record are left out, as are items hidden from stock.
      if (at == by_code.end() || at->second.showstk == "N") continue;
      if (o.one_item && code != one_item) continue;
      lines.push_back({at->second.rank, {code, at->second.shortnm, at->second.name, f}});
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<party_writer::item_line> ordered;
    for (auto& l : lines) ordered.push_back(std::move(l.second));
    w.party(p.code, p.name, p.town, ordered);
  }
  if (progress) progress("Complet Report......");
  items.clear_filter();
  return w.finish();
}

}  // namespace

std::string party_report_text(table::session& s, const party_options& o, table::area* cb1,
                              const std::function<void(std::string_view)>& progress) {
  return write_report(s, o, cb1, progress).bytes();
}

std::filesystem::path stkrep3(table::session& s, const party_options& o, table::area* cb1,
                              const std::function<void(std::string_view)>& progress) {
  fill_party_codes(s);
  // This is the same file name that stkrep2 uses for the stock ledger.
  const auto path = platform::report_path("STKLGR2", "PRN");
  write_report(s, o, cb1, progress).save(path);
  return path;
}

}  // namespace vemo::stock::reports
