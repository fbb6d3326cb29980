/*
 * Turns a stored proforma into a document and sends it to one of the outputs handed in: mail, PDF,
 * preview or printer. The constructor reads saleret once to fill the number; from then on the
 * number in the field decides what is built. screen() and print() both go through document(),
 * which collects the values, points the report at the cursor tmpbill and runs the layout. When no
 * document comes back, the form stays open.
 */
#include "vat/proforma/forms/print3.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/forms/print_checks.h"
#include "gst/print/layouts.h"
#include "gst/sales/post_rows.h"
#include "output/names.h"
#include "platform/report_layout.h"
#include "ui_print3.h"
#include "vat/proforma/perpost.h"
#include "vat/proforma/perprint.h"

namespace vemo::vat {

namespace {

using table::value;

constexpr const char* mail_message = "Open This file in ADOBE READER";

// Makes the folder before giving the path, so that a writer finds it there; a folder that exists
// is no error.
std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// The layout, its variant ending in "1" when present.
std::string proforma_layout() {
  return platform::find_layout(platform::layout_folder(), "performa1") ? "performa1" : "performa";
}

// Empty text, or text that is no int, counts as 0, which is how the "Copy" check refuses both.
int number_in(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

print3::print3(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::print3>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.vr->setText(proforma_kind);
  table::area* sr = s_.find("saleret");
  // saleret may be closed, at its end or on a row of another kind; "Num" is then 0, for which
  // document() gives nothing.
  const bool on = sr && !sr->eof() && is_proforma(s_, *sr);
  u.num->setText(on ? QString::number(sr->number("im_num").to_ll()) : "0");
  u.copy->setText("1");
  table::area* inv = s_.find("invsetup");
  // With no setup row, or b_copies at 0, the range is still 1 to 1, so one copy is printed.
  const long copies = inv && !inv->eof() ? inv->number("b_copies").to_ll() : 0;
  u.to->setText(QString::number(std::max(1L, copies)));
  field(u.copy, {.valid =
                     [this](Qt::Key) {
                       if (number_in(ui_->copy) != 0) return true;
                       msg().box("Enter Print Copy No.", {}, runtime::buttons::ok);
                       return false;
                     },
                 .skip_valid_on_escape = true});
  field(u.to, gst::copies_rule(*this, u.copy, u.to));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

print3::~print3() = default;

std::optional<platform::report_document> print3::document(int n, table::row* values) {
  const long num = ui_->num->text().trimmed().toLong();
  if (num == 0) return std::nullopt;
  auto v = per_print_values(s_, ctx(), num);
  if (!v) {
    msg().box("Number Not Found", {}, runtime::buttons::ok);
    return std::nullopt;
  }
  platform::report_input in;
  table::area& tmp = s_.select("tmpbill");
  tmp.go_top();
  in.cursor = &tmp;
  in.variables.insert(v->begin(), v->end());
  // Assigned after the insert, so that the caption of copy n replaces any PRNCOPY among the
  // values; an insert would keep the earlier one.
  in.variables["PRNCOPY"] = value(per_copy_caption(s_, n));
  in.picture_folder = base::program_folder().string();
  if (values) *values = *v;
  return platform::run_report(gst::invoice_layout(platform::layout_folder(), proforma_layout()),
                              in);
}

void print3::screen() {
  auto& u = *ui_;
  table::row v;
  auto doc = document(number_in(u.copy), &v);
  if (!doc) return;
  // Mail comes first when both boxes are ticked.
  if (u.email->isChecked()) {
    // The PDF is written whether or not "Make PDF" is ticked.
    const std::string file = xls_file(proforma_pdf);
    out_.pdf(*doc, file);
    const std::string subject = per_mail_subject(
        static_cast<long>(gst::post::number(v, "IM_NUM").to_ll()), gst::post::day(v, "IM_DATE"));
    if (prog().forms().has(output::names::sendmail))
      prog().forms().open(output::names::sendmail, this,
                          output::mail_fields{base::alltrim(gst::post::text(v, "AM_EMAIL")), file,
                                              subject, mail_message});
  } else if (u.pdf->isChecked()) {
    const std::string file = xls_file(proforma_pdf);
    out_.pdf(*doc, file);
    out_.show(file);
  } else {
    out_.preview(*doc, "Performa Invoice Print");
  }
  accept();
}

// Each copy is built anew because its caption differs: "Copy" 2 and "To" 4 give three documents.
// If one cannot be built the run ends with the form open, and the copies before it are already
// printed.
void print3::print() {
  auto& u = *ui_;
  const int first = number_in(u.copy), last = number_in(u.to);
  for (int c = first; c <= last; ++c) {
    auto doc = document(c);
    if (!doc) return;
    out_.print(*doc, false);
  }
  accept();
}

}  // namespace vemo::vat
