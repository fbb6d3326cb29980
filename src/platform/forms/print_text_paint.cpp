// Painting text pages on a PDF writer or a printer.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/print_text.h"
#include "platform/forms/table_text.h"
#include "base/codepage.h"
#include "platform/forms/print_text_paint.h"

namespace vemo::platform {

namespace {

constexpr double pt_per_cm = 72.0 / 2.54;
constexpr double right_margin_cm = 0.5;
constexpr double bottom_margin_cm = 0.5;

QFont mono_font() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setKerning(false);
  return f;
}

void set_layout(QPagedPaintDevice& device, const outl_switches& sw) {
  QPageLayout layout(QPageSize(QPageSize::A4),
                     sw.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  device.setPageLayout(layout);
}

}  // namespace

void render_text(std::string_view text, const outl_switches& sw, QPagedPaintDevice& device) {
  set_layout(device, sw);
  const QRectF page = device.pageLayout().fullRect(QPageLayout::Point);
  const double left = sw.left_cm * pt_per_cm;
  const double top = sw.top_cm * pt_per_cm;
  const double width = page.width() - left - right_margin_cm * pt_per_cm;
  const double height = page.height() - top - bottom_margin_cm * pt_per_cm;

  QPainter p;
  if (!p.begin(&device)) throw std::runtime_error("Cannot open the output for printing");
  const double scale = device.logicalDpiX() / 72.0;  // device units per point

  // Font size from the columns across; the line pitch from the line count or the font.
  QFont base = mono_font();
  base.setPointSizeF(100);
  const double advance100 =
      QFontMetricsF(base, &device).horizontalAdvance(QLatin1Char('M')) / scale;
  const auto whole = paginate(text, 0);
  const double char_w = width / columns_across(whole, sw.fit);
  double size = 100 * char_w / advance100;
  double pitch = size * 1.2;
  int lines = sw.lines;
  if (lines > 0) {
    pitch = height / lines;
    if (size > pitch / 1.05) size = pitch / 1.05;
  } else {
    lines = std::max(1, static_cast<int>(height / pitch));
  }
  base.setPointSizeF(size);
  const double ascent = QFontMetricsF(base, &device).ascent() / scale;

  bool first = true;
  for (const auto& pg : paginate(text, lines)) {
    if (!first) device.newPage();
    first = false;
    double y = top + ascent;
    for (const auto& line : pg) {
      double x = left;
      for (const auto& r : line) {
        QFont f = base;
        f.setBold(r.look.bold);
        f.setUnderline(r.look.underline);
        p.setFont(f);
        const double w = r.look.width();
        p.save();
        p.translate(x * scale, y * scale);
        p.scale(w, 1.0);
        p.drawText(QPointF(0, 0), shown(r.text, program_codepage()));
        p.restore();
        x += char_w * w * static_cast<double>(r.text.size());
      }
      y += pitch;
    }
  }
  p.end();
}

void write_text_pdf(std::string_view text, const outl_switches& sw, const std::string& pdf_path) {
  QPdfWriter pdf(QString::fromStdString(pdf_path));
  pdf.setResolution(300);
  pdf.setCreator(QStringLiteral("vemoutl"));
  try {
    render_text(text, sw, pdf);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("Cannot write " + pdf_path);
  }
}

void print_text(std::string_view text, const outl_switches& sw) {
  if (QPrinterInfo::defaultPrinter().isNull()) throw std::runtime_error("No printer is installed");
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  render_text(text, sw, printer);
}

std::string run_outl(const std::string& switches, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("File " + file + " does not exist !");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  const auto sw = parse_switches(switches);
  switch (sw.to) {
    case outl_switches::target::pdf: {
      auto out = outl_output_path(file, sw.to);
      write_text_pdf(text, sw, out);
      return out;
    }
    case outl_switches::target::rtf: {
      auto out = outl_output_path(file, sw.to);
      write_text_rtf(text, sw, out);
      return out;
    }
    case outl_switches::target::printer:
      print_text(text, sw);
      return {};
  }
  return {};
}

}  // namespace vemo::platform
