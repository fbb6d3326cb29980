// New tables and rewrites of a table (structure changes, pack, zap, copies): written
// under staging names and put in place by rename.
#include <cstring>
#include <optional>

#include "table/codec.h"
#include "table/format/cdx.h"
#include "table/format/cdx_build.h"
#include "table/format/dbf_impl.h"

namespace vemo::table {

using namespace dbf_detail;

// Writes a table under staging names and puts it in place by rename.
class table_writer {
 public:
  table_writer(filesystem& fs, std::string path, structure layout, uint8_t version, uint8_t flags,
               uint8_t cp, bool year_1900, uint32_t block)
      : fs_(fs), path_(std::move(path)), layout_(std::move(layout)) {
    has_memo_ = layout_.has_memo();
    kind_ = version == 0x83 ? memo_kind::dbt : memo_kind::fpt;
    if (is_vfp(version)) flags = static_cast<uint8_t>((flags & ~0x02) | (has_memo_ ? 0x02 : 0));
    updated_ = date::today();
    header_ = header_bytes(version, flags, cp, updated_, year_1900, 0, layout_);
    dbf_name_ = has_memo_ ? staged_with_memo(path_) : staged_plain(path_);
    try {
      if (fs_.exists(staged_with_memo(path_))) fs_.remove(staged_with_memo(path_));
      if (fs_.exists(staged_plain(path_))) fs_.remove(staged_plain(path_));
      if (has_memo_) memo_ = memo_file::create(fs_, staged_memo(path_), kind_, block);
      f_ = fs_.create(dbf_name_);
      if (!f_->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive))
        throw table_error("Cannot lock the new file " + dbf_name_);
      f_->write_at(0, header_.data(), header_.size());
      written_ = header_.size();
    } catch (...) {
      abandon();
      throw;
    }
  }
  ~table_writer() {
    if (!done_) abandon();
  }
  table_writer(const table_writer&) = delete;
  table_writer& operator=(const table_writer&) = delete;

  const structure& layout() const { return layout_; }
  memo_file* memo() { return memo_.get(); }

  void add(const std::string& rec) {
    buf_ += rec;
    ++count_;
    if (buf_.size() >= (size_t{1} << 20)) spill();
  }

  // Writes the last rows and the count, and syncs the table and memo file; the
  // staged table can then be read (take_file) before commit().
  void finish() {
    buf_ += eof_mark;
    spill();
    put_le(reinterpret_cast<unsigned char*>(header_.data()) + 4, count_, 4);
    f_->write_at(4, header_.data() + 4, 4);
    f_->sync();
    if (memo_) memo_->sync();
  }
  const std::string& header() const { return header_; }
  // The change stamp (header bytes 16-19, see cdx.h) of the new table.
  void set_stamp(uint32_t stamp) {
    put_le(reinterpret_cast<unsigned char*>(header_.data()) + 16, stamp, 4);
    f_->write_at(16, header_.data() + 16, 4);
  }
  void sync() { f_->sync(); }
  std::unique_ptr<file> take_file() { return std::move(f_); }
  void give_file(std::unique_ptr<file> f) { f_ = std::move(f); }
  // The index written (and synced) at staged_index(), to go in at `target` after the table.
  void with_index(std::string target) { index_ = std::move(target); }

  // Renames the files into place (finish() first); returns the new table's handle
  // (holding the exclusive use lock) and its header. The memo file goes first when
  // there is one (from then on the staged table is the table), then the table, then
  // its index: a stop leaves what the next opening completes (dbf.h).
  std::unique_ptr<file> commit(std::string& header) {
    if (memo_) {
      memo_.reset();
      fs_.rename(staged_memo(path_), find_memo(fs_, path_, kind_));
      memo_committed_ = true;  // from here on the staged table is the table
    }
    fs_.rename(dbf_name_, path_);
    memo_committed_ = true;
    if (!index_.empty()) fs_.rename(staged_index(path_), index_);
    done_ = true;
    if (!has_memo_)  // a memo file left by an earlier table of that name
      for (memo_kind k : {memo_kind::fpt, memo_kind::dbt})
        for (const std::string& n : memo_names(path_, k))
          if (fs_.exists(n)) fs_.remove(n);
    header = header_;
    return std::move(f_);
  }
  date updated() const { return updated_; }
  memo_kind kind() const { return kind_; }

