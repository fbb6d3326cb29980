/*
 * Builds two despatch reports in the cursor desp. bills_by_party reads the period's bills once
 * into a map, parties walks the accounts in name order, and the report looks up each account's
 * bills and appends their rows; a bill whose party has no account row is thus not shown. desprep
 * also loads item names and sale lines beforehand and joins the lines to their bill. The tag pdno
 * is set as the order once the rows are in.
 */
#include "salesreports/analysis/despatch.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_number;
using frame::column_text;
using table::area;
using table::value;

namespace {

constexpr const char* cash = "0001";

struct bill {
  frame::doc_header h;
  std::string bc, tpt, grno;
  base::date grdt;
  decimal frt, ctrn, bags, cases;
};

// The period's bills that are not cancelled, by party, in imvrnum order.
std::unordered_map<std::string, std::vector<bill>> bills_by_party(table::session& s,
                                                                  base::date from, base::date to) {
  std::unordered_map<std::string, std::vector<bill>> out;
  area& mst = data::open(s, "billmst");
  table::place_kept kept(mst);
  mst.clear_filter();
  data::set_order(mst, "imvrnum");
  mst.scan([&](area& a) {
    // The braces fill bill by position, so a member added to the struct must be read at the same
    // place here.
    bill b{frame::read_header(a),           column_text(a, "im_bc"),
           column_text(a, "im_tpt"),        column_text(a, "im_grno"),
           frame::column_day(a, "im_grdt"), column_number(a, "im_frtpay"),
           column_number(a, "im_ctrn"),     column_number(a, "im_no_bags"),
           column_number(a, "im_no_case")};
    // Both ends belong to the period: 1 April to 30 April takes bills of either day. A bill
    // without a date is left out.
    if (frame::cancelled(b.h) || b.h.date.empty() || b.h.date < from || to < b.h.date) return;
    // std::move is only a cast, so ccode is still whole when the map is searched; the bill moves
    // inside push_back.
    out[b.h.ccode].push_back(std::move(b));
  });
  return out;
}

// fn(code, name, town) for the accounts taken, in name order.
template <class F>
void parties(table::session& s, bool marked, F&& fn) {
  area& act = data::open(s, "actmst");
  table::place_kept kept(act);
  act.clear_filter();
  data::set_order(act, "act_name");
  act.scan([&](area& a) {
    const std::string code = column_text(a, "am_code");
    // The column select is read only with marked set, and only a capital Y counts.
    if (code == cash || (marked && column_text(a, "select") != "Y")) return;
    fn(code, column_text(a, "am_name"), column_text(a, "am_town"));
  });
}

// Both reports share the alias, so running either closes the result of the other, and a reference
// to that must not be kept. The common columns come first and those in more follow them.
area& desp_cursor(table::session& s, std::vector<data::column> more) {
  if (s.find("desp")) s.close("desp");
  std::vector<data::column> cols = {{"code", 'C', 4}, {"pname", 'C', 50}, {"ptown", 'C', 35},
                                    {"bdt", 'D'},     {"bno", 'C', 7},    {"bamt", 'N', 12, 2},
                                    {"item", 'C', 50}};
  cols.insert(cols.end(), more.begin(), more.end());
  area& a = s.create_cursor("desp", data::layout(cols));
  a.add_order({"pdno", "pname+DTOS(bdt)+bno", ""});
  a.set_order("");
  return a;
}

}  // namespace

table::area& ptydesp_report(table::session& s, base::date from, base::date to, bool marked,
                            const std::string& tpt) {
  const auto bills = bills_by_party(s, from, to);
  area& out = desp_cursor(s, {{"ctrn", 'N', 5},
                              {"bags", 'N', 5},
                              {"case", 'N', 5},
                              {"amt", 'N', 12, 2},
                              {"tpt", 'C', 35},
                              {"grno", 'C', 10},
                              {"grdt", 'D'},
                              {"frt", 'N', 10, 2}});
  // A blank tpt takes bills of any transporter; otherwise the bill's whole text must match, before
  // it is cut to 35.
  const std::string only = base::alltrim(tpt);
  parties(s, marked,
          [&](const std::string& code, const std::string& name, const std::string& town) {
            const auto run = bills.find(code);
            if (run == bills.end()) return;
            for (const bill& b : run->second) {
              if (!only.empty() && b.tpt != only) continue;
              out.append({{"code", value(code)},
                          {"pname", value(name.substr(0, 50))},
                          {"ptown", value(town.substr(0, 35))},
                          {"bdt", value(b.h.date)},
                          {"bno", value((b.h.vr + b.h.sr + std::to_string(b.h.num)).substr(0, 7))},
                          {"bamt", value(b.h.net_amt)},
                          {"ctrn", value(b.ctrn)},
                          {"bags", value(b.bags)},
                          {"case", value(b.cases)},
                          {"tpt", value(b.tpt.substr(0, 35))},
                          {"grno", value(b.grno.substr(0, 10))},
                          {"grdt", value(b.grdt)},
                          {"frt", value(b.frt)}});
            }
          });
  out.set_order("pdno");
  out.go_top();
  return out;
}

