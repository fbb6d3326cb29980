// Tokenizer and recursive-descent parser with xBase precedence, lowest first:
//   .OR.   .AND.   .NOT. !   = == != <> # < > <= >= $   + -   * / %   ** ^   unary - +
// Names are bound and nodes typed as they are built.
#include <cctype>
#include <optional>

#include "table/format/expr_node.h"

namespace vemo::table::detail {

namespace {

// The whole text is cut into these before parsing starts, so a bad character or an unclosed quote
// near the end is reported ahead of a syntax error near the start.
enum class tok { number, text, day, logical, name, op, end };

struct token {
  tok type = tok::end;
  std::string s;      // operator, literal text or name as written
  std::string alias;  // for names: the alias as written, or empty
  int pos = 0;        // 1-based
  bool call = false;  // a name followed by "("
  value v;            // literal value
};

// The cast matters: isalpha and isalnum are undefined for the negative values a plain char can
// hold.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// ".AND." and friends at i (case-insensitive), or empty.
std::string dotted_word(std::string_view t, size_t i) {
  if (i >= t.size() || t[i] != '.') return {};
  size_t j = i + 1;
  while (j < t.size() && std::isalpha(static_cast<unsigned char>(t[j]))) ++j;
  // Needs at least one letter and a closing dot. The word is returned without its dots, so ".and."
  // gives "AND" and the caller steps over two characters more than its length.
  if (j >= t.size() || t[j] != '.' || j == i + 1) return {};
  std::string w = upper(t.substr(i + 1, j - i - 1));
  if (w == "AND" || w == "OR" || w == "NOT" || w == "T" || w == "F" || w == "Y" || w == "N")
    return w;
  return {};
}

// Takes the text between the braces. Without a leading ^ the order is day, month, year.
date date_literal(std::string_view body, int pos) {
  size_t b = body.find_first_not_of(' ');
  size_t e = body.find_last_not_of(' ');
  body = b == std::string_view::npos ? std::string_view() : body.substr(b, e - b + 1);
  bool has_digit = false;
  for (char c : body) has_digit |= digit(c);
  // No digit at all means an empty date, provided only separators are present: {} and {  /  /  }
  // are accepted, {abc} is not. Past this block the body is known not to be empty, which body[0]
  // relies on.
  if (!has_digit) {
    if (body.find_first_not_of("/-.^ ") != std::string_view::npos) fault("Invalid date", pos);
    return date();
  }
  if (body[0] == '^') {
    // {^yyyy-mm-dd}
    int part[3] = {0, 0, 0};
    size_t i = 1;
    for (int k = 0; k < 3; ++k) {
      size_t start = i;
      // At most four digits a part: a longer run is refused before it can overflow.
      while (i < body.size() && digit(body[i])) {
        if (i - start == 4) fault("Invalid date", pos);
        part[k] = part[k] * 10 + (body[i++] - '0');
      }
      if (i == start) fault("Invalid date", pos);
      // A separator must follow the year and the month but not the day; anything left after the
      // day is refused below.
      if (k < 2) {
        if (i >= body.size() || (body[i] != '-' && body[i] != '/' && body[i] != '.'))
          fault("Invalid date", pos);
        ++i;
      }
    }
    if (i != body.size()) fault("Invalid date", pos);
    // The loop checks only the shape; a date the constructor rejects with invalid_argument is
    // turned into a fault that carries the position in the text.
    try {
      return date(part[0], part[1], part[2]);
    } catch (const std::invalid_argument&) {
      fault("Invalid date", pos);
    }
  }
  std::optional<date> d = date::parse_dmy(body);
  if (!d) fault("Invalid date", pos);
  return *d;
}

// The list always finishes with an end token placed just past the text, so it is never empty and
// the parser can look at the current token without a bounds check.
std::vector<token> tokenize(std::string_view t) {
  std::vector<token> out;
  size_t i = 0;
  while (true) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    token k;
    k.pos = static_cast<int>(i) + 1;
    if (i >= t.size()) {
      out.push_back(std::move(k));
      return out;
    }
    char c = t[i];
    // Tried before numbers and names, as a dot can also begin a number such as .5.
    if (std::string w = dotted_word(t, i); !w.empty()) {
      i += w.size() + 2;
      // The one-letter words are logical literals, with .Y. and .N. standing for .T. and .F.; the
      // longer ones are operators and get their dots back.
      if (w.size() == 1) {
        k.type = tok::logical;
        k.v = value(w == "T" || w == "Y");
      } else {
        k.type = tok::op;
        k.s = "." + w + ".";
      }
    } else if (digit(c) || (c == '.' && i + 1 < t.size() && digit(t[i + 1]))) {
      size_t j = i;
      while (j < t.size() && digit(t[j])) ++j;
      // The point belongs to the number only when a digit follows, so 1.AND. splits into 1 and
      // .AND., while a bare "1." leaves a dot that ends in a syntax error.
      if (j < t.size() && t[j] == '.' && j + 1 < t.size() && digit(t[j + 1])) {
        ++j;
        while (j < t.size() && digit(t[j])) ++j;
      }
      k.type = tok::number;
      try {
        k.v = value(decimal::parse(t.substr(i, j - i)));
      } catch (const std::exception&) {
        fault("Numeric overflow", k.pos);
      }
      i = j;
    } else if (c == '"' || c == '\'' || c == '[') {
      char close = c == '[' ? ']' : c;
      // There is no escape character: the first closing mark ends the literal. A text holding one
      // kind of quote has to be written with another, as in 'say "hi"'.
      size_t j = t.find(close, i + 1);
      if (j == std::string_view::npos) fault("Missing closing " + std::string(1, close), k.pos);
      k.type = tok::text;
      k.v = value(std::string(t.substr(i + 1, j - i - 1)));
      i = j + 1;
    } else if (c == '{') {
      size_t j = t.find('}', i + 1);
      if (j == std::string_view::npos) fault("Missing closing }", k.pos);
      k.type = tok::day;
      k.v = value(date_literal(t.substr(i + 1, j - i - 1), k.pos));
      i = j + 1;
    } else if (ident_start(c)) {
      size_t j = i;
      while (j < t.size() && ident_char(t[j])) ++j;
      k.type = tok::name;
      k.s = std::string(t.substr(i, j - i));
      // alias.name (not alias.AND.) and alias->name
      size_t a = j;
      while (a < t.size() && t[a] == ' ') ++a;
      // Blanks are allowed around the arrow but not around the dot. The dotted_word test keeps
      // paid.AND.due as two names and an operator instead of reading paid as an alias.
      bool arrow = t.substr(a, 2) == "->";
      if ((j < t.size() && t[j] == '.' && dotted_word(t, j).empty() && j + 1 < t.size() &&
           ident_start(t[j + 1])) ||
          arrow) {
        size_t n = arrow ? a + 2 : j + 1;
        while (arrow && n < t.size() && t[n] == ' ') ++n;
        if (n >= t.size() || !ident_start(t[n])) fault("Syntax error", static_cast<int>(n) + 1);
        size_t m = n;
        while (m < t.size() && ident_char(t[m])) ++m;
        k.alias = std::move(k.s);
        k.s = std::string(t.substr(n, m - n));
        j = m;
      }
      size_t p = j;
      while (p < t.size() && t[p] == ' ') ++p;
      // Blanks may stand before the bracket, and a name with an alias is never a call. Scanning
      // resumes at j, so "(" still becomes a token of its own, which parse_call expects.
      k.call = k.alias.empty() && p < t.size() && t[p] == '(';
      i = j;
    } else {
      static constexpr std::string_view two[] = {"**", "==", "!=", "<>", "<=", ">="};
      k.type = tok::op;
      // Pairs are looked for before single characters; otherwise <= would be split into < and =.
      for (std::string_view op : two) {
        if (t.substr(i, 2) == op) k.s = std::string(op);
      }
      if (k.s.empty()) {
        if (std::string_view("+-*/%^=#<>$!(),").find(c) == std::string_view::npos)
          fault("Syntax error", k.pos);
        k.s = std::string(1, c);
      }
      i += k.s.size();
    }
    out.push_back(std::move(k));
  }
}

// One method per precedence level, each calling the next tighter one for its operands and looping
// to group from the left, so 10 - 4 - 3 is 3.
class parser {
 public:
  parser(std::string_view text, const expr_env& env) : toks_(tokenize(text)), env_(env) {}

