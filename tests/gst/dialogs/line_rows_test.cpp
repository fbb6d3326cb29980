// The line dialogs' writes on tmpbill rows, the batch lists and the earlier rates.
#include "gst/dialogs/line_rows.h"

#include <gtest/gtest.h>

#include "gst/dialogs/earlier_rates.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst::dialogs {
namespace {

using base::date;
using table::value;
using testing::sale_year;

// Decimals are parsed from text, so amounts such as 100.01 are exact and can be compared with
// EXPECT_EQ.
decimal d(const char* s) { return decimal::parse(s); }

class line_rows : public ::testing::Test {
 protected:
  // This body runs after every member is initialised, so the session in y is ready although lines
  // is only set here.
  line_rows() { lines = &create_tmpbill(*y.s, sale_layout::tax_invoice, 3); }
  sale_year y{"gst_dialog_rows"};
  table::area* lines = nullptr;
};

TEST_F(line_rows, paste_copies_all_but_the_note_and_moves_on) {
  // The two rows carry different notes and only the first has a quantity, so after the paste the 2
  // can only have come from row 1 and OWN only from row 2 itself.
  lines->append({{"id_icode", "0012"}, {"id_qty", value(d("2"))}, {"id_notpad", "SERIALS"}});
  lines->append({{"id_icode", "0020"}, {"id_notpad", "OWN"}});
  lines->append_blank();
  // F2 before any F1 pastes line 1 (the remembered row starts at 1).
  lines->go(2);
  // The source is the row number passed in and the target is the current row. The result tells
  // separately whether something was pasted and whether a row had to be added.
  paste_result r = paste_row(*lines, 1);
  EXPECT_TRUE(r.pasted);
  EXPECT_FALSE(r.appended);
  EXPECT_EQ(lines->recno(), 3u);  // the next row
  // The paste left the table on row 3, so the test goes back to look at the row that was written.
  lines->go(2);
  EXPECT_EQ(text_at(*lines, "id_icode"), "0012");
  EXPECT_EQ(number_at(*lines, "id_qty"), d("2"));
  EXPECT_EQ(lines->get("id_notpad").text(), "OWN");
  // On the last row a blank row is added and made current.
  lines->go(3);
  // Row 3 of 3 is the target here. With no next row to move to, the table grows to 4 rows and row
  // 4 becomes current.
  r = paste_row(*lines, 1);
  EXPECT_TRUE(r.appended);
  EXPECT_EQ(lines->reccount(), 4u);
  EXPECT_EQ(lines->recno(), 4u);
  // The added row is a fresh one for typing, not a second copy of row 1.
  EXPECT_EQ(text_at(*lines, "id_icode"), "");
  // A remembered row that no longer exists pastes nothing.
  r = paste_row(*lines, 9);
  // There are 4 rows, so row 9 cannot be read. The refusal has to come before any append or move,
  // which is why both position and count are checked again.
  EXPECT_FALSE(r.pasted);
  EXPECT_EQ(lines->recno(), 4u);
  EXPECT_EQ(lines->reccount(), 4u);
}

// One row is carried through serials, glass and manual tax in turn, so the values expected in a
// later step depend on what the earlier ones wrote.
TEST_F(line_rows, serials_glass_and_manual_tax) {
  lines->append({{"id_idesc", "**"},
                 {"id_qty", value(d("1"))},
                 {"id_amt", value(d("1000"))},
                 {"id_pcs", value(d("7"))},
                 {"id_unit", "PCS"}});
  // From 1 to 0 there is no serial to write: the call returns false and must leave the row alone,
  // here seen by the description still holding its asterisks.
  EXPECT_FALSE(write_serials(*lines, 1, 0));
  EXPECT_EQ(text_at(*lines, "id_idesc"), "**");
  EXPECT_TRUE(write_serials(*lines, 1, 4));
  EXPECT_EQ(text_at(*lines, "id_idesc"), "");
  // The arguments 1 and 4 give four serials, listed with commas in the note. The quantity follows
  // the number of serials and replaces the 1 entered before.
  EXPECT_EQ(lines->get("id_notpad").text(), "1,2,3,4");
  EXPECT_EQ(number_at(*lines, "id_qty"), d("4"));

  write_glass(*lines, d("0"), d("0"), d("3"));  // both 0: quantity, pieces and unit stay
  EXPECT_EQ(number_at(*lines, "id_qty"), d("4"));
  EXPECT_EQ(number_at(*lines, "id_pcs"), d("7"));
  EXPECT_EQ(text_at(*lines, "id_unit"), "PCS");
  // The plain area is 23 x 35 / 144 x 2 = 11.18 square feet, so the 12 expected below includes
  // rounding up. The rounding must not reach the stored sizes, which stay 23 and 35.
  write_glass(*lines, d("23"), d("35"), d("2"));
  EXPECT_EQ(number_at(*lines, "id_qty"), d("12"));
  EXPECT_EQ(number_at(*lines, "id_inch1"), d("23"));  // the sizes typed are kept
  EXPECT_EQ(number_at(*lines, "id_inch2"), d("35"));
  EXPECT_EQ(number_at(*lines, "id_pcs"), d("2"));
  EXPECT_EQ(text_at(*lines, "id_unit"), "Sqft");

  // With true the tax of 100 is split into two halves of 50, and the taxable value becomes the
  // amount less the tax: 1000 - 100 = 900.
  write_manual_tax(*lines, d("100"), true);
  EXPECT_EQ(number_at(*lines, "id_sgstamt"), d("50"));
  EXPECT_EQ(number_at(*lines, "id_cgstamt"), d("50"));
  EXPECT_EQ(number_at(*lines, "id_taxable"), d("900"));
  // The halves are set to zero by hand, so the SGST check below shows that the call with false
  // puts nothing into that column.
  lines->replace({{"id_sgstamt", value(d("0"))}, {"id_cgstamt", value(d("0"))}});
  write_manual_tax(*lines, d("100.01"), false);
  EXPECT_EQ(number_at(*lines, "id_igstamt"), d("100.01"));
  EXPECT_EQ(number_at(*lines, "id_sgstamt"), d("0"));
  // The tax is again taken from the amount of 1000, not from the taxable value left by the first
  // call, which would have given 900 - 100.01 = 799.99.
  EXPECT_EQ(number_at(*lines, "id_taxable"), d("899.99"));
  EXPECT_EQ(number_at(*lines, "id_mtax"), d("100.01"));
}

// Both lists are built for one item from rows that also hold other items, blank batches and
// repeats, so each row that must be left out has its own reason.
TEST_F(line_rows, batch_lists_of_sales_and_stock) {
  table::area& bd = y.area("billdata");
  // The expiry date is the same on every row, so only item, batch and manufacturing date can tell
  // the rows apart.
  auto sold = [&](const char* item, const char* batch, date mfg) {
    bd.append({{"id_icode", item},
               {"id_batch", batch},
               {"id_mfgdt", mfg},
               {"id_expdt", date(2026, 1, 1)}});
  };
  sold("0012", "B1", date(2024, 1, 1));
  sold("0012", "B1", date(2024, 1, 1));
  sold("0012", "B1", date(2024, 2, 1));
  sold("0012", "", date(2024, 1, 1));
  sold("0013", "B9", date(2024, 1, 1));
  sold("0020", "B2", date(2024, 1, 1));
  // Of six rows two remain: B1 made on 1 January, entered twice but listed once, and B1 made on 1
  // February. The blank batch and the rows of items 0013 and 0020 drop out.
  table::area& t = sold_batches(*y.s, "0012");
  ASSERT_EQ(t.reccount(), 2u);
  t.go(1);
  // The columns are padded to a fixed width, so the blanks before each bar are part of the
  // expected text.
  EXPECT_EQ(sold_batch_text(t), "B1             | 01/01/2024    | 01/01/2026");

  table::area& mr = y.area("mr_trn");
  auto stock = [&](const char* item, const char* batch, const char* io, const char* qty, date dt,
                   const char* nart, const char* rate) {
    mr.append({{"mrt_icode", item},
               {"mrt_batch", batch},
               {"mrt_io", io},
               {"mrt_qty", value(d(qty))},
               {"mrt_date", dt},
               {"mrt_nart", nart},
               {"mrt_rate", value(d(rate))}});
  };
  stock("0012", "FULL", "I", "10", date(2024, 5, 1), "PUR 1", "10");
  stock("0012", "FULL", "O", "10", date(2024, 5, 2), "SALE", "12");
  // SHORT is written with a blank after it here and before it in the next row, and both must fall
  // into one batch. The later issue is also appended first, so taking the first record instead of
  // the earliest date would give the wrong purchase.
  stock("0012", "SHORT ", "O", "7", date(2024, 6, 2), "SALE", "12");
  stock("0012", " SHORT", "I", "5", date(2024, 6, 1), "PUR 2", "9.5");
  stock("0012", "", "I", "5", date(2024, 6, 1), "PUR 3", "9");
  stock("0013", "OTHER", "I", "5", date(2024, 6, 1), "PUR 4", "9");
  table::area& s = stock_batches(*y.s, "0012");
  ASSERT_EQ(s.reccount(), 1u);  // 10 in and 10 out is no stock
  s.go_top();
  EXPECT_EQ(text_at(s, "batno"), "SHORT");
  EXPECT_EQ(number_at(s, "pqty"), d("5"));
  EXPECT_EQ(number_at(s, "sqty"), d("7"));
  // 5 in less 7 out is -2. A batch with negative stock stays in the list, unlike FULL, whose
  // movements cancel out.
  EXPECT_EQ(number_at(s, "stkqty"), d("-2"));
  EXPECT_EQ(s.get("batdt").day(), date(2024, 6, 1));  // the earliest row's
  EXPECT_EQ(text_at(s, "pname"), "PUR 2");
  EXPECT_EQ(number_at(s, "prate"), d("9.5"));
  EXPECT_EQ(stock_batches(*y.s, "0099").reccount(), 0u);
}

// Codes and names sort in opposite order here: PUNJAB BANK has the lower code, CANARA BANK comes
// first by name. That lets the checks tell name order from code order.
TEST_F(line_rows, banker_by_padded_code_or_nearest_name) {
  table::area& ag = y.area("agtmst");
  ag.append({{"agt_code", "0007"}, {"agt_name", "PUNJAB BANK"}});
  ag.append({{"agt_code", "0010"}, {"agt_name", "CANARA BANK"}});
  // The typed 7 is filled up with zeros to the stored four-digit form 0007 before the search.
  auto b = find_banker(ag, "7");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->code, "0007");
  EXPECT_EQ(b->name, "PUNJAB BANK");
  EXPECT_FALSE(find_banker(ag, "DENA"));
  // DENA would stand between CANARA and PUNJAB, so the nearest name is the next one after it. The
  // table is left on that row for the caller to read.
  nearest_agent(ag, "DENA");
  EXPECT_EQ(text_at(ag, "agt_name"), "PUNJAB BANK");
  nearest_agent(ag, "ZZZ");
  EXPECT_EQ(text_at(ag, "agt_name"), "PUNJAB BANK");  // after the last name: the last
}

