#include "table/index.h"

#include <filesystem>
#include <memory>

#include "base/paths.h"
#include "table/area.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"

namespace vemo::table {

namespace {

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

int key_width(const expr_type& t) {
  switch (t.kind) {
    case value::kind::text:
      return t.len;
    case value::kind::logical:
      return 1;
    default:
      return 8;
  }
}

// The table behind an index: its header's count and change stamp.
class dbf_link final : public table_link {
 public:
  explicit dbf_link(dbf_store& t) : t_(t) {}
  uint32_t rows() override { return t_.count(); }
  uint32_t stamp() override { return t_.change_stamp(); }
  void set_stamp(uint32_t stamp) override { t_.set_change_stamp(stamp); }

 private:
  dbf_store& t_;
};

// The index file of a work area, shared by the area's tags.
struct index_state : std::enable_shared_from_this<index_state> {
  std::unique_ptr<table_link> link;  // outlives the file, which seals through it on close
  std::shared_ptr<cdx_file> file;
  std::string table;
  area* owner = nullptr;  // set when damage may be mended by a rebuild (exclusive use)
  area* rows = nullptr;   // set when a stopped writer's update may be recovered (shared use)
  bool rebuilding = false;
};

// A stopped writer's update (shared use): every tag of the file built anew from the
// rows under the index lock while the others wait (cdx.h). Refused with the message
// when the file cannot be recovered so; a no-op when another user already has.
void recover(index_state& s) {
  cdx_file& f = *s.file;
  const auto refused = [&] { return table_error(damaged_index_message(s.table)); };
  if (!s.rows) throw refused();
  try {
    if (!f.begin_recovery()) return;
  } catch (const index_damaged&) {
    throw refused();
  }
  s.rebuilding = true;
  try {
    s.rows->reindex();  // each tag's keys go to recover_tag (cdx_entries::load)
  } catch (...) {
    s.rebuilding = false;
    f.end_recovery(false);
    throw;
  }
  s.rebuilding = false;
  try {
    f.end_recovery(true);
  } catch (const index_damaged&) {
    throw refused();
  }
}

// The entries of one tag of a .cdx, as a work area's tag_store. Positioning keeps
// a cursor, so walking entry after entry reads a leaf once.
class cdx_entries final : public tag_store {
 public:
  cdx_entries(std::shared_ptr<index_state> s, cdx_tag& t)
      : s_(std::move(s)), tag_(&t), cur_(std::make_unique<cdx_cursor>(t)) {}

  const std::shared_ptr<index_state>& state() const { return s_; }

  void flush() override { s_->file->sync(); }
  void begin_row() override {
    guard([&] { s_->file->begin_group(); });
  }
  void end_row(bool ok) override { s_->file->end_group(ok); }
  void begin_new_rows() override {
    guard([&] { s_->file->begin_batch(); });
  }
  void end_new_rows(bool ok) override { s_->file->end_batch(ok); }
  void begin_changed_rows() override {
    guard([&] { s_->file->begin_batch(); });
  }
  void end_changed_rows(bool ok) override { s_->file->end_batch(ok, !ok); }
  void begin_still_row() override {
    guard([&] { s_->file->begin_group(false); });
  }
  void begin_read() override {
    guard([&] { s_->file->begin_reading(); });
  }
  void end_read() override { s_->file->end_reading(); }
  void mismatch(const tag_entry& e, const std::string& tag,
                const std::function<bool()>& agrees) override {
    guard([&] {
      s_->file->begin_reading();
      struct end {
        cdx_file* f;
        ~end() { f->end_reading(); }
      } done{s_->file.get()};
      // Gone from the tag: another user changed the row since the tag was read.
      if (!place(e) || !at(e)) return;
      if (!agrees())
        throw table_error(damaged_index_message(s_->table) + " (tag " + upper(tag) + ")");
    });
  }

