/*
 * Prepares one challan for printing and picks its layout, copy label and mail subject.
 * prepare_challan_print collects header, company and party values in one map by column name; the
 * party's are written after the header's and replace any of the same name. It loads the lines into
 * tmpsale, merges them in memory if a printset switch asks for it, and writes the result back, so
 * the earlier content of tmpsale is lost.
 */
#include "orders/challan/print.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "orders/challan/store.h"
#include "platform/report_layout.h"

namespace vemo::orders::challan {

namespace {

using base::decimal;
using table::area;
using table::value;

// A missing printset table counts as switched off, as does any setting other than "Y".
bool switch_on(table::session& s, const char* col) {
  return s.exists("printset") && data::setting(s, "printset", col) == "Y";
}

// A column that is absent or not a number reads as 0, so the totals and merges work on rows that
// lack it.
decimal num(const table::row& r, const char* col) {
  const auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number() : decimal();
}
std::string txt(const table::row& r, const char* col) {
  const auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::text ? it->second.text() : std::string();
}
// Adds to columns the row already has and creates none, since the row is later appended to tmpsale
// column by column.
void add(table::row& r, const char* col, const decimal& d) {
  if (r.count(col)) r[col] = value(num(r, col) + d);
}

// A size as the saw-mill order compares it: eight wide with two decimals.
std::string size_key(const table::row& r) {
  // Padding on the left makes text order follow number order: "    9.00" sorts before "   10.50",
  // while the bare "10.50" would come before "9.00".
  std::string k;
  for (const char* c : {"ID_INCH1", "ID_INCH2", "ID_MM1"})
    k += base::padl(num(r, c).rescale(2).str(2), 8);
  return k;
}

}  // namespace

challan_print prepare_challan_print(table::session& s, const runtime::context& ctx,
                                    std::string_view kind, long num_) {
  challan_print out;
  area& cm = data::open(s, "chlmst");
  const uint32_t at = row_of(cm, kind, num_);
  if (at == 0) return out;
  cm.go(at);
  out.found = true;
  out.num = num_;
  auto& vars = out.vars;
  for (auto& [k, v] : cm.scatter(true)) vars[k] = v;
  out.date = cm.day("im_date");
  gst::company_values(ctx, vars);

  // The party's columns, blank when it is not in the master (the layouts' own
  // always there).
  for (const char* c : {"AM_NAME", "AM_ADD1", "AM_ADD2", "AM_TOWN", "AM_GSTIN", "AM_EMAIL"})
    vars[c] = value(std::string());
  area& act = data::open(s, "actmst");
  const std::string party = cm.text("im_ccode");
  const uint32_t row = party.empty() ? 0 : ledger::row_of_code(act, "act_code", party);
  if (row) {
    act.go(row);
    for (auto& [k, v] : act.scatter(true)) vars[k] = v;
  } else {
    // With no party row, each column of the master still gets an empty value of its own type, so a
    // layout finds a number, date, logical or text where it expects one.
    for (const table::field& f : act.layout().fields())
      vars[base::upper(f.name)] = f.type == 'N' || f.type == 'F'
                                      ? value(decimal())
                                      : f.type == 'D' ? value(base::date())
                                                      : f.type == 'L' ? value(false) : value(std::string());
  }
  out.email = row ? base::alltrim(act.text("am_email")) : std::string();
  const bool cash = !party.empty() && party == base::alltrim(ctx.company.org_cc);
  vars["PTY"] = value(cash ? base::alltrim(cm.text("im_pty"))
                           : row ? base::alltrim(act.text("am_name")) : std::string());

  // The lines in stored order, with the item master's names, merged as asked.
  area& tmp = s.select("tmpsale");
  tmp.zap();
  area* cd = data::open_if_exists(s, "chldata");
  if (cd) {
    const std::string k = base::padr(kind, 1);
    const decimal n(static_cast<long long>(num_));
    // Lines are matched on both kind and number. id_vr is read untrimmed to compare with the
    // padded kind at the same length, and k and n are captured by value, so the test holds its own
    // copies.
    gst::document_lines doc{"idvrnum", value(key_of(kind, num_)), [k, n](const area& a) {
                              return a.text("id_vr", table::trimmed::none) == k &&
                                     a.number("id_num") == n;
                            }};
    gst::line_items fill;
    fill.items = data::open_if_exists(s, "items");
    fill.print = true;
    gst::load_lines(*cd, doc, tmp, fill);
  }
  // The saw-mill switch takes precedence: with both on, lines merge by size and club_qty has no
  // effect.
  const bool saw = switch_on(s, "sawsize"), club = !saw && switch_on(s, "club_qty");
  std::vector<table::row> printed;
  decimal ttamt, ttqty, taxamt;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    table::row line = tmp.scatter(true);
    const decimal qty = num(line, "ID_QTY"), amt = num(line, "ID_AMT"),
                  tax = num(line, "ID_TAXAMT");
    // Totals are taken from each line before any merging, so they are the same whichever switch is
    // on.
    ttamt += amt, ttqty += qty, taxamt += tax;
    // With both switches off this stays at the end, and each line becomes a printed row of its
    // own.
    auto same = printed.end();
    if (saw)
      same = std::find_if(printed.begin(), printed.end(), [&](const table::row& p) {
        return num(p, "ID_INCH1") == num(line, "ID_INCH1") &&
               num(p, "ID_INCH2") == num(line, "ID_INCH2") && num(p, "ID_MM1") == num(line, "ID_MM1");
      });
    else if (club)
      same = std::find_if(printed.begin(), printed.end(), [&](const table::row& p) {
        return txt(p, "ID_ICODE") == txt(line, "ID_ICODE") &&
               num(p, "ID_RATE") == num(line, "ID_RATE") &&
               base::rtrim(txt(p, "ID_IDESC")) == base::rtrim(txt(line, "ID_IDESC"));
      });
    if (same == printed.end()) {
      // The line is moved away here, so the loop has to go on to the next one without touching it
      // again.
      printed.push_back(std::move(line));
      continue;
    }
    // A merged row keeps the first line's other columns, its rate among them, and sums these:
    // quantities 5 and 3 with amounts 500 and 300 print as 8 and 800. Pieces are summed in the
    // saw-mill mode only.
    if (saw) add(*same, "ID_PCS", num(line, "ID_PCS"));
    add(*same, "ID_QTY", qty);
    add(*same, "ID_AMT", amt);
    add(*same, "ID_TAXAMT", tax);
    // The merged row names the last line's item.
    for (const char* c : {"OLDCD", "ID_INAME", "ID_SHORT"})
      if (line.count(c)) (*same)[c] = line[c];
  }
  if (saw) {
    // Rows whose sizes agree to two decimals keep their stored order. Serial numbers are given
    // after the sort, so they run in printed order.
    std::stable_sort(printed.begin(), printed.end(), [](const table::row& a, const table::row& b) {
      return size_key(a) < size_key(b);
    });
    long sn = 0;
    for (table::row& r : printed)
      if (r.count("SN")) r["SN"] = value(decimal(static_cast<long long>(++sn)));
  }
  tmp.zap();
  for (const table::row& r : printed) {
    table::changes c;
    // scatter returned the names in upper case; they go back to lower case for the append.
    for (const auto& [k, v] : r) c.emplace_back(base::lower(k), v);
    tmp.append(c);
  }
  tmp.go_top();

