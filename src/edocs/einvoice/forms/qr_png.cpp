#include "edocs/einvoice/forms/qr_png.h"

#include <QImage>
#include <QString>
#include <algorithm>

#include "base/failure.h"

namespace vemo::edocs {

void write_qr_png(const qr_code& code, const std::filesystem::path& file, int pixels) {
  QImage img(pixels, pixels, QImage::Format_Grayscale8);
  img.fill(Qt::white);
  const int span = code.size + 2 * qr_quiet;
  const int module = std::max(1, pixels / span);  // whole pixels per module
  const int origin = (pixels - module * code.size) / 2;
  if (origin < 0) throw base::failure("The QR code is too large for its picture");
  for (int y = 0; y < code.size; ++y)
    for (int x = 0; x < code.size; ++x) {
      if (!code.at(x, y)) continue;
      for (int dy = 0; dy < module; ++dy) {
        uchar* line = img.scanLine(origin + y * module + dy);
        for (int dx = 0; dx < module; ++dx) line[origin + x * module + dx] = 0;
      }
    }
  if (!img.save(QString::fromStdString(file.string()), "PNG"))
    throw base::failure("The QR picture " + file.string() + " cannot be written");
}

}  // namespace vemo::edocs
