#include "vat/quarterly/forms/vat15.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/field_entry.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/forms/vat15_part.h"
#include "vat/returns/quarter.h"
#include "common/names.h"
#include "platform/forms/choice_list.h"
#include "startup/names.h"
#include "ui_commerr.h"
#include "ui_fltsum.h"
#include "ui_vatnote.h"
#include "ui_vatprn.h"
#include "ui_vatpty.h"

namespace vemo::vat::quarterly {

using namespace detail;

// --- the remarks

vatnote::vatnote(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatnote>()) {
  setModal(true);
  ui_->setupUi(this);
  table::area& vat15 = data::open(s_, "vat15");
  row_ = vat15.eof() ? 0 : vat15.recno();
  if (row_ && vat15.column("vat_note") >= 0)
    ui_->remarks->setPlainText(q(vat15.text("vat_note", table::trimmed::right)));
  on_click(ui_->save, [this] { save(); });
  set_cancel(ui_->save);
  ui_->remarks->setFocus();
}

vatnote::~vatnote() = default;

void vatnote::save() {
  table::area& vat15 = data::open(s_, "vat15");
  const std::string text = ui_->remarks->toPlainText().toStdString();
  const int col = vat15.column("vat_note");
  if (col >= 0) {
    const auto& f = vat15.layout().fields()[size_t(col)];
    if (f.type == 'C' && text.size() > size_t(f.len)) {
      msg().alert("The remarks hold at most " + std::to_string(f.len) + " characters.");
      return;
    }
  }
  if (row_) {
    vat15.go(row_);
    const int qn = quarter_number(vat15.get("quarter").type() == table::value::kind::number
                                      ? vat15.number("quarter").str()
                                      : vat15.text("quarter"));
    if (qn) store_quarter_columns(s_, qn, {{"vat_note", table::value(text)}});
  }
  close();
}

// --- the split errors

commerr::commerr(platform::program& prog, std::vector<split_error> errors, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::commerr>()), errors_(std::move(errors)) {
  setModal(true);
  ui_->setupUi(this);
  list_ = new platform::grid(this);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->verticalHeader()->hide();
  ui_->grid_place->addWidget(list_);
  auto m = std::make_unique<list_rows>();
  m->count = [this] { return int(errors_.size()); };
  m->cell = [this](int i, const QString& f) {
    const split_error& e = errors_[size_t(i)];
    if (f == "vdt") return day(e.vdt);
    if (f == "vdesc") return q(e.vdesc);
    if (f == "vsaleamt") return amount(e.vsaleamt);
    if (f == "vvatamt") return amount(e.vvatamt);
    if (f == "vschgamt") return amount(e.vschgamt);
    if (f == "csaleamt") return amount(e.csaleamt);
    if (f == "cvatamt") return amount(e.cvatamt);
    return amount(e.cschgamt);
  };
  m->focus = "vdt";
  list_->bind(m.get(), {{"Date", "vdt", false, 10},
                        {"Description", "vdesc", false, 30},
                        {"Vouch.Sale", "vsaleamt", false, 11},
                        {"Vouch.Tax", "vvatamt", false, 10},
                        {"Vouch.Schg.", "vschgamt", false, 10},
                        {"Comm.Sale", "csaleamt", false, 11},
                        {"Comm.Vat", "cvatamt", false, 10},
                        {"Comm.Schg", "cschgamt", false, 10}});
  rows_ = std::move(m);
  decimal t[6];
  for (const split_error& e : errors_) {
    t[0] += e.vsaleamt, t[1] += e.vvatamt, t[2] += e.vschgamt;
    t[3] += e.csaleamt, t[4] += e.cvatamt, t[5] += e.cschgamt;
  }
  QLineEdit* boxes[] = {ui_->t_vsale, ui_->t_vvat, ui_->t_vschg, ui_->t_csale, ui_->t_cvat, ui_->t_cschg};
  for (int i = 0; i < 6; ++i) {
    boxes[i]->setText(amount(t[i]));
    boxes[i]->setFocusPolicy(Qt::NoFocus);
  }
  on_click(ui_->exit_button, [this] { close(); });
  set_cancel(ui_->exit_button);
  bind(QKeyCombination(Qt::Key_Return), [this] { open_voucher(); });
  if (!errors_.empty()) list_->setCurrentIndex(rows_->index(0, 0));
  list_->setFocus();
}

commerr::~commerr() { list_->setModel(nullptr); }

void commerr::open_voucher() {
  const QModelIndex i = list_->currentIndex();
  if (!i.isValid() || size_t(i.row()) >= errors_.size()) return;
  const split_error& e = errors_[size_t(i.row())];
  if (e.vno == 0 || !prog().forms().has(startup::names::voucher)) return;
  prog().forms().open(startup::names::voucher, this, {e.vno, e.vdt, e.vtype});
}

// --- the filter

fltsum::fltsum(platform::program& prog, return_record& r, const std::string& code, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::fltsum>()), r_(r), list_(filter_list(code)) {
  setModal(true);
  ui_->setupUi(this);
  clear_filter(r_, list_);
  const bool state_list = list_ >= 2;
  ui_->trade->setVisible(!state_list);
  ui_->commodity->setVisible(!state_list);
  on_click(ui_->party, [this] { choose(filter_field::party); });
  on_click(ui_->category, [this] { choose(filter_field::category); });
  on_click(ui_->trade, [this] { choose(filter_field::trade); });
  on_click(ui_->commodity, [this] { choose(filter_field::commodity); });
  on_click(ui_->close_button, [this] { close(); });
  set_cancel(ui_->close_button);
  ui_->party->setFocus();
}

fltsum::~fltsum() = default;

void fltsum::choose(filter_field f) {
  const std::vector<filter_value> values = filter_values(r_, list_, f);
  const char* title = f == filter_field::party      ? "List of Party"
                      : f == filter_field::category ? "List of Category"
                      : f == filter_field::trade    ? "List of  Trade"
                                                    : "List of  Commodity";
  std::vector<platform::choice> entries;
  for (const filter_value& v : values)
    entries.push_back({QString::fromStdString(base::padr(v.shown, 40))});
  if (!entries.empty()) {
    platform::choice_list list(prog(), QString::fromUtf8(title), std::move(entries), 0, this);
    if (const auto v = platform::taken(list.choose(), values)) set_filter(r_, list_, f, v->key);
  }
  close();
}

// --- the print dialog

vatprn::vatprn(platform::program& prog, int btnval, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::vatprn>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.heading->setText(QString::fromStdString(print_heading(btnval)));
  u.pages->setText("B");
  platform::upper_as_typed(u.pages);
  answer_.perview = "X";
  field(u.pages, {.valid =
                      [this](Qt::Key) {
                        const QString t = ui_->pages->text().trimmed().toUpper();
                        if (t == "O" || t == "E" || t == "B") return true;
                        msg().alert("Enter O-Odd Page  E-Even Pages B-Both Page");
                        return false;
                      },
                  .skip_valid_on_escape = true});
  on(u.prnchoice, &QCheckBox::toggled,
     [this](bool on) { answer_.prnchoice = on ? 1 : 2; });
  on_click(u.print_button, [this] { print(); });
  on_click(u.preview, [this] { preview(); });
  on_click(u.close_button, [this] {
    answer_.perview = "X";
    close();
  });
  set_cancel(u.close_button);
  u.pages->setFocus();
}

vatprn::~vatprn() = default;

void vatprn::print() {
  const QString t = ui_->pages->text().trimmed().toUpper();
  answer_.perview = "N";
  answer_.odeven = t == "O" || t == "E" ? t.toStdString() : "B";
  answer_.pdfopt = 0;
  close();
}

void vatprn::preview() {
  answer_.perview = "Y";
  answer_.odeven = "B";
  answer_.pdfopt = ui_->makepdf->isChecked() ? 1 : 0;
  close();
}

// --- the party selection

vatpty::vatpty(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatpty>()) {
  setModal(true);
  ui_->setupUi(this);
  on_click(ui_->all, [this] { all(); });
  on_click(ui_->selective, [this] { selective(); });
  set_cancel(ui_->all);
  ui_->selective->setEnabled(prog.forms().has(common::names::actlst));
  ui_->all->setFocus();
}

vatpty::~vatpty() = default;

void vatpty::all() {
  ui_->party->setText("A/C");
  ptycode_.clear();
  ptrchoice_ = ui_->choose_printer->isChecked() ? 1 : 0;
  close();
}

void vatpty::selective() {
  table::area& act = data::open(s_, "actmst");
  act.set_filter([](const table::area& a) {
    const std::string n = base::rtrim(a.text("am_type"));
    return n == "0602" || n == "1004";
  });
  struct lifted {
    table::area& a;
    ~lifted() { a.clear_filter(); }
  } lift{act};
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  if (!act.eof()) {
    ptycode_ = base::rtrim(act.text("am_code"));
    ui_->party->setText(q(act.text("am_name")));
  }
  ptrchoice_ = ui_->choose_printer->isChecked() ? 1 : 0;
  close();
}

}  // namespace vemo::vat::quarterly
