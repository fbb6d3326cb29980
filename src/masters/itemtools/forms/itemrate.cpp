/*
 * Shows the filtered `items` table as an editable grid and runs the tools that work on the items
 * in view. The grid, the cell rules and the tools share one table area and its record pointer, so
 * a method moves to its row before reading or writing, and selects `items` again after work that
 * may have selected another table. A cell rule can store a value itself and raise `written`, which
 * makes the row model skip the grid's own store that follows. After a change the rows are
 * reloaded, or `initialise` applies the filter and order again.
 */
#include "masters/itemtools/forms/itemrate.h"

#include "masters/itemtools/forms/dialogs.h"

#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <map>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "masters/item.h"
#include "masters/itemtools/bulk.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/year_tools.h"
#include "masters/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/message_line.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "platform/report_xlsx.h"
#include "ui_itemrate.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::value;

// "desc" is no field of the table but the name and size joined by one space: "SOAP" and "100G"
// show as "SOAP 100G". If either value cannot be read the cell is shown empty, so the exception
// does not reach the grid.
QString item_rows::text(int row, const QString& field) const {
  if (field != "desc") return area_rows::text(row, field);
  try {
    std::string t = base::alltrim(value_at(row, "item_desc").text());
    t.append(" ").append(base::alltrim(value_at(row, "item_size").text()));
    return platform::shown(t, codepage());
  } catch (const std::exception&) {
    return {};
  }
}

// The flag works once. When a rule has already stored the cell, writing the typed text again would
// undo its conversion, for example put "yes" over the "Y" kept for the hide field. The call then
// only announces the whole row as changed, since a rule may have set other columns too.
bool item_rows::set_text(int row, const QString& field, const QString& value) {
  if (written) {
    written = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
  }
  return area_rows::set_text(row, field, value);
}

