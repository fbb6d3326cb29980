/*
 * Fills the cursor `ledger` with an account's statement for a period and returns its totals.
 * build_statement turns each leg in the period into a group with a sort key, lets item_lines
 * append the document's item rows to it, sorts the groups and writes them out behind the opening
 * row. The running balance is worked out during that writing, so the rows must already be in
 * display order. item_lines lives for one call and remembers opened tables, item names and the
 * account's purchases, so that many legs do not repeat the same lookups. The small functions at
 * the end serve the screen's period, access check and caption.
 */
#include "ledger/books/statement.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/balance.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using base::rtrim;
using table::value;

namespace {

// One line of the statement before it goes into the cursor. Item rows repeat the leg's type and
// numbers but leave dr, cr and date1 empty.
struct row {
  base::date date, date1;
  std::string desc, type, bno1;
  decimal dr, cr, bno;
  long num = 0;
  // True for the opening and the legs. Only such rows move the running balance and show one.
  bool amount = false;
};

// A group: a leg's row and its item rows, ordered by the leg's key.
struct group {
  std::string key;
  std::vector<row> rows;
};

// Each part has a fixed width and numbers are set to the right, so comparing the text also puts
// numbers in order: voucher 9, led by blanks, sorts before 10.
std::string order_key(const row& r) {
  return r.date.ymd() + padr(r.type, 2) + padr(r.bno1, 16) + padl(r.bno.str(0), 5) +
         padl(std::to_string(r.num), 6);
}

// The item lines of one kind of document table, opened when first needed.
class item_lines {
 public:
  item_lines(table::session& s, std::string account) : s_(s), account_(std::move(account)) {}

  // Appends behind the leg's own row already in `out`. A leg of another type gets no item rows.
  void add_rows(const account_leg& g, std::vector<row>& out) {
    if (g.type == "SL") return sale_like("billdata", g, true, out);
    if (g.type == "SR") return sale_like("srdata", g, false, out);
    if (g.type == "PV") return purchase(g, out);
    if (g.type == "PR" || g.type == "DN") return purchase_note(g, out);
  }

 private:
  // A table that does not exist is remembered as null, so it is tried once only; callers must test
  // the result.
  table::area* lines(const char* name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    table::area* a = open_table_if_exists(s_, name, table::disk());
    open_[name] = a;
    return a;
  }
  table::area* items() {
    // Null is a possible outcome of the opening, so a separate flag tells that it was tried.
    if (!items_tried_) {
      items_tried_ = true;
      items_ = open_table_if_exists(s_, "items", table::disk());
    }
    return items_;
  }
  // item_desc of an item, or nullopt when the code is not in items.
  std::optional<std::string> item_desc(const std::string& code) {
    table::area* it = items();
    if (!it) return std::nullopt;
    // Missing codes are kept as nullopt as well, so they are not looked up again. A missing item
    // stays distinct from one with a blank name, which purchase_text depends on.
    auto c = descs_.find(code);
    if (c != descs_.end()) return c->second;
    std::optional<std::string> d;
    if (const uint32_t r = row_of_code(*it, "item_code", rtrim(code)); r != 0) {
      it->go(r);
      d = alltrim(it->get("item_desc").text());
    }
    descs_[code] = d;
    return d;
  }
  bool mul_sr() {
    // Tests whether the switch has been read, not whether it is off. It stays false when printset,
    // its column or its first row is missing.
    if (!mul_sr_) {
      mul_sr_ = false;
      if (table::area* p = open_table_if_exists(s_, "printset", table::disk());
          p && p->column("mul_sr") >= 0) {
        p->go_top();
        mul_sr_ = !p->eof() && rtrim(p->get("mul_sr").text()) == "Y";
      }
    }
    return *mul_sr_;
  }

  // Reads the current record of `a`, so the caller must have gone to the line first.
  void emit(const account_leg& g, table::area& a, const std::string& text, const decimal& bno,
            std::vector<row>& out) {
    row r;
    r.date = a.get("id_date").day();
    r.type = g.type;
    r.num = g.no;
    r.bno1 = g.bno;
    r.bno = bno;
    auto num = [](const decimal& x, int w, int d) { return right(base::round(x, d).str(d), w); };
    r.desc = padr(text.substr(0, std::min<size_t>(text.size(), 34)), 34) + "|" +
             num(a.get("id_qty").number(), 8, 3) + "|" + num(a.get("id_rate").number(), 8, 2) +
             "|" + num(a.get("id_amt").number(), 9, 2);
    out.push_back(r);
    // A text of 50 characters gives a row with the first 34 and the figures, then one with the
    // other 16 and no figures. The second row holds at most 80 characters.
    if (text.size() > 34) {
      row more = r;
      more.desc = text.substr(34, 80);
      out.push_back(more);
    }
  }

