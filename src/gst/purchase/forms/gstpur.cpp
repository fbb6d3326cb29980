#include "gst/purchase/forms/gstpur.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "entry/names.h"
#include "gst/lines.h"
#include "gst/names.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/gstppost2.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "setup/names.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {

namespace {

using base::alltrim;
using table::area;
using table::value;

QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

std::string text_at(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return "";
  const value v = a.get(col);
  return v.type() == value::kind::text ? alltrim(v.text()) : "";
}
decimal number_at(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return 0;
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal(0);
}
std::string htext(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::text ? alltrim(it->second.text()) : "";
}
decimal hnum(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal(0);
}
base::date hdate(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
QString day_text(base::date d) { return d.empty() ? QString() : QString::fromStdString(d.dmy()); }
base::date day_in(const QLineEdit* e) {
  return base::date::parse_dmy(e->text().trimmed().toStdString()).value_or(base::date());
}
QString weekday(base::date d) {
  static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
  return d.empty() ? QString() : QString(days[d.dow() - 1]).left(10);
}

// The tables the form opens when they are not open.
const char* const own_tables[] = {"printset", "agtmst",   "actmst",   "items",   "grp_mst",
                                  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",   "setup",
                                  "vatsetup", "invsetup", "tpt_mast", "purdata", "lock"};

// A line of `purtmp` as the calculation sees it.
line line_of(const area& t) {
  line l;
  l.qty = number_at(t, "id_qty");
  l.basic = number_at(t, "id_basic");
  l.tdrt = number_at(t, "id_tdrt");
  l.cdrt = number_at(t, "id_cdrt");
  l.td = number_at(t, "id_td");
  l.cd = number_at(t, "id_cd");
  l.discrs = number_at(t, "id_discrs");
  l.rate = number_at(t, "id_rate");
  l.amt = number_at(t, "id_amt");
  l.ptax = number_at(t, "id_ptax");
  l.psgrt = number_at(t, "id_psgrt");
  l.pcgrt = number_at(t, "id_pcgrt");
  l.pigrt = number_at(t, "id_pigrt");
  l.pagrt = number_at(t, "id_pagrt");
  l.gst_ro = number_at(t, "gst_ro");
  l.psgamt = number_at(t, "id_psgamt");
  l.pcgamt = number_at(t, "id_pcgamt");
  l.pigamt = number_at(t, "id_pigamt");
  l.ptaxamt = number_at(t, "id_ptaxamt");
  l.pagamt = number_at(t, "id_pagamt");
  l.extcess = number_at(t, "id_extcess");
  l.netamt = number_at(t, "id_netamt");
  return l;
}

table::changes changes_of(const line& l) {
  return {{"id_qty", value(l.qty)},         {"id_basic", value(l.basic)},
          {"id_td", value(l.td)},           {"id_cd", value(l.cd)},
          {"id_rate", value(l.rate)},       {"id_amt", value(l.amt)},
          {"id_ptax", value(l.ptax)},       {"id_psgrt", value(l.psgrt)},
          {"id_pcgrt", value(l.pcgrt)},     {"id_pigrt", value(l.pigrt)},
          {"id_pagrt", value(l.pagrt)},     {"id_psgamt", value(l.psgamt)},
          {"id_pcgamt", value(l.pcgamt)},   {"id_pigamt", value(l.pigamt)},
          {"id_ptaxamt", value(l.ptaxamt)}, {"id_pagamt", value(l.pagamt)},
          {"id_netamt", value(l.netamt)}};
}

line_item item_of(area* items, const std::string& code) {
  line_item it;
  if (!items || code.empty()) return it;
  const uint32_t at = items->eof() ? 0 : items->recno();
  if (uint32_t r = ledger::row_of_code(*items, "item_code", code)) {
    items->go(r);
    it = {number_at(*items, "cess_mts"), number_at(*items, "item_pack"),
          number_at(*items, "adl_tax"), number_at(*items, "item_mrp")};
  }
  if (at) items->go(at);
  return it;
}

// A header of blank values, one per column of `pm` (the row past the last).
table::row blank_header(area& pm) {
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  pm.go_bottom();
  if (!pm.eof()) pm.skip();
  table::row h = pm.scatter(true);
  if (here) pm.go(here);
  return h;
}

}  // namespace

gstpur::gstpur(platform::program& prog, table::session& s, long pno, QStringList calc,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstpur>()),
      calculator_(std::move(calc)),
      start_([this](const QStringList& cmd) { platform::start_program(msg(), cmd); }),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto& u = *ui_;
  vr_ = alltrim(ctx().doc.vr).empty() ? "G" : alltrim(ctx().doc.vr);
  showdet_ = ctx().doc.showdet;
  for (QLineEdit* e : {u.docno, u.bal, u.rc, u.revno, u.puramt, u.sgstcgst, u.igst, u.addlcess,
                       u.netamt, u.tqty, u.tamt, u.ttax, u.tnet})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin, u.bc}) platform::upper_as_typed(e);
  // The header fields that are a column of the header record. By hand: the
  // party's name, address and GSTIN, which show the account master's row but for
  // the cash account, and bill/cash, shown as a word.
  using k = platform::field_kind;
  header_fields_ = platform::binder({{u.imdate, "im_date", k::date},
                                     {u.bno, "im_bno", k::upper},
                                     {u.pbdt, "im_pbdt", k::date},
                                     {u.pcode, "im_ccode", k::upper},
                                     {u.sltype, "im_sltype", k::upper},
                                     {u.revers, "im_revers", k::upper},
                                     {u.itcyn, "im_itcyn", k::upper},
                                     {u.othcol, "oth_col", k::upper},
                                     {u.order, "im_order", k::upper},
                                     {u.orddt, "im_orddt", k::date}});
  auto check = [this](QLineEdit* e, bool (gstpur::*fn)()) {
    field(e,
          {.valid = [this, fn](
                        Qt::Key k) { return k == Qt::Key_Escape || addmod_ == 0 || (this->*fn)(); },
           .skip_valid_on_escape = true});
  };
  check(u.imdate, &gstpur::date_left);
  check(u.pbdt, &gstpur::pbdt_left);
  check(u.bno, &gstpur::bno_left);
  check(u.pcode, &gstpur::pcode_left);
  check(u.sltype, &gstpur::type_left);
  check(u.revers, &gstpur::revers_left);
  check(u.bc, &gstpur::bc_left);
  check(u.itcyn, &gstpur::itc_left);
  check(u.othcol, &gstpur::oth_left);
  check(u.order, &gstpur::order_left);

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnfind, [this] { find(); });
  on_click(u.btndelete, [this] { erase(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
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
  // The last rates of an item entered in Add.
  table::area& last = s_.create_cursor("lastrate", lastrate_layout());
  last_rows_ = std::make_unique<platform::area_rows>(last);
  u.lastrates->bind(last_rows_.get(), {{"Date", "date"},
                                       {"Particulars", "desc"},
                                       {"M.R.P", "mrp"},
                                       {"Qty", "qty"},
                                       {"Prev.Rates", "rate"},
                                       {"TD%", "tdrt"},
                                       {"CD%", "cdrt"}});
  u.lastrates->hide();
  set_cancel(u.btnexit);
  show_doc(pno);
}

gstpur::~gstpur() {
  if (rows_) rows_->stored = nullptr;
}

void gstpur::done(int r) {
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  if (area* pm = s_.find("purmst")) pm->clear_filter();
  if (area* vs = s_.find("vatsetup")) vs->clear_filter();
  form::done(r);
}

std::string gstpur::typed(const QLineEdit* e) const {
  area* pm = s_.find("purmst");
  return platform::stored(e->text().trimmed(),
                          pm ? platform::codepage_of(*pm) : platform::program_codepage());
}

std::string gstpur::printset(const char* col) const {
  return alltrim(data::setting(s_, "printset", col));
}

void gstpur::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

void gstpur::open_tables() {
  const bool had = s_.used("purmst");
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  area& pm = data::open(s_, "purmst");
  if (!had) {
    ledger::tag_of(pm, "impno");
    pm.go_bottom();
  }
  if (area* act = s_.find("actmst")) ledger::tag_of(*act, "act_code");
}

// --- view mode

void gstpur::show_doc(long pno) {
  open_tables();
  area& pm = s_.select("purmst");
  const std::string vr = vr_;
  pm.set_filter([vr](const area& a) { return text_at(a, "im_vr") == vr; });
  if (pno != 0) {
    if (!pm.find_order("imdate")) pm.add_order({"imdate", "im_date"});
    pm.set_order("imdate");
    if (const uint32_t at = find_purchase(pm, pno, vr_)) {
      pm.go(at);
    } else {
      pm.go_bottom();
      if (!pm.eof()) pm.skip();
    }
  } else if (pm.eof() || text_at(pm, "im_vr") != vr_) {
    pm.go_bottom();
  }
  show_current();
}

void gstpur::show_current() {
  auto& u = *ui_;
  addmod_ = 0;
  ctx().doc.addmod = 0;
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  const bool order = vr_ == "O";
  u.title->setText(order ? " **** GST PURCHASE ORDER ****" : "GST PURCHASE FEEDING FORM");
  setWindowTitle(order ? "GST PURCHASE ORDER FORM" : "GST Purchase Module");
  u.lblbno->setText(order ? "P.O" : "B.No.");
  QPalette pal;
  if (order) pal.setColor(QPalette::Window, QColor(200, 240, 200));
  setPalette(pal);
  setAutoFillBackground(order);
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblrevers, u.revers, u.lblrevno, u.revno, u.lblbc, u.bc,
                                       u.lbloth, u.othcol, u.printvou, u.checkoth})
    w->setVisible(!order);
  const bool orders = !order && printset("import_po") == "Y";
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblorder, u.order, u.lblorddt, u.orddt, u.lblorderhint})
    w->setVisible(orders);
  u.sendsms->setVisible(alltrim(data::setting(s_, "setup", "sendsms")) == "Y");
  u.btnbarcode->setVisible(printset("barcode") == "Y");
  u.detail->show();
  u.detail->setText(showdet_ == 1 ? "Off Detail" : "Show Detail");

  area& pm = s_.select("purmst");
  area* tmp = s_.find("purtmp");
  header_ = view_purchase(s_, pm, tmp, showdet_ == 1, printset("quela") == "Y").header;
  pno_ = static_cast<long>(hnum(header_, "IM_PNO").to_ll());
  ctx().doc.num = pno_;
  fill_boxes();
  if (tmp) {
    if (!rows_) {
      rows_ = std::make_unique<lines_model>(*tmp);
      rows_->allow_edits(msg());
      rows_->stored = [this](int row, const QString& field) { cell_stored(field, row); };
    }
    rows_->reload_rows();
    bind_grid();
  }
  show_totals();
  u.puramt->setText(amount(hnum(header_, "IM_TXB_AMT")));
  u.sgstcgst->setText(amount(hnum(header_, "IM_PSGST") + hnum(header_, "IM_PCGST")));
  u.igst->setText(amount(hnum(header_, "IM_PIGST")));
  u.addlcess->setText(amount(hnum(header_, "IM_PAGST") + hnum(header_, "EXT_CESS")));
  u.netamt->setText(amount(hnum(header_, "IM_NET_AMT")));
  set_mode(true);
  lock_header(true);
}

