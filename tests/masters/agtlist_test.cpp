// The agent list: qmc_no in name order (also under a filter), the rows listed,
// the member list's month and its check of the bills against the limits.
#include "masters/agtlist.h"

#include <gtest/gtest.h>

#include "../setup/year.h"
#include "base/text.h"
#include "data/open.h"

namespace vemo::masters {
namespace {

using base::decimal;
using table::value;

class agtlist_test : public ::testing::Test {
 protected:
  // A missing column stops the test here, before the tests read or write the qmc fields.
  void SetUp() override {
    ag = &y.s->use("agtmst", {}, true);
    ag->zap();
    for (const char* c : {"qmc_no", "qmc_sr", "qmc_limit", "qmc_avail", "qmc_bal"})
      ASSERT_GE(ag->column(c), 0) << c;
  }
  void agent(const char* code, const char* name, const char* sr = "S", const char* limit = "0") {
    ag->append({{"agt_code", value(code)},
                {"agt_name", value(name)},
                {"qmc_sr", value(sr)},
                {"qmc_limit", decimal::parse(limit)}});
  }
  // code=qmc_no of every row, in record order.
  std::vector<std::string> numbers() {
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= ag->reccount(); ++r) {
      ag->go(r);
      out.push_back(ag->get("agt_code").text() + "=" + ag->get("qmc_no").number().str());
    }
    return out;
  }
  // Goes through the temporary table that make_tmpagt builds from ag, so the names come out in the
  // order the list would print them.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    table::area& t = make_tmpagt(*y.s, *ag);
    t.scan([&](table::area& a) { out.push_back(base::rtrim(a.get("agt_name").text())); });
    return out;
  }
  testing::setup_year y{"vemo_agtlist"};
  table::area* ag = nullptr;
};

TEST_F(agtlist_test, numbers_in_name_order_and_the_rows_listed) {
  // Records are deliberately out of name order. Sorted, they run << NEW >>, ANIL, BALU, MOHAN,
  // RAM, [OLD], amit, so RAM in record 1 gets number 5 and the lower-case amit comes last with 7.
  agent("0001", "RAM");
  agent("0002", "ANIL");
  agent("0003", "MOHAN");
  agent("0004", "BALU", "X");
  agent("0005", "amit");
  agent("0006", "[OLD]");
  agent("0000", "<< NEW >>");
  number_agents(*ag);
  // By character code: "<" before "A", "[" and "a" after the capitals.
  EXPECT_EQ(numbers(), (std::vector<std::string>{"0001=5", "0002=2", "0003=4", "0004=3", "0005=7",
                                                 "0006=6", "0000=1"}));
  EXPECT_EQ(listed(), (std::vector<std::string>{"ANIL", "MOHAN", "RAM"}))
      << "X, a, [ and 0000 are numbered, not listed";
  // Under a filter only the rows it lets through are numbered, from 1 (BALU keeps
  // its number); the list reads the whole table.
  const int sr = ag->column("qmc_sr");
  // Leaves out BALU, whose qmc_sr is "X". MOHAN moves from 4 to 3 and RAM from 5 to 4, so BALU's
  // old 3 now appears twice.
  ag->set_filter([sr](const table::area& a) { return a.get(size_t(sr)).text() == "S"; });
  number_agents(*ag);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"0001=4", "0002=2", "0003=3", "0004=3", "0005=6",
                                                 "0006=5", "0000=1"}));
  EXPECT_EQ(listed().size(), 3u);
}

TEST_F(agtlist_test, the_list_layouts_print_the_rows) {
  agent("0001", "RAM", "S", "5000");
  agent("0002", "ANIL", "R", "2500");
  // The same rows go through both layouts. The month and the limit, printed as 5,000.00, are
  // looked for in the member list, and the plain list must not show the month.
  for (bool members : {false, true}) {
    const auto doc =
        agent_list(*y.s, *ag, members, {"ABC CANTEEN", "MAY-2024", 5}, VEMO_SOURCE_DIR "/layouts");
    std::string all;
    for (const auto& t : doc.texts(0)) all += t + "\n";
    for (const char* want : {"ABC CANTEEN", "ANIL", "RAM"})
      EXPECT_NE(all.find(want), std::string::npos) << want << " in\n" << all;
    EXPECT_EQ(all.find("MAY-2024") != std::string::npos, members) << all;
    if (members) {
      EXPECT_NE(all.find("5,000.00"), std::string::npos) << all;
    }
  }
  EXPECT_EQ(agent_list_file(true, true), "\\xlsfile\\qmclist.pdf");
}

TEST_F(agtlist_test, the_month_and_the_limits_check) {
  // The year runs from April to March: month 5 falls in 2024 and month 2 in 2025. A number outside
  // 1 to 12 gives an empty text.
  for (const auto& [m, want] : {std::pair{5, "MAY-2024"},
                                {2, "FEB-2025"},
                                {4, "APR-2024"},
                                {12, "DEC-2024"},
                                {13, ""},
                                {0, ""}})
    EXPECT_EQ(limit_month(m, "2024-2025"), want) << m;
  agent("0001", "RAM", "S", "1000");
  agent("0002", "ANIL", "S", "500");
  agent("0003", "MOHAN", "R", "300");
  table::area& b = y.s->use("billmst", {}, true);
  b.zap();
  ASSERT_GE(b.column("im_cancel"), 0);
  // Dates the bill within the same April to March year, so months 1 to 3 go to 2025.
  auto bill = [&](const char* code, int month, const char* amt, const char* cancel = "") {
    b.append({{"im_vr", value("R")},
              {"im_agcode", value(code)},
              {"im_date", base::date(month < 4 ? 2025 : 2024, month, 10)},
              {"im_net_amt", decimal::parse(amt)},
              {"im_cancel", value(cancel)}});
  };
  bill("0001", 5, "400");
  bill("0001", 5, "150.50");
  bill("0001", 5, "999", "Y");  // cancelled
  bill("0001", 6, "999");       // another month
  bill("0002", 5, "650");       // over the limit
  // For RAM 400 + 150.50 = 550.50 is used and 1000 - 550.50 = 449.50 is left; the cancelled bill
  // and the June bill do not count. ANIL's 650 against 500 leaves -150, so the balance is not held
  // at zero. MOHAN has no bill and keeps his whole 300.
  check_limits(*y.s, *ag, 5);
  std::vector<std::string> got;
  ag->scan([&](table::area& a) {
    got.push_back(a.get("qmc_avail").number().str(2) + "/" + a.get("qmc_bal").number().str(2));
  });
  EXPECT_EQ(got, (std::vector<std::string>{"550.50/449.50", "650.00/-150.00", "0.00/300.00"}));
  clear_limits(*ag);
  ag->go_top();
  EXPECT_TRUE(ag->get("qmc_avail").number().is_zero() && ag->get("qmc_bal").number().is_zero());
}

}  // namespace
}  // namespace vemo::masters
