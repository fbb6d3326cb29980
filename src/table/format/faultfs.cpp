/*
 * Wraps another filesystem and passes calls on to it, unless an armed fault makes them fail: a
 * failed or short write, a failed sync, a lasting disk fault, a stopped process or a power cut.
 * The wrapper and the files it opens share one state holding the counters and armed points. A
 * write, sync or name change first checks for a crash, counts itself and meets the armed faults,
 * then reaches the inner filesystem. Once power is watched, the state also keeps last synced bytes
 * and unsynced name changes, from which a cut rebuilds the inner files.
 */
#include "table/format/faultfs.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace vemo::table {

// Shared by faultfs and each fault_file, so an open file can outlive the faultfs object; inner is
// a plain pointer and must outlive them all.
struct faultfs::state {
  std::mutex mu;
  uint64_t writes = 0, bytes = 0, changes = 0, syncs = 0;
  // Values of the counters above, not distances: arming the next write after 5 writes stores 6.
  // Equality is tested, so each fires once.
  uint64_t fail_write_at = 0, short_write_at = 0, fail_sync_at = 0;  // 0 = not armed
  size_t short_keep = 0;
  uint64_t crash_at = 0;  // change count after which the process stops; 0 = not armed
  bool crashed = false;
  // A lasting disk fault: from the break_write_at-th write (to a file ending with
  // break_only) since arming, or from sync break_sync_at on.
  disk_fault broken_kind = disk_fault::no_space;
  // break_write_at is a distance matched by break_writes, which restarts at arming; break_sync_at
  // is a value of syncs.
  uint64_t break_write_at = 0, break_writes = 0, break_sync_at = 0;
  std::string break_only;
  bool broken = false;

  // The power cut: each file written since its last sync with its bytes as of that
  // sync, and the creates, removes and renames since their folder's last sync.
  filesystem* inner = nullptr;
  bool watching = false, cut_met = false;
  uint64_t events = 0, cut_at = 0;  // cut_at: the event that cuts; 0 = not armed
  faultfs::cut cut_kind = faultfs::cut::drop;
  std::map<std::string, std::string> synced;
  struct name_change {
    enum { created, removed, renamed } what;
    std::string path, to;
    std::string bytes, to_bytes;  // as synced: of path (removed, renamed), of to
    bool to_existed = false;
  };
  std::vector<name_change> names;

