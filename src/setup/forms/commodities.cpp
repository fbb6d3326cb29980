/*
 * Runs three screens around the table `trade` and its cursor `tmpcomm`: a pick list, a form that
 * adds and renames, and a grid that links items to commodities. The list returns its choice as the
 * current row of `tmpcomm`, so callers read that row right after it closes, and end of table means
 * no choice. The cursor is a copy, so it has to be rebuilt with make_tmpcomm before changes to
 * `trade` show in it. The grid writes the chosen code and name straight into the `items` row.
 */
#include "setup/forms/commodities.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "common/picklist.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/commodities.h"
#include "setup/names.h"
#include "ui_addcomm.h"
#include "ui_commlink.h"
#include "ui_commlst.h"

namespace vemo::setup {

using table::value;

namespace {

// Any value other than "C", blank included, means the list is ordered by trade name.
bool by_commodity(const runtime::context& c) { return c.year.srch_comm == "C"; }

common::picklist_def commodity_search(bool commodity) {
  common::picklist_def d;
  d.name_tag = commodity ? "comm_name" : "trad_name";
  return d;
}

std::string trimmed_text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

// --- commlst

commlst::commlst(platform::program& prog, table::session& s, const std::string& start_text,
                 QWidget* parent)
    : pick_form(prog, s, {.table = "tmpcomm", .master = names::addcomm}, parent),
      ui_(std::make_unique<Ui::commlst>()) {
  ui_->setupUi(this);
  // `stamp` is consulted only while the year context holds no order yet; afterwards the context
  // value serves each new list. `tmpcomm` is selected again before the list opens.
  if (ctx().year.srch_comm.empty()) {
    if (s_.find("stamp") || data::open_if_exists(s_, "stamp"))
      ctx().year.srch_comm = data::setting(s_, "stamp", "srch_comm");
    s_.select("tmpcomm");
  }
  const bool commodity = by_commodity(ctx());
  ui_->by_commodity->setChecked(commodity);
  ui_->by_trade->setChecked(!commodity);
  // clicked comes only from the button the user presses. toggled would fire for both buttons of
  // the pair and rebuild the list twice.
  on(ui_->by_commodity, &QRadioButton::clicked, [this](bool) { set_order(true); });
  on(ui_->by_trade, &QRadioButton::clicked, [this](bool) { set_order(false); });
  reopen(start_text);
}

commlst::~commlst() = default;

// Reads the order from the context, so a change must be stored there first. The last argument of
// start, counted from 0, names the column that fits the order: 1 is Commodity Name, 3 is Trade
// Name.
void commlst::reopen(const std::string& text) {
  const bool commodity = by_commodity(ctx());
  open_list(commodity_search(commodity), common::search_mode::prefix, text);
  start(std::make_unique<platform::area_rows>(a_, rows()), ui_->list, ui_->search, ui_->create,
        ui_->exit,
        {{"Comm.Code", "comm_code", false, 7},
         {"Commodity Name", "comm_name", false, 40},
         {"Trade.Code", "trad_code", false, 7},
         {"Trade Name", "trad_name", false, 40}},
        commodity ? 1 : 3);
  ready();
}

void commlst::set_order(bool commodity) {
  const std::string m = commodity ? "C" : "T";
  // The order is kept in `stamp` for later runs when that table and its column exist; an empty
  // `stamp` gets a row first. The context below is set in any case, so the change works for this
  // run even without the table.
  if (table::area* stamp = data::open_if_exists(s_, "stamp")) {
    stamp->go_top();
    if (stamp->eof()) stamp->append_blank();
    if (stamp->column("srch_comm") >= 0) stamp->replace("srch_comm", value(m));
  }
  ctx().year.srch_comm = m;
  s_.select("tmpcomm");
  // The old rows are let go before reopen binds new ones. The search starts empty again, as text
  // typed for one name column does not suit the other.
  list_->release();
  reopen("");
}

void commlst::open_master() {
  if (!prog().forms().has(names::addcomm)) return;
  // The cursor is refilled once the master form has closed, because what was added or renamed
  // there went into `trade` only.
  suspend_and([this] {
    prog().forms().open(names::addcomm, this);
    make_tmpcomm(s_);
  });
  list_->release();
  reopen("");
}

// --- addcomm

addcomm::addcomm(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::addcomm>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.trad_code, u.trad_name, u.comm_name}) platform::upper_as_typed(e);
  u.trad_code->setMaxLength(6);
  u.trad_name->setMaxLength(50);
  u.comm_name->setMaxLength(50);
  // Read once as the form opens, so a trade first entered during this sitting is not offered until
  // the form is opened again. Without `trade` the list stays empty.
  if (table::area* trade = open_trade(s_)) trades_ = trades(*trade);
  // Leaving the trade code offers the trade list only while adding, and not on Esc. The field is
  // never refused, so a new trade can be typed by hand.
  field(u.trad_code, {[this](Qt::Key k) {
                        if (state_ == state::adding && k != Qt::Key_Escape) pick_trade();
                        return true;
                      },
                      {},
                      true});
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.save, [this] { save(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  set_state(state::idle);
}

addcomm::~addcomm() = default;

// The trade code opens for adding only, because a rename leaves it as it is. Going idle also
// clears the texts and editing_code_, so save has to finish with them before it calls this.
void addcomm::set_state(state st) {
  state_ = st;
  auto& u = *ui_;
  const bool open = st != state::idle;
  u.trad_code->setEnabled(st == state::adding);
  u.trad_name->setEnabled(open);
  u.comm_name->setEnabled(open);
  u.save->setEnabled(open);
  if (!open) {
    for (QLineEdit* e : {u.trad_code, u.trad_name, u.comm_name}) e->clear();
    editing_code_.clear();
    u.add->setFocus();
  }
}

void addcomm::add() {
  set_state(state::adding);
  ui_->trad_code->setFocus();
}

void addcomm::pick_trade() {
  std::vector<platform::choice> lines;
  // Lines show at most 35 characters of the name, but the index taken leads back to trades_, so
  // the full name and its code are filled in.
  for (const auto& [code, name] : trades_)
    lines.push_back({QString::fromStdString(name.substr(0, 35))});
  // With no trades known there is nothing to pick, and code and name are typed in.
  if (lines.empty()) return;
  platform::choice_list pick(prog(), "Trade List", std::move(lines), 0, this);
  if (auto taken = pick.choose()) {
    const auto& t = trades_[static_cast<size_t>(*taken)];
    ui_->trad_code->setText(QString::fromStdString(t.first));
    ui_->trad_name->setText(QString::fromStdString(t.second));
  }
}

void addcomm::edit() {
  // The cursor is built afresh so that the list shows earlier saves of this form.
  if (!make_tmpcomm(s_)) {
    msg().alert(missing_trade, "");
    return;
  }
  std::string none;
  prog().forms().open(names::commlst, this, none);
  table::area& tmp = *s_.find("tmpcomm");
  if (tmp.eof()) return;
  set_state(state::editing);
  auto& u = *ui_;
  u.trad_code->setText(platform::shown(tmp.get("trad_code").text(), tmp).trimmed());
  u.trad_name->setText(platform::shown(tmp.get("trad_name").text(), tmp).trimmed());
  u.comm_name->setText(platform::shown(tmp.get("comm_name").text(), tmp).trimmed());
  // The form has no field for the commodity code, so it is held here for save to find the row by.
  editing_code_ = base::alltrim(tmp.get("comm_code").text());
  u.comm_name->setFocus();
}

void addcomm::save() {
  auto& u = *ui_;
  // Checked before any table is opened; the form keeps its state and texts so that the user can
  // complete them.
  if (trimmed_text(u.trad_name).empty() || trimmed_text(u.comm_name).empty()) {
    msg().alert(empty_text, "");
    return;
  }
  table::area* trade = open_trade(s_);
  if (!trade) {
    msg().alert(missing_trade, "");
    return;
  }
  // The fields hold Unicode, so the texts are converted to the table's code page before they are
  // stored.
  const base::codepage cp = platform::codepage_of(*trade);
  const std::string tn = platform::stored(u.trad_name->text(), cp);
  const std::string cn = platform::stored(u.comm_name->text(), cp);
  if (state_ == state::adding) {
    // When the codes have run out, the form stays in adding with its texts intact.
    if (!add_commodity(*trade, platform::stored(u.trad_code->text(), cp), tn, cn)) {
      msg().alert(codes_exhausted, "");
      return;
    }
  } else if (state_ == state::editing) {
    rename_commodity(*trade, editing_code_, tn, cn);
  }
  set_state(state::idle);
}

// --- commlink

commlink_rows::commlink_rows(table::area& a, commlink& f) : area_rows(a), f_(f) {}

// Sends an edited code through code_left, which may fill the commodity name and further rows as
// well. No key is known at this point, hence the 0; code_left learns of Enter from checking_
// instead.
bool commlink_rows::set_text(int row, const QString& field, const QString& text) {
  if (field != "item_comcd") return area_rows::set_text(row, field, text);
  return f_.code_left(row, text, Qt::Key(0));
}

commlink::commlink(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      items_(data::open(s, "items")),
      ui_(std::make_unique<Ui::commlink>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // A missing `trade` is reported, yet the item grid still opens.
  if (!make_tmpcomm(s_)) msg().alert(missing_trade, "");
  s_.select("items");
  data::set_order(items_, "item_desc");
  show_items();
  on_click(ui_->all_group, [this] { all_groups(); });
  on_click(ui_->selective, [this] { selective_group(); });
  on_click(ui_->close, [this] { accept(); });
  set_cancel(ui_->close);
}

// The items area belongs to the session and outlives this form, so the filter must go or later
// users of `items` would see only part of it.
commlink::~commlink() { items_.clear_filter(); }

void commlink::show_items() {
  // The filter captures a copy of the group, so it depends neither on this form nor on later
  // changes of group_.
  const std::string group = group_;
  items_.set_filter([group](const table::area& a) {
    // Hides items whose description begins with a lower-case a, in the full view too: "abc" is
    // left out, "Abc" stays. An empty group lets all others through.
    if (base::ltrim(a.get("item_desc").text()).starts_with('a')) return false;
    return group.empty() || base::alltrim(a.get("item_grpcd").text()) == group;
  });
  rows_ = std::make_unique<commlink_rows>(items_, *this);
  rows_->allow_edits(msg());
  std::vector<platform::grid_column> cols = {{"Code", "item_code", false, 8},
                                             {"Item Name", "item_desc", false, 40},
                                             {"Item Group", "item_grpnm", false, 20},
                                             {"Comm_Code", "item_comcd", true, 8},
                                             {"Commodity Name", "item_comnm", false, 40}};
  // Notes whether the cell was left by Enter, since only then does code_left look the code up. The
  // check itself accepts any text.
  cols[3].valid = [this](int, const QString&, Qt::Key k) {
    checking_ = k == Qt::Key_Return || k == Qt::Key_Enter;
    return true;
  };
  ui_->list->bind(rows_.get(), std::move(cols));
  // Starts on column 3, the commodity code, the one column open to editing.
  ui_->list->setCurrentIndex(rows_->index(0, 3));
  ui_->list->setFocus();
}

void commlink::all_groups() {
  group_.clear();
  show_items();
}

void commlink::selective_group() {
  table::area& grp = data::open(s_, "grp_mst");
  data::set_order(grp, "group_name");
  // If the group list form is not registered, the first group is the one taken. At end of table
  // the earlier group stays in force.
  grp.go_top();
  if (prog().forms().has(common::names::grplst))
    {
      common::search_args a{"group_name", ""};
      prog().forms().open(common::names::grplst, this, a);
    }
  if (!grp.eof()) group_ = base::alltrim(grp.get("group_code").text());
  s_.select("items");
  show_items();
}

bool commlink::code_left(int row, const QString& text, Qt::Key) {
  // The flag is used up at once, so one Enter cannot count for a later edit that reaches here by
  // another way.
  const bool by_enter = checking_;
  checking_ = false;
  if (!rows_->go(row)) return false;
  const base::codepage cp = rows_->codepage();
  std::string code = base::alltrim(platform::stored(text, cp));
  // Left by another key, the code is stored as typed, without look-up, and the commodity name is
  // not touched.
  if (!by_enter) {
    items_.replace("item_comcd", value(code));
    rows_->refresh();
    return true;
  }
  // "00" repeats the last commodity upwards. With row 2 filled, rows 3 and 4 empty and "00" typed
  // in row 5, rows 5, 4 and 3 take it. If none has been stored since the form opened, the emptied
  // code falls through to the pick list.
  if (code == "00") {
    code.clear();
    items_.replace("item_comcd", value(""));
    if (last_) {
      // All rows are examined before the first write, so the rows to fill are settled by what the
      // grid held beforehand.
      std::vector<bool> has;
      for (int i = 0; i < rows_->row_total(); ++i)
        has.push_back(!rows_->text(i, "item_comcd").trimmed().isEmpty());
      for (int r : fill_up_rows(row, has)) {
        // Each write goes to the current row of `items`, so the grid row is made current first;
        // after the loop the edited row becomes current again.
        rows_->go(r);
        items_.replace({{"item_comcd", value(last_->first)}, {"item_comnm", value(last_->second)}});
      }
      rows_->go(row);
      rows_->refresh();
      return true;
    }
  }
  table::area* trade = open_trade(s_);
  std::pair<std::string, std::string> taken;
  // An exact code is taken without asking, and find_commodity leaves `trade` on its row. Anything
  // else, blank included, opens the list with the typed text as its search.
  if (trade && !code.empty() && find_commodity(*trade, code)) {
    taken = {base::alltrim(trade->get("comm_code").text()),
             base::alltrim(trade->get("comm_name").text())};
  } else if (s_.find("tmpcomm") && prog().forms().has(names::commlst)) {
    prog().forms().open(names::commlst, this, code);
    table::area& tmp = *s_.find("tmpcomm");
    if (!tmp.eof())
      taken = {base::alltrim(tmp.get("comm_code").text()),
               base::alltrim(tmp.get("comm_name").text())};
  }
  s_.select("items");
  // Returns to the edited row before writing, as the list may have been open in between. If
  // nothing was taken, the pair is empty and both fields are cleared.
  rows_->go(row);
  items_.replace({{"item_comcd", value(taken.first)}, {"item_comnm", value(taken.second)}});
  // Remembered for the next "00".
  last_ = taken;
  rows_->refresh();
  return true;
}

}  // namespace vemo::setup
