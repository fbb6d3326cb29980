/*
 * Reads the accounts and their voucher legs, draws up the trading, profit and loss and
 * appropriation accounts from them, and stores the resulting work amounts. Reading with balances
 * makes one pass over vou_trn, which yields each closing balance and also keeps row numbers and
 * brief legs, so later questions about an account seldom need the table again. Legs not kept are
 * read when first asked for and cached. The accounts are built section by section in a run, each
 * section using the balance of the one before. The work amounts are stored from that same run, so
 * they must be stored after it has been filled.
 */
#include "ledger/finals/trad.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "base/parts.h"
#include "base/text.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/finals/trad_rows.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"

namespace vemo::ledger::finals {

namespace {

// A column the table lacks reads as zero here and as empty text in txt, so callers can ask for
// optional columns without a test of their own.
decimal num(table::area& a, std::string_view col) {
  return a.column(col) < 0 ? decimal() : a.get(col).number();
}
std::string txt(table::area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : a.text(col);
}

}  // namespace

// ---- options

options read_options(table::session& s, table::filesystem& fs) {
  options o;
  table::area* a = open_table_if_exists(s, "bsheet", fs);
  // Without the table, or with no row in it, the defaults of the options struct stand.
  if (!a) return o;
  a->go_top();
  if (a->eof()) return o;
  o.bstk = num(*a, "bstk");
  o.bgp = num(*a, "bgp");
  o.excise = num(*a, "excise");
  o.share_cap = num(*a, "share_cap");
  o.share_nar = txt(*a, "share_nar");
  for (auto [name, field] : options_switches(o)) *field = base::upper(txt(*a, name));
  return o;
}

void save_options(table::session& s, const options& o, table::filesystem& fs) {
  table::area& a = open_table(s, "bsheet", fs);
  a.go_top();
  // The options live in the first row alone, so an empty table is given one before the replace.
  if (a.eof()) a.append_blank();
  table::changes c;
  auto put_if = [&](std::string_view col, const table::value& v) {
    if (a.column(col) >= 0) c.emplace_back(std::string(col), v);
  };
  put_if("bstk", o.bstk);
  put_if("bgp", o.bgp);
  put_if("excise", o.excise);
  put_if("share_cap", o.share_cap);
  put_if("share_nar", table::value(o.share_nar));
  // The switches are reached through pointers to the fields of a changeable struct, and o is
  // const, so they are read from a copy.
  options copy = o;
  for (auto [name, field] : options_switches(copy)) put_if(name, table::value(*field));
  a.replace(c);
  a.flush();
}

// ---- the accounts

namespace {

// The natures whose legs the engine reads (profit shares, interest, depreciation,
// the disallowed part of expenses).
constexpr std::string_view leg_natures[] = {"0200", "0501", "0800", "1202", "1302"};

bool leg_nature(std::string_view type) {
  return std::find(std::begin(leg_natures), std::end(leg_natures), type) != std::end(leg_natures);
}

// How the engine reads the legs of a nature: the words it looks for in their
// narrations, and whether only the legs holding one of them count (of expenses
// and incomes, their disallowed part).
struct leg_reading {
  uint8_t words = every_word;
  bool worded_only = false;
};
// Natures not named here fall to the default: every word is looked for and no leg is dropped for
// lacking one.
leg_reading reading_of(std::string_view type) {
  if (type == "0200") return {word_interest | word_salary, false};
  if (type == "0800") return {word_depr, false};
  if (type == "1202" || type == "1302") return {word_disallow, true};
  return {};
}
// Whether the pass reads the legs of a nature for the engine (interest goes by
// each account's run of acdtn, in key order).
bool summed_nature(std::string_view type) { return type != "0501"; }

}  // namespace

namespace {

// A leg of vou_trn's bytes as the engine reads it, the columns found once: to the
// run date `to` (yyyymmdd; empty: all), book-closing legs and legs without a side
// left out.
struct leg_reader {
  using number_reader = row_bytes::number_reader;
  using letter_test = row_bytes::letter_test;
  const table::field& day_f;
  const table::field& desc_f;
  const table::field* sptag;
  letter_test debit, credit;
  number_reader amount;
  std::string to;
  // The shortest record that holds both the day and the narration. With the day at offset 10 for 8
  // bytes and the narration at 40 for 30, that is 70; accept refuses anything shorter before a
  // substring is cut.
  size_t need;
  leg_reader(table::area& vou, base::date dt)
      : day_f(row_bytes::column_of(vou, "vou_date")),
        desc_f(row_bytes::column_of(vou, "vou_desc")),
        sptag(vou.column("vou_sptag") < 0
                  ? nullptr
                  : &vou.layout()[static_cast<size_t>(vou.column("vou_sptag"))]),
        debit(row_bytes::column_of(vou, "vou_dc"), vou.layout(), 'D'),
        credit(row_bytes::column_of(vou, "vou_dc"), vou.layout(), 'C'),
        amount(row_bytes::column_of(vou, "vou_amt"), vou.layout()),
        to(dt.empty() ? std::string() : dt.ymd()),
        need(static_cast<size_t>(std::max(day_f.offset + day_f.len, desc_f.offset + desc_f.len))) {}
  // Whether `rec` is a leg the engine reads; its side and the bytes of its day.
  bool accept(std::string_view rec, bool& d, std::string_view& day) const {
    if (rec.size() < need) return false;
    if (sptag && row_bytes::holds(*sptag, rec, "AT")) return false;
    d = debit(rec);
    if (!d && !credit(rec)) return false;
    day = rec.substr(static_cast<size_t>(day_f.offset), static_cast<size_t>(day_f.len));
    // Days written as yyyymmdd sort as text in the order of the dates, so no date is parsed to
    // refuse a leg. A day left as spaces sorts before any digit and is accepted; it then becomes
    // an empty date.
    return to.empty() || day <= std::string_view(to);
  }
  decimal amount_of(std::string_view rec) const {
    int64_t units;
    // The quick path takes the amount as an integer in the column's own decimals, so 125.50 with
    // two decimals is 12550 units. Where plain_units declines, the full reader parses the field.
    return amount.plain_units(rec, units) ? decimal::from_units(units, amount.f.dec) : amount(rec);
  }
  std::string_view desc_of(std::string_view rec) const {
    return rec.substr(static_cast<size_t>(desc_f.offset), static_cast<size_t>(desc_f.len));
  }
  void take(std::vector<leg>& out, std::string_view rec) const {
    bool d;
    std::string_view day;
    if (!accept(rec, d, day)) return;
    leg g;
    g.day = base::date::parse_ymd(day).value_or(base::date());
    g.debit = d;
    g.amt = amount_of(rec);
    g.desc = base::upper(desc_of(rec));
    out.push_back(std::move(g));
  }
  void take(std::vector<brief_leg>& out, std::string_view rec, leg_reading how) const {
    bool d;
    std::string_view day;
    if (!accept(rec, d, day)) return;
    const uint8_t words = words_held(desc_of(rec), how.words);
    // The words are tested before the date and amount are parsed, so an expense leg with nothing
    // disallowed costs no more than the search.
    if (how.worded_only && !words) return;
    brief_leg g;
    g.day = base::date::parse_ymd(day).value_or(base::date());
    g.debit = d;
    int64_t units;
    if (amount.plain_units(rec, units)) {
      g.units = units;
      g.scale = static_cast<int8_t>(amount.f.dec);
    } else {
      const decimal x = amount(rec);
      g.units = x.units();
      g.scale = static_cast<int8_t>(x.scale());
    }
    g.words = words;
    out.push_back(g);
  }
};

void by_date(std::vector<leg>& out) {
  // The sort has to be stable: legs of one day keep the order in which they were read, which
  // differs between the two ways of reading them.
  std::stable_sort(out.begin(), out.end(),
                   [](const leg& x, const leg& y) { return x.day < y.day; });
}

}  // namespace

final_books::final_books(table::session& s, base::date dt, table::filesystem& fs)
    : final_books(s, dt, std::string_view(), fs) {}

final_books::final_books(table::session& s, base::date dt, std::string_view only,
                         table::filesystem& fs)
    : s_(s), fs_(fs), dt_(dt) {
  // An empty `only` becomes an empty list, which read() takes as every account; a list holding an
  // empty string would match only accounts without a type.
  read(only.empty() ? std::vector<std::string>() : std::vector<std::string>{std::string(only)},
       true);
}

final_books::final_books(table::session& s, const std::vector<std::string>& types,
                         table::filesystem& fs)
    : s_(s), fs_(fs) {
  // Balances are not computed on this path and no legs are kept, so each account's legs come from
  // its run of acdtn when asked for.
  read(types, false);
}

void final_books::read(const std::vector<std::string>& types, bool with_balances) {
  table::area& act = open_table(s_, "actmst", fs_);
  table::area& vou = open_table(s_, "vou_trn", fs_);
  {
    const table::place_kept kept(act, true);
    act.set_order("");
    act.scan([&](table::area& r) {
      account a;
      a.code = base::rtrim(r.text("am_code"));
      if (a.code.empty()) return;
      a.recno = r.recno();
      a.name = base::rtrim(r.text("am_name"));
      a.sub = txt(r, "am_sub");
      a.type = txt(r, "am_type");
      // Accounts of other types are dropped here, so neither a balance nor a leg is worked out for
      // them.
      if (!types.empty() && std::find(types.begin(), types.end(), a.type) == types.end()) return;
      a.natu = txt(r, "am_natu");
      a.dc = base::upper(txt(r, "am_dc"));
      a.obal = num(r, "am_obal");
      a.lybal = num(r, "am_lybal");
      a.depr = num(r, "am_depr");
      a.intt = num(r, "am_intt");
      a.gp = num(r, "am_gp");
      accounts_.push_back(std::move(a));
    });
  }
  // Naming types widens the reading: the legs of every chosen account are then kept, not just
  // those of the natures the engine needs.
  all_legs_ = !types.empty();
  if (with_balances) {
    std::vector<balance_reader::account> openings;
    openings.reserve(accounts_.size());
    // From here to the sort at the end, an account is known by its index in accounts_. The
    // openings, the wanted flags, the readings, the balances and the kept rows are all parallel to
    // it, so accounts_ must not be reordered or trimmed in between.
    for (const account& a : accounts_) openings.push_back({a.code, a.obal});
    // The pass keeps the rows of the accounts whose legs the engine reads and
    // reads their legs as the engine sums them, each part of the pass into a
    // list of its own; the lists are laid out by account after in one array, an
    // account's legs in part order (so in record order).
    balance_reader::kept_rows kept;
    for (const account& a : accounts_) kept.wanted.push_back(all_legs_ || leg_nature(a.type));
    std::vector<leg_reading> how;
    std::vector<bool> summed;
    for (const account& a : accounts_) {
      how.push_back(reading_of(a.type));
      summed.push_back(all_legs_ || summed_nature(a.type));
    }
    const leg_reader reader(vou, dt_);
    const size_t n = accounts_.size();
    struct part_legs {
      std::vector<brief_leg> legs;
      std::vector<uint32_t> of;     // the account of each leg
      std::vector<uint32_t> count;  // the legs of each account
    };
    std::vector<part_legs> taken(base::pass_threads());
    // Room for a part's rows, as the pass splits them, taken once.
    const size_t room = vou.reccount() / taken.size() + 1;
    for (part_legs& p : taken) {
      p.count.assign(n, 0);
      p.legs.reserve(room);
      p.of.reserve(room);
    }
    // A part writes only to its own entry of taken, so parts can run side by side without a lock.
    kept.each = [&](size_t part, size_t i, std::string_view rec) {
      if (!summed[i]) return;
      part_legs& p = taken[part];
      // take() returns nothing, so a leg it refused shows only in the list not having grown.
      // Without this test, `of` would fall out of step with `legs` and legs would land under the
      // wrong account.
      const size_t before = p.legs.size();
      reader.take(p.legs, rec, how[i]);
      if (p.legs.size() == before) return;
      p.of.push_back(static_cast<uint32_t>(i));
      ++p.count[i];
    };
    const std::vector<period_balance> b = balance_reader(vou).over_all(
        openings, period{base::date(), dt_}, closing_legs::left_out, act.reccount(), kept);
    // Running totals: with 3, 0 and 2 legs the starts are 0, 3, 3 and 5, so the third account has
    // the places 3 and 4 and the second an empty stretch. The extra last entry is the size of the
    // whole array.
    std::vector<size_t> start(n + 1, 0);
    if (kept.read) {
      for (size_t i = 0; i < n; ++i) {
        start[i + 1] = start[i];
        for (const part_legs& p : taken) start[i + 1] += p.count[i];
      }
      auto all = std::make_shared<std::vector<brief_leg>>(start[n]);
      auto lay_out = [&](size_t t) {
        // Finds where this part's legs go for each account: the account's start plus what earlier
        // parts hold of it. If an account starts at 10 and part 0 has 4 of its legs, part 1 writes
        // from 14. No two parts share a place, so they can be copied at the same time.
        std::vector<size_t> at(start.begin(), start.end() - 1);
        for (size_t q = 0; q < t; ++q)
          for (size_t i = 0; i < n; ++i) at[i] += taken[q].count[i];
        const part_legs& p = taken[t];
        for (size_t k = 0; k < p.legs.size(); ++k) (*all)[at[p.of[k]]++] = p.legs[k];
      };
      if (start[n] >= base::rows_apart_from)
        base::run_parts(taken.size(), lay_out);
      else
        for (size_t t = 0; t < taken.size(); ++t) lay_out(t);
      brief_all_ = std::move(all);
    }
    for (size_t i = 0; i < n; ++i) {
      accounts_[i].bal = b[i].closing();
      // When the pass kept no rows, or the account was not wanted, nothing is recorded and its
      // legs are read by key on demand.
      if (!kept.read || !kept.wanted[i]) continue;
      rows_.emplace(accounts_[i].code, std::move(kept.rows[i]));
      // A code listed twice: its first account has the legs.
      if (summed[i])
        brief_at_.emplace(accounts_[i].code, std::make_pair(start[i], start[i + 1] - start[i]));
    }
  }
  // Sorting is possible only now that the indexes are done with; the maps go by code and hold
  // positions in brief_all_, so they are not disturbed. Within a type the accounts come out by
  // name, the order in which of() lists them and the statements print them.
  std::stable_sort(accounts_.begin(), accounts_.end(), [](const account& x, const account& y) {
    return x.type != y.type ? x.type < y.type : x.name < y.name;
  });
}

std::vector<const account*> final_books::of(std::string_view type) const {
  // The pointers lead into accounts_, so they hold only as long as these books live and their list
  // of accounts is not changed.
  std::vector<const account*> out;
  for (const account& a : accounts_)
    if (a.type == type) out.push_back(&a);
  return out;
}

const account* final_books::find(std::string_view code) const {
  for (const account& a : accounts_)
    if (a.code == code) return &a;
  return nullptr;
}

// Tries the cache, then the rows kept by the pass, then the key run. The first question about a
// kept account tries to read all kept accounts at once; if that declines, this account's rows are
// read alone. The flag is set beforehand, so the joint attempt is made only once.
const std::vector<leg>& final_books::legs(std::string_view code) const {
  if (auto it = legs_.find(code); it != legs_.end()) return it->second;
  if (auto r = rows_.find(code); r != rows_.end()) {
    if (!kept_legs_read_) {
      kept_legs_read_ = true;
      legs_of_kept_rows();
      if (auto it = legs_.find(code); it != legs_.end()) return it->second;
    }
    legs_from_rows(std::string(code), r->second);
    return legs_.find(code)->second;
  }
  return legs_in_key_order(code);
}

// The legs come in record order from the pass and in key order from acdtn, and are not sorted by
// date, so a caller that needs dates in order can't rely on them here. Interest accounts take the
// key path, as the pass skips their legs unless types were named.
std::span<const brief_leg> final_books::brief_legs(std::string_view code) const {
  if (auto it = brief_at_.find(code); it != brief_at_.end())
    return std::span<const brief_leg>(*brief_all_).subspan(it->second.first, it->second.second);
  if (auto it = brief_run_.find(code); it != brief_run_.end()) return it->second;
  table::area& vou = open_table(s_, "vou_trn", fs_);
  const leg_reader reader(vou, dt_);
  const account* a = find(code);
  const leg_reading how = a ? reading_of(a->type) : leg_reading();
  std::vector<brief_leg> out;
  // The code is padded to four characters so that the run of "12" does not also take in "123".
  prefix_run(vou, "acdtn", base::padr(std::string(code), 4))
      .each([&](uint32_t, std::string_view rec) { reader.take(out, rec, how); });
  return brief_run_.emplace(std::string(code), std::move(out)).first->second;
}

// Kept in a cache apart from legs(): the legs of one day stand here in key order and there in the
// order stored, so sharing one cache would make the result depend on which was asked first.
const std::vector<leg>& final_books::legs_in_key_order(std::string_view code) const {
  if (auto it = keyed_.find(code); it != keyed_.end()) return it->second;
  read_legs(std::string(code));
  return keyed_.find(code)->second;
}

namespace {

// The legs of an account's kept rows that are still its own (another user may
// have deleted a row or moved it to another account since the pass), in date
// order, the rows of a day as stored; bytes(r) gives row r's bytes.
template <class Bytes>
std::vector<leg> legs_of_rows(const leg_reader& reader, const table::field& acode,
                              const std::string& padded, const std::vector<uint32_t>& rows,
                              uint32_t n, Bytes&& bytes) {
  std::vector<leg> out;
  for (uint32_t r : rows) {
    // A row number past the present end is skipped, since the in-place reader would otherwise
    // point beyond the rows.
    if (r > n) continue;
    const std::string_view b = bytes(r);
    if (b.empty() || b[0] == '*' || !row_bytes::holds(acode, b, padded)) continue;
    reader.take(out, b);
  }
  by_date(out);
  return out;
}

}  // namespace

void final_books::legs_from_rows(const std::string& code, const std::vector<uint32_t>& rows) const {
  table::area& vou = open_table(s_, "vou_trn", fs_);
  const leg_reader reader(vou, dt_);
  const table::field& acode = row_bytes::column_of(vou, "vou_acode");
  const std::string padded = base::padr(code, static_cast<size_t>(acode.len));
  std::vector<leg> out;
  {
    // The hold spans the row count, the pointer and the reading, so that all three speak of the
    // same state of the table.
    const table::read_hold hold(vou);
    const uint32_t n = vou.reccount();
    const size_t len = static_cast<size_t>(vou.layout().record_length());
    const char* all = n && len ? table::rows_in_place(vou, 1, n) : nullptr;
    std::string rec;
    out = legs_of_rows(reader, acode, padded, rows, n, [&](uint32_t r) -> std::string_view {
      // Row numbers start at 1, so with records of 100 bytes row 3 begins at byte 200. Without
      // rows in place, each record is loaded into rec, and the view lasts only until the next
      // load.
      if (all) return {all + size_t{r - 1} * len, len};
      vou.data().load(r, rec);
      return rec;
    });
  }
  legs_.emplace(code, std::move(out));
}

void final_books::legs_of_kept_rows() const {
  std::vector<const std::pair<const std::string, std::vector<uint32_t>>*> kept;
  size_t total = 0;
  for (const auto& e : rows_)
    if (!legs_.count(e.first)) {
      kept.push_back(&e);
      total += e.second.size();
    }
  const unsigned threads = base::pass_threads();
  // Returning without filling legs_ is allowed here and when the rows are not in place: legs()
  // then reads the one account it was asked for.
  if (threads < 2 || total < base::rows_apart_from) return;  // each read when asked
  table::area& vou = open_table(s_, "vou_trn", fs_);
  const leg_reader reader(vou, dt_);
  const table::field& acode = row_bytes::column_of(vou, "vou_acode");
  std::vector<std::vector<leg>> legs(kept.size());
  {
    const table::read_hold hold(vou);
    const uint32_t n = vou.reccount();
    const size_t len = static_cast<size_t>(vou.layout().record_length());
    const char* all = n && len ? table::rows_in_place(vou, 1, n) : nullptr;
    if (!all) return;
    // The accounts in runs of about equal rows, each run on a thread of its own.
    std::vector<size_t> from{0};
    // The share is rounded up, and a run closes once it reaches it. With 10 rows on 4 threads the
    // share is 3, so accounts of 4, 1, 2 and 3 rows make the runs {4}, {1, 2} and {3}. An account
    // is never split between runs.
    const size_t share = (total + threads - 1) / threads;
    size_t in_run = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      in_run += kept[i]->second.size();
      if (in_run >= share && i + 1 < kept.size()) {
        from.push_back(i + 1);
        in_run = 0;
      }
    }
    from.push_back(kept.size());
    const size_t runs = from.size() - 1;
    auto run = [&](size_t t) {
      for (size_t i = from[t]; i < from[t + 1]; ++i) {
        const std::string padded = base::padr(kept[i]->first, static_cast<size_t>(acode.len));
        legs[i] = legs_of_rows(reader, acode, padded, kept[i]->second, n,
                               [&](uint32_t r) -> std::string_view {
                                 return {all + size_t{r - 1} * len, len};
                               });
      }
    };
    base::run_parts(runs, run);
  }
  // The threads fill only their own entries of `legs`; the map is changed here, after they are
  // done, because inserting from several threads at once would corrupt it.
  for (size_t i = 0; i < kept.size(); ++i) legs_.emplace(kept[i]->first, std::move(legs[i]));
}

