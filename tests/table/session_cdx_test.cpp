// Tables opened through a session come with the tags of their compound index.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "table/session.h"

using namespace vemo::table;
namespace fs = std::filesystem;

TEST(session_cdx, a_table_opens_with_its_index_tags) {
  const fs::path dir = vemo::testing::fresh_folder("vemo_session_cdx");
  for (const char* f : {"actmst2.dbf", "actmst2.fpt", "actmst2.cdx"})
    fs::copy_file(fs::path(VEMO_FIXTURES) / "xbase" / f, dir / f);

  session s(dir.string());
  area& a = s.use("actmst2", "", false);
  ASSERT_NE(a.find_order("act_code"), nullptr);
  ASSERT_NE(a.find_order("act_dr"), nullptr);
  a.set_order("act_code");
  EXPECT_TRUE(a.seek(value("A001")));
  EXPECT_EQ(a.get("am_code").text(), "A001");
  // Deleted rows stay hidden in index order too.
  a.set_order("act_name");
  uint32_t n = 0;
  a.scan([&](area&) { ++n; });
  EXPECT_EQ(n, a.count_visible());
  EXPECT_EQ(n, 192u);
  s.close_all();
  fs::remove_all(dir);
}
