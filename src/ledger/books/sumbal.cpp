/*
 * Lists party accounts with their opening, movement and closing over a period, and prints the list
 * as a paged report. fill_sumbal picks the accounts, stores a row for each in the cursor `tmp` and
 * adds up the columns; sumbal calls it first and then prints from that cursor and those totals.
 * `tmp` stays filled and at its first row afterwards, so a caller can go on using it.
 */
#include "ledger/books/sumbal.h"

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/balance.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using base::rtrim;
using table::value;

namespace {

// This order fixes both the cursor's columns and the printed ones. The column titles and the
// `sums` list in sumbal must follow it.
const char* const amounts[] = {"opd", "opc", "trand", "tranc", "cld", "clc"};

// Text that is too long is cut to the width. An odd blank goes to the right: 7 characters in 10
// get one blank before and two after.
std::string centred(std::string_view t, int width) {
  const int n = static_cast<int>(t.size());
  if (n >= width) return std::string(t.substr(0, static_cast<size_t>(width)));
  const int left = (width - n) / 2;
  return std::string(static_cast<size_t>(left), ' ') + std::string(t) +
         std::string(static_cast<size_t>(width - n - left), ' ');
}

const std::string rule = "!" + std::string(128, '-') + "!";

// The separator: "!" at each column border, blanks between.
std::string separator() {
  std::string s(130, ' ');
  // Positions count from 1 and must match the borders of the printed rows: the serial ends at 5,
  // the name at 37, the town at 52, then every 13 columns up to 130.
  for (int at : {1, 5, 37, 52, 65, 78, 91, 104, 117, 130}) s[static_cast<size_t>(at - 1)] = '!';
  return s;
}

}  // namespace

table::area& create_sumbal_tmp(table::session& s) {
  std::vector<data::column> cols = {{"code", 'C', 4}, {"pty", 'C', 35}, {"town", 'C', 25}};
  for (const char* a : amounts) cols.push_back({a, 'N', 15, 2});
  return s.create_cursor("tmp", data::layout(cols));
}

sumbal_totals fill_sumbal(table::session& s, const sumbal_request& r) {
  table::area* found = s.find("tmp");
  table::area& tmp = found ? *found : create_sumbal_tmp(s);
  tmp.zap();
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  const balance_reader reader(vou);
  const std::string agent = rtrim(r.agtcd);
  sumbal_totals t;
  // The rows of `tmp`, and so the serial numbers of the report, follow the order of this index.
  data::set_order(act, "act_name");
  const bool has_agent = act.column("am_agcode") >= 0;
  for (act.go_top(); !act.eof(); act.skip()) {
    const std::string nature = alltrim(act.get("am_type").text());
    if (nature != "1004" && nature != "0602") continue;
    // A blank agent selects the accounts without one, not all of them. Where actmst has no
    // am_agcode, each account counts as having none, so a named agent finds nothing.
    if ((has_agent ? rtrim(act.get("am_agcode").text()) : std::string()) != agent) continue;
    const std::string code = act.get("am_code").text();
    const period_balance b =
        reader.over(code, act.get("am_obal").number(), {r.from, r.to}, closing_legs::counted);
    const decimal closing = b.closing();
    if (!r.nil && closing.is_zero()) continue;
    // Choice 1 drops credit closings and 2 drops debit ones; other values keep both. A zero
    // closing passes either test once `nil` has let it through.
    if (r.choice == 1 && closing.sign() < 0) continue;
    if (r.choice == 2 && closing.sign() > 0) continue;
    // A signed balance is split over two columns, neither of them negative: an opening of -250.00
    // gives 0 in opd and 250.00 in opc.
    const decimal opd = b.opening.sign() > 0 ? b.opening : decimal();
    const decimal opc = b.opening.sign() > 0 ? decimal() : base::abs(b.opening);
    const decimal cld = closing.sign() > 0 ? closing : decimal();
    const decimal clc = closing.sign() > 0 ? decimal() : base::abs(closing);
    tmp.append({{"code", value(code)},
                {"pty", value(act.get("am_name").text())},
                {"town", value(act.get("am_town").text())},
                {"opd", opd},
                {"opc", opc},
                {"trand", b.debit},
                {"tranc", b.credit},
                {"cld", cld},
                {"clc", clc}});
    // Added only for accounts that reached `tmp`, so the totals agree with the printed rows.
    t.opd += opd;
    t.opc += opc;
    t.trand += b.debit;
    t.tranc += b.credit;
    t.cld += cld;
    t.clc += clc;
  }
  tmp.go_top();
  return t;
}

sumbal_written sumbal(table::session& s, const runtime::context& ctx, const sumbal_request& r) {
  const sumbal_totals t = fill_sumbal(s, r);
  const std::string normal = "\x1bP\x12", bold_on = "\x1bG", bold_off = "\x1bH", comp = "\x0f",
                    doub_on = "\x0e", doub_off = "\x12";
  platform::text_report out;
  auto heading = [&] {
    const int page = out.new_page(true);
    out.line(normal + doub_on + bold_on + centred(alltrim(ctx.company.org_name), 38) + doub_off +
             bold_off);
    out.line(centred("From dt " + r.from.dmy() + " TO " + r.to.dmy(), 77));
    out.line(padl("PAGE # " + padl(std::to_string(page), 4), 77));
    out.line(comp);
    out.line(rule);
    out.line(
        "!SR ! PARTY NAME                    ! Town         !   OP (DR)  !   OP (CR)  ! TOTAL (DR) "
        "! TOTAL (CR) ! CLOSE (DR) ! CLOSE (CR) !");
    out.line(rule);
    out.set_lines(9);
  };
  table::area& tmp = s.select("tmp");
  int serial = 0;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    // The first heading waits for the first row, so an empty list prints none. The page test also
    // comes before a row, so a new page is begun only when a row follows.
    if (serial == 0) {
      heading();
    } else if (out.above(58)) {
      // The next page is not begun yet, so its number is the current one plus 1.
      out.line(padl("Contd. Next Page " + padl(std::to_string(out.page() + 1), 4), 130, '-'));
      out.set_lines(0);
      heading();
    }
    ++serial;
    std::string l = "!" + padl(std::to_string(serial), 3) + "! " +
                    padr(rtrim(tmp.get("pty").text()), 30) + "!" +
                    padr(rtrim(tmp.get("town").text()), 14) + "!";
    for (const char* a : amounts) l += amount12(tmp.get(a).number()) + "!";
    out.line(l);
    out.count();
    // Serials run on over page breaks, so the groups of five do too; the separator takes a line of
    // the page and is counted.
    if (serial % 5 == 0) {
      out.line(separator());
      out.count();
    }
  }
  const decimal sums[] = {t.opd, t.opc, t.trand, t.tranc, t.cld, t.clc};
  // No sum can be below zero, so the total line is left out only when all six are zero.
  bool any = false;
  for (const decimal& d : sums) any = any || d.sign() > 0;
  if (any) {
    out.line(rule);
    std::string l = "!" + std::string(29, ' ') + "TOTAL" + std::string(16, ' ') + "!";
    for (const decimal& d : sums) l += amount12(d) + "!";
    out.line(l);
    out.line(rule);
    out.put(normal);
    if (alltrim(ctx.year.org_ptr) != "L") out.form_feed();
  }
  tmp.go_top();
  const auto path = platform::report_path("GP_TRL", ctx.company.org_prn);
  out.save(path);
  return {path, t};
}

}  // namespace vemo::ledger::books
