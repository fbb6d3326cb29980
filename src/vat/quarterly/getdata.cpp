#include "vat/quarterly/getdata.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/text.h"
#include "data/open.h"
#include "data/row_bytes.h"
#include "ledger/books/account_legs.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/quarterly/annexures.h"
#include "vat/returns/builder.h"
#include "vat/returns/lock.h"
#include "vat/returns/quarter.h"

namespace vemo::vat::quarterly {

namespace {

using base::alltrim;
using base::upper;
using table::value;

std::string text_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : a.text(col);
}
decimal number_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
date day_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? date() : a.day(col);
}
bool has(std::string_view field, std::string_view text) {
  return field.find(text) != std::string_view::npos;
}

// A row of vatsetup as the return reads it.
struct setup_row {
  std::string ac_code, vat_code, sur_ac, ex_ac, edu_ac, sh_ac, type, group, cmcd, cmnm, form,
      vatgst1;
  decimal rate;
};

std::vector<setup_row> setup_rows(table::session& s) {
  std::vector<setup_row> rows;
  table::area& v = s.use("vatsetup", "q_vatsetup");
  v.scan([&](table::area& a) {
    rows.push_back({base::padr(base::rtrim(a.text("ac_code")), 4),
                    base::padr(base::rtrim(text_of(a, "vat_code")), 4),
                    base::padr(base::rtrim(text_of(a, "sur_ac")), 4),
                    base::padr(base::rtrim(text_of(a, "ex_ac")), 4),
                    base::padr(base::rtrim(text_of(a, "edu_ac")), 4),
                    base::padr(base::rtrim(text_of(a, "sh_ac")), 4), text_of(a, "type"),
                    upper(text_of(a, "group_code")), text_of(a, "vat_cmcd"), text_of(a, "vat_cmnm"),
                    upper(text_of(a, "form")), upper(text_of(a, "vatgst1")),
                    number_of(a, "vat_rate")});
  });
  s.close("q_vatsetup");
  return rows;
}

bool blank_code(const std::string& c) { return alltrim(c).empty(); }
bool is_sale(const setup_row& r) { return r.type.compare(0, 4, "Sale") == 0; }
bool is_purc(const setup_row& r) { return r.type.compare(0, 4, "Purc") == 0; }

// The voucher key text of tags vtdtypno and comdtypno.
std::string voucher_key(date d, std::string_view type, long no) {
  return d.ymd() + base::padr(type, 2) + base::padl(std::to_string(no), 6);
}

// The period's days as key prefixes.
std::vector<std::string> days(date from, date to) {
  std::vector<std::string> out;
  for (date d = from; !from.empty() && d <= to; d = d + 1) out.push_back(d.ymd());
  return out;
}

const char* legs_table(const request& rq) { return rq.from_lock ? "lockvat" : "vou_trn"; }

// A deposit, transfer or book-closing leg (with "DEPR." for the account scans).
bool deposit_leg(const ledger::books::account_leg& g, bool depr) {
  if (g.closing) return true;
  for (const char* w : {"VAT DEP.", "VAT TRF.", "CST DEP.", "CST TRF.", "AMT TRF."})
    if (has(g.desc, w)) return true;
  return depr && has(g.desc, "DEPR.");
}

struct party {
  std::string name, tin, add1, town, state, country;
};

std::map<std::string, party> parties(table::session& s) {
  std::map<std::string, party> out;
  table::area& a = s.use("actmst", "q_actmst");
  a.scan([&](table::area& r) {
    out[base::padr(base::rtrim(r.text("am_code")), 4)] = {
        text_of(r, "am_name"), text_of(r, "am_tin"),   text_of(r, "am_add1"),
        text_of(r, "am_town"), text_of(r, "am_state"), text_of(r, "country")};
  });
  s.close("q_actmst");
  return out;
}

// One leg of a voucher's tax: the commodity split row, or a leg on a category
// account with its share of the voucher's tax legs, or a tax leg by its account.
struct tax_leg {
  date vdt;
  std::string vtype;
  long vno = 0;
  std::string sptag, party, cmcd, cmnm;
  const setup_row* row = nullptr;
  decimal taxable, vat, schg;
};

bool return_tag(const std::string& t) { return t == "SR" || t == "PR"; }

const std::set<std::string>& state_sales() {
  static const std::set<std::string> c = {"STX", "STF", "STE", "SCT", "SHF"};
  return c;
}
const std::set<std::string>& state_purchases() {
  static const std::set<std::string> c = {"PST", "PSF", "PSE", "PCP", "PCU", "PHF", "P19", "PNI"};
  return c;
}
const std::set<std::string>& interstate_sales() {
  static const std::set<std::string> c = {"SIS", "SET", "SEF", "SCS", "SCC", "SHO", "SEE"};
  return c;
}
const std::set<std::string>& interstate_purchases() {
  static const std::set<std::string> c = {"PCS", "PCC", "PCT", "PIF", "PIT", "POF", "POT"};
  return c;
}

// A round-off or adjustment line: the account scans count it on the tax accounts.
bool round_off_line(const std::string& desc) {
  const std::string d = desc + " ";
  return has(d, "R/O ") || has(d, "R/OFF ") || has(d, "ADJ");
}

// The accounts the return reads legs on: its rows (the VAT rows; a GST row's
// accounts are not the return's), their sale or purchase accounts and their VAT
// and surcharge accounts; every account of the setup (not a party); and the VAT
// accounts whose round-off lines the account scan counts.
struct return_accounts {
  std::vector<const setup_row*> rows;
  std::set<std::string> sale, tax, setup, round_off;
};

return_accounts accounts_of(const std::vector<setup_row>& setup) {
  return_accounts ra;
  for (const setup_row& r : setup) {
    for (const std::string* c : {&r.ac_code, &r.vat_code, &r.sur_ac, &r.ex_ac, &r.edu_ac, &r.sh_ac})
      if (!blank_code(*c)) ra.setup.insert(*c);
    if (!blank_code(r.vat_code) && (is_sale(r) || is_purc(r))) ra.round_off.insert(r.vat_code);
    if (r.vatgst1 == "G") continue;
    ra.rows.push_back(&r);
    if (!blank_code(r.ac_code)) ra.sale.insert(r.ac_code);
    for (const std::string* c : {&r.vat_code, &r.sur_ac})
      if (!blank_code(*c)) ra.tax.insert(*c);
  }
  for (const std::string& c : ra.sale) ra.tax.erase(c);
  return ra;
}

// The row of a leg of `amt` on the sale or purchase account `code`. Of the rows
// naming the account, those whose VAT account the voucher carries (else those
// without a VAT account, else all); when they differ in rate or category, the one
// whose rate gives the tax the voucher carries on its VAT account, or, for a
// commodity split row, its own VAT `own`. Not known when that leaves none or
// several: the first is taken.
struct row_choice {
  const setup_row* row = nullptr;
  bool known = true;
};

row_choice row_for(const std::vector<const setup_row*>& rows, const std::string& code,
                   const decimal& amt, const std::map<std::string, decimal>& tax_on,
                   const std::optional<decimal>& own = std::nullopt) {
  std::vector<const setup_row*> named, carried, untaxed;
  for (const setup_row* r : rows) {
    if (r->ac_code != code) continue;
    named.push_back(r);
    if (blank_code(r->vat_code))
      untaxed.push_back(r);
    else if (tax_on.count(r->vat_code))
      carried.push_back(r);
  }
  if (named.empty()) return {};
  const auto& pick = !carried.empty() ? carried : !untaxed.empty() ? untaxed : named;
  if (std::all_of(pick.begin(), pick.end(), [&](const setup_row* r) {
        return r->rate == pick[0]->rate && r->group == pick[0]->group;
      }))
    return {pick[0], true};
  std::vector<const setup_row*> fits;
  for (const setup_row* r : pick) {
    const auto it = tax_on.find(r->vat_code);
    if (!own && it == tax_on.end()) continue;
    const decimal tax = own ? base::abs(*own) : it->second;
    if (base::abs(base::round((amt * r->rate).div(100, 12), 2) - tax) < decimal(1))
      fits.push_back(r);
  }
  if (fits.size() == 1) return {fits[0], true};
  return {pick[0], false};
}

