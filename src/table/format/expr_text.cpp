// Functions yielding text. Each appends to the output buffer and reshapes what it
// appended in place, so no intermediate strings are made.
#include <algorithm>
#include <array>
#include <cctype>

#include "base/text.h"
#include "table/format/expr_funcs.h"

namespace vemo::table::detail {

namespace {

using fn = void (*)(const call_node&, const expr_env&, std::string&);

// Drops trailing blanks but stops at from, where the caller's own text begins, so blanks that were
// in the buffer before it are kept. Only ' ' counts as a blank; tabs and zero bytes stay.
void trim_right(std::string& out, size_t from) {
  size_t end = out.size();
  while (end > from && out[end - 1] == ' ') --end;
  out.resize(end);
}
void trim_left(std::string& out, size_t from) {
  size_t b = from;
  while (b < out.size() && out[b] == ' ') ++b;
  out.erase(from, b - from);
}

int text_len(const call_node& c, size_t i) { return c.args[i]->t.len; }

// Width known from a literal argument, else the fallback.
int width_of(const call_node& c, size_t i, int fallback) {
  // An optional argument that was not given takes the fallback too. The literal is clamped to
  // 0..max_text while still a long long, so a huge or negative one cannot wrap in the cast.
  if (i >= c.args.size()) return fallback;
  auto w = literal_int(c.arg(i));
  return w ? static_cast<int>(std::clamp<long long>(*w, 0, max_text)) : fallback;
}

void setup_trim(call_node& c, fn f) {
  need(c, 0, kind::text);
  set_type(c, kind::text, text_len(c, 0));  // the widest value: no key is cut
  c.ftext = f;
}

// Both variants change the bytes from b on in place, one for one, so the argument's width holds
// for the result. The cast to fn gives the two lambdas, which differ in type, one common type.
void setup_case(call_node& c, bool up) {
  need(c, 0, kind::text);
  set_type(c, kind::text, text_len(c, 0));
  // The letters of the text's code page, accented ones too.
  c.ftext = up ? static_cast<fn>([](const call_node& n, const expr_env& e, std::string& out) {
    size_t b = out.size();
    n.arg(0).text(e, out);
    const base::codepage cp = e.codepage();
    for (size_t i = b; i < out.size(); ++i) out[i] = base::upper(out[i], cp);
  })
               : [](const call_node& n, const expr_env& e, std::string& out) {
                   size_t b = out.size();
                   n.arg(0).text(e, out);
                   const base::codepage cp = e.codepage();
                   for (size_t i = b; i < out.size(); ++i) out[i] = base::lower(out[i], cp);
                 };
}

void setup_left_right(call_node& c, bool left) {
  need(c, 0, kind::text);
  need(c, 1, kind::number);
  set_type(c, kind::text, std::min(text_len(c, 0), width_of(c, 1, text_len(c, 0))));
  c.ftext = left ? static_cast<fn>([](const call_node& n, const expr_env& e, std::string& out) {
    size_t b = out.size();
    n.arg(0).text(e, out);
    long long k =
        std::clamp<long long>(int_arg(n, 1, e), 0, static_cast<long long>(out.size() - b));
    out.resize(b + static_cast<size_t>(k));
  })
                 : [](const call_node& n, const expr_env& e, std::string& out) {
                     size_t b = out.size();
                     n.arg(0).text(e, out);
                     size_t len = out.size() - b;
                     long long k =
                         std::clamp<long long>(int_arg(n, 1, e), 0, static_cast<long long>(len));
                     out.erase(b, len - static_cast<size_t>(k));
                   };
}

void setup_substr(call_node& c) {
  need(c, 0, kind::text);
  need(c, 1, kind::number);
  if (c.args.size() > 2) need(c, 2, kind::number);
  int len = text_len(c, 0);
  // With a literal start the tail bounds the width. For a 10 wide text and start 4 that is 10 - 4
  // + 1 = 7, and a literal count of 3 then lowers it to 3. A start beyond the text is clamped to
  // 11 and gives 0.
  if (auto s = literal_int(c.arg(1)))
    len = static_cast<int>(std::max(0LL, len - std::clamp(*s, 1LL, len + 1LL) + 1));
  if (c.args.size() > 2) len = std::min(len, width_of(c, 2, len));
  set_type(c, kind::text, len);
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    size_t b = out.size();
    n.arg(0).text(e, out);
    long long len = static_cast<long long>(out.size() - b);
    // Positions count from 1 in the expression and from 0 here; a start of 0 or less is read as 1
    // and does not shorten the count.
    long long start = std::max(int_arg(n, 1, e), 1LL) - 1;
    if (start >= len) {
      out.resize(b);
      return;
    }
    long long count = len - start;
    if (n.args.size() > 2) count = std::clamp(int_arg(n, 2, e), 0LL, count);
    // The front goes first, since count is measured from start: for "abcdef", 3, 2 the erase
    // leaves "cdef" and the resize cuts it to "cd".
    out.erase(b, static_cast<size_t>(start));
    out.resize(b + static_cast<size_t>(count));
  };
}

// One body for the three functions; Side is a template argument so that each instance is a plain
// function fitting fn. A value longer than the width keeps its leftmost bytes in all three, PADL
// included.
template <int Side>  // -1 PADL, 0 PADC, 1 PADR
void pad(const call_node& n, const expr_env& e, std::string& out) {
  size_t b = out.size();
  append_any(n.arg(0), e, out);
  long long want = int_arg(n, 1, e);
  check_size(n, want);
  size_t w = static_cast<size_t>(std::max(want, 0LL));
  char fill = ' ';
  // The fill text is evaluated into its own buffer, as out already holds the value being padded.
  // Only its first byte is used, and an empty text leaves the blank.
  if (n.args.size() > 2) {
    scratch f;
    n.arg(2).text(e, f.s);
    if (!f.s.empty()) fill = f.s[0];
  }
  size_t len = out.size() - b;
  if (len >= w) {
    out.resize(b + w);
    return;
  }
  size_t add = w - len;
  // PADC puts the odd fill byte on the right: a 2 byte value in width 5 has add 3, so 1 goes
  // before and 2 after.
  size_t before = Side < 0 ? add : Side > 0 ? 0 : add / 2;
  out.insert(b, before, fill);
  out.append(add - before, fill);
}

void setup_pad(call_node& c, fn f) {
  need(c, 1, kind::number);
  if (c.args.size() > 2) need(c, 2, kind::text);
  kind k = c.arg_kind(0);
  if (k == kind::null || k == kind::datetime) bad_arg(c, 0);
  set_type(c, kind::text, width_of(c, 1, k == kind::text ? text_len(c, 0) : 10));
  c.ftext = f;
}

void setup_str(call_node& c) {
  need(c, 0, kind::number);
  for (size_t i = 1; i < c.args.size(); ++i) need(c, i, kind::number);
  set_type(c, kind::text, width_of(c, 1, 10), 0);
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    long long w = n.args.size() > 1 ? int_arg(n, 1, e) : 10;
    long long d = n.args.size() > 2 ? int_arg(n, 2, e) : 0;
    check_size(n, w);
    append_str(n.arg(0).num(e), static_cast<long>(w), static_cast<long>(d), out);
  };
}

