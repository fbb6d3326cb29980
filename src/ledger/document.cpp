/*
 * Turns a document of vouchers and plain table rows into one journaled change of the ledger
 * tables. A posting holds vou_trn's append lock from construction to destruction, so a number
 * drawn by next_voucher or number_for stays free until post writes it. post first gathers
 * deletions, updates and appends per table, then runs its checks, takes the locks and begins the
 * journal, and only after that touches rows. Account and item codes collected on the way decide
 * which balances and stock figures are recomputed, at once or through totals_later. A failure
 * during the writes rolls the rows back from the journal's plan.
 */
#include "ledger/document.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/journal.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "table/codec.h"
#include "table/order.h"

namespace vemo::ledger {

namespace {

using base::decimal;
using table::area;
using table::value;

// A table holding rows of a voucher, and how its rows carry the voucher's key.
struct companion {
  const char* table;
  const char* date_col;
  const char* type_col;
  const char* no_col;
  const char* tag;      // the tag that finds a voucher's rows
  bool no_before_type;  // the tag's key is date, number, type (mrtdtnotp)
  // The result has to match the tag's key expression part for part. For number 12 of type SR most
  // tables take the order of voucher_key::text(), while mr_trn wants the date, then 12 padded to
  // six places, then SR padded to two.
  std::string tag_key(const voucher_key& k) const {
    if (!no_before_type) return k.text();
    return k.day.ymd() + base::padl(std::to_string(k.no), 6) + base::padr(k.type, 2);
  }
};

const companion header{"vou_mst", "vm_date", "vm_type", "vm_no", "vmdtypno", false};
const companion legs{"vou_trn", "vou_date", "vou_type", "vou_no", "vtdtypno", false};
const companion bills{"vou_inv", "vou_idate", "vou_itype", "vou_ino", "vindtypno", false};
const companion stock{"mr_trn", "mrt_date", "mrt_type", "mrt_num", "mrtdtnotp", true};
const companion split{"com_trn", "com_vdt", "com_type", "com_vno", "comdtypno", false};
// load_voucher and post both walk this list, so a further table with voucher rows has to be added
// here and given its own branch in rows_for.
const companion* const all[] = {&header, &legs, &bills, &stock, &split};

// Picks the voucher's rows by the companion's address, so it has to be handed one of the constants
// above; a copy of one would fall through to the commodities. The header row comes back as a
// single empty set of changes, since post fills in its date, type and number, and it is left out
// for a voucher without legs.
const std::vector<table::changes>& rows_for(const voucher& v, const companion& c) {
  static const std::vector<table::changes> one_header(1);
  static const std::vector<table::changes> none;
  if (&c == &header) return v.legs.empty() || !v.header ? none : one_header;
  if (&c == &legs) return v.legs;
  if (&c == &bills) return v.bills;
  if (&c == &stock) return v.stock;
  return v.commodities;
}

void set(table::changes& row, std::string_view col, const value& x) { put(row, col, x); }

// Tells a column that is absent from one deliberately set to an empty value, which a test of the
// value itself could not do. post relies on this to fill in only what the caller left out.
bool has(const table::changes& row, std::string_view col) {
  for (const auto& c : row)
    if (table::same_name(c.first, col)) return true;
  return false;
}

// A value that is not text reads as an empty string, so callers can compare codes and flags
// without testing the kind first.
std::string text_of(const table::changes& row, std::string_view col) {
  value x = get(row, col);
  return x.type() == value::kind::text ? base::alltrim(x.text()) : std::string();
}

decimal number_of(const table::changes& row, std::string_view col) {
  value x = get(row, col);
  return x.type() == value::kind::number ? x.number() : decimal();
}

}  // namespace

// Fails on the first missing column. Meant for the time before the first write, when stopping
// costs no rollback.
static void require_columns(const table::area& a, std::initializer_list<std::string_view> names,
                            const std::string& what) {
  for (std::string_view n : names)
    if (a.column(n) < 0)
      throw base::failure(what + ": the table " + a.alias() + " lacks the column " +
                          std::string(n) + ".");
}

// Finds out whether numbers fit by encoding them into a blank scratch record, so the test follows
// the same rule as the real write. Only N and F fields are tried; other kinds of value and columns
// the table does not have pass without a word.
void check_fits(const table::area& a, std::string_view table, const table::changes& c,
                std::string_view what) {
  const table::structure& l = a.layout();
  std::string scratch;  // made at the first number
  for (const auto& [name, val] : c) {
    if (val.type() != value::kind::number) continue;
    const int i = l.find(name);
    if (i < 0) continue;
    const table::field& f = l[static_cast<size_t>(i)];
    if (f.type != 'N' && f.type != 'F') continue;
    if (scratch.empty()) scratch = table::blank_record(l);
    try {
      table::encode(f, scratch, val, l);
    } catch (const table::table_error&) {
      throw base::failure(std::string(what) + ": " + val.number().str() + " does not fit " +
                          base::upper(name) + " N(" + std::to_string(f.len) + "," +
                          std::to_string(f.dec) + ") of " + std::string(table) + ".");
    }
  }
}

// Sorts a quantity into the item's add or sale total. With a quantity of 5, an inward SR carrying
// a vr gives sale -5, an outward PR or DN gives add -5, and other types give add 5 inward and sale
// 5 outward. An SR with a blank vr counts among those other types.
item_move stock_move(std::string_view type, std::string_view vr, bool in,
                     const base::decimal& qty) {
  const std::string t = base::alltrim(std::string(type));
  item_move m;
  if (t == "SR" && !base::alltrim(std::string(vr)).empty())
    m.sale = in ? -qty : qty;
  else if (t == "PR" || t == "DN")
    m.add = in ? qty : -qty;
  else
    (in ? m.add : m.sale) = qty;
  return m;
}

// Gives a row only when org_pvt is Y and the day is 1 April 2023 or later; the day falls back to
// the document's date when empty. An edit that leaves both the amount and the trimmed party as
// they were gives no row.
std::optional<table::changes> audit_row(const runtime::context& ctx, const audit_entry& e) {
  const base::date day = e.day.empty() ? e.doc_date : e.day;
  if (base::alltrim(ctx.company.org_pvt) != "Y" || day < base::date(2023, 4, 1))
    return std::nullopt;
  const std::string pty = base::alltrim(e.party), old_pty = base::alltrim(e.old_party);
  if (!e.added && e.amount == e.old_amount && pty == old_pty) return std::nullopt;
  std::time_t now = std::time(nullptr);
  char hms[16];
  std::strftime(hms, sizeof hms, "%H:%M:%S", std::localtime(&now));
  table::changes a = {{"user_nm", value(ctx.user.user_name)},
                      {"ent_dt", value(base::date::today())},
                      {"ent_time", value(std::string(hms))},
                      {"ent_doc", value(e.doc)},
                      {"ent_typ", value(e.type)},
                      {"doc_dt", value(e.doc_date)}};
  // For an addition old_amt carries the document's own amount and new_amt is not set; an edit
  // fills both, and puts "New Party " before the party in ent_rem when it changed.
  if (e.added)
    a.insert(a.end(),
             {{"ent_mod", value("ADD")}, {"ent_rem", value(pty)}, {"old_amt", value(e.amount)}});
  else
    a.insert(a.end(), {{"ent_mod", value("EDIT")},
                       {"ent_rem", value(pty != old_pty ? "New Party " + pty : pty)},
                       {"old_amt", value(e.old_amount)},
                       {"new_amt", value(e.amount)}});
  return a;
}

// Keeps the voucher's rows as raw record bytes under their record numbers. check_unchanged can
// later compare those bytes, and post can delete the rows and read the old account and item codes
// out of them.
stored_voucher load_voucher(table::session& s, const voucher_key& k, table::filesystem& fs) {
  stored_voucher out;
  out.key = k;
  for (const companion* c : all) {
    area* a = open_table_if_exists(s, c->table, fs);
    if (!a) continue;
    // The table gets an entry even when the voucher has no rows in it, so readers of the map have
    // to expect empty row lists.
    auto& rows = out.rows[c->table];
    for_each_with_prefix(*a, c->tag, c->tag_key(k),
                         [&](uint32_t r, const std::string& rec) { rows[r] = rec; });
  }
  return out;
}

struct posting::impl {
  table::session& s;
  const runtime::context& ctx;
  table::filesystem& fs;
  area& vou;
  std::vector<area*> held;  // append locks, vou_trn's first
  bool posted = false;
  bool rows_only = false;  // no company context