// `total` shared to the paisa by the signed `weights`, so that the shares add up
// to it (by their sizes when the weights cancel out, equally when they are all
// zero); the last share takes what the rounding leaves.
std::vector<decimal> shares(const decimal& total, const std::vector<decimal>& weights) {
  decimal whole;
  for (const decimal& w : weights) whole += w;
  const bool by_size = whole.is_zero();
  if (by_size)
    for (const decimal& w : weights) whole += base::abs(w);
  std::vector<decimal> out;
  decimal given;
  for (size_t i = 0; i < weights.size(); ++i) {
    decimal x;
    if (i + 1 == weights.size())
      x = total - given;
    else if (whole.is_zero())
      x = base::round(total.div(decimal(static_cast<long long>(weights.size())), 12), 2);
    else
      x = base::round((total * (by_size ? base::abs(weights[i]) : weights[i])).div(whole, 12), 2);
    given += x;
    out.push_back(x);
  }
  return out;
}

// A voucher read by its legs: a tax leg per leg on a sale or purchase account of
// the return's rows, with its share of the voucher's legs on its row's VAT and
// surcharge accounts (each such leg shared over the legs whose rows name it, by
// their taxable value or, for the surcharge, their VAT, each signed by its side,
// so that a sale and a return over one leg add up to it); a leg on a VAT or
// surcharge account that no such leg's row names counts by its account alone, on
// the first row naming it. Deposit and transfer legs are left out, and so are the
// round-off lines the account scan counts. The party is the one the legs name
// (vou_scode of a sale, vou_supp of a purchase, as the bill postings write them
// on every leg), else the first leg's account outside the setup.
struct voucher_reading {
  std::vector<tax_leg> legs;
  std::vector<std::string> unknown;  // accounts whose leg's row could not be told
  bool unclaimed = false;            // a tax leg counted by its account alone
};

// A leg of a voucher with its account and the party it names.
struct leg_of {
  uint32_t recno = 0;
  std::string acode, scode, supp;
  ledger::books::account_leg g;
};

// The column readers of a pass over voucher legs, straight from each row's bytes
// where they are plainly written.
class leg_reader {
 public:
  explicit leg_reader(table::area& vou)
      : l_(vou.layout()),
        date_(column_of(vou, "vou_date")),
        type_(column_of(vou, "vou_type")),
        acode_(column_of(vou, "vou_acode")),
        dc_(column_of(vou, "vou_dc")),
        desc_(optional(vou, "vou_desc")),
        sptag_(optional(vou, "vou_sptag")),
        scode_(optional(vou, "vou_scode")),
        supp_(optional(vou, "vou_supp")),
        amt_(column_of(vou, "vou_amt"), l_),
        no_(column_of(vou, "vou_no"), l_) {}

  // The leg of row r; `sided` tells whether its side is written "D" or "C",
  // `credit` whether it is "C" in either case.
  leg_of operator()(uint32_t r, std::string_view rec, bool& sided, bool& credit) const {
    leg_of x;
    x.recno = r;
    x.acode = base::padr(alltrim(text(&acode_, rec)), 4);
    x.scode = alltrim(text(scode_, rec));
    x.supp = alltrim(text(supp_, rec));
    x.g.recno = r;
    x.g.date = day(rec);
    x.g.type = alltrim(text(&type_, rec));
    x.g.no = static_cast<long>(no_(rec).to_ll());
    const std::string dc = alltrim(text(&dc_, rec));
    sided = dc == "D" || dc == "C";
    x.g.debit = upper(dc) == "D";
    credit = upper(dc) == "C";
    x.g.amt = amt_(rec);
    x.g.desc = base::rtrim(text(desc_, rec));
    x.g.closing = upper(alltrim(text(sptag_, rec))) == "AT";
    return x;
  }

 private:
  static const table::field& column_of(table::area& a, std::string_view name) {
    return data::row_bytes::column_of(a, name);
  }
  static const table::field* optional(table::area& a, std::string_view name) {
    const int at = a.column(name);
    return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
  }
  std::string text(const table::field* f, std::string_view rec) const {
    if (!f) return {};
    if (f->type == 'C' && (f->null_bit < 0 || l_.null_flags() < 0) &&
        rec.size() >= static_cast<size_t>(f->offset + f->len))
      return std::string(rec.substr(static_cast<size_t>(f->offset), static_cast<size_t>(f->len)));
    return data::row_bytes::text_at(*f, rec, l_);
  }
  date day(std::string_view rec) const {
    if (date_.type == 'D' && date_.len == 8 && (date_.null_bit < 0 || l_.null_flags() < 0) &&
        rec.size() >= static_cast<size_t>(date_.offset + 8)) {
      const std::string_view ymd = rec.substr(static_cast<size_t>(date_.offset), 8);
      if (ymd.find_first_not_of(' ') == std::string_view::npos) return date();
      if (auto d = date::parse_ymd(ymd)) return *d;
    }
    return table::column_value(date_, std::string(rec), l_).day();
  }
  const table::structure& l_;
  const table::field &date_, &type_, &acode_, &dc_;
  const table::field *desc_, *sptag_, *scode_, *supp_;
  data::row_bytes::number_reader amt_, no_;
};

// A round-off line that the account scan counts.
bool scanned_round_off(const leg_of& l, const return_accounts& ra) {
  return ra.round_off.count(l.acode) && !deposit_leg(l.g, true) && round_off_line(l.g.desc);
}

voucher_reading read_voucher(const std::vector<leg_of>& legs, const return_accounts& ra) {
  std::string customer, supplier, outside;
  for (const leg_of& l : legs) {
    if (customer.empty()) customer = l.scode;
    if (supplier.empty()) supplier = l.supp;
    if (outside.empty() && !ra.setup.count(l.acode)) outside = l.acode;
  }
  auto party_of = [&](const setup_row& row) {
    const std::string& named = is_sale(row) ? (customer.empty() ? supplier : customer)
                                            : (supplier.empty() ? customer : supplier);
    return named.empty() ? outside : base::padr(named, 4);
  };
  std::map<std::string, decimal> tax_on, side_on;  // as carried; signed as the row's side
  std::vector<std::string> tax_order;
  for (const leg_of& l : legs) {
    if (deposit_leg(l.g, false) || !ra.tax.count(l.acode)) continue;
    if (scanned_round_off(l, ra)) continue;
    if (!tax_on.count(l.acode)) tax_order.push_back(l.acode);
    tax_on[l.acode] += l.g.amt;
    side_on[l.acode] += l.g.debit ? -l.g.amt : l.g.amt;
  }
  voucher_reading out;
  for (const leg_of& l : legs) {
    if (deposit_leg(l.g, false) || !ra.sale.count(l.acode)) continue;
    const row_choice c = row_for(ra.rows, l.acode, l.g.amt, tax_on);
    if (!c.known) out.unknown.push_back(l.acode);
    tax_leg t;
    t.vdt = l.g.date;
    t.vtype = l.g.type;
    t.vno = l.g.no;
    t.sptag = is_sale(*c.row) ? (l.g.debit ? "SR" : "SL") : (l.g.debit ? "PV" : "PR");
    t.party = party_of(*c.row);
    t.cmcd = c.row->cmcd;
    t.cmnm = c.row->cmnm;
    t.row = c.row;
    t.taxable = return_tag(t.sptag) ? -l.g.amt : l.g.amt;
    out.legs.push_back(std::move(t));
  }
  const size_t base_legs = out.legs.size();
  // VAT first: the surcharge is shared by the VAT it was charged on.
  std::set<std::string> vat_taken;
  for (bool vat : {true, false})
    for (const std::string& acode : tax_order) {
      if (!vat && vat_taken.count(acode)) continue;
      std::vector<size_t> at;
      std::vector<decimal> weights;
      for (size_t i = 0; i < base_legs; ++i)
        if ((vat ? out.legs[i].row->vat_code : out.legs[i].row->sur_ac) == acode) at.push_back(i);
      if (at.empty()) {
        if (vat) continue;
        // Counted by its account alone, on the first row naming it.
        const setup_row* row = nullptr;
        for (bool by_vat : {true, false})
          for (const setup_row* r : ra.rows)
            if (!row && (by_vat ? r->vat_code : r->sur_ac) == acode) row = r;
        const bool sale = is_sale(*row);
        const decimal net = sale ? side_on[acode] : -side_on[acode];
        tax_leg t;
        t.vdt = legs.front().g.date;
        t.vtype = legs.front().g.type;
        t.vno = legs.front().g.no;
        t.sptag = net < decimal() ? (sale ? "SR" : "PR") : (sale ? "SL" : "PV");
        t.party = party_of(*row);
        t.cmcd = row->cmcd;
        t.cmnm = row->cmnm;
        t.row = row;
        (row->vat_code == acode ? t.vat : t.schg) = net;
        out.legs.push_back(std::move(t));
        out.unclaimed = true;
        continue;
      }
      if (vat) vat_taken.insert(acode);
      bool by_vat = !vat;
      if (by_vat)
        by_vat =
            std::any_of(at.begin(), at.end(), [&](size_t i) { return !out.legs[i].vat.is_zero(); });
      // Credit positive, as side_on: a sale leg's figures as they stand, a purchase's negated.
      for (size_t i : at) {
        const tax_leg& t = out.legs[i];
        const decimal w = by_vat ? t.vat : t.taxable;
        weights.push_back(is_sale(*t.row) ? w : -w);
      }
      const std::vector<decimal> part = shares(side_on[acode], weights);
      for (size_t k = 0; k < at.size(); ++k) {
        tax_leg& t = out.legs[at[k]];
        (vat ? t.vat : t.schg) += is_sale(*t.row) ? part[k] : -part[k];
      }
    }
  return out;
}

