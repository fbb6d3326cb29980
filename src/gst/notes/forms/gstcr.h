#pragma once
// `gstcr`, the entry form of the sale-side credit ("C") and debit ("D") notes.
// The caller leaves `tmpbill` made in the note layout and `srmst` open; the kind
// is ctx.doc.vr and stays for the form's life. The form never writes srmst or
// srdata: F3 hands the note to `crinfo2`, whose saves run the posting.
//
// init() is the one redisplay: it shows note `num` of the kind (0: the row srmst
// stands on, past the last row an empty note), always in view mode. Add and
// Modify open the header boxes, whose checks (gst/notes/header.h) run when a box
// is left, and the line grid, whose cells run the line rules (gst/notes/lines.h).
// The construction, modes, navigation and save are in gstcr.cpp, the header boxes
// in gstcr_header.cpp, the grid in gstcr_grid.cpp, the buttons and links that open
// other forms in gstcr_actions.cpp.
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "gst/notes/header.h"
#include "gst/notes/lines.h"
#include "gst/notes/note.h"
#include "gst/sales/forms/lines_model.h"
#include "gst/sales/header.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class gstcr;
}

namespace vemo::gst::notes {

class gstcr : public platform::form {
  Q_OBJECT

 public:
  gstcr(platform::program& prog, table::session& s, long num, QWidget* parent = nullptr);
  ~gstcr() override;

  Ui::gstcr& ui() { return *ui_; }
  sale_note& note() { return note_; }
  lines_model* lines() { return rows_.get(); }
  // The earlier rates of the line's item to the party, beside the grid.
  platform::grid* earlier() { return earlier_; }

  // Shows note `num` of the kind (0: the row srmst stands on) in view mode.
  void init(long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void add();
  void modify();
  // F3 Save: the header into the note, the totals form, then the note saved.
  void save();
  // "Cancel" after "Sure to Exit ": the last note of the kind.
  void cancel_entry();
  void find_note_form();
  void exit_form();

  // The buttons and links on the note (gstcr_actions.cpp): Print (refused while
  // the note's IRN has no QR picture), List, "Cancel Note" (refused in the "SV"
  // lock), "Generate QR-Code" (refused with the IRN box empty), "Check Valid HSN",
  // "Print Voucher" (the note's "SR" voucher) and "Imort From Challan" (add mode).
  void print_note();
  void list_notes();
  void cancel_note();
  void qr_code();
  void check_hsn();
  void print_voucher();
  void import_challans();

  // The header boxes left; false keeps the focus.
  bool num_left();
  bool dt_left();
  bool pcode_left();
  bool sltype_left();
  bool pos_left();
  bool bc_left();
  bool lst_left();
  bool refno_left();
  bool refdt_left();

  // A grid cell's procedure once its value is stored (column number of the table).
  void cell_stored(int number, int row);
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
  void read_lines();
  void bind_grid(bool entry);
  void side_actions();
  void named_link(QAbstractButton* b, std::string_view target);
  long shown_number() const;
  void show_earlier(bool on);
  void description_list(int row);
  bool printset_on(const char* col);
  trade_switches trade();
  line_env line_settings();
  std::string typed(const class QLineEdit* e) const;
  note_env env();

  table::session& s_;
  std::unique_ptr<Ui::gstcr> ui_;
  sale_note note_;
  int showdet_ = 1;
  bool found_ = false;
  bool book_closed_ = false;
  std::unique_ptr<lines_model> rows_;
  int stored_col_ = 0;
  Qt::Key left_by_ = Qt::Key(0);  // the key that left that cell
  platform::grid* earlier_ = nullptr;
  std::unique_ptr<platform::area_rows> earlier_rows_;
};

}  // namespace vemo::gst::notes
