#pragma once
// The open tables and cursors of one user's run, by alias (case-insensitive).
//
// Bare table names are found through the search path: the program folder first,
// then each folder of the path, in order. Folder and file names are matched
// case-insensitively on disk, since data folders come from Windows ("ACTMST.DBF"
// answers to actmst). A name with a folder (either slash) is taken relative to the
// program folder, or as it stands when absolute, and not searched. A name without
// an extension means <name>.dbf; "sysinfo.ini" names its file in full.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"
#include "table/cursor.h"
#include "table/store.h"

namespace vemo::table {

// Opens a table file as a store, shared or exclusive. Throws table_error, also
// when exclusive use is refused because another user has the table open.
using store_opener = std::function<std::unique_ptr<store>(const std::string& path, bool exclusive)>;

class session {
 public:
  // `open` opens table files; without it the session opens them with dbf_store on disk().
  explicit session(std::string program_folder, store_opener open = {});
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  const std::string& program_folder() const { return program_; }
  // Replaces the search path: folders relative to the program folder (or absolute),
  // written with either slash, separated by ';' or ','. Empty clears it.
  void set_path(std::string_view folders);
  const std::vector<std::string>& path() const { return path_; }

  // The file of a table by the rules above; nullopt when there is none.
  std::optional<std::string> locate(std::string_view name) const;
  bool exists(std::string_view name) const { return locate(name).has_value(); }

  // Opens a table under `alias` (default: its file name without extension) and
  // selects it. An area already under that alias is closed first (and stays closed
  // when the opening fails); the same file may be open under several aliases.
  // Throws table_error when the table is not found or the store refuses it.
  area& use(std::string_view name, std::string_view alias = {}, bool exclusive = false);
  // Opens a table alone as use() does, asking once: null (and no area under
  // `alias`) when another user holds it. A probe whether a table is free, which
  // waits for nobody.
  area* try_use(std::string_view name, std::string_view alias);
  // A new empty cursor (replacing an area of that alias) with the given columns.
  area& create_cursor(std::string_view alias, structure layout);
  // An area over a store of the caller's.
  area& attach(std::string_view alias, std::unique_ptr<store> data);

  area* find(std::string_view alias) const;
  bool used(std::string_view alias) const { return find(alias) != nullptr; }
  // Throws table_error when no area has the alias.
  area& select(std::string_view alias);
  area& current();
  // The selected area, or null when none is.
  area* current_or_none() const { return current_; }
  // Closing an area syncs its table, memo and index files (area::flush).
  void close(std::string_view alias);
  void close_all();
  // Closes every area but those whose alias is in `keep` (the areas of the windows
  // under a form that closes the tables it leaves).
  void close_all_but(const std::vector<std::string>& keep);
  // The aliases of the open areas, oldest first.
  std::vector<std::string> aliases() const;
  // Syncs every open table with its memo and index files (area::sync), so what was
  // written is on disk: one sync per unit of user work (a document saved with all
  // its rows, in every table it touched), never one per row. Tries every area and
  // throws the first table_error.
  void sync_all();

  bool exact() const { return exact_; }
  void set_exact(bool on) { exact_ = on; }
  retry_policy retry() const { return retry_; }
  void set_retry(retry_policy r) { retry_ = r; }

  // Positions `child` by seeking parent's key_expr in the child's current order
  // whenever `parent` moves.
  void set_relation(std::string_view parent, std::string_view key_expr, std::string_view child);

 private:
  std::unique_ptr<area>* slot(std::string_view alias);
  area& add(std::string_view alias, std::unique_ptr<store> data);
  // use() with `attempts` tries while another user holds the table.
  area& open(std::string_view name, std::string_view alias, bool exclusive, int attempts);

  std::string program_;
  store_opener open_;
  std::vector<std::string> path_;
  std::vector<std::unique_ptr<area>> areas_;
  area* current_ = nullptr;
  bool exact_ = false;
  retry_policy retry_;
};

// The session's exact setting for the length of a scope: set on construction, the
// setting before put back on every way out, an exception included.
class exact_scope {
 public:
  exact_scope(session& s, bool on) : s_(s), before_(s.exact()) { s.set_exact(on); }
  ~exact_scope() { s_.set_exact(before_); }
  exact_scope(const exact_scope&) = delete;
  exact_scope& operator=(const exact_scope&) = delete;

 private:
  session& s_;
  bool before_;
};

}  // namespace vemo::table
