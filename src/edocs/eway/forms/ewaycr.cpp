/*
 * Fills a modal form from what open_ewaycr reads of the note, lets the user edit it, and passes
 * the boxes through details() to write_ewaycr, which makes an upload file or a request body. The
 * e-way number goes another way: store_eway puts it straight into the note's row, and reload_eway
 * reads it back once the provider form returns. The session's tables and ctx() carry the data
 * shared with the forms opened from here, so a request has to be written before the provider form
 * opens.
 */
#include "edocs/eway/forms/ewaycr.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/einvoice/operations.h"
#include "edocs/eway/ewaycr.h"
#include "edocs/eway/forms/pick_lists.h"
#include "edocs/eway/requests.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_ewaycr.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// The routines give and take text as UTF-8 (column_text and store_doc of
// edocs/einvoice/bill.h decode and encode the tables' code pages).
std::string t(const QLineEdit* e) { return alltrim(e->text().toStdString()); }
QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

}  // namespace

ewaycr::ewaycr(platform::program& prog, platform::services& sv, file_opener open_file,
               QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::ewaycr>()),
      sv_(sv),
      s_(sv.session),
      open_file_(std::move(open_file)) {
  // Creates the boxes and buttons; nothing may touch *ui_ before it.
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Opened only when the session does not hold it yet, so a setup2 already in use stays as it is.
  if (!s_.find("setup2")) s_.use("setup2");
  s_.create_cursor("state", data::layout({{"state", 'C', 30}}));
  // The cursor gets the opening list, which is not the one state_list_in offers: its last row
  // reads 99-Other Countries, the other's 99-OTHER COUNTRIES.
  for (const auto& row : note_state_list(true))
    s_.find("state")->append({{"state", table::value(row)}});
  s_.create_cursor("alert", data::layout({{"note", 'C', 150}}));
  ewaycr_opening o = open_ewaycr(s_, ctx());
  // An existing folder is no error, but this overload throws when the folder cannot be made, and
  // the form is then not built.
  std::filesystem::create_directories(sale_note_folder(s_, ctx()));
  const eway_details& e = o.details;
  u.num->setText(q(e.doc_no));
  u.date->setText(q(o.date.dmy()));
  u.amount->setText(q(o.amount));
  u.buyer->setText(q(e.party_name));
  u.gstin->setText(q(e.party_gstin));
  u.place->setText(q(e.place));
  u.pin->setText(q(e.party_pin));
  u.from_pin->setText(platform::shown(o.from_pin, platform::program_codepage()));
  u.state->setText(q(e.party_state));
  u.desc->setText(q(o.desc));
  u.tpt_name->setText(q(e.tpt_name));
  u.tpt_gstin->setText(q(e.tpt_gstin));
  u.grno->setText(q(e.grno));
  u.grdt->setText(e.grdt.empty() ? QString() : q(e.grdt.dmy()));
  u.vehicle->setText(q(e.vehicle));
  u.distance->setText(q(e.distance));
  u.addr1->setText(q(e.addr1));
  u.addr2->setText(q(e.addr2));
  u.act_from->setText(q(o.act_from));
  u.ship_pin->setText(q(e.ship_pin));
  u.eway_no->setText(q(o.eway_no));
  // Only a warning: the form still opens with whatever the opening found.
  if (!o.party_found) msg().alert("Party Not Found...");

  // A button is disabled when its address is not set or its form is not registered. The handlers
  // rely on this and do not test again.
  const std::string portal = alltrim(sv_.ini.text("eway/portal"));
  u.portal->setText("Upload Eway Bill (" + q(portal) + ")");
  u.portal->setEnabled(!portal.empty());
  u.distance_online->setEnabled(!alltrim(sv_.ini.text("einvoice/pin_distance")).empty());
  u.get_gstin->setEnabled(prog.forms().has(names::getgstin));
  u.check_tpt->setEnabled(prog.forms().has(names::getgstin));
  u.make_api->setEnabled(prog.forms().has(names::cndnapi));
  u.cancel_api->setEnabled(prog.forms().has(names::cndnapi));

  on_click(u.make_json, [this] { make_json(); });
  on_click(u.make_api, [this] { make_api(); });
  on_click(u.cancel_api, [this] { cancel_api(); });
  on_click(u.print_eway, [this] { print_eway(); });
  on_click(u.portal, [this] { open_portal(); });
  on_click(u.distance_online, [this] { distance_online(); });
  on_click(u.save_eway, [this] { save_eway(); });
  // The GSTIN look-ups: the party's answer, when copied, gives its PIN and
  // town; the transporter's is only shown.
  auto lookup = [this](QLineEdit* from) {
    // A reference to the shared look-up variables. They are reset first so that copymas left from
    // an earlier look-up cannot pass as an answer to this one.
    runtime::gstin_vars& g = ctx().doc.gstin;
    g = runtime::gstin_vars{};
    if (t(from).empty()) {
      msg().alert("GST NO. Empty");
      return false;
    }
    g.gstno = t(from);
    // copymas is read on the next line, so open has to return only after the look-up form is done.
    this->prog().forms().open(names::getgstin, this);
    return g.copymas;
  };
  on_click(u.get_gstin, [this, lookup] {
    // Without a copied answer the PIN and place keep what the user typed.
    if (!lookup(ui_->gstin)) return;
    const auto cp = platform::program_codepage();
    ui_->pin->setText(platform::shown(ctx().doc.gstin.tpin, cp));
    ui_->place->setText(platform::shown(base::upper(ctx().doc.gstin.ttown), cp));
  });
  on_click(u.check_tpt, [this, lookup] { lookup(ui_->tpt_gstin); });
  on_click(u.close, [this] { close_form(); });
  set_cancel(u.close);
  platform::make_date_box(u.grdt);
  auto exit = [](std::function<void()> what) {
    // The rule ignores the key and reports true whatever the action did.
    return field_rules{[what](Qt::Key) {
                         what();
                         return true;
                       },
                       {},
                       true};
  };
  field(u.eway_no, exit([this] {
          if (!t(ui_->eway_no).empty()) store_eway(t(ui_->eway_no));
        }));
  // The handler copies the pointer e, because the loop variable is gone by the time it runs.
  for (QLineEdit* e : {u.state, u.ship_state, u.act_from})
    field(e, exit([this, e] { state_list_in(e); }));
  field(u.tpt_name, exit([this] { transport_list(); }));
  for (QLineEdit* e : {u.gstin, u.addr1, u.addr2, u.place, u.state, u.pin, u.ship_state, u.ship_pin,
                       u.act_from, u.desc, u.tpt_name, u.tpt_gstin, u.vehicle})
    platform::upper_as_typed(e);
}

