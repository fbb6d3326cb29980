/*
 * Drives a record screen's browsing, editing, saving and deleting over one table area. Moves work
 * out a record number and end in show_row, which places the area, refills the fields and returns
 * to viewing mode. The area may be moved by others between calls, so next, prior and remove first
 * go back to shown_. Editing starts in add or modify and ends when save or cancel reaches
 * show_row, so a refused save leaves the typed values on screen. Derived screens supply the
 * table-specific steps through the virtual methods.
 */
#include "trades/mill/forms/record_screen.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"

namespace vemo::trades::mill {

record_screen::record_screen(platform::program& prog, table::session& s, table::area& a,
                             QWidget* parent)
    : form(prog, parent), s_(s), a_(a) {}

// Must run before the first row is shown, because set_mode switches only the buttons recorded
// here. The buttons in `more` are enabled and disabled with the rest, but their clicks are left
// for the derived screen to connect.
void record_screen::wire(const buttons& b, std::initializer_list<QAbstractButton*> more) {
  std::vector<QAbstractButton*> all = {b.add, b.modify, b.remove, b.next, b.prior};
  all.insert(all.end(), more.begin(), more.end());
  header_ = masters::record_header({}, b.exit, b.save, b.cancel);
  viewing_ = all;
  on_click(b.add, [this] { add(); });
  on_click(b.modify, [this] { modify(); });
  on_click(b.remove, [this] { remove(); });
  on_click(b.next, [this] { next(); });
  on_click(b.prior, [this] { prior(); });
  on_click(b.save, [this] { save(); });
  on_click(b.cancel, [this] { cancel(); });
  on_click(b.exit, [this] { leave(); });
}

void record_screen::open_on_first() {
  a_.go_top();
  show_row(a_.eof() ? 0 : a_.recno());
}

// Walks back by record number whatever the table's order, passing over deleted rows. With no live
// row `last` stays 0 and the blank end position is shown.
void record_screen::open_on_last() {
  uint32_t last = 0;
  for (uint32_t r = a_.reccount(); r >= 1 && !last; --r) {
    a_.go(r);
    if (!a_.deleted()) last = r;
  }
  show_row(last);
}

void record_screen::show_row(uint32_t recno) {
  shown_ = recno;
  if (recno) {
    a_.go(recno);
  } else {
    // Stepping past the bottom row puts the area at eof, where fill gives blanks. An empty table
    // is at eof already, so it is not skipped.
    a_.go_bottom();
    if (!a_.eof()) a_.skip(1);
  }
  fill();
  set_mode(platform::viewing);
}

void record_screen::set_mode(platform::edit_mode m) {
  mode_ = m;
  fields_.enable(m);
  header_.show(*this, m == platform::viewing);
  for (QAbstractButton* b : viewing_) b->setEnabled(m == platform::viewing);
}

void record_screen::add() {
  before_add_ = shown_;
  fields_.clear();
  set_mode(platform::adding);
  propose();
  // propose can end the adding itself, and then no field should take the cursor.
  if (mode_ == platform::adding) first_field(platform::adding)->setFocus();
}

void record_screen::modify() {
  const std::optional<uint32_t> r = pick();
  if (!r) {
    show_row(shown_);
    return;
  }
  show_row(*r);
  set_mode(platform::modifying);
  first_field(platform::modifying)->setFocus();
}

bool record_screen::save() {
  if (mode_ == platform::viewing) return false;
  stored st;
  try {
    st = store();
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  if (!st.refused.empty()) {
    msg().box(st.refused, "", runtime::buttons::ok);
    return false;
  }
  if (st.recno == 0) return false;  // a field refused and said why
  a_.sync();
  show_row(st.recno);
  return true;
}

void record_screen::cancel() {
  if (mode_ == platform::viewing) return;
  // after_cancel runs before show_row resets the mode, which its default version reads to tell Add
  // from Modify.
  show_row(after_cancel());
}

void record_screen::remove() {
  if (!msg().ask(delete_question())) return;
  // On the blank end position there is nothing to delete, so the last row is shown instead.
  if (shown_ == 0) {
    a_.go_bottom();
    show_row(a_.eof() ? 0 : a_.recno());
    return;
  }
  a_.go(shown_);
  if (auto why = delete_refusal()) {
    msg().box(*why, "", runtime::buttons::ok);
    show_row(shown_);
    return;
  }
  // The neighbour must be found while the row is still in place. delete_refusal may have moved the
  // area, hence the second go.
  a_.go(shown_);
  uint32_t following = 0;
  if (after_delete_prior()) {
    a_.skip(-1);
    if (a_.bof() || a_.recno() == shown_) {  // the first row: the one after it
      a_.go(shown_);
      a_.skip(1);
      following = a_.eof() ? 0 : a_.recno();
    } else {
      following = a_.recno();
    }
  } else {
    a_.skip(1);
    following = a_.eof() ? 0 : a_.recno();
  }
  try {
    erase(shown_);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    show_row(shown_);
    return;
  }
  show_row(following);
}

void record_screen::erase(uint32_t recno) {
  a_.go(recno);
  a_.delete_row();
  a_.sync();
}

// Going past the last row shows the blank end position, and Next from there returns to the last
// row.
void record_screen::next() {
  if (shown_ == 0) {
    a_.go_bottom();
    show_row(a_.eof() ? 0 : a_.recno());
    return;
  }
  a_.go(shown_);
  a_.skip(1);
  show_row(a_.eof() ? 0 : a_.recno());
}

void record_screen::prior() {
  if (shown_ == 0) {
    a_.go_bottom();
  } else {
    a_.go(shown_);
    a_.skip(-1);
    // On the first row the step back hits bof, so that row stays on screen.
    if (a_.bof()) a_.go(shown_);
  }
  show_row(a_.eof() ? 0 : a_.recno());
}

void record_screen::leave() { accept(); }

std::optional<uint32_t> pop_up(platform::form& f, table::area& a, const QString& title,
                               const std::function<std::string(table::area&)>& text,
                               bool highest_first) {
  const uint32_t here = a.recno();
  const bool at_end = a.eof();
  std::vector<platform::choice> rows;
  std::vector<uint32_t> recnos;
  a.scan([&](table::area& x) {
    rows.push_back({platform::shown(text(x), x)});
    recnos.push_back(x.recno());
  });
  // Both vectors are reversed together, since the index the user takes is looked up in `recnos`.
  if (highest_first) {
    std::reverse(rows.begin(), rows.end());
    std::reverse(recnos.begin(), recnos.end());
  }
  // The place is restored before the list opens, so it holds on Esc and on an empty table too.
  if (at_end) {
    a.go_bottom();
    if (!a.eof()) a.skip(1);
  } else {
    a.go(here);
  }
  if (rows.empty()) return {};
  platform::choice_list list(f.prog(), title, std::move(rows), 0, &f);
  const std::optional<int> taken = list.choose();
  if (!taken) return {};
  return recnos[static_cast<size_t>(*taken)];
}

std::string box_text(const QLineEdit* e) { return base::rtrim(e->text().toUpper().toStdString()); }

base::decimal box_number(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text().trimmed()).value_or(base::decimal());
}

void show_number(QLineEdit* e, const base::decimal& v, int decimals) {
  e->setText(QString::fromStdString(v.str(decimals)));
}

}  // namespace vemo::trades::mill
