#pragma once
// A second user in a year folder where a posting was killed: what that user does
// while the dead posting's journal is still there (edits an item and an account as
// the masters do, adds a voucher), and the walk that kills a posting at each write
// with that user at work and checks the year after its opening again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/upkeep/balupdt.h"
#include "data/upkeep/indexing.h"
#include "ledger/document.h"
#include "ledger/journal.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

// A session on <program>/ABC/2024, opening tables through `fs`.
inline std::unique_ptr<table::session> year_session(const std::filesystem::path& program,
                                                    table::filesystem& fs = table::disk()) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// `to` emptied, then holding a copy of <from>/ABC.
inline void copy_year(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fsys = std::filesystem;
  fsys::remove_all(to);
  fsys::create_directories(to);
  fsys::copy(from / "ABC", to / "ABC", fsys::copy_options::recursive);
}

// No posting journal is left in the year folder of `program`.
inline bool no_journal_left(const std::filesystem::path& program) {
  for (int n = 1; n <= ledger::journal_slots; ++n)
    if (std::filesystem::exists(program / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
      return false;
  return true;
}

// The refusal of a shared opening of a table whose index a killed writer left
// half written: the user is sent to the Re-Indexing (or the next opening).
inline bool stale_index(const std::exception& e) {
  return std::string(e.what()).find("run Re-Indexing") != std::string::npos;
}

inline std::string shown(const table::value& v) {
  switch (v.type()) {
    case table::value::kind::text:
      return base::rtrim(v.text());
    case table::value::kind::number:
      return v.number().normalized().str();
    case table::value::kind::date:
      return v.day().ymd();
    case table::value::kind::logical:
      return v.logical() ? "T" : "F";
    default:
      return {};
  }
}

inline base::decimal number_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == table::value::kind::number ? it->second.number()
                                                                          : base::decimal();
}
inline std::string text_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == table::value::kind::text
             ? base::alltrim(it->second.text())
             : std::string();
}
inline base::date date_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == table::value::kind::date ? it->second.day()
                                                                        : base::date();
}
// A row of changes by upper-case column name.
inline table::row by_name(const table::changes& c) {
  table::row r;
  for (const auto& [k, v] : c) r[base::upper(k)] = v;
  return r;
}

// The rows not marked deleted of some tables, in record order, scattered; each
// table read once, by its rows alone (its index is not opened).
struct year_rows {
  std::map<std::string, std::vector<table::row>> tables;

  static year_rows read(table::session& s, const std::vector<std::string>& names) {
    year_rows out;
    for (const std::string& name : names) {
      auto& rows = out.tables[name];
      auto path = s.locate(name);
      if (!path) continue;
      table::area& a =
          s.attach("rows_" + name, table::dbf_store::open(table::disk(), *path, false));
      for (uint32_t r = 1; r <= a.reccount(); ++r) {
        a.go(r);
        if (!a.deleted()) rows.push_back(a.scatter());
      }
      s.close("rows_" + name);
    }
    return out;
  }
  const std::vector<table::row>& operator()(const std::string& name) const {
    static const std::vector<table::row> none;
    auto it = tables.find(name);
    return it == tables.end() ? none : it->second;
  }
};

// Every tag of the tables without a FOR condition leads to each of their live rows
// once: the indexes agree with the rows, and open.
inline void expect_tags_agree(table::session& s, const year_rows& rows, const std::string& at) {
  for (const auto& [name, live] : rows.tables) {
    if (!s.exists(name)) continue;
    table::area& a = data::use_indexed(s, name, "tags_" + name);
    for (const auto& o : a.orders()) {
      if (!o->def().for_expr.empty() || o->def().unique) continue;
      a.set_order(o->name());
      EXPECT_EQ(a.count_visible(), live.size()) << at << ": tag " << o->name() << " of " << name;
    }
    s.close("tags_" + name);
  }
}

// Running totals and closing values of every account and item.
struct account_totals {
  base::decimal tdr, tcr, clbal;
  std::string cldc;
};
struct item_totals {
  base::decimal add, sale, cls;
};
struct book_totals {
  std::map<std::string, account_totals> accounts;
  std::map<std::string, item_totals> items;
};

// What actmst and items hold.
inline book_totals stored_totals(const year_rows& y) {
  book_totals t;
  for (const auto& r : y("actmst"))
    t.accounts[text_in(r, "AM_CODE")] = {number_in(r, "AM_TDR"), number_in(r, "AM_TCR"),
                                         number_in(r, "AM_CLBAL"), text_in(r, "AM_CLDC")};
  for (const auto& r : y("items"))
    t.items[text_in(r, "ITEM_CODE")] = {number_in(r, "ITEM_ADD"), number_in(r, "ITEM_SALE"),
                                        number_in(r, "ITEM_CLS")};
  return t;
}

