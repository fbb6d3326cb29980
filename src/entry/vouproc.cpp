/*
 * Works out the tax legs and narrations of a voucher's lines while they are typed. All procedures
 * act on one shared state, and reach tables and dialogs through the lookups, of which the
 * table-backed ones are made here. When an account's amount is entered, chkvat adds the tax legs
 * and notes a sale account in cd; chksttax must come after it, because it takes cd as its input
 * and clears it. Amounts typed with tax included are first brought down to their net, and autoent
 * then passes the line on to chkvat. The narration functions expand short typed forms into full
 * text.
 */
#include "entry/vouproc.h"

#include <cctype>

#include "base/text.h"
#include "data/open.h"
#include "setup/lookups.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;
using table::trimmed;

const decimal hundred = decimal::parse("100");

bool yes(const table::area& a, const char* col) { return a.text(col, trimmed::right) == "Y"; }

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Appends a tax leg after the last line, with the current line's narration.
void leg(state& st, const std::string& code, const std::string& name, const decimal& amt,
         bool credit) {
  // The narration comes from oldnar, so a caller must set that before adding a leg.
  line l;
  l.acode = code;
  l.aname = name;
  l.desc = st.oldnar;
  (credit ? l.cr : l.dr) = amt;
  st.append(std::move(l));
}

}  // namespace

decimal rounded(const decimal& x, bool rupees) { return base::round(x, rupees ? 0 : 2); }

decimal vat_on(const decimal& gross, const tax_row& r) {
  // A rate is a percentage: 1000 at 12.5 gives 125.00, or 125 when the row asks for whole rupees.
  return (gross * r.vat_rate).div(hundred, r.ro_vat ? 0 : 2);
}

decimal surcharge_on(const decimal& vat, const tax_row& r) {
  return (vat * r.sur_per).div(hundred, r.ro_sur ? 0 : 2);
}

// Surcharge is a percentage of the VAT, not of the amount. At VAT 12.5 and surcharge 10 the
// divisor is 100 + 12.5 + 1.25 = 113.75, so 1137.50 comes back to 1000.
decimal net_of_tax(const decimal& amount, const tax_row& r) {
  decimal base = hundred + r.vat_rate;
  if (!r.sur_per.is_zero()) base += (r.vat_rate * r.sur_per).div(hundred, 8);
  return (amount * hundred).div(base, r.ro_vat ? 0 : 2);
}

// The lookups hold the session by reference, so it must outlive them. The party and commodity
// dialogs are not set here, and chkvat tests for them before calling; tax, service and leg_name
// are called untested and must be set.
lookups table_lookups(table::session& s, std::string cash_code) {
  lookups lk;
  lk.cash_code = std::move(cash_code);
  lk.tax = [&s](std::string_view code) -> std::optional<tax_row> {
    table::area* v = data::open_if_exists(s, "vatsetup");
    if (!v || setup::first_tax_row(*v, base::rtrim(code)) == 0) return std::nullopt;
    tax_row r;
    r.type = v->text("type", trimmed::right);
    r.vat_rate = v->number("vat_rate");
    r.vat_code = v->text("vat_code", trimmed::right);
    r.sur_per = v->number("sur_per");
    r.sur_ac = v->text("sur_ac", trimmed::right);
    r.ro_vat = yes(*v, "ro_vat");
    r.ro_sur = yes(*v, "ro_sur");
    r.tax_incl = yes(*v, "tax_incl");
    r.group_code = v->text("group_code", trimmed::right);
    r.info = yes(*v, "info");
    r.ex_info = yes(*v, "ex_info");
    r.com_info = yes(*v, "com_info");
    r.ex_ac = v->text("ex_ac", trimmed::right);
    r.edu_ac = v->text("edu_ac", trimmed::right);
    r.sh_ac = v->text("sh_ac", trimmed::right);
    return r;
  };
  lk.service = [&s](std::string_view code) -> std::optional<service_row> {
    table::area* t = data::open_if_exists(s, "ser_tax");
    if (!t) return std::nullopt;
    for (t->go_top(); !t->eof(); t->skip()) {
      if (rtrim(t->get("acode").text()) != rtrim(code)) continue;
      service_row r;
      // Each part's columns share a prefix: "sr" reads srcode, srname, srrt and sr_ro.
      auto part = [&](const std::string& p) {
        return service_row::part{t->text((p + "code").c_str(), trimmed::right),
                                 t->text((p + "name").c_str(), trimmed::right),
                                 t->number((p + "rt").c_str()), yes(*t, (p + "_ro").c_str())};
      };
      r.sr = part("sr");
      r.sc = part("sc");
      r.ed = part("ed");
      return r;
    }
    return std::nullopt;
  };
  lk.leg_name = [&s](std::string_view code) -> std::optional<std::string> {
    table::area& a = data::open(s, "actmst");
    data::set_order(a, "act_code");
    if (rtrim(code).empty() || !a.seek(table::value(std::string(code)))) return std::nullopt;
    std::string n = rtrim(a.get("am_name").text());
    const std::string nature = a.text("am_type", trimmed::right);
    const std::string town = a.text("am_town", trimmed::right);
    if ((nature == "1004" || nature == "0602") && !town.empty()) n += " [" + town + "]";
    // The balance is shown without its sign; the side comes from am_cldc.
    const decimal bal = a.get("am_clbal").number();
    n += "    [ Bal: " + (bal.sign() < 0 ? -bal : bal).str(2) + " " +
         a.text("am_cldc", trimmed::right) + "]";
    return n;
  };
  return lk;
}