void gstpur::fill_boxes() {
  auto& u = *ui_;
  area& pm = s_.select("purmst");
  header_fields_.fill(header_, platform::codepage_of(pm));
  u.lbldoc->setText("Doc.No ");
  u.docno->setText(pno_ ? QString::number(pno_) : QString());
  u.day->setText(weekday(hdate(header_, "IM_DATE")));
  show_party_of_row();
  const purchase_type* t = type_of(htext(header_, "IM_SLTYPE"));
  u.typecap->setText(t ? t->caption : "");
  const long rev = pm.eof() ? 0 : revno_of(pm);
  u.revno->setText(rev ? QString::number(rev) : QString());
  const std::string bc = htext(header_, "IM_BC");
  u.bc->setText(pm.eof() ? QString() : bc == "C" ? "CASH-MEMO" : "BILL");
}

void gstpur::show_party_of_row() {
  auto& u = *ui_;
  const std::string code = htext(header_, "IM_CCODE");
  area& pm = s_.select("purmst");
  party_row_ = 0;
  u.bal->clear();
  u.rc->clear();
  area* act = s_.find("actmst");
  if (act && !code.empty()) party_row_ = ledger::row_of_code(*act, "act_code", code);
  if (party_row_) act->go(party_row_);
  if (code.empty() || code == alltrim(ctx().company.org_cc) || !party_row_) {
    u.pty->setText(platform::shown(htext(header_, "IM_PTY"), pm));
    u.add1->setText(platform::shown(htext(header_, "IM_PTYAD1"), pm));
    u.add2->setText(platform::shown(htext(header_, "IM_PTYAD2"), pm));
    u.town->setText(platform::shown(htext(header_, "IM_PTYTOWN"), pm));
    u.gstin->setText(platform::shown(htext(header_, "IM_PTYTIN"), pm));
  } else {
    auto shown = [&](const char* c) { return platform::shown(text_at(*act, c), *act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText(shown("am_town") + " " + shown("am_state"));
    u.gstin->setText(shown("am_gstin"));
  }
  if (party_row_) {
    u.rc->setText(platform::shown(text_at(*act, "gst_rc"), *act));
    u.bal->setText(amount(number_at(*act, "am_clbal")));
  }
}

void gstpur::set_mode(bool view) {
  auto& u = *ui_;
  const bool order = vr_ == "O";
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.btnadd, u.btnnext, u.btnprior, u.btnfirst,
                                               u.btnlast, u.btnexit, u.btnmod, u.btndelete})
    b->setEnabled(view);
  u.btnfind->setEnabled(view && prog().forms().has(names::findpur));
  u.btnlist->setEnabled(view && prog().forms().has(names::gpurlist));
  u.btnprint->setEnabled(view && prog().forms().has(names::gprintp2));
  u.btnsave->setEnabled(!view && prog().forms().has(names::gstpinfo2));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.detail->setEnabled(view);
  u.printvou->setEnabled(view && prog().forms().has(entry::names::vouprn1));
  // The rights hide Modify and Delete of purchases; orders keep them.
  const auto no = [](const std::string& r) { return alltrim(r) == "N"; };
  const runtime::user_vars& usr = ctx().user;
  u.btnmod->setVisible(order || !(no(usr.org_inmod) || no(usr.org_savepr)));
  u.btndelete->setVisible(order || !(no(usr.org_indel) || no(usr.org_savepr)));
  u.grid->setEnabled(!view);
  if (rows_) rows_->set_entry(!view);
  set_cancel(view ? u.btnexit : u.btncancel);  // Esc: Exit, or Cancel while entering
}

