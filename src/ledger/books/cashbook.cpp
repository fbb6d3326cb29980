/*
 * Prints the cash book for a range of dates, receipts on the left and payments on the right, and
 * saves it as a report. The run first works out the cash balance before the first day, then reads
 * the vouchers in date order and gathers the legs of one day at a time. Each gathered day is split
 * into two sides, ordered by account name, clubbed where the account asks for it, and printed row
 * by row with page breaks. The closing cash of one day is kept as the opening of the next, so days
 * must be printed in order.
 */
#include "ledger/books/cashbook.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "ledger/books/actdet.h"
#include "table/codec.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;
using base::rtrim;
using table::value;

platform::report_codes cash_book_codes() {
  platform::report_codes c = platform::printer_codes();
  c.douboff = std::string(1, '\x14');
  return c;
}

namespace {

const std::string dashes(136, '-');

struct account_info {
  // An account that is not found still gets a blank heading and ordering name, so its legs are
  // printed rather than dropped.
  bool found = false;
  std::string name;     // am_name, trimmed
  std::string heading;  // name, ", " and town, cut to 35
  std::string tmpname;  // the name by which a day's rows are ordered
  bool club_receipts = false, club_payments = false;
  std::string club_narr;
};

// A row of a day's side (cursors Left and Right).
struct side_row {
  enum kind_t { heading, line, continuation, empty } kind = empty;
  std::string text;  // heading or narration
  decimal cash, trf;
  bool club = false;
  const account_info* acc = nullptr;
};

struct leg {
  std::string code, desc, tct, type, party;
  bool debit = false;
  decimal amt;
};

// Keeps references to the context, the messages and the options, so these must outlive it. The
// account code is padded to 4 because it is compared with vou_acode as stored.
class book {
 public:
  book(table::session& s, const runtime::context& ctx, runtime::messages& msg,
       const cash_book_options& o)
      : s_(s),
        ctx_(ctx),
        msg_(msg),
        o_(o),
        c_(platform::codes_for(cash_book_codes(), o.psf == "S")),
        r_(o.pages),
        cash_(padr(rtrim(ctx.company.org_cc), 4)) {}

  std::filesystem::path run() {
    table::area& act = data::open(s_, "actmst");
    table::area& vou = data::open(s_, "vou_trn");
    act_ = &act;
    data::set_order(act, "act_code");
    // The opening must be known before days() prints, since the first day's rows and closing start
    // from it. It also comes first because days() puts vou_trn in another order.
    cih_ = opening(act, vou);
    days(vou);
    r_.line(c_.comp_off + c_.eloff + c_.nrl);
    r_.form_feed();
    const auto path = platform::report_path("CASHBOOK", ctx_.company.org_prn);
    r_.save(path);
    return path;
  }

 private:
  // The cash account's balance at the start of the first day: the book's cash
  // columns move with its legs alone, so no other account's balance joins it.
  decimal opening(table::area& act, table::area& vou) {
    decimal sum;
    {
      table::exact_scope exact(s_, true);
      if (act.column("am_obal") >= 0 && act.seek(value(cash_))) sum = act.get("am_obal").number();
    }
    for_each_leg(vou, cash_, [&](const base::date& d, bool debit, const decimal& a) {
      // The legs come in date order, so the first one on or after the start ends the sum. An
      // opening of 1000, a debit of 500 and a credit of 200 before that day give 1300.
      if (!(d < o_.dt)) return false;
      sum += debit ? a : -a;
      return true;
    });
    return sum;
  }

  const account_info& account(const std::string& code) {
    auto it = accounts_.find(code);
    if (it != accounts_.end()) return it->second;
    account_info a;
    // Exact comparison keeps a code from matching a longer one that merely begins with it.
    table::exact_scope exact(s_, true);
    if (act_->seek(value(code))) {
      a.found = true;
      a.name = rtrim(act_->text("am_name", table::trimmed::none));
      const std::string town = rtrim(act_->text("am_town", table::trimmed::none));
      a.heading = padr(town.empty() ? a.name : a.name + ", " + town, 35);
      a.tmpname = padr(a.name, 35);
      if (act_->text("am_ccb") == "Y") {
        const std::string side = act_->text("am_ccbdc");
        // A credit leg is a receipt and a debit leg a payment, so the account's "C" clubs its rows
        // on the left side and "D" those on the right.
        a.club_receipts = side == "C";
        a.club_payments = side == "D";
        a.club_narr = act_->text("am_ccbnr");
      }
    } else {
      a.heading = std::string(35, ' ');
      a.tmpname = std::string(35, ' ');
    }
    // Rows hold pointers to these entries. An unordered_map keeps its elements in place when it
    // grows, so the pointers stay good while more accounts are added.
    return accounts_.emplace(code, std::move(a)).first->second;
  }

