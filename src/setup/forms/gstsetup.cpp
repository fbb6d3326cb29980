/*
 * Edits the GST tax rows of a shared table in a grid. valid shows the message for a cell that
 * breaks a rule, and gst_rows::set_text writes the cell together with the others that depend on
 * it, calling back to the form for accounts. The table is filtered to the rows marked "G" from the
 * constructor until leave or the destructor lifts the filter. editing_ holds whether cells may be
 * changed and is read whenever the columns are bound.
 */
#include "setup/forms/gstsetup.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "base/text.h"
#include "platform/forms/table_text.h"
#include "setup/forms/account_field.h"
#include "setup/forms/categories.h"
#include "setup/forms/tax_grid.h"
#include "setup/gstsetup.h"
#include "setup/names.h"
#include "ui_gstsetup.h"

namespace vemo::setup {

using table::value;

namespace {

constexpr tax_column columns[] = {
    {"Code", "ac_code", true},
    {"A/c Name", "ac_name", true},
    {"Type", "type", true},
    {"Sgst%", "v_sgstrt", true},
    {"Sgst A/c", "v_sgstcd", true},
    {"Sgst A/c Head", "v_sgstnm", true},
    {"Cgst%", "v_cgstrt", true},
    {"Cgst A/c", "v_cgstcd", true},
    {"Cgst A/c Head", "v_cgstnm", true},
    {"Igst%", "v_igstrt", true},
    {"R/Off Tax", "ro_vat", true},
    {"Addl. %", "v_agstrt", false},
    {"Group", "group", true},
    {"Info", "info", true},
    {"Addl. A/c", "v_agstcd", true},
    {"Igst A/c Head", "v_igstnm", false},
    {"Igst A/c", "v_igstcd", true},
    {"Addl. Cess A/c Head", "v_agstnm", true},
    {"Ext.Cess", "ext_cescd", true},
    {"Ext.Cess Head", "ext_cesnm", true},
};

// Account cells and the name column each fills.
const char* name_column(const QString& field) {
  // Null means the cell is not an account code, which is how set_text tells the two apart.
  static constexpr std::pair<const char*, const char*> pairs[] = {
      {"ac_code", "ac_name"},   {"v_sgstcd", "v_sgstnm"}, {"v_cgstcd", "v_cgstnm"},
      {"v_igstcd", "v_igstnm"}, {"v_agstcd", "v_agstnm"}, {"ext_cescd", "ext_cesnm"}};
  for (const auto& [code, name] : pairs)
    if (field == code) return name;
  return nullptr;
}

}  // namespace

bool gst_rows::set_text(int row, const QString& field, const QString& text) {
  // The row is made current first, as the reads and writes below act on the area's current record.
  if (!go(row)) return false;
  table::area& a = area();
  const std::string typed = platform::stored(text, a);
  if (const char* name = name_column(field)) {
    const std::string code = base::alltrim(typed);
    if (code.empty()) {
      // Emptying a code empties its name too, except for ac_code: a row keeps its main account.
      // When no account is taken the old code also stays, and refresh puts it back in the cell.
      if (field != "ac_code") a.replace({{field.toStdString(), value("")}, {name, value("")}});
    } else if (auto acc = f_.account(code)) {
      a.replace({{field.toStdString(), value(acc->first)}, {name, value(acc->second)}});
    }
    refresh();
    return true;
  }
  if (field == "type") {
    a.replace("type", value(type_stored(typed)));
  } else if (field == "v_sgstrt") {
    // The CGST rate is worked out from the new SGST rate and the CGST still stored, and both go in
    // with one replace, so the old CGST is read before it is overwritten.
    const base::decimal t = base::decimal::val(typed);
    a.replace({{"v_sgstrt", value(sgst_after_sgst(t))},
               {"v_cgstrt", value(cgst_after_sgst(t, a.get("v_cgstrt").number()))}});
  } else if (field == "ro_vat" || field == "info") {
    auto yn = yn_cell(typed);
    if (!yn) return false;
    a.replace(field.toStdString(), value(*yn));
  } else if (field == "group") {
    // A blank group opens a pick list instead of being stored. The type decides which: " sale"
    // counts as S and opens gsal_gp, anything else, a blank type included, opens gpur_gp.
    if (base::alltrim(typed).empty()) {
      if (base::upper(base::ltrim(a.get("type").text())).starts_with("S"))
        gsal_gp(f_.prog(), f_.session(), &f_);
      else
        gpur_gp(f_.prog(), f_.session(), &f_);
    } else {
      a.replace("group", value(typed));
    }
  } else {
    return area_rows::set_text(row, field, text);
  }
  refresh();
  return true;
}

gstsetup::gstsetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      vat_(s.find("vatsetup") ? *s.find("vatsetup") : s.use("vatsetup")),
      ui_(std::make_unique<Ui::gstsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  if (!s_.find("actmst")) s_.use("actmst");
  // Set before the row model is built, so that it starts with the GST rows only. The trim lets a
  // padded "G" match.
  vat_.set_filter([](const table::area& a) { return base::rtrim(a.get("vatgst1").text()) == "G"; });
  rows_ = std::make_unique<gst_rows>(vat_, *this);
  rows_->allow_edits(msg());
  bind_columns();
  set_editing(false);
  on(ui_->edit, &QCheckBox::clicked, [this](bool on) { set_editing(on); });
  on_click(ui_->add_new, [this] { add_new(); });
  on_click(ui_->remove, [this] { remove(); });
  on_click(ui_->exit, [this] { leave(); });
  set_cancel(ui_->exit);
  link(ui_->gst_link, names::gstupdt);
  on(ui_->list->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (now.column() == 0) show_current();
     });
  // At end of file, or when the current record is not among the rows, the grid starts on row 0.
  const int at = vat_.eof() ? 0 : std::max(0, rows_->row_of(vat_.recno()));
  ui_->list->setCurrentIndex(rows_->index(at, 0));
  // Called directly because Qt sends no currentChanged when the current cell stays the same, as it
  // can in an empty grid.
  show_current();
  ui_->list->setFocus();
}

