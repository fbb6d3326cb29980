/*
 * Fills in an existing .xlsx file by editing the XML of its zip entries. The constructor reads the
 * sheet list, workbook-wide names and shared strings; sheets and drawings are parsed when first
 * needed and cached. Cell calls resolve a name or reference to an entry and a cell, edit that tree
 * and record the entry as changed. insert_rows also renumbers whatever refers to rows below the
 * insertion. Nothing reaches the disk until save_as, which copies the template and replaces the
 * changed entries in the copy, leaving the others as they were.
 */
#include "platform/workbook_fill.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vemo::platform {

namespace {

// Keeps the declaration, comments and processing instructions in the tree, so that an entry
// written back still has them.
constexpr unsigned xml_flags = pugi::parse_full;

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "AB12" -> column 28 (1-based), row 12; false when it is no cell reference
// (at most three letters, XFD, and seven digits, row 1048576): anything else,
// "TAXABLE" or "INVOICE1", is a name.
bool split_ref(std::string_view ref, int& col, int& row) {
  constexpr int max_col = 16384, max_row = 1048576;
  col = row = 0;
  size_t i = 0;
  if (i < ref.size() && ref[i] == '$') ++i;
  const size_t letters = i;
  while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
    // Letters and digits are counted before they are added in, so neither number can overflow on a
    // long name.
    if (i - letters == 3) return false;
    // Base 26 with digits 1 to 26 and no zero: "AB" gives 1, then 1 * 26 + 2 = 28.
    col = col * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    ++i;
  }
  if (i < ref.size() && ref[i] == '$') ++i;
  const size_t digits = i;
  while (i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i]))) {
    if (i - digits == 7) return false;
    row = row * 10 + (ref[i++] - '0');
  }
  return col > 0 && col <= max_col && row > 0 && row <= max_row && i == ref.size() && i > digits;
}

// The inverse of the column part of split_ref. The 1 is taken off because there is no zero digit:
// 28 gives 27 % 26 = 1, 'B', then 27 / 26 = 1, 'A', so "AB". Column 0 gives an empty text.
std::string col_name(int col) {
  std::string s;
  while (col > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    col = (col - 1) / 26;
  }
  return s;
}

std::string xml_text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// Read-only access to the template's archive. A failed open leaves z null, which the owner has to
// test before it calls has() or read().
struct zip_reader {
  zip_t* z = nullptr;
  explicit zip_reader(const std::string& path) {
    int err = 0;
    z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  }
  ~zip_reader() {
    if (z) zip_discard(z);
  }
  bool has(const std::string& name) const { return zip_name_locate(z, name.c_str(), 0) >= 0; }
  std::string read(const std::string& name) const {
    zip_stat_t st;
    if (zip_stat(z, name.c_str(), 0, &st) != 0) throw std::runtime_error("missing part " + name);
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) throw std::runtime_error("cannot read part " + name);
    std::string out(static_cast<size_t>(st.size), '\0');
    const auto n = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    // A short read counts as a failure too, so a caller gets the whole entry or an exception.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
      throw std::runtime_error("cannot read part " + name);
    return out;
  }
};

