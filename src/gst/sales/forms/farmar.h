#pragma once
// `farmar` "Farmer Information": the farmer's name and two address lines of a
// bill, held by the calling totals form until its posting stores them. The
// fields open on the caller's values; "Close" (also Esc) copies them back.
#include <memory>
#include <string>

#include "base/codepage.h"
#include "platform/forms/form.h"

namespace Ui {
class farmar;
}

namespace vemo::gst {

// The caller's farmer lines, as table bytes of code page `cp`.
struct farmer_lines {
  std::string& farm1;
  std::string& farm2;
  std::string& farm3;
  base::codepage cp;
};

// Not bound: the fields are the caller's farmer lines, not a row.
class farmar : public platform::form {
  Q_OBJECT

 public:
  farmar(platform::program& prog, farmer_lines lines, QWidget* parent = nullptr);
  ~farmar() override;

  void close_dialog();
  Ui::farmar& ui() { return *ui_; }

 private:
  farmer_lines lines_;
  std::unique_ptr<Ui::farmar> ui_;
};

}  // namespace vemo::gst
