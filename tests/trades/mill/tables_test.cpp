// The mill's numbers, look-ups, limits and the delete rule over a year folder.
#include "trades/mill/tables.h"

#include <gtest/gtest.h>

#include "../mill_folder.h"
#include "support/folder.h"
#include "trades/mill/store.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;

// Works on the tables of a fresh year folder without any form; the tests add the rows they need.
class tables_test : public vemo::testing::folder_harness {
 protected:
  tables_test() : folder_harness("vemo_mill") { testing::make_mill_year(dir, ses, ctx); }
};

// The number comes from the highest code that is not deleted, so it depends on what is live and
// not on how many rows there are.
TEST_F(tables_test, the_next_party_code_follows_the_highest_live_code) {
  auto& job = ses.use("job_mst");
  EXPECT_EQ(party_code(next_party_number(job)), "0001");
  for (int n = 1; n <= 7; ++n) job.append({{"job_code", party_code(n)}, {"job_name", "P"}});
  // Deleting 0005 leaves a gap that is not filled: 0007 is still the highest, and the next is
  // 0008.
  job.go(5);
  job.delete_row();
  EXPECT_EQ(party_code(next_party_number(job)), "0008");
  job.go(7);
  job.delete_row();
  EXPECT_EQ(party_code(next_party_number(job)), "0007");  // a deleted code given again
}

TEST_F(tables_test, a_party_code_past_9999_is_refused) {
  auto& job = ses.use("job_mst");
  job.append({{"job_code", "9999"}, {"job_name", "LAST"}});
  // Record 0 and an empty code ask for a new party. The next number would be 10000, which does not
  // fit into four digits, so the refusal comes back in the result and no row is added.
  const stored st = store_party(job, 0, "", {{"job_name", "NEXT"}});
  EXPECT_EQ(st.refused, "Party code can be at most 9999");
  EXPECT_EQ(job.reccount(), 1u);
}

// Inward and outward passes are numbered in their own tables, so number 5 may stand in both.
TEST_F(tables_test, numbers_of_inward_and_outward_passes_are_apart) {
  auto& in = ses.use("gatein");
  auto& out = ses.use("gateout");
  EXPECT_EQ(next_number(in, gate_in), 1);
  in.append({{"g_no", 5}});
  EXPECT_EQ(next_number(in, gate_in), 6);
  EXPECT_EQ(next_number(out, gate_out), 1);
  out.append({{"g_no", 5}});
  EXPECT_NE(row_of_number(out, gate_out, 5), 0u);
  in.append({{"g_no", 9}});
  // The append has left pass 9 as the current row, and that is the row deleted; 5 is the highest
  // again.
  in.delete_row();
  EXPECT_EQ(next_number(in, gate_in), 6);  // the deleted highest number again
  // Zero means not found, and a deleted row does not count as found.
  EXPECT_EQ(row_of_number(in, gate_in, 9), 0u);
}

