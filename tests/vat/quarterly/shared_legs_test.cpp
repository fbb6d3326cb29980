// The quarterly return where one voucher's legs meet several rows of the VAT
// setup, over documents posted through the billing menu's own postings and the
// voucher posting, in a year of each era: a surcharge leg over two rates, a VAT
// leg over two sale accounts, a group-wise bill whose accounts are outside the
// setup, one sale account in rows of two rates, a round-off journal, a split sale
// with a round-off line, legs of both sides over one tax leg, bills and a credit
// note whose charge legs come before the party's, and the return from a lock
// after its split vouchers changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "ledger/voucher.h"
#include "runtime/scripted_messages.h"
#include "vat/bills/invpost2.h"
#include "vat/multi_books.h"
#include "vat/purchases/purpost2.h"
#include "vat/purchases/vat_return_books.h"
#include "vat/quarterly/getdata.h"
#include "vat/quarterly/return_tables.h"
#include "vat/registers/vatabs.h"
#include "vat/returns/lock.h"
#include "vat/salereturns/return_books.h"

namespace vemo::vat::quarterly {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* t) { return decimal::parse(t); }

// fn on each row of the book's vatsetup.
void each_setup_row(table::session& s, const std::function<void(table::area&)>& fn) {
  s.use("vatsetup", "mark").scan(fn);
  s.close("mark");
}

// The multi-tax sale books: sale rows marked "Sale", the STX rows with the sale
// type's surcharge account 0602.
struct sale_books : vemo::testing::multi_books {
  sale_books(const std::string& prefix, int y) : multi_books(prefix) {
    return_tables(*this, y);
    each_setup_row(*session(), [](table::area& a) {
      const std::string g = base::upper(a.text("group_code"));
      if (g[0] == 'S') a.replace("type", value("Sale"));
      if (g == "STX") a.replace("sur_ac", value("0602"));
    });
  }
};

// The purchase books: the purchase rows with the purchase setup's surcharge account.
struct purchase_books : vemo::testing::vat_return_books {
  purchase_books(const std::string& prefix, int y) : vat_return_books(prefix) {
    return_tables(*this, y);
    each_setup_row(*session(), [](table::area& a) {
      if (base::upper(a.text("group_code")) == "PST") a.replace("sur_ac", value("0300"));
    });
  }
};

// The sale return books: the return rows of 12.5 % (0620, VAT 0621) and 4 %
// (0624, VAT 0625) and the sale type VM of the postings per rate.
struct credit_books : vemo::testing::return_books {
  credit_books(const std::string& prefix, int y) : return_books(prefix) {
    return_tables(*this, y);
    each_setup_row(*session(), [](table::area& a) {
      if (base::upper(a.text("group_code"))[0] == 'S') a.replace("type", value("Sale"));
    });
  }
};

// A multi-tax bill of `num` on 10 June of `y` to 0100: its lines with their rates,
// the tax of each rate, `schg` of surcharge and `ro` of round-off; kind V, or
// another kind under sale type CTX (the inter-state rows).
void multi_bill(vemo::testing::book& b, table::session& s, int y, long long num,
                const std::vector<vemo::testing::multi_line>& ls, const char* schg = "0",
                const char* ro = "0", const char* kind = "V") {
  vat::vat_bill m = vemo::testing::multi_sale(kind, num, std::string(kind) == "V" ? "MT" : "CTX");
  m.sale.header["IM_DATE"] = value(date(y, 6, 10));
  vat::invinfo2_record calc;
  for (const auto& l : ls) {
    const decimal amt = d(l.amt), rate = d(l.tax);
    auto it = std::find_if(calc.taxcalc.begin(), calc.taxcalc.end(),
                           [&](const vat::rate_row& r) { return r.tax == rate; });
    if (it == calc.taxcalc.end()) it = calc.taxcalc.insert(calc.taxcalc.end(), {{}, rate, {}});
    it->sale += amt;
    it->taxamt = base::round((it->sale * rate).div(100, 12), 2);
    calc.txbamt += amt;
  }
  for (const auto& t : calc.taxcalc) calc.taxamt += t.taxamt;
  calc.schgamt = d(schg);
  calc.roff = d(ro);
  calc.grsamt = calc.txbamt;
  calc.netamt = calc.txbamt + calc.taxamt + calc.schgamt + calc.roff;
  vat::invpost2(s, b.ctx, m, calc, &vemo::testing::multi_lines(s, ls));
}

