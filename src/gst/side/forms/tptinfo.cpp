/*
 * Shows the despatch details of the current billmst row in a modal dialog and writes them back on
 * Save. The constructor decides once, in has_bill_, whether there is a row to work on; the two
 * binders fill the boxes from it and later gather them into the two rows that save_dispatch takes.
 * Leaving the transport or agent box runs a look-up in its master table, which may rewrite the
 * box, offer to add a transporter or open a list. These look-ups use other tables of the shared
 * session, so save opens billmst by name instead of relying on the current one.
 */
#include "gst/side/forms/tptinfo.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/header.h"
#include "gst/side/dispatch.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_tptinfo.h"

namespace vemo::gst::side {

using platform::field_kind;
using table::area;

namespace {

// Trimmed, so that a box holding only blanks counts as empty in the look-ups.
std::string typed(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

tptinfo::tptinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent)
    : form(prog, parent), s_(s), bill_(bill), ui_(std::make_unique<Ui::tptinfo>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  using k = field_kind;
  // Each entry ties a box to its billmst column and, where given, to the kind of entry it takes. A
  // new box needs an entry here or in direct_, or it is neither filled nor gathered.
  fields_ = platform::binder({{u.tpt, "im_tpt", k::upper},
                              {u.grno, "im_grno"},
                              {u.grdt, "im_grdt", k::date},
                              {u.order, "im_order", k::upper},
                              {u.orddt, "im_orddt", k::date},
                              {u.wgt, "im_wgt", k::number},
                              {u.pmark, "im_pmark", k::upper},
                              {u.no_case, "im_no_case", k::number},
                              {u.no_bags, "im_no_bags", k::number},
                              {u.vehicle, "im_vehicle", k::upper},
                              {u.note, "im_note", k::upper},
                              {u.dspatch, "im_dspatch", k::upper},
                              {u.frtpay, "im_frtpay", k::number},
                              {u.grswgt, "im_grswgt", k::number},
                              {u.driver, "im_driver", k::upper},
                              {u.eway, "im_eway", k::upper},
                              {u.irn, "im_irn"},
                              {u.irnack, "im_irnack"},
                              {u.pkgs, "im_pkgs"},
                              {u.tptgst, "im_tptgst", k::upper}});
  direct_ = platform::binder({{u.portcd, "im_portcd", k::upper},
                              {u.shipno, "im_shipno", k::upper},
                              {u.shipdt, "im_shipdt", k::date},
                              {u.agmref, "im_agmref", k::upper},
                              {u.agmdt, "im_agmdt", k::date}});
  area& bm = data::open(s_, "billmst");
  // A deleted row counts as no bill, as does standing before the first or after the last row. The
  // dialog then opens with cleared boxes, and save stores nothing.
  has_bill_ = !bm.eof() && !bm.bof() && !bm.deleted();
  const long num = has_bill_ ? static_cast<long>(bm.get("im_num").number().to_ll()) : 0;
  const base::date d = has_bill_ ? bm.get("im_date").day() : base::date();
  u.heading->setText(QString::fromStdString(invoice_heading(bill_.kind, bill_.series, num, d)));
  // The boxes must be filled before the IRN test further down, which looks at the text of the box
  // and not at the column.
  if (has_bill_) {
    fields_.fill(bm);
    direct_.fill(bm);
  } else {
    fields_.clear();
    direct_.clear();
  }
  fields_.enable(platform::adding);
  direct_.enable(platform::adding);
  // The agent is shown only.
  u.agcode->setMaxLength(4);
  platform::upper_as_typed(u.agcode);
  u.agname->setReadOnly(true);
  // The column is looked for first, so a billmst without im_agcode opens with the box empty. The
  // agent code is in neither binder, so save does not gather it.
  if (has_bill_ && bm.column("im_agcode") >= 0)
    u.agcode->setText(QString::fromStdString(base::alltrim(bm.get("im_agcode").text())));
  // An IRN once stored is the e-invoice's: only ADMINISTRATOR changes or clears it.
  if (!u.irn->text().trimmed().isEmpty() && base::alltrim(ctx().user.user_name) != "ADMINISTRATOR")
    u.irn->setReadOnly(true);

  // Both handlers return true, so a failed look-up never holds the user in the box. With Esc they
  // are skipped, and leaving the dialog raises no question or list.
  field(u.tpt, {.valid =
                    [this](Qt::Key) {
                      transport_left();
                      return true;
                    },
                .skip_valid_on_escape = true});
  field(u.agcode, {.valid =
                       [this](Qt::Key) {
                         agent_left();
                         return true;
                       },
                   .skip_valid_on_escape = true});
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { reject(); });
  set_cancel(u.cancel);
  u.tpt->setFocus();
}

tptinfo::~tptinfo() = default;

// An empty box is left alone, "+" offers the list of transporters, and other text is looked up in
// the master. A name not found there can be added to the master; if the user declines, it still
// stays in the box for this bill.
void tptinfo::transport_left() {
  auto& u = *ui_;
  const std::string text = typed(u.tpt);
  if (text.empty()) return;
  if (text == "+") {
    const auto list = transporters(s_);
    if (list.empty()) return;
    std::vector<platform::choice> rows;
    area& tm = data::open(s_, "tpt_mast");
    for (const auto& t : list) rows.push_back({platform::shown(t.name + " " + t.gstin, tm)});
    // billmst is made current again before the list runs, as tpt_mast has just been opened for its
    // rows.
    s_.select("billmst");
    platform::choice_list pick(prog(), "Transport Name ", rows, 0, this);
    // Esc chooses nothing: the box keeps its "+".
    const auto t = platform::taken(pick.choose(), list);
    if (!t) return;
    // A pick from the list replaces the GSTIN box whatever it held, even with an empty one. A
    // typed name that is found, below, fills the GSTIN only when the box is empty, so a number
    // typed by hand is kept.
    u.tpt->setText(QString::fromStdString(t->name));
    u.tptgst->setText(QString::fromStdString(t->gstin));
    return;
  }
  if (const auto t = find_transporter(s_, text)) {
    u.tpt->setText(QString::fromStdString(t->name));
    if (u.tptgst->text().trimmed().isEmpty()) u.tptgst->setText(QString::fromStdString(t->gstin));
    return;
  }
  if (msg().ask("This Transport Not In List Want To Add in Master")) add_transporter(s_, text);
  s_.select("billmst");
}

// Takes the box first as an agent code and then as a name to search by. Whichever row agtmst ends
// on supplies both the code and the name, so the last lines rely on find_agent leaving agtmst on
// the agent it found.
void tptinfo::agent_left() {
  auto& u = *ui_;
  const std::string text = typed(u.agcode);
  if (text.empty()) return;
  area* ag = data::open_if_exists(s_, "agtmst");
  s_.select("billmst");
  if (!ag) return;
  if (!find_agent(s_, text)) {
    // The text is no known code, so it is sought by name. A seek that runs off the end falls back
    // to the last row, so the list starts on a row whenever the table has any.
    data::set_order(*ag, "agt_name");
    ag->seek(table::value(text), true);
    if (ag->eof()) ag->go_bottom();
    if (prog().forms().has(common::names::agtlst)) {
      // agtmst is made current while the list is open, and billmst again once it closes.
      s_.select(ag->alias());
      prog().forms().open(common::names::agtlst, this,
                          common::search_args{"agt_name+' | '+agt_code", text});
      s_.select("billmst");
    }
  }
  // Still at the end here means there is no agent row to read, and the box keeps what was typed.
  if (ag->eof()) return;
  u.agcode->setText(QString::fromStdString(base::alltrim(ag->get("agt_code").text())));
  u.agname->setText(platform::shown(ag->get("agt_name").text(), *ag).trimmed());
  s_.select("billmst");
}

// Gathers the boxes in billmst's code page, the two binders into separate rows, and leaves the
// writing to save_dispatch. With no bill nothing is written, yet the dialog still closes as
// accepted.
void tptinfo::save() {
  if (has_bill_) {
    area& bm = data::open(s_, "billmst");
    table::row f, d;
    fields_.gather(f, platform::codepage_of(bm));
    direct_.gather(d, platform::codepage_of(bm));
    save_dispatch(s_, bill_, f, d);
  }
  accept();
}

}  // namespace vemo::gst::side
