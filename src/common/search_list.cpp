/*
 * Copies each row's text and record number into two parallel vectors, so that a search reads no
 * rows and an index found in one serves the other. The copies date from the constructor or the
 * last read(). Later changes to the table show only after another read().
 */
#include "common/search_list.h"

#include "base/text.h"

namespace vemo::common {

search_list::search_list(table::session& s, std::string_view expression)
    : a_(s.current()), e_(table::expr::compile(expression, a_)) {
  if (e_.type().kind != table::value::kind::text)
    throw table::table_error("The list expression " + std::string(expression) +
                             " does not give text");
  read();
}

void search_list::read() {
  texts_.clear();
  rows_.clear();
  // 0 stands for eof, where there is no row to return to; the area then stays at eof.
  uint32_t here = a_.eof() ? 0 : a_.recno();
  for (a_.go_top(); !a_.eof(); a_.skip()) {
    rows_.push_back(a_.recno());
    table::value v = e_.eval(a_);
    texts_.push_back(v.is_null() ? std::string() : v.text());
  }
  if (here) a_.go(here);
}

int search_list::find(std::string_view prefix) const {
  for (size_t i = 0; i < texts_.size(); ++i)
    if (std::string_view(texts_[i]).starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

std::string search_list::typed(std::string_view text) const {
  return base::upper(base::alltrim(text), a_.codepage());
}

int search_list::current() const {
  if (a_.eof()) return -1;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == a_.recno()) return static_cast<int>(i);
  return -1;
}

void search_list::go(int i) {
  if (i >= 0 && static_cast<size_t>(i) < rows_.size()) a_.go(rows_[static_cast<size_t>(i)]);
}

}  // namespace vemo::common
