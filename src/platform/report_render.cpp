#include "platform/report_render.h"

#include <algorithm>
#include <filesystem>

#include "base/decimal.h"
#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"

namespace vemo::platform {

using table::expr;
using table::expr_type;
using table::value;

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

void report_document::append(const report_document& other) {
  pages.insert(pages.end(), other.pages.begin(), other.pages.end());
}

namespace {

// Variables, the page number and the cursor's names, as one expression scope.
class scope : public table::expr_env {
 public:
  scope(const report_input& in, const int& page) : in_(in), page_(page) {
    for (const auto& [k, v] : in.variables) vars_[base::upper(k)] = v;
  }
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
  bool deleted(std::string_view alias) const override { return in_.cursor->deleted(alias); }

 private:
  int add(std::pair<int, std::string> b) const {
    bound_.push_back(std::move(b));
    return static_cast<int>(bound_.size()) - 1;
  }
  const report_input& in_;
  const int& page_;
  std::map<std::string, value> vars_;
  mutable std::vector<std::pair<int, std::string>> bound_;
};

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
  std::map<const layout_item*, base::decimal> sums;
  std::map<const layout_item*, long> counts;
  void clear() {
    sums.clear();
    counts.clear();
  }
};

class engine {
 public:
  engine(const report_layout& l, report_input& in) : l_(l), in_(in), env_(in, page_no_) {
    const bool land = l.landscape;
    doc_.width = land ? 297 : 210;
    doc_.height = land ? 210 : 297;
    if (l.size == "A5") {
      doc_.width = land ? 210 : 148;
      doc_.height = land ? 148 : 210;
    } else if (l.size == "Letter") {
      doc_.width = land ? 279.4 : 215.9;
      doc_.height = land ? 215.9 : 279.4;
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
      size_t level = last.empty() ? 0 : keys_.size();
      for (size_t i = 0; i < now.size() && !last.empty(); ++i) {
        if (!(now[i] == last[i])) {
          level = i;
          break;
        }
      }
      if (level < keys_.size()) {
        if (!last.empty()) {
          // Footers from the innermost group out, on the group's last row.
          const uint32_t here = c.recno();
          c.go(last_recno_);
          for (size_t i = keys_.size(); i-- > level;) put(gfooters_[i], gtotals_[i]);
          c.go(here);
        }
        for (size_t i = level; i < keys_.size(); ++i) {
          if (l_.groups[i].new_page && !last.empty()) break_page();
          gtotals_[i].clear();
          put(gheaders_[i], gtotals_[i]);
        }
      }
      last = std::move(now);
      if (detail_) put(detail_, report_totals_);
      add_row();
      last_recno_ = c.recno();
      c.skip(1);
    }
    if (!last.empty()) {
      c.go(last_recno_);
      for (size_t i = keys_.size(); i-- > 0;) put(gfooters_[i], gtotals_[i]);
      c.skip(1);
    }
    if (summary_) put(summary_, report_totals_);
    close_page();
    return std::move(doc_);
  }

 private:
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
    for (auto* t : all_totals()) {
      for (const auto* ci : summed_items_) {
        if (ci->item->what == layout_item::kind::sum) {
          const value v = ci->source->eval(env_);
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
  double bottom() const {
    return doc_.height - l_.margin[3] - (footer_ ? footer_.band->height : 0);
  }

  void new_page() {
    doc_.pages.emplace_back();
    ++page_no_;
    y_ = top();
    page_totals_.clear();
    if (header_) draw(header_, report_totals_);
  }
  void close_page() {
    if (!footer_) return;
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
    if (y_ + b.band->height > bottom() + 1e-9 && y_ > top() + header_height() + 1e-9) break_page();
    draw(b, t);
  }
  double header_height() const { return header_ ? header_.band->height : 0; }

  void draw(const compiled_band& b, const totals& t) {
    auto& ops = doc_.pages.back().ops;
    const double left = l_.margin[0];
    for (const auto& ci : b.items) {
      const auto& it = *ci.item;
      if (ci.print_if && !ci.print_if->test(env_)) continue;
      report_op op;
      op.x = left + it.x;
      op.y = y_ + it.y;
      op.w = it.w;
      op.h = it.h;
      op.alignment = it.alignment;
      op.font = it.font;
      if (op.font.family.empty()) op.font.family = l_.font.family;
      if (op.font.size <= 0) op.font.size = l_.font.size;
      using k = layout_item::kind;
      switch (it.what) {
        case k::text:
          op.text = it.source;
          break;
        case k::field:
          op.text = show(ci.source->eval(env_), it);
          break;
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
          if (f.empty()) continue;
          auto p = base::to_host(f);
          if (p.is_relative() && !in_.picture_folder.empty())
            p = std::filesystem::path(in_.picture_folder) / p;
          op.text = p.string();
          break;
        }
      }
      ops.push_back(std::move(op));
    }
    y_ += b.band->height;
  }

  const totals& scoped(const layout_item& it, const totals& band) const {
    if (it.scope == "report") return report_totals_;
    if (it.scope == "page") return page_totals_;
    return band;
  }

  std::string text_of(const value& v) const {
    return v.type() == value::kind::text ? base::to_utf8(v.text(), in_.codepage) : std::string();
  }

  std::string show(const value& v, const layout_item& it) const {
    switch (v.type()) {
      case value::kind::null:
        return {};
      case value::kind::text:
        return base::to_utf8(base::rtrim(v.text()), in_.codepage);
      case value::kind::number: {
        const auto& d = v.number();
        if (it.blank_zero && d.is_zero()) return {};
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
  double y_ = 0;
  uint32_t last_recno_ = 0;
};

}  // namespace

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
    input.variables["prncopy"] = value(copy_caption(copy, captions));
    auto one = run_report(layout, input);
    if (!any) {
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
  engine e(layout, input);
  return e.run();
}

}  // namespace vemo::platform
