/*
 * Shows a purchase note's e-way details as open_ewaydeb finds them, and sends the edited boxes
 * through fields() to write_ewaydeb for an upload file or a request body. For a request the
 * provider form is opened next and the e-way number is read back from the note's row. Printing
 * asks the provider for a normal or detailed PDF and opens it. Closing stores nothing, so a number
 * typed by hand reaches the note only through save_eway.
 */
#include "edocs/eway/forms/ewaydeb.h"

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
#include "edocs/eway/forms/pick_lists.h"
#include "edocs/eway/requests.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_ewaydeb.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// The routines give and take text as UTF-8 (column_text and store_row decode
// and encode the tables' code pages).
std::string t(const QLineEdit* e) { return alltrim(e->text().toStdString()); }
QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

}  // namespace

ewaydeb::ewaydeb(platform::program& prog, platform::services& sv, file_opener open_file,
                 QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::ewaydeb>()),
      sv_(sv),
      s_(sv.session),
      open_file_(std::move(open_file)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Keeps a setup2 that the session already has open.
  if (!s_.find("setup2")) s_.use("setup2");
  s_.create_cursor("state", data::layout({{"state", 'C', 30}}));
  // Filled with the opening list; the state boxes offer the party and ship lists, which differ
  // from it in some rows.
  for (const auto& row : purchase_state_list(purchase_states::opening))
    s_.find("state")->append({{"state", table::value(row)}});
  s_.create_cursor("alert", data::layout({{"note", 'C', 150}}));
  ewaydeb_opening o = open_ewaydeb(s_, ctx());
  const ewaydeb_fields& f = o.fields;
  const eway_details& e = f.details;
  u.num->setText(q(e.doc_no));
  u.date->setText(q(o.date.dmy()));
  u.buyer->setText(q(e.party_name));
  u.gstin->setText(q(e.party_gstin));
  u.place->setText(q(e.place));
  u.state->setText(q(e.party_state));
  u.pin->setText(q(e.party_pin));
  u.distance->setText(q(e.distance));
  u.from_pin->setText(platform::shown(o.from_pin, platform::program_codepage()));
  u.desc->setText(q(f.desc));
  // The codes start at 1 and the rows at 0: code 2 selects row 1. Code 0 would give -1, which
  // leaves no row selected. fields() adds the 1 again.
  u.trans->setCurrentIndex(e.trans - 1);
  u.ship_add1->setText(q(f.ship_add1));
  u.ship_add2->setText(q(f.ship_add2));
  u.ship_place->setText(q(f.ship_place));
  u.ship_pin->setText(q(f.ship_pin));
  u.ship_state->setText(q(f.ship_state));
  u.tpt_name->setText(q(e.tpt_name));
  u.tpt_gstin->setText(q(e.tpt_gstin));
  u.grno->setText(q(e.grno));
  // An empty date is shown as an empty box.
  u.grdt->setText(e.grdt.empty() ? QString() : q(e.grdt.dmy()));
  u.vehicle->setText(q(e.vehicle));
  u.eway_no->setText(q(o.eway_no));

  const std::string portal = alltrim(sv_.ini.text("eway/portal"));
  u.portal->setText("Upload Eway Bill (" + q(portal) + ")");
  u.portal->setEnabled(!portal.empty());
  // Depends on the portal setting, because the distance page's address is built from the portal's.
  u.distance_online->setEnabled(!portal.empty());
  u.get_gstin->setEnabled(prog.forms().has(names::getgstin));
  u.make_api->setEnabled(prog.forms().has(names::pnoteapi));

  on_click(u.make_json, [this] { make_json(); });
  on_click(u.make_api, [this] { make_api(); });
  on_click(u.print_eway, [this] { print_eway(); });
  on_click(u.portal, [this] { sv_.host.open_url(alltrim(sv_.ini.text("eway/portal"))); });
  on_click(u.distance_online, [this] {
    sv_.host.open_url(alltrim(sv_.ini.text("eway/portal")) + "/Others/P2PDistance.aspx");
  });
  on_click(u.save_eway, [this] { save_eway(); });
  // The GSTIN look-up: a copied answer gives the party's PIN.
  on_click(u.get_gstin, [this] {
    runtime::gstin_vars& g = ctx().doc.gstin;
    // The variables are shared through ctx(), so the reset keeps an earlier look-up's copymas from
    // counting for this one.
    g = runtime::gstin_vars{};
    if (t(ui_->gstin).empty()) {
      msg().alert("GST NO. Empty");
      return;
    }
    g.gstno = t(ui_->gstin);
    this->prog().forms().open(names::getgstin, this);
    // Read after open returns; when nothing was copied the PIN stays as typed.
    if (g.copymas) ui_->pin->setText(platform::shown(g.tpin, platform::program_codepage()));
  });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  platform::make_date_box(u.grdt);
  auto exit = [](std::function<void()> what) {
    // Wraps an action as a field rule that ignores the key and reports true whatever the action
    // did.
    return field_rules{[what](Qt::Key) {
                         what();
                         return true;
                       },
                       {},
                       true};
  };
  // The two state boxes use different lists: the ship-to list also has a row for other countries.
  field(u.state, exit([this] { state_list_in(ui_->state, purchase_states::party); }));
  field(u.ship_state, exit([this] { state_list_in(ui_->ship_state, purchase_states::ship); }));
  field(u.tpt_name, exit([this] { transport_list(); }));
  for (QLineEdit* e : {u.place, u.state, u.pin, u.desc, u.ship_add1, u.ship_add2, u.ship_place,
                       u.ship_pin, u.ship_state, u.tpt_name, u.tpt_gstin, u.vehicle, u.eway_no})
    platform::upper_as_typed(e);
}

