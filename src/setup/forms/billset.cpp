/*
 * Builds the billing column dialog from the switch table and the designed text fields, fills it
 * from `printset` and writes it back. The check boxes are created at run time and kept in boxes_
 * by column name, while the text fields go through the binder fields_. Leaving a text field runs
 * valid, which may refuse, show a hint or offer a pick list. save merges both groups into one row
 * for save_columns, which applies the storing rules.
 */
#include "setup/forms/billset.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/columns.h"
#include "ui_billset.h"

namespace vemo::setup {

using platform::field_kind;

billset::billset(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::billset>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area& ps = s_.find("printset") ? *s_.find("printset") : s_.use("printset");
  const table::row now = column_values(ps);

  int i = 0;
  // Boxes run downwards, 15 to a grid column: box 17 (counted from 0) lands in row 2 of column 1,
  // and 43 boxes fill two columns and 13 rows of a third.
  constexpr int per_column = 15;
  for (const column_switch& w : column_switches()) {
    auto* b = new QCheckBox(QString::fromUtf8(w.caption.data(), static_cast<int>(w.caption.size())),
                            this);
    const std::string col(w.column);
    b->setObjectName(QString::fromStdString(col));
    auto it = now.find(base::upper(col));
    b->setChecked(it != now.end() && it->second.text() == "Y");
    u.boxes->addWidget(b, i % per_column, i / per_column);
    boxes_[col] = b;
    ++i;
  }

  fields_ = platform::binder({{u.tcs, "tcs", field_kind::upper},
                              {u.tcstxb, "tcstxb", field_kind::upper},
                              {u.chl_prn, "chl_prn", field_kind::upper},
                              {u.chlrtlist, "chlrtlist", field_kind::number},
                              {u.dollar, "dollar", field_kind::number},
                              {u.pound, "pound", field_kind::number},
                              {u.euro, "euro", field_kind::number}});
  ps.go_top();
  fields_.fill(ps);
  // The fill above takes the base straight from the table, not from column_values, so the rule
  // that it is blank unless `tcs` is Y has to be applied again here.
  if (base::alltrim(u.tcs->text().toStdString()) != "Y") u.tcstxb->clear();
  for (QLineEdit* e : {u.tcs, u.tcstxb, u.chl_prn}) e->setMaxLength(1);
  // The currency rates show only when the `books` setting is Y. Hidden fields stay bound in
  // fields_, so they still take part in filling and gathering.
  const bool books = data::setting(s_, "printset", "books") == "Y";
  for (QWidget* w : std::initializer_list<QWidget*>{u.dollar, u.l_dollar, u.pound, u.l_pound,
                                                    u.euro, u.l_euro})
    w->setVisible(books);
  for (const platform::binding& b : fields_.fields()) {
    QLineEdit* e = b.edit;
    // The edit is captured by value, since `b` ends with its loop pass while the handler runs
    // later.
    field(e, {[this, e](Qt::Key k) { return valid(e, k); }, {}, false});
  }
  on_click(u.save, [this] { save(); });
  set_cancel(u.save);
  if (QCheckBox* first = box(std::string(column_switches().front().column))) first->setFocus();
}

billset::~billset() = default;

QCheckBox* billset::box(const std::string& column) const {
  auto it = boxes_.find(column);
  return it == boxes_.end() ? nullptr : it->second;
}

bool billset::valid(QLineEdit* e, Qt::Key left_by) {
  auto& u = *ui_;
  const std::string text = e->text().toStdString();
  std::string column;
  for (const platform::binding& b : fields_.fields())
    if (b.edit == e) column = b.column;
  // The refusal does not look at the key, so it holds for Esc too, whereas the hint and the rate
  // list below are skipped on Esc.
  if (auto why = column_field_refusal(column, text)) {
    msg().box(*why, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  if (e == u.tcstxb && left_by != Qt::Key_Escape) {
    if (auto hint = tcs_base_hint(text)) msg().box(*hint, "", runtime::buttons::ok);
  }
  // Blank or 0 opens the list. Its result counts from 0 and the stored number from 1, so taking
  // the third line writes 3; leaving the list without a choice keeps the text.
  if (e == u.chlrtlist && base::decimal::val(text).is_zero() && left_by != Qt::Key_Escape) {
    std::vector<platform::choice> lines;
    for (std::string_view l : challan_rate_lists())
      lines.push_back({QString::fromUtf8(l.data(), static_cast<int>(l.size()))});
    platform::choice_list pick(prog(), challan_rate_title, std::move(lines), 0, this);
    if (auto taken = pick.choose()) e->setText(QString::number(*taken + 1));
  }
  return true;
}

void billset::save() {
  table::area& ps = s_.find("printset") ? *s_.find("printset") : s_.use("printset");
  table::row values;
  fields_.gather(values, platform::codepage_of(ps));
  // Each box is written, checked or not, because save_columns turns a missing switch off. Keys are
  // upper-cased to match its look-up.
  for (const auto& [col, b] : boxes_)
    values[base::upper(col)] = table::value(b->isChecked() ? "Y" : "N");
  save_columns(s_, values);
  accept();
}

}  // namespace vemo::setup
