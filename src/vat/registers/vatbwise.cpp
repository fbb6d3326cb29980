/*
 * Builds the text of a sale or purchase register for one account and saves it to a file. A first
 * pass gathers the vouchers with a goods leg on the account, keyed by date, type and number, and
 * settles a party for each; a second pass rereads all the legs of each voucher, prints its entry
 * and adds to the totals. Both passes move the same vou_trn area by record number, so every field
 * read depends on the go() just before it. One writer serves both registers: purchase_ decides
 * which side is goods, which column holds the party and which title is printed.
 */
#include "vat/registers/vatbwise.h"

#include <map>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat {

namespace {

using base::decimal;
using parts::money;

// The account types accepted as a bill's party. The test is used twice: to find the party of a
// sale voucher that names none, and to decide whether a leg opposite the goods counts toward the
// bill value.
bool party_nature(const std::string& t) { return t == "1002" || t == "1004" || t == "0602"; }

// Members compare in the order declared, so work_ runs by date, then type, then number, and the
// register prints in that order. Changing the member order changes the order of entries and their
// serial numbers.
struct voucher_key {
  base::date day;
  std::string type;  // padded to 2
  long no = 0;
  auto operator<=>(const voucher_key&) const = default;
};

// One mark, 133 dashes and one mark make 135, the value of register_width. The headings and entry
// lines are laid out to the same width, so a column changed in one has to change in all.
const std::string rule_text = "!" + std::string(133, '-') + "!";
const char* const head1 =
    "! SNo.!   Inv.No.    ! Inv.Date  ! Total Value  !  Taxable    ! TAX  !   TAX     ! Sur.     "
    "! Name & Add. of                          !";
const char* const head2 =
    "!     !              !           ! as per inv.  !  Amount     ! Rate !   Charged ! Charged  "
    "! Seller with TIn No.                     !";

// Cuts and then pads, so the result is exactly w wide: "ABC" at 5 gains two blanks, "ABCDEFG" at 5
// becomes "ABCDE".
std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}

class register_writer {
 public:
  // ctx and q are held by reference and must outlive the writer; account_register_text uses it as
  // a temporary within one expression.
  register_writer(table::session& s, const runtime::context& ctx, const account_register_request& q,
                  register_kind k, table::filesystem& fs)
      : ctx_(ctx),
        q_(q),
        purchase_(k == register_kind::purchase),
        vou_(ledger::open_table(s, "vou_trn", fs)),
        names_(ledger::open_table(s, "actmst", fs)),
        setup_(parts::read_setup(ledger::open_table(s, "vatsetup", fs))) {}

  // The setup row comes first because collect() takes the account from row_, and voucher() its tax
  // and surcharge accounts. The totals are printed only when the bill values add up to something
  // other than zero, so a period without entries has no total block.
  std::string write() {
    // The first setup row of the account in code order: the first in record order.
    for (const parts::setup_row& r : setup_)
      if (r.ac_code == q_.actcd && !q_.actcd.empty()) {
        // An empty requested account is never searched for, so it cannot match a setup row whose
        // account is blank.
        row_ = r;
        break;
      }
    collect();
    for (const auto& [key, party] : work_) voucher(key, party);
    if (!total_inv_.is_zero()) {
      out_.line(rule_text);
      out_.line("!          TOTAL:---->           ! " + money(total_inv_, 12, true) + " !" +
                money(total_taxable_, 12) + " !      !" + money(total_tax_, 10, true) + " !" +
                money(total_sur_, 10) + "!");
      out_.line(rule_text);
      out_.line("");
      out_.line("");
    }
    out_.put("\x12");
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    return out_.bytes();
  }

 private:
  // The side of the goods legs: credit in a sale, debit in a purchase.
  bool goods_side(bool debit) const { return debit == purchase_; }

