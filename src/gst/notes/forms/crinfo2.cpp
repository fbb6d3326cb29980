/*
 * Runs the totals dialog of a sale-side note between its lines and its posting. The constructor
 * binds the boxes to srmst column names, reads the rules of the sale type and has open_totals
 * prepare the figures. From then on the figures travel in a circle: figures() reads the boxes into
 * note_.totals, invcrtot works them again and show_figures() writes them back. Saving runs that
 * circle once more and hands the note to crpost2. The caller's note is held by reference, so what
 * the form works out is visible there at once.
 */
#include "gst/notes/forms/crinfo2.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/notes/crpost2.h"
#include "gst/sales/header.h"
#include "gst/side/dispatch.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_crinfo2.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using table::value;

// A column that is missing or holds another type reads as an empty string, so figures() needs no
// check of its own; number_in and day_in give a default value in the same way.
std::string text_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::text ? std::string()
                                                                 : base::alltrim(it->second.text());
}
decimal number_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::number ? decimal()
                                                                   : it->second.number();
}
base::date day_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::date ? base::date() : it->second.day();
}

// The figures by the srmst column each is stored in.
struct number_column {
  // Pointers to members let one table drive the filling, the reading back and the box widths. A
  // new figure needs its line here as well as its binding, or it is neither shown nor read back.
  decimal note_totals::*member;
  const char* column;
  int decimals;
};
const number_column numbers[] = {
    {&note_totals::grsamt, "IM_GRS_AMT", 2},  {&note_totals::txbamt, "IM_TXB_AMT", 2},
    {&note_totals::taxamt, "IM_TAXAMT", 2},   {&note_totals::cess, "SCHG_AMT", 2},
    {&note_totals::packing, "IM_PACKING", 2}, {&note_totals::postage, "IM_POSTAGE", 2},
    {&note_totals::freight, "IM_FRTAMT", 2},  {&note_totals::tcsrt, "IM_TCSRT", 3},
    {&note_totals::tcsamt, "IM_TCSAMT", 2},   {&note_totals::roff, "IM_RO", 2},
    {&note_totals::netamt, "IM_NET_AMT", 2},  {&note_totals::wgt, "IM_WGT", 3},
    {&note_totals::cases, "IM_NO_CASE", 0},   {&note_totals::bags, "IM_NO_BAGS", 0}};
struct text_column {
  std::string note_totals::*member;
  const char* column;
};
const text_column texts[] = {
    {&note_totals::tpt, "IM_TPT"},       {&note_totals::tptgst, "IM_TPTGST"},
    {&note_totals::grno, "IM_GRNO"},     {&note_totals::pmark, "IM_PMARK"},
    {&note_totals::order, "IM_ORDER"},   {&note_totals::vehicle, "IM_VEHICLE"},
    {&note_totals::agcode, "IM_AGCODE"}, {&note_totals::note, "IM_NOTE"}};

// The reverse of figures(): both go through the same two tables and the same two date columns, so
// a change to one needs the other. The agent's name has no column here and is carried separately.
table::row row_of(const note_totals& t) {
  table::row r;
  // Shown with their columns' decimals.
  for (const auto& n : numbers)
    r[n.column] = value(base::round(t.*n.member, n.decimals).rescale(n.decimals));
  for (const auto& x : texts) r[x.column] = value(t.*x.member);
  r["IM_GRDT"] = value(t.grdt);
  r["IM_ORDDT"] = value(t.orddt);
  return r;
}

}  // namespace