// The totals from the rows: per account the debit and credit legs, the closing
// balance am_obal + debits - credits; per item the quantities received (mrt_io
// "I") and issued, the closing stock item_oqty + received - issued (the fixtures
// keep no free quantities and gluto off, so the stock update agrees), all 0 for an
// item whose showstk is "N".
inline book_totals recomputed_totals(const year_rows& y) {
  std::map<std::string, std::pair<base::decimal, base::decimal>> legs, moves;
  for (const auto& r : y("vou_trn")) {
    auto& t = legs[text_in(r, "VOU_ACODE")];
    (text_in(r, "VOU_DC") == "D" ? t.first : t.second) += number_in(r, "VOU_AMT");
  }
  for (const auto& r : y("mr_trn")) {
    auto& t = moves[text_in(r, "MRT_ICODE")];
    (text_in(r, "MRT_IO") == "I" ? t.first : t.second) += number_in(r, "MRT_QTY");
  }
  book_totals t;
  for (const auto& r : y("actmst")) {
    const auto& l = legs[text_in(r, "AM_CODE")];
    const base::decimal bal = number_in(r, "AM_OBAL") + l.first - l.second;
    t.accounts[text_in(r, "AM_CODE")] = {l.first, l.second, bal, data::closing_side(bal)};
  }
  for (const auto& r : y("items")) {
    const auto& m = moves[text_in(r, "ITEM_CODE")];
    t.items[text_in(r, "ITEM_CODE")] =
        text_in(r, "SHOWSTK") == "N"
            ? item_totals{}
            : item_totals{m.first, m.second, number_in(r, "ITEM_OQTY") + m.first - m.second};
  }
  return t;
}

// Every account's and item's totals recomputed from the rows, running totals too:
// the books as the balance utility leaves them.
inline void totals_in_line(table::session& s) {
  const year_rows y = year_rows::read(s, {"actmst", "items"});
  std::set<std::string> accounts, items;
  for (const auto& r : y("actmst")) accounts.insert(text_in(r, "AM_CODE"));
  for (const auto& r : y("items")) items.insert(text_in(r, "ITEM_CODE"));
  ledger::update_balances(s, accounts, table::disk(), {}, ledger::totals_mode::recompute);
  ledger::update_stock(s, items, table::disk(), ledger::totals_mode::recompute);
  s.close_all();
}

// Running totals of `a` equal those of `want` (closing values are left out).
inline void expect_same_running_totals(const book_totals& a, const book_totals& want,
                                       const std::string& at) {
  for (const auto& [code, x] : a.accounts) {
    const account_totals& y = want.accounts.at(code);
    EXPECT_TRUE(x.tdr == y.tdr && x.tcr == y.tcr)
        << at << ": account " << code << " am_tdr/am_tcr " << x.tdr.str() << "/" << x.tcr.str()
        << ", expected " << y.tdr.str() << "/" << y.tcr.str();
  }
  for (const auto& [code, x] : a.items) {
    const item_totals& y = want.items.at(code);
    EXPECT_TRUE(x.add == y.add && x.sale == y.sale)
        << at << ": item " << code << " item_add/item_sale " << x.add.str() << "/" << x.sale.str()
        << ", expected " << y.add.str() << "/" << y.sale.str();
  }
}

// The closing values equal those the rows give.
inline void expect_closing_of_rows(const book_totals& now, const book_totals& rows,
                                   const std::string& at) {
  for (const auto& [code, x] : now.accounts) {
    const account_totals& r = rows.accounts.at(code);
    EXPECT_TRUE(x.clbal == r.clbal && x.cldc == r.cldc)
        << at << ": account " << code << " am_clbal " << x.clbal.str() << " " << x.cldc
        << ", the legs give " << r.clbal.str() << " " << r.cldc;
  }
  for (const auto& [code, x] : now.items)
    EXPECT_TRUE(x.cls == rows.items.at(code).cls)
        << at << ": item " << code << " item_cls " << x.cls.str() << ", the stock rows give "
        << rows.items.at(code).cls.str();
}

// The other user's work: columns of an item row and of an account row, each row
// written by one replace under its record lock as the masters write, then a
// voucher added through the one voucher posting.
struct other_user {
  std::string item;  // item_code
  table::changes item_changes;
  std::string account;  // am_code
  table::changes account_changes;
  ledger::voucher voucher;  // its number drawn by the posting
  // What the master writes besides the account's row (its audit row), and how
  // those rows are told: `extra_count` rows of the tables must answer `extra`.
  std::function<void(table::session&, const runtime::context&)> account_more;
  std::function<bool(const std::string& table, const table::row&)> extra;
  size_t extra_count = 0;

