#include "output/notices/forms/whatsapp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "base/text.h"
#include "output/notices/forms/launch.h"
#include "platform/forms/table_text.h"
#include "ui_watset.h"
#include "ui_whatsmsg.h"

namespace vemo::output::notices {

namespace {

using runtime::buttons;
using runtime::icon;

std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

whatsmsg::whatsmsg(platform::program& prog, platform::services& sv, const whatsapp_target& target,
                   QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::whatsmsg>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.tomob->setText(QString::fromStdString(clean_mobile(target.tomob)));
  u.flnm->setText(QString::fromStdString(target.flnm));
  const whatsapp_settings w = read_whatsapp(sv_.session, sv_.cred);
  const std::string footer =
      w.footer.empty() ? "From : " + base::alltrim(ctx().company.org_name) : w.footer;
  u.footer->setText(QString::fromStdString(footer));
  on_click(u.send, [this] { send(); });
  on_click(u.exit, [this] { exit(); });
  on_click(u.pastelink, [this] { paste_link(); });
  on_click(u.getlink, [this] { get_link(); });
  set_cancel(u.exit);
}

whatsmsg::~whatsmsg() = default;

void whatsmsg::done(int r) {
  // However the form closes, the document forms' WhatsApp switch goes off.
  ctx().output.sendwhat = false;
  form::done(r);
}

void whatsmsg::exit() { close(); }

void whatsmsg::paste_link() { ui_->link->setText(QGuiApplication::clipboard()->text()); }

void whatsmsg::get_link() {
  const std::string path = read_whatsapp(sv_.session, sv_.cred).path;
  if (!path.empty() && sv_.host.open_url) sv_.host.open_url(path);
}

void whatsmsg::send() {
  auto& u = *ui_;
  if (text(u.tomob).empty()) {
    msg().box("Enter Receiver Mobile No.", {}, buttons::ok);
    u.tomob->setFocus();
    return;
  }
  if (text(u.link).empty()) {
    msg().box("Enter File Path Link", {}, buttons::ok);
    return;
  }
  const whatsapp_settings w = read_whatsapp(sv_.session, sv_.cred);
  const gateway_result r =
      gateway_get(sv_.ini.text("whatsapp/endpoint"), whatsapp_path,
                  whatsapp_query(w.token, text(u.tomob), text(u.link),
                                 u.message->toPlainText().toStdString(), text(u.footer)));
  if (!r.ok) {
    msg().box("Message Not Send : " + r.error, {}, buttons::ok, icon::stop);
    return;
  }
  msg().box("Message Send", {}, buttons::ok);
  close();
}

watset::watset(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::watset>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const whatsapp_settings w = read_whatsapp(sv_.session, sv_.cred);
  u.what_token->setText(QString::fromStdString(w.token));
  u.what_local->setText(QString::fromStdString(w.local));
  u.what_path->setText(QString::fromStdString(w.path));
  u.what_mob->setText(QString::fromStdString(w.mobile));
  u.what_foot->setText(QString::fromStdString(w.footer));
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
}

watset::~watset() = default;

void watset::save() {
  auto& u = *ui_;
  const std::pair<QLineEdit*, const char*> required[] = {{u.what_mob, "Enter Sender Mobile No"},
                                                         {u.what_path, "Enter File Store Path"},
                                                         {u.what_token, "Enter Whatsapp token"}};
  for (const auto& [box, message] : required)
    if (text(box).empty()) {
      msg().box(message, {}, buttons::ok);
      box->setFocus();
      return;
    }
  whatsapp_settings w;
  w.token = text(u.what_token);
  w.local = base::rtrim(u.what_local->text().toStdString());
  w.path = text(u.what_path);
  w.mobile = base::rtrim(u.what_mob->text().toStdString());
  w.footer = base::rtrim(u.what_foot->text().toStdString());
  write_whatsapp(sv_.session, sv_.cred, w);
  close();
}

void run_whatsapp(platform::program& p, platform::services& sv, QWidget* caller,
                  const whatsapp_job& job) {
  if (auto t = prepare_whatsapp(sv.session, p.msg(), sv.cred, job))
    launch_modal(new whatsmsg(p, sv, *t), caller);
}

void run_whatest(platform::program& p, platform::services& sv, QWidget* caller,
                 const whatest_job& job) {
  if (auto t = prepare_whatest(sv.session, p.msg(), sv.cred, job))
    launch_modal(new whatsmsg(p, sv, *t), caller);
}

}  // namespace vemo::output::notices
