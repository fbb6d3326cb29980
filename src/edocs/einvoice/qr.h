#pragma once
// The QR picture of an e-invoice IRN, as the printed bills and notes carry it.
//
// Only the trimmed `im_irn` is encoded (error-correction level M), into
//   tools\QRCODE\<org_code>\<yyyy>\<kind><series><number>.png
// under the program folder: bill 57 of kind G and series A gives GA57.png, a
// note gives kind and number only (C12.png). An empty IRN writes nothing. The
// picture itself is drawn by a `qr_writer` (the forms layer's PNG painter), which
// makes the folder when missing and replaces an older picture.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/context.h"
#include "table/area.h"

namespace vemo::edocs {

// The modules of one QR code, row by row from the top; true is dark.
struct qr_code {
  int size = 0;
  std::vector<bool> dark;
  bool at(int x, int y) const { return dark[static_cast<size_t>(y) * size + x]; }
};

// Encodes `text` as 8-bit data at level M. Throws base::failure when the text
// does not fit a QR code.
qr_code encode_qr(std::string_view text);

inline constexpr int qr_pixels = 297;  // the picture's width and height
inline constexpr int qr_quiet = 4;     // modules of white around the code

// Writes the picture of a code into a PNG file of `pixels` square.
using qr_writer = std::function<void(const qr_code&, const std::filesystem::path&, int pixels)>;

// The folder of the year's pictures: tools\QRCODE\<trimmed org_code>\<first four of org_fy>\.
std::filesystem::path qr_folder(const runtime::context& ctx);
// The picture of a document: the folder, then kind, series (trimmed) and number
// without leading blanks, ".png".
std::filesystem::path qr_file(const runtime::context& ctx, std::string_view kind,
                              std::string_view series, std::string_view number);

// `myirn`: the picture of the current `billmst` row; `myirn1`: of the current
// `srmst` row (without series). Return the file written, or an empty path when
// the row has no IRN.
std::filesystem::path myirn(const table::area& billmst, const runtime::context& ctx,
                            const qr_writer& write);
std::filesystem::path myirn1(const table::area& srmst, const runtime::context& ctx,
                             const qr_writer& write);

}  // namespace vemo::edocs