void setup_date_text(call_node& c, bool ymd) {
  kind k = c.arg_kind(0);
  if (k != kind::date && k != kind::datetime) bad_arg(c, 0);
  if (c.args.size() > 1) need(c, 1, kind::number);
  // An unset literal_int never equals 1, so a second argument known only at run time declares the
  // wider 10, which also covers the 8 of the other form.
  bool ymd_form = ymd || (c.args.size() > 1 && literal_int(c.arg(1)) == 1);
  set_type(c, kind::text, ymd_form ? 8 : 10);
  c.ftext = ymd ? static_cast<fn>([](const call_node& n, const expr_env& e, std::string& out) {
    out += day_of(n.arg(0), e).ymd();
  })
                : [](const call_node& n, const expr_env& e, std::string& out) {
                    date d = day_of(n.arg(0), e);
                    bool y = n.args.size() > 1 && int_arg(n, 1, e) == 1;
                    out += y ? d.ymd() : d.dmy();
                  };
}

void setup_space(call_node& c) {
  need(c, 0, kind::number);
  set_type(c, kind::text, width_of(c, 0, 0));
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    long long k = int_arg(n, 0, e);
    check_size(n, k);
    out.append(static_cast<size_t>(std::max(k, 0LL)), ' ');
  };
}

void setup_replicate(call_node& c) {
  need(c, 0, kind::text);
  need(c, 1, kind::number);
  set_type(
      c, kind::text,
      static_cast<int>(std::min<long long>(1LL * text_len(c, 0) * width_of(c, 1, 1), max_text)));
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    scratch s;
    n.arg(0).text(e, s.s);
    long long k = std::max(int_arg(n, 1, e), 0LL);
    // k is capped at one more than max_text to keep the product from overflowing. A count that is
    // too large still gives more than max_text, as the text has at least one byte here.
    if (!s.s.empty())
      check_size(n, std::min<long long>(k, max_text + 1) * static_cast<long long>(s.s.size()));
    for (long long i = 0; i < k; ++i) out += s.s;
  };
}