  void load(std::vector<tag_entry> sorted) override {
    guard([&] {
      key_batch b(tag_->key_len());
      b.reserve(sorted.size());
      for (const tag_entry& e : sorted) b.add(e.key, e.recno);
      if (s_->file->recovering()) {
        s_->file->recover_tag(*tag_, b);
        return;
      }
      cdx_tag_def def{tag_->name(),    tag_->key_expr(), tag_->for_expr(),  tag_->key_kind(),
                      tag_->key_len(), tag_->unique(),   tag_->candidate(), tag_->descending()};
      tag_ = &s_->file->add_tag(def, b);
      cur_ = std::make_unique<cdx_cursor>(*tag_);
    });
  }
  void insert(const tag_entry& e) override {
    guard([&] { tag_->insert(e.key, e.recno); });
  }
  bool insert_together(std::span<tag_store* const> stores,
                       std::span<const tag_entry> entries) override {
    // Exclusive use holds entries back in batches: nothing to gain together.
    if (!s_->file->shared()) return false;
    std::vector<const cdx_entries*> of;
    of.reserve(stores.size());
    for (tag_store* t : stores) {
      const auto* c = dynamic_cast<const cdx_entries*>(t);
      if (!c || c->s_ != s_) return false;
      of.push_back(c);
    }
    guard([&] {
      // The tags as they are now (a rebuild after damage makes them anew).
      std::vector<cdx_file::row_entry> rows;
      rows.reserve(of.size());
      for (size_t i = 0; i < of.size(); ++i) rows.push_back({of[i]->tag_, entries[i].key, entries[i].recno});
      s_->file->insert_each(rows);
    });
    return true;
  }
  bool remove(const tag_entry& e) override {
    return guard([&] { return tag_->remove(e.key, e.recno); });
  }
  void remove_sorted(const key_batch& sorted) override {
    guard([&] { tag_->remove_sorted(sorted); });
  }
  void insert_sorted(const key_batch& sorted) override {
    guard([&] {
      for (size_t i = 0; i < sorted.size(); ++i) tag_->insert(sorted.key(i), sorted.recno(i));
    });
  }
  bool unique_keys() const override { return tag_->unique() || tag_->candidate(); }
  size_t size() const override {
    return guard([&] {
      size_t n = 0;
      for (bool ok = cur_->first(); ok; ok = cur_->next()) ++n;
      return n;
    });
  }
  std::optional<tag_entry> lower_bound(const tag_entry& e) const override {
    return guard([&] { return place(e) ? here() : std::nullopt; });
  }
  std::optional<tag_entry> after(const tag_entry& e) const override {
    return guard([&]() -> std::optional<tag_entry> {
      if (!at(e)) {
        if (!place(e)) return std::nullopt;
        if (!at(e)) return here();  // the first entry >= e is above it
      }
      return cur_->next() ? here() : std::nullopt;
    });
  }
  std::optional<tag_entry> before(const tag_entry& e) const override {
    return guard([&]() -> std::optional<tag_entry> {
      if (at(e) || place(e)) return cur_->prev() ? here() : std::nullopt;
      return cur_->last() ? here() : std::nullopt;
    });
  }
  std::optional<tag_entry> first() const override {
    return guard([&] { return cur_->first() ? here() : std::nullopt; });
  }
  std::optional<tag_entry> last() const override {
    return guard([&] { return cur_->last() ? here() : std::nullopt; });
  }
  void walk(const tag_entry& e,
            const std::function<bool(std::string_view, uint32_t)>& fn) const override {
    // The entry last given to fn: a walk resumed after a rebuild gives none twice.
    std::string key;
    uint32_t recno = 0;
    bool given = false;
    guard([&] {
      bool ok = given ? place({key, recno}) && (!at({key, recno}) || cur_->next()) : place(e);
      while (ok) {
        key.assign(cur_->key());
        recno = cur_->recno();
        given = true;
        if (!fn(key, recno)) return;
        ok = cur_->next();
      }
    });
  }
  bool persistent() const override { return true; }
  void reopen(area& a) override {
    // Replaces this store: nothing of it is touched after the call.
    if (auto* dbf = dynamic_cast<dbf_store*>(&a.data())) open_cdx_orders(a, dbf->storage());
  }