void chkvat(state& st, const lookups& lk) {
  // Cleared first, so that an account without a tax row, or a purchase, leaves nothing for
  // chksttax.
  st.cd.clear();
  line& l = st.current();
  const std::optional<tax_row> r = lk.tax(l.acode);
  if (!r) return;
  const bool sale = r->sale();
  if (sale) st.cd = rtrim(l.acode);
  const decimal amt = sale ? l.cr : l.dr;
  if (amt.sign() <= 0) return;
  if (st.typ == 'C' && sale && r->tax_incl && r->group_code == "SCT") {
    // A retail sale to consumers: the cash account is the customer, without a dialog.
    l.scode = lk.cash_code;
    l.sname.clear();
  } else if (st.typ == 'C' && lk.party) {
    lk.party(st, sale);
  }
  // Fetched again because the party dialog was handed the whole state and may have changed the
  // lines.
  line& cur = st.current();
  const decimal gross = amt + cur.excise + cur.edu + cur.shcess + cur.addl;
  decimal vat, sur;
  if (lk.commodity)
    if (const std::optional<lookups::split> sp = lk.commodity(st, *r, gross)) {
      vat = sp->vat;
      sur = sp->surcharge;
    }
  // Legs are added from the last line only, so going back over an earlier line does not add its
  // tax twice.
  if (r->vat_rate.sign() <= 0 || r->vat_code.empty() || !st.on_last()) return;
  // A commodity split that gives any tax wins; otherwise the tax is worked out from the gross at
  // the row's own rates.
  if ((vat + sur).is_zero()) {
    vat = vat_on(gross, *r);
    sur = r->sur_per.is_zero() ? decimal() : surcharge_on(vat, *r);
  }
  line& l2 = st.current();
  st.oldnar = l2.desc;
  // A tax account missing from actmst still gets its leg with the amount, but with empty code and
  // name.
  const std::optional<std::string> vn = lk.leg_name(r->vat_code);
  leg(st, vn ? r->vat_code : std::string(), vn.value_or(""), vat, sale);
  st.chk_tax = true;
  if (!sur.is_zero()) {
    const std::optional<std::string> sn = lk.leg_name(r->sur_ac);
    leg(st, sn ? r->sur_ac : std::string(), sn.value_or(""), sur, sale);
  }
}

void chksttax(state& st, const lookups& lk) {
  std::string a;
  decimal b;
  if (!st.cd.empty()) {
    a = st.cd;
    // The tax base is the credit of the first line with the noted account, which need not be the
    // current line.
    for (const line& l : st.lines)
      if (rtrim(l.acode) == a) {
        b = l.cr;
        break;
      }
    st.cd.clear();
  }
  const std::optional<service_row> r = lk.service(a);
  if (!r || a.empty()) {
    st.addtax = false;
    return;
  }
  if (st.current().cr.sign() > 0) {
    decimal t;
    // Adds one leg and returns its amount, zero when none was added. Away from the last line it
    // works only while addtax is set.
    auto part = [&](const service_row::part& p, const decimal& on) {
      decimal x;
      if (p.rate.sign() > 0 && (st.on_last() || st.addtax)) {
        x = (on * p.rate).div(hundred, p.ro ? 0 : 2);
        if (!x.is_zero()) {
          const std::string desc = st.current().desc;
          line l;
          l.acode = p.code;
          l.aname = p.name;
          l.desc = desc;
          l.cr = x;
          st.append(std::move(l));
        }
      }
      return x;
    };
    // The second and third parts are charged on the first part's tax, not on the base: 10000 at
    // 12, 2 and 1 percent gives 1200, 24 and 12. If the first is zero, so are the others.
    t = part(r->sr, b);
    part(r->sc, t);
    part(r->ed, t);
  }
  st.addtax = false;
}

void autoent(state& st, const lookups& lk) {
  if (st.autoamt.is_zero()) return;
  line& l = st.current();
  if (const std::optional<tax_row> r = lk.tax(alltrim(l.acode))) {
    // At VAT 12.5 without surcharge, a typed 1125 becomes 1000 on the account's side, and chkvat
    // then works out the 125.
    const decimal n = net_of_tax(st.autoamt, *r);
    if (!n.is_zero()) {
      (r->sale() ? l.cr : l.dr) = n;
      (r->sale() ? l.dr : l.cr) = decimal();
      l.desc = st.oldnar;
      chkvat(st, lk);
    }
  }
  // Cleared even when no tax row was found, so the amount is not applied to a later line.
  st.autoamt = decimal();
}