  long long number = 0;
  bool item_done = false, account_done = false, posted = false;
  std::vector<std::string> refused;  // steps refused for an index left half written

  bool done() const { return item_done && account_done && posted; }

  // The upper-case names of the columns this user writes in items and actmst.
  std::set<std::string> columns() const {
    std::set<std::string> out;
    for (const auto& c : {item_changes, account_changes})
      for (const auto& [k, v] : c) out.insert(base::upper(k));
    return out;
  }

  // The steps not done yet, in order: item, account, voucher. A step refused
  // because a table's index was left half written by the killed writer is left for
  // a later call, after the year was opened again; any other failure fails the test.
  void work(table::session& s, const runtime::context& ctx) {
    auto edit = [&](bool& done, const char* table, const char* tag, const std::string& code,
                    const table::changes& c,
                    const std::function<void(table::session&, const runtime::context&)>& more) {
      if (done) return;
      try {
        table::area& a = ledger::open_table(s, table, table::disk());
        const uint32_t r = ledger::row_of_code(a, tag, code);
        ASSERT_NE(r, 0u) << table << " " << code;
        {
          a.lock_record(r);
          struct unlock {
            table::area& a;
            uint32_t r;
            ~unlock() {
              if (!a.data().exclusive()) a.data().unlock_record(r);
            }
          } u{a, r};
          a.go(r);
          a.replace(c);
        }
        if (more) more(s, ctx);
        done = true;
      } catch (const std::exception& e) {
        if (!stale_index(e)) throw;
        refused.push_back(std::string(table) + ": " + e.what());
      }
    };
    edit(item_done, "items", "item_code", item, item_changes, {});
    edit(account_done, "actmst", "act_code", account, account_changes, account_more);
    if (!posted) {
      try {
        ledger::postings p(s, ctx);
        ledger::voucher v = voucher;
        number = p.add(v).number;
        posted = true;
      } catch (const std::exception& e) {
        if (!stale_index(e)) throw;
        refused.push_back(std::string("voucher: ") + e.what());
      }
    }
  }

  // Whether `row` of `table` is one this user wrote: its voucher's rows, the
  // master's further rows.
  bool owns(const std::string& table, const table::row& row) const {
    if (extra && extra(table, row)) return true;
    if (!posted) return false;
    auto is = [&](const char* date, const char* type, const char* no) {
      return date_in(row, date) == voucher.key.day && text_in(row, type) == voucher.key.type &&
             number_in(row, no) == base::decimal(number);
    };
    if (table == "vou_trn") return is("VOU_DATE", "VOU_TYPE", "VOU_NO");
    if (table == "vou_mst") return is("VM_DATE", "VM_TYPE", "VM_NO");
    if (table == "mr_trn") return is("MRT_DATE", "MRT_TYPE", "MRT_NUM");
    return false;
  }

  // `t` with the running totals of the voucher added.
  book_totals plus_voucher(book_totals t) const {
    for (const table::changes& leg : voucher.legs) {
      const table::row r = by_name(leg);
      auto& a = t.accounts[text_in(r, "VOU_ACODE")];
      (text_in(r, "VOU_DC") == "D" ? a.tdr : a.tcr) += number_in(r, "VOU_AMT");
    }
    for (const table::changes& m : voucher.stock) {
      const table::row r = by_name(m);
      auto& i = t.items[text_in(r, "MRT_ICODE")];
      (text_in(r, "MRT_IO") == "I" ? i.add : i.sale) += number_in(r, "MRT_QTY");
    }
    return t;
  }

