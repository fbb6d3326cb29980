/*
 * Prepares what the cheque prints show: the amount in words, named values for a layout, cursors to
 * run a report over and the checks of the ranges typed. Cheques come from cheque_rows and account
 * details from actmst, looked up by payee code. The back side is read, may be changed, and is put
 * back by store_back_side, which alone here writes to a stored table and does so through a
 * posting. The functions that build a cursor leave it on its first record, ready for a report.
 */
#include "ledger/cheques/prints.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::ledger::cheques {

using base::alltrim;
using table::area;
using table::value;

// Fills lines word by word up to 60 characters and never splits a word. The result is none when a
// third line would be needed, so a caller must test it before use.
std::optional<words> cheque_words(const base::decimal& amount) {
  words w;
  w.rupees = alltrim(common::conv(amount));
  // Starts with one empty line so that lines[0] exists even when there are no words.
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < w.rupees.size()) {
    size_t end = w.rupees.find(' ', at);
    if (end == std::string::npos) end = w.rupees.size();
    const std::string word = w.rupees.substr(at, end - at);
    at = end + 1;
    // Two spaces in a row give an empty word, which would otherwise add a stray space.
    if (word.empty()) continue;
    std::string& line = lines.back();
    if (line.empty())
      line = word;
    else if (line.size() + 1 + word.size() <= 60)
      line += " " + word;
    else
      lines.push_back(word);
  }
  if (lines.size() > 2) return std::nullopt;
  w.rp1 = lines[0];
  if (lines.size() > 1) w.rp2 = lines[1];
  return w;
}

// Throws when the words need more than two lines, so a cheque is not printed with its amount cut
// short.
std::map<std::string, value> handover(const cheque& c, const bank_setup& b) {
  const auto w = cheque_words(c.pamt);
  if (!w) throw base::failure(words_too_long);
  return {{"CNO", value(c.cno)},           {"DBCODE", value(c.dbcode)},
          {"DBKNAME", value(c.dbkname)},   {"PCODE", value(c.pcode)},
          {"PDESC", value(c.pdesc)},       {"PDATE", value(c.pdate)},
          {"PCHQNO", value(c.pchqno)},     {"PAMT", value(c.pamt)},
          {"PACPAY", value(c.pacpay)},     {"CHQ_NARR", value(c.chq_narr)},
          {"VNO", value(c.vno)},           {"BCODE", value(b.bcode)},
          {"BNAME", value(b.bname)},       {"BK_ACODE", value(b.bk_acode)},
          {"BK_NAME", value(b.bk_name)},   {"BK_ACNO", value(b.bk_acno)},
          {"BK_STAMP", value(b.bk_stamp)}, {"BK_AUTH", value(b.bk_auth)},
          {"BK_POST", value(b.bk_post)},   {"RUPEES", value(w->rupees)},
          {"RP1", value(w->rp1)},          {"RP2", value(w->rp2)}};
}

// One record makes the report run once; the cheque's own values travel in the map of handover, not
// in this row.
table::area& cheque_driver(table::session& s) {
  table::structure l;
  l.add("c", 'C', 1);
  area& t = s.create_cursor("tmpchq", l);
  t.append({{"c", value("1")}});
  t.go_top();
  return t;
}

// Both ends are included, and the result is in entry order, not number order. A `from` above `to`
// gives an empty list.
std::vector<std::pair<uint32_t, cheque>> range_of(table::session& s, const std::string& bank,
                                                  long long from, long long to) {
  std::vector<std::pair<uint32_t, cheque>> out;
  for (auto& [r, c] : cheque_rows(s))
    if (c.dbcode == alltrim(bank) && c.pchqno >= from && c.pchqno <= to) out.emplace_back(r, c);
  return out;
}

std::string range_refusal(const std::string& from, const std::string& to, bool last) {
  if (!last) return alltrim(from).empty() ? enter_start_no : "";
  if (alltrim(to).empty()) return enter_end_no;
  // Compared as numbers: 9 to 10 is accepted, though as text "9" sorts after "10". Equal ends are
  // allowed and select one number.
  if (base::decimal::val(alltrim(to)) < base::decimal::val(alltrim(from))) return invalid_no_range;
  return {};
}

