/*
 * Fills, edits, stores and prints four blocks of seven boxes that belong to one bill of billmst.
 * The constructor looks the bill up once and keeps its record number in row_; later steps go back
 * to that row, since looking up other bills moves the shared table. Boxes travel as a whole
 * through show_boxes and typed, and nothing reaches the table until save. Both print buttons save
 * first and print only if that found a bill, so the printed values come from the stored row.
 */
#include "vat/billtools/forms/backinv.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/layouts.h"
#include "gst/print/print_data.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_backinv.h"

namespace vemo::vat::billtools {

namespace {

using base::decimal;

// Zero is shown as an empty box, and number_in turns a box without a number back into zero, so an
// untouched empty box stays zero through a save.
QString shown(const decimal& d) { return d.is_zero() ? QString() : QString::fromStdString(d.normalized().str()); }
decimal number_in(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text()).value_or(decimal());
}

}  // namespace

backinv::backinv(platform::program& prog, table::session& s, gst::print_outputs out,
                 const names::bill_ref& bill, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::backinv>()),
      bill_(bill) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The position in a row is the contract for the whole form: 0 name, 1 town, 2 TIN, 3 commodity,
  // 4 weight, 5 invoice, 6 tax. The validators below, show_boxes and typed all use these indexes,
  // so a reordering must change them together.
  boxes_ = {{{u.imp_name, u.imp_town, u.imp_tin, u.imp_comdty, u.imp_wgt, u.imp_inv, u.imp_tax},
             {u.fst_name, u.fst_town, u.fst_tin, u.fst_comdty, u.fst_wgt, u.fst_inv, u.fst_tax},
             {u.snd_name, u.snd_town, u.snd_tin, u.snd_comdty, u.snd_wgt, u.snd_inv, u.snd_tax},
             {u.thd_name, u.thd_town, u.thd_tin, u.thd_comdty, u.thd_wgt, u.thd_inv, u.thd_tax}}};
  for (auto& b : boxes_)
    for (QLineEdit* e : {b[4], b[6]})
      e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  u.copies->setValidator(new platform::field_entry(platform::field_kind::number, u.copies));
  u.copies->setText("1");
  for (size_t i = 0; i < boxes_.size(); ++i)
    field(boxes_[i][0], {.valid = [this, i](Qt::Key) {
                           name_left(i);
                           return true;
                         },
                         .skip_valid_on_escape = true});
  // Zero stands for no bill; the form still opens, but save then returns false.
  row_ = backinv_find(s_, bill_.kind, bill_.series, bill_.num);
  if (!row_) {
    msg().alert("Invoice Not Found", " ");
  } else {
    table::area& bm = s_.select("billmst");
    bm.go(row_);
    show_boxes(backinv_read(bm));
  }
  on_click(u.saveprint, [this] { save_print(); });
  on_click(u.savepreview, [this] { save_preview(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

backinv::~backinv() = default;

void backinv::show_boxes(const backinv_boxes& b) {
  for (size_t i = 0; i < b.size(); ++i) {
    const backinv_block& k = b[i];
    auto& x = boxes_[i];
    x[0]->setText(QString::fromStdString(k.name));
    x[1]->setText(QString::fromStdString(k.town));
    x[2]->setText(QString::fromStdString(k.tin));
    x[3]->setText(QString::fromStdString(k.comdty));
    x[4]->setText(shown(k.wgt));
    x[5]->setText(QString::fromStdString(k.inv));
    x[6]->setText(shown(k.tax));
  }
}

backinv_boxes backinv::typed() const {
  backinv_boxes b;
  for (size_t i = 0; i < b.size(); ++i) {
    const auto& x = boxes_[i];
    b[i] = {x[0]->text().toStdString(), x[1]->text().toStdString(), x[2]->text().toStdString(),
            x[3]->text().toStdString(), number_in(x[4]),             x[5]->text().toStdString(),
            number_in(x[6])};
  }
  return b;
}

void backinv::name_left(size_t i) {
  const std::string text = boxes_[i][0]->text().trimmed().toStdString();
  table::area& bm = s_.select("billmst");
  if (text == "0") {
    // backinv_self is handed the table itself, so it must stand on this bill first.
    if (row_) bm.go(row_);
    // Starting from the typed boxes keeps unsaved edits in the other three blocks when all four
    // are shown again.
    backinv_boxes b = typed();
    b[i] = backinv_self(ctx(), base::alltrim(ctx().doc.vr.empty() ? bill_.kind : ctx().doc.vr), bm);
    // Without a bill the table stands on some unrelated row, whose invoice and tax must not enter
    // the block.
    if (!row_) b[i].inv.clear(), b[i].tax = decimal();
    show_boxes(b);
    return;
  }
  if (i != 0) return;
  const auto ref = backinv_reference(text);
  if (!ref) return;
  // The reference gives kind and number only; the series is that of the open bill. All four blocks
  // are replaced on screen, and stored only by a later save.
  if (const uint32_t from = backinv_find(s_, ref->kind, bill_.series, ref->num)) {
    bm.go(from);
    show_boxes(backinv_read(bm));
  }
  if (row_) bm.go(row_);
}

bool backinv::save() {
  if (!row_) return false;
  table::area& bm = s_.select("billmst");
  bm.go(row_);
  backinv_write(s_, bm, typed());
  return true;
}

void backinv::print(bool preview) {
  const bool own = platform::find_layout(platform::layout_folder(), "backinv1").has_value();
  const std::string name = own ? "backinv1" : "backinv";
  // The layout runs over a cursor of a single blank row; the bill's own values reach it as
  // variables, one for each column of the row.
  table::structure l;
  l.add("abc", 'C', 1);
  table::area& tmp = s_.create_cursor("backinv", l);
  tmp.append_blank();
  tmp.go_top();
  platform::report_input in;
  in.cursor = &tmp;
  table::area& bm = s_.select("billmst");
  bm.go(row_);
  for (const auto& [col, v] : bm.scatter()) in.variables[col] = v;
  gst::company_values(ctx(), in.variables);
  in.picture_folder = base::program_folder().string();
  const auto doc = platform::run_report(gst::invoice_layout(platform::layout_folder(), name), in);
  if (preview) {
    if (out_.preview) out_.preview(doc, windowTitle().toStdString());
  } else {
    const long copies = number_in(ui_->copies).to_ll();
    // An empty, zero or negative count prints nothing; "3" calls the printer three times with the
    // same rendered document.
    for (long c = 0; c < copies && out_.print; ++c) out_.print(doc, false);
  }
  s_.select("billmst").go(row_);
}

void backinv::save_print() {
  if (save()) print(false);
}

void backinv::save_preview() {
  if (save()) print(true);
}

}  // namespace vemo::vat::billtools