void final_books::read_legs(const std::string& code) const {
  table::area& vou = open_table(s_, "vou_trn", fs_);
  const leg_reader reader(vou, dt_);
  std::vector<leg> out;
  prefix_run(vou, "acdtn", base::padr(code, 4)).each([&](uint32_t, std::string_view rec) {
    reader.take(out, rec);
  });
  by_date(out);
  keyed_.emplace(code, std::move(out));
}

final_books final_books::only(const std::vector<std::string>& codes) const {
  // The copy takes along the balances, the cached legs and the kept rows, so the narrowed books
  // don't repeat the pass over the vouchers. Only the list of accounts is cut.
  final_books b(*this);
  std::erase_if(b.accounts_, [&](const account& a) {
    return std::find(codes.begin(), codes.end(), a.code) == codes.end();
  });
  return b;
}

void final_books::set_rates(std::string_view code, const decimal& depr, const decimal& intt,
                            const decimal& gp) {
  // The figures in memory change even when actmst has no row for the code, so a statement drawn
  // from these books follows the new rates at once.
  for (account& a : accounts_)
    if (a.code == code) {
      a.depr = depr;
      a.intt = intt;
      a.gp = gp;
    }
  table::area& act = open_table(s_, "actmst", fs_);
  if (const uint32_t r = row_of_code(act, "act_code", code); r != 0) {
    const table::place_kept kept(act);
    act.go(r);
    table::changes c{{"am_depr", depr}, {"am_intt", intt}};
    if (act.column("am_gp") >= 0) c.emplace_back("am_gp", gp);
    act.replace(c);
    act.flush();
  }
}