// The voucher keys (vtdtypno) of the legs of `from` to `to`.
std::set<std::string> voucher_keys(table::area& vou, date from, date to) {
  std::set<std::string> out;
  for (const std::string& day : days(from, to))
    for (uint32_t n : ledger::rows_with_prefix(vou, "vtdtypno", day)) {
      vou.go(n);
      out.insert(voucher_key(vou.day("vou_date"), vou.text("vou_type"),
                             static_cast<long>(vou.number("vou_no").to_ll())));
    }
  return out;
}

// fn(area) on each commodity split row of `from` to `to`, in order of date, type
// and number: com_trn's; from the lock, the copy the lock keeps of each day it
// holds one of (the day's mark left out), and for a day locked before the lock
// kept the splits, com_trn's rows of the vouchers it holds.
void each_split(table::session& s, bool from_lock, date from, date to,
                const std::function<void(table::area&)>& fn) {
  table::area* kept = from_lock ? data::open_if_exists(s, vat::lock_splits) : nullptr;
  std::optional<std::set<std::string>> locked;
  for (const std::string& day : days(from, to)) {
    if (kept) {
      const std::vector<uint32_t> rows = ledger::rows_with_prefix(*kept, "comdtypno", day);
      bool marked = false;
      for (uint32_t n : rows) {
        kept->go(n);
        marked = marked || vat::lock_mark(*kept);
      }
      if (marked) {
        for (uint32_t n : rows) {
          kept->go(n);
          if (!vat::lock_mark(*kept)) fn(*kept);
        }
        continue;
      }
    }
    table::area& com = data::open(s, "com_trn");
    if (from_lock && !locked) locked = voucher_keys(data::open(s, "lockvat"), from, to);
    for (uint32_t n : ledger::rows_with_prefix(com, "comdtypno", day)) {
      com.go(n);
      if (from_lock &&
          !locked->count(voucher_key(com.day("com_vdt"), com.text("com_type"),
                                     static_cast<long>(com.number("com_vno").to_ll()))))
        continue;
      fn(com);
    }
  }
}

// A split voucher's round-off lines are the account scan's: taken out of the VAT of
// the split rows whose row has the line's account as its VAT account, shared by
// their VAT, when those rows carry them (their VAT is the voucher's on the account
// with its round-off lines).
void leave_round_off(const std::vector<leg_of>& legs, const return_accounts& ra,
                     std::vector<tax_leg>& split) {
  std::map<std::string, std::pair<decimal, decimal>> on;  // the other lines, the round-off's
  for (const leg_of& l : legs) {
    if (!ra.round_off.count(l.acode) || deposit_leg(l.g, false)) continue;
    auto& [other, ro] = on[l.acode];
    (scanned_round_off(l, ra) ? ro : other) += l.g.debit ? -l.g.amt : l.g.amt;
  }
  for (const auto& [acode, sums] : on) {
    const auto& [other, ro] = sums;
    if (ro.is_zero()) continue;
    std::vector<size_t> at;
    std::vector<decimal> weights;
    decimal carried;
    for (size_t i = 0; i < split.size(); ++i)
      if (split[i].row->vat_code == acode) {
        at.push_back(i);
        weights.push_back(split[i].vat);
        carried += split[i].vat;
      }
    if (at.empty()) continue;
    const decimal sign(is_sale(*split[at[0]].row) ? 1 : -1);
    if (carried != (other + ro) * sign) continue;
    const std::vector<decimal> part = shares(ro * sign, weights);
    for (size_t k = 0; k < at.size(); ++k) split[at[k]].vat -= part[k];
  }
}

// A commodity split row as the return reads it.
struct split_line {
  date vdt;
  std::string vtype, sptag, party, cmcd, cmnm, slcd;
  long vno = 0;
  decimal sale, vat, schg;
};

// The period's vouchers as the return reads them, each read once: the commodity
// split rows, then one pass along vtdtypno over the period's days that keeps the
// legs of every voucher with a split or with a leg, other than a deposit or
// transfer, on an account the return reads, and sums the credit legs of
// manufacture of tax-free goods. From it the tax legs of every category, in order
// of date, type and number: from 2011-12 on a voucher's commodity split is its
// tax; a voucher without one (the bills, purchases and returns post legs only)
// counts by its legs, as in earlier years. Read from the lock, only the lock counts.
struct period_reading {
  period_reading(table::session& s, bool from_lock, date from, date to);
  // Fills `taxes` (from 2011-12 on, `split_years`, the splits count).
  void count_taxes(bool split_years);
  period_reading(const period_reading&) = delete;
  period_reading& operator=(const period_reading&) = delete;

  std::vector<setup_row> setup;
  return_accounts ra;
  const char* source = "vou_trn";                         // or the lock
  std::map<std::string, std::vector<split_line>> splits;  // by voucher key
  std::map<std::string, std::vector<leg_of>> legs;        // by voucher key
  std::map<std::string, voucher_reading> by_legs;  // the vouchers with a leg the return reads
  std::vector<tax_leg> taxes;                      // every category's
  decimal mfg_vat;

  // The tax legs of the rows of `cats`.
  std::vector<tax_leg> tax_legs(const std::set<std::string>& cats) const {
    std::vector<tax_leg> out;
    for (const tax_leg& t : taxes)
      if (cats.count(t.row->group)) out.push_back(t);
    return out;
  }
  const std::vector<leg_of>& legs_of(const std::string& key) const {
    static const std::vector<leg_of> none;
    const auto it = legs.find(key);
    return it == legs.end() ? none : it->second;
  }
};