// A group-wise bill (group_post "Y") of `one` + `two` at 5 % on the items 0010
// and 0011, whose groups post to 0400 and 0401.
void group_bill(vemo::testing::book& b, table::session& s, int y, const char* one = "100.00",
                const char* two = "100.00") {
  b.set_row(s, "printset", {{"group_post", value("Y")}});
  multi_bill(b, s, y, 2, {{"0010", "1", "0", one, "5"}, {"0011", "1", "0", two, "5"}});
}

// The group accounts 0400 and 0401 as sale rows of 5 % with the VAT account 0632.
void group_rows(vemo::testing::book& b, table::session& s) {
  for (const char* ac : {"0400", "0401"})
    b.rows(s, "vatsetup",
           {{{"vatgst1", value("V")},
             {"type", value("Sale")},
             {"group_code", value("STX")},
             {"vat_rate", value(decimal(5))},
             {"ac_code", value(ac)},
             {"vat_code", value("0632")}}});
}

// 0633 made 0631: the sale account 0631 in the rows of 5 % (VAT 0632) and 12.5 %
// (VAT 0634).
void one_account_two_rates(table::session& s) {
  each_setup_row(s, [](table::area& a) {
    if (base::rtrim(a.text("ac_code")) == "0633") a.replace("ac_code", value("0631"));
  });
}

// A voucher through the voucher posting: legs (account, side, amount, narration)
// and its commodity split (sale account, taxable, VAT).
struct leg_of {
  const char *acode, *dc, *amt, *desc;
};
struct split_of {
  const char *slcd, *amt, *vat;
};
ledger::voucher voucher_of(date day, const char* type, long long no, const std::vector<leg_of>& ls,
                           const std::vector<split_of>& splits = {}) {
  ledger::voucher v;
  v.key = {day, type, no};
  for (const leg_of& l : ls)
    v.legs.push_back({{"vou_acode", value(l.acode)},
                      {"vou_dc", value(l.dc)},
                      {"vou_amt", value(d(l.amt))},
                      {"vou_desc", value(l.desc)}});
  for (const split_of& c : splits)
    v.commodities.push_back({{"com_sptag", value(type)},
                             {"com_cmcd", value("C1")},
                             {"com_cmnm", value("SOAP")},
                             {"com_ptycd", value("0100")},
                             {"com_slcd", value(c.slcd)},
                             {"sale_amt", value(d(c.amt))},
                             {"vat_amt", value(d(c.vat))}});
  return v;
}

request quarter1(int y) {
  request rq;
  rq.quarter = 1;
  rq.from = date(y, 4, 1);
  rq.to = date(y, 6, 30);
  return rq;
}

