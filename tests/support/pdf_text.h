#pragma once
// The text of a PDF as pdftotext lays it out (-layout), for tests that check what
// a report or a document printed; empty when it cannot be read.
#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>

namespace vemo::testing {

inline std::string pdf_text(const std::filesystem::path& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

}  // namespace vemo::testing
