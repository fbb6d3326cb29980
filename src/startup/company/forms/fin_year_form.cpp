/*
 * Runs the financial year form: the text typed is checked by year_refusal and then handed to
 * make_year, whose outcome is shown in one alert before the form closes.
 */
#include "startup/company/forms/fin_year_form.h"

#include "startup/company/new_year.h"
#include "ui_fin_year.h"

namespace vemo::startup {

fin_year::fin_year(platform::program& prog, services& sv, std::string org_code)
    : form(prog), sv_(sv), org_code_(std::move(org_code)), ui_(std::make_unique<Ui::fin_year>()) {
  ui_->setupUi(this);
  field(ui_->year, {[this](Qt::Key key) {
                      if (key != Qt::Key_Return && key != Qt::Key_Enter) return true;
                      return enter_year();
                    },
                    {},
                    true});
  // In Qt click() does nothing on a disabled button, so Exit is enabled first.
  bind(QKeyCombination(Qt::Key_Escape), [this] {
    ui_->exit->setEnabled(true);
    ui_->exit->click();
  });
  on_click(ui_->exit, [this] { close(); });
  ui_->year->setFocus();
  ui_->year->setCursorPosition(0);
}

fin_year::~fin_year() = default;

bool fin_year::enter_year() {
  std::string year = platform::stored(ui_->year->text(), platform::program_codepage());
  std::string why = year_refusal(sv_.session, org_code_, year);
  if (!why.empty()) {
    msg().alert(why);
    return false;
  }
  hide();
  // make_year parses the digits without checking them, so year_refusal must have passed the same
  // text before; an empty result means success.
  why = make_year(sv_.session, org_code_, year, msg());
  msg().alert(why.empty() ? "Financial Year " + year + " Created" : why);
  close();
  return true;
}

}  // namespace vemo::startup
