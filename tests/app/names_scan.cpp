// Lists every typed name declared in the sources, for the registry check:
//   names_scan <src folder> <output file>
// Writes an include line for each header that declares names at namespace
// scope and one VEMO_NAME(qualified name, "text", "file:line") line per name;
// a name declared where no other file can reach it (in a source file, a class
// or a function, an unnamed namespace) becomes VEMO_NAME_UNREACHABLE("text",
// "file:line"). The output is rewritten only when it changes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct found {
  std::string qualified, text, where;
  bool reachable = false;
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The names declared in one file; `header` for a .h file.
std::vector<found> scan(const std::string& rel, const std::string& body, bool header) {
  static const std::regex open_ns(R"(^namespace\s+([A-Za-z_][\w:]*)\s*\{)");
  static const std::regex open_anon(R"(^namespace\s*\{)");
  static const std::regex close_ns(R"(^\}\s*//\s*namespace)");
  static const std::regex declarator(R"re(\b([A-Za-z_]\w*)\s*\{\s*"([^"]*)"\s*\})re");
  std::vector<found> out;
  std::vector<std::string> stack;
  std::istringstream in(body);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    std::smatch m;
    if (std::regex_search(line, m, open_ns)) {
      stack.push_back(m[1]);
      continue;
    }
    if (std::regex_search(line, open_anon)) {
      stack.push_back("");
      continue;
    }
    if (std::regex_search(line, close_ns)) {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    const auto code = line.find_first_not_of(" \t");
    if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
    if (line.find("constexpr") == std::string::npos || line.find("name<") == std::string::npos)
      continue;
    // The declaration runs to its semicolon.
    std::string decl = line;
    const int first = no;
    while (decl.find(';') == std::string::npos && std::getline(in, line)) {
      ++no;
      decl += " " + line;
    }
    const std::string type_end = decl.substr(decl.find("name<"));
    // Skip the template arguments, nested ones included.
    size_t at = type_end.find('<'), depth = 0;
    for (; at < type_end.size(); ++at) {
      if (type_end[at] == '<') ++depth;
      if (type_end[at] == '>' && --depth == 0) break;
    }
    const std::string rest = type_end.substr(at + 1);
    const bool anon = std::find(stack.begin(), stack.end(), "") != stack.end();
    const bool reachable = header && code == 0 && !anon && !stack.empty();
    std::string ns;
    for (const auto& s : stack) ns += (ns.empty() ? "" : "::") + s;
    for (std::sregex_iterator it(rest.begin(), rest.end(), declarator), end; it != end; ++it)
      out.push_back({ns + "::" + (*it)[1].str(), (*it)[2].str(),
                     rel + ":" + std::to_string(first), reachable});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: names_scan <src folder> <output file>\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
      files.push_back(fs::relative(e.path(), root).generic_string());
  }
  std::sort(files.begin(), files.end());
  std::ostringstream includes, names;
  for (const auto& rel : files) {
    if (rel == "platform/name.h") continue;  // the type itself, with examples
    const bool header = fs::path(rel).extension() == ".h";
    bool included = false;
    for (const found& f : scan(rel, read(root / rel), header)) {
      if (f.reachable) {
        if (!included) includes << "#include \"" << rel << "\"\n";
        included = true;
        names << "VEMO_NAME(" << f.qualified << ", \"" << f.text << "\", \"" << f.where << "\")\n";
      } else {
        names << "VEMO_NAME_UNREACHABLE(\"" << f.text << "\", \"" << f.where << "\")\n";
      }
    }
  }
  const std::string text = "// Made by names_scan from the sources.\n#ifdef VEMO_NAME_INCLUDES\n" +
                           includes.str() + "#else\n" + names.str() + "#endif\n";
  const fs::path out = argv[2];
  if (fs::exists(out) && read(out) == text) return 0;
  std::ofstream(out, std::ios::binary) << text;
  return 0;
}
