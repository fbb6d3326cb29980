/*
 * Builds a statement of account in the cursor `ledger` and shapes the texts printed around it. The
 * build seeks the account, takes its opening balance, then walks its legs with a running balance
 * and derives the closing from the two totals. Functions that read tables first go through
 * open_bactstat_views, so they need no earlier call, but they share those views and their record
 * positions until close_bactstat_views. The functions after bactstat_legs touch no table and work
 * only on values already read.
 */
#include "ledger/books/bactstat.h"

#include <map>
#include <optional>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"
#include "ledger/books/book_text.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

constexpr const char* act_view = "stat_act";
constexpr const char* legs_view = "stat_trn";
constexpr const char* detail_view = "stat_det";

// A column the table lacks reads as empty, so an account can still be read from an actmst without
// it.
std::string text_of(table::area& a, const char* col) {
  return a.column(col) >= 0 ? alltrim(a.get(col).text()) : std::string();
}

decimal absolute(const decimal& x) { return x.sign() < 0 ? -x : x; }

// Names of accounts by code, read once each.
class names_of {
 public:
  explicit names_of(table::area& act) : act_(act) {}
  // A code not in actmst is kept as an empty name, so it too is sought only once. std::map does
  // not move its elements, so the returned reference stays good while later names are added. A new
  // lookup moves the record position of the area.
  const std::string& operator()(const std::string& code) {
    auto it = names_.find(code);
    if (it != names_.end()) return it->second;
    std::string n;
    if (act_.seek(value(padr(code, 4)))) n = alltrim(act_.get("am_name").text());
    return names_[code] = n;
  }

 private:
  table::area& act_;
  std::map<std::string, std::string> names_;
};

}  // namespace

bactstat_views open_bactstat_views(table::session& s) {
  // The selected area stays the caller's.
  const std::string selected = s.current_or_none() ? s.current_or_none()->alias() : "";
  table::area& act = data::open(s, "actmst", act_view);
  data::set_order(act, "act_code");
  table::area& legs = data::open(s, "vou_trn", legs_view);
  data::set_order(legs, "acdtn");
  table::area& detail = data::open(s, "vou_trn", detail_view);
  data::set_order(detail, "vtdtypno");
  if (!selected.empty()) s.select(selected);
  // The struct holds references to the areas, so it must not be used once the views are closed.
  return {act, legs, detail};
}

void close_bactstat_views(table::session& s) {
  for (const char* v : {act_view, legs_view, detail_view}) s.close(v);
}

std::optional<bactstat_account> read_account(table::session& s, std::string_view code) {
  // `act` is bound to the area itself, not to the temporary struct, so it stays usable after this
  // line.
  table::area& act = open_bactstat_views(s).act;
  if (!act.seek(value(padr(alltrim(code), 4)))) return std::nullopt;
  bactstat_account a;
  a.code = text_of(act, "am_code");
  a.name = text_of(act, "am_name");
  a.town = text_of(act, "am_town");
  a.tin = text_of(act, "am_tin");
  a.gstin = text_of(act, "am_gstin");
  a.type = text_of(act, "am_type");
  a.email = text_of(act, "am_email");
  a.autoshow = text_of(act, "autoshow");
  a.pin = text_of(act, "am_pin");
  a.state = text_of(act, "am_state");
  a.add1 = text_of(act, "am_add1");
  a.add2 = text_of(act, "am_add2");
  a.add3 = text_of(act, "am_add3");
  a.phone = text_of(act, "am_ph_no");
  a.mobile = text_of(act, "am_mobile");
  return a;
}

