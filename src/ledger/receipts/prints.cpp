/*
 * Turns rec_mst entries into what the receipt form prints and lists. For one entry, print_of joins
 * the receipt to its actmst account, and print_variables flattens the result into named values for
 * the layout. The lists walk rec_mst in its recno order, skip deleted rows and look up the account
 * of each row they write. The list cursors and the one-row print driver are all created under the
 * name `tmp`. The deduction accounts are the one thing written back, and they go through a posting
 * document.
 */
#include "ledger/receipts/prints.h"

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using base::padl;
using table::area;
using table::value;

namespace {

// A column the table lacks reads as empty, so account_of works on an actmst without some of these
// fields.
std::string col(const area& a, std::string_view c) {
  return a.column(c) >= 0 ? alltrim(a.get(c).text()) : std::string();
}

}  // namespace

// `found` stays false, and the texts empty, when actmst is absent, the code is blank or no row has
// it. Callers test `found` before they trust `type`. A hit leaves actmst positioned on the
// account's row.
payer_account account_of(table::session& s, const std::string& code) {
  payer_account out;
  area* act = open_table_if_exists(s, "actmst", table::disk());
  if (!act || alltrim(code).empty()) return out;
  const uint32_t r = row_of_code(*act, "act_code", alltrim(code));
  if (!r) return out;
  act->go(r);
  out.found = true;
  out.type = col(*act, "am_type");
  out.sub = col(*act, "am_sub");
  out.name = col(*act, "am_name");
  out.add1 = col(*act, "am_add1");
  out.add2 = col(*act, "am_add2");
  out.add3 = col(*act, "am_add3");
  out.town = col(*act, "am_town");
  out.state = col(*act, "am_state");
  out.mobile = col(*act, "am_mobile");
  return out;
}

std::array<std::string, 6> address_block(const receipt& r, const payer_account& a) {
  std::vector<std::string> lines;
  auto add = [&](const std::string& t) {
    if (!alltrim(t).empty()) lines.push_back(alltrim(t));
  };
  // The outer trim drops the joining blank when the title or the name is empty.
  const std::string titled = alltrim(alltrim(a.sub) + " " + alltrim(a.name));
  if (a.found && debtor_or_creditor(a.type)) {
    add(titled);
    for (const std::string* t : {&a.add1, &a.add2, &a.add3, &a.town, &a.state}) add(*t);
  } else {
    add(alltrim(r.name).empty() ? titled : r.name);
    for (const std::string* t : {&r.add1, &r.add2, &r.add3}) add(*t);
  }
  std::array<std::string, 6> out;
  // At most six lines can be collected (the titled name and five address fields), so none is lost
  // here. Unused places at the bottom are filled with 35 blanks, which keeps AD_1 to AD_6 all
  // defined.
  for (size_t k = 0; k < out.size(); ++k)
    out[k] = base::padr(k < lines.size() ? lines[k] : std::string(), 35);
  return out;
}

receipt_print print_of(table::session& s, const receipt& r) {
  receipt_print p;
  p.r = r;
  const payer_account a = account_of(s, r.party);
  p.pty = a.name;
  p.tomob = a.mobile;
  p.ad = address_block(r, a);
  p.rupees = common::conv(r.amt - r.reb);
  return p;
}

// Each number is looked up separately, so gaps cost a search but add nothing. A `from` of zero or
// less ends the loop at once and gives an empty result.
std::vector<uint32_t> range_rows(area& m, const std::string& kind, long long from, long long to) {
  std::vector<uint32_t> out;
  for (long long n = from; n <= to && n > 0; ++n)
    if (const uint32_t at = find_entry(m, kind, n)) out.push_back(at);
  return out;
}

std::map<std::string, value> print_variables(const receipt_print& p) {
  std::map<std::string, value> v;
  // The rec_ columns go in under upper-case names, and none of them can collide with PTY, RUPEES
  // or the AD_ names added after.
  for (auto& [c, x] : master_row(p.r)) v[base::upper(c)] = x;
  v["PTY"] = value(p.pty);
  v["RUPEES"] = value(p.rupees);
  for (size_t k = 0; k < p.ad.size(); ++k) v["AD_" + std::to_string(k + 1)] = value(p.ad[k]);
  return v;
}

