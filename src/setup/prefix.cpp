#include "setup/prefix.h"

#include <array>
#include <cctype>

#include "base/text.h"
#include "table/value.h"

namespace vemo::setup {

namespace {

using table::expr_env;
using table::expr_type;
using table::value;

constexpr std::array<std::string_view, 7> allowed_functions = {"IIF", "ALLTRIM", "TRIM", "LTRIM",
                                                               "STR", "CTOD",    "DTOC"};

bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Binds the header's columns and org_fy, nothing else.
class header_env final : public expr_env {
 public:
  header_env(const table::area& header, const std::string& org_fy)
      : header_(header), org_fy_(org_fy), alias_(base::upper(header.alias())) {}

  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    if ((alias.empty() || alias == "M") && name == "ORG_FY") {
      type->kind = value::kind::text;
      type->len = static_cast<int>(org_fy_.size());
      return org_fy_handle;
    }
    if (!alias.empty() && alias != alias_) return -1;
    return header_.bind({}, name, type);
  }
  value get(int handle) const override {
    if (handle == org_fy_handle) return value(org_fy_);
    return header_.get(handle);
  }
  long recno(std::string_view) const override { return 0; }
  bool deleted(std::string_view) const override { return false; }
  bool exact() const override { return header_.exact(); }

 private:
  static constexpr int org_fy_handle = 1 << 30;
  const table::area& header_;
  const std::string& org_fy_;
  std::string alias_;
};

// Walks the formula's tokens as the engine reads them and refuses what the
// prefix language lacks; returns the reason, empty when the formula passes.
std::string refusal(std::string_view t, const table::area& header) {
  const std::string alias = base::upper(header.alias());
  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '"' || c == '\'' || c == '[') {
      const char close = c == '[' ? ']' : c;
      const size_t j = t.find(close, i + 1);
      if (j == std::string_view::npos) return "Missing closing " + std::string(1, close);
      i = j + 1;
    } else if (digit(c) || (c == '.' && i + 1 < t.size() && digit(t[i + 1]))) {
      while (i < t.size() && (digit(t[i]) || t[i] == '.')) ++i;
    } else if (ident_start(c)) {
      size_t j = i;
      while (j < t.size() && ident_char(t[j])) ++j;
      std::string first = base::upper(t.substr(i, j - i));
      std::string name = first, qualifier;
      size_t k = j;
      while (k < t.size() && t[k] == ' ') ++k;
      const bool arrow = t.substr(k, 2) == "->";
      if ((j < t.size() && t[j] == '.' && j + 1 < t.size() && ident_start(t[j + 1])) || arrow) {
        size_t n = arrow ? k + 2 : j + 1;
        while (n < t.size() && t[n] == ' ') ++n;
        size_t m = n;
        while (m < t.size() && ident_char(t[m])) ++m;
        qualifier = first;
        name = base::upper(t.substr(n, m - n));
        j = m;
      }
      size_t p = j;
      while (p < t.size() && t[p] == ' ') ++p;
      const bool call = p < t.size() && t[p] == '(';
      if (call) {
        bool known = qualifier.empty();
        if (known) {
          known = false;
          for (std::string_view f : allowed_functions) known |= f == name;
        }
        if (!known)
          return "Function not allowed: " + (qualifier.empty() ? name : qualifier + "." + name);
      } else {
        const bool year = name == "ORG_FY" && (qualifier.empty() || qualifier == "M");
        const bool column = (qualifier.empty() || qualifier == alias) && header.column(name) >= 0;
        if (!year && !column)
          return "Name not allowed: " + (qualifier.empty() ? name : qualifier + "." + name);
      }
      i = j;
    } else if (c == '{') {
      return "Date literal not allowed";
    } else if (c == '.') {
      size_t j = i + 1;
      while (j < t.size() && std::isalpha(static_cast<unsigned char>(t[j]))) ++j;
      if (j < t.size() && t[j] == '.' && j > i + 1)
        return "Operator not allowed: " + base::upper(t.substr(i, j - i + 1));
      return "Operator not allowed: .";
    } else {
      static constexpr std::array<std::string_view, 5> two = {"==", "!=", "<>", "<=", ">="};
      std::string_view op;
      for (std::string_view o : two)
        if (t.substr(i, 2) == o) op = o;
      if (op.empty()) {
        if (std::string_view("+=#<>(),").find(c) == std::string_view::npos) {
          if (c == '&') return "Macro not allowed";
          return "Operator not allowed: " + std::string(1, c);
        }
        op = t.substr(i, 1);
      }
      i += op.size();
    }
  }
  return {};
}

std::string as_text(const value& v) {
  switch (v.type()) {
    case value::kind::text:
      return v.text();
    case value::kind::number:
      return base::padl(v.number().str(), 10);
    case value::kind::date:
      return v.day().dmy();
    default:
      return {};
  }
}

}  // namespace

prefix_formula prefix_formula::compile(std::string_view text, const table::area& header,
                                       std::string org_fy, std::string owner) {
  prefix_formula f;
  f.text_ = base::alltrim(text);
  f.owner_ = std::move(owner);
  f.org_fy_ = std::move(org_fy);
  f.alias_ = header.alias();
  f.empty_ = f.text_.empty();
  if (f.empty_) return f;
  if (std::string why = refusal(f.text_, header); !why.empty())
    throw prefix_error(f.owner_ + ": " + why);
  try {
    header_env env(header, f.org_fy_);
    f.expr_ = table::expr::compile(f.text_, env);
  } catch (const std::exception& e) {
    throw prefix_error(f.owner_ + ": " + e.what());
  }
  const auto k = f.expr_.type().kind;
  if (k == value::kind::logical) throw prefix_error(f.owner_ + ": The prefix is no text");
  return f;
}

std::string prefix_formula::eval(const table::area& header) const {
  if (empty_) return {};
  if (base::upper(header.alias()) != base::upper(alias_))
    throw prefix_error(owner_ + ": The document header is not the one compiled for");
  try {
    header_env env(header, org_fy_);
    return as_text(expr_.eval(env));
  } catch (const std::exception& e) {
    throw prefix_error(owner_ + ": " + e.what());
  }
}

std::string sale_type_owner(std::string_view sl_code) {
  return "Sale Type " + base::alltrim(sl_code);
}

std::string printed_number(const table::area& sale_type, const table::area& header,
                           const std::string& org_fy) {
  if (base::rtrim(sale_type.get("pre_fix").text()) != "Y") return {};
  const std::string predet = base::alltrim(sale_type.get("predet").text());
  if (predet.empty()) return {};
  auto f = prefix_formula::compile(predet, header, org_fy,
                                   sale_type_owner(sale_type.get("sl_code").text()));
  std::string out = base::rtrim(f.eval(header));
  if (out.size() > 60) out.resize(60);
  return out;
}

}  // namespace vemo::setup
