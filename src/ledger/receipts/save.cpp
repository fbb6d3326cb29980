/*
 * Builds one document for each save, delete or re-posting of receipt entries and hands it to the
 * posting in a single call. Each of the three starts a work, which opens the tables, gathers row
 * changes and vouchers in it, and ends with post(). The refusals here are thrown while the
 * document is still being gathered, so they come before post(). Vouchers that go must be in
 * doc.removed before new ones are numbered, because leaving() reads its row numbers from there.
 */
#include "ledger/receipts/save.h"

#include <map>
#include <set>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/receipts/allocation.h"
#include "ledger/rows.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

// The first test that fails names the field, and an empty text means the entry passes. A rebate
// equal to the amount passes: 500.00 with a rebate of 500.00 is accepted and yields a rebate
// voucher only.
std::string refusal(const receipt& r) {
  if (r.kind != "R" && r.kind != "P") return "R/P: R-Receipt or P-Payment";
  if (r.amt.sign() < 0) return "Net Amount: the amount may not be negative.";
  if (r.amt.is_zero()) return "Enter Amount";
  if ((r.mode == "Q" || r.mode == "D") && alltrim(r.bank).empty())
    return "Bank: a cheque or draft needs its bank account.";
  if (r.reb.sign() < 0) return "Disc: the rebate may not be negative.";
  if (r.reb > r.amt) return "Disc: the rebate may not be above the Net Amount.";
  if (!r.reb.is_zero() && alltrim(r.rebac).empty()) return "Disc A/c: a rebate needs its account.";
  return {};
}

namespace {

// What a posting of receipts holds: the tables, the hold and the document.
struct work {
  table::session& s;
  const runtime::context& ctx;
  // Stands before m, d and v because members are initialised in the order of declaration and those
  // three are taken from p.
  posting p;
  area& m;
  area& d;
  area& v;
  document doc;
  table_writes head{"rec_mst"}, rows{"rec_det"};

  work(table::session& session, const runtime::context& c, table::filesystem& fs)
      : s(session),
        ctx(c),
        p(session, c, fs),
        m(p.table("rec_mst")),
        d(p.table("rec_det")),
        v(p.table("vou_trn")) {
    doc.undone = receipt_undone;
    doc.undone_later = receipt_undone_later;
    // Thrown from the constructor, so adding, editing, deleting and re-posting are all refused
    // while the closing journal is there.
    if (book_closing_exists(v)) throw base::failure(std::string(book_closed1) + " " + book_closed2);
  }

  // The stored vouchers of legs, to go in this posting.
  void remove_vouchers(const std::vector<uint32_t>& legs) {
    for (const voucher_key& k : voucher_keys(v, legs)) doc.removed.push_back(p.load(k));
  }
  // Row numbers in vou_trn of the legs that go with this posting. Call it after remove_vouchers;
  // before that the set is empty.
  std::set<uint32_t> leaving() const {
    std::set<uint32_t> out;
    for (const stored_voucher& o : doc.removed)
      if (auto it = o.rows.find("vou_trn"); it != o.rows.end())
        for (const auto& [r, bytes] : it->second) out.insert(r);
    return out;
  }
  void refuse_locked(const std::string& type, base::date day) {
    if (period_locked(s, type, day)) throw base::failure(locked_period);
  }
  // Moves head and rows into the document, so a work can be posted once only.
  void post() {
    doc.tables.push_back(std::move(head));
    doc.tables.push_back(std::move(rows));
    p.post(doc);
  }
};

// Numbers the vouchers of one entry: each the next of its date after `next`.
void number(std::vector<voucher>& vs, std::map<long, long long>& next, posting& p,
            const std::set<uint32_t>& leaving) {
  for (voucher& x : vs) {
    auto it = next.find(x.key.day.jdn());
    // The first voucher of a date asks the posting; later ones count on from the map, since the
    // earlier ones are not written yet. If next_voucher gives 41, the main voucher gets 41, the
    // rebate voucher 42, and the map then holds 43.
    long long n = it != next.end() ? it->second : p.next_voucher(x.key.day, leaving);
    // One step is enough to pass over the reserved number, because n + 1 cannot equal it again.
    if (n == closing_number) ++n;
    x.key.no = n;
    next[x.key.day.jdn()] = n + 1;
  }
}

std::string bill_text(const allocation& a) {
  const std::string b = alltrim(a.abc) + alltrim(a.bno);
  return b.empty() ? "the opening balance" : "bill " + b;
}

}  // namespace

