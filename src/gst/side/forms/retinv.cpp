/*
 * Loads the reversal of the current bill when the dialog is built, shows its legs and totals, and
 * posts it on the date typed. The constructor fills g_ once through load_return; date_left and
 * post then work from that copy and do not read the bill again. The date goes through date_refusal
 * both when its box is left and when Post is clicked. After posting, billmst is made the current
 * table again before the dialog closes.
 */
#include "gst/side/forms/retinv.h"

#include "base/text.h"
#include "entry/names.h"
#include "platform/forms/date_box.h"
#include "ui_retinv.h"

namespace vemo::gst::side {

using base::decimal;

namespace {

std::optional<base::date> typed_date(const QLineEdit* e) {
  return platform::typed_date(e);
}

}  // namespace

retinv::retinv(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::retinv>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  // Must come before the grid is bound, because load_return creates the vouprn cursor that is
  // selected for it below.
  g_ = load_return(s_, ctx());
  if (!g_.returned.empty())
    msg().alert("GOODS RETURN VOUCHER ALREADY POSTED ON DT " + g_.returned.dmy(), "PLEASE CHECK");
  u.against->setText(QString::fromStdString(base::alltrim(g_.series) + " " +
                                            base::alltrim(g_.kind) + " " + std::to_string(g_.num)));
  u.dated->setText(QString::fromStdString(g_.bill_date.empty() ? "" : g_.bill_date.dmy()));
  for (QLineEdit* e : {u.against, u.dated, u.totdr, u.totcr}) e->setReadOnly(true);
  u.vtype->setText(g_.cash ? "CASH VOUCHER" : "JOURNAL VOUCHER");
  // Unless org_stk is "Y" the box is both unticked and disabled, so post passes false and no stock
  // rows are written.
  const bool stock = base::alltrim(ctx().company.org_stk) == "Y";
  u.stock->setChecked(stock);
  u.stock->setEnabled(stock);
  rows_ = std::make_unique<platform::area_rows>(s_.select("vouprn"));
  u.grid->bind(rows_.get(), {{"Code", "code"},
                             {"A/c Head", "acname"},
                             {"Narration", "desc"},
                             {"Debit", "dr"},
                             {"Credit", "cr"}});
  // The totals cover the listed legs only. For a cash memo with sales 100 and tax 18 they show
  // debit 118 and credit 0, as the cash credit is added only by post_return.
  decimal dr, cr;
  for (const auto& l : g_.legs) {
    dr += l.dr;
    cr += l.cr;
  }
  u.totdr->setText(QString::fromStdString(dr.str(2)));
  u.totcr->setText(QString::fromStdString(cr.str(2)));
  s_.select("billmst");
  platform::make_date_box(u.retdt);
  field(u.retdt, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  on_click(u.post, [this] { post(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  u.retdt->setFocus();
}

retinv::~retinv() = default;

bool retinv::date_left() {
  // A box without a readable date becomes an empty date, which date_refusal refuses as outside the
  // year.
  const auto d = typed_date(ui_->retdt);
  const auto why = date_refusal(ctx(), g_, d.value_or(base::date()));
  if (why) {
    msg().alert(*why);
    return false;
  }
  return true;
}

void retinv::post() {
  // Checked again here, since post can be reached without the date box having passed its own
  // check.
  if (!date_left()) return;
  const base::date day = typed_date(ui_->retdt).value_or(base::date());
  if (!g_.voucher_found) {
    msg().alert("Sale Voucher Not Found");
    return;
  }
  const ledger::voucher_key k = post_return(s_, ctx(), g_, day, ui_->stock->isChecked());
  // The voucher is already stored at this point; the answer only decides whether its print form
  // opens, and that form must be registered.
  if (msg().ask("Voucher Post Want To Print ", {}, runtime::choice::yes) &&
      prog().forms().has(entry::names::vouprn))
    prog().forms().open(entry::names::vouprn, this,
                        entry::names::voucher_key{static_cast<long>(k.no), k.day, k.type});
  s_.select("billmst");
  accept();
}

}  // namespace vemo::gst::side
