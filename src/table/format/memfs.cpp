/*
 * Keeps whole files and their byte-range locks in memory behind the filesystem interface. A shared
 * state maps each path to a node holding the bytes, and handles opened on the same path share that
 * node, so a write through one is seen by the others. Each handle keeps its own locks, and a
 * conflict is found by walking the node's list of handles. One mutex in the state guards all of
 * it.
 */
#include "table/format/memfs.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace vemo::table {

namespace {

class mem_file;

// Non-overlapping locked ranges of one handle: start -> (end, kind).
struct span {
  uint64_t end;
  lock_kind kind;
};
using lock_map = std::map<uint64_t, span>;

// Finds the first span that ends after off. Spans do not overlap, so only the one starting before
// off can reach into it. The result may start beyond the range wanted, so callers also test its
// start against their end.
lock_map::iterator first_overlap(lock_map& m, uint64_t off) {
  auto it = m.lower_bound(off);
  if (it != m.begin()) {
    auto prev = std::prev(it);
    if (prev->second.end > off) return prev;
  }
  return it;
}

// Sets [off, end) to kind, or clears it when kind is empty, splitting spans at the edges.
void set_range(lock_map& m, uint64_t off, uint64_t end, std::optional<lock_kind> kind) {
  // Leftover pieces are collected and inserted after the loop, when the old spans are gone:
  // map::insert does nothing if the key is still there. Clearing [3, 5) in a span [0, 10) leaves
  // [0, 3) and [5, 10).
  std::vector<std::pair<uint64_t, span>> keep;
  auto it = first_overlap(m, off);
  while (it != m.end() && it->first < end) {
    if (it->first < off) keep.push_back({it->first, {off, it->second.kind}});
    if (it->second.end > end) keep.push_back({end, {it->second.end, it->second.kind}});
    it = m.erase(it);
  }
  for (auto& k : keep) m.insert(k);
  if (kind) m.insert({off, {end, *kind}});
}

// Two shared locks may overlap; any other pairing conflicts.
bool conflicts(lock_map& m, uint64_t off, uint64_t end, lock_kind kind) {
  for (auto it = first_overlap(m, off); it != m.end() && it->first < end; ++it)
    if (kind == lock_kind::exclusive || it->second.kind == lock_kind::exclusive) return true;
  return false;
}

[[noreturn]] void fail(const char* what, const std::string& path, const char* why) {
  throw table_error(std::string(what) + " " + path + ": " + why);
}

// Returns the exclusive end of the range and throws if the sum would wrap round.
uint64_t range_end(const std::string& path, uint64_t off, uint64_t len) {
  if (len > UINT64_MAX - off) fail("Offset out of range in", path, "invalid position");
  return off + len;
}

}  // namespace

// Held by the path map and by open handles. After a remove or a replacing rename the bytes live on
// until the last handle closes, as on a POSIX disk.
struct memfs::node {
  std::vector<char> data;
  // Plain pointers, not owned: handles add themselves when built and leave in their destructor.
  std::vector<mem_file*> handles;
};

struct memfs::state {
  std::mutex mu;
  std::map<std::string, std::shared_ptr<node>> files;
  // Limit for each single file, not for all of them together.
  uint64_t max_size;
};

namespace {

class mem_file final : public file {
 public:
  mem_file(std::shared_ptr<memfs::state> st, std::shared_ptr<memfs::node> n, std::string path,
           bool writable)
      : st_(std::move(st)), node_(std::move(n)), path_(std::move(path)), writable_(writable) {
    node_->handles.push_back(this);  // caller holds the lock
  }
  ~mem_file() override {
    // Taken here, so a handle must not be destroyed while the same thread holds the mutex. The
    // handle's locks vanish with it, since they are stored in the object.
    std::lock_guard g(st_->mu);
    auto& hs = node_->handles;
    hs.erase(std::remove(hs.begin(), hs.end(), this), hs.end());
  }
  mem_file(const mem_file&) = delete;
  mem_file& operator=(const mem_file&) = delete;

  const std::string& path() const override { return path_; }

  uint64_t size() override {
    std::lock_guard g(st_->mu);
    return node_->data.size();
  }

  size_t read_at(uint64_t off, void* buf, size_t n) override {
    std::lock_guard g(st_->mu);
    range_end(path_, off, n);
    const auto& d = node_->data;
    if (off >= d.size()) return 0;
    // Cut at the end of the data: asking for 10 bytes at offset 6 of an 8-byte file gives 2.
    size_t got = static_cast<size_t>(std::min<uint64_t>(n, d.size() - off));
    if (got) std::memcpy(buf, d.data() + off, got);
    return got;
  }

  void write_at(uint64_t off, const void* buf, size_t n) override {
    std::lock_guard g(st_->mu);
    writable();
    uint64_t end = range_end(path_, off, n);
    auto& d = node_->data;
    // Growth fills with zeros, so writing at offset 10 of a 4-byte file leaves bytes 4 to 9 zero.
    // If the limit is exceeded it throws before a byte has changed.
    if (end > d.size()) grow(end);
    if (n) std::memcpy(d.data() + off, buf, n);
  }

