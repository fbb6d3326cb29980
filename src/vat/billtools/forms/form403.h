#pragma once
// `form403` "Form Gujrat 403 Xls Format": the Form 403 details of the bill on
// screen (the current row of billmst), saved into that row, then written into a
// copy of the state's workbook or previewed as the layout `form403`. The check
// post and the district can only be left holding an entry of their lists.
#include <functional>
#include <string>

#include "platform/forms/line_dialog.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class form403;
}

namespace vemo::vat::billtools {

// What the dialog hands to the desktop.
struct form403_outputs {
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  std::function<void(const std::string& file)> show;       // the filled workbook
  std::function<void(const std::string& address)> browse;  // the state's web site
};

class form403 : public platform::line_dialog_of<Ui::form403> {
  Q_OBJECT
 public:
  // `site`: the state tax department's web address ("": the link is off).
  form403(platform::program& prog, table::session& s, form403_outputs out, std::string site,
          QWidget* parent = nullptr);

  // The nine fields into the bill's row, in one write.
  void save();
  // "Save & xls File": saved, the workbook copy filled and shown; the dialog stays.
  void save_xls();
  // "Save & Preview": saved, the layout previewed, the dialog closed.
  void save_preview();
  void open_site();

 private:
  // The field holds the first entry of `list` beginning with its text, or the
  // entry chosen from the list.
  void pick(QLineEdit* e, const std::vector<std::string>& list, const char* title);

  table::session& s_;
  form403_outputs out_;
  std::string site_;
};

}  // namespace vemo::vat::billtools
