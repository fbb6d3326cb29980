#include "data/balance.h"

#include <string>

#include "base/text.h"
#include "data/open.h"
#include "data/row_bytes.h"
#include "data/upkeep/indexing.h"
#include "table/key_scan.h"

namespace vemo::data {

using base::decimal;
using namespace row_bytes;

struct balance_reader::columns {
  const table::field& date;
  const table::field* sptag;  // null when the table has no origin tags
  letter_test debit;
  letter_test credit;
  number_reader amount;
};

namespace {

const table::field* optional_column(table::area& a, std::string_view name) {
  const int at = a.column(name);
  return at < 0 ? nullptr : &a.layout()[static_cast<size_t>(at)];
}

table::area& opened(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return use_indexed(s, name, name, false, fs);
}

// The tag `name` of `a`, made ready without changing the area's order.
table::order& tag_of(table::area& a, std::string_view name) {
  if (table::order* o = a.find_order(name)) return *o;
  table::order* keep = a.current_order();
  const std::string before = keep ? keep->name() : std::string();
  set_order(a, name);
  table::order* o = a.find_order(name);
  a.set_order(before);
  return *o;
}

// The date's bytes as stored (yyyymmdd; blanks for no date), for comparing.
std::string stored_day(const base::date& d) { return d.empty() ? std::string() : d.ymd(); }

}  // namespace

balance_reader::balance_reader(table::area& vou) : vou_(vou) {
  const table::structure& l = vou.layout();
  cols_.reset(new columns{column_of(vou, "vou_date"), optional_column(vou, "vou_sptag"),
                        letter_test(column_of(vou, "vou_dc"), l, 'D'),
                        letter_test(column_of(vou, "vou_dc"), l, 'C'),
                        number_reader(column_of(vou, "vou_amt"), l)});
}

balance_reader::~balance_reader() = default;

period_balance balance_reader::over(std::string_view code, const decimal& obal, const period& p,
                                    closing_legs legs) const {
  const columns& c = *cols_;
  const std::string from = stored_day(p.from), to = stored_day(p.to);
  const size_t at = static_cast<size_t>(c.date.offset), len = static_cast<size_t>(c.date.len);
  const bool skip_closing = legs == closing_legs::left_out && c.sptag;
  column_sum before_dr{c.amount}, before_cr{c.amount}, dr{c.amount}, cr{c.amount};
  int counted = 0;
  table::prefix_run run(vou_, tag_of(vou_, "acdtn"), base::padr(base::rtrim(code), 4));
  run.each([&](uint32_t, std::string_view rec) {
    if (rec.size() < at + len) return;
    if (skip_closing && holds(*c.sptag, rec, "AT")) return;
    const bool debit = c.debit(rec);
    if (!debit && !c.credit(rec)) return;  // no side: no amount
    const std::string_view day = rec.substr(at, len);
    if (!to.empty() && day > std::string_view(to)) return;
    ++counted;
    const bool earlier = !from.empty() && day < std::string_view(from);
    if (earlier)
      (debit ? before_dr : before_cr).add(rec);
    else
      (debit ? dr : cr).add(rec);
  });
  period_balance b;
  b.opening = obal + before_dr.total() - before_cr.total();
  b.debit = dr.total();
  b.credit = cr.total();
  b.legs = counted;
  return b;
}

period_balance balance_of(table::session& s, std::string_view code, const period& p,
                          closing_legs legs, table::filesystem& fs) {
  table::area& act = opened(s, "actmst", fs);
  table::area& vou = opened(s, "vou_trn", fs);
  decimal obal;
  if (const uint32_t r = table::row_of_code(act, tag_of(act, "act_code"), base::rtrim(code)); r != 0) {
    const int col = act.column("am_obal");
    if (col >= 0) {
      std::string rec;
      act.data().load(r, rec);
      obal = table::column_value(act.layout()[static_cast<size_t>(col)], rec, act.layout()).number();
    }
  }
  return balance_reader(vou).over(code, obal, p, legs);
}

decimal balance_to(table::session& s, std::string_view code, base::date to, closing_legs legs,
                   table::filesystem& fs) {
  return balance_of(s, code, period{base::date(), to}, legs, fs).closing();
}

}  // namespace vemo::data
