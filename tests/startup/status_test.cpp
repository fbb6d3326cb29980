/*
 * Tests the status figures that frncalc works out from the accounts and vouchers of a year and of
 * one quarter, the lists behind those figures and the net tax position. The fixture builds the
 * tables as cursors in a session, so no data files are needed. frncalc takes a figure code, writes
 * the totals into the context and the rows behind them into the cursor detail, which the tests
 * read back. The expected numbers all come from the voucher lines in the constructor, so changing
 * a line there shifts figures in several tests.
 */
#include "startup/accounting/status.h"

#include <gtest/gtest.h>

#include <map>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "runtime/scripted_messages.h"

namespace vemo::startup {
namespace {

using base::date;
using base::decimal;

decimal d(const char* s) { return decimal::parse(s); }

// A small year 2024-2025 in cursors: cash, two sales accounts, a purchase account,
// the tax accounts of vatsetup, an entry-tax account and four parties, with
// vouchers in and around the third quarter, the book-closing voucher 9999
// (lines tagged AT) on 31/12/2024, a line left out of the balance and a deleted one.
class status_test : public ::testing::Test {
 protected:
  status_test() {
    ctx.year.org_fy = "2024-2025";
    ctx.company.org_cc = "0001";
    // The layouts come from the catalogue, so the cursors have the same columns as the program's
    // tables.
    auto layout = [](const char* name) { return data::find_table(name)->layout; };
    auto& act = s.create_cursor("actmst", layout("actmst"));
    struct acc {
      const char *code, *name, *type, *town, *obal;
    };
    // SHYAM is entered before RAM although his code is higher and his name comes later, so a list
    // in name order cannot come from the order of entry.
    for (auto a :
         {acc{"0001", "CASH", "0100", "", "1000"}, acc{"0010", "SALES A/C", "1600", "", "0"},
          acc{"0011", "SALES INTERSTATE", "1600", "", "0"},
          acc{"0020", "PURCHASE A/C", "1500", "", "0"}, acc{"0030", "OUTPUT VAT", "0603", "", "0"},
          acc{"0031", "CST PAYABLE", "0603", "", "0"},
          acc{"0032", "SURCHARGE ON SALE", "0603", "", "0"},
          acc{"0040", "INPUT VAT", "0603", "", "0"},
          acc{"0041", "SURCHARGE ON PURCHASE", "0603", "", "0"},
          acc{"0050", "ENTRY TAX", "0603", "", "0"},
          acc{"0101", "SHYAM & CO", "0602", "NASIK", "-200"},
          acc{"0100", "RAM TRADERS", "1004", "PUNE", "0"},
          acc{"0102", "GOPAL STORES", "0602", "SATARA", "0"},
          acc{"0103", "ZERO PARTY", "1004", "", "0"}})
      act.append({{"am_code", a.code},
                  {"am_name", a.name},
                  {"am_type", a.type},
                  {"am_town", a.town},
                  {"am_obal", d(a.obal)}});

    // layout returns a copy, so the extra column is added here without changing the catalogue.
    auto vs = layout("vatsetup");
    vs.add("sur_ac", 'C', 4);
    auto& v = s.create_cursor("vatsetup", vs);
    struct row {
      const char *type, *ac, *vat, *sur, *group;
    };
    // Two traps are built in. Sales account 0010 appears in two rows and must still be counted
    // once, and tax account 0031 is named under SIS first and under VAT later, where the first row
    // decides.
    for (auto r :
         {row{"Sale", "0010", "0030", "0032", "VAT"}, row{"Sale", "0011", "0031", "", "SIS"},
          row{"Purc", "0020", "0040", "0041", "VAT"}, row{"Sale", "0099", "", "", ""},
          row{"Sale", "0010", "0031", "", "VAT"}})
      v.append({{"type", r.type},
                {"ac_code", r.ac},
                {"vat_code", r.vat},
                {"sur_ac", r.sur},
                {"group_code", r.group}});

    auto& vou = s.create_cursor("vou_trn", layout("vou_trn"));
    // Appends one voucher line; description and tag are blank unless given.
    auto line = [&](date day, const char* code, const char* dc, const char* amt,
                    const char* desc = "", const char* tag = "") {
      vou.append({{"vou_date", day},
                  {"vou_acode", code},
                  {"vou_dc", dc},
                  {"vou_amt", d(amt)},
                  {"vou_desc", desc},
                  {"vou_sptag", tag}});
    };
    line(date(2024, 6, 15), "0100", "D", "1000");
    line(date(2024, 6, 15), "0010", "C", "1000");
    line(date(2024, 10, 10), "0100", "D", "1150");
    line(date(2024, 10, 10), "0010", "C", "1000");
    line(date(2024, 10, 10), "0030", "C", "100");
    line(date(2024, 10, 10), "0032", "C", "50");
    line(date(2024, 10, 12), "0001", "D", "300");
    line(date(2024, 10, 12), "0011", "C", "300");
    line(date(2024, 10, 13), "0011", "D", "300");
    line(date(2024, 10, 13), "0001", "C", "300");
    line(date(2024, 11, 20), "0100", "D", "40");
    line(date(2024, 11, 20), "0031", "C", "40");
    line(date(2024, 11, 25), "0001", "D", "200");
    line(date(2024, 11, 25), "0010", "C", "200", "BEING VAT TRF. ADJUSTED");
    line(date(2024, 11, 26), "0001", "D", "70");
    line(date(2024, 11, 26), "0010", "C", "70", "being vat trf. in small letters");
    line(date(2024, 12, 5), "0020", "D", "500");
    line(date(2024, 12, 5), "0040", "D", "25");
    line(date(2024, 12, 5), "0041", "D", "5");
    line(date(2024, 12, 5), "0102", "C", "530");
    line(date(2024, 12, 6), "0020", "D", "7");  // no credit: the voucher difference
    line(date(2024, 12, 10), "0050", "D", "30");
    line(date(2024, 12, 10), "0001", "C", "30");
    line(date(2024, 12, 15), "0099", "C", "80");  // an account missing from actmst
    line(date(2024, 12, 15), "0001", "D", "80");
    line(date(2024, 12, 31), "0050", "C", "30", "BOOKS CLOSED", "AT");
    line(date(2024, 12, 31), "0010", "D", "30", "BOOKS CLOSED", "AT");
    line(date(2025, 1, 2), "0101", "D", "1820");
    line(date(2025, 1, 2), "0001", "C", "1820");
    line(date(2025, 1, 3), "0102", "D", "10");
    line(date(2025, 1, 3), "0100", "C", "10");
    line(date(2025, 1, 4), "0103", "D", "5");
    line(date(2025, 1, 4), "0103", "C", "5");
    line(date(2025, 1, 5), "0001", "D", "600");
    line(date(2025, 1, 5), "0100", "C", "600");
    line(date(2025, 2, 10), "0010", "C", "5000");
    // Marks the line appended last, since an append leaves the area on its new row. The 5000 line
    // therefore has to stay the last one.
    vou.delete_row();

    auto& stamp = s.create_cursor("stamp", data::find_table("stamp")->layout);
    stamp.append({{"vatqtr", "3"}});
    auto& vat15 = s.create_cursor("vat15", layout("vat15"));
    auto q15 = layout("vat15");
    // The row of quarter 1 holds nines, so reading the wrong quarter would show in the figures.
    vat15.append({{"quarter", "1"}, {"itc_bf", d("9")}, {"amount1", d("9")}});
    vat15.append({{"quarter", "3"}, {"itc_bf", d("100")}, {"amount1", d("20")}});
    auto& setup = s.create_cursor("setup", layout("setup"));
    // Names the account whose lines make up the entry tax.
    setup.append({{"ent_tax", "0050"}});
  }