// ---- the dates of the year

long year_dates::length() const {
  // The second year is taken from the sixth character on, 2025 in "2024-2025". From 1 April 2024
  // to 31 March 2025, both days counted, that gives 365; a year holding 29 February gives 366.
  const int second = org_fy.size() >= 9 ? std::stoi(org_fy.substr(5, 4)) : org_end.year();
  return base::date(second, 3, 31) - org_fdt + 1;
}

base::date year_dates::sep30() const {
  const int first = org_fy.size() >= 4 ? std::stoi(org_fy.substr(0, 4)) : org_fdt.year();
  return base::date(first, 9, 30);
}

void run::note(const std::string& text) { alert.push_back(text.substr(0, 50)); }

// ---- trad

namespace {

side_row row(std::string text, const decimal& amt, std::string flag, const account* a = nullptr,
             bool abs_lyr = false) {
  side_row r;
  r.text = std::move(text);
  r.amt = amt;
  r.flag = std::move(flag);
  if (a) {
    r.code = a->code;
    r.lyr = abs_lyr ? base::abs(a->lybal) : a->lybal;
  }
  return r;
}
// The figure goes to the inner column and amt stays zero, so amounts() does not count the row; the
// group's total is put on its last row afterwards.
side_row inner_row(std::string text, const decimal& inner, std::string flag,
                   const account* a = nullptr, bool abs_lyr = false) {
  side_row r = row(std::move(text), decimal(), std::move(flag), a, abs_lyr);
  r.inner = inner;
  return r;
}
decimal amounts(const std::vector<side_row>& side, bool skip_td = false) {
  decimal t;
  for (const side_row& r : side)
    if (!skip_td || r.flag != "TD") t += r.amt;
  return t;
}
void total_on_last(std::vector<side_row>& side, const decimal& t) {
  if (!side.empty()) side.back().amt = t;
}

}  // namespace

