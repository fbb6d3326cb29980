/*
 * Builds the billing menu from a table of entries that pairs a button with its caption, the form
 * it depends on and the work its click does. The opening rules are read once into face_, which
 * first picks the target of the counter button and later hides or renames buttons. Handlers whose
 * form takes arguments run their steps function first and then open the form with the number it
 * returned. That order matters because the steps position the tables and fill ctx().doc, and
 * showdet is read from there when the form is opened.
 */
#include "vat/menu/forms/vatbill.h"

#include <QPushButton>

#include "data/open.h"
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
  // The target follows the same flag that counter_sale tests, so the button depends on the form
  // that its click will really open.
  const std::string counter_target(face_.counters ? orders::names::counter.text
                                                  : names::billing.text);
  // The buttons that close every table first.
  auto closing = [this] { s_.close_all(); };
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::vatinv,
           "&A. Vat -Invoice",
           std::string(names::billing.text),
           {},
           [this] { bill("V"); }},
          {&U::retail,
           "&B. Retail-Invoice",
           std::string(names::billing.text),
           {},
           [this] { bill("R"); }},
          {&U::counter, "&C. Counter Sale", counter_target, {}, [this] { counter_sale(); }},
          {&U::service,
           "&D. Service-Invoice",
           std::string(names::billing.text),
           {},
           [this] { bill("S"); }},
          {&U::export_inv,
           "&E. Export Invoice",
           std::string(names::billing.text),
           {},
           [this] { bill("E"); }},
          {&U::performa,
           "&F. Performa  Invoice",
           std::string(names::performa.text),
           {},
           [this] {
             // Must run before doc_open is built, because these steps set the showdet that the
             // next statement reads from the context.
             const long num = performa_steps(s_, ctx());
             this->prog().forms().open(names::performa, this,
                                       names::doc_open{"R", ctx().doc.showdet, num});
           }},
          {&U::taxfree, "&G. Tax Free Sale", names::sale, [this] { tax_free_steps(s_, ctx()); }},
          {&U::vatret,
           "&H  Vat -Sale Return",
           std::string(names::billingr.text),
           {},
           [this] { sale_return("S"); }},
          {&U::retret,
           "&I  Retail-Sale Return",
           std::string(names::billingr.text),
           {},
           [this] { sale_return("L"); }},
          {&U::purchases,
           "&J. Purchases",
           std::string(names::purchase.text),
           {},
           [this] {
             // The purchase form is given just the number; the steps leave its kind and showdet in
             // the context.
             const long pno = purchases_steps(s_, ctx());
             this->prog().forms().open(names::purchase, this, pno);
           }},
          {&U::purorder, "&K. Purchase Order", orders::names::porad,
           [this] { purchase_order_steps(s_, ctx()); }},
          {&U::challan, "&L. Challan", gst::names::chlad,
           [this] { orders::challan::vat_challan_steps(s_, ctx()); }},
          {&U::invsetup, "&M. Invoice Setup", setup::names::invsetup,
           [this] {
             data::open_all(s_, {"actmst", "printset", "invsetup"});
           }},
          {&U::purret,
           "&Y. Purchases Return",
           std::string(names::purret.text),
           {},
           [this] {
             const long num = purchase_return_steps(s_, ctx());
             this->prog().forms().open(names::purret, this,
                                       names::doc_open{"D", ctx().doc.showdet, num});
           }},
          {&U::saleorder, "&1. Sale Order", orders::names::sorder,
           [this] { sale_order_steps(s_, ctx()); }},
          {&U::repost,
           "&V. Repost Invoice",
           names::repost,
           {},
           [this] {
             // The button is shown by user name but runs by company data, so an administrator of a
             // company with a TIN or a GSTIN sees it and the click does nothing.
             if (face_.repost_runs) this->prog().forms().open(names::repost, this);
           }},
          {&U::agtprofit, "Agent Wise Profit", names::agtcomm, closing},
          {&U::orderrep, "Sale Order Report", names::ordrep, closing},
          {&U::pcsstk, "Pcs Wise Stock", names::pcsstk, closing},
          {&U::exit, "&Z. Exit", {}, {}, [this] { close(); }},
      });
  set_cancel(ui_->exit);
  // Kept after lay_out, which is handed the ordinary caption for the same button.
  if (face_.estimate) ui_->retail->setText("&B. ESTIMATE ");
  ui_->pcsstk->setVisible(face_.pcs_stock);
  ui_->vatinv->setVisible(face_.tin);
  ui_->export_inv->setVisible(face_.tin);
  ui_->vatret->setVisible(face_.tin);
  ui_->repost->setVisible(face_.repost);
}

// Defined here because the unique_ptr needs the complete Ui::vatbill, which the header only
// declares.
vatbill::~vatbill() = default;

void vatbill::bill(const std::string& kind) {
  // When the series form is not registered nothing is asked, and the series stays the single blank
  // that bill_steps has set.
  auto ask = [this] {
    if (prog().forms().has(gst::names::series)) prog().forms().open(gst::names::series, this);
  };
  const long num = bill_steps(s_, ctx(), kind, ask);
  prog().forms().open(names::billing, this, names::doc_open{kind, ctx().doc.showdet, num});
}

void vatbill::sale_return(const std::string& kind) {
  const long num = sale_return_steps(s_, ctx(), kind);
  prog().forms().open(names::billingr, this, names::doc_open{kind, ctx().doc.showdet, num});
}

void vatbill::counter_sale() {
  if (!face_.counters) {
    bill("C");
    return;
  }
  platform::choice_list list(prog(), "", {{"Counter-I "}, {"Counter-II "}}, 0, this);
  // The index counts from 0, so Counter-I gives "A" and Counter-II gives "B". An empty result
  // returns before any table is touched.
  const std::optional<int> k = list.pop_under(ui_->counter);
  if (!k) return;
  open_counter(*k == 0 ? "A" : "B");
}

void vatbill::open_counter(const std::string& kind) {
  // Unlike the bill buttons, this sets no document context and makes no line cursor; the kind and
  // number travel as arguments.
  const long num = counter_steps(s_, kind);
  prog().forms().open(orders::names::counter, this, orders::names::counter_open{kind, num, kind});
}

}  // namespace vemo::vat
