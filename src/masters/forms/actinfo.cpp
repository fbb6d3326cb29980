/*
 * Edits further account data in text boxes that are filled by hand from a caller's row and copied
 * back on Close. The constructor walks info_fields and members in step, so box i belongs to field
 * i, and boxes_ keeps that pairing for the flag checks and for hand_over. The checks for commodity
 * and group can open a pop-up, after which they select actmst again. The row behind work_ belongs
 * to the caller and must outlive the form, as it is held by reference; it is written in hand_over
 * alone.
 */
#include "masters/forms/actinfo.h"

#include "base/text.h"
#include "data/open.h"
#include "masters/actinfo.h"
#include "masters/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_actinfo.h"

namespace vemo::masters {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

// The boxes of info_fields, in its order.
const std::vector<QLineEdit* Ui::actinfo::*> members = {
    &Ui::actinfo::am_ccb,    &Ui::actinfo::am_ccbnr,  &Ui::actinfo::am_ccbdc,
    &Ui::actinfo::am_clg,    &Ui::actinfo::am_clgnr,  &Ui::actinfo::am_clgdc,
    &Ui::actinfo::am_assee,  &Ui::actinfo::am_regn,   &Ui::actinfo::am_comrate,
    &Ui::actinfo::am_div,    &Ui::actinfo::am_dlno,   &Ui::actinfo::am_cmcd,
    &Ui::actinfo::am_cmnm,   &Ui::actinfo::am_cont,   &Ui::actinfo::am_bsgrp,
    &Ui::actinfo::am_crdays, &Ui::actinfo::am_cddays, &Ui::actinfo::am_cdisc,
    &Ui::actinfo::am_tran,   &Ui::actinfo::am_ms,     &Ui::actinfo::am_banknm,
    &Ui::actinfo::am_bad1,   &Ui::actinfo::am_bad2,   &Ui::actinfo::am_bad3,
    &Ui::actinfo::am_detail, &Ui::actinfo::am_block,  &Ui::actinfo::cors_add1,
    &Ui::actinfo::cors_add2, &Ui::actinfo::cors_add3, &Ui::actinfo::cors_add4,
    &Ui::actinfo::cors_add5, &Ui::actinfo::cors_add6, &Ui::actinfo::am_email2};

// These names must also stand in info_fields, where the constructor looks up their position. A
// name not found there would give an index equal to boxes_.size(), and boxes_.at would throw.
const char* const flags[] = {"am_ccb", "am_ccbdc",  "am_clg",  "am_clgdc",
                             "am_ms",  "am_detail", "am_block"};

}  // namespace

actinfo::actinfo(platform::program& prog, table::session& s, table::row& work, QWidget* parent)
    : form(prog, parent),
      s_(s),
      act_(data::open(s, "actmst")),
      work_(work),
      ui_(std::make_unique<Ui::actinfo>()) {
  ui_->setupUi(this);
  setModal(true);
  commodity_cursor(s_);
  // Makes actmst the selected table again, whichever one the commodity cursor leaves selected.
  s_.select("actmst");
  const base::codepage cp = platform::codepage_of(act_);
  for (std::size_t i = 0; i < info_fields.size(); ++i) {
    const info_field& f = info_fields[i];
    QLineEdit* e = (*ui_).*members.at(i);
    boxes_.push_back(e);
    const int col = act_.column(f.column);
    // A width of 0 in info_fields stands for the length of the table column: width 0 over a column
    // of length 30 allows 30 characters. If the table lacks the column as well, width stays 0 and
    // no limit is set.
    int width = f.width;
    if (width == 0 && col >= 0) width = act_.layout()[static_cast<size_t>(col)].len;
    if (width > 0 && f.how != info_field::number) e->setMaxLength(width);
    if (f.how == info_field::upper) platform::upper_as_typed(e);
    // Keys of the working copy are in upper case, here and in hand_over. A missing or null entry
    // leaves the box blank.
    auto it = work_.find(base::upper(f.column));
    if (it == work_.end() || it->second.is_null()) continue;
    if (it->second.type() == value::kind::number) {
      const base::decimal n = it->second.number();
      // A stored zero shows as an empty box, not as "0".
      e->setText(n.is_zero() ? QString() : QString::fromStdString(n.normalized().str()));
    } else if (it->second.type() == value::kind::text) {
      e->setText(platform::shown(rtrim(it->second.text()), cp));
    }
  }
  // Hiding only takes the box off the screen. It stays in boxes_, so hand_over still carries its
  // loaded text back into the row.
  if (alltrim(ctx().user.user_name) != "ADMINISTRATOR") {
    ui_->am_block->hide();
    ui_->lbl_am_block->hide();
  }
  for (const char* c : flags) {
    const auto at = std::find_if(info_fields.begin(), info_fields.end(), [&](const info_field& f) {
      return std::string_view(f.column) == c;
    });
    QLineEdit* e = boxes_.at(static_cast<size_t>(at - info_fields.begin()));
    field(e, {.valid = [this, e, c](Qt::Key k) { return flag_left(e, c, k); },
              .skip_valid_on_escape = true});
  }
  field(ui_->am_cmcd, {.valid =
                           [this](Qt::Key) {
                             commodity_left();
                             return true;
                           },
                       .skip_valid_on_escape = true});
  field(ui_->am_bsgrp, {.valid =
                            [this](Qt::Key) {
                              group_left();
                              return true;
                            },
                        .skip_valid_on_escape = true});
  set_cancel(ui_->close);
  on_click(ui_->close, [this] {
    // The row has to be filled before accept ends the form, so that the caller finds the new
    // values.
    hand_over();
    accept();
  });
  ui_->am_ccb->setFocus();
}

