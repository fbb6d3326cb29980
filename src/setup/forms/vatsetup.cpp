/*
 * Edits the VAT-era tax rows in a grid with a filter by kind and an edit switch. When a cell is
 * left, valid() checks the text and notes the key used, and vat_rows::set_text then stores it,
 * looking up accounts, groups or commodities where the column calls for it. Lookups can select
 * other tables, so the form selects its own again after them and goes back to its row before
 * writing. show_current() describes the row under the grid and has to be called after each change
 * of row or content.
 */
#include "setup/forms/vatsetup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "base/text.h"
#include "platform/forms/table_text.h"
#include "setup/commodities.h"
#include "setup/forms/account_field.h"
#include "setup/forms/categories.h"
#include "setup/forms/tax_grid.h"
#include "setup/gstsetup.h"
#include "setup/names.h"
#include "ui_vatsetup.h"

namespace vemo::setup {

using table::value;

namespace {

// Name columns are not editable, because they are filled from the code beside them.
constexpr tax_column columns[] = {
    {"Code", "ac_code", true},       {"A/c Name", "ac_name", false},
    {"Type", "type", true},          {"Tax%", "vat_rate", true},
    {"Tax A/c", "vat_code", true},   {"Tax A/c Name", "vat_acname", false},
    {"Schg%", "sur_per", true},      {"Sur_ac", "sur_ac", true},
    {"Sur_name", "sur_nm", false},   {"Group", "group", true},
    {"Info", "info", true},          {"Tax_incl", "tax_incl", true},
    {"Form", "form", true},          {"R/Off Vat", "ro_vat", true},
    {"R/Off Sur", "ro_sur", true},   {"Comm.Code", "vat_cmcd", true},
    {"Comm.Name", "vat_cmnm", false}, {"Comm.Info", "com_info", true},
    {"Ex_info", "ex_info", true},    {"Excise A/c", "ex_ac", true},
    {"Edu A/c", "edu_ac", true},     {"S&H A/c", "sh_ac", true},
};

// Account cells and the name column each fills (null: the code only).
bool is_account(const QString& f) {
  for (const char* c : {"ac_code", "vat_code", "sur_ac", "ex_ac", "edu_ac", "sh_ac"})
    if (f == c) return true;
  return false;
}

const char* name_column(const QString& f) {
  if (f == "ac_code") return "ac_name";
  if (f == "vat_code") return "vat_acname";
  if (f == "sur_ac") return "sur_nm";
  return nullptr;
}

bool is_yn(const QString& f) {
  return f == "info" || f == "tax_incl" || f == "ro_vat" || f == "ro_sur";
}

}  // namespace

// Stores one edited cell, with handling by column. False means that nothing was stored: the row
// could not be reached or a yes/no cell held something else.
bool vat_rows::set_text(int row, const QString& field, const QString& text) {
  if (!go(row)) return false;
  table::area& a = area();
  const std::string typed = platform::stored(text, a);
  const std::string col = field.toStdString();
  if (is_account(field)) {
    const std::string code = base::alltrim(typed);
    if (code.empty()) {
      a.replace(col, value(""));
    } else if (auto acc = f_.account(code)) {
      // The lookup comes between choosing the row and writing it, so the row is made current again
      // first. If no account is taken, the cell keeps its old code.
      go(row);
      // A table without the name column (the template's has no vat_acname) keeps the code alone.
      const char* name = name_column(field);
      if (name && a.column(name) >= 0)
        a.replace({{col, value(acc->first)}, {name, value(acc->second)}});
      else
        a.replace(col, value(acc->first));
    }
  } else if (field == "type") {
    // The typed text is turned into its stored form, so the table does not hold it as typed.
    a.replace("type", value(type_stored(typed)));
  } else if (is_yn(field)) {
    auto yn = yn_cell(typed);
    if (!yn) return false;
    a.replace(col, value(*yn));
  } else if (field == "group") {
    if (base::alltrim(typed).empty()) {
      // An empty group opens the group screen that fits the row's type. Leading blanks and case
      // are ignored, so " sale" counts as S and opens the sales groups; other types, a blank one
      // included, open the purchase groups.
      if (base::upper(base::ltrim(a.get("type").text())).starts_with("S"))
        sal_gp(f_.prog(), f_.session(), &f_);
      else
        pur_gp(f_.prog(), f_.session(), &f_);
    } else {
      a.replace("group", value(base::upper(typed)));
    }
  } else if (field == "form" || field == "com_info" || field == "ex_info") {
    a.replace(col, value(base::upper(typed)));
  } else if (field == "vat_cmcd") {
    // Only Enter looks the commodity up; leaving the cell by another key stores the code as typed
    // and does not touch the name.
    if (f_.left_by_enter())
      f_.commodity(typed);
    else
      a.replace(col, value(typed));
  } else {
    // Plain columns use the base class and return at once, without the refresh below.
    return area_rows::set_text(row, field, text);
  }
  // One edit can change other cells of the row, such as an account name, so the grid and the lines
  // under it are both brought up to date.
  refresh();
  f_.show_current();
  return true;
}

vatsetup::vatsetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      vat_(s.find("vatsetup") ? *s.find("vatsetup") : s.use("vatsetup")),
      ui_(std::make_unique<Ui::vatsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // The account chart and the temporary commodity table are made ready first; the tax table is
  // then selected again so that it is the current one.
  if (!s_.find("actmst")) s_.use("actmst");
  make_tmpcomm(s_);
  s_.select("vatsetup");
  vat_.set_order("");
  show_vat_view(vat_, vat_view::all);
  rows_ = std::make_unique<vat_rows>(vat_, *this);
  rows_->allow_edits(msg());
  ui_->view_all->setChecked(true);
  bind_columns();
  // The form starts read-only; this also sets the edit box and the Add and Delete buttons to
  // match.
  set_editing(false);
  on(ui_->view_all, &QRadioButton::clicked, [this](bool) { set_view(vat_view::all); });
  on(ui_->view_sale, &QRadioButton::clicked, [this](bool) { set_view(vat_view::sale); });
  on(ui_->view_purc, &QRadioButton::clicked, [this](bool) { set_view(vat_view::purc); });
  on(ui_->edit, &QCheckBox::clicked, [this](bool on) { set_editing(on); });
  on_click(ui_->add_new, [this] { add_new(); });
  on_click(ui_->remove, [this] { remove(); });
  on_click(ui_->exit, [this] { leave(); });
  set_cancel(ui_->exit);
  // Moving the cursor refreshes the lines only on arrival in the first column. Code that changes
  // rows or cells calls show_current() itself.
  on(ui_->list->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (now.column() == 0) show_current();
     });
  ui_->list->setCurrentIndex(rows_->index(0, 0));
  show_current();
  ui_->list->setFocus();
}

