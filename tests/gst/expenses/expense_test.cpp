// The rules of an inward expense bill without windows: the field checks, the
// line GST, the totals, the lists and the checks of Save.
#include "gst/expenses/expense.h"

#include <gtest/gtest.h>

#include "gst/expenses/expense_books.h"
#include "gst/expenses/exppost.h"
#include "ledger/rows.h"

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;
using base::date;

TEST(expense_rules, an_empty_table_gives_serial_1_and_a_missing_one_is_made) {
  // The books are made without the expense table, so opening it has to create it.
  expense_books books("gx_empty", false);
  auto s = books.session();
  table::area& gx = open_gstexp(*s);
  EXPECT_EQ(gx.reccount(), 0u);
  // An empty table has 0 as its highest serial, so the first bill becomes number 1.
  EXPECT_EQ(highest_serial(gx) + 1, 1);
  // The created table must have as many columns as the layout in the code, and the file must be in
  // the year folder, not merely in memory.
  EXPECT_EQ(gx.layout().size(), gstexp_layout().size());
  EXPECT_TRUE(fsys::exists(books.year / "gstexp.dbf"));
}

TEST(expense_rules, the_voucher_date_proposed_and_checked) {
  expense_books books("gx_dates");
  const runtime::context& c = books.ctx;
  // A day within the year is proposed as it is. Any other day gives the last day of the year, even
  // one before its start: 31/03/2024 becomes 31/03/2025.
  EXPECT_EQ(proposed_date(c, date(2024, 6, 7)), date(2024, 6, 7));
  EXPECT_EQ(proposed_date(c, date(2025, 6, 7)), date(2025, 3, 31));
  EXPECT_EQ(proposed_date(c, date(2024, 3, 31)), date(2025, 3, 31));
  // The first day of the year is accepted and the days just outside either end are refused.
  EXPECT_EQ(date_refusal(c, date(2024, 4, 1)), "");
  EXPECT_EQ(date_refusal(c, date(2025, 4, 1)), date_out);
  EXPECT_EQ(date_refusal(c, date(2024, 3, 31)), date_out);
}

TEST(expense_rules, invoice_number_and_date) {
  table::row b = new_bill(1, date(2024, 6, 7));
  // Leaving the field without a number is refused. With a number the same call also writes to the
  // bill: an empty invoice date takes the voucher date.
  EXPECT_EQ(invoice_left(b), no_invoice);
  b["GX_INV"] = value("A-1");
  EXPECT_EQ(invoice_left(b), "");
  EXPECT_EQ(date_of(b, "gx_invdt"), date(2024, 6, 7)) << "the voucher date copied";
  // An invoice of the same day as the voucher passes. Only a later one, as with the 8th against
  // the 7th, is refused.
  EXPECT_EQ(invoice_date_left(b), "");
  b["GX_INVDT"] = value(date(2024, 6, 8));
  EXPECT_EQ(invoice_date_left(b), invoice_after);
  b["GX_INVDT"] = value(date());
  EXPECT_EQ(invoice_date_left(b), no_invoice_date);
  // A voucher date changed to before the invoice date is checked against the year only.
  b["GX_INVDT"] = value(date(2024, 6, 7));
  b["GX_DATE"] = value(date(2024, 6, 6));
  // The date check needs only the two ends of the year, so a bare context does without books on
  // disk.
  runtime::context c;
  c.year.org_fdt = date(2024, 4, 1);
  c.year.org_end = date(2025, 3, 31);
  EXPECT_EQ(date_refusal(c, date_of(b, "gx_date")), "");
}

