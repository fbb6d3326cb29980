#pragma once
// The update package: a zip with its detached Ed25519 signature, checked
// before anything of it is unpacked.
#include <filesystem>
#include <string>
#include <vector>

namespace vemo::output {

inline constexpr const char* package_name = "invoice.zip";
inline constexpr const char* signature_name = "invoice.zip.sig";

// Whether `signature` (the file's 64 bytes) is the Ed25519 signature of the
// package's bytes under the key given in hex. A key that is not 64 hex digits,
// a signature of another length or an unreadable file do not verify.
bool verify_package(const std::filesystem::path& package, const std::filesystem::path& signature,
                    const std::string& public_key_hex);

// Unpacks a zip into `folder` (made when missing). Throws base::failure with
// the user's message for a damaged archive or an entry whose path would leave
// the folder, before anything is written. An entry that cannot be read whole
// (damaged compressed data, wrong checksum) or written stops the unpacking: the
// files and folders written so far are removed and base::failure says so.
// Returns the files written.
std::vector<std::filesystem::path> unpack(const std::filesystem::path& zip,
                                          const std::filesystem::path& folder);

}  // namespace vemo::output