itemrate::itemrate(platform::program& program, table::session& s, QWidget* parent)
    : form(program, parent),
      s_(s),
      items_(data::open(s, "items")),
      ui_(std::make_unique<Ui::itemrate>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  for (const char* t : {"setup", "printset", "grp_mst"}) data::open_if_exists(s_, t);
  // Opening the side tables can change the selected area, so `items` is selected again.
  s_.select("items");
  // The lock turns both opening stock columns read only and hides the stock transfer button, which
  // would write the same figures.
  op_lock_ = data::setting(s_, "setup", "op_it_lock") == "Y";
  const std::string ly = last_year_label(ctx().year.org_fy);
  u.stktrf->setText(u.stktrf->text() + QString::fromStdString(ly));
  u.updtmas->setText(u.updtmas->text() + QString::fromStdString(ly));
  u.stktrf->setVisible(base::alltrim(ctx().company.org_stk) == "Y" && !op_lock_);
  rows_ = new item_rows(items_, this);
  rows_->allow_edits(msg());
  // Turns a member function into a cell rule: it runs on any key but Escape and always lets the
  // cell be left. Rules that must be able to refuse, such as the HSN one, are written out instead.
  auto rule = [this](void (itemrate::*f)(int, const QString&)) {
    return [this, f](int row, const QString& t, Qt::Key k) {
      if (k != Qt::Key_Escape) (this->*f)(row, t);
      return true;
    };
  };
  // Headings and field numbers part ways in the rates: "Rate4" shows `item_rate5`, while
  // `item_rate4` is the purchase rate that `purrate_left` and `opval_left` work with.
  u.list->bind(
      rows_,
      {{"Code", "item_code", false, 5, {}},
       {"Short", "item_short", true, 8, {}},
       {"Item Description", "desc", false, 30, {}},
       {"Group", "item_grpnm", true, 15, rule(&itemrate::group_left)},
       {"HSN Code", "hsn", true, 9,
        [this](int row, const QString& t, Qt::Key k) {
          return k == Qt::Key_Escape || hsn_left(row, t);
        }},
       {"Unit", "item_unit", true, 5, rule(&itemrate::unit_left)},
       {"Remarks", "item_rem", true, 12,
        [this](int row, const QString& t, Qt::Key) { return store(row, "item_rem", t.toUpper()); }},
       {"Packing", "item_pack", true, 7, {}},
       {"SGST%", "sgst", true, 6, rule(&itemrate::sgst_left)},
       {"CGST%", "cgst", true, 6, {}},
       {"IGST%", "igst", true, 6, {}},
       {"Adl.Cess", "adl_tax", true, 6, {}},
       {"M.R.P.", "item_mrp", true, 8, {}},
       {"Rate1", "item_rate", true, 8, {}},
       {"Rate2", "item_rate2", true, 8, {}},
       {"Rate3", "item_rate3", true, 8, {}},
       {"Rate4", "item_rate5", true, 8, {}},
       {"Purc.Rate", "item_rate4", true, 8, rule(&itemrate::purrate_left)},
       {"Op.Stk", "item_oqty", !op_lock_, 8, {}},
       {"OP.Stk.Value", "item_opval", !op_lock_, 10, rule(&itemrate::opval_left)},
       {"CD%", "item_cd", true, 5, {}},
       {"TD%", "item_td", true, 5, {}},
       {"Hide(YN)", "item_hide", true, 4,
        [this](int row, const QString& t, Qt::Key) {
          // Only the first letter is kept, in upper case, so "yes" is stored as "Y".
          return store(row, "item_hide", t.left(1).toUpper());
        }},
       {"VAT%", "item_tax", true, 5, {}}});
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  on_click(u.allgrp, [this] { all_groups(); });
  on_click(u.selgrp, [this] { selective_group(); });
  // Both order buttons call the same method, which reads from `codewise` which order is wanted.
  on_click(u.namewise, [this] { initialise(); });
  on_click(u.codewise, [this] { initialise(); });
  on_click(u.validhsn, [this] { validate_hsn(); });
  on_click(u.stktrf, [this] { stock_transfer(); });
  on_click(u.updtmas, [this] { update_master(); });
  on_click(u.preview, [this] { preview(); });
  on_click(u.bulk, [this] {
    itembulk(prog(), s_, this).launch();
    // The fill can change HSN codes and rates that the filter tests, so the filter is applied
    // again and not just the rows reloaded.
    initialise();
  });
  on_click(u.filterhsn, [this] {
    fillhsn d(prog(), this);
    d.launch();
    // The choice is copied whatever way the dialog ended. Closing it with nothing entered
    // therefore clears the HSN and rate conditions, while a chosen group stays in force.
    filter_.hsncd = d.hsncd;
    filter_.gstrt = d.gstrt;
    initialise();
  });
  on_click(u.plist, [this] {
    plist(prog(), s_, this).launch();
    rows_->reload();
  });
  on_click(u.chgrate, [this] {
    chgrate(prog(), s_, this).launch();
    rows_->reload();
  });
  bind(QKeyCombination(Qt::Key_F1), [this] {
    if (!prog().forms().has(common::names::itemlst)) return;
    prog().forms().open(common::names::itemlst, this, std::string());
    rows_->reload();
    // The item list may leave `items` on another record, and the grid follows it. The row is
    // negative when that record is not among the rows in view, and the current cell then stays.
    const int at = rows_->row_of(items_.recno());
    if (at >= 0) ui_->list->setCurrentIndex(rows_->index(at, 1));
  });
  bind(QKeyCombination(Qt::Key_F9), [this] { delete_item(); });
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_G), [this] {
    chggst(prog(), s_, this).launch();
    rows_->reload();
  });
  initialise();
}

itemrate::~itemrate() = default;

void itemrate::initialise() {
  apply_filter(items_, filter_, ui_->codewise->isChecked());
  rows_->reload();
  // Column 1, "Short", is the first one that can be edited.
  if (rows_->row_total() > 0) ui_->list->setCurrentIndex(rows_->index(0, 1));
  ui_->list->setFocus();
}