  // Finds a bill's lines by kind, series where the index has it, and number in five places: kind
  // A, series B and bill 123 make "AB", two blanks and "123".
  void sale_like(const char* name, const account_leg& g, bool series, std::vector<row>& out) {
    table::area* a = lines(name);
    if (!a) return;
    const decimal no = bill_value(g.bno);
    std::string key = padr(g.abc, 1);
    if (series && mul_sr() && a->column("id_sr") >= 0) {
      // Probes the index with one letter for each column; a prefix longer than one character means
      // that the series is part of the key. The answer is kept for each table.
      if (!series_in_key_.count(name))
        series_in_key_[name] =
            key_prefix(*a, "idvrnum", {{"id_vr", value("X")}, {"id_sr", value("Y")}}).size() > 1;
      if (series_in_key_[name]) key += padr(g.sr, 1);
    }
    key += padl(no.str(0), 5);
    // The series is compared on the line itself too, because a key without it also finds bills of
    // the same kind and number in other series.
    const bool check_sr = series && a->column("id_sr") >= 0;
    for (uint32_t r : rows_with_prefix(*a, "idvrnum", key)) {
      a->go(r);
      if (check_sr && rtrim(a->get("id_sr").text()) != g.sr) continue;
      // A missing item leaves only its name out; the line's own text is still shown, unlike on the
      // purchase side.
      const std::string desc = item_desc(a->get("id_icode").text()).value_or("");
      emit(g, *a, desc + " " + alltrim(a->get("id_idesc").text()), a->get("id_num").number(), out);
    }
  }

  // The text of a purchase-side line: empty altogether when its item is missing.
  std::string purchase_text(table::area& a) {
    const auto desc = item_desc(a.get("id_icode").text());
    return desc ? *desc + " " + alltrim(a.get("id_idesc").text()) : std::string();
  }

  void purchase(const account_leg& g, std::vector<row>& out) {
    table::area* a = lines("purdata");
    if (!a || a->column("id_pno") < 0) return;
    // The account's purchase lines are read once, at its first purchase leg, and grouped by
    // id_pno. Later legs only look up their number, and lines keep the order of the index.
    if (!by_pno_) {
      by_pno_.emplace();
      for (uint32_t r : rows_with_prefix(*a, "idccdt", padr(account_, 4))) {
        a->go(r);
        (*by_pno_)[a->get("id_pno").number().str(0)].push_back(r);
      }
    }
    // Both sides of this lookup must write the number alike, as plain digits without decimals.
    auto it = by_pno_->find(std::to_string(g.pno));
    if (it == by_pno_->end()) return;
    for (uint32_t r : it->second) {
      a->go(r);
      emit(g, *a, purchase_text(*a), decimal(), out);
    }
  }

  void purchase_note(const account_leg& g, std::vector<row>& out) {
    table::area* a = lines("prdata");
    if (!a) return;
    const std::string key = padr(g.abc, 1) + padl(bill_value(g.bno).str(0), 12);
    for (uint32_t r : rows_with_prefix(*a, "idvrnum", key)) {
      a->go(r);
      // The key holds kind and number but no account, so lines of other accounts under the same
      // number are dropped here.
      if (rtrim(a->get("id_ccode").text()) != rtrim(account_)) continue;
      emit(g, *a, purchase_text(*a), a->get("id_num").number(), out);
    }
  }

  table::session& s_;
  std::string account_;
  std::map<std::string, table::area*> open_;
  table::area* items_ = nullptr;
  bool items_tried_ = false;
  std::map<std::string, std::optional<std::string>> descs_;
  std::optional<bool> mul_sr_;
  std::map<std::string, bool> series_in_key_;
  // Unset means not yet read; an empty map means read with nothing found, and is not read again.
  std::optional<std::map<std::string, std::vector<uint32_t>>> by_pno_;
};

}  // namespace

table::area& create_ledger(table::session& s) {
  return s.create_cursor("ledger", data::layout({{"date", 'D'},
                                                 {"dc", 'C', 2},
                                                 {"desc", 'C', 100},
                                                 {"dr", 'N', 16, 2},
                                                 {"cr", 'N', 16, 2},
                                                 {"netbal", 'N', 16, 2},
                                                 {"type", 'C', 2},
                                                 {"num", 'N', 6},
                                                 {"bno", 'N', 16},
                                                 {"date1", 'D'},
                                                 {"bno1", 'C', 16}}));
}