TEST_F(tables_test, codes_are_found_exactly_and_blank_names_for_none) {
  testing::party(ses, "0003", "RAM RICE", "KARNAL");
  testing::item(ses, "PD01", "PADDY 1121");
  auto& job = ses.use("job_mst");
  auto& items = ses.use("items");
  auto& types = ses.use("jobsetup");
  types.append({{"job_type", "RAW"}, {"job_desc", "RAW MILLING"}});
  // A second row with the same code; the look-up must give the first one stored.
  types.append({{"job_type", "RAW"}, {"job_desc", "SECOND OF THE CODE"}});
  struct lookup_case {
    const char* code;
    std::string party, item, type;
  };
  // The code is matched whole: "3" does not find 0003. A blank or unknown code gives an empty name
  // and no error, and a code is known just to the table it belongs to.
  for (const lookup_case& c : std::vector<lookup_case>{{"0003", "RAM RICE", "", ""},
                                                       {"3", "", "", ""},
                                                       {"", "", "", ""},
                                                       {"PD01", "", "PADDY 1121", ""},
                                                       {"RAW", "", "", "RAW MILLING"}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(party_name(job, c.code), c.party);
    EXPECT_EQ(item_name(items, c.code), c.item);
    EXPECT_EQ(type_desc(types, c.code), c.type);
  }
}

TEST_F(tables_test, a_value_beyond_its_column_names_the_largest_allowed) {
  auto& m = ses.use("milling");
  auto& g = ses.use("gatein");
  // No value means the number fits; otherwise the text to show comes back, with the field's label
  // in front.
  EXPECT_EQ(beyond(m, "m_rc_rt", decimal::parse("99.99"), "Rice %"), std::nullopt);
  EXPECT_EQ(beyond(m, "m_rc_rt", decimal(100), "Rice %"), "Rice % can be at most 99.99");
  EXPECT_EQ(beyond(g, "g_no", decimal(99999), "G.P.No."), std::nullopt);
  EXPECT_EQ(beyond(g, "g_no", decimal(100000), "G.P.No."), "G.P.No. can be at most 99999");
  EXPECT_EQ(beyond(g, "g_veh_load", decimal::parse("1000000"), "Gross Weight"),
            "Gross Weight can be at most 999999.999");
  // The minus sign takes up a place in the column: -99999.999 is as wide as 999999.999, but
  // -100000.000 is one character wider. The text names the positive limit in that case too.
  EXPECT_EQ(beyond(m, "m_dry_qty", decimal::parse("-99999.999"), "Qty"), std::nullopt);
  EXPECT_EQ(beyond(m, "m_dry_qty", decimal::parse("-100000"), "Qty"),
            "Qty can be at most 999999.999");
}

// Passes and milling entries both count as use of a party, so each is tried with a party that the
// other does not name.
TEST_F(tables_test, a_party_or_type_named_by_a_pass_or_an_entry_is_in_use) {
  ses.use("gateout").append({{"g_no", 1}, {"g_pcode", "0002"}, {"g_date", date(2024, 5, 1)}});
  ses.use("milling").append({{"m_no", 1}, {"m_pcode", "0004"}, {"m_type", "PAR"}});
  EXPECT_TRUE(party_in_use(ses, "0002"));
  EXPECT_TRUE(party_in_use(ses, "0004"));
  EXPECT_FALSE(party_in_use(ses, "0001"));
  EXPECT_TRUE(type_in_use(ses, "PAR"));
  EXPECT_FALSE(type_in_use(ses, "RAW"));
  // Once its only entry is deleted the type is free again, since deleted rows do not count as use.
  ses.use("milling").delete_row();
  EXPECT_FALSE(type_in_use(ses, "PAR"));
}

TEST_F(tables_test, a_number_taken_meanwhile_is_drawn_again_and_a_typed_one_refused) {
  auto& g = ses.use("gatein");
  const long long proposed = next_number(g, gate_in);
  g.append({{"g_no", proposed}});  // another user saves first
  // After the record, 0 for a new one, come the number proposed and the number in the box. Both
  // are 1 here, so the user did not choose it, and the save may quietly take the next free one, 2.
  stored st = store_numbered(g, gate_in, 0, proposed, proposed, {{"g_driver", "RAJU"}},
                             "This Gate Pass no Already Exist");
  EXPECT_TRUE(st.redrawn);
  EXPECT_EQ(st.number, 2);
  // The proposal was 3 but the box holds 1. A number the user typed is not changed for another, so
  // the save is refused.
  st = store_numbered(g, gate_in, 0, 3, 1, {}, "This Gate Pass no Already Exist");
  EXPECT_EQ(st.refused, "This Gate Pass no Already Exist");
  // The other user's pass and the redrawn one; the refused save added nothing.
  EXPECT_EQ(g.reccount(), 2u);
  // Modify: a number another entry holds is refused, its own is kept.
  auto& m = ses.use("milling");
  m.append({{"m_no", 1}});
  m.append({{"m_no", 2}});
  // Record 2 is being changed, and number 1 is held by record 1.
  st = store_numbered(m, entries, 2, 0, 1, {{"variety", "PR 11"}}, "This num Already Exist");
  EXPECT_EQ(st.refused, "This num Already Exist");
  // The number is found in the table again, but on the very record being changed, so it is no
  // clash.
  st = store_numbered(m, entries, 2, 0, 2, {{"variety", "PR 11"}}, "This num Already Exist");
  EXPECT_EQ(st.recno, 2u);
  EXPECT_EQ(m.text("variety"), "PR 11");
}

}  // namespace
}  // namespace vemo::trades::mill
