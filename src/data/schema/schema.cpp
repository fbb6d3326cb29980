/*
 * Carries out the structure steps on table files: finding a table or folder, creating or copying a
 * table, adding a column and changing its width. Creation steps return false as soon as the
 * session finds the name, while column steps read the width on a shared opening and go on only
 * when work is due. The session's open areas are the shared state, so steps close their table's
 * area before opening the file directly. The returned bool tells callers such as maker whether
 * follow-up work like indexing is needed.
 */
#include "data/schema/schema.h"

#include <algorithm>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "table/alter.h"
#include "table/file.h"
#include "table/index.h"

namespace vemo::data {

namespace fs = std::filesystem;
using table::table_error;

table::structure layout(const std::vector<column>& cols) {
  table::structure st;
  for (const auto& c : cols) {
    int len = c.len;
    // Lets a definition leave out the length where the type fixes it: {"a_date", 'D'} arrives with
    // 0 and becomes 8. For other types a 0 stays 0, so C and N columns must state their length.
    if (len == 0) len = c.type == 'D' ? 8 : c.type == 'L' ? 1 : c.type == 'M' ? 10 : 0;
    st.add(c.name, c.type, len, c.dec);
  }
  return st;
}

std::string host_folder(const table::session& s, std::string_view folder) {
  std::string rel(folder);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  while (!rel.empty() && rel.back() == '/') rel.pop_back();
  fs::path root(s.program_folder());
  if (rel.empty()) return root.string();
  base::confine(root, folder);  // a stored name never leads outside the program folder
  if (auto found = base::find_file(root, rel)) return found->string();
  // Keep the components that exist as they are on disk.
  fs::path at = root;
  fs::path rest(rel);
  for (auto it = rest.begin(); it != rest.end(); ++it) {
    auto hit = base::find_file(at, it->string());
    if (!hit) {
      for (; it != rest.end(); ++it) at /= *it;
      // The inner loop has already brought it to the end; without the break the outer loop would
      // advance past it.
      break;
    }
    at = *hit;
  }
  return at.string();
}

namespace {

// Cuts an extension from a plain name, so billmst.dbf becomes billmst. A name with a slash or
// backslash keeps everything, since its dot may belong to a folder.
std::string bare(std::string_view name) {
  std::string n = base::alltrim(name);
  if (auto dot = n.rfind('.'); dot != std::string::npos && n.find('/') == std::string::npos &&
                               n.find('\\') == std::string::npos)
    n.erase(dot);
  return n;
}

std::string located(const table::session& s, std::string_view name) {
  auto path = s.locate(name);
  if (!path) throw table_error("Table " + std::string(name) + " not found");
  return *path;
}

table::field as_field(const column& c) {
  table::field f;
  f.name = base::upper(c.name);
  f.type = c.type;
  f.len = c.len;
  f.dec = c.dec;
  return f;
}

int shared_width(const std::string& path, std::string_view column) {
  auto t = table::open_table_file(table::disk(), path, false, true);
  return t->layout().width(column);
}

}  // namespace

int width_of(table::session& s, std::string_view table, std::string_view column) {
  return shared_width(located(s, table), column);
}

std::optional<table::field> field_of(table::session& s, std::string_view table,
                                     std::string_view column) {
  auto t = table::open_table_file(table::disk(), located(s, table), false, true);
  const int i = t->layout().find(column);
  if (i < 0) return std::nullopt;
  return t->layout()[static_cast<size_t>(i)];
}

bool create_by_copy(table::session& s, std::string_view folder, std::string_view name,
                    const table::structure& cols) {
  if (s.exists(name)) return false;
  std::string scratch = (fs::path(s.program_folder()) / "abc.dbf").string();
  s.close("abc");
  {
    auto abc = table::create_table(scratch, cols, table::table_format::vfp);
    table::copy_table(*abc, table::disk(),
                      (fs::path(host_folder(s, folder)) / (bare(name) + ".dbf")).string(),
                      table::table_format::older);
  }
  s.close_all();
  return true;
}

bool create_directly(table::session& s, std::string_view folder, std::string_view name,
                     const table::structure& cols, bool keep_others) {
  if (s.exists(name)) return false;
  s.close(bare(name));
  table::create_table((fs::path(host_folder(s, folder)) / (bare(name) + ".dbf")).string(), cols,
                      table::table_format::vfp);
  if (keep_others)
    s.close(bare(name));
  else
    s.close_all();
  return true;
}

bool copy_sister(table::session& s, std::string_view folder, std::string_view sister,
                 std::string_view name) {
  if (s.exists(name)) return false;
  std::string target = (fs::path(host_folder(s, folder)) / (bare(name) + ".dbf")).string();
  {
    auto from = table::open_table_file(table::disk(), located(s, sister), false, true);
    table::copy_table(*from, table::disk(), target, table::table_format::older);
  }
  auto& copy = s.use(target, bare(name), true);
  // Record numbers start at 1, and deleting only marks a row, so reccount stays the same during
  // the loop. An empty sister means no pass at all.
  for (uint32_t r = 1; r <= copy.reccount(); ++r) {
    copy.go(r);
    copy.delete_row();
  }
  s.close(bare(name));
  return true;
}

bool copy_from_template(table::session& s, std::string_view folder, std::string_view name,
                        bool index) {
  if (s.exists(name)) return false;
  fs::path from = host_folder(s, "data");
  fs::path to = host_folder(s, folder);
  std::string n = bare(name);
  if (!base::find_file(from, n + ".dbf"))
    throw table_error("Table " + n + " is missing from the template folder data");
  for (const char* ext : {".dbf", ".fpt", ".dbt", ".cdx"}) {
    if (!index && std::string_view(ext) == ".cdx") continue;
    auto src = base::find_file(from, n + ext);
    if (!src) continue;
    std::error_code ec;
    // The table was not found, but a stray memo or index file of that name may be left in the
    // folder; overwriting keeps it from being paired with the new data file.
    fs::copy_file(*src, to / src->filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) throw base::failure("Cannot copy " + src->string() + ": " + ec.message());
  }
  return true;
}

bool add_column(table::session& s, std::string_view table, const column& col,
                const table::value& initial, fill where) {
  std::string path = located(s, table);
  s.close(bare(table));
  // Tested on a shared reading: a table that has the column needs no exclusive use.
  if (shared_width(path, col.name) != 0) return false;
  auto t = table::open_table_file(table::disk(), path, true);
  // Tested again under the exclusive opening, because another user may have added the column since
  // the shared reading.
  if (t->layout().width(col.name) != 0) return false;
  table::add_column(*t, as_field(col), where == fill::every_row ? initial : table::value());
  // The direct handle is released before the session opens the same file. An empty table has no
  // row to fill, so the value is then dropped.
  if (where == fill::current_row && !initial.is_null() && t->count() > 0) {
    t.reset();
    auto& a = s.use(path, bare(table), true);
    a.go_top();
    if (!a.eof()) a.replace(col.name, initial);
    s.close(bare(table));
  }
  return true;
}

bool widen(table::session& s, std::string_view table, const column& col, widen_when test,
           int old_width) {
  std::string path = located(s, table);
  s.close(bare(table));
  // A missing column has width 0. That counts as narrower, so the column is added below, but it
  // never matches exactly, which rejects an old width of 0. For a new length of 6 under narrower,
  // width 5 is due and width 6 is not.
  auto due = [&](int w) {
    return test == widen_when::narrower ? w < col.len : w == old_width && old_width != 0;
  };
  if (!due(shared_width(path, col.name))) return false;
  auto t = table::open_table_file(table::disk(), path, true);
  int w = t->layout().width(col.name);
  if (!due(w)) return false;
  if (w == 0) {
    table::add_column(*t, as_field(col));
    return true;
  }
  table::change_column(*t, col.name, col.type, col.len, col.dec);
  // Keys on the column change their width: the tags are made again.
  bool indexed = t->structural_cdx();
  t.reset();
  if (indexed) {
    auto& a = s.use(path, bare(table), true);
    // The definitions are copied out first, because index_on works on the same area whose list of
    // orders is being walked.
    std::vector<table::tag_def> defs;
    for (const auto& o : a.orders()) {
      table::tag_def d = o->def();
      d.key_fn = nullptr;  // a tag read from the index carries its compiled key too
      d.key_len = 0;
      defs.push_back(std::move(d));
    }
    for (auto& d : defs) table::index_on(a, table::disk(), std::move(d));
    s.close(bare(table));
  }
  return true;
}

}  // namespace vemo::data
