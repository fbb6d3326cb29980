#pragma once
// The sale posting: stores the bill of `bill` with its lines from the cursor
// `lines`, by the save mode `bill.addmod` (1 add, 2 modify, 3 delete, 6 change of
// number to `bill.newnum`, 7 cancel), as one whole posting through the ledger's
// journal: header row, lines, stock rows, vouchers, item totals, challan marks and
// the audit row are written all or not at all, also across a killed process. Every
// value is checked against its column and every leg for its account before the
// first write. Throws base::failure with the user's message and writes nothing
// when a check or a write fails. On success `bill.header` holds the number the bill
// was saved under, and `billmst` stands on its row.
#include <functional>
#include <string>
#include <vector>

#include "gst/sales/bill.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst {

// The summary mail of a saved bill, as the mail routine takes it (kind 4: silent).
// The sender's password stays as stamp stores it (protected); the mail routine opens it.
struct sale_mail {
  std::string sender, stored_password, recipient, subject, body;
};

// The closing steps that other subsystems carry out; an empty one is skipped.
struct post_hooks {
  std::function<void(const sale_mail&)> mail;  // auto_mail of printset "Y"
  std::function<void()> sms;                   // autosms of setup "Y", a new bill of a party
};

// `lines` holds the bill's lines for an add, a modify and a change of number (the
// entry form's tmpbill); a delete or cancel takes none.
void gstpost1(table::session& s, runtime::context& ctx, sale_bill& bill, table::area* lines,
              const post_hooks& hooks = {}, table::filesystem& fs = table::disk());

// The line rows (idvrnum) of the bill of kind, series (" " for none) and number in
// its lines table, in key order: the rows the bill owns besides its header.
std::vector<uint32_t> bill_lines(table::area& lines, const std::string& kind,
                                 const std::string& series, long long num);
// The bill at the current row of `head` as its form shows it: its row, and its
// lines in the table `lines` (ledger::shown_row::owned).
ledger::shown_row shown_bill(table::session& s, table::area& head, const char* lines);

}  // namespace vemo::gst