// --- earlier rates, with last year's folder ABC/2023

class earlier : public ::testing::Test {
 protected:
  // Last year's folder needs real tables of its own, so copies of the template's files are put
  // there before any test runs.
  earlier() {
    y.ctx.company.org_code = "ABC";
    y.ctx.year.org_fy = "2024-2025";
    std::filesystem::create_directories(y.program / "ABC" / "2023");
    for (const char* f : {"billdata", "purdata", "actmst"})
      for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
        // A table need not have every one of the three files, so those the template lacks are
        // skipped.
        const auto from = testing::template_year() / "data" / (std::string(f) + ext);
        if (std::filesystem::exists(from))
          std::filesystem::copy_file(from, y.program / "ABC" / "2023" / (std::string(f) + ext));
      }
    // The tests later look up lastrate and lastpur by name in this session.
    create_earlier_cursors(*y.s);
    y.account("0100", "DEALER");
    y.account("0200", "SUPPLIER ONE OF A VERY LONG NAME");
  }
  // The session is a parameter so that the same helper can fill this year's table or last year's,
  // depending on the session's path.
  void sale(table::session& s, long num, date dt, const char* rate, const char* party = "0100") {
    data::open(s, "billdata")
        .append({{"id_vr", "G"},
                 {"id_num", value(static_cast<long long>(num))},
                 {"id_date", dt},
                 {"id_icode", "0012"},
                 {"id_ccode", party},
                 {"id_idesc", "RED"},
                 {"id_rate", value(d(rate))},
                 {"id_qty", value(d("1"))},
                 {"id_tdrt", value(d("2"))},
                 {"id_disc", value(d("3"))}});
  }
  // Last year's tables, opened on their own and closed again.
  void last_year(const std::function<void(table::session&)>& fill) {
    // A separate session keeps last year's path out of the one under test. Closing its tables ends
    // its hold on the files before a fill reads them.
    table::session old(y.program.string());
    old.set_path("ABC\\2023\\");
    fill(old);
    old.close_all();
  }
  sale_year y{"gst_earlier_rates"};
};

