/*
 * Offers the numbers at the two ends of the sale list as a range and hands the typed range, the
 * chosen copy and the PDF writer to bulk_invoice_pdfs. The constructor reads salelst as it stands,
 * so the list has to be built before this form opens. A run ends in accept, an invalid range
 * leaves the form open.
 */
#include "gst/list/forms/bulkgpdf.h"

#include <QLineEdit>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/list/sales_list.h"
#include "platform/forms/field_entry.h"
#include "ui_bulkgpdf.h"

namespace vemo::gst {

namespace {

// Text that does not read as a number counts as 0.
long typed_number(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text()).value_or(base::decimal()).to_ll();
}

const char* title_of(std::string_view kind) {
  if (kind == "G" || kind == "U") return "TAX INVOICE";
  if (kind == "B") return "BILL OF SUPPLY";
  if (kind == "P") return "EXPORT INVOICE";
  return "Invoice From";
}

}  // namespace

bulkgpdf::bulkgpdf(platform::program& prog, table::session& s, pdf_writer pdf, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::bulkgpdf>()), pdf_(std::move(pdf)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  // The closing x is a dummy file name that parent_path drops.
  const std::filesystem::path folder = base::to_host("\\xlsfile\\INVOICE\\x").parent_path();
  std::error_code ec;
  // With ec given, a folder that cannot be made does not throw here and the form still opens.
  std::filesystem::create_directories(folder, ec);
  u.title->setText(title_of(base::alltrim(ctx().doc.vr)));
  u.location->setText("PDF File Location:  " + QString::fromStdString(folder.string()));
  // From the list's last row to its first.
  table::area& list = s_.select("salelst");
  long first = 0, last = 0;
  bool any = false;
  // The scan moves the cursor the sale list's grid shares, so its row is kept and restored below.
  const uint32_t keep = list.recno();
  list.scan([&](table::area& a) {
    // Rows numbered 120, 119, 118 give first 120 and last 118, so From shows 118 and To 120.
    const long n = std::stol(base::round(a.get("num").number(), 0).str(0));
    if (!any) first = n;
    any = true;
    last = n;
  });
  if (keep >= 1 && keep <= list.reccount()) list.go(keep);
  u.from->setText(QString::number(last));
  u.to->setText(QString::number(first));
  on_click(u.btnpdf, [this] { make_pdfs(); });
  on_click(u.btnexit, [this] { reject(); });
}

bulkgpdf::~bulkgpdf() = default;

int bulkgpdf::copy() const {
  const auto& u = *ui_;
  return u.second->isChecked() ? 2 : u.third->isChecked() ? 3 : u.fourth->isChecked() ? 4 : 1;
}

void bulkgpdf::make_pdfs() {
  const long from = typed_number(ui_->from), to = typed_number(ui_->to);
  // Equal ends pass and give a single number.
  if (to < from) {
    msg().box("Invalid Invoice Range ", "", runtime::buttons::ok);
    return;
  }
  bulk_invoice_pdfs(s_, ctx(), msg(), base::alltrim(ctx().doc.vr), base::padr(ctx().doc.invsr, 1),
                    from, to, copy(), pdf_);
  accept();
}

}  // namespace vemo::gst
