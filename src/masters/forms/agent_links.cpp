/*
 * Lets the user edit account rows in a grid, in one form the agent of a party and in the other its
 * credit limit. Both forms open the account table in name order, narrow it with a filter, and show
 * it through party_rows, which must be reloaded whenever the filter changes. The table is shared
 * through the session, so both clear the filter in done(). In the agent form, leaving a code cell
 * writes the record directly and sets the written flag, which tells the row model not to store the
 * typed text over it.
 */
#include "masters/forms/agent_links.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

#include "base/text.h"
#include "data/open.h"
#include "masters/actinfo.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_agtlink.h"
#include "ui_ptylimit.h"

namespace vemo::masters {

using base::alltrim;
using table::value;

namespace {

table::area& accounts(table::session& s) {
  table::area& a = data::open(s, "actmst");
  data::set_order(a, "act_name");
  return a;
}

void lay_out_grid(platform::grid* g) {
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->fit_columns();
}

// An empty list has no cell to go to, but the grid still takes the focus.
void to_first(platform::grid* g, party_rows* rows, int column) {
  if (rows->row_total() > 0) g->setCurrentIndex(rows->index(0, column));
  g->setFocus();
}

}  // namespace

// "address" is no table column but is joined here from two. "12 Main Road" and "Near Park" give
// "12 Main Road Near Park"; if either is blank, the other stands without an extra space. A value
// that cannot be read shows as an empty cell.
QString party_rows::text(int row, const QString& field) const {
  if (field != "address") return area_rows::text(row, field);
  try {
    std::string t = alltrim(value_at(row, "am_add1").text());
    const std::string two = alltrim(value_at(row, "am_add2").text());
    if (!two.empty()) t.append(t.empty() ? "" : " ").append(two);
    return platform::shown(t, codepage());
  } catch (const std::exception&) {
    return {};
  }
}

// With written set, the record already holds its final values, so the typed text is dropped. The
// flag is used up here, so the next edit is stored normally. The whole row is announced as
// changed, because the agent name alters along with the code.
bool party_rows::set_text(int row, const QString& field, const QString& value) {
  if (written) {
    written = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
  }
  return area_rows::set_text(row, field, value);
}

// Returns nothing without a pop-up if there are no agents, and also if the list is left without a
// choice. The lines follow the order of all, so the chosen index finds its agent. The agtmst table
// must be open by then, as the result of find is used unchecked.
std::optional<agent> pick_agent(platform::program& prog, table::session& s, QWidget* caller) {
  const std::vector<agent> all = agents_by_name(s);
  if (all.empty()) return std::nullopt;
  std::vector<platform::choice> lines;
  for (const agent& a : all) lines.push_back({platform::shown(agent_line(a), *s.find("agtmst"))});
  platform::choice_list list(prog, "List of Agent ", lines, 0, caller);
  return platform::taken(list.choose(), all);
}

// --- agtlink

agtlink::agtlink(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), act_(accounts(s)), ui_(std::make_unique<Ui::agtlink>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.filter);
  act_.set_filter(linked_rows(""));
  act_.go_top();
  rows_ = new party_rows(act_, this);
  rows_->allow_edits(msg());
  std::vector<platform::grid_column> cols = {{"Party Name", "am_name", false, 30, {}},
                                             {"Address", "am_add1", false, 25, {}},
                                             {"Town", "am_town", false, 15, {}},
                                             {"Agt.Code", "am_agcode", true, 6,
                                              [this](int row, const QString& t, Qt::Key k) {
                                                // Esc skips the lookup, so leaving a cell that way
                                                // neither opens the agent list nor changes the link.
                                                if (k != Qt::Key_Escape) code_left(row, t);
                                                return true;
                                              }},
                                             {"Agent Name", "am_agname", false, 25, {}},
                                             {"Receipt Comm%", "ag_comrcpt", true, 8, {}},
                                             {"Sale  Comm%", "ag_comsale", true, 8, {}}};
  // A year whose account table lacks the receipt commission shows the others.
  std::erase_if(cols, [this](const platform::grid_column& c) {
    return act_.column(c.field.toStdString()) < 0;
  });
  u.list->bind(rows_, cols);
  lay_out_grid(u.list);
  field(u.filter, {.valid = [this](Qt::Key) { return filter_left(), true; }});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  // Column 3, counted from 0, is "Agt.Code", the first column to be edited.
  to_first(u.list, rows_, 3);
}

