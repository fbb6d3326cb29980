#include "output/notices/forms/support.h"

#include <QFileDialog>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "output/mail.h"
#include "platform/forms/label_button.h"
#include "ui_compsugg.h"
#include "ui_contactus.h"
#include "ui_online.h"

namespace vemo::output::notices {

namespace {

using runtime::buttons;
using runtime::choice;
using runtime::icon;

std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

contactus::contactus(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::contactus>()) {
  ui_->setupUi(this);
  setModal(true);
  QStringList lines;
  for (const auto& l : contact_lines(sv.ini)) lines << QString::fromStdString(l);
  ui_->lines->setText(lines.join("\n"));
  on_click(ui_->close, [this] { close(); });
  set_cancel(ui_->close);
}

contactus::~contactus() = default;

compsugg::compsugg(platform::program& prog, platform::services& sv,
                   std::function<std::string()> pick_file, QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      pick_file_(std::move(pick_file)),
      ui_(std::make_unique<Ui::compsugg>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.maker->setText(QString::fromStdString(sv_.ini.text("contact/maker")));
  const auto& org = ctx().company;
  platform::upper_as_typed(u.name);
  u.name->setText(QString::fromStdString(base::upper(base::alltrim(org.org_name) + ", " +
                                                     base::alltrim(org.org_ph1) + " " +
                                                     base::alltrim(org.org_ph2))));
  u.send->setEnabled(false);
  field(u.name, {[this](Qt::Key) {
                   if (text(ui_->name).empty()) {
                     msg().box("Enter Your Name & Mobile Number", {}, buttons::ok);
                     return false;
                   }
                   ui_->send->setEnabled(true);
                   return true;
                 },
                 {},
                 true});
  on_click(u.attachment, [this] { attach_file(); });
  on_click(u.send, [this] { send(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

compsugg::~compsugg() = default;

void compsugg::attach_file() {
  const std::string file =
      pick_file_ ? pick_file_()
                 : QFileDialog::getOpenFileName(this, "Select File you want to Send", {}, "*.*")
                       .toStdString();
  ui_->attach->setText(QString::fromStdString(file));
}

void compsugg::send() {
  auto& u = *ui_;
  const std::string name = text(u.name);
  if (name.empty()) {
    msg().box("Enter Company Name & Phone No", {}, buttons::ok);
    return;
  }
  const feedback_settings f = feedback_settings::from(sv_.ini);
  if (f.sender.empty() || f.address.empty()) {
    msg().box("The feedback mail is not set up in this installation", {}, buttons::ok, icon::stop);
    return;
  }
  yahoomail(msg(), mail_settings::from(sv_.ini), f.sender, sv_.cred.reveal(f.password), f.address,
            feedback_subject(name), feedback_text(u.message->toPlainText().toStdString(), name),
            u.attach->text().toStdString(), 2);
}

online::online(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      set_(remote_settings::from(sv.ini, base::program_folder())),
      ui_(std::make_unique<Ui::online>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.first->setText(QString::fromStdString(set_.first.name));
  u.second->setText(QString::fromStdString(set_.second.name));
  // A program the installation does not name stays off.
  u.first->setEnabled(!set_.first.name.empty());
  u.second->setEnabled(!set_.second.name.empty());
  u.first_new->setEnabled(!set_.first.installer.empty());
  u.second_new->setEnabled(!set_.second.installer.empty());
  on_click(u.first, [this] { start_first(); });
  on_click(u.second, [this] { start_second(); });
  on_click(u.first_new, [this] { sv_.host.open_url(set_.first.installer); });
  on_click(u.second_new, [this] { sv_.host.open_url(set_.second.installer); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

online::~online() = default;

void online::start(const remote_program& p) {
  if (const auto exe = installed_at(p)) {
    const std::string dir = std::filesystem::path(*exe).parent_path().string();
    if (!sv_.host.start(*exe, {}, dir))
      msg().box(p.name + " cannot start", {}, buttons::ok, icon::stop);
    return;
  }
  if (msg().box(p.name + " File Not Found, Do You Want To Download It ?", {}, buttons::yes_no,
                icon::question, choice::no) == choice::yes &&
      !p.download.empty())
    sv_.host.open_url(p.download);
}

void online::start_first() { start(set_.first); }

void online::start_second() {
  start(set_.second);
  close();
}

}  // namespace vemo::output::notices
