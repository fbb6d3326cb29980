/*
 * Writes the stock ledger: for each item taken, an opening balance, its movements in the period
 * with a running balance, and its totals. write_stock_ledger() picks the items, reads the rows of
 * each by movement date into one reused vector and passes them to ledger_writer, which keeps the
 * totals and breaks the pages. stock_ledger_text() returns the result as bytes and stkrep2() saves
 * it, both through that same path. The writer's finish() must come after the last item.
 */
#include "stock/reports/stkrep2.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/actdet.h"
#include "ledger/books/book_text.h"
#include "platform/report_text.h"
#include "stock/reports/movements.h"
#include "stock/reports/walk.h"

namespace vemo::stock::reports {

using base::decimal;
using ledger::books::centre;

namespace {

const std::string rule(104, '-');
constexpr const char* column_heading =
    "|  Date    |  Description          |   Rate  | Purchase |  Amount    | Sale    |  Amount    "
    "|  Balance  |";

std::string num(const decimal& x, int width, int dec) {
  try {
    return base::to_field(x, width, dec);
  } catch (const std::exception&) {
    return std::string(static_cast<size_t>(width), '*');
  }
}
// Zero becomes spaces of the full width, so the bars stay in line.
std::string blank_zero(const decimal& x, int width, int dec) {
  return x.is_zero() ? std::string(static_cast<size_t>(width), ' ') : num(x, width, dec);
}
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Empty columns of these widths between bars.
std::string columns(std::initializer_list<int> widths) {
  std::string s = "|";
  for (int w : widths) {
    s.append(static_cast<size_t>(w), ' ');
    s += '|';
  }
  return s;
}

struct item_taken {
  std::string code, name;
  decimal oqty;
};

// One item's totals. The quantities include free goods; pval and sval add up the amounts of inward
// and outward rows. The opening goes into in or out as well, so bal stays equal to in less out.
struct running {
  decimal in, out, bal, pval, sval;
};

// Lays out items one after another on continuing pages. It keeps references to the options and the
// report, so both must outlive it. A line count of 0 in the report means that the next item has to
// start a page.
class ledger_writer {
 public:
  ledger_writer(const ledger_options& o, std::string group, platform::text_report& r)
      : o_(o),
        group_(std::move(group)),
        r_(r),
        c_(platform::codes_for(platform::printer_codes(), o.screen || o.windows_printer)) {}

  void item(const item_taken& it, const std::vector<movement>& rows);
  void finish() {
    r_.put(c_.nrl);
    if (!o_.windows_printer) r_.form_feed();
  }

 private:
  // For lines that use up page room; the heading and page-break lines go to r_.line() directly,
  // and the count is then set by hand.
  void line(std::string_view t) {
    r_.line(t);
    r_.count();
  }
  void heading();
  std::string totals_line(std::string_view label) const;
  std::string opening_line(bool first) const;
  std::string title(const item_taken& it) const { return "[ Item Name : " + it.name + " ]"; }