table::area& desprep_report(table::session& s, base::date from, base::date to, bool marked,
                            const std::string& agtcd) {
  const auto bills = bills_by_party(s, from, to);
  std::unordered_map<std::string, std::string> names;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan(
        [&](area& a) { names.emplace(column_text(a, "item_code"), column_text(a, "item_desc")); });
  }
  using key = std::tuple<std::string, std::string, long>;
  std::map<key, std::vector<frame::sale_line>> lines;
  {
    frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
    // The dates are left empty, as the period is applied through the bills: the map also holds
    // lines of bills outside it, which the lookup below does not ask for.
    src.in_period({}, {}, [&](const frame::sale_line& l) {
      lines[{l.vr, l.sr, l.num}].push_back(l);
    });
  }
  area& out = desp_cursor(s, {{"size", 'C', 20},
                              {"bags", 'N', 5, 1},
                              {"qty", 'N', 10, 2},
                              {"rate", 'N', 10, 2},
                              {"disc", 'N', 5, 2},
                              {"amt", 'N', 12, 2},
                              {"gstrt", 'N', 5, 2},
                              {"gstamt", 'N', 12, 2}});
  const std::string only = base::alltrim(agtcd);
  parties(s, marked,
          [&](const std::string& code, const std::string& name, const std::string& town) {
            const auto run = bills.find(code);
            if (run == bills.end()) return;
            for (const bill& b : run->second) {
              // Cash bills are passed over here and not in bills_by_party, since ptydesp lists
              // them too.
              if (b.bc == "C" || (!only.empty() && b.h.agent != only)) continue;
              const auto ls = lines.find({b.h.vr, b.h.sr, b.h.num});
              // A bill without sale lines gives no row here, while ptydesp still shows it.
              if (ls == lines.end()) continue;
              // Padding the number to five keeps text order equal to number order within a series:
              // kind S, series A and number 42 give SA   42. With a blank series the trim takes
              // the padding away again, giving S42.
              const std::string bno =
                  (b.h.vr + base::alltrim(b.h.sr + base::padl(std::to_string(b.h.num), 5)))
                      .substr(0, 7);
              for (const frame::sale_line& l : ls->second) {
                // An item code not found in items gives a blank item text, not a missing row.
                const auto it = names.find(l.icode);
                // bamt repeats on each line of the bill: three lines of a bill of 1000.00 add up
                // to 3000.00, so it must not be summed over rows. gstrt adds the three rates, so 9
                // + 9 + 0 and 0 + 0 + 18 both show as 18.
                out.append(
                    {{"code", value(code)},
                     {"pname", value(name.substr(0, 50))},
                     {"ptown", value(town.substr(0, 35))},
                     {"bdt", value(b.h.date)},
                     {"bno", value(bno)},
                     {"bamt", value(b.h.net_amt)},
                     {"item", value(it == names.end() ? std::string() : it->second.substr(0, 50))},
                     {"size", value(l.idesc.substr(0, 20))},
                     {"bags", value(l.bags)},
                     {"qty", value(l.qty)},
                     {"rate", value(base::round(l.rate, 2))},
                     {"disc", value(l.disc)},
                     {"amt", value(l.amt)},
                     {"gstrt", value(l.sgstrt + l.cgstrt + l.igstrt)},
                     {"gstamt", value(l.sgstamt + l.cgstamt + l.igstamt)}});
              }
            }
          });
  out.set_order("pdno");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
