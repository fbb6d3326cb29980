#pragma once
// A table in memory: the store behind cursors. Records live as raw bytes in one
// contiguous buffer in the layout given at construction; memo texts live in a
// side vector and the memo column holds the slot number. Locks always succeed
// and a cursor counts as exclusive.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/store.h"

namespace vemo::table {

class cursor_store : public store {
 public:
  // Throws table_error when a memo column is narrower than 4 bytes.
  cursor_store(std::string name, structure layout);

  const std::string& name() const override { return name_; }
  const structure& layout() const override { return layout_; }
  uint32_t count() override { return rows_; }
  void load(uint32_t recno, std::string& rec) override;
  void save(uint32_t recno, const std::string& rec) override;
  uint32_t add(const std::string& rec) override;

  std::string memo_get(const std::string& rec, const field& f) override;
  void memo_put(std::string& rec, const field& f, std::string_view text) override;

  bool try_lock_record(uint32_t) override { return true; }
  void unlock_record(uint32_t) override {}
  bool try_lock_header() override { return true; }
  void unlock_header() override {}
  bool try_lock_file() override { return true; }
  void unlock_file() override {}
  bool exclusive() const override { return true; }

  // Drops deleted rows and the memo texts no remaining row refers to.
  bool pack() override;
  void zap() override;
  void flush() override {}

  // Room for `rows` rows in all, so that appending up to them copies nothing.
  void reserve(uint32_t rows) { data_.reserve(size_t{rows} * reclen_); }
  // Appends the records laid end to end in `recs`; an empty cursor takes the
  // bytes over without a copy. Throws table_error when they are not whole records.
  void adopt(std::string recs);
  // Inserts rec so that it becomes row `before` (1..count()+1); later rows move up by one.
  void insert(uint32_t before, const std::string& rec);

 private:
  void check(uint32_t recno) const;
  void check_length(const std::string& rec) const;
  // Memo slot of column f in rec, or -1 when the column is empty.
  long slot(const std::string& rec, const field& f) const;

  std::string name_;
  structure layout_;
  size_t reclen_;
  uint32_t rows_ = 0;
  std::string data_;
  std::vector<std::string> memos_;
};

}  // namespace vemo::table