// Splits n by the percentages in am_depr of the capital accounts, passing over those at zero or
// below. When every capital account has one, the last takes what is left, so rounding loses
// nothing: 100.00 at 33.33 for each of three gives 33.33, 33.33 and 33.34.
std::map<std::string, decimal> profit_shares(const final_books& b, const decimal& n) {
  std::map<std::string, decimal> out;
  const auto capital = b.of("0200");
  decimal left = n;
  size_t k = 0;
  for (const account* a : capital) {
    if (!(a->depr > decimal()) || left.is_zero()) continue;
    ++k;
    const decimal share = k == capital.size() ? left : (n * a->depr).div(decimal(100), 2);
    out[a->code] = share;
    left -= share;
  }
  return out;
}

// r.clstk is both an input and a result: the caller sets it before each call, since a closing
// stock worked out here would count as a typed one the next time.
void trad(final_books& b, run& r, const rates_dialog& rates) {
  const options& o = r.opt;
  const bool ie = yes(o.inc_exp);
  // With inc_exp on there is no separate trading section, so these rows carry the profit and loss
  // flag and are totalled there.
  const std::string F = ie ? "PL" : "TD";
  r.grspf = r.gstk = r.saleamt = r.ttass = r.ttlib = r.intt = r.depamt = r.netpf = decimal();
  r.debit.clear();
  r.credit.clear();
  r.asstmp.clear();
  r.inttmp.clear();
  r.dt = b.date();
  const decimal gpratio = o.bgp;
  decimal clstk = r.clstk;

  // Opening stock, in record order.
  r.stock_code = first_in_record_order(b, "1400");
  for (const account* a : in_record_order(b, "1400")) {
    if (a->bal > decimal()) {
      r.debit.push_back(row("TO " + a->name, a->bal, F, a));
      r.ttass += a->bal;
    } else if (a->bal < decimal()) {
      r.credit.push_back(inner_row("BY " + a->name, -a->bal, F, a));
      r.ttlib -= a->bal;
    }
  }

  // Purchases, then sales.
  decimal purchases, pur_ly, sales_ly;
  for (const account* a : b.of("1500")) {
    if (a->bal.is_zero()) continue;
    if (!yes(o.clubpur)) r.debit.push_back(inner_row("TO " + a->name, a->bal, F, a));
    r.ttass += a->bal;
    purchases += a->bal;
    pur_ly += a->lybal;
  }
  for (const account* a : b.of("1600")) {
    if (a->bal.is_zero()) continue;
    if (!yes(o.clubsale)) r.credit.push_back(inner_row("BY " + a->name, base::abs(a->bal), F, a));
    // Sales carry credit balances, which are negative, so subtracting adds them: a balance of -500
    // raises both ttlib and saleamt by 500.
    r.ttlib -= a->bal;
    r.saleamt -= a->bal;
    sales_ly += a->lybal;
    // An account's own percentage counts only when neither a closing stock nor a general
    // percentage was given; sales of 20000 at 10 add 2000 to the gross profit.
    if (clstk.is_zero() && gpratio.is_zero() && !a->gp.is_zero())
      r.grspf += rupees((base::abs(a->bal) * a->gp).div(decimal(100), 12));
  }
  // Excise is shown within the sales and taken off again below the trading accounts. With sales of
  // 1000 and excise of 100 the sales group totals 1100 and ttlib ends at 1000, but saleamt stays
  // 1100, and the general percentage is applied to that.
  if (!o.excise.is_zero()) {
    r.credit.push_back(inner_row("BY EXCISE DUTY", o.excise, F));
    r.ttlib += o.excise;
    r.saleamt += o.excise;
  }
  if (!purchases.is_zero()) {
    if (yes(o.clubpur)) {
      side_row p = row("TO PURCHASES A/C", decimal(), F);
      p.lyr = pur_ly;
      r.debit.push_back(p);
    }
    // Must come before any other debit row is added, as the total goes on whichever row is last:
    // the last purchase account, or the single row that stands for them all.
    total_on_last(r.debit, purchases);
  }
  if (!r.saleamt.is_zero()) {
    if (yes(o.clubsale)) {
      side_row p = row("BY SALES A/C", decimal(), F);
      p.lyr = sales_ly;
      r.credit.push_back(p);
    }
    total_on_last(r.credit, r.saleamt);
  }

  // Trading accounts.
  for (const char* type : {"1201", "1301"})
    for (const account* a : b.of(type)) {
      if (a->bal > decimal()) {
        r.debit.push_back(row("TO " + a->name, a->bal, F, a));
        r.ttass += a->bal;
      } else if (a->bal < decimal()) {
        r.credit.push_back(row("BY " + a->name, -a->bal, F, a, true));
        r.ttlib -= a->bal;
      }
    }
  if (!o.excise.is_zero()) {
    r.credit.push_back(row("BY EXCISE DUTY (LESS)", -o.excise, F));
    r.ttlib -= o.excise;
  }

  // Closing stock and gross profit.
  const decimal L = amounts(r.credit), A = amounts(r.debit);
  auto closing_row = [&](const decimal& stk) {
    r.credit.push_back(row("BY CLOSING STOCK", stk, F));
    if (stk < decimal()) r.note("CLOSING STOCK -VE");
    // The stock is filed under the first opening stock account, from where store_work writes it to
    // am_dummy.
    if (!r.stock_code.empty()) r.dummy[r.stock_code] = stk;
    r.ttlib += stk;
  };
  auto gross_row = [&](bool warn) {
    // Flagged "TD" even with inc_exp on, which lets the totals of that form leave the row out.
    r.debit.push_back(row("TO GROSS PROFIT", r.grspf, "TD"));
    if (warn && r.grspf < decimal()) r.note("GROSS PROFIT -VE");
    r.ttass += r.grspf;
  };
  // With nothing on the credit side, everything on the debit side is taken as still in stock,
  // whatever closing stock was given, so no gross profit arises.
  if (L.is_zero() && !ie) clstk = A;
  if ((gpratio + r.grspf + clstk).is_zero()) {
    // Nothing is given to work from, so the profit is the plain difference with no closing stock:
    // 1000 against 800 makes 200.
    if (!L.is_zero())
      r.grspf = L - A;
    else
      clstk = A;
    if (!r.grspf.is_zero()) gross_row(true);
  } else if (!clstk.is_zero()) {
    closing_row(clstk);
    // The closing stock is known, so the profit is the balance. Opening stock 200, purchases 700,
    // sales 1000 and closing stock 150 give 1150 - 900 = 250.
    r.grspf = r.ttlib - r.ttass;
    gross_row(false);
  } else {
    if (r.grspf.is_zero() && !gpratio.is_zero())
      r.grspf = rupees((r.saleamt * gpratio).div(decimal(100), 12));
    // Here the profit is known and the closing stock is the balance. The odd paise go into the
    // profit so that the stock comes out whole: with debits of 1500.40, sales of 1000 and a profit
    // of 100, x is 500.40, the profit becomes 99.60 and the stock 600.
    const decimal x = r.ttass - r.ttlib;
    r.grspf = r.grspf + whole(x) - x;
    if (!r.grspf.is_zero()) {
      gross_row(true);
      r.gstk = whole(r.ttass - r.ttlib);
      closing_row(r.gstk);
      clstk = r.gstk;
    }
  }
  r.clstk = clstk;
  r.gpamt = r.grspf;

  if (!ie) {
    if (!r.ttass.is_zero()) {
      r.debit.push_back(row("", decimal(), "TD"));
      r.debit.push_back(row("TOTAL RS....", r.ttass, "TD"));
    }
    if (!r.ttlib.is_zero()) {
      r.credit.push_back(row("", decimal(), "TD"));
      r.credit.push_back(row("TOTAL RS....", r.ttlib, "TD"));
    }
  }

  // Profit and loss.
  decimal dr, cr;
  auto debit = [&](side_row x) {
    dr += x.amt;
    r.debit.push_back(std::move(x));
  };
  auto credit = [&](side_row x) {
    cr += x.amt;
    r.credit.push_back(std::move(x));
  };
  if (!ie) {
    // The trading balance is carried over to open this section: a profit on the credit side, a
    // loss on the debit side with its sign turned.
    if (r.grspf > decimal()) credit(row("BY GROSS PROFIT", r.grspf, "PL"));
    if (r.grspf < decimal()) debit(row("TO GROSS PROFIT", -r.grspf, "PL"));
  }
  for (const char* type : {"1202", "1302"})
    for (const account* a : b.of(type)) {
      if (a->bal.is_zero()) continue;
      if (a->bal > decimal()) {
        decimal x;
        for (const brief_leg& g : b.brief_legs(a->code))
          if (g.holds(word_disallow)) x += g.debit ? g.amt() : -g.amt();
        side_row ro = row("TO " + a->name, a->bal, "PL", a);
        // The inner column shows the expense before the disallowed part. For 1000 spent and a
        // credit leg of 100 marked as disallowed, the balance is 900 and x is -100, so the rows
        // show 1000 and -100 inside and 900 outside.
        if (!x.is_zero()) ro.inner = a->bal + base::abs(x);
        debit(ro);
        if (!x.is_zero()) debit(inner_row("   DISALLOW. AMT.", x, "PL"));
      } else {
        credit(row("BY " + a->name, -a->bal, "PL", a, true));
      }
    }
  if (yes(o.pdep)) {
    depr(b, r);
    if (r.depamt > decimal()) debit(row("TO PROV. DEPRICIATION A/C", r.depamt, "PL"));
    if (r.depamt < decimal()) credit(row("BY PROV. DEPRICIATION A/C", -r.depamt, "PL"));
  }
  if (yes(o.pinttc)) {
    // Both kinds of interest come back in r.intt, so the capital figure has to be entered before
    // the call for depositors replaces it.
    calc_int(b, r, 'C', rates);
    if (r.intt > decimal()) debit(row("TO PROV. INTT. ON CAPITAL A/C", r.intt, "PL"));
    if (r.intt < decimal()) credit(row("BY PROV. INTT. ON CAPITAL A/C", -r.intt, "PL"));
  }
  if (yes(o.pinttd)) {
    calc_int(b, r, 'D', rates);
    if (r.intt > decimal()) debit(row("TO PROV. INTT. TO DEPOSITORS A/C", r.intt, "PL"));
    if (r.intt < decimal()) credit(row("BY PROV. INTT. TO DEPOSITORS A/C", -r.intt, "PL"));
  }
  if (ie) {
    // The trading rows were added without the debit and credit helpers, so dr and cr lack them
    // here and are summed anew from the finished sides.
    cr = amounts(r.credit, true);
    dr = amounts(r.debit, true);
  }
  const decimal n = cr - dr;
  if (!(dr + cr).is_zero()) {
    // A loss is entered on the credit side and a profit on the debit side, so both totals end
    // equal. A result of exactly zero takes the profit branch and prints a row of zero.
    if (dr > cr) {
      r.credit.push_back(row("BY NET LOSS", dr - cr, "PL"));
      cr += dr - cr;
      r.note("COMPANY IN LOSS");
    } else {
      r.debit.push_back(
          row(yes(o.divpf) ? "TO NET PROFIT TRF. TO" : "TO NET PROFIT", decimal(), "PL"));
      if (yes(o.pvt_yn)) {
        r.debit.push_back(row("PROFIT & LOSS APPROPIATE A/C ", decimal(), "PL"));
      } else if (yes(o.divpf)) {
        const auto shares = profit_shares(b, n);
        for (const account* a : b.of("0200")) {
          auto it = shares.find(a->code);
          if (it == shares.end()) continue;
          const std::string sub = base::trim(a->sub);
          r.debit.push_back(
              inner_row((sub.empty() ? "" : sub + " ") + a->name, it->second, "PL", a));
        }
      }
      // The rows above carry no outer amount, so n goes on the last of them, be it the heading or
      // the last partner's share, and is counted once.
      r.debit.back().amt = n;
      dr += n;
    }
  }
  r.debit.push_back(row("", decimal(), "PL"));
  r.debit.push_back(row("TOTAL RS....", dr, "PL"));
  r.credit.push_back(row("", decimal(), "PL"));
  r.credit.push_back(row("TOTAL RS....", cr, "PL"));
  r.netpf = n;

  // Appropriation.
  if (yes(o.pvt_yn)) {
    decimal adr, acr;
    auto pdebit = [&](side_row x) {
      adr += x.amt;
      r.debit.push_back(std::move(x));
    };
    auto pcredit = [&](side_row x) {
      acr += x.amt;
      r.credit.push_back(std::move(x));
    };
    const std::string reserve = first_in_record_order(b, "0300");
    const account* res = reserve.empty() ? nullptr : b.find(reserve);
    const decimal R = res ? res->bal : decimal();
    if (R < decimal()) pcredit(row("BY RESERVE FUND", -R, "PA"));
    if (R > decimal()) pdebit(row("TO RESERVE FUND", R, "PA"));
    if (n < decimal()) pdebit(row("TO LESS LOSS ", -n, "PA"));
    if (n > decimal()) pcredit(row("BY ADD PROFIT ", n, "PA"));
    for (const account* a : b.of("1303")) {
      // Only the movement since the opening balance is appropriated: an account that opened at
      // 5000 and stands at 7000 enters 2000 on the debit side.
      const decimal m = a->bal - a->obal;
      if (m > decimal()) pdebit(row("TO " + a->name, m, "PA", a));
      if (m < decimal()) pcredit(row("BY " + a->name, -m, "PA", a, true));
    }
    if (!(adr + acr).is_zero()) {
      // Taken before the balancing row is added, because that row makes adr and acr equal. From
      // here on netpf is what remains after appropriation.
      r.netpf = acr - adr;
      if (adr > acr)
        pcredit(row("BY AMOUNT TRF. B/SHEET", adr - acr, "PA"));
      else
        pdebit(row("TO AMOUNT TRF. TO B/SHEET", acr - adr, "PA"));
    }
    r.debit.push_back(row("", decimal(), "PA"));
    r.debit.push_back(row("TOTAL RS....", adr, "PA"));
    r.credit.push_back(row("", decimal(), "PA"));
    r.credit.push_back(row("TOTAL RS....", acr, "PA"));
  }

  // Switching this off leaves out only the paired rows; the figures above are worked out all the
  // same.
  if (!no(o.trad)) {
    if (!ie) add_pairs(r, section_pairs(r.debit, r.credit, "TD"));
    if (!r.tdonly) {
      add_pairs(r, section_pairs(r.debit, r.credit, "PL"));
      if (yes(o.pvt_yn)) add_pairs(r, section_pairs(r.debit, r.credit, "PA"));
    }
  }
}

