#pragma once
// The small modal forms of the notes over a stored note: `cancr` "Cancel Note" on
// the sale-side note srmst stands on, `cannote` "Cancel  DB-CR Note Purchase" on the
// purchase-side note prmst stands on, and `finddeb`, the find form of the
// purchase-side notes of kind ctx.doc.vr. The rules are gst/notes/note_removal.h;
// the cancel buttons run the postings through them. Each cancel form closes after
// its button, whatever the answer; its opening refusal (the note already
// cancelled) is shown by whoever opens it (refusal()), which then does not show it.
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class cancr;
class cannote;
class finddeb;
}  // namespace Ui

namespace vemo::gst::notes {

class cancr : public platform::form {
  Q_OBJECT

 public:
  cancr(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~cancr() override;
  Ui::cancr& ui() { return *ui_; }
  const std::string& refusal() const { return refusal_; }

  bool want_left();
  bool reason_left();
  void cancel_note();

 private:
  table::session& s_;
  std::unique_ptr<Ui::cancr> ui_;
  std::string refusal_;
};

class cannote : public platform::form {
  Q_OBJECT

 public:
  cannote(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~cannote() override;
  Ui::cannote& ui() { return *ui_; }
  const std::string& refusal() const { return refusal_; }

  bool want_left();
  bool reason_left();
  void cancel_note();

 private:
  table::session& s_;
  std::unique_ptr<Ui::cannote> ui_;
  std::string refusal_;
};

// Another purchase-side document's find through the same dialog: its title and
// heading, whether the kind box shows, and its rule for the number left (true:
// found, the dialog closes).
struct find_source {
  std::string title, heading;
  bool kind_shown = true;
  std::function<bool(QWidget* dialog, long long num)> find;
};

class finddeb : public platform::form {
  Q_OBJECT

 public:
  finddeb(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  finddeb(platform::program& prog, table::session& s, find_source src, QWidget* parent = nullptr);
  ~finddeb() override;
  Ui::finddeb& ui() { return *ui_; }

  // Leaving the number box (not by Esc).
  bool number_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::finddeb> ui_;
  find_source src_;
};

}  // namespace vemo::gst::notes
