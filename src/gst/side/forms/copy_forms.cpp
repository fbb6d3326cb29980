/*
 * Two modal forms that feed the invoice entry through cursors. The first copies an earlier
 * document's lines into tmpbill as soon as its number is left, and may draw on two sources for a
 * sale order; it closes itself when lines were copied and keeps the focus when none were. The
 * second shows the rows of tmpchl in a grid and lets the user mark them, with the marks written
 * back through the row model.
 */
#include "gst/side/forms/copy_forms.h"

#include <QRadioButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/side/copy.h"
#include "platform/forms/field_entry.h"
#include "ui_chlimport.h"
#include "ui_copyinv.h"

namespace vemo::gst::side {

namespace {

// The challan rows with the row number in "SR.".
class challan_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // The row number is computed from the position, as "sr" is not read from the cursor: row 0 shows
  // 1.
  QString text(int row, const QString& field) const override {
    if (field == "sr") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
  // Marks are stored in upper case, so a typed "y" reaches the cursor as "Y".
  bool set_text(int row, const QString& field, const QString& value) override {
    return area_rows::set_text(row, field, value.toUpper());
  }
};

}  // namespace

// --- copyinv

copyinv::copyinv(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::copyinv>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  for (QLineEdit* e : {u.kind, u.series}) {
    e->setMaxLength(1);
    platform::upper_as_typed(e);
  }
  u.kind->setText(QString::fromStdString(base::alltrim(ctx().doc.vr)));
  u.series->setText(QString::fromStdString(base::alltrim(ctx().doc.invsr)));
  u.num->setMaxLength(5);
  u.num->setText("0");
  u.invoice->setChecked(true);
  // The toggled signal also fires for the button being switched off; without the test on `on`,
  // that one could overwrite the new kind.
  auto kind_of = [this](QRadioButton* b, const char* k) {
    connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) ui_->kind->setText(k);
    });
  };
  kind_of(u.proforma, "F");
  kind_of(u.saleorder, "D");
  kind_of(u.quotation, "Q");
  field(u.num, {.valid = [this](Qt::Key) { return number_left(); }, .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.num->setFocus();
}

copyinv::~copyinv() = default;

bool copyinv::number_left() {
  auto& u = *ui_;
  // Empty or non-numeric text gives 0, which lets the focus leave without copying anything.
  const long num = std::atol(u.num->text().trimmed().toStdString().c_str());
  if (num == 0) return true;
  const copy_from from = u.proforma->isChecked()    ? copy_from::proforma
                         : u.saleorder->isChecked() ? copy_from::sale_order
                         : u.quotation->isChecked() ? copy_from::quotation
                                                    : copy_from::invoice;
  // Kind and series are one character wide in the look-up, so an empty box becomes a single blank.
  const std::string kind = base::padr(u.kind->text().toStdString(), 1);
  const std::string series = base::padr(u.series->text().toStdString(), 1);
  // The older sale orders (sodata, kind "O") answer a sale order of a kind other
  // than "D", also when saletrn has none of that kind.
  const bool older = from == copy_from::sale_order && kind != "D";
  const bool copied = copy_document(s_, from, kind, series, num);
  // Failing here is final only when there is no second source to try; otherwise the older orders
  // still get their turn.
  if (!copied && !older) {
    msg().alert(not_found_message(from));
    s_.select("tmpbill");
    return false;
  }
  if (older && copied) {
    // Past the last line: the older order's lines follow those just copied.
    table::area& tmp = s_.select("tmpbill");
    // With no lines, go_bottom already ends at eof and the extra skip is not made.
    tmp.go_bottom();
    if (!tmp.eof()) tmp.skip();
  }
  // A miss in the older orders is reported either way, but it fails the copy only if the first
  // source gave nothing too. Otherwise the copied lines stand, tmpbill goes back to its first line
  // and the form closes.
  if (older && !copy_old_order(s_, num)) {
    msg().alert("Sale Order Not Found");
    if (!copied) {
      s_.select("tmpbill");
      return false;
    }
    s_.select("tmpbill").go_top();
  }
  s_.select("tmpbill");
  accept();
  return true;
}

// --- chlimport

chlimport::chlimport(platform::program& prog, table::session& s, const std::string& party,
                     QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::chlimport>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.heading->setText(QString::fromStdString(base::alltrim(party)));
  // The caller fills tmpchl before making this form; nothing here loads it.
  table::area& tmpchl = s.select("tmpchl");
  tmpchl.go_top();
  rows_ = std::make_unique<challan_rows>(tmpchl);
  rows_->allow_edits(msg());
  // A blank mark is accepted like Y or N. The test ignores case and outer spaces, so "y" passes
  // and is stored as "Y".
  auto mark_ok = [this](int, const QString& text, Qt::Key) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty() || t == "Y" || t == "N") return true;
    msg().alert("Type Y or N");
    return false;
  };
  // Only the Y/N column is given editing arguments and a check; the others just show the challan.
  u.grid->bind(rows_.get(), {{"SR.", "sr"},
                             {"Num", "bno"},
                             {"Date", "bdt"},
                             {"Amount", "bamt"},
                             {"Y/N", "ok", true, 4, mark_ok}});
  on_click(u.ok, [this] { accept(); });
  // The one button is the cancel button as well, so no button here rejects; the marks are already
  // in tmpchl by then.
  set_cancel(u.ok);
  u.grid->setFocus();
  // Columns count from 0, so 4 is Y/N and typing can start at the first mark. An empty list has no
  // cell to select.
  if (rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, 4));
}

chlimport::~chlimport() = default;

}  // namespace vemo::gst::side
