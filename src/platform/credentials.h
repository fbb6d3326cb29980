#pragma once
// Credentials at rest: the values of credential columns encrypted with the
// installation key, and user passwords as salted one-way hashes.
//
// The installation key is 32 random bytes in the file vemo.key of the program
// folder, made on first use with read and write for its owner only (a LAN
// installation gives the group of its users the same); every machine of an
// installation uses that one file. It is never stored in a table.
//
// A protected value is "$v1$" followed by the base64 of a random nonce and the
// secretbox of the clear text, so it fits a text column and changes at every
// write. Password hashes are Argon2id strings with their salt and cost.
// No clear value or key is ever logged or put into a message.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vemo::platform {

// A failure of the credential layer; what() is the user's message.
struct credential_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class credentials {
 public:
  static constexpr const char* key_file = "vemo.key";

  // Opens the installation key of `program_folder`, making it when missing.
  // Throws credential_error when it cannot be read or made, or is damaged.
  static credentials open(const std::filesystem::path& program_folder);

  // The stored form of `clear`; an empty value stays empty.
  std::string protect(std::string_view clear) const;
  // The clear value of a stored form (trailing blanks of the column ignored).
  // A value without the mark is one stored in clear before: it is returned as it
  // is, so the caller can carry it over. Throws credential_error when a protected
  // value does not open with this installation's key.
  std::string reveal(std::string_view stored) const;
  static bool is_protected(std::string_view stored);
  // A keyed one-way hash of `value` (32 hex digits) under a key derived from the
  // installation key for `purpose`, so each use has hashes of its own: the same on
  // every machine of the installation, and telling nothing without the key.
  std::string keyed_hash(std::string_view purpose, std::string_view value) const;

 private:
  explicit credentials(std::string key) : key_(std::move(key)) {}
  std::string key_;
};

// Cost of a password hash: interactive for stored passwords; minimal only where
// speed matters more than strength (tests).
enum class hash_cost { interactive, minimal };

// A new salted Argon2id hash of `password` (its trailing blanks dropped).
std::string hash_password(std::string_view password, hash_cost cost = hash_cost::interactive);
// Whether `password` (trailing blanks dropped) matches a stored hash (trailing
// blanks of the column ignored). False for anything that is not such a hash.
bool verify_password(std::string_view stored, std::string_view password);
bool is_password_hash(std::string_view stored);

}  // namespace vemo::platform
