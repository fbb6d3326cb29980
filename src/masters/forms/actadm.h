#pragma once
// `actadm`, the account master "(ACCOUNT MASTER)": shows one account of
// `actmst` at a time and moves through the table in its current order; Add
// proposes the next code, Modify and Delete choose the account in the account
// pick list; Save writes the row, its search key and the audit row and, with
// `mas_add` false, closes leaving `actmst` on the saved account in code order.
// Modes: view, add (mchoice 1), modify (mchoice 2). Leaving the short name in
// add or modify mode opens the natures chooser; in add mode Save is enabled
// once a nature is chosen.
//
// Loading builds the lists of the field checks (actadm_lists.h). The caller
// opens `actmst` and positions it. The form opens `setup`,
// `vou_trn` and `setup2` by name when they are not open and exist.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "masters/forms/browse.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class actadm;
}

namespace vemo::masters {

class actadm : public platform::form {
  Q_OBJECT

 public:
  enum class mode { view, add, modify };

  actadm(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~actadm() override;

  // The buttons' and fields' actions, for the form and for tests.
  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void top();
  void last();
  void next();
  void prior();
  // Leaving the short name: the natures chooser (add and modify mode).
  void short_left();
  // Leaving the title: the shortcuts, and the title list for an empty title in add mode.
  // True when what it held was a name and went to the empty name box (add mode).
  bool title_left();
  // The field checks (actadm_checks.cpp), run as each field is left; a false
  // result refuses and keeps the focus. Esc skips the checks where it says.
  bool name_left(Qt::Key k);
  void town_left();
  void state_left();
  void pan_left();
  void adhaar_left();
  void op_left();
  bool opdc_left();
  void group_left();
  void dist_left();
  bool tin_left(Qt::Key k);
  void country_left();
  void lsc_left();
  bool gstin_left(Qt::Key k);
  bool rc_left(Qt::Key k);
  bool gstindt_left();
  bool tdsgst_left(Qt::Key k);
  // "Get GSTIN Detail".
  void get_gstin();

  mode state() const { return mode_; }
  int mchoice() const { return mchoice_; }
  Ui::actadm& ui() { return *ui_; }
  // Working copies: the nature and the other-information columns.
  table::row& work() { return work_; }
  void set_nature(std::string_view code);

 private:
  void show_current();
  void fill_fields(bool signed_opening);
  void set_buttons(mode m);
  void enable_fields(mode m);
  void blank_work();
  void title_room();  // the title box's length for the mode
  void wire_checks();
  void wire_links();  // the web links and " Help "
  // Opens and closes the fields by the nature's code.
  void open_by_nature(std::string_view code);
  std::string nature_code() const;
  bool party() const;  // a debtor or a creditor
  // The lookup of `gstin`; on "Copy to Master" the name, address, town, state,
  // PIN and district are filled and true is returned.
  bool lookup(const std::string& gstin);
  std::optional<int> pick(const QString& title, const std::vector<QString>& rows);
  // The name of another account whose `column` holds `v`, trimmed.
  std::optional<std::string> holder_of(const char* column, const std::string& v) const;
  void warn_holder(const char* column, const std::string& v, const char* words);
  void offer_stations(const std::string& country);

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::actadm> ui_;
  platform::binder fields_;
  record_header header_;
  table::row work_;
  mode mode_ = mode::view;
  int mchoice_ = 0;
  bool sec_serv_ = false;
  bool dubai_ = false;
};

}  // namespace vemo::masters
