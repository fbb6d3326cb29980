/*
 * Answers the drill-downs of the quarterly return. A tag or a worksheet rate is turned into an
 * account_drill, which names a figure, a caption and a test on account kinds; account_list runs
 * the figure, cuts the `detail` table down with that test and totals what is left. The bill lists
 * take another path: they gather split rows into bills in memory, returns counted negative, and
 * write them to a freshly created table left at its first row. Both paths look accounts up through
 * kinds, which reads `vatsetup` anew on each call.
 */
#include "vat/quarterly/drill.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "base/text.h"
#include "data/open.h"
#include "startup/accounting/status.h"
#include "vat/quarterly/annexures.h"
#include "vat/returns/check_lists.h"

namespace vemo::vat::quarterly {

namespace {

using table::value;

bool one_of(const std::string& t, std::initializer_list<const char*> set) {
  return std::any_of(set.begin(), set.end(), [&](const char* x) { return t == x; });
}

using keep_fn = std::function<bool(const account_kind&)>;

// The names are copied into the closure because the test outlives the call, while the array behind
// an initializer_list does not.
keep_fn types(std::initializer_list<const char*> set) {
  std::vector<std::string> v(set.begin(), set.end());
  return [v](const account_kind& k) { return std::find(v.begin(), v.end(), k.sptype) != v.end(); };
}
// Narrows another test by rate: with `zero` true it keeps accounts at rate 0, with false those at
// any other rate.
keep_fn at_rate(keep_fn of, bool zero) {
  return [of, zero](const account_kind& k) { return of(k) && k.tax.is_zero() == zero; };
}

// The category, rate and form letter of each account: its first vatsetup row.
std::map<std::string, account_kind> kinds(table::session& s) {
  std::map<std::string, account_kind> out;
  table::area& v = s.use("vatsetup", "drill_vatsetup");
  // A table may lack these columns, so each is looked for once before the scan; a missing one
  // gives an empty form or rate 0.
  const bool form = v.column("form") >= 0, rate = v.column("vat_rate") >= 0;
  v.scan([&](table::area& a) {
    const std::string code = base::rtrim(a.text("ac_code"));
    // The first row of an account wins and later rows for the same code are passed over.
    if (out.count(code)) return;
    out[code] = {base::upper(base::alltrim(a.text("group_code"))),
                 form ? base::upper(base::alltrim(a.text("form"))) : std::string(),
                 rate ? a.number("vat_rate") : decimal()};
  });
  s.close("drill_vatsetup");
  return out;
}

}  // namespace

drill_kind kind_of_tag(std::string_view tag) {
  const std::string t = base::upper(base::alltrim(tag));
  // "PAY" has no entry in the tag table and must be caught before the lookup, which would give
  // `none`.
  if (t == "PAY") return drill_kind::quarter_info;
  return tag_drill(t) ? drill_kind::accounts : drill_kind::none;
}

std::optional<account_drill> tag_drill(std::string_view tag) {
  const std::string t = base::upper(base::alltrim(tag));
  struct entry {
    const char *tag, *figure, *caption;
    keep_fn keep;
  };
  // Built once, on the first call. An entry with an empty test keeps every account, and
  // account_list then skips its filtering altogether.
  static const std::vector<entry> table_of = {
      {"GRS", "qsale", "Sale Detail For Quarter ", {}},
      {"S18", "qsale", "Sale Interstate Detail For Quarter ",
       types({"SIS", "SET", "SEF", "SHO", "SEE"})},
      {"S23", "qsale", "Sale Local Detail For Quarter ",
       [](const account_kind& k) {
         // Local sales are defined by what they are not, so an account type missing from this set
         // counts as local.
         return !one_of(k.sptype, {"SIS", "SET", "SEF", "SHO", "SEE", "SCC"});
       }},
      {"EXP", "qsale", "Sale Export Detail For Quarter ", types({"SET", "SEF"})},
      {"H18", "qsale", "Sale H-Form Interstate Detail For Quarter ", types({"SHO"})},
      {"F18", "qsale", "Sale Tax Free Interstate Detail For Quarter ",
       at_rate(types({"SIS"}), true)},
      {"SIS", "qsale", "Sale Interstate Detail For Quarter ", at_rate(types({"SIS"}), false)},
      {"H23", "qsale", "Sale H-Form Within State Detail For Quarter ", types({"SHF"})},
      {"F23", "qsale", "Sale Tax Free Within State Detail For Quarter ",
       at_rate(types({"STF", "SCT"}), true)},
      {"EXV", "qsale", "Sale Exempted Within State Detail For Quarter ", types({"STE"})},
      {"EXR", "qsale", "Sale Exempted Retail Within State Detail For Quarter ", types({"EXR"})},
      {"STX", "qsale", "Sale Subject to VAT Within State Detail For Quarter ",
       at_rate(types({"STX", "SCT"}), false)},
      {"GRP", "qpur", "Purchase Detail For Quarter ", {}},
      {"PIS", "qpur", "Purchase Interstate Detail For Quarter ", types({"POF", "POT"})},
      {"PBT", "qpur", "Purchase Branch Transfer Detail For Quarter ", types({"PCS", "PCC"})},
      {"H19", "qpur", "Purchase H-form Interstate Detail For Quarter ",
       [](const account_kind& k) {
         // The type alone does not tell these purchases apart; the account's form letter must be H
         // as well.
         return one_of(k.sptype, {"POF", "POT"}) && k.form == "H";
       }},
      {"P24", "qpur", "Purchase Within State Detail For Quarter ",
       types({"PHF", "PST", "PSF", "PSE", "PCU"})},
      {"H24", "qpur", "Purchase H-form Within state Detail For Quarter ", types({"PHF"})},
      {"F24", "qpur", "Purchase Tax Free Within State Detail For Quarter ", types({"PSF"})},
      {"P19", "qpur", "Purchase u/s 19 for Purchase Tax For Quarter ", types({"P19"})},
      {"PEX", "qpur", "Purchase Exempted Detail For Quarter ", types({"PSE"})},
      {"PNI", "qpur", "Purchase Not Eligible For ITC Detail For Quarter ", types({"PNI"})},
      {"UNG", "qpur", "Purchase Un-Regd For Quarter ", types({"PCU"})},
      {"PST", "qpur", "Purchase Liable for ITC Detail For Quarter ", types({"PST"})},
      {"OUT", "qovat", " Output Vat & Surcharge Detail For Quarter ", {}},
      {"INP", "qinvat", " Input Vat & Surcharge Detail For Quarter ", {}},
      {"ENT", "qentry", " Entry Tax Detail For Quarter ", {}},
      {"CST", "qcst", "C.S.T Payable Detail For Quarter ", {}},
  };
  for (const entry& e : table_of)
    if (t == e.tag) return account_drill{e.figure, e.caption, e.keep, {}};
  return std::nullopt;
}

// Worksheet 0 is local sales, 1 is purchases, and any other number falls through to interstate
// sales.
account_drill worksheet_drill(int worksheet, const decimal& rate) {
  // Padded to 5 so that captions line up: rate 5 in quarter 2 ends in "For Quarter 2  Tax  5.00%",
  // where 12.5 would fill the width with 12.50.
  const std::string r = base::padl(rate.str(2), 5);
  auto same_rate = [rate](keep_fn of) {
    // The rate is held by value, since the test is called after this function has returned.
    return [of, rate](const account_kind& k) { return of(k) && k.tax == rate; };
  };
  if (worksheet == 0)
    return {"qsale", "Sale Subject to VAT Within State For Quarter ",
            same_rate(types({"STX", "SCT"})), "  Tax " + r + "%"};
  if (worksheet == 1)
    return {"qpur", "Purchase Liable for ITC Detail For Quarter ", same_rate(types({"PST", "PCP"})),
            " Tax " + r + "%"};
  return {"qsale", "Sale Interstate Detail For Quarter ", same_rate(types({"SIS"})),
          "  Tax " + r + "%"};
}

decimal account_list(table::session& s, runtime::context& ctx, runtime::messages& msg,
                     const account_drill& d, int quarter, date from, date to) {
  // The caller's setting is put aside and restored after the calculation, so the drill does not
  // change what later calculations show.
  const int was = ctx.doc.showdet;
  ctx.doc.showdet = 1;
  startup::frncalc(s, ctx, msg, d.figure, startup::quarter_figure{quarter, from, to});
  ctx.doc.showdet = was;
  table::area& detail = s.select("detail");
  if (d.keep) {
    const auto by_code = kinds(s);
    bool removed = false;
    for (detail.go_top(); !detail.eof(); detail.skip()) {
      auto it = by_code.find(base::rtrim(detail.text("code")));
      // An account without a `vatsetup` row is removed whatever the test is, even one that works
      // by exclusion.
      if (it != by_code.end() && d.keep(it->second)) continue;
      detail.delete_row();
      removed = true;
    }
    // Deleted rows are taken out after the walk, and only if there were any, so the loop moves
    // over a table that keeps its shape.
    if (removed) detail.pack();
  }
  decimal total;
  // Summed after the removal, so the total agrees with the rows that remain.
  detail.scan([&](table::area& a) { total += a.number("amount"); });
  ctx.status.detcap = d.caption + std::to_string(quarter) + d.after;
  ctx.doc.preop = "N";
  detail.go_top();
  return total;
}

void party_bills(table::session& s, const std::vector<split_row>& comtrn, const std::string& pcode,
                 date from, date to, bool sales, bool with_rate) {
  const auto by_code = kinds(s);
  struct bill {
    date day;
    std::string type;
    long no = 0;
    decimal taxf, expm, taxb, hform, tax, rate;
  };
  std::vector<bill> bills;
  const std::string party = base::rtrim(pcode);
  for (const split_row& r : comtrn) {
    const std::string tag = base::upper(base::alltrim(r.com_sptag));
    // Both ends of the period are included. The party codes are compared without trailing blanks.
    if (base::rtrim(r.com_ptycd) != party || r.com_vdt < from || r.com_vdt > to) continue;
    if (sales ? !one_of(tag, {"SL", "SR", "SV"}) : !one_of(tag, {"PV", "PR"})) continue;
    // A bill is one date, type and number; rows that share all three are added together, whatever
    // their accounts.
    auto b = std::find_if(bills.begin(), bills.end(), [&](const bill& x) {
      return x.day == r.com_vdt && x.type == base::rtrim(r.com_type) && x.no == r.com_vno;
    });
    if (b == bills.end()) {
      bills.push_back({r.com_vdt, base::rtrim(r.com_type), r.com_vno, {}, {}, {}, {}, {}, {}});
      // Adding to the vector may move its elements, so the iterator is taken again.
      b = bills.end() - 1;
    }
    // Returns count against the bills.
    const decimal sign = tag == "SR" || tag == "PR" ? decimal(-1) : decimal(1);
    auto it = by_code.find(base::rtrim(r.com_slcd));
    // A row whose account has no kind gets an empty category and so lands in the taxable column,
    // without giving a rate.
    const std::string cat = it == by_code.end() ? std::string() : it->second.sptype;
    const decimal amt = r.sale_amt * sign;
    if (one_of(cat, {"STF", "PSF"}))
      b->taxf += amt;
    else if (one_of(cat, {"STE", "PSE"}))
      b->expm += amt;
    else if (one_of(cat, {"SHF", "PHF"}))
      b->hform += amt;
    else {
      b->taxb += amt;
      // The bill shows the first non-zero rate met among its taxable rows: with rows at 5 and then
      // 12.5 it shows 5, while both amounts are in `taxb`.
      if (it != by_code.end() && b->rate.is_zero()) b->rate = it->second.tax;
    }
    // Tax and surcharge are added for every category, not only for taxable rows.
    b->tax += (r.vat_amt + r.schgamt) * sign;
  }
  // Bills were made in the order their rows turned up; this puts them by date, then type, then
  // number.
  std::stable_sort(bills.begin(), bills.end(), [](const bill& x, const bill& y) {
    if (x.day != y.day) return x.day < y.day;
    if (x.type != y.type) return x.type < y.type;
    return x.no < y.no;
  });
  table::area& c = with_rate ? create_prdet(s) : create_cusdet(s);
  for (const bill& b : bills) {
    table::changes row = {{"bndt", b.day},
                          {"bn", value(b.type + " " + std::to_string(b.no))},
                          {"taxf1", value(b.taxf)},
                          {"expm1", value(b.expm)},
                          {"taxb1", value(b.taxb)},
                          {"hform", value(b.hform)},
                          {"tax1", value(b.tax)},
                          {"vno", value(static_cast<long long>(b.no))},
                          {"vdate", b.day},
                          {"vtype", value(b.type)}};
    // The rate is added only for the table made by create_prdet.
    if (with_rate) row.emplace_back("rate", value(b.rate));
    c.append(row);
  }
  c.go_top();
}

size_t tax_errors(table::session& s, const std::vector<split_row>& comtrn,
                  const std::vector<party_line>& lines) {
  const auto by_code = kinds(s);
  std::map<std::string, std::string> names;
  // emplace keeps the first name found for a party code.
  for (const party_line& l : lines) names.emplace(base::rtrim(l.pcode), l.pname);
  struct bill {
    date day;
    std::string type, party;
    long no = 0;
    // The sums are held in a party_line so that tax_off and required_tax judge a bill by the same
    // rule as an annexure line.
    party_line sum;
  };
  std::vector<bill> bills;
  for (const split_row& r : comtrn) {
    auto it = by_code.find(base::rtrim(r.com_slcd));
    // An account without a kind counts at rate 0, so no tax is expected of it and more than 5 of
    // tax is reported.
    const decimal rate = it == by_code.end() ? decimal() : it->second.tax;
    const std::string type = base::rtrim(r.com_type), party = base::rtrim(r.com_ptycd);
    auto b = std::find_if(bills.begin(), bills.end(), [&](const bill& x) {
      // The rate is part of the key here because the check needs a single rate for each sum: a
      // bill with goods at 5 and at 12.5 becomes two entries, each checked by itself.
      return x.day == r.com_vdt && x.type == type && x.no == r.com_vno && x.sum.taxrt == rate;
    });
    if (b == bills.end()) {
      bills.push_back({r.com_vdt, type, party, r.com_vno, {}});
      b = bills.end() - 1;
      b->sum.taxrt = rate;
    }
    const std::string tag = base::upper(base::alltrim(r.com_sptag));
    const decimal sign = tag == "SR" || tag == "PR" ? decimal(-1) : decimal(1);
    b->sum.taxable += r.sale_amt * sign;
    b->sum.vatamt += r.vat_amt * sign;
    b->sum.sch_amt += r.schgamt * sign;
  }
  table::area& c = create_errvat(s);
  size_t n = 0;
  for (const bill& b : bills) {
    // A bill of 1000 at 5 % requires 50: with a tax of 55 it is left out, with 56 it is listed
    // with 56 as `vat` and 50 as `actvat`.
    if (!tax_off(b.sum)) continue;
    const auto name = names.find(b.party);
    c.append({{"date", b.day},
              {"bno", value(b.type + " " + std::to_string(b.no))},
              {"party", value(name == names.end() ? b.party : name->second)},
              {"sale", value(b.sum.taxable)},
              {"rate", value(b.sum.taxrt)},
              {"vat", value(b.sum.vatamt + b.sum.sch_amt)},
              {"actvat", value(required_tax(b.sum))},
              {"vno", value(static_cast<long long>(b.no))},
              {"vtype", value(b.type)}});
    ++n;
  }
  c.go_top();
  // The number of bills listed; with 0 the table has still been created and is empty.
  return n;
}

}  // namespace vemo::vat::quarterly
