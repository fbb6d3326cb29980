// The e-file page's workbook and upload buttons of the quarterly return.
#include <QFile>
#include <QPushButton>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "vat/quarterly/efile.h"
#include "vat/quarterly/forms/vat15.h"
#include "ui_vat15.h"

namespace vemo::vat::quarterly {

// Needs build_pages to have run, since upload_button_ is created there. The button goes live only
// with both a site that is not blank and a browse callback.
void vat15::set_efile(efile_outputs o) {
  efile_ = std::move(o);
  upload_button_->setText(QString::fromStdString("Upload Vat xml file at " + efile_.site));
  upload_button_->setEnabled(!base::alltrim(efile_.site).empty() && efile_.browse != nullptr);
}

void vat15::open_efile_root() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = base::to_host("\\E-FILE");
  // The error_code overloads report a missing path as false instead of throwing.
  const bool existed = fs::is_directory(root, ec);
  if (!existed && !make_efile_root()) return;
  const fs::path desk = efile_.desktop;
  if (desk.empty() || !fs::is_directory(desk, ec)) return;
  // An existing e-file.LNK counts only when the folder was already there; a folder made just now
  // gets a fresh link.
  if (existed && base::find_file(desk, "e-file.LNK")) return;
  const fs::path link = desk / "E-FILE(Vat Return).LNK";
  // QFile::link does not overwrite an existing file, so an old link goes first. The is_symlink
  // test also catches a link whose target is gone.
  if (fs::is_symlink(link, ec) || fs::is_regular_file(link, ec)) fs::remove(link, ec);
  QFile::link(QString::fromStdString(root.string()), QString::fromStdString(link.string()));
}

void vat15::upload() {
  if (!base::alltrim(efile_.site).empty() && efile_.browse) efile_.browse(efile_.site);
}

void vat15::make_efile() {
  const return_record& r = record_;
  // This only warns; the e-file is still made.
  if (date::today() < r.to)
    msg().alert("Your System Date Less Then Return Period ",
                "It will create problem in Validation of VAT-18,VAT-19");
  efile_details d;
  d.mobile = dealer_.mobile->text().toStdString();
  d.email = dealer_.email->text().toStdString();
  d.pin = dealer_.pin->text().toStdString();
  d.pan = dealer_.pan->text().toStdString();
  d.add1 = dealer_.add1->text().toStdString();
  d.add2 = dealer_.add2->text().toStdString();
  d.add3 = dealer_.add3->text().toStdString();
  // The refusal names its field, which picks the box to focus. An unlisted field shows the message
  // and moves no focus.
  if (const auto no = efile_check(d)) {
    msg().box(no->message, "", runtime::buttons::ok);
    QLineEdit* to = no->field == "mobile" ? dealer_.mobile
                    : no->field == "email" ? dealer_.email
                    : no->field == "pin"   ? dealer_.pin
                    : no->field == "pan"   ? dealer_.pan
                                           : nullptr;
    if (to) to->setFocus();
    return;
  }
  // The template and the quarter's folder first: a refusal writes nothing.
  runtime::company_vars& co = ctx().company;
  efile_files files;
  try {
    files = efile_files_for(co.org_name, ctx().year.org_fy, r.quarter);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    return;
  }
  // Settings are stored only once the files are known, and they stay stored if the write below
  // fails.
  co.org_pin = base::alltrim(d.pin);
  co.org_ph3 = base::alltrim(d.email);
  table::changes setup = {{"emobile", table::value(d.mobile)}};
  if (const auto p = protected_password()) setup.emplace_back("vat20pswd", table::value(*p));
  store_settings(s_, "setup", setup);

  efile_input in = efile_input_for(s_, ctx(), r, d);
  // A payment sheet given by set_efile replaces the one from efile_input_for; a blank one leaves
  // it alone.
  if (!base::alltrim(efile_.payment_sheet).empty()) in.payment_sheet = base::alltrim(efile_.payment_sheet);
  try {
    write_efile(files, in, msg());
  } catch (const std::exception& e) {
    // The wait notice has to be ended here, because an exception can leave write_efile before it
    // does so.
    msg().wait_done();
    msg().box(e.what(), "", runtime::buttons::ok);
    return;
  }
  if (efile_.show) efile_.show(files.copy.string());
}

}  // namespace vemo::vat::quarterly
