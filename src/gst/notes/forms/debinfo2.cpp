/*
 * Shows and edits the totals of one purchase-side note held by reference, so every change lands in
 * the caller's object. Rows keyed by prmst column carry the values both ways: row_of() turns the
 * totals into a row for the boxes, and figures() gathers the boxes back over a copy of the totals.
 * Leaving a charge box runs that round trip with debit_recalc() in the middle. The transport,
 * agent and party boxes instead look up their master tables and write the boxes directly. Saving
 * recalculates once more before it posts.
 */
#include "gst/notes/forms/debinfo2.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/notes/debit_totals.h"
#include "gst/notes/debpost2.h"
#include "gst/sales/header.h"
#include "gst/side/dispatch.h"
#include "ledger/rows.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_debinfo2.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using table::value;

// A missing column and a value of another type both read as an empty string, so callers need no
// check of their own.
std::string text_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::text ? std::string()
                                                                 : base::alltrim(it->second.text());
}
// Falls back to zero in the same way. figures() assigns the result whatever it is, so a column
// absent from the gathered row zeroes its figure.
decimal number_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::number ? decimal()
                                                                   : it->second.number();
}
base::date day_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::date ? base::date() : it->second.day();
}

// The figures by the prmst column each is stored in.
struct number_column {
  // The pointer to member lets one loop read or write the figure in whichever debit_totals object
  // it is given.
  decimal debit_totals::*member;
  const char* column;
  int width, decimals;
};
// Drives three loops: the rounding in row_of(), the box widths in the constructor and the reading
// back in figures(). A further figure needs an entry here and a binding of the same column name in
// the constructor.
const number_column numbers[] = {
    {&debit_totals::grsamt, "IM_GRS_AMT", 12, 2},   {&debit_totals::txbamt, "IM_TXB_AMT", 12, 2},
    {&debit_totals::sgst, "IM_PSGST", 12, 2},       {&debit_totals::cgst, "IM_PCGST", 12, 2},
    {&debit_totals::igst, "IM_PIGST", 12, 2},       {&debit_totals::agst, "IM_PAGST", 12, 2},
    {&debit_totals::extcess, "IM_EXTCESS", 10, 2},  {&debit_totals::packing, "IM_PACKING", 12, 2},
    {&debit_totals::postage, "IM_POSTAGE", 12, 2},  {&debit_totals::freight, "IM_FRTAMT", 12, 2},
    {&debit_totals::gstrt, "IM_GSTRT", 5, 2},       {&debit_totals::gstamt, "IM_GSTAMT", 10, 2},
    {&debit_totals::discount, "IM_DISCNET", 10, 2}, {&debit_totals::tcsamt, "IM_TCSAMT", 12, 2},
    {&debit_totals::roff, "IM_RO", 6, 2},           {&debit_totals::netamt, "IM_NET_AMT", 12, 2},
    {&debit_totals::agtcom, "IM_AGTCOM", 5, 2}};
struct text_column {
  std::string debit_totals::*member;
  const char* column;
};
// The agent and party names are not listed because they have no bound column; show_figures() and
// figures() move them by hand.
const text_column texts[] = {
    {&debit_totals::tpt, "IM_TPT"},         {&debit_totals::grno, "IM_GRNO"},
    {&debit_totals::agcode, "IM_AGCODE"},   {&debit_totals::note, "IM_NOTE"},
    {&debit_totals::remarks, "IM_REMARKS"}, {&debit_totals::vehicle, "IM_VEHICLE"},
    {&debit_totals::supcd, "IM_SUPCD"}};

table::row row_of(const debit_totals& t) {
  table::row r;
  // Rounds first, then fixes the number of decimals: with 2 decimals 12.346 becomes 12.35 and 12.5
  // becomes 12.50.
  for (const auto& n : numbers)
    r[n.column] = value(base::round(t.*n.member, n.decimals).rescale(n.decimals));
  for (const auto& x : texts) r[x.column] = value(t.*x.member);
  r["IM_GRDT"] = value(t.grdt);
  r["IM_ITCDT"] = value(t.itcdt);
  return r;
}

}  // namespace