  static std::string folder_of(const std::string& path) {
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
  }
  std::optional<std::string> read_inner(const std::string& path) {
    if (!inner->exists(path)) return std::nullopt;
    auto f = inner->open(path, open_mode::read_only);
    std::string out(static_cast<size_t>(f->size()), '\0');
    out.resize(out.empty() ? 0 : f->read_at(0, out.data(), out.size()));
    return out;
  }
  void put_inner(const std::string& path, const std::string& bytes) {
    // Goes to the inner filesystem directly: the wrapper would refuse, as crashed is already set
    // during a cut.
    auto f = inner->create(path);
    if (!bytes.empty()) f->write_at(0, bytes.data(), bytes.size());
  }
  // The bytes of path as last synced.
  std::string synced_bytes(const std::string& path) {
    // No entry means no write since the last sync, so the present bytes are the synced ones.
    if (auto it = synced.find(path); it != synced.end()) return it->second;
    return read_inner(path).value_or(std::string());
  }
  // Before a change of path's bytes: they are remembered as synced, once.
  void writes_to(const std::string& path) {
    // Must run before the inner change. Replacing an entry would store unsynced bytes as if they
    // were synced.
    if (watching && !synced.count(path)) synced[path] = read_inner(path).value_or(std::string());
  }
  // Counts an event (mu held); the armed one cuts the power instead.
  void tick() {
    ++events;
    // After cut_power_at(3) at 10 events cut_at is 13, so two more events pass and the third
    // throws from guard before its change reaches the inner file. Clearing cut_at makes the cut
    // happen once.
    if (cut_at && events >= cut_at) {
      cut_at = 0;
      cut_met = true;
      cut_now(cut_kind);
    }
    guard();
  }
  void cut_now(faultfs::cut kind) {
    crashed = true;
    if (!watching) return;
    // Bytes come before names, because synced is keyed by the names the files have now; undoing
    // the renames first would make those keys miss.
    for (const auto& [path, was] : synced) {
      const auto now = read_inner(path);
      if (!now) continue;
      std::string kept = was;
      if (kind != faultfs::cut::drop) {
        constexpr size_t sector = 512;
        // A torn cut keeps the new length and takes sectors by turns from the new and old bytes;
        // past the old end, zeros stay. A file synced at 512 bytes and grown to 1536 keeps, for
        // torn_even, sectors 0 and 2 as written, while sector 1 is all zero.
        kept.assign(now->size(), '\0');
        for (size_t at = 0; at < now->size(); at += sector) {
          const size_t n = std::min(sector, now->size() - at);
          const bool even = (at / sector) % 2 == 0;
          if (even == (kind == faultfs::cut::torn_even))
            kept.replace(at, n, *now, at, n);
          else if (at < was.size())
            kept.replace(at, std::min(n, was.size() - at), was, at, std::min(n, was.size() - at));
        }
      }
      if (kept != *now) put_inner(path, kept);
    }
    // Newest first, so that each step finds the names as its change left them: a file created as a
    // and renamed to b is first put back as a, then removed.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      switch (it->what) {
        case name_change::created:
          if (inner->exists(it->path)) inner->remove(it->path);
          break;
        case name_change::removed:
          put_inner(it->path, it->bytes);
          break;
        case name_change::renamed:
          put_inner(it->path, it->bytes);
          if (it->to_existed)
            put_inner(it->to, it->to_bytes);
          else if (inner->exists(it->to))
            inner->remove(it->to);
          break;
      }
    }
    synced.clear();
    names.clear();
  }

  void guard() const {
    if (crashed) throw table_error("Simulated crash: the process has stopped");
  }
  // The reason a change refuses once the disk is broken (grows: it adds to its file).
  const char* refusal(bool grows) const {
    if (!broken) return nullptr;
    if (broken_kind == disk_fault::io_error) return "Input/output error";
    // A full disk still accepts overwriting within a file's size, while an I/O error refuses every
    // change.
    return grows ? "No space left on device" : nullptr;
  }
  // A failing disk takes no change of its folders either.
  void refuse_change(const char* what, const std::string& path) const {
    if (broken && broken_kind == disk_fault::io_error)
      throw table_error(std::string(what) + " " + path + ": Input/output error");
  }
  // Call with mu held after a change was counted.
  void counted() {
    // Only sets the flag: the change that reaches the limit still goes through and the next
    // checked call throws.
    if (crash_at && changes >= crash_at) crashed = true;
  }
};

namespace {

using state = faultfs::state;

enum class write_fault { none, fail, partial };

class fault_file final : public file {
 public:
  fault_file(std::unique_ptr<file> inner, std::shared_ptr<state> st)
      : inner_(std::move(inner)), st_(std::move(st)) {}

  const std::string& path() const override { return inner_->path(); }

  uint64_t size() override {
    check();
    return inner_->size();
  }

  size_t read_at(uint64_t off, void* buf, size_t n) override {
    check();
    return inner_->read_at(off, buf, n);
  }

  void write_at(uint64_t off, const void* buf, size_t n) override {
    write_fault f = write_fault::none;
    size_t keep = n;
    const uint64_t now = inner_->size();
    {
      std::lock_guard g(st_->mu);
      st_->guard();
      st_->tick();
      ++st_->writes;
      ++st_->changes;
      // Only writes to matching paths are counted; an empty break_only matches every path. broken
      // then lasts until reset.
      if (st_->break_write_at && path().ends_with(st_->break_only) &&
          ++st_->break_writes == st_->break_write_at)
        st_->broken = true;
      if (const char* why = st_->refusal(off + n > now))
        throw table_error("Cannot write " + path() + ": " + why);
      if (st_->writes == st_->fail_write_at) {
        f = write_fault::fail;
        keep = 0;
      } else if (st_->writes == st_->short_write_at) {
        f = write_fault::partial;
        keep = std::min(n, st_->short_keep);
      }
      st_->bytes += keep;
      st_->counted();
      // The old bytes must be remembered before the write below replaces them; a write that keeps
      // nothing leaves the file as it was.
      if (keep) st_->writes_to(path());
    }
    // A short write puts its first keep bytes into the file and only then throws, so the caller
    // meets a half-written range.
    if (keep) inner_->write_at(off, buf, keep);
    if (f != write_fault::none)
      throw table_error("Cannot write " + path() + ": simulated write error");
  }