  // The party's name added to a cash voucher's narration.
  std::string party_of(const leg& l) {
    if (o_.cbpty != "Y" || l.type != "CV") return {};
    const std::string p = rtrim(l.party);
    if (p.empty()) return {};
    if (padr(p, 4) == cash_) return "CASH";
    const account_info& a = account(padr(p, 4));
    return a.found ? a.name : std::string();
  }

  void days(table::area& vou) {
    data::set_order(vou, "cb_key");
    const table::structure& l = vou.layout();
    auto col = [&](const char* n) { return l.find(n); };
    const int di = col("vou_date"), ai = col("vou_acode"), dci = col("vou_dc"),
              amti = col("vou_amt"), desci = col("vou_desc"), tcti = col("vou_tct"),
              typei = col("vou_type"), scodei = col("vou_scode"), suppi = col("vou_supp");
    if (di < 0 || ai < 0 || dci < 0 || amti < 0)
      throw table::table_error("vou_trn lacks a column of the voucher lines");
    // Only date, account, side and amount are required; another column that is missing reads as
    // empty.
    auto text = [&](int i) { return i < 0 ? std::string() : vou.get(size_t(i)).text(); };
    std::vector<leg> day;
    base::date at;
    table::read_hold hold(vou);
    {
      table::exact_scope inexact(s_, false);
      vou.seek(value(o_.dt.ymd()), true);
    }
    for (; !vou.eof(); vou.skip()) {
      const base::date d = vou.get(size_t(di)).day();
      // Stopping here relies on the order cb_key running by date.
      if (d > o_.dt1) break;
      if (d < o_.dt) continue;
      leg g;
      g.code = text(ai);
      g.type = rtrim(text(typei));
      // The cash account's own legs are left out because the book shows the accounts opposite to
      // it. Since this comes before the change of day is noticed, a day with only such rows prints
      // nothing.
      if (g.code == cash_ || g.type == "BA") continue;
      // A day is printed when the first kept leg of another date turns up, so the last one needs
      // the call after the loop. print_day empties `day` for reuse.
      if (d != at && !day.empty()) print_day(at, day);
      at = d;
      g.debit = rtrim(text(dci)) == "D";
      g.amt = vou.get(size_t(amti)).number();
      g.desc = text(desci);
      g.tct = text(tcti);
      g.party = text(g.debit ? suppi : scodei);
      day.push_back(std::move(g));
    }
    if (!day.empty()) print_day(at, day);
  }

  // The rows of one side, in printed order, before clubbing.
  std::vector<side_row> side(const std::vector<leg>& legs, bool debit) {
    std::vector<side_row> rows;
    std::string prev;
    bool first = true;
    for (const leg& g : legs) {
      if (g.debit != debit) continue;
      const account_info& a = account(g.code);
      // A new heading goes in whenever the code differs from that of the leg before it on this
      // side.
      if (first || g.code != prev)
        rows.push_back({side_row::heading, a.heading, {}, {}, false, &a});
      first = false;
      prev = g.code;
      std::string narr = base::alltrim(g.desc);
      const std::string party = party_of(g);
      if (!party.empty()) narr += " " + party;
      const auto pieces = wrap(narr, 27);
      // The prefix of 3 and a piece of 27 fill the 30 places that name_field leaves after its
      // indent of 5. The amount stands on this first row only, in the cash column for "C" and
      // otherwise under transfer, so wrapped narration adds nothing to the totals.
      side_row line{side_row::line, (debit ? "TO " : "BY ") + pieces[0], {}, {}, false, &a};
      (g.tct == "C" ? line.cash : line.trf) = g.amt;
      line.club = debit ? a.club_payments : a.club_receipts;
      rows.push_back(std::move(line));
      for (size_t i = 1; i < pieces.size(); ++i)
        rows.push_back({side_row::continuation, pieces[i], {}, {}, false, &a});
    }
    // By the account's name; an account's rows keep the order they were added in.
    std::stable_sort(rows.begin(), rows.end(), [](const side_row& x, const side_row& y) {
      // A heading, its lines and their continuations share one key, so a sort that is not stable
      // could tear them apart.
      return x.acc->tmpname < y.acc->tmpname;
    });
    return rows;
  }