period_reading::period_reading(table::session& s, bool from_lock, date from, date to)
    : setup(setup_rows(s)), ra(accounts_of(setup)) {
  each_split(s, from_lock, from, to, [&](table::area& com) {
    split_line l;
    l.vdt = com.day("com_vdt");
    l.vtype = com.text("com_type");
    l.vno = static_cast<long>(com.number("com_vno").to_ll());
    l.sptag = upper(com.text("com_sptag"));
    l.party = base::padr(base::rtrim(com.text("com_ptycd")), 4);
    l.cmcd = com.text("com_cmcd");
    l.cmnm = com.text("com_cmnm");
    l.slcd = base::padr(base::rtrim(com.text("com_slcd")), 4);
    l.sale = com.number("sale_amt");
    l.vat = com.number("vat_amt");
    l.schg = com.number("schgamt");
    splits[voucher_key(l.vdt, l.vtype, l.vno)].push_back(std::move(l));
  });
  source = from_lock ? "lockvat" : "vou_trn";
  table::area& vou = data::open(s, source);
  {
    const leg_reader read(vou);
    const std::vector<std::string> period = days(from, to);
    std::set<std::string> on;
    std::string key;
    std::vector<leg_of> held;
    bool keep = false;
    auto close = [&] {
      if (!held.empty() && (keep || splits.count(key))) {
        if (keep) on.insert(key);
        legs.emplace(key, std::move(held));
      }
      held.clear();
      keep = false;
    };
    if (!period.empty()) {
      table::prefix_run run(vou, ledger::tag_of(vou, "vtdtypno"), period);
      run.each([&](uint32_t r, std::string_view rec) {
        bool sided = false, credit = false;
        leg_of l = read(r, rec, sided, credit);
        std::string k = voucher_key(l.g.date, l.g.type, l.g.no);
        if (k != key) {
          close();
          key = std::move(k);
        }
        if (sided && !deposit_leg(l.g, false) && (ra.sale.count(l.acode) || ra.tax.count(l.acode)))
          keep = true;
        if (credit && (has(l.g.desc, "MFG.UNIT") || has(l.g.desc, "MFG UNIT"))) mfg_vat += l.g.amt;
        held.push_back(std::move(l));
      });
    }
    close();
    for (const std::string& k : on) by_legs.emplace(k, read_voucher(legs.at(k), ra));
  }
}

void period_reading::count_taxes(bool split_years) {
  taxes.clear();
  if (split_years)
    for (const auto& [key, lines] : splits) {
      // The split's row: its account's, at the rate of its own VAT among the VAT
      // accounts its voucher carries.
      std::map<std::string, decimal> tax_on;
      for (const leg_of& l : legs_of(key))
        if (ra.tax.count(l.acode)) tax_on[l.acode] += l.g.amt;
      std::vector<tax_leg> rows;
      for (const split_line& l : lines) {
        tax_leg t;
        t.vdt = l.vdt;
        t.vtype = l.vtype;
        t.vno = l.vno;
        t.sptag = l.sptag;
        t.party = l.party;
        t.cmcd = l.cmcd;
        t.cmnm = l.cmnm;
        const int sign = return_tag(t.sptag) ? -1 : 1;
        t.taxable = l.sale * decimal(sign);
        t.vat = l.vat * decimal(sign);
        t.schg = l.schg * decimal(sign);
        t.row = row_for(ra.rows, l.slcd, base::abs(t.taxable), tax_on, t.vat).row;
        if (t.row) rows.push_back(std::move(t));
      }
      if (rows.empty()) continue;
      leave_round_off(legs_of(key), ra, rows);
      for (tax_leg& t : rows) taxes.push_back(std::move(t));
    }
  const auto split_end = static_cast<std::ptrdiff_t>(taxes.size());
  for (const auto& [key, v] : by_legs)
    if (!split_years || !splits.count(key))
      for (const tax_leg& t : v.legs) taxes.push_back(t);
  // In order of date, type and number, the splits' first where they meet: the two
  // runs, each in voucher order as a rule, are merged.
  const auto before = [](const tax_leg& a, const tax_leg& b) {
    return std::tie(a.vdt, a.vtype, a.vno) < std::tie(b.vdt, b.vtype, b.vno);
  };
  const auto mid = taxes.begin() + split_end;
  if (std::is_sorted(taxes.begin(), mid, before) && std::is_sorted(mid, taxes.end(), before))
    std::inplace_merge(taxes.begin(), mid, taxes.end(), before);
  else
    std::stable_sort(taxes.begin(), taxes.end(), before);
}

std::string nature_of(const std::string& group, const std::string& form) {
  if (group == "STE" || group == "PSE") return "EXEMPTED";
  if (group == "STF" || group == "PSF") return "TAX FREE";
  if (group == "SHF" || group == "PHF") return "'H' FORM";
  if (group == "JBS" || group == "JBP") return "JOB WORK";
  return form;
}

bool petrol(const std::string& commodity) {
  const std::string c = upper(commodity);
  return has(c, "PETROL") || has(c, "DIESEL");
}

// The rate lines of a party annexure: one per rate other than 0, in rate order.
std::vector<rate_line> rate_lines(const std::vector<party_line>& lines) {
  std::map<decimal, rate_line> by;
  for (const party_line& l : lines) {
    if (l.taxrt.is_zero()) continue;
    rate_line& w = by[l.taxrt];
    w.tax = l.taxrt;
    w.taxable += l.taxable;
    w.vat += l.vatamt;
    w.schg += l.sch_amt;
    w.net += l.taxable;
  }
  std::vector<rate_line> out;
  for (auto& [rate, w] : by) {
    w.sr = static_cast<int>(out.size()) + 1;
    out.push_back(w);
  }
  return out;
}

std::map<std::string, std::string> trade_names(table::session& s) {
  std::map<std::string, std::string> out;
  table::area* t = data::open_if_exists(s, "trade", "q_trade");
  if (!t) return out;
  t->scan([&](table::area& a) { out[alltrim(a.text("comm_code"))] = text_of(a, "trad_name"); });
  s.close("q_trade");
  return out;
}

void build_party(const std::vector<tax_leg>& legs, const std::map<std::string, party>& who,
                 const std::map<std::string, std::string>& trades, bool petrol_pump,
                 std::vector<party_line>& lines, std::vector<split_row>& behind,
                 decimal& petrol_sum) {
  lines.clear();
  behind.clear();
  petrol_sum = decimal();
  std::map<std::string, size_t> at;
  for (const tax_leg& t : legs) {
    behind.push_back({t.vdt, t.vtype, t.vno, t.sptag, t.cmcd, t.cmnm, t.party, t.row->ac_code,
                      t.taxable, t.vat, t.schg});
    if (petrol_pump && petrol(t.cmnm)) {
      petrol_sum += t.taxable;
      continue;
    }
    const decimal schg_rt = t.schg.is_zero() ? decimal() : decimal(10);
    const std::string type = return_tag(t.sptag) ? "R" : "S";
    const std::string key = t.party + base::padr(alltrim(t.cmcd), 6) +
                            base::padl(t.row->rate.str(2), 5) + base::padl(schg_rt.str(2), 5) +
                            type + t.row->group + base::padl("0", 5);
    auto [it, added] = at.emplace(key, lines.size());
    if (added) {
      party_line l;
      l.pcode = t.party;
      if (auto p = who.find(t.party); p != who.end()) {
        l.pname = p->second.name;
        l.vrn = p->second.tin;
        l.padd1 = p->second.add1;
        l.ptown = p->second.town;
      }
      l.type = type;
      l.cm_cd = alltrim(t.cmcd);
      l.com_name = t.cmnm;
      if (auto tr = trades.find(l.cm_cd); tr != trades.end()) l.trd_name = tr->second;
      l.taxrt = t.row->rate;
      l.schg_rt = schg_rt;
      l.grp_code = t.row->group;
      l.hform = nature_of(t.row->group, t.row->form);
      lines.push_back(std::move(l));
    }
    party_line& l = lines[it->second];
    l.taxable += t.taxable;
    l.vatamt += t.vat;
    l.sch_amt += t.schg;
  }
  // In the order of the key.
  std::vector<std::pair<std::string, size_t>> order(at.begin(), at.end());
  std::vector<party_line> sorted;
  for (const auto& [k, i] : order) sorted.push_back(std::move(lines[i]));
  lines = std::move(sorted);
  int sr = 0;
  for (party_line& l : lines) l.sr = ++sr;
}

std::array<std::string, 13> summary_texts(const std::vector<rate_line>& ws) {
  std::array<std::string, 13> out;
  for (size_t i = 0; i < ws.size() && i < out.size(); ++i)
    out[i] = "VAT @" + base::padl(ws[i].tax.str(2), 6) + "%  Taxable " +
             base::padl(ws[i].taxable.str(2), 13) + "  Vat " + base::padl(ws[i].vat.str(2), 12) +
             "  Schg. " + base::padl(ws[i].schg.str(2), 10);
  return out;
}

