// Function lookup, shared call helpers, and the functions yielding numbers, dates,
// logicals or a value of their arguments' kind (IIF, NVL, MAX, MIN).
#include "table/format/expr_funcs.h"

#include <algorithm>

namespace vemo::table::detail {

// Turns a function name and its parsed arguments into a call node that can be evaluated for each
// row. make_function finds the entry, checks the argument count and runs the entry's setup, which
// checks argument kinds, sets the result type and stores accessor functions in the node.
// Evaluation later calls only those accessors, which fetch their arguments through the environment
// they are given. Kind errors therefore surface when the expression is built, while errors that
// depend on values surface when it is evaluated. The helpers at the top serve these setups and
// accessors.
void bad_arg(const call_node& c, size_t i) {
  fault("Invalid argument for " + c.name + "()", i < c.args.size() ? c.args[i]->pos : c.pos);
}

void need(const call_node& c, size_t i, kind k) {
  if (c.arg_kind(i) != k) bad_arg(c, i);
}

void set_type(call_node& c, kind k, int len, int dec) {
  c.t.kind = k;
  c.t.len = len;
  c.t.dec = dec;
}

namespace {
// Whole part toward zero, held within +-2^40: beyond every width and count.
long long saturated(const decimal& d) {
  // Clamped while still a decimal, so to_ll only sees values well within its range; 10^15 comes
  // back as 2^40.
  constexpr long long far = 1LL << 40;
  return d > decimal(far) ? far : d < decimal(-far) ? -far : d.to_ll();
}
}  // namespace

// Lets a setup use an argument's value before there is any row to evaluate; nullopt means the
// value is not a numeric constant and is known only at evaluation.
std::optional<long long> literal_int(const node& n) {
  const value* v = n.constant();
  if (!v || v->type() != kind::number) return std::nullopt;
  return saturated(v->number());
}

long long int_arg(const call_node& c, size_t i, const expr_env& e) {
  return saturated(c.arg(i).num(e));
}

// Adds to what `out` already holds. Kinds without a case here, datetime and null among them, end
// in the type mismatch fault.
void append_any(const node& n, const expr_env& e, std::string& out) {
  switch (n.t.kind) {
    case kind::text:
      n.text(e, out);
      break;
    case kind::number:
      append_number(n.num(e), out);
      break;
    case kind::date:
      out += n.day(e).dmy();
      break;
    case kind::logical:
      out += n.logic(e) ? ".T." : ".F.";
      break;
    default:
      fault("Data type mismatch", n.pos);
  }
}

void check_size(const call_node& c, long long size) {
  // A size of exactly max_text still passes.
  if (size > max_text) fault("String is too long to fit", c.pos);
}

namespace {

using num_fn = decimal (*)(const call_node&, const expr_env&);

// Every numeric function gets width 8; `dec` is the number of decimals announced for the result,
// fixed before any value is known.
void number_of(call_node& c, num_fn f, int dec = 0) {
  set_type(c, kind::number, 8, dec);
  c.fnum = f;
}

void setup_date_part(call_node& c, num_fn f) {
  kind k = c.arg_kind(0);
  if (k != kind::date && k != kind::datetime) bad_arg(c, 0);
  number_of(c, f);
}

// Calls whose result has the kind of their value arguments: every accessor is set and
// the node's kind picks the one used.
template <class Pick>
void same_kind(call_node& c, size_t first) {
  // The first value argument sets the kind and the others must match it. Width and decimals are
  // the largest found, so the announced type has room for whichever argument is picked: arguments
  // with 0 and 2 decimals announce 2.
  kind k = c.arg_kind(first);
  int len = 0, dec = 0;
  for (size_t i = first; i < c.args.size(); ++i) {
    if (c.arg_kind(i) != k) bad_arg(c, i);
    len = std::max(len, c.arg(i).t.len);
    dec = std::max(dec, c.arg(i).t.dec);
  }
  // Arguments that are all null agree with each other and pass the loop, so they are refused here.
  if (k == kind::null) bad_arg(c, first);
  set_type(c, k, len, dec);
  // Text goes through Pick::text instead of pick, so that a picker which must compare strings can
  // reuse the text it has already built.
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) { Pick::text(n, e, out); };
  c.fnum = [](const call_node& n, const expr_env& e) { return Pick::pick(n, e).num(e); };
  c.fday = [](const call_node& n, const expr_env& e) { return Pick::pick(n, e).day(e); };
  c.flogic = [](const call_node& n, const expr_env& e) { return Pick::pick(n, e).logic(e); };
  // None of the four accessors above carries a datetime, so that kind is served by the general
  // get.
  if (k == kind::datetime)
    c.fget = [](const call_node& n, const expr_env& e) { return Pick::pick(n, e).get(e); };
}

struct iif_pick {
  static const node& pick(const call_node& n, const expr_env& e) {
    // Only the chosen branch is evaluated, so a fault in the other one does not arise.
    return n.arg(0).logic(e) ? n.arg(1) : n.arg(2);
  }
  static void text(const call_node& n, const expr_env& e, std::string& out) {
    pick(n, e).text(e, out);
  }
};

// MAX and MIN: text by byte order with blank padding.
template <bool Max>
struct extreme_pick {
  static const node& pick(const call_node& n, const expr_env& e) {
    const node* best = &n.arg(0);
    // The strict comparison keeps the earliest of equal arguments. What comes back is the node,
    // not its value, so the caller evaluates the winner once more.
    for (size_t i = 1; i < n.args.size(); ++i) {
      int c = compare_values(n.arg(i), *best, e, true);
      if (Max ? c > 0 : c < 0) best = &n.arg(i);
    }
    return *best;
  }
  static void text(const call_node& n, const expr_env& e, std::string& out) {
    scratch best, cur;
    // Evaluates each argument once, unlike pick. The leader stays in `best`, and a better string
    // is swapped in without copying; `out` is extended only at the end, so its earlier content
    // takes no part in the comparison.
    n.arg(0).text(e, best.s);
    for (size_t i = 1; i < n.args.size(); ++i) {
      cur.s.clear();
      n.arg(i).text(e, cur.s);
      int c = text_compare(cur.s, best.s, true);
      if (Max ? c > 0 : c < 0) best.s.swap(cur.s);
    }
    out += best.s;
  }
};

void setup_nvl(call_node& c) {
  kind k = c.arg_kind(0);
  if (k == kind::null || c.arg_kind(1) != k) bad_arg(c, 1);
  set_type(c, k, std::max(c.arg(0).t.len, c.arg(1).t.len),
           std::max(c.arg(0).t.dec, c.arg(1).t.dec));
  // The first argument is always fetched as a value, since that form can say it is null; the
  // second is evaluated only if it is. The typed accessors below follow the same pattern.
  c.fget = [](const call_node& n, const expr_env& e) {
    value v = n.arg(0).get(e);
    return v.is_null() ? n.arg(1).get(e) : v;
  };
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    value v = n.arg(0).get(e);
    if (v.is_null())
      n.arg(1).text(e, out);
    else
      out += v.text();
  };
  c.fnum = [](const call_node& n, const expr_env& e) {
    value v = n.arg(0).get(e);
    return v.is_null() ? n.arg(1).num(e) : v.number();
  };
  c.fday = [](const call_node& n, const expr_env& e) {
    value v = n.arg(0).get(e);
    return v.is_null() ? n.arg(1).day(e) : v.day();
  };
  c.flogic = [](const call_node& n, const expr_env& e) {
    value v = n.arg(0).get(e);
    return v.is_null() ? n.arg(1).logic(e) : v.logical();
  };
}