void setup_strtran(call_node& c) {
  for (size_t i = 0; i < c.args.size(); ++i) need(c, i, kind::text);
  int len = text_len(c, 0);
  if (c.args.size() > 2 && c.arg(1).t.len > 0 && c.arg(2).t.len > c.arg(1).t.len)
    len = capped(1LL * len / c.arg(1).t.len * c.arg(2).t.len);
  set_type(c, kind::text, len);
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    scratch s, from, to;
    n.arg(0).text(e, s.s);
    n.arg(1).text(e, from.s);
    if (n.args.size() > 2) n.arg(2).text(e, to.s);
    // An empty search text would match without moving at forward, so the loop below would not end.
    if (from.s.empty()) {
      out += s.s;
      return;
    }
    size_t at = 0;
    // The search resumes after the match in the source, so matches do not overlap and inserted
    // text is not searched again: "aaa" with "aa" to "b" gives "ba". Without a third argument to
    // is empty and matches are deleted.
    for (size_t hit; (hit = s.s.find(from.s, at)) != std::string::npos; at = hit + from.s.size()) {
      out.append(s.s, at, hit - at);
      out += to.s;
      check_size(n, static_cast<long long>(out.size()));
    }
    out.append(s.s, at);
  };
}

void setup_chr(call_node& c) {
  need(c, 0, kind::number);
  set_type(c, kind::text, 1);
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    long long k = int_arg(n, 0, e);
    if (k < 0 || k > 255) bad_arg(n, 0);
    out += static_cast<char>(static_cast<unsigned char>(k));
  };
}

void setup_cmonth(call_node& c) {
  kind k = c.arg_kind(0);
  if (k != kind::date && k != kind::datetime) bad_arg(c, 0);
  // 9 is the length of "September", the longest name.
  set_type(c, kind::text, 9);
  c.ftext = [](const call_node& n, const expr_env& e, std::string& out) {
    static constexpr std::array<const char*, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    date d = day_of(n.arg(0), e);
    // An empty date yields no text and must not reach the lookup, whose index is in range only for
    // months 1 to 12.
    if (!d.empty()) out += names[static_cast<size_t>(d.month() - 1)];
  };
}

void transform(const call_node& n, const expr_env& e, std::string& out);
int transform_width(const call_node& c);

void setup_transform(call_node& c) {
  kind k = c.arg_kind(0);
  if (k == kind::null || k == kind::datetime) bad_arg(c, 0);
  if (c.args.size() > 1) need(c, 1, kind::text);
  set_type(c, kind::text, transform_width(c));
  c.ftext = transform;
}