  void truncate(uint64_t size) override {
    const uint64_t now = inner_->size();
    {
      std::lock_guard g(st_->mu);
      st_->guard();
      st_->tick();
      if (const char* why = st_->refusal(size > now))
        throw table_error("Cannot change the size of " + path() + ": " + why);
      st_->writes_to(path());
    }
    change();
    inner_->truncate(size);
  }

  void sync() override {
    {
      std::lock_guard g(st_->mu);
      st_->guard();
      st_->tick();
      // meets is passed on as grows, so the sync that breaks the disk fails even for no_space;
      // later ones then fail only for io_error.
      const bool meets = ++st_->syncs == st_->break_sync_at;
      st_->broken |= meets;
      if (const char* why = st_->refusal(meets))
        throw table_error("Cannot flush " + path() + ": " + why);
      if (st_->syncs == st_->fail_sync_at)
        throw table_error("Cannot flush " + path() + ": simulated write error");
    }
    inner_->sync();
    std::lock_guard g(st_->mu);
    // Dropped only after the inner sync succeeded; the next write then records the bytes just
    // synced.
    st_->synced.erase(path());
  }

  bool try_lock(uint64_t off, uint64_t len, lock_kind kind) override {
    check();
    return inner_->try_lock(off, len, kind);
  }

  void unlock(uint64_t off, uint64_t len) override { inner_->unlock(off, len); }
  bool lock_free(uint64_t off, uint64_t len, lock_kind kind) override {
    check();
    return inner_->lock_free(off, len, kind);
  }

 private:
  // For calls that change nothing: they fail after a crash but count as no event, so armed points
  // do not shift with the number of reads.
  void check() {
    std::lock_guard g(st_->mu);
    st_->guard();
  }
  void change() {
    std::lock_guard g(st_->mu);
    st_->guard();
    ++st_->changes;
    st_->counted();
  }

  std::unique_ptr<file> inner_;
  std::shared_ptr<state> st_;
};

}  // namespace

faultfs::faultfs(filesystem& inner) : inner_(inner), st_(std::make_shared<state>()) {
  st_->inner = &inner_;
}
faultfs::~faultfs() = default;

std::unique_ptr<file> faultfs::open(const std::string& path, open_mode mode) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
  }
  return std::make_unique<fault_file>(inner_.open(path, mode), st_);
}

std::unique_ptr<file> faultfs::create(const std::string& path) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
    st_->tick();
    st_->refuse_change("Cannot create", path);
    ++st_->changes;
    st_->counted();
    if (st_->watching) {
      if (inner_.exists(path)) {
        st_->writes_to(path);
      } else {
        st_->names.push_back({state::name_change::created, path, {}, {}, {}, false});
        // The empty entry makes a drop cut leave the file empty if its folder was synced but the
        // file was not.
        st_->synced[path] = std::string();
      }
    }
  }
  return std::make_unique<fault_file>(inner_.create(path), st_);
}

bool faultfs::exists(const std::string& path) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
  }
  return inner_.exists(path);
}

void faultfs::remove(const std::string& path) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
    st_->tick();
    st_->refuse_change("Cannot remove", path);
    ++st_->changes;
    st_->counted();
  }
  std::string was;
  if (st_->watching) {
    std::lock_guard g(st_->mu);
    // Taken before the removal, while the bytes can still be read, but recorded only after it
    // succeeded. A cut brings back these synced bytes, not later unsynced ones.
    if (inner_.exists(path)) was = st_->synced_bytes(path);
  }
  inner_.remove(path);
  std::lock_guard g(st_->mu);
  if (st_->watching) {
    st_->names.push_back({state::name_change::removed, path, {}, std::move(was), {}, false});
    st_->synced.erase(path);
  }
}

void faultfs::rename(const std::string& from, const std::string& to) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
    st_->tick();
    st_->refuse_change("Cannot rename", from);
    ++st_->changes;
    st_->counted();
  }
  state::name_change c{state::name_change::renamed, from, to, {}, {}, false};
  std::optional<std::string> from_was;
  if (st_->watching) {
    std::lock_guard g(st_->mu);
    if (auto it = st_->synced.find(from); it != st_->synced.end()) from_was = it->second;
    c.bytes = st_->synced_bytes(from);
    c.to_existed = inner_.exists(to);
    if (c.to_existed) c.to_bytes = st_->synced_bytes(to);
  }
  inner_.rename(from, to);
  if (st_->watching) {
    std::lock_guard g(st_->mu);
    st_->synced.erase(from);
    // Unsynced writes follow the file to its new name. If from had none, its bytes count as
    // synced, so an entry left by the old file at to must go.
    if (from_was)
      st_->synced[to] = *from_was;
    else
      st_->synced.erase(to);
    st_->names.push_back(std::move(c));
  }
}

