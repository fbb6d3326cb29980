#include "entry/forms/stockdlg.h"

#include <QGridLayout>
#include <QTimer>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/itemlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/linedlg.h"
#include "entry/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"

namespace vemo::entry {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

QString text_of(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}
std::string bytes_of(const QString& t) {
  return alltrim(platform::stored(t, platform::program_codepage()));
}
QLineEdit* shown_box(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  return e;
}

}  // namespace

Qt::ItemFlags numbered_rows::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  if (index.isValid() && closed.contains(column(index.column()).field)) f &= ~Qt::ItemIsEditable;
  return f;
}

QString numbered_rows::text(int row, const QString& field) const {
  if (field == "sn") return QString::number(row + 1);
  return area_rows::text(row, field);
}

cursor_dialog::cursor_dialog(platform::program& prog, table::area& a, QWidget* parent)
    : form(prog, parent), a_(a) {
  setModal(true);
  rows = new numbered_rows(a_, this);
  rows->allow_edits(msg());
  grid = new platform::grid(this);
}

void cursor_dialog::put(int row, const char* col, const QString& text) {
  rows->set_text(row, col, text);
  rows->go(row);
}

void cursor_dialog::add_row(int column) {
  a_.append_blank();
  rows->reload();
  edit_cell(rows->row_total() - 1, column);
}

void cursor_dialog::edit_cell(int row, int column) {
  QTimer::singleShot(0, this, [this, row, column] {
    const QModelIndex at = rows->index(row, column);
    if (!at.isValid()) return;
    grid->setCurrentIndex(at);
    grid->setFocus();
    grid->edit(at);
  });
}

// --- voustock ------------------------------------------------------------------

voustock::voustock(platform::program& prog, table::session& s, const stock_value& v,
                   QWidget* parent)
    : cursor_dialog(prog, s.find("itmtmp") ? *s.find("itmtmp") : create_itmtmp(s), parent),
      s_(s),
      v_(v) {
  setWindowTitle("Stock Information");
  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel("Stock Feeding", this), 0, 0, 1, 4);
  if (a_.reccount() == 0) a_.append_blank();
  a_.go_top();
  rows->reload();
  grid->bind(
      rows,
      {{"SN", "sn", false, 4, {}},
       {"CODE", "mrt_icode", true, 6,
        [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
       {"ITEM DESCRIPTION", "mrt_iname", false, 30, {}},
       {"SALE  QTY", "mrt_sale", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::sale_qty, t); }},
       {"PUR. QTY", "mrt_pur", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::pur_qty, t); }},
       {"UNIT", "mrt_unit", true, 5, {}},
       {"Disc%", "mrt_disc", true, 6,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::disc, t); }},
       {"RATE", "mrt_rate", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::rate, t); }},
       {"AMOUNT", "mrt_amt", true, 12,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::amount, t); }}});
  lay->addWidget(grid, 1, 0, 1, 4);
  sale_total = shown_box(this);
  pur_total = shown_box(this);
  amt_total = shown_box(this);
  lay->addWidget(sale_total, 2, 1);
  lay->addWidget(pur_total, 2, 2);
  lay->addWidget(amt_total, 2, 3);
  stock_type = new QLineEdit(QString(QChar(v.frzcol)), this);
  stock_type->setMaxLength(1);
  platform::upper_as_typed(stock_type);
  lay->addWidget(new QLabel("Stock Type", this), 3, 0);
  lay->addWidget(stock_type, 3, 1);
  value_caption = new QLabel(QString(v.frzcol == 'S' ? "Sale Value " : "Purchase Value ") +
                                 QString::fromStdString(base::padl(v.prslamt.str(2), 12)),
                             this);
  lay->addWidget(value_caption, 3, 2, 1, 2);
  bags = new QCheckBox("Bag/Weight Column", this);
  data::open_if_exists(s_, "setup");
  bags->setChecked(data::setting(s_, "setup", "stk_bag") == "Y");
  lay->addWidget(bags, 4, 0, 1, 2);
  save = new QPushButton("SAVE && EXIT", this);
  lay->addWidget(save, 4, 3);
  set_cancel(save);
  on_click(save, [this] {
    if (save_exit()) accept();
  });
  on_click(bags, [this] {
    if (table::area* t = data::open_if_exists(s_, "setup"); t && t->column("stk_bag") >= 0) {
      if (t->reccount() == 0) t->append({});
      t->go_top();
      t->replace("stk_bag", value(bags->isChecked() ? "Y" : " "));
    }
  });
  field(stock_type, {.valid = [this](Qt::Key) { return type_left(); }});
  totals();
  ttamt_ = decimal();
  edit_cell(0, c_code);
}

