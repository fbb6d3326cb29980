/*
 * Prints one gate pass by turning its row into report variables. The dialog starts from the row on
 * which the gate pass table stands, so the opener positions the table first; the user can then
 * type another number. The check on leaving the box and the preview both find the row through
 * `pass_row()`, and the finished document goes to the preview output.
 */
#include "trades/mill/forms/gateprn.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "trades/mill/forms/record_screen.h"
#include "trades/mill/tables.h"
#include "ui_gateprn.h"

namespace vemo::trades::mill {

gateprn::gateprn(platform::program& prog, table::session& s, bool outward,
                 output::report_outputs out, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::gateprn>()),
      s_(s),
      out_(outward),
      outs_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  setWindowTitle(out_ ? "Gate Pass Ourward Printing" : "Gate Pass inward Printing");
  // The box is the validator's parent, so Qt deletes the two together. The entry takes five digits
  // and no decimals.
  auto* entry = new platform::field_entry(platform::field_kind::number, u.gpno);
  entry->set_width(5, 0);
  u.gpno->setValidator(entry);
  table::area& g = data::open(s_, out_ ? "gateout" : "gatein");
  u.gpno->setText(QString::number(g.eof() ? 0 : g.number("g_no").to_ll()));
  field(u.gpno,
        {.valid = [this](Qt::Key k) { return number_left(k); }, .skip_valid_on_escape = true});
  on_click(u.preview, [this] { preview(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

gateprn::~gateprn() = default;

// Gives 0 when no pass has the number, which both callers treat as not found.
uint32_t gateprn::pass_row() {
  table::area& g = data::open(s_, out_ ? "gateout" : "gatein");
  return row_of_number(g, out_ ? gate_out : gate_in, box_number(ui_->gpno).to_ll());
}

bool gateprn::number_left(Qt::Key) {
  if (pass_row()) return true;
  msg().box("Gate Pass no Not Found", "", runtime::buttons::ok);
  return false;
}

void gateprn::preview() {
  // Looked up again because Esc or a click on the button can get here without the box's check
  // having held.
  const uint32_t r = pass_row();
  if (!r) {
    msg().box("Gate Pass no Not Found", "", runtime::buttons::ok);
    return;
  }
  table::area& g = data::open(s_, out_ ? "gateout" : "gatein");
  g.go(r);
  platform::report_input in;
  for (const auto& [col, v] : g.scatter()) in.variables[col] = v;
  // Set after the pass's own columns, so these values win over a column of the same name.
  in.variables["PTY"] = table::value(party_name(data::open(s_, "job_mst"), g.text("g_pcode")));
  in.variables["INAME"] = table::value(item_name(data::open(s_, "items"), g.text("g_icode")));
  in.variables["ORG_NAME"] = table::value(base::alltrim(ctx().company.org_name));
  table::structure l;
  l.add("abc", 'C', 1);
  // The cursor is left open after a preview, so a second preview in the same session must close
  // the old one before creating it anew.
  if (s_.used("abc")) s_.close("abc");
  table::area& abc = s_.create_cursor("abc", l);
  // The layout's data comes from the variables; the single blank row only gives the report one
  // record to run over.
  abc.append_blank();
  abc.go_top();
  in.cursor = &abc;
  const char* name = out_ ? "gateprn2" : "gateprn1";
  const auto path = platform::find_layout(platform::layout_folder(), name);
  if (!path)
    throw base::failure(std::string("The report layout ") + name + " is not in the layouts folder");
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*path), in);
  // Leaves the table on the printed pass whatever the report run did to its position.
  g.go(r);
  if (outs_.preview) outs_.preview(doc, windowTitle().toStdString());
}

}  // namespace vemo::trades::mill
