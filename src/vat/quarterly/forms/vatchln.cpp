/*
 * Holds two dialogs, the tax deposit challan and the detail of how it is paid. The challan form
 * loads one row and keeps its boxes and row_.heads in step: leaving a box reads all the boxes,
 * recalculates and shows the result. Exit and print both store the row first. Both dialogs print
 * by collecting named values in printed_ and passing them, with upper-case names, to a report
 * layout. The payment form works out a cash count or takes the cheque details, and writes only to
 * a temporary cursor.
 */
#include "vat/quarterly/forms/vatchln.h"

#include <QDate>

#include "base/text.h"
#include "common/amount_words.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/receipts/forms/outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_payinfo.h"
#include "ui_vatchln.h"
#include "vat/names.h"
#include "vat/quarterly/forms/vat15_part.h"

namespace vemo::vat::quarterly {

using namespace detail;
using table::value;

namespace {

decimal number_in(const QLineEdit* e) { return decimal::parse(e->text().trimmed().toStdString()); }
// Text that does not give a date becomes an empty date, not an error.
date date_in(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : date();
}
std::string text_in(const QLineEdit* e) { return e->text().toStdString(); }

// The two lists run in parallel: layouts[i] is exported to pdfs[i], so they need the same length.
struct challan_print {
  std::vector<const char*> layouts, pdfs;
  bool cst;
};
// The index follows the order of the buttons in the vatchln constructor. It is not checked here;
// print refuses anything outside 0 to 4 before calling.
const challan_print& print_of(int button) {
  static const challan_print prints[] = {
      {{"vat2new"}, {"\\xlsfile\\vat2Chl.pdf"}, false},
      {{"vat2new1"}, {"\\xlsfile\\vat2Chl.pdf"}, false},
      {{"vat2A4_A", "vat2A4_B"}, {"\\xlsfile\\vat2ChlA.pdf", "\\xlsfile\\vat2ChlB.pdf"}, false},
      {{"cstnew"}, {"\\xlsfile\\cstChl.pdf"}, true},
      {{"cstnew_a", "cstnew_b"}, {"\\xlsfile\\cstChla.pdf", "\\xlsfile\\cstChlb.pdf"}, true}};
  return prints[button];
}

}  // namespace

vatchln::vatchln(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatchln>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  data::open(s_, "setup");
  // The columns must be in place before read_challan_row reads them.
  ensure_challan_columns(s_);
  tot_ = tot_dealer(ctx().company.org_tin);
  row_ = read_challan_row(s_, tot_);
  // Pairs each box with its member, so reading and showing are plain loops. The members d, q and z
  // are left out: they are shown in t_d, t_q and t_z but never read back from text.
  heads_ = {{u.h_a, &challan_heads::a}, {u.h_b, &challan_heads::b}, {u.h_c, &challan_heads::c},
            {u.h_e, &challan_heads::e}, {u.h_f, &challan_heads::f}, {u.h_g, &challan_heads::g},
            {u.h_h, &challan_heads::h}, {u.h_i, &challan_heads::i}, {u.h_j, &challan_heads::j},
            {u.h_k, &challan_heads::k}, {u.h_l, &challan_heads::l}, {u.h_m, &challan_heads::m},
            {u.h_n, &challan_heads::n}, {u.h_o, &challan_heads::o}, {u.h_p, &challan_heads::p},
            {u.h_r, &challan_heads::r}, {u.h_s, &challan_heads::s}, {u.h_t, &challan_heads::t},
            {u.h_u, &challan_heads::u}};
  for (auto& [e, m] : heads_) {
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
    // A copy, because a lambda cannot portably capture a structured binding before C++20.
    QLineEdit* box = e;
    // Leaving by Escape skips the recalculation.
    field(box,
          {.valid = [this, box](Qt::Key) { return head_left(box); }, .skip_valid_on_escape = true});
  }
  (tot_ ? u.h_b : u.h_a)->setEnabled(false);
  for (QLineEdit* e : {u.frm_dt, u.to_dt, u.print_date})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.calc_net->setValidator(new platform::field_entry(platform::field_kind::number, u.calc_net));
  field(u.calc_net,
        {.valid = [this](Qt::Key) { return net_left(); }, .skip_valid_on_escape = true});
  u.frm_dt->setText(day(row_.frm_dt));
  u.to_dt->setText(day(row_.to_dt));
  u.district->setText(q(row_.district));
  u.ward->setText(q(row_.ward));
  u.whom->setText(q(row_.whom));
  u.u_s->setText(q(row_.u_s));
  u.dnd_no->setText(q(row_.dnd_no));
  u.remark->setText(q(row_.remark));
  u.calc_net->setText("0");
  u.print_date->setText(QDate::currentDate().toString("dd/MM/yyyy"));
  show_heads();
  QPushButton* prints[] = {u.vat2_a4, u.vat2_legal, u.vat2_32, u.cst, u.cst_32};
  for (int i = 0; i < 5; ++i) on_click(prints[i], [this, i] { print(i); });
  on_click(u.exit_button, [this] { exit(); });
  set_cancel(u.exit_button);
  on(u.other_company, &QRadioButton::toggled, [this](bool on) {
    if (on) other_company();
  });
  on(u.self_company, &QRadioButton::toggled, [this](bool on) {
    if (on) self_company();
  });
  link(u.payment, names::payinfo);
  // print starts from depositor_, so it has to be filled before either radio button is touched.
  self_company();
  (tot_ ? u.h_a : u.h_b)->setFocus();
}

vatchln::~vatchln() = default;

void vatchln::show_heads() {
  auto& u = *ui_;
  for (auto& [e, m] : heads_) e->setText(amount(row_.heads.*m));
  u.t_d->setText(amount(row_.heads.d));
  u.t_q->setText(amount(row_.heads.q));
  u.t_z->setText(amount(row_.heads.z));
}

void vatchln::take_heads() {
  for (auto& [e, m] : heads_) row_.heads.*m = number_in(e);
}

// All the boxes are read first, so the recalculation works on what is on screen now. Leaving h_l
// with an amount that is not zero also replaces the remark, including one typed by hand; with zero
// the remark stays.
bool vatchln::head_left(QLineEdit* e) {
  take_heads();
  if (e == ui_->h_l && !row_.heads.l.is_zero()) {
    row_.remark = processing_remark(ctx().year.org_fy);
    ui_->remark->setText(q(row_.remark));
  }
  recalculate(row_.heads, tot_);
  show_heads();
  return true;
}

// Spreads the typed net figure over the heads through split_net_tax. The figure itself is not kept
// in row_, only the resulting heads.
bool vatchln::net_left() {
  take_heads();
  split_net_tax(row_.heads, number_in(ui_->calc_net), tot_);
  show_heads();
  return true;
}

// Copies the boxes into row_ before writing it, so edits in boxes without a leave handler, such as
// district or remark, are saved too.
void vatchln::store() {
  auto& u = *ui_;
  take_heads();
  row_.frm_dt = date_in(u.frm_dt);
  row_.to_dt = date_in(u.to_dt);
  row_.district = text_in(u.district);
  row_.ward = text_in(u.ward);
  row_.whom = text_in(u.whom);
  row_.u_s = text_in(u.u_s);
  row_.dnd_no = text_in(u.dnd_no);
  row_.remark = text_in(u.remark);
  store_challan_row(s_, row_);
}

void vatchln::exit() {
  store();
  close();
}

void vatchln::self_company() {
  const auto& co = ctx().company;
  depositor_ = {{"coname", value(co.org_name)},
                {"tin", value(co.org_tin)},
                {"add1", value(co.org_add1)},
                {"add2", value(co.org_add2)},
                {"add3", value(co.org_add3)}};
}

// The choice is read from wherever actmst stands once the picker call returns. Without a
// registered picker that is the first account, because of go_top. If the table is at its end, the
// earlier depositor stays in place.
void vatchln::other_company() {
  table::area& act = data::open(s_, "actmst");
  act.go_top();
  if (prog().forms().has(common::names::actlst))
    prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof()) return;
  auto t = [&](const char* c) {
    // A column the table lacks gives an empty text.
    return act.column(c) < 0 ? std::string() : act.text(c, table::trimmed::right);
  };
  // The second and third address lines are joined to free add3 for the town: "Main Road" and
  // "Sector 5" become "Main Road Sector 5".
  depositor_ = {{"coname", value(t("am_name"))},
                {"tin", value(t("am_tin"))},
                {"add1", value(t("am_add1"))},
                {"add2", value(base::rtrim(t("am_add2")) + " " + base::rtrim(t("am_add3")))},
                {"add3", value(base::rtrim(t("am_town")))}};
}