back_side back_side_of(table::session& s, const std::string& pcode) {
  back_side b;
  area& act = open_table(s, "actmst", table::disk());
  const uint32_t r = row_of_code(act, "act_code", alltrim(pcode));
  // An unknown code returns with found still unset, which tells it apart from an account with
  // blank details.
  if (!r) return b;
  act.go(r);
  // A column the table lacks reads as empty.
  auto t = [&](const char* c) { return act.column(c) >= 0 ? alltrim(act.text(c)) : std::string(); };
  // The first column wins and the second is used only when it is blank. store_back_side writes the
  // first ones, so details saved there take precedence afterwards.
  auto either = [&](const char* a, const char* other) {
    const std::string x = t(a);
    return x.empty() ? t(other) : x;
  };
  b.found = true;
  b.name = t("am_name");
  b.bank = either("am_banknm", "am_pbank");
  b.acno = either("am_bad1", "am_pbkacno");
  b.ifsc = either("am_bad2", "am_pbkifsc");
  b.branch = t("am_bad3");
  return b;
}

void store_back_side(table::session& s, const std::string& pcode, const back_side& b) {
  posting p(s);
  area& act = p.table("actmst");
  const uint32_t r = row_of_code(act, "act_code", alltrim(pcode));
  if (!r) return;
  document doc;
  // Only descriptive columns change, so there are no balances or stock to bring up to date.
  doc.balances = doc.stock = false;
  table_writes w{"actmst"};
  table::changes c;
  // Name and heading are not stored. A field cleared by the user is written blank, after which
  // back_side_of falls back to the second column where there is one.
  for (const auto& [col, v] : std::vector<std::pair<const char*, std::string>>{
           {"am_banknm", b.bank}, {"am_bad1", b.acno}, {"am_bad2", b.ifsc}, {"am_bad3", b.branch}})
    if (act.column(col) >= 0) c.emplace_back(col, value(base::upper(alltrim(v))));
  if (c.empty()) return;
  w.updates.emplace_back(r, c);
  doc.tables.push_back(std::move(w));
  p.post(doc);
}

std::map<std::string, value> back_side_variables(const back_side& b) {
  return {{"REM1", value(alltrim(b.heading))}, {"REM2", value(alltrim(b.name))},
          {"REM3", value(alltrim(b.bank))},    {"REM4", value(alltrim(b.acno))},
          {"REM5", value(alltrim(b.ifsc))},    {"REM6", value(alltrim(b.branch))}};
}

table::area& fill_register(table::session& s, const std::string& bank, base::date dt1,
                           base::date dt2) {
  table::structure l;
  l.add("srn", 'N', 5);
  l.add("date", 'D', 8);
  l.add("pname", 'C', 60);
  l.add("ptown", 'C', 25);
  l.add("chqno", 'N', 8);
  l.add("pamt", 'N', 12, 2);
  area& t = s.create_cursor("chqlist", l);
  std::vector<cheque> picked;
  // Both dates are included.
  for (auto& [r, c] : cheque_rows(s))
    if (c.dbcode == alltrim(bank) && c.pdate >= dt1 && c.pdate <= dt2) picked.push_back(c);
  // Stable, so cheques of the same day keep their entry order.
  std::stable_sort(picked.begin(), picked.end(),
                   [](const cheque& a, const cheque& b) { return a.pdate < b.pdate; });
  area& act = open_table(s, "actmst", table::disk());
  long long n = 0;
  for (const cheque& c : picked) {
    // Stands alone when the payee's account is not found; otherwise name and town go in front of
    // it.
    std::string pname = alltrim(c.chq_narr);
    if (const uint32_t r = row_of_code(act, "act_code", alltrim(c.pcode))) {
      act.go(r);
      pname = alltrim(alltrim(act.text("am_name")) + " " + alltrim(act.text("am_town"))) + " " +
              alltrim(c.chq_narr);
    }
    // Numbered after the sort, so srn runs in the order of the register.
    t.append({{"srn", value(++n)},
              {"date", value(c.pdate)},
              {"pname", value(pname)},
              {"chqno", value(c.pchqno)},
              {"pamt", value(c.pamt)}});
  }
  t.go_top();
  return t;
}

// `last` selects which of the two dates is checked, and dt1 matters only for the end date.
std::string register_date_refusal(base::date d, bool last, base::date dt1,
                                  const runtime::context& ctx) {
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  const bool out = d < ctx.year.org_fdt || d > end;
  // Emptiness is tested before the year limits, so a blank date gets its own message.
  if (!last) return d.empty() ? enter_start_date : out ? start_out_of_year : "";
  if (d.empty()) return enter_end_date;
  if (out) return end_out_of_year;
  // An end equal to the start passes, giving a register of one day.
  if (d < dt1) return end_before_start;
  return {};
}

}  // namespace vemo::ledger::cheques
