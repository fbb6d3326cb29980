/*
 * Adds up the ledger legs of the accounts named in the VAT setup and prints them as a two-sided
 * balance list, for sales or purchases by register kind. write() first fills rows_, with count()
 * turning each account's legs into one side, and only then lets print() lay out pages and totals.
 * A writer serves one list, since rows_ and out_ grow during the call and are not reset. The entry
 * points differ in how far they go: balance_text stops at the text, the other two save it and
 * return the file's path.
 */
#include "vat/registers/balance_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "startup/accounting/status.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat {

namespace {

using base::decimal;
using parts::money;

// The closing is worked out on demand and may fall below zero: amt 0 with ret 50 closes at -50.
struct side {
  std::string name;
  decimal amt, ret;
  decimal close() const { return amt - ret; }
};
struct row {
  side left, right;
};

// 146 dashes between two bars make 148 columns, the width that line() builds. A changed column
// width must be changed here, in spacer_text and in the column titles as well.
const std::string rule_text = "|" + std::string(146, '-') + "|";
const char* const spacer_text =
    "|    |                               |            |            |            |              "
    "                 |            |            |            |";

// Cuts before it pads, so a long name cannot push the columns after it out of place.
std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}

class balance_writer {
 public:
  // ctx and q are kept by reference, so both must outlive the writer.
  balance_writer(table::session& s, const runtime::context& ctx, const balance_request& q,
                 register_kind k, table::filesystem& fs)
      : ctx_(ctx),
        q_(q),
        purchase_(k == register_kind::purchase),
        c_(platform::codes_for(platform::printer_codes(), q.psf != 2)),
        vou_(ledger::open_table(s, "vou_trn", fs)),
        names_(ledger::open_table(s, "actmst", fs)),
        setup_(parts::read_setup(ledger::open_table(s, "vatsetup", fs))) {}

  std::string write() {
    const char* type = purchase_ ? "Purc" : "Sale";
    // The pointer to member lets one lambda serve the three code columns; each list comes out in
    // code order.
    auto sorted = [&](std::string parts::setup_row::*col) {
      std::vector<std::string> v = parts::distinct(setup_, type, col);
      std::sort(v.begin(), v.end());
      return v;
    };
    // The left side must be complete before the next loop, which fills the right side from the top
    // of these rows.
    for (const std::string& code : sorted(&parts::setup_row::ac_code))
      if (const auto s = count(code, true)) rows_.push_back(row{*s, {}});
    size_t at = 0;
    // Tax accounts take the free right halves from row 0 and add rows once those run out: with 3
    // left accounts and 5 tax accounts, the last two get rows with an empty left side. at moves
    // only for an account that is kept, so no gap appears.
    for (const std::string& code : sorted(&parts::setup_row::vat_code))
      if (const auto s = count(code, false)) {
        if (at == rows_.size()) rows_.push_back({});
        rows_[at++].right = *s;
      }
    // Surcharge accounts start new rows at the end even if right halves are still free: after 5
    // left accounts and 2 tax accounts, the first surcharge stands in the sixth row.
    for (const std::string& code : sorted(&parts::setup_row::sur_ac))
      if (const auto s = count(code, false)) rows_.push_back(row{{}, *s});
    print();
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    return out_.bytes();
  }

 private:
  // The account's side, when it has an amount or returns.
  std::optional<side> count(const std::string& code, bool left) {
    side s;
    for (const auto& g : parts::legs_in(vou_, code, q_.fdt, q_.tdt)) {
      if (startup::transfer_narration(g.desc)) continue;
      // Voucher number 420 is left out only for the purchase accounts on the left; the tax and
      // surcharge accounts still count it. After that the register's own direction goes to amt and
      // the opposite one to ret: a sale account credited 1000 and debited 200 gets amt 1000 and
      // ret 200.
      if (purchase_ && left && g.no == 420) continue;
      (g.debit == purchase_ ? s.amt : s.ret) += g.amt;
    }
    // Keeps a positive amount, or returns against an amount of exactly zero. A negative amount
    // drops the account, whatever its returns.
    if (!(s.amt > decimal()) && !(s.amt.is_zero() && s.ret > decimal())) return std::nullopt;
    s.name = names_.name(code);
    return s;
  }

