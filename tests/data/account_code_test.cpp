#include "data/account_code.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/schema/schema.h"

namespace vemo::data {
namespace {

TEST(search_key, drops_blanks_and_the_marks_of_names) {
  const std::pair<const char*, const char*> cases[] = {{"M/S. A & B TRADERS", "MSABTRADERS"},
                                                       {"A.B.C / D&E", "ABCDE"},
                                                       {"  Raj\\Kumar  ", "RajKumar"},
                                                       {"   ", ""}};
  for (auto [name, key] : cases) EXPECT_EQ(search_key(name), key) << name;
}

// The code rule over another code column: items number their codes as accounts do.
TEST(propose_code, numbers_item_codes_by_the_account_rule) {
  struct code_case {
    std::vector<std::string> codes;  // a leading "*" marks the row deleted
    std::optional<std::string> next;
  };
  const code_case cases[] = {
      {{}, "0001"},
      {{"0007", " 12", "X99"}, "0013"},  // leading digits; a letter counts 0
      {{"0040", "*0500"}, "0041"},       // deleted rows do not count
      {{"12A", "0003"}, "0013"},         // the digits before a letter
      {{"9998"}, "9999"},
      {{"9999", "0001"}, std::nullopt},  // none left
  };
  for (const code_case& c : cases) {
    table::session s{"."};
    table::area& items =
        s.create_cursor("items", layout({{"item_code", 'C', 4}, {"item_desc", 'C', 40}}));
    items.add_order({.name = "item_desc", .key = "item_desc"});
    items.set_order("item_desc");
    for (const std::string& code : c.codes) {
      const bool gone = code.starts_with('*');
      items.append({{"item_code", table::value(gone ? code.substr(1) : code)}});
      if (gone) items.delete_row();
    }
    EXPECT_EQ(propose_code(items, "", "item_code"), c.next) << ::testing::PrintToString(c.codes);
    EXPECT_TRUE(items.eof());
    ASSERT_NE(items.current_order(), nullptr);
    EXPECT_EQ(items.current_order()->name(), "item_desc") << "the order is kept";
  }
  table::session s{"."};
  EXPECT_THROW(propose_code(s.create_cursor("x", layout({{"code", 'C', 4}})), "", "item_code"),
               table::table_error);
}

}  // namespace
}  // namespace vemo::data
