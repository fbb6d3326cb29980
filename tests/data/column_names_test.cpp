// Every column name the routines write or read, held against the installation's
// template: a routine's column that the year's (or the program folder's) table
// lacks is found here, not on a user's year where the value is lost.
//
// The sources under src/ are read as text. In each file, the names of the
// template's tables written as literals tell which tables the file works on; each
// literal shaped like a column name ("im_agtcom", "ID_FREE") whose prefix (up to
// the first "_") begins columns of one of those tables must be a column of one of
// them. A new routine, a new column or a new table is taken in as it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/year_tags.h"
#include "support/temp_folder.h"
#include "support/template_cache.h"
#include "table/alter.h"
#include "table/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;

// Table name (lower case) -> its columns (lower case).
using table_columns = std::map<std::string, std::set<std::string>>;

table_columns columns_of_folder(const fs::path& folder) {
  table_columns out;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string file = base::lower(e.path().filename().string());
    std::string name;
    if (file.size() > 4 && file.substr(file.size() - 4) == ".dbf")
      name = file.substr(0, file.size() - 4);
    else if (file == "sysinfo.ini")
      name = file;
    else
      continue;
    auto t = table::open_table_file(table::disk(), e.path().string(), false, true);
    auto& cols = out[name];
    for (const auto& f : t->layout().fields()) cols.insert(base::lower(f.name));
  }
  return out;
}

// The installation's tables: the program folder's and the template's year tables.
table_columns template_tables(const fs::path& program) {
  table_columns out = columns_of_folder(program / template_folder);
  for (auto& [name, cols] : columns_of_folder(program)) out[name] = cols;
  out.erase("abc");  // the scratch table of create-by-copy
  return out;
}

// The string literals of a C++ source, comments skipped.
std::vector<std::string> literals(const std::string& src) {
  std::vector<std::string> out;
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
    } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      const size_t open = src.find('(', i);
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t end = src.find(close, open);
      if (end == std::string::npos) break;
      i = end + close.size() - 1;
    } else if (c == '"') {
      std::string lit;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] == '\\') {
          lit += src[i];
          ++i;
        }
        lit += src[i];
      }
      out.push_back(std::move(lit));
    }
  }
  return out;
}