// Stands here because deleting the Ui::ewaydeb needs its full type, which the header does not
// have.
ewaydeb::~ewaydeb() = default;

// Collects trimmed text from the boxes at each call. The transport and party data go into the
// nested details, while the ship-to block and description go into the outer structure.
ewaydeb_fields ewaydeb::fields() const {
  auto& u = *ui_;
  ewaydeb_fields f;
  eway_details& e = f.details;
  e.doc_no = t(u.num);
  e.trans = u.trans->currentIndex() + 1;
  e.party_gstin = t(u.gstin);
  e.party_name = t(u.buyer);
  e.place = t(u.place);
  e.party_state = t(u.state);
  e.party_pin = t(u.pin);
  e.distance = t(u.distance);
  // Row 0 gives mode 1, the same shift as for trans.
  e.mode = u.mode->currentIndex() + 1;
  e.tpt_name = t(u.tpt_name);
  e.tpt_gstin = t(u.tpt_gstin);
  e.grno = t(u.grno);
  // grdt keeps its default when no date was typed.
  if (auto d = platform::typed_date(u.grdt)) e.grdt = *d;
  e.vehicle = t(u.vehicle);
  f.ship_add1 = t(u.ship_add1);
  f.ship_add2 = t(u.ship_add2);
  f.ship_place = t(u.ship_place);
  f.ship_pin = t(u.ship_pin);
  f.ship_state = t(u.ship_state);
  f.desc = t(u.desc);
  return f;
}

// Shows the notices without stopping. A stop gives false before the clipboard or the distance box
// is touched, so after a refusal the form stays as the user left it.
bool ewaydeb::write(eway_variant v) {
  eway_written w = write_ewaydeb(s_, ctx(), fields(), v);
  for (const auto& n : w.notices) msg().alert(n);
  if (!w.stop.empty()) {
    msg().alert(w.stop);
    return false;
  }
  // check_purchase_party demands a distance only for an upload, so a request can pass with none.
  // The box is set to 0 after fields() was read, so the zero is not what this write was given.
  if (v == eway_variant::request && t(ui_->distance).empty()) ui_->distance->setText("0");
  // The path is passed as UTF-16 to keep letters outside the local code page.
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdU16String(w.file.u16string()));
  if (v == eway_variant::upload)
    msg().alert("Your JSON File Save " + w.file.string() +
                "      Press Ctrl+v to Paste File on Browse Option");
  return true;
}

void ewaydeb::make_json() { write(eway_variant::upload); }

// The provider form opens only after a request body was written. The row is looked up again
// afterwards, so the box shows the number as it now stands in the table.
void ewaydeb::make_api() {
  if (!write(eway_variant::request)) return;
  prog().forms().open(names::pnoteapi, this);
  ui_->eway_no->setText(q(column_text(purchase_note_row(s_), "im_eway")));
}

void ewaydeb::print_eway() {
  if (t(ui_->eway_no).empty()) {
    msg().alert("E-Way Not Found Hence ");
    return;
  }
  const std::filesystem::path folder = purchase_note_folder(s_, ctx());
  // Made at print time, since the PDF is to be written there; a folder that already exists is no
  // error.
  std::filesystem::create_directories(folder);
  // The dashes take up row 1, so the rows that matter are 0 for the normal print and 2 for the
  // detailed one. A row added above them would shift the test on *pick below.
  platform::choice_list list(
      prog(), "", {{"  Eway Normal Print"}, {"---------------", 0, false}, {"  Eway Detail Print"}},
      0, this);
  std::optional<int> pick = list.choose();
  // Escaping the list ends here, before the provider is asked.
  if (!pick) return;
  provider p(eway_settings(sv_.ini, sv_.cred));
  bill_call c{s_, ctx(), p};
  // A pnote.pdf already there lends only its path: the provider is still asked, as the kept file
  // may be of the other kind of print.
  const std::filesystem::path pdf =
      base::find_file(folder, "pnote.pdf").value_or(folder / "pnote.pdf");
  print_outcome o = print_eway_into(c, sv_.cred, t(ui_->eway_no), *pick == 2, pdf);
  // No path means no print; the listed replies are shown in its place.
  if (o.pdf.empty()) {
    show_listed(prog(), s_, this, o.listed);
    return;
  }
  // The opener handed to the constructor, when there is one, is used instead of the desktop's.
  const bool opened = open_file_
                          ? open_file_(o.pdf.string())
                          : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(o.pdf.u16string())));
  if (!opened) msg().alert("Cannot open " + o.pdf.string());
}

void ewaydeb::save_eway() {
  // An empty box is not stored, so the number in the note cannot be cleared from here.
  if (!t(ui_->eway_no).empty())
    store_row(s_, purchase_note_row(s_), {{"im_eway", t(ui_->eway_no)}});
}

// The caller names the list, as the party and ship-to boxes differ. An escaped list leaves the box
// unchanged.
void ewaydeb::state_list_in(QLineEdit* e, purchase_states which) {
  if (t(e) != "*") return;
  if (auto st = pick_state(prog(), purchase_state_list(which), this)) e->setText(q(*st));
}

// A lone + asks for the list. Name and GSTIN are replaced together so that they belong to the same
// transporter.
void ewaydeb::transport_list() {
  if (t(ui_->tpt_name) != "+") return;
  if (auto tp = pick_transport(prog(), s_, this)) {
    ui_->tpt_name->setText(tp->first);
    ui_->tpt_gstin->setText(tp->second);
  }
}

}  // namespace vemo::edocs