  // Works in two steps: first one work_ entry for each voucher with a goods leg on the account,
  // then a party for the entries whose own leg named none. A party may still be empty afterwards;
  // voucher() then falls back to the account of each opposite leg.
  void collect() {
    for (const auto& g : parts::legs_in(vou_, row_.ac_code, q_.fdt, q_.tdt)) {
      if (!goods_side(g.debit)) continue;
      const voucher_key key{g.date, base::padr(g.type, 2), g.no};
      // A voucher with several legs on the account is listed once, with the party of the first leg
      // met. Without this test the record would be read again for nothing, as emplace keeps the
      // first entry anyway.
      if (work_.count(key)) continue;
      vou_.go(g.recno);
      work_.emplace(key, vou_.text(purchase_ ? "vou_supp" : "vou_scode"));
    }
    for (auto& [key, party] : work_) {
      if (!party.empty()) continue;
      if (purchase_) {
        party = voucher_party(vou_, ctx_.company.org_cc, key.day, key.type, key.no,
                              register_kind::purchase, [this](const std::string& code) {
                                const parts::account* a = names_.find(code);
                                return a ? a->type : std::string();
                              });
        continue;
      }
      // For a sale, the debit legs are searched for an account of a party type. The loop does not
      // stop at a match, so with two such legs the later one is the party.
      for (uint32_t n : legs_of(key)) {
        vou_.go(n);
        if (base::upper(vou_.text("vou_dc")) != "D") continue;
        const std::string code = vou_.text("vou_acode");
        const parts::account* a = names_.find(code);
        if (a && party_nature(a->type)) party = code;
      }
    }
  }

  // The prefix is date, type padded to 2 and number padded on the left to 6, in the order of tag
  // vtdtypno. The fixed widths keep number 42 from also matching 421.
  std::vector<uint32_t> legs_of(const voucher_key& key) {
    return ledger::rows_with_prefix(
        vou_, "vtdtypno", key.day.ymd() + key.type + base::padl(std::to_string(key.no), 6));
  }

  // Called before an entry's lines, so the two lines of an entry stay on one page. A line count of
  // zero means no page has been started yet, which brings the heading of the first page without a
  // "Contd." line.
  void page_control() {
    if (out_.above(60)) {
      out_.line(
          base::padl("Contd. Page no. " + base::padl(std::to_string(out_.page() + 1), 4) + "-----",
                     register_width, '-'));
      heading();
    } else if (out_.lines() == 0) {
      heading();
    }
  }

  void heading() {
    out_.new_page();
    const auto& co = ctx_.company;
    const std::string esc_g = "\x1bG", esc_h = "\x1bH";
    out_.line("\x1bP\x12" + esc_g +
              ledger::books::centre(
                  purchase_ ? "PURCHASE A/c Wise REGISTER " : "SALE A/c Wise REGISTER ", 66) +
              esc_h);
    out_.line(esc_g + base::alltrim(co.org_name) + esc_h);
    out_.line(base::alltrim(co.org_add1) + " " + base::alltrim(co.org_add2));
    out_.line(base::alltrim(co.org_add3) + " TIN NO. " + base::alltrim(co.org_tin));
    out_.line(ledger::books::right("Page no. " + base::padl(std::to_string(out_.page()), 4), 70));
    out_.line(ledger::books::centre(" From " + q_.fdt.dmy() + " To " + q_.tdt.dmy(), 72));
    // The heading is centred for about 72 columns; \x0f then switches an ESC/P printer to
    // condensed print, which the 135-column body needs. The \x12 at the start of each heading, and
    // at the end of the text, cancels it.
    out_.line(esc_g + fit(base::alltrim(q_.actname), 72) + "\x0f");
    out_.line(rule_text);
    out_.line(head1);
    out_.line(head2);
    out_.line(rule_text + esc_h);
    // The heading is eleven lines, so a line added above has to raise this number or the page
    // break moves.
    out_.set_lines(11);
  }