void post_rows(table::session& s, table::filesystem& fs,
               std::vector<std::pair<std::string, table::changes>> rows, const char* what) {
  std::vector<std::pair<std::string, table::changes>> present;
  for (auto& row : rows)
    if (data::open_if_exists(s, row.first)) present.push_back(std::move(row));
  if (present.empty()) return;
  ledger::posting p(s, fs);
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = std::string(what) + " was not stored; the tables are as they were before.";
  d.undone_later =
      std::string(what) + " was not stored; it is undone when this year is opened again.";
  for (auto& [name, changes] : present) {
    table::area* a = p.table_if_exists(name);
    if (!a) continue;
    table::changes known = ledger::known(*a, changes);
    if (known.empty()) continue;
    ledger::table_writes w{name};
    a->go_top();
    if (a->eof())
      w.appends.push_back(std::move(known));
    else
      w.updates.emplace_back(a->recno(), std::move(known));
    d.tables.push_back(std::move(w));
  }
  if (!d.tables.empty()) p.post(d);
}

// A switch of setup's row: "Y" is on; a missing column is off.
bool setup_flag(table::session& s, const char* col) {
  table::area* su = data::open_if_exists(s, "setup");
  if (!su || su->column(col) < 0) return false;
  su->go_top();
  return !su->eof() && upper(su->text(col)) == "Y";
}

value yn(bool b) { return value(b ? "Y" : "N"); }

bool split_years(const runtime::context& ctx) {
  return !ctx.year.org_fdt.empty() && ctx.year.org_fdt >= date(2011, 4, 1);
}

std::vector<split_error> check_of(const period_reading& p) {
  std::vector<split_error> out;
  std::set<std::string> tax, schg;
  for (const setup_row& r : p.setup) {
    if (!blank_code(r.vat_code)) tax.insert(r.vat_code);
    if (!blank_code(r.sur_ac)) schg.insert(r.sur_ac);
  }
  // Roles by column: an account on several sale columns counts once per column.
  std::map<std::string, int> sale_times;
  for (auto col : {&setup_row::ac_code, &setup_row::ex_ac, &setup_row::edu_ac, &setup_row::sh_ac}) {
    std::set<std::string> in_column;
    for (const setup_row& r : p.setup)
      if (!blank_code(r.*col)) in_column.insert(r.*col);
    for (const std::string& c : in_column) ++sale_times[c];
  }
  // The sums of a voucher's legs, and its legs on the return's tax accounts by account.
  auto voucher_legs = [&](const std::string& key, split_error& e,
                          std::map<std::string, decimal>* tax_on = nullptr) {
    for (const leg_of& l : p.legs_of(key)) {
      e.vdesc = l.g.desc.substr(0, 50);
      if (auto it = sale_times.find(l.acode); it != sale_times.end())
        e.vsaleamt += l.g.amt * decimal(it->second);
      if (tax.count(l.acode)) e.vvatamt += l.g.amt;
      if (schg.count(l.acode)) e.vschgamt += l.g.amt;
      if (tax_on && p.ra.tax.count(l.acode)) (*tax_on)[l.acode] += l.g.amt;
    }
  };
  std::map<std::string, split_error> listed;
  for (const auto& [key, lines] : p.splits) {
    split_error e;
    e.vdt = lines.front().vdt;
    e.vtype = base::rtrim(lines.front().vtype);
    e.vno = lines.front().vno;
    for (const split_line& l : lines) {
      e.csaleamt += l.sale;
      e.cvatamt += l.vat;
      e.cschgamt += l.schg;
    }
    std::map<std::string, decimal> tax_on;
    voucher_legs(key, e, &tax_on);
    // A split row on an account of rows of several rates whose own VAT tells none.
    std::string untold;
    for (const split_line& l : lines)
      if (untold.empty() && !row_for(p.ra.rows, l.slcd, base::abs(l.sale), tax_on, l.vat).known)
        untold = l.slcd;
    if (!untold.empty())
      e.vdesc =
          ("A/c " + base::rtrim(untold) + " in rows of several rates: " + e.vdesc).substr(0, 50);
    if (!untold.empty() ||
        e.vsaleamt + e.vvatamt + e.vschgamt != e.csaleamt + e.cvatamt + e.cschgamt)
      listed.emplace(key, e);
  }
  // A voucher without a split whose VAT or surcharge leg stands beside no sale or
  // purchase leg of a row naming its account (the return counts it by its account
  // alone), or whose sale or purchase leg's rate cannot be told.
  for (const auto& [key, v] : p.by_legs) {
    if (p.splits.count(key) || (!v.unclaimed && v.unknown.empty())) continue;
    split_error e;
    voucher_legs(key, e);
    if (!v.unknown.empty())
      e.vdesc = ("A/c " + base::rtrim(v.unknown.front()) + " in rows of several rates: " + e.vdesc)
                    .substr(0, 50);
    const leg_of& first = p.legs_of(key).front();
    e.vdt = first.g.date;
    e.vtype = first.g.type;
    e.vno = first.g.no;
    listed.emplace(key, e);
  }
  for (auto& [key, e] : listed) out.push_back(std::move(e));
  return out;
}

}  // namespace

std::vector<split_error> commodity_check(table::session& s, date from, date to, bool from_lock) {
  return check_of(period_reading(s, from_lock, from, to));
}

request stored_switches(table::session& s) {
  request rq;
  auto flag = [&](const char* name, const char* col) {
    table::area* a = data::open_if_exists(s, name);
    if (!a || a->column(col) < 0) return false;
    a->go_top();
    return !a->eof() && upper(a->text(col)) == "Y";
  };
  rq.fill_trade = flag("stamp", "fil_trad");
  rq.fill_comm = flag("stamp", "fil_comm");
  rq.mul_tax = flag("setup", "mul_tax");
  rq.mul_taxp = flag("setup", "mul_taxp");
  if (table::area* a = data::open_if_exists(s, "setup")) {
    a->go_top();
    if (!a->eof()) {
      rq.goods1 = text_of(*a, "goods1");
      rq.goods2 = text_of(*a, "goods2");
    }
  }
  return rq;
}

std::vector<std::string> duplicate_accounts(table::session& s) {
  const std::vector<setup_row> setup = setup_rows(s);
  std::vector<std::string> codes, out;
  for (const setup_row& r : setup)
    if (r.vatgst1 == "V" && std::find(codes.begin(), codes.end(), r.ac_code) == codes.end())
      codes.push_back(r.ac_code);
  const auto who = parties(s);
  for (const std::string& c : codes) {
    const auto n = std::count_if(setup.begin(), setup.end(),
                                 [&](const setup_row& r) { return r.ac_code == c; });
    if (n < 2) continue;
    auto p = who.find(c);
    out.push_back("You Have add in Vatsetup More Then one time A/c code " + base::rtrim(c) + " " +
                  (p == who.end() ? std::string() : p->second.name));
  }
  return out;
}

size_t drop_blank_quarters(table::session& s, table::filesystem& fs) {
  table::area& vat15 = data::open(s, "vat15");
  std::vector<uint32_t> rows;
  vat15.scan([&](table::area& a) {
    const value v = a.get("quarter");
    const decimal q =
        v.type() == value::kind::number ? v.number() : decimal::val(alltrim(v.text()));
    if (q < decimal(1)) rows.push_back(a.recno());
  });
  if (rows.empty()) return 0;
  ledger::posting p(s, fs);
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "The blank quarters were not removed; vat15 is as it was before.";
  d.undone_later =
      "The blank quarters were not removed; it is undone when this year is opened again.";
  ledger::table_writes w{"vat15"};
  w.removes = rows;
  d.tables.push_back(std::move(w));
  p.post(d);
  return rows.size();
}

