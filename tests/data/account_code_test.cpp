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

// Item codes after a prefix of one or two letters (`item_alpha`).
TEST(propose_code, numbers_after_a_prefix_of_one_or_two_letters) {
  struct prefix_case {
    const char* prefix;
    std::vector<std::string> codes;
    std::optional<std::string> next;
  };
  const prefix_case cases[] = {
      {"", {"0001"}, "0002"},                           // only the placeholder row
      {"", {"B123", "0004"}, "0005"},                   // a letter counts 0
      {"a", {"A001", "A009", "0500", "B020"}, "A010"},  // numeric codes do not count
      {"A", {}, "A001"},
      {"A", {"A999"}, std::nullopt},
      {"AB", {"AB07", "A050", "AC30", "0099"}, "AB08"},
      {" ab ", {}, "AB01"},
      {"AB", {"AB99"}, std::nullopt},
      {"ABC", {"AB03"}, "AB04"},  // two letters at most
  };
  for (const prefix_case& c : cases) {
    table::session s{"."};
    table::area& items = s.create_cursor("items", layout({{"item_code", 'C', 4}}));
    for (const std::string& code : c.codes) items.append({{"item_code", table::value(code)}});
    EXPECT_EQ(propose_code(items, c.prefix, "item_code", 2), c.next)
        << c.prefix << " " << ::testing::PrintToString(c.codes);
  }
  // Accounts keep one letter.
  table::session s{"."};
  table::area& act = s.create_cursor("actmst", layout({{"am_code", 'C', 4}}));
  act.append({{"am_code", table::value("A004")}});
  EXPECT_EQ(propose_code(act, "AB"), "A005");
}

}  // namespace
}  // namespace vemo::data