 private:
  // Runs a step. Damage of the file is mended by rebuilding every tag from the rows
  // (exclusive use), after which the step runs again, or refused with the message.
  // In shared use an update that a stopped writer left is recovered (every tag from
  // the rows), and the step runs again.
  template <class F>
  auto guard(F&& step) const -> decltype(step()) {
    bool abandoned = false;
    try {
      return step();
    } catch (const index_abandoned&) {
      if (s_->rebuilding) throw table_error(damaged_index_message(s_->table));
      abandoned = !s_->owner;
    } catch (const index_damaged&) {
      if (!s_->owner || s_->rebuilding) throw table_error(damaged_index_message(s_->table));
    }
    if (abandoned) {
      recover(*s_);
      try {
        return step();
      } catch (const index_damaged&) {
        throw table_error(damaged_index_message(s_->table));
      }
    }
    s_->rebuilding = true;
    try {
      s_->file->clear();
      s_->owner->reindex();
    } catch (...) {
      s_->rebuilding = false;
      throw;
    }
    s_->rebuilding = false;
    try {
      return step();
    } catch (const index_damaged&) {
      throw table_error(damaged_index_message(s_->table));
    }
  }
  bool at(const tag_entry& e) const {
    return cur_->valid() && cur_->recno() == e.recno && cur_->key() == e.key;
  }
  std::optional<tag_entry> here() const {
    if (!cur_->valid()) return std::nullopt;
    return tag_entry{std::string(cur_->key()), cur_->recno()};
  }
  // The cursor on the first entry >= e in the order of tag_entry (a key shorter than
  // the key length sorts before every key it starts, a longer one after them).
  bool place(const tag_entry& e) const {
    const size_t len = static_cast<size_t>(tag_->key_len());
    if (e.key.size() < len) return cur_->seek(e.key);
    if (e.key.size() == len) return cur_->seek(e.key, e.recno);
    std::string_view cut = std::string_view(e.key).substr(0, len);
    if (cur_->seek_last(cut)) return cur_->next();
    return cur_->first();
  }