quarter_row read_quarter_row(table::session& s, int q) {
  quarter_row out;
  table::area& vat15 = data::open(s, "vat15");
  if (!find_quarter(vat15, q)) return out;
  out.itc_bf = number_of(vat15, "itc_bf");
  out.otx_bf = number_of(vat15, "otx_bf");
  out.pr_itc = number_of(vat15, "pr_itc");
  out.vat_rfund = number_of(vat15, "vat_rfund");
  out.job_rev = number_of(vat15, "job_rev");
  out.job_rev1 = number_of(vat15, "job_rev1");
  for (int i = 0; i < 9; ++i)
    out.amount[size_t(i)] = number_of(vat15, ("amount" + std::to_string(i + 1)).c_str());
  out.chqrs = {number_of(vat15, "chqrs"), number_of(vat15, "chqrs1"), number_of(vat15, "chqrs2")};
  return out;
}

namespace {

// The annexure builders over a period's reading; each fills its lists of `r`.
void build_vat23_vat24(table::session& s, const period_reading& p, return_record& r) {
  const auto who = parties(s);
  const auto trades = trade_names(s);
  const bool pump = setup_flag(s, "petropump");
  std::set<std::string> cats = state_sales();
  cats.insert(state_purchases().begin(), state_purchases().end());
  std::vector<tax_leg> sales, purchases;
  for (tax_leg& t : p.tax_legs(cats))
    (state_sales().count(t.row->group) ? sales : purchases).push_back(std::move(t));
  build_party(sales, who, trades, pump, r.vat23, r.comtrn23, r.fig.petsale);
  build_party(purchases, who, trades, pump, r.vat24, r.comtrn24, r.fig.petpur);
  r.vat23ws = rate_lines(r.vat23);
  r.vat24ws = rate_lines(r.vat24);
  r.vat23ad = summary_texts(r.vat23ws);
  r.vat24ad = summary_texts(r.vat24ws);
}

void build_vat18_vat19(table::session& s, const period_reading& p, bool transit, return_record& r) {
  const std::vector<setup_row>& setup = p.setup;
  const auto who = parties(s);
  std::string ent_account;
  if (table::area* su = data::open_if_exists(s, "setup"); su && su->column("ent_tax") >= 0) {
    su->go_top();
    if (!su->eof()) ent_account = base::padr(base::rtrim(su->text("ent_tax")), 4);
  }
  std::set<std::string> cats = interstate_purchases();
  if (!transit) cats.insert(interstate_sales().begin(), interstate_sales().end());
  table::area& vou = data::open(s, p.source);
  std::map<std::tuple<date, std::string, long, std::string>, state_line> by_voucher;
  std::vector<std::tuple<date, std::string, long, std::string>> order;
  for (const tax_leg& t : p.tax_legs(cats)) {
    const auto key = std::make_tuple(t.vdt, t.vtype, t.vno, t.row->group);
    auto [it, added] = by_voucher.try_emplace(key);
    state_line& l = it->second;
    if (added) {
      order.push_back(key);
      l.grpcd = t.row->group;
      l.sform = t.row->form.substr(0, std::min<size_t>(1, t.row->form.size()));
      l.vno = t.vno;
      l.vdt = l.doi = t.vdt;
      l.vtype = t.vtype;
      l.dgoods = t.cmnm;
      if (transit) l.rec_date = t.vdt;
      std::string pcode = t.party;
      for (const leg_of& leg : p.legs_of(voucher_key(t.vdt, t.vtype, t.vno))) {
        vou.go(leg.recno);
        const std::string acode = base::padr(base::rtrim(vou.text("vou_acode")), 4);
        if (!ent_account.empty() && !blank_code(ent_account) && acode == ent_account)
          l.enttax += vou.number("vou_amt");
        l.qty += number_of(vou, "vou_qty");
        l.frtamt += number_of(vou, "vou_frtamt");
        auto take = [&](std::string& into, const char* col) {
          if (into.empty()) into = text_of(vou, col);
        };
        take(l.invno, "vou_bno");
        take(l.vbno, "vou_bno");
        take(l.vabc, "vou_abc");
        take(l.grno, "vou_grno");
        take(l.trans, "vou_tpt");
        take(l.cform, "sale_form");
        take(l.vat36, "vou_vat36");
        if (const std::string g = text_of(vou, "vou_desgd"); !g.empty()) l.dgoods = g;
        if (const date b = day_of(vou, "vou_bdt"); !b.empty()) l.doi = b;
        if (const date g = day_of(vou, "vou_grdt"); !g.empty() && l.grdt.empty()) l.grdt = g;
        if (pcode.empty() && who.count(acode) &&
            !std::any_of(setup.begin(), setup.end(), [&](const setup_row& sr) {
              return sr.ac_code == acode || sr.vat_code == acode;
            }))
          pcode = acode;
      }
      if (auto p = who.find(pcode); p != who.end()) {
        l.pname = p->second.name;
        l.vrn = p->second.tin;
        l.padd1 = p->second.add1.substr(0, std::min<size_t>(30, p->second.add1.size()));
        l.state = p->second.state;
        l.cntry = p->second.country;
      }
    }
    l.vog += t.taxable + t.vat + t.schg;
  }
  std::vector<state_line> out;
  for (const auto& k : order) {
    out.push_back(std::move(by_voucher[k]));
    out.back().sr = static_cast<int>(out.size());
  }
  std::vector<state_line> sales, purchases;
  for (state_line& l : out)
    (interstate_sales().count(l.grpcd) ? sales : purchases).push_back(std::move(l));
  auto renumber = [](std::vector<state_line>& v) {
    int sr = 0;
    for (state_line& l : v) l.sr = ++sr;
  };
  renumber(sales);
  renumber(purchases);
  if (transit) {
    r.vat19gds = std::move(purchases);
  } else {
    r.vat18 = std::move(sales);
    r.vat19 = std::move(purchases);
  }
}

void build_cst(table::session& s, const period_reading& p, const request& rq, return_record& r) {
  std::map<decimal, rate_line> by;
  for (const tax_leg& t : p.tax_legs({"SIS"})) {
    rate_line& w = by[t.row->rate];
    w.tax = t.row->rate;
    w.taxable += t.taxable;
    w.vat += t.vat + t.schg;
    w.net += t.taxable;
  }
  r.cstws.clear();
  for (auto& [rate, w] : by) {
    w.sr = static_cast<int>(r.cstws.size()) + 1;
    r.cstws.push_back(w);
  }
  decimal cst_sale, cst;
  for (const rate_line& w : r.cstws) {
    cst_sale += w.taxable;
    cst += w.vat;
  }
  const figures& f = r.fig;
  const run_totals& t = r.run;
  r.formcst = {
      {1, "Gross amount received or receivable for sales", t.sale18 + t.sale23, "HDR", "GRS"},
      {0, "Less: Sales within the State", t.sale23, "", "S23"},
      {0, "Balance: Turnover of inter-state sales, exports and transfers", t.sale18, "", "S18"},
      {0, "Less: Sales in the course of export out of India", f.vat18imp, "", "EXP"},
      {0, "Less: Branch transfer / consignment transfer", f.vat18btf, "", "SBT"},
      {0, "Less: Sales in transit (E-I / E-II)", f.e1sale, "", "SEE"},
      {0, "Less: Tax free inter-state sales", f.vat18tf, "", "F18"},
      {0, "Less: Sales against H form", f.vat18hf, "", "H18"},
      {2, "Balance: Taxable inter-state turnover", f.vat18c + f.vat18wc, "HDR", "SIS"},
      {0, "Taxable turnover as per worksheet", cst_sale, "", "SIS"},
      {3, "Central Sales Tax payable", cst, "HDR", "CST"}};
  cst_efile& e = r.cst;
  e.salegrs = t.sale18 + t.sale23;
  e.salecen = t.sale18;
  e.salews = cst_sale;
  e.by_rate.clear();
  for (const rate_line& w : r.cstws) e.by_rate.emplace_back(w.tax, w.taxable);
  table::area& vat15 = data::open(s, "vat15");
  e = cst_efile{e.salegrs, e.salecen, e.salews, e.by_rate, {}, {}, {}};
  if (find_quarter(vat15, rq.quarter)) {
    const char* no[] = {"chqno", "chqno1", "chqno2"};
    const char* dt[] = {"chqdt", "chqdt1", "chqdt2"};
    const char* rs[] = {"chqrs", "chqrs1", "chqrs2"};
    for (size_t i = 0; i < 3; ++i) {
      e.chq[i] = text_of(vat15, no[i]);
      e.chqdt[i] = day_of(vat15, dt[i]);
      e.chqrs[i] = number_of(vat15, rs[i]);
    }
  }
}

// The figures the VAT-15 stage takes from the period's legs; the credit on
// manufacture of tax-free goods is the reading's.
scan_figures scan_accounts(table::session& s, const request& rq, const period_reading& p) {
  scan_figures sc;
  const std::vector<setup_row>& setup = p.setup;
  table::area& vou = data::open(s, legs_table(rq));
  auto legs = [&](const std::string& code, bool depr,
                  const std::function<void(const ledger::books::account_leg&)>& fn) {
    if (blank_code(code)) return;
    ledger::books::each_leg_in(vou, code, rq.from, rq.to, [&](const ledger::books::account_leg& g) {
      if (!deposit_leg(g, depr)) fn(g);
    });
  };
  // Entry tax.
  if (table::area* su = data::open_if_exists(s, "setup"); su && su->column("ent_tax") >= 0) {
    su->go_top();
    const std::string ent =
        su->eof() ? std::string() : base::padr(base::rtrim(su->text("ent_tax")), 4);
    legs(ent, false, [&](const ledger::books::account_leg& g) {
      if (g.type == "BA") return;
      sc.ent_tax += g.debit ? g.amt : -g.amt;
    });
  }
  sc.mfg_vat = p.mfg_vat;

  // The category accounts.
  for (const setup_row& r : setup) {
    decimal* into = r.group == "EXR"   ? &sc.saleexpr
                    : r.group == "JBS" ? &sc.salejob
                    : r.group == "JBP" ? &sc.purjob
                    : r.group == "HSS" ? &sc.vat23hss
                                       : nullptr;
    if (!into) continue;
    const bool debit_side = r.group == "JBP";
    legs(r.ac_code, true, [&](const ledger::books::account_leg& g) {
      *into += g.debit == debit_side ? g.amt : -g.amt;
    });
  }
  // Works contract.
  const contract_figures w = builder(s, rq.from, rq.to, legs_table(rq));
  for (const decimal& l : w.labour) sc.labour += l;
  sc.contractee_tds = w.btd;
  // Round-off lines of the tax accounts.
  std::set<std::string> sale_codes, cst_codes, purc_codes;
  for (const setup_row& r : setup) {
    if (blank_code(r.vat_code)) continue;
    if (is_sale(r)) sale_codes.insert(r.vat_code);
    if (is_sale(r) && r.group == "SIS") cst_codes.insert(r.vat_code);
    if (is_purc(r)) purc_codes.insert(r.vat_code);
  }
  for (const std::string& c : sale_codes)
    legs(c, true, [&](const ledger::books::account_leg& g) {
      if (round_off_line(g.desc)) sc.sale_ro += g.debit ? -g.amt : g.amt;
    });
  for (const std::string& c : cst_codes)
    legs(c, true, [&](const ledger::books::account_leg& g) {
      if (round_off_line(g.desc)) sc.cst_ro += g.debit ? -g.amt : g.amt;
    });
  for (const std::string& c : purc_codes)
    legs(c, true, [&](const ledger::books::account_leg& g) {
      if (round_off_line(g.desc)) sc.purchase_ro += g.debit ? g.amt : -g.amt;
      if (!g.debit && has(g.desc, "LUB.REV")) sc.booked_lubrev += g.amt;
    });
  return sc;
}

}  // namespace

