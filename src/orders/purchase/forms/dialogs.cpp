/*
 * Holds two modal dialogs that pass their work to functions outside: one reworks an order's
 * figures as each box is left, the other prepares an order and hands its layout to the output
 * callbacks. The first computes on its own copy f_ and writes to the caller's result only in
 * save_close. The second finds the order by the number box and by the kind in ctx().doc.vr, and
 * lays out tmpsale only after prepared() has succeeded.
 */
#include "orders/purchase/forms/dialogs.h"

#include <QLineEdit>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/side/forms/documents_forms.h"
#include "orders/purchase/pocalc.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "ui_pocalc.h"
#include "ui_poprn.h"

namespace vemo::orders::purchase {

namespace {

// A box without a readable number counts as 0, so clearing a percentage removes it.
decimal figure(const QLineEdit* e) { return platform::field_entry::number_of(e->text()).value_or(0); }
// recalc reads five of these boxes back, so after it those figures have at most two decimals.
QString money(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

void number_box(QLineEdit* e, int width, int dec) {
  // The box is the validator's parent and deletes it.
  auto* rules = new platform::field_entry(platform::field_kind::number, e);
  rules->set_width(width, dec);
  e->setValidator(rules);
}

}  // namespace

// --- pocalc

pocalc_form::pocalc_form(platform::program& prog, const po_figures& in, names::po_calc& result,
                         QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::pocalc>()), result_(result), f_(in) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Reset before anything else, so a dialog closed in another way than save_close leaves no
  // figures of an earlier call behind.
  result_ = {};
  for (QLineEdit* e : {u.disc1, u.tax, u.schgper}) number_box(e, 5, 2);
  for (QLineEdit* e : {u.frtamt, u.packing}) number_box(e, 10, 2);
  for (QLineEdit* e : {u.disc1, u.tax, u.schgper, u.frtamt, u.packing})
    field(e, {.valid = [this](Qt::Key) {
                // Every entry is accepted; leaving a box only brings the dependent amounts up to
                // date.
                recalc();
                return true;
              }});
  on_click(u.saveclose, [this] { save_close(); });
  // Worked out once before the first display, so the amounts agree with the percentages passed in.
  pocalc(f_);
  show();
  u.disc1->setFocus();
}

pocalc_form::~pocalc_form() = default;

// Hides QWidget::show: a plain show() inside this class fills the boxes and does not open the
// window.
void pocalc_form::show() {
  auto& u = *ui_;
  u.gross->setText(money(f_.grs_amt));
  u.disc1->setText(money(f_.disc1));
  u.dis1amt->setText(money(f_.dis1amt));
  u.tax->setText(money(f_.tax));
  u.taxamt->setText(money(f_.taxamt));
  u.schgper->setText(money(f_.schg_per));
  u.schgamt->setText(money(f_.schg_amt));
  u.frtamt->setText(money(f_.frtamt));
  u.packing->setText(money(f_.packing));
  u.netamt->setText(money(f_.net_amt));
}

void pocalc_form::recalc() {
  auto& u = *ui_;
  // Only the five boxes open to entry are read. The gross amount stays as the caller gave it, and
  // the other amounts are left to pocalc().
  f_.disc1 = figure(u.disc1);
  f_.tax = figure(u.tax);
  f_.schg_per = figure(u.schgper);
  f_.frtamt = figure(u.frtamt);
  f_.packing = figure(u.packing);
  pocalc(f_);
  show();
}

void pocalc_form::save_close() {
  // The box that still has the focus may not have been left yet, so the boxes are read once more
  // before the result is given.
  recalc();
  result_ = {true, f_};
  accept();
}

// --- poprn

poprn::poprn(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::poprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  number_box(u.num, 5, 0);
  u.kind->setValidator(new platform::field_entry(platform::field_kind::upper, u.kind));
  table::area& po = data::open(s_, "pomst");
  // A deleted row or a position past either end offers number 0 and the context's kind instead.
  const bool on_row = !po.eof() && !po.bof() && !po.deleted();
  u.num->setText(on_row ? QString::fromStdString(po.number("im_num").str(0)) : "0");
  u.kind->setText(QString::fromStdString(
      on_row ? base::rtrim(po.text("im_vr", table::trimmed::none)) : ctx().doc.vr));
  field(u.num, {.valid = [this](Qt::Key) { return num_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.num->setFocus();
}

poprn::~poprn() = default;

bool poprn::num_left() {
  const long num = static_cast<long>(figure(ui_->num).to_ll());
  if (num == 0) {
    msg().box(order_num_empty, {}, runtime::buttons::ok);
    return false;
  }
  // The kind typed goes into the context first, because the lookup here and the one in prepared()
  // take it from there.
  ctx().doc.vr = base::rtrim(ui_->kind->text().toStdString());
  // Only the answer whether the order exists is used; screen and print prepare it again for
  // themselves.
  if (!prepare_po_print(s_, ctx(), ctx().doc.vr, num).found) {
    msg().box(po_not_found, {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

std::optional<po_print> poprn::prepared() {
  const long num = static_cast<long>(figure(ui_->num).to_ll());
  if (num == 0) {
    msg().box(order_num_empty, {}, runtime::buttons::ok);
    ui_->num->setFocus();
    return std::nullopt;
  }
  po_print p = prepare_po_print(s_, ctx(), ctx().doc.vr, num);
  if (!p.found) {
    msg().box(po_not_found, {}, runtime::buttons::ok);
    // A refusal puts the focus back on the number and returns nothing, and the caller then leaves
    // the dialog open.
    ui_->num->setFocus();
    return std::nullopt;
  }
  return p;
}

void poprn::screen() {
  ctx().doc.vr = base::rtrim(ui_->kind->text().toStdString());
  const std::optional<po_print> p = prepared();
  if (!p) return;
  const std::string layout = po_layout(platform::layout_folder());
  const platform::report_document doc =
      gst::side::run_layout(ctx(), layout, "", s_.select("tmpsale"), p->vars);
  // With the PDF box on, the document goes to a file and is then opened, in place of the preview.
  if (ui_->pdf->isChecked()) {
    const auto path = base::to_host(po_pdf(layout));
    std::filesystem::create_directories(path.parent_path());
    if (out_.pdf) out_.pdf(doc, path.string());
    if (out_.show) out_.show(path.string());
  } else if (out_.preview) {
    out_.preview(doc, windowTitle().toStdString());
  }
  accept();
}

void poprn::print() {
  const std::optional<po_print> p = prepared();
  if (!p) return;
  const std::string layout = po_layout(platform::layout_folder());
  if (out_.print)
    out_.print(gst::side::run_layout(ctx(), layout, "", s_.select("tmpsale"), p->vars),
               ui_->pdf->isChecked());
  accept();
}

}  // namespace vemo::orders::purchase