// ---- the work amounts

void store_work(table::session& s, const run& r, table::filesystem& fs) {
  // Every account's amounts and the gross profit in one posting: the book closing
  // reads them together.
  posting p(s, fs);
  table::area& act = p.table("actmst");
  table::area& setup = p.table("setup");
  // Every figure is checked against its column before the first write.
  const char* what = "The work amounts of the final accounts were not stored";
  check_fits(setup, "setup", {{"gpamt", r.gpamt}}, what);
  for (const auto* m : {&r.dummy, &r.intamt})
    for (const auto& [code, x] : *m)
      check_fits(act, "actmst", {{m == &r.dummy ? "am_dummy" : "am_intamt", x}}, what);
  const table::place_kept kept(act, true);
  act.set_order("");
  const bool intamt = act.column("am_intamt") >= 0, dummy = act.column("am_dummy") >= 0;
  document d;
  d.balances = d.stock = false;
  d.check_accounts = false;
  table_writes accounts{"actmst"};
  act.go_top();
  while (!act.eof()) {
    const std::string code = base::rtrim(act.text("am_code"));
    auto at = [&](const std::map<std::string, decimal>& m) {
      auto it = m.find(code);
      // An account the run has no figure for is written as zero, so that no amount from an earlier
      // run stays behind for the book closing to read.
      return it == m.end() ? decimal() : it->second;
    };
    table::changes c;
    if (dummy) c.emplace_back("am_dummy", at(r.dummy));
    if (intamt) c.emplace_back("am_intamt", at(r.intamt));
    // The changes are only gathered by record number during the walk; nothing reaches the tables
    // until p.post(d).
    if (!c.empty()) accounts.updates.emplace_back(act.recno(), std::move(c));
    act.skip();
  }
  d.tables.push_back(std::move(accounts));
  setup.go_top();
  table_writes settings{"setup"};
  if (setup.eof())
    settings.appends.push_back({{"gpamt", r.gpamt}});
  else
    settings.updates.emplace_back(setup.recno(), table::changes{{"gpamt", r.gpamt}});
  d.tables.push_back(std::move(settings));
  p.post(d);
}

}  // namespace vemo::ledger::finals
