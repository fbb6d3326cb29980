/*
 * Fills the menu panel and ties each button to the steps that must run before its document form
 * appears. Some actions run their steps, get a number back and open the form on it themselves;
 * others only prepare tables and leave the opening to the menu builder. The sale buttons share one
 * method, which can also ask for a series and list missing bill numbers on the way. In each case
 * the steps come first, because the forms find their cursors and context already in place.
 */
#include "gst/menu/forms/gstform.h"

#include <QFont>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/menu_builder.h"
#include "setup/names.h"
#include "ui_gstform.h"

namespace vemo::gst {

gstform::gstform(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gstform>()) {
  // Creates the widgets, so it has to come before the code below that uses the pointers in `ui_`.
  ui_->setupUi(this);
  setModal(true);
  using U = Ui::gstform;
  // Held by reference, so steps run by a click see the context as it is at that moment, not as it
  // was when the menu was built.
  runtime::context& c = ctx();
  // An entry form opened on the number its steps give.
  auto opens = [this](const platform::name<long>& n, std::function<long()> step) {
    // step() is an argument of open(), so it has finished before the form starts to open. If it
    // throws, no form is opened.
    return [this, n, step = std::move(step)] { this->prog().forms().open(n, this, step()); };
  };
  auto sale_button = [this](const char* kind, bool check) {
    return [this, kind, check] { sale(kind, check); };
  };
  // The menu entries take plain form names, while open() takes the typed names that carry a
  // number; these strings are the text of the same names.
  const std::string gstinv(names::gstinv.text), gstcr(names::gstcr.text),
      gstpur(names::gstpur.text), gstdnote(names::gstdnote.text), gstpro(names::gstpro.text);
  // The helper itself is used only inside the constructor, but the function it returns outlives
  // it. That function holds its own copy of `kind`, which must point to a string literal or other
  // lasting text.
  auto note = [&](const char* kind) {
    return opens(names::gstcr, [this, &c, kind] { return note_steps(s_, c, kind); });
  };
  auto proforma = [&](const char* kind) {
    return opens(names::gstpro, [this, &c, kind] { return proforma_steps(s_, c, kind); });
  };
  // Returns steps only and opens nothing; these entries give the form name alongside for the menu
  // builder to open.
  auto challan = [this, &c](const char* kind, challan_layout layout) {
    return [this, &c, kind, layout] { challan_steps(s_, c, kind, layout); };
  };
  // Entries with an empty fourth part have an action that does the whole job, opening the form
  // included. In the shorter entries the last part is only preparation, and a new button must
  // follow one of the two shapes. The expenses entry prepares by closing all tables.
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::taxinv, "&A. GST Tax Invoice  ", gstinv, {}, sale_button("G", true)},
          {&U::unregd, "&B Tax Invoice Un-Regd.", gstinv, {}, sale_button("U", true)},
          {&U::cashsale, "&C. Cash Counter Sale", gstinv, {}, sale_button("S", false)},
          {&U::supply, "&D. BILL OF SUPPLY (without Tax)", gstinv, {}, sale_button("B", true)},
          {&U::export_inv, "&E. Export Invoice  ", gstinv, {}, sale_button("P", true)},
          {&U::invset, "&F. GST Invoice Setup", setup::names::gstinvset,
           [this] { setup_steps(s_); }},
          {&U::crnote, "&G. Credit Note (Sale)", gstcr, {}, note("C")},
          {&U::drnote, "&H. Debit Note (Sale)", gstcr, {}, note("D")},
          {&U::purchase,
           "&I. GST Purchases",
           gstpur,
           {},
           opens(names::gstpur, [this, &c] { return purchase_steps(s_, c, false); })},
          {&U::pur_dnote,
           "&J. Debit Note (Purchase)",
           gstdnote,
           {},
           opens(names::gstdnote, [this, &c] { return purchase_note_steps(s_, c, "D"); })},
          {&U::pur_cnote,
           "&K. Credit Note (Purchase)",
           gstdnote,
           {},
           opens(names::gstdnote, [this, &c] { return purchase_note_steps(s_, c, "C"); })},
          {&U::group, "&L. Item Group", common::names::group, [this] { group_steps(s_); }},
          {&U::items, "&M. Item Master", common::names::items, [this] { item_steps(s_); }},
          {&U::challan, "&N. Delivery Challan", names::chlad,
           challan("G", challan_layout::delivery)},
          {&U::job_sent, "&O. Goods Send for Job Work", names::chlad,
           challan("J", challan_layout::job_sent)},
          {&U::job_recd, "&P. Goods .Reced. After Job Work ", names::chlad,
           challan("R", challan_layout::job_received)},
          {&U::itc04, "&Q. Job Work Gst Return            ITC-04", names::gsttc4},
          {&U::proforma, "&R. Proforma Invoice  ", gstpro, {}, proforma("F")},
          {&U::quotation, "&S. Quotation   ", gstpro, {}, proforma("Q")},
          {&U::sale_order, "&T. Sale Order", gstpro, {}, proforma("D")},
          {&U::pur_order,
           "&U. Purchase Order",
           gstpur,
           {},
           opens(names::gstpur, [this, &c] { return purchase_steps(s_, c, true); })},
          {&U::expenses, "Other Then  Purchases", names::gstexp, [this] { s_.close_all(); }},
          {&U::manual, "Manual  Bill Book", gstinv, {}, sale_button("M", false)},
          {&U::exit, "&Z. Exit", {}, {}, [this] { close(); }},
          {&U::bulk, "S. Bulk Eway Bill", names::bulkeway, [this] { bulk_eway_steps(s_); }},
      });
  set_cancel(ui_->exit);
  // The bulk e-way entry is never shown; Ctrl+B chooses it.
  ui_->bulk->setVisible(false);
  // A hidden button still answers click() and still has its enabled state, so the shortcut takes
  // the same path as a visible button and does nothing while the entry is disabled.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_B), [this] {
    if (ui_->bulk->isEnabled()) ui_->bulk->click();
  });
}