// The note must outlive the form, since only a reference to it is kept.
debinfo2::debinfo2(platform::program& prog, table::session& s, purchase_note& note, QWidget* parent)
    : form(prog, parent), s_(s), note_(note), ui_(std::make_unique<Ui::debinfo2>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area* pr = data::open_if_exists(s_, "prmst");
  cp_ = pr ? platform::codepage_of(*pr) : platform::program_codepage();
  if (note_.kind == "C") {
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(46, 150, 98));
    setPalette(pal);
    setAutoFillBackground(true);
  }
  using k = platform::field_kind;
  // The seven boxes given this mode hold worked-out amounts, and none of them gets a leaving rule
  // below.
  const unsigned none = platform::viewing;
  fields_ = platform::binder({{u.grsamt, "IM_GRS_AMT", k::number, none},
                              {u.txbamt, "IM_TXB_AMT", k::number, none},
                              {u.sgst, "IM_PSGST", k::number, none},
                              {u.cgst, "IM_PCGST", k::number, none},
                              {u.igst, "IM_PIGST", k::number, none},
                              {u.agst, "IM_PAGST", k::number, none},
                              {u.extcess, "IM_EXTCESS", k::number},
                              {u.packing, "IM_PACKING", k::number},
                              {u.postage, "IM_POSTAGE", k::number},
                              {u.freight, "IM_FRTAMT", k::number},
                              {u.gstrt, "IM_GSTRT", k::number},
                              {u.gstamt, "IM_GSTAMT", k::number},
                              {u.discount, "IM_DISCNET", k::number},
                              {u.tcsamt, "IM_TCSAMT", k::number},
                              {u.roff, "IM_RO", k::number},
                              {u.netamt, "IM_NET_AMT", k::number, none},
                              {u.tpt, "IM_TPT", k::upper},
                              {u.grno, "IM_GRNO", k::text},
                              {u.grdt, "IM_GRDT", k::date},
                              {u.agcode, "IM_AGCODE", k::upper},
                              {u.agtcom, "IM_AGTCOM", k::number},
                              {u.note, "IM_NOTE", k::upper},
                              {u.remarks, "IM_REMARKS", k::upper},
                              {u.itcdt, "IM_ITCDT", k::date},
                              {u.vehicle, "IM_VEHICLE", k::upper},
                              {u.supcd, "IM_SUPCD", k::upper}});
  // Pairs each number box with its entry in `numbers` by the text of the column name; a name that
  // differs leaves the box without its width.
  for (const platform::binding& b : fields_.fields())
    for (const auto& n : numbers)
      if (b.kind == k::number && std::string_view(b.column) == n.column)
        platform::entry_of(b.edit)->set_width(n.width, n.decimals);
  // The stored note on a modify: prmst stands on it.
  table::row stored;
  // Stays an empty row when a modify finds prmst past its end, and the call below still receives
  // it rather than a null pointer.
  if (note_.addmod == 2 && pr && !pr->eof()) stored = pr->scatter();
  base::decimal roamt;
  // Has to run before show_figures(), which displays the note_.totals worked out here.
  open_debit_totals(s_, s_.select("purtmp"), note_, note_.addmod == 2 ? &stored : nullptr, roamt);
  fields_.enable(platform::adding);

  rates_ = new platform::area_rows(s_.select("taxcalc"), this);
  grid_ = new platform::grid(this);
  grid_->bind(rates_, {{"Pur.Amount", "sale", false, 12, {}},
                       {"Tax%", "tax", false, 7, {}},
                       {"Tax Amount", "taxamt", false, 12, {}}});
  u.rates_place->addWidget(grid_);
  show_figures();

  // The comma expression runs the recalculation and then yields true, so these boxes can always be
  // left.
  for (QLineEdit* e :
       {u.packing, u.postage, u.freight, u.gstamt, u.discount, u.tcsamt, u.extcess, u.roff})
    field(e, {.valid = [this](Qt::Key) { return recalculate(), true; }});
  field(u.gstrt, {.valid = [this](Qt::Key) { return freight_rate(), true; }});
  // The one rule here that can answer false. It is skipped on Esc so that a date it refuses does
  // not stand in the way of cancelling.
  field(u.itcdt, {.valid = [this](Qt::Key) { return itc_left(); }, .skip_valid_on_escape = true});
  field(u.tpt, {.valid = [this](Qt::Key) { return transport_left(), true; }});
  field(u.agcode, {.valid = [this](Qt::Key) { return agent_left(), true; }});
  field(u.supcd, {.valid = [this](Qt::Key) { return ship_to_left(), true; }});
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.cancel, [this] { reject(); });
  set_cancel(u.cancel);
  // The callback arrives through set_calculator() after construction, so it is tested at each
  // press.
  on_click(u.calculator, [this] {
    if (calculator_) calculator_();
  });
  // F3 of the entry form acts as Save Only here.
  u.save_only->setShortcut(QKeySequence(Qt::Key_F3));
}

debinfo2::~debinfo2() = default;

// Read from the header at each call; a missing flag counts as no reverse charge.
bool debinfo2::reverse() const { return text_in(note_.header, "IM_REVERS") == "Y"; }

// Overwrites the boxes from note_.totals, so typed values must have been taken in with figures()
// beforehand. The commission box is open only while there is an agent code.
void debinfo2::show_figures() {
  fields_.fill(row_of(note_.totals), cp_);
  ui_->agname->setText(QString::fromStdString(note_.totals.agname));
  ui_->supnm->setText(QString::fromStdString(note_.totals.supnm));
  ui_->agtcom->setEnabled(!note_.totals.agcode.empty());
}

// Starts from a copy of the current totals so that members without a box, such as tptgst, survive
// the round trip.
debit_totals debinfo2::figures() {
  table::row r;
  fields_.gather(r, cp_);
  debit_totals t = note_.totals;
  for (const auto& n : numbers) t.*n.member = number_in(r, n.column);
  for (const auto& x : texts) t.*x.member = text_in(r, x.column);
  t.grdt = day_in(r, "IM_GRDT");
  t.itcdt = day_in(r, "IM_ITCDT");
  t.agname = ui_->agname->text().trimmed().toStdString();
  t.supnm = ui_->supnm->text().trimmed().toStdString();
  return t;
}

