/*
 * Shows the current challan's e-way particulars, lets them be corrected, and passes them to the
 * routines that write the upload file or the request body. open_challan_eway fills the boxes, and
 * fields() collects them again for each write. Both writing buttons go through write(), which
 * reports notices and refusals, and the request path then opens `chlapi` and reads the number back
 * from `chlmst`. Printing, the portal and the GSTIN look-up work on the boxes alone and write no
 * file for upload.
 */
#include "edocs/eway/forms/ewaychl.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>

#include "base/text.h"
#include "data/schema/schema.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/eway/forms/pick_lists.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_ewaychl.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// The routines give and take UTF-8 (edocs/einvoice/bill.h column_text).
std::string t(const QLineEdit* e) { return alltrim(e->text().toStdString()); }
QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

}  // namespace

ewaychl::ewaychl(platform::program& prog, platform::services& sv, file_opener open_file,
                 QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::ewaychl>()),
      sv_(sv),
      s_(sv.session),
      open_file_(std::move(open_file)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.create_cursor("alert", data::layout({{"note", 'C', 150}}));
  // The setup table has to be in the session before the challan is opened; it is left alone if
  // another form has opened it.
  if (!s_.find("setup2")) s_.use("setup2");
  const chl_fields f = open_challan_eway(s_, ctx());
  u.num->setText(q(f.num));
  u.date->setText(q(f.date));
  u.party->setText(q(f.party));
  u.gstin->setText(q(f.gstin));
  u.town->setText(q(f.town));
  u.state->setText(q(f.state));
  u.pin->setText(q(f.pin));
  u.distance->setText(q(f.distance));
  // The mode starts at the first entry whatever the challan holds; fields() turns index 0 into
  // mode 1.
  u.mode->setCurrentIndex(0);
  u.tpt_name->setText(q(f.tpt_name));
  u.tpt_gstin->setText(q(f.tpt_gstin));
  u.grno->setText(q(f.grno));
  u.grdt->setText(f.grdt.empty() ? QString() : q(f.grdt.dmy()));
  u.vehicle->setText(q(f.vehicle));
  u.act_from->setText(q(f.act_from));
  u.desc->setText(q(f.desc));
  u.eway_no->setText(q(f.eway_no));

  const std::string portal = alltrim(sv_.ini.text("eway/portal"));
  u.portal->setText("Upload Eway Bill (" + q(portal) + ")");
  u.portal->setEnabled(!portal.empty());
  u.distance_online->setEnabled(!alltrim(sv_.ini.text("einvoice/pin_distance")).empty());
  u.get_gstin->setEnabled(prog.forms().has(names::getgstin));
  u.make_api->setEnabled(prog.forms().has(names::chlapi));

  on_click(u.make_json, [this] { make_json(); });
  on_click(u.make_api, [this] { make_api(); });
  on_click(u.print_eway, [this] { print_eway(); });
  on_click(u.portal, [this] { open_portal(); });
  on_click(u.distance_online, [this] { distance_online(); });
  on_click(u.get_gstin, [this] { get_gstin(); });
  on_click(u.save_eway, [this] { save_eway(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  platform::make_date_box(u.grdt);
  // Passes the action's own answer on, so a rule made with it can keep the user in the field, as
  // the description's does. The action is copied because the rule outlives this constructor.
  auto exit = [](std::function<bool()> what) {
    return field_rules{[what](Qt::Key) { return what(); }, {}, true};
  };
  field(u.state, exit([this] {
          state_list_in(ui_->state, true);
          return true;
        }));
  field(u.act_from, exit([this] {
          state_list_in(ui_->act_from, false);
          return true;
        }));
  field(u.tpt_name, exit([this] {
          transport_list();
          return true;
        }));
  // A blank description holds the user in the box.
  field(u.desc, exit([this] {
          if (!t(ui_->desc).empty()) return true;
          msg().alert("Enter Description Narration");
          return false;
        }));
  for (QLineEdit* e : {u.town, u.state, u.pin, u.tpt_name, u.tpt_gstin, u.vehicle, u.act_from,
                       u.desc, u.eway_no, u.gstin})
    platform::upper_as_typed(e);
}

ewaychl::~ewaychl() = default;

// Collects the boxes trimmed. The mode is counted from 1, and a date that cannot be read leaves
// `grdt` empty.
chl_fields ewaychl::fields() const {
  auto& u = *ui_;
  chl_fields f;
  f.num = t(u.num);
  f.date = t(u.date);
  f.party = t(u.party);
  f.gstin = t(u.gstin);
  f.town = t(u.town);
  f.state = t(u.state);
  f.pin = t(u.pin);
  f.distance = t(u.distance);
  f.mode = u.mode->currentIndex() + 1;
  f.tpt_name = t(u.tpt_name);
  f.tpt_gstin = t(u.tpt_gstin);
  f.grno = t(u.grno);
  if (auto d = platform::typed_date(u.grdt)) f.grdt = *d;
  f.vehicle = t(u.vehicle);
  f.act_from = t(u.act_from);
  f.desc = t(u.desc);
  f.eway_no = t(u.eway_no);
  return f;
}

bool ewaychl::write(eway_variant v) {
  chl_fields f = fields();
  chl_written w = write_challan_eway(s_, ctx(), f, v);
  // write_challan_eway works on `f` itself, so the distance it settled on is shown again, even if
  // the write is then refused.
  ui_->distance->setText(q(f.distance));
  for (const auto& n : w.notices) msg().alert(n);
  if (!w.stop.empty()) {
    msg().alert(w.stop);
    return false;
  }
  // These two-line alerts come only once the write has gone through; a refusal returns before
  // them.
  for (const auto& [one, two] : w.hsn_alerts) msg().alert(one, two);
  if (v == eway_variant::upload) {
    // The path is taken as UTF-16, so folder names with characters outside the narrow code page
    // reach the clipboard unharmed.
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdU16String(w.file.u16string()));
    msg().alert("Your JSON File Save " + w.file.string() +
                "      Press Ctrl+v to Paste File on Browse Option");
  }
  return true;
}

void ewaychl::make_json() { write(eway_variant::upload); }

void ewaychl::make_api() {
  // `chlapi` sends the body written by this call, so a refused write must not open it.
  if (!write(eway_variant::request)) return;
  prog().forms().open(names::chlapi, this);
  table::area& c = *s_.find("chlmst");
  // The number is read from the table because the provider form stores it there, whether it
  // generated or cancelled.
  ui_->eway_no->setText(q(column_text(c, "im_eway")));
}

void ewaychl::print_eway() {
  if (t(ui_->eway_no).empty()) {
    msg().alert("E-Way Not Found Hence ");
    return;
  }
  platform::choice_list list(
      prog(), "", {{"  Eway Normal Print"}, {"---------------", 0, false}, {"  Eway Detail Print"}},
      0, this);
  std::optional<int> pick = list.choose();
  if (!pick) return;
  provider p(eway_settings(sv_.ini, sv_.cred));
  // The pick is 0 or 2, since the dashes between the two prints take index 1; 2 asks for the
  // detail print.
  print_outcome o = print_challan_eway(s_, ctx(), p, sv_.cred, t(ui_->eway_no), *pick == 2);
  if (o.pdf.empty()) {
    show_listed(prog(), s_, this, o.listed);
    return;
  }
  // The opener given to the constructor is used if there is one, otherwise the desktop's viewer.
  const bool opened = open_file_ ? open_file_(o.pdf.string())
                                 : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(o.pdf.u16string())));
  if (!opened) msg().alert("Cannot open " + o.pdf.string());
}

