/*
 * Deletes a range of bill numbers once the user has confirmed it twice. The constructor proposes
 * the range from the rows of the sale list, confirm_left() turns the Delete button on or off, and
 * delete_bills() checks the range and hands it to bulk_delete(). Kind and series are not asked
 * for: they come from ctx().doc, which must be set before the dialog is used.
 */
#include "vat/bills/forms/bulkdel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/list/sales_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/message_line.h"
#include "ui_bulkdel.h"
#include "vat/bills/delete.h"

namespace vemo::vat {

namespace {

long typed_number(const QLineEdit* e) {
  return static_cast<long>(
      platform::field_entry::number_of(e->text()).value_or(base::decimal()).to_ll());
}

// The numbers of the last and the first bill rows of salelst as its filter shows
// them (0 without a list).
std::pair<long, long> list_ends(table::session& s) {
  table::area* list = s.find("salelst");
  if (!list) return {0, 0};
  // The scan moves the list's record pointer, so its place is kept and restored. 0 marks a list
  // that was at its end, where the scan leaves it anyway.
  const uint32_t here = list->eof() ? 0 : list->recno();
  long first = 0, last = 0;
  bool seen = false;
  for (list->go_top(); !list->eof(); list->skip()) {
    if (!gst::bill_row(*list)) continue;
    last = static_cast<long>(list->get("num").number().to_ll());
    // Rows numbered 58, 57, 55 give first = 58 and last = 55, returned as {55, 58}: the From and
    // To boxes in rising order.
    if (!seen) first = last, seen = true;
  }
  if (here) list->go(here);
  return {last, first};
}

}  // namespace

bulkdel::bulkdel(platform::program& prog, table::session& s, std::function<void()> used,
                 table::filesystem& fs, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::bulkdel>()), used_(std::move(used)),
      fs_(fs) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be created throws nothing and the dialog
  // still opens.
  std::filesystem::create_directories(base::to_host("\\xlsfile\\invoice"), ec);
  const std::string heading = bulk_heading(base::alltrim(ctx().doc.vr));
  if (!heading.empty()) u.heading->setText(QString::fromStdString(heading));
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  const auto [last, first] = list_ends(s_);
  u.from->setText(QString::number(last));
  u.to->setText(QString::number(first));
  u.btndelete->setEnabled(false);
  field(u.confirm, {.valid = [this](Qt::Key) { return confirm_left(); }});
  on_click(u.btndelete, [this] { delete_bills(); });
  on_click(u.btnexit, [this] { reject(); });
  set_cancel(u.btnexit);
}

bulkdel::~bulkdel() = default;

bool bulkdel::confirm_left() {
  ui_->btndelete->setEnabled(ui_->confirm->text().trimmed() == "Delete All");
  return true;
}

void bulkdel::delete_bills() {
  auto& u = *ui_;
  // This method is public, so the button's state is checked here too and a direct call cannot skip
  // the typed confirmation.
  if (!u.btndelete->isEnabled()) return;
  if (msg().ask("Are You Sure To Delete Invoice....")) {
    const long from = typed_number(u.from), to = typed_number(u.to);
    // A reversed range such as 58 to 55 returns before used_ and accept(), so the form stays open
    // for correction.
    if (to < from) {
      msg().box(invalid_range_msg, "", runtime::buttons::ok);
      return;
    }
    // padr makes an empty series one blank, so the request carries a series of at least one
    // character.
    bulk_request r{base::alltrim(ctx().doc.vr), base::padr(ctx().doc.invsr, 1), from, to,
                   u.withstock->isChecked()};
    bulk_delete(s_, ctx(), r, fs_);
    platform::message_line(prog())("Completed .... ");
  }
  if (used_) used_();
  accept();
}

}  // namespace vemo::vat
