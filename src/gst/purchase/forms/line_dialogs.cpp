/*
 * Lets the user work out or fill in details of one row and writes them back to that row in a
 * single replace. Each dialog takes its cursor when it is built and works on the row that is
 * current there, so the caller must position it first. Results that may have no value, such as a
 * rate or a bag quantity, are written only when there is one, which leaves the old column value in
 * place. The changes reach the table on leaving a box or on closing, depending on the dialog.
 */
#include "gst/purchase/forms/line_dialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "gst/purchase/line_calc.h"
#include "platform/forms/table_text.h"
#include "ui_filhsn.h"
#include "ui_hpccalc.h"
#include "ui_milkcalc.h"
#include "ui_pbatch.h"
#include "ui_purbag.h"

namespace vemo::gst::purchase {

hpccalc::hpccalc(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("purtmp"), parent) {
  bind_fields({{ui_->qty, "id_qty", platform::line_kind::number, 4},
               {ui_->basic, "id_basic", platform::line_kind::number, 4},
               {ui_->reb, "id_reb", platform::line_kind::number, 2},
               {ui_->gtd, "id_gtd", platform::line_kind::number, 2},
               {ui_->hc, "id_hc", platform::line_kind::number, 2},
               {ui_->cdrt, "id_cdrt", platform::line_kind::number, 2}});
  fill();
  // Leaving any of the four boxes recalculates the shown rate. Quantity and basic rate are taken
  // from the row itself, not from their boxes.
  for (QLineEdit* e : {ui_->reb, ui_->gtd, ui_->hc, ui_->cdrt})
    field(e, {[this](Qt::Key) {
            show_rate();
            return true;
          }});
  show_rate();
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->reb->setFocus();
}

// Only shows the result and stores nothing. Without a rate the box is cleared, so no rate from
// earlier figures remains.
void hpccalc::show_rate() {
  const hpc_result r = hpc_net({line().number("id_qty"), line().number("id_basic"), typed(ui_->reb),
                                typed(ui_->gtd), typed(ui_->hc), typed(ui_->cdrt)});
  ui_->netrate->setText(r.rate ? QString::fromStdString(r.rate->str(4)) : QString());
}

void hpccalc::close_left() {
  // Calculated again from the boxes, not taken from the shown text, which is cut to four decimals
  // and may be older than the last input.
  const hpc_result r = hpc_net({line().number("id_qty"), line().number("id_basic"), typed(ui_->reb),
                                typed(ui_->gtd), typed(ui_->hc), typed(ui_->cdrt)});
  table::changes c = {{"id_reb", table::value(typed(ui_->reb))},
                      {"id_gtd", table::value(typed(ui_->gtd))},
                      {"id_hc", table::value(typed(ui_->hc))},
                      {"id_cdrt", table::value(typed(ui_->cdrt))},
                      {"id_amt", table::value(r.amt)}};
  // The amount is stored in any case, but id_rate keeps its old value when no rate comes out.
  if (r.rate) c.emplace_back("id_rate", table::value(*r.rate));
  line().replace(c);
  accept();
}

purbag::purbag(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("purtmp"), parent) {
  bind_fields({{ui_->bags, "id_bags", platform::line_kind::number, 0},
               {ui_->pack, "id_pack", platform::line_kind::number, 3}});
  fill();
  // Esc and a leave without a key must not store, as pack_left also closes the dialog. That lets
  // the Close button reject instead.
  field(ui_->pack, {[this](Qt::Key k) {
                      if (k != Qt::Key_Escape && k != no_key) pack_left();
                      return true;
                    },
                    {},
                    true});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->bags->setFocus();
}

void purbag::pack_left() {
  const decimal bags = typed(ui_->bags), pack = typed(ui_->pack);
  table::changes c = {{"id_bags", table::value(bags)}, {"id_pack", table::value(pack)}};
  // Without a result from bag_qty the row keeps its quantity, while bags and packing are still
  // stored.
  if (auto q = bag_qty(bags, pack)) c.emplace_back("id_qty", table::value(*q));
  line().replace(c);
  accept();
}

milkcalc::milkcalc(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("purtmp"), parent) {
  // FAT and the rate per FAT live in id_reb and id_hc, the same columns hpccalc uses for two of
  // its figures. A row treated in both dialogs holds only what was stored last.
  bind_fields({{ui_->fat, "id_reb", platform::line_kind::number, 2},
               {ui_->perfat, "id_hc", platform::line_kind::number, 2}});
  fill();
  field(ui_->fat, {[this](Qt::Key) {
          write_line();
          return true;
        }});
  field(ui_->perfat, {[this](Qt::Key k) {
          write_line();
          // A leave without a key stores the row but keeps the dialog open.
          if (k != no_key) accept();
          return true;
        }});
  on_click(ui_->close, [this] {
    write_line();
    accept();
  });
  set_cancel(ui_->close);
  ui_->fat->setFocus();
}

void milkcalc::write_line() {
  const decimal fat = typed(ui_->fat), per = typed(ui_->perfat);
  table::changes c = {{"id_reb", table::value(fat)}, {"id_hc", table::value(per)}};
  // The rate goes into both id_basic and id_rate so that the two agree. The amount is not touched
  // here.
  if (auto r = milk_rate(fat, per)) {
    c.emplace_back("id_basic", table::value(*r));
    c.emplace_back("id_rate", table::value(*r));
  }
  line().replace(c);
}

pbatch::pbatch(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("purtmp"), parent) {
  platform::upper_as_typed(ui_->batch);
  ui_->batch->setText(platform::shown(base::rtrim(line().get("id_batch").text()), line()));
  // Only Return or Enter stores; any other way of leaving the box changes nothing.
  field(ui_->batch, {[this](Qt::Key k) {
                       if (k == Qt::Key_Return || k == Qt::Key_Enter) batch_entered();
                       return true;
                     },
                     {},
                     true});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->batch->setFocus();
}

void pbatch::batch_entered() {
  line().replace("id_batch", table::value(stored_text(ui_->batch)));
  accept();
}

filhsn::filhsn(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("items"), parent) {
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->hsn->setFocus();
}

void filhsn::close_left() {
  const std::string hsn = stored_text(ui_->hsn);
  // A blank box does not wipe a code the item already has, and at end of file there is no row to
  // write to. The dialog closes in both cases.
  if (!hsn.empty() && !line().eof()) line().replace("hsn", table::value(hsn));
  accept();
}

}  // namespace vemo::gst::purchase