crinfo2::crinfo2(platform::program& prog, table::session& s, sale_note& note, QWidget* parent)
    : form(prog, parent), s_(s), note_(note), ui_(std::make_unique<Ui::crinfo2>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area* sr = data::open_if_exists(s_, "srmst");
  cp_ = sr ? platform::codepage_of(*sr) : platform::program_codepage();
  using k = platform::field_kind;
  // The worked figures (gross, taxable, tax, round-off, net) are bound for viewing, so that
  // enabling the form for adding opens the other boxes but not these.
  const unsigned none = platform::viewing;
  fields_ = platform::binder({{u.grsamt, "IM_GRS_AMT", k::number, none},
                              {u.txbamt, "IM_TXB_AMT", k::number, none},
                              {u.taxamt, "IM_TAXAMT", k::number, none},
                              {u.cess, "SCHG_AMT", k::number},
                              {u.packing, "IM_PACKING", k::number},
                              {u.postage, "IM_POSTAGE", k::number},
                              {u.freight, "IM_FRTAMT", k::number},
                              {u.tcsrt, "IM_TCSRT", k::number},
                              {u.tcsamt, "IM_TCSAMT", k::number},
                              {u.roff, "IM_RO", k::number, none},
                              {u.netamt, "IM_NET_AMT", k::number, none},
                              {u.tpt, "IM_TPT", k::upper},
                              {u.tptgst, "IM_TPTGST", k::upper},
                              {u.grno, "IM_GRNO", k::text},
                              {u.grdt, "IM_GRDT", k::date},
                              {u.pmark, "IM_PMARK", k::upper},
                              {u.order, "IM_ORDER", k::upper},
                              {u.orddt, "IM_ORDDT", k::date},
                              {u.wgt, "IM_WGT", k::number},
                              {u.cases, "IM_NO_CASE", k::number},
                              {u.bags, "IM_NO_BAGS", k::number},
                              {u.vehicle, "IM_VEHICLE", k::upper},
                              {u.agcode, "IM_AGCODE", k::upper},
                              {u.note, "IM_NOTE", k::upper}});
  // Numbers no wider than their srmst columns.
  for (const platform::binding& b : fields_.fields())
    for (const auto& n : numbers)
      if (b.kind == k::number && std::string_view(b.column) == n.column)
        platform::entry_of(b.edit)->set_width(n.decimals == 3   ? (b.edit == u.tcsrt ? 6 : 10)
                                              : n.decimals == 0 ? 5
                                                                : 12,
                                              n.decimals);
  // A: the sale type, the lines and the proposals.
  const std::string sltype = text_in(note_.header, "IM_SLTYPE");
  // Stays an empty row when invsetup is absent or has no row of this sale type; the rules are then
  // made from that empty row.
  table::row st;
  if (table::area* inv = data::open_if_exists(s_, "invsetup"))
    if (inv->locate(
            [&](const table::area& a) { return base::alltrim(a.text("sl_code")) == sltype; }))
      st = inv->scatter();
  rules_ = totals_rules::of(st);
  // Filled for a modify only. If srmst is absent or at its end, a modify still passes a pointer,
  // but to an empty row; the null pointer is what marks the other modes.
  table::row stored;
  if (note_.addmod == 2 && sr && !sr->eof()) stored = sr->scatter();
  open_totals(s_, s_.select("tmpbill"), rules_, note_, note_.addmod == 2 ? &stored : nullptr);
  fields_.enable(platform::adding);
  if (rules_.pack_tax) u.packing->setReadOnly(true);

  rates_ = new platform::area_rows(s_.select("taxcalc"), this);
  grid_ = new platform::grid(this);
  grid_->bind(rates_, {{"Sale Amount", "sale", false, 12, {}},
                       {"Tax%", "tax", false, 7, {}},
                       {"Tax Amount", "taxamt", false, 12, {}}});
  u.rates_place->addWidget(grid_);
  show_figures();

  // The check always answers true, so leaving one of these boxes is never refused; it serves only
  // as the moment to work the totals again.
  for (QLineEdit* e : {u.cess, u.packing, u.postage, u.freight, u.tcsrt, u.tcsamt})
    field(e, {.valid = [this](Qt::Key) { return recalculate(), true; }});
  // Only Return or Enter starts the transporter check, so leaving the box by another key raises
  // neither the list nor the question about the master.
  field(u.tpt, {.valid = [this](Qt::Key key) {
          if (key == Qt::Key_Return || key == Qt::Key_Enter) transport_entered();
          return true;
        }});
  field(u.agcode, {.valid = [this](Qt::Key) { return agent_left(), true; }});
  on_click(u.print_save, [this] { print_save(); });
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.cancel, [this] { cancel(); });
  set_cancel(u.cancel);
  // The function is looked up at each press, because set_calculator can only be called once the
  // form exists; without one the button does nothing.
  on_click(u.calculator, [this] {
    if (calculator_) calculator_();
  });
  u.print_save->setEnabled(prog.forms().has(names::crprint));
  // F3 of the entry form acts as Save Only here.
  u.save_only->setShortcut(QKeySequence(Qt::Key_F3));
}

