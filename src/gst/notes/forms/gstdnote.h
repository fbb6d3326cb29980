#pragma once
// `gstdnote`, the entry form of the purchase-side debit ("D") and credit ("C")
// notes. The caller (the GST menu) leaves `purtmp` made in the note layout and
// `prmst` open; the kind is ctx.doc.vr and stays for the form's life. The form
// never writes prmst or prdata: F3 hands the note to `debinfo2`, whose "Save Only"
// runs the posting debpost2, and "Delete" runs it to remove the note.
//
// init() is the one display: it shows note `num` of the kind (0: the row prmst
// stands on, past the last row an empty note), always in view mode. Add and
// Modify open the header boxes, whose checks (gst/notes/debit_header.h) run when
// a box is left, and the line grid, whose cells run the line rules
// (gst/notes/debit_lines.h). The construction, modes, navigation, the save and
// the header boxes are in gstdnote.cpp, the grid and the links in
// gstdnote_grid.cpp.
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "gst/notes/debit_header.h"
#include "gst/notes/debit_lines.h"
#include "gst/notes/debit_note.h"
#include "gst/notes/debit_tools.h"
#include "gst/sales/forms/lines_model.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstdnote;
}

namespace vemo::platform {
class area_rows;
}

namespace vemo::gst::notes {

class gstdnote : public platform::form {
  Q_OBJECT

 public:
  gstdnote(platform::program& prog, table::session& s, long num, QStringList calculator = {},
           QWidget* parent = nullptr);
  ~gstdnote() override;

  Ui::gstdnote& ui() { return *ui_; }
  purchase_note& note() { return note_; }
  lines_model* lines() { return rows_.get(); }

  // Shows note `num` of the kind (0: the row prmst stands on) in view mode.
  void init(long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void add();
  void modify();
  // F3 Save: the header into the note, the lines checked, the totals form, then
  // the note prmst stands on.
  void save();
  // "Cancel" after "Sure to Exit ": the last note of the kind.
  void cancel_entry();
  // "Delete": the note shown, after the question.
  void erase();
  void exit_form();

  // The header boxes left; false keeps the focus.
  bool num_left();
  bool dt_left();
  bool bc_left();
  bool pcode_left();
  bool sltype_left();
  bool pos_left();
  bool refdt_left();
  bool pcrdt_left();
  bool othcol_left();

  // A grid cell's procedure once its value is stored.
  void cell_stored(const QString& field, int row);
  void insert_row();
  void delete_row();

 protected:
  void done(int r) override;

 private:
  void begin_entry(int addmod);
  void set_view_buttons(bool view);
  void enable_header(bool on);
  void show_header();
  void show_totals();
  void take_header();
  void read_lines(bool short_names);
  void bind_grid();
  void side_actions();
  // Print and the note tools (gstdnote_tools.cpp).
  void tool_actions();
  void print_note();
  debit_shown shown() const;
  void named_link(QAbstractButton* b, std::string_view target);
  bool item_entered(int row);
  bool head_entered(int row);
  void move_to(int row, const char* field);
  debit_terms terms() const;
  std::string typed(const class QLineEdit* e) const;
  std::string printset(const char* col) const;
  debit_env env();

  table::session& s_;
  std::unique_ptr<Ui::gstdnote> ui_;
  purchase_note note_;
  int showdet_ = 1;
  bool found_ = false;
  std::string revers_;  // the hidden reverse-charge flag
  base::date pbdt_;     // the hidden bill date
  supplier_fill stored_party_;
  std::unique_ptr<lines_model> rows_;
  std::unique_ptr<platform::area_rows> last_rows_;
  Qt::Key left_by_ = Qt::Key_unknown;
  QStringList calculator_;
};

}  // namespace vemo::gst::notes