// The area belongs to the session and outlives the form, so the filter must go even when the form
// is closed without leave.
gstsetup::~gstsetup() { vat_.clear_filter(); }

void gstsetup::bind_columns() {
  bind_tax_columns(*ui_->list, *rows_, columns, editing_,
                   [this](const QString& field, const QString& text, Qt::Key left_by) {
                     return valid(field, text, left_by);
                   });
}

void gstsetup::set_editing(bool on) {
  // Stored before the call, since bind_columns, handed over as the callback, reads it.
  editing_ = on;
  set_tax_editing(*ui_->list, *rows_, ui_->edit, ui_->add_new, ui_->remove, on,
                  [this] { bind_columns(); });
}

bool gstsetup::valid(const QString& field, const QString& text, Qt::Key left_by) {
  // A wrong type is refused only here; set_text stores what type_stored makes of it without
  // asking.
  if (field == "type" && !type_ok(text.toStdString())) {
    msg().box(enter_s_or_p, "", runtime::buttons::ok);
    return false;
  }
  if ((field == "ro_vat" || field == "info") && !yn_cell(text.toStdString())) {
    msg().box(enter_y_or_n_cell, "", runtime::buttons::ok);
    return false;
  }
  (void)left_by;
  return true;
}

std::optional<std::pair<std::string, std::string>> gstsetup::account(const std::string& typed) {
  return look_up_account(prog(), s_, this, typed);
}

void gstsetup::add_new() {
  // "G" is the mark the constructor's filter looks for.
  add_tax_row(*ui_->list, *rows_, "G");
}

void gstsetup::remove() {
  remove_tax_row(*ui_->list, *rows_);
}

void gstsetup::show_current() {
  std::string name, group;
  const int row = ui_->list->currentIndex().row();
  // With no current row both lines keep their captions and show no value.
  if (row >= 0 && row < rows_->row_total()) {
    name = rows_->text(row, "ac_name").toStdString();
    group = rows_->text(row, "group").toStdString();
  }
  ui_->account_line->setText(QString::fromStdString("A/c      " + name));
  ui_->group_line->setText(QString::fromStdString("Group    " + group));
}

void gstsetup::leave() {
  // The clean-up runs while the filter is still on. Its warning is held until the filter is off,
  // and the form closes whether or not there was one.
  const std::optional<std::string> warning = exit_cleanup(vat_);
  vat_.clear_filter();
  if (warning) msg().alert(*warning, "");
  accept();
}

}  // namespace vemo::setup