void store_challan(table::session& s, const return_record& r, const quarter_row& q,
                   table::filesystem& fs) {
  const figures& f = r.fig;
  const decimal a =
      !f.vat_payable.is_zero() ? f.vat_payable : q.amount[4] + q.amount[5] + q.amount[8];
  const decimal vat = (a * decimal(10)).div(decimal(11), 0);
  table::changes c = {{"frm_dt", value(r.from)},
                      {"to_dt", value(r.to)},
                      {"net_amt", value(a)},
                      {"tax_amt", value(a)},
                      {"vatamt", value(vat)},
                      {"schgnet", value(a - vat)},
                      {"cst", value(!f.cst_payable.is_zero() ? f.cst_payable : q.chqrs[2])}};
  for (const char* z :
       {"surchg80", "p90", "p10", "surchg", "netschg", "other", "intt", "add_amt", "penalty",
        "enttax", "tds", "advance", "cash_sec", "reg_fees", "process", "earn_mon", "lottary"})
    c.emplace_back(z, value(decimal()));
  for (const char* e : {"dnd_no", "u_s", "remark"}) c.emplace_back(e, value(""));
  data::open(s, "challan");
  post_rows(s, fs, {{"challan", std::move(c)}}, "The challan row");
}

void store_settings(table::session& s, const std::string& name, const table::changes& c,
                    table::filesystem& fs) {
  post_rows(s, fs, {{name, c}}, "The setting");
}

void store_quarter_columns(table::session& s, int quarter, const table::changes& c,
                           table::filesystem& fs) {
  find_or_append_quarter(s, quarter, fs);
  table::area& vat15 = data::open(s, "vat15");
  const uint32_t recno = vat15.recno();
  table::changes known = ledger::known(vat15, c);
  if (known.empty()) return;
  {
    ledger::posting p(s, fs);
    ledger::document d;
    d.balances = d.stock = false;
    d.undone = "The quarter's row was not stored; vat15 is as it was before.";
    d.undone_later =
        "The quarter's row was not stored; it is undone when this year is opened again.";
    ledger::table_writes w{"vat15"};
    w.updates.emplace_back(recno, std::move(known));
    d.tables.push_back(std::move(w));
    p.post(d);
  }
  data::open(s, "vat15").go(recno);
}

bool store_company(table::session& s, const std::string& org_code, const table::changes& c,
                   table::filesystem& fs) {
  table::area* co = data::open_if_exists(s, "company");
  if (!co || co->column("org_code") < 0) return false;
  uint32_t recno = 0;
  co->scan([&](table::area& a) {
    if (recno == 0 && base::rtrim(a.text("org_code")) == base::rtrim(org_code)) recno = a.recno();
  });
  if (recno == 0) return false;
  table::changes known = ledger::known(*co, c);
  if (known.empty()) return true;
  ledger::posting p(s, fs);
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "The dealer's details were not stored; company is as it was before.";
  d.undone_later =
      "The dealer's details were not stored; it is undone when this year is opened again.";
  ledger::table_writes w{"company"};
  w.updates.emplace_back(recno, std::move(known));
  d.tables.push_back(std::move(w));
  p.post(d);
  return true;
}

