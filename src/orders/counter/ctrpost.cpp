/*
 * Saves, changes or erases a counter cash memo together with its lines, stock rows, voucher and
 * item totals, as one posting. The work collects first and writes last: the rows of a stored memo
 * are listed as removals, the new rows as appends, and a single post call carries out both. A
 * modify is thus a removal and a fresh save in one step. Failures thrown while collecting come
 * before that call. delctr adds the user's right and a confirmation in front of the same path.
 */
#include "orders/counter/ctrpost.h"

#include <map>
#include <optional>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "entry/voucher_entry.h"
#include "gst/sales/bills.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"
#include "table/order.h"

namespace vemo::orders::counter {

namespace {

using base::alltrim;
using table::area;
using table::changes;
using table::trimmed;
using table::value;

value num(long n) { return value(static_cast<long long>(n)); }

// What a stored memo wrote: its rows by table, its items' quantities and the
// accounts of its legs.
struct stored_memo {
  // The header's row in billmst; 0 means no stored memo, and run then skips all removals.
  uint32_t head = 0;
  std::vector<uint32_t> lines, stock, legs, heads;
  std::map<std::string, decimal> qty;  // item -> quantity sold
  std::set<std::string> accounts;
};

// Serves one run. The table pointers are null until run opens the tables, so the private helpers
// that use them may only be called after that.
class poster {
 public:
  poster(table::session& s, const runtime::context& ctx, table::filesystem& fs)
      : s_(s), ctx_(ctx), fs_(fs) {}

