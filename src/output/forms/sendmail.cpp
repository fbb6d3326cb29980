/*
 * Fills the mail form from the opening fields and the remembered mailbox, checks what was typed
 * and passes the mail on. The constructor wires every button and box; the work is in the public
 * methods, which read the boxes afresh when called. Two tables are shared with the session: stamp
 * holds the mailbox, and actmst gives recipients and takes back an address. party_list leaves
 * actmst on the chosen party, and save_for_correspondence writes to the row actmst stands on, so
 * the order of these two decides whose record is changed.
 */
#include "output/forms/sendmail.h"

#include <QFileDialog>
#include <QFontDatabase>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_sendmail.h"

namespace vemo::output {

namespace {

using runtime::buttons;
using runtime::icon;
using table::value;

// Trimmed at both ends, so a box holding only blanks counts as empty in the checks below.
std::string text(QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

sendmail::sendmail(platform::program& prog, platform::services& sv, const mail_fields& fields,
                   std::function<std::string()> pick_file, QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      set_(mail_settings::from(sv.ini)),
      pick_file_(std::move(pick_file)),
      ui_(std::make_unique<Ui::sendmail>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.ypswd->setStyleSheet("lineedit-password-character: 35");  // shown as "#"
  // The table is optional here: without it, a row or the ymail column, both boxes stay as the form
  // made them. remember() opens it with data::open instead, because it has to write.
  if (table::area* st = data::open_if_exists(sv_.session, "stamp")) {
    st->go_top();
    if (!st->eof() && st->column("ymail") >= 0) {
      u.ymail->setText(platform::shown(base::rtrim(st->get("ymail").text()), *st));
      u.ypswd->setText(QString::fromStdString(sv_.cred.reveal(st->get("ypswd").text())));
    }
  }
  u.to->setText(QString::fromStdString(fields.to));
  u.attach->setText(QString::fromStdString(fields.attachments));
  u.subject->setText(QString::fromStdString(fields.subject));
  u.message->setPlainText(QString::fromStdString(fields.text));
  // Opened without a recipient, the form keeps the message locked until the check on the To box
  // passes and enables it.
  u.message->setEnabled(!fields.to.empty());
  // Called by hand because the textChanged connection is made only further down, after the box was
  // filled.
  recipient_changed();
  // Typed letters become capitals.
  on(u.subject, &QLineEdit::textEdited, [this](const QString& t) {
    // setText puts the cursor at the end, so its place is saved and put back: a "b" typed into
    // "AC" after the A gives "ABC" with the cursor still at 2. setText does not emit textEdited,
    // so this handler does not call itself.
    if (t == t.toUpper()) return;
    const int at = ui_->subject->cursorPosition();
    ui_->subject->setText(t.toUpper());
    ui_->subject->setCursorPosition(at);
  });
  // textChanged also fires for setText, unlike textEdited, so an address filled in by party_list
  // enables Send too.
  on(u.to, &QLineEdit::textChanged, [this](const QString&) { recipient_changed(); });
  on(u.autosender, &QCheckBox::toggled, [this](bool on) {
    ui_->ymail->setEnabled(!on);
    ui_->ypswd->setEnabled(!on);
  });

  // The only one of the three checks that returns false. Those of ymail and ypswd show their
  // message and return true, and send() tests the boxes again.
  field(u.to, {[this](Qt::Key) {
                 if (text(ui_->to).empty()) {
                   msg().box("Enter email id to Whom send", {}, buttons::ok);
                   return false;
                 }
                 ui_->message->setEnabled(true);
                 return true;
               },
               {},
               true});
  field(u.ymail, {[this](Qt::Key key) {
                    // Only Return brings the message; any other key passes an empty box in
                    // silence.
                    if (key == Qt::Key_Return && text(ui_->ymail).empty())
                      msg().box("Please Enter Valid  Email ID", {}, buttons::ok, icon::stop);
                    return true;
                  },
                  {},
                  true});
  field(u.ypswd, {[this](Qt::Key) {
                    if (text(ui_->ypswd).empty())
                      msg().box("Please Enter Yahoo Email ID Password ", {}, buttons::ok,
                                icon::stop);
                    return true;
                  },
                  {},
                  true});
  on_click(u.send, [this] { send(); });
  on_click(u.remember, [this] { remember(); });
  on_click(u.savemail, [this] { save_for_correspondence(); });
  on_click(u.aclist, [this] { party_list(); });
  on_click(u.attachment, [this] { attach_file(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

sendmail::~sendmail() = default;

void sendmail::recipient_changed() { ui_->send->setEnabled(!ui_->to->text().trimmed().isEmpty()); }

// The first check that fails shows its message and ends the call, so nothing is sent. With
// autosender ticked the two mailbox boxes are not looked at: address and password come from the
// settings, and that password is revealed only here.
void sendmail::send() {
  auto& u = *ui_;
  const bool system = u.autosender->isChecked();
  if (!system && text(u.ymail).empty()) {
    msg().box("Please Enter Valid Email ID", {}, buttons::ok, icon::stop);
    return;
  }
  if (!system && text(u.ypswd).empty()) {
    msg().box("Please Enter  Email ID Password ", {}, buttons::ok, icon::stop);
    return;
  }
  if (text(u.to).empty()) {
    msg().box("Please Enter email id where it to sent", {}, buttons::ok, icon::stop);
    return;
  }
  const std::string sender = system ? set_.sender : text(u.ymail);
  const std::string password = system ? sv_.cred.reveal(set_.password) : text(u.ypswd);
  yahoomail(msg(), set_, sender, password, text(u.to), text(u.subject),
            u.message->toPlainText().toStdString(), u.attach->text().toStdString(), 3);
}

void sendmail::remember() {
  table::area& st = data::open(sv_.session, "stamp");
  st.go_top();
  // replace needs a row to write to, so an empty table gets its first one.
  if (st.eof()) st.append_blank();
  // stored and protect are the counterparts of shown and reveal in the constructor; change them in
  // pairs, or the next opening cannot read back what was saved.
  st.replace({{"ymail", value(platform::stored(ui_->ymail->text().trimmed(), st))},
              {"ypswd", value(sv_.cred.protect(text(ui_->ypswd)))}});
  st.flush();
  msg().alert("Your Email-ID and Password Save");
}

void sendmail::save_for_correspondence() {
  // Uses actmst only if the session already has it open; at its end there is no row to write, and
  // nothing happens.
  table::area* act = sv_.session.find("actmst");
  if (!act || act->eof()) return;
  act->replace("am_email2", value(platform::stored(ui_->to->text().trimmed(), *act)));
  act->flush();
}

void sendmail::party_list() {
  table::area& act = data::open(sv_.session, "actmst");
  data::set_order(act, "act_name");
  std::vector<platform::choice> rows;
  // Filled in step with `rows`: the third party listed has its record number in recnos[2],
  // whatever rows the filter left out between.
  std::vector<uint32_t> recnos;
  act.scan([&](table::area& a) {
    const std::string type = base::alltrim(a.get("am_type").text());
    if (type != "1004" && type != "0602") return;
    rows.push_back(
        {QString::fromStdString(base::padr(base::rtrim(a.get("am_name").text()), 35) + " | " +
                                base::padr(base::rtrim(a.get("am_email").text()), 25))});
    recnos.push_back(a.recno());
  });
  platform::choice_list list(prog(), "List of Party", rows, 0, this);
  // The columns are lined up with blanks (name to 35, then " | ", then the address), which holds
  // only in a fixed-width font.
  list.list()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const auto chosen = list.choose();
  if (!chosen) return;
  // The scan has moved the table, so it is put on the chosen record before the address is read.
  act.go(recnos[static_cast<size_t>(*chosen)]);
  ui_->to->setText(platform::shown(base::rtrim(act.get("am_email").text()), act));
}

void sendmail::attach_file() {
  std::string file =
      pick_file_ ? pick_file_()
                 : QFileDialog::getOpenFileName(this, "Select File you want to Send", {}, "*.*")
                       .toStdString();
  // An empty answer keeps the attachment already in the box; a chosen file replaces it.
  if (!file.empty()) ui_->attach->setText(QString::fromStdString(file));
}

}  // namespace vemo::output