// The figures checked: VAT-23 and VAT-24 (sums and worksheet lines "rate:taxable/
// VAT/surcharge"), the abstract's output and input tax, VAT-15's lines 1a, 4a and
// 5b and the VAT payable, the number of vouchers in the check's list, and the
// parties of VAT-23, VAT-24, VAT-18 and VAT-19 ("name TIN" of each line).
struct figures_seen {
  std::string vat23, ws23, vat24, ws24, abstract, lines;
  size_t errors = 0;
  std::string parties;
  bool operator==(const figures_seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const figures_seen& f) {
  return o << "\n  vat23 " << f.vat23 << "\n  ws23 " << f.ws23 << "\n  vat24 " << f.vat24
           << "\n  ws24 " << f.ws24 << "\n  abstract " << f.abstract << "\n  lines " << f.lines
           << "\n  errors " << f.errors << "\n  parties " << f.parties;
}

std::string sums(const std::vector<party_line>& ls) {
  decimal t, v, c;
  for (const party_line& l : ls) t += l.taxable, v += l.vatamt, c += l.sch_amt;
  return t.str(2) + "/" + v.str(2) + "/" + c.str(2);
}
std::string worksheet(const std::vector<rate_line>& ws) {
  std::string out;
  for (const rate_line& w : ws)
    out += (out.empty() ? "" : " ") + w.tax.str(2) + ":" + w.taxable.str(2) + "/" + w.vat.str(2) +
           "/" + w.schg.str(2);
  return out;
}
decimal line_amount(const return_record& r, std::string_view start) {
  for (const form_line& l : r.form15)
    if (l.detail.compare(0, start.size(), start) == 0) return l.amt;
  return decimal(-1);
}
// The abstract's summary: OUTPUT VAT and INPUT VAT (columns 10 and 42, 12 wide).
std::string abstract_of(table::session& s, const runtime::context& ctx, const request& rq) {
  std::istringstream in(vatabs_text(s, ctx, {rq.from, rq.to, 1}));
  std::string line, last;
  bool next = false;
  while (std::getline(in, line)) {
    if (next) last = line;
    next = line.find("OUTPUT  VAT") != std::string::npos;
  }
  auto at = [&](size_t from) {
    const std::string t = base::alltrim(last.size() > from ? last.substr(from, 12) : "");
    return (t.empty() ? decimal() : decimal::parse(t)).str(2);
  };
  return at(10) + "/" + at(42);
}
figures_seen seen(table::session& s, const runtime::context& ctx, const request& rq,
                  const return_record& r) {
  figures_seen f;
  f.vat23 = sums(r.vat23);
  f.ws23 = worksheet(r.vat23ws);
  f.vat24 = sums(r.vat24);
  f.ws24 = worksheet(r.vat24ws);
  f.abstract = abstract_of(s, ctx, rq);
  f.lines = line_amount(r, "a) Gross Sale").str(2) + "/" +
            line_amount(r, "a) VAT on net taxable sale").str(2) + "/" +
            line_amount(r, "b) Add:  ITC on purchase").str(2) + "/" + r.fig.vat_payable.str(2);
  f.errors = r.split_errors.size();
  auto names = [](const auto& ls) {
    std::string out;
    for (const auto& l : ls)
      out +=
          (out.empty() ? "" : ",") + base::rtrim(base::rtrim(l.pname) + " " + base::rtrim(l.vrn));
    return out;
  };
  f.parties = names(r.vat23) + "/" + names(r.vat24) + "/" + names(r.vat18) + "/" + names(r.vat19);
  return f;
}

enum class side { sale, purchase, credit };

struct hand_case {
  const char* name;
  side books;
  void (*post)(vemo::testing::book& b, table::session& s, int y);
  figures_seen hand;
  // The figures of a year before 2011-12, where they differ (its vouchers count
  // by their legs, not their splits).
  std::optional<figures_seen> by_legs = {};
};

TEST(shared_legs, each_leg_counts_once_against_the_hand_figures) {
  const hand_case cases[] = {
      // Legs 0631 C 100, 0632 C 5, 0633 C 200, 0634 C 25, 0602 C 3, 0100 D 333: the
      // surcharge shared by the VAT, 0.50 at 5 % and 2.50 at 12.5 %; 4a 30 + 3.
      {"a multi-tax bill with one surcharge leg over two rates",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         multi_bill(b, s, y, 1,
                    {{"0010", "1", "0", "100.00", "5"}, {"0011", "1", "0", "200.00", "12.5"}},
                    "3.00");
       },
       {"300.00/30.00/3.00", "5.00:100.00/5.00/0.50 12.50:200.00/25.00/2.50", "0.00/0.00/0.00", "",
        "33.00/0.00", "300.00/33.00/0.00/33.00", 0,
        "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
      // 800 at 4 % (32) and 400 at 12.5 % (50), surcharge 10 % of 82 = 8.20 in one
      // leg: 3.20 and 5.00; 5b 82 + 8.20.
      {"a purchase with one surcharge leg over two rates",
       side::purchase,
       [](vemo::testing::book& b, table::session& s, int y) {
         vat::purchases::purchase_save p = vemo::testing::vat_purchase(
             s, {{"0010", "8", "100", "4"}, {"0011", "4", "100", "12.5"}}, 77, "PST",
             date(y, 6, 7));
         vat::purchases::purpost2(s, b.ctx, p);
       },
       {"0.00/0.00/0.00", "", "1200.00/82.00/8.20",
        "4.00:800.00/32.00/3.20 12.50:400.00/50.00/5.00", "0.00/90.20", "0.00/0.00/90.20/0.00", 0,
        "/SUPPLIER CO 03123456789,SUPPLIER CO 03123456789//"}},
      // Group-wise: 0400 C 100 and 0401 C 100 (the items' group accounts, both
      // rows of 5 %), one VAT leg 0632 C 10 shared 5 and 5.
      {"a group-wise bill on two sale accounts of one VAT leg",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         group_rows(b, s);
         group_bill(b, s, y);
       },
       {"200.00/10.00/0.00", "5.00:200.00/10.00/0.00", "0.00/0.00/0.00", "", "10.00/0.00",
        "200.00/10.00/0.00/10.00", 0, "ABC TRADERS 03123456789///"}},
      // The group accounts outside the setup: the VAT leg counts by its account
      // (at the 5 % row of 0632, without a taxable value), and the check names the bill.
      {"a group-wise bill whose group accounts are not in the setup",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) { group_bill(b, s, y); },
       {"0.00/10.00/0.00", "5.00:0.00/10.00/0.00", "0.00/0.00/0.00", "", "10.00/0.00",
        "0.00/10.00/0.00/10.00", 1, "ABC TRADERS 03123456789///"}},
      // 0631 in the rows of 5 % (VAT 0632) and 12.5 % (VAT 0634): 1,000 + 50 and
      // 3,000 + 375 each at its own VAT account's rate; a sale of 200 on 0631 without
      // VAT tells no rate: counted at the first row and named by the check.
      {"one sale account in rows of two rates",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         one_account_two_rates(s);
         multi_bill(b, s, y, 3, {{"0010", "1", "0", "1000.00", "5"}});
         multi_bill(b, s, y, 4, {{"0010", "1", "0", "3000.00", "12.5"}});
         ledger::voucher v =
             voucher_of(date(y, 6, 12), "SL", 1,
                        {{"0100", "D", "200", "CASH SALE"}, {"0631", "C", "200", "CASH SALE"}});
         ledger::postings(s, b.ctx).add(v);
       },
       {"4200.00/425.00/0.00", "5.00:1200.00/50.00/0.00 12.50:3000.00/375.00/0.00",
        "0.00/0.00/0.00", "", "425.00/0.00", "4200.00/425.00/0.00/425.00", 1,
        "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
      // A round-off journal on the output tax account: the account scan's 0.40,
      // counted once, and no list.
      {"a round-off journal",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         ledger::voucher v = voucher_of(
             date(y, 6, 30), "JV", 1,
             {{"0206", "D", "0.40", "VAT R/OFF JUNE"}, {"0632", "C", "0.40", "VAT R/OFF JUNE"}});
         ledger::postings(s, b.ctx).add(v);
       },
       {"0.00/0.00/0.00", "", "0.00/0.00/0.00", "", "0.40/0.00", "0.00/0.40/0.00/1.00", 0, "///"}},
      // A split sale of 2,000 + 100.40 whose legs are 0631 C 2000, 0632 C 100 and a
      // round-off line 0632 C 0.40: the split agrees with the legs (no list); the
      // 0.40 is the account scan's, so VAT-23 holds 100 and 4a is 100 + 0.40.
      {"a split sale with a round-off line on its VAT account",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         ledger::voucher v = voucher_of(date(y, 6, 10), "SL", 1,
                                        {{"0100", "D", "2100.40", "BILL 5"},
                                         {"0631", "C", "2000", "BILL 5"},
                                         {"0632", "C", "100", "BILL 5"},
                                         {"0632", "C", "0.40", "VAT R/O"}},
                                        {{"0631", "2000", "100.40"}});
         ledger::postings(s, b.ctx).add(v);
       },
       {"2000.00/100.00/0.00", "5.00:2000.00/100.00/0.00", "0.00/0.00/0.00", "", "100.40/0.00",
        "2000.00/100.40/0.00/101.00", 0, "ABC TRADERS 03123456789///"}},
      // Group-wise +300 and -100 at 5 %: legs 0400 C 300, 0401 D 100, 0632 C 10,
      // 0100 D 210. The VAT leg is 15 on the sale less 5 on the return: each
      // side's share by its signed amount, the shares summing to the leg.
      {"a group-wise bill of items of both sides over one VAT leg",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         group_rows(b, s);
         group_bill(b, s, y, "300.00", "-100.00");
       },
       {"200.00/10.00/0.00", "5.00:200.00/10.00/0.00", "0.00/0.00/0.00", "", "10.00/0.00",
        "300.00/10.00/0.00/10.00", 0, "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
      // -110 at 5 % (0631 D 110, 0632 D 5.50) and 300 at 12.5 % (0633 C 300, 0634
      // C 37.50), one surcharge leg 0602 C 1.60 over a VAT of 32: -0.28 and 1.88.
      {"a multi-tax bill of both sides with one surcharge leg",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         multi_bill(b, s, y, 5,
                    {{"0010", "1", "0", "-110.00", "5"}, {"0011", "1", "0", "300.00", "12.5"}},
                    "1.60");
       },
       {"190.00/32.00/1.60", "5.00:-110.00/-5.50/-0.28 12.50:300.00/37.50/1.88", "0.00/0.00/0.00",
        "", "33.60/0.00", "300.00/33.60/0.00/34.00", 0,
        "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
      // A round-off leg 0206 C 0.40 written before the party's: the party is the
      // bill's, 0100.
      {"a bill whose charge legs come before the party's",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         b.set_row(s, "printset", {{"group_post", value("N")}});
         multi_bill(b, s, y, 6, {{"0010", "1", "0", "100.00", "5"}}, "0", "0.40");
       },
       {"100.00/5.00/0.00", "5.00:100.00/5.00/0.00", "0.00/0.00/0.00", "", "5.00/0.00",
        "100.00/5.00/0.00/5.00", 0, "ABC TRADERS 03123456789///"}},
      // An inter-state bill (sale type CTX, the SIS row 0637/0638) with a round-off
      // leg before the party's: VAT-18 names the party (a TIN of the state is not
      // an inter-state buyer's, so it is left out).
      {"an inter-state bill whose round-off leg comes before the party's",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         multi_bill(b, s, y, 7, {{"0010", "1", "0", "100.00", "5"}}, "0", "0.40", "R");
       },
       {"0.00/0.00/0.00", "", "0.00/0.00/0.00", "", "0.00/0.00", "105.00/0.00/0.00/0.00", 0,
        "//ABC TRADERS/"}},
      // A credit note per rate (0620 D 100, 0621 D 12.50) with a round-off leg
      // 0206 D 0.50 before the party's 0100 C 113.
      {"a credit note whose round-off leg comes before the party's",
       side::credit,
       [](vemo::testing::book& b, table::session& s, int y) {
         vat::vat_return r = vemo::testing::vat_ret("S", 1, "100", "113", "B", "VM");
         r.sale.header["IM_DATE"] = value(date(y, 6, 10));
         r.calc.taxcalc = {{d("100"), d("12.5"), d("12.50")}};
         r.calc.taxamt = d("12.50"), r.calc.roff = d("0.50");
         table::area& t = vemo::testing::ret_lines(s, {{"0010", "1", "100", "12.5"}});
         vat::retpost2(s, b.ctx, r, &t, table::disk());
       },
       {"-100.00/-12.50/0.00", "12.50:-100.00/-12.50/0.00", "0.00/0.00/0.00", "", "0.00/0.00",
        "0.00/-12.50/0.00/0.00", 0, "ABC TRADERS 03123456789///"}},
      // A split of 1000/125, 1000/125 and 400/20 on 0631 (rows of 5 % and 12.5 %),
      // legs 0631 C 2000 and C 400: each split row at the rate its own VAT gives.
      {"split rows on one sale account in rows of two rates",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         one_account_two_rates(s);
         ledger::voucher v =
             voucher_of(date(y, 6, 14), "SL", 1,
                        {{"0100", "D", "2670", "BILL 8"},
                         {"0631", "C", "2000", "BILL 8"},
                         {"0631", "C", "400", "BILL 8"},
                         {"0634", "C", "250", "BILL 8"},
                         {"0632", "C", "20", "BILL 8"}},
                        {{"0631", "1000", "125"}, {"0631", "1000", "125"}, {"0631", "400", "20"}});
         ledger::postings(s, b.ctx).add(v);
       },
       {"2400.00/270.00/0.00", "5.00:400.00/20.00/0.00 12.50:2000.00/250.00/0.00", "0.00/0.00/0.00",
        "", "270.00/0.00", "2400.00/270.00/0.00/270.00", 0,
        "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
      // A split row of 1100/130 on 0631 fits neither rate (55 or 137.50): counted
      // at the first row and named in the check's list. By its legs (0631 C 1100,
      // 0632 C 5, 0634 C 125) the sale leg's rate is not told either.
      {"a split row on one sale account in rows of two rates that fits neither",
       side::sale,
       [](vemo::testing::book& b, table::session& s, int y) {
         one_account_two_rates(s);
         ledger::voucher v = voucher_of(date(y, 6, 15), "SL", 1,
                                        {{"0100", "D", "1230", "BILL 9"},
                                         {"0631", "C", "1100", "BILL 9"},
                                         {"0632", "C", "5", "BILL 9"},
                                         {"0634", "C", "125", "BILL 9"}},
                                        {{"0631", "1100", "130"}});
         ledger::postings(s, b.ctx).add(v);
       },
       {"1100.00/130.00/0.00", "5.00:1100.00/130.00/0.00", "0.00/0.00/0.00", "", "130.00/0.00",
        "1100.00/130.00/0.00/130.00", 1, "ABC TRADERS 03123456789///"},
       figures_seen{"1100.00/130.00/0.00", "5.00:1100.00/5.00/0.00 12.50:0.00/125.00/0.00",
                    "0.00/0.00/0.00", "", "130.00/0.00", "1100.00/130.00/0.00/130.00", 1,
                    "ABC TRADERS 03123456789,ABC TRADERS 03123456789///"}},
  };
  for (int y : {2024, 2010})
    for (const hand_case& c : cases) {
      SCOPED_TRACE(std::to_string(y) + ": " + c.name);
      std::unique_ptr<vemo::testing::book> b;
      const std::string prefix = "vat_shared_" + std::to_string(y);
      if (c.books == side::sale)
        b = std::make_unique<sale_books>(prefix, y);
      else if (c.books == side::purchase)
        b = std::make_unique<purchase_books>(prefix, y);
      else
        b = std::make_unique<credit_books>(prefix, y);
      auto s = b->session();
      s->use("actmst", "tin").scan([](table::area& a) {
        if (base::rtrim(a.text("am_code")) == "0100") a.replace("am_tin", value("03123456789"));
      });
      s->close("tin");
      c.post(*b, *s, y);
      s->close_all();
      const request rq = quarter1(y);
      const return_record r = get_data(*s, b->ctx, rq);
      const figures_seen live = seen(*s, b->ctx, rq, r);
      EXPECT_EQ(live, y < 2011 && c.by_legs ? *c.by_legs : c.hand);
      // The return from the lock is the return at the lock.
      runtime::scripted_messages msg;
      ASSERT_TRUE(lock_return(*s, msg, {rq.from, rq.to}).locked);
      request locked = rq;
      locked.from_lock = true;
      EXPECT_EQ(seen(*s, b->ctx, rq, get_data(*s, b->ctx, locked)), live);
    }
}

