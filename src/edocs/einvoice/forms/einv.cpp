/*
 * Runs the e-invoice dialog for one document, a sale bill or a credit/debit note, with kind_
 * choosing the wording, the table and the provider form. The constructor fills the fields from
 * opening_fields, the user edits them, and fields() gathers them again for writing the JSON or
 * asking for an e-way bill. Results travel through the document's table row: the provider form is
 * opened on it, and this form then reads the numbers back from the row. An upload therefore needs
 * write_json to succeed first, which also sets the ewayin_ value handed to the provider form.
 */
#include "edocs/einvoice/forms/einv.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/einvoice/operations.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_einv.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// The e-invoice routines give and take the document's text as UTF-8, decoded
// from and encoded into the tables' code pages by the routines (column_text and
// store_doc of edocs/einvoice/bill.h): the form shows it and hands it back as such.
std::string t(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

const char* const json_error = "Error In Json File Please Check All Valid column";

}  // namespace

// The short constructor stands for a sale bill; notes must name their kind through the other one.
einv::einv(platform::program& prog, platform::services& sv, file_opener open_file, QWidget* parent)
    : einv(prog, sv, doc_kind::bill, std::move(open_file), parent) {}

einv::einv(platform::program& prog, platform::services& sv, doc_kind kind, file_opener open_file,
           QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::einv>()),
      sv_(sv),
      s_(sv.session),
      kind_(kind),
      open_file_(std::move(open_file)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool note = kind_ == doc_kind::note;
  if (note) {
    setWindowTitle("E-Invoice Module (Sale Credit/Debit Note)");
    u.make_json->setText("Make JSON File");
    u.generate_api->setText("Generate CD/DB NoteThrough API");
    u.l_irn->setText("E-Inv. IRN");
    u.l_ack->setText("Ack. No.");
    u.l_eway->setText("Ewayno");
  }
  // The state list and the message list, made afresh.
  table::area& st = s_.create_cursor("state", data::layout({{"state", 'C', 30}}));
  for (const auto& row : state_list(kind_)) st.append({{"state", table::value(row)}});
  st.go_top();
  make_alert_cursor(s_);

  // Company texts come in the program's code page and are converted by platform::shown, while the
  // document fields below are already UTF-8 and go through QString::fromStdString. Swapping the
  // two would garble letters outside ASCII.
  const auto& c = ctx().company;
  const base::codepage program = platform::program_codepage();
  u.seller_name->setText(platform::shown(alltrim(c.org_name), program));
  u.seller_gstin->setText(platform::shown(alltrim(c.org_gstin), program));
  u.seller_addr->setText(
      platform::shown(alltrim(alltrim(c.org_add1) + " " + alltrim(c.org_add2)), program));
  einv_opening o = opening_fields(s_, ctx(), kind_);
  // No field on the form shows this flag, so it is kept here from opening until write_json passes
  // it to write_einvoice.
  ship_party_ = o.ship_party;
  u.amount->setText(QString::fromStdString(o.amount));
  u.bill_date->setText(QString::fromStdString(o.date.dmy()));
  show_fields(o.fields);
  if (!o.party_found && !note) msg().alert("Party Not Found....");

  std::string portal = alltrim(sv_.ini.text("einvoice/portal"));
  u.portal->setText(QString::fromStdString(portal) + ") (manually");
  // With no portal address set the button stays disabled, since open_portal reads the same setting
  // and would have nothing to open. The distance button follows the same rule with its own
  // setting.
  u.portal->setEnabled(!portal.empty());
  u.distance_online->setEnabled(!alltrim(sv_.ini.text("einvoice/pin_distance")).empty());
  // Both lookups open the same form, so their buttons depend on whether it is registered.
  u.get_gstin->setEnabled(prog.forms().has(names::getgstin));
  u.check_tpt->setEnabled(prog.forms().has(names::getgstin));

  on_click(u.make_json, [this] { make_json(); });
  on_click(u.generate_api, [this] { generate_api(); });
  on_click(u.portal, [this] { open_portal(); });
  on_click(u.cancel_einv, [this] { cancel_einvoice(); });
  on_click(u.eway_irn, [this] { eway_through_irn(); });
  on_click(u.print_eway, [this] { print_eway(); });
  on_click(u.cancel_eway, [this] { cancel_eway(); });
  on_click(u.close, [this] { close_form(); });
  on_click(u.qr, [this] { generate_qr(); });
  on_click(u.get_gstin, [this] { get_gstin(); });
  on_click(u.check_tpt, [this] { check_tpt_gstin(); });
  on_click(u.distance_online, [this] { distance_online(); });
  on_click(u.save_numbers, [this] { save_numbers(); });
  set_cancel(u.close);
  platform::make_date_box(u.grdt);
  // Qt emits activated only when the user picks an entry, not on setCurrentIndex. That keeps
  // show_fields from triggering supply_chosen and overwriting the buyer's loaded state and PIN on
  // an export document.
  on(u.supply, &QComboBox::activated, [this](int i) { supply_chosen(i); });

  // Wraps an action as a rule run on leaving a field; the rule returns true whatever the action
  // did. The action is captured by copy because the rule is called long after this constructor and
  // its locals are gone.
  auto exit = [this](std::function<void()> what) {
    return field_rules{[what](Qt::Key) {
                         what();
                         return true;
                       },
                       {},
                       true};
  };
  // On a bill each number is saved as soon as its field is left. The IRN rule passes the
  // acknowledgement along too, while the other two pass only their own value and leave the rest
  // empty.
  if (!note) {
    field(u.irn, exit([this] { save_typed(s_, ctx(), typed::irn, t(ui_->irn), t(ui_->ack), ""); }));
    field(u.ack, exit([this] { save_typed(s_, ctx(), typed::ack, "", t(ui_->ack), ""); }));
    field(u.eway, exit([this] { save_typed(s_, ctx(), typed::eway, "", "", t(ui_->eway)); }));
  }
  // These rules run each time the field is left, but do nothing unless it holds the one character
  // that asks for a list: "*" for states, "+" for transporters.
  for (QLineEdit* e : {u.buyer_state, u.dsp_state, u.shp_state})
    field(e, exit([this, e] { state_list_in(e); }));
  field(u.tpt_name, exit([this] { transport_list(); }));
}

