/*
 * Freezes a period's voucher lines and commodity splits into lockvat and lockcom. The helpers
 * collect record numbers and matching column pairs; lock_return turns them into removals, appended
 * marks and copy callbacks, and posts both tables as one document. The callbacks hold references
 * to local lists, so these must stay alive until the post has run. Rows are gathered after the
 * posting is opened, so the lists describe the tables as they stand under it.
 */
#include "vat/returns/lock.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/schema/installation.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "runtime/wait.h"

namespace vemo::vat {

namespace {

using base::date;

// The rows of `a` dated in `p`, by a scan of its date column.
std::vector<uint32_t> rows_dated_in(table::area& a, const period& p) {
  const int at = a.column("vou_date");
  if (at < 0) throw table::table_error(a.alias() + " has no column vou_date");
  std::vector<uint32_t> out;
  a.scan([&](table::area& r) {
    const date d = r.get(size_t(at)).day();
    if (d >= p.from && d <= p.to) out.push_back(r.recno());
  });
  return out;
}

// The vou_trn rows dated in `p` in the order of vtdtypno (date, type, number),
// from the first day on.
std::vector<uint32_t> legs_in(table::session& s, table::area& vou, const period& p) {
  // Walks the index instead of the whole table. The tag starts with the date, so the first row
  // past p.to ends the walk: for April to June, the first July row stops it. The check against
  // p.from drops any earlier row the seek may have landed on.
  const int at = vou.column("vou_date");
  if (at < 0) throw table::table_error("vou_trn has no column vou_date");
  ledger::tag_of(vou, "vtdtypno");
  vou.set_order("vtdtypno");
  std::vector<uint32_t> out;
  table::read_hold hold(vou);
  {
    table::exact_scope inexact(s, false);
    vou.seek(table::value(p.from.ymd()), true);
  }
  for (; !vou.eof(); vou.skip()) {
    const date d = vou.get(size_t(at)).day();
    if (d > p.to) break;
    if (d >= p.from) out.push_back(vou.recno());
  }
  return out;
}

// The rows of com_trn dated in `p` in the order of comdtypno.
std::vector<uint32_t> splits_in(table::area& com, const period& p) {
  std::vector<uint32_t> out;
  // One index lookup per day, both ends included, so April to June makes 91. An empty first day
  // gives no rows.
  for (date d = p.from; !p.from.empty() && d <= p.to; d = d + 1)
    for (uint32_t n : ledger::rows_with_prefix(com, "comdtypno", d.ymd())) out.push_back(n);
  return out;
}

// lockcom, made empty beside lockvat when the year has none.
table::area& split_copy(table::session& s, ledger::posting& post) {
  if (table::area* a = post.table_if_exists(lock_splits)) return *a;
  // The new table goes into the directory where lockvat was found, which keeps the two copies of a
  // year together.
  const auto at = s.locate("lockvat");
  if (!at) throw table::table_error("Table lockvat not found");
  data::create_tables(std::filesystem::path(*at).parent_path(), {*data::find_table(lock_splits)},
                      table::table_format::older);
  return post.table(lock_splits);
}

// The columns copied: lockvat's column index, vou_trn's of the same name.
std::vector<std::pair<size_t, size_t>> shared_columns(const table::area& from,
                                                      const table::area& to) {
  // Each pair is destination index first, source index second: a column at 2 in the copy and at 5
  // in the source gives (2, 5). Columns without a namesake in the source are left out.
  std::vector<std::pair<size_t, size_t>> out;
  const auto& fields = to.layout().fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const int j = from.column(fields[i].name);
    if (j >= 0) out.emplace_back(i, size_t(j));
  }
  return out;
}

}  // namespace

bool lock_mark(const table::area& lockcom) {
  // lock_return sets only com_vdt on a mark, so its com_type stays blank.
  return base::alltrim(lockcom.text("com_type")).empty();
}

bool period_locked(table::session& s, const period& p, table::filesystem& fs) {
  table::area& lockvat = ledger::open_table(s, "lockvat", fs);
  // Only lockvat is asked, not the marks in lockcom. A period locked while it had no vou_trn rows
  // therefore still reads as not locked, and locking it again asks nothing.
  return !rows_dated_in(lockvat, p).empty();
}

lock_outcome lock_return(table::session& s, runtime::messages& msg, const period& p,
                         table::filesystem& fs) {
  lock_outcome out;
  // The question is put only when rows exist. A refusal returns before any posting is opened, with
  // locked still false.
  if (period_locked(s, p, fs) &&
      !msg.ask(relock_question, {}, runtime::choice::yes))
    return out;
  {
    runtime::wait_scope wait(msg, locking_notice);
    ledger::posting post(s, fs);  // vou_trn's append lock: no posting runs meanwhile
    table::area& lockvat = post.table("lockvat");
    table::area& vou = post.table("vou_trn");
    ledger::document d;
    d.balances = d.stock = false;
    d.check_accounts = false;
    d.undone = "The return was not locked; lockvat is as it was before.";
    d.undone_later = "The return was not locked; it is undone when this year is opened again.";
    ledger::table_writes w{"lockvat"};
    w.removes = rows_dated_in(lockvat, p);
    const std::vector<uint32_t> legs = legs_in(s, vou, p);
    const auto columns = shared_columns(vou, lockvat);
    // With no voucher lines there is no copy callback, but the removals still go through, so
    // relocking a period that has since been emptied clears its old rows.
    if (!legs.empty()) {
      w.copied = static_cast<uint32_t>(legs.size());
      w.copy = [&](table::area& to) { to.append_from(vou, legs, columns); };
    }
    out.removed = static_cast<uint32_t>(w.removes.size());
    out.copied = w.copied;
    d.tables.push_back(std::move(w));
    // The splits, after each day's mark.
    table::area& kept = split_copy(s, post);
    ledger::table_writes k{lock_splits};
    const int day_at = kept.column("com_vdt");
    if (day_at < 0) throw table::table_error(std::string(lock_splits) + " has no column com_vdt");
    // Marks and splits are removed alike, by date, so a relock does not leave two marks on a day.
    kept.scan([&](table::area& r) {
      const date day = r.get(size_t(day_at)).day();
      if (day >= p.from && day <= p.to) k.removes.push_back(r.recno());
    });
    // Every day gets its mark, even one without splits.
    for (date day = p.from; !p.from.empty() && day <= p.to; day = day + 1)
      k.appends.push_back({{"com_vdt", table::value(day)}});
    // Declared outside the if below because the callback refers to both lists and they are needed
    // until post.post(d).
    std::vector<uint32_t> splits;
    std::vector<std::pair<size_t, size_t>> split_columns;
    if (table::area* com = post.table_if_exists("com_trn")) {
      splits = splits_in(*com, p);
      split_columns = shared_columns(*com, kept);
      if (!splits.empty()) {
        k.copied = static_cast<uint32_t>(splits.size());
        // com is captured by value since the pointer itself ends with the if, while the area it
        // points to is still used by the copy.
        k.copy = [&, com](table::area& to) { to.append_from(*com, splits, split_columns); };
      }
    }
    d.tables.push_back(std::move(k));
    post.post(d);
  }
  // Reached only when the post did not throw; the posting and the wait notice have ended before
  // the closing message appears.
  out.locked = true;
  msg.notice(locked_notice);
  return out;
}

}  // namespace vemo::vat
