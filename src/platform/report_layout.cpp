/*
 * Reads JSON layouts into report_layout structures and finds the folder and file they come from.
 * load() hands the file's text to parse(), which reads the page settings and default font and then
 * each band through read_band(), read_item() and read_font(). Schema errors are thrown as `bad`
 * and JSON errors by the library; parse() turns both into one std::runtime_error carrying the
 * layout's name. The lookup functions share one folder setting, kept in installed_layouts().
 */
#include "platform/report_layout.h"

#include <filesystem>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "base/paths.h"

namespace vemo::platform {

namespace {

using json = nlohmann::json;

// Marks a rule of the schema broken by valid JSON. It never leaves parse(), so the helpers can
// throw it without knowing the layout's name.
struct bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Missing values stay empty or 0, which later means "take the layout's". A value of the wrong type
// makes the JSON library throw, and parse() reports that too.
layout_font read_font(const json& j) {
  layout_font f;
  if (!j.is_object()) throw bad("font must be an object");
  f.family = j.value("family", std::string());
  f.size = j.value("size", 0.0);
  f.bold = j.value("bold", false);
  f.italic = j.value("italic", false);
  return f;
}

layout_item read_item(const json& j) {
  if (!j.is_object()) throw bad("an item must be an object");
  layout_item it;
  static const std::pair<const char*, layout_item::kind> kinds[] = {
      {"text", layout_item::kind::text}, {"field", layout_item::kind::field},
      {"sum", layout_item::kind::sum},   {"count", layout_item::kind::count},
      {"page", layout_item::kind::page}, {"line", layout_item::kind::line},
      {"box", layout_item::kind::box},   {"picture", layout_item::kind::picture},
      {"file", layout_item::kind::file}};
  // The presence of a key picks the kind, so the keys are counted over the whole table: an item
  // with both "text" and "sum" ends with 2 and is refused, as is one with none.
  int found = 0;
  for (const auto& [key, k] : kinds) {
    if (!j.contains(key)) continue;
    ++found;
    it.what = k;
    const auto& v = j.at(key);
    // A boolean is let through with an empty source, which is how "line" and "box" are written.
    // Numbers, objects and null are errors.
    if (v.is_string())
      it.source = v.get<std::string>();
    else if (!v.is_boolean())
      throw bad(std::string("\"") + key + "\" must be a text");
  }
  if (found != 1)
    throw bad(
        "an item needs exactly one of text, field, sum, count, page, line, box, picture, file");
  it.x = j.value("x", 0.0);
  it.y = j.value("y", 0.0);
  it.w = j.value("w", 0.0);
  it.h = j.value("h", 0.0);
  const auto align = j.value("align", std::string("left"));
  if (align == "left")
    it.alignment = layout_item::align::left;
  else if (align == "right")
    it.alignment = layout_item::align::right;
  else if (align == "center")
    it.alignment = layout_item::align::center;
  else
    throw bad("unknown align \"" + align + "\"");
  if (j.contains("font")) it.font = read_font(j.at("font"));
  // Left unset when absent, so that a number then shows with its own scale; 0 would mean no
  // decimals.
  if (j.contains("dec")) it.dec = j.at("dec").get<int>();
  it.indian = j.value("indian", false);
  it.blank_zero = j.value("blank_zero", false);
  it.wrap = j.value("wrap", true);
  it.stretch = j.value("stretch", false);
  it.print_if = j.value("print_if", std::string());
  it.scope = j.value("scope", std::string());
  if (!it.scope.empty() && it.scope != "report" && it.scope != "page")
    throw bad("unknown scope \"" + it.scope + "\"");
  return it;
}

layout_band read_band(const json& parent, const char* key) {
  layout_band b;
  // A missing band comes back with `present` false, which the renderer skips.
  if (!parent.contains(key)) return b;
  const auto& j = parent.at(key);
  if (!j.is_object()) throw bad(std::string("band \"") + key + "\" must be an object");
  // Set even without items: such a band still takes up its height on the page.
  b.present = true;
  b.height = j.value("height", 0.0);
  b.print_if = j.value("print_if", std::string());
  if (j.contains("items")) {
    for (const auto& i : j.at("items")) b.items.push_back(read_item(i));
  }
  return b;
}

}  // namespace

report_layout report_layout::parse(std::string_view text, std::string name) {
  report_layout l;
  l.name = std::move(name);
  try {
    const json j = json::parse(text);
    if (!j.is_object()) throw bad("the layout must be an object");
    if (j.contains("page")) {
      const auto& p = j.at("page");
      l.size = p.value("size", l.size);
      l.landscape = p.value("landscape", false);
      if (p.contains("margin")) {
        const auto& m = p.at("margin");
        // All four or none, in the order left, top, right, bottom. Without "margin" the defaults
        // of the structure stay.
        if (!m.is_array() || m.size() != 4) throw bad("margin needs four numbers");
        for (size_t i = 0; i < 4; ++i) l.margin[i] = m[i].get<double>();
      }
    }
    if (j.contains("font")) {
      auto f = read_font(j.at("font"));
      // Only values really given replace the defaults. Family and size are the two that an item's
      // font can inherit.
      if (!f.family.empty()) l.font.family = f.family;
      if (f.size > 0) l.font.size = f.size;
    }
    l.title = read_band(j, "title");
    l.page_header = read_band(j, "page_header");
    l.detail = read_band(j, "detail");
    l.summary = read_band(j, "summary");
    l.page_footer = read_band(j, "page_footer");
    if (j.contains("groups")) {
      for (const auto& g : j.at("groups")) {
        layout_group lg;
        // at() throws when the key is missing, so a group without one is an error. The order of
        // the array is the nesting, outermost group first.
        lg.key = g.at("key").get<std::string>();
        lg.new_page = g.value("new_page", false);
        lg.header = read_band(g, "header");
        lg.footer = read_band(g, "footer");
        l.groups.push_back(std::move(lg));
      }
    }
  } catch (const json::exception& e) {
    throw std::runtime_error("Layout " + l.name + ": " + e.what());
  } catch (const bad& e) {
    throw std::runtime_error("Layout " + l.name + ": " + e.what());
  }
  return l;
}

// The path serves as the layout's name, so it appears in the messages of parse() as well.
report_layout report_layout::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Layout " + path + " not found");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

namespace {

// A static inside the function is created at first use, so callers need not care about the
// start-up order of globals.
std::filesystem::path& installed_layouts() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void set_installed_layouts(const std::filesystem::path& folder) { installed_layouts() = folder; }

std::string layout_folder() {
  const std::filesystem::path own = base::program_folder() / "layouts";
  std::error_code ec;
  // With an error code, a folder that cannot be examined counts as absent instead of throwing.
  if (std::filesystem::is_directory(own, ec)) return own.string();
  if (!installed_layouts().empty()) return installed_layouts().string();
#ifdef __linux__
  // The link leads to the running executable. When it cannot be read, the program folder's path is
  // returned even though no such folder was found.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return (exe.parent_path() / "layouts").string();
#endif
  return own.string();
}

std::optional<std::string> find_layout(const std::string& folder, std::string_view name,
                                       std::string_view variant) {
  if (!variant.empty()) {
    // A variant without a file is no error; the search goes on with the plain name.
    if (auto p = base::find_file(folder, std::string(variant) + ".json")) return p->string();
  }
  if (auto p = base::find_file(folder, std::string(name) + ".json")) return p->string();
  return std::nullopt;
}

}  // namespace vemo::platform
