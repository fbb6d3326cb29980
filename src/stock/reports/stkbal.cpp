/*
 * Builds the listing one item line at a time in the report r_ and saves it on request. item()
 * opens the first page itself and carries the running value over a page break, group_done() closes
 * the block after a group, and finish() ends the text before save() writes it. The serial number
 * and the value total are never reset, so both run on through the groups.
 */
#include "stock/reports/stkbal.h"

#include "base/text.h"
#include "ledger/books/book_text.h"

namespace vemo::stock::reports {

using base::decimal;
using base::padl;
using base::padr;
using ledger::books::centre;

namespace {

const std::string rule(80, '-');

// STR(): right-aligned, asterisks when it does not fit.
std::string num(const decimal& x, int width, int dec) {
  try {
    return base::to_field(x, width, dec);
  } catch (const std::exception&) {
    return std::string(static_cast<size_t>(width), '*');
  }
}

}  // namespace

std::filesystem::path stkbal::path() { return platform::report_path("STKBAL", "PRN"); }

void stkbal::heading() {
  r_.new_page();
  r_.line(padr(centre(h_.company, 40), 64) + "Page # " + padl(std::to_string(r_.page()), 4));
  r_.line(centre("Stock Balance List As On : " + h_.as_on.dmy(), 80));
  if (!h_.group.empty()) r_.line(centre("Group : " + base::alltrim(h_.group), 80));
  static const char* const methods[] = {"Stock Value On Purchase Rate", "Stock Value On Sale Rate",
                                        "Stock Value On M.R.P Rate"};
  // Method 3 takes the second entry, the sale rate; methods 1 and 5 print no such line.
  if (h_.method >= 2 && h_.method <= 4) r_.line(centre(methods[h_.method - 2], 80));
  r_.line("");
  r_.line(rule);
  r_.line("| S.No. |  Item Description                         |   Balance  |  Value(Rs.) |");
  r_.line(rule);
  // The same count with or without the group and method lines, so they do not move the page break.
  r_.set_lines(9);
}

void stkbal::total_line(const char* caption) {
  r_.line(centre(caption, 52) + "|" + std::string(12, ' ') + "|" + num(total_, 12, 2) + " |");
  r_.count();
}

void stkbal::item(const std::string& group_name, const std::string& name, const decimal& rate,
                  const decimal& balance, const decimal& value, const std::string& code) {
  if (serial_ == 0) {
    heading();
    if (!h_.group.empty()) {
      r_.line("| " + std::string(5, ' ') + " | " +
              centre("[ Group : " + base::alltrim(group_name) + " ]", 41) + " |" +
              std::string(12, ' ') + "|" + std::string(12, ' ') + " |");
      r_.count();
    }
  }
  ++serial_;
  total_ += value;
  r_.line("| " + padl(std::to_string(serial_), 5) + " | " +
          padr(base::alltrim(name) + " " + base::round(rate, 2).str(2), 41) + " |" +
          (balance.is_zero() ? centre("** N i L **", 12) : num(balance, 12, 3)) + "|" +
          (value.is_zero() ? std::string(12, ' ') : num(value, 12, 2)) + " |" + padr(code, 4));
  r_.count();
  // True after serials 5, 11, 17 and so on; the serial runs through the report, so the spacing
  // does not restart on a new page.
  if (serial_ == 5 || (serial_ > 5 && (serial_ - 5) % 6 == 0)) {
    r_.line("|       |                                           |            |             |");
    r_.count();
  }
  if (r_.above(56)) {
    r_.line(rule);
    r_.count();
    total_line("Total C/F : ");
    r_.line(padl("Contd.Next Page " + padl(std::to_string(r_.page() + 1), 4) + "----", 80, '-'));
    // heading() puts the count back to 9 and the brought-forward line makes it 10, so the next
    // item has a fresh page to fill.
    heading();
    total_line("Total B/F : ");
  }
}

void stkbal::group_done() {
  if (serial_ == 0) return;
  r_.line(rule);
  r_.count();
  total_line("Total : ");
  r_.line(padl("End of Report ----", 80, '-'));
  r_.count();
}

const std::string& stkbal::finish() {
  // The flag keeps a second call, such as save() after finish(), from adding another form feed.
  if (!finished_ && h_.feed_at_end) r_.form_feed();
  finished_ = true;
  return r_.bytes();
}

std::filesystem::path stkbal::save() {
  finish();
  const auto p = path();
  r_.save(p);
  return p;
}

}  // namespace vemo::stock::reports
