#pragma once
// `gstpur` "GST Purchase Module": GST purchases (kind "G") and purchase orders
// ("O") of `purmst`/`purdata`, one document at a time. The menu leaves the kind,
// the detail switch and `purtmp` in the context and session and opens the form on
// the serial to show. View mode pages through the documents of the kind (by entry
// date once one was shown by serial); Add and Modify open the header boxes and the
// line grid over `purtmp`, each line calculated by gst/purchase/line_calc.h; F3
// Save hands the header and lines to the totals form `gstpinfo2`, whose "Save Only"
// posts through `gstppost2`; Delete posts save mode 3 directly.
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/date.h"
#include "gst/purchase/line_calc.h"
#include "gst/sales/forms/lines_model.h"
#include "ledger/document.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class gstpur;
}

namespace vemo::gst::purchase {

class gstpur : public platform::form {
  Q_OBJECT

 public:
  // Opened on serial `pno` of the kind ctx.doc.vr (0: the document purmst stands
  // on, or the last of the kind). `calculator`: what "Calculator" starts.
  gstpur(platform::program& prog, table::session& s, long pno, QStringList calculator = {},
         QWidget* parent = nullptr);
  ~gstpur() override;

  Ui::gstpur& ui() { return *ui_; }
  int addmod() const { return addmod_; }
  long pno() const { return pno_; }
  const table::row& header() const { return header_; }
  lines_model* lines() { return rows_.get(); }

  // View mode: the document of serial `pno` (0: the one purmst stands on).
  void show_doc(long pno);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void add();
  void modify();
  void save();
  void cancel();
  void erase();
  void find();
  void exit_form();

  // The header boxes when left (false keeps the focus).
  bool date_left();
  bool pbdt_left();
  bool bno_left();
  bool pcode_left();
  bool type_left();
  bool revers_left();
  bool bc_left();
  bool itc_left();
  bool oth_left();
  bool order_left();
  // Enter on the header's last box: the Code cell of the first line without an item.
  void focus_code_cell();

  // The line cells: before a typed value is stored, and once it is.
  bool cell_valid(const QString& field, int row, const QString& text, Qt::Key left_by);
  void cell_stored(const QString& field, int row);
  void delete_row();
  void insert_row();

  void set_today(std::function<base::date()> today) { today_ = std::move(today); }
  void set_starter(std::function<void(const QStringList&)> start) { start_ = std::move(start); }

 protected:
  void done(int r) override;

 private:
  void open_tables();
  void show_current();
  void fill_boxes();
  void show_party_of_row();
  void set_mode(bool view);
  void lock_header(bool locked);
  void bind_grid();
  void show_totals();
  void apply_type(const std::string& code);
  line_terms terms() const;
  void calculate(int row, bool typed_amount = false);
  // The item line above the grid ("In Stock"), read again from `items`.
  void show_item_info();
  bool item_entered(int row);
  bool head_entered(int row);
  void move_to(int row, const char* field);
  void open_if_registered(std::string_view name);
  // The buttons that open other forms (gstpur_actions.cpp).
  void side_actions();
  std::string printset(const char* col) const;
  // A field's text, trimmed, as purmst's bytes (table_text.h's stored()).
  std::string typed(const QLineEdit* e) const;
  std::string party_gstin() const;
  std::string party_text(const char* col) const;
  std::optional<std::string> choose_type();

  table::session& s_;
  std::unique_ptr<Ui::gstpur> ui_;
  std::unique_ptr<lines_model> rows_;
  std::unique_ptr<platform::area_rows> last_rows_;
  std::string vr_;
  int showdet_ = 1;
  int addmod_ = 0;
  long pno_ = 0;
  std::string savebtn_ = "N";
  std::string info_code_;  // the item the item line shows
  table::row header_;
  // The header fields that show and take a column of the purchase's header record.
  platform::binder header_fields_;
  ledger::shown_row shown_;  // the stored header shown, checked by a modify or delete
  uint32_t party_row_ = 0;
  std::map<QString, QString> entered_;  // the text of a cell as it was before the edit
  Qt::Key left_by_ = Qt::Key_unknown;
  QStringList calculator_;
  std::function<void(const QStringList&)> start_;
  std::function<base::date()> today_;
};

}  // namespace vemo::gst::purchase
