#include "ledger/journal.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <type_traits>

#include "base/text.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "data/upkeep/indexing.h"
#include "table/codec.h"
#include "table/index.h"
#include "table/mend.h"
#include "table/order.h"
#include "table/store.h"

namespace vemo::ledger {

namespace {

constexpr std::string_view magic = "VEMOJNL1";

// Appends s as a token: '#' (which keeps an empty text a token of its own), then
// two hex digits a byte.
void put_hex(std::string& out, std::string_view s) {
  static const char* d = "0123456789abcdef";
  const size_t at = out.size();
  out.resize(at + 1 + s.size() * 2);
  char* p = out.data() + at;
  *p++ = '#';
  for (unsigned char c : s) {
    *p++ = d[c >> 4];
    *p++ = d[c & 15];
  }
}

// Appends the line: its letter, then each token after a blank.
template <class... T>
void put_line(std::string& out, char letter, const T&... tokens) {
  out += letter;
  auto one = [&](const auto& t) {
    out += ' ';
    if constexpr (std::is_integral_v<std::decay_t<decltype(t)>>)
      out += std::to_string(t);
    else
      put_hex(out, t);
  };
  (one(tokens), ...);
  out += '\n';
}

std::optional<std::string> unhex(std::string_view s) {
  if (s.empty() || s[0] != '#' || s.size() % 2 == 0) return std::nullopt;
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); i += 2) {
    int a = nib(s[i]), b = nib(s[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    out += static_cast<char>(a * 16 + b);
  }
  return out;
}

uint64_t fnv(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    size_t j = line.find(' ', i);
    if (j == std::string_view::npos) j = line.size();
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

std::optional<uint32_t> number(std::string_view s) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(n);
}

std::string lock_path(const std::string& folder) { return folder + "/posting.lck"; }
std::string slot_path(const std::string& folder, int slot) {
  return folder + "/posting" + std::to_string(slot) + ".jnl";
}

std::unique_ptr<table::file> open_lock(table::filesystem& fs, const std::string& folder) {
  const std::string p = lock_path(folder);
  if (fs.exists(p)) return fs.open(p, table::open_mode::read_write);
  return fs.create(p);
}

std::string read_all(table::file& f) {
  std::string out(static_cast<size_t>(f.size()), '\0');
  size_t n = out.empty() ? 0 : f.read_at(0, out.data(), out.size());
  out.resize(n);
  return out;
}

}  // namespace

std::string journal_plan::encode() const {
  std::string out(magic);
  out += '\n';
  for (const auto& [name, t] : tables) {
    put_line(out, 't', name, t.count, static_cast<int>(t.appends), t.key_expr);
    for (const auto& k : t.keys) put_line(out, 'k', name, k);
    for (uint32_t r : t.deleted) put_line(out, 'd', name, r);
    for (const auto& [r, bytes] : t.former) put_line(out, 'r', name, r, bytes);
    if (t.added) put_line(out, 'n', name, t.added);
    for (const auto& [r, cols] : t.columns)
      for (const auto& [col, b] : cols) put_line(out, 'c', name, r, col, b.before, b.after);
    for (const auto& [r, w] : t.prints) {
      std::string later;
      for (const auto& c : w.later) later += (later.empty() ? "" : ",") + c;
      put_line(out, 'w', name, r, std::to_string(w.value), later);
    }
  }
  for (const auto& a : accounts) put_line(out, 'a', a);
  for (const auto& i : items) put_line(out, 'i', i);
  if (keep_totals) put_line(out, 'm', std::string_view("keep"));
  char sum[32];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(out)));
  out += "e ";
  out += sum;
  out += '\n';
  return out;
}