// Resolves "rel target" against the folder of the workbook part.
std::string part_path(std::string target) {
  // Entry names in the archive have no leading slash, so an absolute target loses its own:
  // "/xl/styles.xml" is "xl/styles.xml".
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// The local name of an element ("xdr:row" -> "row").
std::string_view local(const pugi::xml_node& n) {
  std::string_view s = n.name();
  const auto colon = s.find(':');
  return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

// The folder of a package entry ("xl/worksheets/sheet1.xml" -> "xl/worksheets").
std::string folder_of(const std::string& part) {
  const auto slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

// A relationship target resolved against the folder of its source entry.
std::string resolve_target(const std::string& source, const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::vector<std::string> parts;
  std::string dir = folder_of(source);
  for (size_t b = 0; !dir.empty() && b <= dir.size();) {
    const auto e = dir.find('/', b);
    parts.push_back(dir.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    b = e + 1;
  }
  for (size_t b = 0; b <= target.size();) {
    const auto e = target.find('/', b);
    const std::string piece = target.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if (piece == "..") {
      // A ".." above the root of the package is ignored.
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    if (e == std::string::npos) break;
    b = e + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// A cell reference of a formula: column and row, each maybe absolute ('$').
struct cell_ref {
  int col = 0, row = 0;
  bool col_abs = false, row_abs = false;
};

// Records which halves carry a '$' and leaves the numbers and sheet limits to split_ref: "$B12" is
// column 2 absolute, row 12 relative. When it returns false, r may be partly filled and must not
// be used.
bool parse_ref(std::string_view t, cell_ref& r) {
  size_t i = 0;
  r = {};
  if (i < t.size() && t[i] == '$') r.col_abs = true, ++i;
  const size_t letters = i;
  while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i]))) ++i;
  if (i == letters || i - letters > 3) return false;
  if (i < t.size() && t[i] == '$') r.row_abs = true, ++i;
  const size_t digits = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == digits || i != t.size() || i - digits > 7) return false;
  std::string plain;
  for (char c : t)
    if (c != '$') plain += c;
  return split_ref(plain, r.col, r.row);
}

std::string ref_text(const cell_ref& r) {
  return (r.col_abs ? "$" : "") + col_name(r.col) + (r.row_abs ? "$" : "") + std::to_string(r.row);
}

// '$' and '.' count as part of a word, so that "$A$1" or a dotted name reaches map_refs as one
// token.
bool ident_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

// The formula with each cell reference passed through `move` (its sheet as
// written, "" when unqualified); strings, structured references and function
// names are left alone.
using ref_mover = std::function<void(const std::string& sheet, cell_ref& r)>;
// One scan from left to right that copies what it doesn't recognise. In "Data!A5:B9" both ends
// reach `move` with the sheet "Data"; in "Data!A5+B9" the second gets "", as the '+' ends the
// qualification.
std::string map_refs(std::string_view f, const ref_mover& move) {
  std::string out;
  std::string sheet;
  bool keep_sheet = false;  // the sheet of a range's first end applies to its second
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '"') {
      const size_t b = i++;
      while (i < f.size()) {
        // A doubled quote is a quote inside the literal, not its end; otherwise the rest of the
        // text would be searched for references.
        if (f[i] == '"' && i + 1 < f.size() && f[i + 1] == '"') {
          i += 2;
        } else if (f[i++] == '"') {
          break;
        }
      }
      out.append(f.substr(b, i - b));
      keep_sheet = false;
      continue;
    }
    if (c == '[') {
      const size_t b = i;
      // Brackets nest, as in Table1[[#All],[Price]], so the copy runs to the bracket that matches
      // the first.
      int depth = 0;
      while (i < f.size()) {
        if (f[i] == '[') ++depth;
        if (f[i++] == ']' && --depth == 0) break;
      }
      out.append(f.substr(b, i - b));
      continue;
    }
    if (c == '\'') {
      const size_t b = i++;
      // The output keeps the quoted spelling, while `move` gets the plain name: 'It''s'!A1 is
      // passed as "It's".
      std::string name;
      while (i < f.size()) {
        if (f[i] == '\'' && i + 1 < f.size() && f[i + 1] == '\'') {
          name += '\'';
          i += 2;
        } else if (f[i] == '\'') {
          ++i;
          break;
        } else {
          name += f[i++];
        }
      }
      out.append(f.substr(b, i - b));
      if (i < f.size() && f[i] == '!') {
        out += '!';
        ++i;
        sheet = name;
        keep_sheet = true;
      }
      continue;
    }
    if (ident_char(c)) {
      const size_t b = i;
      while (i < f.size() && ident_char(f[i])) ++i;
      const std::string_view tok = f.substr(b, i - b);
      if (i < f.size() && f[i] == '!') {
        out.append(tok);
        out += '!';
        ++i;
        sheet = std::string(tok);
        keep_sheet = true;
        continue;
      }
      cell_ref r;
      // The test for '(' keeps functions apart from cells: LOG10 would otherwise parse as column
      // LOG, row 10.
      if ((i >= f.size() || f[i] != '(') && parse_ref(tok, r)) {
        const cell_ref was = r;
        move(keep_sheet ? sheet : std::string(), r);
        if (r.row == was.row && r.col == was.col)
          out.append(tok);  // as written
        else if (r.col == was.col)
          out.append(tok.substr(0, tok.find_first_of("0123456789"))) += std::to_string(r.row);
        else
          out += ref_text(r);
        if (i < f.size() && f[i] == ':') {
          out += ':';
          ++i;
          continue;  // the range's second end keeps the sheet
        }
      } else {
        out.append(tok);
      }
      keep_sheet = false;
      continue;
    }
    out += c;
    ++i;
    keep_sheet = false;
  }
  return out;
}

// The ranges of a "ref" or "sqref" text, each through `move` (first, last).
std::string map_ranges(std::string_view text, const std::function<void(cell_ref&, cell_ref&)>& move) {
  std::string out;
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find(' ', b);
    if (e == std::string_view::npos) e = text.size();
    const std::string_view range = text.substr(b, e - b);
    const auto colon = range.find(':');
    cell_ref first, last;
    if (!range.empty() && parse_ref(range.substr(0, colon), first) &&
        (colon == std::string_view::npos ? (last = first, true)
                                         : parse_ref(range.substr(colon + 1), last))) {
      const bool single = colon == std::string_view::npos;
      const cell_ref a = first, b = last;
      move(first, last);
      if (!out.empty()) out += ' ';
      if (first.row == a.row && first.col == a.col && last.row == b.row && last.col == b.col) {
        out.append(range);  // as written
      } else {
        out += ref_text(first);
        // A cell stays in the short form unless its ends have parted: "B5" whose last row was
        // moved to 7 is written "B5:B7".
        if (!single || first.row != last.row || first.col != last.col) out += ":" + ref_text(last);
      }
    } else if (!range.empty()) {
      if (!out.empty()) out += ' ';
      out.append(range);
    }
    b = e + 1;
  }
  return out;
}

}  // namespace

// The state behind a template. The members marked mutable are caches that reading methods fill as
// well; edits go to the cached trees, and `changed` tells save_as which of them to write.
struct workbook_template::impl {
  std::string path;
  pugi::xml_document workbook;
  // In workbook order; the first one serves references that name no sheet.
  std::vector<std::pair<std::string, std::string>> sheets;  // name, part
  std::map<std::string, std::string> names;                 // lower name -> "Sheet!$A$1"
  std::vector<std::string> shared;                          // shared strings
  // Documents stay here until the template is destroyed, because `rows` and the callers of
  // sheet_doc hold handles into them.
  mutable std::map<std::string, std::unique_ptr<pugi::xml_document>> loaded;  // part -> sheet
  // Entries to write back: sheets, but also drawings and control properties.
  std::set<std::string> changed;
  std::set<std::string> formula_cells;  // "part|A1" whose formula was replaced
  bool rows_moved = false;              // the calculation chain is dropped
  std::unique_ptr<zip_reader> zip;
  // Each sheet's <row> elements by number, made at the first cell looked up.
  mutable std::map<std::string, std::map<int, pugi::xml_node>> rows;

