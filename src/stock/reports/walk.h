#pragma once
// What the stock list and the stock summary share around the per-item
// computation: the item master read once in name order and handed out group by
// group in group-name order, the closing values written once per item, the
// rows appended to the cursor `stk` (the columns it has), and the lines of the
// stock balance listing written beside the run.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/decimal.h"
#include "stock/reports/movements.h"
#include "stock/reports/stkbal.h"
#include "stock/reports/valuation.h"
#include "table/area.h"
#include "table/order.h"
#include "table/session.h"

namespace vemo::stock::reports {

struct item_entry {
  uint32_t recno = 0;
  item_basis basis;
  std::string desc, size, shortnm, grpcd, grpnm, rack, unit, rem, hsn, showstk;
  decimal igst, min, cval;
  std::string name() const;  // desc and size, each trimmed, joined by a blank
};

// The group under which the items whose group code names no group are listed.
inline constexpr const char* no_group_name = "ITEMS WITHOUT GROUP";

struct group_entry {
  std::string code, name;
  std::vector<const item_entry*> items;  // in item-name order
};

class item_walk {
 public:
  // Reads items (filter cleared, order item_desc) and grp_mst (filter cleared,
  // order group_name), the items of no known group in a last group of blank
  // code named no_group_name; leaves items in order item_desc.
  explicit item_walk(table::session& s);

  const std::vector<group_entry>& groups() const { return groups_; }
  const std::vector<item_entry>& items() const { return items_; }
  size_t index_of(const item_entry& it) const { return static_cast<size_t>(&it - items_.data()); }

  // compute(item, rows) for each item of `wanted` (entries of `items`; one
  // listed twice is computed once) over its rows by movement date with the
  // columns of `needs`, read by movement_reader::read_each (compute must not
  // change mr_trn): the figures by the item's place in `items`.
  static std::vector<item_figures> figures_of(
      movement_reader& reader, const std::vector<item_entry>& items,
      const std::vector<const item_entry*>& wanted, const movement_needs& needs,
      const std::function<item_figures(const item_entry&, std::span<const movement>)>& compute);

  // The closing value of an item the run valued; every other item keeps its own.
  void listed(const item_entry& it, const decimal& value) { cval_[index_of(it)] = value; }
  // Writes item_cval of each item valued whose stored value differs, under its
  // record lock (nothing without the column).
  void store_values();

 private:
  table::area& items_area_;
  std::vector<item_entry> items_;
  std::vector<group_entry> groups_;
  std::vector<std::optional<decimal>> cval_;  // by the item's place
};

// The cursor `stk` refilled by a run: replaced by an empty cursor of the same
// columns without tags, whose tags are built once from the filled rows by
// finish() (or when the run ends otherwise), in the order that was in force, on
// the first row. An area taken from `stk` before the run is gone after it.
class stk_fill {
 public:
  explicit stk_fill(table::session& s);
  ~stk_fill();
  stk_fill(const stk_fill&) = delete;
  stk_fill& operator=(const stk_fill&) = delete;
  table::area& area() { return *stk_; }
  table::area& finish();

 private:
  table::session& s_;
  table::area* stk_ = nullptr;
  std::vector<table::tag_def> tags_;
  std::string order_;
  bool done_ = false;
};
// Appends a row of the columns `stk` has.
void append_stk(table::area& stk, const table::changes& row);

// The rows of one kind a run appends to `stk`, as append_stk does, with the
// columns `names` looked up once: append() takes a value for each name in turn.
class stk_rows {
 public:
  stk_rows(table::area& stk, std::initializer_list<std::string_view> names);
  void append(std::initializer_list<table::value> values);
  // Where row(i, out) of append_each puts the values of row i: values() once.
  class row_out {
   public:
    void values(std::initializer_list<table::value> values);

   private:
    friend class stk_rows;
    explicit row_out(stk_rows& rows) : rows_(rows) {}
    stk_rows& rows_;
    char* at_ = nullptr;  // the row's place in the records made, or null: appended
    std::string rec_;
  };
  // Appends `count` rows in turn, row i of the values row(i, out) gives; row may
  // be called in parts side by side.
  void append_each(size_t count, const std::function<void(size_t, row_out&)>& row);

 private:
  void append(std::span<const table::value> values);
  void record(std::span<const table::value> values, std::string& rec) const;

  table::area& stk_;
  std::vector<std::string> names_;
  std::vector<const table::field*> cols_;  // null where stk lacks the column
  bool memo_ = false;                       // a memo among them: append_stk
  std::string blank_;
};

// The lines of STKBAL.PRN a run lists, written to `prn` in turn on a thread of
// their own while the run goes on, handed over a batch at a time; done() ends
// them, wait() waits for the text and throws again what writing it threw. Ends
// them and waits when it goes.
class stkbal_lines {
 public:
  explicit stkbal_lines(stkbal& prn);
  ~stkbal_lines();
  stkbal_lines(const stkbal_lines&) = delete;
  stkbal_lines& operator=(const stkbal_lines&) = delete;
  // As stkbal::item of the group's name, the item's name and code.
  void item(const group_entry& g, const item_entry& it, const decimal& rate,
            const decimal& balance, const decimal& value);
  void group_done();  // as stkbal::group_done
  void done();
  void wait();

 private:
  struct line {
    const group_entry* group = nullptr;
    const item_entry* item = nullptr;  // null: the group's end
    decimal rate, balance, value;
  };
  void hand_over(bool last);
  void write(const std::vector<line>& batch);
  void run();

  stkbal& prn_;
  std::vector<line> pending_;  // the run's, not yet handed over
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<line> ready_;  // under m_
  bool ended_ = false;       // under m_
  std::exception_ptr failed_;
  std::thread writer_;
};

}  // namespace vemo::stock::reports