std::optional<journal_plan> journal_plan::decode(std::string_view bytes) {
  const size_t end = bytes.rfind("\ne ");
  if (bytes.substr(0, magic.size()) != magic || end == std::string_view::npos) return std::nullopt;
  const std::string_view body = bytes.substr(0, end + 1);
  char sum[32];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv(body)));
  if (bytes.substr(end + 3) != std::string(sum) + "\n") return std::nullopt;
  journal_plan p;
  size_t i = magic.size() + 1;
  while (i < body.size()) {
    size_t j = body.find('\n', i);
    auto tk = tokens(body.substr(i, j - i));
    i = j + 1;
    if (tk.size() < 2) return std::nullopt;
    auto name = unhex(tk[1]);
    if (!name) return std::nullopt;
    if (tk[0] == "a" || tk[0] == "i") {
      (tk[0] == "a" ? p.accounts : p.items).insert(*name);
      continue;
    }
    if (tk[0] == "m") {
      if (*name != "keep" || tk.size() != 2) return std::nullopt;
      p.keep_totals = true;
      continue;
    }
    table_plan& t = p.tables[*name];
    if (tk[0] == "t" && tk.size() == 5) {
      auto c = number(tk[2]);
      auto e = unhex(tk[4]);
      if (!c || !e) return std::nullopt;
      t.count = *c;
      t.appends = tk[3] == "1";
      t.key_expr = *e;
    } else if (tk[0] == "k" && tk.size() == 3) {
      auto k = unhex(tk[2]);
      if (!k) return std::nullopt;
      t.keys.insert(*k);
    } else if (tk[0] == "d" && tk.size() == 3) {
      auto r = number(tk[2]);
      if (!r) return std::nullopt;
      t.deleted.insert(*r);
    } else if (tk[0] == "r" && tk.size() == 4) {
      auto r = number(tk[2]);
      auto b = unhex(tk[3]);
      if (!r || !b) return std::nullopt;
      t.former[*r] = *b;
    } else if (tk[0] == "n" && tk.size() == 3) {
      auto n = number(tk[2]);
      if (!n) return std::nullopt;
      t.added = *n;
    } else if (tk[0] == "w" && tk.size() == 5) {
      auto r = number(tk[2]);
      auto print = unhex(tk[3]);
      auto later = unhex(tk[4]);
      if (!r || !print || !later || print->empty() || print->size() > 20) return std::nullopt;
      journal_plan::table_plan::print& w = t.prints[*r];
      for (char c : *print) {
        if (c < '0' || c > '9') return std::nullopt;
        w.value = w.value * 10 + static_cast<uint64_t>(c - '0');
      }
      for (size_t i = 0; i < later->size();) {
        size_t j = later->find(',', i);
        if (j == std::string::npos) j = later->size();
        if (j > i) w.later.insert(later->substr(i, j - i));
        i = j + 1;
      }
    } else if (tk[0] == "c" && tk.size() == 6) {
      auto r = number(tk[2]);
      auto col = unhex(tk[3]);
      auto before = unhex(tk[4]);
      auto after = unhex(tk[5]);
      if (!r || !col || !before || !after) return std::nullopt;
      t.columns[*r][*col] = {*before, *after};
    } else {
      return std::nullopt;
    }
  }
  return p;
}

uint64_t row_print(const table::structure& l, const std::string& rec,
                   const std::set<std::string>& later) {
  std::string bytes = rec;
  if (!bytes.empty()) bytes[0] = ' ';
  auto hide = [&](const table::field& f) {
    const auto off = static_cast<size_t>(f.offset), len = static_cast<size_t>(f.len);
    if (off + len <= bytes.size()) bytes.replace(off, len, len, '\0');
  };
  for (const table::field& f : l.fields()) {
    if (f.type == 'M' || f.type == 'G' || f.type == 'W' || later.count(base::lower(f.name)))
      hide(f);
  }
  if (l.null_flags() >= 0) hide(l[static_cast<size_t>(l.null_flags())]);
  return fnv(bytes);
}