  // Returns the name as the workbook spells it, so that callers may give it in another letter case
  // and later compare exactly.
  const std::string& sheet_name(std::string_view sheet) const {
    for (const auto& [n, p] : sheets)
      if (lower(n) == lower(sheet)) return n;
    throw std::runtime_error("Sheet " + std::string(sheet) + " not found in " + path);
  }

  // The relationships of an entry: id -> resolved target entry.
  std::map<std::string, std::string> rels_of(const std::string& part) const {
    std::map<std::string, std::string> out;
    // For "xl/worksheets/sheet1.xml" this is "xl/worksheets/_rels/sheet1.xml.rels". A missing
    // relationship file is normal for an entry that refers to nothing, and gives an empty map.
    const std::string rels = folder_of(part) + "/_rels/" + part.substr(part.rfind('/') + 1) + ".rels";
    if (!zip->has(rels)) return out;
    pugi::xml_document doc;
    const auto text = zip->read(rels);
    if (!doc.load_buffer(text.data(), text.size())) return out;
    for (auto r : doc.child("Relationships").children("Relationship"))
      out[r.attribute("Id").value()] = resolve_target(part, r.attribute("Target").value());
    return out;
  }

  // An entry loaded for change; null when missing or no XML.
  pugi::xml_document* part_doc(const std::string& part) const {
    if (loaded.count(part)) return loaded[part].get();
    if (!zip->has(part)) return nullptr;
    auto d = std::make_unique<pugi::xml_document>();
    const auto text = zip->read(part);
    if (!d->load_buffer(text.data(), text.size(), xml_flags)) return nullptr;
    return (loaded[part] = std::move(d)).get();
  }

  const std::string& sheet_part(std::string_view sheet) const {
    for (const auto& [n, p] : sheets)
      if (lower(n) == lower(sheet)) return p;
    throw std::runtime_error("Sheet " + std::string(sheet) + " not found in " + path);
  }

  pugi::xml_document& sheet_doc(const std::string& part) const {
    auto& d = loaded[part];
    if (!d) {
      d = std::make_unique<pugi::xml_document>();
      const auto text = zip->read(part);
      if (!d->load_buffer(text.data(), text.size(), xml_flags))
        throw std::runtime_error("Damaged sheet " + part + " in " + path);
    }
    return *d;
  }

  // Sheet part and cell ("B3") of a name or reference.
  std::pair<std::string, std::string> resolve(std::string_view cell) const {
    std::string ref(cell);
    if (auto it = names.find(lower(ref)); it != names.end()) ref = it->second;
    std::string sheet;
    // The last '!' is the separator, since a quoted sheet name may contain one itself.
    if (auto bang = ref.rfind('!'); bang != std::string::npos) {
      sheet = ref.substr(0, bang);
      if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
        sheet = sheet.substr(1, sheet.size() - 2);
        // Doubled apostrophes stand for one. The search goes on behind the one kept, or four in a
        // row would shrink to one instead of two.
        for (size_t i = sheet.find("''"); i != std::string::npos; i = sheet.find("''", i + 1))
          sheet.erase(i, 1);
      }
      ref = ref.substr(bang + 1);
    }
    if (auto colon = ref.find(':'); colon != std::string::npos) ref.resize(colon);
    int col = 0, row = 0;
    if (!split_ref(ref, col, row))
      throw std::runtime_error((cell.find('!') == std::string_view::npos ? "Name " : "Cell ") +
                               std::string(cell) + " not found in " + path);
    if (sheets.empty()) throw std::runtime_error("No sheet in " + path);
    const std::string& part = sheet.empty() ? sheets.front().second : sheet_part(sheet);
    return {part, col_name(col) + std::to_string(row)};
  }

  // The <c> element of the cell, made in column order within its row when missing.
  pugi::xml_node cell_node(const std::string& part, const std::string& ref, bool create) const {
    auto& doc = sheet_doc(part);
    auto data = doc.child("worksheet").child("sheetData");
    if (!data) {
      if (!create) return {};
      throw std::runtime_error("Damaged sheet " + part + " in " + path);
    }
    int col = 0, row = 0;
    split_ref(ref, col, row);
    auto [known, fresh] = rows.try_emplace(part);
    auto& index = known->second;
    if (fresh)
      for (auto n : data.children("row")) index.emplace(n.attribute("r").as_int(), n);
    pugi::xml_node r;
    // Finds either the row itself or the first one below it, before which a new row has to go.
    const auto next = index.lower_bound(row);
    if (next != index.end() && next->first == row) {
      r = next->second;
    } else {
      if (!create) return {};
      r = next == index.end() ? data.append_child("row")
                              : data.insert_child_before("row", next->second);
      r.append_attribute("r") = row;
      // The index must learn of the new row, or the next lookup would add the same row again.
      index.emplace(row, r);
    }
    for (auto c : r.children("c")) {
      int cc = 0, cr = 0;
      split_ref(c.attribute("r").value(), cc, cr);
      if (cc == col) return c;
      // Cells ascend by column, so the first one beyond the wanted column proves that it is
      // missing and marks where it belongs.
      if (cc > col) {
        if (!create) return {};
        auto n = r.insert_child_before("c", c);
        n.append_attribute("r") = ref.c_str();
        return n;
      }
    }
    if (!create) return {};
    auto n = r.append_child("c");
    n.append_attribute("r") = ref.c_str();
    return n;
  }

  // Common start of the writing methods: finds or makes the cell and empties it. The "s" attribute
  // is left alone, so the cell keeps its formatting from the template.
  pugi::xml_node prepare(std::string_view cell) {
    auto [part, ref] = resolve(cell);
    auto c = cell_node(part, ref, true);
    // Has to be noted before the children go; save_as uses it to take the cell out of the
    // calculation chain.
    if (c.child("f")) formula_cells.insert(part + "|" + ref);
    while (auto k = c.first_child()) c.remove_child(k);
    // "t" describes the old content. Without it a cell is numeric, which suits number(); text()
    // sets its own.
    c.remove_attribute("t");
    changed.insert(part);
    return c;
  }
};

