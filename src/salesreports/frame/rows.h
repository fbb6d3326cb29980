#pragma once
// The rows of a sales report: found or added by key in the order they are
// made, merged across passes (a report's merge adds its sums and takes the
// later pass's names), then ordered (ties keep the order made) and numbered
// 1, 2, ... into srn as the cursor is written.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vemo::salesreports::frame {

template <class Row>
class row_set {
 public:
  // The row of `key`; a new one made by `make` when there is none.
  template <class Make>
  Row& at(const std::string& key, Make&& make) {
    auto it = index_.find(key);
    if (it != index_.end()) return rows_[it->second];
    index_.emplace(key, rows_.size());
    rows_.push_back(make());
    return rows_.back();
  }
  bool has(const std::string& key) const { return index_.count(key) > 0; }
  // Stable: rows that compare equal keep the order in which they were made.
  void order(const std::function<bool(const Row&, const Row&)>& before) {
    std::stable_sort(rows_.begin(), rows_.end(), before);
    index_.clear();
  }
  const std::vector<Row>& rows() const { return rows_; }
  std::vector<Row>& rows() { return rows_; }
  void clear() {
    rows_.clear();
    index_.clear();
  }

 private:
  std::vector<Row> rows_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace vemo::salesreports::frame
