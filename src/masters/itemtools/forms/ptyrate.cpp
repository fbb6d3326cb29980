/*
 * Runs the rate entry for one party or agent. The code comes first: leaving it loads the stored
 * terms into `tmppty` and enables the grid, which edits that cursor through its row model. Leaving
 * a code cell fills the line from `items`, and leaving the rate cell moves on to the next line.
 * The `kostel_` flag, read once in the constructor, decides which table the code is picked from.
 * Edits stay in `tmppty` until the save question is answered Yes.
 */
#include "masters/itemtools/forms/ptyrate.h"

#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "masters/forms/agent_links.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/party_rates.h"
#include "masters/itemtools/prints.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_ptyrate.h"

namespace vemo::masters::itemtools {

using table::value;

// The serial number is no column of `tmppty`; it follows from the grid position, so row 0 shows 1.
QString party_lines::text(int row, const QString& field) const {
  if (field == "srno") return QString::number(row + 1);
  return area_rows::text(row, field);
}

bool party_lines::set_text(int row, const QString& field, const QString& value) {
  // After `item_left` the line already holds the full code, say "0012" for a typed "12", and
  // storing the typed text would undo that. The flag covers one store only, so it is cleared here.
  // The whole row is announced as changed because name, unit and group were filled along with the
  // code.
  if (written) {
    written = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
  }
  return area_rows::set_text(row, field, value);
}

ptyrate::ptyrate(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::ptyrate>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  data::open_if_exists(s_, "agtmst");
  data::open_if_exists(s_, "printset");
  kostel_ = data::setting(s_, "printset", "kostel") == "Y";
  if (kostel_) {
    u.heading->setText("Agent Wise Rate Set");
    u.lbl_code->setText("Agent Code");
  }
  platform::upper_as_typed(u.ptycode);
  table::area& l = make_tmppty(s_);
  lines_ = new party_lines(l, this);
  lines_->allow_edits(msg());
  lines_->set_trim(platform::area_rows::trim::both);
  auto code_cell = [this](int row, const QString& t, Qt::Key k) {
    if (k != Qt::Key_Escape) item_left(row, t);
    return true;
  };
  // The move to the next line waits for the event loop, so the edit in hand is finished before
  // `rate_left` appends a row and reloads the model. With the form as the timer's context, a
  // pending call is dropped when the form is destroyed.
  auto rate_cell = [this](int row, const QString&, Qt::Key k) {
    if (k != Qt::Key_Escape) QTimer::singleShot(0, this, [this, row] { rate_left(row); });
    return true;
  };
  u.list->bind(lines_, {{"SR.NO.", "srno", false, 6, {}},
                        {"CODE", "it_code", true, 6, code_cell},
                        {"ITEM NAME", "it_name", false, 30, {}},
                        {"Unit", "it_unit", true, 5, {}},
                        {"Item Disc%", "it_disc", true, 8, {}},
                        {"Group", "it_group", false, 20, {}},
                        {"Grp.Disc%", "it_gpdisc", true, 8, {}},
                        {"Comm/Unit", "comm", true, 8, {}},
                        {"Disc.Rs/Qty", "it_discrs", true, 8, {}},
                        {"ITEM_RATE", "it_rate", true, 10, rate_cell}});
  // Stays disabled until `code_left` has loaded a party, so no line is entered without an owner.
  u.list->setEnabled(false);
  field(u.ptycode, {.valid = [this](Qt::Key k) {
          if (k != Qt::Key_Escape) code_left();
          return true;
        }});
  on_click(u.save, [this] { save_exit(); });
  on_click(u.print, [this] { print(); });
  // The cancel action is the save button too, so leaving that way still asks the save question.
  set_cancel(u.save);
}

ptyrate::~ptyrate() = default;

void ptyrate::code_left() {
  auto& u = *ui_;
  std::string code, name;
  if (kostel_) {
    const auto a = pick_agent(prog(), s_, this);
    // Without a choice, the earlier code and its lines stay as they were.
    if (!a) return;
    code = a->code;
    name = a->name;
  } else {
    table::area& act = data::open(s_, "actmst");
    act.clear_filter();
    const std::string typed = base::alltrim(platform::stored(u.ptycode->text(), act));
    data::set_order(act, "act_code");
    // The key is padded to the column's four characters, "12" becoming "12" and two blanks. When
    // no code matches, the typed text is tried as the start of a name, so the pick list opens near
    // it; the row on which `actmst` then stands is taken.
    bool found = !typed.empty() && act.seek(value(base::padr(typed, 4)));
    if (!found) {
      data::set_order(act, "act_name");
      if (typed.empty() || !act.seek(value(typed), true))
        if (act.eof()) act.go_top();
      prog().forms().open(common::names::actlst, this, typed);
    }
    if (act.eof()) return;
    code = text_of(act, "am_code");
    name = text_of(act, "am_name");
  }
  code_ = code;
  name_ = name;
  u.ptycode->setText(platform::shown(code, *s_.find(kostel_ ? "agtmst" : "actmst")));
  u.ptyname->setText(platform::shown(name, *s_.find(kostel_ ? "agtmst" : "actmst")));
  // The cursor is refilled before the model reloads, and only then is the cell at column 1,
  // "CODE", made current.
  load_party_rates(s_, code_);
  lines_->reload();
  u.list->setEnabled(true);
  u.list->setCurrentIndex(lines_->index(0, 1));
  u.list->setFocus();
}

void ptyrate::item_left(int row, const QString& typed) {
  table::area& items = data::open(s_, "items");
  const std::string t = platform::stored(typed.toUpper(), items);
  if (!find_typed_item(items, t)) {
    prog().forms().open(common::names::itemlst, this, base::alltrim(t));
    items.clear_filter();
  }
  // With no item to take, the flag stays unset and the grid stores the typed text as it is.
  if (items.eof()) return;
  const uint32_t recno = lines_->recno(row);
  if (const auto other = take_item(s_, recno)) msg().alert(duplicate_message(*other), "");
  // Set for a duplicate as well: `take_item` has then blanked the code, and the typed text must
  // not come back.
  lines_->written = true;
}

void ptyrate::rate_left(int row) {
  table::area& l = s_.select("tmppty");
  // With three lines, leaving row 2 gives 3 >= 3 and appends a fourth; leaving row 1 just moves to
  // row 2.
  if (row + 1 >= lines_->row_total()) {
    l.append_blank();
    lines_->reload();
  }
  ui_->list->setCurrentIndex(lines_->index(row + 1, 1));
}

void ptyrate::save_exit() {
  table::area& l = s_.select("tmppty");
  // Without a chosen party no question is asked. The form closes whatever the answer; only Yes
  // writes.
  if (!code_.empty() && l.reccount() > 0 &&
      msg().box("Are You Sure to Save ", "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::yes) == runtime::choice::yes)
    save_party_rates(s_, code_);
  reject();
}

void ptyrate::print() {
  auto& u = *ui_;
  // The list is made from `tmppty` as edited, including changes not saved yet.
  const platform::report_document doc =
      party_rate_list(s_, {ctx().company.org_name, u.heading->text().toStdString(), code_, name_},
                      platform::layout_folder(), data::open(s_, "items").codepage());
  s_.select("tmppty");
  if (u.prnchoice->isChecked())
    platform::print_report(doc, true, this);
  else
    platform::preview_report(doc, "ptyrate", this);
}

}  // namespace vemo::masters::itemtools
