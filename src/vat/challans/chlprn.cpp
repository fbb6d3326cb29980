/*
 * Builds the text of a payment challan in four copies, set two or four side by side, for one of
 * three forms. run() turns the amounts into words and has the chosen form built as a list of line
 * descriptions; pass() then renders each description once per copy, so a form is laid out once
 * whatever the number across. Printer codes are kept apart from the text, so widths are counted on
 * printed characters alone. chlprn_text() returns the bytes, and chlprn() also saves them to a
 * file.
 */
#include "vat/challans/chlprn.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "base/text.h"
#include "common/amount_words.h"
#include "platform/report_text.h"

namespace vemo::vat::challans {

namespace {

using base::alltrim;
using base::decimal;

const std::string q = "\"";  // a double quote printed as text

struct codes {
  std::string boldon, boldoff, comp_on, nrl, egton, egtoff;
};

// The values are matched to the fields of `codes` by position, so both orders must change
// together. Unless psf is 2 all six are empty, and the forms can add them without testing. The
// last two literals are split because a hex escape takes every hex digit that follows: written in
// one piece, the 0 or 2 would become part of the escape.
codes codes_of(const chlprn_args& a) {
  if (a.psf != 2) return {};
  return {"\x1bG",
          "\x1bH",
          a.cop == 4 ? "\x1bM\x0f" : "\x0f",
          "\x1bP\x12",
          "\x1b"
          "0",
          "\x1b"
          "2"};
}

std::string cut(const std::string& s, size_t w) { return s.size() > w ? s.substr(0, w) : s; }
// Cutting first keeps w - t.size() from wrapping below zero. An odd spare blank goes to the right:
// 15 characters in 62 get 23 blanks before and 24 after.
std::string centred(const std::string& s, size_t w) {
  const std::string t = cut(s, w);
  const size_t left = (w - t.size()) / 2;
  return std::string(left, ' ') + t + std::string(w - t.size() - left, ' ');
}
// Gives exactly w characters, whatever the length of s.
std::string filled(const std::string& s, int w) { return base::padr(cut(s, size_t(w)), w); }

// Ten characters; a wider amount is written in full.
std::string amount(const decimal& v) {
  // Zero prints as ten blanks rather than 0.00; 1234.50 gets three blanks in front.
  if (v.is_zero()) return std::string(10, ' ');
  const std::string t = v.str(2);
  return t.size() >= 10 ? t : std::string(10 - t.size(), ' ') + t;
}
std::string day(const base::date& d) { return d.empty() ? std::string(10, ' ') : d.dmy(); }

// Every kind but `empty` fills 62 printed columns: 60 between two bars, or 62 without bars for
// `centre`. The equal widths keep the copies aligned across the page.
enum class kind { frame, frame_centred, centre, rule, blank, empty };

// One line of a form, described once for all copies. `text` is called with the copy number, 1 to
// 4, for wording that differs between copies. Rules, blanks and empty lines carry no function, and
// calling an empty std::function throws, so block() must not call it for them.
struct form_line {
  kind k;
  std::function<std::string(int copy)> text;
  bool bold = false;
  std::string first_before;   // codes ahead of all blocks
  std::string further_after;  // after each further copy's block
  std::string last_after;     // after all blocks
};

using lines = std::vector<form_line>;

// The lambda holds its own copy of the text, because it is called later, in pass(), when the
// argument is gone.
form_line frame(std::string t, bool bold = false) {
  return {kind::frame, [t](int) { return t; }, bold};
}
form_line frame_by(std::function<std::string(int)> f, bool bold = false) {
  return {kind::frame, std::move(f), bold};
}
form_line centre(std::string t, bool bold = false) {
  return {kind::centre, [t](int) { return t; }, bold};
}
form_line framed_centre(std::string t, bool bold = false) {
  return {kind::frame_centred, [t](int) { return t; }, bold};
}
form_line rule() { return {kind::rule, {}}; }
form_line blank() { return {kind::blank, {}}; }
// Codes attached here stay outside the block, so cutting and padding to width never touch them.
form_line with(form_line s, std::string before, std::string further = {}, std::string last = {}) {
  s.first_before = std::move(before);
  s.further_after = std::move(further);
  s.last_after = std::move(last);
  return s;
}

const char* letter(int copy) { return copy == 1 ? "A" : copy == 2 ? "B" : copy == 3 ? "C" : "D"; }
// The captions of copies 2 and 3 are exactly 62 characters, the full width of a centred line; a
// longer wording would lose its end.
std::string vat_caption(int copy) {
  switch (copy) {
    case 1:
      return "(To be retained by Treasury)";
    case 2:
      return "(To be given to/to be retained by the Excise & taxation Dept.)";
    case 3:
      return "(To be given to/to be retained by the Excise & Taxation Dept.)";
    default:
      return "(To be given to/to retained by the person)";
  }
}
std::string mc_caption(int copy) {
  switch (copy) {
    case 1:
      return "(To be retained by Bank)";
    case 2:
      return "(To be given to Local Govt. Department)";
    case 3:
      return "(To be given to/to be retained by the Excise & Taxation Dept.)";
    default:
      return "(To be given to/to retained by the person)";
  }
}

// Amount words broken into lines. at() gives an empty text past the end, so a form can ask for its
// fixed lines without knowing how many the amount needed.
struct words {
  std::vector<std::string> w;
  std::string at(size_t i) const { return i < w.size() ? w[i] : std::string(); }
};

class printer {
 public:
  printer(const vat_challan& c, const runtime::context& ctx, const chlprn_args& a)
      : c_(c), ctx_(ctx), a_(a), k_(codes_of(a)) {}