  // One line of a list with its texts trimmed and its amount as text with two decimals. The
  // defaulted comparison lets whole lists be compared at once.
  struct row {
    std::string code, name, town, amount;
    bool operator==(const row&) const = default;
  };
  // Reads the cursor as the last frncalc left it, so it has to be called before another
  // calculation replaces it.
  std::vector<row> detail() {
    std::vector<row> out;
    auto& c = s.select("detail");
    c.scan([&](table::area& r) {
      out.push_back({base::rtrim(r.get("code").text()), base::rtrim(r.get("name").text()),
                     base::rtrim(r.get("town").text()), r.get("amount").number().str(2)});
    });
    return out;
  }
  std::vector<row> listed(const char* code) {
    // Without this switch frncalc fills the figures but leaves the list empty. It stays on for the
    // rest of the test.
    ctx.doc.showdet = 1;
    frncalc(s, ctx, msg, code);
    return detail();
  }

  table::session s{"."};
  runtime::context ctx;
  runtime::scripted_messages msg;
};

TEST_F(status_test, all_figures_of_the_year_and_the_quarter) {
  frncalc(s, ctx, msg, "ALL");
  EXPECT_EQ(ctx.status.frnvdt, date(2025, 1, 5));  // the deleted later line does not count
  EXPECT_EQ(ctx.status.frnrec, 36);                // but is a row of the table
  // Account 0010 has credits of 1000, 1000, 200 and 70 and a debit of 30, which gives 2240.
  // Account 0011 comes to zero, and the 80 on the unknown account 0099 is not in the year's
  // figure.
  EXPECT_EQ(ctx.status.frnsale, d("2240"));        // the book-closing line on sales counts
  EXPECT_EQ(ctx.status.frnpur, d("507"));
  // The cash account opens with 1000, takes in 1250 and pays out 2150, which leaves 100.
  EXPECT_EQ(ctx.status.frncih, d("100"));
  // RAM owes 1580. SHYAM opens at -200 and is debited 1820, so he owes 1620 and moves to the
  // debtors, 3200 together.
  EXPECT_EQ(ctx.status.frndr, d("3200"));  // a creditor with a debit balance is a debtor
  EXPECT_EQ(ctx.status.frncr, d("520"));
  // The opening balances, 1000 of cash less 200 for SHYAM.
  EXPECT_EQ(ctx.status.frnop, d("800"));
  EXPECT_EQ(ctx.status.frntrl, d("7"));
  // The deepest point of the cash balance, 500 below zero from 2 to 4 January.
  EXPECT_EQ(ctx.status.frncnv, d("500"));

  EXPECT_EQ(ctx.doc.fdt, date(2024, 10, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 12, 31));
  EXPECT_EQ(ctx.status.dt, ctx.doc.fdt);
  EXPECT_EQ(ctx.status.dt1, ctx.doc.tdt);
  // "VAT TRF." left out, the same in small letters counted
  EXPECT_EQ(ctx.status.frnqsl, d("1120"));
  EXPECT_EQ(ctx.status.frnqpr, d("507"));
  EXPECT_EQ(ctx.status.frnovat, d("150"));  // output VAT and surcharge
  EXPECT_EQ(ctx.status.frncst, d("40"));    // classed by the first row naming the tax account
  EXPECT_EQ(ctx.status.frninvat, d("30"));
  // Counting the closing line would cancel the 30 and give zero.
  EXPECT_EQ(ctx.status.frnent, d("30"));  // the book-closing line left out
  EXPECT_EQ(ctx.status.frnitc, d("100"));
  EXPECT_EQ(ctx.status.frndep, d("20"));
  EXPECT_EQ(net_position(ctx), d("-10"));
  EXPECT_TRUE(detail().empty());  // showdet 0
  EXPECT_EQ(msg.log().back().what, runtime::shown::kind::wait_done);
}

TEST_F(status_test, year_lists_in_name_order) {
  EXPECT_EQ(listed("GRSSALE"),
            (std::vector<row>{{"0010", "SALES A/C", "", "2240.00"}}));  // 0011 cancels out
  EXPECT_EQ(listed("GRSPUR"), (std::vector<row>{{"0020", "PURCHASE A/C", "", "507.00"}}));
  // A value that no calculation here yields, so an overwritten figure would be noticed.
  ctx.status.frncr = d("999");
  EXPECT_EQ(listed("SDR"), (std::vector<row>{{"0100", "RAM TRADERS", "PUNE", "1580.00"},
                                             {"0101", "SHYAM & CO", "NASIK", "1620.00"}}));
  EXPECT_EQ(ctx.status.frndr, d("3200"));
  EXPECT_EQ(ctx.status.frncr, d("999"));  // not computed by SDR
  EXPECT_EQ(listed("SCR"), (std::vector<row>{{"0102", "GOPAL STORES", "SATARA", "520.00"}}));
  // One row for each day that ends with cash below zero, with the date in place of the name. On 5
  // January 600 comes in and the balance is back at 100, so that day is missing.
  EXPECT_EQ(listed("ncash"), (std::vector<row>{{"", "02/01/2025", "", "-500.00"},
                                               {"", "03/01/2025", "", "-500.00"},
                                               {"", "04/01/2025", "", "-500.00"}}));
  EXPECT_EQ(ctx.status.frncnv, d("500"));
}

TEST_F(status_test, quarter_lists_by_figure_code) {
  using rows = std::vector<row>;
  // The second row is account 0099. It has no entry in actmst, so its code and name stay blank and
  // just the amount is listed.
  EXPECT_EQ(listed("qsale"), (rows{{"0010", "SALES A/C", "", "1040.00"}, {"", "", "", "80.00"}}));
  EXPECT_EQ(listed("qpur"), (rows{{"0020", "PURCHASE A/C", "", "507.00"}}));
  EXPECT_EQ(listed("qovat"), (rows{{"0030", "OUTPUT VAT", "", "100.00"},
                                   {"0032", "SURCHARGE ON SALE", "", "50.00"}}));
  EXPECT_EQ(listed("qcst"), (rows{{"0031", "CST PAYABLE", "", "40.00"}}));
  EXPECT_EQ(listed("qinvat"), (rows{{"0040", "INPUT VAT", "", "25.00"},
                                    {"0041", "SURCHARGE ON PURCHASE", "", "5.00"}}));
  EXPECT_EQ(listed("qentry"), (rows{{"0050", "ENTRY TAX", "", "30.00"}}));
  EXPECT_EQ(listed("QDET"), (rows{{"0010", "SALES A/C", "", "1040.00"},
                                  {"", "", "", "80.00"},
                                  {"0020", "PURCHASE A/C", "", "507.00"},
                                  {"0030", "OUTPUT VAT", "", "100.00"},
                                  {"0031", "CST PAYABLE", "", "40.00"},
                                  {"0040", "INPUT VAT", "", "25.00"},
                                  {"0041", "SURCHARGE ON PURCHASE", "", "5.00"},
                                  {"0050", "ENTRY TAX", "", "30.00"}}));
  EXPECT_EQ(ctx.status.frnovat,
            d("150"));  // QDET leaves the output surcharge out of the list, not the figure
}

// A figure of a quarter given (the VAT return's drill-down), read by account,
// lists what the notice board lists for that quarter, whatever stamp.vatqtr
// says, and moves neither the context nor vat15 nor vou_trn's order.
TEST_F(status_test, a_quarter_given_lists_its_figure_and_moves_nothing) {
  // The lists for quarter 3 as the stamp gives them, kept as the yardstick for the calls that name
  // the quarter themselves.
  std::map<std::string, std::vector<row>> board;
  for (const char* code : {"qsale", "qpur", "qovat", "qcst", "qinvat", "qentry", "QDET"})
    board[code] = listed(code);
  auto& stamp = s.select("stamp");
  stamp.go_top();
  // From here the stamp, the dates, a figure and the row positions are set to values that do not
  // fit quarter 3. A call that read them would list something else, and one that wrote them would
  // be caught by the checks after the loop.
  stamp.replace("vatqtr", "1");
  ctx.doc.showdet = 0;
  ctx.doc.fdt = date(2024, 5, 1);
  ctx.doc.tdt = date(2024, 5, 31);
  ctx.status.frnqsl = d("7");
  auto& vat15 = s.select("vat15");
  vat15.go(1);
  auto& vou = s.select("vou_trn");
  vou.set_order("");
  vou.go(3);
  for (const auto& [code, rows] : board) {
    // The quarter is passed with its number and its first and last day, which takes the place of
    // the stamp.
    frncalc(s, ctx, msg, code, {3, date(2024, 10, 1), date(2024, 12, 31)});
    EXPECT_EQ(detail(), rows) << code;
  }
  EXPECT_EQ(ctx.doc.showdet, 0);
  EXPECT_EQ(ctx.doc.fdt, date(2024, 5, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 5, 31));
  EXPECT_EQ(ctx.status.frnqsl, d("7"));
  EXPECT_EQ(vat15.recno(), 1u);
  EXPECT_EQ(vou.current_order(), nullptr);
  EXPECT_EQ(vou.recno(), 3u);
  // A year without quarter information: the figure still lists, vat15 stays empty.
  vat15.zap();
  frncalc(s, ctx, msg, "qsale", {3, date(2024, 10, 1), date(2024, 12, 31)});
  EXPECT_EQ(detail(), board["qsale"]);
  EXPECT_TRUE(vat15.eof());
}

TEST_F(status_test, other_quarters_and_missing_data) {
  auto& stamp = s.select("stamp");
  stamp.go_top();
  // Quarter 4 is January to March of the following calendar year. Its one sales line is the
  // deleted 5000, so the sales are zero.
  stamp.replace("vatqtr", "4");
  frncalc(s, ctx, msg, "qsale");
  EXPECT_EQ(ctx.doc.fdt, date(2025, 1, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2025, 3, 31));
  EXPECT_EQ(ctx.status.frnqsl, d("0"));
  EXPECT_EQ(ctx.status.frnitc, d("0"));  // no vat15 row for the quarter
  EXPECT_EQ(ctx.status.frndep, d("0"));

  stamp.replace("vatqtr", "X");  // the dates stay as they were
  ctx.status.frnsale = d("1");
  // A code that stands for no figure, with a stamp that stands for no quarter: dates and figures
  // both keep their values.
  frncalc(s, ctx, msg, "nothing");
  EXPECT_EQ(ctx.doc.fdt, date(2025, 1, 1));
  EXPECT_EQ(ctx.status.frnsale, d("1"));

  ctx.company.org_cc = "0999";  // no such cash account: no cash in hand, the walk starts at zero
  frncalc(s, ctx, msg, "CASH");
  EXPECT_EQ(ctx.status.frncih, d("0"));
  frncalc(s, ctx, msg, "ncash");
  EXPECT_EQ(ctx.status.frncnv, d("0"));

  s.select("setup").replace("ent_tax", "");
  // Starts from 5 to show that a blank entry-tax account resets the figure to zero and does not
  // leave the old one.
  ctx.status.frnent = d("5");
  frncalc(s, ctx, msg, "qentry");
  EXPECT_EQ(ctx.status.frnent, d("0"));

  // Without vouchers there is no last date and no sale. Cash is zero because org_cc still names
  // the missing account 0999; the opening 1000 of account 0001 is not looked at.
  s.select("vou_trn").zap();
  frncalc(s, ctx, msg, "ALL");
  EXPECT_TRUE(ctx.status.frnvdt.empty());
  EXPECT_EQ(ctx.status.frnrec, 0);
  EXPECT_EQ(ctx.status.frnsale, d("0"));
  EXPECT_EQ(ctx.status.frncih, d("0"));
}

TEST(status_net, refund_or_payable) {
  runtime::context c;
  c.status.frnitc = d("100");
  c.status.frninvat = d("50");
  c.status.frnovat = d("200");
  // Credit brought forward and input tax less output tax: 100 + 50 - 200 is -50, to be paid. With
  // an output tax of 100 it is 50 in favour.
  EXPECT_EQ(net_position(c), d("-50"));
  c.status.frnovat = d("100");
  EXPECT_EQ(net_position(c), d("50"));
  // Amounts are set to the right in twelve characters with two decimals. One that does not fit
  // becomes twelve asterisks and is not cut short to a wrong number.
  EXPECT_EQ(amount12(d("-50")), "      -50.00");
  EXPECT_EQ(amount12(d("123456789012")), "************");
}

}  // namespace
}  // namespace vemo::startup