  impl(table::session& session, const runtime::context& c, table::filesystem& f)
      : s(session), ctx(c), fs(f), vou(open_table(session, "vou_trn", f)) {}

  bool holds(area& a) const { return std::find(held.begin(), held.end(), &a) != held.end(); }
  // Taking the same area twice is harmless: it is locked and listed once, so the destructor
  // unlocks it once. It is listed only after the lock is obtained, so a failed lock is not
  // released later.
  void hold(area& a) {
    if (holds(a)) return;
    a.lock_header();
    held.push_back(&a);
  }
  ~impl() {
    // Locks go back in the reverse order of taking, which leaves vou_trn's lock, the one that
    // keeps other postings out, until last.
    for (auto it = held.rbegin(); it != held.rend(); ++it) (*it)->data().unlock_header();
  }

  void post(document& d);
};

posting::posting(table::session& s, const runtime::context& ctx, table::filesystem& fs)
    : i_(std::make_unique<impl>(s, ctx, fs)) {
  // Taken before the recovery so that no other posting can start meanwhile. Should the recovery
  // throw, the already built impl is destroyed and gives the lock back.
  i_->hold(i_->vou);
  // A dead posting's rows go before any number is drawn, so none is taken twice.
  recover_held(s, fs);
}

namespace {
const runtime::context& no_context() {
  // Static because impl keeps a reference to its context, which has to outlive the posting.
  static const runtime::context none;
  return none;
}
}  // namespace

// For callers without a company context. post refuses vouchers and audit entries here, because
// those read the user and company from the context.
posting::posting(table::session& s, table::filesystem& fs) : posting(s, no_context(), fs) {
  i_->rows_only = true;
}

posting::~posting() = default;

table::area& posting::table(std::string_view name) { return open_table(i_->s, name, i_->fs); }
table::area* posting::table_if_exists(std::string_view name) {
  return open_table_if_exists(i_->s, name, i_->fs);
}
void posting::hold(table::area& a) { i_->hold(a); }

// Returns the highest number in use on the day across its voucher types, or 0 when there is none.
// The walk moves the area's current record and does not put it back.
long long highest_voucher(table::area& vou, base::date day) {
  table::order& o = tag_of(vou, "vtdtypno");
  const uint32_t rows = vou.reccount();
  const std::string k = o.seek_key(value(day.ymd()), false);
  std::string top = k;
  // Filling the key up with the highest byte makes it sort behind the day's own entries, so the
  // step back lands on the day's last one.
  top.resize(static_cast<size_t>(o.key_len()), '\xff');
  const table::tag_store& t = o.entries();
  const int no_col = vou.column("vou_no");
  long long best = 0;
  // The entries of one type run by number, so the last good entry of each type is
  // its highest; from there the walk jumps to the type before.
  auto e = t.before({top, std::numeric_limits<uint32_t>::max()});
  while (e && e->key.compare(0, k.size(), k) == 0) {
    // Entries pointing past the last record, deleted rows and the closing number do not count; for
    // these the walk goes back one entry at a time.
    if (e->recno <= rows) {
      vou.go(e->recno);
      if (!vou.deleted()) {
        const long long n = vou.get(static_cast<size_t>(no_col)).number().to_ll();
        if (n != closing_number) {
          best = std::max(best, n);
          // Day plus two characters of type with record 0 sorts before that type's entries. With
          // CR 1 to 7 and JV 1 to 12 the walk reads JV 12, jumps to CR 7 and returns 12 after two
          // reads. This rests on the tag's order of date, type, number.
          e = t.before({e->key.substr(0, k.size() + 2), 0});
          continue;
        }
      }
    }
    e = t.before(*e);
  }
  return best;
}

// Draws the next number of the day as if the leaving rows were already gone. The short walk of
// highest_voucher cannot leave rows out, so when a leaving row lies on this day, the day's entries
// are read one by one instead.
long long posting::next_voucher(base::date day, const std::set<uint32_t>& leaving) {
  area& vou = i_->vou;
  bool mine = false;
  const uint32_t rows = leaving.empty() ? 0 : vou.reccount();
  for (uint32_t r : leaving) {
    // The set is in ascending order, so the first record number past the end finishes the loop.
    if (r > rows) break;
    vou.go(r);
    if (vou.get("vou_date").day() == day) mine = true;
  }
  long long best = 0;
  if (!mine) {
    best = highest_voucher(vou, day);
  } else {
    const int no_col = vou.column("vou_no");
    const table::structure& l = vou.layout();
    for_each_with_prefix(vou, "vtdtypno", day.ymd(), [&](uint32_t r, const std::string& rec) {
      if (leaving.count(r)) return;
      const long long x = table::decode(l[static_cast<size_t>(no_col)], rec, l).number().to_ll();
      if (x != closing_number) best = std::max(best, x);
    });
  }
  const long long n = best + 1;
  // The closing number is reserved: if the highest is one below it, the draw skips to one above
  // it.
  return n == closing_number ? n + 1 : n;
}

// A closing voucher keeps its fixed number, and an edited voucher that stays on its day keeps the
// number it had. Only a new voucher or one moved to another day draws a fresh number.
long long posting::number_for(const voucher& v, const stored_voucher* old) {
  if (v.key.no == closing_number) return closing_number;
  if (old && old->key.day == v.key.day) return old->key.no;
  std::set<uint32_t> leaving;
  if (old)
    if (auto it = old->rows.find("vou_trn"); it != old->rows.end())
      for (const auto& [r, bytes] : it->second) leaving.insert(r);
  return next_voucher(v.key.day, leaving);
}

void posting::check_unchanged(const std::map<std::string, std::map<uint32_t, std::string>>& seen,
                              const std::string& message) {
  // Each table's rows read again by record number: a row gone, deleted or changed
  // means another user moved the document.
  for (const auto& [name, rows] : seen) {
    // A table with nothing to compare is passed over before it is opened, so its absence is no
    // failure.
    if (rows.empty()) continue;
    area* a = open_table_if_exists(i_->s, name, i_->fs);
    if (!a) throw base::failure(message);
    std::string rec;
    const uint32_t n = a->reccount();
    for (const auto& [r, bytes] : rows) {
      // A shorter table means the row is gone; tested first because there would be no record to
      // load.
      if (r > n) throw base::failure(message);
      a->data().load(r, rec);
      if (rec != bytes) throw base::failure(message);
    }
  }
}

// Compares the row a user was shown with the one now stored: first that it is the same record,
// then its bytes. An empty shown_row, as shown_of gives at the end of a table, turns the check
// off.
void posting::check_shown(std::string_view table, uint32_t stored, const shown_row& shown,
                          const std::string& message) {
  if (!shown) return;
  if (stored != shown.row) throw base::failure(message);
  check_unchanged({{std::string(table), {{stored, shown.bytes}}}}, message);
}

// Also compares the fingerprint of the rows belonging to the document, when one was kept. That
// catches a change in a dependent row while the main row stayed the same.
void posting::check_shown(std::string_view table, uint32_t stored, const shown_row& shown,
                          const std::vector<owned_rows>& owned, const std::string& message) {
  check_shown(table, stored, shown, message);
  if (shown && shown.owned && *shown.owned != owned_of(owned)) throw base::failure(message);
}

uint64_t owned_of(const std::vector<owned_rows>& rows) {
  // FNV-1a over each table's place, its row count, and each row's number and bytes.
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view bytes) {
    for (const unsigned char c : bytes) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  auto mix_number = [&mix](uint64_t n) {
    mix(std::string_view(reinterpret_cast<const char*>(&n), sizeof n));
  };
  std::string rec;
  uint64_t place = 0;
  for (const owned_rows& o : rows) {
    // Place and row count go in ahead of the rows so that the borders between tables count.
    // Records 5 and 6 in the first table hash differently from 5 in the first and 6 in the second.
    mix_number(place++);
    mix_number(o.rows.size());
    const uint32_t n = o.table.reccount();
    for (const uint32_t r : o.rows) {
      mix_number(r);
      // A record number outside the table still enters by its number, so a row that vanished since
      // the last fingerprint changes the result through its missing bytes.
      if (r == 0 || r > n) continue;
      o.table.data().load(r, rec);
      mix(rec);
    }
  }
  return h;
}

shown_row shown_of(table::area& a) {
  shown_row s;
  if (a.eof() || a.recno() == 0 || a.recno() > a.reccount()) return s;
  s.row = a.recno();
  // Loaded as raw bytes, the same way check_unchanged reads the row again.
  a.data().load(s.row, s.bytes);
  return s;
}

stored_voucher posting::load(const voucher_key& k) { return load_voucher(i_->s, k, i_->fs); }

void posting::post(document& d) { i_->post(d); }

totals_later::totals_later(table::session& s, const runtime::context& ctx, table::filesystem& fs)
    : s_(s), ctx_(ctx), fs_(fs) {}

totals_later::~totals_later() {
  try {
    // finish can throw, and an exception must not leave a destructor.
    finish();
  } catch (const std::exception&) {
    // The journal stays; the next opening's recovery recomputes its codes.
  }
}

// Adds codes to the journal's list before the rows that affect them are written, so a crash in
// between still leaves them to be recomputed. The journal is made at the first code; a call with
// nothing to add before that creates none.
void totals_later::cover(const std::set<std::string>& accounts,
                         const std::set<std::string>& items) {
  if (!j_) {
    if (accounts.empty() && items.empty()) return;
    j_ = std::make_unique<journal>(fs_, year_folder(s_), s_.retry());
    j_->plan().keep_totals = true;
  }
  journal_plan& p = j_->plan();
  const journal_plan before = p;
  p.accounts.insert(accounts.begin(), accounts.end());
  p.items.insert(items.begin(), items.end());
  // The sets only grow, so equal sizes mean no new code. With A and B covered, a later call for B
  // alone writes nothing.
  if (j_->begun() && p.accounts.size() == before.accounts.size() &&
      p.items.size() == before.items.size())
    return;
  try {
    j_->begin();
  } catch (...) {
    p = before;  // the file holds the codes before these
    throw;
  }
}

// Recomputes the covered codes in one go. If a step throws, the journal object is kept, so a
// further call or the destructor tries again with the same codes.
void totals_later::finish() {
  if (!j_) return;
  {
    // Keeps other postings out while the totals are recomputed; its constructor also recovers a
    // dead posting first.
    const posting hold(s_, ctx_, fs_);
    const journal_plan& p = j_->plan();
    std::vector<area*> touched;
    if (!p.accounts.empty()) {
      update_balances(s_, p.accounts, fs_);
      touched.push_back(s_.find("actmst"));
    }
    if (!p.items.empty()) {
      update_stock(s_, p.items, fs_);
      touched.push_back(s_.find("items"));
    }
    // The totals have to be on disk before the journal goes, since nothing would recompute them
    // afterwards.
    sync_tables(touched);
    j_->finish();
  }
  j_.reset();
}

void posting::impl::post(document& d) {
  if (posted) throw base::failure("A posting writes one document.");
  // Set before the work starts, so a posting whose write failed cannot be used again either.
  posted = true;
  // The text before the first semicolon serves as the start of the error messages; without a
  // semicolon the whole text is taken.
  const std::string what = d.undone.substr(0, d.undone.find(';'));
  if (rows_only && (!d.vouchers.empty() || d.audit))
    throw base::failure(what + ": a posting without the company context writes rows only.");

  // --- the tables, and the rows each voucher writes
  struct planned {
    area* a;
    std::string name;
    std::vector<uint32_t> removes;
    std::vector<std::pair<uint32_t, table::changes>> updates;
    std::vector<table::changes> appends;
    std::function<void(area&)> copy;
    uint32_t copied = 0;
    // Changes made to rows after they were appended, each with its place in appends.
    std::vector<std::pair<size_t, table::changes>> last;
    std::vector<std::pair<table_writes*, size_t>> sources;  // whose rows, from which place
  };
  std::vector<planned> plan;
  // Finds the table's part of the plan or opens the table and adds one. The reference points into
  // the vector and may dangle after the next call, so it must not be kept across calls. Pointers
  // to parts are taken further down, once the plan no longer grows.
  auto part = [&](std::string_view name) -> planned& {
    for (planned& p : plan)
      if (table::same_name(p.name, name)) return p;
    plan.push_back({&open_table(s, name, fs), base::lower(name), {}, {}, {}, {}, 0, {}, {}});
    return plan.back();
  };
  std::set<std::string> accounts = d.accounts, items = d.items;
  for (table_writes& t : d.tables) {
    planned& p = part(t.table);
    // Refuses columns the table lacks, tested on the caller's own lists before known() is applied
    // to them.
    if (t.every_column) {
      auto whole = [&](const table::changes& c) {
        for (const auto& col : c)
          if (p.a->column(col.first) < 0)
            throw base::failure(what + ": the table " + p.name + " lacks the column " +
                                base::upper(col.first) + ".");
      };
      for (const auto& u : t.updates) whole(u.second);
      for (const auto& r : t.appends) whole(r);
      for (const auto& l : t.last) whole(l.second);
    }
    p.removes.insert(p.removes.end(), t.removes.begin(), t.removes.end());
    for (auto& u : t.updates) p.updates.emplace_back(u.first, known(*p.a, u.second));
    // Several writes may go to one table, and each counts its places from 0. If 3 rows are already
    // planned, place 0 of the next write becomes place 3.
    const size_t base_index = p.appends.size();
    t.written.clear();
    p.sources.emplace_back(&t, base_index);
    for (auto& r : t.appends) p.appends.push_back(known(*p.a, r));
    if (t.copy) {
      // Copied rows are told apart only by coming after the appended ones, which works for a
      // single copy per table.
      if (p.copy) throw base::failure(what + ": two copies into " + t.table + ".");
      p.copy = t.copy;
      p.copied = t.copied;
    }
    for (auto& [at, c] : t.last) p.last.emplace_back(base_index + at, known(*p.a, c));  // checked
  }
  for (const stored_voucher& old : d.removed)
    for (const auto& [name, rows] : old.rows) {
      if (rows.empty()) continue;
      planned& p = part(name);
      for (const auto& [r, bytes] : rows) {
        p.removes.push_back(r);
        // The codes come from the saved bytes of the old rows. An account or item that appears
        // only in the old voucher needs its totals recomputed as well.
        const table::structure& l = p.a->layout();
        if (p.name == "vou_trn" && l.find("vou_acode") >= 0)
          accounts.insert(base::alltrim(
              column_value(l[static_cast<size_t>(l.find("vou_acode"))], bytes, l).text()));
        if (p.name == "mr_trn" && l.find("mrt_icode") >= 0)
          items.insert(base::alltrim(
              column_value(l[static_cast<size_t>(l.find("mrt_icode"))], bytes, l).text()));
      }
    }
  const base::date today = base::date::today();
  running_totals added;
  std::map<std::string, item_move> moves = d.item_moves;
  for (voucher& v : d.vouchers) {
    for (const companion* c : all) {
      const auto& src = rows_for(v, *c);
      if (src.empty()) continue;
      planned& p = part(c->table);
      // Works on a copy of the row. The voucher's key overwrites what the caller put in the date,
      // type and number columns, so the rows of one voucher agree on it.
      for (table::changes row : src) {
        set(row, c->date_col, v.key.day);
        set(row, c->type_col, value(v.key.type));
        set(row, c->no_col, value(v.key.no));
        if (c == &legs) {
          if (!has(row, "vou_user") && p.a->column("vou_user") >= 0)
            set(row, "vou_user", value(ctx.user.user_name));
          if (!has(row, "vou_fdt") && p.a->column("vou_fdt") >= 0) set(row, "vou_fdt", today);
          const std::string code = text_of(row, "vou_acode");
          accounts.insert(code);
          if (v.running_totals) {
            // The first of the pair gathers debits and the second credits; whatever is not marked
            // D counts as credit.
            auto& t = added[code];
            (text_of(row, "vou_dc") == "D" ? t.first : t.second) += number_of(row, "vou_amt");
          }
        }
        if (c == &stock) {
          set(row, "mrt_atype", value(v.key.type));
          const std::string code = text_of(row, "mrt_icode");
          items.insert(code);
          if (v.running_totals) {
            item_move& m = moves[code];
            // Once a voucher row moves the item, the item pass below leaves item_cls alone, even
            // if the document's own move asked for it.
            m.closing = false;
            const item_move x =
                stock_move(text_of(row, "mrt_type"), text_of(row, "mrt_vr"),
                           text_of(row, "mrt_io") == "I", number_of(row, "mrt_qty"));
            m.add += x.add;
            m.sale += x.sale;
          }
        }
        p.appends.push_back(known(*p.a, row));
      }
    }
  }
  for (const auto& [code, m] : moves) items.insert(code);
  std::optional<table::changes> audit;
  area* audit_area = nullptr;
  if (d.audit)
    if ((audit = audit_row(ctx, *d.audit)))
      if ((audit_area = open_table_if_exists(s, "audit", fs))) {
        part("audit").appends.push_back(known(*audit_area, *audit));
      }
  // Rows without a code would otherwise leave a blank one to be recomputed and journaled.
  accounts.erase("");
  items.erase("");

  // --- checks before the first write
  area* act = d.check_accounts && !d.vouchers.empty() ? &open_table(s, "actmst", fs) : nullptr;
  for (const voucher& v : d.vouchers) {
    decimal dr, cr;
    for (const table::changes& l : v.legs) {
      (text_of(l, "vou_dc") == "D" ? dr : cr) += number_of(l, "vou_amt");
      if (act) {
        const std::string code = text_of(l, "vou_acode");
        if (code.empty() || row_of_code(*act, "act_code", code) == 0)
          throw base::failure(what + ": the account " + (code.empty() ? "(none)" : code) +
                              " is not in the account master.");
      }
    }
    // Debits and credits are compared exactly, without tolerance: 500 debit against 300 and 200
    // credit passes. A voucher without legs passes with both sums at zero.
    if (dr != cr)
      throw base::failure(what + ": its voucher does not balance (debit " + dr.str(2) +
                          ", credit " + cr.str(2) + ").");
  }
  // The columns the balance and stock updates write, so that neither fails once the
  // rows are written.
  if (d.balances && !accounts.empty()) {
    require_columns(open_table(s, "actmst", fs), {"am_obal", "am_clbal", "am_cldc"}, what);
    if (!added.empty()) require_columns(open_table(s, "actmst", fs), {"am_tdr", "am_tcr"}, what);
    require_columns(open_table(s, "vou_trn", fs), {"vou_dc", "vou_amt"}, what);
  }
  // The same condition as stock_update further down; the two have to change together, or the
  // update could miss a column after the rows are written.
  if (d.stock && base::alltrim(ctx.company.org_stk) == "Y" && !items.empty())
    if (area* it = open_table_if_exists(s, "items", fs)) {
      require_columns(*it, {"item_oqty", "item_cls", "item_fsale"}, what);
      require_columns(open_table(s, "mr_trn", fs), {"mrt_qty", "mrt_io"}, what);
    }
  for (const planned& p : plan) {
    for (const auto& r : p.appends) check_fits(*p.a, p.name, r, what);
    for (const auto& [r, c] : p.updates) check_fits(*p.a, p.name, c, what);
    for (const auto& [r, c] : p.last) check_fits(*p.a, p.name, c, what);
  }

  // --- locks: the append lock of every table appended to, in name order after
  // vou_trn's; the record lock of every row replaced
  std::vector<planned*> appended;
  for (planned& p : plan)
    if (!p.appends.empty() || p.copied) appended.push_back(&p);
  // One fixed order among writers keeps two of them from each holding a table the other waits for.
  std::sort(appended.begin(), appended.end(),
            [](const planned* a, const planned* b) { return a->name < b->name; });
  for (planned* p : appended) hold(*p->a);
  // Each row replaced is found free of other users' record locks before the first
  // write, its lock tested without taking it (the posting hold keeps other
  // postings out; the writes take the locks, before the table's index lock).
  std::set<std::pair<const area*, uint32_t>> checked;
  auto lock_row = [&](area& a, uint32_t r) {
    // A row named more than once is waited for only the first time.
    if (!checked.insert({&a, r}).second) return;
    a.wait_record_free(r);
  };
  // Item totals: each item row written once, with the module's own change of it.
  area* item_area = nullptr;
  std::map<uint32_t, table::changes> item_rows;
  if (!moves.empty())
    if ((item_area = open_table_if_exists(s, "items", fs)))
      for (const auto& [code, m] : moves)
        if (uint32_t r = row_of_code(*item_area, "item_code", code)) {
          lock_row(*item_area, r);
          item_area->go(r);
          // The change is added to the stored totals. With item_add 100, item_sale 40, item_oqty
          // 10 and a move of add 5 and sale 3, the row gets 105 and 43, and item_cls 10 + 105 - 43
          // = 72 when closing is asked for.
          const decimal add = item_area->number("item_add") + m.add,
                        sale = item_area->number("item_sale") + m.sale;
          table::changes c;
          if (!m.add.is_zero()) c.emplace_back("item_add", value(add));
          if (!m.sale.is_zero()) c.emplace_back("item_sale", value(sale));
          // A move with both parts zero writes nothing, the closing figure included.
          if (c.empty()) continue;
          if (m.closing)
            c.emplace_back("item_cls", value(item_area->number("item_oqty") + add - sale));
          c = known(*item_area, c);
          check_fits(*item_area, "items", c, what);
          table::changes& row = item_rows[r];
          row.insert(row.end(), c.begin(), c.end());
        }
  for (planned& p : plan)
    for (auto& [r, c] : p.updates) {
      // An update of an item row that also takes a move is merged into that row's single write.
      // The emptied change list marks it as dealt with, which is why later loops skip empty ones.
      if (p.a == item_area && item_rows.count(r)) {
        table::changes& row = item_rows[r];
        for (const auto& col : c) set(row, col.first, col.second);
        c.clear();
        continue;
      }
      lock_row(*p.a, r);
    }

  // --- the journal
  journal j(fs, year_folder(s), s.retry());
  journal_plan& jp = j.plan();
  for (planned& p : plan) {
    for (uint32_t r : p.removes) j.deletes(p.name, r);
    for (const auto& [r, c] : p.updates)
      if (!c.empty()) j.replaces(*p.a, p.name, r, c);
    // Copied rows are counted in, because a rollback has to know how many new records to expect.
    const uint32_t n = static_cast<uint32_t>(p.appends.size()) + p.copied;
    if (!n) continue;
    j.appends(*p.a, p.name, n);
    // The fingerprint of each appended row as append() writes it, so that a rollback
    // tells its rows from those another writer appended after the posting died.
    auto& tp = jp.tables[p.name];
    const table::structure& l = p.a->layout();
    for (size_t k = 0; k < p.appends.size(); ++k) {
      std::string rec = table::blank_record(l);
      try {
        for (const auto& [name, v] : p.appends[k]) {
          const int i = l.find(name);
          if (i < 0) continue;
          const table::field& f = l[static_cast<size_t>(i)];
          // Memo-like fields hold a pointer into a separate file that is not known until the row
          // is written, so they stay blank in this trial record.
          if (f.type != 'M' && f.type != 'G' && f.type != 'W') table::encode(f, rec, v, l);
        }
      } catch (const std::exception&) {
        continue;  // known by its record number alone
      }
      journal_plan::table_plan::print w;
      // Columns replaced after the append are named in the print, because their bytes differ
      // before and after that replace.
      for (const auto& [at, c] : p.last)
        if (at == k)
          for (const auto& col : c) w.later.insert(base::lower(col.first));
      w.value = row_print(l, rec, w.later);
      // Prints are kept by the record number the row will get. With a count of 200, the first
      // planned row is 201.
      tp.prints[tp.count + 1 + static_cast<uint32_t>(k)] = std::move(w);
    }
  }
  if (item_area) {
    // The running totals are recomputed by a rollback; other item columns are kept.
    for (auto& [r, c] : item_rows) {
      table::changes others;
      for (const auto& col : c)
        if (!table::same_name(col.first, "item_add") && !table::same_name(col.first, "item_sale") &&
            !table::same_name(col.first, "item_cls"))
          others.push_back(col);
      if (!others.empty()) j.replaces(*item_area, "items", r, others);
    }
  }
  jp.accounts = accounts;
  jp.items = items;
  const bool stock_update = d.stock && base::alltrim(ctx.company.org_stk) == "Y" && !items.empty();
  // Running totals in added are handed straight to update_balances, which the deferred way has no
  // place for, so a document with any of them is totalled at once.
  const bool later = d.later && added.empty();
  try {
    // The deferred codes are recorded before this posting's own journal begins, and so before a
    // row changes.
    if (later)
      d.later->cover(d.balances ? accounts : std::set<std::string>{},
                     stock_update ? items : std::set<std::string>{});
    j.begin();
  } catch (const std::exception& e) {
    throw base::failure(d.undone + " " + e.what());
  }

  std::vector<area*> touched;
  try {
    for (planned& p : plan) {
      for (uint32_t r : p.removes) {
        p.a->go(r);
        // A row may already be marked deleted, for instance when it was named twice.
        if (!p.a->deleted()) p.a->delete_row();
      }
      if (!p.removes.empty()) touched.push_back(p.a);
    }
    // A table's rows change under one hold of its tags: one index lock, each tag's
    // key changes put in together in key order and the changed pages written once,
    // when the hold ends (a failure leaves the index to be laid out anew, and the
    // journal rolls the rows back). The rows' record locks are taken before it.
    auto update_rows = [](planned& p) {
      // Only rows that will really be replaced; those merged into an item row are left out.
      std::vector<uint32_t> rows;
      rows.reserve(p.updates.size());
      for (const auto& [r, c] : p.updates)
        if (!c.empty()) rows.push_back(r);
      const table::update_batch together(*p.a, std::move(rows));
      for (const auto& [r, c] : p.updates) {
        if (c.empty()) continue;
        p.a->go(r);
        p.a->replace(c);
      }
    };
    // Tables with many rows to change go side by side, each on a thread of its own:
    // each has its own work area, files and index, and none moves another area.
    constexpr size_t side_by_side_from = 2048;
    std::vector<planned*> apart;
    for (planned& p : plan) {
      if (p.updates.empty()) continue;
      touched.push_back(p.a);
      // An area with relations could move another area while it walks, so it stays on this thread
      // whatever its size. Otherwise 2047 updates run here and 2048 go apart.
      if (p.updates.size() >= side_by_side_from && !p.a->related()) {
        apart.push_back(&p);
        continue;
      }
      update_rows(p);
    }
    if (!apart.empty()) {
      std::vector<std::exception_ptr> failed(apart.size());
      {
        // The inner block ends the threads' life: each jthread joins there, so the failures are
        // read only after all have finished.
        std::vector<std::jthread> threads;
        for (size_t k = 1; k < apart.size(); ++k) {
          try {
            // The place is captured by value because the loop moves on while the thread runs. Each
            // thread stores its failure in its own slot, so no lock is needed, and an exception
            // leaving a thread would end the program.
            threads.emplace_back([&, k] {
              try {
                update_rows(*apart[k]);
              } catch (...) {
                failed[k] = std::current_exception();
              }
            });
          } catch (const std::system_error&) {
            try {
              update_rows(*apart[k]);  // no thread to be had: here, after the others
            } catch (...) {
              failed[k] = std::current_exception();
            }
          }
        }
        try {
          // The first table is done on this thread, so a single large table starts no thread at
          // all.
          update_rows(*apart.front());
        } catch (...) {
          failed.front() = std::current_exception();
        }
      }
      // The first failure in plan order is passed on and leads to the rollback of all tables;
      // further ones are dropped.
      for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
    }
    // The new record numbers per table, appended rows first and copied ones after them; the
    // filling of written below depends on that order.
    std::map<planned*, std::vector<uint32_t>> rows_of;
    for (planned& p : plan) {
      if (p.appends.empty() && !p.copied) continue;
      const uint32_t before = p.a->reccount();
      auto& rows = rows_of[&p];
      // The table's new rows go into its tags under one hold, each tag's entries
      // together in key order at its end.
      const table::tag_hold together(p.a->orders(), table::hold_for::new_rows);
      for (const auto& r : p.appends) {
        p.a->append(r);
        rows.push_back(p.a->recno());
      }
      if (p.copy) {
        const uint32_t from = p.a->reccount();
        p.copy(*p.a);
        for (uint32_t r = from + 1; r <= p.a->reccount(); ++r) rows.push_back(r);
      }
      // The journal has recorded the count and the record numbers in advance, so a different
      // outcome must stop here and be rolled back.
      if (p.a->reccount() != before + p.appends.size() + p.copied)
        throw base::failure(what + ": the rows of " + p.name + " were not written as planned.");
      touched.push_back(p.a);
    }
    for (const auto& [r, c] : item_rows) {
      item_area->go(r);
      item_area->replace(c);
    }
    if (item_area) touched.push_back(item_area);
    for (auto& [p, rows] : rows_of) {
      for (auto& [t, from] : p->sources) {
        // Gives each caller the record numbers of its own rows, cut from the table's list at the
        // place noted in the plan.
        for (size_t k = from; k < from + t->appends.size() && k < rows.size(); ++k)
          t->written.push_back(rows[k]);
        if (t->copy)
          for (size_t k = p->appends.size(); k < rows.size(); ++k) t->written.push_back(rows[k]);
        // Places here count within this write's own rows, copied ones included. One past the end
        // is ignored.
        for (const auto& [at, c] : t->last) {
          if (at >= t->written.size()) continue;
          p->a->go(t->written[at]);
          p->a->replace(known(*p->a, c));
        }
      }
    }
    {
      // The cursors get one row per code. Since they are filled from sets, the codes are distinct,
      // sorted and not blank, and both cursors are left on their first row.
      table::area& ac = create_tmpac(s);
      for (const auto& c : accounts) ac.append({{"acode", value(c)}});
      ac.go_top();
      table::area& iq = create_tmpqac(s);
      for (const auto& c : items) iq.append({{"acode", value(c)}});
      iq.go_top();
    }
    if (d.balances && !later) {
      update_balances(s, accounts, fs, added);
      touched.push_back(s.find("actmst"));
    }
    if (stock_update && !later) {
      update_stock(s, items, fs);
      touched.push_back(s.find("items"));
    }
    // Rows and totals must reach the disk before the journal is removed, since without it a
    // half-written posting could no longer be rolled back.
    sync_tables(touched);
    // May throw commit_unsure when everything is already written. That is caught ahead of the
    // general handler, so a complete posting is reported and not rolled back.
    j.finish();
  } catch (const commit_unsure& e) {
    // Written whole and synced; only the journal's removal may not last.
    throw base::failure(std::string(posting_unsure) + " " + e.what());
  } catch (const std::exception& e) {
    try {
      // The journal is removed only after the rollback has succeeded. If the rollback throws,
      // undone_later is reported together with the error that started it, not the rollback's own.
      roll_back(s, jp, fs);
      j.finish();
    } catch (const std::exception&) {
      throw base::failure(d.undone_later + " " + e.what());
    }
    throw base::failure(d.undone + " " + e.what());
  }
}

// Writes plain row changes under the same journal and locks as a voucher. Balances, stock and
// account checks are switched off, since the posting has no company context.
void post_updates(table::session& s, const std::vector<row_update>& rows, table::filesystem& fs) {
  document d;
  d.balances = d.stock = false;
  d.check_accounts = false;
  for (const row_update& r : rows) {
    if (r.changes.empty()) continue;
    table_writes w{r.table};
    w.updates.emplace_back(r.recno, r.changes);
    d.tables.push_back(std::move(w));
  }
  // With nothing to change it returns before a posting is made, so no lock is taken and no
  // recovery runs.
  if (d.tables.empty()) return;
  posting p(s, fs);
  p.post(d);
}

}  // namespace vemo::ledger
