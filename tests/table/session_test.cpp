#include "table/session.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/numbering.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace vemo::table {
namespace {

namespace fs = std::filesystem;

structure one_column() {
  structure s;
  s.add("CODE", 'C', 4);
  return s;
}

// A program folder on disk; tables are empty files, opened as cursors named after
// their path by the opener below.
class session_test : public ::testing::Test {
 protected:
  void SetUp() override {
    root = vemo::testing::fresh_folder("vemo_session");
  }
  void TearDown() override { fs::remove_all(root); }

  void touch(const std::string& rel) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << "x";
  }
  std::string under(const std::string& rel) const { return (root / rel).generic_string(); }

  session make() {
    return session(root.generic_string(), [this](const std::string& path, bool exclusive) {
      opened.push_back(path + (exclusive ? " excl" : ""));
      if (exclusive && busy.count(path))
        throw table_error("File is in use by another user: " + path);
      return std::make_unique<cursor_store>(path, one_column());
    });
  }

  fs::path root;
  std::vector<std::string> opened;
  std::set<std::string> busy;
};

TEST_F(session_test, search_path_program_folder_first_names_any_case) {
  touch("company.dbf");
  touch("ACTMST.DBF");
  touch("Abc/2024/actmst.dbf");
  touch("Abc/2024/Vou_Trn.Dbf");
  touch("sysinfo.ini");
  session s = make();
  s.set_path("ABC\\2024\\");
  EXPECT_EQ(s.path(), std::vector<std::string>{"ABC/2024/"});

  EXPECT_EQ(s.locate("actmst"), under("ACTMST.DBF"));
  EXPECT_EQ(s.locate("vou_trn"), under("Abc/2024/Vou_Trn.Dbf"));
  EXPECT_EQ(s.locate("COMPANY"), under("company.dbf"));
  EXPECT_EQ(s.locate("sysinfo.ini"), under("sysinfo.ini"));
  EXPECT_FALSE(s.locate("sysinfo"));
  EXPECT_TRUE(s.exists("Vou_trn"));
  EXPECT_FALSE(s.exists("billmst"));
  EXPECT_FALSE(s.exists("Abc"));  // folders are not tables
  // A name with a folder is relative to the program folder and not searched.
  EXPECT_EQ(s.locate("abc\\2024\\ACTMST.dbf"), under("Abc/2024/actmst.dbf"));
  EXPECT_FALSE(s.locate("2024/actmst"));
  EXPECT_EQ(s.locate(under("Abc/2024/actmst.dbf")), under("Abc/2024/actmst.dbf"));

  fs::remove(root / "ACTMST.DBF");
  EXPECT_EQ(s.locate("actmst"), under("Abc/2024/actmst.dbf"));
  s.set_path("nowhere; abc/2024 ,");
  EXPECT_EQ(s.path(), (std::vector<std::string>{"nowhere", "abc/2024"}));
  EXPECT_EQ(s.locate("actmst"), under("Abc/2024/actmst.dbf"));
  s.set_path("");
  EXPECT_FALSE(s.exists("actmst"));
}

TEST_F(session_test, use_select_close_and_aliases) {
  touch("company.dbf");
  touch("ABC/2024/actmst.dbf");
  touch("ABC/2023/actmst.dbf");
  session s = make();
  s.set_path("ABC\\2024\\");

  area& a = s.use("actmst");
  EXPECT_EQ(a.alias(), "actmst");
  EXPECT_EQ(&s.current(), &a);
  area& old = s.use("ABC\\2023\\actmst.dbf", "old_act");
  area& again = s.use("actmst", "act2");  // the same file under a second alias
  EXPECT_EQ(a.data().name(), under("ABC/2024/actmst.dbf"));
  EXPECT_EQ(old.data().name(), under("ABC/2023/actmst.dbf"));
  EXPECT_EQ(again.data().name(), a.data().name());
  EXPECT_EQ(s.find("ACTMST"), &a);
  EXPECT_EQ(&s.select("Old_Act"), &old);
  EXPECT_EQ(&s.current(), &old);

  EXPECT_THROW(s.use("billmst"), table_error);
  EXPECT_THROW(s.select("billmst"), table_error);

  // Exclusive use refused: the store's error reaches the caller; as with USE, the
  // alias's earlier table was closed first.
  busy.insert(under("ABC/2024/actmst.dbf"));
  EXPECT_THROW(s.use("actmst", "act2", true), table_error);
  EXPECT_FALSE(s.used("act2"));
  busy.clear();
  area& excl = s.use("actmst", "act2", true);
  EXPECT_EQ(opened.back(), under("ABC/2024/actmst.dbf") + " excl");
  EXPECT_TRUE(excl.data().exclusive());

  s.select("old_act");
  s.close("OLD_ACT");
  EXPECT_FALSE(s.used("old_act"));
  EXPECT_THROW(s.current(), table_error);
  s.close("old_act");  // closing twice is harmless
  area& cur = s.create_cursor("tmp", one_column());
  cur.append({{"CODE", "A"}});
  EXPECT_EQ(s.create_cursor("TMP", one_column()).reccount(), 0u);  // replaces the cursor
  s.close_all();
  EXPECT_FALSE(s.used("actmst") || s.used("act2") || s.used("tmp") || s.used("company"));
}

// The current area without an exception: null before any selection and after the
// current area is closed.
TEST_F(session_test, current_or_none_follows_the_selection) {
  session s = make();
  EXPECT_EQ(s.current_or_none(), nullptr);
  area& a = s.create_cursor("one", one_column());
  area& b = s.create_cursor("two", one_column());
  EXPECT_EQ(s.current_or_none(), &b);
  s.select("one");
  EXPECT_EQ(s.current_or_none(), &a);
  s.close("one");
  EXPECT_EQ(s.current_or_none(), nullptr);
}