// Defined here because unique_ptr needs the complete Ui::ewaycr to delete it, and the header only
// declares that class.
ewaycr::~ewaycr() = default;

// Reads the boxes afresh at each call, so edits count without being stored first. The description
// and actual from-state are not part of the result; write() passes them separately.
eway_details ewaycr::details() const {
  auto& u = *ui_;
  eway_details e;
  e.doc_no = t(u.num);
  // The list counts rows from 0 and the codes start at 1: the second row, index 1, gives 2, which
  // note_destination takes as bill-to - ship-to. With no row chosen the index is -1 and the code
  // 0.
  e.trans = u.trans->currentIndex() + 1;
  e.party_gstin = t(u.gstin);
  e.party_name = t(u.buyer);
  e.addr1 = t(u.addr1);
  e.addr2 = t(u.addr2);
  e.place = t(u.place);
  e.party_state = t(u.state);
  e.party_pin = t(u.pin);
  e.ship_state = t(u.ship_state);
  e.ship_pin = t(u.ship_pin);
  e.mode = u.mode->currentIndex() + 1;
  e.tpt_name = t(u.tpt_name);
  e.tpt_gstin = t(u.tpt_gstin);
  e.grno = t(u.grno);
  // Without a typed date grdt keeps its default.
  if (auto d = platform::typed_date(u.grdt)) e.grdt = *d;
  e.vehicle = t(u.vehicle);
  e.distance = t(u.distance);
  return e;
}