// Name, least and greatest argument count, setup. The setups read arguments up to the least count
// without looking at args.size(), so lowering a minimum here means adding a check there.
constexpr fn_def table[] = {
    {"ALLTRIM", 1, 1,
     [](call_node& c) {
       setup_trim(c, [](const call_node& n, const expr_env& e, std::string& out) {
         size_t b = out.size();
         n.arg(0).text(e, out);
         trim_right(out, b);
         trim_left(out, b);
       });
     }},
    {"TRIM", 1, 1,
     [](call_node& c) {
       setup_trim(c, [](const call_node& n, const expr_env& e, std::string& out) {
         size_t b = out.size();
         n.arg(0).text(e, out);
         trim_right(out, b);
       });
     }},
    {"RTRIM", 1, 1,
     [](call_node& c) {
       setup_trim(c, [](const call_node& n, const expr_env& e, std::string& out) {
         size_t b = out.size();
         n.arg(0).text(e, out);
         trim_right(out, b);
       });
     }},
    {"LTRIM", 1, 1,
     [](call_node& c) {
       setup_trim(c, [](const call_node& n, const expr_env& e, std::string& out) {
         size_t b = out.size();
         n.arg(0).text(e, out);
         trim_left(out, b);
       });
     }},
    {"UPPER", 1, 1, [](call_node& c) { setup_case(c, true); }},
    {"LOWER", 1, 1, [](call_node& c) { setup_case(c, false); }},
    {"LEFT", 2, 2, [](call_node& c) { setup_left_right(c, true); }},
    {"RIGHT", 2, 2, [](call_node& c) { setup_left_right(c, false); }},
    {"SUBSTR", 2, 3, setup_substr},
    {"PADL", 2, 3, [](call_node& c) { setup_pad(c, pad<-1>); }},
    {"PADR", 2, 3, [](call_node& c) { setup_pad(c, pad<1>); }},
    {"PADC", 2, 3, [](call_node& c) { setup_pad(c, pad<0>); }},
    {"STR", 1, 3, setup_str},
    {"DTOS", 1, 1, [](call_node& c) { setup_date_text(c, true); }},
    {"DTOC", 1, 2, [](call_node& c) { setup_date_text(c, false); }},
    {"SPACE", 1, 1, setup_space},
    {"REPLICATE", 2, 2, setup_replicate},
    {"STRTRAN", 2, 3, setup_strtran},
    {"CHR", 1, 1, setup_chr},
    {"CMONTH", 1, 1, setup_cmonth},
    {"TRANSFORM", 1, 2, setup_transform},
};

// ---- TRANSFORM with basic pictures: "@" functions (! B Z) and a template.

struct picture {
  std::string_view functions;  // after "@", up to the blank
  std::string_view mask;       // the template
};

// The parts are views into pic, so the caller's text must outlive the picture. "@BZ 999" gives
// functions "BZ" and mask "999"; "@!" gives "!" and no mask.
picture split_picture(std::string_view pic) {
  picture p;
  if (!pic.empty() && pic[0] == '@') {
    size_t sp = pic.find(' ');
    p.functions = pic.substr(1, sp == std::string_view::npos ? std::string_view::npos : sp - 1);
    p.mask = sp == std::string_view::npos ? std::string_view() : pic.substr(sp + 1);
  } else {
    p.mask = pic;
  }
  return p;
}

bool has(std::string_view functions, char f) {
  return std::any_of(functions.begin(), functions.end(),
                     [f](char c) { return std::toupper(static_cast<unsigned char>(c)) == f; });
}

int transform_width(const call_node& c) {
  if (c.args.size() > 1) {
    if (const value* v = c.arg(1).constant()) {
      picture p = split_picture(v->text());
      if (!p.mask.empty()) return static_cast<int>(p.mask.size());
    }
  }
  switch (c.arg_kind(0)) {
    case kind::text:
      return c.arg(0).t.len;
    case kind::date:
      return 10;
    case kind::logical:
      return 3;
    default:
      return 20;
  }
}

bool digit_slot(char m) { return m == '9' || m == '#'; }

