#include "common/forms/findnm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "base/text.h"
#include "platform/forms/table_text.h"
#include "ui_findnm.h"

namespace vemo::common {
namespace {

constexpr int text_width = 50;

base::decimal amount_of(const QString& text) {
  return base::round(base::decimal::val(text.toStdString()), 2);
}

std::string padded(const QString& text) {
  return base::padr(platform::stored(text, platform::program_codepage()), text_width);
}

}  // namespace

findnm::findnm(platform::program& prog, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::findnm>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto& d = ctx().doc;
  d.nm = d.desc = std::string(text_width, ' ');
  d.amt = 0;
  platform::upper_as_typed(ui_->party);
  platform::upper_as_typed(ui_->detail);
  ui_->party->setMaxLength(text_width);
  ui_->detail->setMaxLength(text_width);
  ui_->amount->setValidator(new QRegularExpressionValidator(
      QRegularExpression(R"(-?\d{0,12}(\.\d{0,2})?)"), ui_->amount));
  auto given = [this](QLineEdit* box) {
    return [this, box](Qt::Key) {
      bool value =
          box == ui_->amount ? !amount_of(box->text()).is_zero() : !box->text().trimmed().isEmpty();
      if (value) close_find();
      return true;
    };
  };
  for (QLineEdit* box : {ui_->party, ui_->amount, ui_->detail}) field(box, {.valid = given(box)});
  on_click(ui_->close, [this] { close_find(); });
  set_cancel(ui_->close);
  ui_->party->setFocus();
}

findnm::~findnm() = default;

void findnm::close_find() {
  if (closed_) return;
  closed_ = true;
  auto& d = ctx().doc;
  d.nm = padded(ui_->party->text());
  d.amt = amount_of(ui_->amount->text());
  d.desc = padded(ui_->detail->text());
  accept();
}

}  // namespace vemo::common