crinfo2::~crinfo2() = default;

void crinfo2::show_figures() {
  fields_.fill(row_of(note_.totals), cp_);
  ui_->agname->setText(QString::fromStdString(note_.totals.agname));
}

// Starts from a copy of the current totals, so members that have no box keep their values instead
// of being reset.
note_totals crinfo2::figures() {
  table::row r;
  fields_.gather(r, cp_);
  note_totals t = note_.totals;
  for (const auto& n : numbers) t.*n.member = number_in(r, n.column);
  for (const auto& x : texts) t.*x.member = text_in(r, x.column);
  t.grdt = day_in(r, "IM_GRDT");
  t.orddt = day_in(r, "IM_ORDDT");
  t.agname = ui_->agname->text().trimmed().toStdString();
  return t;
}

// The order matters: the boxes are read first, since show_figures overwrites them and would lose
// what was just typed.
void crinfo2::recalculate() {
  note_.totals = figures();
  invcrtot(rules_, note_.totals);
  show_figures();
}

// A blank name is accepted as it is, "+" opens the list of transporters, and any other text is
// looked up in the master. For an unknown name the user may add it; on a refusal the typed name
// still stays in the box.
void crinfo2::transport_entered() {
  auto& u = *ui_;
  const std::string text = base::alltrim(u.tpt->text().toStdString());
  if (text.empty()) return;
  if (text == "+") {
    const auto list = side::transporters(s_);
    if (list.empty()) return;
    table::area& tm = data::open(s_, "tpt_mast");
    // The rows are built in the order of the list, so the chosen position picks the same entry
    // from it and brings both name and GSTIN.
    std::vector<platform::choice> rows;
    for (const auto& t : list) rows.push_back({platform::shown(t.name + " " + t.gstin, tm)});
    platform::choice_list pick(prog(), "Transport Name ", rows, 0, this);
    // Esc chooses nothing: the box keeps its "+".
    const auto t = platform::taken(pick.choose(), list);
    if (!t) return;
    u.tpt->setText(QString::fromStdString(t->name));
    u.tptgst->setText(QString::fromStdString(t->gstin));
    return;
  }
  if (side::find_transporter(s_, text)) return;
  if (msg().ask("This Transport Not In List Want To Add in Master"))
    side::add_transporter(s_, text);
}

// The result is passed through the current row of agtmst: whichever way the agent is found, the
// code and name shown at the end are read from where that table then stands.
void crinfo2::agent_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(u.agcode->text().toStdString());
  if (text.empty()) return;
  table::area* ag = data::open_if_exists(s_, "agtmst");
  if (!ag) return;
  if (!gst::find_agent(s_, text)) {
    // The typed text matched no agent, so it is sought as a name to give the list a starting row.
    // Text sorting after the last name ends past the table, and the last agent is used instead.
    data::set_order(*ag, "agt_name");
    ag->seek(value(text), true);
    if (ag->eof()) ag->go_bottom();
    if (prog().forms().has(common::names::agtlst)) {
      s_.select(ag->alias());
      prog().forms().open(common::names::agtlst, this,
                          common::search_args{"agt_name+' | '+agt_code", text});
    }
  }
  // Still true after go_bottom when agtmst is empty; the boxes then keep what was typed.
  if (ag->eof()) return;
  u.agcode->setText(QString::fromStdString(base::alltrim(ag->get("agt_code").text())));
  u.agname->setText(platform::shown(ag->get("agt_name").text(), *ag).trimmed());
}

void crinfo2::save(bool print) {
  // The figures as they stand, the net worked again (a typed cess is posted with it).
  recalculate();
  // A refused posting leaves by exception, so the lines below run only for a stored note: saved_
  // stays false, nothing is printed and the form is not accepted.
  crpost2(s_, ctx(), note_, &s_.select("tmpbill"));
  saved_ = true;
  // The print form is opened before accept(), while this form is still up to be its parent.
  if (print && prog().forms().has(names::crprint)) prog().forms().open(names::crprint, this);
  accept();
}

void crinfo2::print_save() { save(true); }
void crinfo2::save_only() { save(false); }

void crinfo2::cancel() {
  if (msg().ask("Are You Want to Exit Without Save")) reject();
}

}  // namespace vemo::gst::notes