workbook_template::workbook_template(std::string path) : p_(std::make_unique<impl>()) {
  p_->path = std::move(path);
  if (!std::filesystem::exists(p_->path))
    throw std::runtime_error("File " + p_->path + " does not exist !");
  p_->zip = std::make_unique<zip_reader>(p_->path);
  // z is tested first, because has() needs an open archive.
  if (!p_->zip->z || !p_->zip->has("xl/workbook.xml"))
    throw std::runtime_error("File " + p_->path + " is not a workbook");
  const auto wb = p_->zip->read("xl/workbook.xml");
  if (!p_->workbook.load_buffer(wb.data(), wb.size(), xml_flags))
    throw std::runtime_error("File " + p_->path + " is not a workbook");

  // The workbook lists its sheets by relationship id; the entry that holds each one is found
  // through this map.
  std::map<std::string, std::string> rels;
  if (p_->zip->has("xl/_rels/workbook.xml.rels")) {
    pugi::xml_document doc;
    const auto text = p_->zip->read("xl/_rels/workbook.xml.rels");
    doc.load_buffer(text.data(), text.size());
    for (auto r : doc.child("Relationships").children("Relationship"))
      rels[r.attribute("Id").value()] = part_path(r.attribute("Target").value());
  }
  auto root = p_->workbook.child("workbook");
  for (auto s : root.child("sheets").children("sheet")) {
    auto it = rels.find(s.attribute("r:id").value());
    if (it != rels.end()) p_->sheets.emplace_back(s.attribute("name").value(), it->second);
  }
  for (auto d : root.child("definedNames").children("definedName")) {
    // Names local to a sheet may repeat from sheet to sheet, so they are left out of the lookup,
    // which knows no sheet.
    if (d.attribute("localSheetId")) continue;
    p_->names[lower(d.attribute("name").value())] = d.text().get();
  }
  if (p_->zip->has("xl/sharedStrings.xml")) {
    pugi::xml_document doc;
    const auto text = p_->zip->read("xl/sharedStrings.xml");
    doc.load_buffer(text.data(), text.size(), xml_flags);
    for (auto si : doc.child("sst").children("si")) {
      std::string s;
      // A string with mixed formatting is split into runs, each with its own text; they are joined
      // here.
      for (auto t : si.select_nodes(".//t")) s += t.node().text().get();
      // Empty strings are stored too, as cells refer to these by position.
      p_->shared.push_back(std::move(s));
    }
  }
}

workbook_template::~workbook_template() = default;

void workbook_template::text(std::string_view cell, std::string_view utf8) {
  auto c = p_->prepare(cell);
  // The text is stored in the cell itself, so the shared strings entry needs no change.
  c.append_attribute("t") = "inlineStr";
  auto t = c.append_child("is").append_child("t");
  const std::string s(utf8);
  // XML readers may drop blanks at the ends of a text unless told to keep them.
  if (!s.empty() && (s.front() == ' ' || s.back() == ' '))
    t.append_attribute("xml:space") = "preserve";
  t.text() = s.c_str();
}

void workbook_template::number(std::string_view cell, std::string_view number) {
  // Trimmed as a view and copied once (erase/assign on the string trips a false
  // -Wrestrict of GCC 12 at -O2 and above).
  const size_t b = number.find_first_not_of(' ');
  // A blank text is written as 0; "  12.50 " is written as "12.50". The digits go into the file as
  // given, with no detour through a double.
  const std::string s = b == std::string_view::npos
                            ? std::string(1, '0')
                            : std::string(number.substr(b, number.find_last_not_of(' ') + 1 - b));
  auto c = p_->prepare(cell);
  c.append_child("v").text() = s.c_str();
}

void workbook_template::formula(std::string_view cell, std::string_view f) {
  // The file format stores formulas without the leading '='.
  if (!f.empty() && f.front() == '=') f.remove_prefix(1);
  auto c = p_->prepare(cell);
  // No result is written with it; save_as asks for a full calculation when the workbook is opened.
  c.append_child("f").text() = std::string(f).c_str();
}

// Gives an empty text for a missing cell and for one without a formula. A cell that merely points
// to a shared formula has no text of its own and gives an empty one too.
std::string workbook_template::formula(std::string_view cell) const {
  auto [part, ref] = p_->resolve(cell);
  auto c = p_->cell_node(part, ref, false);
  return c ? std::string(c.child("f").text().get()) : std::string();
}

