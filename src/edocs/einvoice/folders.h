#pragma once
// Where the e-invoice and e-way files of a bill live, and how they are written.
//
// A bill's folders are <drive>\EINVOICE\<org_name>\<org_fy>\<vr><sr><num>\ and
// <drive>\EWAYBILL\...\ likewise (the series left out when blank, the number
// without blanks or zeros in front). The company name becomes one folder name:
// characters a folder name cannot hold are replaced by "_", and a name that is
// empty, "." or ".." after that is refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace vemo::edocs {

// "G57", "GA57".
std::string bill_folder_name(std::string_view vr, std::string_view sr, long num);
// `org_name` as one folder name; throws base::failure when it cannot be one.
std::string company_folder_name(std::string_view org_name);

enum class doc_root { einvoice, ewaybill };
// The bill's folder under the drive root (not created).
std::filesystem::path bill_folder(doc_root root, std::string_view org_name, std::string_view org_fy,
                                  const std::string& bill_name);
// The same path as the messages show it: <drive>\einvoice\...\ with backslashes.
std::string shown_path(const std::filesystem::path& p);

// Writes `bytes` whole into `file` through a temporary file beside it and a
// rename, creating the folder when missing. Throws base::failure naming the file
// when it cannot be written; an earlier file then stays as it was.
void write_whole(const std::filesystem::path& file, std::string_view bytes);
// The bytes of `file`; throws base::failure naming it when it cannot be read.
std::string read_whole(const std::filesystem::path& file);

inline constexpr const char* einv_file = "E-INVOICE_V4_JSON.JSON";

}  // namespace vemo::edocs
