/*
 * Chooses one of two PDF names, looks it up in the program folder and hands it over to be opened.
 */
#include "masters/itemtools/forms/pdfview.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/paths.h"

namespace vemo::masters::itemtools {

void pdfview(runtime::messages& msg, const platform::host_hooks& host, const std::string& which) {
  const std::string name = which == "A" ? "hsn.pdf" : "hsn2.pdf";
  const auto file = base::find_file(base::program_folder(), name);
  if (!file) {
    msg.box(name + " not found in the program folder", "", runtime::buttons::ok);
    return;
  }
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file->string()));
  // A host that sets the hook takes over the opening; the desktop service runs only when the hook
  // is empty.
  if (host.open_url)
    host.open_url(url.toString().toStdString());
  else
    QDesktopServices::openUrl(url);
}

}  // namespace vemo::masters::itemtools
