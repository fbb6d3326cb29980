/*
 * Finds the voucher lines that need a statutory form and writes form numbers and buyers back into
 * them. form_accounts() decides which accounts count, form_lines() gathers and sorts their lines,
 * and voucher_legs() opens up the whole voucher behind a line when its party is wanted. The two
 * writing functions build record updates and hand them to post_updates(), which makes one document
 * of them.
 */
#include "vat/registers/form_track.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/text.h"
#include "ledger/books/account_legs.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat {

namespace {

// A sale's form line is a credit and a purchase's a debit; a lower-case letter counts as well, an
// empty one fits neither.
bool line_side(form_side side, const std::string& dc) {
  return base::upper(dc) == (side == form_side::sale ? "C" : "D");
}

bool status_fits(form_status st, const std::string& form) {
  return st == form_status::both || (st == form_status::pending) == form.empty();
}

// std::tie holds references into l, so the key may be compared only while the line exists. The
// record number comes last and separates lines of the same voucher.
auto key_of(const form_line& l) { return std::tie(l.day, l.type, l.no, l.recno); }

// With no updates nothing is posted. Balances, stock and account checks are off because the
// callers change only sale_form and vou_scode, not amounts or accounts.
void post_updates(table::session& s, std::vector<std::pair<uint32_t, table::changes>> updates,
                  table::filesystem& fs) {
  if (updates.empty()) return;
  ledger::posting post(s, fs);
  ledger::document d;
  d.balances = d.stock = false;
  d.check_accounts = false;
  d.undone = "The form details were not saved; the voucher lines are as they were.";
  d.undone_later =
      "The form details were not saved; they are undone when this year is opened again.";
  ledger::table_writes w{"vou_trn"};
  w.updates = std::move(updates);
  d.tables.push_back(std::move(w));
  post.post(d);
}

}  // namespace

std::set<std::string> form_accounts(table::area& vatsetup, form_side side,
                                    const std::string& letter) {
  const std::string type = side == form_side::sale ? "Sale" : "Purc";
  const std::string want = base::upper(base::alltrim(letter));
  const bool forms = vatsetup.column("form") >= 0;
  std::map<std::string, bool> first;
  vatsetup.set_order("");
  vatsetup.scan([&](table::area& r) {
    const std::string code = r.text("ac_code");
    // The first row of an account settles it for good, also with a no: if that row is "Purc" and a
    // later one is "Sale" with the right letter, the account bears no sale form. An empty letter
    // or an absent form column gives an empty set.
    if (code.empty() || first.count(code)) return;
    first[code] =
        r.text("type") == type && forms && !want.empty() && base::upper(r.text("form")) == want;
  });
  std::set<std::string> out;
  for (const auto& [code, bears] : first)
    if (bears) out.insert(code);
  return out;
}

std::vector<uint32_t> voucher_legs(table::area& vou, base::date day, const std::string& type,
                                   long no) {
  // The prefix has to follow the index's fixed widths: date, type in two places, number
  // right-aligned in six, so 42 takes up six places too.
  return ledger::rows_with_prefix(
      vou, "vtdtypno", day.ymd() + base::padr(type, 2) + base::padl(std::to_string(no), 6));
}

std::vector<form_line> form_lines(table::session& s, const form_query& q, table::filesystem& fs) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  const std::set<std::string> codes =
      form_accounts(ledger::open_table(s, "vatsetup", fs), q.side, q.letter);
  const char* party_col = q.side == form_side::sale ? "vou_scode" : "vou_supp";
  const std::string party = base::alltrim(q.party);
  std::vector<form_line> out;
  for (const std::string& code : codes) {
    // The legs are copied out first, so the go() calls below do not move the table while
    // each_leg() is still walking it.
    std::vector<ledger::books::account_leg> legs;
    ledger::books::each_leg(vou, code,
                            [&](const ledger::books::account_leg& g) { legs.push_back(g); });
    for (const ledger::books::account_leg& g : legs) {
      vou.go(g.recno);
      if (vou.text("vou_acode") != code || !line_side(q.side, vou.text("vou_dc"))) continue;
      form_line l;
      l.form = vou.text("sale_form");
      if (!status_fits(q.status, l.form)) continue;
      l.party = vou.text(party_col);
      if (!party.empty() && l.party != party) continue;
      l.recno = g.recno;
      l.day = g.date;
      l.type = g.type;
      l.no = g.no;
      l.desc = vou.text("vou_desc");
      l.dc = base::upper(vou.text("vou_dc"));
      l.amt = g.amt;
      out.push_back(std::move(l));
    }
  }
  // The lines were gathered account by account, so they need sorting to bring each voucher's lines
  // together.
  std::sort(out.begin(), out.end(),
            [](const form_line& a, const form_line& b) { return key_of(a) < key_of(b); });
  return out;
}

size_t fill_sale_party(table::session& s, const std::vector<form_line>& lines,
                       table::filesystem& fs) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  parts::accounts acts(ledger::open_table(s, "actmst", fs));
  auto nature = [&](const std::string& code) {
    const parts::account* a = acts.find(code);
    return a ? a->type : std::string();
  };
  std::set<std::tuple<base::date, std::string, long>> done;
  std::vector<std::pair<uint32_t, table::changes>> updates;
  for (const form_line& l : lines) {
    // Several lines may belong to one voucher; only the first of them leads to any work.
    if (!done.emplace(l.day, l.type, l.no).second) continue;
    const std::vector<uint32_t> legs = voucher_legs(vou, l.day, l.type, l.no);
    std::string party;
    // There is no break, so the last fitting debit leg wins. The party must be known before the
    // next loop, since its leg may come after the credit legs.
    for (uint32_t n : legs) {
      vou.go(n);
      const std::string t = nature(vou.text("vou_acode"));
      if (base::upper(vou.text("vou_dc")) == "D" && (t == "0602" || t == "1004"))
        party = vou.text("vou_acode");
    }
    if (party.empty()) continue;
    for (uint32_t n : legs) {
      vou.go(n);
      if (base::upper(vou.text("vou_dc")) != "C" || nature(vou.text("vou_acode")) != "1600")
        continue;
      // Legs that already hold the party are left out, so a second run over the same vouchers
      // writes nothing and returns 0.
      if (vou.text("vou_scode") != party)
        updates.push_back({n, {{"vou_scode", table::value(party)}}});
    }
  }
  // Counted before the move, which leaves the vector's content unspecified.
  const size_t n = updates.size();
  post_updates(s, std::move(updates), fs);
  return n;
}

// A blank number empties the field, and the line then counts as pending again.
void record_form(table::session& s, uint32_t recno, const std::string& number,
                 table::filesystem& fs) {
  post_updates(s, {{recno, {{"sale_form", table::value(base::alltrim(number))}}}}, fs);
}

std::string form_party_label(table::session& s, const form_line& line, table::filesystem& fs) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  parts::accounts acts(ledger::open_table(s, "actmst", fs));
  // Stops at the first fitting leg, debit or credit, and also accepts type 1002, so the label can
  // name another account than the one fill_sale_party() picks.
  for (uint32_t n : voucher_legs(vou, line.day, line.type, line.no)) {
    vou.go(n);
    const parts::account* a = acts.find(vou.text("vou_acode"));
    if (a && (a->type == "0602" || a->type == "1002" || a->type == "1004"))
      return a->name + "  (" + a->town + " )";
  }
  return {};
}

}  // namespace vemo::vat