  std::shared_ptr<index_state> s_;
  cdx_tag* tag_;
  std::unique_ptr<cdx_cursor> cur_;
};

std::string cdx_path_of(filesystem& fs, const std::string& dbf_path) {
  std::filesystem::path p(dbf_path);
  std::string stem = p.stem().string();
  std::filesystem::path folder = p.parent_path();
  auto join = [&](const std::string& name) {
    return folder.empty() ? name : (folder / name).generic_string();
  };
  if (&fs == &disk()) {
    if (auto found = base::find_file(folder.empty() ? "." : folder, stem + ".cdx")) {
      return folder.empty() ? found->filename().string() : found->generic_string();
    }
  }
  for (const std::string& name :
       {stem + ".cdx", stem + ".CDX", lower(stem) + ".cdx", upper(stem) + ".CDX"}) {
    if (fs.exists(join(name))) return join(name);
  }
  return join(stem + ".cdx");
}

// The index behind the area's tags, when it has one.
std::shared_ptr<index_state> state_of(area& a) {
  for (const auto& o : a.orders()) {
    if (auto* e = dynamic_cast<cdx_entries*>(&o->entries())) return e->state();
  }
  return nullptr;
}

std::shared_ptr<index_state> state_for(area& a, std::shared_ptr<cdx_file> f, dbf_store* dbf) {
  auto s = std::make_shared<index_state>();
  if (dbf) {
    s->link = std::make_unique<dbf_link>(*dbf);
    f->link(s->link.get());
  }
  s->file = std::move(f);
  s->table = dbf ? dbf->name() : a.alias();
  if (dbf && dbf->exclusive() && !dbf->read_only()) s->owner = &a;
  if (dbf && !dbf->exclusive() && !dbf->read_only()) s->rows = &a;
  return s;
}

struct prepared {
  cdx_tag* tag;
  tag_def def;
};

// Reads the definitions of the file's tags, compiled against the area, and (with
// probe) reads each tree at both ends. Throws index_damaged when the file does not hold.
std::vector<prepared> prepare(area& a, cdx_file& f, bool probe = true) {
  std::vector<prepared> out;
  for (cdx_tag* t : f.tags()) {
    tag_def d;
    d.name = lower(t->name());
    d.key = t->key_expr();
    d.for_expr = t->for_expr();
    d.unique = t->unique();
    d.descending = t->descending();
    expr e = [&] {
      try {
        return expr::compile(d.key, a);
      } catch (const index_damaged&) {
        throw;
      } catch (const table_error& x) {
        // A column renamed or garbled: named with the table and the tag.
        throw table_error("Tag " + t->name() + " of table " + upper(a.alias()) + " cannot be used: " + x.what());
      }
    }();
    d.key_kind = e.type().kind;
    d.key_len = t->key_len();
    if (d.key_kind == value::kind::null ||
        (d.key_kind != value::kind::text && key_width(e.type()) != d.key_len))
      throw index_damaged("Index file " + f.path() + " is damaged (tag " + t->name() +
                          ": its key length does not fit its expression)");
    d.key_fn = [e](const area& row) { return e.eval(row); };
    d.key_fn_is_key = true;
    t->set_key_kind(d.key_kind);
    if (probe) {
      cdx_cursor c(*t);
      c.first();
      c.last();
    }
    out.push_back({t, std::move(d)});
  }
  return out;
}

void attach(area& a, const std::shared_ptr<index_state>& s, std::vector<prepared>& tags) {
  for (prepared& p : tags) a.add_order(p.def, std::make_unique<cdx_entries>(s, *p.tag), false);
}

// The recovery of a stopped writer's update met at opening (shared use): the tags
// attached without reading their trees, then built anew from the rows. False when
// another user recovered it meanwhile (nothing attached). sealed_too: a sealed file
// is recovered as well.
bool recover_at_opening(area& a, index_state& s, bool sealed_too = false) {
  cdx_file& f = *s.file;
  const auto refused = [&] { return table_error(damaged_index_message(s.table)); };
  try {
    if (!f.begin_recovery(sealed_too)) return false;
  } catch (const index_damaged&) {
    throw refused();
  }
  s.rebuilding = true;
  try {
    std::vector<prepared> tags = prepare(a, f, false);
    attach(a, s.shared_from_this(), tags);
    a.reindex();
  } catch (const index_damaged&) {
    s.rebuilding = false;
    f.end_recovery(false);
    throw refused();
  } catch (...) {
    s.rebuilding = false;
    f.end_recovery(false);  // a damaged row or column: its own message
    throw;
  }
  s.rebuilding = false;
  try {
    f.end_recovery(true);
  } catch (const index_damaged&) {
    throw refused();
  }
  return true;
}

}  // namespace

std::string damaged_index_message(const std::string& table) {
  return "Index of table " + table + " is damaged: run Re-Indexing";
}

void open_cdx_orders(area& a, filesystem& fs) {
  auto* dbf = dynamic_cast<dbf_store*>(&a.data());
  if (!dbf || !dbf->structural_cdx()) return;
  const std::string path = cdx_path_of(fs, dbf->path());
  if (!fs.exists(path)) return;
  const bool exclusive = dbf->exclusive();
  const bool writable = exclusive && !dbf->read_only();
  const std::string& table = dbf->name();
  std::shared_ptr<cdx_file> f;
  std::vector<prepared> tags;
  try {
    f = cdx_file::open(
        fs.open(path, dbf->read_only() ? open_mode::read_only : open_mode::read_write), !exclusive);
  } catch (const index_damaged&) {
    // Without a readable tag directory the tags are not known, so nothing can be rebuilt.
    throw table_error(damaged_index_message(table));
  }
  std::shared_ptr<index_state> s = state_for(a, f, dbf);
  // An index the table has moved past (a stop part way, a copy from another time,
  // rows written by a program that ignores it) is not walked. A writer stopped part
  // way (in shared use, also while the tags are read here) is recovered from.
  bool stale = false;
  for (int stops = 0;; ++stops) {
    const index_standing standing = f->standing();
    if (standing == index_standing::abandoned && s->rows && stops < 16) {
      if (recover_at_opening(a, *s)) return;
      continue;  // another user recovered it meanwhile
    }
    stale = standing == index_standing::stale || standing == index_standing::abandoned;
    if (stale) break;
    try {
      tags = prepare(a, *f);
    } catch (const index_abandoned&) {
      if (s->rows && stops < 16) continue;
      stale = true;
    } catch (const index_damaged&) {
      stale = true;
    }
    break;
  }
  if (!stale) {
    attach(a, s, tags);
    return;
  }
  if (!writable) throw table_error(damaged_index_message(table));
  // Rebuilt under the same definitions from the rows.
  std::vector<cdx_tag_def> defs;
  for (cdx_tag* t : f->tags()) {
    expr e = expr::compile(t->key_expr(), a);
    defs.push_back({t->name(), t->key_expr(), t->for_expr(), e.type().kind, t->key_len(),
                    t->unique(), t->candidate(), t->descending()});
  }
  s.reset();
  f.reset();
  f = cdx_file::create(fs.create(path), false);
  s = state_for(a, f, dbf);
  for (const cdx_tag_def& d : defs) f->add_tag(d, key_batch(d.key_len));
  tags = prepare(a, *f);
  attach(a, s, tags);
  a.reindex();
}

void recover_cdx_tags(filesystem& fs, const std::string& table_path) {
  area a("recover_cdx", dbf_store::open(fs, table_path, false));
  auto* dbf = dynamic_cast<dbf_store*>(&a.data());
  if (!dbf->structural_cdx()) return;
  const std::string path = cdx_path_of(fs, dbf->path());
  if (!fs.exists(path)) return;
  std::shared_ptr<cdx_file> f;
  try {
    f = cdx_file::open(fs.open(path, open_mode::read_write), true);
  } catch (const index_damaged&) {
    throw table_error(damaged_index_message(dbf->name()));
  }
  std::shared_ptr<index_state> s = state_for(a, f, dbf);
  recover_at_opening(a, *s, true);
}

order& index_on(area& a, filesystem& fs, tag_def def) {
  if (def.key.empty() || def.key_fn || def.for_fn)
    throw table_error("Tag " + def.name + " of an index file needs a key expression");
  auto* dbf = dynamic_cast<dbf_store*>(&a.data());
  std::shared_ptr<index_state> s = state_of(a);
  if (!s) {
    std::shared_ptr<cdx_file> f;
    if (!dbf) throw table_error("Only tables keep their tags in an index file, not " + a.alias());
    const std::string path = cdx_path_of(fs, dbf->path());
    const bool shared = !dbf->exclusive();
    if (fs.exists(path) && dbf->structural_cdx()) {
      f = cdx_file::open(fs.open(path, open_mode::read_write), shared);
    } else {
      if (shared)
        throw table_error("Table " + dbf->name() + " must be open exclusively to create its index");
      f = cdx_file::create(fs.create(path), false);
      dbf->set_structural_cdx(true);
    }
    s = state_for(a, std::move(f), dbf);
  }
  expr e = expr::compile(def.key, a);
  const expr_type& type = e.type();
  int len = key_width(type);
  if (type.kind == value::kind::null || len < 1 || len > 240)
    throw table_error("Key of tag " + def.name + " cannot be indexed");
  const cdx_tag_def wanted{def.name, def.key,    def.for_expr, type.kind,
                         len,      def.unique, false,        def.descending};
  cdx_tag* t = nullptr;
  try {
    t = &s->file->add_tag(wanted, key_batch(len));
  } catch (const index_damaged&) {
    if (!s->owner) throw table_error(damaged_index_message(s->table));
    s->file->clear();
    a.reindex();
    t = &s->file->add_tag(wanted, key_batch(len));
  }
  return a.add_order(std::move(def), std::make_unique<cdx_entries>(s, *t), true);
}

}  // namespace vemo::table

namespace vemo::table {

namespace {

// The index file beside a table file, in the case of its extension.
std::string index_path(const std::string& table_path) {
  std::filesystem::path p(table_path);
  std::string ext = p.extension().string();
  bool upper = !ext.empty() && ext[1] == 'D';
  return p.replace_extension(upper ? ".CDX" : ".cdx").string();
}

}  // namespace

void write_index(area& a, const std::string& table_path, const std::vector<tag_def>& tags) {
  auto cdx = cdx_file::create(disk().create(index_path(table_path)), false);
  for (const tag_def& def : tags) {
    order& o = a.add_order(def);
    key_batch keys(o.key_len());
    a.set_order("");
    a.scan([&](area& r) { keys.add(o.key_any(r), r.recno()); });
    keys.sort();
    cdx_tag_def d;
    d.name = def.name;
    d.key_expr = def.key;
    d.kind = o.key_kind();
    d.key_len = o.key_len();
    cdx->add_tag(d, keys);
  }
  cdx.reset();
  if (auto* dbf = dynamic_cast<dbf_store*>(&a.data())) dbf->set_structural_cdx(true);
}

}  // namespace vemo::table