  // Runs of marked rows merged into their last row; a run summing to nothing goes.
  static std::vector<side_row> club(std::vector<side_row> rows) {
    std::vector<side_row> out;
    out.reserve(rows.size());
    bool open = false;
    side_row merged;
    auto flush = [&] {
      // Cash and transfer are judged apart: the run is dropped only when both are zero. Marked
      // lines of 300 and 200 in cash become one row of 500.
      if (open && !(merged.cash.is_zero() && merged.trf.is_zero())) out.push_back(merged);
      open = false;
    };
    for (auto& r : rows) {
      if (r.kind == side_row::line && r.club) {
        if (!open) merged = side_row{side_row::line, rtrim(r.acc->club_narr), {}, {}, true, r.acc};
        open = true;
        merged.cash += r.cash;
        merged.trf += r.trf;
        continue;
      }
      // A heading ends the run as well, so amounts of two accounts are never merged.
      flush();
      out.push_back(std::move(r));
    }
    flush();
    return out;
  }

  std::string name_field(const side_row& r) const {
    switch (r.kind) {
      case side_row::heading:
        // The text is padded before the printer codes go round it, so the codes do not count
        // towards the 35 places.
        return c_.boldon + padr(r.text, 35) + c_.boldoff;
      case side_row::line:
      case side_row::continuation:
        return "     " + padr(r.text, 30);
      case side_row::empty:
        break;
    }
    return std::string(35, ' ');
  }

  static std::string row(const std::string& lname, const std::string& lcash,
                         const std::string& ltrf, const std::string& rname,
                         const std::string& rcash, const std::string& rtrf) {
    // With name fields of 35 and amounts of 12 the row is 136 wide, the length of `dashes`. An
    // amount too long for its field pushes the rest of the row to the right.
    std::string s;
    s.reserve(160);
    s.append("| ").append(lname).append(" |").append(lcash).append(" | ").append(ltrf);
    s.append(" || ").append(rname).append(" |").append(rcash).append(" | ").append(rtrf);
    s.append(" |");
    return s;
  }
  static std::string blank35() { return std::string(35, ' '); }

  void header() {
    const int page = r_.new_page();
    const auto& co = ctx_.company;
    r_.line(c_.nrl + c_.boldon + c_.doubon + centre(base::alltrim(co.org_name), 40) + c_.boldoff +
            c_.douboff);
    // Without page numbers an empty line is still written, so the header keeps its height.
    r_.line(o_.ppn == "Y" ? padl("Page # " + page3(page), 75) : std::string());
    r_.line(c_.boldon + centre(base::alltrim(co.org_add1), 80) + c_.boldoff);
    r_.line(
        c_.boldon +
        centre(base::alltrim(base::alltrim(co.org_add2) + " " + base::alltrim(co.org_add3)), 80) +
        c_.boldoff);
    r_.line("");
    r_.line(c_.doubon + c_.boldon + centre("Cash Book For " + long_date(pdate_), 40) + c_.douboff +
            c_.boldoff + c_.boldon + c_.comp_on);
    r_.line(padr("R E C E I P T S", 121) + "P A Y M E N T S" + c_.boldoff);
    r_.line(dashes);
    r_.line(
        "| ACCOUNT HEAD                        |        CASH |     TRANSFER || ACCOUNT HEAD    "
        "                    |        CASH |     TRANSFER |");
    r_.line(
        "|         NARRATION                   |             |              ||         NARRATION"
        "                   |             |              |");
    r_.line(dashes);
    // The count is set, not added to. It must not stay at zero, because print_day takes zero to
    // mean that the page has no header yet.
    r_.set_lines(10);
  }

  void opening_row() {
    // Uses right() instead of amount12() so that a zero opening is printed as a figure and not
    // left blank.
    r_.line(row(padr("Opening Cash-in-Hand", 35), right(cih_.str(2), 12), amount12({}), blank35(),
                amount12({}), amount12({})));
    r_.count();
  }

  bool carried() const { return !(cih_ + lcash_ + ltrf_ + rcash_ + rtrf_).is_zero(); }
  void totals_row(const char* caption) {
    // The opening cash is part of the receipts' cash column, so the carried total includes it.
    r_.line(row(padl(caption, 35), amount12(cih_ + lcash_), amount12(ltrf_), blank35(),
                amount12(rcash_), amount12(rtrf_)));
  }

  void day_heading(std::size_t previous_longer) {
    const int used = r_.lines();
    // A new page is taken late on a page when the previous day's longer side would not fit in the
    // lines left. With 40 lines used, 12 rows lead to a new page and 9 do not.
    if (used >= 35 && static_cast<int>(previous_longer) >= 50 - used) {
      header();
    } else {
      r_.line("");
      r_.line(c_.nrl + c_.boldon + c_.doubon + centre("Cash Book For " + long_date(pdate_), 40) +
              c_.douboff + c_.boldoff + c_.boldon + c_.comp_on);
      r_.line(dashes);
      r_.count(3);
    }
    opening_row();
  }

