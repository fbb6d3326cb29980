#pragma once
// `ltrhead`, "Letter Head Print": a letter on the company's letter head in one
// of four styles or onto pre-printed paper, to the preview or to
// \xlsfile\ltrhead.pdf. Header, footer and detail switches are kept in `setup`,
// the letter and the style in `stamp`. Modal and maximised; Esc is "Close".
#include <memory>
#include <string>

#include "output/notices/forms/outputs.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ltrhead;
}

namespace vemo::output::notices {

// Not bound: switches are check boxes and the letter a multi-line box (read_letter()).
class ltrhead : public platform::form {
  Q_OBJECT
 public:
  ltrhead(platform::program& prog, platform::services& sv, report_outputs out,
          QWidget* parent = nullptr);
  ~ltrhead() override;
  Ui::ltrhead& ui() { return *ui_; }

  void preview();
  void close_form();
  // The chosen style: 1 to 4, 5 for pre-printed paper, 0 for none.
  int style() const;

 private:
  platform::services& sv_;
  report_outputs out_;
  std::unique_ptr<Ui::ltrhead> ui_;
};

}  // namespace vemo::output::notices
