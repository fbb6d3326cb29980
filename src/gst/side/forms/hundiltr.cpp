/*
 * Finds the bill typed by kind and number and previews one of two letters for it. The constructor
 * offers the bill billmst stands on, and both buttons go through letter() with the name of their
 * layout. billmst is shared with the caller, so letter() moves it only to read the bill's values
 * and then puts it back.
 */
#include "gst/side/forms/hundiltr.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/sales/bills.h"
#include "platform/forms/field_entry.h"
#include "ui_hundiltr.h"

namespace vemo::gst::side {

using table::area;

hundiltr::hundiltr(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::hundiltr>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.kind->setMaxLength(1);
  platform::upper_as_typed(u.kind);
  u.num->setMaxLength(5);
  area& bm = data::open(s_, "billmst");
  if (!bm.eof() && !bm.bof()) {
    u.kind->setText(QString::fromStdString(base::alltrim(bm.get("im_vr").text())));
    u.num->setText(QString::number(bm.get("im_num").number().to_ll()));
  } else {
    u.num->setText("0");
  }
  field(u.kind, {.valid = [this](Qt::Key) { return kind_left(); }, .skip_valid_on_escape = true});
  on_click(u.hundi, [this] { letter("hundi"); });
  on_click(u.bank, [this] { letter("bankltr"); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.num->setFocus();
}

hundiltr::~hundiltr() = default;

bool hundiltr::kind_left() {
  // The GST kinds and those of the older bill forms.
  static const std::string kinds = "GUBSPMVR";
  const std::string k = base::alltrim(ui_->kind->text().toStdString());
  if (k.size() == 1 && kinds.find(k) != std::string::npos) return true;
  msg().alert("Enter G, U, B, S, P, M, V or R");
  return false;
}

void hundiltr::letter(const std::string& layout) {
  // Checked again on the button, because the field's own check is skipped on Escape.
  if (!kind_left()) return;
  const std::string kind = base::padr(ui_->kind->text().toStdString(), 1);
  const long num = ui_->num->text().trimmed().toLong();
  // Without "Y" the search is made with a blank series.
  const bool by_series = base::alltrim(data::setting(s_, "printset", "mul_sr")) == "Y";
  area& bm = data::open(s_, "billmst");
  const uint32_t at = find_bill(s_, kind, by_series ? ctx().doc.invsr : " ", num);
  if (!at) {
    msg().alert("Invoice Not Found");
    return;
  }
  // 0 stands for no current row, in which case there is no place to return to.
  const uint32_t here = bm.eof() || bm.bof() ? 0 : bm.recno();
  bm.go(at);
  if (base::alltrim(bm.get("im_hndyn").text()) != "Y") {
    if (here) bm.go(here);
    msg().alert("This Invoice not Thru. Bank ");
    return;
  }
  // The values are read while billmst stands on the bill found. The next steps work from this map,
  // so the old row can be restored before the layout runs.
  layout_values v = bill_values(s_, ctx());
  amount_values(v);
  if (here) bm.go(here);
  area& tmp = one_row(s_, "tmp");
  const platform::report_document doc = run_layout(ctx(), layout, layout + "1", tmp, v);
  s_.select("billmst");
  out_.preview(doc, layout);
}

}  // namespace vemo::gst::side