  // Meant to run once per printer, since out_ keeps what was written before.
  chlprn_result run() {
    chlprn_result r;
    r.date = a_.dop;
    // The head is the amount this form pays in: p10 for choice 1, p90 for choice 2, and otherwise
    // the CST.
    const decimal head = a_.choice == 1 ? c_.p10 : a_.choice == 2 ? c_.p90 : c_.cst;
    r.netamt = alltrim(common::conv(head));
    r.netamt1 = alltrim(common::conv(c_.net_amt));
    // The CST form has its own total, with cst in place of tax_amt, so the words made from net_amt
    // are replaced. A cst of 500 and a penalty of 50, the rest zero, give 550.
    if (a_.choice == 3) {
      r.amt = c_.cst + c_.add_amt + c_.penalty + c_.intt + c_.other;
      r.netamt1 = alltrim(common::conv(r.amt));
    }
    // Has to precede the building of the form, which reads these members at once; built earlier,
    // it would print blank words without any error, as at() hides missing lines.
    head_ = {wrap_words(r.netamt)};
    net_ = {wrap_words(r.netamt1)};
    total_ = r.amt;
    // Any other choice prints no form, just the closing codes.
    if (a_.choice >= 1 && a_.choice <= 3) {
      const lines form = a_.choice == 1 ? mc_form() : a_.choice == 2 ? vat_form() : cst_form();
      // Four copies fit one pass when cop is 4. Otherwise copies 1 and 2 go first and 3 and 4
      // follow, with a form feed between them only when psf is 2.
      if (a_.cop == 4) {
        pass(form, 1, 4);
      } else {
        pass(form, 1, 2);
        if (a_.psf == 2) out_.form_feed();
        pass(form, 3, 4);
      }
    }
    out_.put(k_.nrl + "\x1bH");
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    r.bytes = out_.bytes();
    return r;
  }

 private:
  // Renders one copy's part of a line. The text is brought to width before the bold codes go round
  // it, because the codes add bytes but no printed columns; the bars stay outside the bold.
  std::string block(const form_line& s, int copy) const {
    switch (s.k) {
      case kind::frame: {
        const std::string in = filled(s.text(copy), 60);
        return "|" + (s.bold ? k_.boldon + in + k_.boldoff : in) + "|";
      }
      case kind::frame_centred: {
        const std::string in = centred(s.text(copy), 60);
        return "|" + (s.bold ? k_.boldon + in + k_.boldoff : in) + "|";
      }
      case kind::centre: {
        const std::string in = centred(s.text(copy), 62);
        return s.bold ? k_.boldon + in + k_.boldoff : in;
      }
      case kind::rule:
        return "|" + std::string(60, '-') + "|";
      case kind::blank:
        return "|" + std::string(60, ' ') + "|";
      case kind::empty:
        return {};
    }
    return {};
  }

  // Writes one printed line per description. For copies 1 and 2 the order is first_before, block
  // 1, the gap, block 2, further_after, last_after. With spc 3 and four copies a line is 4 x 62 +
  // 3 x 3 = 257 columns, codes not counted.
  void pass(const lines& form, int first, int last) {
    for (const form_line& s : form) {
      // Goes out without its codes, so codes attached to an `empty` line would be lost.
      if (s.k == kind::empty) {
        out_.line("");
        continue;
      }
      std::string text = s.first_before;
      for (int copy = first; copy <= last; ++copy) {
        // A negative spc counts as 0; cast straight to size_t it would ask for an enormous string.
        if (copy != first) text += std::string(size_t(std::max(a_.spc, 0)), ' ');
        text += block(s, copy);
        if (copy != first) text += s.further_after;
      }
      out_.line(text + s.last_after);
    }
  }

