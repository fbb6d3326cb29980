/*
 * Runs a report layout over a cursor and produces pages of drawing ops in millimetres.
 * run_report() settles the code page and hands layout and input to an engine, which compiles the
 * expressions once and walks the rows, printing group footers, group headers and details as the
 * keys change. Each band goes through lay(), which wraps and stretches its items, and place(),
 * which puts the ops on the page. Expressions read variables, page number and fields through one
 * `scope`, so the cursor's position and page_no_ must be right before a band is laid out. Totals
 * are kept for report, page and groups side by side.
 */
#include "platform/report_render.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "base/decimal.h"
#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "table/store.h"

namespace vemo::platform {

using table::expr;
using table::expr_type;
using table::value;

// Fills in page number and page count and returns the texts in reading order, by y and then x. An
// index outside the document throws std::out_of_range.
std::vector<std::string> report_document::texts(size_t page) const {
  std::vector<std::pair<std::pair<double, double>, std::string>> t;
  for (const auto& op : pages.at(page).ops) {
    if (op.what != report_op::kind::text && op.what != report_op::kind::page_text) continue;
    std::string s = op.text;
    if (op.what == report_op::kind::page_text) {
      for (size_t i; (i = s.find("{n}")) != std::string::npos;)
        s.replace(i, 3, std::to_string(page + 1));
      for (size_t i; (i = s.find("{N}")) != std::string::npos;)
        s.replace(i, 3, std::to_string(pages.size()));
    }
    t.push_back({{op.y, op.x}, s});
  }
  std::stable_sort(t.begin(), t.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& e : t) out.push_back(std::move(e.second));
  return out;
}

// Page texts keep their {n} and {N} until they are read, so appended pages are numbered within the
// whole: with two documents of 2 pages, the third page reads 3 of 4.
void report_document::append(const report_document& other) {
  pages.insert(pages.end(), other.pages.begin(), other.pages.end());
}

namespace {

constexpr double mm_per_pt = 25.4 / 72;
// Slack for rounding in sums of doubles, so that a band or word that exactly fills its space still
// fits.
constexpr double eps = 1e-9;

size_t code_points(std::string_view s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
  // counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Takes half the font size as the width of a character: 10 characters at 9 pt measure 15.875 mm.
double estimate(std::string_view utf8, const layout_font& f) {
  return static_cast<double>(code_points(utf8)) * f.size * 0.5 * mm_per_pt;
}

text_measure& measure_in_use() {
  static text_measure m = estimate;
  return m;
}

// Length of the first character of `s` in bytes.
size_t first_char(std::string_view s) {
  // Starts at 1, so a cut always moves forward, even at a malformed byte.
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// One paragraph (no line ends) into `out`.
void wrap_paragraph(std::string_view p, double width,
                    const std::function<double(std::string_view)>& measure,
                    std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  bool any = false;
  while (i < p.size()) {
    // min() turns "not found" into the end of the paragraph, here and for the gap below.
    const size_t word_end = std::min(p.find(' ', i), p.size());
    std::string_view word = p.substr(i, word_end - i);
    const size_t next = std::min(p.find_first_not_of(' ', word_end), p.size());
    std::string_view gap = p.substr(word_end, next - word_end);
    // The word joins the line when it fits there.
    if (!line.empty() && measure(line + std::string(word)) <= width + eps) {
      line += word;
    } else {
      // The full line goes out without its trailing blanks; one of blanks only is dropped. With
      // width 5 and characters 1 wide, "ab abcdefg" gives "ab", "abcde" and "fg".
      const size_t e = line.find_last_not_of(' ');
      if (e != std::string::npos) out.push_back(line.substr(0, e + 1));
      line.clear();
      // A word wider than the item is cut, character by character.
      while (!word.empty() && measure(word) > width + eps) {
        // At least one character is taken even when it is wider than the item, otherwise the loop
        // would not end.
        size_t take = first_char(word);
        while (take < word.size()) {
          const size_t n = take + first_char(word.substr(take));
          if (measure(word.substr(0, n)) > width + eps) break;
          take = n;
        }
        out.emplace_back(word.substr(0, take));
        word.remove_prefix(take);
      }
      line = std::string(word);
    }
    // The gap joins unmeasured, since blanks at a line's end are cut off anyway. Blanks at the
    // start of a paragraph stay as an indent when the first word fits behind them.
    line += gap;
    any = true;
    i = next;
  }
  const size_t e = line.find_last_not_of(' ');
  // An empty paragraph still gives one empty line, which keeps blank lines of the text.
  if (e != std::string::npos || !any || out.empty())
    out.push_back(e == std::string::npos ? std::string() : line.substr(0, e + 1));
}

// Variables, the page number and the cursor's names, as one expression scope.
class scope : public table::expr_env {
 public:
  // The variables are copied under upper-case names, so later changes in the input are not seen.
  // The page number is held by reference and is always the current one.
  scope(const report_input& in, const int& page) : in_(in), page_(page) {
    for (const auto& [k, v] : in.variables) vars_[base::upper(k)] = v;
  }
  // Without an alias, _PAGENO comes first, then the variables, then the cursor; a variable
  // therefore hides a field of the same name. The handle returned is an index into bound_, whose
  // number is -1 for the page, -2 for a variable, or the cursor's own handle.
  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    if (alias.empty()) {
      const auto n = base::upper(name);
      if (n == "_PAGENO") {
        if (type) *type = {value::kind::number, 8, 0};
        return add({-1, {}});
      }
      if (auto it = vars_.find(n); it != vars_.end()) {
        if (type) {
          type->kind = it->second.type();
          type->len = it->second.type() == value::kind::text
                          ? static_cast<int>(it->second.text().size())
                          : 8;
          type->dec = 0;
        }
        return add({-2, n});
      }
    }
    const int h = in_.cursor->bind(alias, name, type);
    return h < 0 ? -1 : add({h, {}});
  }
  value get(int handle) const override {
    const auto& b = bound_.at(static_cast<size_t>(handle));
    if (b.first == -1) return value(page_);
    if (b.first == -2) return vars_.at(b.second);
    return in_.cursor->get(b.first);
  }
  long recno(std::string_view alias) const override { return in_.cursor->recno(alias); }
  bool exact() const override { return in_.cursor->exact(); }
  base::codepage codepage() const override { return *in_.codepage; }
  bool deleted(std::string_view alias) const override { return in_.cursor->deleted(alias); }

 private:
  int add(std::pair<int, std::string> b) const {
    bound_.push_back(std::move(b));
    return static_cast<int>(bound_.size()) - 1;
  }
  const report_input& in_;
  const int& page_;
  std::map<std::string, value> vars_;
  // Mutable because bind() is const yet has to record what it bound. Entries are only appended, so
  // handles given out earlier stay valid.
  mutable std::vector<std::pair<int, std::string>> bound_;
};

// Points into the layout, which must outlive the engine.
struct compiled_item {
  const layout_item* item;
  std::optional<expr> source, print_if;
};

struct compiled_band {
  const layout_band* band = nullptr;
  std::optional<expr> print_if;
  std::vector<compiled_item> items;
  explicit operator bool() const { return band && band->present; }
};

// Running totals of one scope, one per sum/count item.
struct totals {
  // Keyed by the address of the layout item. An item without an entry has had nothing added yet
  // and shows as zero.
  std::map<const layout_item*, base::decimal> sums;
  std::map<const layout_item*, long> counts;
  void clear() {
    sums.clear();
    counts.clear();
  }
};

// Prints one report. run() moves the finished document out, so each report needs an engine of its
// own.
class engine {
 public:
  engine(const report_layout& l, report_input& in) : l_(l), in_(in), env_(in, page_no_) {
    const bool land = l.landscape;
    // A4 in millimetres, which also serves for a size name not matched below.
    doc_.width = land ? 297 : 210;
    doc_.height = land ? 210 : 297;
    if (l.size == "A5") {
      doc_.width = land ? 210 : 148;
      doc_.height = land ? 148 : 210;
    } else if (l.size == "Letter") {
      doc_.width = land ? 279.4 : 215.9;
      doc_.height = land ? 215.9 : 279.4;
    } else if (l.size == "Legal") {
      doc_.width = land ? 355.6 : 215.9;
      doc_.height = land ? 215.9 : 355.6;
    }
    title_ = compile(l.title);
    header_ = compile(l.page_header);
    detail_ = compile(l.detail);
    summary_ = compile(l.summary);
    footer_ = compile(l.page_footer);
    for (const auto& g : l.groups) {
      keys_.push_back(expr::compile(g.key, env_));
      gheaders_.push_back(compile(g.header));
      gfooters_.push_back(compile(g.footer));
    }
    gtotals_.resize(l.groups.size());
    // Has to come last: it keeps pointers to the compiled items, so no band may be replaced after
    // it.
    collect_totals();
  }

  report_document run() {
    auto& c = *in_.cursor;
    c.go_top();
    // The title opens the first page, above its page header.
    doc_.pages.emplace_back();
    page_no_ = 1;
    y_ = top();
    if (title_ && !(title_.print_if && !title_.print_if->test(env_))) draw(title_, report_totals_);
    if (header_) draw(header_, report_totals_);
    std::vector<value> last;
    while (!c.eof()) {
      std::vector<value> now;
      for (auto& k : keys_) now.push_back(k.eval(env_));
      // `level` is the outermost group that changes, and keys_.size() means none. On the first row
      // `last` is empty and level 0 opens all groups.
      size_t level = last.empty() ? 0 : keys_.size();
      for (size_t i = 0; i < now.size() && !last.empty(); ++i) {
        // The first difference from the outside decides, and the groups inside it restart even
        // when their own key is equal: from (A,1) to (B,1) gives level 0.
        if (!(now[i] == last[i])) {
          level = i;
          break;
        }
      }
      if (level < keys_.size()) {
        if (!last.empty()) {
          // Footers from the innermost group out, on the group's last row.
          const uint32_t here = c.recno();
          // The footers' fields must show the group that ends, but the cursor already stands on
          // the next row. It goes back for them and then returns.
          c.go(last_recno_);
          for (size_t i = keys_.size(); i-- > level;) put(gfooters_[i], gtotals_[i]);
          c.go(here);
        }
        for (size_t i = level; i < keys_.size(); ++i) {
          if (l_.groups[i].new_page && !last.empty()) break_page();
          // Cleared only after the footers have printed the old totals and before the header of
          // the new group is laid out.
          gtotals_[i].clear();
          put(gheaders_[i], gtotals_[i]);
        }
      }
      last = std::move(now);
      if (detail_) put(detail_, report_totals_);
      // Added after its detail band is placed. If that band breaks the page, the old page's footer
      // prints without this row, the page totals are cleared, and the row counts for the new page.
      add_row();
      last_recno_ = c.recno();
      c.skip(1);
    }
    if (!last.empty()) {
      // The loop ends behind the last row with all groups still open. The cursor steps back for
      // their footers and then moves past the end again for the summary.
      c.go(last_recno_);
      for (size_t i = keys_.size(); i-- > 0;) put(gfooters_[i], gtotals_[i]);
      c.skip(1);
    }
    if (summary_) put(summary_, report_totals_);
    close_page();
    return std::move(doc_);
  }

 private:
  // Only kinds whose source is an expression get one compiled. A count with an empty source gets
  // none and counts each row.
  compiled_band compile(const layout_band& b) {
    compiled_band cb;
    cb.band = &b;
    if (!b.present) return cb;
    if (!b.print_if.empty()) cb.print_if = expr::compile(b.print_if, env_);
    for (const auto& it : b.items) {
      compiled_item ci{&it, {}, {}};
      using k = layout_item::kind;
      if (it.what == k::field || it.what == k::sum || it.what == k::picture ||
          (it.what == k::count && !it.source.empty()))
        ci.source = expr::compile(it.source, env_);
      if (!it.print_if.empty()) ci.print_if = expr::compile(it.print_if, env_);
      cb.items.push_back(std::move(ci));
    }
    return cb;
  }

  // The total items, once every band is compiled and in place.
  void collect_totals() {
    std::vector<const compiled_band*> bands{&title_, &header_, &detail_, &summary_, &footer_};
    for (const auto& b : gheaders_) bands.push_back(&b);
    for (const auto& b : gfooters_) bands.push_back(&b);
    for (const auto* b : bands) {
      for (const auto& ci : b->items) {
        if (ci.item->what == layout_item::kind::sum || ci.item->what == layout_item::kind::count)
          summed_items_.push_back(&ci);
      }
    }
  }

  // Adds the current row to every running total.
  void add_row() {
    // Each total item is added up in all scopes, whichever it prints; scoped() picks the right one
    // when the item is drawn.
    for (auto* t : all_totals()) {
      for (const auto* ci : summed_items_) {
        if (ci->item->what == layout_item::kind::sum) {
          const value v = ci->source->eval(env_);
          // Values that are not numbers, null among them, add nothing to a sum.
          if (v.type() == value::kind::number) t->sums[ci->item] += v.number();
        } else if (!ci->source || ci->source->test(env_)) {
          ++t->counts[ci->item];
        }
      }
    }
  }
  std::vector<totals*> all_totals() {
    std::vector<totals*> t{&report_totals_, &page_totals_};
    for (auto& g : gtotals_) t.push_back(&g);
    return t;
  }

  double top() const { return l_.margin[1]; }
  // The lower edge for bands, above the page footer. A4 portrait with a margin of 10 and a footer
  // of 8 gives 297 - 10 - 8 = 279.
  double bottom() const {
    return doc_.height - l_.margin[3] - (footer_ ? footer_.band->height : 0);
  }

  // The page number goes up before the header is drawn, so the header shows the new one. The old
  // page must be closed first, because its footer needs the page totals cleared here.
  void new_page() {
    doc_.pages.emplace_back();
    ++page_no_;
    y_ = top();
    page_totals_.clear();
    if (header_) draw(header_, report_totals_);
  }
  void close_page() {
    if (!footer_) return;
    // The footer stands at a fixed place, but drawing it advances y_, so the position of the bands
    // is put back afterwards.
    const double keep = y_;
    y_ = doc_.height - l_.margin[3] - footer_.band->height;
    draw(footer_, page_totals_);
    y_ = keep;
  }
  void break_page() {
    close_page();
    new_page();
  }

  // A band where it fits, on a new page when it does not.
  void put(const compiled_band& b, const totals& t) {
    if (!b) return;
    if (b.print_if && !b.print_if->test(env_)) return;
    double height = 0;
    auto ops = lay(b, t, height);
    // Breaks only when something already stands below the header. On a fresh page another break
    // would gain no room, and place() splits the band instead.
    if (y_ + height > bottom() + eps && y_ > top() + header_height() + eps) {
      break_page();
      ops = lay(b, t, height);  // the page number and page totals of the new page
    }
    place(std::move(ops), height, true);
  }
  double header_height() const { return header_ ? header_.band->height : 0; }

  // The title, page header and page footer: where they stand, never broken.
  void draw(const compiled_band& b, const totals& t) {
    double height = 0;
    auto ops = lay(b, t, height);
    place(std::move(ops), height, false);
  }

  // The band's items at y from the band's top, wrapped and stretched; `height` is
  // the band's height with its stretch.
  std::vector<report_op> lay(const compiled_band& b, const totals& t, double& height) {
    struct piece {
      report_op op;
      std::vector<std::string> lines;  // wrapped text; empty: the op as it is
      double line_h = 0;
      double growth = 0;  // of a stretching item
      double shift = 0;   // from the stretching items above
    };
    std::vector<piece> pieces;
    for (const auto& ci : b.items) {
      bool words = false;  // text, not a number or a date: it may wrap
      if (auto op = make_op(ci, t, words)) {
        piece p;
        p.op = std::move(*op);
        const auto& it = *ci.item;
        if (words && it.wrap && it.w > 0) {
          const layout_font& f = p.op.font;
          // A measure given with the report goes before the one set for the whole program.
          const text_measure& m = in_.measure ? in_.measure : measure_in_use();
          p.lines = wrap_text(p.op.text, it.w, [&](std::string_view s) { return m(s, f); });
          p.line_h = f.size * 1.2 * mm_per_pt;
          if (it.stretch) {
            // Three lines at 9 pt are 3 * 3.81 = 11.43 mm, so an item 5 mm high grows by 6.43.
            // Text that fits gives 0, never a negative growth.
            p.growth = std::max(0.0, static_cast<double>(p.lines.size()) * p.line_h - it.h);
          } else {
            // Without stretch the surplus lines are cut: a height of 8 mm holds two lines of 3.81
            // mm, and a height of 0 still shows one.
            const auto room =
                static_cast<size_t>(std::max(1.0, std::floor((it.h + eps) / p.line_h)));
            if (p.lines.size() > room) p.lines.resize(room);
          }
          if (p.lines.size() == 1) {  // one line: the op at the item's own height
            p.op.text = std::move(p.lines[0]);
            p.lines.clear();
          }
        }
        pieces.push_back(std::move(p));
      }
    }
    // Top down, so that an item below two stretching ones moves by both.
    std::vector<piece*> down;
    for (auto& p : pieces) down.push_back(&p);
    std::stable_sort(down.begin(), down.end(),
                     [](const piece* a, const piece* b) { return a->op.y < b->op.y; });
    double extra = 0;
    for (size_t i = 0; i < down.size(); ++i) {
      piece& p = *down[i];
      for (size_t j = 0; j < i; ++j) {
        const piece& q = *down[j];
        // Only items ending above this one's top push it down, by the largest push and not their
        // sum. Stacked items add up through q.shift: growths of 4 and 2 one above the other move
        // the next item by 6. The comparison needs the unshifted positions, so the shifts are
        // applied later.
        if (q.op.y + q.op.h <= p.op.y + eps) p.shift = std::max(p.shift, q.shift + q.growth);
      }
      extra = std::max(extra, p.shift + p.growth);
    }
    height = b.band->height + extra;
    std::vector<report_op> ops;
    // Goes through `pieces`, not the sorted list, so the ops keep the order of the layout.
    for (auto& p : pieces) {
      p.op.y += p.shift;
      if (p.lines.empty()) {
        ops.push_back(std::move(p.op));
        continue;
      }
      for (size_t i = 0; i < p.lines.size(); ++i) {
        report_op line = p.op;
        line.text = std::move(p.lines[i]);
        line.y = p.op.y + static_cast<double>(i) * p.line_h;
        line.h = p.line_h;
        ops.push_back(std::move(line));
      }
    }
    return ops;
  }

  // Laid-out ops at y_, going on over new pages, line by line, when the band is
  // taller than the rest of the page.
  void place(std::vector<report_op> ops, double height, bool may_break) {
    const double left = l_.margin[0];
    // A band that fits, or may not be broken, is moved to y_ as a whole. Below this, the ops are
    // spread over pages.
    if (!may_break || y_ + height <= bottom() + eps) {
      for (auto& op : ops) {
        op.x += left;
        op.y += y_;
        doc_.pages.back().ops.push_back(std::move(op));
      }
      y_ += height;
      return;
    }
    // Ops must come from top to bottom, because the loop only moves on to later pages and never
    // returns to an earlier one.
    std::stable_sort(ops.begin(), ops.end(),
                     [](const report_op& a, const report_op& b) { return a.y < b.y; });
    double from = 0;  // the band's y at the top of the current page
    for (auto& op : ops) {
      // With bottom() at 279 and y_ at 20, an op at 260 with height 3.81 would end at 283.81. So
      // `from` becomes 260, and after the break the op stands at the new y_. An op already at the
      // top of its part is not moved again, which prevents a run of empty pages for one that is
      // too tall.
      if (y_ + op.y - from + op.h > bottom() + eps && op.y - from > eps) {
        from = op.y;
        break_page();
      }
      op.x += left;
      op.y = y_ + op.y - from;
      doc_.pages.back().ops.push_back(std::move(op));
    }
    // Only the part since the last break counts on this page: a band of 300 broken at 260 leaves
    // y_ 40 further down.
    y_ += height - from;
  }

  // One item as a drawing op at its place in the band; nullopt when it draws nothing.
  std::optional<report_op> make_op(const compiled_item& ci, const totals& t, bool& words) {
    const auto& it = *ci.item;
    words = false;
    if (ci.print_if && !ci.print_if->test(env_)) return std::nullopt;
    report_op op;
    op.x = it.x;
    op.y = it.y;
    op.w = it.w;
    op.h = it.h;
    op.alignment = it.alignment;
    op.font = it.font;
    // Family and size fall back to the layout's; bold and italic are the item's own.
    if (op.font.family.empty()) op.font.family = l_.font.family;
    if (op.font.size <= 0) op.font.size = l_.font.size;
    using k = layout_item::kind;
    switch (it.what) {
      case k::text:
        op.text = it.source;
        words = true;
        break;
      case k::field: {
        const value v = ci.source->eval(env_);
        words = v.type() == value::kind::text;
        op.text = show(v, it);
        break;
      }
      case k::sum: {
        const auto& tt = scoped(it, t);
        auto s = tt.sums.find(&it);
        op.text = show(value(s == tt.sums.end() ? base::decimal(0) : s->second), it);
        break;
      }
      case k::count: {
        const auto& tt = scoped(it, t);
        auto s = tt.counts.find(&it);
        op.text = show(value(static_cast<long long>(s == tt.counts.end() ? 0 : s->second)), it);
        break;
      }
      case k::page:
        // The markers stay in the text, since the page count is known only when the report is
        // finished.
        op.what = report_op::kind::page_text;
        op.text = it.source;
        break;
      case k::line:
        op.what = report_op::kind::line;
        break;
      case k::box:
        op.what = report_op::kind::box;
        break;
      case k::picture:
      case k::file: {
        op.what = report_op::kind::picture;
        std::string f =
            it.what == k::file ? it.source : base::rtrim(text_of(ci.source->eval(env_)));
        // An expression that gives no text, or only blanks, draws no picture.
        if (f.empty()) return std::nullopt;
        auto p = base::to_host(f);
        if (p.is_relative() && !in_.picture_folder.empty())
          p = std::filesystem::path(in_.picture_folder) / p;
        op.text = p.string();
        break;
      }
    }
    return op;
  }

  // `band` is what the caller passed along: a group's totals for its header and footer, the page's
  // for the page footer, the report's for the other bands.
  const totals& scoped(const layout_item& it, const totals& band) const {
    if (it.scope == "report") return report_totals_;
    if (it.scope == "page") return page_totals_;
    return band;
  }

  std::string text_of(const value& v) const {
    return v.type() == value::kind::text ? base::to_utf8(v.text(), *in_.codepage) : std::string();
  }

  std::string show(const value& v, const layout_item& it) const {
    switch (v.type()) {
      case value::kind::null:
        return {};
      case value::kind::text:
        return base::to_utf8(base::rtrim(v.text()), *in_.codepage);
      case value::kind::number: {
        const auto& d = v.number();
        if (it.blank_zero && d.is_zero()) return {};
        // An item's "dec" overrides the number's own scale. The zero test above looks at the
        // unrounded value, so 0.004 with two decimals is not blanked.
        const int dec = it.dec ? *it.dec : d.scale();
        return it.indian ? base::indian(d, dec) : d.str(dec);
      }
      case value::kind::date:
        return v.day().empty() ? std::string() : v.day().dmy();
      case value::kind::logical:
        return v.logical() ? "Y" : "N";
      case value::kind::datetime:
        return {};
    }
    return {};
  }

  const report_layout& l_;
  report_input& in_;
  int page_no_ = 0;
  scope env_;
  report_document doc_;
  compiled_band title_, header_, detail_, summary_, footer_;
  std::vector<expr> keys_;
  std::vector<compiled_band> gheaders_, gfooters_;
  std::vector<totals> gtotals_;
  totals report_totals_, page_totals_;
  std::vector<const compiled_item*> summed_items_;
  // Where the next band starts, in mm from the top edge of the page.
  double y_ = 0;
  // The row printed last, to which the cursor returns for group footers.
  uint32_t last_recno_ = 0;
};

}  // namespace

// An empty function brings the built-in estimate back.
void set_text_measure(text_measure m) { measure_in_use() = m ? std::move(m) : estimate; }
const text_measure& default_text_measure() { return measure_in_use(); }

// Each line of the text is wrapped on its own, so its line ends are kept. The result has at least
// one line, and "a\n" gives "a" and an empty one.
std::vector<std::string> wrap_text(std::string_view utf8, double width,
                                   const std::function<double(std::string_view)>& measure) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = utf8.find('\n', start);
    std::string_view p = utf8.substr(start, end == std::string_view::npos ? end : end - start);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    wrap_paragraph(p, width, measure, out);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

// Copies 1 to 4 use the list and are blank when it is too short: with one caption, copy 2 gives
// "". Other numbers, such as 5, give EXTRA COPY.
std::string copy_caption(int copy, const std::vector<std::string>& captions) {
  if (copy >= 1 && copy <= 4 && static_cast<size_t>(copy) <= captions.size())
    return captions[static_cast<size_t>(copy - 1)];
  return copy >= 1 && copy <= 4 ? std::string() : std::string("EXTRA COPY");
}

report_document run_copies(const report_layout& layout, report_input& input, int first, int last,
                           const std::vector<std::string>& captions) {
  report_document all;
  bool any = false;
  for (int copy = first; copy <= last; ++copy) {
    // Set before each run, because the engine copies the variables when it is built. The last
    // caption stays in the caller's input.
    input.variables["prncopy"] = value(copy_caption(copy, captions));
    auto one = run_report(layout, input);
    if (!any) {
      // The first copy is taken whole, since append() adds only pages and would leave the paper
      // size unset. When `first` is above `last` the document stays empty.
      all = std::move(one);
      any = true;
    } else {
      all.append(one);
    }
  }
  return all;
}

report_document run_report(const report_layout& layout, report_input& input) {
  if (!input.cursor) throw base::failure("Report " + layout.name + " has no cursor");
  if (!input.codepage) {
    // The code page comes from the table's own mark when the cursor's data is a table file with a
    // known mark, otherwise it is Windows-1252. It is stored in the input, so later runs with that
    // input keep it.
    const auto* t = dynamic_cast<const table::table_file*>(&input.cursor->data());
    input.codepage = t ? base::codepage_of_mark(t->code_page_mark()).value_or(base::codepage::cp1252)
                       : base::codepage::cp1252;
  }
  // The engine uses cursor and code page without testing them, so both have to be settled by now.
  engine e(layout, input);
  return e.run();
}

}  // namespace vemo::platform
