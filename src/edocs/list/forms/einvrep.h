#pragma once
// "E-invoice List": the period, list type, party and documents of the
// e-invoice list, and its output through the layout `einvrep` to the preview or
// \xlsfile\einvrep.pdf, or of the list cursor to \xlsfile\einvrep.xlsx.
#include <memory>
#include <optional>

#include "base/date.h"
#include "edocs/list/einvrep.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"

namespace Ui {
class einvrep;
}

namespace vemo::edocs {

class einvrep_form : public platform::form {
  Q_OBJECT
 public:
  einvrep_form(platform::program& prog, table::session& s, gst::print_outputs out,
               QWidget* parent = nullptr);
  ~einvrep_form() override;
  Ui::einvrep& ui() { return *ui_; }

  // 'S' preview, 'D' PDF file, 'X' workbook.
  void run(char output);
  const std::string& party() const { return selpty_; }
  // The options of the last run.
  const einvrep_options& options() const { return last_; }

 private:
  std::optional<base::date> typed(const class QLineEdit* e) const;
  bool from_left(Qt::Key key);
  bool to_left(Qt::Key key);
  void pick_party();

  std::unique_ptr<Ui::einvrep> ui_;
  table::session& s_;
  gst::print_outputs out_;
  std::string selpty_;
  einvrep_options last_;
};

}  // namespace vemo::edocs
