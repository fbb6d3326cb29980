#pragma once
// A program folder with its installation and one year folder ABC\2024\ copied
// from the template, the session on it and the company context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/installation.h"
#include "data/schema/ladder.h"
#include "runtime/context.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/session.h"

namespace vemo::testing {

// Thrown by a test's step hook to stop a start between two steps.
struct stop_here : std::runtime_error {
  stop_here() : std::runtime_error("stopped") {}
};

// A column a level adds: its definition and, where given, its value in rows 1 and 2.
struct column_case {
  int level;
  const char* table;
  const char* column;
  char type;
  int len, dec;
  const char* row1;  // nullptr: not checked
  const char* row2 = nullptr;
};

// A value a start leaves in one row.
struct value_case {
  const char* table;
  const char* column;
  uint32_t recno;
  const char* value;
};

class billing_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    data::install(root, "$stored$", data::template_level::base);
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(root / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    base::set_drive_root(root);
    org.year.org_path = "ABC\\2024\\";
    org.company.org_gstin = "07AAACA1234A1Z5";
    s.set_path(org.year.org_path);
    older_accounts();
  }
  // A year of older data: its accounts are the test's own, without the template's
  // cash account.
  void older_accounts() {
    s.use("actmst", "fixture", true).zap();
    s.close_all();
  }
  void TearDown() override {
    s.close_all();
    base::set_drive_root({});
    std::filesystem::remove_all(root);
  }

  // The year folder as the template gives it again.
  void reset_year() {
    s.close_all();
    std::filesystem::remove_all(year);
    std::filesystem::create_directories(year);
    for (const auto& e : std::filesystem::directory_iterator(root / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    older_accounts();
  }

  // Every file below the program folder with its bytes.
  std::map<std::string, std::string> files() const { return files_below(root); }

  // Appends a row to a year table.
  void add_row(const std::string& table, const table::changes& cols) {
    s.use(table, "fixture").append(cols);
    s.close("fixture");
  }

  // In memory where the host has it and TMPDIR names no other folder: the steps
  // sync every table they rewrite.
  static std::filesystem::path fresh() {
    const char* tmp = std::getenv("TMPDIR");
    if ((tmp && *tmp) || !std::filesystem::is_directory("/dev/shm")) return fresh_folder("vemo_levels");
    auto p = std::filesystem::path("/dev/shm") / temp_path("vemo_levels").filename();
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
  }

  std::filesystem::path root = fresh();
  std::filesystem::path year = root / "ABC" / "2024";
  table::session s{root.string()};
  runtime::context org;
  data::upgrade u{s, org, {}};

  // Columns of a year table file, read without the session.
  table::structure columns(const std::string& table) {
    return table::dbf_store::open(table::disk(), s.locate(table).value(), false, true)->layout();
  }
  // A column's value as text: trimmed text, a number's digits, a date as yyyymmdd.
  std::string text(const std::string& table, const std::string& col, uint32_t recno = 1) {
    auto& a = s.use(table, "probe");
    a.go(recno);
    table::value v = a.get(col);
    s.close("probe");
    if (v.type() == table::value::kind::text) return base::rtrim(v.text());
    if (v.type() == table::value::kind::number) return v.number().str();
    if (v.type() == table::value::kind::date) return v.day().empty() ? "" : v.day().ymd();
    return "?";
  }
  template <class Cases>
  void expect_columns(const Cases& cases) {
    for (const column_case& c : cases) {
      SCOPED_TRACE(std::string(c.table) + "." + c.column + " of level " + std::to_string(c.level));
      expect_column(c);
    }
  }
  template <class Cases>
  void expect_values(const Cases& cases) {
    for (const value_case& c : cases) {
      SCOPED_TRACE(std::string(c.table) + "." + c.column + " row " + std::to_string(c.recno));
      EXPECT_EQ(text(c.table, c.column, c.recno), c.value);
    }
  }

 private:
  void expect_column(const column_case& c) {
    auto cols = columns(c.table);
    int i = cols.find(c.column);
    ASSERT_GE(i, 0);
    EXPECT_EQ(cols[size_t(i)].type, c.type);
    EXPECT_EQ(cols[size_t(i)].len, c.len);
    EXPECT_EQ(cols[size_t(i)].dec, c.dec);
    if (c.row1) {
      EXPECT_EQ(text(c.table, c.column, 1), c.row1);
    }
    if (c.row2) {
      EXPECT_EQ(text(c.table, c.column, 2), c.row2);
    }
  }
};

}  // namespace vemo::testing