// Two split sales through the voucher posting: 2,000 + 100 and 1,000 + 50.
std::pair<ledger::voucher, ledger::voucher> split_vouchers(ledger::postings& post, int y) {
  ledger::voucher one = voucher_of(date(y, 5, 2), "SL", 1,
                                   {{"0100", "D", "2100", "BILL 1"},
                                    {"0631", "C", "2000", "BILL 1"},
                                    {"0632", "C", "100", "BILL 1"}},
                                   {{"0631", "2000", "100"}});
  ledger::voucher two = voucher_of(date(y, 5, 3), "SL", 2,
                                   {{"0100", "D", "1050", "BILL 2"},
                                    {"0631", "C", "1000", "BILL 2"},
                                    {"0632", "C", "50", "BILL 2"}},
                                   {{"0631", "1000", "50"}});
  post.add(one);
  post.add(two);
  return {one, two};
}

// Two split vouchers locked in the first quarter, then one modified and the other
// deleted and contract labour paid, through the voucher posting: the return from
// the lock is the return first made, to the paisa; the live one follows the books.
TEST(shared_legs, the_return_from_the_lock_is_the_return_first_made) {
  for (int y : {2024, 2010}) {
    SCOPED_TRACE(y);
    sale_books b("vat_shared_lock", y);
    auto s = b.session();
    b.rows(*s, "actmst", {{{"am_code", value("0650")}, {"am_name", value("CONTRACT LABOUR")}}});
    b.rows(*s, "vatsetup",
           {{{"vatgst1", value("V")},
             {"type", value("Sale")},
             {"group_code", value("CLB")},
             {"vat_rate", value(decimal(5))},
             {"ac_code", value("0650")}}});
    ledger::postings post(*s, b.ctx);
    auto [one, two] = split_vouchers(post, y);
    s->close_all();
    const request rq = quarter1(y);
    const return_record first = get_data(*s, b.ctx, rq);
    const figures_seen made = seen(*s, b.ctx, rq, first);
    EXPECT_EQ(made.vat23, "3000.00/150.00/0.00");
    EXPECT_EQ(made.lines, "3000.00/150.00/0.00/150.00");
    runtime::scripted_messages msg;
    ASSERT_TRUE(lock_return(*s, msg, {rq.from, rq.to}).locked);

    ledger::voucher changed = voucher_of(date(y, 5, 2), "SL", 1,
                                         {{"0100", "D", "2625", "BILL 1"},
                                          {"0631", "C", "2500", "BILL 1"},
                                          {"0632", "C", "125", "BILL 1"}},
                                         {{"0631", "2500", "125"}});
    post.replace(post.load(one.key), changed);
    post.remove(post.load(two.key));
    // Contract labour paid after the lock.
    ledger::voucher labour = voucher_of(
        date(y, 6, 20), "JV", 1, {{"0650", "D", "500", "LABOUR"}, {"0100", "C", "500", "LABOUR"}});
    post.add(labour);
    s->close_all();
    EXPECT_EQ(seen(*s, b.ctx, rq, get_data(*s, b.ctx, rq)).lines, "3000.00/125.00/0.00/125.00");
    request locked = rq;
    locked.from_lock = true;
    const return_record again = get_data(*s, b.ctx, locked);
    EXPECT_EQ(sums(again.vat23), made.vat23);
    EXPECT_EQ(worksheet(again.vat23ws), made.ws23);
    ASSERT_EQ(again.form15.size(), first.form15.size());
    for (size_t i = 0; i < first.form15.size(); ++i)
      EXPECT_EQ(again.form15[i].amt, first.form15[i].amt) << first.form15[i].detail;
    EXPECT_EQ(again.split_errors.size(), first.split_errors.size());
  }
}