// Defined here because the header only declares Ui::gstform, and the unique_ptr needs the complete
// type to delete it.
gstform::~gstform() = default;

// The series question is asked only if its form is registered; otherwise `ask` returns at once and
// the steps carry on.
void gstform::sale(const std::string& kind, bool check) {
  auto ask = [this] {
    if (prog().forms().has(names::series)) prog().forms().open(names::series, this);
  };
  // Both callbacks open windows on top of this menu while the steps are still running, and the
  // invoice form opens only after sale_steps has returned its number.
  const long num = sale_steps(s_, ctx(), kind, check, ask,
                              [this](const std::vector<long>& n) { show_missing(n); });
  prog().forms().open(names::gstinv, this, num);
}

// Numbers are padded on the left to five places, so 42 gets three spaces before it and the units
// line up.
void gstform::show_missing(const std::vector<long>& numbers) {
  std::vector<platform::choice> lines;
  for (long n : numbers)
    lines.push_back({QString::fromStdString(base::padl(std::to_string(n), 5) + "  MISSING BILL")});
  auto* list =
      new platform::choice_list(prog(), "MISSING  BILL NUMBER LIST", std::move(lines), 0, this);
  // The padding lines up only in a fixed-width font; the style hint asks Qt for a similar one
  // where Courier New is not installed.
  QFont courier("Courier New", 13);
  courier.setBold(true);
  courier.setStyleHint(QFont::TypeWriter);
  list->list()->setFont(courier);
  // What was chosen is ignored, as the list is there only to be read.
  list->choose();
  // The menu is the parent, so without this each list shown would stay in memory until the menu
  // itself is destroyed.
  list->deleteLater();
}

}  // namespace vemo::gst