void voustock::totals() {
  const stock_totals t = stock_sums(a_);
  sale_total->setText(QString::fromStdString(t.sale.str(3)));
  pur_total->setText(QString::fromStdString(t.pur.str(3)));
  amt_total->setText(QString::fromStdString(t.amount.str(2)));
  ttamt_ = t.amount;
}

bool voustock::code_left(int row, const QString& text, Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  const std::string typed = bytes_of(text.toUpper());
  if (typed == "+") {
    QTimer::singleShot(0, save, [this] { save->click(); });
    return true;
  }
  table::area* items = data::open_if_exists(s_, "items");
  if (!items) return true;
  bool found = false;
  if (!typed.empty()) {
    data::set_order(*items, "item_short");
    found = items->seek(value(base::padr(typed, 4)));
    if (!found) {
      std::string c = typed;
      if (c.size() < 4) c.insert(0, 4 - c.size(), '0');
      data::set_order(*items, "item_code");
      found = items->seek(value(c));
    }
  }
  if (!found) {
    data::set_order(*items, "item_desc");
    {
      table::exact_scope inexact(s_, false);
      items->seek(value(typed), true);
    }
    common::itemlst list(prog(), s_, typed, false, this);
    list.launch();
    items = s_.find("items");
  }
  if (!items || items->eof()) return false;
  item_ = {items->get("item_rate").number(),
           items->column("item_rate4") >= 0 ? items->get("item_rate4").number() : decimal(),
           items->column("item_pack") >= 0 ? items->get("item_pack").number() : decimal(),
           items->column("item_wgt") >= 0 ? items->get("item_wgt").number() : decimal()};
  rows->go(row);
  table::changes c{{"mrt_icode", items->get("item_code")}, {"mrt_iname", items->get("item_desc")}};
  if (rtrim(a_.get("mrt_unit").text()).empty()) c.push_back({"mrt_unit", items->get("item_unit")});
  a_.replace(c);
  if (bags->isChecked() && prog().forms().has(names::bagwgt)) {
    prog().forms().open(names::bagwgt, this);
    totals();
  }
  rows->refresh();
  return true;
}

bool voustock::cell_left(int row, stock_cell c, const QString& text) {
  static const char* cols[] = {"mrt_sale", "mrt_pur", "mrt_rate", "mrt_disc", "mrt_amt"};
  QString t = text;
  t.remove(',');
  put(row, cols[static_cast<int>(c)], t);
  stock_left(a_, c, item_);
  totals();
  rows->refresh();
  if (c == stock_cell::amount) {
    if (row + 1 >= rows->row_total())
      add_row(c_code);
    else
      edit_cell(row + 1, c_code);
  }
  return true;
}

bool voustock::type_left() {
  const std::string t = bytes_of(stock_type->text().toUpper());
  if (t != "S" && t != "P") {
    msg().box("Enter Stock (S)sale (P)purchase", "", runtime::buttons::ok);
    return false;
  }
  sp_ = t[0];
  rows->closed = {sp_ == 'S' ? QString("mrt_pur") : QString("mrt_sale")};
  rows->refresh();
  return true;
}

bool voustock::save_exit() {
  const std::string q = stock_question(ttamt_, v_);
  if (!q.empty() && !msg().ask(q)) {
    edit_cell(0, c_code);
    return false;
  }
  return true;
}

// --- bagwgt --------------------------------------------------------------------

