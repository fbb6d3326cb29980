#pragma once
// `cdnote` "Credit/Debit Note Module": the accounting notes of one kind ("D" or
// "C"), shown, added, changed, deleted, browsed and printed (`cdntprn`). The
// rules are cdnote.h of voucher entry; the grid works over the cursor tmpcd.
// Modal. Browse mode: Add, Next, Prior, Top, Last, Print, Exit (Modify and
// Delete while a note is shown); edit mode: Save and Cancel only.
#include <memory>
#include <optional>
#include <string>

#include "base/date.h"
#include "entry/cdnote.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class cdnote;
class cdntprn;
}  // namespace Ui

namespace vemo::entry {

class cdnote;

class cdnote_rows : public platform::area_rows {
  Q_OBJECT

 public:
  cdnote_rows(table::area& a, cdnote& f) : area_rows(a), f_(f) {}
  QString text(int row, const QString& field) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  cdnote& f_;
};

class cdnote : public platform::form {
  Q_OBJECT

 public:
  // `kind` "D" or "C".
  cdnote(platform::program& prog, table::session& s, const std::string& kind, base::date today,
         QWidget* parent = nullptr);
  ~cdnote() override;

  Ui::cdnote& ui() { return *ui_; }
  cdnote_rows& rows() { return *rows_; }
  // The note shown, when one of the kind is current.
  const std::optional<cd_note_doc>& shown() const { return shown_; }
  bool editing() const { return editing_; }

  void add();
  void modify();
  bool save();
  void cancel();
  void remove();
  void next();
  void prior();
  void top();
  void last();
  void print();
  void leave();

  bool party_left(Qt::Key left_by);
  bool date_left(Qt::Key left_by);
  // The Valid of a cell, then its store.
  bool valid(const QString& field, int row, const QString& text, Qt::Key left_by);
  bool store(int row, const QString& field, const QString& text);

 private:
  void bind_columns();
  // Shows note `num` of the kind (0: none), in browse mode.
  void show_note(long long num);
  void set_editing(bool on);
  void show_total();
  void move_among(int step_or_end);
  std::string desc_text() const;
  // The number and the date `d` into their fields.
  void show_header(base::date d);

  table::session& s_;
  char kind_;
  base::date today_;
  std::unique_ptr<Ui::cdnote> ui_;
  // The note's number and date. By hand: the party, which shows the account's
  // name while the note keeps its code.
  platform::binder header_;
  table::area& tmp_;
  std::unique_ptr<cdnote_rows> rows_;
  std::optional<cd_note_doc> shown_;
  bool editing_ = false;
  bool adding_ = false;
  long long num_ = 0;      // the number in the box
  std::string party_;      // the party chosen
  std::string last_desc_;  // the last description
  long long before_add_ = 0;
  std::optional<std::pair<std::string, std::string>> pending_account_;
  std::optional<std::string> pending_desc_;
};

// `cdntprn` "Credit/Debit Note Printing": a note of the kind by its number,
// printed through the layout cdntprn in preview. cd_note is left on the note
// found last.
class cdntprn : public platform::form {
  Q_OBJECT

 public:
  cdntprn(platform::program& prog, table::session& s, const std::string& kind,
          QWidget* parent = nullptr);
  ~cdntprn() override;

  Ui::cdntprn& ui() { return *ui_; }
  const std::optional<cd_note_doc>& found() const { return found_; }

  bool number_left(Qt::Key left_by);
  void screen();

 private:
  table::session& s_;
  char kind_;
  std::unique_ptr<Ui::cdntprn> ui_;
  std::optional<cd_note_doc> found_;
};

}  // namespace vemo::entry