  std::string name() const { return alltrim(ctx_.company.org_name); }

  // Lines 12 to 15 of the VAT form, shared by the three.
  void office(lines& l) const {
    // Takes 59 of the 60 characters, so widening the district or the ward by more than one would
    // cut the line's end.
    l.push_back(frame("District: " + filled(alltrim(c_.district), 20) + " Code: " +
                          std::string(5, ' ') + " Ward: " + filled(alltrim(c_.ward), 10),
                      true));
    l.push_back(frame("Period   " + day(c_.frm_dt) + " To " + day(c_.to_dt)));
    l.push_back(frame("Last date of Payment "));
    l.push_back(frame("1. By whom tendered  "));
  }
  void items_b_to_e(lines& l) const {
    // The labels are padded to 30 characters, which puts the amounts in one column with the lines
    // (a) and (f) of the forms.
    l.push_back(frame("(b) Additional Demand     Rs. " + amount(c_.add_amt)));
    l.push_back(frame("(c) Penalty U/s           Rs. " + amount(c_.penalty)));
    l.push_back(frame("(d) Interest              Rs. " + amount(c_.intt)));
    l.push_back(frame("(e) Other Deposit         Rs. " + amount(c_.other)));
  }
  // The total in words, lines 25 and 26, and a further line for each line after the third.
  void total_words(lines& l) const {
    // The label uses 30 of the 60 characters, so words wrapped wider than 30 would be cut here.
    l.push_back(frame("    Total in Word         Rs. " + net_.at(0)));
    l.push_back(frame(net_.at(1) + " " + net_.at(2)));
    for (size_t i = 3; i < net_.w.size(); ++i) l.push_back(frame(net_.at(i)));
  }
  // The head in words after line 32: line 33 and one more for each further line.
  void head_words(lines& l) const {
    for (size_t i = 2; i < head_.w.size(); ++i)
      l.push_back(frame(std::string(34, ' ') + head_.at(i)));
  }
  std::string date_line(int spaces) const {
    return "Date : " + day(a_.dop) + std::string(size_t(spaces), ' ') +
           "Seal of Designated Officer";
  }
  // Sets the status flush right under the name, which stands after "For " two lines higher. A name
  // of 20 and a status of 10 characters give 20 + 4 - 10 = 14 blanks, so both end in column 24. A
  // status too long for that starts at the left edge; the signed type lets the difference go below
  // zero.
  std::string status_line() const {
    const std::string st = alltrim(ctx_.company.org_status);
    const long pad = long(name().size()) + 4 - long(st.size());
    return std::string(size_t(pad > 0 ? pad : 0), ' ') + st;
  }
  // Lines 12 to 27 and 32 to 39 of the VAT form; `fund` gives lines 28 to 31.
  void body(lines& l, const lines& fund) const {
    office(l);
    l.push_back(frame("2. Name of Person    " + name(), true));
    l.push_back(frame(alltrim(ctx_.company.org_add1) + " " + alltrim(ctx_.company.org_add2)));
    l.push_back(frame("VRN/TRN : " + alltrim(ctx_.company.org_tin) + std::string(5, ' ') +
                          "Demand Disp.No. " + filled(alltrim(c_.disp_no), 10),
                      true));
    l.push_back(frame("(a) Voluntary Tax VAT/TOT Rs. " + amount(c_.tax_amt)));
    items_b_to_e(l);
    l.push_back(frame("(f) Total in Figure       Rs. " + amount(c_.net_amt)));
    total_words(l);
    // Together with the matching line after `fund`, this closes off a box 28 characters wide at
    // the left. The second line of the head's words stands to the right of its lower edge.
    l.push_back(frame("----------------------------|"));
    l.insert(l.end(), fund.begin(), fund.end());
    l.push_back(frame("----------------------------|     " + head_.at(1)));
    head_words(l);
    l.push_back(rule());
    // egton stays in force from here through the signature and treasury or bank lines, until the
    // form's last line sends egtoff. A form that uses body() must therefore end with it.
    l.push_back(
        with(frame("Cetified that all the particulars given above are correct."), k_.egton));
    l.push_back(frame("For " + name(), true));
    l.push_back(blank());
    l.push_back(frame(status_line()));
    l.push_back(frame("Signature of Depositors               Designated Officer"));
  }
  void stamps(lines& l) const {
    l.push_back(framed_centre("Stamp of Treasury/Treasur Officer"));
    l.push_back(framed_centre("Agent State Bank of India/Sub Treasury Officer"));
    l.push_back(framed_centre("Manager State Bank of Patiala or any other authorised Bank"));
  }