// An add draws a new number, while an edit finds the row by kind and number and works out what
// becomes of the old vouchers and settlement rows. Both then share the lock tests, the bill check,
// the numbering and the audit entry.
save_result save(table::session& s, const runtime::context& ctx, const save_request& q,
                 table::filesystem& fs) {
  receipt r = q.r;
  r.nart = base::upper(r.nart);
  if (std::string why = refusal(r); !why.empty()) throw base::failure(why);
  if (q.allocations && alltrim(q.allocated_party) != alltrim(r.party))
    throw base::failure("The bills were chosen for another party; enter the amount again.");
  work w(s, ctx, fs);
  save_result out;
  std::vector<allocation> stored;  // the entry's own rows, with r_sr and r_lot
  std::vector<uint32_t> stored_rows;
  if (q.adding) {
    // The hold comes before the highest number is read; otherwise two users adding at once could
    // draw the same one.
    w.p.hold(w.m);
    const long long no = highest_no(w.m, r.kind) + 1;
    if (no > 99999) throw base::failure(number_too_high);
    // With 120 on screen and 120 stored meanwhile, the entry becomes 121 and the change is
    // reported. A shown number of 0 reports no change.
    out.number_changed = r.no != 0 && r.no != no;
    r.no = no;
    if (r.no == 0) throw base::failure(number_zero);
    w.head.appends.push_back(master_row(r));
  } else {
    const uint32_t at = find_entry(w.m, r.kind, r.no);
    // The entry's settlement rows, found once under the hold.
    const std::vector<uint32_t> kept = entry_rows(w.d, r.kind, r.no);
    w.p.check_shown("rec_mst", at, q.shown, {{w.d, kept}});
    if (!at) throw base::failure(not_found);
    w.m.go(at);
    const receipt old = from_row(w.m);
    // The old date is tested as well as the new one further down, because the edit takes vouchers
    // away from the old date.
    w.refuse_locked(old.mode == "C" ? "CV" : "JV", old.day);
    if (!old.reb.is_zero()) w.refuse_locked("JV", old.day);
    w.remove_vouchers(entry_legs(w.v, r.kind, r.no));
    table::changes c = master_row(r);
    // Kind and number found this row, so they already hold these values and are left out of the
    // update.
    std::erase_if(c,
                  [](const auto& col) { return col.first == "rec_pay" || col.first == "rec_no"; });
    w.head.updates.emplace_back(at, c);
    if (!q.allocations) {
      // Rows the dialog did not replace: the settlements of another party's bills go
      // with the party; the party's stay, up to the amount, and move to a new date.
      if (alltrim(old.party) != alltrim(r.party)) {
        w.rows.removes = kept;
      } else {
        // Kept rows of 300.00 and 250.00 make 550.00, so lowering the amount to 500.00 is refused
        // here.
        decimal total;
        for (uint32_t x : kept) {
          w.d.go(x);
          total += w.d.number("r_amt");
        }
        if (total > r.amt) throw base::failure(allocated_beyond(total, r.amt, false));
        if (old.day != r.day)
          for (uint32_t x : kept)
            w.rows.updates.emplace_back(x, table::changes{{"r_date", value(r.day)}});
      }
    }
    if (q.allocations) {
      stored_rows = kept;
      for (uint32_t x : stored_rows) {
        w.d.go(x);
        allocation a;
        a.abc = alltrim(w.d.text("r_abc"));
        a.bno = alltrim(w.d.text("r_bno"));
        a.amt = w.d.number("r_amt");
        a.pbdt = w.d.day("r_pbdt");
        // r_sr and r_lot are read only where the table has them; otherwise the sub-series stays
        // empty and the lot 0.
        if (w.d.column("r_sr") >= 0) a.sr = alltrim(w.d.text("r_sr"));
        if (w.d.column("r_lot") >= 0) a.lot = w.d.number("r_lot").to_ll();
        stored.push_back(a);
      }
    }
  }
  out.no = r.no;
  // With the whole amount given as rebate there is no main voucher, so only the rebate's "JV" lock
  // counts.
  if (!(r.amt - r.reb).is_zero()) w.refuse_locked(r.mode == "C" ? "CV" : "JV", r.day);
  if (!r.reb.is_zero()) w.refuse_locked("JV", r.day);

  if (q.allocations) {
    // Each bill again, against what other entries stored meanwhile.
    w.p.hold(w.d);
    bill_lookup named;
    const auto bills =
        party_bills(s, ctx.year.org_fdt, {r.party, r.kind, q.adding ? 0 : r.no, r.day, r.amt},
                    nullptr, fs, &named);
    std::map<int, decimal> given;
    const auto& list = *q.allocations;
    decimal total;
    for (const allocation& a : list) total += a.amt;
    // The excess is put on the last row of the list; the test for an empty list keeps size() - 1
    // from wrapping round.
    if (total > r.amt && !list.empty())
      throw bill_settled(allocated_beyond(total, r.amt), list.size() - 1);
    for (size_t i = 0; i < list.size(); ++i) {
      const int b = named.find(key_of(list[i]));
      if (b < 0) continue;
      // Sums up per bill, so two rows on one bill are tested together. With 600.00 left, rows of
      // 350.00 and 300.00 fail at the second, where the sum is 650.00.
      const decimal sum = given[b] += list[i].amt;
      const bill& x = bills[static_cast<size_t>(b)];
      const decimal left = x.pamt - x.others;
      if (sum > left)
        throw bill_settled("Another entry settled " + bill_text(list[i]) +
                               " meanwhile: " + (left.sign() < 0 ? decimal() : left).str(2) +
                               " is left on it. Allocate it again.",
                           i);
    }
    w.rows.removes = stored_rows;
    // Marks stored rows already matched, so two equal rows in the list take their lots from two
    // different stored rows.
    std::vector<bool> used(stored.size());
    for (const allocation& a : list) {
      table::changes c = {{"r_no", value(r.no)},
                          {"r_date", value(r.day)},
                          {"r_pcode", value(r.party)},
                          {"r_rp", value(r.kind)},
                          {"r_abc", value(alltrim(a.abc))},
                          {"r_bno", value(alltrim(a.bno))},
                          {"r_pbdt", value(a.pbdt)},
                          {"r_amt", value(a.amt)}};
      // A row the list kept unchanged keeps its lot, and its sub-series when the list
      // names none.
      std::string sr = alltrim(a.sr);
      for (size_t k = 0; k < stored.size(); ++k) {
        const allocation& o = stored[k];
        if (used[k] || o.abc != alltrim(a.abc) || o.bno != alltrim(a.bno) || o.pbdt != a.pbdt ||
            (!sr.empty() && o.sr != sr) || o.amt != a.amt)
          continue;
        used[k] = true;
        sr = o.sr;
        c.emplace_back("r_lot", value(o.lot));
        break;
      }
      c.emplace_back("r_sr", value(sr));
      w.rows.appends.push_back(std::move(c));
    }
  }

  std::map<long, long long> next;
  std::vector<voucher> vs = entry_vouchers(r, ctx.company.org_cc);
  // The old vouchers' legs are handed over as leaving, so on an edit this must follow
  // remove_vouchers; on an add the set is empty.
  number(vs, next, w.p, w.leaving());
  for (voucher& x : vs) w.doc.vouchers.push_back(std::move(x));

  std::string party_name;
  // The name only completes the audit remark, so a missing table or account leaves it empty and
  // the save goes on.
  if (area* act = w.p.table_if_exists("actmst"))
    if (uint32_t a = row_of_code(*act, "act_code", alltrim(r.party))) {
      act->go(a);
      party_name = act->text("am_name");
    }
  const std::string rem = alltrim(r.nart) + " " + party_name;
  w.doc.audit = audit_entry{r.kind == "P" ? "RP" : "RV",
                            std::to_string(r.no),
                            r.day,
                            q.adding,
                            rem,
                            rem,
                            r.amt,
                            q.adding ? r.amt : decimal(),
                            {}};
  w.post();
  return out;
}