void itemrate::preview() {
  // The codes in view, in the grid's order.
  std::vector<std::string> codes;
  // The order is noted first, since `tmpitem` is filled in an order of its own and the print
  // should match the grid.
  for (items_.go_top(); !items_.eof(); items_.skip()) codes.push_back(text_of(items_, "item_code"));
  table::area& tmp = fill_tmpitem(s_, items_);
  std::map<std::string, table::row> rows;
  // The rows are copied out before `zap` empties the cursor, then appended again in grid order. If
  // the grid shows B, A and the cursor held A, B, the cursor ends as B, A. A code with no row in
  // the cursor is left out.
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) rows.emplace(text_of(tmp, "itm_code"), tmp.scatter());
  tmp.zap();
  for (const std::string& c : codes)
    if (auto it = rows.find(c); it != rows.end()) {
      tmp.append_blank();
      tmp.gather(it->second);
    }
  const std::string folder = platform::layout_folder();
  const std::optional<std::string> file = platform::find_layout(folder, "itemprn");
  if (!file) throw base::failure("Report layout itemprn is not found in " + folder);
  platform::report_input in;
  in.cursor = &tmp;
  in.codepage = platform::codepage_of(items_);
  tmp.go_top();
  // The document is built while `tmpitem` is still open; the preview at the end needs only the
  // document, so the cursor can be closed before it.
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  // The workbook is written in addition to the preview, from the same reordered cursor.
  if (ui_->xls->isChecked()) {
    const std::filesystem::path out = base::to_host(pricelist_xlsx);
    std::filesystem::create_directories(out.parent_path());
    platform::write_cursor_xlsx(tmp, out.string(), "Sheet1", platform::codepage_of(items_));
  }
  s_.close("tmpitem");
  s_.select("items");
  // The loop over the codes left `items` at its end, so the filter, the rows and the current cell
  // are set up again.
  initialise();
  platform::preview_report(doc, "itemprn", this, false);
}

void itemrate::all_groups() {
  // Resets the whole filter, so an HSN or rate condition goes together with the group.
  filter_ = {};
  initialise();
}

namespace {

// The groups of `grp_mst` in name order: code and name.
std::vector<std::pair<std::string, std::string>> groups_by_name(table::session& s) {
  std::vector<std::pair<std::string, std::string>> out;
  table::area* g = data::open_if_exists(s, "grp_mst");
  if (!g) return out;
  // Walks by record number and skips deleted records itself; the name order comes from the sort
  // below. A missing table gives an empty list.
  for (uint32_t r = 1; r <= g->reccount(); ++r) {
    g->go(r);
    if (!g->deleted()) out.emplace_back(text_of(*g, "group_code"), text_of(*g, "group_name"));
  }
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return out;
}

std::optional<std::pair<std::string, std::string>> pick_group(platform::program& prog,
                                                              table::session& s, QWidget* caller,
                                                              const QString& title) {
  const auto groups = groups_by_name(s);
  std::vector<platform::choice> lines;
  // `grp_mst` is certain to be open here: the loop body runs only when `groups_by_name` found the
  // table and read groups from it.
  for (const auto& g : groups) lines.push_back({platform::shown(g.second, *s.find("grp_mst"))});
  platform::choice_list list(prog, title, lines, 0, caller);
  const auto at = list.choose();
  // Leaving the list without a choice, or an index outside it, gives no group.
  if (!at || *at < 0 || *at >= static_cast<int>(groups.size())) return std::nullopt;
  return groups[static_cast<size_t>(*at)];
}

}  // namespace

void itemrate::selective_group() {
  const auto g = pick_group(prog(), s_, this, "Selective Group");
  s_.select("items");
  // The old filter is dropped before the choice is looked at, so leaving the list without a group
  // shows all items.
  filter_ = {};
  if (g) filter_.grpcd = g->first;
  initialise();
}