 private:
  void spill() {
    if (buf_.empty()) return;
    f_->write_at(written_, buf_.data(), buf_.size());
    written_ += buf_.size();
    buf_.clear();
  }
  void abandon() noexcept {
    done_ = true;
    if (memo_committed_) return;  // the next opening completes the replacement
    try {
      f_.reset();
      memo_.reset();
      // The index, then the table: a staged index without its staged table, or a
      // staged table without its staged memo file, counts as done.
      if (fs_.exists(staged_index(path_))) fs_.remove(staged_index(path_));
      if (fs_.exists(dbf_name_)) fs_.remove(dbf_name_);
      if (fs_.exists(staged_memo(path_))) fs_.remove(staged_memo(path_));
    } catch (...) {
    }
  }

  filesystem& fs_;
  std::string path_;
  structure layout_;
  bool has_memo_ = false;
  memo_kind kind_ = memo_kind::fpt;
  date updated_;
  std::string header_;
  std::string dbf_name_;
  std::unique_ptr<memo_file> memo_;
  std::unique_ptr<file> f_;
  std::string buf_;
  std::string index_;
  uint64_t written_ = 0;
  uint32_t count_ = 0;
  bool done_ = false;
  bool memo_committed_ = false;
};

namespace dbf_detail {

// Completes or discards a replacement that stopped half-way, when nobody uses the table.
// Staged files, and what a stop among them means:
//   $mo (with $db, $cx)   not yet replaced: all are removed;
//   $db without $mo       the memo file is in: the table and then the index go in;
//   $dn (with $cx)        not yet replaced: both are removed;
//   $cx alone             the table is in: the index goes in.
// Each removal takes the file that decides last, so a stop within stays decided.
void recover(filesystem& fs, const std::string& path) {
  const bool with_memo = fs.exists(staged_with_memo(path));
  const bool plain = fs.exists(staged_plain(path));
  const bool memo = fs.exists(staged_memo(path));
  const bool index = fs.exists(staged_index(path));
  if (!with_memo && !plain && !memo && !index) return;
  std::unique_ptr<file> cur;
  if (fs.exists(path)) {
    cur = fs.open(path, open_mode::read_write);
    if (!cur->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive)) return;  // in use
  }
  if (memo || (plain && !with_memo)) {
    if (index) fs.remove(staged_index(path));
    if (with_memo) fs.remove(staged_with_memo(path));
    if (plain) fs.remove(staged_plain(path));
    if (memo) fs.remove(staged_memo(path));
    return;
  }
  if (with_memo) fs.rename(staged_with_memo(path), path);
  if (index) fs.rename(staged_index(path), find_index(fs, path));
  if (plain) fs.remove(staged_plain(path));
}

}  // namespace dbf_detail

namespace {

// Before a new table is written at `path`: a replacement that stopped half-way is
// settled, and a table already there is held exclusively until the new one is in
// place, refused while anyone has it open.
std::unique_ptr<file> hold_target(filesystem& fs, const std::string& path) {
  recover(fs, path);
  if (!fs.exists(path)) return nullptr;
  std::unique_ptr<file> cur = fs.open(path, open_mode::read_write);
  if (!cur->try_lock(use_lock.off, use_lock.len, lock_kind::exclusive))
    throw table_error("Table " + stem(path) + " is in use by another user; it cannot be replaced");
  return cur;
}

// Header byte 0 of a new table with the (normalized) layout `nl`.
uint8_t new_version(table_format format, const structure& nl) {
  return format == table_format::vfp ? 0x30 : nl.has_memo() ? 0xF5 : 0x03;
}

}  // namespace

void dbf_store::adopt(std::unique_ptr<file> f, const std::string& header) {
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  file_ = std::move(f);
  memo_.reset();
  version_ = h[0];
  updated_ = header_date(h + 1, year_1900_);
  count_ = get_le(h + 4, 4);
  header_len_ = get_le(h + 8, 2);
  record_len_ = get_le(h + 10, 2);
  table_flags_ = h[28];
  code_page_ = h[29];
  touched_ = true;
  last_recno_ = 0;
  last_rec_.clear();
  drop_cache();
}

