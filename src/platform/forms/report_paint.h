#pragma once
// Painting the pages of a report document on a PDF, a printer or the preview.
#include <string>

#include "platform/report_render.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace vemo::platform {

// Painting. Page numbers count from 1 within the document.
void paint_page(QPainter& painter, const report_document& doc, size_t page, double dots_per_mm);
void paint_document(const report_document& doc, QPagedPaintDevice& device);
// Throws std::runtime_error naming the file when it cannot be written.
void write_report_pdf(const report_document& doc, const std::string& path);
// Prints on the default printer, or on the one chosen in the printer dialog
// when `ask`; false when the dialog was cancelled. Throws std::runtime_error
// when there is no printer.
bool print_report(const report_document& doc, bool ask, QWidget* parent = nullptr);
// The preview window (maximised, titled), with printing from it. Modal unless
// `modal` is false, in which case the window is returned and owns itself.
QWidget* preview_report(const report_document& doc, const std::string& title,
                        QWidget* parent = nullptr, bool modal = true);

}  // namespace vemo::platform