// Emptiness by kind: blank text, zero, an empty date, .F., a datetime whose day number is 0, and
// null.
bool empty_value(const node& x, const expr_env& e) {
  switch (x.t.kind) {
    case kind::text: {
      scratch s;
      x.text(e, s.s);
      // Tabs and line ends count as blank too, so a text holding only line breaks is empty.
      return s.s.find_first_not_of(" \t\r\n") == std::string::npos;
    }
    case kind::number:
      return x.num(e).is_zero();
    case kind::date:
      return x.day(e).empty();
    case kind::logical:
      return !x.logic(e);
    case kind::datetime:
      return x.stamp(e).jdn == 0;
    case kind::null:
      break;
  }
  return true;
}

// The alias argument of RECNO() and DELETED(), or empty.
template <class R>
R with_alias(const call_node& n, const expr_env& e, R (*f)(const expr_env&, std::string_view)) {
  // Without an argument the function gets an empty alias, the same as for an argument of blanks
  // only.
  if (n.args.empty()) return f(e, {});
  scratch a;
  n.arg(0).text(e, a.s);
  // Trailing blanks from a fixed-width column are cut: "CUST  " is looked up as "CUST". The view
  // points into the scratch buffer, so `f` must not keep it after returning.
  size_t end = a.s.find_last_not_of(' ');
  return f(e, std::string_view(a.s).substr(0, end == std::string::npos ? 0 : end + 1));
}