namespace {

// The tags of the structural index at `path`; nullopt when its tag directory cannot
// be read (the index is then left as it is, and its opening refuses it).
std::optional<std::vector<tag_def>> tags_of(filesystem& fs, const std::string& path) {
  try {
    auto cdx = cdx_file::open(fs.open(path, open_mode::read_only), false);
    std::vector<tag_def> out;
    for (cdx_tag* t : cdx->tags()) {
      tag_def d;
      d.name = t->name();
      d.key = t->key_expr();
      d.for_expr = t->for_expr();
      d.unique = t->unique();
      d.descending = t->descending();
      out.push_back(std::move(d));
    }
    return out;
  } catch (const index_damaged&) {
    return std::nullopt;
  }
}

// The staged table behind the index built for it, which stamps both at its seal.
class staged_link final : public table_link {
 public:
  explicit staged_link(dbf_store& t) : t_(t) {}
  uint32_t rows() override { return t_.count(); }
  uint32_t stamp() override { return t_.change_stamp(); }
  void set_stamp(uint32_t stamp) override { t_.set_change_stamp(stamp); }

 private:
  dbf_store& t_;
};

}  // namespace

std::vector<std::string> dbf_store::rewrite(const rewrite_plan& plan) {
  need_exclusive("Rewriting the table");
  structure nl = normalized(plan.layout, is_vfp(version_), false);
  uint8_t version = version_;
  if (!is_vfp(version_)) version = nl.has_memo() ? (version_ == 0x83 ? 0x83 : 0xF5) : 0x03;
  // The structural index is made anew from the new rows, under the tags' definitions
  // as the plan rewrites them.
  std::string index_at;
  std::vector<tag_def> tags;
  std::vector<std::string> dropped;
  if (structural_cdx() && fs_.exists(index_at = find_index(fs_, path_))) {
    if (auto old = tags_of(fs_, index_at)) {
      for (tag_def& d : *old) {
        if (plan.retag && !plan.retag(d)) {
          dropped.push_back(d.name);
          continue;
        }
        tags.push_back(std::move(d));
      }
    } else {
      index_at.clear();
    }
  } else {
    index_at.clear();
  }
  table_writer w(fs_, path_, nl, version, table_flags_, code_page_, year_1900_ && !is_vfp(version) && version != 0xF5,
                 memo_ ? memo_->block_size() : memo_file::default_block_size);
  // A stamp past every one the old table had, so that no copy of it (nor an index
  // of it) is taken for the new table (cdx.h).
  const uint32_t was = change_stamp();
  w.set_stamp(was + 1 == 0 ? 1 : was + 1);
  const uint32_t n = count();
  std::string old;
  for (uint32_t r = 1; r <= n; ++r) {
    load(r, old);
    if (plan.keep && !plan.keep(r, old)) continue;
    std::string rec = blank_record(nl);
    rec[0] = old[0];
    if (plan.fill) plan.fill(r, old, rec);
    for (size_t c = 0; c < nl.size(); ++c)
      if (is_memo_type(nl[c].type)) {
        std::string text = plan.memo ? plan.memo(c, r, old) : std::string();
        set_pointer(rec, nl[c], w.memo()->write(0, text, false));
      }
    w.add(rec);
  }
  w.finish();
  uint32_t sealed = 0;
  if (!index_at.empty()) {
    // The staged rows, read through a store of their own under the table's name.
    std::unique_ptr<dbf_store> staged(new dbf_store(fs_, path_));
    staged->exclusive_ = true;
    staged->layout_ = nl;
    staged->adopt(w.take_file(), w.header());
    struct give_back {
      table_writer& w;
      dbf_store& t;
      ~give_back() { w.give_file(std::move(t.file_)); }
    } back{w, *staged};
    {
      staged_link link(*staged);
      auto cdx = cdx_file::create(fs_.create(staged_index(path_)), false);
      cdx->link(&link);
      build_tags(*staged, *cdx, tags);
      cdx->sync();
    }
    sealed = staged->change_stamp();
    w.with_index(index_at);
  }
  if (sealed != 0) {
    w.set_stamp(sealed);  // as the index's seal wrote it
    w.sync();
  }
  std::string header;
  std::unique_ptr<file> f = w.commit(header);
  layout_ = nl;
  adopt(std::move(f), header);
  if (nl.has_memo()) memo_ = memo_file::open(fs_, find_memo(fs_, path_, w.kind()), w.kind(), false);
  return dropped;
}

