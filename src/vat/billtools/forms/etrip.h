#pragma once
// `etrip` "E-Trip for Intra-State Sale(Witnin Punjab )  & VAT-12A": the despatch
// details of the bill on screen (billmst's current row, its party on actmst),
// stored by each button as etrip.h says. "Login to E-Trip" opens the portal's
// page in a browser, fills the login page with the company's TIN and stored
// password, then fills the entry page in passes on the event loop's timer while
// the form waits; "VAT-12A" previews the layout `form12a`; "Close" closes.
// Nothing is ever submitted, and the password is typed only into the page.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/browser/webdriver.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class etrip;
}

namespace vemo::vat::billtools {

struct etrip_outputs {
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  // A browser window's driver; throws base::failure when none can be started.
  std::function<std::unique_ptr<platform::browser::browser>()> browser;
  std::string address;   // the E-Trip page (a setting; empty: not set)
  std::string password;  // the company's stored portal password, in clear
  std::chrono::milliseconds pause{500};
  int passes = 29;
  std::chrono::seconds ready_limit{30};
};

class etrip : public platform::form {
  Q_OBJECT
 public:
  etrip(platform::program& prog, table::session& s, etrip_outputs out, QWidget* parent = nullptr);
  ~etrip() override;
  Ui::etrip& ui() { return *ui_; }

  void trade_list();
  void login();
  void vat12a();
  void close_form();

 private:
  void save(int button);
  // Waits on the event loop until the page is loaded; false after the limit.
  bool wait_ready(platform::browser::browser& b);
  void pause();

  table::session& s_;
  etrip_outputs out_;
  std::unique_ptr<Ui::etrip> ui_;
  std::string tradcd_;
  std::unique_ptr<platform::browser::browser> browser_;
};

}  // namespace vemo::vat::billtools
