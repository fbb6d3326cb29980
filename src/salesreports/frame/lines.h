#pragma once
// The line source of the sales reports: a period's lines of a line table
// (billdata, srdata, purdata, sodata) read as sale_line values through the
// stock lists' reader of a period's lines, either by item (per-item prefix runs
// of idicdt) or in one pass along idvrnumdt (kind, number, date: the order of
// the bill-wise listings), and the document headers read once into a map by
// kind, series and number (srmst by kind and number, its first header). The
// source gives live lines only: a deleted line, or one marked cancelled (V6, as
// cancelling a bill or note marks each of its lines), is never read.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "salesreports/frame/values.h"
#include "stock/lists/lines.h"
#include "table/area.h"

namespace vemo::salesreports::frame {

// How a line source reaches its lines.
enum class line_order {
  by_item,      // of_item(): the item's prefix run of idicdt
  by_document,  // in_period(): one pass along idvrnumdt
};

class line_source {
 public:
  explicit line_source(table::area& lines);
  line_source(table::area& lines, line_order o);
  // Reading only the fields of the line columns named (id_vr, id_num, id_qty,
  // ...); the other fields of each sale_line keep their defaults.
  line_source(table::area& lines, line_order o, std::initializer_list<std::string_view> only);
  // A report that shows the parties of cancelled lines too (their goods still
  // count nowhere: frame::cancelled tells them) is given them.
  line_source& with_cancelled() {
    cancelled_too_ = true;
    return *this;
  }
  // fn(const sale_line&) for each live line of the item dated from..to.
  template <class F>
  void of_item(std::string_view code, base::date from, base::date to, F&& fn) {
    reader_.of_item(code, from, to, [&](const stock::lists::line& l) {
      if (live(l)) fn(read(l));
    });
  }
  // fn(const sale_line&) for each live line dated from..to (an empty bound
  // leaves that end open), in kind, number and date order, lines of one key in
  // stored order; the whole tag is read once. For a by_document source.
  template <class F>
  void in_period(base::date from, base::date to, F&& fn) {
    each_line(from, to, [&](const stock::lists::line& l) {
      if (live(l)) fn(read(l));
    });
  }

 private:
  sale_line read(const stock::lists::line& l) const;
  bool live(const stock::lists::line& l) const;
  void each_line(base::date from, base::date to,
                 const std::function<void(const stock::lists::line&)>& fn);
  stock::lists::period_lines reader_;
  std::vector<bool> wanted_;  // by place among the line columns; empty: all
  bool cancelled_too_ = false;
};

// The header columns the rules read, of the current row of `mst`.
doc_header read_header(const table::area& mst);

class headers {
 public:
  // Every live header of `mst`; with_series false also finds a header by kind
  // and number alone (the first of a key) when none has the line's series.
  headers(table::area& mst, bool with_series);
  // The header of a line's kind, series and number; without series, else the
  // first of its kind and number; nullptr when missing.
  const doc_header* of(const sale_line& l) const;
  // Whether any header has the party `ccode`.
  bool has_party(const std::string& ccode) const { return parties_.count(ccode) > 0; }

 private:
  bool series_;
  std::map<std::tuple<std::string, std::string, long>, doc_header> by_key_;
  std::map<std::pair<std::string, long>, const doc_header*> by_number_;  // without series
  std::map<std::string, int> parties_;
};

}  // namespace vemo::salesreports::frame