void vatchln::print(int button) {
  if (button < 0 || button > 4) return;
  // The values below are read from the challan table, not from the boxes, so the row must be
  // stored first.
  store();
  const challan_print& p = print_of(button);
  const challan_heads& h = row_.heads;
  table::area& chl = data::open(s_, "challan");
  chl.go_top();
  // Later entries win: the depositor comes first, then the challan fields under lower-case names,
  // then the totals and words set below. A field with the same name as an earlier entry replaces
  // it.
  printed_ = depositor_;
  for (size_t i = 0; i < chl.layout().fields().size(); ++i)
    printed_[base::lower(chl.layout().fields()[i].name)] = chl.get(i);
  // The CST challans state cst_amount and the others z. The same value is printed in figures and
  // in words, so the two agree.
  const decimal words = p.cst ? cst_amount(h) : h.z;
  const std::string rupees = common::conv(words);
  printed_["total1"] = value(h.d);
  printed_["total2"] = value(h.q);
  printed_["total3"] = value(h.z);
  printed_["vatamt"] = value(h.a + h.b);
  printed_["date"] = value(date_in(ui_->print_date));
  printed_["str_amt"] = value(words);
  printed_["rupees"] = value(rupees);
  printed_["netamt1"] = value(base::alltrim(rupees));
  std::map<std::string, value> vars;
  for (const auto& [k, v] : printed_) vars[base::upper(k)] = v;
  const bool pdf = ui_->make_pdf->isChecked();
  // A challan in two parts goes out as two documents: button 2 exports vat2A4_A to vat2ChlA.pdf
  // and then vat2A4_B to vat2ChlB.pdf. The table goes back to the top each time, so the second
  // does not depend on where the first left it.
  for (size_t i = 0; i < p.layouts.size(); ++i) {
    chl.go_top();
    const platform::report_document doc = output::layout_report(p.layouts[i], chl, ctx(), vars);
    if (pdf)
      out_.pdf(doc, ledger::receipts::export_path(p.pdfs[i]));
    else
      out_.preview(doc, "Vemo+ Report Preview");
  }
}

