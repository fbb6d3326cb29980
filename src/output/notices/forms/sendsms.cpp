#include "output/notices/forms/sendsms.h"

#include <QPlainTextEdit>
#include <QPointer>

#include "base/text.h"
#include "data/open.h"
#include "output/notices/sms.h"
#include "ui_sendsms.h"
#include "ui_smsetup.h"

namespace vemo::output::notices {

namespace {

using runtime::buttons;
using runtime::icon;
using table::value;

std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

sendsms::sendsms(platform::program& prog, platform::services& sv, const std::string& kind,
                 QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      kind_(base::alltrim(kind)),
      ui_(std::make_unique<Ui::sendsms>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The gateway account is the administrator's to change, for every kind.
  u.setup->setVisible(base::upper(base::alltrim(ctx().user.user_name)) == "ADMINISTRATOR");
  load_account();
  const auto d = compose_sms(sv_.session, msg(), sv_.cred, kind_);
  if (!d) {
    composed_ = false;
  } else {
    u.mobile->setText(q(d->mobile));
    u.tid->setText(q(d->template_id));
    u.message->setPlainText(q(d->text));
  }
  on_click(u.send, [this] { send(); });
  on_click(u.close, [this] { close(); });
  on_click(u.setup, [this] { open_setup(); });
  set_cancel(u.close);
}

sendsms::~sendsms() = default;

void sendsms::load_account() {
  const sms_settings a = read_sms(sv_.session, sv_.cred);
  ui_->smsuser->setText(q(a.user));
  ui_->smspswd->setText(q(a.password));
  ui_->smsid->setText(q(a.sender));
}

void sendsms::open_setup() {
  QPointer<smsetup> f = new smsetup(prog(), sv_, this);
  f->launch();
  delete f.data();
  load_account();
}

void sendsms::send() {
  auto& u = *ui_;
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {u.smsuser, "User Name Empty"}, {u.smspswd, "Password Empty"}, {u.smsid, "Sender ID Empty"}};
  for (const auto& [box, message] : boxes)
    if (text(box).empty()) {
      msg().box(message, {}, buttons::ok);
      return;
    }
  if (text(u.mobile).empty()) {
    msg().box("Mobile No. Empty", {}, buttons::ok);
    u.mobile->setFocus();
    return;
  }
  if (table::area* s2 = data::open_if_exists(sv_.session, "setup2");
      s2 && s2->column("smst1") >= 0) {
    s2->go_top();
    if (s2->eof()) s2->append_blank();
    s2->replace("smst1", value(text(u.tid)));
    s2->flush();
  }
  sms_settings account;
  account.user = text(u.smsuser);
  account.password = text(u.smspswd);
  account.sender = text(u.smsid);
  const gateway_result r = gateway_get(
      sv_.ini.text("sms/endpoint"), sms_path,
      sms_query(account, text(u.mobile), text(u.tid), u.message->toPlainText().toStdString()));
  if (!r.ok) {
    msg().box("SMS Not Send : " + r.error, {}, buttons::ok, icon::stop);
    return;
  }
  if (kind_ == "S") {
    table::area& bill = data::open(sv_.session, "billmst");
    if (!bill.eof() && bill.column("smsyn") >= 0) {
      bill.replace("smsyn", value("Y"));
      bill.flush();
    }
  }
  msg().box("SMS SEND", {}, buttons::ok);
  close();
}

smsetup::smsetup(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::smsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const sms_settings v = read_sms(sv_.session, sv_.cred);
  u.smsuser->setText(q(v.user));
  u.smspswd->setText(q(v.password));
  u.smsid->setText(q(v.sender));
  u.smsrem->setText(q(v.note));
  u.smsoth->setText(q(v.others));
  u.autosms->setChecked(v.autosms);
  u.smstpt->setChecked(v.transport);
  u.smsbal->setChecked(v.balance);
  u.smsagt->setChecked(v.agent);
  on_click(u.save, [this] { save(); });
  // Esc saves too: the form has no way out without saving.
  set_cancel(u.save);
}

smsetup::~smsetup() = default;

void smsetup::save() {
  auto& u = *ui_;
  sms_settings v;
  v.user = text(u.smsuser);
  v.password = text(u.smspswd);
  v.sender = text(u.smsid);
  v.note = text(u.smsrem);
  v.others = u.smsoth->text().toStdString();
  v.autosms = u.autosms->isChecked();
  v.transport = u.smstpt->isChecked();
  v.balance = u.smsbal->isChecked();
  v.agent = u.smsagt->isChecked();
  write_sms(sv_.session, sv_.cred, v);
  close();
}

}  // namespace vemo::output::notices
