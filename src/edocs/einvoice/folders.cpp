/*
 * Builds the folder names and paths for a bill's document files, and reads and writes those files
 * as whole byte strings. A path is put together from a drive root, a cleaned company name, a
 * cleaned year and a ready-made bill name, and shown_path turns such a path back into text for
 * messages. Problems surface as base::failure with a text fit to show the user.
 */
#include "edocs/einvoice/folders.h"

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"

namespace vemo::edocs {

namespace fs = std::filesystem;

std::string bill_folder_name(std::string_view vr, std::string_view sr, long num) {
  return base::alltrim(vr) + base::alltrim(sr) + std::to_string(num);
}

std::string company_folder_name(std::string_view org_name) {
  std::string n = base::alltrim(org_name);
  for (char& c : n) {
    // Plain char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative,
    // count as below 0x20 and become "_".
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) c = '_';
  }
  while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
  // Dots and blanks at the end are already gone, so "A/B Co." arrives as "A_B Co" and "..."
  // arrives empty and is refused.
  if (n.empty() || n == "." || n == ".." || base::reserved_device_name(n))
    throw base::failure("The company name \"" + base::alltrim(org_name) +
                        "\" cannot name a folder of e-invoice files");
  return n;
}

fs::path bill_folder(doc_root root, std::string_view org_name, std::string_view org_fy,
                     const std::string& bill_name) {
  // The year gets the same cleaning, so "2024/25" would become "2024_25"; bill_name is used as
  // given.
  return base::drive_root() / (root == doc_root::einvoice ? "EINVOICE" : "EWAYBILL") /
         company_folder_name(org_name) / company_folder_name(org_fy) / bill_name;
}

std::string shown_path(const fs::path& p) {
  std::string s = p.string();
  std::string root = base::drive_root().string();
  if (s.starts_with(root)) s = s.substr(root.size());
  for (char& c : s)
    if (c == '/') c = '\\';
  if (!s.starts_with("\\")) s = "\\" + s;
  return s;
}

void write_whole(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  // The error is not looked at here, because a missing folder makes the open below fail.
  fs::create_directories(file.parent_path(), ec);
  fs::path part = file;
  part += ".part" + std::to_string(::getpid());
  bool ok = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Flushing first lets a failure of buffered bytes show in the stream state read next.
      out.flush();
      ok = static_cast<bool>(out);
    }
  }
  if (ok) {
    fs::rename(part, file, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(part, ec);
    throw base::failure("Cannot write " + file.string());
  }
}

std::string read_whole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw base::failure("Cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vemo::edocs
