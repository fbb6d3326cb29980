/*
 * Shows an account's ledger from the books of a chosen company and year. The lists of companies
 * and years offer the choice; any_year::open then opens that year's account and voucher tables as
 * lactmst and lvtrn, which the later functions look up in the session by these names. newlgr
 * writes the account's year to the cursor tmp2, and multiact copies tmp2 to tmplgr and gathers the
 * party's details, so the order is open, newlgr, multiact. When the tables are not open, newlgr
 * and any_legs return empty results instead of failing.
 */
#include "ledger/books/anyact.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

// A column missing from the table reads as empty text, so tables with fewer columns can be shown
// too.
std::string text_of(table::area& a, const char* col) {
  return a.column(col) >= 0 ? alltrim(a.get(col).text()) : std::string();
}

decimal absolute(const decimal& x) { return x.sign() < 0 ? -x : x; }

// An existing cursor is handed back with its rows, so the caller has to empty it.
table::area& tmp2_cursor(table::session& s) {
  if (table::area* a = s.find("tmp2")) return *a;
  return s.create_cursor("tmp2", data::layout({{"date2", 'D'},
                                               {"typ2", 'C', 2},
                                               {"vno2", 'N', 6},
                                               {"desc2", 'C', 150},
                                               {"dr2", 'N', 16, 2},
                                               {"cr2", 'N', 16, 2},
                                               {"bal2", 'N', 16, 2},
                                               {"dc2", 'C', 2}}));
}

}  // namespace

// Sorted by name; the stable sort leaves companies of equal name in the order they were read. The
// table is opened under an alias of its own and closed by that alias.
std::vector<company_entry> company_list(table::session& s) {
  std::vector<company_entry> out;
  table::area& c = data::open(s, "company", "any_company");
  c.set_order("");
  for (c.go_top(); !c.eof(); c.skip()) {
    const std::string code = rtrim(c.get("org_code").text());
    const std::string name = rtrim(c.get("org_name").text());
    out.push_back({code, name, padr(code, 8) + " | " + name});
  }
  s.close("any_company");
  std::stable_sort(out.begin(), out.end(),
                   [](const company_entry& a, const company_entry& b) { return a.name < b.name; });
  return out;
}