table::area& print_driver(table::session& s) {
  table::structure l;
  l.add("c", 'C', 1);
  area& tmp = s.create_cursor("tmp", l);
  tmp.append({{"c", value("1")}});
  tmp.go_top();
  return tmp;
}

std::string receipt_pdf(const std::string& kind, long long no) {
  return "\\xlsfile\\" + kind + std::to_string(no) + ".pdf";
}

std::string whatsapp_prefix(const receipt& r) { return r.kind + std::to_string(r.no); }

std::pair<std::string, std::string> deduction_accounts(table::session& s) {
  return {alltrim(data::setting(s, "setup", "ded_ac1")),
          alltrim(data::setting(s, "setup", "ded_ac2"))};
}

// setup is used as a one-row table: its first row is updated, or a row is appended when the table
// is empty. Balances and stock are switched off because only two account codes change.
void store_deduction_accounts(table::session& s, const std::string& ac1, const std::string& ac2) {
  posting p(s);
  area& st = p.table("setup");
  document doc;
  doc.balances = doc.stock = false;
  table_writes w{"setup"};
  const table::changes c = {{"ded_ac1", value(alltrim(ac1))}, {"ded_ac2", value(alltrim(ac2))}};
  st.go_top();
  if (st.eof())
    w.appends.push_back(c);
  else
    w.updates.emplace_back(st.recno(), c);
  doc.tables.push_back(std::move(w));
  p.post(doc);
}

table::area& list_cursor(table::session& s) {
  table::structure l;
  l.add("date", 'D', 8);
  l.add("rno", 'N', 6);
  l.add("mrno", 'N', 6);
  l.add("pty", 'C', 35);
  l.add("town", 'C', 35);
  l.add("camt", 'N', 12, 2);
  l.add("chqamt", 'N', 12, 2);
  l.add("chqno", 'C', 10);
  l.add("nart", 'C', 30);
  l.add("rebate", 'N', 10, 2);
  return s.create_cursor("tmp", l);
}

size_t fill_list(table::session& s, area& tmp, const list_request& q) {
  area& m = rec_mst(s);
  std::vector<uint32_t> rows;
  // The empty prefix takes in the whole order. Row numbers are gathered first, so that m is moved
  // only after the walk has ended.
  for_each_with_prefix(m, "recno", "", [&](uint32_t r, const std::string&) { rows.push_back(r); });
  size_t n = 0;
  for (uint32_t at : rows) {
    m.go(at);
    if (m.deleted()) continue;
    const receipt r = from_row(m);
    if (r.kind != q.kind) continue;
    // Both ends of the range count, whichever of the three fields is compared.
    const bool in = q.by == list_by::date     ? r.day >= q.fdt && r.day <= q.tdt
                    : q.by == list_by::number ? r.no >= q.from && r.no <= q.to
                                              : r.manual >= q.from && r.manual <= q.to;
    if (!in) continue;
    const payer_account a = account_of(s, r.party);
    std::string pty, town, nart = alltrim(r.nart);
    // A debtor or creditor is shown by account name and town. For another account the typed payer
    // and address take those columns, and the account name is added to the narration. Without an
    // account, pty and town stay blank.
    if (a.found && debtor_or_creditor(a.type)) {
      pty = a.name;
      town = a.town;
    } else if (a.found) {
      pty = alltrim(r.name);
      town = alltrim(alltrim(r.add1) + " " + alltrim(r.add2));
      nart = nart + " " + a.name;
    }
    // The net amount goes to one column only: 1000 with a rebate of 50 gives camt 950 and chqamt 0
    // in mode C, and the reverse in any other mode.
    const decimal net = r.amt - r.reb;
    const bool cash = r.mode == "C";
    tmp.append({{"date", value(r.day)},
                {"rno", value(q.by == list_by::manual ? r.manual : r.no)},
                {"mrno", value(r.manual)},
                {"pty", value(pty)},
                {"town", value(town)},
                {"camt", value(cash ? net : decimal())},
                {"chqamt", value(cash ? decimal() : net)},
                {"chqno", value(alltrim(r.chqno))},
                {"nart", value(nart)},
                {"rebate", value(r.reb)}});
    ++n;
  }
  tmp.go_top();
  return n;
}

