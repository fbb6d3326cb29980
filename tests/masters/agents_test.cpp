// Agents: the look-up by code, the pick-list lines, the next code and the
// sales bill that keeps an agent from being deleted.
#include "masters/agents.h"

#include <gtest/gtest.h>

#include "../setup/year.h"
#include "base/text.h"
#include "data/open.h"

namespace vemo::masters {
namespace {

using table::value;

class agents : public ::testing::Test {
 protected:
  table::area& emptied(const char* t) {
    table::area& a = y.s->use(t, {}, true);
    a.zap();
    return a;
  }
  testing::setup_year y{"vemo_agents"};
};

TEST_F(agents, look_up_lines_and_next_code) {
  table::area& ag = emptied("agtmst");
  EXPECT_EQ(next_agent_code(ag), "0001");
  // The highest code is in the first record, so a next code taken from the last one would give
  // 0003 instead of 0008.
  for (auto [c, n] : {std::pair{"0007", "SHYAM"}, {"0000", "<< NEW >>"}, {"0002", "RAM"}})
    ag.append({{"agt_code", value(c)}, {"agt_name", value(n)}});
  ag.go(1);
  EXPECT_EQ(next_agent_code(ag), "0008");
  // Working out the code must not move the caller's row.
  EXPECT_EQ(ag.recno(), 1u);
  EXPECT_EQ(find_agent(*y.s, "0002")->name, "RAM");
  // The code has to match in full; "2" is not padded to "0002".
  EXPECT_FALSE(find_agent(*y.s, "2"));
  EXPECT_FALSE(find_agent(*y.s, ""));
  EXPECT_FALSE(find_agent(*y.s, "0009"));
  const auto all = agents_by_name(*y.s);
  ASSERT_EQ(all.size(), 3u);
  // By name "<< NEW >>" comes before the letters, which puts RAM second.
  EXPECT_EQ(all[1].name, "RAM");
  EXPECT_EQ(agent_line(all[1]), base::padr("RAM", 35) + " | " + base::padr("0002", 15));
  ag.append({{"agt_code", value("9999")}, {"agt_name", value("LAST")}});
  EXPECT_FALSE(next_agent_code(ag));
}

TEST_F(agents, a_sales_bill_of_any_kind_keeps_the_agent) {
  table::area& b = emptied("billmst");
  b.append({{"im_vr", value("R")}, {"im_agcode", value("0003")}});
  b.append({{"im_vr", value("T")}, {"im_agcode", value("0002")}});
  // The result is the record number of a bill, with 0 for none. Bills of kind R and T both count,
  // and "000" must not match as the beginning of "0002" or "0003".
  EXPECT_EQ(bill_of_agent(*y.s, "0002"), 2u);
  EXPECT_EQ(bill_of_agent(*y.s, "0003"), 1u);
  EXPECT_EQ(bill_of_agent(*y.s, "0004"), 0u);
  EXPECT_EQ(bill_of_agent(*y.s, "000"), 0u);
}

}  // namespace
}  // namespace vemo::masters
