#pragma once
// `hundiltr`, "Hundi Letter": the hundi letter and the bank letter of a bill sent
// for collection through the bank (`im_hndyn` "Y"), found by the kind and number
// typed (in the caller's series when printset.mul_sr is "Y"), each previewed with
// its layout (`hundi1`, `bankltr1` in the place of `hundi`, `bankltr` when present)
// with the bill's and the party's values and the net amount in figures and words.
#include <memory>

#include "gst/side/forms/documents_forms.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class hundiltr;
}

namespace vemo::gst::side {

// Not bound: a print prompt; the bill's kind and number only start it.
class hundiltr : public platform::form {
  Q_OBJECT
 public:
  hundiltr(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent = nullptr);
  ~hundiltr() override;
  Ui::hundiltr& ui() { return *ui_; }
  bool kind_left();
  // "hundi" or "bankltr".
  void letter(const std::string& layout);

 private:
  table::session& s_;
  doc_outputs out_;
  std::unique_ptr<Ui::hundiltr> ui_;
};

}  // namespace vemo::gst::side