// Puts `count` copies of row `at` directly below it and moves the rows under it down. References
// are rewritten first, then the shared formulas are collected while the cells still have their old
// numbers, then rows are renumbered, copied, and the ranges and anchors adjusted. A count of zero
// or less does nothing.
void workbook_template::insert_rows(std::string_view sheet, int at, int count) {
  if (count <= 0) return;
  auto& m = *p_;
  const std::string target = m.sheet_name(sheet);
  const std::string part = m.sheet_part(sheet);
  // Row `at` itself stays. With at 5 and count 2, row 6 becomes 8, so SUM(A1:A6) turns into
  // SUM(A1:A8) while SUM(A1:A5) is unchanged.
  auto moved = [&](int row) { return row > at ? row + count : row; };
  auto of_target = [&](const std::string& ref_sheet, const std::string& own) {
    // A reference without a sheet belongs to the sheet its formula stands on.
    return lower(ref_sheet.empty() ? own : ref_sheet) == lower(target);
  };
  // Every formula of every sheet that points below the row.
  for (const auto& [name, sheet_part] : m.sheets) {
    auto& doc = m.sheet_doc(sheet_part);
    bool any = false;
    const ref_mover move = [&](const std::string& rs, cell_ref& r) {
      if (of_target(rs, name)) r.row = moved(r.row);
    };
    auto rewrite = [&](pugi::xml_node n) {
      const std::string before = n.text().get();
      const std::string after = map_refs(before, move);
      // Written back just when it differs, so that a sheet without affected formulas is not marked
      // as changed.
      if (after != before) n.text() = after.c_str(), any = true;
    };
    // Beside cell formulas this takes in those of conditional formats and data validations.
    // Matching the local name also finds elements with a namespace prefix.
    for (auto x : doc.select_nodes("//*[local-name()='f' or local-name()='formula' or "
                                   "local-name()='formula1' or local-name()='formula2']"))
      rewrite(x.node());
    if (any) m.changed.insert(sheet_part);
  }
  for (auto d : m.workbook.child("workbook").child("definedNames").children("definedName")) {
    const std::string after = map_refs(d.text().get(), [&](const std::string& rs, cell_ref& r) {
      // A defined name stands on no sheet, so here a reference without one is left alone.
      if (lower(rs) == lower(target)) r.row = moved(r.row);
    });
    d.text() = after.c_str();
  }

  auto& doc = m.sheet_doc(part);
  auto ws = doc.child("worksheet");
  auto data = ws.child("sheetData");
  if (!data) throw std::runtime_error("Damaged sheet " + part + " in " + m.path);
  // Shared formulas' masters, for the copies' own formulas.
  struct master { std::string text; int col, row; };
  // By shared index. A shared formula has its text in one cell, the master; the others carry just
  // the index and mean that text shifted by their distance from it.
  std::map<std::string, master> masters;
  for (auto r : data.children("row"))
    for (auto c : r.children("c"))
      if (auto f = c.child("f"); std::string(f.attribute("t").value()) == "shared" &&
                                 f.attribute("ref") && *f.text().get()) {
        int col = 0, row = 0;
        split_ref(c.attribute("r").value(), col, row);
        masters[f.attribute("si").value()] = {f.text().get(), col, row};
      }
  // Shifts a formula as copying a cell does: relative parts move, absolute ones stay. "B5*$C$1"
  // one row down is "B6*$C$1". The sheet makes no difference here, unlike in the rewriting above.
  auto shifted = [](const std::string& f, int dr, int dc) {
    return map_refs(f, [&](const std::string&, cell_ref& r) {
      if (!r.row_abs) r.row += dr;
      if (!r.col_abs) r.col += dc;
    });
  };
  // Stays null when the sheet has no element for row `at`; then the rows below move and no copies
  // are made.
  pugi::xml_node model;
  for (auto r : data.children("row")) {
    const int n = r.attribute("r").as_int();
    if (n == at) model = r;
    if (n <= at) continue;
    r.attribute("r") = n + count;
    for (auto c : r.children("c")) {
      int col = 0, row = 0;
      split_ref(c.attribute("r").value(), col, row);
      c.attribute("r") = (col_name(col) + std::to_string(row + count)).c_str();
      if (auto f = c.child("f"); f.attribute("ref"))
        f.attribute("ref") = map_ranges(f.attribute("ref").value(), [&](cell_ref& a, cell_ref& b) {
                               a.row = moved(a.row);
                               b.row = moved(b.row);
                             }).c_str();
    }
  }
  if (model) {
    pugi::xml_node after = model;
    for (int k = 1; k <= count; ++k) {
      auto copy = data.insert_copy_after(model, after);
      // Each copy goes after the previous one, which keeps the row numbers ascending.
      after = copy;
      copy.attribute("r") = at + k;
      for (auto c : copy.children("c")) {
        int col = 0, row = 0;
        // The copy still carries the model's reference; its column is kept and its row replaced.
        split_ref(c.attribute("r").value(), col, row);
        c.attribute("r") = (col_name(col) + std::to_string(at + k)).c_str();
        auto f = c.child("f");
        if (!f) continue;
        std::string text = f.text().get();
        if (std::string(f.attribute("t").value()) == "shared") {
          const auto it = masters.find(f.attribute("si").value());
          if (it == masters.end()) {
            // The text of the formula can't be rebuilt without its master, so the copy keeps the
            // last result as a plain value.
            c.remove_child(f);
            continue;
          }
          // First the formula as it reads in row `at`; the shift by k follows below. With the
          // master "B2*C2" in D2 and at 5, cell D5 has "B5*C5" and the first copy "B6*C6".
          text = shifted(it->second.text, at - it->second.row, col - it->second.col);
        }
        while (f.first_attribute()) f.remove_attribute(f.first_attribute());
        f.text() = shifted(text, k, 0).c_str();
        c.remove_child("v");
      }
    }
  }
  // The cached results of the sheet's formulas are out of date now; the
  // workbook computes them when it opens.
  for (auto r : data.children("row"))
    for (auto c : r.children("c"))
      if (c.child("f")) {
        c.remove_child("v");
        // For a formula cell "t" gives the type of the cached result, so it goes together with it.
        c.remove_attribute("t");
      }
  // Ranges: the row's own grow over the copies, those below move down.
  auto grow = [&](cell_ref& a, cell_ref& b) {
    if (a.row > at) a.row += count;
    if (b.row >= at) b.row += count;
  };
  auto move_down = [&](cell_ref& a, cell_ref& b) {
    a.row = moved(a.row);
    b.row = moved(b.row);
  };
  if (auto dim = ws.child("dimension"); dim.attribute("ref"))
    dim.attribute("ref") = map_ranges(dim.attribute("ref").value(), grow).c_str();
  if (auto merges = ws.child("mergeCells")) {
    // Merges lying wholly in row `at` are repeated for each copy: A5:C5 with count 2 adds A6:C6
    // and A7:C7. They are gathered first, so that the loop doesn't come upon its own additions.
    std::vector<std::string> added;
    for (auto mc : merges.children("mergeCell")) {
      cell_ref a, b;
      const std::string ref = mc.attribute("ref").value();
      const auto colon = ref.find(':');
      if (colon != std::string::npos && parse_ref(ref.substr(0, colon), a) &&
          parse_ref(ref.substr(colon + 1), b) && a.row == at && b.row == at)
        for (int k = 1; k <= count; ++k) {
          a.row = b.row = at + k;
          added.push_back(ref_text(a) + ":" + ref_text(b));
        }
      mc.attribute("ref") = map_ranges(ref, move_down).c_str();
    }
    for (const auto& r : added) merges.append_child("mergeCell").append_attribute("ref") = r.c_str();
    if (merges.attribute("count"))
      merges.attribute("count") = static_cast<unsigned>(std::distance(
          merges.children("mergeCell").begin(), merges.children("mergeCell").end()));
  }
  // The ranges of conditional formats and data validations, which thereby cover the copies as
  // well.
  for (auto x : doc.select_nodes("//*[@sqref]")) {
    auto a = x.node().attribute("sqref");
    a = map_ranges(a.value(), grow).c_str();
  }
  for (auto h : ws.child("hyperlinks").children("hyperlink"))
    if (h.attribute("ref")) h.attribute("ref") = map_ranges(h.attribute("ref").value(), move_down).c_str();
  // Anchors (zero-based rows) of the controls in the sheet and of its drawings.
  auto move_anchors = [&](pugi::xml_document& d) {
    bool any = false;
    for (auto x : d.select_nodes("//*[local-name()='row']")) {
      auto n = x.node();
      const auto parent = local(n.parent());
      // The rows of the sheet data have the same local name; the parent tells an anchor's row from
      // them.
      if (parent != "from" && parent != "to") continue;
      const int r0 = n.text().as_int();
      // With zero-based rows >= is the same test as > above: at 5, the value 5 is sheet row 6, the
      // first that moves.
      if (r0 >= at) n.text() = r0 + count, any = true;
    }
    for (auto x : d.select_nodes("//*[local-name()='Anchor']")) {
      auto n = x.node();
      std::vector<std::string> v;
      std::stringstream in(n.text().get());
      for (std::string item; std::getline(in, item, ',');) v.push_back(item);
      // A legacy anchor is a list of eight numbers, column, offset, row, offset for the top left
      // corner and again for the bottom right; the rows are items 2 and 6.
      if (v.size() != 8) continue;
      for (size_t idx : {size_t(2), size_t(6)}) {
        const int r0 = std::atoi(v[idx].c_str());
        if (r0 >= at) v[idx] = " " + std::to_string(r0 + count), any = true;
      }
      std::string t;
      for (size_t idx = 0; idx < v.size(); ++idx) t += (idx ? "," : "") + v[idx];
      n.text() = t.c_str();
    }
    // The cell a legacy note is attached to, also counted from zero.
    for (auto x : d.select_nodes("//*[local-name()='Row']")) {
      const int r0 = x.node().text().as_int();
      if (r0 >= at) x.node().text() = r0 + count, any = true;
    }
    return any;
  };
  // The result isn't needed: the sheet is marked as changed in any case.
  move_anchors(doc);
  const auto rels = m.rels_of(part);
  for (const char* kind : {"drawing", "legacyDrawing"}) {
    auto n = ws.child(kind);
    if (!n) continue;
    const auto it = rels.find(n.attribute("r:id").value());
    if (it == rels.end()) continue;
    if (auto* d = m.part_doc(it->second); d && move_anchors(*d)) m.changed.insert(it->second);
  }
  // The index still has the old row numbers; the next cell lookup builds it anew from the tree.
  m.rows.erase(part);
  m.changed.insert(part);
  m.rows_moved = true;
}

