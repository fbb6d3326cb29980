/*
 * One class runs both gate pass screens: the outward flag picks the table, titles, bound columns
 * and visible boxes, and `table_of()` picks the numbering that goes with them. The binder carries
 * the bound boxes to and from the record, while the party and item names are looked up by code for
 * display and are not bound. Leaving a box runs its check, editing a weight recomputes the derived
 * boxes, and saving recomputes them once more before the row is gathered. The list and print
 * dialogs work on the same session's tables, so the screen returns to its own row after them.
 */
#include "trades/mill/forms/gatepass.h"

#include <tuple>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "trades/mill/forms/boxes.h"
#include "trades/mill/tables.h"
#include "trades/names.h"
#include "ui_gatepass.h"

namespace vemo::trades::mill {

using k = platform::field_kind;

gatepass::gatepass(platform::program& prog, table::session& s, bool outward, QWidget* parent)
    : record_screen(prog, s, data::open(s, outward ? "gateout" : "gatein"), parent),
      ui_(std::make_unique<Ui::gatepass>()),
      out_(outward),
      job_(data::open(s, "job_mst")),
      items_(data::open(s, "items")) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setWindowTitle(out_ ? "Gate Pass Out-Ward" : "Gate Pass In-ward");
  u.heading->setText(out_ ? "Gate Pass Outward" : "Gate Pass Inward");
  // The net weight is bound as a viewing-only box because `weighed()` derives it; the number opens
  // only on Add, since an existing pass keeps its number.
  std::vector<platform::binding> b = {{u.gno, "g_no", k::number, platform::adding},
                                      {u.date, "g_date", k::date},
                                      {u.pcode, "g_pcode", k::upper},
                                      {u.icode, "g_icode", k::upper},
                                      {u.variety, "g_rice_vr", k::upper},
                                      {u.bags, "g_bags", k::number},
                                      {u.gross, "g_veh_load", k::number},
                                      {u.truck, "g_veh_unld", k::number},
                                      {u.net, "g_veh_net", k::number, platform::viewing},
                                      {u.driver, "g_driver", k::upper},
                                      {u.truckno, "g_veh_no", k::upper}};
  // Each direction binds just its own extra columns. The form holds the boxes of both, so the
  // other direction's pair must stay out of the binder and is hidden below.
  if (out_) {
    b.push_back({u.cano, "g_cano", k::upper});
    b.push_back({u.levy, "levy", k::upper});
  } else {
    b.push_back({u.actrec, "g_act_rec", k::number});
    b.push_back({u.shortage, "g_shortage", k::number, platform::viewing});
  }
  fields_ = platform::binder(std::move(b));
  for (QWidget* w : {static_cast<QWidget*>(u.actrec), static_cast<QWidget*>(u.actrec_label),
                     static_cast<QWidget*>(u.shortage), static_cast<QWidget*>(u.shortage_label)})
    w->setVisible(!out_);
  for (QWidget* w : {static_cast<QWidget*>(u.cano), static_cast<QWidget*>(u.cano_label),
                     static_cast<QWidget*>(u.levy), static_cast<QWidget*>(u.levy_label)})
    w->setVisible(out_);
  u.pname->setReadOnly(true);
  u.iname->setReadOnly(true);
  u.pcode->setMaxLength(4);
  u.icode->setMaxLength(4);
  wire({u.add, u.modify, u.remove, u.next, u.prior, u.exit, u.save, u.cancel},
       {u.print_list, u.print});
  field(u.gno,
        {.valid = [this](Qt::Key key) { return number_left(key); }, .skip_valid_on_escape = true});
  field(u.date,
        {.valid = [this](Qt::Key key) { return date_left(key); }, .skip_valid_on_escape = true});
  // The party and item handlers return true in every case: a lookup that finds nothing does not
  // hold the cursor, unlike the number and date checks.
  field(u.pcode, {.valid =
                      [this](Qt::Key) {
                        party_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  field(u.icode, {.valid =
                      [this](Qt::Key) {
                        item_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  // `textEdited` fires for typing but not for `setText`, so filling the boxes from a record shows
  // the stored net and shortage instead of recomputing them.
  for (QLineEdit* e : {u.gross, u.truck, u.actrec})
    on(e, &QLineEdit::textEdited, [this](const QString&) { weighed(); });
  on_click(u.print_list, [this] { print_list(); });
  on_click(u.print, [this] { print(); });
  a_.clear_filter();
  a_.set_order("");
  open_on_first();
}

gatepass::~gatepass() = default;

// Only a new pass is checked for a duplicate. On Modify `store()` takes the number from the row
// itself, so the box has no say.
bool gatepass::number_left(Qt::Key) {
  if (mode() != platform::adding) return true;
  const long long n = box_number(ui_->gno).to_ll();
  if (!row_of_number(a_, table_of(), n)) return true;
  msg().box("This Gate Pass no Already Exist", "", runtime::buttons::ok);
  return false;
}

bool gatepass::date_left(Qt::Key) {
  if (mode() == platform::viewing) return true;
  // The namespace must be spelled out: inside the class the plain name finds this member, which
  // hides the shared function.
  return mill::date_left(*this, ui_->date, "Enter Gate Pass Date");
}

void gatepass::party_left() {
  if (mode() != platform::viewing) take_party(*this, job_, ui_->pcode, ui_->pname);
}

void gatepass::item_left() {
  if (mode() != platform::viewing) take_item(*this, items_, ui_->icode, ui_->iname);
}

// Gross 12.500 and truck 4.250 give net 8.250; inward, with 8.200 actually received, the shortage
// is 0.050. Receiving 8.300 gives -0.050, as the sign is kept.
void gatepass::weighed() {
  auto& u = *ui_;
  const base::decimal net = box_number(u.gross) - box_number(u.truck);
  show_number(u.net, net, 3);
  if (!out_) show_number(u.shortage, net - box_number(u.actrec), 3);
}

void gatepass::fill() {
  fields_.fill(a_);
  show_text(ui_->pname, party_name(job_, a_.text("g_pcode")), job_);
  show_text(ui_->iname, item_name(items_, a_.text("g_icode")), items_);
}

void gatepass::propose() {
  proposed_ = next_number(a_, table_of());
  // Moves past the last row so that no existing pass is current while a new one is entered. An
  // empty table is at its end already, hence the test before the skip.
  a_.go_bottom();
  if (!a_.eof()) a_.skip(1);
  ui_->gno->setText(QString::number(proposed_));
  output::show_date(ui_->date, output::today_within(ctx().year.org_end));
  ui_->pname->clear();
  ui_->iname->clear();
}

std::optional<uint32_t> gatepass::pick() {
  return pop_up(*this, a_, out_ ? "gate Outward list" : "gate Inward list", [](table::area& a) {
    return base::padl(std::to_string(a.number("g_no").to_ll()), 5) + " | " + a.day("g_date").dmy();
  });
}

stored gatepass::store() {
  auto& u = *ui_;
  // Must come before the gather, so that the stored net and shortage agree with the weights in the
  // boxes at this moment.
  weighed();
  table::row r;
  fields_.gather(r, platform::codepage_of(a_));
  // These two values are computed, not typed, so their fit in the column is checked here and a
  // misfit returns its message instead of storing. Outward has no shortage column bound, so that
  // box is passed over.
  for (auto [box, column, caption] : {std::tuple{u.net, "g_veh_net", "Net.Weight"},
                                      std::tuple{u.shortage, "g_shortage", "Shortage"}}) {
    if (out_ && box == u.shortage) continue;
    if (auto why = beyond(a_, column, box_number(box), caption)) return {0, 0, false, *why};
  }
  table::changes values(r.begin(), r.end());
  // Row 0 stands for a new record; any other value is the row to change.
  const uint32_t at = mode() == platform::adding ? 0 : shown();
  long long n = box_number(u.gno).to_ll();
  if (at) {  // Modify keeps the number
    a_.go(at);
    n = a_.number("g_no").to_ll();
  }
  return store_numbered(a_, table_of(), at, proposed_, n, values,
                        "This Gate Pass no Already Exist");
}

// On Modify the cursor starts at the date because the number cannot be changed.
QWidget* gatepass::first_field(platform::edit_mode m) const {
  return m == platform::adding ? static_cast<QWidget*>(ui_->gno) : ui_->date;
}

void gatepass::print_list() {
  prog().forms().open(out_ ? names::gtotlist : names::gtinlist, this);
  show_row(shown());
}

void gatepass::print() {
  // The print dialog offers the number of the row the table stands on, so the shown pass must be
  // made current first. Previewing another number moves the table, which is why the shown row is
  // restored afterwards.
  if (shown()) a_.go(shown());
  prog().forms().open(out_ ? names::gateprn2 : names::gateprn1, this);
  show_row(shown());
}

}  // namespace vemo::trades::mill
