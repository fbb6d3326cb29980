/*
 * Runs the bill searches from three entry boxes, each acting when the focus leaves it. A number
 * goes directly to the matching search, while detail and vehicle results pass through take, which
 * offers a popup where needed and lets take_bill decide. Accepting tells the caller that the
 * header table and ctx.doc.num are ready to show. The document's table names decide between the
 * sale and proforma behaviour.
 */
#include "gst/sales/forms/findinv.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_findinv.h"

namespace vemo::gst {

// Comparing through string_view compares the table names' text, not their pointers.
findinv::findinv(platform::program& prog, table::session& s, const doc_tables& t, QWidget* parent)
    : findinv(prog, s, t, std::string_view(t.header) == sale_docs.header, parent) {}

findinv::findinv(platform::program& prog, table::session& s, const doc_tables& t, bool vehicles,
                 QWidget* parent)
    : form(prog, parent), s_(s), docs_(t), ui_(std::make_unique<Ui::findinv>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool proforma = std::string_view(docs_.header) != sale_docs.header;
  if (proforma) {
    setWindowTitle("Find Proforma");
    u.heading->setTitle("Find Proforma");
    u.lbl_num->setText("No.");
    u.close->setText("&Close");
  }
  if (!vehicles) {
    u.lbl_vehicle->hide();
    u.vehicle->hide();
  }
  const std::string vr = base::alltrim(ctx().doc.vr);
  const bool manual = vr == "M";
  u.vr->setText(QString::fromStdString(vr));
  u.vr->setVisible(!manual);
  // Kind M is searched by printed number, which is text, so the box gets a length limit and
  // capitals instead of the numeric validator.
  if (manual) {
    u.num->setMaxLength(16);
    platform::upper_as_typed(u.num);
  } else {
    auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
    rules->set_width(5, 0);
    u.num->setValidator(rules);
    u.num->setText("0");
  }
  platform::upper_as_typed(u.detail);
  platform::upper_as_typed(u.vehicle);
  // Escape skips the check on each of these boxes, so leaving the form does not start a search on
  // half-typed text.
  field(u.num, {.valid = [this](Qt::Key) { return number_left(); }, .skip_valid_on_escape = true});
  field(u.detail,
        {.valid = [this](Qt::Key) { return detail_left(); }, .skip_valid_on_escape = true});
  field(u.vehicle,
        {.valid = [this](Qt::Key) { return vehicle_left(); }, .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

findinv::~findinv() = default;

void findinv::not_found() { msg().box(invoice_not_found, "", runtime::buttons::ok); }

bool findinv::number_left() {
  auto& u = *ui_;
  bool taken;
  if (base::alltrim(ctx().doc.vr) == "M") {
    const std::string printed = platform::stored(u.num->text(), data::open(s_, "billmst"));
    // A blank entry, like 0 below, lets the focus go on to the other boxes without a search or a
    // message.
    if (base::alltrim(printed).empty()) return true;
    taken = find_by_printed(s_, ctx(), printed);
  } else {
    const long n = platform::field_entry::number_of(u.num->text()).value_or(0).to_ll();
    if (n == 0) return true;
    taken = find_by_number(s_, ctx(), n, docs_);
  }
  if (taken)
    accept();
  else
    not_found();
  // True after a miss too: the message has been shown, the form stays open and the focus may move
  // on.
  return true;
}

bool findinv::take(const std::vector<found_bill>& rows, bool vehicles) {
  size_t at = 0;
  // A vehicle result is offered even when it is the only one, while a single detail result is
  // taken at once. The rows must not be empty, since one is read below in either case.
  if (rows.size() > 1 || vehicles) {
    std::vector<platform::choice> choices;
    for (const auto& r : rows)
      choices.push_back({platform::shown(vehicles ? vehicle_line(r) : detail_line(r),
                                         platform::program_codepage())});
    platform::choice_list list(prog(), "Invoice List", choices, 0, this);
    // Enter takes the highlighted row, and so does Esc.
    at = static_cast<size_t>(list.choose().value_or(list.highlighted()));
  }
  const found_bill& b = rows.at(at);
  // The searches cover other kinds and series too, so a listed bill can still be refused here.
  if (take_bill(s_, ctx(), b.vr, b.sr, b.num, docs_)) {
    accept();
    return true;
  }
  if (rows.size() > 1 && std::string_view(docs_.header) != sale_docs.header) {
    // Chosen from several, not a document of the kind: none is shown.
    table::area& docs = data::open(s_, docs_.header);
    // One skip beyond the last row gives eof; an empty table is there already and is not skipped.
    docs.go_bottom();
    if (!docs.eof()) docs.skip();
    // The refusal in take_bill has set this to the last document's number, so it is cleared to
    // agree with the eof position.
    ctx().doc.num = 0;
    accept();
    return false;
  }
  not_found();
  return false;
}

bool findinv::detail_left() {
  const QString typed = ui_->detail->text().trimmed();
  if (typed.isEmpty()) return true;
  const std::string text = platform::stored(typed, data::open(s_, docs_.lines));
  const bool notes = std::string_view(docs_.header) == sale_docs.header;
  std::vector<found_bill> rows = find_by_detail(s_, text, docs_, notes);
  if (rows.empty()) {
    msg().box(no_record_found, "", runtime::buttons::ok);
    // Keeps the focus in the box for another try, whereas a vehicle without a result closes the
    // form.
    return false;
  }
  take(rows, false);
  return true;
}

bool findinv::vehicle_left() {
  const QString typed = ui_->vehicle->text().trimmed();
  if (typed.isEmpty()) return true;
  table::area& bm = data::open(s_, docs_.header);
  std::vector<found_bill> rows = find_by_vehicle(s_, platform::stored(typed, bm), docs_);
  if (rows.empty()) {
    msg().box(no_record_found, "", runtime::buttons::ok);
    // The search has put the table back on its earlier bill, so the number is taken from that row
    // before closing.
    ctx().doc.num = bm.eof() ? 0 : bm.get("im_num").number().to_ll();
    reject();
    return true;
  }
  take(rows, true);
  return true;
}

}  // namespace vemo::gst