  const ledger_options& o_;
  std::string group_;
  platform::text_report& r_;
  platform::report_codes c_;
  running t_;
  std::string buf_;                // the movement line, its room kept
  std::vector<std::string> narr_;  // a long narration's lines, their room kept
  // The continuation line of a narration after its 23 characters.
  const std::string more_ = columns({10});
  const std::string more_tail_ = columns({9, 11, 11, 11, 11, 11});
  const std::string none_ = blanks(11);
};

void ledger_writer::heading() {
  const int page = r_.new_page(true);
  r_.line(c_.nrl + c_.boldon + c_.doubon + centre(base::alltrim(o_.org_name), 40) + c_.douboff +
          c_.boldoff + c_.nrl);
  // A page number past 4 digits prints as ****.
  r_.line(base::padl("Page # " + (page <= 9999 ? num(decimal(page), 4, 0) : std::string(4, '*')),
                     75));
  r_.line(centre("Stock Ledger From : " + o_.from.dmy() + " To : " + o_.to.dmy(), 80));
  if (!group_.empty()) r_.line(centre("Group : " + group_, 80));
  r_.line("");
  r_.line(rule + "\x0f");
  r_.line(column_heading);
  r_.line(rule);
  // The same with or without the group line, so that line does not move the page break.
  r_.set_lines(8);
}

std::string ledger_writer::totals_line(std::string_view label) const {
  return "|" + blanks(10) + "|" + centre(label, 23) + "|" + blanks(9) + "|" + num(t_.in, 11, 3) +
         "|" + num(t_.pval, 11, 2) + "|" + num(t_.out, 11, 3) + "|" + num(t_.sval, 11, 2) + "|" +
         num(t_.bal, 11, 3) + "|";
}

// The two forms split the label and rate columns differently, 24 and 8 against 23 and 9, for the
// same total width. The first prints a zero quantity as 0.000, the second leaves it blank.
std::string ledger_writer::opening_line(bool first) const {
  const std::string label = "Opening Balance : ";
  if (first)
    return "|" + blanks(10) + "|" + centre(label, 24) + "|" + blanks(8) + "|" + num(t_.in, 11, 3) +
           "|" + blanks(11) + "|" + num(t_.out, 11, 3) + "|" + blanks(11) + "|" +
           num(t_.bal, 11, 3) + "|";
  return "|" + blanks(10) + "|" + centre(label, 23) + "|" + blanks(9) + "|" +
         blank_zero(t_.in, 11, 3) + "|" + blanks(11) + "|" + blank_zero(t_.out, 11, 3) + "|" +
         blanks(11) + "|" + num(t_.bal, 11, 3) + "|";
}

void ledger_writer::item(const item_taken& it, const std::vector<movement>& rows) {
  if (r_.lines() == 0) heading();
  // The opening: the year's opening and every row dated before the period.
  t_ = {};
  t_.bal = it.oqty;
  // Rows with no date count as earlier than the period. From a year's opening of 10, an inward row
  // of 5 with 1 free and an outward row of 4 give a balance of 12.
  for (const movement& m : rows) {
    if (!m.date.empty() && m.date >= o_.from) continue;
    t_.bal += m.inward ? m.qty + m.free : -(m.qty + m.free);
  }
  // A balance of -3 becomes 3 in out and leaves in at 0.
  if (t_.bal.sign() > 0)
    t_.in = t_.bal;
  else
    t_.out = -t_.bal;
  // Taken before t_ may be cleared: with openings switched off, an item that had one still gets
  // its opening line, but its figures start from zero.
  const bool marked = !t_.bal.is_zero();
  if (!o_.opening) t_ = {};

  bool printed = false;
  for (const movement& m : rows) {
    if (m.date.empty() || m.date < o_.from || m.date > o_.to) continue;
    // The title waits for the first row in the period, so an item with neither rows nor an opening
    // gets no title.
    if (!printed) {
      line("");
      line(c_.boldon + centre(title(it), 80) + c_.boldoff);
      if (marked) line(opening_line(true));
      printed = true;
    }
    const decimal q = m.qty + m.free;
    if (m.inward) {
      t_.in += q;
      t_.bal += q;
      t_.pval += m.amt;
    } else {
      t_.out += q;
      t_.bal -= q;
      t_.sval += m.amt;
    }
    // A narration that fits is its own first line.
    const bool fits = m.nart.size() <= 23;
    if (!fits) ledger::books::wrap(m.nart, 23, narr_);
    const size_t narr_lines = fits ? 0 : narr_.size();
    // This is a view into the row or into narr_, so narr_ must not change before the line is
    // built.
    const std::string_view first = fits ? std::string_view(m.nart) : std::string_view(narr_[0]);
    const std::string in_q = blank_zero(q, 11, 3), in_v = blank_zero(m.amt, 11, 2),
                      bal = num(t_.bal, 11, 3);
    const std::string& none = none_;
    std::string& l = buf_;
    l.clear();
    l += '|';
    l += m.date.dmy();  // 10 characters
    l += '|';
    l += first.substr(0, 23);
    l.append(23 - std::min<size_t>(first.size(), 23), ' ');
    l += '|';
    l += blank_zero(m.rate, 9, 2);
    l += '|';
    l += m.inward ? in_q : none;
    l += '|';
    l += m.inward ? in_v : none;
    l += '|';
    l += m.inward ? none : in_q;
    l += '|';
    l += m.inward ? none : in_v;
    l += '|';
    l += bal;
    l += '|';
    // For the screen the line runs on past its last bar with the row's number, date, type and
    // balance.
    if (o_.screen) {
      l += num(decimal(static_cast<long long>(m.num)), 6, 0);
      l += m.date.ymd();
      l += base::padr(m.type, 2);
      l += bal;
    }
    line(l);
    // The first piece is already on the movement line. A short narration has narr_lines at 0, so
    // pieces left in narr_ by an earlier row are not printed.
    for (size_t i = 1; i < narr_lines; ++i) {
      l.assign(more_);
      l.append(narr_[i], 0, 23);
      l.append(23 - std::min<size_t>(narr_[i].size(), 23), ' ');
      l += more_tail_;
      line(l);
    }
    // Tested once the whole narration is out, so a movement is not split over two pages.
    if (r_.reached(56)) {
      r_.line(rule);
      r_.line(totals_line("Total C/F : "));
      const int next = r_.page() + 1;
      r_.line(base::padl(
          "Contd.Next Page " + (next <= 9999 ? num(decimal(next), 4, 0) : std::string(4, '*')), 106,
          '-'));
      // A count of 57 here gives 4 blank lines, for 57 to 60.
      for (int i = r_.lines(); i <= 60; ++i) r_.line("");
      heading();
      r_.line(c_.boldon + centre(title(it), 80) + c_.boldoff);
      r_.line(totals_line("Total B/F : "));
      // The heading's 8 plus the repeated title and the brought-forward line.
      r_.set_lines(10);
    }
  }
  if (marked && !printed) {
    line("");
    line(c_.boldon + base::padr(title(it), 80) + c_.boldoff);
    line(opening_line(false));
  }
  if (!t_.in.is_zero() || !t_.out.is_zero()) {
    line(rule);
    line(totals_line("Total : "));
    line(rule);
    if (r_.above(50)) {
      for (int i = r_.lines(); i <= 63; ++i) r_.line("");
      r_.set_lines(0);
    }
  }
}

// A column the table lacks reads as empty, so an items table without showstk does not hide the
// item.
std::string text_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}

}  // namespace