  lines vat_form() const {
    lines l;
    // nrl has to go before comp_on, since its \x12 would end the condensed print that \x0f starts.
    l.push_back(with(centre("FORM VAT-2", true), k_.nrl + k_.comp_on));
    l.push_back(centre("[ See Rule 3,28,32,37 & 46 ]"));
    l.push_back(centre("C H A L L A N", true));
    l.push_back(with({kind::centre, [](int c) { return std::string(letter(c)); }, true}, k_.egton,
                     k_.comp_on));
    l.push_back({kind::centre, vat_caption, true});
    l.push_back(rule());
    l.push_back(frame("Invoice of Tax paid into Treasury/Sub Treasury of SBI or"));
    l.push_back(frame("State Bank of Patiala or any other Bank of Auth. to transact"));
    // Copy 1 has no blank before its comma, so the text depends on the copy number.
    l.push_back(frame_by([](int c) {
      return "Govt.business and credited to head of Account " + q +
             (c == 1 ? "0040-Taxes," : "0040-Taxes ,");
    }));
    l.push_back(frame("of Sales Trade etc.-102 State VAT."));
    l.push_back(with(rule(), {}, {}, k_.egtoff));
    // The head's words belong to p90 here, because run() picks the amount and the form by the same
    // choice.
    body(l, {frame("90% of amount at 2(f) above |  "), frame("payable under  0040         |     "),
             frame("Fund             in FIGURES | Rs. " + amount(c_.p90)),
             frame("                 In WORDS   | Rs. " + head_.at(0))});
    l.push_back(frame(date_line(15)));
    l.push_back(rule());
    l.push_back(framed_centre("FOR USE IN TREASURY", true));
    l.push_back(blank());
    l.push_back(frame("Received the sum Rupees _________________and Credited under"));
    l.push_back(frame("Account " + q + "0040-Taxes on Sales ,Trade etc. 102 State VAT" + q, true));
    l.push_back(blank());
    l.push_back(frame("Treasury Accountant " + std::string(40, '_')));
    l.push_back(blank());
    stamps(l);
    l.push_back(with(rule(), {}, {}, k_.egtoff));
    return l;
  }

  // Shares body() with the VAT form but passes p10 in the `fund` lines. It ends on a centred line
  // without bars, which therefore carries egtoff.
  lines mc_form() const {
    lines l;
    l.push_back(with(centre("FORM VAT-2 A", true), k_.nrl + k_.comp_on));
    l.push_back(centre("[ See Rule 37 ]"));
    l.push_back(centre("C H A L L A N", true));
    l.push_back(
        with({kind::centre, [](int c) { return std::string(letter(c)); }, true}, {}, k_.comp_on));
    l.push_back({kind::centre, mc_caption, true});
    l.push_back(rule());
    l.push_back(frame_by([](int c) {
      return std::string(c == 1 ? "Invoice of Tax paid into branch of State Bank of india"
                                : "Invoice of Tax paid into branch of State Bank on india");
    }));
    l.push_back(frame("or State Bank of Patiala or any other Bank of Auth."));
    l.push_back(frame("to transact Govt. business and credited to head of "));
    l.push_back(rule());
    l.push_back(frame("Account  " + q + std::string(34, '_') + "Punjab M.C Fund."));
    body(l, {frame("10% of amount at 2(f) above | "), frame("payable under punjab M.C.   |     "),
             frame("Fund             in FIGURES |  Rs." + amount(c_.p10)),
             frame("                 In WORDS   |  Rs " + head_.at(0))});
    l.push_back(frame(date_line(14)));
    l.push_back(rule());
    l.push_back(framed_centre("FOR USE IN BANK", true));
    l.push_back(blank());
    l.push_back(frame("Received the sum Rupees __________________and Credited under"));
    l.push_back(blank());
    l.push_back(frame_by([](int c) {
      return "Account" + q + " " + std::string(c == 1 ? 22 : 21, '_') + "Punjab Municiap Fund " + q;
    }));
    l.push_back(blank());
    l.push_back(frame("Bank Accountant __________________________________________"));
    l.push_back(rule());
    l.push_back(with(centre("Stamp of Manager of the authorised bank"), {}, {}, k_.egtoff));
    return l;
  }

