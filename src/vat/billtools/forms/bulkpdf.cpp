/*
 * Asks for a range of bill numbers, a copy and a naming choice, and hands them as one request to
 * the bulk PDF run. The constructor proposes the range from the two ends of the sale list and puts
 * the list back on its row. make_pdfs checks the range, picks one of two runs by a setting and
 * closes the form afterwards.
 */
#include "vat/billtools/forms/bulkpdf.h"

#include <QLineEdit>

#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/field_entry.h"
#include "ui_bulkpdf.h"
#include "vat/billtools/bulkinv.h"

namespace vemo::vat::billtools {

namespace {

long typed_number(const QLineEdit* e) {
  return static_cast<long>(
      platform::field_entry::number_of(e->text()).value_or(base::decimal()).to_ll());
}

// An empty or unlisted kind gets the VAT heading.
const char* heading_of(std::string_view kind) {
  if (kind == "R") return "RETAIL INVOICE";
  if (kind == "S") return "SERVICE INVOICE";
  if (kind == "E") return "EXPORT INVOICE";
  if (kind == "C") return "COUNTER SALE";
  return "VAT INVOICE";
}

long number_of(const table::area& a) {
  // With no decimals left, the units are the whole number itself: 125.00 gives 125.
  return static_cast<long>(a.number("num").rescale(0).units());
}

}  // namespace

bulkpdf::bulkpdf(platform::program& prog, table::session& s, gst::print_rules rules,
                 gst::pdf_writer pdf, QWidget* parent)
    : form(prog, parent),
      s_(s),
      rules_(std::move(rules)),
      pdf_(std::move(pdf)),
      ui_(std::make_unique<Ui::bulkpdf>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  const std::string folder = bulk_folder();
  u.title->setText(heading_of(base::alltrim(ctx().doc.vr)));
  u.location->setText("PDF File Location:  " + QString::fromStdString(folder));
  // "To" from the list's first row, "Invoice From" from its last.
  table::area& list = s_.select("salelst");
  // Zero marks a list that stood at its end, where there is no row to go back to. An empty list
  // leaves both proposed numbers at 0.
  const uint32_t keep = list.eof() ? 0 : list.recno();
  long first = 0, last = 0;
  list.go_top();
  if (!list.eof()) first = number_of(list);
  list.go_bottom();
  if (!list.eof()) last = number_of(list);
  if (keep) list.go(keep);
  // This counts on the list running from high to low: first row 250 and last row 1 propose 1 to
  // 250. In the opposite order the proposal would be refused by make_pdfs until retyped.
  u.from->setText(QString::number(last));
  u.to->setText(QString::number(first));
  on_click(u.btnpdf, [this] { make_pdfs(); });
  on_click(u.btnexit, [this] { reject(); });
}

bulkpdf::~bulkpdf() = default;

int bulkpdf::copy() const {
  const auto& u = *ui_;
  // With none of the three boxes checked it is the first copy.
  return u.second->isChecked() ? 2 : u.third->isChecked() ? 3 : u.fourth->isChecked() ? 4 : 1;
}

void bulkpdf::make_pdfs() {
  bulk_request r;
  r.from = typed_number(ui_->from);
  r.to = typed_number(ui_->to);
  // Equal ends pass as a range of one number; a reversed range leaves the form open for
  // correction.
  if (r.to < r.from) {
    msg().box("Invalid Invoice Range ", "", runtime::buttons::ok);
    return;
  }
  r.copy = copy();
  r.party_name = ui_->ptynm->isChecked();
  if (base::upper(base::alltrim(data::setting(s_, "printset", "mul_tax"))) == "N")
    bulkinv(s_, ctx(), msg(), r, rules_, pdf_);
  else
    bulkinv2(s_, ctx(), msg(), r, rules_, pdf_);
  accept();
}

}  // namespace vemo::vat::billtools
