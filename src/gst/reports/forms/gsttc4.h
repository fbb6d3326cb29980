#pragma once
// `gsttc4` "GST RETURN ITC-04 (JOB WORK)": the period choice, "Make E-file"
// (the filled return, gst/reports/itc04.h, opened with the spreadsheet program)
// and "Upload GST Site" (the portal's login page: the setting `portal` + the
// path "/services/login"; off while the setting is empty). Modal, on top.
#include <memory>
#include <string>

#include "gst/reports/forms/report_outputs.h"
#include "gst/reports/itc04.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gsttc4;
}

namespace vemo::gst {

class gsttc4 : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table and opens chlmst, chldata, actmst and items.
  gsttc4(platform::program& prog, table::session& s, report_outputs out, std::string portal,
         QWidget* parent = nullptr);
  ~gsttc4() override;
  Ui::gsttc4& ui() { return *ui_; }

  itc04_period period() const;
  void make_efile();
  void upload();

 private:
  table::session& s_;
  report_outputs out_;
  std::string portal_;
  std::unique_ptr<Ui::gsttc4> ui_;
};

}  // namespace vemo::gst