void gstpur::lock_header(bool locked) {
  auto& u = *ui_;
  header_fields_.enable(locked ? platform::viewing : platform::adding);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin, u.bc}) e->setReadOnly(locked);
}

void gstpur::next() {
  area& pm = s_.select("purmst");
  if (!pm.eof()) pm.skip(1);
  if (pm.eof()) pm.go_bottom();
  show_current();
}

void gstpur::prior() {
  area& pm = s_.select("purmst");
  if (pm.eof()) {
    pm.go_bottom();
  } else {
    pm.skip(-1);
    if (pm.bof()) pm.go_top();
  }
  show_current();
}

void gstpur::first() {
  s_.select("purmst").go_top();
  show_current();
}

void gstpur::last() {
  s_.select("purmst").go_bottom();
  show_current();
}

void gstpur::toggle_detail() {
  if (addmod_ != 0) return;
  showdet_ = showdet_ == 1 ? 0 : 1;
  ctx().doc.showdet = showdet_;
  show_current();
}

void gstpur::exit_form() { accept(); }

void gstpur::find() {
  if (!prog().forms().has(names::findpur)) return;
  prog().forms().open(names::findpur, this);
  show_current();
}

// --- the grid

void gstpur::bind_grid() {
  if (!rows_) return;
  const bool entry = addmod_ != 0;
  const bool oth = entry ? typed(ui_->othcol) == "Y" : htext(header_, "OTH_COL") == "Y";
  auto on = [this](const char* c) { return printset(c) == "Y"; };
  const bool unit = printset("col_unit") != "N";
  const bool tdcd = on("pur_tdcd");
  const bool disc = tdcd && on("pur_size");
  QString disc_head = disc ? "Disc.Rs." : "";
  QString disc_field = "id_discrs";
  if (on("barbill")) disc_head = "Sale Rate";
  if (on("fabric")) {
    disc_head = "NET MTR.";
    disc_field = "id_wgt";
  }
  std::vector<platform::grid_column> cols = {
      {"SR.", "", false},
      {"Code", "id_icode", entry},
      {"Description of Goods", "id_iname", false},
      {oth ? "Oth.A/c Head" : "Size/Detail", "id_idesc", entry},
      {"GST%", "id_ptax", false},
      {"HSN", "id_hsn", entry && !on("hsnlock")},
      {"Qty", "id_qty", entry},
      {unit ? "Unit" : "", "id_unit", entry && unit},
      {"Basic Rate", "id_basic", entry},
      {tdcd ? "TD%" : "", "id_tdrt", entry && tdcd},
      {tdcd ? "CD%" : "", "id_cdrt", entry && tdcd},
      {disc_head, disc_field, entry && (disc || on("barbill") || on("fabric"))},
      {"Rate", "id_rate", entry},
      {"Amount (Rs.)", "id_amt", entry},
      {"GST -/+", "gst_ro", entry},
      {"GST Tax ", "id_ptaxamt", false},
      {"Adl.Cess", "id_pagamt", false},
      {"NET AMT.", "id_netamt", false}};
  for (auto& c : cols)
    if (c.editable)
      c.valid = [this, f = c.field](int row, const QString& text, Qt::Key key) {
        return cell_valid(f, row, text, key);
      };
  rows_->set_entry(entry);
  ui_->grid->bind(rows_.get(), std::move(cols));
}