// Takes the same path as an edit up to the removal of the vouchers, then removes the settlement
// rows and the entry's own row instead of replacing them.
void remove(table::session& s, const runtime::context& ctx, const std::string& kind, long long no,
            const shown_row& shown, table::filesystem& fs) {
  work w(s, ctx, fs);
  const uint32_t at = find_entry(w.m, kind, no);
  const std::vector<uint32_t> rows = entry_rows(w.d, kind, no);
  w.p.check_shown("rec_mst", at, shown, {{w.d, rows}});
  if (!at) throw base::failure(not_found);
  w.m.go(at);
  const receipt old = from_row(w.m);
  w.refuse_locked(old.mode == "C" ? "CV" : "JV", old.day);
  if (!old.reb.is_zero()) w.refuse_locked("JV", old.day);
  w.remove_vouchers(entry_legs(w.v, kind, no));
  w.rows.removes = rows;
  w.head.removes.push_back(at);
  w.post();
}

// Rebuilds the vouchers from the rec_mst rows alone; head and rows stay empty, so the entries and
// their settlements are not changed.
size_t repost(table::session& s, const runtime::context& ctx, table::filesystem& fs) {
  work w(s, ctx, fs);
  for (const char* tag : {"RR", "RP"}) w.remove_vouchers(rows_with_prefix(w.v, "vtsprno", tag));
  const std::set<uint32_t> leaving = w.leaving();
  // One map serves the whole run, so entries of the same date are numbered one after another in
  // the row order of rec_mst.
  std::map<long, long long> next;
  size_t posted = 0;
  const uint32_t n = w.m.reccount();
  for (uint32_t at = 1; at <= n; ++at) {
    w.m.go(at);
    if (w.m.deleted()) continue;
    receipt r = from_row(w.m);
    // A row without a number is passed over and is not counted in the result.
    if (r.no == 0) continue;
    std::vector<voucher> vs = entry_vouchers(r, ctx.company.org_cc, r.day, ctx.user.user_name);
    number(vs, next, w.p, leaving);
    for (voucher& x : vs) w.doc.vouchers.push_back(std::move(x));
    ++posted;
  }
  w.post();
  return posted;
}

}  // namespace vemo::ledger::receipts
