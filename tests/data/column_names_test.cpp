// Every column name the routines write or read, held against the installation's
// template: a routine's column that the year's (or the program folder's) table
// lacks is found here, not on a user's year where the value is lost.
//
// The sources under src/ are read as text. In each file, the names of the
// template's tables written as literals tell which tables the file works on; each
// literal shaped like a column name ("im_agtcom", "ID_FREE") whose prefix (up to
// the first "_") begins columns of one of those tables must be a column of one of
// them. A column written ({"id_rate", v} of a change list, a replace) whose target
// the source tells, by the table its statement names or the area or row list it
// writes through (`auto& st = s.use("saletrn")` ... `st.append(...)`), must be a
// column of that table: billdata having it does not pass saletrn lacking it. A new
// routine, a new column or a new table is taken in as it is written. The copies of
// the sales layout are held against their sisters' widths too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/ladder.h"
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

// A string literal of a source, the statement it stands in (counted by ";"), and
// whether it stands as a written column: the name of a pair that begins a brace
// ({"im_num", v}, as table::changes are written; a layout's {"name", 'C', 4} is
// not one) or of a single replace.
struct literal {
  std::string text;
  size_t statement = 0;
  bool written = false;
};

bool written_at(const std::string& src, size_t open, size_t close) {
  size_t b = open;
  while (b > 0 && std::isspace(static_cast<unsigned char>(src[b - 1]))) --b;
  size_t a = close + 1;
  while (a < src.size() && std::isspace(static_cast<unsigned char>(src[a]))) ++a;
  if (a >= src.size() || src[a] != ',') return false;
  ++a;
  while (a < src.size() && std::isspace(static_cast<unsigned char>(src[a]))) ++a;
  if (a < src.size() && src[a] == '\'') return false;
  if (b > 0 && src[b - 1] == '{') return true;
  const std::string_view call = "replace(";
  return b >= call.size() && src.compare(b - call.size(), call.size(), call) == 0;
}

// The string literals of a C++ source, comments skipped; `texts` gets the text of
// each statement, numbered on from its size.
std::vector<literal> literals(const std::string& src, std::vector<std::string>& texts) {
  std::vector<literal> out;
  size_t statement = texts.size(), from = 0;
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == ';') {
      texts.push_back(src.substr(from, i - from));
      from = i + 1;
      ++statement;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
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
               (i == 0 ||
                !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      const size_t open = src.find('(', i);
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t end = src.find(close, open);
      if (end == std::string::npos) break;
      i = end + close.size() - 1;
    } else if (c == '"') {
      const size_t open = i;
      std::string lit;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] == '\\') {
          lit += src[i];
          ++i;
        }
        lit += src[i];
      }
      out.push_back({std::move(lit), statement, i < src.size() && written_at(src, open, i)});
    }
  }
  texts.push_back(src.substr(std::min(from, src.size())));
  return out;
}

// The areas and row lists a statement ties to a table by name: `auto& a =
// s.use("saletrn")`, `area& st = p.table("saletrn")`, `table_writes w{"saletrn"}`.
void bindings(const std::string& statement, const std::set<std::string>& tables,
              std::map<std::string, std::string>& out) {
  if (std::none_of(tables.begin(), tables.end(), [&](const std::string& t) {
        return statement.find("\"" + t + "\"") != std::string::npos;
      }))
    return;
  static const std::regex bound(R"re((\w+)\s*(?:=[^;"]*\(|\{)\s*(?:[\w:]+\s*,\s*)?"(\w+)")re");
  for (std::sregex_iterator it(statement.begin(), statement.end(), bound), end; it != end; ++it) {
    const std::string t = base::lower((*it)[2].str());
    if (tables.count(t)) out[(*it)[1].str()] = t;
  }
}

