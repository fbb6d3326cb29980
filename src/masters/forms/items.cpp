/*
 * Keeps the item master: shows one item, adds, changes, deletes and copies items, and prints the
 * list. A binder joins the fields to the columns, and show_current reloads them from the row
 * `items` stands on, while save gathers them and passes them to save_item. The pesticide answers
 * in `pest_` are not bound and are carried alongside. Settings read once in the constructor decide
 * which fields are shown and when they can be edited. Helpers that use other tables select `items`
 * again and put its row back where the form still needs it.
 */
#include "masters/forms/items.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/forms/itemlst.h"
#include "common/names.h"
#include "data/account_code.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "masters/forms/browse.h"
#include "masters/forms/itemcopy.h"
#include "masters/item.h"
#include "masters/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "platform/report_xlsx.h"
#include "ui_items.h"

namespace vemo::masters {

using base::decimal;
using platform::field_kind;
using table::value;

namespace {

constexpr const char* unit_title = "List of Unit AS List Given By GST Council) ";

// `items` of the session, with `item_min` added when it lacks it and the table
// can be had for exclusive use; the row and order the caller left are kept.
table::area& open_items(table::session& s, bool& has_min) {
  table::area& a = data::open(s, "items");
  has_min = a.column("item_min") >= 0;
  if (has_min) return a;
  // Position, order and alias are copied out before the column is added, because the table is
  // opened anew afterwards and `a` is not used again.
  const bool at_eof = a.eof();
  const uint32_t here = a.recno();
  const table::order* o = a.current_order();
  const std::string order = o ? o->name() : std::string();
  const std::string alias = a.alias();
  // A table that cannot be changed now is no reason to stop: the form opens without the minimum
  // level.
  try {
    has_min = data::add_column(s, alias, {"item_min", 'N', 10, 3});
  } catch (const table::table_error&) {
    has_min = false;
  }
  table::area& b = data::open(s, "items", alias);
  if (!order.empty()) data::set_order(b, order);
  // The row is restored only if it still lies within the table; otherwise the table goes to end of
  // file, by a step past the last row.
  if (!at_eof && here <= b.reccount()) {
    b.go(here);
  } else {
    b.go_bottom();
    if (!b.eof()) b.skip(1);
  }
  // The final answer comes from the table as reopened, not from what add_column reported.
  has_min = b.column("item_min") >= 0;
  return b;
}

}  // namespace

// open_items writes `has_min_` while `items_` is being initialised, so `has_min_` has to be
// declared before `items_`; an initialiser of its own would otherwise overwrite the result.
items::items(platform::program& prog, table::session& s, file_opener open_file, QWidget* parent)
    : form(prog, parent),
      s_(s),
      items_(open_items(s, has_min_)),
      open_file_(std::move(open_file)),
      ui_(std::make_unique<Ui::items>()) {
  ui_->setupUi(this);
  setModal(true);
  // Opened before the settings are read from them. A table that does not exist is passed over.
  for (const char* t : {"printset", "setup", "hsn_sac", "grp_mst", "stamp"})
    data::open_if_exists(s_, t);
  books_ = data::setting(s_, "printset", "books") == "Y";
  pesticide_ = data::setting(s_, "printset", "pesticide") == "Y";
  // The two plywood fields are hidden when `sawsize` is also on.
  const bool plywood = data::setting(s_, "printset", "plywood") == "Y" &&
                       data::setting(s_, "printset", "sawsize") != "Y";
  const bool barcode = data::setting(s_, "printset", "barcode") == "Y";
  op_lock_ = data::setting(s_, "setup", "op_it_lock") == "Y";
  dubai_ = data::setting(s_, "stamp", "dubai") == "Y";
  // Lives as long as the form and is closed by the destructor. Names longer than its column are
  // cut to 20.
  table::area& uom = s_.create_cursor("uom", data::layout({{"uom1", 'C', 20}}));
  for (const std::string& u : unit_list()) uom.append({{"uom1", value(u.substr(0, 20))}});
  uom.go_top();
  s_.select("items");
  items_.clear_filter();

  auto& u = *ui_;
  // With the lock on, opening quantity and value can be entered for a new item but not changed
  // later.
  const unsigned opening = op_lock_ ? unsigned(platform::adding) : platform::add_and_modify;
  // The size field must stay at index 20, as its column may be exchanged by that index below.
  // Field names and columns do not run in step: `rate4` holds `item_rate5`, while `item_rate4` is
  // the purchase rate.
  std::vector<platform::binding> b = {
      {u.itemname, "item_desc", field_kind::upper},
      {u.grpcd, "item_grpcd", field_kind::upper},
      {u.grpnm, "item_grpnm", field_kind::upper, platform::viewing},
      {u.short1, "item_short", field_kind::upper},
      {u.unit, "item_unit", field_kind::upper},
      {u.rate1, "item_rate", field_kind::number},
      {u.rate2, "item_rate2", field_kind::number},
      {u.rate3, "item_rate3", field_kind::number},
      {u.rate4, "item_rate5", field_kind::number},
      {u.mrp, "item_mrp", field_kind::number},
      {u.purrate, "item_rate4", field_kind::number},
      {u.oqty, "item_oqty", field_kind::number, opening},
      {u.opval, "item_opval", field_kind::number, opening},
      {u.vat, "item_tax", field_kind::number},
      {u.pack, "item_pack", field_kind::number},
      {u.disc, "item_disc", field_kind::number},
      {u.wgt, "item_wgt", field_kind::number},
      {u.td, "item_td", field_kind::number},
      {u.cd, "item_cd", field_kind::number},
      {u.pf, "item_pf", field_kind::number},
      {u.size, "item_size", field_kind::upper},
      {u.disyn, "item_disyn", field_kind::upper},
      {u.mm1, "item_mm1", field_kind::number},
      {u.mm2, "item_mm2", field_kind::number},
      {u.sgst, "sgst", field_kind::number},
      {u.cgst, "cgst", field_kind::number},
      {u.igst, "igst", field_kind::number},
      {u.cess, "adl_tax", field_kind::number},
      {u.osgst, "osgst", field_kind::number},
      {u.ocgst, "ocgst", field_kind::number},
      {u.oigst, "oigst", field_kind::number},
      {u.ocess, "oadl_tax", field_kind::number},
      {u.hsn, "hsn", field_kind::upper},
      {u.extcess, "extcess", field_kind::upper},
      {u.cessmts, "cess_mts", field_kind::number},
      {u.cessm, "cess_m", field_kind::number},
      {u.showstk, "showstk", field_kind::upper},
      {u.packrate, "pack_rate", field_kind::upper},
      {u.rem, books_ ? "item_auth" : "item_rem", field_kind::upper},
      {u.fcur, "item_fcur", field_kind::number},
      {u.ftype, "item_ftype", field_kind::upper},
  };
  // Added at the end, so the positions of the others do not shift.
  if (has_min_) b.push_back({u.minlvl, "item_min", field_kind::number});
  // Tables without `item_size` keep the size in `item_size1`.
  if (items_.column("item_size") < 0) b[20].column = "item_size1";
  fields_ = platform::binder(std::move(b));
  u.code->setReadOnly(true);
  u.grpnm->setReadOnly(true);
  u.minlvl->setVisible(has_min_);
  u.lbl_minlvl->setVisible(has_min_);
  for (QWidget* w : {static_cast<QWidget*>(u.mm1), static_cast<QWidget*>(u.mm2),
                     static_cast<QWidget*>(u.lbl_mm1), static_cast<QWidget*>(u.lbl_mm2)})
    w->setVisible(plywood);
  for (QWidget* w : {static_cast<QWidget*>(u.fcur), static_cast<QWidget*>(u.ftype),
                     static_cast<QWidget*>(u.lbl_fcur), static_cast<QWidget*>(u.lbl_ftype)})
    w->setVisible(books_);
  if (books_) {
    u.lbl_size->setText("ISBN");
    u.lbl_rem->setText("Author");
  }
  // The tax fields are only hidden; they stay bound and are still filled from the row.
  if (dubai_)
    for (QWidget* w : std::initializer_list<QWidget*>{
             u.hsn,     u.lbl_hsn,     u.sgst,       u.lbl_sgst,    u.cgst,  u.lbl_cgst,
             u.igst,    u.lbl_igst,    u.cess,       u.lbl_cess,    u.osgst, u.lbl_osgst,
             u.ocgst,   u.lbl_ocgst,   u.oigst,      u.lbl_oigst,   u.ocess, u.lbl_ocess,
             u.extcess, u.lbl_extcess, u.cessmts,    u.lbl_cessmts, u.cessm, u.lbl_cessm,
             u.lbl_gst, u.lbl_gstnew,  u.lbl_gstold, u.newgst})
      w->hide();

  // Wraps a method that cannot refuse: it runs on any key but Esc, and the field may always be
  // left. The function is held by value because the rule outlives this constructor.
  auto unless_escape = [](std::function<void()> f) {
    return platform::form::field_rules{.valid =
                                           [f](Qt::Key k) {
                                             if (k != Qt::Key_Escape) f();
                                             return true;
                                           },
                                       .skip_valid_on_escape = true};
  };
  field(u.itemname,
        {.valid = [this](Qt::Key k) { return name_left(k); }, .skip_valid_on_escape = true});
  field(u.grpcd, {.valid = [this](Qt::Key) {
          group_left();
          return true;
        }});
  field(u.short1, unless_escape([this] { short_left(); }));
  field(u.unit, unless_escape([this] { unit_left(); }));
  field(u.hsn, unless_escape([this] { hsn_left(); }));
  field(u.purrate, {.valid = [this](Qt::Key) {
          purrate_left();
          return true;
        }});
  field(u.opval, {.valid = [this](Qt::Key) {
          opval_left();
          return true;
        }});
  // textEdited comes only from the user's typing, not from setText. Loading an item therefore
  // keeps its stored rates, and filling the other two fields starts nothing further.
  on(u.sgst, &QLineEdit::textEdited, [this](const QString&) { sgst_typed(); });
  on(u.osgst, &QLineEdit::textEdited, [this](const QString&) { osgst_typed(); });
  struct flag {
    QLineEdit* edit;
    const char* allowed;
    const char* message;
  };
  // A blank among the allowed letters lets the field stay empty; the last two flags have none and
  // need Y or N. Each rule copies its `flag`, as the list is gone after the loop.
  for (const flag& f :
       {flag{u.disyn, " YN", "Y or N or Blank  (Y- Discount Able  N- Discount Not Deduct"},
        flag{u.extcess, " YN", "Y or N or Blank  (Y- Ext.Cess Tobbacco Products"},
        flag{u.showstk, "YN", "Y or N (Y- Maintain Stock  N- Not for Stock"},
        flag{u.packrate, "YN", "Y or N (Y - Calculate Rate Per Pack"}})
    field(f.edit, {.valid = [this, f](Qt::Key) { return flag_ok(f.edit, f.allowed, f.message); },
                   .skip_valid_on_escape = true});
  field(u.ftype, {.valid =
                      [this](Qt::Key) {
                        // The currency letter belongs to a foreign amount. With the amount zero it
                        // is cleared and not asked for; otherwise one of D, P and E is required.
                        if (number(ui_->fcur).is_zero()) {
                          ui_->ftype->clear();
                          return true;
                        }
                        return flag_ok(ui_->ftype, "DPE", "Enter D-Dollar,P-Pound,E-Euro");
                      },
                  .skip_valid_on_escape = true});

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btndel, [this] { remove(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnprint, [this] { print(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btnexit, [this] { reject(); });
  header_ = record_header({u.btnadd, u.btnmod, u.btndel, u.btnnext, u.btnprior, u.btnprint},
                          u.btnexit, u.btnsave, u.btncancel);
  on_click(u.copy, [this] { copy_item(); });
  on_click(u.newgst, [this] { newgst(); });
  // Drops any filter on the items for the rate list.
  link(u.btnrate, names::itemrate, [this] { items_.clear_filter(); });
  link(u.btnbar, names::barcode, [this] {
    // The sticker queue the sticker form works on, one blank row each.
    s_.create_cursor("barstk", data::layout({{"icode", 'C', 4},
                                             {"iname", 'C', 70},
                                             {"isize", 'C', 50},
                                             {"iqty", 'C', 15},
                                             {"irow", 'N', 3},
                                             {"imrp", 'N', 10, 2},
                                             {"mrp2", 'N', 10, 2},
                                             {"oldcode", 'C', 4},
                                             {"wgt", 'N', 8, 3},
                                             {"model", 'C', 20}}))
        .append_blank();
    s_.create_cursor("tmpbar", data::layout({{"abc", 'C', 1}})).append_blank();
    s_.select("items");
  });
  u.btnbar->setVisible(barcode);
  if (!has_min_)
    msg().alert("The item table is in use elsewhere: Min.Level cannot be added now",
                "The form opens without it");
  show_current();
}

items::~items() {
  // The cursor is tested for first, as it may already have been closed.
  if (s_.find("uom")) s_.close("uom");
}

// Reads a field as a number for the calculations between fields; the binder does its own reading
// when saving.
decimal items::number(QLineEdit* e) const {
  return decimal::val(platform::stored(e->text(), platform::program_codepage()));
}

void items::set_number(QLineEdit* e, const decimal& v) {
  e->setText(QString::fromStdString(v.str()));
}

// An empty field counts as a blank, so it passes with " YN" and fails with "YN". "YY" fails on its
// length before its letters matter. Small letters are not accepted.
bool items::flag_ok(QLineEdit* e, const char* allowed, const char* message) {
  const std::string t = platform::stored(e->text(), platform::program_codepage());
  const char c = t.empty() ? ' ' : t[0];
  if (t.size() <= 1 && std::string(allowed).find(c) != std::string::npos) return true;
  msg().box(message, "", runtime::buttons::ok);
  return false;
}

// Reloads the four answers for the current row. At end of file, or where a column is absent, the
// answer is empty, so nothing of the item shown before remains.
void items::load_pesticide() {
  auto text = [this](const char* c) {
    if (items_.eof() || items_.column(c) < 0) return std::string();
    return base::rtrim(items_.get(c).text());
  };
  pest_ = {text("item_crop"), text("item_dise"), text("item_impby"), text("item_mktby")};
}

// The common end of most actions: it returns to view mode and loads fields and pesticide answers
// from the current row. Modify sets its mode only after this call, which would undo it.
void items::show_current() {
  s_.select("items");
  items_.clear_filter();
  mode_ = mode::view;
  // The VAT field shows only when `org_fdt` is filled and not after 31 March 2018: 1 April 2017
  // shows it, 1 April 2018 hides it.
  const bool vat = !ctx().year.org_fdt.empty() && ctx().year.org_fdt <= base::date(2018, 3, 31);
  ui_->vat->setVisible(vat);
  ui_->lbl_vat->setVisible(vat);
  ui_->code->setText(items_.eof()
                         ? QString()
                         : platform::shown(base::rtrim(items_.get("item_code").text()), items_));
  fields_.fill(items_);
  load_pesticide();
  set_buttons(mode::view);
  enable_fields(mode::view);
}

void items::set_buttons(mode m) {
  const bool view = m == mode::view;
  header_.show(*this, view);
  // Add, Modify, Delete and the rate list need the masters right.
  const bool rights = base::alltrim(ctx().user.org_mas) == "Y";
  // Comes after the header has set its buttons, so the narrower rule is the one that stands.
  for (QAbstractButton* b : {ui_->btnadd, ui_->btnmod, ui_->btndel}) b->setEnabled(view && rights);
  ui_->btnrate->setEnabled(view && rights && prog().forms().has(names::itemrate));
}

void items::enable_fields(mode m) {
  fields_.enable(m == mode::add      ? platform::adding
                 : m == mode::modify ? platform::modifying
                                     : platform::viewing);
}

void items::add() {
  items_.clear_filter();
  // The code is only proposed and shown. The form itself adds no row before save, so cancel needs
  // no clean-up.
  std::optional<std::string> code = propose_item_code(s_, items_);
  s_.select("items");
  if (!code) {
    msg().alert(data::item_codes_exhausted, "");
    return show_current();
  }
  mode_ = mode::add;
  fields_.clear();
  // Without this the answers of the item shown before would be saved with the new one.
  pest_ = {};
  ui_->code->setText(QString::fromStdString(*code));
  // These two flags do not accept a blank, so a new item starts with a valid value in each.
  ui_->packrate->setText("N");
  ui_->showstk->setText("Y");
  enable_fields(mode::add);
  set_buttons(mode::add);
  ui_->itemname->setFocus();
}

// The list gives its answer by moving `items`; callers test for end of file instead of a return
// value. It also leaves the table in description order, which Next and Prior then follow.
void items::choose_item(bool from_top) {
  data::set_order(items_, "item_desc");
  if (from_top) items_.go_top();
  {
    // The inner block ends the list before `items` is selected again, so nothing the list does on
    // closing can change the selection afterwards.
    common::itemlst list(prog(), s_, "", false, this);
    list.launch();
  }
  s_.select("items");
}

void items::modify() {
  choose_item(false);
  if (items_.eof()) return show_current();
  // Loads the chosen item first; the mode and the open fields have to be set after it.
  show_current();
  mode_ = mode::modify;
  enable_fields(mode::modify);
  set_buttons(mode::modify);
  ui_->itemname->setFocus();
}

void items::remove() {
  choose_item(true);
  // Shows the chosen item before delete_item runs, so the user sees which one is meant.
  show_current();
  if (items_.eof()) return;
  delete_item(s_, items_, msg());
  show_current();
}

// Checks only on Enter; any other key leaves the field without a test. Only an empty name is
// refused.
bool items::name_left(Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  const QString typed = ui_->itemname->text().trimmed();
  // "=" typed as the name asks for a copy of another item. The name is read again afterwards,
  // because the copy puts a new text in the field.
  if (typed == "=") copy_item();
  const std::string name = base::alltrim(platform::stored(ui_->itemname->text(), items_));
  if (name.empty()) {
    msg().box("Enter item Name", "", runtime::buttons::ok);
    return false;
  }
  if (mode_ == mode::add) {
    // Goes through the record numbers rather than the current order, passing over deleted rows by
    // its own test. A double only brings a message; the name is still accepted.
    bool twin = false;
    const uint32_t here = items_.recno();
    const bool at_eof = items_.eof();
    const int c = items_.column("item_desc");
    for (uint32_t r = 1; r <= items_.reccount() && !twin; ++r) {
      items_.go(r);
      twin = !items_.deleted() && base::alltrim(items_.get(static_cast<size_t>(c)).text()) == name;
    }
    // The scan moved the table, so the earlier place is restored, with end of file again reached
    // by a step past the last row.
    if (at_eof) {
      items_.go_bottom();
      if (!items_.eof()) items_.skip(1);
    } else {
      items_.go(here);
    }
    if (twin) msg().box("This Item Name Already Enter....", "", runtime::buttons::ok);
  }
  // Reached for new and changed items alike, also after the message about a double name.
  if (pesticide_) {
    pesti dialog(prog(), pest_, this);
    dialog.launch();
  }
  return true;
}

// Seeks the text as a group code and falls back to a list by name when it is empty or unknown.
// Leaving the list without a choice keeps both group fields as they are.
void items::group_left() {
  table::area* grp = data::open_if_exists(s_, "grp_mst");
  s_.select("items");
  if (!grp) return;
  const std::string typed = base::alltrim(platform::stored(ui_->grpcd->text(), items_));
  data::set_order(*grp, "group_code");
  const bool found = !typed.empty() && grp->seek(value(typed));
  if (!found) {
    data::set_order(*grp, "group_name");
    std::vector<platform::choice> names;
    std::vector<uint32_t> rows;
    grp->scan([&](table::area& g) {
      names.push_back({platform::shown(base::rtrim(g.get("group_name").text()), g)});
      rows.push_back(g.recno());
    });
    if (rows.empty()) return;
    platform::choice_list list(prog(), "Group Master", names, 0, this);
    const std::optional<uint32_t> row = platform::taken(list.choose(), rows);
    if (!row) return;
    grp->go(*row);
    // A row with a placeholder name stands for making a new group: the group form opens, and the
    // lines below then take the row on which `grp_mst` was left.
    if (placeholder_item(grp->get("group_name").text()) &&
        prog().forms().has(common::names::group)) {
      prog().forms().open(common::names::group, this);
      s_.select("items");
    }
  }
  if (grp->eof()) return;
  // Code and name are taken from the same row, so the read-only name always fits the code set
  // here.
  ui_->grpcd->setText(platform::shown(base::rtrim(grp->get("group_code").text()), *grp));
  ui_->grpnm->setText(platform::shown(base::rtrim(grp->get("group_name").text()), *grp));
}

// Checked only for new items, and a blank short name is never a double. As with the item name, the
// message does not stop the user.
void items::short_left() {
  if (mode_ != mode::add) return;
  const std::string nick = base::alltrim(platform::stored(ui_->short1->text(), items_));
  if (nick.empty()) return;
  // Holds the description of the item found, for the message, and also ends the loop once it is
  // filled.
  std::string twin;
  const uint32_t here = items_.recno();
  const bool at_eof = items_.eof();
  for (uint32_t r = 1; r <= items_.reccount() && twin.empty(); ++r) {
    items_.go(r);
    if (!items_.deleted() && base::alltrim(items_.get("item_short").text()) == nick)
      twin = base::alltrim(items_.get("item_desc").text());
  }
  if (at_eof) {
    items_.go_bottom();
    if (!items_.eof()) items_.skip(1);
  } else {
    items_.go(here);
  }
  if (!twin.empty())
    msg().box("This Short Name Already Enter with " + twin, "", runtime::buttons::ok);
}

void items::unit_left() {
  // The list appears only for an empty unit; a typed one is left alone without a check against the
  // list.
  if (!ui_->unit->text().trimmed().isEmpty()) return;
  std::vector<platform::choice> rows;
  for (const std::string& u : unit_list()) rows.push_back({QString::fromStdString(u)});
  platform::choice_list list(prog(), unit_title, rows, 0, this);
  // The field receives what unit_of makes of the chosen line, not the line itself.
  if (const std::optional<std::string> u = platform::taken(list.choose(), unit_list()))
    ui_->unit->setText(QString::fromStdString(unit_of(*u)));
}

// A leading "=" turns the field into a search of the descriptions: "=soap" lists every line with
// SOAP in it. Any other text is taken as a code and left alone.
void items::hsn_left() {
  const QString typed = ui_->hsn->text().trimmed();
  if (!typed.startsWith('=')) return;
  table::area* hsn = data::open_if_exists(s_, "hsn_sac");
  s_.select("items");
  if (!hsn || hsn->column("hsn_item") < 0) return;
  // At most ten characters are searched for, so "=agricultural tools" looks for AGRICULTUR. "="
  // alone gives an empty needle, which every description contains, so the whole table is listed.
  const std::string text = base::upper(platform::stored(typed.mid(1), *hsn)).substr(0, 10);
  const std::string needle = base::alltrim(text);
  // The filter keeps its own copy of the needle, as the table holds the function.
  hsn->set_filter([needle](const table::area& h) {
    return base::upper(base::alltrim(h.get("hsn_item").text())).find(needle) != std::string::npos;
  });
  std::vector<platform::choice> lines;
  std::vector<std::string> codes;
  hsn->scan([&](table::area& h) {
    const std::string desc = base::rtrim(h.get("hsn_item").text());
    const std::string code = base::alltrim(h.get("hsn_code").text());
    lines.push_back({platform::shown(base::padr(desc, 60).substr(0, 60) + " || " + code, h)});
    // Kept in step with `lines`, so the chosen index gives the code.
    codes.push_back(code);
  });
  // Removed before the list opens, as the codes are already collected; no later return can leave
  // the table filtered.
  hsn->clear_filter();
  if (codes.empty()) return;
  platform::choice_list list(prog(), "HSN-SAC CODE LIST", lines, 0, this);
  if (const std::optional<int> i = list.choose())
    ui_->hsn->setText(platform::shown(codes[static_cast<size_t>(*i)], *hsn));
}

// This method and opval_left form a pair: quantity and rate complete the opening value, quantity
// and value complete the rate. Each writes only when its helper returns a result.
void items::purrate_left() {
  if (auto v = complete_opening_value(number(ui_->oqty), number(ui_->purrate), number(ui_->opval)))
    set_number(ui_->opval, *v);
}

void items::opval_left() {
  if (auto v = complete_purchase_rate(number(ui_->oqty), number(ui_->opval), number(ui_->purrate)))
    set_number(ui_->purrate, *v);
}

// Runs at each keystroke and replaces CGST and IGST, so values entered there by hand last only
// until the SGST is edited again.
void items::sgst_typed() {
  const from_sgst r = split_sgst(number(ui_->sgst));
  set_number(ui_->cgst, r.cgst);
  set_number(ui_->igst, r.igst);
}

// The same for the second set of rates, the fields with a leading "o".
void items::osgst_typed() {
  const from_sgst r = split_sgst(number(ui_->osgst));
  set_number(ui_->ocgst, r.cgst);
  set_number(ui_->oigst, r.igst);
}

void items::save() {
  if (mode_ == mode::view) return;
  table::row values;
  fields_.gather(values, platform::codepage_of(items_));
  // These columns have no bound field. `pest_` was loaded from the row, so a changed item whose
  // pesticide dialog never opened gets its old answers back.
  values["ITEM_CROP"] = value(pest_.item_crop);
  values["ITEM_DISE"] = value(pest_.item_dise);
  values["ITEM_IMPBY"] = value(pest_.item_impby);
  values["ITEM_MKTBY"] = value(pest_.item_mktby);
  // The currency fields are hidden without `books`, so their columns are left out of the write and
  // keep what they hold.
  if (!books_) {
    values.erase("ITEM_FCUR");
    values.erase("ITEM_FTYPE");
  }
  const bool adding = mode_ == mode::add;
  const std::optional<saved_item> r =
      save_item(s_, items_, msg(), values, adding, platform::stored(ui_->code->text(), items_));
  s_.select("items");
  // When nothing was saved, the form keeps its mode and the typed values for correction.
  if (!r) return;
  msg().notice("Record Saved....");
  show_current();
}

// Does not return to the item shown before: it goes to the last one by description.
void items::cancel() {
  data::set_order(items_, "item_desc");
  items_.go_bottom();
  show_current();
}

void items::next() {
  // Moves in whatever order the table has at the time; choosing from the list or cancelling sets
  // it to the description.
  step(items_, 1);
  show_current();
}

void items::prior() {
  step(items_, -1);
  show_current();
}

void items::copy_item() {
  if (mode_ != mode::add) {
    msg().box("This Option Works only For New Item Addition", "", runtime::buttons::ok);
    return;
  }
  // Replaces the "=" that may have started the copy, so that leaving the field again does not
  // start another. A copied description overwrites the dot; if no item is found, the dot stays.
  ui_->itemname->setText(".");
  bool found = false;
  {
    itemcopy dialog(prog(), items_, this);
    dialog.launch();
    found = dialog.found();
  }
  s_.select("items");
  // The dialog left `items` on the item to copy, and the values are read from that row. The
  // proposed code in its own field is not touched.
  if (found) copy_from_current();
}

void items::copy_from_current() {
  if (items_.eof()) return;
  auto& u = *ui_;
  // Goes through the bound fields and fills those whose column is on the list and in the table.
  // Short name and opening stock are not on it, so the new item does not inherit them. Both size
  // columns are listed because the size field may be bound to either.
  for (const platform::binding& b : fields_.fields()) {
    static const char* const copied[] = {"item_desc",  "item_grpcd", "item_grpnm", "item_unit",
                                         "item_rate",  "item_rate2", "item_rate3", "item_rate4",
                                         "item_mrp",   "item_tax",   "item_wgt",   "item_size",
                                         "item_size1", "item_min",   "item_pack",  "item_disc",
                                         "hsn",        "sgst",       "cgst",       "igst"};
    bool take = false;
    for (const char* c : copied) take = take || base::equal(c, b.column, true);
    if (!take || items_.column(b.column) < 0) continue;
    const value v = items_.get(b.column);
    // Text is shown without its trailing blanks; other kinds are formatted first and then trimmed
    // on both sides.
    b.edit->setText(v.type() == value::kind::text
                        ? platform::shown(base::rtrim(v.text()), items_)
                        : platform::shown_value(v, platform::codepage_of(items_)).trimmed());
  }
  (void)u;
}

void items::newgst() {
  const std::filesystem::path file = std::filesystem::path(s_.program_folder()) / "NEWGST.pdf";
  if (!std::filesystem::exists(file)) {
    msg().box("NEWGST.pdf is not found in the program folder", "", runtime::buttons::ok);
    return;
  }
  // A file opener given by the caller takes precedence; without one the desktop's own program for
  // the file is used.
  const bool opened =
      open_file_
          ? open_file_(file.string())
          : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  if (!opened) msg().box("NEWGST.pdf cannot be opened", "", runtime::buttons::ok);
}

void items::print() { print_to(1, true, true); }

// The choice decides the output: 1 previews, 2 writes a PDF and previews it, 3 writes a PDF for
// mail, 4 writes a workbook, 0 does nothing. `preview` set to false keeps 1 and 2 from opening a
// window.
void items::print_to(int choice, bool ask, bool preview) {
  table::area& tmp = fill_tmpitem(s_, items_);
  s_.select("items");
  // The given choice is only the proposal when the user can be asked. If the form is not
  // registered, it is used as it is.
  if (ask && prog().forms().has(names::psf)) choice = prog().forms().open(names::psf, this, choice);
  if (choice != 0) {
    const std::string folder = platform::layout_folder();
    const std::optional<std::string> file = platform::find_layout(folder, "itemprn");
    if (!file) throw std::runtime_error("Report layout itemprn is not found in " + folder);
    const platform::report_layout layout = platform::report_layout::load(*file);
    platform::report_input in;
    in.cursor = &tmp;
    in.codepage = platform::codepage_of(items_);
    tmp.go_top();
    const platform::report_document doc = platform::run_report(layout, in);
    // Creates the folder before writing and returns the path, which the mail needs as its
    // attachment.
    auto pdf = [&](const char* name) {
      const std::filesystem::path out = base::to_host(name);
      std::filesystem::create_directories(out.parent_path());
      platform::write_report_pdf(doc, out.string());
      return out.string();
    };
    if (choice == 2) pdf(itemlist_pdf);
    if (choice == 4) {
      const std::filesystem::path out = base::to_host(itemlist_xlsx);
      std::filesystem::create_directories(out.parent_path());
      // Written from the cursor itself, not from the laid-out report, so it holds the data without
      // the page layout.
      platform::write_cursor_xlsx(tmp, out.string(), "Sheet1", platform::codepage_of(items_));
    }
    if (choice == 3) {
      const std::string out = pdf(itemprn_pdf);
      // Without a mail form the PDF is still written, and the message tells the user where it is.
      if (prog().forms().has(names::sendmail))
        prog().forms().open(
            names::sendmail, this,
            runtime::mail_fields{"", out, "", "Open This file in ADOBE READER"});
      else
        msg().box("The item list is written to " + out, "", runtime::buttons::ok);
    } else if (preview && (choice == 1 || choice == 2)) {
      platform::preview_report(doc, "itemprn", this);
    }
  }
  // The work table is closed after each run, also when the choice was 0. The form then shows the
  // last item by description, as after cancel.
  s_.close("tmpitem");
  s_.select("items");
  data::set_order(items_, "item_desc");
  items_.go_bottom();
  show_current();
}

}  // namespace vemo::masters