// The table outlives the form in the session, so the view's filter must not stay on it.
vatsetup::~vatsetup() { vat_.clear_filter(); }

void vatsetup::bind_columns() {
  bind_tax_columns(*ui_->list, *rows_, columns, editing_,
                   [this](const QString& field, const QString& text, Qt::Key left_by) {
                     return valid(field, text, left_by);
                   });
}

// Changing the filter changes which rows exist, so the view is reloaded before the first row is
// made current.
void vatsetup::set_view(vat_view v) {
  view_ = v;
  show_vat_view(vat_, v);
  rows_->reload();
  ui_->list->setCurrentIndex(rows_->index(0, 0));
  show_current();
  ui_->list->setFocus();
}

void vatsetup::set_editing(bool on) {
  // Set before the columns are bound again, because bind_columns() reads it to decide which cells
  // can be edited.
  editing_ = on;
  set_tax_editing(*ui_->list, *rows_, ui_->edit, ui_->add_new, ui_->remove, on,
                  [this] { bind_columns(); });
}

bool vatsetup::valid(const QString& field, const QString& text, Qt::Key left_by) {
  // Noted before the checks, for the commodity cell, which acts on how it was left. Both Enter
  // keys count.
  by_enter_ = left_by == Qt::Key_Return || left_by == Qt::Key_Enter;
  if (field == "type" && !type_ok(text.toStdString())) {
    msg().box(enter_s_or_p, "", runtime::buttons::ok);
    return false;
  }
  if (is_yn(field) && !yn_cell(text.toStdString())) {
    msg().box(enter_y_or_n_cell, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// The lookup works on the account chart, so the tax table is selected again whether or not an
// account was taken.
std::optional<std::pair<std::string, std::string>> vatsetup::account(const std::string& typed) {
  auto acc = look_up_account(prog(), s_, this, typed);
  s_.select("vatsetup");
  return acc;
}

// Fills the commodity code and name of the current row from one of three sources: the trade table,
// the commodity list, or the typed text.
void vatsetup::commodity(const std::string& typed) {
  // Remembered because the searches and the list may move the table before the write at the end.
  const uint32_t here = vat_.recno();
  const std::string code = base::alltrim(typed);
  std::pair<std::string, std::string> taken;
  table::area* trade = open_trade(s_);
  // An empty code skips the search and goes on to the list.
  if (trade && !code.empty() && find_commodity(*trade, code)) {
    taken = {base::alltrim(trade->get("comm_code").text()),
             base::alltrim(trade->get("comm_name").text())};
  } else if (table::area* tmp = s_.find("tmpcomm"); tmp && prog().forms().has(names::commlst)) {
    std::string start = code;
    prog().forms().open(names::commlst, this, start);
    // The list reports its choice through the position of the temporary table. At its end there is
    // no choice, so both texts stay empty and both columns are written blank.
    if (!tmp->eof())
      taken = {base::alltrim(tmp->get("comm_code").text()),
               base::alltrim(tmp->get("comm_name").text())};
  } else {
    // With no list to open, the typed code is kept with the name the row already has.
    taken.first = code;
    taken.second = base::rtrim(vat_.get("vat_cmnm").text());
  }
  s_.select("vatsetup");
  vat_.go(here);
  vat_.replace({{"vat_cmcd", value(taken.first)}, {"vat_cmnm", value(taken.second)}});
}

void vatsetup::add_new() {
  add_tax_row(*ui_->list, *rows_, "V");
  show_current();
  ui_->list->setFocus();
}

void vatsetup::remove() {
  remove_tax_row(*ui_->list, *rows_);
  show_current();
}

void vatsetup::show_current() {
  const int row = ui_->list->currentIndex().row();
  // No current cell although rows exist: the lines stay as they are. With no rows at all it goes
  // on, and the lines are built for no row.
  if (row < 0 && rows_->row_total() > 0) return;
  // Reading the grid's row moves the table, so its position is put back afterwards. 0 marks a
  // table at its end, which has no position to restore.
  const uint32_t here = vat_.eof() ? 0 : vat_.recno();
  const std::vector<std::string> lines = vat_row_lines(rows_->go(row) ? &vat_ : nullptr);
  if (here != 0) vat_.go(here);
  QLabel* labels[] = {ui_->line1, ui_->line2, ui_->line3, ui_->line4,
                      ui_->line5, ui_->line6, ui_->line7};
  // Stops at whichever is fewer, the lines or the seven labels.
  for (size_t i = 0; i < lines.size() && i < 7; ++i)
    labels[i]->setText(platform::shown(lines[i], vat_));
}

// The warnings are shown one after another but do not hold the user back; the form closes in any
// case.
void vatsetup::leave() {
  const std::vector<std::string> warnings = vat_exit_warnings(vat_);
  for (const std::string& w : warnings) msg().alert(w, "");
  accept();
}

}  // namespace vemo::setup