  posted_memo run(ctr_mode mode, memo m) {
    const std::string& kind = m.kind;
    // Anything but "Y" means no new stock rows and no change to item totals.
    keeps_stock_ = alltrim(ctx_.company.org_stk) == "Y";
    bm_ = &memo_table(s_, fs_);
    bd_ = &ledger::open_table(s_, "billdata", fs_);
    vou_ = &ledger::open_table(s_, "vou_trn", fs_);
    mst_ = &ledger::open_table(s_, "vou_mst", fs_);
    // A company that keeps stock needs mr_trn. Otherwise it is opened only if it exists, so that
    // stock rows written earlier for this memo can still be found and removed.
    mr_ = keeps_stock_ ? &ledger::open_table(s_, "mr_trn", fs_)
                       : ledger::open_table_if_exists(s_, "mr_trn", fs_);
    items_ = ledger::open_table_if_exists(s_, "items", fs_);

    ledger::posting hold(s_, ctx_, fs_);
    // The memo table is held before the books, the stored memo and the highest number are looked
    // at, so that these answers are still true when the post is made.
    hold.hold(*bm_);
    if (books_closed(s_)) throw base::failure(books_closed_message());
    stored_memo old;
    if (mode != ctr_mode::add) {
      old.head = memo_row(*bm_, kind, m.num);
      if (old.head) find_stored(kind, m.num, old);
      // Compares the stored header and lines with what the user was shown, and so needs
      // find_stored to have filled old.lines first.
      hold.check_shown("billmst", old.head, m.shown, {{*bd_, old.lines}});
      if (!old.head) throw base::failure(invoice_not_found);
    }
    ledger::document d;
    d.undone = memo_undone;
    d.undone_later = memo_undone_later;
    d.stock = false;  // the item totals are moved here, not recomputed
    ledger::table_writes head{"billmst"}, lines{"billdata"}, stock{"mr_trn"}, legs{"vou_trn"},
        heads{"vou_mst"};
    if (old.head) {
      head.removes.push_back(old.head);
      lines.removes = old.lines;
      stock.removes = old.stock;
      legs.removes = old.legs;
      heads.removes = old.heads;
      // The old quantities are taken out here and the new ones added further down. Changing an
      // item from 5 to 8 leaves a net move of 3.
      if (keeps_stock_)
        for (const auto& [code, q] : old.qty) d.item_moves[code].sale -= q;
      d.accounts = old.accounts;
    }
    posted_memo out;
    out.num = m.num;
    if (mode != ctr_mode::erase) {
      // Lines without quantity go before the totals are taken, so they affect neither the amounts
      // nor the rate groups and are not stored.
      std::erase_if(m.lines, [](const memo_line& l) { return l.qty.is_zero(); });
      const memo_totals t = totals_of(m.lines, m.disc);
      // A memo worth 0 leaves before the post, so in a modify the stored memo stays, although its
      // removals were already collected.
      if (t.amount.is_zero()) return out;
      const setup su = read_setup();
      // Each line must name an item that exists; a missing items table refuses the first line. The
      // message carries the item's name, not its code.
      for (const memo_line& l : m.lines)
        if (!items_ || !ledger::row_of_code(*items_, "item_code", alltrim(l.icode)))
          throw base::failure(no_item + alltrim(l.iname));
      // Each rate in use must have its accounts. voucher_legs skips a group without them, which
      // would leave the voucher out of balance.
      const std::vector<rate_group> groups = rate_groups(m.lines, m.disc, su.sur_per);
      for (const rate_group& g : groups)
        if (!su.sct.count(g.taxrt)) throw base::failure(no_sale_account(g.taxrt));
      const memo_tax tax = memo_tax_of(groups, t.net);

      if (mode == ctr_mode::add) {
        // Only an add may change the number: a proposed 12 that has been taken meanwhile becomes
        // the highest + 1. A modify keeps its own.
        if (m.num <= 0 || taken(kind, m.num)) m.num = highest_number(*bm_, kind) + 1;
      }
      out.num = m.num;
      // The legs about to be removed are named when the voucher number is drawn, because they are
      // still in the table at this point.
      const std::set<uint32_t> leaving(old.legs.begin(), old.legs.end());
      out.voucher = hold.next_voucher(m.day, leaving);

      head.appends.push_back({{"im_vr", value(kind)},
                              {"im_sr", value("")},
                              {"im_num", num(m.num)},
                              {"im_date", value(m.day)},
                              {"im_grs_amt", value(t.amount)},
                              {"im_disc1", value(m.disc)},
                              {"im_dis1amt", value(t.discamt)},
                              {"im_txb_amt", value(tax.txbamt)},
                              {"im_taxamt", value(tax.taxamt)},
                              {"schg_amt", value(tax.schg)},
                              {"im_net_amt", value(t.net)},
                              {"im_ccode", value(cash_code)},
                              {"im_sltype", value(memo_type)},
                              {"im_bc", value("C")},
                              {"im_ro", value(tax.ro)}});
      // Built only now because it contains the memo number, which an add may just have changed.
      const std::string nart = narration(kind, m.num);
      for (const memo_line& l : m.lines) {
        const std::string code = alltrim(l.icode);
        lines.appends.push_back({{"id_vr", value(kind)},
                                 {"id_sr", value("")},
                                 {"id_num", num(m.num)},
                                 {"id_date", value(m.day)},
                                 {"id_ccode", value(cash_code)},
                                 {"id_icode", value(code)},
                                 {"id_iname", value(l.iname)},
                                 {"id_unit", value(l.unit)},
                                 {"id_qty", value(l.qty)},
                                 {"id_rate", value(l.rate)},
                                 {"id_amt", value(l.amt)},
                                 {"id_tax", value(l.tax)}});
        // Without stock keeping the bill line is still stored; only the stock row and the item
        // move are left out.
        if (!keeps_stock_) continue;
        stock.appends.push_back({{"mrt_num", value(out.voucher)},
                                 {"mrt_date", value(m.day)},
                                 {"mrt_acode", value(cash_code)},
                                 {"mrt_ref", value(reference(m.num))},
                                 {"mrt_vr", value(kind)},
                                 {"mrt_sr", value("")},
                                 {"mrt_io", value("")},
                                 {"mrt_type", value("SL")},
                                 {"mrt_icode", value(code)},
                                 {"mrt_unit", value(l.unit)},
                                 {"mrt_qty", value(l.qty)},
                                 {"mrt_rate", value(l.rate)},
                                 {"mrt_amt", value(l.amt)},
                                 {"mrt_nart", value(nart)}});
        // Added per item code, so two lines of one item, 2 and 3, become a single move of 5.
        d.item_moves[code].sale += l.qty;
      }
      ledger::voucher v;
      v.key = {m.day, "SL", out.voucher};
      v.running_totals = false;
      // The columns shared by all legs of the voucher, appended below to each leg's own account,
      // side and amount.
      const changes every = {{"vou_abc", value(kind)},
                             {"vou_sr", value("")},
                             {"vou_tct", value("C")},
                             {"vou_scode", value(cash_code)},
                             {"vou_bno", value(std::to_string(m.num))},
                             {"vou_ref", value(std::to_string(m.num))},
                             {"vou_desc", value(nart)},
                             {"vou_user", value(ctx_.user.user_name)}};
      // Captures `su` by reference, so it must not outlive this block; voucher_legs calls it only
      // while building the legs.
      auto sct = [&su](const decimal& r) -> std::optional<sct_accounts> {
        auto it = su.sct.find(r);
        if (it == su.sct.end()) return std::nullopt;
        return it->second;
      };
      for (const leg& l : voucher_legs(groups, t.net, cash_code, su.r_code, sct)) {
        changes c = {
            {"vou_acode", value(l.acode)}, {"vou_dc", value(l.dc)}, {"vou_amt", value(l.amt)}};
        c.insert(c.end(), every.begin(), every.end());
        v.legs.push_back(std::move(c));
      }
      d.vouchers.push_back(std::move(v));
    }
    // Items whose totals move are brought up to date by the posting's record locks.
    for (auto it = d.item_moves.begin(); it != d.item_moves.end();)
      it = it->second.sale.is_zero() ? d.item_moves.erase(it) : std::next(it);
    // The order matters to the next statement, which picks the stock table by its position.
    d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
                std::move(heads)};
    // Index 2 is mr_trn. When that table does not exist its write set is empty, as no stock is
    // kept and find_stored had nothing to search, so the entry is dropped rather than posted to a
    // table that is not there.
    if (!mr_) d.tables.erase(d.tables.begin() + 2);
    hold.post(d);
    out.saved = true;
    return out;
  }