bagwgt::bagwgt(platform::program& prog, table::session& s, table::area& itmtmp, char sp,
               const item_rates& item, QWidget* parent)
    : form(prog, parent), it_(itmtmp), sp_(sp), item_(item) {
  setModal(true);
  setWindowTitle("Bag/Weight");
  data::open_if_exists(s, "printset");
  pelrome_ = data::setting(s, "printset", "pelrome") == "Y";
  auto* lay = new QGridLayout(this);
  bags = new QLineEdit(this);
  weight = new QLineEdit(this);
  close = new QPushButton("Close", this);
  lay->addWidget(new QLabel("Bags/Tin", this), 0, 0);
  lay->addWidget(bags, 0, 1);
  lay->addWidget(new QLabel("Weight/Kg", this), 1, 0);
  lay->addWidget(weight, 1, 1);
  lay->addWidget(close, 2, 1);
  set_cancel(close);
  const decimal b = it_.get("mrt_bags").number(), w = it_.get("mrt_pack").number();
  bags->setText(QString::fromStdString(b.str(0)));
  weight->setText(QString::fromStdString((w.is_zero() ? item_.pack : w).str(2)));
  field(weight, {.valid = [this](Qt::Key) {
          apply();
          return true;
        }});
  on_click(close, [this] {
    apply();
    accept();
  });
  bags->setFocus();
}

void bagwgt::apply() {
  bag_weight(it_, sp_, base::round(amount_in(bags), 0), base::round(amount_in(weight), 2), pelrome_,
             item_.weight);
}

// --- taxincl -------------------------------------------------------------------

taxincl::taxincl(platform::program& prog, table::area& incl, const decimal& vat_rate,
                 QWidget* parent)
    : cursor_dialog(prog, incl, parent), rate_(vat_rate) {
  setWindowTitle("Inclusive Tax Sale");
  auto* lay = new QGridLayout(this);
  if (a_.reccount() == 0) a_.append_blank();
  rows->reload();
  grid->bind(rows, {{"Sr,", "sn", false, 4, {}},
                    {"B.no.", "vou_bn", true, 10,
                     [this](int r, const QString& t, Qt::Key) { return bill_left(r, t); }},
                    {"Tax.%", "vou_rate", false, 6, {}},
                    {"Net Amount", "vou_iamt", true, 12,
                     [this](int r, const QString& t, Qt::Key) { return amount_left(r, t); }}});
  lay->addWidget(grid, 0, 0, 1, 2);
  lay->addWidget(new QLabel("Inclusive Tax Biill ", this), 1, 0);
  total = shown_box(this);
  lay->addWidget(total, 1, 1);
  close = new QPushButton("Close", this);
  lay->addWidget(close, 2, 1);
  set_cancel(close);
  on_click(close, [this] {
    close_list();
    accept();
  });
  total->setText(QString::fromStdString(incl_total(a_).str(2)));
  edit_cell(rows->row_total() - 1, c_bn);
}

bool taxincl::bill_left(int row, const QString& text) {
  put(row, "vou_bn", text.trimmed());
  if (a_.get("vou_rate").number().is_zero()) a_.replace("vou_rate", value(rate_));
  rows->refresh();
  return true;
}

bool taxincl::amount_left(int row, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, "vou_iamt", t);
  const decimal amt = a_.get("vou_iamt").number();
  total->setText(QString::fromStdString(incl_total(a_).str(2)));
  rows->refresh();
  if (!amt.is_zero()) {
    if (row + 1 >= rows->row_total())
      add_row(c_bn);
    else
      edit_cell(row + 1, c_bn);
  }
  return true;
}

void taxincl::close_list() { prune_incl(a_); }

// --- vatcomm -------------------------------------------------------------------

vatcomm::vatcomm(platform::program& prog, table::session& s, table::area& c, comm_setup r,
                 const decimal& slamt, QWidget* parent)
    : cursor_dialog(prog, c, parent), s_(s), r_(std::move(r)) {
  setWindowTitle("Commodity Information");
  if (a_.reccount() == 0)
    a_.append({{"tax_rt", value(r_.tax.vat_rate)}, {"sale_amt", value(slamt)}});
  a_.go_bottom();
  if (rtrim(a_.get("com_slcd").text()).empty())
    a_.replace({{"com_slcd", value(r_.ac_code)}, {"com_slname", value(r_.ac_name)}});
  a_.go_top();
  rows->reload();
  auto* lay = new QGridLayout(this);
  grid->bind(
      rows,
      {{"Sale.Code", "com_slcd", true, 6,
        [this](int row, const QString& t, Qt::Key k) { return account_left(row, t, k); }},
       {"Sale/Purc. A/c", "com_slname", false, 25, {}},
       {"Comm.Code", "com_cmcd", true, 8,
        [this](int row, const QString& t, Qt::Key k) { return commodity_left(row, t, k); }},
       {"Comm.Name", "com_cmnm", false, 25, {}},
       {"Sale/Purc. Amt.", "sale_amt", true, 12,
        [this](int row, const QString& t, Qt::Key) { return amount_left(row, "sale_amt", t); }},
       {"Tax%", "tax_rt", true, 6,
        [this](int row, const QString& t, Qt::Key) { return amount_left(row, "tax_rt", t); }},
       {"VAT", "vat_amt", true, 12, {}},
       {"Surcharge", "schgamt", true, 12,
        [this](int row, const QString& t, Qt::Key) { return surcharge_left(row, t); }}});
  lay->addWidget(grid, 0, 0, 1, 4);
  amt_total = shown_box(this);
  vat_total = shown_box(this);
  sur_total = shown_box(this);
  lay->addWidget(amt_total, 1, 1);
  lay->addWidget(vat_total, 1, 2);
  lay->addWidget(sur_total, 1, 3);
  lay->addWidget(new QLabel("Press Esc for Save & Exit", this), 2, 0, 1, 2);
  save = new QPushButton("Save && Exit", this);
  lay->addWidget(save, 2, 3);
  set_cancel(save);
  on_click(save, [this] { accept(); });
  totals();
  edit_cell(0, c_cmcd);
}

