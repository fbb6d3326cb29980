#pragma once
// The QR picture painted through Qt: whole-pixel modules centred with their quiet
// zone, black on white, written as PNG. Throws base::failure naming the file when
// it cannot be written.
#include <filesystem>

#include "edocs/einvoice/qr.h"

namespace vemo::edocs {

void write_qr_png(const qr_code& code, const std::filesystem::path& file, int pixels);

}  // namespace vemo::edocs
