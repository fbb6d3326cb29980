/*
 * Turns a cheque into a chqdet row and, where its bank posts, a two-legged voucher, and writes
 * both through one posting. Save, delete and re-posting each build a work, fill its document with
 * the vouchers to remove, the vouchers to add and the row changes, and end in a single post. A
 * stored voucher is found again from the cheque's date, type, number and leg texts, so the code
 * that writes legs and the code that looks for them must agree. Old legs are collected before a
 * new number is drawn, because the numbers they free may be used again. Refusals are thrown as
 * base::failure before the post.
 */
#include "ledger/cheques/issue.h"

#include <functional>
#include <map>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/receipts/records.h"
#include "ledger/rows.h"

namespace vemo::ledger::cheques {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

namespace {

// The columns of chqdet by index, found once for a walk of its rows; a column an
// older table lacks reads blank.
struct cheque_columns {
  // The constructor looks each name up once; a negative index marks a column the table does not
  // have.
  int cno, dbcode, dbkname, pcode, pdesc, pdate, pchqno, pamt, pacpay, chq_narr, vno;
  explicit cheque_columns(const area& a)
      : cno(a.column("cno")),
        dbcode(a.column("dbcode")),
        dbkname(a.column("dbkname")),
        pcode(a.column("pcode")),
        pdesc(a.column("pdesc")),
        pdate(a.column("pdate")),
        pchqno(a.column("pchqno")),
        pamt(a.column("pamt")),
        pacpay(a.column("pacpay")),
        chq_narr(a.column("chq_narr")),
        vno(a.column("vno")) {}
};

value column_at(const area& a, int c) { return c < 0 ? value() : a.get(static_cast<size_t>(c)); }
// A value of another kind reads as empty text instead of being converted, so a missing column and
// a blank one look alike to the callers.
std::string text_at(const area& a, int c) {
  const value v = column_at(a, c);
  return v.type() == value::kind::text ? alltrim(v.text()) : std::string();
}
// Gives zero for a missing column or a value that is no number.
decimal number_at(const area& a, int c) {
  const value v = column_at(a, c);
  return v.type() == value::kind::number ? v.number() : decimal();
}

// Text comes out trimmed, which is why searches trim only the bank code they are given and not
// c.dbcode. A blank date leaves pdate empty. A blank pacpay replaces the default "Y" with "",
// which refusal then rejects if the cheque is saved again as read.
cheque cheque_of(const area& a, const cheque_columns& k) {
  cheque c;
  c.cno = number_at(a, k.cno).to_ll();
  c.dbcode = text_at(a, k.dbcode);
  c.dbkname = text_at(a, k.dbkname);
  c.pcode = text_at(a, k.pcode);
  c.pdesc = text_at(a, k.pdesc);
  if (const value d = column_at(a, k.pdate); d.type() == value::kind::date) c.pdate = d.day();
  c.pchqno = number_at(a, k.pchqno).to_ll();
  c.pamt = number_at(a, k.pamt);
  c.pacpay = text_at(a, k.pacpay);
  c.chq_narr = text_at(a, k.chq_narr);
  c.vno = number_at(a, k.vno).to_ll();
  return c;
}
// Looks up all columns on each call, which suits a single row; a loop should build cheque_columns
// once and pass it.
cheque cheque_of(const area& a) { return cheque_of(a, cheque_columns(a)); }

// Names every field of the cheque, so an edit overwrites cno and vno too. The caller must have set
// both before calling this.
table::changes row_of(const cheque& c) {
  return {{"cno", value(c.cno)},
          {"dbcode", value(c.dbcode)},
          {"dbkname", value(c.dbkname)},
          {"pcode", value(c.pcode)},
          {"pdesc", value(c.pdesc)},
          {"pdate", value(c.pdate)},
          {"pchqno", value(c.pchqno)},
          {"pamt", value(c.pamt)},
          {"pacpay", value(c.pacpay)},
          {"chq_narr", value(alltrim(c.chq_narr))},
          {"vno", value(c.vno)}};
}

// 123 becomes "000123". The same form is written into the legs and searched for by stored_of, so
// changing it would leave existing legs unfound.
std::string six(long long n) { return base::padl(std::to_string(n), 6, '0'); }

// The legs of a voucher key that `take` picks, with the header when they are all the
// key's legs, or those legs alone when another voucher's legs share the key; none
// when it picks no leg.
std::optional<stored_voucher> stored_legs(posting& p, area& v, const voucher_key& k,
                                          const std::function<bool(area&)>& take) {
  // Loads all that is stored under the key; the loop then sorts its legs into picked and foreign.
  stored_voucher sv = p.load(k);
  bool foreign = false;
  std::map<uint32_t, std::string> taken;
  if (auto it = sv.rows.find("vou_trn"); it != sv.rows.end())
    for (const auto& [r, bytes] : it->second) {
      // The test reads the current record, so the area must stand on the leg first.
      v.go(r);
      if (take(v))
        taken.emplace(r, bytes);
      else
        foreign = true;
    }
  if (taken.empty()) return std::nullopt;
  // With no foreign leg the whole stored voucher goes, header included. If two of four legs are
  // picked, only those two are returned and the header stays for the other voucher.
  if (!foreign) return sv;
  stored_voucher only;
  only.key = k;
  only.rows["vou_trn"] = taken;
  return only;
}

bool cheque_leg(const area& v) { return alltrim(v.text("vou_sptag")) == "CQ"; }

// The stored voucher of a cheque: the legs of its key tagged "CQ" that carry its
// amount and its number, so that a key another voucher took since (a re-posting
// hands the numbers out again) loses none of that voucher's legs.
std::optional<stored_voucher> stored_of(posting& p, area& v, const cheque& old) {
  // Without a number or a date there is no key to look under: vno 0 marks a cheque that was not
  // posted.
  if (old.vno == 0 || old.pdate.empty()) return std::nullopt;
  // Both legs written by cheque_voucher begin with this text. The number and amount must come from
  // the cheque as stored, not as edited, or its old legs would not match.
  const std::string number = "CH. NO. " + six(old.pchqno);
  return stored_legs(p, v, {old.pdate, voucher_type(old), old.vno}, [&](area& a) {
    return cheque_leg(a) && a.number("vou_amt") == old.pamt &&
           a.text("vou_desc").starts_with(number);
  });
}

// The posting and the document it will write, together for one operation. The member order
// matters: p is initialised first because d and v are references obtained from it.
struct work {
  posting p;
  area& d;
  area& v;
  document doc;
  work(table::session& s, const runtime::context& ctx, table::filesystem& fs)
      : p(s, ctx, fs), d(p.table("chqdet")), v(p.table("vou_trn")) {
    doc.undone = cheque_undone;
    doc.undone_later = cheque_undone_later;
    // Throwing in the constructor means that no save, delete or re-posting gets further once the
    // book closing exists.
    if (receipts::book_closing_exists(v))
      throw base::failure(std::string(receipts::book_closed1) + " " + receipts::book_closed2);
  }
  // Record numbers of the legs about to be removed, for next_voucher to take into account. It
  // reads doc.removed as it is now, so call it after the old voucher has been added there.
  std::set<uint32_t> leaving() const {
    std::set<uint32_t> out;
    for (const stored_voucher& o : doc.removed)
      if (auto it = o.rows.find("vou_trn"); it != o.rows.end())
        for (const auto& [r, bytes] : it->second) out.insert(r);
    return out;
  }
};

}  // namespace

// A missing table gives an empty list. Deleted records are skipped, so a cheque's place in the
// list is not its record number; use the number paired with it.
std::vector<std::pair<uint32_t, cheque>> cheque_rows(table::session& s) {
  std::vector<std::pair<uint32_t, cheque>> out;
  area* d = data::open_if_exists(s, "chqdet");
  if (!d) return out;
  const cheque_columns k(*d);
  const uint32_t n = d->reccount();
  out.reserve(n);
  for (uint32_t r = 1; r <= n; ++r) {
    d->go(r);
    if (!d->deleted()) out.emplace_back(r, cheque_of(*d, k));
  }
  return out;
}

// Checks neither the range nor deletion; save and delete run check_stored on the row first.
cheque cheque_at(table::session& s, uint32_t row) {
  area& d = data::open(s, "chqdet");
  d.go(row);
  return cheque_of(d);
}

namespace {

using cheque_list = std::vector<std::pair<uint32_t, cheque>>;

// Serials 3, 7 and 5 give 8, and an empty list gives 1. Gaps are not filled, but the serial of a
// deleted last cheque comes up again.
long long serial_after(const cheque_list& rows) {
  long long best = 0;
  for (const auto& [r, c] : rows) best = std::max(best, c.cno);
  return best + 1;
}

// Returns the first match in entry order. The row `except` is passed over so that a cheque being
// edited does not clash with itself; 0 excludes none, as rows start at 1.
std::optional<cheque> issued_in(const cheque_list& rows, const std::string& bank,
                                long long number, uint32_t except) {
  const std::string b = alltrim(bank);
  for (const auto& [r, c] : rows)
    if (r != except && c.dbcode == b && c.pchqno == number) return c;
  return std::nullopt;
}

}  // namespace

long long next_serial(table::session& s) { return serial_after(cheque_rows(s)); }

// Follows the latest entry, not the highest number: after 101, 250 and 120 it proposes 121. A bank
// with no cheques gets 1.
long long proposed_number(table::session& s, const std::string& bank) {
  long long last = 0;
  const std::string b = alltrim(bank);
  for (const auto& [r, c] : cheque_rows(s))
    if (c.dbcode == b) last = c.pchqno;
  return last + 1;
}

std::optional<cheque> issued(table::session& s, const std::string& bank, long long number,
                             uint32_t except) {
  return issued_in(cheque_rows(s), bank, number, except);
}

std::string issued_message(const cheque& c) {
  return "This chqno. already Issue to " + alltrim(c.pdesc) + " DT " + c.pdate.dmy();
}

// For the cash account a typed name is kept. For another account the name is overwritten from
// actmst and the crossing is left alone; a code not found there changes nothing.
void propose_payee(table::session& s, const std::string& cash, cheque& c) {
  if (alltrim(c.pcode) == alltrim(cash)) {
    if (alltrim(c.pdesc).empty()) c.pdesc = "SELF";
    c.pacpay = "N";
    return;
  }
  area& act = open_table(s, "actmst", table::disk());
  if (const uint32_t r = row_of_code(act, "act_code", alltrim(c.pcode))) {
    act.go(r);
    c.pdesc = alltrim(alltrim(act.text("am_sub")) + " " + alltrim(act.text("am_name")));
  }
}

// The type is part of the voucher's key, so an edit that moves a cheque between "0001" and another
// payee also moves it to a new voucher number.
std::string voucher_type(const cheque& c) { return alltrim(c.pcode) == "0001" ? "CV" : "JV"; }

// Both legs take the same amount, so the voucher balances. A cheque 123 for 5000 with narration
// RENT debits the payee 5000 with "CH. NO. 000123 RENT" and credits the bank 5000 with "CH. NO.
// 000123 TO " and the payee's name.
voucher cheque_voucher(const cheque& c, const std::string& bank_account, const std::string& payee,
                       base::date fdt, const std::string& user) {
  voucher x;
  x.key = {c.pdate, voucher_type(c), c.vno};
  x.running_totals = false;
  const std::string tct = x.key.type == "CV" ? "C" : "T";
  auto leg = [&](const std::string& acode, const char* dc, const std::string& desc) {
    table::changes l = {{"vou_acode", value(alltrim(acode))}, {"vou_dc", value(dc)},
                        {"vou_amt", value(c.pamt)},          {"vou_desc", value(desc)},
                        {"vou_tct", value(tct)},             {"vou_sptag", value("CQ")},
                        {"vou_user", value(user)}};
    // Only the date depends on fdt; vou_user is set on both legs either way.
    if (!fdt.empty()) l.emplace_back("vou_fdt", value(fdt));
    return l;
  };
  x.legs.push_back(leg(c.pcode, "D", "CH. NO. " + six(c.pchqno) + " " + alltrim(c.chq_narr)));
  x.legs.push_back(leg(bank_account, "C", "CH. NO. " + six(c.pchqno) + " TO " + alltrim(payee)));
  return x;
}

// The first rule broken decides the message, so the order of the tests is what the user sees.
std::string refusal(const cheque& c, const runtime::context& ctx) {
  if (c.pchqno <= 0) return enter_number;
  if (c.pdate.empty()) return enter_date;
  // The year's own end is used unless org_end is set; both limits count as inside the year.
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  if (c.pdate < ctx.year.org_fdt || c.pdate > end) return out_of_year;
  if (alltrim(c.pdesc).empty()) return enter_party;
  if (c.pamt.is_zero()) return nil_amount;
  if (c.pamt.sign() < 0) return negative_amount;
  // Compared exactly, and save_cheque does not change the case, so "y" is refused.
  if (c.pacpay != "Y" && c.pacpay != "N") return payee_yn;
  return {};
}

namespace {

// Refuses a change of cheque `row` unless it is still stored, and as shown when
// it was shown: another user may have saved over it or deleted it meanwhile.
void check_stored(work& w, uint32_t row, const shown_row& shown) {
  // The comparison with the shown bytes may be skipped when nothing was shown, so the range and
  // deletion tests below still have to run.
  w.p.check_shown("chqdet", row, shown, cheque_changed);
  if (row == 0 || row > w.d.reccount()) throw base::failure(cheque_changed);
  w.d.go(row);
  if (w.d.deleted()) throw base::failure(cheque_changed);
}

}  // namespace

save_result save_cheque(table::session& s, const runtime::context& ctx, cheque c, uint32_t editing,
                        const shown_row& shown, table::filesystem& fs) {
  // Normalised before the checks, so that the bank code compares equal to the stored codes and the
  // narration is stored as it appears in the leg.
  c.chq_narr = base::upper(alltrim(c.chq_narr));
  c.dbcode = base::upper(alltrim(c.dbcode));
  if (std::string why = refusal(c, ctx); !why.empty()) throw base::failure(why);
  work w(s, ctx, fs);
  // Taken before chqdet is read for the serial: otherwise two users adding at once could draw the
  // same serial or both find a cheque number free.
  w.p.hold(w.d);
  bank_setup b;
  if (!find_setup(s, c.dbcode, &b)) throw base::failure(no_setup);
  // The bank's name comes from its setup, whatever the caller passed.
  c.dbkname = b.bname;
  save_result out;
  cheque old;
  if (editing) {
    check_stored(w, editing, shown);
    old = cheque_at(s, editing);
    // Serial and voucher number come from the stored row, so values held by the caller cannot
    // alter them.
    c.cno = old.cno;
    c.vno = old.vno;
  } else {
    // One walk for the serial and a number the bank already issued, reading only
    // the columns they need.
    long long best = 0;
    uint32_t taken = 0;
    {
      area& d = w.d;
      const cheque_columns k(d);
      const uint32_t n = d.reccount();
      for (uint32_t r = 1; r <= n; ++r) {
        d.go(r);
        if (d.deleted()) continue;
        best = std::max(best, number_at(d, k.cno).to_ll());
        // Keeps the first match and compares the number before the text, so the bank code is read
        // only for rows with the right number.
        if (!taken && number_at(d, k.pchqno).to_ll() == c.pchqno && text_at(d, k.dbcode) == c.dbcode)
          taken = r;
      }
    }
    const long long serial = best + 1;
    // Tells the caller that the serial it showed was taken meanwhile: shown 14, drawn 15 gives
    // true. A cno of 0 means none was shown, which is no change.
    out.serial_changed = c.cno != 0 && c.cno != serial;
    c.cno = serial;
    c.vno = 0;
    if (taken) throw base::failure(issued_message(cheque_at(s, taken)));
  }
  // A cheque whose voucher is there is posted again with its edit, whatever the
  // bank's switch says now: the books follow the register.
  const std::optional<stored_voucher> before = editing ? stored_of(w.p, w.v, old) : std::nullopt;
  if (b.posts() || before) {
    const std::string type = voucher_type(c);
    if (period_locked(s, type, c.pdate)) throw base::failure(receipts::locked_period);
    // Must precede the call of leaving() below, which reads this list.
    if (before) w.doc.removed.push_back(*before);
    // The voucher keeps its number while date and type stay the same. Moving a cheque to another
    // day draws a number for that day.
    const bool keeps = before && old.pdate == c.pdate && voucher_type(old) == type;
    long long vno = keeps ? old.vno : w.p.next_voucher(c.pdate, w.leaving());
    // A newly drawn number steps over closing_number; a kept one is left as it is.
    if (!keeps && vno == closing_number) ++vno;
    c.vno = vno;
    w.doc.vouchers.push_back(
        cheque_voucher(c, b.bk_acode, c.pdesc, base::date::today(), ctx.user.user_name));
  } else {
    c.vno = 0;  // no voucher of its own (a number left from before names another's)
  }
  // row_of copies c.vno, so the row is built only after the voucher number is settled.
  table_writes t{"chqdet"};
  if (editing)
    t.updates.emplace_back(editing, row_of(c));
  else
    t.appends.push_back(row_of(c));
  w.doc.tables.push_back(std::move(t));
  const std::string rem = alltrim(c.chq_narr) + " " + alltrim(c.pdesc);
  w.doc.audit = audit_entry{"CHQ-ISSUE", std::to_string(c.pchqno), c.pdate, editing == 0, rem,
                            rem, c.pamt, editing == 0 ? c.pamt : decimal(), {}};
  w.p.post(w.doc);
  // The record number of an appended row is known only after the post, which fills `written`.
  out.row = editing ? editing : w.doc.tables.front().written.front();
  out.cno = c.cno;
  out.vno = c.vno;
  return out;
}

// Works from the stored cheque alone and does not look at the bank's setup. When no matching legs
// are found, only the chqdet row is removed.
void delete_cheque(table::session& s, const runtime::context& ctx, uint32_t row,
                   const shown_row& shown, table::filesystem& fs) {
  work w(s, ctx, fs);
  check_stored(w, row, shown);
  const cheque old = cheque_at(s, row);
  if (auto o = stored_of(w.p, w.v, old)) w.doc.removed.push_back(*o);
  table_writes t{"chqdet"};
  t.removes.push_back(row);
  w.doc.tables.push_back(std::move(t));
  w.p.post(w.doc);
}

size_t repost_cheques(table::session& s, const runtime::context& ctx, table::filesystem& fs) {
  if (alltrim(ctx.user.user_name) != "ADMINISTRATOR") throw base::failure(not_admin);
  work w(s, ctx, fs);
  // Every "CQ" leg with the header of its key, when no other leg shares it.
  std::set<std::string> keys;
  for (uint32_t r : rows_with_prefix(w.v, "vtsprno", "CQ")) {
    w.v.go(r);
    // A cheque filled just far enough for voucher_type to give back the leg's type: "0001" yields
    // "CV" and an empty code "JV".
    cheque k;
    k.pdate = w.v.day("vou_date");
    k.pcode = alltrim(w.v.text("vou_type")) == "CV" ? "0001" : "";
    k.vno = w.v.number("vou_no").to_ll();
    // The legs of one voucher share a key; without this test it would be listed for removal once
    // per leg.
    if (!keys.insert(k.pdate.ymd() + voucher_type(k) + std::to_string(k.vno)).second) continue;
    if (auto o = stored_legs(w.p, w.v, {k.pdate, voucher_type(k), k.vno}, cheque_leg))
      w.doc.removed.push_back(*o);
  }
  // The removed legs by their day: a day's next number looks only at its own.
  std::map<long, std::set<uint32_t>> leaving;
  for (const stored_voucher& o : w.doc.removed)
    if (auto it = o.rows.find("vou_trn"); it != o.rows.end())
      for (const auto& [r, bytes] : it->second) leaving[o.key.day.jdn()].insert(r);
  // The next free number by day, shared by both voucher types. Nothing is written before the post,
  // so the numbers given out in this run must be counted here: if a day's first cheque gets 7, its
  // second gets 8 without asking next_voucher again.
  std::map<long, long long> next;
  table_writes t{"chqdet"};
  size_t posted = 0;
  area& act = open_table(s, "actmst", fs);
  for (auto& [row, c] : cheque_rows(s)) {
    bank_setup b;
    if (!find_setup(s, c.dbcode, &b) || !b.posts()) {
      // Its voucher went with every other; its number is handed out again.
      if (c.vno != 0) t.updates.emplace_back(row, table::changes{{"vno", value(0LL)}});
      continue;
    }
    auto it = next.find(c.pdate.jdn());
    long long vno = it != next.end() ? it->second : w.p.next_voucher(c.pdate, leaving[c.pdate.jdn()]);
    // Applied to counted numbers as well as to the first one, since counting can reach
    // closing_number too.
    if (vno == closing_number) ++vno;
    next[c.pdate.jdn()] = vno + 1;
    c.vno = vno;
    std::string name;
    if (const uint32_t a = row_of_code(act, "act_code", alltrim(c.pcode))) {
      act.go(a);
      name = act.text("am_name");
    }
    // The empty date leaves vou_fdt off the legs. The credit leg takes the account's name from
    // actmst, or nothing after "TO" when the code is not found.
    w.doc.vouchers.push_back(cheque_voucher(c, b.bk_acode, name, {}, ctx.user.user_name));
    // Only vno changes; the other columns of the row stay as stored.
    t.updates.emplace_back(row, table::changes{{"vno", value(vno)}});
    ++posted;
  }
  w.doc.tables.push_back(std::move(t));
  // One post for all removals, additions and numbers, so the register and the books change
  // together.
  w.p.post(w.doc);
  return posted;
}

}  // namespace vemo::ledger::cheques
