/*
 * Edits the export details, the consignee of a bill and the remarks of a party in three dialogs.
 * The two bill dialogs hold a reference to the caller's sale_bill: they fill their fields from it,
 * and write back to it only when they are closed through their button. They write to memory, so
 * storing the bill is left to the caller. The remarks dialog instead reads the current row of
 * actmst and saves through save_remarks().
 */
#include "gst/side/forms/party_forms.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/side/party.h"
#include "platform/forms/table_text.h"
#include "ui_custinfo.h"
#include "ui_expinfo.h"
#include "ui_notepad1.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::value;

namespace {

// Numbers are shown with two decimals, so 82.5 becomes "82.50". A column the header lacks, or a
// value that is neither number nor text, gives an empty field.
QString shown_member(const sale_bill& b, const char* col) {
  auto it = b.header.find(col);
  if (it == b.header.end()) return {};
  const value& v = it->second;
  if (v.type() == value::kind::number) return QString::fromStdString(v.number().str(2));
  if (v.type() == value::kind::text)
    return platform::shown(base::rtrim(v.text()), platform::program_codepage());
  return {};
}

// Converts to the program's code page and drops the blanks at the end; blanks at the start are
// kept.
std::string typed(const QLineEdit* e) {
  return base::rtrim(platform::stored(e->text(), platform::program_codepage()));
}

}  // namespace

// --- expinfo

expinfo::expinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent)
    : form(prog, parent), s_(s), bill_(bill), ui_(std::make_unique<Ui::expinfo>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  // Has to come before the fields are filled, because they are read from the bill it loads into.
  load_export(s_, bill_, ctx().doc.addmod);
  for (auto [e, col] : export_fields()) {
    e->setText(shown_member(bill_, col));
    if (std::string_view(col) != "IM_CURRS") platform::upper_as_typed(e);
  }
  for (auto [e, v] : consignee_fields()) {
    e->setText(platform::shown(*v, platform::program_codepage()));
    platform::upper_as_typed(e);
  }
  // Close starts disabled while the rate is zero. rate_left() enables it once the curr field has
  // text, and nothing here disables it again.
  u.close->setEnabled(!decimal::val(u.currs->text().toStdString()).is_zero());
  field(u.currs, {.valid = [this](Qt::Key) {
          rate_left();
          return true;
        }});
  field(u.cname, {.valid = [this](Qt::Key) {
          name_left();
          return true;
        }});
  on_click(u.close, [this] { close_form(); });
  u.buyno->setFocus();
}

expinfo::~expinfo() = default;

// One table pairs each field with its header column. The constructor fills from it and
// close_form() stores by it, so a field added here is handled in both directions.
std::vector<std::pair<QLineEdit*, const char*>> expinfo::export_fields() {
  auto& u = *ui_;
  return {{u.buyno, "IM_BUYNO"},      {u.ref, "IM_REF"},         {u.origin, "IM_ORIGIN"},
          {u.final, "IM_FINAL"},      {u.precarr, "IM_PRECARR"}, {u.prerec, "IM_PREREC"},
          {u.vessel, "IM_VESSEL"},    {u.port, "IM_PORT"},       {u.portd, "IM_PORTD"},
          {u.paytrm, "IM_PAYTRM"},    {u.curr, "IM_CURR"},       {u.currs, "IM_CURRS"},
          {u.exp_cntry, "EXP_CNTRY"}, {u.country, "IM_COUNTRY"}};
}

// The pointers lead straight into the caller's bill, which therefore has to outlive the form.
std::vector<std::pair<QLineEdit*, std::string*>> expinfo::consignee_fields() {
  auto& u = *ui_;
  auto& c = bill_.consignee;
  return {{u.cname, &c.cname}, {u.cadd1, &c.cadd1},   {u.cadd2, &c.cadd2},
          {u.ctown, &c.ctown}, {u.cstate, &c.cstate}, {u.cpin, &c.cpin}};
}

void expinfo::rate_left() {
  if (!ui_->curr->text().trimmed().isEmpty()) ui_->close->setEnabled(true);
}

