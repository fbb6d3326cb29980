/*
 * Takes a date range and an optional choice of item groups, builds the sales cursor with
 * itemgst(), and sends it to a PDF, a workbook or the preview window. The date checks serve twice:
 * when a box is left, and again at the start of preview(). The group choice travels through the
 * grp_yn marks in the grp_mst table, not through the request, which just says whether the choice
 * is selective.
 */
#include "gst/reports/forms/itemgst.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/reports/forms/report_dates.h"
#include "gst/reports/itemgst.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_itemgst.h"

namespace vemo::gst {

using table::value;

itemgst_form::itemgst_form(platform::program& prog, table::session& s, report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::itemgst>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"actmst", "items", "grp_mst", "billdata"});
  data::set_order(data::open(s_, "billmst"), "imvrnum");
  // The validator has the edit box as its Qt parent, which deletes it along with the box.
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const base::date day = today_within(ctx().year.org_end);
  show_date(u.from, day);
  show_date(u.to, day);
  // Esc skips the check, so a box with a bad date does not hold up closing the form with the
  // cancel key.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  // toggled fires for both directions, hence the test. Clicking the button while it is already
  // checked does not fire it, so marks made earlier survive.
  on(u.selective, &QRadioButton::toggled, [this](bool on) {
    if (on) choose_selective();
  });
  on_click(u.preview, [this] { preview(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itemgst_form::~itemgst_form() = default;

bool itemgst_form::from_left() {
  // Two cases are refused together: text that gives no date, and an empty date.
  const auto d = typed_date(ui_->from);
  if (d && !d->empty()) return true;
  msg().box("Enter Date", "", runtime::buttons::ok);
  return false;
}

bool itemgst_form::to_left() {
  const auto d = typed_date(ui_->to);
  if (!d || d->empty()) {
    msg().box("Enter Date", "", runtime::buttons::ok);
    return false;
  }
  const auto f = typed_date(ui_->from);
  // Equal dates pass, which gives a one-day report. If the first box holds no readable date, the
  // comparison is skipped here and from_left() refuses it.
  if (f && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void itemgst_form::choose_selective() {
  table::area& g = data::open(s_, "grp_mst");
  g.scan([](table::area& r) {
    // Rows that are already blank are not rewritten.
    if (!base::alltrim(r.get("grp_yn").text()).empty()) r.replace("grp_yn", value(std::string()));
  });
  g.flush();
  data::set_order(g, "group_name");
  g.go_top();
  if (prog().forms().has(common::names::grplist))
    prog().forms().open(common::names::grplist, this, std::string());
}

void itemgst_form::preview() {
  auto& u = *ui_;
  if (u.pdf->isChecked() && u.xls->isChecked()) {
    msg().box("choose Only One Choice Either PDF or Excel ", "", runtime::buttons::ok);
    return;
  }
  // Both checks must pass before the boxes are dereferenced below, since typed_date() may return
  // nothing.
  if (!from_left() || !to_left()) return;
  itemgst_request r;
  r.from = *typed_date(u.from);
  r.to = *typed_date(u.to);
  r.selective = u.selective->isChecked();
  r.notes = u.notes->isChecked();
  ctx().doc.fdt = r.from;
  ctx().doc.tdt = r.to;
  table::area& top = itemgst(s_, r);
  const std::string folder = platform::layout_folder();
  // Wrapped in a lambda so that the layout is looked up just for the PDF and the preview. The
  // workbook is written straight from the cursor and works without a layout file.
  auto run = [&] {
    const auto file = platform::find_layout(folder, "itemgst");
    if (!file) throw base::failure("Layout itemgst not found");
    platform::report_input in;
    // The cursor is put back on its first row before it is handed over as the report's input.
    top.go_top();
    in.cursor = &top;
    in.variables = {{"DT", value(r.from)},
                    {"DT1", value(r.to)},
                    {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
    return platform::run_report(platform::report_layout::load(*file), in);
  };
  auto xls_file = [](const char* name) {
    const auto path = base::to_host(std::string("\\xlsfile\\") + name);
    std::filesystem::create_directories(path.parent_path());
    return path.string();
  };
  if (u.pdf->isChecked()) {
    const std::string file = xls_file("itemgst.pdf");
    if (out_.pdf) out_.pdf(run(), file);
    if (out_.show) out_.show(file);
  } else if (u.xls->isChecked()) {
    const std::string file = xls_file("itemgst.xlsx");
    top.go_top();
    platform::write_cursor_xlsx(top, file, "itemgst");
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(run(), "Item-Wise With GST Sale report");
  }
  top.go_top();
}

}  // namespace vemo::gst