  void truncate(uint64_t size) override {
    std::lock_guard g(st_->mu);
    writable();
    if (size > node_->data.size())
      grow(size);
    else
      node_->data.resize(static_cast<size_t>(size));
  }

  // There is no slower storage behind the memory, so nothing has to be flushed.
  void sync() override {}

  bool try_lock(uint64_t off, uint64_t len, lock_kind kind) override {
    if (len == 0) return true;
    std::lock_guard g(st_->mu);
    uint64_t end = range_end(path_, off, len);
    if (kind == lock_kind::exclusive && !writable_)
      fail("Cannot lock", path_, "the file is open read-only");
    // All other handles are checked before anything is recorded, so a refused lock leaves the
    // state as it was. This handle's own spans are skipped and then overwritten, which lets it
    // turn a shared lock into an exclusive one.
    for (mem_file* h : node_->handles)
      if (h != this && conflicts(h->locks_, off, end, kind)) return false;
    set_range(locks_, off, end, kind);
    return true;
  }

  void unlock(uint64_t off, uint64_t len) override {
    if (len == 0) return;
    std::lock_guard g(st_->mu);
    set_range(locks_, off, range_end(path_, off, len), std::nullopt);
  }

  bool lock_free(uint64_t off, uint64_t len, lock_kind kind) override {
    if (len == 0) return true;
    std::lock_guard g(st_->mu);
    uint64_t end = range_end(path_, off, len);
    for (mem_file* h : node_->handles)
      if (h != this && conflicts(h->locks_, off, end, kind)) return false;
    return true;
  }

 private:
  void writable() const {
    if (!writable_) fail("Cannot write", path_, "the file is open read-only");
  }
  // Callers hold the mutex, which is not recursive, so this must not lock it again. writable() is
  // also called under it.
  void grow(uint64_t size) {
    if (size > st_->max_size) fail("Cannot write", path_, "no space left");
    node_->data.resize(static_cast<size_t>(size));
  }

  // Shared ownership keeps the mutex alive for handles that outlast the memfs.
  std::shared_ptr<memfs::state> st_;
  std::shared_ptr<memfs::node> node_;
  std::string path_;
  bool writable_;
  lock_map locks_;
};

}  // namespace

memfs::memfs(uint64_t max_size) : st_(std::make_shared<state>()) { st_->max_size = max_size; }
memfs::~memfs() = default;

std::unique_ptr<file> memfs::open(const std::string& path, open_mode mode) {
  std::lock_guard g(st_->mu);
  auto it = st_->files.find(path);
  if (it == st_->files.end()) fail("Cannot open", path, "No such file or directory");
  return std::make_unique<mem_file>(st_, it->second, path, mode == open_mode::read_write);
}

std::unique_ptr<file> memfs::create(const std::string& path) {
  std::lock_guard g(st_->mu);
  // Creates an empty entry if the path is new; a null node tells the two cases apart.
  auto& n = st_->files[path];
  if (n)
    n->data.clear();  // truncates the file other handles see, as O_TRUNC does
  else
    n = std::make_shared<node>();
  return std::make_unique<mem_file>(st_, n, path, true);
}

bool memfs::exists(const std::string& path) {
  std::lock_guard g(st_->mu);
  return st_->files.count(path) != 0;
}

void memfs::remove(const std::string& path) {
  std::lock_guard g(st_->mu);
  if (st_->files.erase(path) == 0) fail("Cannot delete", path, "No such file or directory");
}

// A file already at the target loses its name, but handles open on it keep their old bytes.
// Handles on the moved file go on working and still report the path they were opened with.
void memfs::rename(const std::string& from, const std::string& to) {
  std::lock_guard g(st_->mu);
  auto it = st_->files.find(from);
  if (it == st_->files.end()) fail("Cannot rename", from, "No such file or directory");
  if (from == to) return;
  // This copy keeps the node alive while its old entry is erased.
  auto n = it->second;
  st_->files.erase(it);
  st_->files[to] = std::move(n);
}

// Replaces the content in place, so open handles see the new bytes. It needs no handle and looks
// at neither locks nor the size limit.
void memfs::put(const std::string& path, std::string_view bytes) {
  std::lock_guard g(st_->mu);
  auto& n = st_->files[path];
  if (!n) n = std::make_shared<node>();
  n->data.assign(bytes.begin(), bytes.end());
}

// Returns a copy, which later writes do not change.
std::string memfs::get(const std::string& path) {
  std::lock_guard g(st_->mu);
  auto it = st_->files.find(path);
  if (it == st_->files.end()) fail("Cannot open", path, "No such file or directory");
  const std::vector<char>& d = it->second->data;
  return std::string(d.data(), d.size());
}

}  // namespace vemo::table
