#pragma once
// `sendmail`, "Mail Composer Gmail & Yahoo & Rediffmail": a mail from the
// user's own mailbox (remembered in `ymail`/`ypswd` of stamp, the password
// through the credentials layer) or from the installation's default sender, with
// the recipient, attachment(s), subject and message it is opened with. "Send"
// hands it to yahoomail (kind 3) and stays open; Esc is "Close". Modal.
#include <functional>
#include <memory>
#include <string>

#include "output/mail.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class sendmail;
}

namespace vemo::output {

// Not bound: the mailbox password is revealed and stored through the credentials layer.
class sendmail : public platform::form {
  Q_OBJECT
 public:
  // `pick_file` asks for an attachment (Qt's file dialog unless given); empty
  // when none was chosen.
  sendmail(platform::program& prog, platform::services& sv, const mail_fields& fields,
           std::function<std::string()> pick_file = {}, QWidget* parent = nullptr);
  ~sendmail() override;
  Ui::sendmail& ui() { return *ui_; }

  void send();
  void remember();
  void save_for_correspondence();
  void party_list();
  void attach_file();

 private:
  void recipient_changed();

  platform::services& sv_;
  mail_settings set_;
  std::function<std::string()> pick_file_;
  std::unique_ptr<Ui::sendmail> ui_;
};

}  // namespace vemo::output
