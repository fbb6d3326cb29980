#include "table/format/faultfs.h"

#include <algorithm>
#include <mutex>

namespace vemo::table {

struct faultfs::state {
  std::mutex mu;
  uint64_t writes = 0, bytes = 0, changes = 0, syncs = 0;
  uint64_t fail_write_at = 0, short_write_at = 0, fail_sync_at = 0;  // 0 = not armed
  size_t short_keep = 0;
  uint64_t crash_at = 0;  // change count after which the process stops; 0 = not armed
  bool crashed = false;
  // A lasting disk fault: from the break_write_at-th write (to a file ending with
  // break_only) since arming, or from sync break_sync_at on.
  disk_fault broken_kind = disk_fault::no_space;
  uint64_t break_write_at = 0, break_writes = 0, break_sync_at = 0;
  std::string break_only;
  bool broken = false;

  void guard() const {
    if (crashed) throw table_error("Simulated crash: the process has stopped");
  }
  // The reason a change refuses once the disk is broken (grows: it adds to its file).
  const char* refusal(bool grows) const {
    if (!broken) return nullptr;
    if (broken_kind == disk_fault::io_error) return "Input/output error";
    return grows ? "No space left on device" : nullptr;
  }
  // A failing disk takes no change of its folders either.
  void refuse_change(const char* what, const std::string& path) const {
    if (broken && broken_kind == disk_fault::io_error)
      throw table_error(std::string(what) + " " + path + ": Input/output error");
  }
  // Call with mu held after a change was counted.
  void counted() {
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
      ++st_->writes;
      ++st_->changes;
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
    }
    if (keep) inner_->write_at(off, buf, keep);
    if (f != write_fault::none)
      throw table_error("Cannot write " + path() + ": simulated write error");
  }

  void truncate(uint64_t size) override {
    const uint64_t now = inner_->size();
    {
      std::lock_guard g(st_->mu);
      st_->guard();
      if (const char* why = st_->refusal(size > now))
        throw table_error("Cannot change the size of " + path() + ": " + why);
    }
    change();
    inner_->truncate(size);
  }

  void sync() override {
    {
      std::lock_guard g(st_->mu);
      st_->guard();
      const bool meets = ++st_->syncs == st_->break_sync_at;
      st_->broken |= meets;
      if (const char* why = st_->refusal(meets))
        throw table_error("Cannot flush " + path() + ": " + why);
      if (st_->syncs == st_->fail_sync_at)
        throw table_error("Cannot flush " + path() + ": simulated write error");
    }
    inner_->sync();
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

faultfs::faultfs(filesystem& inner) : inner_(inner), st_(std::make_shared<state>()) {}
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
    st_->refuse_change("Cannot create", path);
    ++st_->changes;
    st_->counted();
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
    st_->refuse_change("Cannot remove", path);
    ++st_->changes;
    st_->counted();
  }
  inner_.remove(path);
}

void faultfs::rename(const std::string& from, const std::string& to) {
  {
    std::lock_guard g(st_->mu);
    st_->guard();
    st_->refuse_change("Cannot rename", from);
    ++st_->changes;
    st_->counted();
  }
  inner_.rename(from, to);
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
  st_->fail_write_at = st_->short_write_at = st_->fail_sync_at = st_->crash_at = 0;
  st_->break_write_at = st_->break_sync_at = 0;
  st_->crashed = st_->broken = false;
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