// The boxes are read first because they hold the newest input; show_figures() then replaces them
// with the results.
void debinfo2::recalculate() {
  note_.totals = figures();
  debit_recalc(note_.totals, reverse());
  show_figures();
}

void debinfo2::freight_rate() {
  note_.totals = figures();
  freight_rate_left(note_.totals, reverse());
  show_figures();
}

// Checks the typed date without storing it in the note. The header's IM_PCRDT goes in as an empty
// date when it is absent.
bool debinfo2::itc_left() {
  return itc_date_ok(msg(), figures().itcdt, day_in(note_.header, "IM_PCRDT"));
}

// An empty box offers the transporter list, a known name passes, and an unknown one can be added
// to the master after a question.
void debinfo2::transport_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(u.tpt->text().toStdString());
  if (text.empty()) {
    const auto list = side::transporters(s_);
    if (list.empty()) return;
    table::area& tm = data::open(s_, "tpt_mast");
    std::vector<platform::choice> rows;
    for (const auto& t : list) rows.push_back({platform::shown(t.name, tm)});
    platform::choice_list pick(prog(), "Transport Name ", rows, 0, this);
    const auto chosen = pick.choose();
    if (!chosen) return;
    // The choice rows were built in the order of `list`, so the chosen index fits both.
    const auto& t = list[size_t(*chosen)];
    u.tpt->setText(QString::fromStdString(t.name));
    // Stored straight in the totals because no box shows it; figures() carries it along until
    // save_only() puts it in the header.
    note_.totals.tptgst = t.gstin;
    return;
  }
  if (side::find_transporter(s_, text)) return;
  if (msg().ask("This Transport Not In List Want To Add in Master"))
    side::add_transporter(s_, text);
}

// Clearing the code also resets the commission and name. Otherwise the agent row finally stood on
// fills the boxes, whether it was found by code, by name or picked in the list.
void debinfo2::agent_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(u.agcode->text().toStdString());
  if (text.empty()) {
    u.agtcom->setText("0");
    u.agtcom->setEnabled(false);
    u.agname->clear();
    return;
  }
  table::area* ag = data::open_if_exists(s_, "agtmst");
  if (!ag) return;
  // Text that is no agent code is sought as a name; a search that runs off the end steps back to
  // the last agent, so the list opens on a row.
  if (!gst::find_agent(s_, text)) {
    data::set_order(*ag, "agt_name");
    ag->seek(value(text), true);
    if (ag->eof()) ag->go_bottom();
    if (prog().forms().has(common::names::agtlst)) {
      s_.select(ag->alias());
      prog().forms().open(common::names::agtlst, this,
                          common::search_args{"agt_name+' | '+agt_code", text});
    }
  }
  // Still at the end, as with an empty table: the box keeps what was typed.
  if (ag->eof()) return;
  u.agcode->setText(QString::fromStdString(base::alltrim(ag->get("agt_code").text())));
  u.agname->setText(platform::shown(ag->get("agt_name").text(), *ag).trimmed());
  u.agtcom->setEnabled(true);
  // Only a new note takes the master's rate; a modified one keeps the commission already in the
  // box. The column test covers an agtmst without agt_intt.
  if (note_.addmod == 1 && ag->column("agt_intt") >= 0)
    u.agtcom->setText(QString::fromStdString(ag->get("agt_intt").number().str(2)));
}

void debinfo2::ship_to_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(u.supcd->text().toStdString());
  if (text.empty()) {
    u.supnm->clear();
    return;
  }
  table::area& act = data::open(s_, "actmst");
  // Row 0 means the code was not found, and the account list then opens near the typed text.
  if (const uint32_t r = ledger::row_of_code(act, "act_code", text)) {
    act.go(r);
  } else {
    if (!prog().forms().has(common::names::actlst)) return;
    // The name order serves only the search and the list; act_code is put back before the end
    // test, so both ways out leave the table in code order.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(text)), true);
    prog().forms().open(common::names::actlst, this, text);
    data::set_order(act, "act_code");
    if (act.eof()) return;
  }
  u.supcd->setText(platform::shown(base::alltrim(act.text("am_code")), act));
  u.supnm->setText(platform::shown(base::alltrim(act.text("am_name")), act));
}

// Recalculates first, so a box whose leaving rule has not run yet still counts in what is posted.
void debinfo2::save_only() {
  // The figures as they stand, the net worked again.
  recalculate();
  note_.header["IM_TPTGST"] = value(note_.totals.tptgst);
  // saved_ and accept() come after the posting: if debpost2() throws, the form is neither marked
  // saved nor closed.
  debpost2(s_, ctx(), note_, &s_.select("purtmp"));
  saved_ = true;
  accept();
}

}  // namespace vemo::gst::notes