// The exact setting of a scope is put back however the scope ends, nested scopes too.
TEST_F(session_test, exact_scope_puts_the_setting_back) {
  session s = make();
  for (bool before : {false, true}) {
    s.set_exact(before);
    {
      exact_scope outer(s, !before);
      EXPECT_EQ(s.exact(), !before);
      {
        exact_scope inner(s, before);
        EXPECT_EQ(s.exact(), before);
      }
      EXPECT_EQ(s.exact(), !before);
    }
    EXPECT_EQ(s.exact(), before);
    EXPECT_THROW(
        {
          exact_scope changed(s, !before);
          s.select("nothing");
        },
        table_error);
    EXPECT_EQ(s.exact(), before) << "after an exception";
  }
}

TEST_F(session_test, relation_positions_the_child_by_the_parents_key) {
  session s = make();
  area& child = s.create_cursor("child", one_column());
  for (const char* c : {"B", "A", "B"}) child.append({{"CODE", c}});
  child.add_order({.name = "code", .key = "CODE"});
  area& parent = s.create_cursor("parent", one_column());
  EXPECT_THROW(s.set_relation("parent", "CODE", "child"), table_error);  // child has no order
  child.set_order("code");
  for (const char* c : {"B", "C", "A"}) parent.append({{"CODE", c}});
  s.set_relation("parent", "CODE", "child");

  parent.go_top();
  EXPECT_EQ(child.recno(), 1u);
  parent.skip();
  EXPECT_TRUE(child.eof());
  EXPECT_FALSE(child.found());
  parent.skip();
  EXPECT_EQ(child.recno(), 2u);
  parent.skip();
  EXPECT_TRUE(parent.eof());
  EXPECT_TRUE(child.eof());
  parent.go(1);
  EXPECT_EQ(child.recno(), 1u);
  // The relation's key expression may reach the child's columns too.
  EXPECT_EQ(expr::compile("child.CODE", parent).eval(parent).text(), "B   ");
}

TEST_F(session_test, a_table_held_exclusively_opens_once_the_holder_lets_go_within_the_wait) {
  structure lay;
  lay.add("CODE", 'C', 4);
  dbf_store::create(disk(), under("mr_trn.dbf"), lay, table_format::older);
  session s(root.generic_string());
  s.set_retry({100, std::chrono::milliseconds(5)});
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive opening" : "shared opening");
    // A writer's exclusive hold, gone (closed or killed) within the wait.
    auto writer = dbf_store::open(disk(), under("mr_trn.dbf"), true);
    std::thread gone([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      writer.reset();
    });
    EXPECT_NO_THROW(s.use("mr_trn", "m", exclusive));
    gone.join();
    s.close("m");
  }
  // Held beyond the wait: refused with the message.
  auto writer = dbf_store::open(disk(), under("mr_trn.dbf"), true);
  s.set_retry({3, std::chrono::milliseconds(1)});
  try {
    s.use("mr_trn", "m");
    ADD_FAILURE() << "opened under another user's exclusive hold";
  } catch (const table_in_use& e) {
    EXPECT_EQ(std::string(e.what()), "Table mr_trn is opened exclusively by another user");
  }
  EXPECT_FALSE(s.used("m"));
}

TEST_F(session_test, table_files_on_disk) {
  structure lay;
  lay.add("CODE", 'C', 4);
  lay.add("AMT", 'N', 10, 2);
  lay.add("NOTE", 'M', 10);
  fs::create_directories(root / "ABC" / "2024");
  dbf_store::create(disk(), under("ABC/2024/VOU_MST.DBF"), lay, table_format::older);
  session s(root.generic_string());  // opens table files with dbf_store
  s.set_path("ABC\\2024\\");
  s.set_retry({2, std::chrono::milliseconds(1)});  // a refused opening: at once
  {
    area& a = s.use("vou_mst");
    a.add_order({.name = "code", .key = "CODE"});
    for (const char* c : {"B", "A", "C"}) a.append({{"CODE", c}, {"AMT", decimal::parse("1.50")}});
    a.go(2);
    a.replace({{"NOTE", "a memo"}, {"AMT", 7}});
    a.go(3);
    a.delete_row();
    a.set_order("code");
    EXPECT_TRUE(a.seek("B"));
    EXPECT_EQ(a.recno(), 1u);
    EXPECT_EQ(next_number(a, "AMT", {}, {{"CODE", "N"}}).number, 8);
  }
  // A second alias on the same file sees the rows; exclusive use is then refused.
  area& b = s.use("vou_mst", "again");
  EXPECT_EQ(b.reccount(), 4u);
  EXPECT_EQ(b.count_visible(), 3u);
  b.go(2);
  EXPECT_EQ(b.get("NOTE").text(), "a memo");
  EXPECT_EQ(b.get("AMT").number(), decimal(7));
  EXPECT_THROW(s.use("vou_mst", "excl", true), table_error);
  EXPECT_FALSE(s.used("excl"));
  EXPECT_THROW(b.pack(), table_error);  // shared
  s.close_all();

  area& x = s.use("VOU_MST", "", true);
  EXPECT_EQ(x.alias(), "VOU_MST");
  x.pack();
  EXPECT_EQ(x.reccount(), 3u);
  std::string codes;
  for (x.go_top(); !x.eof(); x.skip()) codes += x.get("CODE").text().substr(0, 1);
  EXPECT_EQ(codes, "BAN");
  EXPECT_THROW(s.use("vou_mst", "shared"), table_error);  // exclusive elsewhere
  // Reopening under its own alias closes the shared handle first.
  s.close_all();
  s.use("vou_mst");
  EXPECT_TRUE(s.use("vou_mst", "", true).data().exclusive());
}

}  // namespace
}  // namespace vemo::table