  node_ptr run() {
    if (peek().type == tok::end) fault("Missing expression", 1);
    node_ptr n = parse_or();
    // Catches whatever follows a complete expression, such as the second number in "1 2" or an
    // unmatched closing bracket.
    if (peek().type != tok::end) fault("Syntax error", peek().pos);
    return n;
  }

 private:
  const token& peek() const { return toks_[at_]; }
  bool is_op(std::string_view op) const { return peek().type == tok::op && peek().s == op; }
  // Stays on the end token instead of running past it. The returned reference remains valid during
  // nested parsing because toks_ does not change after construction.
  const token& next() { return toks_[at_ < toks_.size() - 1 ? at_++ : at_]; }
  void expect(std::string_view op) {
    if (!is_op(op)) fault("Missing " + std::string(op), peek().pos);
    next();
  }

  node_ptr parse_or() {
    node_ptr a = parse_and();
    while (is_op(".OR.")) {
      int pos = next().pos;
      // The old tree may be moved out before or after the right side is parsed; either order
      // works, since parse_and does not touch this a.
      a = make_operator(".OR.", pos, std::move(a), parse_and());
    }
    return a;
  }
  node_ptr parse_and() {
    node_ptr a = parse_not();
    while (is_op(".AND.")) {
      int pos = next().pos;
      a = make_operator(".AND.", pos, std::move(a), parse_not());
    }
    return a;
  }
  node_ptr parse_not() {
    // Sits below the comparisons, so ! a = b negates the whole comparison. For the same reason a =
    // !b is a syntax error unless the right side is bracketed.
    if (is_op(".NOT.") || is_op("!")) {
      int pos = next().pos;
      return make_operator(".NOT.", pos, parse_not(), nullptr);
    }
    return parse_compare();
  }
  node_ptr parse_compare() {
    node_ptr a = parse_add();
    while (peek().type == tok::op) {
      std::string op = peek().s;
      // Other spellings are folded into the one that make_operator knows. Comparisons can be
      // chained: 1 < 2 = .T. compares the logical result of the first with .T.
      if (op == "<>" || op == "#") op = "!=";
      if (op != "=" && op != "==" && op != "!=" && op != "<" && op != ">" && op != "<=" &&
          op != ">=" && op != "$")
        break;
      int pos = next().pos;
      a = make_operator(op, pos, std::move(a), parse_add());
    }
    return a;
  }
  node_ptr parse_add() {
    node_ptr a = parse_mul();
    while (is_op("+") || is_op("-")) {
      std::string op = peek().s;
      int pos = next().pos;
      a = make_operator(op, pos, std::move(a), parse_mul());
    }
    return a;
  }
  node_ptr parse_mul() {
    node_ptr a = parse_pow();
    while (is_op("*") || is_op("/") || is_op("%")) {
      std::string op = peek().s;
      int pos = next().pos;
      a = make_operator(op, pos, std::move(a), parse_pow());
    }
    return a;
  }
  // Powers group from the left and a sign binds tighter: 2 ** 3 ** 2 is 8 ** 2 = 64, and -2 ** 2
  // is 4. The exponent may have its own sign, as in 2 ** -1.
  node_ptr parse_pow() {
    node_ptr a = parse_unary();
    while (is_op("**") || is_op("^")) {
      int pos = next().pos;
      a = make_operator("**", pos, std::move(a), parse_unary());
    }
    return a;
  }
  node_ptr parse_unary() {
    if (is_op("-") || is_op("+")) {
      std::string op = peek().s == "-" ? "neg" : "pos";
      int pos = next().pos;
      return make_operator(op, pos, parse_unary(), nullptr);
    }
    return parse_primary();
  }
  node_ptr parse_primary() {
    const token& k = next();
    switch (k.type) {
      case tok::number:
      case tok::text:
      case tok::day:
      case tok::logical:
        return std::make_unique<literal_node>(k.v, k.pos);
      case tok::name:
        return k.call ? parse_call(k) : bind(k);
      case tok::op:
        if (k.s == "(") {
          // Brackets start again at the lowest precedence and leave no node of their own in the
          // tree.
          node_ptr n = parse_or();
          expect(")");
          return n;
        }
        [[fallthrough]];
      case tok::end:
        break;
    }
    fault(k.type == tok::end ? "Missing operand" : "Syntax error", k.pos);
  }
  node_ptr parse_call(const token& k) {
    expect("(");
    std::vector<node_ptr> args;
    // An empty list is allowed, but a comma must be followed by an argument: in F(a,) the closing
    // bracket reaches parse_primary and faults.
    if (!is_op(")")) {
      args.push_back(parse_or());
      while (is_op(",")) {
        next();
        args.push_back(parse_or());
      }
    }
    expect(")");
    return make_function(upper(k.s), k.pos, std::move(args));
  }
  // The name is looked up once, here; the node keeps only the handle and reads the value from the
  // environment passed at each evaluation. Lookup uses upper case, messages the name as written.
  node_ptr bind(const token& k) {
    expr_type t;
    int h = env_.bind(upper(k.alias), upper(k.s), &t);
    std::string shown = k.alias.empty() ? k.s : k.alias + "." + k.s;
    if (h < 0) fault("Variable '" + shown + "' not found", k.pos);
    auto n = std::make_unique<column_node>();
    n->handle = h;
    n->pos = k.pos;
    n->t = t;
    // Text keeps the width reported by the environment; other kinds get the same fixed widths that
    // make_operator gives its results. A column without a kind is refused, as operators are chosen
    // by kind.
    switch (t.kind) {
      case kind::text:
        break;
      case kind::logical:
        n->t.len = 1;
        break;
      case kind::null:
        fault("Variable '" + shown + "' has no type", k.pos);
      default:
        n->t.len = 8;
    }
    return n;
  }

  std::vector<token> toks_;
  size_t at_ = 0;
  // Used only while parsing; column nodes do not refer back to it.
  const expr_env& env_;
};

}  // namespace

node_ptr parse(std::string_view text, const expr_env& env) { return parser(text, env).run(); }

}  // namespace vemo::table::detail
