/*
 * Lets the user choose an ITC-04 period, makes the return for it and opens the file, or opens the
 * portal's login page. period() turns the radio buttons into the value from which make_efile()
 * derives its dates and its file. The results leave through the callbacks in out_, which are
 * tested before use, so an unset one is skipped.
 */
#include "gst/reports/forms/gsttc4.h"

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ui_gsttc4.h"

namespace vemo::gst {

gsttc4::gsttc4(platform::program& prog, table::session& s, report_outputs out, std::string portal,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      portal_(base::alltrim(portal)),
      ui_(std::make_unique<Ui::gsttc4>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"chlmst", "chldata", "actmst", "items"});
  // The root is brought to backslashes and loses its trailing ones, so that the text added next
  // supplies exactly one separator: "C:/" becomes "C:" and then "C:\GST-EFILE\".
  std::string root = base::drive_root().string();
  for (char& c : root)
    if (c == '/') c = '\\';
  while (!root.empty() && root.back() == '\\') root.pop_back();
  u.path->setText(QString::fromStdString("PATH : " + root + "\\GST-EFILE\\" +
                                         base::alltrim(ctx().company.org_name) + "\\" +
                                         base::alltrim(ctx().year.org_fy) + "\\"));
  u.upload->setEnabled(!portal_.empty());
  on_click(u.make, [this] { make_efile(); });
  on_click(u.upload, [this] { upload(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

// Defined here, where ui_gsttc4.h is included, because the unique_ptr needs the complete Ui type
// to delete it and the header only declares it.
gsttc4::~gsttc4() = default;

itc04_period gsttc4::period() const {
  const auto& u = *ui_;
  if (u.qtr1->isChecked()) return itc04_period::qtr1;
  if (u.qtr2->isChecked()) return itc04_period::qtr2;
  if (u.qtr3->isChecked()) return itc04_period::qtr3;
  if (u.qtr4->isChecked()) return itc04_period::qtr4;
  if (u.half2->isChecked()) return itc04_period::half2;
  if (u.yearly->isChecked()) return itc04_period::yearly;
  // The first half-year is the fallback, so it also applies when no button is checked.
  return itc04_period::half1;
}

void gsttc4::make_efile() {
  const itc04_span span = itc04_dates(period(), ctx().year.org_fy);
  // The period's dates go into the shared context before make_itc04() receives that context.
  ctx().doc.fdt = span.from;
  ctx().doc.tdt = span.to;
  msg().notice("Please Wait Exporting Data");
  msg().notice("Please Wait Exporting Company Information");
  const auto file = make_itc04(s_, ctx(), period());
  if (out_.show) out_.show(file.string());
}

void gsttc4::upload() {
  // The button is off without a portal, but upload() is public and can be called directly, so it
  // tests again.
  if (portal_.empty() || !out_.browse) return;
  std::string site = portal_;
  while (!site.empty() && site.back() == '/') site.pop_back();
  out_.browse(site + "/services/login");
}

}  // namespace vemo::gst