ledger_options ledger_options_of(const runtime::context& ctx) {
  ledger_options o;
  o.from = ctx.doc.fdt;
  o.to = ctx.doc.tdt;
  o.one_group = ctx.report.choice1 == 2;
  o.one_item = ctx.report.choice2 == 2;
  o.screen = ctx.output.psf != "P";
  o.windows_printer = base::alltrim(ctx.year.org_ptr) == "L";
  o.opening = base::alltrim(ctx.doc.preop) != "N";
  o.org_name = ctx.company.org_name;
  return o;
}

void write_stock_ledger(table::session& s, const ledger_options& o, platform::text_report& r,
                        const std::function<void(std::string_view)>& progress) {
  table::area& mr = data::open(s, "mr_trn");
  table::area& items = data::open(s, "items");
  std::string grpcd, grpnm;
  if (o.one_group) {
    table::area& grp = data::open(s, "grp_mst");
    // The chosen group is the row grp_mst stands on once opened; with no row there, the code and
    // name stay empty.
    if (!grp.eof() && !grp.bof()) {
      grpcd = text_of(grp, "group_code");
      grpnm = text_of(grp, "group_name");
    }
  }
  ledger_writer w(o, o.one_group ? grpnm : std::string(), r);
  movement_reader reader(mr);
  std::vector<movement> rows;
  // False when the item is passed over.
  auto take = [&](const item_taken& it, const std::string& showstk, const std::string& grp) {
    // This holds for a single chosen item too, which is then left out of the ledger.
    if (showstk == "N" || (o.one_group && grp != grpcd)) return false;
    if (progress) progress(it.name);
    reader.read(it.code, key::date, true, rows);
    w.item(it, rows);
    return true;
  };
  if (o.one_item) {
    if (!items.eof() && !items.bof() && !items.deleted()) {
      const table::value q = items.get("item_oqty");
      take({text_of(items, "item_code"), text_of(items, "item_desc"),
            q.type() == table::value::kind::number ? q.number() : decimal()},
           text_of(items, "showstk"), text_of(items, "item_grpcd"));
    }
  } else {
    const item_walk walk(s);
    for (const item_entry& e : walk.items())
      take({e.basis.code, e.desc, e.basis.oqty}, e.showstk, e.grpcd);
  }
  items.clear_filter();
  w.finish();
}

std::string stock_ledger_text(table::session& s, const ledger_options& o,
                              const std::function<void(std::string_view)>& progress) {
  platform::text_report r;
  write_stock_ledger(s, o, r, progress);
  return r.bytes();
}

std::filesystem::path ledger_file() { return platform::report_path("STKLGR2", "PRN"); }

std::filesystem::path stkrep2(table::session& s, const ledger_options& o,
                              const std::function<void(std::string_view)>& progress) {
  const auto path = ledger_file();
  platform::text_report r;
  write_stock_ledger(s, o, r, progress);
  r.save(path);
  return path;
}

}  // namespace vemo::stock::reports
