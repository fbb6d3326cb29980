/*
 * Reads and checks the date boxes of the sale-like lists, formats their totals, asks for a sale
 * type and shapes the grid rows. Dates pass through list_date first, so the checks see one form of
 * "no date". The grid overrides look up rowkind on the same cursor row to tell bill rows ("B")
 * from item rows ("I"), and leave the rest to area_rows.
 */
#include "gst/list/forms/list_boxes.h"

#include <QColor>
#include <QFontDatabase>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"

namespace vemo::gst {

std::optional<base::date> list_date(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d && d->empty() ? std::nullopt : d;
}

QString list_money(const base::decimal& d) {
  return QString::fromStdString(base::round(d, 2).str(2));
}

bool list_date_left(platform::form& f, const QLineEdit* box, const QLineEdit* from) {
  const auto d = list_date(box);
  const auto& y = f.ctx().year;
  // A box without a date fails here too, with the same message. An empty org_end leaves the year
  // open at its end.
  if (!d || *d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    f.msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  if (from) {
    // A From box without a date skips this test, and equal dates pass, so a period of one day is
    // accepted.
    if (const auto fd = list_date(from); fd && *d < *fd) {
      f.msg().box("Invalid Date Range", "", runtime::buttons::ok);
      return false;
    }
  }
  return true;
}

std::optional<std::string> pick_sale_type(platform::form& f, table::session& s) {
  table::area* inv = data::open_if_exists(s, "invsetup");
  if (!inv) return std::nullopt;
  std::vector<platform::choice> entries;
  std::vector<std::string> codes;
  // codes and entries grow together, so a position in the list is a position in codes; skipped
  // deleted rows make it differ from the record number.
  for (uint32_t r = 1, n = inv->reccount(); r <= n; ++r) {
    inv->go(r);
    if (inv->deleted()) continue;
    codes.push_back(base::alltrim(inv->text("sl_code")));
    entries.push_back(
        {QString::fromStdString(codes.back() + " " + base::alltrim(inv->text("sl_name")))});
  }
  if (codes.empty()) return std::nullopt;
  platform::choice_list list(f.prog(), "Invoice Type ", entries, 0, &f);
  // codes has at least one element here, so falling back to index 0 is valid.
  return codes[static_cast<size_t>(list.choose().value_or(0))];
}

QString salelst_rows::text(int row, const QString& field) const {
  if (field == "partytxt")
    return (area_rows::text(row, "party").trimmed() + " " + area_rows::text(row, "town").trimmed())
        .trimmed();
  if (field == "num" && area_rows::text(row, "rowkind").trimmed() == "I") return {};
  return area_rows::text(row, field);
}

QVariant salelst_rows::data(const QModelIndex& index, int role) const {
  // Only the party column is styled; other columns and roles go to the base class.
  if ((role == Qt::ForegroundRole || role == Qt::FontRole) &&
      column(index.column()).field == "partytxt") {
    const QString kind = area_rows::text(index.row(), "rowkind").trimmed();
    if (kind == "I") {
      if (role == Qt::ForegroundRole) return QColor(Qt::red);
      QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      f.setPointSize(9);
      return f;
    }
    if (agent_larger_ && role == Qt::FontRole && kind == "B" &&
        !area_rows::text(index.row(), "agtcd").trimmed().isEmpty()) {
      QFont f;
      f.setPointSize(f.pointSize() + 2);
      return f;
    }
  }
  return area_rows::data(index, role);
}

}  // namespace vemo::gst
