#pragma once
// `itemgst` "Item-Wise With GST Sale report": the period, all or the marked
// item groups (the group list `grplist`, Alt+T), the notes box and the output:
// the preview window, \xlsfile\itemgst.pdf or \xlsfile\itemgst.xlsx, from the
// layout `itemgst` over the cursor topitem (gst/reports/itemgst.h). Modal;
// stays open for further runs until "Close" (Esc).
#include <memory>

#include "gst/reports/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itemgst;
}

namespace vemo::gst {

class itemgst_form : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table and opens actmst, items, grp_mst, billdata and
  // billmst (order imvrnum).
  itemgst_form(platform::program& prog, table::session& s, report_outputs out,
               QWidget* parent = nullptr);
  ~itemgst_form() override;
  Ui::itemgst& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // "Selective": every mark blanked, then the group list for Alt+T.
  void choose_selective();
  void preview();

 private:
  table::session& s_;
  report_outputs out_;
  std::unique_ptr<Ui::itemgst> ui_;
};

}  // namespace vemo::gst
