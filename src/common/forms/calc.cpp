/*
 * Holds two calculator forms that share one live evaluation: each edit passes through the
 * evaluator, which may correct the text and gives the result to show. One form leaves its value
 * and text in the program's context when it closes; the other starts from the current bill line
 * and saves back to it.
 */
#include "common/forms/calc.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/forms/notepad.h"
#include "common/line_notes.h"
#include "platform/forms/table_text.h"
#include "ui_calc.h"
#include "ui_textile.h"

namespace vemo::common {
namespace {

// Evaluates the box after each edit; a stray ")" leaves the box.
void live(platform::form& f, QLineEdit* box, live_eval& eval, QLineEdit* result) {
  // textEdited fires for typing only, so the setText() below does not start this handler again.
  // The evaluator is held by reference and must live as long as the connection, which is why both
  // forms keep it as a member.
  f.on(box, &QLineEdit::textEdited, [box, &eval, result](const QString& t) {
    std::string before = t.toStdString();
    std::string after = eval.step(before);
    if (after != before) box->setText(QString::fromStdString(after));
    result->setText(QString::fromStdString(eval.shown()));
  });
}

}  // namespace

calc::calc(platform::program& prog, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::calc>()) {
  ui_->setupUi(this);
  setModal(true);
  // These flags leave a title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ctx().doc.evalval = 0;
  live(*this, ui_->values, eval_, ui_->result);
  on_click(ui_->close, [this] { close_calc(); });
  set_cancel(ui_->close);
  ui_->values->setFocus();
}

calc::~calc() = default;

void calc::close_calc() {
  // A blank result becomes 0, which calc_lands() treats as nothing to take.
  ctx().doc.evalval = eval_.value().value_or(base::decimal());
  ctx().doc.calcval = base::alltrim(ui_->values->text().toStdString());
  accept();
}

textile::textile(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(tmpbill_line(s)), ui_(std::make_unique<Ui::textile>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->length->setText(platform::shown(base::rtrim(line_.get("id_idesc2").text()), line_));
  // Starting from the stored quantity means that closing without an edit passes the same total
  // back.
  eval_ = live_eval(line_.get("id_qty").number());
  ui_->total->setText(QString::fromStdString(eval_.shown()));
  live(*this, ui_->length, eval_, ui_->total);
  on_click(ui_->close, [this] { close_save(); });
  set_cancel(ui_->close);
  ui_->length->setFocus();
}

textile::~textile() = default;

void textile::close_save() {
  save_length(line_, eval_.value(), platform::stored(ui_->length->text(), line_));
  accept();
}

}  // namespace vemo::common
