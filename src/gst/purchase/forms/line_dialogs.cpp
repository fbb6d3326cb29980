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

namespace {

decimal number_at(const table::area& a, const char* col) {
  if (a.column(col) < 0) return 0;
  const table::value v = a.get(col);
  return v.type() == table::value::kind::number ? v.number() : decimal(0);
}
decimal typed(const QLineEdit* e) { return decimal::val(e->text().toStdString()); }
void put_number(QLineEdit* e, const decimal& x, int dec) {
  e->setText(QString::fromStdString(x.str(dec)));
}

}  // namespace

hpccalc::hpccalc(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(s.select("purtmp")), ui_(std::make_unique<Ui::hpccalc>()) {
  ui_->setupUi(this);
  setModal(true);
  put_number(ui_->qty, number_at(line_, "id_qty"), 4);
  put_number(ui_->basic, number_at(line_, "id_basic"), 4);
  put_number(ui_->reb, number_at(line_, "id_reb"), 2);
  put_number(ui_->gtd, number_at(line_, "id_gtd"), 2);
  put_number(ui_->hc, number_at(line_, "id_hc"), 2);
  put_number(ui_->cdrt, number_at(line_, "id_cdrt"), 2);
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
hpccalc::~hpccalc() = default;

void hpccalc::show_rate() {
  const hpc_result r =
      hpc_net({number_at(line_, "id_qty"), number_at(line_, "id_basic"), typed(ui_->reb),
               typed(ui_->gtd), typed(ui_->hc), typed(ui_->cdrt)});
  ui_->netrate->setText(r.rate ? QString::fromStdString(r.rate->str(4)) : QString());
}

void hpccalc::close_left() {
  const hpc_result r =
      hpc_net({number_at(line_, "id_qty"), number_at(line_, "id_basic"), typed(ui_->reb),
               typed(ui_->gtd), typed(ui_->hc), typed(ui_->cdrt)});
  table::changes c = {{"id_reb", table::value(typed(ui_->reb))},
                      {"id_gtd", table::value(typed(ui_->gtd))},
                      {"id_hc", table::value(typed(ui_->hc))},
                      {"id_cdrt", table::value(typed(ui_->cdrt))},
                      {"id_amt", table::value(r.amt)}};
  if (r.rate) c.emplace_back("id_rate", table::value(*r.rate));
  line_.replace(c);
  accept();
}

purbag::purbag(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(s.select("purtmp")), ui_(std::make_unique<Ui::purbag>()) {
  ui_->setupUi(this);
  setModal(true);
  put_number(ui_->bags, number_at(line_, "id_bags"), 0);
  put_number(ui_->pack, number_at(line_, "id_pack"), 3);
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
purbag::~purbag() = default;

void purbag::pack_left() {
  const decimal bags = typed(ui_->bags), pack = typed(ui_->pack);
  table::changes c = {{"id_bags", table::value(bags)}, {"id_pack", table::value(pack)}};
  if (auto q = bag_qty(bags, pack)) c.emplace_back("id_qty", table::value(*q));
  line_.replace(c);
  accept();
}

milkcalc::milkcalc(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(s.select("purtmp")), ui_(std::make_unique<Ui::milkcalc>()) {
  ui_->setupUi(this);
  setModal(true);
  put_number(ui_->fat, number_at(line_, "id_reb"), 2);
  put_number(ui_->perfat, number_at(line_, "id_hc"), 2);
  field(ui_->fat, {[this](Qt::Key) {
          write_line();
          return true;
        }});
  field(ui_->perfat, {[this](Qt::Key k) {
          write_line();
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
milkcalc::~milkcalc() = default;

void milkcalc::write_line() {
  const decimal fat = typed(ui_->fat), per = typed(ui_->perfat);
  table::changes c = {{"id_reb", table::value(fat)}, {"id_hc", table::value(per)}};
  if (auto r = milk_rate(fat, per)) {
    c.emplace_back("id_basic", table::value(*r));
    c.emplace_back("id_rate", table::value(*r));
  }
  line_.replace(c);
}

pbatch::pbatch(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(s.select("purtmp")), ui_(std::make_unique<Ui::pbatch>()) {
  ui_->setupUi(this);
  setModal(true);
  platform::upper_as_typed(ui_->batch);
  ui_->batch->setText(platform::shown(base::rtrim(line_.get("id_batch").text()), line_));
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
pbatch::~pbatch() = default;

void pbatch::batch_entered() {
  line_.replace("id_batch",
                table::value(base::alltrim(platform::stored(ui_->batch->text(), line_))));
  accept();
}

filhsn::filhsn(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), items_(s.select("items")), ui_(std::make_unique<Ui::filhsn>()) {
  ui_->setupUi(this);
  setModal(true);
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->hsn->setFocus();
}
filhsn::~filhsn() = default;

void filhsn::close_left() {
  const std::string hsn = base::alltrim(platform::stored(ui_->hsn->text(), items_));
  if (!hsn.empty() && !items_.eof()) items_.replace("hsn", table::value(hsn));
  accept();
}

}  // namespace vemo::gst::purchase
