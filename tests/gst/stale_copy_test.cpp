// A GST sale and an inward expense bill another user saved after this user's form
// showed them: this user's save, and the delete, cancel or change of number of
// the copy shown, are refused; the other user's document stands.
#include <gtest/gtest.h>

#include "gst/expenses/expense_books.h"
#include "gst/expenses/exppost.h"
#include "gst/sales/bill_changes.h"
#include "post_books.h"
#include "runtime/scripted_messages.h"
#include "support/stale_copy.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

// Bill G5 of a year of its own (`folder`), shared by the users; `change` runs one
// of the bill's changes over the row shown, its question answered Yes.
// With `lines_only` B's save changes a line alone, leaving the header's bytes.
stale_kind sale_kind(
    const std::string& name, const std::string& folder,
    const std::function<void(table::session&, runtime::context&, runtime::messages&, const post_fn&,
                             const ledger::shown_row&)>& change,
    bool lines_only = false) {
  // The lambdas below each hold this shared pointer by value, so the books live as long as the
  // returned kind, well after this function has ended.
  auto books = std::make_shared<sale_books>(folder);
  // Ties the posting function to one user's session. It keeps a reference to `s`, so it must not
  // be used after that session is gone.
  auto post = [books](table::session& s) {
    return post_fn(
        [&s, books](sale_bill& b, table::area* lines) { gstpost1(s, books->ctx, b, lines); });
  };
  return {name,
          [books] { return books->session(); },
          [books](table::session& s) {
            sale_bill b = sale("GTX", 5, "B", "100.00", "9.00", "118.00");
            fill_tmpbill(s, {{"0010", "1", "0", "100.00", "9", "9.00"}});
            gstpost1(s, books->ctx, b, s.find("tmpbill"));
          },
          [](table::session& s) {
            table::area& bm = data::open(s, "billmst");
            // The row is found by bill number first, because `shown_bill` reads the copy from the
            // row billmst stands on.
            bm.go(find_bill(s, "G", " ", 5));
            return shown_bill(s, bm, "billdata");
          },
          [books, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            // Applies to B's turn alone. When A saves in this case, the code goes on to the
            // ordinary save below.
            if (lines_only && theirs) {
              // B's change of a line alone, posted as rows of the line table.
              table::area& bd = data::open(s, "billdata");
              const std::vector<uint32_t> lines = bill_lines(bd, "G", " ", 5);
              ASSERT_FALSE(lines.empty());
              // Writes a quantity of 2 straight to the first line and leaves billmst alone, so the
              // change can be noticed only by comparing the lines as well as the header.
              ledger::post_updates(s, {{"billdata", lines.front(), {{"id_qty", value(xd("2"))}}}});
              return;
            }
            sale_bill b = sale("GTX", 5, "B", "100.00", "9.00", "118.00");
            b.addmod = 2;
            // Hands over the copy the form showed; this is what the save compares with the stored
            // bill to find that another user has changed it.
            b.shown = shown;
            if (!lines_only) b.header["IM_PTY"] = value(theirs ? "B'S PARTY" : "A'S PARTY");
            // The bill starts with quantity 1, B saves 2 and A tries 3, so the stored value tells
            // whose save stands.
            fill_tmpbill(s, {{"0010", theirs ? "2" : "3", "0", "100.00", "9", "9.00"}});
            gstpost1(s, books->ctx, b, s.find("tmpbill"));
          },
          [books, post, change](table::session& s, const ledger::shown_row& shown) {
            runtime::scripted_messages msg;
            // The question is answered Yes in advance, so a refusal cannot be mistaken for the
            // user saying no.
            msg.answer(runtime::choice::yes);
            change(s, books->ctx, msg, post(s), shown);
          },
          {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

TEST(stale_copy, a_save_delete_cancel_or_renumber_over_another_users_change_is_refused) {
  // Shared by all the lambdas of the expense entry, as the sale books are within each sale kind.
  auto exp = std::make_shared<expense_books>("stale_gst_exp");
  const std::vector<stale_kind> kinds = {
      sale_kind("GST sale, delete", "stale_gst_del",
                [](table::session& s, runtime::context& ctx, runtime::messages& msg,
                   const post_fn& post, const ledger::shown_row& shown) {
                  delete_bill(s, ctx, msg, "G", " ", 5, post, shown);
                }),
      sale_kind("GST sale, cancel", "stale_gst_can",
                [](table::session& s, runtime::context& ctx, runtime::messages& msg,
                   const post_fn& post, const ledger::shown_row& shown) {
                  // `cancel_bill` takes no bill number, unlike the delete and the renumbering, so
                  // billmst must be put on bill 5 first.
                  data::open(s, "billmst").go(find_bill(s, "G", " ", 5));
                  cancel_bill(s, ctx, msg, "WRONG RATE", post, shown);
                }),
      sale_kind(
          "GST sale, its lines only", "stale_gst_lines",
          [](table::session& s, runtime::context& ctx, runtime::messages& msg, const post_fn& post,
             const ledger::shown_row& shown) { delete_bill(s, ctx, msg, "G", " ", 5, post, shown); },
          true),
      sale_kind("GST sale, change of number", "stale_gst_num",
                [](table::session& s, runtime::context& ctx, runtime::messages& msg,
                   const post_fn& post, const ledger::shown_row& shown) {
                  // Tries to move bill 5 to number 9, which must fail like the others because the
                  // copy shown is out of date.
                  renumber_bill(s, ctx, msg, "G", " ", 5, 9, post, shown);
                }),
      {"GST inward expense",
       [exp] { return exp->session(); },
       [exp](table::session& s) {
         runtime::scripted_messages m;
         // Adds the bill as serial 1, the serial by which the later steps find, edit and delete
         // it.
         expenses::save_bill(s, exp->ctx, m, expenses::save_mode::add, 1, a123());
       },
       [](table::session& s) {
         return shown_at(s, "gstexp", expenses::row_of_serial(expenses::open_gstexp(s), 1));
       },
       [exp](table::session& s, const ledger::shown_row& shown, bool theirs) {
         table::row b = a123();
         b["GX_BC"] = value(theirs ? "C" : "B");
         // B saves 1180 and A tries 1181, so a refused save can be told from one that went
         // through.
         b["GX_NETAMT"] = value(xd(theirs ? "1180" : "1181"));
         runtime::scripted_messages m;
         expenses::save_bill(s, exp->ctx, m, expenses::save_mode::edit, 1, b, shown);
       },
       [exp](table::session& s, const ledger::shown_row& shown) {
         // The delete asks no question here, so no scripted answer is needed; the row shown is
         // passed along for the comparison.
         expenses::delete_bill(s, exp->ctx, 1, shown);
       },
       {"gstexp", "vou_trn", "vou_mst", "actmst"}},
  };
  // Each kind runs through the same check, and the sale kinds use separate folders, so one case
  // cannot disturb the books of the next.
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::gst
