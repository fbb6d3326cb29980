/*
 * Downloads a package with its signature, verifies it, unpacks it and starts the installer found
 * inside. The screen and the routine invupdt share one flag, upkeep.dnload: the routine clears it,
 * start_download sets it once both files are saved, and the routine goes on only if it is set when
 * the screen closes. Verification comes before unpacking, and the program quits only after the
 * installer has started.
 */
#include "output/forms/update.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/http.h"
#include "runtime/wait.h"
#include "ui_invupdt.h"

namespace vemo::output {

namespace fs = std::filesystem;

namespace {

// The error_code form of remove reports failure without throwing, so a file that is not there is
// no problem.
void remove_quietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

#ifdef _WIN32
constexpr const char* installer = "setup.exe";
#else
constexpr const char* installer = "setup";
#endif

}  // namespace

// `set` and `host` are kept as references and must outlive the screen; in invupdt they do, as the
// screen is local to it.
invupdt_screen::invupdt_screen(platform::program& prog, const fs::path& folder,
                               const update_settings& set, const platform::host_hooks& host,
                               QWidget* parent)
    : form(prog, parent),
      folder_(folder),
      set_(set),
      host_(host),
      ui_(std::make_unique<Ui::invupdt>()) {
  ui_->setupUi(this);
  setModal(true);
  ui_->path_label->setText(ui_->path_label->text() +
                           QDir::toNativeSeparators(QString::fromStdString(folder.string())) +
                           "\\" + package_name);
  status_ = ui_->status;
  status_->hide();
  on_click(ui_->start_download, [this] { start_download(); });
  on_click(ui_->start_download2, [this] { browser_download(); });
  set_cancel(ui_->ok);
  on_click(ui_->ok, [this] { reject(); });
  ui_->start_download->setFocus();
}

invupdt_screen::~invupdt_screen() = default;

void invupdt_screen::start_download() {
  status_->setText("Please Wait ........ Downloading in Progress ......");
  status_->show();
  ctx().upkeep.dnload = false;
  fs::path package = folder_ / package_name, signature = folder_ / signature_name;
  // Files of an earlier download go first, so that a failure now cannot leave an old package or
  // signature behind.
  remove_quietly(package);
  remove_quietly(signature);
  bool ok = false;
  {
    runtime::wait_scope wait(msg(), "Please Wait ..... Downloading in Progess .... ");
    std::string base = set_.endpoint + "/softwares/";
    // The signature is asked for only when the package arrived; either failure makes `ok` false
    // and both files are removed.
    ok = platform::download(base + package_name, package).ok &&
         platform::download(base + signature_name, signature).ok;
  }
  if (!ok) {
    remove_quietly(package);
    remove_quietly(signature);
    status_->setText("Download Failed Retry ...... or Check Your Internet Connection");
    return;
  }
  status_->setText("Download Completed.... ");
  msg().notice("Download Completed .....");
  // Set before the screen closes, because invupdt reads it as soon as launch() returns.
  ctx().upkeep.dnload = true;
  accept();
}

void invupdt_screen::browser_download() {
  status_->show();
  // Stays false on this road: the browser does the saving, so invupdt ends after the screen
  // without installing.
  ctx().upkeep.dnload = false;
  host_.open_url(set_.endpoint + "/softwares/" + package_name);
}

void invupdt(platform::program& prog, table::session& ses, const update_settings& set,
             const platform::host_hooks& host, QWidget* caller) {
  runtime::context& c = prog.ctx();
  runtime::messages& msg = prog.msg();
  // An empty program folder is the current one, as the session reads it.
  fs::path folder =
      ses.program_folder().empty() ? fs::current_path() : fs::absolute(ses.program_folder());
  // The flag lives in the context and may still be true from an earlier run.
  c.upkeep.dnload = false;
  {
    invupdt_screen screen(prog, folder, set, host, caller);
    screen.launch();
  }
  if (!c.upkeep.dnload) return;
  if (!msg.ask("Are You Sure to Install Update File ")) return;
  table::area& stamp = data::open(ses, "stamp");
  stamp.go_top();
  // The column is looked for before it is read; a stamp without `lan`, or without a row, counts as
  // a single computer.
  bool lan = stamp.column("lan") >= 0 && !stamp.eof() && stamp.get("lan").logical();
  if (lan &&
      !msg.ask(
          "You are Using Multi Computer Option So Quit All Software Running on Different Computer "
          "Then Click yes"))
    return;
  fs::path package = folder / package_name, signature = folder / signature_name;
  // Done while the tables are still open, so a refused package leaves the session as it was.
  if (!verify_package(package, signature, set.public_key)) {
    remove_quietly(package);
    remove_quietly(signature);
    msg.alert("The Update File is not from the Maker of the Software", "Update Not Installed");
    return;
  }
  // `lan` is already a copy, so nothing below needs the stamp table closed here.
  ses.close_all();
  fs::path into = folder / "update";
  unpack(package, into);
  fs::path setup = into / installer;
  if (!fs::exists(setup)) {
    msg.alert("The Update File has no Installer", "Update Not Installed");
    return;
  }
  // The installer gets the program folder as its argument and runs in the update folder. If it
  // does not start, the program tells the user and keeps running.
  if (!host.start(setup.string(), {folder.string()}, into.string())) {
    msg.alert("The Installer could not be Started", setup.string());
    return;
  }
  host.quit();
}

update_settings update_settings_from(const platform::settings& ini) {
  update_settings s;
  s.endpoint = ini.text("update/endpoint");
  // Blanks around the key are cut: one trailing blank would turn 64 hex digits into 65 characters.
  s.public_key = QString::fromStdString(ini.text("update/public_key")).trimmed().toStdString();
  return s;
}

}  // namespace vemo::output
