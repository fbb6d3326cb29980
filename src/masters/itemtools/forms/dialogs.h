#pragma once
// The dialogs of the item rate grid over the items in view (the filter of
// `items`), each modal, closing once its action ran or its question was
// answered No (bulk.h holds their rules):
// `itembulk` "Item HSN CODE & GST % Fill": the fill, the HSN replace and the
//   GST change for one HSN;
// `chggst` "Change GST %": the old rate to the new one, each column on its own;
// `fillhsn` "Find HSN": the HSN code or the GST rate the grid filters by;
// `chgrate` "Change Rate ": one rate list from another by % or by rupees;
// `plist` "Change Price List": the raised rates of one list, corrected and
//   written back; "Print" runs the layout `prlist` over them (prints.h) by
//   the print choice `psf`: 1 the preview, 2 "\xlsfile\itemupdt.pdf" and the
//   preview, 3 that PDF to the mail form, 4 "\xlsfile\itemupdt.xlsx" and the
//   preview.
#include <memory>
#include <string>

#include "base/decimal.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itembulk;
class chggst;
class fillhsn;
class chgrate;
class plist;
}  // namespace Ui

namespace vemo::masters::itemtools {

class itembulk : public platform::form {
  Q_OBJECT

 public:
  itembulk(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~itembulk() override;
  void fill_or_replace();
  void change();
  Ui::itembulk& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::itembulk> ui_;
};

class chggst : public platform::form {
  Q_OBJECT

 public:
  chggst(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~chggst() override;
  void change();
  Ui::chggst& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::chggst> ui_;
};

class fillhsn : public platform::form {
  Q_OBJECT

 public:
  explicit fillhsn(platform::program& prog, QWidget* parent = nullptr);
  ~fillhsn() override;
  // The choice: at most one of them set.
  std::string hsncd;
  base::decimal gstrt;
  Ui::fillhsn& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::fillhsn> ui_;
};

class chgrate : public platform::form {
  Q_OBJECT

 public:
  chgrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~chgrate() override;
  void change();
  Ui::chgrate& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::chgrate> ui_;
};

class plist : public platform::form {
  Q_OBJECT

 public:
  plist(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~plist() override;
  int chosen_list() const;
  void get_data();
  void update();
  // "Print": the choice asked in `psf`, then print_to.
  void print();
  // One print choice; 0 does nothing. `preview` false leaves the preview out.
  void print_to(int choice, bool preview = true);
  platform::area_rows& rows() { return *rows_; }
  Ui::plist& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::plist> ui_;
  platform::area_rows* rows_ = nullptr;
};

}  // namespace vemo::masters::itemtools
