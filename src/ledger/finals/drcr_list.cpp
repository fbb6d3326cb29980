/*
 * Collects the parties with a non-zero balance once, then writes debtors, creditors or both from
 * that one vector into a single text report, choosing by the sign of the balance. The report's
 * line count steers the paging: the writer adds to it as it prints, the heading starts a page when
 * it finds 0, and trial_dc sets it to 0 to force a page between the lists. The file must be saved
 * before the screen cursor is filled, because the cursor is read back from that file.
 */
#include "ledger/finals/drcr_list.h"

#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/book_text.h"
#include "ledger/finals/zoom_accounts.h"
#include "platform/escp.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

using base::decimal;
using books::centre;
using books::right;
namespace escp = platform::escp;

namespace {

const std::string rule(80, '-');
const std::string heads =
    "|S.No.| Account Head                          | Station       |      Amount    |";
// The columns add up to 80 characters (7 + 39 + 1 + 15 + 1 + 16 + 1), as do the party and sum
// lines; a change to one width has to be made in all of them.
const std::string ruled_empty = "|     |" + std::string(39, ' ') + "|" + std::string(15, ' ') +
                                "|" + std::string(16, ' ') + "|";

struct party {
  std::string code, name, town;
  decimal balance;
};

// Keeps references to the context and the options, so both must outlive the writer. Its report and
// page numbers carry on from one list to the next.
class list_writer {
 public:
  list_writer(const runtime::context& ctx, const drcr_options& o) : ctx_(ctx), o_(o) {}

  // One list: debtors (positive balances) or creditors (negative ones).
  void list(const std::vector<party>& parties, bool debtors) {
    name_ = debtors ? "Sundary Debitors" : "Sundary Creditors";
    decimal total;
    int serial = 0;
    bool headed = false;
    for (const party& p : parties) {
      // The page is tested before the party is filtered, so the break comes ahead of the next line
      // and the carried total covers just the parties already printed.
      if (r_.reached(58)) {
        r_.line(rule);
        r_.line(sum_line("C/F :", total));
        r_.line(rule);
        // A count of 0 is what makes heading() start a new page; it leaves the count at 7, and the
        // two lines after it make 9.
        r_.set_lines(0);
        heading();
        r_.line(sum_line("B/F :", total));
        r_.line(ruled_empty);
        r_.count(2);
      }
      if (debtors ? p.balance.sign() <= 0 : p.balance.sign() >= 0) continue;
      // The heading waits for the first party of the wanted sign, so a list without one prints
      // neither heading nor total.
      if (!headed) {
        heading();
        headed = true;
      }
      const decimal amount = base::abs(p.balance);
      std::string l(1, '|');
      l += right(std::to_string(++serial), 4);
      l += " | ";
      l += base::padr(p.name.substr(0, 35), 35);
      l += "   |";
      l += base::padr(p.town.substr(0, 15), 15);
      l += "| ";
      l += right(base::indian(amount, 2), 14);
      l += " |";
      // The code goes after column 80, outside the ruled table, where trial_dc cuts it off again
      // for the cursor.
      if (o_.psf == 1) l += base::padr(p.code, 4);
      r_.line(l);
      total += amount;
      r_.count();
    }
    if (!total.is_zero()) {
      r_.line(rule);
      r_.line(sum_line("Total :", total));
      r_.line(rule);
      r_.line("");
      r_.line("");
      r_.count(5);
    }
  }

  platform::text_report& report() { return r_; }

 private:
  static std::string sum_line(const std::string& label, const decimal& total) {
    return "|     | " + base::padr(label, 38) + "|" + std::string(15, ' ') + "|" +
           right(base::indian(total, 2), 15) + " |";
  }

  // At line count 0 a new page (its form feed from the second page on); else
  // the heading follows on the page, counted on.
  void heading() {
    const bool fresh = r_.lines() == 0;
    if (fresh) r_.new_page();
    r_.line(std::string(escp::pica) + std::string(escp::condensed_off) +
            std::string(escp::bold_on) + std::string(escp::wide_on) +
            centre(base::alltrim(ctx_.company.org_name), 40) + std::string(escp::condensed_off) +
            std::string(escp::bold_off));
    r_.line(right("Page # " + right(std::to_string(r_.page()), 3), 75));
    r_.line(std::string(escp::bold_on) + centre("List of " + name_ + " as on " + o_.tdt.dmy(), 80) +
            std::string(escp::bold_off));
    r_.line("");
    r_.line(rule);
    r_.line(heads);
    r_.line(rule);
    if (fresh)
      r_.set_lines(7);
    else
      r_.count(7);
  }

  const runtime::context& ctx_;
  const drcr_options& o_;
  platform::text_report r_;
  std::string name_;
};

}  // namespace

std::filesystem::path trial_dc(table::session& s, const runtime::context& ctx,
                               const drcr_options& o) {
  s.close_all();
  data::open_all(s, {"actmst", "vou_trn"});
  std::vector<party> parties;
  for_each_party(s, o.tdt, [&](const listed_account& a, const decimal& balance) {
    if (!balance.is_zero()) parties.push_back({a.code, a.name, a.town, balance});
  });
  list_writer w(ctx, o);
  auto& r = w.report();
  if (o.dc == 1 || o.dc == 3) w.list(parties, true);
  // Resetting the count makes the creditors' heading open a new page. Otherwise the count stays
  // and the heading follows below the debtors under the same page number.
  if (o.dc == 3 && (o.nxt == "Y" || r.above(50))) r.set_lines(0);
  if (o.dc == 2 || o.dc == 3) w.list(parties, false);
  if (ctx.year.org_ptr == "D") r.form_feed();
  const auto path = platform::report_path("TRIAL", ctx.company.org_prn);
  r.save(path);
  if (o.psf == 1) {
    table::area& lines =
        s.create_cursor("vattmp1", data::layout({{"detail", 'C', 80}, {"code", 'C', 4}}));
    // An account line is split at column 80: the first 80 characters are the printed text, the
    // next four the account code. Shorter lines get an empty code.
    for (const std::string& l : platform::read_report_lines(path.string())) {
      const std::string_view v(l);
      lines.append({{"detail", table::value(std::string(v.substr(0, 80)))},
                    {"code", table::value(v.size() > 80 ? std::string(v.substr(80, 4)) : "")}});
    }
    lines.go_top();
  }
  return path;
}

}  // namespace vemo::ledger::finals
