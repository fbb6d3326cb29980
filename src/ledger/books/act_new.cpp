/*
 * Prints one account's ledger for a period as paged, fixed-width text and sends the file to a
 * printer. write_act_new finds the account, takes its opening balance, gathers the legs of the
 * period and hands them line by line to a writer, which holds the report, the running balance and
 * the two column sums. The file has to be saved before act_new passes its path to the raw print
 * command. The account table must stay on the record found, since the heading is read from it
 * again on later pages.
 */
#include "ledger/books/act_new.h"

#include <stdexcept>

#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"
#include "ledger/books/book_text.h"
#include "platform/print_raw.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;
using table::value;

namespace {

const std::string esc = "\x1b";
const std::string dashes(80, '-');

// A body line: the bars in positions 12, 39, 52 and 65.
std::string body(const std::string& date, const std::string& text, const std::string& dr,
                 const std::string& cr, const std::string& bal) {
  // The amounts and the balance arrive already padded: 11 + 2 + 25 + 1 + 12 + 1 + 12 + 1 + 15
  // gives the 80 columns of the dashes.
  return padr(date, 11) + "| " + padr(text, 25) + "|" + dr + "|" + cr + "|" + bal;
}

const std::string no_amount(12, ' ');
const std::string no_balance(15, ' ');

class writer {
 public:
  writer(const runtime::context& ctx, int line_spc) : ctx_(ctx), line_spc_(line_spc) {}

  void heading(table::area& act, const text_statement_request& q) {
    const int page = r_.new_page();
    const auto& c = ctx_.company;
    r_.line(esc + "P\x12" + esc + "G\x0e" + centre(alltrim(c.org_name), 40) + "\x12" + esc + "H");
    std::string add = alltrim(c.org_add1);
    if (const std::string add2 = alltrim(c.org_add2); !add2.empty()) {
      add += ' ';
      add += add2;
    }
    r_.line(centre(add, 80));
    r_.line(centre(alltrim(c.org_add3), 80));
    r_.line(right("Page # " + right(std::to_string(page), 4), 80));
    r_.line(centre("STATEMENT OF ACCOUNTS FROM " + q.from.dmy() + " TO " + q.to.dmy(), 80));
    r_.line("");
    r_.line(esc + "G" + centre(act.get("am_sub").text() + alltrim(act.get("am_name").text()), 80));
    r_.line(centre(alltrim(act.get("am_add1").text()) + " " + alltrim(act.get("am_add2").text()),
                   80) +
            esc + "H\x12");
    r_.line(centre(alltrim(act.get("am_town").text()), 80) + esc + "H\x12");
    r_.line(dashes);
    r_.line("Vou.Date   | Particulars              |       Debit|      Credit|     Balance   ");
    r_.line(dashes);
    // Lines are counted apart from being written, so this number must match the lines written
    // above; otherwise the page break shifts.
    r_.count(12);
  }

  void line(const std::string& text) {
    r_.line(text);
    r_.count();
  }

  std::string totals_line(const char* what) const {
    return body("", what, amount12(dr_), amount12(cr_), balance_text(bal_));
  }

  // Both callers pass false for `counted`, so the three lines of a block come on top of the limit
  // tested in the loop.
  void block(const char* what, bool counted) {
    r_.line(dashes);
    r_.line(totals_line(what));
    r_.line(dashes);
    if (counted) r_.count(3);
  }

  platform::text_report r_;
  // Held by reference: the context has to outlive the writer.
  const runtime::context& ctx_;
  int line_spc_;
  decimal bal_, dr_, cr_;
};

// Zero means no separator lines; it is also the answer when the setup table, its column or its
// first record is absent.
int line_spacing(table::session& s) {
  table::area* setup = data::open_if_exists(s, "setup");
  if (!setup || setup->column("line_spc") < 0) return 0;
  setup->go_top();
  if (setup->eof()) return 0;
  const std::string n = setup->get("line_spc").number().str(0);
  return std::stoi(n);
}

}  // namespace

std::filesystem::path write_act_new(table::session& s, const runtime::context& ctx,
                                    const text_statement_request& q) {
  writer w(ctx, line_spacing(s));
  const std::string code = padr(alltrim(q.code), 4);
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  data::set_order(act, "act_code");
  if (act.seek(value(code))) {
    decimal op = statement_balance(vou, code, act.get("am_obal").number(), q.from, q.to).opening;
    if (!q.opening) op = decimal();
    // The legs are gathered before anything is written, because the heading depends on there being
    // a leg or an opening to show.
    std::vector<account_leg> legs;
    each_leg(vou, code, [&](const account_leg& g) {
      if (!(g.date < q.from) && !(g.date > q.to)) legs.push_back(g);
    });
    const bool heading = !legs.empty() || !op.is_zero();
    if (heading) w.heading(act, q);
    if (!op.is_zero()) {
      // A positive balance is a debit. Entering the opening in its column as well keeps bal_ equal
      // to dr_ less cr_: 500 DR brought in and a credit of 200 give 500, 200 and 300 DR.
      w.bal_ = op;
      (op.sign() > 0 ? w.dr_ : w.cr_) = op.sign() > 0 ? op : -op;
      w.line(body(q.from.dmy(), "OPENING BALANCE :", op.sign() > 0 ? amount_text(op) : no_amount,
                  op.sign() < 0 ? amount_text(-op) : no_amount, balance_text(op)));
    }
    int since = 0;
    for (const account_leg& g : legs) {
      w.bal_ += g.debit ? g.amt : -g.amt;
      (g.debit ? w.dr_ : w.cr_) += g.amt;
      // wrap gives at least one line even for an empty narration, so lines[0] exists.
      const auto lines = wrap(narration(g), 25);
      w.line(body(g.date.dmy(), lines[0], g.debit ? amount_text(g.amt) : no_amount,
                  g.debit ? no_amount : amount_text(g.amt), balance_text(w.bal_)));
      for (size_t i = 1; i < lines.size(); ++i)
        w.line(body("", lines[i], no_amount, no_amount, no_balance));
      if (w.line_spc_ > 0 && ++since >= w.line_spc_) {
        w.line(body("", "", no_amount, no_amount, no_balance));
        since = 0;
      }
      // Tested after a whole entry, so a wrapped narration is not split over two pages. The
      // counter returns to 0 before the heading adds 12 and the B/F line one more, which leaves 47
      // lines until the next break.
      if (w.r_.reached(60)) {
        w.r_.set_lines(0);
        w.block("C/F : ", false);
        w.heading(act, q);
        w.line(w.totals_line("B/F : "));
      }
    }
    if (heading) w.block("TOTAL : ", false);
  }
  // Also reached for a code not found in actmst, whose file is then just this form feed.
  w.r_.form_feed();
  const auto path = platform::report_path("STAT_ACT", ctx.company.org_prn);
  w.r_.save(path);
  return path;
}

std::filesystem::path act_new(table::session& s, const runtime::context& ctx,
                              runtime::messages& msg, const text_statement_request& r) {
  // Outside the try: a failure to write goes to the caller, and the message below speaks of
  // printing alone.
  const auto path = write_act_new(s, ctx, r);
  const auto command = platform::raw_command_from_setting(ctx.output.raw_print);
  try {
    platform::print_raw(path.string(), command);
  } catch (const std::runtime_error& e) {
    msg.box("The printer " + command.front() + " could not be reached: " + e.what() +
                "\nThe statement stays in " + path.string(),
            "", runtime::buttons::ok);
  }
  return path;
}

}  // namespace vemo::ledger::books