einv::~einv() = default;

// Counterpart of fields(): a value added to einv_fields has to be handled in both, or it is lost
// between opening the form and writing the document.
void einv::show_fields(const einv_fields& f) {
  auto& u = *ui_;
  u.bill_no->setText(QString::fromStdString(f.bill_no));
  // The enum value serves directly as the list position, so the entries of the supply box must
  // stand in the order of supply_type. fields() casts the position back the same way.
  u.supply->setCurrentIndex(static_cast<int>(f.supply));
  u.seller_state->setText(QString::fromStdString(f.seller_state));
  u.seller_loc->setText(QString::fromStdString(f.seller_loc));
  u.seller_pin->setText(QString::fromStdString(f.seller_pin));
  u.buyer_name->setText(QString::fromStdString(f.buyer_name));
  u.buyer_gstin->setText(QString::fromStdString(f.buyer_gstin));
  u.buyer_addr->setText(QString::fromStdString(f.buyer_addr));
  u.buyer_loc->setText(QString::fromStdString(f.buyer_loc));
  u.buyer_state->setText(QString::fromStdString(f.buyer_state));
  u.buyer_pin->setText(QString::fromStdString(f.buyer_pin));
  u.dsp_name->setText(QString::fromStdString(f.dsp_name));
  u.dsp_add1->setText(QString::fromStdString(f.dsp_add1));
  u.dsp_add2->setText(QString::fromStdString(f.dsp_add2));
  u.dsp_loc->setText(QString::fromStdString(f.dsp_loc));
  u.dsp_state->setText(QString::fromStdString(f.dsp_state));
  u.dsp_pin->setText(QString::fromStdString(f.dsp_pin));
  u.shp_name->setText(QString::fromStdString(f.shp_name));
  u.shp_gstin->setText(QString::fromStdString(f.shp_gstin));
  u.shp_add1->setText(QString::fromStdString(f.shp_add1));
  u.shp_add2->setText(QString::fromStdString(f.shp_add2));
  u.shp_loc->setText(QString::fromStdString(f.shp_loc));
  u.shp_state->setText(QString::fromStdString(f.shp_state));
  u.shp_pin->setText(QString::fromStdString(f.shp_pin));
  u.eway_box->setChecked(f.eway);
  u.tpt_name->setText(QString::fromStdString(f.tpt_name));
  u.tpt_gstin->setText(QString::fromStdString(f.tpt_gstin));
  u.vehicle->setText(QString::fromStdString(f.vehicle));
  u.distance->setText(QString::fromStdString(f.distance));
  // Modes count from 1 and list positions from 0: mode 1 selects entry 0, and fields() adds the 1
  // again. A mode of 0 gives -1, which in Qt means no selection.
  u.mode->setCurrentIndex(f.mode - 1);
  u.grno->setText(QString::fromStdString(f.grno));
  // An empty date shows as a blank box instead of going through dmy().
  u.grdt->setText(f.grdt.empty() ? QString() : QString::fromStdString(f.grdt.dmy()));
  u.irn->setText(QString::fromStdString(f.irn));
  u.ack->setText(QString::fromStdString(f.ack));
  u.eway->setText(QString::fromStdString(f.eway_no));
}

