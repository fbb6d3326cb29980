#include "platform/workbook_fill.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vemo::platform {

namespace {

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
    if (i - letters == 3) return false;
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
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
      throw std::runtime_error("cannot read part " + name);
    return out;
  }
};

// Resolves "rel target" against the folder of the workbook part.
std::string part_path(std::string target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

}  // namespace

struct workbook_template::impl {
  std::string path;
  pugi::xml_document workbook;
  std::vector<std::pair<std::string, std::string>> sheets;  // name, part
  std::map<std::string, std::string> names;                 // lower name -> "Sheet!$A$1"
  std::vector<std::string> shared;                          // shared strings
  mutable std::map<std::string, std::unique_ptr<pugi::xml_document>> loaded;  // part -> sheet
  std::set<std::string> changed;
  std::set<std::string> formula_cells;  // "part|A1" whose formula was replaced
  std::unique_ptr<zip_reader> zip;
  // Each sheet's <row> elements by number, made at the first cell looked up.
  mutable std::map<std::string, std::map<int, pugi::xml_node>> rows;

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
    if (auto bang = ref.rfind('!'); bang != std::string::npos) {
      sheet = ref.substr(0, bang);
      if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
        sheet = sheet.substr(1, sheet.size() - 2);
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
    const auto next = index.lower_bound(row);
    if (next != index.end() && next->first == row) {
      r = next->second;
    } else {
      if (!create) return {};
      r = next == index.end() ? data.append_child("row")
                              : data.insert_child_before("row", next->second);
      r.append_attribute("r") = row;
      index.emplace(row, r);
    }
    for (auto c : r.children("c")) {
      int cc = 0, cr = 0;
      split_ref(c.attribute("r").value(), cc, cr);
      if (cc == col) return c;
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

  pugi::xml_node prepare(std::string_view cell) {
    auto [part, ref] = resolve(cell);
    auto c = cell_node(part, ref, true);
    if (c.child("f")) formula_cells.insert(part + "|" + ref);
    while (auto k = c.first_child()) c.remove_child(k);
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
  if (!p_->zip->z || !p_->zip->has("xl/workbook.xml"))
    throw std::runtime_error("File " + p_->path + " is not a workbook");
  const auto wb = p_->zip->read("xl/workbook.xml");
  if (!p_->workbook.load_buffer(wb.data(), wb.size(), xml_flags))
    throw std::runtime_error("File " + p_->path + " is not a workbook");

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
    if (d.attribute("localSheetId")) continue;
    p_->names[lower(d.attribute("name").value())] = d.text().get();
  }
  if (p_->zip->has("xl/sharedStrings.xml")) {
    pugi::xml_document doc;
    const auto text = p_->zip->read("xl/sharedStrings.xml");
    doc.load_buffer(text.data(), text.size(), xml_flags);
    for (auto si : doc.child("sst").children("si")) {
      std::string s;
      for (auto t : si.select_nodes(".//t")) s += t.node().text().get();
      p_->shared.push_back(std::move(s));
    }
  }
}

workbook_template::~workbook_template() = default;

void workbook_template::text(std::string_view cell, std::string_view utf8) {
  auto c = p_->prepare(cell);
  c.append_attribute("t") = "inlineStr";
  auto t = c.append_child("is").append_child("t");
  const std::string s(utf8);
  if (!s.empty() && (s.front() == ' ' || s.back() == ' '))
    t.append_attribute("xml:space") = "preserve";
  t.text() = s.c_str();
}

void workbook_template::number(std::string_view cell, std::string_view number) {
  // Trimmed as a view and copied once (erase/assign on the string trips a false
  // -Wrestrict of GCC 12 at -O2 and above).
  const size_t b = number.find_first_not_of(' ');
  const std::string s = b == std::string_view::npos
                            ? std::string(1, '0')
                            : std::string(number.substr(b, number.find_last_not_of(' ') + 1 - b));
  auto c = p_->prepare(cell);
  c.append_child("v").text() = s.c_str();
}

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
    return i < p_->shared.size() ? p_->shared[i] : std::string();
  }
  return v;
}

void workbook_template::save_as(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::copy_file(p_->path, path, fs::copy_options::overwrite_existing, ec);
  if (ec) throw std::runtime_error("Cannot write " + path + ": " + ec.message());

  // The package entries to replace, kept alive until the archive is closed.
  std::vector<std::pair<std::string, std::string>> parts;
  for (const auto& part : p_->changed) parts.emplace_back(part, xml_text(p_->sheet_doc(part)));

  pugi::xml_document wb;
  wb.reset(p_->workbook);
  auto root = wb.child("workbook");
  auto calc = root.child("calcPr");
  if (!calc) {
    // calcPr follows definedNames (or sheets) in the schema's order.
    auto after = root.child("definedNames") ? root.child("definedNames") : root.child("sheets");
    calc = after ? root.insert_child_after("calcPr", after) : root.append_child("calcPr");
  }
  if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
  calc.attribute("fullCalcOnLoad") = "1";
  parts.emplace_back("xl/workbook.xml", xml_text(wb));

  // A formula overwritten by a value leaves the calculation chain.
  if (!p_->formula_cells.empty() && p_->zip->has("xl/calcChain.xml")) {
    std::map<std::string, std::string> sheet_of_id;  // calcChain i (1-based sheet index) -> part
    for (size_t i = 0; i < p_->sheets.size(); ++i)
      sheet_of_id[std::to_string(i + 1)] = p_->sheets[i].second;
    pugi::xml_document chain;
    const auto text = p_->zip->read("xl/calcChain.xml");
    if (chain.load_buffer(text.data(), text.size(), xml_flags)) {
      std::string last_i = "1";
      std::vector<pugi::xml_node> drop;
      for (auto c : chain.child("calcChain").children("c")) {
        if (c.attribute("i")) last_i = c.attribute("i").value();
        if (p_->formula_cells.count(sheet_of_id[last_i] + "|" + c.attribute("r").value()))
          drop.push_back(c);
      }
      for (auto& c : drop) {
        // Keep the sheet index for the entries after it.
        auto next = c.next_sibling("c");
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
  for (const auto& [name, data] : parts) {
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    const zip_int64_t idx = zip_name_locate(z, name.c_str(), 0);
    if (!src || idx < 0 || zip_file_replace(z, static_cast<zip_uint64_t>(idx), src, 0) != 0) {
      if (src) zip_source_free(src);
      zip_discard(z);
      throw std::runtime_error("Cannot write " + path);
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    throw std::runtime_error("Cannot write " + path);
  }
}

}  // namespace vemo::platform
