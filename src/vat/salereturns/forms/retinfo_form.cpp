/*
 * Reshapes the invoice calculation dialog for sale returns, with one layout for a single tax and
 * one for several. The constructor gets the record and settings from the opening functions, hides
 * what a return does not use, then fills the fields. The record is held twice, in r_ and rr_:
 * recalc and post first bring r_ into rr_, and recalc copies the result back. post hands a
 * vat_return built from rr_ to the posting function of the chosen layout.
 */
#include "vat/salereturns/forms/retinfo_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_invinfo1.h"
#include "vat/names.h"
#include "vat/salereturns/retpost.h"

namespace vemo::vat {

namespace {

void show_if(bool on, std::initializer_list<QWidget*> ws) {
  for (QWidget* w : ws) w->setVisible(on);
}

// Gathers the sale, the calculation and the tax mode into the one argument that the opening and
// posting functions take. Everything is copied, so a change made to the result does not reach the
// bill by itself.
vat_return as_return(const vat_bill& b, const retinfo_record& r, bool multi) {
  vat_return ret;
  ret.sale = b.sale;
  ret.calc = r;
  ret.multi = multi;
  return ret;
}

}  // namespace

retinfo::retinfo(platform::program& prog, table::session& s, vat_bill& ret, bool multi,
                 QWidget* parent)
    : invinfo1(prog, s, ret, deferred{}, parent), multi_(multi) {
  // The agent's code and name are converted with this codepage both when shown and when posted, so
  // it has to be set before add_agent runs. Without srmst, cp_ keeps its initial value.
  if (table::area* sr = data::open_if_exists(s_, "srmst")) cp_ = platform::codepage_of(*sr);
  table::area& tmp = data::open(s_, "tmpbill");
  // The calculation is still empty here; the opening function supplies the record taken over
  // below.
  const vat_return r = as_return(bill_, {}, multi_);
  retinfo_opening o = multi_ ? open_retinfo2(s_, r, tmp) : open_retinfo1(s_, r, tmp);
  // The record and settings are moved out of o, so shape_single, which gets o later, may read only
  // its remaining parts and must take settings from set_.
  rr_ = std::move(o.record);
  set_ = std::move(o.settings);
  r_ = rr_;
  auto& u = *ui_;
  setWindowTitle(multi_ ? "Multi Tax Sale Return Calculation" : "Invoice Return Calculation");
  // Neither form has these.
  show_if(
      false,
      {u.lbl_disc4, u.disc4,       u.disc4amt,   u.dis4nm,       u.lbl_vaton,   u.vaton,
       u.lbl_sbper, u.sbper,       u.sbamt,      u.lbl_krcess,   u.krcess,      u.kramt,
       u.lbl_abate, u.abate,       u.lbl_agtadj, u.agtadj,       u.lbl_advrecd, u.advrecd,
       u.farmer,    u.lbl_chapter, u.chapter,    u.lbl_preptime, u.preptime,    u.lbl_ptime,
       u.ptime,     u.lbl_remtime, u.remtime,    u.lbl_rtime,    u.rtime,       u.lbl_pgent,
       u.pgent,     u.lbl_pkgs,    u.pkgs,       u.lbl_driver,   u.driver,      u.back_to_invoice});
  for (QLineEdit* e : {u.dis1nm, u.dis2nm, u.dis3nm}) e->setReadOnly(true);
  u.exit_without_save->setText("&Cancel");
  u.print_save->setText("&Print&&Save");
  u.save_only->setText("&Save Only");
  u.lbl_packamt->setText(QString::fromStdString(base::alltrim(set_.pck_prn)));
  u.lbl_postamt->setText(QString::fromStdString(base::alltrim(set_.post_prn)));
  u.lbl_focamt->setText(QString::fromStdString(base::alltrim(set_.foc_prn)));
  // Just one of the two is open for typing: the packing tax field when pack_tax is set, the
  // packing amount otherwise.
  u.packtax->setReadOnly(!set_.calc.pack_tax);
  u.packamt->setReadOnly(set_.calc.pack_tax);
  show_if(set_.tamvel, {u.lbl_caswgt, u.caswgt, u.lbl_bagwgt, u.bagwgt, u.lbl_ctnwgt, u.ctnwgt,
                        u.lbl_loswgt, u.loswgt, u.lbl_loose, u.loose});
  // Set before the layout is shaped, so the es_style caption in shape_single replaces this one
  // when both apply.
  if (base::alltrim(data::setting(s_, "printset", "footwear")) == "Y")
    u.lbl_ordno->setText("FORM No.");
  // Needs rr_ and set_ filled: the multi-tax layout lists the rates from rr_, the single one reads
  // its switches from set_.
  if (multi_)
    shape_multi();
  else
    shape_single(o);
  show_fields();
  add_agent();
  // The button depends on the print form of this tax mode being registered with the program.
  u.print_save->setEnabled(prog.forms().has(print_name()));
}

void retinfo::add_agent() {
  auto& u = *ui_;
  auto* label = new QLabel("Agent", this);
  agtcode_ = new QLineEdit(this);
  agtcode_->setObjectName("agtcode");
  agtcode_->setMaxLength(4);
  agtnm_ = new QLineEdit(this);
  agtnm_->setObjectName("agtnm");
  agtnm_->setReadOnly(true);
  agtnm_->setFocusPolicy(Qt::NoFocus);
  // Taken once, before anything is added: rowCount grows with the first widget, and the three must
  // share one row.
  const int row = u.lay_desp->rowCount();
  u.lay_desp->addWidget(label, row, 0);
  u.lay_desp->addWidget(agtcode_, row, 1);
  u.lay_desp->addWidget(agtnm_, row, 2, 1, 4);
  QWidget::setTabOrder(u.note, agtcode_);
  // A stored code shows without its name until the field is left.
  agtcode_->setText(platform::shown(base::alltrim(rr_.agtcode), cp_));
  agtnm_->setText(platform::shown(base::alltrim(rr_.agtnm), cp_));
  // The handler answers true whatever the lookup gave, so an unknown code is not reported back
  // through its result.
  field(agtcode_, {[this](Qt::Key) { return agent_left(), true; }});
}

void retinfo::agent_left() {
  agtcode_->setText(agtcode_->text().toUpper());
  const std::string code = platform::stored(agtcode_->text().trimmed(), cp_);
  if (code.empty()) return;
  // An unsuccessful lookup leaves both fields as they stand.
  if (!gst::purchase::agent_of_code(prog(), s_, this, code)) return;
  // Relies on a successful lookup having opened agtmst and left it on the agent's row: the area is
  // dereferenced unchecked and its current row is read. The typed code is then replaced by the
  // table's own spelling.
  table::area& ag = *s_.find("agtmst");
  agtcode_->setText(platform::shown(base::alltrim(ag.text("agt_code")), ag));
  agtnm_->setText(platform::shown(base::alltrim(ag.text("agt_name")), ag));
}

retinfo::~retinfo() = default;

void retinfo::shape_single(const retinfo_opening& o) {
  auto& u = *ui_;
  // These flags come from the opening result, while the hundi group and the es_style changes below
  // follow the settings.
  show_if(o.excise_shown, {u.lbl_exrt, u.exrt, u.examt, u.lbl_edurt, u.edurt, u.eduamt, u.lbl_shrt,
                           u.shrt, u.shamt});
  u.lbl_exrt->setText(QString::fromStdString(o.ex_caption));
  show_if(o.tcs_shown, {u.lbl_tcsrt, u.tcsrt, u.tcsamt});
  for (QLineEdit* e : {u.grsamt, u.txbamt, u.taxamt, u.schgamt, u.tcsamt, u.roff, u.netamt})
    e->setReadOnly(true);
  u.grp_hundi->setVisible(set_.hundi);
  if (set_.es_style) {
    show_if(false, {u.lbl_wgt, u.wgt, u.lbl_grswgt, u.grswgt, u.lbl_veh, u.veh, u.lbl_sform,
                    u.sform, u.lbl_bookto, u.bookto, u.lbl_frt, u.frt, u.lbl_note, u.lbl_hndyn,
                    u.lbl_bank1, u.lbl_bank2, u.lbl_bank3});
    u.lbl_ordno->setText("Our Bill");
  }
}

void retinfo::shape_multi() {
  auto& u = *ui_;
  // A single rate, its discounts and the excise and TCS lines have no place here; the grid built
  // below shows the tax per rate instead.
  show_if(false, {u.lbl_disc1,  u.disc1,       u.disc1amt,   u.dis1nm,    u.lbl_disc2, u.disc2,
                  u.disc2amt,   u.dis2nm,      u.lbl_disc3,  u.disc3,     u.disc3amt,  u.dis3nm,
                  u.tax,        u.lbl_tcsrt,   u.tcsrt,      u.tcsamt,    u.lbl_exrt,  u.exrt,
                  u.examt,      u.lbl_edurt,   u.edurt,      u.eduamt,    u.lbl_shrt,  u.shrt,
                  u.shamt,      u.lbl_packtax, u.packtax,    u.grp_hundi, u.lbl_frt,   u.frt,
                  u.lbl_grswgt, u.grswgt,      u.lbl_bookto, u.bookto,    u.lbl_narr,  u.narr});
  u.lbl_tax->setText("Tax Amount");
  u.lbl_wgt->setText("Weight");
  u.lbl_cases->setText("Case/Ctrn");
  for (QLineEdit* e : {u.grsamt, u.txbamt, u.taxamt, u.schgamt, u.roff, u.netamt})
    e->setReadOnly(true);
  u.lbl_packamt->setText("Packing");
  u.lbl_postamt->setText("Postage");
  u.lbl_focamt->setText("Freight/Cartage");
  // The sale and tax of each rate, read only.
  table::area& tc = s_.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  // The rows are copied once, while the dialog is being built; recalc does not write to this
  // cursor.
  for (const return_rate& r : rr_.taxcalc) {
    tc.append_blank();
    tc.replace("sale", table::value(r.sale));
    tc.replace("tax", table::value(r.tax));
    tc.replace("taxamt", table::value(r.taxamt));
  }
  // Appending leaves the cursor on its last row, so it is moved back to the first before the grid
  // is bound.
  tc.go_top();
  auto* g = new platform::grid(this);
  g->setObjectName("taxcalc");
  // The grid is given a bare pointer, so the rows are owned by the dialog in rates_ and not by
  // this function.
  rates_ = std::make_unique<platform::area_rows>(tc);
  g->bind(rates_.get(), {{"Sale Amount", "sale"}, {"Tax%", "tax"}, {"Tax Amount", "taxamt"}});
  g->setFocusPolicy(Qt::NoFocus);
  g->setMaximumHeight(160);
  // Placed below the last used row, across all columns of the layout.
  u.lay_calc->addWidget(g, u.lay_calc->rowCount(), 0, 1, u.lay_calc->columnCount());
}

void retinfo::recalc(calc_field f) {
  // The cast limits the copy to the invinfo_record part, so what retinfo_record adds to it is
  // kept.
  static_cast<invinfo_record&>(rr_) = r_;
  if (multi_) {
    // Only packing, postage, freight and S.Chg% are open; the surcharge
    // follows the % in its field.
    retinfo2_schg_left(set_, rr_);
  } else if (f == calc_field::disc1 || f == calc_field::disc2 || f == calc_field::disc3) {
    // A discount field has its own calculation, told by number which of the three was left; disc2
    // passes 2. It is tested before the zero rates because those concern other fields only.
    retinfo1_discount_left(set_, f == calc_field::disc1 ? 1 : f == calc_field::disc2 ? 2 : 3, rr_);
  } else if ((f == calc_field::exrt && rr_.exrt.is_zero()) ||
             (f == calc_field::edurt && rr_.edurt.is_zero()) ||
             (f == calc_field::shrt && rr_.shrt.is_zero())) {
    // A rate of 0 takes effect at the next recalculation.
  } else {
    invcalcr(set_, rr_);
  }
  // Runs after every branch, so r_ and rr_ agree again even when nothing was recalculated.
  r_ = rr_;
}

void retinfo::post() {
  // Takes over the latest r_ first; the agent is set after it, so the code and name on screen are
  // what gets posted.
  static_cast<invinfo_record&>(rr_) = r_;
  // Upper-cased again because agent_left does this only when the field is left.
  rr_.agtcode = platform::stored(agtcode_->text().toUpper().trimmed(), cp_);
  rr_.agtnm = platform::stored(agtnm_->text().trimmed(), cp_);
  vat_return ret = as_return(bill_, rr_, multi_);
  if (multi_)
    retpost2(s_, ctx(), ret, s_.find("tmpbill"));
  else
    retpost1(s_, ctx(), ret, s_.find("tmpbill"));
  // The posting worked on a copy of the sale, so whatever it changed there is brought back to the
  // bill here.
  bill_.sale = ret.sale;
}

std::string_view retinfo::print_name() const {
  return multi_ ? names::rprint2.text : names::rprint1.text;
}

void retinfo::exit_without_save() { reject(); }

}  // namespace vemo::vat