  void heading() {
    out_.new_page();
    out_.line(c_.nrl + c_.boldon + c_.doubon +
              ledger::books::centre(base::alltrim(ctx_.company.org_name), 40) + c_.boldoff +
              c_.douboff);
    out_.line("");
    out_.line(ledger::books::centre(
        purchase_ ? "Purchase A/c Balance list " : "Sale A/c Balance list ", 80));
    out_.line(ledger::books::centre("From : " + q_.fdt.dmy() + " To : " + q_.tdt.dmy(), 80));
    out_.line(c_.elon + c_.comp_on);
    out_.line(rule_text);
    out_.line(
        std::string("|Sr. | ") +
        (purchase_ ? "Purchase A/c                  " : "Sale A/c                      ") +
        "|    Amount  | Return     | Closing    | Vat A/c                       |    Amount  | "
        "Return     | Closing    |");
    out_.line(rule_text);
    // The eight lines just written count towards the page limit tested in print().
    out_.set_lines(8);
  }

  std::string line(const std::string& serial, const std::string& n1, const decimal& a1,
                   const decimal& r1, const decimal& c1, const std::string& n2, const decimal& a2,
                   const decimal& r2, const decimal& c2) const {
    // The second amount is set in 11 places plus a blank, so its column is still 12 wide.
    return "|" + serial + " | " + n1 + "|" + money(a1, 12) + "|" + money(r1, 12) + "|" +
           money(c1, 12) + "| " + n2 + "|" + money(a2, 11) + " |" + money(r2, 12) + "|" +
           money(c2, 12) + "|";
  }

  void print() {
    decimal ttamt, ttret1, ttcls1, ttvat, ttret2, ttcls2;
    int serial = 0;
    for (const row& r : rows_) {
      const side &a = r.left, &b = r.right;
      if (a.amt.is_zero() && b.amt.is_zero() && a.ret.is_zero() && b.ret.is_zero()) continue;
      // Each row takes two lines, so a page runs from 8 to 60 and breaks after 26 rows. A count of
      // zero means that no page has been started.
      if (out_.lines() == 0 || out_.above(58)) heading();
      ttamt += a.amt;
      ttret1 += a.ret;
      ttcls1 += a.close();
      ttvat += b.amt;
      ttret2 += b.ret;
      ttcls2 += b.close();
      ++serial;
      out_.line(line(base::padl(std::to_string(serial), 3), fit(a.name, 30), a.amt, a.ret,
                     a.close(), fit(b.name, 30), b.amt, b.ret, b.close()));
      out_.line(spacer_text);
      out_.count(2);
    }
    // Closing is amount less returns, so the returns cancel out of this sum: 1000 with 200
    // returned gives 1000 + 200 + 800 = 2000. An empty list gives zero and prints no totals.
    if (ttamt + ttvat + ttret1 + ttret2 + ttcls1 + ttcls2 > decimal()) {
      out_.line(rule_text);
      out_.line(line("   ", base::padl("Total : ", 30), ttamt, ttret1, ttcls1,
                     base::padl("Total : ", 30), ttvat, ttret2, ttcls2));
      out_.line(rule_text);
    }
  }

  const runtime::context& ctx_;
  const balance_request& q_;
  bool purchase_;
  platform::report_codes c_;
  table::area& vou_;
  parts::accounts names_;
  std::vector<parts::setup_row> setup_;
  std::vector<row> rows_;
  platform::text_report out_;
};

std::string write_file(table::session& s, const runtime::context& ctx, const balance_request& q,
                       register_kind k, table::filesystem& fs) {
  platform::text_report out;
  // The text already carries its page frame, so this second report only passes it on to the file.
  out.put(balance_text(s, ctx, q, k, fs));
  const auto file = platform::report_path(k == register_kind::purchase ? "Pur_Bal" : "sale_BAL",
                                          ctx.company.org_prn);
  out.save(file);
  return file.string();
}

}  // namespace

std::string balance_text(table::session& s, const runtime::context& ctx, const balance_request& q,
                         register_kind kind, table::filesystem& fs) {
  return balance_writer(s, ctx, q, kind, fs).write();
}

std::string salebal(table::session& s, const runtime::context& ctx, const balance_request& q,
                    table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::sale, fs);
}

std::string purbal(table::session& s, const runtime::context& ctx, const balance_request& q,
                   table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::purchase, fs);
}

}  // namespace vemo::vat
