#include "table/format/cdx.h"
#include "table/format/cdx_impl.h"

namespace vemo::table {

using namespace cdx_detail;

struct cdx_cursor::state {
  cdx_tag* tag;
  position pos;
  uint64_t generation = 0;
  bool placed = false;
};

cdx_cursor::cdx_cursor(cdx_tag& tag) : s_(std::make_unique<state>()) { s_->tag = &tag; }
cdx_cursor::~cdx_cursor() = default;
cdx_cursor::cdx_cursor(cdx_cursor&&) noexcept = default;
cdx_cursor& cdx_cursor::operator=(cdx_cursor&&) noexcept = default;

bool cdx_cursor::valid() const { return s_ && s_->placed && s_->pos.valid(); }
std::string_view cdx_cursor::key() const {
  return valid() ? s_->pos.leaf().key(s_->pos.index) : std::string_view();
}
uint32_t cdx_cursor::recno() const { return valid() ? s_->pos.leaf().recs[s_->pos.index] : 0; }

// Runs one positioning step: from the pages in memory when the file has not
// changed (shared use), else under read access to the file. A step changes the
// position only once it has all it needs, so that it can run again.
template <class F>
bool cdx_cursor::step(F&& body) {
  cdx_file& f = *s_->tag->file_;
  s_->tag->apply_pending();
  if (f.begin_memory_read()) {
    struct end {
      cdx_file& f;
      ~end() { f.end_memory_read(); }
    };
    cdx_file::impl& m = *f.p_;
    position was = s_->pos;
    try {
      end e{f};
      tree tr = m.tree_of(*s_->tag, true);
      const uint64_t seen = m.generation;
      body(m, tr);
      // Pages read from the file count only when no writer came by meanwhile.
      if (!m.pager.went_to_file || (f.end_unlocked_read() && m.generation == seen)) {
        s_->generation = m.generation;
        s_->placed = true;
        return valid();
      }
      s_->pos = std::move(was);
    } catch (const index_damaged&) {
      s_->pos = std::move(was);
      // Perhaps a page another writer was changing: under the lock it tells.
      f.p_->loaded = false;
    }
  }
  f.begin_read();
  try {
    cdx_file::impl& m = *f.p_;
    tree tr = m.tree_of(*s_->tag, true);
    body(m, tr);
    s_->generation = m.generation;
    s_->placed = true;
  } catch (...) {
    f.end_read();
    throw;
  }
  f.end_read();
  return valid();
}

bool cdx_cursor::first() {
  return step([&](cdx_file::impl& m, tree& tr) { s_->pos = cdx_detail::first(m.pager, tr); });
}

bool cdx_cursor::last() {
  return step([&](cdx_file::impl& m, tree& tr) { s_->pos = cdx_detail::last(m.pager, tr); });
}

bool cdx_cursor::seek(std::string_view key, uint32_t recno) {
  return step([&](cdx_file::impl& m, tree& tr) {
    s_->pos = cdx_detail::find(m.pager, tr, target{key, recno});
  });
}

bool cdx_cursor::seek_last(std::string_view key) {
  return step([&](cdx_file::impl& m, tree& tr) {
    position p = cdx_detail::find(m.pager, tr, target{key, 0, true});
    seek_back(m.pager, tr, p);
    s_->pos = std::move(p);
  });
}

namespace {

// A walk reads the leaves after (or before) the current one in runs.
struct runs {
  pager& p;
  explicit runs(pager& pg) : p(pg) { p.read_runs(true); }
  ~runs() { p.read_runs(false); }
};

}  // namespace

bool cdx_cursor::next() {
  if (!valid()) return false;
  // With the file held for reading, or in exclusive use, and nothing changed since the
  // leaf was read, a step within the leaf is what the full step would do.
  const cdx_file& f = *s_->tag->file_;
  const bool held = !f.shared_ || f.read_depth_ > 0 || f.update_depth_ > 0;
  const bool pending = s_->tag->pending_ && s_->tag->pending_->size() > 0;
  if (held && !pending && s_->generation == f.p_->generation &&
      s_->pos.index + 1 < s_->pos.leaf().size()) {
    ++s_->pos.index;
    return true;
  }
  return step([&](cdx_file::impl& m, tree& tr) {
    runs ahead(m.pager);
    if (s_->generation != m.generation) {
      // The index changed since the leaf was read: find the entry again.
      std::string k(key());
      uint32_t r = recno();
      position p = cdx_detail::find(m.pager, tr, target{k, r});
      if (p.valid() && p.leaf().key(p.index) == k && p.leaf().recs[p.index] == r)
        step_next(m.pager, tr, p);
      s_->pos = std::move(p);
    } else {
      step_next(m.pager, tr, s_->pos);
    }
  });
}

bool cdx_cursor::prev() {
  if (!valid()) return false;
  return step([&](cdx_file::impl& m, tree& tr) {
    runs ahead(m.pager);
    if (s_->generation != m.generation) {
      std::string k(key());
      uint32_t r = recno();
      position p = cdx_detail::find(m.pager, tr, target{k, r});
      seek_back(m.pager, tr, p);
      s_->pos = std::move(p);
    } else {
      step_prev(m.pager, tr, s_->pos);
    }
  });
}

}  // namespace vemo::table