line_terms gstpur::terms() const {
  line_terms t;
  t.sltype = base::upper(typed(ui_->sltype));
  t.reverse = typed(ui_->revers) == "Y";
  t.composition = typed(ui_->rc) == "C";
  t.barbill = printset("barbill") == "Y";
  return t;
}

void gstpur::show_totals() {
  auto& u = *ui_;
  std::vector<line> ls;
  if (area* tmp = s_.find("purtmp")) {
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area& a) { ls.push_back(line_of(a)); });
    if (here) tmp->go(here);
  }
  const bool reverse = addmod_ ? typed(u.revers) == "Y" : htext(header_, "IM_REVERS") == "Y";
  const running_totals r = purchase::totals(ls, reverse);
  u.tqty->setText(QString::fromStdString(base::round(r.qty, 3).str(3)));
  u.tamt->setText(amount(r.amt));
  u.ttax->setText(amount(r.tax));
  u.tnet->setText(amount(r.line_net));
  if (addmod_ == 0) return;
  u.puramt->setText(amount(r.amt));
  u.sgstcgst->setText(amount(r.sgst_cgst));
  u.igst->setText(amount(r.igst));
  u.addlcess->setText(amount(r.cess));
  u.netamt->setText(amount(r.net));
}

void gstpur::calculate(int row, bool typed_amount) {
  if (!rows_ || !rows_->go(row)) return;
  area& t = rows_->area();
  line l = line_of(t);
  const line_item it = item_of(s_.find("items"), text_at(t, "id_icode"));
  if (typed_amount)
    amount_typed(l, it, terms());
  else
    calc(l, it, terms());
  rows_->go(row);
  gst::put(t, changes_of(l));
  show_totals();
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

bool gstpur::cell_valid(const QString& field, int row, const QString&, Qt::Key left_by) {
  left_by_ = left_by;
  if (rows_) entered_[field] = rows_->text(row, field);
  return true;
}

void gstpur::move_to(int row, const char* field) {
  QTimer::singleShot(0, this, [this, row, f = QString(field)] {
    if (!rows_ || row >= rows_->row_total()) return;
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == f) {
        const QModelIndex at = rows_->index(row, c);
        if (ui_->grid->currentIndex() != at) ui_->grid->setCurrentIndex(at);
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == ui_->grid || !ui_->grid->isAncestorOf(editor)) ui_->grid->edit(at);
        return;
      }
  });
}

bool gstpur::item_entered(int row) {
  area& t = rows_->area();
  const std::string typed = alltrim(text_at(t, "id_icode"));
  if (typed == "+") {
    t.replace("id_qty", value(decimal()));
    QTimer::singleShot(0, this, [this] {
      if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
    });
    return false;
  }
  if (left_by_ != Qt::Key_Return && left_by_ != Qt::Key_Enter) return false;
  area* items = s_.find("items");
  if (!items) return false;
  if (!gst::find_item(*items, typed)) {
    if (!prog().forms().has(common::names::itemlst)) return false;
    gst::position_for_pick(*items, typed);
    prog().forms().open(common::names::itemlst, this, typed);
    if (items->eof()) return false;
  }
  rows_->go(row);
  const std::string code = text_at(*items, "item_code");
  const bool quela = printset("quela") == "Y";
  std::string name = text_at(*items, "item_desc");
  if (quela) name = text_at(*items, "item_short") + "  " + name;
  line l = line_of(t);
  l.ptax = 0;
  l.pagrt = number_at(*items, "adl_tax");
  const item_rates rates{number_at(*items, "sgst"),  number_at(*items, "cgst"),
                         number_at(*items, "igst"),  number_at(*items, "adl_tax"),
                         number_at(*items, "osgst"), number_at(*items, "ocgst"),
                         number_at(*items, "oigst"), number_at(*items, "oadl_tax")};
  set_rates(l, rates, terms(), day_in(ui_->pbdt));
  table::changes c = {{"id_icode", value(code)},
                      {"id_iname", value(name)},
                      {"id_hsn", value(text_at(*items, "hsn"))}};
  if (t.column("id_pack") >= 0) c.emplace_back("id_pack", value(number_at(*items, "item_pack")));
  if (code != text_at(t, "tmpicode")) {
    c.emplace_back("id_unit", value(text_at(*items, "item_unit")));
    c.emplace_back("id_mrp", value(number_at(*items, "item_mrp")));
    l.basic = number_at(*items, "item_rate4");
    l.amt = 0;
    if (ui_->othcol->text().trimmed() != "Y")
      c.emplace_back("id_idesc", value(text_at(*items, "item_size")));
  }
  const std::string info = text_at(*items, "item_desc") +
                           " In Stock : " + base::round(number_at(*items, "item_cls"), 2).str(2) +
                           " Scheme " + text_at(*items, "item_size1");
  rows_->go(row);
  gst::put(t, c);
  gst::put(t, changes_of(l));
  calculate(row);
  rows_->go(row);
  t.replace("tmpicode", value(code));
  ui_->iteminfo->setText(platform::shown(info, *items));
  if (addmod_ == 1 && printset("purrtinv") == "Y") {
    table::area& last = *s_.find("lastrate");
    fill_last_rates(s_, last, code);
    last_rows_->reload();
    ui_->lastrates->setVisible(last.reccount() > 0);
    rows_->go(row);
  }
  return true;
}

