/*
 * Supplies the row model of the stock grids and the routine that outputs the rows in view. The
 * model asks a computed column first and the table second, and reads the cursor under place_kept,
 * so painting a cell does not disturb the form's position. Output narrows the cursor to the shown
 * records for as long as the report is built and delivered.
 */
#include "stock/reports/forms/grid_part.h"

#include <QBrush>
#include <QFont>
#include <filesystem>
#include <set>

#include "base/text.h"
#include "platform/forms/report_paint.h"
#include "output/forms/report_road.h"

namespace vemo::stock::reports {

QString stock_rows::text(int row, const QString& field) const {
  auto at = columns.find(field);
  // A computed column takes precedence over a table field of the same name, and blank_zero is not
  // applied to its text.
  if (at != columns.end()) {
    table::place_kept kept(area());
    if (!go(row)) return {};
    return at->second(area());
  }
  const QString t = area_rows::text(row, field);
  for (const QString& z : blank_zero)
    if (z == field) {
      // The value is tested, not the text, so a zero is blanked however its decimals are
      // formatted. A field that holds no number keeps its text.
      const table::value v = value_at(row, field);
      if (v.type() == table::value::kind::number && v.number().is_zero()) return {};
    }
  return t;
}

bool stock_rows::row_red(int row) const {
  if (!red) return false;
  table::place_kept kept(area());
  if (!go(row)) return false;
  return red(area());
}

QVariant stock_rows::data(const QModelIndex& index, int role) const {
  // Only colour and font are decided here; other roles go to the base model. Each font request
  // moves the cursor only if the field is listed in red_fields, and cells that are not red get
  // normal_size.
  if (role == Qt::ForegroundRole || role == Qt::FontRole) {
    const QString field = column(index.column()).field;
    const bool listed = std::find(red_fields.begin(), red_fields.end(), field) != red_fields.end();
    const bool r = listed && row_red(index.row());
    if (role == Qt::ForegroundRole) return r ? QBrush(Qt::red) : QVariant();
    QFont f;
    f.setPointSize(r ? red_size : normal_size);
    return f;
  }
  return area_rows::data(index, role);
}

std::string xls_file(const std::string& name) { return output::xls_file(name); }

platform::report_document stock_report(const std::string& name, table::area& cursor,
                                       const runtime::context& ctx) {
  // The stock reports' period is the context's fdt and tdt.
  return output::layout_report(name, cursor, ctx,
                               {{"DT", table::value(ctx.doc.fdt)}, {"DT1", table::value(ctx.doc.tdt)}});
}

void print_shown(table::area& cursor, const std::vector<uint32_t>& shown,
                 const runtime::context& ctx, const output::report_outputs& out,
                 const stock_print& what, bool to_printer, bool pdf, QWidget* parent) {
  const std::set<uint32_t> in_view(shown.begin(), shown.end());
  // The filter owns its copy of the set, so it does not depend on the life of a local variable
  // here.
  cursor.set_filter([in_view](const table::area& r) { return in_view.count(r.recno()) > 0; });
  // Clears the filter on every way out, also when a report throws. It does not put back a filter
  // that the cursor had before.
  struct unfilter {
    table::area& a;
    ~unfilter() { a.clear_filter(); }
  } done{cursor};
  const platform::report_document doc = stock_report(what.layout, cursor, ctx);
  // to_printer wins over pdf when both are set. The PDF and preview outputs are optional, and one
  // that is not supplied is skipped.
  if (to_printer) {
    platform::print_report(doc, true, parent);
  } else if (pdf) {
    const std::string file = xls_file(what.pdf_name);
    if (out.pdf) out.pdf(doc, file);
    if (out.show) out.show(file);
  } else if (out.preview) {
    out.preview(doc, what.title);
  }
}

}  // namespace vemo::stock::reports