// The names a statement writes rows through: a.replace(, a->append(, put(a, ...),
// w.appends.
std::vector<std::string> writers(const std::string& statement) {
  static const std::regex call(
      R"re((\w+)\s*(?:\.|->)\s*(?:replace|append|appends|updates|last)\b|put\(\s*\*?(\w+)\s*,)re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(statement.begin(), statement.end(), call), end; it != end; ++it)
    out.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  return out;
}

// A literal shaped like a column name: a letter, then letters, digits and at
// least one "_", at most ten characters.
bool column_shaped(const std::string& s) {
  if (s.size() < 3 || s.size() > 10 || !std::isalpha(static_cast<unsigned char>(s[0])))
    return false;
  bool underscore = false;
  for (char c : s) {
    if (c == '_')
      underscore = true;
    else if (!std::isalnum(static_cast<unsigned char>(c)))
      return false;
  }
  return underscore && s.back() != '_';
}

std::string prefix_of(const std::string& column) { return column.substr(0, column.find('_') + 1); }

// One column a file names that none of its tables with columns of that prefix has,
// or that it writes to a table that lacks it.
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
    if (std::none_of(tables.begin(), tables.end(),
                     [&](const auto& t) { return t.second.count(w) > 0; }))
      skipped.insert(w);
  // A header and its source are one unit: the tables of either, the columns of both.
  struct unit_text {
    std::vector<literal> lits;
    std::vector<std::string> statements;
  };
  std::map<std::string, unit_text> units;
  for (const auto& path : files) {
    auto& u = units[(path.parent_path() / path.stem()).string()];
    for (auto& l : literals(texts[path], u.statements)) u.lits.push_back(std::move(l));
  }
  auto has_prefix = [&](const std::string& t, const std::string& p) {
    const auto& cols = tables.at(t);
    auto it = cols.lower_bound(p);
    return it != cols.end() && it->compare(0, p.size(), p) == 0;
  };
  for (const auto& [unit, text] : units) {
    const fs::path path = unit;
    const std::vector<literal>& lits = text.lits;
    const std::string file = fs::relative(path, sources).generic_string();
    std::set<std::string> used;  // the template's tables the file names
    for (const auto& l : lits)
      if (tables.count(base::lower(l.text))) used.insert(base::lower(l.text));
    std::set<std::string> seen;
    std::set<std::pair<std::string, std::string>> seen_written;
    std::map<std::string, std::string> bound;  // name -> table, as the statements so far tie them
    size_t read_to = 0;
    for (size_t i = 0; i < lits.size(); ++i) {
      const literal& l = lits[i];
      for (; read_to < l.statement; ++read_to) bindings(text.statements[read_to], used, bound);
      const std::string col = base::lower(l.text);
      if (!column_shaped(l.text) || used.count(col) || skipped.count(col)) continue;
      const std::string p = prefix_of(col);
      if (l.written) {
        // Written to the table its statement names: the last one before it with
        // columns of its prefix, else the first one after it.
        auto names_it = [&](size_t j) {
          const std::string t = base::lower(lits[j].text);
          return lits[j].statement == l.statement && used.count(t) && has_prefix(t, p);
        };
        std::optional<size_t> to;
        for (size_t j = i; j-- > 0 && lits[j].statement == l.statement;)
          if (names_it(j)) {
            to = j;
            break;
          }
        for (size_t j = i + 1; !to && j < lits.size() && lits[j].statement == l.statement; ++j)
          if (names_it(j)) to = j;
        std::string t = to ? base::lower(lits[*to].text) : std::string();
        // Else the table of the area or row list the statement writes through.
        if (t.empty())
          for (const auto& w : writers(text.statements[l.statement])) {
            auto b = bound.find(w);
            if (b != bound.end() && has_prefix(b->second, p)) t = b->second;
          }
        if (!t.empty()) {
          if (!tables.at(t).count(col) && seen_written.insert({t, col}).second)
            out.push_back({file, col, {t}});
          continue;
        }
      }
      if (!seen.insert(col).second) continue;
      std::vector<std::string> family;
      bool found = false;
      for (const auto& t : used) {
        if (!has_prefix(t, p)) continue;
        family.push_back(t);
        found = found || tables.at(t).count(col);
      }
      if (!family.empty() && !found) out.push_back({file, col, family});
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
    ADD_FAILURE() << unit << ": " << column
                  << " is found no more; take it off column_names_known.txt";
}

// The tables laid out as the sales pair hold what their sister holds: each column
// they share with it is at least as wide, in width and decimals, as the
// sister's, in the template after the upgrades.
TEST(column_names, every_copy_of_the_sales_layout_is_as_wide_as_its_sister) {
  const fs::path data = testing::top_template() / template_folder;
  auto layout_of = [&](const std::string& t) {
    return table::open_table_file(table::disk(), (data / (t + ".dbf")).string(), false, true)
        ->layout();
  };
  std::string narrow;
  for (const auto& c : copies_of_the_sales_layout()) {
    const table::structure mine = layout_of(c.table), theirs = layout_of(c.sister);
    for (const auto& f : theirs.fields()) {
      const int i = mine.find(f.name);
      if (i < 0 || f.type == '0') continue;
      const table::field& m = mine[static_cast<size_t>(i)];
      if (m.type == f.type && (m.len < f.len || m.dec < f.dec))
        narrow += "  " + c.table + "." + base::lower(f.name) + " " + m.type + "(" +
                  std::to_string(m.len) + "," + std::to_string(m.dec) + ") against " + c.sister +
                  " " + f.type + "(" + std::to_string(f.len) + "," + std::to_string(f.dec) + ")\n";
    }
  }
  EXPECT_TRUE(narrow.empty()) << "columns narrower than their sister's:\n" << narrow;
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

  // A file naming both tables: a column read is found in either; a column written
  // is held against the table written to, as its statement or area names it.
  const struct {
    const char* code;
    const char* missing;  // "column table", or empty
  } cases[] = {
      {"auto& a = s.use(\"saletrn\"); auto q = a.number(\"id_gone\");", ""},
      {"auto& a = s.use(\"saletrn\"); a.replace({{\"id_gone\", g}});", "id_gone saletrn"},
      {"area& st = p.table(\"saletrn\");\n  st.append({{\"id_qty\", q}, {\"id_gone\", g}});",
       "id_gone saletrn"},
      {"d.tables.push_back({\"saletrn\", {}, {}, {{{\"id_gone\", g}}}});", "id_gone saletrn"},
      {"ledger::table_writes w{\"saletrn\"};\n  w.appends.push_back({{\"id_gone\", g}});",
       "id_gone saletrn"},
      {"auto& b = s.use(\"billdata\"); b.replace(\"id_gone\", g);", ""},
      {"changes r = {{\"id_gone\", g}};", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    {
      std::ofstream f(root / "src" / "gst" / "post.cpp");
      f << "void post() {\n  " << c.code << "\n  s.use(\"billdata\", \"b\");\n}\n";
    }
    ms = missing_columns(root / "src", tables);
    std::string found;
    for (const auto& m : ms)
      found += m.column + " " + (m.tables.size() == 1 ? m.tables[0] : "several");
    EXPECT_EQ(found, c.missing) << listed(ms);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace vemo::data