bool dbf_store::pack() {
  need_exclusive("Packing");
  const uint32_t n = count();
  bool any = false;
  std::string rec;
  for (uint32_t r = 1; r <= n && !any; ++r) {
    load(r, rec);
    any = rec[0] == '*';
  }
  if (!any) return false;
  rewrite_plan plan;
  plan.layout = layout_;
  plan.keep = [](uint32_t, const std::string& rec) { return rec[0] != '*'; };
  plan.fill = [this](uint32_t, const std::string& old, std::string& rec) {
    for (const field& f : layout_.fields())
      if (!is_memo_type(f.type))
        std::memcpy(rec.data() + f.offset, old.data() + f.offset, static_cast<size_t>(f.len));
  };
  plan.memo = [this](size_t c, uint32_t r, const std::string& old) { return memo_get(r, old, layout_[c]); };
  rewrite(plan);
  return true;
}

void dbf_store::zap() {
  need_exclusive("Zapping");
  rewrite_plan plan;
  plan.layout = layout_;
  plan.keep = [](uint32_t, const std::string&) { return false; };
  rewrite(plan);
}

std::unique_ptr<dbf_store> dbf_store::create(filesystem& fs, const std::string& path, const structure& layout,
                                             table_format format, const create_options& opt) {
  structure nl = normalized(layout, format == table_format::vfp, true);
  const std::unique_ptr<file> cur = hold_target(fs, path);
  table_writer w(fs, path, nl, new_version(format, nl), 0, opt.code_page, false, opt.memo_block_size);
  w.finish();
  std::string header;
  std::unique_ptr<file> f = w.commit(header);
  std::unique_ptr<dbf_store> t(new dbf_store(fs, path));
  t->exclusive_ = true;
  t->layout_ = nl;
  t->adopt(std::move(f), header);
  if (nl.has_memo()) t->memo_ = memo_file::open(fs, find_memo(fs, path, w.kind()), w.kind(), false);
  return t;
}

uint32_t dbf_store::copy_to(filesystem& fs, const std::string& path, table_format format,
                            const std::function<bool(uint32_t)>& keep) {
  const bool vfp = format == table_format::vfp;
  if (&fs == &fs_ && path == path_) throw table_error("Table " + name_ + " cannot be copied onto itself");
  std::vector<field> cols;
  std::vector<int> from;
  for (size_t i = 0; i < layout_.size(); ++i) {
    field f = layout_[i];
    if (f.type == '0') continue;
    f.flags = 0;
    cols.push_back(f);
    from.push_back(static_cast<int>(i));
  }
  const structure nl = normalized(structure(cols), vfp, true);
  const std::unique_ptr<file> cur = hold_target(fs, path);
  table_writer w(fs, path, nl, new_version(format, nl), 0, code_page_ ? code_page_ : 0x03, false,
                 memo_ && memo_->kind() == memo_kind::fpt ? memo_->block_size() : memo_file::default_block_size);
  const uint32_t n = count();
  uint32_t copied = 0;
  std::string old;
  for (uint32_t r = 1; r <= n; ++r) {
    load(r, old);
    if (old[0] == '*' || (keep && !keep(r))) continue;
    std::string rec = blank_record(nl);
    for (size_t c = 0; c < nl.size(); ++c) {
      const field& src = layout_[static_cast<size_t>(from[c])];
      const field& dst = nl[c];
      if (is_memo_type(dst.type)) {
        set_pointer(rec, dst, w.memo()->write(0, memo_get(r, old, src), false));
      } else if (src.type == dst.type && src.len == dst.len && src.dec == dst.dec && layout_.null_flags() < 0) {
        std::memcpy(rec.data() + dst.offset, old.data() + src.offset, static_cast<size_t>(dst.len));
      } else {
        value v = decode(src, old, layout_);
        if (!v.is_null()) encode(dst, rec, v, nl);
      }
    }
    w.add(rec);
    ++copied;
  }
  w.finish();
  std::string header;
  w.commit(header);
  return copied;
}

}  // namespace vemo::table