TEST(expense_rules, one_character_fields) {
  // The two fields take different letters, and an empty text is allowed only for the second. Small
  // letters are refused, not converted.
  struct {
    const char* text;
    bool bc_ok, ineligible_ok;
  } cases[] = {{"B", true, false}, {"C", true, false},  {"Y", false, true}, {"N", false, true},
               {"", false, true},  {"b", false, false}, {"X", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(bc_refusal(c.text).empty(), c.bc_ok) << c.text;
    EXPECT_EQ(ineligible_refusal(c.text).empty(), c.ineligible_ok) << c.text;
  }
  table::row b = new_bill(1, date(2024, 6, 7));
  b["GX_INVDT"] = value(date(2024, 6, 5));
  // The ITC date may not be before the invoice date. The same day is accepted, and so is no date.
  b["GX_ITCDT"] = value(date(2024, 6, 4));
  EXPECT_EQ(itc_date_refusal(b), itc_before);
  b["GX_ITCDT"] = value(date(2024, 6, 5));
  EXPECT_EQ(itc_date_refusal(b), "");
  b["GX_ITCDT"] = value(date());
  EXPECT_EQ(itc_date_refusal(b), "");
}

TEST(expense_rules, the_supplier) {
  expense_books books("gx_party");
  auto s = books.session();
  table::area& act = ledger::open_table(*s, "actmst", table::disk());
  table::area& gx = open_gstexp(*s);
  {
    // Bill A-12 of supplier 0123 is saved first, to be the duplicate that the cases below run
    // into.
    runtime::scripted_messages m;
    table::row b = a123();
    b["GX_INV"] = value("A-12");
    ASSERT_TRUE(save_bill(*s, books.ctx, m, save_mode::add, 1, b).saved);
  }
  // The same invoice number is refused only for the same supplier and only while adding, since a
  // bill being changed would otherwise find itself. The first case is refused and still has its
  // place of supply set, so that is filled in before the duplicate is found. The supplier without
  // GSTIN is refused with the place left as it was.
  struct {
    const char* code;
    bool adding;
    const char* bc;
    const char* refusal;
    const char* pos;  // the place of supply after
  } cases[] = {
      {"0123", true, "B", bill_entered, "09-Uttar Pradesh"},
      {"0124", true, "B", "", "09-Uttar Pradesh"},
      {"0123", false, "B", "", "09-Uttar Pradesh"},
      {"0125", true, "C", no_gstin, "24-Gujarat"},
      {"0126", true, "B", "", "24-Gujarat"},  // state 38 is not in the list
      {"0127", true, "B", "", "07-Delhi"},
  };
  for (const auto& c : cases) {
    table::row b = new_bill(2, date(2024, 6, 7));
    // The blanks around the number must not hide the duplicate of the saved A-12.
    b["GX_INV"] = value(" A-12 ");
    b["GX_BC"] = value(c.bc);
    b["GX_POS"] = value("24-Gujarat");
    auto a = account_of(act, c.code);
    ASSERT_TRUE(a) << c.code;
    EXPECT_EQ(party_taken(b, *a, &gx, c.adding), c.refusal) << c.code;
    EXPECT_EQ(text_of(b, "gx_pos"), c.pos) << c.code;
    // Code and GSTIN are compared only for an accepted supplier; for a refused one the test claims
    // nothing about them.
    if (!*c.refusal) {
      EXPECT_EQ(text_of(b, "gx_pcode"), c.code);
      EXPECT_EQ(text_of(b, "gx_gstin"), a->gstin);
    }
  }
  // An unknown code and an empty one both give no account, so callers have to test the result
  // before using it.
  EXPECT_FALSE(account_of(act, "9999"));
  EXPECT_FALSE(account_of(act, ""));
}

TEST(expense_rules, the_expense_accounts) {
  expense_books books("gx_expac");
  auto s = books.session();
  table::area& act = ledger::open_table(*s, "actmst", table::disk());
  table::area* vs = ledger::open_table_if_exists(*s, "vatsetup", table::disk());
  // The order of the checks shows in the refusals: 0300 has a purchase type but is refused as an
  // account of the GST setup, while 0304, which no setup row names, is refused as a trade account.
  // 0203 is refused only because the Sale row uses it.
  struct {
    const char* code;
    int line;
    const char* refusal;
  } cases[] = {{"0001", 1, party_account},
               {"0310", 1, party_account},
               {"0123", 2, party_account},
               {"0203", 1, setup_account},
               {"0300", 1, setup_account},
               {"0304", 1, trade_account},
               {"0200", 1, ""},
               {"0201", 3, ""},
               {"0202", 4, ""}};
  for (const auto& c : cases) {
    table::row b = new_bill(1, date(2024, 6, 7));
    b["GX_QTY"] = value(decimal(0));
    EXPECT_EQ(expense_taken(b, c.line, *account_of(act, c.code), vs), c.refusal) << c.code;
    if (*c.refusal) continue;
    EXPECT_EQ(text_of(b, line_col("gx_expac", c.line)), c.code);
    // Lines 2 to 4 without a quantity get 1 "UNT"; line 1 keeps its own.
    EXPECT_EQ(number_of(b, line_col("gx_qty", c.line)), decimal(c.line > 1 ? 1 : 0));
    EXPECT_EQ(text_of(b, line_col("gx_unit", c.line)), "UNT");
  }
}

TEST(expense_rules, line_gst_and_totals) {
  // Within the state each half is rounded and then doubled: 100 at 0.25 % gives 0.125, rounded to
  // 0.13, so 0.26 in all, against 0.25 as one tax. For 0.10 at 5 % each half is 0.0025 and rounds
  // to 0.
  struct {
    const char *taxable, *rate;
    bool within;
    const char* gst;
  } cases[] = {{"1000", "18", true, "180"},   {"1000", "18", false, "180"},
               {"100", "0.25", true, "0.26"}, {"100", "0.25", false, "0.25"},
               {"0.10", "5", true, "0"},      {"333.33", "12", true, "40"},
               {"333.33", "12", false, "40"}, {"99999999.99", "28", false, "28000000"},
               {"-100", "18", true, "-18"},   {"1000", "0", true, "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(line_gst(xd(c.taxable), xd(c.rate), c.within), xd(c.gst))
        << c.taxable << " " << c.rate << " " << c.within;
  // Half of 180.01 is 90.005, which rounds up to 90.01.
  EXPECT_EQ(sgst_of(xd("180.01")), xd("90.01"));
  // The first two digits of the GSTIN are compared with the code at the start of the place, and a
  // blank before that code does no harm.
  EXPECT_TRUE(within_state("09AAACA1234A1Z5", " 09-Uttar Pradesh"));
  EXPECT_FALSE(within_state("09AAACA1234A1Z5", "07-Delhi"));

  table::row b = a123();
  set_line(b, 2, "0201", "9987", "5", "200", "10");
  // The additional cess counts as GST in the totals: 180 + 10 + 50 = 240, and with 1000 + 200
  // taxable the net is 1440.
  b["ADDL_CESS"] = value(xd("50"));
  totals t = totals_of(b);
  EXPECT_EQ(t.taxable, xd("1200"));
  EXPECT_EQ(t.gst, xd("240"));
  EXPECT_EQ(t.net(), xd("1440"));
  // An overtyped GST moves the total by the difference; a new place of supply
  // leaves the lines as they are.
  b["GST_AMT"] = value(xd("185"));
  b["GX_POS"] = value("07-Delhi");
  // The totals add up the stored GST, 185 + 10 + 50 = 245, and do not work it out again from the
  // rates.
  EXPECT_EQ(totals_of(b).gst, xd("245"));
}

TEST(expense_rules, the_lists_and_rates) {
  const auto& pos = pos_rows();
  // Rows count from 0, so code 25 is at 24. Code 28 is not in the list, which moves 29 to position
  // 27, and the last row is 97 at position 36.
  ASSERT_EQ(pos.size(), 37u);
  EXPECT_EQ(pos.front(), "01-Jammu & Kashmir");
  EXPECT_EQ(pos[24], "25-Daman & Diu");
  EXPECT_EQ(pos[25], "26-Dadra & Nagar Haveli");
  EXPECT_EQ(pos[26], "27-Maharashtra");
  EXPECT_EQ(pos[27], "29-Karnataka");
  EXPECT_EQ(pos[35], "37-Andhra Pradesh");
  EXPECT_EQ(pos.back(), "97-Other Territory");
  EXPECT_NE(std::find(pos.begin(), pos.end(), "36-Telengana"), pos.end());
  // The two-digit code is enough to find a row. A code that is not listed and an empty text give
  // no position, which differs from position 0, the first row.
  EXPECT_EQ(pos_row_of("09"), std::optional<size_t>(8));
  EXPECT_FALSE(pos_row_of("38-Ladakh"));
  EXPECT_FALSE(pos_row_of(""));
  const auto& units = unit_rows();
  ASSERT_EQ(units.size(), 46u);
  EXPECT_EQ(units[0], "");
  EXPECT_EQ(units[1], "BAG-BAGS");
  EXPECT_EQ(units[23], "MLT-MILILITRE");
  EXPECT_EQ(units[24], "MTR-METERS");
  EXPECT_EQ(units[44], "OTH-OTHERS");
  EXPECT_EQ(units[45], "NA");
  // The unit stored is the part before the hyphen. NA has no hyphen and is taken whole, and the
  // blank row gives an empty unit.
  EXPECT_EQ(unit_of_row(units[20]), "KGS");
  EXPECT_EQ(unit_of_row(units[45]), "NA");
  EXPECT_EQ(unit_of_row(""), "");
  // Only listed rates pass; a number between two of them, such as 1, is refused, and so is a
  // negative one.
  for (const char* r : {"0", "5", "12", "18", "28", "0.25", "3"}) EXPECT_TRUE(rate_allowed(xd(r)));
  for (const char* r : {"1", "0.5", "40", "-5"}) EXPECT_FALSE(rate_allowed(xd(r)));
}

TEST(expense_rules, the_checks_of_save_in_their_order) {
  runtime::context c;
  c.year.org_fdt = date(2024, 4, 1);
  c.year.org_end = date(2025, 3, 31);
  // Each case makes its change to a bill that is otherwise complete, so the refusal can be put
  // down to that change. The messages are compared letter for letter, trailing blanks included.
  struct {
    const char* what;
    std::function<void(table::row&)> change;
    std::string refusal;
    bool warned;
  } cases[] = {
      {"as entered", [](table::row&) {}, "", false},
      {"no voucher date", [](table::row& b) { b["GX_DATE"] = value(date()); }, "Enter Vouher Date ",
       false},
      {"date outside the year", [](table::row& b) { b["GX_DATE"] = value(date(2025, 4, 1)); },
       date_out, false},
      {"no invoice", [](table::row& b) { b["GX_INV"] = value("  "); }, "Enter invoice No ", false},
      {"no invoice date", [](table::row& b) { b["GX_INVDT"] = value(date()); },
       "Enter invoie date ", false},
      {"no expense account", [](table::row& b) { b["GX_EXPAC"] = value(""); },
       "Enter Expenses Account ", false},
      {"no party", [](table::row& b) { b["GX_PCODE"] = value(""); }, "Enter Party Account ", false},
      {"no HSN", [](table::row& b) { b["GX_HSN"] = value(""); }, "Enter HSN CODE ", false},
      {"no quantity", [](table::row& b) { b["GX_QTY"] = value(decimal(0)); }, "Enter Quantity ",
       false},
      {"no total", [](table::row& b) { b["GX_NETAMT"] = value(decimal(0)); }, "Enter Net Amount",
       false},
      {"no taxable", [](table::row& b) { b["GX_TXBAMT"] = value(decimal(0)); },
       "Enter Taxable Amount", false},
      {"line 3 without account", [](table::row& b) { set_line(b, 3, "", "99", "0", "10", "0"); },
       "Enter Expenses Account", false},
      {"line 2 GST without taxable",
       [](table::row& b) { set_line(b, 2, "0201", "99", "18", "0", "18"); }, "Enter Taxable Amount",
       false},
      {"rate without GST",
       [](table::row& b) {
         // The total is lowered to 1000 along with the GST, so it still matches and only the
         // warning is left. The next case keeps 1180 against 1000 and gets both the warning and
         // the refusal.
         b["GST_AMT"] = value(decimal(0));
         b["GX_NETAMT"] = value(xd("1000"));
       },
       "", true},
      {"rate without GST and a wrong total",
       [](table::row& b) { b["GST_AMT"] = value(decimal(0)); }, no_match, true},
      {"one rupee more", [](table::row& b) { b["GX_NETAMT"] = value(xd("1181")); }, "", false},
      {"one rupee less", [](table::row& b) { b["GX_NETAMT"] = value(xd("1179")); }, "", false},
      {"a paisa beyond", [](table::row& b) { b["GX_NETAMT"] = value(xd("1178.99")); }, no_match,
       false},
  };
  // The typed total may differ from the computed 1180 by up to 1.00 either way: 1181 and 1179
  // pass, and 1178.99 is 1.01 away and is refused.
  for (const auto& k : cases) {
    table::row b = a123();
    k.change(b);
    // The flag is reset for each case, or a warning from one bill could show up in the next.
    bool warned = false;
    EXPECT_EQ(save_refusal(c, b, warned), k.refusal) << k.what;
    EXPECT_EQ(warned, k.warned) << k.what;
  }
}

TEST(expense_rules, narrations_and_the_list) {
  table::row b = a123();
  // The dated form is used for a bill of type B whose invoice date differs from the voucher date.
  // Below, type and date are changed together and the date is left out.
  EXPECT_EQ(narration(b), "BILL NO. A-123 DT. 05/06/2024");
  b["GX_BC"] = value("C");
  b["GX_INVDT"] = value(date(2024, 6, 7));
  EXPECT_EQ(narration(b), "CM NO. A-123");

  expense_books books("gx_list");
  auto s = books.session();
  runtime::scripted_messages m;
  ASSERT_TRUE(save_bill(*s, books.ctx, m, save_mode::add, 1, a123()).saved);
  table::row two = a123();
  // The second bill needs another invoice number, since the same supplier with A-123 again would
  // be refused as already entered.
  two["GX_INV"] = value("B-7");
  ASSERT_TRUE(save_bill(*s, books.ctx, m, save_mode::add, 2, two).saved);
  table::area& gx = open_gstexp(*s);
  ASSERT_EQ(bill_rows(gx).size(), 2u);
  gx.go(1);
  // Columns have fixed widths: the 12 letters of the name plus 23 blanks make 35, and the amount
  // is set to the right with two decimals.
  EXPECT_EQ(list_line(gx), "07/06/2024 !     1!A-123           !SUPPLIER ONE" +
                               std::string(23, ' ') + "!     1180.00");
  // Trailing blanks in the typed number are ignored, but small letters are not matched to
  // capitals. A result of 0 means not found, as records are numbered from 1.
  EXPECT_EQ(find_invoice(gx, "B-7  "), 2u);
  EXPECT_EQ(find_invoice(gx, "b-7"), 0u) << "letters as typed";
  EXPECT_TRUE(gx.eof()) << "a failed find leaves the table past its end";
  // The failed search left the table past its end, so finding serial 2 shows that this search does
  // not depend on the current position.
  EXPECT_EQ(row_of_serial(gx, 2), 2u);
  EXPECT_EQ(row_of_serial(gx, 3), 0u);
}

}  // namespace
}  // namespace vemo::gst::expenses