statement_totals build_bactstat(table::session& s, const bactstat_request& q) {
  statement_totals t;
  table::area* led = s.find("ledger");
  if (!led) led = &create_ledger(s);
  led->zap();
  const bactstat_views v = open_bactstat_views(s);
  const std::string code = padr(alltrim(q.code), 4);
  // The padded code is for seeking in the indexes, the trimmed one for comparing with the trimmed
  // vou_acode of the detail rows.
  const std::string own = rtrim(code);
  auto put = [&](base::date d, const std::string& dc, const std::string& desc, const decimal& dr,
                 const decimal& cr, const decimal& net, const std::string& type, long long num) {
    led->append({{"date", value(d)},
                 {"dc", value(dc)},
                 {"desc", value(desc.substr(0, std::min<std::size_t>(desc.size(), 80)))},
                 {"dr", dr},
                 {"cr", cr},
                 {"netbal", net},
                 {"type", value(type)},
                 {"num", decimal(num)},
                 {"date1", value(d)}});
  };
  auto side = [](const decimal& x) { return x.sign() > 0 ? "DR" : x.sign() < 0 ? "CR" : ""; };
  if (v.act.seek(value(code))) {
    const decimal obal = v.act.get("am_obal").number();
    const period_balance b = statement_balance(v.legs, code, obal, q.from, q.to);
    // With the opening switched off the running balance starts at zero and no opening line is
    // written.
    decimal bal = q.opening ? b.opening : decimal();
    t.tot_dr = b.debit;
    t.tot_cr = b.credit;
    // The opening joins the total of its own side, so the closing is simply tot_dr less tot_cr. An
    // opening of -500 with debits of 800 and credits of 100 gives 800 and 600, hence a closing of
    // 200 DR.
    if (!bal.is_zero()) {
      (bal.sign() > 0 ? t.tot_dr : t.tot_cr) += absolute(bal);
      put(q.from, side(bal), "OPENING BALANCE", bal.sign() > 0 ? bal : decimal(),
          bal.sign() < 0 ? -bal : decimal(), absolute(bal), "OP", 0);
    }
    names_of name(v.act);
    std::vector<std::pair<std::string, std::string>> others;  // code, line
    each_leg(v.legs, code, [&](const account_leg& g) {
      if (g.date < q.from || g.date > q.to) return;
      // The balance moves before the line is written, so a line shows the balance after its own
      // leg. Legs outside the range change nothing here.
      bal += g.debit ? g.amt : -g.amt;
      put(g.date, side(bal), narration(g), g.debit ? g.amt : decimal(), g.debit ? decimal() : g.amt,
          absolute(bal), g.type, g.no);
      if (!q.detail) return;
      others.clear();
      const voucher_key k{g.date, g.type, g.no};
      // Order vtdtypno keeps a voucher's legs together, so the loop ends at the first row with
      // another date, type or number. The scan uses `detail` because `legs` must keep its place
      // for each_leg.
      if (v.detail.seek(value(k.text())))
        for (; !v.detail.eof() && v.detail.get("vou_date").day() == k.day &&
               rtrim(v.detail.get("vou_type").text()) == k.type &&
               v.detail.get("vou_no").number() == decimal(k.no);
             v.detail.skip()) {
          const std::string other = rtrim(v.detail.get("vou_acode").text());
          if (other == own || other == detail_cash) continue;
          if (v.detail.column("vou_sptag") >= 0 && rtrim(v.detail.get("vou_sptag").text()) == "AT")
            continue;
          const std::string dc = rtrim(v.detail.get("vou_dc").text());
          others.emplace_back(other, right(v.detail.get("vou_amt").number().str(2), 12) + " " +
                                         (dc == "D" ? "DR" : "CR"));
        }
      for (const auto& [other, amount] : others) {
        const std::string& n = name(other);
        // A description alone: every other column stays blank.
        led->append({{"desc", value("   " + n.substr(0, std::min<std::size_t>(n.size(), 35)) +
                                    "  " + amount)}});
      }
    });
    // Looking up the other accounts' names moved this view, so it is put back on the statement's
    // own account.
    v.act.seek(value(code));
  }
  // This also covers a code missing from actmst: the totals stay zero and the balance reads "- NIL
  // -".
  if (led->reccount() == 0) led->append({});
  t.closing = t.tot_dr - t.tot_cr;
  const std::string b = balance_text(t.closing);
  // The last three characters of the text are cut off because the side goes separately into
  // t.side.
  t.balance = t.closing.is_zero() ? "- NIL -" : alltrim(b.substr(0, b.size() - 3));
  t.side = t.closing.sign() > 0 ? " DR" : t.closing.sign() < 0 ? " CR" : "";
  led->go_top();
  return t;
}

std::array<std::string, 5> bactstat_legs(table::session& s, const voucher_key& k,
                                         std::string_view own, std::string_view cash) {
  const bactstat_views v = open_bactstat_views(s);
  return other_legs(v.detail, v.act, k, own, cash);
}

party_vars party_of(const bactstat_account& a) {
  party_vars p;
  p.ptyname = a.name;
  p.ptytown = a.town;
  // Empty parts leave no label behind: town AGRA, pin 282001 and state UP give "AGRA PIN : 282001
  // [ UP ]", the town alone just "AGRA".
  if (!a.pin.empty()) p.ptytown += " PIN : " + a.pin;
  if (!a.state.empty()) p.ptytown += " [ " + a.state + " ]";
  p.ptyadd = alltrim(a.add1 + " " + a.add2 + " " + a.add3);
  p.actphone = alltrim(a.phone + " " + a.mobile);
  p.ptytin = a.tin;
  return p;
}

letter_balance letter_of(std::string_view balance_box, std::string_view side_box) {
  letter_balance l;
  const std::string b = alltrim(balance_box);
  // The text build_bactstat writes for a zero closing is no number, so the balance keeps its
  // default.
  if (b != "- NIL -") l.bal = decimal::val(b);
  l.dc = alltrim(side_box);
  return l;
}

std::string statement_subject(std::string_view name, base::date from, base::date to) {
  return "Statement of " + alltrim(name) + " From " + from.dmy() + "  To " + to.dmy();
}

}  // namespace vemo::ledger::books
