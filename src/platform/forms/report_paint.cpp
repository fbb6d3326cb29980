// Painting report pages: PDF, printer and preview share paint_page.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "platform/forms/report_paint.h"

namespace vemo::platform {

namespace {

// Pages count from zero inside and from one in print: for page 0 of 3, "{n}/{N}" becomes "1/3".
// The replacement is case-sensitive, which keeps the two marks apart.
QString page_text(const std::string& pattern, size_t page, size_t pages) {
  QString s = QString::fromStdString(pattern);
  s.replace(QStringLiteral("{n}"), QString::number(page + 1));
  s.replace(QStringLiteral("{N}"), QString::number(pages));
  return s;
}

Qt::Alignment qt_align(layout_item::align a) {
  switch (a) {
    case layout_item::align::right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case layout_item::align::center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case layout_item::align::left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QFont qt_font(const layout_font& f, double pixels) {
  QFont q(QString::fromStdString(f.family));
  // Qt takes whole pixel sizes above zero, so the size is rounded to the nearest pixel and held at
  // 1 or more: 12.5 gives 13, 0.3 gives 1.
  q.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

// The engine's own estimate, for runs before the application exists.
const text_measure estimate = default_text_measure();

// The font metrics of painting, for wrapping in the report engine: measured at
// 10 pixels a point, so that rounding the pixel size costs little.
double measure(std::string_view utf8, const layout_font& f) {
  // Font metrics need a running QGuiApplication, hence the fallback.
  if (!QGuiApplication::instance()) return estimate(utf8, f);
  const QFontMetricsF m(qt_font(f, f.size * 10));
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Returns millimetres. For a 10 point font measured at 100 pixels, an advance of 500 pixels is
  // 50 points, or about 17.6 mm.
  return m.horizontalAdvance(s) / 10 * 25.4 / 72;
}

// The comma expression installs measure() during static initialisation; the constant itself is
// never read. It must stay below estimate, which is initialised first because it is defined first.
[[maybe_unused]] const bool measure_set = (set_text_measure(measure), true);

void set_page(QPagedPaintDevice& device, const report_document& doc) {
  // QPageSize gets the short side first and the orientation turns it: a 297 x 210 document becomes
  // size 210 x 297 in landscape. A square page counts as portrait. Margins are zero because
  // paint_page() scales positions without adding any.
  const bool land = doc.width > doc.height;
  const QSizeF portrait = land ? QSizeF(doc.height, doc.width) : QSizeF(doc.width, doc.height);
  device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                   land ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

}  // namespace

// Positions and sizes of the ops are in millimetres and dpmm is device dots per millimetre, so one
// routine fits any resolution. The save and restore pair keeps the font set here from reaching the
// caller's painter.
void paint_page(QPainter& p, const report_document& doc, size_t page, double dpmm) {
  p.save();
  // Fonts are given in points, 72 to the inch. At 300 dpi the factor is about 4.17, so a 12 point
  // font is 50 pixels high.
  const double pt_to_dev = dpmm * 25.4 / 72.0;
  for (const auto& op : doc.pages.at(page).ops) {
    const QRectF r(op.x * dpmm, op.y * dpmm, op.w * dpmm, op.h * dpmm);
    switch (op.what) {
      case report_op::kind::text:
      case report_op::kind::page_text: {
        // Pixel sizes follow the device, whatever its resolution.
        const QFont f = qt_font(op.font, op.font.size * pt_to_dev);
        p.setFont(f);
        const QString s = op.what == report_op::kind::text
                              ? QString::fromStdString(op.text)
                              : page_text(op.text, page, doc.pages.size());
        // Text without a width gets a box far wider than a page, so it is not confined. The height
        // is at least 1.3 times the pixel size, 65 for a 50 pixel font, which leaves room to
        // centre the line vertically.
        const QRectF box =
            r.width() > 0 ? r
                          : QRectF(r.x(), r.y(), 1e6, std::max(r.height(), f.pixelSize() * 1.3));
        p.drawText(box, static_cast<int>(qt_align(op.alignment)) | Qt::TextSingleLine, s);
        break;
      }
      case report_op::kind::line:
        // Only straight lines are drawn, along the longer side of the op: 100 x 0 runs across the
        // top edge, 0 x 50 down the left one. Equal sides give a horizontal line.
        if (op.w >= op.h)
          p.drawLine(r.topLeft(), QPointF(r.right(), r.top()));
        else
          p.drawLine(r.topLeft(), QPointF(r.left(), r.bottom()));
        break;
      case report_op::kind::box:
        p.drawRect(r);
        break;
      case report_op::kind::picture: {
        // For a picture, op.text is the image's file name. One that cannot be loaded is left out
        // and the rest of the page still paints; a loaded one is stretched to the rectangle.
        QImage img(QString::fromStdString(op.text));
        if (!img.isNull()) p.drawImage(r, img);
        break;
      }
    }
  }
  p.restore();
}

void paint_document(const report_document& doc, QPagedPaintDevice& device) {
  // The layout is set before the painter begins, so that it already holds for the first page.
  set_page(device, doc);
  QPainter p;
  if (!p.begin(&device)) throw std::runtime_error("Cannot open the output for printing");
  const double dpmm = device.logicalDpiX() / 25.4;
  for (size_t i = 0; i < doc.pages.size(); ++i) {
    // A new page is started only between pages: three pages need two calls, and one before the
    // first would leave a blank sheet.
    if (i > 0) device.newPage();
    paint_page(p, doc, i, dpmm);
  }
  p.end();
}

void write_report_pdf(const report_document& doc, const std::string& path) {
  QPdfWriter pdf(QString::fromStdString(path));
  pdf.setResolution(300);
  try {
    paint_document(doc, pdf);
  } catch (const std::runtime_error&) {
    // Replaces the general message of paint_document() with one that names the file.
    throw std::runtime_error("Cannot write " + path);
  }
}

// Returns false only when the user cancels the dialog. With ask false the default printer is used
// and parent plays no part.
bool print_report(const report_document& doc, bool ask, QWidget* parent) {
  if (QPrinterInfo::availablePrinters().isEmpty())
    throw std::runtime_error("No printer is installed");
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  if (ask) {
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted) return false;
  }
  paint_document(doc, printer);
  return true;
}

QWidget* preview_report(const report_document& doc, const std::string& title, QWidget* parent,
                        bool modal) {
  auto* dlg = new QPrintPreviewDialog(parent);
  dlg->setWindowTitle(QString::fromStdString(title));
  QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg,
                   [doc](QPrinter* printer) { paint_document(doc, *printer); });
  // A modeless preview is returned and deletes itself on closing, so a caller that keeps the
  // pointer must watch for that. The modal one is deleted here after exec(), and nullptr is
  // returned.
  if (!modal) {
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->showMaximized();
    return dlg;
  }
  dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
  dlg->exec();
  delete dlg;
  return nullptr;
}

}  // namespace vemo::platform