  void print_day(const base::date& d, std::vector<leg>& legs) {
    pdate_ = d;
    // The day's sums start again from zero, while cih_ keeps the closing of the day before.
    lcash_ = ltrf_ = rcash_ = rtrf_ = decimal();
    auto left = side(legs, false);
    auto right = side(legs, true);
    // Measured before clubbing, so it can exceed the number of rows printed.
    const std::size_t built = std::max(left.size(), right.size());
    left = club(std::move(left));
    right = club(std::move(right));
    if (printed_ && o_.p_skip != "Y") day_heading(previous_longer_);
    printed_ = true;
    const side_row none;
    // The extra turn prints one empty row after the longer side. It also makes the loop run at
    // least once when clubbing has removed all rows, so the page still gets its header.
    const std::size_t n = std::max(left.size(), right.size()) + 1;
    for (std::size_t i = 0; i < n; ++i) {
      const side_row& l = i < left.size() ? left[i] : none;
      const side_row& r = i < right.size() ? right[i] : none;
      if (r_.lines() == 0) {
        header();
        opening_row();
      } else if (r_.reached(50)) {
        r_.set_lines(0);
        // The carried totals hold the rows printed so far, as the current row is added only
        // further down. The same sums therefore stand at the foot of this page and the head of the
        // next.
        if (carried()) {
          r_.line(dashes);
          totals_row("C/F :");
          r_.line(dashes);
        }
        header();
        if (carried()) {
          totals_row("B/F :");
          r_.count();
        }
        auto shows = [](const side_row& x) {
          return x.kind == side_row::line || x.kind == side_row::continuation;
        };
        // When the break falls inside an account, its last heading is repeated on that side. A row
        // that is itself a heading needs no repeat.
        if (shows(l) || shows(r)) {
          auto repeat = [&](const side_row& x, const std::string& last) {
            return shows(x) ? c_.boldon + padr(last, 35) + c_.boldoff : blank35();
          };
          r_.line(row(repeat(l, last_left_), amount12({}), amount12({}), repeat(r, last_right_),
                      amount12({}), amount12({})));
          r_.count();
        }
      }
      if (l.kind == side_row::heading) last_left_ = l.text;
      if (r.kind == side_row::heading) last_right_ = r.text;
      r_.line(row(name_field(l), amount12(l.cash), amount12(l.trf), name_field(r), amount12(r.cash),
                  amount12(r.trf)));
      r_.count();
      lcash_ += l.cash;
      ltrf_ += l.trf;
      rcash_ += r.cash;
      rtrf_ += r.trf;
    }
    // Transfers do not touch the cash. An opening of 1300 with receipts of 500 and payments of 700
    // closes at 1100, and closing plus payments gives 1800, equal to opening plus receipts, for
    // both cash columns of the last row.
    const decimal closing = cih_ + lcash_ - rcash_;
    r_.line(dashes);
    r_.line(row(blank35(), amount12({}), amount12({}), blank35(), amount12(rcash_), amount12({})));
    r_.line(row(blank35(), amount12({}), amount12({}),
                c_.boldon + padl("CASH IN HAND => ", 35) + c_.boldoff,
                c_.boldon + amount12(closing) + c_.boldoff, amount12({})));
    r_.line(dashes);
    r_.line(row(blank35(), amount12(closing + rcash_), amount12(ltrf_), blank35(),
                amount12(closing + rcash_), amount12(rtrf_)));
    r_.line(dashes);
    r_.count(6);
    cih_ = closing;
    // A day whose transfer columns differ is reported after it has been printed, and the book goes
    // on.
    if (ltrf_ != rtrf_) msg_.alert(std::string(transfer_difference) + d.dmy());
    // A count of zero makes the next day's first row start with a page header. In this mode
    // day_heading is not used.
    if (o_.p_skip == "Y") r_.set_lines(0);
    previous_longer_ = built;
    legs.clear();
  }

  table::session& s_;
  const runtime::context& ctx_;
  runtime::messages& msg_;
  const cash_book_options& o_;
  platform::report_codes c_;
  platform::text_report r_;
  std::string cash_;
  table::area* act_ = nullptr;
  std::unordered_map<std::string, account_info> accounts_;
  decimal cih_, lcash_, ltrf_, rcash_, rtrf_;
  base::date pdate_;
  bool printed_ = false;
  std::size_t previous_longer_ = 0;
  std::string last_left_, last_right_;
};

}  // namespace

std::filesystem::path cash_book(table::session& s, const runtime::context& ctx,
                                runtime::messages& msg, const cash_book_options& o) {
  // The book lives only for this call, which keeps its references to the arguments valid. The
  // result is the path of the saved report.
  return book(s, ctx, msg, o).run();
}

}  // namespace vemo::ledger::books
