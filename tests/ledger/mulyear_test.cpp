// The ledger of the same account in another year: the steps from year to year
// with their messages, the account found by town and name under another code,
// the sums and the other-legs panel from that year's tables, and the other
// year's tables opened read only beside the open year.
#include "ledger/books/mulyear.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/scripted_messages.h"
#include "statement_folder.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Drives multi_year around the open year 2024 and checks what it shows of 2022, 2023 and 2025. A
// step goes one year back with P or on with A; when taken, it fills the work table mulyr and
// leaves that year's tables open for sums and panel until close. Rows must therefore be entered
// before the step that reads them. The last test stands apart from the fixture and checks how a
// year's folder is found.
class mulyear_test : public ::testing::Test {
 protected:
  vemo::testing::statement_folder f{"vemo_mulyear"};
  runtime::scripted_messages msg;

  mulyear_test() {
    f.account("0001", "CASH IN HAND", "1002", "0");
    f.account("0100", "RAM TRADERS", "1004", "0", {{"am_town", value("AGRA")}});
    for (int y : {2022, 2023, 2025}) f.other_year(y);
    // 2023: the account under another code; 0100 there is someone else.
    account(2023, "0100", "SHYAM & CO", "AGRA", "0");
    account(2023, "0777", "RAM TRADERS", "AGRA", "0");
    account(2023, "0300", "BANK", "", "0");
    leg(2023, date(2023, 5, 1), 1, "0777", "D", "500", "GOODS");
    leg(2023, date(2023, 5, 1), 1, "0300", "C", "500", "GOODS");
    // Shares date, type and number with 0777's voucher. A search by the code 0100 would pick up
    // this leg as the party's own, while the panel must list it as another party.
    leg(2023, date(2023, 5, 1), 1, "0100", "C", "1", "SHYAM'S OWN");
    leg(2023, date(2023, 6, 1), 2, "0777", "C", "12345678.90", "BIG PAYMENT");
    // 2022: an opening, equal sums.
    account(2022, "0100", "RAM TRADERS", "AGRA", "250");
    leg(2022, date(2022, 7, 1), 1, "0100", "C", "250", "PAID");
    // 2025: the account is missing.
  }
  void account(int y, const char* code, const char* name, const char* town, const char* obal) {
    f.put(y, "actmst",
          {{"am_code", value(code)}, {"am_name", value(name)}, {"am_town", value(town)},
           {"am_obal", decimal::parse(obal)}});
  }
  void leg(int y, date d, int no, const char* code, const char* dc, const char* amt,
           const char* desc) {
    f.put(y, "vou_trn",
          {{"vou_date", value(d)}, {"vou_type", value("JV")}, {"vou_no", value(no)},
           {"vou_acode", value(code)}, {"vou_dc", value(dc)}, {"vou_amt", decimal::parse(amt)},
           {"vou_desc", value(desc)}});
  }
  // The code alone does not identify the party: in 2023 it stands under 0777, so name and town go
  // along.
  multi_year years() { return multi_year(*f.s, f.ctx, msg, {"0100", "RAM TRADERS", "AGRA"}); }
  // Each row of mulyr as date|text|debit|credit|balance|side|voucher number, with the padding of
  // the character fields cut.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    table::area& m = f.s->select("mulyr");
    for (m.go_top(); !m.eof(); m.skip())
      out.push_back(m.get("mdate").day().dmy() + "|" + base::rtrim(m.get("mdesc").text()) + "|" +
                    m.get("mdr").number().str(2) + "|" + m.get("mcr").number().str(2) + "|" +
                    m.get("mbal").number().str(2) + "|" + base::rtrim(m.get("mdc").text()) + "|" +
                    m.get("mvno").number().str(0));
    return out;
  }
};

TEST_F(mulyear_test, steps_back_year_by_year_and_close_starts_again_from_the_open_year) {
  multi_year y = years();
  struct step {
    char dir;
    bool taken;
    const char* year;
    std::vector<std::string> alerts;
  };
  // Nothing was made for 2021, so the third step is refused and the year shown stays 2022-2023.
  // Messages are cleared before each step, so an empty list means that this step raised no alert.
  for (const step& s : std::vector<step>{
           {'P', true, "2023-2024", {}},
           {'P', true, "2022-2023", {}},
           {'P', false, "2022-2023", {prior_year_missing}},
       }) {
    SCOPED_TRACE(s.year);
    msg.clear();
    EXPECT_EQ(y.step(s.dir), s.taken);
    EXPECT_EQ(y.year_text(), s.year);
    EXPECT_EQ(msg.alerts(), s.alerts);
  }
  // The screen kept: mulyr still holds 2022's ledger, its tables still open.
  EXPECT_EQ(rows(), (std::vector<std::string>{"01/04/2022|OPENING BALANCE|250.00|0.00|250.00|D|0",
                                              "01/07/2022|BY PAID|0.00|250.00|0.00||1"}));
  EXPECT_NE(f.s->find("yr_vou_trn"), nullptr);
  // An opening of 250 less 250 paid leaves nothing, and a zero difference has no side.
  const year_sums t = y.sums();
  EXPECT_EQ(t.diff.str(2), "0.00");
  EXPECT_EQ(t.side, "");
  y.close();
  EXPECT_EQ(f.s->find("yr_vou_trn"), nullptr);
  EXPECT_EQ(y.curyr(), 2024);
  // Another step back from 2022 would be refused, so arriving at 2023 shows that close returned to
  // 2024.
  EXPECT_TRUE(y.step('P'));
  EXPECT_EQ(y.year_text(), "2023-2024");
}

