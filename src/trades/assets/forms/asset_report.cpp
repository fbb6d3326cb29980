/*
 * Gathers the choices for one of two reports, selected by stock_, and sends the finished cursor to
 * the preview. The item and serial buttons set or clear icode_ and serial_, where an empty
 * optional means no restriction. run() reads them together with the date boxes, has stock_list()
 * or entry_list() build the cursor, and passes the dates along as named report values.
 */
#include "trades/assets/forms/asset_report.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "trades/assets/register.h"
#include "trades/mill/forms/record_screen.h"
#include "ui_asset_report.h"

namespace vemo::trades::assets {

// One form serves both dialogs. The stock version uses the "from" box as its "AS ON" date and
// hides the second date and the serial choice; the list version starts with the range from the
// first day of the year to today.
asset_report::asset_report(platform::program& prog, table::session& s, bool stock,
                           output::report_outputs out, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::asset_report>()),
      s_(s),
      stock_(stock),
      out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  setWindowTitle(stock_ ? "Asset Stock List" : "Asset List");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const runtime::year_vars& y = ctx().year;
  const base::date today = output::today_within(y.org_end);
  if (stock_) {
    u.from_label->setText("AS ON");
    output::show_date(u.from, today);
    for (QWidget* w : {static_cast<QWidget*>(u.to), static_cast<QWidget*>(u.to_label),
                       static_cast<QWidget*>(u.serial_box)})
      w->setVisible(false);
  } else {
    output::show_date(u.from, y.org_fdt);
    output::show_date(u.to, today);
  }
  u.all_items->setChecked(true);
  u.all_serials->setChecked(true);
  field(u.from, {.valid = [this](Qt::Key k) { return from_left(k); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key k) { return to_left(k); }, .skip_valid_on_escape = true});
  // Going back to all items forgets the earlier choice, so a later switch to one item starts
  // without a code until one is picked.
  on_click(u.all_items, [this] { icode_.reset(); });
  on_click(u.one_item, [this] { choose_item(); });
  on_click(u.all_serials, [this] { serial_.reset(); });
  on_click(u.one_serial, [this] { choose_serial(); });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

asset_report::~asset_report() = default;

namespace {

// Outside the open year: said, and accepted all the same.
void year_note(platform::form& f, const std::optional<base::date>& d) {
  const runtime::year_vars& y = f.ctx().year;
  if (d && !d->empty() && (*d < y.org_fdt || y.org_end < *d))
    f.msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
}

}  // namespace

// An unreadable date holds the user in the box; one outside the year brings a message but is
// accepted, unlike on the entry screen.
bool asset_report::from_left(Qt::Key) {
  const auto d = output::typed_date(ui_->from);
  if (!d) return false;
  year_note(*this, d);
  return true;
}

bool asset_report::to_left(Qt::Key) {
  const auto d = output::typed_date(ui_->to);
  if (!d) return false;
  year_note(*this, d);
  const auto from = output::typed_date(ui_->from);
  // The order is compared only when both dates are filled in. Equal dates pass and give a range of
  // one day.
  if (from && !from->empty() && !d->empty() && *d < *from) {
    msg().alert("Invalid Date Range", "");
    return false;
  }
  return true;
}

// Picks through the position of the items area: it is put on the first item by description, the
// list form may move it, and the row it ends on is taken. If that is no usable row, the earlier
// choice stays.
void asset_report::choose_item() {
  table::area& items = data::open(s_, "items");
  items.clear_filter();
  data::set_order(items, "item_desc");
  items.go_top();
  if (prog().forms().has(common::names::itemlst))
    prog().forms().open(common::names::itemlst, this, std::string());
  if (items.eof() || items.bof() || items.deleted()) return;
  icode_ = items.text("item_code", table::trimmed::right);
}

void asset_report::choose_serial() {
  // The cursor is rebuilt on each call, so the list shows the serials as they are stored now. The
  // row number returned by the pop-up belongs to this cursor, not to the asset table.
  table::area& list = serials(s_);
  const auto r = mill::pop_up(*this, list, "Machine Serial List", [](table::area& a) {
    return a.text("a_serial", table::trimmed::right) + " | " +
           a.text("a_iname", table::trimmed::right);
  });
  if (!r) return;
  list.go(*r);
  serial_ = list.text("a_serial", table::trimmed::right);
}

void asset_report::run() {
  const runtime::year_vars& y = ctx().year;
  const base::date from = output::typed_date(ui_->from).value_or(base::date());
  // The checked button decides, not the stored code alone. With one item checked but none chosen,
  // the query stays unrestricted.
  const std::optional<std::string> item =
      ui_->one_item->isChecked() ? icode_ : std::optional<std::string>();
  table::area* cursor = nullptr;
  std::map<std::string, table::value> more;
  if (stock_) {
    // Counting starts on the first day of the year and ends on the date in the "from" box, that
    // day included.
    cursor = &stock_list(s_, y.org_fdt, from, item);
    more = {{"ASON", table::value(from)}};
  } else {
    // The range is tested again here, since the boxes may hold dates that were not checked on
    // leaving; a refusal ends the run before a cursor is built.
    if (!to_left(no_key)) return;
    const base::date to = output::typed_date(ui_->to).value_or(base::date());
    list_query q{from, to, item,
                 ui_->one_serial->isChecked() ? serial_ : std::optional<std::string>()};
    cursor = &entry_list(s_, q);
    more = {{"FDT", table::value(from)}, {"TDT", table::value(to)}};
  }
  // The name selects the layout and the export file names. It is not the cursor's alias, which is
  // asslist for both reports.
  const std::string name = stock_ ? "asstock" : "asslist";
  output::report_target what{name, name + ".pdf", name + ".xlsx",
                             stock_ ? "Asset Stock List" : "Asset List"};
  output::send_report(output::report_to::preview, *cursor, ctx(), out_, what, more);
}

}  // namespace vemo::trades::assets