void setup_alias(call_node& c) {
  if (!c.args.empty()) need(c, 0, kind::text);
}

// Each entry holds the name, the least and greatest argument count, and the setup. Setups may
// index arguments up to the least count without a check, because make_function tests the count
// first. Order matters for abbreviations, where the first match wins.
constexpr fn_def table[] = {
    {"VAL", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::text);
       number_of(c, [](const call_node& n, const expr_env& e) {
         scratch s;
         n.arg(0).text(e, s.s);
         return decimal::val(s.s);
       });
     }},
    {"LEN", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::text);
       number_of(c, [](const call_node& n, const expr_env& e) {
         scratch s;
         n.arg(0).text(e, s.s);
         // Counts bytes, trailing blanks included.
         return decimal(static_cast<long long>(s.s.size()));
       });
     }},
    {"AT", 2, 3,
     [](call_node& c) {
       need(c, 0, kind::text);
       need(c, 1, kind::text);
       if (c.args.size() > 2) need(c, 2, kind::number);
       number_of(c, [](const call_node& n, const expr_env& e) {
         scratch needle, hay;
         n.arg(0).text(e, needle.s);
         n.arg(1).text(e, hay.s);
         long long occurrence = n.args.size() > 2 ? int_arg(n, 2, e) : 1;
         // An empty search text counts as not found; without this test find would match it at
         // once.
         if (needle.s.empty() || occurrence < 1) return decimal();
         size_t at = std::string::npos;
         // The search resumes one byte after the last match, so overlapping matches count: the
         // second "AA" in "AAAA" is found at offset 1 and gives 2.
         for (size_t from = 0; occurrence-- > 0; from = at + 1) {
           at = hay.s.find(needle.s, from);
           if (at == std::string::npos) return decimal();
         }
         return decimal(static_cast<long long>(at + 1));
       });
     }},
    {"ASC", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::text);
       number_of(c, [](const call_node& n, const expr_env& e) {
         scratch s;
         n.arg(0).text(e, s.s);
         // Without the cast, bytes above 127 would come out negative where char is signed: 0xE9
         // must give 233.
         return decimal(s.s.empty() ? 0 : static_cast<unsigned char>(s.s[0]));
       });
     }},
    {"ROUND", 2, 2,
     [](call_node& c) {
       need(c, 0, kind::number);
       need(c, 1, kind::number);
       // The announced decimals come from the second argument when it is a constant: 2 announces
       // 2, while a negative constant or a computed argument announces 0. The rounding itself uses
       // the value found at evaluation.
       number_of(
           c,
           [](const call_node& n, const expr_env& e) {
             long long d =
                 std::clamp(int_arg(n, 1, e), -30LL, static_cast<long long>(decimal::max_scale));
             return round(n.arg(0).num(e), static_cast<int>(d));
           },
           static_cast<int>(std::max(0LL, literal_int(c.arg(1)).value_or(0))));
     }},
    {"INT", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::number);
       number_of(c, [](const call_node& n, const expr_env& e) {
         decimal x = n.arg(0).num(e);
         // Drops one decimal digit per step: 12.75 is 1275 units at scale 2, then 127, then 12;
         // -12.75 ends at -12.
         auto u = x.units();
         for (int s = x.scale(); s > 0; --s) u /= 10;  // toward zero
         return decimal::from_units(u, 0);
       });
     }},
    {"ABS", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::number);
       // The sign does not affect the decimals, so the argument's own number is passed on.
       number_of(
           c, [](const call_node& n, const expr_env& e) { return abs(n.arg(0).num(e)); },
           c.arg(0).t.dec);
     }},
    {"MOD", 2, 2,
     [](call_node& c) {
       need(c, 0, kind::number);
       need(c, 1, kind::number);
       number_of(c, [](const call_node& n, const expr_env& e) {
         return remainder(n.arg(0).num(e), n.arg(1).num(e), n.pos);
       });
     }},
    {"YEAR", 1, 1,
     [](call_node& c) {
       setup_date_part(c, [](const call_node& n, const expr_env& e) {
         date d = day_of(n.arg(0), e);
         // An empty date has no parts and gives 0; MONTH, DAY and DOW do the same.
         return decimal(d.empty() ? 0 : d.year());
       });
     }},
    {"MONTH", 1, 1,
     [](call_node& c) {
       setup_date_part(c, [](const call_node& n, const expr_env& e) {
         date d = day_of(n.arg(0), e);
         return decimal(d.empty() ? 0 : d.month());
       });
     }},
    {"DAY", 1, 1,
     [](call_node& c) {
       setup_date_part(c, [](const call_node& n, const expr_env& e) {
         date d = day_of(n.arg(0), e);
         return decimal(d.empty() ? 0 : d.day());
       });
     }},
    {"DOW", 1, 1,
     [](call_node& c) {
       setup_date_part(c, [](const call_node& n, const expr_env& e) {
         date d = day_of(n.arg(0), e);
         return decimal(d.empty() ? 0 : d.dow());
       });
     }},
    {"RECNO", 0, 1,
     [](call_node& c) {
       setup_alias(c);
       number_of(c, [](const call_node& n, const expr_env& e) {
         // The result type is spelled out because it cannot be deduced from a lambda; once it is
         // given, the lambda converts to the function pointer that with_alias takes.
         return decimal(static_cast<long long>(with_alias<long>(
             n, e, [](const expr_env& v, std::string_view a) { return v.recno(a); })));
       });
     }},
    {"DELETED", 0, 1,
     [](call_node& c) {
       setup_alias(c);
       set_type(c, kind::logical, 1);
       c.flogic = [](const call_node& n, const expr_env& e) {
         return with_alias<bool>(
             n, e, [](const expr_env& v, std::string_view a) { return v.deleted(a); });
       };
     }},
    {"DATE", 0, 3,
     [](call_node& c) {
       // The table can only state a range of 0 to 3, so one or two arguments are refused here. The
       // index passed lies past the last argument, which makes bad_arg report the position of the
       // call.
       if (c.args.size() != 0 && c.args.size() != 3) bad_arg(c, c.args.size());
       for (size_t i = 0; i < c.args.size(); ++i) need(c, i, kind::number);
       set_type(c, kind::date, 8);
       c.fday = [](const call_node& n, const expr_env& e) {
         if (n.args.empty()) return date::today();
         int part[3];
         for (size_t i = 0; i < 3; ++i) {
           long long v = int_arg(n, i, e);
           // Checked before the narrowing to int. Whether the three parts form a real day is left
           // to the date constructor.
           if (v < 0 || v > 9999) fault("Invalid date", n.pos);
           part[i] = static_cast<int>(v);
         }
         // The constructor's refusal is turned into a fault that carries the position in the
         // expression.
         try {
           return date(part[0], part[1], part[2]);
         } catch (const std::invalid_argument&) {
           fault("Invalid date", n.pos);
         }
       };
     }},
    {"CTOD", 1, 1,
     [](call_node& c) {
       need(c, 0, kind::text);
       set_type(c, kind::date, 8);
       c.fday = [](const call_node& n, const expr_env& e) {
         scratch s;
         n.arg(0).text(e, s.s);
         // Text that cannot be read as a date gives the empty date, not a fault.
         return date::parse_dmy(s.s).value_or(date());
       };
     }},
    {"EMPTY", 1, 1,
     [](call_node& c) {
       if (c.arg_kind(0) == kind::null) bad_arg(c, 0);
       set_type(c, kind::logical, 1);
       c.flogic = [](const call_node& n, const expr_env& e) { return empty_value(n.arg(0), e); };
     }},
    {"ISNULL", 1, 1,
     [](call_node& c) {
       set_type(c, kind::logical, 1);
       // Takes an argument of any kind and goes through get, the form that can carry a null.
       c.flogic = [](const call_node& n, const expr_env& e) { return n.arg(0).get(e).is_null(); };
     }},
    {"BETWEEN", 3, 3,
     [](call_node& c) {
       for (size_t i = 1; i < 3; ++i)
         if (c.arg_kind(i) != c.arg_kind(0)) bad_arg(c, i);
       set_type(c, kind::logical, 1);
       c.flogic = [](const call_node& n, const expr_env& e) {
         // Both bounds are included. The upper one is evaluated only if the lower one holds, and
         // the tested value is then evaluated a second time.
         return compare_values(n.arg(0), n.arg(1), e, e.exact()) >= 0 &&
                compare_values(n.arg(0), n.arg(2), e, e.exact()) <= 0;
       };
     }},
    {"INLIST", 2, 255,
     [](call_node& c) {
       for (size_t i = 1; i < c.args.size(); ++i)
         if (c.arg_kind(i) != c.arg_kind(0)) bad_arg(c, i);
       set_type(c, kind::logical, 1);
       c.flogic = [](const call_node& n, const expr_env& e) {
         // Stops at the first match, leaving later arguments unevaluated. The comparison gets a
         // fixed false where BETWEEN hands on e.exact().
         for (size_t i = 1; i < n.args.size(); ++i)
           if (equal_values(n.arg(0), n.arg(i), e, false)) return true;
         return false;
       };
     }},
    {"IIF", 3, 3,
     [](call_node& c) {
       need(c, 0, kind::logical);
       // Starts at argument 1, so the logical condition takes no part in the kind check or the
       // result width.
       same_kind<iif_pick>(c, 1);
     }},
    {"NVL", 2, 2, setup_nvl},
    {"MAX", 2, 255, [](call_node& c) { same_kind<extreme_pick<true>>(c, 0); }},
    {"MIN", 2, 255, [](call_node& c) { same_kind<extreme_pick<false>>(c, 0); }},
};