bool gstpur::head_entered(int row) {
  area& t = rows_->area();
  area* act = s_.find("actmst");
  if (!act) return false;
  const std::string typed = text_at(t, "id_idesc");
  const std::string code = text_at(t, "id_pcolcd");
  uint32_t r = code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code);
  if (r) {
    act->go(r);
  } else {
    if (!prog().forms().has(common::names::actlst)) return false;
    data::set_order(*act, "act_name");
    act->seek(value(base::upper(typed)), true);
    prog().forms().open(common::names::actlst, this, typed);
    data::set_order(*act, "act_code");
    if (act->eof()) return false;
  }
  const std::string nature = text_at(*act, "am_type");
  if (nature != "0800" && nature != "1500" && nature != "1600" && nature != "1301" &&
      nature != "1302") {
    msg().alert("Only Fixed Asset,Expenses,Trading,Sales,Purchase Can Be Used");
    move_to(row, "id_idesc");
    return false;
  }
  rows_->go(row);
  gst::put(t, {{"id_pcolcd", value(text_at(*act, "am_code"))},
               {"id_idesc", value(text_at(*act, "am_name"))}});
  return true;
}

void gstpur::cell_stored(const QString& field, int row) {
  if (!rows_ || !rows_->go(row) || addmod_ == 0) return;
  area& t = rows_->area();
  const bool changed = entered_[field] != rows_->text(row, field);
  auto item_flag = [&](const char* col) {
    area* items = s_.find("items");
    if (!items) return std::string();
    const uint32_t r = ledger::row_of_code(*items, "item_code", text_at(t, "id_icode"));
    if (!r) return std::string();
    items->go(r);
    return text_at(*items, col);
  };
  auto dialog = [&](std::string_view name) {
    if (!prog().forms().has(name)) return;
    rows_->go(row);
    prog().forms().open(name, this);
  };
  if (field == "id_icode") {
    item_entered(row);
  } else if (field == "id_qty") {
    if (printset("lestov") == "Y") dialog(names::hpccalc.text);
    if (printset("batch2") == "Y") dialog(names::pbatch.text);
    if (item_flag("extcess") == "Y") dialog(names::extcess2.text);
    rows_->go(row);
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
  } else if (field == "id_basic") {
    if (!text_at(t, "id_icode").empty() && item_flag("hsn").empty() &&
        ledger::row_of_code(*s_.find("items"), "item_code", text_at(t, "id_icode")))
      dialog(names::filhsn.text);
    if (printset("bags") == "Y") dialog(names::purbag.text);
    rows_->go(row);
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
  } else if (field == "id_tdrt" || field == "id_cdrt" || field == "id_discrs" ||
             field == "id_rate") {
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
    if (field == "id_rate" && row + 1 < rows_->row_total()) move_to(row + 1, "id_icode");
  } else if (field == "id_amt") {
    ui_->lastrates->hide();
    calculate(row, true);
  } else if (field == "gst_ro") {
    calculate(row);
    rows_->go(row);
    t.replace("tmpicode", value(text_at(t, "id_icode")));
    if (left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter) {
      if (row + 1 >= rows_->row_total()) rows_->append_line();
      move_to(row + 1, "id_icode");
    }
  } else if (field == "id_hsn") {
    if (printset("milk") == "Y") {
      dialog(names::milkcalc.text);
      calculate(row);
    }
  } else if (field == "id_idesc") {
    if (typed(ui_->othcol) == "Y") {
      head_entered(row);
    } else {
      gst::put(t, {{"id_pcolcd", value("")}});
      if (text_at(t, "id_idesc") == "*") {
        // "*": a detail used earlier for the item replaces it.
        const std::vector<std::string> details =
            earlier_details(s_, text_at(t, "id_icode"), alltrim(ctx().company.org_stk) == "Y");
        if (!details.empty()) {
          std::vector<platform::choice> shown;
          for (const auto& d : details)
            shown.push_back({platform::shown(d.substr(0, 35), rows_->area())});
          platform::choice_list list(prog(), "Invoice Detail List ", shown, 0, this);
          const int at = list.choose().value_or(std::max(0, list.highlighted()));
          rows_->go(row);
          gst::put(t, {{"id_idesc", value(details[static_cast<size_t>(at)])}});
        }
      }
    }
  } else {
    calculate(row);
  }
}