table::area& fill_two_sided(table::session& s, base::date fdt, base::date tdt) {
  table::structure l;
  l.add("date", 'D', 8);
  l.add("rdate", 'D', 8);
  l.add("pdate", 'D', 8);
  l.add("rno", 'N', 6);
  l.add("pno", 'N', 6);
  l.add("rmno", 'N', 6);
  l.add("pmno", 'N', 6);
  l.add("rpty", 'C', 35);
  l.add("ppty", 'C', 35);
  l.add("rcash", 'N', 12, 2);
  l.add("pcash", 'N', 12, 2);
  l.add("rchqamt", 'N', 12, 2);
  l.add("pchqamt", 'N', 12, 2);
  l.add("rnart", 'C', 50);
  l.add("pnart", 'C', 50);
  area& tmp = s.create_cursor("tmp", l);
  area& m = rec_mst(s);
  std::vector<uint32_t> rows;
  for_each_with_prefix(m, "recno", "", [&](uint32_t r, const std::string&) { rows.push_back(r); });
  // in[0] holds the receipts and in[1] the payments, both still in recno order.
  std::vector<receipt> in[2];
  for (uint32_t at : rows) {
    m.go(at);
    if (m.deleted()) continue;
    receipt r = from_row(m);
    if (r.day < fdt || r.day > tdt) continue;
    if (r.kind == "R") in[0].push_back(std::move(r));
    else if (r.kind == "P") in[1].push_back(std::move(r));
  }
  for (const receipt& r : in[0]) {
    const bool cash = r.mode == "C";
    tmp.append({{"date", value(r.day)},
                {"rdate", value(r.day)},
                {"rno", value(r.no)},
                {"rpty", value(account_of(s, r.party).name)},
                {"rcash", value(cash ? r.amt : decimal())},
                {"rchqamt", value(cash ? decimal() : r.amt)},
                {"rnart", value(alltrim(r.nart))}});
  }
  // Receipt k was appended as row k + 1 of the new cursor, so payment k goes back to that row, and
  // payments beyond the receipts get new rows. With 1 receipt and 3 payments, row 1 holds both
  // sides and rows 2 and 3 a payment only. This works only because all receipts are appended
  // first.
  for (size_t k = 0; k < in[1].size(); ++k) {
    const receipt& r = in[1][k];
    if (k < in[0].size())
      tmp.go(static_cast<uint32_t>(k + 1));
    else
      tmp.append_blank();
    const bool cash = r.mode == "C";
    tmp.replace({{"date", value(r.day)},
                 {"pdate", value(r.day)},
                 {"pno", value(r.no)},
                 {"ppty", value(account_of(s, r.party).name)},
                 {"pcash", value(cash ? r.amt : decimal())},
                 {"pchqamt", value(cash ? decimal() : r.amt)},
                 {"pnart", value(alltrim(r.nart))}});
  }
  tmp.go_top();
  return tmp;
}

// The comparison is case-sensitive: "R" passes and "r" is refused.
std::string list_type_refusal(const std::string& type) {
  const std::string t = alltrim(type);
  return t == "R" || t == "P" ? "" : rp_only;
}
std::string list_date_refusal(base::date d, base::date org_fdt, base::date org_end) {
  return d.empty() || d < org_fdt || d > org_end ? out_of_year : "";
}
// A period of a single day passes.
std::string list_range_refusal(base::date fdt, base::date tdt) {
  return tdt < fdt ? invalid_range : "";
}
// Zero counts as not entered and is tested before the order, so 5 to 0 asks for the ending number
// instead of reporting a bad range.
std::string list_numbers_refusal(long long from, long long to) {
  if (from == 0) return enter_start;
  if (to == 0) return enter_end;
  if (to < from) return invalid_numbers;
  return {};
}

}  // namespace vemo::ledger::receipts