const fn_def* find(std::string_view name) {
  // Full names are tried in both lists before any abbreviation, so a function whose whole name
  // begins a longer one is still found. The comparison is case-sensitive and the names in this
  // table are in capitals.
  for (auto list : {text_functions(), other_functions()})
    for (const fn_def& f : list)
      if (f.name == name) return &f;
  // xBase accepts any abbreviation of four letters or more.
  if (name.size() >= 4) {
    // An abbreviation that fits several names takes the first in list order, text functions before
    // the others: "DELE" finds DELETED unless a text function begins that way. A new entry can
    // therefore change what an abbreviation means.
    for (auto list : {text_functions(), other_functions()})
      for (const fn_def& f : list)
        if (f.name.starts_with(name)) return &f;
  }
  return nullptr;
}

}  // namespace

// The span points at the constant table, which lives as long as the program.
std::span<const fn_def> other_functions() { return table; }

node_ptr make_function(std::string_view name, int pos, std::vector<node_ptr> args) {
  const fn_def* f = find(name);
  if (!f) fault("Function '" + std::string(name) + "' not found", pos);
  auto c = std::make_unique<call_node>();
  // The table's full name is stored, so a call written in short form is still reported under its
  // full name.
  c->name = std::string(f->name);
  c->pos = pos;
  c->args = std::move(args);
  int n = static_cast<int>(c->args.size());
  if (n < f->min_args || n > f->max_args)
    fault("Wrong number of arguments for " + c->name + "()", pos);
  // Runs last, because setups read the arguments, the name and the position from the node.
  f->setup(*c);
  return c;
}

}  // namespace vemo::table::detail