namespace {

// The control element of a check box named `name` in a sheet.
pugi::xml_node find_control(pugi::xml_document& doc, std::string_view name) {
  for (auto x : doc.select_nodes("//*[local-name()='control']"))
    if (x.node().attribute("name").value() == name) return x.node();
  return {};
}

}  // namespace

// The state is stored twice: in the control's properties entry, which must exist, and in the
// legacy drawing, which may be missing. Both are set so that they agree.
void workbook_template::check_box(std::string_view sheet, std::string_view name, bool on) {
  auto& m = *p_;
  const std::string part = m.sheet_part(sheet);
  auto& doc = m.sheet_doc(part);
  const auto control = find_control(doc, name);
  const auto rels = m.rels_of(part);
  const auto it = control ? rels.find(control.attribute("r:id").value()) : rels.end();
  pugi::xml_document* props = it == rels.end() ? nullptr : m.part_doc(it->second);
  if (!props)
    throw std::runtime_error("Check box " + std::string(name) + " not found on " +
                             std::string(sheet) + " in " + m.path);
  auto pr = props->child("formControlPr");
  // No attribute means unchecked, so switching off is just the removal; removing first also avoids
  // a second attribute when switching on.
  pr.remove_attribute("checked");
  if (on) pr.append_attribute("checked") = "Checked";
  m.changed.insert(it->second);
  // The legacy drawing's shape of the control carries the state too.
  const auto legacy = rels.find(doc.child("worksheet").child("legacyDrawing").attribute("r:id").value());
  if (legacy == rels.end()) return;
  pugi::xml_document* vml = m.part_doc(legacy->second);
  if (!vml) return;
  // The drawing names its shapes by this prefix and the control's shape id: 1025 is
  // "_x0000_s1025".
  const std::string spid = "_x0000_s" + std::string(control.attribute("shapeId").value());
  for (auto x : vml->select_nodes("//*[local-name()='shape']")) {
    auto shape = x.node();
    if (spid != shape.attribute("o:spid").value() && spid != shape.attribute("id").value()) continue;
    for (auto cd : shape.children()) {
      if (local(cd) != "ClientData") continue;
      // Found first and removed after the loop, as removing a child while walking over the
      // children would lose the place.
      pugi::xml_node mark;
      for (auto k : cd.children())
        if (local(k) == "Checked") mark = k;
      if (mark) cd.remove_child(mark);
      if (on) cd.append_child("x:Checked").text() = "1";
      m.changed.insert(legacy->second);
    }
  }
}