// Notices are shown and the work goes on; a stop is shown and gives false, which keeps make_api
// from opening the provider form.
bool ewaycr::write(eway_variant v) {
  eway_written w = write_ewaycr(s_, ctx(), details(), t(ui_->desc), t(ui_->act_from), v);
  for (const auto& n : w.notices) msg().alert(n);
  if (!w.stop.empty()) {
    msg().alert(w.stop);
    return false;
  }
  // The path goes over as UTF-16, so letters outside the local code page survive. Both variants
  // copy it, but only the upload tells the user to paste it.
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdU16String(w.file.u16string()));
  if (v == eway_variant::upload)
    msg().alert("Your JSON File Save " + w.file.string() +
                "      Press Ctrl+v to Paste File on Browse Option");
  return true;
}

// Takes the number from the note's row and not from a result of the provider form, so the box
// follows the row even when that is now empty.
void ewaycr::reload_eway() {
  ui_->eway_no->setText(q(column_text(doc_row(s_, doc_kind::note), "im_eway")));
}

// Does not test the text: an empty one overwrites the stored number. Callers that want to keep the
// number test first.
void ewaycr::store_eway(const std::string& text) {
  store_doc(s_, doc_kind::note, {{"im_eway", text}});
}

void ewaycr::make_json() { write(eway_variant::upload); }

void ewaycr::make_api() {
  if (!write(eway_variant::request)) return;
  prog().forms().open(names::cndnapi, this);
  reload_eway();
}

// Opens the same provider form as make_api but writes no request body beforehand.
void ewaycr::cancel_api() {
  prog().forms().open(names::cndnapi, this);
  reload_eway();
}

void ewaycr::print_eway() {
  if (t(ui_->eway_no).empty()) {
    msg().alert("E-Way Not Found Hence ");
    return;
  }
  const std::filesystem::path folder = sale_note_folder(s_, ctx());
  std::filesystem::path pdf;
  // A print kept in the note's folder is shown again; the provider is asked only when there is
  // none.
  if (auto kept = base::find_file(folder, "Eway.pdf")) {
    pdf = *kept;
  } else {
    provider p(eway_settings(sv_.ini, sv_.cred));
    bill_call c{s_, ctx(), p, doc_kind::note};
    print_outcome o = print_eway_into(c, sv_.cred, t(ui_->eway_no), false, folder / "Eway.pdf");
    // An empty path means no print was made; the provider's listed replies are shown and nothing
    // is opened.
    if (o.pdf.empty()) {
      show_listed(prog(), s_, this, o.listed);
      return;
    }
    pdf = o.pdf;
  }
  // An opener given to the constructor takes the place of the desktop's own.
  const bool opened = open_file_ ? open_file_(pdf.string())
                                 : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(pdf.u16string())));
  if (!opened) msg().alert("Cannot open " + pdf.string());
}

void ewaycr::open_portal() {
  sv_.host.open_url(alltrim(sv_.ini.text("eway/portal")) + "/login.aspx");
}

void ewaycr::distance_online() {
  sv_.host.open_url(alltrim(sv_.ini.text("einvoice/pin_distance")) + "/Others/GetPinCodeDistance");
}

void ewaycr::save_eway() {
  msg().notice("Date Saved........");
  if (!t(ui_->eway_no).empty()) store_eway(t(ui_->eway_no));
}

// Stores the box before closing even when it is empty, so clearing the number here clears it in
// the note, unlike save_eway.
void ewaycr::close_form() {
  store_eway(t(ui_->eway_no));
  reject();
}

// Only a lone * asks for the list; other text is left alone, and so is the box when the list is
// escaped.
void ewaycr::state_list_in(QLineEdit* e) {
  if (t(e) != "*") return;
  if (auto st = pick_state(prog(), note_state_list(), this)) e->setText(q(*st));
}

void ewaycr::transport_list() {
  if (t(ui_->tpt_name) != "+") return;
  if (auto tp = pick_transport(prog(), s_, this)) {
    // pick_transport gives text already decoded for display, so it does not pass through q.
    ui_->tpt_name->setText(tp->first);
    ui_->tpt_gstin->setText(tp->second);
  }
}

}  // namespace vemo::edocs