agtlink::~agtlink() = default;

// The rows are reloaded after the filter is set, since row numbers from the old filter no longer
// fit. The cursor then returns to the code column, unless nothing matches.
void agtlink::filter_left() {
  act_.set_filter(linked_rows(ui_->filter->text().toStdString()));
  act_.go_top();
  rows_->reload();
  if (rows_->row_total() > 0) ui_->list->setCurrentIndex(rows_->index(0, 3));
}

// Typing " a01 " looks up "A01". An unknown code opens the agent list, while an empty one skips
// both lookups and leaves a unset, which blanks the code and name below.
void agtlink::code_left(int row, const QString& typed) {
  const std::string code = alltrim(platform::stored(typed.toUpper(), act_));
  std::optional<agent> a;
  if (!code.empty()) {
    a = find_agent(s_, code);
    if (!a) a = pick_agent(prog(), s_, this);
  }
  // Moves to the record only after the lookup and pop-up are done, because replace writes to the
  // current record.
  if (!rows_->go(row)) return;
  if (!code.empty() && !a) {
    // Esc on the list: the party keeps its agent, the cell shows it again.
    rows_->written = true;
    return;
  }
  // Code and name are written together, so the name kept in the account always belongs to its
  // code.
  act_.replace({{"am_agcode", value(a ? a->code : "")}, {"am_agname", value(a ? a->name : "")}});
  rows_->written = true;
}

void agtlink::done(int r) {
  act_.clear_filter();
  form::done(r);
}

// --- ptylimit

ptylimit::ptylimit(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), act_(accounts(s)), ui_(std::make_unique<Ui::ptylimit>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  act_.set_filter(limit_rows(choice_));
  act_.go_top();
  rows_ = new party_rows(act_, this);
  rows_->allow_edits(msg());
  u.list->bind(rows_, {{"Party Name", "am_name", false, 30, {}},
                       {"Address", "address", false, 30, {}},
                       {"Town", "am_town", false, 15, {}},
                       {"Credit Limit Rs.", "am_crlimit", true, 14, {}}});
  lay_out_grid(u.list);
  on_click(u.optall, [this] { choose(limit_choice::all); });
  on_click(u.optagent, [this] { choose(limit_choice::agent); });
  on_click(u.optgroup, [this] { choose(limit_choice::group); });
  // Save and Esc take the same way out, through reject() to done().
  on_click(u.save, [this] { reject(); });
  set_cancel(u.save);
  show_choice();
}

ptylimit::~ptylimit() = default;

// The new choice is built in next and reaches choice_ only when complete, so leaving a pop-up
// keeps the previous list.
void ptylimit::choose(limit_choice::kind by) {
  limit_choice next{by, {}, {}};
  if (by == limit_choice::agent) {
    const auto a = pick_agent(prog(), s_, this);
    // The click has already moved the radio button; show_choice puts it back on the choice still
    // in force.
    if (!a) return show_choice();
    next.code = a->code;
    next.name = a->name;
  } else if (by == limit_choice::group) {
    const std::vector<std::string> groups = party_groups(s_);
    std::vector<platform::choice> lines;
    for (const std::string& g : groups)
      lines.push_back({platform::shown(base::padr(g, 30), *s_.find("gp_mast"))});
    platform::choice_list list(prog(), "List of Group ", lines, 0, this);
    const auto at = list.choose();
    if (!at || groups.empty()) return show_choice();
    // Taken from groups rather than from the padded line, so no trailing blanks get into the
    // choice.
    next.name = groups[static_cast<size_t>(*at)];
  }
  choice_ = next;
  show_choice();
}

// Brings the button, heading, filter and rows into line with choice_, and so serves for the first
// display, a new choice and an abandoned one.
void ptylimit::show_choice() {
  auto& u = *ui_;
  // Indexed by choice_.by, so the order here must follow the values of limit_choice::kind.
  QRadioButton* on[] = {u.optall, u.optagent, u.optgroup};
  on[choice_.by]->setChecked(true);
  u.heading->setText(platform::shown(choice_.heading(), act_));
  act_.set_filter(limit_rows(choice_));
  act_.go_top();
  rows_->reload();
  to_first(u.list, rows_, 3);
}

// The limit filter must not stay on the shared account table after the form ends.
void ptylimit::done(int r) {
  act_.clear_filter();
  form::done(r);
}

}  // namespace vemo::masters