// A year without lockcom gets it at its first lock; a lock of days without their
// marks (made before the lock kept the splits) reads the splits of the vouchers
// it holds, as it did.
TEST(shared_legs, a_lock_without_the_splits_reads_as_before) {
  sale_books b("vat_shared_old_lock", 2024);
  for (const char* f : {"lockcom.dbf", "lockcom.cdx"}) std::filesystem::remove(b.year / f);
  auto s = b.session();
  ledger::postings post(*s, b.ctx);
  split_vouchers(post, 2024);
  s->close_all();
  const request rq = quarter1(2024);
  const std::string made = seen(*s, b.ctx, rq, get_data(*s, b.ctx, rq)).lines;
  runtime::scripted_messages msg;
  ASSERT_TRUE(lock_return(*s, msg, {rq.from, rq.to}).locked);
  table::area& kept = s->use("lockcom", "old");
  EXPECT_EQ(kept.reccount(), 91u + 2u);  // a mark a day and the two splits
  kept.scan([](table::area& a) { a.delete_row(); });
  s->close_all();
  request locked = rq;
  locked.from_lock = true;
  const return_record r = get_data(*s, b.ctx, locked);
  EXPECT_EQ(seen(*s, b.ctx, rq, r).lines, made);
  EXPECT_EQ(made, "3000.00/150.00/0.00/150.00");
  EXPECT_TRUE(r.split_errors.empty());
}

}  // namespace
}  // namespace vemo::vat::quarterly