TEST_F(earlier, sales_this_year_then_last_year) {
  last_year([&](table::session& s) { sale(s, 77, date(2024, 3, 1), "80"); });
  const std::string ly = last_year_folder(y.ctx);
  // The year 2024-2025 starts in 2024, so the year before is folder 2023. The result ends in a
  // backslash, ready for a file name.
  EXPECT_EQ(ly, "ABC\\2023\\");
  EXPECT_EQ(fill_lastrate(*y.s, "0012", "0200", ly), 0u);  // never sold to the party
  sale(*y.s, 5, date(2024, 6, 1), "90");
  // This sale of the same item to another party must not count for 0100. If it did, there would be
  // two this year and last year's sale would not be read.
  sale(*y.s, 6, date(2024, 7, 1), "95", "0200");
  ASSERT_EQ(fill_lastrate(*y.s, "0012", "0100", ly), 2u);  // one this year: last year's too
  table::area& lr = *y.s->find("lastrate");
  lr.go(1);
  EXPECT_EQ(text_at(lr, "desc"), "BN 5 RED");
  EXPECT_EQ(number_at(lr, "rate"), d("90"));
  // The expected 5 is the sum of id_tdrt 2 and id_disc 3, while odisc holds the 3 alone.
  EXPECT_EQ(number_at(lr, "tdrt"), d("5"));
  EXPECT_EQ(number_at(lr, "odisc"), d("3"));
  lr.go(2);
  // A row from last year shows the bill series and a padded number, where this year's row has BN
  // and the bare number.
  EXPECT_EQ(text_at(lr, "desc"), "G-   77 RED");
  EXPECT_EQ(number_at(lr, "rate"), d("80"));
  sale(*y.s, 8, date(2024, 9, 1), "99");
  // The count is 2 as before but the rows differ: 99 and 90 from this year, with last year's 80 no
  // longer among them.
  ASSERT_EQ(fill_lastrate(*y.s, "0012", "0100", ly), 2u);  // two this year: only this year's
  lr.go_top();
  EXPECT_EQ(number_at(lr, "rate"), d("99"));  // newest first
  // The fill must close last year's table again, or its alias would stay open in the session.
  EXPECT_FALSE(y.s->used("lybilldata"));
}

