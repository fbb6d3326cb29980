// The voucher print's cursor (the legs off the cash account, then the stock rows,
// with the totals in words), the layout chosen, and the voucher of a document.
#include "entry/vouprint.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/amount_words.h"
#include "data/open.h"
#include "entry_books.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

// The session is declared after the folder, so it is opened after it and destroyed before it.
// SetUp stores a cash payment and a journal, and keeps their keys for the tests.
struct print_books : ::testing::Test {
  books_folder b{"entry_vouprint"};
  std::unique_ptr<table::session> s = b.session();
  ledger::voucher_key payment, journal;

  void SetUp() override {
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000"),
            account("0100", "RENT", "0"),
            {{"am_code", value("0200")},
             {"am_name", value("SHARMA TRADERS AND SONS WHOLESALE DEALERS IN")},
             {"am_town", value("JAIPUR CITY")}}});
    b.rows(*s, "items",
           {{{"item_code", value("0010")},
             {"item_desc", value("BASMATI RICE PREMIUM QUALITY LONG GRAIN 25KG")}}});
    ledger::postings p(*s, b.ctx);
    ledger::voucher pv = ledger::entry_voucher('C', day(5),
                                               {testing::line("0100", "D", "1500", "RENT FOR MAY"),
                                                testing::line("0200", "D", "250.50", "CARTAGE")},
                                               "0001");
    // The key can be built only after add(), which returns the number the voucher was given.
    payment = {day(5), "CV", p.add(pv).number};
    ledger::voucher jv = ledger::entry_voucher(
        'J', day(5),
        {testing::line("0100", "D", "800", "A"), testing::line("0200", "C", "800", "B")}, "0001");
    journal = {day(5), "JV", p.add(jv).number};
    // Date, number and type tie this stock row to the payment. The journal has the same date but
    // another type, so the row must not print with it.
    b.rows(*s, "mr_trn",
           {{{"mrt_date", day(5)},
             {"mrt_num", static_cast<int>(payment.no)},
             {"mrt_type", value("CV")},
             {"mrt_icode", value("0010")},
             {"mrt_qty", decimal::parse("12.5")},
             {"mrt_unit", value("KG")}}});
  }
  // Starts from the top on each call and moves the cursor, which vp only points to. Trailing
  // blanks are cut, since the fields are compared as text.
  std::vector<std::string> rows(const voucher_print& vp) {
    std::vector<std::string> out;
    for (vp.cursor->go_top(); !vp.cursor->eof(); vp.cursor->skip())
      out.push_back(base::rtrim(vp.cursor->get("acname").text()) + "|" +
                    base::rtrim(vp.cursor->get("desc").text()) + "|" +
                    vp.cursor->get("dr").number().str(2) + "|" +
                    vp.cursor->get("cr").number().str(2));
    return out;
  }
};

TEST_F(print_books, a_cash_payment_prints_its_other_legs_stock_rows_and_debit_words) {
  // The payment is stored with cash legs too, but only the two typed legs print. The stock row
  // follows with no name and no amounts: its description is cut to 35 characters, then comes the
  // quantity with three decimals, 12.500 for 12.5, and the unit.
  voucher_print vp = build_vouprn(*s, b.ctx, payment, true);
  EXPECT_EQ(rows(vp),
            (std::vector<std::string>{
                "RENT|RENT FOR MAY|1500.00|0.00",
                "SHARMA TRADERS AND SONS WHOLESALE DEALERS IN JAIPUR CITY|CARTAGE|250.50|0.00",
                "|BASMATI RICE PREMIUM QUALITY LONG G      12.500 KG|0.00|0.00"}));
  // The words are for 1500 + 250.50 = 1750.50, the printed debits. No credit is printed, so the
  // second text is empty.
  EXPECT_EQ(vp.variables["rup1"].text(), common::conv(decimal::parse("1750.50")));
  EXPECT_EQ(vp.variables["rup2"].text(), "");
  EXPECT_EQ(vp.variables["typ"].text(), "CV");

  // Without the stock detail, or for a company without stock, no stock rows.
  EXPECT_EQ(rows(build_vouprn(*s, b.ctx, payment, false)).size(), 2u);
  // The company setting wins over the argument: stock detail is asked for with true and still left
  // out.
  b.ctx.company.org_stk = "N";
  EXPECT_EQ(rows(build_vouprn(*s, b.ctx, payment, true)).size(), 2u);

  voucher_print jp = build_vouprn(*s, b.ctx, journal, true);
  EXPECT_EQ(rows(jp).size(), 2u);
  // In a journal both sides print, 800 each, so the words for debit and credit are the same.
  EXPECT_EQ(jp.variables["rup1"].text(), jp.variables["rup2"].text());
  EXPECT_FALSE(jp.variables["rup1"].text().empty());
  // No voucher: an empty cursor.
  EXPECT_TRUE(rows(build_vouprn(*s, b.ctx, {base::date(), "", 0}, true)).empty());
}

TEST_F(print_books, the_layout_follows_the_page_setting_unless_the_custom_one_is_there) {
  const fsys::path dir = b.program / "layouts";
  fsys::create_directories(dir);
  // The contents do not matter here, as the test compares only the name of the file chosen.
  for (const char* f : {"vouprn.json", "vouprn1.json"}) std::ofstream(dir / f) << "{}";
  auto name = [&](const char* page) {
    return fsys::path(dialog_layout(dir.string(), page)).filename().string();
  };
  EXPECT_EQ(name("H"), "vouprn.json");
  EXPECT_EQ(name(""), "vouprn.json");
  EXPECT_EQ(name("F"), "vouprn1.json");
  // From here both page settings give this layout. It is found though its name is in capitals, and
  // the path keeps the name as it is on disk.
  std::ofstream(dir / "VOUPRN2.JSON") << "{}";
  EXPECT_EQ(name("H"), "VOUPRN2.JSON");
  EXPECT_EQ(name("F"), "VOUPRN2.JSON");
}

TEST_F(print_books, the_voucher_of_a_document_by_its_first_leg) {
  ledger::postings p(*s, b.ctx);
  ledger::voucher note = ledger::entry_voucher(
      'J', day(8),
      {testing::line("0200", "D", "100", "NOTE"), testing::line("0100", "C", "100", "NOTE")},
      "0001");
  // Each leg carries the document's series letter and number. The number is text padded on the
  // left, yet it must match the plain 42 asked for.
  for (auto& l : note.legs) {
    l.push_back({"vou_abc", value("A")});
    l.push_back({"vou_bno", value("  42")});
  }
  // Replaces the type given by entry_voucher, so the voucher is stored and found as SR. This has
  // to happen before add().
  note.key.type = "SR";
  const long long no = p.add(note).number;
  const ledger::voucher_key none{base::date(), "", 0};
  EXPECT_EQ(document_voucher(*s, {"SR", "A", "", 42}), (ledger::voucher_key{day(8), "SR", no}));
  // Each of the next three lookups changes one part of the one that matched: the letter, the
  // number or the type. A single difference gives the empty key.
  EXPECT_EQ(document_voucher(*s, {"SR", "B", "", 42}), none);
  EXPECT_EQ(document_voucher(*s, {"SR", "A", "", 43}), none);
  EXPECT_EQ(document_voucher(*s, {"DN", "A", "", 42}), none);
  // A sale compares its series too: vou_trn here has no vou_sr, so none matches.
  EXPECT_EQ(document_voucher(*s, {"SL", "A", "1", 42}), none);
}

}  // namespace
}  // namespace vemo::entry