// An unknown code is no error: it yields zero totals, "- NIL -" and the single blank row.
statement_totals build_statement(table::session& s, const statement_request& q) {
  statement_totals t;
  table::area* led = s.find("ledger");
  if (!led) led = &create_ledger(s);
  // An existing cursor is emptied and used again, not replaced.
  led->zap();
  const std::string code = padr(alltrim(q.code), 4);
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  data::set_order(act, "act_code");
  const bool found = act.seek(value(code));
  std::optional<row> opening;
  std::vector<group> groups;
  if (found) {
    const period_balance b =
        statement_balance(vou, code, act.get("am_obal").number(), q.from, q.to);
    // Without the prior opening, the running balance and the closing cover the period alone.
    const decimal op = q.opening ? b.opening : decimal();
    t.tot_dr = b.debit;
    t.tot_cr = b.credit;
    if (!op.is_zero()) {
      row r;
      r.date = r.date1 = q.from;
      r.type = "OP";
      r.desc = "OPENING BALANCE";
      (op.sign() > 0 ? r.dr : r.cr) = op.sign() > 0 ? op : -op;
      (op.sign() > 0 ? t.tot_dr : t.tot_cr) += op.sign() > 0 ? op : -op;
      r.amount = true;
      opening = r;
    }
    item_lines items(s, code);
    each_leg(vou, code, [&](const account_leg& g) {
      // Both end dates belong to the period.
      if (g.date < q.from || g.date > q.to) return;
      row r;
      r.date = r.date1 = g.date;
      r.type = g.type;
      r.num = g.no;
      r.desc = narration(g);
      (g.debit ? r.dr : r.cr) = g.amt;
      r.bno = bill_value(g.bno);
      r.bno1 = g.bno;
      r.amount = true;
      // The key comes from the leg alone and the group moves as a whole, so sorting cannot part
      // item rows from their leg.
      group gr{order_key(r), {r}};
      if (q.items) items.add_rows(g, gr.rows);
      groups.push_back(std::move(gr));
    });
    act.seek(value(code));
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const group& a, const group& b) { return a.key < b.key; });
  decimal bal;
  // Must be called in display order, since the balance carries over from call to call. After an
  // opening debit of 1000.00, a credit of 1500.00 shows 500.00 CR. An item row gets a zero netbal
  // and a blank dc.
  auto put = [&](const row& r) {
    decimal net;
    std::string dc;
    if (r.amount) {
      bal += r.dr - r.cr;
      net = bal.sign() < 0 ? -bal : bal;
      dc = bal.sign() > 0 ? "DR" : bal.sign() < 0 ? "CR" : "";
    }
    led->append({{"date", value(r.date)},
                 {"dc", value(dc)},
                 {"desc", value(r.desc.substr(0, 100))},
                 {"dr", r.dr},
                 {"cr", r.cr},
                 {"netbal", net},
                 {"type", value(r.type)},
                 {"num", decimal(static_cast<long long>(r.num))},
                 {"bno", r.bno},
                 {"date1", value(r.date1)},
                 {"bno1", value(r.bno1)}});
  };
  // The opening is never sorted; writing it first puts it above legs of the same day.
  if (opening) put(*opening);
  for (const group& g : groups)
    for (const row& r : g.rows) put(r);
  if (led->reccount() == 0) led->append({});
  t.closing = t.tot_dr - t.tot_cr;
  const std::string b = balance_text(t.closing);
  // The last three characters are cut from the text because the side is returned on its own.
  t.balance = t.closing.is_zero() ? "- NIL -" : alltrim(b.substr(0, b.size() - 3));
  t.side = t.closing.sign() > 0 ? " DR" : t.closing.sign() < 0 ? " CR" : "";
  led->go_top();
  return t;
}

// The last test overrides the others: with org_end on 31 March and org_tdt on 30 June, the period
// ends on 30 June whatever today is.
std::pair<base::date, base::date> opening_period(const runtime::year_vars& y, base::date today) {
  base::date to = today;
  if (!y.org_end.empty() && today > y.org_end) to = y.org_end;
  if (!y.org_tdt.empty() && !y.org_end.empty() && y.org_tdt > y.org_end) to = y.org_tdt;
  return {y.org_fdt, to};
}

// Blanks around both values are ignored, but capitals matter. An am_block other than "Y" opens to
// everyone.
std::optional<std::string> account_refusal(std::string_view user, std::string_view am_block) {
  if (alltrim(user) != "ADMINISTRATOR" && alltrim(am_block) == "Y") return account_blocked;
  return std::nullopt;
}

// The GSTIN takes the place of the tin when both are given. With neither, the caption still ends
// in an empty "(Tin:  )".
std::string account_caption(std::string_view name, std::string_view town, std::string_view tin,
                            std::string_view gstin) {
  const std::string g = alltrim(gstin);
  return alltrim(name) + "," + alltrim(town) +
         (g.empty() ? "(Tin: " + alltrim(tin) : "(GSTIN: " + g) + " )";
}

}  // namespace vemo::ledger::books
