// Operators, comparisons and number formatting shared with the functions.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "table/format/expr_node.h"

namespace vemo::table::detail {

namespace {

// Called while the tree is being built, so an operand of the wrong kind stops compilation; the
// lambdas installed further down read their arguments without testing kinds again.
[[noreturn]] void mismatch(int pos) { fault("Operator/operand type mismatch", pos); }

// Orders by day first and looks at the milliseconds only when the days are equal.
int cmp_stamp(const datetime& a, const datetime& b) {
  if (a.jdn != b.jdn) return a.jdn < b.jdn ? -1 : 1;
  return a.msec < b.msec ? -1 : a.msec > b.msec ? 1 : 0;
}

// Reduces any <=> result to -1, 0 or 1, so that decimals and dates give the same kind of answer as
// the other cases of compare_values.
template <class T>
int sign_of(const T& a, const T& b) {
  auto c = a <=> b;
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Whole exponents from -64 to 64 are computed by repeated squaring in decimal arithmetic;
// everything else goes through double. For an exponent of 5 (binary 101) the loop takes r = a,
// squares base twice to a^4, then ends with r = a * a^4. An exponent of 0 never enters the loop
// and gives 1.
decimal power(const decimal& a, const decimal& b, int pos) {
  decimal whole = b.rescale(0);
  if (whole == b && whole.to_ll() >= -64 && whole.to_ll() <= 64) {
    long long e = whole.to_ll();
    decimal r(1), base = a;
    for (long long k = e < 0 ? -e : e; k > 0; k >>= 1) {
      if (k & 1) r = r * base;
      // Skipped on the last round, since that square would never be used and could only make the
      // numbers grow needlessly.
      if (k > 1) base = base * base;
    }
    if (e >= 0) return r;
    // A negative exponent is the reciprocal of the positive power: 2 ** -2 is 1 / 4. A zero power,
    // as in 0 ** -1, has to be caught before the division.
    if (r.is_zero()) fault("Division by zero", pos);
    return decimal(1).div(r, 12);
  }
  double d = std::pow(a.to_double(), b.to_double());
  // A fractional power of a negative base, such as (-8) ** 0.5, comes back from pow as NaN and is
  // reported here too. The 1e20 bound also keeps the fixed-point text below well within buf.
  if (!std::isfinite(d) || std::fabs(d) > 1e20) fault("Numeric overflow", pos);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10f", d);
  return decimal::parse(buf);
}

using text_fn = void (*)(const call_node&, const expr_env&, std::string&);
using num_fn = decimal (*)(const call_node&, const expr_env&);
using day_fn = date (*)(const call_node&, const expr_env&);
using logic_fn = bool (*)(const call_node&, const expr_env&);

// Takes ownership of the operands. A unary operator leaves args with one entry, so its
// implementation must not touch arg(1).
std::unique_ptr<call_node> make(std::string_view op, int pos, node_ptr a, node_ptr b) {
  auto c = std::make_unique<call_node>();
  c->name = std::string(op);
  c->pos = pos;
  c->args.push_back(std::move(a));
  if (b) c->args.push_back(std::move(b));
  return c;
}

void set(call_node& c, kind k, int len, int dec = 0) {
  c.t.kind = k;
  c.t.len = len;
  c.t.dec = dec;
}

// Comparison implementations by operator; the kinds are checked when built.
template <int (*Cmp)(int)>
bool relation(const call_node& c, const expr_env& env) {
  // Cmp is a template argument because flogic is a plain function pointer and cannot carry state;
  // each instantiation is a function of its own that tests the sign of the three-way result.
  return Cmp(compare_values(c.arg(0), c.arg(1), env, env.exact()));
}
int lt(int r) { return r < 0; }
int gt(int r) { return r > 0; }
int le(int r) { return r <= 0; }
int ge(int r) { return r >= 0; }

}  // namespace

// The native % keeps the sign of the dividend, so the result may need one divisor added: -7 % 3
// starts as -1 and becomes 2, and 7 % -3 starts as 1 and becomes -2. With fractions, 5.5 % 0.4 is
// 55 % 4 = 3 units at scale 1, which is 0.3.
decimal remainder(const decimal& a, const decimal& b, int pos) {
  if (b.is_zero()) fault("Division by zero", pos);
  int s = std::max(a.scale(), b.scale());  // common scale: the remainder is exact
  auto ua = a.rescale(s).units();
  auto ub = b.rescale(s).units();
  auto r = ua % ub;
  if (r != 0 && ((r < 0) != (ub < 0))) r += ub;  // the sign of the divisor, as MOD()
  return decimal::from_units(r, s);
}

// Only the kind of a is looked at, so the caller must pass two nodes of the same kind. The exact
// flag matters for text alone.
int compare_values(const node& a, const node& b, const expr_env& env, bool exact) {
  switch (a.t.kind) {
    case kind::text: {
      scratch x, y;
      a.text(env, x.s);
      b.text(env, y.s);
      return text_compare(x.s, y.s, exact);
    }
    case kind::number:
      return sign_of(a.num(env), b.num(env));
    case kind::date:
      return sign_of(a.day(env), b.day(env));
    case kind::logical:
      // False sorts before true: .F. against .T. gives 0 - 1 = -1.
      return static_cast<int>(a.logic(env)) - static_cast<int>(b.logic(env));
    case kind::datetime:
      return cmp_stamp(a.stamp(env), b.stamp(env));
    case kind::null:
      break;
  }
  return 0;
}

// With exact_text set, text goes to base::identical and the environment's exact setting plays no
// part. For the other kinds the flag changes nothing, so = and == agree on them.
bool equal_values(const node& a, const node& b, const expr_env& env, bool exact_text) {
  if (a.t.kind == kind::text && exact_text) {
    scratch x, y;
    a.text(env, x.s);
    b.text(env, y.s);
    return base::identical(x.s, y.s);
  }
  return compare_values(a, b, env, env.exact()) == 0;
}

void append_number(const decimal& n, std::string& out) { out += n.str(); }

// Writes exactly width characters, right-aligned, or nothing when width is not positive. 12.5 with
// width 4 and dec 2 is tried as "12.50", which is too long, then as "12.5", which fits. 1234 in
// width 3 fits at no number of decimals and gives "***".
void append_str(const decimal& n, long width, long dec, std::string& out) {
  if (width <= 0) return;
  dec = std::clamp(dec, 0L, static_cast<long>(decimal::max_scale));
  // Fewer decimals when the number does not fit; stars when even the whole part does not.
  for (long k = dec; k >= 0; --k) {
    std::string s = n.str(static_cast<int>(k));
    // A text made only of a sign, zeros and a point loses the sign, so "-0.00" is shown as "0.00".
    // This comes before the width test because it frees a character.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    // A fraction drops its leading zero when that makes it fit: ".50".
    if (static_cast<long>(s.size()) > width) {
      // Steps over a minus sign, so "-0.5" can shrink to "-.5" as well.
      size_t z = s[0] == '-' ? 1 : 0;
      if (s.compare(z, 2, "0.") == 0) s.erase(z, 1);
    }
    if (static_cast<long>(s.size()) <= width) {
      out.append(static_cast<size_t>(width) - s.size(), ' ');
      out += s;
      return;
    }
  }
  out.append(static_cast<size_t>(width), '*');
}

date day_of(const node& n, const expr_env& env) {
  if (n.t.kind == kind::datetime) {
    datetime t = n.stamp(env);
    // A day number of 0 stands for an empty datetime and must become an empty date instead of
    // being converted.
    return t.jdn ? date::from_jdn(t.jdn) : date();
  }
  return n.day(env);
}

node_ptr make_operator(std::string_view op, int pos, node_ptr a, node_ptr b) {
  // Kinds, widths and decimals are copied out first because make() moves a and b away. A missing b
  // counts as kind null, so both() cannot match for a unary operator.
  kind ka = a->t.kind, kb = b ? b->t.kind : kind::null;
  int la = a->t.len, lb = b ? b->t.len : 0;
  int da = a->t.dec, db = b ? b->t.dec : 0;
  auto c = make(op, pos, std::move(a), std::move(b));
  auto both = [&](kind k) { return ka == k && kb == k; };

  if (op == ".AND." || op == ".OR.") {
    if (!both(kind::logical)) mismatch(pos);
    set(*c, kind::logical, 1);
    // The right side is evaluated only when the left does not settle the answer, so .F. .AND. 1/0
    // = 1 gives false without a division fault. The cast gives both arms of ?: one function
    // pointer type; two lambdas have unrelated types.
    c->flogic = op == ".AND." ? static_cast<logic_fn>([](const call_node& n, const expr_env& e) {
      return n.arg(0).logic(e) && n.arg(1).logic(e);
    })
                              : [](const call_node& n, const expr_env& e) {
                                  return n.arg(0).logic(e) || n.arg(1).logic(e);
                                };
  } else if (op == ".NOT.") {
    if (ka != kind::logical) mismatch(pos);
    set(*c, kind::logical, 1);
    c->flogic = [](const call_node& n, const expr_env& e) { return !n.arg(0).logic(e); };
  } else if (op == "neg" || op == "pos") {
    if (ka != kind::number) mismatch(pos);
    set(*c, kind::number, 8, da);
    c->fnum = op == "neg" ? static_cast<num_fn>([](const call_node& n, const expr_env& e) {
      return -n.arg(0).num(e);
    })
                          : [](const call_node& n, const expr_env& e) { return n.arg(0).num(e); };
  } else if (op == "+" && both(kind::text)) {
    set(*c, kind::text, capped(1LL * la + lb));
    c->ftext = [](const call_node& n, const expr_env& e, std::string& out) {
      n.arg(0).text(e, out);
      n.arg(1).text(e, out);
      // The declared width was merely capped, so the real length is tested here, at evaluation.
      if (out.size() > static_cast<size_t>(max_text)) fault("String is too long to fit", n.pos);
    };
  } else if (op == "-" && both(kind::text)) {
    // The left's trailing blanks move to the end.
    set(*c, kind::text, capped(1LL * la + lb));
    c->ftext = [](const call_node& n, const expr_env& e, std::string& out) {
      n.arg(0).text(e, out);
      size_t end = out.size();
      while (end > 0 && out[end - 1] == ' ') --end;
      size_t blanks = out.size() - end;
      out.resize(end);
      n.arg(1).text(e, out);
      out.append(blanks, ' ');
      if (out.size() > static_cast<size_t>(max_text)) fault("String is too long to fit", n.pos);
    };
  } else if ((op == "+" || op == "-") && both(kind::number)) {
    set(*c, kind::number, 8, std::max(da, db));
    c->fnum = op == "+" ? static_cast<num_fn>([](const call_node& n, const expr_env& e) {
      return n.arg(0).num(e) + n.arg(1).num(e);
    })
                        : [](const call_node& n, const expr_env& e) {
                            return n.arg(0).num(e) - n.arg(1).num(e);
                          };
  } else if (op == "+" && ((ka == kind::date && kb == kind::number) ||
                           (ka == kind::number && kb == kind::date))) {
    set(*c, kind::date, 8);
    // The date may stand on either side of +, and the chosen lambda fixes which argument is the
    // date and which the day count.
    c->fday = ka == kind::date
                  ? static_cast<day_fn>([](const call_node& n, const expr_env& e) {
                      return n.arg(0).day(e) + static_cast<long>(n.arg(1).num(e).to_ll());
                    })
                  : [](const call_node& n, const expr_env& e) {
                      return n.arg(1).day(e) + static_cast<long>(n.arg(0).num(e).to_ll());
                    };
  } else if (op == "-" && ka == kind::date && kb == kind::number) {
    set(*c, kind::date, 8);
    c->fday = [](const call_node& n, const expr_env& e) {
      return n.arg(0).day(e) - static_cast<long>(n.arg(1).num(e).to_ll());
    };
  } else if (op == "-" && both(kind::date)) {
    set(*c, kind::number, 8);
    c->fnum = [](const call_node& n, const expr_env& e) {
      date x = n.arg(0).day(e), y = n.arg(1).day(e);
      // An empty date has no day to count from, so the result is a default decimal and no
      // subtraction takes place.
      if (x.empty() || y.empty()) return decimal();
      return decimal(static_cast<long long>(x - y));
    };
  } else if (op == "*" || op == "/" || op == "%" || op == "**") {
    if (!both(kind::number)) mismatch(pos);
    // A product can need the decimals of both factors together: 1.5 * 0.25 is 0.375, so 1 and 2
    // give 3, held to max_scale.
    if (op == "*") {
      set(*c, kind::number, 8, std::min(da + db, decimal::max_scale));
      c->fnum = [](const call_node& n, const expr_env& e) {
        return n.arg(0).num(e) * n.arg(1).num(e);
      };
    } else if (op == "/") {
      set(*c, kind::number, 8, std::max(da, db));
      c->fnum = [](const call_node& n, const expr_env& e) {
        decimal x = n.arg(0).num(e), y = n.arg(1).num(e);
        if (y.is_zero()) fault("Division by zero", n.pos);
        // The quotient is asked for with at least 12 decimals, while the declared type keeps only
        // those of the wider operand: 1 / 3 is typed with 0 decimals but carries 12 in later
        // arithmetic.
        return x.div(y, std::max({12, x.scale(), y.scale()}));
      };
    } else if (op == "%") {
      set(*c, kind::number, 8, std::max(da, db));
      c->fnum = [](const call_node& n, const expr_env& e) {
        return remainder(n.arg(0).num(e), n.arg(1).num(e), n.pos);
      };
    } else {
      set(*c, kind::number, 8, da);
      c->fnum = [](const call_node& n, const expr_env& e) {
        return power(n.arg(0).num(e), n.arg(1).num(e), n.pos);
      };
    }
  } else if (op == "$") {
    if (!both(kind::text)) mismatch(pos);
    set(*c, kind::logical, 1);
    c->flogic = [](const call_node& n, const expr_env& e) {
      scratch x, y;
      n.arg(0).text(e, x.s);
      n.arg(1).text(e, y.s);
      return base::contains(x.s, y.s);
    };
  } else if (op == "=" || op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" ||
             op == ">=") {
    // Kinds must match exactly, so a date cannot be compared with a datetime. Refusing null here
    // keeps compare_values from calling two untyped nodes equal.
    if (ka != kb || ka == kind::null) mismatch(pos);
    set(*c, kind::logical, 1);
    if (op == "=") {
      c->flogic = [](const call_node& n, const expr_env& e) {
        return equal_values(n.arg(0), n.arg(1), e, false);
      };
    } else if (op == "==") {
      c->flogic = [](const call_node& n, const expr_env& e) {
        return equal_values(n.arg(0), n.arg(1), e, true);
      };
    } else if (op == "!=") {
      // Negates the very test that = uses, so the two can never both hold for the same operands.
      c->flogic = [](const call_node& n, const expr_env& e) {
        return !equal_values(n.arg(0), n.arg(1), e, false);
      };
    } else if (op == "<") {
      c->flogic = relation<lt>;
    } else if (op == ">") {
      c->flogic = relation<gt>;
    } else if (op == "<=") {
      c->flogic = relation<le>;
    } else {
      c->flogic = relation<ge>;
    }
  } else {
    // Also reached by + and - with kinds that no branch above accepts, such as text + number, date
    // + date, number - date or any datetime operand.
    mismatch(pos);
  }
  return c;
}

}  // namespace vemo::table::detail
