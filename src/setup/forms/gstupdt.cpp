/*
 * Shows the proposed accounts in a grid, lets the user mark them, and hands the marked list to the
 * generator. The grid and the generator share one vector, list_: proposal_rows only refers to it,
 * so code that changes list_ directly must call rows_->refresh() for the grid to follow. A typed
 * mark is checked by valid_yn() and stored by set_text().
 */
#include "setup/forms/gstupdt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "ui_gstupdt.h"

namespace vemo::setup {

QString proposal_rows::text(int row, const QString& field) const {
  const proposal& p = list_.at(static_cast<size_t>(row));
  if (field == "sr") return QString::number(p.sr);
  if (field == "aname") return QString::fromStdString(p.aname);
  if (field == "yn") return QString::fromStdString(p.yn);
  return {};
}

bool proposal_rows::set_text(int row, const QString& field, const QString& value) {
  if (field != "yn") return false;
  // Keeps one upper-case letter: " yes" is stored as "Y", and blanks as an empty mark. at() throws
  // on a row outside the list.
  list_.at(static_cast<size_t>(row)).yn = value.trimmed().left(1).toUpper().toStdString();
  refresh();
  return true;
}

gstupdt::gstupdt(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gstupdt>()), list_(proposals()) {
  ui_->setupUi(this);
  setModal(true);
  rows_ = std::make_unique<proposal_rows>(list_);
  ui_->list->bind(rows_.get(),
                  {{"SN", "sr", false, 4},
                   {"Sale /Purchase A/c", "aname", false, 45},
                   {"YN", "yn", true, 3, [this](int, const QString& text, Qt::Key left_by) {
                      return valid_yn(text, left_by);
                    }}});
  ui_->list->horizontalHeader()->setStretchLastSection(true);
  ui_->create_all->setChecked(true);
  ui_->goods->setChecked(true);
  ui_->service->setChecked(false);
  ui_->close_option->setChecked(true);
  ui_->dont_show->setChecked(false);
  // clicked does not fire on setChecked(), so ticking the box from code leaves the marks alone;
  // toggled, used below, does fire.
  on(ui_->create_all, &QCheckBox::clicked, [this](bool on) { create_all(on); });
  on(ui_->dont_show, &QCheckBox::toggled, [this](bool on) { ui_->agree->setEnabled(!on); });
  on_click(ui_->agree, [this] { agree(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->list->setCurrentIndex(rows_->index(0, 2));
  ui_->list->setFocus();
}

gstupdt::~gstupdt() = default;

bool gstupdt::valid_yn(const QString& text, Qt::Key left_by) {
  if (left_by == Qt::Key_Escape) return true;
  const QString t = text.trimmed().toUpper();
  // The whole text is compared, so "y " passes while "yes" is refused. A blank is accepted.
  if (t.isEmpty() || t == "Y" || t == "N") return true;
  msg().box(enter_y_or_n, "", runtime::buttons::ok);
  return false;
}

void gstupdt::create_all(bool on) {
  mark_all(list_, on);
  rows_->refresh();
}

gstupdt_result gstupdt::agree() {
  gstupdt_options opt;
  opt.goods_types = ui_->goods->isChecked();
  opt.service_types = ui_->service->isChecked();
  const gstupdt_result r = run_gstupdt(s_, list_, opt, msg());
  rows_->refresh();
  // A first bill with paise or freight needs both accounts on its sale type.
  if (sale_types_without_charge_accounts(s_) > 0 &&
      msg().ask(charge_accounts_question, "", runtime::choice::yes))
    set_charge_accounts(s_);
  msg().box(gstupdt_done, "", runtime::buttons::ok);  // stays until a key
  return r;
}

}  // namespace vemo::setup
