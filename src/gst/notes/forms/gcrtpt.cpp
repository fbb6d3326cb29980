/*
 * Edits the dispatch details of the sale-side note at row at_ of srmst. The constructor loads that
 * row into the bound boxes, the transport and agent handlers complete or check what is typed
 * against their masters, and save() gathers the boxes and passes them with the row number to
 * save_note_dispatch(). Lookups move the selected area, so the handlers return it to srmst.
 */
#include "gst/notes/forms/gcrtpt.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/notes/dispatch.h"
#include "gst/sales/header.h"
#include "gst/side/dispatch.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_gcrtpt.h"

namespace vemo::gst::notes {

using platform::field_kind;
using table::area;

namespace {

// Trimmed at both ends, so a box of blanks counts as empty in the handlers.
std::string typed(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

gcrtpt::gcrtpt(platform::program& prog, table::session& s, uint32_t at, QWidget* parent)
    : form(prog, parent), s_(s), at_(at), ui_(std::make_unique<Ui::gcrtpt>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  using k = field_kind;
  fields_ = platform::binder({{u.tpt, "im_tpt", k::upper},
                              {u.grno, "im_grno"},
                              {u.grdt, "im_grdt", k::date},
                              {u.pmark, "im_pmark", k::upper},
                              {u.order, "im_order", k::upper},
                              {u.orddt, "im_orddt", k::date},
                              {u.wgt, "im_wgt", k::number},
                              {u.no_case, "im_no_case", k::number},
                              {u.no_bags, "im_no_bags", k::number},
                              {u.vehicle, "im_vehicle", k::upper},
                              {u.agcode, "im_agcode", k::upper},
                              {u.note, "im_note", k::upper},
                              {u.dspatch, "im_dspatch", k::upper},
                              {u.frtpay, "im_frtpay", k::number},
                              {u.grswgt, "im_grswgt", k::number},
                              {u.driver, "im_driver", k::upper},
                              {u.eway, "im_eway", k::upper},
                              {u.irn, "im_irn"},
                              {u.irnack, "im_irnack"}});
  area& note = data::open(s_, "srmst");
  // The heading and the boxes are read from the current row, so the table is moved first.
  note.go(at_);
  u.heading->setText(QString::fromStdString(
      dispatch_heading(note.text("im_vr"), static_cast<long>(note.number("im_num").to_ll()),
                       note.get("im_date").day())));
  fields_.fill(note);
  fields_.enable(platform::adding);
  u.agname->setReadOnly(true);
  u.agname->setFocusPolicy(Qt::NoFocus);
  const std::string user = ctx().user.user_name;
  // Runs after the fill because the decision depends on the text already stored as well as on the
  // user; it is made once, at opening.
  for (QLineEdit* e : {u.irn, u.irnack})
    if (!irn_editable(user, e->text().toStdString())) e->setReadOnly(true);
  // A successful find_agent() leaves agtmst on the agent's row, from which the name is read.
  if (find_agent(s_, typed(u.agcode)))
    u.agname->setText(
        platform::shown(data::open(s_, "agtmst").get("agt_name").text(), data::open(s_, "agtmst"))
            .trimmed());
  s_.select("srmst");

  // Neither lookup runs on Esc, so cancelling raises no question or list.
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

gcrtpt::~gcrtpt() = default;

// Typing "+" asks for the transporter list, whereas an empty box is simply left alone.
void gcrtpt::transport_left() {
  auto& u = *ui_;
  const std::string text = typed(u.tpt);
  if (text.empty()) return;
  if (text == "+") {
    const auto list = side::transporters(s_);
    // Selected again at once, because the next line may return.
    s_.select("srmst");
    if (list.empty()) return;
    std::vector<platform::choice> rows;
    area& tm = data::open(s_, "tpt_mast");
    for (const auto& t : list) rows.push_back({platform::shown(t.name, tm)});
    s_.select("srmst");
    platform::choice_list pick(prog(), "Transport Name ", rows, 0, this);
    // Esc chooses nothing: the box keeps its "+".
    if (const auto t = platform::taken(pick.choose(), list))
      u.tpt->setText(QString::fromStdString(t->name));
    return;
  }
  // The question comes only for a name not found, and only a yes adds it to the master.
  if (!side::find_transporter(s_, text) &&
      msg().ask("This Transport Not In List Want To Add in Master"))
    side::add_transporter(s_, text);
  s_.select("srmst");
}

// An empty code returns at once, leaving the agent name shown as it was.
void gcrtpt::agent_left() {
  auto& u = *ui_;
  const std::string text = typed(u.agcode);
  if (text.empty()) return;
  area* ag = data::open_if_exists(s_, "agtmst");
  s_.select("srmst");
  if (!ag) return;
  // Text that is no code is sought as a name, falling back to the last agent. The row stood on
  // afterwards fills both boxes, even when there is no list to pick from.
  if (!find_agent(s_, text)) {
    data::set_order(*ag, "agt_name");
    ag->seek(table::value(text), true);
    if (ag->eof()) ag->go_bottom();
    if (prog().forms().has(common::names::agtlst)) {
      s_.select(ag->alias());
      prog().forms().open(common::names::agtlst, this,
                          common::search_args{"agt_name+' | '+agt_code", text});
    }
  }
  s_.select("srmst");
  // With no row to stand on, as in an empty table, the typed text stays.
  if (ag->eof()) return;
  u.agcode->setText(QString::fromStdString(base::alltrim(ag->get("agt_code").text())));
  u.agname->setText(platform::shown(ag->get("agt_name").text(), *ag).trimmed());
}

void gcrtpt::save() {
  area& note = data::open(s_, "srmst");
  table::row f;
  fields_.gather(f, platform::codepage_of(note));
  // The note is named by the row number kept since opening, so the save does not rest on where
  // srmst stands by now.
  save_note_dispatch(s_, at_, f);
  accept();
}

}  // namespace vemo::gst::notes