// A number laid into a template such as "99,99,999.99".
void number_mask(const decimal& x, std::string_view mask, std::string& out) {
  // The first point splits the mask; without one int_end is the mask's end and no decimals are
  // asked for. For "99,999.99" int_end is 6 and decs is 2.
  size_t point = mask.find('.');
  size_t int_end = point == std::string_view::npos ? mask.size() : point;
  int decs = 0;
  for (size_t i = int_end; i < mask.size(); ++i) decs += digit_slot(mask[i]);
  std::string digits = base::abs(x).str(decs);
  size_t dp = digits.find('.');
  std::string_view whole(digits.data(), dp == std::string::npos ? digits.size() : dp);
  std::string_view frac =
      dp == std::string::npos ? std::string_view() : std::string_view(digits).substr(dp + 1);
  // The sign depends on the digits shown as well: a value such as -0.001 whose digits come out as
  // "0.00" gets no minus.
  bool negative = x.sign() < 0 && digits.find_first_not_of("0.") != std::string::npos;

  std::string res(mask);
  // Whole part, right to left.
  long w = static_cast<long>(whole.size()) - 1;
  long last = -1;  // leftmost filled position
  // Slots take digits from the last one back, and slots left over become blanks: 1234 in "99,999"
  // gives " 1,234". w is the next digit to place and ends at -1 once all are placed.
  for (long i = static_cast<long>(int_end) - 1; i >= 0; --i) {
    char m = mask[static_cast<size_t>(i)];
    if (digit_slot(m)) {
      if (w >= 0) {
        res[static_cast<size_t>(i)] = whole[static_cast<size_t>(w--)];
        last = i;
      } else {
        res[static_cast<size_t>(i)] = ' ';
      }
    } else if (m == ',') {
      // A comma shows only if digits remain to its left; 12 in "9,999" leaves it blank.
      res[static_cast<size_t>(i)] = w >= 0 ? ',' : ' ';
    }
  }
  if (negative) {
    // The minus takes the nearest blank left of the first digit, which may be a blanked comma:
    // -123 in "9,999" gives " -123". -1234 fills every slot there, so w is set to 0 to force the
    // stars below.
    long at = (last < 0 ? static_cast<long>(int_end) : last) - 1;
    while (at >= 0 && res[static_cast<size_t>(at)] != ' ') --at;
    if (at < 0)
      w = 0;  // no room for the sign
    else
      res[static_cast<size_t>(at)] = '-';
  }
  // w is still 0 or more if digits found no slot or the sign no room. The whole mask is then
  // starred, as in "***" for 1000 in "999", rather than showing a wrong number.
  if (w >= 0) {
    out.append(mask.size(), '*');
    return;
  }
  size_t f = 0;
  for (size_t i = int_end + 1; i < mask.size(); ++i)
    if (digit_slot(mask[i])) res[i] = f < frac.size() ? frac[f++] : '0';
  out += res;
}

void text_mask(std::string_view s, std::string_view mask, bool up, std::string& out) {
  size_t k = 0;
  for (char m : mask) {
    // Slot letters count in either case, so x, a or n in a mask is a slot and not a literal. No
    // slot tests its character: 9 and A accept anything.
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(m)));
    if (u == 'X' || u == '9' || u == '#' || u == 'A' || u == 'N' || u == '!') {
      // A text shorter than the slots is filled up with blanks and a longer one is cut: "abc" in
      // "XX-XX" gives "ab-c ".
      char ch = k < s.size() ? s[k++] : ' ';
      if (u == '!' || up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out += ch;
    } else {
      out += m;
    }
  }
}

void transform(const call_node& n, const expr_env& e, std::string& out) {
  // Must live as long as p, whose views point into it.
  scratch pic;
  if (n.args.size() > 1) n.arg(1).text(e, pic.s);
  picture p = split_picture(pic.s);
  size_t b = out.size();
  switch (n.arg_kind(0)) {
    case kind::number: {
      decimal x = n.arg(0).num(e);
      if (has(p.functions, 'Z') && x.is_zero()) {
        out.append(p.mask.empty() ? 0 : p.mask.size(), ' ');
        return;
      }
      if (p.mask.empty())
        append_number(x, out);
      else
        number_mask(x, p.mask, out);
      // B moves the number to the left edge and puts the removed blanks behind it, so the width
      // stays: "  12" becomes "12  ".
      if (has(p.functions, 'B')) {
        size_t len = out.size() - b;
        trim_left(out, b);
        out.append(len - (out.size() - b), ' ');
      }
      return;
    }
    case kind::text: {
      scratch s;
      n.arg(0).text(e, s.s);
      bool up = has(p.functions, '!');
      if (!p.mask.empty()) {
        text_mask(s.s, p.mask, up, out);
      } else {
        out += s.s;
        if (up)
          for (size_t i = b; i < out.size(); ++i)
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
      }
      return;
    }
    default:
      append_any(n.arg(0), e, out);
  }
}

}  // namespace

std::span<const fn_def> text_functions() { return table; }

}  // namespace vemo::table::detail