// Reads the control's properties entry alone, not the legacy drawing. A missing attribute or a
// text other than "Checked" gives false.
bool workbook_template::checked(std::string_view sheet, std::string_view name) const {
  auto& m = *p_;
  const std::string part = m.sheet_part(sheet);
  const auto control = find_control(m.sheet_doc(part), name);
  const auto rels = m.rels_of(part);
  const auto it = control ? rels.find(control.attribute("r:id").value()) : rels.end();
  pugi::xml_document* props = it == rels.end() ? nullptr : m.part_doc(it->second);
  if (!props)
    throw std::runtime_error("Check box " + std::string(name) + " not found on " +
                             std::string(sheet) + " in " + m.path);
  return std::string(props->child("formControlPr").attribute("checked").value()) == "Checked";
}

// Makes the sheet the one shown on opening. That takes the active tab in the workbook and the
// selection mark in each sheet, so this loads all the sheets.
void workbook_template::activate(std::string_view sheet) {
  auto& m = *p_;
  const std::string name = m.sheet_name(sheet);
  auto root = m.workbook.child("workbook");
  unsigned index = 0, i = 0;
  for (auto s : root.child("sheets").children("sheet")) {
    if (s.attribute("name").value() == name) {
      // A hidden sheet could not be shown as the active one.
      s.remove_attribute("state");
      index = i;
    }
    ++i;
  }
  auto views = root.child("bookViews");
  // bookViews comes before sheets in the schema's order.
  if (!views) views = root.insert_child_before("bookViews", root.child("sheets"));
  auto view = views.child("workbookView");
  if (!view) view = views.append_child("workbookView");
  if (!view.attribute("activeTab")) view.append_attribute("activeTab");
  view.attribute("activeTab") = index;
  // firstSheet is the leftmost tab in view; beyond the active one it would leave that tab scrolled
  // out of sight.
  if (view.attribute("firstSheet") && view.attribute("firstSheet").as_uint() > index)
    view.attribute("firstSheet") = index;
  // Two sheets marked as selected would open as a group, where typing in one changes both, so the
  // mark is taken off the others.
  for (const auto& [n, part] : m.sheets) {
    auto& doc = m.sheet_doc(part);
    auto sv = doc.child("worksheet").child("sheetViews").child("sheetView");
    const bool selected = sv.attribute("tabSelected").as_bool();
    if (n == name && !selected) {
      if (!sv) {
        auto ws = doc.child("worksheet");
        auto views_node = ws.insert_child_after("sheetViews", ws.child("dimension") ? ws.child("dimension") : ws.child("sheetPr"));
        // The insertion yields a null node when the sheet has neither dimension nor sheetPr;
        // sheetViews then comes first.
        if (!views_node) views_node = ws.prepend_child("sheetViews");
        sv = views_node.append_child("sheetView");
        sv.append_attribute("workbookViewId") = 0;
      }
      sv.remove_attribute("tabSelected");
      sv.prepend_attribute("tabSelected") = 1;
      m.changed.insert(part);
    } else if (n != name && selected) {
      sv.remove_attribute("tabSelected");
      m.changed.insert(part);
    }
  }
}

// Styles are numbers into one table of the whole workbook, so the number can be copied between
// sheets. The cell is made when missing; a model without a style takes the cell's own away.
void workbook_template::style_like(std::string_view cell, std::string_view like) {
  const std::string s = style(like);
  auto [part, ref] = p_->resolve(cell);
  auto c = p_->cell_node(part, ref, true);
  c.remove_attribute("s");
  if (!s.empty()) c.append_attribute("s") = s.c_str();
  p_->changed.insert(part);
}

std::string workbook_template::style(std::string_view cell) const {
  auto [part, ref] = p_->resolve(cell);
  auto c = p_->cell_node(part, ref, false);
  return c ? std::string(c.attribute("s").value()) : std::string();
}

// Text comes back decoded, from the cell or the shared strings. Other cells give the stored text:
// a date its serial number, a formula its cached result, which is empty after formula() has
// written the cell.
std::string workbook_template::value(std::string_view cell) const {
  auto [part, ref] = p_->resolve(cell);
  auto c = p_->cell_node(part, ref, false);
  if (!c) return {};
  const std::string t = c.attribute("t").value();
  if (t == "inlineStr") {
    std::string s;
    for (auto n : c.child("is").select_nodes(".//t")) s += n.node().text().get();
    return s;
  }
  const std::string v = c.child("v").text().get();
  if (t == "s") {
    const auto i = static_cast<size_t>(std::stoul(v.empty() ? "0" : v));
    // An index beyond the table gives an empty text.
    return i < p_->shared.size() ? p_->shared[i] : std::string();
  }
  return v;
}