// --- the payment detail

payinfo::payinfo(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::payinfo>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  // Box, amount and cash_ entry share one index: no3 and amt3 belong to number[2] and amount[2].
  numbers_ = {u.no1, u.no2, u.no3, u.no4, u.no5, u.no6, u.no7, u.no8, u.no9};
  amounts_ = {u.amt1, u.amt2, u.amt3, u.amt4, u.amt5, u.amt6, u.amt7, u.amt8, u.amt9};
  for (QLineEdit* e : numbers_) {
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
    e->setText("0");
    // The comma runs count and then yields true, so the field is never refused.
    field(e, {.valid = [this](Qt::Key) { return count(), true; }});
  }
  u.chq->setValidator(new platform::field_entry(platform::field_kind::number, u.chq));
  u.chqamt->setValidator(new platform::field_entry(platform::field_kind::number, u.chqamt));
  u.chqdt->setValidator(new platform::field_entry(platform::field_kind::date, u.chqdt));
  u.chq->setText("0");
  u.chqamt->setText("0");
  // Follows the zeros set above, since count parses the text of every number box.
  count();
  on(u.cash, &QRadioButton::toggled, [this](bool on) {
    if (on) choose(1);
  });
  on(u.cheque, &QRadioButton::toggled, [this](bool on) {
    if (on) choose(2);
  });
  on_click(u.preview, [this] { preview(); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  choose(1);
}

payinfo::~payinfo() = default;

// Anything but 2 counts as cash. The other group is only hidden and keeps its content.
void payinfo::choose(int payterm) {
  auto& u = *ui_;
  const bool cash = payterm != 2;
  for (size_t i = 0; i < numbers_.size(); ++i) {
    numbers_[i]->setVisible(cash);
    amounts_[i]->setVisible(cash);
  }
  u.amt10->setVisible(cash);
  for (QLineEdit* e : {u.chq, u.chqdt, u.bank, u.branch, u.chqamt}) e->setVisible(!cash);
  (cash ? u.no1 : u.chq)->setFocus();
}

// Reads the numbers, lets count_cash fill the amounts and the total, then shows them.
void payinfo::count() {
  for (size_t i = 0; i < numbers_.size(); ++i)
    cash_.number[i] = decimal::parse(numbers_[i]->text().trimmed().toStdString());
  count_cash(cash_);
  for (size_t i = 0; i < amounts_.size(); ++i) amounts_[i]->setText(amount(cash_.amount[i]));
  ui_->amt10->setText(amount(cash_.total));
}

void payinfo::preview() {
  auto& u = *ui_;
  // Counts again, so that a number still being typed is included.
  count();
  printed_.clear();
  for (size_t i = 0; i < numbers_.size(); ++i) {
    printed_["no" + std::to_string(i + 1)] = value(cash_.number[i]);
    printed_["amt" + std::to_string(i + 1)] = value(cash_.amount[i]);
  }
  printed_["amt10"] = value(cash_.total);
  // The cheque values are sent for cash too; payterm, 2 for cheque and 1 otherwise, tells the
  // layout which was chosen.
  printed_["chq"] = value(decimal::parse(u.chq->text().trimmed().toStdString()));
  const auto d = platform::typed_date(u.chqdt);
  printed_["chqdt"] = value(d ? *d : date());
  printed_["bank"] = value(base::padr(u.bank->text().toStdString(), 50));
  printed_["branch"] = value(base::padr(u.branch->text().toStdString(), 50));
  printed_["chqamt"] = value(decimal::parse(u.chqamt->text().trimmed().toStdString()));
  printed_["payterm"] = value(u.cheque->isChecked() ? 2 : 1);
  // The layout is given a cursor with one blank row, while the real content travels in vars. The
  // field abc carries nothing.
  table::structure l;
  l.add("abc", 'C', 1);
  if (s_.used("tmpchl")) s_.close("tmpchl");
  table::area& one = s_.create_cursor("tmpchl", l);
  one.append_blank();
  std::map<std::string, value> vars;
  for (const auto& [k, v] : printed_) vars[base::upper(k)] = v;
  out_.preview(output::layout_report("payinfo", one, ctx(), vars), "Vemo+ Report Preview");
}

}  // namespace vemo::vat::quarterly