// Takes a fresh, trimmed copy of what the form shows, so unsaved edits count. The seller's name,
// GSTIN and address, the amount and the bill date are shown on the form but not carried here.
einv_fields einv::fields() const {
  auto& u = *ui_;
  einv_fields f;
  f.bill_no = t(u.bill_no);
  f.supply = static_cast<supply_type>(u.supply->currentIndex());
  f.seller_state = t(u.seller_state);
  f.seller_loc = t(u.seller_loc);
  f.seller_pin = t(u.seller_pin);
  f.buyer_name = t(u.buyer_name);
  f.buyer_gstin = t(u.buyer_gstin);
  f.buyer_addr = t(u.buyer_addr);
  f.buyer_loc = t(u.buyer_loc);
  f.buyer_state = t(u.buyer_state);
  f.buyer_pin = t(u.buyer_pin);
  f.dsp_name = t(u.dsp_name);
  f.dsp_add1 = t(u.dsp_add1);
  f.dsp_add2 = t(u.dsp_add2);
  f.dsp_loc = t(u.dsp_loc);
  f.dsp_state = t(u.dsp_state);
  f.dsp_pin = t(u.dsp_pin);
  f.shp_name = t(u.shp_name);
  f.shp_gstin = t(u.shp_gstin);
  f.shp_add1 = t(u.shp_add1);
  f.shp_add2 = t(u.shp_add2);
  f.shp_loc = t(u.shp_loc);
  f.shp_state = t(u.shp_state);
  f.shp_pin = t(u.shp_pin);
  f.eway = u.eway_box->isChecked();
  f.tpt_name = t(u.tpt_name);
  f.tpt_gstin = t(u.tpt_gstin);
  f.vehicle = t(u.vehicle);
  f.distance = t(u.distance);
  f.mode = u.mode->currentIndex() + 1;
  f.grno = t(u.grno);
  // When the box yields no date, grdt keeps its default value; no message is given.
  if (auto d = platform::typed_date(u.grdt)) f.grdt = *d;
  f.irn = t(u.irn);
  f.ack = t(u.ack);
  f.eway_no = t(u.eway);
  return f;
}

// Writes the document from the current fields and returns true only when a file was written
// without a stop. Both callers differ just in the shape: upload also reports the path and fills
// the clipboard, api does neither.
bool einv::write_json(doc_shape shape) {
  einv_fields f = fields();
  // Set before the write, so it follows the e-way box even when the write fails. It stays 0 until
  // the first attempt, and open_provider passes on whatever the latest attempt left.
  ewayin_ = f.eway ? 1 : 0;
  einv_written w;
  // A write can end in two ways besides success: an exception, or a result whose stop text is
  // filled. Each shows its own reason first and the general message after it; notices alone do not
  // hold up the document.
  try {
    w = write_einvoice(s_, ctx(), f, shape, ship_party_, kind_);
  } catch (const base::failure& e) {
    msg().alert(e.what());
    msg().alert(json_error);
    return false;
  }
  for (const auto& n : w.notices) msg().alert(n);
  if (!w.stop.empty()) {
    msg().alert(w.stop);
    msg().alert(json_error);
    return false;
  }
  // The field takes the distance that f holds after the call, so the form agrees with the document
  // and a later fields() picks up the same value.
  ui_->distance->setText(QString::fromStdString(f.distance));
  if (shape == doc_shape::upload) {
    // Only the wording of the message changes here: the first 9 characters, "\EINVOICE", are
    // exchanged for "\einvoice" and the rest is kept. The clipboard gets the real path of the
    // file, because that is what a file dialog must be given.
    std::string shown = "\\einvoice" + shown_path(w.file).substr(std::string("\\EINVOICE").size());
    if (QClipboard* cb = QGuiApplication::clipboard())
      cb->setText(QString::fromStdString(w.file.string()));
    msg().alert("Your JSON File Save " + shown +
                "      Press Ctrl+v to Paste File on Browse Option");
  }
  return true;
}