void vatcomm::totals() {
  const comm_totals t = comm_sums(a_);
  amt_total->setText(QString::fromStdString(t.amount.str(2)));
  vat_total->setText(QString::fromStdString(t.vat.str(2)));
  sur_total->setText(QString::fromStdString(t.surcharge.str(2)));
}

bool vatcomm::account_left(int row, const QString& text, Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  std::string typed = bytes_of(text.toUpper());
  if (typed.empty()) typed = r_.ac_code;
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  if (typed.empty() || !act.seek(value(typed))) {
    data::set_order(act, "act_name");
    common::actlst list(prog(), s_, typed, this);
    list.launch();
  }
  table::area& at = data::open(s_, "actmst");
  if (at.eof()) return true;
  rows->go(row);
  a_.replace(
      {{"com_slcd", at.get("am_code")}, {"com_slname", value(rtrim(at.get("am_name").text()))}});
  rows->refresh();
  return true;
}

bool vatcomm::commodity_left(int row, const QString& text, Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  const std::string typed = bytes_of(text.toUpper());
  table::area* d = data::open_if_exists(s_, "com_dty");
  if (!d) return true;
  bool found = false;
  if (!typed.empty())
    for (d->go_top(); !d->eof(); d->skip())
      if (alltrim(d->get("cm_code").text()) == typed) {
        found = true;
        break;
      }
  if (!found) {
    std::vector<platform::choice> c;
    std::vector<uint32_t> recs;
    for (d->go_top(); !d->eof(); d->skip()) {
      c.push_back({text_of(base::padr(rtrim(d->get("cm_name").text()), 35) + "|" +
                           base::padr(rtrim(d->get("td_name").text()), 35) + "|")});
      recs.push_back(d->recno());
    }
    platform::choice_list list(prog(), "Commodity List", std::move(c), 0, this);
    const auto i = list.choose();
    if (!i) return true;
    d->go(recs.at(static_cast<size_t>(*i)));
  }
  rows->go(row);
  a_.replace({{"com_cmcd", value(alltrim(d->get("cm_code").text()))},
              {"com_cmnm", value(alltrim(d->get("cm_name").text()))},
              {"td_cd", value(alltrim(d->get("td_code").text()))},
              {"td_name", value(alltrim(d->get("td_name").text()))},
              {"tax_rt", value(r_.tax.vat_rate)}});
  rows->refresh();
  return true;
}

bool vatcomm::amount_left(int row, const char* col, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, col, t);
  const comm_tax x = comm_tax_of(a_.get("sale_amt").number(), a_.get("tax_rt").number(), r_.tax,
                                 a_.get("vat_amt").number(), a_.get("schgamt").number());
  a_.replace({{"vat_amt", value(x.vat)}, {"schgamt", value(x.surcharge)}});
  rows->refresh();
  totals();
  return true;
}

bool vatcomm::surcharge_left(int row, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, "schgamt", t);
  totals();
  if (a_.get("sale_amt").number().is_zero()) return true;
  if (row + 1 >= rows->row_total())
    add_row(c_slcd);
  else
    edit_cell(row + 1, c_slcd);
  return true;
}

}  // namespace vemo::entry