void expinfo::name_left() {
  auto& u = *ui_;
  // A lone "=" in the name asks for the party's latest consignee, and only when addmod is 1.
  if (ctx().doc.addmod != 1 || u.cname->text().trimmed() != "=") return;
  area* am = data::open_if_exists(s_, "actmst");
  const std::string party = am && !am->eof() ? am->get("am_code").text() : std::string();
  s_.select("billmst");
  const auto c = latest_consignee(s_, party);
  // With no earlier consignee the fields stay as they are, the "=" included.
  if (!c) return;
  const auto cp = platform::program_codepage();
  u.cname->setText(platform::shown(c->cname, cp));
  u.cadd1->setText(platform::shown(c->cadd1, cp));
  u.cadd2->setText(platform::shown(c->cadd2, cp));
  u.ctown->setText(platform::shown(c->ctown, cp));
  u.cstate->setText(platform::shown(c->cstate, cp));
  u.cpin->setText(platform::shown(c->cpin, cp));
  // The country is not among the consignee fields: it fills the box that close_form() stores as
  // IM_COUNTRY.
  u.country->setText(platform::shown(c->country, cp));
}

void expinfo::close_form() {
  for (auto [e, col] : export_fields()) {
    // The rate goes back as a number, the other columns as text. That is also why the constructor
    // leaves it out of the capitals.
    if (std::string_view(col) == "IM_CURRS")
      bill_.header[col] = decimal::val(e->text().trimmed().toStdString());
    else
      bill_.header[col] = typed(e);
  }
  for (auto [e, v] : consignee_fields()) *v = typed(e);
  accept();
}

// --- custinfo

custinfo::custinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent)
    : form(prog, parent), bill_(bill), ui_(std::make_unique<Ui::custinfo>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  const auto cp = platform::program_codepage();
  for (auto [e, v] : fields()) {
    e->setText(platform::shown(*v, cp));
    platform::upper_as_typed(e);
  }
  u.notepad->setPlainText(platform::shown(bill_.consignee.notepad, cp));
  // Hiding the notepad does not empty it, so save_close() still writes its text back.
  if (s.find("printset") && base::alltrim(data::setting(s, "printset", "hotel")) == "Y") {
    u.notepad->hide();
    u.lblnotepad->hide();
    u.lblclmark->setText("ID PROF.");
    u.lblcorder->setText("Ref: ");
  }
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
  u.cname->setFocus();
}

custinfo::~custinfo() = default;

std::vector<std::pair<QLineEdit*, std::string*>> custinfo::fields() {
  auto& u = *ui_;
  auto& c = bill_.consignee;
  return {{u.cname, &c.cname},   {u.cadd1, &c.cadd1}, {u.cadd2, &c.cadd2},   {u.ctown, &c.ctown},
          {u.cstate, &c.cstate}, {u.cpin, &c.cpin},   {u.cphone, &c.cphone}, {u.clmark, &c.clmark},
          {u.corder, &c.corder}, {u.cnote, &c.cnote}};
}

void custinfo::save_close() {
  for (auto [e, v] : fields()) *v = typed(e);
  // The notepad is not a line edit and takes small letters while typing, so its capitals are made
  // here. Unlike the other fields, its trailing blanks are kept.
  bill_.consignee.notepad =
      platform::stored(ui_->notepad->toPlainText().toUpper(), platform::program_codepage());
  accept();
}

// --- notepad1

notepad1::notepad1(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::notepad1>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  area& am = data::open(s_, "actmst");
  // Without a current party both boxes stay as the form sets them up.
  if (!am.eof() && !am.bof()) {
    u.notepad->setPlainText(platform::shown(base::rtrim(am.get("notepad").text()), am));
    u.autoshow->setChecked(base::alltrim(am.get("autoshow").text()) == "Y");
  }
  on_click(u.save, [this] { save_exit(); });
  set_cancel(u.save);
  u.notepad->setFocus();
}

notepad1::~notepad1() = default;

void notepad1::save_exit() {
  area& am = data::open(s_, "actmst");
  // Uses actmst's own code page, the same one the text was shown with, so that it reads back
  // unchanged.
  save_remarks(s_, platform::stored(ui_->notepad->toPlainText(), am), ui_->autoshow->isChecked());
  accept();
}

}  // namespace vemo::gst::side
