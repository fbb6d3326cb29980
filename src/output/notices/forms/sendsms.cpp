#include "output/notices/forms/sendsms.h"

#include <QPlainTextEdit>
#include <QPointer>

#include "base/text.h"
#include "data/open.h"
#include "output/notices/sms.h"
#include "platform/forms/table_text.h"
#include "ui_sendsms.h"
#include "ui_smsetup.h"

namespace vemo::output::notices {

namespace {

using runtime::buttons;
using runtime::icon;
using table::value;

std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }
// A field's text, trimmed, as the bytes of a table of code page `cp`.
std::string typed(const QLineEdit* e, base::codepage cp) {
  return base::alltrim(platform::stored(e->text(), cp));
}
// The code page of `name` when it is open (the program's otherwise).
base::codepage codepage(table::session& s, const char* name) {
  table::area* a = s.find(name);
  return a ? platform::codepage_of(*a) : platform::program_codepage();
}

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
    // Composed of the document's text and the setup's.
    const base::codepage cp = codepage(sv_.session, kind_ == "S"   ? "billmst"
                                                    : kind_ == "N" ? "prmst"
                                                                   : "purmst");
    u.mobile->setText(platform::shown(d->mobile, cp));
    u.tid->setText(platform::shown(d->template_id, cp));
    u.message->setPlainText(platform::shown(d->text, cp));
  }
  on_click(u.send, [this] { send(); });
  on_click(u.close, [this] { close(); });
  on_click(u.setup, [this] { open_setup(); });
  set_cancel(u.close);
}

sendsms::~sendsms() = default;

void sendsms::load_account() {
  const sms_settings a = read_sms(sv_.session, sv_.cred);
  const base::codepage cp = codepage(sv_.session, "setup");
  ui_->smsuser->setText(platform::shown(a.user, cp));
  ui_->smspswd->setText(platform::shown(a.password, cp));
  ui_->smsid->setText(platform::shown(a.sender, cp));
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
    s2->replace("smst1", value(typed(u.tid, platform::codepage_of(*s2))));
    s2->flush();
  }
  sms_settings account;
  const base::codepage cp = codepage(sv_.session, "setup");
  account.user = typed(u.smsuser, cp);
  account.password = typed(u.smspswd, cp);
  account.sender = typed(u.smsid, cp);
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
  const base::codepage cp = codepage(sv_.session, "setup");
  u.smsuser->setText(platform::shown(v.user, cp));
  u.smspswd->setText(platform::shown(v.password, cp));
  u.smsid->setText(platform::shown(v.sender, cp));
  u.smsrem->setText(platform::shown(v.note, cp));
  u.smsoth->setText(platform::shown(v.others, cp));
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
  const base::codepage cp = codepage(sv_.session, "setup");
  v.user = typed(u.smsuser, cp);
  v.password = typed(u.smspswd, cp);
  v.sender = typed(u.smsid, cp);
  v.note = typed(u.smsrem, cp);
  v.others = platform::stored(u.smsoth->text(), cp);
  v.autosms = u.autosms->isChecked();
  v.transport = u.smstpt->isChecked();
  v.balance = u.smsbal->isChecked();
  v.agent = u.smsagt->isChecked();
  write_sms(sv_.session, sv_.cred, v);
  close();
}

}  // namespace vemo::output::notices
