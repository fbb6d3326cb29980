/*
 * Runs five modal dialogs that ask for HSN codes, GST rates or price changes and hand the entries
 * to the bulk functions on the `items` table. Constructors wire buttons and field checks; the
 * action methods read the fields only when a button is pressed, so the widgets hold the state
 * until then. `fillhsn` writes no table and leaves its choice in two public members for its
 * caller. `plist` works through the cursor `ilist`: `get_data` fills it, the user corrects it in
 * the grid, and `update` or `print_to` then uses it.
 */
#include "masters/itemtools/forms/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "masters/itemtools/bulk.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/prints.h"
#include "masters/names.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_chggst.h"
#include "ui_chgrate.h"
#include "ui_fillhsn.h"
#include "ui_itembulk.h"
#include "ui_plist.h"

namespace vemo::masters::itemtools {

using base::decimal;

namespace {

decimal number(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

// Upper case and trimmed, so a field holding only spaces counts as empty in the tests below.
std::string text(const QLineEdit* e) { return base::alltrim(e->text().toUpper().toStdString()); }

}  // namespace

// --- itembulk

itembulk::itembulk(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::itembulk>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.hsn->setMaxLength(15);
  platform::upper_as_typed(u.hsn);
  platform::upper_as_typed(u.replace);
  // Both rates share one check. A refused rate is set back to 0.00 so that it cannot stay in the
  // field and be picked up by a later button. Escape skips the check, which lets the user leave
  // with a bad entry still typed.
  for (QLineEdit* e : {u.newgst, u.oldgst})
    field(e, {.valid =
                  [this, e](Qt::Key) {
                    if (permitted_bulk_rate(number(e))) return true;
                    msg().box(bulk_rate_message, "", runtime::buttons::ok);
                    e->setText("0.00");
                    return false;
                  },
              .skip_valid_on_escape = true});
  on_click(u.fill, [this] { fill_or_replace(); });
  on_click(u.change, [this] { change(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

itembulk::~itembulk() = default;

// One button serves two actions, and the replacement field decides between them: empty means fill
// the HSN and rates, anything typed means replace one HSN by another. With "8471" as HSN and
// "8517" as replacement, `bulk_replace` gets both and the rates are not used. The dialog closes
// after either answer.
void itembulk::fill_or_replace() {
  auto& u = *ui_;
  table::area& items = data::open(s_, "items");
  if (text(u.replace).empty()) {
    if (msg().ask("Are You Sure To Fill These HSN OR GST RATE "))
      bulk_fill(items, text(u.hsn), number(u.newgst), number(u.cess));
  } else if (msg().ask("Are You Sure To Replace HSN  ")) {
    if (!text(u.hsn).empty()) {
      bulk_replace(items, text(u.hsn), text(u.replace));
      msg().box("HSN Updated.....", "", runtime::buttons::ok);
    }
  }
  accept();
}

void itembulk::change() {
  auto& u = *ui_;
  // The HSN selects the items to change, so an empty one is refused before the question and the
  // dialog stays open for it.
  if (text(u.hsn).empty()) {
    msg().box("Enter HSN Code ", "", runtime::buttons::ok);
    return;
  }
  if (msg().ask("Are You Sure Fill Change Gst% for Specified HSN Code"))
    bulk_gst_change(data::open(s_, "items"), text(u.hsn), number(u.oldgst), number(u.newgst),
                    number(u.cess));
  accept();
}

// --- chggst

chggst::chggst(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::chggst>()) {
  ui_->setupUi(this);
  setModal(true);
  on_click(ui_->change, [this] { change(); });
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
}

chggst::~chggst() = default;

// The two rates are read only after Yes; the dialog closes on No as well.
void chggst::change() {
  if (msg().ask("Are You Sure to Change GST% "))
    change_gst(data::open(s_, "items"), number(ui_->oldgst), number(ui_->newgst));
  accept();
}

// --- fillhsn

fillhsn::fillhsn(platform::program& prog, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::fillhsn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.hsn->setMaxLength(12);
  platform::upper_as_typed(u.hsn);
  // Leaving this field drops any rate chosen earlier, so the two criteria are never both set. The
  // code is kept only on Return: "8471" with Return sets `hsncd` and closes, while Tab moves on
  // without storing it.
  field(u.hsn, {.valid =
                    [this](Qt::Key k) {
                      gstrt = {};
                      const std::string h = text(ui_->hsn);
                      if (!h.empty() && k == Qt::Key_Return) {
                        hsncd = h;
                        accept();
                      }
                      return true;
                    },
                .skip_valid_on_escape = true});
  // The mirror of the HSN rule: the rate is taken and the code cleared. Return closes only for a
  // rate other than zero, so Return on an empty choice does not end the dialog.
  field(u.gst, {.valid =
                    [this](Qt::Key k) {
                      gstrt = number(ui_->gst);
                      hsncd.clear();
                      if (!gstrt.is_zero() && k == Qt::Key_Return) accept();
                      return true;
                    },
                .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

fillhsn::~fillhsn() = default;

// --- chgrate

chgrate::chgrate(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::chgrate>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Both boxes get the same lists in the same order as `chgrate_lists`, so a box index is also the
  // index of the list whose column `change` works on.
  for (const rate_list& l : chgrate_lists()) {
    u.base->addItem(l.caption);
    u.target->addItem(l.caption);
  }
  u.base->setCurrentIndex(0);
  u.target->setCurrentIndex(1);
  on_click(u.change, [this] { change(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
}

chgrate::~chgrate() = default;

void chgrate::change() {
  auto& u = *ui_;
  const int from = u.base->currentIndex(), to = u.target->currentIndex();
  const decimal pct = number(u.percent), rs = number(u.rupees);
  // A refusal, or No to the question after it, returns without closing, so the entries can be
  // corrected.
  if (auto refusal = chgrate_refusal(from, to, pct, rs)) {
    msg().box(*refusal, "", runtime::buttons::ok);
    return;
  }
  if (!msg().ask("Are You Sure To Change ")) return;
  const auto& lists = chgrate_lists();
  table::area& items = data::open(s_, "items");
  // The change may move the record pointer of `items`, which the calling grid shares, so the
  // record is noted here and restored afterwards.
  const uint32_t at = items.recno();
  change_rates(items, lists[static_cast<size_t>(from)].column,
               lists[static_cast<size_t>(to)].column, pct, rs);
  // Past the last record the number is no real row: with 10 records it would be 11, and the
  // pointer is then left where it is.
  if (at > 0 && at <= items.reccount()) items.go(at);
  accept();
}

// --- plist

plist::plist(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::plist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area& il = make_ilist(s_);
  data::open(s_, "items");
  // Qt's parent ownership deletes the row model with the dialog, so `rows_` is a plain pointer.
  rows_ = new platform::area_rows(il, this);
  rows_->allow_edits(msg());
  u.list->bind(rows_, {{"Code", "ic", false, 5, {}},
                       {"Name of Item", "inm", false, 35, {}},
                       {"HSN", "ihsn", false, 10, {}},
                       {"GST %", "igst", false, 6, {}},
                       {"", "iov", false, 10, {}},
                       {"Updated Value", "iuv", true, 12, {}}});
  // There is nothing to correct until `get_data` has filled the cursor, which also enables the
  // grid.
  u.list->setEnabled(false);
  field(u.percent, {.valid =
                        [this](Qt::Key) {
                          if (!number(ui_->percent).is_zero()) return true;
                          msg().box("Empty Entry not allowed", "", runtime::buttons::ok);
                          return false;
                        },
                    .skip_valid_on_escape = true});
  on_click(u.getdata, [this] { get_data(); });
  on_click(u.update, [this] { update(); });
  on_click(u.print, [this] { print(); });
  on_click(u.cancel, [this] { reject(); });
  set_cancel(u.cancel);
}

plist::~plist() = default;

// Counts from 1, as the list numbers do: the third button gives 3. With no button checked it falls
// back to list 1.
int plist::chosen_list() const {
  const QRadioButton* on[] = {ui_->list1, ui_->list2, ui_->list3, ui_->list4};
  for (int i = 0; i < 4; ++i)
    if (on[i]->isChecked()) return i + 1;
  return 1;
}

void plist::get_data() {
  const int list = chosen_list();
  fill_ilist(s_, data::open(s_, "items"), list, number(ui_->percent));
  // The columns are bound again only to put the list number in a heading, for example "List 3";
  // the fields stay the same.
  ui_->list->bind(rows_, {{"Code", "ic", false, 5, {}},
                          {"Name of Item", "inm", false, 35, {}},
                          {"HSN", "ihsn", false, 10, {}},
                          {"GST %", "igst", false, 6, {}},
                          {"List " + QString::number(list), "iov", false, 10, {}},
                          {"Updated Value", "iuv", true, 12, {}}});
  rows_->reload();
  ui_->list->setEnabled(true);
  // Column 5, counted from 0, is "Updated Value", the one column that can be edited.
  if (rows_->row_total() > 0) ui_->list->setCurrentIndex(rows_->index(0, 5));
  ui_->list->setFocus();
}

void plist::update() {
  // No is preselected, and any answer other than Yes leaves the price list untouched and the
  // dialog open.
  if (msg().box("YOU WANT TO UPDATED LIST Y/N", "", runtime::buttons::yes_no, runtime::icon::stop,
                runtime::choice::no) != runtime::choice::yes)
    return;
  update_price_list(s_, data::open(s_, "items"), chosen_list());
  msg().box("Price list updated sucessfully", "", runtime::buttons::ok);
  accept();
}

void plist::print() {
  // Without the form `psf` the print goes straight to choice 1, the preview.
  int choice = 1;
  if (prog().forms().has(names::psf)) choice = prog().forms().open(names::psf, this, choice);
  print_to(choice);
}

void plist::print_to(int choice, bool preview) {
  if (choice < 1 || choice > 4) return;
  table::area& items = data::open(s_, "items");
  const base::codepage cp = items.codepage();
  const platform::report_document doc = price_list(
      s_, chosen_list(), number(ui_->percent), ctx().company.org_name, platform::layout_folder(), cp);
  // The folder is created first because a file cannot be written into a directory that does not
  // exist.
  auto host_file = [](const char* name) {
    const std::filesystem::path out = base::to_host(name);
    std::filesystem::create_directories(out.parent_path());
    return out.string();
  };
  // Choice 3 needs the PDF on disk before the mail form opens, since that form is given its path.
  if (choice == 2 || choice == 3) platform::write_report_pdf(doc, host_file(itemupdt_pdf));
  if (choice == 4) {
    table::area& il = s_.select("ilist");
    il.go_top();
    platform::write_cursor_xlsx(il, host_file(itemupdt_xlsx), "Sheet1", cp);
    il.go_top();
  }
  s_.select("ilist");
  if (choice == 3) {
    std::string to;
    // The address comes from `actmst` only when that table is already open; otherwise the mail
    // form starts with an empty one.
    if (table::area* act = s_.find("actmst")) to = text_of(*act, "am_email");
    if (prog().forms().has(names::sendmail))
      prog().forms().open(names::sendmail, this,
                          runtime::mail_fields{to, base::to_host(itemupdt_pdf).string(), "",
                                                   "Open This file in ADOBE READER"});
    else
      msg().box("The price list is written to " + base::to_host(itemupdt_pdf).string(), "",
                runtime::buttons::ok);
    // The mail choice ends here, so it shows no preview even when `preview` is true.
    return;
  }
  if (preview) platform::preview_report(doc, "prlist", this);
}

}  // namespace vemo::masters::itemtools
