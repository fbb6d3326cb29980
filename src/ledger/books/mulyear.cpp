/*
 * Shows one account's ledger in a neighbouring year through the cursor `mulyr`. step moves the
 * year looked at by one, finds the account there through find_account and lets fill rebuild the
 * cursor, while resume reopens the tables of a year whose rows are already in it. code_ holds the
 * account's code in the year looked at, and fill and panel both depend on it. sums reads nothing
 * but the cursor, whereas panel needs the year's tables still open.
 */
#include "ledger/books/mulyear.h"

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

table::area& mulyr_cursor(table::session& s) {
  if (table::area* a = s.find("mulyr")) return *a;
  return s.create_cursor("mulyr", data::layout({{"mdate", 'D'},
                                                {"mdesc", 'C', 75},
                                                {"mdr", 'N', 16, 2},
                                                {"mcr", 'N', 16, 2},
                                                {"mbal", 'N', 16, 2},
                                                {"mdc", 'C', 1},
                                                {"mvno", 'N', 6},
                                                {"mvtype", 'C', 2}}));
}

int width_of(table::area& a, std::string_view col) {
  const int at = a.column(col);
  return at < 0 ? 0 : a.layout()[static_cast<size_t>(at)].len;
}

}  // namespace

// With `fresh` false the rows already in mulyr survive, which a later resume relies on because it
// does not fill the cursor.
multi_year::multi_year(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                       year_account a, bool fresh, table::filesystem& fs)
    : s_(s),
      ctx_(ctx),
      msg_(msg),
      acct_(std::move(a)),
      tables_(s, "yr_", fs),
      open_year_(first_year(ctx.year.org_fy)),
      curyr_(open_year_) {
  table::area& m = mulyr_cursor(s);
  if (fresh) m.zap();
}

std::string multi_year::year_text() const {
  return std::to_string(curyr_) + "-" + std::to_string(curyr_ + 1);
}

bool multi_year::step(char direction) {
  // Any direction other than 'P' counts as 'A'.
  yrch_ = direction == 'P' ? 'P' : 'A';
  const int wanted = yrch_ == 'A' ? curyr_ + 1 : curyr_ - 1;
  const auto folder = year_folder(s_.program_folder(), ctx_.company.org_code, wanted);
  if (!folder) {
    msg_.alert(yrch_ == 'A' ? next_year_missing : prior_year_missing, "");
    return false;
  }
  // The wanted year is first tried under a separate prefix, so the tables of the year now shown
  // stay open until the account is known to be there. On a failed search the destructor of `look`
  // closes the trial table.
  year_tables look(s_, "yrlook_");
  const std::string before = code_;
  if (!find_account(look.open(*folder, "actmst"))) {
    code_ = before;
    msg_.box(account_not_found, "", runtime::buttons::ok);
    return false;
  }
  look.close();
  // Set before fill, which dates the opening row from curyr_.
  curyr_ = wanted;
  tables_.close();
  table::area& act = tables_.open(*folder, "actmst");
  table::area& vou = tables_.open(*folder, "vou_trn");
  fill(act, vou);
  return true;
}

bool multi_year::resume(int year, char direction) {
  yrch_ = direction == 'P' ? 'P' : 'A';
  const auto folder = year_folder(s_.program_folder(), ctx_.company.org_code, year);
  if (!folder) return false;
  tables_.close();
  // Unlike step, this searches directly in tables_, so a failure leaves the set closed, with
  // curyr_ unchanged.
  if (!find_account(tables_.open(*folder, "actmst"))) {
    tables_.close();
    return false;
  }
  // Opened for panel, which returns blanks unless both tables are there.
  tables_.open(*folder, "vou_trn");
  curyr_ = year;
  return true;
}

void multi_year::close() {
  tables_.close();
  // The next step therefore starts from the open year again; release() keeps the position instead.
  curyr_ = open_year_;
}

bool multi_year::find_account(table::area& act) {
  data::set_order(act, "act_code");
  const std::string name = base::alltrim(acct_.name);
  // A code match alone is not enough, because another year may have given the code to a different
  // account. If the code leads to another name, the search falls through to town and name, and
  // code_ takes whatever code is stored there.
  if (act.seek(value(padr(base::alltrim(acct_.code), 4))) &&
      base::alltrim(act.get("am_name").text()) == name) {
    code_ = act.get("am_code").text();
    return true;
  }
  data::set_order(act, "amtamn");
  const std::string key = padr(rtrim(acct_.town), width_of(act, "am_town")) +
                          padr(rtrim(acct_.name), width_of(act, "am_name"));
  if (act.seek(value(key))) {
    code_ = act.get("am_code").text();
    return true;
  }
  return false;
}

void multi_year::fill(table::area& act, table::area& vou) {
  table::area& m = mulyr_cursor(s_);
  m.zap();
  // The order is set again because the table has been freshly opened since the account was found.
  data::set_order(act, "act_code");
  // Signed, debit positive, and left at zero if the code is not found. The cursor stores the
  // absolute value in mbal and the side in mdc: an opening of -500 followed by a debit of 700
  // gives "C" 500, then "D" 200.
  decimal bal;
  if (act.seek(value(padr(rtrim(code_), 4)))) bal = act.get("am_obal").number();
  auto side = [](const decimal& x) { return x.sign() > 0 ? "D" : x.sign() < 0 ? "C" : ""; };
  auto abs = [](const decimal& x) { return x.sign() < 0 ? -x : x; };
  if (!bal.is_zero())
    m.append({{"mdate", value(base::date(curyr_, 4, 1))},
              {"mdesc", value("OPENING BALANCE")},
              {"mdr", bal.sign() > 0 ? bal : decimal()},
              {"mcr", bal.sign() < 0 ? -bal : decimal()},
              {"mbal", abs(bal)},
              {"mdc", value(side(bal))}});
  each_leg(vou, code_, [&](const account_leg& g) {
    bal += g.debit ? g.amt : -g.amt;
    m.append({{"mdate", value(g.date)},
              {"mdesc", value(narration(g))},
              {"mdr", g.debit ? g.amt : decimal()},
              {"mcr", g.debit ? decimal() : g.amt},
              {"mbal", abs(bal)},
              {"mdc", value(side(bal))},
              {"mvno", decimal(static_cast<long long>(g.no))},
              {"mvtype", value(g.type)}});
  });
  m.go_top();
}

// The opening row counts too, so the difference equals the closing balance: mcr 500 from the
// opening and mdr 700 from a leg give 200 "D". Without the cursor all sums are zero and the side
// is blank.
year_sums multi_year::sums() const {
  decimal dr, cr;
  if (table::area* m = s_.find("mulyr")) {
    // The current row is remembered and restored, so a screen browsing mulyr does not lose its
    // place; 0 stands for end of file, where the loop ends anyway.
    const uint32_t at = m->eof() ? 0 : m->recno();
    for (m->go_top(); !m->eof(); m->skip()) {
      dr += m->get("mdr").number();
      cr += m->get("mcr").number();
    }
    if (at) m->go(at);
  }
  const decimal d = dr - cr;
  // Built, not assigned: GCC 12 sees false overlaps in assignments of literals.
  return year_sums{dr, cr, d.sign() < 0 ? -d : d,
                   std::string(d.sign() > 0 ? "D" : d.sign() < 0 ? "C" : "")};
}

std::array<std::string, 5> multi_year::panel(const voucher_key& k) const {
  table::area* vou = tables_.find("vou_trn");
  table::area* act = tables_.find("actmst");
  if (!vou || !act) return {};
  return other_legs(*vou, *act, k, code_, ctx_.company.org_cc);
}

}  // namespace vemo::ledger::books