// Copies the template to `path`, then swaps entries inside the copy. The template's own trees are
// not altered, so it can be filled further and saved again.
void workbook_template::save_as(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Fails when `path` is the template itself, as copy_file refuses to copy a file onto itself.
  fs::copy_file(p_->path, path, fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("Cannot write " + path + ": " + ec.message());

  // The package entries to replace, kept alive until the archive is closed.
  std::vector<std::pair<std::string, std::string>> parts;
  for (const auto& part : p_->changed) parts.emplace_back(part, xml_text(p_->sheet_doc(part)));

  pugi::xml_document wb;
  // Works on a copy, so the calculation flag set below doesn't enter the template's own workbook
  // tree.
  wb.reset(p_->workbook);
  auto root = wb.child("workbook");
  auto calc = root.child("calcPr");
  if (!calc) {
    // calcPr follows definedNames (or sheets) in the schema's order.
    auto after = root.child("definedNames") ? root.child("definedNames") : root.child("sheets");
    calc = after ? root.insert_child_after("calcPr", after) : root.append_child("calcPr");
  }
  if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
  // Cached results may depend on cells that were filled in, and new formulas have none; this makes
  // the application calculate everything on opening.
  calc.attribute("fullCalcOnLoad") = "1";
  parts.emplace_back("xl/workbook.xml", xml_text(wb));

  // Moved rows leave no calculation chain (the workbook makes its own when it
  // opens); a formula overwritten leaves it.
  const bool drop_chain = p_->rows_moved && p_->zip->has("xl/calcChain.xml");
  if (drop_chain) {
    // An entry that is dropped must also leave the content types and the workbook's relationships,
    // or the package would refer to something it doesn't contain.
    pugi::xml_document types, rels;
    const auto t = p_->zip->read("[Content_Types].xml");
    if (types.load_buffer(t.data(), t.size(), xml_flags)) {
      for (auto o : types.child("Types").children("Override"))
        if (std::string(o.attribute("PartName").value()) == "/xl/calcChain.xml") {
          types.child("Types").remove_child(o);
          break;
        }
      parts.emplace_back("[Content_Types].xml", xml_text(types));
    }
    const auto r = p_->zip->read("xl/_rels/workbook.xml.rels");
    if (rels.load_buffer(r.data(), r.size(), xml_flags)) {
      for (auto rel : rels.child("Relationships").children("Relationship"))
        if (part_path(rel.attribute("Target").value()) == "xl/calcChain.xml") {
          rels.child("Relationships").remove_child(rel);
          break;
        }
      parts.emplace_back("xl/_rels/workbook.xml.rels", xml_text(rels));
    }
  } else if (!p_->formula_cells.empty() && p_->zip->has("xl/calcChain.xml")) {
    std::map<std::string, std::string> sheet_of_id;  // calcChain i (1-based sheet index) -> part
    for (size_t i = 0; i < p_->sheets.size(); ++i)
      sheet_of_id[std::to_string(i + 1)] = p_->sheets[i].second;
    pugi::xml_document chain;
    const auto text = p_->zip->read("xl/calcChain.xml");
    if (chain.load_buffer(text.data(), text.size(), xml_flags)) {
      // An entry without "i" is on the same sheet as the one before it, so the last index seen is
      // carried along.
      std::string last_i = "1";
      // Collected first, because removing entries would disturb the loop over them.
      std::vector<pugi::xml_node> drop;
      for (auto c : chain.child("calcChain").children("c")) {
        if (c.attribute("i")) last_i = c.attribute("i").value();
        if (p_->formula_cells.count(sheet_of_id[last_i] + "|" + c.attribute("r").value()))
          drop.push_back(c);
      }
      for (auto& c : drop) {
        // Keep the sheet index for the entries after it.
        auto next = c.next_sibling("c");
        // If A1 with i=2 goes and B1 follows without an index, B1 gets i=2. Removing in chain
        // order passes the index on through several dropped neighbours.
        if (c.attribute("i") && next && !next.attribute("i"))
          next.append_attribute("i") = c.attribute("i").value();
        chain.child("calcChain").remove_child(c);
      }
      parts.emplace_back("xl/calcChain.xml", xml_text(chain));
    }
  }

  int err = 0;
  zip_t* z = zip_open(path.c_str(), 0, &err);
  if (!z) throw std::runtime_error("Cannot write " + path);
  if (drop_chain) {
    const zip_int64_t idx = zip_name_locate(z, "xl/calcChain.xml", 0);
    if (idx >= 0) zip_delete(z, static_cast<zip_uint64_t>(idx));
  }
  for (const auto& [name, data] : parts) {
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    const zip_int64_t idx = zip_name_locate(z, name.c_str(), 0);
    // Replaces entries that exist in the copy; a name not found there is an error, not a new
    // entry.
    if (!src || idx < 0 || zip_file_replace(z, static_cast<zip_uint64_t>(idx), src, 0) != 0) {
      // The archive takes over the source when the replacement succeeds; after a failure it still
      // has to be freed here.
      if (src) zip_source_free(src);
      zip_discard(z);
      throw std::runtime_error("Cannot write " + path);
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
  }
  if (zip_close(z) != 0) {
    // A failed zip_close leaves the archive open, so it has to be discarded to free it.
    zip_discard(z);
    throw std::runtime_error("Cannot write " + path);
  }
}

}  // namespace vemo::platform
