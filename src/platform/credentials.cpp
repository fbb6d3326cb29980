#include "platform/credentials.h"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace vemo::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view mark = "$v1$";
constexpr std::string_view argon_mark = "$argon2id$";

void ready() {
  if (sodium_init() < 0) throw credential_error("The credential protection cannot start");
}

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

std::string base64(const unsigned char* data, size_t n) {
  std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

}  // namespace

credentials credentials::open(const fs::path& program_folder) {
  ready();
  fs::path path = program_folder / key_file;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    fs::path part = path;
    part += ".new";
    {
      std::ofstream make(part, std::ios::binary | std::ios::trunc);
      if (!make) throw credential_error("Cannot create the installation key " + path.string());
    }
    fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
    if (ec) throw credential_error("Cannot protect the installation key " + path.string());
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(key.data(), static_cast<std::streamsize>(key.size()));
      out.flush();
      if (!out) throw credential_error("Cannot write the installation key " + path.string());
    }
    sodium_memzero(key.data(), key.size());
    fs::rename(part, path, ec);
    if (ec) throw credential_error("Cannot create the installation key " + path.string());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw credential_error("Cannot read the installation key " + path.string());
  std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (key.size() != crypto_secretbox_KEYBYTES)
    throw credential_error("The installation key " + path.string() + " is damaged");
  return credentials(std::move(key));
}

std::string credentials::keyed_hash(std::string_view purpose, std::string_view value) const {
  unsigned char sub[crypto_generichash_KEYBYTES];
  crypto_generichash(sub, sizeof sub, reinterpret_cast<const unsigned char*>(purpose.data()),
                     purpose.size(), reinterpret_cast<const unsigned char*>(key_.data()),
                     key_.size());
  unsigned char out[16];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(value.data()),
                     value.size(), sub, sizeof sub);
  sodium_memzero(sub, sizeof sub);
  char hex[sizeof out * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, out, sizeof out);
  return hex;
}

bool credentials::is_protected(std::string_view stored) { return stored.starts_with(mark); }

std::string credentials::protect(std::string_view clear) const {
  if (clear.empty()) return {};
  std::vector<unsigned char> buf(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 clear.size());
  unsigned char* nonce = buf.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key_.data()));
  return std::string(mark) + base64(buf.data(), buf.size());
}

std::string credentials::reveal(std::string_view stored) const {
  stored = rtrim(stored);
  if (!is_protected(stored)) return std::string(stored);
  stored.remove_prefix(mark.size());
  std::vector<unsigned char> buf(stored.size());
  size_t n = 0;
  const size_t head = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (sodium_base642bin(buf.data(), buf.size(), stored.data(), stored.size(), nullptr, &n, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      n < head)
    throw credential_error("A stored credential is damaged; enter it again");
  std::string clear(n - head, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                 buf.data() + crypto_secretbox_NONCEBYTES,
                                 n - crypto_secretbox_NONCEBYTES, buf.data(),
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0)
    throw credential_error(
        "A stored credential does not open with this installation's key; enter it again");
  return clear;
}

bool is_password_hash(std::string_view stored) { return rtrim(stored).starts_with(argon_mark); }

std::string hash_password(std::string_view password, hash_cost cost) {
  ready();
  password = rtrim(password);
  char out[crypto_pwhash_STRBYTES];
  unsigned long long ops = cost == hash_cost::interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE
                                                          : crypto_pwhash_OPSLIMIT_MIN;
  size_t mem = cost == hash_cost::interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE
                                              : crypto_pwhash_MEMLIMIT_MIN;
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw credential_error("Not enough memory to store the password");
  return out;
}

bool verify_password(std::string_view stored, std::string_view password) {
  ready();
  std::string hash(rtrim(stored));
  if (!is_password_hash(hash)) return false;
  password = rtrim(password);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vemo::platform