void einv::make_json() { write_json(doc_shape::upload); }

table::area& einv::doc() { return doc_row(s_, kind_); }

void einv::open_provider() {
  if (kind_ == doc_kind::note)
    prog().forms().open(names::crapi, this, ewayin_);
  else
    prog().forms().open(names::einvapi, this, ewayin_);
}

// With the table not open or no current row, the fields keep what they show. The texts are
// converted with the table's own code page, hence the table passed to platform::shown.
void einv::reload_results() {
  table::area* b = s_.find(doc_table(kind_));
  if (!b || b->eof()) return;
  ui_->irn->setText(platform::shown(b->text("im_irn"), *b));
  ui_->ack->setText(platform::shown(b->text("im_irnack"), *b));
  ui_->eway->setText(platform::shown(b->text("im_eway"), *b));
}

void einv::generate_api() {
  // The provider form only on a document just written: it uploads the folder's file.
  if (!write_json(doc_shape::api)) return;
  open_provider();
  // The numbers are reloaded only when the row holds an IRN, so numbers typed on the form are not
  // replaced by blanks after an upload that brought none.
  if (!column_text(doc(), "im_irn").empty()) reload_results();
}

void einv::open_portal() { sv_.host.open_url(alltrim(sv_.ini.text("einvoice/portal"))); }

// The check looks at the field, but the outcome is read from the row, which is why the field is
// refreshed after the provider form closes. Nothing is cancelled here; the user does that on the
// form that opens.
void einv::cancel_einvoice() {
  if (t(ui_->irn).empty()) {
    msg().alert("E-invoice IRN Not Found Hence No Cancellation Done");
    return;
  }
  open_provider();
  ui_->irn->setText(platform::shown(doc().text("im_irn"), doc()));
  // A note also refreshes its acknowledgement, since closing this form saves all three fields of a
  // note and an outdated one would be written back to the row.
  if (kind_ == doc_kind::note) ui_->ack->setText(platform::shown(doc().text("im_irnack"), doc()));
}

void einv::cancel_eway() {
  if (t(ui_->eway).empty()) return;
  open_provider();
  ui_->eway->setText(platform::shown(doc().text("im_eway"), doc()));
}

// Checks run from the cheapest to the final question, so no request leaves before the IRN, a
// missing e-way number, the transport details and the distance are in order. Either a transporter
// GSTIN or a vehicle number is enough; only both blank stops it.
void einv::eway_through_irn() {
  auto& u = *ui_;
  if (t(u.irn).empty()) {
    msg().alert("First Make E-Invoice then Make E-way if Not Generated Previously");
    return;
  }
  if (!t(u.eway).empty()) {
    msg().alert("E-way already Generated ....");
    return;
  }
  if (t(u.tpt_gstin).empty() && t(u.vehicle).empty()) {
    msg().alert("Enter Gstin of Transporter or Vehicle Number ");
    return;
  }
  if (t(u.distance).empty()) {
    msg().alert("Enter correct Distance ");
    return;
  }
  if (!msg().ask("Generate E-way Through E-INVOICE")) return;
  einv_fields f = fields();
  // The values are matched by position, and most of them are strings, so a changed order in
  // eway_irn_input would still compile and send them under the wrong names.
  eway_irn_input in{f.irn, f.distance, f.tpt_gstin, f.tpt_name, f.grno, f.vehicle, f.mode, f.grdt};
  provider p(provider_settings(sv_.ini, sv_.cred));
  bill_call c{s_, ctx(), p, kind_};
  api_account a = read_account(s_, sv_.cred, ctx().company.org_gstin);
  // The namespace is spelled out because inside this class the plain name finds the member
  // function, which hides the free function of the same name.
  eway_outcome o = edocs::eway_through_irn(c, a, in);
  if (o.stored)
    u.eway->setText(QString::fromStdString(o.ewb));
  else
    show_listed(prog(), s_, this, o.listed);
  // The form closes after either outcome, stored number or listed reply; a further try starts from
  // a newly opened form.
  reject();
}

