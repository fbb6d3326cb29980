/*
 * Checks how stored secrets are protected with a key file kept in a folder, and how login
 * passwords are hashed. The first kind can be turned back into clear text by whoever holds the
 * same key file; the second can only be verified. Both must cope with the trailing blanks of
 * fixed-width columns.
 */
#include "platform/credentials.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;

class credentials_test : public ::testing::Test {
 protected:
  void SetUp() override {
    root = vemo::testing::fresh_folder("vemo_cred");
    fs::create_directories(root / "other");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

// `root` and `root/other` each get their own key on first opening, so a value from one fails in
// the other.
TEST_F(credentials_test, protected_values_open_only_with_their_installation_key) {
  auto c = credentials::open(root);
  std::string a = c.protect("Secret 123"), b = c.protect("Secret 123");
  EXPECT_TRUE(credentials::is_protected(a));
  EXPECT_NE(a, b);  // a fresh nonce each time
  EXPECT_EQ(a.find("Secret"), std::string::npos);
  EXPECT_EQ(c.reveal(a + "      "), "Secret 123");             // as read from a padded column
  EXPECT_EQ(credentials::open(root).reveal(b), "Secret 123");  // the key persists
  EXPECT_THROW(credentials::open(root / "other").reveal(a), credential_error);
  std::string damaged = a;
  // Swaps in A, or B where A already stands, so the text is certain to differ from the original.
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_THROW(c.reveal(damaged), credential_error);
  // The prefix marks it as protected, so an unreadable rest throws and is not handed back as clear
  // text.
  EXPECT_THROW(c.reveal("$v1$!!"), credential_error);
  // A value stored in clear before comes back as it is, to be carried over.
  EXPECT_EQ(c.reveal("oldpass   "), "oldpass");
  EXPECT_EQ(c.protect(""), "");
}

TEST_F(credentials_test, key_file_is_for_its_owner_only_and_checked) {
  credentials::open(root);
  auto perms = fs::status(root / credentials::key_file).permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  EXPECT_EQ(fs::file_size(root / credentials::key_file), 32u);
  // A key file of 5 bytes instead of 32 is refused, not replaced; a new key could not open values
  // stored earlier.
  std::ofstream(root / "other" / credentials::key_file) << "short";
  EXPECT_THROW(credentials::open(root / "other"), credential_error);
}

TEST(password_hash, salted_argon2id_checked_without_trailing_blanks) {
  std::string h = hash_password("pass word", hash_cost::minimal);
  EXPECT_TRUE(is_password_hash(h));
  EXPECT_EQ(h.rfind("$argon2id$", 0), 0u);
  EXPECT_NE(h, hash_password("pass word", hash_cost::minimal));  // new salt
  EXPECT_TRUE(verify_password(h + "    ", "pass word   "));
  EXPECT_FALSE(verify_password(h, "pass wor"));
  EXPECT_FALSE(verify_password(h, "Pass word"));
  // Unlike reveal, which returns clear text unchanged, this never accepts a stored value that is
  // not a hash.
  EXPECT_FALSE(verify_password("pass word", "pass word"));  // not a hash
  std::string empty = hash_password("", hash_cost::minimal);
  EXPECT_TRUE(verify_password(empty, ""));
  EXPECT_FALSE(verify_password(empty, "x"));
  EXPECT_LE(hash_password("x").size(), 128u);
}

}  // namespace
}  // namespace vemo::platform