// A literal shaped like a column name: a letter, then letters, digits and at
// least one "_", at most ten characters.
bool column_shaped(const std::string& s) {
  if (s.size() < 3 || s.size() > 10 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  bool underscore = false;
  for (char c : s) {
    if (c == '_') underscore = true;
    else if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return underscore && s.back() != '_';
}

std::string prefix_of(const std::string& column) { return column.substr(0, column.find('_') + 1); }

// One column a file names that none of its tables with columns of that prefix has.
struct missing {
  std::string file, column;
  std::vector<std::string> tables;
};

// The names a source lays out as columns ("name", 'C', ...): of cursors and work
// tables when no table of the installation has them.
void laid_out(const std::string& src, std::set<std::string>& out) {
  for (size_t at = src.find("\","); at != std::string::npos; at = src.find("\",", at + 1)) {
    size_t q = at + 2;
    while (q < src.size() && src[q] == ' ') ++q;
    if (q + 2 >= src.size() || src[q] != '\'' || src[q + 2] != '\'' ||
        std::string_view("CNDLMF").find(src[q + 1]) == std::string_view::npos)
      continue;
    const size_t open = src.rfind('"', at - 1);
    if (open != std::string::npos) out.insert(base::lower(src.substr(open + 1, at - open - 1)));
  }
}

// Tag names are not columns.
std::set<std::string> tag_names() {
  std::set<std::string> out;
  for (const auto& t : year_tags()) out.insert(base::lower(t.tag));
  for (const auto& t : template_only_tags()) out.insert(base::lower(t.tag));
  for (const auto* list : {&program_tables(), &year_tables()})
    for (const auto& d : *list)
      for (const auto& t : d.tags) out.insert(base::lower(t.name));
  return out;
}

std::vector<missing> missing_columns(const fs::path& sources, const table_columns& tables) {
  std::vector<missing> out;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(sources)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::map<fs::path, std::string> texts;
  std::set<std::string> skipped = tag_names(), work;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    laid_out(texts[path] = std::string{std::istreambuf_iterator<char>(in), {}}, work);
  }
  for (const auto& w : work)
    if (std::none_of(tables.begin(), tables.end(), [&](const auto& t) { return t.second.count(w) > 0; }))
      skipped.insert(w);
  // A header and its source are one unit: the tables of either, the columns of both.
  std::map<std::string, std::vector<std::string>> units;
  for (const auto& path : files) {
    auto& lits = units[(path.parent_path() / path.stem()).string()];
    for (auto& l : literals(texts[path])) lits.push_back(std::move(l));
  }
  for (const auto& [unit, lits] : units) {
    const fs::path path = unit;
    std::set<std::string> used;  // the template's tables the file names
    for (const auto& l : lits)
      if (tables.count(base::lower(l))) used.insert(base::lower(l));
    std::set<std::string> seen;
    for (const auto& l : lits) {
      if (!column_shaped(l)) continue;
      const std::string col = base::lower(l);
      if (used.count(col) || skipped.count(col) || !seen.insert(col).second) continue;
      const std::string p = prefix_of(col);
      std::vector<std::string> family;
      bool found = false;
      for (const auto& t : used) {
        const auto& cols = tables.at(t);
        auto it = cols.lower_bound(p);
        if (it == cols.end() || it->compare(0, p.size(), p) != 0) continue;
        family.push_back(t);
        found = found || cols.count(col);
      }
      if (!family.empty() && !found)
        out.push_back({fs::relative(path, sources).generic_string(), col, family});
    }
  }
  return out;
}

std::string listed(const std::vector<missing>& ms) {
  std::string out;
  for (const auto& m : ms) {
    out += "  " + m.file + ": " + m.column + " is not a column of";
    for (const auto& t : m.tables) out += " " + t;
    out += "\n";
  }
  return out;
}

// The names found before this check was written, to be taken up one by one
// (column_names_known.txt, "unit<TAB>column"): work variables that look like
// columns, and columns a family table may lack. The list only shrinks: a name
// that is found no more must leave it.
std::set<std::pair<std::string, std::string>> known_names() {
  std::set<std::pair<std::string, std::string>> out;
  std::ifstream in(std::string(VEMO_SOURCE_DIR) + "/tests/data/column_names_known.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    out.insert({line.substr(0, tab), line.substr(tab + 1)});
  }
  return out;
}

TEST(column_names, every_column_a_routine_names_is_in_the_template) {
  const table_columns tables = template_tables(testing::top_template());
  ASSERT_GT(tables.size(), 60u);
  ASSERT_GT(tables.at("saletrn").size(), tables.at("billdata").size() / 2);
  auto known = known_names();
  std::vector<missing> fresh;
  for (auto& m : missing_columns(fs::path(VEMO_SOURCE_DIR) / "src", tables))
    if (!known.erase({m.file, m.column})) fresh.push_back(m);
  EXPECT_TRUE(fresh.empty()) << fresh.size()
                             << " column(s) named by the routines are missing from the template:\n"
                             << listed(fresh);
  for (const auto& [unit, column] : known)
    ADD_FAILURE() << unit << ": " << column << " is found no more; take it off column_names_known.txt";
}

// The check itself: a column taken out of the template's table is reported by
// file, column and table; a literal in a comment, of another shape, or of a
// prefix that none of the file's tables uses is not.
TEST(column_names, a_column_the_template_lacks_is_named_with_its_table) {
  const fs::path root = testing::fresh_folder("vemo_column_names");
  fs::create_directories(root / "src" / "gst");
  {
    std::ofstream f(root / "src" / "gst" / "post.cpp");
    f << "// \"id_gone\" in a comment\n"
         "void post(area& st) {\n"
         "  auto& a = s.use(\"saletrn\", \"x\");\n"
         "  a.replace({{\"id_qty\", q}, {\"ID_FREE\", f}, {\"id_gone\", g}});\n"
         "  a.text(\"zz_other\");  a.seek(\"id_vr+STR(id_num,5)\"); char c = '\"';\n"
         "  auto r = R\"x(\"id_raw\")x\";\n"
         "}\n";
  }
  table_columns tables = {{"saletrn", {"id_qty", "id_free", "id_vr", "id_num"}},
                          {"billdata", {"id_qty", "id_gone"}}};
  auto ms = missing_columns(root / "src", tables);
  ASSERT_EQ(ms.size(), 1u) << listed(ms);
  EXPECT_EQ(ms[0].file, "gst/post");
  EXPECT_EQ(ms[0].column, "id_gone");
  EXPECT_EQ(ms[0].tables, std::vector<std::string>{"saletrn"});

  // The file that names both tables finds the column in billdata.
  {
    std::ofstream f(root / "src" / "gst" / "post.cpp", std::ios::app);
    f << "void copy() { s.use(\"billdata\", \"b\"); }\n";
  }
  EXPECT_TRUE(missing_columns(root / "src", tables).empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace vemo::data