  // Everything this user did stands: the columns written, the voucher under
  // `expected_number` (the next number of its date) with its rows as given, found
  // through the tags too, its number shared with no other voucher of the date.
  void expect_stands(table::session& s, const year_rows& y, long long expected_number,
                     const std::string& at) const {
    ASSERT_TRUE(done()) << at;
    EXPECT_EQ(number, expected_number) << at << ": the other user's voucher number";
    auto expect_row = [&](const char* table, const char* code_col, const std::string& code,
                          const table::changes& c) {
      int seen = 0;
      for (const auto& r : y(table))
        if (text_in(r, code_col) == code) {
          ++seen;
          for (const auto& [k, v] : c)
            EXPECT_EQ(shown(r.at(base::upper(k))), shown(v))
                << at << ": " << table << " " << code << " " << k;
        }
      EXPECT_EQ(seen, 1) << at << ": " << table << " " << code;
    };
    expect_row("items", "ITEM_CODE", item, item_changes);
    expect_row("actmst", "AM_CODE", account, account_changes);
    std::multiset<std::string> want, have;
    auto leg_text = [](const table::row& r) {
      return text_in(r, "VOU_ACODE") + " " + text_in(r, "VOU_DC") + " " +
             number_in(r, "VOU_AMT").normalized().str() + " " + text_in(r, "VOU_DESC");
    };
    for (const table::changes& leg : voucher.legs) want.insert(leg_text(by_name(leg)));
    for (const auto& r : y("vou_trn")) {
      if (owns("vou_trn", r)) {
        have.insert(leg_text(r));
      } else if (date_in(r, "VOU_DATE") == voucher.key.day) {
        EXPECT_FALSE(number_in(r, "VOU_NO") == base::decimal(number))
            << at << ": a " << text_in(r, "VOU_TYPE") << " voucher shares number " << number;
      }
    }
    EXPECT_EQ(have, want) << at << ": the other user's legs";
    EXPECT_EQ(std::count_if(y("vou_mst").begin(), y("vou_mst").end(),
                            [&](const table::row& r) { return owns("vou_mst", r); }),
              1)
        << at;
    EXPECT_EQ(
        static_cast<size_t>(std::count_if(y("mr_trn").begin(), y("mr_trn").end(),
                                          [&](const table::row& r) { return owns("mr_trn", r); })),
        voucher.stock.size())
        << at;
    size_t extras = 0;
    if (extra)
      for (const auto& [t, rows] : y.tables)
        for (const auto& r : rows) extras += extra(t, r);
    EXPECT_EQ(extras, extra_count) << at << ": the master's further rows";
    const ledger::stored_voucher found =
        ledger::load_voucher(s, {voucher.key.day, voucher.key.type, number});
    s.close_all();
    EXPECT_EQ(found.rows.count("vou_trn") ? found.rows.at("vou_trn").size() : 0u, want.size())
        << at << ": the other user's legs by their tag";
  }
};

// What a document's tables show after the year's opening: their rows as text
// (the other user's voucher rows and the columns checked on their own left out),
// the stored totals and the highest voucher number of the document's date.
struct outcome {
  std::vector<std::string> rows;
  book_totals totals;
  long long highest = 0;
};

// Checked on their own: the totals and the stamps of the day and time of entry.
inline const std::set<std::string>& checked_apart() {
  static const std::set<std::string> c = {"AM_TDR",   "AM_TCR",    "AM_CLBAL", "AM_CLDC",
                                          "ITEM_ADD", "ITEM_SALE", "ITEM_CLS", "ITEM_FSALE",
                                          "VOU_FDT",  "ENT_DT",    "ENT_TIME"};
  return c;
}

// The rows as "table|COL=value|..." without the columns of `skip`, the other
// user's voucher rows left out.
inline outcome outcome_of(const year_rows& y, const std::vector<std::string>& tables,
                          base::date day, const std::set<std::string>& skip, const other_user* b) {
  outcome o;
  auto mine = [&](const std::string& t, const table::row& r) { return b && b->owns(t, r); };
  for (const std::string& t : tables)
    for (const auto& r : y(t)) {
      if (mine(t, r)) continue;
      std::string line = t;
      for (const auto& [col, v] : r)
        if (!skip.count(col) && !checked_apart().count(col)) line += "|" + col + "=" + shown(v);
      o.rows.push_back(std::move(line));
    }
  for (const auto& r : y("vou_trn"))
    if (!mine("vou_trn", r) && date_in(r, "VOU_DATE") == day)
      o.highest = std::max(o.highest, number_in(r, "VOU_NO").to_ll());
  o.totals = stored_totals(y);
  return o;
}

// A posting killed at each write position while the other user works on. For
// each position: the posting runs in a child on a copy of the prepared year
// folder and is killed before that write; the other user does its work on the
// folder while the dead posting's journal is still there (its voucher's posting
// rolls that journal back first); the year is opened again (recover); what was
// refused for an index left half written the other user does then. Checked: the
// document is exactly as before or exactly as after the posting (before when
// killed at the first write, after when the posting completed); all of the other
// user's work stands, its voucher under the next number of the date; the closing
// values are those of the rows; the running totals are those of the outcome with
// the other user's voucher added (the prepared folder must have them in line with
// its rows, as the balance utility leaves them, so that "as before" is a
// recompute); the tags agree with the rows; no journal is left. (The document's
// rows being exactly those of a whole posting, the bill and trial balance checks
// would find what they find there.)
struct two_users_walk {
  std::filesystem::path program;    // holds ABC/2024, prepared
  std::vector<std::string> tables;  // the document's tables, actmst and items among them
  base::date day;                   // the date of the document's vouchers
  runtime::context ctx;
  std::function<void(table::session&, const runtime::context&, table::filesystem&)> posting;
  std::function<other_user()> user;