actinfo::~actinfo() = default;

// Esc passes before the check, so a wrong flag cannot hold the user in the box. No rejection means
// the entry stands; otherwise the rejection brings its own message.
bool actinfo::flag_left(QLineEdit* box, const char* column, Qt::Key k) {
  if (k == Qt::Key_Escape) return true;
  const std::optional<info_rejection> r = info_refusal(column, box->text().toStdString());
  if (!r) return true;
  if (r->two_lines)
    msg().alert(r->line1, r->line2);
  else
    msg().box(r->line1, "", runtime::buttons::ok);
  return false;
}

// A known code is replaced by the code and name found. An unknown one is passed to the commodity
// list, which hands its pick back through the cursor tmpcomm; with no cursor, or one at its end,
// both boxes keep their text.
void actinfo::commodity_left() {
  const std::string typed = alltrim(platform::stored(ui_->am_cmcd->text(), act_));
  if (typed.empty()) return;
  if (const std::optional<commodity> c = find_commodity(s_, typed)) {
    ui_->am_cmcd->setText(platform::shown(c->code, act_));
    ui_->am_cmnm->setText(platform::shown(c->name, act_));
    return;
  }
  if (!prog().forms().has(names::commlst)) return;
  prog().forms().open(names::commlst, this, typed);
  if (table::area* t = s_.find("tmpcomm"); t && !t->eof()) {
    ui_->am_cmcd->setText(platform::shown(alltrim(t->get("comm_code").text()), act_));
    ui_->am_cmnm->setText(platform::shown(alltrim(t->get("comm_name").text()), act_));
  }
  s_.select("actmst");
}

void actinfo::group_left() {
  if (ui_->am_bsgrp->text().trimmed() != "+") return;
  const std::vector<std::string> groups = party_groups(s_);
  std::vector<platform::choice> c;
  // The padding to 30 is for display. The chosen index points into groups, so the box gets the
  // unpadded name.
  for (const std::string& g : groups) c.push_back({platform::shown(base::padr(g, 30), act_)});
  platform::choice_list list(prog(), "List of Group ", std::move(c), 0, this);
  if (const auto i = list.choose())
    ui_->am_bsgrp->setText(platform::shown(groups.at(static_cast<size_t>(*i)), act_));
  s_.select("actmst");
}

void actinfo::hand_over() {
  for (std::size_t i = 0; i < info_fields.size(); ++i) {
    const info_field& f = info_fields[i];
    // A column the account table lacks is skipped, so no key for it is added to the row.
    if (act_.column(f.column) < 0) continue;
    const std::string key = base::upper(f.column);
    if (f.how == info_field::number) {
      work_[key] = base::decimal::val(alltrim(boxes_[i]->text().toStdString()));
    } else {
      work_[key] = platform::stored(boxes_[i]->text(), act_);
    }
  }
}

}  // namespace vemo::masters
