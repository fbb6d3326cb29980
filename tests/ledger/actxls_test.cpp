// The statement's workbook read back cell by cell: heading, column headings,
// the lines with the voucher type by stat_vtyp, detail lines, NIL balances, the
// total row, and a second run keeping only the last statement.
#include "ledger/books/actxls.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "direct_books.h"
#include "ledger/books/statement.h"
#include "platform/workbook_fill.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Adjacent string literals join at compile time, so the path points into the source tree and does
// not depend on the folder the test runs from.
const std::string tpl = VEMO_SOURCE_DIR "/layouts/myxls.xlsx";

// The members initialise in the order they are declared: b makes the folder, s opens a session on
// it, and out is a path under b.program. Moving b below either of them would use it before it
// exists.
class actxls_test : public ::testing::Test {
 protected:
  vemo::testing::direct_books b{"vemo_actxls"};
  std::unique_ptr<table::session> s = b.session();
  std::string out = (b.program / "xlsfile" / "actstate.xlsx").string();
  workbook_heading h{"RAM TRADERS", "LUDHIANA", date(2024, 4, 1), date(2024, 6, 30)};

  // The blank at the end of org_name must not reach the heading, where A1 is expected as "ALPHA
  // TRADERS". The address parts fill two rows: add1 and add2 go to A2, while add3, the state and
  // the TIN go to A3.
  actxls_test() {
    b.ctx.company.org_name = "ALPHA TRADERS ";
    b.ctx.company.org_add1 = "12 MALL ROAD";
    b.ctx.company.org_add2 = "NEAR CLOCK";
    b.ctx.company.org_add3 = "LUDHIANA";
    b.ctx.company.org_state = "PUNJAB";
    b.ctx.company.org_tin = "03561234567";
    b.own_table("stamp", {{"stat_vtyp", 'C', 1}});
    create_ledger(*s);
  }
  // A row is appended just when stamp is empty, so a second call changes the same row instead of
  // adding one the export might not read.
  void vtyp(const char* yn) {
    table::area& st = data::open(*s, "stamp");
    st.go_top();
    if (st.eof()) st.append_blank();
    st.replace("stat_vtyp", value(yn));
  }
  // The balance and its side are given by the caller and not worked out here, so a test must keep
  // them consistent with dr and cr itself.
  void line(date d, const char* type, const char* desc, const char* dr, const char* cr,
            const char* bal, const char* dc) {
    s->select("ledger").append({{"date", value(d)}, {"type", value(type)}, {"desc", value(desc)},
                                {"dr", decimal::parse(dr)}, {"cr", decimal::parse(cr)},
                                {"netbal", decimal::parse(bal)}, {"dc", value(dc)}});
  }
  // The cells A to G of a row, joined by "|".
  static std::string row(const platform::workbook_template& w, int r) {
    std::string out;
    // For r = 10 the loop reads actstate!A10 to actstate!G10. Seven blank cells therefore give six
    // bars, "||||||".
    for (char c = 'A'; c <= 'G'; ++c)
      out += (c == 'A' ? "" : "|") + w.value(std::string("actstate!") + c + std::to_string(r));
    return out;
  }
};

TEST_F(actxls_test, an_empty_statement) {
  vtyp("Y");
  s->select("ledger").append_blank();  // View's one blank row
  write_statement_workbook(*s, b.ctx, h, tpl, out);
  platform::workbook_template w(out);
  EXPECT_EQ(w.value("actstate!A1"), "ALPHA TRADERS");
  EXPECT_EQ(w.value("actstate!A2"), "12 MALL ROAD NEAR CLOCK");
  EXPECT_EQ(w.value("actstate!A3"), "LUDHIANA PUNJAB TIN 03561234567");
  EXPECT_EQ(w.value("actstate!A4"), "Account Statement of RAM TRADERS ,LUDHIANA");
  EXPECT_EQ(w.value("actstate!A5"), "From : 01/04/2024 To 30/06/2024");
  EXPECT_EQ(row(w, 6), "DATE|TY|DESCRIPTION|DEBIT|CREDIT|BALANCE|DC");
  EXPECT_EQ(row(w, 7), "||||||");
  // The total row stands three rows below the last ledger line. One line in row 7 puts it in row
  // 10, and the five lines of the next test, rows 7 to 11, put it in row 14.
  EXPECT_EQ(row(w, 10), "||TOTAL: ||||");
  // The expected styles are read from the actstyle sheet of the written workbook, so that sheet
  // has to stay in the output with its sample cells in place.
  EXPECT_EQ(w.style("actstate!C10"), w.style("actstyle!A4")) << "bold and shaded";
  EXPECT_EQ(w.style("actstate!A10"), w.style("actstyle!A3"));
  EXPECT_EQ(w.style("actstate!A6"), w.style("actstyle!A4"));
}