bool itemrate::store(int row, const char* field, const QString& typed) {
  // The call names `area_rows` to go past the override in `item_rows`, which would take the flag
  // as a sign to store nothing. The flag is raised only after a successful store, so a failed one
  // is left to the grid.
  if (!rows_->area_rows::set_text(row, field, typed)) return false;
  rows_->written = true;
  return true;
}

bool itemrate::hsn_left(int row, const QString& typed) {
  const std::string t = platform::stored(typed, items_);
  switch (classify_hsn(t)) {
    case hsn_typed::refused:
      msg().box(wrong_hsn_length, "", runtime::buttons::ok);
      return false;
    case hsn_typed::fill:
      if (!rows_->go(row)) return true;
      // Uses the code last typed in this grid, which the `code` case below remembers in `fill_`.
      // Other rows change as well, so the whole grid is refreshed and not one row.
      fill_hsn_upwards(items_, fill_);
      rows_->written = true;
      rows_->refresh();
      return true;
    case hsn_typed::code:
      // Only remembers the code; `written` stays down, so the grid stores the typed text in the
      // usual way.
      fill_ = base::alltrim(t);
      return true;
    case hsn_typed::empty:
      return true;
  }
  return true;
}

void itemrate::group_left(int row, const QString& typed) {
  if (!store(row, "item_grpnm", typed) || !rows_->go(row)) return;
  // The name is stored before the lookup, which reads it from the record. A true result brings up
  // the group list; leaving that list without a choice keeps the name as typed.
  if (itemtools::group_left(s_, items_)) {
    const auto g = pick_group(prog(), s_, this, "Group Master");
    s_.select("items");
    // Showing the list reads through other tables and hands control to the user, so the row is
    // found again before the group is written to it.
    rows_->go(row);
    if (g) take_group(items_, g->first, g->second);
  }
}

void itemrate::unit_left(int row, const QString& typed) {
  // A typed unit is accepted as it is; the list appears only for an empty cell. Without a choice
  // the empty value goes to the grid's own store.
  if (!base::alltrim(typed.toStdString()).empty()) return;
  const auto& units = unit_list();
  std::vector<platform::choice> lines;
  for (const std::string& l : units) lines.push_back({QString::fromStdString(l)});
  platform::choice_list list(prog(), "List of Unit AS List Given By GST Council) ", lines, 0, this);
  const auto at = list.choose();
  if (!at || !rows_->go(row)) return;
  take_unit(items_, units[static_cast<size_t>(*at)]);
  rows_->written = true;
}

void itemrate::sgst_left(int row, const QString& typed) {
  if (!store(row, "sgst", typed) || !rows_->go(row)) return;
  // The typed rate is stored first and read back, so the split works on the number as the field
  // holds it. The CGST and IGST cells change too, hence the row refresh.
  const from_sgst r = split_sgst(number_of(items_, "sgst"));
  items_.replace({{"cgst", value(r.cgst)}, {"igst", value(r.igst)}});
  rows_->refresh_row(row);
}

void itemrate::purrate_left(int row, const QString& typed) {
  if (!store(row, "item_rate4", typed) || !rows_->go(row)) return;
  // The purchase rate and the opening value complete each other through the opening quantity: this
  // rule may set the value, and `opval_left` may set the rate. An empty result means the other
  // field is left alone.
  if (auto v =
          complete_opening_value(number_of(items_, "item_oqty"), number_of(items_, "item_rate4"),
                                 number_of(items_, "item_opval")))
    items_.replace("item_opval", value(*v));
  rows_->refresh_row(row);
}

void itemrate::opval_left(int row, const QString& typed) {
  if (!store(row, "item_opval", typed) || !rows_->go(row)) return;
  if (auto v =
          complete_purchase_rate(number_of(items_, "item_oqty"), number_of(items_, "item_opval"),
                                 number_of(items_, "item_rate4")))
    items_.replace("item_rate4", value(*v));
  rows_->refresh_row(row);
}