std::string year_folder(const table::session& s) {
  // The open table tells without a look through the folder.
  std::optional<std::string> p;
  if (table::area* a = s.find("vou_trn"))
    if (std::string path = a->path(); !path.empty()) p = path;
  if (!p) p = s.locate("vou_trn");
  if (!p) return {};
  std::string path = *p;
  for (char& c : path)
    if (c == '\\') c = '/';
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

journal::journal(table::filesystem& fs, std::string folder, const table::retry_policy& retry)
    : fs_(fs), folder_(std::move(folder)) {
  lock_ = open_lock(fs_, folder_);
  for (int attempt = 0;; ++attempt) {
    for (int n = 1; n <= journal_slots; ++n) {
      if (!lock_->try_lock(static_cast<uint64_t>(n), 1, table::lock_kind::exclusive)) continue;
      // A journal left in a free slot waits for the recovery; take another slot.
      if (fs_.exists(slot_path(folder_, n))) {
        lock_->unlock(static_cast<uint64_t>(n), 1);
        continue;
      }
      slot_ = n;
      path_ = slot_path(folder_, n);
      return;
    }
    if (attempt + 1 >= retry.attempts) break;
    std::this_thread::sleep_for(retry.delay);
  }
  throw table::table_error("Too many postings are running at once in this year; try again");
}

journal::~journal() {
  if (lock_ && slot_ > 0) lock_->unlock(static_cast<uint64_t>(slot_), 1);
}

void journal::appends(table::area& a, std::string_view table, std::string_view key_expr,
                      const std::string& key) {
  auto [it, fresh] = plan_.tables.try_emplace(std::string(table));
  journal_plan::table_plan& t = it->second;
  if (!t.appends) {
    if (fresh || t.count == 0) t.count = a.reccount();
    t.appends = true;
    t.key_expr = std::string(key_expr);
  }
  t.keys.insert(key);
}

void journal::appends(table::area& a, std::string_view table, uint32_t n) {
  auto [it, fresh] = plan_.tables.try_emplace(std::string(table));
  journal_plan::table_plan& t = it->second;
  if (t.added == 0) t.count = a.reccount();
  t.added += n;
}

void journal::replaces(table::area& a, std::string_view table, uint32_t recno,
                       const table::changes& c) {
  auto& cols = plan_.tables[std::string(table)].columns[recno];
  const table::structure& l = a.layout();
  std::string rec;
  a.data().load(recno, rec);
  std::string after = rec;
  for (const auto& [name, v] : c) {
    const int i = l.find(name);
    if (i < 0) continue;
    const table::field& f = l[static_cast<size_t>(i)];
    if (f.type == 'M' || f.type == 'G' || f.type == 'W') continue;
    table::encode(f, after, v, l);
    const std::string key = base::lower(f.name);
    const auto off = static_cast<size_t>(f.offset), len = static_cast<size_t>(f.len);
    auto [it, fresh] = cols.try_emplace(key);
    if (fresh) it->second.before = rec.substr(off, len);
    it->second.after = after.substr(off, len);
  }
}

void journal::replaces(table::area& a, std::string_view table, uint32_t recno) {
  auto& former = plan_.tables[std::string(table)].former;
  if (former.count(recno)) return;
  std::string rec;
  a.data().load(recno, rec);
  former[recno] = rec;
}

void journal::begin() {
  const std::string bytes = plan_.encode();
  if (begun_) {
    // The rename lasts with the next folder sync: the posting's own begin() follows
    // before its first table write, and its commit.
    const std::string staged = path_ + ".new";
    {
      auto f = fs_.create(staged);
      f->write_at(0, bytes.data(), bytes.size());
      f->sync();
    }
    fs_.rename(staged, path_);
    return;
  }
  try {
    auto f = fs_.create(path_);
    f->write_at(0, bytes.data(), bytes.size());
    f->sync();
    // The journal's name lasts a power cut before any table is written, so torn
    // table writes always have their journal; the sync also makes lasting the
    // removals of journals before it, finished or rolled back.
    fs_.sync_folder(folder_);
  } catch (...) {
    // No table was written: the journal goes, or the recovery finds it incomplete.
    try {
      if (fs_.exists(path_)) fs_.remove(path_);
    } catch (...) {
    }
    throw;
  }
  begun_ = true;
}

void journal::finish() {
  if (!begun_) return;
  fs_.remove(path_);
  begun_ = false;
  // The commit: once the folder is synced, a power cut cannot bring the journal
  // back to undo the posting.
  try {
    fs_.sync_folder(folder_);
  } catch (const std::exception& e) {
    throw commit_unsure(e.what());
  }
}

void roll_back(table::session& s, const journal_plan& p, table::filesystem& fs) {
  std::vector<table::area*> touched;
  for (const auto& [name, t] : p.tables) {
    table::area* a = open_table_if_exists(s, name, fs);
    if (!a) continue;
    touched.push_back(a);
    const uint32_t rows = a->reccount();
    // The posting's own record numbers; a row past them is another user's.
    const table::structure& l = a->layout();
    for (uint32_t r = t.count + 1; t.added && r <= rows && r <= t.count + t.added; ++r) {
      if (auto w = t.prints.find(r); w != t.prints.end()) {
        std::string rec;
        a->data().load(r, rec);
        // A whole row of other bytes is another user's; a torn one is the posting's.
        if (row_print(l, rec, w->second.later) != w->second.value && table::whole_row(l, rec))
          continue;
      }
      a->go(r);
      if (!a->deleted()) a->delete_row();
    }
    if (t.appends && !t.keys.empty() && rows > t.count) {
      const table::expr key = table::expr::compile(t.key_expr, *a);
      for (uint32_t r = t.count + 1; r <= rows; ++r) {
        a->go(r);
        if (!a->deleted() && t.keys.count(key_text(*a, key))) a->delete_row();
      }
    }
    for (uint32_t r : t.deleted) {
      if (r > rows) continue;
      a->go(r);
      if (a->deleted()) a->recall();
    }
    for (const auto& [r, bytes] : t.former) {
      if (r > rows || bytes.size() != static_cast<size_t>(l.record_length())) continue;
      a->go(r);
      table::changes back;
      for (const table::field& f : l.fields())
        if (f.type != 'M' && f.type != 'G' && f.type != 'W')
          back.emplace_back(f.name, table::column_value(f, bytes, l));
      a->replace(back);
    }
    for (const auto& [r, cols] : t.columns) {
      if (r > rows) continue;
      std::string rec;
      a->data().load(r, rec);
      std::string was = rec;
      table::changes back;
      for (const auto& [col, b] : cols) {
        const int i = l.find(col);
        if (i < 0) continue;
        const table::field& f = l[static_cast<size_t>(i)];
        const auto off = static_cast<size_t>(f.offset), len = static_cast<size_t>(f.len);
        if (b.before.size() != len || rec.compare(off, len, b.after) != 0) continue;
        was.replace(off, len, b.before);
        back.emplace_back(f.name, table::column_value(f, was, l));
      }
      if (back.empty()) continue;
      a->go(r);
      a->replace(back);
    }
  }
  const totals_mode mode = p.keep_totals ? totals_mode::keep : totals_mode::recompute;
  if (!p.accounts.empty() && s.exists("actmst")) update_balances(s, p.accounts, fs, {}, mode);
  if (!p.items.empty() && s.exists("items") && s.exists("mr_trn"))
    update_stock(s, p.items, fs, mode);
  sync_tables(touched);
}

namespace {

// A posting stopped part way (killed, a failing disk, a power cut) may leave in
// the tables it wrote rows of its own torn (zeros where its bytes never reached
// the disk, half a row) and an index whose head reached the disk without pages it
// points to, since nothing is synced between them. A table no other user holds
// (asked once, waiting for nobody) is mended alone: the torn rows of the
// posting's record range are blanked and marked deleted, and its tags are built
// anew from the rows, so the year opens with every tag right and nobody runs
// Re-Indexing. A table other users hold has its tags laid out anew in place from
// the rows, under the index lock while they wait, as a stopped writer's update is
// recovered (its head may have reached the disk without its pages).
void mend_alone(table::session& s, const journal_plan& p, table::filesystem& fs) {
  // The tables the posting wrote, and those its balance and stock updates write.
  std::set<std::string> names;
  for (const auto& [name, t] : p.tables) names.insert(name);
  if (!p.accounts.empty()) names.insert("actmst");
  if (!p.items.empty()) names.insert({"items", "mr_trn"});
  for (const std::string& name : names) {
    if (s.find(name) || !s.exists(name)) continue;
    bool alone = true;
    try {
      alone = s.try_use(name, "mend_alone") != nullptr;
    } catch (const std::exception&) {
      // A table the engine refuses (a torn row): the mends open it alone below.
    }
    s.close("mend_alone");
    if (!alone) {
      try {
        table::recover_cdx_tags(fs, *s.locate(name));
      } catch (const std::exception&) {
        // The shared opening of the rollback tells what stays wrong.
      }
      continue;
    }
    try {
      if (auto t = p.tables.find(name); t != p.tables.end() && (t->second.added || t->second.appends)) {
        const journal_plan::table_plan& tp = t->second;
        const uint32_t last = tp.added ? tp.count + tp.added : UINT32_MAX;
        table::mend_torn_rows(fs, *s.locate(name), tp.count + 1, last);
      }
      data::rebuild_table_tags(s, name, fs);
    } catch (const std::exception&) {
      // The shared opening of the rollback tells what stays wrong.
    }
  }
}

// A disk that failed at the posting's sync may have kept a table's header with the
// posting's count but lost records it appended: the count is set back to the rows
// the file holds, which are no fewer than before the posting, and the rollback goes
// on. A table that lost rows saved before is left to the repair.
void mend_lost_appends(table::session& s, const journal_plan& p, table::filesystem& fs) {
  for (const auto& [name, t] : p.tables) {
    if (!t.added && !t.appends) continue;
    const auto path = s.locate(name);
    if (!path || s.find(name)) continue;
    try {
      table::mend_lost_rows(fs, *path, t.count);
    } catch (const table::table_error& e) {
      throw table::table_error(std::string(e.what()) + ": run Repair F.Year");
    }
  }
}

}  // namespace

namespace {

// Rolls back the journals of dead postings in `folder`; `before` runs ahead of the
// first rollback (once), and the caller holds the posting hold around the rollbacks
// when `hold` is false.
int recover_in(table::session& s, table::filesystem& fs, const std::string& folder, bool hold) {
  int done = 0;
  bool removed = false;
  std::unique_ptr<table::file> lock;
  for (int n = 1; n <= journal_slots; ++n) {
    const std::string path = slot_path(folder, n);
    if (!fs.exists(path)) continue;
    if (!lock) lock = open_lock(fs, folder);
    // A live posting holds its slot: its journal is not ours to touch.
    if (!lock->try_lock(static_cast<uint64_t>(n), 1, table::lock_kind::exclusive)) continue;
    struct release {
      table::file& f;
      int n;
      ~release() { f.unlock(static_cast<uint64_t>(n), 1); }
    } r{*lock, n};
    std::string bytes;
    {
      auto f = fs.open(path, table::open_mode::read_only);
      bytes = read_all(*f);
    }
    if (auto plan = journal_plan::decode(bytes)) {
      mend_lost_appends(s, *plan, fs);
      if (hold) {
        mend_alone(s, *plan, fs);
        // Under the posting hold, as a posting runs, so no live posting sums meanwhile.
        table::area& vou = open_table(s, "vou_trn", fs);
        vou.lock_header();
        struct unhold {
          table::area& a;
          ~unhold() { a.data().unlock_header(); }
        } h{vou};
        roll_back(s, *plan, fs);
      } else {
        roll_back(s, *plan, fs);
      }
      ++done;
    }
    fs.remove(path);
    if (fs.exists(path + ".new")) fs.remove(path + ".new");  // a replacement cut short
    removed = true;
  }
  // The rolled back journals stay gone across a power cut.
  if (removed) fs.sync_folder(folder);
  return done;
}

}  // namespace

int recover(table::session& s, table::filesystem& fs) {
  const std::string folder = year_folder(s);
  if (folder.empty()) return 0;
  return recover_in(s, fs, folder, true);
}

int recover_held(table::session& s, table::filesystem& fs) {
  const std::string folder = year_folder(s);
  if (folder.empty()) return 0;
  return recover_in(s, fs, folder, false);
}

namespace {

// Runs job(i) for every i below n, on threads of their own when `apart` and there
// are several, and rethrows the first failure once all have ended.
void run_all(size_t n, bool apart, const std::function<void(size_t)>& job) {
  std::vector<std::exception_ptr> failed(n);
  auto one = [&](size_t i) {
    try {
      job(i);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> pool;
    for (size_t i = 1; i < n; ++i) {
      if (apart) {
        try {
          pool.emplace_back(one, i);
          continue;
        } catch (const std::system_error&) {
        }
      }
      one(i);
    }
    if (n) one(0);
  }
  for (auto& e : failed)
    if (e) std::rethrow_exception(e);
}

}  // namespace

void sync_tables(const std::vector<table::area*>& areas) {
  // The areas by file, each once: the areas on one table are synced together, one
  // after the other.
  std::vector<std::vector<table::area*>> files;
  std::set<table::area*> seen;
  std::map<std::string, size_t> by_path;
  bool on_disk = true;
  for (table::area* a : areas) {
    if (!a || !seen.insert(a).second) continue;
    on_disk = on_disk && a->on_disk();
    const std::string path = a->path();
    auto [it, fresh] = by_path.try_emplace(path, files.size());
    if (fresh || path.empty()) {
      it->second = files.size();
      files.emplace_back();
    }
    files[it->second].push_back(a);
  }
  // Every table and memo file first, then every index, so an index on disk never
  // counts rows its table lacks there. The files of a phase are synced at once (on
  // the real disk; the test file layers keep their order): their syncs overlap.
  run_all(files.size(), on_disk, [&](size_t i) {
    for (table::area* a : files[i]) a->data().flush();
  });
  run_all(files.size(), on_disk, [&](size_t i) {
    for (table::area* a : files[i])
      for (const auto& o : a->orders()) o->entries().flush();
  });
}

}  // namespace vemo::ledger
