#pragma once
// What lies behind a line of the quarterly return: the accounts of a figure
// narrowed to the sale or purchase types, rate and form letter the line covers
// (the cursor `detail` for the detail list), and a party's bills of the period
// (the cursor `cusdet` for the bill detail). No widgets.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"
#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// An account's row of vatsetup as a list line is narrowed by: its category
// (sptype), rate and form letter.
struct account_kind {
  std::string sptype, form;
  decimal tax;
};

struct account_drill {
  std::string figure;   // the frncalc figure: qsale, qpur, qovat, qinvat, qcst, qentry
  std::string caption;  // detcap without the quarter
  std::function<bool(const account_kind&)> keep;  // none: every line
  std::string after;  // the worksheet's text after the quarter digit ("  Tax  5.00%")
};

enum class drill_kind { none, accounts, quarter_info };

// The drill of a return or CST-1 line's tag: accounts, the quarter information
// (PAY), or nothing (JOB, PET, a heading, no tag).
drill_kind kind_of_tag(std::string_view tag);
std::optional<account_drill> tag_drill(std::string_view tag);

// The drill of a worksheet line at `rate`: 0 sale, 1 purchase, 2 CST.
account_drill worksheet_drill(int worksheet, const decimal& rate);

// Fills `detail` for the drill over the quarter and period of the last Get Data
// (frncalc's quarter figure), removes the lines the drill does not keep, sets
// ctx.status.detcap (caption, quarter digit, worksheet text) and ctx.doc.preop
// "N", and stands `detail` on its first line. Returns the list's total.
decimal account_list(table::session& s, runtime::context& ctx, runtime::messages& msg,
                     const account_drill& d, int quarter, date from, date to);

// The cursor `cusdet` with one line per voucher of the party's split rows of
// the period: sales ("SL", "SR", "SV") or purchases ("PV", "PR"). Amounts go by
// the category of each row's account: tax free (STF, PSF), exempted (STE, PSE),
// H form (SHF, PHF), else taxable; the tax is VAT and surcharge.
// With `with_rate` the cursor is `prdet` instead, each line with the rate of its
// voucher's taxable rows.
void party_bills(table::session& s, const std::vector<split_row>& comtrn, const std::string& pcode,
                 date from, date to, bool sales, bool with_rate = false);

// The cursor `errvat`: per voucher and rate of the split rows (of VAT-23 or
// VAT-24), those whose VAT and surcharge are off the tax their rate gives (the
// rule of tax_off), with the party's name from `lines`. Returns how many.
size_t tax_errors(table::session& s, const std::vector<split_row>& comtrn,
                  const std::vector<party_line>& lines);

}  // namespace vemo::vat::quarterly
