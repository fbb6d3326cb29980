// gstpur's buttons that open other forms: the calculators, the setups, print,
// list, the SMS and the purchase's voucher.
#include <QPushButton>

#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "platform/forms/label_button.h"
#include "setup/names.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {

using gstpur_part::text_at;
using table::area;

void gstpur::side_actions() {
  auto& u = *ui_;
  on_click(u.calculator, [this] { start_(calculator_); });
  link(u.evaluator, std::string(common::names::calc.text));
  link(u.pursetup, std::string(names::pursetup.text));
  link(u.colsetup, std::string(names::billset.text));
  // "GST-Setup" over the GST rows of vatsetup, the filter cleared afterwards.
  on_click(u.gstsetup, [this] {
    if (!this->prog().forms().has(setup::names::gstsetup)) return;
    area* vs = data::open_if_exists(s_, "vatsetup");
    if (vs) vs->set_filter([](const area& a) { return text_at(a, "vatgst1") == "G"; });
    this->prog().forms().open(setup::names::gstsetup, this);
    if (vs) vs->clear_filter();
  });
  u.gstsetup->setEnabled(this->prog().forms().has(setup::names::gstsetup));
  link(u.btnprint, std::string(names::gprintp2.text), [this] {
    s_.create_cursor(
        "taxcalc",
        data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  });
  // The list; then the purchase of its answer (salelst.ppno; 0 keeps the shown one).
  on_click(u.btnlist, [this] {
    this->prog().forms().open(names::gpurlist, this);
    area* l = s_.find("salelst");
    const long ppno = l && !l->eof() && l->column("ppno") >= 0
                          ? static_cast<long>(l->number("ppno").to_ll())
                          : 0;
    show_doc(ppno ? ppno : pno_);
  });
  on_click(u.sendsms, [this] {
    if (this->prog().forms().has(names::sendsms))
      this->prog().forms().open(names::sendsms, this, std::string("P"));
  });
  u.sendsms->setEnabled(this->prog().forms().has(names::sendsms));
  // "Print Voucher": the purchase's voucher in the voucher print.
  on_click(u.printvou, [this] {
    if (!this->prog().forms().has(entry::names::vouprn1)) return;
    area& pm = s_.select("purmst");
    const voucher_ref v = purchase_voucher(s_, pm);
    this->prog().forms().open(entry::names::vouprn1, this,
                              entry::names::voucher_key{v.number, v.day, v.type});
  });
  link(u.hsnsum, std::string(names::billsump.text));
  link(u.btnbarcode, std::string(names::purbarcode.text));
  link(u.checkoth, std::string(names::chkothcol.text));
}

}  // namespace vemo::gst::purchase