  // Does without body(), as this form has no box for a share of the net amount and totals total_
  // instead of net_amt. The office lines, items (b) to (e), the total in words and the stamps are
  // the same as in the VAT form, so a change to those helpers shows here too.
  lines cst_form() const {
    lines l;
    l.push_back(with(centre("FORM-II", true), k_.nrl + k_.comp_on));
    l.push_back(centre("( See Rule 41 [21] )"));
    l.push_back(centre("CENTRAL SALES TAX CHALLAN", true));
    // Takes the place of the copy letter of the other two forms, so the caption stays on the fifth
    // line.
    l.push_back({kind::empty, {}});
    l.push_back({kind::centre, vat_caption, true});
    l.push_back(rule());
    l.push_back(frame("Invoice of sales Tax paid into Treasury/Sub Treasury of SBI or"));
    l.push_back(
        frame("S.B.of Patiala and credited under the Head of Account " + q + "101" + q + " "));
    l.push_back(frame("CENTRAL SALES TAX RECEIPTS"));
    l.push_back(rule());
    office(l);
    const std::string nm = name();
    l.push_back(frame_by(
        [nm](int c) { return (c == 1 ? "2. Dealers Name      " : "2. Dealer Name       ") + nm; },
        true));
    l.push_back(
        frame("3. Add : " + alltrim(ctx_.company.org_add1) + " " + alltrim(ctx_.company.org_add2)));
    l.push_back(frame("4. Reg.Crt.No. : " + alltrim(ctx_.company.org_tin), true));
    l.push_back(frame("5. Payment on a/c of Demand No. "));
    l.push_back(frame("(a) Voluntary tax         Rs. " + amount(c_.cst)));
    items_b_to_e(l);
    // total_ comes from run(), as do the words printed next, so figure and words agree.
    l.push_back(frame("(f) Total in Figure       Rs. " + amount(total_)));
    total_words(l);
    l.push_back(blank());
    l.push_back(
        with(frame("Cetified that all the particulars given above are correct."), k_.egton));
    l.push_back(blank());
    l.push_back(frame("Received and grant receipt Sig. of dealer/depositor"));
    l.push_back(frame("(Assessing Authority) Seal of Assessing Authority"));
    l.push_back(blank());
    l.push_back(frame(date_line(15)));
    l.push_back(rule());
    l.push_back(framed_centre("FOR USE IN TREASURY", true));
    l.push_back(blank());
    l.push_back(frame("Received the sum Rupees _________________and Credited under"));
    l.push_back(
        frame("the Head of Account " + q + "101" + q + " CENTRAL SALES TAX RECEIPTS", true));
    l.push_back(blank());
    l.push_back(frame("Treasury Accountant " + std::string(40, '_')));
    l.push_back(blank());
    stamps(l);
    l.push_back(with(rule(), {}, {}, k_.egtoff));
    return l;
  }

  // References, not copies: the printer is made and run within one expression of chlprn_text(),
  // whose arguments outlive it.
  const vat_challan& c_;
  const runtime::context& ctx_;
  const chlprn_args& a_;
  codes k_;
  words head_, net_;
  decimal total_;
  platform::text_report out_;
};

}  // namespace

// Fills each line with as many words as fit. With width 12, "one hundred rupees" gives "one
// hundred" (11) and "rupees", since joining them would take 18. Runs of white space shrink to one
// blank, and a text without words gives no lines. The width must be at least 1: at 0 the inner
// loop would never shorten the word.
std::vector<std::string> wrap_words(const std::string& text, size_t width) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w, line;
  while (in >> w) {
    // A word wider than a line is split, after the line in hand is written out to keep the order.
    // With width 4, "abcdefghij" gives "abcd" and "efgh", and "ij" starts the next line.
    while (w.size() > width) {
      if (!line.empty()) out.push_back(line), line.clear();
      out.push_back(w.substr(0, width));
      w = w.substr(width);
    }
    if (line.empty())
      line = w;
    else if (line.size() + 1 + w.size() <= width)
      line += " " + w;
    else
      out.push_back(line), line = w;
  }
  // The last line is still in hand when the words run out.
  if (!line.empty()) out.push_back(line);
  return out;
}

chlprn_result chlprn_text(const vat_challan& c, const runtime::context& ctx, const chlprn_args& a) {
  return printer(c, ctx, a).run();
}

chlprn_result chlprn(const vat_challan& c, const runtime::context& ctx, const chlprn_args& a) {
  chlprn_result r = chlprn_text(c, ctx, a);
  const auto path = platform::report_path("VATCHL", ctx.company.org_prn);
  platform::text_report out;
  // The bytes go in without another close(), because run() has already written the ending.
  out.put(r.bytes);
  out.save(path);
  r.file = path.string();
  return r;
}

}  // namespace vemo::vat::challans
