/*
 * Sends one sale order to the preview, a PDF, the mail form or the printer. `screen` and `print`
 * follow the same path: check the copy range, let `prepared` collect the order, then have
 * `order_run` lay out the `tmpbill` cursor once for each copy. A failed check or an unknown number
 * leaves the form open, and a completed run closes it. The outputs are functions supplied by the
 * caller and are tested before use, as any of them may be empty.
 */
#include "orders/saleorder/forms/soprint.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/side/forms/documents_forms.h"
#include "orders/saleorder/store.h"
#include "output/names.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "ui_soprint.h"

namespace vemo::orders::saleorder {

using table::value;

namespace {

// The folder is created along with the name, so a caller can write to the path at once. The layout
// "soprn" gives soprn.pdf in the xlsfile folder.
std::string pdf_path(const std::string& layout) {
  const auto path = base::to_host("\\xlsfile\\" + layout + ".pdf");
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// Empty or unreadable text counts as 0, which the checks below treat as nothing entered.
long number_of(const QLineEdit* e) {
  return static_cast<long>(platform::field_entry::number_of(e->text()).value_or(0).to_ll());
}

// The values are copied before PRNCOPY is added, so one prepared order can be run for several
// copies, each with its own caption, without the runs affecting one another.
platform::report_document order_run(table::session& s, const runtime::context& ctx,
                                    const std::string& layout, const order_print& p,
                                    const std::string& copy) {
  gst::side::layout_values v = p.vars;
  v["PRNCOPY"] = value(copy);
  return gst::side::run_layout(ctx, layout, "", s.select("tmpbill"), v);
}

}  // namespace

soprint::soprint(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::soprint>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.vr->setText(QString::fromStdString(ctx().doc.vr.empty() ? order_kind : ctx().doc.vr));
  table::area& sm = data::open(s_, "somst");
  // The number proposed comes from the record `somst` stands on, so a caller that wants a certain
  // order moves `somst` there before opening this form. Otherwise the box is left for typing.
  if (!sm.eof() && !sm.bof()) u.num->setText(QString::fromStdString(sm.number("im_num").str(0)));
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  // The copies proposed: 1 to b_copies of the sale type invsetup stands on.
  long copies = 1;
  if (table::area* inv = data::open_if_exists(s_, "invsetup"))
    if (!inv->eof() && !inv->bof() && inv->column("b_copies") >= 0)
      copies = static_cast<long>(inv->number("b_copies").to_ll());
  u.copyfrom->setText("1");
  // At least one copy is proposed: `b_copies` of 3 gives the range 1 to 3, while 0 or a missing
  // column gives 1 to 1.
  u.copyto->setText(QString::number(std::max(1L, copies)));
  u.email->setEnabled(prog.forms().has(output::names::sendmail));
  field(u.copyfrom,
        {.valid = [this](Qt::Key) { return copy_left(); }, .skip_valid_on_escape = true});
  field(u.copyto, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  s_.select("tmpbill");
  u.num->setFocus();
}

soprint::~soprint() = default;

bool soprint::copy_left() {
  if (number_of(ui_->copyfrom) != 0) return true;
  msg().box(enter_copy_no, {}, runtime::buttons::ok);
  return false;
}

// Equal numbers pass and mean a single copy: 2 to 2 is accepted, 3 to 2 is refused.
bool soprint::to_left() {
  if (number_of(ui_->copyto) >= number_of(ui_->copyfrom)) return true;
  msg().box(enter_valid_copy, {}, runtime::buttons::ok);
  return false;
}

// An empty result tells the caller to stop and keep the form open. Number 0 stops without a
// message, a number that is not found stops with one. `tmpbill` is selected again in both the
// found and the not found case.
std::optional<order_print> soprint::prepared(print_to to) {
  const long num = number_of(ui_->num);
  if (num == 0) return std::nullopt;
  order_print p = prepare_order_print(s_, ctx(), num, to);
  s_.select("tmpbill");
  if (!p.found) {
    msg().box(number_not_found, {}, runtime::buttons::ok);
    return std::nullopt;
  }
  return p;
}

// The copy boxes are checked here again because their own checks can be passed over, for instance
// by a box that was never entered. Mail comes before PDF and PDF before preview when several are
// ticked, and just the first copy of the range is produced.
void soprint::screen() {
  if (!copy_left() || !to_left()) return;
  const std::optional<order_print> found = prepared(print_to::screen);
  if (!found) return;
  const order_print& p = *found;
  auto& u = *ui_;
  const std::string copy = copy_caption(s_, static_cast<int>(number_of(u.copyfrom)));
  const std::string layout = order_layout(platform::layout_folder());
  const bool email = u.email->isEnabled() && u.email->isChecked(), pdf = u.pdf->isChecked();
  if (email) {
    // The mail always attaches soprn.pdf.
    const std::string file = pdf_path("soprn");
    // The PDF is written before the mail form opens, since that form receives the file's path as
    // its attachment.
    if (out_.pdf) out_.pdf(order_run(s_, ctx(), layout, p, copy), file);
    prog().forms().open(output::names::sendmail, this,
                        output::mail_fields{p.email, file, mail_subject(p.num, p.date),
                                            "Open This file in ADOBE READER"});
  } else if (pdf) {
    const std::string file = pdf_path(layout);
    if (out_.pdf) out_.pdf(order_run(s_, ctx(), layout, p, copy), file);
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(order_run(s_, ctx(), layout, p, copy), windowTitle().toStdString());
  }
  s_.select("tmpbill");
  accept();
}

void soprint::print() {
  if (!copy_left() || !to_left()) return;
  const std::optional<order_print> found = prepared(print_to::printer);
  if (!found) return;
  const std::string layout = order_layout(platform::layout_folder());
  const long from = number_of(ui_->copyfrom), to = number_of(ui_->copyto);
  // Both ends of the range are included: 1 to 3 gives three runs, captioned for copies 1, 2 and 3.
  // The order itself is prepared once, before the loop.
  if (out_.print)
    for (long copy = from; copy <= to; ++copy)
      out_.print(order_run(s_, ctx(), layout, *found, copy_caption(s_, static_cast<int>(copy))),
                 false);
  s_.select("tmpbill");
  accept();
}

}  // namespace vemo::orders::saleorder