TEST_F(actxls_test, lines_detail_rows_nil_and_the_type_switch) {
  line(date(2024, 4, 1), "", "OPENING BALANCE", "500", "0", "500", "DR");
  // This line takes row 8, which is why the SALE BILL line with amounts is looked for in row 9.
  line(date(2024, 5, 2), "SL", "TO SALE BILL 12", "0", "0", "0", "");
  line(date(2024, 5, 2), "SL", "TO SALE BILL 12", "250", "0", "750", "DR");
  // A detail line has an empty date and zero amounts. Its zeros must come out as blank cells,
  // leaving the description alone in row 10.
  line({}, "", "SOAP   2.000  12.50  25.00", "0", "0", "0", "");
  line(date(2024, 5, 9), "JV", "BY CASH", "0", "750", "0", "");
  // Both passes write to the same output path from the same ledger, so the type column is the one
  // thing that may differ between them.
  for (const char* yn : {"Y", "N"}) {
    vtyp(yn);
    write_statement_workbook(*s, b.ctx, h, tpl, out);
    platform::workbook_template w(out);
    const std::string t = std::string(yn) == "Y" ? "SL" : "";
    EXPECT_EQ(row(w, 7), "1 April 2024||OPENING BALANCE|      500.00||      500.00|DR") << yn;
    EXPECT_EQ(row(w, 9), "2 May 2024|" + t + "|TO SALE BILL 12|      250.00||      750.00|DR") << yn;
    EXPECT_EQ(row(w, 10), "||SOAP   2.000  12.50  25.00||||") << yn;
    EXPECT_EQ(w.style("actstate!C10"), w.style("actstyle!A1")) << "the small fixed-pitch font";
    // The balance is 500 + 250 - 750 = 0, which shows as the NIL text with a blank side instead of
    // 0.00.
    EXPECT_EQ(row(w, 11), "9 May 2024|" + std::string(t.empty() ? "" : "JV") +
                              "|BY CASH||      750.00|____ NIL ____|")
        << yn;
    // The debit total is 500 + 250 = 750, equal to the credit total, and here a zero balance
    // leaves its cell blank, without the NIL text.
    EXPECT_EQ(row(w, 14), "||TOTAL: |      750.00|      750.00||") << yn;
  }
}

TEST_F(actxls_test, a_second_run_keeps_only_the_last_statement) {
  vtyp("N");
  // Six lines fill rows 7 to 12 and put the first total in row 15. The second run ends at row 10,
  // so the blank check over rows 11 to 16 covers the old lines and the old total.
  for (int i = 0; i < 6; ++i) line(date(2024, 5, 1 + i), "JV", "FIRST RUN", "10", "0", "10", "DR");
  write_statement_workbook(*s, b.ctx, h, tpl, out);
  s->select("ledger").zap();
  line(date(2024, 6, 1), "JV", "SECOND RUN", "0", "5", "5", "CR");
  write_statement_workbook(*s, b.ctx, h, tpl, out);
  platform::workbook_template w(out);
  EXPECT_EQ(row(w, 7), "1 June 2024||SECOND RUN||        5.00|        5.00|CR");
  EXPECT_EQ(row(w, 10), "||TOTAL: ||        5.00|        5.00|CR");
  for (int r = 11; r <= 16; ++r) EXPECT_EQ(row(w, r), "||||||") << r;
}

TEST_F(actxls_test, a_missing_template_is_named) {
  // The catch is written out because the message itself is checked. ADD_FAILURE reports a call
  // that returns normally, and an exception of another type leaves the test body and is reported
  // by the framework.
  try {
    write_statement_workbook(*s, b.ctx, h, (b.program / "none.xlsx").string(), out);
    ADD_FAILURE() << "no failure";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("none.xlsx"), std::string::npos) << e.what();
  }
  // The failure must come before the output is created, so no partial workbook is left behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace vemo::ledger::books