void gstpur::delete_row() {
  if (!rows_ || addmod_ == 0) return;
  const int row = std::max(0, ui_->grid->currentIndex().row());
  if (!rows_->go(row)) return;
  if (!msg().ask("Are You Sure to Delete row ")) return;
  rows_->go(row);
  rows_->area().delete_row();
  rows_->reload_rows();
  show_totals();
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

void gstpur::insert_row() {
  if (!rows_ || addmod_ == 0) return;
  area& t = rows_->area();
  const int row = ui_->grid->currentIndex().row();
  if (row >= 0 && row + 1 < rows_->row_total() && rows_->go(row + 1))
    t.insert_blank(t.recno());
  else
    t.append_blank();
  rows_->reload_rows();
  move_to(std::min(row + 1, rows_->row_total() - 1), "id_icode");
}

// --- entry

void gstpur::add() {
  auto& u = *ui_;
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.printvou, u.checkoth}) w->hide();
  s_.create_cursor(
      "taxcalc",
      data::layout(
          {{"sale", 'N', 12, 2}, {"tax", 'N', 6, 3}, {"taxamt", 'N', 12, 2}, {"pcolcd", 'C', 4}}));
  addmod_ = 1;
  ctx().doc.addmod = 1;
  savebtn_ = "N";
  area& pm = s_.select("purmst");
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  pno_ = highest_serial(pm) + 1;
  header_ = blank_header(pm);
  old_net_ = 0;
  old_pty_.clear();
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.gstin, u.bal, u.rc, u.sltype,
                       u.bno, u.pbdt, u.revno, u.order, u.orddt})
    e->clear();
  u.typecap->clear();
  u.docno->setText(QString::number(pno_));
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  const base::date d = std::min(today_(), end);
  u.imdate->setText(day_text(d));
  u.day->setText(weekday(d));
  u.revers->setText("N");
  u.itcyn->setText("N");
  u.othcol->setText("N");
  u.bc->setText("B");
  if (vr_ == "O") u.bno->setText(platform::shown(next_order_number(pm), pm));
  if (here) pm.go(here);
  if (area* tmp = s_.find("purtmp")) {
    tmp->set_order("");
    tmp->zap();
    tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  u.revers->setReadOnly(true);
  u.bno->setReadOnly(vr_ == "O");
  u.order->setReadOnly(vr_ == "O");
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(true);
  set_mode(false);
  bind_grid();
  show_totals();
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  bind(Qt::Key_F8, [this] { open_if_registered(names::itmrate.text); });
  u.imdate->setFocus(Qt::OtherFocusReason);
  u.imdate->selectAll();  // also when the box had the focus already
}

void gstpur::modify() {
  auto& u = *ui_;
  area& pm = s_.select("purmst");
  if (pm.eof()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.printvou, u.checkoth}) w->hide();
  addmod_ = 2;
  ctx().doc.addmod = 2;
  savebtn_ = "N";
  s_.create_cursor(
      "taxcalc",
      data::layout(
          {{"sale", 'N', 12, 2}, {"tax", 'N', 6, 3}, {"taxamt", 'N', 12, 2}, {"pcolcd", 'C', 4}}));
  const uint32_t here = pm.recno();
  pm.clear_filter();
  pm.go(here);
  header_ = pm.scatter(true);
  pno_ = static_cast<long>(hnum(header_, "IM_PNO").to_ll());
  old_net_ = hnum(header_, "IM_NET_AMT");
  old_pty_ = htext(header_, "IM_PTY");
  fill_boxes();
  u.bc->setText(platform::shown(htext(header_, "IM_BC"), pm));
  if (htext(header_, "OTH_COL").empty()) u.othcol->setText("N");
  if (area* tmp = s_.find("purtmp")) {
    // Lines a display without detail did not read are read now, so that the save
    // keeps them.
    if (showdet_ != 1) load_lines(s_, pm, *tmp, printset("quela") == "Y");
    tmp->set_order("");
    if (tmp->reccount() == 0) tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  u.revers->setReadOnly(true);
  u.order->setReadOnly(true);
  const bool cash = htext(header_, "IM_CCODE") == alltrim(ctx().company.org_cc);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(!cash);
  set_mode(false);
  bind_grid();
  show_totals();
  u.title->setText("MODIFY PURCHASE");
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  bind(Qt::Key_F8, [this] { open_if_registered(names::itmrate.text); });
  u.imdate->setFocus(Qt::OtherFocusReason);
  u.imdate->selectAll();  // also when the box had the focus already
}

bool gstpur::date_left() {
  auto& u = *ui_;
  const base::date d = day_in(u.imdate);
  const date_verdict v = entry_date_check(s_, ctx(), d, today_());
  if (!v.refusal.empty()) {
    msg().alert(v.refusal);
    return false;
  }
  if (!v.warning.empty()) msg().alert(v.warning);
  if (u.pbdt->text().trimmed().isEmpty()) u.pbdt->setText(day_text(d));
  u.day->setText(weekday(d));
  return true;
}

bool gstpur::pbdt_left() {
  const base::date b = day_in(ui_->pbdt), d = day_in(ui_->imdate);
  if (!b.empty() && !d.empty() && b > d) {
    msg().alert(bill_after_entry);
    return false;
  }
  return true;
}

