#pragma once
// What the files of the return form share: the cell texts and the read-only
// list model of its grids, the total boxes and the page buttons.
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "base/text.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"

namespace vemo::vat::quarterly::detail {

using base::date;
using base::decimal;


inline QString q(const std::string& t) {
  return platform::shown(base::rtrim(t), platform::program_codepage());
}
inline QString amount(const decimal& x, bool blank_zero = false) {
  return blank_zero && x.is_zero() ? QString() : QString::fromStdString(x.str(2));
}
inline QString day(const date& d) { return d.empty() ? QString() : QString::fromStdString(d.dmy()); }

// A read-only list of `count()` rows whose cells come from `cell`; only the
// column of `focus` takes focus, `red` paints a row's amounts and `bold` a line.
class list_rows : public platform::row_model {
 public:
  std::function<int()> count;
  std::function<QString(int, const QString&)> cell;
  std::function<bool(int)> red, bold;
  QString focus;
  std::vector<QString> red_fields;

  int row_total() const override { return count ? count() : 0; }
  QString text(int row, const QString& field) const override { return cell(row, field); }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid() || column(i.column()).field != focus) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (i.isValid() && role == Qt::ForegroundRole && red && red(i.row()) &&
        std::find(red_fields.begin(), red_fields.end(), column(i.column()).field) != red_fields.end())
      return QColor(Qt::red);
    if (i.isValid() && role == Qt::FontRole && bold && bold(i.row())) {
      QFont f;
      f.setBold(true);
      f.setPointSize(f.pointSize() + 1);
      return f;
    }
    if (i.isValid() && role == Qt::BackgroundRole && bold && bold(i.row()))
      return QColor(255, 255, 200);
    return row_model::data(i, role);
  }
};

inline QLineEdit* box(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMaximumWidth(140);
  return e;
}

inline QPushButton* button(QWidget* parent, const char* text, bool live = false) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  b->setEnabled(live);
  return b;
}

}  // namespace vemo::vat::quarterly::detail
