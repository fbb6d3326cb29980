#include "common/picklist.h"

#include <algorithm>

#include "base/text.h"
#include "table/store.h"

namespace vemo::common {

using table::value;

search_mode mode_of(std::string_view setting) {
  return base::alltrim(setting) == "R" ? search_mode::contains : search_mode::prefix;
}

namespace {

// Trimmed text of column f in raw record rec.
std::string column_text(const table::field& f, const std::string& rec,
                        const table::structure& layout) {
  if (f.type == 'C') return base::alltrim(std::string_view(rec).substr(f.offset, f.len));
  value v = table::column_value(f, rec, layout);
  if (v.type() == value::kind::text) return base::alltrim(v.text());
  if (v.type() == value::kind::number) return v.number().str();
  if (v.type() == value::kind::date) return v.day().empty() ? std::string() : v.day().dmy();
  return {};
}

std::string value_text(const value& v) {
  if (v.type() == value::kind::text) return base::alltrim(v.text());
  if (v.type() == value::kind::number) return v.number().str();
  return {};
}

}  // namespace

picklist::picklist(table::area& a, picklist_def def, search_mode mode)
    : a_(a), def_(std::move(def)), mode_(def_.always_prefix ? search_mode::prefix : mode) {
  start_.columns = def_.start_columns;
  typed_.columns = def_.type_columns;
  back_.columns = def_.back_columns.empty() ? def_.type_columns : def_.back_columns;
}

picklist::~picklist() {
  if (filtered_ || base_set_) a_.clear_filter();
}

std::string picklist::shown_text() const { return base::upper(text_); }
std::string picklist::search_text() const { return base::alltrim(base::upper(text_)); }

void picklist::open(std::string_view start_text) {
  text_ = base::alltrim(start_text);
  unbased_ = false;
  if (def_.base_filter) {
    a_.set_filter(def_.base_filter);
    base_set_ = true;
  }
  take_rows(true);
  a_.go_top();
  if (mode_ == search_mode::contains && def_.open_by_prefix) {
    drop_filter();
    seek(true, false);
    return;
  }
  if (mode_ == search_mode::contains) {
    drop_filter();
    walk_order();
    if (!text_.empty()) {
      contains(start_);
    } else {
      show_all();
      go_shown(0);
    }
    return;
  }
  seek(true, false);
  if (!def_.keep_start_text) text_.clear();
}

void picklist::type(char c) {
  text_ += c;
  if (mode_ == search_mode::contains)
    contains(typed_);
  else
    seek(false, false);
}

void picklist::backspace() {
  if (!text_.empty()) text_.pop_back();
  if (mode_ == search_mode::prefix) return seek(false, true);
  if (!text_.empty()) return contains(back_);
  drop_filter();
  show_all();
  go_shown(0);
}

void picklist::release() {
  drop_filter();
  if (base_set_) a_.clear_filter();
  base_set_ = false;
}

void picklist::refresh() {
  const bool at_eof = a_.eof();
  const uint32_t here = a_.recno();
  unbased_ = true;
  drop_filter();
  a_.set_order(def_.name_tag);
  take_rows(false);
  drop_filter();
  walk_order();
  show_all();
  if (!at_eof && here <= rows_ && live_[here - 1])
    a_.go(here);
  else
    go_shown(-1);
}

int picklist::current() const {
  if (a_.eof()) return -1;
  const uint32_t r = a_.recno();
  return r >= 1 && r <= rows_ ? pos_[r - 1] : -1;
}

void picklist::highlight(int i) {
  if (i >= 0 && i < static_cast<int>(shown_.size())) go_shown(i);
}

bool picklist::on_placeholder() const {
  if (a_.eof() || def_.placeholder_column.empty()) return false;
  const uint32_t r = a_.recno();
  if (r >= 1 && r <= rows_) return holder_[r - 1] != 0;
  return def_.placeholder_test &&
         def_.placeholder_test(value_text(a_.get(def_.placeholder_column)));
}

void picklist::toggle_mark(bool advance) {
  const int i = current();
  if (i < 0 || def_.mark_column.empty()) return;
  const bool on = base::alltrim(a_.get(def_.mark_column).text()) == "Y";
  a_.replace(def_.mark_column, value(std::string(on ? "" : "Y")));
  if (advance && i + 1 < static_cast<int>(shown_.size())) go_shown(i + 1);
}

void picklist::mark_all() {
  if (def_.mark_column.empty()) return;
  const bool at_eof = a_.eof();
  const uint32_t here = a_.recno();
  for (uint32_t r : shown_) {
    a_.go(r);
    if (base::alltrim(a_.get(def_.mark_column).text()) != "Y")
      a_.replace(def_.mark_column, value("Y"));
  }
  if (at_eof)
    go_shown(-1);
  else
    a_.go(here);
}

// ---------------------------------------------------------------- rows

// One pass over the rows in record order: which rows live and pass the area's
// filter (blanking their marks when asked), the placeholder rows, the searched
// texts of the contains search, and the keys of the orders the list uses,
// sorted as the tags sort them. Later order walks need no reading of rows.
void picklist::take_rows(bool blank) {
  rows_ = a_.reccount();
  live_.assign(rows_, 0);
  base_ok_.assign(rows_, 0);
  holder_.assign(rows_, 0);
  view_.assign(rows_, 0);
  sorted_.clear();
  const bool texts = mode_ == search_mode::contains;
  std::vector<snapshot*> snaps;
  for (snapshot* sn : {&start_, &typed_, &back_}) {
    sn->built = texts;
    sn->text.assign(texts ? rows_ : 0, std::string());
    if (texts) snaps.push_back(sn);
  }
  // The orders typing can set: the caller's in the contains search, the name
  // and town tags in the prefix seek.
  std::vector<table::order*> keyed;
  const table::order* now = a_.current_order();
  const std::string keep = now ? now->name() : std::string();
  const std::vector<std::string> wanted =
      texts ? std::vector<std::string>{keep}
            : std::vector<std::string>{def_.name_tag, def_.town_tag};
  for (const std::string& n : wanted) {
    table::order* o = n.empty() ? nullptr : a_.find_order(n);
    if (o && std::find(keyed.begin(), keyed.end(), o) == keyed.end()) keyed.push_back(o);
  }
  std::vector<std::vector<table::tag_entry>> keys(keyed.size());
  // Each searched column is read once per row; the snapshots join them.
  std::vector<int> cols;
  std::vector<std::vector<size_t>> picks(snaps.size());
  for (size_t k = 0; k < snaps.size(); ++k) {
    for (const std::string& n : snaps[k]->columns) {
      const int c = a_.column(n);
      if (c < 0) continue;
      auto at = std::find(cols.begin(), cols.end(), c);
      if (at == cols.end()) at = cols.insert(cols.end(), c);
      picks[k].push_back(static_cast<size_t>(at - cols.begin()));
    }
  }
  std::vector<std::string> vals(cols.size());
  const int hc = def_.placeholder_column.empty() ? -1 : a_.column(def_.placeholder_column);
  const int mc = def_.mark_column.empty() ? -1 : a_.column(def_.mark_column);
  auto take = [&](table::area& x, bool visible) {
    const uint32_t r = x.recno();
    if (r > rows_) return;
    live_[r - 1] = 1;
    view_[r - 1] = visible;
    base_ok_[r - 1] = !def_.base_filter || def_.base_filter(x);
    if (hc >= 0 && def_.placeholder_test)
      holder_[r - 1] = def_.placeholder_test(value_text(x.get(static_cast<size_t>(hc))));
    for (size_t c = 0; c < cols.size(); ++c)
      vals[c] = value_text(x.get(static_cast<size_t>(cols[c])));
    for (size_t k = 0; k < snaps.size(); ++k) {
      std::string& t = snaps[k]->text[r - 1];
      for (size_t c : picks[k]) t += vals[c];
    }
    for (size_t k = 0; k < keyed.size(); ++k)
      if (auto key = keyed[k]->key_of(x)) keys[k].push_back({std::move(*key), r});
  };
  const bool at_eof = a_.eof();
  const uint32_t here = a_.recno();
  a_.set_order("");
  std::vector<char> seen(rows_, 0);
  a_.scan([&](table::area& x) {
    if (blank && def_.blank_marks && mc >= 0 &&
        !base::alltrim(x.get(static_cast<size_t>(mc)).text()).empty())
      x.replace(static_cast<size_t>(mc), value(std::string()));
    if (x.recno() <= rows_) seen[x.recno() - 1] = 1;
    take(x, true);
  });
  for (uint32_t r = 1; r <= rows_; ++r) {
    if (seen[r - 1]) continue;
    a_.go(r);
    if (!a_.deleted()) take(a_, false);
  }
  for (size_t k = 0; k < keyed.size(); ++k)
    sorted_[base::upper(keyed[k]->name())] = in_order(keys[k], *keyed[k]);
  a_.set_order(keep);
  if (!at_eof && here <= rows_)
    a_.go(here);
  else
    go_shown(-1);
  walked_ = false;
}

std::vector<uint32_t> picklist::in_order(std::vector<table::tag_entry>& keys,
                                         const table::order& o) {
  std::sort(keys.begin(), keys.end());
  std::vector<uint32_t> rows;
  rows.reserve(keys.size());
  for (const auto& e : keys) rows.push_back(e.recno);
  if (o.def().descending) std::reverse(rows.begin(), rows.end());
  return rows;
}

// The rows the area shows (its filter as learnt, not deleted) in its current order.
void picklist::walk_order() {
  ordered_.clear();
  ordered_.reserve(rows_);
  table::order* o = a_.current_order();
  if (!o) {
    for (uint32_t r = 1; r <= rows_; ++r)
      if (view_[r - 1]) ordered_.push_back(r);
  } else {
    auto it = sorted_.find(base::upper(o->name()));
    if (it == sorted_.end()) {
      const bool at_eof = a_.eof();
      const uint32_t here = a_.recno();
      std::vector<table::tag_entry> keys;
      for (uint32_t r = 1; r <= rows_; ++r) {
        if (!live_[r - 1]) continue;
        a_.go(r);
        if (auto key = o->key_of(a_)) keys.push_back({std::move(*key), r});
      }
      it = sorted_.emplace(base::upper(o->name()), in_order(keys, *o)).first;
      if (!at_eof && here <= rows_)
        a_.go(here);
      else
        go_shown(-1);
    }
    for (uint32_t r : it->second)
      if (view_[r - 1]) ordered_.push_back(r);
  }
  walked_ = true;
}

void picklist::build(snapshot& s) {
  if (s.built) return;
  const table::structure& layout = a_.layout();
  std::vector<const table::field*> cols;
  for (const std::string& n : s.columns) {
    int c = a_.column(n);
    if (c >= 0) cols.push_back(&layout[static_cast<size_t>(c)]);
  }
  s.text.assign(rows_, std::string());
  std::string rec;
  for (uint32_t r = 1; r <= rows_; ++r) {
    if (!live_[r - 1]) continue;
    a_.data().load(r, rec);
    std::string& t = s.text[r - 1];
    for (const table::field* f : cols) t += column_text(*f, rec, layout);
  }
  s.built = true;
}

std::string picklist::joined(const table::area& a, const std::vector<std::string>& cols) const {
  std::string t;
  for (const std::string& n : cols)
    if (a.column(n) >= 0) t += value_text(a.get(n));
  return t;
}

bool picklist::admits_late(const table::area& a) const {
  if (def_.placeholder_test && !def_.placeholder_column.empty() &&
      def_.placeholder_test(value_text(a.get(def_.placeholder_column))))
    return true;
  if (def_.base_filter && !def_.base_filter(a)) return false;
  return filter_cols_ && joined(a, *filter_cols_).find(needle_) != std::string::npos;
}

void picklist::contains(snapshot& s) {
  build(s);
  unbased_ = false;
  needle_ = search_text();
  filter_cols_ = &s.columns;
  admitted_.assign(rows_, 0);
  shown_.clear();
  for (uint32_t r : ordered_) {
    if (holder_[r - 1] || (base_ok_[r - 1] && s.text[r - 1].find(needle_) != std::string::npos)) {
      admitted_[r - 1] = 1;
      shown_.push_back(r);
    }
  }
  pos_.assign(rows_, -1);
  for (size_t i = 0; i < shown_.size(); ++i) pos_[shown_[i] - 1] = static_cast<int>(i);
  a_.set_filter([this](const table::area& x) {
    const uint32_t r = x.recno();
    return r <= rows_ ? admitted_[r - 1] != 0 : admits_late(x);
  });
  filtered_ = true;
  go_shown(0);
}

void picklist::drop_filter() {
  a_.clear_filter();
  filtered_ = false;
  view_ = live_;
  base_set_ = false;
  if (def_.base_filter && !unbased_) {
    a_.set_filter(def_.base_filter);
    base_set_ = true;
  }
}

void picklist::show_all() {
  if (def_.base_filter && !unbased_) {
    shown_.clear();
    for (uint32_t r : ordered_)
      if (base_ok_[r - 1]) shown_.push_back(r);
  } else {
    shown_ = ordered_;
  }
  pos_.assign(rows_, -1);
  for (size_t i = 0; i < shown_.size(); ++i) pos_[shown_[i] - 1] = static_cast<int>(i);
}

void picklist::seek(bool near, bool town_drops_filter) {
  const std::string t = search_text();
  const bool town = !def_.town_tag.empty() && !t.empty() && t[0] == '*';
  const std::string& tag = town                             ? def_.town_tag
                           : near && !def_.open_tag.empty() ? def_.open_tag
                                                            : def_.name_tag;
  const std::string key = town ? t.substr(1) : t;
  bool rewalk = !walked_;
  if (town && town_drops_filter) {
    drop_filter();
    rewalk = true;
  }
  const table::order* now = a_.current_order();
  if (!now || !base::equal(base::upper(now->name()), base::upper(tag), true)) {
    a_.set_order(tag);
    rewalk = true;
  }
  if (rewalk) {
    walk_order();
    show_all();
  }
  const table::order* o = a_.current_order();
  const std::string k = o->seek_key(value(key), false);
  std::optional<table::tag_entry> e = o->position(k);
  while (e && !(e->recno <= rows_ && pos_[e->recno - 1] >= 0)) e = o->next(*e);
  if (e && table::order::matches(*e, k)) return go_shown(pos_[e->recno - 1]);
  if (near) return go_shown(e ? pos_[e->recno - 1] : -1);
  go_shown(key.empty() ? 0 : static_cast<int>(shown_.size()) - 1);
}

// Row i of shown_; -1 or none: eof.
void picklist::go_shown(int i) {
  if (i >= 0 && i < static_cast<int>(shown_.size())) return a_.go(shown_[static_cast<size_t>(i)]);
  a_.go_bottom();
  if (!a_.eof()) a_.skip(1);
}

}  // namespace vemo::common