void ewaychl::open_portal() {
  // The setting holds only the base address, and the login page is added here; the button is
  // disabled when the setting is blank.
  sv_.host.open_url(alltrim(sv_.ini.text("eway/portal")) + "/login.aspx");
}

void ewaychl::distance_online() {
  sv_.host.open_url(alltrim(sv_.ini.text("einvoice/pin_distance")) + "/Others/GetPinCodeDistance");
}

void ewaychl::get_gstin() {
  const std::string g = t(ui_->gstin);
  // "URP" stands in the box for an unregistered party, which has no GSTIN to look up.
  if (g == "URP") {
    msg().alert("This option only for Register Person");
    return;
  }
  if (g.empty()) {
    msg().alert("GST NO. Empty");
    return;
  }
  runtime::gstin_vars& v = ctx().doc.gstin;
  // Cleared before the form opens, so `copymas` can only be true if this look-up's answer was
  // taken.
  v = runtime::gstin_vars{};
  v.gstno = g;
  prog().forms().open(names::getgstin, this);
  // If the answer was not taken, the PIN and town stay as typed.
  if (!v.copymas) return;
  ui_->pin->setText(platform::shown(v.tpin, platform::program_codepage()));
  ui_->town->setText(platform::shown(base::upper(v.ttown), platform::program_codepage()));
}

void ewaychl::save_eway() {
  msg().notice("Date Saved........");
  // The box is passed on as it stands, blank included.
  save_challan_eway_no(s_, t(ui_->eway_no));
}

void ewaychl::state_list_in(QLineEdit* e, bool remake) {
  // Set whenever the state field's rule runs, even if no list is opened, and not set back here.
  // From then on both fields ask for challan_states(false), so the list offered for `act_from`
  // depends on whether the state field was left first.
  if (remake) remade_ = true;
  if (t(e) != "*") return;
  if (auto st = pick_state(prog(), challan_states(!remade_), this)) e->setText(q(*st));
}

// Name and GSTIN are replaced together from one choice; without a choice both boxes keep their
// text.
void ewaychl::transport_list() {
  if (t(ui_->tpt_name) != "+") return;
  if (auto tp = pick_transport(prog(), s_, this)) {
    ui_->tpt_name->setText(tp->first);
    ui_->tpt_gstin->setText(tp->second);
  }
}

}  // namespace vemo::edocs