  vars["TTAMT"] = value(ttamt);
  vars["TTQTY"] = value(ttqty);
  vars["TAXAMT"] = value(taxamt);
  // The words cover the header's net plus the GST summed from the lines: 1000.00 and 50.00 are
  // written out as 1050.00.
  vars["RUPEES"] = value(common::conv(cm.number("im_net_amt") + taxamt));
  return out;
}

std::string copy_label(int copy) {
  return copy == 1 ? "Origional For Receipient" : copy == 2 ? "Second For Supplier" : "";
}

print_layout challan_layout(const std::string& folder, std::string_view kind, bool full_page) {
  if (kind == "C") {
    // Kind C uses chlprn1 when the folder has it, yet neither of its layouts is labelled. For the
    // other kinds, finding the numbered layout is what turns on the labelled copies.
    const bool own = platform::find_layout(folder, "chlprn1").has_value();
    return {own ? "chlprn1" : "chlprn", false};
  }
  const char* labelled = full_page ? "gchlprn3" : "gchlprn1";
  if (platform::find_layout(folder, labelled)) return {labelled, true};
  // The fallback name is returned without looking whether the folder holds it, so the caller has
  // to handle a layout that is not there.
  return {full_page ? "gchlprn2" : "gchlprn", false};
}

std::string mail_subject(std::string_view kind, long num, const base::date& day) {
  return "Challan " + std::string(kind) + "-" + std::to_string(num) + " Dated " + day.dmy();
}

}  // namespace vemo::orders::challan
