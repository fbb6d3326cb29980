/*
 * Fills the cursor `mulstat` with one block of rows per year for a single account. build empties
 * the cursor, walks the earlier years from the oldest to the latest, then adds the open year. Each
 * year gets a fresh `block`, which holds a signed running balance (debit positive) and appends the
 * rows, so no balance carries over from one year to the next. An earlier year without its tables
 * or the account is reported and skipped, and the others still go in.
 */
#include "ledger/books/mulstat.h"

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/bactstat.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

int width_of(table::area& a, std::string_view col) {
  const int at = a.column(col);
  return at < 0 ? 0 : a.layout()[static_cast<size_t>(at)].len;
}

std::string year_text(int y) { return std::to_string(y) + "-" + std::to_string(y + 1); }

// One year's block of lines into `m`.
class block {
 public:
  block(table::area& m, int year) : m_(m), year_(std::to_string(year)) {}

  // Must come before the year's legs, as it assigns the balance they add to. A zero opening writes
  // no row, so a block can start directly with a leg.
  void opening(base::date d, const decimal& bal) {
    bal_ = bal;
    if (bal.is_zero()) return;
    put(d, "OPENING BALANCE", bal.sign() > 0 ? bal : decimal(), bal.sign() < 0 ? -bal : decimal(),
        "OP");
  }
  void leg(const account_leg& g) {
    // Updated before put, which takes dc and netbal from it: after an opening debit of 100, a
    // credit leg of 250 gives -150, written as netbal 150 with dc "CR".
    bal_ += g.debit ? g.amt : -g.amt;
    put(g.date, narration(g), g.debit ? g.amt : decimal(), g.debit ? decimal() : g.amt, g.type);
  }

 private:
  void put(base::date d, const std::string& desc, const decimal& dr, const decimal& cr,
           const std::string& type) {
    m_.append({{"date", value(d)},
               {"dc", value(bal_.sign() > 0   ? "DR"
                            : bal_.sign() < 0 ? "CR"
                                              : "")},
               {"desc", value(desc.substr(0, std::min<std::size_t>(desc.size(), 80)))},
               {"dr", dr},
               {"cr", cr},
               {"netbal", bal_.sign() < 0 ? -bal_ : bal_},
               {"syear", value(year_)},
               {"type", value(type)}});
  }

  table::area& m_;
  std::string year_;
  decimal bal_;
};

}  // namespace

table::area& create_mulstat(table::session& s) {
  if (table::area* a = s.find("mulstat")) {
    a->zap();
    return *a;
  }
  return s.create_cursor("mulstat", data::layout({{"date", 'D'},
                                                  {"dc", 'C', 2},
                                                  {"desc", 'C', 80},
                                                  {"dr", 'N', 16, 2},
                                                  {"cr", 'N', 16, 2},
                                                  {"netbal", 'N', 16, 2},
                                                  {"syear", 'C', 4},
                                                  {"type", 'C', 2}}));
}

multi_statement::multi_statement(table::session& s, const runtime::context& ctx,
                                 runtime::messages& msg, table::filesystem& fs)
    : s_(s), ctx_(ctx), msg_(msg), tables_(s, "ms_", fs) {}

void multi_statement::build(const mulstat_request& q) {
  tables_.close();
  table::area& m = create_mulstat(s_);
  const int first = first_year(ctx_.year.org_fy);
  for (int k = q.years; k >= 1; --k) {
    // With org_fy "2024-2025" and years = 2, first is 2024 and y runs 2022, 2023. With years at 0
    // or below the loop is skipped and just the open year is listed.
    const int y = first - k;
    const auto folder = year_folder(s_.program_folder(), ctx_.company.org_code, y);
    if (!folder || !base::find_file(*folder, "vou_trn.dbf")) {
      msg_.alert(no_last_year + year_text(y), no_last_year_2);
      continue;
    }
    table::area& act = tables_.open(*folder, "actmst");
    data::set_order(act, "amtamn");
    // Town comes before name, each padded to its column's width, to match the layout of the amtamn
    // key.
    const std::string key = padr(rtrim(q.town), width_of(act, "am_town")) +
                            padr(rtrim(q.name), width_of(act, "am_name"));
    if (!act.seek(value(key))) {
      msg_.alert(account_not_in_year + year_text(y), "");
      continue;
    }
    // The code is taken from that year's own master, since the same party may have another code
    // there than q.code.
    const std::string code = act.get("am_code").text();
    table::area& vou = tables_.open(*folder, "vou_trn");
    block b(m, y);
    b.opening(base::date(), act.get("am_obal").number());
    each_leg(vou, code, [&](const account_leg& g) { b.leg(g); });
  }
  const bactstat_views v = open_bactstat_views(s_);
  const std::string code = padr(alltrim(q.code), 4);
  if (v.act.seek(value(code))) {
    const period_balance pb =
        statement_balance(v.legs, code, v.act.get("am_obal").number(), q.fdt, q.tdt);
    block b(m, first);
    b.opening(ctx_.year.org_fdt, pb.opening);
    each_leg(v.legs, code, [&](const account_leg& g) {
      // Both ends of the range are included.
      if (g.date >= q.fdt && g.date <= q.tdt) b.leg(g);
    });
  }
  m.go_top();
}

}  // namespace vemo::ledger::books