// Only bills at exactly this account's rate are summed; when their net is zero the line keeps its
// credit.
void incltax(state& st, const tax_row& r, const std::vector<bill>& bills) {
  decimal g;
  for (const bill& b : bills)
    if (b.rate == r.vat_rate) g += b.iamt;
  const decimal n = net_of_tax(g, r);
  if (!n.is_zero()) st.current().cr = n;
}

void single_inclusive(state& st, const tax_row& r, char side, const decimal& amount) {
  const decimal n = net_of_tax(amount, r);
  line& l = st.current();
  (side == 'S' ? l.cr : l.dr) = n;
  (side == 'S' ? l.dr : l.cr) = decimal();
}

void chknar(state& st, runtime::messages& m, std::string_view latest) {
  line& l = st.current();
  if (alltrim(l.desc) == ".") l.desc = std::string(latest);
  if (rtrim(l.desc).empty()) l.desc = st.oldnar;
  const std::string t = alltrim(l.desc);
  // A refused narration returns before oldnar is stored, so it is not carried to the next line.
  if (starts(t, "TO ") || starts(t, "BY ")) {
    m.alert(no_prefix, "");
    return;
  }
  // A journal line without amounts is offered the difference: debits of 500 against credits of 300
  // put 200 in its credit. An amount already typed is kept.
  if (st.typ == 'J' && st.ttdr != st.ttcr && !(st.ttdr + st.ttcr).is_zero()) {
    if (st.ttdr > st.ttcr && l.dr.is_zero()) {
      if (l.cr.is_zero()) l.cr = st.ttdr - st.ttcr;
    } else if (st.ttcr > st.ttdr && l.cr.is_zero()) {
      if (l.dr.is_zero()) l.dr = st.ttcr - st.ttdr;
    }
  }
  st.oldnar = l.desc;
}

std::string number_shortcut(std::string_view narration, char typ, std::string_view nature) {
  const std::string t = alltrim(narration);
  if (decimal::val(t).sign() <= 0) return std::string(narration);
  if (t.size() <= 5 || t.find('-') != std::string::npos) {
    // A leading zero marks a receipt: "0045" gives "R.NO. 45 ".
    if (t[0] == '0') {
      const std::size_t nz = t.find_first_not_of('0');
      return "R.NO. " + (nz == std::string::npos ? std::string() : t.substr(nz)) + " ";
    }
    return (typ == 'C' ? "CM NO. " : "BILL NO. ") + t + " ";
  }
  // Longer text is split after six characters: outside type 'C', "123456 RAM" gives "CH. NO.
  // 123456  RAM".
  const std::string six = alltrim(t.substr(0, 6));
  const std::string rest = alltrim(t.size() > 6 ? t.substr(6, 50) : std::string());
  if (typ == 'C') {
    if (nature == "1003" || nature == "0401") return "CH. NO. " + six + " SELF" + rest;
    return "CM NO. " + t + " ";
  }
  return "CH. NO. " + six + "  " + rest;
}

// Continues the numbering of the last narration: "0" takes the next number, "+3" goes three
// further. After "BILL NO. 45 " they give "BILL NO. 46 " and "BILL NO. 48 ". Other typed text
// returns nothing.
std::optional<std::string> serial_narration(std::string_view typed, std::string_view last,
                                            char typ) {
  const std::string t = alltrim(typed);
  if (t != "0" && (t.empty() || t[0] != '+')) return std::nullopt;
  std::string prefix, digits;
  for (char c : last) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      // A letter after the digits ends the scan, so a trailing "SELF" or name is dropped; "SELF"
      // is put back below for cheques of type 'C'.
      if (!digits.empty()) break;
      prefix += c;
    } else if (c == ' ' || c == '.') {
      prefix += c;
    } else {
      digits += c;
    }
  }
  decimal n = decimal::val(digits);
  n += t == "0" ? decimal::parse("1") : decimal::val(t.substr(1, 4));
  prefix = alltrim(prefix);
  const bool cheque = prefix.find("CH. NO.") != std::string::npos;
  return prefix + " " + n.normalized().str() + " " + (cheque && typ == 'C' ? "SELF " : "");
}

std::optional<std::string> std_narration(table::session& s, std::string_view narration) {
  const std::string t = alltrim(narration);
  if (t.empty() || t[0] != '.') return std::nullopt;
  const std::size_t blank = t.find(' ');
  // The word keeps its leading dot, so sn_code must be stored with one to match; text after the
  // first blank follows the full narration.
  const std::string word = t.substr(0, blank);
  table::area* n = data::open_if_exists(s, "stdnar");
  if (!n) return std::nullopt;
  data::set_order(*n, "sn_code");
  for (n->go_top(); !n->eof(); n->skip()) {
    if (alltrim(n->get("sn_code").text()) != word) continue;
    std::string after = blank == std::string::npos ? std::string() : t.substr(blank + 1, 50);
    return alltrim(n->get("sn_name").text()) + " " + after;
  }
  return std::nullopt;
}

}  // namespace vemo::entry