void einv::print_eway() {
  if (t(ui_->eway).empty()) {
    msg().alert("E-Way Not Found Hence ");
    return;
  }
  // Uses the opener given to the constructor when there is one and the desktop's otherwise. An
  // empty std::function tests false, which makes the default argument select the desktop.
  auto open_pdf = [this](const std::filesystem::path& pdf) {
    bool opened =
        open_file_
            ? open_file_(pdf.string())
            : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pdf.string())));
    if (!opened) msg().alert("Cannot open " + pdf.string());
  };
  if (kind_ == doc_kind::note) {
    // A note's e-way bill is fetched once; later prints open the stored file.
    std::filesystem::path pdf = eway_folder(s_, ctx(), kind_) / "Eway.pdf";
    if (std::filesystem::exists(pdf)) {
      open_pdf(pdf);
      return;
    }
    provider p(provider_settings(sv_.ini, sv_.cred));
    bill_call c{s_, ctx(), p, kind_};
    print_outcome o =
        print_note_eway(c, read_account(s_, sv_.cred, ctx().company.org_gstin), t(ui_->eway));
    // An empty path means no PDF came back, and the reply lines are listed in its place. The bill
    // branch below treats its outcome likewise.
    if (o.pdf.empty())
      show_listed(prog(), s_, this, o.listed);
    else
      open_pdf(o.pdf);
    return;
  }
  if (!s_.find("setup2")) s_.use("setup2");
  platform::choice_list list(prog(), "", {{"  Eway Normal Print"}, {"  Eway Detail Print"}}, 0,
                             this);
  // The position picked is the print kind: 0 is the normal print, 1 the detailed one. Leaving the
  // list without a choice ends here, before any request is made.
  std::optional<int> pick = list.choose();
  if (!pick) return;
  provider p(provider_settings(sv_.ini, sv_.cred));
  bill_call c{s_, ctx(), p};
  print_outcome o = print_bill_eway(c, sv_.cred, t(ui_->eway), *pick == 1);
  if (o.pdf.empty()) {
    show_listed(prog(), s_, this, o.listed);
    return;
  }
  open_pdf(o.pdf);
}

void einv::generate_qr() {
  const bool note = kind_ == doc_kind::note;
  // A note is judged by its field, as a typed IRN is saved only further down; a bill is judged by
  // its row, where leaving the field has already stored it.
  if (note ? t(ui_->irn).empty() : column_text(doc(), "im_irn").empty()) {
    msg().alert("E-INVOICE IRN Empty");
    return;
  }
  // The folder for the year uses the first four characters, so "2024-25" gives "2024". Folders
  // already there are no error, but one that cannot be made throws.
  std::filesystem::create_directories(base::program_folder() / "tools" / "QRCODE" /
                                      alltrim(ctx().company.org_code) /
                                      alltrim(ctx().year.org_fy).substr(0, 4));
  if (note) {
    // The picture of the IRN as typed.
    save_typed(s_, ctx(), typed::irn, t(ui_->irn), t(ui_->ack), "", kind_);
    if (prog().forms().has(names::myirn1)) prog().forms().open(names::myirn1, this);
  } else if (prog().forms().has(names::myirn)) {
    prog().forms().open(names::myirn, this);
  }
  msg().alert("QR-Code Generated.....");
}

void einv::get_gstin() {
  auto& u = *ui_;
  // A reference into the shared context, through which the lookup form gets the number and hands
  // back its answer. It is reset first, or a copymas left from an earlier lookup would let an old
  // answer into this buyer.
  runtime::gstin_vars& g = ctx().doc.gstin;
  g = runtime::gstin_vars{};
  if (t(u.buyer_gstin).empty()) {
    msg().alert("GST NO. Empty");
    return;
  }
  g.gstno = t(u.buyer_gstin);
  prog().forms().open(names::getgstin, this);
  if (!g.copymas) return;
  // The answer taken: PIN, location and (when empty) address of the buyer; the
  // PIN also into the first account of that GSTIN that has none.
  const base::codepage program = platform::program_codepage();
  u.buyer_pin->setText(platform::shown(g.tpin, program));
  u.buyer_loc->setText(platform::shown(base::upper(g.ttown), program));
  // An address already entered is kept; only a blank one is filled, with the town in capitals.
  if (t(u.buyer_addr).empty())
    u.buyer_addr->setText(platform::shown(base::upper(g.ttown), program));
  if (kind_ == doc_kind::note) return;
  table::area& act = data::open(s_, "actmst");
  // locate moves the table's current row, so the position is noted now and restored at the end for
  // others using the same table. 0 marks that there was no current row to go back to.
  const uint32_t here = act.eof() ? 0 : act.recno();
  const bool found = act.locate(
      [&](const table::area& a) { return alltrim(a.get("am_gstin").text()) == g.gstno; });
  // A PIN already on the account is left alone; the new one is written only to an account found
  // with a blank PIN.
  if (found && alltrim(act.get("am_pin").text()).empty())
    store_rows(s_, {{&act, {{"am_pin", table::value(g.tpin)}}}});
  if (here) act.go(here);
}

