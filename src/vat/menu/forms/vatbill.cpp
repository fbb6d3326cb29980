#include "vat/menu/forms/vatbill.h"

#include <QPushButton>

#include "gst/names.h"
#include "orders/challan/find.h"
#include "orders/names.h"
#include "orders/saleorder/store.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/menu_builder.h"
#include "setup/names.h"
#include "ui_vatbill.h"
#include "vat/names.h"

namespace vemo::vat {

vatbill::vatbill(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatbill>()) {
  ui_->setupUi(this);
  setModal(true);
  face_ = face_of(s_, ctx());
  using U = Ui::vatbill;
  const std::string counter_target(face_.counters ? orders::names::counter.text
                                                  : names::billing.text);
  // The buttons that close every table first.
  auto closing = [this] { s_.close_all(); };
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::vatinv, "&A. Vat -Invoice", names::billing},
          {&U::retail, "&B. Retail-Invoice", names::billing},
          {&U::counter, "&C. Counter Sale", counter_target, {}, [this] { counter_sale(); }},
          {&U::service, "&D. Service-Invoice", names::billing},
          {&U::export_inv, "&E. Export Invoice", names::billing},
          {&U::performa, "&F. Performa  Invoice", names::performa},
          {&U::taxfree, "&G. Tax Free Sale", names::sale},
          {&U::vatret, "&H  Vat -Sale Return", names::billingr},
          {&U::retret, "&I  Retail-Sale Return", names::billingr},
          {&U::purchases, "&J. Purchases", names::purchase},
          {&U::purorder, "&K. Purchase Order", orders::names::porad},
          {&U::challan, "&L. Challan", gst::names::chlad,
           [this] { orders::challan::vat_challan_steps(s_, ctx()); }},
          {&U::invsetup, "&M. Invoice Setup", setup::names::invsetup},
          {&U::purret, "&Y. Purchases Return", names::purret},
          {&U::saleorder, "&1. Sale Order", orders::names::sorder,
           [this] { orders::saleorder::sale_order_steps(s_, ctx()); }},
          {&U::repost,
           "&V. Repost Invoice",
           names::repost,
           {},
           [this] {
             if (face_.repost_runs) this->prog().forms().open(names::repost, this);
           }},
          {&U::agtprofit, "Agent Wise Profit", names::agtcomm, closing},
          {&U::orderrep, "Sale Order Report", names::ordrep, closing},
          {&U::pcsstk, "Pcs Wise Stock", names::pcsstk, closing},
          {&U::exit, "&Z. Exit", {}, {}, [this] { close(); }},
      });
  set_cancel(ui_->exit);
  if (face_.estimate) ui_->retail->setText("&B. ESTIMATE ");
  ui_->pcsstk->setVisible(face_.pcs_stock);
  ui_->vatinv->setVisible(face_.tin);
  ui_->export_inv->setVisible(face_.tin);
  ui_->vatret->setVisible(face_.tin);
  ui_->repost->setVisible(face_.repost);
}

vatbill::~vatbill() = default;

void vatbill::counter_sale() {
  if (!face_.counters) {
    prog().forms().open(names::billing, this);
    return;
  }
  platform::choice_list list(prog(), "", {{"Counter-I "}, {"Counter-II "}}, 0, this);
  const std::optional<int> k = list.pop_under(ui_->counter);
  if (!k) return;
  open_counter(*k == 0 ? "A" : "B");
}

void vatbill::open_counter(const std::string& kind) {
  const long num = counter_steps(s_, kind);
  prog().forms().open(orders::names::counter, this, orders::names::counter_open{kind, num, kind});
}

}  // namespace vemo::vat