TEST_F(earlier, purchases_and_their_average) {
  table::area& pd = y.area("purdata");
  // Without purchases there is nothing to divide, so only the label comes back.
  EXPECT_EQ(average_purchase(*y.s, "0012"), "Avt.Pur ");
  pd.append({{"id_icode", "0012"},
             {"id_ccode", "0200"},
             {"id_date", date(2024, 5, 1)},
             {"id_bno", "INV-9"},
             {"id_sche", "10+1"},
             {"id_qty", value(d("3"))},
             {"id_rate", value(d("10"))},
             {"id_amt", value(d("30"))}});
  // The negative row brings the quantity to 3 - 3 = 0 while the amounts leave -1, a case in which
  // a division has to be avoided.
  pd.append({{"id_icode", "0012"},
             {"id_date", date(2024, 6, 1)},
             {"id_qty", value(d("-3"))},
             {"id_amt", value(d("-31"))}});
  EXPECT_EQ(average_purchase(*y.s, "0012"), "Avt.Pur ");  // quantities sum to 0
  pd.append({{"id_icode", "0012"},
             {"id_date", date(2024, 6, 2)},
             {"id_qty", value(d("3"))},
             {"id_amt", value(d("32"))}});
  // Quantities give 3 - 3 + 3 = 3 and amounts 30 - 31 + 32 = 31, so the average is 31 / 3 = 10.33,
  // weighted by quantity and rounded to two places.
  EXPECT_EQ(average_purchase(*y.s, "0012"), "Avt.Pur 10.33");
  last_year([&](table::session& s) {
    data::open(s, "purdata")
        .append({{"id_icode", "0012"},
                 {"id_ccode", "0300"},
                 {"id_bno", "OLD-1"},
                 {"id_date", date(2024, 1, 5)}});
    // Supplier 0300 is added to last year's account master, so the name of an old purchase can be
    // found next to it.
    data::open(s, "actmst")
        .append({{"am_code", "0300"}, {"am_name", "OLD SUPPLIER"}, {"am_type", "0602"}});
  });
  ASSERT_EQ(fill_lastpur(*y.s, "0012", last_year_folder(y.ctx)), 3u);  // enough this year
  table::area& lp = *y.s->find("lastpur");
  // The newest purchase comes first, so row 3 is the oldest, INV-9 of 1 May. Its supplier name is
  // cut to 25 characters.
  lp.go(3);
  EXPECT_EQ(text_at(lp, "desc"), "INV-9 SUPPLIER ONE OF A VERY LO ( 10+1 )");
  // Deleting two of the three purchases leaves one this year, few enough for last year's to be
  // added after it.
  pd.go_top();
  pd.delete_row();
  pd.skip();
  pd.delete_row();
  ASSERT_EQ(fill_lastpur(*y.s, "0012", last_year_folder(y.ctx)), 2u);
  lp.go(2);
  // The old purchase has no scheme, which leaves an empty pair of brackets directly after the
  // name.
  EXPECT_EQ(text_at(lp, "desc"), "OLD-1 OLD SUPPLIER()");
}

}  // namespace
}  // namespace vemo::gst::dialogs
