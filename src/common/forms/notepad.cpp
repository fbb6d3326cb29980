#include "common/forms/notepad.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/line_notes.h"
#include "platform/forms/table_text.h"
#include "ui_notepad.h"
#include "ui_pklist.h"

namespace vemo::common {

table::area& tmpbill_line(table::session& s) {
  table::area* a = s.find("tmpbill");
  if (!a) throw table::table_error("The line cursor tmpbill is not open");
  if (a->eof()) throw table::table_error("tmpbill: no current line");
  return *a;
}

notepad::notepad(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(tmpbill_line(s)), ui_(std::make_unique<Ui::notepad>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  table::value v = line_.get("id_notpad");
  ui_->note->setPlainText(v.is_null() ? QString() : platform::shown(v.text(), line_));
  on_click(ui_->save, [this] { save_exit(); });
  set_cancel(ui_->save);
  ui_->note->setFocus();
}

notepad::~notepad() = default;

void notepad::save_exit() {
  save_note(line_, platform::stored(ui_->note->toPlainText(), line_));
  accept();
}

pklist::pklist(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), line_(tmpbill_line(s)), ui_(std::make_unique<Ui::pklist>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  platform::upper_as_typed(ui_->detail);
  ui_->detail->setText(platform::shown(base::rtrim(line_.get("id_pklist").text()), line_));
  field(ui_->detail, {.valid = [this](Qt::Key) {
          close_save();
          return true;
        }});
  on_click(ui_->close, [this] { close_save(); });
  set_cancel(ui_->close);
  ui_->detail->setFocus();
}

pklist::~pklist() = default;

void pklist::close_save() {
  if (saved_) return;
  saved_ = true;
  save_packing(line_, platform::stored(ui_->detail->text(), line_));
  accept();
}

}  // namespace vemo::common