std::vector<std::string> year_list(table::session& s, std::string_view code) {
  std::vector<std::pair<std::string, std::string>> keyed;
  table::area& y = data::open(s, "fin_year", "any_fin_year");
  y.set_order("");
  const std::string want = alltrim(code);
  for (y.go_top(); !y.eof(); y.skip()) {
    const std::string c = y.get("org_code").text();
    if (alltrim(c) != want) continue;
    const std::string fy = y.get("org_fy").text();
    // The sort key is the code and the year as stored. With equal codes the descending sort puts
    // the latest year first: 2023-2024 comes before 2022-2023.
    keyed.emplace_back(c + fy, alltrim(fy));
  }
  s.close("any_fin_year");
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

// The year runs from 1 April to 31 March. "2023-2024" gives 1 April 2023 to 31 March 2024, the
// second year being read from the sixth character on. A shorter text, or one without a usable
// second year, takes the year after the first. Without a first year both dates are empty.
std::pair<base::date, base::date> year_dates(std::string_view org_fy) {
  const std::string t = alltrim(org_fy);
  const int first = first_year(t);
  int second = 0;
  if (t.size() >= 9 && first > 0) second = first_year(t.substr(5, 4));
  if (first <= 0) return {};
  return {base::date(first, 4, 1), base::date(second > 0 ? second : first + 1, 3, 31)};
}

any_year::any_year(table::session& s, table::filesystem& fs) : s_(s), tables_(s, "l", fs) {}

// Leaves both tables open or neither. The year opened before is closed at the start, so it is gone
// even when the new folder is not found.
void any_year::open(std::string_view org_code, std::string_view org_fy) {
  tables_.close();
  const int first = first_year(org_fy);
  const auto folder = year_folder(s_.program_folder(), org_code, first);
  if (!folder)
    throw table::table_error(year_unreadable + alltrim(org_code) + "\\" + std::to_string(first) +
                             "\\actmst.dbf");
  try {
    data::set_order(tables_.open_as(*folder, "actmst", "lactmst"), "act_code");
    data::set_order(tables_.open_as(*folder, "vou_trn", "lvtrn"), "acdtn");
  } catch (...) {
    // A failure may come after the first table was opened; closing it keeps later lookups from
    // meeting accounts without their vouchers.
    tables_.close();
    throw;
  }
}

// Lists the opening balance, dated `ofdt`, and then the account's legs without any limit of dates.
// tmp2 is emptied first, so an unknown code leaves it without rows.
any_totals newlgr(table::session& s, std::string_view code_in, base::date ofdt) {
  any_totals t;
  table::area& m = tmp2_cursor(s);
  m.zap();
  table::area* act = s.find("lactmst");
  table::area* vou = s.find("lvtrn");
  const std::string code = padr(alltrim(code_in), 4);
  decimal b;
  // Reads the running balance `b` by reference, so `b` must already include the entry when this is
  // called. An opening of 300 CR followed by a debit of 500 gives a second row with dr2 500, bal2
  // 200 and dc2 DR, and totals of 500 debit and 300 credit.
  auto put = [&](base::date d, const std::string& type, long long no, const std::string& desc,
                 const decimal& dr, const decimal& cr) {
    t.dr += dr;
    t.cr += cr;
    t.bal = absolute(b);
    t.dc = b.sign() > 0 ? "DR" : b.sign() < 0 ? "CR" : "";
    m.append({{"date2", value(d)},
              {"typ2", value(type)},
              {"vno2", decimal(no)},
              {"desc2", value(desc.substr(0, std::min<std::size_t>(desc.size(), 150)))},
              {"dr2", dr},
              {"cr2", cr},
              {"bal2", t.bal},
              {"dc2", value(t.dc)}});
  };
  if (act && vou) {
    data::set_order(*act, "act_code");
    if (act->seek(value(code))) {
      b = act->get("am_obal").number();
      // A zero opening gets no row. If no legs follow either, the totals keep their initial
      // values.
      if (!b.is_zero())
        put(ofdt, "OP", 0, "OPENING BALANCE: ", b.sign() > 0 ? b : decimal(),
            b.sign() < 0 ? -b : decimal());
      data::set_order(*vou, "acdtn");
      each_leg(*vou, code, [&](const account_leg& g) {
        b += g.debit ? g.amt : -g.amt;
        put(g.date, g.type, g.no, (g.debit ? "TO " : "BY ") + alltrim(g.desc),
            g.debit ? g.amt : decimal(), g.debit ? decimal() : g.amt);
      });
    }
  }
  m.go_top();
  return t;
}

// Does for the tables of any_year what other_legs does for the open year, with the account's name
// and town sharing 55 characters. Unopened tables or a voucher not found give five empty lines.
std::array<std::string, 5> any_legs(table::session& s, const voucher_key& k,
                                    std::string_view own_in, std::string_view cash_in) {
  std::array<std::string, 5> out;
  table::area* act = s.find("lactmst");
  table::area* vou = s.find("lvtrn");
  if (!act || !vou) return out;
  const std::string own = rtrim(own_in), cash = rtrim(cash_in);
  data::set_order(*vou, "vtdtypno");
  std::vector<uint32_t> rows;
  // The walk relies on the order set above to keep a voucher's legs together, and ends at the
  // first row with another day, type or number.
  if (vou->seek(value(k.text())))
    for (; !vou->eof() && vou->get("vou_date").day() == k.day &&
           rtrim(vou->get("vou_type").text()) == k.type &&
           vou->get("vou_no").number() == decimal(k.no);
         vou->skip())
      rows.push_back(vou->recno());
  data::set_order(*act, "act_code");
  std::size_t next = 0;
  for (uint32_t r : rows) {
    vou->go(r);
    const std::string code = rtrim(vou->get("vou_acode").text());
    // Passed over before the own account is tested, so the ledger of the cash account itself gets
    // no clearing line.
    if (code == cash) continue;
    const base::date clear =
        vou->column("vou_cleaon") >= 0 ? vou->get("vou_cleaon").day() : base::date();
    const std::string cleared = clear.empty() ? "" : "Clear on " + clear.dmy();
    if (code == own) {
      out[4] = cleared;
      continue;
    }
    // After four lines the loop goes on, since the own leg may still come.
    if (next >= 4) continue;
    // The line is used up even when the account is not found, and then stays empty.
    std::string& l = out[next++];
    if (!act->seek(value(padr(code, 4)))) continue;
    std::string who = text_of(*act, "am_name") + " " + text_of(*act, "am_town");
    who = padr(who.substr(0, std::min<std::size_t>(who.size(), 55)), 55);
    l = who + " " + amount_text(vou->get("vou_amt").number()) + " " +
        rtrim(vou->get("vou_dc").text()) + "  " + cleared;
  }
  // Puts back the order that any_year::open set. The early return above comes before the order is
  // changed and needs no such step.
  data::set_order(*vou, "acdtn");
  return out;
}

party_switches party_switches_of(table::session& s) {
  // The values are given by position, so their order has to follow that of the members. A setting
  // other than exactly "Y" counts as off.
  return {data::setting(s, "stamp", "partyadd") == "Y",
          data::setting(s, "stamp", "partytin") == "Y", data::setting(s, "stamp", "partyph") == "Y",
          data::setting(s, "stamp", "partypan") == "Y"};
}

// Needs newlgr to have filled tmp2; without that cursor tmplgr stays empty and both sums stay at
// zero. build_actdet makes a cursor of the same name with fewer columns, so the one that ran last
// decides the layout a reader finds.
multiact_vars multiact(table::session& s, std::string_view code, const party_switches& sw) {
  multiact_vars v;
  table::area& lgr = s.create_cursor("tmplgr", data::layout({{"date", 'D'},
                                                             {"dc", 'C', 2},
                                                             {"desc", 'C', 80},
                                                             {"dr", 'N', 16, 2},
                                                             {"cr", 'N', 16, 2},
                                                             {"netbal", 'N', 16, 2},
                                                             {"type", 'C', 2},
                                                             {"vou_date", 'D'},
                                                             {"vou_type", 'C', 2},
                                                             {"vou_no", 'N', 6},
                                                             {"ctag", 'N', 1},
                                                             {"mark", 'C', 1},
                                                             {"markref", 'C', 60}}));
  if (table::area* t = s.find("tmp2")) {
    // tmp2 goes back to its record after the copy; 0 marks a cursor that stood at end of file.
    const uint32_t at = t->eof() ? 0 : t->recno();
    for (t->go_top(); !t->eof(); t->skip()) {
      const std::string desc = rtrim(t->get("desc2").text());
      // desc2 holds 150 characters and desc 80, so a longer description is cut here.
      lgr.append({{"date", t->get("date2")},
                  {"vou_type", t->get("typ2")},
                  {"vou_no", t->get("vno2")},
                  {"desc", value(desc.substr(0, std::min<std::size_t>(desc.size(), 80)))},
                  {"dr", t->get("dr2")},
                  {"cr", t->get("cr2")},
                  {"netbal", t->get("bal2")},
                  {"dc", t->get("dc2")}});
      v.ttdr += t->get("dr2").number();
      v.ttcr += t->get("cr2").number();
    }
    if (at) t->go(at);
  }
  lgr.go_top();
  table::area* act = s.find("lactmst");
  if (act) {
    data::set_order(*act, "act_code");
    if (act->seek(value(padr(alltrim(code), 4)))) {
      v.actcd = text_of(*act, "am_code");
      v.actnm = text_of(*act, "am_name");
      v.email = text_of(*act, "am_email");
      v.ptyname = alltrim(text_of(*act, "am_sub") + " " + text_of(*act, "am_name"));
      // The blank after the town stays even when nothing follows. Town "Surat", PIN 395001 and
      // state "Gujarat" give "Surat  PIN : 395001 [ Gujarat ]".
      v.ptytown = text_of(*act, "am_town") + " ";
      if (const std::string pin = text_of(*act, "am_pin"); !pin.empty())
        v.ptytown += " PIN : " + pin;
      if (const std::string st = text_of(*act, "am_state"); !st.empty())
        v.ptytown += " [ " + st + " ]";
      if (sw.add)
        v.ptyadd = alltrim(text_of(*act, "am_add1") + " " + text_of(*act, "am_add2") + " " +
                           text_of(*act, "am_add3"));
      if (const std::string tin = text_of(*act, "am_tin"); sw.tin && !tin.empty())
        v.ptin = "TIN: " + tin;
      if (sw.phone) {
        std::string p = text_of(*act, "am_ph_no") + " " + text_of(*act, "am_mobile");
        if (!v.email.empty()) p += " E-mail: " + v.email;
        // The trim turns absent numbers into empty text, so that no bare "Ph: " is shown. v.email
        // itself is filled whether or not the phone switch is on.
        p = alltrim(p);
        if (!p.empty()) v.pphone = "Ph: " + p;
      }
      // Date of birth and district are appended to the PAN text, so they appear just for an
      // account that has a PAN.
      if (const std::string pan = text_of(*act, "am_pan"); sw.pan && !pan.empty()) {
        v.ppan = "PAN: " + pan;
        if (act->column("am_dob") >= 0 && !act->get("am_dob").day().empty())
          v.ppan += " DOB: " + act->get("am_dob").day().dmy();
        if (const std::string d = text_of(*act, "am_itdist"); !d.empty()) v.ppan += " Dist. " + d;
      }
    }
  }
  return v;
}

}  // namespace vemo::ledger::books