 private:
  // The settings read once per save: surcharge per cent, round-off account and the accounts by tax
  // rate.
  struct setup {
    decimal sur_per;
    std::string r_code;
    std::map<decimal, sct_accounts> sct;  // the first row of each rate
  };

  setup read_setup() {
    setup su;
    bool csl = false;
    if (area* is = ledger::open_table_if_exists(s_, "invsetup", fs_))
      is->scan([&](area& a) {
        // The first row of the memo's sale type wins and later ones are ignored. A missing row is
        // refused after the scan, since neither surcharge nor round-off account would be known.
        if (csl || a.text("sl_code") != memo_type) return;
        csl = true;
        // A setup table without this column means a surcharge of 0.
        su.sur_per = a.column("sur_per") >= 0 ? a.number("sur_per") : decimal();
        su.r_code = a.text("r_code");
      });
    if (!csl) throw base::failure(no_csl);
    if (area* vs = ledger::open_table_if_exists(s_, "vatsetup", fs_))
      vs->scan([&](area& a) {
        if (a.text("group_code") != "SCT") return;
        const decimal r = a.number("vat_rate");
        // Keeps the first "SCT" row of a rate; a second one for the same rate does not replace its
        // accounts.
        if (su.sct.count(r)) return;
        su.sct[r] = {a.text("ac_code"), a.text("vat_code"),
                     a.column("sur_ac") >= 0 ? a.text("sur_ac") : std::string()};
      });
    return su;
  }

  // Whether any row of the kind holds the number (a memo, a bill of supply).
  bool taken(const std::string& kind, long n) {
    table::order& o = ledger::tag_of(*bm_, "imvrnum");
    const std::string prefix = ledger::key_prefix(*bm_, "imvrnum", {{"im_vr", value(kind)}});
    // The number as it ends the index key, right-aligned in 5: 42 becomes three blanks and "42".
    const std::string tail = base::padl(std::to_string(n), 5);
    std::vector<uint32_t> rows;
    // Keys come in order, so the walk starts at the kind's prefix and stops at the first key
    // without it. Rows are only collected here; the cursor moves after the walk has ended.
    o.entries().walk({prefix, 0}, [&](std::string_view key, uint32_t r) {
      if (key.compare(0, prefix.size(), prefix) != 0) return false;
      if (key.size() >= 5 && key.substr(key.size() - 5) == tail) rows.push_back(r);
      return true;
    });
    for (uint32_t r : rows) {
      // An index entry may point past the last row; going there is avoided. A deleted row does not
      // keep its number taken.
      if (r > bm_->reccount()) continue;
      bm_->go(r);
      if (!bm_->deleted()) return true;
    }
    return false;
  }