bool gstpur::bno_left() {
  if (ui_->bno->text().trimmed().isEmpty()) {
    msg().box(enter_invoice_no, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

std::string gstpur::party_text(const char* col) const {
  area* act = s_.find("actmst");
  if (!act || !party_row_) return "";
  act->go(party_row_);
  return text_at(*act, col);
}

std::string gstpur::party_gstin() const { return party_text("am_gstin"); }

bool gstpur::pcode_left() {
  auto& u = *ui_;
  area& act = data::open(s_, "actmst");
  const std::string entered = typed(u.pcode);
  uint32_t r = 0;
  const std::string four = base::upper(entered).substr(0, std::min<size_t>(4, entered.size()));
  if (!entered.empty() && entered != "0001" && act.column("am_bank") >= 0) {
    const uint32_t here = act.eof() ? 0 : act.recno();
    act.set_order("");
    if (act.locate([&four](const area& a) {
          return base::upper(text_at(a, "am_bank")).substr(0, 4) == four && !four.empty();
        }))
      r = act.recno();
    if (!r && here) act.go(here);
  }
  if (!r && !entered.empty() && entered.size() <= 4)
    r = ledger::row_of_code(act, "act_code", base::padl(entered, 4, '0'));
  if (!r) {
    if (!prog().forms().has(common::names::actlst)) return false;
    data::set_order(act, "act_name");
    act.seek(value(base::upper(entered)), true);
    prog().forms().open(common::names::actlst, this, entered);
    data::set_order(act, "act_code");
    if (act.eof()) return false;
    r = act.recno();
  }
  act.go(r);
  if (!party_nature_ok(text_at(act, "am_type"))) {
    msg().alert(party_nature);
    return false;
  }
  party_row_ = r;
  const std::string code = text_at(act, "am_code");
  u.pcode->setText(platform::shown(code, act));
  u.rc->setText(platform::shown(text_at(act, "gst_rc"), act));
  const bool cash = code == alltrim(ctx().company.org_cc);
  if (!cash) {
    auto shown = [&](const char* c) { return platform::shown(text_at(act, c), act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText(shown("am_town") + " " + shown("am_state"));
    u.gstin->setText(shown("am_gstin"));
    u.bal->setText(amount(number_at(act, "am_clbal")));
  } else {
    area& pm = s_.select("purmst");
    if (u.pty->text().trimmed().isEmpty()) u.pty->setText("CASH SALE");
    u.add1->setText(platform::shown(text_at(pm, "im_ptyad1"), pm));
    u.add2->setText(platform::shown(text_at(pm, "im_ptyad2"), pm));
    u.town->setText(platform::shown(text_at(pm, "im_ptytown"), pm));
    u.gstin->setText(platform::shown(text_at(pm, "im_ptytin"), pm));
  }
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(!cash);
  act.go(r);
  if (addmod_ == 1) {
    if (u.sltype->text().trimmed().isEmpty())
      u.sltype->setText(platform::shown(
          proposed_type(text_at(act, "pltype"), text_at(act, "am_gstin"), ctx().company.org_gstin),
          act));
    if (const purchase_type* t = type_of(typed(u.sltype))) u.typecap->setText(t->caption);
    if (vr_ != "O" &&
        entered_already(s_.select("purmst"), vr_, code, platform::stored(u.bno->text(), act))) {
      msg().alert(bill_entered);
      return false;
    }
  }
  return true;
}

std::optional<std::string> gstpur::choose_type() {
  std::vector<platform::choice> rows;
  for (const auto& t : purchase_types()) rows.push_back({t.caption});
  platform::choice_list pick(prog(), "GST Purchase Category", rows, 0, this);
  const auto chosen = pick.choose();
  if (!chosen) return std::nullopt;
  return purchase_types()[static_cast<size_t>(*chosen)].code;
}

void gstpur::apply_type(const std::string& code) {
  auto& u = *ui_;
  const purchase_type* t = type_of(code);
  u.sltype->setText(t ? t->code : "");
  u.typecap->setText(t ? t->caption : "");
  if (!t) return;
  if (t->reverse_open) {
    u.revers->setReadOnly(false);
  } else {
    u.revers->setText("N");
    u.revno->clear();
  }
}

bool gstpur::type_left() {
  auto& u = *ui_;
  u.revers->setReadOnly(true);
  std::string code = base::upper(typed(u.sltype));
  if (!type_of(code)) {
    const auto chosen = choose_type();
    if (!chosen) {
      apply_type("");
      return true;
    }
    code = *chosen;
  }
  apply_type(code);
  const bool cash = typed(u.pcode) == alltrim(ctx().company.org_cc);
  const std::string gstin = cash && party_row_ ? party_gstin() : party_gstin();
  const std::string why = supplier_refusal(code, gstin, ctx().company.org_gstin);
  if (!why.empty()) {
    msg().alert(why);
    return false;
  }
  return true;
}

bool gstpur::revers_left() {
  auto& u = *ui_;
  const std::string v = typed(u.revers);
  if (!yes_no_blank(v)) {
    msg().alert(enter_reverse);
    return false;
  }
  if (v == "Y") {
    if (u.revno->text().trimmed().isEmpty() || u.revno->text().trimmed() == "0")
      u.revno->setText(QString::number(next_revno(s_.select("purmst"))));
  } else {
    u.revno->clear();
  }
  return true;
}

bool gstpur::bc_left() {
  const std::string v = typed(ui_->bc);
  if (v != "B" && v != "C") {
    msg().box(enter_bill_cash, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

bool gstpur::itc_left() {
  if (!yes_no_blank(typed(ui_->itcyn))) {
    msg().alert(enter_itc);
    return false;
  }
  return true;
}

bool gstpur::oth_left() {
  if (!yes_no_blank(typed(ui_->othcol))) {
    msg().alert(enter_oth_col);
    return false;
  }
  bind_grid();
  return true;
}

bool gstpur::order_left() {
  auto& u = *ui_;
  if (typed(u.order) != "*") return true;
  area& pm = s_.select("purmst");
  const std::string party = typed(u.pcode);
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  std::vector<uint32_t> orders;
  std::vector<platform::choice> lines;
  for (uint32_t r : ledger::rows_with_prefix(pm, "imccode", base::padr(party, 4))) {
    pm.go(r);
    if (text_at(pm, "im_vr") != "O") continue;
    orders.push_back(r);
    lines.push_back({platform::shown(base::padr(text_at(pm, "im_bno"), 10) + "  | " +
                                         pm.get("im_date").day().dmy() + "  | " +
                                         base::padl(number_at(pm, "im_net_amt").str(2), 12),
                                     pm)});
  }
  if (here) pm.go(here);
  if (orders.empty()) return true;
  platform::choice_list pick(prog(), "Invoice List ", lines, 0, this);
  const auto chosen = pick.choose();
  if (!chosen) return true;
  pm.go(orders[static_cast<size_t>(*chosen)]);
  const std::string bno = text_at(pm, "im_bno");
  const base::date day = pm.get("im_date").day();
  u.order->setText(platform::shown(bno + "/" + alltrim(ctx().year.org_fy), pm));
  u.orddt->setText(day_text(day));
  if (addmod_ == 1) {
    for (const char* c : {"IM_GSTRT", "IM_GSTAMT", "IM_TPT", "IM_PACKRT", "IM_PACKGST",
                          "IM_DISCNET", "IM_POSTAGE", "IM_FRTAMT", "IM_PACKING", "IM_TCSAMT"})
      if (pm.column(c) >= 0) header_[c] = pm.get(c);
    area* tmp = s_.find("purtmp");
    area* pd = data::open_if_exists(s_, "purdata");
    bool empty_first = true;
    if (tmp && rows_ && rows_->row_total() > 0 && rows_->go(0))
      empty_first = number_at(*tmp, "id_qty").is_zero();
    if (tmp && pd && empty_first && msg().ask("Want to Import Purchase Order items ")) {
      const std::string key = base::padr(party, 4);
      ledger::tag_of(*pd, "idccdt");
      area* items = data::open_if_exists(s_, "items");
      if (items) ledger::tag_of(*items, "item_code");
      gst::document_lines doc{"idccdt", value(key + day.ymd()),
                              [key, day](const area& a) {
                                return base::padr(text_at(a, "id_ccode"), 4) == key &&
                                       a.get("id_date").day() == day;
                              },
                              [bno](const area& a) {
                                return text_at(a, "id_vr") == "O" && text_at(a, "id_bno") == bno;
                              }};
      gst::line_items fill;
      fill.items = items;
      fill.keep_name = true;
      const table::exact_scope exact(s_, true);
      gst::load_lines(*pd, doc, *tmp, fill);
      if (tmp->reccount() == 0) tmp->append_blank();
      rows_->reload_rows();
      show_totals();
    }
  }
  if (here) pm.go(here);
  return true;
}

void gstpur::save() {
  auto& u = *ui_;
  if (addmod_ == 0 || !prog().forms().has(names::gstpinfo2)) return;
  area& pm = s_.select("purmst");
  auto stored = [&](const QLineEdit* e) { return platform::stored(e->text().trimmed(), pm); };
  table::row& h = header_;
  h["IM_VR"] = value(vr_);
  header_fields_.gather(h, platform::codepage_of(pm));
  // The header keeps its text trimmed; an order is never reverse charge.
  for (const platform::binding& b : header_fields_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(alltrim(x.text()));
  if (vr_ == "O") h["IM_REVERS"] = value(std::string("N"));
  if (addmod_ == 1) h["IM_NUM"] = value(decimal());
  h["IM_PTY"] = value(stored(u.pty));
  h["IM_PTYAD1"] = value(stored(u.add1));
  h["IM_PTYAD2"] = value(stored(u.add2));
  h["IM_PTYTOWN"] = value(stored(u.town));
  const bool cash = typed(u.pcode) == alltrim(ctx().company.org_cc);
  if (pm.column("im_ptytin") >= 0) h["IM_PTYTIN"] = value(cash ? typed(u.gstin) : std::string());
  h["IM_BC"] = value(typed(u.bc).substr(0, std::min<size_t>(1, typed(u.bc).size())));
  h["IM_REVNO"] = value(decimal::val(typed(u.revno)));
  if (typed(u.bno).empty()) {
    msg().alert(enter_bill_no);
    u.bno->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An empty type asks for one: the posting needs it to find its accounts.
  if (!type_of(typed(u.sltype))) {
    const auto chosen = choose_type();
    if (!chosen) return;
    apply_type(*chosen);
  }
  h["IM_SLTYPE"] = value(typed(u.sltype));
  area* tmp = s_.find("purtmp");
  if (!tmp) return;
  if (typed(u.othcol) != "Y") {
    tmp->scan([](area& a) {
      if (!text_at(a, "id_pcolcd").empty()) a.replace("id_pcolcd", value(""));
    });
  } else {
    bool missing = false;
    tmp->scan([&](area& a) {
      if (number_at(a, "id_qty").is_zero())
        a.delete_row();
      else if (text_at(a, "id_pcolcd").empty())
        missing = true;
    });
    if (rows_) rows_->reload_rows();
    if (missing) {
      msg().alert(enter_heads);
      return;
    }
  }
  if (party_row_) s_.select("actmst").go(party_row_);
  savebtn_ = "Y";
  purchase_save p;
  p.addmod = addmod_;
  p.pno = pno_;
  p.header = h;
  p.old_net = old_net_;
  p.old_pty = old_pty_;
  const totals_result r = prog().forms().open(names::gstpinfo2, this, p);
  savebtn_ = r.savebtn;
  if (savebtn_ == "N") {
    if (rows_) rows_->reload_rows();
    show_totals();
    return;
  }
  if (r.pno) pno_ = r.pno;
  ctx().doc.showdet = showdet_ = 1;
  show_doc(r.pno ? r.pno : (addmod_ == 2 ? pno_ : -1));
  u.btnadd->setFocus(Qt::OtherFocusReason);
}

void gstpur::cancel() {
  if (addmod_ == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  showdet_ = 1;
  ctx().doc.showdet = 1;
  show_doc(0);
  last();
}

void gstpur::erase() {
  area& pm = s_.select("purmst");
  if (pm.eof() || addmod_ != 0) return;
  const base::date d = hdate(header_, "IM_DATE");
  if (period_locked(s_, d)) {
    msg().alert(period_lock);
    return;
  }
  const std::string bno = htext(header_, "IM_BNO");
  const std::string ask =
      (vr_ == "O" ? "Are You Sure to Erase P.O " : "Are You Sure to Erase Purchase Invoice ") + bno;
  if (!msg().ask(platform::shown(ask, pm).toStdString())) return;
  addmod_ = 3;
  ctx().doc.addmod = 3;
  // The document that follows, to show after the deletion.
  const uint32_t here = pm.recno();
  pm.skip(1);
  const uint32_t after = pm.eof() ? 0 : pm.recno();
  pm.go(here);
  purchase_save p;
  p.addmod = 3;
  p.pno = pno_;
  p.header = header_;
  try {
    gstppost2(s_, ctx(), p);
  } catch (...) {
    addmod_ = 0;
    ctx().doc.addmod = 0;
    throw;
  }
  area& m = s_.select("purmst");
  if (after && after <= m.reccount()) {
    m.go(after);
    if (m.deleted()) m.go_bottom();
  } else {
    m.go_bottom();
  }
  show_current();
}

// --- findpur

}  // namespace vemo::gst::purchase
