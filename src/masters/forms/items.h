#pragma once
// `items`, the item master "ITEM MASTER": shows one item of `items` at a time
// and moves through the table in its current order. Add proposes the next
// code by `item_alpha` of `printset`, Modify and Delete choose the item in
// the item pick list; Save writes the row and its search key (a new item
// takes its code again at Save, and the user is told when it changed) and the
// form stays open, standing on the saved item. Delete refuses an item named
// by a sale line, a purchase line or a stock row.
//
// The caller opens `items` and stands it on the row to show. The form opens
// `printset`, `setup`, `hsn_sac`, `grp_mst` and `stamp` when they are not
// open and exist, removes the filter of `items` and builds the unit cursor
// `uom`. A table without `item_min` gets the column when it can be had for
// exclusive use; otherwise the form says so and goes without the field.
// Forms it opens by name (disabled while not registered): `itemrate`,
// `barcode`, `group` (for a group whose name begins with "a"), and through
// the print `psf` and `sendmail`.
#include <functional>
#include <memory>
#include <string>

#include "masters/forms/browse.h"
#include "masters/forms/pesti.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class items;
}

namespace vemo::masters {

inline constexpr const char* itemlist_pdf = "\\xlsfile\\itemlist.pdf";
inline constexpr const char* itemlist_xlsx = "\\xlsfile\\itemlist.xlsx";
inline constexpr const char* itemprn_pdf = "\\xlsfile\\itemprn.pdf";

class items : public platform::form {
  Q_OBJECT

 public:
  enum class mode { view, add, modify };
  // `open_file` opens a document with the program the desktop associates with it
  // (false when it cannot); empty: the desktop's own.
  using file_opener = std::function<bool(const std::string& path)>;

  items(platform::program& prog, table::session& s, file_opener open_file = {},
        QWidget* parent = nullptr);
  ~items() override;

  // The buttons' and fields' actions, for the form and for tests.
  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void next();
  void prior();
  void print();
  // The list print for `choice` (1 Preview, 2 PDF, 3 Email, 4 Excel, 0 nothing);
  // `ask` takes the choice from the print choice `psf` first.
  void print_to(int choice, bool ask = false, bool preview = true);
  void copy_item();
  void copy_from_current();  // fill from the item `items` stands on (Copy Item found it)
  void newgst();
  bool name_left(Qt::Key k);
  void group_left();
  void short_left();
  void unit_left();
  void hsn_left();
  void purrate_left();
  void opval_left();
  void sgst_typed();
  void osgst_typed();

  mode state() const { return mode_; }
  int itmcho() const { return static_cast<int>(mode_); }
  Ui::items& ui() { return *ui_; }
  pesticide_details& pesticide() { return pest_; }
  bool has_min_level() const { return has_min_; }

 private:
  void show_current();
  void set_buttons(mode m);
  void enable_fields(mode m);
  void load_pesticide();
  bool flag_ok(QLineEdit* e, const char* allowed, const char* message);
  base::decimal number(QLineEdit* e) const;
  void set_number(QLineEdit* e, const base::decimal& v);
  void choose_item(bool from_top);

  table::session& s_;
  bool has_min_ = true;  // set while items_ is opened, so declared before it
  table::area& items_;
  file_opener open_file_;
  std::unique_ptr<Ui::items> ui_;
  platform::binder fields_;
  record_header header_;
  pesticide_details pest_;
  mode mode_ = mode::view;
  bool books_ = false, pesticide_ = false, dubai_ = false, op_lock_ = false;
};

}  // namespace vemo::masters