  // What the walk saw: runs, runs whose dead journal the other user's work undid,
  // steps of that work refused for an index left half written (done after the
  // opening instead).
  int runs = 0, rolled_back_by_user = 0, refused = 0;

  void run(uint64_t first, uint64_t step) {
    namespace fsys = std::filesystem;
    const fsys::path walk_dir = program / "walk", clean = program / "clean";
    const std::set<std::string> skip = user().columns();
    outcome before, after;
    {
      auto s = year_session(program);
      const year_rows y = year_rows::read(*s, tables);
      before = outcome_of(y, tables, day, skip, nullptr);
      expect_same_running_totals(before.totals, recomputed_totals(y), "before");
      // What recomputed_totals leaves out does not arise.
      const year_rows settings = year_rows::read(*s, {"printset"});
      for (const auto& r : settings("printset")) ASSERT_NE(text_in(r, "GLUTO"), "Y");
      for (const auto& r : y("mr_trn")) ASSERT_TRUE(number_in(r, "MRT_FREE").is_zero());
    }
    copy_year(program, clean);
    {
      auto s = year_session(clean);
      posting(*s, ctx, table::disk());
    }
    {
      auto s = year_session(clean);
      after = outcome_of(year_rows::read(*s, tables), tables, day, skip, nullptr);
    }
    ASSERT_NE(after.rows, before.rows);

    kill_walk w;
    w.first = first;
    w.step = step;
    w.prepare = [&](uint64_t) { copy_year(program, walk_dir); };
    w.work = [&](table::filesystem& fs) {
      auto s = year_session(walk_dir, fs);
      posting(*s, ctx, fs);
    };
    w.check = [&](uint64_t n, bool completed) {
      const std::string at = "killed at write " + std::to_string(n);
      const bool journal = !no_journal_left(walk_dir);
      other_user b = user();
      {
        auto s = year_session(walk_dir);
        b.work(*s, ctx);
      }
      if (journal && b.posted && no_journal_left(walk_dir)) ++rolled_back_by_user;
      refused += static_cast<int>(b.refused.size());
      {
        auto s = year_session(walk_dir);
        ledger::recover(*s);
      }
      if (!b.done()) {
        auto s = year_session(walk_dir);
        b.work(*s, ctx);
      }
      EXPECT_TRUE(no_journal_left(walk_dir)) << at;
      auto s = year_session(walk_dir);
      const year_rows y = year_rows::read(*s, tables);
      const outcome now = outcome_of(y, tables, day, skip, &b);
      for (const auto& r : y("mr_trn")) ASSERT_TRUE(number_in(r, "MRT_FREE").is_zero()) << at;
      const bool old = now.rows == before.rows, fresh = now.rows == after.rows;
      EXPECT_TRUE(old || fresh) << at << ": the document is neither as before nor as after";
      if (n == 0) {
        EXPECT_TRUE(old) << at;
      }
      if (completed) {
        EXPECT_TRUE(fresh) << at;
      }
      if (!old && !fresh) {
        std::vector<std::string> d,
            a = now.rows, r = now.rows.size() == after.rows.size() ? after.rows : before.rows;
        std::sort(a.begin(), a.end());
        std::sort(r.begin(), r.end());
        std::set_symmetric_difference(a.begin(), a.end(), r.begin(), r.end(),
                                      std::back_inserter(d));
        for (const auto& l : d) ADD_FAILURE() << at << ": differs: " << l;
        return;
      }
      const outcome& ref = old ? before : after;
      b.expect_stands(*s, y, ref.highest + 1, at);
      expect_closing_of_rows(now.totals, recomputed_totals(y), at);
      expect_same_running_totals(now.totals, b.plus_voucher(ref.totals), at);
      expect_tags_agree(*s, y, at);
    };
    runs = w.run();
    ::testing::Test::RecordProperty("runs", runs);
    ::testing::Test::RecordProperty("rolled_back_by_the_other_user", rolled_back_by_user);
    ::testing::Test::RecordProperty("steps_refused_for_a_half_written_index", refused);
    // The walk is about the other user meeting a dead posting's journal.
    if (!::testing::Test::HasFailure()) {
      EXPECT_GT(rolled_back_by_user, 0) << "no run left a journal for the other user to undo";
    }
  }
};

}  // namespace vemo::testing