void faultfs::sync_folder(const std::string& folder) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
    st_->tick();
    // Folder syncs share the counter with file syncs, so fail_sync and break_at_sync count both.
    const bool meets = ++st_->syncs == st_->break_sync_at;
    st_->broken |= meets;
    if (const char* why = st_->refusal(meets))
      throw table_error("Cannot flush " + folder + "/: " + why);
    if (st_->syncs == st_->fail_sync_at)
      throw table_error("Cannot flush " + folder + "/: simulated write error");
  }
  inner_.sync_folder(folder);
  std::lock_guard g(st_->mu);
  std::erase_if(st_->names, [&](const state::name_change& c) {
    return state::folder_of(c.path) == folder && state::folder_of(c.to.empty() ? c.path : c.to) == folder;
  });
}

void faultfs::watch_power() {
  std::lock_guard g(st_->mu);
  // What the files hold at this point is taken as synced; earlier changes are not undone by a cut.
  st_->watching = true;
}

void faultfs::cut_power(cut kind) {
  std::lock_guard g(st_->mu);
  // Does not set cut_met, so power_cut() reports only a cut armed by cut_power_at.
  st_->cut_now(kind);
}

void faultfs::cut_power_at(uint64_t nth, cut kind) {
  std::lock_guard g(st_->mu);
  st_->cut_at = nth ? st_->events + nth : 0;
  st_->cut_kind = kind;
}

uint64_t faultfs::events() const {
  std::lock_guard g(st_->mu);
  return st_->events;
}

bool faultfs::power_cut() const {
  std::lock_guard g(st_->mu);
  return st_->cut_met;
}

void faultfs::fail_write(uint64_t nth) {
  std::lock_guard g(st_->mu);
  st_->fail_write_at = nth ? st_->writes + nth : 0;
}

void faultfs::short_write(uint64_t nth, size_t keep) {
  std::lock_guard g(st_->mu);
  st_->short_write_at = nth ? st_->writes + nth : 0;
  st_->short_keep = keep;
}

void faultfs::crash_after(uint64_t n) {
  std::lock_guard g(st_->mu);
  // With n 0 the next checked call already throws; with 2, two more changes go through first.
  if (n == 0)
    st_->crashed = true;
  else
    st_->crash_at = st_->changes + n;
}

void faultfs::fail_sync(uint64_t nth) {
  std::lock_guard g(st_->mu);
  st_->fail_sync_at = nth ? st_->syncs + nth : 0;
}

void faultfs::break_at_write(disk_fault kind, uint64_t nth, const std::string& only) {
  std::lock_guard g(st_->mu);
  st_->broken_kind = kind;
  st_->break_write_at = nth;
  st_->break_writes = 0;
  st_->break_only = only;
}

bool faultfs::broken() const {
  std::lock_guard g(st_->mu);
  return st_->broken;
}

void faultfs::break_at_sync(disk_fault kind, uint64_t nth) {
  std::lock_guard g(st_->mu);
  st_->broken_kind = kind;
  st_->break_sync_at = st_->syncs + nth;
}

void faultfs::reset() {
  std::lock_guard g(st_->mu);
  // Disarms the faults and lets calls through again; the counters, the power watch and what it has
  // recorded stay.
  st_->fail_write_at = st_->short_write_at = st_->fail_sync_at = st_->crash_at = 0;
  st_->break_write_at = st_->break_sync_at = st_->cut_at = 0;
  st_->crashed = st_->broken = st_->cut_met = false;
}

uint64_t faultfs::writes() const {
  std::lock_guard g(st_->mu);
  return st_->writes;
}
uint64_t faultfs::bytes_written() const {
  std::lock_guard g(st_->mu);
  return st_->bytes;
}
uint64_t faultfs::changes() const {
  std::lock_guard g(st_->mu);
  return st_->changes;
}
uint64_t faultfs::syncs() const {
  std::lock_guard g(st_->mu);
  return st_->syncs;
}
bool faultfs::crashed() const {
  std::lock_guard g(st_->mu);
  return st_->crashed;
}

}  // namespace vemo::table