TEST_F(mulyear_test, an_account_missing_next_year_is_tried_again_on_that_year) {
  multi_year y = years();
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(y.step('A'));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, account_not_found);
  EXPECT_EQ(y.curyr(), 2024);
  EXPECT_EQ(f.s->find("yrlook_actmst"), nullptr);
  account(2025, "0100", "RAM TRADERS", "AGRA", "0");
  // Neither opening nor legs: the year is taken and shows empty.
  msg.clear();
  // The refused step left curyr at 2024, so A tries 2025 again and not 2026, and now finds the
  // account added meanwhile.
  EXPECT_TRUE(y.step('A'));
  EXPECT_EQ(y.year_text(), "2025-2026");
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(msg.log().empty());
  msg.clear();
  EXPECT_FALSE(y.step('A'));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{next_year_missing});
}

TEST_F(mulyear_test, found_by_town_and_name_under_another_code_with_a_credit_of_ten_million) {
  multi_year y = years();
  ASSERT_TRUE(y.step('P'));
  EXPECT_EQ(base::rtrim(y.code_there()), "0777");
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "01/05/2023|TO GOODS|500.00|0.00|500.00|D|1",
                        "01/06/2023|BY BIG PAYMENT|0.00|12345678.90|12345178.90|C|2"}));
  // 500.00 in debit against 12345678.90 in credit: diff carries no sign, and side C tells which
  // way it lies.
  const year_sums t = y.sums();
  EXPECT_EQ(t.diff.str(2), "12345178.90");
  EXPECT_EQ(t.side, "C");
  // The panel from 2023's tables: 0100 there is another account; 0777 is the own leg.
  const auto panel = y.panel({date(2023, 5, 1), "JV", 1});
  EXPECT_EQ(base::rtrim(panel[0]), base::padr("BANK", 35) + "       500.00 C");
  EXPECT_EQ(base::rtrim(panel[1]), base::padr("SHYAM & CO", 35) + "         1.00 C");
  EXPECT_EQ(panel[2], "");
  // Then a step to 2022, whose sums are equal: a blank side.
  ASSERT_TRUE(y.step('P'));
  EXPECT_EQ(y.sums().side, "");
}

TEST_F(mulyear_test, a_running_balance_above_nine_digits_is_held_in_full) {
  // The balance of 2022 is 250 - 250 = 0 before this leg, so its ten digits become the whole
  // balance.
  leg(2022, date(2022, 8, 1), 2, "0100", "D", "1234567890.00", "HUGE");
  multi_year y = years();
  ASSERT_TRUE(y.step('P'));
  ASSERT_TRUE(y.step('P'));
  EXPECT_EQ(rows().back(), "01/08/2022|TO HUGE|1234567890.00|0.00|1234567890.00|D|2");
  EXPECT_EQ(y.sums().diff.str(2), "1234567890.00");
}

TEST_F(mulyear_test, the_other_year_is_read_only_and_the_open_year_untouched) {
  // Taken before the step so that the address can be compared after it: the open year's area must
  // be the same object, still without a row.
  table::area& own = data::open(*f.s, "vou_trn");
  multi_year y = years();
  ASSERT_TRUE(y.step('P'));
  table::area* there = f.s->find("yr_vou_trn");
  ASSERT_NE(there, nullptr);
  EXPECT_THROW(there->append({{"vou_acode", value("0100")}}), std::exception);
  EXPECT_EQ(&data::open(*f.s, "vou_trn"), &own);
  EXPECT_EQ(own.reccount(), 0u);
}

TEST(other_year_folder, names_are_found_ignoring_case_and_never_outside_the_program_folder) {
  const auto program = vemo::testing::fresh_folder("vemo_other_year");
  std::filesystem::create_directories(program / "abc" / "2023");
  // The content is no table; year_folder only has to find the file, whatever the case of its name.
  std::ofstream(program / "abc" / "2023" / "ACTMST.DBF") << "x";
  // A folder without the account file counts as no year, just like the absent 2021: both give
  // nullopt. The exception is kept for a name that climbs out of the program folder.
  std::filesystem::create_directories(program / "abc" / "2022");
  EXPECT_EQ(year_folder(program, "ABC", 2023), program / "abc" / "2023");
  EXPECT_EQ(year_folder(program, "ABC", 2022), std::nullopt);
  EXPECT_EQ(year_folder(program, "ABC", 2021), std::nullopt);
  EXPECT_THROW(year_folder(program, "..\\..", 2023), base::failure);
  EXPECT_EQ(first_year("2023-2024"), 2023);
  EXPECT_EQ(first_year(""), 0);
  std::filesystem::remove_all(program);
}

}  // namespace
}  // namespace vemo::ledger::books