return_record get_data(table::session& s, runtime::context& live, const request& rq, const hooks& h,
                       table::filesystem& fs) {
  // A view works on a copy of the return's variables and stores nothing.
  runtime::context copy = live;
  runtime::context& ctx = rq.view ? copy : live;
  const bool store = !rq.view;
  return_record r;
  r.quarter = rq.quarter;
  r.from = rq.from;
  r.to = rq.to;
  // The quarter last worked on, then the split check.
  data::open(s, "stamp");
  if (store)
    post_rows(s, fs, {{"stamp", {{"vatqtr", value(std::to_string(rq.quarter))}}}}, "The quarter");
  // The quarter's vouchers, read once for the check, the annexures and the scans.
  period_reading quarter(s, rq.from_lock, rq.from, rq.to);
  quarter.count_taxes(split_years(ctx));
  r.split_errors = check_of(quarter);
  if (!r.split_errors.empty() && h.split_errors) h.split_errors(r.split_errors);

  runtime::vat_return_vars& v = ctx.vat;
  v.psf = 1;
  v.fdt = rq.from;
  v.tdt = rq.to;
  v.lck = rq.from_lock ? "Y" : "N";
  v.retn = "N";
  v.adjsur = "Y";
  v.cqtr = rq.quarter;

  // The quarter's row and the switches.
  if (store) {
    find_or_append_quarter(s, rq.quarter, fs);
    {
      table::area& vat15 = data::open(s, "vat15");
      ledger::posting p(s, fs);
      ledger::document d;
      d.balances = d.stock = false;
      d.undone = "The return's switches were not stored; the tables are as they were before.";
      d.undone_later =
          "The return's switches were not stored; it is undone when this year is opened again.";
      ledger::table_writes w15{"vat15"};
      w15.updates.emplace_back(vat15.recno(),
                               ledger::known(vat15, {{"quarter", quarter_value(vat15, rq.quarter)},
                                                     {"adj_ret", value("Y")},
                                                     {"pay_xls", value("Y")}}));
      d.tables.push_back(std::move(w15));
      p.post(d);
    }
    post_rows(s, fs,
              {{"stamp", {{"fil_comm", yn(rq.fill_comm)}, {"fil_trad", yn(rq.fill_trade)}}},
               {"setup",
                {{"mul_tax", yn(rq.mul_tax)},
                 {"mul_taxp", yn(rq.mul_taxp)},
                 {"tax_calc", value(decimal(2))},
                 {"goods1", value(rq.goods1)},
                 {"goods2", value(rq.goods2)}}}},
              "The return's switches");
  }

  // Category accounts without a commodity.
  if (rq.fill_trade || rq.fill_comm) {
    static const std::set<std::string> within = {"STX", "STF", "STE", "SCT", "SHF", "EXR",
                                                 "PSF", "PSE", "PST", "PCP", "PCU", "PHF"};
    table::area& vs = data::open(s, "vatsetup");
    table::area& vou = data::open(s, "vou_trn");
    const bool keeps = vs.column("qtrbal") >= 0;
    std::vector<std::pair<uint32_t, table::changes>> balances;
    std::vector<std::pair<uint32_t, std::string>> rows;
    vs.scan([&](table::area& a) {
      if (blank_code(text_of(a, "vat_cmcd")) && within.count(upper(a.text("group_code"))))
        rows.emplace_back(a.recno(), base::padr(base::rtrim(a.text("ac_code")), 4));
    });
    for (const auto& [recno, code] : rows) {
      decimal bal;
      ledger::books::each_leg_in(vou, code, rq.from, rq.to,
                                 [&](const ledger::books::account_leg& g) {
                                   if (!g.closing) bal += g.debit ? g.amt : -g.amt;
                                 });
      if (!bal.is_zero()) r.unassociated = true;
      if (keeps) balances.emplace_back(recno, table::changes{{"qtrbal", value(bal)}});
    }
    if (store && !balances.empty()) {
      ledger::posting p(s, fs);
      ledger::document d;
      d.balances = d.stock = false;
      d.undone = "The quarter's balances were not stored in vatsetup; it is as it was before.";
      d.undone_later =
          "The quarter's balances were not stored; it is undone when this year is opened again.";
      ledger::table_writes w{"vatsetup"};
      w.updates = std::move(balances);
      d.tables.push_back(std::move(w));
      p.post(d);
    }
    if (r.unassociated && h.unassociated) h.unassociated();
  }

  // The annexures.
  const std::string distt = ctx.company.org_distt;
  std::string retailcomm;
  if (table::area* st = data::open_if_exists(s, "stamp"); st && st->column("retailcomm") >= 0) {
    st->go_top();
    if (!st->eof()) retailcomm = st->text("retailcomm");
  }
  build_vat23_vat24(s, quarter, r);
  settle_vat23(r, distt, retailcomm);
  settle_vat24(r, distt);
  v.retn = "Y";
  build_vat18_vat19(s, quarter, false, r);
  settle_vat18(r);
  settle_vat19(r);
  const month_span m = transit_month(rq.to);
  {
    period_reading transit(s, rq.from_lock, m.from, m.to);
    transit.count_taxes(split_years(ctx));
    build_vat18_vat19(s, transit, true, r);
  }
  settle_transit(r);

  // CST-1, the scans and VAT-15.
  build_cst(s, quarter, rq, r);
  const quarter_row q = read_quarter_row(s, rq.quarter);
  const bool lub = setup_flag(s, "lub_revse");
  write_vat15(r, q, scan_accounts(s, rq, quarter), lub);
  if (!r.lubricant_message.empty() && h.message) h.message(r.lubricant_message);
  if (store) store_challan(s, r, q, fs);
  table::area& vat15 = data::open(s, "vat15");
  if (find_quarter(vat15, rq.quarter)) r.vat_note = text_of(vat15, "vat_note");
  return r;
}

std::vector<text_line> form_text(const return_record& r, int btnval, bool goods_returns) {
  std::vector<text_line> out;
  // Every figure is shown, a zero as 0.00; a caption's amount column stays blank.
  auto amt = [](const decimal& x) { return base::padl(x.str(2), 14); };
  auto form = [&](const std::vector<form_line>& lines, bool vat15) {
    for (const form_line& l : lines) {
      std::string code;
      if (vat15) {
        if (l.sptag == "GRS")
          code = "SALE";
        else if (l.sptag == "GRP")
          code = "PURC";
        else if (l.sptag == "OUT")
          code = "OVAT";
        else if (l.sptag == "INP")
          code = "IVAT";
        else if (l.sptag == "CST")
          code = "CST ";
        else if (l.sptag == "ENT")
          code = "ENTX";
        else if (l.sptag == "PAY")
          code = "PAY ";
      }
      out.push_back(
          {base::padr(base::rtrim(l.detail), 86) + (l.figure ? amt(l.amt) : std::string(14, ' ')),
           code});
    }
  };
  // Without the goods returns, the rate totals and the serials are those of the lines shown.
  auto party = [&](const std::vector<party_line>& all, const std::vector<rate_line>& rates) {
    std::vector<party_line> lines;
    for (const party_line& l : all)
      if (goods_returns || l.type != "R") lines.push_back(l);
    const std::vector<rate_line> ws = goods_returns ? rates : rate_lines(lines);
    int sr = 0;
    for (const party_line& l : lines)
      out.push_back({base::padl(std::to_string(goods_returns ? l.sr : ++sr), 5) + " " +
                         base::padr(l.vrn, 11) + " " + base::padr(l.pname, 30) + " " +
                         base::padr(l.com_name, 20) + base::padl(l.taxrt.str(2), 6) +
                         amt(l.taxable) + amt(l.vatamt) + amt(l.sch_amt),
                     l.pcode});
    for (const rate_line& w : ws)
      out.push_back({"      RATE " + base::padl(w.tax.str(2), 6) + amt(w.taxable) + amt(w.vat) +
                     amt(w.schg)});
  };
  auto inter = [&](const std::vector<state_line>& lines) {
    for (const state_line& l : lines)
      out.push_back({base::padl(std::to_string(l.sr), 5) + " " + base::padr(l.vrn, 11) + " " +
                         base::padr(l.pname, 30) + " " + base::padr(l.state, 15) + " " +
                         base::padr(l.invno, 10) + " " +
                         (l.doi.empty() ? std::string(10, ' ') : l.doi.dmy()) + amt(l.vog) + " " +
                         base::padr(l.catg, 30),
                     "", l.vno, l.vdt, l.vtype});
  };
  switch (btnval) {
    case 1:
      form(r.formcst, false);
      break;
    case 15:
      form(r.form15, true);
      break;
    case 18:
      inter(r.vat18);
      break;
    case 19:
      inter(r.vat19);
      break;
    case 23:
      party(r.vat23, r.vat23ws);
      break;
    case 24:
      party(r.vat24, r.vat24ws);
      break;
    default:
      break;
  }
  return out;
}

request launcher_request(table::session& s, const runtime::context& ctx) {
  request rq = stored_switches(s);
  const int q = ctx.vat.cqtr >= 1 && ctx.vat.cqtr <= 4 ? ctx.vat.cqtr : 1;
  rq.quarter = q;
  const period p = quarter_period(ctx.year.org_fy, q);
  rq.from = ctx.vat.fdt.empty() ? p.from : ctx.vat.fdt;
  rq.to = ctx.vat.tdt.empty() ? p.to : ctx.vat.tdt;
  rq.from_lock = upper(alltrim(ctx.vat.lck)) == "Y";
  return rq;
}

}  // namespace vemo::vat::quarterly