// Unlike get_gstin this only shows the lookup: no answer is copied to the transporter's fields.
void einv::check_tpt_gstin() {
  runtime::gstin_vars& g = ctx().doc.gstin;
  g = runtime::gstin_vars{};
  if (t(ui_->tpt_gstin).empty()) {
    msg().alert("GST NO. Empty");
    return;
  }
  g.gstno = t(ui_->tpt_gstin);
  prog().forms().open(names::getgstin, this);
}

void einv::distance_online() {
  std::string base = alltrim(sv_.ini.text("einvoice/pin_distance"));
  sv_.host.open_url(base + "/Others/GetPinCodeDistance");
}

void einv::save_numbers() {
  save_typed(s_, ctx(), typed::all, t(ui_->irn), t(ui_->ack), t(ui_->eway), kind_);
  msg().notice("Date Saved........");
  msg().notice("Saved....");
}

// A bill needs no save at this point, because leaving each number's field has stored it already.
void einv::close_form() {
  // A note keeps what its three fields hold (an IRN typed after a manual upload).
  if (kind_ == doc_kind::note)
    save_typed(s_, ctx(), typed::all, t(ui_->irn), t(ui_->ack), t(ui_->eway), kind_);
  reject();
}

void einv::supply_chosen(int index) {
  // Other supply types change nothing, so switching from an export type back to a domestic one
  // leaves these fixed values in the buyer's fields.
  if (!is_export(static_cast<supply_type>(index))) return;
  ui_->buyer_gstin->setText("URP");
  ui_->buyer_state->setText("96-OTHER COUNTRIES");
  ui_->buyer_pin->setText("999999");
  ui_->distance->setText("0");
}

void einv::state_list_in(QLineEdit* e) {
  if (t(e) != "*") return;
  std::vector<platform::choice> rows;
  const auto& states = state_list(kind_);
  for (const auto& r : states) rows.push_back({QString::fromStdString(r)});
  platform::choice_list list(prog(), "List of  State (if Not In List Press Escape)", rows, 0, this);
  // The position picked is used as an index into states, which works because rows was filled from
  // it in the same order without skipping any. Without a pick the "*" stays in the field.
  if (auto pick = list.choose())
    e->setText(QString::fromStdString(base::upper(states[size_t(*pick)])));
}

void einv::transport_list() {
  if (t(ui_->tpt_name) != "+") return;
  // Takes the table if it is already open in the session and opens it otherwise.
  table::area& tpt = s_.find("tpt_mast") ? *s_.find("tpt_mast") : s_.use("tpt_mast");
  std::vector<std::pair<std::string, std::string>> found;
  tpt.scan([&](table::area& r) {
    std::string name = r.text("tpt_name");
    if (!name.empty()) found.emplace_back(name, r.text("tpt_gstin"));
  });
  // Sorting comes before the rows are built, so that row 2 of the list is found[2]. Pairs compare
  // by name first and then by GSTIN, which keeps equal names in a fixed order.
  std::sort(found.begin(), found.end());
  std::vector<platform::choice> rows;
  // A shorter name is filled up to 35 characters and followed by one blank, so the GSTINs line up
  // from the 37th.
  for (const auto& [n, g] : found)
    rows.push_back({platform::shown(base::padr(n, 35) + " " + g, tpt)});
  platform::choice_list list(prog(), "Transport Name ", rows, 0, this);
  if (const auto tp = platform::taken(list.choose(), found)) {
    ui_->tpt_name->setText(platform::shown(tp->first, tpt));
    ui_->tpt_gstin->setText(platform::shown(tp->second, tpt));
  }
}

}  // namespace vemo::edocs