void itemrate::validate_hsn() {
  const hsn_result r = check_hsn(s_, items_);
  s_.select("items");
  // A message is the whole answer when there is one; otherwise the findings are shown in the form
  // "err".
  if (r.message)
    msg().box(*r.message, "", runtime::buttons::ok);
  else
    prog().forms().open("err", this);
}

namespace {

// The program's messages with the transient message line taken down before
// each message or question, so that it hides none of them.
class line_clear_messages : public runtime::messages {
 public:
  // Keeps a reference only, so the wrapped messages must outlive this object; `year_tool` creates
  // it on the stack for one call.
  explicit line_clear_messages(runtime::messages& m) : m_(m) {}
  void alert(std::string_view line1, std::string_view line2) override {
    m_.wait_done();
    m_.alert(line1, line2);
  }
  void wait(std::string_view text) override { m_.wait(text); }
  void wait_done() override { m_.wait_done(); }
  void notice(std::string_view text, std::chrono::milliseconds shown_for) override {
    m_.notice(text, shown_for);
  }

 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    // Goes through the public `box` of the wrapped object, because `show_box` is protected there.
    m_.wait_done();
    return m_.box(text, title, set, sign, preselected);
  }

 private:
  runtime::messages& m_;
};

}  // namespace

bool itemrate::year_tool(bool transfer) {
  const std::string ly = last_year_label(ctx().year.org_fy);
  if (!msg().ask("Are You Sure to Transfer Opening Stock From " + ly)) return false;
  std::string folder;
  const std::string fy = base::alltrim(ctx().year.org_fy);
  // The folder is the company code and the first four characters of last year's label: code "01"
  // and a label starting with 2022 give "01\2022\". A year text shorter than four characters
  // leaves it empty, and an empty label also passes an empty folder on.
  if (fy.size() >= 4)
    folder = base::alltrim(ctx().company.org_code) + "\\" + ly.substr(0, 4) + "\\";
  line_clear_messages asked(msg());
  const base::codepage cp = platform::codepage_of(items_);
  const year_result r = carry_from_last_year(
      s_, ly.empty() ? std::string() : folder, transfer ? year_tool::transfer : year_tool::update,
      asked, [line = platform::message_line(prog()), cp](std::string_view t) {
        line(platform::shown(t, cp).toStdString());
      });
  msg().wait_done();
  s_.select("items");
  // A refused run ends before the created entries are collected. Two or more entries also open the
  // display form; with fewer, `fill_cb` still runs but no form appears.
  if (r.refused) return false;
  fill_cb(s_, r.created);
  s_.select("items");
  if (r.created.size() >= 2) prog().forms().open("cbdisplay", this);
  s_.select("items");
  return true;
}

void itemrate::stock_transfer() {
  // The grid closes only after a transfer that went through; after No or a refusal it stays open.
  if (year_tool(true)) accept();
}

void itemrate::update_master() {
  year_tool(false);
  // Runs whatever the outcome, since the tool may have moved the record pointer even without
  // changing an item.
  initialise();
}

void itemrate::delete_item() {
  const int row = ui_->list->currentIndex().row();
  if (!rows_->go(row)) return;
  if (!msg().ask("Are You Sure To Delete Item ", "", runtime::choice::no)) return;
  if (auto r = delitem_refusal(s_, items_)) {
    s_.select("items");
    msg().box(*r, "", runtime::buttons::ok);
    return;
  }
  s_.select("items");
  // The refusal check may move the pointer of `items`, so the row is found again; otherwise
  // `delete_row` could mark a different item.
  rows_->go(row);
  items_.delete_row();
  rows_->reload();
}

void itemrate::done(int r) {
  // Accept and reject both end in `done`, so the filter is lifted on either way out and later
  // users of the shared `items` area see all its records.
  items_.clear_filter();
  form::done(r);
}

}  // namespace vemo::masters::itemtools