  // Gathers what the memo wrote earlier by searching each table through its index. It moves the
  // cursors of the tables it reads and does not restore them.
  void find_stored(const std::string& kind, long n, stored_memo& old) {
    old.lines = memo_lines(*bd_, kind, n);
    for (uint32_t r : old.lines) {
      bd_->go(r);
      // The same item on several lines is summed, so that the stock reversal covers them all.
      old.qty[bd_->text("id_icode")] += bd_->number("id_qty");
    }
    if (mr_) {
      const std::string sprefix = ledger::key_prefix(*mr_, "mrrfvrty",
                                                     {{"mrt_ref", value(reference(n))},
                                                      {"mrt_vr", value(kind)},
                                                      {"mrt_sr", value(" ")},
                                                      {"mrt_type", value("SL")}});
      for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", sprefix)) {
        mr_->go(r);
        // The prefix is built with a blank series. The row's own field is tested again, and a row
        // with a series filled in is left alone, as it does not belong to this memo.
        if (mr_->column("mrt_sr") >= 0 && !mr_->text("mrt_sr").empty()) continue;
        old.stock.push_back(r);
      }
    }
    const std::string vprefix = ledger::key_prefix(*vou_, "sbillno",
                                                   {{"vou_type", value("SL")},
                                                    {"vou_abc", value(kind)},
                                                    {"vou_sr", value(" ")},
                                                    {"vou_bno", value(std::to_string(n))}});
    // The legs of one voucher share date, type and number, so the set reduces them to one key and
    // each voucher's vou_mst rows are listed once.
    std::set<std::string> keys;
    for (uint32_t r : ledger::rows_with_prefix(*vou_, "sbillno", vprefix)) {
      vou_->go(r);
      if (vou_->column("vou_sr") >= 0 && !vou_->text("vou_sr").empty()) continue;
      old.legs.push_back(r);
      // The accounts of removed legs are passed to the posting too, since an account may appear in
      // the old voucher but not in the new one.
      old.accounts.insert(vou_->text("vou_acode"));
      keys.insert(
          ledger::voucher_key{vou_->day("vou_date"), "SL", vou_->number("vou_no").to_ll()}.text());
    }
    for (const std::string& k : keys)
      for (uint32_t r : ledger::rows_with_prefix(*mst_, "vmdtypno", k)) old.heads.push_back(r);
  }

  table::session& s_;
  const runtime::context& ctx_;
  table::filesystem& fs_;
  bool keeps_stock_ = false;
  area *bm_ = nullptr, *bd_ = nullptr, *vou_ = nullptr, *mst_ = nullptr, *mr_ = nullptr,
       *items_ = nullptr;
};

}  // namespace

// A new poster for each call, so no table pointer or setting carries over from an earlier memo.
posted_memo ctrpost(table::session& s, const runtime::context& ctx, ctr_mode mode, memo m,
                    table::filesystem& fs) {
  return poster(s, ctx, fs).run(mode, std::move(m));
}

// Returns false when the user lacks the right or answers no. A memo that is gone or has changed
// since it was shown is reported by an exception from the posting, not by the return value.
bool delctr(table::session& s, const runtime::context& ctx, runtime::messages& msg,
            const std::string& kind, long num, const ledger::shown_row& shown,
            table::filesystem& fs) {
  // Only an explicit "N" withholds the right; a blank setting allows erasing.
  if (alltrim(ctx.user.org_indel) == "N") {
    msg.alert(no_right);
    return false;
  }
  if (!msg.ask("Are You Sure to Erase Invoice " + kind + "-" + std::to_string(num))) return false;
  // An erase needs just kind, number and the shown state; run does not look at the lines in this
  // mode.
  memo m;
  m.kind = kind;
  m.num = num;
  m.shown = shown;
  ctrpost(s, ctx, ctr_mode::erase, m, fs);
  return true;
}

bool books_closed(table::session& s) { return gst::book_closed(s); }

std::string books_closed_message() {
  return std::string(entry::book_closed1) + "\n" + entry::book_closed2;
}

}  // namespace vemo::orders::counter
