#pragma once
// WhatsApp forms: `whatsmsg` ("Whatsapp Messages") sends a share link with a
// message and a footer through the gateway; `watset` ("Whatsapp Setting") keeps
// the token and the folders in `stamp`. Both modal; Esc is "Exit" / "Cancel".
#include <memory>

#include "output/notices/whatsapp.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class whatsmsg;
class watset;
}  // namespace Ui

namespace vemo::output::notices {

class whatsmsg : public platform::form {
  Q_OBJECT
 public:
  whatsmsg(platform::program& prog, platform::services& sv, const whatsapp_target& target,
           QWidget* parent = nullptr);
  ~whatsmsg() override;
  Ui::whatsmsg& ui() { return *ui_; }

  void send();
  void exit();
  void paste_link();
  void get_link();

 protected:
  void done(int r) override;

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::whatsmsg> ui_;
};

class watset : public platform::form {
  Q_OBJECT
 public:
  watset(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~watset() override;
  Ui::watset& ui() { return *ui_; }

  void save();

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::watset> ui_;
};

// Runs the sending protocol of `job` and, when the PDF is in place, the form
// `whatsmsg` in front of `caller`'s window.
void run_whatsapp(platform::program& p, platform::services& sv, QWidget* caller,
                  const whatsapp_job& job);
void run_whatest(platform::program& p, platform::services& sv, QWidget* caller,
                 const whatest_job& job);

}  // namespace vemo::output::notices