  // Sums one voucher from all its legs. Legs opposite the goods give the bill value and the party;
  // legs on the goods side give the taxable amount, tax, surcharge, narration and date.
  void voucher(const voucher_key& key, const std::string& party) {
    decimal inv, taxable, rate, tax, sur;
    std::string party1, party2, narr, abc, bno, last_looked;
    base::date day;
    const std::string cash = base::alltrim(ctx_.company.org_cc);
    const std::string party_col = purchase_ ? "vou_supp" : "vou_scode";
    page_control();
    for (uint32_t n : legs_of(key)) {
      vou_.go(n);
      const std::string dc = base::upper(vou_.text("vou_dc"));
      if (dc != "D" && dc != "C") continue;
      const bool debit = dc == "D";
      const std::string code = vou_.text("vou_acode");
      const decimal amt = vou_.number("vou_amt");
      if (!goods_side(debit)) {
        // With a known party, every opposite leg is judged by that party and not by its own
        // account: debits of 600 and 400 in a sale both count, giving a bill value of 1000.
        const std::string looked = party.empty() ? code : party;
        last_looked = looked;
        abc = vou_.text("vou_abc", table::trimmed::none);
        bno = vou_.text("vou_bno");
        const parts::account* a = names_.find(looked);
        if (!a || !party_nature(a->type)) continue;
        party1 = base::rtrim(fit(a->name + " " + a->town, 35));
        party2 = base::alltrim(fit(" TIN NO. " + a->tin, 35));
        if (q_.ch_sa != 1) {
          inv += amt;
        } else {
          const std::string tct = base::upper(vou_.text("vou_tct"));
          const std::string of = vou_.text(party_col);
          // For a single party, a leg marked C counts only on the company's cash account, and a
          // leg marked T only when its party column, or its own account if that is blank, is the
          // requested party.
          if ((tct == "C" && code == cash) || (tct == "T" && (of.empty() ? code : of) == q_.pcode))
            inv += amt;
        }
        continue;
      }
      if (code == row_.ac_code) taxable += amt;
      // The rate comes from the setup row but is set only when a leg on the tax account is found,
      // so a voucher without one shows a zero rate. The emptiness test keeps a blank setup code
      // from matching a leg with a blank account.
      if (!row_.vat_code.empty() && code == row_.vat_code) {
        rate = row_.vat_rate;
        tax = amt;
      }
      if (!row_.sur_ac.empty() && code == row_.sur_ac) sur = amt;
      narr = vou_.text("vou_desc");
      day = vou_.day("vou_date");
    }
    if (q_.ch_sa == 1 && last_looked != q_.pcode) inv = decimal();
    // A voucher without a bill value gets no line, no serial number and no share in the totals.
    // The serial is raised after this test, so the printed numbers have no gaps.
    if (inv.is_zero()) return;
    ++serial_;
    std::string l = "!" + base::padl(std::to_string(serial_), 4) + " !" + fit(narr, 14) + "!" +
                    base::padr(day.dmy(), 10) + " ! " + money(inv, 12, true) + " !" +
                    money(taxable, 12) + " !" + money(rate, 5) + " !" + money(tax, 10) + " !" +
                    money(sur, 10) + "! " + base::padr(party1, 40) + "!";
    if (q_.psf == 1)
      l = platform::keyed(l, register_width,
                          base::padl(std::to_string(key.no), 6) + key.day.ymd() + key.type +
                              base::padr(abc, 1).substr(0, 1) + fit(bno, 10));
    out_.line(l);
    out_.line(
        "!     !              !           !              !             !      !           "
        "!          ! " +
        base::padr(party2, 40) + "!");
    out_.count(2);
    total_inv_ += inv;
    total_taxable_ += taxable;
    total_tax_ += tax;
    total_sur_ += sur;
  }

  const runtime::context& ctx_;
  const account_register_request& q_;
  bool purchase_;
  table::area& vou_;
  parts::accounts names_;
  std::vector<parts::setup_row> setup_;
  // Stays default when no setup row has the requested account; the tax and surcharge tests in
  // voucher() then match nothing.
  parts::setup_row row_;
  // Voucher to party code, empty when no party was found.
  std::map<voucher_key, std::string> work_;
  decimal total_inv_, total_taxable_, total_tax_, total_sur_;
  int serial_ = 0;
  platform::text_report out_;
};

// The text from account_register_text is already closed, so this outer report only carries it to
// the file.
std::string write_file(table::session& s, const runtime::context& ctx,
                       const account_register_request& q, register_kind k, table::filesystem& fs) {
  platform::text_report out;
  out.put(account_register_text(s, ctx, q, k, fs));
  const auto file =
      platform::report_path(k == register_kind::purchase ? "vatp32" : "vat32", ctx.company.org_prn);
  out.save(file);
  return file.string();
}

}  // namespace

std::string account_register_text(table::session& s, const runtime::context& ctx,
                                  const account_register_request& q, register_kind kind,
                                  table::filesystem& fs) {
  return register_writer(s, ctx, q, kind, fs).write();
}

std::string vatbwise(table::session& s, const runtime::context& ctx,
                     const account_register_request& q, table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::sale, fs);
}

std::string vatpwise(table::session& s, const runtime::context& ctx,
                     const account_register_request& q, table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::purchase, fs);
}

}  // namespace vemo::vat
